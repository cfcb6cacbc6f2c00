// The POLY statement reader and the controlling expressions, with their messages.
#include "kettrin/PolySource.h"

#include <gtest/gtest.h>

#include "platform/TestSupport.h"

namespace {

using kettrin::PolySource;
using platform::testing::Messages;
using Texts = std::vector<std::string>;

// The first letter decides both flags: E is voltage from voltage, F current from current, G
// current from voltage and H voltage from current. After the two output nodes and the dimension
// come that many inputs, and what remains of the statement is coefficients. A "+" line continues
// the statement; the R1 line after it doesn't belong to it.
TEST(PolySourceTest, StatementsAreTakenApart) {
  const struct {
    const char* text;
    bool outputIsCurrent;
    bool controlledByCurrent;
    int dimension;
    // A voltage input takes two nodes, joined as "1, 0", while a current input is one source name.
    // Parentheses around a pair are kept, and "(1 2)" gets its comma.
    Texts inputs;
    // Parentheses and commas only separate here, so "(0,1)" gives two items. A closed brace
    // expression stays one item with its blanks, but a "{" that is never closed starts a comment.
    Texts coefficients;
  } cases[] = {
      {"E1 3 0 POLY(2) 1 0 2 0 0 1 1", false, false, 2, {"1, 0", "2, 0"}, {"0", "1", "1"}},
      {"F1 3 0 POLY(1) VSENSE 0 5", true, true, 1, {"VSENSE"}, {"0", "5"}},
      {"G1 3 0 POLY (2) (1,0) (2,0) 0 1 1", true, false, 2, {"(1,0)", "(2,0)"}, {"0", "1", "1"}},
      {"H1 3 0 POLY[3] V1 V2 V3 0 1 2 3", false, true, 3, {"V1", "V2", "V3"}, {"0", "1", "2", "3"}},
      {"E2 3 0 poly(2) (1 2) (3 4) 0 1", false, false, 2, {"(1, 2)", "(3, 4)"}, {"0", "1"}},
      {"E3 3 0 POLY(1) 1 0 0 1\r\n+ 2 3\r\nR1 1 2 1k", false, false, 1, {"1, 0"},
       {"0", "1", "2", "3"}},
      {"E4 3 0 POLY(1) 1 0 (0,1)", false, false, 1, {"1, 0"}, {"0", "1"}},
      {"E5 3 0 POLY(1) 1 0 0 {gain * 2} 3", false, false, 1, {"1, 0"}, {"0", "{gain * 2}", "3"}},
      {"E6 3 0 POLY(1) 1 0 0 1 { a comment", false, false, 1, {"1, 0"}, {"0", "1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    PolySource source;
    EXPECT_TRUE(kettrin::ReadPolySource(c.text, source));
    // Each name in the table is two characters long, so it can be cut from the statement itself.
    EXPECT_EQ(source.name, std::string(c.text).substr(0, 2));
    EXPECT_EQ(source.outputIsCurrent, c.outputIsCurrent);
    EXPECT_EQ(source.controlledByCurrent, c.controlledByCurrent);
    EXPECT_EQ(source.positiveNode, "3");
    EXPECT_EQ(source.negativeNode, "0");
    EXPECT_EQ(source.dimension, c.dimension);
    EXPECT_EQ(source.inputs, c.inputs);
    EXPECT_EQ(source.coefficients, c.coefficients);
    EXPECT_FALSE(source.error);
  }
  EXPECT_TRUE(Messages().messages.empty());
}

// Both failures return false and show a message, but only the statement without its second node
// sets error. A caller that looks at error alone won't notice an empty statement.
TEST(PolySourceTest, MalformedStatementsAreToldAndLeaveTheRestAlone) {
  PolySource missing;
  EXPECT_FALSE(kettrin::ReadPolySource("E1 3", missing));
  EXPECT_TRUE(missing.error);
  EXPECT_EQ(Messages().Texts(), Texts{"Illegal Model- no pin for Spice"});
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::Ok);

  Messages().Clear();
  PolySource empty;
  EXPECT_FALSE(kettrin::ReadPolySource("   ", empty));
  EXPECT_FALSE(empty.error);
  EXPECT_EQ(Messages().Texts(), Texts{"empty title... error in poly line"});

  // Another first letter leaves the flags; a statement that stops early gives what it has.
  Messages().Clear();
  PolySource other;
  // These values are set beforehand to tell what the reader writes: the flag survives because X
  // selects no kind, while the 7 is replaced by the number read.
  other.outputIsCurrent = true;
  other.dimension = 7;
  EXPECT_TRUE(kettrin::ReadPolySource("X1 3 0 POLY(99999999) 1", other));
  EXPECT_TRUE(other.outputIsCurrent);
  EXPECT_EQ(other.dimension, 99999999);
  // Reading stops when the text runs out, not after 99999999 inputs. The pair had only its first
  // node, so the item ends after the separator.
  EXPECT_EQ(other.inputs, Texts{"1, "});
  EXPECT_TRUE(Messages().messages.empty());
}

// Text already in parentheses just gets the v or i in front; anything else is wrapped. An
// unbalanced text is wrapped too, hence "v((1,0)", and the result is still returned along with the
// message.
TEST(PolySourceTest, ControlExpressions) {
  EXPECT_EQ(kettrin::MakeControlExpression(false, "(1,0)", "E1"), "v(1,0)");
  EXPECT_EQ(kettrin::MakeControlExpression(true, "VSENSE", "F1"), "i(VSENSE)");
  EXPECT_EQ(kettrin::MakeControlExpression(false, "1, 0", "E1"), "v(1, 0)");
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(kettrin::ControllingVariableText(false, "(1,0", "E1"), "v((1,0)");
  EXPECT_EQ(Messages().Texts(), Texts{"Unbalanced parentheses in device E1"});
  // The device name contains format directives on purpose: it must appear in the message as plain
  // text and never be used as a format.
  EXPECT_EQ(kettrin::MakeControlExpression(true, "V1)", "%s%n"), "i(V1))");
  EXPECT_EQ(Messages().Last().text, "Unbalanced parentheses in device %s%n");
}

}  // namespace
