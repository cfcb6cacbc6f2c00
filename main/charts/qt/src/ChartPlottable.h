#pragma once
// The QCustomPlot side of the chart layer: the plottable that draws a series and the tick
// generators that carry the axis settings. Private to the layer.
#include <qcustomplot.h>

#include <vector>

#include "zantrax/charts/Chart.h"

namespace zantrax::charts {

// Draws one series. Line kinds draw from a per-column envelope: for every run of
// consecutive points that fall into one column run (see Column), the first, smallest, largest and
// last point, in index order. While x does not decrease the runs are found by binary search, else
// by a walk. The envelope is kept while the axes, size and data stay the same, and is
// extended when points are only appended.
class SeriesPlottable : public QCPAbstractPlottable {
 public:
  SeriesPlottable(CChartSeriesQt* series, QCPAxis* keyAxis, QCPAxis* valueAxis);

  double selectTest(const QPointF& pos, bool onlySelectable, QVariant* details) const override;
  QCPRange getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain) const override;
  QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain,
                         const QCPRange& inKeyRange) const override;
  // The envelope's point indexes in drawing order for the present axes and size.
  const std::vector<int>& Envelope();
  void Forget() { m_valid = false; }
  const std::vector<QPointF>& Drawn() const { return m_drawn; }
  // The axis rectangle with its bottom edge: a value at the axis minimum maps onto the pixel
  // row just past the rectangle and is drawn there, as the maximum is drawn on its top row.
  QRect clipRect() const override;

 protected:
  void draw(QCPPainter* painter) override;
  void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

 private:
  struct Key {
    double lower = 0, upper = 0;
    int left = 0, width = 0;
    int scale = 0;
    bool reversed = false;
    unsigned version = 0;
    const double* data = nullptr;
    bool operator==(const Key&) const = default;
  };
  Key CurrentKey() const;
  // Runs from point from up to the last point worth drawing.
  void Scan(int from);
  // The run of a point's x, and the x where a run ends.
  int Column(double x) const;
  double RunEdge(int run, bool reversed) const;
  void VisibleRange(int& lo, int& hi) const;
  void DrawLine(QCPPainter* painter);
  void DrawPoints(QCPPainter* painter);
  void DrawBars(QCPPainter* painter);
  void DrawCentredBars(QCPPainter* painter);
  // Polar and Smith kinds: the points joined in index order, each marked in the series colour,
  // with their labels while the marks are visible.
  void DrawRound(QCPPainter* painter);
  QPointF Pixel(int index) const;

  CChartSeriesQt* m_series;
  bool m_valid = false;
  Key m_key;
  int m_count = 0;               // points the envelope covers
  std::vector<int> m_vertices;   // point indexes in drawing order
  int m_tailStart = 0;           // first point of the last run
  std::size_t m_tailVertex = 0;  // vertices before the last run
  std::vector<QPointF> m_drawn;  // pixels of the last drawing, for clicks
  std::vector<int> m_drawnIndex;
};

// The tick generator of a linear axis: the desired increment as the least step, the minor
// tick count and the axis's label callback.
class LabelTicker : public QCPAxisTicker {
 public:
  explicit LabelTicker(CChartAxis* axis) : m_axis(axis) {}
  // The step the axis would take by itself for that range.
  double AutomaticStep(const QCPRange& range) { return QCPAxisTicker::getTickStep(range); }

 protected:
  double getTickStep(const QCPRange& range) override;
  int getSubTickCount(double tickStep) override;
  QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                       int precision) override;

 private:
  CChartAxis* m_axis;
};

class LabelTickerLog : public QCPAxisTickerLog {
 public:
  explicit LabelTickerLog(CChartAxis* axis) : m_axis(axis) {}

 protected:
  int getSubTickCount(double tickStep) override;
  QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                       int precision) override;

 private:
  CChartAxis* m_axis;
};

// Draws the active cursor tools over the plotting area.
class ToolLayer : public QCPLayerable {
 public:
  explicit ToolLayer(CChart* chart);

 protected:
  void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
  void draw(QCPPainter* painter) override;

 private:
  CChart* m_chart;
};

// Draws a round chart's polar or Smith grid under the series.
class RoundGridLayer : public QCPLayerable {
 public:
  explicit RoundGridLayer(CChart* chart);

 protected:
  void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
  void draw(QCPPainter* painter) override;

 private:
  void DrawPolar(QCPPainter* painter, const QRectF& r);
  void DrawSmith(QCPPainter* painter, const QRectF& r);
  CChart* m_chart;
};

QPen ToQPen(const ChartPen& pen);

}  // namespace zantrax::charts
