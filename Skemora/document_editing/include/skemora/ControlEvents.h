#pragma once
// What a circuit document asks of the control that owns it: the events fired to the host and
// the control's current-document pointer. The control implements it; tests record it.
#include <cstdint>
#include <string>

namespace skemora {

class CCktDoc;

// The two halves InsertDigitalPortChange carries of a port value: bits 16-31 and bits 0-15
// (wider ports report their low 32 bits).
inline std::int32_t PortValueHigh(std::int64_t value) {
  return static_cast<std::int32_t>((static_cast<std::uint64_t>(value) >> 16) & 0xFFFF);
}
inline std::int32_t PortValueLow(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint64_t>(value) & 0xFFFF);
}

class ControlEvents {
 public:
  virtual ~ControlEvents() = default;
  virtual void SetCurrentDocument(CCktDoc* doc) = 0;
  virtual CCktDoc* GetCurrentDocument() const = 0;
  // NotifyNewSchematicTitle (event 103).
  virtual void FireNotifyNewSchematicTitle(const std::string& title) = 0;
  // IsRunInSession (event 37): the host sets the flag when a run is in progress.
  virtual void FireIsRunInSession(std::int16_t* flag) = 0;
  // NotifyNodeNameChange (event 98).
  virtual void FireNotifyNodeNameChange(const std::string& oldName, const std::string& newName) = 0;
  // The wire menu's animation commands: SetNodeAnimationProperties (90) with the net's name,
  // SetBranchAnimationProperties (91) with a part's reference name and one of its pin names.
  virtual void FireSetNodeAnimationProperties(const std::string& /*nodeName*/) {}
  virtual void FireSetBranchAnimationProperties(const std::string& /*refName*/,
                                                const std::string& /*pinName*/) {}
  // CreateWiringErrorsWindow (50): the wiring check has run.
  virtual void FireCreateWiringErrorsWindow() {}
  // RequestModelDialog (event 92): the host opens the model dialog of the part so named.
  virtual void FireRequestModelDialog(const std::string& refName) = 0;
  // OpenFileForProbe (41): the subcircuit part so named is being opened for probing.
  virtual void FireOpenFileForProbe(const std::string& /*refName*/) {}
  // OpenFileForSub (68): the host opens the subcircuit part's circuit file for editing.
  virtual void FireOpenFileForSub(const std::string& /*refName*/, const std::string& /*path*/) {}
  // Fired by the behaviours' property editors: a part renamed, a probe renamed, a part whose
  // simulation values changed.
  virtual void FireNotifyNewPartName(const std::string& /*oldName*/,
                                     const std::string& /*newName*/) {}
  virtual void FireNotifyRenameProbe(const std::string& /*oldName*/,
                                     const std::string& /*newName*/) {}
  virtual void FireNotifySourceChange(const std::string& /*refName*/) {}
  // NotifyNewPart (87), NotifyRemovePart (88), NotifyDirtyMenus (95).
  virtual void FireNotifyNewPart(const std::string& /*partName*/, std::int16_t /*partType*/) {}
  virtual void FireNotifyRemovePart(const std::string& /*partName*/) {}
  // A deleted probe, a deleted or cut digital meter or probe, and a deleted or cut digital
  // source, digital probe or marker.
  virtual void FireNotifyRemoveProbe(const std::string& /*title*/) {}
  virtual void FireRemoveDigitalMeterFromGraphs(const std::string& /*refName*/) {}
  virtual void FireRemoveDigitalPortFromList_X(const std::string& /*refName*/) {}
  virtual void FireNotifyDirtyMenus() {}
  // CreatePCBExportErrorsWindow (36): a PCB export left messages.
  virtual void FireCreatePCBExportErrorsWindow() {}
  // CreateBillOfMaterials (45) with the bill's text as BomString.
  virtual void FireCreateBillOfMaterials(const std::string& /*bomString*/) {}
  // CreateEagleSchematicExportErrorWindow (70): a schematic script export left messages.
  virtual void FireCreateEagleSchematicExportErrorWindow() {}
  // A probe placed or moved onto a node: its kind, function and the node's signal name.
  // The circuit text of a symbol the host requested.
  virtual void FireReturnRequestedSymbol(const std::string& /*text*/) {}
  // EditSymbol (66): the host opens the part's symbol, given as its symbol text, in its symbol
  // editor.
  virtual void FireEditSymbol(const std::string& /*refName*/, const std::string& /*edifText*/) {}
  virtual void FireNotifyAddProbe(const std::string& /*refName*/, const std::string& /*kind*/,
                                  const std::string& /*function*/, const std::string& /*signal*/) {}
  // The view's document became the active project (the view scrolled or was right-clicked):
  // the module records the title and the host hears SetActiveProject.
  virtual void FireSetActiveProject(const std::string& /*title*/) {}
  // An edit was completed in an analog-mode circuit: the host refreshes its simulation set-up.
  virtual void FireInsertSimSetup() {}
  // The control's view was painted or right-clicked: it becomes the module's current control.
  virtual void MakeCurrentControl() {}
  // The start of a project load: RecentlyLoadedProjectExists (77) lets the host set the flag
  // when it has just loaded the project; CreateProject (53), SetProjectCircuit (54).
  virtual void FireRecentlyLoadedProjectExists(std::int16_t* /*exists*/) {}
  virtual void FireCreateProject() {}
  virtual void FireSetProjectCircuit() {}
  // SetCircuitSimulationMode (74): the simulation mode of a circuit being loaded.
  virtual void FireSetCircuitSimulationMode(std::int16_t /*mode*/) {}
  // The wire rebuild's events: NotifyNewWire (100), NotifyNewDigitalWire (102),
  // NotifyRemoveWire (101), NotifyDirtyNodes (86), SetDigitalSignalProperties (67).
  virtual void FireNotifyNewWire(const std::string& /*nodeName*/, std::int16_t /*isExplicit*/) {}
  virtual void FireNotifyNewDigitalWire(const std::string& /*nodeName*/,
                                        std::int16_t /*isExplicit*/) {}
  virtual void FireNotifyRemoveWire(const std::string& /*nodeName*/) {}
  virtual void FireNotifyDirtyNodes() {}
  // GetOptStringFromName (81), before the bridge models are written; the host answers nothing.
  virtual void FireGetOptStringFromName() {}
  // SetInitialPlotsDirty (40): the digital circuit changed, the host's digital plots start
  // again.
  virtual void FireSetInitialPlotsDirty(std::int16_t /*flag*/) {}
  // UpdateAllPureDigitalViews (63) with the logic time in tenths of a nanosecond.
  virtual void FireUpdateAllPureDigitalViews(double /*time*/) {}
  // AddMeterToDigitalSignalList (48): a digital meter or probe entered the circuit, with its
  // internal pin count and, for a code-model part, its nodes joined by line feeds.
  virtual void FireAddMeterToDigitalSignalList(const std::string& /*refName*/,
                                               std::int16_t /*bitCount*/,
                                               const std::string& /*nodeList*/,
                                               std::int16_t /*isXspicePart*/) {}
  // InsertDigitalPortChange (58): a port's value as its upper and lower 16 bits, its inverted
  // flag, strength and whether it is forced.
  virtual void FireInsertDigitalPortChange(const std::string& /*refName*/, std::int32_t /*high*/,
                                           std::int32_t /*low*/, std::int16_t /*inverted*/,
                                           std::int16_t /*strength*/, std::int16_t /*forced*/) {}
  // The view's clicks: SetActivePart (84), SetActiveNode (85), SetActiveInstrumentNode (72),
  // SetActiveInstrumentPinName (73); the run-time changes of hot spots: ChangeParamDouble (38),
  // ChangeParamInt (93) and ChangeSourceState (39) with a port's upper and lower 16 bits.
  virtual void FireSetActivePart(const std::string& /*partName*/) {}
  virtual void FireSetActiveNode(const std::string& /*nodeName*/) {}
  virtual void FireSetActiveInstrumentNode(const std::string& /*nodeName*/) {}
  virtual void FireSetActiveInstrumentPinName(const std::string& /*partName*/,
                                              const std::string& /*pinName*/) {}
  virtual void FireChangeParamDouble(const std::string& /*refName*/, const std::string& /*param*/,
                                     double /*value*/) {}
  virtual void FireChangeParamInt(const std::string& /*refName*/, const std::string& /*param*/,
                                  std::int16_t /*value*/) {}
  virtual void FireChangeSourceState(const std::string& /*refName*/, std::int32_t /*high*/,
                                     std::int32_t /*low*/, std::int16_t /*width*/) {}
  // RunOpAnal (42): the host runs the operating-point analysis.
  virtual void FireRunOpAnal() {}
  virtual void FireSetDigitalSignalProperties(const std::string& /*refName*/,
                                              std::int16_t /*nPins*/, std::int16_t /*isNegative*/) {
  }
  // The port models' dialogs: SetDirtyDigitalSimResDoc (44), ChangeDigitalSignalName (49) and
  // DigitalUpdateAfterInputChange (56) with the port's assert-low flag and bit count.
  virtual void FireSetDirtyDigitalSimResDoc() {}
  virtual void FireChangeDigitalSignalName(const std::string& /*oldName*/,
                                           const std::string& /*newName*/) {}
  virtual void FireDigitalUpdateAfterInputChange(const std::string& /*refName*/,
                                                 std::int16_t /*isNegative*/,
                                                 std::int16_t /*bits*/) {}
};

}  // namespace skemora
