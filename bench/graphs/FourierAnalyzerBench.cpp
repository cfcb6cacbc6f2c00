// Spectrum graphs of 4096 and 2097152 samples (the Fourier form's "2048" and "1048576") made
// through CGraphDoc::CreateFourierGraph into real graph windows: resampling, the analyzer and
// the spectrum series. Prints the cost per sample of either size and their ratio, and beside it
// the floor: the bare FftRadix2 over the same samples (not a test: run it by hand).
#include <QApplication>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>

#include "zantrax/core/CoreContext.h"
#include "zantrax/core/FourierAnalyzer.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/results/signals.h"

namespace {

using Clock = std::chrono::steady_clock;

// Answers the form with the whole window and the given interval count.
class Answer final : public zantrax::FourierDialog {
 public:
  std::optional<zantrax::FourierChoice> Ask(const zantrax::FourierRequest& request) override {
    return zantrax::FourierChoice{"v(out)", std::to_string(request.start),
                                  std::to_string(request.end), intervals};
  }
  std::string intervals;
};

zantrax::TQVSignal* AddPlot(zantrax::CGraphDoc& doc, const char* title, bool index) {
  auto* s = new zantrax::TQVSignal(title, title);
  s->SetXAxis(index);
  s->Retain();
  zantrax::TQVSignal* plot = doc.AddSignal(s, title, index, false, false);
  s->Release();
  return plot;
}

// Nanoseconds per sample of a spectrum graph of 2 x intervals samples, best of runs.
double SpectrumCost(long intervals, int runs) {
  auto* doc = new zantrax::CGraphDoc;
  doc->Retain();
  zantrax::TQVSignal* time = AddPlot(*doc, "time", true);
  time->SetIndexSignal(time);
  zantrax::TQVSignal* out = AddPlot(*doc, "v(out)", false);
  out->SetIndexSignal(time);
  const long points = 2 * intervals + 1;
  for (long i = 0; i < points; ++i) {
    const double t = 1e-2 * static_cast<double>(i) / static_cast<double>(points - 1);
    time->AddReal(t);
    out->AddReal(std::sin(2 * std::numbers::pi * 1000 * t));
  }
  Answer answer;
  answer.intervals = std::to_string(intervals);
  zantrax::GraphsContext::Get().fourierDialog = &answer;
  auto* maker = static_cast<zantrax::GraphWindowOpener*>(zantrax::GraphsContext::Get().windows);
  double best = 1e300;
  for (int r = 0; r < runs; ++r) {
    const auto t0 = Clock::now();
    doc->CreateFourierGraph();
    const auto t1 = Clock::now();
    best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count());
    delete maker->LastWindow();
  }
  zantrax::GraphsContext::Get().fourierDialog = nullptr;
  doc->Release();
  return best / static_cast<double>(2 * intervals);
}

double FftCost(std::size_t samples, int runs) {
  std::vector<std::complex<double>> data(samples);
  double best = 1e300;
  for (int r = 0; r < runs; ++r) {
    for (std::size_t k = 0; k < samples; ++k) data[k] = {std::sin(0.01 * double(k)), 0.0};
    const auto t0 = Clock::now();
    zantrax::FftRadix2(data);
    const auto t1 = Clock::now();
    best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count());
  }
  return best / static_cast<double>(samples);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  zantrax::InstallGraphWindows();
  const double small = SpectrumCost(2048, 20);
  const double large = SpectrumCost(1048576, 3);
  std::printf("spectrum_ns_per_sample small %.2f large %.2f ratio %.2f\n", small, large,
              large / small);
  std::printf("fft_floor_ns_per_sample small %.2f large %.2f\n", FftCost(4096, 20),
              FftCost(2097152, 3));
  return 0;
}
