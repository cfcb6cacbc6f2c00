// The filter page of the side panel's "Wizards" page in the program as it starts for a user: its
// buttons, list, frames and caption at creation and after clicks, a list choice, the base values
// kept from page to page, the messages of "Create" without a type code or a template, and each
// passive template built by "Create" and swept by an AC analysis on the engine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <complex>
#include <filesystem>
#include <functional>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "RealEngineSupport.h"
#include "StarterProgramFixture.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/wizards/FilterWiz.h"
#include "zantrax/wizards/WizardForm.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::FilterChoice;
using zantrax::TFormWizards;
using zantrax::TWizFilter;

// Drives the filter page through real mouse and key events and reads the outcome from the page's
// widgets and from FilterChoice. FilterChoice is shared by the pages and outlives them, so a test
// can start with values an earlier build left in it. OpenFilterPage comes first in a test; the
// other helpers work on the page it returns or on the chooser it opened.
class FilterWizard : public StarterProgram {
 protected:
  static constexpr int kWizardsTag = 7;
  static constexpr int kFiltersItem = 2;

  // An ASSERT inside StartActive returns from StartActive alone, so the fatal failure is checked
  // here before the messages are looked at.
  void SetUp() override {
    StartActive(true);
    if (HasFatalFailure()) return;
    FailOnMessages();
  }

  // Null when the side form is missing or is of another type. OpenFilterPage checks for that after
  // its click.
  TFormWizards* FilterChooser() {
    return dynamic_cast<TFormWizards*>(form->SideForm(kWizardsTag));
  }
  // "Wizards", " Filters (Passive && Active)" and "&Next >": the page shown.
  TWizFilter* OpenFilterPage() {
    QTest::mouseClick(form->LMDSpeedButtonWizard, Qt::LeftButton);
    TFormWizards* chooser = FilterChooser();
    if (!chooser) return nullptr;
    // The item has to be chosen before Next, because Next opens the page of the chosen item. The
    // cast at the end gives null if a different page came up, and the tests assert on it.
    QTest::mouseClick(chooser->ListItem(kFiltersItem), Qt::LeftButton);
    QTest::mouseClick(chooser->LMDButtonNext, Qt::LeftButton);
    return dynamic_cast<TWizFilter*>(chooser->ShownPage());
  }
  // "< Back" and "&Next >": a new page.
  TWizFilter* AgainFilterPage() {
    // Needs an earlier OpenFilterPage: the chooser is used here without a null check. Going back
    // and forward destroys the old page, so pointers to it must not be used afterwards.
    TFormWizards* chooser = FilterChooser();
    QTest::mouseClick(chooser->TLMDSpdBtnBack, Qt::LeftButton);
    QTest::mouseClick(chooser->LMDButtonNext, Qt::LeftButton);
    return dynamic_cast<TWizFilter*>(chooser->ShownPage());
  }
  // Finds a button by its exact caption, spelled as the program spells it ("Gausian"), and passes
  // over buttons that cannot be checked. A missing caption is a non-fatal failure with a null
  // result, so the helpers that go on to use the button assert on it first.
  static QToolButton* Toggle(TWizFilter* page, const QString& caption) {
    for (QToolButton* b : page->findChildren<QToolButton*>())
      if (b->text() == caption && b->isCheckable()) return b;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
  }
  static void Press(TWizFilter* page, const QString& caption) {
    QToolButton* b = Toggle(page, caption);
    ASSERT_NE(b, nullptr);
    // Qt drops a click on a disabled button without a word, so both states are asserted first;
    // otherwise a refused click would show up later as a wrong type code.
    ASSERT_TRUE(b->isVisible()) << caption.toStdString();
    ASSERT_TRUE(b->isEnabled()) << caption.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    // Lets work queued by the click finish before the next click or check.
    QApplication::processEvents();
  }
  // Clicks in the order given, which matters: "2nd", "L-R", "3rd" ends on another alignment than
  // the same buttons in another order could. A fatal failure in Press leaves Press alone, hence
  // the check after each click.
  static void PressAll(TWizFilter* page, const std::vector<QString>& captions) {
    for (const QString& c : captions) {
      Press(page, c);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  static void Enter(zantrax::TInputVFrame1* frame, const char* text) {
    frame->LMDEditInputV->setFocus();
    // With the old text selected, the typed text replaces it instead of being added to it. Return
    // then makes the frame accept the entry; "22k" in the R1 frame gives an m_value of 22000.
    frame->LMDEditInputV->selectAll();
    QTest::keyClicks(frame->LMDEditInputV, text);
    QTest::keyClick(frame->LMDEditInputV, Qt::Key_Return);
  }
  // Joins tool tip and status tip with a bar, so one comparison covers both; the expected texts in
  // the tests have the same form.
  static std::string Hint(QWidget* w) {
    return (w->toolTip() + "|" + w->statusTip()).toStdString();
  }
  // The pressed states of the buttons by caption, and the disabled ones.
  static void ExpectPressed(TWizFilter* page, const std::vector<QString>& pressed) {
    // Looks at the listed buttons alone. A button that is pressed but not listed goes unnoticed,
    // so tests that care about one check it separately.
    for (const QString& c : pressed) {
      QToolButton* b = Toggle(page, c);
      ASSERT_NE(b, nullptr);
      EXPECT_TRUE(b->isChecked()) << c.toStdString();
    }
  }
  static void ExpectDisabled(TWizFilter* page, const std::vector<QString>& disabled) {
    for (const QString& c : disabled) {
      QToolButton* b = Toggle(page, c);
      ASSERT_NE(b, nullptr);
      // Disabled says nothing about pressed: "2 Sect." can be both at once, as the 4th-order
      // active row shows.
      EXPECT_FALSE(b->isEnabled()) << c.toStdString();
    }
  }
  // The deck body's element lines of the form's control, by reference name.
  static std::map<std::string, std::string> FilterDeckLines(zantrax::SchematicForm& schematic) {
    // Keyed by the first word of the line, so "R1 in out 10k" is found under "R1". A repeated name
    // overwrites the earlier line, which means count() tells whether a part is there but not
    // whether it is there twice.
    std::map<std::string, std::string> lines;
    std::istringstream body(std::string(schematic.m_ctl.GetDeckBody(1, 0, 0, 1, 0, 0, 0)));
    for (std::string line; std::getline(body, line);) {
      // getline cuts at the line feed, so a carriage return before it would stay at the end of the
      // stored line.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::istringstream words(line);
      std::string name;
      // Blank lines yield no word and are skipped, as are comment lines (*) and control lines (.).
      if ((words >> name) && name[0] != '*' && name[0] != '.') lines[name] = line;
    }
    return lines;
  }
  // Returns whichever schematic is active after the click. If nothing was opened, that is the one
  // active before, so a non-null result alone does not prove that a filter was built; Run also
  // checks the title.
  zantrax::SchematicForm* CreateFilter(TWizFilter* page) {
    QTest::mouseClick(page->LMDSpeedButton3, Qt::LeftButton);
    QApplication::processEvents();
    return form->app().GetActiveSchematicForm();
  }
};

TEST_F(FilterWizard, AtCreationAPassiveFirstOrderRcLowPassOnItemOne) {
  TWizFilter* page = OpenFilterPage();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisible());
  EXPECT_EQ(FilterChooser()->m_pages[zantrax::WizardsForm::kWizFilter].get(), page);
  ExpectPressed(page, {"LP", "1st", "Passive", "RC", "Bw"});
  ExpectDisabled(page, {"SS", "Tube", "Phase +", "Phase -", "Equal C", "B+/- PS", "2 Sect."});
  // The buttons in neither list above: not pressed, but free to be clicked.
  for (const char* c : {"HP", "2nd", "3rd", "4th", "Active", "LCR"}) {
    EXPECT_FALSE(Toggle(page, c)->isChecked()) << c;
    EXPECT_TRUE(Toggle(page, c)->isEnabled()) << c;
  }
  EXPECT_EQ(page->LMDComboBoxFilterType->currentIndex(), 0);
  EXPECT_EQ(page->LMDComboBoxFilterType->currentText(), "Low-pass passive 1st-order RC filter");
  EXPECT_EQ(page->Caption(), "");
  // The caption label is hidden while its text is empty; the "none = " row of the next test sees
  // it shown.
  EXPECT_FALSE(page->LabelCaption->isVisible());
  EXPECT_EQ(page->Label4->text(), "&R1");
  EXPECT_EQ(page->BaseFrameInFront(), page->InputVFrameR1);
  EXPECT_TRUE(page->InputVFrameR1->isVisible());
  EXPECT_FALSE(page->TInputVFrameC1->isVisible());
  EXPECT_EQ(FilterChoice.TypeCode, 1);
  // m_value is in plain units while the edit shows the number before its multiplier: "1" with "
  // kHz" is 1000, and "100" with " nF" is 1e-7.
  EXPECT_DOUBLE_EQ(page->TInputVFrameFo->m_value, 1000);
  EXPECT_DOUBLE_EQ(page->InputVFrameR1->m_value, 10000);
  EXPECT_DOUBLE_EQ(page->TInputVFrameC1->m_value, 1e-7);
  EXPECT_EQ(page->TInputVFrameFo->LMDEditInputV->text(), "1");
  EXPECT_EQ(page->TInputVFrameFo->LMDComboBoxVExp->currentText(), " kHz");
  EXPECT_EQ(page->InputVFrameR1->LMDEditInputV->text(), "10");
  EXPECT_EQ(page->TInputVFrameC1->LMDEditInputV->text(), "100");
  EXPECT_EQ(page->TInputVFrameC1->LMDComboBoxVExp->currentText(), " nF");
  EXPECT_EQ(Hint(page->TInputVFrameFo->LMDEditInputV),
            "-3 dB Frequency|The frequency at which the signal is -3 dB down.");
  EXPECT_EQ(Hint(Toggle(page, "B+/- PS")),
            "Bi-Polar Power Supply|Press to choose an active filter that uses a bi-polar  power "
            "supply");
  EXPECT_EQ(page->LMDSpeedButton3->text(), "Create");
  EXPECT_FALSE(page->LMDSpeedButton2->isVisible());
  EXPECT_EQ(page->Label8->text(), " Frequency ");
  EXPECT_EQ(page->Label1->text(), " Change Base Part Value ");
  EXPECT_EQ(page->Label3->text(), "&Fc");
}

// Each row from a page as created: the clicks, then the type code, the caption and what the
// row's check looks at.
TEST_F(FilterWizard, ClicksFromCreationSetTheCodeTheStatesAndTheCaption) {
  // Opened once here so that the chooser exists; the loop then replaces the page before each row's
  // clicks.
  TWizFilter* page = OpenFilterPage();
  ASSERT_NE(page, nullptr);
  const QString kMinus3 = "-3 dB Frequency|The frequency at which the signal is -3 dB down.";
  const QString kMinus6 = "-6 dB Frequency|The frequency at which the signal is -6 dB down.";
  const QString kCorner = "Corner Frequency|The frequency about which the filter is tuned.";
  const struct {
    std::vector<QString> clicks;
    int code;
    // An empty text means the caption must be empty. Only the exact text "none = " is compared as
    // a beginning; a longer text such as "none = High-pass ..." must match in full.
    const char* caption;  // null: not checked; "none = ...": begins so
    std::function<void(TWizFilter*)> check;
  } rows[] = {
      {{"3rd"}, 9, "",
       [](TWizFilter* p) {
         // Third order moves a passive filter from RC to LCR by itself and locks RC, without a
         // click on either.
         ExpectPressed(p, {"LCR"});
         ExpectDisabled(p, {"RC"});
       }},
      {{"3rd", "HP"}, 10, "", [](TWizFilter* p) { ExpectPressed(p, {"LCR", "HP"}); }},
      {{"2nd", "Bessel", "1st"}, 1, "",
       [&](TWizFilter* p) {
         // Going back to first order drops Bessel for Bw, and the frequency hint returns to the -3
         // dB text with it.
         ExpectPressed(p, {"Bw"});
         EXPECT_EQ(Hint(p->TInputVFrameFo->LMDEditInputV), kMinus3.toStdString());
       }},
      {{"2nd", "L-R"}, 5, "",
       [&](TWizFilter* p) {
         // The alignment leaves the type code at 5, the same as for a plain second-order RC
         // low-pass; what changes is the meaning of the frequency.
         EXPECT_EQ(Hint(p->TInputVFrameFo->LMDEditInputV), kMinus6.toStdString());
       }},
      {{"2nd", "L-R", "3rd"}, 9, "",
       [&](TWizFilter* p) {
         // Third order does not offer L-R, so a pressed L-R gives way to Bw.
         ExpectDisabled(p, {"L-R"});
         ExpectPressed(p, {"Bw"});
         EXPECT_EQ(Hint(p->TInputVFrameFo->LMDEditInputV), kMinus3.toStdString());
       }},
      {{"2nd", "L-R", "3rd", "Gausian"}, 9, "",
       [&](TWizFilter* p) {
         EXPECT_EQ(Hint(p->TInputVFrameFo->LMDEditInputV), kCorner.toStdString());
       }},
      {{"Active", "4th"}, 31, "",
       [](TWizFilter* p) {
         // Fourth order forces two sections: the button is pressed and locked. List index 48 goes
         // with code 31, so a code cannot be worked out from a list position.
         ExpectPressed(p, {"2 Sect."});
         ExpectDisabled(p, {"2 Sect."});
         EXPECT_EQ(p->LMDComboBoxFilterType->currentIndex(), 48);
         EXPECT_EQ(p->LMDComboBoxFilterType->currentText(),
                   "Low-pass active 4th-order two-section Op-Amp filter");
       }},
      {{"Active", "3rd", "Equal C"}, 25, nullptr,
       [](TWizFilter* p) { ExpectPressed(p, {"2 Sect.", "Equal C"}); }},
      {{"Active", "HP"}, 15, "",
       [](TWizFilter* p) {
         // An active high-pass takes C1 as its base part instead of R1, so label and front frame
         // change over. The equal-parts button changes its caption too, which is why it is reached
         // by its member here and not by Toggle.
         EXPECT_EQ(p->Label4->text(), "&C1");
         EXPECT_EQ(p->BaseFrameInFront(), p->TInputVFrameC1);
         EXPECT_TRUE(p->TInputVFrameC1->isVisible());
         EXPECT_FALSE(p->InputVFrameR1->isVisible());
         EXPECT_EQ(p->SpdBtnEqualC->text(), "Equal R");
       }},
      {{"Active", "HP", "Phase -", "Buffered"}, 16,
       "none = High-pass active-inverting 1st-order Op-Amp buffered filter",
       [](TWizFilter* p) {
         // The list keeps the selection of the last description it held (item 19).
         EXPECT_EQ(p->LMDComboBoxFilterType->currentText(),
                   "High-pass active-inverting 1st-order Op-Amp filter");
         EXPECT_TRUE(p->LabelCaption->isVisible());
       }},
      {{"Active", "Tube", "HP", "3rd"}, 54, "none = ",
       [](TWizFilter* p) {
         // The button asked for is "Equal R", since HP has renamed "Equal C" by this point.
         ExpectDisabled(p, {"Phase +", "Phase -", "Equal R"});
         EXPECT_EQ(p->Description(),
                   "High-pass active 3rd-order self-bias tube filter");
       }},
      {{"Active", "2nd", "Passive"}, 5, "",
       [](TWizFilter* p) {
         ExpectDisabled(p, {"SS", "Tube", "Phase +", "Phase -", "Equal C", "B+/- PS",
                            "2 Sect.", "Buffered", "Unbuffered"});
         EXPECT_EQ(p->Label4->text(), "&R1");
       }},
  };
  for (const auto& row : rows) {
    std::string trace;
    for (const QString& c : row.clicks) trace += c.toStdString() + ", ";
    SCOPED_TRACE(trace);
    // A fresh page per row, because the clicks are counted from the state at creation and would
    // otherwise build on the row before.
    page = AgainFilterPage();
    ASSERT_NE(page, nullptr);
    PressAll(page, row.clicks);
    if (HasFatalFailure()) return;
    EXPECT_EQ(FilterChoice.TypeCode, row.code);
    // The exact "none = " has to be tested before the general case, which compares the whole
    // caption.
    if (row.caption && std::string(row.caption) == "none = ") {
      EXPECT_TRUE(page->Caption().startsWith("none = ")) << page->Caption().toStdString();
    } else if (row.caption) {
      EXPECT_EQ(page->Caption().toStdString(), row.caption);
    }
    row.check(page);
  }
}

TEST_F(FilterWizard, TheListHoldsTheNinetyEightDescriptionsAndAChoicePressesItsButtons) {
  TWizFilter* page = OpenFilterPage();
  ASSERT_NE(page, nullptr);
  QComboBox* list = page->LMDComboBoxFilterType;
  ASSERT_EQ(list->count(), 98);
  EXPECT_EQ(list->maxVisibleItems(), 15);
  // Indexes count from zero, so 97 is the last of the 98 entries.
  EXPECT_EQ(list->itemText(19), "High-pass active-inverting 1st-order Op-Amp");
  EXPECT_EQ(list->itemText(60), "Low-pass active 1st-order tube filter");
  EXPECT_EQ(list->itemText(97), "High-pass active 4th-order two-section self-bias tube buffered filter");
  for (int i = 0; i < 98; ++i) EXPECT_EQ(list->itemText(i), zantrax::kFilterItems[i]) << i;

  // Item 23 chosen with the keys as a user would: down from item 1, one step at a time.
  list->setFocus();
  // Twenty-two steps from index 0 reach index 22, the 23rd item, passing through the choices
  // between.
  for (int i = 0; i < 22; ++i) QTest::keyClick(list, Qt::Key_Down);
  ASSERT_EQ(list->currentIndex(), 22);
  EXPECT_EQ(FilterChoice.TypeCode, 23);
  // These buttons are pressed by the choice even though some of them are still disabled, as the
  // last check of this test shows.
  ExpectPressed(page, {"Active", "LP", "2nd", "SS", "Phase +", "Equal C", "Unbuffered"});
  EXPECT_FALSE(Toggle(page, "Passive")->isChecked());
  EXPECT_FALSE(Toggle(page, "B+/- PS")->isChecked());
  EXPECT_FALSE(Toggle(page, "2 Sect.")->isChecked());
  // The choice enables nothing: the op-amp buttons wait for the next click or "Create".
  ExpectDisabled(page, {"SS", "Phase +", "Equal C"});
}

// After a list choice the buttons wait for an update: a new frequency multiplier or an accepted
// C1 entry runs one, an R1 entry does not.
TEST_F(FilterWizard, FrequencyAndCapacitorEntriesUpdateTheChoiceAndResistorEntriesDoNot) {
  TWizFilter* page = OpenFilterPage();
  ASSERT_NE(page, nullptr);
  // Setting the index in code has the same effect as a choice by hand; the assertion on the code
  // confirms it before the test builds on it.
  page->LMDComboBoxFilterType->setCurrentIndex(22);
  ASSERT_EQ(FilterChoice.TypeCode, 23);
  Enter(page->InputVFrameR1, "22k");
  EXPECT_DOUBLE_EQ(page->InputVFrameR1->m_value, 22000);
  // Code 23 and a disabled SS are the signs that no update has run.
  EXPECT_EQ(FilterChoice.TypeCode, 23);
  EXPECT_FALSE(Toggle(page, "SS")->isEnabled());

  // " kHz" to " Hz" with the keys.
  page->TInputVFrameFo->LMDComboBoxVExp->setFocus();
  // The number in the edit stays "1" and only its multiplier changes, so the value falls from 1000
  // to 1.
  QTest::keyClick(page->TInputVFrameFo->LMDComboBoxVExp, Qt::Key_Up);
  ASSERT_EQ(page->TInputVFrameFo->LMDComboBoxVExp->currentText(), " Hz");
  EXPECT_DOUBLE_EQ(page->TInputVFrameFo->m_value, 1);
  // The update works out the code anew from the buttons, which gives 18 in place of the 23 that
  // came from the list.
  EXPECT_EQ(FilterChoice.TypeCode, 18);
  EXPECT_TRUE(Toggle(page, "SS")->isEnabled());
  EXPECT_TRUE(Toggle(page, "Equal C")->isEnabled());
  EXPECT_EQ(page->LMDComboBoxFilterType->currentText(),
            "Low-pass active 2nd-order equal-valued capacitors Op-Amp filter");

  page->LMDComboBoxFilterType->setCurrentIndex(2);  // "High-pass passive 1st-order RC filter"
  ASSERT_EQ(FilterChoice.TypeCode, 3);
  // The code is 3 before and after, so it cannot show that an update ran. SS can: the earlier
  // update enabled it, a list choice enables nothing and locks nothing, and it is found disabled
  // below.
  Enter(page->TInputVFrameC1, "47n");
  EXPECT_EQ(FilterChoice.TypeCode, 3);
  EXPECT_TRUE(Toggle(page, "RC")->isEnabled());
  EXPECT_FALSE(Toggle(page, "SS")->isEnabled());
  EXPECT_EQ(page->Label4->text(), "&R1");
  FailOnMessages();
}

TEST_F(FilterWizard, APageMadeAfterBackAndNextFindsTheBaseValuesThePreviousLeft) {
  TWizFilter* page = OpenFilterPage();
  ASSERT_NE(page, nullptr);
  Enter(page->InputVFrameR1, "4.7k");
  ASSERT_DOUBLE_EQ(page->InputVFrameR1->m_value, 4700);
  // The C1 frame is hidden while R1 is the base part. Active and HP bring it forward so that it
  // can be typed into; LP and Passive then make R1 the base part again.
  Press(page, "Active");
  Press(page, "HP");
  Enter(page->TInputVFrameC1, "22n");
  Press(page, "LP");
  Press(page, "Passive");
  // Create reads the frame its label names: R1 here; C1 stays what the last build took.
  const double cBefore = FilterChoice.C;
  ASSERT_NE(CreateFilter(page), nullptr);
  FailOnMessages();
  EXPECT_DOUBLE_EQ(FilterChoice.R, 4700);
  EXPECT_DOUBLE_EQ(FilterChoice.C, cBefore);
  Press(page, "Active");
  Press(page, "HP");
  ASSERT_EQ(page->Label4->text(), "&C1");
  // F15.scm, opened or named as not found: the base value is read before the template.
  CreateFilter(page);
  // Opening the template may or may not have given a message, and either is accepted here.
  Messages().Clear();
  EXPECT_NEAR(FilterChoice.C, 22e-9, 1e-18);

  // A new page in place of this one (which may come at its address).
  const QPointer<TWizFilter> before(page);
  TWizFilter* again = AgainFilterPage();
  ASSERT_NE(again, nullptr);
  // QPointer turns null when the page is destroyed. Comparing the two addresses would not do, as a
  // new page can be given the old one's.
  ASSERT_FALSE(before);
  // The base values live in FilterChoice and survive the page, while the frames of the new page
  // start again from 10 kOhm and 100 nF.
  EXPECT_DOUBLE_EQ(FilterChoice.R, 4700);
  EXPECT_NEAR(FilterChoice.C, 22e-9, 1e-18);
  // The new page shows its start values and the state its creation gives.
  EXPECT_DOUBLE_EQ(again->InputVFrameR1->m_value, 10000);
  EXPECT_DOUBLE_EQ(again->TInputVFrameC1->m_value, 1e-7);
  EXPECT_EQ(FilterChoice.TypeCode, 1);
  EXPECT_TRUE(FilterChoice.Passive);
}

TEST_F(FilterWizard, ButtonsWithoutATypeCodeSayThereIsNoCircuitAndOpenNothing) {
  TWizFilter* page = OpenFilterPage();
  ASSERT_NE(page, nullptr);
  PressAll(page, {"Active", "Tube", "HP", "Buffered"});
  // The code of the last combination that had one. "1st" leads to a combination without a code and
  // leaves this value standing, so "Create" must not build from it.
  const int kept = FilterChoice.TypeCode;
  Press(page, "1st");
  EXPECT_EQ(FilterChoice.TypeCode, kept);
  zantrax::SchematicForm* before = form->app().GetActiveSchematicForm();
  QTest::mouseClick(page->LMDSpeedButton3, Qt::LeftButton);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text,
            "There is no circuit for this filter:\n"
            "High-pass active 1st-order self-bias tube buffered filter");
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::Ok);
  Messages().Clear();
  // The same schematic is still active, so the message came instead of a circuit.
  EXPECT_EQ(form->app().GetActiveSchematicForm(), before);
  EXPECT_EQ(FilterChoice.TypeCode, kept);
  EXPECT_TRUE(FilterChooser()->ReleaseAllowed);
}

// Points the wizard at an empty directory, so "Create" fails to open its template and the error
// message names the file it looked for. That shows which type code was used without building
// anything.
class FilterWizardWithoutTemplates : public FilterWizard {
 protected:
  void PrepareSettings(platform::Settings& settings) override {
    // The base class goes first, so that the directory set below is the one that stands.
    FilterWizard::PrepareSettings(settings);
    empty = TestDir() / "no filter templates";
    // Clears what an earlier run may have left, as a template found there would spoil the tests.
    std::filesystem::remove_all(empty);
    std::filesystem::create_directories(empty);
    settings.SetString("Software\\Tarnwick Software\\Zantrax5\\Settings\\General", "Wizard Dir",
                       empty.string());
  }
  std::filesystem::path empty;
};

TEST_F(FilterWizardWithoutTemplates, CreateAfterAListChoiceBuildsTheTemplateOfTheButtons) {
  TWizFilter* page = OpenFilterPage();
  ASSERT_NE(page, nullptr);
  page->LMDComboBoxFilterType->setCurrentIndex(22);
  ASSERT_EQ(FilterChoice.TypeCode, 23);
  QTest::mouseClick(page->LMDSpeedButton3, Qt::LeftButton);
  // "Create" updates from the buttons before it builds: the listed 23 becomes 18, and the file
  // sought is F18.scm.
  EXPECT_EQ(FilterChoice.TypeCode, 18);
  ASSERT_EQ(Messages().messages.size(), 1u) << Messages().Texts().front();
  const std::string said = Messages().Last().text;
  EXPECT_EQ(said.rfind("Error opening schematic file ", 0), 0u) << said;
  EXPECT_NE(said.find("Filters/F18.scm"), std::string::npos) << said;
  Messages().Clear();
}

TEST_F(FilterWizardWithoutTemplates, TypeCodeZeroSaysNeverAndLooksForFZero) {
  TWizFilter* page = OpenFilterPage();
  ASSERT_NE(page, nullptr);
  // Set directly and followed by BuildCircuit instead of a click on "Create", because the click
  // would first work out the code from the buttons and replace the zero.
  FilterChoice.TypeCode = 0;
  page->BuildCircuit();
  ASSERT_EQ(Messages().messages.size(), 2u) << Messages().Texts().front();
  EXPECT_EQ(Messages().messages[0].text, "You should never see this message!");
  EXPECT_EQ(Messages().messages[0].caption, "Error");
  EXPECT_EQ(Messages().messages[0].buttons, platform::Buttons::Ok);
  EXPECT_EQ(Messages().messages[1].text.rfind("Error opening schematic file ", 0), 0u);
  EXPECT_NE(Messages().messages[1].text.find("Filters/F0.scm"), std::string::npos)
      << Messages().messages[1].text;
  Messages().Clear();
}

// One passive filter built by "Create" and swept on the engine.
struct PassiveSweep {
  const char* name;
  std::vector<QString> clicks;  // from the page as created; the alignment last
  int code;
  // Number of 45 degree steps expected at f in a Phase row; Decibels rows do not use it.
  int order;
  // Chooses the end of the sweep that serves as reference and the sign of the expected phase.
  bool highPass;
  enum Expect { Decibels, Phase } expect;
  double decibels;  // at f against the reference (Decibels)
  // Has to agree with the frequency the page holds after the entries; Run asserts that before
  // building.
  double f = 1000;
  // Typed into the R1 and frequency frames over their start values (null: kept).
  const char* rEntry = nullptr;
  const char* fEntry = nullptr;
};

class FilterWizardOnEngine : public FilterWizard {
 protected:
  void Run(const PassiveSweep& s);
  // The AC sweep of the opened schematic, ten points a decade from f/1000 to 1000 f; v(out) at
  // the reference frequency (f/1000 low-pass, 1000 f high-pass) and at f.
  void Sweep(zantrax::SchematicForm& schematic, double f, bool highPass,
             std::complex<double>& reference, std::complex<double>& atF) {
    zantrax::CCircuitProject* project = schematic.m_document->GetProject();
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    // The engine is a member of the fixture, so it is still there when the batch runs.
    simIF->SetEngine(&engine);
    // With the other two analyses off, the batch makes the AC sweep without them.
    simIF->SetTranEnabled(false);
    simIF->SetOpEnabled(false);
    simIF->SetACEnabled(true);
    std::ostringstream line;
    // Seventeen digits carry a double through text unchanged. For f = 1000 the line reads "dec 10
    // 1 1000000".
    line.precision(17);
    line << "dec 10 " << f / 1000 << " " << f * 1000;
    ASSERT_EQ(simIF->GetAnalysis(2)->ReadControlLine(line.str().c_str()), 1);
    // Keeps the run from opening a graph; the signals are read from the result instead.
    simIF->GetAnalysis(2)->m_outputs.DisplayGraph = false;
    form->RunBatchClick();
    FailOnMessages();
    zantrax::CSimulationResult* r = simIF->GetLatestResult(2);
    ASSERT_NE(r, nullptr);
    zantrax::TQVSignal* x = r->GetIndexSignal();
    zantrax::TQVSignal* v = r->FindSignal("v(out)");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(v, nullptr);
    // Six decades at ten points each plus the starting point make 61. Point 30 lies three decades
    // above f/1000, which is f itself.
    ASSERT_EQ(x->GetLength(), 61);
    ASSERT_EQ(v->GetImagLength(), 61);
    auto value = [v](int i) { return std::complex<double>(v->GetReal(i), v->GetImag(i)); };
    EXPECT_NEAR(x->GetReal(30), f, f * 1e-9);
    // The far end of the passband: the lowest frequency for a low-pass, the highest for a
    // high-pass.
    reference = value(highPass ? 60 : 0);
    atF = value(30);
  }

  PassedOnEngine engine;
};

void FilterWizardOnEngine::Run(const PassiveSweep& s) {
  SCOPED_TRACE(s.name);
  TWizFilter* page = OpenFilterPage();
  ASSERT_NE(page, nullptr);
  // Typed before the clicks, while the page is as created and the R1 frame is in front.
  if (s.rEntry) Enter(page->InputVFrameR1, s.rEntry);
  if (s.fEntry) Enter(page->TInputVFrameFo, s.fEntry);
  ASSERT_DOUBLE_EQ(page->TInputVFrameFo->m_value, s.f);
  PressAll(page, s.clicks);
  if (HasFatalFailure()) return;
  ASSERT_EQ(FilterChoice.TypeCode, s.code);
  // Taken from the page before "Create", with the inputs the build is to use. An empty text marks
  // a part this filter does not have.
  const zantrax::FilterValueTexts written = zantrax::ComputeFilterValues(page->Inputs());
  zantrax::SchematicForm* schematic = CreateFilter(page);
  ASSERT_NE(schematic, nullptr);
  FailOnMessages();
  EXPECT_EQ(schematic->m_document->GetTitle(), "F" + std::to_string(s.code));
  // Every part the rules name is in the deck, and no placeholder is left.
  const std::map<std::string, std::string> lines = FilterDeckLines(*schematic);
  for (int i = 0; i < zantrax::kFilterPartCount; ++i) {
    const auto part = static_cast<zantrax::FilterPart>(i);
    const std::string ref = zantrax::FilterPartName(part);
    const bool named = !written[part].empty();
    // Checks both ways: a part with a value must be in the deck, and a part without one must be
    // absent.
    EXPECT_EQ(lines.count(ref) == 1, named) << ref;
  }
  // The leading space ties the match to the start of a value: "R1 a b 1k" is caught, "R1 a b 2.1k"
  // is not.
  for (const auto& [ref, line] : lines)
    for (const char* placeholder : {" 1k", " 1n", " 10m"})
      EXPECT_EQ(line.find(placeholder), std::string::npos) << line;

  std::complex<double> reference, atF;
  Sweep(*schematic, s.f, s.highPass, reference, atF);
  if (HasFatalFailure()) return;
  // Dividing by the passband value cancels the source level and any constant loss or phase,
  // leaving the filter's own change at f.
  const std::complex<double> h = atF / reference;
  if (s.expect == PassiveSweep::Decibels) {
    EXPECT_NEAR(20 * std::log10(std::abs(h)), s.decibels, 0.05);
  } else {
    const double degrees = std::arg(h) * 180 / std::numbers::pi;
    const double expected = (s.highPass ? 45.0 : -45.0) * s.order;
    // arg gives -180 to 180 degrees, so a fourth-order low-pass expected at -180 may read 179.9.
    // The difference of 359.9 is brought to -0.1 by remainder and passes the 3 degree limit.
    EXPECT_NEAR(std::remainder(degrees - expected, 360.0), 0, 3) << degrees;
  }
}

// Each filter the page allows for a passive code, built with R 10 kOhm and f 1 kHz (the last at
// 4.7 kOhm and 2.5 kHz): Butterworth 3.01 dB and Linkwitz-Riley 6.02 dB down at f, Bessel and
// Gaussian n 45 degrees off the reference's phase there, and the loaded RC pairs 1/|2.1 j|.
#define ZX_FILTER_SWEEP(name, ...) \
  TEST_F(FilterWizardOnEngine, name) { Run(PassiveSweep{#name, __VA_ARGS__}); }
// Rows without an alignment click rely on Bw being pressed at creation. The decibels are 20 log10
// of the gain: 1/sqrt(2) gives -3.01, 1/2 gives -6.02 and 1/2.1 gives -6.44. The 0 in Phase rows
// is not read. Commas inside a click list split it into several macro arguments, but __VA_ARGS__
// puts them back unchanged. Fields left out at the end keep their defaults: f 1000 and no entries.
ZX_FILTER_SWEEP(F1, {}, 1, 1, false, PassiveSweep::Decibels, -3.01)
ZX_FILTER_SWEEP(F2, {"LCR"}, 2, 1, false, PassiveSweep::Decibels, -3.01)
ZX_FILTER_SWEEP(F3, {"HP"}, 3, 1, true, PassiveSweep::Decibels, -3.01)
ZX_FILTER_SWEEP(F4, {"HP", "LCR"}, 4, 1, true, PassiveSweep::Decibels, -3.01)
ZX_FILTER_SWEEP(F5, {"2nd"}, 5, 2, false, PassiveSweep::Decibels, -6.44)
ZX_FILTER_SWEEP(F7, {"HP", "2nd"}, 7, 2, true, PassiveSweep::Decibels, -6.44)
ZX_FILTER_SWEEP(F6_Bw, {"2nd", "LCR"}, 6, 2, false, PassiveSweep::Decibels, -3.01)
ZX_FILTER_SWEEP(F6_LR, {"2nd", "LCR", "L-R"}, 6, 2, false, PassiveSweep::Decibels, -6.02)
ZX_FILTER_SWEEP(F6_Bessel, {"2nd", "LCR", "Bessel"}, 6, 2, false, PassiveSweep::Phase, 0)
ZX_FILTER_SWEEP(F6_Gaussian, {"2nd", "LCR", "Gausian"}, 6, 2, false, PassiveSweep::Phase, 0)
ZX_FILTER_SWEEP(F8_Bw, {"HP", "2nd", "LCR"}, 8, 2, true, PassiveSweep::Decibels, -3.01)
ZX_FILTER_SWEEP(F8_LR, {"HP", "2nd", "LCR", "L-R"}, 8, 2, true, PassiveSweep::Decibels, -6.02)
ZX_FILTER_SWEEP(F8_Bessel, {"HP", "2nd", "LCR", "Bessel"}, 8, 2, true, PassiveSweep::Phase, 0)
ZX_FILTER_SWEEP(F8_Gaussian, {"HP", "2nd", "LCR", "Gausian"}, 8, 2, true, PassiveSweep::Phase, 0)
ZX_FILTER_SWEEP(F9_Bw, {"3rd"}, 9, 3, false, PassiveSweep::Decibels, -3.01)
ZX_FILTER_SWEEP(F9_Bessel, {"3rd", "Bessel"}, 9, 3, false, PassiveSweep::Phase, 0)
ZX_FILTER_SWEEP(F9_Gaussian, {"3rd", "Gausian"}, 9, 3, false, PassiveSweep::Phase, 0)
ZX_FILTER_SWEEP(F10_Bw, {"HP", "3rd"}, 10, 3, true, PassiveSweep::Decibels, -3.01)
ZX_FILTER_SWEEP(F10_Bessel, {"HP", "3rd", "Bessel"}, 10, 3, true, PassiveSweep::Phase, 0)
ZX_FILTER_SWEEP(F10_Gaussian, {"HP", "3rd", "Gausian"}, 10, 3, true, PassiveSweep::Phase, 0)
ZX_FILTER_SWEEP(F11_Bw, {"4th"}, 11, 4, false, PassiveSweep::Decibels, -3.01)
ZX_FILTER_SWEEP(F11_LR, {"4th", "L-R"}, 11, 4, false, PassiveSweep::Decibels, -6.02)
ZX_FILTER_SWEEP(F11_Bessel, {"4th", "Bessel"}, 11, 4, false, PassiveSweep::Phase, 0)
ZX_FILTER_SWEEP(F11_Gaussian, {"4th", "Gausian"}, 11, 4, false, PassiveSweep::Phase, 0)
ZX_FILTER_SWEEP(F12_Bw, {"HP", "4th"}, 12, 4, true, PassiveSweep::Decibels, -3.01)
ZX_FILTER_SWEEP(F12_LR, {"HP", "4th", "L-R"}, 12, 4, true, PassiveSweep::Decibels, -6.02)
ZX_FILTER_SWEEP(F12_Bessel, {"HP", "4th", "Bessel"}, 12, 4, true, PassiveSweep::Phase, 0)
ZX_FILTER_SWEEP(F12_Gaussian, {"HP", "4th", "Gausian"}, 12, 4, true, PassiveSweep::Phase, 0)
ZX_FILTER_SWEEP(F11_Bw_4k7_2k5, {"4th"}, 11, 4, false, PassiveSweep::Decibels, -3.01, 2500, "4.7k", "2.5k")
#undef ZX_FILTER_SWEEP

}  // namespace
}  // namespace zxtest
