#include "skemora/CircuitView.h"

#include <QContextMenuEvent>
#include <QInputDialog>
#include <QMenu>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTransform>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "skemora/CCktDoc.h"
#include "skemora/CElementInList.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CLetter.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitQueries.h"
#include "skemora/ControlEvents.h"
#include "skemora/DocumentContext.h"
#include "skemora/DocumentRenames.h"
#include "skemora/ModelContext.h"
#include "skemora/WireGeometry.h"

namespace skemora {

namespace {

constexpr int kIdleState = 4;
constexpr int kPartMenu = 568;
constexpr int kTextMenu = 720;
constexpr int kWireMenu = 722;
constexpr int kAnalogCircuitMenu = 632;
constexpr int kDigitalCircuitMenu = 718;
constexpr int kFirstAutosaveMs = 200;
constexpr int kFastStepMs = 1;
constexpr int kSlowStepMs = 750;

int RoundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

// ---- Mapping --------------------------------------------------------------------------------

QPoint ViewMapping::ToDevice(CPoint p) const {
  const double s = static_cast<double>(viewportExtent) / windowExtent;
  return {RoundHalfUp((p.x - windowOrigin.x()) * s) + viewportOrigin.x(),
          RoundHalfUp((p.y - windowOrigin.y()) * s) + viewportOrigin.y()};
}

QRect ViewMapping::ToDevice(const CRect& r) const {
  const QPoint a = ToDevice(CPoint{r.left, r.top});
  const QPoint b = ToDevice(CPoint{r.right, r.bottom});
  // Right and bottom edges stay outside, as in the logical rectangle.
  return QRect(a, QPoint(b.x() - 1, b.y() - 1));
}

CPoint ViewMapping::ToLogical(QPoint d) const {
  const double s = static_cast<double>(windowExtent) / viewportExtent;
  return {RoundHalfUp((d.x() - viewportOrigin.x()) * s) + windowOrigin.x(),
          RoundHalfUp((d.y() - viewportOrigin.y()) * s) + windowOrigin.y()};
}

CRect ViewMapping::ToLogical(const QRect& d) const {
  const CPoint a = ToLogical(d.topLeft());
  const CPoint b = ToLogical(QPoint(d.right() + 1, d.bottom() + 1));
  return {a.x, a.y, b.x, b.y};
}

void ViewMapping::Apply(QPainter& painter) const {
  const double s = static_cast<double>(viewportExtent) / windowExtent;
  painter.setTransform(QTransform(s, 0, 0, s, viewportOrigin.x() - windowOrigin.x() * s,
                                  viewportOrigin.y() - windowOrigin.y() * s));
}

// ---- Creation -------------------------------------------------------------------------------

CCircuitView::CCircuitView(CCktDoc* doc, QWidget* parent) : CCktViewWidget(parent) {
  SetView(this);
  setObjectName("circuitView");
  timer3_.setSingleShot(true);
  connect(&timer3_, &QTimer::timeout, this, [this] { OnTimer(3); });
  connect(&timer13_, &QTimer::timeout, this, [this] { OnTimer(13); });
  connect(&timer14_, &QTimer::timeout, this, [this] { OnTimer(14); });
  setFocusPolicy(Qt::StrongFocus);
  horizontalScrollBar()->setRange(0, 0);
  verticalScrollBar()->setRange(0, 0);
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, &CCircuitView::OnScrollAction);
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &CCircuitView::OnScrollAction);
  if (doc) {
    doc->AddView(this);
    doc->m_pViewSeam = this;
  }
  UpdateScrollSizes();
}

CCircuitView::~CCircuitView() {
  if (CCktDoc* doc = GetDocument()) {
    doc->RemoveView(this);
    if (doc->m_pViewSeam == this) doc->m_pViewSeam = nullptr;
  }
}

CCktViewWidget* CCircuitView::Make(CCktDoc* doc, QWidget* parent) {
  auto* view = new CCircuitView(doc, parent);
  view->OnInitialUpdate();
  return view;
}

void CCircuitView::OnInitialUpdate() {
  UpdateScrollSizes();
  CCktDoc* doc = GetDocument();
  if (doc) {
    doc->m_nEditKind = kIdleState;
    if (doc->m_bWiresDirty) RebuildWires(1);
  }
  timer14_.start(kFirstAutosaveMs);
  timer13_.start(autosavePeriod);
  keptTimerId_ = 14;
}

bool CCircuitView::IsSubcircuitDoc() const {
  const CCktDoc* doc = GetDocument();
  return doc && doc->isSubcircuit;
}

// ---- Zoom and scrolling ---------------------------------------------------------------------

double CCircuitView::GetZoomFactor() const {
  return GetDocument() ? GetDocument()->zoomFactor : 1.0;
}

ViewMapping CCircuitView::OnPrepareDC() const {
  ViewMapping m;
  double z = GetZoomFactor();
  const CCktDoc* doc = GetDocument();
  if (doc && doc->showBorder) m.windowOrigin = QPoint(-kBorderMargin, -kBorderMargin);
  const QPoint pos = GetScrollPosition();
  m.viewportOrigin =
      QPoint(static_cast<int>(-pos.x() * kScale * z), static_cast<int>(-pos.y() * kScale * z));
  if (z == 0) z = 1.0;
  if (z < 1) {
    m.viewportExtent = 1000;
    m.windowExtent = static_cast<int>(1000 / z + 0.5);
  } else {
    m.windowExtent = 1000;
    m.viewportExtent = static_cast<int>(z * 1000 + 0.5);
  }
  return m;
}

void CCircuitView::SetZoom(double z) {
  if (CCktDoc* doc = GetDocument()) doc->zoomFactor = std::clamp(z, kMinZoom, kMaxZoom);
  UpdateScrollSizes();
}

void CCircuitView::SetZoomKeepCentre(double userZoom) {
  const ViewMapping old = OnPrepareDC();
  SetZoom(userZoom / kScale);
  const double z = GetZoomFactor();
  DocContext().settings.zoomFactor = z;
  const QSize client = viewport()->size();
  const CRect logical = old.ToLogical(QRect(QPoint(0, 0), client));
  const int cx = (logical.left + logical.right) / 2;
  const int cy = (logical.top + logical.bottom) / 2;
  const int hw = static_cast<int>(client.width() / (z * kScale)) / 2;
  const int hh = static_cast<int>(client.height() / (z * kScale)) / 2;
  // The scroll position counts from the window origin, which the border moves.
  ScrollToPosition(static_cast<int>((cx - old.windowOrigin.x()) / kScale) - hw,
                   static_cast<int>((cy - old.windowOrigin.y()) / kScale) - hh);
  viewport()->update();
}

void CCircuitView::UpdateScrollSizes() {
  const double z = GetZoomFactor();
  const QSize client = viewport()->size();
  const int w = static_cast<int>(client.width() / (z * kScale));
  const int h = static_cast<int>(client.height() / (z * kScale));
  page_ = QSize(std::max(1, w * 9 / 10), std::max(1, h * 9 / 10));
  line_ = QSize(std::max(1, w / 10), std::max(1, h / 10));
  SetBars();
}

void CCircuitView::SetBars() {
  // Each bar's page is page × 10 / 9 (the visible part) and its range ends one page before
  // the total.
  settingBars_ = true;
  const auto set = [](QScrollBar* bar, int page, int line) {
    const int pageStep = std::max(1, page * 10 / 9);
    bar->setPageStep(pageStep);
    bar->setSingleStep(line);
    bar->setRange(0, std::max(0, kDrawingExtent - pageStep));
  };
  set(horizontalScrollBar(), page_.width(), line_.width());
  set(verticalScrollBar(), page_.height(), line_.height());
  settingBars_ = false;
}

QPoint CCircuitView::GetScrollPosition() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CCircuitView::ScrollToPosition(int x, int y) {
  horizontalScrollBar()->setValue(std::clamp(x, 0, horizontalScrollBar()->maximum()));
  verticalScrollBar()->setValue(std::clamp(y, 0, verticalScrollBar()->maximum()));
}

void CCircuitView::scrollContentsBy(int dx, int dy) {
  // dx, dy are scroll units (old − new); the contents move by the difference of the pixel
  // offsets, and with the border the fixed top and left strips are painted again.
  const double z = GetZoomFactor() * kScale;
  const QPoint now = GetScrollPosition();
  const QPoint old(now.x() + dx, now.y() + dy);
  const int px = static_cast<int>(z * old.x()) - static_cast<int>(z * now.x());
  const int py = static_cast<int>(z * old.y()) - static_cast<int>(z * now.y());
  if (px == 0 && py == 0) return;
  viewport()->scroll(px, py);
  const CCktDoc* doc = GetDocument();
  if (doc && doc->showBorder) {
    constexpr int kStrip = 96 / 5;
    if (py) viewport()->update(QRect(0, 0, viewport()->width(), kStrip));
    if (px) viewport()->update(QRect(0, 0, kStrip, viewport()->height()));
  }
}

void CCircuitView::OnScrollAction(int action) {
  if (action == QAbstractSlider::SliderNoAction || settingBars_) return;
  MakeActiveProject();
}

void CCircuitView::MakeActiveProject() {
  CCktDoc* doc = GetDocument();
  if (doc && doc->m_pControl) doc->m_pControl->FireSetActiveProject(doc->GetTitle());
}

void CCircuitView::resizeEvent(QResizeEvent* event) {
  CCktViewWidget::resizeEvent(event);
  UpdateScrollSizes();
}

// ---- Input ----------------------------------------------------------------------------------

void CCircuitView::wheelEvent(QWheelEvent* event) {
  if (horizontalScrollBar()->maximum() == 0 && verticalScrollBar()->maximum() == 0) return;
  const QPoint angle = event->angleDelta();
  const int delta = angle.y() != 0 ? angle.y() : angle.x();
  const Qt::KeyboardModifiers keys = event->modifiers();
  if (keys == Qt::ShiftModifier) {
    SetZoomKeepCentre(GetZoomFactor() * kScale * (delta > 0 ? 1.1 : 0.9));
    event->accept();
    return;
  }
  if (keys == Qt::ControlModifier) {
    const int step = std::min(-delta, page_.width());
    MakeActiveProject();
    ScrollToPosition(GetScrollPosition().x() + step, GetScrollPosition().y());
    viewport()->repaint();
    event->accept();
    return;
  }
  CCktViewWidget::wheelEvent(event);
}

void CCircuitView::keyPressEvent(QKeyEvent* event) {
  const CCktDoc* doc = GetDocument();
  const bool idle = doc && doc->m_nEditKind == kIdleState;
  QScrollBar* bar = nullptr;
  QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
  switch (event->key()) {
    case Qt::Key_Left:
      bar = horizontalScrollBar();
      action = QAbstractSlider::SliderSingleStepSub;
      break;
    case Qt::Key_Right:
      bar = horizontalScrollBar();
      action = QAbstractSlider::SliderSingleStepAdd;
      break;
    case Qt::Key_Up:
      bar = verticalScrollBar();
      action = QAbstractSlider::SliderSingleStepSub;
      break;
    case Qt::Key_Down:
      bar = verticalScrollBar();
      action = QAbstractSlider::SliderSingleStepAdd;
      break;
    default:
      break;
  }
  if (bar && idle) bar->triggerAction(action);
  // Arrows are not scrolled a second time by the scroll area; the key goes on to the frame.
  QWidget::keyPressEvent(event);
}

// ---- Painting and invalidation --------------------------------------------------------------

// ---- Context menu ---------------------------------------------------------------------------

QString CCircuitView::MenuCaption(int menuId) {
  switch (menuId) {
    case kPartMenu:
      return "Part Operations";
    case kTextMenu:
      return "Text Comment Operations";
    case kWireMenu:
      return "Wire Operations";
    case kAnalogCircuitMenu:
    case kDigitalCircuitMenu:
      return "Circuit Operations";
    default:
      return QString();
  }
}

void CCircuitView::contextMenuEvent(QContextMenuEvent* event) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  event->accept();
  MakeActiveProject();
  Context().currentDocument = doc;
  if (doc->m_pControl) {
    doc->m_pControl->SetCurrentDocument(doc);
    doc->m_pControl->MakeCurrentControl();
  }
  const ViewMapping mapping = OnPrepareDC();
  const QPoint local = viewport()->mapFromGlobal(event->globalPos());
  const CPoint logical = mapping.ToLogical(local);
  const CRect client = mapping.ToLogical(QRect(QPoint(0, 0), viewport()->size()));
  const std::int32_t limit = kScale * kDrawingExtent;
  const CPoint at = ClampAndSnapPoint(client, logical.x, logical.y, false, doc->gridSpacing, limit);
  doc->SetLastClickPoint(at.x, at.y);
  doc->SetCurrentPoint(at.x, at.y);
  if (doc->m_nEditKind != kIdleState) return;
  const CPoint snapped = doc->snapToGrid ? ClampAndSnapPoint(client, logical.x, logical.y, true,
                                                             doc->gridSpacing, limit)
                                         : at;
  const auto show = [&](int menu) {
    if (showMenu)
      showMenu(menu, event->globalPos());
    else {
      QMenu popup(MenuCaption(menu), this);
      popup.setTitle(MenuCaption(menu));
      popup.exec(event->globalPos());
    }
  };
  const auto partAt = [&]() -> CPart* {
    const std::vector<CElementInList*>& listed = doc->parts.Slots();
    for (auto it = listed.rbegin(); it != listed.rend(); ++it)
      if (*it && (*it)->IsPart() && static_cast<CPart*>(*it)->HitTest(at, 0))
        return static_cast<CPart*>(*it);
    return nullptr;
  };
  if (partAt()) {
    if (IsSubcircuitDoc()) return;
    FinishEdit(false);
    if (CPart* part = partAt()) doc->AddDirtyPart(part);
    if (doc->m_pControl) doc->m_pControl->FireNotifyDirtyMenus();
    show(kPartMenu);
    return;
  }
  int index = -1;
  if (FindLabelAt(*doc, snapped.x, snapped.y, index)) {
    FinishEdit(false);
    if (!FindLabelAt(*doc, snapped.x, snapped.y, index)) return;
    doc->AddDirtyText(doc->textFields.GetAt(index));
    show(kTextMenu);
    return;
  }
  if (FindVertexAt(*doc, snapped.x, snapped.y, index)) {
    FinishEdit(false);
    auto* vertex = static_cast<CVertex*>(doc->vertices.GetAt(index));
    if (vertex && !vertex->GetMark()) doc->AddDirtyVertex(vertex);
    show(kWireMenu);
    return;
  }
  CSegment* segment = nullptr;
  if (FindSegmentAt(*doc, snapped.x, snapped.y, segment) && segment) {
    FinishEdit(false);
    CVertex* vertex = segment->GetVertex(0);
    if (vertex && !vertex->GetMark()) {
      doc->AddDirtyVertex(vertex);
      doc->AddDirtySegment(segment);
    }
    show(kWireMenu);
    return;
  }
  show(doc->m_nCircuitMode != 0 ? kAnalogCircuitMenu : kDigitalCircuitMenu);
}

void CCircuitView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), Qt::white);
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  Context().currentDocument = doc;
  if (doc->m_pControl) {
    doc->m_pControl->SetCurrentDocument(doc);
    doc->m_pControl->MakeCurrentControl();
  }
  const ViewMapping mapping = OnPrepareDC();
  mapping.Apply(painter);
  const auto drawAll = [&](CMyObArray& list) {
    for (int i = 0; i < list.GetSize(); ++i)
      if (CElementInList* e = list.GetAt(i))
        e->Draw(&painter, doc, doc->m_nEditKind, doc->drawingMode);
  };
  drawAll(doc->parts);
  drawAll(doc->segments);
  drawAll(doc->vertices);
  drawAll(doc->textFields);
}

void CCircuitView::RepaintAll() { viewport()->repaint(); }

void CCircuitView::InvalidateAll() { viewport()->update(); }

CRect CCircuitView::ToDevice(const CRect& rect) const {
  const QRect r = OnPrepareDC().ToDevice(rect);
  return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

CPoint CCircuitView::ToDevice(CPoint point) const {
  const QPoint p = OnPrepareDC().ToDevice(point);
  return {p.x(), p.y()};
}

void CCircuitView::InvalidateRect(const CRect& r, bool) {
  viewport()->update(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)).normalized());
}

// ---- Redraw protocol -----------------------------------------------------------------------

namespace {

void Widen(CRect& r, const CRect& add) {
  r.left = std::min(r.left, add.left);
  r.top = std::min(r.top, add.top);
  r.right = std::max(r.right, add.right);
  r.bottom = std::max(r.bottom, add.bottom);
}

void Widen(CRect& r, CPoint p) { Widen(r, CRect{p.x, p.y, p.x, p.y}); }

bool HasAny(const CMyObArray& list) {
  for (const CElementInList* e : list.Slots())
    if (e) return true;
  return false;
}

CRect DirtyBounds(const CCktDoc& doc, const CCircuitView::PointPairs& pairs, bool texts) {
  CRect r{1000000, 1000000, -1, -1};
  for (const auto& [a, b] : pairs) {
    Widen(r, a);
    Widen(r, b);
  }
  for (const CElementInList* e : doc.m_dirtyVertices.Slots())
    if (e) Widen(r, static_cast<const CVertex*>(e)->GetLocation());
  for (const CElementInList* e : doc.m_dirtyParts.Slots())
    if (e) Widen(r, static_cast<const CPart*>(e)->GetDrawBounds());
  if (texts)
    for (const CElementInList* e : doc.m_dirtyTexts.Slots())
      if (const auto* text = dynamic_cast<const CLetter*>(e)) Widen(r, text->bounds);
  if (r.bottom == -1) r = CRect{0, 0, 0, 0};
  return GrowRectBy4(r);
}

}  // namespace

CRect CCircuitView::GetDirtyBounds(const PointPairs& pairs) const {
  const CCktDoc* doc = GetDocument();
  return doc ? DirtyBounds(*doc, pairs, true) : GrowRectBy4(CRect{});
}

CRect CCircuitView::GetDirtyBoundsWithoutTexts(const PointPairs& pairs) const {
  const CCktDoc* doc = GetDocument();
  return doc ? DirtyBounds(*doc, pairs, false) : GrowRectBy4(CRect{});
}

void CCircuitView::RedrawDirty() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  if (!HasAny(doc->m_dirtySegments) && !HasAny(doc->m_dirtyVertices) &&
      !HasAny(doc->m_dirtyTexts) && !HasAny(doc->m_dirtyParts))
    return;
  InvalidateDirtyArea();
  DeselectWireItems();
  DeselectParts();
}

void CCircuitView::InvalidateDirtyArea() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  const double z = GetZoomFactor();
  // A moved selection's stretch segments come with the move; none here.
  const PointPairs stretch;
  if (stretch.empty() && !HasAny(doc->m_dirtyVertices) && !HasAny(doc->m_dirtyParts) &&
      !HasAny(doc->m_dirtyTexts))
    return;
  CRect r = GetDirtyBounds(stretch);
  const double e = 1 + 3 / z;
  r = CRect{static_cast<int>(r.left - e), static_cast<int>(r.top - e),
            static_cast<int>(r.right + e), static_cast<int>(r.bottom + e)};
  InvalidateRect(ToDevice(r), true);
  for (CElementInList* e2 : doc->m_dirtyParts.Slots())
    if (e2) static_cast<CPart*>(e2)->Invalidate(this, nullptr, false);
  for (CElementInList* e2 : doc->m_dirtyTexts.Slots())
    if (e2) e2->Invalidate(this, nullptr, false, doc);
}

void CCircuitView::DeselectWireItems() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  for (CMyObArray* list : {&doc->m_dirtySegments, &doc->m_dirtyVertices}) {
    for (CElementInList* e : list->Slots()) {
      if (!e) continue;
      e->Invalidate(this, nullptr, false, doc);
      e->SetMark(0);
      e->Release();
    }
    list->RemoveAll();
    list->ResetCounters();
  }
  for (CElementInList* e : doc->m_dirtyTexts.Slots()) {
    if (!e) continue;
    e->Invalidate(this, nullptr, true, doc);
    e->SetMark(0);
  }
  doc->m_dirtyTexts.RemoveAll();
  doc->m_dirtyTexts.ResetCounters();
}

void CCircuitView::DeselectParts() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  for (CElementInList* e : doc->m_dirtyParts.Slots()) {
    if (!e) continue;
    static_cast<CPart*>(e)->Invalidate(this, nullptr, false);
    e->SetMark(0);
  }
  doc->m_dirtyParts.RemoveAll();
  doc->m_dirtyParts.ResetCounters();
}

void CCircuitView::DrawDirty(QPainter& painter) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  for (CMyObArray* list :
       {&doc->m_dirtySegments, &doc->m_dirtyVertices, &doc->m_dirtyParts, &doc->m_dirtyTexts})
    for (CElementInList* e : list->Slots())
      if (e) e->Draw(&painter, doc, doc->m_nEditKind, doc->drawingMode);
}

bool CCircuitView::FinishEdit(bool flag) {
  CCktDoc* doc = GetDocument();
  if (!doc) return false;
  RedrawDirty();
  doc->m_nEditKind = kIdleState;
  doc->m_nTool = kIdleState;  // selection kind: none
  if (doc->m_bWiresDirty &&
      (doc->showNodeNos || doc->showNodeVoltages || doc->showNodeVoltageText)) {
    const bool updated = updateCircuit ? updateCircuit(flag) : RebuildWires(flag ? 1 : 0);
    if (!updated) return false;
  }
  if (doc->m_pControl) {
    if (doc->IsAnalogModeCkt()) doc->m_pControl->FireInsertSimSetup();
    doc->m_pControl->FireNotifyDirtyMenus();
  }
  return true;
}

// ---- Timers ---------------------------------------------------------------------------------

const QTimer& CCircuitView::Timer(int id) const {
  return id == 3 ? timer3_ : id == 13 ? timer13_ : timer14_;
}

void CCircuitView::OnTimer(int id) {
  CCktDoc* doc = GetDocument();
  if (id == 3) {
    timer3_.stop();
    runStepTimerId_ = 0;
    if (!doc || !(doc->IsDigitalCkt() || doc->IsNeutralCkt())) return;
    if (doc->m_logicRunSpeed != 0) doc->AdvanceLogicTime();
    ArmLogicStep(doc->m_logicRunSpeed);
    return;
  }
  if (id != keptTimerId_) return;
  if (doc) doc->m_bAutosaveRequested = true;
  timer14_.stop();
  timer13_.start(autosavePeriod);
  keptTimerId_ = 13;
}

void CCircuitView::ArmLogicStep(int speed) {
  if (speed != 1 && speed != 2) return;
  timer3_.start(speed == 1 ? kFastStepMs : kSlowStepMs);
  runStepTimerId_ = 3;
}

// ---- Editing seams --------------------------------------------------------------------------

bool CCircuitView::DrawWireBetween(QPainter*, std::int32_t, std::int32_t, std::int32_t,
                                   std::int32_t, bool) {
  // The wire tool is not part of the view yet: nothing drawn, nothing to undo.
  return false;
}

void CCircuitView::RenameNetAt(CVertex* vertex, const std::string& name) {
  CCktDoc* doc = GetDocument();
  if (!doc || !vertex) return;
  if (CWire* wire = FindWireOfVertex(*doc, vertex)) RenameNetRecorded(*doc, *wire, name);
}

bool CCircuitView::EditWireName(std::string& name) { return EditTextField("Edit Wire Name", name); }

bool CCircuitView::EditTextField(const std::string& caption, std::string& text) {
  bool ok = false;
  const QString edited =
      QInputDialog::getText(this, QString::fromStdString(caption), QString(), QLineEdit::Normal,
                            QString::fromStdString(text), &ok);
  if (ok) text = edited.toStdString();
  return ok;
}

}  // namespace skemora
