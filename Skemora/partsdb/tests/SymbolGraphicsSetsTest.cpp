/*
 * Checks how a symbol's pins, shapes, texts, polygons and groups are restored into a template, and
 * how their rows are deleted, renumbered or matched to pins in memory. Pins, shapes and texts
 * belong to a symbol by its ID, polygons and groups by its name, and points belong to a polygon by
 * the polygon's ID. The helpers write rows through the context's shared recordsets, which the
 * functions under test filter and reuse, so the helpers close a set and clear its filter before
 * adding to it. Many tests also store rows for a second symbol to show that they are left alone.
 */
#include <gtest/gtest.h>

#include "PartsDbFixture.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/TArc.h"
#include "skemora/TPolygon.h"
#include "skemora/TTextField.h"
#include "skemora/SymbolGraphicsSets.h"

namespace {

using namespace partsdbtest;
using namespace skemora;
using platform::testing::Messages;

class SymbolGraphicsSetsTest : public PartsDbTest {
 protected:
  void SetUp() override {
    PartsDbTest::SetUp();
    Connect();
  }
  std::int64_t AddPin(std::int64_t symbol, const std::string& name, int x = 0, int drawOrder = 0) {
    CPinSet& s = *pdb->GetPinSet();
    s.CloseIfOpen();
    s.m_filter = {};
    s.Open();
    s.AddNew();
    s.m_SymbolID = symbol;
    s.m_PinName = name;
    s.m_Pointx = x;
    s.m_drawOrder = drawOrder;
    s.Update();
    s.Close();
    // The set still knows the last inserted ID after it has been closed.
    return s.GetLastInsertId();
  }
  std::vector<std::string> PinNames(std::int64_t symbol) {
    CPinSet& s = *pdb->GetPinSet();
    s.CloseIfOpen();
    // This filter stays in the shared set after Close, which is why AddPin resets m_filter before
    // it opens the set.
    s.m_filter = db::Condition::Eq("SymbolID", symbol);
    s.Open();
    std::vector<std::string> out;
    for (; !s.IsEOF(); s.MoveNext()) out.push_back(s.m_PinName);
    s.Close();
    return out;
  }
  // The shape runs from x to x + 10 and the y values of these two points are not set, so x = 300
  // later gives the bounds 300, 0, 310, 0. One value each in points 3 and 4 lets the arc show that
  // it reads them.
  void AddShape(std::int64_t symbol, int shape, int drawOrder, int x = 0) {
    CGraphObjectSet& s = *pdb->GetGraphObjectSet();
    s.CloseIfOpen();
    s.m_filter = {};
    s.Open();
    s.AddNew();
    s.m_SymbolID = symbol;
    s.m_ShapeType = shape;
    s.m_drawOrder = drawOrder;
    s.m_Point1x = x;
    s.m_Point2x = x + 10;
    s.m_Point3x = 1;
    s.m_Point4y = 2;
    s.m_thickness = 3;
    s.m_color = 0x0000FF;
    s.Update();
    s.Close();
  }
  void AddText(std::int64_t symbol, bool useFont, std::int64_t height, std::int64_t width,
               const std::string& face) {
    CTextSet& s = *pdb->GetTextSet();
    s.CloseIfOpen();
    s.m_filter = {};
    s.Open();
    s.AddNew();
    s.m_SymbolID = symbol;
    // The trailing blanks are there to be trimmed; the restored text is "R1".
    s.m_theText = "R1  ";
    s.m_useFontInfo = useFont;
    s.m_lfHeight = height;
    s.m_lfWidth = width;
    s.m_lfFaceName = face;
    s.m_Point1x = 1;
    s.m_Point2y = 9;
    s.Update();
    s.Close();
  }
  std::int64_t AddPolygon(const std::string& name, int drawOrder,
                          std::vector<std::pair<int, int>> pts) {
    CPolySet& p = *pdb->GetPolySet();
    p.CloseIfOpen();
    p.m_filter = {};
    p.Open();
    p.AddNew();
    p.m_Symbol_Name = name;
    p.m_drawOrder = drawOrder;
    p.m_dig_cond_pinname = "Q";
    p.Update();
    // The polygon row has to be stored first because its new ID goes into each point row. An empty
    // point list leaves a polygon without points.
    std::int64_t id = p.GetLastInsertId();
    p.Close();
    CPolyPtSet& q = *pdb->GetPolyPtSet();
    q.CloseIfOpen();
    q.m_filter = {};
    q.Open();
    for (auto [x, y] : pts) {
      q.AddNew();
      q.m_PolyID = id;
      q.m_x = x;
      q.m_y = y;
      q.Update();
    }
    q.Close();
    return id;
  }
};

TEST_F(SymbolGraphicsSetsTest, StoringAgainAfterRenamingAPinKeepsItsRowId) {
  std::int64_t a = AddPin(5, "A");
  std::int64_t b = AddPin(5, "B");
  AddPin(5, "C");
  std::int64_t other = AddPin(6, "C");
  CPin pinA("A"), pinB("B2"), stray("Z");
  pinA.SetDatabaseID(-1);
  pinB.SetDatabaseID(static_cast<std::int32_t>(b));  // renamed, id still matches
  // Row A is matched by name, since pinA has no valid ID, and row B by ID, since its pin is now
  // called B2. The null entry is skipped, and the pin Z has no row and changes nothing.
  std::vector<CPin*> pins{&pinA, nullptr, &pinB, &stray};
  DeleteUnmatchedPins(*pdb->GetPinSet(), pins, 5);
  EXPECT_EQ(PinNames(5), (std::vector<std::string>{"A", "B"}));  // C matches nothing
  EXPECT_EQ(PinNames(6), std::vector<std::string>{"C"});
  CPin lower("a");
  std::vector<CPin*> refresh{&lower, &pinB};
  // Writes row IDs back into the pins: "a" finds row A by name. No row is called B2, and that pin
  // keeps the ID it had.
  RefreshPinIDs(*pdb->GetPinSet(), refresh, 5);
  EXPECT_EQ(lower.GetDatabaseID(), a);  // names compare without regard to case
  EXPECT_EQ(pinB.GetDatabaseID(), b);
  EXPECT_FALSE(pdb->GetPinSet()->IsOpen());
  (void)other;
}

TEST_F(SymbolGraphicsSetsTest, AnEmptyPinListDeletesEveryRowOfTheSymbol) {
  AddPin(5, "A");
  AddPin(5, "B");
  // A list that holds only a null counts as empty, so no row finds a match and all of the symbol's
  // rows go.
  DeleteUnmatchedPins(*pdb->GetPinSet(), {nullptr}, 5);
  EXPECT_TRUE(PinNames(5).empty());
}

TEST_F(SymbolGraphicsSetsTest, DeletePinsNotInListKeepsOnlyRowsWithAPinsId) {
  std::int64_t a = AddPin(5, "A");
  AddPin(5, "B");
  CPin pinA("renamed"), pinB("B");
  pinA.SetDatabaseID(static_cast<std::int32_t>(a));
  DeletePinsNotInList(*pdb->GetPinSet(), {&pinA, &pinB}, 5);
  // Here a name does not count. Row A stays because pinA carries its ID, although that pin has
  // another name, and row B goes although a pin B is in the list, since that pin was never given
  // the row's ID.
  EXPECT_EQ(PinNames(5), std::vector<std::string>{"A"});
}

TEST_F(SymbolGraphicsSetsTest, ChangeSymbolIdMovesEveryRow) {
  AddPin(5, "A");
  AddPin(5, "B");
  AddPin(6, "C");
  // Giving a row the new ID takes it out of the selection for symbol 5. With two rows, a walk that
  // lost its place after the first would leave one behind.
  ChangeSymbolID(*pdb->GetPinSet(), 5, 8);
  EXPECT_TRUE(PinNames(5).empty());
  EXPECT_EQ(PinNames(8), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(PinNames(6), std::vector<std::string>{"C"});
}

TEST_F(SymbolGraphicsSetsTest, RestorePinsAtTheirDrawOrder) {
  // A asks for draw order 1 while the template is still empty and so goes to the end, as the first
  // entry. B then asks for 0 and is put in front of it. Objects() keeps the order of restoring,
  // which leaves A at index 0 there.
  std::int64_t a = AddPin(5, "A", 10, 1);
  AddPin(5, "B", 20, 0);
  AddPin(6, "X");
  CSymbolTemplate t("amp");
  RestorePins(*pdb->GetPinSet(), t, 5);
  ASSERT_EQ(t.GetGraphicCount(), 2);
  ASSERT_EQ(t.DrawingOrder().size(), 2u);
  auto* first = dynamic_cast<CPin*>(t.DrawingOrder()[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), "B");  // restored later with the lower draw order, so before A
  auto* pinA = dynamic_cast<CPin*>(t.Objects()[0].get());
  EXPECT_EQ(pinA->GetName(), "A");
  EXPECT_EQ(pinA->GetDatabaseID(), a);
  EXPECT_EQ(pinA->GetLocation().x, 10);
  // The pin rows hold only the symbol's ID; the name comes from the template.
  EXPECT_EQ(pinA->GetSymbolName(), "amp");
  EXPECT_EQ(pinA->GetObjectIndex(), 0);
}

TEST_F(SymbolGraphicsSetsTest, RestoreGraphicsSkipsUnknownShapeCodes) {
  AddShape(5, 1, 0, 0);
  // This row is passed over without leaving a gap, so the arc of the next row becomes object 1.
  // Shape codes 1, 9 and 3 give a line, an arc and an ellipse.
  AddShape(5, 5, 1, 100);  // not a shape of these tables
  AddShape(5, 9, 1, 200);
  AddShape(5, 3, 2, 300);
  AddShape(7, 2, 0, 400);
  CSymbolTemplate t("sym");
  RestoreGraphics(*pdb->GetGraphObjectSet(), t, 5);
  ASSERT_EQ(t.GetGraphicCount(), 3);
  EXPECT_EQ(t.Objects()[0]->GetShapeType(), kShapeLine);
  EXPECT_EQ(t.Objects()[0]->GetThickness(), 3);
  EXPECT_EQ(t.Objects()[0]->GetColor(), 0x0000FFu);
  auto* arc = dynamic_cast<TArc*>(t.Objects()[1].get());
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->GetPt1().x, 200);
  EXPECT_EQ(arc->GetPt3().x, 1);
  EXPECT_EQ(arc->GetPt4().y, 2);
  EXPECT_EQ(t.Objects()[2]->GetShapeType(), kShapeEllipse);
  EXPECT_EQ(t.Objects()[2]->GetBounds(), (CRect{300, 0, 310, 0}));
  // The set was closed before the call, so it is closed again after it.
  EXPECT_FALSE(pdb->GetGraphObjectSet()->IsOpen());
}

TEST_F(SymbolGraphicsSetsTest, RestoreConditionalGraphicsWithTheirConditions) {
  CGraphicObjectsConditional& s = *pdb->GetGraphicObjectsConditionalSet();
  s.Open();
  s.AddNew();
  s.m_SymbolID = 5;
  s.m_ShapeType = 2;
  s.m_dig_cond_pinname = "EN";
  s.m_condition = 4;
  s.m_cond_value = 1;
  s.m_true_fill_color = 0xFF;
  s.m_visible_false = false;
  s.m_visible_true = true;
  s.Update();
  CSymbolTemplate t("sym");
  RestoreGraphics(s, t, 5);  // requeried while open
  ASSERT_EQ(t.GetGraphicCount(), 1);
  const GraphicCondition& c = t.Objects()[0]->Condition();
  EXPECT_EQ(c.condPin, "EN");
  EXPECT_EQ(c.condition, 4);
  EXPECT_EQ(c.condValue, 1);
  EXPECT_EQ(c.trueFillColor, 0xFFu);
  // The two visibility flags are booleans in the row and become the numbers 0 and 1 in the
  // condition.
  EXPECT_EQ(c.isVisibleFalse, 0);
  EXPECT_EQ(c.isVisibleTrue, 1);
  // The set was open when RestoreGraphics was called and is left open, unlike one that arrives
  // closed.
  EXPECT_TRUE(s.IsOpen());
}

TEST_F(SymbolGraphicsSetsTest, TextRowsWithAndWithoutFonts) {
  AddText(5, false, 0, 0, "");
  // With a font but no face name the restore falls back to Arial. The width of 40 at height 12 is
  // replaced by 8.
  AddText(5, true, 12, 40, "");
  // Negative sizes are handled alike and keep their sign: -40 at height -12 becomes -8.
  AddText(5, true, -12, -40, "Courier");
  // A width of 30 at height 12 is kept as it is.
  AddText(5, true, 12, 30, "Courier");
  CSymbolTemplate t("sym");
  RestoreTexts(*pdb->GetTextSet(), t, 5);
  ASSERT_EQ(t.GetGraphicCount(), 4);
  auto text = [&](int i) { return dynamic_cast<TTextField*>(t.Objects()[i].get()); };
  EXPECT_EQ(text(0)->GetText(), "R1");
  EXPECT_FALSE(text(0)->UsesCustomFont());
  // A row that does not use its font information gets no font record, so callers have to check for
  // null.
  EXPECT_EQ(text(0)->GetFontChoice().logFont, nullptr);
  // Point1x is the left edge and Point2y the bottom; the two values not set stay 0.
  EXPECT_EQ(text(0)->GetBox(), (CRect{1, 0, 0, 9}));
  ASSERT_NE(text(1)->GetFontChoice().logFont, nullptr);
  EXPECT_EQ(text(1)->GetFontChoice().logFont->faceName, "Arial");
  EXPECT_EQ(text(1)->GetFontChoice().logFont->width, 8);
  EXPECT_EQ(text(2)->GetFontChoice().logFont->width, -8);
  EXPECT_EQ(text(2)->GetFontChoice().logFont->faceName, "Courier");
  EXPECT_EQ(text(3)->GetFontChoice().logFont->width, 30);
}

TEST_F(SymbolGraphicsSetsTest, PolygonsWithTheirPointsAndWithout) {
  std::int64_t first = AddPolygon("sym", 0, {{0, 0}, {10, 0}, {0, 10}});
  // The name differs only in case and still belongs to "sym". The polygon is restored although it
  // has no points.
  AddPolygon("SYM", 1, {});
  AddPolygon("other", 0, {{5, 5}});
  CSymbolTemplate t("sym");
  RestorePolygons(*pdb->GetPolySet(), t, "sym");
  ASSERT_EQ(t.GetGraphicCount(), 2);
  auto* p0 = dynamic_cast<TPolygon*>(t.Objects()[0].get());
  auto* p1 = dynamic_cast<TPolygon*>(t.Objects()[1].get());
  ASSERT_TRUE(p0 && p1);
  ASSERT_EQ(p0->Points().size(), 3u);
  EXPECT_EQ(p0->Points()[1]->x, 10);
  EXPECT_EQ(p0->Points()[1]->polyID, 0);  // the polygon's index in the template
  EXPECT_EQ(p0->Condition().condPin, "Q");
  EXPECT_TRUE(p1->Points().empty());
  EXPECT_FALSE(pdb->GetPolySet()->IsOpen());
  // The points are read through a second shared set, and both are closed at the end.
  EXPECT_FALSE(pdb->GetPolyPtSet()->IsOpen());
  (void)first;
}

TEST_F(SymbolGraphicsSetsTest, GroupsOfTheSymbol) {
  CGrpSet& g = *pdb->GetGrpSet();
  g.Open();
  // The row with trailing blanks is restored along with "sym"; only "zzz" is left out.
  for (const char* name : {"sym", "sym  ", "zzz"}) {
    g.AddNew();
    g.m_Symbol_Name = name;
    g.m_groupID = 4;
    // A draw order of -1 means append, so the second group ends up with draw order 1, its place in
    // the list.
    g.m_drawOrder = -1;
    g.Update();
  }
  g.Close();
  CSymbolTemplate t("sym");
  RestoreGroups(g, t, "sym");
  ASSERT_EQ(t.GetGraphicCount(), 2);
  EXPECT_EQ(t.Objects()[0]->GetGroupID(), 4);
  EXPECT_EQ(t.Objects()[1]->GetDrawOrder(), 1);
  EXPECT_FALSE(g.IsOpen());
}

TEST_F(SymbolGraphicsSetsTest, DeletingASymbolsGraphicsLeavesOtherSymbols) {
  AddShape(5, 1, 0);
  AddShape(6, 1, 0);
  AddText(5, false, 0, 0, "");
  AddText(6, false, 0, 0, "");
  AddPolygon("sym", 0, {{0, 0}, {1, 1}, {2, 2}});
  std::int64_t kept = AddPolygon("other", 0, {{0, 0}, {1, 1}});
  DeleteBySymbolID(*pdb->GetGraphObjectSet(), 5);
  DeleteTextBlocks(*pdb->GetTextSet(), 5);
  // Deletes the polygon's points along with it. Three of the five point rows go and the two of
  // "other" stay, which the counts below confirm.
  DeleteBySymbolName(*pdb->GetPolySet(), "SYM");
  EXPECT_EQ(Count("GraphicObjects"), 1);
  EXPECT_EQ(Count("Text Blocks"), 1);
  EXPECT_EQ(Count("Polygon"), 1);
  EXPECT_EQ(Count("PolyPoints"), 2);
  CPolyPtSet& pts = *pdb->GetPolyPtSet();
  pts.m_filter = {};
  pts.Open();
  // The first remaining point belongs to the polygon that was kept, so the right points were
  // deleted and not just the right number.
  EXPECT_EQ(pts.m_PolyID, kept);
  pts.Close();
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SymbolGraphicsSetsTest, AFailedDeleteShowsItsMessageAndKeepsTheRows) {
  // With its table gone the delete must fail. For groups the error is caught and shown as a
  // message.
  Db().DropTable("GraphicGroup");
  DeleteBySymbolName(*pdb->GetGrpSet(), "sym");
  EXPECT_EQ(Messages().Last().text, "exception in CSymbolSelectDlg::OnDelete");
  // Has to come before the drop below, because AddPolygon opens the PolyPoints table even when it
  // has no points to add.
  AddPolygon("sym", 0, {});
  Db().DropTable("PolyPoints");
  // For polygons the error goes on to the caller. The transaction is undone first: the polygon row
  // is still there and no transaction is left open.
  EXPECT_THROW(DeleteBySymbolName(*pdb->GetPolySet(), "sym"), db::DbError);
  EXPECT_EQ(Count("Polygon"), 1);
  EXPECT_EQ(Db().TransactionDepth(), 0);
}

TEST_F(SymbolGraphicsSetsTest, AddGraphicAppendsOrInsertsAtTheDrawOrder) {
  CSymbolTemplate t;
  auto* a = new TPolygon();
  auto* b = new TPolygon();
  auto* c = new TPolygon();
  EXPECT_EQ(t.AddGraphic(-1, a), 0);
  EXPECT_EQ(a->GetDrawOrder(), 0);
  EXPECT_EQ(t.AddGraphic(-1, b), 1);
  EXPECT_EQ(b->GetDrawOrder(), 1);
  // The result is the index in Objects(), not the draw order. c is the third object added, hence
  // 2, although it is drawn first.
  EXPECT_EQ(t.AddGraphic(0, c), 2);
  EXPECT_EQ(c->GetDrawOrder(), 0);
  // Holds plain pointers to objects that the template owns, so the test never deletes what it
  // creates with new.
  EXPECT_EQ(t.DrawingOrder(), (std::vector<TGraphicObject*>{c, a, b}));
  EXPECT_EQ(c->GetObjectIndex(), 2);
  EXPECT_EQ(t.GetGraphicCount(), 3);
  auto* far = new TPolygon();
  // The list has three entries here, so 40 cannot be a position in it.
  t.AddGraphic(40, far);  // beyond the list: at its end
  EXPECT_EQ(t.DrawingOrder().back(), far);
}

}  // namespace
