// Behaviours restored from rows the test writes into a copy of the starter parts database:
// pins by ordinal, value rows by array index and parameter id, unknown parameters, the
// non-linear model's expression row, a positioned restore and a missing row.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StarterDatabaseCopy.h"
#include "kettrin/BehaviorFactory.h"
#include "kettrin/KettrinContext.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/PartsLookups.h"

namespace kettrin {
namespace {

using platform::testing::Messages;
using skemora::CBehavior;
using skemora::CPrimitiveBehavior;

// Supplies one small diode, always under id 910, and value rows owned by it. A test calls AddDiode
// before adding rows, as they refer to that id.
class BehaviorRestoreTest : public testing::StarterDatabaseCopy {
 protected:
  // A diode model D1 (SimModels 910, PrimSimModels 910) without a process model.
  void AddDiode() {
    // The model and its primitive row share the id 910, and a SpiceModelID of -1 means that no
    // process model is bound.
    Sql("INSERT INTO SimModels (id, Name, [Internal Type]) VALUES (910, 'D1', 6);"
        "INSERT INTO PrimSimModels (id, [Model Type], parentID, SpiceModelID) "
        "VALUES (910, 6, 910, -1);");
  }
  // The table position of the diode's keyword (what ParamValues2 keeps as paramID).
  static int DiodeSlot(const std::string& keyword) {
    // The position is looked up in the device table of a newly made diode, so the tests hold no
    // fixed index. An unknown keyword gives -1, which the caller has to check.
    std::unique_ptr<CBehavior> d(CreateBehaviorForModelType(6));
    const common::ParamTable table = d->deviceRecord->params;
    for (std::size_t i = 0; i < table.size(); ++i)
      if (table[i].keyword == keyword) return static_cast<int>(i);
    return -1;
  }
  void AddValueRow(int paramID, int arrayIndex, const std::string& text) {
    Sql("INSERT INTO ParamValues2 (bGiven, ownerID, modelClass, paramID, arrayIndex, stringVal, "
        "valueType) VALUES (1, 910, 0, " +
        std::to_string(paramID) + ", " + std::to_string(arrayIndex) + ", '" + text + "', 4);");
  }
};

TEST_F(BehaviorRestoreTest, PinsTakeTheirOrdinalsLeavingGapsAndTheLaterRowOfAnOrdinal) {
  AddDiode();
  // "first" and "B" share ordinal 1, ordinal 2 is missing and one ordinal is negative. The later
  // row wins, slot 2 stays null, the -1 row is dropped, and the size is the highest ordinal plus
  // one, 4.
  Sql("INSERT INTO Pins (name, ord, parentID, active) VALUES ('A', 0, 910, 1), "
      "('first', 1, 910, 1), ('B', 1, 910, 1), ('C', 3, 910, 1), ('skipped', -1, 910, 1);");
  std::unique_ptr<CBehavior> b(CreateBehaviorByID(910));
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->pins.GetSize(), 4);
  EXPECT_EQ(b->GetModelPin(0)->name, "A");
  EXPECT_EQ(b->GetModelPin(1)->name, "B");
  EXPECT_EQ(b->GetModelPin(2), nullptr);
  EXPECT_EQ(b->GetModelPin(3)->name, "C");
}

TEST_F(BehaviorRestoreTest, TwoPinsOfOneNameEndDistinct) {
  AddDiode();
  Sql("INSERT INTO Pins (name, ord, parentID, active) VALUES ('X', 0, 910, 1), "
      "('X', 1, 910, 1);");
  std::unique_ptr<CBehavior> b(CreateBehaviorByID(910));
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->pins.GetSize(), 2);
  // Only the difference matters here; the exact suffixes are checked in the pin tests of the
  // behaviour base.
  EXPECT_NE(b->GetModelPin(0)->name, b->GetModelPin(1)->name);
}

TEST_F(BehaviorRestoreTest, AValueRowIsMatchedByItsParameterWhereverItsIndexPoints) {
  AddDiode();
  const int area = DiodeSlot("area");
  ASSERT_GE(area, 0);
  AddValueRow(area, 0, "3");  // array index 0 is another parameter's slot
  std::unique_ptr<CBehavior> b(CreateBehaviorByID(910));
  auto* d = dynamic_cast<CPrimitiveBehavior*>(b.get());
  ASSERT_NE(d, nullptr);
  // The parameter id decides where the text goes. The row's array index points to slot 0, so
  // trusting the index would have filled another parameter.
  const skemora::CValue* v = d->GetParamByTableIndex(area);
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->IsGiven());
  EXPECT_EQ(v->GetText(), "3");
  EXPECT_FALSE(d->values[0]->IsGiven());
  EXPECT_EQ(d->GetProcessModel(), nullptr);
  EXPECT_EQ(d->processModelID, -1);
}

TEST_F(BehaviorRestoreTest, AnUnknownParameterIsShownWhileBoxesAreOnAndAlwaysLogged) {
  AddDiode();
  // No diode parameter has the id 999. The row is reported and skipped, and the rest of the model
  // is still restored.
  AddValueRow(999, 0, "1");
  const std::string text = "model: D1.Invalid old parameter id 999.  Use device editor to fix.";
  std::unique_ptr<CBehavior> b(CreateBehaviorByID(910));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{text});
  EXPECT_EQ(KettrinContext::Get().errorLog.GetText(), text + "\r\n");

  Messages().Clear();
  // With boxes off the message is no longer shown but is still logged. The log was not cleared in
  // between, so it holds the same line twice.
  KettrinContext::Get().messageBoxes = false;
  b.reset(CreateBehaviorByID(910));
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(KettrinContext::Get().errorLog.GetText(), text + "\r\n" + text + "\r\n");
}

TEST_F(BehaviorRestoreTest, ANonLinearRowOfOrderZeroIsAnExpression) {
  // The decoy DataTable row has the ID 920 but belongs to parent 1, so a look-up by ID would
  // return "wrong". The right row is found through its ParentID.
  Sql("INSERT INTO SimModels (id, Name, [Internal Type]) VALUES (920, 'RNL', 60);"
      "INSERT INTO PrimSimModels (id, [Model Type], parentID, SpiceModelID) "
      "VALUES (920, 60, 920, -1);"
      "INSERT INTO DataTable (ID, data_text, [order], ParentID) VALUES (920, 'wrong', 2, 1);"
      "INSERT INTO DataTable (data_text, [order], ParentID, title) VALUES ('V = I*3', 0, 920, "
      "'t');");
  std::unique_ptr<CBehavior> b(CreateBehaviorByID(920));
  auto* nl = dynamic_cast<skemora::CPrimitiveBehaviorNL*>(b.get());
  ASSERT_NE(nl, nullptr);
  // The order column selects the form: 0 means that the row's text is an expression, so it goes to
  // equation and tableMode stays 0.
  EXPECT_EQ(nl->tableMode, 0);
  EXPECT_EQ(nl->equation, "V = I*3");
  EXPECT_EQ(nl->behaviorKind, 13);
  EXPECT_EQ(nl->classCode, 13);
}

TEST_F(BehaviorRestoreTest, APositionedRestoreLeavesTheSetOnItsRow) {
  AddDiode();
  skemora::CSimModSet& set = *pdb->GetSimModSet();
  // The set must stand on the row before the restore, because the true passed below tells
  // RestoreDB to read the current row of the shared set.
  ASSERT_TRUE(skemora::SeekRecordByID(set, 910));
  CBehavior b;
  ASSERT_TRUE(b.RestoreDB(std::int64_t{910}, true));
  EXPECT_EQ(b.title, "D1");
  EXPECT_TRUE(set.IsOpen());
  EXPECT_EQ(set.m_id, 910);
  // The positioned restore leaves the set open for its caller, so closing it is the test's task.
  set.CloseIfOpen();
}

TEST_F(BehaviorRestoreTest, AnIdWithoutARowChangesNothing) {
  CBehavior b;
  b.title = "kept";
  b.dbID = 5;
  // The missing row is noticed before anything is written, so title and id keep their values and
  // the caller gets false and a message.
  EXPECT_FALSE(b.RestoreDB(std::int64_t{99999}, false));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Simulation Model Not Found, CBehavior::RestoreDB"});
  EXPECT_EQ(b.title, "kept");
  EXPECT_EQ(b.dbID, 5);
}

TEST_F(BehaviorRestoreTest, ATwoPortTakesItsDataRow) {
  // The data row's id differs from its owner's, so only its ParentID finds it.
  Sql("INSERT INTO DataTable (ID, data_text, [order], ParentID) VALUES (77, 'other', 3, 5);"
      "INSERT INTO SimModels (id, Name, [Internal Type]) VALUES (930, 'S2P', 59);"
      "INSERT INTO PrimSimModels (id, [Model Type], parentID, SpiceModelID) "
      "VALUES (930, 59, 930, -1);"
      "INSERT INTO DataTable (data_text, [order], ParentID) VALUES ('# ghz s ma r 50', 3, 930);");
  std::unique_ptr<CBehavior> b(CreateBehaviorByID(930));
  auto* port = dynamic_cast<skemora::CTwoPortBehavior*>(b.get());
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->tableText, "# ghz s ma r 50");
  EXPECT_EQ(port->behaviorKind, 12);
  EXPECT_EQ(port->classCode, 12);
  // The copy has to carry the table text too, which belongs to the two-port class and not to the
  // base.
  std::unique_ptr<CBehavior> copy(port->CloneForLibrary());
  auto* copied = dynamic_cast<skemora::CTwoPortBehavior*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->tableText, "# ghz s ma r 50");
}

TEST_F(BehaviorRestoreTest, ASubcircuitIsFoundByItsSubcircuitName) {
  Sql("INSERT INTO SimModels (id, Name, [Internal Type]) VALUES (940, 'OPA', 35);"
      "INSERT INTO SubCktText (id, parentID, modelName, modelText) VALUES (41, 940, 'opa', "
      "'.subckt opa a b\n.ends\n');");
  skemora::CMacroBehavior m;
  m.title = "kept";
  // A name that matches nothing returns false and leaves the behaviour as it was.
  EXPECT_FALSE(m.RestoreBySubcktName("nothing"));
  EXPECT_EQ(m.title, "kept");
  // Upper case finds the row stored as "opa". The id 940 then comes from that row's parentID,
  // while 41, the text row's own id, becomes primRecordID.
  ASSERT_TRUE(m.RestoreBySubcktName("OPA"));
  EXPECT_EQ(m.title, "OPA");
  EXPECT_EQ(m.dbID, 940);
  EXPECT_EQ(m.primRecordID, 41);
  EXPECT_EQ(m.text, ".subckt opa a b\n.ends\n");
  EXPECT_EQ(m.behaviorKind, 2);
  EXPECT_EQ(m.classCode, 2);
}

TEST_F(BehaviorRestoreTest, RowLookUpsOfTheModel) {
  CBehavior b;
  b.title = "1N4148";
  // The look-up goes by the title; this behaviour's dbID is still -1.
  EXPECT_EQ(b.GetGutsID(), 24);
  b.title = "no such model";
  EXPECT_EQ(b.GetGutsID(), -1);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Simulation Model Not Found, in GetGutsID"});
  // The starter maps the analog clock (111) to a digital model.
  b.dbID = 111;
  EXPECT_TRUE(b.HasADModelMap());
  b.dbID = 34;
  EXPECT_FALSE(b.HasADModelMap());
  // The look-ups may leave this shared set open, so it is closed before the rows are examined and
  // deleted.
  pdb->GetADmodelMapSet()->CloseIfOpen();

  // The count of all other models' pins is taken beforehand, to show that the deletion touches
  // only those of model 34.
  const std::string others = Sql("SELECT COUNT(*) FROM Pins WHERE parentID <> 34;");
  b.DeletePins(34);
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM Pins WHERE parentID = 34;"), "0\n");
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM Pins WHERE parentID <> 34;"), others);
}

TEST_F(BehaviorRestoreTest, AProcessModelIsFoundByTheModelName) {
  std::unique_ptr<CBehavior> made(CreateBehaviorForModelType(6));
  auto* d = static_cast<CPrimitiveBehavior*>(made.get());
  d->modelname = "D1N4148";
  ASSERT_EQ(d->FindProcessModelByName(), 1);
  EXPECT_EQ(std::to_string(d->processModelID) + "\n",
            Sql("SELECT id FROM SpiceModel WHERE modelName = 'd1n4148';"));
  EXPECT_EQ(platform::AsciiLower(d->processModelName), "d1n4148");
  d->modelname = "none such";
  // This id is set by hand so that the failed search can be seen to return 0 without overwriting
  // it.
  d->processModelID = 3;
  EXPECT_EQ(d->FindProcessModelByName(), 0);
  EXPECT_EQ(d->processModelID, 3);
}

}  // namespace
}  // namespace kettrin
