#pragma once
// The behaviour of a part the simulator sees as one SPICE device, and its device classes:
// each answers its own kind tests and whether the part writes the device's line
// (IsOrdinaryDevice). The factory (BehaviorFactory.h) makes them by device type code.
//
// The primitive behaviour owns its values (deleted with it) and shares its process model.
// Its text block is "(PrimitiveBehavior " and the common property sequence; the resistor,
// capacitor and inductor write blocks of their own with their full-model flag.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/CBehavior.h"
#include "skemora/CDataTable.h"
#include "skemora/CDependency.h"
#include "skemora/IndexLists.h"

namespace common {
class CDataTableSet;
}  // namespace common

namespace skemora {

using common::CDataTableSet;

class CMacroBehaviorTemplate;
class CPrimitiveBehaviorTemplate;
class ParamListBox;

class CPrimitiveBehavior : public CBehavior {
  SKEMORA_DECLARE_CLASS(CPrimitiveBehavior)

 public:
  CPrimitiveBehavior() = default;
  // The base copy; the named-model flag, part, record, title, device type, copies of the
  // non-empty values (empty positions are not kept), origin, the same process model (one more
  // reference), its database identifier and both model flags. The owner becomes the current
  // document.
  CPrimitiveBehavior(const CPrimitiveBehavior& other);
  // The base's template construction, then copies of the template's non-empty values, its
  // device record, model class and device type (its own query), and a new process model made
  // from its model template (one reference), when it has one. The template is remembered.
  explicit CPrimitiveBehavior(const CPrimitiveBehaviorTemplate& source);
  // The base copy of a behaviour of another class (a library copy by class code).
  explicit CPrimitiveBehavior(const CBehavior& base) : CBehavior(base) {}
  // Deletes the values, then lets the process model go.
  ~CPrimitiveBehavior() override;

  CElementInList* Clone() const override { return new CPrimitiveBehavior(*this); }
  // The behaviour's record, then the process model's index in the document's model list (-1
  // for none; read into processModelDbID, sourceTemplate cleared, the device record taken from
  // the device type); both ways model class 0 and the pins in terminal order.
  void Serialize(platform::Archive& ar) override;
  bool IsPrimitive() const override { return true; }
  bool IsPrimitiveDevice() const override { return true; }
  std::string GetText() override;
  // The document reaches the process model too.
  void SetDocument(CCktDoc* doc) override;
  // The keyword of the index-th settable entry; "" without record or beyond the table.
  std::string GetParamText(int index) const override;
  // Swaps the model pins into the record's terminal order (names in any letter case).
  void OrderPinsByTerminals() override;
  CPrimitiveModel* GetModelForDeck() const override { return processModel; }
  // The device record and the two model flags of the code; the code is stored. 0.
  int SetDeviceType(int code) override;
  // A primitive source is copied by AssignPrimitive, any other by the base assignment.
  CBehavior* AssignFrom(const CBehavior& other) override;
  // Device types, the values at the same list positions (this side's non-empty ones; a
  // position the other side lacks differs) and, when this one has a process model, the
  // models.
  bool ValuesDiffer(const CBehavior& other) const override;
  // The same against a parts-database template: its device type, its value list and its
  // process model template.
  using CBehavior::ModelDiffers;
  bool ModelDiffers(const CPrimitiveBehaviorTemplate& source) const;
  // One value per settable record entry, in record order: its type and table position, the
  // entry's default text, not given, array index its list position. Old values are deleted.
  void RebuildValues() override;
  // The same for the positions that are missing or empty; present values are kept.
  void FinishValues() override;
  // The tail of the instance line after the device name and nodes: the model name, then each
  // given value (flags by keyword, others as assignments). Resistors and capacitors go to
  // their writers. A device that requires a model and has none is reported when report is
  // set, and written all the same.
  std::string WriteDeviceParams(int titleOption, bool evaluate, bool report) override;
  // "Simulation Model Properties" on a working copy; OK takes the copy, the part's new name
  // and the named-model choice.
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;

  // Operations the primitive family adds.
  // The pins' levels as a binary number (markers, digital probes and code models); 0 here.
  virtual std::int64_t GetLogicBusValue(std::int16_t* strongest = nullptr) const {
    if (strongest) *strongest = 0;
    return 0;
  }
  // The values, process model (shared) and flags of another primitive behaviour, after the
  // base assignment. Not the named-model flag or the model's database identifier.
  virtual CPrimitiveBehavior* AssignPrimitive(const CPrimitiveBehavior& other);
  // "<title> <node> ... <title> " with the node number of every pin of the part (both lists),
  // then each given value's assignment.
  virtual std::string WriteNodeLine(bool evaluate);
  // The passive devices' tails: with a process model its title and the given values (the main
  // value positional); without one only the main value (and "ic" for capacitor and
  // inductor), every other given value left out and reported when report is set.
  virtual std::string WriteResistorParams(int titleOption, bool evaluate, bool report);
  virtual std::string WriteCapacitorParams(int titleOption, bool evaluate, bool report);
  virtual std::string WriteInductorParams(int titleOption, bool evaluate, bool report);
  // Main value (without model) and "ic" first, then the model title and the other values;
  // without a model they are left out with a message each.
  virtual std::string WriteInstanceParams(bool evaluate);
  // The device's syntax: the title, each terminal name, the model title and the given
  // values' assignments. "DEVINFO WAS EMPTY" without a record.
  virtual std::string WriteTerminalLine(bool evaluate);

  // Values by SPICE parameter identifier. An identifier that no settable entry has changes
  // nothing and finds nothing.
  using CBehavior::FindParamValue;
  using CBehavior::SetParamValue;
  // Null also when the entry's list position is beyond the list.
  CValue* FindParamValue(int id) const;
  // Whether the first own value of that keyword (any letter case) may be set, by its entry's
  // settable flag; else the first process-model value of that definition name, by the
  // definition's; false when no parameter has the name.
  virtual bool IsParamSettable(std::string_view name) const;
  // The given value's table position becomes the entry's; the stored value then takes its
  // number, text, given flag, table position and tolerances, keeping its type and array
  // index.
  void SetParamValue(int id, const CValue& value);
  // out takes a copy of the stored value, keeping its own array index. Returns out.
  CValue& GetParamValue(int id, CValue& out) const;
  void SetParamRealText(int id, std::string_view text);
  // The value's text evaluated over the document's parameters into out (SetText, so out's
  // type decides); non-numeric types and empty texts are copied. A text with a comma asks
  // once whether commas are decimal points; Yes changes the stored text and is kept for the
  // session, No asks again next time.
  CValue& GetEvaluatedParamValue(int id, CValue& out);
  // The keyword of a true flag, "" of a false one, the trimmed text of a number and the text
  // of anything else, when given; "" when not given or unknown; "invalid parameter" when the
  // entry lies beyond the value list.
  std::string GetParamSpiceText(int id) const;
  // "Select Process Model" for the device type; a model chosen other than the current one
  // replaces it, and a name no shared model of the document bears goes to the document's
  // conflict resolution. "Models not allowed for this type of device" when none may be used.
  void SelectProcessModel();
  // One new pin per record terminal, in terminal order, numbered from 0, owned by this
  // behaviour (the caller keeps them); empty without a record.
  std::vector<CBehPin*> MakePinsFromTerminals();
  // The rows of the dialogs' parameter list: one per settable entry that is no vector, in
  // record order. A row's text is the keyword, the description (ParamListDescription) and the
  // value ("x" when not given), tab-separated; its value for editing "True" or "False" for a
  // flag, "x" when not given, else the text. The value of a row, and its table entry; null
  // beyond the rows.
  void FillParamList(ParamListBox& list) const;
  int GetParamListCount() const;
  std::string GetParamListText(int row) const;
  std::string GetParamListValue(int row) const;
  CValue* GetParamListEntry(int row) const;
  const common::DeviceParam* GetParamListDescriptor(int row) const;
  // "Actual Value" of a row from the texts being edited: a flag "True" or "False" by the first
  // letter of the flag text (leading blanks skipped), "x" for any other text or while the
  // stored value is not given; a number the value text read as a SPICE number in its read
  // form ("4.7k" gives "47E-1K") while given is set, else "x"; a string the value text while
  // the stored value is given, else "x"; "" for other types and beyond the rows.
  std::string GetActualValueText(int row, std::string_view valueText, bool given,
                                 std::string_view flagText) const;
  // The prefix kind the part's naming asks of an arbitrary source: 4, none.
  int GetDependentSourceKind() const { return 4; }

  // The value slots of the device record: one per settable entry that is no alias, in table
  // order (RebuildValues makes them).
  // The table position of the n-th (from 0) slot; -1 when there are fewer.
  virtual int GetParamTableIndex(int n) const;
  virtual int CountSettableParams() const;
  // The entry of list at the slot of the parameter with that identifier; null when no slot has
  // it or the list is shorter.
  virtual CValue* FindParamByIDIn(int id, const std::vector<CValue*>& list) const;
  virtual CValue* FindParamByID(int id) const { return FindParamByIDIn(id, values); }
  // The entry of list at that position; null beyond it.
  virtual CValue* GetParamAtIn(int position, const std::vector<CValue*>& list) const;
  // The value of the slot of a table position (the slots before it counted); a position
  // outside the table shows "Invalid parameter index." and answers null.
  virtual CValue* GetParamByTableIndex(int tableIndex) const;
  // Copies into out (CValue::Assign); false when there is no such value, after "Bad parameter
  // Index %d for model %s" or "Bad parameter ID %d for model %s" with the title.
  bool CopyParamByIndex(int tableIndex, CValue& out) const;
  bool CopyParamByID(int id, CValue& out) const;
  // The same without a message (the table position's own message aside); out is returned.
  CValue& GetParamCopyByIndex(int tableIndex, CValue& out) const;
  CValue& GetParamCopyByIDIn(int id, CValue& out, const std::vector<CValue*>& list) const;
  CValue& GetParamCopyAtIn(int position, CValue& out, const std::vector<CValue*>& list) const;
  // The library editor's device line: the title ("DEVINFO WAS EMPTY" without a record), " %s "
  // of each terminal name, the process model's name and a blank, then per given value the
  // keyword of its slot's entry: "%s = %s " with the value's text, a flag "%s " when true.
  std::string GetSpiceText() const override;
  // New pins for the record's terminals in place of the old ones: count below 1 the terminal
  // count; a count other than the terminal count is used as given, 8 taken as 4; pins only
  // for named terminals. Each is named and labelled by its terminal, ordinal its position,
  // number -1, active. Nothing without a record.
  void CreatePins(int count) override;
  // The library editor's slots of the family.
  // A copy of this class (Clone) with the library data and its own process model copy.
  CBehavior* CloneForLibrary() const override;
  void InitParameters() override { RebuildValues(); }
  // The pins become one per terminal of the record (BuildPinsFromDevice); none without one.
  void ResetPinsFromDevice() override;
  // processModelID and processModelName of the SpiceModel row named modelname (any letter
  // case); 0, nothing changed, when there is none.
  int FindProcessModelByName() override;
  // processModelID (and the stored ID read back) of the SpiceModel row of the process model's
  // name (the bound model's, else processModelName); unchanged when there is none.
  void ResolveStoredIDs() override;
  // The primitive family's restore of the guts of the model of that SimModels id: the base
  // data, the ParamValues2 rows onto the values it holds and the process model of its
  // PrimSimModels row (RestoreFull); the two-port and non-linear classes read nothing.
  virtual bool RestoreGutsByID(std::int64_t id) { return RestoreFull(id); }
  // The value of the slot of a table position takes the value (CValue::Assign); a position
  // the device has no slot for shows "Bad parameter Index %d for model %s" with the title.
  bool SetParamByTableIndex(int tableIndex, const CValue& value);
  // The model file at the path (the installed reader): the process-model name cut at its
  // first period past the start ("DX.mod" is "DX"), the device record and flags, the values
  // read put into the device's slots by their table positions, and the process model of that
  // name loaded (the installed loader) in place of the bound one. False without a reader.
  bool RestoreFromFile(const std::string& path) override;

  // The reference name of the owning part, else the behaviour's copy.
  std::string PartRefName() const;

  // A copy of the shared process model under a new name, for this behaviour alone: in the
  // document's model list (one reference) and returned for the caller to attach; null after
  // "This model is already unique." (fewer than two parts use it), "Model is still the
  // same.", "Model name already in use." or "Invalid Model Name", or when the name question
  // was cancelled. The shared model keeps its name.
  CPrimitiveModel* MakeModelUnique();

  // Parts database storage. The store adds to the base's row and pins, in the same
  // transaction: the process model (its own store, by name, with its type), the PrimSimModels
  // row (device type, parentID dbID, SpiceModelID the model's id or -1), one ParamValues2 row
  // per given value (model class 0, owner the PrimSimModels id) and the SimModels [gutsID].
  // A failure anywhere, the process model's included, leaves the database as it was.
  bool StoreDB(std::int16_t editMode) override;
  // Replaces the ParamValues2 rows of the PrimSimModels row with one per given value.
  // Failures are passed on.
  virtual void StoreParams();
  // The primitive store and the [DataTable] row of the behaviour's SimModels row, in one
  // transaction: `fill` sets the row's fields (the parent id is set here) and may update the row
  // itself, `stored` sees the row as read back. A failure anywhere leaves the database and the
  // behaviour's ids as they were and shows the macro-model store's message, or under the
  // library editor's rules libraryFailure.
  bool StoreWithTableRow(std::int16_t editMode, const std::function<void(CDataTableSet&)>& fill,
                         const std::function<void(CDataTableSet&)>& stored,
                         const char* libraryFailure);
  // By the SimModels id (through PrimSimModels parentID): the base data, the values rebuilt
  // and read, the process model (the stored one, else the device type's default when one is
  // required); false without a PrimSimModels row or after a failure (its message shown).
  bool RestoreDB(std::int64_t ownerID, bool positioned) override;
  // By the SimModels [Name]: the restore of that row's id.
  bool RestoreDB(const std::string& modelName, bool positioned) override;
  bool RestoreDBByIDThunk(std::int64_t ownerID, bool positioned) override {
    modelClass = 0;
    return RestoreDB(ownerID, positioned);
  }
  bool RestoreDBByNameThunk(const std::string& modelName, bool positioned) override {
    modelClass = 0;
    return RestoreDB(modelName, positioned);
  }
  // As RestoreDB into the values the behaviour already holds (not rebuilt), keeping its
  // process model identifier.
  virtual bool RestoreFull(std::int64_t ownerID);
  // The ParamValues2 rows of the PrimSimModels row onto the values. False after a failure.
  bool RestoreParams(std::int64_t primitiveRecordID);
  // The process model of processModelDbID (reread: taken from the PrimSimModels row first),
  // one reference held; none when the identifier is negative.
  bool RestoreProcess(bool reread);
  // Appends a SimModels row of the title and device type.
  virtual void AppendSimModelRecord();
  // A new process model with the defaults of the device type ("model_res" for 4, ...); null
  // for a type without one. The caller owns it (reference count 0).
  static CPrimitiveModel* MakeDefaultProcessModel(int deviceTypeCode);

  // Non-zero: the line names the model by the named-model text, not the process model.
  std::int32_t namedModel = 0;
  // The process model's record in the parts database; -1 for none.
  std::int32_t processModelDbID = -1;
  // The template the behaviour was built from, for reference only; not copied.
  const CPrimitiveBehaviorTemplate* primitiveTemplate = nullptr;

 protected:
  bool OwnsValues() const override { return true; }
  // The entry of a list position's value; null for none.
  const common::DeviceParam* EntryOf(const CValue& value) const;
  // The process model's title and a blank, or the named-model text and a blank.
  std::string ModelNameText() const;
};

// Gives the part the name through the part library's unique rename (BehaviorsContext); returns
// the name the part now has. A part in a document records the change as a "Rename Part" undo
// command of its own.
std::string RenamePart(CPart& part, const std::string& name);

// Resistor, capacitor and inductor carry the full-model flag the factory sets from the
// reference name; it chooses their property editor and is written with their blocks. Their
// main value is parameter 1. A tolerance given to it in the simple editor makes a private
// process model ("Res_", "Cap_" or "Ind_" and the reference name) whose multiplier carries the
// tolerance, since SPICE keeps tolerances on model parameters; removing the tolerance lets
// that model go.
class CPassiveBehavior : public CPrimitiveBehavior {
 public:
  bool IsPassive() const override { return true; }
  // The text of parameter 1.
  std::string GetValueText() const override;
  // The capacitor's and the inductor's full-model flag (a word) in a record of its own that
  // the old-circuit reader asks for after all parts, from the file version the class gives.
  void SerializeFullModel(platform::Archive& ar);
  std::string GetPrincipalValueText() const override { return GetValueText(); }
  void SetValueText(const std::string& text) override;
  // Parameter 1's tolerance; "Gaussian" when no distribution was named.
  void SetToleranceText(const std::string& text) override;
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;

  std::int16_t fullModel = 0;

 protected:
  struct PassiveKind {
    const char* modelPrefix;  // "Res_"
    const char* modelClass;   // " R"
    int templateId;
    bool hasIc;
  };
  virtual const PassiveKind& Passive() const = 0;
  // The first file version whose separate full-model record holds the flag.
  virtual int FullModelRecordVersion() const { return 0; }
  // Which editor the part gets: true for the generic "Simulation Model Properties".
  virtual bool UsesGenericEditor() const { return fullModel != 0; }
  // The model's multiplier takes the value.
  virtual void StoreMultiplier(CValue& multiplier) = 0;
  void RunSimpleEditor(CCktDoc* doc);
  // The private model when the value carries a tolerance and there is no model; none when it
  // carries none.
  void UpdateToleranceModel(CCktDoc* doc, const CValue& value);
};

class CResistorBehavior : public CPassiveBehavior {
  SKEMORA_DECLARE_CLASS(CResistorBehavior)

 public:
  CElementInList* Clone() const override { return new CResistorBehavior(*this); }
  bool IsResistor() const override { return true; }
  std::string GetValueName() const override { return "resistance"; }
  std::string WriteDeviceParams(int titleOption, bool evaluate, bool report) override {
    return WriteResistorParams(titleOption, evaluate, report);
  }
  // With a process model and the full-model flag, the shared-model editor; with one whose
  // tc1, tc2, rsh, defw, narrow or tnom is given, the generic one; else the simple one.
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;
  // "(ResistorBehavior ", then "(prop IsTempDependent 1)" when the flag is set.
  std::string GetText() override;
  // The primitive record, then the full-model flag (a word) from file version 73.
  void Serialize(platform::Archive& ar) override;

 protected:
  const PassiveKind& Passive() const override;
  void StoreMultiplier(CValue& multiplier) override;
  void RunSharedModelEditor(CCktDoc* doc);
};

class CCapacitorBehavior : public CPassiveBehavior {
  SKEMORA_DECLARE_CLASS(CCapacitorBehavior)

 public:
  CElementInList* Clone() const override { return new CCapacitorBehavior(*this); }
  bool IsCapacitor() const override { return true; }
  std::string GetValueName() const override { return "capacitance"; }
  std::string WriteDeviceParams(int titleOption, bool evaluate, bool report) override {
    return WriteCapacitorParams(titleOption, evaluate, report);
  }
  // "(CapacitorBehavior ", then "(prop IsSemi true)" when the flag is set.
  std::string GetText() override;

 protected:
  const PassiveKind& Passive() const override;
  int FullModelRecordVersion() const override { return 122; }
  // Also with a process model whose cj, cjsw, defw or narrow is given.
  bool UsesGenericEditor() const override;
  void StoreMultiplier(CValue& multiplier) override;
};

class CInductorBehavior : public CPassiveBehavior {
  SKEMORA_DECLARE_CLASS(CInductorBehavior)

 public:
  CElementInList* Clone() const override { return new CInductorBehavior(*this); }
  bool IsInductor() const override { return true; }
  std::string GetValueName() const override { return "inductance"; }
  std::string WriteDeviceParams(int titleOption, bool evaluate, bool report) override {
    return WriteInductorParams(titleOption, evaluate, report);
  }
  // "(InductorBehavior ", then "(prop IsSemi true)" when the flag is set.
  std::string GetText() override;

 protected:
  const PassiveKind& Passive() const override;
  int FullModelRecordVersion() const override { return 128; }
  void StoreMultiplier(CValue& multiplier) override;
};

// A device class that adds nothing but its kind tests.
#define SKEMORA_PRIMITIVE_CLASS(cls, base, tests)                     \
  class cls : public base {                                           \
    SKEMORA_DECLARE_CLASS(cls)                                        \
                                                                      \
   public:                                                            \
    using base::base;                                                 \
    CElementInList* Clone() const override { return new cls(*this); } \
    tests                                                             \
  };

// The semiconductors and the RC line edit their shared process model and a few instance values
// of their own in one dialog each (PrimitiveDialogs::EditDeviceModel). The model is saved
// before the dialog and put back on Cancel, for every part that shares it; on OK the part is
// renamed, the model made unique or another one selected when the dialog asked, the instance
// values stored, and NotifySourceChange fired last.
#define SKEMORA_DEVICE_MODEL_CLASS(cls, tests)                                   \
  class cls : public CPrimitiveBehavior {                                      \
    SKEMORA_DECLARE_CLASS(cls)                                                 \
                                                                               \
   public:                                                                     \
    using CPrimitiveBehavior::CPrimitiveBehavior;                              \
    CElementInList* Clone() const override { return new cls(*this); }          \
    void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override; \
    tests                                                                      \
  };

SKEMORA_DEVICE_MODEL_CLASS(CDiodeBehavior, bool IsDiode() const override { return true; })
// Also keeps the title of a one-section package instance equal to the part's name.
SKEMORA_DEVICE_MODEL_CLASS(CBJTBehavior, bool IsBJT() const override { return true; })
SKEMORA_DEVICE_MODEL_CLASS(CJFETBehavior, )
SKEMORA_DEVICE_MODEL_CLASS(CMESFETBehavior, )
SKEMORA_DEVICE_MODEL_CLASS(CURCBehavior, )
#undef SKEMORA_DEVICE_MODEL_CLASS

// The MOSFET edits its instance values and its shared process model in one property sheet
// (PrimitiveDialogs::EditMosfet), on a working copy whose values it takes on OK. The model is
// saved before the sheet and put back on Cancel; on OK the part is renamed (a one-section
// package instance with it), another model selected and then the model made unique when the
// sheet asked, and NotifySourceChange fired last.
class CMOSBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CMOSBehavior)

 public:
  using CPrimitiveBehavior::CPrimitiveBehavior;
  CElementInList* Clone() const override { return new CMOSBehavior(*this); }
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;
};

// The lossy transmission line edits its shared process model in "Lossy Transmission Line
// Properties" (CodeModelDialogs::EditCodeModel under that caption). The model is saved before
// the dialog and put back on Cancel, for every part that shares it; on OK the part is renamed,
// the model made unique when the dialog asked (a select-model request is never made), and
// NotifySourceChange fired last.
class CLossyTlineBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CLossyTlineBehavior)

 public:
  using CPrimitiveBehavior::CPrimitiveBehavior;
  CElementInList* Clone() const override { return new CLossyTlineBehavior(*this); }
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;
};

inline constexpr const char* kLossyLineCaption = "Lossy Transmission Line Properties";

// Transformer and coupled inductors write their lines themselves, named by the part's SPICE
// name (which begins with "K" for both).
// The transformer: its two windings "L0<name>" and "L1<name>" on pins 0-1 and 2-3, each with its
// inductance and, when given, its initial current, then the coupling
// "<name> L0<name>  L1<name>  k".
class CTransformerBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CTransformerBehavior)

 public:
  using CPrimitiveBehavior::CPrimitiveBehavior;
  CElementInList* Clone() const override { return new CTransformerBehavior(*this); }
  bool IsOrdinaryDevice() const override { return false; }
  std::string WriteDeviceParams(int titleOption, bool evaluate, bool report) override;
};

// The coupling of two inductors placed in the circuit. Its two texts are carried only by the
// legacy record, after the primitive one.
class CIndCoupBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CIndCoupBehavior)

 public:
  using CPrimitiveBehavior::CPrimitiveBehavior;
  CElementInList* Clone() const override { return new CIndCoupBehavior(*this); }
  bool IsOrdinaryDevice() const override { return false; }
  // "<name> <inductor1> <inductor2> " and the given k, or " 1" without one.
  std::string WriteDeviceParams(int titleOption, bool evaluate, bool report) override;
  void Serialize(platform::Archive& ar) override;

  std::string firstText;
  std::string secondText;
};

#undef SKEMORA_PRIMITIVE_CLASS

// A part simulated by a code model (letter A, device type 56), named by its process model.
// A digital source ("d_source") keeps its time-value vector and has one pin per bit; a
// digital probe is the "d_probe" model.
class CXSpiceBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CXSpiceBehavior)

 public:
  // The four fields start at their defaults (ResetDefaults' values).
  CXSpiceBehavior() = default;
  explicit CXSpiceBehavior(const CPrimitiveBehaviorTemplate& source) : CPrimitiveBehavior(source) {}
  // The primitive copy and all four fields.
  CXSpiceBehavior(const CXSpiceBehavior& other) = default;
  CElementInList* Clone() const override { return new CXSpiceBehavior(*this); }
  bool IsCodeModel() const override { return true; }
  bool UsesCodeModels() const override { return true; }
  // A process model whose type is the code model (any letter case) with a definition.
  bool IsDigitalSource() const override { return ModelTypeIs("d_source"); }
  bool IsDigitalProbe() const override { return ModelTypeIs("d_probe"); }
  bool IsPortLike() const override { return IsDigitalSource() && useAsPort != 0; }
  bool IsAllDigitalPins() const;
  bool IsAllAnalogPins() const;
  // A code model whose pins are all digital shows logic states, as a port does.
  bool IsDigitalInterface() const override { return IsAllDigitalPins(); }
  int SetDefaultPinClasses() override { return 0; }
  // Vector "* time value", one bit, base 10, a port.
  void ResetDefaults() override;
  // The process model's name; without one "XSpice model has no process model." and "".
  std::string WriteDeviceParams(int titleOption, bool evaluate, bool report) override;
  // "Edit Input Vector" for a digital source, else "XSpice Model Properties"
  // (CodeModelDialogs); NotifySourceChange after either, OK or not for the first.
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;
  // "(XSpiceBehavior ", the vector text, the bit count and the flags set.
  std::string GetText() override;
  // The primitive record, then from file version 63 the bit count, the hexadecimal flag and
  // the port flag (words) and the vector text.
  void Serialize(platform::Archive& ar) override;
  std::int64_t GetLogicBusValue(std::int16_t* strongest = nullptr) const override;

  // A digital source's pins, one per bit, named after the symbol's first pin: X, X_1, ...
  void RebuildBitPins(CPart& part);
  // The text and CR LF appended to the vector; the vector emptied.
  void AppendVectorLine(const std::string& text) { vectorText += text + "\r\n"; }
  void ClearVectorText() { vectorText.clear(); }

  std::string vectorText = "* time value";
  std::int16_t bitCount = 1;
  std::int16_t isHex = 0;
  std::uint8_t useAsPort = 1;

 private:
  bool ModelTypeIs(std::string_view codeModel) const;
};

inline constexpr const char* kNoCodeModel = "XSpice model has no process model.";

// Non-linear resistor (60), capacitor (61), inductor (62) and conductor (64), model class 13:
// one quantity as a function of another (V of I, Q of V, Flux of I, I of V), given as an
// equation text or, in table mode, as a data table the engine fits. The line's tail is the
// defining equation; in table mode the deck's table section holds the ".table" definition.
//
// Example: resistor R1 in table mode writes " V = fit(I(R1), R1_table )" and, with order 2 and
// the points "0 0\n1 1", ".table R1_table \r\n+  order = 2\r\n+ 0 0\r\n+ 1 1\r\n".
class CPrimitiveBehaviorNL : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CPrimitiveBehaviorNL)

 public:
  CPrimitiveBehaviorNL() { modelClass = 13; }
  // The primitive copy, the table mode, the table, the equation and the quantity name.
  CPrimitiveBehaviorNL(const CPrimitiveBehaviorNL& other);
  CElementInList* Clone() const override { return new CPrimitiveBehaviorNL(*this); }
  // The primitive record, then the table mode (a word), the quantity name and the data table's
  // record; the equation is not part of it. Model class 13 after.
  void Serialize(platform::Archive& ar) override;

  bool HasTable() const override { return tableMode != 0; }
  // In table mode the ".table" definition, its title the trimmed reference name, the
  // document's name suffix and "_table " (the table's title takes it); "" in equation mode.
  std::string GetModelText(int flags) override;
  std::string GetDefinitionText(int /*deckFormat*/) override { return GetModelText(0); }
  // " <quantity> = " and "fit(<argument>, <table title>)" or the equation; the quantity and
  // argument by device type (a conductor's argument V(second node,first node)).
  std::string WriteDeviceParams(int titleOption, bool evaluate, bool report) override;
  // "Non-linear Properties" (NonLinearDialogs). OK renames the part (NotifyNewPartName when
  // the name changed), takes the fit, limits, title and points and always leaves table mode.
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;
  // The primitive block and, after the common sequence, the characteristic: "(prop tableMode
  // n)", then the order, limits, title and points, or the equation.
  std::string GetText() override;

  // The primitive restore, then the [DataTable] row of the owner: a non-zero [order] is a
  // table, order 0 the equation in [data_text]. False when the primitive restore fails or
  // there is no row (equation mode, no points).
  bool RestoreDB(std::int64_t ownerID, bool positioned) override;
  using CPrimitiveBehavior::RestoreDB;
  bool RestoreDBByIDThunk(std::int64_t ownerID, bool positioned) override {
    return RestoreDB(ownerID, positioned);
  }
  // Reads nothing: false (and so does RestoreGutsByID).
  bool RestoreFull(std::int64_t) override { return false; }
  // The primitive store and the [DataTable] row of the behaviour's SimModels row, in one
  // transaction: a failure anywhere leaves the database as it was.
  virtual bool StoreTableDB(std::int16_t editMode);
  bool StoreDB(std::int16_t editMode) override { return StoreTableDB(editMode); }

  std::int16_t tableMode = 1;
  std::string quantityName;
  std::string equation;
  CDataTable dataTable;
};

// A linear network given by its scattering parameters over frequency, model class 12: the
// table text as typed (comment lines, one "#" option line, rows of a frequency and value
// pairs) and, for the deck, a ".table" definition the part's line names. Four active pins make
// a two-port (four pairs a row, "ncol = 9"), two a one-port (one pair, "ncol = 3").
//
// Example: a one-port R1 with the rows "1G 0.5 10" and "2G 0.4 20" writes
// ".table R1_table ncol = 3 \r\n+ 1000000000.000000\t0.500000\t10.000000\r\n+ 2000000000...".
class CTwoPortBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CTwoPortBehavior)

 public:
  // The arrays of a row's numbers: the frequency, then the first and second value of each pair.
  static constexpr int kPairs = 4;

  CTwoPortBehavior();
  // The primitive copy and the table text; the number arrays are shared with the source.
  CTwoPortBehavior(const CTwoPortBehavior& other);
  CTwoPortBehavior& operator=(const CTwoPortBehavior&) = delete;
  ~CTwoPortBehavior() override;
  CElementInList* Clone() const override { return new CTwoPortBehavior(*this); }
  // The primitive record, then the table text; model class 12 after loading.
  void Serialize(platform::Archive& ar) override;

  bool HasTable() const override { return CountActivePins() == 4 || CountActivePins() == 2; }
  // The ".table" definition, refilling the number arrays from the table text.
  std::string GetTableText();
  std::string GetModelText(int) override { return GetTableText(); }
  std::string GetDefinitionText(int) override { return GetTableText(); }
  // The device line's tail: "<name>_table", then the resistance, frequency unit and both format
  // flags (always given) and any other given value.
  std::string WriteDeviceParams(int titleOption, bool evaluate, bool report) override;
  // "(TwoPortModel ", the common sequence and the table text.
  std::string GetText() override;
  // The table text and one blank, in place of what the buffer held.
  void WriteLineText(std::string& buffer) const { buffer = tableText + " "; }
  // "Two-Port data" (TwoPortDialogs): name, unit, format, resistance and the text; an option
  // line that disagrees with the dialog is asked about.
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;

  // The primitive restore, then the [DataTable] row of the owner; false without a row.
  bool RestoreDB(std::int64_t ownerID, bool positioned) override;
  using CPrimitiveBehavior::RestoreDB;
  bool RestoreDBByIDThunk(std::int64_t ownerID, bool positioned) override {
    return RestoreDB(ownerID, positioned);
  }
  // The primitive store and the [DataTable] row (order 3), in one transaction.
  bool StoreDB(std::int16_t editMode) override;
  bool RestoreGutsByID(std::int64_t) override { return false; }

  // The number arrays filled from the table text (rows after the header; a row without values
  // is skipped; a word that is no number reads 0).
  void ParseTableText();
  // The rows, pairs a row by the active pins (four: 4, two: 1, else no rows), each row
  // "%f" of the frequency and a tab and "%f\t%f" a pair, for rows of a frequency above 0.
  std::string GetTabularText() const;
  int RowCount() const { return rows_; }
  const CDoubleArray& Frequencies() const { return *frequencies_; }
  const CDoubleArray& FirstValues(int pair) const { return *first_[pair]; }
  const CDoubleArray& SecondValues(int pair) const { return *second_[pair]; }

  std::string tableText;
  int dataRowID = -1;

 private:
  CDoubleArray* frequencies_;
  CDoubleArray* first_[kPairs];
  CDoubleArray* second_[kPairs];
  int rows_ = 0;
};

// The option line of a two-port text read: "#" and words, the unit the word holding "hz", "ma"
// magnitude and angle, "db" dB and angle, the word after "r" the reference resistance.
struct TwoPortOptions {
  std::string resistance;
  std::string unit;
  bool magnitude = false;
  bool decibels = false;
};
TwoPortOptions ParseOptionLine(const std::string& line);
// The first line (of the lower-cased text, leading blanks removed) beginning with "#"; "".
std::string GetOptionLine(const std::string& text);
// The lines before, and after, that first option line, each followed by CR LF.
std::string GetLinesBeforeOptionLine(const std::string& text);
std::string GetLinesAfterOptionLine(const std::string& text);
// Each line of the text followed by CR LF, every line after the first behind "+ ". The data-row
// form keeps only lines (leading blanks removed) that begin with a digit, ".", "+" or "-" and
// not with ".!".
std::string LinesToContinuation(const std::string& text);
std::string DataRowsToContinuation(const std::string& text);

// A macro-model: a subcircuit text, model class 2, device type 35. Its model pins follow the
// ".subckt" line of its text (RebuildPins, RebuildFromText); pinNames mirrors the pins' symbol
// pin names. It owns its dependencies.
//
// Example: the text ".SUBCKT OPA IN+ IN- OUT" gives the model name "opa" and pins "in+",
// "in-" and "out" with ordinals 0, 1, 2 and number -1; ".subckt X 1 2 3" pins numbered 1-3.
class CMacroBehavior : public CBehavior {
  SKEMORA_DECLARE_CLASS(CMacroBehavior)

 public:
  CMacroBehavior() { modelClass = kBehaviorMacroModel; behaviorKind = 2; }
  // The base copy of a behaviour of another class (a library copy by class code); kind 2.
  explicit CMacroBehavior(const CBehavior& base) : CBehavior(base) {
    modelClass = kBehaviorMacroModel;
    behaviorKind = 2;
  }
  // The base construction from the template, then its subcircuit text, device type 35, its
  // name as title, its model name, database ID, spare word and copies of its dependencies;
  // then the dependency scan of the text.
  explicit CMacroBehavior(const CMacroBehaviorTemplate& source);
  // The base copy, copies of the dependencies (those of the same text), the text, database
  // ID, spare word and file name.
  CMacroBehavior(const CMacroBehavior& other);
  ~CMacroBehavior() override;

  // The class factory's entry: a default macro-model.
  static CMacroBehavior* CreateObject() { return new CMacroBehavior; }
  // The library editor's slots of the subcircuit model.
  // A copy of this class with the library data; kind 2.
  CBehavior* CloneForLibrary() const override;
  // The subcircuit text is text; the subcircuit's name is modelname.
  void SetSubcktText(const std::string& newText) override { text = newText; }
  void SetModelName(const std::string& name) override { modelname = name; }
  std::string GetModelName() const override { return modelname; }
  // The title becomes "SUBCKT" and the list element's identifier in decimal.
  void SetDefaultName();
  // The pins again from the ".subckt" line of the text (Behaviors().subcktPinReader, else
  // ReadSubcktPins), the text itself kept as it was: each new pin takes the label, record id,
  // class and direction of the first old pin of its name (any letter case), else of the first
  // old pin whose number is its name; the active flag is not carried over.
  void RebuildPinsFromText() override;
  CElementInList* Clone() const override { return new CMacroBehavior(*this); }
  // The behaviour's record, then the subcircuit text and the file name; model class 2 after
  // loading.
  void Serialize(platform::Archive& ar) override;
  bool IsMacroBehavior() const override { return true; }

  // Model class 2, device type 35, origin 1, title "SUBCKT", kind 2 (as constructed).
  void ResetDefaults() override;
  void SetText(const std::string& newText) override { text = newText; }
  std::string GetName() const override { return title; }
  // The title with every blank replaced by "_".
  std::string WriteDeviceParams(int titleOption, bool evaluate, bool report) override;
  // The pin's name, or the device record's terminal name when there is one; not trimmed.
  std::string GetTerminalName(int index) const override;
  int GetPinCount() const override { return static_cast<int>(pinNames.size()); }

  // The base assignment, copies of the other's dependencies (the own deleted), its text,
  // database ID, spare word and file name; a behaviour of another class: the base assignment.
  CBehavior* AssignFrom(const CBehavior& other) override;
  CBehavior* AssignFromMacro(const CMacroBehavior& other);

  // The text cut into lines at CR or LF (an LF right after a line end belongs to it, so CR LF
  // and LF LF are one line end, LF CR an empty line), each line followed by CR LF.
  static std::string NormalizedText(const std::string& text);
  // Every CR and LF at the end removed.
  static std::string TrimTrailingLineEnds(const std::string& text);
  std::string GetSubcktText() const override { return NormalizedText(text); }
  std::string GetModelText(int /*flags*/) override { return NormalizedText(text); }
  // The deck's definition: the normalized text.
  std::string GetDefinitionText(int /*deckFormat*/) override { return NormalizedText(text); }
  // True at the first line beginning with "a" (code model) inside a ".subckt" ... ".ends".
  bool UsesCodeModels() const override;
  // Appends the text and one blank.
  void AppendDeckName(std::string& buffer) const { buffer += text + " "; }
  // Model class 2, then the macro-model's own restore.
  bool RestoreDBByIDThunk(std::int64_t id, bool positioned) override;

  // "(MacroBehavior " block: the common sequence, fileName when not empty, the dependencies
  // and the normalized text; texts quoted reversibly, the behaviour left unchanged.
  std::string GetText() override;

  // Renames the subcircuit inside the text; the title and model name become newTitle.
  void RenameModel(int modelID, const std::string& newTitle) override;
  // The own text's subcircuit renamed (ReplaceSubcktName below); true when renamed.
  bool ReplaceSubcktName(const std::string& oldName, const std::string& newName) override;
  // Copies every non-empty line of text, each followed by CR LF, the first ".subckt" line
  // that names oldName (lowered in place) from its ninth character on rewritten as
  // ".subckt newName rest"; found tells whether it was. Returns found.
  static bool ReplaceSubcktName(const std::string& text, std::string& out, bool& found,
                                std::string& oldName, const std::string& newName);
  // When another macro-model of the document has this model name (any letter case): prefix
  // "_" original name, then "%s_%s_%d" counting from 0 until free; the title follows.
  void MakeUniqueModelName(const std::string& prefix, CCktDoc* doc) override;
  // The first macro-model of the list whose model name is this one's in any letter case.
  bool FindSameNamed(const CMyObArray& list, CBehavior*& out) const override;
  // The same, this behaviour left out.
  bool FindOtherSameModelName(const CMyObArray& list, CBehavior*& out) const;
  bool FindOtherSameNamed(const CMyObArray& list, CBehavior*& out) const override {
    return FindOtherSameModelName(list, out);
  }
  // A template of another class, another text (any letter case) or other pin names.
  bool ModelDiffersFromTemplate(const CBehaviorTemplate& source) const;
  // False for a macro-model of the same text (normalized and trimmed, any letter case) and
  // pin names.
  bool ValuesDiffer(const CBehavior& other) const override;
  // The pin whose number printed in decimal is the text; null when none.
  CBehPin* FindPinByNumberText(const std::string& numberText) const;
  // Pins without a name are named after their numbers.
  void MakePinNamesUnique() override;

  // New pins, one per token after the subcircuit name of the first ".subckt" line (compared
  // in lower case) up to its parameters ("params:" or a name given a value): named after the token in lower case, ordinal its position from 0, parent
  // ID -1, number the token's value when it is an optionally signed integer, else -1, owned
  // by this behaviour. The subcircuit name becomes modelname in lower case. found tells
  // whether a ".subckt" line was there; without one modelname is unchanged and the list
  // empty. The caller owns the pins.
  std::vector<CBehPin*> ReadSubcktPins(const std::string& subcktText, bool* found = nullptr);
  // The library editor's pin rebuild of a subcircuit: ReadSubcktPins of the text.
  std::vector<CBehPin*> DefinitionPinsForRebuild() override;
  // Model class 2: the pins of the text, each taking the ID, active flag, symbol pin, pin and
  // group classes and direction of the old pin of its name or symbol pin name, else of the
  // old pin whose number is its name; a pin without an old one is active and its symbol pin
  // is its name. Other classes change nothing and answer false.
  bool RebuildPins();
  // The pins of the text, fresh, then SyncPinNames.
  void RebuildFromText() override;
  // pinNames becomes the pins' symbol pin names in pin order.
  void SyncPinNames();

  // The name of the text's first subcircuit (lower case; empty without one), with the names
  // of the subcircuits nested in it and of the models it defines.
  std::string ScanSubcircuitText(std::vector<std::string>& nestedNames,
                                 std::vector<std::string>& modelNames) const;
  // Appends what the first subcircuit uses from outside: the subcircuits its X lines call
  // (kind 1), then the process models its device lines name (kind 0), each last found first,
  // in lower case. Read to its ".ends", the title becomes the subcircuit's name and what the
  // text defines itself is left out. A Q line whose fifth token may be the substrate asks.
  void ReadDependenciesFromText();
  // The dependencies rebuilt from the text.
  void ReparseSubcircuitText();
  // The property editor (Edit Subcircuit Text): the part title and the text; a changed name
  // of a shared subcircuit may give the part a copy of its own (out, also added to the
  // document's shared behaviours).
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;

  // What the text needs, into the document's lists: each subcircuit dependency found by its
  // title (letter case counts) among the macro-models of behaviors, else restored from the
  // parts database and appended (retained); each process model dependency found by name in
  // models (any letter case) and linked, else restored and appended; found and restored ones
  // are marked used and the subcircuits' own needs loaded in turn. A dependency in neither
  // asks whether to go on showing such messages; No silences them until the context resets.
  void LoadDependencies(CMyObArray& behaviors, CMyObArray& models);
  // Set for a macro-model that came from or was restored from the parts database: only such
  // a macro-model's dependencies are resolved.
  bool FromDatabase() const { return origin == 3; }

  // Parts database storage: the base's row and pins, then the one SubCktText row of the
  // SimModels row (device type, text, model name, path) and the [gutsID], as one transaction.
  // A new macro-model (mode 2) without pin names takes its pins from its text first. A
  // failure leaves the database as it was.
  bool StoreDB(std::int16_t editMode) override;
  // The [SubCktText_manu] row of the title (modelName): model type, the id of the SimModels
  // row of the title (0 and "<title> not in database" logged when there is none), the text
  // and the title, pins rebuilt from the text first. 1, or 0 after a database failure (its
  // message shown, nothing written).
  int StoreGutsDB() override;
  // By the SimModels id: the SubCktText row's text, then the base data; model class 2, the
  // pins' names as pin names, origin 3 (from the database). False, with no message, when there
  // is no SubCktText row.
  using CBehavior::RestoreDB;
  bool RestoreDB(std::int64_t id, bool positioned) override;
  // The subcircuit model of the SubCktText row of that subcircuit name (any letter case): its
  // text, guts id and the base data of its SimModels row; kind and class code 2. False, with
  // nothing changed, when there is no such row.
  bool RestoreBySubcktName(const std::string& subcktName);
  // Appends a dependency of the model of that name per row of the dependency table.
  void RestoreDependencies(const std::string& name);

  std::string text;
  std::string fileName;
  // The model name before a unique rename first changed it; empty until then.
  std::string originalModelName;
  std::int32_t sourceWord = 0;
  std::vector<std::unique_ptr<CDependency>> dependencies;

 private:
  void ReplacePins(std::vector<CBehPin*> fresh);
};

}  // namespace skemora

// The controlled sources, switches and the arbitrary source; the parameterised macro-models.
#include "skemora/PrimitiveDevices.h"
#include "skemora/CParamMacroBehavior.h"
#include "skemora/CParamSubBehavior.h"
