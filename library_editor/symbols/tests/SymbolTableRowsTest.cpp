// The row operations on the symbol tables over rows the sqlite3 tool wrote into a real parts
// database file: what each restore makes of a row, the pin-row housekeeping, the deletes, the
// table test and a missing index.
#include <gtest/gtest.h>

#include <string>

#include "SymbolStoreFixture.h"
#include "common/PartsRecordSets.h"
#include "glyfedx/TArc.h"
#include "glyfedx/TTextField.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/SymbolTableRows.h"
#include "kettrin/TableDefs.h"
#include "platform/TestSupport.h"

namespace {

using namespace symbolstoretest;
using glyfedx::CPin;
using glyfedx::TGraphicObject;
using platform::testing::Messages;
namespace db = platform::db;

// The tests write rows as plain SQL, let the kettrin functions work on them through the record
// sets of the shared context, and then look at the symbol or at the file again.
class SymbolTableRowsTest : public SymbolStoreFixture {
 protected:
  common::CPartsRecordSets& Sets() { return kettrin::KettrinContext::Get().Sets(); }
  // Empty slots of m_ids are skipped. The pointers are borrowed from the symbol, so the list must
  // not outlive it.
  static std::vector<const TGraphicObject*> Objects(const glyfedx::CSymbolTemplate& symbol) {
    std::vector<const TGraphicObject*> objects;
    for (const auto& o : symbol.m_ids)
      if (o) objects.push_back(o.get());
    return objects;
  }
  // The table name is pasted in as it stands, so the caller puts brackets round it where SQL needs
  // them. Except for the shape type, the rotation flag and the symbol, every row is the same:
  // points (1, 2), (30, 40), (5, 6) and (7, 8), thickness 3, colour 255 and fill 65280, which are
  // the values the tests expect back.
  void AddShapeRow(const char* table, int shapeType, int fixedRotation, int symbolID = 5) {
    Sql(std::string("INSERT INTO ") + table +
        " (SymbolID, ShapeType, Point1x, Point1y, Point2x, Point2y, Point3x, Point3y, Point4x, "
        "Point4y, groupID, drawOrder, thickness, color, fillColor, bFill, [fixed rotation]) VALUES (" +
        std::to_string(symbolID) + ", " + std::to_string(shapeType) +
        ", 1, 2, 30, 40, 5, 6, 7, 8, -1, 0, 3, 255, 65280, 1, " + std::to_string(fixedRotation) +
        ");");
  }
  // sqlName is an SQL expression and not a bare name: the caller brings the single quotes, as in
  // "'a'", which also lets trailing blanks through.
  void AddPinRow(const std::string& sqlName, int symbolID = 5) {
    Sql("INSERT INTO Sym_Pins (SymbolID, PinName, Pointx, Pointy, groupID, drawOrder, color) VALUES (" +
        std::to_string(symbolID) + ", " + sqlName + ", 10, 20, -1, 0, 0);");
  }
};

TEST_F(SymbolTableRowsTest, ShapeRowsMakeTheirKindsAndOnlyALineTakesTheFixedRotation) {
  // Six rows belong to symbol 5, but only four objects come out: a row whose shape type gives no
  // object is passed over without stopping the rows after it. Kinds 0 and 4 are the ones that
  // never appear.
  AddShapeRow("[GraphicObjects]", 4, 1);
  AddShapeRow("[GraphicObjects]", 0, 1);
  AddShapeRow("[GraphicObjects]", 9, 1);
  AddShapeRow("[GraphicObjects]", 1, 1);
  AddShapeRow("[GraphicObjects]", 2, 1);
  AddShapeRow("[GraphicObjects]", 3, 1);
  AddShapeRow("[GraphicObjects]", 1, 1, 6);  // another symbol's
  glyfedx::CSymbolTemplate symbol;
  kettrin::Restore(*Sets().GetGraphObjectSet(), symbol, 5);
  const auto objects = Objects(symbol);
  ASSERT_EQ(objects.size(), 4u);
  std::vector<int> kinds;
  for (const TGraphicObject* o : objects) {
    kinds.push_back(o->GetKind());
    // The flag is the column turned round: a fixed rotation of 1 gives m_bRotatable 0. Every row
    // here stores 1, so the 1 expected for the other kinds shows that the column is ignored for
    // them.
    EXPECT_EQ(int(o->m_bRotatable), o->GetKind() == glyfedx::kKindLine ? 0 : 1) << o->GetKind();
    EXPECT_EQ(o->m_nThickness, 3);
    EXPECT_EQ(o->m_crColor, 255u);
    EXPECT_EQ(o->m_crFill, 65280u);
    EXPECT_EQ(o->m_bFilled, 1);
  }
  // All rows share drawOrder 0, so the kinds are sorted to keep the check independent of the order
  // in which the objects were added.
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 9}));
  for (const TGraphicObject* o : objects)
    if (o->IsArc()) {
      // The cast holds only because IsArc was asked first. Points 1 and 2 are the corners of the
      // arc's box, points 3 and 4 its start and end.
      const auto& arc = static_cast<const glyfedx::TArc&>(*o);
      EXPECT_EQ(arc.m_ptCorner1, (glyfedx::Point{1, 2}));
      EXPECT_EQ(arc.m_ptCorner2, (glyfedx::Point{30, 40}));
      EXPECT_EQ(arc.m_ptArcStart, (glyfedx::Point{5, 6}));
      EXPECT_EQ(arc.m_ptArcEnd, (glyfedx::Point{7, 8}));
    }
}

TEST_F(SymbolTableRowsTest, ConditionalRowsCarryTheirConditions) {
  // The numbers differ from column to column, and the two visibility flags are opposite, so a
  // value read from a neighbouring column would fail a check below.
  Sql("INSERT INTO [GraphicObjectsConditional] (SymbolID, ShapeType, Point1x, Point1y, Point2x, "
      "Point2y, groupID, drawOrder, [dig cond pinname], [state op param], condition, operation, "
      "[op value], [cond value], [true fill color], [false border color], [visible true], "
      "[visible false]) VALUES (5, 2, 0, 0, 10, 10, -1, 0, 'EN', 'RUN', 3, 8, 2, 1, 77, 88, 0, 1);");
  glyfedx::CSymbolTemplate symbol;
  kettrin::Restore(*Sets().GetGraphicObjectsConditionalSet(), symbol, 5);
  const auto objects = Objects(symbol);
  ASSERT_EQ(objects.size(), 1u);
  const TGraphicObject& o = *objects[0];
  EXPECT_TRUE(o.IsRectangle());
  EXPECT_EQ(o.m_strCondPin, "EN");
  EXPECT_EQ(o.m_strOpState, "RUN");
  EXPECT_EQ(o.m_nCondition, 3);
  EXPECT_EQ(o.m_nOpType, 8);
  EXPECT_EQ(o.m_nOpValue, 2);
  EXPECT_EQ(o.m_nCondValue, 1);
  EXPECT_EQ(o.m_crTrueFill, 77u);
  EXPECT_EQ(o.m_crFalseBorder, 88u);
  EXPECT_EQ(o.m_bVisibleTrue, 0);
  EXPECT_EQ(o.m_bVisibleFalse, 1);
}

TEST_F(SymbolTableRowsTest, ATextRowWithoutFontInfoHasNoFontOfItsOwnButKeepsItsFixedRotation) {
  // Both rows carry a face name and a height of -20, so only useFontInfo can decide whether a font
  // is made. The blanks after 'plain' have to be trimmed on the way in.
  Sql("INSERT INTO [Text Blocks] (SymbolID, theText, useFontInfo, Point1x, Point1y, Point2x, "
      "Point2y, groupID, drawOrder, lfFaceName, lfHeight, [fixed rotation]) VALUES "
      "(5, 'plain   ', 0, 1, 2, 30, 12, -1, 0, 'Arial', -20, 1),"
      "(5, 'own', 1, 1, 2, 30, 12, -1, 1, 'A face name of far more than thirty-one letters', -20, 0);");
  glyfedx::CSymbolTemplate symbol;
  kettrin::Restore(*Sets().GetTextBlockSet(), symbol, 5);
  const auto objects = Objects(symbol);
  ASSERT_EQ(objects.size(), 2u);
  for (const TGraphicObject* o : objects) {
    const auto& text = static_cast<const glyfedx::TTextField&>(*o);
    EXPECT_EQ(text.m_rcBounds, (glyfedx::Rect{1, 2, 30, 12}));
    // This branch is reached only if the trailing blanks were cut; otherwise the row falls into
    // the other branch and stops at its name check.
    if (text.m_strText == "plain") {
      EXPECT_EQ(text.m_bUseCustomFont, 0);
      EXPECT_EQ(text.m_cf.logFont, nullptr);
      EXPECT_EQ(text.m_bRotatable, 0);
    } else {
      ASSERT_EQ(text.m_strText, "own");
      ASSERT_NE(text.m_cf.logFont, nullptr);
      // The restored face name is cut to 31 letters, which here ends in the middle of "than".
      EXPECT_EQ(text.m_cf.logFont->faceName, "A face name of far more than th");
      EXPECT_EQ(text.m_cf.logFont->height, -20);
      EXPECT_EQ(text.m_bRotatable, 1);
    }
  }
}

TEST_F(SymbolTableRowsTest, PinIDsGoByNameWithoutCaseWhileTheUnmatchedDeleteNeedsTheExactName) {
  AddPinRow("'a'");
  // The database assigns the ID, so it is read back rather than assumed.
  const std::int64_t rowA = Rows("Sym_Pins").at(0).at("ID").AsInt64();
  auto upper = MakePin("A", 0, 0);
  auto lower = MakePin("a", 0, 32);
  // Two pins that differ only in case both match the row 'a' and end up with the same record ID;
  // the first match does not use the row up.
  kettrin::CopyPinIDs(*Sets().GetSymbolPinSet(), {upper.get(), lower.get()}, 5);
  EXPECT_EQ(upper->m_nPinRecordID, rowA);
  EXPECT_EQ(lower->m_nPinRecordID, rowA);

  // Kept for the pin of exactly its name, or of its ID; gone for a namesake in another case.
  upper->m_nPinRecordID = -1;
  kettrin::DeleteUnmatchedPins(*Sets().GetSymbolPinSet(), {lower.get()}, 5);
  EXPECT_EQ(Count("Sym_Pins"), 1);
  upper->m_nPinRecordID = static_cast<std::int32_t>(rowA);
  kettrin::DeleteUnmatchedPins(*Sets().GetSymbolPinSet(), {upper.get()}, 5);
  EXPECT_EQ(Count("Sym_Pins"), 1);
  upper->m_nPinRecordID = -1;
  // With the ID back at -1 only the name is left to match, and "A" is not "a".
  kettrin::DeleteUnmatchedPins(*Sets().GetSymbolPinSet(), {upper.get()}, 5);
  EXPECT_EQ(Count("Sym_Pins"), 0);
}

TEST_F(SymbolTableRowsTest, TheIDDeleteKeepsOnlyRowsAPinHasAndAMoveTakesOnlyTheOldIDsRows) {
  AddPinRow("'X'");
  AddPinRow("'Y'");
  AddPinRow("'X'", 6);
  const std::vector<Row> rows = Rows("Sym_Pins");
  // The pin has the ID of the first row read and the name of the second. If the name counted as
  // well, both rows of symbol 5 would stay and the count would be 2.
  auto x = MakePin("Y", 0, 0);  // the name does not count here
  x->m_nPinRecordID = static_cast<std::int32_t>(rows.at(0).at("ID").AsInt64());
  kettrin::DeleteUnmatchedIDs(*Sets().GetSymbolPinSet(), {x.get()}, 5);
  EXPECT_EQ(Count("Sym_Pins", db::Condition::Eq("SymbolID", 5)), 1);
  EXPECT_EQ(Count("Sym_Pins", db::Condition::Eq("SymbolID", 6)), 1);

  // The old ID comes first, the new one second. Only the row that survived the delete is left to
  // move, hence one row under 7.
  kettrin::MoveToSymbol(*Sets().GetSymbolPinSet(), 5, 7);
  EXPECT_EQ(Count("Sym_Pins", db::Condition::Eq("SymbolID", 5)), 0);
  EXPECT_EQ(Count("Sym_Pins", db::Condition::Eq("SymbolID", 7)), 1);
  EXPECT_EQ(Count("Sym_Pins", db::Condition::Eq("SymbolID", 6)), 1);
}

TEST_F(SymbolTableRowsTest, DeletesTouchOnlyTheirSymbolsRowsAndAPolygonsPointsGoWithIt) {
  // SQL doubles the apostrophe, so the stored name is P'Q, and the deletes below get it undoubled.
  // The symbol P stands beside it to show that a name is matched whole and not by its beginning.
  Sql("INSERT INTO Polygon (ID, [Symbol Name], groupID, drawOrder) VALUES (1, 'P''Q', -1, 0), (2, 'P', -1, 0);"
      "INSERT INTO PolyPoints (PolyID, x, y) VALUES (1, 0, 0), (1, 5, 5), (2, 9, 9);"
      "INSERT INTO GraphicGroup ([Symbol Name], groupID, drawOrder) VALUES ('P''Q', -1, 0), ('P', -1, 0);"
      "INSERT INTO [Text Blocks] (SymbolID, theText) VALUES (5, 'a'), (6, 'b');");
  kettrin::DeleteBySymbolName(*Sets().GetPolygonSet(), "P'Q");
  kettrin::DeleteBySymbolName(*Sets().GetGraphicGroupSet(), "P'Q");
  kettrin::DeleteBySymbolID(*Sets().GetTextBlockSet(), 5);
  // A failing delete reports a message instead of throwing, so the empty list is what shows that
  // the apostrophe did no harm to the statement.
  EXPECT_TRUE(Messages().messages.empty());
  // One value per query, in order: polygon P stays, and so does the single point of polygon 2,
  // while both points of polygon 1 are gone.
  EXPECT_EQ(Sql("SELECT [Symbol Name] FROM Polygon; SELECT PolyID FROM PolyPoints;"
                "SELECT [Symbol Name] FROM GraphicGroup; SELECT SymbolID FROM [Text Blocks];"),
            "P\n2\nP\n6\n");
}

TEST_F(SymbolTableRowsTest, AFailedDeleteOutsideAStoreIsReportedAndKeepsTheRows) {
  // The trigger refuses only the row 'b'. Row 'a' could be deleted, so finding both rows
  // afterwards shows that the delete takes effect as a whole or not at all.
  Sql("INSERT INTO [Text Blocks] (SymbolID, theText) VALUES (5, 'a'), (5, 'b');"
      "CREATE TRIGGER keep_texts BEFORE DELETE ON [Text Blocks] WHEN old.theText = 'b' "
      "BEGIN SELECT RAISE(ABORT, 'no'); END;");
  kettrin::DeleteBySymbolID(*Sets().GetTextBlockSet(), 5);
  // Nothing is thrown to the caller; this one message is how the failure shows.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"exception in CSymbolSelectDlg::OnDelete"});
  EXPECT_EQ(Count("[Text Blocks]"), 2);
}

TEST_F(SymbolTableRowsTest, TableExistsAndAMissingIndex) {
  // A null database is a permitted argument and counts as having no table.
  EXPECT_FALSE(kettrin::TableExists(nullptr, "Sym_Pins"));
  db::Database* database = kettrin::KettrinContext::Get().GetDatabase();
  EXPECT_FALSE(kettrin::TableExists(database, "No such table"));
  EXPECT_TRUE(kettrin::TableExists(database, "Sym_Pins"));

  AddPinRow("'P'");
  // The index name in the file is the table name, a colon and the short name; the message below
  // gives only the short name.
  Sql("DROP INDEX [Sym_Pins:SymbolID];");
  // The file is attached again after the drop, and the record set is taken from the context only
  // after that.
  Attach(path);
  glyfedx::CSymbolTemplate symbol;
  kettrin::Restore(*Sets().GetSymbolPinSet(), symbol, 5);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Can't find index SymbolID"});
  // The row 'P' is there, yet nothing is restored: without its index the restore reports and gives
  // up rather than searching the table another way.
  EXPECT_TRUE(symbol.m_ids.empty());
}

TEST_F(SymbolTableRowsTest, APinRowBecomesAPinWithItsRowIDAndTrimmedName) {
  AddPinRow("'CLK   '");
  glyfedx::CSymbolTemplate symbol;
  kettrin::Restore(*Sets().GetSymbolPinSet(), symbol, 5);
  ASSERT_EQ(Objects(symbol).size(), 1u);
  // The list from Objects is a temporary, but the pin itself belongs to the symbol, so the
  // reference stays good after the statement.
  const auto& pin = static_cast<const CPin&>(*Objects(symbol)[0]);
  EXPECT_EQ(pin.m_strName, "CLK");
  EXPECT_EQ(pin.m_ptLocation, (glyfedx::Point{10, 20}));
  EXPECT_EQ(pin.m_nPinRecordID, Rows("Sym_Pins").at(0).at("ID").AsInt64());
  // The restored pin points back at the very template it was added to, so the address is compared.
  EXPECT_EQ(pin.m_pOwner, &symbol);
}

}  // namespace
