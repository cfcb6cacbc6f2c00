// The schematic visualisation dialog offscreen: its sizes, its enabling rules, and the display
// options a project takes from it through the installed dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QComboBox>
#include <QTest>
#include <QTimer>

#include "zantrax/core/CoreContext.h"
#include "platform/TestSupport.h"
#include "zantrax/core/EntryNumbers.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/schematicVis.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/FakeApp.h"

namespace {

using namespace zantrax;

// EditDisplayOptions makes its dialog itself and hands out no pointer, so the dialog is looked for
// among Qt's top-level widgets. Only a visible one counts; null means that none is open.
TFormSchematicVis* OpenDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = dynamic_cast<TFormSchematicVis*>(w); d && d->isVisible()) return d;
  return nullptr;
}

// Hidden dialogs are counted as well, so a zero after an edit shows that the dialog was destroyed
// and not just closed.
int DialogCount() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (dynamic_cast<TFormSchematicVis*>(w)) ++n;
  return n;
}

// Made once and never destroyed: QTest's mouse device outlives a static application object.
void App() {
  // QApplication keeps a reference to argc and the argv pointer for its whole life, so these have
  // to be static like the application itself.
  static int argc = 1;
  static char name[] = "zantrax_instrument_views_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

class SchematicVisTest : public ::testing::Test {
 protected:
  void SetUp() override { App(); }
};

TEST_F(SchematicVisTest, OptionButtonsWidenItAndCollapseShrinksIt) {
  TFormSchematicVis dialog;
  dialog.show();
  EXPECT_EQ(dialog.size(), QSize(212, 456));
  EXPECT_EQ(dialog.windowTitle(), "Animated Schematic Visualizations");
  struct Case {
    QPushButton* button;
    const char* page;
  };
  for (const Case& c :
       {Case{dialog.ButtonVoltOptions, "Voltage"}, Case{dialog.ButtonCurrentOptions, "Current"},
        Case{dialog.ButtonPowerOptions, "Power"}, Case{dialog.ButtonDigitalOptions, "Digital"}}) {
    QTest::mouseClick(c.button, Qt::LeftButton);
    EXPECT_EQ(dialog.size(), QSize(460, 450)) << c.page;
    // The page is identified by its tab text, so the order of the tabs may change without breaking
    // the test.
    const int page = dialog.PageControlSettings->currentIndex();
    EXPECT_EQ(dialog.PageControlSettings->tabText(page), c.page);
  }
  QTest::mouseClick(dialog.ButtonCollapse, Qt::LeftButton);
  EXPECT_EQ(dialog.ButtonCollapse->text(), "<-- Collapse");
  // Collapsing returns to the first width, 212, but not to the first height: the dialog opened at
  // 456 and is now 412 high.
  EXPECT_EQ(dialog.size(), QSize(212, 412));
  EXPECT_EQ(dialog.ctlOK->text(), "&Ok");
  EXPECT_EQ(dialog.ctlCancel->text(), "&Cancel");
  EXPECT_FALSE(dialog.ctlHelp->isEnabled());
}

TEST_F(SchematicVisTest, ShowSwitchesEnableTheirScaleBoxes) {
  TFormSchematicVis dialog;
  dialog.show();
  EXPECT_EQ(dialog.ctlShowVoltage->text(), "Show Node Voltages Graphically");
  EXPECT_FALSE(dialog.ctlVoltageLog->isEnabled());
  dialog.ctlShowVoltage->click();
  EXPECT_TRUE(dialog.ctlVoltageLog->isEnabled());
  EXPECT_TRUE(dialog.ctlVoltCenterZero->isEnabled());
  EXPECT_FALSE(dialog.ctlCurrentSizeLog->isEnabled());
  dialog.ctlShowVoltage->click();
  EXPECT_FALSE(dialog.ctlVoltageLog->isEnabled());
  dialog.ctlShowCurrent->click();
  EXPECT_TRUE(dialog.ctlCurrentSizeLog->isEnabled());
  EXPECT_TRUE(dialog.ctlCurrentColorLog->isEnabled());
  EXPECT_FALSE(dialog.LMDCheckBox4->isEnabled());
}

TEST_F(SchematicVisTest, ARangeGroupOnItsFixedItemEnablesOnlyItsOwnEdit) {
  TFormSchematicVis dialog;
  dialog.show();
  std::vector<std::pair<VisRadioGroup*, QLineEdit*>> ranges{
      {dialog.ctlMinVoltageChoice, dialog.ctlVoltMin},
      {dialog.ctlMaxVoltageChoice, dialog.ctlVoltMax},
      {dialog.ctlMinCurrentChoice, dialog.ctlCurrentMin},
      {dialog.ctlMaxCurrentChoice, dialog.ctlCurrentMax},
      {dialog.ctlMinPowerChoice, dialog.ctlPowerMin},
      {dialog.ctlMaxPowerChoice, dialog.ctlPowerMax}};
  for (auto& [group, edit] : ranges) {
    EXPECT_EQ(group->ItemIndex(), 1);
    // Item 2 is the fixed choice. The inner loop looks at the edits of all six groups, so a group
    // wired to a neighbour's edit is caught. Going back to item 0 afterwards matters too, or this
    // edit would still be enabled when the next group is checked.
    group->SetItemIndex(2);
    for (auto& [other, otherEdit] : ranges)
      EXPECT_EQ(otherEdit->isEnabled(), otherEdit == edit)
          << group->Box()->objectName().toStdString();
    group->SetItemIndex(0);
    EXPECT_FALSE(edit->isEnabled());
  }
}

// Adds an active project and a display panel to the dialog tests. The options go from the panel
// into the dialog and, after OK, from the dialog into the project. The dialog blocks the test
// while it is open, so what to do with it is queued beforehand through WhenOpen.
class EditDisplayOptionsTest : public SchematicVisTest {
 protected:
  void SetUp() override {
    // The application object must exist before the code below makes or installs anything that has
    // to do with widgets.
    SchematicVisTest::SetUp();
    CoreContext::Get().Reset();
    app = std::make_unique<zantrax::testing::FakeApp>();
    workspace = new CCircuitWorkspace;
    app->workspace = workspace;
    app->displayPanel = &panel;
    InstallSchematicVisDialog();
    project = new CCircuitProject;
    project->SetTitle("P");
    workspace->AddProject(project, true);
  }
  void TearDown() override {
    delete workspace;
    app.reset();
    CoreContext::Get().Reset();
  }
  // Acts on the dialog once it is open, then closes it by the button.
  void WhenOpen(std::function<void(TFormSchematicVis&)> act, bool ok) {
    // The zero timer fires once an event loop runs, which is the dialog's own. WhenOpen must
    // therefore come before EditDisplayOptions. The action is captured by value because it runs
    // after WhenOpen has returned.
    QTimer::singleShot(0, [act, ok] {
      TFormSchematicVis* d = OpenDialog();
      ASSERT_NE(d, nullptr);
      act(*d);
      (ok ? d->ctlOK : d->ctlCancel)->click();
    });
  }

  struct Panel : DisplayOptionsPanel {
    DisplayOptionControls Controls() const override { return controls; }
    void SetControls(const DisplayOptionControls& c) override { controls = c; }
    DisplayOptionControls controls;
  } panel;
  std::unique_ptr<zantrax::testing::FakeApp> app;
  CCircuitWorkspace* workspace = nullptr;
  CCircuitProject* project = nullptr;
};

TEST_F(EditDisplayOptionsTest, OkStoresTheDialogCancelKeepsWhatThePanelGave) {
  panel.controls = project->DisplayControls();
  // These two values are changed in the panel and not in the project, so finding them in the
  // dialog proves that it was filled from the panel.
  panel.controls.showCurrent = true;
  panel.controls.samplePeriod = 0.002;
  bool sawPanel = false;
  WhenOpen(
      [&](TFormSchematicVis& d) {
        sawPanel = d.ctlShowCurrent->isChecked();
        // A period of 0.002 s is shown as 2 with the milli multiplier.
        EXPECT_EQ(d.InputFrameSamplePeriod->LMDEditInputV->text(), "2");
        EXPECT_EQ(d.InputFrameSamplePeriod->LMDComboBoxVExp->currentText(), " m");
        d.ctlShowVoltage->click();
      },
      false);
  project->EditDisplayOptions();
  EXPECT_TRUE(sawPanel);
  // Cancel drops the voltage click made in the dialog, but the panel's own setting has reached the
  // project all the same.
  EXPECT_TRUE(project->m_showCurrent);
  EXPECT_FALSE(project->m_showVoltage);
  EXPECT_EQ(DialogCount(), 0);

  WhenOpen(
      [](TFormSchematicVis& d) {
        d.ctlMaxVoltageChoice->SetItemIndex(1);
        d.ctlVoltMax->setText("5");  // kept though the choice is not the fixed one
        // With the old text selected, typing replaces it. Return makes the entry accept 1 x 0.001
        // = 0.001 before OK is clicked.
        d.InputFrameSamplePeriod->LMDEditInputV->selectAll();
        QTest::keyClicks(d.InputFrameSamplePeriod->LMDEditInputV, "1m");
        QTest::keyClick(d.InputFrameSamplePeriod->LMDEditInputV, Qt::Key_Return);
        d.ctlShowPower->click();
      },
      true);
  project->EditDisplayOptions();
  EXPECT_FALSE(project->m_voltRangeMaxGlobal);
  EXPECT_TRUE(project->m_voltRangeMaxLocal);
  EXPECT_EQ(project->m_voltMax, "5");
  EXPECT_DOUBLE_EQ(project->m_samplePeriod, 0.001);
  EXPECT_TRUE(project->m_showPower);
  EXPECT_EQ(DialogCount(), 0);
}

// The sample period is a value entry frame: what it accepts is what OK stores; a text it
// refuses is named by the entry, and OK then stores the period the dialog was given.
TEST_F(EditDisplayOptionsTest, TheSamplePeriodEntryTakesWhatItAcceptsAndOnlyThat) {
  struct Case {
    const char* typed;
    double stored;
    std::vector<std::string> said;
  };
  // The two accepted texts give 2 x 0.001 and 250 x 0.000001 and no message. The two refused ones
  // give one message each and leave the starting 0.0001.
  const Case cases[] = {{"2m", 0.002, {}},
                        {"abc", 1e-4, {kEntryNotANumber}},
                        {"0", 1e-4, {kEntryZero}},
                        {"250u", 250e-6, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case starts from the same period. Otherwise the 0.002 stored by the first case would be
    // what the refused text of the second leaves behind.
    project->m_samplePeriod = 1e-4;
    panel.controls = project->DisplayControls();
    platform::testing::Messages().Clear();
    bool isFrame = false;
    WhenOpen(
        [&](TFormSchematicVis& d) {
          isFrame = dynamic_cast<TInputVFrame1*>(
                        d.findChild<QWidget*>("InputFrameSamplePeriod")) != nullptr;
          QLineEdit* edit = d.InputFrameSamplePeriod->LMDEditInputV;
          edit->selectAll();
          QTest::keyClick(edit, Qt::Key_Delete);
          QTest::keyClicks(edit, c.typed);
          QTest::keyClick(edit, Qt::Key_Return);
          // Return in a Qt dialog usually presses the default button. If the entry let the key
          // through, the dialog would close before OK is clicked.
          EXPECT_TRUE(d.isVisible()) << "Enter accepts the entry, not the dialog";
        },
        true);
    project->EditDisplayOptions();
    EXPECT_TRUE(isFrame);
    EXPECT_DOUBLE_EQ(project->m_samplePeriod, c.stored);
    EXPECT_EQ(platform::testing::Messages().Texts(), c.said);
  }
}

TEST_F(SchematicVisTest, TheQuestionButtonsShowTheirHelpInTheApplicationsHintBalloon) {
  std::vector<std::pair<std::string, QWidget*>> shown;
  // The recorder replaces the hook that shows the balloon and keeps the text with the widget it
  // belongs to. It refers to a local list, so it must not be called after this test.
  InstrumentViewsContext::Get().showControlHint = [&shown](const QString& text, QWidget* at) {
    shown.emplace_back(text.toStdString(), at);
  };
  TFormSchematicVis dialog;
  dialog.show();
  EXPECT_EQ(dialog.LMDButtonSample->toolTip(), "Press for quick help");
  QTest::mouseClick(dialog.LMDButtonSample, Qt::LeftButton);
  QTest::mouseClick(dialog.LMDButtonMeterTextHelp, Qt::LeftButton);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].first, kSamplePeriodHelp);
  EXPECT_EQ(shown[0].second, dialog.LMDButtonSample);
  EXPECT_EQ(shown[1].first, kMeterTextHelp);
  EXPECT_EQ(shown[1].second, dialog.LMDButtonMeterTextHelp);
}

}  // namespace
