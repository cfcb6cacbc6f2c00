// The functions over the sweep's index vector: derivative, group delay, integral and RMS.
#include <cmath>
#include <numbers>

#include "FunctionRules.h"
#include "platform/Messages.h"
#include "zantrax/expressions/Functions.h"
#include "zantrax/expressions/expr.h"

namespace zantrax {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

constexpr const char* kInfiniteAtFirst =
    "Derivative is infinite at 0 point.  Setting derivative to 0, but it's really undefined.";
constexpr const char* kInfiniteInside =
    "Derivative is infinite at interior point.  Setting derivative to 0, but it's really "
    "undefined.";
constexpr const char* kInfiniteAtLast =
    "Derivative is infinite at last point.  Setting derivative to 0, but it's really undefined.";
constexpr const char* kInfiniteAtPoint =
    "Derivative is infinite at a point.  Setting derivative to 0";

void SweepFunctionsWarn(const char* text) {
  platform::ShowMessage(text, "Warning", platform::Buttons::Ok, platform::Icon::Warning);
}

// Samples as GetReal and GetImag answer them, read from the arrays where they cover the index.
using rules::SampleReader;

// A complex vector of n (both arrays) written through its arrays.
class ComplexResult {
 public:
  explicit ComplexResult(int n) : m_vector(new CComplexVector(n)) {
    if (n <= 0) return;
    m_re = m_vector->GetRealArray()->GetData()->data();
    m_im = m_vector->GetImagArray()->GetData()->data();
  }
  void Put(int i, ComplexValue z) {
    m_re[i] = z.real();
    m_im[i] = z.imag();
  }
  CComplexVector* Get() const { return m_vector; }

 private:
  CComplexVector* m_vector;
  double* m_re = nullptr;
  double* m_im = nullptr;
};

// Fills a complex vector of n with difference quotients: forward at 0, central inside,
// backward at n - 1. quotient(a, b) answers the numerator for the index pair; a zero index
// difference gives 0 and the first applicable warning, once per evaluation.
template <typename Numerator>
CComplexVector* DifferenceQuotients(int n, CVirtualData* xValue, Numerator numerator) {
  ComplexResult out(n);
  SampleReader x(xValue);
  bool warned = false;
  auto put = [&](int i, int a, int b, const char* message) {
    double d = x.re(b) - x.re(a);
    if (d != 0.0) {
      out.Put(i, numerator(a, b) / d);
      return;
    }
    out.Put(i, {0.0, 0.0});
    if (!warned) SweepFunctionsWarn(message);
    warned = true;
  };
  if (n >= 1) put(0, 0, 1, kInfiniteAtFirst);
  for (int i = 1; i <= n - 2; ++i) put(i, i - 1, i + 1, kInfiniteInside);
  if (n > 1) put(n - 1, n - 2, n - 1, kInfiniteAtLast);
  return out.Get();
}

// The running state of a point form that accumulates from the first sample, kept by sample
// index. A cached step is reused while the samples it came from read the same, so that
// reading points in order costs one step each and re-reading a point gives its value again.
template <typename Step, typename Advance>
ComplexValue Accumulate(std::vector<Step>& steps, CVirtualExpression& y, CVirtualExpression& x,
                        int index, Advance advance) {
  auto sampleAt = [&](int i) {
    return Step{x.GetComplexAt(i).real(), y.GetComplexAt(i), {0.0, 0.0}};
  };
  auto same = [](const Step& a, const Step& b) { return a.x == b.x && a.y == b.y; };
  std::size_t i = static_cast<std::size_t>(index);
  Step previous = sampleAt(index - 1);
  if (steps.size() < i || !same(steps[i - 1], previous)) {
    // Start again from the first sample.
    steps.clear();
    steps.push_back(sampleAt(0));
    for (int k = 1; k < index; ++k) {
      Step next = sampleAt(k);
      next.sum = advance(steps.back(), next);
      steps.push_back(next);
    }
  }
  Step current = sampleAt(index);
  if (steps.size() > i && same(steps[i], current)) return steps[i].sum;
  steps.resize(i);
  current.sum = advance(steps.back(), current);
  steps.push_back(current);
  return current.sum;
}

ComplexValue ComplexSquare(ComplexValue y) {
  return {y.real() * y.real() - y.imag() * y.imag(), 2.0 * y.real() * y.imag()};
}

ComplexValue PrincipalRoot(ComplexValue m) {
  double r = std::sqrt(std::hypot(m.real(), m.imag()));
  double phi = Angle(m.real(), m.imag()) / 2.0;
  return {r * std::cos(phi), r * std::sin(phi)};
}

// RMS from a sum of y^2 dx over a span; no result over a zero span.
ComplexValue RootMean(ComplexValue sum, double span) {
  if (span == 0.0) return {kNoResult, 0.0};
  return PrincipalRoot(sum / span);
}

}  // namespace

CSweepFunction::CSweepFunction() { SetNeedsPreviousSample(true); }

// ---- Derivative

CDerivative::CDerivative() {
  SetName("dx/dy");
  SetAcceptsArgCount(2, true);
}

CVirtualData* CDerivative::EvaluateVectorVector(CVirtualData* y, CVirtualData* x) {
  int n = CommonLength(*y, *x);
  SampleReader samples(y);
  return KeepResult(DifferenceQuotients(
      n, x, [&samples](int a, int b) { return samples.at(b) - samples.at(a); }));
}

ComplexValue CDerivative::PointValueStep(ComplexValue y, ComplexValue x, ComplexValue yPrevious,
                                         ComplexValue xPrevious) {
  double d = x.real() - xPrevious.real();
  if (d != 0.0) return (y - yPrevious) / d;
  SweepFunctionsWarn(kInfiniteAtPoint);
  return {0.0, 0.0};
}

// ---- Group delay

CGroupDelay::CGroupDelay() {
  SetName("Group delay");
  SetAcceptsArgCount(1, true);
}

CVirtualData* CGroupDelay::EvaluateVectorVector(CVirtualData* v, CVirtualData* f) {
  int n = CommonLength(*v, *f);
  std::vector<double> phases(static_cast<std::size_t>(n > 0 ? n : 0));
  SampleReader samples(v);
  for (int i = 0; i < n; ++i)
    phases[static_cast<std::size_t>(i)] = Angle(samples.re(i), samples.im(i));
  UnwrapPhases(phases, false);
  return KeepResult(DifferenceQuotients(n, f, [&phases](int a, int b) {
    double dPhase = phases[static_cast<std::size_t>(b)] - phases[static_cast<std::size_t>(a)];
    return ComplexValue(-dPhase / kTwoPi, 0.0);
  }));
}

ComplexValue CGroupDelay::PointValueStep(ComplexValue v, ComplexValue f, ComplexValue vPrevious,
                                         ComplexValue fPrevious) {
  double p = Angle(v.real(), v.imag()) / kTwoPi;
  double pPrevious = Angle(vPrevious.real(), vPrevious.imag()) / kTwoPi;
  double d = f.real() - fPrevious.real();
  if (d != 0.0) return {-(p - pPrevious) / d, 0.0};
  SweepFunctionsWarn(kInfiniteAtPoint);
  return {0.0, 0.0};
}

// ---- Integral

CIntegral::CIntegral() {
  SetName("Integral");
  SetAcceptsArgCount(2, true);
}

CIntegral::CIntegral(const CIntegral& other) : CSweepFunction(other) {}

namespace {
ComplexValue Trapezoid(double x0, ComplexValue y0, double x1, ComplexValue y1) {
  return (x1 - x0) * (y1 + y0) / 2.0;
}
}  // namespace

CVirtualData* CIntegral::EvaluateVectorVector(CVirtualData* y, CVirtualData* x) {
  int n = CommonLength(*y, *x);
  ComplexResult out(n);
  SampleReader ys(y), xs(x);
  m_running = {0.0, 0.0};
  if (n > 0) out.Put(0, {0.0, 0.0});
  for (int i = 1; i < n; ++i) {
    m_running += Trapezoid(xs.re(i - 1), ys.at(i - 1), xs.re(i), ys.at(i));
    out.Put(i, m_running);
  }
  return KeepResult(out.Get());
}

ComplexValue CIntegral::PointValueStep(ComplexValue y, ComplexValue x, ComplexValue yPrevious,
                                       ComplexValue xPrevious) {
  m_running += Trapezoid(xPrevious.real(), yPrevious, x.real(), y);
  return m_running;
}

ComplexValue CIntegral::PointValueFromStart(CVirtualExpression& y, CVirtualExpression& x,
                                            int index) {
  return Accumulate(m_steps, y, x, index, [](const Step& previous, const Step& next) {
    return previous.sum + Trapezoid(previous.x, previous.y, next.x, next.y);
  });
}

// ---- RMS

CRMS::CRMS() {
  SetName("RMS");
  SetAcceptsArgCount(2, true);
}

CVirtualData* CRMS::EvaluateVectorVector(CVirtualData* y, CVirtualData* x) {
  int n = CommonLength(*y, *x);
  ComplexResult out(n);
  SampleReader ys(y), xs(x);
  m_sum = {0.0, 0.0};
  if (n > 0) out.Put(0, {0.0, 0.0});
  double x0 = n > 0 ? xs.re(0) : 0.0;
  for (int i = 1; i < n; ++i) {
    double xi = xs.re(i);
    m_sum += (xi - xs.re(i - 1)) * ComplexSquare(ys.at(i));
    out.Put(i, RootMean(m_sum, xi - x0));
  }
  return KeepResult(out.Get());
}

ComplexValue CRMS::PointValueStep(ComplexValue y, ComplexValue x, ComplexValue,
                                  ComplexValue xPrevious) {
  double step = x.real() - xPrevious.real();
  m_sum += step * ComplexSquare(y);
  m_span += step;
  return RootMean(m_sum, m_span);
}

ComplexValue CRMS::PointValueFromStart(CVirtualExpression& y, CVirtualExpression& x, int index) {
  ComplexValue sum = Accumulate(m_steps, y, x, index, [](const Step& previous, const Step& next) {
    return previous.sum + (next.x - previous.x) * ComplexSquare(next.y);
  });
  return RootMean(sum, m_steps[static_cast<std::size_t>(index)].x - m_steps.front().x);
}

}  // namespace zantrax
