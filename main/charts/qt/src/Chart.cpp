/*
 * Wraps QCustomPlot in a chart widget that owns its axes and series, while tools are owned
 * elsewhere and only register with it. Setters store a value and call RequestRepaint, which
 * gathers a burst of changes into one queued drawing; Push copies an axis's settings to the plot's
 * axis. Layout decides which axis rectangle each axis lies in and places title, foot and legend.
 * Full drawings go in a fixed order: automatic ranges, then Layout, then the plot, then the 3-D
 * scene, as each step reads the one before. Handlers on the plot's beforeReplot and afterReplot
 * signals bring bands, legend and scene up to date for queued drawings too.
 */
#include "zantrax/charts/Chart.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ChartPlottable.h"
#include "Scene3D.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/core/doubleArray.h"
#include "zantrax/core/objdef.h"

namespace zantrax::charts {

// Red sits in the lowest byte and blue in the third: 0x00FF8040 gives red 0x40, green 0x80 and
// blue 0xFF. Bits above the third byte are ignored, so the result is opaque.
QColor ToQColor(CChartSeries::Color color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

// The inverse of ToQColor for the three colour bytes; an alpha value is dropped.
CChartSeries::Color FromQColor(const QColor& color) {
  return static_cast<CChartSeries::Color>(color.red()) |
         (static_cast<CChartSeries::Color>(color.green()) << 8) |
         (static_cast<CChartSeries::Color>(color.blue()) << 16);
}

namespace {

// The caller holds the reference taken here and must give it back with Release, as the series does
// in its destructor, Detach and ShareData.
CDoubleArray* NewArray() {
  auto* a = new CDoubleArray;
  a->Retain();
  return a;
}

// The width a vertical axis's ticks, labels and title take beside its rectangle.
int AxisMargin(QCPAxis& axis) {
  // Ticks that point only inwards take no room beside the rectangle, hence the floor of 0. With
  // offset 0, ticks 5 out, padding 5, label padding 5, a widest label of 30 and a title of height
  // 15 with padding 5, the margin is 5 + 5 + 5 + 30 + 5 + 15 = 65.
  int margin = axis.offset() + std::max(0, axis.tickLengthOut()) + axis.padding();
  if (axis.tickLabels() && axis.ticker()) {
    QVector<double> ticks;
    QVector<QString> labels;
    const QString format = axis.numberFormat();
    // The labels are generated here for the present range instead of being read from the last
    // drawing, which may have shown another range or not have happened yet.
    axis.ticker()->generate(axis.range(), axis.parentPlot()->locale(),
                            format.isEmpty() ? QChar('g') : format.at(0), axis.numberPrecision(),
                            ticks, nullptr, &labels);
    const QFontMetrics metrics(axis.tickLabelFont());
    int widest = 0;
    for (const QString& label : labels) widest = std::max(widest, metrics.horizontalAdvance(label));
    margin += axis.tickLabelPadding() + widest;
  }
  // The title of a vertical axis is drawn turned by a quarter, so its font height, not its text
  // width, is what it takes sideways.
  if (!axis.label().isEmpty())
    margin += axis.labelPadding() + QFontMetrics(axis.labelFont()).height();
  return margin;
}

// A legend entry in the chart's legend look: while the legend has check boxes a box first,
// ticked while the series is active; then the colour mark (a line of the mark width, a square,
// or a band down the whole entry when continuous; none when hidden) and the name, in the
// series colour when asked for.
class CheckLegendItem final : public QCPPlottableLegendItem {
 public:
  // Holds plain pointers to series and chart and owns neither. The series' destructor removes its
  // plottable from the plot, and QCustomPlot takes the plottable's entry out of the legend with
  // it.
  CheckLegendItem(QCPLegend* legend, CChartSeriesQt* series, QCPAbstractPlottable* plottable,
                  const CChart* chart)
      : QCPPlottableLegendItem(legend, plottable), m_series(series), m_chart(chart) {}
  CChartSeriesQt* Series() const { return m_series; }
  // The entry's text: the series' title, or with the last values style its last point's
  // value, percent of the series' total or x, before, after or instead of the title as the
  // text style says.
  QString Text() const {
    const CChart::LegendLook& look = m_chart->legendLook;
    const QString& name =
        m_series->legendText.isEmpty() ? m_series->title : m_series->legendText;
    const int n = m_series->Count();
    // Values are shown for style 3 alone, and a series without points falls back to its name, as
    // there is no last point to read.
    if (look.style != 3 || n == 0) return name;
    const double x = m_series->XValue(n - 1), y = m_series->YValue(n - 1);
    const QString& format = m_series->valueFormat;
    const QString value = FormatValue(y, format);
    // The share is that of the last y in the sum of the y values: 10, 30 and 60 give a total of
    // 100 and the text "60 %". A total of zero has no shares, so a dash stands in.
    double total = 0;
    for (int i = 0; i < n; ++i) total += m_series->YValue(i);
    const QString percent =
        total != 0 ? FormatValue(100.0 * y / total, "##0.##") + " %" : QStringLiteral("-");
    // The x value is written in the same format as the y value; the series has one value format
    // for both.
    const QString at = FormatValue(x, format);
    switch (look.textStyle) {
      case 1: return value + " " + name;
      case 2: return name + " " + value;
      case 3: return percent + " " + name;
      case 4: return name + " " + percent;
      case 5: return at;
      case 6: return value;
      case 7: return percent;
      case 8: return at + " " + value;
      case 9: return at + " " + percent;
      default: return name;
    }
  }
  // The box on the plotting widget as of the last layout; empty without check boxes.
  QRect Box() const {
    // draw paints the box at this same rectangle, so what LegendCheckBox reports is where the box
    // appears.
    if (!m_chart->legendCheckBoxes) return QRect();
    const int side = BoxSide();
    const QRect r = rect();
    return QRect(r.left(), r.top() + (r.height() - side) / 2, side, side);
  }
  // The colour mark's rectangle as of the last layout; empty while the marks are hidden.
  QRect Mark() const {
    const CChart::LegendLook& look = m_chart->legendLook;
    if (!look.symbolVisible) return QRect();
    const QRect r = rect();
    const int left = r.left() + (m_chart->legendCheckBoxes ? BoxSide() + kGap : 0);
    // The outer rectangle includes the entry's margins. Together with the row spacing of 0 that
    // SyncSeriesNames sets for continuous marks, it makes the bands of neighbouring entries meet
    // without a gap.
    if (look.symbolContinuous)
      return QRect(left, outerRect().top(), MarkWidth(), outerRect().height());
    const int high = look.symbolSquared ? MarkWidth() : MarkHeight();
    return QRect(left, r.top() + (r.height() - high) / 2, MarkWidth(), high);
  }

 protected:
  // Adds up the same pieces by which draw moves x, so the two must be changed together. With text
  // 40 by 15, a box of 15 plus gap 4, and a mark of 20 plus icon padding 7, the width is 40 + 19 +
  // 27 = 86 before margins; the height is that of the tallest piece, here 15.
  QSize minimumOuterSizeHint() const override {
    const QSize text = TextSize();
    int width = text.width();
    if (m_chart->legendCheckBoxes) width += BoxSide() + kGap;
    if (m_chart->legendLook.symbolVisible) width += MarkWidth() + mParentLegend->iconTextPadding();
    int height = std::max(text.height(), m_chart->legendLook.symbolVisible ? MarkHeight() : 0);
    if (m_chart->legendCheckBoxes) height = std::max(height, BoxSide());
    return QSize(width + mMargins.left() + mMargins.right(),
                 height + mMargins.top() + mMargins.bottom());
  }
  // x walks from left to right over box, mark and text, and a piece that is switched off takes no
  // width. The text is asked for at each drawing, so a changed title or last value needs no new
  // entry.
  void draw(QCPPainter* painter) override {
    const CChart::LegendLook& look = m_chart->legendLook;
    const QColor colour = ToQColor(m_series->GetColor());
    int x = rect().left();
    if (m_chart->legendCheckBoxes) {
      const QRect box = Box();
      painter->setPen(QPen(Qt::black, 1));
      painter->setBrush(Qt::white);
      // An outline drawn with a pen reaches one pixel past the rectangle's width and height; the
      // shrinking keeps it inside the box.
      painter->drawRect(box.adjusted(0, 0, -1, -1));
      if (m_series->Active()) {
        painter->setPen(QPen(Qt::black, 2));
        // The tick's corners are fractions of the box, so it grows with the font: in a box of 15
        // it runs from (3, 7.5) by (6.3, 11.25) to (12, 3.75), counted from the box's corner.
        painter->drawLine(QPointF(box.left() + box.width() * 0.2, box.top() + box.height() * 0.5),
                          QPointF(box.left() + box.width() * 0.42, box.top() + box.height() * 0.75));
        painter->drawLine(QPointF(box.left() + box.width() * 0.42, box.top() + box.height() * 0.75),
                          QPointF(box.left() + box.width() * 0.8, box.top() + box.height() * 0.25));
      }
      x += box.width() + kGap;
    }
    if (look.symbolVisible) {
      const QRect mark = Mark();
      if (look.symbolSquared || look.symbolContinuous) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawRect(mark);
      } else {
        // The line mark is as thick as the series' own line, so a thick curve can be told from a
        // thin one in the legend.
        painter->setPen(QPen(colour, m_series->penWidth));
        painter->drawLine(QLineF(mark.left(), mark.center().y(), mark.right(), mark.center().y()));
      }
      x += mark.width() + mParentLegend->iconTextPadding();
    }
    painter->setFont(getFont());
    painter->setPen(look.fontSeriesColor ? colour : getTextColor());
    const QSize text = TextSize();
    // Clipping is off so that glyphs reaching a little past the measured size are not cut.
    painter->drawText(QRect(x, rect().top() + (rect().height() - text.height()) / 2, text.width(),
                            text.height()),
                      Qt::TextDontClip | Qt::AlignLeft | Qt::AlignVCenter, Text());
  }

 private:
  // Pixels between the check box and whatever follows it; the size hint, Mark and draw use it
  // alike.
  static constexpr int kGap = 4;
  QSize TextSize() const {
    return QFontMetrics(getFont()).size(Qt::TextSingleLine, Text());
  }
  // As tall as the font but no taller than the legend's icons, and at least 9 pixels so that the
  // tick stays readable: font 15 with icons 18 gives 15, font 7 gives 9.
  int BoxSide() const {
    return std::max(9, std::min(QFontMetrics(getFont()).height(), mParentLegend->iconSize().height()));
  }
  // A squared mark takes its width from the height. The configured width counts for the line and
  // the band and is held between 1 and 200, so that an odd setting cannot make the legend swallow
  // the chart.
  int MarkWidth() const {
    const CChart::LegendLook& look = m_chart->legendLook;
    return look.symbolSquared ? MarkHeight() : std::clamp(look.symbolWidth, 1, 200);
  }
  // Two thirds of the font height, at least 6 pixels: a font of height 15 gives 10.
  int MarkHeight() const { return std::max(6, QFontMetrics(getFont()).height() * 2 / 3); }
  CChartSeriesQt* m_series;
  const CChart* m_chart;
};

}  // namespace

// A title or foot: its text over a box of the back colour, framed while the frame is visible.
// The box fits the text with a small border, or spans the element when it does not fit it.
class ChartTextBox final : public QCPTextElement {
 public:
  // Starts without text, and Box stays empty until one is set, so no frame or background shows
  // before that.
  ChartTextBox(QCustomPlot* plot, const QFont& font) : QCPTextElement(plot, QString(), font) {}
  QColor back = Qt::white;
  QColor frameColor = Qt::black;
  bool frameVisible = false;
  bool fitText = true;
  // Serves both the drawing and the rectangles that TitleRect and FootRect report. A hidden or
  // empty text gives an empty rectangle.
  QRect Box() const {
    if (!visible() || mText.isEmpty()) return {};
    if (!fitText) return mOuterRect;
    // The text is measured with the font, flags and rectangle it is drawn with, so the box follows
    // its alignment. The border of 3 pixels at the sides and 2 above and below is cut where it
    // would leave the element.
    const QRect text = QFontMetrics(mFont).boundingRect(mRect, mTextFlags, mText);
    return text.adjusted(-3, -2, 3, 2).intersected(mOuterRect);
  }

 protected:
  void draw(QCPPainter* painter) override {
    if (const QRect box = Box(); !box.isEmpty()) {
      painter->fillRect(box, back);
      if (frameVisible) {
        painter->setPen(QPen(frameColor, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box.adjusted(0, 0, -1, -1));
      }
    }
    // The text comes after the box; drawn the other way round, the fill would cover it.
    QCPTextElement::draw(painter);
  }
};

// ---- Axes.

CChartAxis::CChartAxis(CChart* chart, Kind kind, bool horizontal)
    : m_chart(chart), m_kind(kind), m_horizontal(horizontal) {}

// The position is looked up by address each time because removing a custom axis moves the later
// ones down. An axis that is not in the chart's list gives -1.
int CChartAxis::Index() const {
  for (int i = 0; i < m_chart->AxisCount(); ++i)
    if (m_chart->Axis(i) == this) return i;
  return -1;
}

// The limits are kept here besides being given to the plot's axis: the depth axes have no plot
// axis, and AutomaticIncrement reads them from here.
void CChartAxis::SetMinMax(double minimum, double maximum) {
  m_min = minimum;
  m_max = maximum;
  if (m_axis) m_axis->setRange(minimum, maximum);
  m_chart->RequestRepaint();
}

// Push does the real work, since a change of scale also needs another ticker. Without a plot axis
// the flag is just remembered.
void CChartAxis::SetLogarithmic(bool on) {
  m_log = on;
  Push();
  m_chart->RequestRepaint();
}

void CChartAxis::SetInverted(bool on) {
  m_inverted = on;
  if (m_axis) m_axis->setRangeReversed(on);
  m_chart->RequestRepaint();
}

// The built-in axes cannot be turned. For a custom one Layout notices that the axis type no longer
// matches and makes a new plot axis, taking the range and the attached series along.
void CChartAxis::SetHorizontal(bool on) {
  if (m_kind != Kind::Custom || m_horizontal == on) return;
  m_horizontal = on;
  m_chart->Layout();
  m_chart->RequestRepaint();
}

// Percentages of the plotting rectangle's height, counted from its top: 25 to 50 is the second
// quarter from above. 0 to 100 puts the axis back on the main rectangle.
void CChartAxis::SetBand(double startPercent, double endPercent) {
  m_start = startPercent;
  m_end = endPercent;
  m_chart->Layout();
  m_chart->RequestRepaint();
}

// The plot's axis comes first because panning with the mouse changes its range without touching
// m_min and m_max.
double CChartAxis::Minimum() const { return m_axis ? m_axis->range().lower : m_min; }
double CChartAxis::Maximum() const { return m_axis ? m_axis->range().upper : m_max; }

// Until a step above zero has been recorded, the configured increment is the answer.
double CChartAxis::CalcIncrement() const {
  return m_lastStep > 0.0 ? m_lastStep : desiredIncrement;
}

// Works from m_min and m_max, not from the plot's range: ComputeAutomaticRanges stores its
// provisional limits there before it asks for the step.
double CChartAxis::AutomaticIncrement() const {
  if (m_axis)
    if (auto* ticker = dynamic_cast<LabelTicker*>(m_axis->ticker().data()))
      return ticker->AutomaticStep(QCPRange(m_min, m_max));
  const double span = std::fabs(m_max - m_min);
  if (span <= 0) return 0;
  // Aims at about five steps and rounds to 1, 2, 5 or 10 times a power of ten. A span of 30 gives
  // a rough step of 6, magnitude 1 and the step 5; a span of 42 gives 8.4 and the step 10.
  const double rough = span / 5, magnitude = std::pow(10.0, std::floor(std::log10(rough)));
  const double mantissa = rough / magnitude;
  return magnitude * (mantissa < 1.5 ? 1 : mantissa < 3.5 ? 2 : mantissa < 7.5 ? 5 : 10);
}

int CChartAxis::CalcPosValue(double value) const {
  if (!m_axis) return 0;
  // A value far outside the range lies far off the chart on its side, not at a pixel wrapped
  // round the int range; one without a position lies off it too.
  constexpr double kFar = 1 << 24;
  // NaN has to be caught before the clamp, which would let it through to lround, whose result for
  // it is not defined. Other results stay within 16777216 pixels either way, far from the limits
  // of int.
  const double pixel = m_axis->coordToPixel(value);
  if (std::isnan(pixel)) return -static_cast<int>(kFar);
  return static_cast<int>(std::lround(std::clamp(pixel, -kFar, kFar)));
}

// Neither rounded nor clamped, unlike CalcPosValue, so that points keep their fraction of a pixel.
double CChartAxis::PixelOf(double value) const {
  return m_axis ? m_axis->coordToPixel(value) : 0.0;
}

double CChartAxis::CalcPosPoint(int pixel) const {
  return m_axis ? m_axis->pixelToCoord(pixel) : 0.0;
}

// Brings the plot's axis in line with the settings held here. It asks for no repaint itself, so it
// can run from Layout and from the queued repaint without starting another one.
void CChartAxis::Push() {
  if (!m_axis) return;
  const bool wasLog = m_axis->scaleType() == QCPAxis::stLogarithmic;
  // Scale and ticker are replaced only when they do not match m_log, since this runs before each
  // queued drawing and the present ticker is to live on. The last test catches a linear ticker on
  // a logarithmic axis and the reverse.
  if (wasLog != m_log || !m_axis->ticker() ||
      (m_log != (dynamic_cast<LabelTickerLog*>(m_axis->ticker().data()) != nullptr))) {
    m_axis->setScaleType(m_log ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
    if (m_log)
      m_axis->setTicker(QSharedPointer<QCPAxisTicker>(new LabelTickerLog(this)));
    else
      m_axis->setTicker(QSharedPointer<QCPAxisTicker>(new LabelTicker(this)));
  }
  m_axis->setRangeReversed(m_inverted);
  // A round chart draws its own grid: the cartesian axes are not shown.
  m_axis->setVisible(visible && m_chart->m_roundGrid == CChart::RoundGrid::None);
  // The minor grid is drawn by the grid's own layer: that stays shown for it alone.
  m_axis->grid()->setVisible(grid.visible || minorGrid.visible);
  // Small dots: every other pixel of the line, whatever the pen's style.
  auto gridPen = [](const ChartPen& pen, bool smallDots) {
    QPen p = ToQPen(pen);
    if (smallDots && p.style() != Qt::NoPen) p.setDashPattern({1.0, 1.0});
    return p;
  };
  // With the minor grid alone switched on the grid object is visible, so the major lines are
  // silenced through their pen.
  m_axis->grid()->setPen(grid.visible ? gridPen(grid, gridSmallDots) : QPen(Qt::NoPen));
  m_axis->grid()->setSubGridVisible(minorGrid.visible);
  m_axis->grid()->setSubGridPen(gridPen(minorGrid, minorGridSmallDots));
  // Over the 3-D scene the axes' marks, labels and titles are drawn clear: the scene has its
  // own, and the margins stay as in 2-D so the scene keeps the flat chart's plotting rectangle.
  const bool clear = m_chart->view3D && m_chart->m_roundGrid == CChart::RoundGrid::None;
  auto shown = [clear](QPen pen) { return clear ? QPen(Qt::NoPen) : pen; };
  auto shownColor = [clear](const QColor& c) { return clear ? QColor(Qt::transparent) : c; };
  m_axis->setTicks(ticks.visible);
  m_axis->setTickPen(shown(ToQPen(ticks)));
  // The minor grid lies at the minor ticks' places, so they are made for it even while their
  // marks are hidden.
  const bool minorMarks = minorTicks.visible && minorTickCount > 0;
  // With four minor ticks, hidden marks and a visible minor grid, the sub-ticks are generated but
  // drawn without a pen: the grid lines need their positions.
  m_axis->setSubTicks(minorTickCount > 0 && (minorMarks || minorGrid.visible));
  m_axis->setSubTickPen(minorMarks ? shown(ToQPen(minorTicks)) : QPen(Qt::NoPen));
  m_axis->setTickLabels(labelsVisible && labelStyle != LabelStyle::None);
  m_axis->setTickLabelFont(labelFont);
  m_axis->setTickLabelColor(shownColor(labelColor));
  m_axis->setTickLabelRotation(labelAngle);
  m_axis->setBasePen(shown(QPen(axisColor, 0, Qt::SolidLine, Qt::SquareCap)));
  m_axis->setLabel(titleVisible ? titleCaption : QString());
  m_axis->setLabelFont(titleFont);
  m_axis->setLabelColor(shownColor(titleColor));
  if (m_kind == Kind::Custom) {
    // The offset runs across the axis, so a horizontal one measures against the height and a
    // vertical one against the width: 25 percent of a width of 400 is 100 pixels. The extent
    // changes with the window; the value is worked out again at each Push.
    const int extent = m_horizontal ? m_axis->axisRect()->height() : m_axis->axisRect()->width();
    m_axis->setOffset(positionPercent ? static_cast<int>(position * extent / 100.0)
                                      : static_cast<int>(position));
  }
}

// ---- Tools.

CChartTool::~CChartTool() { SetParentChart(nullptr); }

// Keeps the tool's pointer and the chart's list in step. Passing the present chart again does
// nothing, so a tool is never listed twice, and leaving a chart also ends a drag of this tool. The
// destructor passes null, which takes a dying tool off the list.
void CChartTool::SetParentChart(CChart* chart) {
  if (m_chart == chart) return;
  if (m_chart) {
    std::erase(m_chart->m_tools, this);
    if (m_chart->m_dragged == this) m_chart->m_dragged = nullptr;
  }
  m_chart = chart;
  if (m_chart) m_chart->m_tools.push_back(this);
}

// A cursor is drawn on the tools' layer: moving it never draws the series again.
void CCursorTool::SetXValue(double x) {
  // The handler runs before the repaint, so what it changes on this cursor is drawn at once. The
  // parent is asked for afterwards because the handler may detach the tool.
  m_x = x;
  if (onChange) onChange(*this, m_x, m_y);
  if (ParentChart()) ParentChart()->RepaintTools();
}

void CCursorTool::SetYValue(double y) {
  m_y = y;
  if (onChange) onChange(*this, m_x, m_y);
  if (ParentChart()) ParentChart()->RepaintTools();
}

// The widest line and the number of lines set the size: two lines of height 15, the wider one 50,
// make a box of 56 by 36. An empty text still counts as one line.
QRect CAnnotationTool::BoxRect() const {
  const QFontMetrics metrics(font);
  const QStringList lines = text.split(QLatin1Char('\n'));
  int width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  constexpr int kPad = 3;
  return QRect(left, top, width + 2 * kPad,
               static_cast<int>(lines.size()) * metrics.height() + 2 * kPad);
}

// ---- Series.

CChartSeriesQt::CChartSeriesQt(CChart* chart, Kind kind)
    : m_chart(chart), m_kind(kind), m_x(NewArray()), m_y(NewArray()) {
  // These defaults are set before AddSeries looks at showInLegend to decide whether the plottable
  // gets a legend entry.
  if (kind == Kind::Point) showInLegend = false;
  if (kind == Kind::Polar || kind == Kind::Smith) circled = true;
}

// The plottable belongs to the plot, and removing it there deletes it. The plot must therefore
// still exist, which is why the chart's destructor clears its series itself.
CChartSeriesQt::~CChartSeriesQt() {
  if (m_plottable) m_chart->m_plot->removePlottable(m_plottable);
  m_x->Release();
  m_y->Release();
}

// Points added at the end leave m_version as it was, since the points before them are unchanged;
// other changes count it up.
void CChartSeriesQt::Changed(bool appendOnly) {
  if (!appendOnly) ++m_version;
  m_chart->RequestRepaint();
}

// Must run after the arrays were written from outside the series, as it finds the order again,
// fits the point colours and asks for a repaint.
void CChartSeriesQt::DataChanged(bool appendedOnly) {
  const int n = Count();
  const double* xs = m_x->GetData() ? m_x->GetData()->data() : nullptr;
  // The comparison is written so that NaN also counts as out of order. 1, 2, 2, 5 is sorted; 1, 3,
  // 2 is not. MinX and MaxX read the ends of a sorted array instead of scanning it.
  m_sorted = true;
  for (int i = 1; i < n && xs; ++i)
    if (!(xs[i] >= xs[i - 1])) {
      m_sorted = false;
      break;
    }
  // An empty colour list means that the points have the series' colour. One in use is cut to the
  // number of points, or filled up with the present series colour.
  if (m_pointColors.size() != static_cast<std::size_t>(n) && !m_pointColors.empty())
    m_pointColors.resize(static_cast<std::size_t>(n), m_color);
  Changed(appendedOnly);
}

// Gives the series arrays of its own before the first change to shared ones, so that the other
// holder's data is never altered. With keepPoints false it starts empty.
void CChartSeriesQt::Detach(bool keepPoints) {
  if (!m_shared) return;
  const int n = keepPoints ? Count() : 0;
  CDoubleArray* x = NewArray();
  CDoubleArray* y = NewArray();
  for (int i = 0; i < n; ++i) {
    x->SetAtGrow(i, m_x->GetAt(i));
    y->SetAtGrow(i, m_y->GetAt(i));
  }
  // The old arrays are released only after their points were copied, because this may be their
  // last reference.
  m_x->Release();
  m_y->Release();
  m_x = x;
  m_y = y;
  m_shared = false;
}

void CChartSeriesQt::Clear() {
  // Shared arrays belong to the plot as well: the series lets go of them instead.
  Detach(false);
  // Emptied after the Detach: done before it, this would wipe the shared arrays for their other
  // holder as well.
  m_x->SetSize(0);
  m_y->SetSize(0);
  m_pointColors.clear();
  m_labelValues.clear();
  markPositions.clear();
  zValues.clear();
  m_sorted = true;
  Changed(false);
}

// Appends without scanning: only the new x is compared with the last one, which keeps m_sorted
// right at constant cost. The result is the new point's index.
int CChartSeriesQt::AddXY(double x, double y) {
  Detach(true);
  const int n = Count();
  if (n > 0 && !(x >= m_x->GetAt(n - 1))) m_sorted = false;
  m_x->SetAtGrow(n, x);
  m_y->SetAtGrow(n, y);
  // A colour or label list in use grows with the points; an empty one stays empty.
  if (!m_pointColors.empty()) m_pointColors.push_back(m_color);
  if (!m_labelValues.empty()) m_labelValues.resize(static_cast<std::size_t>(n) + 1, 0.0);
  Changed(true);
  return n;
}

int CChartSeriesQt::AddXY(double x, double y, Color color) {
  const int n = Count();
  // The colour list is made when the first point with a colour of its own arrives. After three
  // plain points, a red fourth one first fills three entries with the series' colour; AddXY adds
  // the fourth, which is then overwritten with red. Filling the list after AddXY would make it one
  // entry too long.
  if (m_pointColors.empty() && color != m_color)
    m_pointColors.assign(static_cast<std::size_t>(n), m_color);
  const int index = AddXY(x, y);
  if (!m_pointColors.empty()) m_pointColors.back() = color;
  return index;
}

// An index outside the points is ignored. The z and label values can be shorter than the points,
// so each list is checked against its own length before it is cut.
void CChartSeriesQt::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  Detach(true);
  m_x->RemoveAt(index);
  m_y->RemoveAt(index);
  if (!m_pointColors.empty()) m_pointColors.erase(m_pointColors.begin() + index);
  if (static_cast<std::size_t>(index) < zValues.size()) zValues.erase(zValues.begin() + index);
  if (static_cast<std::size_t>(index) < m_labelValues.size())
    m_labelValues.erase(m_labelValues.begin() + index);
  DataChanged(false);
}

void CChartSeriesQt::Delete(int index, int count) {
  // A range reaching past the end is cut: with 10 points, index 8 and count 5 remove 2. What is
  // left of a count of zero or less, or a negative index, removes nothing.
  count = std::min(count, Count() - index);
  if (index < 0 || count <= 0) return;
  Detach(true);
  m_x->RemoveAt(index, count);
  m_y->RemoveAt(index, count);
  if (!m_pointColors.empty())
    m_pointColors.erase(m_pointColors.begin() + index, m_pointColors.begin() + index + count);
  if (static_cast<std::size_t>(index) < zValues.size())
    zValues.erase(zValues.begin() + index,
                  zValues.begin() + std::min<std::size_t>(zValues.size(),
                                                          static_cast<std::size_t>(index + count)));
  if (static_cast<std::size_t>(index) < m_labelValues.size())
    m_labelValues.erase(
        m_labelValues.begin() + index,
        m_labelValues.begin() + std::min<std::size_t>(m_labelValues.size(),
                                                      static_cast<std::size_t>(index + count)));
  DataChanged(false);
}

// The angle in degrees is stored as x and the radius as y, which is how RoundMapping reads them.
// Earlier points that had no label value get 0.
int CChartSeriesQt::AddPolar(double angle, double radius, double labelValue, Color color) {
  const int index = AddXY(angle, radius, color);
  m_labelValues.resize(static_cast<std::size_t>(Count()), 0.0);
  m_labelValues[static_cast<std::size_t>(index)] = labelValue;
  return index;
}

// Stored like a polar point, with resistance as x and reactance as y. The kind of the series, not
// the method used for adding, decides how the pair is mapped.
int CChartSeriesQt::AddPoint(double resistance, double reactance, double labelValue,
                             Color color) {
  return AddPolar(resistance, reactance, labelValue, color);
}

// A point that was never given a label value reads 0, just like an index out of range.
double CChartSeriesQt::LabelValue(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < m_labelValues.size() && index < Count()
             ? m_labelValues[static_cast<std::size_t>(index)]
             : 0.0;
}

// A label function set on the series takes the place of the number format.
QString CChartSeriesQt::LabelTextAt(int index) const {
  const double v = LabelValue(index);
  return labelText ? labelText(v) : FormatValue(v, valueFormat);
}

int CChartSeriesQt::AddXYZ(double x, double y, double z) {
  const std::size_t n = static_cast<std::size_t>(Count());
  // Earlier points without a z get 0, so the new value lands at the new point's index: two points
  // from AddXY and then a z of 7 give 0, 0, 7. The length is taken before AddXY raises the count.
  zValues.resize(n, 0.0);
  zValues.push_back(z);
  return AddXY(x, y);
}

// The z is stored first and SetXY reports the change for the three values together.
void CChartSeriesQt::SetXYZ(int index, double x, double y, double z) {
  if (index < 0 || index >= Count()) return;
  zValues.resize(static_cast<std::size_t>(Count()), 0.0);
  zValues[static_cast<std::size_t>(index)] = z;
  SetXY(index, x, y);
}

double CChartSeriesQt::ZValue(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < zValues.size() && index < Count()
             ? zValues[static_cast<std::size_t>(index)]
             : 0.0;
}

// The shorter array counts, so a point whose x has been written and whose y has not is left out.
int CChartSeriesQt::Count() const { return std::min(m_x->GetSize(), m_y->GetSize()); }

// An index outside the points reads 0, which MinX and MaxX use on an empty series.
double CChartSeriesQt::XValue(int index) const {
  return index >= 0 && index < Count() ? m_x->GetAt(index) : 0.0;
}

double CChartSeriesQt::YValue(int index) const {
  return index >= 0 && index < Count() ? m_y->GetAt(index) : 0.0;
}

// Moving a point can break or restore the x order, so the full check in DataChanged runs instead
// of the short one in AddXY.
void CChartSeriesQt::SetXY(int index, double x, double y) {
  if (index < 0 || index >= Count()) return;
  Detach(true);
  m_x->SetAt(index, x);
  m_y->SetAt(index, y);
  DataChanged(false);
}

namespace {

// A value the fitted range holds: finite, and for y no mark of a missing sample (-99999) or of
// a result that does not exist (-999, a division by zero in an expression).
bool Counted(double v) { return std::isfinite(v); }
// The two marks are left out for y alone; an x with the same number is a plain coordinate.
bool CountedY(double v) {
  return std::isfinite(v) && v != kDivideByZeroValue && v != kInvalidNumber;
}

// The extreme of the values counted; 0 when none is.
template <typename Pick, typename Keep>
double Extreme(const CDoubleArray* a, int n, Pick pick, Keep keep) {
  // The first value that counts starts the search, so neither a made-up start value nor a leading
  // mark can win: for -99999, 3, 8 the maximum starts at 3 and ends at 8.
  if (n <= 0 || !a->GetData()) return 0.0;
  const double* d = a->GetData()->data();
  int i = 0;
  while (i < n && !keep(d[i])) ++i;
  if (i == n) return 0.0;
  double v = d[i];
  for (++i; i < n; ++i)
    if (keep(d[i])) v = pick(v, d[i]);
  return v;
}

double Lower(double a, double b) { return b < a ? b : a; }
double Higher(double a, double b) { return b > a ? b : a; }

}  // namespace

// Scans the points at each call, because y has no order to rely on.
double CChartSeriesQt::MinY() const { return Extreme(m_y, Count(), Lower, CountedY); }
double CChartSeriesQt::MaxY() const { return Extreme(m_y, Count(), Higher, CountedY); }
// In a sorted series the first x is the smallest. If it is infinite the scan looks for the first
// finite one: minus infinity, 1, 2 gives 1.
double CChartSeriesQt::MinX() const {
  if (m_sorted && Counted(XValue(0))) return XValue(0);
  return Extreme(m_x, Count(), Lower, Counted);
}
// Takes the last x of a sorted series under the same condition. An empty series gives 0.
double CChartSeriesQt::MaxX() const {
  if (m_sorted && Counted(XValue(Count() - 1))) return XValue(Count() - 1);
  return Extreme(m_x, Count(), Higher, Counted);
}

QString CChartSeriesQt::MarkText(int index) const {
  if (index < 0 || index >= Count()) return {};
  if (markStyle == MarkStyle::XValue) return FormatValue(XValue(index), valueFormat);
  if (markStyle == MarkStyle::XY)
    return FormatValue(XValue(index), valueFormat) + QLatin1Char(' ') +
           FormatValue(YValue(index), valueFormat);
  return FormatValue(YValue(index), valueFormat);
}

// Reads the format in three parts: after the point each 0 is a required decimal and each # an
// optional one, a comma before the exponent asks for groups of three, and an e switches to
// exponent form. 1234.5 with "#,##0.00#" is written with three decimals as 1234.500, cut to
// 1234.50 and grouped to 1,234.50.
QString FormatValue(double value, const QString& format) {
  // Infinity and NaN have no digits to group or cut, so they keep Qt's own text.
  if (!std::isfinite(value)) return QString::number(value);
  const int e = format.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
  const QString mantissa = e < 0 ? format : format.left(e);
  const int dot = mantissa.indexOf(QLatin1Char('.'));
  int required = 0, optional = 0;
  if (dot >= 0)
    for (QChar c : mantissa.mid(dot + 1)) {
      if (c == QLatin1Char('0'))
        ++required;
      else if (c == QLatin1Char('#'))
        ++optional;
    }
  const int decimals = required + optional;
  // Drops the optional trailing zeros of a fixed text.
  auto trim = [&](QString text) {
    const int point = text.indexOf(QLatin1Char('.'));
    if (point < 0) return text;
    int end = text.size();
    while (end > point + 1 + required && text[end - 1] == QLatin1Char('0')) --end;
    // When no decimal is left the point goes too: 5 with "0.##" is first 5.00 and ends as 5.
    if (end == point + 1) end = point;
    return text.left(end);
  };
  // The exponent is rebuilt because Qt writes a sign and at least two digits regardless. 0.00012
  // with "0.0#e+00" becomes 1.20e-04 and then 1.2e-04; 12000 gives 1.2e+04, and with "0.0#e0"
  // 1.2e4. The format's own upper or lower case e is used.
  if (e >= 0) {
    const QString exp = format.mid(e + 1);
    const bool plus = exp.startsWith(QLatin1Char('+'));
    const int digits = static_cast<int>(exp.count(QLatin1Char('0')));
    const QString full = QString::number(value, 'e', decimals);
    const int at = full.indexOf(QLatin1Char('e'));
    QString text = full.left(at);
    const int power = full.mid(at + 1).toInt();
    text = trim(text);
    const QString sign = power < 0 ? QStringLiteral("-") : plus ? QStringLiteral("+") : QString();
    return text + format[e] + sign +
           QString::number(std::abs(power)).rightJustified(std::max(digits, 1), QLatin1Char('0'));
  }
  QString text = trim(QString::number(value, 'f', decimals));
  if (mantissa.contains(QLatin1Char(','))) {
    const int point = text.indexOf(QLatin1Char('.'));
    int end = point < 0 ? text.size() : point;
    const int start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Commas go in from the right, so the positions still to come stay valid. The limit at the
    // sign keeps -123 from becoming -,123, while -1234567 becomes -1,234,567.
    for (int k = end - 3; k > start; k -= 3) text.insert(k, QLatin1Char(','));
  }
  return text;
}

// Polar and Smith points use both coordinates at once and cannot be placed by two separate axes,
// so they go through the round mapping.
QPointF CChartSeriesQt::PointPixel(int index) const {
  const double x = XValue(index), y = YValue(index);
  if (m_kind != Kind::Polar && m_kind != Kind::Smith)
    return {m_horiz ? m_horiz->PixelOf(x) : 0.0, m_vert ? m_vert->PixelOf(y) : 0.0};
  return Mapping().Pixel(x, y);
}

// A snapshot of rectangle and rim: taken once, it maps many points, but it is out of date as soon
// as the chart's size or the left axis's range changes. The left axis's maximum is the radius at
// the rim.
CChartSeriesQt::RoundMapping CChartSeriesQt::Mapping() const {
  return {m_chart->RoundRect(), m_chart->LeftAxis()->Maximum(), m_kind == Kind::Polar};
}

// Works in a unit disc, u to the right and v upwards, and scales it to the rectangle at the end.
QPointF CChartSeriesQt::RoundMapping::Pixel(double x, double y) const {
  const QPointF centre = rect.center();
  double u = 0, v = 0;
  if (polar) {
    // The angle runs anticlockwise from the right. With a rim of 10, angle 90 and radius 5 give u
    // = 0 and v = 0.5, halfway from the centre to the top. A rim of zero or less puts the points
    // in the centre instead of dividing by it.
    const double rho = rim > 0 ? y / rim : 0.0;
    const double theta = x * M_PI / 180.0;
    u = rho * std::cos(theta);
    v = rho * std::sin(theta);
  } else if (x == kDivideByZeroValue && y == kDivideByZeroValue) {
    u = 1.0;  // an open circuit: the evaluator's division rule gave no impedance
  } else {
    // The reflection coefficient (z - 1) / (z + 1) of z = x + jy.
    const double d = (x + 1) * (x + 1) + y * y;
    // z = 1 falls on the centre, z = 0 on the left end (-1, 0) and z = j on the top (0, 1). The
    // divisor is zero only at z = -1, which has no coefficient and keeps the centre.
    if (d > 0) {
      u = (x * x + y * y - 1) / d;
      v = 2 * y / d;
    }
  }
  // v is subtracted because pixel rows count downwards. Width and height scale separately, so a
  // round chart that is not kept circular becomes an ellipse.
  return {centre.x() + u * rect.width() / 2.0, centre.y() - v * rect.height() / 2.0};
}

std::vector<QPointF> CChartSeriesQt::DrawnPixels() const {
  return m_plottable ? m_plottable->Drawn() : std::vector<QPointF>();
}

// Points that already have an entry in the colour list keep it, even where that entry was filled
// in from the former series colour.
void CChartSeriesQt::SetColor(Color color) {
  m_color = color;
  m_chart->RequestRepaint();
}

// The curve is switched in the plot at once, while the legend catches up just before the next
// drawing.
void CChartSeriesQt::SetActive(bool on) {
  m_active = on;
  if (m_plottable) m_plottable->setVisible(on);
  m_chart->RequestRepaint();
}

void CChartSeriesQt::ShareData(CDoubleArray* x, CDoubleArray* y) {
  if (!x || !y) return;
  // The new arrays are retained before the old ones are released: when the same array is handed in
  // again, releasing first could drop its last reference.
  x->Retain();
  y->Retain();
  m_x->Release();
  m_y->Release();
  m_x = x;
  m_y = y;
  // From here on a change made through the series first copies the arrays in Detach. After the
  // other holder has written to them, DataChanged must be called, or the sorted flag and point
  // colours describe the old points.
  m_shared = true;
  m_pointColors.clear();
  DataChanged(false);
}

// A null argument leaves that axis as it is, which RemoveCustomAxis uses to change the vertical
// axis alone.
void CChartSeriesQt::SetAxes(CChartAxis* horizontal, CChartAxis* vertical) {
  if (horizontal) m_horiz = horizontal;
  if (vertical) m_vert = vertical;
  Attach();
  Changed(false);
}

// Moves the plottable to the plot axes its series' axes have now. Layout calls it after replacing
// a plot axis and before deleting the old one.
void CChartSeriesQt::Attach() {
  if (!m_plottable) return;
  QCPAxis* value = m_vert ? m_vert->Axis() : nullptr;
  QCPAxis* key = m_horiz ? m_horiz->Axis() : nullptr;
  // A banded vertical axis draws with its band's own bottom axis.
  if (value && key && value->axisRect() != key->axisRect())
    key = value->axisRect()->axis(m_horiz->GetKind() == CChartAxis::Kind::Top ? QCPAxis::atTop
                                                                              : QCPAxis::atBottom);
  // For a vertical axis in a band from 0 to 30 percent the key is the band's hidden bottom axis,
  // whose range SyncBandAxes copies from the main one. The curve is thereby clipped to the band
  // but lines up with the others.
  if (key) m_plottable->setKeyAxis(key);
  if (value) m_plottable->setValueAxis(value);
  m_plottable->Forget();
}

// ---- Chart.

CChart::CChart(QWidget* parent) : QWidget(parent), m_plot(new QCustomPlot(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_plot);
  // Speed is put before smooth lines: antialiasing is off for all elements and polylines are drawn
  // by Qt's faster path.
  m_plot->setNotAntialiasedElements(QCP::aeAll);
  m_plot->setPlottingHint(QCP::phFastPolylines, true);
  titleFont.setBold(true);
  m_title = new ChartTextBox(m_plot, titleFont);
  // The new first row moves the axis rectangle down by one, so PlaceLegend searches for its cell
  // instead of assuming one.
  m_plot->plotLayout()->insertRow(0);
  m_plot->plotLayout()->addElement(0, 0, m_title);
  m_plot->plotLayout()->setRowSpacing(0);

  QCPAxisRect* rect = m_plot->axisRect();
  // Bands fill the plotting rectangle exactly.
  rect->insetLayout()->setMargins(QMargins(0, 0, 0, 0));
  // The legend leaves the plotting rectangle for a box of its own beside it, where it hides no
  // curve.
  rect->insetLayout()->take(m_plot->legend);
  rect->insetLayout()->simplify();
  m_plot->setAutoAddPlottableToLegend(false);  // SyncSeriesNames lists the series
  // The box stays outside the plot's layout until PlaceLegend puts it there, and goes out again
  // when the legend is hidden.
  m_legendBox = new QCPLayoutGrid;
  m_legendBox->setRowSpacing(0);
  m_legendBox->setColumnSpacing(0);
  m_legendBox->addElement(0, 0, m_plot->legend);
  // Two empty elements, one on either side of the legend, share the spare room and so centre it.
  for (int i = 0; i < 2; ++i) {
    m_legendSpacers[i] = new QCPLayoutElement(m_plot);
    m_legendBox->addElement(0, i + 1, m_legendSpacers[i]);
  }
  // The order of this table sets the indexes of the built-in axes, with bottom at 0; custom axes
  // come after them. The two depth axes have no axis in the flat plot, so code using Axis() has to
  // expect null.
  const struct {
    CChartAxis::Kind kind;
    bool horizontal;
    QCPAxis* axis;
  } fixed[] = {
      {CChartAxis::Kind::Bottom, true, rect->axis(QCPAxis::atBottom)},
      {CChartAxis::Kind::Top, true, rect->axis(QCPAxis::atTop)},
      {CChartAxis::Kind::Left, false, rect->axis(QCPAxis::atLeft)},
      {CChartAxis::Kind::Right, false, rect->axis(QCPAxis::atRight)},
      {CChartAxis::Kind::Depth, false, nullptr},
      {CChartAxis::Kind::DepthTop, false, nullptr},
  };
  for (const auto& f : fixed) {
    auto axis = std::unique_ptr<CChartAxis>(new CChartAxis(this, f.kind, f.horizontal));
    axis->m_axis = f.axis;
    if (f.kind == CChartAxis::Kind::Top || f.kind == CChartAxis::Kind::Right) axis->visible = false;
    m_axes.push_back(std::move(axis));
  }
  for (auto& a : m_axes) {
    // Push keeps a linear ticker that fits a linear scale, the library's default one included, so
    // the chart's own ticker has to be put in here.
    if (a->m_axis) a->m_axis->setTicker(QSharedPointer<QCPAxisTicker>(new LabelTicker(a.get())));
    if (a->m_axis) a->m_axis->setRange(a->m_min, a->m_max);
    a->Push();
  }
  new ToolLayer(this);
  new RoundGridLayer(this);

  connect(m_plot, &QCustomPlot::axisClick, this,
          [this](QCPAxis* axis, QCPAxis::SelectablePart, QMouseEvent* event) {
            for (auto& a : m_axes)
              if (a->m_axis == axis && onClickAxis) onClickAxis(*a, event);
          });
  connect(m_plot, &QCustomPlot::plottableClick, this,
          [this](QCPAbstractPlottable* plottable, int, QMouseEvent* event) {
            for (auto& s : m_series)
              if (s->m_plottable == plottable) {
                QVariant details;
                // The click is tested again because the details then hold the index of the point
                // that was hit; a negative distance means no hit and gives -1. The series' own
                // handler runs before the chart's.
                const double d = s->m_plottable->selectTest(event->position(), false, &details);
                const int index = d >= 0 ? details.toInt() : -1;
                if (s->onClick) s->onClick(*s, index);
                if (onClickSeries) onClickSeries(*s, index, event);
              }
          });
  connect(m_title, &QCPTextElement::clicked, this, [this](QMouseEvent* event) {
    if (onClickTitle) onClickTitle(event);
  });
  connect(m_plot, &QCustomPlot::mousePress, this, [this](QMouseEvent* event) {
    // A press on an entry of a legend with check boxes switches its series, and nothing else.
    if (event->button() == Qt::LeftButton)
      if (CChartSeriesQt* s = LegendSeriesAt(event->position().toPoint())) {
        // The release that follows belongs to this press: the flag makes the release handler
        // swallow it, so that no mouse-up or click is reported.
        m_legendPress = true;
        s->SetActive(!s->m_active);
        if (onLegendCheck) onLegendCheck(*s);
        return;
      }
    bool atStart = false;
    if (event->button() == Qt::LeftButton)
      if (CAxisArrowTool* arrow = ArrowToolAt(event->position().toPoint(), atStart)) {
        if (arrow->onClick) arrow->onClick(*arrow, atStart);
        Layout();
        RequestRepaint();
        return;
      }
    // A press is offered in turn to the legend, the axis arrows and the cursors, and reaches
    // onMouseDown only when none of them took it.
    if (event->button() == Qt::LeftButton && GrabCursor(event->position().toPoint())) return;
    if (onMouseDown) onMouseDown(event);
  });
  connect(m_plot, &QCustomPlot::mouseMove, this, [this](QMouseEvent* event) {
    // The cursors move first, so a mouse handler already reads their new positions.
    MoveCursors(event->position().toPoint());
    if (onMouseMove) onMouseMove(event);
    // The walk uses a copy, since a handler may attach or detach tools and so change m_tools.
    for (CChartTool* tool : std::vector<CChartTool*>(m_tools))
      if (auto* nearest = dynamic_cast<CNearestTool*>(tool); nearest && nearest->active) {
        if (nearest->onChange) nearest->onChange(*nearest);
      }
  });
  connect(m_plot, &QCustomPlot::mouseRelease, this, [this](QMouseEvent* event) {
    if (m_legendPress) {
      m_legendPress = false;
      return;
    }
    // Letting go of a dragged cursor ends there; it reports neither mouse-up nor click.
    if (m_dragged) {
      m_dragged = nullptr;
      return;
    }
    if (onMouseUp) onMouseUp(event);
    if (onClick) onClick(event);
  });
  connect(m_plot, &QCustomPlot::mouseDoubleClick, this, [this](QMouseEvent* event) {
    if (onDblClick) onDblClick(event);
  });
  // A rubber band dragged to the left undoes the zooms; one dragged to the right zooms.
  connect(m_plot->selectionRect(), &QCPSelectionRect::accepted, this,
          [this](const QRect& rect, QMouseEvent*) {
            // The direction of the drag shows in the unordered rectangle: dragged from x 200 to
            // 120, its right edge is less than its left one.
            const QRect dragged = m_plot->selectionRect()->rect();
            if (dragged.right() < dragged.left())
              UndoZoom();
            else
              ZoomRect(rect);
          });
  connect(m_plot->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
          [this](const QCPRange&) {
            // Changes made while laying out are no scrolling. With panning switched on, a range
            // set by SetMinMax is reported as well as one dragged with the mouse.
            if (!m_layingOut && panning != Panning::None && onScroll) onScroll();
          });
  // A series titled or switched after the last layout is listed as it is now: the legend takes
  // its size from the names before it is laid out.
  // A legend shown or hidden by those changes is placed anew before the plot lays itself out.
  // A queued drawing lays nothing out: the bands' series follow a bottom axis changed since
  // the last layout (a live run's widened range) all the same.
  connect(m_plot, &QCustomPlot::beforeReplot, this, [this] {
    // Cleared first, so that a repaint asked for by a handler called further down stays pending.
    // The rest has its order too: the names decide whether a legend is needed, its place decides
    // how many rows fit.
    m_repaintPending = false;
    SyncBandAxes();
    SyncSeriesNames();
    if (m_legendPlaced != (legendVisible && LegendListsSeries())) PlaceLegend();
    FitLegendRows();
  });
  connect(m_plot, &QCustomPlot::afterReplot, this, [this] {
    // From now on RepaintTools can use the overlay's buffer. The clock started here is what
    // DrawOverdueRepaint measures against, and the scene is matched after the plotting rectangle
    // is settled.
    m_drawn = true;
    ++m_drawings;
    m_sinceDrawn.start();
    Sync3DScene();
    if (onAfterDraw) onAfterDraw();
  });
  Layout();
}

CChart::~CChart() {
  // Tools may outlive the chart, so they are let go first, over a copy because SetParentChart
  // edits the list. The series follow while the plot they remove their plottables from still
  // exists.
  for (CChartTool* tool : std::vector<CChartTool*>(m_tools)) tool->SetParentChart(nullptr);
  m_series.clear();
  // The plot frees its layout's elements, the legend among them: the box goes back in.
  if (!m_legendBox->layout()) {
    // A hidden legend's box lies in no layout, so nothing else would free it and the legend
    // inside.
    QCPLayoutGrid* grid = m_plot->plotLayout();
    grid->addElement(grid->rowCount(), 0, m_legendBox);
  }
}

void CChart::SyncSeriesNames() {
  // The entries in series order (the other way round when inverted), the hidden series among
  // them only with check boxes, up to the room a side legend has.
  if (onBeforeLegend) onBeforeLegend();
  std::vector<CChartSeriesQt*> listed;
  for (auto& s : m_series)
    if (s->m_plottable) {
      s->m_plottable->setVisible(s->m_active);
      s->m_plottable->setName(s->legendText.isEmpty() ? s->title : s->legendText);
      // LegendListsSeries makes the same test and must be changed along with this one, or a legend
      // could be placed that lists nothing.
      if (s->showInLegend && (s->m_active || legendCheckBoxes)) listed.push_back(s.get());
    }
  if (legendLook.inverted) std::reverse(listed.begin(), listed.end());
  // The room was measured by FitLegendRows in an earlier drawing; below zero there is no limit.
  // With a room of 12 and 15 series, the first 12 in the listed order remain.
  if (m_legendRoom >= 0 && static_cast<int>(listed.size()) > m_legendRoom) listed.resize(m_legendRoom);
  QCPLegend* legend = m_plot->legend;
  // The entries are rebuilt only when the series or their order differ. New names alone need
  // nothing, because an entry reads its text when it is measured and drawn.
  bool same = legend->itemCount() == static_cast<int>(listed.size());
  for (int i = 0; same && i < legend->itemCount(); ++i) {
    auto* item = dynamic_cast<CheckLegendItem*>(legend->item(i));
    same = item && item->Series() == listed[i];
  }
  if (!same) {
    legend->clearItems();
    for (CChartSeriesQt* s : listed)
      legend->addItem(new CheckLegendItem(legend, s, s->m_plottable, this));
    legend->setFillOrder(legend->fillOrder(), true);
  }
  // Continuous marks run from one entry into the next.
  legend->setRowSpacing(legendLook.symbolContinuous ? 0 : std::max(0, 3 + legendLook.vertSpacing));
}

// Says whether at least one drawn series would get an entry; both PlaceLegend and the check before
// each drawing depend on it.
bool CChart::LegendListsSeries() const {
  for (const auto& s : m_series)
    if (s->m_plottable && s->showInLegend && (s->m_active || legendCheckBoxes)) return true;
  return false;
}

void CChart::PlaceLegend() {
  QCPLegend* legend = m_plot->legend;
  // A legend that would list no series draws no empty frame either.
  const bool shown = legendVisible && LegendListsSeries();
  legend->setVisible(shown);
  // A centred legend is placed at the right.
  const Alignment side =
      legendAlignment == Alignment::Center ? Alignment::Right : legendAlignment;
  // Nothing moves while the legend is already where it belongs, so calling this from each Layout
  // does not rebuild the grid.
  if (m_legendPlaced == shown && (!shown || m_legendSide == side)) return;
  QCPLayoutGrid* grid = m_plot->plotLayout();
  // Taking the box out leaves an empty row or column; simplify removes it, so repeated moves do
  // not pile up gaps.
  if (m_legendBox->layout()) {
    m_legendBox->layout()->take(m_legendBox);
    grid->simplify();
  }
  m_legendPlaced = shown;
  m_legendSide = side;
  // A hidden legend stays out of the layout, which leaves its room to the plotting rectangle.
  if (!shown) return;
  // The box's cells, across for a legend above or below, else down: spacer, legend, spacer.
  for (QCPLayoutElement* e : {m_legendSpacers[0], static_cast<QCPLayoutElement*>(legend),
                              m_legendSpacers[1]})
    m_legendBox->take(e);
  // With its three cells emptied the box shrinks to nothing and can be filled again as a row or as
  // a column.
  m_legendBox->simplify();
  const bool across = legendAlignment == Alignment::Top || legendAlignment == Alignment::Bottom;
  QCPLayoutElement* cells[] = {m_legendSpacers[0], legend, m_legendSpacers[1]};
  for (int i = 0; i < 3; ++i) {
    m_legendBox->addElement(across ? 0 : i, across ? i : 0, cells[i]);
    // Stretch factors must be above zero, so the tiny one means as small as possible: the legend
    // keeps its minimum size and the two spacers share the rest evenly.
    if (across)
      m_legendBox->setColumnStretchFactor(i, i == 1 ? 0.001 : 1.0);
    else
      m_legendBox->setRowStretchFactor(i, i == 1 ? 0.001 : 1.0);
  }
  // The cell is searched for because the title's row, and the removal of a box just before, shift
  // the axis rectangle.
  int row = 0, column = 0;
  for (int r = 0; r < grid->rowCount(); ++r)
    for (int c = 0; c < grid->columnCount(); ++c)
      if (grid->element(r, c) == m_plot->axisRect()) row = r, column = c;
  switch (side) {
    // Left and top insert at the rectangle's own position and push it on; bottom and the default
    // insert just after it. The tiny stretch factor keeps the new row or column as narrow as the
    // legend allows.
    case Alignment::Left:
      grid->insertColumn(column);
      grid->addElement(row, column, m_legendBox);
      grid->setColumnStretchFactor(column, 0.001);
      break;
    case Alignment::Top:
      grid->insertRow(row);
      grid->addElement(row, column, m_legendBox);
      grid->setRowStretchFactor(row, 0.001);
      break;
    case Alignment::Bottom:
      grid->insertRow(row + 1);
      grid->addElement(row + 1, column, m_legendBox);
      grid->setRowStretchFactor(row + 1, 0.001);
      break;
    default:
      grid->insertColumn(column + 1);
      grid->addElement(row, column + 1, m_legendBox);
      grid->setColumnStretchFactor(column + 1, 0.001);
      break;
  }
}

// Works out how many entries a side legend can show, wraps it into columns and drops what does not
// fit. For 40 entries of 80 by 18 with spacings 8 and 3, 370 pixels of height give 373 / 21 = 17
// rows, and 190 of width give 198 / 88 = 2 columns: room for 34, so the last six go.
void CChart::FitLegendRows() {
  QCPLegend* legend = m_plot->legend;
  const bool across = legendAlignment == Alignment::Top || legendAlignment == Alignment::Bottom;
  std::vector<QCPAbstractLegendItem*> items;
  for (int i = 0; i < legend->itemCount(); ++i)
    if (QCPAbstractLegendItem* item = legend->item(i)) items.push_back(item);
  int wrap = 0, room = -1;
  if (legend->visible() && !across && items.size() > 1) {
    QSize largest;
    for (const QCPLayoutElement* item : items)
      largest = largest.expandedTo(item->minimumOuterSizeHint());
    const QMargins frame = legend->margins();
    // The size hint is asked for through the base class, where it is public; the entries above are
    // handled the same way.
    const QCPLayoutElement* title = m_title;
    const QMargins outer = m_plot->plotLayout()->margins();
    int high = m_plot->viewport().height() - title->minimumOuterSizeHint().height() -
               frame.top() - frame.bottom() - outer.top() - outer.bottom();
    if (m_foot && m_foot->visible())
      high -= static_cast<const QCPLayoutElement*>(m_foot)->minimumOuterSizeHint().height();
    // The legend may take up to a third of the widget's width.
    const int wide = m_plot->viewport().width() / 3 - frame.left() - frame.right();
    // One spacing is added to the room because n entries need only n - 1 gaps. At least one row
    // and one column remain in a very small window.
    const int rows =
        std::max(1, (high + legend->rowSpacing()) / (largest.height() + legend->rowSpacing()));
    const int columns = std::max(
        1, (wide + legend->columnSpacing()) / std::max(1, largest.width() + legend->columnSpacing()));
    room = rows * columns;
    if (rows < static_cast<int>(items.size())) wrap = rows;
  }
  // Names past the room leave the legend from the last on.
  if (room >= 0)
    for (std::size_t k = items.size(); k-- > static_cast<std::size_t>(room);) legend->remove(items[k]);
  if (room >= 0 && static_cast<int>(items.size()) > room) legend->setFillOrder(legend->fillOrder(), true);
  // Kept so that SyncSeriesNames cuts its list to the same length next time, finds the entries
  // unchanged and does not rebuild them.
  m_legendRoom = room;
  // Wrap 0 means a single column. The entries are rearranged only when the number of rows per
  // column changes.
  if (legend->wrap() == wrap) return;
  legend->setWrap(wrap);
  legend->setFillOrder(QCPLayoutGrid::foRowsFirst, true);
}

// Makes a single line: each carriage return and line feed becomes a space.
void CChart::SetTitle(const QString& text) {
  QString line = text;
  line.replace('\r', ' ').replace('\n', ' ');
  m_title->setText(line);
  RequestRepaint();
}

// Line breaks inside an entry are removed, since the joined text uses them to separate lines and
// TitleLines splits at them again.
void CChart::SetTitleLines(const QStringList& lines) {
  QStringList kept;
  for (QString line : lines) kept << line.remove('\r').remove('\n');
  m_title->setText(kept.join('\n'));
  RequestRepaint();
}

QStringList CChart::TitleLines() const {
  return m_title->text().isEmpty() ? QStringList() : m_title->text().split('\n');
}

QString CChart::Title() const { return m_title->text(); }

QRect CChart::TitleRect() const { return m_title->Box(); }

QRect CChart::FootRect() const { return m_foot ? m_foot->Box() : QRect(); }

CChartAxis* CChart::Axis(int index) const {
  return index >= 0 && index < AxisCount() ? m_axes[static_cast<std::size_t>(index)].get()
                                           : nullptr;
}

// Layout gives the new axis its plot axis before it is returned. The chart keeps ownership; the
// pointer holds until RemoveCustomAxis or the chart's end.
CChartAxis* CChart::AddCustomAxis() {
  auto axis = std::unique_ptr<CChartAxis>(new CChartAxis(this, CChartAxis::Kind::Custom, false));
  CChartAxis* a = axis.get();
  m_axes.push_back(std::move(axis));
  Layout();
  return a;
}

void CChart::RemoveCustomAxis(CChartAxis* axis) {
  if (!axis || axis->GetKind() != CChartAxis::Kind::Custom) return;
  // Panning goes back to the left axis once this pointer is null.
  if (m_panVertical == axis) m_panVertical = nullptr;
  // Series using the axis as their vertical one move to the left axis before the plot axis goes,
  // so that no plottable refers to a deleted axis.
  for (auto& s : m_series)
    if (s->m_vert == axis) s->SetAxes(nullptr, LeftAxis());
  if (axis->m_axis) axis->m_axis->axisRect()->removeAxis(axis->m_axis);
  std::erase_if(m_axes, [axis](const auto& a) { return a.get() == axis; });
  Layout();
}

// One rectangle serves all axes with the same two percentages, so their series share a clipping
// area. The limits are compared exactly: 33.3 and 33.33 make two bands.
QCPAxisRect* CChart::BandRect(double start, double end) {
  for (const Band& b : m_bands)
    if (b.start == start && b.end == end) return b.rect;
  // Created without the four default axes; the bottom one added next is hidden and serves only as
  // the key axis of the band's series.
  auto* rect = new QCPAxisRect(m_plot, false);
  rect->addAxis(QCPAxis::atBottom)->setVisible(false);
  rect->setAutoMargins(QCP::msNone);
  rect->setMargins(QMargins(0, 0, 0, 0));
  rect->setMinimumMargins(QMargins(0, 0, 0, 0));
  // A band narrower than the axis rectangle's usual minimum keeps its own height.
  rect->setMinimumSize(0, 0);
  rect->setBackground(Qt::NoBrush);
  // The inset takes fractions of the main rectangle from its top: 25 to 50 percent lies at 0.25
  // with height 0.25, over the full width.
  m_plot->axisRect()->insetLayout()->addElement(
      rect, QRectF(0.0, start / 100.0, 1.0, (end - start) / 100.0));
  m_bands.push_back({start, end, rect});
  return rect;
}

void CChart::SyncBandAxes() {
  // Bands share the bottom axis's range and scale.
  QCPAxis* bottom = BottomAxis()->m_axis;
  for (const Band& b : m_bands) {
    QCPAxis* key = b.rect->axis(QCPAxis::atBottom);
    key->setScaleType(bottom->scaleType());
    key->setRange(bottom->range());
    key->setRangeReversed(bottom->rangeReversed());
  }
}

// While this runs, RequestRepaint queues nothing and range changes are not reported as scrolling,
// so a caller who wants the result drawn must ask for it afterwards.
void CChart::Layout() {
  m_layingOut = true;
  QCPAxisRect* main = m_plot->axisRect();
  bool moved = false;
  for (auto& a : m_axes) {
    const bool custom = a->m_kind == CChartAxis::Kind::Custom;
    const bool movable = custom || a->m_kind == CChartAxis::Kind::Left ||
                         a->m_kind == CChartAxis::Kind::Right;
    // The bottom, top and depth axes never move; only left, right and custom axes can change
    // rectangle or side.
    if (!movable || (a->m_horizontal && !custom)) continue;
    QCPAxisRect* want = main;
    QCPAxis::AxisType type;
    if (a->m_horizontal) {
      // A horizontal custom axis lies along the whole plotting rectangle.
      type = a->otherSide ? QCPAxis::atTop : QCPAxis::atBottom;
    } else {
      const bool full = a->m_start <= 0.0 && a->m_end >= 100.0;
      if (!full) want = BandRect(a->m_start, a->m_end);
      type = a->m_kind == CChartAxis::Kind::Right || (custom && a->otherSide) ? QCPAxis::atRight
                                                                            : QCPAxis::atLeft;
    }
    // An axis already in the right rectangle and on the right side keeps its plot axis, so a
    // repeated Layout leaves it and its series attached.
    if (a->m_axis && a->m_axis->axisRect() == want && a->m_axis->axisType() == type) continue;
    QCPAxis* old = a->m_axis;
    if (old) {
      // The plot's range is saved first, because mouse panning may have moved it away from the
      // stored limits.
      a->m_min = old->range().lower;
      a->m_max = old->range().upper;
    }
    QCPAxis* builtIn = main->axis(type);
    const bool fixed = a->m_kind != CChartAxis::Kind::Custom;
    // Left and right axes coming back to the main rectangle get its built-in axis again; a custom
    // axis, or one in a band, gets a new one.
    a->m_axis = (want == main && fixed) ? builtIn : want->addAxis(type);
    a->m_axis->setTicker(QSharedPointer<QCPAxisTicker>(new LabelTicker(a.get())));
    if (a->m_log) a->m_axis->setTicker(QSharedPointer<QCPAxisTicker>(new LabelTickerLog(a.get())));
    a->m_axis->setRange(a->m_min, a->m_max);
    a->Push();
    // The series are moved to the new plot axis before the old one is taken away below.
    for (auto& s : m_series)
      if (s->m_vert == a.get()) s->Attach();
    if (old && old != a->m_axis) {
      // The main rectangle's own left and right axes are only hidden, since the axis may return to
      // them; others are removed for good.
      if (old == main->axis(QCPAxis::atLeft) || old == main->axis(QCPAxis::atRight))
        old->setVisible(false);
      else
        old->axisRect()->removeAxis(old);
    }
    moved = true;
  }
  (void)moved;
  SyncBandAxes();
  m_plot->setBackground(color);
  main->setBackground(backWallColor);
  m_title->setVisible(titleVisible);
  m_title->setTextColor(titleColor);
  m_title->setTextFlags((titleAlignment == Alignment::Left    ? Qt::AlignLeft
                         : titleAlignment == Alignment::Right ? Qt::AlignRight
                                                              : Qt::AlignHCenter) |
                        Qt::AlignVCenter);
  m_title->setFont(titleFont);
  m_title->back = titleBackColor;
  m_title->frameColor = titleFrameColor;
  m_title->frameVisible = titleFrameVisible;
  m_title->fitText = titleAdjustFrame;
  if (m_title->text().isEmpty() || !titleVisible) {
    m_title->setMinimumSize(0, 0);
    // An invisible element still holds its row in the layout; a maximum height of 0 folds it away
    // when the title is switched off.
    m_title->setMaximumSize(QWIDGETSIZE_MAX, titleVisible ? QWIDGETSIZE_MAX : 0);
  } else {
    m_title->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  if (footVisible && !foot.isEmpty()) {
    // The foot's element is made on first use, in a row after the last one, and from then on is
    // only shown or hidden.
    if (!m_foot) {
      m_foot = new ChartTextBox(m_plot, footFont);
      m_plot->plotLayout()->addElement(m_plot->plotLayout()->rowCount(), 0, m_foot);
    }
    m_foot->setText(foot);
    m_foot->setFont(footFont);
    m_foot->back = footBackColor;
    m_foot->frameColor = footFrameColor;
    m_foot->frameVisible = footFrameVisible;
    m_foot->fitText = footAdjustFrame;
    m_foot->setVisible(true);
    m_foot->setTextFlags(footAlignment == Alignment::Left    ? Qt::AlignLeft
                         : footAlignment == Alignment::Right ? Qt::AlignRight
                                                             : Qt::AlignCenter);
  } else if (m_foot) {
    m_foot->setVisible(false);
  }
  PlaceLegend();
  QMargins margins(marginLeft, marginTop, marginRight, marginBottom);
  // Percentages are of the widget's own size: 5 percent of a width of 800 is 40 pixels. This is
  // why resizeEvent lays out again in this mode.
  if (marginsPercent)
    margins = QMargins(width() * marginLeft / 100, height() * marginTop / 100,
                       width() * marginRight / 100, height() * marginBottom / 100);
  m_plot->plotLayout()->setMargins(margins);
  for (auto& a : m_axes) a->Push();
  // The axes of bands draw beside the main rectangle, in its margins: they keep room for them.
  int left = 0, right = 0;
  for (auto& a : m_axes) {
    QCPAxis* axis = a->m_axis;
    if (!axis || a->m_horizontal || axis->axisRect() == main || !axis->visible()) continue;
    int& side = axis->axisType() == QCPAxis::atRight ? right : left;
    side = std::max(side, AxisMargin(*axis));
  }
  const QMargins least = main->minimumMargins();
  // The automatic margins of the main rectangle know nothing of axes in the inset bands, so the
  // widest of these becomes a lower limit on either side.
  main->setMinimumMargins(QMargins(left, least.top(), right, least.bottom()));
  SyncSeriesNames();
  ApplyMouseSettings();
  m_layingOut = false;
}

void CChart::ApplyMouseSettings() {
  QCP::Interactions interactions;
  if (panning != Panning::None) interactions |= QCP::iRangeDrag;
  interactions |= QCP::iSelectAxes;
  interactions |= QCP::iSelectPlottables;
  m_plot->setInteractions(interactions);
  QCPAxisRect* rect = m_plot->axisRect();
  // A vertical axis of a band of its own is not dragged with the main rectangle.
  QCPAxis* vertical = m_panVertical ? m_panVertical->Axis() : LeftAxis()->Axis();
  QList<QCPAxis*> verticals;
  if (vertical && vertical->axisRect() == rect) verticals << vertical;
  rect->setRangeDragAxes(QList<QCPAxis*>{BottomAxis()->Axis()}, verticals);
  rect->setRangeDrag(panning == Panning::Both         ? Qt::Horizontal | Qt::Vertical
                     : panning == Panning::Vertical   ? Qt::Vertical
                     : panning == Panning::Horizontal ? Qt::Horizontal
                                                      : Qt::Orientations());
  // In the custom mode QCustomPlot only draws the rubber band and reports it; the zoom itself is
  // done by ZoomRect through the accepted signal.
  m_plot->setSelectionRectMode(allowZoom ? QCP::srmCustom : QCP::srmNone);
  m_plot->setCursor(cursorShape);
}

void CChart::SetPanning(Panning mode, CChartAxis* vertical) {
  panning = mode;
  m_panVertical = vertical;
  ApplyMouseSettings();
}

void CChart::ZoomRect(const QRect& pixels) {
  // A band thinner than two pixels is taken for a click and changes nothing.
  if (pixels.width() < 2 || pixels.height() < 2) return;
  std::vector<SavedRange> saved;
  // The ranges are saved before the first axis changes, those of hidden axes too, although only
  // visible axes are zoomed below.
  for (auto& a : m_axes)
    if (a->m_axis) saved.push_back({a.get(), a->Minimum(), a->Maximum()});
  m_zoomUndo.push_back(std::move(saved));
  for (auto& a : m_axes) {
    if (!a->m_axis || !a->m_axis->visible()) continue;
    double lo, hi;
    if (a->m_horizontal) {
      lo = a->m_axis->pixelToCoord(pixels.left());
      hi = a->m_axis->pixelToCoord(pixels.right());
    } else {
      // The bottom pixel is the lower value on an upright axis; on an inverted one the two come
      // out exchanged, and the swap puts them right.
      lo = a->m_axis->pixelToCoord(pixels.bottom());
      hi = a->m_axis->pixelToCoord(pixels.top());
    }
    if (lo > hi) std::swap(lo, hi);
    a->SetMinMax(lo, hi);
  }
  Layout();
  if (onZoom) onZoom();
  RequestRepaint();
}

void CChart::UndoZoom() {
  if (m_zoomUndo.empty()) return;
  // The oldest entry holds the ranges before the first zoom, so one call undoes them all: after 0
  // to 100, 20 to 60 and 30 to 40, the axis goes straight back to 0 to 100. It is copied because
  // the list is cleared before use.
  const std::vector<SavedRange> first = m_zoomUndo.front();
  m_zoomUndo.clear();
  for (const SavedRange& r : first) r.axis->SetMinMax(r.min, r.max);
  Layout();
  if (onUndoZoom) onUndoZoom();
  RequestRepaint();
}

// New series start on the bottom and left axes. Kinds outside the list below hold data without
// being drawn, so their m_plottable stays null, which the other methods check for. The chart owns
// the series until RemoveSeries.
CChartSeriesQt* CChart::AddSeries(CChartSeriesQt::Kind kind) {
  auto series = std::unique_ptr<CChartSeriesQt>(new CChartSeriesQt(this, kind));
  CChartSeriesQt* s = series.get();
  s->m_horiz = BottomAxis();
  s->m_vert = LeftAxis();
  const bool drawn = kind == CChartSeriesQt::Kind::Line || kind == CChartSeriesQt::Kind::FastLine ||
                     kind == CChartSeriesQt::Kind::Point || kind == CChartSeriesQt::Kind::Series3D ||
                     kind == CChartSeriesQt::Kind::Polar || kind == CChartSeriesQt::Kind::Smith ||
                     kind == CChartSeriesQt::Kind::Histogram ||
                     kind == CChartSeriesQt::Kind::Bar;
  if (drawn) {
    s->m_plottable = new SeriesPlottable(s, BottomAxis()->Axis(), LeftAxis()->Axis());
    if (!s->showInLegend) s->m_plottable->removeFromLegend();
  }
  m_series.push_back(std::move(series));
  RequestRepaint();
  return s;
}

void CChart::RemoveSeries(CChartSeriesQt* series) {
  // Cursor, nearest and marks-tip tools pointing at the series are set to null first, so that none
  // keeps a pointer to freed memory.
  for (CChartTool* tool : m_tools) {
    if (auto* c = dynamic_cast<CCursorTool*>(tool); c && c->series == series) c->series = nullptr;
    if (auto* n = dynamic_cast<CNearestTool*>(tool); n && n->series == series) n->series = nullptr;
    if (auto* m = dynamic_cast<CMarksTipTool*>(tool); m && m->series == series) m->series = nullptr;
  }
  std::erase_if(m_series, [series](const auto& s) { return s.get() == series; });
  RequestRepaint();
}

CChartSeriesQt* CChart::Series(int index) const {
  return index >= 0 && index < SeriesCount() ? m_series[static_cast<std::size_t>(index)].get()
                                             : nullptr;
}

// Goes through RemoveSeries one by one, so that the tools let go of each series.
void CChart::FreeAllSeries() {
  while (!m_series.empty()) RemoveSeries(m_series.back().get());
}

CChartTool* CChart::FindTool(std::string_view className) const {
  for (CChartTool* tool : m_tools)
    if (tool->ClassName() == className) return tool;
  return nullptr;
}

void CChart::ComputeAutomaticRanges() {
  for (auto& a : m_axes) {
    // adjustToData is a request for one fit and is cleared below even when no series had data;
    // automatic fits again at each call.
    if (!a->automatic && !a->adjustToData) continue;
    bool found = false;
    // Starting from an empty range, plus infinity down to minus infinity, lets the first series
    // set both ends. Hidden and empty series do not count.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (auto& s : m_series) {
      if (!s->m_active || s->Count() == 0) continue;
      if (s->m_horiz == a.get()) {
        lo = std::min(lo, s->MinX());
        hi = std::max(hi, s->MaxX());
        found = true;
      } else if (s->m_vert == a.get()) {
        lo = std::min(lo, s->MinY());
        hi = std::max(hi, s->MaxY());
        // Bars standing on their origin show whole.
        if (s->GetKind() == CChartSeriesQt::Kind::Bar && s->useYOrigin) {
          lo = std::min(lo, s->yOrigin);
          hi = std::max(hi, s->yOrigin);
        }
        found = true;
      }
    }
    a->adjustToData = false;
    // Without data the axis keeps the range it had.
    if (!found) continue;
    if (m_roundGrid == RoundGrid::Polar && a.get() == LeftAxis()) {
      // The radius axis: from 0 to the largest radius, raised to its next label step.
      hi = std::max(std::fabs(lo), std::fabs(hi));
      lo = 0.0;
      if (hi <= 0.0) hi = 1.0;
      // Stored now because AutomaticIncrement works from these two fields; they are overwritten
      // with the final limits further down.
      a->m_min = 0.0;
      a->m_max = hi;
      const double step = a->desiredIncrement > 0 ? a->desiredIncrement : a->AutomaticIncrement();
      // A radius of 8.3 with step 2 is raised to 10. The tiny amount taken off keeps 10 at 10 when
      // rounding makes the quotient a hair more than 5.
      if (step > 0) hi = std::ceil(hi / step - 1e-9) * step;
    }
    // Constant data would give a range without width: a single value 7 is shown from 6 to 8.
    if (lo == hi) {
      lo -= 1.0;
      hi += 1.0;
    }
    a->m_min = lo;
    a->m_max = hi;
    if (a->m_axis) a->m_axis->setRange(lo, hi);
  }
}

// m_repaintPending says that something is not drawn yet, m_repaintQueued that a timer is already
// waiting. A thousand points added in one go thus lead to one drawing, and a drawing made in
// between leaves the timer nothing to do.
void CChart::RequestRepaint() {
  ++m_changes;
  if (m_layingOut) return;
  m_repaintPending = true;
  if (m_repaintQueued) return;
  m_repaintQueued = true;
  // Queued as the plot's own queued replot is, but skipped when a drawing made meanwhile
  // (DrawOverdueRepaint, Replot) already drew what was asked for.
  // The axes' settings changed since (a minor grid, its tick count) are drawn too.
  QTimer::singleShot(0, this, [this] {
    m_repaintQueued = false;
    if (!m_repaintPending) return;
    for (auto& a : m_axes) a->Push();
    m_plot->replot(QCustomPlot::rpRefreshHint);
  });
}

// For callers that keep the event loop busy, where the queued repaint does not get its turn. With
// ms at 40 and the last drawing 25 ms ago it returns false; at 40 or more it draws at once and
// returns true. Ranges and layout are not worked out again.
bool CChart::DrawOverdueRepaint(double ms) {
  if (!m_repaintPending || m_layingOut || !isVisible()) return false;
  if (m_sinceDrawn.isValid() && m_sinceDrawn.nsecsElapsed() < ms * 1e6) return false;
  m_plot->replot(QCustomPlot::rpImmediateRefresh);
  return true;
}

double CChart::LastRepaintMs() const { return m_plot->replotTime(false); }

// Redraws just the overlay layer when it has a buffer, which leaves the series' picture alone.
// Before the first drawing it falls back on a full repaint.
void CChart::RepaintTools() {
  if (m_layingOut) return;
  // A layer has its buffer from the first drawing on.
  if (QCPLayer* layer = m_plot->layer(QStringLiteral("overlay"));
      m_drawn && layer && layer->mode() == QCPLayer::lmBuffered)
    layer->replot();
  else
    RequestRepaint();
}

bool CChart::GrabCursor(const QPoint& pixel) {
  // While the press starts a rubber band or a pan, cursors are not dragged. A cursor at an
  // axis's end stands one past the rectangle's last column: presses within reach of it count.
  constexpr int k = CCursorTool::kGrabPixels;
  if (allowZoom || panning != Panning::None || !PlotRect().adjusted(-k, -k, k, k).contains(pixel))
    return false;
  // The first tool in the list within reach wins. A cursor with both lines can be taken by either;
  // one that follows the mouse anyway is not dragged.
  for (CChartTool* tool : m_tools) {
    auto* cursor = dynamic_cast<CCursorTool*>(tool);
    if (!cursor || !cursor->active || !cursor->draggable || cursor->followMouse) continue;
    bool near = false;
    if (cursor->style != CCursorTool::Style::Horizontal)
      near |= std::abs(BottomAxis()->CalcPosValue(cursor->XValue()) - pixel.x()) <=
              CCursorTool::kGrabPixels;
    if (cursor->style != CCursorTool::Style::Vertical)
      near |= std::abs(LeftAxis()->CalcPosValue(cursor->YValue()) - pixel.y()) <=
              CCursorTool::kGrabPixels;
    if (near) {
      m_dragged = cursor;
      return true;
    }
  }
  return false;
}

void CChart::MoveCursors(const QPoint& pixel) {
  // The axes reach from the rectangle's left (top) edge to one past its last column (row).
  const QRect r = PlotRect();
  // A dragged cursor is held at the rectangle's edge when the mouse goes beyond it, while a
  // following one simply stays where it was once the mouse leaves.
  const QPoint inside(std::clamp(pixel.x(), r.left(), r.left() + r.width()),
                      std::clamp(pixel.y(), r.top(), r.top() + r.height()));
  auto follow = [&](CCursorTool& cursor, const QPoint& at) {
    if (cursor.style != CCursorTool::Style::Horizontal)
      cursor.SetXValue(BottomAxis()->CalcPosPoint(at.x()));
    if (cursor.style != CCursorTool::Style::Vertical)
      cursor.SetYValue(LeftAxis()->CalcPosPoint(at.y()));
  };
  if (m_dragged) follow(*m_dragged, inside);
  // The list is copied since the cursors' onChange handlers may attach or detach tools. The
  // dragged cursor is left out, as it has just been moved.
  for (CChartTool* tool : std::vector<CChartTool*>(m_tools))
    if (auto* cursor = dynamic_cast<CCursorTool*>(tool);
        cursor && cursor->active && cursor->followMouse && cursor != m_dragged && r.contains(pixel))
      follow(*cursor, pixel);
}

// The ranges come before the layout because the label widths, and with them the margins, depend on
// them. Unlike RequestRepaint, it has drawn by the time it returns.
void CChart::Replot() {
  ++m_changes;
  ComputeAutomaticRanges();
  Layout();
  m_plot->replot(QCustomPlot::rpImmediateRefresh);
  Sync3DScene();
}

// The scene is made when 3-D is first shown and afterwards only hidden, so switching back is
// cheap. A round grid keeps the chart flat whatever view3D says.
void CChart::Sync3DScene() {
  const bool on = view3D && m_roundGrid == RoundGrid::None;
  if (on) {
    if (!m_scene) m_scene = std::make_unique<Scene3D>(*this);
    m_scene->Show();
  } else if (m_scene) {
    m_scene->Hide();
  }
}

bool CChart::Showing3D() const { return m_scene && m_scene->Shown(); }

QString CChart::Scene3DMessage() const { return m_scene ? m_scene->Message() : QString(); }

std::vector<QVector3D> CChart::Scene3DPoints(int series) const {
  return m_scene ? m_scene->Points(series) : std::vector<QVector3D>();
}

CChart::Camera3D CChart::CameraOf(const View3DOptions& o) {
  Camera3D c;
  c.zoomPercent = o.zoom;
  c.offsetX = o.horizOffset;
  c.offsetY = o.vertOffset;
  c.depthRatio = o.chart3DPercent / 100.0;
  // The labels grow with the zoom only when zoomText is on: a font zoom of 100 at a zoom of 150
  // gives 1.5, otherwise 1.0.
  c.labelScale = o.fontZoom / 100.0 * (o.zoomText ? o.zoom / 100.0 : 1.0);
  if (o.orthogonal) {
    // Seen from the angle to the right and above, in parallel projection.
    const double a = std::min(o.orthoAngle, 90);
    c.orthographic = true;
    c.rotation = a;
    c.elevation = a;
    return c;
  }
  c.rotation = o.rotation;
  // Elevations run round the circle, and those above 180 become positive angles: 345 gives 15, 200
  // is held at 90. The others become negative: 15 gives -15, 120 is held at -90.
  c.elevation = o.elevation > 180 ? std::min(360 - o.elevation, 90) : -std::min(o.elevation, 90);
  c.orthographic = o.perspective == 0;
  return c;
}

// Works without the widget having been drawn in its present state, because ranges and layout are
// brought up to date first. The scene is painted last, over the flat chart's plotting rectangle.
QImage CChart::RenderImage(int width, int height) {
  ComputeAutomaticRanges();
  Layout();
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  QCPPainter painter(&image);
  m_plot->toPainter(&painter, width, height);
  Paint3DScene(painter, width, height);
  painter.end();
  return image;
}

void CChart::Paint3DScene(QPainter& painter, int width, int height) const {
  if (!Showing3D() || m_plot->width() <= 0 || m_plot->height() <= 0) return;
  // The plotting rectangle at the picture's size; title, foot and margins as the 2-D chart's.
  const double sx = static_cast<double>(width) / m_plot->width();
  const double sy = static_cast<double>(height) / m_plot->height();
  const QRect r = PlotRect();
  const QRectF target(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
  painter.save();
  painter.fillRect(target, backWallColor);
  const QImage scene = m_scene->Image();
  if (!scene.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, scene);
  } else {
    // Without a picture of the scene its message is written in the place where it would have been.
    painter.setPen(Qt::black);
    painter.drawText(target, Qt::AlignCenter | Qt::TextWordWrap, m_scene->Message());
  }
  painter.restore();
}

QImage CChart::Scene3DImage() const { return m_scene ? m_scene->Image() : QImage(); }

QSize CChart::Scene3DSurface(int series) const {
  return m_scene ? m_scene->Surface(series) : QSize();
}

// False means that nothing was drawn: no device, a size of zero or less, or a device the painter
// could not open.
bool CChart::RenderTo(QPaintDevice* device, int width, int height) {
  if (!device || width <= 0 || height <= 0) return false;
  ComputeAutomaticRanges();
  Layout();
  QCPPainter painter;
  if (!painter.begin(device)) return false;
  m_plot->toPainter(&painter, width, height);
  Paint3DScene(painter, width, height);
  painter.end();
  return true;
}

QWidget* CChart::PlotArea() const { return m_plot; }

QRect CChart::PlotRect() const { return m_plot->axisRect()->rect(); }

QRectF CChart::RoundRect() const {
  const QRectF r = PlotRect();
  bool circled = true;
  for (const auto& s : m_series)
    if (s->m_kind == CChartSeriesQt::Kind::Polar || s->m_kind == CChartSeriesQt::Kind::Smith) {
      circled = s->circled;
      break;
    }
  if (!circled) return r;
  // The largest square that fits, about the same centre: (50, 40, 700, 500) gives (150, 40, 500,
  // 500).
  const double side = std::min(r.width(), r.height());
  return QRectF(r.center().x() - side / 2.0, r.center().y() - side / 2.0, side, side);
}

// Whether the cartesian axes show depends on the round grid, so each axis is pushed again.
void CChart::SetRoundGrid(RoundGrid grid) {
  m_roundGrid = grid;
  for (auto& a : m_axes) a->Push();
  RequestRepaint();
}

// The sign is written before the j and the number without it: -0.5 gives -j0.5, and 0 gives +j0.
QString SmithReactanceLabel(double x) {
  return (x < 0 ? QStringLiteral("-j") : QStringLiteral("+j")) + QString::number(std::fabs(x));
}

QString CChartAxis::DrawnTitle() const { return m_axis ? m_axis->label() : QString(); }

// Rebuilds the places of the labels from the plot's present ticks and font, in pixels of the
// plotting widget. A hidden axis, or one without labels, gives an empty list.
std::vector<CChartAxis::DrawnLabel> CChartAxis::DrawnLabels() const {
  std::vector<DrawnLabel> labels;
  if (!m_axis || !m_axis->visible() || !m_axis->tickLabels()) return labels;
  const QVector<double> ticks = m_axis->tickVector();
  const QVector<QString> texts = m_axis->tickVectorLabels();
  const QFontMetrics metrics(m_axis->tickLabelFont());
  const QRect rect = m_axis->axisRect()->rect();
  const int gap = m_axis->offset() + m_axis->tickLengthOut() + m_axis->tickLabelPadding();
  for (qsizetype i = 0; i < ticks.size() && i < texts.size(); ++i) {
    // The tick vector can also hold ticks outside the range, which are not drawn.
    if (!m_axis->range().contains(ticks[i])) continue;
    const int at = static_cast<int>(std::lround(m_axis->coordToPixel(ticks[i])));
    const int w = metrics.horizontalAdvance(texts[i]), h = metrics.height();
    QRect box;
    switch (m_axis->axisType()) {
      // bottom() is the last row inside the rectangle, hence the 1: with the last row at 539, a
      // gap of 10, a tick at 200 and a label of 30 by 15, the box is (185, 550, 30, 15). The right
      // side works the same way.
      case QCPAxis::atBottom: box = QRect(at - w / 2, rect.bottom() + 1 + gap, w, h); break;
      case QCPAxis::atTop: box = QRect(at - w / 2, rect.top() - gap - h, w, h); break;
      case QCPAxis::atLeft: box = QRect(rect.left() - gap - w, at - h / 2, w, h); break;
      case QCPAxis::atRight: box = QRect(rect.right() + 1 + gap, at - h / 2, w, h); break;
    }
    labels.push_back({ticks[i], texts[i], box});
  }
  return labels;
}

// These are the names SyncSeriesNames gave the plottables, without the last values that LegendText
// may add. Series dropped for lack of room are missing.
std::vector<QString> CChart::LegendNames() const {
  std::vector<QString> names;
  if (!m_plot->legend->visible()) return names;
  for (int i = 0; i < m_plot->legend->itemCount(); ++i)
    if (auto* item = qobject_cast<QCPPlottableLegendItem*>(m_plot->legend->item(i)))
      names.push_back(item->plottable()->name());
  return names;
}

// The position counts legend entries, not series: hidden, inverted and dropped series shift it.
// The rectangle is empty when there is no such entry or the check boxes are off.
QRect CChart::LegendCheckBox(int position) const {
  if (!m_plot->legend->visible() || position < 0 || position >= m_plot->legend->itemCount())
    return QRect();
  auto* item = dynamic_cast<CheckLegendItem*>(m_plot->legend->item(position));
  return item ? item->Box() : QRect();
}

QString CChart::LegendText(int position) const {
  if (!m_plot->legend->visible() || position < 0 || position >= m_plot->legend->itemCount())
    return QString();
  auto* item = dynamic_cast<CheckLegendItem*>(m_plot->legend->item(position));
  return item ? item->Text() : QString();
}

QRect CChart::LegendMark(int position) const {
  if (!m_plot->legend->visible() || position < 0 || position >= m_plot->legend->itemCount())
    return QRect();
  auto* item = dynamic_cast<CheckLegendItem*>(m_plot->legend->item(position));
  return item ? item->Mark() : QRect();
}

// The entry's whole rectangle counts, not just its box, so a press on the name switches the series
// as well. Without check boxes it finds nothing, and the press goes on to the other handlers.
CChartSeriesQt* CChart::LegendSeriesAt(const QPoint& pixel) const {
  if (!legendCheckBoxes || !m_plot->legend->visible()) return nullptr;
  for (int i = 0; i < m_plot->legend->itemCount(); ++i) {
    auto* item = qobject_cast<QCPPlottableLegendItem*>(m_plot->legend->item(i));
    if (!item || !item->visible() || !item->rect().contains(pixel)) continue;
    for (const auto& s : m_series)
      if (s->m_plottable == item->plottable()) return s.get();
  }
  return nullptr;
}

QRect CChart::LegendRect() const {
  return m_plot->legend->visible() ? m_plot->legend->rect() : QRect();
}

bool CAxisArrowTool::ArrowRects(QRect& start, QRect& end) const {
  CChart* chart = ParentChart();
  // Asks the axis's own visible flag, so the arrows do not depend on whether the plot's axis is
  // shown at the moment.
  if (!chart || !axis || !axis->Axis() || !axis->visible) return false;
  const QRect r = chart->PlotRect();
  const int n = std::max(4, length);
  // The ends are held inside the plotting rectangle, because an axis's pixel range reaches one
  // past its last column or row.
  const int lo =
      std::clamp(axis->CalcPosValue(axis->Minimum()), axis->Horizontal() ? r.left() : r.top(),
                 axis->Horizontal() ? r.right() : r.bottom());
  const int hi =
      std::clamp(axis->CalcPosValue(axis->Maximum()), axis->Horizontal() ? r.left() : r.top(),
                 axis->Horizontal() ? r.right() : r.bottom());
  // Each square starts at its end of the axis and reaches n pixels inwards.
  auto along = [n](int at, int other) { return at <= other ? at : at - n + 1; };
  // The squares lie inside the plotting rectangle along the axis's side. On a vertical axis from
  // row 40 to 539 with n = 16, the start covers 524 to 539 and the end 40 to 55; inverting the
  // axis swaps the two.
  const QCPAxis::AxisType type = axis->Axis()->axisType();
  if (axis->Horizontal()) {
    const int y = type == QCPAxis::atTop ? r.top() : r.bottom() - n + 1;
    start = QRect(along(lo, hi), y, n, n);
    end = QRect(along(hi, lo), y, n, n);
  } else {
    const int x = type == QCPAxis::atRight ? r.right() - n + 1 : r.left();
    start = QRect(x, along(lo, hi), n, n);
    end = QRect(x, along(hi, lo), n, n);
  }
  return true;
}

// The first active tool that is hit wins, and atStart is written only then. Where the two squares
// overlap on a very short axis, the start is taken.
CAxisArrowTool* CChart::ArrowToolAt(const QPoint& pixel, bool& atStart) const {
  for (CChartTool* tool : m_tools) {
    auto* arrow = dynamic_cast<CAxisArrowTool*>(tool);
    QRect start, end;
    if (!arrow || !arrow->active || !arrow->ArrowRects(start, end)) continue;
    if (start.contains(pixel) || end.contains(pixel)) {
      atStart = start.contains(pixel);
      return arrow;
    }
  }
  return nullptr;
}

void CChart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Margins in pixels do not depend on the size, so only those in percent need a new layout.
  if (marginsPercent) Layout();
}

}  // namespace zantrax::charts
