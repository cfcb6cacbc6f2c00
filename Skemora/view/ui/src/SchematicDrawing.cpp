// The paint body of the circuit view: layer order, grid dots, the page grid with its
// boundaries and title boxes, and the border frame of zone boxes.
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLetter.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitView.h"
#include "skemora/ControlSettings.h"
#include "skemora/LiveValueColours.h"

namespace skemora {

namespace {

const QColor kGrey(128, 128, 128);
// Below this zoom the dots would crowd together, so DrawGridDots plots none unless the caller
// forces it.
constexpr double kMinGridZoom = 0.05;
// A floor for the divisor when pixels are turned into logical units: even at zoom 0 a slack of 8
// pixels stays at 8 * 128 = 1024 units.
constexpr double kMinZoom = 1.0 / 128;
constexpr int kBorderBase = 96;
constexpr int kMaxPages = 10000;
constexpr int kReducedPages = 20;
constexpr int kMoving = 3;
constexpr int kDrawingIdle = 4;
constexpr int kDrawingPlacing = 5;

// Tells whether a page layout has changed since the warning about too many pages was last given.
bool SameLayout(const CCircuitView::PageGrid& a, const CCircuitView::PageGrid& b) {
  return a.pageWidth == b.pageWidth && a.pageHeight == b.pageHeight &&
         a.firstColumn == b.firstColumn && a.firstRow == b.firstRow && a.columns == b.columns &&
         a.rows == b.rows;
}

// Edges count as overlapping, so a rectangle of no width or height still matches. Vertices are
// tested as single points and level wires as flat boxes, and both depend on this.
bool Overlaps(const CRect& a, const CRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

// Fills the shared font table from the base size g. While the flag is set a further call changes
// nothing, even with another g; DeleteDrawingFonts has to run first for new sizes to take effect.
void CreateDrawingFonts(int g) {
  ViewModuleState& module = ViewModule();
  if (module.drawingFontsMade) return;  // made while the large font exists
  // Pairs of height and width in integer arithmetic; the first six follow g and the last four are
  // fixed. With g = 16 the first is -16 by 10 and the second -19 by 12, since 96 / 5 is cut to 19.
  const std::pair<int, int> sizes[kDrawingFontCount] = {{-g, g * 5 / 8},
                                                        {-g * 6 / 5, g * 3 / 4},
                                                        {-g * 2 / 3, g * 5 / 12},
                                                        {-g * 12 / 16, g * 7 / 16},
                                                        {-g * 16 / 20, g / 2},
                                                        {-g * 6 / 4, g},
                                                        {-9, 6},
                                                        {-12, 8},
                                                        {-14, 9},
                                                        {-7, 5}};
  for (int i = 0; i < kDrawingFontCount; ++i) {
    module.drawingFonts[i] = common::LogFont{};
    module.drawingFonts[i].height = sizes[i].first;
    module.drawingFonts[i].width = sizes[i].second;
  }
  module.drawingFontsMade = true;
}

void DeleteDrawingFonts() {
  ViewModule().drawingFontsMade = false;
  ViewModule().drawingFonts = {};
}

// Builds the font from its table record and turns the record's width into a Qt stretch percentage.
// A record with no width or no height keeps the plain font, which also avoids a division by zero.
QFont DrawingFont(DrawingFontKind kind) {
  const common::LogFont& record = ViewModule().drawingFonts[kind];
  QFont font = common::MakeQFont(record);
  if (record.width > 0 && record.height != 0) {
    // The face's average character width is about half its character height.
    const double average = std::abs(record.height) / 2.0;
    // A record of height -16 and width 10 has an average of 8, so the stretch is 100 * 10 / 8 =
    // 125. The clamp keeps the value within the range Qt accepts.
    font.setStretch(std::clamp(static_cast<int>(100 * record.width / average + 0.5), 1, 4000));
  }
  return font;
}

// The thickness is in logical units and grows as the zoom falls: 96 / 5 gives 19 at zoom 1, and 38
// at zoom 0.5. A zoom of zero or less is taken as 1.
int CCircuitView::BorderThickness() const {
  double z = GetZoomFactor();
  if (z <= 0) z = 1.0;
  return static_cast<int>(kBorderBase / (z * 5));
}

// Answers a waiting request for a symbol's text by firing an event on the control. A request with
// neither an index of 0 or more nor a name is dropped, and an empty text fires nothing.
void CCircuitView::AnswerSymbolRequest() {
  CCktDoc* doc = GetDocument();
  if (!doc || !doc->m_symbolRequest.pending) return;
  const CCktDoc::SymbolRequest request = doc->m_symbolRequest;
  // The request is cleared before anything is called, so a handler that causes another paint finds
  // nothing pending and the answer is not sent twice.
  doc->m_symbolRequest = CCktDoc::SymbolRequest();
  if (request.index <= -1 && request.name.empty()) return;
  const auto& find = ViewModule().requestedSymbolText;
  const std::string text = find ? find(request.index, request.name) : std::string();
  if (!text.empty() && doc->m_pControl) doc->m_pControl->FireReturnRequestedSymbol(text);
}

// Paints from the bottom up: dots, parts, title boxes and page lines, vertices, texts, wires, live
// values, moving figures, border. The order decides what covers what. Between save and restore the
// painter works in logical coordinates.
void CCircuitView::DrawCircuit(QPainter& painter, const QRect& deviceClip) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  AnswerSymbolRequest();
  const ViewMapping mapping = OnPrepareDC();
  const QRect clip = deviceClip.intersected(QRect(QPoint(0, 0), viewport()->size()));
  painter.setClipRect(clip);
  // What lies in the clip, grown by a few pixels for pens, dots and marks; the rest is not
  // drawn at all, so a small repaint costs little in a large circuit.
  CRect shown = mapping.ToLogical(clip);
  // The margin is 8 pixels expressed in logical units, for example 16 at zoom 0.5.
  const int slack = static_cast<int>(8 / std::max(GetZoomFactor(), kMinZoom));
  shown = CRect{shown.left - slack, shown.top - slack, shown.right + slack, shown.bottom + slack};
  // The dots get the clip without the slack. DrawGridDots recognises a paint of the whole view by
  // comparing rectangles for equality, and the grown one would never match.
  DrawGridDots(painter, mapping.ToLogical(clip), false);

  painter.save();
  mapping.Apply(painter);
  const int mode = 0;
  // Each part's bounds are taken once: for the parts to draw and for the circuit's extent.
  constexpr int kMax = std::numeric_limits<int>::max();
  // Starts inside out, so the first bounds replace the left and top values. If nothing widens it,
  // right stays below left, which is how an empty circuit is recognised further down.
  CRect extent{kMax, kMax, -1, -1};
  const auto widen = [&extent](const CRect& r) {
    extent = CRect{std::min(extent.left, r.left), std::min(extent.top, r.top),
                   std::max(extent.right, r.right), std::max(extent.bottom, r.bottom)};
  };
  // While a part is being placed or the selection dragged, the state's inverted pen would blank
  // every part, dot and text painted on the sheet (a figure drawn twice over itself cancels):
  // the circuit is painted as at rest, and what follows the pointer only as its moving figure.
  const bool placing = doc->m_nEditKind == kDrawingPlacing;
  // Kinds 3 and 5 both draw parts as kind 4. The wiring state below replaces just kind 3, so
  // during placing vertices, texts and segments still receive 5.
  const int partState = placing || doc->m_nEditKind == kMoving ? kDrawingIdle : doc->m_nEditKind;
  const int wiringState = doc->m_nEditKind == kMoving ? kDrawingIdle : doc->m_nEditKind;
  for (CElementInList* e : doc->parts.Slots()) {
    if (!e || !e->IsPart()) continue;
    const CRect bounds = static_cast<CPart*>(e)->GetDrawBounds();
    widen(bounds);
    // A part being placed is shown by its moving figure instead. The skip comes after widen, so
    // the part still counts towards the page grid.
    if (placing && doc->m_dirtyParts.IndexOf(e) >= 0) continue;
    if (Overlaps(bounds, shown)) e->Draw(&painter, doc, partState, mode);
  }
  for (CElementInList* e : doc->vertices.Slots())
    if (e) {
      const CPoint p = static_cast<CVertex*>(e)->GetLocation();
      widen(CRect{p.x, p.y, p.x, p.y});
    }
  for (CElementInList* e : doc->textFields.Slots())
    if (const auto* text = dynamic_cast<const CLetter*>(e)) widen(text->bounds);
  if (extent.right < extent.left) extent = CRect{0, 0, 1, 1};
  // Must come before the title boxes and page boundaries, since both read the pageGrid_ stored
  // here. Passing the extent saves gathering the bounds a second time.
  ComputePageGrid(extent);
  if (doc->m_pTitleBox) DrawTitleBoxOnPages(painter);
  DrawPageBoundaries(painter);
  const auto inside = [&shown](CPoint p) { return Overlaps(CRect{p.x, p.y, p.x, p.y}, shown); };
  for (CElementInList* e : doc->vertices.Slots())
    if (e && inside(static_cast<CVertex*>(e)->GetLocation()))
      e->Draw(&painter, doc, wiringState, mode);
  // Runs before the text loop so that labels without text are gone when the rest are drawn.
  PurgeEmptyLabels();
  for (CElementInList* e : doc->textFields.Slots())
    if (e) e->Draw(&painter, doc, wiringState, mode);
  for (CElementInList* e : doc->segments.Slots()) {
    auto* segment = static_cast<CSegment*>(e);
    if (!segment || !segment->GetVertex(0) || !segment->GetVertex(1)) continue;
    const CPoint a = segment->GetVertex(0)->GetLocation();
    const CPoint b = segment->GetVertex(1)->GetLocation();
    // The test uses the box around both ends, not the ends themselves. A wire from x = 0 to x =
    // 1000 is therefore drawn when just its middle, say 400 to 600, is being repainted.
    if (Overlaps(
            CRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)},
            shown))
      segment->Draw(&painter, doc, wiringState, mode);
  }
  // Live values appear in edit kinds 4 and 6, not while something is placed or moved. They come
  // after the wires so that they lie on top of them.
  if (doc->m_nEditKind == 4 || doc->m_nEditKind == 6) {
    if (doc->m_stateDisplayed[1] && doc->showNodeVoltages) DrawNodeVoltages(painter, 13);
    if (doc->m_stateDisplayed[2] && doc->showBranchCurrents) DrawBranchCurrents(painter, 13, 30);
    if (doc->m_stateDisplayed[4] && doc->showPower) DrawPowerValues(painter, 13);
  }
  // The figures hold logical coordinates, so they are drawn before restore removes the mapping,
  // and last so that they combine with the finished picture.
  if (drawFigures_) PaintXorFigures(painter);
  painter.restore();
  // The frame works in device pixels and covers the circuit along the top and left edges, so it
  // follows the restore.
  if (doc->showBorder) DrawBorderFrame(painter);
}

// Draws the listed figures by combining pen and picture bit by bit. It leaves the pen, brush and
// render hint changed; DrawCircuit undoes that with its own restore.
void CCircuitView::PaintXorFigures(QPainter& painter) const {
  if (!xorFigures_.empty()) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The result is NOT (pen XOR picture). On white the pen shows its own colour, and a black pen
    // inverts whatever it crosses. Drawing the same pixels twice gives back the old picture.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setBrush(Qt::NoBrush);
    for (const XorFigure& figure : xorFigures_) {
      QPen pen = figure.pen;
      // A cosmetic pen keeps its width in pixels whatever the zoom.
      pen.setCosmetic(true);
      painter.setPen(pen);
      for (const QLine& line : figure.lines) painter.drawLine(line);
      for (const QRect& rect : figure.rects) painter.drawRect(rect);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
}

void CCircuitView::DrawNodeVoltages(QPainter& painter, int rasterMode) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  painter.save();
  painter.setBrush(Qt::white);
  painter.setBackgroundMode(Qt::OpaqueMode);
  // Two passes: the digital interfaces first, then the other parts, so that where their marks meet
  // the other parts' marks stay on top.
  for (const bool interfaces : {true, false})
    for (CElementInList* e : doc->parts.Slots())
      if (e && e->IsPart() && static_cast<CPart*>(e)->IsDigitalInterface() == interfaces)
        static_cast<CPart*>(e)->DrawPinStates(&painter, rasterMode);
  painter.restore();
  doc->m_stateDisplayed[1] = 1;
}

void CCircuitView::DrawBranchCurrents(QPainter& painter, int rasterMode, int) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  painter.save();
  // The logical width grows as the zoom falls, 2 at zoom 1 and 4 at zoom 0.5. Above zoom 2 the
  // floor can give 0, which Qt draws as a line one pixel wide.
  painter.setPen(QPen(Qt::red, std::floor(2 / GetZoomFactor())));
  painter.setBrush(Qt::red);
  for (CElementInList* e : doc->parts.Slots())
    if (e && e->IsPart()) static_cast<CPart*>(e)->DrawCurrents(&painter, rasterMode);
  painter.restore();
  doc->m_stateDisplayed[2] = 1;
}

void CCircuitView::DrawPowerValues(QPainter& painter, int rasterMode) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  if (doc->m_nCircuitMode == 1) {
    painter.save();
    painter.setBrush(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    for (CElementInList* e : doc->parts.Slots())
      if (e && e->IsPart()) static_cast<CPart*>(e)->DrawPowerColour(&painter, rasterMode);
    painter.restore();
  }
  // Set in any circuit mode, even when the test above kept the colours from being drawn.
  doc->m_stateDisplayed[4] = 1;
}

// Draws the dots either from the kept image or point by point. The force flag lifts just the zoom
// limit: a hidden grid or a spacing of zero or less still draws nothing, and the spacing is later
// used as a divisor.
void CCircuitView::DrawGridDots(QPainter& painter, const CRect& logical, bool force) {
  const CCktDoc* doc = GetDocument();
  if (!doc || !doc->showGrid || doc->gridSpacing <= 0) return;
  if (!force && GetZoomFactor() < kMinGridZoom) return;
  const int g = doc->gridSpacing;
  const ViewMapping mapping = OnPrepareDC();
  // A paint of the whole view takes its dots from an image made once for the mapping, spacing
  // and size: the same pixels, without plotting thousands of points at every repaint.
  const QRect whole(QPoint(0, 0), viewport()->size());
  // The image serves only the viewport itself, at one device pixel per unit and for the full area.
  // Partial repaints, other devices and scaled screens are plotted directly, as the image would
  // not match their pixels.
  if (painter.device() == viewport() && viewport()->devicePixelRatio() == 1.0 &&
      logical == mapping.ToLogical(whole)) {
    // The key holds what decides where the dots fall, so scrolling, zooming, resizing or a new
    // spacing makes a new image.
    const GridDotsImage::Key key{mapping.windowOrigin, mapping.viewportOrigin,
                                 mapping.windowExtent, mapping.viewportExtent, g, whole.size()};
    if (gridDots_.image.isNull() || !(gridDots_.key == key)) {
      QImage image(whole.size(), QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      QPainter dots(&image);
      PlotGridDots(dots, mapping, logical, g);
      dots.end();
      gridDots_ = {key, std::move(image)};
    }
    painter.save();
    // The image is already in device pixels; a transform left on the painter would shift or scale
    // it.
    painter.resetTransform();
    painter.drawImage(QPoint(0, 0), gridDots_.image);
    painter.restore();
    return;
  }
  PlotGridDots(painter, mapping, logical, g);
}

void CCircuitView::PlotGridDots(QPainter& painter, const ViewMapping& mapping,
                                const CRect& logical, int g) {
  // Rounds down for negative values too, where integer division would round towards zero. With g =
  // 10, a left edge of -25 gives -3, so the dots start at -30, just outside the area, and no
  // column is missed.
  const auto floorDiv = [g](int v) { return static_cast<int>(std::floor(double(v) / g)); };
  // A dot's device column depends on its logical x alone and its row on y alone: each is mapped
  // once, not once per dot.
  const int i0 = floorDiv(logical.left), i1 = floorDiv(logical.right);
  const int j0 = floorDiv(logical.top), j1 = floorDiv(logical.bottom);
  if (i1 < i0 || j1 < j0) return;
  std::vector<int> rows;
  rows.reserve(static_cast<std::size_t>(j1 - j0 + 1));
  for (int j = j0; j <= j1; ++j) rows.push_back(mapping.ToDevice(CPoint{0, j * g}).y());
  std::vector<QPoint> dots;
  dots.reserve(static_cast<std::size_t>(i1 - i0 + 1) * rows.size());
  for (int i = i0; i <= i1; ++i) {
    const int x = mapping.ToDevice(CPoint{i * g, 0}).x();
    for (const int y : rows) dots.emplace_back(x, y);
  }
  painter.save();
  // The points were mapped to device pixels above, so the painter must not map them again.
  painter.resetTransform();
  painter.setPen(QPen(kGrey, 0));
  painter.drawPoints(dots.data(), static_cast<int>(dots.size()));
  painter.restore();
}

void CCircuitView::ComputePageGrid() { ComputePageGrid(GetCircuitExtent(true)); }

CCktView::PageGrid CCircuitView::ComputePrintPageGrid() {
  ComputePageGrid();
  return pageGrid_;
}

// Works out the printable page size in screen pixels and which pages the circuit covers, then
// stores both in pageGrid_. Without a document the page size keeps its default.
void CCircuitView::ComputePageGrid(const CRect& circuitExtent) {
  const CCktDoc* doc = GetDocument();
  const ViewModuleState& module = ViewModule();
  ControlSettings& s = Printer().Settings();
  // A paper width of zero means that no paper is set. The defaults are written into the printer
  // settings themselves, so later users of those settings see them too.
  if (s.paperWidthInches == 0) {
    s.paperWidthInches = 8.5;
    s.paperHeightInches = 11.0;
    s.printerPixPerInchX = 600;
    s.printerPixPerInchY = 600;
  }
  PageGrid grid;
  if (doc) {
    const int scale = doc->m_printScale > 0 ? doc->m_printScale : 100;
    // Paper and margins are in hundredths of an inch. Paper 8.5 inches wide with margins of 50 on
    // both sides, at 96 pixels per inch and scale 100, gives (850 - 100) * 96 / 100 = 720. Scale
    // 50 doubles that to 1440, so more of the circuit fits on a page.
    grid.pageWidth = static_cast<int>(
        std::floor((s.paperWidthInches * 100 - s.printLeftMargin - s.printRightMargin) *
                   module.screenPixelsPerInchX / scale));
    grid.pageHeight = static_cast<int>(
        std::floor((s.paperHeightInches * 100 - s.printTopMargin - s.printBottomMargin) *
                   module.screenPixelsPerInchY / scale));
  }
  CRect extent = circuitExtent;
  constexpr int kMax = std::numeric_limits<int>::max();
  // Converts logical units to pixels to match the page size. A left or top still at the largest
  // integer means an empty extent and becomes 1.
  extent = CRect{extent.left == kMax ? 1 : extent.left / kScale,
                 extent.top == kMax ? 1 : extent.top / kScale, extent.right / kScale,
                 extent.bottom / kScale};
  if (grid.pageWidth > 0) {
    // The value is the end of the column range, not a count: pages run from firstColumn up to but
    // not including columns. With a page of 720, a right edge of 1500 gives 3, and a left edge of
    // -800 makes the first column -1.
    grid.columns = extent.right / grid.pageWidth + 1;
    grid.firstColumn = std::min(0, extent.left / grid.pageWidth);
  }
  if (grid.pageHeight > 0) {
    grid.rows = extent.bottom / grid.pageHeight + 1;
    grid.firstRow = std::min(0, extent.top / grid.pageHeight);
  }
  pageGrid_ = grid;
}

// Draws dashed page edges from the stored grid, and just for output target 0. ComputePageGrid must
// have run for the current circuit.
void CCircuitView::DrawPageBoundaries(QPainter& painter) {
  const CCktDoc* doc = GetDocument();
  if (!doc || !doc->showPageBoundaries || GetOutputTarget() != 0) return;
  const PageGrid& g = pageGrid_;
  const int w = g.pageWidth * kScale;
  const int h = g.pageHeight * kScale;
  painter.save();
  QPen pen(kGrey, 0, Qt::DashLine);
  pen.setCosmetic(true);
  painter.setPen(pen);
  for (int c = g.firstColumn; c < g.columns; ++c)
    for (int r = g.firstRow; r < g.rows; ++r) {
      // A page draws its right and bottom edges. Its left and top edges are those of the
      // neighbouring pages, so shared edges are drawn once.
      painter.drawLine((c + 1) * w, r * h, (c + 1) * w, (r + 1) * h);
      painter.drawLine(c * w, (r + 1) * h, (c + 1) * w, (r + 1) * h);
    }
  painter.restore();
}

// Draws the one title box part on page after page by moving it, drawing it and putting it back.
void CCircuitView::DrawTitleBoxOnPages(QPainter& painter) {
  CCktDoc* doc = GetDocument();
  if (!doc || !doc->showTitleBox || !doc->m_pTitleBox) return;
  PageGrid g = pageGrid_;
  // The product is taken in 64 bits, as two large int values could overflow. A layout of 200 by 60
  // gives 12000 and passes the limit.
  if (static_cast<long long>(g.columns) * g.rows > kMaxPages) {
    // Shown once for each layout, after the paint: a message shown from inside the paint
    // would come back with every repaint.
    if (!SameLayout(g, warnedLayout_)) {
      warnedLayout_ = g;
      // The view is passed as the timer's context, so the message is dropped if the view is
      // destroyed before the event loop gets to it.
      QTimer::singleShot(
          0, this, [] { platform::Alert("over 10000 pages.  Will reduce number of pages."); });
    }
    // Changes the local copy alone; DrawPageBoundaries still uses the full pageGrid_.
    g.columns = kReducedPages;
    g.rows = kReducedPages;
  }
  CPart* box = doc->m_pTitleBox;
  const CRect bounds = box->GetDrawBounds();
  const int titleWidth = (bounds.right - bounds.left) / kScale;
  const int titleHeight = (bounds.bottom - bounds.top) / kScale;
  const int half = doc->gridSpacing / 2;
  for (int r = g.firstRow; r < g.rows; ++r)
    for (int c = g.firstColumn; c < g.columns; ++c) {
      // Places the box one title width in from the page's right edge. For a page of 720, a box of
      // 200 and column 1 this is 720 - 200 + 720 = 1240. Half a grid step is then taken off in
      // logical units.
      const int x = static_cast<int>(std::floor(g.pageWidth - titleWidth + 0.5 + c * g.pageWidth));
      const int y =
          static_cast<int>(std::floor(g.pageHeight - titleHeight + 0.5 + r * g.pageHeight));
      const CPoint at{x * kScale - half, y * kScale - half};
      // On page (0, 0) the new place is kept for good, because the position is set before it is
      // saved. On other pages the position is put back after drawing.
      if (r == 0 && c == 0) box->position = at;
      const CPoint kept = box->position;
      box->position = at;
      box->Draw(&painter, doc, 4, 0);
      box->position = kept;
    }
}

// Gives two characters, with a space in front for the first 26 columns: 0 is " A", 25 is " Z", 26
// is "AA" and 52 is "BA". The result is made of letters for columns 0 to 701.
std::string CCircuitView::ZoneLabel(int column) {
  std::string label;
  label += column / 26 > 0 ? static_cast<char>(column / 26 + 64) : ' ';
  label += static_cast<char>(column % 26 + 65);
  return label;
}

void CCircuitView::DrawBorderFrame(QPainter& painter) {
  const CCktDoc* doc = GetDocument();
  if (!doc || !doc->showBorder) return;
  const ViewMapping mapping = OnPrepareDC();
  const QSize size = viewport()->size();
  const CRect rect = mapping.ToLogical(QRect(QPoint(0, 0), size));
  const int b = BorderThickness();
  // The boxes sit at the window's edges with the window origin at (0, 0): box i then lies over
  // the circuit's zone i, which the border moves by its thickness.
  ViewMapping frame = mapping;
  frame.windowOrigin = QPoint(0, 0);
  // The thickness in pixels, taken as the difference of two mapped points so that the viewport
  // origin cancels out.
  const int strip = frame.ToDevice(CPoint{b, b}).x() - frame.ToDevice(CPoint{0, 0}).x();
  painter.save();
  painter.resetTransform();
  painter.setClipRect(QRect(QPoint(0, 0), size));
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::white);
  QFont font("Courier New", 10);
  font.setStyleHint(QFont::TypeWriter);
  painter.setFont(font);
  const auto x = [&](int logical) { return frame.ToDevice(CPoint{logical, 0}).x(); };
  const auto y = [&](int logical) { return frame.ToDevice(CPoint{0, logical}).y(); };
  // Boxes are drawn with their right and bottom edges outside, as the logical rectangles.
  for (int i = rect.left / kZoneSize; i <= rect.right / kZoneSize; ++i) {
    const QRect box(QPoint(x(i * kZoneSize + b - 1), 0),
                    QPoint(x((i + 1) * kZoneSize + b) - 1, strip - 1));
    // With a thin pen drawRect puts the right line one pixel beyond the rectangle, so the width is
    // cut by one. The row boxes below do the same with their height.
    painter.drawRect(box.adjusted(0, 0, -1, 0));
    const QRect label(box.left(), box.top() + box.height() * 13 / 100, box.width(),
                      box.height() * 87 / 100);
    painter.drawText(label, Qt::AlignCenter, QString::fromStdString(ZoneLabel(i)));
  }
  for (int j = rect.top / kZoneSize; j <= rect.bottom / kZoneSize; ++j) {
    const QRect box(QPoint(0, y(j * kZoneSize + b - 1)),
                    QPoint(strip - 1, y((j + 1) * kZoneSize + b) - 1));
    painter.drawRect(box.adjusted(0, 0, 0, -1));
    // The number is centred on the middle of the zone, in a band reaching one strip width above
    // and below it. Rows count from 1, so zone 0 shows "1".
    const int middle = y(j * kZoneSize + b - 1 + kZoneSize / 2);
    const QRect label(QPoint(box.left() + 1, middle - box.width()),
                      QPoint(box.right() - 1, middle + box.width()));
    painter.drawText(label, Qt::AlignCenter, QString::number(j + 1));
  }
  // The corner box comes last, so its white fill covers the ends of both strips that run under it.
  painter.drawRect(QRect(0, 0, strip - 1, strip - 1));
  painter.restore();
}

namespace {

// The lowest byte is red, unlike the usual web order: 0x336699 gives red 153, green 102 and blue
// 51.
QColor FromColorRef(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Lines and rectangles may run leftwards or upwards from their start, so they are normalised
// before being joined. An empty figure gives a null rectangle.
QRect FigureBounds(const XorFigure& figure) {
  QRect r;
  for (const QLine& line : figure.lines) r |= QRect(line.p1(), line.p2()).normalized();
  for (const QRect& rect : figure.rects) r |= rect.normalized();
  return r;
}

}  // namespace

// Works as a switch: a figure not in the list is added, and an equal one is taken out. To remove a
// figure the caller must pass the same shapes and pen again. Nothing is painted here; the area is
// marked for repaint and PaintXorFigures draws what the list then holds.
void CCircuitView::DrawXorFigure(const XorFigure& figure) {
  if (auto it = std::find(xorFigures_.begin(), xorFigures_.end(), figure); it != xorFigures_.end())
    xorFigures_.erase(it);
  else
    xorFigures_.push_back(figure);
  const QRect logical = FigureBounds(figure);
  // QRect's right and bottom are the last points inside it, so one is added to cover them. The two
  // pixels added below leave room for the pen.
  const QRect device = OnPrepareDC().ToDevice(
      CRect{logical.left(), logical.top(), logical.right() + 1, logical.bottom() + 1});
  overlayDirty_ += device.adjusted(-2, -2, 2, 2);
  viewport()->update(device.adjusted(-2, -2, 2, 2));
}

// Width and height may be negative when dragging left or up. The same size and an unchanged drag
// anchor are needed in the call that removes the band.
void CCircuitView::DrawRubberBandRect(int width, int height) {
  const CCktDoc* doc = GetDocument();
  if (!doc) return;
  XorFigure figure;
  const CPoint a = doc->m_dragAnchor;
  figure.rects.push_back(QRect(QPoint(a.x, a.y), QPoint(a.x + width, a.y + height)));
  figure.pen = QPen(Qt::black, 0, Qt::DotLine);
  DrawXorFigure(figure);
}

void CCircuitView::DrawWireRubberLine(int x, int y) {
  const CCktDoc* doc = GetDocument();
  if (!doc) return;
  // The limit is applied before the comparison with the anchor, so showing and removing a line
  // come to the same end point. A line of no length is skipped in both cases.
  y = std::clamp(y, 0, kScale * kDrawingExtent);
  const CPoint a = doc->m_dragAnchor;
  if (a.x == x && a.y == y) return;
  QColor colour = FromColorRef(HighlightColour(doc->m_segmentColor));
  // On a white sheet this drawing mode shows the pen's own colour, so a nearly white line could
  // hardly be seen; red takes its place.
  if (colour.red() > 200 && colour.green() > 200 && colour.blue() > 200) colour = Qt::red;
  XorFigure figure;
  figure.lines.push_back(QLine(a.x, a.y, x, y));
  figure.pen = QPen(colour, 0);
  DrawXorFigure(figure);
}

// Builds one figure of what the selection touches, from the current coordinates. The outline has
// to be taken off before the objects are shifted, since afterwards the figure would no longer
// equal the listed one.
void CCircuitView::DrawDragOutline() {
  const CCktDoc* doc = GetDocument();
  if (!doc) return;
  XorFigure figure;
  figure.pen = QPen(FromColorRef(HighlightColour(doc->m_segmentColor)), 0);
  const auto point = [](const CVertex* v) { return QPoint(v->GetX(), v->GetY()); };
  for (const CElementInList* e : doc->m_dirtyVertices.Slots()) {
    const auto* vertex = static_cast<const CVertex*>(e);
    if (!vertex) continue;
    const int own = doc->vertices.IndexOf(vertex);
    for (const CSegment* segment : vertex->GetSegments()) {
      const CVertex* other =
          segment->GetVertex(0) == vertex ? segment->GetVertex(1) : segment->GetVertex(0);
      if (!other) continue;
      // An unselected segment between two selected vertices is met from both ends, and drawing it
      // twice would cancel it. It is added from the vertex with the higher index: for vertices 3
      // and 7, from 7 alone.
      if (!other->GetMark() || (!segment->GetMark() && doc->vertices.IndexOf(other) < own))
        figure.lines.push_back(QLine(point(vertex), point(other)));
    }
  }
  for (const CElementInList* e : doc->m_dirtySegments.Slots())
    if (const auto* segment = static_cast<const CSegment*>(e);
        segment && segment->GetVertex(0) && segment->GetVertex(1))
      figure.lines.push_back(QLine(point(segment->GetVertex(0)), point(segment->GetVertex(1))));
  for (const CElementInList* e : doc->m_dirtyParts.Slots())
    if (e && e->IsPart()) {
      const CRect r = static_cast<const CPart*>(e)->GetDrawBounds();
      figure.rects.push_back(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
    }
  for (const CElementInList* e : doc->m_dirtyTexts.Slots())
    if (const auto* text = dynamic_cast<const CLetter*>(e)) {
      const CRect r = text->bounds;
      figure.rects.push_back(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
    }
  if (!figure.lines.empty() || !figure.rects.empty()) DrawXorFigure(figure);
}

// Removes labels whose text is empty. A label leaves the text list and the selection before Delete
// is called, so neither list keeps a pointer to it.
void CCircuitView::PurgeEmptyLabels() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  for (int i = doc->textFields.GetSize() - 1; i >= 0; --i) {
    auto* label = dynamic_cast<CLetter*>(doc->textFields.GetAt(i));
    if (!label || !label->text.empty()) continue;
    doc->textFields.ClearSlot(i);
    if (const int listed = doc->m_dirtyTexts.IndexOf(label); listed >= 0)
      doc->m_dirtyTexts.ClearSlot(listed);
    label->Delete();
  }
}

}  // namespace skemora
