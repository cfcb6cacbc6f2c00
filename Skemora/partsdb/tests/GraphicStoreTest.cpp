/*
 * Stores graphics of several classes in a connected parts database and reads the tables back to
 * check which rows and column values came out. A test builds a shape in memory, hands it to one of
 * the store functions, then compares the rows, the ids written back into the shape and the
 * recorded messages. The failure tests check that a store which breaks off half way takes back
 * what it had already written. The last test goes full circle: store, restore into a template,
 * store the restored shapes under another symbol, and compare both sets of rows.
 */
#include "skemora/GraphicStore.h"

#include <gtest/gtest.h>

#include "PartsDbFixture.h"
#include "common/PartsSchema.h"
#include "platform/Recordset.h"
#include "platform/TestSupport.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/TArc.h"
#include "skemora/TGroupObject.h"
#include "skemora/TLine.h"
#include "skemora/TRectangle.h"
#include "skemora/TTextField.h"
#include "skemora/SymbolGraphicsSets.h"

namespace {

namespace db = platform::db;
using namespace skemora;
using platform::testing::Messages;

class GraphicStoreTest : public partsdbtest::PartsDbTest {
 protected:
  // The base SetUp runs first because Connect works on what it prepares. A failed ASSERT here is
  // fatal, so the test body does not run without a connection.
  void SetUp() override {
    PartsDbTest::SetUp();
    Connect();
    ASSERT_TRUE(pdb->IsConnected());
  }

  // Every row of a table, in key order.
  std::vector<std::map<std::string, db::Value>> Rows(const std::string& table) {
    // The check reads through a record set of its own, so it neither opens nor moves one of pdb's
    // shared sets. Callers must spell column names exactly: the map's [] makes a default value for
    // an unknown name instead of failing.
    db::Recordset rs(&Db());
    rs.Open(std::nullopt, table);
    std::vector<std::map<std::string, db::Value>> out;
    for (; !rs.IsEOF(); rs.MoveNext()) {
      std::map<std::string, db::Value> row;
      for (const auto& c : rs.GetColumns()) row[c.name] = rs.GetFieldValue(c.name);
      out.push_back(row);
    }
    return out;
  }
  // Adds up the tables listed here, so that one comparison with 0 shows that a refused or failed
  // store left no row in any of them.
  std::int64_t TotalRows() {
    std::int64_t n = 0;
    for (const char* t : {"GraphicObjects", "GraphicObjectsConditional", "Polygon", "PolyPoints",
                          "GraphicGroup", "Text Blocks", "Sym_Pins"})
      n += Count(t);
    return n;
  }

  // Passed where a test does not need symbol ids from a document; the id then comes from the last
  // argument of StoreForSymbol, where there is one.
  SymbolIdLookup noSymbols;
};

// Adds the vertices in the order given, which the tests later expect in PolyPoints. The caller
// owns the result and must release() it when handing it to a group.
std::unique_ptr<TPolygon> Polygon(std::initializer_list<std::pair<int, int>> pts,
                                  std::int16_t drawOrder = 0) {
  auto p = std::make_unique<TPolygon>();
  for (auto [x, y] : pts) p->AddPoint(x, y);
  p->SetDrawOrder(drawOrder);
  return p;
}

// The apostrophe in the symbol name would end a quoted SQL text early if the name were pasted into
// a statement, so the name has to come back whole.
TEST_F(GraphicStoreTest, TriangleWritesOnePolygonRowAndThreePointRowsPointingAtIt) {
  auto tri = Polygon({{0, 0}, {10, 0}, {0, 10}}, 4);
  tri->SetFill(MakeColorRef(1, 2, 3), true);
  ASSERT_TRUE(StoreForSymbol(*tri, noSymbols, "tri's", 12));
  auto polys = Rows("Polygon");
  ASSERT_EQ(polys.size(), 1u);
  // The key is chosen by the database, so it is read back and then used to check the link from the
  // points.
  std::int64_t id = polys[0]["ID"].AsInt64();
  EXPECT_EQ(polys[0]["Symbol Name"].AsText(), "tri's");
  EXPECT_EQ(polys[0]["drawOrder"].AsInt64(), 4);
  EXPECT_EQ(polys[0]["bFill"].AsInt64(), 1);
  // Red sits in the lowest byte: 1 + 2 * 256 + 3 * 65536 = 197121.
  EXPECT_EQ(polys[0]["fillColor"].AsInt64(), MakeColorRef(1, 2, 3));
  auto pts = Rows("PolyPoints");
  ASSERT_EQ(pts.size(), 3u);
  std::vector<std::pair<std::int64_t, std::int64_t>> xy;
  for (auto& r : pts) {
    EXPECT_EQ(r["PolyID"].AsInt64(), id);
    xy.emplace_back(r["x"].AsInt64(), r["y"].AsInt64());
  }
  // Compared as an ordered list, because the same vertices in another order can describe another
  // outline.
  EXPECT_EQ(xy, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 0}, {10, 0}, {0, 10}}));
  // Storing also writes the new key into the vertices in memory, not just into their rows.
  for (auto& v : tri->Points()) EXPECT_EQ(v->polyID, id);
  EXPECT_TRUE(Messages().messages.empty());
}

// Name and draw order are equal on purpose: finding the new Polygon row again by those two would
// match both rows. Different vertex counts, 3 and 4, make points that went to the wrong polygon
// show up.
TEST_F(GraphicStoreTest, PolygonsWithTheSameNameAndDrawOrderKeepTheirOwnPoints) {
  auto a = Polygon({{0, 0}, {1, 1}, {2, 0}}, 3);
  auto b = Polygon({{5, 5}, {6, 6}, {7, 5}, {8, 8}}, 3);
  ASSERT_TRUE(StoreNewInOwnTable(*a, noSymbols, "sym"));
  ASSERT_TRUE(StoreNewInOwnTable(*b, noSymbols, "sym"));
  auto polys = Rows("Polygon");
  ASSERT_EQ(polys.size(), 2u);
  // A missing key starts at 0 through [], so a polygon without points would be counted as 0 and
  // fail below.
  std::map<std::int64_t, int> perPolygon;
  for (auto& r : Rows("PolyPoints")) ++perPolygon[r["PolyID"].AsInt64()];
  EXPECT_EQ(perPolygon[polys[0]["ID"].AsInt64()], 3);
  EXPECT_EQ(perPolygon[polys[1]["ID"].AsInt64()], 4);
}

TEST_F(GraphicStoreTest, IdsAndCoordinatesAreNotCutTo16Bits) {
  // Start the Polygon keys above the 16-bit range.
  Db().ExecuteDefinition("INSERT INTO \"Polygon\" (\"ID\", \"Symbol Name\") VALUES (70000, 'old')");
  // In 16 bits 70000 would turn into 70000 - 65536 = 4464, and -70000 into -4464. The new key
  // follows the highest one present, so it is 70001 and would be cut to 4465.
  auto p = Polygon({{70000, -70000}, {1, 2}, {3, 4}});
  ASSERT_TRUE(StoreNewInOwnTable(*p, noSymbols, "big"));
  auto pts = Rows("PolyPoints");
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_EQ(pts[0]["PolyID"].AsInt64(), 70001);
  EXPECT_EQ(pts[0]["x"].AsInt64(), 70000);
  EXPECT_EQ(pts[0]["y"].AsInt64(), -70000);
  // The line takes the same check through another table: -40000 cut to 16 bits would come back as
  // 25536.
  TLine line(70000, 1, -40000, 2);
  ASSERT_TRUE(StoreNewInOwnTable(line, noSymbols, "big"));
  auto rows = Rows("GraphicObjects");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["Point1x"].AsInt64(), 70000);
  EXPECT_EQ(rows[0]["Point2x"].AsInt64(), -40000);
}

TEST_F(GraphicStoreTest, ReplacingAFiveVertexPolygonByAThreeVertexOneLeavesThree) {
  auto five = Polygon({{0, 0}, {1, 0}, {2, 1}, {1, 2}, {0, 1}});
  ASSERT_TRUE(StoreNewInOwnTable(*five, noSymbols, "sym"));
  // A second polygon stands beside the first, so that a replacement which deletes too many points
  // is noticed.
  auto other = Polygon({{9, 9}, {8, 8}, {7, 9}});
  ASSERT_TRUE(StoreNewInOwnTable(*other, noSymbols, "sym"));
  // The first row belongs to the five-vertex polygon, which was stored first.
  std::int64_t id = Rows("Polygon")[0]["ID"].AsInt64();
  auto three = Polygon({{0, 0}, {5, 0}, {0, 5}}, 2);
  ASSERT_TRUE(ReplaceInDatabase(*three, noSymbols, "sym", id));
  std::vector<std::int64_t> xs;
  for (auto& r : Rows("PolyPoints"))
    if (r["PolyID"].AsInt64() == id) xs.push_back(r["x"].AsInt64());
  // These are the x values of the new triangle. Had the old vertices stayed, 0, 1, 2, 1, 0 would
  // be among them; in total 5 + 3 points become 3 + 3.
  EXPECT_EQ(xs, (std::vector<std::int64_t>{0, 5, 0}));
  EXPECT_EQ(Count("PolyPoints"), 6);  // the other polygon keeps its three
  EXPECT_EQ(Rows("Polygon")[0]["drawOrder"].AsInt64(), 2);
  EXPECT_EQ(Count("Polygon"), 2);
}

// The table is empty, so key 99 matches no row. The failure is recorded as a message and also
// thrown to the caller, and it must not turn into an insert of the polygon or its points.
TEST_F(GraphicStoreTest, ReplacingAMissingPolygonRowChangesNothing) {
  auto p = Polygon({{0, 0}, {5, 0}, {0, 5}});
  EXPECT_THROW(ReplaceInDatabase(*p, noSymbols, "sym", 99), db::DbError);
  EXPECT_EQ(Messages().Last().text, "exception in TPolygon::Store");
  EXPECT_EQ(TotalRows(), 0);
}

TEST_F(GraphicStoreTest, ConditionalShapesGoToTheConditionalTable) {
  TRectangle cond(0, 0, 10, 20);
  // One filled condition text is enough to send the shape to the conditional table.
  cond.Condition().condPin = "A";
  cond.Condition().condition = 2;
  cond.Condition().trueFillColor = MakeColorRef(255, 0, 0);
  cond.Condition().isVisibleFalse = 0;
  ASSERT_TRUE(StoreNewInOwnTable(cond, noSymbols, "sym"));
  auto rows = Rows("GraphicObjectsConditional");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["ShapeType"].AsInt64(), 2);
  EXPECT_EQ(rows[0]["dig cond pinname"].AsText(), "A");
  EXPECT_EQ(rows[0]["condition"].AsInt64(), 2);
  EXPECT_EQ(rows[0]["true fill color"].AsInt64(), 255);
  // Not set above, so this is the default, while the 0 below comes from the explicit
  // isVisibleFalse.
  EXPECT_EQ(rows[0]["visible true"].AsInt64(), 1);
  EXPECT_EQ(rows[0]["visible false"].AsInt64(), 0);
  EXPECT_EQ(Count("GraphicObjects"), 0);

  TRectangle plain(0, 0, 10, 20);
  plain.Condition().condition = 3;  // without any of the four texts the condition is not kept
  ASSERT_TRUE(StoreNewInOwnTable(plain, noSymbols, "sym"));
  // The conditional count stays at 1 from the first rectangle, which shows that the plain one went
  // to exactly one table.
  EXPECT_EQ(Count("GraphicObjects"), 1);
  EXPECT_EQ(Count("GraphicObjectsConditional"), 1);
}

TEST_F(GraphicStoreTest, ShapeColumnsOfEachClass) {
  TLine line(1, 2, 3, 4);
  // The column holds the opposite of the setter: not rotateable is stored as "fixed rotation" 1.
  line.SetRotateable(false);
  line.SetGroupID(5);
  line.SetDrawOrder(6);
  line.SetThicknessField(2);
  line.SetColorField(MakeColorRef(0, 0, 255));
  TEllipse ellipse(10, 20, 30, 40);
  ellipse.SetFill(MakeColorRef(0, 255, 0), true);
  // The last four arguments are the ones that come back as Point3 (100, 50) and Point4 (50, 0).
  TArc arc(0, 0, 100, 100, 100, 50, 50, 0);
  // The element type is spelled out because pointers to three different classes give a braced list
  // no common type to deduce. The rows below are checked in this store order.
  for (TGraphicObject* g : std::initializer_list<TGraphicObject*>{&line, &ellipse, &arc})
    ASSERT_TRUE(StoreNewInOwnTable(*g, noSymbols, "sym"));
  auto rows = Rows("GraphicObjects");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]["ShapeType"].AsInt64(), 1);
  EXPECT_EQ(rows[0]["Point2y"].AsInt64(), 4);
  EXPECT_EQ(rows[0]["fixed rotation"].AsInt64(), 1);
  EXPECT_EQ(rows[0]["groupID"].AsInt64(), 5);
  EXPECT_EQ(rows[0]["drawOrder"].AsInt64(), 6);
  EXPECT_EQ(rows[0]["thickness"].AsInt64(), 2);
  // Blue is the highest byte of the color, so full blue reads 0xFF0000 and the full green below
  // 0xFF00.
  EXPECT_EQ(rows[0]["color"].AsInt64(), 0xFF0000);
  EXPECT_EQ(rows[1]["ShapeType"].AsInt64(), 3);
  EXPECT_EQ(rows[1]["Point1x"].AsInt64(), 10);
  EXPECT_EQ(rows[1]["Point2y"].AsInt64(), 40);
  EXPECT_EQ(rows[1]["bFill"].AsInt64(), 1);
  EXPECT_EQ(rows[1]["fillColor"].AsInt64(), 0xFF00);
  EXPECT_EQ(rows[2]["ShapeType"].AsInt64(), 9);
  EXPECT_EQ(rows[2]["Point3x"].AsInt64(), 100);
  EXPECT_EQ(rows[2]["Point3y"].AsInt64(), 50);
  EXPECT_EQ(rows[2]["Point4x"].AsInt64(), 50);
  EXPECT_EQ(rows[2]["Point4y"].AsInt64(), 0);
}

TEST_F(GraphicStoreTest, SymbolIdFromTheDocumentOrTheGraphic) {
  // A lookup result of -1 means that the document does not know the name. Then the id passed with
  // the graphic is used: "unknown" gives 17, while "known" gives 42 although 17 was passed too.
  SymbolIdLookup symbols = [](const std::string& name) -> std::int64_t {
    return name == "known" ? 42 : -1;
  };
  TLine a(0, 0, 1, 1);
  ASSERT_TRUE(StoreForSymbol(a, symbols, "unknown", 17));
  TLine b(0, 0, 1, 1);
  ASSERT_TRUE(StoreForSymbol(b, symbols, "known", 17));
  TLine c(0, 0, 1, 1);
  // The operation pin makes this one conditional, which is why only two rows are expected in
  // GraphicObjects.
  c.Condition().opPin = "CLK";
  ASSERT_TRUE(StoreForSymbol(c, symbols, "unknown", 17));
  auto rows = Rows("GraphicObjects");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["SymbolID"].AsInt64(), 17);
  EXPECT_EQ(rows[1]["SymbolID"].AsInt64(), 42);
  // The conditional row keeps its symbol too, so the symbol's restore finds it.
  EXPECT_EQ(Rows("GraphicObjectsConditional")[0]["SymbolID"].AsInt64(), 17);
  // The store also leaves the name and the id it settled on in the graphic itself.
  EXPECT_EQ(a.GetSymbolName(), "unknown");
  EXPECT_EQ(a.GetSymbolID(), 17);
}

// An empty name is refused with false and a message, not with an exception. The wording depends on
// the class, and one message per attempt adds up to the three counted below.
TEST_F(GraphicStoreTest, EmptySymbolNameWritesNothing) {
  TLine line(0, 0, 1, 1);
  EXPECT_FALSE(StoreNewInOwnTable(line, noSymbols, ""));
  EXPECT_EQ(Messages().Last().text,
            "Error saving graphic object... name not given, or device name not given.");
  auto p = Polygon({{0, 0}, {1, 0}, {0, 1}});
  EXPECT_FALSE(StoreNewInOwnTable(*p, noSymbols, ""));
  EXPECT_EQ(Messages().Last().text,
            "Error saving pin... name not given, or device name not given.");
  EXPECT_FALSE(StoreNew(line, noSymbols, ""));
  EXPECT_EQ(Messages().messages.size(), 3u);
  EXPECT_EQ(TotalRows(), 0);
}

TEST_F(GraphicStoreTest, GroupWritesItsRowAndItsMembersPointAtIt) {
  TGroupObject group;
  group.SetGroupID(3);
  group.SetDrawOrder(7);
  group.SetSymbolName("sym");
  // The group is given raw pointers that the test does not delete; for the polygon, release()
  // gives up the unique_ptr's ownership first.
  group.AddMember(new TLine(0, 0, 5, 5));
  group.AddMember(nullptr);  // a hole
  group.AddMember(Polygon({{0, 0}, {4, 0}, {0, 4}}).release());
  ASSERT_TRUE(StoreNewInOwnTable(group, noSymbols, "sym"));
  auto groups = Rows("GraphicGroup");
  ASSERT_EQ(groups.size(), 1u);
  std::int64_t id = groups[0]["ID"].AsInt64();
  EXPECT_EQ(groups[0]["Symbol Name"].AsText(), "sym");
  // The group's own groupID stays 3 in its row. Its members are linked by the key of that row
  // instead, so the two numbers must not be mixed up.
  EXPECT_EQ(groups[0]["groupID"].AsInt64(), 3);
  EXPECT_EQ(groups[0]["drawOrder"].AsInt64(), 7);
  auto lines = Rows("GraphicObjects");
  ASSERT_EQ(lines.size(), 1u);  // the line only: the group has no row of its own there
  EXPECT_EQ(lines[0]["groupID"].AsInt64(), id);
  auto polys = Rows("Polygon");
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0]["groupID"].AsInt64(), id);
  EXPECT_EQ(Count("PolyPoints"), 3);
  EXPECT_EQ(group.Members()[0]->GetGroupID(), id);
}

TEST_F(GraphicStoreTest, AFailureHalfWayLeavesTheDatabaseAsItWas) {
  TLine before(0, 0, 1, 1);
  ASSERT_TRUE(StoreNewInOwnTable(before, noSymbols, "sym"));
  // Dropped after the first store, so that this one is complete. In the group below the line comes
  // before the polygon, so there are writes to take back when the points fail.
  Db().DropTable("PolyPoints");  // the polygon's points can't be written

  TGroupObject group;
  group.AddMember(new TLine(0, 0, 5, 5));
  group.AddMember(Polygon({{0, 0}, {4, 0}, {0, 4}}).release());
  // A group reports failure by returning false with a single message of its own; the polygon
  // stored by itself further down throws instead.
  EXPECT_FALSE(StoreNewInOwnTable(group, noSymbols, "sym"));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"exception in TGroupObject::Store"});
  EXPECT_EQ(Count("GraphicGroup"), 0);
  // The one row left is the line stored beforehand: the undo must not reach past the failed store.
  EXPECT_EQ(Count("GraphicObjects"), 1);
  EXPECT_EQ(Count("Polygon"), 0);

  auto p = Polygon({{0, 0}, {4, 0}, {0, 4}});
  EXPECT_THROW(StoreNewInOwnTable(*p, noSymbols, "sym"), db::DbError);
  EXPECT_EQ(Messages().Last().text, "exception in TPolygon::Store");
  EXPECT_EQ(Count("Polygon"), 0);
  // A transaction left open would swallow later writes, and a shared set left open would still be
  // standing on the failed row, so both are checked after the two failures.
  EXPECT_EQ(Db().TransactionDepth(), 0);
  for (CPartsRecordset* rs : pdb->SharedRecordsets())
    EXPECT_FALSE(rs->IsOpen()) << rs->GetClassName();
}

TEST_F(GraphicStoreTest, AVertexThatCannotBeWrittenUndoesThePolygon) {
  // The first vertex has x = 0 and is accepted; the second, with x = 4, is refused. RAISE(ABORT)
  // undoes just the refused statement, so the Polygon row and the first point vanish only if the
  // store rolls back its whole transaction.
  Db().ExecuteDefinition(
      "CREATE TRIGGER refuse_points BEFORE INSERT ON \"PolyPoints\" WHEN NEW.\"x\" = 4 "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  auto p = Polygon({{0, 0}, {4, 0}, {0, 4}});
  EXPECT_THROW(StoreNewInOwnTable(*p, noSymbols, "sym"), db::DbError);
  // The messages come from the inside out: first the one for the refused vertex, then the
  // polygon's.
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"exception in TTextField::Store",
                                                          "exception in TPolygon::Store"}));
  EXPECT_EQ(Count("Polygon"), 0);
  EXPECT_EQ(Count("PolyPoints"), 0);
}

TEST_F(GraphicStoreTest, TextFieldRowWithItsFont) {
  TTextField text(1, 2, 30, 40, "R1");
  text.SetRotateable(false);
  common::LogFont font;
  font.height = -12;
  font.width = 5;
  font.weight = 700;
  font.italic = 1;
  font.charSet = 2;
  font.SetFaceName("Courier New");
  text.SetCustomFont(font, MakeColorRef(0, 0, 128));
  // Point size and height are separate columns, so 100 and -12 must both arrive unchanged.
  text.GetFontChoice().pointSize = 100;
  text.SetUseCustomFont(1);
  ASSERT_TRUE(StoreForSymbol(text, noSymbols, "sym", 9));
  auto rows = Rows("Text Blocks");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["SymbolID"].AsInt64(), 9);
  EXPECT_EQ(rows[0]["theText"].AsText(), "R1");
  EXPECT_EQ(rows[0]["useFontInfo"].AsInt64(), 1);
  EXPECT_EQ(rows[0]["fixed rotation"].AsInt64(), 1);
  EXPECT_EQ(rows[0]["lfHeight"].AsInt64(), -12);
  EXPECT_EQ(rows[0]["lfWeight"].AsInt64(), 700);
  EXPECT_EQ(rows[0]["lfItalic"].AsInt64(), 1);
  EXPECT_EQ(rows[0]["lfCharSet"].AsInt64(), 2);
  EXPECT_EQ(rows[0]["lfFaceName"].AsText(), "Courier New");
  EXPECT_EQ(rows[0]["iPointSize"].AsInt64(), 100);
  EXPECT_EQ(rows[0]["rgbColors"].AsInt64(), MakeColorRef(0, 0, 128));
  // A text field is written to its own table and adds no conditional row.
  EXPECT_EQ(Count("GraphicObjectsConditional"), 0);
}

TEST_F(GraphicStoreTest, PinRowTakesTheNewIdAsItsDatabaseId) {
  CPin pin(10, 20);
  pin.SetName("IN+");
  pin.SetDrawOrder(2);
  ASSERT_TRUE(StoreForSymbol(pin, noSymbols, "sym", 4));
  auto rows = Rows("Sym_Pins");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["PinName"].AsText(), "IN+");
  EXPECT_EQ(rows[0]["Pointx"].AsInt64(), 10);
  EXPECT_EQ(rows[0]["SymbolID"].AsInt64(), 4);
  // The key made by the insert is written back into the pin, so the object and its row agree
  // afterwards.
  EXPECT_EQ(pin.GetDatabaseID(), rows[0]["ID"].AsInt64());
}

// Compares just the pointers to the shared sets; nothing is stored. Condition texts redirect a
// line, but polygons and text fields stay with their own table whatever condition they carry.
TEST_F(GraphicStoreTest, RecordsetOfEachClass) {
  TLine line;
  EXPECT_EQ(GetRecordset(line, *pdb), pdb->GetGraphObjectSet());
  line.Condition().opState = "1";
  EXPECT_EQ(GetRecordset(line, *pdb), pdb->GetGraphicObjectsConditionalSet());
  TPolygon poly;
  poly.Condition().opPin = "A";
  EXPECT_EQ(GetRecordset(poly, *pdb), pdb->GetPolySet());
  TTextField text;
  text.Condition().condPin = "A";  // text fields never use the conditional table
  EXPECT_EQ(GetRecordset(text, *pdb), pdb->GetTextSet());
  TGroupObject group;
  // For a group this is the graphic object set, although storing one writes its row to
  // GraphicGroup.
  EXPECT_EQ(GetRecordset(group, *pdb), pdb->GetGraphObjectSet());
  CPin pin;
  EXPECT_EQ(GetRecordset(pin, *pdb), pdb->GetPinSet());
}

}  // namespace

namespace {

// Rows of a table for one symbol, without the columns that name the row or the symbol.
std::vector<std::map<std::string, std::string>> SymbolRows(db::Database& d,
                                                           const std::string& table,
                                                           const std::string& column,
                                                           const db::Value& key) {
  db::Recordset rs(&d);
  // The filter is set before Open, which runs the query. The column is a parameter because
  // polygons are looked up by symbol name and the other tables by SymbolID.
  rs.m_filter = db::Condition::Eq(column, key);
  rs.Open(std::nullopt, table);
  std::vector<std::map<std::string, std::string>> out;
  for (; !rs.IsEOF(); rs.MoveNext()) {
    std::map<std::string, std::string> row;
    for (const auto& c : rs.GetColumns()) {
      // Keys and symbol references differ between an original and its copy by design; left in,
      // they would make every comparison fail.
      if (c.name == "ID" || c.name == "SymbolID" || c.name == "Symbol Name" || c.name == "PolyID")
        continue;
      row[c.name] = rs.GetFieldValue(c.name).AsText();
    }
    out.push_back(row);
  }
  return out;
}

// One graphic for each table that the restores read, with draw orders 0 to 5. GraphicObjects gets
// two, the line and the arc, and its rows are compared in order, so the copies must be stored in
// the same sequence.
TEST_F(GraphicStoreTest, RestoredSymbolStoresTheSameRows) {
  std::vector<std::unique_ptr<TGraphicObject>> graphics;
  auto line = std::make_unique<TLine>(0, 0, 70000, 5);
  line->SetRotateable(false);
  line->SetDrawOrder(0);
  graphics.push_back(std::move(line));
  auto rect = std::make_unique<TRectangle>(1, 2, 3, 4);
  rect->Condition().condPin = "EN";
  rect->Condition().condition = 1;
  rect->Condition().falseBorderColor = 77;
  rect->SetFill(MakeColorRef(9, 9, 9), true);
  rect->SetDrawOrder(1);
  graphics.push_back(std::move(rect));
  auto arc = std::make_unique<TArc>(0, 0, 20, 20, 20, 10, 10, 0);
  arc->SetDrawOrder(2);
  graphics.push_back(std::move(arc));
  auto poly = Polygon({{0, 0}, {9, 0}, {9, 9}, {0, 9}}, 3);
  // The condition does not move the polygon out of the Polygon table, so it comes back through
  // RestorePolygons.
  poly->Condition().opPin = "CLK";
  poly->Condition().opType = 2;
  graphics.push_back(std::move(poly));
  auto text = std::make_unique<TTextField>(0, 0, 40, 10, "U?");
  common::LogFont font;
  font.height = -10;
  font.SetFaceName("Arial");
  text->SetCustomFont(font, 0);
  text->SetUseCustomFont(1);
  text->SetDrawOrder(4);
  graphics.push_back(std::move(text));
  auto pin = std::make_unique<CPin>(0, 5);
  pin->SetName("1");
  pin->SetDrawOrder(5);
  graphics.push_back(std::move(pin));
  for (auto& g : graphics) ASSERT_TRUE(StoreForSymbol(*g, noSymbols, "sym", 5));

  CSymbolTemplate restored("sym");
  RestorePins(*pdb->GetPinSet(), restored, 5);
  RestoreTexts(*pdb->GetTextSet(), restored, 5);
  RestoreGraphics(*pdb->GetGraphObjectSet(), restored, 5);
  RestoreGraphics(*pdb->GetGraphicObjectsConditionalSet(), restored, 5);
  // Polygons are found by symbol name, the others by symbol id 5.
  RestorePolygons(*pdb->GetPolySet(), restored, "sym");
  // The restores read through the shared sets, so these are closed before the copies are stored.
  pdb->CloseSharedRecordsets();
  // A table that was not restored, or was restored twice, changes this count.
  ASSERT_EQ(restored.GetGraphicCount(), 6);
  for (TGraphicObject* g : restored.DrawingOrder())
    ASSERT_TRUE(StoreForSymbol(*g, noSymbols, "copy", 6));

  for (const char* table :
       {"GraphicObjects", "GraphicObjectsConditional", "Text Blocks", "Sym_Pins"}) {
    SCOPED_TRACE(table);
    auto a = SymbolRows(Db(), table, "SymbolID", db::Value(5));
    // Without this check two empty lists would compare as equal and hide a missing row.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, SymbolRows(Db(), table, "SymbolID", db::Value(6)));
  }
  EXPECT_EQ(SymbolRows(Db(), "Polygon", "Symbol Name", db::Value("sym")),
            SymbolRows(Db(), "Polygon", "Symbol Name", db::Value("copy")));
  // Four vertices for the original and four for the copy, which also shows that both polygons
  // exist.
  EXPECT_EQ(Count("PolyPoints"), 8);
}

}  // namespace
