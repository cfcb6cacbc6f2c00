// The circuit values panel as the main window makes it, bound to the start-up project whose
// control records what it is asked: each value given by the track bar, the edit box or the entry
// frame goes into the schematic and, while the project's run is in session, to a recording
// engine; subcircuit parts alter their changed devices; coupling changes restart a running run.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "BehaviorRestore.h"
#include "CircuitValuesForm.h"
#include "MainFormUnit.h"
#include "RCRunSupport.h"
#include "SchematicEvents.h"
#include "platform/Help.h"
#include "platform/Text.h"
#include "Schematic_Graph.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/Windows.h"

namespace zxtest {
namespace {

using platform::automation::Args;
using platform::automation::ScriptedControl;
using platform::automation::Variant;

// One Alter call as the engine received it. The names are owned strings because the call passes
// views, which need not outlive it.
struct AlterCall {
  std::string device, parameter;
  double value;
};

// The engine calls of a run, the alters kept.
struct RecordingEngine final : zantrax::CSessionEngine {
  // The calls overridden with empty bodies leave no trace, so a test that finds alters empty has
  // shown that no value was altered, not that the engine was never called.
  void Pause() override {}
  void Stop() override {}
  void SetBreakpoint(double, int) override {}
  void AlterMaxStep(double) override {}
  void AlterSource(std::string_view, std::int64_t, std::string_view, int) override {}
  void Alter(std::string_view device, std::string_view parameter, double value) override {
    alters.push_back({std::string(device), std::string(parameter), value});
  }
  std::vector<AlterCall> alters;
};

// The run controls of a live session that only count pauses.
struct CountingRun final : zantrax::shell::LiveRunControl {
  // Borrows the project, which must outlive this object.
  explicit CountingRun(zantrax::CCircuitProject* p) : project(p) {}
  zantrax::CCircuitProject* Project() const override { return project; }
  bool Ended() const override { return false; }
  // Moves the project to run state 1, paused, as well as counting, so code that looks at the state
  // after the pause finds the run stopped.
  void Pause() override {
    ++pauses;
    project->SetRunState(1);
  }
  void Stop() override {}
  zantrax::CCircuitProject* project;
  int pauses = 0;
};

// The subcircuit x1's text with its r5 value and a further line.
std::string SubcircuitText(const std::string& r5, const std::string& extra) {
  // The extra text goes in ahead of the .model line and has to bring its own newline; an empty one
  // adds no line. Two texts that differ just in r5 therefore differ in exactly one line.
  return ".subckt x1 1 2\nr5 1 2 " + r5 + "\nq1 1 2 0 qn\n" + extra + ".model qn npn bf=100\n.ends\n";
}

// Holds the main window, its panel and the scripted control of the first schematic. Tests fill the
// grid with Rows, edit through the panel, then read Changes for what the schematic was told and
// engine.alters for what the engine was told.
class ParametersPanel : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    // Must be set before the main window is made, since the start-up schematic's control is
    // created along with it. Controls created later in a test are scripted by it too.
    factory->onCreate = [this](ScriptedControl& c) { Script(c); };
    form = std::make_unique<zantrax::TMainForm>(nullptr, zantrax::shell::TApp::CallbackDefiner{},
                                                settingsPath);
    form->show();
    // Drops whatever the start-up reported, so that tests can count their own messages.
    platform::testing::Messages().Clear();
    project = form->app().GetWorkspace()->GetActiveProject();
    ASSERT_NE(project, nullptr);
    zantrax::SchematicForm* schematic = project->GetSchematicForm(0);
    ASSERT_NE(schematic, nullptr);
    control = dynamic_cast<ScriptedControl*>(schematic->m_ctl.control());
    ASSERT_NE(control, nullptr);
    panel = form->CircuitValuesPage();
    ASSERT_NE(panel, nullptr) << "the main window makes its circuit values panel at start";
    // The part table as a run's deck leaves it.
    Ref("R1", "R1", 4);
    // L1, V1 and D1 have a type in the types map but no entry here, so the engine hears them under
    // their own names.
    Ref("C1", "C1", 5);
    Ref("X1", "X1", 57);
    Ref("K1", "K1", 0);
    Ref("Q1", "Q1", 0);
    // The application keeps a plain pointer to this member; TearDown has to clear it before the
    // engine goes.
    form->app().m_engine = &engine;
    panel->m_project = project;
  }
  // Undoes the set-up while the engine member still exists. The form is reset here and not left to
  // the destructor, because members die in reverse order and the engine, declared later, would go
  // first. The live run may have been a local of the test body that is already gone, so its
  // pointer is cleared before the session is ended.
  void TearDown() override {
    if (form) {
      form->app().m_engine = nullptr;
      form->app().m_liveRun = nullptr;
      Live(false);
    }
    // The default locale is shared by the whole process; without this the comma locale test would
    // change the tests after it.
    QLocale::setDefault(QLocale::c());
    form.reset();
    ShellWorld::TearDown();
  }

  // Enters a part under its lower-case name. An entry already there is replaced, which lets a test
  // give R1 another engine name by calling this again.
  void Ref(const std::string& name, const std::string& spice, int type) {
    zantrax::CPartRef ref;
    ref.m_refName = name;
    ref.m_spiceName = spice;
    ref.m_type = static_cast<std::int16_t>(type);
    ref.m_schematic = project->m_schematics.Get(0);
    project->m_partRefs[platform::AsciiLower(name)] = ref;
  }
  // The part types the control reports, and x1's model text before and after its change.
  void Script(ScriptedControl& c) {
    // Looks the name up exactly as spelled and answers 0 for a part not in types, which includes
    // X1, Q1 and K1.
    c.Answer(Id("GetPartType"), [this](const Args& a) {
      const auto found = types.find(a.Text(0));
      return Variant(static_cast<std::int16_t>(found == types.end() ? 0 : found->second));
    });
    // X1 has two texts and the flag picks one; any other part has an empty text.
    c.Answer(Id("GetModelSpiceText"), [this](const Args& a) {
      return Variant(a.Text(0) != "X1" ? std::string() : changed ? after : before);
    });
    // Each value set on X1 flips its text. The first set moves it from before to after, and a
    // second one, as when a change is undone, brings before back. Calls for other parts are
    // recorded but change nothing.
    c.Answer(Id("SetParamValue"), [this](const Args& a) {
      if (a.Text(0) == "X1") changed = !changed;
      return Variant();
    });
    c.Answer(Id("GetParamValue"), [](const Args& a) {
      // The value is answered in the written form of a CValue, not as the plain text "1k".
      zantrax::CValue v(a.Text(0) == "X1" || a.Text(0) == "R1" ? "1k" : "0", zantrax::kTypeReal, 1);
      return Variant(std::string(v.WriteParseTree()));
    });
    // R1 with its resistance, primary and an input, as a resistor's control lists it.
    auto r1 = [](const Args& a) { return Variant(static_cast<std::int16_t>(a.Text(0) == "R1")); };
    // The same 1 or 0 serves as a count and as a yes or no: R1 has one parameter, which is primary
    // and an input, and other parts have none.
    c.Answer(Id("GetParamCount"), r1);
    c.Answer(Id("HasPrimaryParam"), r1);
    c.Answer(Id("IsParamPrimary"), r1);
    c.Answer(Id("IsInputParam"), r1);
    c.Answer(Id("GetParamName"), Variant(std::string("resistance")));
    c.Answer(Id("GetPrimaryParamName"), Variant(std::string("resistance")));
    c.Answer(Id("GetPrimaryParamValue"), Variant(std::string("1k")));
    // Q1's model, which a model text exchanges.
    c.Answer(Id("GetModelName"), [this](const Args& a) {
      return Variant(a.Text(0) == "Q1" ? q1Model : std::string());
    });
    // The model becomes 2N3906 whatever text is passed in; what was really passed has to be
    // checked in the recorded calls.
    c.Answer(Id("SelectModelFromZDF"), [this](const Args& a) {
      if (a.Text(0) == "Q1") q1Model = "2N3906";
      return Variant(std::int16_t{1});
    });
  }
  // The project's run in session (running or paused), or none.
  void Live(bool live, int runState = 0) {
    // Session project, simulating flag and run state are set together so that they agree. Run
    // state 0 is running, 1 paused and 2 no run; with live false the runState argument is ignored.
    form->app().m_sessionProject = live ? project : nullptr;
    form->app().SetSimulating(live);
    project->SetRunState(static_cast<std::uint8_t>(live ? runState : 2));
  }
  // The grid holds these rows; the first one is selected.
  void Rows(const std::vector<std::pair<std::string, std::string>>& rows) {
    // Fills column 0 with "part.parameter" labels and column 1 with values, replacing what an
    // earlier edit left. The arguments of the select call are column, then row, and it is what
    // loads the first row into the panel's edit controls.
    zantrax::ValuesGrid& grid = panel->StringGrid1();
    grid.SetRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      grid.SetCell(0, static_cast<int>(r), rows[r].first);
      grid.SetCell(1, static_cast<int>(r), rows[r].second);
    }
    panel->StringGrid1SelectCell(1, 0);
  }
  // The schematic calls that change values, each with its texts.
  std::vector<std::string> Changes() {
    // Lists the calls in the order made since the last ClearCalls, leaving out the queries the
    // panel also makes. Text arguments are copied, 16-bit ones written as numbers and other types
    // as "?", giving lines such as "SetParamValue R1 resistance 47k 1".
    std::vector<std::string> out;
    for (const auto& call : control->calls()) {
      if (call.name != "SetParamValue" && call.name != "SetPrimaryParamValue" &&
          call.name != "SelectModelFromZDF")
        continue;
      std::string line = call.name;
      for (const Variant& v : call.args)
        line += " " + (v.type() == platform::automation::VarType::Text ? v.text()
                       : v.type() == platform::automation::VarType::I2 ? std::to_string(v.i2())
                                                                      : std::string("?"));
      out.push_back(line);
    }
    return out;
  }
  // The value column of the row now selected, so the result follows the selection.
  std::string Cell() { return panel->StringGrid1().Cell(1, panel->StringGrid1().Row()); }

  std::unique_ptr<zantrax::TMainForm> form;
  zantrax::CCircuitProject* project = nullptr;
  ScriptedControl* control = nullptr;
  zantrax::TFormParameters* panel = nullptr;
  RecordingEngine engine;
  std::map<std::string, int> types{{"R1", 4}, {"C1", 5}, {"L1", 10}, {"V1", 9}, {"D1", 7}};
  // Unless a test replaces them, X1's change is r5 going from 1k to 2k, a change of one resistor
  // line.
  std::string before = SubcircuitText("1k", ""), after = SubcircuitText("2k", "");
  bool changed = false;
  std::string q1Model = "2N3904";
};

// v = c * 10^(2(p - 20)/40) worked by hand; the entry frame shows it, the cell has it in
// engineering form and the engine is sent it.
TEST_F(ParametersPanel, TheTrackBarMovesTheValueByDecadesAroundItsCentre) {
  // For 4.7k, position 40 gives 4700 * 10^1 = 47000 and position 21 gives 4700 * 10^0.05, about
  // 5273.5. A negative value takes the exponent the other way, so a move to the right still raises
  // it: -5 goes to -0.5 at 40 and to -50 at 0. Zero has no decades and moves evenly by (p - 20) /
  // 40: 0.5 at 40 and 0.025 at 21.
  struct Case {
    const char* centre;
    int position;
    double value;
    const char* cell;  // null: not checked
  } cases[] = {
      {"4.7k", 40, 47000, "47k"}, {"4.7k", 0, 470, "470"}, {"4.7k", 21, 5273.5, nullptr},
      {"-5", 40, -0.5, nullptr},  {"-5", 0, -50, nullptr}, {"0", 0, -0.5, nullptr},
      {"0", 40, 0.5, nullptr},    {"0", 21, 0.025, nullptr},
  };
  Live(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.centre) + " at " + std::to_string(c.position));
    // Reloading the row makes the case's value the new centre and brings the bar back to 20;
    // without it each case would start from the result of the one before.
    Rows({{"R1.resistance", c.centre}});
    ASSERT_TRUE(panel->TrackBar1->isEnabled());
    ASSERT_EQ(panel->TrackBar1->value(), 20);
    // Cleared after the row is loaded, so the count below covers the bar's move alone.
    engine.alters.clear();
    panel->TrackBar1->setValue(c.position);
    // The tolerance is relative and tight enough to tell the full value from a rounded text: for
    // 5273.5 it is about 0.53, while a value rounded to 5.27k would be 3.5 away.
    const double tolerance = std::fabs(c.value) * 1e-4;
    EXPECT_NEAR(panel->InputVFrameParam->m_value, c.value, tolerance);
    if (c.cell) {
      EXPECT_EQ(Cell(), c.cell);
    }
    // One move of the bar must send one alter; a second would mean that updating the entry frame
    // had counted as another edit.
    ASSERT_EQ(engine.alters.size(), 1u);
    EXPECT_EQ(engine.alters[0].device, "R1");
    EXPECT_EQ(engine.alters[0].parameter, "resistance");
    EXPECT_NEAR(engine.alters[0].value, c.value, tolerance);
  }
}

TEST_F(ParametersPanel, SelectingARowMovesTheBarHomeAndSendsNothing) {
  Live(true);
  Rows({{"R1.resistance", "1k"}, {"C1.capacitance", "1u"}});
  // Takes the bar away from home, so that selecting the next row has to move it back. This move is
  // an edit of R1 itself, which is why the records are cleared after it.
  panel->TrackBar1->setValue(30);
  control->ClearCalls();
  engine.alters.clear();
  // The bar goes from 30 to 20 here and signals a change. If the panel took that as an edit, the
  // newly selected C1 would be written without the user touching it.
  panel->StringGrid1SelectCell(1, 1);
  EXPECT_EQ(panel->TrackBar1->value(), 20);
  EXPECT_TRUE(Changes().empty());
  EXPECT_TRUE(engine.alters.empty());
  EXPECT_FALSE(panel->m_suppressTrackChange);
  // A row selected with the bar already home leaves no suppression behind: the next move counts.
  panel->StringGrid1SelectCell(1, 1);
  // From 1u, position 40 is one decade up, 10u. A suppression left set would swallow this move and
  // leave the list empty.
  panel->TrackBar1->setValue(40);
  EXPECT_EQ(Changes(), std::vector<std::string>{"SetParamValue C1 capacitance 10u 1"});
}

TEST_F(ParametersPanel, AChangeGoesToTheSchematicAndToTheEngineOnlyWhileInSession) {
  Rows({{"R1.resistance", "4.7k"}});
  panel->TrackBar1->setValue(40);
  EXPECT_EQ(Changes(), std::vector<std::string>{"SetParamValue R1 resistance 47k 1"});
  EXPECT_TRUE(engine.alters.empty()) << "no run: nothing for the engine";

  Live(true);
  control->ClearCalls();
  // The first half left 47k in the cell; the row goes back to 4.7k so that the same move gives the
  // same text.
  Rows({{"R1.resistance", "4.7k"}});
  panel->TrackBar1->setValue(40);
  EXPECT_EQ(Changes(), std::vector<std::string>{"SetParamValue R1 resistance 47k 1"});
  ASSERT_EQ(engine.alters.size(), 1u);
  EXPECT_EQ(engine.alters[0].device, "R1");
  EXPECT_EQ(engine.alters[0].parameter, "resistance");
  EXPECT_DOUBLE_EQ(engine.alters[0].value, 47000);
}

TEST_F(ParametersPanel, ValueTextsKeepTheirPointUnderACommaLocale) {
  // German writes 4,7k. The second edit, 470 up to 4.7k, is the one whose result has a point to
  // lose; the first shows that a centre of 4.7k is still read as 4700.
  QLocale::setDefault(QLocale(QLocale::German));
  Rows({{"R1.resistance", "4.7k"}});
  panel->TrackBar1->setValue(40);
  Rows({{"R1.resistance", "470"}});
  panel->TrackBar1->setValue(40);
  EXPECT_EQ(Changes(), (std::vector<std::string>{"SetParamValue R1 resistance 47k 1",
                                                 "SetParamValue R1 resistance 4.7k 1"}));
}

TEST_F(ParametersPanel, APrimaryValueIsSentUnderTheNameOfThePartsType) {
  // The engine's parameter name follows from the type number the control reports for the part.
  // D1's type has no name of its own here, so an empty one is sent.
  struct Case {
    const char* part;
    const char* typed;
    const char* parameter;
    double value;
  } cases[] = {
      {"C1", "1u", "Capacitance", 1e-6}, {"R1", "2k", "Resistance", 2000},
      {"L1", "3m", "Inductance", 3e-3},  {"V1", "5", "DC", 5},
      {"D1", "2", "", 2},
  };
  Live(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    control->ClearCalls();
    engine.alters.clear();
    // A label that ends at the point, such as "C1.", has no parameter name and stands for the
    // part's primary value.
    Rows({{std::string(c.part) + ".", "1"}});
    panel->editValue()->setText(c.typed);
    panel->LMDSpeedButtonEnterClick();
    // The schematic gets the text as typed, through the primary call, which takes no parameter
    // name, while the engine gets the number: "1u" and 1e-6.
    EXPECT_EQ(Changes(), std::vector<std::string>{"SetPrimaryParamValue " + std::string(c.part) +
                                                  " " + c.typed});
    ASSERT_EQ(engine.alters.size(), 1u);
    EXPECT_EQ(engine.alters[0].device, c.part);
    EXPECT_EQ(engine.alters[0].parameter, c.parameter);
    EXPECT_NEAR(engine.alters[0].value, c.value, c.value * 1e-12);
  }
}

TEST_F(ParametersPanel, TheEngineHearsThePartsDeviceNameOrItsOwnWithoutAnEntry) {
  Live(true);
  // Replaces R1's entry, so the part and its engine device now have different names. R7 is
  // deliberately given no entry.
  Ref("R1", "R1_2", 4);
  Rows({{"R1.resistance", "1k"}, {"R7.resistance", "1k"}});
  panel->TrackBar1->setValue(40);
  panel->StringGrid1SelectCell(1, 1);
  panel->TrackBar1->setValue(0);
  ASSERT_EQ(engine.alters.size(), 2u);
  EXPECT_EQ(engine.alters[0].device, "R1_2");
  EXPECT_EQ(engine.alters[1].device, "R7") << "a part missing from the table";
  // The schematic goes on hearing the part's own name, R1, not the device name R1_2. The values
  // are one decade up and one down from 1k.
  EXPECT_EQ(Changes(), (std::vector<std::string>{"SetParamValue R1 resistance 10k 1",
                                                 "SetParamValue R7 resistance 100 1"}));
}

TEST_F(ParametersPanel, ASubcircuitPartAltersTheDevicesItsChangeReaches) {
  Live(true);
  Rows({{"X1.r", "1k"}});
  // Setting r on X1 switches its model text from before to after. Comparing the two finds the r5
  // line changed, so r5 is altered and not X1: r5 inside x1 is addressed as r:xx1:5, and its new
  // value 2k is read as 2000.
  panel->editValue()->setText("2k");
  panel->LMDSpeedButtonEnterClick();
  ASSERT_EQ(engine.alters.size(), 1u);
  EXPECT_EQ(engine.alters[0].device, "r:xx1:5");
  EXPECT_EQ(engine.alters[0].parameter, "resistance");
  EXPECT_DOUBLE_EQ(engine.alters[0].value, 2000);
  EXPECT_EQ(Changes(), std::vector<std::string>{"SetParamValue X1 r 2k 1"});
  EXPECT_FALSE(form->m_deferredSubcktAlert);

  // A model parameter: each parameter of the changed model line.
  engine.alters.clear();
  // The first edit left the flag set. It has to be cleared, or the control would show the changed
  // text first and the comparison would run backwards.
  changed = false;
  after = ".subckt x1 1 2\nr5 1 2 1k\nq1 1 2 0 qn\n.model qn npn bf=200\n.ends\n";
  Rows({{"X1.bf", "100"}});
  // The bar itself gives 100 * 10^0.3, about 199.5. The engine must get 200, which shows that the
  // value is read from the changed model line and not from the bar.
  panel->TrackBar1->setValue(26);
  ASSERT_EQ(engine.alters.size(), 1u);
  EXPECT_EQ(engine.alters[0].device, "q:xx1:n");
  EXPECT_EQ(engine.alters[0].parameter, "bf");
  EXPECT_DOUBLE_EQ(engine.alters[0].value, 200);
}

TEST_F(ParametersPanel, ASubcircuitChangeTheRunCannotTakeIsUndoneAndTold) {
  // In the first case a node of q1 changes from 0 to 3, in the second the text gains a line;
  // neither is a new value for an existing device. The third has no session, where a change to X1
  // is refused as well.
  struct Case {
    const char* what;
    std::string after;
    bool live;
  } cases[] = {
      {"a transistor line", ".subckt x1 1 2\nr5 1 2 1k\nq1 1 2 3 qn\n.model qn npn bf=100\n.ends\n",
       true},
      {"an added line", SubcircuitText("1k", "r6 1 0 1k\n"), true},
      {"no run", SubcircuitText("1k", "r6 1 0 1k\n"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Live(c.live);
    control->ClearCalls();
    engine.alters.clear();
    platform::testing::Messages().Clear();
    changed = false;
    after = c.after;
    Rows({{"X1.r", "1k"}});
    panel->editValue()->setText("2k");
    panel->LMDSpeedButtonEnterClick();
    EXPECT_TRUE(engine.alters.empty());
    // The second call puts the old value back. It also flips the scripted text back to before, so
    // the schematic ends as it began.
    EXPECT_EQ(Changes(), (std::vector<std::string>{"SetParamValue X1 r 2k 1",
                                                   "SetParamValue X1 r 1k 1"}));
    // The handler just sets the flag and starts the timer. The message box waits for the timer,
    // since a modal box opened inside the edit handler would run events in the middle of the edit.
    EXPECT_TRUE(form->m_deferredSubcktAlert);
    EXPECT_TRUE(form->TimerClose->isActive());
    EXPECT_TRUE(platform::testing::Messages().messages.empty()) << "not from inside the handler";
    // The timer's handler is called directly, so the test need not wait for it to fire.
    form->TimerCloseTimer();
    ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
    EXPECT_EQ(platform::testing::Messages().Last().text,
              "Can't modify this parameterized subcircuit part property.\nYou must restart the "
              "simulation to modify it.");
    EXPECT_EQ(platform::testing::Messages().Last().caption, "Alert");
  }
}

TEST_F(ParametersPanel, ACouplingChangedWhileRunningPausesStepsAndGoesOn) {
  std::vector<std::string> commands;
  // The hooks note the commands in order, since the step has to come before the run goes on.
  form->onStep = [&] { commands.push_back("Step"); };
  form->onGo = [&] { commands.push_back("Go"); };
  CountingRun run(project);
  form->app().m_liveRun = &run;

  struct Case {
    const char* what;
    bool live;
    int runState;
    int pauses;
    std::vector<std::string> commands;
  } cases[] = {
      {"running", true, 0, 1, {"Step", "Go"}},
      {"paused", true, 1, 0, {}},
      {"idle", false, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Live(c.live, c.runState);
    run.pauses = 0;
    commands.clear();
    control->ClearCalls();
    Rows({{"K1.k", "0.5"}});
    panel->editValue()->setText("0.9");
    panel->LMDSpeedButtonEnterClick();
    EXPECT_EQ(Changes(), std::vector<std::string>{"SetParamValue K1 k 0.9 1"});
    EXPECT_EQ(run.pauses, c.pauses);
    // Pausing leaves a step pending for the idle work to carry out; with no pause nothing may be
    // pending, or a paused run would start by itself.
    EXPECT_EQ(form->app().m_stepPending, c.pauses > 0);
    // Step and Go are carried out from idle work. Two passes are enough for both, and in the other
    // two states they must add nothing.
    form->OnIdleWork();
    form->OnIdleWork();
    EXPECT_EQ(commands, c.commands);
  }
}

TEST_F(ParametersPanel, ModelTransistorTypeAndPlainRowsSetUpTheirControls) {
  // Asks whether a control would be seen if the panel were, so the checks hold although this test
  // never opens the panel's page.
  auto shown = [this](QWidget* w) { return w->isVisibleTo(panel); };
  Rows({{"Q1.model", "QN"}, {"Q1.trantype", "npn"}, {"gain", "3"}});
  EXPECT_EQ(panel->paramName()->text(), "Q1.model");
  EXPECT_EQ(panel->editValue()->text(), "QN");
  EXPECT_TRUE(panel->editValue()->isReadOnly());
  EXPECT_TRUE(shown(panel->ctlChooseModel));
  EXPECT_TRUE(panel->ctlChooseModel->isEnabled());
  EXPECT_FALSE(shown(panel->TrackBar1));
  EXPECT_FALSE(shown(panel->InputVFrameParam));
  EXPECT_FALSE(shown(panel->LMDSpeedButtonEnter));
  Live(true);
  // The row is selected again because the session began after it was loaded; the button is checked
  // as a fresh selection sets it.
  panel->StringGrid1SelectCell(1, 0);
  EXPECT_FALSE(panel->ctlChooseModel->isEnabled()) << "no model choice during a run";
  Live(false);

  panel->StringGrid1SelectCell(1, 1);
  EXPECT_EQ(panel->paramName()->text(), "Q1.trantype (read only)");
  EXPECT_TRUE(panel->editValue()->isReadOnly());
  EXPECT_FALSE(panel->ctlChooseModel->isEnabled());
  EXPECT_FALSE(panel->TrackBar1->isEnabled());

  // A plain name edits nothing: no parameter of the last part is reached through it.
  panel->StringGrid1SelectCell(1, 2);
  EXPECT_EQ(panel->paramName()->text(), "gain");
  EXPECT_EQ(std::string(panel->m_paramName), "");
  // The casts give the list one element type; without them the differing widget classes could not
  // share one initializer list.
  for (QWidget* w : {static_cast<QWidget*>(panel->editValue()),
                     static_cast<QWidget*>(panel->TrackBar1),
                     static_cast<QWidget*>(panel->LMDSpeedButtonEnter),
                     static_cast<QWidget*>(panel->ctlChooseModel),
                     static_cast<QWidget*>(panel->InputVFrameParam->LMDEditInputV)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  control->ClearCalls();
  // Setting the text and calling the handler work even on disabled widgets. This checks that the
  // handlers themselves refuse a row without a parameter and do not rely on the controls being
  // disabled.
  panel->editValue()->setText("5");
  panel->LMDSpeedButtonEnterClick();
  panel->TrackBar1->setValue(30);
  EXPECT_TRUE(Changes().empty());
  // Nor does a model row take its read-only name as a value.
  panel->StringGrid1SelectCell(1, 0);
  // The edit box now holds the model's name. Entered as a value, it would be written to the
  // schematic as if it were a number or text for a parameter.
  panel->LMDSpeedButtonEnterClick();
  EXPECT_TRUE(Changes().empty());
}

// The program's starter database has both transistors' rows; the chooser is the test's.
TEST_F(ParametersPanel, TheChosenModelGoesToEverySchematicOfTheProjectAndIntoTheGrid) {
  ASSERT_TRUE(form->m_database.IsOpen());
  // Adds a second schematic, whose control is scripted on creation like the first, so the test can
  // tell a change to the whole project from one to a single schematic.
  form->RunMenuHandler("NewSchematicClick");
  ASSERT_EQ(project->m_schematics.Count(), 2);
  std::vector<ScriptedControl*> controls;
  for (zantrax::CCktDoc* doc : project->m_schematics) {
    ASSERT_NE(doc->GetSchematicForm(), nullptr);
    controls.push_back(dynamic_cast<ScriptedControl*>(doc->GetSchematicForm()->m_ctl.control()));
    ASSERT_NE(controls.back(), nullptr);
  }
  // The choosers are shared by the whole program. They are saved here and put back after the last
  // click, because the test's lambda refers to locals that end with the test.
  const zantrax::shell::PartChoosers installed = zantrax::shell::Choosers();
  // Empty at first, which stands for a chooser closed without a choice.
  std::optional<std::string> answer;
  std::vector<std::string> categories;
  zantrax::shell::Choosers().chooseModel = [&](std::string_view category) {
    categories.emplace_back(category);
    return answer;
  };
  // Gives a text that differs from the model's name, so the expected calls show that the text is
  // what reaches the controls.
  form->modelTextOf = [](const std::string& model) { return "(model text of " + model + ")"; };
  zantrax::ProjectsContext::Get().circuitValuesPanel = panel;
  // Collects the selections over both controls; one line from each is expected, and a schematic
  // left out would shorten the list.
  auto selections = [&] {
    std::vector<std::string> out;
    for (ScriptedControl* c : controls)
      for (const auto& call : c->CallsOf(Id("SelectModelFromZDF")))
        out.push_back(call.args[0].text() + " " + call.args[1].text());
    return out;
  };

  Rows({{"Q1.model", "2N3904"}});
  panel->ctlChooseModelClick();
  EXPECT_EQ(categories.size(), 1u) << "the chooser was asked";
  EXPECT_TRUE(selections().empty()) << "no model chosen: nothing changes";
  EXPECT_EQ(Cell(), "2N3904");

  answer = "2N3906";
  panel->ctlChooseModelClick();
  zantrax::shell::Choosers() = installed;
  EXPECT_EQ(selections(), (std::vector<std::string>{"Q1 (model text of 2N3906)",
                                                    "Q1 (model text of 2N3906)"}));
  // Each schematic's form had the text first, for the control's import.
  for (ScriptedControl* c : controls)
    EXPECT_FALSE(c->CallsOf(Id("BeginTransferZDF")).empty());
  EXPECT_EQ(panel->StringGrid1().Cell(0, panel->StringGrid1().Row()), "Q1.model");
  // The label is still Q1.model and the selection has stayed on it, so the cell and the edit box
  // both show the new name without another click.
  EXPECT_EQ(Cell(), "2N3906");
  EXPECT_EQ(panel->editValue()->text(), "2N3906");
}

TEST_F(ParametersPanel, TextThatIsNoNumberChangesNothingAndTheBoxShowsTheValueAgain) {
  Rows({{"R1.resistance", "1k"}});
  panel->editValue()->setText("abc");
  // "abc" must be turned away before anything is sent; the box then goes back to 1k and so agrees
  // with the cell again.
  panel->LMDSpeedButtonEnterClick();
  EXPECT_TRUE(Changes().empty());
  EXPECT_EQ(panel->editValue()->text(), "1k");
  EXPECT_EQ(Cell(), "1k");
}

TEST_F(ParametersPanel, APartClickedInTheSchematicSelectsItsOwnRowOfTheProgramsPanel) {
  zantrax::ProjectsContext::Get().circuitValuesPanel = panel;
  // R12 stands ahead of R1 on purpose: matching by the beginning of the name would stop at row 0
  // instead of row 2. Row 1 is selected first so that the selection has to move.
  Rows({{"R12.resistance", "1k"}, {"C1.capacitance", "1u"}, {"R1.resistance", "2k"}});
  panel->StringGrid1SelectCell(1, 1);
  zantrax::shell::SetActivePart("R1");
  EXPECT_EQ(panel->grid()->currentRow(), 2);
  EXPECT_EQ(panel->paramName()->text(), "R1.resistance");
  EXPECT_EQ(std::string(panel->m_partName), "R1");
  EXPECT_DOUBLE_EQ(panel->m_paramValue, 2000);
  EXPECT_EQ(std::string(project->m_selectedPart), "R1");
}

// ---- Driven as a user drives it.

class ParametersPanelDriven : public ParametersPanel {
 protected:
  void SetUp() override {
    ParametersPanel::SetUp();
    // A fatal assertion in the base set-up returns from that function alone. Without this check
    // the clicks below would go through pointers that may still be null.
    if (HasFatalFailure()) return;
    QTest::mouseClick(form->LMDSpeedButtonCircuit, Qt::LeftButton);
    ASSERT_TRUE(panel->isVisible());
    Rows({{"C1.capacitance", "1u"}, {"R1.resistance", "1k"}});
    control->ClearCalls();
  }
  // The item's rectangle is in the coordinates of the grid's viewport, so the click has to go to
  // the viewport and not to the grid. The row must exist, as its item is used unchecked.
  void ClickRow(int row) {
    const QRect cell = panel->grid()->visualItemRect(panel->grid()->item(row, 0));
    QTest::mouseClick(panel->grid()->viewport(), Qt::LeftButton, {}, cell.center());
  }
};

TEST_F(ParametersPanelDriven, ATypedValueThenTheBarsArrowKeyChangeTheResistor) {
  ClickRow(1);
  EXPECT_EQ(panel->paramName()->text(), "R1.resistance");
  panel->editValue()->setFocus();
  panel->editValue()->selectAll();
  QTest::keyClicks(panel->editValue(), "2k");
  QTest::keyClick(panel->editValue(), Qt::Key_Return);
  EXPECT_EQ(Cell(), "2k");
  EXPECT_EQ(Changes(), std::vector<std::string>{"SetParamValue R1 resistance 2k 1"});
  // A typed value becomes the new centre, so the bar stays home and its next step counts from 2k.
  EXPECT_EQ(panel->TrackBar1->value(), 20);

  control->ClearCalls();
  panel->TrackBar1->setFocus();
  // One key press is one position: 2000 * 10^0.05, about 2244.04. The entry frame keeps that
  // value, while the cell and the schematic get it as 2.24k.
  QTest::keyClick(panel->TrackBar1, Qt::Key_Right);
  EXPECT_EQ(panel->TrackBar1->value(), 21);
  EXPECT_NEAR(panel->InputVFrameParam->m_value, 2000 * std::pow(10.0, 0.05), 0.01);
  EXPECT_EQ(Cell(), "2.24k");
  EXPECT_EQ(Changes(), std::vector<std::string>{"SetParamValue R1 resistance 2.24k 1"});
}

TEST_F(ParametersPanelDriven, ARowReachedByTheArrowKeysIsTheOneEdited) {
  ClickRow(0);
  EXPECT_EQ(panel->paramName()->text(), "C1.capacitance");
  panel->grid()->setFocus();
  // Moves the row without a mouse click, so the panel has to follow the grid's current row. If it
  // did not, the bar's move below would change C1.
  QTest::keyClick(panel->grid(), Qt::Key_Down);
  ASSERT_EQ(panel->grid()->currentRow(), 1);
  EXPECT_EQ(panel->paramName()->text(), "R1.resistance");
  EXPECT_EQ(panel->editValue()->text(), "1k");
  panel->TrackBar1->setValue(40);
  EXPECT_EQ(Changes(), std::vector<std::string>{"SetParamValue R1 resistance 10k 1"});
}

TEST_F(ParametersPanelDriven, EscapeGivesTheValueBackAndAStepButtonSendsTheSteppedValue) {
  ClickRow(1);
  panel->editValue()->setFocus();
  panel->editValue()->selectAll();
  QTest::keyClicks(panel->editValue(), "5k");
  // Escape drops the typed text before it is committed, so the box returns to the cell's 1k and
  // the schematic hears nothing.
  QTest::keyClick(panel->editValue(), Qt::Key_Escape);
  EXPECT_EQ(panel->editValue()->text(), "1k");
  EXPECT_TRUE(Changes().empty());

  // The frame's step buttons change a unit of the leading decade: 1k up to 2k.
  zantrax::TInputVFrame1* frame = panel->InputVFrameParam;
  ASSERT_TRUE(frame->isVisible());
  QToolButton* up = nullptr;
  // Tries all six buttons and finds the upward one by its effect. The value carries over from one
  // button to the next, so it is read again before each click.
  for (QToolButton* b : {frame->LMDSpeedButton1, frame->LMDSpeedButton2, frame->LMDSpeedButton3,
                         frame->LMDSpeedButton4, frame->LMDSpeedButton5, frame->LMDSpeedButton6}) {
    control->ClearCalls();
    const double before = frame->m_value;
    QTest::mouseClick(b, Qt::LeftButton);
    // A whole unit up at the start of a decade doubles the value, 1k to 2k, which passes the
    // factor 1.5; a step in a lower digit stays below it.
    if (frame->m_value > before * 1.5) up = b;
    const std::vector<std::string> changes = Changes();
    ASSERT_FALSE(changes.empty()) << b->objectName().toStdString();
    // The schematic and the cell must both have the frame's own text, so the three cannot drift
    // apart after a step.
    EXPECT_EQ(changes.back(), "SetParamValue R1 resistance " + frame->GetValueText() + " 1");
    EXPECT_EQ(Cell(), frame->GetValueText());
  }
  EXPECT_NE(up, nullptr) << "no step went up by a whole unit";
}

TEST_F(ParametersPanelDriven, TheModesRefillTheGridAndXHidesThePanelButKeepsIt) {
  zantrax::ProjectsContext::Get().circuitValuesPanel = panel;
  for (QRadioButton* mode : {panel->showSome(), panel->showAll(), panel->showFew()}) {
    // Rows for parts the project does not have: if a mode failed to refill the grid, they would
    // still be there.
    Rows({{"Z9.none", "1"}, {"Z8.none", "1"}});
    QTest::mouseClick(mode, Qt::LeftButton);
    ASSERT_TRUE(mode->isChecked());
    // The project listed its own parts in place of the rows that were there.
    std::vector<std::string> labels;
    for (int r = 0; r < panel->grid()->rowCount(); ++r)
      labels.push_back(panel->StringGrid1().Cell(0, r));
    // The scripted control gives R1 one parameter and Q1 a model name and nothing for other parts,
    // so these two rows are the whole list in each of the three modes.
    EXPECT_EQ(labels, (std::vector<std::string>{"Q1.model", "R1.resistance"}))
        << mode->text().toStdString();
  }
  // The guarded pointer turns null when the panel is destroyed, which tells a hidden panel from a
  // freed one; a plain pointer could not be checked after that.
  QPointer<zantrax::TFormParameters> kept(panel);
  QTest::mouseClick(panel->LMDButtonClose, Qt::LeftButton);
  EXPECT_EQ(form->PageControlTabSheet->width(), 0) << "the side panel is hidden";
  ASSERT_FALSE(kept.isNull());
  EXPECT_EQ(form->CircuitValuesPage(), panel);
  EXPECT_TRUE(panel->m_mayBeFreed);
  // The main window's own Hide frees it.
  QTest::mouseClick(form->LMDSpeedButtonCircuit, Qt::LeftButton);
  // The panel is opened again first, since the click before had hidden the side panel.
  QTest::mouseClick(form->LMDSpeedButtonHide, Qt::LeftButton);
  EXPECT_TRUE(kept.isNull());
  // The panel is gone, so the fixture's pointer is cleared and nothing later can follow it.
  panel = nullptr;
}

TEST_F(ParametersPanelDriven, TheNameBoxTakesTheEditShortcutsWhileItHasTheFocus) {
  auto* cut = form->findChild<QAction*>("MenuItemCut");
  ASSERT_NE(cut, nullptr);
  ASSERT_FALSE(cut->shortcut().isEmpty());
  // A widget gets the keyboard focus only in the active window, and the focus change is then
  // delivered by running the events.
  QApplication::setActiveWindow(form.get());
  panel->paramName()->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(panel->paramName()->hasFocus());
  // While the menu action holds the shortcut, the key combination would go to the menu and not to
  // the name box. It has to come back once the focus moves on, or the menu would lose it for good.
  EXPECT_TRUE(cut->shortcut().isEmpty());
  panel->editValue()->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(cut->shortcut(), QKeySequence("Ctrl+X"));
}

TEST_F(ParametersPanelDriven, F1ShowsThePanelsHelpTopic) {
  platform::RecordingHelpSink help;
  platform::HelpSink* previous = platform::SetHelpSink(&help);
  panel->editValue()->setFocus();
  QTest::keyClick(panel->editValue(), Qt::Key_F1);
  // The earlier sink is put back before the checks, because a failed assertion would leave the
  // test with the program still pointing to the local one.
  platform::SetHelpSink(previous);
  ASSERT_EQ(help.requests.size(), 1u);
  EXPECT_EQ(help.requests[0].kind, platform::HelpRequest::Kind::Context);
  EXPECT_EQ(help.requests[0].context, 607u);
  EXPECT_EQ(help.requests[0].helpFile, form->app().m_helpFile);
}

}  // namespace
}  // namespace zxtest
