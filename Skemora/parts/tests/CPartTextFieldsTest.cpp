// A part's text fields: kinds with their document fonts and escapements, the value fields the
// part copies from its symbol, the fonts of Edit Part Display, the display-choice block and
// the line ends of exported texts.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/Archive.h"
#include "skemora/CMyObArray.h"
#include "skemora/PartTextFields.h"
#include "skemora/TTextField.h"
#include "PartImageSupport.h"
#include "PartTestSupport.h"

namespace skemora {
namespace {

using namespace parttest;

// Width is half the height in whole numbers, so height 9 gives 4 and height 1 gives 0.
common::LogFont FontOfHeight(int height) {
  common::LogFont f;
  f.height = height;
  f.width = height / 2;
  return f;
}

// A document whose five part-text fonts differ by height.
PartTextFonts DistinctFonts() {
  // Height and colour carry the same number from 1 to 5 for each font, so a single checked height
  // or colour tells which document font was chosen.
  PartTextFonts f;
  f.refName = FontOfHeight(1);
  f.refNameColour = 1;
  f.devTitle = FontOfHeight(2);
  f.devTitleColour = 2;
  f.value = FontOfHeight(3);
  f.valueColour = 3;
  f.partStatic = FontOfHeight(4);
  f.partStaticColour = 4;
  f.titleBox = FontOfHeight(5);
  f.titleBoxColour = 5;
  return f;
}

class PartTextFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Replaces the shared font hook, so that layout gets these fonts whichever document it asks
    // about.
    Parts().partTextFonts = [](const CCktDoc*) { return std::optional(DistinctFonts()); };
  }

  // The field goes into the symbol, and the returned pointer lets the test inspect it after
  // layout. Angles count 900 to a quarter turn.
  TTextField* Field(const std::string& text, int angle = 0) {
    auto* t = new TTextField(0, 0, 10, 10, text);
    t->SetRotation(angle);
    symbol.InsertGraphicObject(-1, t);
    return t;
  }

  // A part has no array of its own until one is made, so null counts as zero fields.
  int OwnCount() const { return part.m_textFields ? part.m_textFields->GetSize() : 0; }

  CCktDoc doc;
  CPart part{&doc};
  CSymbol symbol;
};

// Needs a field that already has a font: logFont is null until a layout or font call sets it.
int Escapement(const TTextField& t) { return t.GetFontChoice().logFont->escapement; }
int Height(const TTextField& t) { return t.GetFontChoice().logFont->height; }

TEST_F(PartTextFieldsTest, KindsTakeTheirDocumentFontAndEscapement) {
  // Height identifies the font: 8 is the reference name font (1 times 8), 16 the device title, 24
  // the value, 32 the static one. A bracket inside other text, as in "R=[R]", still makes a value
  // field. For names the part's orientation counts: 1800 gives an upright 0, and 2700 is folded
  // back to 900.
  struct Case {
    const char* text;
    int orientation;
    int angle;
    int escapement;
    int height;  // the document font's height times 8
  } const cases[] = {
      {"[refname]", 900, 0, 900, 8},  {"[refname]", 1800, 0, 0, 8}, {"[refname]", 2700, 0, 900, 8},
      {"[refname]", 450, 0, -450, 8}, {"R=[R]", 900, 900, 0, 24},   {"Amplifier", 0, 0, 0, 32},
      {"[devname]", 0, 900, 900, 16}, {"[title]", 0, 0, 0, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.orientation));
    // Each case starts with a lone field, so the kinds in earlier rows cannot influence the layout
    // of this one.
    symbol.RemoveTextFields();
    TTextField* t = Field(c.text, c.angle);
    part.m_orientation = static_cast<std::int16_t>(c.orientation);
    part.LayOutTextFields(symbol);
    EXPECT_EQ(Escapement(*t), c.escapement);
    EXPECT_EQ(Height(*t), c.height);
  }
}

// A part the view turned keeps its quarter turns (0 to 3) in m_orientation and its prepared
// symbol's fields carry the turn in their angles: a name then reads from below whichever way
// the part was turned, and upright after a half turn.
TEST_F(PartTextFieldsTest, ANameOfATurnedPartReadsFromBelow) {
  struct Case {
    int quarters;  // as the view keeps them
    int angle;     // as the turned symbol gives the field
    int name;
    // The two kinds part ways on a turned part. At three quarters the name is brought back to 900,
    // while the value field takes the negated angle, -2700.
    int value;
  } const cases[] = {{1, 900, 900, -900}, {3, 2700, 900, -2700}, {2, 1800, 0, 0}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quarters);
    symbol.RemoveTextFields();
    TTextField* name = Field("[refname]", c.angle);
    TTextField* value = Field("[R]", c.angle);
    part.m_orientation = static_cast<std::int16_t>(c.quarters);
    part.LayOutTextFields(symbol);
    EXPECT_EQ(Escapement(*name), c.name);
    EXPECT_EQ(Escapement(*value), c.value);
    // Quarter counts must survive layout unchanged, unlike the negative orientation tested below,
    // which is rewritten.
    EXPECT_EQ(part.m_orientation, c.quarters);
  }
}

TEST_F(PartTextFieldsTest, DevTitleBesideARefNameFieldTakesTheDevTitleFontAndColour) {
  Field("[refname]");
  TTextField* title = Field("[devtitle]");
  part.LayOutTextFields(symbol);
  EXPECT_EQ(Height(*title), 16);
  EXPECT_EQ(title->GetColor(), 2u);
}

// A "[title]" field normally gets the device title font, height 16 in the table above. The
// alternate flag switches it to the reference name font, 1 times 8.
TEST_F(PartTextFieldsTest, AlternateTitleTakesTheRefNameFont) {
  TTextField* title = Field("[title]");
  title->SetAlternateFont(true);
  part.LayOutTextFields(symbol);
  EXPECT_EQ(Height(*title), 8);
}

TEST_F(PartTextFieldsTest, NegativeOrientationIsStoredBackInRange) {
  Field("[refname]");
  part.m_orientation = -900;
  part.LayOutTextFields(symbol);
  // Layout writes the normalised angle back into the part: -900 plus a full turn of 3600 is 2700.
  EXPECT_EQ(part.m_orientation, 2700);
}

TEST_F(PartTextFieldsTest, CustomFontIsScaledAndNeverUpsideDown) {
  TTextField* t = Field("Custom", 2700);
  t->SetUseCustomFont(1);
  t->SetCustomFont(FontOfHeight(10), 7);
  part.LayOutTextFields(symbol);
  // A field at 2700 would read upside down, so it is turned to 900. The custom font gets the same
  // factor of 8 as document fonts, 10 becoming 80, and keeps its own colour.
  EXPECT_EQ(Escapement(*t), 900);
  EXPECT_EQ(Height(*t), 80);
  EXPECT_EQ(t->GetColor(), 7u);
}

TEST_F(PartTextFieldsTest, ScaleMultipliesTheDocumentFont) {
  TTextField* t = Field("[refname]");
  part.m_scale = 1.5;
  part.LayOutTextFields(symbol);
  // Reference name height 1, times 8, times the part scale of 1.5, is 12.
  EXPECT_EQ(Height(*t), 12);
}

TEST_F(PartTextFieldsTest, DevNameFontWithOnlyARefNameFieldChangesNothing) {
  TTextField* ref = Field("[refname]");
  TTextField* title = Field("[title]");
  part.ApplyFontToDevName(symbol, FontOfHeight(9), 9);
  EXPECT_FALSE(ref->UsesCustomFont());
  EXPECT_FALSE(title->UsesCustomFont());
  // Compared directly because no layout has run: the Height helper would dereference this null
  // pointer.
  EXPECT_EQ(ref->GetFontChoice().logFont, nullptr);
}

TEST_F(PartTextFieldsTest, EditPartDisplayFontsReachTheirFields) {
  TTextField* title = Field("[title]");
  TTextField* plain = Field("Amplifier");
  part.ApplyFontToRefName(symbol, FontOfHeight(9), 9);
  EXPECT_TRUE(title->UsesCustomFont());
  // The edit functions set the font as given, so the height is 9 and not 72; the factor of 8 comes
  // in LayOutTextFields.
  EXPECT_EQ(Height(*title), 9);
  EXPECT_FALSE(plain->UsesCustomFont());
  part.ApplyFontToPlainFields(symbol, FontOfHeight(6), 6);
  EXPECT_EQ(Height(*plain), 6);
  EXPECT_EQ(plain->GetColor(), 6u);
  // The index counts plain fields alone: "Amplifier" is at 0 although "[title]" was inserted
  // before it.
  EXPECT_EQ(part.FindPlainField(symbol, 0), plain);
  EXPECT_EQ(part.FindPlainField(symbol, 1), nullptr);
}

// Three passes must leave one copy of "[R]". The bracketed "[10k]" is not copied but is made
// visible again in the symbol, and "plain" is not taken.
TEST_F(PartTextFieldsTest, CollectingTakesABracketedFieldOnce) {
  Field("[R]");
  TTextField* number = Field("[10k]");
  number->SetShown(false);
  Field("plain");
  for (int k = 0; k < 3; ++k) part.CollectValueFields(symbol, false);
  ASSERT_EQ(OwnCount(), 1);
  auto* own = static_cast<TTextField*>(part.m_textFields->GetAt(0));
  EXPECT_EQ(own->GetText(), "[R]");
  EXPECT_TRUE(own->IsKept());
  EXPECT_TRUE(number->IsShown());
}

TEST_F(PartTextFieldsTest, TurnedOrMirroredPartsCopyNoField) {
  Field("[R]");
  // Pointers to members let one loop try each kind of turn on a fresh part. The array must exist
  // afterwards, since it is dereferenced without a check, but hold no field.
  for (auto turn : {&CPart::m_rotation, &CPart::m_flipx, &CPart::m_flipy}) {
    CPart other(&doc);
    other.*turn = 1;
    other.CollectValueFields(symbol, true);
    EXPECT_EQ(other.m_textFields->GetSize(), 0);
  }
}

TEST_F(PartTextFieldsTest, OwnFieldIsHitByItsDrawnRectangle) {
  Field("[R]");
  Field("[C]");
  part.CollectValueFields(symbol, true);
  auto* first = static_cast<TTextField*>(part.m_textFields->GetAt(0));
  auto* second = static_cast<TTextField*>(part.m_textFields->GetAt(1));
  first->SetDisplayRect(CRect{0, 0, 100, 100});
  second->SetDisplayRect(CRect{50, 50, 150, 150});
  // Both rectangles contain (60, 60), and the later field wins. The rectangles were set by hand,
  // so no painter is needed.
  EXPECT_EQ(part.FindTextFieldAt(nullptr, 60, 60), second);
  EXPECT_EQ(part.FindTextFieldAt(nullptr, 10, 10), first);
  EXPECT_EQ(part.FindTextFieldAt(nullptr, 200, 10), nullptr);
}

TEST_F(PartTextFieldsTest, MeasuringExpandsAndMeasuresTheOwnFields) {
  // Qt needs its application object before fonts can be measured with a painter.
  EnsureGuiApplication();
  symbol.SetTitle("S");
  Field("[refname]");
  AddTableSymbol(doc, symbol);
  part.m_symbolname = "S";
  part.SetRefName("R7");
  part.m_textFields = new CMyObArray;
  auto* own = new TTextField(0, 0, 10, 10, "[refname]");
  part.m_textFields->AddElement(own);
  QImage image = BlankImage();
  QPainter painter(&image);
  part.MeasureTextFields(&painter, false);
  EXPECT_EQ(own->GetDisplayText(), "R7");
  EXPECT_EQ(own->GetSymbolName(), "S");
  EXPECT_NE(own->GetDisplayRect(), kUnmeasured);
  part.m_symbolname = "NONE";
  // Cleared first, otherwise the rectangle from the earlier pass would hide whether the second
  // pass measured anything. With no symbol of that name in the document, the field must be left
  // alone.
  own->SetDisplayRect(kUnmeasured);
  part.MeasureTextFields(&painter, false);
  EXPECT_EQ(own->GetDisplayRect(), kUnmeasured);
}

// Existing pairs must pass through unchanged; blindly replacing each line feed would turn "\r\n"
// into "\r\r\n".
TEST(ConvertToCrLfTest, LoneLineFeedsGainACarriageReturn) {
  EXPECT_EQ(ConvertToCrLf("a\nb\r\nc"), "a\r\nb\r\nc");
  EXPECT_EQ(ConvertToCrLf("\n"), "\r\n");
  EXPECT_EQ(ConvertToCrLf(""), "");
}

std::string DisplayChoiceBlock(int count) {
  platform::Archive out;
  // Of 20 numbers, the first eight are 10 to 17, the next four are 99, and the last eight are 1 to
  // 8. A checked value thus tells which slot it was read from.
  for (int k = 0; k < count; ++k) out.WriteLong(k < 8 ? 10 + k : k < 12 ? 99 : k - 11);
  return out.Bytes();
}

TEST(DisplayChoicesTest, BlockIsReadAboveSchema152) {
  CPart part;
  platform::Archive in(DisplayChoiceBlock(20));
  part.ReadDisplayChoices(in, 153);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(part.m_show[kShowPinNames], 10);
  EXPECT_EQ(part.m_show[kShowRefname], 13);
  EXPECT_EQ(part.m_show[kShowStatic], 14);
  EXPECT_EQ(part.m_show[kUseX], 17);
  // The given flags are stored in another order than the shown values. kShowStatic comes fifth
  // among the shown (14) but fourth among the given (4), and kShowRefname comes fourth (13) and
  // sixth (6).
  EXPECT_EQ(part.m_given[kShowPinNames], 1);
  EXPECT_EQ(part.m_given[kShowStatic], 4);
  EXPECT_EQ(part.m_given[kShowRefname], 6);
  EXPECT_EQ(part.m_given[kUseX], 8);

  CPart old;
  platform::Archive unread(DisplayChoiceBlock(20));
  old.ReadDisplayChoices(unread, 152);
  // At schema 152 the block is not touched: 20 numbers of 4 bytes leave all 80 bytes for whoever
  // reads next.
  EXPECT_EQ(unread.BytesLeft(), 80u);
  EXPECT_EQ(old.m_show[kShowPinNames], 0);
}

TEST(DisplayChoicesTest, TruncatedBlockIsTheArchiveReadError) {
  CPart part;
  // One number short of a full block, so reading has to fail at the last given flag.
  platform::Archive in(DisplayChoiceBlock(19));
  EXPECT_THROW(part.ReadDisplayChoices(in, 160), platform::ArchiveError);
}

}  // namespace
}  // namespace skemora
