// Times the whole-vector evaluation of parsed expressions against a plain loop over
// std::vector doing the same arithmetic, at 10^6 and 10^7 points, with the allocator's
// defaults, and prints the ratio and the memory the evaluation takes above its inputs.
//
// Memory: before each case the heap is trimmed and the peak resident size reset
// (/proc/self/clear_refs); the peak reached while evaluating, less the resident size before,
// is what the evaluation itself needed: its result and its working set.
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/NumberText.h"
#include "zantrax/parser/parser.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

using namespace zantrax;

namespace {

// Being volatile, every store to it has to happen, so the compiler cannot drop the computation
// whose result ends up here.
volatile double g_sink = 0.0;

void Print(const std::string& text) { std::fputs(text.c_str(), stdout); }

// Runs the callable the given number of times and keeps the shortest wall time, since other load
// on the machine can only lengthen a run. Whatever the callable allocates and frees is timed with
// it.
template <typename F>
double BestSeconds(int repeats, F run) {
  double best = 1e30;
  for (int r = 0; r < repeats; ++r) {
    auto start = std::chrono::steady_clock::now();
    run();
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count());
  }
  return best;
}

// Resident and peak resident size in kB, from /proc/self/status.
long StatusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The colon makes the match exact to one field name. The rest of the line is blanks, a number
  // and "kB": stol skips the blanks and stops at the unit.
  std::string prefix = std::string(key) + ":";
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
  // A field that is absent, or a status file that cannot be opened, gives -1.
  return -1;
}

// Writing 5 to clear_refs sets the kernel's peak (VmHWM) back to the current resident size. The
// flush forces the write out here, so that a refusal by the kernel shows in the returned value.
bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  return static_cast<bool>(clear.flush());
}

// A signal whose value vector holds the samples (imaginary parts when given).
void AddSignal(CSimulationResult& result, const char* name, const std::vector<double>& re,
               const std::vector<double>* im = nullptr, bool xAxis = false) {
  int n = static_cast<int>(re.size());
  auto* signal = new TQVSignal(name, name);
  signal->IsPrimitive = 1;
  signal->SetXAxis(xAxis);
  auto* leaf = new CSimulationVector(&result, name, name, im != nullptr);
  auto* samples = im ? new CComplexVector(n) : new CComplexVector(n, 0);
  std::copy(re.begin(), re.end(), samples->GetRealArray()->GetData()->data());
  if (im) std::copy(im->begin(), im->end(), samples->GetImagArray()->GetData()->data());
  leaf->SetData(samples);
  signal->SetExpression(leaf);
  signal->Retain();
  signal->SetId(result.AddSignal(signal));
}

struct Inputs {
  std::vector<double> time, out, in, a, b;
  std::vector<double> freq, outRe, outIm, inRe, inIm;
};

Inputs MakeInputs(int n) {
  Inputs s;
  for (auto* v :
       {&s.time, &s.out, &s.in, &s.a, &s.b, &s.freq, &s.outRe, &s.outIm, &s.inRe, &s.inIm})
    v->resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // The span is 1 ms whatever n is; more points only make the step finer, 1 ns at 10^6 points.
    double t = i * (1e-3 / n);
    s.time[i] = t;
    s.out[i] = std::sin(2e4 * t) + 1.5;
    // The divisor stays between 1 and 3 and the numerator above between 0.5 and 2.5, so the ratio
    // is never zero or infinite and its logarithm is finite.
    s.in[i] = std::cos(3e4 * t) + 2.0;
    s.a[i] = std::sin(5e4 * t);
    s.b[i] = std::cos(7e4 * t);
    // A two-pole low-pass over six decades: the phase runs through -180 degrees.
    double f = std::pow(10.0, 1.0 + 6.0 * i / n);
    // Frequencies are relative to 10 kHz, which the sweep reaches at its middle: i = n / 2 gives f
    // = 10^4 and jw = j.
    std::complex<double> jw(0.0, f / 1e4);
    std::complex<double> h = 1.0 / ((1.0 + jw) * (1.0 + jw) * (1.0 + 0.3 * jw));
    s.freq[i] = f;
    s.outRe[i] = h.real();
    s.outIm[i] = h.imag();
    // A real part of 1 keeps the complex divisor away from zero; the small imaginary part makes
    // the division a fully complex one.
    s.inRe[i] = 1.0;
    s.inIm[i] = 1e-3 * std::sin(1e-3 * i);
  }
  return s;
}

using Plain = std::vector<double> (*)(const Inputs&);

std::vector<double> DbRatio(const Inputs& s) {
  std::vector<double> r(s.out.size());
  for (std::size_t k = 0; k < r.size(); ++k)
    r[k] = 20.0 * std::log10(std::fabs(s.out[k] / s.in[k]));
  return r;
}

std::vector<double> Norm(const Inputs& s) {
  std::vector<double> r(s.a.size());
  for (std::size_t k = 0; k < r.size(); ++k) r[k] = std::sqrt(s.a[k] * s.a[k] + s.b[k] * s.b[k]);
  return r;
}

// The derivative's result is complex: both parts are differenced, the imaginary one over the
// real signal's zero imaginary parts, as the function does.
std::vector<double> Derivative(const Inputs& s) {
  const std::vector<double>& y = s.out;
  const std::vector<double>& x = s.time;
  std::size_t n = y.size();
  std::vector<double> re(n), im(n);
  const double yImag = 0.0;
  // Stores at k the slope between points a and b. Two points at the same x give 0 instead of a
  // division by zero.
  auto q = [&](std::size_t k, std::size_t a, std::size_t b) {
    double d = x[b] - x[a];
    re[k] = d != 0.0 ? (y[b] - y[a]) / d : 0.0;
    im[k] = d != 0.0 ? (yImag - yImag) / d : 0.0;
  };
  if (n >= 1) q(0, 0, 1);
  // Inner points take the slope between their two neighbours, so point 5 uses points 4 and 6.
  // Writing k + 1 < n avoids the unsigned wrap that n - 1 would have for an empty input.
  for (std::size_t k = 1; k + 1 < n; ++k) q(k, k - 1, k + 1);
  if (n > 1) q(n - 1, n - 2, n - 1);
  // Nothing else reads the imaginary parts; storing one of them keeps their computation in the
  // timed loop.
  g_sink = im[n / 2];
  return re;
}

std::vector<double> PhaseDegrees(const Inputs& s) {
  std::size_t n = s.outRe.size();
  std::vector<double> r(n);
  // The sum of the whole turns added so far; it carries over to all later points, which makes the
  // phase continuous.
  double offset = 0.0;
  double previous = 0.0;
  for (std::size_t k = 0; k < n; ++k) {
    double br = s.inRe[k], bi = s.inIm[k];
    double g = br * br + bi * bi;
    // Division by b as multiplication by its conjugate over |b|^2, which is g.
    double qr = (s.outRe[k] * br + s.outIm[k] * bi) / g;
    double qi = (s.outIm[k] * br - s.outRe[k] * bi) / g;
    double raw = std::atan2(qi, qr) * 57.29577951308232;
    // A jump of more than 225 degrees between neighbours counts as a wrap of atan2. Going from
    // -179 to 179 is a jump of 358, so the offset drops by 360 and the point becomes -181.
    if (k > 0 && std::fabs(raw - previous) > 225.0) {
      if (previous < 0.0 && raw > 0.0)
        offset -= 360.0;
      else if (previous > 0.0 && raw < 0.0)
        offset += 360.0;
    }
    // The raw angle is kept, not the unwrapped one: the jump test and its sign checks work on
    // values within -180 to 180.
    previous = raw;
    r[k] = raw + offset;
  }
  return r;
}

struct Case {
  const char* text;
  bool ac;
  bool sweep;
  Plain plain;
  int resultDoubles;  // doubles per point of the evaluated value
};

}  // namespace

// An argument runs only the expressions that contain it (for profiling one of them).
int main(int argc, char** argv) {
  const char* only = argc > 1 ? argv[1] : nullptr;
  const Case cases[] = {
      {"db(v(out)/v(in))", false, false, DbRatio, 1},
      {"sqrt(v(a)^2+v(b)^2)", false, false, Norm, 1},
      {"deriv(v(out),time)", false, true, Derivative, 2},
      {"ph_deg(v(out)/v(in))", true, false, PhaseDegrees, 1},
  };
  // Tried once up front: if the peak cannot be reset, the memory column shows a question mark
  // instead of a figure.
  bool peakKnown = ResetPeak();
  Print("Whole-vector evaluation against a plain loop, allocator defaults, best of the runs.\n");
  Print("Memory: peak above the inputs while evaluating; the result's own size beside it.\n");
  Print(platform::FormatC("%-22s %9s %11s %11s %7s %10s %10s %10s\n", "expression", "points",
                          "expr ms", "loop ms", "ratio", "peak MB", "result MB", "max diff"));
  for (int n : {1000000, 10000000}) {
    // Fewer repeats at 10^7 points, where each one handles ten times the data.
    const int repeats = n > 1000000 ? 7 : 25;
    Inputs inputs = MakeInputs(n);
    auto* tran = new CSimResParent(2, -1, 0, nullptr, nullptr);
    tran->Retain();
    CSimulationResult& tranResult = *tran->GetSimResult();
    AddSignal(tranResult, "time", inputs.time, nullptr, true);
    AddSignal(tranResult, "v(out)", inputs.out);
    AddSignal(tranResult, "v(in)", inputs.in);
    AddSignal(tranResult, "v(a)", inputs.a);
    AddSignal(tranResult, "v(b)", inputs.b);
    auto* ac = new CSimResParent(1, -1, 0, nullptr, nullptr);
    ac->Retain();
    CSimulationResult& acResult = *ac->GetSimResult();
    AddSignal(acResult, "freq", inputs.freq, nullptr, true);
    AddSignal(acResult, "v(out)", inputs.outRe, &inputs.outIm);
    AddSignal(acResult, "v(in)", inputs.inRe, &inputs.inIm);

    for (const Case& c : cases) {
      if (only && !std::strstr(c.text, only)) continue;
      // Both result sets hold a v(out) and a v(in), so the set given to the parser decides which
      // samples the names stand for.
      CParser parser(nullptr, c.ac ? &acResult : &tranResult);
      CString text = c.text;
      CVirtualExpression* tree = parser.ParseIntoDataVector(text, true);
      if (!tree) {
        std::fputs(platform::FormatC("%s: does not parse\n", c.text).c_str(), stderr);
        return 1;
      }
      tree->Retain();
      // The loop's result is computed once, outside the timing, to check the expression's values.
      // Only real parts are compared; the derivative's loop returns no others.
      std::vector<double> reference = c.plain(inputs);
      double maxError = 0.0;
      {
        CVirtualData* value = tree->Evaluate();
        for (int k = 0; k < n; ++k)
          maxError = std::max(
              maxError, std::fabs(value->GetReal(k) - reference[static_cast<std::size_t>(k)]));
        tree->ReleaseCachedValues();
      }
      // Swapping with an empty vector gives the buffer back, which clear() would not; at 10^7
      // points it is 80 MB that should not count in the baseline.
      std::vector<double>().swap(reference);

      // The order matters: free heap pages go back to the system first, then the baseline is read
      // and the peak reset, and only then does the evaluation run. Pages still resident from
      // earlier work would otherwise hide part of what it needs.
      malloc_trim(0);
      long before = StatusKb("VmRSS");
      ResetPeak();
      CVirtualData* value = tree->Evaluate();
      g_sink = value ? value->GetReal(n - 1) : 0.0;
      long peak = StatusKb("VmHWM");
      tree->ReleaseCachedValues();

      // The release is inside the timing, just as the plain loop's vector is freed inside its own,
      // so both sides pay for their memory.
      double treeSeconds = BestSeconds(repeats, [&]() {
        CVirtualData* v = tree->Evaluate();
        g_sink = v ? v->GetReal(n - 1) : 0.0;
        tree->ReleaseCachedValues();
      });
      double loopSeconds = BestSeconds(repeats, [&]() {
        std::vector<double> r = c.plain(inputs);
        g_sink = r.back();
      });
      // Eight bytes a double: 10^6 points take 7.6 MB, or 15.3 MB for the derivative with its two
      // doubles a point.
      double resultMb = static_cast<double>(n) * 8.0 * c.resultDoubles / 1048576.0;
      std::string peakText = peakKnown ? platform::FormatC("%10.1f", (peak - before) / 1024.0)
                                       : std::string("         ?");
      Print(platform::FormatC("%-22s %9d %11.3f %11.3f %7.2f %s %10.1f %10.2e\n", c.text, n,
                              treeSeconds * 1e3, loopSeconds * 1e3, treeSeconds / loopSeconds,
                              peakText.c_str(), resultMb, maxError));
      tree->Release();
    }
    // The result sets are released only after the last case, as the parsed expressions read their
    // signals.
    tran->Release();
    ac->Release();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kB, hence the division by 1024.
  Print(platform::FormatC("process peak resident size (ru_maxrss): %.1f MB\n",
                          usage.ru_maxrss / 1024.0));
  return 0;
}
