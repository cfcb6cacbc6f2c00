/*
 * Builds small expression trees by hand, evaluates them as whole values or at one sample index,
 * and checks the answer, the evaluator named in the log and the messages shown. Leaf and Root make
 * the trees, and Root returns a node that already holds one reference, so its users finish with
 * Release. The function object keeps its latest result, and callers that need that result beyond
 * the next evaluation or cache release must retain it. Tests that count messages without clearing
 * them first need the message list to be empty when they start.
 */
#include <gtest/gtest.h>

#include "zantrax/expressions/testing/RecordingFunction.h"
#include "platform/TestSupport.h"
#include "zantrax/expressions/ExpressionContext.h"
#include "zantrax/expressions/expr.h"

using namespace zantrax;
using platform::Answer;
using platform::testing::Messages;
using zantrax::testing::RecordingFunction;

namespace {

using Evaluation = ::testing::Test;

// The leaf is returned without a reference of its own; the node that receives it through SetArg
// takes one and so becomes its owner.
CSimulationVector* Leaf(std::initializer_list<double> samples) {
  auto* leaf =
      new CSimulationVector(static_cast<CSimulationResult*>(nullptr), "v(x)", "v(x)", false);
  for (double s : samples) leaf->AppendReal(s);
  return leaf;
}

// A root over a function object and arguments, retained once for the test.
CFunctionalExpression* Root(CFunction* f, std::initializer_list<CVirtualExpression*> args) {
  // Slots are filled from 0 upward and i ends as the number of arguments, so an empty list gives a
  // count of 0. The count is set separately from the slots, and evaluation goes by it.
  auto* node = new CFunctionalExpression;
  node->SetFunction(f);
  int i = 0;
  for (CVirtualExpression* a : args) node->SetArg(i++, a);
  node->SetArgCount(i);
  node->Retain();
  return node;
}

// The function's evaluator is named from the dispatch over scalar and vector arguments.
struct DispatchCase {
  // The label only identifies a failing row. firstScalar has no effect when args is 0, and
  // secondScalar none when args is below 2.
  const char* name;
  bool firstScalar;
  bool secondScalar;
  int args;
  const char* expected;
};

// Returns a new node on each call, so two operands of one tree are never the same object.
CVirtualExpression* Operand(bool scalar) {
  if (scalar) return new CConstantArg(4.0, 0.0);
  return Leaf({1, 2, 3, 4, 5});
}

}  // namespace

TEST_F(Evaluation, DispatchByArgumentKinds) {
  const DispatchCase cases[] = {
      {"vector, scalar", false, true, 2, "EvaluateVectorScalar"},
      {"scalar, vector", true, false, 2, "EvaluateScalarVector"},
      {"vector, vector", false, false, 2, "EvaluateVectorVector"},
      {"scalar, scalar", true, true, 2, "EvaluateScalarScalar"},
      {"scalar", true, false, 1, "EvaluateScalar"},
      {"vector", false, false, 1, "EvaluateVector"},
      {"none", false, false, 0, "Evaluate0"},
  };
  for (const DispatchCase& c : cases) {
    // Each row gets its own log, function and tree, so an entry in the log can only come from that
    // row.
    std::vector<std::string> log;
    auto* f = new RecordingFunction("f", &log);
    CFunctionalExpression* root;
    // The length of a braced argument list is fixed where it is written, hence one Root call for
    // each argument count.
    if (c.args == 0)
      root = Root(f, {});
    else if (c.args == 1)
      root = Root(f, {Operand(c.firstScalar)});
    else
      root = Root(f, {Operand(c.firstScalar), Operand(c.secondScalar)});
    Messages().Clear();
    CVirtualData* value = root->Evaluate();
    // The row's expected name also selects this branch, although that name is not logged here.
    // Converting to std::string compares the characters rather than the pointers.
    if (std::string(c.expected) == "EvaluateScalarScalar") {
      // The recording function does not take this one over: the base says so, answers none.
      EXPECT_TRUE(log.empty());
      EXPECT_TRUE(Messages().Contains("Function evaluation failed for f."));
      EXPECT_EQ(value, nullptr);
    } else {
      // Stops the test unless there is exactly one entry, since log[0] is read next.
      ASSERT_EQ(log.size(), 1u) << c.name;
      EXPECT_EQ(log[0], c.expected) << c.name;
      EXPECT_NE(value, nullptr) << c.name;
      // Evaluate hands back the very object the function holds as its result, so the pointer has
      // to be compared before the root is released.
      EXPECT_EQ(value, f->GetResult()) << c.name;
      EXPECT_TRUE(Messages().messages.empty());
    }
    root->Release();
  }
}

TEST_F(Evaluation, VectorAndScalarSizeTheResultByTheVector) {
  auto* f = new RecordingFunction;
  CFunctionalExpression* root = Root(f, {Leaf({1, 2, 3, 4, 5}), new CConstantArg(2.0)});
  // The vector has 5 samples and the constant is 2.0; the answer 5.0 is the vector's length, so
  // the scalar does not shorten the common length.
  EXPECT_EQ(root->Evaluate()->GetRealValue(), 5.0);  // CommonLength as the function saw it
  root->Release();
}

TEST_F(Evaluation, ThreeArgumentsAreRefusedForWholeValues) {
  std::vector<std::string> log;
  CFunctionalExpression* root =
      Root(new RecordingFunction("f3", &log), {Leaf({1}), Leaf({2}), Leaf({3})});
  EXPECT_EQ(root->Evaluate(), nullptr);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Program can only handle functions with 1 or 2 arguments.");
  EXPECT_EQ(Messages().Last().caption, "Warning");
  // EvaluateDirect refuses in the same way as Evaluate and adds the second message.
  EXPECT_EQ(root->EvaluateDirect(), nullptr);
  EXPECT_EQ(Messages().messages.size(), 2u);  // shown every time
  // The limit of two applies to whole values only. At a single index three arguments work: 1 + 2 +
  // 3 = 6.
  EXPECT_EQ(root->GetComplexAt(0), ComplexValue(6.0, 0.0));
  EXPECT_EQ(log.back(), "PointValue3");
  // Slot 3 is the fourth argument. With a count of 4 the point evaluation answers zero instead of
  // a sum.
  root->SetArg(3, Leaf({4}));
  root->SetArgCount(4);
  EXPECT_EQ(root->GetComplexAt(0), ComplexValue(0.0, 0.0));
  root->Release();
}

TEST_F(Evaluation, PointValues) {
  std::vector<std::string> log;
  CFunctionalExpression* one = Root(new RecordingFunction("f", &log), {Leaf({1, 2, 3})});
  // With one argument the recording function doubles the sample: index 1 holds 2, giving 4, and
  // index 2 holds 3, giving 6.
  EXPECT_EQ(one->GetComplexAt(1), ComplexValue(4.0, 0.0));
  EXPECT_EQ(one->GetReal(2), 6.0);
  EXPECT_EQ(one->GetImag(2), 0.0);
  EXPECT_EQ(one->GetLength(), 3);
  EXPECT_EQ(log.back(), "PointValue1");
  one->Release();

  CFunctionalExpression* two =
      Root(new RecordingFunction("f", &log), {Leaf({1, 2, 3}), new CConstantArg(0.0, 1.0)});
  // With two arguments it adds them. The constant has the same value at every index, so index 2
  // gives 3 + (0 + j1) = 3 + j1.
  EXPECT_EQ(two->GetComplexAt(2), ComplexValue(3.0, 1.0));
  EXPECT_EQ(log.back(), "PointValue2");
  two->Release();
}

TEST_F(Evaluation, PreviousSampleFunctions) {
  std::vector<std::string> log;
  auto* f = new RecordingFunction("deriv", &log);
  // With this flag the point evaluation goes to PointValueStep, which works on the current and the
  // previous sample of both arguments.
  f->SetNeedsPreviousSample(true);
  CFunctionalExpression* root = Root(f, {Leaf({1, 4, 9}), Leaf({0, 10, 30})});
  // Index 0 has no previous sample, so the answer is zero and the function is not called, as the
  // empty log shows.
  EXPECT_EQ(root->GetComplexAt(0), ComplexValue(0.0, 0.0));
  EXPECT_TRUE(log.empty());
  // The real part is the step of the first argument and the imaginary part that of the second: 4 -
  // 1 = 3 and 10 - 0 = 10, then 9 - 4 = 5 and 30 - 10 = 20.
  EXPECT_EQ(root->GetComplexAt(1), ComplexValue(3.0, 10.0));
  EXPECT_EQ(root->GetComplexAt(2), ComplexValue(5.0, 20.0));
  EXPECT_EQ(log, (std::vector<std::string>{"PointValueStep", "PointValueStep"}));
  root->Release();
}

TEST_F(Evaluation, NoFunctionObjectPassesTheFirstArgumentThrough) {
  auto* node = new CFunctionalExpression;
  node->Retain();
  // Without function and arguments the node still claims to have values, but its length is 0 and
  // its point value zero.
  EXPECT_EQ(node->GetComplexAt(0), ComplexValue(0.0, 0.0));
  EXPECT_TRUE(node->HasValues());
  EXPECT_EQ(node->GetLength(), 0);
  node->SetArg(0, Leaf({7, 8}));
  node->SetArgCount(1);
  EXPECT_EQ(node->GetComplexAt(1), ComplexValue(8.0, 0.0));
  EXPECT_TRUE(node->HasValues());
  EXPECT_EQ(node->GetLength(), 2);
  // Passing through works only for point values; evaluating the whole value without a function
  // object gives null.
  EXPECT_EQ(node->Evaluate(), nullptr);
  node->Release();
}

TEST_F(Evaluation, FailureMessageAndItsSwitch) {
  CFunction* base = new CFunction;
  base->SetName("sqrtx");
  CFunctionalExpression* root = Root(base, {new CConstantArg(1.0), new CConstantArg(2.0)});
  // The answers are used in order: Yes to the first prompt keeps the messages on, No to the second
  // turns them off.
  Messages().Script({Answer::Yes, Answer::No});
  EXPECT_EQ(root->Evaluate(), nullptr);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text,
            "Function evaluation failed for sqrtx.  Continue showing this message?");
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::YesNo);
  EXPECT_TRUE(CoreContext::Get().showMessages);
  // A failing point evaluation shares the prompt and the switch with whole-value evaluation, so
  // this call uses up the No.
  EXPECT_EQ(root->GetComplexAt(0), ComplexValue(0.0, 0.0));
  EXPECT_EQ(Messages().messages.size(), 2u);
  EXPECT_FALSE(CoreContext::Get().showMessages);
  // Silenced: the evaluations still answer none and zero.
  EXPECT_EQ(root->Evaluate(), nullptr);
  EXPECT_EQ(root->GetComplexAt(3), ComplexValue(0.0, 0.0));
  EXPECT_EQ(Messages().messages.size(), 2u);
  // The next run shows them again.
  ResetEvaluationMessages();
  EXPECT_EQ(root->Evaluate(), nullptr);
  EXPECT_EQ(Messages().messages.size(), 3u);
  root->Release();
}

TEST_F(Evaluation, FailureCaptionsByOperation) {
  CFunction f;
  f.SetName("g");
  CRealScalar s(1.0);
  CComplexVector v;
  // The evaluators for whole values warn, except those for no argument and for two scalars, which
  // report an error as the point evaluators do. The lambdas refer to the locals above, so they
  // must run within this test.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { f.Evaluate0(); }, "Error"},
      {[&] { f.EvaluateVector(&v); }, "Warning"},
      {[&] { f.EvaluateScalar(&s); }, "Warning"},
      {[&] { f.EvaluateVectorVector(&v, &v); }, "Warning"},
      {[&] { f.EvaluateVectorScalar(&v, &s); }, "Warning"},
      {[&] { f.EvaluateScalarVector(&s, &v); }, "Warning"},
      {[&] { f.EvaluateScalarScalar(&s, &s); }, "Error"},
      {[&] { f.PointValue0(); }, "Error"},
      {[&] { f.PointValue1({}); }, "Error"},
      {[&] { f.PointValue2({}, {}); }, "Error"},
      {[&] { f.PointValue3({}, {}, {}); }, "Error"},
      {[&] { f.PointValueStep({}, {}, {}, {}); }, "Error"},
  };
  for (const auto& [call, caption] : cases) {
    Messages().Clear();
    call();
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().Last().caption, caption);
  }
}

TEST_F(Evaluation, LeafWithoutValueGivesNoneAllTheWayUp) {
  // This leaf has no value object. Null then travels up through both nodes without a message,
  // unlike a failure in a function.
  CFunctionalExpression* inner = Root(new RecordingFunction, {new CSimulationVector(false)});
  CFunctionalExpression* root = Root(new RecordingFunction, {inner, new CConstantArg(1.0)});
  EXPECT_EQ(inner->Evaluate(), nullptr);
  EXPECT_EQ(root->Evaluate(), nullptr);
  EXPECT_EQ(root->EvaluateDirect(), nullptr);
  EXPECT_FALSE(root->HasValues());
  EXPECT_TRUE(Messages().messages.empty());
  // The inner node has two references, one from Root and one from its slot in the outer node; this
  // drops the first, and releasing the outer node drops the other.
  inner->Release();
  root->Release();
}

TEST_F(Evaluation, KeptResultOutlivesTheCache) {
  auto* f = new RecordingFunction;
  auto* inner = new CFunctionalExpression;
  auto* innerFunction = new RecordingFunction;
  inner->SetFunction(innerFunction);
  // The inner node is not retained here, so the outer node is its only owner and releasing the
  // root frees both.
  inner->SetArg(0, Leaf({1, 2, 3}));
  inner->SetArgCount(1);
  CFunctionalExpression* root = Root(f, {inner});
  CVirtualData* result = root->Evaluate();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetLength(), 3);
  EXPECT_EQ(result->GetReal(2), 12.0);  // twice of twice
  EXPECT_NE(innerFunction->GetResult(), nullptr);
  // The extra reference must be taken before the caches are released, or the result would go with
  // them. The call clears the held results of the whole tree, the nested function's included.
  result->Retain();
  root->ReleaseCachedValues();
  EXPECT_EQ(f->GetResult(), nullptr);
  EXPECT_EQ(innerFunction->GetResult(), nullptr);
  EXPECT_EQ(result->GetReal(1), 8.0);
  EXPECT_EQ(result->GetRefs(), 1);
  result->Release();
  root->Release();
}

TEST_F(Evaluation, ReEvaluationReplacesTheHeldResult) {
  auto* f = new RecordingFunction;
  CFunctionalExpression* root = Root(f, {Leaf({1, 2})});
  CVirtualData* first = root->Evaluate();
  // Keeping the first result alive also prevents its address from being reused, without which
  // comparing the two pointers would prove nothing.
  first->Retain();
  CVirtualData* second = root->Evaluate();
  EXPECT_NE(first, second);
  EXPECT_EQ(f->GetResult(), second);
  EXPECT_EQ(first->GetRefs(), 1);  // only the test holds it now
  first->Release();
  root->Release();
}

TEST_F(Evaluation, ConstantEvaluationIsCachedPerEvaluation) {
  CConstantArg c(1.5, -2.0);
  CVirtualData* a = c.Evaluate();
  a->Retain();
  // EvaluateDirect replaces the constant's held value just as a new Evaluate would, leaving the
  // test as the only holder of the old one.
  CVirtualData* b = c.EvaluateDirect();
  EXPECT_NE(a, b);
  EXPECT_EQ(b->GetComplexValue(), ComplexValue(1.5, -2.0));
  EXPECT_EQ(a->GetRefs(), 1);
  a->Release();
}

TEST_F(Evaluation, FunctionObjectCopies) {
  RecordingFunction f("cp");
  f.SetAcceptsArgCount(2, true);
  f.SetBareForm(true);
  f.SetNeedsPreviousSample(true);
  CRealScalar s(3.0);
  CVirtualData* held = f.EvaluateScalar(&s);
  CFunction* copy = f.Clone();
  // A clone starts with no references; the caller has to retain or release it.
  EXPECT_EQ(copy->GetRefs(), 0);
  EXPECT_EQ(copy->GetName(), "cp");
  EXPECT_TRUE(AcceptsArgCount(*copy, 2));
  // Only the count that was switched on is accepted; counts outside the supported range, such as 5
  // and -1, answer false.
  EXPECT_FALSE(AcceptsArgCount(*copy, 1));
  EXPECT_FALSE(AcceptsArgCount(*copy, 5));
  EXPECT_FALSE(AcceptsArgCount(*copy, -1));
  EXPECT_TRUE(copy->IsBareForm());
  EXPECT_TRUE(copy->NeedsPreviousSample());
  EXPECT_EQ(copy->GetResult(), held);
  // The copy shares the held result instead of duplicating it, so the count is 2. Releasing the
  // never-retained copy frees it and gives its reference back.
  EXPECT_EQ(held->GetRefs(), 2);
  copy->Release();
  EXPECT_EQ(held->GetRefs(), 1);
}
