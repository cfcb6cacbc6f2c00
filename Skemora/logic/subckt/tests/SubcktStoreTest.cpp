// The subcircuit model in a real parts database file, read back with the sqlite3 tool: its
// [File Based Subcircuit] row tied to its SimModels row, stored again, refused stores that leave
// the file as it was, both restores, and the update of a placed model (and of the subcircuits
// nested in it) from its database version.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PartsDbFixture.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "skemora/LogicDialogs.h"
#include "skemora/LogicModels.h"
#include "skemora/ModelContext.h"
#include "skemora/TModelPin.h"
#include "skemora/TSubcktModel.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// An inverter between the ports; the second form has a second inverter after the first.
const std::string kHalfBody =
    " (Interface (port A) (port Y))"
    " (instance U1 (cellRef (string Inverter 7404)))"
    " (net N1 (joined (portRef A) (portRef In (instanceRef U1))))"
    " (net N2 (joined (portRef Y (instanceRef U1)) (portRef Y))))";
// Both bodies start after the circuit name and end with the parenthesis that closes the circuit,
// so a test puts only "(subckt NAME" in front. Their ports are the same, A then Y, so either can
// stand in for the other; the number of sub models, 1 or 2, tells which one a model was built
// from.
const std::string kDoubledBody =
    " (Interface (port A) (port Y))"
    " (instance U1 (cellRef (string Inverter 7404)))"
    " (instance U2 (cellRef (string Inverter 7404)))"
    " (net N1 (joined (portRef A) (portRef In (instanceRef U1))))"
    " (net N2 (joined (portRef Y (instanceRef U1)) (portRef In (instanceRef U2))))"
    " (net N3 (joined (portRef Y (instanceRef U2)) (portRef Y))))";

// A failed read is recorded as a test failure but doesn't stop the test. Comparing whole files
// catches a change in any table, not just in those a test queries.
std::string FileBytes(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(path, bytes));
  return bytes;
}

// The parse works on the text set just before it and takes the title from the circuit name:
// "(subckt KEPT" gives a model titled KEPT.
std::unique_ptr<TSubcktModel> Parsed(const std::string& text) {
  auto model = std::make_unique<TSubcktModel>();
  model->SetText(text);
  model->ParseText(false);
  return model;
}

// A pin the model doesn't give is listed as "-", so the names after it keep their positions.
std::vector<std::string> PinNames(const CBehavior& model) {
  std::vector<std::string> names;
  for (int i = 0; i < model.GetModelPinCount(); ++i)
    names.push_back(model.GetModelPin(i) ? model.GetModelPin(i)->name : "-");
  return names;
}

class SubcktStore : public partsdbtest::ConnectedPartsDbTest {
 protected:
  // The base class connects the database first. The model classes must be registered before any
  // text is parsed, since the bodies name their inverter by cell type. The line terminator and the
  // messages are shared by all tests, so both are put in a known state here.
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    RegisterLogicModels();
    RegisterSubcircuitClasses();
    Context().netlistLineTerminator = "\r\n";
    Messages().Clear();
  }
  // A parsed model of the text stored as new under the title.
  std::unique_ptr<TSubcktModel> Stored(const std::string& text, const std::string& title,
                                       const std::string& path = {}) {
    auto model = Parsed(text);
    // The title is set after the parse, which has just filled it with the circuit name. That is
    // how a text named HALF can be stored under O'Sub.
    model->title = title;
    model->pathName = path;
    // Mode 2 adds a new record. A failure is reported with the title, and the model is returned
    // all the same.
    EXPECT_TRUE(model->StoreDB(2)) << title;
    return model;
  }
  // The tool ends each row with a newline. Without it the value can be put into another query or
  // given to std::stoi. An empty result stays empty.
  std::string Field(const std::string& query) {
    std::string value = Sql(query);
    if (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }
};

TEST_F(SubcktStore, TheSubcircuitRowIsTiedToItsModelRowBothWaysAndEditedInPlace) {
  const std::string text = "(subckt HALF" + kHalfBody;
  auto model = Stored(text, "O'Sub", "sub.ckt");
  const std::string id = Field("SELECT id FROM SimModels WHERE Name = 'O''Sub';");
  // This has to be an ASSERT: std::stoi throws on an empty string, and the id is also spliced into
  // the queries below.
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(model->dbID, std::stoi(id));
  // The owner and the contents are compared inside SQL, so a match prints as 1. The text can stand
  // in the literal as it is because it holds no single quote.
  EXPECT_EQ(Sql("SELECT count(*), parentID = " + id + ", PathName, Name, [File Contents] = '" +
                text + "' FROM [File Based Subcircuit];"),
            "1,1,sub.ckt,O'Sub,1\n");
  const std::string rowID = Field("SELECT id FROM [File Based Subcircuit];");
  // The other direction of the link: gutsID of the SimModels row names the subcircuit row, as
  // parentID of that row names the SimModels row.
  EXPECT_EQ(Field("SELECT gutsID FROM SimModels WHERE id = " + id + ";"), rowID);
  EXPECT_EQ(model->subcktRecordID, std::stoi(rowID));
  EXPECT_EQ(Sql("SELECT PinName FROM DigitalModelPins WHERE modelName = 'O''Sub' ORDER BY number;"),
            "A\nY\n");

  model->pathName = "other.ckt";
  model->subcktText = "(subckt HALF" + kDoubledBody;
  // Mode 1 edits the stored record. The count of 1 and the unchanged row id show that the row was
  // rewritten, not deleted and inserted again.
  ASSERT_TRUE(model->StoreDB(1));
  EXPECT_EQ(Sql("SELECT count(*), id, PathName, length([File Contents]) FROM "
                "[File Based Subcircuit];"),
            "1," + rowID + ",other.ckt," + std::to_string(model->subcktText.size()) + "\n");
  EXPECT_EQ(model->subcktRecordID, std::stoi(rowID));
  // The streamed front() is evaluated only if the check fails, so only when there is a message. It
  // isn't called on an empty list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(SubcktStore, APinListOfATableClassIsNamedFromTheTableBeforeItIsStored) {
  // Class 61, the 7404's row: "In" and "Y".
  auto model = Parsed("(subckt HALF" + kHalfBody);
  // The parse has named the pins A and Y after the ports. With a table class set, the store
  // renames them by position in the model itself as well as in the rows: A becomes In, and Y stays
  // Y.
  model->classID = 61;
  ASSERT_TRUE(model->StoreDB(2));
  EXPECT_EQ(PinNames(*model), (std::vector<std::string>{"In", "Y"}));
  EXPECT_EQ(Sql("SELECT PinName FROM DigitalModelPins WHERE modelName = 'HALF' ORDER BY number;"),
            "In\nY\n");
}

TEST_F(SubcktStore, AStoreThatFailsPartWayLeavesTheFileAsItWas) {
  struct Case {
    const char* trigger;
    const char* message;
  };
  // The first trigger raises an SQL error when the SimModels row is about to be linked to its new
  // subcircuit row. The second raises none: it removes the owning row as soon as the subcircuit
  // row is inserted, and the store must still fail, with a different message.
  const Case cases[] = {
      {"CREATE TRIGGER refuse BEFORE UPDATE OF gutsID ON SimModels BEGIN "
       "SELECT RAISE(ABORT, 'no'); END;",
       kSubcktUpdateFailed},
      {"CREATE TRIGGER vanish AFTER INSERT ON [File Based Subcircuit] BEGIN "
       "DELETE FROM SimModels WHERE id = NEW.parentID; END;",
       kSubcktStoreFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Triggers are part of the database file, so the one from the previous case would still fire
    // if it weren't dropped.
    Sql("DROP TRIGGER IF EXISTS refuse; DROP TRIGGER IF EXISTS vanish;");
    Sql(c.trigger);
    // Taken after the trigger is created, because creating it changes the file too.
    const std::string before = FileBytes(path);
    Messages().Clear();
    auto model = Parsed("(subckt HALF" + kHalfBody);
    model->title = "O'Sub";
    EXPECT_FALSE(model->StoreDB(2));
    EXPECT_EQ(FileBytes(path), before);
    // The insert had already happened when the store failed, so the model must not keep the id of
    // a row that was taken back.
    EXPECT_EQ(model->subcktRecordID, -1);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
  }
}

TEST_F(SubcktStore, BothRestoresGiveTheStoredModelAndAMissingRowChangesNothing) {
  const std::string text = "(subckt HALF" + kHalfBody;
  auto stored = Stored(text, "O'Sub", "sub.ckt");

  TSubcktModel byName;
  // The argument type picks the restore: a std::string looks the model up by name, a 64-bit
  // integer by the id of its SimModels row.
  ASSERT_TRUE(byName.RestoreDB(std::string("O'Sub")));
  EXPECT_EQ(byName.dbName, "O'Sub");
  EXPECT_EQ(byName.title, "O'Sub");
  EXPECT_EQ(byName.pathName, "sub.ckt");
  EXPECT_EQ(byName.subcktText, text);
  EXPECT_EQ(byName.subcktRecordID, stored->subcktRecordID);
  EXPECT_EQ(byName.dbID, stored->dbID);
  EXPECT_EQ(byName.CBehavior::modelClass, 7);
  EXPECT_EQ(PinNames(byName), (std::vector<std::string>{"A", "Y"}));
  // The restored text is still "(subckt HALF" with no dbname. The one looked for below comes from
  // the model's dbName when its text is written out.
  byName.ParseText(false);
  EXPECT_NE(byName.GetSubcircuitText().find("(dbname O'Sub)"), std::string::npos);

  TSubcktModel byOwner;
  // Marked as parsed beforehand to show that the restore resets the mark; the text is new, so an
  // inner circuit has yet to be built from it.
  byOwner.parsed = 1;
  ASSERT_TRUE(byOwner.RestoreDB(std::int64_t{stored->dbID}));
  EXPECT_EQ(byOwner.dbName, "O'Sub");
  EXPECT_EQ(byOwner.pathName, "sub.ckt");
  EXPECT_EQ(byOwner.subcktText, text);
  EXPECT_EQ(byOwner.subcktRecordID, stored->subcktRecordID);
  EXPECT_EQ(byOwner.dbID, stored->dbID);
  EXPECT_EQ(byOwner.CBehavior::modelClass, 7);
  EXPECT_EQ(byOwner.parsed, 0);

  TSubcktModel behavior;
  // Starts at 0 so that the 14 checked below can only come from the restore.
  behavior.classID = 0;
  ASSERT_TRUE(behavior.RestoreBehaviorDB(stored->dbID, false));
  EXPECT_EQ(behavior.CBehavior::modelClass, 7);
  EXPECT_EQ(behavior.classID, 14);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  // No such row: false, and the model keeps what it had.
  auto kept = Parsed("(subckt KEPT" + kDoubledBody);
  kept->dbName = "mine";
  kept->subcktRecordID = 5;
  // The trailing blank makes this a different name, so the look-up must be exact. A missing row
  // gives false without a message, unlike a database error.
  EXPECT_FALSE(kept->RestoreDB(std::string("O'Sub ")));
  EXPECT_FALSE(kept->RestoreDB(std::int64_t{stored->dbID + 100}));
  EXPECT_EQ(kept->title, "KEPT");
  EXPECT_EQ(kept->dbName, "mine");
  EXPECT_EQ(kept->subcktRecordID, 5);
  EXPECT_EQ(kept->SubModelCount(), 2);
  EXPECT_EQ(kept->parsed, 1);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(SubcktStore, ARestoreTheDatabaseFailsSaysSoAndChangesNothing) {
  auto stored = Stored("(subckt HALF" + kHalfBody, "HALF");
  // The SimModels row stays, so what fails is the reading of the subcircuit table and not the
  // search for the model. Each of the two restores reports it once.
  Sql("DROP TABLE [File Based Subcircuit];");
  auto kept = Parsed("(subckt KEPT" + kDoubledBody);
  EXPECT_FALSE(kept->RestoreDB(std::string("HALF")));
  EXPECT_FALSE(kept->RestoreDB(std::int64_t{stored->dbID}));
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{kSubcktRestoreFailed, kSubcktRestoreFailed}));
  EXPECT_EQ(kept->title, "KEPT");
  EXPECT_EQ(kept->SubModelCount(), 2);
}

TEST_F(SubcktStore, AnUpdateTakesTheNewInnerCircuitUnlessThePinsChanged) {
  auto placed = Parsed("(subckt HALF" + kHalfBody);
  placed->refname = "X1";
  Stored("(subckt HALF" + kDoubledBody, "HALF");

  TSubcktModel updated;
  // The inner circuit comes from the stored HALF, hence two sub models, while the reference name
  // X1 comes from the placed model. The placed model is only read and still has its single
  // inverter.
  ASSERT_TRUE(updated.UpdateFromDatabase(*placed));
  EXPECT_EQ(updated.SubModelCount(), 2);
  EXPECT_EQ(updated.refname, "X1");
  EXPECT_EQ(updated.title, "HALF");
  // rfind with position 0 can match only at the start, so this asks whether the text begins with
  // the given lines.
  EXPECT_EQ(updated.subcktText.rfind("(subckt X1\r\n(dbname HALF)\r\n", 0), 0u)
      << updated.subcktText;
  EXPECT_EQ(placed->SubModelCount(), 1);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  // The same pins in another order.
  Sql("UPDATE DigitalModelPins SET number = 1 - number WHERE modelName = 'HALF';");
  // 1 - number turns 0 and 1 into 1 and 0, so the stored pins now run Y, A against A, Y in the
  // placed model. The names are the same, but the order counts too, and the update is refused.
  TSubcktModel refused;
  EXPECT_FALSE(refused.UpdateFromDatabase(*placed));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "Model HALF has a subcircuit named HALF that has changed.  Its pins are no "
                "longer consistent.  In order to update the model HALF, you must open its "
                "circuit and then reload its subcircuit, HALF, then store it back to the "
                "database."});
}

TEST_F(SubcktStore, AnUnnamedModelIsFoundByItsPartsDeviceNameThenByItsTitle) {
  Stored("(subckt HALF" + kDoubledBody, "HALF");
  CPart part;
  auto placed = Parsed("(subckt OTHER" + kHalfBody);
  placed->dbName.clear();
  // The title OTHER has no record, so this update can succeed only through the part's device name.
  placed->part = &part;
  part.m_libraryPartName = "HALF";
  TSubcktModel byDevice;
  EXPECT_TRUE(byDevice.UpdateFromDatabase(*placed));
  EXPECT_EQ(placed->dbName, "HALF");

  placed->part = nullptr;
  // The update above wrote the name it found into the placed model. It must be cleared again, or
  // the next look-up would use it and never reach the title.
  placed->dbName.clear();
  placed->title = "HALF";
  TSubcktModel byTitle;
  EXPECT_TRUE(byTitle.UpdateFromDatabase(*placed));
  EXPECT_EQ(byTitle.SubModelCount(), 2);
}

TEST_F(SubcktStore, NestedSubcircuitsAreReplacedWhereTheirVersionMatchesAndRelinked) {
  // XA and XB in a row: A -> XA -> XB -> Y.
  const std::string nested = " (Interface (port A) (port Y))"
                             " (instance U1 (cellRef (string Inverter 7404)))"
                             " (net M1 (joined (portRef A) (portRef In (instanceRef U1))))"
                             " (net M2 (joined (portRef Y (instanceRef U1)) (portRef Y))))";
  const std::string outer =
      "(subckt OUTER (Interface (port A) (port Y))"
      " (subckt XA (dbname A)" + nested +
      " (subckt XB (dbname B)" + nested +
      " (net N1 (joined (portRef A) (portRef A (instanceRef XA))))"
      " (net N2 (joined (portRef Y (instanceRef XA)) (portRef A (instanceRef XB))))"
      " (net N3 (joined (portRef Y (instanceRef XB)) (portRef Y))))";
  Stored(outer, "OUTER");
  // Same ports in the same order as XA, so this version may replace it.
  Stored("(subckt A" + kDoubledBody, "A");
  // B's version names its pins the other way round.
  Stored("(subckt B (Interface (port Y) (port A))" +
             kDoubledBody.substr(kDoubledBody.find("))") + 2),
         "B");
  // Whatever the three stores reported is dropped, so the single message expected below belongs to
  // the update.
  Messages().Clear();
  auto placed = Parsed(outer);
  placed->refname = "X1";

  TSubcktModel updated;
  ASSERT_TRUE(updated.UpdateFromDatabase(*placed));
  ASSERT_EQ(updated.SubModelCount(), 2);
  auto* xa = dynamic_cast<TSubcktModel*>(updated.SubModel(0));
  auto* xb = dynamic_cast<TSubcktModel*>(updated.SubModel(1));
  ASSERT_TRUE(xa && xb);
  EXPECT_EQ(xa->refname, "XA");
  EXPECT_EQ(xa->SubModelCount(), 2);
  EXPECT_EQ(xa->parent, &updated);
  EXPECT_EQ(xb->refname, "XB");
  // XB keeps its one inverter because the stored B has its pins as Y, A. The refusal gives a
  // message but doesn't fail the update of the outer model or of XA.
  EXPECT_EQ(xb->SubModelCount(), 1);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_NE(Messages().Texts().front().find("Model B has a subcircuit named B"), std::string::npos);

  // The nets were read again around the new XA and the kept XB.
  ASSERT_EQ(updated.WireCount(), 3);
  // N2 is the net between the two, so it shows that the replaced XA and the kept XB are joined by
  // one wire again.
  CWire* n2 = updated.Wire(1);
  ASSERT_NE(n2, nullptr);
  EXPECT_EQ(n2->GetName(), "N2");
  EXPECT_TRUE(n2->HasModelPin(xa->FindModelPin("Y")));
  EXPECT_TRUE(n2->HasModelPin(xb->FindModelPin("A")));
  EXPECT_TRUE(updated.Wire(0)->HasModelPin(xa->FindModelPin("A")));
  EXPECT_NE(updated.subcktText.find("(subckt XA"), std::string::npos);
}

// "Model Name" answered by a script.
class ScriptedNames : public LogicDialogs {
 public:
  std::optional<std::string> EditPulseWidth(const std::string&) override { return std::nullopt; }
  // Keeps the text the dialog was offered, so a test can check both that a question was asked and
  // what it proposed.
  std::optional<std::string> AskModelName(const std::string& text) override {
    asked.push_back(text);
    return answer;
  }
  // No value stands for Cancel; an empty string is a confirmed but empty name. The two lead to
  // different results.
  std::optional<std::string> answer;
  std::vector<std::string> asked;
};

TEST_F(SubcktStore, AnUntitledModelAsksForItsTitleFirst) {
  ScriptedNames names;
  // The dialogs are a global pointer, here to a local object, so the previous one must be set back
  // before the test ends. Only EXPECT checks stand in between: a failing ASSERT would return early
  // and leave the pointer dangling.
  LogicDialogs* previous = SetLogicDialogs(&names);
  CPart part;
  part.m_parttitle = "HALF";
  struct Case {
    std::optional<std::string> answer;
    bool stored;
    const char* message;
  };
  // The case that stores comes last, because its row stays in the table and the earlier cases
  // expect a count of 0.
  const Case cases[] = {{std::nullopt, false, nullptr},
                        {std::string(), false, kEmptySubcktTitle},
                        {std::string("HALF"), true, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer ? *c.answer : "Cancel");
    Messages().Clear();
    names.asked.clear();
    names.answer = c.answer;
    auto model = Parsed("(subckt HALF" + kHalfBody);
    // The parse has set the title, so it is cleared to bring up the question. The proposed name,
    // HALF, is then the part's title.
    model->title.clear();
    model->part = &part;
    EXPECT_EQ(model->StoreWithTitle(2), c.stored);
    EXPECT_EQ(names.asked, std::vector<std::string>{"HALF"});
    EXPECT_EQ(Field("SELECT count(*) FROM [File Based Subcircuit] WHERE Name = 'HALF';"),
              c.stored ? "1" : "0");
    EXPECT_EQ(Messages().Texts(),
              c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
  // A titled model is stored without a question.
  names.asked.clear();
  auto titled = Parsed("(subckt TITLED" + kHalfBody);
  EXPECT_TRUE(titled->StoreWithTitle(2));
  EXPECT_TRUE(names.asked.empty());
  SetLogicDialogs(previous);
}

}  // namespace
}  // namespace skemora
