// The side panel's "Wizards" page of the program as it starts for a user, on the templates the
// build wrote and a copy of the starter parts database: the DC power supply page and the op-amp
// circuits page as a user drives them, and their Create opening a template whose parts take the
// written values, run on the engine (a transient of the supplies, an AC sweep of the op-amp
// circuits).
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DrawnDivider.h"
#include "RealEngineSupport.h"
#include "StarterProgramFixture.h"
#include "TSchematicForm.h"
#include "zantrax/core/StandardValues.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/InputValue1.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/wizards/DCPSWiz1.h"
#include "zantrax/wizards/WizMiscOpAmp1.h"
#include "zantrax/wizards/WizardForm.h"
#include "skemora/CCktDoc.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/Cskemora_testCtrl.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::TFormWizards;
using zantrax::TWizDCPS;
using zantrax::TWizMiscOpAmp;

// Each test drives the wizard pages through the same path: a page getter opens the page, Click,
// TypeInto and Choose fill it in as a user would, Create presses its button and finds the
// schematic that came of it, DeckLines and ValueOf read the written part values, and Run hands the
// circuit to the engine so that Phasor, RangeFrom or MeanFrom can measure it. The getters and
// Create return null on failure, so a test has to assert on the pointer before using it.
class PowerOpAmpWizards : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(true);
    // A fatal failure inside StartActive returns from that call alone, so it is looked up here
    // before the form is used further.
    if (HasFatalFailure()) return;
    FailOnMessages();
  }

  // The side form is looked up anew on each call, and the result is null when side form 7 is
  // absent or of another class.
  TFormWizards* Chooser() { return dynamic_cast<TFormWizards*>(form->SideForm(7)); }
  // The assertions return from Click and not from the calling test. A failed click is therefore
  // recorded while the test goes on, and a later assertion on the outcome has to stop it.
  static void Click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible()) << button->text().toStdString();
    // A radio button or check box is clicked on its indicator, as its caption may be shorter
    // than the button is wide.
    const bool indicator = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
    // Laid out first, so that the click lands where the button is shown.
    QApplication::processEvents();
    // A radio button or check box is hit 8 pixels from its left edge at half its height, another
    // button at its centre.
    const QPoint at = indicator ? QPoint(8, button->height() / 2) : button->rect().center();
    // QTest sends the event straight to the widget it is given, even when another one covers it.
    // Looking up the widget at that point first makes a covered button a failure, as it would be
    // for a user. No widget there at all fails too, since the button is not the ancestor of a null
    // pointer.
    QWidget* under = button->window()->childAt(button->mapTo(button->window(), at));
    ASSERT_TRUE(under == button || button->isAncestorOf(under)) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }
  // "Wizards", the list's entry and "&Next >": the page shown.
  QWidget* NextOn(int item) {
    // The side button is clicked even when the chooser is open already, so the same helper also
    // leads from one page to another within a test.
    QTest::mouseClick(form->LMDSpeedButtonWizard, Qt::LeftButton);
    TFormWizards* chooser = Chooser();
    // Without a chooser there is nothing to click, and the page getters turn this null into their
    // own null result.
    if (!chooser) return nullptr;
    QTest::mouseClick(chooser->ListItem(item), Qt::LeftButton);
    QTest::mouseClick(chooser->LMDButtonNext, Qt::LeftButton);
    // The page is laid out as the event loop goes on.
    QApplication::processEvents();
    return chooser->ShownPage();
  }
  // Entry 1 of the chooser's list leads to this page and entry 3 to the op-amp page. The casts
  // give null when the entry shows some other page, which the tests assert against first.
  TWizDCPS* PowerPage() { return dynamic_cast<TWizDCPS*>(NextOn(1)); }
  TWizMiscOpAmp* OpAmpPage() { return dynamic_cast<TWizMiscOpAmp*>(NextOn(3)); }

  // Text typed into an edit over what it shows, then Enter.
  static void TypeInto(QLineEdit* edit, const char* text, bool enter = true) {
    edit->setFocus();
    // Selecting the old text makes the first typed character replace it; otherwise "5" typed over
    // "2" could end up as "25" or "52".
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // Enter commits the text to a frame's m_value. With enter false the text stays in the edit
    // uncommitted, which the multiplier test relies on.
    if (enter) QTest::keyClick(edit, Qt::Key_Return);
  }
  // The list's item chosen from the keyboard, as a user steps through a drop-down list.
  static void Choose(QComboBox* list, const char* item) {
    const int at = list->findText(item);
    // A missing item gives -1. Stopping here keeps the loops below from stepping towards a
    // position that does not exist.
    ASSERT_GE(at, 0) << item;
    list->setFocus();
    while (list->currentIndex() < at) QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > at) QTest::keyClick(list, Qt::Key_Up);
    QApplication::processEvents();
    // The index has reached its target by now; the text is compared as well, in case handling the
    // change refilled the list or moved the selection.
    ASSERT_EQ(list->currentText().toStdString(), item);
  }
  // Create on the page: the schematic it opened (null when none). The schematic hides the side
  // panel; the side button "Wizards" brings back the chooser with the same page. A template open
  // already is asked about, and answered OK.
  zantrax::SchematicForm* Create(QPushButton* create, bool again = false) {
    // The page is remembered before the click, because the check at the end compares it with the
    // page shown once the side panel is back.
    QWidget* page = Chooser() ? Chooser()->ShownPage() : nullptr;
    // The documents present before the click are the only means of telling a new one apart, so
    // this has to be taken before Create is pressed.
    const std::set<const void*> before = Documents();
    zantrax::SchematicForm* active = form->app().GetActiveSchematicForm();
    // Emptiness is read before the click as well, since afterwards a filled form can't be told
    // from one that had content all along.
    const bool activeWasEmpty = active && active->m_ctl.IsEmptyCkt() != 0;
    // The answer is queued ahead of the click, because the question comes up while the click is
    // still being handled.
    if (again) Messages().Script({platform::Answer::Ok});
    Click(create);
    if (again) {
      EXPECT_EQ(Messages().messages.size(), 1u);
      if (!Messages().messages.empty()) {
        // A result of 0 from rfind with start position 0 means that the text begins with this
        // phrase; the path that follows differs from run to run and is left out of the comparison.
        EXPECT_EQ(Messages().Last().text.rfind("A schematic with this path name '", 0), 0u);
      }
      // Cleared so that a later check for exactly one message does not count this question.
      Messages().Clear();
    }
    // The template goes into a new schematic, or into the empty one the program started with.
    zantrax::SchematicForm* opened = nullptr;
    // A document whose address was not in the earlier set is the new one, and its form is the
    // result.
    for (const void* doc : Documents())
      if (!before.count(doc))
        opened = static_cast<const zantrax::CCktDoc*>(doc)->GetSchematicForm();
    // No new document, but a form that was empty and no longer is: the template was loaded into
    // the form that was active before the click. If neither case holds, the result stays null.
    if (!opened && activeWasEmpty && active->m_ctl.IsEmptyCkt() == 0) opened = active;
    // A width of zero means that the side panel is hidden. The button is clicked only then, and
    // the panel has to be open again before the test can go on using the page.
    if (form->PageControlTabSheet->width() == 0) {
      QTest::mouseClick(form->LMDSpeedButtonWizard, Qt::LeftButton);
      QApplication::processEvents();
    }
    EXPECT_GT(form->PageControlTabSheet->width(), 0);
    EXPECT_EQ(Chooser() ? Chooser()->ShownPage() : nullptr, page);
    return opened;
  }
  // The schematic documents of the workspace.
  std::set<const void*> Documents() {
    // Addresses serve as identity here, so two documents with the same title still count as two.
    // Projects that come back null are passed over.
    std::set<const void*> docs;
    zantrax::CCircuitWorkspace* workspace = form->app().GetWorkspace();
    for (int p = 0; p < workspace->GetProjectCount(); ++p)
      if (zantrax::CCircuitProject* project = workspace->GetProject(p))
        for (int d = 0; d < project->m_schematics.GetSize(); ++d)
          docs.insert(project->m_schematics.GetAt(d));
    return docs;
  }
  // The deck body's element lines of the form's control, by reference name.
  static std::map<std::string, std::string> DeckLines(zantrax::SchematicForm& schematic) {
    std::map<std::string, std::string> lines;
    std::istringstream body(std::string(schematic.m_ctl.GetDeckBody(1, 0, 0, 1, 0, 0, 0)));
    for (std::string line; std::getline(body, line);) {
      std::istringstream words(line);
      std::string name;
      // Blank lines, comment lines starting with '*' and control lines starting with '.' are left
      // out. The first word is the key, so a name that occurred twice would keep its later line.
      if ((words >> name) && name[0] != '*' && name[0] != '.') lines[name] = line;
    }
    return lines;
  }
  // The value word of a two-terminal element's line (its fourth word).
  static std::string ValueOf(const std::map<std::string, std::string>& lines, const std::string& ref) {
    const auto line = lines.find(ref);
    // An unknown reference gives an empty string, so a missing part shows up as a failed
    // comparison with its expected value and not as an exception.
    if (line == lines.end()) return "";
    std::istringstream words(line->second);
    std::string name, a, b, value;
    // The words are the name, the two nodes and then the value: "R1 a b 2k" gives "2k". A line
    // with fewer words leaves the value empty.
    words >> name >> a >> b >> value;
    return value;
  }

  // The schematic's project set to run one analysis on the engine, every message a failure: 3
  // a transient, 2 an AC sweep, given by its control line.
  zantrax::CSimulationResult* Run(zantrax::SchematicForm& schematic, int analysis,
                                  const char* line) {
    FailOnMessages();
    // The schematic's tab in front, as a user's click on it brings it (the graph of a run before
    // may be there): the run is the active schematic's.
    auto* tabbed = dynamic_cast<zantrax::TSchematicForm*>(&schematic);
    EXPECT_NE(ShowSchematicTab(*form, tabbed), nullptr);
    if (QAbstractScrollArea* view = CircuitViewOf(tabbed)) {
      // A click near the corner of the drawing gives this schematic the focus as a user's click
      // would. Without a view the step is left out, and the wait below decides.
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
      QApplication::processEvents();
    }
    // The schematic may become the active one only after further events, so the event loop is kept
    // running for up to ten seconds. Running earlier could simulate another schematic's project.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->app().GetActiveSchematicForm() == &schematic; },
                                10000));
    zantrax::CCircuitProject* project = schematic.m_document->GetProject();
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    // Callers assert on the null that comes back here, so a project without this interface ends
    // the test before any measurement.
    if (!simIF) return nullptr;
    simIF->SetEngine(&engine);
    // The operating point is switched off and exactly one of the other two is switched on, so
    // settings left from the template or an earlier run can't add a second analysis.
    simIF->SetOpEnabled(false);
    simIF->SetACEnabled(analysis == 2);
    simIF->SetTranEnabled(analysis == 3);
    // The control line is read into the analysis before the run starts; a result of 1 means that
    // it was accepted.
    EXPECT_EQ(simIF->GetAnalysis(analysis)->ReadControlLine(line), 1) << line;
    form->RunBatchClick();
    FailOnMessages();
    // The result is looked up after the run and by the same number that enabled the analysis, so
    // it belongs to the kind that was asked for.
    return simIF->FindSimulationResult(analysis);
  }

  // The complex value of v(node) at the frequency of an AC result.
  static std::complex<double> Phasor(zantrax::CSimulationResult& r, const std::string& node,
                                     double f) {
    // In an AC result the index signal holds the frequencies, and a point's position in it is also
    // its position in the node's signal.
    zantrax::TQVSignal* x = r.GetIndexSignal();
    zantrax::TQVSignal* v = r.FindSignal(("v(" + node + ")").c_str());
    if (!x || !v) {
      ADD_FAILURE() << "no v(" << node << ")";
      // NaN fails the near and less-than comparisons that the tests make, so a missing signal
      // can't pass as a measured value.
      return {NAN, NAN};
    }
    // The match is relative: at 100 Hz a point may be off by 0.0001 Hz. Values are not
    // interpolated, so the frequency asked for has to be a point of the sweep.
    for (int i = 0; i < x->GetLength(); ++i)
      if (std::abs(x->GetReal(i) - f) < 1e-6 * f) return {v->GetReal(i), v->GetImag(i)};
    ADD_FAILURE() << "no point at " << f << " Hz";
    return {NAN, NAN};
  }

  // The least and largest v(node) of a transient from the time on.
  static std::pair<double, double> RangeFrom(zantrax::CSimulationResult& r, const std::string& node,
                                             double from) {
    zantrax::TQVSignal* t = r.GetIndexSignal();
    zantrax::TQVSignal* v = r.FindSignal(("v(" + node + ")").c_str());
    // Starting from opposite infinities lets the first sample set both ends. With no sample from
    // that time on they stay infinite, and the ripple checks fail on the difference.
    double low = INFINITY, high = -INFINITY;
    if (!t || !v) {
      ADD_FAILURE() << "no v(" << node << ")";
      return {NAN, NAN};
    }
    // Bounded by both lengths, so that a node's signal shorter than the time axis is not read past
    // its end.
    for (int i = 0; i < t->GetLength() && i < v->GetLength(); ++i)
      if (t->GetReal(i) >= from) {
        low = std::min(low, v->GetReal(i));
        high = std::max(high, v->GetReal(i));
      }
    return {low, high};
  }
  // The mean is weighted by time, because a transient's points need not be evenly spaced and a
  // plain average would favour the stretches with many points.
  static double MeanFrom(zantrax::CSimulationResult& r, const std::string& node, double from) {
    zantrax::TQVSignal* t = r.GetIndexSignal();
    zantrax::TQVSignal* v = r.FindSignal(("v(" + node + ")").c_str());
    // No failure is recorded here; the NaN makes the caller's greater-than and less-than checks
    // fail.
    if (!t || !v) return NAN;
    double area = 0, span = 0;
    // Starts at 1 because each step looks back to the point before it. An interval counts when its
    // earlier point is at or after the start time.
    for (int i = 1; i < t->GetLength() && i < v->GetLength(); ++i)
      if (t->GetReal(i - 1) >= from) {
        const double dt = t->GetReal(i) - t->GetReal(i - 1);
        // The trapezoid between two points: 10 V and 12 V that lie 20 us apart add 11 V times 20
        // us.
        area += 0.5 * (v->GetReal(i) + v->GetReal(i - 1)) * dt;
        span += dt;
      }
    // With no interval in range the span is zero, and NaN is returned in place of a division by
    // zero.
    return span > 0 ? area / span : NAN;
  }

  // Run passes the address of this engine to the project, so it has to live as long as the
  // fixture. GoogleTest builds a new fixture for each test, so each test has its own.
  PassedOnEngine engine;
};

// ---- The DC power supply page ----------------------------------------------------------------

TEST_F(PowerOpAmpWizards, ThePowerSupplyPageStartsOnTheUnRegulatedFullWaveBridge) {
  TWizDCPS* page = PowerPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->windowTitle(), "DC Power Supply");
  // The chooser's page table and the page on show have to be the same object, not two pages of one
  // class.
  EXPECT_EQ(Chooser()->m_pages[zantrax::WizardsForm::kWizDCPS].get(), page);
  EXPECT_TRUE(page->TypeFullWave->isChecked());
  EXPECT_TRUE(page->LoadUnRegulated->isChecked());
  EXPECT_EQ(page->LMDComboBoxConFig->currentText(), "Bridge");
  EXPECT_EQ(page->LMDComboBoxConFig->count(), 4);
  for (QLabel* image : {page->ImageHWSimple, page->ImageHWVD, page->ImageFWBCT, page->ImageFWCT,
                        page->ImageFWVD})
    EXPECT_FALSE(image->isVisible()) << image->objectName().toStdString();
  EXPECT_TRUE(page->ImageFWB->isVisible());
  // These two entries matter to a regulated supply. They start disabled, yet already hold 3 and
  // 100, as checked further down.
  for (zantrax::TFrameInputOld* frame : {page->InputFrameRegDropV, page->InputFrameInputMinACV}) {
    EXPECT_FALSE(frame->LMDEditInput->isEnabled());
    EXPECT_FALSE(frame->LMDComboBoxExp->isEnabled());
  }
  EXPECT_FALSE(page->LabelRegDropV->isEnabled());
  EXPECT_FALSE(page->LabelInputMinACV->isEnabled());
  EXPECT_TRUE(page->TInputFrameOutV->LMDEditInput->isEnabled());
  EXPECT_DOUBLE_EQ(page->TInputFrameOutV->m_value, 15);
  EXPECT_DOUBLE_EQ(page->InputVFrameOutCurrent->m_value, 1);
  EXPECT_DOUBLE_EQ(page->InputFrameNomInput->m_value, 117);
  EXPECT_DOUBLE_EQ(page->InputFrameRegDropV->m_value, 3);
  EXPECT_DOUBLE_EQ(page->InputFrameInputMinACV->m_value, 100);
  EXPECT_DOUBLE_EQ(page->FrameInputOldRippleV->m_value, 1);
  // The unit texts begin with a space, which is part of the list item and needed for the
  // comparison to match.
  EXPECT_EQ(page->TInputFrameOutV->LMDComboBoxExp->currentText(), " V");
  EXPECT_EQ(page->InputVFrameOutCurrent->LMDComboBoxExp->currentText(), " A");
  EXPECT_EQ(page->InputFrameNomInput->LMDEditInput->text(), "117");
  EXPECT_EQ(page->InputFrameNomInput->LMDComboBoxExp->currentText(), " V");
  EXPECT_EQ(page->LMDRadioGroupLoad->toolTip(), "Choose Output Mode");
}

TEST_F(PowerOpAmpWizards, EachTypeAndTopologyShowsExactlyItsDiagram) {
  TWizDCPS* page = PowerPage();
  ASSERT_NE(page, nullptr);
  // The names come in a fixed order, so comparing with a list of one name also proves that the
  // other five diagrams are hidden.
  auto shown = [page] {
    std::vector<std::string> names;
    for (QLabel* image : {page->ImageHWSimple, page->ImageHWVD, page->ImageFWB, page->ImageFWBCT,
                          page->ImageFWCT, page->ImageFWVD})
      if (image->isVisible()) names.push_back(image->objectName().toStdString());
    return names;
  };
  Click(page->TypeHalfWave);
  ASSERT_EQ(page->LMDComboBoxConFig->count(), 2);
  EXPECT_EQ(page->LMDComboBoxConFig->itemText(0), "Simple");
  EXPECT_EQ(page->LMDComboBoxConFig->itemText(1), "Voltage Doubler");
  EXPECT_EQ(page->LMDComboBoxConFig->currentText(), "Simple");
  EXPECT_EQ(shown(), std::vector<std::string>{"ImageHWSimple"});
  Choose(page->LMDComboBoxConFig, "Voltage Doubler");
  EXPECT_EQ(shown(), std::vector<std::string>{"ImageHWVD"});
  // A type change always starts its list at the first item.
  Click(page->TypeFullWave);
  EXPECT_EQ(page->LMDComboBoxConFig->currentText(), "Bridge");
  EXPECT_EQ(shown(), std::vector<std::string>{"ImageFWB"});
  // The last row goes back to "Bridge", the first item, so Choose steps up through the list as
  // well as down.
  const std::pair<const char*, const char*> full[] = {{"Bridge Center-Tapped", "ImageFWBCT"},
                                                      {"Center-Tapped", "ImageFWCT"},
                                                      {"Voltage Doubler", "ImageFWVD"},
                                                      {"Bridge", "ImageFWB"}};
  for (const auto& [item, image] : full) {
    Choose(page->LMDComboBoxConFig, item);
    EXPECT_EQ(shown(), std::vector<std::string>{image}) << item;
  }
  // "Voltage Doubler" is an item of both lists. Leaving the full-wave type with it chosen shows
  // that the half-wave list still starts at "Simple" and does not carry the selection over by its
  // text.
  Choose(page->LMDComboBoxConFig, "Voltage Doubler");
  Click(page->TypeHalfWave);
  EXPECT_EQ(page->LMDComboBoxConFig->currentText(), "Simple");
  EXPECT_EQ(shown(), std::vector<std::string>{"ImageHWSimple"});
}

TEST_F(PowerOpAmpWizards, RegulatedOpensTheDropoutAndMinimumEntriesAndUnRegulatedKeepsTheirValues) {
  TWizDCPS* page = PowerPage();
  ASSERT_NE(page, nullptr);
  Click(page->LoadRegulated);
  EXPECT_TRUE(page->LabelRegDropV->isEnabled());
  EXPECT_TRUE(page->LabelInputMinACV->isEnabled());
  ASSERT_TRUE(page->InputFrameRegDropV->LMDEditInput->isEnabled());
  ASSERT_TRUE(page->InputFrameInputMinACV->LMDEditInput->isEnabled());
  // Both values differ from the defaults of 3 and 100, so the later checks can tell a kept entry
  // from one that was reset.
  TypeInto(page->InputFrameRegDropV->LMDEditInput, "2.5");
  TypeInto(page->InputFrameInputMinACV->LMDEditInput, "95");
  ASSERT_DOUBLE_EQ(page->InputFrameRegDropV->m_value, 2.5);
  Click(page->LoadUnRegulated);
  EXPECT_FALSE(page->InputFrameRegDropV->LMDEditInput->isEnabled());
  EXPECT_FALSE(page->InputFrameInputMinACV->LMDEditInput->isEnabled());
  EXPECT_FALSE(page->LabelRegDropV->isEnabled());
  // Disabling an entry must leave its number alone, so switching back to regulated finds what the
  // user typed.
  EXPECT_DOUBLE_EQ(page->InputFrameRegDropV->m_value, 2.5);
  EXPECT_DOUBLE_EQ(page->InputFrameInputMinACV->m_value, 95);
  EXPECT_EQ(page->InputFrameInputMinACV->LMDEditInput->text(), "95");
}

TEST_F(PowerOpAmpWizards, AMultiplierLetterTypedAfterTheOutputVoltageMovesIntoItsList) {
  TWizDCPS* page = PowerPage();
  ASSERT_NE(page, nullptr);
  // Typed without Enter: the letter has to move as it is typed, not when the entry is committed.
  TypeInto(page->TInputFrameOutV->LMDEditInput, "2k", false);
  EXPECT_EQ(page->TInputFrameOutV->LMDComboBoxExp->currentText(), " kV");
  EXPECT_EQ(page->TInputFrameOutV->LMDEditInput->text(), "2");
  // The edit shows 2 and the list kV, but the committed value is still the default 15, because no
  // Enter followed.
  EXPECT_DOUBLE_EQ(page->TInputFrameOutV->m_value, 15);
  EXPECT_TRUE(page->ImageFWB->isVisible());
}

TEST_F(PowerOpAmpWizards, ARippleOfZeroOrBelowIsRefusedWithTheFramesMessages) {
  TWizDCPS* page = PowerPage();
  ASSERT_NE(page, nullptr);
  // Zero and a negative number are both tried, so the limit itself counts as refused.
  for (const char* typed : {"0", "-1"}) {
    TypeInto(page->FrameInputOldRippleV->LMDEditInput, typed);
    ASSERT_EQ(Messages().messages.size(), 1u) << typed;
    EXPECT_EQ(Messages().Last().caption, "Error");
    Messages().Clear();
    // The refused entry leaves the last accepted value in force, here the default of 1 V.
    EXPECT_DOUBLE_EQ(page->FrameInputOldRippleV->m_value, 1) << typed;
  }
}

TEST_F(PowerOpAmpWizards, AMinimumInputAboveTheNominalStopsTheBuildAlsoUnRegulated) {
  TWizDCPS* page = PowerPage();
  ASSERT_NE(page, nullptr);
  // 90 V lies below the default minimum of 100 V, which makes the two entries contradict each
  // other without touching the minimum.
  TypeInto(page->InputFrameNomInput->LMDEditInput, "90");
  ASSERT_DOUBLE_EQ(page->InputFrameNomInput->m_value, 90);
  const zantrax::SchematicForm* before = form->app().GetActiveSchematicForm();
  // Un-Regulated comes first, with the minimum entry disabled. Its stored 100 is still compared
  // with the nominal input, so the build has to stop in both modes.
  for (QRadioButton* load : {page->LoadUnRegulated, page->LoadRegulated}) {
    Click(load);
    Click(page->LMDSpeedButton2);
    ASSERT_EQ(Messages().messages.size(), 1u);
    const platform::Message& said = Messages().Last();
    EXPECT_EQ(said.text, zantrax::kDCPSMinAboveNominal);
    EXPECT_EQ(said.caption, "Error");
    EXPECT_EQ(said.buttons, platform::Buttons::Ok);
    EXPECT_EQ(said.icon, platform::Icon::Error);
    Messages().Clear();
    // The active schematic being the same one as before shows that the refused build opened
    // nothing in front.
    EXPECT_EQ(form->app().GetActiveSchematicForm(), before);
    EXPECT_TRUE(Chooser()->ReleaseAllowed);
  }
  // Regulated, with the minimum lowered, it builds.
  TypeInto(page->InputFrameInputMinACV->LMDEditInput, "80");
  zantrax::SchematicForm* schematic = Create(page->LMDSpeedButton2);
  ASSERT_NE(schematic, nullptr);
  EXPECT_NE(schematic, before);
  EXPECT_EQ(schematic->m_document->GetTitle(), "DCPS FWB");
}

TEST_F(PowerOpAmpWizards, TheDefaultBridgeOpensWithItsValuesAndRipplesAsDesigned) {
  TWizDCPS* page = PowerPage();
  ASSERT_NE(page, nullptr);
  zantrax::SchematicForm* schematic = Create(page->LMDSpeedButton2);
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(schematic->m_document->GetTitle(), "DCPS FWB");
  EXPECT_TRUE(Chooser()->ReleaseAllowed);
  const std::map<std::string, std::string> lines = DeckLines(*schematic);
  // The capacitance is compared as the text written in the deck, where the suffix m stands for
  // milli: 7 mF.
  EXPECT_EQ(ValueOf(lines, "C1"), "7m");
  ASSERT_NE(lines.count("V_Transformer_Secondary"), 0u);
  EXPECT_NE(lines.at("V_Transformer_Secondary").find("18.09"), std::string::npos)
      << lines.at("V_Transformer_Secondary");
  // The transient runs to 0.5 s with steps of at most 20 us, about 417 points in each half cycle
  // of 60 Hz.
  zantrax::CSimulationResult* r = Run(*schematic, 3, "20u 0.5 0 20u");
  ASSERT_NE(r, nullptr);
  // Measuring starts at 0.5 - 5/60, about 0.417 s, which leaves the last five cycles and keeps the
  // first charging of the capacitor out of the range.
  const auto [low, high] = RangeFrom(*r, "out", 0.5 - 5.0 / 60);
  // The capacitor recharges for part of each half cycle, so the ripple lies up to a fifth below
  // the estimate of a discharge over the whole half cycle.
  EXPECT_NEAR(high - low, 1 / (120 * 0.007), 0.2 / (120 * 0.007));
  EXPECT_LT(high - low, 1 / (120 * 0.007));
  // 16 V is the default 15 V output plus its 1 V ripple; the peak may lie between 15.2 and 16.8 V.
  EXPECT_NEAR(high, 16, 0.05 * 16);
}

// The templates a user meets first open drawn as by hand: every wire horizontal or vertical,
// all of the drawing on the page.
TEST_F(PowerOpAmpWizards, TheBridgeAndTheInstrumentationAmplifierOpenWithStraightWiresOnThePage) {
  // The assertions inside this lambda return from it alone, so a drawing that can't be reached is
  // recorded as a failure while the test continues.
  auto expectDrawnByHand = [](zantrax::SchematicForm& schematic) {
    ASSERT_NE(schematic.m_ctl.control(), nullptr);
    const auto* hosted = static_cast<const skemora::Cskemora_testCtrl*>(schematic.m_ctl.control());
    ASSERT_NE(hosted->ownDocument, nullptr);
    int segments = 0;
    for (const skemora::CElementInList* e : hosted->ownDocument->segments.Slots()) {
      // Slots of the list can be empty, and a segment that lacks one of its vertices has no two
      // ends to compare; both are skipped.
      if (!e || !e->IsSegment()) continue;
      const auto* segment = static_cast<const skemora::CSegment*>(e);
      if (!segment->GetVertex(0) || !segment->GetVertex(1)) continue;
      ++segments;
      const skemora::CPoint a = segment->GetVertex(0)->GetLocation();
      const skemora::CPoint b = segment->GetVertex(1)->GetLocation();
      // Equal x means a vertical wire and equal y a horizontal one. A wire from (10, 20) to (10,
      // 80) passes, one to (12, 80) does not.
      EXPECT_TRUE(a.x == b.x || a.y == b.y)
          << "a slanted wire (" << a.x << " " << a.y << ") - (" << b.x << " " << b.y << ")";
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && b.x >= 0 && b.y >= 0)
          << "a wire off the page (" << a.x << " " << a.y << ") - (" << b.x << " " << b.y << ")";
    }
    // A drawing without wires would pass every check in the loop, so a minimum number of them is
    // demanded as well.
    EXPECT_GT(segments, 10);
  };
  TWizDCPS* power = PowerPage();
  ASSERT_NE(power, nullptr);
  zantrax::SchematicForm* bridge = Create(power->LMDSpeedButton2);
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->m_document->GetTitle(), "DCPS FWB");
  expectDrawnByHand(*bridge);
  // The way to the second page goes through the chooser again, with the first template already
  // open.
  TWizMiscOpAmp* opAmp = OpAmpPage();
  ASSERT_NE(opAmp, nullptr);
  Click(opAmp->CircuitItems[1]);
  TypeInto(opAmp->TInputFrameConverGainRatio->LMDEditInput, "3");
  zantrax::SchematicForm* instrumentation = Create(opAmp->LMDSpeedButton1);
  ASSERT_NE(instrumentation, nullptr);
  EXPECT_EQ(instrumentation->m_document->GetTitle(), "Circuit2");
  expectDrawnByHand(*instrumentation);
}

// Create with the defaults of a topology, Un-Regulated, and a transient of half a second: the
// last five cycles of each output.
struct Topology {
  // Picks the radio button for the rectifier type, and in RunTopology also the expected ripple
  // frequency.
  bool halfWave;
  // Has to match the list's item text exactly, as Choose looks it up by that text.
  const char* topology;
  const char* title;
};

// Adds one shared procedure to the fixture, so that each test below is a row of type, list item
// and expected title.
class PowerSupplyTopologies : public PowerOpAmpWizards {
 protected:
  void RunTopology(const Topology& row) {
    TWizDCPS* page = PowerPage();
    ASSERT_NE(page, nullptr);
    // The type goes first, because changing it refills the topology list and selects its first
    // item; a topology chosen earlier would be lost.
    Click(row.halfWave ? page->TypeHalfWave : page->TypeFullWave);
    Choose(page->LMDComboBoxConFig, row.topology);
    // The number handed to the design is the item's position in the list of the current type, so
    // the same number can mean another circuit under the other type.
    ASSERT_EQ(page->Inputs().topology, page->LMDComboBoxConFig->findText(row.topology));
    // The expected values come from the same inputs that the page passes on. The test thus checks
    // that the design reaches the schematic's parts, and the transient then checks how the circuit
    // behaves.
    const zantrax::DCPSDesign design = zantrax::DesignDCPS(page->Inputs());
    zantrax::SchematicForm* schematic = Create(page->LMDSpeedButton2);
    ASSERT_NE(schematic, nullptr);
    EXPECT_EQ(schematic->m_document->GetTitle(), row.title);
    const std::map<std::string, std::string> lines = DeckLines(*schematic);
    EXPECT_EQ(ValueOf(lines, "C1"), zantrax::FormatPartValue(design.c1));
    // -1 marks a design without a second capacitor, and then no C2 is looked up.
    if (design.c2 != -1.0) {
      EXPECT_EQ(ValueOf(lines, "C2"), zantrax::FormatPartValue(design.c2));
    }
    zantrax::CSimulationResult* r = Run(*schematic, 3, "20u 0.5 0 20u");
    ASSERT_NE(r, nullptr);
    const double from = 0.5 - 5.0 / 60;
    // A design may leave its first amplitude at -1, in which case the second one holds the
    // source's value.
    const double a = design.amplitude[0] != -1 ? design.amplitude[0] : design.amplitude[1];
    // This test comes first because both rectifier types have a doubler; a half-wave doubler would
    // otherwise be measured against the simple circuit's ripple.
    if (std::string(row.topology) == "Voltage Doubler") {
      const double mean = MeanFrom(*r, "out", from);
      // The mean has to lie strictly between one and two amplitudes: above what a plain rectifier
      // could give, below the ideal doubled value that the load pulls down.
      EXPECT_GT(mean, a);
      EXPECT_LT(mean, 2 * a);
    } else if (row.halfWave) {
      const auto [low, high] = RangeFrom(*r, "out", from);
      // A half-wave rectifier recharges once per cycle, 60 times a second. With 1 A and 7 mF the
      // estimate is 1/(60 * 0.007), about 2.38 V, and the ripple may differ from it by about 0.36
      // V.
      EXPECT_NEAR(high - low, 1 / (60 * 0.007), 0.15 / (60 * 0.007));
      EXPECT_NEAR(high, 16, 0.05 * 16);
    } else {
      const auto [low, high] = RangeFrom(*r, "out", from);
      // Full wave recharges 120 times a second, which halves the ripple for the same capacitor.
      // Each output is held against its own capacitor, C1 for out and C2 for out2.
      EXPECT_NEAR(high - low, 1 / (120 * design.c1), 0.2 / (120 * design.c1));
      const auto [low2, high2] = RangeFrom(*r, "out2", from);
      EXPECT_NEAR(high2 - low2, 1 / (120 * design.c2), 0.2 / (120 * design.c2));
      // The positive output is judged at its lowest point and the negative one at its highest, the
      // moments when each is nearest to zero.
      EXPECT_GT(low, 10);
      EXPECT_LT(high2, -10);
    }
  }
};

TEST_F(PowerSupplyTopologies, TheSimpleHalfWaveRipplesAtSixtyHertz) {
  RunTopology({true, "Simple", "DCPS HW Simple"});
}
TEST_F(PowerSupplyTopologies, TheHalfWaveDoublerLiesBetweenOnceAndTwiceItsAmplitude) {
  RunTopology({true, "Voltage Doubler", "DCPS HW VD"});
}
TEST_F(PowerSupplyTopologies, TheBridgeCenterTappedRipplesOnBothOutputs) {
  RunTopology({false, "Bridge Center-Tapped", "DCPS FWB CT"});
}
TEST_F(PowerSupplyTopologies, TheCenterTappedRipplesOnBothOutputs) {
  RunTopology({false, "Center-Tapped", "DCPS FW CT"});
}
// The list item reads the same as in the half-wave doubler's test; the type alone leads to the
// other title.
TEST_F(PowerSupplyTopologies, TheFullWaveDoublerLiesBetweenOnceAndTwiceItsAmplitude) {
  RunTopology({false, "Voltage Doubler", "DCPS FWB VD"});
}

// ---- The op-amp circuits page ----------------------------------------------------------------

TEST_F(PowerOpAmpWizards, TheOpAmpPageCaptionsItsGainAndShowsEachCircuitsNotebookPage) {
  TWizMiscOpAmp* page = OpAmpPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Chooser()->m_pages[zantrax::WizardsForm::kWizMiscOpAmp].get(), page);
  EXPECT_TRUE(page->CircuitItems[0]->isChecked());
  EXPECT_DOUBLE_EQ(page->TInputFrameConverGainRatio->m_value, 1);
  EXPECT_EQ(page->LMDComboBoxDefaultR->currentText(), "20000");
  const std::vector<std::string> values = zantrax::StandardResistorValues();
  ASSERT_EQ(page->LMDComboBoxDefaultR->count(), 488);
  // The assertion ends the loop at the first difference, so one shifted value does not produce
  // hundreds of failures.
  for (int i = 0; i < 488; ++i)
    ASSERT_EQ(page->LMDComboBoxDefaultR->itemText(i).toStdString(), values[i]) << i;
  EXPECT_EQ(page->LMDComboBoxDefaultR->itemText(0).toStdString(),
            form->CmbBx4->itemText(0).toStdString());
  EXPECT_EQ(page->LMDComboBoxDefaultR->itemText(487).toStdString(),
            form->CmbBx4->itemText(487).toStdString());
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(TWizMiscOpAmp::kCircuitTypes[i]);
    Click(page->CircuitItems[i]);
    // The first and the last circuit convert between current and voltage, so their number is a
    // ratio; the five between them are amplifiers with a gain.
    const bool converter = i == 0 || i == 6;
    EXPECT_EQ(page->Label1->text(), converter ? "Conversion Ratio" : "Gain");
    // The notebook's page number equals the circuit's number, so inserting a page would shift the
    // ones after it.
    EXPECT_EQ(page->Notebook->currentIndex(), i);
    EXPECT_TRUE(page->Notebook->currentWidget()->isVisible());
  }
  // The loop ended on circuit 6, whose page holds this load entry; it would not be visible for
  // another circuit.
  EXPECT_TRUE(page->InputFrameVtoILoadR->isVisible());
  EXPECT_DOUBLE_EQ(page->InputFrameVtoILoadR->m_value, 1000);
}

TEST_F(PowerOpAmpWizards, SinglePolarityEnablesTheCutoffAndHighTheMaximumInput) {
  TWizMiscOpAmp* page = OpAmpPage();
  ASSERT_NE(page, nullptr);
  const struct {
    int type;
    QRadioButton *bipolar, *single;
    std::vector<QWidget*> cutoff;
  } rows[] = {
      {2, page->InvBipolar, page->InvSingle, {page->LabelInvFreq, page->EditInvFreq, page->LabelInvHz}},
      {3, page->MixBipolar, page->MixSingle, {page->LabelMixFreq, page->LMDEditMixFreq, page->LabelMixHz}},
      {4, page->NonInvBipolar, page->NonInvSingle,
       {page->LabelNonInvFreq, page->LMDEditNonInvFreq, page->LabelNonInvHz}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    Click(page->CircuitItems[row.type]);
    EXPECT_TRUE(row.bipolar->isChecked());
    // Bipolar is the starting choice, so the cutoff entry with its two labels is disabled before
    // anything is clicked.
    for (QWidget* w : row.cutoff) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    Click(row.single);
    for (QWidget* w : row.cutoff) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // Going back to bipolar has to disable the three widgets again, which a handler that merely
    // enabled them would miss.
    Click(row.bipolar);
    for (QWidget* w : row.cutoff) EXPECT_FALSE(w->isEnabled());
  }
  Click(page->CircuitItems[1]);
  // The entry keeps its default of 100 and its range of 1 to 250 while it is disabled.
  EXPECT_FALSE(page->LMDSpinEditInstMaxV->isEnabled());
  EXPECT_EQ(page->LMDSpinEditInstMaxV->value(), 100);
  EXPECT_EQ(page->LMDSpinEditInstMaxV->minimum(), 1);
  EXPECT_EQ(page->LMDSpinEditInstMaxV->maximum(), 250);
  Click(page->InstrHigh);
  EXPECT_TRUE(page->LMDSpinEditInstMaxV->isEnabled());
  Click(page->InstrLow);
  EXPECT_FALSE(page->LMDSpinEditInstMaxV->isEnabled());
}

TEST_F(PowerOpAmpWizards, ACutoffEditTakesTheCopyShortcutWhileItHasTheFocus) {
  TWizMiscOpAmp* page = OpAmpPage();
  ASSERT_NE(page, nullptr);
  auto* copy = form->findChild<QAction*>("MenuItemCopy");
  ASSERT_NE(copy, nullptr);
  // Checked beforehand, because an empty shortcut further down would prove nothing if it had been
  // empty from the start.
  ASSERT_EQ(copy->shortcut().toString(), "Ctrl+C");
  Click(page->CircuitItems[2]);
  Click(page->InvSingle);
  QTest::mouseClick(page->EditInvFreq, Qt::LeftButton);
  ASSERT_TRUE(page->EditInvFreq->hasFocus());
  // The menu action gives up Ctrl+C while the edit has the focus; otherwise the key could trigger
  // the menu's copy and not reach the edit.
  EXPECT_EQ(copy->shortcut().toString(), "");
  EXPECT_TRUE(form->app().m_textEditing);
  // Ctrl+C copies the edit's text, not the schematic.
  page->EditInvFreq->selectAll();
  QTest::keyClick(page->EditInvFreq, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "20");
  // Moving the focus to another widget has to give the shortcut back, or copying in the schematic
  // would stop working from the keyboard.
  QTest::mouseClick(page->LMDComboBoxDefaultR, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(page->EditInvFreq->hasFocus());
  EXPECT_EQ(copy->shortcut().toString(), "Ctrl+C");
  EXPECT_FALSE(form->app().m_textEditing);
}

TEST_F(PowerOpAmpWizards, TheInvertingAmplifierOpensWithItsValuesAndGainsTenBelowAndAboveItsCutoff) {
  TWizMiscOpAmp* page = OpAmpPage();
  ASSERT_NE(page, nullptr);
  Click(page->CircuitItems[2]);
  TypeInto(page->TInputFrameConverGainRatio->LMDEditInput, "10");
  ASSERT_DOUBLE_EQ(page->TInputFrameConverGainRatio->m_value, 10);
  zantrax::SchematicForm* bipolar = Create(page->LMDSpeedButton1);
  ASSERT_NE(bipolar, nullptr);
  EXPECT_EQ(bipolar->m_document->GetTitle(), "Circuit3");
  std::map<std::string, std::string> lines = DeckLines(*bipolar);
  // With the default resistor of 20k as R2 and a gain of 10, R1 is 20k / 10 = 2k.
  EXPECT_EQ(ValueOf(lines, "R1"), "2k");
  EXPECT_EQ(ValueOf(lines, "R2"), "20k");
  // Fifty points from 20 to 1000 Hz lie (1000 - 20) / 49 = 20 Hz apart, so 20, 100 and 1000 Hz are
  // all points of the sweep and Phasor finds them.
  zantrax::CSimulationResult* r = Run(*bipolar, 2, "lin 50 20 1000");
  ASSERT_NE(r, nullptr);
  // Dividing by the input's phasor removes the source's own size and phase. An inverting gain of
  // ten is then -10 with no imaginary part.
  const std::complex<double> gain = Phasor(*r, "out", 100) / Phasor(*r, "in", 100);
  EXPECT_NEAR(gain.real(), -10, 0.1);
  EXPECT_NEAR(gain.imag(), 0, 0.1);

  Click(page->InvSingle);
  zantrax::SchematicForm* single = Create(page->LMDSpeedButton1);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->m_document->GetTitle(), "Circuit3B");
  lines = DeckLines(*single);
  // The coupling capacitor and R1 set the cutoff: 1 / (2 * pi * 20 Hz * 2k) is 3.9789 uF.
  EXPECT_EQ(ValueOf(lines, "C1"), "3.9789u");
  EXPECT_EQ(ValueOf(lines, "R1"), "2k");
  r = Run(*single, 2, "lin 50 20 1000");
  ASSERT_NE(r, nullptr);
  // At the cutoff itself the gain has dropped by the square root of two, to about 7.07. At 1000
  // Hz, fifty times higher, the capacitor's share is negligible and the full ten is expected.
  EXPECT_NEAR(std::abs(Phasor(*r, "out", 20) / Phasor(*r, "in", 20)), 10 / std::sqrt(2.0),
              0.05 * 10 / std::sqrt(2.0));
  EXPECT_NEAR(std::abs(Phasor(*r, "out", 1000) / Phasor(*r, "in", 1000)), 10, 0.1);
}

TEST_F(PowerOpAmpWizards, TheNonInvertingAmplifierCorrectsAUnityGainAndGainsFiveOnBothSupplies) {
  TWizMiscOpAmp* page = OpAmpPage();
  ASSERT_NE(page, nullptr);
  Click(page->CircuitItems[4]);
  // The page still holds its default gain of 1, which this circuit can't have. Create is called
  // without its again flag, because the message that comes up is not the question about an open
  // template.
  zantrax::SchematicForm* corrected = Create(page->LMDSpeedButton1);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, zantrax::kNonInvertingGainMessage);
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::Ok);
  Messages().Clear();
  // The correction has to reach both the text and the stored value, or the page would show one
  // gain and build another.
  EXPECT_EQ(page->TInputFrameConverGainRatio->LMDEditInput->text(), "2");
  EXPECT_DOUBLE_EQ(page->TInputFrameConverGainRatio->m_value, 2);
  ASSERT_NE(corrected, nullptr);
  EXPECT_EQ(corrected->m_document->GetTitle(), "Circuit5");
  std::map<std::string, std::string> lines = DeckLines(*corrected);
  // A non-inverting stage gains 1 + R2/R1, so a gain of 2 needs two equal resistors.
  EXPECT_EQ(ValueOf(lines, "R1"), "20k");
  EXPECT_EQ(ValueOf(lines, "R2"), "20k");
  // 1 / (2 * pi * 20 Hz * 20k) gives 397.89 nF.
  EXPECT_EQ(ValueOf(lines, "C1"), "397.89n");

  TypeInto(page->TInputFrameConverGainRatio->LMDEditInput, "5");
  for (QRadioButton* ps : {page->NonInvBipolar, page->NonInvSingle}) {
    SCOPED_TRACE(ps->text().toStdString());
    Click(ps);
    // The bipolar template is open already from the corrected build, so the question about it is
    // expected in that round and not in the single-supply one.
    zantrax::SchematicForm* schematic = Create(page->LMDSpeedButton1, ps == page->NonInvBipolar);
    FailOnMessages();
    ASSERT_NE(schematic, nullptr);
    zantrax::CSimulationResult* r = Run(*schematic, 2, "lin 50 20 1000");
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(std::abs(Phasor(*r, "out", 1000) / Phasor(*r, "in", 1000)), 5, 0.05);
  }
}

TEST_F(PowerOpAmpWizards, TheMixerGainsMinusTwoFromEachInputAlone) {
  TWizMiscOpAmp* page = OpAmpPage();
  ASSERT_NE(page, nullptr);
  Click(page->CircuitItems[3]);
  TypeInto(page->TInputFrameConverGainRatio->LMDEditInput, "2");
  page->LMDSpinEditMixInputs->setFocus();
  // One press of the Up key raises the number of inputs to three, which selects the template whose
  // title ends in -3.
  QTest::keyClick(page->LMDSpinEditMixInputs, Qt::Key_Up);
  ASSERT_EQ(page->LMDSpinEditMixInputs->value(), 3);
  zantrax::SchematicForm* schematic = Create(page->LMDSpeedButton1);
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(schematic->m_document->GetTitle(), "Circuit4-3");
  const std::map<std::string, std::string> lines = DeckLines(*schematic);
  // The feedback resistor is the gain times the default resistor: 2 * 20k = 40k.
  EXPECT_EQ(ValueOf(lines, "R4"), "40k");
  for (int alone = 1; alone <= 3; ++alone) {
    SCOPED_TRACE(alone);
    // One source is set to 1 and the others to 0, so that the output is due to a single input. All
    // three are set in each round, which also clears the one left on by the round before.
    for (int k = 1; k <= 3; ++k)
      schematic->m_ctl.SetParamValue("V_in" + std::to_string(k), "acmag", k == alone ? "1" : "0", 1);
    zantrax::CSimulationResult* r = Run(*schematic, 2, "lin 50 20 1000");
    ASSERT_NE(r, nullptr);
    const std::complex<double> gain =
        Phasor(*r, "out", 100) / Phasor(*r, "in" + std::to_string(alone), 100);
    // The sign matters: the mixer inverts, so each input alone has to give -2 and not merely a
    // size of 2.
    EXPECT_NEAR(gain.real(), -2, 0.02);
    EXPECT_NEAR(gain.imag(), 0, 0.02);
  }
}

TEST_F(PowerOpAmpWizards, ThePhaseSplitterCorrectsItsGainAndSplitsByThreeWithThreeOrFourResistors) {
  TWizMiscOpAmp* page = OpAmpPage();
  ASSERT_NE(page, nullptr);
  Click(page->CircuitItems[5]);
  zantrax::SchematicForm* corrected = Create(page->LMDSpeedButton1);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "The gain must be greater \nthan unity.");
  Messages().Clear();
  ASSERT_NE(corrected, nullptr);
  std::map<std::string, std::string> lines = DeckLines(*corrected);
  // These values fit the corrected gain of two: 1 + 20k/20k for the upright output and 40k/20k for
  // the inverted one.
  EXPECT_EQ(ValueOf(lines, "R1"), "20k");
  EXPECT_EQ(ValueOf(lines, "R2"), "20k");
  EXPECT_EQ(ValueOf(lines, "R3"), "40k");

  TypeInto(page->TInputFrameConverGainRatio->LMDEditInput, "3");
  for (QRadioButton* count : {page->PhsThree, page->PhsFour}) {
    SCOPED_TRACE(count->text().toStdString());
    Click(count);
    // The corrected build used the "Three" template, so opening it again brings up the question;
    // "Four" has a template of its own.
    zantrax::SchematicForm* schematic = Create(page->LMDSpeedButton1, count == page->PhsThree);
    FailOnMessages();
    ASSERT_NE(schematic, nullptr);
    // "Three" opens its template a second time, under a new title.
    EXPECT_EQ(schematic->m_document->GetTitle(), count == page->PhsThree ? "Circuit6_1" : "Circuit6B");
    zantrax::CSimulationResult* r = Run(*schematic, 2, "lin 50 20 1000");
    ASSERT_NE(r, nullptr);
    const std::complex<double> in = Phasor(*r, "in", 100);
    // Both outputs are compared with the same input phasor and have to be equal in size and
    // opposite in sign.
    EXPECT_NEAR((Phasor(*r, "out1", 100) / in).real(), 3, 0.03);
    EXPECT_NEAR((Phasor(*r, "out2", 100) / in).real(), -3, 0.03);
  }
}

TEST_F(PowerOpAmpWizards, TheInstrumentationAmplifierGainsTheDifferenceAndRejectsTheCommonInput) {
  TWizMiscOpAmp* page = OpAmpPage();
  ASSERT_NE(page, nullptr);
  Click(page->CircuitItems[1]);
  // A gain above one and a gain below one open different templates, so both are built and
  // measured.
  const std::pair<const char*, const char*> gains[] = {{"3", "Circuit2"}, {"0.5", "Circuit2B"}};
  for (const auto& [gain, title] : gains) {
    SCOPED_TRACE(gain);
    TypeInto(page->TInputFrameConverGainRatio->LMDEditInput, gain);
    zantrax::SchematicForm* schematic = Create(page->LMDSpeedButton1);
    ASSERT_NE(schematic, nullptr);
    EXPECT_EQ(schematic->m_document->GetTitle(), title);
    zantrax::CSimulationResult* r = Run(*schematic, 2, "lin 50 20 1000");
    ASSERT_NE(r, nullptr);
    const double g = std::stod(gain);
    // The amplifier works on inp minus inn, so the gain is taken from that difference and not from
    // one input alone.
    const std::complex<double> difference = Phasor(*r, "inp", 100) - Phasor(*r, "inn", 100);
    EXPECT_NEAR((Phasor(*r, "out", 100) / difference).real(), g, 0.01 * g);
    // With V_inn driven at 1 the two inputs are meant to carry the same signal, and what remains
    // at the output has to stay under 0.01. The change shows in a new run, hence the second Run.
    schematic->m_ctl.SetParamValue("V_inn", "acmag", "1", 1);
    r = Run(*schematic, 2, "lin 50 20 1000");
    ASSERT_NE(r, nullptr);
    EXPECT_LT(std::abs(Phasor(*r, "out", 100)), 0.01);
  }
  // The gain of 0.5 from the last round is still entered. The high input range takes precedence
  // over it and opens a third template, of which the title is checked.
  Click(page->InstrHigh);
  zantrax::SchematicForm* high = Create(page->LMDSpeedButton1);
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(high->m_document->GetTitle(), "Circuit2C");
}

TEST_F(PowerOpAmpWizards, TheConvertersGiveTheirConversionRatios) {
  TWizMiscOpAmp* page = OpAmpPage();
  ASSERT_NE(page, nullptr);
  // The page starts on circuit 0, so no circuit is clicked first. A ratio of 0.001 gives a
  // resistor of 1 / 0.001 = 1k.
  TypeInto(page->TInputFrameConverGainRatio->LMDEditInput, "0.001");
  zantrax::SchematicForm* itov = Create(page->LMDSpeedButton1);
  ASSERT_NE(itov, nullptr);
  EXPECT_EQ(itov->m_document->GetTitle(), "Circuit1");
  EXPECT_EQ(ValueOf(DeckLines(*itov), "R1"), "1k");
  zantrax::CSimulationResult* r = Run(*itov, 2, "lin 50 20 1000");
  ASSERT_NE(r, nullptr);
  // I_in drives 1 mA.
  EXPECT_NEAR(std::abs(Phasor(*r, "out", 100)), 1000 * 1e-3, 0.01 * 1000 * 1e-3);

  Click(page->CircuitItems[6]);
  TypeInto(page->TInputFrameConverGainRatio->LMDEditInput, "2");
  zantrax::SchematicForm* vtoi = Create(page->LMDSpeedButton1);
  ASSERT_NE(vtoi, nullptr);
  EXPECT_EQ(vtoi->m_document->GetTitle(), "Circuit7");
  const std::map<std::string, std::string> lines = DeckLines(*vtoi);
  // R1 is the load divided by the ratio, 1000 / 2 = 500, and R2 is the load resistor's default of
  // 1000.
  EXPECT_EQ(ValueOf(lines, "R1"), "500");
  EXPECT_EQ(ValueOf(lines, "R2"), "1k");
  r = Run(*vtoi, 2, "lin 50 20 1000");
  ASSERT_NE(r, nullptr);
  // The load lies between out and m and neither end is ground, so its voltage is the difference of
  // the two. Over the input that gives 1000 / 500 = 2.
  const std::complex<double> across = Phasor(*r, "out", 100) - Phasor(*r, "m", 100);
  EXPECT_NEAR((across / Phasor(*r, "in", 100)).real(), 2, 0.02);
}

TEST_F(PowerOpAmpWizards, ADefaultResistorThatIsNoNumberOpensNothingAndACutoffOfZeroSaysSo) {
  TWizMiscOpAmp* page = OpAmpPage();
  ASSERT_NE(page, nullptr);
  const zantrax::SchematicForm* before = form->app().GetActiveSchematicForm();
  Click(page->CircuitItems[2]);
  // The list can be typed into, so its text need not be one of the standard values. Text that is
  // no number makes Create do nothing, without a message.
  TypeInto(page->LMDComboBoxDefaultR->lineEdit(), "abc", false);
  Click(page->LMDSpeedButton1);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(form->app().GetActiveSchematicForm(), before);

  // The resistor is put right again first, so the cutoff is the one entry that can stop the next
  // Create.
  TypeInto(page->LMDComboBoxDefaultR->lineEdit(), "20000", false);
  Click(page->InvSingle);
  // Left without Enter, so the button has to read the edit's current text. Zero would otherwise
  // end up as a divisor in the capacitor's formula.
  TypeInto(page->EditInvFreq, "0", false);
  Click(page->LMDSpeedButton1);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "The low-frequency cutoff must be a number above zero.");
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::Ok);
  Messages().Clear();
  // The schematic in front is still the one from before the two attempts, so neither of them
  // opened a template.
  EXPECT_EQ(form->app().GetActiveSchematicForm(), before);
  EXPECT_TRUE(Chooser()->ReleaseAllowed);
}

}  // namespace
}  // namespace zxtest
