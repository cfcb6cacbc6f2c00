/*
 * Checks a circuit project together with the simulation interface it owns: the netlist, the saved
 * text, the links to graphs and digital tables, and whole runs. The fixture installs the interface
 * over a fake application and a fake engine, and projects made afterwards take theirs from that
 * set-up. Tests of a live session build or fetch the session's view of the project, send it
 * operations with a result, and see which graphs or schematics respond. Two tests install the
 * engine library in place of the fake engine and read the computed voltage from a recorder.
 */
#include <gtest/gtest.h>

#include "EngineLibrary.h"
#include "ProjectFixture.h"
#include "ProjectSimIfBinding.h"
#include "SessionBinding.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/analyses/testing/FakeSimIfServices.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/scenarios/ScenarioArray.h"
#include "zantrax/projects/TextDoc.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

namespace zxtest {
namespace {

using zantrax::CircuitProjectSimIF;
using zantrax::CSimulation;
using zantrax::testing::FakeEngine;
using zantrax::testing::FakeSimIfApp;

// The fakes are members, so they are built anew for each test. InstallProjectSimIF gets only their
// addresses, so both must stay alive while a project's interface can still use them.
class ProjectSimIfTest : public ProjectWorld {
 protected:
  // The base set-up goes first, then the interface is installed, and only then does a test body
  // make projects. A project made before the install could not take its interface from these
  // fakes.
  void SetUp() override {
    ProjectWorld::SetUp();
    zantrax::InstallProjectSimIF(&simApp, &engine);
    // Scripted controls answer the request for a deck body with this divider: 4 V across two 1k
    // resistors, so node 2 sits at 4 * 1k / (1k + 1k) = 2 V. The runs through the engine library
    // look for that number, so a change of these values must be carried over to them and to the
    // expected netlist.
    onControl = [](ScriptedControl& c) {
      c.Answer(Id("GetDeckBody"),
               Variant(std::string("V1 1 0 DC 4\r\nR1 1 2 1k\r\nR2 2 0 1k\r\n")));
    };
  }
  // The cast gives null if the project's interface is of another type. The first test asserts that
  // it is not null; the later ones dereference the result directly and rely on that.
  CircuitProjectSimIF* SimIFOf(CCircuitProject& p) {
    return dynamic_cast<CircuitProjectSimIF*>(p.GetProjectSimIF());
  }

  FakeSimIfApp simApp;
  FakeEngine engine;
};

TEST_F(ProjectSimIfTest, ANewProjectOwnsAnInterfaceWithTheRegistryOptions) {
  CCircuitProject* p = NewProject("Divider");
  CircuitProjectSimIF* simIF = SimIFOf(*p);
  ASSERT_NE(simIF, nullptr);
  EXPECT_EQ(simIF->GetCircuitProject(), p);
  // A count of 1 means that the project's reference is the only one: looking the interface up must
  // not add another.
  EXPECT_EQ(simIF->GetRefCount(), 1);
  EXPECT_EQ(simIF->GetOptionsLine(), ".OPTIONS  itl1 = 100  itl4 = 400  rshunt = 1T \r\n");
  // Analysis 3 is the transient one. The later tests use the bare number 3 both for GetAnalysis
  // and as the kind of results and graphs.
  EXPECT_EQ(p->GetSimIF()->FindSimulationByTitle("tran"), simIF->GetAnalysis(3));
  EXPECT_EQ(simIF->InterfaceOptionText("qv_daOutHigh"), "5");
  // Clearing the given options must not blank their texts: the first option still reads "5"
  // afterwards, and abstol has the text "1pA" although the options line above does not list it.
  simIF->ClearOptionsGiven();
  EXPECT_EQ(simIF->InterfaceOptionText("qv_daOutHigh"), "5");
  EXPECT_EQ(simIF->InterfaceOptionText("abstol"), "1pA");
}

TEST_F(ProjectSimIfTest, TheProjectsNetlistJoinsItsSchematicsBodiesWithTheirSuffixes) {
  CCircuitProject* p = NewProject("Divider");
  AddShownSchematic(*p, "Top");
  CCktDoc* second = AddShownSchematic(*p, "Second");
  // The suffix changes which request the schematic's control gets: GetDeckBodyUsingSuffix instead
  // of GetDeckBody. This control can answer both, so if the suffix were ignored the netlist would
  // hold the divider twice and no R9_2 line.
  second->m_nameSuffix = "_2";
  ControlOf(*second).Answer(Id("GetDeckBodyUsingSuffix"), Variant(std::string("R9_2 2 0 1k\r\n")));
  p->m_libraries.Add("/models/x.lib");
  CircuitProjectSimIF* simIF = SimIFOf(*p);
  simIF->SetOpEnabled(true);
  // The whole text is compared, so order and line ends count: the title, the include for the
  // library, the bodies in the order the schematics were added, the analysis line, a blank line,
  // the options and the end line, each closed by a carriage return and line feed.
  EXPECT_EQ(p->GetProjectSimIF()->BuildRunNetlist(),
            "Divider\r\n.include \"/models/x.lib\"\r\nV1 1 0 DC 4\r\nR1 1 2 1k\r\nR2 2 0 "
            "1k\r\nR9_2 2 0 1k\r\n"
            ".OP\r\n\r\n.OPTIONS  itl1 = 100  itl4 = 400  rshunt = 1T \r\n.end\r\n");
  // The control is told which circuit is meant by its title; the last such call has to name the
  // second schematic, not the first.
  EXPECT_EQ(ControlOf(*second).CallsOf(Id("SelectCircuit")).back().args.at(0).text(), "Second");
}

TEST_F(ProjectSimIfTest, TheProjectTextsSimIfBlockReadsBackIntoAnotherProject) {
  CCircuitProject* first = NewProject("First");
  SimIFOf(*first)->SetTranEnabled(true);
  SimIFOf(*first)->GetAnalysis(3)->SetParamByKeyword("tstop", "5m");
  // The text is taken after the transient analysis is switched on and its stop time is set, so
  // both have to survive the trip. Comparing the second project's text with this one catches a
  // setting that is written but not read back, and the getter then confirms the flag itself.
  const CString text = SimIFOf(*first)->WriteText();
  CCircuitProject* second = NewProject("Second");
  CParseTree tree;
  tree.ReadText(text);
  tree.BuildIntoProject(second);
  EXPECT_EQ(SimIFOf(*second)->WriteText(), text);
  EXPECT_TRUE(SimIFOf(*second)->GetTranEnabled());
}

TEST_F(ProjectSimIfTest, LoadingBindsTheDistributionsToTheSchematicsTheirTitlesName) {
  // A schematic of another project takes the title "Amp": the loaded one becomes Amp_1 and its
  // distributions still find it by the title the text gave.
  CCircuitProject* other = NewProject("Other");
  AddShownSchematic(*other, "Amp");
  auto* p = new CCircuitProject;
  // This project is made with new and not through NewProject, so the test deletes it itself at the
  // end.
  p->SetTitle("d.cpr");
  ASSERT_TRUE(zantrax::LoadProjectText(
      "(CircuitProject (schematic (prop title \"Amp\") (prop isOpenForm false))"
      "(schematic (prop title \"Filter\") (prop isOpenForm false))"
      "(SimIF (simulation (prop title TRAN)"
      " (sweeparray (partdistribution (prop cktTitle \"Amp\")(prop title \"R1\")"
      "   (parameterdistribution (prop cktTitle \"Filter\")(prop paramName \"r\")))"
      "  (paramdist (prop cktTitle \"\")(prop paramType user)(prop paramName \"k\"))"
      "  (paramdist (prop cktTitle \"Amp\")(prop isLot 1)(prop paramName \"lot\")))"
      " (mcarray (partdistribution (prop cktTitle \"Gone\")(prop IsModel 1))"
      "  (paramdist (prop cktTitle \"filter\")(prop paramType system)(prop paramName \"temp\")))))"
      ")",
      p));
  // This check stops the test before the two schematics are fetched by position. They stand in the
  // order of the text, so 0 is the one titled "Amp" there and 1 is "Filter".
  ASSERT_EQ(p->m_schematics.Count(), 2);
  zantrax::CCktDoc* amp = p->m_schematics.Get(0);
  zantrax::CCktDoc* filter = p->m_schematics.Get(1);
  EXPECT_EQ(amp->GetTitle(), "Amp_1");
  auto* tran = SimIFOf(*p)->GetAnalysis(3);
  ASSERT_TRUE(tran->sweepArray && tran->sweepArray->IsScenarioArray());
  ASSERT_TRUE(tran->mcArray && tran->mcArray->IsScenarioArray());
  // Entries are sorted into lists by their properties. In the sweep, the plain part entry goes to
  // the part list, paramType user to the user list and isLot 1 to the lot list; in the Monte Carlo
  // array, IsModel 1 goes to the model list and paramType system to the system list.
  const zantrax::TScenarioArray& sweep = *tran->sweepArray;
  const zantrax::TScenarioArray& mc = *tran->mcArray;
  ASSERT_EQ(sweep.partDistributions.size(), 1u);
  EXPECT_EQ(sweep.partDistributions[0]->circuit, amp);
  // A nested parameter distribution is bound by its own circuit title and does not inherit its
  // parent's: the part belongs to "Amp" while the parameter inside it belongs to "Filter".
  EXPECT_EQ(sweep.partDistributions[0]->distributions.at(0)->circuit, filter);
  // An empty circuit title names the first schematic; lot distributions stay unbound.
  EXPECT_EQ(sweep.userDistributions.at(0)->circuit, amp);
  EXPECT_EQ(sweep.lotDistributions.at(0)->circuit, nullptr);
  // No schematic is titled "Gone", so the pointer stays null and loading still succeeds. Code that
  // follows a distribution's circuit must allow for null.
  EXPECT_EQ(mc.modelDistributions.at(0)->circuit, nullptr);
  // The text says "filter" in lower case and still finds "Filter", so titles are matched without
  // regard to case.
  EXPECT_EQ(mc.systemDistributions.at(0)->circuit, filter);
  DeleteElement(p);
}

// A graph that counts what the run tells it.
class CountingGraph : public zantrax::ProjectGraphDoc {
 public:
  void BuildPlots(zantrax::CSimulationResult*, zantrax::ProjectGraphDoc*) override { ++builds; }
  void FinishRun(zantrax::CSimulationResult*) override { ++finishes; }
  // Turns the three flags into one string that is easy to compare: (false, true, false) gives
  // "partial interim" and (true, false, true) gives "complete final". The leading spaces belong to
  // the optional words, so nothing trails when both flags are off.
  void RefreshViews(bool complete, bool interim, bool final) override {
    refreshes.push_back(std::string(complete ? "complete" : "partial") +
                        (interim ? " interim" : "") + (final ? " final" : ""));
  }
  void AddBlockPoints(zantrax::CSimulationResult*, int firstPoint, bool finalBlock) override {
    blocks.push_back({firstPoint, finalBlock});
  }
  void AppendLivePoint(zantrax::CSimulationResult*, double x) override { livePoints.push_back(x); }
  int builds = 0, finishes = 0;
  std::vector<std::string> refreshes;
  std::vector<std::pair<int, bool>> blocks;
  std::vector<double> livePoints;
};

namespace {
class NoFreqSweep final : public zantrax::FreqSweepInstrument {
 public:
  void TakeValues(zantrax::CSimulationResult*) override {}
  void ComputeAndShow() override {}
};
}  // namespace

TEST_F(ProjectSimIfTest, AFrequencySweepRunIsAnsweredUntilTheSessionLeavesItsMode) {
  CCircuitProject* p = NewProject("P");
  zantrax::SimIfSessionView view(*SimIFOf(*p));
  EXPECT_FALSE(view.IsFreqSweepRun());
  EXPECT_EQ(view.GetFreqSweepInstrument(), nullptr);
  EXPECT_EQ(view.GetSweepResultsDoc(), nullptr);
  NoFreqSweep instrument;
  auto* container = new zantrax::CSimResParent();
  // The test holds a reference of its own, so the container is still valid when the view lets go
  // of it near the end. The closing Release gives that reference back.
  container->Retain();
  view.SetSweepResultsDoc(container);
  view.StartFreqSweepRun(&instrument);
  EXPECT_TRUE(view.IsFreqSweepRun());
  EXPECT_EQ(view.GetFreqSweepInstrument(), &instrument);
  EXPECT_EQ(view.GetSweepResultsDoc(), container);
  view.LeaveFreqSweepMode();
  EXPECT_FALSE(view.IsFreqSweepRun());
  // Leaving the mode clears the flag but not the instrument pointer. Whether a frequency sweep is
  // running must therefore be asked of IsFreqSweepRun and not read from a pointer that is not
  // null.
  EXPECT_EQ(view.GetFreqSweepInstrument(), &instrument);
  view.SetSweepResultsDoc(nullptr);
  container->Release();
}

TEST_F(ProjectSimIfTest, TheSessionsGraphCallsReachTheProjectsGraphsOfTheResult) {
  CCircuitProject* p = NewProject("P");
  CircuitProjectSimIF* simIF = SimIFOf(*p);
  zantrax::SimIfSessionView simView(*simIF);
  zantrax::ProjectSessionView view(*simIF, simView);
  // The first graph has kind 3 and index 2, the same pair as the results document below, so it is
  // the one to be reached. The second has kind 2 and must stay untouched throughout.
  auto* bound = new CountingGraph;
  bound->m_analysisKind = 3;
  bound->m_analysisIndex = 2;
  auto* other = new CountingGraph;
  other->m_analysisKind = 2;
  p->AddGraphDoc(bound);
  p->AddGraphDoc(other);
  auto* results = new zantrax::CSimResParent(3, 0, 0, nullptr, nullptr);
  results->Retain();
  results->m_runIndex = 2;
  simIF->m_sweepRun = true;
  view.Call(zantrax::ProjectOp::PrepareGraphs, results->GetSimResult());
  view.Call(zantrax::ProjectOp::FinishGraphs, results->GetSimResult());
  EXPECT_EQ(bound->builds, 1);
  EXPECT_EQ(bound->finishes, 1);
  EXPECT_EQ(other->builds + other->finishes, 0);

  // Each data block's views refresh draws the new points, the end of the run fits them.
  view.Call(zantrax::ProjectOp::RefreshResultViews, results->GetSimResult());
  results->GetSimResult()->m_complete = 1;
  view.Call(zantrax::ProjectOp::RefreshGraphViews, results->GetSimResult());
  EXPECT_EQ(bound->refreshes, (std::vector<std::string>{"partial interim", "complete final"}));
  EXPECT_TRUE(other->refreshes.empty());
  simIF->m_sweepRun = false;
  results->Release();
}

TEST_F(ProjectSimIfTest, TheBlockPointAndTheFinalMarkerPassReachTheGraphsOfTheResult) {
  CCircuitProject* p = NewProject("P");
  CircuitProjectSimIF* simIF = SimIFOf(*p);
  zantrax::SimIfSessionView simView(*simIF);
  zantrax::ProjectSessionView view(*simIF, simView);
  auto* bound = new CountingGraph;
  bound->m_analysisKind = 3;
  bound->m_analysisIndex = 2;
  auto* other = new CountingGraph;
  other->m_analysisKind = 2;
  p->AddGraphDoc(bound);
  p->AddGraphDoc(other);
  auto* results = new zantrax::CSimResParent(3, 0, 0, nullptr, nullptr);
  results->Retain();
  results->m_runIndex = 2;
  zantrax::CSimulationResult* r = results->GetSimResult();
  // The last two arguments arrive at the graph in swapped order: the flag becomes finalBlock and
  // the number firstPoint. So (true, 0) is recorded as {0, true} and (false, 7) as {7, false}.
  view.Call(zantrax::ProjectOp::AppendPointToGraphs, r, nullptr, false, true, 0);
  view.Call(zantrax::ProjectOp::AppendPointToGraphs, r, nullptr, false, false, 7);
  EXPECT_EQ(bound->blocks, (std::vector<std::pair<int, bool>>{{0, true}, {7, false}}));
  // Only a final pass adds a point to a graph that is not 3-D; without an index signal at -1.
  view.Call(zantrax::ProjectOp::UpdateGraphMarkers, r, nullptr, false, false, 0);
  EXPECT_TRUE(bound->livePoints.empty());
  view.Call(zantrax::ProjectOp::UpdateGraphMarkers, r, nullptr, false, true, 0);
  EXPECT_EQ(bound->livePoints, (std::vector<double>{-1.0}));
  EXPECT_TRUE(other->blocks.empty());
  EXPECT_TRUE(other->livePoints.empty());
  results->Release();
}

TEST_F(ProjectSimIfTest, TheSessionsSignalCallsReachTheProjectWithTheirSignals) {
  CCircuitProject* p = NewProject("P");
  CircuitProjectSimIF* simIF = SimIFOf(*p);
  zantrax::SimIfSessionView simView(*simIF);
  zantrax::ProjectSessionView view(*simIF, simView);
  auto* results = new zantrax::CSimResParent(3, 0, 0, nullptr, nullptr);
  results->Retain();
  results->m_runIndex = 2;
  results->m_name = "Run-Transient";
  zantrax::CSimulationResult* result = results->GetSimResult();
  auto* ofRun = new FakePlotGraph("G", 3, 2);
  ofRun->BindResultsDoc(results);
  p->AddGraphDoc(ofRun);
  // Both graphs have kind 3 and are bound to the same results; only the index differs, 2 against
  // 1. The run index 2 alone must decide that the first gets the plot and the run title.
  auto* other = new FakePlotGraph("H", 3, 1);
  other->BindResultsDoc(results);
  p->AddGraphDoc(other);

  auto* v = new zantrax::TQVSignal("v(out)", "v(out)");
  v->Retain();
  v->SetRealAt(0.5, 0);
  result->AddSignal(v);
  view.Call(zantrax::ProjectOp::RefreshSignalInGraphs, result, v, false, false);
  zantrax::TQVSignal* plot = ofRun->FindPlot("v(out)");
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->GetData(), v->GetData());
  EXPECT_TRUE(other->plots.empty());

  // A series run: the plot of the run is titled with its run's suffix.
  auto* run = new zantrax::CSimResParent(3, 0, 0, nullptr, nullptr);
  run->Retain();
  run->m_runIndex = 2;
  run->m_runIndices[0] = 1;
  auto* top = new zantrax::CSimResParent;
  top->Retain();
  top->m_kind = 3;
  top->m_runIndex = 2;
  top->AddChild(run);
  auto* w = new zantrax::TQVSignal("v(out)", "v(out)");
  w->Retain();
  w->runIndices[0] = 1;
  run->GetSimResult()->AddSignal(w);
  view.Call(zantrax::ProjectOp::PlaceSignalInGraphs, run->GetSimResult(), w, false, false);
  // Slot 0 of the run indices holds 1, which makes the title "v(out)[1]". The plain "v(out)" plot
  // keeps its own title, so the two runs do not collide in one graph.
  ASSERT_NE(ofRun->FindPlot("v(out)[1]"), nullptr);
  EXPECT_EQ(ofRun->FindPlot("v(out)[1]")->GetData(), w->GetData());

  view.Call(zantrax::ProjectOp::SetGraphsRunTitle, result);
  EXPECT_EQ(ofRun->runTitle, "Run-Transient");
  EXPECT_EQ(other->runTitle, "");

  // A run storing only graphed vectors keeps an output vector of the current result.
  result->m_printNames = {"v(out)"};
  simIF->SetCurrentResult(result);
  EXPECT_TRUE(view.GraphUsesVector(3, 0, "V(OUT)"));
  EXPECT_FALSE(view.GraphUsesVector(3, 0, "v(in)"));
  simIF->SetCurrentResult(nullptr);
  EXPECT_FALSE(view.GraphUsesVector(3, 0, "v(out)"));

  // The graphs go first because they are bound to the results documents released after them.
  delete ofRun;
  delete other;
  top->Release();
  run->Release();
  results->Release();
}

// A plain run added to a sweep graph (the project's sweep-run graph preparation named its
// parent): the session's new results document is the parent's next run, titled by its run
// number, its signals go in as curves of their own, the graph follows the run and no view of
// its own opens; the interface's run indices are its own again once the run is over.
TEST_F(ProjectSimIfTest, APlainRunAddedToASweepGraphBecomesItsParentsNextRunAndCurve) {
  CCircuitProject* p = NewProject("P");
  CircuitProjectSimIF* simIF = SimIFOf(*p);
  zantrax::CRunSession* session = simIF->NewRunSession(false);
  auto* parent = new zantrax::CSimResParent;
  parent->Retain();
  parent->m_kind = 3;
  parent->m_runIndex = 0;
  parent->SetSimResult(new zantrax::CSimulationResult(3, nullptr, 0, 0, nullptr, nullptr));
  auto* first = new zantrax::CSimResParent(3, 0, 0, nullptr, nullptr);
  parent->AddChild(first);
  auto* graph = new FakePlotGraph("G", 3, 0, 0, 2);
  graph->BindResultsDoc(parent);
  p->AddGraphDoc(graph);
  auto* shown = new zantrax::TQVSignal("v(out)", "v(out)");
  shown->Retain();
  shown->SetRealAt(0.25, 0);
  graph->AddPlot(shown, "v(out)", false);
  // The test gives up its reference here but still reads this signal further down, so those reads
  // depend on the graph holding it and have to come before the graph is deleted.
  shown->Release();
  // Slot 2 gets a value unlike the rest so that a restore can be told from a plain reset. The copy
  // taken below is compared with the interface's indices after the run is over.
  simIF->m_runIndices.fill(-1);
  simIF->m_runIndices[2] = 1;
  const auto indices = simIF->m_runIndices;
  // A parent named for a run that no longer asks to be added is let go.
  simIF->SetSweepParent(parent, 1);
  zantrax::CSimResParent* alone = simIF->SessionSimIF().NewSimResParent(3, 0, true);
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(alone->m_parent, nullptr);
  EXPECT_EQ(parent->GetChildCount(), 1);
  // The option is switched on first and the parent is then named a second time, since the run
  // above has already let the first naming go.
  simIF->GetAnalysis(3)->m_outputs.addToExisting = true;
  simIF->SetSweepParent(parent, 1);

  zantrax::CSessionSimIF& sessionView = simIF->SessionSimIF();
  zantrax::CSessionProject* view = simIF->SessionProject();
  ASSERT_NE(view, nullptr);
  zantrax::CSimResParent* run = sessionView.NewSimResParent(3, 0, true);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->m_parent, parent);
  ASSERT_EQ(parent->GetChildCount(), 2);
  EXPECT_EQ(parent->GetChild(1), run);
  // The parent had one child, so the new run gets number 1 in slot 0. Slot 2, which held 1 in the
  // interface, is -1 here: the run does not take over indices left from elsewhere.
  EXPECT_EQ(run->m_runIndices[0], 1);
  EXPECT_EQ(run->m_runIndices[2], -1);
  EXPECT_EQ(run->m_seriesRunIndex, 1) << "the next preparation counts on from it";
  EXPECT_TRUE(session->Contains(run));

  zantrax::CSimulationResult* result = run->GetSimResult();
  run->m_runIndex = 4;  // the session's run index
  // This call moves the parent and its graph from index 0 to the run's index 4. It has to come
  // before signals are sent, as graphs are found by kind and index.
  view->Call(zantrax::ProjectOp::CreateResultGraphs, result);
  EXPECT_EQ(parent->m_runIndex, 4);
  EXPECT_EQ(graph->m_analysisIndex, 4);
  EXPECT_EQ(p->m_graphDocs.Count(), 1) << "no view of its own";

  auto* w = new zantrax::TQVSignal("v(out)", "v(out)");
  w->Retain();
  // Copied while the run is under way, when the interface carries the run's own numbers. The 1 in
  // slot 0 is what titles the curve "v(out)[1]"; after the final refresh the interface would hold
  // the old indices again.
  w->runIndices = simIF->m_runIndices;
  w->SetRealAt(0.5, 0);
  result->AddSignal(w);
  view->Call(zantrax::ProjectOp::RefreshSignalInGraphs, result, w, false, false);
  zantrax::TQVSignal* curve = graph->FindPlot("v(out)[1]");
  ASSERT_NE(curve, nullptr) << "one more curve";
  EXPECT_EQ(curve->GetData(), w->GetData());
  EXPECT_EQ(graph->FindPlot("v(out)"), shown) << "the first run's curve stays";
  EXPECT_DOUBLE_EQ(shown->GetReal(0), 0.25);

  view->Call(zantrax::ProjectOp::RefreshFinalResultViews, result);
  EXPECT_EQ(simIF->m_runIndices, indices);
  // The next run stands alone.
  zantrax::CSimResParent* plain = sessionView.NewSimResParent(3, 0, true);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->m_parent, nullptr);
  EXPECT_EQ(parent->GetChildCount(), 2);

  delete graph;
  parent->Release();
}

// The project reaches its interface's simulation mode and its latest transient digital
// results, so its digital template saves from them in modes 0 and 1 only.
TEST_F(ProjectSimIfTest, TheDigitalTemplateSavesFromTheLatestTransientRunInDigitalAndMixedModes) {
  CCircuitProject* p = NewProject("Counter");
  CircuitProjectSimIF* simIF = SimIFOf(*p);
  // The project returns a pointer to the base class, so the interface is cast to that base before
  // the two addresses are compared.
  EXPECT_EQ(p->GetResultSimIF(), static_cast<zantrax::CResultSimIF*>(simIF));
  EXPECT_EQ(p->GetLatestTransientResult(), nullptr);
  EXPECT_EQ(p->GetDigitalSimResDoc(), nullptr);
  simIF->NewRunSession(false);
  zantrax::CSimResParent* doc = simIF->NewSimResParent(3, 0, 0);
  // A document of kind 2 is made after the transient one, so "latest transient" must mean the
  // latest of kind 3 and not just the last one made.
  simIF->NewSimResParent(2, 0, 0);
  ASSERT_EQ(p->GetLatestTransientResult(), doc->GetSimResult());
  zantrax::CDigitalSimResDoc* digital = p->GetDigitalSimResDoc();
  ASSERT_NE(digital, nullptr);
  EXPECT_EQ(digital->GetParent(), doc);
  zantrax::TDigitalSignal* shown = digital->AddSignal("q0", 1, false, -1, true);
  shown->m_templateIndex = 1;
  zantrax::TDigitalSignal* hidden = digital->AddSignal("clk", 1, false, -1, false);
  hidden->m_templateIndex = 0;
  zantrax::CDigSimResTemplate& saved = *p->GetDigitalTemplate();

  // In mode 2 nothing is saved, and the signals' template positions are left as they were.
  simIF->m_simulationMode = 2;
  saved.SaveFromProject(*p);
  EXPECT_EQ(saved.GetSignalCount(), 0);
  EXPECT_EQ(hidden->m_templateIndex, 0);

  simIF->m_simulationMode = 0;
  saved.SaveFromProject(*p);
  // The shown signal keeps its position 1, which leaves position 0 as a null entry, and the signal
  // that is not shown is appended at 2. Its old position 0 is dropped and becomes -1. Three
  // entries thus come from two signals, so readers of the template must expect null.
  ASSERT_EQ(saved.GetSignalCount(), 3);
  EXPECT_EQ(saved.GetSignal(0), nullptr);
  EXPECT_EQ(saved.GetSignal(1)->GetTitle(), "q0");
  EXPECT_EQ(saved.GetSignal(2)->GetTitle(), "clk");
  EXPECT_EQ(hidden->m_templateIndex, -1);
}

// The live session reads the project's digital node names and display options and shows a
// digital event's state on every schematic.
TEST_F(ProjectSimIfTest, TheSessionsDigitalCallsReachTheProjectsTableOptionsAndSchematics) {
  CCircuitProject* p = NewProject("Counter");
  CCktDoc* top = AddShownSchematic(*p, "Top");
  CCktDoc* second = AddShownSchematic(*p, "Second");
  CircuitProjectSimIF* simIF = SimIFOf(*p);
  zantrax::CSessionProject& view = *simIF->SessionProject();
  p->m_digitalNetRefs["clk"].m_name = "CLK";
  EXPECT_TRUE(view.IsDigitalNodeName("clk"));
  EXPECT_FALSE(view.IsDigitalNodeName("q0"));
  // The middle flag is set unlike the other two, so a getter that reads the text flag in place of
  // a neighbour, or the other way round, fails.
  p->m_showDigital = false;
  p->m_showDigitalText = true;
  p->m_showDigitalEveryChange = false;
  EXPECT_FALSE(view.ShowsDigitalStates());
  EXPECT_TRUE(view.ShowsDigitalText());
  EXPECT_FALSE(view.ShowsDigitalEveryChange());
  view.SetWireValueDuringRun("clk", 1, 3);
  for (CCktDoc* doc : {top, second}) {
    const auto calls = ControlOf(*doc).CallsOf(Id("SetWireValueDuringRun"));
    ASSERT_EQ(calls.size(), 1u) << doc->GetTitle();
    EXPECT_EQ(calls[0].args.at(0).text(), "clk");
    // The argument types matter as well as the values: the second is read as a four-byte integer
    // and the third as a two-byte one.
    EXPECT_EQ(calls[0].args.at(1).i4(), 1);
    EXPECT_EQ(calls[0].args.at(2).i2(), 3);
    EXPECT_EQ(ControlOf(*doc).CallsOf(Id("SelectCircuit")).back().args.at(0).text(),
              doc->GetTitle());
  }
}

// A new run takes the digital signals of the project's latest transient run into its template.
TEST_F(ProjectSimIfTest, ANewRunKeepsTheLatestTransientRunsDigitalSignalsInTheTemplate) {
  CCircuitProject* p = NewProject("Counter");
  AddShownSchematic(*p, "Top");
  CircuitProjectSimIF* simIF = SimIFOf(*p);
  simIF->SetOpEnabled(true);
  simIF->NewRunSession(false);
  zantrax::CSimResParent* doc = simIF->NewSimResParent(3, 0, 0);
  zantrax::CDigitalSimResDoc& digital = *doc->m_digitalDoc->AsDigitalSimResDoc();
  // Here the shown signal has position 0, so no gap arises and the template ends up with two
  // entries: q0 at 0 and clk after it.
  digital.AddSignal("q0", 1, false, -1, true)->m_templateIndex = 0;
  digital.AddSignal("clk", 1, false, -1, false);
  engine.endSessionOf = &simApp;
  simIF->RunSimulation(0, true, false);
  const zantrax::CDigSimResTemplate& saved = *p->GetDigitalTemplate();
  ASSERT_EQ(saved.GetSignalCount(), 2);
  EXPECT_EQ(saved.GetSignal(0)->GetTitle(), "q0");
  EXPECT_EQ(saved.GetSignal(1)->GetTitle(), "clk");
}

TEST_F(ProjectSimIfTest, ARunOfTheProjectRecordsItsStateAndItsDeck) {
  CCircuitProject* p = NewProject("Divider");
  AddShownSchematic(*p, "Top");
  CircuitProjectSimIF* simIF = SimIFOf(*p);
  simIF->SetOpEnabled(true);
  engine.endSessionOf = &simApp;
  simIF->RunSimulation(0, true, false);
  ASSERT_EQ(engine.calls.size(), 1u);
  // The project keeps the very deck that the engine was given, so the two texts must be equal.
  EXPECT_EQ(p->m_deckText, engine.calls[0].deck);
  EXPECT_EQ(simApp.simulatedProject, simIF->GetSimIfProject());
  // The current analysis runs alone and leaves the project in the single-analysis state.
  p->m_currentAnalysis = simIF->GetAnalysis(0);
  simIF->RunCurrentAnalysis(true);
  ASSERT_EQ(engine.calls.size(), 2u);
  EXPECT_EQ(p->m_runState, 4);
}

TEST_F(ProjectSimIfTest, TheProjectsDividerRunsThroughTheEngineLibrary) {
  zantrax::EngineLibrary library;
  // Installed again before the project is made, so that the project's interface gets the library
  // instead of the fixture's fake engine.
  zantrax::InstallProjectSimIF(&simApp, &library);
  CCircuitProject* p = NewProject("Divider");
  AddShownSchematic(*p, "Top");
  CircuitProjectSimIF* simIF = SimIFOf(*p);
  simIF->SetOpEnabled(true);
  // The recorder is in place before the run, and its text is copied out before ipc_stop is called.
  xspice::Recorder recorder;
  simIF->RunSimulation(0, true, false);
  const std::string recording = recorder.Text();
  ipc_stop();
  // The key ends with a space, so the number starts right behind it and stod stops where the
  // number ends. The assertion on the position must come before substr, because a failed search
  // gives npos, which is no usable offset.
  const std::string key = "SendDouble \"2\" ";
  const std::size_t at = recording.find(key);
  ASSERT_NE(at, std::string::npos) << recording;
  EXPECT_NEAR(std::stod(recording.substr(at + key.size())), 2.0, 1e-6);
}

// A batch with a sweep and a Monte Carlo series enabled runs the enabled analyses through the
// engine library; the series without a Monte Carlo set-up says so in its alert and runs nothing.
TEST_F(ProjectSimIfTest, ABatchRunsItsAnalysesAndAlertsOnASeriesAndASweepWithoutSetUp) {
  zantrax::EngineLibrary library;
  zantrax::InstallProjectSimIF(&simApp, &library);
  CCircuitProject* p = NewProject("Divider");
  AddShownSchematic(*p, "Top");
  CircuitProjectSimIF* simIF = SimIFOf(*p);
  CSimulation* op = simIF->FindSimulationByKeyword("OP");
  CSimulation* tran = simIF->FindSimulationByKeyword("TRAN");
  CSimulation* dc = simIF->FindSimulationByKeyword("DC");
  ASSERT_NE(op, nullptr);
  ASSERT_NE(tran, nullptr);
  ASSERT_NE(dc, nullptr);
  op->m_outputs.enabled = true;
  // The sweep only, not the transient itself; without a sweep array it has nothing to run and
  // says so.
  tran->m_outputs.enableSweep = true;
  dc->m_outputs.enableMC = true;
  ASSERT_TRUE(simIF->HasEnabledRuns());
  xspice::Recorder recorder;
  simIF->RunEnabledSimulations();
  const std::string recording = recorder.Text();
  ipc_stop();
  const std::string key = "SendDouble \"2\" ";
  const std::size_t at = recording.find(key);
  ASSERT_NE(at, std::string::npos) << recording;
  EXPECT_NEAR(std::stod(recording.substr(at + key.size())), 2.0, 1e-6);
  // The number is the kind of analysis. Only the operating point was enabled for itself, so
  // neither kind 3 nor kind 1 may start, although both have a series switched on.
  EXPECT_EQ(recording.find("BeginSim 3"), std::string::npos) << "no transient ran";

  EXPECT_EQ(recording.find("BeginSim 1"), std::string::npos) << "no DC sweep ran";

  if (p->m_logDoc && p->m_logDoc->GetTextForm()) {
    for (const std::string& line : p->m_logDoc->GetTextForm()->Editor().Lines())
      EXPECT_EQ(line.find("cannot be run yet"), std::string::npos) << line;
  }
  // The DC sweep's series comes first in the batch, the transient's sweep last.
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{
                "The monte-carlo parameters have not been defined.  Click on the Setup button "
                "before trying again.",
                "The sweep has not been defined.  Can't run it."}));
  for (const platform::Message& m : Messages().messages) EXPECT_EQ(m.caption, "Alert");
}

TEST_F(ProjectSimIfTest, TheRunSetUpWorksOnTheProjectsFields) {
  // Replaces the fixture's handler, so controls in this test report a maximum frequency and no
  // deck body. It is set before the schematic is added, while its control can still pick it up.
  onControl = [](ScriptedControl& c) { c.Answer(Id("GetMaxFrequency"), Variant(2000.0)); };
  CCircuitProject* p = NewProject("P");
  AddShownSchematic(*p, "S");
  CircuitProjectSimIF* simIF = SimIFOf(*p);
  simIF->RunSetup().UpdateSamplePeriod();
  // The period comes from the highest frequency the schematic reports: 3 / 2000 = 1.5e-3.
  EXPECT_DOUBLE_EQ(p->m_samplePeriod, 1.5e-3);
  // With the automatic choice off, the same call must leave a period entered by hand alone, so
  // 0.25 stays.
  p->m_autoSamplePeriod = false;
  p->m_samplePeriod = 0.25;
  simIF->RunSetup().UpdateSamplePeriod();
  EXPECT_DOUBLE_EQ(p->m_samplePeriod, 0.25);
  // A transient run on its own hands its "tmax" to the run set-up as the step ceiling.
  p->m_currentAnalysis = simIF->GetAnalysis(3);
  simIF->GetAnalysis(3)->SetParamByKeyword("tmax", "2u");
  engine.endSessionOf = &simApp;
  simIF->RunCurrentAnalysis(true);
  // The text "2u" is read as 2e-6, and a given step limit also switches the automatic ceiling off.
  EXPECT_DOUBLE_EQ(simIF->m_stepCeiling, 2e-6);
  EXPECT_FALSE(simIF->m_autoStepCeiling);
}

}  // namespace
}  // namespace zxtest
