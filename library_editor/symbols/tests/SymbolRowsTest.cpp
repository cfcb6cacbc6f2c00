// The graphic objects' rows in the symbol tables of a real parts database file, read back
// through a second connection after the store.
#include <gtest/gtest.h>

#include <map>

#include "common/PartsRecordSets.h"
#include "common/PartsSchema.h"
#include "glyfedx/CPin.h"
#include "glyfedx/TArc.h"
#include "glyfedx/TGroupObject.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TPolygon.h"
#include "glyfedx/TRectangle.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/SymbolGraphics.h"
#include "platform/Database.h"
#include "platform/Recordset.h"
#include "platform/TestSupport.h"

namespace {

namespace db = platform::db;
using glyfedx::TGraphicObject;
using kettrin::KettrinContext;
using kettrin::RowOwner;

using Row = std::map<std::string, db::Value>;

// Objects are built in memory, written through kettrin::InsertIntoDB or StoreDB into a new
// database file, and judged by the rows that file then holds. Insert writes over the connection
// held by the shared KettrinContext. Rows drops that connection and reads the file over a
// read-only one of its own, so a test has to finish all its inserts and its looks at Sets() before
// it first calls Rows. Rows come back in ID order, which lets a test match them to its objects by
// the order of insertion.
class SymbolRowsTest : public ::testing::Test {
 protected:
  // The tables are created on a local connection that then moves into the context, so the sets
  // that Sets() returns work on this very file. Attaching here also replaces the empty connection
  // that Rows leaves behind in the context.
  void SetUp() override {
    path = platform::testing::TempDir() + "/Parts.mdb";
    auto database = std::make_unique<db::Database>();
    common::CreatePartsDatabase(*database, path);
    KettrinContext::Get().AttachDatabase(std::move(database));
  }
  common::CPartsRecordSets& Sets() { return KettrinContext::Get().Sets(); }
  // The owner has symbol ID 7 in each call; the name alone varies, so that a test can find its
  // rows by name or pass an empty one to provoke a refusal.
  bool Insert(TGraphicObject& o, const std::string& name = "S1") {
    return kettrin::InsertIntoDB(o, Sets(), RowOwner{7, name, std::nullopt});
  }
  // The rows of a table as a fresh connection to the file reads them, in key order.
  std::vector<Row> Rows(const std::string& table, db::Condition where = {}) {
    // Letting go of the writing connection first means that a row can only come from the file, not
    // from anything the writer still holds. A second call in the same test repeats this
    // harmlessly.
    KettrinContext::Get().AttachDatabase(nullptr);
    db::Database reader;
    reader.Open(path, db::OpenMode::ReadOnly);
    db::Recordset rs(&reader);
    rs.m_filter = std::move(where);
    // Without this order rows[0] would not have to be the first object stored, and the index-based
    // checks would lose their meaning.
    rs.m_sort = "[ID]";
    rs.Open(db::OpenType::Dynaset, table);
    std::vector<Row> rows;
    for (; !rs.IsEOF(); rs.MoveNext()) {
      Row row;
      // Keyed by column name: a test that asks at() for a column the table lacks gets an exception
      // instead of a default value that might pass.
      for (const db::ColumnInfo& c : rs.GetColumns()) row[c.name] = rs.GetFieldValue(c.name);
      rows.push_back(std::move(row));
    }
    return rows;
  }
  std::string path;
};

TEST_F(SymbolRowsTest, DefaultLineGoesToGraphicObjectsWithItsGroupAndOrientation) {
  glyfedx::TLine line;
  EXPECT_EQ(line.m_nThickness, 1);
  EXPECT_EQ(line.m_crColor, 0u);
  EXPECT_EQ(line.m_nGroupIndex, -1);
  EXPECT_EQ(line.m_nDrawIndex, -1);
  EXPECT_EQ(line.m_bVisibleTrue, 1);
  EXPECT_EQ(line.m_bVisibleFalse, 1);
  // None of the four condition texts is set on a default line, and that is what selects the plain
  // table here.
  EXPECT_EQ(kettrin::GetRecordset(line, Sets()), Sets().GetGraphObjectSet());

  line.m_ptStart = {3, 4};
  line.m_ptEnd = {40000, 5};  // beyond 16 bits: kept whole
  // The column holds the opposite of this flag: not rotatable (0) is read back below as "fixed
  // rotation" true.
  line.m_bRotatable = 0;
  line.m_crColor = glyfedx::MakeColorRef(10, 20, 30);
  line.m_nThickness = 2;
  line.m_nDrawIndex = 4;
  ASSERT_TRUE(Insert(line));

  // The row must exist in one table only, so the other one is checked for being empty as well.
  EXPECT_TRUE(Rows("[GraphicObjectsConditional]").empty());
  const std::vector<Row> rows = Rows("[GraphicObjects]");
  ASSERT_EQ(rows.size(), 1u);
  const Row& r = rows[0];
  EXPECT_EQ(r.at("ShapeType").AsInt64(), 1);
  EXPECT_EQ(r.at("SymbolID").AsInt64(), 7);
  EXPECT_EQ(r.at("Point1x").AsInt64(), 3);
  EXPECT_EQ(r.at("Point1y").AsInt64(), 4);
  // Cut to a signed 16-bit number, 40000 would come back as 40000 - 65536 = -25536.
  EXPECT_EQ(r.at("Point2x").AsInt64(), 40000);
  EXPECT_EQ(r.at("Point2y").AsInt64(), 5);
  EXPECT_EQ(r.at("groupID").AsInt64(), -1);
  EXPECT_TRUE(r.at("fixed rotation").AsBool());
  EXPECT_EQ(r.at("color").AsInt64(), glyfedx::MakeColorRef(10, 20, 30));
  EXPECT_EQ(r.at("thickness").AsInt64(), 2);
  EXPECT_EQ(r.at("drawOrder").AsInt64(), 4);
}

// Four texts can make a shape conditional: the operation and condition pins and the operation and
// condition state parameters. The line sets one of them and the arc the other three, so each text
// column is seen filled once.
TEST_F(SymbolRowsTest, AnyConditionTextSendsTheShapeToTheConditionalTable) {
  glyfedx::TLine line(0, 0, 10, 0);
  line.m_strOpState = "RUN";  // the state operation parameter alone
  line.m_nOpType = 9;
  line.m_nCondition = 2;
  line.m_nOpValue = 3;
  line.m_nCondValue = 4;
  line.m_crTrueFill = 11;
  line.m_crFalseFill = 12;
  line.m_crTrueBorder = 13;
  line.m_crFalseBorder = 14;
  line.m_bVisibleFalse = 0;
  // The set is chosen from the object's present contents, so the texts have to be filled in before
  // the object is stored.
  EXPECT_EQ(kettrin::GetRecordset(line, Sets()), Sets().GetGraphicObjectsConditionalSet());

  glyfedx::TArc arc(0, 0, 40, 30, 40, 15, 20, 0);
  arc.m_strCondPin = "EN";
  arc.m_strOpPin = "Q";
  arc.m_strCondParam = "P";
  arc.m_crFill = 99;
  arc.m_bFilled = 1;
  ASSERT_TRUE(Insert(line));
  ASSERT_TRUE(Insert(arc));

  EXPECT_TRUE(Rows("[GraphicObjects]").empty());
  const std::vector<Row> rows = Rows("[GraphicObjectsConditional]");
  ASSERT_EQ(rows.size(), 2u);
  const Row& l = rows[0];
  EXPECT_EQ(l.at("ShapeType").AsInt64(), 1);
  EXPECT_EQ(l.at("state op param").AsText(), "RUN");
  // Texts left unset are read back as empty text, while the single one that was given decides the
  // table.
  EXPECT_EQ(l.at("state cond param").AsText(), "");
  EXPECT_EQ(l.at("dig op pinname").AsText(), "");
  EXPECT_EQ(l.at("dig cond pinname").AsText(), "");
  EXPECT_EQ(l.at("operation").AsInt64(), 9);
  EXPECT_EQ(l.at("condition").AsInt64(), 2);
  EXPECT_EQ(l.at("op value").AsInt64(), 3);
  EXPECT_EQ(l.at("cond value").AsInt64(), 4);
  EXPECT_EQ(l.at("true fill color").AsInt64(), 11);
  EXPECT_EQ(l.at("false fill color").AsInt64(), 12);
  EXPECT_EQ(l.at("true border color").AsInt64(), 13);
  EXPECT_EQ(l.at("false border color").AsInt64(), 14);
  EXPECT_TRUE(l.at("visible true").AsBool());
  EXPECT_FALSE(l.at("visible false").AsBool());

  const Row& a = rows[1];
  // The arc was stored second. It shares the table with the line, and ShapeType tells them apart:
  // 1 for the line, 9 for the arc.
  EXPECT_EQ(a.at("ShapeType").AsInt64(), 9);
  EXPECT_EQ(a.at("dig cond pinname").AsText(), "EN");
  EXPECT_EQ(a.at("dig op pinname").AsText(), "Q");
  EXPECT_EQ(a.at("state cond param").AsText(), "P");
  // The corners, then start and end.
  EXPECT_EQ(a.at("Point1x").AsInt64(), 0);
  EXPECT_EQ(a.at("Point2x").AsInt64(), 40);
  EXPECT_EQ(a.at("Point2y").AsInt64(), 30);
  EXPECT_EQ(a.at("Point3x").AsInt64(), 40);
  EXPECT_EQ(a.at("Point3y").AsInt64(), 15);
  EXPECT_EQ(a.at("Point4x").AsInt64(), 20);
  EXPECT_EQ(a.at("Point4y").AsInt64(), 0);
  EXPECT_EQ(a.at("fillColor").AsInt64(), 99);
  EXPECT_TRUE(a.at("bFill").AsBool());
}

TEST_F(SymbolRowsTest, RectangleAndEllipseRowsCarryTheirFill) {
  glyfedx::TRectangle rect(1, 2, 30, 40);
  rect.SetFill(glyfedx::MakeColorRef(0, 0, 255), 1);
  glyfedx::TEllipse ellipse(5, 6, 7, 8);
  ASSERT_TRUE(Insert(rect));
  ASSERT_TRUE(Insert(ellipse));
  const std::vector<Row> rows = Rows("[GraphicObjects]");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("ShapeType").AsInt64(), 2);
  EXPECT_EQ(rows[0].at("fillColor").AsInt64(), glyfedx::MakeColorRef(0, 0, 255));
  EXPECT_TRUE(rows[0].at("bFill").AsBool());
  EXPECT_EQ(rows[0].at("Point2y").AsInt64(), 40);
  EXPECT_EQ(rows[1].at("ShapeType").AsInt64(), 3);
  // SetFill was never called on the ellipse, so its row must not pick up the fill of the rectangle
  // stored just before it.
  EXPECT_FALSE(rows[1].at("bFill").AsBool());
  EXPECT_EQ(rows[1].at("Point1x").AsInt64(), 5);
}

TEST_F(SymbolRowsTest, EmptySymbolNameShowsTheMessageOncePerObjectAndAddsNoRow) {
  glyfedx::TLine line(0, 0, 5, 5);
  glyfedx::TPolygon polygon;
  // The vertex gives PolyPoints something to receive, so the empty table checked below shows that
  // no vertex was stored without its polygon.
  polygon.AddPoint(0, 0);
  glyfedx::TGroupObject group;
  group.m_children.push_back(std::make_unique<glyfedx::TLine>(1, 1, 2, 2));
  EXPECT_FALSE(Insert(line, ""));
  // This one enters through StoreDB, the other two through InsertIntoDB; both ways must refuse the
  // empty name.
  EXPECT_FALSE(kettrin::StoreDB(polygon, Sets(), RowOwner{7, "", std::nullopt}));
  EXPECT_FALSE(Insert(group, ""));
  const std::vector<std::string> shown = platform::testing::Messages().Texts();
  // One message each for the line, the polygon and the group. The group's own child would bring a
  // fourth if the store went on to the members after the group had been refused.
  ASSERT_EQ(shown.size(), 3u);
  for (const std::string& text : shown)
    EXPECT_EQ(text, "Error saving graphic object... name not given, or device name not given.");
  for (const char* table : {"[GraphicObjects]", "Polygon", "PolyPoints", "GraphicGroup"})
    EXPECT_TRUE(Rows(table).empty()) << table;
}

TEST_F(SymbolRowsTest, ObjectWithoutARowOfItsOwnAddsNothing) {
  glyfedx::TGroupObject group;
  // A bare TGraphicObject is none of the stored kinds. Inside a group it is passed over, and the
  // line after it must still be stored.
  group.m_children.push_back(std::make_unique<TGraphicObject>(0, 0, 1, 1));
  group.m_children.push_back(std::make_unique<glyfedx::TLine>(2, 2, 3, 3));
  TGraphicObject plain(4, 4, 5, 5);
  // Having nothing to store counts as success, unlike the missing name, which returns false.
  ASSERT_TRUE(Insert(plain));
  // No row is left half made in a set.
  EXPECT_EQ(Sets().GetGraphObjectSet()->GetEditMode(), db::EditMode::None);
  ASSERT_TRUE(Insert(group));
  const std::vector<Row> rows = Rows("[GraphicObjects]");
  ASSERT_EQ(rows.size(), 1u);
  // Point1x tells the objects apart: 0 would be the bare member, 4 the bare object stored alone, 2
  // is the line.
  EXPECT_EQ(rows[0].at("Point1x").AsInt64(), 2);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(SymbolRowsTest, PolygonRowIsFoundByNameAndDrawOrderAndItsPointsByItsID) {
  glyfedx::TPolygon polygon;
  for (auto [x, y] : {std::pair{0, 0}, {40000, 0}, {10, -10}}) polygon.AddPoint(x, y);
  polygon.SetFill(glyfedx::MakeColorRef(1, 2, 3), 1);
  polygon.m_nDrawIndex = 3;
  polygon.m_strCondPin = "A";
  // A second polygon of the same draw order: its vertices must not join the first one's row.
  glyfedx::TPolygon other;
  other.AddPoint(5, 5);
  other.m_nDrawIndex = 3;
  // The apostrophe would end a quoted literal if the name were pasted into a query text, so both
  // the store and the filter have to carry it as a value.
  ASSERT_TRUE(Insert(polygon, "O'Hara"));
  ASSERT_TRUE(Insert(other, "O'Hara"));

  const std::vector<Row> found =
      Rows("Polygon", db::Condition::Eq("[Symbol Name]", "O'Hara") &&
                          db::Condition::Eq("[drawOrder]", 3));
  // Name and draw order together match both polygons, so they don't identify a row; only the ID
  // does. found[0] is the polygon stored first.
  ASSERT_EQ(found.size(), 2u);
  const Row& p = found[0];
  EXPECT_EQ(p.at("fillColor").AsInt64(), glyfedx::MakeColorRef(1, 2, 3));
  EXPECT_TRUE(p.at("bFill").AsBool());
  EXPECT_EQ(p.at("dig cond pinname").AsText(), "A");
  EXPECT_EQ(p.at("groupID").AsInt64(), -1);

  const std::vector<Row> points =
      Rows("PolyPoints", db::Condition::Eq("[PolyID]", p.at("ID").AsInt64()));
  // The points are read in the order of their own IDs, which has to equal the order in which the
  // vertices were added.
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[1].at("x").AsInt64(), 40000);
  EXPECT_EQ(points[2].at("y").AsInt64(), -10);
  const std::vector<Row> otherPoints =
      Rows("PolyPoints", db::Condition::Eq("[PolyID]", found[1].at("ID").AsInt64()));
  ASSERT_EQ(otherPoints.size(), 1u);
  EXPECT_EQ(otherPoints[0].at("x").AsInt64(), 5);
  // Storing also writes the new row's ID back into the vertices in memory.
  EXPECT_EQ(polygon.m_points[0]->m_polygonID, p.at("ID").AsInt64());
}

TEST_F(SymbolRowsTest, EmptyGroupStoresOneGroupRow) {
  glyfedx::TGroupObject group;
  group.m_nDrawIndex = 2;
  // Having no members is no reason to skip the group: its row is still written, with groupID -1
  // because it lies in no other group.
  ASSERT_TRUE(Insert(group));
  const std::vector<Row> rows = Rows("GraphicGroup");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("Symbol Name").AsText(), "S1");
  EXPECT_EQ(rows[0].at("drawOrder").AsInt64(), 2);
  EXPECT_EQ(rows[0].at("groupID").AsInt64(), -1);
}

TEST_F(SymbolRowsTest, EachGroupsMembersCarryTheirOwnGroupRowAndNestedGroupsFollow) {
  // Rows already in the table, so the group keys are not the first ones.
  for (int i = 0; i < 3; ++i) {
    glyfedx::TGroupObject filler;
    ASSERT_TRUE(Insert(filler, "OTHER"));
  }
  auto inner = std::make_unique<glyfedx::TGroupObject>();
  inner->m_children.push_back(std::make_unique<glyfedx::TRectangle>(0, 0, 4, 4));
  glyfedx::TGroupObject first;
  first.m_children.push_back(std::make_unique<glyfedx::TLine>(0, 0, 1, 1));
  first.m_children.push_back(nullptr);  // skipped
  first.m_children.push_back(std::move(inner));
  glyfedx::TGroupObject second;
  auto polygon = std::make_unique<glyfedx::TPolygon>();
  polygon->AddPoint(1, 1);
  second.m_children.push_back(std::move(polygon));
  second.m_children.push_back(std::make_unique<glyfedx::TEllipse>(0, 0, 8, 8));
  ASSERT_TRUE(kettrin::StoreDB(first, Sets(), RowOwner{7, "S1", std::nullopt}));
  ASSERT_TRUE(kettrin::StoreDB(second, Sets(), RowOwner{7, "S1", std::nullopt}));

  // The filter leaves out the three filler rows, so the indexes below count only the groups of
  // this symbol.
  const std::vector<Row> groups = Rows("GraphicGroup", db::Condition::Eq("[Symbol Name]", "S1"));
  ASSERT_EQ(groups.size(), 3u);  // first, the nested one after it, second
  const std::int64_t firstID = groups[0].at("ID").AsInt64();
  const std::int64_t innerID = groups[1].at("ID").AsInt64();
  const std::int64_t secondID = groups[2].at("ID").AsInt64();
  EXPECT_EQ(groups[0].at("groupID").AsInt64(), -1);
  EXPECT_EQ(groups[1].at("groupID").AsInt64(), firstID);
  EXPECT_EQ(groups[2].at("groupID").AsInt64(), -1);

  const std::vector<Row> shapes = Rows("[GraphicObjects]");
  // The line, the rectangle and the ellipse share this table; the polygon goes to its own. Their
  // order shows that the nested group's rectangle is stored before anything of the second group.
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0].at("ShapeType").AsInt64(), 1);
  EXPECT_EQ(shapes[0].at("groupID").AsInt64(), firstID);
  EXPECT_EQ(shapes[1].at("ShapeType").AsInt64(), 2);
  // A member links to the group directly around it: the rectangle carries the nested group's ID,
  // not that of the outer one.
  EXPECT_EQ(shapes[1].at("groupID").AsInt64(), innerID);
  EXPECT_EQ(shapes[2].at("ShapeType").AsInt64(), 3);
  EXPECT_EQ(shapes[2].at("groupID").AsInt64(), secondID);
  const std::vector<Row> polygons = Rows("Polygon");
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].at("groupID").AsInt64(), secondID);
  // In memory each member now links to its group's row.
  EXPECT_EQ(first.m_children[0]->m_nGroupIndex, firstID);
  EXPECT_EQ(second.m_children[1]->m_nGroupIndex, secondID);
}

}  // namespace
