// The scope frame's two traces fed 10^6 samples each, 1 us apart, with 20 ms of storage: the
// acquisition adds each point to the frame's chart series and trims the history (a tenth of
// it at a time) as it goes. The floor is the same trimming rule over plain arrays. Prints the
// best of three runs per sample and their ratio, and checks that both kept the same window
// (not a test: run it by hand).
#include <QApplication>
#include <cmath>
#include <cstdio>
#include <vector>

#include "zantrax/charts/Chart.h"
#include "zantrax/instrument_views/SmScope.h"
#include "zantrax/instrument_views/SmScopeAcquisition.h"
#include "zantrax/instruments/SmallScope.h"
#include "zxbench/BestTime.h"

namespace {

constexpr int kSamples = 1'000'000;
constexpr double kStep = 1e-6;
constexpr double kStorage = 20e-3;

double Wave(int i) { return std::sin(i * kStep * 2e4); }

// The trimming rule on plain arrays, as tight as it goes.
struct PlainTrace {
  void Add(double x, double y) {
    xs.push_back(x), ys.push_back(y);
    while (!xs.empty() && x - xs.front() > kStorage) {
      const auto n = static_cast<std::ptrdiff_t>(xs.size() > 10 ? xs.size() / 10 : 1);
      xs.erase(xs.begin(), xs.begin() + n), ys.erase(ys.begin(), ys.begin() + n);
    }
  }
  std::vector<double> xs, ys;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  zantrax::TFrameSmScope frame;
  zantrax::TSmallScopeInstrument model;
  model.SetSamplePeriod(kStorage);
  zantrax::SmScopeAcquisition acquisition(model, frame);
  const double frameMs = zxbench::BestMilliseconds(3, [&] {
    for (int trace : {1, 2}) frame.Series(trace).Clear();
    for (int i = 0; i < kSamples; ++i) {
      const double y = Wave(i);
      acquisition.AddTracePoint(frame.Series(1), i * kStep, y);
      acquisition.AddTracePoint(frame.Series(2), i * kStep, -y);
    }
  });

  PlainTrace one, two;
  const double plainMs = zxbench::BestMilliseconds(3, [&] {
    one = {}, two = {};
    for (int i = 0; i < kSamples; ++i) {
      const double y = Wave(i);
      one.Add(i * kStep, y);
      two.Add(i * kStep, -y);
    }
  });

  bool same = frame.Series1->Count() == static_cast<int>(one.xs.size());
  for (int i = 0; same && i < frame.Series1->Count(); ++i)
    same = frame.Series1->XValue(i) == one.xs[static_cast<std::size_t>(i)] &&
           frame.Series1->YValue(i) == one.ys[static_cast<std::size_t>(i)];
  const double perSample = frameMs * 1e6 / kSamples, floor = plainMs * 1e6 / kSamples;
  std::printf("kept_points %d same_window %s\n", frame.Series1->Count(), same ? "yes" : "NO");
  std::printf("scope_trace_ns_per_sample %.1f plain_loop %.1f ratio %.2f\n", perSample, floor,
              floor > 0 ? perSample / floor : 0.0);
  return same ? 0 : 1;
}
