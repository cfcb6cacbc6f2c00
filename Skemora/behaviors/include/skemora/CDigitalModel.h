#pragma once
// A digital device model: the behaviour of a logic part in the control's own logic simulator,
// made by the digital model factory for a class ID of the parts database or the circuit text.
// The built-in device models derive from it through TDevModel (Skemora/logic); until a class
// of the factory's table is built, the factory makes this plain model, which keeps the table
// row's class name and the class ID it was made for, so a record or text naming any ID reads,
// keeps and writes back that ID.
//
// Declared here for the factory, the part classes and the module's restore; implemented by
// the logic library (Skemora/logic), which a program that makes digital models links.
//
// The contract every device model follows in a logic run:
//   - the document calls Evaluate when an input of the model changed;
//   - Evaluate reads its input levels, sets each output's output level and strength and ends
//     with TDevModel::UpdateOutputs, which commits each changed output (its stored pair) and
//     posts its change after the pin's rise or fall delay (ScheduleOutput);
//   - when the change is due the document hands it to ApplyEvent, which sets the pin's drive
//     (its current pair) and queues the pin's wires for re-resolution;
//   - Reset sets every pin to the run's initial state.
// A model's pins are TModelPins; a plain model pin among them (a row of the analog pin table)
// drives nothing and is skipped.
//
// The wire operations of the behaviour base are answered here: GetPinOutput is the pin's drive
// (its current level and strength), SetPinInput the wire's value taken into the pin's input
// pair, StorePinValue the same without the change report.
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/CBehavior.h"
#include "skemora/CValue.h"
#include "skemora/DigitalPinDelays.h"
#include "skemora/LogicObjectMemory.h"

class QPainter;

namespace common {
class CModelPropSet;
}

namespace skemora {

class CCktDoc;
class CPart;
class TModelPin;
struct CLogicEvent;

inline constexpr const char* kPlainDigitalModel = "CDigitalModel";
// The behaviour model class of every digital model.
inline constexpr int kBehaviorDigital = 4;

// The library family the power estimate takes a model's library for.
enum class LibraryFamily { kTTL = 0, kCMOS = 1 };

inline constexpr std::string_view kSuspiciousDelay =
    "(Suspicious time delay.  It is over 1,000,000.)";

class CDigitalModel : public CBehavior {
  SKEMORA_DECLARE_CLASS(CDigitalModel)
  // Every digital model, whatever its class, in the logic objects' memory.
  SKEMORA_LOGIC_OBJECT_MEMORY

 public:
  // Seven empty values, two empty texts, then InitDefaults; the behaviour model class is
  // kBehaviorDigital.
  CDigitalModel();
  // The behaviour part and every field below but the two counters and auxValue, which start
  // at 0 (under the library editor's rules auxValue is copied too). The copy is on no list of
  // any document.
  CDigitalModel(const CDigitalModel& other);
  CDigitalModel& operator=(const CDigitalModel&) = delete;
  ~CDigitalModel() override;

  CElementInList* Clone() const override { return new CDigitalModel(*this); }
  bool IsDigital() const override { return true; }
  CDigitalModel* AsDigitalModel() override { return this; }
  // True when a pin's drive is its current pair and a wire's value goes into its input pair as
  // GetPinOutput and SetPinInput do here: its wires then take them without the virtual calls
  // (the pins are marked when LogicPins binds them). A model that answers either otherwise, a
  // marker or a subcircuit model answers false.
  virtual bool HasPlainLogicPins() const { return !IsMarker() && !IsSubcircuitModel(); }
  const CDigitalModel* AsDigitalModel() const override { return this; }
  int GetModelClass() const override { return kBehaviorDigital; }
  bool OverridesDefaultDelays() const override { return OverrideDefaultDelays != 0; }

  // The model class this object stands for ("TAnd" for class ID 58): the factory row's class
  // while that class is not built, else the class's own name.
  virtual std::string GetModelClassName() const { return modelClassName; }

  // The wire's side. GetPinOutput: the pin's current level and strength (-2, 0 for a plain
  // model pin). SetPinInput: the pin's input level and strength take the wire's; true when they
  // changed at a pin that is no output. Both show " Error In wire value" for a level outside
  // -2..1 or a strength outside 0..4 and go on.
  void GetPinOutput(const CBehPin& pin, std::int16_t& level, std::int16_t& strength) const override;
  bool SetPinInput(CBehPin& pin, std::int16_t level, std::int16_t strength) override;
  void StorePinValue(CBehPin& pin, std::int16_t level, std::int16_t strength) override;

  // The values, from texts as typed.
  virtual void SetLibraryName(const std::string& text) { libraryName = text; }
  virtual void SetCapIn(const std::string& text) { CapIn.SetText(text); }
  virtual void SetCPD(const std::string& text) { CPD.SetText(text); }
  virtual void SetStaticI(const std::string& text) { staticI.SetText(text); }
  virtual void SetIoh(const std::string& text) { Ioh.SetText(text); }
  virtual void SetIol(const std::string& text) { Iol.SetText(text); }
  virtual void SetIih(const std::string& text) { Iih.SetText(text); }
  virtual void SetIil(const std::string& text) { Iil.SetText(text); }

  // Every pending event of every pin leaves the document's event list (when the model has a
  // document).
  virtual void CancelPendingEvents();
  // The defect editor: the circuit password first when one is in force and not yet given
  // ("Password is incorrect." and nothing more on a wrong one), then "Edit Device Defects" on
  // a clone; on OK each pin's forced value comes from the clone's pin of the same index, the
  // use flag and the document's password settings from the form.
  void EditDefects() override;
  // "General" on a clone while the run is paused: on OK the model takes the clone's data and
  // the part the form's reference designator, and the document's digital circuit is marked
  // changed; then the run mode comes back and the view's step timer with it. changed tells
  // whether OK was pressed. The behaviour-base form never gives a replacement model.
  virtual void EditProperties(CCktDoc* doc, CPart* forPart, bool& changed);
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;
  // Power (supply 5 V). The average input capacitance on the wires of the model's pins that
  // are no inputs (0 when it has none); the static power, the dynamic factor and the total
  // over an elapsed time in ticks. A library class other than 0 or 1 leaves the outputs alone.
  virtual double GetAverageLoadCapacitance() const;
  virtual void EstimatePower(double& staticPower, double& dynamicFactor, double& total,
                             std::int64_t elapsed) const;
  // A due event: a model event evaluates; a pin event that is due and changes the pin's drive
  // sets it (the forced value while defects are on), queues the pin's wires and counts a pin
  // change.
  virtual void ApplyEvent(const CLogicEvent& event, CCktDoc* doc, QPainter* dc);
  // False for a model with an ApplyEvent of its own (a class that overrides ApplyEvent answers
  // false). The run applies a pin event of a model with plain pins that answers true as
  // ApplyEvent here does, without the virtual call.
  virtual bool HasPlainApplyEvent() const { return true; }
  // HasPlainApplyEvent as LogicPins last bound the pins.
  bool PlainApplyBound() const { return plainApply_; }
  using CBehavior::CopyFrom;
  // CopyModelData (TDevModel and its classes: CopyDeviceData).
  CBehavior* CopyFrom(const CBehavior& other) override;
  // Renames the pins in order from the device table entry of the class (nothing without one).
  // Under the library editor's rules from its digital device kind of classID (its low 16 bits,
  // BehaviorsContext::digitalKinds), the labels too, with "Problem with pins in <kind>" shown
  // for each pin of the kind past the model's pin list.
  virtual void SetPinNamesFromClass();
  // Reads the inputs and commits the outputs; nothing here.
  virtual void Evaluate(CCktDoc* /*doc*/, QPainter* /*dc*/) {}
  // Every pin to the document's initial state (below), both counters 0; the pins' wires are
  // queued unless noQueue.
  virtual void Reset(CCktDoc* doc, QPainter* dc, bool noQueue);
  // The built values of the fields below (not the texts, values or pins).
  virtual void InitDefaults();
  // The library editor's reset of a digital model: InitDefaults (the device classes' model
  // class too); the behaviour's reset of origin and ids is not applied.
  void ResetDefaults() override { InitDefaults(); }
  // Fan-out: the input currents of the other digital non-output pins on the pin's wire; the
  // pin's own currents (Iol, Ioh for an output, else Iil, Iih); the check, which asks
  // "Fan out violation device ..." and sets the run's abort flag on No. True when it asked.
  virtual void SumInputLoads(const TModelPin& pin, double& sumLow, double& sumHigh) const;
  virtual void GetPinCurrents(const TModelPin& pin, double& low, double& high) const;
  virtual bool CheckFanOut();
  virtual void EditTriggering() {}
  // Evaluate, for callers that evaluate outside the settling pass.
  virtual void EvaluateNow(CCktDoc* doc, QPainter* dc) { Evaluate(doc, dc); }
  virtual bool IsClocked() const { return false; }
  // The run's port side, answered by the port models; a plain model is no port. The present
  // value (what the port reads or shows), the applied value (what the latest event or stimulus
  // forced onto it), its drive strength and its inverted (assert-low) flag.
  virtual std::int64_t GetPortValue() const { return 0; }
  virtual std::int64_t GetAppliedValue() const { return 0; }
  virtual std::int32_t GetPortStrength() const { return 0; }
  virtual bool IsPortInverted() const { return false; }
  // A port event: the value becomes the port's and is written into its pins, first pin bit 0.
  virtual void SetPinsFromValue(std::int64_t /*value*/) {}
  // True for a model that the schedule restart evaluates instead of re-posting its outputs (a
  // port that reads its pins, the seven-segment display).
  virtual bool HasInputPins() const { return false; }
  // A subcircuit model's inner circuit: its wires re-resolved (all: whether the wire-update
  // suppression is ignored) and its schedule rebuilt; a clock's restart at the schedule
  // rebuild.
  virtual void RefreshInnerWires(bool /*all*/) {}
  virtual void RestartInnerSchedule() {}
  // A subcircuit model's share of the document's wire rebuild: at its reset the inner circuit
  // built from its text (or relinked by net number when built already), once the outer nets
  // are bound its ports joined to them; true when a net was merged.
  virtual void PrepareInnerCircuit(CCktDoc* /*doc*/) {}
  virtual bool JoinOuterNets() { return false; }
  // The end of the rebuild: a subcircuit model evaluated once and the ports of its probing
  // window linked to its wires again.
  virtual void FinishWireRebuild(CCktDoc* /*doc*/) {}
  virtual void RestartClock() {}
  // A port that reads the circuit: its settled read value to the host when it moved since the
  // last report (CCktDoc::QueuePortReport).
  virtual void ReportSettledValue(CCktDoc* /*doc*/) {}
  // The behaviour data, the class ID, both override flags, auxCode, the seven values, devID,
  // the library fields and modelClass. The model stays in its own document.
  virtual void CopyModelData(const CDigitalModel& other);

  // Posts the committed change of the pin at the index (its stored level and strength) after
  // its rise or fall delay: fall for a new 0, rise for a new 1, and for a new unknown rise
  // from 0, fall from 1, else the longer. A delay below 0 or above 1,000,000 ticks is reported
  // as suspicious and still used. Nothing for an index without a digital model pin.
  void ScheduleOutput(int pinIndex, CCktDoc* doc);
  // The pin's sub-wire, then its wire, into the document's pending-wire list.
  static void QueuePinWires(const TModelPin& pin, CCktDoc* doc);
  // New pins from the device table entry of the class ID (the device type when the class ID
  // is 0): the old pins go, each new one takes the entry's name, direction and flags, its
  // position as ordinal and the model as owner. Nothing without an entry.
  void CreatePinsForClass();
  // Pins of class 0 become digital (2).
  void MarkPinsDigital();
  // The largest input strength of the pins (0 for none).
  static std::int32_t MaxWireStrength(std::span<TModelPin* const> pins);
  // Over the input and bidirectional pins: a pin with a sub-wire takes its strength as input
  // strength first; the largest input strength (0 for none).
  std::int32_t MaxInputStrength();
  // One timing violation of this model, or the scheduler's note: the run stops, and unless it
  // was stopped already the user is asked (when the document alerts on violations) whether to
  // go on; No sets the run's abort flag, otherwise the run mode and its step timer come back.
  // The part is then selected. Nothing without a document.
  void ReportViolation(std::string_view kind);
  // The family of a library name (any letter case); an unknown name is TTL with a message.
  static LibraryFamily ClassifyLibraryFamily(std::string_view name);

  // The model's pins as digital model pins, in pin order (null for a hole or a plain model
  // pin). Found once and again only when the pin list changed or InvalidatePins was called.
  const std::vector<TModelPin*>& LogicPins() const;
  // The same pins, brought up to date as LogicPins does; read, while the model has few pins,
  // from their copy beside the model's run fields instead of the list's own storage.
  std::span<TModelPin* const> RunPins() const {
    const std::vector<TModelPin*>& all = LogicPins();
    if (runPinCount_ <= kRunPins) return {runPins_, runPinCount_};
    return all;
  }
  // Ask the memory, ahead of an evaluation, for what it reads: the model's own lines, and the
  // pins on its pin list once the list is bound (nothing else is done or bound).
  void PrefetchModelLines() const;
  void PrefetchBoundPins() const;
  TModelPin* GetLogicPin(int index) const;
  // Pins were renamed or replaced in place: the found pins are looked up again, and the pins'
  // delays worked out again at their next scheduled change.
  void InvalidatePins() {
    pinsBound_ = false;
    InvalidateScheduleDelays();
  }
  // How often LogicPins found the pins again (brought up to date first): a model that keeps
  // pins of its own finds them again when this moved on.
  std::uint32_t PinLookups() const {
    LogicPins();
    return lookups_;
  }

  // ---- Parts database storage (implemented in Skemora/logic/src/DigitalModelStore.cpp).
  // A digital model is a SimModels row of internal type 54 (its [digital Class] the class ID),
  // one [DigitalModelPins] row per pin and one [Model Properties] row per stored value, all
  // under the title. Every name reaches SQL as a bound value, apostrophes kept.
  //
  // The store of an edit mode (1 edit the row of dbID, 2 add, 7 import over a same-named row,
  // 8 import keeping it): 1 stored, 0 not stored (refused, answered No, or rolled back after a
  // failure, which shows the message of its step), -1 the database could not be reached
  // ("Update failed in CDigitalModel::StoreDB.  Database may be read-only."). The row, pins and
  // values are one transaction; a stored model takes the row's id and its modified mark clears.
  std::int16_t StoreDigitalDB(std::int16_t editMode);
  bool StoreDB(std::int16_t editMode) override { return StoreDigitalDB(editMode) == 1; }
  // The store of a command that may ask for a missing title (a subcircuit model asks); here
  // StoreDB.
  virtual bool StoreWithTitle(std::int16_t editMode) { return StoreDB(editMode); }
  // Called on a new, empty model with the placed model it is to replace: true when this model
  // became the parts database's current version of it. Only subcircuit models can; false here.
  virtual bool UpdateFromDatabase(CDigitalModel& /*old*/) { return false; }
  // The pins' rows under the title: rows of pins (by name, any letter case) rewritten, rows of
  // no pin deleted, the other pins added; each pin's number is its position; under the library
  // editor's rules a hole in the list stores a row of a plain pin (no name, direction 0). Failures pass on.
  void StoreDigitalPins();
  // The model's [Model Properties] rows under the name: deleted, then the class's values
  // written (StoredProperties); read back by exact name, other names ignored. Under the
  // library editor's rules a class without values leaves the rows as they are, and a store
  // over a stored row (storingOverRow) adds no row for a value still as a new model has it,
  // so a model stored over itself keeps the rows the schematic control wrote.
  virtual void StoreModelProperties(const std::string& name);
  // One new [Model Properties] row: the value's given text ("" when not given), or the number
  // written as "%e".
  static void AddPropertyRow(const std::string& name, common::CModelPropSet& set,
                             const std::string& property, const CValue& value);
  static void AddPropertyRow(const std::string& name, common::CModelPropSet& set,
                             const std::string& property, double number);
  virtual void RestoreModelProperties(const std::string& name);
  // The row of the name ("Simulation Model Not Found") or of the id ("Simulation Model Not
  // Found, CDigitalModel::RestoreDB"): class, EDIF and library names, title, id, description,
  // catalogue ids and names, values, pins (class 0 becomes digital). positioned: the shared
  // SimModels set stands on the row already and is left as it is.
  bool RestoreDB(const std::string& name, bool positioned) override;
  // Under the library editor's rules a missing id shows "Simulation Model Not Found,
  // CBehavior::RestoreDB" and a failure "Error in CDigitalModel::RestoreDB".
  bool RestoreDB(std::int64_t id, bool positioned) override;
  // This class's restore by id, whatever a derived class does with RestoreBehaviorDB.
  bool RestoreByID(std::int64_t id, bool positioned) { return CDigitalModel::RestoreDB(id, positioned); }
  // The row of the name through the SimModels index "Name", then RestoreBehaviorDB of its id
  // with the set standing on it ("Simulation Model Not Found, CBehavior::RestoreDB" when none).
  bool RestoreDBByName(const std::string& name, bool positioned);
  virtual bool RestoreBehaviorDB(std::int64_t id, bool positioned) {
    return RestoreDB(id, positioned);
  }
  // The pins stored under the title, or under a name: each row fills the pin of its [number]
  // (which keeps its name) or a new pin there; then every pin is renumbered to a free position
  // and put at it. Under the library editor's rules a new pin is appended and the list keeps
  // its length (a pin numbered past it is dropped). Failures pass on.
  void RestorePinsDB() { RestoreDigitalPins(title); }
  void RestorePinsByTitle() { RestoreDigitalPins(title); }
  void RestorePinsByName(const std::string& name) { RestoreDigitalPins(name); }
  void RestoreDigitalPins(const std::string& name);
  // Set when the model was changed since it was stored or restored; a store clears it.
  std::uint8_t modifiedMark = 0;
  // While StoreDB writes over a SimModels row the database held before.
  bool storingOverRow = false;

 protected:
  // The [Model Properties] names the class stores, in order, with the values they hold and
  // the given text a new model of the class has.
  struct StoredProperty {
    const char* name;
    CValue* value;
    const char* newText = "";
  };
  virtual std::vector<StoredProperty> StoredProperties() { return {}; }

 public:
  // ---- end of parts database storage.

  // ---- EDIF netlist pieces (src/DigitalModelEdif.cpp). The cell and the instance line define
  // their names as EDIF names (EdifNameDefinition: a rename keeps a name EDIF cannot spell)
  // and refer to them by identifier; the instance element passes them through MakeEdifString.
  // The library cell, "\n" line ends: "\t\t(cell E (cellType GENERIC)", the view and interface
  // lines, one "(port <pin> (direction INPUT))" per model pin in pin order (OUTPUT for every
  // direction but 0), "\t\t\t\t)))"; E is EdifCellName as defined.
  void WriteEdifCell(std::string& out) const override;
  // "\t\t\t\t\t(instance <EdifInstanceName> (viewRef viewnamedefault", its cellRef of E in
  // library tarnwick and "\t\t\t\t\t\t))", "\n" line ends.
  void WriteEdifInstance(std::string& out) const override;
  // The instance element the subcircuit texts hold, its lines ending with the netlist line
  // separator S (Context().netlistLineTerminator): the empty text on a bus part; "(instance "
  // and the prefix with the reference name (a part's designator and section letter, the
  // model's own on a subcircuit part or without a part), the cellRef (the registry name of
  // classID, else E, else the designator), "(Interface " with the pins' port elements, ")",
  // the property lines and ")".
  virtual std::string GetEdifInstanceText(std::string_view prefix) const;
  // The name the instance element and every net reference give the model: its part's
  // designator and section letter, or its own reference name on a subcircuit part or without
  // a part.
  std::string EdifReference() const;
  // The property lines: the library name, then each given value of capIn, CPD, Iih, Iil, Ioh,
  // Iol and staticI, each "(property <name> <text>)" and S.
  virtual std::string GetEdifProperties() const;
  // "(property <name> <value's text>)" and S appended when the value is given.
  static void AppendEdifProperty(std::string& out, std::string_view name, const CValue& value);

  // ---- Text block, archive record and legacy text (src/DigitalModelForms.cpp).
  // The "(DigitalBehavior " block: the common text, the seven values as quoted texts, the
  // library fields, modelClass, digitalDevClass, what a class adds (ExtraPropertyText), the
  // two override flags, ")\n". Texts are escaped so that they read back as themselves.
  std::string GetText() override;
  // The library fields, modelClass and digitalDevClass; the override flags. The port block
  // writes them too.
  std::string LibraryPropertyText() const;
  std::string OverridePropertyText() const;
  // What a class writes after digitalDevClass (the clocked models' timing limits); "" here.
  virtual std::string ExtraPropertyText() const { return {}; }
  // A property of the block by its lower-case key with its text, as the circuit text reader
  // hands it over: the seven values, the library fields, modelClass, digitalDevClass and
  // devClass, the override flags (non-zero), PLDtype and Text. False for a key the model does
  // not take.
  virtual bool SetTextProperty(std::string_view key, const std::string& text);
  // Archive record: the behaviour's, the seven values, auxCode, devID, auxValue, libraryClass,
  // libraryID, libraryName, modelClass and, from version 101 on, the two override flags as
  // words. Pins of class 0 become digital after loading. A failure shows "exception in
  // CDigitalModel::Serialize" once (a pin's own message instead when a pin failed), sets the
  // load error flag and is passed on.
  void Serialize(platform::Archive& ar) override;
  // The legacy data file's part of the model: digitalDevClass (under the library editor's rules
  // its low byte), libraryClass, auxCode (lines),
  // the title and the EDIF name (counted texts); the category becomes "Digital", the
  // manufacturer empty. False (the load error flag set) when the text does not read.
  virtual bool ReadLegacyText(std::istream& in);

  // What an evaluation reads of the model, first and together: next to the behaviour's
  // evaluation mark, in as few 64-byte lines as a model in the logic objects' memory allows.
 private:
  // The first pins of logicPins_ again (RunPins), written whenever the list is found again.
  static constexpr std::size_t kRunPins = 3;
  mutable TModelPin* runPins_[kRunPins] = {};
  mutable std::uint32_t boundChanges_ = 0;
  // The number of pins, up to 255 (more count as 255).
  mutable std::uint8_t runPinCount_ = 0;
  mutable bool pinsBound_ = false;
  mutable bool plainApply_ = false;

 protected:
  // The named pin a class evaluates by first (a gate's "Y"), found by its BindNamedPins; kept
  // beside the pin list for the same reason. Never copied.
  mutable TModelPin* boundPin_ = nullptr;

 public:
  // Run statistics of the power estimate: evaluations (counted by the document) and applied
  // pin changes. 0 at reset.
  std::int32_t evaluationCount = 0;
  std::int32_t pinChangeCount = 0;

 private:
  mutable std::vector<TModelPin*> logicPins_;
  mutable std::uint32_t lookups_ = 0;

 public:
  // Fields after the behaviour part, in order.
  // The class ID the model was made for (its "digitalDevClass"; 0 after construction and for
  // port models). Several IDs share one class, and this ID keeps them apart.
  std::int32_t classID = 0;
  // 1: the pins' own delay categories apply; 0: the document's.
  std::uint8_t OverrideDefaultDelays = 1;
  // 1: at reset, pins with a given initial value take it.
  std::uint8_t OverrideDefaultICs = 0;
  // Input capacitance per input, power-dissipation capacitance, static supply current, input
  // and output currents (Ioh negative: sourced). Ioh's number is -1 and Iol's 1 as built,
  // their texts empty.
  CValue CapIn{kTypeReal, -1};
  CValue CPD{kTypeReal, -1};
  CValue staticI{kTypeReal, -1};
  CValue Iih{kTypeReal, -1};
  CValue Iil{kTypeReal, -1};
  CValue Ioh{kTypeReal, -1};
  CValue Iol{kTypeReal, -1};
  std::int32_t auxValue = 0;
  std::string devID;
  // The kind of digital model (0 plain, 1 device, 2 clocked), also its [digital Class] row.
  // It hides the behaviour base's model class, which is kBehaviorDigital.
  std::uint8_t modelClass = 0;
  std::uint8_t auxCode = 0;
  std::int32_t libraryID = -1;
  // 0 TTL-class, 1 CMOS-class library.
  std::int32_t libraryClass = 0;
  std::string libraryName;
  std::string modelClassName = kPlainDigitalModel;

 protected:
  // Finds the pins a model keeps by name, once LogicPins is fresh; nothing here.
  virtual void BindNamedPins() const {}
};

}  // namespace skemora
