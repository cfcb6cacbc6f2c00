// The symbol text blocks of the shapes, compared as whole texts, and the symbol of one of
// each kind kept as a fixture that the schematic control's reader is tested with.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ShapeFixtures.h"
#include "platform/TestSupport.h"

namespace glyfedx {
namespace {

using testing::MakeArc;
using testing::MakePolygon;

// Spacing is part of the comparison: three blanks after the thickness, none before the colour
// block, one before its last bracket. The values in it are those of a shape with thickness 1, no
// fill, draw index 0 and black, so only shapes left that way can share the constant.
const std::string kBlackTail =
    "(prop thickness 1)   (prop IsFilled 0) (prop IsRotateable 1) (prop drawOrder 0)(prop color (colorref 0 0 0) )";

// The tail prints the draw index as drawOrder, so each shape is given 0 first to match the texts
// below. The rectangle is the one shape filled here, and it shows that a fill appears twice: as
// IsFilled 1 within the common tail, and again as isFilled true with the fill colour after the
// border colour.
TEST(ShapeTextTest, EachKindWritesItsHeadAndTheCommonTail) {
  TLine line(0, 0, 64, 0);
  line.SetDrawIndex(0, false);
  TRectangle rect(0, 0, 32, 16);
  rect.SetDrawIndex(0, false);
  rect.SetFill(MakeColorRef(0, 128, 128), 1);
  TEllipse ellipse(0, 0, 32, 16);
  ellipse.SetDrawIndex(0, false);
  auto arc = MakeArc({0, 0}, {64, 32}, {32, 0}, {0, 16});
  arc->SetDrawIndex(0, false);
  auto polygon = MakePolygon({{0, 0}, {32, 0}, {0, 32}});
  polygon->SetDrawIndex(0, false);

  // Padding differs by kind and must be kept. The line and the rectangle pad each coordinate to
  // four characters, the ellipse pads none, and the arc pads its bounds after an extra blank but
  // leaves pt3 and pt4 unpadded.
  EXPECT_EQ(line.WriteText(),
            "  (line (prop start (point    0    0)) (prop end (point   64    0)) (prop thickness 1)   (prop "
            "IsFilled 0) (prop IsRotateable 1) (prop drawOrder 0)(prop color (colorref 0 0 0) ))\n");
  EXPECT_EQ(rect.WriteText(),
            "(rectObject  (prop bounds (rectangle    0    0   32   16)) (prop thickness 1)   (prop IsFilled 1) "
            "(prop IsRotateable 1) (prop drawOrder 0)(prop color (colorref 0 0 0) ) (prop isFilled true) "
            "(prop fillcolor (colorref 0 128 128)))\n");
  EXPECT_EQ(ellipse.WriteText(), "  (ellipse (prop bounds (rectangle  0 0 32 16)) " + kBlackTail + ")\n");
  EXPECT_EQ(arc->WriteText(),
            "  (arc (prop bounds (rectangle     0    0   64   32)) (prop pt3 (point 32 0)) (prop pt4 (point 0 "
            "16)) " +
                kBlackTail + ")\n");
  EXPECT_EQ(polygon->WriteText(),
            "  (polygon (pointlist  (point 0 0) (point 32 0) (point 0 32)) " + kBlackTail + ")\n");
}

// The width of four is a minimum, not a limit: -1234 takes five characters and is written whole,
// while 5 still gets three blanks of padding. The thickness keeps its sign, and each value differs
// from the default so that a field printed in another's place would show.
TEST(ShapeTextTest, TheTailCarriesThicknessFlagsOrderAndColour) {
  TLine line(-1234, 5, 7, -88);
  line.SetDrawIndex(12, false);
  line.SetThickness(-3);
  line.m_bRotatable = 0;
  line.SetColor(MakeColorRef(255, 1, 2));
  EXPECT_EQ(line.WriteText(),
            "  (line (prop start (point -1234    5)) (prop end (point    7  -88)) (prop thickness -3)   (prop "
            "IsFilled 0) (prop IsRotateable 0) (prop drawOrder 12)(prop color (colorref 255 1 2) ))\n");
}

// One row of the table: the codes set on a line, and which of the two optional blocks its text
// should then contain.
struct BlockCase {
  const char* name;
  int condition;
  const char* condParam;
  int opType;
  bool conditionWritten;
  bool operationWritten;
};

// Code 0 means there is nothing to write, unless a state parameter is set, which brings out the
// condition block by itself. Negative codes and 99 are written, 100 is not. The two blocks are
// decided separately, as the row with both and the rows with one show.
TEST(ShapeTextTest, ConditionAndOperationBlocksAreWrittenForCodesBelow100) {
  const BlockCase cases[] = {
      {"nothing", 0, "", 0, false, false},
      {"state parameter alone", 0, "RUN", 0, true, false},
      {"pin condition", 4, "", 0, true, false},
      {"negative condition", -1, "", 0, true, false},
      {"condition 99", 99, "", 0, true, false},
      {"condition 100 kept in memory", 100, "", 0, false, false},
      {"operation", 0, "", 7, false, true},
      {"negative operation", 0, "", -1, false, true},
      {"operation 100 kept in memory", 0, "", 100, false, false},
      {"both", 2, "", 8, true, true},
  };
  for (const BlockCase& c : cases) {
    // Names the row in a failure message, since all rows share the same expectations.
    SCOPED_TRACE(c.name);
    TLine line(0, 0, 32, 0);
    line.m_nCondition = c.condition;
    line.m_strCondParam = c.condParam;
    line.m_nOpType = c.opType;
    const std::string text = line.WriteText();
    EXPECT_EQ(text.find("(prop condition ") != std::string::npos, c.conditionWritten);
    EXPECT_EQ(text.find("(prop optype ") != std::string::npos, c.operationWritten);
    // Leaving a block out must not reset the code in the object: a condition of 100 is missing
    // from the text but still 100 afterwards.
    EXPECT_EQ(line.m_nCondition, c.condition);
    EXPECT_EQ(line.m_nOpType, c.opType);
  }
}

// The condition code stays 0 here, so it is the parameter "RUN" that gets the block written, with
// condition 0 in it. IsVisibleTrue is not set either and comes out as 1. The quote within the pin
// name D"1 is written with a backslash before it, so that it does not end the quoted value.
TEST(ShapeTextTest, TheConditionAndOperationBlocksHoldEveryField) {
  TRectangle rect(0, 0, 10, 10);
  rect.m_strCondParam = "RUN";
  rect.m_nCondValue = 3;
  rect.m_bVisibleFalse = 0;
  rect.m_crTrueBorder = MakeColorRef(1, 2, 3);
  rect.m_crFalseBorder = MakeColorRef(4, 5, 6);
  rect.m_crTrueFill = MakeColorRef(7, 8, 9);
  rect.m_crFalseFill = MakeColorRef(10, 11, 12);
  rect.m_strCondPin = "Q";
  rect.m_nOpType = kOpSetValueTo;
  rect.m_nOpValue = 42;
  rect.m_strOpPin = "D\"1";
  rect.m_strOpState = "S";
  const std::string text = rect.WriteText();
  const std::string tail =
      "(prop color (colorref 0 0 0) )  (prop condition 0) (prop condvalue 3) (prop IsVisibleFalse 0) (prop "
      "IsVisibleTrue 1) (prop truebordercolor (colorref 1 2 3)) (prop falsebordercolor (colorref 4 5 6)) (prop "
      "truefillcolor (colorref 7 8 9)) (prop falsefillcolor (colorref 10 11 12)) (prop condPin \"Q\") (prop "
      "condParam \"RUN\")  (prop optype 7) (prop opValue 42) (prop opPin \"D\\\"1\")(prop opState \"S\"))\n";
  // Stops the test if the text is shorter than the tail; the unsigned subtraction in the next line
  // would otherwise wrap round and substr would throw.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// The symbol block around the objects' texts, in drawing order, as the symbol writes it.
std::string SymbolText(const std::string& title, const std::vector<TGraphicObject*>& objects) {
  std::string out = "(Symbol (prop title \"" + title + "\")";
  // No separator is added because each object's text ends in its own newline. The closing bracket
  // therefore stands on a line of its own after the last object.
  for (const TGraphicObject* o : objects) out += o->WriteText();
  return out + ")";
}

// The kept file and the writers have to change together: a new blank in any shape's text fails
// here until the fixture is brought into line, and the reader's tests then run on the new text.
TEST(ShapeTextTest, TheShapesSymbolFixtureIsWhatTheWritersWrite) {
  TLine line(0, 0, 64, 0);
  line.SetThickness(2);
  TRectangle rect(0, 32, 64, 96);
  rect.SetFill(MakeColorRef(0, 128, 128), 1);
  rect.SetColor(MakeColorRef(0, 0, 255));
  TEllipse ellipse(96, 0, 160, 32);
  ellipse.SetColor(MakeColorRef(255, 0, 0));
  auto arc = MakeArc({96, 64}, {160, 128}, {128, 64}, {96, 96});
  auto polygon = MakePolygon({{0, 128}, {32, 128}, {0, 160}});
  polygon->SetFill(MakeColorRef(255, 255, 0), 1);
  // The list holds plain pointers to shapes owned by this function. Its order gives both the order
  // of the texts and, through the loop below, the drawOrder values 0 to 4.
  const std::vector<TGraphicObject*> objects{&line, &rect, &ellipse, arc.get(), polygon.get()};
  for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->SetDrawIndex(static_cast<int>(i), false);

  // Binary mode keeps the platform from translating line ends, so the comparison is byte for byte.
  std::ifstream in(platform::testing::DataPath("shapes_symbol.txt"), std::ios::binary);
  ASSERT_TRUE(in) << platform::testing::DataPath("shapes_symbol.txt");
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(SymbolText("SHAPES", objects), kept.str());
}

}  // namespace
}  // namespace glyfedx
