// The "Animation" side page of the program's main window, offscreen, over a scripted schematic
// control: the form the page makes for the active project, its defaults, each switch, range
// choice and entry written straight into the project and what the schematic is then told, the
// widening to one quantity's page, the close buttons, and the page without a project.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <optional>

#include "RCRunSupport.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/instrument_views/EmbeddedVis.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/schematicVis.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::TFormEmbeddedVis;
using zantrax::TInputVFrame1;
using zantrax::VisOptionControls;
using zantrax::VisRadioGroup;

constexpr const char* kNotANumber =
    "The entry in the edit box is not a valid number.\n\nEnter a new value in the edit box.";

// Fixture that starts from the transient run's world and opens the page in SetUp, so a test body
// begins with the form shown. The tests click and type through QTest, then compare the project's
// fields and the calls the scripted control recorded.
class AnimationPage : public RCTransientRuns {
 protected:
  // A fatal failure in the base SetUp returns from that function alone, so it is checked here
  // before the main form is used.
  void SetUp() override {
    RCTransientRuns::SetUp();
    if (HasFatalFailure()) return;
    vis = Open();
    ASSERT_NE(vis, nullptr);
  }
  TFormEmbeddedVis* Open() {
    QTest::mouseClick(form->LMDSpeedButtonVis, Qt::LeftButton);
    return Shown();
  }
  // Looks the form up afresh by its object name. The result is null when no such widget exists,
  // which is how the tests see that the page made no form or has dropped it.
  TFormEmbeddedVis* Shown() {
    return dynamic_cast<TFormEmbeddedVis*>(form->findChild<QWidget*>("FormEmbeddedVis"));
  }
  // Refers to the control the factory made last, so at least one must exist by then.
  platform::automation::ScriptedControl& Control() { return *factory->last(); }
  // The arguments of the control's last call of the method; none when it was not called.
  std::optional<std::vector<platform::automation::Variant>> Last(std::string_view method) {
    // The arguments come back as a copy, so they stay valid after ClearCalls empties the list this
    // reference looks into.
    const auto& calls = Control().calls();
    // Counts down with an unsigned index: with 3 recorded calls the body sees 2, 1, 0, and with
    // none the test fails before the body is entered.
    for (std::size_t i = calls.size(); i-- > 0;)
      if (calls[i].name == method) return calls[i].args;
    return std::nullopt;
  }
  // A call made without arguments counts too, since the optional then holds an empty list.
  bool Called(std::string_view method) { return Last(method).has_value(); }
  // A click on the button's indicator, as a user ticks it.
  static void Click(QAbstractButton* button) {
    // QTest clicks a widget's centre by default, which on a wide check box or radio button can
    // fall beyond the label where the click does nothing. A point 8 pixels from the left, at mid
    // height, falls on the indicator.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
  }
  // The item is the button's id in its group, and it must exist, because Click reads the button's
  // height.
  static void Choose(VisRadioGroup* group, int item) { Click(group->Buttons()->button(item)); }
  // Text typed into the entry, ended with Enter.
  static void Type(QLineEdit* entry, const QString& text) {
    // The old text is deleted by a key of its own, so that typing an empty string really leaves an
    // empty entry. Enter then ends the edit, which is when the tests expect the value to be taken
    // or refused.
    entry->setFocus();
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Delete);
    QTest::keyClicks(entry, text);
    QTest::keyClick(entry, Qt::Key_Return);
  }
  static void Type(TInputVFrame1* entry, const QString& text) { Type(entry->LMDEditInputV, text); }
  int PanelWidth() const { return form->PageControlTabSheet->width(); }
  // Converts a design width to the current display scale, rounding to the nearest pixel: at a
  // scale of 1.25, 241 gives 301.25 and so 301.
  static int Scaled(int width) {
    return static_cast<int>(std::lround(width * zantrax::g_displayScale));
  }

  // Borrowed from the main form. It dangles once another page replaces this one, so tests that
  // leave the page ask Shown() instead.
  TFormEmbeddedVis* vis = nullptr;
};

TEST_F(AnimationPage, ANewProjectShowsItsDefaults) {
  EXPECT_TRUE(vis->isVisible());
  EXPECT_EQ(vis->windowTitle(), "Animated Schematic Visualizations");
  for (QCheckBox* off : {vis->ctlShowVoltage, vis->ctlShowVoltageText, vis->ctlShowCurrent,
                         vis->ctlShowCurrentText, vis->ctlShowPower, vis->ctlShowPowerText})
    EXPECT_FALSE(off->isChecked()) << off->objectName().toStdString();
  for (QCheckBox* on : {vis->CheckBoxDigGraphics, vis->CheckBoxDigText, vis->CheckBoxShowMeterText,
                        vis->CheckBoxAuto})
    EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
  // Item 0 of a range choice is the global range, which is why the fixed limits below are expected
  // to be disabled as well as zero.
  for (VisRadioGroup* group :
       {vis->ctlMaxVoltageChoice, vis->ctlMinVoltageChoice, vis->ctlMaxCurrentChoice,
        vis->ctlMinCurrentChoice, vis->ctlMaxPowerChoice, vis->ctlMinPowerChoice,
        vis->ctlVoltCoupling, vis->ctlAmpCoupling, vis->ctlVoltFunction, vis->ctlAmpFunction,
        vis->ctlPowerFunction, vis->RadioGroupDigUpdatePeriod})
    EXPECT_EQ(group->ItemIndex(), 0) << group->Box()->objectName().toStdString();
  for (TInputVFrame1* limit : {vis->InputVFrameVMax, vis->InputVFrameVMin, vis->InputVFrameCmax,
                               vis->InputVFrameCmin, vis->InputVFramePMax, vis->InputVFramePMin}) {
    EXPECT_EQ(limit->GetValueText(), "0") << limit->objectName().toStdString();
    EXPECT_FALSE(limit->isEnabled()) << limit->objectName().toStdString();
  }
  EXPECT_EQ(vis->ctlVoltMax, nullptr) << "the page's limits are value entry frames";
  EXPECT_EQ(vis->InputFrameSamplePeriod->GetValueText(), "100u");
  EXPECT_TRUE(vis->InputFrameSamplePeriod->ReadOnly()) << "Auto computes the period";
  // The side panel's own names for the page's controls.
  EXPECT_EQ(vis->InputVFrameVMax->objectName(), "InputVFrameVMax");
  EXPECT_EQ(vis->ButtonVoltOptions->text(), "Voltage Options");
  EXPECT_EQ(vis->LMDButtonClose->toolTip(), "Press to Close panel");
}

// Each switch, its option and what the schematic is told: the method and the argument.
struct SwitchCase {
  // Pointers to members let one table describe the switches without an object; the loop binds them
  // to the page and the project of the running test.
  QCheckBox* VisOptionControls::*box;
  bool CCircuitProject::*option;
  const char* method;
  // Zero-based place of the switch's flag among the method's arguments. SetAnalogDisplayStatus
  // carries the three graphics flags at 0 to 2 and their text flags at 3 to 5.
  int argument;
};

TEST_F(AnimationPage, EachSwitchWritesItsOptionAndTellsTheSchematic) {
  const SwitchCase cases[] = {
      {&VisOptionControls::ctlShowVoltage, &CCircuitProject::m_showVoltage,
       "SetAnalogDisplayStatus", 0},
      {&VisOptionControls::ctlShowCurrent, &CCircuitProject::m_showCurrent,
       "SetAnalogDisplayStatus", 1},
      {&VisOptionControls::ctlShowPower, &CCircuitProject::m_showPower, "SetAnalogDisplayStatus",
       2},
      {&VisOptionControls::ctlShowVoltageText, &CCircuitProject::m_showVoltageText,
       "SetAnalogDisplayStatus", 3},
      {&VisOptionControls::ctlShowCurrentText, &CCircuitProject::m_showCurrentText,
       "SetAnalogDisplayStatus", 4},
      {&VisOptionControls::ctlShowPowerText, &CCircuitProject::m_showPowerText,
       "SetAnalogDisplayStatus", 5},
      {&VisOptionControls::CheckBoxShowMeterText, &CCircuitProject::m_showMeterText,
       "SetMeterDisplayStatus", 0},
      {&VisOptionControls::CheckBoxDigGraphics, &CCircuitProject::m_showDigital,
       "SetDigitalDisplayStatus", 0},
      {&VisOptionControls::CheckBoxDigText, &CCircuitProject::m_showDigitalText,
       "SetDigitalDisplayStatus", 1},
  };
  for (const SwitchCase& c : cases) {
    QCheckBox* box = vis->*c.box;
    const std::string name = box->objectName().toStdString();
    const bool was = project->*c.option;
    // Goes to the opposite state and back, so both directions are tested whatever the default is,
    // and the next case finds the option as it was. Voltage starts off and runs true, false; the
    // meter text starts on and runs false, true.
    for (const bool on : {!was, was}) {
      // Without this, Last could find the call of the previous click and pass although this click
      // told the schematic nothing.
      Control().ClearCalls();
      Click(box);
      EXPECT_EQ(box->isChecked(), on) << name;
      EXPECT_EQ(project->*c.option, on) << name;
      const auto told = Last(c.method);
      ASSERT_TRUE(told.has_value()) << name << " told the schematic nothing";
      // The argument is a 16-bit integer used as a flag, so it is compared as zero or not zero
      // rather than with 1.
      EXPECT_EQ((*told)[static_cast<std::size_t>(c.argument)].i2() != 0, on) << name;
    }
  }
}

// Each range choice's flags and its own fixed entry.
struct RangeCase {
  // The group and its entry sit on one quantity's settings page, so the row also names the button
  // that brings that page up.
  VisRadioGroup* VisOptionControls::*group;
  TInputVFrame1* VisOptionControls::*entry;
  bool CCircuitProject::*global;
  bool CCircuitProject::*local;
  QPushButton* VisOptionControls::*page;
};

TEST_F(AnimationPage, EachRangeChoiceSetsItsTwoFlagsEnablesItsEntryAndRedraws) {
  using V = VisOptionControls;
  using P = CCircuitProject;
  const RangeCase cases[] = {
      {&V::ctlMaxVoltageChoice, &V::InputVFrameVMax, &P::m_voltRangeMaxGlobal, &P::m_voltRangeMaxLocal,
       &V::ButtonVoltOptions},
      {&V::ctlMinVoltageChoice, &V::InputVFrameVMin, &P::m_voltRangeMinGlobal, &P::m_voltRangeMinLocal,
       &V::ButtonVoltOptions},
      {&V::ctlMaxCurrentChoice, &V::InputVFrameCmax, &P::m_currentRangeMaxGlobal,
       &P::m_currentRangeMaxLocal, &V::ButtonCurrentOptions},
      {&V::ctlMinCurrentChoice, &V::InputVFrameCmin, &P::m_currentRangeMinGlobal,
       &P::m_currentRangeMinLocal, &V::ButtonCurrentOptions},
      {&V::ctlMaxPowerChoice, &V::InputVFramePMax, &P::m_powerRangeMaxGlobal, &P::m_powerRangeMaxLocal,
       &V::ButtonPowerOptions},
      {&V::ctlMinPowerChoice, &V::InputVFramePMin, &P::m_powerRangeMinGlobal, &P::m_powerRangeMinLocal,
       &V::ButtonPowerOptions},
  };
  for (const RangeCase& c : cases) {
    // The page has to be in front before its radio buttons can be clicked.
    QTest::mouseClick(vis->*c.page, Qt::LeftButton);
    VisRadioGroup* group = vis->*c.group;
    const std::string name = group->Box()->objectName().toStdString();
    // The groups start at item 0, and clicking a radio button that is already chosen changes
    // nothing. Beginning with 2 makes all three clicks real changes and ends on the default.
    for (const int item : {2, 1, 0}) {
      Control().ClearCalls();
      Choose(group, item);
      // Two flags encode three choices: item 0 sets global, item 1 sets local, and item 2, the
      // fixed limit, leaves both false.
      EXPECT_EQ(project->*c.global, item == 0) << name << " " << item;
      EXPECT_EQ(project->*c.local, item == 1) << name << " " << item;
      EXPECT_EQ((vis->*c.entry)->isEnabled(), item == 2) << name << " " << item;
      EXPECT_TRUE(Called("UpdateSchematicInteractive")) << name << " " << item;
    }
  }
}

TEST_F(AnimationPage, CouplingsAndFunctionsSetTheirCodesAndTheDigitalChoiceRedrawsNothing) {
  QTest::mouseClick(vis->ButtonVoltOptions, Qt::LeftButton);
  Choose(vis->ctlVoltCoupling, 1);
  EXPECT_TRUE(project->m_voltAC);
  // The function's code in the project is the item's index, so the sixth button stores 5.
  Choose(vis->ctlVoltFunction, 5);
  EXPECT_EQ(project->m_voltFunction, 5);
  QTest::mouseClick(vis->ButtonCurrentOptions, Qt::LeftButton);
  Choose(vis->ctlAmpCoupling, 1);
  EXPECT_TRUE(project->m_ampAC);
  Choose(vis->ctlAmpFunction, 1);
  EXPECT_EQ(project->m_ampFunction, 1);
  // Back from AC, to show that the flag is cleared as well as set.
  Choose(vis->ctlAmpCoupling, 0);
  EXPECT_FALSE(project->m_ampAC);
  QTest::mouseClick(vis->ButtonPowerOptions, Qt::LeftButton);
  // Cleared after the page is opened, so that the redraw found below comes from the choice itself.
  Control().ClearCalls();
  Choose(vis->ctlPowerFunction, 3);
  EXPECT_EQ(project->m_powerFunction, 3);
  EXPECT_TRUE(Called("UpdateSchematicInteractive"));

  QTest::mouseClick(vis->ButtonDigitalOptions, Qt::LeftButton);
  Control().ClearCalls();
  Choose(vis->RadioGroupDigUpdatePeriod, 1);
  EXPECT_FALSE(project->m_showDigitalEveryChange);
  // The streamed text is evaluated only when the check fails, so front() is not reached on an
  // empty list.
  EXPECT_TRUE(Control().calls().empty()) << Control().calls().front().name;
  Choose(vis->RadioGroupDigUpdatePeriod, 0);
  EXPECT_TRUE(project->m_showDigitalEveryChange);
}

// A text typed into a fixed-limit entry, key by key: the multiplier letter moves into the
// entry's list as it is typed, and the project keeps the entry's text with its multiplier; a
// text that is no number is named by the entry and the project keeps its limit.
struct LimitCase {
  const char* typed;
  const char* stored;  // null: refused
};

TEST_F(AnimationPage, AFixedLimitTakesANumberWithItsMultiplierAndRefusesAnyOtherText) {
  QTest::mouseClick(vis->ButtonCurrentOptions, Qt::LeftButton);
  // Item 2 enables the entry; a disabled one would take no keys.
  Choose(vis->ctlMaxCurrentChoice, 2);
  Choose(vis->ctlMinCurrentChoice, 2);
  // A marker written straight into the project. If accepting the maximum also rewrote the minimum,
  // this value would be lost.
  project->m_ampMin = "-1m";
  // The stored text keeps the typed form, so 1e-3 is not turned into 1m. A lower-case m stays
  // milli while a capital M is stored as Meg, and the space in "2 m" is dropped. 1e400 is refused
  // because it is beyond the range of a double.
  const LimitCase cases[] = {{"2m", "2m"},       {"abc", nullptr},    {"1..5", nullptr},
                             {"", nullptr},      {"1e400", nullptr},  {"-0.5", "-0.5"},
                             {"0", "0"},         {"1.5M", "1.5Meg"},  {"2 m", "2m"},
                             {"1e-3", "1e-3"},   {"47k", "47k"},      {"3.3u", "3.3u"}};
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // Taken ahead of SetValue, so a refused case also shows that setting the entry from code does
    // not reach the project. The cases build on each other: "abc" must leave the "2m" of the case
    // before it.
    const zantrax::CString before = project->m_ampMax;
    Messages().Clear();
    Control().ClearCalls();
    vis->InputVFrameCmax->SetValue(1);  // no multiplier in the list before the typing
    Type(vis->InputVFrameCmax, c.typed);
    if (c.stored) {
      EXPECT_EQ(project->m_ampMax, c.stored);
      EXPECT_TRUE(Messages().Texts().empty());
      EXPECT_TRUE(Called("UpdateSchematicInteractive")) << "the ranges are reset";
    } else {
      EXPECT_EQ(project->m_ampMax, before);
      // Exactly one message is expected, so a refusal reported twice for one Enter would fail.
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kNotANumber});
    }
    EXPECT_EQ(project->m_ampMin, "-1m") << "the other limit stays";
  }
}

TEST_F(AnimationPage, TheSamplePeriodTakesAPositiveNumberWhileAutoIsOff) {
  project->m_samplePeriod = 2e-4;
  // Auto is on by default, so this click turns it off and opens the entry for typing.
  Click(vis->CheckBoxAuto);
  EXPECT_FALSE(project->m_autoSamplePeriod);
  EXPECT_FALSE(vis->InputFrameSamplePeriod->ReadOnly());
  Type(vis->InputFrameSamplePeriod, "1m");
  // Unlike the limits, the period is held as a number: "1m" becomes 0.001.
  EXPECT_DOUBLE_EQ(project->m_samplePeriod, 1e-3);
  EXPECT_EQ(vis->InputFrameSamplePeriod->GetValueText(), "1m");
  // A step button takes its value too.
  QTest::mouseClick(vis->InputFrameSamplePeriod->LMDSpeedButton2, Qt::LeftButton);
  // One step adds a tenth to the shown 1m, giving 1.1m. The refused texts below must leave this
  // value alone.
  EXPECT_DOUBLE_EQ(project->m_samplePeriod, 1.1e-3);
  struct Refused {
    const char* typed;
    const char* said;
  };
  // Zero, a negative number and a text that is no number each have their own message, compared
  // whole, line breaks and end punctuation included.
  for (const Refused& r :
       {Refused{"0", "Zero is not allowed here.\n\nEnter a new value in the edit box"},
        Refused{"-1m", "A negative number is not allowed here.\n\nEnter a positive number."},
        Refused{"fast", kNotANumber}}) {
    Messages().Clear();
    Type(vis->InputFrameSamplePeriod, r.typed);
    EXPECT_DOUBLE_EQ(project->m_samplePeriod, 1.1e-3) << r.typed;
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{r.said});
  }
  // Auto again: the project's period shown, not editable.
  project->m_samplePeriod = 3e-3;
  // The project's 3e-3 differs from the 1.1e-3 entered before, so the "3m" below must have been
  // read from the project and not left over in the entry.
  Click(vis->CheckBoxAuto);
  EXPECT_TRUE(project->m_autoSamplePeriod);
  EXPECT_TRUE(vis->InputFrameSamplePeriod->ReadOnly());
  EXPECT_EQ(vis->InputFrameSamplePeriod->GetValueText(), "3m");
}

TEST_F(AnimationPage, AnOptionsButtonWidensThePanelToItsPageAndCollapseNarrowsIt) {
  struct Case {
    QPushButton* button;
    const char* page;
  };
  // The buttons are pressed in turn without collapsing in between, so from the second one on the
  // panel is already wide and just the page changes.
  for (const Case& c :
       {Case{vis->ButtonVoltOptions, "Voltage"}, Case{vis->ButtonCurrentOptions, "Current"},
        Case{vis->ButtonPowerOptions, "Power"}, Case{vis->ButtonDigitalOptions, "Digital"}}) {
    QTest::mouseClick(c.button, Qt::LeftButton);
    EXPECT_TRUE(vis->m_expanded);
    EXPECT_EQ(PanelWidth(), Scaled(241)) << c.page;
    EXPECT_TRUE(vis->PageControlSettings->isVisible()) << c.page;
    EXPECT_EQ(vis->PageControlSettings->x(), 0);
    EXPECT_EQ(vis->PageControlSettings->tabText(vis->PageControlSettings->currentIndex()), c.page);
    EXPECT_TRUE(vis->LMDButtonCollapse1->isVisible());
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the edge. The
    // close button must end within 234 of the panel's 241 units.
    EXPECT_LE(vis->LMDButtonClose2->geometry().right() + 1, Scaled(234));
  }
  QTest::mouseClick(vis->LMDButtonCollapse1, Qt::LeftButton);
  EXPECT_FALSE(vis->m_expanded);
  EXPECT_EQ(PanelWidth(), Scaled(200));
  EXPECT_FALSE(vis->PageControlSettings->isVisible());
  EXPECT_TRUE(vis->ctlShowVoltage->isVisible());
  // Widened again to try the second collapse button, which must give the same narrow panel.
  QTest::mouseClick(vis->ButtonPowerOptions, Qt::LeftButton);
  QTest::mouseClick(vis->LMDButtonCollapse2, Qt::LeftButton);
  EXPECT_EQ(PanelWidth(), Scaled(200));
  EXPECT_FALSE(vis->PageControlSettings->isVisible());
}

TEST_F(AnimationPage, ItsCloseButtonHidesThePanelAndTheFormGoesWithTheNextPage) {
  QTest::mouseClick(vis->LMDButtonClose, Qt::LeftButton);
  EXPECT_EQ(PanelWidth(), 0);
  EXPECT_TRUE(form->LMDSpeedButtonHide->isChecked());
  // The click is still being handled by a button of the form, so the form cannot be destroyed
  // there; it is marked removable instead and goes later.
  ASSERT_EQ(Shown(), vis) << "the form is kept while its own button hides the panel";
  EXPECT_TRUE(vis->m_removable);
  // Shown again, then left for another page: the form goes.
  QTest::mouseClick(form->LMDSpeedButtonVis, Qt::LeftButton);
  // The same object comes back, not a new form.
  EXPECT_EQ(Shown(), vis);
  QTest::mouseClick(form->LMDSpeedButtonWorkspace, Qt::LeftButton);
  // From here vis points to a destroyed form and must not be used.
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(form->app().GetDisplayOptionsPanel(), nullptr);
}

TEST_F(AnimationPage, WithoutAnActiveProjectThePageIsEmptyAndMakesNoForm) {
  // Leaving the page first removes its form, so the null found after the project is closed cannot
  // be confused with a form still open.
  QTest::mouseClick(form->LMDSpeedButtonWorkspace, Qt::LeftButton);
  ASSERT_EQ(Shown(), nullptr);
  form->app().CloseProject(project, nullptr);
  // The timer's handler is called directly instead of waiting for it; the workspace is expected to
  // have no active project afterwards.
  form->TimerCloseTimer();
  ASSERT_EQ(form->app().GetWorkspace()->GetActiveProject(), nullptr);
  QTest::mouseClick(form->LMDSpeedButtonVis, Qt::LeftButton);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(form->app().GetDisplayOptionsPanel(), nullptr);
  QWidget* sheet = form->SidePageSheet(11);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(form->PageControlTabSheet->currentWidget(), sheet);
  auto* caption = sheet->findChild<QLabel*>("TabSheetVisCaption");
  ASSERT_NE(caption, nullptr);
  // isHidden() asks about the caption's own state, whereas isVisible() would depend on its parents
  // too.
  EXPECT_FALSE(caption->isHidden());
}

TEST_F(AnimationPage, TheDialogsOkShowsWhatItStoredOnThePageAndASaveKeepsIt) {
  // Queued before the menu handler runs, because the modal dialog holds that call until it is
  // closed. The timer fires inside the dialog's own event loop, ticks the box and presses OK.
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<zantrax::TFormSchematicVis*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->ctlShowPower->click();
    dialog->ctlOK->click();
  });
  form->RunMenuHandler("CircuitStateDisplayScalingOptions1Click");
  EXPECT_TRUE(project->m_showPower);
  EXPECT_TRUE(vis->ctlShowPower->isChecked());
  // What a save takes back from the page.
  form->app().TakePanelState(project, false);
  // Had the page kept its old unticked box, taking its state back would have cleared the option
  // the dialog stored.
  EXPECT_TRUE(project->m_showPower);
}

}  // namespace
}  // namespace zxtest
