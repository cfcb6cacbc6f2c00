// The tests panel's network analyzer pages docked in the main window over a scripted control,
// driven with QTest: the port controls each port's source choice and "Port 2" enable, the
// graph type's hold on the units and the parameter set, and the pages' exchange with the
// network analysis.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <map>
#include <string>
#include <vector>

#include "RCRunSupport.h"
#include "platform/Text.h"
#include "zantrax/instrument_views/FrequencySweepFrame.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/testspanel/TestsFormNew.h"

namespace zxtest {
namespace {

using zantrax::TMainForm;
using zantrax::TTestsFormNew;

// Gives the captions in list order, so comparing two results checks the order as well as the
// content. A null box gives an empty list, which makes a control that was not found show up as a
// mismatch instead of a crash.
std::vector<std::string> Items(QComboBox* box) {
  std::vector<std::string> items;
  for (int i = 0; box && i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
  return items;
}

// Each test gets a fresh main window with the tests panel open, and works on two sides of one
// exchange: the page's controls, reached by name through the panel, and the analysis object behind
// them, read and written by parameter id. Only the window is owned here; the other pointers are
// borrowed from it.
class TestsPanelNetworkPages : public ShellWorld {
 protected:
  // The factory's hook is set before the window is made, so that a control created during start-up
  // already has its lists and answers. A failed ASSERT here ends SetUp and keeps the test body
  // from running, so the tests use the pointers without checking them again.
  void SetUp() override {
    ShellWorld::SetUp();
    factory->onCreate = [](platform::automation::ScriptedControl& c) {
      ScriptLists(c, {"0", "in", "out"}, {"V1", "R1", "C1", "I1"});
      // By lower-cased name: two sources among the parts.
      c.Answer(Id("GetPartType"), [](const platform::automation::Args& a) {
        // The codes decide which parts the source boxes offer: a later test expects V1 and I1
        // there and not R1 or C1, so 2 and 9 have to count as sources, and 4 and 5 not.
        const std::map<std::string, int> types = {{"c1", 5}, {"i1", 9}, {"r1", 4}, {"v1", 2}};
        // The keys are lower case, so the name is folded first: "V1" becomes "v1" and gives 2. An
        // unlisted name gives 0 rather than an error.
        const auto it = types.find(platform::AsciiLower(a.Text(0)));
        return platform::automation::Variant(
            static_cast<std::int16_t>(it == types.end() ? 0 : it->second));
      });
    };
    form = std::make_unique<TMainForm>(nullptr, zantrax::shell::TApp::CallbackDefiner{},
                                       settingsPath);
    form->show();
    // Drops what start-up reported, so that messages found later come from the test itself.
    platform::testing::Messages().Clear();
    project = form->app().GetWorkspace()->GetActiveProject();
    ASSERT_NE(project, nullptr);
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    na = simIF->GetAnalysis(28);
    ASSERT_NE(na, nullptr);
    QTest::mouseClick(form->LMDSpeedButtonTests, Qt::LeftButton);
    panel = dynamic_cast<TTestsFormNew*>(form->SideForm(TMainForm::kTestsTag));
    ASSERT_NE(panel, nullptr);
  }
  // The window goes first, while the base fixture's set-up still stands. The raw pointers obtained
  // through it must not be used after the reset.
  void TearDown() override {
    form.reset();
    ipc_stop();
    ShellWorld::TearDown();
  }

  // A control that is missing and one of another class both give null here. The failure is
  // recorded with EXPECT because a function that returns a value cannot use ASSERT, so the test
  // goes on and the caller receives the null.
  template <class W = QWidget>
  W* Get(const char* name) {
    auto* w = dynamic_cast<W*>(panel->Control(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void Click(const char* name) {
    auto* b = Get<QAbstractButton>(name);
    ASSERT_NE(b, nullptr);
    // A check box answers only on its indicator and caption, and the centre of a wide one can be
    // blank, so it is clicked 6 pixels from its left edge. Other buttons are clicked in the
    // middle.
    QTest::mouseClick(b, Qt::LeftButton, {},
                      qobject_cast<QCheckBox*>(b) ? QPoint(6, b->height() / 2)
                                                  : b->rect().center());
  }
  // The radio group's item clicked as a user clicks it.
  void ClickItem(const char* group, int item) {
    auto* g = Get<QGroupBox>(group);
    ASSERT_NE(g, nullptr);
    // The item is the button's id in the group, counted from 0: for a port's source, 0 is "Nodes"
    // and 1 is "Part".
    QAbstractButton* b = g->findChild<QButtonGroup*>()->button(item);
    ASSERT_NE(b, nullptr) << group << " " << item;
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  }
  // The inner page shown, so that its controls can be clicked.
  void ShowInnerPage(int index) { Get<QTabWidget>("PageControlNA")->setCurrentIndex(index); }
  // The row button loads the analysis into the pages and makes it the project's current one, so
  // parameters a test wants shown must be set before this.
  void Open() { Click("LMDButtonNetworkAnalysis"); }
  // Collapsing the page writes its controls back to the analysis; stored values are to be read
  // after it.
  void CloseAndStore() { Click("LMDButtonCollapse1"); }
  bool Enabled(const char* name) { return Get(name)->isEnabled(); }
  // The marker tells a parameter that does not exist from one whose text is empty.
  std::string TextOf(int id) {
    const zantrax::CValue* v = na->GetParamByID(id);
    return v ? std::string(v->m_text) : "<none>";
  }

  std::unique_ptr<TMainForm> form;
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  zantrax::CSimulation* na = nullptr;
  TTestsFormNew* panel = nullptr;
};

TEST_F(TestsPanelNetworkPages, ThePagesCarryTheirCaptionsItemsAndTheOneAnalysisMode) {
  auto* inner = Get<QTabWidget>("PageControlNA");
  ASSERT_NE(inner, nullptr);
  ASSERT_EQ(inner->count(), 3);
  EXPECT_EQ(inner->tabText(0), "Connections");
  EXPECT_EQ(inner->tabText(1), "Sweep");
  EXPECT_EQ(inner->tabText(2), "Output");
  auto* mode = Get<QComboBox>("ComboBoxNAMode");
  EXPECT_EQ(Items(mode), std::vector<std::string>{"Small Signal"});
  EXPECT_EQ(mode->currentText(), "Small Signal");
  auto* frame = Get<zantrax::TFrameFrequencySweep>("FrameFrequencySweepNA");
  EXPECT_EQ(frame->LabelStep->text(), "Steps Per Interval");
  EXPECT_EQ(Get<QWidget>("LMDSpeedButtonHelpNAMode")->toolTip(), "Press for quick help");
  EXPECT_EQ(Get<QWidget>("ComboBoxNAPos2")->toolTip(), "Select node from drop-down list");
  EXPECT_EQ(Get<QWidget>("ComboBoxNASource1")->toolTip(), "Select part from drop-down list");
  EXPECT_EQ(Get<QCheckBox>("CheckBoxNAUsePort2")->text(), "Port 2");
  struct Group {
    const char* name;
    std::vector<std::string> items;
  };
  for (const Group& g :
       {Group{"LMDRadioNASource1", {"Nodes", "Part"}}, Group{"LMDRadioNASource2", {"Nodes", "Part"}},
        Group{"RadioGroupNAParameterSet", {"Z", "Y", "H", "S"}},
        Group{"RadioGroupNAGraphType",
              {"Cartesian (Amplitude)", "Cartesian (Phase)", "Cartesian (Amp / Phase)", "Smith",
               "Polar"}}}) {
    std::vector<std::string> items;
    // The buttons come in the order of the child objects, so the captions must match in sequence,
    // not just as a set.
    for (QRadioButton* r : Get<QGroupBox>(g.name)->findChildren<QRadioButton*>())
      items.push_back(r->text().toStdString());
    EXPECT_EQ(items, g.items) << g.name;
  }
}

// The port boxes follow each port's source choice and "Port 2", whichever control changed.
TEST_F(TestsPanelNetworkPages, EachPortEnablesTheBoxesOfItsSourceChoiceAndPort2AllOrNone) {
  Open();
  ShowInnerPage(0);
  struct Case {
    int source1, source2;
    bool use2;
    // Pos1, Ref1, Source1, radio 2, Pos2, Ref2, Source2
    std::vector<bool> enabled;
  };
  // The order here must match the flags in each case, which are compared by position.
  const char* const boxes[] = {"ComboBoxNAPos1", "ComboBoxNARef1",   "ComboBoxNASource1",
                               "LMDRadioNASource2", "ComboBoxNAPos2", "ComboBoxNARef2",
                               "ComboBoxNASource2"};
  // In the third case, for example, port 1 on "Part" leaves only its source box enabled, while
  // port 2, ticked and on "Nodes", enables its radio group and both node boxes but not its source
  // box. With "Port 2" off, all four of its controls are off whatever its choice.
  for (const Case& c : {Case{0, 0, false, {1, 1, 0, 0, 0, 0, 0}},
                        Case{1, 1, false, {0, 0, 1, 0, 0, 0, 0}},
                        Case{1, 0, true, {0, 0, 1, 1, 1, 1, 0}},
                        Case{0, 1, true, {1, 1, 0, 1, 0, 0, 1}},
                        Case{0, 1, false, {1, 1, 0, 0, 0, 0, 0}}}) {
    auto* use2 = Get<QCheckBox>("CheckBoxNAUsePort2");
    // Port 2 ticked while its choice is clicked, then set as the case says.
    if (!use2->isChecked()) Click("CheckBoxNAUsePort2");
    ClickItem("LMDRadioNASource1", c.source1);
    ClickItem("LMDRadioNASource2", c.source2);
    // The box is ticked at this point, so this click happens only in the cases that want it off.
    // Unticking it earlier would disable port 2's radio group, and the click on its choice would
    // be lost.
    if (use2->isChecked() != c.use2) Click("CheckBoxNAUsePort2");
    std::vector<bool> enabled;
    for (const char* b : boxes) enabled.push_back(Enabled(b));
    EXPECT_EQ(enabled, c.enabled) << c.source1 << c.source2 << c.use2;
  }
  // The last case leaves "Port 2" off; the box has to stay enabled or the port could not be
  // switched on again.
  EXPECT_TRUE(Enabled("CheckBoxNAUsePort2")) << "the box itself";
}

TEST_F(TestsPanelNetworkPages, SmithTakesSAndLocksTheSetPolarFreesItCartesianFreesTheUnits) {
  Open();
  ShowInnerPage(2);
  // Starts from Z, so that the S expected after the Smith click can only come from that click.
  ClickItem("RadioGroupNAParameterSet", 0);
  struct Case {
    int graph;
    int set;  // the chosen parameter set after the click
    bool setEnabled, unitsEnabled;
  };
  // The cases run in turn on one page, each from the state the last one left. Smith moves the set
  // from 0 to 3 and locks it, Polar unlocks it but keeps the units off, and the Cartesian types
  // free the units. S stays chosen because nothing later picks another set.
  for (const Case& c : {Case{3, 3, false, false}, Case{4, 3, true, false},
                        Case{0, 3, true, true}, Case{1, 3, true, true}}) {
    ClickItem("RadioGroupNAGraphType", c.graph);
    EXPECT_EQ(panel->ItemIndex("RadioGroupNAParameterSet"), c.set) << c.graph;
    EXPECT_EQ(Enabled("RadioGroupNAParameterSet"), c.setEnabled) << c.graph;
    EXPECT_EQ(Enabled("CheckBoxDb"), c.unitsEnabled) << c.graph;
    EXPECT_EQ(Enabled("CheckBoxDegrees"), c.unitsEnabled) << c.graph;
  }
  // Possible only because the Cartesian cases before it left the parameter set enabled.
  ClickItem("RadioGroupNAParameterSet", 1);
  ClickItem("RadioGroupNAGraphType", 2);
  EXPECT_EQ(panel->ItemIndex("RadioGroupNAParameterSet"), 1) << "a Cartesian graph keeps Y";
}

TEST_F(TestsPanelNetworkPages, ThePagesShowTheAnalysisAndStoreWhatTheUserChanged) {
  // Ids 1 to 4 are the ports' nodes, 22 and 23 their sources, and 24 and 25 whether each port uses
  // its source. They are set before the page opens, since opening it loads them.
  for (const auto& [id, text] :
       {std::pair{1, "in"}, std::pair{2, "0"}, std::pair{3, "out"}, std::pair{4, "0"},
        std::pair{15, "TRUE"}, std::pair{16, "1"}, std::pair{17, "2"}, std::pair{18, "75"},
        std::pair{20, "FALSE"}, std::pair{21, "TRUE"}, std::pair{22, "V1"},
        std::pair{23, "I1"}, std::pair{24, "FALSE"}, std::pair{25, "TRUE"},
        std::pair{5, "10"}, std::pair{6, "1meg"}, std::pair{11, "dec"}, std::pair{12, "15"}})
    ASSERT_TRUE(na->SetParamByID(id, text)) << id;
  Open();
  ASSERT_EQ(project->m_currentAnalysis, na);
  EXPECT_EQ(Items(Get<QComboBox>("ComboBoxNASource1")), (std::vector<std::string>{"V1", "I1"}))
      << "only the sources, in the circuit's order";
  EXPECT_EQ(Items(Get<QComboBox>("ComboBoxNASource2")), Items(Get<QComboBox>("ComboBoxNASource1")));
  EXPECT_EQ(Items(Get<QComboBox>("ComboBoxNARef1")), (std::vector<std::string>{"0", "in", "out"}));
  EXPECT_EQ(Items(Get<QComboBox>("ComboBoxNAPos1")), (std::vector<std::string>{"in", "out", "0"}))
      << "ground last in the positive boxes";
  struct Shown {
    const char* box;
    const char* text;
  };
  for (const Shown& s : {Shown{"ComboBoxNAPos1", "in"}, Shown{"ComboBoxNARef1", "0"},
                         Shown{"ComboBoxNAPos2", "out"}, Shown{"ComboBoxNARef2", "0"},
                         Shown{"ComboBoxNASource1", "V1"}, Shown{"ComboBoxNASource2", "I1"},
                         Shown{"EditZ0", "75"}})
    EXPECT_EQ(panel->Text(s.box), s.text) << s.box;
  EXPECT_EQ(panel->ItemIndex("LMDRadioNASource1"), 0);
  EXPECT_EQ(panel->ItemIndex("LMDRadioNASource2"), 1);
  EXPECT_EQ(panel->ItemIndex("RadioGroupNAParameterSet"), 1);
  EXPECT_EQ(panel->ItemIndex("RadioGroupNAGraphType"), 2);
  EXPECT_TRUE(panel->Checked("CheckBoxNAUsePort2"));
  EXPECT_FALSE(panel->Checked("CheckBoxDb"));
  EXPECT_TRUE(panel->Checked("CheckBoxDegrees"));
  // The row button brought the port boxes in line with the loaded choices.
  EXPECT_TRUE(Enabled("ComboBoxNAPos1"));
  // The box is disabled because port 1 uses nodes, yet it still shows the loaded V1: an unused
  // choice is kept, not cleared.
  EXPECT_FALSE(Enabled("ComboBoxNASource1"));
  EXPECT_TRUE(Enabled("ComboBoxNASource2"));
  EXPECT_FALSE(Enabled("ComboBoxNAPos2"));
  auto* frame = Get<zantrax::TFrameFrequencySweep>("FrameFrequencySweepNA");
  EXPECT_EQ(frame->m_startFrequency, 10);
  // "1meg" must be read as a million, as SPICE does, and not as milli.
  EXPECT_EQ(frame->m_stopFrequency, 1e6);
  EXPECT_EQ(frame->m_stepsPerInterval, 15);
  EXPECT_EQ(frame->LabelStep->text(), "Steps Per Interval");

  // The user's changes, each on its own page.
  ShowInnerPage(0);
  ClickItem("LMDRadioNASource1", 1);
  auto* pos2 = Get<QComboBox>("ComboBoxNAPos2");
  ClickItem("LMDRadioNASource2", 0);
  pos2->setCurrentIndex(pos2->findText("in"));
  auto* z0 = Get<QLineEdit>("EditZ0");
  // Typed keys are added to the text already there, so the loaded 75 has to go first.
  z0->clear();
  QTest::keyClicks(z0, "600");
  ShowInnerPage(2);
  ClickItem("RadioGroupNAGraphType", 3);  // Smith: S
  ShowInnerPage(1);
  frame->SetStopFrequency(2e6);
  CloseAndStore();

  EXPECT_TRUE(na->GetParamByID(24)->GetFlag()) << "port 1 driven by its source";
  EXPECT_FALSE(na->GetParamByID(25)->GetFlag());
  EXPECT_EQ(TextOf(3), "in");
  // Port 1 now takes its source, but its node names stay stored.
  EXPECT_EQ(TextOf(1), "in");
  EXPECT_EQ(TextOf(2), "0");
  EXPECT_EQ(TextOf(22), "V1");
  EXPECT_EQ(TextOf(18), "600");
  EXPECT_DOUBLE_EQ(na->GetParamByID(18)->GetDouble(), 600) << "the number read is the text";
  EXPECT_EQ(TextOf(17), "3");
  // Nobody clicked the parameter set: it went from 1 to 3 because Smith was chosen.
  EXPECT_EQ(TextOf(16), "3");
  EXPECT_TRUE(na->GetFlagParam(15));
  // Smith disables both unit boxes, but their loaded states are still stored: decibels off,
  // degrees on.
  EXPECT_FALSE(na->UseDB());
  EXPECT_TRUE(na->UseDegrees());
  EXPECT_DOUBLE_EQ(na->GetParamByID(6)->GetDouble(), 2e6);
  EXPECT_DOUBLE_EQ(na->GetParamByID(5)->GetDouble(), 10);
  EXPECT_DOUBLE_EQ(na->GetParamByID(12)->GetDouble(), 15);
  // Loaded as "dec", the interval is stored back under its full name.
  EXPECT_EQ(TextOf(11), "Decade");
  EXPECT_EQ(TextOf(19), "small-signal") << "the analysis mode is not the page's";

  // Stored and loaded again, the page shows the same.
  Open();
  EXPECT_EQ(panel->ItemIndex("LMDRadioNASource1"), 1);
  EXPECT_EQ(panel->Text("ComboBoxNAPos2"), "in");
  EXPECT_EQ(panel->Text("EditZ0"), "600");
  EXPECT_EQ(panel->ItemIndex("RadioGroupNAGraphType"), 3);
  EXPECT_EQ(frame->m_stopFrequency, 2e6);
}

// The exchange reaches the page only while the panel shows the network analysis.
TEST_F(TestsPanelNetworkPages, AnotherAnalysisShownLeavesTheNetworkPageAndTheAnalysisAlone) {
  // Three different numbers keep the two directions apart: 75 in the analysis, 50 in the untouched
  // box and 600 entered later. A load that got through would show 75 on the page, and a store that
  // got through would leave 600 in the analysis.
  na->SetParamByID(18, "75");
  Click("LMDButtonAC");
  ASSERT_NE(project->m_currentAnalysis, na);
  na->LoadToDialog();
  EXPECT_EQ(panel->Text("EditZ0"), "50");
  Get<QLineEdit>("EditZ0")->setText("600");
  na->StoreFromDialog();
  EXPECT_EQ(TextOf(18), "75");
}

}  // namespace
}  // namespace zxtest
