// A part's model swapped through the real schematic control as a sweep swaps it: the control
// is given a fresh parts database holding a 2k resistor model, the RC project is read from its
// circuit text, R1's model becomes the database's by SetModel and the run on ngspice charges
// with the new time constant; restoring the preserved model gives the old charge back. And the
// same swap chosen by the user in the real "Select Model" the control opens.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "RealEngineSupport.h"
#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "platform/WidgetTestSupport.h"
#include "platform/automation/Control.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

using platform::automation::Variant;
using platform::testing::DataPath;
using platform::testing::Messages;
using platform::testing::WhenModalUp;

// R2K: a resistor model of 2k on pins 1 and 2; R1K one of 1k, both under "Resistors" in the
// category tree.
constexpr const char* kModelRows =
    "INSERT INTO categories (id, name, fullPath, bCategory, bOpen) VALUES (1, 'root', '', 1, 0), "
    "(2, 'Analog', 'Analog', 1, 0), (3, 'Resistors', 'Analog:Resistors', 1, 0);"
    "INSERT INTO [category parents] (parentID, childID, position) VALUES (1, 2, 0), (2, 3, 0);"
    "INSERT INTO SimModels (id, Name, [Internal Type], gutsID, CategoryID) VALUES "
    "(22, 'R1K', 4, 7, 3);"
    "INSERT INTO PrimSimModels (id, [Model Type], parentID, SpiceModelID) VALUES (7, 4, 22, -1);"
    "INSERT INTO ParamValues2 (bGiven, bSpecified, floatVal, model_type, modelClass, ownerID, "
    "paramID, stringVal, valueType, intVal, arrayIndex) VALUES (1, 1, 1000, 4, 0, 7, 0, '1k', 4, "
    "0, 0);"
    "INSERT INTO Pins (id, name, num, ord, parentID, active) VALUES (105, '1;1', -1, 0, 22, 1), "
    "(106, '2;2', -1, 1, 22, 1);"
    "INSERT INTO SimModels (id, Name, [Internal Type], gutsID) VALUES (23, 'R2K', 4, 8);"
    "INSERT INTO PrimSimModels (id, [Model Type], parentID, SpiceModelID) VALUES (8, 4, 23, -1);"
    "INSERT INTO ParamValues2 (bGiven, bSpecified, floatVal, model_type, modelClass, ownerID, "
    "paramID, stringVal, valueType, intVal, arrayIndex) VALUES (1, 1, 2000, 4, 0, 8, 0, '2k', 4, "
    "0, 0);"
    "INSERT INTO Pins (id, name, num, ord, parentID, active) VALUES (107, '1;1', -1, 0, 23, 1), "
    "(108, '2;2', -1, 1, 23, 1);"
    "UPDATE SimModels SET CategoryID = 3 WHERE id = 23;";

// Both tests open a copy of the RC project, give its control a small parts database and compare
// v(out) at 2 ms before or after R1's model changes. SetUp must write the database before the
// program starts, and each test passes its path to the control with SetDatabase. The runs go
// through the DeckWatch engine, whose decks show the resistor value that was really simulated.
// With 1k the time constant is 1 ms, so 2 ms gives 1 - exp(-2), about 0.865; with 2k it is 2 ms,
// which gives 1 - exp(-1), about 0.632.
class ModelSwapRuns : public RealProgram {
 protected:
  void SetUp() override {
    // The file is named after the running test, so the tests do not share a database.
    databasePath =
        (TestDir() /
         (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".mdb"))
            .string();
    // A file left by an earlier run is removed first, because the rows are inserted with fixed ids
    // and need a new database.
    std::filesystem::remove(databasePath);
    {
      // The inner block ends this Database object before the program starts and before the control
      // is given the same path.
      platform::db::Database db;
      common::CreatePartsDatabase(db, databasePath);
      char* error = nullptr;
      // One call runs all the statements in order and stops at the first that fails, whose message
      // is then shown by the assertion.
      const int rc = sqlite3_exec(db.handle(), kModelRows, nullptr, nullptr, &error);
      ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "");
    }
    RealProgram::SetUp();
  }

  // v(out) at 2 ms of a new batch run.
  double RunAndReadOutAt2ms(zantrax::CircuitProjectSimIF& simIF) {
    // Emptied before each run, so that decks[0] is always the deck of the latest run and a size of
    // 1 means that it sent exactly one.
    engine.decks.clear();
    form->RunBatchClick();
    // Any message left at this point fails the test, including one raised before the run, so a
    // caller that expects messages must check and clear them first.
    for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
    Messages().Clear();
    // 3 is the transient analysis, the same number the tests pass to GetAnalysis.
    zantrax::CSimulationResult* transient = simIF.FindSimulationResult(3);
    if (!transient || !transient->GetIndexSignal()) {
      ADD_FAILURE() << "no transient result";
      // NaN is within no tolerance, so a missing result also fails the caller's EXPECT_NEAR
      // instead of passing as some voltage.
      return std::nan("");
    }
    zantrax::TQVSignal* vout = Derived(*transient, "vout", "v(out)");
    if (!vout) return std::nan("");
    return At(*vout, *transient->GetIndexSignal(), 2e-3);
  }

  std::string databasePath;
  DeckWatch engine;
};

TEST_F(ModelSwapRuns, SetModelGivesR1TheDatabasesModelAndTheRunChargesWithItsTimeConstant) {
  const std::filesystem::path dir = TestDir() / "model_swap";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "rc_lowpass.cpr";
  // The project is opened from a copy, so nothing done to it can change the shared data file.
  std::filesystem::copy_file(DataPath("rc_lowpass.cpr"), file,
                             std::filesystem::copy_options::overwrite_existing);
  zantrax::CCircuitProject* project = OpenProject(file);
  ASSERT_NE(project, nullptr);
  Messages().Clear();
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  // Must be set before the first run, since the helper and the checks below read the decks from
  // this engine.
  simIF->SetEngine(&engine);
  simIF->SetACEnabled(false);
  zantrax::CSimulation* tran = simIF->GetAnalysis(3);
  ASSERT_TRUE(simIF->GetTranEnabled());
  // The stop time of 3 ms lies past the 2 ms at which the output is read, and the 10 us limit on
  // the step is a hundredth of the shorter time constant, 1 ms.
  tran->SetParamByKeyword("tstep", "10u");
  tran->SetParamByKeyword("tstop", "3m");
  tran->SetParamByKeyword("tmax", "10u");
  ASSERT_EQ(project->m_schematics.Count(), 1);
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  ASSERT_NE(doc->Ctl(), nullptr);
  doc->SelectCircuit();
  platform::automation::Control* control = doc->Ctl()->control();
  ASSERT_NE(control, nullptr);
  // Calls the control's methods by name, as automation does. A failed call is recorded but does
  // not end the test; its value is still returned to the caller.
  const auto call = [&](std::string_view name, std::vector<Variant> args) {
    const platform::automation::CallResult r = control->InvokeByName(name, args);
    EXPECT_TRUE(r.ok()) << name << " " << r.description;
    return r.value;
  };

  // The 1k of the file: two time constants by 2 ms.
  const double before = RunAndReadOutAt2ms(*simIF);
  EXPECT_NEAR(before, 1.0 - std::exp(-2.0), 0.005) << engine.decks.at(0);

  // The host hands the control the parts database, as it does for each schematic form.
  ASSERT_EQ(call("SetDatabase", {Variant(databasePath)}), Variant(true));
  // The original has to be preserved before SetModel replaces it, as RestoreModelFromOriginal
  // below brings back what was kept here.
  call("PreserveOriginalModels", {});
  call("SetModel", {Variant(std::string("R1")), Variant(std::string("R2K"))});
  EXPECT_EQ(call("GetModelName", {Variant(std::string("R1"))}), Variant(std::string("R2K")));
  const double swapped = RunAndReadOutAt2ms(*simIF);
  ASSERT_EQ(engine.decks.size(), 1u);
  // The deck is checked as well as the voltage, so that the new charge is tied to the resistor
  // value and not to some other change.
  EXPECT_NE(engine.decks[0].find("2k"), std::string::npos) << engine.decks[0];
  EXPECT_NEAR(swapped, 1.0 - std::exp(-1.0), 0.005) << engine.decks[0];

  EXPECT_EQ(call("RestoreModelFromOriginal", {Variant(std::string("R1"))}),
            Variant(std::int16_t{1}));
  // Called only after the restore, which still needs the preserved model.
  call("DecreaseModelRefCounts", {});
  const double restored = RunAndReadOutAt2ms(*simIF);
  // Compared with the first run, not with the formula, so the tolerance can be tighter: 0.001
  // against 0.005.
  EXPECT_NEAR(restored, before, 0.001) << engine.decks.at(0);
}

TEST_F(ModelSwapRuns, SelectModelChosenInTheRealDialogGivesR1ItsModelAndTheRunItsCharge) {
  const std::filesystem::path dir = TestDir() / "model_choice";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "rc_lowpass.cpr";
  std::filesystem::copy_file(DataPath("rc_lowpass.cpr"), file,
                             std::filesystem::copy_options::overwrite_existing);
  zantrax::CCircuitProject* project = OpenProject(file);
  ASSERT_NE(project, nullptr);
  Messages().Clear();
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetEngine(&engine);
  simIF->SetACEnabled(false);
  zantrax::CSimulation* tran = simIF->GetAnalysis(3);
  tran->SetParamByKeyword("tstep", "10u");
  tran->SetParamByKeyword("tstop", "3m");
  tran->SetParamByKeyword("tmax", "10u");
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  ASSERT_NE(doc->Ctl(), nullptr);
  doc->SelectCircuit();
  platform::automation::Control* control = doc->Ctl()->control();
  ASSERT_NE(control, nullptr);
  const auto call = [&](std::string_view name, std::vector<Variant> args) {
    const platform::automation::CallResult r = control->InvokeByName(name, args);
    EXPECT_TRUE(r.ok()) << name << " " << r.description;
    return r.value;
  };
  ASSERT_EQ(call("SetDatabase", {Variant(databasePath)}), Variant(true));

  // Filled inside the dialog's handler and checked after it, because the dialog's widgets cannot
  // be relied on once it has closed.
  std::vector<std::string> listed;
  bool shown = false;
  // Registered before the call that leads to the dialog: a modal dialog holds up the code that
  // opened it, so it has to be driven from a handler. An ASSERT in here leaves only the lambda, so
  // the results are checked again outside.
  WhenModalUp("Select Model", [&](QWidget& d) {
    shown = true;
    auto* name = d.findChild<QLineEdit*>("name");
    auto* list = d.findChild<QListWidget*>("modelBin");
    ASSERT_TRUE(name && list);
    // Of the two models in the database, R1K and R2K, only the second matches "R2", which is why
    // exactly one row is expected once the filter is applied.
    QTest::keyClicks(name, "R2");
    d.findChild<QPushButton*>("applyFilter")->click();
    for (int k = 0; k < list->count(); ++k) listed.push_back(list->item(k)->text().toStdString());
    ASSERT_EQ(list->count(), 1);
    list->setCurrentRow(0);
    d.findChild<QPushButton*>("select")->click();
  });
  // The category question that follows the report is dismissed: the model keeps no category.
  bool categoryAsked = false;
  // This handler too must be in place beforehand, or the question would stay open with nobody to
  // answer it.
  WhenModalUp("Select Category", [&](QWidget& d) {
    categoryAsked = true;
    static_cast<QDialog&>(d).reject();
  });
  call("ChooseAndSelectModel", {Variant(std::string("R1"))});
  // The pointer's next move in the schematic opens the chooser.
  QWidget* viewport = nullptr;
  // Mouse events of a scroll area go to its viewport, not to the area itself, so the moves below
  // are sent there.
  for (auto* area : control->widget()->findChildren<QAbstractScrollArea*>())
    if (area->objectName() == "circuitView") viewport = area->viewport();
  ASSERT_NE(viewport, nullptr);
  QTest::mouseMove(viewport, viewport->rect().center());
  // A second, different position makes sure that the pointer really moves within the view.
  QTest::mouseMove(viewport, viewport->rect().center() + QPoint(5, 5));
  // Waits at most 100 times 20 ms, about 2 s, while events are processed, and stops early once the
  // chooser has been shown.
  for (int k = 0; k < 100 && !shown; ++k) QTest::qWait(20);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(categoryAsked);
  EXPECT_EQ(listed, std::vector<std::string>{"R2K"});
  // The file's R1 carries no category, which the chooser's category check reports first.
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "Category  for part R1 no longer exists.  Please choose a new category."});
  // The expected message has been checked above; left in place, it would be reported as a failure
  // by the run below.
  Messages().Clear();
  EXPECT_EQ(call("GetModelName", {Variant(std::string("R1"))}), Variant(std::string("R2K")));

  const double swapped = RunAndReadOutAt2ms(*simIF);
  ASSERT_EQ(engine.decks.size(), 1u);
  EXPECT_NE(engine.decks[0].find("2k"), std::string::npos) << engine.decks[0];
  // The tolerance is relative here, 1 % of 0.632 or about 0.0063 V. An unchanged 1k would give
  // 0.865 and fail clearly.
  EXPECT_NEAR(swapped, 1.0 - std::exp(-1.0), 0.01 * (1.0 - std::exp(-1.0))) << engine.decks[0];
}

}  // namespace
}  // namespace zxtest
