// Copy, Cut and Paste through the module scrap, and the circuit picture on the system
// clipboard.
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitView.h"
#include "skemora/ControlEvents.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModuleScrap.h"
#include "skemora/TPointPair.h"
#include "skemora/WireGeometry.h"

namespace skemora {

namespace {

// Moves the selection between the circuit, the module scrap and the system clipboard. Copy and Cut
// fill the scrap from the document's dirty lists, which hold what is picked, and also put a
// picture of the selection on the clipboard. Cut then detaches and deletes the originals and joins
// the wires left at the cut ends, so the scrap must be filled before anything is deleted. Paste
// runs the other way: it rebuilds the scrap's objects as the new selection, shifts them to the
// pointer or the middle of the view, and starts a move that goes on with the pointer.
constexpr const char* kClipboardRefusal = "ERROR: Cannot access the Clipboard!";
constexpr const char* kProbingRefusal = "Subcircuit is open for probing.  Can't delete.";

template <typename T>
std::vector<T*> Members(const CMyObArray& list) {
  // The result is a copy of the pointers, so a caller may change the list while it walks the
  // result. Empty slots and objects of another type drop out, since dynamic_cast gives null for
  // both.
  std::vector<T*> out;
  for (CElementInList* e : list.Slots())
    if (auto* t = dynamic_cast<T*>(e)) out.push_back(t);
  return out;
}

// The application's name as the module shows it in captions.
std::string ApplicationName() {
  const QString name = QCoreApplication::applicationName();
  return name.isEmpty() ? std::string("Zantrax") : name.toStdString();
}

}  // namespace

CPoint CCircuitView::ScalePictureSize(CPoint size) const {
  const auto scale = [this](int v) {
    // The product is formed in 64 bits and each division truncates in turn, so the order counts.
    // With pictureScaleA 300, pictureScaleB 100 and v 100, it goes 100000, 333, 33300, 333, and at
    // zoom 1 the result is 666. pictureScaleA must not be zero.
    const long long scaled = static_cast<long long>(v) * 1000 / pictureScaleA * pictureScaleB / 100;
    return static_cast<int>(std::trunc(GetZoomFactor() * static_cast<double>(scaled) * 2));
  };
  return CPoint{scale(size.x), scale(size.y)};
}

void CCircuitView::CopyPicture(bool wholeCircuit) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  const CRect extent = GetCircuitExtent(wholeCircuit);
  // The margin is wider at the right and bottom: an extent from 0 to 100 becomes -8 to 111, a
  // width of 119.
  pictureRect_ = CRect{extent.left - 8, extent.top - 8, extent.right + 11, extent.bottom + 11};
  const int width = pictureRect_.right - pictureRect_.left;
  const int height = pictureRect_.bottom - pictureRect_.top;
  const double z = GetZoomFactor();
  // At least one pixel each way, because a QImage of zero size is null and cannot be painted on. A
  // width of 119 at zoom 1.5 gives 178.5, which rounds to 179.
  const QSize pixels(std::max(1, static_cast<int>(std::lround(width * z))),
                     std::max(1, static_cast<int>(std::lround(height * z))));
  QImage picture(pixels, QImage::Format_ARGB32);
  picture.fill(Qt::white);
  // Its physical size: hundredths of a millimetre.
  const CPoint physical = ScalePictureSize(CPoint{width, height});
  if (physical.x > 0 && physical.y > 0) {
    // A metre is 100000 hundredths of a millimetre, so 500 pixels over a physical width of 10000
    // give 5000 dots per metre. The test above keeps a zero size out of the division.
    picture.setDotsPerMeterX(static_cast<int>(pixels.width() * 100000.0 / physical.x));
    picture.setDotsPerMeterY(static_cast<int>(pixels.height() * 100000.0 / physical.y));
  }
  {
    // The inner block ends the painter before the picture is handed on.
    QPainter painter(&picture);
    painter.scale(z, z);
    // Set after the scale, the shift still works in sheet units: the rectangle's top-left corner
    // lands on pixel 0,0 at any zoom.
    painter.translate(-pictureRect_.left, -pictureRect_.top);
    CreateDrawingFonts(doc->gridSpacing);
    const auto drawAll = [&](const CMyObArray& list, bool selectedOnly) {
      for (CElementInList* e : list.Slots())
        if (e && (!selectedOnly || e->GetMark())) e->Draw(&painter, doc, 4, 0);
    };
    drawAll(doc->textFields, !wholeCircuit);
    drawAll(doc->parts, !wholeCircuit);
    for (CElementInList* e : doc->segments.Slots()) {
      auto* segment = static_cast<CSegment*>(e);
      // A wire needs both end vertices to be drawn. The cast leaves an empty slot null, so this
      // one test covers it too.
      if (!segment || !segment->GetVertex(0) || !segment->GetVertex(1)) continue;
      if (!wholeCircuit && !segment->GetMark()) continue;
      segment->Draw(&painter, doc, 4, 0);
    }
    drawAll(doc->vertices, !wholeCircuit);
    DeleteDrawingFonts();
  }
  // A putPicture hook, when set, takes the place of the system clipboard, and its result decides
  // on the message below.
  const bool placed = putPicture ? putPicture(picture) : [&] {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setImage(picture);
    return true;
  }();
  if (!placed) {
    QApplication::beep();
    platform::ShowMessage(kClipboardRefusal, ApplicationName(), platform::Buttons::Ok,
                          platform::Icon::Warning);
  }
}

void CCircuitView::CopyToScrap() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  ModuleScrap& scrap = Scrap();
  // Cleared first, so that the tests below see only a failure of this copy.
  scrap.error = false;
  drawMode_ = 1;
  ClearScrap();
  if (scrap.error) return;
  CopySelectionToScrap(*doc);
  CopySelectedTextsToScrap(*doc);
  if (scrap.error) return;
  CopyPicture(false);
  drawMode_ = 0;
  if (doc->m_pControl) doc->m_pControl->FireNotifyDirtyMenus();
}

void CCircuitView::CutToScrap() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  CopyPicture(false);
  ClearScrap();
  CopySelectionToScrap(*doc);
  // All parts are checked before the first is detached, so a refusal leaves the circuit whole.
  for (const CPart* part : Members<CPart>(doc->m_dirtyParts))
    if (part->IsSubcircuit() && part->IsProbingWindowOpen()) {
      platform::Alert(kProbingRefusal);
      return;
    }
  ControlEvents* events = doc->m_pControl;
  for (CPart* part : Members<CPart>(doc->m_dirtyParts)) {
    // Taken while the part still exists; the events name it by this string. Ammeters and
    // voltmeters fire no event but are detached like the rest.
    const std::string name = part->GetRefName();
    if (part->IsAmmeter() || part->IsVoltmeter()) {
    } else if (part->IsDigital()) {
      if (part->IsDigitalProbe() && events) events->FireRemoveDigitalMeterFromGraphs(name);
      if (events) events->FireUpdateAllPureDigitalViews(0.0);
    } else if (part->IsDigitalSource() || part->IsDigitalProbe() || part->IsMarker()) {
      if (events) events->FireRemoveDigitalPortFromList_X(name);
    }
    part->DetachFromWires();
  }
  ModuleScrap& scrap = Scrap();
  // Holds plain pointers to objects that stay in the scrap; it serves only to write the text form.
  CCktDoc::Scrap text;
  for (CElementInList* e : scrap.segments->Slots())
    if (auto* pair = dynamic_cast<TPointPair*>(e)) text.segments.push_back(pair);
  for (CElementInList* e : scrap.texts->Slots())
    if (auto* letter = dynamic_cast<CLetter*>(e)) text.texts.push_back(letter);
  scrap.lastScrapText = doc->WriteScrapText(text);

  // The end points are copied as plain coordinates, so the merge after the deletion needs none of
  // the deleted wires.
  PointPairs pairs;
  for (const TPointPair* pair : text.segments)
    pairs.emplace_back(CPoint{pair->x1, pair->y1}, CPoint{pair->x2, pair->y2});
  DeleteSelection(true, nullptr);
  MergeWiresAtPointPairs(pairs);
  doc->m_bWiresDirty = 1;
  doc->m_bNetsChanged = 1;
  doc->m_nTool = 0;
  viewport()->update();
  if (events) events->FireNotifyDirtyMenus();
}

void CCircuitView::PasteFromScrap() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  FinishEdit(false);
  doc->OpenUndoCommand("Paste");
  SetPasteDrag(true);
  RedrawDirty();
  PasteScrap(*doc);

  // Finds the top-left corner of what was pasted. A part at 40,60 and a text with left 30 and top
  // 80 give 30,60; with the target at 100,100 everything moves by 70,40.
  int minX = INT_MAX, minY = INT_MAX;
  for (CPart* part : Members<CPart>(doc->m_dirtyParts)) {
    part->SetDocument(doc);
    minX = std::min(minX, part->GetPosition().x);
    minY = std::min(minY, part->GetPosition().y);
  }
  for (const CVertex* vertex : Members<CVertex>(doc->m_dirtyVertices)) {
    minX = std::min(minX, vertex->GetX());
    minY = std::min(minY, vertex->GetY());
  }
  for (const CLetter* text : Members<CLetter>(doc->m_dirtyTexts)) {
    minX = std::min(minX, text->bounds.left);
    minY = std::min(minY, text->bounds.top);
  }
  // Still INT_MAX means no part, vertex or text was pasted; zero keeps the subtractions below in
  // range.
  if (minX == INT_MAX) minX = 0;
  if (minY == INT_MAX) minY = 0;

  // The pasted objects come where the user looks: their top-left corner at the pointer when
  // it is over the view, else centred in the view (the menu bar's Paste, a key with the pointer
  // elsewhere). The window's top-left corner lies on the sheet's margin, outside its border.
  const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
  CPoint at;
  if (viewport()->rect().contains(pointer)) {
    at = PointerToLogical(pointer);
  } else {
    const CRect pasted = GetCircuitExtent(false);
    const CPoint middle = PointerToLogical(viewport()->rect().center());
    // Puts the middle of the pasted extent on the middle of the view. With an extent from 30 to
    // 90, minX 40 and the view's middle at 200, at.x is 180; the shift of 140 takes the middle
    // from 60 to 200.
    at = CPoint{middle.x - ((pasted.left + pasted.right) / 2 - minX),
                middle.y - ((pasted.top + pasted.bottom) / 2 - minY)};
  }
  // Keeps the target corner off negative coordinates.
  at = CPoint{std::max(0, at.x), std::max(0, at.y)};
  doc->SetCurrentPoint(at.x, at.y);
  // The three calls share one shift, so the pasted parts, vertices and labels keep their places
  // relative to each other.
  MoveSelectedParts(at.x - minX, at.y - minY, true);
  MoveSelectedVertices(at.x - minX, at.y - minY, true);
  MoveSelectedLabels(at.x - minX, at.y - minY, true);

  CreateDrawingFonts(doc->gridSpacing);
  if (doc->snapToGrid) {
    // Only the current point is snapped, after the shift; the objects are not moved again here.
    const CPoint snapped = SnapToGrid(at.x, at.y, doc->gridSpacing);
    doc->SetCurrentPoint(snapped.x, snapped.y);
  }
  BeginMoveSelection();
  DeleteDrawingFonts();
  doc->m_nTool = 6;
  doc->m_bWiresDirty = 1;
  doc->SetModifiedFlag(true);
  viewport()->update();
  if (doc->m_pControl) doc->m_pControl->FireNotifyDirtyMenus();
}

}  // namespace skemora
