// The symbol template as the library editor keeps it: its object list with holes, the drawing
// order rebuilt, the pin lookups and snapshot, the grid placing, the deep copy, the preview
// painted into an image, and the pin's row id and Eagle fields through copies.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "glyfedx/CSymbol.h"
#include "glyfedx/TGroupObject.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TRectangle.h"
#include "platform/GuiTestSupport.h"

namespace glyfedx {
namespace {

// The caller gets sole ownership and normally hands it on to a template or a group; a test that
// needs the pin later takes the raw pointer before the move.
std::unique_ptr<CPin> PinAt(const char* name, int x, int y) {
  auto pin = std::make_unique<CPin>(x, y);
  pin->m_strName = name;
  return pin;
}

std::unique_ptr<TGroupObject> GroupOf(std::vector<std::unique_ptr<TGraphicObject>> members) {
  return std::make_unique<TGroupObject>(std::move(members));
}

// The bounds of an empty symbol are inside out, with left and top at 10000 and right and bottom at
// 0. Code that takes a width from them gets -10000, so emptiness has to be considered before using
// them.
TEST(SymbolTemplateTest, ANewSymbolIsEmptyWithoutAnId) {
  CSymbolTemplate t;
  EXPECT_EQ(t.m_nSymbolID, -1);
  EXPECT_TRUE(t.m_ids.empty());
  EXPECT_EQ(t.m_nObjectCount, 0);
  EXPECT_EQ(t.GetTemplateBounds(), (Rect{10000, 10000, 0, 0}));
  EXPECT_EQ(t.GetPinCount(), 0);
  EXPECT_EQ(t.GetPin(0), nullptr);
}

// Removing an object leaves a hole, so the indices of the others stay valid. Adding looks for a
// hole before it appends, but passes over index 0.
TEST(SymbolTemplateTest, HolesAreRefilledFromTheTopButNeverAtIndexZero) {
  CSymbolTemplate t;
  std::vector<TGraphicObject*> added;
  for (int i = 0; i < 3; ++i) {
    auto line = std::make_unique<TLine>(i, 0, i, 5);
    // The pointer is taken before the move, which leaves the unique_ptr null. It stays usable as
    // long as the template, or whoever removes the object, owns it.
    added.push_back(line.get());
    EXPECT_EQ(t.AddObject(-1, std::move(line)), i);
    EXPECT_EQ(added.back()->GetDrawIndex(), i);
  }
  // Ownership comes back to the caller and both indices of the object become -1. The count falls
  // to 2 while the list stays 3 long and the drawing order keeps a null entry at 1, so walks over
  // either list must expect nulls.
  auto taken = t.RemoveObject(added[1]);
  ASSERT_EQ(taken.get(), added[1]) << "taken out, not deleted";
  EXPECT_EQ(taken->GetListIndex(), -1);
  EXPECT_EQ(taken->GetDrawIndex(), -1);
  EXPECT_EQ(t.m_nObjectCount, 2);
  EXPECT_EQ(t.m_ids.size(), 3u);
  EXPECT_EQ(t.m_drawOrder[1], nullptr);
  // The new line takes the hole at 1 instead of index 3, so the list does not grow.
  EXPECT_EQ(t.AddObject(-1, std::make_unique<TLine>(9, 9, 9, 9)), 1);
  EXPECT_EQ(t.m_ids.size(), 3u);
  EXPECT_EQ(t.m_ids[1]->m_pOwner, &t);

  // A second template has its hole at index 0 and index 1 occupied. The next object is appended at
  // 2, which makes the list 3 long for 2 objects.
  CSymbolTemplate front;
  TGraphicObject* first = nullptr;
  {
    auto line = std::make_unique<TLine>(0, 0, 1, 1);
    first = line.get();
    front.AddObject(-1, std::move(line));
  }
  front.AddObject(-1, std::make_unique<TLine>(0, 0, 2, 2));
  auto out = front.RemoveObject(first);
  EXPECT_EQ(front.AddObject(-1, std::make_unique<TLine>(0, 0, 3, 3)), 2) << "index 0 is never searched";
  EXPECT_EQ(front.m_ids.size(), 3u);
  // The removed line is still owned by out, so its pointer may be passed again. The call returns
  // null and the count is not lowered a second time.
  EXPECT_EQ(front.RemoveObject(out.get()), nullptr) << "an object already out changes nothing";
  EXPECT_EQ(front.m_nObjectCount, 2);
}

// Draw indices are treated as wishes. With 2, 2, -1 and 0 for A to D, the placed ones line up as
// D, A; the ones without a place are then put in front one after another, which gives C, B, D, A.
TEST(SymbolTemplateTest, RebuildingKeepsTheEarlierClaimAndPutsTheUnplacedFirst) {
  CSymbolTemplate t;
  TGraphicObject* o[4];
  const int positions[] = {2, 2, -1, 0};
  for (int i = 0; i < 4; ++i) {
    auto line = std::make_unique<TLine>(i, 0, i, 1);
    o[i] = line.get();
    t.AddObject(-1, std::move(line));
  }
  // Adding numbers the objects itself, so the wanted places have to be set afterwards, just before
  // the rebuild.
  for (int i = 0; i < 4; ++i) o[i]->SetDrawIndex(positions[i], false);
  t.RebuildDrawOrder();
  // A keeps place 2, B loses it, D takes 0; B then C go to the front.
  const std::vector<TGraphicObject*> expected{o[2], o[1], o[3], o[0]};
  EXPECT_EQ(t.m_drawOrder, expected);
  // The rebuild also writes the final positions back, without gaps: D asked for 0 and ends at 2, A
  // asked for 2 and ends at 3.
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i]->GetDrawIndex(), static_cast<int>(i));
}

// Names are compared whole and without regard to case, so "A" and "a" are duplicates and "vc" does
// not find VCC.
TEST(SymbolTemplateTest, PinLookupsSearchGroupsAndIgnoreLetterCase) {
  CSymbolTemplate dup;
  dup.AddObject(-1, PinAt("A", 0, 0));
  dup.AddObject(-1, PinAt("a", 32, 0));
  EXPECT_TRUE(dup.HasDuplicatePins());

  CSymbolTemplate grouped;
  std::vector<std::unique_ptr<TGraphicObject>> one, two;
  one.push_back(PinAt("A", 0, 0));
  two.push_back(PinAt("B", 0, 32));
  grouped.AddObject(-1, GroupOf(std::move(one)));
  grouped.AddObject(-1, GroupOf(std::move(two)));
  grouped.AddObject(-1, PinAt("VCC", 64, 0));
  EXPECT_FALSE(grouped.HasDuplicatePins());
  // Pin numbers run on through the groups in list order: A is 0, B is 1 and the ungrouped VCC is
  // 2. Numbers outside 0 to 2 give null, not an error.
  EXPECT_EQ(grouped.GetPinCount(), 3);
  ASSERT_NE(grouped.GetPin(1), nullptr);
  EXPECT_EQ(grouped.GetPin(1)->m_strName, "B");
  EXPECT_EQ(grouped.GetPin(3), nullptr);
  EXPECT_EQ(grouped.GetPin(-1), nullptr);
  ASSERT_NE(grouped.FindPin("vcc"), nullptr);
  EXPECT_EQ(grouped.FindPin("vcc")->m_strName, "VCC");
  EXPECT_EQ(grouped.FindPin("vc"), nullptr);

  CSymbolTemplate pinless;
  // The question is whether each pin of the first symbol has a namesake in the second, so a symbol
  // without pins passes. Extra pins in the second do not matter: b and Vcc are found although A is
  // left over, and adding OUT makes it fail.
  EXPECT_TRUE(pinless.PinsFoundIn(grouped));
  CSymbolTemplate some;
  some.AddObject(-1, PinAt("b", 0, 0));
  some.AddObject(-1, PinAt("Vcc", 0, 0));
  EXPECT_TRUE(some.PinsFoundIn(grouped));
  some.AddObject(-1, PinAt("OUT", 0, 0));
  EXPECT_FALSE(some.PinsFoundIn(grouped));
}

// The comparison is with the pins as SavePinSnapshot last kept them, so the snapshot has to be
// taken before the edits. The saved name is stored by the same call.
TEST(SymbolTemplateTest, PinsChangeWithNamesAndCountsNotWithOrderOrPlace) {
  CSymbolTemplate t("NAND");
  CPin* a = nullptr;
  {
    auto pin = PinAt("A", 0, 0);
    a = pin.get();
    t.AddObject(-1, std::move(pin));
  }
  t.AddObject(-1, PinAt("B", 0, 32));
  t.SavePinSnapshot();
  EXPECT_EQ(t.m_strSavedName, "NAND");
  EXPECT_FALSE(t.PinsChanged());
  // Reordered and moved: the same pins.
  std::swap(t.m_ids[0], t.m_ids[1]);
  a->m_ptLocation = {96, 96};
  EXPECT_FALSE(t.PinsChanged());
  a->m_strName = "a";
  EXPECT_FALSE(t.PinsChanged()) << "letter case does not count";
  a->m_strName = "C";
  EXPECT_TRUE(t.PinsChanged());
  // The old name is put back so that the added pin D is the only difference left and the count
  // alone is tested.
  a->m_strName = "A";
  t.AddObject(-1, PinAt("D", 0, 64));
  EXPECT_TRUE(t.PinsChanged());
}

// A step is 8 units, so four steps make the 32 unit pin grid. Truncation goes toward zero on both
// sides: -45 becomes -32, not -64, and both 31 and -31 become 0.
TEST(SymbolTemplateTest, GridTruncationAndPlacingOnThePinGrid) {
  struct Case {
    int x, y, steps;
    Point expected;
  };
  const Case cases[] = {{-45, 70, 4, {-32, 64}}, {31, -31, 4, {0, 0}}, {64, 65, 4, {64, 64}}, {17, 9, 1, {16, 8}}};
  for (const Case& c : cases)
    EXPECT_EQ(CSymbolTemplate::TruncateToGrid(c.x, c.y, c.steps), c.expected) << c.x << "," << c.y;

  CSymbolTemplate one;
  CPin* pin = nullptr;
  {
    // The pin lies 6 and 13 units past the grid point (64, 32). Placing moves it to the next
    // point, (96, 64), which is 32 - 6 = 26 across and 32 - 13 = 19 down.
    auto p = PinAt("A", 70, 45);
    pin = p.get();
    one.AddObject(-1, std::move(p));
  }
  one.AddObject(-1, std::make_unique<TLine>(0, 0, 10, 10));
  one.PlaceOnPinGrid();
  EXPECT_EQ(pin->m_ptLocation, (Point{96, 64})) << "moved by (26, 19)";
  // The whole symbol moves with its pin, so the line's start goes from (0, 0) to (26, 19) and the
  // drawing keeps its shape.
  EXPECT_EQ(one.m_ids[1]->GetStart(), (Point{26, 19}));

  // Without a pin there is no remainder to take off, and the drawing moves by one full cell each
  // way.
  CSymbolTemplate none;
  none.AddObject(-1, std::make_unique<TLine>(0, 0, 10, 10));
  none.PlaceOnPinGrid();
  EXPECT_EQ(none.m_ids[0]->GetStart(), (Point{32, 32}));
}

// The source holds a plain line and a group with a pin inside, so the copy must go down into
// groups as well as through the list.
TEST(SymbolTemplateTest, ACopyClonesEveryObjectAndDrawsTheClones) {
  CSymbolTemplate source("LATCH");
  source.m_strDescription = "a latch";
  source.m_strCategory = "Digital:Latches";
  source.m_strAlternateSymbol = "LATCH_IEEE";
  source.m_bIsIEEE = 1;
  source.m_nSymbolID = 12;
  source.m_rect1 = {1, 2, 3, 4};
  std::vector<std::unique_ptr<TGraphicObject>> members;
  members.push_back(PinAt("D", 0, 0));
  source.AddObject(-1, std::make_unique<TLine>(0, 0, 64, 0));
  source.AddObject(-1, GroupOf(std::move(members)));
  // Taken before the copy so that there is a kept pin to duplicate; the copy must own its own, not
  // share the source's.
  source.SavePinSnapshot();
  CSymbolTemplate copy(source);
  ASSERT_EQ(copy.m_ids.size(), 2u);
  ASSERT_TRUE(copy.m_ids[1]->IsGroup());
  // The clone needs its own address, the same list index and the new template as owner. The
  // drawing order holds plain pointers, so it has to be built from the clones; pointers to the
  // source's objects would dangle once the source is gone.
  EXPECT_NE(copy.m_ids[1].get(), source.m_ids[1].get());
  EXPECT_EQ(copy.m_ids[1]->GetListIndex(), 1);
  EXPECT_EQ(copy.m_ids[1]->m_pOwner, &copy);
  ASSERT_EQ(copy.m_drawOrder.size(), 2u);
  EXPECT_EQ(copy.m_drawOrder[0], copy.m_ids[0].get());
  EXPECT_EQ(copy.m_drawOrder[1], copy.m_ids[1].get());
  EXPECT_NE(copy.GetPin(0), source.GetPin(0));
  ASSERT_EQ(copy.m_pinCopies.size(), 1u);
  EXPECT_NE(copy.m_pinCopies[0].get(), source.m_pinCopies[0].get());
  EXPECT_EQ(copy.m_strName, "LATCH");
  EXPECT_EQ(copy.m_strDescription, "a latch");
  EXPECT_EQ(copy.m_strCategory, "Digital:Latches");
  EXPECT_EQ(copy.m_strAlternateSymbol, "LATCH_IEEE");
  EXPECT_EQ(copy.m_bIsIEEE, 1);
  EXPECT_EQ(copy.m_nSymbolID, 12);
  EXPECT_EQ(copy.m_rect1, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(copy.m_nObjectCount, 2);
}

// A pin has no extent of its own: with a tolerance of 0 only its exact point is hit, and one unit
// to the side misses. The null painter shows that these tests of a pin need none.
TEST(SymbolTemplateTest, APinIsAPointThatTurnsAndMirrorsAboutACentre) {
  const CPin fresh;
  EXPECT_EQ(fresh.m_ptLocation, (Point{1, 1}));
  EXPECT_EQ(fresh.m_nPinRecordID, -1);
  EXPECT_EQ(fresh.m_strName, "");
  EXPECT_EQ(fresh.GetKind(), 4);
  CPin at(10, 10);
  EXPECT_EQ(at.HitTest(nullptr, 10, 10, 0), 1);
  EXPECT_EQ(at.HitTest(nullptr, 11, 10, 0), 0);
  EXPECT_EQ(at.HitTest(nullptr, 10, 9, 0), 0);
  // The rectangle's right edge is at x 10, just where the pin lies, so a pin on that edge counts
  // as outside.
  EXPECT_FALSE(at.IntersectsRect(nullptr, 0, 0, 10, 20)) << "the right edge passes through it";
  CPin turned(32, 0);
  // A quarter turn about the origin takes (32, 0) to (0, 32). With y growing downward, that is
  // clockwise.
  turned.Rotate90(0, 0, false);
  EXPECT_EQ(turned.m_ptLocation, (Point{0, 32}));
  CPin mirrored(32, 0);
  // Mirroring about x 16 gives 2 * 16 - 32 = 0 and leaves y alone.
  mirrored.FlipHorizontal(16, 0, false);
  EXPECT_EQ(mirrored.m_ptLocation, (Point{0, 0}));
}

// The row id and the Eagle fields survive cloning, but the pin type comes out empty. Code that
// needs the type on a copied pin has to set it again.
TEST(SymbolTemplateTest, APinCloneKeepsItsRowButNotItsTypeWord) {
  CPin pin(5, 6);
  EXPECT_EQ(pin.m_nPinRecordID, -1);
  EXPECT_EQ(pin.m_ptEaglePos.x, -1) << "no Eagle position recorded";
  EXPECT_EQ(pin.GetKind(), kKindPin);
  pin.m_nPinRecordID = 57;
  pin.m_strPinType = "IN";
  pin.m_strEagleDirection = "in";
  pin.m_ptEaglePos = {100, 200};
  auto clone = pin.Clone();
  const auto& copy = static_cast<const CPin&>(*clone);
  EXPECT_EQ(copy.m_nPinRecordID, 57);
  EXPECT_EQ(copy.m_strPinType, "");
  EXPECT_EQ(copy.m_strEagleDirection, "in");
  EXPECT_EQ(copy.m_ptEaglePos, (Point{100, 200}));
}

// Counts columns, not pixels: the inner loop stops at the first match in a column. The mask drops
// the alpha byte, so only red, green and blue are compared.
int InkColumns(const QImage& image, QRgb ink) {
  int n = 0;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if ((image.pixel(x, y) & 0xFFFFFF) == (ink & 0xFFFFFF)) {
        ++n;
        break;
      }
  return n;
}

// Both corners are inclusive and must lie within the image. Whatever is not pure white counts as
// ink, faint edge pixels included.
bool Inked(const QImage& image, int x0, int y0, int x1, int y1) {
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
  return false;
}

TEST(SymbolTemplateTest, APreviewFillsTheTargetLeavesTheSymbolAndCrossesUnmappedPins) {
  // Qt needs a GUI application object before fonts can be used, and the preview may draw text.
  platform::testing::EnsureGuiApplication();
  CSymbolTemplate t;
  t.AddObject(-1, std::make_unique<TRectangle>(100, 100, 164, 132));
  t.AddObject(-1, PinAt("", 164, 132));
  QImage image(240, 140, QImage::Format_RGB32);
  // A new QImage has undefined contents, so it must be filled before ink can be told from
  // background.
  image.fill(Qt::white);
  {
    QPainter dc(&image);
    // The result is the symbol's own width, 164 - 100 = 64, not the 200 pixels of the target. The
    // block ends the painter before the pixels are read.
    EXPECT_EQ(t.DrawPreview(&dc, QRect(20, 20, 200, 100)), 64);
  }
  // The 64 x 32 box stretched onto (20, 20)-(220, 120), the pin's mark on its bottom-right
  // corner: ink on every edge, none outside.
  EXPECT_TRUE(Inked(image, 20, 60, 22, 80)) << "left";
  EXPECT_TRUE(Inked(image, 60, 20, 80, 22)) << "top";
  EXPECT_TRUE(Inked(image, 218, 100, 220, 119)) << "right";
  EXPECT_TRUE(Inked(image, 200, 118, 219, 120)) << "bottom";
  EXPECT_FALSE(Inked(image, 0, 0, 17, 139));
  EXPECT_FALSE(Inked(image, 0, 0, 239, 17));
  // Scaling happens while drawing: rectangle and pin still have their own coordinates afterwards.
  EXPECT_EQ(static_cast<TRectangle&>(*t.m_ids[0]).m_rcBounds, (Rect{100, 100, 164, 132}));
  EXPECT_EQ(t.GetPin(0)->m_ptLocation, (Point{164, 132}));
  EXPECT_EQ(InkColumns(image, qRgb(255, 0, 0)), 0) << "no query, no cross";

  QImage crossed(240, 140, QImage::Format_RGB32);
  crossed.fill(Qt::white);
  {
    QPainter dc(&crossed);
    // The function given here answers true for every pin, so the single pin gets its red cross. At
    // 200 / 64 = 3.125 pixels a unit, the 8 units left of the pin cover 25 columns, hence the
    // limit of 20 below.
    t.DrawPreview(&dc, QRect(20, 20, 200, 100), [](const CPin&) { return true; });
  }
  // The cross spans 16 units about the pin at the right edge: x from 8 units left of it.
  EXPECT_GT(InkColumns(crossed, qRgb(255, 0, 0)), 20);
  // (160, 128) lies on the cross's falling diagonal: (207.5, 107.5) in the image.
  EXPECT_EQ((crossed.pixel(207, 107) & 0xFFFFFF), 0xFF0000u) << "on the cross's diagonal";

  // An empty symbol has the inside-out bounds seen in the first test; the preview has to leave the
  // image untouched.
  CSymbolTemplate empty;
  QImage blank(100, 100, QImage::Format_RGB32);
  blank.fill(Qt::white);
  {
    QPainter dc(&blank);
    empty.DrawPreview(&dc, QRect(0, 0, 100, 100));
  }
  EXPECT_FALSE(Inked(blank, 0, 0, 99, 99));
}

// The ink's extent, right and bottom inclusive; empty without ink.
QRect InkIn(const QImage& image) {
  // The extent starts inside out, so the first inked pixel sets all four sides. A right side still
  // at -1 means that no ink was found.
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The extent of the pixels two images of one size differ in.
QRect DifferenceOf(const QImage& a, const QImage& b) {
  // Differing pixels are marked black on white so that InkIn can measure them. The loops run over
  // the first image's size, so both images must be equally large.
  QImage marked(a.size(), QImage::Format_RGB32);
  marked.fill(Qt::white);
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) marked.setPixel(x, y, qRgb(0, 0, 0));
  return InkIn(marked);
}

// A 40 x 20 body in 100 x 80 bounds with a pin on the middle of each edge; only the pin named
// `named` (0 left, 1 right, 2 top, 3 bottom; -1 none) carries the name "A1".
std::unique_ptr<CSymbolTemplate> FourSidedSymbol(int named) {
  auto t = std::make_unique<CSymbolTemplate>();
  t->AddObject(-1, std::make_unique<TRectangle>(30, 30, 70, 50));
  const Point points[] = {{0, 40}, {100, 40}, {50, 0}, {50, 80}};
  // Unnamed pins are added too, in the order of the sides. The bounds and the marks are then the
  // same whichever pin has the name, and two such previews differ only in the name's ink.
  for (int i = 0; i < 4; ++i) t->AddObject(-1, PinAt(i == named ? "A1" : "", points[i].x, points[i].y));
  return t;
}

// The symbol previewed into frame, in an image 20 larger each way, unclipped so that a name
// drawn outside the frame shows, with the painter's font fontPixels high.
QImage PreviewInFrame(CSymbolTemplate& t, const QRect& frame, int fontPixels) {
  QImage image(frame.width() + 20, frame.height() + 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter dc(&image);
  QFont font = dc.font();
  // A size in pixels does not depend on the screen's resolution, unlike one in points.
  font.setPixelSize(fontPixels);
  dc.setFont(font);
  t.DrawPreview(&dc, frame);
  return image;
}

// The name as the symbol view draws it, at 1:1 in the same painter's font: its ink's extent.
QRect ViewNameInk(int fontPixels) {
  QImage image(200, 120, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter dc(&image);
  QFont font = dc.font();
  font.setPixelSize(fontPixels);
  dc.setFont(font);
  CPin pin(40, 40);
  pin.m_strName = "A1";
  pin.DrawName(0, &dc, nullptr);
  // The painter is still in scope here, so it has to be ended by hand before the image is read.
  dc.end();
  return InkIn(image);
}

// A preview stretches the symbol's bounds unevenly onto its frame. The pin names must keep their
// letters' shape and the view's size (smaller when the symbol shrinks, never larger), lie within
// the frame and stay clear of the pin's mark on every side of the symbol.
TEST(SymbolTemplateTest, APreviewDrawsPinNamesUnstretchedWithinTheFrameAndClearOfTheMarks) {
  platform::testing::EnsureGuiApplication();
  constexpr int kFont = 20;  // "A1" whole within the box the view clips the name to
  const QRect view = ViewNameInk(kFont);
  ASSERT_FALSE(view.isEmpty());
  // The expected size is the smaller of the two stretch factors, but at most 1. The 400 x 100
  // frame stretches 100 x 80 bounds by 4 and 1.25, so the names stay at 1; the 100 x 40 frame
  // gives 1 and 0.5, so they are halved.
  const struct {
    QRect frame;
    double scale;  // the size expected against the view's
    const char* what;
  } cases[] = {
      {QRect(10, 10, 400, 100), 1.0, "four times as wide, a quarter higher: the view's size"},
      {QRect(10, 10, 100, 40), 0.5, "as wide, half as high: half the size"},
  };
  const char* const sides[] = {"left", "right", "top", "bottom"};
  const Point points[] = {{0, 40}, {100, 40}, {50, 0}, {50, 80}};
  for (const auto& c : cases) {
    // The same symbol without a name serves as background; taking it away from each named preview
    // leaves the name's ink alone.
    const QImage bare = PreviewInFrame(*FourSidedSymbol(-1), c.frame, kFont);
    const double sx = c.frame.width() / 100.0, sy = c.frame.height() / 80.0;
    for (int side = 0; side < 4; ++side) {
      const std::string what = std::string(c.what) + ", " + sides[side];
      const QRect ink = DifferenceOf(PreviewInFrame(*FourSidedSymbol(side), c.frame, kFont), bare);
      ASSERT_FALSE(ink.isEmpty()) << what;
      EXPECT_TRUE(c.frame.contains(ink)) << what;
      const Point p = points[side];
      // The area to keep clear starts 3 units left of and above the pin and is 5 units wide and
      // high, stretched like the symbol, rounded outward and widened by a pixel. For the left pin
      // in the wide frame it starts at 10 - 3 * 4 = -2 and is 20 pixels wide before the widening.
      const QRect mark = QRectF(c.frame.left() + (p.x - 3) * sx, c.frame.top() + (p.y - 3) * sy, 5 * sx, 5 * sy)
                             .toAlignedRect()
                             .adjusted(-1, -1, 1, 1);
      EXPECT_FALSE(ink.intersects(mark)) << what;
      if (c.scale == 1.0) {
        EXPECT_EQ(ink.size(), view.size()) << what;
      } else {
        // Scaled glyphs are rounded to pixels, so the height may be off by 1.5. The ratio of width
        // to height shows stretching: in this frame, letters drawn through the uneven transform
        // would come out twice as wide for their height.
        EXPECT_NEAR(ink.height(), view.height() * c.scale, 1.5) << what;
        EXPECT_NEAR(static_cast<double>(ink.width()) / ink.height(), static_cast<double>(view.width()) / view.height(),
                    0.2)
            << what << ": not stretched";
      }
    }
  }
}

}  // namespace
}  // namespace glyfedx
