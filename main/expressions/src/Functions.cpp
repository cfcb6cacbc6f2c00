/*
 * Implements the element-wise and arithmetic functions for vectors, scalars, mixed pairs and
 * single points, and creates function nodes from their codes. A vector form typically reads its
 * arguments through a SampleReader, applies a rule to each sample and writes a new result vector.
 * That vector goes through KeepResult, so the node holds it while the caller gets the same
 * pointer. Single-point forms look the rule up by function code instead and keep nothing. Whether
 * an argument is real or complex often decides which rule runs and whether the result starts with
 * imaginary samples.
 */
#include "zantrax/expressions/Functions.h"

#include <cmath>

#include "FunctionRules.h"
#include "platform/Messages.h"
#include "zantrax/expressions/ExpressionContext.h"

namespace zantrax {

using namespace rules;

namespace {

using Reader = SampleReader;

// Unlike CFunction::EvaluationFailed, this does not look at showMessages, so these warnings appear
// even after the user has turned the failure messages off.
void FunctionsWarn(const char* text) {
  platform::ShowMessage(text, "Warning", platform::Buttons::Ok, platform::Icon::Warning);
}

// Result vectors written through their sample arrays; both are sized by their constructors.
class RealOut {
 public:
  // For n of 0 or less m_re stays null, and Put checks no range, so callers may only put indexes
  // from 0 to n - 1.
  explicit RealOut(int n) : m_vector(new CRealVector(n)) {
    if (n > 0) m_re = m_vector->GetRealArray()->GetData()->data();
  }
  void Put(int i, double re) { m_re[i] = re; }
  CRealVector* Get() const { return m_vector; }

 private:
  // This is a plain pointer that RealOut never deletes; whoever calls Get takes over the vector,
  // which in the forms below ends up in KeepResult.
  CRealVector* m_vector;
  double* m_re = nullptr;
};

// A complex result vector. Over real operands it starts without imaginary samples and gets
// them only when a sample has a non-zero imaginary part, so real arithmetic stays as cheap
// as the real samples themselves.
class ComplexOut {
 public:
  explicit ComplexOut(int n, bool complex = true)
      : m_vector(complex ? new CComplexVector(n) : new CComplexVector(n, 0)), m_n(n) {
    if (complex && n <= 0) return;
    if (n > 0) m_re = m_vector->GetRealArray()->GetData()->data();
    if (complex && n > 0) m_im = m_vector->GetImagArray()->GetData()->data();
  }
  void Put(int i, ComplexValue z) {
    m_re[i] = z.real();
    // Over real operands with n = 4, two samples with a zero imaginary part leave m_im null. If
    // the third is 3+2i, AddImaginary makes an array of four and 2 is stored at index 2. An
    // imaginary part of -0.0 compares equal to zero and adds nothing, while a NaN compares unequal
    // and does add the array.
    if (m_im)
      m_im[i] = z.imag();
    else if (z.imag() != 0.0)
      AddImaginary()[i] = z.imag();
  }
  CComplexVector* Get() const { return m_vector; }

 private:
  // Samples put before this call had a zero imaginary part and are not written again, so the new
  // array has to start out as zeros. Setting m_im makes later calls of Put store directly, so the
  // array is added at most once.
  double* AddImaginary() {
    auto* im = new CDoubleArray;
    im->SetSize(m_n);
    m_vector->ShareImagArray(im);
    m_im = im->GetData()->data();
    return m_im;
  }

  CComplexVector* m_vector;
  int m_n;
  double* m_re = nullptr;
  double* m_im = nullptr;
};

CVirtualData* RealScalar(double re) { return new CRealScalar(re); }
CVirtualData* ComplexScalar(ComplexValue z) {
  auto* s = new CComplexScalar;
  s->SetValue(z.real(), z.imag());
  return s;
}

// A real vector of the argument's length with f of each sample.
template <typename F>
CVirtualData* MapToReal(CVirtualData* v, F f) {
  // f gets both parts of a sample, and a sample vector without imaginary samples supplies 0 for
  // the second one.
  Reader in(v);
  int n = v->GetLength();
  RealOut out(n);
  for (int i = 0; i < n; ++i) out.Put(i, f(in.at(i)));
  return out.Get();
}

// The result starts with imaginary samples only when the argument is complex. A real argument can
// still gain them through Put, as when the square root of -4 gives 2i.
template <typename F>
CVirtualData* MapToComplex(CVirtualData* v, F f) {
  Reader in(v);
  int n = v->GetLength();
  ComplexOut out(n, v->IsComplex());
  for (int i = 0; i < n; ++i) out.Put(i, f(in.at(i)));
  return out.Get();
}

// An analytic function of one argument: real for a real argument, complex otherwise.
template <typename Real, typename Complex>
CVirtualData* MapAnalytic(CVirtualData* v, Real realF, Complex complexF) {
  // A real argument avoids complex arithmetic and gives a CRealVector. The two rules passed in
  // must agree for a zero imaginary part, or the same numbers would give different answers
  // depending on how they are stored.
  if (!v->IsComplex()) {
    Reader in(v);
    int n = v->GetLength();
    RealOut out(n);
    for (int i = 0; i < n; ++i) out.Put(i, realF(in.re(i)));
    return out.Get();
  }
  return MapToComplex(v, complexF);
}

// The scalar counterpart of MapAnalytic makes the same choice by IsComplex, so a function can give
// both of its forms one pair of rules.
template <typename Real, typename Complex>
CVirtualData* ScalarAnalytic(CVirtualData* s, Real realF, Complex complexF) {
  if (!s->IsComplex()) return RealScalar(realF(s->GetRealValue()));
  return ComplexScalar(complexF(s->GetComplexValue()));
}

// Two-operand element rules. Result sizes: of the first vector (samples past the second's
// end left 0), of the common length, or of the vector operand.
template <typename F>
CVirtualData* ComplexVV(CVirtualData* a, CVirtualData* b, int n, int computed, F f) {
  // n is the length of the result and computed the number of samples the rule is applied to;
  // computed must not exceed n, because Put checks no range. For a sum of 5 and 3 samples, n is 5
  // and computed is 3, so samples 3 and 4 become 0.
  Reader ra(a), rb(b);
  ComplexOut out(n, a->IsComplex() || b->IsComplex());
  for (int i = 0; i < computed; ++i) out.Put(i, f(ra.at(i), rb.at(i)));
  for (int i = computed; i < n; ++i) out.Put(i, {0.0, 0.0});
  return out.Get();
}

template <typename F>
CVirtualData* RealVV(CVirtualData* a, CVirtualData* b, int n, int computed, F f) {
  // A scalar operand needs no case of its own, since its Reader answers the same parts at each
  // index. The rule sees complex samples but has to return a real number.
  Reader ra(a), rb(b);
  RealOut out(n);
  for (int i = 0; i < computed; ++i) out.Put(i, f(ra.at(i), rb.at(i)));
  for (int i = computed; i < n; ++i) out.Put(i, 0.0);
  return out.Get();
}

// The unwrapped angles of a vector form of Ph and Ph_deg.
template <typename AngleAt>
CVirtualData* PhaseVector(int n, bool degrees, AngleAt angleAt) {
  // A negative length is treated as 0, because casting it to size_t would ask for an enormous
  // vector.
  std::vector<double> angles(static_cast<std::size_t>(n > 0 ? n : 0));
  // The scaling comes before the unwrapping, because UnwrapPhases works with a full turn of 360 in
  // degrees and 2 pi in radians. Scaling afterwards would compare radians with a turn of 360.
  double scale = degrees ? kDegreesPerRadian : 1.0;
  for (int i = 0; i < n; ++i) angles[static_cast<std::size_t>(i)] = angleAt(i) * scale;
  // Unwrapping needs the angles in sample order, since each step uses the raw and unwrapped angle
  // before it.
  UnwrapPhases(angles, degrees);
  RealOut out(n);
  for (int i = 0; i < n; ++i) out.Put(i, angles[static_cast<std::size_t>(i)]);
  return out.Get();
}

void SetNameAndCounts(CFunction& f, int code) {
  const auto info = common::expressions::FindFunctionInfo(code);
  // A code that is not in the shared table leaves the name and the argument counts as the base
  // class set them.
  if (!info) return;
  f.SetName(CString(info->name));
  for (int n = 0; n < 5; ++n)
    if (common::expressions::AcceptsArgumentCount(code, n)) f.SetAcceptsArgCount(n, true);
}

// The shared rules for one value; every code that reaches them has the form.
ComplexValue Point1(int code, ComplexValue z) {
  return common::expressions::PointValue1(code, z).value_or(ComplexValue{});
}
ComplexValue Point2(int code, ComplexValue z1, ComplexValue z2) {
  return common::expressions::PointValue2(code, z1, z2).value_or(ComplexValue{});
}

}  // namespace

void UnwrapPhases(std::vector<double>& angles, bool degrees) {
  // A new unwrapper for each call keeps one vector's angles from affecting the next. The first
  // angle passes unchanged and becomes the starting point for the rest.
  PhaseUnwrapper unwrap(degrees);
  for (double& angle : angles) angle = unwrap(angle);
}

// ---- Factory

CFunction* CreateFunctionByCode(int code) {
  // Each call makes a new node, because a node keeps its own result and cannot be shared between
  // places in a tree that evaluate to different values.
  switch (code) {
    case kFnAddInverse:
      return new CAddInverse;
    case kFnArcTan:
      return new CArcTan;
    case kFnArcTan2:
      return new CArcTan2;
    case kFnCosine:
      return new CCosine;
    case kFnDecibel:
      return new CDecibel;
    case kFnDerivative:
      return new CDerivative;
    case kFnDivide:
      return new CDivide;
    case kFnGroupDelay:
      return new CGroupDelay;
    case kFnImaginary:
      return new CImaginary;
    case kFnIntegral:
      return new CIntegral;
    case kFnLog10:
      return new CLog10;
    case kFnNaturalLog:
      return new CNaturalLog;
    case kFnMagnitude:
      return new CMagnitude;
    case kFnMultInverse:
      return new CMultInverse;
    case kFnPhase:
      return new CPhase;
    case kFnPhaseDeg:
      return new CPhase_Deg;
    case kFnPower:
      return new CPower;
    case kFnMultiply:
      return new CMultiply;
    case kFnReal:
      return new CReal;
    case kFnSin:
      return new CSin;
    case kFnSqrt:
      return new CSqrt;
    case kFnSubtract:
      return new CSubtract;
    case kFnSum:
      return new CAddFn;
    case kFnTangent:
      return new CTangent;
    case kFnExponential:
      return new CExponential;
    case kFnNoOp:
      return new CNoOp;
    case kFnRMS:
      return new CRMS;
    case kFnAbsValue:
      return new CAbsValue;
    default:
      return nullptr;
  }
}

// ---- Constructors: display name and accepted argument counts.

#define ZX_CONSTRUCTOR(Class, code) \
  Class::Class() { SetNameAndCounts(*this, code); }

// The code given here should be the one the class passes to Point1 or Point2. With two different
// codes a node would carry the name and argument counts of one function and compute the points of
// another.
ZX_CONSTRUCTOR(CAddInverse, kFnAddInverse)
ZX_CONSTRUCTOR(CArcTan, kFnArcTan)
ZX_CONSTRUCTOR(CArcTan2, kFnArcTan2)
ZX_CONSTRUCTOR(CCosine, kFnCosine)
ZX_CONSTRUCTOR(CDecibel, kFnDecibel)
ZX_CONSTRUCTOR(CDivide, kFnDivide)
ZX_CONSTRUCTOR(CImaginary, kFnImaginary)
ZX_CONSTRUCTOR(CLog10, kFnLog10)
ZX_CONSTRUCTOR(CNaturalLog, kFnNaturalLog)
ZX_CONSTRUCTOR(CMagnitude, kFnMagnitude)
ZX_CONSTRUCTOR(CMultInverse, kFnMultInverse)
ZX_CONSTRUCTOR(CPhase, kFnPhase)
ZX_CONSTRUCTOR(CPhase_Deg, kFnPhaseDeg)
ZX_CONSTRUCTOR(CPower, kFnPower)
ZX_CONSTRUCTOR(CMultiply, kFnMultiply)
ZX_CONSTRUCTOR(CReal, kFnReal)
ZX_CONSTRUCTOR(CSin, kFnSin)
ZX_CONSTRUCTOR(CSqrt, kFnSqrt)
ZX_CONSTRUCTOR(CSubtract, kFnSubtract)
ZX_CONSTRUCTOR(CAddFn, kFnSum)
ZX_CONSTRUCTOR(CTangent, kFnTangent)
ZX_CONSTRUCTOR(CExponential, kFnExponential)
ZX_CONSTRUCTOR(CNoOp, kFnNoOp)
ZX_CONSTRUCTOR(CAbsValue, kFnAbsValue)

#undef ZX_CONSTRUCTOR

// ---- Element-wise functions of one argument

CVirtualData* CAddInverse::EvaluateVector(CVirtualData* v) {
  // Negating a real sample turns its imaginary 0 into -0.0, which still compares equal to zero in
  // Put, so a real argument gives a result without imaginary samples.
  return KeepResult(MapToComplex(v, [](ComplexValue z) { return -z; }));
}
CVirtualData* CAddInverse::EvaluateScalar(CVirtualData* s) {
  // The result is a complex scalar even for a real argument, whose imaginary part is then simply
  // zero.
  return KeepResult(ComplexScalar(-s->GetComplexValue()));
}
// Point forms return their number by value and do not call KeepResult, so a result kept from a
// whole-value evaluation stays in place.
ComplexValue CAddInverse::PointValue1(ComplexValue z) { return Point1(kFnAddInverse, z); }

namespace {
// These wrappers give MapAnalytic and ScalarAnalytic functions with one definite signature. The
// standard names are overloaded, so a template parameter could not be deduced from std::exp alone.
ComplexValue ComplexExp(ComplexValue z) { return std::exp(z); }
ComplexValue ComplexSin(ComplexValue z) { return std::sin(z); }
ComplexValue ComplexCos(ComplexValue z) { return std::cos(z); }
ComplexValue ComplexTan(ComplexValue z) { return std::tan(z); }
double RealExp(double x) { return std::exp(x); }
double RealSin(double x) { return std::sin(x); }
double RealCos(double x) { return std::cos(x); }
double RealTan(double x) { return std::tan(x); }
}  // namespace

CVirtualData* CExponential::EvaluateVector(CVirtualData* v) {
  return KeepResult(MapAnalytic(v, RealExp, ComplexExp));
}
CVirtualData* CExponential::EvaluateScalar(CVirtualData* s) {
  return KeepResult(ScalarAnalytic(s, RealExp, ComplexExp));
}
ComplexValue CExponential::PointValue1(ComplexValue z) { return Point1(kFnExponential, z); }

CVirtualData* CSin::EvaluateVector(CVirtualData* v) {
  return KeepResult(MapAnalytic(v, RealSin, ComplexSin));
}
CVirtualData* CSin::EvaluateScalar(CVirtualData* s) {
  return KeepResult(ScalarAnalytic(s, RealSin, ComplexSin));
}
ComplexValue CSin::PointValue1(ComplexValue z) { return Point1(kFnSin, z); }

CVirtualData* CCosine::EvaluateVector(CVirtualData* v) {
  return KeepResult(MapAnalytic(v, RealCos, ComplexCos));
}
CVirtualData* CCosine::EvaluateScalar(CVirtualData* s) {
  return KeepResult(ScalarAnalytic(s, RealCos, ComplexCos));
}
ComplexValue CCosine::PointValue1(ComplexValue z) { return Point1(kFnCosine, z); }

CVirtualData* CTangent::EvaluateVector(CVirtualData* v) {
  return KeepResult(MapAnalytic(v, RealTan, ComplexTan));
}
CVirtualData* CTangent::EvaluateScalar(CVirtualData* s) {
  return KeepResult(ScalarAnalytic(s, RealTan, ComplexTan));
}
ComplexValue CTangent::PointValue1(ComplexValue z) { return Point1(kFnTangent, z); }

CVirtualData* CAbsValue::EvaluateVector(CVirtualData* v) {
  // Modulus also has a form that takes the two parts separately, so its bare name would be
  // ambiguous here and a lambda picks the form.
  return KeepResult(MapToReal(v, [](ComplexValue z) { return Modulus(z); }));
}
CVirtualData* CAbsValue::EvaluateScalar(CVirtualData* s) {
  return KeepResult(RealScalar(Modulus(s->GetComplexValue())));
}
ComplexValue CAbsValue::PointValue1(ComplexValue z) { return Point1(kFnAbsValue, z); }

// The logarithm is taken of the modulus, so the result is real even for a negative or complex
// argument. For -1 the modulus is 1 and the answer is 0, with no imaginary part to carry the sign.
CVirtualData* CNaturalLog::EvaluateVector(CVirtualData* v) {
  return KeepResult(MapToReal(v, LnOfModulus));
}
CVirtualData* CNaturalLog::EvaluateScalar(CVirtualData* s) {
  return KeepResult(RealScalar(LnOfModulus(s->GetComplexValue())));
}
ComplexValue CNaturalLog::PointValue1(ComplexValue z) { return Point1(kFnNaturalLog, z); }

CVirtualData* CLog10::EvaluateVector(CVirtualData* v) {
  return KeepResult(MapToReal(v, Log10OfModulus));
}
CVirtualData* CLog10::EvaluateScalar(CVirtualData* s) {
  return KeepResult(RealScalar(Log10OfModulus(s->GetComplexValue())));
}
ComplexValue CLog10::PointValue1(ComplexValue z) { return Point1(kFnLog10, z); }

// The result is a real vector for complex arguments too, since ArcTanRule turns both parts of a
// sample into one real number.
CVirtualData* CArcTan::EvaluateVector(CVirtualData* v) {
  return KeepResult(MapToReal(v, ArcTanRule));
}
CVirtualData* CArcTan::EvaluateScalar(CVirtualData* s) {
  return KeepResult(RealScalar(ArcTanRule(s->GetComplexValue())));
}
ComplexValue CArcTan::PointValue1(ComplexValue z) { return Point1(kFnArcTan, z); }

CVirtualData* CSqrt::EvaluateVector(CVirtualData* v) {
  Reader in(v);
  int n = v->GetLength();
  if (v->IsComplex()) return KeepResult(MapToComplex(v, PrincipalSqrt));
  // A real argument keeps a result without imaginary samples unless a sample is negative.
  bool negative = false;
  // The scan ends at the first negative sample. Samples 4 and 9 stay on the real path and give 2
  // and 3, while 4 and -9 go to PrincipalSqrt, where the second root, 3i, makes Put add the
  // imaginary samples. A NaN is not below zero, so it does not leave the real path by itself.
  for (int i = 0; i < n && !negative; ++i) negative = in.re(i) < 0.0;
  if (!negative) {
    // ComplexOut is used here too, so the result is a CComplexVector on both paths and its type
    // does not depend on the signs of the samples.
    ComplexOut out(n, false);
    for (int i = 0; i < n; ++i) out.Put(i, {std::sqrt(in.re(i)), 0.0});
    return KeepResult(out.Get());
  }
  return KeepResult(MapToComplex(v, PrincipalSqrt));
}
CVirtualData* CSqrt::EvaluateScalar(CVirtualData* s) {
  ComplexValue root = PrincipalSqrt(s->GetComplexValue());
  auto* out = new CRealScalar;
  out->SetValue(root.real(), root.imag());
  return KeepResult(out);
}
ComplexValue CSqrt::PointValue1(ComplexValue z) { return Point1(kFnSqrt, z); }

CVirtualData* CMultInverse::EvaluateVector(CVirtualData* v) {
  // A zero sample gives the no-result pair instead of a division by zero, and this form shows no
  // warning, unlike the vector forms of CDivide.
  return KeepResult(MapToComplex(v, [](ComplexValue z) { return DivideOrNoResult(1.0, z); }));
}
CVirtualData* CMultInverse::EvaluateScalar(CVirtualData* s) {
  return KeepResult(ComplexScalar(DivideOrNoResult(1.0, s->GetComplexValue())));
}
ComplexValue CMultInverse::PointValue1(ComplexValue z) { return Point1(kFnMultInverse, z); }

CVirtualData* CReal::EvaluateVector(CVirtualData* v) {
  int n = v->GetLength();
  auto* out = new CRealVector(n);
  if (v->IsComplexVector()) {
    CDoubleArray* re = static_cast<CComplexVector*>(v)->GetRealArray();
    // There is no loop over the samples: the argument's real array is handed to the result, and
    // its count goes with it. With a missing or empty array, or a value that is not a sample
    // vector, the result stays as constructed with length n. Code that changes these samples in
    // place has to remember where the array came from.
    if (re && re->GetSize() > 0) {
      out->ShareRealArray(re);
      out->SetCount(v->GetCount());
    }
  }
  return KeepResult(out);
}
CVirtualData* CReal::EvaluateScalar(CVirtualData* s) {
  return KeepResult(RealScalar(s->GetRealValue()));
}
ComplexValue CReal::PointValue1(ComplexValue z) { return Point1(kFnReal, z); }

CVirtualData* CImaginary::EvaluateVector(CVirtualData* v) {
  int n = v->GetLength();
  auto* out = new CRealVector(n);
  if (v->IsComplexVector()) {
    CDoubleArray* im = static_cast<CComplexVector*>(v)->GetImagArray();
    // The imaginary array of the argument takes the place of the result's real array. A real
    // argument has no such samples, so the vector made above is returned as constructed.
    if (im && im->GetSize() > 0) out->ShareRealArray(im);
  }
  return KeepResult(out);
}
CVirtualData* CImaginary::EvaluateScalar(CVirtualData* s) {
  return KeepResult(RealScalar(s->GetImagValue()));
}
ComplexValue CImaginary::PointValue1(ComplexValue z) { return Point1(kFnImaginary, z); }

CVirtualData* CNoOp::EvaluateVector(CVirtualData* v) {
  int n = v->GetLength();
  // A new vector is built around the argument's arrays instead of returning v, so the result this
  // node keeps is a different object from its argument.
  auto* out = new CComplexVector(n);
  if (v->IsComplexVector()) {
    auto* in = static_cast<CComplexVector*>(v);
    out->ShareRealArray(in->GetRealArray());
    // Without an imaginary array in the argument, the result keeps the imaginary samples its
    // constructor gave it.
    if (in->GetImagArray()) out->ShareImagArray(in->GetImagArray());
  }
  return KeepResult(out);
}

// ---- Functions of one value or of two (real part of each: x, then y)

namespace {
// Mag of one vector: the modulus where both parts exist, the absolute value of the one part
// where only one does; no real array gives zeros.
CVirtualData* MagnitudeVector(CVirtualData* v, bool decibels) {
  int n = v->GetLength();
  RealOut out(n);
  // A length of -1 stands for a part that is not there, so every index test against it fails.
  int reLength = -1;
  int imLength = -1;
  if (v->IsComplexVector()) {
    auto* cv = static_cast<CComplexVector*>(v);
    reLength = cv->GetRealLength();
    imLength = cv->GetImagLength();
  } else {
    // A value that is not a sample vector counts as n real samples, so its magnitude is the
    // absolute value of the real part.
    reLength = n;
  }
  Reader in(v);
  // The choice is made for each sample, because the two parts may differ in length. With 4 real
  // and 2 imaginary samples, samples 0 and 1 use the modulus and samples 2 and 3 the absolute
  // value of the real part.
  for (int i = 0; i < n; ++i) {
    double m = 0.0;
    if (reLength < 0)
      m = 0.0;
    else if (i < reLength && i < imLength)
      m = Modulus(in.re(i), in.im(i));
    else if (i < reLength)
      m = std::fabs(in.re(i));
    else if (i < imLength)
      m = std::fabs(in.im(i));
    // The conversion comes last, so a sample without data reaches Decibels as a magnitude of 0 and
    // is treated like a measured zero.
    out.Put(i, decibels ? Decibels(m) : m);
  }
  return out.Get();
}

// Real vector of a two-argument rule f(x, y) over the real parts.
template <typename F>
CVirtualData* PairVV(CVirtualData* a, CVirtualData* b, int n, int computed, F f) {
  // Only the real parts reach f, x from a and y from b; imaginary parts of either operand have no
  // effect. Capturing f by reference is enough, as RealVV has finished with it before this
  // returns.
  return RealVV(a, b, n, computed,
                [&f](ComplexValue x, ComplexValue y) { return f(x.real(), y.real()); });
}
}  // namespace

CVirtualData* CMagnitude::EvaluateVector(CVirtualData* v) {
  return KeepResult(MagnitudeVector(v, false));
}
CVirtualData* CMagnitude::EvaluateScalar(CVirtualData* s) {
  return KeepResult(RealScalar(Modulus(s->GetComplexValue())));
}
ComplexValue CMagnitude::PointValue1(ComplexValue z) { return Point1(kFnMagnitude, z); }
CVirtualData* CMagnitude::EvaluateVectorVector(CVirtualData* a, CVirtualData* b) {
  int n = CommonLength(*a, *b);
  // Passing n for both lengths means no zero-filled tail: vectors of 5 and 3 samples give three
  // magnitudes.
  return KeepResult(PairVV(a, b, n, n, [](double x, double y) { return Modulus(x, y); }));
}
CVirtualData* CMagnitude::EvaluateVectorScalar(CVirtualData* a, CVirtualData* b) {
  int n = a->GetLength();
  return KeepResult(PairVV(a, b, n, n, [](double x, double y) { return Modulus(x, y); }));
}
CVirtualData* CMagnitude::EvaluateScalarVector(CVirtualData* a, CVirtualData* b) {
  int n = b->GetLength();
  return KeepResult(PairVV(a, b, n, n, [](double x, double y) { return Modulus(x, y); }));
}
CVirtualData* CMagnitude::EvaluateScalarScalar(CVirtualData* a, CVirtualData* b) {
  // Real parts 3 and 4 of two scalars give 5, the same as the one-argument form finds for the
  // single scalar 3+4i.
  return KeepResult(RealScalar(Modulus(a->GetRealValue(), b->GetRealValue())));
}
ComplexValue CMagnitude::PointValue2(ComplexValue z1, ComplexValue z2) {
  return Point2(kFnMagnitude, z1, z2);
}

namespace {
// The two-argument forms below share this rule, so vectors and scalars get their decibels from the
// same steps.
double DecibelsOf(double x, double y) { return Decibels(Modulus(x, y)); }
}  // namespace

CVirtualData* CDecibel::EvaluateVector(CVirtualData* v) {
  return KeepResult(MagnitudeVector(v, true));
}
CVirtualData* CDecibel::EvaluateScalar(CVirtualData* s) {
  return KeepResult(RealScalar(Decibels(Modulus(s->GetComplexValue()))));
}
ComplexValue CDecibel::PointValue1(ComplexValue z) { return Point1(kFnDecibel, z); }
CVirtualData* CDecibel::EvaluateVectorVector(CVirtualData* a, CVirtualData* b) {
  int n = CommonLength(*a, *b);
  return KeepResult(PairVV(a, b, n, n, DecibelsOf));
}
CVirtualData* CDecibel::EvaluateVectorScalar(CVirtualData* a, CVirtualData* b) {
  int n = a->GetLength();
  return KeepResult(PairVV(a, b, n, n, DecibelsOf));
}
CVirtualData* CDecibel::EvaluateScalarVector(CVirtualData* a, CVirtualData* b) {
  int n = b->GetLength();
  return KeepResult(PairVV(a, b, n, n, DecibelsOf));
}
CVirtualData* CDecibel::EvaluateScalarScalar(CVirtualData* a, CVirtualData* b) {
  return KeepResult(RealScalar(DecibelsOf(a->GetRealValue(), b->GetRealValue())));
}
ComplexValue CDecibel::PointValue2(ComplexValue z1, ComplexValue z2) {
  return Point2(kFnDecibel, z1, z2);
}

// Ph and Ph_deg share their rules; only the unit differs.
#define ZX_PHASE_FUNCTION(Class, degrees, code)                                                    \
  CVirtualData* Class::EvaluateVector(CVirtualData* v) {                                           \
    Reader in(v);                                                                                  \
    return KeepResult(                                                                             \
        PhaseVector(v->GetLength(), degrees, [&in](int i) { return Angle(in.re(i), in.im(i)); })); \
  }                                                                                                \
  CVirtualData* Class::EvaluateScalar(CVirtualData* s) {                                           \
    return KeepResult(RealScalar(Angle(s->GetRealValue(), s->GetImagValue()) *                     \
                                 (degrees ? kDegreesPerRadian : 1.0)));                            \
  }                                                                                                \
  ComplexValue Class::PointValue1(ComplexValue z) { return Point1(code, z); }                      \
  CVirtualData* Class::EvaluateVectorVector(CVirtualData* a, CVirtualData* b) {                    \
    Reader ra(a), rb(b);                                                                           \
    return KeepResult(PhaseVector(CommonLength(*a, *b), degrees,                                   \
                                  [&](int i) { return Angle(ra.re(i), rb.re(i)); }));              \
  }                                                                                                \
  CVirtualData* Class::EvaluateVectorScalar(CVirtualData* a, CVirtualData* b) {                    \
    Reader ra(a), rb(b);                                                                           \
    return KeepResult(                                                                             \
        PhaseVector(a->GetLength(), degrees, [&](int i) { return Angle(ra.re(i), rb.re(i)); }));   \
  }                                                                                                \
  CVirtualData* Class::EvaluateScalarVector(CVirtualData* a, CVirtualData* b) {                    \
    Reader ra(a), rb(b);                                                                           \
    return KeepResult(                                                                             \
        PhaseVector(b->GetLength(), degrees, [&](int i) { return Angle(ra.re(i), rb.re(i)); }));   \
  }                                                                                                \
  CVirtualData* Class::EvaluateScalarScalar(CVirtualData* a, CVirtualData* b) {                    \
    return KeepResult(RealScalar(Angle(a->GetRealValue(), b->GetRealValue()) *                     \
                                 (degrees ? kDegreesPerRadian : 1.0)));                            \
  }                                                                                                \
  ComplexValue Class::PointValue2(ComplexValue z1, ComplexValue z2) { return Point2(code, z1, z2); }

// With one argument the angle is that of its real and imaginary parts; with two, x is the real
// part of the first and y that of the second. Vector forms unwrap along the samples, but scalar
// and point forms have no neighbouring sample and give the plain angle. A vector's answer can
// therefore differ by whole turns from the point answer for the same sample.
ZX_PHASE_FUNCTION(CPhase, false, kFnPhase)
ZX_PHASE_FUNCTION(CPhase_Deg, true, kFnPhaseDeg)
#undef ZX_PHASE_FUNCTION

CVirtualData* CArcTan2::EvaluateVector(CVirtualData* v) {
  // This is the angle that Ph starts from, but without unwrapping, so neighbouring samples may
  // jump by a full turn. Angle takes x first and then y, the reverse of std::atan2.
  return KeepResult(MapToReal(v, [](ComplexValue z) { return Angle(z.real(), z.imag()); }));
}
CVirtualData* CArcTan2::EvaluateScalar(CVirtualData* s) {
  return KeepResult(RealScalar(Angle(s->GetRealValue(), s->GetImagValue())));
}
ComplexValue CArcTan2::PointValue1(ComplexValue z) { return Point1(kFnArcTan2, z); }
CVirtualData* CArcTan2::EvaluateVectorVector(CVirtualData* a, CVirtualData* b) {
  // Unlike the phase functions, the result keeps the length of the first vector. With 5 and 3
  // samples the last two results are 0, which are fill values and not angles.
  return KeepResult(PairVV(a, b, a->GetLength(), CommonLength(*a, *b), Angle));
}
CVirtualData* CArcTan2::EvaluateVectorScalar(CVirtualData* a, CVirtualData* b) {
  int n = a->GetLength();
  return KeepResult(PairVV(a, b, n, n, Angle));
}
CVirtualData* CArcTan2::EvaluateScalarVector(CVirtualData* a, CVirtualData* b) {
  int n = b->GetLength();
  return KeepResult(PairVV(a, b, n, n, Angle));
}
CVirtualData* CArcTan2::EvaluateScalarScalar(CVirtualData* a, CVirtualData* b) {
  return KeepResult(RealScalar(Angle(a->GetRealValue(), b->GetRealValue())));
}
ComplexValue CArcTan2::PointValue2(ComplexValue z1, ComplexValue z2) {
  return Point2(kFnArcTan2, z1, z2);
}

// ---- Arithmetic

namespace {
// Lambdas rather than functions, so that the element loops inline them.
constexpr auto Sum = [](ComplexValue a, ComplexValue b) { return a + b; };
constexpr auto Difference = [](ComplexValue a, ComplexValue b) { return a - b; };
}  // namespace

CVirtualData* CAddFn::EvaluateVectorVector(CVirtualData* a, CVirtualData* b) {
  // The first operand sets the length, so the order matters for unequal vectors. With 5 and 3
  // samples the sum has five, the last two 0; with 3 and 5 it has three. The extra samples of a
  // are not carried over into the sum.
  return KeepResult(ComplexVV(a, b, a->GetLength(), CommonLength(*a, *b), Sum));
}
CVirtualData* CAddFn::EvaluateVectorScalar(CVirtualData* a, CVirtualData* b) {
  int n = a->GetLength();
  return KeepResult(ComplexVV(a, b, n, n, Sum));
}
CVirtualData* CAddFn::EvaluateScalarVector(CVirtualData* a, CVirtualData* b) {
  int n = b->GetLength();
  return KeepResult(ComplexVV(a, b, n, n, Sum));
}
CVirtualData* CAddFn::EvaluateScalarScalar(CVirtualData* a, CVirtualData* b) {
  return KeepResult(ComplexScalar(a->GetComplexValue() + b->GetComplexValue()));
}
ComplexValue CAddFn::PointValue2(ComplexValue z1, ComplexValue z2) {
  return Point2(kFnSum, z1, z2);
}

CVirtualData* CSubtract::EvaluateVectorVector(CVirtualData* a, CVirtualData* b) {
  int n = CommonLength(*a, *b);
  // The result ends at the common length, unlike that of CAddFn: 5 and 3 samples give three
  // differences and no zeros after them.
  return KeepResult(ComplexVV(a, b, n, n, Difference));
}
CVirtualData* CSubtract::EvaluateVectorScalar(CVirtualData* a, CVirtualData* b) {
  int n = a->GetLength();
  return KeepResult(ComplexVV(a, b, n, n, Difference));
}
CVirtualData* CSubtract::EvaluateScalarVector(CVirtualData* a, CVirtualData* b) {
  int n = b->GetLength();
  // The scalar has to stay on the left, since the difference changes sign when its operands are
  // swapped; CMultiply can swap them.
  return KeepResult(ComplexVV(a, b, n, n, Difference));
}
CVirtualData* CSubtract::EvaluateScalarScalar(CVirtualData* a, CVirtualData* b) {
  return KeepResult(ComplexScalar(a->GetComplexValue() - b->GetComplexValue()));
}
ComplexValue CSubtract::PointValue2(ComplexValue z1, ComplexValue z2) {
  return Point2(kFnSubtract, z1, z2);
}

CVirtualData* CMultiply::EvaluateVectorVector(CVirtualData* a, CVirtualData* b) {
  // Lengths follow the rule of CAddFn, so samples of a past the end of b become 0 and are not kept
  // unmultiplied.
  return KeepResult(ComplexVV(a, b, a->GetLength(), CommonLength(*a, *b), Product));
}
CVirtualData* CMultiply::EvaluateVectorScalar(CVirtualData* a, CVirtualData* b) {
  int n = a->GetLength();
  return KeepResult(ComplexVV(a, b, n, n, Product));
}
CVirtualData* CMultiply::EvaluateScalarVector(CVirtualData* a, CVirtualData* b) {
  // The order of the factors does not matter, so the vector is passed first and the form above
  // does the work, including the KeepResult call.
  return EvaluateVectorScalar(b, a);
}
CVirtualData* CMultiply::EvaluateScalarScalar(CVirtualData* a, CVirtualData* b) {
  return KeepResult(ComplexScalar(Product(a->GetComplexValue(), b->GetComplexValue())));
}
ComplexValue CMultiply::PointValue2(ComplexValue z1, ComplexValue z2) {
  return Point2(kFnMultiply, z1, z2);
}

namespace {
// Divides sample by sample; a zero divisor gives kNoResult in both parts and one warning
// per evaluation.
CVirtualData* DivideVectors(CVirtualData* a, CVirtualData* b, int n, int computed) {
  bool warned = false;
  CVirtualData* out = ComplexVV(a, b, n, computed, [&warned](ComplexValue x, ComplexValue y) {
    // The flag is set only for samples that are really divided, so the zero-filled tail causes no
    // warning. A divisor of -0.0 also counts as zero.
    if (y.real() == 0.0 && y.imag() == 0.0) warned = true;
    return DivideOrNoResult(x, y);
  });
  // The message waits until the loop has ended. A scalar divisor of 0 over 1000 samples sets the
  // flag 1000 times but opens one message box.
  if (warned) FunctionsWarn("Denominator is zero");
  return out;
}
}  // namespace

CVirtualData* CDivide::EvaluateVectorVector(CVirtualData* a, CVirtualData* b) {
  return KeepResult(DivideVectors(a, b, a->GetLength(), CommonLength(*a, *b)));
}
CVirtualData* CDivide::EvaluateVectorScalar(CVirtualData* a, CVirtualData* b) {
  int n = a->GetLength();
  return KeepResult(DivideVectors(a, b, n, n));
}
CVirtualData* CDivide::EvaluateScalarVector(CVirtualData* a, CVirtualData* b) {
  int n = b->GetLength();
  return KeepResult(DivideVectors(a, b, n, n));
}
CVirtualData* CDivide::EvaluateScalarScalar(CVirtualData* a, CVirtualData* b) {
  // A zero denominator gives the no-result pair here as well, but without the message that the
  // vector forms show.
  return KeepResult(ComplexScalar(DivideOrNoResult(a->GetComplexValue(), b->GetComplexValue())));
}
ComplexValue CDivide::PointValue2(ComplexValue z1, ComplexValue z2) {
  return Point2(kFnDivide, z1, z2);
}

namespace {
constexpr const char* kFunctionsOnlyRealPower = "Power function only operates with real power";
constexpr const char* kScalarPower = "Power function requires a scalar power";
constexpr const char* kRealPower = "Power function requires a real power";

CVirtualData* PowerVector(CVirtualData* a, double p, int n) {
  // The kind of base is settled once for the whole vector and passed with each sample. A sample
  // with a zero imaginary part in a complex vector is therefore raised by the complex rule, like
  // its neighbours.
  bool complexBase = a->IsComplex();
  Reader in(a);
  ComplexOut out(n, complexBase);
  for (int i = 0; i < n; ++i) out.Put(i, RaiseTo(in.at(i), p, complexBase));
  return out.Get();
}

CVirtualData* PowerScalar(CVirtualData* a, double p) {
  // Here too RaiseTo is told whether the base is complex by its type and not by its imaginary
  // part.
  return ComplexScalar(RaiseTo(a->GetComplexValue(), p, a->IsComplex()));
}
}  // namespace

CVirtualData* CPower::EvaluateVectorVector(CVirtualData* a, CVirtualData* b) {
  // The warnings do not stop the evaluation; the real part of the first sample of b is then used
  // as the power. With a real b of 2, 3 and 4, one message appears and the base samples are
  // squared.
  if (b->IsComplex()) FunctionsWarn(kFunctionsOnlyRealPower);
  if (b->GetLength() > 1) FunctionsWarn(kScalarPower);
  return KeepResult(PowerVector(a, b->GetReal(0), CommonLength(*a, *b)));
}
CVirtualData* CPower::EvaluateVectorScalar(CVirtualData* a, CVirtualData* b) {
  if (b->IsComplex()) FunctionsWarn(kFunctionsOnlyRealPower);
  return KeepResult(PowerVector(a, b->GetRealValue(), a->GetLength()));
}
CVirtualData* CPower::EvaluateScalarVector(CVirtualData* a, CVirtualData* b) {
  if (b->IsComplex()) FunctionsWarn(kRealPower);
  if (b->GetLength() > 1) FunctionsWarn(kScalarPower);
  // A scalar base gives a scalar answer, not a vector as long as b. Base 2 with powers 3, 4 and 5
  // gives the single value 8 after the message.
  return KeepResult(PowerScalar(a, b->GetReal(0)));
}
CVirtualData* CPower::EvaluateScalarScalar(CVirtualData* a, CVirtualData* b) {
  if (b->IsComplex()) FunctionsWarn(kRealPower);
  // After the warning a complex power counts by its real part alone, so 2 to the power 3+1i gives
  // 8.
  return KeepResult(PowerScalar(a, b->GetRealValue()));
}
ComplexValue CPower::PointValue2(ComplexValue z1, ComplexValue z2) {
  // The power arrives here as a complex number and goes to the shared rule as it is; this form
  // shows no message of its own.
  return Point2(kFnPower, z1, z2);
}

}  // namespace zantrax
