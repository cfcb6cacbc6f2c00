#pragma once
// A behaviour: the simulation meaning of a placed part (which SPICE device, subcircuit, code
// model, source or meter it stands for), with its parameter values, model pins, an optional
// process model, catalogue data and database identity. Every behaviour class derives from it;
// the virtual operations answer "no", zero or an empty text, or do nothing, here, and each
// class overrides those that concern it.
//
// Declared here for the wiring and part code; implemented by the behaviour library
// (Skemora/behaviors), which also holds the behaviour classes, the factory by device type and
// the device-type table.
//
// Ownership: the behaviour owns its model pins (each pin's owner is the behaviour) and holds
// one reference on its process model. The values list is emptied without deleting the values
// here; the primitive behaviour, which makes them, deletes them. A shared kind (macro-model,
// op-amp macro, parameterised subcircuit) is shared by every part that uses it; every other
// behaviour is each part's own clone.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/CBehPin.h"
#include "skemora/CElementInList.h"
#include "skemora/CMyObArray.h"
#include "skemora/CValue.h"

namespace common {
struct DeviceParam;
struct DeviceRecord;
}  // namespace common

namespace skemora {

class CBehaviorTemplate;
class CDigitalModel;
class CParmDefn;
class CPart;
class CPrimitiveModel;

// Model class codes of behaviours (ModelClassOfDeviceType gives them for device types).
inline constexpr int kBehaviorPrimitive = 0;
inline constexpr int kBehaviorMacroModel = 2;
inline constexpr int kBehaviorParamSubckt = 3;
inline constexpr int kBehaviorParamSubcktFile = 10;

// The reading of a behaviour that has none.
inline constexpr double kNoReading = -99999.0;

class CBehavior : public CElementInList {
  SKEMORA_DECLARE_CLASS(CBehavior)

 public:
  // Empty texts and lists, no part, no document, never stored (dbID -1), origin 1.
  CBehavior();
  // The element base and the current document, the catalogue and model data, the part and
  // parent links and clones of the model pins (owned by the copy); pinNames copied, or the
  // names of the active pins when the source has none; originalTitle becomes the title. No
  // process model, reference count 0.
  CBehavior(const CBehavior& other);
  // From a parts-database template (kept in sourceTemplate): its name as title and original
  // title, its model name, path, class, flags and built mark, copies of its model pins and the
  // names of its active pins. No document, part, parent, record or process model; origin 3.
  explicit CBehavior(const CBehaviorTemplate& source);
  CBehavior& operator=(const CBehavior&) = delete;
  // Deletes the model pins; the values are let go, not deleted.
  ~CBehavior() override;

  CElementInList* Clone() const override { return new CBehavior(*this); }
  bool IsBehavior() const override { return true; }
  // The base answers these from the model class until the macro-model and parameterised
  // classes answer them themselves.
  bool IsMacroBehavior() const override { return modelClass == kBehaviorMacroModel; }
  bool IsParamSubBehavior() const override {
    return modelClass == kBehaviorParamSubckt || modelClass == kBehaviorParamSubcktFile;
  }
  void SetDocument(CCktDoc* doc) override;

  // Legacy record, gated by the file version V (Context().fileVersionRead): the element base,
  // the values (an object array), the pin names, the pins (an object array, V >= 35), title,
  // modelname, model class, device type, legacy code (words), modelRequired, modelAvailable,
  // origin (word), the pin count (V > 16) and that many pins: object references from V 24 (back
  // references to the array from V 35), below V 24 pins made from the names ("ERROR" beyond
  // them), each followed by its untagged record from V 17; then the catalogue texts and ids
  // and refname (V > 40), refroot (V > 45), the extra text (V > 47), the defect switches and
  // shorts (V > 55) and the extra word (V > 111). A subcircuit kind whose modelname differs
  // from its title takes modelname as title; marked and sourceTemplate are cleared; below V 51
  // pins of class 0 become analog; every pin's id is its position. Counts are checked against
  // the bytes left before anything is made. A failure shows "exception in
  // CBehavior::Serialize" once, sets the load error flag and is passed on; the object keeps
  // what it read. Stored at the write version.
  void Serialize(platform::Archive& ar) override;
  // The device record's pin extras: from V 90 one word per model pin, in pin order, into the
  // pin's extraFlag (non-zero true); nothing below.
  void ReadPinExtras(platform::Archive& ar);

  // What the parts ask of a behaviour.
  // Macro-models, op-amp macros and parameterised subcircuits are shared by every part that
  // uses them; every other behaviour is each part's own clone.
  virtual bool IsSharedKind() const {
    return IsMacroBehavior() || IsParamSubBehavior() || isOpAmpMacro;
  }
  virtual bool IsDigital() const { return false; }
  // The behaviour as a digital model, else null: what a dynamic_cast answers, without its
  // walk of the class tree on every event of a logic run.
  virtual CDigitalModel* AsDigitalModel() { return nullptr; }
  virtual const CDigitalModel* AsDigitalModel() const { return nullptr; }
  virtual bool IsDigitalInterface() const { return false; }
  virtual bool IsAnalogCodeModel() const { return false; }
  virtual bool IsPortModel() const { return false; }
  // A port model that drives its port, and the clock port: both have an analog element.
  virtual bool DrivesPort() const { return false; }
  virtual bool IsClock() const { return false; }
  // A port model with a pin that reads the circuit (input or bidirectional).
  virtual bool ReadsPort() const { return false; }
  // The programmable logic model.
  virtual bool IsPLD() const { return false; }
  // Every analog behaviour; digital models are not.
  virtual bool IsAnalog() const { return !IsDigital(); }
  // The port of a subcircuit's own schematic.
  virtual bool IsSubcktPort() const { return false; }
  // A digital subcircuit model (its pins come from the subcircuit, not from a definition).
  virtual bool IsSubcircuitModel() const { return false; }
  // Digital models: the output a pin drives (level -2..1, strength 0..4); none here.
  virtual void GetPinOutput(const CBehPin& /*pin*/, std::int16_t& level,
                            std::int16_t& strength) const {
    level = -2;
    strength = 0;
  }
  // Stores a wire's value in the pin; true when it changed at a pin that is not an output.
  virtual bool SetPinInput(CBehPin& pin, std::int16_t level, std::int16_t strength) {
    const bool changed = pin.logicLevel != level || pin.logicStrength != strength;
    pin.logicLevel = level;
    pin.logicStrength = strength;
    return changed && pin.direction != 1;
  }
  // Digital models: true when the model's OverrideDefaultDelays is set, so that its pins' own
  // delay categories and times apply unless the document's use-circuit-delays flag is set;
  // false here, where the document decides.
  virtual bool OverridesDefaultDelays() const { return false; }
  // Model pins per pin group of a digital subcircuit model (legacy pin references count
  // their second group from it); 0 for every other behaviour.
  virtual int GetPinGroupSize() const { return 0; }
  // Stores the value without a change report.
  virtual void StorePinValue(CBehPin& pin, std::int16_t level, std::int16_t strength) {
    pin.logicLevel = level;
    pin.logicStrength = strength;
  }
  // The text block of the subcircuit model type a parameterised subcircuit holds, if any.
  virtual std::string WriteModelTypeText() const { return {}; }
  // Refreshes the model pin list from the behaviour's definition; nothing here.
  virtual void RefreshModelPins() {}
  // Rebuilds the alias list from the model pins; nothing here.
  virtual void RebuildAliasList() {}
  // The behaviour's own definition of its pins, new pins the caller owns: for a macro-model
  // the nodes of its subcircuit line, for a device with a pin-name table one pin per name,
  // otherwise copies of the current model pins. hasList false: the behaviour gives none.
  virtual std::vector<CBehPin*> MakeDefinitionPins(bool& hasList) const;

  // The operations of every behaviour, in their order.
  // Removes the behaviour stored under the SimModels id: its row, its Pins rows, the class
  // records of its body (PrimSimModels, SubCktText, [ParamSubModels], [DataTable]) and their value
  // rows, as one transaction. Process models stay. A failure shows "Error in
  // CBehavior::DeleteFromDB" and removes nothing.
  virtual void DeleteFromDB(int recordID);
  // Asks the host for the model dialog of the part (event 92 with its reference name), for
  // every kind: the host's curve tracer and passive part form take a primitive device's model.
  virtual void FireModelEvent(CCktDoc* doc, CPart* forPart);
  // Attaches the document's process model named modelname when it is another than the one
  // attached (the old one released, the new one retained).
  virtual void ResolveModel(CCktDoc* doc);
  // The device record's entry of a parameter keyword (any letter case); null when none.
  virtual const common::DeviceParam* FindParamInfo(std::string_view paramName) const;
  // The definition behind a parameter name (any letter case), new and the caller's: made
  // from the device table's entry of a value the behaviour holds (its flag word, the 0x2000
  // and 0x1000 bits as input and output, its position as array index, model type "Part"),
  // else a copy of the process model's definition of that name; null when neither has it.
  virtual std::unique_ptr<CParmDefn> GetParamDefn(std::string_view name) const;
  virtual bool IsPassive() const { return false; }
  virtual std::string GetValueText() const { return {}; }
  virtual std::string GetValueName() const { return {}; }
  virtual void SetValueText(const std::string&) {}
  virtual void SetToleranceText(const std::string&) {}
  // The behaviour's block of the circuit text; every behaviour class writes its own.
  virtual std::string GetText();
  virtual bool ReplaceSubcktName(const std::string& oldName, const std::string& newName);
  virtual std::string GetPrincipalValueText() const { return {}; }
  virtual bool IsCurrentSwitch() const { return false; }
  virtual bool IsDiode() const { return false; }
  virtual bool IsSwitch() const { return false; }
  virtual bool IsBJT() const { return false; }
  virtual bool HasTable() const { return false; }
  // The behaviour's definition in the deck: the ".subckt" block of a macro-model or
  // parameterised subcircuit, the table of a table-driven device; empty here.
  virtual std::string GetDefinitionText(int /*deckFormat*/) { return {}; }
  // The data text of a digital source (its stimulus table); empty here.
  virtual std::string GetDataText() const { return {}; }
  // "Model Name: ", "Title: ", the level, then the listing of every pin.
  virtual std::string GetListing(int level) const;
  virtual void AttachToPart(CPart* forPart);
  virtual void SetParentLink(CBehavior* enclosing);
  // Every device value whose record entry is named so (any letter case), then every value of
  // the process model whose definition is named so, takes the text.
  virtual void SetParamValue(std::string_view paramName, const std::string& text);
  // For the same values: a text gives the tolerance (and "Gaussian" when no distribution is
  // named yet); an empty text clears the distribution.
  virtual void SetTolerance(std::string_view paramName, const std::string& text);
  virtual int GetParamCount() const;
  // The device value of a parameter name, else the process model's; null when neither.
  virtual CValue* FindParamValue(std::string_view paramName) const;
  virtual std::string GetParamValueText(std::string_view paramName) const;
  virtual bool HasParam(std::string_view paramName) const;
  virtual std::string GetParamText(int index) const;
  virtual bool IsPortLike() const { return false; }
  // The defects editor: the circuit password first when one is in force and not yet given
  // ("Get Password"), then "Edit Device Defects" on a clone; on OK the pins' defects and fixed
  // voltages, the use flag and the document's password settings are taken from it.
  virtual void EditDefects();
  virtual bool IsSevenSegment() const { return false; }
  virtual bool IsInductor() const { return false; }
  virtual bool IsResistor() const { return false; }
  virtual bool IsCapacitor() const { return false; }
  virtual bool IsPrimitive() const { return false; }
  // The parameterised macro-models; they and the parameterised subcircuit; the primitive
  // behaviours other than those two.
  virtual bool IsParamMacro() const { return false; }
  virtual bool IsParameterisedModel() const { return false; }
  virtual bool IsPrimitiveDevice() const { return false; }
  virtual std::string GetModelText(int flags);
  // Pins of class 0 become analog; returns the pin count.
  virtual int SetDefaultPinClasses();
  virtual void MakeUniqueModelName(const std::string& base, CCktDoc* doc);
  virtual bool IsDigitalSource() const { return false; }
  virtual bool UsesCodeModels() const { return false; }
  virtual bool IsDigitalProbe() const { return false; }
  virtual bool IsCodeModel() const { return false; }
  virtual std::string GetEdifText() { return {}; }
  // The EDIF netlist's pieces of a behaviour, appended to the netlist text with "\n" line
  // ends; nothing here (analog behaviours write none). WriteEdifCell: the behaviour's library
  // cell. WriteEdifDependentCells: the cells of inner models not yet in the map of written
  // cells (keyed by EdifCellName), each entered as it is written. WriteEdifInstance: the
  // behaviour's instance lines. None of them changes the behaviour.
  using EdifCellMap = std::map<std::string, const CBehavior*, std::less<>>;
  virtual void WriteEdifCell(std::string& /*out*/) const {}
  virtual void WriteEdifDependentCells(EdifCellMap& /*written*/, std::string& /*out*/) const {}
  virtual void WriteEdifInstance(std::string& /*out*/) const {}
  // The name of the behaviour's cell and of every reference to it: edifName, else modelname.
  const std::string& EdifCellName() const { return edifName.empty() ? modelname : edifName; }
  // The name of the behaviour's instance and of every reference to it: refname, else the
  // designator of its part ("" without either).
  std::string EdifInstanceName() const;
  // Both the reference name and the reference root.
  virtual void SetRefName(const std::string& text);
  virtual bool IsDigitalSubckt() const { return false; }
  virtual bool HasACStimulus() const { return false; }
  virtual void SetPinOwners();
  virtual bool IsGround() const { return false; }
  virtual bool IsMarker() const { return false; }
  virtual bool IsNetMarker() const { return false; }
  virtual bool IsProbe() const { return false; }
  virtual bool IsAmmeter() const { return false; }
  virtual bool IsWattMeter() const { return false; }
  virtual bool IsVoltmeter() const { return false; }
  virtual bool IsMeter() const { return false; }
  virtual void RenameModel(int modelID, const std::string& newTitle);
  // Empty names take the symbol pin; a name or symbol pin already taken (by a name or symbol
  // pin of this pass, letter case as written) becomes "%s_%d" of its old text and a counter
  // that starts at 0 for each pin.
  virtual void MakePinNamesUnique();
  virtual void OrderPinsByTerminals() {}
  // False for the kinds that write their lines themselves or none: ground, probes, markers,
  // transformers, coupled inductors and the instruments other than voltmeter and ammeter.
  virtual bool IsOrdinaryDevice() const { return true; }
  // The first behaviour of the list whose name (GetName) is this one's in any letter case.
  virtual bool FindSameNamed(const CMyObArray& list, CBehavior*& out) const;
  virtual bool FindOtherSameNamed(const CMyObArray& list, CBehavior*& out) const;
  // A part of the list (skip and parts without behaviour left out) that uses this behaviour,
  // or whose behaviour of the same subcircuit-ness has this one's non-empty modelname.
  virtual bool FindSharingBehavior(const CMyObArray& parts, const CPart* skip, CPart*& out) const;
  virtual CPrimitiveModel* GetModelForDeck() const { return nullptr; }
  virtual int GetPinCount() const { return pins.GetSize(); }
  // The device record's terminal name at the index when it has one, else the pin's name;
  // trailing blanks removed; "" beyond both.
  virtual std::string GetTerminalName(int index) const;
  virtual std::string GetPinSymbolName(int index) const;
  virtual CElementInList* GetSourceTemplate() const { return sourceTemplate; }
  virtual int GetModelClass() const;
  virtual int GetDeviceType() const { return deviceType; }
  // Clears both model flags and the device record; 0.
  virtual int SetDeviceType(int code);
  using CElementInList::CopyFrom;
  // Assignment from another behaviour: names, links, device type and record, pins (clones when
  // the counts differ, else pin by pin), title (originalTitle follows), catalogue ids and
  // defect flags. Not the description, modelname, path, shorts, values, process model or
  // database ids.
  virtual CBehavior* CopyFrom(const CBehavior& other);
  virtual CBehavior* AssignFrom(const CBehavior& other) { return CopyFrom(other); }
  virtual void SetText(const std::string&) {}
  // The source format of a programmable device's model, as decimal text.
  virtual void SetPLDtype(const std::string&) {}
  virtual bool ModelDiffers(const CBehavior&) const { return false; }
  virtual bool ValuesDiffer(const CBehavior&) const { return false; }
  virtual void SetTitle(const std::string& text) { title = text; }
  // The title, followed by the document's model-name suffix when there is a document, every
  // blank made "_".
  virtual std::string GetName() const;
  virtual void RebuildFromText() {}
  virtual void RebuildValues() {}
  virtual void FinishValues() {}
  // The tail of the SPICE instance line after the node names: here the model name with every
  // blank made "_".
  virtual std::string WriteDeviceParams(int titleOption, bool evaluate, bool report);
  virtual std::string GetSubcktText() const { return {}; }
  virtual void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out);
  // Origin 1, no process model built, no guts or SimModels row (ids -1).
  virtual void ResetDefaults() {
    origin = 1;
    processModelBuilt = 0;
    primRecordID = -1;
    dbID = -1;
  }
  virtual double GetReading() const { return kNoReading; }
  // The meters' reading operations; nothing here.
  virtual void SetReading(double) {}
  virtual void UpdateReading() {}
  virtual int GetReadingState() const { return 0; }
  virtual void SetReadingState(int) {}

  // Parts database storage (SimModels and Pins, through the shared record sets).
  // Edit modes: 1 edit the row of dbID, 2 store as new, 7 store while loading a circuit and
  // update a row of the same name, 8 the same leaving such a row unchanged. The row and the
  // pins are one transaction (a savepoint inside a subclass's store); a refusal, a No or a
  // failure writes nothing and answers false. The row gets the description's first 100
  // characters; the behaviour keeps its text, trailing blanks trimmed. Filters are bound.
  virtual bool StoreDB(std::int16_t editMode);
  // The base data of the SimModels row named so, or of the row of that id (positioned: the
  // shared SimModels set stands on it already); "Simulation Model Not Found" and false when
  // there is none or the database fails.
  virtual bool RestoreDB(const std::string& name, bool positioned);
  virtual bool RestoreDB(std::int64_t id, bool positioned);
  virtual bool RestoreDBByIDThunk(std::int64_t id, bool positioned) {
    return RestoreDB(id, positioned);
  }
  virtual bool RestoreDBByNameThunk(const std::string& name, bool positioned) {
    return RestoreDB(name, positioned);
  }
  virtual bool StoreDBThunk(std::int16_t editMode) { return StoreDB(editMode); }
  // The store through the class's own StoreDB, a database failure that escapes it shown as
  // "exception in CBehavior::StoreDB"; a mode-10 conflict answered for all items changes
  // editMode for the caller's next items.
  bool StoreDBGuarded(std::int16_t& editMode);
  // The Pins rows of a SimModels row become the pin list, each at its ordinal; noAlias: the
  // last row read had no ";" alias. False after a failure ("Error in CBehavior::RestorePins").
  bool RestorePins(std::int64_t parentID, int& noAlias);
  // The same, each pin replacing the one at its row's position; then the pin names are made
  // unique and the document marked as changed. By name: dbID becomes the row's id first.
  void RestorePinsByParent(std::int64_t parentID);
  void RestorePinsByName(const std::string& name);
  // The Pins rows of the parent become the pin list: rows of a pin (by name, any letter case)
  // are rewritten, rows of no pin deleted, the other pins added. Failures are passed on.
  void StorePins(std::int64_t parentID);
  // dbID becomes the id of the SimModels row named as the title, -1 when there is none.
  void LookUpDbID();
  // Deletes the parameterised-subcircuit value rows (model class 10) of the owner. Failures
  // are passed on.
  void DeleteParamValues(std::int64_t ownerID);
  // Deletes the primitive value rows (model class 0) of the owner. Failures are passed on.
  void DeleteValues(std::int64_t ownerID);
  // The rows DeleteFromDB removes, in the caller's transaction (none of its own): failures
  // are passed on.
  void DeleteRowsFromDB(std::int64_t recordID);
  // Appends a SimModels row of the title, device type and source id.
  virtual void AddSimModelRecord(std::int64_t sourceID);

  // Common operations.
  int CountActivePins() const;
  // Empties every pin's wire list and linked wire; the wires are not touched.
  void ClearPinWires();
  // The first pin whose name is the text in any letter case, else whose symbol pin is.
  CBehPin* FindModelPin(std::string_view pinName) const;
  // True when the active pin counts agree and each active pin here has a pin there of the
  // same name or the same symbol pin (any letter case; empty texts never match).
  bool PinsMatch(const CBehavior& other) const;
  bool PinListsEqual(const CBehavior& other) const;
  // part, else the enclosing behaviour's part; null at the end of the chain.
  CPart* GetPart() const;
  int IsMarked() const { return marked; }
  // The automatic converters' lines. A pin on no wire shows "No wire attached to pin of A to D
  // converter." and the line ends there.
  std::string GetADConverterLine();
  std::string GetDAConverterLine();
  // The first process model of the list titled as this behaviour's (any letter case).
  bool FindSameModel(const CMyObArray& list, CPrimitiveModel*& out) const;
  bool FindOtherSameModel(const CMyObArray& list, CPrimitiveModel*& out) const;
  // Attaches a process model (retained) in place of the current one (released); null detaches.
  void SetProcessModel(CPrimitiveModel* model);
  // The attached process model, if any.
  virtual CPrimitiveModel* GetProcessModel() const { return processModel; }
  // The process model of that name in the parts database, built afresh in this behaviour's
  // document and attached in place of the current one; null (and none attached) when the
  // database has no such model.
  CPrimitiveModel* RestoreModelByName(const std::string& name);
  // The common property sequence every behaviour block starts with. Writing sets the array
  // index of each value written to its position.
  std::string GetCommonText();

  int GetModelPinCount() const { return pins.GetSize(); }
  CBehPin* GetModelPin(int i) const { return pins.GetElement(i); }

  // --- The library editor's operations (its model data over these classes) ---------------
  // Field names of the library editor: m_name is title, m_modelName modelname, m_fileName
  // modelFilePath, m_modelType deviceType, m_id dbID, m_gutsID primRecordID, m_status origin,
  // m_device deviceRecord, m_needsProcessModel modelRequired, m_usesProcessModel
  // modelAvailable, m_processModelLoaded processModelBuilt, m_params values; the others below.

  // A library copy: the class the class code chooses (a plain behaviour here; the subclasses
  // choose theirs), made by the copy constructor and completed by CopyLibraryData. The caller
  // owns it (reference count 0).
  virtual CBehavior* CloneForLibrary() const;
  // What a library copy takes beyond the copy constructor: id, guts id, keywords, class code,
  // kind, the process-model type, name and id, the subcircuit text, a copy of every value
  // (owned by the copy; empty slots stay empty) and its own copy of the bound process model
  // (retained). The library name, the text lists and both process-model flags are not copied:
  // the copy's are empty or 0.
  void CopyLibraryData(const CBehavior& source);

  // Slots of the library editor's classes, with the base bodies.
  // Gives every pin the id of the Pins row of this behaviour (dbID) named like it (any letter
  // case), walking the rows of the parent in index order.
  virtual void MatchPinIDs();
  virtual void DeleteGuts(std::int64_t /*ownerID*/) {}
  virtual void RestoreClassPins() {}
  virtual void RestoreClassProperties() {}
  virtual void CreatePins(int /*count*/) {}
  // Regenerates the pin list from the model's definition by kind (2: the subcircuit line of
  // the subclass, 0 and 3: the device's terminals, 4-7: clones of the pins, their empty labels
  // taking the names, any other: clones) and keeps what was set on pins that survive: a new
  // pin takes the record id, active flag, class, direction and label of the old pin of its
  // name (FindPin), else of the old pin whose number is its name (FindPinByNumber); a pin
  // without one is made active.
  virtual void RebuildModelPins();
  // The pins of the kind-2 and kind-10 definitions, new pins the caller owns: here those of
  // MakeDefinitionPins; the subcircuit model's are the nodes of its ".subckt" line.
  virtual std::vector<CBehPin*> DefinitionPinsForRebuild();
  // 2 for model type 35, 7 for 36 and 55, else 0.
  virtual int GetClassKind() const;
  // The digital bus model and the instrument model of the parts database (TBusModel,
  // CInstrument in Skemora/logic); false here.
  virtual bool IsBusModel() const { return false; }
  virtual bool IsInstrument() const { return false; }
  // The library editor's SPICE text of the model (the primitive family's device line, a
  // digital subcircuit model's text); empty here.
  virtual std::string GetSpiceText() const { return {}; }
  virtual void SetSubcktText(const std::string& /*text*/) {}
  virtual void SetModelName(const std::string& text) { title = text; }
  virtual std::string GetModelName() const { return title; }
  virtual void SetDevice(const common::DeviceRecord* record) { deviceRecord = record; }
  virtual int FindProcessModelByName() { return 0; }
  // The IDs of the records this model names, as the open database stores them (a primitive
  // model: its process model's SpiceModel row by name); nothing for the other classes.
  virtual void ResolveStoredIDs() {}
  virtual int StoreGutsDB() { return -1; }
  virtual void ResetPinsFromDevice() {}
  virtual void RebuildPinsFromText() {}
  virtual void InitParameters() {}
  // The model file at the path (the library editor's archive form, read through the
  // installed reader): then BindDevice, the process model named processModelName loaded
  // through the installed loader, and for a file of load version 5 or less RebuildModelPins.
  // False when no reader is installed; a file that cannot be read throws the archive's error.
  virtual bool RestoreFromFile(const std::string& path);

  // Pins.
  // The first pin named exactly so (letter case counts); null when none.
  CBehPin* FindPin(std::string_view pinName) const;
  // The first pin whose number in decimal is the text; null when none.
  CBehPin* FindPinByNumber(std::string_view text) const;
  // The name of the pin at the index, trailing blanks removed; "" for an empty slot.
  std::string GetPinNameTrimmed(int index) const;
  // Some pin has no row id or was not written by the last pin store.
  bool HasUnsavedPins() const;
  // The same number of pin slots, and at each the names agree in any letter case.
  bool PinNamesMatch(const CBehavior& other) const;
  // The names of the active pins in order, each followed by one blank.
  std::string GetActivePinNamesText() const;
  // One new pin per terminal of the device record: its name, number and ordinal the
  // terminal's index, owner id -1. None without a record. The caller owns them.
  std::vector<CBehPin*> BuildPinsFromDevice() const;
  // The library editor's pin-name rule after a restore (MakePinNamesUnique).
  void FixPinNames() { MakePinNamesUnique(); }
  // The library editor's pin store (StorePins).
  void StorePinsDB(std::int64_t parentID) { StorePins(parentID); }

  // Classification.
  // modelAvailable and modelRequired from deviceType: 4, 5, 10 can take a process model
  // (1, 0); 6, 26, 27, 30, 32, 33, 34, 37, 40, 56 and 66-73 need one (1, 1); 2, 3, 7, 8, 9,
  // 16-20, 28, 35, 38, 39, 41-53, 57-62, 64, 65, 74-83 and 98 take none (0, 0); any other code
  // leaves both.
  void SetProcessModelFlags();
  // SetDevice with the device record of deviceType (the installed library records, else the
  // control's); null for a code without one.
  void BindDevice();

  // The model and its pins as the library editor names them: the subcircuit text of a
  // kind-2 model type, else the title, a blank and GetActivePinNamesText.
  std::string GetNameAndPins() const;
  // Whether [AD Model Map] has a row of this model ([Analog ID] = dbID); the set is left open.
  bool HasADModelMap() const;
  // Deletes every Pins row of that owner. Failures are passed on.
  void DeletePins(std::int64_t modelID);
  // The [gutsID] of the SimModels row named as the title; "Simulation Model Not Found, in
  // GetGutsID" and -1 when there is none.
  std::int64_t GetGutsID() const;
  void SetNeedsProcessModel(std::int32_t flag) { modelRequired = flag; }
  void SetUsesProcessModel(std::int32_t flag) { modelAvailable = flag; }

  // Fields the library editor keeps beside the control's.
  std::string keywords;
  std::string libraryName;
  // The process-model type text handed to the process-model loader, the process model's name
  // (SpiceModel modelName) and SpiceModel id (-1 when none).
  std::string processModelType;
  std::string processModelName;
  std::int32_t processModelID = -1;
  // Two text lists the model file keeps.
  std::vector<std::string> textList1;
  std::vector<std::string> textList2;
  // The subcircuit text of a subcircuit model, the data text of a two-port, in the model file.
  std::string subcircuitText;
  // The class code a library copy's class follows: -1 new, 0 primitive family, 2 subcircuit,
  // 12 two-port, 13 non-linear.
  std::int16_t classCode = -1;
  // The behaviour kind (0 primitive, 2 subcircuit, 4-7 digital, 9 XSPICE, 10 parameterised
  // subcircuit, 11 bus, 12 two-port, 13 non-linear, 14 instrument).
  std::int16_t behaviorKind = 0;

  // Fields, in their order.
  CPart* part = nullptr;        // not owned; set by AttachToPart
  CBehavior* parent = nullptr;  // not owned; set by SetParentLink
  std::uint8_t spareFlag = 0;
  std::int32_t extraWord = 0;
  std::string pathName;
  std::uint8_t useFaults = 0;
  std::uint8_t secondDefectFlag = 0;
  std::int32_t spareWord = 0;
  std::vector<std::string> shorts;
  std::string category;
  std::string manufacturer;
  std::string description;
  std::int32_t categoryID = -1;
  std::int32_t manufacturerID = -1;
  std::int32_t primRecordID = -1;
  std::int32_t dbID = -1;
  CElementInList* sourceTemplate = nullptr;  // not owned
  std::string title;
  std::string originalTitle;
  std::string refname;
  std::string refroot;
  std::string extraText;
  std::string modelname;
  std::string modelFilePath;
  // Cell name of a digital model in an EDIF netlist; empty for the model's own name.
  std::string edifName;
  // Not deleted here (see above); a position may be empty.
  std::vector<CValue*> values;
  std::int32_t spareWords[2] = {0, 0};
  std::int32_t deviceType = -1;
  CPrimitiveModel* processModel = nullptr;  // one reference held
  std::int32_t processModelBuilt = 0;
  std::int32_t modelClass = kBehaviorPrimitive;
  std::int16_t legacyCode = 0;
  const common::DeviceRecord* deviceRecord = nullptr;  // static, not owned
  std::int32_t marked = 0;
  // Owned, in model-pin order; a removed pin leaves a hole.
  CTypedElementList<CBehPin> pins;
  std::vector<std::string> pinNames;
  std::int32_t modelRequired = 0;
  std::int32_t modelAvailable = 0;
  // 1 made fresh or reset, 3 built from a database template.
  std::int16_t origin = 1;
  // The document whose evaluation list holds the behaviour (CCktDoc::AddToEvalList), or null;
  // the behaviour leaves that list when it goes. Never copied.
  CCktDoc* evalQueuedIn = nullptr;

  // Op-amp macros are shared like macro-models.
  bool isOpAmpMacro = false;

  // The behaviour's two counts of the part-definition record its part was last rebuilt from
  // (CPart::RebuildFromPartRecord): the model pin list's and the pin list's. Only carried:
  // zero until a rebuild, copied with the behaviour, never stored.
  void TakePartRecordCounts(std::int16_t modelPinList, std::int16_t pinList) {
    recordModelPinCount = modelPinList;
    recordPinCount = pinList;
  }
  std::int16_t recordModelPinCount = 0;
  std::int16_t recordPinCount = 0;

 protected:
  // Whether the behaviour deletes its values: the primitive family always, any other behaviour
  // only the values its legacy record read.
  virtual bool OwnsValues() const { return valuesFromRecord_; }
  // The record of Serialize without its failure handling, for a class whose record begins with
  // it and shows a message of its own.
  void ReadRecord(platform::Archive& ar);
  // The value list of a record replaces the behaviour's (deleted where it owns them); a value
  // that is not new, or not a value, fails the read with `whose` in the error.
  void ReadOwnedValues(platform::Archive& ar, const char* whose);
  void StoreRecord(platform::Archive& ar);
  // The library editor's model-file record (Serialize while ModelContext::libraryForms is
  // set): the version word (read: it becomes the read version), kind, the element base, the
  // pin count and one object per pin slot (null for a hole; below version 26 a count and
  // untagged pins whose empty labels take their names), the values, the two text lists,
  // device type, kind, origin, title, library name, the model name (the bound process model's
  // when there is one), extra text, process-model type, category, description, keywords,
  // manufacturer, category and manufacturer ids, class code, subcircuit text and, for kind 0,
  // the process model's name. Archive errors are passed on; a failed read leaves no pins.
  void SerializeLibraryRecord(platform::Archive& ar);

 private:
  void ReadPins(platform::Archive& ar, int v, std::uint32_t count);
  // Takes a model pin read by the archive into the pin list at its end (owned, retained).
  void TakeReadPin(platform::Archive& ar, CBehPin* pin);

  bool valuesFromRecord_ = false;
};

}  // namespace skemora
