#pragma once
// The independent voltage and current sources: a DC value (used by DC analyses when override
// DC is set, else the waveform's value at time 0), the small-signal AC input, the two inputs of
// a distortion analysis, and one transient waveform of six kinds. The source owns one
// waveform of each kind at all times, so switching the kind keeps every kind's values; the
// current waveform is always one of them and its kind is the source's kind code.
//
// Three values of the primitive base mirror the source's own: the device record's DC, AC
// magnitude and AC phase entries (identifiers 1, 3, 4 of "Vsource"; 1, 2, 3 of "Isource") take
// copies of the DC value, AC magnitude and AC phase after the defaults are set, after a legacy
// record is read and when the property sheet is accepted (RefreshMirrorValues).
//
// Examples: a new voltage source writes "DC 1.000000e+000 " in a DC deck (override DC clear,
// constant 1) and " 1" in a transient deck; with use AC, magnitude 1 and phase 0 the transient
// tail is " 1 AC 1 0".
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CTransient.h"

namespace skemora {

class CParmDefn;

inline constexpr const char* kCommaQuestion = "Change all commas to periods for decimal points?";

class CSourceBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CSourceBehavior)

 public:
  // The defaults of SetDefaults.
  CSourceBehavior();
  // The primitive construction from the template, then the defaults of SetDefaults.
  explicit CSourceBehavior(const CPrimitiveBehaviorTemplate& source);
  // The base, the eight values, the four flags and copies of the six waveforms; the copy's
  // current waveform is the one of the kind copied from.
  CSourceBehavior(const CSourceBehavior& other);
  CSourceBehavior& operator=(const CSourceBehavior&) = delete;
  ~CSourceBehavior() override;

  CElementInList* Clone() const override { return new CSourceBehavior(*this); }
  bool IsSource() const override { return true; }
  bool HasACStimulus() const override { return HasACInput(); }

  // Six new waveforms, the constant current, DC "0", the other values emptied, the flags
  // cleared, no process model; the mirror values refreshed when the device record is known.
  void SetDefaults();
  // Makes the waveform of the kind current (0 constant ... 5 piecewise linear); any other
  // code changes nothing.
  void SelectTransient(int kind);
  // A waveform read from text replaces the stored one of its kind (deleted), becomes current
  // and gives the source its kind. The source takes ownership; a waveform of no kind 0-5 is
  // deleted and changes nothing.
  void InstallTransient(CTransient* waveform);
  CTransient* GetTransient() const { return current_; }
  CTransient* GetTransientOfKind(int kind) const;
  int GetTransientKind() const { return tranKind; }
  // The current waveform's parameter table (the property sheet's descriptor).
  const TransientTable* GetTransientDescriptor() const { return current_->GetTable(); }
  // The current waveform's period.
  double GetPeriod() const { return current_->GetPeriod(); }
  // Use AC set and an AC magnitude text.
  bool HasACInput() const;
  // The device record's DC, AC magnitude and AC phase values take copies of the source's.
  void RefreshMirrorValues();
  // The current waveform's value at time 0 in the "%e" form ("1.000000e+000"): what DC
  // analyses use without override DC.
  std::string ValueAtZeroText() const;
  // The source's own fields of another source: its eight values, four flags, kind and file
  // name, copies of its six waveforms, the one of its kind current, and its three mirror
  // values as it holds them. The rest of the primitive base is left as it is (Undo and Redo
  // of the property sheet).
  void AssignSourceFields(const CSourceBehavior& other);

  // Parameters by name (any letter case). 8 names of the source ("dc", "acmag", "acphase",
  // "distoMag1", "distoPhase1", "distoMag2", "distoPhase2", "trantype"), then the current
  // waveform's settable keywords.
  int GetParamCount() const override;
  std::string GetParamName(int index) const;
  std::string GetParamText(int index) const override { return GetParamName(index); }
  // A copy: the source's own values, "tranType" the waveform table's name, else the current
  // waveform's parameter of that keyword; a real or integer text evaluated over the circuit's
  // parameters. A name that matches nothing gives a value that is not given.
  CValue GetParamValueByName(std::string_view name) const;
  std::string GetParamTextByName(std::string_view name) const;
  std::string GetParamValueText(std::string_view name) const override {
    return GetParamTextByName(name);
  }
  // The base's values of that keyword, "dc" (which sets override DC and, with the constant
  // current, its value), the AC and distortion values, then the current waveform's
  // parameters of that keyword. The kind cannot be changed by name.
  void SetParamByName(std::string_view name, const std::string& text);
  bool IsParamSettable(std::string_view) const override { return true; }
  // A new definition the caller owns: the device record's for the source's own names (none
  // for the distortion names), one built from the current waveform's table for its keywords;
  // null for other names.
  CParmDefn* GetParmDefn(std::string_view name) const;
  // GetParmDefn, else the behaviour's own answer.
  std::unique_ptr<CParmDefn> GetParamDefn(std::string_view name) const override;

  // " (SourceBehavior ", the common properties, the source's and the waveform's properties,
  // ")\n".
  std::string GetText() override;
  // The tail of the instance line for the kind of deck the document is writing (its DC, AC
  // and no-transient flags). A comma asks whether commas are decimal points.
  std::string WriteDeviceParams(int titleOption, bool evaluate, bool report) override;
  // The source property sheet (SourceDialogs) on a working copy. Cancel changes nothing. OK,
  // in this order: the source and the document marked modified, the part renamed to the
  // sheet's title, the DC text, copies of the working copy's six waveforms with its kind
  // current, the override flag, the AC and distortion inputs when their page was shown, the
  // mirror values; the change is one undo command of the document (with the rename); the host
  // hears NotifyNewPartName when the title changed, then NotifySourceChange.
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;

  // The legacy record after the primitive base's: the six waveforms, the DC and AC values, the
  // distortion values, the kind and the use flags. A loaded record refreshes the mirror values
  // and gives the AC offset a copy of the DC value; a kind outside 0-5 is a read error. A
  // current constant read without its value takes a copy of the DC value.
  void Serialize(platform::Archive& ar) override;

  // Parts database storage. The primitive layers carry the source's own fields in the device
  // record's values of their names: "tranType" (the waveform table's name), the current
  // waveform's parameters under their keywords (the corner text under "pwl"), "dc" (the
  // constant's value, or the DC value with override DC) and, with use AC, "acmag" and
  // "acphase". The values the behaviour holds are as before once the store is done.
  bool StoreDB(std::int16_t editMode) override;
  // The primitive restores, then the defaults and, when "tranType" was given, that waveform
  // with the stored values: a "dc" of another waveform sets override DC, an "acmag" use AC.
  using CPrimitiveBehavior::RestoreDB;
  bool RestoreDB(std::int64_t ownerID, bool positioned) override;
  bool RestoreFull(std::int64_t ownerID) override;

  // Fields, in their order.
  CValue dcValue{"0", kTypeReal, -1};
  CValue acMagnitude{kTypeReal, -1};
  CValue acPhase{kTypeReal, -1};
  CValue acOffset{kTypeReal, -1};
  CValue disto1Magnitude{kTypeReal, -1};
  CValue disto2Magnitude{kTypeReal, -1};
  CValue disto1Phase{kTypeReal, -1};
  CValue disto2Phase{kTypeReal, -1};
  std::int32_t useAC = 0;
  std::int32_t useDisto1 = 0;
  std::int32_t useDisto2 = 0;
  std::int32_t overrideDC = 0;
  std::int16_t tranKind = CTransient::kConstant;
  // Read from older circuit texts, kept, never written.
  std::string fileName;

 private:
  // The waveform of a kind code, in the kind code order.
  std::array<std::unique_ptr<CTransient>, 6> waveforms_;
  CTransient* current_ = nullptr;

  // A current constant without a value (older files carry one) is made again, its value a
  // copy of the DC value.
  void RestoreConstantValue();
  // The evaluated text of a name (GetParamTextByName).
  std::string Evaluated(std::string_view name) const { return GetParamTextByName(name); }
  const CValue* OwnValue(std::string_view name) const;
  // Identifiers of the DC, AC magnitude and AC phase entries of the device record.
  std::array<int, 3> MirrorIDs() const;
  // The base's value of a record identifier; null when there is none.
  CValue* MirrorValue(int id) const;
  // The base's value of a record keyword (any letter case); null when there is none.
  CValue* RecordValue(std::string_view keyword) const;
  // The fields into the record's values, and back after the defaults (SourceBehaviorStore).
  void WriteFieldsToValues();
  void TakeFieldsFromValues();
};

class CVSourceBehavior : public CSourceBehavior {
  SKEMORA_DECLARE_CLASS(CVSourceBehavior)

 public:
  CVSourceBehavior() = default;
  using CSourceBehavior::CSourceBehavior;
  CElementInList* Clone() const override { return new CVSourceBehavior(*this); }
  bool IsVoltageSource() const override { return true; }
};

class CCSourceBehavior : public CSourceBehavior {
  SKEMORA_DECLARE_CLASS(CCSourceBehavior)

 public:
  CCSourceBehavior() = default;
  using CSourceBehavior::CSourceBehavior;
  CElementInList* Clone() const override { return new CCSourceBehavior(*this); }
  bool IsCurrentSource() const override { return true; }
};

// What the source property sheet shows and hands back: EditProperties fills it, the sheet
// edits it and its working copy, and OK takes it back.
struct SourceSheetEdit {
  // "Voltage Source Properties" or "Current Source Properties".
  std::string caption;
  std::string units = "Volts";
  // The source's document: its circuit parameters are what a value may be a formula of.
  CCktDoc* document = nullptr;
  // A clone of the source. The sheet makes another kind's waveform current on it and edits
  // the waveforms' values and its override flag; OK takes its six waveforms and its current
  // kind.
  CSourceBehavior* working = nullptr;
  // "DC and Transient".
  std::string partTitle;
  std::string dcText;
  bool overrideDC = false;
  // "Small Signal AC and Distortion": taken only when the page was shown.
  bool acPageShown = false;
  std::string acOffset;
  std::string acMagnitude;
  std::string acPhase;
  std::string disto1Magnitude;
  std::string disto1Phase;
  std::string disto2Magnitude;
  std::string disto2Phase;
  bool useAC = false;
  bool useDisto1 = false;
  bool useDisto2 = false;
};

// The source property sheet; the control installs its Qt form, tests a double.
class SourceDialogs {
 public:
  virtual ~SourceDialogs() = default;
  // Runs the sheet modally; true on OK, with the edit and its working copy as the sheet left
  // them.
  virtual bool EditSourceProperties(SourceSheetEdit& edit) = 0;
};

}  // namespace skemora
