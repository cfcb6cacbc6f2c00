// The side panel's "Wizards" page of the program as it starts for a user, on the templates the
// build wrote and a copy of the starter parts database: the chooser's list and sheets, the
// side button's tag, the chooser kept or freed as the side panel changes, the stepped
// attenuator's page, and its Create opening a template whose resistors take the computed
// values, run on the engine.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RealEngineSupport.h"
#include "StarterProgramFixture.h"
#include "TSchematicForm.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/wizards/StepAttnWiz1.h"
#include "zantrax/wizards/WizardForm.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::AttenuatorDesign;
using zantrax::AttenuatorInputs;
using zantrax::TFormWizards;
using zantrax::TWizStepAttn;

// Walks the wizard panel as a user does: the side button shows the chooser, an entry and Next show
// a page, and the attenuator page's Create opens a template with computed resistors. NextOn covers
// the first half of that path and Create the second. Resistor values are checked as text in the
// control's deck and then as tap voltages from an operating point. Chooser and page can be
// destroyed when the panel changes, so tests that cross such a change hold them in a QPointer.
// This tag names the chooser's side page, while the button's own Tag is 7 on the list and 8 on a
// page.
constexpr int kWizardsTag = 7;

// Records the chooser's ReleaseAllowed whenever a schematic form is shown: the opener shows the
// form it opens the template into.
class OpenerWatch : public QObject {
 public:
  // On the application object the filter sees the events of the program's other objects. The
  // destructor takes it off, so a watch covers just the scope it lives in.
  OpenerWatch() { qApp->installEventFilter(this); }
  ~OpenerWatch() override { qApp->removeEventFilter(this); }
  // Notes 1 or 0 for the flag at that moment, or -1 when there is no chooser. It returns false
  // whatever the event, so the program handles events as it would unwatched.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && dynamic_cast<zantrax::TSchematicForm*>(watched))
      seen.push_back(zantrax::FormWizards ? (zantrax::FormWizards->ReleaseAllowed ? 1 : 0) : -1);
    return false;
  }
  std::vector<int> seen;
};

class Wizards : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(true);
    // A failed ASSERT inside StartActive would end that function alone, so the failure is asked
    // for here before going on.
    if (HasFatalFailure()) return;
    FailOnMessages();
  }

  // Asks the main window at each call, because the chooser is destroyed and made anew as the side
  // panel changes. Gives null when the form under the tag is not the wizards' or there is none.
  TFormWizards* Chooser() { return dynamic_cast<TFormWizards*>(form->SideForm(kWizardsTag)); }
  int ButtonTag() { return form->LMDSpeedButtonWizard->property("Tag").toInt(); }
  // Refuses a null or hidden button, because a press sent to a hidden widget would prove nothing
  // about what a user can reach. A failed ASSERT leaves only this helper, and the test itself goes
  // on. Events are processed at the end so that work queued by the click is done before the next
  // check.
  void Click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
  }
  // "Wizards", the list's entry and "&Next >": the page shown.
  QWidget* NextOn(int item) {
    QTest::mouseClick(form->LMDSpeedButtonWizard, Qt::LeftButton);
    TFormWizards* chooser = Chooser();
    // Without a chooser there is nothing to click; the null goes through the caller's cast and is
    // caught by the ASSERT in the test.
    if (!chooser) return nullptr;
    QTest::mouseClick(chooser->ListItem(item), Qt::LeftButton);
    QTest::mouseClick(chooser->LMDButtonNext, Qt::LeftButton);
    return chooser->ShownPage();
  }
  // Entry 0 is the stepped attenuator. The cast gives null for a page of another type as well as
  // for no page.
  TWizStepAttn* AttenuatorPage() { return dynamic_cast<TWizStepAttn*>(NextOn(0)); }
  // Text typed into the frame's edit over what it shows, then Enter.
  static void Enter(zantrax::TInputVFrame1* frame, const char* text) {
    frame->LMDEditInputV->setFocus();
    // With the old text selected, the typed keys replace it and do not join it.
    frame->LMDEditInputV->selectAll();
    QTest::keyClicks(frame->LMDEditInputV, text);
    QTest::keyClick(frame->LMDEditInputV, Qt::Key_Return);
  }
  // The caption must match to the character, with its ampersand and trailing blank: twelve steps
  // is "1&2 ", not "12". A miss is recorded here, and the null returned makes Click fail as well.
  static QRadioButton* Radio(QWidget* page, const char* caption) {
    for (QRadioButton* r : page->findChildren<QRadioButton*>())
      if (r->text() == QLatin1String(caption)) return r;
    ADD_FAILURE() << "no " << caption;
    return nullptr;
  }
  static QPushButton* Button(QWidget* page, const char* caption) {
    for (QPushButton* b : page->findChildren<QPushButton*>())
      if (b->text() == QLatin1String(caption)) return b;
    ADD_FAILURE() << "no " << caption;
    return nullptr;
  }
  // The schematics of the workspace, by title.
  std::vector<std::string> SchematicTitles() {
    std::vector<std::string> titles;
    zantrax::CCircuitWorkspace* workspace = form->app().GetWorkspace();
    // Null projects and schematics are skipped, so the size of the result counts real schematics
    // and not slots.
    for (int p = 0; p < workspace->GetProjectCount(); ++p)
      if (zantrax::CCircuitProject* project = workspace->GetProject(p))
        for (int s = 0; s < project->m_schematics.GetSize(); ++s)
          if (zantrax::CCktDoc* doc = project->m_schematics.GetAt(s))
            titles.emplace_back(doc->GetTitle());
    return titles;
  }
  // The deck body's element lines of the form's control, by reference name.
  static std::map<std::string, std::string> DeckLines(zantrax::SchematicForm& schematic) {
    std::map<std::string, std::string> lines;
    std::istringstream body(std::string(schematic.m_ctl.GetDeckBody(1, 0, 0, 1, 0, 0, 0)));
    for (std::string line; std::getline(body, line);) {
      std::istringstream words(line);
      std::string name;
      // Keeps a line under its first word, so R6's line is found as "R6". Blank lines, comments
      // starting with * and directives starting with a dot are left out; if a name came twice, the
      // later line would stay.
      if ((words >> name) && name[0] != '*' && name[0] != '.') lines[name] = line;
    }
    return lines;
  }
  // The operating point of the schematic's project on the engine, every message a failure; the
  // attenuation of each tap t1 .. t(n-1) in dB.
  std::vector<double> TapDecibels(zantrax::SchematicForm& schematic, int steps) {
    FailOnMessages();
    zantrax::CCircuitProject* project = schematic.m_document->GetProject();
    // Without this interface the list comes back empty, and the size check in the test fails.
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    if (!simIF) return {};
    // Engine and operating point are set on the interface before the batch run is started, so that
    // the run finds them.
    simIF->SetEngine(&engine);
    simIF->SetOpEnabled(true);
    form->RunBatchClick();
    FailOnMessages();
    zantrax::CSimulationResult* r = simIF->FindSimulationResult(0);
    // Reads the last point of a node's voltage. A missing result, signal or point gives NaN, which
    // passes through the logarithm and fails EXPECT_NEAR, so a lost tap cannot look like a good
    // one.
    auto value = [r](const std::string& node) {
      zantrax::TQVSignal* v = r ? r->FindSignal(("v(" + node + ")").c_str()) : nullptr;
      return v && v->GetLength() > 0 ? v->GetReal(v->GetLength() - 1) : std::nan("");
    };
    std::vector<double> db;
    const double in = value("in");
    // Twelve steps give the taps t1 to t11. The figure is relative to the input: a tap at 0.708 of
    // it gives 20 * log10(0.708), about -3 dB.
    for (int i = 1; i < steps; ++i) db.push_back(20 * std::log10(value("t" + std::to_string(i)) / in));
    return db;
  }
  // Create on the page, the schematic it opened (the active one).
  zantrax::SchematicForm* Create(TWizStepAttn* page) {
    Click(Button(page, "Create"));
    // This is whichever schematic is active afterwards. After a cancelled open that is still the
    // earlier one, so a result that is not null does not prove that a template was opened.
    return form->app().GetActiveSchematicForm();
  }
  // Each resistor of the design in the deck with its written value, no other resistor.
  static void ExpectWrittenValues(zantrax::SchematicForm& schematic, const AttenuatorDesign& d) {
    const std::map<std::string, std::string> lines = DeckLines(schematic);
    // Goes through the slots up to kSlots whether used or not, so a resistor left over from the
    // template is caught as well as a missing one.
    for (int m = 1; m <= AttenuatorDesign::kSlots; ++m) {
      const std::string ref = "R" + std::to_string(m);
      const auto line = lines.find(ref);
      // -1 marks a slot the design does not use; the deck must then have no resistor of that
      // number.
      if (d.R(m) == -1.0) {
        EXPECT_EQ(line, lines.end()) << ref;
        continue;
      }
      ASSERT_NE(line, lines.end()) << ref;
      // The comparison is made on text, so the suffix counts too and not just the number.
      const std::string written(zantrax::FormatSpiceNumber(d.R(m), false));
      std::istringstream words(line->second);
      std::string name, a, b, value;
      // An element line is the name, two nodes and the value, so the value is the fourth word.
      words >> name >> a >> b >> value;
      EXPECT_EQ(value, written) << line->second;
    }
  }

  // TapDecibels hands its address to the project's simulation interface, so it belongs to the
  // fixture and outlives that call.
  PassedOnEngine engine;
};

// The second entry is selected at first, not the first, so a test that wants the attenuator has to
// choose it.
TEST_F(Wizards, TheButtonShowsTheChooserOnItsListOfFiveTheSecondSelected) {
  QTest::mouseClick(form->LMDSpeedButtonWizard, Qt::LeftButton);
  TFormWizards* chooser = Chooser();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser, zantrax::FormWizards);
  EXPECT_TRUE(chooser->isVisible());
  EXPECT_EQ(form->PageControlTabSheet->currentWidget(), form->SidePageSheet(kWizardsTag));
  // Cut, not rounded: at a display scale of 1.27 the width is 304.8, so 304.
  EXPECT_EQ(form->PageControlTabSheet->width(),
            static_cast<int>(std::trunc(240 * zantrax::g_displayScale)));
  EXPECT_EQ(chooser->PageControlTabSheet->currentWidget(), chooser->TabSheetWizard1);
  EXPECT_EQ(chooser->LMDRadioGroupWiz->title(), "Choose Circuit Type Below");
  EXPECT_EQ(chooser->LMDButtonNext->text(), "&Next >");
  EXPECT_EQ(chooser->LMDButtonClose->text(), "X");
  EXPECT_EQ(chooser->LMDButtonClose->toolTip(), "Press to Close panel");
  const char* stored[] = {" Attenuators (Stepped)", " DC Power Supplies",
                          " Filters (Passive && Active)", " Op-Amp Circuits (Basic)",
                          " Tube Circuits (Basic)"};
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(chooser->ListItem(i)->isVisible()) << i;
    EXPECT_EQ(chooser->ListItem(i)->text().toStdString(), stored[i]);
    EXPECT_EQ(chooser->ListItem(i)->isChecked(), i == 1) << i;
  }
  // The loop above would not notice a sixth entry; the count does.
  EXPECT_EQ(chooser->LMDRadioGroupWiz->findChildren<QRadioButton*>().size(), 5);
  // What the list shows: the doubled ampersand as one, no mnemonic.
  QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(chooser->ListItem(2));
  ASSERT_NE(shown, nullptr);
  // Trimmed because the stored caption starts with a blank.
  EXPECT_EQ(shown->text(QAccessible::Name).trimmed(), "Filters (Passive & Active)");
  EXPECT_TRUE(chooser->ReleaseAllowed);
  EXPECT_EQ(ButtonTag(), 7);
}

// The 47k typed into the first page is the marker. The page shown after Back and Next must have
// the default 100000 again, which a page used a second time would not.
TEST_F(Wizards, NextShowsTheAttenuatorPageBackTheListAndAgainAFreshPage) {
  TWizStepAttn* page = AttenuatorPage();
  ASSERT_NE(page, nullptr);
  TFormWizards* chooser = Chooser();
  EXPECT_EQ(page->windowTitle(), "Stepped Attenuator");
  EXPECT_TRUE(page->isVisible());
  EXPECT_EQ(chooser->PageControlTabSheet->currentWidget(), chooser->TabSheetWizard2);
  EXPECT_EQ(chooser->m_pages[zantrax::WizardsForm::kWizStepAttn].get(), page);
  EXPECT_EQ(ButtonTag(), 8);
  // The side button still opens its own page.
  EXPECT_EQ(form->app().GetWorkspace()->GetActiveProject()->m_activePanel, kWizardsTag);

  Enter(page->TInputVFrameImp, "47k");
  ASSERT_DOUBLE_EQ(page->TInputVFrameImp->m_value, 47000);
  Click(chooser->TLMDSpdBtnBack);
  EXPECT_EQ(chooser->PageControlTabSheet->currentWidget(), chooser->TabSheetWizard1);
  EXPECT_EQ(ButtonTag(), 7);
  // A QPointer, because the next press of Next destroys this page and a plain pointer would be
  // left dangling.
  QPointer<QWidget> first = page;
  EXPECT_TRUE(first);  // kept until the next "&Next >"
  // The entry chosen earlier is still selected, so Next alone leads to the attenuator again.
  Click(chooser->LMDButtonNext);
  EXPECT_FALSE(first);
  page = dynamic_cast<TWizStepAttn*>(chooser->ShownPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(ButtonTag(), 8);
  EXPECT_DOUBLE_EQ(page->TInputVFrameImp->m_value, 100000);
  EXPECT_DOUBLE_EQ(page->TInputFrameDec->m_value, -3);
  EXPECT_TRUE(page->TypeSeries->isChecked());
  EXPECT_TRUE(page->StepItems[1]->isChecked());
  EXPECT_FALSE(page->LMDCheckBox1Pecent->isChecked());
  // Twelve steps have eleven drops between them: 11 times -3 is -33 dB.
  EXPECT_EQ(page->LMDLabelAttenMax->text(), "-33 dB");
}

// The attenuator, entry 0, is shown before the loop, so that the first round already has a page to
// replace.
TEST_F(Wizards, EachEntryShowsItsPageInPlaceOfThePageShownBefore) {
  QPointer<QWidget> attenuator = AttenuatorPage();
  ASSERT_TRUE(attenuator);
  TFormWizards* chooser = Chooser();
  for (int item = 1; item < TFormWizards::kItemCount; ++item) {
    SCOPED_TRACE(item);
    // The list is out of sight while a page is shown, and Click refuses hidden buttons, so Back
    // has to come first.
    Click(chooser->TLMDSpdBtnBack);
    Click(chooser->ListItem(item));
    Click(chooser->LMDButtonNext);
    EXPECT_EQ(chooser->PageControlTabSheet->currentWidget(), chooser->TabSheetWizard2);
    QWidget* shown = chooser->ShownPage();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(ButtonTag(), 8);
    // One page is held at a time: the one shown.
    int held = 0;
    for (const auto& page : chooser->m_pages)
      if (page) ++held;
    EXPECT_EQ(held, 1);
  }
  // The page shown before went when another entry was chosen.
  EXPECT_FALSE(attenuator);
}

// Closing and switching differ. The close button takes the panel's width to 0 and keeps chooser
// and page; going to the Workspace page destroys both, and the next visit starts on the list with
// its default entry.
TEST_F(Wizards, CloseHidesThePanelOnlyWhileAnotherPageFreesChooserAndPage) {
  QPointer<QWidget> page = AttenuatorPage();
  ASSERT_TRUE(page);
  QPointer<TFormWizards> chooser = Chooser();
  Click(chooser->LMDButtonClose);
  EXPECT_EQ(form->PageControlTabSheet->width(), 0);
  EXPECT_TRUE(form->LMDSpeedButtonHide->isChecked());
  ASSERT_TRUE(chooser);
  ASSERT_TRUE(page);
  EXPECT_TRUE(chooser->ReleaseAllowed);

  Click(form->LMDSpeedButtonWizard);
  // Comparing the pointers shows that the reopened panel holds the same chooser and not one
  // rebuilt to look like it.
  EXPECT_EQ(Chooser(), chooser.data());
  EXPECT_EQ(chooser->PageControlTabSheet->currentWidget(), chooser->TabSheetWizard2);
  EXPECT_EQ(chooser->ShownPage(), page.data());
  EXPECT_TRUE(page->isVisible());

  Click(form->LMDSpeedButtonWorkspace);
  EXPECT_FALSE(chooser);
  EXPECT_FALSE(page);
  // The global pointer has to be cleared together with the chooser, since code that tests it for
  // null, as OpenerWatch does, would otherwise use a destroyed form.
  EXPECT_EQ(zantrax::FormWizards, nullptr);
  Click(form->LMDSpeedButtonWizard);
  TFormWizards* fresh = Chooser();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->PageControlTabSheet->currentWidget(), fresh->TabSheetWizard1);
  EXPECT_TRUE(fresh->ListItem(1)->isChecked());
  EXPECT_EQ(fresh->ShownPage(), nullptr);
}

// The label is the decrement times one less than the number of steps: 17 times -3 is -51, and 11
// times -6 is -66. A click on a step count changes it at once, a typed decrement not before
// Return.
TEST_F(Wizards, TheLabelFollowsTheStepsAtOnceAndTheDecrementOnceEntered) {
  TWizStepAttn* page = AttenuatorPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->LMDLabelAttenMax->text(), "-33 dB");
  EXPECT_TRUE(page->ImageSerries->isVisible());
  EXPECT_FALSE(page->ImageLadder->isVisible());
  Click(Radio(page, "1&8 "));
  EXPECT_EQ(page->LMDLabelAttenMax->text(), "-51 dB");
  Click(Radio(page, "1&2 "));
  EXPECT_EQ(page->LMDLabelAttenMax->text(), "-33 dB");
  // Typed here without the Enter helper, because the label must be read between the last key and
  // Return.
  page->TInputFrameDec->LMDEditInputV->setFocus();
  page->TInputFrameDec->LMDEditInputV->selectAll();
  QTest::keyClicks(page->TInputFrameDec->LMDEditInputV, "-6");
  EXPECT_EQ(page->LMDLabelAttenMax->text(), "-33 dB");
  QTest::keyClick(page->TInputFrameDec->LMDEditInputV, Qt::Key_Return);
  EXPECT_EQ(page->LMDLabelAttenMax->text(), "-66 dB");
  Click(Radio(page, "&Ladder"));
  EXPECT_TRUE(page->ImageLadder->isVisible());
  EXPECT_FALSE(page->ImageSerries->isVisible());
  Click(Radio(page, "&Series"));
  EXPECT_FALSE(page->ImageLadder->isVisible());
  EXPECT_TRUE(page->ImageSerries->isVisible());
}

// The caption is a label of its own, tied to the box as its buddy, so its wrapping and the clicks
// on it need their own checks.
TEST_F(Wizards, TheOnePercentCaptionFitsThePanelAndAClickOnItTogglesTheBox) {
  TWizStepAttn* page = AttenuatorPage();
  ASSERT_NE(page, nullptr);
  QLabel* caption = page->LabelPercent;
  EXPECT_EQ(caption->text(), "Limit Resistors to Standard 1% &Values");
  EXPECT_EQ(caption->buddy(), page->LMDCheckBox1Pecent);
  // Wrapped within the side panel, not cut at its edge.
  const QRect panel(form->PageControlTabSheet->mapToGlobal(QPoint(0, 0)),
                    form->PageControlTabSheet->size());
  // Both rectangles are in screen coordinates; in their own coordinates label and panel would each
  // start at 0,0 and could not be compared.
  const QRect shown(caption->mapToGlobal(QPoint(0, 0)), caption->size());
  EXPECT_TRUE(panel.contains(shown));
  // heightForWidth is the height the wrapped text needs at this width; with less, part of it would
  // be cut off.
  EXPECT_GE(caption->height(), caption->heightForWidth(caption->width()));
  Click(page->LMDCheckBox1Pecent);
  EXPECT_TRUE(page->LMDCheckBox1Pecent->isChecked());
  QTest::mouseClick(caption, Qt::LeftButton);
  EXPECT_FALSE(page->LMDCheckBox1Pecent->isChecked());
  // On by the box, off by the caption, on again by the caption. The last state is read through
  // Inputs, from which the design is computed.
  QTest::mouseClick(caption, Qt::LeftButton);
  EXPECT_TRUE(page->Inputs().standardValues);
}

TEST_F(Wizards, CreateOpensLadderTwelveWithItsValuesAndTheTapsStepByThreeDecibels) {
  TWizStepAttn* page = AttenuatorPage();
  ASSERT_NE(page, nullptr);
  QPointer<TFormWizards> chooser = Chooser();
  QPointer<QWidget> alive = page;
  Enter(page->TInputVFrameImp, "100k");
  Click(Radio(page, "&Ladder"));
  Click(Radio(page, "1&2 "));
  // Computed before Create from the page's own inputs, so the expected values do not depend on
  // anything the opening does.
  const AttenuatorDesign design = zantrax::DesignAttenuator(page->Inputs());
  // Watching starts here, so that the shows recorded are those that come with Create.
  OpenerWatch watch;
  zantrax::SchematicForm* schematic = Create(page);
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(schematic->m_document->GetTitle(), "Ladder 12");
  EXPECT_EQ(schematic->m_document->GetProject(), form->app().GetWorkspace()->GetActiveProject());
  // A single title: the template has taken the place of the untouched start-up schematic.
  EXPECT_EQ(SchematicTitles(), (std::vector<std::string>{"Ladder 12"}));
  // An empty record would let the loop below pass without checking anything.
  ASSERT_FALSE(watch.seen.empty());
  // The flag has to be down whenever a schematic form is shown, or a side panel change during the
  // opening could free the chooser while its page is still busy with Create. Afterwards it is up
  // again.
  for (int released : watch.seen) EXPECT_EQ(released, 0);
  ASSERT_TRUE(chooser);
  ASSERT_TRUE(alive);
  EXPECT_TRUE(chooser->ReleaseAllowed);
  ExpectWrittenValues(*schematic, design);
  const std::vector<double> taps = TapDecibels(*schematic, 12);
  ASSERT_EQ(taps.size(), 11u);
  // t11 is the lowest tap, at -33 dB. The 0.02 dB leave room for resistor values written with few
  // digits.
  for (int i = 1; i < 12; ++i) EXPECT_NEAR(taps[i - 1], -3.0 * i, 0.02) << "t" << i;
  FailOnMessages();
}

// Standard values lie beside the exact ones, so the taps may stray by 0.25 dB here and not 0.02.
// The deck must still match the rounded design to the character.
TEST_F(Wizards, RoundedToStandardValuesTheTapsStayWithinAQuarterDecibel) {
  TWizStepAttn* page = AttenuatorPage();
  ASSERT_NE(page, nullptr);
  Enter(page->TInputVFrameImp, "100k");
  Click(Radio(page, "&Ladder"));
  Click(Radio(page, "1&2 "));
  Click(page->LMDCheckBox1Pecent);
  const AttenuatorDesign design = zantrax::DesignAttenuator(page->Inputs());
  // 100 k is itself a standard value, so rounding has to leave it as it is.
  EXPECT_DOUBLE_EQ(design.R(12), 100000);
  zantrax::SchematicForm* schematic = Create(page);
  ASSERT_NE(schematic, nullptr);
  ExpectWrittenValues(*schematic, design);
  const std::vector<double> taps = TapDecibels(*schematic, 12);
  ASSERT_EQ(taps.size(), 11u);
  for (int i = 1; i < 12; ++i) EXPECT_NEAR(taps[i - 1], -3.0 * i, 0.25) << "t" << i;
}

// Impedance, decrement and type stay at the page's defaults. The last tap, t23, lies at -69 dB,
// about 0.00035 of the input, so the same 0.02 dB is held at a much smaller voltage.
TEST_F(Wizards, ASeriesOfTwentyFourStepsWithTheDefaultsStepsByThreeDecibels) {
  TWizStepAttn* page = AttenuatorPage();
  ASSERT_NE(page, nullptr);
  Click(Radio(page, "2&4 "));
  const AttenuatorDesign design = zantrax::DesignAttenuator(page->Inputs());
  zantrax::SchematicForm* schematic = Create(page);
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(schematic->m_document->GetTitle(), "Series 24");
  ExpectWrittenValues(*schematic, design);
  const std::vector<double> taps = TapDecibels(*schematic, 24);
  ASSERT_EQ(taps.size(), 23u);
  for (int i = 1; i < 24; ++i) EXPECT_NEAR(taps[i - 1], -3.0 * i, 0.02) << "t" << i;
}

// SPICE reads M as milli in either case, so two million ohms must be written with Meg; "2M" in the
// deck would be 0.002 ohm. The page's own field does take "2M" as 2e6.
TEST_F(Wizards, MegohmValuesAreWrittenWithMegAndTheControlAsksNothing) {
  TWizStepAttn* page = AttenuatorPage();
  ASSERT_NE(page, nullptr);
  Enter(page->TInputVFrameImp, "2M");
  ASSERT_DOUBLE_EQ(page->TInputVFrameImp->m_value, 2e6);
  Click(Radio(page, "&Ladder"));
  Click(Radio(page, "&6"));
  zantrax::SchematicForm* schematic = Create(page);
  ASSERT_NE(schematic, nullptr);
  // A lone "M" would be a question of the control's, once per resistor.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  const std::map<std::string, std::string> lines = DeckLines(*schematic);
  // A missing resistor gives an empty text, so the comparison fails and the end of the map is not
  // read.
  auto value = [&lines](const std::string& ref) {
    const auto line = lines.find(ref);
    std::string name, a, b, text;
    if (line != lines.end()) std::istringstream(line->second) >> name >> a >> b >> text;
    return text;
  };
  EXPECT_EQ(value("R6"), "2Meg");
  // With six steps slot 6 holds the entered impedance and slot 7 is in use too, so a ladder has
  // more resistors than steps.
  EXPECT_EQ(value("R7"), "1.42Meg");
  ExpectWrittenValues(*schematic, zantrax::DesignAttenuator(page->Inputs()));
  const std::vector<double> taps = TapDecibels(*schematic, 6);
  ASSERT_EQ(taps.size(), 5u);
  for (int i = 1; i < 6; ++i) EXPECT_NEAR(taps[i - 1], -3.0 * i, 0.02) << "t" << i;
}

// Creating the same template twice finds its path already open. Both answers to the question are
// tried in turn, and after each one the first schematic must still have its own values.
TEST_F(Wizards, ASecondCreateAsksAboutThePathCancelWritesNothingOkOpensANewTitle) {
  TWizStepAttn* page = AttenuatorPage();
  ASSERT_NE(page, nullptr);
  Click(Radio(page, "&Ladder"));
  Click(Radio(page, "1&2 "));
  zantrax::SchematicForm* first = Create(page);
  ASSERT_NE(first, nullptr);
  FailOnMessages();
  const std::string question =
      "A schematic with this path name '" + std::string(first->m_document->GetPathName()) +
      "' already exists in the workspace.  This schematic will be it will be given a new title "
      "to make it unique if you choose OK.  If you choose cancel, then this open operation will "
      "be aborted.  Do you wish to continue opening it?";
  EXPECT_NE(first->m_document->GetPathName().find("Stepped Attenuators/Ladder 12.scm"),
            std::string::npos);

  // The first answer cancels the open.
  Enter(page->TInputVFrameImp, "10k");
  Messages().Script({platform::Answer::Cancel});
  // Clicked without the Create helper, since no new schematic is expected; the first must stay the
  // active one.
  Click(Button(page, "Create"));
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, question);
  EXPECT_EQ(Messages().Last().caption, "Alert");
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::OkCancel);
  Messages().Clear();
  EXPECT_EQ(SchematicTitles(), (std::vector<std::string>{"Ladder 12"}));
  EXPECT_EQ(form->app().GetActiveSchematicForm(), first);
  // Nothing was written into the first: its values are the 100 k design's.
  ExpectWrittenValues(*first, zantrax::DesignAttenuator({100000, -3, 12, true, false}));
  EXPECT_TRUE(Chooser()->ReleaseAllowed);

  Messages().Script({platform::Answer::Ok});
  zantrax::SchematicForm* second = Create(page);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, question);
  Messages().Clear();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_EQ(second->m_document->GetTitle(), "Ladder 12_1");
  // The inputs are written out for both, because the page holds 10 k by now and could not give the
  // first's design. The first is checked again to show that the second's values did not go into
  // it.
  ExpectWrittenValues(*second, zantrax::DesignAttenuator({10000, -3, 12, true, false}));
  ExpectWrittenValues(*first, zantrax::DesignAttenuator({100000, -3, 12, true, false}));
  EXPECT_TRUE(Chooser()->ReleaseAllowed);
}

// Create keeps the side panel as it was, whether the template takes the place of the untouched
// start-up circuit or opens beside the first template: the same width, the chooser on the same
// page, the Wizards button's page shown.
TEST_F(Wizards, CreateKeepsTheSidePanelOpenOnThePage) {
  TWizStepAttn* page = AttenuatorPage();
  ASSERT_NE(page, nullptr);
  // Lets the layout settle, so that the width taken next is a fair one to compare with later.
  QApplication::processEvents();
  const int width = form->PageControlTabSheet->width();
  ASSERT_GT(width, 0);
  zantrax::SchematicForm* startup = form->app().GetActiveSchematicForm();
  ASSERT_NE(startup, nullptr);
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again ? "beside the first" : "in place of the start-up circuit");
    // In the second round the template's path is already open, so the answer to the question must
    // be waiting before Create is clicked.
    if (again) Messages().Script({platform::Answer::Ok});
    zantrax::SchematicForm* made = Create(page);
    Messages().Clear();
    ASSERT_NE(made, nullptr);
    // The first takes the start-up circuit's place.
    EXPECT_EQ(SchematicTitles().size(), again ? 2u : 1u);
    // Several rounds, because an event handled in one can queue another, and a late one could
    // still change the panel.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(form->PageControlTabSheet->width(), width);
    EXPECT_EQ(form->PageControlTabSheet->currentWidget(), form->SidePageSheet(kWizardsTag));
    ASSERT_NE(Chooser(), nullptr);
    EXPECT_TRUE(Chooser()->isVisible());
    EXPECT_EQ(Chooser()->ShownPage(), page);
    EXPECT_FALSE(form->LMDSpeedButtonHide->isChecked());
  }
}

// Runs the program on an empty template directory, so that Create has its values but finds no file
// to write them into.
class WizardsWithoutTemplates : public Wizards {
 protected:
  void PrepareSettings(platform::Settings& settings) override {
    // The base goes first, so that the directory set below replaces one it may have set.
    Wizards::PrepareSettings(settings);
    empty = TestDir() / "no templates";
    // Clears what an earlier run may have left, since the test relies on the directory being empty
    // at the start.
    std::filesystem::remove_all(empty);
    std::filesystem::create_directories(empty);
    settings.SetString("Software\\Tarnwick Software\\Zantrax5\\Settings\\General", "Wizard Dir",
                       empty.string());
  }
  std::filesystem::path empty;
};

TEST_F(WizardsWithoutTemplates, CreateShowsTheOpenersErrorAndWritesNothing) {
  // Makes sure that the setting has reached the program; otherwise Create might find real
  // templates and the test would check something else.
  ASSERT_EQ(form->app().m_wizardDir, empty.string());
  TWizStepAttn* page = AttenuatorPage();
  ASSERT_NE(page, nullptr);
  Click(Radio(page, "&Ladder"));
  Click(Button(page, "Create"));
  ASSERT_EQ(Messages().messages.size(), 1u) << Messages().Texts().front();
  const platform::Message& said = Messages().Last();
  // rfind from position 0 can match at the very start alone, so a result of 0 means that the text
  // begins with these words. The file name may stand anywhere after them.
  EXPECT_EQ(said.text.rfind("Error opening schematic file ", 0), 0u) << said.text;
  EXPECT_NE(said.text.find("Ladder 12.scm"), std::string::npos) << said.text;
  EXPECT_EQ(said.caption, "Error");
  Messages().Clear();
  // The empty schematic the opener leaves holds nothing, and nothing was written anywhere.
  zantrax::SchematicForm* left = form->app().GetActiveSchematicForm();
  ASSERT_NE(left, nullptr);
  EXPECT_NE(left->m_ctl.IsEmptyCkt(), 0);
  EXPECT_TRUE(DeckLines(*left).empty());
  EXPECT_TRUE(std::filesystem::is_empty(empty));
  // The flag must come back after a failed opening too, or the chooser could no longer be freed
  // when the side panel changes.
  EXPECT_TRUE(Chooser()->ReleaseAllowed);
}

}  // namespace
}  // namespace zxtest
