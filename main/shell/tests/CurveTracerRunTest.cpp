// The curve tracer in the program as it starts on the starter parts database, with the real
// schematic control: opened on a placed diode from the schematic menu and by the control's
// model-dialog request, its behaviour built from the control's texts; OK gives the control the
// behaviour's text back and Cancel leaves the circuit alone. "Edit Curve Tracer Tests..."
// opens the test definitions on the active project's path.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>

#include "CurveTracerBinding.h"
#include "platform/Text.h"
#include "platform/automation/TypedCall.h"
#include "DialogDriving.h"
#include "NodeLabels.h"
#include "SchematicEvents.h"
#include "StarterProgramFixture.h"
#include "appClass.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/testspanel/DefineTestForm.h"
#include "zantrax/testspanel/TransistorCurveForm.h"

namespace zxtest {
namespace {

using zantrax::TFormDefineTest;
using zantrax::TFormTransistorCurve;

class CurveTracerRun : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(false);
    if (HasFatalFailure()) return;
    diode = PlaceAt("1N4148", kAt);
    ASSERT_EQ(diode, "D1");
    // A click on the placed part selects it, as the user does.
    ClickAt(kAt + QPoint(0, 4));
    project = Form()->Document()->GetProject();
    ASSERT_NE(project, nullptr);
    platform::testing::Messages().Clear();
  }

  // What the curve tracer showed when it opened, then the button pressed.
  struct Seen {
    bool shown = false;
    std::string partName, behaviorText, modelName;
    int rows = -1;
    bool mark = false, panelsHeld = false;
  };
  Seen Drive(QPushButton* TFormTransistorCurve::*button, const std::function<void()>& open) {
    Seen seen;
    OnDialog dialog(watchdog, [&](QDialog& dlg) {
      auto* tracer = dynamic_cast<TFormTransistorCurve*>(&dlg);
      ASSERT_NE(tracer, nullptr) << dlg.windowTitle().toStdString();
      EXPECT_EQ(tracer, zantrax::OpenCurveTracer());
      seen.shown = true;
      seen.partName = tracer->EditPartName->text().toStdString();
      if (tracer->m_behavior) {
        seen.behaviorText = std::string(tracer->m_behavior->WriteText());
        if (zantrax::CPrimitiveModel* model = tracer->m_behavior->GetProcessModel())
          seen.modelName = std::string(model->GetName());
      }
      seen.mark = zantrax::shell::App->m_curveTracerMark;
      const auto& held = zantrax::ProjectsContext::Get().panelsHeldElsewhere;
      seen.panelsHeld = held && held();
      QTest::mouseClick(tracer->*button, Qt::LeftButton);
    });
    open();
    EXPECT_TRUE(dialog.shown) << "no curve tracer opened";
    return seen;
  }

  // The deck's body, as a run builds it.
  std::string Body() {
    Form()->Document()->SelectCircuit();
    return platform::automation::CallText(Ctl()->control(), MethodId("GetDeckBody"), std::int16_t{1},
                                          std::int16_t{0}, std::int16_t{0}, std::int16_t{0},
                                          std::int16_t{0}, std::int16_t{0}, std::int16_t{0});
  }

  static constexpr QPoint kAt{300, 200};
  std::string diode;
  zantrax::CCircuitProject* project = nullptr;
};

TEST_F(CurveTracerRun, TheSchematicMenuOpensItOnTheSelectedDiodeWithTheControlsBehaviour) {
  if (HasFatalFailure()) return;
  ASSERT_EQ(project->m_selectedPart, "D1");
  const std::string own(Ctl()->GetModelZdfText("D1"));
  ASSERT_EQ(own.rfind("(PrimitiveBehavior", 0), 0u) << own;
  const std::string bodyBefore = Body();
  const std::string before = Text();

  const Seen cancelled = Drive(&TFormTransistorCurve::LMDButtonCancel,
                               [this] { form->RunMenuHandler("CurveTracerClick"); });
  EXPECT_EQ(cancelled.partName, "D1");
  EXPECT_EQ(cancelled.behaviorText, own);
  EXPECT_FALSE(cancelled.modelName.empty());
  EXPECT_TRUE(cancelled.mark);
  EXPECT_TRUE(cancelled.panelsHeld);
  // The starter database defines no tests for diodes.
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{zantrax::kNoCurveTracerTests});
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(Body(), bodyBefore);
  EXPECT_FALSE(zantrax::shell::App->m_curveTracerMark);
  EXPECT_EQ(zantrax::OpenCurveTracer(), nullptr);

  // OK hands the control the behaviour's text for the part: it takes it as it was.
  platform::testing::Messages().Clear();
  const Seen accepted = Drive(&TFormTransistorCurve::LMDButtonAccept,
                              [this] { form->RunMenuHandler("CurveTracerClick"); });
  EXPECT_EQ(accepted.behaviorText, own);
  const std::vector<std::string> said = platform::testing::Messages().Texts();
  EXPECT_EQ(said, std::vector<std::string>{zantrax::kNoCurveTracerTests});
  // The part took the behaviour anew, still bound to the circuit's process model of its name.
  const std::string taken = platform::AsciiLower(std::string(Ctl()->GetModelZdfText("D1")));
  EXPECT_NE(taken.find("(prop modelname \"d1n4148\")"), std::string::npos) << taken;
  EXPECT_EQ(std::string(Ctl()->GetModelName("D1")), "1N4148");
  // The part still runs with its model card.
  const std::string body = Body();
  EXPECT_NE(platform::AsciiLower(body).find(".model d1n4148"), std::string::npos) << body;
  EXPECT_EQ(body, bodyBefore);
  EXPECT_EQ(zantrax::App()->GetWorkspace()->GetActiveProject(), project);
}

TEST_F(CurveTracerRun, TheControlsModelRequestOpensTheSameForm) {
  if (HasFatalFailure()) return;
  const Seen seen = Drive(&TFormTransistorCurve::LMDButtonCancel, [this] {
    zantrax::shell::RequestModelDialog(*Form(), "D1");
  });
  EXPECT_EQ(seen.partName, "D1");
  EXPECT_EQ(seen.behaviorText, std::string(Ctl()->GetModelZdfText("D1")));
}

TEST_F(CurveTracerRun, EditCurveTracerTestsOpensTheDefinitionsOnTheProjectsPath) {
  if (HasFatalFailure()) return;
  project->SetPathName("/tmp/some/circuit.cpr");
  std::string path;
  bool marked = false;
  OnDialog dialog(watchdog, [&](QDialog& dlg) {
    auto* tests = dynamic_cast<TFormDefineTest*>(&dlg);
    ASSERT_NE(tests, nullptr) << dlg.windowTitle().toStdString();
    EXPECT_EQ(dlg.windowTitle(), "Define Curve Tracer Tests");
    path = tests->EditPathName->text().toStdString();
    marked = zantrax::shell::App->m_curveTracerMark;
    QTest::mouseClick(tests->ButtonClose, Qt::LeftButton);
  });
  form->RunMenuHandler("MenuItemDefineTestClick");
  ASSERT_TRUE(dialog.shown);
  EXPECT_EQ(path, "/tmp/some/circuit.cpr");
  EXPECT_TRUE(marked);
  EXPECT_FALSE(zantrax::shell::App->m_curveTracerMark);
}

}  // namespace
}  // namespace zxtest
