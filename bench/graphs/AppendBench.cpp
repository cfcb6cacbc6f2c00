// A live transient of 10^7 points appended to a shown graph window in blocks of 10 000: each
// block goes through TQVSignal::AddReal, then the window's interim refresh and a processed
// repaint. Prints the cost per point over the first and the last million (not a test: run it
// by hand).
#include <QApplication>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "zantrax/core/CoreContext.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/results/signals.h"

namespace {

constexpr int kPoints = 10'000'000;
constexpr int kBlock = 10'000;
constexpr int kWindow = 1'000'000;  // points measured at either end

zantrax::TQVSignal* AddPlot(zantrax::CGraphDoc& doc, const char* title, bool index) {
  auto* s = new zantrax::TQVSignal(title, title);
  s->SetXAxis(index);
  s->Retain();
  zantrax::TQVSignal* plot = doc.AddSignal(s, title, index, false, false);
  s->Release();
  return plot;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  using Clock = std::chrono::steady_clock;

  auto* doc = new zantrax::CGraphDoc;
  doc->Retain();
  auto* window = new zantrax::GraphWindow;
  window->SetDocument(doc);
  doc->SetGraphForm(window);
  window->resize(1000, 600);
  window->show();
  zantrax::TQVSignal* time = AddPlot(*doc, "time", true);
  time->SetIndexSignal(time);
  zantrax::TQVSignal* out = AddPlot(*doc, "v(out)", false);
  out->SetIndexSignal(time);
  window->RefreshSeriesData();

  // A damped ring over 10 ms, as the engine delivers it.
  const double step = 1e-2 / kPoints;
  Clock::duration first{}, last{};
  for (int start = 0; start < kPoints; start += kBlock) {
    const auto t0 = Clock::now();
    for (int i = start; i < start + kBlock; ++i) {
      const double t = i * step;
      time->AddReal(t);
      out->AddReal(std::exp(-t * 300.0) * std::sin(t * 2e4));
    }
    window->RefreshFromResult(false, true, false);
    QCoreApplication::processEvents();
    const auto spent = Clock::now() - t0;
    if (start < kWindow) first += spent;
    if (start >= kPoints - kWindow) last += spent;
  }
  window->RefreshFromResult(true, false, true);
  QCoreApplication::processEvents();

  const double a = std::chrono::duration<double, std::nano>(first).count() / kWindow;
  const double b = std::chrono::duration<double, std::nano>(last).count() / kWindow;
  auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));
  std::printf("series_points %d bottom %g..%g\n", series ? series->Count() : -1,
              window->m_chart->BottomAxis()->Minimum(), window->m_chart->BottomAxis()->Maximum());
  std::printf("append_ns_per_point first %.1f last %.1f ratio %.2f\n", a, b, a > 0 ? b / a : 0.0);
  doc->SetGraphForm(nullptr);
  delete window;
  doc->Release();
  return 0;
}
