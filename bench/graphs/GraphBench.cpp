// One 10^7-point transient line in a 1000 x 600 chart, offscreen: the median redraw after a
// view change (the full view and 1 % zooms at spread positions, so no envelope is reused)
// against the floor, QPainter drawing the same envelope's points into an image of that size;
// then the median repaint after a caliper cursor moved over the shown chart, and how many times
// the series were drawn for those moves (none: cursors draw on the tools' layer). Last, a graph
// window of the same run whose bottom axis the graph options editor's "Max", "Min" and "Apply
// Above Changes" set, by turns, to the whole run and to a slightly narrower view: the median
// redraw, each building its min/max envelope afresh over every point, against the floor of a
// plain loop taking each pixel column's minimum and maximum of the same values plus QPainter
// drawing those columns.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>
#include <vector>

#include "EditGraphForm.h"
#include "appClass.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/core/doubleArray.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/results/signals.h"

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

zantrax::TQVSignal* AddPlot(zantrax::CGraphDoc& doc, const char* title, bool index) {
  auto* s = new zantrax::TQVSignal(title, title);
  s->SetXAxis(index);
  s->Retain();
  zantrax::TQVSignal* plot = doc.AddSignal(s, title, index, false, false);
  s->Release();
  return plot;
}

// A graph window of the run's v(out), its bottom axis set through the editor's range boxes by
// turns to the whole run and a little inside it; prints the median redraw and the floor.
void EditorRangedRedraws(const zantrax::CDoubleArray& xs, const zantrax::CDoubleArray& ys) {
  const std::string settings =
      (std::filesystem::temp_directory_path() / "zantrax_graph_bench.ini").string();
  std::filesystem::remove(settings);
  zantrax::shell::TApp app([](const auto&) {}, settings);
  auto* doc = new zantrax::CGraphDoc;
  doc->Retain();
  auto* window = new zantrax::GraphWindow;
  window->SetDocument(doc);
  doc->SetGraphForm(window);
  window->resize(kWidth, kHeight);
  window->show();
  zantrax::TQVSignal* time = AddPlot(*doc, "time", true);
  time->SetIndexSignal(time);
  zantrax::TQVSignal* out = AddPlot(*doc, "v(out)", false);
  out->SetIndexSignal(time);
  for (int i = 0; i < kPoints; ++i) {
    time->AddReal(xs.GetAt(i));
    out->AddReal(ys.GetAt(i));
  }
  window->RefreshSeriesData();
  window->FinalRefresh(true);
  QApplication::processEvents();
  zantrax::charts::CChart& chart = *window->CurrentChart();
  auto* line = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));

  zantrax::TFormEditGraph editor(app);
  editor.SetChart(window, &chart);
  editor.ComboBoxAxis->setCurrentIndex(0);
  editor.CheckBoxAutomatic->setChecked(false);
  std::vector<double> redraws;
  const double whole = xs.GetAt(kPoints - 1);
  for (int v = 0; v < kViews; ++v) {
    // The narrower view first: the window drew the whole run already, so a first whole view
    // would redraw from the envelope it kept.
    const double inset = v % 2 ? 0.0 : whole * 0.001 * (1 + v / 2);
    editor.EditMaximum->setText(QString::number(whole - inset, 'g', 12));
    editor.EditMinimum->setText(QString::number(inset, 'g', 12));
    const auto t0 = std::chrono::steady_clock::now();
    editor.ButtonApplyRange->click();
    redraws.push_back(Ms(std::chrono::steady_clock::now() - t0));
    if (line && line->ReusedColumns() != 0)
      std::fprintf(stderr, "editor view %d reused its envelope\n", v);
    QApplication::processEvents();
  }

  // The floor: each pixel column's minimum and maximum, drawn as one vertical line each.
  const QRect plot = chart.PlotRect();
  const int columns = std::max(1, plot.width());
  std::vector<double> floors;
  for (int v = 0; v < kViews; ++v) {
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<double> low(static_cast<std::size_t>(columns), std::numeric_limits<double>::max());
    std::vector<double> high(static_cast<std::size_t>(columns), -std::numeric_limits<double>::max());
    const double* x = xs.GetData()->data();
    const double* y = ys.GetData()->data();
    // The times rise: each column is the run of points before its right edge.
    int i = 0;
    for (int c = 0; c < columns; ++c) {
      const double edge = c + 1 == columns ? whole : whole * (c + 1) / columns;
      double lo = std::numeric_limits<double>::max(), hi = -lo;
      for (; i < kPoints && x[i] <= edge; ++i) {
        lo = std::min(lo, y[i]);
        hi = std::max(hi, y[i]);
      }
      low[static_cast<std::size_t>(c)] = lo;
      high[static_cast<std::size_t>(c)] = hi;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::red, 1));
    const double top = 1.2, span = 2.4;
    for (int c = 0; c < columns; ++c) {
      const double y0 = plot.top() + (top - high[static_cast<std::size_t>(c)]) / span * plot.height();
      const double y1 = plot.top() + (top - low[static_cast<std::size_t>(c)]) / span * plot.height();
      painter.drawLine(QLineF(plot.left() + c, y0, plot.left() + c, y1));
    }
    painter.end();
    floors.push_back(Ms(std::chrono::steady_clock::now() - t0));
  }
  const double a = Median(redraws), b = Median(floors);
  std::printf("redraw_full_view_ms %.3f floor_ms %.3f ratio %.2f\n", a, b, b > 0 ? a / b : 0.0);
  doc->SetGraphForm(nullptr);
  delete window;
  doc->Release();
  std::filesystem::remove(settings);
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
    if (line->ReusedColumns() != 0) std::fprintf(stderr, "bare view %d reused its envelope\n", v);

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
  EditorRangedRedraws(*x, *y);
  x->Release();
  y->Release();
  return 0;
}
