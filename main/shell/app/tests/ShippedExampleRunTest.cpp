// The example circuit that ships beside the program, walked as the README's first walk has a
// newcomer walk it: File > Open > Open Project..., the Tests page's Run Enabled Tests, v(out)
// read on the graph, then Go and Pause.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>

#include <cmath>
#include <filesystem>
#include <string>

#include "DialogDriving.h"
#include "DrawnByClicks.h"
#include "ScriptedDialogs.h"
#include "TestsPanelDriving.h"
#include "StarterProgramFixture.h"
#include "platform/TestSupport.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zxtest {
namespace {

class ShippedExample : public StarterProgram {
 protected:
  void SetUp() override { StartActive(true); }

  // The project's transient graph shows the 1 V step and v(out) at 1 - 1/e of it at 1 ms.
  void ExpectOneTimeConstantAtOneMillisecond(zantrax::CCircuitProject& project) {
    zantrax::GraphWindow* window = nullptr;
    for (zantrax::ProjectGraphDoc* g : project.m_graphDocs)
      if (zantrax::CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
          doc && doc->m_graphType == zantrax::CGraphDoc::kCartesian && doc->m_analysisKind == 3)
        window = dynamic_cast<zantrax::GraphWindow*>(doc->m_graphForm);
    ASSERT_NE(window, nullptr) << "no transient graph";
    auto* in = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(in)"));
    auto* out = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));
    ASSERT_NE(in, nullptr) << "the graph names the input net";
    ASSERT_NE(out, nullptr) << "the graph names the output net";
    EXPECT_NEAR(YAt(*in, 1e-3), 1.0, 1e-3) << "a 1 V step";
    const double charged = 1.0 - std::exp(-1.0);
    EXPECT_NEAR(YAt(*out, 1e-3), charged, 0.01 * charged) << "1 kOhm and 1 uF: one time constant at 1 ms";
  }
};

TEST_F(ShippedExample, TheRcLowPassOpensFromTheFileMenuAndItsRunsDrawItsOneTimeConstantCharge) {
  const std::filesystem::path shipped =
      QCoreApplication::applicationDirPath().toStdString() + "/examples/rc_lowpass.cpr";
  ASSERT_TRUE(std::filesystem::exists(shipped)) << "the build puts the example beside the program";
  // The user's copy: the test leaves the shipped file as it is.
  const std::filesystem::path file = TestDir() / "rc_lowpass.cpr";
  std::filesystem::remove(file);
  std::filesystem::copy_file(shipped, file);

  QAction* open = MainMenuItem(*form, "Open Project...");
  ASSERT_NE(open, nullptr);
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {file.string()};
    open->trigger();
  }
  QApplication::processEvents();
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << "message: " << m;
  zantrax::CCircuitProject* project = ProjectAt(file);
  ASSERT_NE(project, nullptr) << "the example opened no project";
  EXPECT_EQ(workspace().GetProjectCount(), 1) << "it replaces the untouched start-up project";

  // The walk's run: the Tests page's "Run Enabled Tests" runs the ticked 5 ms transient.
  zantrax::TTestsFormNew* panel = OpenTestsPage(*form);
  ASSERT_NE(panel, nullptr);
  ClickNamed(*panel, "LMDSpeedButtonRunBatch");
  QApplication::processEvents();
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << "message: " << m;
  ExpectOneTimeConstantAtOneMillisecond(*project);
  if (HasFailure()) return;

  // Go runs it live, past its 5 ms, until Pause.
  ASSERT_TRUE(GoAndPauseFrom(2e-3)) << "Go ran the example's transient";
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << "message: " << m;
  ExpectOneTimeConstantAtOneMillisecond(*project);
  form->ResetClick();
  QApplication::processEvents();
}

}  // namespace
}  // namespace zxtest
