// The two-port table behaviour: its table text read into rows, the ".table" definition and
// device-line tail, the option-line operations, the editor with its question, the circuit-text
// block read back, copies sharing their numbers, and the [DataTable] row in a real parts
// database file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "PartsDbFixture.h"
#include "common/PhaseUnwrap.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CBehPin.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CValue.h"
#include "skemora/TwoPortDialogs.h"

namespace skemora {
namespace {

using platform::testing::Messages;

struct TwoPortReleased {
  void operator()(CElementInList* e) const { e->Release(); }
};
using TwoPortHeld = std::unique_ptr<CTwoPortBehavior, TwoPortReleased>;

// A two-port of the factory with `active` active model pins of its four.
TwoPortHeld MakeTwoPort(const std::string& name, int active = 4) {
  auto* b = dynamic_cast<CTwoPortBehavior*>(CreateBehaviorByType(59, name));
  EXPECT_NE(b, nullptr);
  b->Retain();
  b->deviceType = 59;
  b->refname = name;
  b->title = name;
  b->RebuildValues();
  for (int k = 0; k < 4; ++k) {
    auto* pin = new CBehPin("p" + std::to_string(k), "P" + std::to_string(k),
                            static_cast<std::int16_t>(k < active ? 1 : 0));
    pin->owner = b;
    pin->SetListIndex(b->pins.Add(pin));
    pin->Retain();
  }
  return TwoPortHeld(b);
}

TEST(TwoPortBehavior, TableDefinitionsHaveTheColumnsOfTheActivePins) {
  struct Case {
    const char* name;
    int active;
    const char* text;
    const char* table;
  } cases[] = {
      // A two-port: a comment, the option line and rows of eight values.
      {"N1", 4,
       "! measured\r\n# GHz S MA R 50\r\n1 0.9 -10 0.1 80 0.1 80 0.9 -10\r\n"
       "2 0.8 -20 0.2 70 0.2 70 0.8 -20\r\n",
       ".table N1_table ncol = 9 \r\n"
       "+ 1.000000\t0.900000\t-10.000000\t0.100000\t80.000000\t0.100000\t80.000000\t0.900000\t"
       "-10.000000\r\n"
       "+ 2.000000\t0.800000\t-20.000000\t0.200000\t70.000000\t0.200000\t70.000000\t0.800000\t"
       "-20.000000\r\n"},
      // A one-port: one pair a row; scale suffixes read, "%f" written; a frequency of 0 or
      // below and a frequency alone make no line; comment lines pass.
      {"N2", 2, "# MHz S RI R 75\n1G 0.5 0.25\n; a comment\n0 9 9\n-1 9 9\n3\n2k 0.4 0.2\n",
       ".table N2_table ncol = 3 \r\n+ 1000000000.000000\t0.500000\t0.250000\r\n"
       "+ 2000.000000\t0.400000\t0.200000\r\n"},
      // Words past four pairs are ignored; an odd count leaves its last second value 0.
      {"N3", 4, "1 1 2 3 4 5 6 7 8 9 10\n2 1 2 3\n",
       ".table N3_table ncol = 9 \r\n"
       "+ 1.000000\t1.000000\t2.000000\t3.000000\t4.000000\t5.000000\t6.000000\t7.000000\t"
       "8.000000\r\n"
       "+ 2.000000\t1.000000\t2.000000\t3.000000\t0.000000\t0.000000\t0.000000\t0.000000\t"
       "0.000000\r\n"},
      // A text without rows: the header and a bare continuation mark.
      {"N4", 2, "! nothing yet\n# hz s ri r 50\n", ".table N4_table ncol = 3 \r\n+ "},
      // Neither a two-port nor a one-port: no table at all.
      {"N5", 3, "1 0.5 0\n", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TwoPortHeld b = MakeTwoPort(k.name, k.active);
    b->tableText = k.text;
    EXPECT_EQ(b->GetTableText(), k.table);
    EXPECT_EQ(b->HasTable(), k.active == 4 || k.active == 2);
  }
}

TEST(TwoPortBehavior, AnglesCrossingHalfATurnAreUnwrapped) {
  TwoPortHeld b = MakeTwoPort("N1 ", 2);
  b->tableText = "1 1 170\n2 1 -170\n3 1 -150\n4 1 170\n";
  const std::string table = b->GetTableText();
  EXPECT_EQ(b->refname, "N1");
  EXPECT_NE(table.find("+ 2.000000\t1.000000\t190.000000\r\n"), std::string::npos) << table;
  // The turn carries over to the rows after the crossing, and is given back when they cross
  // back.
  EXPECT_NE(table.find("+ 3.000000\t1.000000\t210.000000\r\n"), std::string::npos) << table;
  EXPECT_NE(table.find("+ 4.000000\t1.000000\t170.000000\r\n"), std::string::npos) << table;

  EXPECT_DOUBLE_EQ(common::UnwrapPhaseStep(-170, 170, 170), 190);
  EXPECT_DOUBLE_EQ(common::UnwrapPhaseStep(170, -170, -170), -190);
  // A step below five eighths of a turn is a real change.
  EXPECT_DOUBLE_EQ(common::UnwrapPhaseStep(-100, 100, 100), -100);
}

TEST(TwoPortBehavior, TheLineTailNamesTheTableAndAlwaysGivesTheFourSettings) {
  TwoPortHeld b = MakeTwoPort("N1   ");
  const std::string tail = b->WriteDeviceParams(0, false, false);
  EXPECT_EQ(tail.rfind("N1_table", 0), 0u) << tail;
  EXPECT_NE(tail.find("resistance"), std::string::npos) << tail;
  EXPECT_NE(tail.find("freq-units"), std::string::npos) << tail;
  EXPECT_EQ(b->refname, "N1");
  for (const CValue* v : b->values) EXPECT_TRUE(v->IsGiven());
}

// The option line ends at its first "!": the comment gives neither resistance nor unit.
TEST(TwoPortBehavior, TheOptionLineEndsAtItsComment) {
  struct Case {
    const char* line;
    const char* unit;
    const char* resistance;
    bool magnitude, decibels;
  } cases[] = {
      {"# GHz S MA R 50", "ghz", "50", true, false},
      {"#mhz s db r 75!", "mhz", "75", false, true},
      {"# hz s ri", "hz", "", false, false},
      {"# khz r 50 ! comment", "khz", "50", false, false},
      {"# s ma r 50 ! from the 2ghz sweep", "", "50", true, false},
      {"", "", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const TwoPortOptions read = ParseOptionLine(c.line);
    EXPECT_EQ(read.unit, c.unit);
    EXPECT_EQ(read.resistance, c.resistance);
    EXPECT_EQ(read.magnitude, c.magnitude);
    EXPECT_EQ(read.decibels, c.decibels);
  }
  EXPECT_EQ(GetOptionLine("! Touchstone\n  # GHz S MA R 50\n1 0.9 -10 0 0 3 80 0 0\n"), "# ghz s ma r 50");
  EXPECT_EQ(GetOptionLine("! Touchstone\n1 0.9 -10 0 0 3 80 0 0\n"), "");
}

TEST(TwoPortBehavior, TheOptionLineIsReadAndFoundAmongTheLines) {
  const TwoPortOptions mhz = ParseOptionLine("  # MHz S DB R 75 ");
  EXPECT_EQ(mhz.unit, "mhz");
  EXPECT_EQ(mhz.resistance, "75");
  EXPECT_TRUE(mhz.decibels);
  EXPECT_FALSE(mhz.magnitude);
  const TwoPortOptions bare = ParseOptionLine("# s");
  EXPECT_EQ(bare.unit, "");
  EXPECT_EQ(bare.resistance, "");
  EXPECT_FALSE(bare.magnitude || bare.decibels);

  const std::string text =
      "! First\r\n\r\n  # GHz S MA R 50\r\n; note\r\n1 2 3\r\n# HZ S RI R 1\r\n";
  EXPECT_EQ(GetOptionLine(text), "# ghz s ma r 50");
  EXPECT_EQ(GetLinesBeforeOptionLine(text), "! first\r\n");
  EXPECT_EQ(GetLinesAfterOptionLine(text), "1 2 3\r\n# hz s ri r 1\r\n");
  EXPECT_EQ(GetOptionLine("1 2 3\n"), "");

  EXPECT_EQ(LinesToContinuation("a\r\nb\rc\n\nd"), "a\r\n+ b\r\n+ c\r\n+ \r\n+ d\r\n");
  EXPECT_EQ(DataRowsToContinuation("  1 2\n! x\n.!y\n.5 1\n-1 2\n+3 4\nabc\n"),
            "1 2\r\n+ .5 1\r\n+ -1 2\r\n+ +3 4\r\n");
}

TEST(TwoPortBehavior, ACopySharesItsNumbersAndKeepsItsOwnText) {
  TwoPortHeld b = MakeTwoPort("N1", 2);
  b->tableText = "1 0.5 10\n";
  TwoPortHeld copy(static_cast<CTwoPortBehavior*>(b->Clone()));
  copy->Retain();
  EXPECT_EQ(copy->modelClass, 12);
  EXPECT_EQ(copy->tableText, "1 0.5 10\n");
  b->tableText = "1 0.7 10\n2 0.6 20\n";
  b->GetTableText();
  EXPECT_EQ(copy->RowCount(), 0);  // the count of rows read is each holder's own
  EXPECT_DOUBLE_EQ(copy->FirstValues(0).GetAt(1), 0.6);
  EXPECT_EQ(copy->tableText, "1 0.5 10\n");
  b.reset();  // the arrays outlive the first holder
  copy->GetTableText();
  EXPECT_DOUBLE_EQ(copy->FirstValues(0).GetAt(0), 0.5);
}

// The dialog as a double: it records what it was shown and answers with `answer`.
struct ScriptedTwoPortDialog final : TwoPortDialogs {
  ScriptedTwoPortDialog() { Behaviors().twoPortDialogs = this; }
  ~ScriptedTwoPortDialog() override { Behaviors().twoPortDialogs = nullptr; }
  ScriptedTwoPortDialog(const ScriptedTwoPortDialog&) = delete;
  ScriptedTwoPortDialog& operator=(const ScriptedTwoPortDialog&) = delete;
  bool EditTwoPortData(TwoPortEdit& edit) override {
    shown = edit;
    ++calls;
    if (!ok) return false;
    edit = answer;
    return true;
  }
  TwoPortEdit shown, answer;
  bool ok = true;
  int calls = 0;
};

TEST(TwoPortBehavior, TheEditorShowsTheSettingsAndAsksWhenTheOptionLineDisagrees) {
  ScriptedTwoPortDialog dialog;
  CCktDoc doc;
  TwoPortHeld b = MakeTwoPort("N1");
  b->SetDocument(&doc);
  b->SetParamValue("freq-units", "mhz");
  b->SetParamValue("DB-phase", "True");
  b->SetParamValue("resistance", "75");
  const std::string text = "! Kept As Typed\r\n# MHz S DB R 75\r\n\r\n; note\r\n1 0.5 10\r\n";
  b->tableText = text;

  // Cancel changes nothing.
  dialog.ok = false;
  b->EditProperties(&doc, nullptr, nullptr);
  EXPECT_EQ(dialog.shown.unitIndex, 1);
  EXPECT_EQ(dialog.shown.format, 2);
  EXPECT_EQ(dialog.shown.resistance, "75");
  EXPECT_EQ(dialog.shown.refName, "N1");
  EXPECT_FALSE(doc.IsModified());

  // The dialog agreeing with the option line asks nothing.
  dialog.ok = true;
  dialog.answer = dialog.shown;
  b->EditProperties(&doc, nullptr, nullptr);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(b->tableText, text);
  EXPECT_TRUE(doc.IsModified());

  // Re/Im in the dialog: the question; No rewrites the option line alone.
  dialog.answer.format = 0;
  Messages().Script({platform::Answer::No});
  b->EditProperties(&doc, nullptr, nullptr);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_NE(Messages().Last().text.find("#-sign text"), std::string::npos);
  EXPECT_EQ(b->tableText, "! Kept As Typed\r\n# MHz S RI R 75\r\n\r\n; note\r\n1 0.5 10\r\n");
  EXPECT_EQ(b->GetParamValueText("DB-phase"), "false");

  // Yes takes the option line's settings and keeps the text.
  Messages().messages.clear();
  dialog.answer.tableText = "# GHz S MA R 50\n1 0.5 10\n";
  dialog.answer.format = 0;
  dialog.answer.unitIndex = 3;
  Messages().Script({platform::Answer::Yes});
  b->EditProperties(&doc, nullptr, nullptr);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(b->tableText, "# GHz S MA R 50\n1 0.5 10\n");
  EXPECT_EQ(b->GetParamValueText("freq-units"), "ghz");
  EXPECT_EQ(b->GetParamValueText("resistance"), "50");
  const CValue* magnitude = b->values[2];
  EXPECT_TRUE(magnitude->GetFlag());
  Messages().messages.clear();

  // Any unit text but the four selects "Hz"; without an option line nothing is asked.
  b->SetParamValue("freq-units", "THz");
  b->tableText = "1 0.5 10\n";
  dialog.answer = TwoPortEdit{"N1", 0, 1, "1 0.5 10\n", "50"};
  b->EditProperties(&doc, nullptr, nullptr);
  EXPECT_EQ(dialog.shown.unitIndex, 3);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(b->GetParamValueText("freq-units"), "GHz");
  b->SetDocument(nullptr);
}

std::string TwoPortFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class TwoPortStoreTest : public partsdbtest::ConnectedPartsDbTest {};

TEST_F(TwoPortStoreTest, TheTableTextIsOneRowOfOrderThreeAndComesBack) {
  TwoPortHeld b = MakeTwoPort("N1");
  b->tableText = "# GHz S MA R 50\r\n1 0.9 -10 0.1 80 0.1 80 0.9 -10\r\n";
  ASSERT_TRUE(b->StoreDB(2));
  EXPECT_EQ(Sql("SELECT ParentID, [order] FROM DataTable;"), std::to_string(b->dbID) + ",3\n");
  EXPECT_GE(b->dataRowID, 0);
  b->tableText = "1 0.5 0 0.5 0 0.5 0 0.5 0\r\n";
  ASSERT_TRUE(b->StoreDB(1));
  EXPECT_EQ(Count("DataTable"), 1);

  TwoPortHeld back = MakeTwoPort("x");
  back->modelClass = 0;
  ASSERT_TRUE(back->RestoreDB(static_cast<std::int64_t>(b->dbID), false));
  EXPECT_EQ(back->tableText, "1 0.5 0 0.5 0 0.5 0 0.5 0\r\n");
  EXPECT_EQ(back->modelClass, 12);
  EXPECT_EQ(back->dataRowID, -1);
  EXPECT_FALSE(MakeTwoPort("y")->RestoreDB(std::int64_t{4711}, false));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(TwoPortStoreTest, AFailedTableRowLeavesTheFileAsItWas) {
  Sql("CREATE TRIGGER refuse_table BEFORE INSERT ON DataTable BEGIN SELECT RAISE(ABORT, 'no'); "
      "END;");
  const std::string before = TwoPortFileBytes(path);
  TwoPortHeld b = MakeTwoPort("N1");
  b->tableText = "1 0.5 0\n";
  EXPECT_FALSE(b->StoreDB(2));
  EXPECT_EQ(Messages().Last().text,
            "Failed to store behavior in CMacroBehavior::StoreDB.  Database may be read-only.");
  EXPECT_EQ(TwoPortFileBytes(path), before);
}

}  // namespace
}  // namespace skemora
