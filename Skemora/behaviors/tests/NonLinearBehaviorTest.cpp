// The non-linear resistor, conductor, capacitor and inductor: their equation tails, ".table"
// definitions and copies, and their [DataTable] rows in a real parts database file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CPrimitiveBehavior.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Gives back one reference through Release instead of deleting, since a part may hold the same
// behaviour. It takes none itself, so the code that fills a holder must call Retain.
struct NonLinearReleased {
  void operator()(CElementInList* e) const { e->Release(); }
};
template <class T>
using NonLinearHeld = std::unique_ptr<T, NonLinearReleased>;

// The Retain here is the reference that the returned holder gives back. The name serves as both
// title and refname, set before RebuildValues runs.
NonLinearHeld<CPrimitiveBehaviorNL> MakeNL(int code, const std::string& name) {
  auto* b = dynamic_cast<CPrimitiveBehaviorNL*>(CreateBehaviorByType(code, name));
  EXPECT_NE(b, nullptr);
  b->Retain();
  b->title = name;
  b->refname = name;
  b->RebuildValues();
  return NonLinearHeld<CPrimitiveBehaviorNL>(b);
}

// A part of the document whose two pins sit on the nodes named.
CPart& PartOn(CCktDoc& doc, CBehavior& b, const std::string& name, const char* first,
              const char* second) {
  auto* part = new CPart(&doc);
  part->SetRefName(name);
  auto* pins = new CIntPins;
  for (const char* node : {first, second}) {
    auto* pin = new CIntPin;
    // The pins keep the order of the arguments. With "3" and "5" the R7 row expects V(5,3), the
    // second pin's node first.
    pin->nodeName = node;
    pin->Retain();
    pins->First().Add(pin);
  }
  part->SetPinLists(pins, nullptr);
  // The part gets a reference of its own, counted apart from the one in the caller's holder.
  b.Retain();
  part->SetBehavior(&b);
  b.SetDocument(&doc);
  CCktDoc::AddToSharedList(doc.parts, part);
  return *part;
}

TEST(NonLinearBehavior, TailsNameTheQuantityAndTheFitOfEachKind) {
  CCktDoc doc;
  const struct {
    int code;
    const char* name;
    const char* tail;
  } rows[] = {{60, "R1", " V = fit(I(R1), R1_table )"},
              {64, "R7", " I = fit(V(5,3), R7_table )"},
              {61, "C1", " Q = fit(V(IVM1), C1_table )"},
              {62, "L1", " Flux = fit(I(L1), L1_table )"}};
  for (const auto& row : rows) {
    auto b = MakeNL(row.code, row.name);
    PartOn(doc, *b, row.name, "3", "5");
    EXPECT_TRUE(b->HasTable());
    // The text is dropped here. The call also leaves the table name in dataTable.title, as the
    // next test shows with "R1_table ", and the tails have the same blank before their closing
    // bracket.
    b->GetModelText(0);
    EXPECT_EQ(b->WriteDeviceParams(0, false, false), row.tail) << row.name;
  }
  // With tableMode 0 the equation takes the place of the fit, no ".table" text is made and
  // HasTable turns false, even without a part or document.
  auto r = MakeNL(60, "R1");
  r->tableMode = 0;
  r->equation = "i^2";
  EXPECT_EQ(r->WriteDeviceParams(0, false, false), " V = i^2");
  EXPECT_EQ(r->GetModelText(0), "");
  EXPECT_FALSE(r->HasTable());
}

TEST(NonLinearBehavior, TableDefinitionsCarryTheOrderAndTheLimitsInUse) {
  // The trailing blank is deliberate: GetModelText trims refname to "R1" and then builds the title
  // "R1_table ", which ends in a blank of its own.
  auto r = MakeNL(60, "R1 ");
  r->dataTable.order = 2;
  r->dataTable.dataText = "0 0\n1 1\n2 4";
  EXPECT_EQ(r->GetModelText(0), ".table R1_table \r\n+  order = 2\r\n+ 0 0\r\n+ 1 1\r\n+ 2 4\r\n");
  EXPECT_EQ(r->refname, "R1");
  EXPECT_EQ(r->dataTable.title, "R1_table ");

  // Order 2 was written as an option, but order 3 leaves no "order =" in the text. The limits
  // appear only while their use flags are set; once these are cleared, the stored 5 and -5 are not
  // written.
  r->dataTable.order = 3;
  r->dataTable.useAbove = r->dataTable.useBelow = 1;
  r->dataTable.above = 5;
  r->dataTable.below = -5;
  EXPECT_EQ(r->GetModelText(0),
            ".table R1_table \r\n+  above = 5.000000 below = -5.000000\r\n+ 0 0\r\n+ 1 1\r\n+ "
            "2 4\r\n");
  r->dataTable.useAbove = r->dataTable.useBelow = 0;
  EXPECT_EQ(r->GetModelText(0), ".table R1_table \r\n+ 0 0\r\n+ 1 1\r\n+ 2 4\r\n");

  // The document's suffix goes between the refname and "_table". The 22 characters compared run up
  // to the plus sign that starts the first continuation line.
  CCktDoc doc;
  doc.nodeNameSuffix = "_x1";
  r->SetDocument(&doc);
  EXPECT_EQ(r->GetModelText(0).substr(0, 22), ".table R1_x1_table \r\n+");
  // The document is declared after the behaviour and so destroyed before it; the pointer is
  // cleared so that it does not outlive the document.
  r->SetDocument(nullptr);
}

TEST(NonLinearBehavior, ACopyOwnsItsOwnTable) {
  auto r = MakeNL(60, "R1");
  r->dataTable.order = 2;
  r->dataTable.dataText = "0 0\n1 1";
  r->dataTable.title = "T";
  r->dataTable.above = 7;
  r->dataTable.spare = 4;
  r->equation = "i";
  r->quantityName = "V";
  NonLinearHeld<CPrimitiveBehaviorNL> copy(static_cast<CPrimitiveBehaviorNL*>(r->Clone()));
  copy->Retain();
  EXPECT_EQ(copy->dataTable.dataText, "0 0\n1 1");
  EXPECT_EQ(copy->dataTable.order, 2);
  EXPECT_EQ(copy->dataTable.above, 7);
  EXPECT_EQ(copy->dataTable.spare, 4);
  EXPECT_EQ(copy->dataTable.title, "T");
  EXPECT_EQ(copy->equation, "i");
  EXPECT_EQ(copy->quantityName, "V");
  EXPECT_EQ(copy->modelClass, 13);
  // Changing the source after the clone shows that the copy shares neither the points nor the
  // order.
  r->dataTable.dataText = "9 9";
  r->dataTable.order = 3;
  EXPECT_EQ(copy->dataTable.dataText, "0 0\n1 1");
  EXPECT_EQ(copy->dataTable.order, 2);

  CDataTable table;
  table.dataText = "1 2";
  table.useBelow = 1;
  CDataTable other;
  other.CopyFrom(table);
  table.dataText.clear();
  EXPECT_EQ(other.dataText, "1 2");
  EXPECT_EQ(other.useBelow, 1);
}

// Binary mode keeps line ends untranslated, so two results are equal only if the file's bytes are
// equal. A file that can't be opened gives an empty string.
std::string NonLinearFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class NonLinearStoreTest : public partsdbtest::ConnectedPartsDbTest {};

TEST_F(NonLinearStoreTest, ATableIsOneRowAndComesBack) {
  auto r = MakeNL(60, "R1");
  r->dataTable.order = 2;
  r->dataTable.dataText = "0 0\n1 1";
  r->dataTable.title = "R1_table ";
  ASSERT_TRUE(r->StoreTableDB(2));
  // The points contain a line break, so this single row spans two lines of the expected result.
  // ParentID is the dbID that the store gave the behaviour.
  EXPECT_EQ(Sql("SELECT ParentID, data_text, title, [order] FROM DataTable;"),
            std::to_string(r->dbID) + ",0 0\n1 1,R1_table ,2\n");
  // A second store edits the same row.
  r->dataTable.order = 3;
  ASSERT_TRUE(r->StoreTableDB(1));
  EXPECT_EQ(Count("DataTable"), 1);

  auto back = MakeNL(60, "x");
  // Starts from the opposite mode, so the 1 expected below must come from the restore of a row
  // whose order is 3.
  back->tableMode = 0;
  ASSERT_TRUE(back->RestoreDB(static_cast<std::int64_t>(r->dbID), false));
  EXPECT_EQ(back->tableMode, 1);
  EXPECT_EQ(back->dataTable.order, 3);
  EXPECT_EQ(back->dataTable.dataText, "0 0\n1 1");
  EXPECT_EQ(back->dataTable.title, "R1_table ");
  EXPECT_EQ(back->equation, "");
  EXPECT_EQ(back->modelClass, 13);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(NonLinearStoreTest, AnEquationIsOrderZeroAndRestoresWithoutPoints) {
  auto c = MakeNL(61, "C1");
  c->tableMode = 0;
  c->equation = "1u*v";
  // In equation mode these points must not reach the row: data_text takes the equation and order
  // is 0. On the way back, order 0 sends the text to equation and leaves dataText empty.
  c->dataTable.dataText = "stale";
  ASSERT_TRUE(c->StoreDB(2));
  EXPECT_EQ(Sql("SELECT data_text, [order] FROM DataTable;"), "1u*v,0\n");
  auto back = MakeNL(61, "x");
  ASSERT_TRUE(back->RestoreDB(static_cast<std::int64_t>(c->dbID), false));
  EXPECT_EQ(back->tableMode, 0);
  EXPECT_EQ(back->equation, "1u*v");
  EXPECT_EQ(back->dataTable.dataText, "");
}

TEST_F(NonLinearStoreTest, NoRowOrNoPrimitiveRowAnswersFalse) {
  auto r = MakeNL(60, "R1");
  // The qualified call stores only the base class's part, so the behaviour has a dbID but no
  // DataTable row for RestoreDB to find.
  ASSERT_TRUE(r->CPrimitiveBehavior::StoreDB(2));
  auto back = MakeNL(60, "x");
  EXPECT_FALSE(back->RestoreDB(static_cast<std::int64_t>(r->dbID), false));
  EXPECT_EQ(back->tableMode, 0);
  EXPECT_EQ(back->dataTable.dataText, "");
  EXPECT_FALSE(MakeNL(60, "y")->RestoreDB(std::int64_t{4711}, false));
  EXPECT_FALSE(MakeNL(60, "z")->RestoreFull(r->dbID));
}

TEST_F(NonLinearStoreTest, AFailedTableRowLeavesTheFileAsItWas) {
  Sql("CREATE TRIGGER refuse_table BEFORE INSERT ON DataTable BEGIN SELECT RAISE(ABORT, 'no'); "
      "END;");
  // Read after the trigger is created, because the trigger is itself stored in the file.
  const std::string before = NonLinearFileBytes(path);
  auto r = MakeNL(60, "R1");
  r->dataTable.dataText = "0 0";
  EXPECT_FALSE(r->StoreTableDB(2));
  // The trigger stops only the table row, so whatever was written before it must be undone too:
  // the behaviour ends without an id and the file's bytes are unchanged.
  EXPECT_EQ(r->dbID, -1);
  EXPECT_EQ(Messages().Last().text,
            "Failed to store behavior in CMacroBehavior::StoreDB.  Database may be read-only.");
  EXPECT_EQ(NonLinearFileBytes(path), before);
}

}  // namespace
}  // namespace skemora
