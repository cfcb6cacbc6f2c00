// Property and value elements: what each reads and what its build makes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/TestSupport.h"
#include "skemora/CParseTree.h"
#include "skemora/CProp.h"
#include "skemora/PropertyElements.h"
#include "skemora/ReaderContext.h"
#include "skemora/SexprTokens.h"
#include "skemora/TPolygon.h"
#include "skemora/TTextField.h"

namespace skemora {
namespace {

// Reads the text and builds its root element.
std::unique_ptr<platform::ArchiveObject> BuildRoot(const std::string& text) {
  CParseTree tree;
  tree.ReadText(text);
  if (!tree.Root()) return nullptr;
  // The elements tested here build without a document, hence the null. The object made has to
  // stand on its own, since the tree is gone once this returns.
  return std::unique_ptr<platform::ArchiveObject>(tree.Root()->Build(nullptr, false));
}

std::unique_ptr<CProp> BuildProp(const std::string& text) {
  auto built = BuildRoot(text);
  // The cast is tried while the first pointer still owns the object, so one of another class is
  // deleted on the early return. Ownership moves only after that, and there are never two owners.
  auto* prop = dynamic_cast<CProp*>(built.get());
  if (!prop) return nullptr;
  built.release();
  return std::unique_ptr<CProp>(prop);
}

using PropertyElements = ::testing::Test;

TEST_F(PropertyElements, NameWithoutValueReadsNull) {
  auto p = BuildProp("(prop foo)");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->name, "foo");
  // A missing value is not left empty: it becomes the word NULL as a string marked as given, so
  // IsGiven does not tell it from a written value.
  EXPECT_EQ(p->Text(), "NULL");
  EXPECT_TRUE(p->value.IsGiven());
  EXPECT_EQ(p->value.GetType(), kTypeString);
  EXPECT_TRUE(p->IsProp());
}

TEST_F(PropertyElements, AtomsQuotedStringsAndEmptyValues) {
  // Blanks before a value are skipped, but those inside quotes are kept, as in "a value ". The
  // name vname, in exactly this spelling, takes a value with its brackets, V(out); under Vname the
  // value ends at the "(" and leaves V.
  struct Case {
    const char* text;
    const char* name;
    const char* value;
  } cases[] = {
      {"(prop thickness    2)", "thickness", "2"},
      {"(property \"my name\" \"a value \")", "my name", "a value "},
      {"(prop text \"\")", "text", ""},
      {"(prop t \"say \\\"hi\\\"\")", "t", "say \"hi\""},
      // Written before quotes were escaped: the pieces are joined with the quotes between.
      {"(prop t \"say \"hi\" now\")", "t", "say \"hi \"now"},
      {"(prop vname V(out))", "vname", "V(out)"},
      {"(prop Vname V(out))", "Vname", "V"},
      {"(prop name (string two words))", "name", "x"},
  };
  for (const Case& c : cases) {
    auto p = BuildProp(c.text);
    ASSERT_TRUE(p) << c.text;
    EXPECT_EQ(p->name, c.name) << c.text;
    EXPECT_EQ(p->Text(), c.value) << c.text;
  }
}

TEST_F(PropertyElements, NestedValueForms) {
  auto point = BuildProp("(prop start (point  -4   17))");
  ASSERT_TRUE(point);
  // A nested form fills a member of its own. The ordinary value stays empty and not given, so
  // readers have to know which member to ask.
  EXPECT_EQ(point->point, (CPoint{-4, 17}));
  EXPECT_EQ(point->Text(), "");
  EXPECT_FALSE(point->value.IsGiven());

  auto rect = BuildProp("(prop bounds (rectangle  10 20 3 4))");
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->rect, (CRect{10, 20, 3, 4}));

  auto color = BuildProp("(prop color (colorref 255 0 0) )");
  ASSERT_TRUE(color);
  // The first number goes into the lowest byte, so 255 0 0 is 255 and not 0xFF0000.
  EXPECT_EQ(color->color, 255u);
  auto mixed = BuildProp("(prop color (colorref 1 258 3))");
  // 258 is 256 + 2 and leaves 2, giving the bytes 1, 2 and 3 from the lowest upwards.
  EXPECT_EQ(mixed->color, 0x030201u);  // each part kept to 8 bits

  auto words = BuildProp("(prop w (wordarray  1 2 70000))");
  ASSERT_TRUE(words && words->wordArray);
  // Words hold 16 bits, so 70000 wraps to 70000 - 65536 = 4464.
  EXPECT_EQ(words->wordArray->words, (std::vector<std::uint16_t>{1, 2, 4464}));

  auto doubles = BuildProp("(prop d (doublearray 1k 2.5 3m (junk 1 2) 4))");
  ASSERT_TRUE(doubles && doubles->doubleArray);
  // The list (junk 1 2) is passed over together with its numbers, which leaves 1k, 2.5, 3m and 4.
  // The suffixes scale: k by 1000, m by a thousandth.
  ASSERT_EQ(doubles->doubleArray->GetSize(), 4);
  EXPECT_DOUBLE_EQ(doubles->doubleArray->GetAt(0), 1000.0);
  EXPECT_DOUBLE_EQ(doubles->doubleArray->GetAt(2), 0.003);
  EXPECT_DOUBLE_EQ(doubles->doubleArray->GetAt(3), 4.0);
  // After the tree is gone, the property holds the one remaining reference.
  EXPECT_EQ(doubles->doubleArray->GetRefCount(), 1);

  auto strings = BuildProp("(prop s (stringarray \"a b\" c \"d\"))");
  ASSERT_TRUE(strings && strings->stringArray);
  EXPECT_EQ(strings->stringArray->strings, (std::vector<std::string>{"a b", "c", "d"}));
}

TEST_F(PropertyElements, TypedValues) {
  auto integer = BuildProp(
      "(prop R (value (prop strValue \"47\") (prop paramIndex 3)(prop given true)(prop arrayIndex "
      "1)"
      "(prop type \"int\") (prop tolerance \"5%\") (prop distribution \"gauss\") (prop group 2)))");
  ASSERT_TRUE(integer);
  const CValue& v = integer->value;
  // The value is written as quoted text, and the type property is what makes it an integer. Its
  // place after strValue does not matter to the result.
  EXPECT_EQ(v.GetType(), kTypeInteger);
  EXPECT_TRUE(v.IsGiven());
  EXPECT_EQ(v.GetInteger(), 47);
  EXPECT_EQ(v.GetParamIndex(), 3);
  EXPECT_EQ(v.GetArrayIndex(), 1);
  EXPECT_EQ(v.GetTolerance(), "5%");
  EXPECT_EQ(v.GetGroup(), 2);

  auto real = BuildRoot("(value (prop strValue \"2.2k\") (prop type \"real\"))");
  auto* value = dynamic_cast<CValue*>(real.get());
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetType(), kTypeReal);
  // This text has no given property, so the value counts as not given although it has a number.
  EXPECT_FALSE(value->IsGiven());
  EXPECT_DOUBLE_EQ(value->GetDouble(), 2200.0);

  // What the value's own writer emits reads back as the same block.
  CValue original("10u", kTypeReal, 4);
  original.SetArrayIndex(2);
  original.SetDeviceTolerance("10%", "uniform", 1);
  auto back = BuildRoot(original.WriteParseTree());
  auto* read = dynamic_cast<CValue*>(back.get());
  ASSERT_NE(read, nullptr);
  // Comparing the written blocks covers every field the writer puts out, including the array index
  // and the tolerance.
  EXPECT_EQ(read->WriteParseTree(), original.WriteParseTree());
}

TEST_F(PropertyElements, ValueArrayByArrayIndex) {
  auto built = BuildRoot(
      "(valuearray (prop \"R\" (value (prop strValue \"1\") (prop arrayIndex 2)))"
      " (prop \"L\" (value (prop strValue \"2\") (prop arrayIndex 0)))"
      " (prop \"X\" (value (prop strValue \"3\") (prop arrayIndex -1))))");
  auto* array = dynamic_cast<CValueArray*>(built.get());
  ASSERT_NE(array, nullptr);
  // The slot comes from arrayIndex and not from the order of the text. Indices 2 and 0 make an
  // array of three with an empty slot 1, and the entry with index -1 is found in none of them.
  ASSERT_EQ(array->GetSize(), 3);
  EXPECT_EQ(array->GetAt(0)->GetText(), "2");
  EXPECT_EQ(array->GetAt(1), nullptr);
  EXPECT_EQ(array->GetAt(2)->GetText(), "1");
}

TEST_F(PropertyElements, FontsAndFontChoices) {
  const std::string logfont =
      "(logfont (prop height -13) (prop width 0) (prop escapement 900) (prop orientation 0) (prop "
      "weight 700) (prop italic 1) (prop underline 0) (prop strikeout 0) (prop charset 0) (prop "
      "outPrecision 3) (prop clipPrecision 2) (prop quality 1) (prop PitchAndFamily 34) (prop "
      "facename \"An extraordinarily long face name beyond 31\"))";
  auto font = BuildProp("(prop lf " + logfont + ")");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->font.height, -13);
  EXPECT_EQ(font->font.escapement, 900);
  EXPECT_EQ(font->font.weight, 700);
  EXPECT_EQ(font->font.italic, 1);
  EXPECT_EQ(font->font.pitchAndFamily, 34);
  // The name is longer than this and is cut to 31 characters, which is what the Windows LOGFONT
  // has room for besides the closing zero.
  EXPECT_EQ(font->font.faceName.size(), 31u);

  auto choice = BuildProp(
      "(prop font (choosefont (prop color (colorref 0 0 255)) (prop point 100) "
      "(prop style \"Bold\")(prop logfont " +
      logfont + ")))");
  ASSERT_TRUE(choice && choice->fontChoice);
  // Blue is the third number and so lands in the third byte.
  EXPECT_EQ(choice->fontChoice->color, 0xFF0000u);
  EXPECT_EQ(choice->fontChoice->pointSize, 100);
  EXPECT_EQ(choice->fontChoice->style, "Bold");
  // The font is an object of its own behind a pointer, so its presence is checked before its
  // height is read.
  ASSERT_TRUE(choice->fontChoice->logFont);
  EXPECT_EQ(choice->fontChoice->logFont->height, -13);

  // On its own the font choice builds a text field drawn in the font's colour.
  auto field = BuildRoot("(choosefont (prop color (colorref 1 2 3)) (prop point 80))");
  auto* text = dynamic_cast<TTextField*>(field.get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetColor(), 0x030201u);
  EXPECT_EQ(text->GetFontChoice().pointSize, 80);
}

TEST_F(PropertyElements, PointListBuildsAPolygon) {
  auto built = BuildRoot("(pointlist  (point 0 0) (point 10 0) junk (point 0 10))");
  auto* polygon = dynamic_cast<TPolygon*>(built.get());
  ASSERT_NE(polygon, nullptr);
  // The loose word between the points is skipped and leaves no gap in the list.
  ASSERT_EQ(polygon->Points().size(), 3u);
  EXPECT_EQ(polygon->Points()[1]->x, 10);
  auto point = BuildRoot("(point 7 -8)");
  auto* p = dynamic_cast<TPoint*>(point.get());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->y, -8);
}

TEST_F(PropertyElements, ColourListOnItsOwnIsBlack) {
  auto built = BuildRoot("(colorref 255 255 255)");
  auto* graphic = dynamic_cast<TGraphicObject*>(built.get());
  ASSERT_NE(graphic, nullptr);
  // The three numbers count when a property holds the list, as above; the graphic built from the
  // list alone does not take them and keeps 0.
  EXPECT_EQ(graphic->GetColor(), 0u);
}

TEST_F(PropertyElements, ArraysBuiltOnTheirOwnBelongToTheCaller) {
  // A graphic builder deletes every child it builds; the array element keeps its own.
  CParseTree tree;
  tree.ReadText("(line (doublearray 1 2) (wordarray 3) (stringarray a))");
  // The caller deletes what each child builds, and the tree later deletes the children. If an
  // element still owned the array it handed out, that array would be freed twice.
  for (CParseElement* c = tree.Root()->FirstChild(); c; c = c->Next())
    delete c->Build(nullptr, false);
  SUCCEED();
}

TEST_F(PropertyElements, ExtentsWidenedByX1AndY2) {
  BuildRoot("(scrap (prop x1 100) (prop y2 50) (part (prop x1 300) (prop y2 70)))");
  const ReaderContext& c = TextReaderContext();
  // The lower bound is the smallest value met and the upper one is the largest plus one: x1 of 100
  // and 300 gives 100 to 301, y2 of 50 and 70 gives 50 to 71. The nested part counts as well as
  // the scrap.
  EXPECT_EQ(c.scrapMinX, 100);
  EXPECT_EQ(c.scrapMaxX, 301);
  EXPECT_EQ(c.scrapMinY, 50);
  EXPECT_EQ(c.scrapMaxY, 71);
}

TEST_F(PropertyElements, TextAfterTheValueBelongsToTheParent) {
  CParseTree tree;
  tree.ReadText("(symbol (prop title A extra (line)) (rect))");
  // The property ends at its value; "extra" is passed over by the symbol, the line inside
  // becomes the symbol's child, and the ")" meant for the property closes the symbol.
  int children = 0;
  for (CParseElement* c = tree.Root()->FirstChild(); c; c = c->Next()) ++children;
  // These two are the property and the line. The rect comes after the symbol has been closed, so
  // it is not read.
  EXPECT_EQ(children, 2);
}

TEST_F(PropertyElements, DeeplyNestedValuesHitTheDepthLimit) {
  std::string text;
  // Each round opens two lists, so this is 10000 levels deep. The shallow text below has 200 and
  // one more property inside, which the limit allows.
  for (int i = 0; i < 5000; ++i) text += "(prop a (value ";
  for (int i = 0; i < 5000; ++i) text += "))";
  CParseTree tree;
  EXPECT_THROW(tree.ReadText(text), ParseError);
  std::string shallow;
  for (int i = 0; i < 100; ++i) shallow += "(prop a (value ";
  shallow += "(prop strValue \"1\")";
  for (int i = 0; i < 100; ++i) shallow += "))";
  EXPECT_TRUE(BuildProp(shallow));
}

TEST_F(PropertyElements, EveryPrefixOfAPropertyTextIsRejected) {
  const std::string text =
      "(prop font (choosefont (prop color (colorref 0 0 255)) (prop point 100) (prop style \"B\")"
      "(prop logfont (logfont (prop height -13) (prop facename \"Arial\")))))";
  // Property readers consume their own text, so each of the nested kinds has to notice for itself
  // that the text ends too soon, whether within a word, a quoted string or a number.
  for (std::size_t n = 0; n < text.size(); ++n) {
    CParseTree tree;
    EXPECT_THROW(tree.ReadText(text.substr(0, n)), ParseError) << n;
  }
  CParseTree whole;
  // Shows that the prefixes fail because they are cut short and not because of something in the
  // text itself.
  EXPECT_NO_THROW(whole.ReadText(text));
}

}  // namespace
}  // namespace skemora
