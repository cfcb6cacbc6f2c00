// What a press does by tool and, for the arrow, by the object under the pointer: selecting
// and extending the selection, starting a drag, the double click that edits an element, the
// hot spots of interactive parts, the corners of a wire being drawn, the magnifiers and the
// probe tool's value tips and instrument picking.
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CSegment.h"
#include "skemora/CValue.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/TModelPin.h"
#include "skemora/CLogicEvent.h"
#include "skemora/CIntPin.h"
#include "skemora/CircuitQueries.h"
#include "skemora/CircuitView.h"
#include "skemora/ControlEvents.h"
#include "skemora/PortPartAccess.h"
#include "skemora/SelectionOperations.h"
#include "skemora/TGraphicObject.h"
#include "skemora/TTextField.h"
#include "skemora/WireEditing.h"
#include "skemora/WireGeometry.h"

namespace skemora {

namespace {

constexpr const char* kSubcircuitRefused = "can't edit subcircuit";
constexpr const char* kRunningRefused =
    "Device modification not allowed during simulation run or pause.\nPlease reset the "
    "simulaton or use the \"Parameters\" tab to modify device parameters";
constexpr const char* kProbedRefused = "Can't edit subcircuit properties while it's being probed.";
// Stored in m_nTool after a press has added to the selection, or after a double click has selected
// a whole wire.
constexpr int kClickSelected = 3;
// The length, in logical units, from which the tip boxes and the tip font are sized.
constexpr double kGrid = 96.0;
constexpr int kEditSimulationModelCommand = 527;
// The widest target a hot spot reads and writes as a number.
constexpr int kHotSpotBits = 63;

// Shift alone extends the selection; with Ctrl held as well the press counts as a plain one.
bool Extends(Qt::KeyboardModifiers keys) {
  return (keys & Qt::ShiftModifier) && !(keys & Qt::ControlModifier);
}

// Converts the pick radius from screen pixels to logical units, so that it feels the same at every
// zoom: 8 pixels at zoom 2 are 4 units. A zoom of zero or below counts as 1, which also avoids
// dividing by zero.
double ClickPickDistance(const CCktDoc& doc) {
  const double z = doc.zoomFactor > 0 ? doc.zoomFactor : 1.0;
  return doc.gravityPixels / z;
}

CVertex* VertexAt(const CCktDoc& doc, int index) {
  return dynamic_cast<CVertex*>(doc.vertices.GetAt(index));
}

// Asks the vertex for its own first wire and searches the document only when it has none. A null
// vertex or one without a wire gives an empty name.
std::string NodeNameOf(const CCktDoc& doc, const CVertex* vertex) {
  if (!vertex) return {};
  if (const CWire* wire = vertex->GetWire(&doc, 0)) return wire->GetName();
  if (const CWire* wire = FindWireOfVertex(doc, vertex)) return wire->GetName();
  return {};
}

// Tests the four selection lists for an entry other than the given one. Null slots are skipped,
// because Unlist clears a slot instead of closing the gap.
bool NothingSelected(const CCktDoc& doc, const CElementInList* except) {
  for (const CMyObArray* list :
       {&doc.m_dirtyParts, &doc.m_dirtySegments, &doc.m_dirtyVertices, &doc.m_dirtyTexts})
    for (const CElementInList* e : list->Slots())
      if (e && e != except) return false;
  return true;
}

// Takes an element out of a selection list and resets its mark; an element that is not listed
// keeps both its mark and its reference. The callers pass true for segments and vertices, whose
// reference is then released, and false for parts and labels.
void Unlist(CMyObArray& list, CElementInList* element, bool counted) {
  const int at = list.IndexOf(element);
  if (at < 0) return;
  list.ClearSlot(at);
  element->SetMark(0);
  if (counted) element->Release();
}

}  // namespace

// ---- Dispatch -------------------------------------------------------------------------------

void CCircuitView::ClickAt(int x, int y, int snappedX, int snappedY, Qt::KeyboardModifiers keys) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // SetToolCursor runs before the switch reads the tool again, so the tool may differ from the one
  // saved here. The saved number is put back at the end, which limits such a change to this one
  // press.
  const int remembered = ViewModule().currentTool;
  SetToolCursor(keys);
  doc->SetLastClickPoint(x, y);
  const bool subcircuit = IsSubcircuitDoc();
  const auto refuse = [] { platform::Alert(kSubcircuitRefused); };
  switch (ViewModule().currentTool) {
    case 1: {
      if (subcircuit) {
        refuse();
        break;
      }
      CPoint at = doc->snapToGrid ? CPoint{snappedX, snappedY} : CPoint{x, y};
      int index = -1;
      CSegment* segment = nullptr;
      // A vertex near the point takes priority over the grid, so the wire ends exactly on it. The
      // foot on a segment is tried only with the grid switched off, and taken only when it lies
      // between the segment's two ends.
      if (FindVertexAt(*doc, at.x, at.y, index) && VertexAt(*doc, index)) {
        at = VertexAt(*doc, index)->GetLocation();
      } else if (!doc->snapToGrid && FindSegmentAt(*doc, at.x, at.y, segment) && segment &&
                 segment->GetVertex(0) && segment->GetVertex(1)) {
        const CPoint foot = segment->NearestPoint(at.x, at.y);
        const CPoint a = segment->GetVertex(0)->GetLocation();
        const CPoint b = segment->GetVertex(1)->GetLocation();
        if (PointOnSegment(foot.x, foot.y, a.x, a.y, b.x, b.y)) at = foot;
      }
      // Replaces the raw point stored above with the one the wire really uses.
      doc->SetLastClickPoint(at.x, at.y);
      // While a wire is being drawn, the press sets its next corner; otherwise the running edit is
      // finished and a new wire starts here.
      if (doc->m_nEditKind == kEditDrawingWire) {
        WireToolClick(CPoint{snappedX, snappedY}, at);
      } else {
        FinishEdit(false);
        BeginWire(at.x, at.y);
      }
      break;
    }
    case 2: {
      if (subcircuit) {
        refuse();
        break;
      }
      FinishEdit(false);
      int index = -1;
      if (FindLabelAt(*doc, snappedX, snappedY, index))
        LabelClick(index, x, y, keys);
      else if (CreateTextField(*doc, x, y, true))
        viewport()->update();
      break;
    }
    case 3:
    case 8: {
      // Tool 8 always uses 0.7, tool 3 uses 1.4, or 0.7 with Ctrl. The two are not exact inverses,
      // since 1.4 * 0.7 = 0.98.
      const double factor =
          ViewModule().currentTool == 8 || (keys & Qt::ControlModifier) ? 0.7 : 1.4;
      ZoomAbout(x, y, factor);
      break;
    }
    case 6: {
      int index = -1;
      CSegment* segment = nullptr;
      CVertex* vertex = nullptr;
      // For a segment its first end stands in, since only the node is wanted here.
      if (FindVertexAt(*doc, x, y, index))
        vertex = VertexAt(*doc, index);
      else if (FindSegmentAt(*doc, x, y, segment) && segment)
        vertex = segment->GetVertex(0);
      if (doc->m_nEditKind == kEditPickingNode) {
        if (vertex) {
          if (doc->m_pControl)
            doc->m_pControl->FireSetActiveInstrumentNode(NodeNameOf(*doc, vertex));
        } else {
          // A press on empty space ends the node picking: the arrow becomes the tool, the edit
          // goes idle and an empty name is reported. The early return matters, because the restore
          // at the end of the method would bring the old tool back.
          m_nCurrentTool = 0;
          ViewModule().currentTool = 0;
          doc->m_nEditKind = kEditIdle;
          if (doc->m_pControl) doc->m_pControl->FireSetActiveInstrumentNode("");
          SetToolCursor(keys);
          return;
        }
      } else if (doc->m_nEditKind == kEditPickingPin) {
        // A pin needs a vertex, so the segment fallback from above is dropped by searching again.
        // When several pins meet at the vertex, only the first connection is reported, with an
        // empty pin name if the part has no such pin.
        vertex = FindVertexAt(*doc, x, y, index) ? VertexAt(*doc, index) : nullptr;
        if (vertex && vertex->GetConnectionCount() > 0) {
          const CPinConnection& c = vertex->GetConnections().front();
          const CPart* part = doc->GetPart(c.partIndex);
          const CExtPin* pin = part ? part->GetExtPin(c.pinIndex) : nullptr;
          if (part && doc->m_pControl)
            doc->m_pControl->FireSetActiveInstrumentPinName(
                part->GetRefName(), pin ? pin->GetPinName() : std::string());
        }
      } else {
        ShowProbeValue(x, y);
      }
      break;
    }
    case 7:
      BeginRubberBand(x, y);
      break;
    case 0: {
      bool hit = true;
      int index = -1;
      CSegment* segment = nullptr;
      CPart* part = nullptr;
      // The order of these tests decides what a press hits where objects overlap: vertex, segment,
      // text field of a part, hot spot, label, part body, and last the empty sheet. Vertices come
      // before segments because they sit on the segments' ends, where both would match.
      if (FindVertexAt(*doc, x, y, index) && VertexAt(*doc, index)) {
        if (subcircuit) {
          refuse();
        } else {
          const CPoint at = VertexAt(*doc, index)->GetLocation();
          doc->SetLastClickPoint(at.x, at.y);
          VertexClick(index, at.x, at.y, keys);
        }
      } else if (FindSegmentAt(*doc, x, y, segment) && segment) {
        if (subcircuit) {
          refuse();
        } else {
          const CPoint at = segment->NearestPoint(x, y);
          doc->SetLastClickPoint(at.x, at.y);
          SegmentClick(segment, at.x, at.y, keys);
        }
      } else if (TTextField* field = FindPartFieldAt(nullptr, *doc, x, y, part); field && part) {
        if (subcircuit)
          refuse();
        else
          PartFieldClick(field, part, x, y, keys);
      } else if (std::unique_ptr<TGraphicObject> spot = FindHotSpotAt(nullptr, *doc, x, y, part);
                 spot && part && !part->GetMark()) {
        // A hot spot reacts only while its part is unselected. On a selected part the press falls
        // through to the later tests, so the part can still be dragged by that spot.
        if (subcircuit)
          refuse();
        else
          HotSpotClick(*spot, part, x, y, keys);
      } else if (FindLabelAt(*doc, snappedX, snappedY, index)) {
        if (subcircuit)
          refuse();
        else
          LabelClick(index, x, y, keys);
      } else {
        int partIndex = -1;
        const std::vector<CElementInList*>& listed = doc->parts.Slots();
        // Searches from the end of the list, so where parts overlap the one listed last is taken.
        for (int i = static_cast<int>(listed.size()) - 1; i >= 0 && partIndex < 0; --i)
          if (listed[i] && listed[i]->IsPart() &&
              static_cast<CPart*>(listed[i])->HitTest(CPoint{x, y}, 0))
            partIndex = i;
        if (partIndex >= 0) {
          bool handled = false;
          // No refusal is needed here for a subcircuit view: PartClick first reports the active
          // part and then refuses by itself.
          PartClick(partIndex, x, y, keys, handled);
        } else {
          hit = false;
          if (!subcircuit) {
            if (doc->m_nEditKind == kEditMoving)
              EndRubberBand(keys);
            else
              BeginRubberBand(x, y);
          }
        }
      }
      // Runs for a refused press on an object too; only a press on empty space leaves the menus
      // alone.
      if (hit && doc->m_pControl) doc->m_pControl->FireNotifyDirtyMenus();
      break;
    }
    default:
      break;
  }
  ViewModule().currentTool = remembered;
}

// ---- Selection helpers ----------------------------------------------------------------------

void CCircuitView::SelectPartPinVertices(CPart& part) {
  CCktDoc* doc = GetDocument();
  CExtPins* pins = part.GetExtPins();
  if (!doc || !pins) return;
  // Goes through both pin lists of the part and selects the vertices its pins are attached to, so
  // that the wire ends move along with the part. Pins without a vertex and vertices already marked
  // are passed over.
  for (int kind = 0; kind < 2; ++kind)
    for (CElementInList* e : pins->List(kind).Slots())
      if (auto* pin = dynamic_cast<CExtPin*>(e);
          pin && pin->GetVertex() && !pin->GetVertex()->GetMark()) {
        doc->AddDirtyVertex(pin->GetVertex());
        pin->GetVertex()->Invalidate(this, nullptr, false, doc);
      }
}

// Selects the unmarked ends of a segment, either of which may be missing.
void CCircuitView::SelectSegmentVertices(CSegment* segment) {
  CCktDoc* doc = GetDocument();
  if (!doc || !segment) return;
  for (int end = 0; end < 2; ++end)
    if (CVertex* v = segment->GetVertex(end); v && !v->GetMark()) doc->AddDirtyVertex(v);
}

// Adds a segment only if the vertex at its far end is selected too. In a chain A-B-C with A
// selected, pressing B with Shift adds the segment A-B but not B-C, so a listed segment has both
// its ends in the selection.
void CCircuitView::SelectSegmentsOfVertex(CVertex* vertex) {
  CCktDoc* doc = GetDocument();
  if (!doc || !vertex) return;
  for (CSegment* segment : vertex->GetSegments()) {
    const CVertex* other = GetOtherVertex(vertex, *segment);
    if (!segment->GetMark() && other && other->GetMark()) doc->AddDirtySegment(segment);
  }
}

// ---- Object clicks --------------------------------------------------------------------------

void CCircuitView::VertexClick(int index, int x, int y, Qt::KeyboardModifiers keys) {
  CCktDoc* doc = GetDocument();
  CVertex* vertex = doc ? VertexAt(*doc, index) : nullptr;
  if (!vertex) return;
  if (doc->m_pControl) doc->m_pControl->FireSetActiveNode(NodeNameOf(*doc, vertex));
  const bool extend = Extends(keys);
  // A double click on a vertex with a digital part first offers the pin dialog through the
  // editPinProperties hook. If no hook is set or it returns false, the double click selects the
  // whole connected wire, as it does for other vertices.
  if (ViewModule().doubleClick && !extend) {
    bool digitalPin = false;
    for (const CPinConnection& c : vertex->GetConnections())
      if (const CPart* part = doc->GetPart(c.partIndex); part && part->IsDigital())
        digitalPin = true;
    if (digitalPin && editPinProperties && editPinProperties(*vertex)) {
      FinishEdit(true);
      return;
    }
    FinishEdit(false);
    doc->SelectConnectedWire(vertex);
    doc->m_nTool = kClickSelected;
    viewport()->update();
    return;
  }
  // A plain press on an unselected vertex ends the old selection first. The vertex is then looked
  // up again at the same point, and the press is dropped if none is found, so that nothing below
  // relies on an index or pointer from before FinishEdit.
  if (!extend && !vertex->GetMark()) {
    FinishEdit(false);
    int again = -1;
    if (!FindVertexAt(*doc, x, y, again) || !(vertex = VertexAt(*doc, again))) return;
  }
  if (!vertex->GetMark()) {
    doc->AddDirtyVertex(vertex);
    SelectSegmentsOfVertex(vertex);
    doc->m_nTool = kClickSelected;
  } else if (extend) {
    // The marked segments at this vertex go first, which keeps the rule that a selected segment
    // has both ends selected.
    for (CSegment* segment : vertex->GetSegments())
      if (segment->GetMark()) Unlist(doc->m_dirtySegments, segment, true);
    Unlist(doc->m_dirtyVertices, vertex, true);
  }
  viewport()->update();
  // A vertex just taken out of the selection has no mark any more and starts no drag. A plain
  // press on a selected vertex comes straight here and drags the whole selection.
  if (vertex->GetMark()) BeginMoveSelection();
}

// Follows the same path as VertexClick: report the node, handle the double click, renew or extend
// the selection, then start the move. In addition, pin editing mode gets the press before anything
// else.
void CCircuitView::SegmentClick(CSegment* segment, int x, int y, Qt::KeyboardModifiers keys) {
  CCktDoc* doc = GetDocument();
  if (!doc || !segment) return;
  if (doc->m_pControl) doc->m_pControl->FireSetActiveNode(NodeNameOf(*doc, segment->GetVertex(0)));
  // A true result from the wire's pin dialog uses up the press; without a wire, or on false, the
  // ordinary selection goes on.
  if (pinEditing) {
    const CVertex* end = segment->GetVertex(0);
    CWire* wire = end ? end->GetWire(doc, 0) : nullptr;
    if (wire && doc->EditWirePinProperties(wire)) {
      viewport()->update();
      return;
    }
  }
  const bool extend = Extends(keys);
  if (ViewModule().doubleClick && !extend) {
    FinishEdit(false);
    if (segment->GetVertex(0)) doc->SelectConnectedWire(segment->GetVertex(0));
    doc->m_nTool = kClickSelected;
    viewport()->update();
    return;
  }
  // As with a vertex, the segment is found anew after FinishEdit, and the press ends here if there
  // is none.
  if (!extend && !segment->GetMark()) {
    FinishEdit(false);
    CSegment* again = nullptr;
    if (!FindSegmentAt(*doc, x, y, again) || !again) return;
    segment = again;
  }
  if (!segment->GetMark()) {
    doc->AddDirtySegment(segment);
    // The ends must be selected with the segment, so that a move takes the segment along as a
    // whole.
    SelectSegmentVertices(segment);
    doc->m_nTool = kClickSelected;
  } else if (extend) {
    // Only the segment leaves the selection; its end vertices stay selected.
    Unlist(doc->m_dirtySegments, segment, true);
  }
  viewport()->update();
  if (segment->GetMark()) BeginMoveSelection();
}

// Handles a double click first, then the resize handle, and then selection and move. A label
// picked through an index that holds no CLetter is ignored.
void CCircuitView::LabelClick(int index, int x, int y, Qt::KeyboardModifiers keys) {
  CCktDoc* doc = GetDocument();
  auto* label = doc ? dynamic_cast<CLetter*>(doc->textFields.GetAt(index)) : nullptr;
  if (!label) return;
  const bool extend = Extends(keys);
  if (ViewModule().doubleClick && !extend) {
    label->Edit(this, nullptr);
    FinishEdit(true);
    viewport()->update();
    return;
  }
  // The handle at the lower-right corner: 6 pixels before it to 1 pixel after it.
  const double z = GetZoomFactor();
  const CRect& b = label->bounds;
  const bool inHandle = x >= b.right - 6 / z && x <= b.right + 1 / z && y >= b.bottom - 6 / z &&
                        y <= b.bottom + 1 / z;
  // Resizing works on a single label, so it starts only when nothing else is selected. With other
  // objects selected, a press on the corner is treated like one anywhere else on the label.
  if (inHandle && NothingSelected(*doc, label)) {
    if (!label->GetMark()) doc->AddDirtyText(label);
    ViewModule().resizingText = label;
    BeginTextBoxResize(x, y);
    return;
  }
  if (!extend && !label->GetMark()) {
    FinishEdit(false);
    int again = -1;
    if (!FindLabelAt(*doc, x, y, again) ||
        !(label = dynamic_cast<CLetter*>(doc->textFields.GetAt(again))))
      return;
  }
  if (!label->GetMark()) {
    doc->AddDirtyText(label);
    doc->m_nTool = kClickSelected;
  } else if (extend) {
    Unlist(doc->m_dirtyTexts, label, false);
  }
  label->Invalidate(this, nullptr, false, doc);
  if (label->GetMark()) BeginMoveSelection();
}

// A double click opens a dialog for the part. A single press drags the field alone, or the whole
// selection if Shift is held and something is selected.
void CCircuitView::PartFieldClick(TTextField* field, CPart* part, int x, int y,
                                  Qt::KeyboardModifiers keys) {
  CCktDoc* doc = GetDocument();
  if (!doc || !field || !part) return;
  (void)x;
  (void)y;
  if (ViewModule().doubleClick) {
    const CBehavior* behavior = part->GetBehavior();
    // The text is searched for "value" in any case and at any position, so "InitialValue" matches
    // as well.
    const bool valueField =
        platform::AsciiLower(field->GetText()).find("value") != std::string::npos;
    // Without a behavior only the text decides. With one, primitive devices, parameter
    // sub-behaviors and port-like parts open the model dialog whatever the text says.
    const bool model = behavior
                           ? (behavior->IsPrimitiveDevice() || behavior->IsParamSubBehavior() ||
                              part->IsPortLike() || valueField)
                           : valueField;
    if (model)
      part->EditModelProperties(nullptr, 0);
    else
      part->EditProperties(nullptr, doc);
    part->Invalidate(this, nullptr, false);
    FinishEdit(true);
    viewport()->update();
    return;
  }
  const bool others = !NothingSelected(*doc, nullptr);
  if (others && Extends(keys)) {
    BeginMoveSelection();
    return;
  }
  // BeginTextFieldDrag takes no arguments, so the field and its part have to be stored before the
  // call.
  dragField_ = field;
  dragFieldPart_ = part;
  BeginTextFieldDrag();
}

// Selects, deselects or edits the part, after a port has had its chance to take the press. On
// return, handled is false when the index gives no part or the view shows a subcircuit, and true
// in all other cases.
void CCircuitView::PartClick(int index, int x, int y, Qt::KeyboardModifiers keys, bool& handled) {
  CCktDoc* doc = GetDocument();
  CPart* part = doc ? doc->GetPart(index) : nullptr;
  handled = false;
  if (!part) return;
  if (doc->m_pControl) doc->m_pControl->FireSetActivePart(part->GetRefName());
  if (IsSubcircuitDoc()) {
    platform::Alert(kSubcircuitRefused);
    return;
  }
  handled = true;
  const bool extend = Extends(keys);
  // A port drawn with its built-in appearance takes clicks on its boxes first.
  if (PortPartAccess* port = part->AsPortPart();
      port && port->UsesBuiltInAppearance() && !ViewModule().doubleClick) {
    bool notHandled = false, changed = false;
    port->OnPortClick(nullptr, x, y, notHandled, changed, 0, this);
    // The new port value is reported as two halves. Without a digital model it is sent as 0 and
    // not inverted. The digital state is marked dirty before UpdateDigitalState is called.
    if (changed && part->IsPortPart()) {
      const CDigitalModel* model = part->GetBehavior() ? part->GetBehavior()->AsDigitalModel() : nullptr;
      const std::int64_t value = model ? model->GetAppliedValue() : 0;
      if (doc->m_pControl)
        doc->m_pControl->FireInsertDigitalPortChange(
            part->GetRefName(), PortValueHigh(value), PortValueLow(value),
            static_cast<std::int16_t>(model && model->IsPortInverted()), 3, 1);
      doc->m_bDigitalStateDirty = 1;
      doc->UpdateDigitalState();
    }
    // A press that the port did not use goes on to the normal selection below; one that it used
    // neither selects nor moves the part.
    if (!notHandled) {
      viewport()->update();
      return;
    }
  }
  if (ViewModule().doubleClick) {
    // Both refusals come before the part is selected, so a refused double click leaves the
    // selection as it was.
    if (doc->m_bRunActive) {
      platform::Alert(kRunningRefused);
      return;
    }
    if (part->IsSubcircuit() && part->IsProbingWindowOpen()) {
      platform::Alert(kProbedRefused);
      return;
    }
    if (!part->GetMark()) {
      doc->AddDirtyPart(part);
      SelectPartPinVertices(*part);
    }
    // The device area is taken before the dialog opens, because editing may change the size or
    // place of the drawing. Without it the old outline could stay on the screen; the 2 pixel
    // margin covers the edges.
    const QRect before = OnPrepareDC().ToDevice(part->GetDrawBounds());
    const CBehavior* behavior = part->GetBehavior();
    // Primitive devices, parameter sub-behaviors and port-like parts go to the model dialog,
    // digital subcircuits to the simulation model command, and the rest to the general properties.
    if ((behavior && (behavior->IsPrimitiveDevice() || behavior->IsParamSubBehavior())) ||
        part->IsPortLike()) {
      part->EditModelProperties(nullptr, 0);
    } else if (behavior && behavior->IsDigitalSubckt()) {
      OnCmdMsg(kEditSimulationModelCommand);
    } else {
      part->EditProperties(nullptr, doc);
      doc->SetModifiedFlag(true);
    }
    viewport()->update(before.adjusted(-2, -2, 2, 2));
    part->Invalidate(this, nullptr, false);
    // A move in progress is cancelled here, so that FinishEdit does not see the press as a drag.
    if (doc->m_nEditKind == kEditMoving) doc->m_nEditKind = kEditIdle;
    drawMode_ = 0;
    FinishEdit(true);
    return;
  }
  // The state before the press is kept because Unlist below clears the mark. If the test for
  // adding read the mark afresh, a part just taken out with Shift would be added again at once.
  const bool wasSelected = part->GetMark() != 0;
  if (!extend) {
    if (!wasSelected) FinishEdit(false);
  } else if (wasSelected && doc->m_nEditKind != kEditMoving) {
    Unlist(doc->m_dirtyParts, part, false);
    part->Invalidate(this, nullptr, false);
  }
  if (!wasSelected) {
    doc->AddDirtyPart(part);
    SelectPartPinVertices(*part);
    doc->m_nTool = kClickSelected;
    part->Invalidate(this, nullptr, false);
  }
  viewport()->update();
  if (part->GetMark()) BeginMoveSelection();
}

// ---- Hot spots ------------------------------------------------------------------------------

namespace {

// The symbol pin group of the name (any case): the external pin of that symbol pin tied to more
// than one internal pin; null for a pin of one bit or none.
const CExtPin* SymbolPinGroup(const CPart& part, const std::string& name) {
  // Searches only the first of the part's two pin lists, and the first match wins. A pin with a
  // matching name but a single internal pin is skipped, which leaves that name to the model pin
  // search in HotSpotClick.
  const CExtPins* pins = part.GetExtPins();
  if (!pins) return nullptr;
  for (CElementInList* e : pins->First().Slots())
    if (auto* pin = dynamic_cast<const CExtPin*>(e);
        pin && platform::IEquals(pin->GetPinName(), name) && pin->intPinCount > 1)
      return pin;
  return nullptr;
}

}  // namespace

// Carries out the condition attached to a spot, in three branches: scaling a resistance, setting a
// yes/no parameter, or driving digital pins. The digital branch collects the target pins, reads
// their value, computes the next one, writes it back and reports it.
void CCircuitView::HotSpotClick(const TGraphicObject& spot, CPart* part, int, int,
                                Qt::KeyboardModifiers) {
  CCktDoc* doc = GetDocument();
  if (!doc || !part) return;
  const GraphicCondition& op = spot.Condition();
  int operation = op.opType;
  // A condition that names neither a pin nor a state has no target and does nothing.
  if (op.opPin.empty() && op.opState.empty()) operation = 0;
  CBehavior* behavior = part->GetBehavior();
  const std::string target = platform::AsciiLower(op.opPin);
  if ((operation == 2 || operation == 3) && target.find("res") != std::string::npos &&
      part->IsResistor() && behavior) {
    CValue* resistance = behavior->FindParamValue("resistance");
    if (!resistance) return;
    // Increment multiplies by the step and decrement divides by it, so the change is proportional
    // to the present value.
    const double value =
        resistance->GetDouble() * (operation == 2 ? kHotSpotStep : 1 / kHotSpotStep);
    resistance->SetRealExponentText(value);
    resistance->SetGiven(true);
    part->Invalidate(this, nullptr, false);
    doc->SetModifiedFlag(true);
    // During a run the control has to be told about the new value; otherwise it is only stored in
    // the parameter.
    if (doc->m_bRunActive && doc->m_pControl)
      doc->m_pControl->FireChangeParamDouble(part->GetRefName(), "resistance", value);
    return;
  }
  // Operation 8 toggles the parameter, 9 turns it on and 10 turns it off. The state name is
  // preferred, and the pin name is used when that is empty.
  if (operation >= 8 && operation <= 10 && behavior) {
    const std::string name = op.opState.empty() ? op.opPin : op.opState;
    const std::string now = platform::AsciiLower(behavior->GetParamValueText(name));
    // Text other than these three, including empty text, counts as off. The forms written below, 1
    // and 0 or t and f, are read back correctly here: a stored "T" is on, so a toggle writes "0".
    const bool on = now == "1" || now == "t" || now == "true";
    const bool next = operation == 8 ? !on : operation == 9;
    behavior->SetParamValue(name, operation == 8 ? (next ? "1" : "0") : (next ? "t" : "f"));
    part->Invalidate(this, nullptr, false);
    if (doc->m_bRunActive && doc->m_pControl)
      doc->m_pControl->FireChangeParamInt(part->GetRefName(), name, next ? 1 : 0);
    return;
  }
  if (operation == 0 || !behavior || !(part->IsDigital() || part->IsPortLike())) return;
  FinishEdit(true);
  CDigitalModel* model = behavior->AsDigitalModel();
  PortPartAccess* port = part->AsPortPart();
  const bool portState = platform::IEquals(op.opPin, "[state]") && port && model;
  if (portState) port->EnsureFirstPin();
  // The target's model pins, lowest bit first: the pins of a symbol pin group of that name, a
  // model pin of that name, every pin for "All", else the pins named after it with "_" and
  // their bit number; "[state]" on a port: the port's pins.
  std::vector<CBehPin*> targets;
  if (portState) {
    for (int i = 0; i < behavior->pins.GetSize(); ++i) targets.push_back(behavior->pins.GetAt(i));
  }
  if (targets.empty() && !op.opPin.empty())
    if (const CExtPin* group = SymbolPinGroup(*part, op.opPin))
      for (int k = 0; k < group->intPinCount; ++k)
        targets.push_back(part->GetModelPinOfPin(part->GetIntPin(group->firstIntPin + k)));
  if (targets.empty())
    for (int i = 0; i < behavior->pins.GetSize(); ++i)
      if (CBehPin* pin = behavior->pins.GetAt(i); pin && platform::IEquals(pin->name, op.opPin))
        targets = {pin};
  if (targets.empty() && platform::IEquals(op.opPin, "All"))
    for (int i = 0; i < behavior->pins.GetSize(); ++i)
      if (CBehPin* pin = behavior->pins.GetAt(i)) targets.push_back(pin);
  if (targets.empty()) {
    const std::string prefix = platform::AsciiLower(op.opPin) + "_";
    for (int i = 0; i < behavior->pins.GetSize(); ++i) {
      CBehPin* pin = behavior->pins.GetAt(i);
      if (!pin) continue;
      const std::string name = platform::AsciiLower(pin->name);
      if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) continue;
      const std::string digits = name.substr(prefix.size());
      // Two digits at most keep std::stoi in range and limit the list to 100 entries.
      if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 2)
        continue;
      const auto bit = static_cast<std::size_t>(std::stoi(digits));
      // The pins may come in any order, so the list grows up to the highest bit seen and gaps stay
      // null. For a target "D", the pins D_2 and D_0 give three entries with bit 1 null.
      if (targets.size() <= bit) targets.resize(bit + 1, nullptr);
      targets[bit] = pin;
    }
  }
  const int width = static_cast<int>(targets.size());
  // A value holds 63 bits: a wider target reads as unknown and is written as unknown.
  const bool fits = width <= kHotSpotBits;
  long value = width == 0 || !fits ? -1 : 0;
  if (portState && fits) value = model->GetAppliedValue();
  for (int bit = 0; bit < width && fits && !portState; ++bit) {
    // The level starts below zero, so a null entry reads as unknown, and one unknown bit makes the
    // whole value unknown. With known levels 1, 0, 1 from bit 0 upwards the value is 5.
    std::int16_t level = -2, strength = 0;
    if (targets[bit]) behavior->GetPinOutput(*targets[bit], level, strength);
    if (level < 0) {
      value = -1;
      break;
    }
    if (level > 0) value |= 1L << bit;
  }
  const long next =
      fits ? NextHotSpotValue(operation, value, std::max(width, 1), op.opValue, false) : -1;
  // Each pin drives its bit; its wire and its model wait for the run.
  const auto drive = [&](CBehPin* pin, std::int32_t level) {
    // Gaps in the target list are null and drive nothing.
    if (!pin) return;
    if (auto* logic = dynamic_cast<TModelPin*>(pin)) {
      // Current, stored and output level are set together, so no older level remains in the pin to
      // replace the new one.
      logic->currentLevel = logic->storedLevel = logic->outputLevel = level;
      logic->currentStrength = logic->storedStrength = logic->outputStrength = 3;
    }
    doc->AddPendingDevice(pin->GetWire());
  };
  if (portState) {
    // For a port state the model spreads the value over its pins, so here only the wires have to
    // be queued.
    model->SetPinsFromValue(next);
    for (CBehPin* pin : targets) doc->AddPendingDevice(pin ? pin->GetWire() : nullptr);
  } else {
    for (int bit = 0; bit < width; ++bit)
      drive(targets[bit], next < 0 ? -1 : static_cast<std::int32_t>((next >> bit) & 1));
  }
  doc->AddToEvalList(behavior);
  doc->m_bDigitalStateDirty = 1;
  // For a port the value is read back from the model after the write, so the report carries what
  // the model holds.
  const std::int64_t shown = portState ? model->GetAppliedValue() : next;
  // The value travels as two 16-bit halves, with -1 in both for unknown: 0x12345 is sent as high 1
  // and low 0x2345.
  const auto high = static_cast<std::int32_t>(shown < 0 ? -1 : (shown >> 16) & 0xFFFF);
  const auto low = static_cast<std::int32_t>(shown < 0 ? -1 : shown & 0xFFFF);
  if (doc->m_pControl) {
    doc->m_pControl->FireInsertDigitalPortChange(part->GetRefName(), high, low, 0, 3, 1);
    if (doc->m_bRunActive)
      doc->m_pControl->FireChangeSourceState(part->GetRefName(), high, low,
                                             static_cast<std::int16_t>(width));
  }
  part->Invalidate(this, nullptr, false);
  // A "hold" pin goes high now and low again after its delay: the pin keeps the low level and
  // the time as its scheduled change, so a restart of the schedule posts it again.
  if (auto* hold = dynamic_cast<TModelPin*>(behavior->FindModelPin("hold"))) {
    hold->currentLevel = 1;
    hold->currentStrength = hold->storedStrength = hold->outputStrength = 3;
    hold->storedLevel = hold->outputLevel = 0;
    // A negative fall delay is raised to 0, so the release is never scheduled before the present
    // logic time.
    hold->scheduledTime = doc->m_logicTime + std::max<std::int64_t>(hold->GetFallDelay(), 0);
    doc->AddPendingDevice(hold->GetWire());
    CLogicEvent release;
    release.pin = hold;
    release.time = hold->scheduledTime;
    release.level = 0;
    release.strength = 3;
    doc->GetEventList().Post(release);
  }
  FinishEdit(true);
}

// Computes the value after one press, with -1 for unknown. Counting stops at the ends of the range
// and does not wrap around.
long CCircuitView::NextHotSpotValue(int operation, long value, int width, long setValue,
                                    bool countsDown) {
  // The highest value for the width: 3 bits give 7, and from 31 bits on the limit stays at
  // 0x7FFFFFFF.
  const long top = width >= 31 ? 0x7FFFFFFFL : (1L << width) - 1;
  // Counting from unknown starts at 0 in both directions. With 3 bits, up turns 6 into 7 and
  // leaves 7 as it is; down leaves 0 as it is.
  const auto up = [&](long v) { return v < 0 ? 0 : std::min(v + 1, top); };
  const auto down = [&](long v) { return v <= 0 ? 0 : v - 1; };
  switch (operation) {
    case 1:  // Toggle
      // Unknown is not 0, so it toggles to 0, and so does a group at any other nonzero value.
      return value == 0 ? 1 : 0;
    case 2:  // Increment
      return countsDown ? down(value) : up(value);
    case 3:  // Decrement
      return countsDown ? up(value) : down(value);
    case 4:  // Set High
      return 1;
    case 5:  // Set Low
      return 0;
    case 6:  // Set Unknown
      return -1;
    case 7:  // Set Value To...
      // One bit cannot hold more than 1, so a set value of 5 becomes 1 there; a negative value
      // passes through as unknown.
      return width == 1 && setValue >= 2 ? 1 : setValue;
    default:
      return value;
  }
}

// ---- Wire corners ---------------------------------------------------------------------------

void CCircuitView::WireToolClick(CPoint, CPoint point) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // Called while the drag anchor still holds the previous corner, before the calls at the end move
  // it.
  EraseWireFeedback();
  const CPoint anchor = doc->m_dragAnchor;
  CPoint end = point;
  // The longer direction wins and the other coordinate is taken from the anchor: from (0,0) a
  // press at (50,20) ends at (50,0). If both are equal the wire runs vertically, so (30,30) gives
  // (0,30).
  if (ViewModule().perpendicularWires) {
    if (std::abs(end.x - anchor.x) > std::abs(end.y - anchor.y))
      end.y = anchor.y;
    else
      end.x = anchor.x;
  }
  int index = -1;
  CSegment* segment = nullptr;
  // Runs after the alignment, so a nearby vertex or segment has the last word and may pull the end
  // slightly off the straight line.
  if (FindVertexAt(*doc, end.x, end.y, index) && VertexAt(*doc, index)) {
    end = VertexAt(*doc, index)->GetLocation();
  } else if (FindSegmentAt(*doc, end.x, end.y, segment) && segment && segment->GetVertex(0) &&
             segment->GetVertex(1) && segment->Distance(end.x, end.y) <= ClickPickDistance(*doc)) {
    const CPoint a = segment->GetVertex(0)->GetLocation();
    const CPoint b = segment->GetVertex(1)->GetLocation();
    const CPoint foot = segment->NearestPoint(end.x, end.y);
    // A foot that falls on one of the segment's ends is not used, so the point stays where it was.
    if (foot != a && foot != b && PointOnSegment(foot.x, foot.y, a.x, a.y, b.x, b.y)) end = foot;
  }
  // A press on the last corner has no length to draw and places no wire.
  if (end != anchor) {
    PlaceWire(*doc, anchor.x, anchor.y, end.x, end.y);
    // The repainted area is widened by 4 units, because a horizontal or vertical wire has a span
    // without height or width.
    const CRect span{std::min(anchor.x, end.x) - 4, std::min(anchor.y, end.y) - 4,
                     std::max(anchor.x, end.x) + 4, std::max(anchor.y, end.y) + 4};
    viewport()->update(OnPrepareDC().ToDevice(span));
  }
  // The end becomes the anchor of the next piece, which is how successive presses build a chain of
  // corners.
  doc->SetDragAnchor(end.x, end.y);
  doc->SetPreviousPoint(end.x, end.y);
  doc->SetCurrentPoint(end.x, end.y);
}

// ---- Probe tool -----------------------------------------------------------------------------

void CCircuitView::ShowProbeValue(int x, int y) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // Waiting devices are evaluated first, so that the tip shows the present levels. A subcircuit
  // view skips this step.
  if (!IsSubcircuitDoc()) doc->EvaluatePendingDevices(false, false);
  int index = -1;
  CSegment* segment = nullptr;
  CVertex* vertex = nullptr;
  if (FindVertexAt(*doc, x, y, index))
    vertex = VertexAt(*doc, index);
  else if (FindSegmentAt(*doc, x, y, segment) && segment)
    vertex = segment->GetVertex(0);
  if (!vertex) return;
  bool digital = false, undefined = false, analog = false;
  long bits = 0;
  int bitCount = 0;
  // Starts at 4 and is lowered by each digital wire, so the tip names the weakest strength among
  // the bits.
  int strength = 4;
  double voltage = 0;
  // A probed subcircuit's number that no wire of its model carries shows the undriven level.
  const bool probing = IsSubcircuitDoc();
  bool unresolved = false;
  // Each wire number at the vertex supplies one bit, the first one the lowest. States 1, 0, 1 give
  // the value 5 with a bit count of 3.
  for (std::int32_t number : vertex->WireIndices()) {
    const CWire* wire = doc->WireShownAt(number);
    if (!wire) {
      // A number without a wire still takes up a bit position, so the bits after it keep their
      // places. It shows as "?" when a subcircuit is probed and as "X" otherwise.
      unresolved = probing;
      undefined = true;
      digital = true;
      ++bitCount;
      continue;
    }
    if (wire->IsDigital()) {
      digital = true;
      if (wire->logicState < 0)
        undefined = true;
      else if (wire->logicState > 0)
        bits |= 1L << bitCount;
      strength = std::min<int>(strength, wire->logicStrength);
      ++bitCount;
    } else if (wire->value != CWire::kNoValue) {
      // With several analog wires at the vertex, the last one that has a value is shown.
      analog = true;
      voltage = wire->value;
    }
  }
  // Digital wins if both kinds are found, and an unresolved wire wins over an undefined level.
  // With neither kind there is no tip and the edit state stays as it was.
  if (digital)
    DrawStateTip(unresolved ? -2 : undefined ? -1 : bits, strength, x, y, bitCount);
  else if (analog)
    DrawValueTip(voltage, x, y);
  else
    return;
  doc->m_nEditKind = kEditProbePressed;
}

// Places the box above and to the right of the point and moves it if it comes near an edge of the
// window.
void CCircuitView::DrawValueTip(double value, int x, int y) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  const CRect client = ClientLogical();
  CRect box{x, static_cast<int>(y - 1.5 * kGrid), static_cast<int>(x + 5 * kGrid), y};
  // With the point at x 1000 and the window ending at 1400, the box spans 1000 to 1480. As 1480 is
  // above 1355, it moves left by 384 to 616 to 1096.
  if (box.right > client.right - 45)
    box = CRect{box.left - 4 * 96, box.top, box.right - 4 * 96, box.bottom};
  if (box.top < client.top - 15) box = CRect{box.left, box.top + 96, box.right, box.bottom + 96};
  tipRect_ = box;
  tipText_ = text;
  // With the mouse grabbed, the release reaches this view even if the pointer has left it.
  // CloseValueTip gives the mouse back.
  viewport()->grabMouse();
  viewport()->update(OnPrepareDC().ToDevice(tipRect_).adjusted(-2, -2, 2, 2));
}

// Builds a text of level and strength letter. The values -1 and -2 become "X" and "?"; a single
// bit may show as H or L, and the rest is hexadecimal, so 10 with strength 3 reads "A,s".
void CCircuitView::DrawStateTip(long value, int strength, int x, int y, int bits) {
  CCktDoc* doc = GetDocument();
  std::string level;
  if (value == -1)
    level = "X";
  else if (value == -2)
    level = "?";
  else if (bits == 1 && doc && doc->m_nUseHL)
    level = value ? "H" : "L";
  else {
    char hex[32];
    std::snprintf(hex, sizeof hex, "%lX", value);
    level = hex;
  }
  const char letter = strength <= 0 ? '?' : strength == 1 ? 'z' : strength == 2 ? 'r' : 's';
  const CRect client = ClientLogical();
  CRect box{x, static_cast<int>(y - 1.5 * kGrid), static_cast<int>(x + 3 * kGrid), y};
  if (box.right > client.right - 45)
    box = CRect{box.left - 4 * 96, box.top, box.right - 4 * 96, box.bottom};
  if (box.top < client.top - 15) box = CRect{box.left, box.top + 96, box.right, box.bottom + 96};
  tipRect_ = box;
  tipText_ = level + "," + letter;
  viewport()->grabMouse();
  viewport()->update(OnPrepareDC().ToDevice(tipRect_).adjusted(-2, -2, 2, 2));
}

// Undoes what the two tip methods set up: it erases the box, returns the edit state to idle and
// releases the mouse.
void CCircuitView::CloseValueTip() {
  CCktDoc* doc = GetDocument();
  const int grow = 2 + (doc ? doc->gridSpacing : 0);
  // The area has to be queued for repainting before tipRect_ is cleared; it is widened so that the
  // frame goes too.
  viewport()->update(OnPrepareDC().ToDevice(CRect{tipRect_.left - grow, tipRect_.top - grow,
                                                  tipRect_.right + grow, tipRect_.bottom + grow}));
  lastTipRect_ = tipRect_;
  tipRect_ = CRect{0, 0, 0, 0};
  tipText_.clear();
  if (doc) doc->m_nEditKind = kEditIdle;
  viewport()->releaseMouse();
}

void CCircuitView::PaintValueTip(QPainter& painter) const {
  // An empty text means that no tip is open, so CloseValueTip hides the tip by clearing it.
  if (tipText_.empty()) return;
  const CCktDoc* doc = GetDocument();
  painter.save();
  OnPrepareDC().Apply(painter);
  (void)doc;
  const std::uint32_t c = ViewModule().valueTipColour;
  // The colour holds red in its lowest byte, so 0x0000FF is pure red. A pen of width 0 draws one
  // pixel wide at any zoom.
  painter.setPen(QPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF), 0));
  painter.setBrush(Qt::white);
  const QRect box(QPoint(tipRect_.left, tipRect_.top), QPoint(tipRect_.right, tipRect_.bottom));
  painter.drawRect(box);
  painter.setPen(Qt::gray);
  QFont font = DrawingFont(kStandardFont);
  // The size is in logical units, since the view's transform is already applied: 96 * 0.8 = 76.8,
  // cut to 76. The text therefore scales with its box.
  font.setPixelSize(std::max(1, static_cast<int>(kGrid * 0.8)));
  painter.setFont(font);
  painter.drawText(box, Qt::AlignCenter, QString::fromStdString(tipText_));
  painter.restore();
}

}  // namespace skemora
