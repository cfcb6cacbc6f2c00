/*
 * Shows one circuit document in a scrolling window and turns keys, wheel, menus and timers into
 * actions on that document. Zoom and scroll position meet in the mapping that OnPrepareDC builds,
 * and painting, hit tests and invalidation here go through it. Commands enter at OnCmdMsg, which
 * serves the part-name ranges itself and hands other ids to OnCommand. Selections live in the
 * document's dirty lists: an edit fills them, FinishEdit commits or redraws them, and the Deselect
 * methods empty them, so the area to repaint must be computed first. A circuit just read is fitted
 * late, from a timer started by the first paint, because the window's size is not settled before
 * then.
 */
#include "skemora/CircuitView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTransform>
#include <QWheelEvent>

#include <QApplication>
#include <QPixmap>
#include <QPolygon>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>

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
#include "skemora/WireEditing.h"
#include "skemora/WireGeometry.h"
#include "platform/EditTextFieldDlg.h"
#include "platform/Contexts.h"
#include "platform/Messages.h"

namespace skemora {

namespace {

// Stored in m_nEditKind when no edit runs; FinishEdit also stores it in m_nTool for "no selection
// kind". Idle is therefore not zero, and a test for zero would not find it.
constexpr int kIdleState = 4;
constexpr int kPartMenu = 568;
constexpr int kTextMenu = 720;
constexpr int kWireMenu = 722;
constexpr int kAnalogCircuitMenu = 632;
constexpr int kDigitalCircuitMenu = 718;
constexpr int kFirstAutosaveMs = 200;
constexpr int kFastStepMs = 1;
constexpr int kSlowStepMs = 750;

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2. A plain cast would cut both
// toward zero and make the pixel around the origin twice as wide as the others.
int RoundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

constexpr int kAutoScrollPeriodMs = 100;
constexpr int kFitCommand = 40158;
constexpr int kDeleteCommand = 40045;
constexpr int kDrawingWire = 2;
// Indexed like the lists array in OnCmdMsg. The starts lie 200 ids apart, so the first two lists
// have room for 200 names each before their ids reach the next range.
constexpr int kRangeStarts[3] = {33500, 33700, 33900};

// The modifier a Shift or Control key press adds (platforms differ in whether the key's own
// event reports it already).
Qt::KeyboardModifiers ModifierOfKey(int key) {
  return key == Qt::Key_Control ? Qt::ControlModifier
         : key == Qt::Key_Shift ? Qt::ShiftModifier
                                : Qt::NoModifier;
}

// Taken from the steady clock, so a change of the system time does not upset the waits computed
// from it. Its zero point has no meaning; use differences.
std::int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// The state is made on the first call, and the same call registers its reset with the platform
// contexts. The second static makes that registration happen once, however often the function is
// called.
ViewModuleState& ViewModule() {
  static ViewModuleState state;
  static const bool registered = platform::AddContextReset([] { state.Reset(); });
  (void)registered;
  return state;
}

// ---- Mapping --------------------------------------------------------------------------------

QPoint ViewMapping::ToDevice(CPoint p) const {
  // Pixels per logical unit. With extents 1000 over 2000 the ratio is 0.5, so x = 100 with window
  // origin 0 and viewport origin -30 lands on pixel 50 - 30 = 20.
  const double s = static_cast<double>(viewportExtent) / windowExtent;
  // The scaled distance is rounded before the whole-pixel viewport origin is added. Scrolling
  // therefore shifts every point by the same number of pixels and cannot change how a point
  // rounds.
  return {RoundHalfUp((p.x - windowOrigin.x()) * s) + viewportOrigin.x(),
          RoundHalfUp((p.y - windowOrigin.y()) * s) + viewportOrigin.y()};
}

// QRect counts its last pixel as part of itself, CRect does not. At a ratio of 1 with zero
// origins, left 10 and right 20 become pixels 10 to 19, a width of 10.
QRect ViewMapping::ToDevice(const CRect& r) const {
  const QPoint a = ToDevice(CPoint{r.left, r.top});
  const QPoint b = ToDevice(CPoint{r.right, r.bottom});
  // Right and bottom edges stay outside, as in the logical rectangle.
  return QRect(a, QPoint(b.x() - 1, b.y() - 1));
}

CPoint ViewMapping::ToLogical(QPoint d) const {
  // The inverse ratio of ToDevice. Below a ratio of 1 several logical points share a pixel, so a
  // point taken to the device and back may come out slightly moved.
  const double s = static_cast<double>(windowExtent) / viewportExtent;
  return {RoundHalfUp((d.x() - viewportOrigin.x()) * s) + windowOrigin.x(),
          RoundHalfUp((d.y() - viewportOrigin.y()) * s) + windowOrigin.y()};
}

CRect ViewMapping::ToLogical(const QRect& d) const {
  const CPoint a = ToLogical(d.topLeft());
  // Adds back the pixel that ToDevice takes off, so the logical right and bottom edges again lie
  // just outside the rectangle.
  const CPoint b = ToLogical(QPoint(d.right() + 1, d.bottom() + 1));
  return {a.x, a.y, b.x, b.y};
}

// Gives a painter the same mapping as ToDevice, but without rounding single points: the
// translation is the viewport origin less the scaled window origin.
void ViewMapping::Apply(QPainter& painter) const {
  const double s = static_cast<double>(viewportExtent) / windowExtent;
  painter.setTransform(QTransform(s, 0, 0, s, viewportOrigin.x() - windowOrigin.x() * s,
                                  viewportOrigin.y() - windowOrigin.y() * s));
}

// ---- Creation -------------------------------------------------------------------------------

CCircuitView::CCircuitView(CCktDoc* doc, QWidget* parent) : CCktViewWidget(parent) {
  SetView(this);
  setObjectName("circuitView");
  // One shot per logic step: OnTimer arms it again after the step has run, so steps slower than
  // the period do not queue up.
  timer3_.setSingleShot(true);
  connect(&timer3_, &QTimer::timeout, this, [this] { OnTimer(3); });
  connect(&timer13_, &QTimer::timeout, this, [this] { OnTimer(13); });
  connect(&timer14_, &QTimer::timeout, this, [this] { OnTimer(14); });
  resultRepaint_.setSingleShot(true);
  connect(&resultRepaint_, &QTimer::timeout, this, [this] { RepaintResults(); });
  setFocusPolicy(Qt::StrongFocus);
  // The wire tool and the one-shot placements follow the pointer with no button held.
  viewport()->setMouseTracking(true);
  // Default handlers, held in members so that they can be replaced. The pin editor answers false
  // when the view has no document.
  pendingPlacement = [](CCircuitView& view) { view.PlacePendingAtMove(); };
  editPinProperties = [this](CVertex& vertex) {
    CCktDoc* document = GetDocument();
    return document && document->EditVertexPinProperties(&vertex);
  };
  horizontalScrollBar()->setRange(0, 0);
  verticalScrollBar()->setRange(0, 0);
  // Qt sends actionTriggered for slider actions, not for setValue, so a scroll made through
  // ScrollToPosition does not reach OnScrollAction.
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, &CCircuitView::OnScrollAction);
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &CCircuitView::OnScrollAction);
  // The frame's accelerators reach the view's commands.
  if (auto* frame = qobject_cast<CChildFrame*>(parent)) {
    connect(frame, &CChildFrame::commandRequested, this, [this](int id) { OnCmdMsg(id); });
    // The handler is stored in the frame and may be called after the view is gone; the QPointer
    // then reads null and the answer is false. It asks with the query code, so nothing is run.
    frame->handlesCommand = [view = QPointer<CCircuitView>(this)](int id) {
      return view && view->OnCmdMsg(id, kUpdateQuery);
    };
  }
  InstallAccelerators();
  if (doc) {
    // The newest view on a document takes over its view seam, even from another view that still
    // shows the document.
    doc->AddView(this);
    doc->m_pViewSeam = this;
  }
  UpdateScrollSizes();
}

CCircuitView::~CCircuitView() {
  if (CCktDoc* doc = GetDocument()) {
    doc->RemoveView(this);
    // Cleared only while it still points here: a view made later on the same document may have
    // taken the seam and must keep it.
    if (doc->m_pViewSeam == this) doc->m_pViewSeam = nullptr;
  }
}

// Construction has two steps: the constructor joins the document, and OnInitialUpdate then applies
// the zoom, rebuilds stale wires and starts the autosave timers. A view made with the constructor
// alone has none of these.
CCktViewWidget* CCircuitView::Make(CCktDoc* doc, QWidget* parent) {
  auto* view = new CCircuitView(doc, parent);
  view->OnInitialUpdate();
  return view;
}

void CCircuitView::OnInitialUpdate() {
  // A circuit read before the view was made (an opened file) is drawn at its own zoom.
  ApplyDocumentZoom();
  CCktDoc* doc = GetDocument();
  if (doc) {
    doc->m_nEditKind = kIdleState;
    if (doc->m_bWiresDirty) RebuildWires(1);
  }
  // Both timers run from here, but OnTimer listens to the one named by keptTimerId_. Timer 14
  // gives a first autosave request after 200 ms; it then stops, timer 13 starts afresh with the
  // full period and becomes the kept one. A tick of 13 before that is ignored.
  timer14_.start(kFirstAutosaveMs);
  timer13_.start(autosavePeriod);
  keptTimerId_ = 14;
}

CPoint CCircuitView::GetLastClickPoint() const {
  return GetDocument() ? GetDocument()->GetLastClickPoint() : CPoint{0, 0};
}

CPoint CCircuitView::GetCurrentPoint() const {
  return GetDocument() ? GetDocument()->GetCurrentPoint() : CPoint{0, 0};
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
  // With the border, logical (0, 0) is moved in from the corner by the border margin, which leaves
  // room at the top and left of the sheet.
  if (doc && doc->showBorder) m.windowOrigin = QPoint(-kBorderMargin, -kBorderMargin);
  const QPoint pos = GetScrollPosition();
  // Scroll positions count in units of kScale logical units. The pixel offset is truncated, and
  // scrollContentsBy and SetZoomKeepCentre must truncate in the same way, or scrolled pixels and
  // newly painted ones would not meet.
  m.viewportOrigin =
      QPoint(static_cast<int>(-pos.x() * kScale * z), static_cast<int>(-pos.y() * kScale * z));
  // Guards the division by z below. The viewport origin above was computed with the zero zoom and
  // is therefore 0.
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

// Takes the document's own factor, which is the user's zoom divided by kScale. The scroll position
// is not chosen here; it can still change when the new bar range no longer holds it.
void CCircuitView::SetZoom(double z) {
  if (CCktDoc* doc = GetDocument()) doc->zoomFactor = std::clamp(z, kMinZoom, kMaxZoom);
  UpdateScrollSizes();
}

// Takes the user's zoom, kScale times the factor kept in the document. It finds the logical point
// in the middle of the window, changes the zoom, and then scrolls to the whole position that
// brings this point back nearest to the middle.
void CCircuitView::SetZoomKeepCentre(double userZoom) {
  fitHeld_ = false;
  const QSize client = viewport()->size();
  const QPointF middle(client.width() / 2.0, client.height() / 2.0);
  // device = (logical − window origin) × extent ratio + viewport origin, the window origin
  // moved by the border; the centre is kept unrounded.
  const ViewMapping before = OnPrepareDC();
  const double ratioBefore = static_cast<double>(before.viewportExtent) / before.windowExtent;
  QPointF centre((middle.x() - before.viewportOrigin.x()) / ratioBefore + before.windowOrigin.x(),
                 (middle.y() - before.viewportOrigin.y()) / ratioBefore + before.windowOrigin.y());
  // If neither the scroll position nor the window size has changed since the last zoom, the
  // remembered centre is used again. Recomputing it would add the rounding to whole scroll units
  // at each wheel notch and the drawing would drift.
  if (GetScrollPosition() == zoomCentreScroll_ && client == zoomCentreView_) centre = zoomCentre_;
  SetZoom(userZoom / kScale);
  const double z = GetZoomFactor();
  // Remembered as the setting too; ApplyDocumentZoom falls back on it for a document whose own
  // zoom is not a finite number.
  DocContext().settings.zoomFactor = z;
  // The scroll position that maps the centre nearest to the middle again; the viewport origin
  // is minus the position × kScale × z, truncated as OnPrepareDC truncates it.
  const ViewMapping now = OnPrepareDC();
  const double ratio = static_cast<double>(now.viewportExtent) / now.windowExtent;
  // Solves the mapping for the scroll position. Example: the point lies 1000 pixels from the
  // origin, the middle is at 398 and a scroll unit is 2.5 pixels. Then 602 / 2.5 = 240.8 rounds to
  // 241, whose offset of 602.5 truncates to 602, a miss of 0; position 240 would miss by 2.
  const auto position = [&](double logical, int origin, double device) {
    const int near =
        static_cast<int>(std::lround(((logical - origin) * ratio - device) / (kScale * z)));
    const auto miss = [&](int p) {
      return std::abs((logical - origin) * ratio + static_cast<int>(-p * kScale * z) - device);
    };
    int best = near;
    // Truncating the offset can make a neighbour of the rounded position the better one. The
    // strict comparison keeps the rounded position on a tie.
    for (const int p : {near - 1, near + 1})
      if (miss(p) < miss(best)) best = p;
    return best;
  };
  ScrollToPosition(position(centre.x(), now.windowOrigin.x(), middle.x()),
                   position(centre.y(), now.windowOrigin.y(), middle.y()));
  // Keeps the centre that was wanted, not the one reached, since ScrollToPosition may have been
  // stopped by the end of a bar. The position is read after the scroll, because the next call
  // compares against where the bars really stand.
  zoomCentre_ = centre;
  zoomCentreScroll_ = GetScrollPosition();
  zoomCentreView_ = client;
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
  // A page of 360 becomes a page step of 400, the whole visible part. When the window shows at
  // least the full drawing extent the range is 0 to 0, which wheelEvent takes as nothing to
  // scroll.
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

// Positions outside the bars' ranges are brought to the nearest end, so callers may pass negative
// or too large values.
void CCircuitView::ScrollToPosition(int x, int y) {
  horizontalScrollBar()->setValue(std::clamp(x, 0, horizontalScrollBar()->maximum()));
  verticalScrollBar()->setValue(std::clamp(y, 0, verticalScrollBar()->maximum()));
}

void CCircuitView::scrollContentsBy(int dx, int dy) {
  // The kept sheet image shows the old scroll position and cannot be used for the next paint.
  sheetCached_ = false;
  // dx, dy are scroll units (old − new); the contents move by the difference of the pixel
  // offsets, and with the border the fixed top and left strips are painted again.
  const double z = GetZoomFactor() * kScale;
  const QPoint now = GetScrollPosition();
  const QPoint old(now.x() + dx, now.y() + dy);
  // Subtracts truncated offsets rather than truncating the difference. At 0.75 pixels per unit the
  // positions 8, 9 and 10 lie at pixels 6, 6 and 7, so the two steps move 0 and then 1 pixel.
  // Truncating 0.75 at each step would leave the picture still while the bar moves on.
  const int px = static_cast<int>(z * old.x()) - static_cast<int>(z * now.x());
  const int py = static_cast<int>(z * old.y()) - static_cast<int>(z * now.y());
  if (px == 0 && py == 0) return;
  // Moves the pixels already on screen and leaves the uncovered edge to be painted; this is why
  // the offset must agree exactly with OnPrepareDC.
  viewport()->scroll(px, py);
  const CCktDoc* doc = GetDocument();
  if (doc && doc->showBorder) {
    // The ruler strips stay at the top and left while the drawing moves: both are painted
    // again, and so is where the scroll carried their old pixels (inside the view when the
    // drawing moves down or right).
    constexpr int kStrip = 96 / 5 + 2;  // the strip with its edge line
    // The division above is a whole-number one, so the strip is 19 + 2 = 21 pixels wide.
    const int w = viewport()->width(), h = viewport()->height();
    viewport()->update(QRect(0, 0, w, kStrip));
    viewport()->update(QRect(0, 0, kStrip, h));
    // After a move down by 30 the old strip's pixels stand at 30 to 50, outside the strip
    // repainted at the top. After a move up they end inside that strip or beyond the window, so no
    // second update is needed.
    if (py > 0) viewport()->update(QRect(0, py, w, kStrip));
    if (px > 0) viewport()->update(QRect(px, 0, kStrip, h));
  }
}

void CCircuitView::OnScrollAction(int action) {
  if (action == QAbstractSlider::SliderNoAction || settingBars_) return;
  MakeActiveProject();
}

// Tells the host which project the user works in, by the document's title. Does nothing for a
// document without a control.
void CCircuitView::MakeActiveProject() {
  CCktDoc* doc = GetDocument();
  if (doc && doc->m_pControl) doc->m_pControl->FireSetActiveProject(doc->GetTitle());
}

void CCircuitView::resizeEvent(QResizeEvent* event) {
  CCktViewWidget::resizeEvent(event);
  UpdateScrollSizes();
  // A circuit just read stays fitted while its window takes its size (a project's window is
  // laid out and maximised after its circuits are read), until the user works in the view.
  if (fitHeld_)
    QTimer::singleShot(0, this, [this] {
      // Checked again, since a key or the wheel may have ended the hold between the resize and
      // this call.
      if (!fitHeld_) return;
      FitReadCircuit();
      // Fitting goes through ZoomToRect, which clears the hold; without setting it again the next
      // resize would no longer fit.
      fitHeld_ = true;
    });
}

// ---- Input ----------------------------------------------------------------------------------

void CCircuitView::wheelEvent(QWheelEvent* event) {
  // Using the wheel ends the automatic fitting, so a later resize keeps the view the user chose.
  fitHeld_ = false;
  readIntoEmpty_ = false;
  // With both ranges empty the whole drawing is already in the window, and the wheel does nothing,
  // zooming included.
  if (horizontalScrollBar()->maximum() == 0 && verticalScrollBar()->maximum() == 0) return;
  const QPoint angle = event->angleDelta();
  // Some platforms report the wheel on the horizontal axis while a modifier is held, so x is used
  // when y is zero.
  const int delta = angle.y() != 0 ? angle.y() : angle.x();
  const Qt::KeyboardModifiers keys = event->modifiers();
  // Compared for equality: Shift together with another modifier does not zoom and, like the plain
  // wheel, ends in the base class's scrolling.
  if (keys == Qt::ShiftModifier) {
    SetZoomKeepCentre(GetZoomFactor() * kScale * (delta > 0 ? 1.1 : 0.9));
    event->accept();
    return;
  }
  if (keys == Qt::ControlModifier) {
    // One notch toward the user, -120, moves 120 units right, or a page where that is less; a
    // notch away gives -120 and moves left until the bar's start.
    const int step = std::min(-delta, page_.width());
    // Called by hand because ScrollToPosition sets the bar values directly, and that raises no
    // slider action.
    MakeActiveProject();
    ScrollToPosition(GetScrollPosition().x() + step, GetScrollPosition().y());
    viewport()->repaint();
    event->accept();
    return;
  }
  CCktViewWidget::wheelEvent(event);
}

// Scrolls with the arrows while no edit runs, ends a wire on Escape and updates the cursor for
// Shift and Control. Keys other than that Escape go on to QWidget's handling.
void CCircuitView::keyPressEvent(QKeyEvent* event) {
  fitHeld_ = false;
  readIntoEmpty_ = false;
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
  // Uses a slider action instead of setting the value, so an arrow key also reaches OnScrollAction
  // and makes the project active.
  if (bar && idle) bar->triggerAction(action);
  if (event->key() == Qt::Key_Escape && doc && doc->m_nEditKind == kDrawingWire) {
    EndWire();
    event->accept();
    return;
  }
  // Adds the pressed key's own modifier, since the event may carry the state from before the
  // press. Pressing Control with Shift held thus gives both, which SetToolCursor shows as the
  // plain arrow.
  if (const Qt::KeyboardModifiers key = ModifierOfKey(event->key()))
    SetToolCursor(event->modifiers() | key);
  // Arrows are not scrolled a second time by the scroll area; the key goes on to the frame.
  QWidget::keyPressEvent(event);
}

void CCircuitView::keyReleaseEvent(QKeyEvent* event) {
  // The reverse of the press: the released key may still be reported as held, so it is taken out
  // of the set.
  if (const Qt::KeyboardModifiers key = ModifierOfKey(event->key()))
    SetToolCursor(event->modifiers() & ~key);
  QWidget::keyReleaseEvent(event);
}

// ---- Auto-scroll and cursors ----------------------------------------------------------------

bool CCircuitView::AutoScroll(int x, int y, int left, int top, int right, int bottom) {
  autoScrolled_ = false;
  // The clock member, when set, replaces the steady clock, which lets the waiting time be driven
  // from outside.
  const std::int64_t now = clock ? clock() : SteadyMilliseconds();
  // The limit for the window's right and bottom edges, in logical units: the drawing's extent less
  // an amount that grows with the zoom.
  const double far = kScale * kDrawingExtent - 192 * GetZoomFactor();
  // Scrolls by one line and at most once per 100 ms on an axis, however fast the pointer events
  // arrive: calls at 0, 40 and 100 ms scroll, wait and scroll. Each axis keeps its own time, and
  // the started flag lets the first scroll through whatever the clock reads.
  const auto step = [&](int axis, QScrollBar* bar, QAbstractSlider::SliderAction action) {
    if (autoScrollStarted_[axis] && now - lastAutoScroll_[axis] < kAutoScrollPeriodMs) return;
    bar->triggerAction(action);
    autoScrollStarted_[axis] = true;
    lastAutoScroll_[axis] = now;
    autoScrolled_ = true;
  };
  // At the left edge of the sheet there is nothing more to show, so the pointer beyond it does not
  // scroll. The vertical test below is separate: a pointer past a corner scrolls both ways in one
  // call.
  if (x < left && left > 0)
    step(0, horizontalScrollBar(), QAbstractSlider::SliderSingleStepSub);
  else if (x > right && right < far)
    step(0, horizontalScrollBar(), QAbstractSlider::SliderSingleStepAdd);
  if (y < top && top > 0)
    step(1, verticalScrollBar(), QAbstractSlider::SliderSingleStepSub);
  else if (y > bottom && bottom < far)
    step(1, verticalScrollBar(), QAbstractSlider::SliderSingleStepAdd);
  if (autoScrolled_) viewport()->update();
  return autoScrolled_;
}

namespace {

// A 32 x 32 cursor drawn black on white with a transparent rest; the hot spot at (x, y).
QCursor DrawnCursor(const std::function<void(QPainter&)>& draw, int x, int y) {
  QPixmap image(32, 32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  draw(painter);
  // The painter must let go of the pixmap before the cursor is made from it.
  painter.end();
  return QCursor(image, x, y);
}

// The lens is the circle from (2, 2) with a width of 16, so its centre is (10, 10), the hot spot
// that ToolCursor passes for both magnifiers. Without plus the horizontal bar alone makes the
// minus sign.
void Magnifier(QPainter& p, bool plus) {
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(Qt::white);
  p.drawEllipse(QRect(2, 2, 16, 16));
  p.drawLine(16, 16, 28, 28);
  p.drawLine(6, 10, 14, 10);
  if (plus) p.drawLine(10, 6, 10, 14);
}

}  // namespace

// Draws the cursor anew at each call; a number with no drawing here gives the arrow.
QCursor CCircuitView::ToolCursor(int resource) {
  switch (resource) {
    case 595:
      return DrawnCursor([](QPainter& p) { Magnifier(p, true); }, 10, 10);
    case 597:
      return DrawnCursor([](QPainter& p) { Magnifier(p, false); }, 10, 10);
    case 2305:  // the probe: a pen tip at the hot spot
      return DrawnCursor(
          [](QPainter& p) {
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygon(
                {QPoint(1, 1), QPoint(8, 4), QPoint(26, 22), QPoint(22, 26), QPoint(4, 8)}));
            p.drawLine(22, 22, 30, 30);
          },
          1, 1);
    case 2307:  // the zoom rectangle: a cross and a dashed box
      return DrawnCursor(
          [](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(0, 6, 12, 6);
            p.drawLine(6, 0, 6, 12);
            p.setPen(QPen(Qt::black, 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(10, 10, 18, 14));
          },
          6, 6);
    default:
      return QCursor(Qt::ArrowCursor);
  }
}

void CCircuitView::SetToolCursor(Qt::KeyboardModifiers keys) {
  // Shift and Control together lend the user the pointer. Just the module's current tool becomes
  // 0; the view's own m_nCurrentTool is kept, so releasing either key brings the tool and its
  // cursor back.
  if ((keys & Qt::ShiftModifier) && (keys & Qt::ControlModifier)) {
    viewport()->setCursor(Qt::ArrowCursor);
    ViewModule().currentTool = 0;
    return;
  }
  ViewModule().currentTool = m_nCurrentTool;
  switch (m_nCurrentTool) {
    case 0:
      viewport()->setCursor(Qt::ArrowCursor);
      break;
    case 1:
      viewport()->setCursor(Qt::CrossCursor);
      break;
    case 2:
      viewport()->setCursor(Qt::IBeamCursor);
      break;
    case 3:
      // Control turns the zoom-in magnifier into the zoom-out one while it is held.
      viewport()->setCursor(ToolCursor(keys & Qt::ControlModifier ? 597 : 595));
      break;
    case 6:
      viewport()->setCursor(ToolCursor(2305));
      break;
    case 7:
      viewport()->setCursor(ToolCursor(2307));
      break;
    case 8:
      viewport()->setCursor(ToolCursor(597));
      break;
    default:
      break;  // no cursor of its own: the one shown stays
  }
}

// ---- Extent and fitting ---------------------------------------------------------------------

CRect CCircuitView::GetCircuitExtent(bool whole) const {
  const CCktDoc* doc = GetDocument();
  constexpr int kMax = std::numeric_limits<int>::max();
  // An inside-out rectangle: the first item widened into it sets all four sides. It needs no flag
  // for "nothing yet", because right then stays below left.
  CRect r{kMax, kMax, -1, -1};
  const auto widen = [&r](const CRect& add) {
    r.left = std::min(r.left, add.left);
    r.top = std::min(r.top, add.top);
    r.right = std::max(r.right, add.right);
    r.bottom = std::max(r.bottom, add.bottom);
  };
  if (doc) {
    // Goes through the whole document or just its selection, as asked. Empty slots are skipped.
    // Segments are not visited, since their ends are vertices.
    for (const CElementInList* e : (whole ? doc->vertices : doc->m_dirtyVertices).Slots())
      if (e) {
        const CPoint p = static_cast<const CVertex*>(e)->GetLocation();
        widen(CRect{p.x, p.y, p.x, p.y});
      }
    for (const CElementInList* e : (whole ? doc->parts : doc->m_dirtyParts).Slots())
      if (e && e->IsPart()) widen(static_cast<const CPart*>(e)->GetDrawBounds());
    for (const CElementInList* e : (whole ? doc->textFields : doc->m_dirtyTexts).Slots())
      if (const auto* text = dynamic_cast<const CLetter*>(e)) widen(text->bounds);
  }
  // Nothing was found: a rectangle of one unit is returned, so callers get ordered edges and no
  // division by zero, but cannot tell this from a tiny circuit.
  if (r.right < r.left) r = CRect{0, 0, 1, 1};
  return r;
}

void CCircuitView::ZoomToRect(const CRect& rect) {
  // A zoom chosen here ends the automatic fitting; callers that want it to go on must set the flag
  // after this call.
  fitHeld_ = false;
  const CCktDoc* doc = GetDocument();
  const int margin = doc && doc->showBorder ? 20 : 0;
  const QSize client = viewport()->size();
  // Extents in scroll units; an empty one counts as one scroll unit.
  const auto units = [](int extent) { return (extent == 0 ? kScale : extent) / double(kScale); };
  // Takes the smaller of the two zooms so that both directions fit. In a window of 810 x 610
  // without the border, a rectangle of 1600 x 600 gives 800 / 1600 = 0.5 and 600 / 600 = 1, so 0.5
  // is used, subject to SetZoom's limits.
  const double zx = (client.width() - margin - 10) / units(rect.right - rect.left) / kScale;
  const double zy = (client.height() - margin - 10) / units(rect.bottom - rect.top) / kScale;
  SetZoom(std::min(zx, zy));
  CentreOn(rect);
}

// Scrolls so that the rectangle's middle comes to the window's middle: the middle in scroll units
// less half the window in the same units, 100 - 30 = 70 for a window 60 units wide. It uses the
// present zoom, so set that first. Near the sheet's edge the bars stop earlier and the rectangle
// stays off centre.
void CCircuitView::CentreOn(const CRect& rect) {
  const double z = GetZoomFactor();
  const QSize client = viewport()->size();
  const QPoint origin = OnPrepareDC().windowOrigin;
  const int cx = (rect.left + rect.right) / 2;
  const int cy = (rect.top + rect.bottom) / 2;
  const int hw = static_cast<int>(client.width() / (z * kScale)) / 2;
  const int hh = static_cast<int>(client.height() / (z * kScale)) / 2;
  ScrollToPosition((cx - origin.x()) / kScale - hw, (cy - origin.y()) / kScale - hh);
  viewport()->update();
}

void CCircuitView::FitCircuitInView() {
  // With room around it: the parts' names and values stand beyond their bounds, and the
  // sheet's rulers cover the window's left and top edges.
  CRect extent = GetCircuitExtent(true);
  // The room is taken from the longer side and used on all four: a circuit of 1000 x 400 gets 100
  // + 96 = 196 logical units around it.
  const int room = std::max(extent.right - extent.left, extent.bottom - extent.top) / 10 + 96;
  extent = CRect{extent.left - room, extent.top - room, extent.right + room, extent.bottom + room};
  ZoomToRect(extent);
}

void CCircuitView::ApplyDocumentZoom() {
  const double z = GetZoomFactor();
  // A zoom that is not a number would pass through the clamp in SetZoom unchanged, so it is
  // replaced by the zoom from the settings here.
  SetZoom(std::isfinite(z) ? z : DocContext().settings.zoomFactor);
  viewport()->update();
}

// Just notes the request. The next paintEvent takes it and posts ShowWholeCircuit, by which time
// the window has a size to fit to.
void CCircuitView::ShowReadCircuit(bool intoEmpty) {
  readCircuitPending_ = true;
  readIntoEmpty_ = intoEmpty;
  viewport()->update();
}

void CCircuitView::ShowWholeCircuit() {
  const CCktDoc* doc = GetDocument();
  if (!doc) return;
  const CRect extent = GetCircuitExtent(true);
  if (readIntoEmpty_) {
    // A file or project just opened is fitted to the window wherever it lies (one near the
    // sheet's origin would otherwise stay small in a corner at the zoom it was saved with),
    // and again as its window takes its size.
    bool any = false;
    // An empty document is left alone: its extent would be the one-unit rectangle and the fit
    // would go to a huge zoom. Slots may be null, so a list's length does not answer this.
    for (const CElementInList* e : doc->parts.Slots()) any = any || e;
    for (const CElementInList* e : doc->vertices.Slots()) any = any || e;
    for (const CElementInList* e : doc->textFields.Slots()) any = any || e;
    if (!any) return;
    FitReadCircuit();
    // Set after the fit, which clears it through ZoomToRect; from now on resizes fit the circuit
    // again.
    fitHeld_ = true;
    return;
  }
  // A circuit read in place of another: one that lies wholly in the window stays as it is.
  const CRect shown = ClientLogical();
  if (extent.left >= shown.left && extent.top >= shown.top && extent.right <= shown.right &&
      extent.bottom <= shown.bottom)
    return;
  // The margins ZoomToRect keeps.
  const int margin = (doc->showBorder ? 20 : 0) + 10;
  const double z = GetZoomFactor();
  const QSize client = viewport()->size();
  // A circuit that fits at the present zoom is just centred, which keeps the user's zoom. At 0.5,
  // a width of 1000 needs 500 pixels and fits an 800 pixel window with the border, where 770 are
  // free.
  if ((extent.right - extent.left) * z > client.width() - margin ||
      (extent.bottom - extent.top) * z > client.height() - margin)
    ZoomToRect(extent);
  else
    CentreOn(extent);
}

void CCircuitView::FitReadCircuit() { FitCircuitInView(); }

// ---- Painting and invalidation --------------------------------------------------------------

// ---- Commands -------------------------------------------------------------------------------

namespace {

// The name after the last ':' of a "qualifier:name" entry; the qualifier before it.
PartSelection SplitQualified(const std::string& entry) {
  // Splits at the last colon: "a:b:c" gives the qualifier "a:b" and the name "c". An entry without
  // a colon is all name and its qualifiers stay as they were made.
  PartSelection selection;
  const std::size_t colon = entry.rfind(':');
  if (colon == std::string::npos) {
    selection.name = entry;
  } else {
    selection.qualifiers[0] = entry.substr(0, colon);
    selection.name = entry.substr(colon + 1);
  }
  return selection;
}

}  // namespace

// Serves the three ranges of part names that change at run time and passes any other id on to
// OnCommand. True means the command was taken, which includes one refused with a message.
bool CCircuitView::OnCmdMsg(int id, int code, bool infoOnly) {
  ViewModuleState& module = ViewModule();
  // The first range shows one of three lists, chosen by the menu mode; the clamp keeps a mode
  // outside 0 to 2 from reading past them.
  const std::vector<std::string>* lists[3] = {
      &module.firstRangeNames[std::clamp(module.menuMode, 0, 2)], &module.secondRangeNames,
      &module.thirdRangeNames};
  int range = -1;
  // An id past the end of its list belongs to no range and falls through to OnCommand, as does any
  // id while the lists are empty.
  for (int r = 0; r < 3; ++r)
    if (id >= kRangeStarts[r] && id < kRangeStarts[r] + static_cast<int>(lists[r]->size()))
      range = r;
  if (range < 0) return OnCommand(id, code, infoOnly);
  // Answered before the refusals below, so that asking for a menu item's state never brings up a
  // message.
  if (code == kUpdateQuery) return true;  // the item stays enabled
  if (code != 0) return false;
  if (infoOnly) return true;
  // A subcircuit document accepts names from the first range in menu modes 1 and 2; mode 0 and the
  // other two ranges are refused.
  if (IsSubcircuitDoc() && (range != 0 || module.menuMode == 0)) {
    platform::Alert(kSubcircuitPartsRefused);
    return true;
  }
  if (range == 0 && module.menuMode == 0 && !module.databaseReady) {
    platform::Alert(kDatabaseTooOld);
    return true;
  }
  const std::string& entry = (*lists[range])[id - kRangeStarts[range]];
  // An entry of the first range is used whole, even with a colon in it; the other two ranges are
  // split into qualifier and name.
  module.partSelection = range == 0 ? PartSelection{entry, {}} : SplitQualified(entry);
  CCktDoc* doc = GetDocument();
  if (doc && module.placeSelectedPart) {
    // The flag is put back to its former value, not to zero, so a placement made inside another
    // one leaves the outer one's flag alone.
    const int placing = doc->m_bPlacingFromMenu;
    if (range == 0) doc->m_bPlacingFromMenu = 1;
    module.placeSelectedPart(*doc, module.partSelection);
    doc->m_bPlacingFromMenu = placing;
  }
  return true;
}

namespace {

// The tool commands and the tool each selects.
constexpr std::pair<int, int> kToolCommands[] = {{40000, 0}, {40217, 1}, {40108, 2},
                                                 {40025, 3}, {40209, 6}, {40027, 7}};

}  // namespace

bool CCircuitView::OnCommand(int id, int code, bool infoOnly) {
  // The handler is looked up first and run last, so a query can learn whether the command exists
  // without carrying it out.
  std::function<void()> run;
  for (const auto& [command, tool] : kToolCommands)
    if (command == id)
      run = [this, tool = tool] {
        m_nCurrentTool = tool;
        SetToolCursor(QApplication::keyboardModifiers());
      };
  // From here each source is asked when the ones before it had no handler, so the first one that
  // knows an id wins.
  if (id == kFitCommand) run = [this] { FitCircuitInView(); };
  if (!run) run = EditCommandHandler(id);
  if (!run) run = PlaceCommandHandler(id);
  if (!run) run = WireCommandHandler(id);
  if (!run) run = PrintCommandHandler(id);
  if (!run) run = PartCommandHandler(id);
  // A handler installed with SetCommand comes last and replaces whatever was found above. It is
  // copied into run, so it may change or remove its own entry while it runs.
  if (auto it = commands_.find(id); it != commands_.end()) run = it->second;
  if (!run) return false;
  // The query is answered before the test of the code, which refuses anything but 0.
  if (code == kUpdateQuery || infoOnly) return true;
  if (code != 0) return false;
  run();
  return true;
}

bool CCircuitView::IsCommandEnabled(int id) {
  // A command replaced through SetCommand does not ask UpdateCommand, whose rules belong to the
  // built-in handler; it counts as enabled because a handler exists.
  if (!commands_.count(id)) {
    CommandState state;
    if (UpdateCommand(id, state)) return state.enabled;
  }
  return OnCmdMsg(id, kUpdateQuery);
}

void CCircuitView::OnEditDelete() {
  CCktDoc* doc = GetDocument();
  // While a wire is drawn the key ends the drawing: nothing is deleted or recorded.
  if (doc && doc->m_nEditKind == kDrawingWire) {
    EndWire();
    return;
  }
  if (!doc || !IsCommandEnabled(kDeleteCommand)) return;
  RunEditCommand("Delete", [this] { DeleteSelectedItems(); });
  viewport()->update();
  // The delete ends no edit of its own (the next click finishes it), so the host is told here
  // that its menus changed: else its Undo stayed off, and Ctrl+Z with it, after a delete from
  // its Edit menu.
  if (doc->m_pControl) doc->m_pControl->FireNotifyDirtyMenus();
}

// An empty handler removes the entry, which brings the built-in command back. The map therefore
// holds no empty functions, and OnCommand relies on this when it copies one.
void CCircuitView::SetCommand(int id, std::function<void()> handler) {
  if (handler)
    commands_[id] = std::move(handler);
  else
    commands_.erase(id);
}

namespace {

// In the text an ampersand marks the mnemonic and a tab sets off the shortcut, which the menu
// merely shows: the key itself has to be handled elsewhere.
struct MenuItem {
  int id;  // 0: a separator
  const char* text;
};

// The commands of each context menu, in menu order.
const std::vector<MenuItem>& MenuItems(int menuId) {
  static const std::vector<MenuItem> part = {
      {40142, "Edit &Part Properties...\tCtrl+F9"},
      {40487, "Edit &Device Properties...\tShift+F9"},
      {527, "Edit Simulation &Model...\tCtrl+F7"},
      {40509, "Edit Part Display...\tCtrl+F6"},
      {40263, "Edit Device Defects..."},
      {40335, "Match Model Pins With Symbol Pins..."},
      {32770, "Curve Tracer..."},
      {0, nullptr},
      {40141, "Edit &Symbol...\tCtrl+F8"},
      {40414, "Select Alternate Symbol..."},
      {40422, "Toggle IEEE-Graphic Symbol"},
      {40423, "Next DeMorgan Symbol"},
      {0, nullptr},
      {57634, "&Copy\tCtrl+C"},
      {57635, "Cu&t\tCtrl+X"},
      {40045, "&Delete\tDel"},
      {0, nullptr},
      {40029, "&Rotate Clockwise\tCtrl+R"},
      {40051, "&Rotate CounterClockwise\tCtrl+Alt+R"},
      {40049, "Rotate &180"},
      {534, "Flip &Horizontal"},
      {536, "Flip &Vertical"},
      {0, nullptr},
      {40237, "Store Device To Database"},
      {40240, "Store Simulation Model To Database"},
      {40241, "Store Symbol To Database"},
  };
  static const std::vector<MenuItem> text = {
      {2414, "Set Selected Free Text Field Font..."},
      {0, nullptr},
      {57634, "&Copy\tCtrl+C"},
      {57635, "Cu&t\tCtrl+X"},
      {40045, "&Delete\tDel"},
  };
  static const std::vector<MenuItem> wire = {
      {40495, "Rename Wire..."},
      {40545, "Rename Net..."},
      {0, nullptr},
      {522, "Select &Wire"},
      {40494, "Select &Net"},
      {0, nullptr},
      {202, "Set Net Animation Properties..."},
      {203, "Set Branch Current Animation Properties..."},
      {0, nullptr},
      {40045, "&Delete\tDel"},
  };
  static const std::vector<MenuItem> analog = {
      {40014, "Ground (&0)"},
      {40011, "Resistor (&R)"},
      {40053, "Capacitor (&C)"},
      {40054, "Inductor (&L)"},
      {40059, "Current Source (&I)"},
      {40058, "Voltage Source (&V)"},
      {40055, "Ammeter (Horizontal) (&1)"},
      {40057, "Voltmeter (Horizontal) (&2)"},
      {40123, "Marker"},
      {40065, "Op Amp"},
      {0, nullptr},
      {57637, "&Paste\tCtrl+V"},
      {40047, "Select &All\tCtrl+A"},
      {40158, "&Fit Circuit in View\tHome"},
      {40023, "&Zoom..."},
      {40139, "Show &Grid"},
  };
  static const std::vector<MenuItem> digital = {
      {40286, "Ground"},
      {40287, "Vcc (power source)"},
      {40285, "Pullup Resistor"},
      {40288, "Pulldown Resistor"},
      {0, nullptr},
      {40267, "And"},
      {40266, "Inverter"},
      {40264, "Nand"},
      {40265, "Nor"},
      {40277, "Or"},
      {40278, "XOR (Exclusive Or)"},
      {40270, "D flip flop"},
      {40271, "JK flip flop"},
      {0, nullptr},
      {40193, "Input Port"},
      {40195, "Output Port"},
      {40208, "Clock"},
      {40203, "Splitter (1->2)"},
      {40268, "Splitter (1->4)"},
      {40204, "Combiner (2->1)"},
      {40269, "Combiner (4->1)"},
      {0, nullptr},
      {57637, "&Paste\tCtrl+V"},
      {40047, "Select &All\tCtrl+A"},
      {40158, "&Fit Circuit in View\tHome"},
      {40023, "&Zoom..."},
      {40139, "Show &Grid"},
  };
  // An unknown menu number gets this empty list, so BuildMenu then returns a menu without items.
  static const std::vector<MenuItem> none;
  switch (menuId) {
    case kPartMenu:
      return part;
    case kTextMenu:
      return text;
    case kWireMenu:
      return wire;
    case kAnalogCircuitMenu:
      return analog;
    case kDigitalCircuitMenu:
      return digital;
    default:
      return none;
  }
}

}  // namespace

// The menu belongs to the parent, or to the caller when there is none. Its items act on this view
// whatever the parent is.
QMenu* CCircuitView::BuildMenu(int menuId, QWidget* parent) {
  auto* menu = new QMenu(MenuCaption(menuId), parent);
  for (const MenuItem& item : MenuItems(menuId)) {
    if (!item.id) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromUtf8(item.text));
    action->setData(item.id);
    // The state is read once, while the menu is built; a menu kept open or shown again later does
    // not follow changes in the document.
    action->setEnabled(IsCommandEnabled(item.id));
    const int id = item.id;
    connect(action, &QAction::triggered, this, [this, id] { OnCmdMsg(id); });
  }
  return menu;
}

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

// Picks the menu from what lies under the pointer, asking parts first, then free texts, vertices
// and segments; an empty spot gets the circuit's menu. A hit ends the running selection and
// selects the item, so that the menu's commands apply to it.
void CCircuitView::contextMenuEvent(QContextMenuEvent* event) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  event->accept();
  MakeActiveProject();
  // Set before any lookup, so that code which reads the current document or control from the
  // context works on this view's circuit.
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
  // Held inside the window and the drawing but not snapped. Parts are hit-tested at this point;
  // texts and wires use the snapped one when the document snaps to the grid.
  const CPoint at = ClampAndSnapPoint(client, logical.x, logical.y, false, doc->gridSpacing, limit);
  doc->SetLastClickPoint(at.x, at.y);
  doc->SetCurrentPoint(at.x, at.y);
  // The click point has already been stored by now; in the middle of another edit that is all a
  // right click does.
  if (doc->m_nEditKind != kIdleState) return;
  const CPoint snapped = doc->snapToGrid ? ClampAndSnapPoint(client, logical.x, logical.y, true,
                                                             doc->gridSpacing, limit)
                                         : at;
  const auto show = [&](int menu) {
    // A handler set from outside gets the menu number in place of a popup, which would block in
    // exec until it is closed.
    if (showMenu) {
      showMenu(menu, event->globalPos());
    } else {
      // The view is the popup's parent, so without the unique_ptr each right click would leave a
      // menu behind until the view is destroyed.
      std::unique_ptr<QMenu> popup(BuildMenu(menu, this));
      popup->exec(event->globalPos());
    }
  };
  const auto partAt = [&]() -> CPart* {
    // Searches from the end of the list, so of two overlapping parts the one listed later is
    // found.
    const std::vector<CElementInList*>& listed = doc->parts.Slots();
    for (auto it = listed.rbegin(); it != listed.rend(); ++it)
      if (*it && (*it)->IsPart() && static_cast<CPart*>(*it)->HitTest(at, 0))
        return static_cast<CPart*>(*it);
    return nullptr;
  };
  if (partAt()) {
    if (IsSubcircuitDoc()) return;
    FinishEdit(false);
    // Looked up again because FinishEdit may have moved parts or changed the lists; the first
    // answer served just to choose this branch.
    if (CPart* part = partAt()) doc->AddDirtyPart(part);
    if (doc->m_pControl) doc->m_pControl->FireNotifyDirtyMenus();
    show(kPartMenu);
    return;
  }
  int index = -1;
  if (FindLabelAt(*doc, snapped.x, snapped.y, index)) {
    FinishEdit(false);
    // The index found before FinishEdit may no longer fit the list. If the text is gone from this
    // point, no menu is shown.
    if (!FindLabelAt(*doc, snapped.x, snapped.y, index)) return;
    doc->AddDirtyText(doc->textFields.GetAt(index));
    show(kTextMenu);
    return;
  }
  if (FindVertexAt(*doc, snapped.x, snapped.y, index)) {
    FinishEdit(false);
    auto* vertex = static_cast<CVertex*>(doc->vertices.GetAt(index));
    // A marked vertex is already in the selection list and would otherwise be entered twice.
    if (vertex && !vertex->GetMark()) doc->AddDirtyVertex(vertex);
    show(kWireMenu);
    return;
  }
  CSegment* segment = nullptr;
  if (FindSegmentAt(*doc, snapped.x, snapped.y, segment) && segment) {
    FinishEdit(false);
    CVertex* vertex = segment->GetVertex(0);
    // A segment is selected together with its first vertex: InvalidateDirtyArea does not count
    // segments alone and would miss one picked without a vertex.
    if (vertex && !vertex->GetMark()) {
      doc->AddDirtyVertex(vertex);
      doc->AddDirtySegment(segment);
    }
    show(kWireMenu);
    return;
  }
  show(doc->m_nCircuitMode != 0 ? kAnalogCircuitMenu : kDigitalCircuitMenu);
}

// Paints in one of two ways: the circuit straight onto the window, or, while a selection is
// dragged, a kept image of the sheet with the moving figures on top.
void CCircuitView::paintEvent(QPaintEvent* event) {
  CCktDoc* doc = GetDocument();
  // A CADSTAR import in progress has half-placed parts and wires: nothing is painted.
  if (doc && doc->m_bImporting) return;
  QPainter painter(viewport());
  if (!doc) {
    painter.fillRect(event->rect(), Qt::white);
    return;
  }
  Context().currentDocument = doc;
  if (doc->m_pControl) {
    doc->m_pControl->SetCurrentDocument(doc);
    doc->m_pControl->MakeCurrentControl();
  }
  // A circuit just read is brought into sight once the layout has given the view its size.
  if (readCircuitPending_) {
    // Cleared before the call is posted, so further paints until then do not ask for it again. The
    // zoom is not changed here because that would alter the mapping in the middle of a paint.
    readCircuitPending_ = false;
    QTimer::singleShot(0, this, [this] { ShowWholeCircuit(); });
  }
  // The area asked for by moving figures alone is taken and emptied at once, so each paint weighs
  // just the requests made since the last one.
  const QRegion overlays = overlayDirty_;
  overlayDirty_ = QRegion();
  if (drawMode_ != 3 || !moved_) {
    sheetCached_ = false;
    painter.fillRect(event->rect(), Qt::white);
    DrawCircuit(painter, event->rect());
    PaintValueTip(painter);
    return;
  }
  // While a selection is dragged the sheet is kept as an image: a repaint that only the moving
  // figures asked for shows the image with the figures over it.
  const QSize size = viewport()->size();
  // The image is drawn in full when it is missing, dropped by a scroll or of another size;
  // otherwise just the part outside the overlay area makes the event's rectangle be drawn again.
  const bool whole = !sheetCached_ || sheet_.size() != size;
  if (whole || !(event->region() - overlays).isEmpty()) {
    if (sheet_.size() != size) sheet_ = QImage(size, QImage::Format_RGB32);
    const QRect area = whole ? QRect(QPoint(0, 0), size) : event->rect();
    QPainter sheet(&sheet_);
    sheet.fillRect(area, Qt::white);
    // Keeps the moving figures out of the image; drawn into it they would stay behind as a trail
    // when the drag goes on.
    drawFigures_ = false;
    DrawCircuit(sheet, area);
    drawFigures_ = true;
    sheetCached_ = true;
  }
  painter.drawImage(event->rect(), sheet_, event->rect());
  // The figures are given in logical units and need the mapping; the image above is already in
  // pixels and must be drawn without it.
  painter.save();
  OnPrepareDC().Apply(painter);
  PaintXorFigures(painter);
  painter.restore();
}

void CCircuitView::RepaintAll() { viewport()->repaint(); }

// Between BeginResultPass and EndResultPass the request is just remembered, so a pass that changes
// many values costs one repaint.
void CCircuitView::InvalidateAll() {
  if (resultPass_) {
    resultPassDirty_ = true;
    return;
  }
  viewport()->update();
}

void CCircuitView::BeginResultPass() {
  resultPass_ = true;
  resultPassDirty_ = false;
}

// Limits how often results are painted. If the last repaint was 30 ms ago, the timer waits for
// kResultRepaintMs - 30 ms more; after a longer pause it is done at once. Passes that end while
// the timer waits add nothing, as its repaint shows the newest values.
void CCircuitView::EndResultPass() {
  resultPass_ = false;
  if (!resultPassDirty_ || resultRepaint_.isActive()) return;  // the waiting one shows it
  const std::int64_t since = SteadyMilliseconds() - lastResultRepaint_;
  if (since < kResultRepaintMs)
    resultRepaint_.start(static_cast<int>(kResultRepaintMs - since));
  else
    RepaintResults();
}

void CCircuitView::RepaintResults() {
  lastResultRepaint_ = SteadyMilliseconds();
  viewport()->update();
}

CRect CCircuitView::ToDevice(const CRect& rect) const {
  const QRect r = OnPrepareDC().ToDevice(rect);
  // Adds back the pixel that QRect keeps inside, so the result again has its right and bottom
  // edges outside.
  return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

CPoint CCircuitView::ToDevice(CPoint point) const {
  const QPoint p = OnPrepareDC().ToDevice(point);
  return {p.x(), p.y()};
}

// Takes window pixels with the right and bottom edges outside, as the rectangle form of ToDevice
// returns them. Edges given in reverse order are put right first.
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

// Looks for a slot in use, since a list may hold null slots and its length alone does not show
// that something is selected.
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
  // The bottom edge still has its start value, so nothing was added, and the inside-out rectangle
  // is replaced by an empty one.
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
  // Must come first: the area is worked out from the lists and marks that the two calls below
  // clear.
  InvalidateDirtyArea();
  DeselectWireItems();
  DeselectParts();
}

void CCircuitView::InvalidateDirtyArea() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  const double z = GetZoomFactor();
  PointPairs stretch;
  CollectStretchSegments(stretch);
  // Dirty segments alone do not count: a picked segment always has a picked vertex.
  if (stretch.empty() && !HasAny(doc->m_dirtyVertices) && !HasAny(doc->m_dirtyParts) &&
      !HasAny(doc->m_dirtyTexts))
    return;
  CRect r = GetDirtyBounds(stretch);
  // Widens the area by one logical unit plus about three pixels, so line widths are covered at any
  // zoom: at 0.5 it is 7 units or 3.5 pixels, at 3 it is 2 units or 6 pixels.
  const double e = 1 + 3 / z;
  r = CRect{static_cast<int>(r.left - e), static_cast<int>(r.top - e),
            static_cast<int>(r.right + e), static_cast<int>(r.bottom + e)};
  InvalidateRect(ToDevice(r), true);
  for (CElementInList* e2 : doc->m_dirtyParts.Slots())
    if (e2) static_cast<CPart*>(e2)->Invalidate(this, nullptr, false);
  for (CElementInList* e2 : doc->m_dirtyTexts.Slots())
    if (e2) e2->Invalidate(this, nullptr, false, doc);
}

// Lists the end points of the wires that move with the selection: the selected segments, then the
// unselected ones that hang on a selected vertex. It adds to pairs without emptying it first.
void CCircuitView::CollectStretchSegments(PointPairs& pairs) const {
  const CCktDoc* doc = GetDocument();
  if (!doc) return;
  for (const CElementInList* e : doc->m_dirtySegments.Slots())
    if (const auto* segment = static_cast<const CSegment*>(e)) {
      const CVertex* a = segment->GetVertex(0);
      const CVertex* b = segment->GetVertex(1);
      if (a && b) pairs.emplace_back(a->GetLocation(), b->GetLocation());
    }
  for (const CElementInList* e : doc->m_dirtyVertices.Slots()) {
    const auto* vertex = static_cast<const CVertex*>(e);
    if (!vertex) continue;
    // The vertices' own list indexes: a search of the list for each would cost a walk of
    // every vertex per selected one.
    const int own = vertex->GetListIndex();
    for (const CSegment* segment : vertex->GetSegments()) {
      // A marked segment was already listed by the loop over the selected segments.
      if (!segment || segment->GetMark()) continue;
      // The end that is not this vertex. With vertices 3 and 7 both selected, the segment is
      // skipped when seen from 3 and listed when seen from 7, so it appears once.
      const CVertex* other =
          segment->GetVertex(0) == vertex ? segment->GetVertex(1) : segment->GetVertex(0);
      if (!other) continue;
      // A segment between two selected vertices is listed from the one of higher index.
      if (!other->GetMark() || other->GetListIndex() < own)
        pairs.emplace_back(vertex->GetLocation(), other->GetLocation());
    }
  }
}

void CCircuitView::DeselectWireItems() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  for (CMyObArray* list : {&doc->m_dirtySegments, &doc->m_dirtyVertices}) {
    for (CElementInList* e : list->Slots()) {
      if (!e) continue;
      e->Invalidate(this, nullptr, false, doc);
      e->SetMark(0);
      // The segment and vertex lists hold a reference on their members, so this comes last: the
      // item may be gone afterwards. The text list below and the part list hold none and release
      // nothing.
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
    // The old look is marked for repainting while the part still counts as selected; then the mark
    // goes.
    static_cast<CPart*>(e)->Invalidate(this, nullptr, false);
    e->SetMark(0);
  }
  doc->m_dirtyParts.RemoveAll();
  doc->m_dirtyParts.ResetCounters();
}

void CCircuitView::DrawDirty(QPainter& painter) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // The painter may arrive with another composition mode set, and the selected items have to be
  // drawn normally.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  for (CMyObArray* list :
       {&doc->m_dirtySegments, &doc->m_dirtyVertices, &doc->m_dirtyParts, &doc->m_dirtyTexts})
    for (CElementInList* e : list->Slots())
      if (e) e->Draw(&painter, doc, doc->m_nEditKind, doc->drawingMode);
}

// Closes whatever edit is running: a move is committed, any other selection is redrawn and
// dropped, and the document returns to idle. False means that there is no document or that the
// wires could not be rebuilt.
bool CCircuitView::FinishEdit(bool flag) {
  CCktDoc* doc = GetDocument();
  if (!doc) return false;
  if (HasAny(doc->m_dirtyVertices) || HasAny(doc->m_dirtySegments) || HasAny(doc->m_dirtyParts)) {
    PointPairs stretch;
    // Collected before FinishMove empties the lists and clears the marks that it is read from.
    CollectStretchSegments(stretch);
    if (doc->m_bRerouteWires) {
      const CPoint offset = ViewModule().moveOffset;
      FinishMove(stretch, offset.x, offset.y, doc->m_nTool);
      doc->m_bNetsChanged = 1;
      doc->SetModifiedFlag(true);
      doc->m_bWiresDirty = 1;
      doc->m_bDirtyNodes = 1;
    } else {
      RedrawDirty();
    }
  } else {
    RedrawDirty();  // free texts only
  }
  // A wire left unfinished by the edit's end takes its hint with it.
  if (!viewport()->statusTip().isEmpty()) ShowWireHint(false);
  doc->m_nEditKind = kIdleState;
  doc->m_nTool = kIdleState;  // selection kind: none
  doc->m_bRerouteWires = 0;
  // The rebuild is made now just when node numbers or voltages are on display and would show old
  // values. Otherwise the dirty flag stays set and the work is left for later.
  if (doc->m_bWiresDirty &&
      (doc->showNodeNos || doc->showNodeVoltages || doc->showNodeVoltageText)) {
    const bool updated = updateCircuit ? updateCircuit(flag) : RebuildWires(flag ? 1 : 0);
    // The edit state is already idle here, but the part-name map is not rebuilt and the host is
    // not told.
    if (!updated) return false;
  }
  doc->RebuildPartNameMap();
  if (doc->m_pControl) {
    if (doc->IsAnalogModeCkt()) doc->m_pControl->FireInsertSimSetup();
    doc->m_pControl->FireNotifyDirtyMenus();
  }
  return true;
}

// The pairs hold copies of the points, not vertices, so they stay valid while the wiring changes.
// Offset and tool are not used.
void CCircuitView::FinishMove(const PointPairs& stretch, int, int, int) {
  // InvalidateDirtyArea takes the stretch segments itself.
  InvalidateDirtyArea();
  if (CCktDoc* doc = GetDocument()) {
    // The stretch wires are laid again so that they merge with the wiring where they end.
    std::vector<WirePair> pairs;
    for (const auto& [a, b] : stretch) pairs.push_back(WirePair{a, b, {}});
    // The wires are committed while the selection still stands; it is dropped afterwards.
    CommitWirePairs(*doc, pairs);
    viewport()->update();
  }
  DeselectWireItems();
  DeselectParts();
}

// ---- Timers ---------------------------------------------------------------------------------

const QTimer& CCircuitView::Timer(int id) const {
  // Any number other than 3 and 13 gets timer 14.
  return id == 3 ? timer3_ : id == 13 ? timer13_ : timer14_;
}

void CCircuitView::OnTimer(int id) {
  CCktDoc* doc = GetDocument();
  if (id == 3) {
    timer3_.stop();
    runStepTimerId_ = 0;
    if (!doc || !(doc->IsDigitalCkt() || doc->IsNeutralCkt())) return;
    // At speed 0 no step is taken and ArmLogicStep starts nothing, so the run ends here. The speed
    // is read again after the step, which may have changed it.
    if (doc->m_logicRunSpeed != 0) doc->AdvanceTime();
    ArmLogicStep(doc->m_logicRunSpeed);
    return;
  }
  if (id != keptTimerId_) return;
  // Just leaves a request in the document; nothing is saved here.
  if (doc) doc->m_bAutosaveRequested = true;
  timer14_.stop();
  timer13_.start(autosavePeriod);
  keptTimerId_ = 13;
}

// Speed 1 waits 1 ms and speed 2 waits 750 ms before the next step. Any other value starts nothing
// but does not stop a timer already running.
void CCircuitView::ArmLogicStep(int speed) {
  if (speed != 1 && speed != 2) return;
  timer3_.start(speed == 1 ? kFastStepMs : kSlowStepMs);
  runStepTimerId_ = 3;
}

// ---- Editing seams --------------------------------------------------------------------------

bool CCircuitView::DrawWireBetween(QPainter*, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                   std::int32_t y2, bool) {
  CCktDoc* doc = GetDocument();
  if (!doc) return false;
  // The answer is whether the new wire conflicts, so true is not success, and false is also
  // returned without a document. The wires are marked dirty in either case.
  const bool conflict = PlaceWire(*doc, x1, y1, x2, y2);
  doc->m_bWiresDirty = 1;
  viewport()->update();
  return conflict;
}

void CCircuitView::RenameNetAt(CVertex* vertex, const std::string& name) {
  CCktDoc* doc = GetDocument();
  if (!doc || !vertex) return;
  // A vertex that belongs to no wire leaves everything as it is.
  if (CWire* wire = FindWireOfVertex(*doc, vertex)) RenameNetRecorded(*doc, *wire, name);
}

// A net's name is one line.
bool CCircuitView::EditWireName(std::string& name) { return AskName(kWireNameDialog, name); }

// A free text keeps its line breaks.
bool CCircuitView::EditTextField(const std::string& caption, std::string& text) {
  platform::CEditTextFieldDlg dialog(this);
  dialog.SetCaption(QString::fromStdString(caption));
  dialog.SetText(QString::fromStdString(text));
  // On Cancel the caller's text is left untouched.
  if (dialog.exec() != QDialog::Accepted) return false;
  text = dialog.Text().toStdString();
  return true;
}

}  // namespace skemora
