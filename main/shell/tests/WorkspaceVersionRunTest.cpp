// "&Open Previous Version Circuit..." as a user meets it: the program as it starts with the real
// schematic control, the main menu's item, the program's own file dialog answered by typing,
// and F5 running the circuit read on ngspice: an old binary circuit and a circuit text alike.
// The file's name keeps these tests last in the program: after the old binary circuit the
// control library stays loaded when the program closes, so the tests after it would start from
// its state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <filesystem>
#include <string>

#include "DialogDriving.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "TSchematicForm.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::DataPath;
using platform::testing::Messages;

// Opens the file through the menu item and its dialog, runs the operating point with F5 and
// gives the voltage between R1 and R2.
double OpenAndRunMiddleVoltage(zantrax::TMainForm& form, zantrax::shell::TApp& app,
                               zantrax::CCircuitWorkspace& workspace, const fs::path& file) {
  QAction* item = MainMenuItem(form, "&Open Previous Version Circuit...");
  EXPECT_NE(item, nullptr);
  if (!item) return 0;
  bool asked = false;
  AnswerNextFileDialog(file.string(), asked);
  item->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(asked);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  EXPECT_EQ(form.MruList(0).Entries().front(), file.string());

  zantrax::CCircuitProject* project = workspace.GetActiveProject();
  EXPECT_NE(project, nullptr);
  if (!project) return 0;
  EXPECT_EQ(project->m_schematics.Count(), 1);
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  EXPECT_EQ(std::string(doc->GetPathName()), file.string());
  zantrax::SchematicControl* control = doc->Ctl();
  EXPECT_NE(control, nullptr);
  if (!control) return 0;
  doc->SelectCircuit();
  EXPECT_NE(control->IsModified(), 0);
  EXPECT_GT(control->GetPartsListCount(), 3);
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(doc->GetForm());
  EXPECT_NE(schematic, nullptr);
  if (!schematic) return 0;

  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  EXPECT_NE(simIF, nullptr);
  if (!simIF) return 0;
  simIF->SetOpEnabled(true);
  simIF->SetACEnabled(false);
  simIF->SetDCEnabled(false);
  simIF->SetTranEnabled(false);
  app.m_freeRunInterface = false;
  schematic->setFocus();
  QTest::keyClick(schematic, Qt::Key_F5);
  QElapsedTimer running;
  running.start();
  while (form.LMDProgress->text() != "Idle" && running.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  EXPECT_EQ(form.LMDProgress->text().toStdString(), "Idle");

  doc->SelectCircuit();
  const std::string middle(control->GetNodeName("R1", 1));
  EXPECT_EQ(std::string(control->GetNodeName("R2", 0)), middle);
  zantrax::CSimulationResult* op = simIF->FindSimulationResult(0);
  EXPECT_NE(op, nullptr);
  if (!op) return 0;
  zantrax::TQVSignal* v = op->FindSignal("v(" + middle + ")");
  EXPECT_NE(v, nullptr) << middle << "\n" << std::string(project->GetNetlistText());
  if (!v || v->GetLength() < 1) return 0;
  return v->GetReal(v->GetLength() - 1);
}

// The circuits' zoom and display switches go into the control's profile when the program
// closes: the tests after these start from its defaults again.
class PreviousVersionRun : public RealProgram {
 protected:
  void TearDown() override {
    RealProgram::TearDown();
    fs::remove(platform::Settings::Profile("Zantrax4.ini").path());
  }
};

TEST_F(PreviousVersionRun, AnOldBinaryCircuitOpensFromThePreviousVersionItemAndRunsOnTheEngine) {
  const fs::path dir = TestDir() / "previous_version_run";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The divider of bare pins, then one drawn with its symbols' shapes, names and values.
  for (const char* name : {"divider_99.ckt", "drawn_divider_99.ckt"}) {
    SCOPED_TRACE(name);
    const fs::path file = dir / name;
    fs::copy_file(fs::path(ZX_LEGACY_CIRCUITS) / name, file);
    Messages().Clear();
    EXPECT_NEAR(OpenAndRunMiddleVoltage(*form, app(), workspace(), file), 5.0, 1e-3);
  }
}

TEST_F(PreviousVersionRun, ACircuitTextOfTheOldExtensionStillOpensFromThePreviousVersionItem) {
  const fs::path dir = TestDir() / "previous_version_text";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "divider.ckt";
  fs::copy_file(DataPath("divider.ckt"), file);
  Messages().Clear();
  EXPECT_NEAR(OpenAndRunMiddleVoltage(*form, app(), workspace(), file), 2.5, 1e-3);
}

}  // namespace
}  // namespace zxtest
