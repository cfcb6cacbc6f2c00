// The document's run modes and the steps of the in-control logic run that the host drives.
#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "skemora/ControlEvents.h"
#include "skemora/DocumentContext.h"

namespace skemora {

namespace {

constexpr const char* kMaximumTimeExceeded = "Maximum time exceeded";
constexpr int kIdleEditState = 4;

void Repaint(CCktDoc& doc) {
  if (CCktView* view = doc.GetCktView()) view->RepaintAll();
}

}  // namespace

void CCktDoc::SetSchematicMode() {
  m_nCircuitMode = 2;
  Repaint(*this);
}

void CCktDoc::SetAnalogMode() {
  m_nCircuitMode = 1;
  Repaint(*this);
}

void CCktDoc::SetDigitalMode() {
  m_nCircuitMode = 0;
  showNodeNos = DocContext().defaultShowNodeNumbers;
  showNodeVoltages = 0;
  Repaint(*this);
}

void CCktDoc::ResetLogicSimulation(std::int16_t) {
  m_logicTime = 0;
  if (m_bWiresDirty && !GenWireList(1, 1, 0)) return;
  m_nSimState = 0;
  ClearPendingWires();
}

void CCktDoc::AdvanceLogicTime() {
  if (m_nEditKind != kIdleEditState) return;
  if (m_bEditPending)
    if (CCktView* view = GetCktView()) view->FinishEdit();
  if (m_bWiresDirty || m_bDigitalStateDirty) EvaluatePendingDevices(true, true);
  std::int64_t target = 0;
  if (__builtin_add_overflow(m_logicTime, m_stepInterval.GetInteger(), &target) || target < 0) {
    platform::Alert(kMaximumTimeExceeded);
    return;
  }
  ClearPendingWires();
  m_logicTime = target;
  if (m_pControl) m_pControl->FireUpdateAllPureDigitalViews(static_cast<double>(m_logicTime));
}

void CCktDoc::SetWireValueDuringRun(std::string_view signalName, std::int16_t value,
                                    std::int16_t strength) {
  CWire* wire = FindWire(signalName);
  if (!wire) return;
  wire->logicState = value;
  wire->logicStrength = strength;
  wire->UpdateValueFromDriver(this);
  CCktView* view = GetCktView();
  if (!view) return;
  if (showDigitalState || showDigitalText) view->RepaintAll();
  if (!showMeters) return;
  // Parts on the wire that show its value: an output port repaints with the view; a part whose
  // symbol has conditional graphics is drawn again.
  QPainter* dc = view->PrepareDrawingContext();
  bool port = false;
  for (CIntPin* pin : wire->GetIntPins()) {
    CPart* part = pin ? pin->GetPart() : nullptr;
    if (!part) continue;
    if (part->IsOutputPort())
      port = true;
    else if (dc && part->HasConditionalGraphics())
      part->DrawPlain(dc, this);
  }
  if (port && !showDigitalState && !showDigitalText) view->RepaintAll();
}

}  // namespace skemora
