/*
 * Draws a chart's series, round grids and tools through QCustomPlot and finds the point nearest to
 * a click. For lines, Envelope reduces the points to a few vertices per half-pixel run and keeps
 * them while CurrentKey stays equal; when points were only appended, Scan redoes just the last
 * run. draw() calls the callbacks and then one drawing method by series kind, and that method
 * fills m_drawn and m_drawnIndex side by side. selectTest searches those two lists, so its answers
 * refer to the last drawing. The tickers choose steps and labels for the axes, while
 * RoundGridLayer paints on the grid layer and ToolLayer on the overlay.
 */
#include "ChartPlottable.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <limits>

#include "zantrax/core/doubleArray.h"

namespace zantrax::charts {

namespace {

// Null both when there is no array and when the array holds no storage, so callers need one test
// for either.
const double* Data(const CDoubleArray* array) {
  return array && array->GetData() ? array->GetData()->data() : nullptr;
}

}  // namespace

// A hidden pen and the Clear style both become Qt::NoPen, so a caller can tell from style() alone
// that nothing would be drawn.
QPen ToQPen(const ChartPen& pen) {
  if (!pen.visible || pen.style == PenStyle::Clear) return QPen(Qt::NoPen);
  QPen p(pen.color, pen.width);
  switch (pen.style) {
    case PenStyle::Dash:
      p.setStyle(Qt::DashLine);
      break;
    case PenStyle::Dot:
      p.setStyle(Qt::DotLine);
      break;
    case PenStyle::DashDot:
      p.setStyle(Qt::DashDotLine);
      break;
    case PenStyle::DashDotDot:
      p.setStyle(Qt::DashDotDotLine);
      break;
    // What has no case above keeps the solid line that QPen starts with.
    default:
      break;
  }
  return p;
}

SeriesPlottable::SeriesPlottable(CChartSeriesQt* series, QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPAbstractPlottable(keyAxis, valueAxis), m_series(series) {
  // Scan drops points that share a run. With antialiasing on, their partial coverage of the pixel
  // would show, and the reduced line would look different from the full one.
  setAntialiased(false);
  setAntialiasedFill(false);
}

// Gathers what the choice of vertices depends on: the key axis's range, place and scale, and the
// state of the data. The value axis is left out on purpose of the cache: vertices are point
// indices, and the smallest and largest y of a run stay the same however y is scaled. Pixel
// applies the current value axis at each drawing.
SeriesPlottable::Key SeriesPlottable::CurrentKey() const {
  Key k;
  QCPAxis* axis = keyAxis();
  if (!axis) return k;
  k.lower = axis->range().lower;
  k.upper = axis->range().upper;
  k.left = axis->axisRect()->left();
  k.width = axis->axisRect()->width();
  k.scale = axis->scaleType();
  k.reversed = axis->rangeReversed();
  // A y changed in place alters neither the count nor the x storage's address, so only a new
  // m_version makes Envelope drop its vertices.
  k.version = m_series->m_version;
  k.data = Data(m_series->m_x);
  return k;
}

// Runs are half a pixel wide, and the first 1/16 pixel after each half-pixel edge is a run
// of its own: the painter's column of a vertex then never splits a run, whichever way it
// rounds and however it places vertices that lie on an edge.
namespace {
constexpr double kEdgeBand = 1.0 / 16.0;  // in half pixels
}

// Numbers the run a key falls in: even for the narrow band after a half-pixel edge, odd for the
// rest of that half pixel. Pixel 10.02 doubles to 20.04, which lies in the band and gives 40;
// pixel 10.26 doubles to 20.52 and gives 41.
int SeriesPlottable::Column(double x) const {
  const double px2 = 2.0 * keyAxis()->coordToPixel(x);
  // The negated compare also catches NaN. The limit of 1e9 keeps 2 * k + 1 inside an int, and the
  // two extreme int values mark keys too far off to have a run.
  if (!(px2 > -1e9)) return std::numeric_limits<int>::min();
  if (px2 > 1e9) return std::numeric_limits<int>::max();
  const double k = std::floor(px2);
  return 2 * static_cast<int>(k) + (px2 - k < kEdgeBand ? 0 : 1);
}

// Inverse of Column: the key at which a run ends when walking towards larger keys. Run 41 covers
// doubled pixels 20.0625 to 21, so its end is pixel 10.5. On a reversed axis keys grow towards
// smaller pixels, and the end is the run's other side, pixel 10.03125.
double SeriesPlottable::RunEdge(int run, bool reversed) const {
  const int k = run >> 1;  // floor for negatives too
  const bool edgeBand = (run & 1) == 0;
  const double start = edgeBand ? k : k + kEdgeBand;
  const double end = edgeBand ? k + kEdgeBand : k + 1;
  return keyAxis()->pixelToCoord((reversed ? start : end) / 2.0);
}

// Gives the inclusive index range to draw. An empty series yields 0 and -1, so loops from lo to hi
// do nothing; unsorted keys yield all points, because a binary search needs ascending ones.
void SeriesPlottable::VisibleRange(int& lo, int& hi) const {
  const int n = m_series->Count();
  lo = 0;
  hi = n - 1;
  if (!m_series->m_sorted || n == 0) return;
  const double* xs = Data(m_series->m_x);
  const QCPRange r = keyAxis()->range();
  // One point either side of the view keeps the line running to the edges.
  lo = static_cast<int>(std::lower_bound(xs, xs + n, r.lower) - xs) - 1;
  // With keys 0 to 9 and a view from 2.5 to 5.5, lower_bound finds 3 and lo becomes 2, while
  // upper_bound finds 6, so points 2 to 6 are drawn. The clamps below matter when the view reaches
  // past either end of the data.
  hi = static_cast<int>(std::upper_bound(xs, xs + n, r.upper) - xs);
  lo = std::max(lo, 0);
  hi = std::min(hi, n - 1);
}

namespace {

// The first smallest and the first largest of ys over (first, end), beside ys[first] (vmin,
// vmax and their indices start there); values that are no number are passed over. Two lanes
// each keep their own with selects, so that no compare waits on the one before or on a
// guessed branch; the lanes' equal values go to the earlier index, as one pass gives them.
void RunExtremes(const double* ys, int first, int end, double& vmin, int& mn, double& vmax,
                 int& mx) {
  // Both lanes start from the first value, so a run of one point leaves the results as the caller
  // set them.
  double lo0 = ys[first], lo1 = lo0, hi0 = lo0, hi1 = lo0;
  int lo0At = first, lo1At = first, hi0At = first, hi1At = first;
  int j = first + 1;
  for (; j + 2 <= end; j += 2) {
    const double a = ys[j], b = ys[j + 1];
    const bool la = a < lo0, lb = b < lo1, ha = a > hi0, hb = b > hi1;
    lo0 = la ? a : lo0;
    lo0At = la ? j : lo0At;
    lo1 = lb ? b : lo1;
    lo1At = lb ? j + 1 : lo1At;
    hi0 = ha ? a : hi0;
    hi0At = ha ? j : hi0At;
    hi1 = hb ? b : hi1;
    hi1At = hb ? j + 1 : hi1At;
  }
  // An odd number of remaining values leaves one over, which goes to the first lane.
  if (j < end) {
    const double a = ys[j];
    if (a < lo0) lo0 = a, lo0At = j;
    if (a > hi0) hi0 = a, hi0At = j;
  }
  // Merges a lane's result into the total. For values 5, 3, 1, 1 the first lane ends with 1 at
  // index 3 and the second with 1 at index 2; the second is not better, but its earlier index
  // wins. The caller passes the comparison, so the same lambda serves minimum and maximum.
  const auto take = [](double v, int at, bool better, double& best, int& bestAt) {
    if (better || (v == best && at < bestAt)) best = v, bestAt = at;
  };
  take(lo0, lo0At, lo0 < vmin, vmin, mn);
  take(lo1, lo1At, lo1 < vmin, vmin, mn);
  take(hi0, hi0At, hi0 > vmax, vmax, mx);
  take(hi1, hi1At, hi1 > vmax, vmax, mx);
}

}  // namespace

// Splits the points from index from to the end of the view into runs of equal column and appends
// up to four vertices for each. Expects m_vertices to be cut back to where the new runs belong,
// since it only adds to it.
void SeriesPlottable::Scan(int from) {
  const int n = m_series->Count();
  const double* xs = Data(m_series->m_x);
  const double* ys = Data(m_series->m_y);
  if (!xs || !ys) return;
  int lo, hi;
  VisibleRange(lo, hi);
  // When all points lie left of the view, lo is the last index and moves on with each append, so a
  // tail start kept from an earlier scan can lie before it.
  from = std::max(from, lo);
  const bool sorted = m_series->m_sorted;
  const bool reversed = keyAxis()->rangeReversed();
  int i = from;
  while (i <= hi && i < n) {
    const int col = Column(xs[i]);
    int end = i + 1;
    // Sorted keys let the end of a run be found by binary search, so a dense series does not need
    // a pixel conversion for every point. Unsorted keys are walked one by one, and a run is then a
    // stretch of neighbours in the same column.
    if (sorted) {
      // The two marker columns have no edge to search for; a point there forms a run by itself.
      if (col != std::numeric_limits<int>::min() && col != std::numeric_limits<int>::max()) {
        const double edge = RunEdge(col, reversed);
        // Rounding can put the computed edge at or before the run's own first key; the search is
        // then skipped and the loops below extend the run from a single point.
        if (edge > xs[i])
          end = static_cast<int>(std::lower_bound(xs + i + 1, xs + hi + 1, edge) - xs);
        // The edge's value is rounded: the run's ends follow the points' own columns.
        while (end > i + 1 && Column(xs[end - 1]) != col) --end;
        while (end <= hi && Column(xs[end]) == col) ++end;
      }
    } else {
      while (end <= hi && Column(xs[end]) == col) ++end;
    }
    int mn = i, mx = i;
    double vmin = ys[i], vmax = ys[i];
    RunExtremes(ys, i, end, vmin, mn, vmax, mx);
    // Overwritten for each run, so after the loop these two describe the last one: its first point
    // and the place of its first vertex. Envelope resumes from them when points are appended.
    m_tailStart = i;
    m_tailVertex = m_vertices.size();
    // First, both extremes in index order, and last: the line enters and leaves the run where the
    // full line would and covers the same height. A run of points 100 to 109 with its maximum at
    // 102 and minimum at 104 gives 100, 102, 104, 109.
    const int order[4] = {i, std::min(mn, mx), std::max(mn, mx), end - 1};
    // An index equal to the one before it is skipped, so a single point gives one vertex and a
    // steadily rising run two. The size test lets the run's first vertex in without comparing it
    // to the previous run.
    for (int v : order)
      if (m_vertices.size() == m_tailVertex || m_vertices.back() != v) m_vertices.push_back(v);
    i = end;
  }
  m_count = n;
}

// Returns the line's vertices as point indices, by one of three ways: unchanged when key and count
// match, with the last run redone when only the count grew, and from scratch otherwise. The
// reference is to the member itself, so the next call may change its contents.
const std::vector<int>& SeriesPlottable::Envelope() {
  const Key key = CurrentKey();
  const int n = m_series->Count();
  if (m_valid && key == m_key && n == m_count) {
    m_series->m_reusedColumns = static_cast<int>(m_vertices.size());
    return m_vertices;
  }
  // A count of zero has no tail to resume from and takes the full path. A smaller count does too,
  // because kept vertices could point past the end.
  if (m_valid && key == m_key && n > m_count && m_count > 0) {
    // Only appended: the last run may grow, the rest stands.
    m_series->m_reusedColumns = static_cast<int>(m_tailVertex);
    // The last run's vertices are dropped before it is scanned again: a new point in the same
    // column can replace its last point or an extreme.
    m_vertices.resize(m_tailVertex);
    Scan(m_tailStart);
    return m_vertices;
  }
  m_series->m_reusedColumns = 0;
  m_vertices.clear();
  m_tailStart = 0;
  m_tailVertex = 0;
  m_key = key;
  m_valid = true;
  m_count = 0;
  Scan(0);
  // Scan leaves m_count alone when it returns early for lack of data; setting it here lets the
  // empty result count as current too.
  m_count = n;
  return m_vertices;
}

// Converts a point to pixels with the axes as they are now, limiting y to four plot heights beyond
// the plot.
QPointF SeriesPlottable::Pixel(int index) const {
  const double x = keyAxis()->coordToPixel(m_series->XValue(index));
  double y = valueAxis()->coordToPixel(m_series->YValue(index));
  // Far-off values would overflow the painter's fixed-point coordinates.
  const QRect r = valueAxis()->axisRect()->rect();
  const double margin = 4.0 * std::max(r.height(), 1);
  // Written as a negated compare so that a NaN is replaced as well. For a plot with top 10 and
  // height 200 the margin is 800, and y stays between -790 and 1009.
  if (!(y > r.top() - margin)) y = r.top() - margin;
  if (y > r.bottom() + margin) y = r.bottom() + margin;
  return {x, y};
}

// One pixel row more at the bottom than the base class gives, so that a line or bar edge falling
// just below the plot is still painted.
QRect SeriesPlottable::clipRect() const {
  return QCPAbstractPlottable::clipRect().adjusted(0, 0, 0, 1);
}

void SeriesPlottable::draw(QCPPainter* painter) {
  if (!keyAxis() || !valueAxis() || !m_series->m_active) return;
  ++m_series->m_chart->m_seriesDraws;
  // The chart's callback runs before the series' own, and both run before the kind, colours and
  // points are read, so changes made there show in this same drawing. The active flag has already
  // been tested by then.
  if (m_series->m_chart->onBeforeDrawSeries) m_series->m_chart->onBeforeDrawSeries(*m_series);
  if (m_series->onBeforeDraw) m_series->onBeforeDraw(*m_series);
  switch (m_series->m_kind) {
    case CChartSeriesQt::Kind::Line:
    case CChartSeriesQt::Kind::FastLine:
      DrawLine(painter);
      break;
    case CChartSeriesQt::Kind::Point:
    case CChartSeriesQt::Kind::Series3D:  // flat: its x and y
      DrawPoints(painter);
      break;
    case CChartSeriesQt::Kind::Histogram:
      DrawBars(painter);
      break;
    case CChartSeriesQt::Kind::Bar:
      DrawCentredBars(painter);
      break;
    case CChartSeriesQt::Kind::Polar:
    case CChartSeriesQt::Kind::Smith:
      DrawRound(painter);
      break;
    default:
      break;
  }
  if (m_series->onAfterDraw) m_series->onAfterDraw(*m_series);
}

// Draws the reduced line. Only the vertices from Envelope go into m_drawn, so a click on a dense
// line finds one of a run's kept points, not those dropped.
void SeriesPlottable::DrawLine(QCPPainter* painter) {
  const std::vector<int>& vertices = Envelope();
  m_drawn.clear();
  m_drawnIndex.clear();
  if (vertices.empty()) return;
  QPolygonF line;
  line.reserve(static_cast<int>(vertices.size()) * (m_series->stairs ? 2 : 1));
  for (int index : vertices) {
    const QPointF p = Pixel(index);
    // Stairs go across first and then up or down: from (0, 5) to (10, 8) the corner (10, 5) is put
    // between. Corners stay out of m_drawn, as they belong to no data point.
    if (m_series->stairs && !line.isEmpty()) line.append(QPointF(p.x(), line.back().y()));
    line.append(p);
    m_drawn.push_back(p);
    m_drawnIndex.push_back(index);
  }
  QPen pen(ToQColor(m_series->m_color), m_series->penWidth);
  if (m_series->penSmallDots) {
    // Qt measures dash patterns in pen widths, so the width is set to 1 to keep the dots a pixel
    // long.
    pen.setWidth(1);
    pen.setDashPattern({1.0, 1.0});
  } else {
    // ToQPen serves only to translate the style here; the colour and width given to it are not
    // used.
    pen.setStyle(ToQPen({Qt::black, 1, m_series->penStyle, true}).style());
  }
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  // One point makes no segment, so it is drawn as a dot.
  if (line.size() == 1) {
    painter->drawPoint(line.front());
    return;
  }
  // A dashed or dotted line is one path, so that its pattern runs on along the curve: segments
  // of a few pixels each would each start it again and draw it solid.
  if (m_series->penSmallDots || pen.style() != Qt::SolidLine) {
    painter->drawPolyline(line);
    return;
  }
  // Separate segments rasterize as the segments of the full line would.
  QVector<QLineF> segments;
  segments.reserve(line.size() - 1);
  for (int k = 1; k < line.size(); ++k) segments.append(QLineF(line[k - 1], line[k]));
  painter->drawLines(segments);
}

// Draws a square at each point in view without any reduction. When m_pointColors is not empty it
// is indexed by point, so it needs an entry for each one drawn.
void SeriesPlottable::DrawPoints(QCPPainter* painter) {
  int lo, hi;
  VisibleRange(lo, hi);
  m_drawn.clear();
  m_drawnIndex.clear();
  // The square grows with the pen but never falls below 2 pixels: pen width 3 gives 5.
  const int size = std::max(2, m_series->penWidth + 2);
  painter->setPen(Qt::NoPen);
  for (int i = lo; i <= hi; ++i) {
    const QPointF p = Pixel(i);
    const CChartSeries::Color c = m_series->m_pointColors.empty()
                                      ? m_series->m_color
                                      : m_series->m_pointColors[static_cast<std::size_t>(i)];
    painter->setBrush(ToQColor(c));
    painter->drawRect(QRectF(p.x() - size / 2.0, p.y() - size / 2.0, size, size));
    m_drawn.push_back(p);
    m_drawnIndex.push_back(i);
  }
  if (!m_series->marksVisible) return;
  // Each mark is a framed box centred above its point, black on pale yellow, so that it
  // reads on any back wall.
  const QFontMetrics metrics(painter->font());
  // A second pass over the recorded positions, so that no square is painted over a mark.
  for (std::size_t k = 0; k < m_drawn.size(); ++k) {
    const QString text = m_series->MarkText(m_drawnIndex[k]);
    if (text.isEmpty()) continue;
    const QPointF p = m_drawn[k];
    const int w = metrics.horizontalAdvance(text) + 4;
    const int h = metrics.height() + 2;
    // The box ends a full size above the point while the square reaches only half a size up, which
    // leaves a gap: with size 4 the square's top is 2 pixels above the point and the box's bottom
    // 4.
    const QRectF box(p.x() - w / 2.0, p.y() - size - h, w, h);
    painter->setPen(QPen(Qt::black));
    painter->setBrush(QColor(255, 255, 225));
    painter->drawRect(box);
    painter->drawText(box, Qt::AlignCenter, text);
  }
}

// Each bar runs from its own key to the next point's key and from the zero line to its value.
void SeriesPlottable::DrawBars(QCPPainter* painter) {
  int lo, hi;
  VisibleRange(lo, hi);
  m_drawn.clear();
  m_drawnIndex.clear();
  painter->setPen(QPen(Qt::black, 1));
  painter->setBrush(ToQColor(m_series->m_color));
  const double base = valueAxis()->coordToPixel(0.0);
  const int n = m_series->Count();
  for (int i = lo; i <= hi; ++i) {
    const QPointF p = Pixel(i);
    // The last bar has no next key and repeats the width of the one before: with keys at pixels
    // 100, 120 and 150 it runs from 150 to 180. A lone point gets 8 pixels.
    const double next = i + 1 < n ? keyAxis()->coordToPixel(m_series->XValue(i + 1))
                        : i > 0   ? 2 * p.x() - keyAxis()->coordToPixel(m_series->XValue(i - 1))
                                  : p.x() + 8;
    // The smaller y goes first, so values below zero give a proper rectangle hanging from the zero
    // line.
    painter->drawRect(
        QRectF(QPointF(p.x(), std::min(p.y(), base)), QPointF(next, std::max(p.y(), base))));
    m_drawn.push_back(p);
    m_drawnIndex.push_back(i);
  }
}

// Draws bars of equal width centred on their keys, from a common base line.
void SeriesPlottable::DrawCentredBars(QCPPainter* painter) {
  int lo, hi;
  VisibleRange(lo, hi);
  m_drawn.clear();
  m_drawnIndex.clear();
  const int n = m_series->Count();
  // The least distance between two points' pixels sets every bar's width.
  std::vector<double> xs;
  xs.reserve(static_cast<std::size_t>(n));
  // All points are measured, not just those in view, so scrolling at the same scale does not
  // change the bars' width. Sorting allows for keys in any order.
  for (int i = 0; i < n; ++i) xs.push_back(keyAxis()->coordToPixel(m_series->XValue(i)));
  std::sort(xs.begin(), xs.end());
  // Zero stands for no gap found yet. Equal keys are passed over: pixels 100, 120, 120, 150 give a
  // gap of 20, and with barWidthPercent at 70 the bars are 14 wide.
  double gap = 0.0;
  for (std::size_t i = 1; i < xs.size(); ++i)
    if (const double d = xs[i] - xs[i - 1]; d > 0 && (gap == 0.0 || d < gap)) gap = d;
  // At least one pixel, so dense bars do not vanish; 8 pixels when a single point or only equal
  // keys leave no gap.
  const double width = gap > 0 ? std::max(1.0, gap * m_series->barWidthPercent / 100.0) : 8.0;
  const QCPRange values = valueAxis()->range();
  // Without a set origin the bars stand on the bottom edge of the plot, which is the upper end of
  // the range when a vertical axis is reversed.
  const double from = m_series->useYOrigin ? m_series->yOrigin
                      : valueAxis()->rangeReversed() ? values.upper
                                                     : values.lower;
  const double base = valueAxis()->coordToPixel(from);
  painter->setPen(QPen(Qt::black, 1));
  for (int i = lo; i <= hi; ++i) {
    const QPointF p = Pixel(i);
    const CChartSeries::Color c = m_series->m_pointColors.empty()
                                      ? m_series->m_color
                                      : m_series->m_pointColors[static_cast<std::size_t>(i)];
    painter->setBrush(ToQColor(c));
    painter->drawRect(QRectF(QPointF(p.x() - width / 2, std::min(p.y(), base)),
                             QPointF(p.x() + width / 2, std::max(p.y(), base))));
    m_drawn.push_back(p);
    m_drawnIndex.push_back(i);
  }
}

void SeriesPlottable::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
  painter->setPen(QPen(ToQColor(m_series->m_color), m_series->penWidth));
  painter->drawLine(QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()));
}

// Returns the distance in pixels from pos to the nearest drawn point, not to the line between
// points, and hands that point's data index out through details. With nothing drawn it returns -1,
// which QCustomPlot takes as no hit. At equal distances the point drawn first wins.
double SeriesPlottable::selectTest(const QPointF& pos, bool, QVariant* details) const {
  double best = -1.0;
  int bestIndex = -1;
  for (std::size_t k = 0; k < m_drawn.size(); ++k) {
    const double d = std::hypot(m_drawn[k].x() - pos.x(), m_drawn[k].y() - pos.y());
    if (best < 0 || d < best) {
      best = d;
      bestIndex = m_drawnIndex[k];
    }
  }
  if (details && bestIndex >= 0) details->setValue(bestIndex);
  return best;
}

// An empty series reports that no range was found, so the default range returned with it carries
// no meaning.
QCPRange SeriesPlottable::getKeyRange(bool& foundRange, QCP::SignDomain) const {
  foundRange = m_series->Count() > 0;
  return foundRange ? QCPRange(m_series->MinX(), m_series->MaxX()) : QCPRange();
}

// Spans the y of the whole series; the key range handed in does not narrow it.
QCPRange SeriesPlottable::getValueRange(bool& foundRange, QCP::SignDomain, const QCPRange&) const {
  foundRange = m_series->Count() > 0;
  return foundRange ? QCPRange(m_series->MinY(), m_series->MaxY()) : QCPRange();
}

// ---- Ticks.

double LabelTicker::getTickStep(const QCPRange& range) {
  double step = QCPAxisTicker::getTickStep(range);
  if (m_axis->desiredIncrement > 0.0) {
    // A desired step is kept unless its labels would crowd the axis; then it is doubled until
    // they fit. Without labels the grid keeps the step asked for.
    const QCPAxis* drawn = m_axis->Axis();
    // The length comes from the axis's current rectangle, so a resize can change the step. Without
    // an axis it is 0, and a limit of 100 steps applies.
    const double pixels =
        drawn ? (drawn->orientation() == Qt::Horizontal ? drawn->axisRect()->width()
                                                        : drawn->axisRect()->height())
              : 0.0;
    const QFontMetrics metrics(m_axis->labelFont);
    // Side by side, a label is allowed six average characters; stacked, one line of text.
    const double room =
        m_axis->Horizontal() ? 6.0 * metrics.averageCharWidth() + 4 : metrics.height() + 4.0;
    // On 400 pixels with 40 per label, 10 steps fit. A wanted step of 1 over a range of 100 then
    // goes through 2, 4 and 8 to 16, where 6.25 steps remain. The minimum of 2 keeps a tiny axis
    // from pushing the step up without end.
    const double fitting = pixels > 0 ? std::max(2.0, pixels / room) : 100.0;
    step = m_axis->desiredIncrement;
    while (m_axis->labelsVisible && range.size() / step > fitting) step *= 2;
  }
  m_axis->m_lastStep = step;
  return step;
}

// The axis's own count replaces the automatic one whatever the step is; a negative count means
// none.
int LabelTicker::getSubTickCount(double) { return std::max(0, m_axis->minorTickCount); }

// The callback runs last, on the finished text of the base class, and whatever text holds
// afterwards is the label.
QString LabelTicker::getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                                  int precision) {
  QString text = QCPAxisTicker::getTickLabel(tick, locale, formatChar, precision);
  if (m_axis->onGetLabel) m_axis->onGetLabel(*m_axis, tick, text);
  return text;
}

int LabelTickerLog::getSubTickCount(double) { return std::max(0, m_axis->minorTickCount); }

QString LabelTickerLog::getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                                     int precision) {
  QString text = QCPAxisTickerLog::getTickLabel(tick, locale, formatChar, precision);
  if (m_axis->onGetLabel) m_axis->onGetLabel(*m_axis, tick, text);
  return text;
}

// ---- Tools.

void SeriesPlottable::DrawRound(QCPPainter* painter) {
  m_drawn.clear();
  m_drawnIndex.clear();
  const int n = m_series->Count();
  if (n == 0) return;
  m_drawn.reserve(static_cast<std::size_t>(n));
  m_drawnIndex.reserve(static_cast<std::size_t>(n));
  const CChartSeriesQt::RoundMapping mapping = m_series->Mapping();
  const DoubleStorage* xs = m_series->m_x->GetData();
  const DoubleStorage* ys = m_series->m_y->GetData();
  // Reads straight from storage only when both arrays cover all n points; otherwise each value
  // goes through XValue and YValue.
  const bool direct = xs && ys && static_cast<int>(xs->size()) >= n && static_cast<int>(ys->size()) >= n;
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const QPointF p = direct ? mapping.Pixel((*xs)[k], (*ys)[k])
                             : mapping.Pixel(m_series->XValue(i), m_series->YValue(i));
    // A point without a finite position is left out and the line joins its neighbours. From there
    // on a place in m_drawn no longer equals the point's index, which is why m_drawnIndex is used
    // for colours and labels below.
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) continue;
    m_drawn.push_back(p);
    m_drawnIndex.push_back(i);
  }
  // Points that fall on the pixel of the one drawn before add nothing to the picture: a dense
  // series draws one vertex, mark and label per pixel it passes (the last point always), while
  // every point stays in m_drawn for clicks.
  std::vector<std::size_t> shown;
  // Caps the memory reserved ahead at 65536 entries; the list still grows beyond that if needed.
  shown.reserve(std::min<std::size_t>(m_drawn.size(), 1u << 16));
  auto samePixel = [](QPointF a, QPointF b) {
    return std::lround(a.x()) == std::lround(b.x()) && std::lround(a.y()) == std::lround(b.y());
  };
  // The comparison is with the last vertex shown, not the previous point, so a series creeping
  // along by fractions of a pixel still gets a vertex once it reaches the next one.
  for (std::size_t k = 0; k < m_drawn.size(); ++k)
    if (shown.empty() || k + 1 == m_drawn.size() || !samePixel(m_drawn[shown.back()], m_drawn[k]))
      shown.push_back(k);
  std::vector<QPointF> path;
  path.reserve(shown.size());
  for (std::size_t k : shown) path.push_back(m_drawn[k]);
  painter->save();
  // With the Clear style this is NoPen: the line disappears, while the squares below are still
  // drawn.
  QPen pen = ToQPen({ToQColor(m_series->m_color), m_series->penWidth, m_series->penStyle, true});
  painter->setPen(pen);
  if (path.size() > 1) painter->drawPolyline(path.data(), static_cast<int>(path.size()));
  painter->setPen(Qt::NoPen);
  const double size = std::max(3, m_series->penWidth + 2);
  for (std::size_t k : shown) {
    const int i = m_drawnIndex[k];
    const CChartSeries::Color c = m_series->m_pointColors.empty()
                                      ? m_series->m_color
                                      : m_series->m_pointColors[static_cast<std::size_t>(i)];
    painter->setBrush(ToQColor(c));
    const QPointF p = m_drawn[k];
    painter->drawRect(QRectF(p.x() - size / 2.0, p.y() - size / 2.0, size, size));
  }
  if (m_series->marksVisible) {
    painter->setPen(ToQColor(m_series->m_color));
    // A label that would overlap one drawn before it is left out: close points stay readable.
    const QFontMetricsF metrics(painter->font());
    std::vector<QRectF> labelled;
    for (std::size_t k : shown) {
      const QString text = m_series->LabelTextAt(m_drawnIndex[k]);
      const QPointF at = m_drawn[k] + QPointF(size, -size);
      // boundingRect is relative to the text's baseline start, so moving it by at gives the area
      // that drawText(at, text) covers.
      const QRectF box = metrics.boundingRect(text).translated(at);
      if (std::any_of(labelled.begin(), labelled.end(),
                      [&box](const QRectF& r) { return r.intersects(box); }))
        continue;
      labelled.push_back(box);
      painter->drawText(at, text);
    }
  }
  painter->restore();
}

// QCustomPlot paints its grid layer before the main one, so series on the main layer lie over the
// circles.
RoundGridLayer::RoundGridLayer(CChart* chart) : QCPLayerable(chart->Plot()), m_chart(chart) {
  setLayer(QStringLiteral("grid"));
}

void RoundGridLayer::applyDefaultAntialiasingHint(QCPPainter* painter) const {
  painter->setAntialiasing(true);
}

void RoundGridLayer::draw(QCPPainter* painter) {
  const CChart::RoundGrid grid = m_chart->GetRoundGrid();
  if (grid == CChart::RoundGrid::None) return;
  const QRectF r = m_chart->RoundRect();
  // Too small a rectangle leaves no room for a grid.
  if (r.width() <= 2 || r.height() <= 2) return;
  painter->save();
  QPen pen = ToQPen(m_chart->LeftAxis()->grid);
  // Hiding the left axis's straight grid lines does not hide the round grid, which then gets a
  // solid line.
  if (pen.style() == Qt::NoPen) pen.setStyle(Qt::SolidLine);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  // Set before the drawing methods run, because they measure their labels with the painter's font.
  painter->setFont(m_chart->LeftAxis()->labelFont);
  if (grid == CChart::RoundGrid::Polar)
    DrawPolar(painter, r);
  else
    DrawSmith(painter, r);
  painter->restore();
}

// Draws circles at steps of the left axis from 0 at the centre to its maximum at the rim, and a
// spoke every 30 degrees.
void RoundGridLayer::DrawPolar(QCPPainter* painter, const QRectF& r) {
  const QPointF c = r.center();
  const double rx = r.width() / 2.0, ry = r.height() / 2.0;
  painter->drawEllipse(c, rx, ry);
  CChartAxis* radius = m_chart->LeftAxis();
  const double rim = radius->Maximum();
  const double step = radius->desiredIncrement > 0 ? radius->desiredIncrement
                                                   : radius->AutomaticIncrement();
  const QColor text = radius->labelColor;
  const QFontMetricsF metrics(painter->font());
  // More than 100 circles would fill the disc, so then neither they nor their labels are drawn;
  // the rim and spokes remain.
  if (rim > 0 && step > 0 && rim / step <= 100) {
    // The tolerance keeps the rim's label despite rounding: 3 * 0.1 comes out slightly above 0.3.
    // With a rim of 10 and a step of 2.5, k runs from 1 to 4.
    for (int k = 1; k * step <= rim * (1 + 1e-9); ++k) {
      const double f = k * step / rim;
      // The circle at the rim was drawn above and gets only its label here.
      if (f < 1 - 1e-9) painter->drawEllipse(c, rx * f, ry * f);
      const QPen grid = painter->pen();
      painter->setPen(text);
      // Inside its circle, ending at it: the rim's radius stays clear of the 0 outside it.
      const QString label = FormatValue(k * step, radius->valueFormat);
      painter->drawText(QPointF(c.x() + rx * f - 2 - metrics.horizontalAdvance(label), c.y() - 2),
                        label);
      painter->setPen(grid);
    }
  }
  for (int a = 0; a < 360; a += 30) {
    const double t = a * M_PI / 180.0;
    // Angle 0 points right and angles grow counterclockwise; the sine is subtracted because pixel
    // y grows downwards.
    const QPointF rimPoint(c.x() + rx * std::cos(t), c.y() - ry * std::sin(t));
    painter->drawLine(QLineF(c, rimPoint));
    const QString label = QString::number(a);
    const double w = metrics.horizontalAdvance(label), h = metrics.ascent();
    // Centre of the label, pushed out by half its own size plus 4 pixels. At angle 0 its left side
    // thus begins 4 pixels beyond the rim.
    const QPointF out(c.x() + (rx + 4 + w / 2) * std::cos(t), c.y() - (ry + 4 + h / 2) * std::sin(t));
    const QPen grid = painter->pen();
    painter->setPen(text);
    painter->drawText(QPointF(out.x() - w / 2, out.y() + h / 2), label);
    painter->setPen(grid);
  }
}

// Draws the circles of constant resistance and arcs of constant reactance for five values, in a
// plane where the unit circle fills r.
void RoundGridLayer::DrawSmith(QCPPainter* painter, const QRectF& r) {
  const QPointF c = r.center();
  const double rx = r.width() / 2.0, ry = r.height() / 2.0;
  auto pixel = [&](double u, double v) { return QPointF(c.x() + u * rx, c.y() - v * ry); };
  // A circle of the reflection plane (centre cu + j cv, radius rho), drawn where it lies inside
  // the unit circle.
  auto circle = [&](double cu, double cv, double rho) {
    constexpr int kSteps = 360;
    QPolygonF run;
    for (int k = 0; k <= kSteps; ++k) {
      const double t = 2 * M_PI * k / kSteps;
      const double u = cu + rho * std::cos(t), v = cv + rho * std::sin(t);
      // The tolerance keeps points that lie on the unit circle itself, where the resistance
      // circles touch it at (1, 0). Leaving the circle ends the current run, so no chord is drawn
      // across the part outside.
      if (u * u + v * v <= 1 + 1e-9) {
        run << pixel(u, v);
      } else if (!run.isEmpty()) {
        if (run.size() > 1) painter->drawPolyline(run);
        run.clear();
      }
    }
    if (run.size() > 1) painter->drawPolyline(run);
  };
  painter->drawEllipse(c, rx, ry);
  painter->drawLine(QLineF(pixel(-1, 0), pixel(1, 0)));
  const QColor text = m_chart->LeftAxis()->labelColor;
  const QFontMetricsF metrics(painter->font());
  for (double value : {0.2, 0.5, 1.0, 2.0, 5.0}) {
    // Resistance 1 has its centre at 0.5 and radius 0.5, so it passes through the middle of the
    // chart and the right end of the real axis.
    circle(value / (1 + value), 0.0, 1 / (1 + value));
    // The sign picks the half: reactance 1 is centred at (1, 1), above the real axis, and -1 at
    // (1, -1), below it.
    for (double x : {value, -value}) circle(1.0, 1 / x, 1 / std::fabs(x));
    const QPen grid = painter->pen();
    painter->setPen(text);
    // The resistance at the circle's left end on the real axis, the reactances at the rim.
    const QPointF at = pixel((value - 1) / (value + 1), 0);
    painter->drawText(at + QPointF(2, -2), QString::number(value));
    for (double x : {value, -value}) {
      const double d = x * x + 1;
      // Where the reactance's arc meets the unit circle: 1 gives (0, 1), the top, and 2 gives
      // (0.6, 0.8).
      const double u = (x * x - 1) / d, v = 2 * x / d;
      const QString label = SmithReactanceLabel(x);
      const double w = metrics.horizontalAdvance(label), h = metrics.ascent();
      const QPointF out(c.x() + (rx + 4 + w / 2) * u, c.y() - (ry + 4 + h / 2) * v);
      painter->drawText(QPointF(out.x() - w / 2, out.y() + h / 2), label);
    }
    painter->setPen(grid);
  }
}

// The overlay is QCustomPlot's topmost layer by default, so tools are painted over series and
// axes.
ToolLayer::ToolLayer(CChart* chart) : QCPLayerable(chart->Plot()), m_chart(chart) {
  setLayer(QStringLiteral("overlay"));
}

void ToolLayer::applyDefaultAntialiasingHint(QCPPainter* painter) const {
  painter->setAntialiasing(false);
}

// Goes through the tools once per type, so cursors come first, then axis arrows, then annotations,
// whatever their order in the list.
void ToolLayer::draw(QCPPainter* painter) {
  ++m_chart->m_toolDraws;
  if (m_chart->onBeforeDrawTools) m_chart->onBeforeDrawTools();
  const QRect r = m_chart->PlotRect();
  painter->save();
  // Keeps cursor lines and arrows inside the plot; the clip is lifted before the annotations.
  painter->setClipRect(r);
  for (CChartTool* tool : m_chart->Tools()) {
    auto* cursor = dynamic_cast<CCursorTool*>(tool);
    if (!cursor || !cursor->active) continue;
    painter->setPen(ToQPen(cursor->pen));
    // Each test excludes just the opposite style, so a style that is neither Horizontal nor
    // Vertical gets both lines.
    if (cursor->style != CCursorTool::Style::Horizontal) {
      const int x = m_chart->BottomAxis()->CalcPosValue(cursor->XValue());
      painter->drawLine(QLineF(x, r.top(), x, r.bottom()));
    }
    if (cursor->style != CCursorTool::Style::Vertical) {
      const int y = m_chart->LeftAxis()->CalcPosValue(cursor->YValue());
      painter->drawLine(QLineF(r.left(), y, r.right(), y));
    }
  }
  // The arrows of the axis arrow tools: a triangle in each square, pointing out of the axis.
  for (CChartTool* tool : m_chart->Tools()) {
    auto* arrow = dynamic_cast<CAxisArrowTool*>(tool);
    QRect start, end;
    if (!arrow || !arrow->active || !arrow->ArrowRects(start, end)) continue;
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(128, 128, 128));
    const bool horizontal = arrow->axis->Horizontal();
    for (const QRect& q : {start, end}) {
      QPolygonF tri;
      if (horizontal) {
        // The direction follows from the square's side of the plot's centre, not from whether it
        // is start or end, so both arrows point outwards either way round.
        const bool leftward = (q.center().x() < r.center().x());
        const double tip = leftward ? q.left() : q.right(), back = leftward ? q.right() : q.left();
        tri << QPointF(tip, q.center().y()) << QPointF(back, q.top() + 2)
            << QPointF(back, q.bottom() - 2);
      } else {
        const bool upward = (q.center().y() < r.center().y());
        const double tip = upward ? q.top() : q.bottom(), back = upward ? q.bottom() : q.top();
        tri << QPointF(q.center().x(), tip) << QPointF(q.left() + 2, back)
            << QPointF(q.right() - 2, back);
      }
      painter->drawPolygon(tri);
    }
  }
  // Annotations: the callout first, then the box with its text over it.
  painter->setClipping(false);
  for (CChartTool* tool : m_chart->Tools()) {
    auto* note = dynamic_cast<CAnnotationTool*>(tool);
    if (!note || !note->active) continue;
    // The callback's position is stored in the note before BoxRect is called, and it stays there
    // after the drawing.
    if (note->place) {
      const QPoint at = note->place();
      note->left = at.x();
      note->top = at.y();
    }
    const QRect box = note->BoxRect();
    if (note->callout.visible && note->callout.arrowVisible) {
      const QPointF tip(note->callout.x, note->callout.y);
      // The line starts at the box's centre; the box painted afterwards covers the inner part when
      // its colour is opaque.
      const QPointF from = box.center();
      painter->setPen(ToQPen(note->callout.arrowPen));
      painter->drawLine(QLineF(from, tip));
      const QLineF back(tip, from);
      // A line of no length has no direction for a unit vector, so a tip at the box's centre gets
      // no head.
      if (note->callout.arrowHead != CAnnotationTool::ArrowHead::None && back.length() > 1) {
        const QLineF unit = back.unitVector();
        // d points from the tip back to the box and n is at right angles to it. With the tip at
        // (0, 0) and the box to its right, the head's other corners are (10, 4) and (10, -4).
        const QPointF d = unit.p2() - unit.p1(), n(-d.y(), d.x());
        const QPointF a = tip + d * 10 + n * 4, b = tip + d * 10 - n * 4;
        painter->setBrush(note->callout.arrowHead == CAnnotationTool::ArrowHead::Solid
                              ? QBrush(note->callout.arrowPen.color)
                              : QBrush(Qt::NoBrush));
        painter->drawPolygon(QPolygonF() << tip << a << b);
      }
    }
    // A copy, so that smallDots changes the style for this drawing without altering the note's own
    // pen.
    ChartPen frame = note->boxPen;
    if (note->smallDots) frame.style = PenStyle::Dot;
    painter->setPen(ToQPen(frame));
    painter->setBrush(note->boxColor);
    // Qt's outline of a rectangle reaches one pixel past its width and height; with a one-pixel
    // pen this keeps the frame within the box.
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    painter->setFont(note->font);
    painter->setPen(Qt::black);
    painter->drawText(box.adjusted(3, 3, -3, -3), Qt::AlignLeft | Qt::AlignTop, note->text);
  }
  painter->restore();
}

}  // namespace zantrax::charts
