// A transient of 10^6 points fed one by one into a graph with ten expression plots over v(out),
// each point through CGraphDoc::UpdateExpressionPlotsAtPoint as the end of a data block does it.
// Prints the cost per point over the first and the last 10^5 points, and beside it the floor:
// the same ten products in a plain loop over the stored values (not a test: run it by hand).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "zantrax/expressions/expr.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/signals.h"

namespace {

constexpr int kPoints = 1'000'000;
constexpr int kWindow = 100'000;  // points measured at either end
constexpr int kPlots = 10;

using zantrax::CSimulationResult;
using zantrax::TQVSignal;

// An engine-fed signal of the result set, as the live session makes one.
TQVSignal* ResultSignal(CSimulationResult& result, const char* title, bool xAxis) {
  auto* s = new TQVSignal(title, title);
  s->IsPrimitive = 1;
  s->SetXAxis(xAxis);
  s->SetExpression(new zantrax::CSimulationVector(&result, title, title, false));
  s->Retain();
  s->SetId(result.AddSignal(s));
  result.m_titleMap.emplace(platform::AsciiLower(title), s->GetId());
  s->SetResult(&result);
  return s;
}

double Sample(int i) { return 1.0 - std::exp(-i * 1e-5); }

}  // namespace

int main() {
  using Clock = std::chrono::steady_clock;
  auto* doc = new zantrax::CSimResParent();
  doc->Retain();
  doc->SetSimResult(new CSimulationResult(3, doc, -1, 0, nullptr, nullptr));
  CSimulationResult* result = doc->GetSimResult();
  TQVSignal* time = ResultSignal(*result, "time", true);
  TQVSignal* out = ResultSignal(*result, "v(out)", false);

  auto* graph = new zantrax::CGraphDoc;
  graph->Retain();
  std::vector<TQVSignal*> plots;
  for (int j = 0; j < kPlots; ++j) {
    const std::string text = "v(out)*" + std::to_string(j + 1);
    TQVSignal plot(text, "");
    plot.text = text;
    plot.IsPrimitive = 0;
    plots.push_back(graph->AddSignal(&plot, text, false, false, false));
  }

  Clock::duration first{}, last{};
  for (int i = 0; i < kPoints; ++i) {
    time->AddReal(i * 1e-9);
    out->AddReal(Sample(i));
    const auto t0 = Clock::now();
    zantrax::CGraphDoc::UpdateExpressionPlotsAtPoint(graph, result, i, i == 0);
    const auto spent = Clock::now() - t0;
    if (i < kWindow) first += spent;
    if (i >= kPoints - kWindow) last += spent;
  }
  int wrong = 0;
  for (int j = 0; j < kPlots; ++j)
    for (int i : {0, kPoints / 2, kPoints - 1})
      if (!plots[j] || plots[j]->GetLength() != kPoints ||
          std::abs(plots[j]->GetReal(i) - (j + 1) * Sample(i)) > 1e-12)
        ++wrong;

  // The floor: the ten products of each stored value, point by point.
  std::vector<double> values(kPoints);
  for (int i = 0; i < kPoints; ++i) values[i] = out->GetReal(i);
  std::vector<std::vector<double>> products(kPlots, std::vector<double>(kPoints));
  const auto p0 = Clock::now();
  for (int i = 0; i < kPoints; ++i)
    for (int j = 0; j < kPlots; ++j) products[j][i] = values[i] * (j + 1);
  const double plain =
      std::chrono::duration<double, std::nano>(Clock::now() - p0).count() / kPoints;
  volatile double sink = products[kPlots - 1][kPoints - 1];
  (void)sink;

  const double a = std::chrono::duration<double, std::nano>(first).count() / kWindow;
  const double b = std::chrono::duration<double, std::nano>(last).count() / kWindow;
  std::printf("expression_points_ns first %.1f last %.1f ratio %.2f\n", a, b, a > 0 ? b / a : 0.0);
  std::printf("plain_ns %.2f first_over_plain %.1f wrong_values %d\n", plain,
              plain > 0 ? a / plain : 0.0, wrong);
  graph->Release();
  doc->Release();
  return wrong == 0 ? 0 : 1;
}
