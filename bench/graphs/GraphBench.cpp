// One 10^7-point transient line in a 1000 x 600 chart, offscreen: the median redraw after a
// view change (the full view and 1 % zooms at spread positions, so no envelope is reused)
// against the floor, QPainter drawing the same envelope's points into an image of that size;
// then the median repaint after a caliper cursor moved over the shown chart, and how many times
// the series were drawn for those moves (none: cursors draw on the tools' layer).
#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "zantrax/charts/Chart.h"
#include "zantrax/core/doubleArray.h"

namespace {

constexpr int kPoints = 10'000'000;
constexpr int kWidth = 1000, kHeight = 600;
constexpr int kViews = 20;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
}

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  using zantrax::charts::CChart;
  using zantrax::charts::CChartSeriesQt;

  // A damped ring with noise over 10 ms, as a transient run delivers it.
  auto* x = new zantrax::CDoubleArray;
  auto* y = new zantrax::CDoubleArray;
  x->Retain();
  y->Retain();
  x->SetSize(kPoints);
  y->SetSize(kPoints);
  std::mt19937 random(1);
  std::normal_distribution<double> noise(0.0, 0.02);
  const double step = 1e-2 / kPoints;
  for (int i = 0; i < kPoints; ++i) {
    const double t = i * step;
    x->SetAt(i, t);
    y->SetAt(i, std::exp(-t * 300.0) * std::sin(t * 2e4) + noise(random));
  }

  CChart chart;
  chart.resize(kWidth, kHeight);
  chart.SetTitle("Transient");
  CChartSeriesQt* line = chart.AddSeries(CChartSeriesQt::Kind::FastLine);
  line->ShareData(x, y);
  chart.LeftAxis()->SetMinMax(-1.2, 1.2);

  std::vector<double> redraw, plain;
  for (int v = 0; v < kViews; ++v) {
    // View 0 is the whole run; the others are 1 % windows spread over it.
    const double span = v == 0 ? 1e-2 : 1e-4;
    const double start = v == 0 ? 0.0 : (v - 1) * (1e-2 - span) / (kViews - 2);
    chart.BottomAxis()->SetMinMax(start, start + span);
    const auto t0 = std::chrono::steady_clock::now();
    const QImage image = chart.RenderImage(kWidth, kHeight);
    const auto t1 = std::chrono::steady_clock::now();
    redraw.push_back(Ms(t1 - t0));
    if (line->ReusedColumns() != 0) std::fprintf(stderr, "view %d reused its envelope\n", v);

    const std::vector<QPointF> pixels = line->DrawnPixels();
    QVector<QLineF> segments;
    segments.reserve(static_cast<int>(pixels.size()));
    for (std::size_t k = 1; k < pixels.size(); ++k)
      segments.append(QLineF(pixels[k - 1], pixels[k]));
    QImage floor(kWidth, kHeight, QImage::Format_RGB32);
    const auto p0 = std::chrono::steady_clock::now();
    floor.fill(Qt::white);
    QPainter painter(&floor);
    painter.setClipRect(chart.PlotRect());
    painter.setPen(QPen(Qt::red, 1));
    painter.drawLines(segments);
    painter.end();
    const auto p1 = std::chrono::steady_clock::now();
    plain.push_back(Ms(p1 - p0));
  }
  const double r = Median(redraw), p = Median(plain);
  std::printf("redraw_new_view_ms %.3f\n", r);
  std::printf("plain_draw_ms %.3f\n", p);
  std::printf("redraw_ratio %.2f\n", p > 0 ? r / p : 0.0);

  zantrax::charts::CCursorTool caliper;
  caliper.style = zantrax::charts::CCursorTool::Style::Vertical;
  caliper.active = true;
  caliper.SetParentChart(&chart);
  chart.BottomAxis()->SetMinMax(0.0, 1e-2);
  chart.show();
  chart.Replot();
  QApplication::processEvents();
  const int seriesDraws = chart.SeriesDraws();
  std::vector<double> moves;
  for (int k = 0; k < 50; ++k) {
    const auto m0 = std::chrono::steady_clock::now();
    caliper.SetXValue(1e-2 * k / 50.0);
    QApplication::processEvents();
    moves.push_back(Ms(std::chrono::steady_clock::now() - m0));
  }
  std::printf("cursor_move_ms %.3f\n", Median(moves));
  std::printf("cursor_move_series_draws %d\n", chart.SeriesDraws() - seriesDraws);
  x->Release();
  y->Release();
  return 0;
}
