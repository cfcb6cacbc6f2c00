// A new project made by Ctrl+N in the program as shipped (its own start-up, the real schematic
// control, the starter parts database): from the start-up project, after a project was opened
// from its file, and after a run of the enabled tests and Reset (whose engine session stays with
// the first project). Parts dropped in the new project by clicks and the transient ticked on
// the Tests page, Go, Step and Walk stand ready as the idle run controls do, and Go runs the new
// project's circuit.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "StarterProgramFixture.h"
#include "TestsPanelDriving.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/testspanel/TestsFormNew.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;

enum class Before { StartUp, OpenedFile, RunAndReset };

class NewProjectRunControls : public StarterProgram {
 protected:
  void SetUp() override { StartActive(true); }
  // The start-up project's RC low-pass wired and loaded, its transient run as the enabled
  // tests, then Reset.
  void RunStartUpRC() {
    const std::string v = PlaceNext("Voltage_Source"), r = PlaceNext("Resistor_generic"),
                      c = PlaceNext("Capacitor_generic"), g = PlaceNext("Ground");
    ASSERT_FALSE(v.empty() || r.empty() || c.empty() || g.empty());
    const std::string text = Wired(Text(), {{"in", {v + ":+", r + ":1"}},
                                            {"out", {r + ":2", c + ":1"}},
                                            {"0", {c + ":2", v + ":-", g + ":g"}}});
    ASSERT_FALSE(text.empty());
    LoadCircuit(*form, Form(), text);
    zantrax::CCircuitProject* project = Form()->Document()->GetProject();
    ASSERT_NE(project, nullptr);
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    simIF->SetOpEnabled(false);
    simIF->SetTranEnabled(true);
    simIF->GetAnalysis(3)->SetParamByKeyword("tstop", "1m");
    form->RunBatchClick();
    QApplication::processEvents();
    FailOnMessages();
    QTest::mouseClick(form->Reset, Qt::LeftButton);
    QApplication::processEvents();
  }
  // The schematic form of the workspace's active project.
  zantrax::TSchematicForm* ActiveSchematic() {
    zantrax::CCircuitProject* p = workspace().GetActiveProject();
    if (!p || p->m_schematics.Count() == 0) return nullptr;
    return dynamic_cast<zantrax::TSchematicForm*>(p->m_schematics.Get(0)->GetForm());
  }
  // The device chosen by name and dropped by a click into the schematic's view.
  bool DropInto(zantrax::TSchematicForm& schematic, const std::string& device, QPoint at) {
    zantrax::SchematicControl* ctl = schematic.Document()->Ctl();
    const int before = ctl->GetPartsListCount();
    ctl->ChoosePartByName(device);
    QApplication::processEvents();
    QWidget* port = CircuitViewOf(&schematic)->viewport();
    QTest::mouseMove(port, at);
    QTest::mouseClick(port, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !app().m_schematicJobs.AnyPending(); }, 5000));
    return ctl->GetPartsListCount() == before + 1;
  }

  // The road from `before` to the new project with its parts and its transient ticked.
  void NewProjectRoad(Before before) {
  if (HasFatalFailure()) return;
  switch (before) {
    case Before::StartUp:
      break;
    case Before::OpenedFile: {
      const fs::path dir = TestDir() / "new_project_run_controls";
      fs::create_directories(dir);
      const fs::path file = dir / "rc_lowpass.cpr";
      fs::copy_file(platform::testing::DataPath("rc_lowpass.cpr"), file,
                    fs::copy_options::overwrite_existing);
      watchdog.stop();
      ASSERT_NE(OpenProject(file), nullptr);
      watchdog.start();
      FailOnMessages();
      break;
    }
    case Before::RunAndReset:
      RunStartUpRC();
      if (HasFatalFailure()) return;
      break;
  }
  const int projects = workspace().GetProjectCount();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_EQ(workspace().GetProjectCount(), projects + 1) << "Ctrl+N made no project";
  zantrax::TSchematicForm* schematic = ActiveSchematic();
  ASSERT_NE(schematic, nullptr);
  ASSERT_NE(schematic, Form()) << "the new project's schematic is active";
  QApplication::setActiveWindow(schematic->window());
  const std::string names[] = {"Voltage_Source", "Resistor_generic", "Capacitor_generic",
                               "Ground"};
  std::vector<std::string> refs;
  zantrax::SchematicControl* ctl = schematic->Document()->Ctl();
  for (std::size_t i = 0; i < std::size(names); ++i) {
    ASSERT_TRUE(DropInto(*schematic, names[i], QPoint(100 + 120 * static_cast<int>(i), 120)))
        << names[i];
    refs.push_back(std::string(ctl->GetPartRefname(static_cast<std::int16_t>(i))));
  }
  zantrax::TTestsFormNew* panel = OpenTestsPage(*form);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_project, workspace().GetActiveProject());
  if (!panel->Checked("CheckBoxTran")) ClickNamed(*panel, "CheckBoxTran");
  ASSERT_TRUE(panel->Checked("CheckBoxTran"));
  QApplication::processEvents();
  for (QToolButton* button : {form->Go, form->ButtonStep, form->ButtonWalk})
    EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString() << " is greyed";
  FailOnMessages();

  // Wired, the new project's RC runs from Go and its capacitor charges.
  schematic->Document()->SelectCircuit();
  const std::string text =
      Wired(std::string(ctl->GetEdifText()), {{"in", {refs[0] + ":+", refs[1] + ":1"}},
                                               {"out", {refs[1] + ":2", refs[2] + ":1"}},
                                               {"0", {refs[2] + ":2", refs[0] + ":-",
                                                      refs[3] + ":g"}}});
  ASSERT_FALSE(text.empty());
  LoadCircuit(*form, schematic, text);
  zantrax::CCircuitProject* made = workspace().GetActiveProject();
  ASSERT_TRUE(GoAndPauseFrom(0.2e-3)) << "Go ran nothing";
  FailOnMessages();
  EXPECT_EQ(app().LiveSessionProject(), made) << "the run is not the new project's";
  EXPECT_EQ(made->m_runState, 1) << "paused";
  form->ResetClick();
  QApplication::processEvents();
  }
};

TEST_F(NewProjectRunControls, FromTheStartUpProject) { NewProjectRoad(Before::StartUp); }
TEST_F(NewProjectRunControls, AfterAProjectOpenedFromItsFile) {
  NewProjectRoad(Before::OpenedFile);
}
TEST_F(NewProjectRunControls, AfterARunOfTheEnabledTestsAndReset) { NewProjectRoad(Before::RunAndReset); }

}  // namespace
}  // namespace zxtest
