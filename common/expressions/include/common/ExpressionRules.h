#pragma once
// The function library's codes and its rules for one value: what each function gives for a
// complex number (or two), shared by the whole-vector forms of the main program and by every
// evaluation of a single value.
//
// Conventions:
// - kNoResult (-999) is the value of a result that does not exist: the logarithm or the
//   decibels of a zero magnitude, a division by zero. Later operations treat it as an
//   ordinary number.
// - Angles are atan2(imaginary, real), 0 for 0 + j0 only.
// - The element-wise functions of one argument are the complex functions; a real argument
//   (no non-zero imaginary part) gives a real result.
#include <cmath>
#include <complex>
#include <optional>
#include <string>
#include <string_view>

namespace common::expressions {

using ComplexValue = std::complex<double>;

inline constexpr double kNoResult = -999.0;

// Function codes; 26 is unused.
enum FunctionCode : int {
  kFnAddInverse = 0,
  kFnArcTan = 1,
  kFnArcTan2 = 2,
  kFnCosine = 3,
  kFnDecibel = 4,
  kFnDerivative = 5,
  kFnDivide = 6,
  kFnGroupDelay = 7,
  kFnImaginary = 8,
  kFnIntegral = 9,
  kFnLog10 = 10,
  kFnNaturalLog = 11,
  kFnMagnitude = 12,
  kFnMultInverse = 13,
  kFnPhase = 14,
  kFnPhaseDeg = 15,
  kFnPower = 16,
  kFnMultiply = 17,
  kFnReal = 18,
  kFnSin = 19,
  kFnSqrt = 20,
  kFnSubtract = 21,
  kFnSum = 22,
  kFnTangent = 23,
  kFnExponential = 24,
  kFnNoOp = 25,
  kFnRMS = 27,
  kFnAbsValue = 28,
};

// A function's display name and the argument counts it accepts (bit n set: n arguments).
struct FunctionInfo {
  std::string_view name;
  unsigned argumentCounts;
};
// None for a code outside the table (26 included).
std::optional<FunctionInfo> FindFunctionInfo(int code);
bool AcceptsArgumentCount(int code, int n);

// The angle of x + jy in radians: atan2(y, x), 0 for 0 + j0.
double Angle(double x, double y);

// The value of a one-argument function (for the one-or-two functions, their one-argument
// form) and of a two-argument function; none for a code without that form (the sweep
// functions need whole vectors).
std::optional<ComplexValue> PointValue1(int code, ComplexValue z);
std::optional<ComplexValue> PointValue2(int code, ComplexValue z1, ComplexValue z2);

// The text of a single value: "%e" of the real part, followed by " + j" and "%e" of the
// imaginary part when that is not zero.
std::string ScalarText(ComplexValue z);

// ---- The rules the functions are made of.
namespace rules {

inline constexpr double kDegreesPerRadian = 57.29577951308232;
inline const ComplexValue kNoResultPair{kNoResult, kNoResult};

inline double Modulus(ComplexValue z) { return std::hypot(z.real(), z.imag()); }
inline double Modulus(double x, double y) { return std::hypot(x, y); }

inline ComplexValue DivideOrNoResult(ComplexValue a, ComplexValue b) {
  double g = b.real() * b.real() + b.imag() * b.imag();
  if (g == 0.0) return kNoResultPair;
  return {(a.real() * b.real() + a.imag() * b.imag()) / g,
          (a.imag() * b.real() - a.real() * b.imag()) / g};
}

inline ComplexValue Product(ComplexValue a, ComplexValue b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

inline double Decibels(double magnitude) {
  return magnitude > 0.0 ? 20.0 * std::log10(magnitude) : kNoResult;
}

// Principal square root: the angle halved, in (-pi/2, pi/2]; a negative real number (either
// sign of zero imaginary part) has the root j*sqrt(-x).
inline ComplexValue PrincipalSqrt(ComplexValue z) {
  if (z.imag() == 0.0) {
    if (z.real() >= 0.0) return {std::sqrt(z.real()), 0.0};
    return {0.0, std::sqrt(-z.real())};
  }
  return std::sqrt(z);
}

// Base to a real power p: polar for a complex base or a negative base with a fractional
// power, the plain power otherwise. A zero base gives 0 for p > 0, 1 for p = 0 and no
// result for p < 0.
inline ComplexValue RaiseTo(ComplexValue base, double p, bool complexBase) {
  double r = complexBase ? Modulus(base) : std::fabs(base.real());
  if (r == 0.0) {
    if (p > 0.0) return {0.0, 0.0};
    if (p == 0.0) return {1.0, 0.0};
    return kNoResultPair;
  }
  if (!complexBase && (base.real() > 0.0 || p == std::floor(p))) {
    double x = base.real();
    if (p == 2.0) return {x * x, 0.0};  // the common square, without a call
    return {std::pow(x, p), 0.0};
  }
  double R = std::pow(r, p);
  double phi = p * Angle(base.real(), base.imag());
  return {R * std::cos(phi), R * std::sin(phi)};
}

inline double Log10OfModulus(ComplexValue z) {
  double m = Modulus(z);
  return m > 0.0 ? std::log10(m) : kNoResult;
}

inline double LnOfModulus(ComplexValue z) {
  double m = Modulus(z);
  return m > 0.0 ? std::log(m) : kNoResult;
}

inline double ArcTanRule(ComplexValue z) {
  return z.imag() != 0.0 ? std::atan2(z.imag(), z.real()) : std::atan(z.real());
}

}  // namespace rules

}  // namespace common::expressions
