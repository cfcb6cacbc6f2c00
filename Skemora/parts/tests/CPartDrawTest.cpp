// Drawing a part into an image: its place and scale, the marked pass, the pin-name choice, a
// missing symbol, the text fields beside a turned part and the own fields kept in line with
// the symbol's bracketed texts.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "skemora/CMiniPartPin.h"
#include "skemora/CMyObArray.h"
#include "skemora/GraphicSettings.h"
#include "skemora/TRectangle.h"
#include "skemora/TTextField.h"
#include "PartImageSupport.h"
#include "PartTestSupport.h"

namespace skemora {
namespace {

using namespace parttest;

// Each drawing goes to a fresh image, so tests compare whole images or the bounds of what was
// painted.
class PartDrawTest : public ::testing::Test {
 protected:
  // Qt needs a running QGuiApplication before fonts and text can be used in painting.
  void SetUp() override { EnsureGuiApplication(); }

  // A part of a symbol holding the rectangle (0, 0)-(20, 10), with a pin A at (0, -5) unless
  // asked for the rectangle alone.
  CPart& BoxPart(bool withPin = true) {
    CSymbol symbol =
        MakeSymbol("BOX", withPin ? std::vector<std::string>{"A"} : std::vector<std::string>{});
    symbol.InsertGraphicObject(-1, new TRectangle(0, 0, 20, 10));
    AddTableSymbol(doc, symbol);
    // The part holds only the symbol's name and finds the symbol in the document's table, so the
    // symbol must have been added to doc.
    part.m_symbolname = "BOX";
    part.position = CPoint{96, 96};
    return part;
  }

  QImage Drawn(int mode, int pass) {
    QImage image = BlankImage();
    QPainter painter(&image);
    part.Draw(&painter, &doc, mode, pass);
    return image;
  }

  CCktDoc doc;
  // Declared after doc, the part is destroyed before the document it points to.
  CPart part{&doc};
};

TEST_F(PartDrawTest, SymbolIsDrawnAtThreeTimesItsUnitsFromThePartsPlace) {
  // The pin is left out because it lies above the rectangle, at 96 - 3 * 5 = 81, and anything
  // painted there would shift the measured bounds.
  BoxPart(false);
  Graphics().drawingScale = 1.0;  // one-pixel lines
  const QRect drawn = InkBounds(Drawn(4, 0));
  EXPECT_EQ(drawn.left(), 96);
  EXPECT_EQ(drawn.top(), 96);
  // Right and bottom edges outside, as in the document's rectangles.
  EXPECT_EQ(drawn.right() + 1, 156);
  // The rectangle is 20 by 10 units, so its far edges lie at 96 + 3 * 20 = 156 and 96 + 3 * 10 =
  // 126. QRect's right() and bottom() name the last pixel inside, hence the + 1.
  EXPECT_EQ(drawn.bottom() + 1, 126);
}

TEST_F(PartDrawTest, MarkedPartIsLeftOutOfPassSixUnlessMarkedPartsAreDrawn) {
  BoxPart().SetMark(1);
  EXPECT_EQ(Drawn(4, 6), BlankImage());
  // The mark stays set; the document's flag alone brings the part back into pass 6.
  doc.drawMarkedNormally = 1;
  EXPECT_NE(Drawn(4, 6), BlankImage());
}

TEST_F(PartDrawTest, RubberBandModesDrawExclusiveOr) {
  BoxPart(false);
  for (int pass : {0, 6}) {
    SCOPED_TRACE(pass);
    QImage image = BlankImage();
    QPainter painter(&image);
    part.Draw(&painter, &doc, 3, pass);
    // Without this check a Draw that painted nothing would also leave a blank image at the end and
    // pass.
    EXPECT_NE(image, BlankImage());
    part.Draw(&painter, &doc, 3, pass);  // the second drawing takes the first away
    painter.end();
    EXPECT_EQ(image, BlankImage());
  }
}

TEST_F(PartDrawTest, PinNamesGivenAsZeroOverrideTheDocumentDefault) {
  BoxPart();
  auto* partPin = new CMiniPartPin;
  partPin->m_symbolPinName = "A";
  partPin->m_name = "A";
  part.AddPartPin(partPin);
  const QImage plain = Drawn(4, 0);
  doc.showPinNames = 1;
  const QImage labelled = Drawn(4, 0);
  EXPECT_NE(labelled, plain);
  // m_given says whether the part's own choice counts, and m_show holds that choice. Here the part
  // says no against the document's yes; further down both are reversed, and the part wins again.
  part.m_given[kShowPinNames] = 1;
  part.m_show[kShowPinNames] = 0;
  EXPECT_EQ(Drawn(4, 0), plain);
  part.m_show[kShowPinNames] = 1;
  doc.showPinNames = 0;
  EXPECT_EQ(Drawn(4, 0), labelled);
}

TEST_F(PartDrawTest, MissingSymbolDrawsNothingAndKeepsTheLayout) {
  part.m_symbolname = "NONE";
  part.m_textFields = new CMyObArray;
  auto* own = new TTextField(1, 2, 3, 4, "[R]");
  // Bounds unlike the field's own box are stored, so any new layout or measuring during Draw would
  // show in the last check.
  own->SetSavedBounds(CRect{5, 6, 7, 8});
  part.m_textFields->AddElement(own);
  EXPECT_EQ(Drawn(4, 0), BlankImage());
  EXPECT_EQ(part.m_textFields->GetSize(), 1);
  EXPECT_EQ(own->GetText(), "[R]");
  EXPECT_EQ(own->GetSavedBounds(), (CRect{5, 6, 7, 8}));
}

TEST_F(PartDrawTest, FieldsOfAQuarterTurnedPartAreStackedBesideIt) {
  BoxPart();
  part.m_rotation = 1;
  part.m_textFields = new CMyObArray;
  std::vector<TTextField*> fields;
  for (const char* text : {"[a]", "[b]", "[hidden]", "[c]"}) {
    auto* t = new TTextField(0, 0, 20, 8, text);
    // The hidden field stands between two shown ones, to see whether it takes up a row.
    t->SetShown(std::string(text) != "[hidden]");
    part.m_textFields->AddElement(t);
    fields.push_back(t);
  }
  part.PlaceTextFieldsAfterTurn(nullptr);
  EXPECT_EQ(fields[1]->GetBox().top - fields[0]->GetBox().top, 48);
  // [c] is the fourth field but the third shown one, so it lies two rows of 48 below [a], at 96
  // and not 144. The hidden field keeps its old box.
  EXPECT_EQ(fields[3]->GetBox().top - fields[0]->GetBox().top, 96);
  EXPECT_EQ(fields[0]->GetBox().left, fields[3]->GetBox().left);
  EXPECT_EQ(fields[2]->GetBox(), (CRect{0, 0, 20, 8}));
  // Moving a field makes its measured rectangle stale, so it is set back to unmeasured.
  EXPECT_EQ(fields[0]->GetDisplayRect(), kUnmeasured);
}

// Tests call Add for each symbol field first and Enter afterwards, since Enter puts the symbol
// with its fields into the document's table.
class RefreshMacroFieldsTest : public ::testing::Test {
 protected:
  TTextField* Add(const std::string& text) {
    auto* t = new TTextField(0, 0, 10, 10, text);
    symbol.InsertGraphicObject(-1, t);
    return t;
  }
  void Enter() {
    symbol.SetTitle("S");
    AddTableSymbol(doc, symbol);
    part.m_symbolname = "S";
  }
  // Looks in the table's symbol, the one the part finds by name, and counts only text fields, so
  // other shapes do not shift n. Returns null when there are fewer than n + 1 fields.
  const TTextField* TableField(int n) {
    int k = 0;
    for (TGraphicObject* g : FindTableSymbol(doc, "S")->GetGraphics())
      if (g && g->GetShapeType() == kShapeTextField && k++ == n)
        return static_cast<const TTextField*>(g);
    return nullptr;
  }

  CCktDoc doc;
  CPart part{&doc};
  CSymbol symbol;
};

TEST_F(RefreshMacroFieldsTest, BracketedWordIsCopiedOnceAndANumberIsHidden) {
  Add("[R]");
  Add("[10]");
  Enter();
  // Repeated runs must find the copy already made; a refresh that added one each time would leave
  // three fields.
  for (int k = 0; k < 3; ++k) part.RefreshMacroFields();
  ASSERT_EQ(part.m_textFields->GetSize(), 1);
  EXPECT_EQ(static_cast<TTextField*>(part.m_textFields->GetAt(0))->GetText(), "[R]");
  EXPECT_TRUE(TableField(0)->IsShown());
  EXPECT_FALSE(TableField(1)->IsShown());
}

TEST_F(RefreshMacroFieldsTest, MirroredPartHidesEverySymbolField) {
  Add("[R]");
  Add("plain");
  Enter();
  part.m_flipx = 1;
  part.RefreshMacroFields();
  // Nothing is copied to the part either, so "[R]" is neither shown by the symbol nor taken over
  // as an own field.
  EXPECT_EQ(part.m_textFields->GetSize(), 0);
  EXPECT_FALSE(TableField(0)->IsShown());
  EXPECT_FALSE(TableField(1)->IsShown());
}

}  // namespace
}  // namespace skemora
