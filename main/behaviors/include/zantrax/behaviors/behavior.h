#pragma once
// CBehavior: how a part is simulated. Which SPICE device or subcircuit it is (its device type
// code, and through it its model class), its model pins, its parameter values, its optional
// process model (a ".model"), and its catalogue data (title, names, category, manufacturer,
// description). This is the base of the behaviour classes: every operation below gives the
// base's answer, and the kind classes (primitive devices, subcircuits, parameterised
// subcircuits) replace the ones they need.
//
// Ownership: a behaviour owns its pins (deleted with it whatever their counts), its values and
// its two text lists. It does not own its part, its device descriptor (static data of
// DeviceRecordOfType) or, at this level, its process model.
//
// Counting: the element's count. A new behaviour has no holders; each holder retains it, and
// the Release that finds the count at 1 or below deletes it, so a behaviour never retained is
// deleted by its first Release. BehaviorHandle is one such holder.
//
// Restores read the parts database through the data module (DataModule1(), main/partsdb):
// SimModels, pins, Manufacturer and categories. Nothing is read while the module is missing or
// its connection closed. Rows are found with bound conditions; names are matched whole and in
// their letter case.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/DeviceParams.h"
#include "zantrax/behaviors/BehPin.h"
#include "zantrax/core/CString.h"
#include "zantrax/core/CValue.h"
#include "zantrax/core/objdef.h"

namespace zantrax {

class BehPinRecord;
class CBehavior;
class CChangingString;
class CCircuitProject;
class CPrimitiveModel;
class SchematicControl;

// What a behaviour sees of a placed part.
class BehaviorPart {
 public:
  virtual CBehavior* GetBehavior() const = 0;
  virtual CString GetName() const = 0;

 protected:
  ~BehaviorPart() = default;
};

// Model classes of behaviours (ModelClassOfDeviceType gives them for device types).
inline constexpr int kModelClassPrimitive = 0;
inline constexpr int kModelClassSubcircuit = 2;
inline constexpr int kModelClassParamMacro = 3;
inline constexpr int kModelClassDigital = 4;
inline constexpr int kModelClassDigitalSubcircuit = 7;
inline constexpr int kModelClassParamSub = 10;
inline constexpr int kModelClassNonLinear = 13;

class CBehavior : public CElementInList {
 public:
  using ValueList = std::vector<std::unique_ptr<CValue>>;

  CBehavior() = default;
  // The element's parent, id and flag, no holders, then CopyBase.
  CBehavior(const CBehavior& source);
  CBehavior& operator=(const CBehavior&) = delete;
  // Deletes its pins, values and text lists; the process model is not released here.
  ~CBehavior() override;

  CBehavior* Clone() const override { return new CBehavior(*this); }

  // ---- Operations in slot order, with the base's answers.

  // Nothing (subcircuits, primitives with a process model and parameterised subcircuits send
  // their model to the project's schematic control or to the given control).
  virtual void SendToProject(CCircuitProject& project);
  virtual void SendToControl(SchematicControl& control);
  // Empty: every concrete class writes its own block (around WriteCommonText).
  virtual CString WriteText();
  // WriteText.
  virtual CString WriteTextWithModel();
  virtual bool RenameSubcktLine(const CString& text, CString& result, bool flag,
                                const CString& oldName, const CString& newName);
  virtual CString GetValueText() const;
  virtual bool IsCSwitch() const { return false; }
  virtual bool IsDiode() const { return false; }
  virtual bool IsSwitch() const { return false; }
  virtual bool IsBJT() const { return false; }
  virtual bool IsMOS() const { return false; }
  virtual bool IsJFET() const { return false; }
  // The non-linear behaviours answer their own flag.
  virtual bool IsNonLinear() const { return false; }
  virtual void SetPart(BehaviorPart* part) { m_part = part; }
  virtual void SetOwnerTag(std::int32_t tag) { m_ownerTag = tag; }
  // Sets, from the text, every value whose descriptor keyword is the name, then every value
  // of the process model (with a type) whose keyword is the name; letter case ignored.
  virtual void SetParamByName(std::string_view name, std::string_view valueText);
  // The first value whose descriptor keyword is the name, else the process model's first such
  // value, else null; null without a descriptor. Letter case ignored.
  virtual CValue* GetParamByName(std::string_view name) const;
  virtual bool IsDigitalSource() const { return false; }
  virtual bool IsInductor() const { return false; }
  virtual bool IsResistor() const { return false; }
  virtual bool IsCapacitor() const { return false; }
  virtual bool IsPrimitive() const { return false; }
  virtual bool IsMacro() const { return false; }
  virtual bool IsParamMacro() const { return false; }
  virtual bool IsParamSub() const { return false; }
  // Empty (subcircuits give their text).
  virtual CString GetSubcktText(bool flag);
  // Every pin of class 0 becomes analog (1).
  virtual void SetDefaultPinClasses();
  virtual bool IsXSpiceSource() const { return false; }
  virtual bool UsesXSpice() const { return false; }
  virtual bool IsXSpiceProbe() const { return false; }
  // An XSPICE code-model part; a digital source used as a port.
  virtual bool IsCodeModel() const { return false; }
  virtual bool IsPortSource() const { return false; }
  // A source the network analysis drives in its present stage (the analyzer part).
  virtual bool IsACSource() const { return false; }
  // The kind's own construction defaults again (controlled sources, XSPICE parts).
  virtual void ResetKindDefaults() {}
  // Nothing; the device kinds that take no extra terminal text refuse it (a failed internal
  // check).
  virtual void SetTerminalExtra(std::string_view text);
  // The controlling source and gain of another controlled source (nothing in the base).
  virtual void CopyControlFrom(const CBehavior& other);
  // Both the reference name and the reference root.
  virtual void SetRefName(std::string_view name);
  virtual bool HasACSource() const { return false; }
  // This behaviour becomes the owner of each of its pins.
  virtual void SetPinOwners();
  virtual bool HasOnlyDigitalPins() const { return false; }
  virtual bool HasOnlyAnalogPins() const { return false; }
  virtual void Rename(const CString& oldName, const CString& newName);
  // Names unique over the pins in order: a pin without a name takes its alias; a name or alias
  // already taken (letter case ignored) becomes its first text + "_" + a counter from 0, tried
  // until neither collides. A, A, A_0 become A, A_0, A_0_0.
  virtual void MakePinNamesUnique();
  virtual void OrderPinsByDescriptor();
  // The first behaviour of the list whose GetSpiceName is this one's (letter case ignored):
  // out and true; none: null and false. FindOtherSameInList skips this behaviour.
  virtual bool FindSameInList(const std::vector<CBehavior*>& list, CBehavior*& out);
  virtual bool FindOtherSameInList(const std::vector<CBehavior*>& list, CBehavior*& out);
  // Among the parts but the given one that have a behaviour, the first whose behaviour is this
  // one or has this one's model name (letter case ignored): out is its behaviour, true.
  virtual bool FindPartWithSameModel(const BehaviorPart* part,
                                     const std::vector<BehaviorPart*>& parts, CBehavior*& out);
  virtual CPrimitiveModel* GetProcessModel() const { return nullptr; }
  // Positions of the pin list, empty ones included.
  virtual int GetPinCount() const { return static_cast<int>(m_pins.size()); }
  // Inside the pin list the pin's name ("" for an empty position); beyond it the descriptor's
  // terminal name at the index ("" without one). Trailing blanks removed.
  virtual CString GetPinName(int index) const;
  // The pin's alias with trailing blanks removed; "" for an empty position or beyond the list.
  virtual CString GetPinAlias(int index) const;
  virtual std::int32_t GetSpare4() const { return m_spare4; }
  // ModelClassOfDeviceType of the device type (not m_modelClass).
  virtual std::uint8_t GetModelClass() const;
  virtual std::uint8_t GetDeviceType() const { return m_deviceType; }
  // Clears both model flags and the descriptor (primitive behaviours choose one by code).
  virtual void SetDeviceDescriptor(int deviceType);
  // CopyBase; this behaviour.
  virtual CBehavior& Assign(const CBehavior& source);
  using CElementInList::CopyFrom;
  virtual void CopyFrom(const CBehavior& source);
  // This behaviour's base fields from the source: catalogue data, names, flags, class, type,
  // descriptor, part, clones of its pins at their positions (owned here), its pin names (the
  // names of the active pins when the source has none), its short names; the source's title
  // as both m_title and m_originalTitle. No process model and no values. Pins, values and
  // lists held before are deleted; the holders' count stays as it was.
  virtual void CopyBase(const CBehavior& source);
  virtual void SetText(std::string_view text);
  virtual bool Differs(const CBehavior& other) const;
  virtual bool DiffersFromTemplate(const CBehavior& templ) const;
  virtual void SetTitle(std::string_view title) { m_title = title; }
  // The title with every space made "_".
  virtual CString GetSpiceName() const;
  virtual void RebuildPins();
  virtual void BuildDefaultValues();
  virtual void AppendModelText(CChangingString& buffer);
  // The model name with every space made "_".
  virtual CString GetModelSpiceName() const;
  virtual CString GetInstanceText();
  virtual void InitDefaults() { m_spare11 = 1; }
  // CBehavior's own RestoreDB (not the override).
  virtual bool RestoreDBById(int modelId, bool flag);
  // RestoreDBNamed.
  virtual int RestoreDBByName(std::string_view name, bool flag);
  // The model's rows of "pins", each at its ordinal (a pin there is released); the set stays
  // filtered on the model. noAlias is that of the last row read. A database error shows
  // "Error in CBehavior::RestorePins" (caption "Error"), keeps the pins read and answers
  // false.
  virtual bool RestorePins(int modelId, bool& noAlias);
  // The SimModels row of the id: title and model name (its "Name"), ids, device type,
  // description, manufacturer and category, its pins (classes set by SetDefaultPinClasses),
  // the model class, SetDeviceDescriptor, and pins rebuilt from the model when the stored
  // ones have no aliases. False while the connection is closed (silently), for a missing row
  // ("Problem restoring simulation model.", caption "Error"; nothing changed) and after a
  // database error ("exception in CBehaviorTemplate::RestoreDB(long id)", caption "error";
  // what was read is kept).
  virtual bool RestoreDB(int modelId, bool flag);
  // The SimModels row whose "Name" is the name (whole, letter case counted), or the set's
  // current row when already positioned: title, model name, id, device type, model class, its
  // pins (rebuilt from the model when they have no aliases), SetDeviceDescriptor. 1; 0 while
  // the connection is closed, for a missing row ("Problem restoring Simulation Model.",
  // caption "Error") and after a database error ("exception in CBehaviorTemplate::RestoreDB",
  // caption "error").
  virtual int RestoreDBNamed(std::string_view name, bool alreadyPositioned);
  // The model's rows of "pins", each at its ordinal (a pin there is released), then
  // MakePinNamesUnique; the set's filter is off again afterwards.
  virtual void RestorePinsFromTable(int modelId);
  // The pins of the SimModels row whose "Name" is the name (whole, letter case counted),
  // whose id becomes m_modelDbId. No such row: "Problem finding model in RestorePinsDB."
  // (caption "Error") and nothing changes.
  virtual void RestorePinsDB(std::string_view name);
  // A failed internal check (only the behaviours that build parameter lines answer it), then
  // empty.
  virtual CString GetParamLine(CString& line, int index);
  virtual double GetNoValue() const { return kInvalidNumber; }

  // ---- Used by the kind classes and the restores.

  // The pins the model itself gives, replacing the stored ones: from the subcircuit text
  // (model class 2) or the descriptor's terminals (classes 0 and 3). Each new pin takes the
  // database id, active flag, alias, class, group and direction of the stored pin of its name
  // (letter case ignored), else of the first stored pin whose number written in decimal is its
  // name; without either it is active and its alias is its name. A model that gives no pins
  // (other classes, no descriptor, a text without ".subckt") leaves the stored pins.
  void RebuildPinsFromModel();
  // The common properties of the behaviour blocks, in order: DeviceType, title, refname,
  // refroot, originalTitle, category, description, manufacturer, pathName (when set),
  // modelName (the process model's name, when there is one), a " (modelpin" block per pin,
  // useFaults, modelAvailable, ModelRequired, PasswordProtected (each when set), a short per
  // short name (bare), and the "(valuearray" of the values (with a descriptor): value k,
  // numbered k, under the keyword of the descriptor's k-th settable entry. Texts are escaped
  // (a backslash before " and \).
  CString WriteCommonText();
  // The pin at the position, the list grown with empty positions as needed; the pin held there
  // before is released. The pin's owner becomes this behaviour.
  void PutPin(int position, CBehPin* pin);
  // The pins a "(modelpin" block list gave, as CBehPin at their ordinals.
  void TakePinRecords(const std::vector<BehPinRecord>& records);

  // ---- Fields.
  BehaviorPart* m_part = nullptr;  // not owned
  std::int32_t m_ownerTag = 0;
  std::uint8_t m_spare1 = 0;
  bool m_passwordProtected = true;
  CString m_pathName;
  bool m_useFaults = false;
  bool m_spare2 = false;
  std::int32_t m_spare3 = 0;
  std::vector<CString> m_shortNames;
  CString m_category;
  CString m_manufacturer;
  CString m_description;
  std::int32_t m_categoryId = 0;
  std::int32_t m_manufacturerId = 0;
  std::int32_t m_rowId = 0;       // its row of the kind's own table
  std::int32_t m_modelDbId = -1;  // its SimModels row; -1 when from nowhere in the database
  std::int32_t m_spare4 = 0;
  CString m_title;
  CString m_originalTitle;
  CString m_refName;
  CString m_refRoot;
  CString m_spare5;
  CString m_modelName;
  CString m_spare6;
  ValueList m_values;  // in the order of the descriptor's settable entries
  std::int32_t m_spare7 = 0;
  std::int32_t m_spare8 = 0;
  std::uint8_t m_deviceType = 0;
  CPrimitiveModel* m_processModel = nullptr;  // counted; not copied by CopyBase
  std::uint8_t m_spare9 = 0;
  std::uint8_t m_modelClass = 0;
  std::int16_t m_spare10 = 0;
  const common::DeviceRecord* m_deviceDescriptor = nullptr;  // static data, not owned
  std::vector<CBehPin*> m_pins;  // at their ordinals; a position may be empty
  std::vector<CString> m_pinNames;
  bool m_modelRequired = false;
  bool m_modelAvailable = false;
  std::int16_t m_spare11 = 1;

 private:
  void DeletePins();
};

// One holder of a behaviour: takes a behaviour already retained for it, releases it when
// dropped.
struct ReleaseBehavior {
  void operator()(CBehavior* behavior) const { behavior->Release(); }
};
using BehaviorHandle = std::unique_ptr<CBehavior, ReleaseBehavior>;
// The behaviour retained once and held.
inline BehaviorHandle HoldBehavior(CBehavior* behavior) {
  if (behavior) behavior->Retain();
  return BehaviorHandle(behavior);
}

// The pins of a subcircuit text's first ".subckt" line, owned by the caller, and that line's
// subcircuit name as the behaviour's model name. The text is read in lower case; after the
// name each token of the line (ended by a blank, "=" or the line's end; the line ends at a
// line break, a ";" after a blank, or the text's end) is a pin: name and alias the token,
// number the token when it is all digits else -1, parent id -1, ordinal its position, owner
// the behaviour. No ".subckt": no pins and the model name unchanged.
std::vector<std::unique_ptr<CBehPin>> ReadSubcktPins(CBehavior& behavior, std::string_view text);

}  // namespace zantrax
