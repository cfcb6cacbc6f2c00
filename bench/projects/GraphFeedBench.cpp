// The graph feed's cost through the session's callbacks: a transient run whose engine delivers
// 10^6 points of 20 node voltages to the live session, one data block per point, into a
// project with one graph document plotting all 20 (bound to the run, as the graph of the
// session's last run is), against the same run with no graph. The floor is the same feed as a
// plain loop of copies into 20 arrays.
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "LiveSessionBenchApp.h"
#include "ProjectSimIfBinding.h"
#include "common/SkemoraDispatch.h"
#include "platform/automation/ScriptedControl.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/FakeApp.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/simResDoc.h"

namespace {

using namespace zantrax;
using platform::automation::Args;
using platform::automation::ScriptedControl;
using platform::automation::Variant;

constexpr int kPoints = 1000000, kNets = 20;

platform::automation::DispId Id(std::string_view name) {
  for (const auto& row : common::skemora_dispatch::MethodTable())
    if (row.name == name) return row.id;
  return -1;
}

using zxbench::BenchApp;
using zxbench::Net;
using zxbench::SyntheticEngine;
using zxbench::Value;

struct Run {
  double seconds = 0;
  int points = 0;   // of v(n0) in the run's result
  int sharing = 0;  // plots of the graph holding their signal's very vector
};

Run RunOnce(bool withGraph) {
  CoreContext::Get().Reset();
  BenchApp simApp;
  SyntheticEngine engine(simApp, kPoints, kNets);
  auto app = std::make_unique<testing::FakeApp>();
  InstallProjectSimIF(&simApp, &engine);
  app->tabbed = std::make_unique<testing::FakeTabbedWindow>();
  std::vector<std::unique_ptr<ScriptedControl>> controls;
  app->makeControl = [&](CCktDoc*) {
    controls.push_back(
        std::make_unique<ScriptedControl>(common::skemora_dispatch::ServedSignatures()));
    ScriptedControl& c = *controls.back();
    c.Answer(Id("GetNodeListCount"), Variant(static_cast<std::int32_t>(kNets)));
    c.Answer(Id("GetNodeListEntry"), [](const Args& a) { return Variant(Net(a.I2(0))); });
    c.Answer(Id("GetDeckBody"), Variant(std::string("V1 n0 0 DC 1\r\nR1 n0 0 1k\r\n")));
    return &c;
  };
  app->tabbed->makeControl = app->makeControl;
  app->liveSession = true;
  auto* workspace = new CCircuitWorkspace;
  app->workspace = workspace;
  auto* project = new CCircuitProject;
  project->SetTitle("Bench");
  workspace->AddProject(project, true);
  auto* doc = new CCktDoc;
  doc->SetTitle("S");
  project->AddSchematic(doc);
  doc->SetForm(app->tabbed->AddSchematicTab(doc, doc->GetTitle()));
  doc->m_formOpen = true;
  doc->RefreshNodeList(true);
  auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
  Run run;
  if (!simIF) return std::fprintf(stderr, "the project has no analysis interface\n"), run;
  CSimulation* tran = simIF->FindSimulationByKeyword("TRAN");
  if (!tran) return std::fprintf(stderr, "the project has no transient analysis\n"), run;
  tran->m_outputs.enabled = true;

  // The graph of the transient's run 0 with a plot of each net, as an earlier run left it.
  CGraphDoc* graph = nullptr;
  CSimResParent* earlier = nullptr;
  if (withGraph) {
    earlier = new CSimResParent(ResultType::kTransient, 0, 0, nullptr, nullptr);
    earlier->Retain();
    graph = new CGraphDoc;
    graph->Retain();
    graph->SetGraphType(CGraphDoc::kCartesian);
    graph->m_analysisKind = ResultType::kTransient;
    graph->m_analysisIndex = 0;
    graph->m_metaType = 1;
    graph->SetSimResParent(earlier);
    for (int n = 0; n < kNets; ++n) {
      const CString name = "v(" + Net(n) + ")";
      auto* plot = new TQVSignal(name, name);
      plot->AddReal(0.0);
      plot->Retain();
      graph->AddSignal(plot, name, false, false, false);
      plot->Release();
    }
    project->AddGraphDoc(graph);
  }

  const auto start = std::chrono::steady_clock::now();
  simIF->RunEnabledSimulations();
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  CSimulationResult* result = simIF->GetLatestResult(ResultType::kTransient);
  if (result)
    if (TQVSignal* v = result->FindSignal("v(n0)")) run.points = v->GetLength();
  if (graph && result)
    for (int n = 0; n < kNets; ++n) {
      const CString name = "v(" + Net(n) + ")";
      TQVSignal* plot = graph->FindSignal(name, 0);
      TQVSignal* signal = result->FindSignal(name);
      if (plot && signal && plot != signal && plot->GetData() == signal->GetData() &&
          plot->GetLength() == kPoints && plot->GetReal(kPoints - 1) == Value(kPoints - 1, n))
        ++run.sharing;
    }
  if (graph) graph->Release();
  if (earlier) earlier->Release();
  delete workspace;
  app.reset();
  CoreContext::Get().Reset();
  return run;
}

// The same values copied into 20 arrays by a plain loop.
double Floor() {
  std::vector<std::vector<double>> arrays(kNets);
  std::vector<double> time;
  const auto start = std::chrono::steady_clock::now();
  for (int p = 0; p < kPoints; ++p) {
    time.push_back(p * 1e-6);
    for (int n = 0; n < kNets; ++n) arrays[static_cast<std::size_t>(n)].push_back(Value(p, n));
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double sum = 0;
  for (const auto& a : arrays) sum += a.back();
  if (sum < 0) std::printf("%f\n", sum);  // keeps the loop
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const double floor = Floor();
  const Run bare = RunOnce(false);
  const Run graphed = RunOnce(true);
  std::printf("points %d %d\ngraph_plots_sharing %d of %d\n", bare.points, graphed.points,
              graphed.sharing, kNets);
  std::printf("floor_copies_s %.3f\nno_graph_s %.3f\ngraph_s %.3f\n", floor, bare.seconds,
              graphed.seconds);
  std::printf("no_graph_vs_floor %.1f\ngraph_feed_ratio %.3f\n",
              floor > 0 ? bare.seconds / floor : 0.0,
              bare.seconds > 0 ? graphed.seconds / bare.seconds : 0.0);
  return graphed.sharing == kNets ? 0 : 1;
}
