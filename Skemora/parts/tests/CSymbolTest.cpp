// The part symbol: entering graphics, copies, pins, geometry, text form and legacy record.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <memory>

#include "platform/Archive.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"
#include "skemora/TArc.h"
#include "skemora/TLine.h"
#include "skemora/TRectangle.h"
#include "skemora/TTextField.h"

namespace skemora {
namespace {

using SymbolTest = ::testing::Test;

CPin* Pin(const char* name, int x, int y) {
  auto* pin = new CPin(name);
  pin->SetLocation(x, y);
  return pin;
}

TEST_F(SymbolTest, InsertingAppendsAndNumbers) {
  CSymbol symbol;
  symbol.SetTitle("RES");
  auto* line = new TLine(0, 0, 10, 0);
  // A draw order set beforehand does not count: insertion overwrites the 5 with the graphic's
  // place in the draw list, here 0.
  line->SetDrawOrder(5);
  EXPECT_EQ(symbol.InsertGraphicObject(-1, line), 0);
  EXPECT_EQ(line->GetDrawOrder(), 0);
  EXPECT_EQ(line->GetObjectIndex(), 0);
  EXPECT_EQ(line->GetSymbolName(), "RES");
  auto* box = new TRectangle(0, 0, 5, 5);
  EXPECT_EQ(symbol.InsertGraphicObject(-1, box), 1);
  EXPECT_EQ(box->GetDrawOrder(), 1);
  EXPECT_EQ(symbol.GetGraphicCount(), 2);
  EXPECT_EQ(symbol.GetDrawItem(1), box);
  // An index past the end throws, whereas GetPin returns null for one.
  EXPECT_THROW(symbol.GetDrawItem(2), std::invalid_argument);
  // An explicit draw index inserts in front of the graphic there.
  auto* pin = Pin("A", 0, 0);
  // Index 0 puts the pin first and moves the line from 0 to 1, so draw indexes held from before an
  // insertion may no longer fit.
  symbol.InsertGraphicObject(0, pin);
  EXPECT_EQ(symbol.GetDrawItem(0), pin);
  EXPECT_EQ(symbol.GetDrawItem(1), line);
}

TEST_F(SymbolTest, CopiesAreDeepAndKeepPositions) {
  CSymbol symbol;
  symbol.SetTitle("X");
  symbol.InsertGraphicObject(-1, new TLine(0, 0, 1, 1));
  symbol.InsertGraphicObject(-1, Pin("A", 32, 64));
  CSymbol copy(symbol);
  ASSERT_EQ(copy.GetGraphics().size(), 2u);
  EXPECT_NE(copy.GetGraphics()[0], symbol.GetGraphics()[0]);
  // The copy's draw list must point at the copy's own graphics. Had the pointers been taken over
  // from the source, both symbols would share objects and the copy would dangle once the source
  // was gone.
  EXPECT_EQ(copy.GetDrawItem(1), copy.GetGraphics()[1]);
  EXPECT_TRUE(copy.IsSameGraphics(symbol));
  EXPECT_TRUE(copy.PinsMatch(symbol));
  // Moves the copy's pin away from (32, 64). PinsMatch compares places as well and now fails,
  // while HasPinsOf still holds because it does not depend on where the pins are.
  copy.Offset(1, 0);
  EXPECT_FALSE(copy.PinsMatch(symbol));
  EXPECT_TRUE(copy.HasPinsOf(symbol));
}

TEST_F(SymbolTest, PinLookups) {
  CSymbol symbol;
  symbol.InsertGraphicObject(-1, Pin("In", 0, 0));
  // A line between the two pins shows that pin indexes count pins only: Out is graphic 2 but pin
  // 1.
  symbol.InsertGraphicObject(-1, new TLine(0, 0, 1, 1));
  symbol.InsertGraphicObject(-1, Pin("Out", 64, 0));
  EXPECT_EQ(symbol.GetPinCount(), 2);
  EXPECT_EQ(symbol.GetPin(1)->GetName(), "Out");
  EXPECT_EQ(symbol.GetPin(2), nullptr);
  EXPECT_EQ(symbol.FindPin("OUT")->GetName(), "Out");
  EXPECT_EQ(symbol.GetPinIndex("out"), 1);
  EXPECT_EQ(symbol.GetPinIndex("none"), -1);
  EXPECT_FALSE(symbol.HasDuplicatePinNames());
  // Differs from "In" only in case, which is enough to count as a duplicate, in line with the
  // look-ups above.
  symbol.InsertGraphicObject(-1, Pin("in", 0, 32));
  EXPECT_TRUE(symbol.HasDuplicatePinNames());
}

TEST_F(SymbolTest, PinOrderLeftColumnsThenTheRightmost) {
  CSymbol symbol;
  // Inserted in the reverse of the expected order, so a plain walk through the graphics would give
  // c, b, a. Columns and rows are 32 units wide: x 96 is column 3 and y 64 is row 2. Within column
  // 0 the smaller row comes first.
  symbol.InsertGraphicObject(-1, Pin("c", 96, 64));  // column 3, row 2
  symbol.InsertGraphicObject(-1, Pin("b", 0, 160));  // column 0, row 5
  symbol.InsertGraphicObject(-1, Pin("a", 0, 32));   // column 0, row 1
  std::vector<std::string> names;
  symbol.GetPinNamesInOrder(names);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SymbolTest, PinCornerAndMinimum) {
  CSymbol empty;
  EXPECT_EQ(empty.GetPinCorner(), (CPoint{0, 0}));
  // Without pins the minimum stays at its starting value, INT_MAX, while the corner becomes (0,
  // 0). Code that calls GetPinMinimum has to expect this before it does arithmetic with the
  // result.
  EXPECT_EQ(empty.GetPinMinimum(), (CPoint{INT_MAX, INT_MAX}));
  CSymbol symbol;
  symbol.InsertGraphicObject(-1, Pin("a", 40, 10));
  symbol.InsertGraphicObject(-1, Pin("b", 20, 30));
  // The least x and the least y are taken separately, 20 from b and 10 from a, so the corner need
  // not be the place of a pin.
  EXPECT_EQ(symbol.GetPinCorner(), (CPoint{20, 10}));
}

TEST_F(SymbolTest, RotateCountsQuarterTurns) {
  CSymbol a, b;
  a.InsertGraphicObject(-1, new TLine(10, 0, 20, 0));
  b.InsertGraphicObject(-1, new TLine(10, 0, 20, 0));
  // One quarter turn back equals three forward. The rotation is kept in tenths of a degree and
  // brought into the positive range, so -1 gives 2700, not -900.
  a.Rotate(0, 0, -1);
  b.Rotate(0, 0, 3);
  EXPECT_TRUE(a.IsSameGraphics(b));
  EXPECT_EQ(a.GetRotation(), 2700);
  CSymbol still;
  auto* line = new TLine(10, 0, 20, 0);
  still.InsertGraphicObject(-1, line);
  still.Rotate(0, 0, 0);
  EXPECT_EQ(still.GetRotation(), 0);
  EXPECT_EQ(line->GetPoint1(), (CPoint{10, 0}));
}

TEST_F(SymbolTest, TransformKeepsThePinCornerAndFixedTexts) {
  CSymbol symbol;
  symbol.InsertGraphicObject(-1, Pin("a", 0, 32));
  symbol.InsertGraphicObject(-1, Pin("b", 96, 32));
  symbol.InsertGraphicObject(-1, new TLine(0, 32, 96, 32));
  auto* label = new TTextField(10, 0, 40, 10, "[refname]");
  label->SetRotateable(false);
  symbol.InsertGraphicObject(-1, label);
  const CPoint before = symbol.GetPinCorner();
  // A quarter turn about a point would normally shift the pins; Transform moves the symbol back so
  // that the pin corner is again at (0, 32). The label that may not rotate keeps both its rotation
  // of 0 and its saved box.
  symbol.Transform(1, false, false);
  EXPECT_EQ(symbol.GetPinCorner(), before);
  EXPECT_EQ(symbol.GetRotation(), 900);
  EXPECT_EQ(label->GetRotation(), 0);
  EXPECT_EQ(label->GetSavedBounds(), (CRect{10, 0, 40, 10}));
}

TEST_F(SymbolTest, BoundsLeaveTextOut) {
  CSymbol symbol;
  symbol.InsertGraphicObject(-1, new TLine(0, 0, 50, 20));
  // Reaches beyond the line at the top and on the right, so the bounds with text grow from (0, 0,
  // 50, 20) to (0, -10, 100, 20).
  symbol.InsertGraphicObject(-1, new TTextField(40, -10, 100, 0, "R1"));
  auto* hidden = new TLine(-500, -500, -400, -400);
  hidden->SetVisible(false);
  symbol.InsertGraphicObject(-1, hidden);
  EXPECT_EQ(symbol.GetBounds(), (CRect{0, 0, 50, 20}));
  EXPECT_EQ(symbol.GetBoundsWithText(), (CRect{0, -10, 100, 20}));
  // Unlike both bounds, the top-left counts the hidden line too, hence -500. The centre below
  // comes from the bounds without text: (50 / 2, 20 / 2).
  EXPECT_EQ(symbol.GetTopLeft(), (CPoint{-500, -500}));
  EXPECT_EQ(symbol.GetCenter(), (CPoint{25, 10}));
  EXPECT_EQ(symbol.GetScaledBounds(0.5), (CRect{0, 0, 25, 10}));
}

// Bounds near the ends of the coordinate range (a damaged file's) still have their midpoint as
// the centre.
TEST_F(SymbolTest, TheCentreOfBoundsAtTheEndsOfTheRangeIsTheirMidpoint) {
  // Plain 32-bit sums overflow here. In the first case 1073741824 + 2147483647 is 3221225471,
  // whose half, cut to a whole number, is 1610612735. In the last the width itself does not fit,
  // so left plus half the width would fail too; the sum is -1, and its half rounds toward zero to
  // 0.
  const struct {
    std::int32_t left, top, right, bottom;
    CPoint centre;
  } cases[] = {
      {1 << 30, 1 << 30, INT32_MAX, INT32_MAX, {1610612735, 1610612735}},
      {INT32_MIN, INT32_MIN, -(1 << 30), -(1 << 30), {-1610612736, -1610612736}},
      {INT32_MIN, -10, INT32_MAX, 10, {0, 0}},
  };
  for (const auto& c : cases) {
    CSymbol symbol;
    symbol.InsertGraphicObject(-1, new TLine(c.left, c.top, c.right, c.bottom));
    EXPECT_EQ(symbol.GetCenter(), c.centre);
  }
}

TEST_F(SymbolTest, ScaleKeepsEachGraphicsCornerInPlaceScaled) {
  CSymbol symbol;
  auto* box = new TRectangle(10, 10, 30, 50);
  symbol.InsertGraphicObject(-1, box);
  // Place and size both shrink: the corner goes from (10, 10) to (5, 5) and the size from 20 by 40
  // to 10 by 20.
  symbol.Scale(0.5);
  EXPECT_EQ(box->GetBounds(), (CRect{5, 5, 15, 25}));
  EXPECT_DOUBLE_EQ(symbol.GetScale(), 0.5);
}

TEST_F(SymbolTest, TextFieldQueries) {
  CSymbol symbol;
  symbol.InsertGraphicObject(-1, new TTextField(0, 0, 1, 1, "[Resistance]"));
  symbol.InsertGraphicObject(-1, new TTextField(0, 0, 1, 1, "[]"));
  symbol.InsertGraphicObject(-1, new TTextField(0, 0, 1, 1, "plain"));
  // The search ignores case and the square brackets around a parameter name.
  EXPECT_NE(symbol.FindTextField("resistance"), nullptr);
  EXPECT_TRUE(symbol.HasTextField("PLAIN"));
  // Only "[Resistance]" counts: "[]" has no name between its brackets, and "plain" has no
  // brackets.
  EXPECT_EQ(symbol.CountParameterFields(), 1);
  symbol.RemoveTextFields();
  EXPECT_EQ(symbol.FindTextField("resistance"), nullptr);
  // Removal empties the slots but keeps the list's length, so code that walks the draw list must
  // expect null entries.
  for (TGraphicObject* g : symbol.GetDrawList()) EXPECT_EQ(g, nullptr);
  // A later graphic reuses the last empty slot above the first.
  auto* line = new TLine(0, 0, 1, 1);
  EXPECT_EQ(symbol.InsertGraphicObject(-1, line), 2);
}

TEST_F(SymbolTest, TextFormWritesTheDrawListOnly) {
  CSymbol symbol;
  // The quotes in the title check the escaping: each is written with a backslash before it, so it
  // cannot end the quoted value early.
  symbol.SetTitle("OPAMP \"5\"");
  symbol.InsertGraphicObject(-1, new TLine(0, 0, 40, 0));
  symbol.InsertGraphicObject(-1, Pin("+", 0, 32));
  const std::string text = symbol.WriteParseTree();
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // beginning of the text.
  EXPECT_EQ(text.rfind("(Symbol (prop title \"OPAMP \\\"5\\\"\")  (line (prop start", 0), 0u)
      << text;
  EXPECT_NE(text.find("(symbolpin (prop name \"+\")"), std::string::npos);
  EXPECT_EQ(text.back(), ')');
}

TEST_F(SymbolTest, ConditionQueries) {
  CSymbol symbol;
  auto* box = new TRectangle(0, 0, 1, 1);
  symbol.InsertGraphicObject(-1, box);
  EXPECT_FALSE(symbol.HasConditionalGraphics());
  box->Condition().condition = 2;
  EXPECT_TRUE(symbol.HasConditionalGraphics());
  EXPECT_FALSE(symbol.HasConditionallyHiddenGraphics());
  // A condition alone does not make a graphic count as conditionally hidden; that query turns true
  // only once this field is 0.
  box->Condition().isVisibleFalse = 0;
  EXPECT_TRUE(symbol.HasConditionallyHiddenGraphics());
  box->Condition().opType = 1;
  EXPECT_EQ(symbol.HitTest(0, 0, 0, 0, 32.0), box);
}

TEST_F(SymbolTest, LegacyRecordRoundTripsAndDropsLayerTexts) {
  CSymbol symbol;
  symbol.SetTitle("DIODE");
  symbol.SetCategory("Diodes");
  symbol.InsertGraphicObject(-1, new TLine(0, 0, 10, 0));
  auto* layer = new TTextField(0, 0, 5, 5, "x");
  // A text with a layer flag is not kept in the record. Its slot comes back as null in both lists
  // instead of being closed up, so the arc after it is still at index 2.
  layer->SetLayerFlag(1);
  symbol.InsertGraphicObject(-1, layer);
  symbol.InsertGraphicObject(-1, new TArc(0, 0, 10, 10, 10, 5, 0, 5));
  platform::Archive out;
  out.WriteObject(&symbol);
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  std::unique_ptr<platform::ArchiveObject> object(in.ReadObject(&CSymbol::StaticClass()));
  auto* back = dynamic_cast<CSymbol*>(object.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetTitle(), "DIODE");
  // The title was only set, not remembered as stored; reading the record is what fills in the
  // stored title.
  EXPECT_EQ(back->GetStoredTitle(), "DIODE");
  EXPECT_EQ(back->GetCategory(), "Diodes");
  ASSERT_EQ(back->GetGraphics().size(), 3u);
  EXPECT_EQ(back->GetGraphics()[1], nullptr);
  EXPECT_EQ(back->GetDrawItem(1), nullptr);
  EXPECT_EQ(back->GetDrawItem(2), back->GetGraphics()[2]);
  EXPECT_TRUE(back->GetGraphics()[2]->IsArc());
}

TEST_F(SymbolTest, GraphicExtrasAndLegacyTextRotation) {
  CSymbol symbol;
  auto* line = new TLine(0, 0, 1, 1);
  auto* text = new TTextField(0, 0, 5, 5, "x");
  symbol.InsertGraphicObject(-1, line);
  symbol.InsertGraphicObject(-1, text);
  line->SetRotation(900);
  text->SetRotation(1800);
  text->SetLayerFlag(1);
  // The archive version is shared state in Context(), not an argument, so it must be set before
  // the writes here and before the read further down.
  Context().fileVersionWritten = 130;
  platform::Archive out;
  line->WriteRotation(out);
  text->WriteRotation(out);
  CSymbol copy;
  // The bytes hold only the extras, without saying which graphic they belong to. The copy
  // therefore needs the same kinds of graphics in the same order as they were written.
  copy.InsertGraphicObject(-1, new TLine(0, 0, 1, 1));
  auto* copyText = new TTextField(0, 0, 5, 5, "x");
  copy.InsertGraphicObject(-1, copyText);
  Context().fileVersionRead = 130;
  platform::Archive in(out.Bytes());
  copy.ReadGraphicExtras(in);
  // Nothing left over means the reader took exactly what the two writers put in, including the
  // text's layer flag.
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(copy.GetGraphics()[0]->GetRotation(), 900);
  EXPECT_EQ(copyText->GetRotation(), 1800);
  EXPECT_EQ(copyText->GetLayerFlag(), 1);

  // Files of version 128 or less: rotatable texts take the symbol's rotation.
  CSymbol old;
  auto* turned = new TTextField(0, 0, 5, 5, "t");
  auto* fixed = new TTextField(0, 0, 5, 5, "f");
  fixed->SetRotateable(false);
  old.InsertGraphicObject(-1, turned);
  old.InsertGraphicObject(-1, fixed);
  old.Rotate(0, 0, 1);
  // Puts the text back to 0 after the turn, as if its own rotation had not been read, while the
  // symbol stays at 900. The 900 expected below can then come only from ApplyLegacyTextRotation.
  turned->SetRotation(0);
  Context().fileVersionRead = 128;
  old.ApplyLegacyTextRotation();
  EXPECT_EQ(turned->GetRotation(), 900);
  EXPECT_EQ(fixed->GetRotation(), 0);
}

TEST_F(SymbolTest, DrawsAtThePartsPlaceAndStaysWhereItWas) {
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  CSymbol symbol;
  auto* line = new TLine(0, 0, 20, 0);
  line->SetColor(MakeColorRef(255, 0, 0));
  line->SetThicknessField(0);
  symbol.InsertGraphicObject(-1, line);
  {
    // The painter lives in its own block so that it has finished with the image before the pixels
    // are read.
    QPainter painter(&image);
    // Drawn at (30, 40), the line covers x 30 to 50 at y 40, so (35, 40) is red. At (5, 0), where
    // it would lie without the shift, the image stays white.
    symbol.Draw(&painter, 30, 40, 32.0, 4, 0);
  }
  // The mask drops the top byte, which is not part of the colour.
  EXPECT_EQ(image.pixel(35, 40) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(5, 0) & 0xFFFFFF, 0xFFFFFFu);
  // Drawing must leave the symbol's own coordinates as they were, or each repaint would move it
  // further.
  EXPECT_EQ(line->GetPoint1(), (CPoint{0, 0}));
}

TEST_F(SymbolTest, TruncatedLegacyRecordsFailCleanly) {
  CSymbol symbol;
  symbol.SetTitle("T");
  symbol.InsertGraphicObject(-1, new TLine(0, 0, 10, 0));
  symbol.InsertGraphicObject(-1, new TTextField(0, 0, 5, 5, "x"));
  platform::Archive out;
  out.WriteObject(&symbol);
  const std::string& bytes = out.Bytes();
  // Tries every cut from the empty record to one byte short; the full length is left out because
  // it reads back properly.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    platform::Archive in(bytes.substr(0, n), &ClassRegistry::Instance());
    // Each cut must end in an ArchiveError, not a half-read symbol. The delete frees the object
    // should a read succeed after all, and n names the length that failed.
    EXPECT_THROW(delete in.ReadObject(&CSymbol::StaticClass()), platform::ArchiveError) << n;
  }
}

}  // namespace
}  // namespace skemora
