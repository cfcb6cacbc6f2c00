// The circuit view's part in showing a run's values: the document's refresh after each values
// block asks it to re-text the parts' value labels and to redraw the graphical overlays, and a
// tool tip over a node tells its name and voltage or logic state.
#include <QHelpEvent>
#include <QToolTip>
#include <string>

#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/CircuitQueries.h"
#include "skemora/CircuitView.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/PartLiveValues.h"

namespace skemora {

namespace {

// Each part of the document not in the selection.
template <class F>
void ForEachUnselectedPart(CCktDoc& doc, F&& f) {
  for (CElementInList* e : doc.parts.Slots())
    if (e && e->IsPart() && !e->GetMark()) f(*static_cast<CPart*>(e));
}

}  // namespace

void CCircuitView::DrawMeters(QPainter*, int) {
  // The meters' readings are their own text fields, drawn with the parts.
  InvalidateAll();
}

void CCircuitView::DrawNodeVoltages(QPainter*, int) {
  if (CCktDoc* doc = GetDocument()) doc->m_stateDisplayed[CCktDoc::kDrawnNodeVoltages] = 1;
  InvalidateAll();
}

void CCircuitView::DrawNodeVoltageTexts(QPainter* dc, int) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  ForEachUnselectedPart(*doc, [&](CPart& part) {
    if (!part.IsDigitalInterface() && doc->showNodeVoltageText) part.DrawVoltages(dc, true);
    if (part.IsDigitalInterface() && doc->showDigitalText) part.DrawVoltages(dc, false);
  });
  doc->m_stateDisplayed[CCktDoc::kDrawnNodeVoltageTexts] = 1;
  InvalidateAll();
}

void CCircuitView::DrawBranchCurrents(QPainter*, int, int) {
  if (CCktDoc* doc = GetDocument()) doc->m_stateDisplayed[CCktDoc::kDrawnBranchCurrents] = 1;
  InvalidateAll();
}

void CCircuitView::DrawBranchCurrentTexts(QPainter* dc, int) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // A two-pin wire's mark says its one label is made in this pass: a mark left from an earlier
  // pass, whose label went with its empty text, would keep the wire unlabelled for good.
  for (CElementInList* e : doc->wires.Slots())
    if (auto* wire = dynamic_cast<CWire*>(e)) wire->displayFlag = 0;
  ForEachUnselectedPart(*doc, [&](CPart& part) { part.DrawCurrentTexts(dc, true); });
  // A label the parts made in this pass waits hidden for the next one, which shows every label
  // it re-texts; a paused or finished run has no next pass, so the new ones with a value show
  // now, as the older ones just did.
  for (CElementInList* e : doc->textFields.Slots()) {
    auto* label = dynamic_cast<CLetter*>(e);
    const CPart* part = label && label->branchPin ? label->branchPin->GetPart() : nullptr;
    if (part && label->isBranch && !label->text.empty() && !part->GetMark() && !label->IsVisible())
      label->SetVisible(1);
  }
  doc->m_stateDisplayed[CCktDoc::kDrawnBranchCurrentTexts] = 1;
  InvalidateAll();
}

void CCircuitView::DrawPower(QPainter*, int) {
  if (CCktDoc* doc = GetDocument()) doc->m_stateDisplayed[CCktDoc::kDrawnPower] = 1;
  InvalidateAll();
}

void CCircuitView::DrawPowerTexts(QPainter* dc, int) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  if (doc->m_nCircuitMode == 1 && doc->showPowerText)
    ForEachUnselectedPart(*doc, [&](CPart& part) { part.DrawPower(dc, false); });
  doc->m_stateDisplayed[CCktDoc::kDrawnPowerTexts] = 1;
  InvalidateAll();
}

std::string CCircuitView::NodeTipAt(CPoint logical) const {
  const CCktDoc* doc = GetDocument();
  if (!doc) return {};
  const CVertex* vertex = nullptr;
  int index = -1;
  CSegment* segment = nullptr;
  if (FindVertexAt(*doc, logical.x, logical.y, index))
    vertex = dynamic_cast<const CVertex*>(doc->vertices.GetAt(index));
  else if (FindSegmentAt(*doc, logical.x, logical.y, segment) && segment)
    vertex = segment->GetVertex(0);
  if (!vertex) return {};
  const CWire* wire = vertex->GetWire(doc, 0);
  if (!wire) wire = FindWireOfVertex(*doc, vertex);
  if (!wire) wire = vertex->FindWireViaPins();
  // A circuit whose nets were not built again since its last edit names them by its pins (a
  // circuit just read has no names before its nets are built).
  std::string tip = wire ? wire->GetName() : vertex->GetNetName();
  if (tip.empty() || tip == "error") return {};
  if (wire && !wire->IsDigital() && wire->value != CWire::kNoValue)
    tip += " = " + std::string(platform::Trim(FormatEngineering(wire->value))) + "V";
  // A digital wire that a run or the logic simulation gave a drive tells its state.
  if (wire && wire->IsDigital() && wire->logicStrength > 0)
    tip += " = " + LogicStateText(wire->logicState, wire->logicStrength);
  return tip;
}

bool CCircuitView::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return CCktViewWidget::viewportEvent(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const std::string tip = NodeTipAt(OnPrepareDC().ToLogical(help->pos()));
  if (tip.empty()) {
    // No tip of the view's own here: what its parents say, as over any widget.
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), QString::fromStdString(tip), viewport());
  }
  return true;
}

}  // namespace skemora
