// Pins and groups: picking, turning and flipping with their undo, forwarding to members, and
// the pins found inside nested groups.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <utility>

#include "ShapeFixtures.h"
#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TGroupObject.h"
#include "glyfedx/TTextField.h"
#include "platform/GuiTestSupport.h"

namespace glyfedx {
namespace {

using testing::ListTarget;

// Takes ownership of the raw pointers, null ones included. Tests keep their own copies of the
// pointers to look at members, which is valid only while the group lives.
std::unique_ptr<TGroupObject> GroupOf(std::vector<TGraphicObject*> members) {
  std::vector<std::unique_ptr<TGraphicObject>> owned;
  for (TGraphicObject* m : members) owned.emplace_back(m);
  return std::make_unique<TGroupObject>(std::move(owned));
}

TEST(PinTest, ANewPinSitsAtOneOneAndIsHitAtExactlyTheTolerance) {
  CPin pin;
  EXPECT_EQ(pin.m_ptLocation, (Point{1, 1}));
  CPin at(10, 10);
  struct Case {
    int x, y;
    int hit;
  };
  // The tolerance is a true distance: (13, 14) is 3 and 4 away, so exactly 5, and hits. (14, 14)
  // is 4 away both ways, about 5.66, and misses, though a square of half-width 5 would hold it.
  const Case cases[] = {{13, 14, 1}, {15, 10, 1}, {10, 5, 1}, {14, 14, 0}, {16, 10, 0}, {10, 10, 1}};
  for (const Case& c : cases) EXPECT_EQ(at.HitTest(nullptr, c.x, c.y, 5), c.hit) << c.x << "," << c.y;
}

TEST(PinTest, ARubberBandCatchesThePinOnlyInsideItsRightAndBottomEdges) {
  CPin pin(10, 10);
  // The left and top edges at 10 include the pin, while right and bottom must lie beyond it, so 11
  // is the smallest that catches it.
  EXPECT_TRUE(pin.IntersectsRect(nullptr, 10, 10, 11, 11));
  EXPECT_FALSE(pin.IntersectsRect(nullptr, 0, 0, 10, 20)) << "right edge through the pin";
  EXPECT_FALSE(pin.IntersectsRect(nullptr, 0, 0, 20, 10)) << "bottom edge through the pin";
  int cursor = 0;
  EXPECT_TRUE(pin.TrackCursor(nullptr, 10, 10, cursor));
  EXPECT_EQ(cursor, kCursorMove);
  // Cursor tracking has no tolerance here: one unit to the side is already a miss, unlike HitTest
  // with 5.
  EXPECT_FALSE(pin.TrackCursor(nullptr, 11, 10, cursor));
}

TEST(PinTest, TurnsAndFlipsUndoneReturnThePinAndNeverTouchItsName) {
  struct Case {
    const char* name;
    void (*edit)(CPin&);
  };
  // The lambdas capture nothing, so they convert to the plain function pointers in Case. Each edit
  // asks for recording, as the undo below needs its action.
  const Case cases[] = {
      {"flip horizontal", [](CPin& p) { p.FlipHorizontal(50, 50, true); }},
      {"flip vertical", [](CPin& p) { p.FlipVertical(50, 50, true); }},
      {"quarter turn", [](CPin& p) { p.Rotate90(40, 20, true); }},
      {"fixed quarter turn",
       [](CPin& p) {
         p.m_bRotatable = 0;
         p.Rotate90(40, 20, true);
       }},
      {"move", [](CPin& p) { p.MoveBy(7, -3, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListTarget doc;
    CPin* pin = doc.Place(std::make_unique<CPin>(12, 34));
    pin->m_strName = "IN";
    doc.Open(c.name);
    c.edit(*pin);
    // Shows that the edit moved the pin; without this an edit that did nothing would pass the undo
    // check too. The quarter turn about (40, 20), for one, takes (12, 34) to (26, -8).
    EXPECT_NE(pin->m_ptLocation, (Point{12, 34}));
    EXPECT_EQ(pin->m_strName, "IN");
    ASSERT_EQ(doc.command->actions().size(), 1u);
    doc.command->Undo();
    EXPECT_EQ(pin->m_ptLocation, (Point{12, 34}));
    EXPECT_EQ(pin->m_strName, "IN");
  }
}

TEST(PinTest, ThePinTurnsEvenWithFixedOrientation) {
  CPin pin(10, 0);
  pin.m_bRotatable = 0;
  pin.Rotate90(0, 0, false);
  // With y growing downward, as in an image, (10, 0) going to (0, 10) is a clockwise turn.
  EXPECT_EQ(pin.m_ptLocation, (Point{0, 10}));
}

// True when some pixel in the area is not white. The mask drops the alpha byte, and both edges are
// included because QRect's right and bottom are its last pixels. The area must lie within the
// image.
bool InkIn(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
  return false;
}

TEST(PinTest, TheNameIsMeasuredFromBesideThePinAndHiddenWhileRubberBanding) {
  // Qt needs its application object before fonts can be measured or drawn.
  platform::testing::EnsureGuiApplication();
  common::LogFont font;
  font.height = -20;
  CPin loose(100, 100);
  loose.m_strName = "CLOCK";
  Rect box{1, 2, 3, 4};
  // Without a symbol the pin measures nothing and the box comes back with the values it went in
  // with.
  EXPECT_EQ(loose.GetNameRect(nullptr, font, box), (Rect{1, 2, 3, 4})) << "a pin of no symbol";

  CSymbol symbol;
  auto* pin = new CPin(100, 100);
  pin->m_strName = "CLOCK";
  // The symbol takes ownership here; the raw pointer stays usable while the symbol lives.
  symbol.InsertObject(-1, std::unique_ptr<TGraphicObject>(pin), false);
  const Rect measured = pin->GetNameRect(nullptr, font, box);
  EXPECT_EQ(measured, box);
  // The name's box begins 8 units left of and above the pin at (100, 100).
  EXPECT_EQ(measured.left, 92);
  EXPECT_EQ(measured.top, 92);
  EXPECT_GT(measured.right - measured.left, 40) << "wider than the starting box for a long name";
  EXPECT_GE(measured.bottom - measured.top, 20);

  // State 0 is drawn with the pin unselected and must leave ink; states 3 and 5 are drawn with it
  // selected and must leave none.
  for (const int state : {0, 3, 5}) {
    SCOPED_TRACE(state);
    pin->SetSelected(state != 0);
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      // The painter lives in an inner scope, so it has finished with the image before the pixels
      // are read.
      QPainter dc(&image);
      pin->DrawName(state, &dc, &font);
    }
    EXPECT_EQ(InkIn(image, QRect(92, 92, 120, 30)), state == 0);
  }
}

// The font record's width reaches the drawn name: 0 stands for 0.8 x the height, a narrow
// width draws the same name narrower, and the measured box follows the drawing.
TEST(PinTest, TheNameIsDrawnInTheFontRecordsWidth) {
  platform::testing::EnsureGuiApplication();
  CSymbol symbol;
  auto* pin = new CPin(20, 40);
  pin->m_strName = "ABCDEF";
  symbol.InsertObject(-1, std::unique_ptr<TGraphicObject>(pin), false);
  // The columns from the first to the last one holding ink.
  const auto inkedWidth = [&](int width) {
    common::LogFont font;
    font.height = -20;
    font.width = width;
    QImage image(600, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter dc(&image);
      pin->DrawName(0, &dc, &font);
    }
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
      for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) {
          if (first < 0) first = x;
          last = x;
          // Leaves only the loop over y: one inked pixel settles the column, and the search goes
          // on with the next x.
          break;
        }
    Rect box{};
    pin->GetNameRect(nullptr, font, box);
    // Both end columns count, hence the added 1; an image without ink gives 0 rather than a width
    // made from the -1 markers.
    return std::pair{first < 0 ? 0 : last - first + 1, box.right - box.left};
  };
  const auto [wide, wideBox] = inkedWidth(0);
  const auto [narrow, narrowBox] = inkedWidth(6);
  // Without this a narrow name that was not drawn at all would let the comparison with twice its
  // width pass. The expected ratio is 16 / 6, about 2.7, so asking for more than 2 leaves room for
  // the shapes of the letters.
  ASSERT_GT(narrow, 0);
  // 16 against 6 units a character.
  EXPECT_GT(wide, 2 * narrow) << wide << " " << narrow;
  EXPECT_GT(wideBox, 2 * narrowBox) << wideBox << " " << narrowBox;
}

// The symbol view's names: beside each pin on the side facing into the symbol, clear of the
// mark, above a lead across and right of a lead up or down, within the box it reports.
TEST(PinTest, TheViewsNameLiesBesideThePinOnTheSideFacingIntoTheSymbol) {
  platform::testing::EnsureGuiApplication();
  common::LogFont font;
  font.height = -12;
  const Rect bounds{40, 40, 160, 160};
  struct Case {
    Point at;
    const char* side;
  };
  // Each pin sits at the middle of one side of the bounds, so the side it belongs to is not in
  // doubt.
  const Case cases[] = {{{40, 100}, "left"}, {{160, 100}, "right"}, {{100, 40}, "top"}, {{100, 160}, "bottom"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    CSymbol symbol;
    auto* pin = new CPin(c.at.x, c.at.y);
    pin->m_strName = "CLK";
    symbol.InsertObject(-1, std::unique_ptr<TGraphicObject>(pin), false);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter dc(&image);
      pin->DrawNameBeside(0, &dc, bounds, &font);
    }
    // The limits start past the opposite ends of the image, so the first inked pixel replaces them
    // all, and right stays -1 when there is none.
    int left = 200, top = 200, right = -1, bottom = -1;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << "drawn";
    const Point p = c.at;
    const QRect ink(QPoint(left, top), QPoint(right, bottom));
    EXPECT_FALSE(ink.intersects(QRect(p.x - 3, p.y - 3, 6, 6))) << "clear of the mark";
    // A std::string makes the comparisons below go by content; comparing the const char* with a
    // literal would compare addresses.
    const std::string side = c.side;
    // On the left, the ink must lie right of the pin and above it; on the right, left of it and
    // above. At the top it must lie right and below, at the bottom right and above.
    const bool beside = side == "left"    ? left > p.x && bottom < p.y
                        : side == "right" ? right < p.x && bottom < p.y
                        : side == "top"   ? left > p.x && top > p.y
                                          : left > p.x && bottom < p.y;
    EXPECT_TRUE(beside) << left << "," << top << " - " << right << "," << bottom;
    const Rect box = pin->GetNameRectBeside(CPin::NameFontOf(nullptr, &font), bounds);
    EXPECT_TRUE(QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom)).contains(ink));
    // Selected while a rubber band is drawn: no name, as DrawName.
    pin->SetSelected(true);
    // Wiped first, so ink from the drawing above cannot be taken for ink of this one.
    image.fill(Qt::white);
    {
      QPainter dc(&image);
      pin->DrawNameBeside(3, &dc, bounds, &font);
    }
    EXPECT_EQ(image.pixel(ink.center()), qRgb(255, 255, 255));
  }
}

TEST(GroupTest, BoundsStartFromTheFarCorners) {
  auto left = GroupOf({new TLine(-50, 5, -10, 20)});
  Rect work;
  // The union starts with left and top at 10000 and right and bottom at 0. The line ends at x =
  // -10, yet right stays 0, the larger of the two.
  EXPECT_EQ(left->GetBounds(work), (Rect{-50, 5, 0, 20}));
  auto right = GroupOf({new TLine(10050, 5, 10100, 20)});
  // The same at the other end: the line begins at 10050, but left stays at the starting 10000.
  EXPECT_EQ(right->GetBounds(work), (Rect{10000, 5, 10100, 20}));
  TGroupObject empty;
  // With no members the starting values come back as they are, an inverted box, and neither the
  // point nor the huge rectangle below finds anything in it.
  EXPECT_EQ(empty.GetBounds(work), (Rect{10000, 10000, 0, 0}));
  EXPECT_EQ(empty.HitTest(nullptr, 5000, 5000, 100), 0);
  EXPECT_FALSE(empty.IntersectsRect(nullptr, -100000, -100000, 100000, 100000));
}

TEST(GroupTest, TurningTurnsTheMembersButOnlyMovesAFixedText) {
  ListTarget doc;
  auto* line = new TLine(0, 0, 20, 0);
  auto* text = new TTextField(Rect{0, 10, 40, 20}, "fixed");
  text->m_bRotatable = 0;
  auto* turning = new TTextField(Rect{0, 30, 40, 40}, "turns");
  TGroupObject* group = doc.Place(GroupOf({line, text, turning}));
  doc.Open("Rotate");
  // Recording is on for the group alone; the single action checked below shows that its members
  // add none of their own.
  group->Rotate90(0, 0, true);
  EXPECT_EQ(line->m_ptEnd, (Point{0, 20}));
  EXPECT_EQ(text->m_nAngle, 0);
  // Its centre (20, 15) goes round to (-15, 20); the box keeps its shape.
  EXPECT_EQ(text->m_rcBounds, (Rect{-35, 15, 5, 25}));
  // The rotatable text takes up the quarter turn as 900 tenths of a degree, and its 40 by 10 box
  // becomes 10 wide.
  EXPECT_EQ(turning->m_nAngle, 900);
  EXPECT_EQ(turning->m_rcBounds.right - turning->m_rcBounds.left, 10) << "the box turns";
  ASSERT_EQ(doc.command->actions().size(), 1u) << "one action, the group's own";
  // The undo is three more quarter turns of the whole group. The fixed text's centre goes from
  // (-15, 20) through (-20, -15) and (15, -20) back to (20, 15).
  doc.command->Undo();
  EXPECT_EQ(line->m_ptEnd, (Point{20, 0}));
  EXPECT_EQ(text->m_rcBounds, (Rect{0, 10, 40, 20}));
  EXPECT_EQ(turning->m_rcBounds, (Rect{0, 30, 40, 40}));
}

TEST(GroupTest, PinsAreFoundDeepWhileContainsKindLooksOneLevelDown) {
  auto* pin = new CPin(3, 4);
  auto* text = new TTextField(Rect{0, 0, 10, 10}, "T");
  auto inner = GroupOf({pin, new TLine(0, 0, 1, 1)});
  // release hands the inner group over to the middle one, so each object has a single owner.
  auto middle = GroupOf({inner.release(), text});
  auto outer = GroupOf({middle.release()});
  std::vector<CPin*> pins;
  outer->CollectPins(pins);
  // The pin lies two groups below the outer one, so finding it needs a search through every level.
  EXPECT_EQ(pins, (std::vector<CPin*>{pin}));
  // The outer group's one direct member is a group, so neither the text nor the pin deeper down
  // counts.
  EXPECT_FALSE(outer->ContainsKind(kKindTextField));
  EXPECT_FALSE(outer->ContainsKind(kKindPin));
  EXPECT_TRUE(outer->ContainsKind(kKindGroup));
  EXPECT_TRUE(static_cast<TGroupObject&>(*outer->m_children[0]).ContainsKind(kKindTextField));
}

TEST(GroupTest, StyleChangesGoToEveryMemberWhileTheGroupKeepsItsOwnColour) {
  auto* line = new TLine(0, 0, 5, 5);
  auto* rect = new TRectangle(0, 0, 5, 5);
  // The null member checks that passing a style on skips empty places.
  auto group = GroupOf({line, rect, nullptr});
  group->m_crColor = MakeColorRef(1, 2, 3);
  group->SetColor(MakeColorRef(200, 0, 0));
  group->SetThickness(4);
  group->SetFill(MakeColorRef(0, 50, 0), 1);
  EXPECT_EQ(line->m_crColor, MakeColorRef(200, 0, 0));
  EXPECT_EQ(rect->m_crColor, MakeColorRef(200, 0, 0));
  EXPECT_EQ(line->m_nThickness, 4);
  EXPECT_EQ(rect->m_bFilled, 1);
  EXPECT_EQ(rect->m_crFill, MakeColorRef(0, 50, 0));
  EXPECT_EQ(group->m_crColor, MakeColorRef(1, 2, 3));
  // The thickness, too, went to the members only, and the group's own is still 1.
  EXPECT_EQ(group->m_nThickness, 1);
  group->SetDrawIndex(0, false);
  // The group writes its own colour, not the one passed to its members.
  EXPECT_NE(group->WriteText().find("(prop color (colorref 1 2 3) )"), std::string::npos);
}

TEST(GroupTest, ACloneOwnsCopiesAndReleasingAddsCopiesWithActions) {
  auto* line = new TLine(0, 0, 5, 5);
  auto group = GroupOf({line, nullptr, new CPin(2, 2)});
  group->m_bSelected = true;
  auto clone = group->Clone();
  auto& copy = static_cast<TGroupObject&>(*clone);
  ASSERT_EQ(copy.m_children.size(), 3u);
  EXPECT_NE(copy.m_children[0].get(), line);
  // An empty place is copied as an empty place, so members keep their index in the clone.
  EXPECT_EQ(copy.m_children[1], nullptr);
  EXPECT_TRUE(copy.IsSelected());

  ListTarget doc;
  // Set to something other than -1, so that the reset checked below is seen to happen.
  line->m_nGroupIndex = 4;
  line->SetSelected(true);
  group->ReleaseChildren(doc);
  // Three places but two objects: the null one is skipped and the order of the others is kept.
  ASSERT_EQ(doc.order.size(), 2u);
  EXPECT_EQ(doc.order[0]->m_nGroupIndex, -1);
  EXPECT_TRUE(doc.order[1]->IsPin());
  // The original line can still be read here because the document received copies and the group
  // keeps its members; it also loses its selection.
  EXPECT_FALSE(line->IsSelected());
}

}  // namespace
}  // namespace glyfedx
