// Symbol text read into symbols and written back, compared as whole texts: the reader's token
// rules, the keyword table, the common and own props of every kind, and the schematic
// control's own text of the starter resistor.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "glyfedx/CSymbol.h"
#include "glyfedx/ParseTree.h"
#include "glyfedx/TArc.h"
#include "glyfedx/TGroupObject.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TPolygon.h"
#include "glyfedx/TRectangle.h"
#include "glyfedx/TTextField.h"
#include "platform/TestSupport.h"

namespace glyfedx {
namespace {

using platform::testing::Messages;

// The returned symbol owns the objects that Drawn points into, so a test must keep it alive while
// it uses those pointers. ParseText gives no result here; trouble in the text shows up in
// Messages() instead.
std::unique_ptr<CSymbol> Read(std::string_view text) {
  auto symbol = std::make_unique<CSymbol>();
  symbol->ParseText(text);
  return symbol;
}

// Binary mode keeps line endings untouched, which the byte-for-byte comparison of the resistor
// text depends on. A file that can't be opened comes back as an empty string, so a caller has to
// check for that itself.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Collects the objects of one type in drawing order, which for a freshly read symbol is the
// reverse of the text. The walk covers the symbol's own list and doesn't descend into groups, and
// dynamic_cast also lets subclasses of T through. The pointers are borrowed from the symbol.
template <class T>
std::vector<T*> Drawn(const CSymbol& symbol) {
  std::vector<T*> out;
  for (TGraphicObject* o : symbol.m_drawOrder)
    if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
  return out;
}

// The input is already spaced the way the writer spaces it, so the comparison can be exact.
TEST(SymbolReaderTest, ATitleAloneReadsAsAnEmptySymbolAndWritesBackTheSameBytes) {
  const std::string text = "(Symbol (prop title \"R1\"))";
  auto symbol = Read(text);
  EXPECT_EQ(symbol->m_strTitle, "R1");
  EXPECT_TRUE(symbol->m_drawOrder.empty());
  EXPECT_TRUE(symbol->m_ids.empty());
  EXPECT_EQ(symbol->WriteText(), text);
}

TEST(SymbolReaderTest, ObjectsReadBackDrawnInReverseTextOrder) {
  auto symbol = Read(
      "(Symbol (prop title \"X\")"
      "  (line (prop start (point 1 0)) (prop end (point 2 0)) (prop drawOrder 0))"
      "  (line (prop start (point 3 0)) (prop end (point 4 0)) (prop drawOrder 1))"
      "  (line (prop start (point 5 0)) (prop end (point 6 0)) (prop drawOrder 2)))");
  ASSERT_EQ(symbol->m_drawOrder.size(), 3u);
  // The last line in the text, starting at x 5, gets index 0, and the first, starting at x 1, gets
  // index 2. The drawOrder props 0, 1, 2 don't decide the place of these top-level objects; they
  // are renumbered to match the reversed list.
  const int startX[] = {5, 3, 1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(symbol->m_drawOrder[static_cast<std::size_t>(i)]->m_ptStart.x, startX[i]) << i;
    EXPECT_EQ(symbol->m_drawOrder[static_cast<std::size_t>(i)]->GetDrawIndex(), i);
  }
  EXPECT_EQ(symbol->m_nObjectCount, 3);
}

TEST(SymbolReaderTest, WhatTheWritersWriteReadsBackToTheSameText) {
  // A symbol of every kind, in drawing order, with fills, conditions and a custom font.
  CSymbol source;
  source.m_strTitle = "ALL";
  auto rect = std::make_unique<TRectangle>(0, 32, 64, 96);
  rect->SetFill(MakeColorRef(0, 128, 128), 1);
  rect->SetColor(MakeColorRef(0, 0, 255));
  auto line = std::make_unique<TLine>(0, 0, 64, 0);
  line->SetThickness(3);
  line->m_nCondition = kIsGreaterThan;
  line->m_nCondValue = 4;
  line->m_strCondPin = "Q";
  line->m_nOpType = kOpSetValueTo;
  line->m_nOpValue = 9;
  line->m_strOpPin = "D";
  // The corners are given in descending order on purpose: an ellipse has to carry them through
  // writing and reading unsorted.
  auto ellipse = std::make_unique<TEllipse>(10, 20, 0, 0);
  auto polygon = std::make_unique<TPolygon>();
  for (Point p : {Point{0, 0}, Point{32, 0}, Point{0, 32}}) polygon->AddPoint(p.x, p.y);
  auto text = std::make_unique<TTextField>(Rect{0, 100, 60, 120}, "[refname]");
  text->m_bUseCustomFont = 1;
  common::FontChoice font;
  font.color = MakeColorRef(1, 2, 3);
  font.pointSize = 140;
  font.style = "Bold";
  font.logFont = std::make_unique<common::LogFont>();
  font.logFont->height = -19;
  font.logFont->weight = 700;
  font.logFont->italic = 1;
  font.logFont->SetFaceName("Nimbus Sans");
  text->SetChooseFont(font);
  auto pin = std::make_unique<CPin>(0, 16);
  // The quote inside the name has to be escaped by the writer and restored by the reader, or the
  // name would end after the A.
  pin->m_strName = "A\"1";
  std::vector<std::unique_ptr<TGraphicObject>> members;
  members.push_back(std::make_unique<TLine>(100, 0, 110, 0));
  members.push_back(std::make_unique<CPin>(110, 0));
  auto group = std::make_unique<TGroupObject>(std::move(members));
  // Members are placed by their draw number when a group is read, so the numbers set here agree
  // with the positions in m_children.
  group->m_children[0]->SetDrawIndex(0, false);
  group->m_children[1]->SetDrawIndex(1, false);
  std::vector<std::unique_ptr<TPoint>> arcPoints;
  for (Point p : {Point{96, 64}, Point{160, 128}, Point{128, 64}, Point{96, 96}})
    arcPoints.push_back(std::make_unique<TPoint>(p.x, p.y));
  auto arc = std::make_unique<TArc>(arcPoints);
  // The elements of an initializer_list are const and can't be moved out of, so ownership passes
  // through raw pointers here and is taken up again by the unique_ptr made in the loop body.
  for (auto* o : std::initializer_list<TGraphicObject*>{rect.release(), line.release(), ellipse.release(),
                                                         polygon.release(), text.release(), pin.release(),
                                                         group.release(), arc.release()})
    source.InsertObject(-1, std::unique_ptr<TGraphicObject>(o), false);
  const std::string written = source.WriteText();

  auto read = Read(written);
  // Reading reverses the drawing order; written in reverse it gives the same objects back.
  std::reverse(read->m_drawOrder.begin(), read->m_drawOrder.end());
  // Reversing the list moves pointers but leaves the numbers stored in the objects. The rectangle,
  // first of eight in the text, was read with index 7 and must get 0 again before WriteText, or
  // the drawOrder props would differ from those in the first text.
  for (std::size_t i = 0; i < read->m_drawOrder.size(); ++i)
    read->m_drawOrder[i]->SetDrawIndex(static_cast<int>(i), false);
  EXPECT_EQ(read->WriteText(), written);
  EXPECT_EQ(Messages().messages.size(), 0u);

  const auto texts = Drawn<TTextField>(*read);
  ASSERT_EQ(texts.size(), 1u);
  ASSERT_NE(texts[0]->m_cf.logFont, nullptr);
  // Both sides are dereferenced, so this compares the font's fields and not the two pointers.
  EXPECT_EQ(*texts[0]->m_cf.logFont, *font.logFont);
  EXPECT_EQ(texts[0]->m_cf.style, "Bold");
  const auto pins = Drawn<CPin>(*read);
  // The source holds two pins, but the second sits inside the group, and Drawn doesn't look there.
  ASSERT_EQ(pins.size(), 1u);
  EXPECT_EQ(pins[0]->m_strName, "A\"1");
}

TEST(SymbolReaderTest, AFilledRectangleReadsBackFilledWithItsColour) {
  TRectangle rect(0, 0, 32, 16);
  rect.SetFill(MakeColorRef(10, 20, 30), 1);
  // This rectangle is never inserted into a symbol, so the test gives it its draw number itself
  // before writing the block.
  rect.SetDrawIndex(0, false);
  auto symbol = Read("(Symbol (prop title \"F\")" + rect.WriteText() + ")");
  const auto rects = Drawn<TRectangle>(*symbol);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0]->m_bFilled, 1);
  EXPECT_EQ(rects[0]->m_crFill, MakeColorRef(10, 20, 30));
}

// Both shapes get the corners 10 20 0 0. The rectangle sorts them to 0 0 10 20, while the ellipse
// keeps them as they stand. The ellipse comes second in the text and is therefore at index 0.
TEST(SymbolReaderTest, ARectangleIsOrderedAndAnEllipseKeepsItsBoundsAsWritten) {
  auto symbol = Read(
      "(Symbol (prop title \"B\") (rectObject (prop bounds (rectangle 10 20 0 0)))"
      " (ellipse (prop bounds (rectangle 10 20 0 0))))");
  ASSERT_EQ(symbol->m_drawOrder.size(), 2u);
  auto* ellipse = dynamic_cast<TEllipse*>(symbol->m_drawOrder[0]);
  auto* rect = dynamic_cast<TRectangle*>(symbol->m_drawOrder[1]);
  // The cast to TRectangle would also succeed for a subclass, so IsEllipse is asked as well to be
  // sure the plain rectangle was found.
  ASSERT_TRUE(ellipse && rect && !rect->IsEllipse());
  EXPECT_EQ(rect->m_rcBounds, (Rect{0, 0, 10, 20}));
  EXPECT_EQ(ellipse->m_rcBounds, (Rect{10, 20, 0, 0}));
}

// A number is read as an optional sign and digits up to the first other character: 12abc gives 12,
// while x5, a word, (null) or no value at all gives 0. A flag accepts true in either case as 1.
TEST(SymbolReaderTest, PropNamesAnyCaseAndValuesByTheirLeadingNumber) {
  // A 0 in the last two columns also covers props that the row doesn't mention.
  struct Case {
    const char* props;
    int thickness;
    int condValue;
    int filled;
  };
  const Case cases[] = {
      {"(prop THICKNESS 3) (prop condvalue 4)", 3, 4, 0},
      {"(prop Thickness -2) (prop CondValue +7)", -2, 7, 0},
      {"(prop thickness) (prop condvalue)", 0, 0, 0},
      {"(prop thickness 12abc) (prop condvalue x5)", 12, 0, 0},
      {"(prop thickness (null)) (prop IsFilled true)", 0, 0, 1},
      {"(prop thickness word) (prop isfilled TRUE)", 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.props);
    auto symbol = Read(std::string("(Symbol (prop title \"T\") (line ") + c.props + "))");
    ASSERT_EQ(symbol->m_drawOrder.size(), 1u);
    const TGraphicObject& line = *symbol->m_drawOrder[0];
    EXPECT_EQ(line.m_nThickness, c.thickness);
    EXPECT_EQ(line.m_nCondValue, c.condValue);
    EXPECT_EQ(line.m_bFilled, c.filled);
  }
}

TEST(SymbolReaderTest, WhiteSpaceBetweenTokensAndTextBeforeTheFirstParenthesisChangeNothing) {
  const std::string plain =
      "(Symbol (prop title \"W\") (line (prop start (point 1 2)) (prop end (point 3 4)) (prop color (colorref 5 6 "
      "7))))";
  // The closing parenthesis before the first opening one must not count towards nesting, and tabs,
  // carriage returns and line feeds all separate tokens, even between the numbers of one point or
  // colour.
  const std::string spaced =
      "leading words ) and a stray parenthesis\r\n(\tSymbol\n(prop\ttitle\r\n\"W\"\t)\n\t(line(prop start(point\t1\r\n"
      "2))\n(prop\nend (point 3\t4 ) )\t(prop color\n(colorref 5\n6 7\t)\n)\n)\r\n)";
  EXPECT_EQ(Read(spaced)->WriteText(), Read(plain)->WriteText());
  // Equal texts alone would also result if both forms were misread in the same way, so a few
  // values are checked directly.
  auto symbol = Read(spaced);
  ASSERT_EQ(symbol->m_drawOrder.size(), 1u);
  EXPECT_EQ(symbol->m_drawOrder[0]->m_ptEnd, (Point{3, 4}));
  EXPECT_EQ(symbol->m_drawOrder[0]->m_crColor, MakeColorRef(5, 6, 7));
}

TEST(SymbolReaderTest, PolygonVerticesComeFromPointListsAndLinesWithoutRepeats) {
  // Inside a point list, pos is accepted as another word for point. The block after the symbol's
  // closing parenthesis has no effect on the result.
  auto symbol = Read(
      "(Symbol (prop title \"P\") (polygon (pointlist (point 0 0) (pos 30 0) (point 0 40))))"
      "(ignored)");
  auto polygons = Drawn<TPolygon>(*symbol);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0]->Vertices(), (std::vector<Point>{{0, 0}, {30, 0}, {0, 40}}));

  // Assigning here destroys the first symbol, so the pointers in polygons are stale until Drawn
  // fills the vector again. The list and the two lines name six points; 5 5 and 9 1 each occur
  // twice in a row and are kept once, leaving four vertices.
  symbol = Read(
      "(Symbol (prop title \"P\") (polygon (pointlist (point 0 0) (point 5 5))"
      " (line (prop start (point 5 5)) (prop end (point 9 1))) (line (prop start (point 9 1)) (prop end (point 0 "
      "7)))))");
  polygons = Drawn<TPolygon>(*symbol);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0]->Vertices(), (std::vector<Point>{{0, 0}, {5, 5}, {9, 1}, {0, 7}}));
}

TEST(SymbolReaderTest, AnUnknownBlockIsSkippedWholeAndItsNeighboursRead) {
  // The parenthesis in the quoted x)y must not close a block. If the skipping counted it, wire
  // would end too early and the second line would no longer be read as a child of the symbol.
  auto symbol = Read(
      "(Symbol (prop title \"U\") (line (prop start (point 1 0)) (prop end (point 2 0)))"
      " (wire (prop a 1) (nested (prop b \"x)y\"))) (prop objects 5)"
      " (line (prop start (point 3 0)) (prop end (point 4 0))))");
  const auto lines = Drawn<TLine>(*symbol);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->m_ptStart.x, 3);
  EXPECT_EQ(lines[1]->m_ptStart.x, 1);
  EXPECT_EQ(symbol->m_strTitle, "U");
}

TEST(SymbolReaderTest, TextFieldsAndTitlesOfAnyLengthAndEscapedQuotesRoundTrip) {
  CSymbol source;
  source.m_strTitle = "Q\"1";
  const std::string longText(3000, 'k');
  // The C++ literal ends in a single backslash followed by end. Unlike an escaped quote, that
  // backslash is ordinary text and has to survive both directions.
  source.InsertObject(-1, std::make_unique<TTextField>(Rect{0, 0, 40, 20}, longText + "\\end"), false);
  source.InsertObject(-1, std::make_unique<TTextField>(Rect{0, 30, 40, 50}, ""), false);
  const std::string written = source.WriteText();
  EXPECT_EQ(written.find("(prop text \"\")"), std::string::npos) << "an empty text is not written";
  auto read = Read(written);
  EXPECT_EQ(read->m_strTitle, "Q\"1");
  const auto texts = Drawn<TTextField>(*read);
  // Two fields were inserted, but the empty one doesn't come back. With one object left there is
  // no order to reverse, so the texts can be compared directly.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->m_strText, longText + "\\end");
  EXPECT_EQ(read->WriteText(), written);
}

// An angle of zero is left out of the text. Other angles go between usecustomfont and thickness,
// and the expected string fixes the exact spacing there.
TEST(SymbolReaderTest, ATurnedTextWritesItsAngleAndReadsBackTurned) {
  TTextField text(Rect{0, 0, 40, 20}, "GND");
  text.SetDrawIndex(0, false);
  EXPECT_EQ(text.WriteText().find("prop angle"), std::string::npos);
  text.m_nAngle = 900;
  const std::string block = text.WriteText();
  EXPECT_NE(block.find("(prop usecustomfont 0) (prop angle 900)(prop thickness 1)"), std::string::npos) << block;
  auto read = Read("(Symbol (prop title \"A\")" + block + ")");
  const auto texts = Drawn<TTextField>(*read);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->m_nAngle, 900);
}

TEST(SymbolReaderTest, TextPropsTopLeftLayerAndTheFontBlock) {
  // The later topleft prop moves the box without resizing it: 10 10 50 30 is 40 wide and 20 high,
  // so at 0 100 it becomes 0 100 40 120. Layer 110 is what sets m_bExcludeFromBounds. Italic 257
  // is 256 + 1, so its low byte is 1.
  auto symbol = Read(
      "(Symbol (prop title \"T\") (text (prop text \"a\") (prop bounds (rect 10 10 50 30)) (prop topleft (point 0 "
      "100)) (prop layer 110) (prop ratio 2) (prop usecustomfont 1) (prop font (choosefont (prop color (colorref 9 "
      "8 7)) (prop point 120) (prop logfont (logfont (prop height -16) (prop italic 257) (prop facename \"Serif\")))))))");
  const auto texts = Drawn<TTextField>(*symbol);
  ASSERT_EQ(texts.size(), 1u);
  const TTextField& t = *texts[0];
  EXPECT_EQ(t.m_rcBounds, (Rect{0, 100, 40, 120}));
  EXPECT_EQ(t.m_bExcludeFromBounds, 1);
  EXPECT_EQ(t.m_bUseCustomFont, 1);
  EXPECT_EQ(t.m_cf.color, MakeColorRef(9, 8, 7));
  EXPECT_EQ(t.m_cf.pointSize, 120);
  ASSERT_NE(t.m_cf.logFont, nullptr);
  EXPECT_EQ(t.m_cf.logFont->height, -16);
  EXPECT_EQ(t.m_cf.logFont->italic, 1) << "a byte field keeps the low byte";
  EXPECT_EQ(t.m_cf.logFont->faceName, "Serif");
}

TEST(SymbolReaderTest, AGroupKeepsItsMembersInTheirOrderAndItsOwnColour) {
  // Members are sorted by drawOrder instead of being reversed like top-level objects. The line
  // numbered 0 comes first although it is last in the text, and the pin without a number ends up
  // behind both lines.
  auto symbol = Read(
      "(Symbol (prop title \"G\") (group (prop color (colorref 0 0 200))"
      " (line (prop start (point 0 0)) (prop end (point 5 0)) (prop drawOrder 1))"
      " (symbolpin (prop name \"P\") (prop location (point 7 7)))"
      " (line (prop start (point 9 9)) (prop end (point 5 5)) (prop drawOrder 0))))");
  const auto groups = Drawn<TGroupObject>(*symbol);
  ASSERT_EQ(groups.size(), 1u);
  const TGroupObject& g = *groups[0];
  EXPECT_EQ(g.m_crColor, MakeColorRef(0, 0, 200));
  ASSERT_EQ(g.m_children.size(), 3u);
  EXPECT_EQ(g.m_children[0]->m_ptStart, (Point{9, 9}));
  EXPECT_EQ(g.m_children[1]->m_ptStart, (Point{0, 0}));
  ASSERT_TRUE(g.m_children[2]->IsPin());
  EXPECT_EQ(static_cast<CPin&>(*g.m_children[2]).m_strName, "P");
  std::vector<CPin*> pins;
  g.CollectPins(pins);
  EXPECT_EQ(pins.size(), 1u);
}

// Members numbered with gaps close up, so a pin (which carries no number) keeps its place
// among them and the written text reads back to itself.
TEST(SymbolReaderTest, AGroupNumberedWithGapsWritesATextThatReadsBackToItself) {
  auto symbol = Read(
      "(Symbol (prop title \"G\") (group"
      " (symbolpin (prop name \"P\") (prop location (point 1 1)) (prop drawOrder 1))"
      " (line (prop start (point 0 0)) (prop end (point 5 0)) (prop drawOrder 2))"
      " (line (prop start (point 3 3)) (prop end (point 4 4)) (prop drawOrder 8))))");
  const auto groups = Drawn<TGroupObject>(*symbol);
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_EQ(groups[0]->m_children.size(), 3u);
  // The numbers 1, 2 and 8 become 0, 1 and 2 with their order unchanged.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(groups[0]->m_children[i]->GetDrawIndex(), static_cast<int>(i));
  EXPECT_TRUE(groups[0]->m_children[0]->IsPin());
  // The first written text is the reference, since the input still has the gaps that reading
  // closes.
  const std::string once = symbol->WriteText();
  EXPECT_EQ(Read(once)->WriteText(), once);
}

TEST(SymbolReaderTest, DeeplyNestedOrCutOffTextEndsReadingWithoutHarm) {
  std::string deep = "(Symbol (prop title \"D\") (line (prop start (point 1 1)) (prop end (point 2 2)))";
  // A hundred thousand open groups would strain the call stack if reading went one call deeper for
  // each of them. The line ahead of them must still be there afterwards.
  for (int i = 0; i < 100000; ++i) deep += "(group ";
  auto symbol = Read(deep);
  EXPECT_EQ(symbol->m_strTitle, "D");
  EXPECT_EQ(Drawn<TLine>(*symbol).size(), 1u);
  // The text stops inside a quoted string; the characters up to the end become the title.
  symbol = Read("(Symbol (prop title \"C");
  EXPECT_EQ(symbol->m_strTitle, "C");
  // Both texts end inside their blocks: each is reported once, after what it held was built.
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>(2, "Couldn't build symbol.")));
  // Drops the two reports just checked, so the next check sees what the last text alone causes.
  // Text without an opening parenthesis gives an empty symbol and isn't reported.
  Messages().Clear();
  symbol = Read("no block at all");
  EXPECT_EQ(symbol->m_drawOrder.size(), 0u);
  EXPECT_TRUE(Messages().messages.empty());
}

// Fails at the third object it is given.
class FailingBuilder final : public SymbolBuilder {
 public:
  using SymbolBuilder::SymbolBuilder;
  // The count goes up before the check, so the third object never reaches the base class and is
  // destroyed with the parameter as the exception leaves.
  void Add(std::unique_ptr<TGraphicObject> object) override {
    if (++added == 3) throw std::runtime_error("no room");
    SymbolBuilder::Add(std::move(object));
  }
  int added = 0;
};

TEST(SymbolReaderTest, AFailedBuildIsReportedAndKeepsWhatWasBuilt) {
  CSymbol symbol;
  FailingBuilder builder(symbol);
  // Called directly, because ParseText takes no builder. The fourth line would be accepted if it
  // were offered, as added would then be 4; a size of two therefore shows that reading stops at
  // the exception. The two kept lines are still in reverse text order.
  ReadSymbolText(
      "(Symbol (prop title \"F\") (line (prop start (point 1 0))) (line (prop start (point 2 0)))"
      " (line (prop start (point 3 0))) (line (prop start (point 4 0))))",
      builder);
  ASSERT_EQ(Messages().Texts(), (std::vector<std::string>{"Couldn't build symbol."}));
  ASSERT_EQ(symbol.m_drawOrder.size(), 2u);
  EXPECT_EQ(symbol.m_drawOrder[0]->m_ptStart.x, 2);
  EXPECT_EQ(symbol.m_drawOrder[1]->m_ptStart.x, 1);
  EXPECT_EQ(symbol.m_strTitle, "F");
}

TEST(SymbolReaderTest, TheSchematicControlsResistorReadsWithItsPinsAndLines) {
  const std::string text = Slurp(platform::testing::DataPath("resistor_symbol.txt"));
  // Stops here if the data file couldn't be read, since Slurp reports that as an empty string.
  ASSERT_FALSE(text.empty());
  auto symbol = Read(text);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(symbol->m_strTitle, "RES");
  // Pins are gathered from m_ids, whose slots can be empty, and sorted by name so that the check
  // doesn't depend on slot order.
  std::vector<std::pair<std::string, Point>> pins;
  for (const auto& o : symbol->m_ids)
    if (o && o->IsPin()) pins.emplace_back(static_cast<CPin&>(*o).m_strName, static_cast<CPin&>(*o).m_ptLocation);
  std::sort(pins.begin(), pins.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  EXPECT_EQ(pins, (std::vector<std::pair<std::string, Point>>{{"1", {0, 16}}, {"2", {64, 16}}}));
  EXPECT_EQ(Drawn<TLine>(*symbol).size(), 8u);
  const auto texts = Drawn<TTextField>(*symbol);
  ASSERT_EQ(texts.size(), 2u);

  // Written by this editor it is the committed text, byte for byte.
  EXPECT_EQ(symbol->WriteText(), Slurp(platform::testing::DataPath("resistor_symbol_glyfedx.txt")));
}

}  // namespace
}  // namespace glyfedx

namespace glyfedx {
namespace {

// A text that ends inside a block is reported once; what it held is built and kept.
TEST(SymbolReaderTest, ATextCutShortIsReportedAndKeepsWhatItHeld) {
  struct Case {
    const char* text;
    bool reported;
    std::size_t objects;
  };
  // In the second row the line is closed but the symbol isn't, and in the third the text breaks
  // off within a number, yet the line is built in both. An unknown block that is properly closed,
  // or a newline after the symbol, is no reason for a report.
  for (const Case& c : {Case{"(Symbol (junk", true, 0},
                        Case{"(Symbol (prop title \"T\") (line (prop start (point 1 0)))", true, 1},
                        Case{"(Symbol (line (prop start (point 1 0)) (prop end (point 9", true, 1},
                        Case{"(Symbol (junk) (line (prop start (point 1 0))))", false, 1},
                        Case{"(Symbol (prop title \"T\"))\n", false, 0}}) {
    // Messages gather in one shared list, so without this a case would also see the reports of the
    // cases before it.
    Messages().Clear();
    const auto symbol = Read(c.text);
    EXPECT_EQ(Messages().Texts(),
              c.reported ? std::vector<std::string>{"Couldn't build symbol."} : std::vector<std::string>{})
        << c.text;
    EXPECT_EQ(symbol->m_drawOrder.size(), c.objects) << c.text;
  }
}

}  // namespace
}  // namespace glyfedx
