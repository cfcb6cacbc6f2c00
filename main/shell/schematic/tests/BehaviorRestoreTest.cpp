// Behaviours restored from a real parts database file, and the choosers' conditions.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "BehaviorRestore.h"
#include "MainFormUnit.h"
#include "RealControlFixture.h"
#include "Schematic_Graph.h"
#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "platform/Recordset.h"
#include "platform/TestSupport.h"
#include "zantrax/behaviors/MacroBehavior.h"
#include "zantrax/behaviors/ParamMacro.h"
#include "zantrax/partsdb/DataMod1.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"

namespace zxtest {
namespace {

using platform::testing::Messages;

// Writes rows into a new parts database file and checks what restoring them by id or by name
// gives: the behaviour's class, title and id, or none and the messages shown. A test adds a
// SimModels row first, because its id is the parentID of the row that holds the model's details.
// The message log, the chooser callbacks and the routing flags are shared by the whole process, so
// tests clear what they set. The later fixture runs the started program instead and records which
// schematic the part chooser is called for.
class BehaviorRestore : public ::testing::Test {
 protected:
  // The database and the program's data module over it, as the main window makes them.
  void SetUp() override {
    common::CreatePartsDatabase(db, platform::testing::TempDir() + "/parts.db");
    module = std::make_unique<zantrax::TDataModule1>(nullptr, db);
    // Tests demand an empty log or an exact list of messages, so whatever came before must go.
    Messages().Clear();
  }
  // The module works over db, so it goes first. A test may already have reset it; a second reset
  // does nothing.
  void TearDown() override { module.reset(); }
  // A SimModels row; its id.
  std::int64_t AddModel(const std::string& name, int deviceType) {
    platform::db::Recordset rs(&db);
    rs.Open(std::nullopt, "SimModels");
    rs.AddNew();
    rs.SetFieldValue("Name", name);
    rs.SetFieldValue("Internal Type", deviceType);
    rs.Update();
    rs.Close();
    // The id is read back by looking up the name, so a test must give each of its rows a different
    // name to get the right id.
    platform::db::Recordset back(&db);
    back.m_filter = platform::db::Condition::Eq("Name", name);
    back.Open(std::nullopt, "SimModels");
    return back.GetLong("id");
  }

  // The "PrimSimModels" row a primitive device's restore reads: no process model.
  void AddPrimitiveRow(std::int64_t model) {
    platform::db::Recordset rs(&db);
    rs.Open(std::nullopt, "PrimSimModels");
    rs.AddNew();
    rs.SetFieldValue("parentID", model);
    rs.SetFieldValue("SpiceModelID", -1);
    rs.Update();
  }

  // The "SubCktText" row a subcircuit's restore reads.
  void AddSubcircuitRow(std::int64_t model, const std::string& text) {
    platform::db::Recordset rs(&db);
    rs.Open(std::nullopt, "SubCktText");
    rs.AddNew();
    // The link to the model: this must be the id AddModel returned, the same one the restore is
    // then asked for.
    rs.SetFieldValue("parentID", model);
    rs.SetFieldValue("modelText", text);
    rs.Update();
  }

  // Declared before the module, so it is destroyed after it.
  platform::db::Database db;
  std::unique_ptr<zantrax::TDataModule1> module;
};

// Runs four device types through one restore: 2 and 28 end in class 0, 35 in class 2 and 60 in
// class 13. Types 2 and 60 get no detail row and still restore without a message.
TEST_F(BehaviorRestore, EachModelClassGivesABehaviourRestoredFromItsRow) {
  struct Case {
    const char* name;
    int deviceType;
    int modelClass;
  };
  // A macro-model ends its restore as a primitive one does, in class 0.
  for (const Case& c :
       {Case{"D1N4148", 2, 0}, Case{"lm741", 35, 2}, Case{"SW1", 28, 0}, Case{"TLINE", 60, 13}}) {
    const std::int64_t id = AddModel(c.name, c.deviceType);
    // A subcircuit takes its title from the .subckt header in lower case, so the header repeats
    // the row's lower-case name; otherwise the title check below would not hold.
    if (c.deviceType == 35) AddSubcircuitRow(id, ".subckt lm741 a b\nr1 a b 1k\n.ends\n");
    if (c.deviceType == 28) AddPrimitiveRow(id);
    zantrax::BehaviorHandle b = zantrax::shell::RestoreBehaviorDB(&db, id);
    ASSERT_NE(b, nullptr) << c.name;
    EXPECT_EQ(b->m_title, c.name);
    EXPECT_EQ(b->m_modelName, c.name);
    EXPECT_EQ(b->m_modelDbId, id);
    EXPECT_EQ(b->m_deviceType, c.deviceType);
    EXPECT_EQ(b->m_modelClass, c.modelClass) << c.name;
    EXPECT_EQ(b->GetRefCount(), 1) << "handed over with one holder, the handle";
  }
  EXPECT_TRUE(Messages().messages.empty());
}

// A subcircuit row: its text, the header's name and pins, its dependencies scanned, and no
// model flags whatever its device type sets; a macro-model row: its kind.
TEST_F(BehaviorRestore, SubcircuitsAndMacroModelsAreRestoredAsTheirClasses) {
  const std::int64_t div = AddModel("Divider", 35);
  // The row is called Divider and the header DIV, to show which name wins. The header's a, b and c
  // give three pin names, and of the three element lines only x1, which calls opa, gives a
  // dependency.
  AddSubcircuitRow(div, ".subckt DIV a b c\nr1 a b 1k\nr2 b c 3k\nx1 a c opa\n.ends\n");
  zantrax::BehaviorHandle b = zantrax::shell::RestoreBehaviorDB(&db, div);
  auto* macro = dynamic_cast<zantrax::CMacroBehavior*>(b.get());
  ASSERT_NE(macro, nullptr);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(macro->m_title, "div") << "the header's name, from the scan";
  EXPECT_EQ(macro->m_modelName, "div");
  EXPECT_EQ(macro->m_modelClass, 2);
  EXPECT_FALSE(macro->m_modelRequired);
  EXPECT_FALSE(macro->m_modelAvailable);
  EXPECT_EQ(macro->m_pinNames.size(), 3u);
  ASSERT_EQ(macro->m_dependencies.size(), 1u);
  EXPECT_EQ(macro->m_dependencies[0]->m_child, "opa");
  EXPECT_EQ(b->GetRefCount(), 1);

  // Device type 35 without a SubCktText row: the restore gives none and shows one message.
  const std::int64_t noText = AddModel("NoText", 35);
  EXPECT_EQ(zantrax::shell::RestoreBehaviorDB(&db, noText), nullptr);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"Problem restoring simulation model."}));
  // Cleared so that the empty log demanded at the end speaks for the macro-model alone.
  Messages().Clear();

  const std::int64_t schmitt = AddModel("ST1", 49);
  AddPrimitiveRow(schmitt);
  zantrax::BehaviorHandle kind = zantrax::shell::RestoreBehaviorDB(&db, schmitt);
  ASSERT_NE(kind, nullptr);
  // typeid compares the exact class of the object, so a class derived from the expected one would
  // fail too, which a dynamic_cast would let through.
  EXPECT_EQ(typeid(*kind), typeid(zantrax::CSCHMITTBehavior));
  EXPECT_EQ(kind->m_title, "ST1");
  EXPECT_TRUE(Messages().messages.empty());
}

// The row and its details stay valid throughout; only the surroundings change. A module over
// another database and no module at all both give none silently, while a missing table gives none
// with messages.
TEST_F(BehaviorRestore, ARestoreThatFailsGivesNoneAndTheDataModuleMustBeOverTheDatabase) {
  const std::int64_t id = AddModel("D1", 6);
  AddPrimitiveRow(id);
  platform::db::Database other;
  common::CreatePartsDatabase(other, platform::testing::TempDir() + "/other.db");
  {
    // This module, made last, is over the other file, so the restore from db is refused although
    // the fixture's own module still exists.
    zantrax::TDataModule1 elsewhere(nullptr, other);
    EXPECT_EQ(zantrax::shell::RestoreBehaviorDB(&db, id), nullptr);
  }
  module.reset();
  EXPECT_EQ(zantrax::shell::RestoreBehaviorDB(&db, id), nullptr) << "no data module";
  EXPECT_TRUE(Messages().messages.empty());

  // A module over db is needed again, or the next restore would stop silently before it came to
  // the dropped table.
  module = std::make_unique<zantrax::TDataModule1>(nullptr, db);
  db.DropTable("Pins");
  EXPECT_EQ(zantrax::shell::RestoreBehaviorDB(&db, id), nullptr);
  // The diode's restore goes on to its default model, whose type this database lacks.
  ASSERT_EQ(Messages().Texts(), (std::vector<std::string>{"Error in CBehavior::RestorePins",
                                                          "Problem restoring spice model definition."}));
}

// Two different failures: a row whose device type leads to a class that cannot be restored here,
// and an id with no row. They differ in text and in the caption's letter case, "error" against
// "Error".
TEST_F(BehaviorRestore, AnInvalidClassAndAMissingRowAreReportedAndGiveNone) {
  const std::int64_t invalid = AddModel("XFMR", 54);  // model class 4
  EXPECT_EQ(zantrax::shell::RestoreBehaviorDB(&db, invalid), nullptr);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text,
            "Invalid model in RestoreBehaviorDB(long modelDbID, BOOL queryAgain)");
  EXPECT_EQ(Messages().Last().caption, "error");
  Messages().Clear();
  for (int other : {1, 36}) {  // classes 11 and 7
    // The number in the name keeps the two rows apart, M1 and M36, as AddModel finds the id by
    // name.
    EXPECT_EQ(zantrax::shell::RestoreBehaviorDB(&db, AddModel("M" + std::to_string(other), other)),
              nullptr);
    EXPECT_EQ(Messages().Last().text, zantrax::shell::kInvalidModelInRestore);
  }
  Messages().Clear();
  // Far above the ids of the three rows added here, so no row has it.
  EXPECT_EQ(zantrax::shell::RestoreBehaviorDB(&db, invalid + 1000), nullptr);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Behavior not found: Cskemora_testApp::RestoreBehaviorDB");
  EXPECT_EQ(Messages().Last().caption, "Error");
}

TEST_F(BehaviorRestore, ByNameOnlyTheWholeNameInItsCaseFindsTheRow) {
  const std::int64_t id = AddModel("Q2N2222", 2);
  zantrax::BehaviorHandle b = zantrax::shell::RestoreBehaviorByName(&db, "Q2N2222");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->m_modelDbId, id);
  EXPECT_EQ(b->m_title, "Q2N2222");
  // Each name fails a looser match: a prefix, another letter case, a longer name, a pattern that
  // LIKE would match to Q2N2222, and an empty name. A name not found shows no message, unlike an
  // id not found.
  for (const char* other : {"Q2N", "q2n2222", "Q2N2222X", "%2222", ""})
    EXPECT_EQ(zantrax::shell::RestoreBehaviorByName(&db, other), nullptr) << other;
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(BehaviorRestore, WithoutAConnectionEverythingIsEmptyAndSilent) {
  // Added while the database is still open, so the row exists and only the closed connection can
  // explain the empty results.
  const std::int64_t id = AddModel("D1", 2);
  db.Close();
  int asked = 0;
  // This chooser would answer "chosen", so an empty result together with a count of 0 shows it was
  // not called.
  zantrax::shell::Choosers().chooseModel = [&asked](std::string_view) {
    ++asked;
    return std::optional<std::string>("chosen");
  };
  EXPECT_EQ(zantrax::shell::RestoreBehaviorDB(&db, id), nullptr);
  EXPECT_EQ(zantrax::shell::RestoreBehaviorByName(&db, "D1"), nullptr);
  EXPECT_EQ(zantrax::shell::RestoreBehaviorDB(nullptr, id), nullptr);
  zantrax::CBehavior behavior;
  EXPECT_EQ(zantrax::shell::SelectAlternateModel(&db, "D"), "");
  EXPECT_EQ(zantrax::shell::SelectModelForBehavior(&db, &behavior), "");
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(Messages().messages.empty());
  // The callback holds a reference to the local counter, so it must not outlive the test.
  zantrax::shell::Choosers() = {};
}

TEST_F(BehaviorRestore, TheModelChooserIsAskedForTheRestoredBehavioursCategory) {
  const std::int64_t id = AddModel("BC547", 26);
  AddPrimitiveRow(id);
  platform::db::Recordset categories(&db);
  categories.Open(std::nullopt, "categories");
  categories.AddNew();
  categories.SetFieldValue("name", std::string("Transistors"));
  categories.Update();
  platform::db::Recordset model(&db);
  // Reopens the model's row by id and edits it, setting its CategoryID to the id of the category
  // row just inserted; this is how the model gets to the name "Transistors".
  model.m_filter = platform::db::Condition::Eq("id", id);
  model.Open(std::nullopt, "SimModels");
  model.Edit();
  model.SetFieldValue("CategoryID", categories.GetLastInsertId());
  model.Update();

  std::vector<std::string> asked;
  zantrax::shell::Choosers().chooseModel = [&asked](std::string_view kind) {
    // The view is copied into a string, as the text it points at need not last beyond the call.
    asked.emplace_back(kind);
    return std::optional<std::string>("BC548");
  };
  zantrax::BehaviorHandle b = zantrax::shell::RestoreBehaviorDB(&db, id);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(zantrax::shell::SelectModelForBehavior(&db, b.get()), "BC548");
  // A null behaviour gives an empty name without asking, so the list below holds one category and
  // not two.
  EXPECT_EQ(zantrax::shell::SelectModelForBehavior(&db, nullptr), "");
  EXPECT_EQ(asked, (std::vector<std::string>{"Transistors"}));
  zantrax::shell::Choosers() = {};
}

// The two routing flags work independently. With only the palette flag set, symbol A goes to the
// palette; with both set, symbol B goes to the palette and the device dialog.
TEST_F(BehaviorRestore, ARequestedSymbolGoesWhereItWasAskedFor) {
  std::vector<std::string> palette, device;
  zantrax::shell::Choosers().paletteSymbol = [&](std::string_view t) { palette.emplace_back(t); };
  zantrax::shell::Choosers().deviceDialogSymbol = [&](std::string_view t) {
    device.emplace_back(t);
  };
  zantrax::shell::g_routeSymbolToPalette = true;
  zantrax::shell::ReturnRequestedSymbol("(symbol A)");
  zantrax::shell::g_routeSymbolToDeviceDialog = true;
  zantrax::shell::ReturnRequestedSymbol("(symbol B)");
  // The flags are global and would still route symbols in later tests.
  zantrax::shell::g_routeSymbolToPalette = false;
  zantrax::shell::g_routeSymbolToDeviceDialog = false;
  EXPECT_EQ(palette, (std::vector<std::string>{"(symbol A)", "(symbol B)"}));
  EXPECT_EQ(device, (std::vector<std::string>{"(symbol B)"}));
  zantrax::shell::Choosers() = {};
}

// The program as it starts, with an open parts database.
class PartBrowsing : public RealProgram {
 protected:
  // The base starts the program first; the chooser is set after that and answers "R" for every
  // schematic it is given, noting which one it was.
  void SetUp() override {
    RealProgram::SetUp();
    common::CreatePartsDatabase(db, platform::testing::TempDir() + "/parts.db");
    zantrax::shell::Choosers().choosePart = [this](zantrax::SchematicControl& target) {
      targets.push_back(&target);
      return std::optional<std::string>("R");
    };
  }
  void TearDown() override {
    // The callback captures this fixture, so it is dropped before the program is taken down.
    zantrax::shell::Choosers() = {};
    RealProgram::TearDown();
  }
  platform::db::Database db;
  // Controls owned by the program's forms, kept only to compare their addresses.
  std::vector<zantrax::SchematicControl*> targets;
};

TEST_F(PartBrowsing, TheBrowserServesTheActiveSchematicAndNotAGraphWindow) {
  zantrax::TTabCircuitsForm* w = form->TabbedWindows()[0];
  zantrax::SchematicForm* schematic = app().GetActiveSchematicForm();
  ASSERT_NE(schematic, nullptr);
  zantrax::shell::BrowseForPart(&db);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0], &schematic->m_ctl);

  zantrax::PlainResultForm* graph = w->NewGraphTab(w->PageControlTC, 0, 0, 0);
  // Makes the graph the active form in place of the schematic, so no active schematic is left for
  // the browser to serve.
  w->ChangeActiveForm(w->m_activeForm, graph);
  ASSERT_EQ(app().GetActiveSchematicForm(), nullptr);
  zantrax::shell::BrowseForPart(&db);
  // Still the one call from before: without an active schematic the chooser is not asked.
  EXPECT_EQ(targets.size(), 1u);
}

}  // namespace
}  // namespace zxtest
