/*
 * Renames parts, nets and process models, and records value edits, so that each can be undone.
 * Some functions build an undo action holding the old and new state and let the action itself make
 * the change through RecordAndDo; others are called around or after a change made elsewhere and
 * only record it. Actions refer to parts, pins, wires and labels by list index rather than by
 * pointer, so the indices must be taken while the lists stand as undo will find them. A change
 * that alters nothing leaves no undo step.
 */
#include "skemora/DocumentRenames.h"

#include <memory>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CWire.h"
#include "skemora/ModelDialogs.h"
#include "skemora/UndoActions.h"

namespace skemora {
namespace {

constexpr const char* kModelNameInUse =
    "That name is already in use.  You must enter an unused name.";
constexpr const char* kInvalidModelName = "Invalid Model Name";

// Another process model of the document of that title (any case).
bool ModelNameTaken(const CCktDoc& doc, const CPrimitiveModel& model, const std::string& name) {
  for (CElementInList* e : doc.m_processModels.Slots()) {
    auto* other = dynamic_cast<CPrimitiveModel*>(e);
    if (other && other != &model && platform::IEquals(other->GetTitle(), name)) return true;
  }
  return false;
}

// The names on the net's pins as they stand.
std::vector<NetPinName> PinNames(const CWire& wire) {
  std::vector<NetPinName> pins;
  for (CIntPin* pin : wire.GetIntPins()) {
    CPart* part = pin ? pin->GetPart() : nullptr;
    // Without a part there is no index to find the pin by again, so such a pin is left out of the
    // record.
    if (!part) continue;
    NetPinName entry;
    entry.refName = part->GetRefName();
    entry.partIndex = part->GetListIndex();
    entry.pinIndex = pin->GetListIndex();
    entry.nodeBefore = pin->nodeName;
    entry.explicitBefore = pin->explicitName;
    // recordBefore keeps its initial value when the part has no pin record for this pin.
    if (const CMiniPartPin* record = part->GetPartPinOfIntPin(pin))
      entry.recordBefore = record->m_nodeName;
    pins.push_back(std::move(entry));
  }
  return pins;
}

// Appends the action to a new command of the name and does the action's forward change.
void RecordAndDo(CCktDoc& doc, const std::string& command, std::unique_ptr<CUndoAction> action) {
  // Taken before the move, which empties action. The command owns the object from Append on, and
  // the pointer is good only while the command keeps it.
  CUndoAction* done = action.get();
  doc.OpenUndoCommand(command);
  doc.undoCommand->Append(std::move(action));
  // The first change runs through the same code as a later redo, so the two cannot drift apart.
  done->Redo(false);
  doc.SetModifiedFlag(true);
}

}  // namespace

// Makes the change as well as recording it; RecordPartRename is for a part that already carries
// its new name. The comparison is exact, so a change of case counts as a rename, while an empty
// name is refused.
bool RenamePartRecorded(CCktDoc& doc, CPart& part, const std::string& name) {
  if (name.empty() || name == part.GetRefName()) return false;
  auto rename = std::make_unique<CUndoSetRefName>(&doc);
  rename->oldName = part.GetRefName();
  rename->newName = name;
  rename->partIndex = part.GetListIndex();
  RecordAndDo(doc, "Rename Part", std::move(rename));
  return true;
}

// Call it after the rename, with the name from before. It does not run Redo and leaves the
// document's modified flag to the caller.
void RecordPartRename(CCktDoc& doc, const CPart& part, const std::string& oldName) {
  if (part.GetRefName() == oldName) return;
  auto rename = std::make_unique<CUndoSetRefName>(&doc);
  rename->oldName = oldName;
  rename->newName = part.GetRefName();
  rename->partIndex = part.GetListIndex();
  doc.OpenUndoCommand("Rename Part");
  doc.undoCommand->Append(std::move(rename));
}

// Copies the values so that they outlast an edit. A null entry becomes an empty optional rather
// than being dropped, which keeps position i the same value in the snapshots before and after.
std::vector<std::optional<CValue>> PartValues(const CPart& part) {
  std::vector<std::optional<CValue>> values;
  if (const CBehavior* behavior = part.GetBehavior())
    for (const CValue* v : behavior->values)
      values.push_back(v ? std::optional<CValue>(*v) : std::nullopt);
  return values;
}

// Takes the PartValues snapshot and the undo stack size from before the edit, and compares them
// with the part as it stands now.
void RecordPartValues(CCktDoc& doc, const CPart& part,
                      const std::vector<std::optional<CValue>>& before, std::size_t stepsBefore) {
  std::vector<std::optional<CValue>> now = PartValues(part);
  bool changed = false;
  // Only positions filled in both snapshots are compared, so a value added or removed does not
  // count as a change by itself. A difference in text alone does.
  for (std::size_t i = 0; i < before.size() && i < now.size(); ++i)
    if (before[i] && now[i] &&
        (before[i]->Differs(*now[i]) || before[i]->GetText() != now[i]->GetText()))
      changed = true;
  if (!changed) return;
  auto action = std::make_unique<CUndoSetPartValues>(&doc);
  action->refName = part.GetRefName();
  action->partIndex = part.GetListIndex();
  action->before = before;
  action->after = std::move(now);
  // If the edit has already opened a command, the values join it and one undo reverts both. With
  // stepsBefore 3, a stack of 4 means append to the open command, and a stack still at 3 means
  // open a new one.
  if (doc.m_undoStack.size() <= stepsBefore || !doc.undoCommand)
    doc.OpenUndoCommand("Edit Part Properties");
  doc.undoCommand->Append(std::move(action));
}

bool RenameNetRecorded(CCktDoc& doc, CWire& wire, const std::string& name,
                       const std::string& shownName) {
  if (name.empty() || name == wire.GetName()) return false;
  auto rename = std::make_unique<CUndoRenameNet>(&doc);
  rename->oldName = wire.GetName();
  rename->newName = name;
  rename->shownName = shownName;
  rename->wireIndex = wire.GetListIndex();
  rename->explicitBefore = wire.explicitName;
  rename->explicitAfter = true;
  // Must be read before RecordAndDo, which overwrites these names.
  rename->pins = PinNames(wire);
  // The pins end as the rename leaves them: the name, marked as the user's, on each pin and its
  // part pin record.
  for (NetPinName& pin : rename->pins) {
    pin.nodeAfter = name;
    pin.explicitAfter = 1;
    pin.recordAfter = name;
  }
  RecordAndDo(doc, "Rename Net", std::move(rename));
  return true;
}

// Cuts a combined name at its first slash when "(D)" comes somewhere after it: "n1/n2(D)" gives
// "n1". Both "n1/n2" and "n1(D)/n2" come back unchanged.
std::string AnalogNetName(const std::string& name) {
  const std::size_t slash = name.find('/');
  const std::size_t digital = name.find("(D)");
  if (slash != std::string::npos && digital != std::string::npos && slash < digital)
    return name.substr(0, slash);
  return name;
}

namespace {

// Every name a net rename can change, by slot.
struct NetNameState {
  std::vector<NetWireName> wires;
  std::vector<NetPinName> pins;
  std::vector<NetLabelText> labels;
};

NetNameState NetNamesNow(const CCktDoc& doc) {
  NetNameState state;
  // Indexed by slot, not by count of wires found, so an empty slot does not shift the entries
  // behind it.
  for (int i = 0; i < doc.wires.GetSize(); ++i)
    if (auto* wire = dynamic_cast<CWire*>(doc.wires.GetElement(i)))
      state.wires.push_back({i, wire->GetName(), {}, wire->explicitName, false});
  for (CElementInList* e : doc.parts.Slots()) {
    auto* part = dynamic_cast<CPart*>(e);
    CIntPins* pins = part ? part->GetIntPins() : nullptr;
    if (!pins) continue;
    for (int k = 0; k < pins->First().GetSize(); ++k) {
      CIntPin* pin = part->GetIntPin(k);
      if (!pin) continue;
      NetPinName entry;
      entry.refName = part->GetRefName();
      entry.partIndex = part->GetListIndex();
      entry.pinIndex = k;
      entry.nodeBefore = pin->nodeName;
      entry.explicitBefore = pin->explicitName;
      if (const CMiniPartPin* record = part->GetPartPinOfIntPin(pin))
        entry.recordBefore = record->m_nodeName;
      state.pins.push_back(std::move(entry));
    }
  }
  for (int i = 0; i < doc.textFields.GetSize(); ++i)
    if (auto* label = dynamic_cast<CLetter*>(doc.textFields.GetElement(i));
        label && label->GetKind() == CLetter::kNodeName)
      state.labels.push_back({i, label->text, {}});
  return state;
}

}  // namespace

// Records whatever names an arbitrary operation changes by taking a snapshot on either side of it.
// Returns false, with no undo step and no modified flag, if no name differs. If the operation
// throws, nothing is recorded.
bool RecordNetNames(CCktDoc& doc, const std::string& command, const std::string& shownName,
                    const std::string& newName, const std::function<void()>& operation) {
  const NetNameState before = NetNamesNow(doc);
  operation();
  const NetNameState after = NetNamesNow(doc);
  auto names = std::make_unique<CUndoNetNames>(&doc);
  names->shownName = shownName;
  names->newName = newName;
  // The lists keep their slots: a slot compared with itself before and after.
  for (const NetWireName& b : before.wires)
    for (const NetWireName& a : after.wires)
      if (a.wireIndex == b.wireIndex && (a.before != b.before || a.explicitBefore != b.explicitBefore))
        names->wires.push_back({b.wireIndex, b.before, a.before, b.explicitBefore, a.explicitBefore});
  for (const NetPinName& b : before.pins)
    for (const NetPinName& a : after.pins) {
      // A pin present in only one snapshot finds no partner and is not recorded.
      if (a.partIndex != b.partIndex || a.pinIndex != b.pinIndex) continue;
      if (a.nodeBefore == b.nodeBefore && a.explicitBefore == b.explicitBefore &&
          a.recordBefore == b.recordBefore)
        continue;
      // The old state comes from b; the new state is what the later snapshot holds in its own
      // before fields.
      NetPinName entry = b;
      entry.nodeAfter = a.nodeBefore;
      entry.explicitAfter = a.explicitBefore;
      entry.recordAfter = a.recordBefore;
      names->pins.push_back(std::move(entry));
    }
  for (const NetLabelText& b : before.labels)
    for (const NetLabelText& a : after.labels)
      if (a.labelIndex == b.labelIndex && a.before != b.before)
        names->labels.push_back({b.labelIndex, b.before, a.before});
  if (names->wires.empty() && names->pins.empty() && names->labels.empty()) return false;
  doc.OpenUndoCommand(command);
  doc.undoCommand->Append(std::move(names));
  // The operation has already made the change, so there is no Redo here as there is in
  // RecordAndDo.
  doc.SetModifiedFlag(true);
  return true;
}

bool RenameModelRecorded(CCktDoc& doc, CPrimitiveModel& model, const std::string& name) {
  const std::string old = model.GetTitle();
  if (name.empty() || name == old || ModelNameTaken(doc, model, name)) return false;
  // Undo and Redo find the model again in the document's list, by name.
  if (doc.m_processModels.IndexOf(&model) < 0) return false;
  auto rename = std::make_unique<CUndoRenameModel>(&doc);
  rename->oldName = old;
  rename->newName = name;
  for (CElementInList* e : doc.parts.Slots()) {
    auto* part = dynamic_cast<CPart*>(e);
    CBehavior* b = part ? part->GetBehavior() : nullptr;
    // A part counts as a user of the model if it points at it or merely names it, in any case of
    // letters. Both matter, since a behaviour may carry the name without being linked to the
    // model.
    if (!b || (b->GetProcessModel() != &model && !platform::IEquals(b->modelname, old))) continue;
    ModelReference ref;
    ref.refName = part->GetRefName();
    ref.partIndex = part->GetListIndex();
    ref.behaviorBefore = b->modelname;
    ref.behaviorAfter = name;
    ref.partBefore = part->m_modelname;
    // The part's own model name follows only if it matched the old title; a different name is
    // kept, so that undo and redo leave it alone.
    ref.partAfter = platform::IEquals(part->m_modelname, old) ? name : part->m_modelname;
    rename->references.push_back(std::move(ref));
  }
  RecordAndDo(doc, "Rename Model", std::move(rename));
  return true;
}

// Only a taken or an empty name raises an alert. Cancelling, or keeping the present name when no
// other model has it, returns false silently.
bool RenameModelByDialog(CCktDoc& doc, CPrimitiveModel& model) {
  std::string name;
  if (!AskModelName(model.GetTitle(), name)) return false;
  if (ModelNameTaken(doc, model, name)) {
    platform::Alert(kModelNameInUse);
    return false;
  }
  if (name.empty()) {
    platform::Alert(kInvalidModelName);
    return false;
  }
  return RenameModelRecorded(doc, model, name);
}

}  // namespace skemora
