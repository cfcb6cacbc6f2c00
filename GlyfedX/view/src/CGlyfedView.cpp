/*
 * Draws a symbol in a scrolling window, converts between pixels and symbol units, prints, and
 * turns command numbers into actions. The zoom factor and the two scroll bar values are the shared
 * state from which the paint transform and the visible rectangle are worked out. Window and
 * printed page share one drawing pass, OnDraw, and differ in the transform they hand it. An
 * attached document asks for repaints through callbacks, so attach it before the initial update,
 * which also resets its mouse state. After a zoom change the scroll ranges must be refreshed
 * before scrolling to a point, because the target is clamped to them.
 */
#include "glyfedx/CGlyfedView.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/fonts/FontAndColorChooser.h"
#include "glyfedx/CGlyfedDoc.h"
#include "glyfedx/CPin.h"
#include "glyfedx/TGroupObject.h"
#include "glyfedx/Module.h"
#include "glyfedx/ViewDialogs.h"
#include "platform/Contexts.h"
#include "platform/Messages.h"

namespace glyfedx {
namespace {

// Symbol units in one grid cell; a grid resolution says into how many steps the cell is divided.
constexpr int kCell = 32;
// Lower limit for ZoomToFit. It keeps the zoom above zero, which matters because ClientRectInUnits
// divides by it.
constexpr double kMinFitZoom = 0.0625 / 8;

// The QPointer turns null by itself when the widget is destroyed, so a closed view never stays
// behind as the active one. The second static registers the reset function once, on the first
// call.
QPointer<QWidget>& ActiveView() {
  static QPointer<QWidget> view;
  static const bool registered = platform::AddContextReset([] { view = nullptr; });
  (void)registered;
  return view;
}

// Grid step in symbol units. Clamping the resolution to 1..32 rules out a division by zero: 4
// gives 8, 5 gives 6 by integer division, and 0 gives the whole cell of 32.
int Step(int resolution) { return std::max(1, kCell / std::clamp(resolution, 1, kCell)); }

int Sign(int v) { return v < 0 ? -1 : 1; }

// The draw pass of one object list entry.
void DrawObject(TGraphicObject* object, int mouseState, QPainter& painter) {
  if (!object) return;
  // Selected objects are left out during a drag, so they do not also appear at their old place
  // while the gesture's outline shows them moving.
  if (mouseState == kMouseDragging && object->IsSelected()) return;
  object->Draw(mouseState, &painter);
}

}  // namespace

// The cast gives null both when no widget is active and when the active one is another kind of
// widget, so callers need one check.
CGlyfedView* GetActiveSymbolView() { return qobject_cast<CGlyfedView*>(ActiveView().data()); }

CGlyfedDoc* GetActiveSymbolDoc() {
  CGlyfedView* view = GetActiveSymbolView();
  return view ? view->GetDocument() : nullptr;
}

void SetActiveSymbolView(QWidget* view) { ActiveView() = view; }

CGlyfedView::CGlyfedView(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName("CGlyfedView");
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent covers the whole viewport with its own image, so a background fill beforehand would
  // be wasted.
  viewport()->setAutoFillBackground(false);
  // Pasted objects follow the mouse before any button is pressed.
  viewport()->setMouseTracking(true);
  BuildContextMenu();
}

// Detaches from the document, whose callbacks capture this view. A document still attached must
// therefore be alive when the view is destroyed.
CGlyfedView::~CGlyfedView() { SetDocument(nullptr); }

// The old document's callbacks are cleared before the new ones are set, so a document no longer
// shown cannot reach this view. A document holds one pair of callbacks and so serves one view at a
// time; null just detaches.
void CGlyfedView::SetDocument(CGlyfedDoc* doc) {
  if (doc_) {
    doc_->repaint = nullptr;
    doc_->eraseHandles = nullptr;
  }
  doc_ = doc;
  if (doc_) {
    doc_->repaint = [this] { viewport()->update(); };
    doc_->eraseHandles = [this](TGraphicObject&) { viewport()->update(); };
  }
  viewport()->update();
}

void CGlyfedView::OnInitialUpdate() {
  m_nScalePercent = 200;
  m_nScreenRes = 100;
  if (doc_) doc_->m_drawing.mouseState = kMouseStateIdle;
  m_nTool = ToolSelect;
  UpdateScrollSizes();
  if (doc_ && doc_->m_pSymbol) doc_->RebuildDrawOrder(false);
  if (const auto& createFonts = Module().createFonts) {
    // A device of the viewport's resolution: a widget is painted on only while it paints.
    QImage device(1, 1, QImage::Format_RGB32);
    // Converts dots per inch to dots per metre, rounded: 96 / 0.0254 is 3779.53, stored as 3780.
    device.setDotsPerMeterX(static_cast<int>(viewport()->logicalDpiX() / 0.0254 + 0.5));
    device.setDotsPerMeterY(static_cast<int>(viewport()->logicalDpiY() / 0.0254 + 0.5));
    QPainter dc(&device);
    createFonts(&dc);
  }
  SetActiveSymbolView(this);
  viewport()->update();
}

// ---- Grid arithmetic ------------------------------------------------------------------------

Point CGlyfedView::SnapToGrid(int x, int y, bool unclamped) const {
  // With snapping off, or without a document, the point comes back untouched and is not clamped
  // either.
  if (!doc_ || !doc_->m_bSnapAll) return {x, y};
  const bool pinPitch = m_bPinToolSnapsToPinPitch && m_nTool == ToolPin;
  const int step = Step(pinPitch ? doc_->m_nPinGridRes : doc_->m_nGridRes);
  auto snap = [&](int v) {
    // Adding a half before the cast rounds to the nearest step: with step 8, 13 gives 1.625 + 0.5,
    // cut to 2, so 16.
    int q = static_cast<int>(static_cast<double>(v) / step + 0.5);
    // The limit counts steps, not units: with step 8 the result lies in 0..16000, and negative
    // input becomes 0.
    if (!unclamped) q = std::clamp(q, 0, 2000);
    return q * step;
  };
  return {snap(x), snap(y)};
}

// Rounds the magnitude and puts the sign back, so both sides of zero behave alike: with step 8, 13
// gives 16 and -13 gives -16. It does not look at the document's snap switches; callers decide
// whether to snap. Without a document the step is 32.
Point CGlyfedView::SnapToPinGrid(int x, int y) const {
  const int step = Step(doc_ ? doc_->m_nPinGridRes : 1);
  auto snap = [&](int v) { return Sign(v) * static_cast<int>(std::abs(v) / static_cast<double>(step) + 0.5) * step; };
  return {snap(x), snap(y)};
}

// Cuts towards zero instead of rounding: with step 8, 13 gives 8 and -13 gives -8.
Point CGlyfedView::TruncateToGrid(int x, int y) const {
  const int step = Step(doc_ ? doc_->m_nGridRes : 4);
  auto snap = [&](int v) { return Sign(v) * (std::abs(v) / step) * step; };
  return {snap(x), snap(y)};
}

// ---- Scrolling and zoom ---------------------------------------------------------------------

void CGlyfedView::UpdateScrollSizes() {
  totalSize_ = static_cast<int>(m_dZoom * CGlyfedDoc::kExtent);
  const QSize client = viewport()->size();
  QScrollBar* bars[] = {horizontalScrollBar(), verticalScrollBar()};
  const int extent[] = {client.width(), client.height()};
  // 100 units at the zoom, in pixels.
  const int hundred = static_cast<int>(m_dZoom * 100);
  // A step of 0 would leave the scroll bar buttons without effect. At zoom 0.05 a hundred units
  // are 5 pixels, and 5 / 10 gives 0, raised to 1.
  auto atLeast = [](int v) { return v < 2 ? 1 : v; };
  for (int i = 0; i < 2; ++i) {
    // When the drawing area is smaller than the window the range collapses to 0, and Qt moves the
    // current value into the new range.
    bars[i]->setRange(0, std::max(0, totalSize_ - extent[i]));
    if (m_bScrollStepsFromZoom) {
      bars[i]->setPageStep(atLeast(hundred * 9 / 10));
      bars[i]->setSingleStep(atLeast(hundred / 10));
    } else {
      bars[i]->setPageStep(std::max(1, extent[i] * 9 / 10));
      bars[i]->setSingleStep(std::max(1, extent[i] / 10));
    }
  }
  m_nScreenRes = 100;
  viewport()->update();
}

// Brings a symbol point to the top left corner of the viewport, as far as the current ranges
// allow. They must already match the zoom.
void CGlyfedView::ScrollToPoint(int x, int y) {
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  h->setValue(std::clamp(static_cast<int>(m_dZoom * x), 0, h->maximum()));
  v->setValue(std::clamp(static_cast<int>(m_dZoom * y), 0, v->maximum()));
}

// The scroll position stays the same in pixels, so the unit at the window's corner changes: at
// position 400, zoom 1 shows unit 400 there and zoom 2 shows unit 200. The value is not checked
// here and must be above zero.
void CGlyfedView::SetZoom(double zoom) {
  m_dZoom = zoom;
  viewport()->update();
}

Rect CGlyfedView::GetObjectBounds(bool all) const {
  // Starts inside out so that the first object replaces the edges. With nothing to measure this
  // rectangle is returned as it is, with left greater than right.
  Rect r{10000, 10000, 0, 0};
  if (!doc_ || !doc_->m_pSymbol) return r;
  auto grow = [&r](const TGraphicObject* o) {
    if (!o) return;
    // GetBounds gets a copy, so whatever it does to its argument cannot disturb the union built so
    // far.
    Rect work = r;
    const Rect b = o->GetBounds(work);
    r = {std::min(r.left, b.left), std::min(r.top, b.top), std::max(r.right, b.right), std::max(r.bottom, b.bottom)};
  };
  if (all)
    for (const auto& o : doc_->m_pSymbol->m_ids) grow(o.get());
  else
    for (const TGraphicObject* o : doc_->m_selection) grow(o);
  return r;
}

void CGlyfedView::ZoomToFit() {
  const Rect b = GetObjectBounds(true);
  const int l = b.left / 8, t = b.top / 8, r = b.right / 8, bm = b.bottom / 8;
  const QSize client = viewport()->size();
  // Bounds are in eighths here, hence the last division by 8. Ten pixels are kept free: a height
  // of 400 units is 50 eighths, and a 410 pixel window gives 400 / 50 / 8 = 1.0. A flat drawing,
  // where both edges fall in the same eighth, takes 1.0 instead of dividing by zero.
  const double sy = bm == t ? 1.0 : (client.height() - 10.0) / (bm - t) / 8;
  const double sx = r == l ? 1.0 : (client.width() - 10.0) / (r - l) / 8;
  // The tighter direction wins, and a small symbol is never enlarged beyond zoom 1. A window under
  // 10 pixels gives a negative factor, which the lower limit catches.
  m_dZoom = std::clamp(std::min(sx, sy), kMinFitZoom, 1.0);
  // The bars follow the new zoom so that the whole drawing can be reached.
  UpdateScrollSizes();
  ScrollToPoint((l + r) / 2 - static_cast<int>(client.width() / (8 * m_dZoom)) / 2,
                (t + bm) / 2 - static_cast<int>(client.height() / (8 * m_dZoom)) / 2);
  viewport()->update();
}

QPoint CGlyfedView::ScrollPosition() const { return {horizontalScrollBar()->value(), verticalScrollBar()->value()}; }

// Rounds outwards so that partly visible units count. At zoom 2, scroll position 5 and width 100,
// the span 2.5..52.5 becomes 2..53.
Rect CGlyfedView::ClientRectInUnits() const {
  const QPoint at = ScrollPosition();
  const QSize client = viewport()->size();
  return {static_cast<int>(std::floor(at.x() / m_dZoom)), static_cast<int>(std::floor(at.y() / m_dZoom)),
          static_cast<int>(std::ceil((at.x() + client.width()) / m_dZoom)),
          static_cast<int>(std::ceil((at.y() + client.height()) / m_dZoom))};
}

void CGlyfedView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A viewport without area leaves the previous ranges and scroll position alone.
  if (viewport()->width() > 0 && viewport()->height() > 0) UpdateScrollSizes();
}

// The scroll position is part of the paint transform, so the viewport is repainted instead of
// shifting its pixels.
void CGlyfedView::scrollContentsBy(int, int) { viewport()->update(); }

void CGlyfedView::focusInEvent(QFocusEvent* event) {
  SetActiveSymbolView(this);
  QAbstractScrollArea::focusInEvent(event);
}

// The erase flag has no effect, since painting starts from a white fill anyway.
void CGlyfedView::InvalidateDeviceRect(const QRect& deviceRect, bool) { viewport()->update(deviceRect); }

// ---- Drawing --------------------------------------------------------------------------------

void CGlyfedView::paintEvent(QPaintEvent*) {
  // Drawn whole into an image of the viewport, then shown: what reaches the screen is exactly
  // what a grab of the view renders, whatever part of the view is repainted, and an object
  // reaching past the window's edge is clipped alike on both.
  const qreal ratio = viewport()->devicePixelRatioF();
  // Sized in physical pixels: a 400 x 300 viewport at ratio 1.5 needs 600 x 450. The ratio set on
  // the image lets the painter go on working in viewport coordinates.
  QImage frame((QSizeF(viewport()->size()) * ratio).toSize(), QImage::Format_RGB32);
  frame.setDevicePixelRatio(ratio);
  // Gives the image the viewport's resolution, so that fonts sized in points come out as large as
  // on the widget.
  frame.setDotsPerMeterX(static_cast<int>(viewport()->logicalDpiX() / 0.0254 + 0.5));
  frame.setDotsPerMeterY(static_cast<int>(viewport()->logicalDpiY() / 0.0254 + 0.5));
  {
    QPainter painter(&frame);
    painter.fillRect(viewport()->rect(), Qt::white);
    const QPoint at = ScrollPosition();
    QTransform toDevice;
    // Qt applies the later call to a point first, so scaling comes before the scroll offset: at
    // zoom 2 and position 30, unit 50 lands on pixel 70.
    toDevice.translate(-at.x(), -at.y());
    toDevice.scale(m_dZoom, m_dZoom);
    OnDraw(painter, toDevice, ClientRectInUnits());
    // Comes last because the outline inverts what is already drawn.
    PaintFeedback(painter, toDevice);
  }
  QPainter(viewport()).drawImage(0, 0, frame);
}

// Layers go from back to front: grid, objects, pin names. The painter's state is saved and
// restored, so PaintFeedback afterwards does not inherit the symbol transform.
void CGlyfedView::OnDraw(QPainter& painter, const QTransform& toDevice, const Rect& shown) {
  if (!doc_) return;
  painter.save();
  painter.setBrushOrigin(toDevice.map(QPointF(0, 0)));
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (doc_->m_bShowGrid) {
    const int step = m_nGridDotPitch > 0 ? m_nGridDotPitch : Step(doc_->m_nGridRes);
    const QColor grey(kGridDotGrey, kGridDotGrey, kGridDotGrey);
    // Grid spacing in device pixels. Step 8 at zoom 0.1 gives 0.8, so the area is filled instead
    // of looping over more dots than there are pixels.
    const double spacing = step * toDevice.m11();
    if (spacing < 1.0) {
      // Every pixel holds a grid point.
      painter.fillRect(QRectF(toDevice.mapRect(QRectF(shown.left, shown.top, shown.right - shown.left,
                                                      shown.bottom - shown.top))),
                       grey);
    } else {
      painter.setPen(QPen(grey, 1));
      const QTransform identity;
      // Dots are placed in device pixels, so they stay one pixel large at any zoom and on a
      // printer.
      painter.setTransform(identity);
      // Integer division starts at the grid line at or before the left edge: left 13 with step 8
      // gives index 1, at unit 8. Its dot may fall just outside and is clipped.
      for (int i = shown.left / step; i <= shown.right / step; ++i)
        for (int j = shown.top / step; j <= shown.bottom / step; ++j) {
          const QPointF device = toDevice.map(QPointF(i * step, j * step));
          painter.fillRect(QRect(static_cast<int>(std::floor(device.x() + 0.5)),
                                 static_cast<int>(std::floor(device.y() + 0.5)), 1, 1),
                           grey);
        }
    }
  }
  if (const CSymbol* symbol = doc_->m_pSymbol.get()) {
    painter.setTransform(toDevice);
    const int mouseState = doc_->m_drawing.mouseState;
    // Objects with draw index -1 are painted first, so those in the draw order list cover them.
    for (const auto& o : symbol->m_ids)
      if (o && o->GetDrawIndex() == -1) DrawObject(o.get(), mouseState, painter);
    for (TGraphicObject* o : symbol->m_drawOrder) DrawObject(o, mouseState, painter);
    // Each pin's name beside it, so that the name given in the Pin Name dialog is seen where
    // the pin is; under the host's option on the side facing into the symbol, clear of the
    // pin's end.
    std::vector<CPin*> pins;
    // Pins inside groups are gathered too, so their names appear like those of single pins. Names
    // are drawn after all objects and are not covered by them.
    for (const auto& o : symbol->m_ids) {
      if (!o) continue;
      if (o->GetKind() == kKindPin)
        pins.push_back(static_cast<CPin*>(o.get()));
      else if (o->GetKind() == kKindGroup)
        static_cast<const TGroupObject&>(*o).CollectPins(pins);
    }
    const auto& font = Module().defaultFont;
    // Measured once before the loop, because it walks all objects of the symbol.
    const Rect bounds = m_bNamesBesidePins ? GetObjectBounds(true) : Rect{};
    for (const CPin* pin : pins) {
      if (mouseState == kMouseDragging && pin->IsSelected()) continue;
      if (m_bNamesBesidePins)
        pin->DrawNameBeside(mouseState, &painter, bounds, font ? &*font : nullptr);
      else
        pin->DrawName(mouseState, &painter, font ? &*font : nullptr);
    }
  }
  painter.restore();
}

// ---- Printing -------------------------------------------------------------------------------

void CGlyfedView::PrintTo(QPrinter& printer) {
  printer.setFromTo(1, 1);
  QPainter painter;
  // When the printer cannot be opened, the user is told and nothing is drawn.
  if (!painter.begin(&printer)) {
    platform::ShowMessage("The printer could not be opened.", "Print", platform::Buttons::Ok, platform::Icon::Warning);
    return;
  }
  // The printable area inside the margins, in printer pixels.
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  PrintPage(painter, printer.logicalDpiX(), printer.logicalDpiY(), page.size());
  painter.end();
}

// The scale is the ratio of the two resolutions; zoom and scroll position play no part. A 1200 dpi
// printer and a 96 dpi screen give 12.5, so a page 10000 pixels wide shows 800 units. The grid is
// printed too when the document shows it.
void CGlyfedView::PrintPage(QPainter& painter, int deviceDpiX, int deviceDpiY, const QSize& page) {
  const double sx = deviceDpiX / static_cast<double>(viewport()->logicalDpiX());
  const double sy = deviceDpiY / static_cast<double>(viewport()->logicalDpiY());
  if (const auto& font = Module().defaultFont) painter.setFont(common::ShownFont(*font));
  const QTransform toDevice = QTransform::fromScale(sx, sy);
  const Rect shown{0, 0, static_cast<int>(page.width() / sx), static_cast<int>(page.height() / sy)};
  OnDraw(painter, toDevice, shown);
}

void CGlyfedView::OnFilePrint(bool direct) {
  QPrinter printer(QPrinter::HighResolution);
  if (!direct) {
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, 1);
    if (dialog.exec() != QDialog::Accepted) return;
  }
  PrintTo(printer);
}

void CGlyfedView::OnFilePrintPreview() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog preview(&printer, this);
  // The preview emits this signal when it needs the page, passing its own printer, so the page is
  // drawn afresh through the same path as real printing.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintTo(*p); });
  preview.exec();
  activateWindow();
  // Taking the focus back also makes this the active symbol view again, through focusInEvent.
  setFocus();
}

// ---- Commands -------------------------------------------------------------------------------

void CGlyfedView::OnViewZoom() {
  CZoomFactorDlg dialog(this, m_dZoom);
  if (dialog.exec() != QDialog::Accepted) return;
  SetZoom(dialog.m_dZoom);
}

void CGlyfedView::OnViewPinlist() {
  if (!doc_ || !doc_->m_pSymbol) return;
  // A host's own text replaces the pin table, but a symbol must be present in either case.
  platform::ShowMessage(pinListText ? pinListText() : doc_->m_pSymbol->GetPinTable(), m_strMessageCaption,
                        platform::Buttons::Ok);
}

void CGlyfedView::OnMenuOptions() {
  if (!doc_) return;
  CGridOptionsDlg dialog(this);
  dialog.m_bShowGrid = doc_->m_bShowGrid;
  dialog.m_bSnapAll = doc_->m_bSnapAll;
  dialog.m_bSnapPins = doc_->m_bSnapPins;
  dialog.m_strGridRes = std::to_string(doc_->m_nGridRes);
  dialog.m_strPinGridRes = std::to_string(doc_->m_nPinGridRes);
  // The dialog works on copies, so cancelling leaves the document's grid settings as they were.
  if (dialog.exec() != QDialog::Accepted) return;
  doc_->m_bShowGrid = dialog.m_bShowGrid;
  doc_->m_bSnapAll = dialog.m_bSnapAll;
  doc_->m_bSnapPins = dialog.m_bSnapPins;
  // The number is stored as read; Step brings it into 1..32 when used, so an entry of 64 acts like
  // 32 and gives step 1.
  doc_->m_nGridRes = LeadingInteger(dialog.m_strGridRes);
  doc_->m_nPinGridRes = LeadingInteger(dialog.m_strPinGridRes);
  viewport()->update();
}

// True means that the number belongs to the view, not that something changed: a cancelled dialog
// also returns true.
bool CGlyfedView::OnCmdMsg(int command) {
  switch (command) {
    case kCmdSelectTool: ChooseTool(ToolSelect); return true;
    case kCmdMagnifier:
    case kCmdMagnifierTool: ChooseTool(ToolMagnifier); return true;
    case kCmdLineTool: ChooseTool(ToolLine); return true;
    case kCmdRectangleTool: ChooseTool(ToolRectangle); return true;
    case kCmdEllipseTool: ChooseTool(ToolEllipse); return true;
    case kCmdTextTool: ChooseTool(ToolText); return true;
    case kCmdPinTool: ChooseTool(ToolPin); return true;
    case kCmdPolygonTool: ChooseTool(ToolPolygon); return true;
    case kCmdArcTool: ChooseTool(ToolArc); return true;
    case kCmdRestrictLines: OnEditLineRestrict(); return true;
    case kCmdAnyDirection: OnNorestrictLines(); return true;
    case kCmdSelectAll: OnEditSelectAll(); return true;
    case kCmdDelete: OnEditDelete(); return true;
    case kCmdCut: OnEditCut(); return true;
    case kCmdCopy: OnEditCopy(); return true;
    case kCmdPaste: OnEditPaste(); return true;
    case kCmdRotate90: OnEditRotate90(); return true;
    case kCmdFlipHorizontal: OnEditFlipHor(); return true;
    case kCmdFlipVertical: OnFlipver(); return true;
    case kCmdBringToFront: OnEditBringtofront(); return true;
    case kCmdSendToBack: OnEditSendtoback(); return true;
    case kCmdSetColor: OnEditSetcolor(); return true;
    case kCmdSetFillColor: OnEditSetfillcolor(); return true;
    case kCmdSetThickness: OnEditSetthickness(); return true;
    case kCmdChooseFont: OnEditChoosefont(); return true;
    case kCmdUseCustomFont: OnEditUsecustomfont(); return true;
    case kCmdFixedOrientation: OnEditFixedOrientation(); return true;
    case kCmdUndo: OnEditUndo(); return true;
    case kCmdRedo: OnEditRedo(); return true;
    // These two are claimed without any action here.
    case kCmdToolbar:
    case kCmdOpenDatabase: return true;
    // This command's number is 0, so callers cannot pass 0 to mean no command.
    case kCmdZoom: OnViewZoom(); return true;
    case kCmdGridOptions: OnMenuOptions(); return true;
    case kCmdPrint: OnFilePrint(false); return true;
    case kCmdPrintDirect: OnFilePrint(true); return true;
    case kCmdPrintPreview: OnFilePrintPreview(); return true;
    default: return false;
  }
}

void CGlyfedView::BuildContextMenu() {
  menu_ = new QMenu(this);
  menu_->setObjectName("contextMenu");
  const std::pair<const char*, int> tools[] = {
      {"&Selection Tool", kCmdSelectTool}, {"&Magnifying Glass", kCmdMagnifier}, {"&Line", kCmdLineTool},
      {"&Rectangle", kCmdRectangleTool},   {"&Ellipse", kCmdEllipseTool},        {"&Text", kCmdTextTool},
      {"&Pin", kCmdPinTool},               {"P&olygon", kCmdPolygonTool},        {"&Arc", kCmdArcTool},
  };
  // The lambda keeps its own copy of the command number, since the table is gone once this method
  // returns.
  for (const auto& [text, command] : tools)
    connect(menu_->addAction(text), &QAction::triggered, this, [this, command = command] { OnCmdMsg(command); });
  QMenu* view = menu_->addMenu("View");
  connect(view->addAction("Zoom..."), &QAction::triggered, this, &CGlyfedView::OnViewZoom);
  connect(view->addAction("List Pins..."), &QAction::triggered, this, &CGlyfedView::OnViewPinlist);
}

// A tool chosen here is news to the host, whose tool buttons show the current tool.
void CGlyfedView::contextMenuEvent(QContextMenuEvent* event) {
  // Blocks until the menu closes, so a chosen tool is already set when the host is notified. The
  // notice also goes out when the menu is dismissed.
  menu_->exec(event->globalPos());
  FireDirtyMenus();
}

}  // namespace glyfedx
