// Wire naming that reaches the parts' pin records, and the view's rebuild.
#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "skemora/connectivity/WireRebuild.h"

namespace skemora {

// The names left on the pins outlive the wire: the next rebuild copies them to previousNodeName,
// from which ChooseWireName proposes the net's name again.
void CWire::SetNodeName(const std::string& name, bool alsoPartPins) {
  SetPlainName(name);
  for (CIntPin* pin : intPins_) {
    if (!pin) continue;
    pin->nodeName = name;
    if (!alsoPartPins || !pin->GetPart()) continue;
    if (CMiniPartPin* record = pin->GetPart()->GetPartPinOfIntPin(pin)) record->m_nodeName = name;
  }
}

bool CCktView::RebuildWires(std::int16_t bReportErrors) {
  CCktDoc* doc = GetDocument();
  if (!doc) return false;
  // Splits mixed nets and settles subcircuits; false also when a running simulation refuses the
  // rebuild, leaving the old wires.
  const bool result = doc->GenWireList(bReportErrors, 1, 0);
  if (doc->CountWires() == 0 && m_noGroundSwitch)
    platform::ShowMessage(kNoGroundViewMessage, "skemora_test");
  // GenWireList calls its own repaint before nets are split and renumbered, so displayed node
  // values are repainted here.
  if (doc->showNodeNos ||
      ((doc->showNodeVoltages || doc->showBranchCurrents) && doc->m_nSimState == 1))
    RepaintAll();
  return result;
}

}  // namespace skemora
