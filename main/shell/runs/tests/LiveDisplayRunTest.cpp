// The live display of a real run: the program's main window steps and runs the RC circuit on
// the engine library with node voltages shown, and the schematic's meters push their readings
// into the control.
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <cmath>

#include "RCRunSupport.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/TestMeter.h"

namespace zxtest {
namespace {

class LiveDisplayRuns : public RCTransientRuns {
 protected:
  void SetUp() override {
    RCTransientRuns::SetUp();
    zantrax::testing::InstallTestMeters();
    project->m_showVoltage = true;
  }
  platform::automation::ScriptedControl& Control() { return *factory->last(); }
  // The value of the control's last SetNodeVoltageDisplay of the node, and where it came.
  std::pair<double, std::size_t> LastVoltage(std::string_view node) {
    const auto& calls = Control().calls();
    for (std::size_t i = calls.size(); i-- > 0;)
      if (calls[i].name == "SetNodeVoltageDisplay" && calls[i].args[0].text() == node)
        return {calls[i].args[1].r8(), i};
    ADD_FAILURE() << "no value shown for " << node;
    return {0.0, 0};
  }
};

TEST_F(LiveDisplayRuns, AStepShowsTheVoltageWhereItPauses) {
  form->InputVFrameStep->setText("1ms");
  form->InputVFrameStepEnterClick();
  QTest::mouseClick(form->ButtonStep, Qt::LeftButton);
  ASSERT_EQ(project->m_runState, 1) << "the step pauses the run";
  zantrax::CCktDoc* schematic = project->m_schematics[0];
  ASSERT_EQ(schematic->m_voltmeters.Count(), 2);
  const double e1 = std::exp(-1.0);
  EXPECT_NEAR(LastVoltage("out").first, 1.0 - e1, (1.0 - e1) * 0.01);
}

// Go's interactive run carries on past its stop time until Reset; the batch run ends there.
TEST_F(LiveDisplayRuns, AFinishedRunShowsItsLastVoltageThenUpdatesTheSchematic) {
  form->RunBatchClick();
  EXPECT_NE(project->m_runState, 1) << "the run completed";
  const auto [out, at] = LastVoltage("out");
  const double e3 = std::exp(-3.0);
  EXPECT_NEAR(out, 1.0 - e3, (1.0 - e3) * 0.005);
  const auto& calls = Control().calls();
  bool updated = false;
  for (std::size_t i = at + 1; i < calls.size(); ++i)
    if (calls[i].name == "UpdateSchematicInteractive" && calls[i].args[0].i2() == 3) updated = true;
  EXPECT_TRUE(updated) << "the interactive update follows the values";
}

TEST_F(LiveDisplayRuns, TheDisplayOptionsCommandsOpenTheActiveProjectsDialog) {
  int opened = 0;
  zantrax::ProjectsContext::Get().editDisplayOptions = [&](zantrax::DisplayOptionControls& c) {
    ++opened;
    c.showPower = true;
    return true;
  };
  form->RunMenuHandler("CircuitStateDisplayScalingOptions1Click");
  form->RunMenuHandler("LMDSpeedButtonVisStateClick");
  EXPECT_EQ(opened, 2);
  EXPECT_TRUE(project->m_showPower);
}

}  // namespace
}  // namespace zxtest
