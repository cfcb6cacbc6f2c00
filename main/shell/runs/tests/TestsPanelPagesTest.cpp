// The tests panel's set-up pages docked in the main window over a scripted control, driven with
// QTest: their titles and notes, the operating point's and the transient's pages, the DC sweep's
// source and property lists, the DC sensitivity's and transfer function's node boxes, renames
// of parts and nodes, and the exchange left alone while the panel shows another analysis.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QGroupBox>
#include <QImage>
#include <QStyle>
#include <QStyleOptionButton>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>
#include <QToolButton>
#include <map>
#include <string>
#include <vector>

#include "RCRunSupport.h"
#include "platform/Text.h"
#include "zantrax/instrument_views/FrequencySweepFrame.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/TimeStepsFrame.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/testspanel/TestsFormNew.h"

namespace zxtest {
namespace {

using zantrax::TMainForm;
using zantrax::TTestsFormNew;

// The box's item texts in their order, so that a comparison checks contents and order at once. A
// null box gives an empty list, which makes the caller's comparison fail instead of crashing here.
std::vector<std::string> PageItems(QComboBox* box) {
  std::vector<std::string> items;
  for (int i = 0; box && i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
  return items;
}

// Gives each test its own main window with the tests panel docked in it and a scripted control in
// the engine's place. A typical test sets parameters on an analysis, opens its row so that the
// page is loaded from them, works the widgets, closes the page to store them, and reads the
// parameters back.
class TestsPanelPages : public ShellWorld {
 protected:
  // The control's answers are installed before the window is built, so whichever moment the
  // control is created in, it is scripted from the start. The project and its parts are prepared
  // before the panel is opened by a click on its button.
  void SetUp() override {
    using platform::automation::Variant;
    ShellWorld::SetUp();
    factory->onCreate = [this](platform::automation::ScriptedControl& c) {
      control = &c;
      // Nodes first, then parts. The part order V1, R1, C1, I1 is the one the source lists are
      // later expected to show.
      ScriptLists(c, {"0", "in", "out"}, {"V1", "R1", "C1", "I1"});
      // The map is searched at the time of the call, not copied, so a test can change a part's
      // type half way through. Names are lower-cased first, and one that is not in the map answers
      // 0.
      c.Answer(Id("GetPartType"), [this](const platform::automation::Args& a) {
        const auto it = partTypes.find(platform::AsciiLower(a.Text(0)));
        ++partTypeCalls;
        return Variant(static_cast<std::int16_t>(it == partTypes.end() ? 0 : it->second));
      });
    };
    form = std::make_unique<TMainForm>(nullptr, zantrax::shell::TApp::CallbackDefiner{},
                                       settingsPath);
    form->show();
    // Drops whatever was recorded while the window started, so a test begins with an empty message
    // record.
    platform::testing::Messages().Clear();
    project = form->app().GetWorkspace()->GetActiveProject();
    ASSERT_NE(project, nullptr);
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    // The project gets exactly three parts, keyed by lower-cased name. I1 is known to the scripted
    // control and to partTypes but not to this map.
    project->m_partRefs.clear();
    for (const auto& [key, name, type] :
         {std::tuple{"c1", "C1", 5}, std::tuple{"r1", "R1", 4}, std::tuple{"v1", "V1", 2}})
      project->m_partRefs[key] = {name, name, static_cast<std::int16_t>(type), 2, nullptr, true};
    QTest::mouseClick(form->LMDSpeedButtonTests, Qt::LeftButton);
    panel = dynamic_cast<TTestsFormNew*>(form->SideForm(TMainForm::kTestsTag));
    ASSERT_NE(panel, nullptr);
  }
  // The window is destroyed first, while the factory and the rest of the world it was built on
  // still exist. After that the raw pointers taken in SetUp must not be used.
  void TearDown() override {
    form.reset();
    ipc_stop();
    ShellWorld::TearDown();
  }

  // Finds a panel control by name and checks its class. A wrong name or class is recorded as a
  // failure and null is returned, because a fatal gtest assertion cannot stand in a function that
  // returns a value; a caller that must not go on with null asserts it itself.
  template <class W = QWidget>
  W* Get(const char* name) {
    auto* w = dynamic_cast<W*>(panel->Control(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // The assertion here leaves just this helper, not the test that called it.
  void Click(const char* name) {
    auto* b = Get<QAbstractButton>(name);
    ASSERT_NE(b, nullptr);
    // A check box reacts on its indicator and caption, not on the empty space to their right, so
    // the centre of a wide box could miss. The click goes 6 pixels from the left edge, onto the
    // indicator; other buttons are clicked in the middle.
    QTest::mouseClick(b, Qt::LeftButton, {},
                      qobject_cast<QCheckBox*>(b) ? QPoint(6, b->height() / 2)
                                                  : b->rect().center());
  }
  // The row's page opened; closing it ("All Tests") stores the page.
  void Open(const char* row) { Click(row); }
  void CloseAndStore() { Click("LMDButtonCollapse1"); }
  // Text typed into an entry frame's edit, as a user does, and Enter pressed.
  static void Type(zantrax::TFrameInputOld* entry, const char* text) {
    // Key clicks insert at the cursor, so the old text has to go first, or typing 2.5 over 10
    // would join the two.
    entry->LMDEditInput->clear();
    QTest::keyClicks(entry->LMDEditInput, text);
    QTest::keyClick(entry->LMDEditInput, Qt::Key_Return);
  }
  // The combo box's item chosen as a user chooses it.
  static void Choose(QComboBox* box, const std::string& item) {
    // The search is for the whole text and respects case; a missing item gives -1 and ends the
    // helper with the item's name in the message.
    const int index = box->findText(QString::fromStdString(item));
    ASSERT_GE(index, 0) << item;
    box->setCurrentIndex(index);
    // Qt emits activated for a user's choice but not for setCurrentIndex, so it is sent by hand.
    // It is also sent when the index did not change, as happens when a user picks the current item
    // again.
    Q_EMIT box->activated(index);
  }
  std::string TextOf(zantrax::CSimulation* a, int id) {
    const zantrax::CValue* v = a->GetParamByID(id);
    return v ? std::string(v->m_text) : "<none>";
  }

  std::unique_ptr<TMainForm> form;
  // This and the next three pointers are borrowed; of the fixture's pointers only the window is
  // owned.
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  TTestsFormNew* panel = nullptr;
  // Set by the factory's hook, so it stays null until a control is created and then points at the
  // latest one.
  platform::automation::ScriptedControl* control = nullptr;
  // By lower-cased name.
  std::map<std::string, int> partTypes = {{"c1", 5}, {"i1", 9}, {"r1", 4}, {"v1", 2}};
  int partTypeCalls = 0;
};

TEST_F(TestsPanelPages, EveryPageCarriesItsTitleAndTheNotesStandOnTheirPages) {
  struct Case {
    const char* label;
    const char* text;
  };
  // The texts are compared to the last character, including the spaces that some titles have at
  // their start or end.
  for (const Case& c : {Case{"TabSheetOpTitle", "Operating Point Setup"},
                        Case{"TabSheetTransientTitle", " Transient Setup"},
                        Case{"TabSheetDCsweepTitle", " DC Sweep Setup "},
                        Case{"TabSheetDCsensTitle", " DC Sensitivity "},
                        Case{"TabSheetACsensTitle", " AC Sensitivity Setup"},
                        Case{"TabSheetTFTitle", "Transfer Function Setup"},
                        Case{"TabSheetACsweepTitle", " AC Sweep Setup"},
                        Case{"TabSheetDistoTitle", " Distortion Test Setup "},
                        Case{"TabSheetPoleZeroTitle", "Pole Zero Setup"},
                        Case{"TabSheetNoiseTitle", " Noise Setup"},
                        Case{"TabSheetShowTitle", " Show Parameters Setup"},
                        Case{"TabSheetShowModTitle", " Show Model Parameters"}}) {
    auto* label = Get<QLabel>(c.label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), c.text) << c.label;
  }
  EXPECT_TRUE(Get<QLabel>("Label38")->text().startsWith("Calculates the steady (quiescent) state."));
  EXPECT_EQ(Get<QCheckBox>("CheckBoxBerkeley")->text(), "Berkeley Spice .op");
  EXPECT_EQ(panel->FrameTimeStepsTransient->Label41->text(), "Linearize Step");
  EXPECT_EQ(Get<QCheckBox>("LMDCheckBoxUIC")->text(), "Use Initial Conditions");
  EXPECT_EQ(Get<QCheckBox>("LMDCheckBoxLinearize")->text(), "Linearize Results");
  // The DC sweep's entries start at 1, 10 and 1.
  EXPECT_EQ(Get<zantrax::TFrameInputOld>("FrameInputOldDCstart")->Value(), 1);
  EXPECT_EQ(Get<zantrax::TFrameInputOld>("FrameInputOldDCstop")->Value(), 10);
  EXPECT_EQ(Get<zantrax::TFrameInputOld>("FrameInputOldDCstep")->Value(), 1);
}

// The output choices of the run pages carry an analysis's settings over to another.
TEST_F(TestsPanelPages, DisplayOptionsGoThroughTheRunPagesIntoAFreshAnalysis) {
  // Neither analysis belongs to the project. The panel's widgets are the one path between them:
  // the first loads its settings into the widgets and the second stores what the widgets show.
  zantrax::CTranSweep from, into;
  zantrax::AnalysisOutputSettings& o = from.m_outputs;
  // Each flag is turned to the opposite of its default instead of simply set. The receiving
  // analysis still has the defaults, so a flag that is not carried over shows up as a difference.
  for (bool* flag : {&o.DisplayGraph, &o.DisplayTable, &o.DisplayGraphSweep, &o.DisplayTableSweep,
                     &o.DisplayGraphSweep3D, &o.DisplayGraphMC, &o.DisplayTableMC,
                     &o.DisplayGraphHistogram, &o.DisplayGraphMC3D})
    *flag = !*flag;
  // One choice of each "where" list.
  o.addToExisting = true;  // item 2 of the single run's list
  // Exactly one of the three flags is left true, since a list can show one choice. With add set
  // and keep and replace cleared, the list must stand at index 2.
  o.KeepExisting = o.ReplaceExisting = false;
  o.KeepExistingSweep = true;
  o.ReplaceExistingSweep = o.addToExistingSweep = false;
  o.ReplaceExistingSweep3D = true;
  o.KeepExistingMC = true;
  o.KeepExistingMCHist = true;
  o.ReplaceExistingMC3D = true;
  // The two values differ, 0 and 1, so a mix-up between the single run's and the sweep's setting
  // would be noticed in the comparisons below.
  o.KeepAllPlots = 0;
  o.KeepAllPlotsSweep = 1;
  o.KeepAllPlotsMC = false;
  // The number 1000 is shown as "1k", so the way back has to read the suffix to arrive at 1000
  // again.
  o.histogramMin = 1000;
  o.histogramMax = 5000;
  o.histogramIntervals = 20;
  // This flag lies on the analysis itself and not in its output settings, so it needs its own
  // check at the end.
  from.useDefaultHistogramRange = false;
  from.LoadDisplayOptions();
  EXPECT_EQ(Get<QLineEdit>("EditHistMinimum")->text(), "1k");
  EXPECT_EQ(panel->ItemIndex("LMDComboBoxWhere"), 2);
  into.StoreDisplayOptions();
  const zantrax::AnalysisOutputSettings& r = into.m_outputs;
  // The two lists are compared by position; a flag added to one must be added at the same place in
  // the other.
  const std::vector<bool> sent = {o.DisplayGraph, o.DisplayTable, o.DisplayGraphSweep,
                                  o.DisplayTableSweep, o.DisplayGraphSweep3D, o.DisplayGraphMC,
                                  o.DisplayTableMC, o.DisplayGraphHistogram, o.DisplayGraphMC3D,
                                  o.addToExisting, o.KeepExisting, o.ReplaceExisting,
                                  o.KeepExistingSweep, o.ReplaceExistingSweep,
                                  o.ReplaceExistingSweep3D, o.KeepExistingMC,
                                  o.KeepExistingMCHist, o.ReplaceExistingMC3D, o.KeepAllPlotsMC};
  const std::vector<bool> back = {r.DisplayGraph, r.DisplayTable, r.DisplayGraphSweep,
                                  r.DisplayTableSweep, r.DisplayGraphSweep3D, r.DisplayGraphMC,
                                  r.DisplayTableMC, r.DisplayGraphHistogram, r.DisplayGraphMC3D,
                                  r.addToExisting, r.KeepExisting, r.ReplaceExisting,
                                  r.KeepExistingSweep, r.ReplaceExistingSweep,
                                  r.ReplaceExistingSweep3D, r.KeepExistingMC,
                                  r.KeepExistingMCHist, r.ReplaceExistingMC3D, r.KeepAllPlotsMC};
  EXPECT_EQ(back, sent);
  EXPECT_EQ(r.KeepAllPlots, o.KeepAllPlots);
  EXPECT_EQ(r.KeepAllPlotsSweep, o.KeepAllPlotsSweep);
  EXPECT_DOUBLE_EQ(r.histogramMin, 1000);
  EXPECT_DOUBLE_EQ(r.histogramMax, 5000);
  EXPECT_EQ(r.histogramIntervals, 20);
  EXPECT_FALSE(into.useDefaultHistogramRange);
  // The sweep's list has two items: an add flag cannot come back from it.
  from.m_outputs.addToExistingSweep = true;
  from.LoadDisplayOptions();
  into.StoreDisplayOptions();
  EXPECT_FALSE(into.m_outputs.addToExistingSweep);
}

TEST_F(TestsPanelPages, TheBerkeleyBoxIsTickedExactlyWhenTheEngineRunsItsOwnOperatingPoint) {
  auto* op = dynamic_cast<zantrax::COpAnal*>(simIF->GetAnalysis(0));
  ASSERT_NE(op, nullptr);
  // The box is the inverse of the flag, so both values are traced. With false the box loads
  // ticked, the click unticks it and closing stores true; with true it goes the other way round.
  for (bool transientOP : {false, true}) {
    SCOPED_TRACE(transientOP);
    op->useTransientOP = transientOP;
    Open("LMDButtonOp");
    ASSERT_EQ(project->m_currentAnalysis, op);
    EXPECT_EQ(panel->Checked("CheckBoxBerkeley"), !transientOP);
    Click("CheckBoxBerkeley");
    CloseAndStore();
    EXPECT_EQ(op->useTransientOP, !transientOP) << "the box read back";
  }
}

TEST_F(TestsPanelPages, TheTransientPageShowsItsFourTimesAndStoresATypedStopTime) {
  // By the checks below, parameter 1 is the start time, 2 the stop time, 3 the step, 4 the ceiling
  // and 5 the initial conditions flag.
  zantrax::CSimulation* tran = simIF->GetAnalysis(3);
  tran->SetParamByKeyword("tstart", "0");
  tran->SetParamByKeyword("tstop", "5m");
  tran->SetParamByKeyword("tmax", "10u");
  tran->SetParamByKeyword("tstep", "1u");
  tran->SetParamByKeyword("uic", "FALSE");
  tran->SetParamByKeyword("linearize", "TRUE");
  zantrax::TFrameTimeSteps* frame = panel->FrameTimeStepsTransient;
  // Reads the entries anew on each call, so the same lambda serves the first load and the one
  // after the store.
  auto shown = [frame] {
    return std::vector<std::string>{frame->TFrameInputOldStartTime->GetValueText(),
                                    frame->FrameInputOldStopTime->GetValueText(),
                                    frame->FrameInputOldStepCeiling->GetValueText(),
                                    frame->FrameInputOldLinTime->GetValueText()};
  };
  Open("LMDButtonTran");
  ASSERT_EQ(project->m_currentAnalysis, tran);
  const std::vector<std::string> loaded = shown();
  EXPECT_EQ(loaded, (std::vector<std::string>{"0", "5m", "10u", "1u"}));
  EXPECT_FALSE(panel->Checked("LMDCheckBoxUIC"));
  EXPECT_TRUE(panel->Checked("LMDCheckBoxLinearize"));

  // Typed without Enter, unlike Type(), so closing the page has to take over the text as it stands
  // in the edit.
  frame->FrameInputOldStopTime->LMDEditInput->clear();
  QTest::keyClicks(frame->FrameInputOldStopTime->LMDEditInput, "2m");
  Click("LMDCheckBoxUIC");
  CloseAndStore();
  // The typed "2m" is stored as the plain number 0.002, and the second load below turns it back
  // into "2m". The other times were not touched and must survive the store with their values.
  EXPECT_EQ(TextOf(tran, 2), "0.002");
  EXPECT_DOUBLE_EQ(tran->GetParamByID(1)->GetDouble(), 0);
  EXPECT_DOUBLE_EQ(tran->GetParamByID(4)->GetDouble(), 10e-6);
  EXPECT_DOUBLE_EQ(tran->GetParamByID(3)->GetDouble(), 1e-6);
  EXPECT_TRUE(tran->GetParamByID(5)->GetFlag());
  // This box was not clicked, so the value set before the page opened has to come through the
  // store unchanged.
  EXPECT_TRUE(tran->IsLinearized());

  Open("LMDButtonTran");
  EXPECT_EQ(shown(), (std::vector<std::string>{"0", "2m", "10u", "1u"})) << "a second load";
  // The stored texts make the engine's line.
  tran->m_outputs.enabled = true;
  EXPECT_NE(std::string(tran->GetControlLine()).find("0.002"), std::string::npos);
}

TEST_F(TestsPanelPages, TheDCSweepPageOffersTheSweptPartsPropertiesAndStoresTheChoice) {
  // Parameter 4 holds the swept quantity as part, dot, property; 1, 2 and 3 hold the start, stop
  // and step.
  zantrax::CSimulation* dc = simIF->GetAnalysis(21);
  dc->SetParamByID(4, "R1.resistance");
  dc->SetParamByID(1, "1k");
  dc->SetParamByID(2, "10k");
  dc->SetParamByID(3, "1k");
  Open("LMDButtonDC");
  ASSERT_EQ(project->m_currentAnalysis, dc);
  auto* source = Get<QComboBox>("LMDComboBoxSource");
  auto* property = Get<QComboBox>("LMDComboBoxProperty");
  // The list holds the four parts the control reports, with the temperature added at the end as a
  // source that is no part.
  EXPECT_EQ(PageItems(source), (std::vector<std::string>{"V1", "R1", "C1", "I1", "temperature"}))
      << "in the circuit's order";
  // The single text "R1.resistance" is split at the dot, one half for each box.
  EXPECT_EQ(source->currentText(), "R1");
  EXPECT_EQ(PageItems(property), std::vector<std::string>{"resistance"});
  EXPECT_EQ(property->currentText(), "resistance");
  EXPECT_EQ(Get<zantrax::TFrameInputOld>("FrameInputOldDCstart")->GetValueText(), "1k");
  EXPECT_EQ(Get<zantrax::TFrameInputOld>("FrameInputOldDCstop")->GetValueText(), "10k");

  // Choosing another source refills the property list at once: V1 has type 2, which offers "dc"
  // alone.
  Choose(source, "V1");
  EXPECT_EQ(PageItems(property), std::vector<std::string>{"dc"});
  Type(Get<zantrax::TFrameInputOld>("FrameInputOldDCstart"), "0");
  // The stop entry showed "10" and " k": the multiplier set back to none.
  auto* stop = Get<zantrax::TFrameInputOld>("FrameInputOldDCstop");
  Type(stop, "2.5");
  stop->LMDComboBoxExp->setCurrentIndex(5);
  // The step was loaded as 1k, yet this entry needs no resetting of its multiplier: the suffix
  // typed with the number decides, and 500m arrives as 0.5.
  Type(Get<zantrax::TFrameInputOld>("FrameInputOldDCstep"), "500m");
  CloseAndStore();
  EXPECT_EQ(TextOf(dc, 4), "V1.dc");
  EXPECT_DOUBLE_EQ(dc->GetStart1(), 0);
  EXPECT_DOUBLE_EQ(dc->GetStop1(), 2.5);
  EXPECT_DOUBLE_EQ(dc->GetStep1(), 0.5);
  dc->m_outputs.enabled = true;
  // Searching backwards from position 0 matches at the very start or nowhere, so this tests how
  // the line begins and leaves its end open.
  EXPECT_EQ(std::string(dc->GetControlLine()).rfind(".dc V1.dc 0 2.5 0.5", 0), 0u)
      << dc->GetControlLine();
}

TEST_F(TestsPanelPages, AChosenSourceGetsThePropertiesOfItsPartType) {
  struct Case {
    int type;
    std::vector<std::string> properties;
  };
  Open("LMDButtonDC");
  auto* source = Get<QComboBox>("LMDComboBoxSource");
  auto* property = Get<QComboBox>("LMDComboBoxProperty");
  // Types 2 and 9 share the property "dc". Type 7 has none, so the list must end up empty with
  // index -1 instead of keeping the entries of the case before.
  for (const Case& c : {Case{4, {"resistance"}}, Case{2, {"dc"}}, Case{9, {"dc"}},
                        Case{10, {"inductance"}}, Case{5, {"capacitance"}}, Case{7, {}}}) {
    SCOPED_TRACE(c.type);
    // The type is changed behind the same part name. From the second case on C1 is already the
    // current item, so it is the activated signal sent by Choose that gets the properties looked
    // up again.
    partTypes["c1"] = c.type;
    Choose(source, "C1");
    EXPECT_EQ(PageItems(property), c.properties);
    EXPECT_EQ(property->currentIndex(), c.properties.empty() ? -1 : 0);
    // Five stands for the four parts and the temperature.
    EXPECT_EQ(PageItems(source).size(), 5u) << "the source list stays";
  }
}

TEST_F(TestsPanelPages, TheTransferFunctionListsOnlySourcesAndTheNodeBoxesTakeTheirNodes) {
  zantrax::CSimulation* tf = simIF->GetAnalysis(14);
  tf->SetParamByID(4, "V1");
  tf->SetParamByID(1, "out");
  tf->SetParamByID(2, "0");
  Open("LMDButtonTF");
  ASSERT_EQ(project->m_currentAnalysis, tf);
  // Of the four parts, those with types 2 and 9 remain; the resistor, the capacitor and the
  // temperature are not offered here.
  EXPECT_EQ(PageItems(Get<QComboBox>("CBTFsrc")), (std::vector<std::string>{"V1", "I1"}));
  EXPECT_EQ(Get<QComboBox>("CBTFsrc")->currentText(), "V1");
  EXPECT_EQ(Get<QComboBox>("CBTFoutPos")->currentText(), "out");
  EXPECT_EQ(Get<QComboBox>("CBTFoutRef")->currentText(), "0");
  // The index is set without the activated signal, so the store must read the box's current text
  // and not depend on a notification.
  Get<QComboBox>("CBTFoutPos")->setCurrentIndex(Get<QComboBox>("CBTFoutPos")->findText("in"));
  CloseAndStore();
  EXPECT_EQ(TextOf(tf, 1), "in");
  EXPECT_EQ(TextOf(tf, 2), "0");
  EXPECT_EQ(TextOf(tf, 4), "V1");

  zantrax::CSimulation* sens = simIF->GetAnalysis(15);
  sens->SetParamByID(2, "in");
  sens->SetParamByID(3, "out");
  Open("LMDButtonDCsens");
  EXPECT_EQ(Get<QComboBox>("CBDCSensOutPos")->currentText(), "in");
  EXPECT_EQ(Get<QComboBox>("CBDCSensOutRef")->currentText(), "out");
  // Index 0 is the node "0", as the stored text below confirms. The other box is left alone and
  // must keep "in".
  Get<QComboBox>("CBDCSensOutRef")->setCurrentIndex(0);
  CloseAndStore();
  EXPECT_EQ(TextOf(sens, 3), "0");
  EXPECT_EQ(TextOf(sens, 2), "in");
}

TEST_F(TestsPanelPages, ARenamedPartOrNodeIsSelectedOnTheShownPageAndOnlyRenamedElsewhere) {
  zantrax::CSimulation* dc = simIF->GetAnalysis(21);
  dc->SetParamByID(4, "R1.resistance");
  Open("LMDButtonDC");
  // As the part rename job does it: the project's part moved, then store, load and rename.
  zantrax::CPartRef r9 = project->m_partRefs["r1"];
  r9.m_refName = "R9";
  project->m_partRefs.erase("r1");
  project->m_partRefs["r9"] = r9;
  dc->StoreFromDialog();
  dc->LoadToDialog();
  // The part before the dot is replaced and the property stays, so "R1.resistance" becomes
  // "R9.resistance" and both boxes show the result.
  dc->ReplaceDeviceName("R1", "R9");
  EXPECT_EQ(TextOf(dc, 4), "R9.resistance");
  EXPECT_EQ(Get<QComboBox>("LMDComboBoxSource")->currentText(), "R9");
  EXPECT_EQ(Get<QComboBox>("LMDComboBoxProperty")->currentText(), "resistance");

  // The DC sensitivity's node renamed while its page shows, then while another page shows.
  zantrax::CSimulation* sens = simIF->GetAnalysis(15);
  // The capital letter is deliberate for the rename of "out" below: names match without regard to
  // case. The neighbour "out2" must not change, since a whole name has to match and not its
  // beginning.
  sens->SetParamByID(2, "Out");
  sens->SetParamByID(3, "out2");
  Open("LMDButtonDCsens");
  project->m_netRefs.erase("out");
  project->m_netRefs["vout"] = {"vout", nullptr, true, false};
  // The lists are refilled before the rename, so that "vout" is already an item when the box is to
  // select it.
  panel->FillNodeLists();
  sens->ReplaceNodeName("out", "vout");
  EXPECT_EQ(TextOf(sens, 2), "vout");
  EXPECT_EQ(TextOf(sens, 3), "out2");
  EXPECT_EQ(Get<QComboBox>("CBDCSensOutPos")->currentText(), "vout");

  zantrax::CSimulation* tf = simIF->GetAnalysis(14);
  // The DC sensitivity's page is still the one shown, so the transfer function's value can change
  // while its box has to keep its text.
  tf->SetParamByID(1, "vout");
  const QString shownPos = Get<QComboBox>("CBTFoutPos")->currentText();
  tf->ReplaceNodeName("vout", "in");
  EXPECT_EQ(TextOf(tf, 1), "in") << "the value renamed";
  EXPECT_EQ(Get<QComboBox>("CBTFoutPos")->currentText(), shownPos) << "its page not shown";
  // A store or load of an analysis the panel does not show leaves both sides alone.
  tf->SetParamByID(4, "V1");
  // An emptied box reveals either mistake: a store that ran would overwrite "V1" with nothing, and
  // a load that ran would put items back into the list.
  Get<QComboBox>("CBTFsrc")->clear();
  tf->StoreFromDialog();
  tf->LoadToDialog();
  EXPECT_EQ(TextOf(tf, 4), "V1");
  EXPECT_EQ(Get<QComboBox>("CBTFsrc")->count(), 0);
}

TEST_F(TestsPanelPages, WithoutAPanelLoadsAndStoresChangeNothingAndRenamesOnlyTheValues) {
  zantrax::CSimulation* dc = simIF->GetAnalysis(21);
  dc->SetParamByID(4, "R1.resistance");
  Open("LMDButtonDC");
  zantrax::TestsPanelControls* saved = zantrax::TestsPanelControls::Current();
  // The panel object goes on living and its boxes can still be read; just the pointer through
  // which the analyses find it is taken away.
  zantrax::TestsPanelControls::SetCurrent(nullptr);
  // With nothing selected, a store that still reached the panel would lose "R1.resistance".
  Get<QComboBox>("LMDComboBoxSource")->setCurrentIndex(-1);
  dc->StoreFromDialog();
  EXPECT_EQ(TextOf(dc, 4), "R1.resistance");
  // Given in lower case on purpose: the stored "R1" must be found all the same.
  dc->ReplaceDeviceName("r1", "R2");
  EXPECT_EQ(TextOf(dc, 4), "R2.resistance");
  dc->LoadToDialog();
  EXPECT_EQ(Get<QComboBox>("LMDComboBoxSource")->currentIndex(), -1);
  // Put back before the window is torn down. The checks above are non-fatal, so a failed one does
  // not skip this step.
  zantrax::TestsPanelControls::SetCurrent(saved);
}

TEST_F(TestsPanelPages, ThePoleZeroPageStoresItsOutputChoiceAndTypeAsFlags) {
  auto* output = Get<QGroupBox>("RadioGroupPZOutput");
  ASSERT_NE(output, nullptr);
  const QList<QRadioButton*> items = output->findChildren<QRadioButton*>();
  // The count is asserted because the buttons are addressed by index below: 0 for poles, 1 for
  // zeros, 2 for both.
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[2]->text(), "Pole && Zero") << "shown with one ampersand";
  zantrax::CSimulation* pz = simIF->GetAnalysis(13);
  pz->SetParamByID(2, "in");
  pz->SetParamByID(1, "0");
  pz->SetParamByID(3, "out");
  pz->SetParamByID(4, "0");
  // The flag "pol" must select the first output choice, and "cur" the second type.
  pz->SetParamByKeyword("pol", "True");
  pz->SetParamByKeyword("cur", "True");
  Open("LMDButtonPZ");
  ASSERT_EQ(project->m_currentAnalysis, pz);
  EXPECT_EQ(Get<QComboBox>("ComboBoxPZInPos")->currentText(), "in");
  EXPECT_EQ(Get<QComboBox>("ComboBoxPZOutPos")->currentText(), "out");
  EXPECT_EQ(panel->ItemIndex("RadioGroupPZOutput"), 0);
  EXPECT_EQ(panel->ItemIndex("RadioGroupPZtype"), 1);
  items[1]->click();  // "Zeros Only" after "Poles Only"
  CloseAndStore();
  // The choice is kept as three separate flags, so a store has to clear "pol" as well as set
  // "zer"; otherwise two outputs would be requested at once.
  EXPECT_TRUE(pz->GetParamByName("zer")->GetFlag());
  EXPECT_FALSE(pz->GetParamByName("pol")->GetFlag());
  EXPECT_FALSE(pz->GetParamByName("pz")->GetFlag());
  pz->m_outputs.enabled = true;
  EXPECT_NE(std::string(pz->GetControlLine()).find(" zer"), std::string::npos)
      << pz->GetControlLine();
  EXPECT_EQ(TextOf(pz, 2), "in");
  EXPECT_EQ(TextOf(pz, 3), "out");
}

TEST_F(TestsPanelPages, TheNoisePageListsTheSourcesAndAPartRenameMovesOnlyItsSource) {
  zantrax::CSimulation* noise = simIF->GetAnalysis(10);
  noise->SetParamByID(1, "out");
  noise->SetParamByID(2, "0");
  noise->SetParamByID(3, "V1");
  Open("LMDButtonNoise");
  ASSERT_EQ(project->m_currentAnalysis, noise);
  auto* source = Get<QComboBox>("CBNoiseSrc");
  EXPECT_EQ(PageItems(source), (std::vector<std::string>{"V1", "I1"}))
      << "in the circuit's order, no resistor";
  EXPECT_EQ(source->currentText(), "V1");
  EXPECT_EQ(Get<QComboBox>("CBNoiseOutPos")->currentText(), "out");
  // Both states are stored straight from the open page. The texts differ in style, "True" for
  // ticked and "F" for unticked, and are checked as they are.
  for (bool summary : {true, false}) {
    SCOPED_TRACE(summary);
    panel->SetChecked("LMDCheckBoxPtsPerSum", summary);
    noise->StoreFromDialog();
    EXPECT_EQ(TextOf(noise, 7), summary ? "True" : "F");
  }
  // As the part rename job does it.
  zantrax::CPartRef v9 = project->m_partRefs["v1"];
  v9.m_refName = "V9";
  project->m_partRefs.erase("v1");
  project->m_partRefs["v9"] = v9;
  noise->StoreFromDialog();
  noise->LoadToDialog();
  // Only the source parameter holds a part name; the two output nodes must come through the store,
  // load and rename unchanged.
  noise->ReplaceDeviceName("V1", "V9");
  EXPECT_EQ(TextOf(noise, 3), "V9");
  EXPECT_EQ(source->currentText(), "V9");
  EXPECT_EQ(TextOf(noise, 1), "out");
  EXPECT_EQ(TextOf(noise, 2), "0");
}

TEST_F(TestsPanelPages, TheNoiseSummaryCaptionShowsWholeWithinThePageAtTheDefaultWidth) {
  Open("LMDButtonNoise");
  auto* box = Get<QCheckBox>("LMDCheckBoxPtsPerSum");
  QWidget* page = Get("TabSheetNoise");
  ASSERT_TRUE(box && page);
  EXPECT_EQ(box->text(), "Include Noise Generator Contributions");
  EXPECT_LE(box->geometry().right(), page->width()) << "the box within its page";
  // The room beside the indicator holds the caption as Qt breaks it into lines.
  QStyleOptionButton option;
  // The option takes over the box's size, font and state, but not its caption, which is added by
  // hand before the style is asked for the caption's area.
  option.initFrom(box);
  option.text = box->text();
  const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
  // The height of 1000 is just ample room for wrapping. The result is the size the caption needs
  // at the given width; a single word too long for a line would make it wider than the room.
  const QRect needed = box->fontMetrics().boundingRect(QRect(0, 0, room.width(), 1000),
                                                       Qt::TextWordWrap, box->text());
  EXPECT_LE(needed.width(), room.width());
  EXPECT_LE(needed.height(), room.height()) << "every line of the caption within the box";
  // The caption's lower line is drawn, and a click on it ticks the box.
  const QImage drawn = box->grab().toImage();
  bool inked = false;
  // Scans the lower half of the picture, to the right of the indicator, for one dark pixel and
  // stops at the first. A grey value under 100 counts as text, which presumes dark letters on a
  // light page.
  for (int y = drawn.height() / 2; y < drawn.height() && !inked; ++y)
    for (int x = room.left(); x < drawn.width() && !inked; ++x)
      inked = qGray(drawn.pixel(x, y)) < 100;
  EXPECT_TRUE(inked) << "nothing drawn in the caption's second line";
  const bool before = box->isChecked();
  // Four pixels into the caption and six above the bottom edge, which lands on the lower line.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(room.left() + 4, box->height() - 6));
  EXPECT_NE(box->isChecked(), before);
  // The frequency sweep below the box, on the page.
  QWidget* sweep = Get("FrameFrequencySweepNoise");
  ASSERT_NE(sweep, nullptr);
  EXPECT_GT(sweep->y(), box->geometry().bottom());
  EXPECT_LE(sweep->geometry().bottom(), page->height());
}

TEST_F(TestsPanelPages, TheDistortionRatioIsGivenExactlyWhileUseF2OverF1IsTicked) {
  zantrax::CSimulation* disto = simIF->GetAnalysis(4);
  Open("LMDButtonDisto");
  ASSERT_EQ(project->m_currentAnalysis, disto);
  auto* ratio = Get<QLineEdit>("EditF2overF1");
  for (bool on : {true, false, true}) {
    // Clicks just when the state differs, so the loop works from either starting state. It ends
    // ticked, which the ratio typed next relies on.
    if (panel->Checked("CheckBoxF2overF1") != on) Click("CheckBoxF2overF1");
    EXPECT_EQ(ratio->isEnabled(), on);
    EXPECT_EQ(Get("LabelF2overF1")->isEnabled(), on);
  }
  ratio->setText("0.9");
  CloseAndStore();
  // Whether the ratio takes part is kept in m_given, apart from its value. Ticked, 0.9 is stored
  // as given; unticked, the parameter counts as not given.
  ASSERT_TRUE(disto->GetParamByID(7)->m_given);
  EXPECT_DOUBLE_EQ(disto->GetParamByID(7)->GetDouble(), 0.9);
  Open("LMDButtonDisto");
  EXPECT_TRUE(panel->Checked("CheckBoxF2overF1"));
  EXPECT_EQ(ratio->text(), "0.9");
  Click("CheckBoxF2overF1");
  CloseAndStore();
  EXPECT_FALSE(disto->GetParamByID(7)->m_given);
  // On a fresh load the edit must be disabled again, following the stored parameter and not
  // whatever was last typed.
  Open("LMDButtonDisto");
  EXPECT_FALSE(ratio->isEnabled());
}

TEST_F(TestsPanelPages, TheACSweepPageLoadsItsTypeAndStoresTheQuickRangeAsSpiceReadsIt) {
  zantrax::CSimulation* ac = simIF->GetAnalysis(2);
  // The short form "lin" is understood on loading and comes back as the full word "Linear" after
  // the store.
  ac->SetParamByID(7, "lin");
  ac->SetParamByID(17, "100");
  ac->SetParamByID(4, "10");
  ac->SetParamByID(5, "1k");
  Open("LMDButtonAC");
  ASSERT_EQ(project->m_currentAnalysis, ac);
  zantrax::TFrameFrequencySweep* sweep = panel->FrameFrequencySweepAC;
  EXPECT_EQ(sweep->ComboBoxStepInterval->currentText(), "Linear");
  // Asks whether the entry would be visible if the frame were, so the answer does not depend on
  // the window's own state.
  EXPECT_TRUE(sweep->FrameInputOldStep->isVisibleTo(sweep)) << "the step-size entry";
  EXPECT_FALSE(sweep->LMDSpinEditStepsPerInt->isVisibleTo(sweep));
  CloseAndStore();
  EXPECT_EQ(TextOf(ac, 7), "Linear");

  auto* noise = Get<zantrax::TFrameFrequencySweep>("FrameFrequencySweepNoise");
  // The noise page uses the same class of frame, so its values are remembered to prove that the
  // quick range buttons act on the AC frame alone.
  const double noiseStart = noise->m_startFrequency, noiseStop = noise->m_stopFrequency;
  Open("LMDButtonAC");
  struct Case {
    const char* button;
    double start, stop;
  };
  for (const Case& c : {Case{"LMDSpeedButton20to20k", 20, 20000},
                        Case{"LMDSpeedButton1to1Meg", 1, 1000000}}) {
    Click(c.button);
    EXPECT_EQ(sweep->m_startFrequency, c.start) << c.button;
    EXPECT_EQ(sweep->m_stopFrequency, c.stop) << c.button;
  }
  EXPECT_EQ(noise->m_startFrequency, noiseStart) << "the noise frame left alone";
  EXPECT_EQ(noise->m_stopFrequency, noiseStop);
  // Back from linear to decade steps, the kind that works with a number of points per interval.
  sweep->ComboBoxStepInterval->setCurrentIndex(sweep->ComboBoxStepInterval->findText("Decade"));
  sweep->SetStepsPerInterval(10);
  CloseAndStore();
  ac->m_outputs.enabled = true;
  const std::string line = ac->GetControlLine();
  // SPICE ignores case in suffixes and reads M as a thousandth, so 1000000 has to be written as
  // 1meg. The search runs on the lower-cased line to accept any spelling of it, while the next
  // check looks for the wrong "1M" in the line as written.
  EXPECT_NE(platform::AsciiLower(line).find(" 1meg"), std::string::npos) << line;
  EXPECT_EQ(line.find(" 1M "), std::string::npos) << line;
  EXPECT_EQ(ac->GetParamByID(6)->m_type, zantrax::kTypeInteger) << "the AC sweep's points";

  zantrax::CSimulation* sens = simIF->GetAnalysis(27);
  Open("LMDButtonACsens");
  ASSERT_EQ(project->m_currentAnalysis, sens);
  CloseAndStore();
  // After a store the same kind of setting is an integer for the AC sweep and a real number here,
  // so the two analyses must not be made to share one type.
  EXPECT_EQ(sens->GetParamByID(12)->m_type, zantrax::kTypeReal) << "the AC sensitivity's points";
}

TEST_F(TestsPanelPages, TheHelpButtonsShowTheirTextsBesideThemselves) {
  Open("LMDButtonDisto");
  Click("LMDSpeedButtonAboutDisto");
  EXPECT_EQ(QToolTip::text().toStdString(),
            "    The distortion analysis computes a quick steady-state harmonic and (optionally) "
            "intermodulation products for small input signal magnitudes.\n    Use the Distortion "
            "Meter instrument for more accurate results. ");
  // The next page is opened without closing the one before, since nothing here depends on a store.
  Open("LMDButtonTF");
  Click("LMDSpeedButtonAboutTF");
  // The searched piece runs across the line break, so it checks the break and the indentation
  // after it too.
  EXPECT_NE(QToolTip::text().toStdString().find("input source.\n    The output port"),
            std::string::npos);
  Open("LMDButtonPZ");
  // The pole-zero page's help button goes by this name; the text it shows is what tells it apart
  // from the transfer function's help.
  Click("ButtonHelpTF");
  EXPECT_EQ(QToolTip::text().toStdString().rfind(
                "The pole-zero analysis computes the poles and/or zeros in the small-signal ac "
                "transfer function. The program first computes the dc operating point and then "
                "determines the linearized, small-signal models for all the nonlinear devices in "
                "the circuit.",
                0),
            0u);
}

}  // namespace
}  // namespace zxtest
