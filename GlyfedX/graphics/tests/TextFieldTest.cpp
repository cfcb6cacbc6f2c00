// Text fields: turning fixed and rotatable, handles and picking, the box a new text gets from
// measuring, the deep-copied font record, and where the text is drawn for each direction.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ShapeFixtures.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TTextField.h"
#include "platform/GuiTestSupport.h"

namespace glyfedx {
namespace {

using testing::ListTarget;

// Angles are in tenths of a degree, so a quarter turn is 900. Turning about the origin sends (x,
// y) to (-y, x): corners (0, 10) and (40, 20) land on (-10, 0) and (-20, 40), which sorted give
// (-20, 0, -10, 40). The fixed text keeps its 40 by 10 box, and just its centre makes the turn,
// from (20, 15) to (-15, 20).
TEST(TextFieldTest, ARotatableTextTurnsItsBoxAndAngleAFixedOneOnlyMoves) {
  ListTarget doc;
  TTextField* turning = doc.Place(std::make_unique<TTextField>(Rect{0, 10, 40, 20}, "turns"));
  TTextField* fixed = doc.Place(std::make_unique<TTextField>(Rect{0, 10, 40, 20}, "fixed"));
  fixed->m_bRotatable = 0;
  doc.Open("Rotate");
  turning->Rotate90(0, 0, true);
  fixed->Rotate90(0, 0, true);
  EXPECT_EQ(turning->m_nAngle, 900);
  EXPECT_EQ(turning->m_rcBounds, (Rect{-20, 0, -10, 40}));
  EXPECT_EQ(turning->m_rcExtent, (Rect{-20, 0, -10, 40}));
  EXPECT_EQ(fixed->m_nAngle, 0);
  EXPECT_EQ(fixed->m_rcBounds, (Rect{-35, 15, 5, 25}));
  ASSERT_EQ(doc.command->actions().size(), 2u) << "one turn action each, no move action";
  doc.command->Undo();
  EXPECT_EQ(turning->m_rcBounds, (Rect{0, 10, 40, 20}));
  // Taken modulo 3600 so that either 0 or a whole turn counts as back upright.
  EXPECT_EQ(turning->m_nAngle % 3600, 0);
  EXPECT_EQ(fixed->m_rcBounds, (Rect{0, 10, 40, 20}));
}

TEST(TextFieldTest, CornerHandlesWhileSelectedAndTheBodyWithoutItsFarEdges) {
  TTextField text(Rect{10, 10, 50, 30}, "T");
  EXPECT_EQ(text.HitTest(nullptr, 10, 10, 0), 1) << "inside, unselected";
  EXPECT_EQ(text.HitTest(nullptr, 50, 20, 0), 0) << "right edge excluded";
  EXPECT_EQ(text.HitTest(nullptr, 20, 30, 0), 0) << "bottom edge excluded";
  text.SetSelected(true);
  // Handles run top-left, top-right, bottom-left, bottom-right, and opposite corners share a
  // cursor. The last row is a point on the top edge between two corners, inside the body; its
  // handle number is not checked, because the loop skips HitTest for the move cursor.
  const struct {
    int x, y, handle, cursor;
  } cases[] = {{10, 10, 1, kCursorSizeNWSE}, {50, 10, 2, kCursorSizeNESW}, {10, 30, 3, kCursorSizeNESW},
               {50, 30, 4, kCursorSizeNWSE}, {30, 10, 1, kCursorMove}};
  for (const auto& c : cases) {
    if (c.cursor != kCursorMove) {
      EXPECT_EQ(text.HitTest(nullptr, c.x, c.y, 0), c.handle) << c.x << "," << c.y;
    }
    int cursor = 0;
    EXPECT_TRUE(text.TrackCursor(nullptr, c.x, c.y, cursor));
    EXPECT_EQ(cursor, c.cursor) << c.x << "," << c.y;
  }
  int cursor = 0;
  EXPECT_TRUE(text.TrackCursor(nullptr, 51, 31, cursor)) << "the body grown by one";
  EXPECT_FALSE(text.TrackCursor(nullptr, 52, 20, cursor));
}

// Mirroring about x = 30 swaps 10 and 50, so the box looks unchanged although left and right have
// traded places. Handle 2 must still widen the right edge to 55; one tied to the corner it had
// before the flip would shift the left edge instead.
TEST(TextFieldTest, AHandleMovesTheCornerDrawnUnderItEvenAfterAFlip) {
  TTextField text(Rect{10, 10, 50, 30}, "T");
  text.FlipHorizontal(30, 0, false);
  EXPECT_EQ(text.m_rcBounds, (Rect{10, 10, 50, 30}));
  text.MoveHandle(5, 0, 2, false);  // top-right
  EXPECT_EQ(text.m_rcBounds, (Rect{10, 10, 55, 30}));
}

TEST(TextFieldTest, AnExcludedTextLeavesTheBoundsBeingGathered) {
  TTextField text(Rect{-100, -100, 50, 30}, "layer");
  Rect work{1, 2, 3, 4};
  EXPECT_EQ(text.GetBounds(work), (Rect{-100, -100, 50, 30}));
  text.m_bExcludeFromBounds = 1;
  work = {1, 2, 3, 4};
  EXPECT_EQ(text.GetBounds(work), (Rect{1, 2, 3, 4}));
}

TEST(TextFieldTest, TheFontRecordIsCopiedDeep) {
  common::FontChoice record;
  record.style = "Italic";
  record.logFont = std::make_unique<common::LogFont>();
  record.logFont->height = -20;
  TTextField text(Rect{0, 0, 5, 5}, "F");
  text.m_bUseCustomFont = 1;
  text.SetChooseFont(record);
  record.logFont->height = -99;
  ASSERT_NE(text.GetChooseFont()->logFont, nullptr);
  EXPECT_EQ(text.GetChooseFont()->logFont->height, -20);
  auto clone = text.Clone();
  auto& copy = static_cast<TTextField&>(*clone);
  EXPECT_NE(copy.m_cf.logFont.get(), text.m_cf.logFont.get());
  EXPECT_EQ(copy.m_cf.style, "Italic");
  EXPECT_EQ(copy.m_strText, "F");
  // The argument refers to the very record being replaced, so a copy that released the old log
  // font first would read it after it was gone.
  text.SetChooseFont(*text.GetChooseFont());
  EXPECT_EQ(text.m_cf.logFont->height, -20) << "set from its own record";
}

QImage Canvas() {
  platform::testing::EnsureGuiApplication();
  QImage image(300, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The box of every pixel that is not white; empty when none.
QRect Ink(const QImage& image) {
  // A null QRect joined with a pixel becomes that pixel's box, so the first hit needs no special
  // case. The mask drops the alpha byte, which RGB32 pixels report as 0xFF.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(TextFieldTest, ASelectedNewTextOfNoHeightGetsItsBoxFromMeasuring) {
  QImage image = Canvas();
  TTextField text(Rect{20, 30, 20, 30}, "sized by its text");
  text.SetSelected(true);
  {
    QPainter dc(&image);
    QFont font = dc.font();
    // A fixed pixel size keeps the limits below independent of the default font size: 17
    // characters have to pass 60 pixels in width, and the box has to reach 20 in height.
    font.setPixelSize(20);
    dc.setFont(font);
    text.Draw(kMouseIdle, &dc);
  }
  EXPECT_EQ(text.m_rcBounds.left, 20);
  EXPECT_EQ(text.m_rcBounds.top, 30);
  EXPECT_GT(text.m_rcBounds.right - text.m_rcBounds.left, 60);
  EXPECT_GE(text.m_rcBounds.bottom - text.m_rcBounds.top, 20);
  EXPECT_EQ(text.m_rcExtent, text.m_rcBounds);
  EXPECT_EQ(text.m_ptEnd, (Point{text.m_rcBounds.right, text.m_rcBounds.bottom}));
}

TEST(TextFieldTest, ASelectedTextBeingDraggedShowsOnlyItsOutline) {
  CSymbol symbol;
  auto* text = new TTextField(Rect{100, 100, 200, 140}, "MMMM");
  symbol.InsertObject(-1, std::unique_ptr<TGraphicObject>(text), false);
  text->SetSelected(true);
  QImage image = Canvas();
  {
    // The painter lives in its own scope so that it has finished before the image is read.
    QPainter dc(&image);
    text->Draw(2, &dc);
  }
  EXPECT_EQ(Ink(image), QRect(100, 100, 100, 40));
  EXPECT_EQ(image.pixel(120, 120) & 0xFFFFFF, 0xFFFFFFu) << "no text inside";
}

TEST(TextFieldTest, TheTextIsDrawnOnlyAtTheQuarterTurnsFromItsCorner) {
  struct Case {
    int angle;
    bool drawn;
    bool upright;  // wider than tall
  };
  // -900 is the same direction as 2700 and checks that a negative angle is accepted. 450 is an
  // eighth of a turn, for which nothing may be drawn.
  const Case cases[] = {{0, true, true}, {450, false, false}, {1800, true, true}, {900, true, false},
                        {2700, true, false}, {-900, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    CSymbol symbol;
    auto* text = new TTextField(Rect{100, 100, 200, 130}, "MMMMMM");
    text->m_nAngle = c.angle;
    symbol.InsertObject(-1, std::unique_ptr<TGraphicObject>(text), false);
    QImage image = Canvas();
    {
      QPainter dc(&image);
      text->Draw(kMouseIdle, &dc);
    }
    const QRect ink = Ink(image);
    ASSERT_EQ(!ink.isEmpty(), c.drawn);
    if (!c.drawn) continue;
    EXPECT_EQ(ink.width() > ink.height(), c.upright);
    if (c.upright) {
      EXPECT_GE(ink.left(), 100);
      EXPECT_GE(ink.top(), 100);
      EXPECT_LT(ink.top(), 130);
    }
    // Draw brings the angle into 0 to 3599, so -900 must not survive it; -900 + 3600 is 2700.
    EXPECT_GE(text->m_nAngle, 0);
    EXPECT_LT(text->m_nAngle, 3600);
  }
}

}  // namespace
}  // namespace glyfedx
