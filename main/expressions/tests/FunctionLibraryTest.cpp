/*
 * Checks the expression function library: the table that turns codes into functions, and the
 * numbers, flags, messages and object sharing those functions produce. Most tests create a
 * function with Make, feed it arguments held by the fixture's Values, and compare copied samples
 * through ExpectNear. The same operation is often run in vector, scalar and point form, because
 * the forms can differ, for example in unwrapping or in warning. Lifetime follows reference
 * counts, so functions and nodes end through Release. Warnings collect in Messages(), and a test
 * that checks several evaluations clears it in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/TestSupport.h"
#include "zantrax/expressions/ExpressionContext.h"
#include "zantrax/expressions/Functions.h"
#include "zantrax/expressions/expr.h"

using namespace zantrax;
using platform::testing::Messages;

namespace {

constexpr double kPi = std::numbers::pi;

// Values made for a test, released when it ends.
class Values {
 public:
  ~Values() {
    for (CVirtualData* v : held_) v->Release();
  }
  // A new value starts with a count of zero, and the first Release on such a value destroys it.
  // Retaining here means that a function which retains and then releases its argument brings the
  // count back to 1, not to destruction.
  CVirtualData* Keep(CVirtualData* v) {
    v->Retain();
    held_.push_back(v);
    return v;
  }
  CVirtualData* Real(std::initializer_list<double> samples) {
    auto* v = new CRealVector(static_cast<int>(samples.size()));
    int i = 0;
    for (double s : samples) v->PutRealAt(i++, s);
    return Keep(v);
  }
  CVirtualData* Complex(std::initializer_list<ComplexValue> samples) {
    auto* v = new CComplexVector(static_cast<int>(samples.size()));
    int i = 0;
    for (ComplexValue s : samples) v->PutComplexAt(i++, s.real(), s.imag());
    return Keep(v);
  }
  CVirtualData* RealScalar(double re) { return Keep(new CRealScalar(re)); }
  CVirtualData* ComplexScalar(double re, double im) { return Keep(new CComplexScalar(re, im)); }

 private:
  std::vector<CVirtualData*> held_;
};

// The samples are copied out, so the list stays valid whatever later happens to the vector. A
// scalar has length -1 and gives an empty list, so scalar results are read through GetRealValue.
std::vector<double> Reals(CVirtualData* v) {
  std::vector<double> out;
  for (int i = 0; i < v->GetLength(); ++i) out.push_back(v->GetReal(i));
  return out;
}

// The loop runs over GetLength, not GetImagLength, so a vector without an imaginary array still
// gives one entry per real sample, read as 0.
std::vector<double> Imags(CVirtualData* v) {
  std::vector<double> out;
  for (int i = 0; i < v->GetLength(); ++i) out.push_back(v->GetImag(i));
  return out;
}

// The size check is an ASSERT because the loop indexes both lists. On failure it leaves only this
// helper, and the calling test carries on with its next statement. The tolerance is absolute.
void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-12) << "sample " << i;
}

// The deleter calls Release in place of delete, because functions are reference counted and may be
// shared. One Release ends a function that nobody else has retained.
template <typename F>
std::unique_ptr<F, void (*)(CFunction*)> Make() {
  return {new F, [](CFunction* f) { f->Release(); }};
}

class FunctionLibrary : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no values carry over. The member outlives
  // the test body, so functions held by Make's pointers are released before the arguments they
  // were given.
  Values values;
};

// ---- The factory and the table

struct TableRow {
  int code;
  const char* name;
  std::vector<int> counts;
  // Stands for two flags at once: NeedsIndexVector and NeedsPreviousSample are expected to agree
  // in every row.
  bool needsIndex;
  bool phase;
};

TEST_F(FunctionLibrary, EveryCodeMakesItsClassWithNameCountsAndFlags) {
  // The codes run from 0 to 28 with a gap at 26, which the next test expects to give no function.
  // Group delay is the one row that accepts a single argument and still needs the index vector;
  // the other index-dependent rows accept exactly two.
  const TableRow rows[] = {
      {0, "AddInverse", {1}, false, false}, {1, "atan", {1}, false, false},
      {2, "atan2", {1, 2}, false, false},   {3, "Cosine", {1}, false, false},
      {4, "DB", {1, 2}, false, false},      {5, "dx/dy", {2}, true, false},
      {6, "Divide", {2}, false, false},     {7, "Group delay", {1}, true, true},
      {8, "Im", {1}, false, false},         {9, "Integral", {2}, true, false},
      {10, "log10", {1}, false, false},     {11, "log", {1}, false, false},
      {12, "Mag", {1, 2}, false, false},    {13, "Multiplicative Inverse", {1}, false, false},
      {14, "Ph", {1, 2}, false, true},      {15, "Ph_deg", {1, 2}, false, true},
      {16, "Power", {2}, false, false},     {17, "Product", {2}, false, false},
      {18, "Re", {1}, false, false},        {19, "Sin", {1}, false, false},
      {20, "Sqrt", {1}, false, false},      {21, "Subtract", {2}, false, false},
      {22, "Sum", {2}, false, false},       {23, "Tangent", {1}, false, false},
      {24, "Exp", {1}, false, false},       {25, "No operation", {1}, false, false},
      {27, "RMS", {2}, true, false},        {28, "Absolute Value", {1}, false, false},
  };
  for (const TableRow& row : rows) {
    CFunction* f = CreateFunctionByCode(row.code);
    ASSERT_NE(f, nullptr) << row.code;
    EXPECT_EQ(f->GetName(), row.name);
    for (int n = 0; n < 5; ++n) {
      bool expected = std::find(row.counts.begin(), row.counts.end(), n) != row.counts.end();
      EXPECT_EQ(AcceptsArgCount(*f, n), expected) << row.name << " " << n;
    }
    EXPECT_EQ(f->NeedsIndexVector(), row.needsIndex) << row.name;
    EXPECT_EQ(f->NeedsPreviousSample(), row.needsIndex) << row.name;
    EXPECT_EQ(f->IsPhaseFunction(), row.phase) << row.name;
    CFunction* copy = f->Clone();
    EXPECT_EQ(copy->GetName(), row.name);
    // A clone starts with no references, so the single Release below is enough to destroy it.
    EXPECT_EQ(copy->GetRefs(), 0);
    copy->Release();
    f->Release();
  }
}

TEST_F(FunctionLibrary, CodesOutsideTheTableStoreNoFunction) {
  CFunctionalExpression node;
  // A valid code goes in first so that the failing code 26 has a stored function to clear. The
  // later codes start from an already empty node.
  EXPECT_NE(node.SetFunctionByCode(12), nullptr);
  EXPECT_EQ(node.GetFunction()->GetName(), "Mag");
  for (int code : {26, 29, -1}) {
    EXPECT_EQ(node.SetFunctionByCode(static_cast<std::int16_t>(code)), nullptr) << code;
    EXPECT_EQ(node.GetFunction(), nullptr);
  }
  EXPECT_EQ(CFunctionalExpression(nullptr, "x", 14).GetFunction()->GetName(), "Ph");
}

// ---- Magnitude, decibels, phases

TEST_F(FunctionLibrary, MagnitudeOfComplexAndRealVectors) {
  auto mag = Make<CMagnitude>();
  ExpectNear(Reals(mag->EvaluateVector(values.Complex({{3, 4}, {0, 0}}))), {5, 0});
  // A real vector's magnitude is its absolute value.
  CVirtualData* r = mag->EvaluateVector(values.Real({-2, 3}));
  EXPECT_TRUE(r->IsRealVector());
  ExpectNear(Reals(r), {2, 3});
  EXPECT_DOUBLE_EQ(mag->EvaluateScalar(values.ComplexScalar(-3, 4))->GetRealValue(), 5);
  ExpectNear(Reals(mag->EvaluateVectorScalar(values.Real({3, -3}), values.RealScalar(4))), {5, 5});
  // The real parts of the two arguments serve as the real and imaginary part of one number:
  // sqrt(3*3 + 4*4) = 5, with both 9s ignored.
  EXPECT_EQ(mag->PointValue2({3, 9}, {4, 9}), ComplexValue(5, 0));
  // The function itself holds the one reference to its latest result, so a caller that keeps a
  // result beyond the function has to retain it.
  EXPECT_EQ(mag->GetResult()->GetRefs(), 1);
}

TEST_F(FunctionLibrary, DecibelsMarkZeroMagnitudeAsNoResultInEveryForm) {
  auto db = Make<CDecibel>();
  ExpectNear(Reals(db->EvaluateVector(values.Complex({{10, 0}, {0, 0}}))), {20, kNoResult});
  EXPECT_DOUBLE_EQ(db->EvaluateScalar(values.RealScalar(100))->GetRealValue(), 40);
  EXPECT_DOUBLE_EQ(
      db->EvaluateScalarScalar(values.RealScalar(0), values.RealScalar(0))->GetRealValue(),
      kNoResult);
  // The real part alone carries the marker and the imaginary part stays 0, whereas the inverse and
  // the division put kNoResult in both parts.
  EXPECT_EQ(db->PointValue1({0, 0}), ComplexValue(kNoResult, 0));
  EXPECT_EQ(db->PointValue2({0, 0}, {0, 0}), ComplexValue(kNoResult, 0));
  EXPECT_NEAR(db->PointValue1({0, 10}).real(), 20, 1e-12);
}

TEST_F(FunctionLibrary, PhaseIsTheAngleOfTheComplexNumber) {
  auto ph = Make<CPhase>();
  EXPECT_DOUBLE_EQ(ph->EvaluateScalar(values.RealScalar(-1))->GetRealValue(), kPi);
  EXPECT_DOUBLE_EQ(ph->EvaluateScalar(values.ComplexScalar(0, 1))->GetRealValue(), kPi / 2);
  EXPECT_DOUBLE_EQ(ph->EvaluateScalar(values.ComplexScalar(0, -2))->GetRealValue(), -kPi / 2);
  EXPECT_DOUBLE_EQ(ph->EvaluateScalar(values.ComplexScalar(0, 0))->GetRealValue(), 0);
  EXPECT_DOUBLE_EQ(ph->PointValue1({0, 1}).real(), kPi / 2);
  EXPECT_DOUBLE_EQ(ph->PointValue2({0, 0}, {1, 0}).real(), kPi / 2);
  auto deg = Make<CPhase_Deg>();
  EXPECT_DOUBLE_EQ(deg->EvaluateScalar(values.ComplexScalar(1, 1))->GetRealValue(), 45);
  EXPECT_DOUBLE_EQ(
      deg->EvaluateScalarScalar(values.RealScalar(0), values.RealScalar(1))->GetRealValue(), 90);
}

TEST_F(FunctionLibrary, PhaseVectorsUnwrapThroughMinus180Degrees) {
  auto deg = Make<CPhase_Deg>();
  // Builds a sample of unit length at the given angle. Read back, its plain angle lies between
  // -180 and 180 degrees, so expected values beyond that range come from unwrapping.
  auto at = [](double degrees) {
    double r = degrees * kPi / 180;
    return ComplexValue(std::cos(r), std::sin(r));
  };
  // From -170 to 175 is a jump of 345 degrees, so 360 is taken off and 175 becomes -185. The
  // offset carries on to the next sample, where 165 becomes -195.
  ExpectNear(Reals(deg->EvaluateVector(values.Complex({at(-170), at(175), at(165)}))),
             {-170, -185, -195});
  // Upward through +180, and in radians.
  auto ph = Make<CPhase>();
  std::vector<double> up = Reals(ph->EvaluateVector(values.Complex({at(170), at(-175), at(-160)})));
  ExpectNear(up, {170 * kPi / 180, 185 * kPi / 180, 200 * kPi / 180});
  // The point form does not unwrap.
  EXPECT_NEAR(deg->PointValue1(at(175)).real(), 175, 1e-9);
}

TEST_F(FunctionLibrary, UnwrapKeepsJumpsBelowTheThreshold) {
  std::vector<double> angles = {10, -170, -100};
  UnwrapPhases(angles, true);
  ExpectNear(angles, {10, -170, -100});
  // The offset can go back to zero: 175 becomes -185, then -175 is only 10 degrees away and stays
  // as it is, then 170 becomes -190. The list is changed in place.
  std::vector<double> both = {-170, 175, -175, 170};
  UnwrapPhases(both, true);
  ExpectNear(both, {-170, -185, -175, -190});
}

TEST_F(FunctionLibrary, ArcTan2TakesTheFirstArgumentAsXAndTheSecondAsY) {
  auto atan2f = Make<CArcTan2>();
  // With x = 1, the angles for y = 1 and y = -1 are pi/4 and -pi/4. Swapped arguments would give
  // 3*pi/4 for the second sample, so a wrong order shows here.
  ExpectNear(Reals(atan2f->EvaluateScalarVector(values.RealScalar(1), values.Real({1, -1}))),
             {kPi / 4, -kPi / 4});
  ExpectNear(Reals(atan2f->EvaluateVectorScalar(values.Real({1, -1}), values.RealScalar(1))),
             {kPi / 4, 3 * kPi / 4});
  // Samples past the second vector's end stay 0.
  ExpectNear(Reals(atan2f->EvaluateVectorVector(values.Real({0, 1, 1}), values.Real({1, 1}))),
             {kPi / 2, kPi / 4, 0});
  EXPECT_DOUBLE_EQ(
      atan2f->EvaluateScalarScalar(values.RealScalar(0), values.RealScalar(-1))->GetRealValue(),
      -kPi / 2);
}

// ---- Element-wise functions of one argument

TEST_F(FunctionLibrary, AnalyticFunctionsOfARealArgumentAreReal) {
  struct Case {
    CFunction* f;
    double x;
    double expected;
  };
  const Case cases[] = {
      {new CCosine, 0, 1},        {new CSin, 0, 0},       {new CExponential, 0, 1},
      {new CTangent, kPi / 4, 1}, {new CAbsValue, -3, 3},
  };
  for (const Case& c : cases) {
    CVirtualData* v = c.f->EvaluateVector(values.Real({c.x}));
    EXPECT_FALSE(v->IsComplex()) << c.f->GetName();
    EXPECT_NEAR(v->GetReal(0), c.expected, 1e-12) << c.f->GetName();
    EXPECT_EQ(v->GetImag(0), 0.0) << c.f->GetName();
    CVirtualData* s = c.f->EvaluateScalar(values.RealScalar(c.x));
    EXPECT_NEAR(s->GetRealValue(), c.expected, 1e-12) << c.f->GetName();
    EXPECT_EQ(s->GetImagValue(), 0.0) << c.f->GetName();
    EXPECT_EQ(c.f->PointValue1({c.x, 0}).imag(), 0.0) << c.f->GetName();
    // The checks above are EXPECTs, which do not leave the test on failure, so a failed comparison
    // does not skip this Release.
    c.f->Release();
  }
}

TEST_F(FunctionLibrary, AnalyticFunctionsOfAComplexArgumentAreTheComplexFunctions) {
  const ComplexValue z(0.5, -1.25);
  struct Case {
    CFunction* f;
    ComplexValue expected;
  };
  const Case cases[] = {
      {new CCosine, std::cos(z)},  {new CSin, std::sin(z)},      {new CExponential, std::exp(z)},
      {new CTangent, std::tan(z)}, {new CAbsValue, std::abs(z)}, {new CAddInverse, -z},
      {new CMultInverse, 1.0 / z},
  };
  for (const Case& c : cases) {
    CVirtualData* v = c.f->EvaluateVector(values.Complex({z}));
    EXPECT_NEAR(v->GetReal(0), c.expected.real(), 1e-12) << c.f->GetName();
    EXPECT_NEAR(v->GetImag(0), c.expected.imag(), 1e-12) << c.f->GetName();
    CVirtualData* s = c.f->EvaluateScalar(values.ComplexScalar(z.real(), z.imag()));
    EXPECT_NEAR(s->GetRealValue(), c.expected.real(), 1e-12) << c.f->GetName();
    EXPECT_NEAR(s->GetImagValue(), c.expected.imag(), 1e-12) << c.f->GetName();
    ComplexValue p = c.f->PointValue1(z);
    EXPECT_NEAR(p.real(), c.expected.real(), 1e-12) << c.f->GetName();
    EXPECT_NEAR(p.imag(), c.expected.imag(), 1e-12) << c.f->GetName();
    c.f->Release();
  }
}

TEST_F(FunctionLibrary, LogarithmsTestTheModulus) {
  auto log10f = Make<CLog10>();
  EXPECT_NEAR(log10f->EvaluateScalar(values.ComplexScalar(-1, -1))->GetRealValue(),
              std::log10(std::sqrt(2.0)), 1e-12);
  // A negative sample is no error: -10 has modulus 10 and gives 1. It is the modulus of 0 that
  // gives kNoResult.
  ExpectNear(Reals(log10f->EvaluateVector(values.Real({100, 0, -10}))), {2, kNoResult, 1});
  ExpectNear(Reals(log10f->EvaluateVector(values.Complex({{-100, 0}}))), {2});
  EXPECT_EQ(log10f->PointValue1({0, 0}), ComplexValue(kNoResult, 0));
  auto ln = Make<CNaturalLog>();
  ExpectNear(Reals(ln->EvaluateVector(values.Real({1, 0, -std::exp(1.0)}))), {0, kNoResult, 1});
  EXPECT_NEAR(ln->PointValue1({-std::exp(2.0), 0}).real(), 2, 1e-12);
  EXPECT_NEAR(ln->EvaluateScalar(values.ComplexScalar(0, std::exp(1.0)))->GetRealValue(), 1, 1e-12);
}

TEST_F(FunctionLibrary, SquareRoots) {
  auto sqrtf = Make<CSqrt>();
  CVirtualData* s = sqrtf->EvaluateScalar(values.ComplexScalar(-4, 0));
  EXPECT_NEAR(s->GetRealValue(), 0, 1e-12);
  EXPECT_NEAR(s->GetImagValue(), 2, 1e-12);
  CVirtualData* v = sqrtf->EvaluateVector(values.Real({4, 9}));
  ExpectNear(Reals(v), {2, 3});
  EXPECT_EQ(v->GetImagLength(), -1);  // no imaginary samples
  // A negative real sample has the principal root j*sqrt(-x).
  CVirtualData* negative = sqrtf->EvaluateVector(values.Real({-9, 4}));
  // sqrt(-9) is j3 and sqrt(4) is 2, so one negative sample is enough to give the result an
  // imaginary array, here 3 and 0.
  ExpectNear(Reals(negative), {0, 2});
  ExpectNear(Imags(negative), {3, 0});
  CVirtualData* c = sqrtf->EvaluateVector(values.Complex({{0, 2}}));
  EXPECT_NEAR(c->GetReal(0), 1, 1e-12);
  EXPECT_NEAR(c->GetImag(0), 1, 1e-12);
}

TEST_F(FunctionLibrary, InverseOfZeroIsNoResult) {
  auto inv = Make<CMultInverse>();
  ExpectNear(Reals(inv->EvaluateVector(values.Complex({{0, 0}, {2, 0}}))), {kNoResult, 0.5});
  EXPECT_EQ(inv->PointValue1({0, 0}), ComplexValue(kNoResult, kNoResult));
  EXPECT_EQ(inv->EvaluateScalar(values.RealScalar(0))->GetComplexValue(),
            ComplexValue(kNoResult, kNoResult));
}

TEST_F(FunctionLibrary, RealImaginaryAndNoOpShareTheArgumentsArrays) {
  auto* arg = static_cast<CComplexVector*>(values.Complex({{1, 2}, {3, 4}}));
  auto re = Make<CReal>();
  auto* r = static_cast<CComplexVector*>(re->EvaluateVector(arg));
  EXPECT_EQ(r->GetRealArray(), arg->GetRealArray());
  // Because the array is shared and not copied, a later write to the argument changes a result
  // that was already handed out.
  arg->PutRealAt(1, 30);
  EXPECT_EQ(r->GetReal(1), 30);
  auto im = Make<CImaginary>();
  auto* i = static_cast<CComplexVector*>(im->EvaluateVector(arg));
  EXPECT_EQ(i->GetRealArray(), arg->GetImagArray());
  ExpectNear(Reals(i), {2, 4});
  // A real vector has no imaginary array to share, so the result is zeros at the argument's
  // length.
  ExpectNear(Reals(im->EvaluateVector(values.Real({5, 6}))), {0, 0});
  auto noop = Make<CNoOp>();
  auto* n = static_cast<CComplexVector*>(noop->EvaluateVector(arg));
  EXPECT_EQ(n->GetRealArray(), arg->GetRealArray());
  EXPECT_EQ(n->GetImagArray(), arg->GetImagArray());
  // No scalar form: the base behaviour.
  EXPECT_EQ(noop->EvaluateScalar(values.RealScalar(1)), nullptr);
  EXPECT_TRUE(Messages().Contains("Function evaluation failed for No operation."));
}

// ---- Arithmetic

TEST_F(FunctionLibrary, SumKeepsTheFirstLengthSubtractTheCommonOne) {
  CVirtualData* five = values.Real({1, 2, 3, 4, 5});
  CVirtualData* three = values.Real({10, 20, 30});
  auto sum = Make<CAddFn>();
  // The result keeps five slots, but those past the shorter argument hold 0, not the first
  // argument's own 4 and 5. Subtraction stops at the common three samples, so the two treat
  // unequal lengths differently.
  ExpectNear(Reals(sum->EvaluateVectorVector(five, three)), {11, 22, 33, 0, 0});
  auto sub = Make<CSubtract>();
  ExpectNear(Reals(sub->EvaluateVectorVector(five, three)), {-9, -18, -27});
  ExpectNear(Reals(sub->EvaluateScalarVector(values.RealScalar(1), three)), {-9, -19, -29});
  ExpectNear(Reals(sub->EvaluateVectorScalar(three, values.RealScalar(1))), {9, 19, 29});
  auto mul = Make<CMultiply>();
  CVirtualData* p = mul->EvaluateScalarVector(values.ComplexScalar(0, 1), values.Complex({{1, 1}}));
  EXPECT_EQ(p->GetComplexAt(0), ComplexValue(-1, 1));
  EXPECT_EQ(mul->EvaluateScalarScalar(values.RealScalar(2), values.RealScalar(3))->GetText(),
            "6.000000e+00");
}

TEST_F(FunctionLibrary, DivideWarnsOncePerEvaluation) {
  auto div = Make<CDivide>();
  CVirtualData* q = div->EvaluateVectorVector(values.Real({1, 2, 3}), values.Real({1, 0, 2}));
  ExpectNear(Reals(q), {1, kNoResult, 1.5});
  ExpectNear(Imags(q), {0, kNoResult, 0});
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Denominator is zero"});
  EXPECT_EQ(Messages().Last().caption, "Warning");
  Messages().Clear();
  // Two zero denominators in one evaluation still produce a single warning.
  div->EvaluateVectorVector(values.Real({1, 2, 3}), values.Real({1, 0, 0}));
  EXPECT_EQ(Messages().messages.size(), 1u);
  Messages().Clear();
  // The scalar and point forms give no result without a message.
  EXPECT_EQ(
      div->EvaluateScalarScalar(values.RealScalar(1), values.RealScalar(0))->GetComplexValue(),
      ComplexValue(kNoResult, kNoResult));
  EXPECT_EQ(div->PointValue2({1, 1}, {0, 1}), ComplexValue(1, -1));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(FunctionLibrary, PowerChecksItsExponent) {
  auto pow = Make<CPower>();
  ExpectNear(Reals(pow->EvaluateVectorScalar(values.Real({0, 2, -2}), values.RealScalar(2))),
             {0, 4, 4});
  EXPECT_TRUE(Messages().messages.empty());
  // With a vector as exponent, its first sample is used throughout: 2 is raised to 2, giving 4,
  // and not to 3, giving 8. The result has the common length 2.
  ExpectNear(Reals(pow->EvaluateVectorVector(values.Real({0, 2, -2}), values.Real({2, 3}))),
             {0, 4});
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Power function requires a scalar power"});
  Messages().Clear();
  // 0^-1 has no value.
  EXPECT_EQ(pow->EvaluateScalarVector(values.RealScalar(0), values.Real({-1, 2}))->GetRealValue(),
            kNoResult);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Power function requires a scalar power"});
  Messages().Clear();
  // A zero base does not settle the result by itself: the exponent -1 gave kNoResult, 0 gives 1,
  // and 3 gives 0.
  EXPECT_EQ(pow->EvaluateScalarScalar(values.RealScalar(0), values.RealScalar(0))->GetRealValue(),
            1);
  EXPECT_EQ(pow->EvaluateScalarScalar(values.RealScalar(0), values.RealScalar(3))->GetRealValue(),
            0);
  pow->EvaluateScalarScalar(values.RealScalar(2), values.ComplexScalar(2, 1));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Power function requires a real power"});
  Messages().Clear();
  pow->EvaluateVectorScalar(values.Real({2}), values.ComplexScalar(2, 1));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Power function only operates with real power"});
  // A complex base, and a negative base to a fractional power, use the polar form.
  ComplexValue j2 = pow->PointValue2({0, 1}, {2, 0});
  EXPECT_NEAR(j2.real(), -1, 1e-12);
  EXPECT_NEAR(j2.imag(), 0, 1e-12);
  ComplexValue root = pow->PointValue2({-4, 0}, {0.5, 0});
  EXPECT_NEAR(root.real(), 0, 1e-12);
  EXPECT_NEAR(root.imag(), 2, 1e-12);
  EXPECT_EQ(pow->PointValue2({-2, 0}, {3, 0}), ComplexValue(-8, 0));
}

// ---- Sweep-dependent functions

TEST_F(FunctionLibrary, DerivativeUsesForwardCentralAndBackwardDifferences) {
  auto d = Make<CDerivative>();
  ExpectNear(Reals(d->EvaluateVectorVector(values.Real({0, 1, 4, 9}), values.Real({0, 1, 2, 3}))),
             {1, 2, 4, 5});
  EXPECT_TRUE(Messages().messages.empty());
  // At index 1 both neighbours have x = 0, so the span is zero and the derivative is set to 0 with
  // a message. Index 2 still works, as its neighbours lie at 1 and 3: (9 - 1) / 2 = 4.
  ExpectNear(Reals(d->EvaluateVectorVector(values.Real({0, 1, 4, 9}), values.Real({0, 1, 0, 3}))),
             {1, 0, 4, 5.0 / 3});
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Derivative is infinite at interior point.  Setting "
                                     "derivative to 0, but it's really undefined."});
  Messages().Clear();
  ExpectNear(Reals(d->EvaluateVectorVector(values.Real({0, 1, 4, 9}), values.Real({0, 0, 0, 1}))),
             {0, 0, 8, 5});
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_TRUE(Messages().Contains("Derivative is infinite at 0 point."));
  Messages().Clear();
  // The arguments are value, index, previous value, previous index: (4 - 1) / (2 - 1) = 3.
  EXPECT_EQ(d->PointValueStep({4, 0}, {2, 0}, {1, 0}, {1, 0}), ComplexValue(3, 0));
  EXPECT_EQ(d->PointValueStep({4, 0}, {2, 0}, {1, 0}, {2, 0}), ComplexValue(0, 0));
  EXPECT_TRUE(Messages().Contains("Derivative is infinite at a point.  Setting derivative to 0"));
}

TEST_F(FunctionLibrary, IntegralVectorAndPointFormsAgree) {
  auto integral = Make<CIntegral>();
  ExpectNear(Reals(integral->EvaluateVectorVector(values.Real({1, 1, 1}), values.Real({0, 1, 3}))),
             {0, 1, 3});
  ExpectNear(Reals(integral->EvaluateVectorVector(values.Real({0, 2}), values.Real({0, 1}))),
             {0, 1});

  // Through a function node: every point, in any order and read twice, is the vector's.
  auto leaf = [](std::initializer_list<double> samples) {
    auto* l = new CSimulationVector(static_cast<CSimulationResult*>(nullptr), "v", "v", false);
    for (double s : samples) l->AppendReal(s);
    return l;
  };
  auto* node = new CFunctionalExpression;
  node->Retain();
  node->SetFunction(new CIntegral);
  node->AddArg(leaf({1, 3, 2, 5}));
  node->AddArg(leaf({0, 1, 3, 4}));
  std::vector<double> whole = Reals(node->Evaluate());
  // The trapezoids are (1 + 3) / 2 * 1 = 2, (3 + 2) / 2 * 2 = 5 and (2 + 5) / 2 * 1 = 3.5, added
  // up along the way.
  ExpectNear(whole, {0, 2, 7, 10.5});
  // The order has repeats and steps back, because a running sum that merely added on each read
  // would count a step twice.
  for (int i : {1, 2, 3, 3, 2, 0, 1, 3}) EXPECT_NEAR(node->GetReal(i), whole[i], 1e-12) << i;
  // A sample changed after the first reads is taken into account.
  node->GetArg(0)->SetRealAt(4, 2);
  // SetRealAt takes the value before the index, so sample 2 is now 4. The last two steps become (3
  // + 4) / 2 * 2 = 7 and (4 + 5) / 2 = 4.5, which a sum remembered from the earlier reads would
  // not show.
  EXPECT_NEAR(node->GetReal(3), 2 + 7 + 4.5, 1e-12);
  EXPECT_NEAR(node->GetReal(2), 9, 1e-12);
  node->Release();
}

TEST_F(FunctionLibrary, RmsRunsFromTheFirstIndexValue) {
  auto rms = Make<CRMS>();
  // RMS is the square root of the integral of the squared samples, divided by the span since the
  // first index value. The first sample has no span and is reported as 0.
  ExpectNear(Reals(rms->EvaluateVectorVector(values.Real({1, -1, 1}), values.Real({0, 1, 2}))),
             {0, 1, 1});
  ExpectNear(Reals(rms->EvaluateVectorVector(values.Real({2, 2, 2, 2}), values.Real({0, 1, 3, 4}))),
             {0, 2, 2, 2});
  // A repeated first index value leaves no span to average over.
  ExpectNear(Reals(rms->EvaluateVectorVector(values.Real({2, 2, 2}), values.Real({0, 0, 1}))),
             {0, kNoResult, 2});
  auto* node = new CFunctionalExpression;
  node->Retain();
  node->SetFunction(new CRMS);
  auto* y = new CSimulationVector(static_cast<CSimulationResult*>(nullptr), "v", "v", false);
  auto* x = new CSimulationVector(static_cast<CSimulationResult*>(nullptr), "t", "t", false);
  for (double s : {3.0, 1.0, 3.0}) y->AppendReal(s);
  for (double s : {0.0, 1.0, 2.0}) x->AppendReal(s);
  node->AddArg(y);
  node->AddArg(x);
  std::vector<double> whole = Reals(node->Evaluate());
  for (int i : {2, 1, 2, 2}) EXPECT_NEAR(node->GetReal(i), whole[i], 1e-12) << i;
  // The squares are 9, 1, 9. Their trapezoids add up to 5 + 5 = 10 over a span of 2, hence
  // sqrt(5).
  EXPECT_NEAR(whole[2], std::sqrt(5.0), 1e-12);
  node->Release();
}

TEST_F(FunctionLibrary, GroupDelayOfALinearPhaseIsItsDelay) {
  const double tau = 1e-3;
  std::vector<ComplexValue> samples;
  std::vector<double> freqs;
  for (int i = 0; i < 20; ++i) {
    double f = 100.0 * i;
    // A pure delay turns the phase by -0.2 * pi for each step of 100, and dividing by -2 * pi *
    // 100 gives 0.001. The phase reaches -3.8 * pi, so the vector form yields a constant delay
    // only if wraps are removed.
    double phase = -2 * kPi * tau * f;
    samples.emplace_back(std::cos(phase), std::sin(phase));
    freqs.push_back(f);
  }
  auto* v = new CComplexVector(20);
  auto* f = new CRealVector(20);
  for (int i = 0; i < 20; ++i) {
    v->PutComplexAt(i, samples[i].real(), samples[i].imag());
    f->PutRealAt(i, freqs[i]);
  }
  values.Keep(v);
  values.Keep(f);
  auto gd = Make<CGroupDelay>();
  for (double d : Reals(gd->EvaluateVectorVector(v, f))) EXPECT_NEAR(d, tau, 1e-12);
  EXPECT_NEAR(gd->PointValueStep(samples[3], {freqs[3], 0}, samples[2], {freqs[2], 0}).real(), tau,
              1e-12);
}

TEST_F(FunctionLibrary, ClonesCarryFlagsAndIntegralRestarts) {
  auto integral = Make<CIntegral>();
  integral->EvaluateVectorVector(values.Real({1, 1}), values.Real({0, 2}));
  EXPECT_EQ(integral->GetRunningIntegral(), ComplexValue(2, 0));
  CFunction* copy = integral->Clone();
  // The clone must begin a new integration at 0, even though it shares the latest result object
  // with its source.
  EXPECT_EQ(static_cast<CIntegral*>(copy)->GetRunningIntegral(), ComplexValue(0, 0));
  EXPECT_EQ(copy->GetResult(), integral->GetResult());
  // Source and clone each hold a reference, so releasing the clone leaves the source's result
  // alive.
  EXPECT_EQ(integral->GetResult()->GetRefs(), 2);
  copy->Release();
  auto db = Make<CDecibel>();
  db->SetBareForm(true);
  CFunction* dbCopy = db->Clone();
  EXPECT_TRUE(dbCopy->IsBareForm());
  dbCopy->Release();
}

}  // namespace
