// The POLY statements of whole subcircuit texts replaced by the POLY converter's output: which
// "poly" counts, continuation lines, and refusals that leave the text alone.
#include "kettrin/PolyRepair.h"

#include <gtest/gtest.h>

#include "kettrin/KettrinContext.h"
#include "kettrin/PolyConversion.h"
#include "kettrin/SourceConversions.h"
#include "platform/TestSupport.h"

namespace {

using kettrin::KettrinContext;
using platform::testing::Messages;

// The context and the message list are shared by the whole process, so they are reset before each
// test; otherwise messages of one test could satisfy another.
class PolyRepairTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KettrinContext::Get().Reset();
    KettrinContext::Get().showNotes = false;
    Messages().Clear();
  }
  // The converter's output for one statement, the old statement kept.
  static std::string Converted(const std::string& statement) {
    // Expected texts are built from the converter's own output, so these tests pin which
    // statements are replaced and what surrounds them, not the wording of a conversion.
    std::string out;
    int error = 0;
    EXPECT_EQ(kettrin::ConvertPolySource(statement, out, "amp", error, true), 1) << statement;
    return out;
  }
};

TEST_F(PolyRepairTest, OnlyTheKeywordOfAControlledSourceCounts) {
  // The offset counts from the start of the text, not of the line: "e1 1 0 " is 7 characters long,
  // and in the last case "* polynomial" with CR LF adds 14 before another 7, giving 21.
  const struct {
    const char* text;
    std::size_t at;
  } cases[] = {
      {"e1 1 0 poly(1) 3 0 0 1", 7},
      {"G1 1 0 POLY [2] 3 0 4 0 1 1", 7},
      {"h1 1 0 poly1 vs 0 1", 7},
      {"  f1 1 0 poly(1) vs 0 1", 9},
      {"* e1 1 0 poly(1) 3 0 0 1", std::string::npos},
      {"e1 1 0 3 0 1 ; poly fit", std::string::npos},
      {"* polynomial fit\r\ne1 1 0 3 0 1", std::string::npos},
      {"e1 1 0 polynomial 3 0 1", std::string::npos},
      {"e1 n_poly 0 3 0 1", std::string::npos},
      {"e1 1poly 0 3 0 1", std::string::npos},
      {"r_poly 1 0 1k\r\n.param poly=2", std::string::npos},
      {"* polynomial\r\ne2 1 0 poly(1) 3 0 0 1", 21},
  };
  for (const auto& c : cases) EXPECT_EQ(kettrin::FindPolyKeyword(c.text), c.at) << c.text;
}

TEST_F(PolyRepairTest, EveryPolyStatementOfATextIsConverted) {
  std::string text =
      ".subckt amp 1 2 3\r\nE1 3 0 POLY(1) 1 0 0\r\n+ 2\r\nR1 3 0 1k\r\n"
      "G2 0 3 POLY(2) 1 0 2 0 0 1m 2m\r\n.ends\r\n";
  std::string result = "untouched";
  std::int32_t error = 0;
  EXPECT_EQ(kettrin::ConvertPolySources(text, result, error, "amp"), 1);
  EXPECT_EQ(error, 0);
  // The expected text ends in ".ends" without a line end although the input had one: joining the
  // lines drops it, as the check of text below shows as well.
  EXPECT_EQ(result, ".subckt amp 1 2 3\r\n" + Converted("E1 3 0 POLY(1) 1 0 0 2") + "R1 3 0 1k\r\n" +
                        Converted("G2 0 3 POLY(2) 1 0 2 0 0 1m 2m") + ".ends");
  // The text itself has its continuation lines joined.
  EXPECT_EQ(text, ".subckt amp 1 2 3\r\nE1 3 0 POLY(1) 1 0 0 2\r\nR1 3 0 1k\r\n"
                  "G2 0 3 POLY(2) 1 0 2 0 0 1m 2m\r\n.ends");
  // The old statements are still in result, but behind "* ", where FindPolyKeyword does not count
  // them.
  std::string again;
  EXPECT_EQ(kettrin::ConvertPolySources(result, again, error, "amp"), 0) << "nothing left to do";
}

TEST_F(PolyRepairTest, ACommentAboutAPolynomialNeitherBlocksNorIsConverted) {
  std::string result = "untouched";
  std::int32_t error = 0;
  // With no keyword found the function returns before it touches result or error, which the next
  // two checks pin.
  EXPECT_EQ(kettrin::ConvertFirstPolySource("* polynomial fit\r\nr1 1 0 1k\r\n", result, "amp", error),
            0);
  EXPECT_EQ(result, "untouched");
  EXPECT_EQ(error, 0);

  std::string text = "* polynomial fit\r\nE1 3 0 POLY(1) 1 0 0 2\r\n.ends";
  EXPECT_EQ(kettrin::ConvertPolySources(text, result, error, "amp"), 1);
  EXPECT_EQ(result, "* polynomial fit\r\n" + Converted("E1 3 0 POLY(1) 1 0 0 2") + ".ends");
  EXPECT_EQ(kettrin::ConvertFirstPolySource(text, result, "amp", error), 1);
  EXPECT_EQ(result, "* polynomial fit\r\n" + Converted("E1 3 0 POLY(1) 1 0 0 2") + ".ends");
}

TEST_F(PolyRepairTest, TheFirstStatementIsTakenWithItsContinuationLines) {
  // Items on either side of a line break stay apart ("4" and "0" are not one item), and a
  // comment among the lines follows the converted statement.
  const std::string text =
      "r1 1 0 1k\r\ne1 1 0 poly(1) 3 4\r\n; the gain\r\n+0 2\r\ne2 1 0 poly(1) 3 4 0 5\r\n";
  std::string result;
  std::int32_t error = 0;
  EXPECT_EQ(kettrin::ConvertFirstPolySource(text, result, "amp", error), 1);
  EXPECT_EQ(result, "r1 1 0 1k\r\n" + Converted("e1 1 0 poly(1) 3 4 0 2") +
                        "; the gain\r\ne2 1 0 poly(1) 3 4 0 5\r\n");
}

TEST_F(PolyRepairTest, AnUnreadableStatementLeavesTheWholeTextAlone) {
  // The first statement can be converted and the second has no nodes. The first conversion must
  // not show in result, which is assigned only after every statement has succeeded.
  const std::string original = "e1 1 0 poly(1) 3 0 0 1\r\ne2 poly(1)\r\ne3 1 0 poly(1) 3 0 0 2";
  std::string text = original;
  std::string result = "untouched";
  std::int32_t error = 0;
  EXPECT_EQ(kettrin::ConvertPolySources(text, result, error, "amp"), 0);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(result, "untouched");
  // This input has no "+" lines and no final line end, so the joining, which happens before any
  // conversion, has nothing to alter.
  EXPECT_EQ(text, original);
  EXPECT_TRUE(Messages().Contains("Illegal Model- no pin for Spice"));

  // An error flag already set refuses the result as well.
  std::string good = "e1 1 0 poly(1) 3 0 0 1";
  // ConvertPolySources does not reset the flag on entry, so a caller that goes on after a refusal
  // has to clear it first.
  error = 1;
  EXPECT_EQ(kettrin::ConvertPolySources(good, result, error, "amp"), 0);
  EXPECT_EQ(result, "untouched");
}

}  // namespace
