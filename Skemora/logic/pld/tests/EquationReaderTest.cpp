// The equation language read through ReadEquations: precedence and operators in both
// styles, unknown levels, statements and their line ends, the messages and their lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PldTestSupport.h"
#include "platform/TestSupport.h"
#include "skemora/TextScanners.h"

namespace skemora {
namespace {

using pldtest::BindAndPin;
using pldtest::EvaluateEquations;
using pldtest::PinNamed;
using pldtest::ReadText;
using pldtest::SetInput;

// expected takes the levels of A, B and C, each 0 or 1, and returns the level of the output. Cases
// with fewer inputs ignore the rest.
struct TruthCase {
  const char* text;
  int mode;  // 0 PALASM style, 1 SIM style
  const char* output;
  std::function<int(int, int, int)> expected;
};

class Truth : public ::testing::TestWithParam<TruthCase> {};

TEST_P(Truth, EveryInputCombination) {
  const TruthCase& c = GetParam();
  auto read = ReadText(c.text, c.mode);
  ASSERT_FALSE(read.failed) << c.text;
  ASSERT_EQ(read.model->equations.size(), 1u) << c.text;
  BindAndPin(*read.model);
  // The three low bits are the inputs: bits = 5 gives A = 1, B = 0, C = 1. All three are set even
  // where the text does not name them, as in "Y = 1".
  for (int bits = 0; bits < 8; ++bits) {
    const int a = bits & 1, b = (bits >> 1) & 1, cc = (bits >> 2) & 1;
    SetInput(*read.model, "A", a);
    SetInput(*read.model, "B", b);
    SetInput(*read.model, "C", cc);
    EvaluateEquations(*read.model);
    const TModelPin* out = PinNamed(*read.model, c.output);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->outputLevel, c.expected(a, b, cc))
        << c.text << " mode " << c.mode << " A=" << a << " B=" << b << " C=" << cc;
    // The strength is the same for a 0 as for a 1.
    EXPECT_EQ(out->outputStrength, 3);
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

// Each row becomes a test of its own. The styles differ in "#" and ":+:", which are exclusive or
// in mode 0 and plain or in mode 1: with A = B = 1, "A # B" gives 0 in the first and 1 in the
// second. ":*:" is exclusive or in both. A "/" before the output name inverts the result.
const TruthCase kTruthCases[] = {
    {"Y = A * B + C", 0, "Y", [](int a, int b, int c) { return (a & b) | c; }},
    {"Y = A * B + C;", 1, "Y", [](int a, int b, int c) { return (a & b) | c; }},
    {"Y = A + B * C", 0, "Y", [](int a, int b, int c) { return a | (b & c); }},
    {"Y = A + B * C;", 1, "Y", [](int a, int b, int c) { return a | (b & c); }},
    {"Y = A # B;", 1, "Y", [](int a, int b, int) { return a | b; }},
    {"Y = A # B", 0, "Y", [](int a, int b, int) { return a ^ b; }},
    {"Y = A :+: B;", 1, "Y", [](int a, int b, int) { return a | b; }},
    {"Y = A :+: B", 0, "Y", [](int a, int b, int) { return a ^ b; }},
    {"Y = A :*: B;", 1, "Y", [](int a, int b, int) { return a ^ b; }},
    {"Y = A :*: B", 0, "Y", [](int a, int b, int) { return a ^ b; }},
    // "$" binds tighter than "#": with A = B = C = 1 the SIM style gives 1.
    {"Y = A # B $ C;", 1, "Y", [](int a, int b, int c) { return a | (b ^ c); }},
    {"Y = A & B $ C;", 1, "Y", [](int a, int b, int c) { return (a & b) ^ c; }},
    {"Y = A + B + C * A", 0, "Y", [](int a, int b, int c) { return a | b | (c & a); }},
    {"/Y = A", 0, "Y", [](int a, int, int) { return 1 - a; }},
    {"Y = /(A * B)", 0, "Y", [](int a, int b, int) { return 1 - (a & b); }},
    {"Y = !(A & B);", 1, "Y", [](int a, int b, int) { return 1 - (a & b); }},
    {"Y = !A * (B + C)", 0, "Y", [](int a, int b, int c) { return (1 - a) & (b | c); }},
    {"Y = 1", 0, "Y", [](int, int, int) { return 1; }},
    {"Y = !0", 0, "Y", [](int, int, int) { return 1; }},
    {"Y = A * 0", 0, "Y", [](int, int, int) { return 0; }},
};

INSTANTIATE_TEST_SUITE_P(Equations, Truth, ::testing::ValuesIn(kTruthCases));

TEST(EquationReader, AssignmentSpellingsGiveTheSameEquation) {
  for (const char* text : {"Q1 := A", "Q1 = A", "Q1 => A"}) {
    auto read = ReadText(text, 0);
    ASSERT_EQ(read.model->equations.size(), 1u) << text;
    const TEquationNode& equation = *read.model->equations[0];
    EXPECT_EQ(equation.Lhs()->name, "Q1") << text;
    EXPECT_EQ(equation.Lhs()->inverted, 0);
    // A lone operand has to be the root of the tree itself, a factor with nothing below it, and
    // not sit under an operator node.
    const auto* rhs = dynamic_cast<const TFactorNode*>(equation.Rhs());
    ASSERT_NE(rhs, nullptr) << text;
    EXPECT_EQ(rhs->name, "A");
    EXPECT_EQ(rhs->Left(), nullptr);
    EXPECT_FALSE(read.failed);
  }
}

struct UnknownCase {
  const char* text;
  int expected;
};

class Unknowns : public ::testing::TestWithParam<UnknownCase> {};

// Two different negative input levels, -1 and -2, must both come out as -1, even through a plain
// "Y = A". A known level appears only where the other operand settles the matter: 0 for an and, 1
// for an or.
TEST_P(Unknowns, StayUnknownUnlessTheOtherSideDecides) {
  const UnknownCase& c = GetParam();
  for (int mode : {0, 1})
    for (int level : {-1, -2}) {
      auto read = ReadText(c.text, mode);
      BindAndPin(*read.model);
      SetInput(*read.model, "A", level);
      EvaluateEquations(*read.model);
      EXPECT_EQ(PinNamed(*read.model, "Y")->outputLevel, c.expected)
          << c.text << " A=" << level << " mode " << mode;
    }
}

// Exclusive or has no deciding operand, so "A $ 1" and "A $ 0" both stay at -1. The deciding
// constant is tried on either side of the operator, as in "A * 0" and "0 & A".
const UnknownCase kUnknownCases[] = {
    {"Y = A * 1", -1}, {"Y = A + 0", -1}, {"Y = A $ 1", -1}, {"Y = A $ 0", -1}, {"Y = !A", -1},
    {"Y = A", -1},     {"Y = A * 0", 0},  {"Y = A + 1", 1},  {"Y = 0 & A", 0},  {"Y = 1 + A", 1},
};

INSTANTIATE_TEST_SUITE_P(Levels, Unknowns, ::testing::ValuesIn(kUnknownCases));

TEST(EquationReader, SeveralLeftHandSidesShareOneRightHandSide) {
  auto read = ReadText("Y1 Y2 = A * B", 0);
  ASSERT_EQ(read.model->equations.size(), 2u);
  TExpression* shared = read.model->equations[0]->Rhs();
  ASSERT_NE(shared, nullptr);
  // This compares the pointers, so two equal but separate trees would fail. Sharing is what makes
  // the reference count below matter.
  EXPECT_EQ(read.model->equations[1]->Rhs(), shared);
  EXPECT_EQ(shared->GetRefCount(), 2);  // one reference per equation, none left by the tokens
  EXPECT_EQ(read.model->equations[0]->Lhs()->name, "Y1");
  EXPECT_EQ(read.model->equations[1]->Lhs()->name, "Y2");
  BindAndPin(*read.model);
  SetInput(*read.model, "A", 1);
  SetInput(*read.model, "B", 1);
  EvaluateEquations(*read.model);
  EXPECT_EQ(PinNamed(*read.model, "Y1")->outputLevel, 1);
  EXPECT_EQ(PinNamed(*read.model, "Y2")->outputLevel, 1);
  // The model goes with the test: the shared tree is freed once (the sanitizer build checks).
}

// The names come in list order. The cast is not checked, so the list must hold nothing but
// TPinName objects.
std::vector<std::string> SignalNames(const TPLDmodel& model) {
  std::vector<std::string> names;
  for (CElementInList* element : model.signalNames.Slots())
    names.push_back(dynamic_cast<TPinName*>(element)->name);
  return names;
}

// The line counter starts at 1 and goes up by one for each line end that is read. The text with
// the comment line has four, which gives 5. In the "%" case reading stops on the second line, so
// the line end after the "%" is not counted and the result is 2.
TEST(EquationReader, StatementsAndTheirLineEnds) {
  struct Case {
    const char* text;
    int mode;
    std::vector<std::string> names;
    int lines;  // the line counter afterwards
  };
  const Case cases[] = {
      // An indented line goes on with the statement; one that is not begins the next.
      {"Y =>\r\n  A & B;", 1, {"Y", "A", "B"}, 2},
      {"Y = A\r\n& B;", 1, {"Y", "A"}, 2},
      // Words after ";" on a line make no equation and no names, and no message.
      {"Y = A ; THIS IS IT", 0, {"Y", "A"}, 1},
      {"Y = A ' and gate", 0, {"Y", "A"}, 1},
      {"Y = A ' and gate;\r\nZ = B;", 1, {"Y", "A", "Z", "B"}, 2},
      {"Y = A\r\n\r\n' a comment line\r\nZ = B\r\n", 0, {"Y", "A", "Z", "B"}, 5},
      // "%" and SIMULATION end the section.
      {"Y = A\r\n%\r\nZ = B", 0, {"Y", "A"}, 2},
      {"Y = A;\r\nSIMULATION\r\nZ = B;", 1, {"Y", "A"}, 2},
      // An empty statement ends the equations.
      {"Y = A\r\n;\r\nZ = B", 0, {"Y", "A"}, 2},
  };
  for (const Case& c : cases) {
    auto read = ReadText(c.text, c.mode);
    int lines = 0;
    {
      // The text is read a second time under a run of its own, because the counter gets its
      // earlier value back when a run ends. It must be copied to lines while this run is still
      // open.
      TextReadRun run;
      long position = 0;
      TPLDmodel model;
      ReadEquations(c.text, position, static_cast<long>(std::string_view(c.text).size()), c.mode,
                    model);
      lines = ScannerLineCounter();
    }
    EXPECT_FALSE(read.failed) << c.text;
    BindAndPin(*read.model);
    // The expected order is that of the equations, each with its left side before its right.
    EXPECT_EQ(SignalNames(*read.model), c.names) << c.text;
    EXPECT_EQ(lines, c.lines) << c.text;
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

// With A = 1 and B = 0 the whole statement gives 0, whereas losing the indented second line would
// give 1. In the second text the line is not indented, so the statement ends at A and Y follows A
// alone.
TEST(EquationReader, ContinuedStatementEvaluatesWhole) {
  auto read = ReadText("Y =>\r\n  A & B;", 1);
  ASSERT_EQ(read.model->equations.size(), 1u);
  BindAndPin(*read.model);
  SetInput(*read.model, "A", 1);
  SetInput(*read.model, "B", 0);
  EvaluateEquations(*read.model);
  EXPECT_EQ(PinNamed(*read.model, "Y")->outputLevel, 0);

  auto cut = ReadText("Y = A\r\n& B;", 1);
  ASSERT_EQ(cut.model->equations.size(), 1u);
  BindAndPin(*cut.model);
  SetInput(*cut.model, "A", 1);
  EvaluateEquations(*cut.model);
  EXPECT_EQ(PinNamed(*cut.model, "Y")->outputLevel, 1);
}

struct MessageCase {
  std::string text;
  std::string message;
};

class Messages : public ::testing::TestWithParam<MessageCase> {};

// The whole list of messages is compared, so a follow-up message after the first one fails the
// test as well. Both styles must report the same words and the same line.
TEST_P(Messages, AreShownWithTheirLineAndFailTheRead) {
  const MessageCase& c = GetParam();
  for (int mode : {0, 1}) {
    // Without this the message from mode 0 would still be in the list when mode 1 is checked.
    platform::testing::Messages().Clear();
    auto read = ReadText(c.text, mode);
    // Only the first 40 characters are shown on a failure, since one of the texts has 100000
    // parentheses.
    EXPECT_TRUE(read.failed) << c.text.substr(0, 40);
    EXPECT_EQ(platform::testing::Messages().Texts(), std::vector<std::string>{c.message})
        << c.text.substr(0, 40) << " mode " << mode;
  }
}

// A depth of 2 gives "Y = ((A))".
std::string Nested(int depth) {
  return "Y = " + std::string(static_cast<std::size_t>(depth), '(') + "A" +
         std::string(static_cast<std::size_t>(depth), ')');
}

// "Y = A * A * ... * A" with the number of operands.
std::string Chain(int operands) {
  std::string text = "Y = A";
  // The loop starts at 1 because the first operand is already in the text: Chain(3) gives "Y = A *
  // A * A".
  for (int i = 1; i < operands; ++i) text += " * A";
  return text;
}

const MessageCase kMessageCases[] = {
    {"Y = (A + B", "Too many left parentheses at (or above) line 1"},
    {"Y = A + * B", "binary operator must be sandwiched between expressions at (or above) line 1"},
    {"Y = A * B +", "binary operator must be sandwiched between expressions at (or above) line 1"},
    {"Y = ! * A", "unary operator must be followed by argument or expression at (or above) line 1"},
    {"Y = A_B", "Illegal character at (or above) line 1"},
    {"* Y = A", "LHS is not an argument at (or above) line 1"},
    {"Y = A) * B", "Too many right parentheses at (or above) line 1"},
    {"Y = A\r\n\r\nZ = (B", "Too many left parentheses at (or above) line 3"},
    {"Y = A\r\nZ = (B\r\nW = C", "Too many left parentheses at (or above) line 2"},
    {"Y = A\r\n\r\nZ = B @ C", "Illegal character at (or above) line 3"},
    {"Y = " + std::string(256, 'N'), "compiler error: lexbuf overflow at (or above) line 1"},
    {Nested(65), "Too many nested parentheses at (or above) line 1"},
    {"Y = " + std::string(100000, '('), "Too many nested parentheses at (or above) line 1"},
    // An operator chain deepens the tree without parentheses; a tree deeper than a circuit file
    // reads back is refused.
    {Chain(400), "Equation nested too deeply at (or above) line 1"},
};

INSTANTIATE_TEST_SUITE_P(Faults, Messages, ::testing::ValuesIn(kMessageCases));

// The accepted side of the limits in kMessageCases: a name of 255 characters reads where 256
// fails, and 64 nested parentheses read where 65 fail. For operator chains only the range is
// fixed, as 200 operands read and 400 do not.
TEST(EquationReader, LongestNameAndDeepestNestingRead) {
  const std::string name(255, 'N');
  auto longName = ReadText("Y = " + name, 0);
  EXPECT_FALSE(longName.failed);
  ASSERT_EQ(longName.model->equations.size(), 1u);
  // The name is compared in full, so one cut short at the limit would show.
  EXPECT_EQ(dynamic_cast<const TFactorNode*>(longName.model->equations[0]->Rhs())->name, name);

  EXPECT_FALSE(ReadText(Chain(200), 0).failed);

  auto deep = ReadText(Nested(64), 0);
  EXPECT_FALSE(deep.failed);
  // The deepest tree is evaluated as well as read, so the value of A has to come through all 64
  // levels.
  BindAndPin(*deep.model);
  SetInput(*deep.model, "A", 1);
  EvaluateEquations(*deep.model);
  EXPECT_EQ(PinNamed(*deep.model, "Y")->outputLevel, 1);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

// The fault is in the first line, and the good equation on the second must not be read either, so
// the list stays empty.
TEST(EquationReader, AFailedReadStopsTheSectionAndLeavesTheNextReadClean) {
  auto failed = ReadText("Y = A_B\r\nZ = C", 0);
  EXPECT_TRUE(failed.failed);
  EXPECT_TRUE(failed.model->equations.empty());
  // A read of one line would leave the counter at 1 by itself, so 7 can only come back if the run
  // restores the value it found.
  ScannerLineCounter() = 7;
  auto next = ReadText("Z = C", 0);
  EXPECT_FALSE(next.failed);
  EXPECT_EQ(next.model->equations.size(), 1u);
  EXPECT_EQ(ScannerLineCounter(), 7);  // given back when the run ended
}

}  // namespace
}  // namespace skemora
