// Drawing of symbol graphics into images: where, in which colour, and what each mode draws.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "skemora/GraphicSettings.h"
#include "skemora/ModelContext.h"
#include "skemora/TGroupObject.h"
#include "skemora/TLine.h"
#include "skemora/TPolygon.h"
#include "skemora/TRectangle.h"

namespace skemora {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

class GraphicPaint : public ::testing::Test {
 protected:
  // Each test starts with a new white image of 100 by 100, so a count of 10000 white pixels means
  // that nothing was drawn.
  void SetUp() override {
    image = QImage(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
  }

  // Sets the alpha byte, so that a pixel can be compared directly with kWhite and with the results
  // of Rgb.
  QRgb At(int x, int y) const { return image.pixel(x, y) | 0xFF000000; }
  int Count(QRgb colour) const {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += At(x, y) == colour;
    return n;
  }
  template <class F>
  void Paint(F f) {
    // The painter lives only for this call. Its destructor ends the painting, so the image can be
    // read, or filled white again, as soon as Paint returns.
    QPainter painter(&image);
    f(&painter);
  }

  QImage image;
};

// Red is in the high colour byte here, while the colours given to the graphics come from
// MakeColorRef, which has red in the lowest byte. The two kinds must not be mixed.
constexpr QRgb Rgb(int r, int g, int b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

TEST_F(GraphicPaint, LineDrawnWhereAndInItsColour) {
  TLine line(10, 20, 80, 20);
  line.SetColor(MakeColorRef(255, 0, 0));
  Paint([&](QPainter* dc) { line.Draw(4, dc); });
  EXPECT_EQ(At(10, 20), Rgb(255, 0, 0));
  EXPECT_EQ(At(45, 20), Rgb(255, 0, 0));
  EXPECT_EQ(At(79, 20), Rgb(255, 0, 0));
  EXPECT_EQ(At(80, 20), kWhite);  // the end point is not drawn, as with window line drawing
  EXPECT_EQ(At(45, 22), kWhite);
  // From 10 up to but not including 80 makes 70 pixels, so the line is one pixel wide and has no
  // blended edge pixels of another colour.
  EXPECT_EQ(Count(Rgb(255, 0, 0)), 70);
}

TEST_F(GraphicPaint, FilledRectangleOutlineAndFill) {
  TRectangle box(10, 10, 40, 30);
  box.SetColor(MakeColorRef(0, 0, 255));
  box.SetFill(MakeColorRef(0, 255, 0), true);
  Paint([&](QPainter* dc) {
    // The pen is compared inside the lambda because the painter is gone once Paint returns.
    const QPen before = dc->pen();
    box.Draw(4, dc);
    EXPECT_EQ(dc->pen(), before);  // the previous pen is put back
  });
  // Right and bottom are exclusive: the box from 10,10 to 40,30 covers x 10 to 39 and y 10 to 29.
  EXPECT_EQ(At(10, 20), Rgb(0, 0, 255));  // left edge
  EXPECT_EQ(At(39, 20), Rgb(0, 0, 255));  // right edge, right-exclusive
  EXPECT_EQ(At(25, 10), Rgb(0, 0, 255));
  EXPECT_EQ(At(25, 29), Rgb(0, 0, 255));
  EXPECT_EQ(At(25, 20), Rgb(0, 255, 0));  // inside
  EXPECT_EQ(At(40, 20), kWhite);
  EXPECT_EQ(At(25, 30), kWhite);

  // The second box is drawn into the same image, so the first one has to be wiped out.
  image.fill(Qt::white);
  TRectangle open(10, 10, 40, 30);
  Paint([&](QPainter* dc) { open.Draw(4, dc); });
  EXPECT_EQ(At(25, 20), kWhite);  // not filled: null brush
  EXPECT_EQ(At(10, 20), Rgb(0, 0, 0));
}

TEST_F(GraphicPaint, FilledPolygonInsideAndOutside) {
  TPolygon tri;
  tri.AddPoint(10, 10);
  tri.AddPoint(90, 10);
  tri.AddPoint(10, 90);
  tri.SetColor(MakeColorRef(255, 0, 0));
  tri.SetFill(MakeColorRef(0, 0, 255), true);
  Paint([&](QPainter* dc) { tri.Draw(4, dc); });
  EXPECT_EQ(At(30, 30), Rgb(0, 0, 255));
  // The hypotenuse holds the points whose x and y add up to 100, as 50 + 50 does. At 30,30 the sum
  // is 60, which is inside, and at 70,70 it is 140, which is outside.
  EXPECT_EQ(At(50, 50), Rgb(255, 0, 0));  // the outline along the hypotenuse
  // The fill goes over the inner half of the outline: a one-pixel top edge is filled over.
  EXPECT_EQ(At(50, 10), Rgb(0, 0, 255));
  EXPECT_EQ(At(70, 70), kWhite);  // beyond the hypotenuse
  EXPECT_EQ(At(5, 5), kWhite);
}

TEST_F(GraphicPaint, PolygonWithOneVertexDrawsNothing) {
  TPolygon one;
  one.AddPoint(50, 50);
  Paint([&](QPainter* dc) {
    one.Draw(4, dc);
    // Both ways of drawing must stop before they draw, since one vertex gives no edge.
    one.DrawScaled(4, 0, dc, 1.0, 0, 0);
  });
  EXPECT_EQ(Count(kWhite), 100 * 100);
}

TEST_F(GraphicPaint, ScaledDrawingMapsAroundOriginAndScalesPen) {
  TLine line(10, 10, 30, 10);
  // The scale is shared state that DrawScaled may use for the pen, so it is set before drawing.
  Graphics().drawingScale = 1.0;
  line.SetThickness(1);
  Paint([&](QPainter* dc) { line.DrawScaled(0, 0, dc, 2.0, 10, 10); });
  // (10,10) stays, (30,10) maps to (50,10).
  EXPECT_EQ(At(10, 10), Rgb(0, 0, 0));
  // 10 + (30 - 10) * 2 = 50, and since the end point is left out, the last pixel is at 49.
  EXPECT_EQ(At(49, 10), Rgb(0, 0, 0));
  EXPECT_EQ(At(51, 10), kWhite);

  image.fill(Qt::white);
  // An invisible graphic must leave the image untouched.
  line.SetVisible(false);
  Paint([&](QPainter* dc) { line.DrawScaled(0, 0, dc, 2.0, 10, 10); });
  EXPECT_EQ(Count(kWhite), 100 * 100);
}

TEST_F(GraphicPaint, OrphanConditionDecidesTheScaledFill) {
  TRectangle box(10, 10, 40, 30);
  // The fill colour is set but filling is off, so green can come only from the condition.
  box.SetFill(MakeColorRef(0, 255, 0), false);
  box.Condition().condition = 1;
  box.Condition().opPin = "Q";
  Graphics().drawingScale = 1.0;
  Paint([&](QPainter* dc) { box.DrawScaled(0, 0, dc, 1.0, 0, 0); });
  EXPECT_EQ(At(25, 20), Rgb(0, 255, 0));  // a live condition fills

  image.fill(Qt::white);
  // With no pin and no parameter the condition has nothing left to refer to. DrawScaled then sets
  // it to 0 in the object itself, and the box is drawn by its own setting, unfilled.
  box.Condition().opPin.clear();
  Paint([&](QPainter* dc) { box.DrawScaled(0, 0, dc, 1.0, 0, 0); });
  EXPECT_EQ(box.Condition().condition, 0);
  EXPECT_EQ(At(25, 20), kWhite);
}

TEST_F(GraphicPaint, SelectedEllipseDuringDragObeysTheOption) {
  TEllipse e(10, 10, 60, 60);
  e.SetMark(1);
  Graphics().drawingScale = 1.0;
  // The ellipse is marked and drawn with 3 as the first argument. Nothing appears while the option
  // is off, so this half needs the option to be off when the test starts.
  Paint([&](QPainter* dc) { e.DrawScaled(3, 0, dc, 1.0, 0, 0); });
  EXPECT_EQ(Count(kWhite), 100 * 100);
  Graphics().showEllipsesWhileDragging = true;
  Paint([&](QPainter* dc) { e.DrawScaled(3, 0, dc, 1.0, 0, 0); });
  // Checks only that something was drawn, not which pixels.
  EXPECT_LT(Count(kWhite), 100 * 100);
}

TEST_F(GraphicPaint, GroupDrawsItsMembers) {
  TGroupObject g;
  auto* line = new TLine(5, 5, 50, 5);
  auto* box = new TRectangle(60, 60, 90, 90);
  box->SetFill(MakeColorRef(255, 0, 0), true);
  // Nothing here deletes the two members, so their lifetime is left to the group.
  g.AddMember(line);
  g.AddMember(box);
  // Set after the members were added, and it reaches them: the line and the outline of the box
  // turn blue, while the box keeps its own red fill.
  g.SetColor(MakeColorRef(0, 0, 255));
  Paint([&](QPainter* dc) { g.Draw(4, dc); });
  EXPECT_EQ(At(20, 5), Rgb(0, 0, 255));
  EXPECT_EQ(At(75, 75), Rgb(255, 0, 0));
  EXPECT_EQ(At(60, 75), Rgb(0, 0, 255));
}

// Draws nothing and keeps only the last rectangle and erase flag it was given, so a test reads
// them after each Invalidate.
class RecordingWindow : public GraphicWindow {
 public:
  void InvalidateRect(const CRect& r, bool e) override {
    rect = r;
    erase = e;
  }
  CRect rect;
  bool erase = false;
};

TEST_F(GraphicPaint, InvalidateGrowsByThePen) {
  RecordingWindow window;
  TRectangle r(0, 0, 10, 10);
  r.Invalidate(&window, nullptr, true);
  // One unit more on each side than the pen bounds of the same box, which are -10,-10,20,20.
  EXPECT_EQ(window.rect, (CRect{-11, -11, 21, 21}));
  EXPECT_TRUE(window.erase);
  TLine line(0, 0, 10, 0);
  line.Invalidate(&window, nullptr, false);
  // A line grows differently: 10 to the left and top, but 9 to the right and bottom, so 10 becomes
  // 19 and 0 becomes 9.
  EXPECT_EQ(window.rect, (CRect{-10, -10, 19, 9}));
  TRectangle reversed(10, 10, 0, 0);
  reversed.Invalidate(&window, nullptr, false);
  // Invalidate changes the graphic itself here, not just the rectangle it passes on.
  EXPECT_EQ(reversed.GetBounds(), (CRect{0, 0, 10, 10}));  // ordered in place first
}

}  // namespace
}  // namespace skemora
