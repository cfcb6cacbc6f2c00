// The function generator, power supply, switch and fuse instruments in the program as it starts
// for a user, on ngspice through the engine library with the real schematic control: a bound
// generator part driving an RC, its frequency and waveform changed while a step has paused the
// run; a generator added from "Add Meter" and retuned through its frame while paused; a
// bound generator's waveform handed to a source part as its transient; the conflicts
// with a schematic source before a run; a regulated supply retuned while
// paused and an unregulated one sagging to its voltage at its rated current; a switch part
// opened by its control's event, or in its frame, while paused; the starter fuse placed
// from the parts database blowing on a ramp past its threshold; and, with the engine's calls
// observed, the switch frame's choices outside a run reaching the part and the next run only,
// a switch saved in either state running so, and a supply frame from "Add Meter" sending
// nothing before its run and retuning it while paused.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "OutsideCircuits.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "RealEngineSupport.h"
#include "SchematicEvents.h"
#include "SchematicJobs.h"
#include "SessionCallbacks.h"
#include "StarterProgramFixture.h"
#include "TSchematicForm.h"
#include "common/SkemoraDispatch.h"
#include "zantrax/instrument_views/Forminstrumentholder.h"
#include "zantrax/instrument_views/FuncGeneratorFrame.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/PSFrame.h"
#include "zantrax/instrument_views/Switchframe.h"
#include "zantrax/instruments/SourceInstruments.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CircuitProjectSimIF;
using zantrax::InstrumentKind;
using zantrax::TFuncGeneratorInstrument;
using zantrax::TFuseInstrument;
using zantrax::TPSInstrument;
using zantrax::TSwitchInstrument;

// ---- Circuits the control reads.

// The end of the element that begins at `from`, past its closing parenthesis.
std::size_t ElementEnd(const std::string& text, std::size_t from) {
  // `from` must stand on an opening parenthesis, so that the depth comes back to 0 at that
  // element's own close. In `(a "x)" (b))` from 0 the parenthesis inside the quotes is passed
  // over, `(b` takes the depth to 2, and the last character, at 11, brings it to 0: the answer is
  // 12.
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // An escaped character is skipped together with its backslash; otherwise an escaped quote
      // would end the string early and the parentheses after it would be counted wrongly.
      if (c == '\\')
        ++i;
      else if (c == '"')
        quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return i + 1;
    }
  }
  // Text that ends before the element closes. In ReplaceBehavior the count worked out from npos is
  // then clipped by substr and replace to the end of the text.
  return std::string::npos;
}

// The drawn part's behaviour element replaced by another.
std::string ReplaceBehavior(std::string text, const std::string& element, const std::string& ref,
                            const std::string& replacement) {
  // The trailing space ends the element's name, so a longer name with the same beginning does not
  // match.
  const std::string head = "(" + element + " ";
  // The search goes on one character past the last match, not past its element, so elements nested
  // in a rejected one are tried as well.
  for (std::size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
    const std::size_t end = ElementEnd(text, at);
    // The part is known by its title with both quotes, so that looking for R1 does not stop at
    // R10. The first element that matches is replaced and the search ends there.
    if (text.substr(at, end - at).find("(prop title \"" + ref + "\")") != std::string::npos)
      return text.replace(at, end - at, replacement);
  }
  // A fatal assertion needs a function returning void, so the failure is added and the text goes
  // back as it came; the test then runs on with the drawn part.
  ADD_FAILURE() << "no " << element << " of " << ref;
  return text;
}

// One modelpin per name, ordinals counted from 0 in list order: {"+", "-"} gives "+" ordinal 0 and
// "-" ordinal 1. The same name serves as the symbol's pin, which ties the model to the drawn part,
// so the names must be those the drawn symbol has.
std::string ModelPins(const std::vector<std::string>& pins) {
  std::string text;
  for (std::size_t i = 0; i < pins.size(); ++i)
    text += " (modelpin(prop name \"" + pins[i] + "\") (prop ordinal " + std::to_string(i) +
            ") (prop symbolPin \"" + pins[i] +
            "\") (prop active 1)(prop groupClass 0)(prop bitNumber -1) (prop pinclass 0) (prop "
            "direction 3))\n";
  return text;
}

// The element is left open: the caller appends its pins and other properties and then the closing
// parenthesis. `title` and `ref` differ for a subcircuit, where the title is the subcircuit's
// name, as in "sw_switch" for part S1.
std::string BehaviorHead(const char* element, const char* type, const std::string& title,
                         const std::string& ref) {
  return std::string("(") + element + " (prop DeviceType \"" + type + "\")(prop title \"" +
         title + "\") (prop refname \"" + ref + "\") (prop refroot \"" + ref +
         "\")   (prop originalTitle \"\")  (prop category \"\") (prop description \"\") (prop "
         "manufacturer \"\") ";
}

// A function generator part FG1 from "in" to ground driving R1 (1 kOhm) into C1 (100 nF).
std::string GeneratorRc() {
  // FG1 is first drawn as a DC source, which gives it a two-pin symbol wired from "in" to ground;
  // then its behaviour is exchanged for the generator's. The pins "+" and "-" keep the wiring.
  const std::string text = DrawnCircuit({{"GND", "GND1", "", {"0"}},
                                         {"VDC", "FG1", "1", {"in", "0"}},
                                         {"R", "R1", "1k", {"in", "out"}},
                                         {"C", "C1", "100n", {"out", "0"}}});
  return ReplaceBehavior(text, "SourceBehavior", "FG1",
                         BehaviorHead("PrimitiveBehavior", "FUNCGENERATOR", "FG1", "FG1") +
                             ModelPins({"+", "-"}) +
                             " (prop modelAvailable false) (prop ModelRequired false))");
}

// V1 (1 V) into R1 and R2 (1 kOhm each), the switch part S1 across R2: a parameterised
// subcircuit "sw_switch" whose resistor is r_closed while IsClosed is 1, else r_open; the part
// stores IsClosed as `state`.
std::string SwitchDivider(const char* state = "1") {
  // S1 is drawn as a resistor to get its wires and then becomes the subcircuit. Closed, its 1 kOhm
  // beside R2 makes 500 Ohm, so "out" is 500 / 1500 = 1/3 V; open, its 1 GOhm hardly loads R2 and
  // "out" is 0.5 V. The switch tests expect these two voltages.
  const std::string text = DrawnCircuit({{"GND", "GND1", "", {"0"}},
                                         {"VDC", "V1", "1", {"in", "0"}},
                                         {"R", "R1", "1k", {"in", "out"}},
                                         {"R", "R2", "1k", {"out", "0"}},
                                         {"R", "S1", "", {"out", "0"}}});
  // A parameter's value as the part stores it. `i` must be the index `definition` gives the same
  // name below: r_open 0, r_closed 1, IsClosed 2.
  auto value = [](const char* name, const char* v, int i) {
    return "(prop \"" + std::string(name) + "\"  (value (prop strValue \"" + v +
           "\") (prop paramIndex " + std::to_string(i) + ")(prop given true)(prop arrayIndex " +
           std::to_string(i) + ")(prop type \"real\"))\n)";
  };
  // A parameter's declaration in the subcircuit. IsClosed is declared with default "1" whatever
  // `state` is, so a state of "0" reaches the run through the part's own value alone.
  auto definition = [](const char* name, const char* v, int i) {
    return " (paramDefn (prop name \"" + std::string(name) +
           "\") (prop description \"\") (prop modelType \"ParamSub\")(prop typValue \"\") (prop "
           "defValue \"" +
           v + "\") (prop units \"\")(prop type 12292) (prop arrayIndex " + std::to_string(i) +
           ") (prop paramID " + std::to_string(i) + ")(prop isInput 1))\n";
  };
  // The two parentheses after the values close the valuearray and the behaviour, so the model
  // definition follows as a second element beside it. In the resistor's expression IsClosed = 1
  // leaves 1*1k + 0*1G = 1 kOhm, and 0 leaves 1 GOhm.
  const std::string behaviour =
      BehaviorHead("ParamSubBehavior", "PARAM_SUBCKT", "sw_switch", "S1") + ModelPins({"1", "2"}) +
      " (prop modelAvailable true) (prop ModelRequired false)(prop modelTypeName "
      "\"sw_switch\")(valuearray " +
      value("r_open", "1G", 0) + value("r_closed", "1k", 1) + value("IsClosed", state, 2) +
      "))\n (ParamSubModelDefn (prop name \"sw_switch\") (prop description \"\") (prop subText "
      "\".subckt sw_switch 1 2\r\nR1 1 2 {IsClosed*r_closed+(1-IsClosed)*r_open}\r\n.ends\r\n\") " +
      definition("r_open", "1G", 0) + definition("r_closed", "1k", 1) +
      definition("IsClosed", "1", 2) + ")\n";
  // R1 and R2 are resistors with the same kind of behaviour element; the title S1 keeps them out
  // of the exchange.
  return ReplaceBehavior(text, "ResistorBehavior", "S1", behaviour);
}

// ---- Reading a run.

struct Point {
  // A time in seconds and the vector's value then.
  double t, v;
};

// An instrument of the project that keeps the newest point of each named vector from every
// results block the run hands its instruments (a live run's results keep only the newest).
class Sampler final : public zantrax::TInstrument {
 public:
  explicit Sampler(std::vector<std::string> vectors)
      : TInstrument(InstrumentKind::Recorder), m_vectors(std::move(vectors)) {}
  // Takes one point per vector and call. Without an index signal, or before it has a value, the
  // block is passed over, because a value without its time is of no use to the checks.
  void TakeValues(zantrax::CSimulationResult* result) override {
    zantrax::TQVSignal* index = result ? result->GetIndexSignal() : nullptr;
    double t = 0;
    if (!index || !index->GetNewestReal(t)) return;
    // A vector the results lack, or one with no value yet, is skipped on its own. Traces may
    // therefore differ in length, and so each point carries its own time.
    for (const std::string& name : m_vectors) {
      zantrax::TQVSignal* s = result->FindSignal(name.c_str());
      double v = 0;
      if (s && s->GetNewestReal(v)) traces[name].push_back({t, v});
    }
  }
  void ComputeAndShow() override {}
  // Filled under the names given to the constructor. A reference to one trace stays valid while
  // others are added, as std::map does not move its elements, so a test can hold one over several
  // steps and see it grow.
  std::map<std::string, std::vector<Point>> traces;

 private:
  std::vector<std::string> m_vectors;
};

// The times the trace crosses zero within [from, to), interpolated between its points.
std::vector<double> Crossings(const std::vector<Point>& trace, double from, double to) {
  // Works on neighbouring points, so a trace of fewer than two gives no crossings.
  std::vector<double> at;
  for (std::size_t i = 1; i < trace.size(); ++i) {
    const Point& a = trace[i - 1];
    const Point& b = trace[i];
    // Both points must lie in the window and their signs must differ. Zero counts as positive, so
    // a point exactly on zero gives one crossing and not two: in -1, 0, 1 the first pair counts
    // and the second does not.
    if (a.t < from || b.t >= to || (a.v < 0) == (b.v < 0) || a.v == b.v) continue;
    // The straight line between the points: -1 at 1 ms and 3 at 2 ms cross at 1 + 1 * 1 / 4 = 1.25
    // ms.
    at.push_back(a.t + (b.t - a.t) * (0 - a.v) / (b.v - a.v));
  }
  return at;
}

// Each crossing after the first lies `spacing` after the one before within `tolerance` of it;
// the count of them.
int SpacedBy(const std::vector<double>& crossings, double spacing, double tolerance) {
  // `tolerance` is a fraction of the spacing: 0.02 of 0.5 ms allows 10 us. With fewer than two
  // crossings nothing is compared here, which is why the callers also demand a least count.
  for (std::size_t i = 1; i < crossings.size(); ++i)
    EXPECT_NEAR(crossings[i] - crossings[i - 1], spacing, spacing * tolerance)
        << "crossing at " << crossings[i];
  return static_cast<int>(crossings.size());
}

// The first point after the time.
Point After(const std::vector<Point>& trace, double time) {
  // Relies on the points being in time order. Callers asking for what follows a pause add 1 ns to
  // its time, so that the point taken at the pause itself, perhaps a rounding error late, is not
  // the answer.
  for (const Point& p : trace)
    if (p.t > time) return p;
  ADD_FAILURE() << "no point after " << time;
  // NaN is near no number, so a caller's EXPECT_NEAR on this point fails too.
  return {time, std::nan("")};
}

// The largest magnitude in [from, to), whichever its sign; 0 when no point lies in the window.
double Peak(const std::vector<Point>& trace, double from, double to) {
  double peak = 0;
  for (const Point& p : trace)
    if (p.t >= from && p.t < to) peak = std::max(peak, std::fabs(p.v));
  return peak;
}

// ---- The program.

class SourceRuns : public RealProgram {
 protected:
  // The circuit written to a file and opened as the user opens it, with a transient to tstop
  // in 1 us steps and nothing else enabled; the new project, or null.
  CCircuitProject* Open(const std::string& name, const std::string& text, const char* tstop) {
    const fs::path dir = TestDir() / ("source_instruments_" + name);
    // Emptied first, so that a circuit left by an earlier run of the test cannot be the one
    // opened.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / (name + ".ckt");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the program opens the file. Binary mode keeps the \r\n inside the switch's subcircuit text
    // as written.
    std::ofstream(file, std::ios::binary) << text;
    if (!app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true)) return nullptr;
    CCircuitProject* project = workspace().GetActiveProject();
    auto* simIF = project ? dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF()) : nullptr;
    if (!simIF) return nullptr;
    // Just the transient is left enabled, so the deck and the points a Sampler gathers belong to
    // one analysis.
    simIF->SetOpEnabled(false);
    simIF->SetACEnabled(false);
    simIF->SetDCEnabled(false);
    simIF->SetTranEnabled(true);
    // Analysis 3 is the transient. Its values are in the order of a .TRAN line: step, stop, start,
    // largest step; a tstop of "10m" reads "1u 10m 0 1u". The largest step of 1 us is what gives
    // the traces enough points for the crossings.
    if (simIF->GetAnalysis(3)->ReadControlLine(std::string("1u ") + tstop + " 0 1u") != 1)
      return nullptr;
    // From here on this project's runs go through `decks`, which keeps the deck texts that Deck()
    // reads.
    simIF->SetEngine(&decks);
    app().m_freeRunInterface = false;
    // The speed bar's step ceiling.
    form->InputVFrameStep->setText("1u");
    form->InputVFrameStepEnterClick();
    (void)project->FindDuplicatePartNames();
    // Step and the tests take a message as a failure or count messages exactly, so whatever the
    // opening reported is dropped here.
    Messages().Clear();
    return project;
  }
  // For a project that Open returned: its first schematic and that schematic's form are taken
  // without a check.
  zantrax::TSchematicForm& FormOf(CCircuitProject& project) {
    return *dynamic_cast<zantrax::TSchematicForm*>(project.m_schematics[0]->GetSchematicForm());
  }
  // The parts job the control's new-part event records, run as the idle pass runs it.
  void Placed(CCircuitProject& project, const std::string& part) {
    // Call this after Open and before looking the part up with FindPartInstrument. The record is
    // made by hand as for a single new part, with newPartCount equal to the number of names.
    zantrax::shell::PendingSchematicRecord record;
    record.project = &project;
    record.partsJobPending = true;
    record.newPartNames = {part};
    record.newPartCount = 1;
    zantrax::shell::ProcessNewParts(FormOf(project), record);
  }
  // A Step of `size`: the run pauses at the end of the step.
  void Step(CCircuitProject& project, const char* size) {
    // Steps add up: two of "4ms" take the run from 0 to 4 ms and on to 8 ms in one session, so
    // what a test changes between them meets a source that is already running.
    project.m_stepSize.SetText(size);
    form->ButtonStepClick();
    QApplication::processEvents();
    // A message during a step fails the test but does not stop it; clearing afterwards keeps the
    // next step from reporting it again.
    for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
    Messages().Clear();
  }
  void TearDown() override {
    // A test may end with its run paused, above all when an assertion stops it halfway, so the
    // session is ended while the form and `decks` still exist. `form` is null when the program did
    // not start.
    if (form) form->ResetClick();
    RealProgram::TearDown();
  }
  // The first deck, the one the run started with, however many steps followed; empty when nothing
  // ran.
  std::string Deck() const { return decks.decks.empty() ? std::string() : decks.decks.front(); }
  // A sampler of the vectors in the project's instrument list.
  Sampler& Sample(CCircuitProject& project, std::vector<std::string> vectors) {
    // The project gets the sampler through AddInstrument, and the tests do not delete it. Call
    // this before the first step, or the points up to then are missed; the reference serves as
    // long as the project holds the instrument.
    auto* sampler = new Sampler(std::move(vectors));
    sampler->SetParent(&project);
    sampler->AssignUniqueRefName(project, "sampler");
    project.AddInstrument(sampler);
    return *sampler;
  }

  DeckWatch decks;
};

// One session runs through three steps of 4 ms: a 1 kHz sine, then 2 kHz, then a square wave. Each
// change is made on the instrument while paused, and its effect is read from the trace after the
// pause.
TEST_F(SourceRuns, ABoundGeneratorDrivesTheRcAndItsChangesReachTheRunningSource) {
  CCircuitProject* project = Open("generator", GeneratorRc(), "10m");
  ASSERT_NE(project, nullptr);
  Placed(*project, "FG1");
  auto* generator = dynamic_cast<TFuncGeneratorInstrument*>(project->FindPartInstrument("FG1"));
  ASSERT_NE(generator, nullptr) << "the part's placement makes its generator";
  EXPECT_TRUE(generator->m_usePart);
  auto* frame = dynamic_cast<zantrax::TFrameFuncGenerator*>(
      static_cast<zantrax::InstrumentFrame*>(generator->m_frame));
  ASSERT_NE(frame, nullptr) << "the bound generator has its frame";
  EXPECT_FALSE(frame->CmbBxNode->isEnabled()) << "the part's pins are its nodes";
  EXPECT_FALSE(frame->CmbBxRef->isEnabled());
  Sampler& sampler = Sample(*project, {"v(in)", "v(out)"});

  Step(*project, "4ms");
  ASSERT_EQ(project->GetRunState(), 1) << "paused";
  EXPECT_TRUE(project->IsInActiveSession());
  // Offset, amplitude and frequency of a generator nobody has changed: 0 V, 1 V, 1 kHz.
  EXPECT_NE(Deck().find("vFG1 in 0 sin (0.000e+00 1.000e+00 1.000e+03)\n"), std::string::npos)
      << Deck();
  // A reference, not a copy: the later steps add their points to this same trace.
  const std::vector<Point>& in = sampler.traces["v(in)"];
  EXPECT_NEAR(Peak(in, 0.2e-3, 4e-3), 1.0, 0.01);
  // A 1 kHz sine crosses zero each 0.5 ms. Between 0.2 and 4 ms that is 0.5, 1.0 and so on to 3.5
  // ms, seven crossings; one at 4 ms itself is not counted on.
  EXPECT_GE(SpacedBy(Crossings(in, 0.2e-3, 4e-3), 0.5e-3, 0.02), 7);
  // The RC's output: 1 / sqrt(1 + (2 pi f RC)^2) of the input at 1 kHz.
  const double gain = 1 / std::sqrt(1 + std::pow(2 * M_PI * 1e3 * 1e-4, 2));
  // RC is 1 kOhm * 100 nF = 0.1 ms, so 2 pi f RC is 0.628 and the gain 1 / sqrt(1.395), about
  // 0.847. The window starts at 2 ms, 20 time constants in, when the starting transient has died
  // away.
  EXPECT_NEAR(Peak(sampler.traces["v(out)"], 2e-3, 4e-3), gain, gain * 0.02);

  // 2 kHz while paused at 4 ms.
  generator->m_frequency = 2000;
  // The field is set first, then sent: the call passes on what the instrument holds at that
  // moment.
  generator->AlterRunningSource();
  Step(*project, "4ms");
  ASSERT_EQ(project->GetRunState(), 1);
  // At 2 kHz the crossings are 0.25 ms apart, and the 3.5 ms window spans 14 such gaps. At least
  // 13 must be found, which leaves room for one lost at an edge whatever the phase after the
  // change.
  EXPECT_GE(SpacedBy(Crossings(in, 4.5e-3, 8e-3), 0.25e-3, 0.02), 13);
  EXPECT_GE(SpacedBy(Crossings(in, 0.2e-3, 4e-3), 0.5e-3, 0.02), 7) << "the past is kept";

  // A square wave while paused at 8 ms: the next block is at one of its levels.
  generator->m_waveform = "square";
  generator->AlterRunningSource();
  Step(*project, "4ms");
  const Point next = After(in, 8e-3 + 1e-9);
  // Either level will do, +1 V or -1 V, because the phase in which the square wave takes over is
  // not part of the test.
  EXPECT_NEAR(std::fabs(next.v), 1.0, 0.01) << "at " << next.t;
  int levels = 0, points = 0;
  for (const Point& p : in)
    if (p.t > 8e-3) ++points, levels += std::fabs(std::fabs(p.v) - 1) < 0.01;
  // With steps of at most 1 us the last 4 ms hold some 4000 points. The 2 % allowed off the levels
  // are for those that fall on the wave's edges.
  EXPECT_GT(points, 1000);
  EXPECT_GT(levels, points * 0.98);
  // The deck still describes the sine, so the new waveform came through the running engine and not
  // through a new netlist.
  EXPECT_EQ(Deck().find("pulse"), std::string::npos) << "the netlist did not change";
}

// The same changes as for the bound generator, made as a user makes them. The test never calls
// AlterRunningSource itself, so the later waveforms show that the frame's controls send their
// changes to the paused run.
TEST_F(SourceRuns, AGeneratorFrameFromAddMeterDrivesItsNodeAndRetunesThePausedRun) {
  CCircuitProject* project = Open(
      "generator_frame",
      // R2 keeps the control from calling "in" a dangling pin.
      DrawnCircuit({{"GND", "GND1", "", {"0"}}, {"R", "R1", "1k", {"in", "0"}},
                    {"R", "R2", "1G", {"in", "0"}}}),
      "10m");
  ASSERT_NE(project, nullptr);
  // The count before adding is also the index of the instrument added next, which is how it is
  // fetched below.
  const int before = project->m_instruments.Count();
  for (QAction* a : form->InstrumentHolder->PopupMenuAddInstruments->actions())
    if (a->text() == "Function Generator") a->trigger();
  QApplication::processEvents();
  ASSERT_EQ(project->m_instruments.Count(), before + 1);
  auto* generator =
      dynamic_cast<TFuncGeneratorInstrument*>(project->m_instruments.Get(before));
  ASSERT_NE(generator, nullptr);
  auto* frame = dynamic_cast<zantrax::TFrameFuncGenerator*>(
      static_cast<zantrax::InstrumentFrame*>(generator->m_frame));
  ASSERT_NE(frame, nullptr) << "the generator has its frame";
  // "in" is the positive box's first item.
  QApplication::setActiveWindow(form.get());
  // Qt gives keyboard focus only to widgets of the active window, so without this wait the focus
  // check on the node box could fail.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  ASSERT_TRUE(frame->isVisible());
  frame->CmbBxNode->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(frame->CmbBxNode->hasFocus());
  // Chosen in the box's drop-down with the mouse.
  QComboBox* box = frame->CmbBxNode;
  QTest::mouseClick(box, Qt::LeftButton);
  QAbstractItemView* view = box->view();
  // The list opens in a window of its own, and its items have a usable place once that window is
  // shown.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  // An item's rectangle is in the viewport's coordinates, so the mouse events go to the viewport
  // and not to the view.
  const QPoint at = view->visualRect(box->model()->index(box->findText("in"), 0)).center();
  QTest::mouseMove(view->viewport(), at);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  ASSERT_EQ(generator->m_posNode, "in");
  // Only the positive node was chosen; the negative one is ground from the start.
  ASSERT_EQ(frame->Title(), "Function Gen (in,0)");
  Sampler& sampler = Sample(*project, {"v(in)"});

  Step(*project, "4ms");
  ASSERT_EQ(project->GetRunState(), 1) << "paused";
  // The source's name is left out of the search, because the generator got its reference name from
  // the program and not from the circuit.
  EXPECT_NE(Deck().find(" in 0 sin (0.000e+00 1.000e+00 1.000e+03)\n"), std::string::npos)
      << Deck();
  const std::vector<Point>& in = sampler.traces["v(in)"];
  EXPECT_GE(SpacedBy(Crossings(in, 0.2e-3, 4e-3), 0.5e-3, 0.02), 7);

  QLineEdit* edit = frame->InputVFrameFreq->LMDEditInputV;
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "2k");
  QTest::keyClick(edit, Qt::Key_Return);
  // "2k" was read with its suffix and taken on Return, before any further step.
  ASSERT_DOUBLE_EQ(generator->m_frequency, 2000);
  Step(*project, "4ms");
  ASSERT_EQ(project->GetRunState(), 1);
  EXPECT_GE(SpacedBy(Crossings(in, 4.5e-3, 8e-3), 0.25e-3, 0.02), 13);

  QTest::mouseClick(frame->LMDSpeedButtonSquare, Qt::LeftButton);
  ASSERT_EQ(generator->m_waveform, "square");
  // 1 ms is enough here, since only the first point after the change is looked at.
  Step(*project, "1ms");
  const Point next = After(in, 8e-3 + 1e-9);
  EXPECT_NEAR(std::fabs(next.v), 1.0, 0.01) << "at " << next.t;
}

// The first part asks the instruments directly, the second goes through the Go button. V1 lies
// between "in" and ground, V2 between "1" and ground.
TEST_F(SourceRuns, ASourceAcrossASchematicSourceIsReportedAndTheRunAsksFirst) {
  CCircuitProject* project =
      Open("conflicts",
           DrawnCircuit({{"GND", "GND1", "", {"0"}},
                         {"VDC", "V1", "1", {"in", "0"}},
                         {"R", "R1", "1k", {"in", "out"}},
                         {"R", "R2", "1k", {"out", "0"}},
                         {"VDC", "V2", "2", {"1", "0"}},
                         {"R", "R3", "1k", {"1", "0"}}}),
           "1m");
  ASSERT_NE(project, nullptr);
  auto& generator = *dynamic_cast<TFuncGeneratorInstrument*>(
      project->NewInstrument(InstrumentKind::FuncGenerator));
  struct Case {
    const char* pos;
    const char* neg;
    bool conflict;
  };
  // The source is found in either polarity. Between "in" and "out" the generator shares just one
  // node with V1, which is no conflict.
  for (const Case& c : {Case{"in", "0", true}, Case{"0", "in", true}, Case{"in", "out", false}}) {
    Messages().Clear();
    generator.SetPosNode(c.pos);
    generator.SetNegNode(c.neg);
    EXPECT_EQ(generator.CheckSourceConflict(), c.conflict) << c.pos << "," << c.neg;
    // The messages were cleared at the start of the pass, so this counts exactly those of one
    // check: one for a conflict, none otherwise.
    ASSERT_EQ(Messages().messages.size(), c.conflict ? 1u : 0u);
    if (!c.conflict) continue;
    EXPECT_EQ(Messages().messages[0].text, "Function Generator across nodes '" +
                                               std::string(c.pos) + "' and '" + c.neg +
                                               "', as well as schematic source 'V1'.");
    EXPECT_EQ(Messages().messages[0].caption, "Warning");
  }
  auto& supply =
      *dynamic_cast<TPSInstrument*>(project->NewInstrument(InstrumentKind::PowerSupply));
  // Only the positive node is set. The negative one stays "NC", and the supply still conflicts
  // with V2, which goes from "1" to ground.
  supply.SetPosNode("1");
  Messages().Clear();
  EXPECT_TRUE(supply.CheckSourceConflict());
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().messages[0].text,
            "Power Supply with positive node '1' and negative node 'NC' conflicts with schematic "
            "source 'V2'.");
  // Taken off the node again, so that the supply adds no report of its own when Go checks the
  // instruments below.
  supply.SetPosNode("NC");

  // Go: the generator across V1 is reported, the run asks, and Yes runs nothing.
  generator.SetPosNode("in");
  // The last case left the generator between "in" and "out"; this puts it back across V1.
  generator.SetNegNode("0");
  Messages().Clear();
  // The answers are used in the order the messages come: Ok for the warning, then Yes to the
  // question whether to abort.
  Messages().Script({platform::Answer::Ok, platform::Answer::Yes});
  ClickGo();
  QApplication::processEvents();
  ASSERT_EQ(Messages().messages.size(), 2u);
  EXPECT_EQ(Messages().messages[0].caption, "Warning");
  EXPECT_EQ(Messages().messages[1].text,
            "Problems with instruments were reported.  Do you wish to abort the simulation");
  // No deck reached the engine, so the run was given up before it started.
  EXPECT_TRUE(decks.decks.empty());
}

// The supply feeds 1 kOhm, so its current in mA equals its voltage in V: 15 V gives 15 mA and 12 V
// gives 12 mA. R2's 1 GOhm adds next to nothing.
TEST_F(SourceRuns, ARegulatedSupplyHoldsItsVoltageAndTakesANewOneWhilePaused) {
  CCircuitProject* project = Open(
      "regulated",
      DrawnCircuit({{"GND", "GND1", "", {"0"}}, {"R", "R1", "1k", {"1", "0"}},
                    {"R", "R2", "1G", {"1", "0"}}}),
      "2m");
  ASSERT_NE(project, nullptr);
  auto& supply =
      *dynamic_cast<TPSInstrument*>(project->NewInstrument(InstrumentKind::PowerSupply));
  supply.SetPosNode("1");
  Sampler& sampler = Sample(*project, {"v(1)"});
  Step(*project, "1ms");
  ASSERT_EQ(project->GetRunState(), 1);
  // A regulated supply has a series resistance of 1e-12 Ohm, which at 15 mA drops far less than
  // the 0.1 % allowed below.
  EXPECT_NE(Deck().find("vplusinst 1 1_0 1.500e+01\nrserPlusinst 1_0 0 1.000e-12\n"
                        "rparPlusinst 1 0 1.000e+12\n"),
            std::string::npos)
      << Deck();
  EXPECT_NEAR(supply.m_outputVoltage, 15.0, 15.0 * 1e-3);
  // The magnitude is compared, as the sign depends on the direction in which the current is
  // counted.
  EXPECT_NEAR(std::fabs(supply.m_positiveCurrent), 15e-3, 15e-3 * 1e-3);

  supply.m_voltage = 12;
  supply.AlterRunningSource();
  // This step goes from 1 ms to the transient's end at 2 ms.
  Step(*project, "1ms");
  const Point next = After(sampler.traces["v(1)"], 1e-3 + 1e-9);
  EXPECT_NEAR(next.v, 12.0, 12.0 * 1e-3) << "at " << next.t;
  EXPECT_NEAR(supply.m_outputVoltage, 12.0, 12.0 * 1e-3);
  EXPECT_NEAR(std::fabs(supply.m_positiveCurrent), 12e-3, 12e-3 * 1e-3);
}

// 5 % of 15 V at 1 A makes a series resistance of 0.75 V / 1 A = 0.75 Ohm. The load of 15 Ohm
// draws the rated 1 A at 15 V, so that is what remains at the output, with the 0.75 V lost inside
// the supply.
TEST_F(SourceRuns, AnUnregulatedSupplyFallsToItsVoltageAtItsRatedCurrent) {
  CCircuitProject* project = Open(
      "unregulated",
      DrawnCircuit({{"GND", "GND1", "", {"0"}}, {"R", "R1", "15", {"1", "0"}},
                    {"R", "R2", "1G", {"1", "0"}}}),
      "1m");
  ASSERT_NE(project, nullptr);
  auto& supply =
      *dynamic_cast<TPSInstrument*>(project->NewInstrument(InstrumentKind::PowerSupply));
  supply.SetPosNode("1");
  supply.m_regulated = false;  // 15 V, 5 %, 1 A, no ripple
  Sampler& sampler = Sample(*project, {"v(1)"});
  // Runs the transient to its end without a pause, so the last point is the settled voltage.
  form->RunBatchClick();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  EXPECT_NE(Deck().find("rserPlusinst 1_0 0 7.500e-01"), std::string::npos) << Deck();
  const std::vector<Point> v1 = sampler.traces["v(1)"];
  ASSERT_FALSE(v1.empty());
  EXPECT_NEAR(v1.back().v, 15.0, 15.0 * 5e-3);
  EXPECT_NEAR(supply.m_outputVoltage, 15.0, 15.0 * 5e-3);
}

TEST_F(SourceRuns, ASwitchPartOpenedByItsEventWhilePausedMovesTheDividersMiddle) {
  CCircuitProject* project = Open("switch", SwitchDivider(), "2m");
  ASSERT_NE(project, nullptr);
  Placed(*project, "S1");
  auto* sw = dynamic_cast<TSwitchInstrument*>(project->FindPartInstrument("S1"));
  ASSERT_NE(sw, nullptr) << "a two-pin switch subcircuit's placement makes its switch";
  // Taken from the part's own parameters: "1G" is read as 1e9 and "1k" as 1e3.
  EXPECT_EQ(sw->m_openResistance, 1e9);
  EXPECT_EQ(sw->m_closedResistance, 1e3);
  Sampler& sampler = Sample(*project, {"v(out)"});

  Step(*project, "1ms");
  ASSERT_EQ(project->GetRunState(), 1);
  EXPECT_NE(Deck().find("XS1 out"), std::string::npos) << Deck();
  // A copy, so that it still ends at the pause when the next step adds to the trace.
  const std::vector<Point> closed = sampler.traces["v(out)"];
  ASSERT_FALSE(closed.empty());
  EXPECT_NEAR(closed.back().v, 1.0 / 3, 1e-3);

  // The control sets the part's state and reports the change as it does for a click on it.
  zantrax::TSchematicForm& f = FormOf(*project);
  // This changes the part on the schematic; the event built below tells the program about it.
  f.m_ctl.SetParamValue("S1", "IsClosed", "0", 1);
  std::vector<platform::automation::Variant> values = {
      platform::automation::Variant(std::string("S1")),
      platform::automation::Variant(std::string("IsClosed")),
      platform::automation::Variant(std::int16_t{0})};
  platform::automation::EventArgs args(values);
  bool handled = false;
  // The handler is looked up under event id 93 and called directly with the part, the parameter
  // and the new value. `handled` makes the test stop if no binding has that id, as nothing would
  // have been changed.
  for (const auto& binding : zantrax::shell::SchematicEventBindings())
    if (binding.id == 93 && binding.handle) binding.handle(f, args), handled = true;
  ASSERT_TRUE(handled);
  Step(*project, "1ms");
  const Point next = After(sampler.traces["v(out)"], 1e-3 + 1e-9);
  // The circuit has only resistors and a DC source, so the first point after the pause already has
  // the new voltage.
  EXPECT_NEAR(next.v, 0.5, 1e-3) << "at " << next.t;
}

// Button 1 is Open and button 0 Closed. The frame shows Open at first although the part is stored
// closed, so the click on Open has to act even though the shown index does not change.
TEST_F(SourceRuns, OpenInTheSwitchFrameWhilePausedMovesTheDividersMiddleAndSetsThePart) {
  CCircuitProject* project = Open("switch_frame", SwitchDivider(), "2m");
  ASSERT_NE(project, nullptr);
  Placed(*project, "S1");
  auto* sw = dynamic_cast<TSwitchInstrument*>(project->FindPartInstrument("S1"));
  ASSERT_NE(sw, nullptr);
  auto* frame =
      dynamic_cast<zantrax::TFrameSwitch*>(static_cast<zantrax::InstrumentFrame*>(sw->m_frame));
  ASSERT_NE(frame, nullptr) << "the switch has its frame";
  EXPECT_EQ(frame->StateIndex(), 1) << "a new switch frame shows Open";
  Sampler& sampler = Sample(*project, {"v(out)"});
  zantrax::TSchematicForm& f = FormOf(*project);

  Step(*project, "1ms");
  ASSERT_EQ(project->GetRunState(), 1);
  ASSERT_FALSE(sampler.traces["v(out)"].empty());
  EXPECT_NEAR(sampler.traces["v(out)"].back().v, 1.0 / 3, 1e-3);

  // A radio button takes clicks on its indicator and text, not over its whole width, so the click
  // is aimed near the left edge.
  QTest::mouseClick(frame->m_states->button(1), Qt::LeftButton, {}, QPoint(6, 9));
  EXPECT_EQ(sw->m_deviceName, "r:S1");
  Step(*project, "1ms");
  const Point next = After(sampler.traces["v(out)"], 1e-3 + 1e-9);
  EXPECT_NEAR(next.v, 0.5, 1e-3) << "at " << next.t;
  f.Document()->SelectCircuit();
  // The answer is the parameter's element as text, so the state is searched for inside it. The
  // frame writes "false" and "true" where the circuit was drawn with a number.
  const std::string open(f.m_ctl.GetParamValue("S1", "IsClosed"));
  EXPECT_NE(open.find("strValue \"false\""), std::string::npos) << open;

  // Outside a run: the part only.
  form->ResetClick();
  // The session is over, so this click has no running source to change, and the part must still
  // take the new state.
  QApplication::processEvents();
  QTest::mouseClick(frame->m_states->button(0), Qt::LeftButton, {}, QPoint(6, 9));
  f.Document()->SelectCircuit();
  const std::string closed(f.m_ctl.GetParamValue("S1", "IsClosed"));
  EXPECT_NE(closed.find("strValue \"true\""), std::string::npos) << closed;
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SourceRuns, ABoundGeneratorsWaveformBecomesItsSourcePartsTransient) {
  CCircuitProject* project = Open("transient",
                                  DrawnCircuit({{"GND", "GND1", "", {"0"}},
                                                {"VDC", "V1", "1", {"in", "0"}},
                                                {"R", "R1", "1k", {"in", "0"}}}),
                                  "1m");
  ASSERT_NE(project, nullptr);
  auto* generator = dynamic_cast<TFuncGeneratorInstrument*>(project->AddInstrumentForPart(
      InstrumentKind::FuncGenerator, "V1", project->m_schematics[0]));
  ASSERT_NE(generator, nullptr);
  // Three different values, none of them the default, so that a mixed-up order in the SIN( ) would
  // show.
  generator->m_frequency = 2000;
  generator->m_amplitude = 0.5;
  generator->m_offset = 0.25;
  generator->UpdateSchematicSource();
  // The netlist is built without a run: the waveform has to be in the source part itself.
  const std::string deck(project->GetProjectSimIF()->BuildDocumentNetlist());
  EXPECT_NE(deck.find("V1 in  0 SIN( 2.500e-01 5.000e-01 2.000e+03"), std::string::npos) << deck;
}

// ---- The starter fuse.

// The engine calls of the live session passed on to the engine library, each conductance read
// noted with what it answered.
class ObservedEngine final : public zantrax::CSessionEngine {
 public:
  // Calls go on to `real`, so the simulation behaves as it would without this class. The notes
  // show what was asked of the engine and in what order.
  void Pause() override { real.Pause(); }
  void Stop() override { real.Stop(); }
  void SetBreakpoint(double time, int flag) override { real.SetBreakpoint(time, flag); }
  void AlterMaxStep(double maxStep) override { real.AlterMaxStep(maxStep); }
  void AlterSource(std::string_view source, std::int64_t value, std::string_view mode,
                   int bits) override {
    // For a source just its name is noted, not the value or the mode.
    alters.push_back("source " + std::string(source));
    real.AlterSource(source, value, mode, bits);
  }
  void Alter(std::string_view device, std::string_view parameter, double value) override {
    char number[32];
    // %g gives the short form that the tests compare with: 1e-12 is noted as "1e-12".
    std::snprintf(number, sizeof number, "%g", value);
    alters.push_back(std::string(device) + " " + std::string(parameter) + " " + number);
    real.Alter(device, parameter, value);
  }
  void AlterString(std::string_view device, std::string_view parameter,
                   std::string_view value) override {
    alters.push_back(std::string(device) + " " + std::string(parameter) + " \"" +
                     std::string(value) + "\"");
    real.AlterString(device, parameter, value);
  }
  double GetParamFloat(std::string_view device, std::string_view parameter) override {
    // The engine is asked first, so that its answer can be noted along with the question.
    const double g = real.GetParamFloat(device, parameter);
    reads.push_back({std::string(device) + " " + std::string(parameter), g, now ? now() : 0.0});
    return g;
  }
  struct Read {
    std::string what;
    double answer;
    double time;  // the run's newest time when it was read
  };
  std::vector<Read> reads;
  // The changes sent, each as "device parameter value".
  std::vector<std::string> alters;
  // Gives the time noted with each read. Left empty, as in the tests that look only at `alters`,
  // the reads are noted at time 0.
  std::function<double()> now;
  zantrax::shell::XspiceSessionEngine real;
};

// The control passed on, its SetParamValue calls noted with the number of conductance reads
// made before each.
class ObservedControl final : public platform::automation::Control {
 public:
  ObservedControl(platform::automation::Control& real, const ObservedEngine& engine)
      : m_real(real), m_engine(engine) {
    // Calls arrive with a number and not a name, so SetParamValue's id is looked up once here for
    // Invoke to compare with.
    for (const auto& row : common::skemora_dispatch::MethodTable())
      if (row.name == "SetParamValue") m_setParam = row.id;
  }
  QWidget* widget() override { return m_real.widget(); }
  std::span<const platform::automation::DispatchEntry> dispatchTable() const override {
    return m_real.dispatchTable();
  }
  std::optional<platform::automation::DispId> IdOfName(std::string_view name) const override {
    return m_real.IdOfName(name);
  }
  platform::automation::CallResult Invoke(
      platform::automation::DispId id,
      std::span<const platform::automation::Variant> args) override {
    // A full call has four arguments: part, parameter, value and a number. It is noted as, say,
    // "S1 IsClosed false 1", with the count of engine reads so far, which places it in the order
    // of the run.
    if (id == m_setParam && args.size() == 4)
      sets.push_back({args[0].text() + " " + args[1].text() + " " + args[2].text() + " " +
                          std::to_string(args[3].i2()),
                      m_engine.reads.size()});
    return m_real.Invoke(id, args);
  }
  platform::automation::CallResult InvokeByName(
      std::string_view name, std::span<const platform::automation::Variant> args) override {
    return m_real.InvokeByName(name, args);
  }
  // The sink is handed to the real control, so its events reach the program without passing
  // through here.
  void Advise(platform::automation::EventSink* sink) override { m_real.Advise(sink); }
  void Unadvise(platform::automation::EventSink* sink) override { m_real.Unadvise(sink); }
  unsigned GetTypeInfoCount() const override { return m_real.GetTypeInfoCount(); }
  platform::automation::HResult GetTypeLib(
      std::uint32_t locale, platform::automation::TypeLibraryDescription& library) const override {
    return m_real.GetTypeLib(locale, library);
  }

  struct Set {
    std::string call;
    std::size_t readsBefore;
  };
  std::vector<Set> sets;

 private:
  // Both are referred to, not owned: the control and the engine must outlive this object.
  platform::automation::Control& m_real;
  const ObservedEngine& m_engine;
  platform::automation::DispId m_setParam = -1;
};

class StarterFuse : public StarterProgram {
 protected:
  void SetUp() override { StartActive(true); }
};

// The fuse is to blow when the ramp drives more than 1 A through it. The engine's reads and the
// control's parameter sets are noted during one batch run and then compared, to show in which
// block the part was marked as blown and that it happened once.
TEST_F(StarterFuse, TheStarterFuseBlowsOnceInTheBlockItsConductanceLeavesTheIntactOne) {
  // The ramp source (0 to 1 V in 1 ms) through R1 into the fuse (10 mOhm intact, 1 A).
  const std::string v = PlaceNext("PWL_Voltage_Source"), r = PlaceNext("Resistor_generic");
  const std::string fuse = PlaceNext("Fuse"), g = PlaceNext("Ground");
  ASSERT_FALSE(v.empty() || r.empty() || fuse.empty() || g.empty());
  CCircuitProject* project = Form()->Document()->GetProject();
  ASSERT_NE(project, nullptr);
  // The placement's job for the new parts runs when the program is next idle, which a loaded
  // machine may put off past the placing clicks: run as the idle program runs it.
  form->OnIdleWork();
  auto* instrument = dynamic_cast<TFuseInstrument*>(project->FindPartInstrument(fuse));
  ASSERT_NE(instrument, nullptr) << "the fuse's placement makes its instrument";
  const std::string text = Wired(Text(), {{"in", {v + ":+", r + ":1"}},
                                          {"a", {r + ":2", fuse + ":1"}},
                                          {"0", {fuse + ":2", v + ":-", g + ":g"}}});
  // Empty text means the wiring could not be made, and there would be no circuit to load.
  ASSERT_FALSE(text.empty());
  LoadCircuit(*form, Form(), text);
  form->OnIdleWork();
  EXPECT_EQ(project->FindPartInstrument(fuse), instrument) << "wiring keeps the instrument";
  // 0.5 Ohm: the current passes 1 A at 1 V / 1.96, 0.51 ms.
  Ctl()->SetParamValue(r, "resistance", "0.5", 0);
  auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetOpEnabled(false);
  simIF->SetTranEnabled(true);
  ASSERT_EQ(simIF->GetAnalysis(3)->ReadControlLine("1u 1m 0 1u"), 1);
  app().m_freeRunInterface = false;
  form->InputVFrameStep->setText("1u");
  form->InputVFrameStepEnterClick();

  ObservedEngine engine;
  // Each conductance read gets the live run's time, from which the moment of blowing is checked at
  // the end.
  engine.now = [this] { return app().LiveSimulationTime(); };
  app().m_engine = &engine;
  zantrax::SchematicControl& ctl = *Ctl();
  // Kept so that it can be put back after the run; `observed` lives only as long as this test.
  platform::automation::Control* real = ctl.control();
  ObservedControl observed(*real, engine);
  ctl.SetControl(&observed);
  Messages().Clear();
  form->RunBatchClick();
  // The control and the engine pointer are put back before the checks, so a failed assertion below
  // cannot leave the program holding objects of this test.
  ctl.SetControl(real);
  app().m_engine = nullptr;
  FailOnMessages();

  EXPECT_DOUBLE_EQ(instrument->m_resistance, 0.01) << "the starter fuse's R_intact";
  EXPECT_FALSE(instrument->m_intact);
  // 1 ms in steps of at most 1 us makes about 1000 blocks, so 100 is an easy lower limit.
  ASSERT_GT(engine.reads.size(), 100u) << "one read per block";
  for (const ObservedEngine::Read& read : engine.reads)
    EXPECT_EQ(read.what, "s:x" + fuse + ":w1 conductance");
  // Counts the reads at the start that show the intact conductance: 1 / 0.01 Ohm = 100 S, and 100
  // * 0.01 - 1 = 0. It ends as the index of the first read that differs.
  std::size_t left = 0;
  while (left < engine.reads.size() && std::fabs(engine.reads[left].answer * 0.01 - 1) < 1e-5)
    ++left;
  ASSERT_LT(left, engine.reads.size()) << "the conductance left 1/R_intact";
  EXPECT_GT(left, 10u) << "intact at first";
  // The parameter's name is searched for with a space on each side, so that it matches as a whole
  // word within the noted call.
  std::vector<std::string> intactSets;
  std::size_t readsBefore = 0;
  for (const ObservedControl::Set& s : observed.sets)
    if (s.call.find(" intact ") != std::string::npos) {
      intactSets.push_back(s.call);
      readsBefore = s.readsBefore;
    }
  // Comparing the whole list also shows that the part was set once and not again in later blocks.
  EXPECT_EQ(intactSets, std::vector<std::string>{fuse + " intact false 1"});
  // With `left` intact reads and the one that differed, left + 1 reads come before the set; if
  // read 510 is the first to differ, 511 have been made. A larger number would mean that the set
  // came a block late.
  EXPECT_EQ(readsBefore, left + 1) << "set in the block whose read left the intact conductance";
  // Blown where the current passed its threshold.
  EXPECT_NEAR(engine.reads[left].time, 0.51e-3, 0.02e-3);
}


// ---- Frames outside and inside a run, the engine's calls observed.

// The engine calls of a live session noted from the test's start to its end.
class ObservedSourceRuns : public SourceRuns {
 protected:
  // The base starts the program first, as the engine is handed to the running application.
  void SetUp() override {
    SourceRuns::SetUp();
    app().m_engine = &engine;
  }
  void TearDown() override {
    // The session ends on the engine it ran on.
    if (form) {
      // The order matters: the reset ends the session while `engine` is still in place, and only
      // then is the pointer cleared. The base's own reset afterwards finds no session left to end.
      form->ResetClick();
      app().m_engine = nullptr;
    }
    SourceRuns::TearDown();
  }
  ObservedEngine engine;
};

// Three rounds of choosing a state in the frame, running 1 ms and resetting. The choice must send
// nothing to the engine, yet the run that follows must show it at the divider's middle.
TEST_F(ObservedSourceRuns, AChoiceInTheFrameOutsideARunSetsOnlyThePartAndTheNextRunFollowsIt) {
  CCircuitProject* project = Open("switch_states", SwitchDivider(), "1m");
  ASSERT_NE(project, nullptr);
  Placed(*project, "S1");
  auto* sw = dynamic_cast<TSwitchInstrument*>(project->FindPartInstrument("S1"));
  ASSERT_NE(sw, nullptr);
  auto* frame =
      dynamic_cast<zantrax::TFrameSwitch*>(static_cast<zantrax::InstrumentFrame*>(sw->m_frame));
  ASSERT_NE(frame, nullptr);
  Sampler& sampler = Sample(*project, {"v(out)"});
  zantrax::TSchematicForm& f = FormOf(*project);
  // The control's SetParamValue calls noted while the test runs.
  zantrax::SchematicControl& ctl = *f.Document()->Ctl();
  ObservedControl observed(*ctl.control(), engine);
  // Puts the real control back however the test is left, also by a failed assertion. It is
  // declared after `observed` and so destroyed before it, which means the document does not keep a
  // wrapper that is gone.
  struct Restore {
    zantrax::SchematicControl& ctl;
    platform::automation::Control* real;
    ~Restore() { ctl.SetControl(real); }
  } restore{ctl, ctl.control()};
  ctl.SetControl(&observed);
  struct Row {
    int index;
    const char* state;
    double out;
  };
  // The part starts closed: open, closed, open again.
  for (const Row& r : {Row{1, "false", 0.5}, Row{0, "true", 1.0 / 3}, Row{1, "false", 0.5}}) {
    SCOPED_TRACE(r.state);
    ASSERT_FALSE(project->IsInActiveSession());
    // Drops what the round before may have sent, so that whatever is found below comes from this
    // click.
    engine.alters.clear();
    QTest::mouseClick(frame->m_states->button(r.index), Qt::LeftButton, {}, QPoint(6, 9));
    EXPECT_EQ(frame->StateIndex(), r.index);
    for (const std::string& a : engine.alters) ADD_FAILURE() << "sent outside a run: " << a;
    EXPECT_TRUE(Messages().messages.empty());
    f.Document()->SelectCircuit();
    const std::string value(f.m_ctl.GetParamValue("S1", "IsClosed"));
    EXPECT_NE(value.find("strValue \"" + std::string(r.state) + "\""), std::string::npos) << value;
    ASSERT_FALSE(observed.sets.empty());
    // The last set must be the one from this click; the 1 at its end is the call's fourth
    // argument.
    EXPECT_EQ(observed.sets.back().call, "S1 IsClosed " + std::string(r.state) + " 1")
        << "set and shown on the schematic";

    // One sampler serves the three runs, so the earlier points are dropped, or an old value could
    // pass for the new one.
    sampler.traces.clear();
    // The step is as long as the whole transient, and the run still counts as paused afterwards.
    // Only the reset below ends the session, which the next round's first assertion requires.
    Step(*project, "1ms");
    ASSERT_EQ(project->GetRunState(), 1) << "paused";
    ASSERT_FALSE(sampler.traces["v(out)"].empty());
    EXPECT_NEAR(sampler.traces["v(out)"].back().v, r.out, 1e-3);
    form->ResetClick();
    QApplication::processEvents();
  }
}

// A circuit saved with the switch's state as the frame writes it, or as a number, runs so.
TEST_F(ObservedSourceRuns, ASavedStateOfTheSwitchRunsAsItReads) {
  struct Row {
    const char* state;
    double out;
  };
  // Upper and lower case must read alike, as must the words and the numbers: closed gives 1/3 V
  // and open 0.5 V, as worked out for SwitchDivider.
  const Row rows[] = {{"true", 1.0 / 3}, {"false", 0.5}, {"True", 1.0 / 3},
                      {"FALSE", 0.5},    {"1", 1.0 / 3}, {"0", 0.5}};
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.state);
    // The counter gives each row a directory and circuit file of its own. The state is written
    // into the part before opening and the test clicks no frame, so the saved value decides the
    // run.
    CCircuitProject* project =
        Open("switch_saved_" + std::to_string(n++), SwitchDivider(r.state), "1m");
    ASSERT_NE(project, nullptr);
    Sampler& sampler = Sample(*project, {"v(out)"});
    form->RunBatchClick();
    for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
    // Cleared so that one row's messages are not reported again under the next.
    Messages().Clear();
    ASSERT_FALSE(sampler.traces["v(out)"].empty());
    EXPECT_NEAR(sampler.traces["v(out)"].back().v, r.out, 1e-3);
  }
}


// The positive output feeds node 1 and the negative one node 2, each with 1 kOhm to ground. The
// same controls are used before the run, where they may change just the instrument, and while it
// is paused, where the new voltage must reach the engine.
TEST_F(ObservedSourceRuns, ASupplyFrameFromAddMeterSendsNothingBeforeARunAndRetunesItWhilePaused) {
  CCircuitProject* project = Open("supply_frame",
                                  DrawnCircuit({{"GND", "GND1", "", {"0"}},
                                                {"R", "R1", "1k", {"1", "0"}},
                                                {"R", "R2", "1k", {"2", "0"}},
                                                // No pin of 1 or 2 dangles.
                                                {"R", "R3", "1G", {"1", "0"}},
                                                {"R", "R4", "1G", {"2", "0"}}}),
                                  "3m");
  ASSERT_NE(project, nullptr);
  const int before = project->m_instruments.Count();
  for (QAction* a : form->InstrumentHolder->PopupMenuAddInstruments->actions())
    if (a->text() == "Power Supply") a->trigger();
  QApplication::processEvents();
  ASSERT_EQ(project->m_instruments.Count(), before + 1);
  auto* supply = dynamic_cast<TPSInstrument*>(project->m_instruments.Get(before));
  ASSERT_NE(supply, nullptr);
  auto* frame =
      dynamic_cast<zantrax::TFramePS*>(static_cast<zantrax::InstrumentFrame*>(supply->m_frame));
  ASSERT_NE(frame, nullptr);
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // An assertion in this lambda leaves the lambda and not the test; a node that was not chosen
  // stops the test at the checks of m_posNode and m_negNode.
  auto choose = [](QComboBox* box, const QString& item) {
    ASSERT_TRUE(box->isVisible() && box->isEnabled());
    // The focus refills the list first.
    box->setFocus();
    QApplication::processEvents();
    // The arrow: the box shows a node it does not list in its edit.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QPoint at = view->visualRect(box->model()->index(box->findText(item), 0)).center();
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  };
  // Enters a number as a user does: the old text is selected so that typing replaces it, and
  // Return accepts it. The edit must be enabled at the time.
  auto type = [](zantrax::TFrameInputOld* entry, const char* text) {
    QLineEdit* edit = entry->LMDEditInput;
    ASSERT_TRUE(edit->isEnabled());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  };
  choose(frame->CmbBxPlusV, "1");
  choose(frame->CmbBxNegativeV, "2");
  ASSERT_EQ(supply->m_posNode, "1");
  ASSERT_EQ(supply->m_negNode, "2");

  // Outside a run every control changes the supply only.
  QTest::mouseClick(frame->LMDSpdBtnUnregulated, Qt::LeftButton);
  // The current and the regulation are set while the supply is unregulated, then it is switched
  // back and given its voltage, so both modes are passed through before any run.
  type(frame->FrameInputOldCurrent, "2");
  frame->LMDSpinEditRegulation->setValue(10);
  QTest::mouseClick(frame->LMDSpdBtnRegulated, Qt::LeftButton);
  type(frame->TFrameInputOldVoltage, "15");
  ASSERT_TRUE(supply->m_regulated);
  EXPECT_DOUBLE_EQ(supply->m_current, 2);
  for (const std::string& a : engine.alters) ADD_FAILURE() << "sent outside a run: " << a;
  EXPECT_TRUE(Messages().messages.empty());

  Sampler& sampler = Sample(*project, {"v(1)", "v(2)"});
  Step(*project, "1ms");
  ASSERT_EQ(project->GetRunState(), 1) << "paused";
  // The supply's elements in the deck end in its reference name, which the program chose, so it is
  // read here and not written out.
  const std::string n(supply->m_refName);
  EXPECT_NE(Deck().find("vplus" + n + " 1 1_0 1.500e+01\n"), std::string::npos) << Deck();
  ASSERT_FALSE(sampler.traces["v(1)"].empty());
  EXPECT_NEAR(sampler.traces["v(1)"].back().v, 15.0, 15.0 * 1e-3);

  type(frame->TFrameInputOldVoltage, "12");
  EXPECT_DOUBLE_EQ(supply->m_voltage, 12);
  Step(*project, "1ms");
  EXPECT_NEAR(After(sampler.traces["v(1)"], 1e-3 + 1e-9).v, 12.0, 12.0 * 1e-3);
  // One voltage setting moves both outputs: the negative one goes to -12 V with the positive one
  // at +12 V.
  EXPECT_NEAR(After(sampler.traces["v(2)"], 1e-3 + 1e-9).v, -12.0, 12.0 * 1e-3);
  EXPECT_EQ(frame->LMDLabelVout->text(), "24 Vdc") << "from -12 V to +12 V";

  // A new rated current of a regulated supply: its series resistors stay at 1e-12.
  engine.alters.clear();
  frame->FrameInputOldCurrent->SetValue(3);
  frame->FrameInputOldCurrentAccepted();
  // The whole list is compared, so nothing besides the two series resistances may be sent, and the
  // positive side comes first.
  EXPECT_EQ(engine.alters, (std::vector<std::string>{"RserPlus" + n + " resistance 1e-12",
                                                     "RserMinus" + n + " resistance 1e-12"}));
  Step(*project, "1ms");
  // The output is still at 12 V after the change at 2 ms; this step ends with the transient at 3
  // ms.
  EXPECT_NEAR(After(sampler.traces["v(1)"], 2e-3 + 1e-9).v, 12.0, 12.0 * 1e-3);
}

}  // namespace
}  // namespace zxtest
