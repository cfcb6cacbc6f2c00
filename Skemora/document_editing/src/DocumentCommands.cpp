/*
 * Maps command ids to menu texts, actions and enabling tests through one table, and holds the
 * actions that work on the selected part. Callers list the table, ask whether an id is enabled, or
 * run it; the run does not repeat the enabling test, so the actions here cope with a missing
 * selection themselves. What counts as the selected part is decided in FirstSelectedPart, which
 * the tests and the store, section and package pin actions share, so a menu item and its action
 * look at the same part.
 */
#include "skemora/DocumentCommands.h"

#include "platform/Messages.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CSymbol.h"
#include "skemora/DisplaySwitches.h"
#include "skemora/EditOptions.h"
#include "skemora/PartFromCircuit.h"
#include "skemora/PartsDatabase.h"
#include "skemora/SymbolScaling.h"
#include "skemora/UserParameters.h"
#include "skemora/connectivity/PcbExport.h"

namespace skemora {

namespace {

// Ids in the table must differ from one another, because Find returns the first match and a later
// duplicate could not be reached.
constexpr int kIdShowNodeNames = 40113;
constexpr std::int16_t kEditAddNew = 2;
constexpr std::int16_t kEditOverwrite = 7;

// The package instance of the first selected part; null when none or it is not one.
CPartPackage* InstanceOfSelection(const CCktDoc& doc) {
  // The cast yields null for a part without a package and for a package of another class alike, so
  // callers need a single check.
  const CPart* part = FirstSelectedPart(doc);
  return part ? dynamic_cast<CPartPackage*>(part->GetPartPackage()) : nullptr;
}

bool PartSelected(const CCktDoc& doc) { return FirstSelectedPart(doc) != nullptr; }
// Narrower than PartSelected: inside a subcircuit document the command stays disabled even with a
// part selected.
bool PartSelectedOutsideSubcircuit(const CCktDoc& doc) {
  return PartSelected(doc) && !doc.isSubcircuit;
}
bool SelectionHasInstance(const CCktDoc& doc) { return InstanceOfSelection(doc) != nullptr; }
// Only a part whose model has a shared card to edit: a model class of its own, or a process
// model behind a primitive device.
bool SelectionHasSharedModel(const CCktDoc& doc) {
  // UpdateModelClass is asked first, and the process model is looked at only when it gives 0. A
  // part without a behaviour then counts as having no shared model.
  CPart* part = FirstSelectedPart(doc);
  if (!part) return false;
  return part->UpdateModelClass() != 0 ||
         (part->GetBehavior() && part->GetBehavior()->GetProcessModel());
}

void ShowNodeNamesCommand(CCktDoc& doc) { doc.OnShowNodeNames(); }
void StoreDeviceCommand(CCktDoc& doc) { StoreDeviceOfSelection(doc); }
void StoreModelCommand(CCktDoc& doc) { StoreModelOfSelection(doc); }
void StoreSymbolCommand(CCktDoc& doc) { StoreSymbolOfSelection(doc); }
void ScaleSymbolCommand(CCktDoc& doc) { doc.OnScaleSymbol(); }
void EditProcessModelCommand(CCktDoc& doc) { doc.OnEditProcessModelAsText(); }
void UserParametersCommand(CCktDoc& doc) { EditUserParameters(doc); }
void EditOptionsCommand(CCktDoc& doc) { OnEditOptions(doc); }
void ExportEagleBoardCommand(CCktDoc& doc) { doc.OnExportEagleBoard(); }
void ExportEagleSchematicCommand(CCktDoc& doc) { doc.OnExportEagleSchematic(); }
void ExportOrcadCommand(CCktDoc& doc) { doc.AskAndExportToPcb(kPcbTargetOrcad); }
void ExportSuperPcbCommand(CCktDoc& doc) { doc.AskAndExportToPcb(kPcbTargetSuperPcb); }
void ExportWinBoardCommand(CCktDoc& doc) { doc.AskAndExportToPcb(kPcbTargetWinBoard); }
void ExportUltiboardCommand(CCktDoc& doc) { doc.AskAndExportToPcb(kPcbTargetUltiboard); }
void CheckWiringCommand(CCktDoc& doc) { doc.OnCheckWiringErrors(); }
void EditTitleBlockCommand(CCktDoc& doc) { doc.OnEditTitleBlock(); }
void CreateBillCommand(CCktDoc& doc) { doc.OnCreateBillOfMaterials(); }
void UpdateFromDesignFileCommand(CCktDoc& doc) { doc.OnUpdateFromDesignFile(); }
void EditPasswordCommand(CCktDoc& doc) { doc.OnEditPassword(); }
void UpdateSubcircuitsCommand(CCktDoc& doc) { UpdateSubcircuitsFromDatabase(doc); }
void UpdatePartCommand(CCktDoc& doc) { UpdateSelectedSubcircuitFromDatabase(doc); }
void OpenCircuitCommand(CCktDoc& doc) { doc.OnOpenCircuit(); }
// The enabling test asks for a package instance, but this run needs only a part and does nothing
// without one.
void ChooseSectionCommand(CCktDoc& doc) {
  if (CPart* part = FirstSelectedPart(doc)) part->ChooseSection();
}

// Each row holds id, menu text, action and enabling test, in that order. A null test means the
// command is enabled in every state, so its action has to handle an empty selection.
// DocumentCommands hands the rows out in this order.
constexpr DocumentCommand kCommands[] = {
    {kIdShowNodeNames, "Show &Node Names", &ShowNodeNamesCommand, nullptr},
    {kIdStoreDeviceToDatabase, "Store Device To Database", &StoreDeviceCommand, nullptr},
    {kIdStoreModelToDatabase, "Store Simulation Model To Database", &StoreModelCommand, nullptr},
    {kIdStoreSymbolToDatabase, "Store Symbol To Database", &StoreSymbolCommand, nullptr},
    {kIdUserDefinedParameters, "User-Defined Parameters...", &UserParametersCommand, nullptr},
    {kIdShowSchematicBorder, "Show Schematic Border", &ToggleBorder, nullptr},
    {kIdScaleSymbolSize, "Scale Symbol Size...", &ScaleSymbolCommand,
     &PartSelectedOutsideSubcircuit},
    {kIdEditProcessModelAsText, "Edit Process (shared) Model As Text...", &EditProcessModelCommand,
     &SelectionHasSharedModel},
    {kIdMatchPackagePins, "Match Part Pins With Package Pins...", &MatchPackagePinsOfSelection,
     &SelectionHasInstance},
    {kIdChooseSectionOfPackage, "Choose section of package...", &ChooseSectionCommand,
     &SelectionHasInstance},
    {kIdShowPageBoundaries, "Show Page Boundaries", &TogglePageBoundaries, nullptr},
    {kIdEditOptions, "Options...", &EditOptionsCommand, nullptr},
    {kIdExportEagleBoard, "Eagle", &ExportEagleBoardCommand, nullptr},
    {kIdExportEagleSchematic, "Export to Eagle Schematic", &ExportEagleSchematicCommand, nullptr},
    {kIdExportOrcad, "Orcad", &ExportOrcadCommand, nullptr},
    {kIdExportSuperPcb, "SuperPCB", &ExportSuperPcbCommand, nullptr},
    {kIdExportWinBoard, "WinBoard", &ExportWinBoardCommand, nullptr},
    {kIdExportUltiboard, "UltiBoard", &ExportUltiboardCommand, nullptr},
    {kIdCheckWiringErrors, "Check for Wiring Errors", &CheckWiringCommand, nullptr},
    {kIdEditTitleBlock, "Edit Title Block Fields...", &EditTitleBlockCommand, nullptr},
    {kIdCreateBillOfMaterials, "Create Bill of Materials...", &CreateBillCommand, nullptr},
    {kIdUpdateFromDesignFile, "Update Circuit from Eagle file", &UpdateFromDesignFileCommand,
     nullptr},
    {kIdUpdateSubcircuitsFromDatabase, "Update Subcircuits From Database",
     &UpdateSubcircuitsCommand, nullptr},
    {kIdUpdatePartFromDatabase, "Update Part from Database", &UpdatePartCommand, nullptr},
    {kIdEditPassword, "Password...", &EditPasswordCommand, nullptr},
    {kIdCreatePartFromFile, "Create Part From File", &CreatePartFromFile, nullptr},
    {kIdOpenCircuit, "&Open Circuit...\tCtrl+O", &OpenCircuitCommand, nullptr},
};

const DocumentCommand* Find(int id) {
  for (const DocumentCommand& command : kCommands)
    if (command.id == id) return &command;
  return nullptr;
}

// Empty slots and elements that are not parts fail the cast and are passed over, so the result is
// the first part in slot order.
CPart* FirstPartIn(const CMyObArray& list) {
  for (CElementInList* e : list.Slots())
    if (auto* part = dynamic_cast<CPart*>(e)) return part;
  return nullptr;
}

}  // namespace

// The span refers to the static table, so it stays valid and callers need not copy it.
std::span<const DocumentCommand> DocumentCommands() { return kCommands; }

// False means that the id is unknown, not that the command failed or was cancelled; what the
// action itself reports is not passed on.
bool RunDocumentCommand(CCktDoc& doc, int id) {
  const DocumentCommand* command = Find(id);
  if (!command) return false;
  command->run(doc);
  return true;
}

// Three answers: no value for an id that is not in the table, otherwise true or false. A caller
// can thus leave a foreign id to another handler instead of showing it disabled.
std::optional<bool> DocumentCommandEnabled(const CCktDoc& doc, int id) {
  const DocumentCommand* command = Find(id);
  if (!command) return std::nullopt;
  return !command->enabled || command->enabled(doc);
}

// Parts in m_dirtyParts win over the selection. If that list holds a part, the selection is not
// looked at, even when it holds a different one.
CPart* FirstSelectedPart(const CCktDoc& doc) {
  if (CPart* picked = FirstPartIn(doc.m_dirtyParts)) return picked;
  return FirstPartIn(doc.selection);
}

bool StoreSymbolOfSelection(CCktDoc& doc) {
  if (CPart* part = FirstSelectedPart(doc)) return StorePartSymbolToDatabase(*part);
  CPartsDatabase::Current().CloseSharedRecordsets();
  return false;
}

// A missing part and a part without a behaviour both end as false, and the shared recordsets are
// closed on every normal return.
bool StoreModelOfSelection(CCktDoc& doc) {
  CPart* part = FirstSelectedPart(doc);
  bool stored = false;
  if (CBehavior* behavior = part ? part->GetBehavior() : nullptr)
    stored = behavior->StoreDB(kEditOverwrite);
  CPartsDatabase::Current().CloseSharedRecordsets();
  return stored;
}

// Stores the selected part in the parts table after up to two questions: ConfirmStore first, then,
// if the pin check still reports a conflict, whether to store all the same. Either refusal returns
// false before anything is written to the table by this function.
bool StoreDeviceOfSelection(CCktDoc& doc) {
  CPart* part = FirstSelectedPart(doc);
  if (!part) {
    CPartsDatabase::Current().CloseSharedRecordsets();
    return false;
  }
  if (!part->ConfirmStore()) return false;
  CSymbol symbol;
  // A symbol that cannot be loaded does not stop the store; only the pin check is skipped.
  if (part->LoadSymbol(symbol)) {
    bool ok = true;
    // The check reports through ok, which starts as true so that only a conflict it finds brings
    // up the question.
    part->CheckSymbolPins(part->GetBehavior(), &symbol, ok, true, true);
    if (!ok && !platform::Confirm(kPinsStillInConflictStore)) return false;
  }
  const bool stored = part->StoreInPartsTable(kEditAddNew);
  CPartsDatabase::Current().CloseSharedRecordsets();
  return stored;
}

void MatchPackagePinsOfSelection(CCktDoc& doc) {
  CCktView* view = doc.GetCktView();
  if (view) view->PrepareDrawingContext();
  CPart* part = FirstSelectedPart(doc);
  if (!part) return;
  CPartPackage* instance = InstanceOfSelection(doc);
  // The menu test asks only for an instance, so a command that is enabled can still arrive here
  // without a package behind the instance and end in this alert.
  if (!instance || !instance->GetPackage()) {
    platform::Alert(kNoPackageAvailable);
    return;
  }
  // The wires are invalidated while the pins are still attached, and the pins are detached before
  // the dialog can change which pin is which.
  if (view) view->InvalidatePartWires(*part);
  doc.DetachPartPins(*part);
  if (part->EditPackagePins()) part->SetMark(1);
  // Runs whether or not the dialog changed anything, because the pins were detached above and
  // would otherwise stay cut off from the circuit.
  part->AttachPinVertices(&doc);
  if (CCktDoc* own = part->GetDocument()) {
    // The pins may now meet other wires, so the wire list is marked stale. WriteEdifFile, for one,
    // regenerates it when it finds this flag set.
    own->m_bWiresDirty = 1;
    own->m_bEditPending = 1;
  }
  part->SetMark(1);
}

}  // namespace skemora
