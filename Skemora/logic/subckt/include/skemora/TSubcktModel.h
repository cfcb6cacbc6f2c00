#pragma once
// The model of a digital subcircuit: a digital model with no logic of its own that holds a
// whole logic circuit, its inner device models (sub-models, which may be subcircuit models in
// turn) and its inner nets (wires), built from its subcircuit text. Its own pins are the
// subcircuit's ports.
//
// In a logic run it takes part by delegation: resetting, evaluating and scheduling reach every
// sub-model, and the inner wires are resolved like any other. Before a run each port's inner
// net and the outer net its part pin joins become one wire (JoinInterfaceWires), so no value
// passes through the model itself; the replacement maps remember which wire now carries a
// merged inner net.
//
// The subcircuit text (s-expressions, CR LF line ends from the netlist line separator):
//   (subckt NAME
//   (dbname NAME)
//   (pathName PATH)                                   only when not empty
//   (Interface
//   (port A)                                          one per own pin, in pin order
//   )
//
//   (instance U1 (cellRef TYPE) (Interface (port A (Direction In) ...)) (property ...))
//   (subckt X1 ...)                                   a nested subcircuit (form 2)
//   (net N1 (joined (portRef A) (portRef A (instanceRef U1))))
//   )
// Names holding a blank are written "(string my name)". Keywords are read in any letter case
// but the first ("circuit", "Circuit", "subckt", "Subckt"). Instance cell types are looked up
// in the digital model type registry, the names the instance writer puts in "(cellRef".
#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include <string>
#include <string_view>

#include "skemora/CDigitalModel.h"
#include "skemora/CMyObArray.h"
#include "skemora/TModelPin.h"

class QPainter;

namespace skemora {

class CWire;

inline constexpr const char* kSubcktModelClass = "TSubcktModel";
// The digital model class ID and the behaviour model class of a subcircuit model.
inline constexpr int kSubcktClassID = 14;
inline constexpr int kSubcktModelKind = 7;
inline constexpr int kSubcktNestingLimit = 64;
inline constexpr const char* kSubcircuitBeingProbed =
    "Can't edit subcircuit part while it's being probed";
inline constexpr const char* kSubcircuitTextChanged =
    "The subcircuit text has changed.  Please reenter this dialog box and then try again.";
inline constexpr const char* kCircuitNameFirst = "Circuit name must come first.";
inline constexpr const char* kNestingTooDeep = "Subcircuit nesting is deeper than 64 levels.";
// "%s": the cell type, then the subcircuit's name.
inline constexpr const char* kUnknownCellType = "Unknown cell type %s in subcircuit %s";
inline constexpr const char* kEmptySubcktTitle = "Can't store behavior with empty title.";
inline constexpr const char* kSubcktStoreFailed = "Error storing behavior in TSubcktModel::StoreDB";
inline constexpr const char* kSubcktUpdateFailed = "Update failed in TSubcktModel::StoreDB";
inline constexpr const char* kSubcktRestoreFailed =
    "exception in TSubcktModel::RestoreDB(long ownerID";
// "%s": the restored model's title, the placed model's title, and both again.
inline constexpr const char* kSubcktPinsChanged =
    "Model %s has a subcircuit named %s that has changed.  Its pins are no longer consistent.  "
    "In order to update the model %s, you must open its circuit and then reload its subcircuit, "
    "%s, then store it back to the database.";

class TSubcktModel : public CDigitalModel {
  SKEMORA_DECLARE_CLASS(TSubcktModel)

 public:
  // Empty texts, arrays and maps; class ID 14, not parsed.
  TSubcktModel();
  // The digital model's data, the path, text and database name; no sub-models and no wires:
  // a copy is built from its text when it is next needed. Under the library editor's rules the
  // copy's path is empty.
  TSubcktModel(const TSubcktModel& other);
  TSubcktModel& operator=(const TSubcktModel&) = delete;
  // Releases every sub-model and wire.
  ~TSubcktModel() override;

  CElementInList* Clone() const override { return new TSubcktModel(*this); }
  std::string GetModelClassName() const override { return kSubcktModelClass; }
  // The library editor's SPICE text: the subcircuit text.
  std::string GetSpiceText() const override { return subcktText; }
  bool IsSubcircuitModel() const override { return true; }
  bool IsDigitalSubckt() const override { return true; }

  // The document of the model, of every sub-model and of every wire.
  void SetDocument(CCktDoc* doc) override;
  // Owner of its pins, owning part := part; each sub-model owns its pins, has no part and
  // this model as parent.
  void AttachToPart(CPart* forPart) override;
  void SetParentLink(CBehavior* enclosing) override;

  // The model never drives: -2, 0 for every pin; a wire's value is only stored.
  void GetPinOutput(const CBehPin& pin, std::int16_t& level, std::int16_t& strength) const override;
  bool SetPinInput(CBehPin& pin, std::int16_t level, std::int16_t strength) override;
  static void GetPinDrive(const CBehPin* pin, std::int16_t& level, std::int16_t& strength);

  // The subcircuit text (what an instance's "Text" property gives); the model is rebuilt
  // from it when next needed.
  void SetText(const std::string& text) override;
  // The circuit text's "(prop Text ...)" with the subcircuit text, which its reading gives back
  // to SetText: a subcircuit part read from a circuit text keeps its inner circuit. Empty
  // without a text.
  std::string ExtraPropertyText() const override;
  void SetInstanceName(const std::string& text) { refname = text; }
  // The title with every blank, "-" and "." made "_".
  std::string GetSourceModelText() const;

  // The run: every sub-model evaluated in order; reset in order, then every wire resolved
  // and, after all of them, its value handed to its pins. Events go to the sub-models' pins.
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;
  void ApplyEvent(const CLogicEvent&, CCktDoc*, QPainter*) override {}
  void EvaluateNow(CCktDoc*, QPainter*) override {}
  void EditDefects() override {}
  // "Set Subcircuit Properties" after the circuit's password, refused while the part is probed.
  // On OK the model takes the file and text; an edited title renames the part and the model;
  // a changed text (see SubcircuitTextDiffers) rebuilds the inner circuit. Then the request
  // that closed the dialog goes to the host: OpenFileForSub, or OpenFileForProbe after the
  // pending logic is brought up to date.
  using CDigitalModel::EditProperties;
  void EditProperties(CCktDoc* doc, CPart* forPart, bool& changed) override;
  void InitDefaults() override { CDigitalModel::InitDefaults(); }
  // Every wire re-resolved from its pins (unless the load-error flag is set), then the same
  // for every nested subcircuit model.
  void ResolveInnerWires();
  void RefreshInnerWires(bool all) override;
  // The subcircuit's share of the document's initial schedule: clocks started, nested
  // subcircuits walked, port models that read evaluated, every other sub-model's pending
  // outputs posted as events.
  void PostPendingOutputs(CCktDoc* doc, QPainter* dc);
  void RestartInnerSchedule() override;

  // The wire rebuild's hooks: not parsed, the text read and the document given; parsed, the
  // wires relinked by net number. Joining: read with the join when not parsed, else joined.
  void PrepareInnerCircuit(CCktDoc* doc) override;
  bool JoinOuterNets() override;
  // The rebuild's end: evaluated once; a probed part's window links its ports again.
  void FinishWireRebuild(CCktDoc* doc) override;
  // Before the relink: from every wire (nested subcircuits first) the pins of subcircuit
  // models are taken off, so each is linked afresh by its net number.
  void DetachSubcircuitPins();

  // Each port pin's inner net and outer net become one wire (see the source for the steps);
  // true when an outer net was merged.
  bool JoinInterfaceWires();
  // The wires again from the pins' net numbers, the caller's map (net number to wire)
  // shared with nested subcircuits.
  void RelinkWiresByIndex(std::map<int, CWire*>& map);

  // The texts. Form 1, the model's own text; form 2, the block by which the model stands in
  // its parent's text (the text from its name on, or generated when the text holds neither
  // "(Circuit" nor "(subckt").
  std::string GetSubcircuitText();
  std::string GetEdifInstanceText(std::string_view prefix) const override;
  std::string GetEdifProperties() const override { return {}; }
  // Reads the text: sub-models, wires and missing pins rebuilt; join asks for
  // JoinInterfaceWires at the end. The text itself is never changed.
  void ParseText(bool join);
  // The same walk that rebuilds only the wires, keeping the sub-models.
  void RereadNets(bool join);
  // Drops the sub-models and wires; not parsed.
  void ClearInnerCircuit();

  // The model's step of its part's rebuild from a part-definition record: the record's two
  // behaviour counts; then, when it has pins, each pin is reset (off every outer wire, its
  // outer net forgotten, its levels, strengths and schedule at their built values; its inner
  // net kept) and the model prepares them again (owned by the model, found afresh).
  void TakePartRecord(std::int16_t modelPinList, std::int16_t pinList);

  // EDIF netlist: no cell of its own; the cells of its sub-models not yet written, then each
  // sub-model's instance lines and the inner nets ("X1_Net0" ...), skipping a net that
  // touches a port model.
  void WriteEdifCell(std::string&) const override {}
  void WriteEdifDependentCells(EdifCellMap& written, std::string& out) const override;
  void WriteEdifInstance(std::string& out) const override;

  // ---- Parts database storage (src/SubcktStore.cpp). The model is a digital model's rows
  // (CDigitalModel::StoreDigitalDB) and one [File Based Subcircuit] row ([parentID] its
  // SimModels id, [PathName], [Name] the title, [File Contents] the subcircuit text) whose id
  // the SimModels row keeps as [gutsID] and the model as subcktRecordID.
  //
  // Untitled: "Model Name" asks for one, starting from the owning part's title; Cancel stores
  // nothing, an empty name says "Can't store behavior with empty title.".
  bool StoreWithTitle(std::int16_t editMode) override;
  // Both rows and the [gutsID] in one transaction: true when stored; otherwise everything is
  // rolled back ("Update failed in TSubcktModel::StoreDB" when the [gutsID] update fails,
  // "Error storing behavior in TSubcktModel::StoreDB" when the SimModels row is gone).
  bool StoreDB(std::int16_t editMode) override;
  // By the row's [Name] (the update's form), or by its [parentID] (a placed part's model,
  // which leaves the model unparsed): the database name, path, text, both record numbers and
  // the digital model's rows, model class 7. False, the model as it was, when there is no
  // such row or the database fails ("exception in TSubcktModel::RestoreDB(long ownerID").
  // positioned: the shared SimModels set stands on the owner's row already.
  bool RestoreDB(const std::string& name, bool positioned) override;
  bool RestoreDB(std::int64_t owner, bool positioned) override;
  bool RestoreDB(const std::string& name) { return RestoreDB(name, false); }
  bool RestoreDB(std::int64_t owner) { return RestoreDB(owner, false); }
  // RestoreDB by owner, then model class 7 and class ID 14.
  bool RestoreBehaviorDB(std::int64_t owner, bool positioned) override;
  // On a new, empty model: becomes the database version of old (found by old's database
  // name, else its part's database device name, else its title) when that version's pins are
  // old's by position and name (any letter case; otherwise the pins message and false). Each
  // nested subcircuit model is replaced in turn by its own database version where it has a
  // matching one, and the nets are read again around them; the instance name stays old's.
  bool UpdateFromDatabase(CDigitalModel& old) override;

  // "subcircuit name: ", "subcircuit title: ", the level (level + 1), the pins, the
  // sub-models' listings and the wires.
  std::string GetListing(int level) const override;

  // The digital model's record, path and text, then (current files) the sub-model and wire
  // arrays; not parsed after loading. Files of versions 103 to 106 carry no arrays.
  void Serialize(platform::Archive& ar) override;

  int SubModelCount() const { return subModels.GetSize(); }
  CDigitalModel* SubModel(int i) const;
  int WireCount() const { return wires.GetSize(); }
  CWire* Wire(int i) const;

  // Fields after the digital model's, in order (the path name is the behaviour's pathName).
  std::string dbName;
  std::string subcktText;
  CMyObArray subModels;  // CDigitalModel, each retained once
  CMyObArray wires;      // CWire, each retained once; a wire's number is its position
  std::uint8_t parsed = 0;
  // The id of the model's [File Based Subcircuit] row; -1 until stored or restored.
  std::int32_t subcktRecordID = -1;
  std::map<std::string, CWire*> wireNameMap;
  std::map<int, CWire*> pinWireReplacements;
  std::map<int, CWire*> interfaceWireReplacements;
  // Pins a nested block names on its wires without making them ports ("pin" blocks).
  std::vector<std::unique_ptr<TModelPin>> loosePins;

 private:
  friend class SubcktTextReader;
  void AppendSubModel(CDigitalModel* model);
  void AppendWire(CWire* wire);
  void SetWireAt(int index, CWire* wire);
  void ReleaseWires();
  void ReleaseSubModels();
  void Read(bool netsOnly, bool join);
  bool RestoreFromRow(const std::string* name, std::int64_t owner, bool positioned);
  bool UpdateFromDatabase(TSubcktModel& old, int depth);
};

// The element as a digital model, else null.
inline CDigitalModel* DigitalModelOf(CElementInList* element) {
  auto* behavior = dynamic_cast<CBehavior*>(element);
  return behavior ? behavior->AsDigitalModel() : nullptr;
}

// The constructors of the subcircuit model and part with the factories (run at start-up).
void RegisterSubcircuitClasses();

}  // namespace skemora
