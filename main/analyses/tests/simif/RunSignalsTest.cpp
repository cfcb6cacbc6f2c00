// Signals the interface makes before the engine's vectors arrive: the per-run signals of
// instruments, probes and voltmeters in nested runs, the signals of a sweep run, the run start
// of a netlist project and the initial plots of a project's circuits.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "SimIfTestSupport.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "zantrax/expressions/expr.h"
#include "zantrax/results/simResSignals.h"

namespace zantrax {
namespace {

using platform::automation::Args;
using platform::automation::ScriptedControl;
using platform::automation::Variant;
using testing::FakeGraphDoc;
using testing::FakeGraphFactory;
using testing::FakeSimIfApp;
using testing::HeldSimIF;
using testing::Id;
using testing::SchematicProject;

// A part as a scripted schematic control describes it.
struct Part {
  // The name the control's methods are asked with; matching ignores case.
  std::string ref;
  // The name in the engine's vectors, which can differ from ref: ammeter AM1 is measured as
  // i(VAM1).
  std::string spice;
  // Nodes in pin order. A voltmeter reads the first minus the second, and an empty name stands for
  // a missing node.
  std::vector<std::string> nodes;
  std::string kind;  // "ammeter", "voltmeter", "marker", "vprobe", "cprobe", "vsource" or ""
  std::string probeText;
};

// The control answers its node list and its parts' methods from the tables.
void Script(ScriptedControl& control, std::vector<Part> parts,
            std::vector<std::string> nodeList = {}) {
  // The parts are captured by value, so the answers keep working after Script returns and its
  // arguments are gone. A returned pointer leads into the lambda's own copy, and null means that
  // no part has the name.
  auto byRef = [parts](const Args& args) -> const Part* {
    for (const Part& p : parts)
      if (platform::IEquals(p.ref, args.Text(0))) return &p;
    return nullptr;
  };
  control.Answer(Id("GetPartsListCount"), Variant(static_cast<std::int32_t>(parts.size())));
  control.Answer(Id("GetPartRefname"), [parts](const Args& args) {
    // A negative index turns into a very large unsigned one, so the single bound check covers both
    // ends and gives an empty name.
    const auto i = static_cast<std::size_t>(args.I2(0));
    return Variant(i < parts.size() ? parts[i].ref : std::string());
  });
  control.Answer(Id("GetPartSpiceName"), [byRef](const Args& args) {
    const Part* p = byRef(args);
    return Variant(p ? p->spice : std::string());
  });
  control.Answer(Id("GetNodeCount"), [byRef](const Args& args) {
    const Part* p = byRef(args);
    return Variant(static_cast<std::int16_t>(p ? p->nodes.size() : 0));
  });
  control.Answer(Id("GetNodeName"), [byRef](const Args& args) {
    const Part* p = byRef(args);
    const auto n = static_cast<std::size_t>(args.I2(1));
    // An unknown part or a pin past the last one gives this text, which differs from the empty
    // name of a pin that exists but has no node.
    return Variant(p && n < p->nodes.size() ? p->nodes[n] : std::string("Not a node"));
  });
  control.Answer(Id("GetProbeText"), [byRef](const Args& args) {
    const Part* p = byRef(args);
    return Variant(p ? p->probeText : std::string());
  });
  // The six type questions share one answer: 1 if the part's kind is the one paired with the
  // method, otherwise 0. A part with an empty kind, such as a resistor, gets 0 from all six.
  for (const auto& [method, kind] : std::map<std::string, std::string>{{"IsAmmeter", "ammeter"},
                                                                       {"IsVoltmeter", "voltmeter"},
                                                                       {"IsMarkerProbe", "marker"},
                                                                       {"IsVoltageProbe", "vprobe"},
                                                                       {"IsCurrentProbe", "cprobe"},
                                                                       {"IsVSource", "vsource"}})
    control.Answer(Id(method), [byRef, kind](const Args& args) {
      const Part* p = byRef(args);
      return Variant(static_cast<std::int16_t>(p && p->kind == kind ? 1 : 0));
    });
  // The node list is independent of the parts' nodes, so a test can list nodes no part uses, or
  // parts without a node list.
  control.Answer(Id("GetNodeListCount"), Variant(static_cast<std::int32_t>(nodeList.size())));
  control.Answer(Id("GetNodeListEntry"), [nodeList](const Args& args) {
    const auto i = static_cast<std::size_t>(args.I2(0));
    return Variant(i < nodeList.size() ? nodeList[i] : std::string());
  });
}

// Shared base of the tests below: one interface over a scripted project, with helpers that build
// result sets by hand in place of an engine run.
struct RunSignals : ::testing::Test {
  explicit RunSignals(int schematics = 1) : circuit(schematics, true) {}
  // A results document of the kind listed with the interface; its result set.
  CSimulationResult& Results(int kind) {
    // The kind number decides which analysis the results belong to, so a test has to set that
    // analysis' flags and not another's. The returned reference lives inside the document and is
    // valid as long as the document is.
    auto* doc = new CSimResParent(kind, 0, 0, nullptr, simIF.p);
    simIF->AddSimResParent(doc);
    return *doc->GetSimResult();
  }
  // A signal of the result set with its values.
  TQVSignal* Vector(CSimulationResult& r, const char* name, std::vector<double> values) {
    TQVSignal* s = nullptr;
    // The one name serves as title, spice name and text, so the signal is found under the name the
    // engine would use. The new signal comes back through s.
    CreateResultSignal(r, name, name, name, false, false, true, s, nullptr);
    for (std::size_t i = 0; i < values.size(); ++i) s->SetRealAt(values[i], static_cast<int>(i));
    return s;
  }
  // Full titles in list order, so that tests can compare order as well as content. Empty slots of
  // the signal list are skipped.
  std::vector<std::string> Titles(const CSimulationResult& r) const {
    std::vector<std::string> titles;
    for (TQVSignal* s : r.m_signals)
      if (s) titles.push_back(s->GetFullTitle());
    return titles;
  }
  // Compares by address: a different signal with the same name does not count as refreshed.
  bool Refreshed(const TQVSignal* s) const {
    for (const TQVSignal* r : circuit.project.refreshedSignals)
      if (r == s) return true;
    return false;
  }

  // The interface holds pointers to the three members above it, so they have to be declared before
  // it; destruction then takes the interface down first.
  SchematicProject circuit;
  FakeSimIfApp app;
  FakeGraphFactory graphs;
  HeldSimIF simIF{&circuit.project, &app, nullptr, &graphs};
};

// One part for each way of making a run signal, plus a resistor that must get none. AM1 has a
// different spice name, and CP1's probe text starts with a minus sign, so its signal cannot be a
// plain engine vector.
const std::vector<Part> kInstruments = {
    {"AM1", "VAM1", {"1", "2"}, "ammeter", ""}, {"MP1", "MP1", {"out"}, "marker", ""},
    {"VP1", "VP1", {"a"}, "vprobe", "v(a)"},    {"CP1", "CP1", {"r1"}, "cprobe", "-i(r1)"},
    {"R1", "R1", {"1", "0"}, "", ""},
};

TEST_F(RunSignals, EachNestedRunGetsTheInstrumentsAndProbesSignals) {
  Script(circuit.Control(), kInstruments);
  // Results of kind 21 take the per-run flag from analysis 1; without it the call below makes
  // nothing.
  simIF->GetAnalysis(1)->perRunInstrumentSignals = true;
  CSimulationResult& r = Results(21);
  // Run 1 alone has a voltage for the marker's node. Run 2 has none, yet its marker signal still
  // has to be made with a leaf named v(out)[2].
  TQVSignal* out1 = Vector(r, "v(out)[1]", {1.0, 2.0});
  const int before = r.GetSignalCount();

  simIF->CreateInstrumentRunSignals(&r, 2);
  for (int n : {1, 2}) {
    const std::string run = "[" + std::to_string(n) + "]";
    TQVSignal* am = r.FindSignal("i(am1)" + run);
    ASSERT_NE(am, nullptr) << n;
    EXPECT_EQ(am->GetTitle(), "i(am1)" + run);
    EXPECT_EQ(am->GetSpiceName(), "i(AM1)" + run);
    EXPECT_EQ(am->text, "i(AM1)" + run);
    EXPECT_EQ(am->isMeter, 1);
    EXPECT_EQ(am->IsPrimitive, 1);
    EXPECT_TRUE(am->display) << "no i(am1) signal and no complex results";
    EXPECT_TRUE(Refreshed(am));

    TQVSignal* mp = r.FindSignal("v(mp1)" + run);
    // The marker MP1 sits on node out, so its signal is titled after the marker but reads v(out)
    // of the same run.
    ASSERT_NE(mp, nullptr) << n;
    EXPECT_EQ(mp->GetSpiceName(), "v(out)" + run);
    EXPECT_EQ(mp->IsPrimitive, 0);
    EXPECT_EQ(mp->isMeter, 1);
    auto* leaf = dynamic_cast<CSimulationVector*>(mp->GetExpression());
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->GetSpiceName(), "v(out)" + run);

    TQVSignal* vp = r.FindSignal("vp1" + run);
    ASSERT_NE(vp, nullptr) << n;
    EXPECT_EQ(vp->GetSpiceName(), "v(a)" + run);
    EXPECT_EQ(vp->text, "v(a)" + run);

    TQVSignal* cp = r.FindSignal("cp1" + run);
    ASSERT_NE(cp, nullptr) << n;
    EXPECT_EQ(cp->GetSpiceName(), "-i(r1)" + run);
    EXPECT_EQ(cp->IsPrimitive, 0) << "a probe text starting with '-'";
  }
  // Run 1's marker reads the voltage signal the result set has.
  EXPECT_EQ(r.FindSignal("v(mp1)[1]")->GetExpression(), out1->GetExpression());
  // Signal and marker share one expression. A third value written through out1 must leave the
  // marker's value at index 1 at 2.0.
  out1->SetRealAt(3.0, 2);
  EXPECT_DOUBLE_EQ(r.FindSignal("v(mp1)[1]")->GetReal(1), 2.0);
  // Four instruments times two runs make eight new signals; the resistor adds none.
  EXPECT_EQ(r.GetSignalCount(), before + 8);
  EXPECT_EQ(r.FindSignal("r1[1]"), nullptr);

  const std::vector<std::string> made = Titles(r);
  simIF->CreateInstrumentRunSignals(&r, 2);
  EXPECT_EQ(Titles(r), made) << "every run signal is found by name";
}

TEST_F(RunSignals, NothingIsMadeWithoutARunOrWithoutThePerRunFlag) {
  Script(circuit.Control(), kInstruments);
  CSimulationResult& r = Results(21);
  // Analysis 1 has not been given the flag yet, so a valid run number has no effect.
  simIF->CreateInstrumentRunSignals(&r, 2);
  EXPECT_EQ(r.GetSignalCount(), 0) << "the analysis keeps no per-run signals";
  simIF->GetAnalysis(1)->perRunInstrumentSignals = true;
  // Now the flag is set but -1 stands for no run, which must stop the call as well. The two
  // conditions are tested one at a time.
  simIF->CreateInstrumentRunSignals(&r, -1);
  EXPECT_EQ(r.GetSignalCount(), 0);
  EXPECT_TRUE(circuit.project.refreshedSignals.empty());
}

TEST_F(RunSignals, ComplexRunsGetMagnitudeAndPhaseViewsOfEachRunSignal) {
  Script(circuit.Control(), kInstruments);
  CSimulation* ac = simIF->GetAnalysis(2);
  ac->perRunInstrumentSignals = true;
  // The complex flag is what adds the decibel and phase views to each run signal; it has to be set
  // before the call.
  ac->m_outputs.hasComplexResults = true;
  CSimulationResult& r = Results(2);
  TQVSignal* whole = nullptr;
  // A shown ammeter signal for the whole run exists beforehand. In complex results the run signals
  // take their display setting from it, as the next test shows by leaving it out.
  CreateResultSignal(r, "i(am1)", "i(vam1)", "i(vam1)", true, true, true, whole, nullptr);

  simIF->CreateInstrumentRunSignals(&r, 2);
  for (const char* run : {"[1]", "[2]"}) {
    // The views' names glue the view into the run signal's name after its first letter.
    for (const std::string view : {"IDB(am1)", "IP_Deg(am1)", "VDB(mp1)", "VP_Deg(mp1)", "VDBp1",
                                   "VP_Degp1", "CDBp1", "CP_Degp1"})
      EXPECT_NE(r.FindSignal(view + run), nullptr) << view << run;
    EXPECT_NE(r.FindSignal(std::string("vp1") + run), nullptr);
    EXPECT_NE(r.FindSignal(std::string("cp1") + run), nullptr);
    // The views of run n follow run n's own leaf.
    TQVSignal* am = r.FindSignal(std::string("i(am1)") + run);
    ASSERT_NE(am, nullptr);
    EXPECT_TRUE(am->display) << "as the whole-run ammeter signal";
    auto* node = dynamic_cast<CFunctionalExpression*>(
        r.FindSignal(std::string("IDB(am1)") + run)->GetExpression());
    ASSERT_NE(node, nullptr);
    // The decibel view of run 2 has to work on run 2's ammeter leaf. Sharing a leaf between runs
    // would show the same curve twice under different names.
    EXPECT_EQ(node->GetArg(0), am->GetExpression());
  }
  // A repeated call must find both the run signals and their views by name, or the list would grow
  // with each call.
  const int count = r.GetSignalCount();
  simIF->CreateInstrumentRunSignals(&r, 2);
  EXPECT_EQ(r.GetSignalCount(), count);
}

TEST_F(RunSignals, AComplexAnalysisHidesAnAmmeterRunSignalWithoutAShownWholeRunSignal) {
  Script(circuit.Control(), {{"AM1", "VAM1", {"1", "2"}, "ammeter", ""}});
  CSimulation* ac = simIF->GetAnalysis(2);
  ac->perRunInstrumentSignals = true;
  ac->m_outputs.hasComplexResults = true;
  CSimulationResult& r = Results(2);
  simIF->CreateInstrumentRunSignals(&r, 1);
  TQVSignal* am = r.FindSignal("i(am1)[1]");
  ASSERT_NE(am, nullptr);
  // Without a whole-run i(am1) to follow, the signal is made but stays hidden, and neither it nor
  // its decibel view is refreshed.
  EXPECT_FALSE(am->display);
  EXPECT_FALSE(Refreshed(am));
  EXPECT_FALSE(Refreshed(r.FindSignal("IDB(am1)[1]")));
}

TEST_F(RunSignals, VoltmetersReadTheirRunVoltagesWhicheverNodeIsGroundOrMissing) {
  struct Case {
    const char* a;
    const char* b;
    const char* text;  // "" for no run signal
    std::vector<double> reading;
  };
  // The columns are the two nodes, the expected text and the readings of run 2. With v(3) = {1, 2}
  // and v(5) = {0.5, 0.5} the difference is {0.5, 1.5}. A ground node "0" and a missing node both
  // drop out of the text: what remains is the other voltage, negated if it belongs to the second
  // pin.
  const Case cases[] = {
      {"3", "5", "(v(3)[2]-v(5)[2])", {0.5, 1.5}},
      {"", "5", "-v(5)[2]", {-0.5, -0.5}},
      {"0", "5", "-v(5)[2]", {-0.5, -0.5}},
      {"3", "0", "v(3)[2]", {1.0, 2.0}},
      {"3", "", "v(3)[2]", {1.0, 2.0}},
      {"", "", "", {}},
  };
  for (const Case& c : cases) {
    // Each case gets its own interface and result set, since the signal name v(VM1)[2] is the same
    // in all cases and one left from an earlier case would be found again.
    HeldSimIF own{&circuit.project, &app, nullptr, &graphs};
    Script(circuit.Control(), {{"VM1", "VM1", {c.a, c.b}, "voltmeter", ""}});
    auto* doc = new CSimResParent(21, 0, 0, nullptr, own.p);
    own->AddSimResParent(doc);
    CSimulationResult& r = *doc->GetSimResult();
    // The vectors exist for run 2 alone, so the values are checked there. Run 1's signal must be
    // made all the same.
    TQVSignal* v3 = Vector(r, "v(3)[2]", {1.0, 2.0});
    TQVSignal* v5 = Vector(r, "v(5)[2]", {0.5, 0.5});
    own->CreateVoltmeterRunSignals(&r, 3);
    TQVSignal* s = r.FindSignal("v(VM1)[2]");
    // With neither node there is nothing to measure: the two voltage vectors stay the only
    // signals.
    if (!*c.text) {
      EXPECT_EQ(s, nullptr);
      EXPECT_EQ(r.GetSignalCount(), 2);
      continue;
    }
    ASSERT_NE(s, nullptr) << c.text;
    EXPECT_NE(r.FindSignal("v(VM1)[1]"), nullptr) << c.text;
    EXPECT_EQ(s->text, c.text);
    EXPECT_EQ(s->GetSpiceName(), c.text);
    EXPECT_EQ(s->isMeter, 1);
    EXPECT_EQ(s->IsPrimitive, 0);
    auto* node = dynamic_cast<CFunctionalExpression*>(s->GetExpression());
    // The first character of the expected text tells the shape of the tree: a bracket means a
    // difference, a minus sign a negation, and anything else the voltage's own leaf without a node
    // around it.
    if (std::string(c.text).starts_with("(")) {
      ASSERT_NE(node, nullptr);
      // A throwaway node made with the function number serves as reference, so that the test
      // compares function names without spelling them out. The negation below does the same.
      CFunctionalExpression difference(nullptr, "", 21);
      EXPECT_EQ(node->GetFunction()->GetName(), difference.GetFunction()->GetName());
      EXPECT_EQ(node->GetArg(0), v3->GetExpression());
      EXPECT_EQ(node->GetArg(1), v5->GetExpression());
    } else if (std::string(c.text).starts_with("-")) {
      ASSERT_NE(node, nullptr);
      CFunctionalExpression negation(nullptr, "", 0);
      EXPECT_EQ(node->GetFunction()->GetName(), negation.GetFunction()->GetName());
    } else {
      // For v(3) against ground the voltmeter uses the very expression of the vector, so new
      // values show without copying.
      EXPECT_EQ(s->GetExpression(), v3->GetExpression());
    }
    // The readings test the tree as a whole, including the operand of the negation, which is not
    // compared above.
    for (int i = 0; i < 2; ++i)
      EXPECT_DOUBLE_EQ(s->GetReal(i), c.reading[static_cast<std::size_t>(i)]) << c.text;
    const int count = r.GetSignalCount();
    own->CreateVoltmeterRunSignals(&r, 3);
    EXPECT_EQ(r.GetSignalCount(), count);
  }
}

}  // namespace
}  // namespace zantrax

namespace zantrax {
namespace {

// A netlist project has no schematic to ask, so nets, ammeters and voltmeters come from the
// project's own lists. VM1 measures net 2 against ground, which reduces its text to v(2).
struct NetlistRunStart : RunSignals {
  NetlistRunStart() {
    circuit.project.netlistProject = true;
    circuit.project.netNames = {"2", "3"};
    circuit.project.ammeters = {"VAM"};
    circuit.project.voltmeters = {{"VM1", "2", "0"}};
  }
  // The transient results with the netlist's ".plot tran v(2)" and ".print tran v(3)".
  CSimulationResult& Transient() {
    CSimulationResult& r = Results(3);
    // The two lists run in parallel: entry i of the kinds belongs to name i, 1 for a plot and 0
    // for a print. The capital V in the second name checks that the request ends up as v(3).
    r.m_printNames = {"v(2)", "V(3)"};
    r.m_printKinds = {1, 0};
    return r;
  }
  // The cast is valid because the graph documents here come from FakeGraphFactory.
  const FakeGraphDoc* Graph(CResultGraphDoc* graph) { return static_cast<FakeGraphDoc*>(graph); }
  // The names of the plots in the order they were added, which the tests compare too.
  std::vector<std::string> Plots(CResultGraphDoc* graph) {
    std::vector<std::string> names;
    for (const auto& [name, signal] : Graph(graph)->plots) names.emplace_back(name);
    return names;
  }
};

TEST_F(NetlistRunStart, ResultsGetIndexNetMeterSignalsAndRequestedPlotsInTemplates) {
  CSimulationResult& r = Transient();
  CSimulation* tran = simIF->GetAnalysis(3);
  simIF->PrepareResultSignals();

  TQVSignal* time = r.FindSignal("time");
  ASSERT_NE(time, nullptr);
  EXPECT_TRUE(time->isXaxis);
  EXPECT_EQ(time->IsPrimitive, 1);
  EXPECT_EQ(r.GetIndexSignal(), time);
  // Net and ammeter signals start hidden, share the time signal as index and are entered in the
  // spice map under these lower-case names. The at() call throws if an entry is missing.
  for (const char* name : {"2", "3", "i(vam)"}) {
    TQVSignal* s = r.FindSignal(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->IsPrimitive, 1) << name;
    EXPECT_FALSE(s->display) << name;
    EXPECT_EQ(s->GetIndexSignal(), time) << name;
    EXPECT_EQ(r.m_spiceMap.at(name), s->GetId()) << name;
  }
  // One end of VM1 is ground, so no difference node is needed and the meter can share the
  // expression of net 2.
  TQVSignal* meter = r.FindSignal("v(vm1)");
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->text, "v(2)");
  EXPECT_EQ(meter->GetExpression(), r.FindSignal("2")->GetExpression())
      << "the voltmeter reads the net's own signal";

  EXPECT_TRUE(tran->m_outputs.DisplayGraph);
  EXPECT_TRUE(tran->m_outputs.DisplayTable);
  // The arguments are the result kind, 0 for a graph or 4 for a table, and the subtype. The plot
  // request must lead to the graph and the print request to the table.
  CResultGraphDoc* graph = simIF->FindGraphTemplate(3, 0, 1);
  CResultGraphDoc* table = simIF->FindGraphTemplate(3, 4, 1);
  ASSERT_NE(graph, nullptr);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(graphs.keys[graph].subtype, 1);
  EXPECT_EQ(graphs.keys[table].subtype, 1);
  // Each template took the displayed signals (the index and the voltmeter), then its request.
  EXPECT_EQ(Plots(graph), (std::vector<std::string>{"TIME", "v(VM1)", "v(2)"}));
  // The table lists v(2) as well, since the plot request ahead of it has already made v(2) a
  // displayed signal.
  EXPECT_EQ(Plots(table), (std::vector<std::string>{"TIME", "v(VM1)", "v(2)", "v(3)"}));
  ASSERT_NE(r.FindSignal("v(2)"), nullptr);
  EXPECT_TRUE(r.FindSignal("v(2)")->display);
  EXPECT_EQ(graphs.holds[graph], 1);
  EXPECT_EQ(graphs.marked.size(), 2u);
}

TEST_F(NetlistRunStart, ASecondRunKeepsOneIndexSignalAndShowsARequestedHiddenSignal) {
  CSimulationResult& r = Transient();
  simIF->PrepareResultSignals();
  const int count = r.GetSignalCount();
  // Hiding the signal between the runs shows that a request turns the display on again for a
  // signal it finds, not just for one it makes.
  r.FindSignal("v(2)")->SetDisplay(false);
  simIF->PrepareResultSignals();
  // An unchanged count rules out a second time signal as well as repeated net and meter signals.
  EXPECT_EQ(r.GetSignalCount(), count);
  EXPECT_TRUE(r.FindSignal("v(2)")->display);
  EXPECT_EQ(simIF->GetTemplateCount(), 2) << "the templates of the first run are found";
}

TEST_F(NetlistRunStart, AViewOfAComplexOutputIsComputedFromTheOutputsVector) {
  simIF->GetAnalysis(2)->m_outputs.hasComplexResults = true;
  CSimulationResult& r = Results(2);
  // Two views and one plain output. vdb(2) has to be traced back to v(2) and ph(i(vam)) to i(vam);
  // v(3) needs no computation.
  r.m_printNames = {"vdb(2)", "ph(i(vam))", "v(3)"};
  r.m_printKinds = {0, 0, 0};
  simIF->PrepareResultSignals();

  TQVSignal* base = r.FindSignal("v(2)");
  // Nobody asked for v(2) itself, so it is made hidden, but it must be a primitive signal because
  // the view takes its values from it.
  ASSERT_NE(base, nullptr) << "the viewed output is made for the engine to fill";
  EXPECT_EQ(base->IsPrimitive, 1);
  EXPECT_FALSE(base->display);
  TQVSignal* current = r.FindSignal("i(vam)");
  ASSERT_NE(current, nullptr);
  const struct {
    const char* name;
    TQVSignal* output;
  } kViews[] = {{"vdb(2)", base}, {"ph(i(vam))", current}};
  for (const auto& view : kViews) {
    SCOPED_TRACE(view.name);
    TQVSignal* s = r.FindSignal(view.name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->IsPrimitive, 0) << "no vector of the engine is named after a view";
    EXPECT_TRUE(s->display);
    auto* node = dynamic_cast<CFunctionalExpression*>(s->GetExpression());
    ASSERT_NE(node, nullptr);
    // The view's argument is the output's own expression, so values that arrive later reach the
    // view without another link.
    EXPECT_EQ(node->GetArg(0), view.output->GetExpression());
  }
  TQVSignal* plain = r.FindSignal("v(3)");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->IsPrimitive, 1) << "a plain request stays the engine's vector";

  TQVSignal* frequency = r.GetIndexSignal();
  ASSERT_NE(frequency, nullptr);
  // The points are 1, 0.5 - 0.5j and -0.1j. Their magnitudes 1, 0.7071 and 0.1 give 0, about -3.01
  // and -20 dB, and their phases are 0, -pi/4 and -pi/2.
  const double re[] = {1.0, 0.5, 0.0};
  const double im[] = {0.0, -0.5, -0.1};
  for (int i = 0; i < 3; ++i) {
    // The index is filled along with the outputs, so that it has the same three points as they do.
    frequency->SetRealAt(10.0 * (i + 1), i);
    base->SetComplexAt(re[i], im[i], i);
    current->SetComplexAt(re[i], im[i], i);
  }
  // The views are read after this call, which has to follow the filling of the outputs; until then
  // they have no complex values to work on.
  r.EvaluateDerivedSignals();
  TQVSignal* decibels = r.FindSignal("vdb(2)");
  TQVSignal* phase = r.FindSignal("ph(i(vam))");
  ASSERT_EQ(decibels->GetLength(), 3);
  ASSERT_EQ(phase->GetLength(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(decibels->GetReal(i), 20 * std::log10(std::hypot(re[i], im[i])), 1e-9) << i;
    // The expected phase is in radians, as atan2 returns it.
    EXPECT_NEAR(phase->GetReal(i), std::atan2(im[i], re[i]), 1e-9) << i;
  }
}

TEST_F(NetlistRunStart, AnIndexVectorNamedUnusedGivesNoIndexSignal) {
  // The operating point's and the transfer function's index vector, and a DC sweep's source.
  for (const int kind : {0, 14, 1}) {
    HeldSimIF own{&circuit.project, &app, nullptr, &graphs};
    // Parameter 4 of analysis 1 gives the DC sweep its index vector's name. It matters for kind 1;
    // the other two kinds have the name already.
    ASSERT_TRUE(own->GetAnalysis(1)->SetParamByID(4, "UNUSED"));
    auto* doc = new CSimResParent(kind, 0, 0, nullptr, own.p);
    own->AddSimResParent(doc);
    CSimulationResult& r = *doc->GetSimResult();
    // Confirms the starting point, ignoring case. Were the name something else, the missing index
    // signal below would prove nothing.
    ASSERT_TRUE(platform::IEquals(r.GetIndexVectorName(), "unused")) << r.GetIndexVectorName();
    own->PrepareResultSignals();
    EXPECT_EQ(r.GetIndexSignal(), nullptr) << kind;
    EXPECT_EQ(r.FindSignal("unused"), nullptr) << kind;
    // Leaving out the index must not stop the net signals from being made.
    EXPECT_NE(r.FindSignal("2"), nullptr) << kind;
  }
}

TEST_F(NetlistRunStart, ResultsWithoutAnAnalysisMakeNoNetSignalsAndKeepTheDisplaySettings) {
  // A result type whose code names no analysis.
  auto* doc = new CSimResParent(16, 0, 0, nullptr, simIF.p);
  simIF->AddSimResParent(doc);
  CSimulationResult& r = *doc->GetSimResult();
  // The rest of the test depends on this: with no analysis there are no output settings to change
  // and no basis for net and ammeter signals.
  ASSERT_EQ(r.GetSimulation(), nullptr);
  r.m_printNames = {"v(2)"};
  r.m_printKinds = {0};
  simIF->PrepareResultSignals();
  EXPECT_EQ(r.FindSignal("2"), nullptr);
  EXPECT_EQ(r.FindSignal("i(vam)"), nullptr);
  // The request itself still makes its signal and a table template.
  CResultGraphDoc* table = simIF->FindGraphTemplate(16, 4, 1);
  ASSERT_NE(table, nullptr);
  // The request is added last, after whatever displayed signals the table took.
  EXPECT_EQ(Plots(table).back(), "v(2)");
}

// Two schematics in one project, to check that their nodes and parts are merged into each result
// set.
struct InitialPlots : RunSignals {
  InitialPlots() : RunSignals(2) {
    // The fifth part has an empty reference name and must be left out even though it is an
    // ammeter. Ground, listed as "0", must get no voltage signal.
    Script(circuit.Control(0),
           {{"AM1", "VAM1", {"1", "out"}, "ammeter", ""},
            {"VM1", "VM1", {"1", "0"}, "voltmeter", ""},
            {"MP1", "MP1", {"out"}, "marker", ""},
            {"V1", "V1", {"1", "0"}, "vsource", ""},
            {"", "X", {"1"}, "ammeter", ""}},
           {"0", "1", "out"});
    // Node out appears in both schematics and must give one signal; node 2 is new.
    Script(circuit.Control(1), {}, {"out", "2"});
  }
};

TEST_F(InitialPlots, EachResultSetTakesTheCircuitsNodesAndMetersOnce) {
  // The flag has to be set before the plots are made, as it decides whether the meters start out
  // shown.
  simIF->GetAnalysis(2)->m_outputs.hasComplexResults = true;
  CSimulationResult& ac = Results(2);
  CSimulationResult& tran = Results(3);
  // This signal is missing from the titles expected below: the initial plots replace what the
  // result set held.
  Vector(tran, "old", {1.0});
  simIF->CreateInitialPlots();
  for (CSimulationResult* r : {&ac, &tran}) {
    const bool complex = r == &ac;
    // The order is the first schematic's nodes, then its parts in list order, then what the second
    // schematic adds, here v(2) alone.
    EXPECT_EQ(Titles(*r), (std::vector<std::string>{"v(1)", "v(out)", "i(am1)", "v(vm1)", "v(mp1)",
                                                    "i(v1)", "v(2)"}));
    for (const char* node : {"v(1)", "v(out)", "v(2)"}) {
      EXPECT_FALSE(r->FindSignal(node)->display);
      EXPECT_EQ(r->FindSignal(node)->IsPrimitive, 1);
    }
    // The two maps use different names for the ammeter, the engine's i(vam1) and the title i(am1),
    // but both must lead to the same signal id.
    EXPECT_EQ(r->m_spiceMap.at("i(vam1)"), r->FindSignal("i(am1)")->GetId());
    EXPECT_EQ(r->m_titleMap.at("i(am1)"), r->FindSignal("i(am1)")->GetId());
    for (const char* meter : {"i(am1)", "v(vm1)", "v(mp1)"}) {
      // Meters are shown in the transient results and hidden in the complex ones.
      EXPECT_EQ(r->FindSignal(meter)->display != 0, !complex) << meter;
      EXPECT_EQ(r->FindSignal(meter)->isMeter, 1) << meter;
    }
    EXPECT_EQ(r->FindSignal("v(vm1)")->IsPrimitive, 0);
    // A source's current is offered as a signal but is neither shown nor treated as a meter.
    EXPECT_FALSE(r->FindSignal("i(v1)")->display);
    EXPECT_EQ(r->FindSignal("i(v1)")->isMeter, 0);
  }
  EXPECT_FALSE(circuit.project.initialPlotsMark);

  // Tells a skipped call from a repeated one: a second pass would drop this signal as the first
  // dropped "old".
  Vector(tran, "later", {1.0});
  simIF->CreateInitialPlots();
  EXPECT_NE(tran.FindSignal("later"), nullptr) << "the mark is cleared: nothing changes";
}

// ---------------------------------------------------------------- sweep runs

struct SweepRun : RunSignals {
  // Puts the interface into run 1 of a transient sweep before the test body starts. The run index
  // and the current analysis have to agree with the results that Run() builds.
  SweepRun() {
    // The sweep's current analysis with a one-level scenario array: two run-index levels.
    CSimulation* tran = simIF->GetAnalysis(3);
    auto* scenarios = new TScenarioArray;
    scenarios->scenarioCount[0] = 3;
    tran->SetSweepArray(scenarios);
    circuit.project.current = tran;
    simIF->m_sweepRun = true;
    simIF->m_runIndices[0] = 1;
  }
  // Gives back the hold taken in Run(). A test that did not call Run() has no container, hence the
  // check.
  ~SweepRun() override {
    if (container) container->Release();
  }
  // The result set of run 1 in the series' run tree, with the base run's signals, and a graph
  // that shows it.
  CSimulationResult& Run() {
    Results(3);
    container = new CSimResParent;
    // The fixture keeps its own hold on the container, so the run tree stays alive until the
    // destructor.
    container->Retain();
    // Both runs of the series belong to run session 0.
    first = simIF->NewSimResParentForRun(3, container, 0, 0);
    // The call before this one made the series' first run; this second one makes the run under
    // test. Their order decides which document is first.
    CSimulationResult& r = *simIF->NewSimResParentForRun(3, container, 0, 0)->GetSimResult();
    TQVSignal* time = nullptr;
    FindOrCreateAxisSignal(r, "time", time);
    TQVSignal* out = Vector(r, "v(out)", {1.0, 10.0});
    out->SetDisplay(true);
    TQVSignal* db = nullptr;
    // The meter has its formula as text, DB(v(out)), while its own name is VDB(out). The tests
    // check later that the text has become a tree.
    CreateResultSignal(r, "VDB(out)", "VDB(out)", "DB(v(out))", true, true, false, db, nullptr);
    // Copies of the base run's signals carry no run positions yet.
    for (TQVSignal* s : r.m_signals) s->runIndices.fill(-1);
    graph = graphs.CreateGraphDoc(3, 0, 2);
    // Binding the graph to this run's document makes it a graph that shows the results;
    // FirstRunGraph binds to the first run instead.
    graph->SetSimResParent(r.GetDoc());
    circuit.project.results.graphs.push_back(graph);
    return r;
  }
  // A graph of the project bound to the series' first run.
  CResultGraphDoc* FirstRunGraph(int runKind) {
    CResultGraphDoc* made = graphs.CreateGraphDoc(3, 0, runKind);
    made->SetSimResParent(first);
    circuit.project.results.graphs.push_back(made);
    return made;
  }
  // The graphs a signal was placed in, in order of placement; empty if it was placed nowhere.
  std::vector<CResultGraphDoc*> PlacedIn(const TQVSignal* signal) const {
    std::vector<CResultGraphDoc*> in;
    for (const auto& p : circuit.project.runSignalsInGraphs)
      if (p.signal == signal) in.push_back(p.graph);
    return in;
  }
  CSimResParent* container = nullptr;
  CSimResParent* first = nullptr;
  CResultGraphDoc* graph = nullptr;
};

TEST_F(SweepRun, VectorsAndMetersGetTheRunsNamesInTheGraphShowingTheResults) {
  ASSERT_EQ(simIF->GetSweepIndexCount(), 2);
  CSimulationResult& r = Run();
  TQVSignal* out = r.FindSignal("v(out)");
  // The call renames the signals and places them in one go, so both the signals and the project's
  // record are checked after it.
  simIF->CreateSweepRunSignals(&r, 1, true);

  EXPECT_EQ(out->GetFullTitle(), "v(out)[1]");
  EXPECT_EQ(out->runNumber, 1);
  // The run number goes into the title and runNumber, while the spice name stays as it was.
  EXPECT_EQ(out->GetSpiceName(), "v(out)");
  const auto& placed = circuit.project.runSignalsInGraphs;
  // One entry for the vector and one for the meter; the time axis is not placed as a curve.
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].graph, graph);
  EXPECT_EQ(placed[0].signal, out);
  EXPECT_EQ(placed[0].fullTitle, "v(out)[1]");
  EXPECT_TRUE(placed[0].laterRun);
  EXPECT_TRUE(placed[0].show);

  TQVSignal* db = r.FindSignal("VDB(out)");
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(placed[1].signal, db);
  EXPECT_EQ(placed[1].fullTitle, "VDB(out)[1]");
  ASSERT_NE(db->GetExpression(), nullptr);
  EXPECT_EQ(db->text, "DB(v(out))");
  // The tree reads the run's vector v(out)[1].
  EXPECT_NEAR(db->GetReal(1), 20.0, 1e-9);
}

TEST_F(SweepRun, TheSeriesGraphsOfTheRunKindTakePartAndTheTemplateSignalsSetTheLook) {
  CSimulationResult& r = Run();
  CResultGraphDoc* series = FirstRunGraph(2);
  // This graph has run kind 1, so it must stay out although it shows the same first run as the
  // series graph above.
  FirstRunGraph(1);  // a plain run's graph of the first run's results
  auto* record = new GraphTemplateRecord;
  record->Retain();
  // These fields have to match the lookup below, which asks for kind 3 and run kind 2; otherwise
  // no template would be found.
  record->m_settings.analysisKind = 3;
  record->m_settings.metaType = 2;
  record->m_settings.simResType = simIF->KeywordOfKind(3);
  record->AddPlot(new TQVSignal("v(out)", "v(out)"), "v(out)", false);
  simIF->AddGraphTemplate(record);
  auto* look = static_cast<FakeGraphDoc*>(simIF->FindGraphTemplate(3, 0, 2));
  ASSERT_NE(look, nullptr);
  // The template signal bears the title with the run number, so the look is found for run 1 of
  // v(out) and not for the signal in general.
  auto* hidden = new TQVSignal("v(out)[1]", "v(out)[1]");
  hidden->SetDisplay(false);
  hidden->color = 0x123456;
  look->AddSignal(hidden, "v(out)[1]");

  simIF->CreateSweepRunSignals(&r, 1, true);
  TQVSignal* out = r.FindSignal("v(out)");
  EXPECT_FALSE(out->display) << "shown as its template signal is";
  EXPECT_EQ(out->color, 0x123456);
  // A signal hidden by its template is renamed but placed in no graph.
  EXPECT_TRUE(PlacedIn(out).empty());
  EXPECT_EQ(out->GetFullTitle(), "v(out)[1]");
  // The decibel signal has no counterpart in the template, so it stays shown and goes into both
  // graphs of run kind 2: the run's own and the series'.
  EXPECT_EQ(PlacedIn(r.FindSignal("VDB(out)")), (std::vector<CResultGraphDoc*>{graph, series}));
}

TEST_F(SweepRun, AMeterWhoseTextDoesNotParseIsToldAndLeftOutOfTheGraph) {
  CSimulationResult& r = Run();
  TQVSignal* bad = nullptr;
  CreateResultSignal(r, "broken", "broken", "BOGUS(v(out))", true, true, false, bad, nullptr);
  // Run() has already reset the positions of its own signals; this one is made afterwards and
  // needs the same state.
  bad->runIndices.fill(-1);
  simIF->CreateSweepRunSignals(&r, 1, false);
  for (const auto& p : circuit.project.runSignalsInGraphs) EXPECT_NE(p.signal, bad);
  ASSERT_FALSE(platform::testing::Messages().messages.empty()) << "the parser's message";
  // v(out) and VDB(out) still get their places, so one unreadable text does not end the pass.
  EXPECT_EQ(circuit.project.runSignalsInGraphs.size(), 2u) << "the others are placed";
}

TEST_F(SweepRun, WithOneLevelTheFirstPassPlacesNothing) {
  // Without the scenario array one index level remains, which is the condition this test is about.
  // It has to be removed before the signals are made.
  simIF->GetAnalysis(3)->SetSweepArray(nullptr);
  ASSERT_EQ(simIF->GetSweepIndexCount(), 1);
  CSimulationResult& r = Run();
  simIF->CreateSweepRunSignals(&r, 1, true);
  for (const auto& p : circuit.project.runSignalsInGraphs)
    EXPECT_NE(p.signal, r.FindSignal("v(out)"));
  // The vector keeps the run number -1, so it was not named after the run either.
  EXPECT_EQ(r.FindSignal("v(out)")->runNumber, -1);
}

}  // namespace
}  // namespace zantrax
