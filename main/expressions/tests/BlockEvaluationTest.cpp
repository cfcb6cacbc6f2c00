// Whole-value evaluation of trees against two independent answers: the point form at every
// index, and the functions' own whole-value forms applied node by node (each node's function
// object cloned and handed its arguments' values, as a tree evaluated one node at a time).
// The vectors are long enough to span several blocks of the block evaluator, and short
// (empty, one point) as well.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "zantrax/expressions/ExpressionContext.h"
#include "zantrax/expressions/Functions.h"
#include "zantrax/expressions/expr.h"

using namespace zantrax;
using platform::testing::Messages;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Samples {
  std::vector<double> re;
  std::vector<double> im;  // empty: a real vector (no imaginary array)
};

CVirtualExpression* Leaf(const Samples& s) {
  auto* leaf = new CSimulationVector(false);
  int n = static_cast<int>(s.re.size());
  auto* v = s.im.empty() ? new CComplexVector(n, 0) : new CComplexVector(n);
  for (int i = 0; i < n; ++i) {
    v->PutRealAt(i, s.re[static_cast<std::size_t>(i)]);
    if (!s.im.empty()) v->PutImagAt(i, s.im[static_cast<std::size_t>(i)]);
  }
  leaf->SetData(v);
  return leaf;
}

CVirtualExpression* F(int code, CVirtualExpression* a, CVirtualExpression* b = nullptr) {
  auto* node = new CFunctionalExpression(nullptr, "", code);
  node->AddArg(a);
  if (b) node->AddArg(b);
  return node;
}

CVirtualExpression* K(double re, double im = 0.0) { return new CConstantArg(re, im); }

// A complex vector whose imaginary samples stop short of its real ones.
CVirtualExpression* RaggedLeaf(int n) {
  auto* leaf = new CSimulationVector(false);
  auto* v = new CComplexVector;
  for (int i = 0; i < n; ++i) v->AppendReal(0.5 + i);
  for (int i = 0; i + 1 < n; ++i) v->AppendImag(-0.25 * i);
  leaf->SetData(v);
  return leaf;
}

// The tree evaluated one node at a time through clones of its function objects.
class NodeByNode {
 public:
  ~NodeByNode() {
    for (CFunction* f : made_) f->Release();
  }
  CVirtualData* Evaluate(CVirtualExpression* e) {
    if (!e) return nullptr;
    if (!e->IsFunctional()) return e->Evaluate();
    auto* node = static_cast<CFunctionalExpression*>(e);
    CFunction* f = node->GetFunction()->Clone();
    f->Retain();
    made_.push_back(f);
    CVirtualData* a = Evaluate(node->GetArg(0));
    if (!a) return nullptr;
    if (node->GetArgCount() == 1)
      return a->IsScalar() ? f->EvaluateScalar(a) : f->EvaluateVector(a);
    CVirtualData* b = Evaluate(node->GetArg(1));
    if (!b) return nullptr;
    if (a->IsScalar())
      return b->IsScalar() ? f->EvaluateScalarScalar(a, b) : f->EvaluateScalarVector(a, b);
    return b->IsScalar() ? f->EvaluateVectorScalar(a, b) : f->EvaluateVectorVector(a, b);
  }

 private:
  std::vector<CFunction*> made_;
};

bool SameBits(double x, double y) {
  if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
  return x == y && std::signbit(x) == std::signbit(y);
}

bool SameValue(double x, double y) {
  if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
  return x == y;
}

// The same value in every respect a reader can see: kind, lengths, imaginary array and the
// bits of every sample.
void ExpectSameValue(CVirtualData* actual, CVirtualData* expected, const std::string& what) {
  ASSERT_EQ(actual == nullptr, expected == nullptr) << what;
  if (!actual) return;
  ASSERT_EQ(actual->IsScalar(), expected->IsScalar()) << what;
  EXPECT_EQ(actual->IsRealVector(), expected->IsRealVector()) << what;
  if (actual->IsScalar()) {
    EXPECT_TRUE(SameBits(actual->GetRealValue(), expected->GetRealValue())) << what;
    EXPECT_TRUE(SameBits(actual->GetImagValue(), expected->GetImagValue())) << what;
    return;
  }
  ASSERT_EQ(actual->GetLength(), expected->GetLength()) << what;
  EXPECT_EQ(actual->GetImagLength(), expected->GetImagLength()) << what;
  EXPECT_EQ(actual->IsComplex(), expected->IsComplex()) << what;
  int wrong = 0;
  for (int i = 0; i < actual->GetLength() && wrong < 5; ++i) {
    bool same = SameBits(actual->GetReal(i), expected->GetReal(i)) &&
                SameBits(actual->GetImag(i), expected->GetImag(i));
    if (!same) ++wrong;
    EXPECT_TRUE(same) << what << " sample " << i << ": (" << actual->GetReal(i) << ", "
                      << actual->GetImag(i) << ") against (" << expected->GetReal(i) << ", "
                      << expected->GetImag(i) << ")";
  }
}

// Evaluates the tree whole and node by node; both answers and both message lists agree.
void ExpectSameAsNodeByNode(CVirtualExpression* tree, const std::string& what) {
  tree->Retain();
  Messages().Clear();
  CVirtualData* whole = tree->Evaluate();
  if (whole) whole->Retain();
  tree->ReleaseCachedValues();
  std::vector<std::string> wholeMessages = Messages().Texts();
  Messages().Clear();
  {
    NodeByNode byNode;
    CVirtualData* expected = byNode.Evaluate(tree);
    ExpectSameValue(whole, expected, what);
  }
  EXPECT_EQ(wholeMessages, Messages().Texts()) << what;
  tree->ReleaseCachedValues();
  if (whole) whole->Release();
  tree->Release();
}

// Real samples of n points: zeros (no-result markers), negatives, a run of equal values.
Samples RealWave(int n, double phase) {
  Samples s;
  for (int i = 0; i < n; ++i) {
    double x = 3.0 * std::sin(0.013 * i + phase);
    if (i % 97 == 5) x = 0.0;
    if (i % 211 == 7) x = -0.0;
    s.re.push_back(x);
  }
  return s;
}

// Complex samples with a non-zero imaginary part throughout: a phase turning through many
// turns, so that unwrapping carries across blocks.
Samples ComplexWave(int n, double rate) {
  Samples s;
  for (int i = 0; i < n; ++i) {
    double phi = rate * i + 0.3;
    double r = 0.5 + 0.25 * std::cos(0.002 * i);
    double re = r * std::cos(phi);
    double im = r * std::sin(phi);
    if (im == 0.0) im = 1e-9;
    s.re.push_back(re);
    s.im.push_back(im);
  }
  return s;
}

Samples Ramp(int n, double step) {
  Samples s;
  for (int i = 0; i < n; ++i) s.re.push_back(1.0 + step * i);
  return s;
}

using BlockEvaluation = ::testing::Test;

const int kLengths[] = {0, 1, 2, 7, 2048, 4099};

struct Form {
  const char* name;
  int code;
  int args;               // 1, or 2 (second operand as given)
  double exponent = 0.0;  // of a power
};

const Form kForms[] = {
    {"-x", kFnAddInverse, 1},    {"atan", kFnArcTan, 1},
    {"atan2", kFnArcTan2, 1},    {"cos", kFnCosine, 1},
    {"db", kFnDecibel, 1},       {"im", kFnImaginary, 1},
    {"log10", kFnLog10, 1},      {"ln", kFnNaturalLog, 1},
    {"mag", kFnMagnitude, 1},    {"1/x", kFnMultInverse, 1},
    {"ph", kFnPhase, 1},         {"ph_deg", kFnPhaseDeg, 1},
    {"re", kFnReal, 1},          {"sin", kFnSin, 1},
    {"sqrt", kFnSqrt, 1},        {"tan", kFnTangent, 1},
    {"exp", kFnExponential, 1},  {"noop", kFnNoOp, 1},
    {"abs", kFnAbsValue, 1},     {"atan2(x,y)", kFnArcTan2, 2},
    {"db(x,y)", kFnDecibel, 2},  {"mag(x,y)", kFnMagnitude, 2},
    {"ph(x,y)", kFnPhase, 2},    {"ph_deg(x,y)", kFnPhaseDeg, 2},
    {"x/y", kFnDivide, 2},       {"x*y", kFnMultiply, 2},
    {"x-y", kFnSubtract, 2},     {"x+y", kFnSum, 2},
    {"deriv", kFnDerivative, 2}, {"integ", kFnIntegral, 2},
    {"rms", kFnRMS, 2},          {"gd", kFnGroupDelay, 2},
    {"x^2", kFnPower, 2, 2.0},   {"x^3", kFnPower, 2, 3.0},
    {"x^0.5", kFnPower, 2, 0.5}, {"x^-1", kFnPower, 2, -1.0},
};

bool IsSweep(int code) {
  return code == kFnDerivative || code == kFnIntegral || code == kFnRMS || code == kFnGroupDelay;
}

}  // namespace

// Every function over real and complex vectors: the whole value agrees with the
// node-by-node whole-value forms bit for bit, and with the point form at every index where
// the two forms are meant to agree.
TEST_F(BlockEvaluation, EveryFunctionWholeAgreesWithPointsAndNodeByNode) {
  for (int n : kLengths) {
    for (bool complex : {false, true}) {
      Samples x = complex ? ComplexWave(n, 0.05) : RealWave(n, 0.0);
      Samples y = complex ? ComplexWave(n, -0.031) : RealWave(n, 1.1);
      for (const Form& form : kForms) {
        std::string what =
            std::string(form.name) + (complex ? " complex" : " real") + " n=" + std::to_string(n);
        const bool sweep = IsSweep(form.code);
        auto build = [&]() {
          CVirtualExpression* second = nullptr;
          if (sweep)
            second = Leaf(Ramp(n, form.code == kFnGroupDelay ? 100.0 : 1e-6));
          else if (form.code == kFnPower)
            second = K(form.exponent);
          else if (form.args == 2)
            second = Leaf(y);
          return F(form.code, Leaf(x), second);
        };
        ExpectSameAsNodeByNode(build(), what);

        CVirtualExpression* tree = build();
        tree->Retain();
        Messages().Clear();
        CVirtualData* whole = tree->Evaluate();
        ASSERT_NE(whole, nullptr) << what;
        ASSERT_EQ(whole->GetLength(), n) << what;
        std::vector<ComplexValue> points;
        for (int i = 0; i < n; ++i) points.push_back(tree->GetComplexAt(i));
        std::vector<double> pointReals;
        for (ComplexValue p : points) pointReals.push_back(p.real());
        const bool phase = form.code == kFnPhase || form.code == kFnPhaseDeg;
        if (phase) UnwrapPhases(pointReals, form.code == kFnPhaseDeg);
        for (int i = 0; i < n; ++i) {
          // The point forms of the derivative and group delay are one-sided steps; only the
          // last sample is a backward step in the whole form too (group delay's phases are
          // unwrapped and differenced in another order, so it has no sample to compare).
          if (form.code == kFnGroupDelay) break;
          if (form.code == kFnDerivative && i != n - 1) continue;
          double re = pointReals[static_cast<std::size_t>(i)];
          EXPECT_TRUE(SameValue(whole->GetReal(i), re))
              << what << " sample " << i << ": " << whole->GetReal(i) << " against " << re;
          EXPECT_TRUE(SameValue(whole->GetImag(i), points[static_cast<std::size_t>(i)].imag()))
              << what << " sample " << i;
        }
        tree->ReleaseCachedValues();
        tree->Release();
      }
    }
  }
}

// The no-result markers: a zero magnitude, a zero divisor and a negative power of zero
// answer -999 at their samples in both forms, wherever the sample falls in the vector.
TEST_F(BlockEvaluation, NoResultMarkersAtTheirSamples) {
  const int n = 5000;
  Samples x = RealWave(n, 0.0);
  Samples zeroAt = Ramp(n, 1.0);
  for (int i : {0, 2047, 2048, 4999}) zeroAt.re[static_cast<std::size_t>(i)] = 0.0;
  struct Case {
    const char* name;
    CVirtualExpression* tree;
  };
  const Case cases[] = {
      {"db", F(kFnDecibel, Leaf(zeroAt))},
      {"x/0", F(kFnDivide, Leaf(x), Leaf(zeroAt))},
      {"0^-1", F(kFnPower, Leaf(zeroAt), K(-1.0))},
      {"ln", F(kFnNaturalLog, Leaf(zeroAt))},
  };
  for (const Case& c : cases) {
    c.tree->Retain();
    Messages().Clear();
    CVirtualData* whole = c.tree->Evaluate();
    ASSERT_NE(whole, nullptr) << c.name;
    for (int i : {0, 2047, 2048, 4999}) {
      EXPECT_EQ(whole->GetReal(i), kNoResult) << c.name << " sample " << i;
      EXPECT_EQ(c.tree->GetComplexAt(i).real(), kNoResult) << c.name << " sample " << i;
    }
    EXPECT_NE(whole->GetReal(1), kNoResult) << c.name;
    if (std::string(c.name) == "x/0") {
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Denominator is zero"});
      EXPECT_EQ(whole->GetImag(2048), kNoResult);  // both parts of the marker
    }
    c.tree->ReleaseCachedValues();
    c.tree->Release();
  }
}

// Compositions whose answers hang on what the samples turn out to be (complex or not,
// negative or not) and on the order of the messages, each against node-by-node evaluation.
TEST_F(BlockEvaluation, CompositionsAgreeWithNodeByNodeEvaluation) {
  for (int n : {1, 3, 2049, 6000}) {
    Samples a = RealWave(n, 0.0);
    Samples b = RealWave(n, 1.1);
    Samples positive = Ramp(n, 0.5);
    Samples c1 = ComplexWave(n, 0.07);
    Samples c2 = ComplexWave(n, -0.02);
    Samples t = Ramp(n, 1e-6);
    // Late surprises: an infinity, a NaN, a negative and a repeated index value well past
    // the first block.
    Samples late = positive;
    Samples lateNaN = positive;
    Samples lateNegative = positive;
    Samples repeated = t;
    Samples lateOdd = positive;  // a NaN early, a negative late: the square root's two paths
    if (n > 4000) {
      lateOdd.re[100] = kNaN;
      lateOdd.re[4500] = -4.0;
      late.re[4000] = kInf;
      lateNaN.re[100] = kNaN;
      lateNegative.re[4500] = -4.0;
      repeated.re[3001] = repeated.re[3000];
    }
    Samples imagZeros = positive;  // an imaginary array holding zeros of both signs
    for (int i = 0; i < n; ++i) imagZeros.im.push_back(i % 3 == 0 ? -0.0 : 0.0);
    struct Case {
      const char* name;
      CVirtualExpression* tree;
    };
    const Case cases[] = {
        {"db(a/b)", F(kFnDecibel, F(kFnDivide, Leaf(a), Leaf(b)))},
        {"sqrt(a^2+b^2)",
         F(kFnSqrt, F(kFnSum, F(kFnPower, Leaf(a), K(2)), F(kFnPower, Leaf(b), K(2))))},
        {"sqrt(a^2-c1)", F(kFnSqrt, F(kFnSubtract, F(kFnPower, Leaf(a), K(2)), Leaf(c1)))},
        {"ph_deg(c1/c2)", F(kFnPhaseDeg, F(kFnDivide, Leaf(c1), Leaf(c2)))},
        {"ph(-a)", F(kFnPhase, F(kFnAddInverse, Leaf(a)))},
        {"ph(-(a*b))", F(kFnPhase, F(kFnAddInverse, F(kFnMultiply, Leaf(a), Leaf(b))))},
        {"ph(a*late)", F(kFnPhase, F(kFnMultiply, Leaf(a), Leaf(late)))},
        {"exp(a*late)", F(kFnExponential, F(kFnMultiply, Leaf(a), Leaf(late)))},
        {"ph(-a*late)", F(kFnPhase, F(kFnMultiply, F(kFnAddInverse, Leaf(a)), Leaf(late)))},
        {"sin(a/b)", F(kFnSin, F(kFnDivide, Leaf(a), Leaf(b)))},
        {"sqrt(a)", F(kFnSqrt, Leaf(a))},
        {"sqrt(lateOdd)", F(kFnSqrt, Leaf(lateOdd))},
        {"sqrt(lateOdd)+a", F(kFnSum, F(kFnSqrt, Leaf(lateOdd)), Leaf(a))},
        {"(c1*0)+a", F(kFnSum, F(kFnMultiply, Leaf(c1), K(0)), Leaf(a))},
        {"sqrt(lateNaN*lateNegative)",
         F(kFnSqrt, F(kFnMultiply, Leaf(lateNaN), Leaf(lateNegative)))},
        {"sqrt(lateNaN)*1", F(kFnMultiply, F(kFnSqrt, Leaf(lateNaN)), K(1))},
        {"sqrt(lateNegative)+a", F(kFnSum, F(kFnSqrt, Leaf(lateNegative)), Leaf(a))},
        {"(a*b)^0.5", F(kFnPower, F(kFnMultiply, Leaf(a), Leaf(b)), K(0.5))},
        {"(a/b)^2", F(kFnPower, F(kFnDivide, Leaf(a), Leaf(b)), K(2))},
        {"(-a)^1.5", F(kFnPower, F(kFnAddInverse, Leaf(a)), K(1.5))},
        {"c1^3", F(kFnPower, Leaf(c1), K(3))},
        {"a^(2+1j)", F(kFnPower, Leaf(a), K(2, 1))},
        {"(a/b)^(2+1j)", F(kFnPower, F(kFnDivide, Leaf(a), Leaf(b)), K(2, 1))},
        {"im(a/b)", F(kFnImaginary, F(kFnDivide, Leaf(a), Leaf(b)))},
        {"mag(im(a/b))", F(kFnMagnitude, F(kFnImaginary, F(kFnDivide, Leaf(a), Leaf(b))))},
        {"mag(re(c1*c2))", F(kFnMagnitude, F(kFnReal, F(kFnMultiply, Leaf(c1), Leaf(c2))))},
        {"db(im(c1)-re(c2))",
         F(kFnDecibel, F(kFnSubtract, F(kFnImaginary, Leaf(c1)), F(kFnReal, Leaf(c2))))},
        {"2-a", F(kFnSubtract, K(2), Leaf(a))},
        {"2/a", F(kFnDivide, K(2), Leaf(a))},
        {"(1+2j)*a", F(kFnMultiply, K(1, 2), Leaf(a))},
        {"a*(1-2j)", F(kFnMultiply, Leaf(a), K(1, -2))},
        {"a+(0-0j)", F(kFnSum, Leaf(a), K(0.0, -0.0))},
        {"-(a)+(0-0j)", F(kFnSum, F(kFnAddInverse, Leaf(a)), K(0.0, -0.0))},
        {"ph(-imagZeros)", F(kFnPhase, F(kFnAddInverse, Leaf(imagZeros)))},
        {"ph(imagZeros*(-1))", F(kFnPhase, F(kFnMultiply, Leaf(imagZeros), K(-1)))},
        {"1/(a-b)", F(kFnMultInverse, F(kFnSubtract, Leaf(a), Leaf(b)))},
        {"log10(c1/a)", F(kFnLog10, F(kFnDivide, Leaf(c1), Leaf(a)))},
        {"atan(c1*a)+abs(b)",
         F(kFnSum, F(kFnArcTan, F(kFnMultiply, Leaf(c1), Leaf(a))), F(kFnAbsValue, Leaf(b)))},
        {"tan(cos(a)*c1)", F(kFnTangent, F(kFnMultiply, F(kFnCosine, Leaf(a)), Leaf(c1)))},
        {"mag(a/b, c1)", F(kFnMagnitude, F(kFnDivide, Leaf(a), Leaf(b)), Leaf(c1))},
        {"ph_deg(a, b*late)", F(kFnPhaseDeg, Leaf(a), F(kFnMultiply, Leaf(b), Leaf(late)))},
        {"deriv(a*b, t)", F(kFnDerivative, F(kFnMultiply, Leaf(a), Leaf(b)), Leaf(t))},
        {"db(deriv(a, repeated))", F(kFnDecibel, F(kFnDerivative, Leaf(a), Leaf(repeated)))},
        {"a/b + deriv(a, repeated)",
         F(kFnSum, F(kFnDivide, Leaf(a), Leaf(b)), F(kFnDerivative, Leaf(a), Leaf(repeated)))},
        {"deriv(a, repeated) + a/b",
         F(kFnSum, F(kFnDerivative, Leaf(a), Leaf(repeated)), F(kFnDivide, Leaf(a), Leaf(b)))},
        {"integ(a/b, t)*2",
         F(kFnMultiply, F(kFnIntegral, F(kFnDivide, Leaf(a), Leaf(b)), Leaf(t)), K(2))},
        {"rms(c1, t)-c2", F(kFnSubtract, F(kFnRMS, Leaf(c1), Leaf(t)), Leaf(c2))},
        {"ph(gd(c1, t))", F(kFnPhase, F(kFnGroupDelay, Leaf(c1), Leaf(t)))},
        {"a + short", F(kFnSum, Leaf(a), Leaf(Ramp(n > 1 ? n - 1 : 1, 1.0)))},
        {"a/b + short",
         F(kFnSum, F(kFnDivide, Leaf(a), Leaf(b)), Leaf(Ramp(n > 1 ? n - 1 : 1, 1.0)))},
        {"(a/b) + no data",
         F(kFnSum, F(kFnDivide, Leaf(a), Leaf(b)), new CSimulationVector(false))},
        {"(a/b) * (a/positive)",
         F(kFnMultiply, F(kFnDivide, Leaf(a), Leaf(b)), F(kFnDivide, Leaf(a), Leaf(positive)))},
        {"(2*3)+a", F(kFnSum, F(kFnMultiply, K(2), K(3)), Leaf(a))},
        {"ragged*a", F(kFnMultiply, RaggedLeaf(n), Leaf(a))},
        {"mag(ragged)+a", F(kFnSum, F(kFnMagnitude, RaggedLeaf(n)), Leaf(a))},
        {"im(ragged/b)", F(kFnImaginary, F(kFnDivide, RaggedLeaf(n), Leaf(b)))},
    };
    for (const Case& c : cases)
      ExpectSameAsNodeByNode(c.tree, std::string(c.name) + " n=" + std::to_string(n));
  }
}

// Evaluation through EvaluateDirect reaches the same answer as through Evaluate.
TEST_F(BlockEvaluation, DirectEvaluationGivesTheSameValue) {
  CVirtualExpression* tree =
      F(kFnDecibel, F(kFnDivide, Leaf(RealWave(3000, 0.0)), Leaf(Ramp(3000, 1.0))));
  tree->Retain();
  CVirtualData* whole = tree->Evaluate();
  whole->Retain();
  tree->ReleaseCachedValues();
  CVirtualData* direct = tree->EvaluateDirect();
  ExpectSameValue(direct, whole, "direct");
  tree->ReleaseCachedValues();
  whole->Release();
  tree->Release();
}
