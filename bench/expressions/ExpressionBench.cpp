// Times the evaluation of "db(v(out)/v(in))" and "sqrt(v(a)^2+v(b)^2)" over 10^6-point
// signals, and the same arithmetic in a plain loop over std::vector, and prints the ratio.
// Every function of a tree makes a new value of the full length, so the evaluation pays for
// fresh memory at each node; the second round keeps freed memory in the process (as a
// long-running program's heap does) to show the share of the page faults.
#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/NumberText.h"
#include "zantrax/parser/parser.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

using namespace zantrax;

namespace {

constexpr int kPoints = 1000000;
constexpr int kRepeats = 7;

template <typename F>
double BestSeconds(F run) {
  double best = 1e30;
  for (int r = 0; r < kRepeats; ++r) {
    auto start = std::chrono::steady_clock::now();
    run();
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count());
  }
  return best;
}

TQVSignal* AddSignal(CSimulationResult& result, const char* name, const std::vector<double>& samples) {
  auto* signal = new TQVSignal(name, name);
  signal->IsPrimitive = 1;
  auto* leaf = new CSimulationVector(&result, name, name, false);
  for (double s : samples) leaf->AppendReal(s);
  signal->SetExpression(leaf);
  signal->Retain();
  signal->SetId(result.AddSignal(signal));
  return signal;
}

volatile double g_sink = 0.0;

}  // namespace

int main() {
  std::vector<double> out(kPoints), in(kPoints), a(kPoints), b(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    double t = i * 1e-6;
    out[i] = std::sin(2e3 * t) + 1.5;
    in[i] = std::cos(3e3 * t) + 2.0;
    a[i] = std::sin(5e3 * t);
    b[i] = std::cos(7e3 * t);
  }
  auto* doc = new CSimResParent(2, -1, 0, nullptr, nullptr);
  doc->Retain();
  CSimulationResult& result = *doc->GetSimResult();
  AddSignal(result, "v(out)", out);
  AddSignal(result, "v(in)", in);
  AddSignal(result, "v(a)", a);
  AddSignal(result, "v(b)", b);

  struct Case {
    const char* text;
    std::vector<double> (*plain)(const std::vector<double>&, const std::vector<double>&);
    const std::vector<double>* x;
    const std::vector<double>* y;
  };
  auto dbRatio = [](const std::vector<double>& o, const std::vector<double>& i) {
    std::vector<double> r(o.size());
    for (std::size_t k = 0; k < o.size(); ++k) r[k] = 20.0 * std::log10(std::fabs(o[k] / i[k]));
    return r;
  };
  auto norm = [](const std::vector<double>& x, const std::vector<double>& y) {
    std::vector<double> r(x.size());
    for (std::size_t k = 0; k < x.size(); ++k) r[k] = std::sqrt(std::pow(x[k], 2) + std::pow(y[k], 2));
    return r;
  };
  const Case cases[] = {{"db(v(out)/v(in))", dbRatio, &out, &in}, {"sqrt(v(a)^2+v(b)^2)", norm, &a, &b}};

  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
      mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    }
    std::fputs(platform::FormatC("%d points, best of %d runs, %s\n", kPoints, kRepeats,
                                 round == 0 ? "allocator defaults" : "freed memory kept")
                   .c_str(),
               stdout);
    for (const Case& c : cases) {
      CParser parser(nullptr, &result);
      CString text = c.text;
      CVirtualExpression* tree = parser.ParseIntoDataVector(text, true);
      if (!tree) {
        std::fputs(platform::FormatC("%s: does not parse\n", c.text).c_str(), stderr);
        return 1;
      }
      tree->Retain();
      std::vector<double> reference = c.plain(*c.x, *c.y);
      double treeSeconds = BestSeconds([&]() {
        CVirtualData* value = tree->Evaluate();
        g_sink = value ? value->GetReal(kPoints - 1) : 0.0;
        tree->ReleaseCachedValues();
      });
      double maxError = 0.0;
      CVirtualData* value = tree->Evaluate();
      for (int k = 0; k < kPoints; ++k)
        maxError = std::max(maxError, std::fabs(value->GetReal(k) - reference[k]));
      tree->ReleaseCachedValues();
      double loopSeconds = BestSeconds([&]() {
        std::vector<double> r = c.plain(*c.x, *c.y);
        g_sink = r.back();
      });
      std::fputs(platform::FormatC("  %-22s expression %8.3f ms   plain loop %8.3f ms   ratio %6.2f   "
                                   "largest difference %.3e\n",
                                   c.text, treeSeconds * 1e3, loopSeconds * 1e3,
                                   treeSeconds / loopSeconds, maxError)
                     .c_str(),
                 stdout);
      tree->Release();
    }
  }
  doc->Release();
  return 0;
}
