// The symbol's two lists, its grid arithmetic, its pin table, the copy from a template, and
// the template's preview painted into an image.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "glyfedx/CSymbol.h"
#include "glyfedx/TGroupObject.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TRectangle.h"
#include "glyfedx/TTextField.h"
#include "platform/GuiTestSupport.h"

namespace glyfedx {
namespace {

// The symbol owns the pin; the returned pointer is valid only while the pin stays in it. Position
// -1 puts the pin at the end of the drawing order.
CPin* AddPin(CSymbol& symbol, const char* name, int x, int y) {
  auto pin = std::make_unique<CPin>(x, y);
  pin->m_strName = name;
  CPin* raw = pin.get();
  symbol.InsertObject(-1, std::move(pin), false);
  return raw;
}

// The offset is the first pin's remainder by 32 and keeps the coordinate's sign: -40 gives -8 and
// 70 gives 6. Lines are ignored, and so is the second pin at (5, 5), though it is counted.
TEST(SymbolTest, PinOffsetAndCountFollowTheFirstPin) {
  CSymbol none;
  none.InsertObject(-1, std::make_unique<TLine>(-40, 70, 3, 3), false);
  EXPECT_EQ(none.GetPinOffset(), (Point{0, 0}));
  EXPECT_EQ(none.CountPins(), 0);
  CSymbol one;
  AddPin(one, "A", -40, 70);
  AddPin(one, "B", 5, 5);
  EXPECT_EQ(one.GetPinOffset(), (Point{-8, 6}));
  EXPECT_EQ(one.CountPins(), 2);
}

// Plain integer division would put -1 into cell 0 and -33 into cell -1; the cells here must be -1
// and -2. Exact multiples are not pushed further: -32 is cell -1.
TEST(SymbolTest, GridCellsRoundTowardMinusInfinity) {
  struct Case {
    int x, y;
    Point cell;
  };
  const Case cases[] = {{-1, 31, {-1, 0}}, {-32, 32, {-1, 1}}, {-33, 0, {-2, 0}}, {0, 64, {0, 2}}, {-64, -65, {-2, -3}}};
  for (const Case& c : cases) EXPECT_EQ(CSymbol::ToGridCell(c.x, c.y), c.cell) << c.x << "," << c.y;
}

// Columns are parted by tabs and rows end in CR LF; the header is written even when there are no
// pins, and other objects are skipped. Coordinates are cut toward zero here, so x -40 is listed as
// -1, whereas ToGridCell would round it down to -2.
TEST(SymbolTest, ThePinTableListsPinsInIdOrderInCells) {
  CSymbol symbol;
  AddPin(symbol, "A", 64, 96);
  symbol.InsertObject(-1, std::make_unique<TLine>(0, 0, 1, 1), false);
  AddPin(symbol, "B", -40, 0);
  EXPECT_EQ(symbol.GetPinTable(), "name\tx\ty\r\nA\t2\t3\r\nB\t-1\t0\r\n");
  EXPECT_EQ(CSymbol().GetPinTable(), "name\tx\ty\r\n");
}

// Free ids are searched from the end downward, so 2 is filled before 1, and only then does the
// list grow to id 4. The count follows as 4 - 2 + 3 = 5.
TEST(SymbolTest, InsertObjectReusesTheHighestFreeIdBelowTheEnd) {
  CSymbol symbol;
  for (int i = 0; i < 4; ++i) symbol.InsertObject(-1, std::make_unique<TLine>(i, 0, i, 1), false);
  // Ids 1 and 2 given up, as the document's removal leaves them.
  for (int id : {1, 2}) {
    // The drawing order is cleared first because the entry is found by the object's address. After
    // the reset that address is no longer held, and a dangling pointer would stay in the list.
    std::erase(symbol.m_drawOrder, symbol.m_ids[static_cast<std::size_t>(id)].get());
    symbol.m_ids[static_cast<std::size_t>(id)].reset();
    --symbol.m_nObjectCount;
  }
  EXPECT_EQ(symbol.InsertObject(-1, std::make_unique<TLine>(), false), 2);
  EXPECT_EQ(symbol.InsertObject(-1, std::make_unique<TLine>(), false), 1);
  EXPECT_EQ(symbol.InsertObject(-1, std::make_unique<TLine>(), false), 4) << "full: appended";
  EXPECT_EQ(symbol.m_nObjectCount, 5);
  EXPECT_EQ(symbol.m_ids[2]->GetListIndex(), 2);
  EXPECT_EQ(symbol.m_ids[2]->m_pOwner, &symbol);
}

// Position 0 is occupied, so b takes it and a moves on to 1. The plain pointers are kept for the
// comparison only; each object belongs to the symbol from its insertion.
TEST(SymbolTest, InsertingAtAPositionShiftsAnOccupiedEntry) {
  CSymbol symbol;
  auto* a = new TLine();
  auto* b = new TLine();
  symbol.InsertObject(-1, std::unique_ptr<TGraphicObject>(a), false);
  symbol.InsertObject(0, std::unique_ptr<TGraphicObject>(b), false);
  EXPECT_EQ(symbol.m_drawOrder, (std::vector<TGraphicObject*>{b, a}));
  auto* c = new TLine();
  // A position past the end is honoured: the list grows from 2 entries to 5 so that c can stand at
  // 4, leaving 2 and 3 without an object until a rebuild closes the gap.
  symbol.InsertObject(4, std::unique_ptr<TGraphicObject>(c), false);
  ASSERT_EQ(symbol.m_drawOrder.size(), 5u);
  EXPECT_EQ(symbol.m_drawOrder[4], c);
  EXPECT_EQ(c->GetDrawIndex(), 4);
}

// The places 7, 7, -1 and 2 reach beyond the four objects. The fourth object at 2 and the first at
// 7 keep their relative order; the second, which lost its claim, and then the third go to the
// front, so the third is drawn first.
TEST(SymbolTest, RebuildingTheDrawOrderClosesGapsAndPutsUnnumberedObjectsFirst) {
  CSymbol symbol;
  TGraphicObject* objects[4];
  // The reference to the pointer is needed so that each new line is stored in the array itself.
  for (auto*& o : objects) {
    o = new TLine();
    symbol.InsertObject(-1, std::unique_ptr<TGraphicObject>(o), false);
  }
  objects[0]->SetDrawIndex(7, false);
  objects[1]->SetDrawIndex(7, false);  // taken: unnumbered
  objects[2]->SetDrawIndex(-1, false);
  objects[3]->SetDrawIndex(2, false);
  symbol.RebuildDrawOrder();
  EXPECT_EQ(symbol.m_drawOrder, (std::vector<TGraphicObject*>{objects[2], objects[1], objects[3], objects[0]}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(symbol.m_drawOrder[static_cast<std::size_t>(i)]->GetDrawIndex(), i);
}

// The line breaks come from the objects' texts, so without objects the closing bracket follows the
// title directly.
TEST(SymbolTest, AnEmptySymbolWritesItsTitleBlockClosedAtOnce) {
  CSymbol symbol;
  symbol.m_strTitle = "EMPTY";
  EXPECT_EQ(symbol.WriteText(), "(Symbol (prop title \"EMPTY\"))");
}

// The corner is taken from each axis separately: -3 comes from the line and -5 from the rectangle,
// and no single object has both. An empty symbol gives (0, 0).
TEST(SymbolTest, MovingTopLeftAndSelection) {
  CSymbol symbol;
  symbol.InsertObject(-1, std::make_unique<TRectangle>(10, -5, 40, 20), false);
  symbol.InsertObject(-1, std::make_unique<TLine>(-3, 50, 9, 60), false);
  EXPECT_EQ(symbol.GetSymbolTopLeft(), (Point{-3, -5}));
  symbol.MoveAll(3, 5);
  EXPECT_EQ(symbol.GetSymbolTopLeft(), (Point{0, 0}));
  symbol.SetAllSelected(true);
  for (auto* o : symbol.m_drawOrder) EXPECT_TRUE(o->IsSelected());
  EXPECT_EQ(CSymbol().GetSymbolTopLeft(), (Point{0, 0}));
}

// The placeholder may stand anywhere in the text, as in "R: [refname]". A field with only another
// placeholder is passed over, and null is returned when none matches.
TEST(SymbolTest, FindRefNameFieldFindsTheFirstTextHoldingIt) {
  CSymbol symbol;
  symbol.InsertObject(-1, std::make_unique<TTextField>(Rect{0, 0, 5, 5}, "[devname]"), false);
  EXPECT_EQ(symbol.FindRefNameField(), nullptr);
  auto* ref = new TTextField(Rect{0, 0, 5, 5}, "R: [refname]");
  symbol.InsertObject(-1, std::unique_ptr<TGraphicObject>(ref), false);
  EXPECT_EQ(symbol.FindRefNameField(), ref);
}

// A template whose objects are at their ids, drawn in id order.
void Fill(CSymbolTemplate& t, std::vector<TGraphicObject*> objects) {
  // The lists are filled directly instead of through AddObject, so draw index, id list, drawing
  // order and count must be kept in step here. The template takes ownership of the raw pointers it
  // is given.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    objects[i]->SetDrawIndex(static_cast<int>(i), false);
    t.m_ids.emplace_back(objects[i]);
    t.m_drawOrder.push_back(objects[i]);
  }
  t.m_nObjectCount = static_cast<std::int16_t>(objects.size());
}

// Without a pin the drawing is moved by whole cells, here by (-96, -32): the rectangle goes from
// (100, 30) to (4, -2) and the line's start from (120, 40) to (24, 8). Both move alike, so the
// drawing keeps its shape.
TEST(SymbolTest, CopyFromTemplateMovesTheDrawingToTheFirstCellsAndTakesTheName) {
  CSymbolTemplate pinless;
  pinless.m_strName = "BOX";
  Fill(pinless, {new TRectangle(100, 30, 160, 90), new TLine(120, 40, 150, 40)});
  auto symbol = CSymbol::CopyFromTemplate(pinless);
  EXPECT_EQ(symbol->m_strTitle, "BOX");
  EXPECT_EQ(symbol->m_nObjectCount, 2);
  ASSERT_EQ(symbol->m_drawOrder.size(), 2u);
  EXPECT_EQ(static_cast<TRectangle*>(symbol->m_drawOrder[0])->m_rcBounds, (Rect{4, -2, 64, 58}));
  EXPECT_EQ(symbol->m_drawOrder[1]->m_ptStart, (Point{24, 8}));
  EXPECT_EQ(static_cast<TRectangle&>(*pinless.m_ids[0]).m_rcBounds, (Rect{100, 30, 160, 90})) << "template kept";

  CSymbolTemplate pinned;
  pinned.m_strName = "PINNED";
  auto* pin = new CPin(70, 45);
  pin->m_strName = "1";
  Fill(pinned, {pin, new TLine(70, 45, 130, 45)});
  symbol = CSymbol::CopyFromTemplate(pinned);
  // The pin's remainder (6, 13) first, then whole cells: (64, 32) goes to (0, 0).
  const auto& copy = static_cast<CPin&>(*symbol->m_ids[0]);
  EXPECT_EQ(copy.m_ptLocation, (Point{0, 0}));
  // The copy also comes with its pin snapshot taken, although the template never saved one.
  ASSERT_EQ(symbol->m_pinCopies.size(), 1u);
  EXPECT_EQ(symbol->m_pinCopies[0]->m_strName, "1");
}

int InkColumns(const QImage& image) {
  int columns = 0;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
        ++columns;
        break;
      }
  return columns;
}

// The rectangle sets the bounds, as the pin lies within it. Its 100 x 100 units fill 200 x 200
// pixels, a scale of 2, and the pin at (250, 160) is drawn at (100, 120). The returned width is
// again in symbol units.
TEST(SymbolTest, APreviewDrawsTheTemplateScaledWithItsPinNames) {
  platform::testing::EnsureGuiApplication();
  CSymbolTemplate t;
  auto* pin = new CPin(250, 160);
  pin->m_strName = "OUT";
  Fill(t, {new TRectangle(200, 100, 300, 200), pin});
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  int width = 0;
  {
    QPainter dc(&image);
    width = t.DrawPreview(&dc, QRect(0, 0, 200, 200));
  }
  EXPECT_EQ(width, 100);
  EXPECT_EQ(static_cast<TRectangle&>(*t.m_ids[0]).m_rcBounds, (Rect{200, 100, 300, 200}))
      << "drawn through the transform, not moved";
  // The rectangle fills the image at twice its size; the name sits right of the pin's mark.
  EXPECT_NE(image.pixel(0, 100) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_NE(image.pixel(198, 100) & 0xFFFFFF, 0xFFFFFFu);
  bool nameInk = false;
  // The searched area lies around the pin and inside the frame, well away from the rectangle's
  // sides at 0 and near 199, so their ink cannot be taken for the name's.
  for (int y = 100; y < 150 && !nameInk; ++y)
    for (int x = 96; x < 180 && !nameInk; ++x) nameInk = (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_TRUE(nameInk);

  // A single horizontal line has bounds of zero height, for which no vertical scale exists. The
  // preview still returns the width of 100 but draws nothing.
  CSymbolTemplate flat;
  Fill(flat, {new TLine(0, 50, 100, 50)});
  QImage blank(100, 100, QImage::Format_RGB32);
  blank.fill(Qt::white);
  {
    QPainter dc(&blank);
    EXPECT_EQ(flat.DrawPreview(&dc, QRect(0, 0, 100, 100)), 100);
  }
  EXPECT_EQ(InkColumns(blank), 0);
}

}  // namespace
}  // namespace glyfedx
