/*
 * Holds the arithmetic behind the function codes: a table says how many arguments each code takes,
 * and two switches compute the value for one or two complex arguments. Callers check the count
 * with AcceptsArgumentCount first and then pick the switch that fits. A code can be in the table
 * and still have no case in a switch, which then answers none.
 */
#include "common/ExpressionRules.h"

#include "platform/Messages.h"
#include "platform/NumberText.h"

namespace common::expressions {

using namespace rules;

namespace {

// Bit n stands for n arguments: Counts({1, 2}) is 2 | 4 = 6, and AcceptsArgumentCount tests 6 & (1
// << 2) for two. Counts must stay below 32 to fit the shift.
constexpr unsigned Counts(std::initializer_list<int> counts) {
  unsigned bits = 0;
  for (int n : counts) bits |= 1u << n;
  return bits;
}

struct InfoRow {
  int code;
  FunctionInfo info;
};

constexpr InfoRow kInfoTable[] = {
    {kFnAddInverse, {"AddInverse", Counts({1})}},
    {kFnArcTan, {"atan", Counts({1})}},
    {kFnArcTan2, {"atan2", Counts({1, 2})}},
    {kFnCosine, {"Cosine", Counts({1})}},
    {kFnDecibel, {"DB", Counts({1, 2})}},
    {kFnDerivative, {"dx/dy", Counts({2})}},
    {kFnDivide, {"Divide", Counts({2})}},
    {kFnGroupDelay, {"Group delay", Counts({1})}},
    {kFnImaginary, {"Im", Counts({1})}},
    {kFnIntegral, {"Integral", Counts({2})}},
    {kFnLog10, {"log10", Counts({1})}},
    {kFnNaturalLog, {"log", Counts({1})}},
    {kFnMagnitude, {"Mag", Counts({1, 2})}},
    {kFnMultInverse, {"Multiplicative Inverse", Counts({1})}},
    {kFnPhase, {"Ph", Counts({1, 2})}},
    {kFnPhaseDeg, {"Ph_deg", Counts({1, 2})}},
    {kFnPower, {"Power", Counts({2})}},
    {kFnMultiply, {"Product", Counts({2})}},
    {kFnReal, {"Re", Counts({1})}},
    {kFnSin, {"Sin", Counts({1})}},
    {kFnSqrt, {"Sqrt", Counts({1})}},
    {kFnSubtract, {"Subtract", Counts({2})}},
    {kFnSum, {"Sum", Counts({2})}},
    {kFnTangent, {"Tangent", Counts({1})}},
    {kFnExponential, {"Exp", Counts({1})}},
    {kFnNoOp, {"No operation", Counts({1})}},
    {kFnRMS, {"RMS", Counts({2})}},
    {kFnAbsValue, {"Absolute Value", Counts({1})}},
};

// These wrappers have one fixed signature each, because Analytic takes plain function pointers and
// the std functions are overloaded.
ComplexValue ComplexExp(ComplexValue z) { return std::exp(z); }
ComplexValue ComplexSin(ComplexValue z) { return std::sin(z); }
ComplexValue ComplexCos(ComplexValue z) { return std::cos(z); }
ComplexValue ComplexTan(ComplexValue z) { return std::tan(z); }
double RealExp(double x) { return std::exp(x); }
double RealSin(double x) { return std::sin(x); }
double RealCos(double x) { return std::cos(x); }
double RealTan(double x) { return std::tan(x); }

// A real argument through the real function, a complex one through the complex function.
ComplexValue Analytic(ComplexValue z, double (*realF)(double),
                      ComplexValue (*complexF)(ComplexValue)) {
  // The real path keeps the imaginary part exactly zero, which ScalarText and the power rule test
  // for. A -0.0 left by a negation also compares equal to zero and comes this way.
  if (z.imag() == 0.0) return {realF(z.real()), 0.0};
  return complexF(z);
}

ComplexValue Real(double x) { return {x, 0.0}; }

}  // namespace

std::optional<FunctionInfo> FindFunctionInfo(int code) {
  for (const InfoRow& row : kInfoTable)
    if (row.code == code) return row.info;
  return std::nullopt;
}

bool AcceptsArgumentCount(int code, int n) {
  const std::optional<FunctionInfo> info = FindFunctionInfo(code);
  return info && n >= 0 && n < 32 && (info->argumentCounts & (1u << n)) != 0;
}

// Takes x before y, the reverse of std::atan2, and answers radians. The origin is handled first
// because atan2(0.0, -0.0) would give pi rather than 0.
double Angle(double x, double y) {
  if (x == 0.0 && y == 0.0) return 0.0;
  return std::atan2(y, x);
}

std::optional<ComplexValue> PointValue1(int code, ComplexValue z) {
  switch (code) {
    case kFnAddInverse:
      return -z;
    case kFnExponential:
      return Analytic(z, RealExp, ComplexExp);
    case kFnSin:
      return Analytic(z, RealSin, ComplexSin);
    case kFnCosine:
      return Analytic(z, RealCos, ComplexCos);
    case kFnTangent:
      return Analytic(z, RealTan, ComplexTan);
    case kFnAbsValue:
    case kFnMagnitude:
      return Real(Modulus(z));
    case kFnNaturalLog:
      // Both logarithms work on the modulus, so a negative or complex argument still gives a real
      // result: log10(-100) is 2.
      return Real(LnOfModulus(z));
    case kFnLog10:
      return Real(Log10OfModulus(z));
    case kFnArcTan:
      return Real(ArcTanRule(z));
    case kFnSqrt:
      // Gives 2j for -4, even though negating 4 leaves an imaginary part of -0.0, for which
      // std::sqrt would answer -2j.
      return PrincipalSqrt(z);
    case kFnMultInverse:
      return DivideOrNoResult(1.0, z);
    case kFnReal:
      return Real(z.real());
    case kFnImaginary:
      return Real(z.imag());
    case kFnDecibel:
      return Real(Decibels(Modulus(z)));
    case kFnPhase:
      return Real(Angle(z.real(), z.imag()));
    case kFnPhaseDeg:
      return Real(Angle(z.real(), z.imag()) * kDegreesPerRadian);
    case kFnArcTan2:
      return Real(Angle(z.real(), z.imag()));
    // Codes such as kFnGroupDelay accept one argument in the table but have no value at a single
    // point.
    default:
      return std::nullopt;
  }
}

std::optional<ComplexValue> PointValue2(int code, ComplexValue z1, ComplexValue z2) {
  switch (code) {
    // From here to kFnArcTan2 the two real parts are the x and y of one point and imaginary parts
    // are ignored: mag(3, 4) is 5.
    case kFnMagnitude:
      return Real(Modulus(z1.real(), z2.real()));
    case kFnDecibel:
      return Real(Decibels(Modulus(z1.real(), z2.real())));
    case kFnPhase:
      return Real(Angle(z1.real(), z2.real()));
    case kFnPhaseDeg:
      return Real(Angle(z1.real(), z2.real()) * kDegreesPerRadian);
    case kFnArcTan2:
      return Real(Angle(z1.real(), z2.real()));
    case kFnSum:
      return z1 + z2;
    case kFnSubtract:
      return z1 - z2;
    case kFnMultiply:
      return Product(z1, z2);
    case kFnDivide:
      return DivideOrNoResult(z1, z2);
    case kFnPower:
      // The message does not stop the calculation: the imaginary part of the exponent is dropped,
      // so pow(2, 3+j) warns and gives 2^3 = 8.
      if (z2.imag() != 0.0)
        platform::ShowMessage("Power function requires a real power", "Warning",
                              platform::Buttons::Ok, platform::Icon::Warning);
      return RaiseTo(z1, z2.real(), z1.imag() != 0.0);
    default:
      return std::nullopt;
  }
}

// The imaginary part is written only when it is not zero, and its sign follows the "j": 3-4j reads
// "3.000000e+00 + j-4.000000e+00".
std::string ScalarText(ComplexValue z) {
  std::string text = platform::FormatC("%e", z.real());
  if (z.imag() != 0.0) text += " + j" + platform::FormatC("%e", z.imag());
  return text;
}

}  // namespace common::expressions
