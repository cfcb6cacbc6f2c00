// The shapes painted into real images at zoom 1, checked pixel by pixel: pens, fills, the
// selection handles, dotted outlines while dragging, and the arc's direction.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <numbers>

#include "ShapeFixtures.h"
#include "platform/GuiTestSupport.h"

namespace glyfedx {
namespace {

using testing::MakeArc;
using testing::MakePolygon;

constexpr ColorRef kBlue = MakeColorRef(0, 0, 255);
constexpr ColorRef kRed = MakeColorRef(255, 0, 0);
constexpr ColorRef kTeal = MakeColorRef(0, 128, 128);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

QRgb Rgb(ColorRef c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }

// Gives each drawing a fresh white 200 by 200 image, so pixel counts from two calls can be
// compared and a pixel that is not white was painted by draw. The application object has to exist
// before the painter is used.
QImage Paint(const std::function<void(QPainter*)>& draw) {
  platform::testing::EnsureGuiApplication();
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(kWhite);
  QPainter dc(&image);
  draw(&dc);
  return image;
}

// The alpha byte is forced to 255, as qRgb sets it, so that a pixel can be compared directly with
// the colours above.
QRgb At(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) | 0xFF000000; }

int Count(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += At(image, x, y) == colour;
  return n;
}

// Whether any pixel within r of (x, y) is not white.
bool InkNear(const QImage& image, double x, double y, int r = 2) {
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (At(image, static_cast<int>(std::lround(x)) + dx, static_cast<int>(std::lround(y)) + dy) != kWhite)
        return true;
  return false;
}

TEST(ShapePaintingTest, AFilledRectangleShowsItsFillInsideAndItsPenAtItsThickness) {
  // The widths are odd so that the pen sits evenly about its edge: thickness 5 gives half 2 and
  // covers x 18 to 22. The checks beyond it start two pixels further out, at 16 and 24, and leave
  // the pixel next to the pen open.
  for (int thickness : {1, 3, 5}) {
    SCOPED_TRACE(thickness);
    TRectangle rect(20, 20, 121, 101);
    rect.SetColor(kBlue);
    rect.SetThickness(static_cast<std::int16_t>(thickness));
    rect.SetFill(kRed, 1);
    const QImage image = Paint([&](QPainter* dc) { rect.Draw(kMouseIdle, dc); });
    EXPECT_EQ(At(image, 70, 60), Rgb(kRed));
    const int half = thickness / 2;
    // The left edge at x 20 and the top edge at y 20, the pen centred on them.
    for (int d = -half; d <= half; ++d) {
      EXPECT_EQ(At(image, 20 + d, 60), Rgb(kBlue)) << "left edge " << d;
      EXPECT_EQ(At(image, 70, 20 + d), Rgb(kBlue)) << "top edge " << d;
      EXPECT_EQ(At(image, 120 + d, 60), Rgb(kBlue)) << "right edge " << d;  // right edge excluded
    }
    EXPECT_EQ(At(image, 20 - half - 2, 60), kWhite);
    EXPECT_EQ(At(image, 20 + half + 2, 60), Rgb(kRed));
    EXPECT_EQ(At(image, 120 + half + 2, 60), kWhite);
  }
}

TEST(ShapePaintingTest, ALineIsDrawnWithItsPenFromStartToEnd) {
  TLine line(20, 50, 180, 50);
  line.SetThickness(5);
  line.SetColor(kTeal);
  const QImage image = Paint([&](QPainter* dc) { line.Draw(kMouseIdle, dc); });
  // A pen of 5 centred on y 50 covers 48 to 52. The white checks keep clear of its border, and the
  // one at x 10 shows that the line does not run on past its start at x 20.
  for (int y = 48; y <= 52; ++y) EXPECT_EQ(At(image, 100, y), Rgb(kTeal)) << y;
  EXPECT_EQ(At(image, 100, 45), kWhite);
  EXPECT_EQ(At(image, 100, 55), kWhite);
  EXPECT_EQ(At(image, 10, 50), kWhite);
}

TEST(ShapePaintingTest, SelectedInTheIdleStateRectanglesShowEightSquaresEllipsesFour) {
  const Rect box{40, 40, 161, 121};
  const int mx = (box.left + box.right) / 2;
  const int my = (box.top + box.bottom) / 2;
  // Corners and middles are kept apart because the ellipse marks just the four corners of its box.
  // The middles use the same truncating halves as the handles, (40 + 161) / 2 = 100 and (40 + 121)
  // / 2 = 80.
  const Point corners[] = {{box.left, box.top}, {box.right, box.top}, {box.left, box.bottom}, {box.right, box.bottom}};
  const Point middles[] = {{mx, box.top}, {mx, box.bottom}, {box.left, my}, {box.right, my}};
  for (bool ellipse : {false, true}) {
    SCOPED_TRACE(ellipse ? "ellipse" : "rectangle");
    std::unique_ptr<TRectangle> shape = ellipse ? std::make_unique<TEllipse>(box.left, box.top, box.right, box.bottom)
                                                : std::make_unique<TRectangle>(box.left, box.top, box.right, box.bottom);
    // With a blue outline, black pixels can come from nothing but the handles, which lets the
    // unselected check below be a plain count of zero.
    shape->SetColor(kBlue);
    shape->SetSelected(true);
    const QImage image = Paint([&](QPainter* dc) { shape->Draw(kMouseIdle, dc); });
    // A square's top-left pixel lies outside the shape's own outline.
    for (const Point& p : corners) EXPECT_EQ(At(image, p.x - 2, p.y - 2), kBlack) << p.x << "," << p.y;
    for (const Point& p : middles)
      EXPECT_EQ(At(image, p.x - 2, p.y - 2) == kBlack, !ellipse) << p.x << "," << p.y;
    EXPECT_GT(Count(image, Rgb(kBlue)), 200) << "the outline in its own pen";
    // Unselected, no square at all.
    shape->SetSelected(false);
    EXPECT_EQ(Count(Paint([&](QPainter* dc) { shape->Draw(kMouseIdle, dc); }), kBlack), 0);
  }
}

TEST(ShapePaintingTest, SelectedShapesAreDottedWhileTheMouseDrags) {
  struct Case {
    const char* name;
    std::unique_ptr<TGraphicObject> shape;
  };
  std::vector<Case> cases;
  cases.push_back({"line", std::make_unique<TLine>(20, 40, 180, 40)});
  cases.push_back({"rectangle", std::make_unique<TRectangle>(20, 40, 181, 150)});
  cases.push_back({"ellipse", std::make_unique<TEllipse>(20, 40, 181, 150)});
  cases.push_back({"polygon", MakePolygon({{20, 40}, {180, 40}, {100, 150}})});
  cases.push_back({"arc", MakeArc({20, 40}, {181, 150}, {100, 40}, {20, 95})});
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.shape->SetColor(kBlue);
    // The solid outline is measured in the same mouse state before selecting, which makes it the
    // yardstick for the dots. They must lie between a tenth and six tenths of it, which rules out
    // both a missing outline and an unbroken one.
    const int solid = Count(Paint([&](QPainter* dc) { c.shape->Draw(2, dc); }), Rgb(kBlue));
    c.shape->SetSelected(true);
    const QImage dotted = Paint([&](QPainter* dc) { c.shape->Draw(2, dc); });
    const int dots = Count(dotted, Rgb(kBlue));
    EXPECT_GT(solid, 60);
    EXPECT_GT(dots, solid / 10);
    EXPECT_LT(dots, solid * 6 / 10);
    EXPECT_EQ(Count(dotted, kBlack), 0) << "no handles while dragging";
  }
  // Along a straight stretch the dots alternate with gaps.
  TLine line(20, 40, 180, 40);
  line.SetSelected(true);
  const QImage image = Paint([&](QPainter* dc) { line.Draw(2, dc); });
  int ink = 0, gaps = 0;
  // The conditional picks the counter and the increment applies to it. Over 40 pixels both counts
  // must pass 5, so neither a solid stretch nor an empty one gets through.
  for (int x = 40; x < 80; ++x) (At(image, x, 40) == kBlack ? ink : gaps)++;
  EXPECT_GT(ink, 5);
  EXPECT_GT(gaps, 5);
}

// Equal start and end points could also be read as an arc of no length, so twelve points around
// the curve are checked. The empty square about the centre shows that no radii are drawn.
TEST(ShapePaintingTest, AnArcWhoseStartIsItsEndDrawsTheWholeEllipse) {
  auto arc = MakeArc({40, 40}, {160, 120}, {100, 40}, {100, 40});
  const QImage image = Paint([&](QPainter* dc) { arc->Draw(kMouseIdle, dc); });
  for (int degrees = 0; degrees < 360; degrees += 30) {
    const double t = degrees * std::numbers::pi / 180;
    EXPECT_TRUE(InkNear(image, 100 + 60 * std::cos(t), 80 - 40 * std::sin(t))) << degrees;
  }
  EXPECT_FALSE(InkNear(image, 100, 80, 10));
}

// Ink on the ellipse of (0, 0, 160, 100), offset by (20, 20), at each quarter's middle.
std::array<bool, 4> QuartersInked(const QImage& image) {
  std::array<bool, 4> out{};
  for (int q = 0; q < 4; ++q) {
    // The sine is subtracted because y grows downwards. For the first quarter, 45 degrees gives
    // about (156.6, 34.6), the upper right.
    const double t = (45 + 90 * q) * std::numbers::pi / 180;
    out[static_cast<std::size_t>(q)] = InkNear(image, 100 + 80 * std::cos(t), 70 - 50 * std::sin(t));
  }
  return out;  // upper right, upper left, lower left, lower right
}

TEST(ShapePaintingTest, AnArcRunsCounterClockwiseAndAFlipMirrorsIt) {
  auto arc = MakeArc({20, 20}, {180, 120}, {100, 20}, {20, 70});  // from the top to the left
  arc->SetThickness(2);
  EXPECT_EQ(QuartersInked(Paint([&](QPainter* dc) { arc->Draw(kMouseIdle, dc); })),
            (std::array<bool, 4>{false, true, false, false}));
  // The flip makes the arc run from (180, 70) to (100, 20). Had the points been mirrored without
  // being exchanged, the other three quarters would carry the ink.
  arc->FlipHorizontal(100, 70, false);
  EXPECT_EQ(QuartersInked(Paint([&](QPainter* dc) { arc->Draw(kMouseIdle, dc); })),
            (std::array<bool, 4>{true, false, false, false}));
  // Three quarters: from the left round the bottom and the right to the top.
  auto longArc = MakeArc({20, 20}, {180, 120}, {20, 70}, {100, 20});
  EXPECT_EQ(QuartersInked(Paint([&](QPainter* dc) { longArc->Draw(kMouseIdle, dc); })),
            (std::array<bool, 4>{true, false, true, true}));
  // On a flat ellipse the arc starts where the ray through its start point (45 degrees up
  // from the centre) meets the curve, at the parameter angle atan2(80, 50), not at 45.
  auto rays = MakeArc({20, 20}, {180, 120}, {150, 20}, {20, 70});
  const QImage image = Paint([&](QPainter* dc) { rays->Draw(kMouseIdle, dc); });
  // The start (150, 20) is 50 right of and 50 above the centre. The ray meets the curve where 80
  // cos t = 50 sin t, so t is about 1.01. The second check looks at about 0.86, which an arc
  // starting at parameter 45 degrees, 0.79, would already have inked.
  const double t = std::atan2(80.0, 50.0);
  EXPECT_TRUE(InkNear(image, 100 + 80 * std::cos(t + 0.05), 70 - 50 * std::sin(t + 0.05)));
  EXPECT_FALSE(InkNear(image, 100 + 80 * std::cos(t - 0.15), 70 - 50 * std::sin(t - 0.15), 1));
}

// A single vertex paints nothing, not even handles when selected, and two vertices give a segment
// without a fill.
TEST(ShapePaintingTest, PolygonsOfFewVerticesPaintNoFill) {
  struct Case {
    const char* name;
    std::unique_ptr<TPolygon> polygon;
    bool outline;
    bool fill;
  };
  std::vector<Case> cases;
  cases.push_back({"one vertex", MakePolygon({{100, 100}}), false, false});
  cases.push_back({"two vertices", MakePolygon({{20, 20}, {180, 180}}), true, false});
  cases.push_back({"three vertices", MakePolygon({{20, 20}, {180, 20}, {100, 180}}), true, true});
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.polygon->SetColor(kBlue);
    c.polygon->SetFill(kRed, 1);
    for (bool selected : {false, true}) {
      c.polygon->SetSelected(selected);
      const QImage image = Paint([&](QPainter* dc) { c.polygon->Draw(kMouseIdle, dc); });
      // The pair leaves no middle ground: a filled triangle must show more than 1000 red pixels
      // and the others none at all.
      EXPECT_EQ(Count(image, Rgb(kRed)) > 1000, c.fill);
      EXPECT_EQ(Count(image, Rgb(kRed)) == 0, !c.fill);
      EXPECT_EQ(Count(image, kWhite) < 200 * 200, c.outline);
    }
  }
}

TEST(ShapePaintingTest, ASelectedPolygonMarksTheCornersOfItsBounds) {
  auto polygon = MakePolygon({{40, 30}, {160, 50}, {90, 150}});
  polygon->SetColor(kBlue);
  polygon->SetThickness(3);
  const QImage plain = Paint([&](QPainter* dc) { polygon->Draw(kMouseIdle, dc); });
  polygon->SetSelected(true);
  const QImage selected = Paint([&](QPainter* dc) { polygon->Draw(kMouseIdle, dc); });
  // Three of these corners are not vertices of the polygon, so the squares must come from its
  // bounding box, 40 to 160 by 30 to 150.
  for (const Point& p : {Point{40, 30}, Point{160, 30}, Point{40, 150}, Point{160, 150}})
    EXPECT_EQ(At(selected, p.x - 2, p.y - 2), kBlack) << p.x << "," << p.y;
  EXPECT_EQ(Count(plain, kBlack), 0);
  // The outline of a selected polygon is dotted and one pixel wide, whatever its thickness.
  EXPECT_LT(Count(selected, Rgb(kBlue)), Count(plain, Rgb(kBlue)) / 4);
}

// The fill includes the pentagon that the outline goes round twice, although a click there misses
// the shape. The last point, (10, 180), is inside the bounding box but outside the star.
TEST(ShapePaintingTest, AStarsFillCoversItsCentre) {
  auto star = MakePolygon({{100, 10}, {158, 190}, {4, 78}, {196, 78}, {42, 190}});
  star->SetFill(kTeal, 1);
  const QImage image = Paint([&](QPainter* dc) { star->Draw(kMouseIdle, dc); });
  EXPECT_EQ(At(image, 100, 110), Rgb(kTeal));
  EXPECT_EQ(At(image, 100, 40), Rgb(kTeal));
  EXPECT_EQ(At(image, 10, 180), kWhite);
}

// Shapes share one painter, so a pen or brush left behind would leak into whatever is drawn next.
// Both paths are run before checking, the idle one with fill and handles and the dotted one used
// while dragging.
TEST(ShapePaintingTest, DrawingLeavesThePaintersPenAndBrush) {
  TRectangle rect(10, 10, 50, 50);
  rect.SetFill(kRed, 1);
  rect.SetSelected(true);
  Paint([&](QPainter* dc) {
    dc->setPen(QPen(Qt::green, 7));
    dc->setBrush(Qt::yellow);
    rect.Draw(kMouseIdle, dc);
    rect.Draw(2, dc);
    EXPECT_EQ(dc->pen().color(), QColor(Qt::green));
    EXPECT_EQ(dc->pen().width(), 7);
    EXPECT_EQ(dc->brush().color(), QColor(Qt::yellow));
  });
}

}  // namespace
}  // namespace glyfedx
