// The live display's cost through the session's callbacks: a transient run of a project with
// ten schematics of 20 nets (200 test meters) whose engine delivers 10^5 points of 20 node
// voltages to the live session, one data block per point, as the engine library calls it.
// Every show option on against every option off; the run with the display off is the floor.
// Each mode runs several times, alternating, and its best time counts: the run's CPU time on
// its thread, which the machine's other work changes far less than the wall time.
#include <QApplication>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "LiveSessionBenchApp.h"
#include "ProjectSimIfBinding.h"
#include "common/SkemoraDispatch.h"
#include "platform/automation/ScriptedControl.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/FakeApp.h"
#include "zantrax/projects/TestMeter.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/simResDoc.h"

namespace {

using namespace zantrax;
using platform::automation::Args;
using platform::automation::ScriptedControl;
using platform::automation::Variant;

constexpr int kPoints = 100000, kNets = 20, kSchematics = 10;

platform::automation::DispId Id(std::string_view name) {
  for (const auto& row : common::skemora_dispatch::MethodTable())
    if (row.name == name) return row.id;
  return -1;
}

using zxbench::BenchApp;
using zxbench::SyntheticEngine;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Run {
  double seconds = 0;  // CPU time on the run's thread
  double wall = 0;
  int points = 0;  // of v(n0) in the run's result
  int meters = 0;  // voltmeters of the schematics
  long takes = 0;  // values the meters took
};

Run RunOnce(bool displayOn) {
  CoreContext::Get().Reset();
  BenchApp simApp;
  SyntheticEngine engine(simApp, kPoints, kNets);
  auto app = std::make_unique<testing::FakeApp>();
  InstallProjectSimIF(&simApp, &engine);
  app->tabbed = std::make_unique<testing::FakeTabbedWindow>();
  std::vector<std::unique_ptr<ScriptedControl>> controls;
  const std::vector<std::string> nets = engine.Nets();
  app->makeControl = [&](CCktDoc*) {
    controls.push_back(
        std::make_unique<ScriptedControl>(common::skemora_dispatch::ServedSignatures()));
    ScriptedControl& c = *controls.back();
    c.Answer(Id("GetNodeListCount"), Variant(static_cast<std::int32_t>(kNets)));
    c.Answer(Id("GetNodeListEntry"),
             [nets](const Args& a) { return Variant(nets[static_cast<std::size_t>(a.I2(0))]); });
    c.Answer(Id("GetDeckBody"), Variant(std::string("V1 n0 0 DC 1\r\nR1 n0 0 1k\r\n")));
    return &c;
  };
  app->tabbed->makeControl = app->makeControl;
  app->liveSession = true;
  auto* workspace = new CCircuitWorkspace;
  app->workspace = workspace;
  testing::InstallTestMeters();
  auto* project = new CCircuitProject;
  project->SetTitle("Bench");
  workspace->AddProject(project, true);
  for (int s = 0; s < kSchematics; ++s) {
    auto* doc = new CCktDoc;
    doc->SetTitle("S" + std::to_string(s));
    project->AddSchematic(doc);
    doc->SetForm(app->tabbed->AddSchematicTab(doc, doc->GetTitle()));
    doc->m_formOpen = true;
    doc->RefreshNodeList(true);
  }
  for (bool* option :
       {&project->m_showVoltage, &project->m_showVoltageText, &project->m_showCurrent,
        &project->m_showCurrentText, &project->m_showPower, &project->m_showPowerText,
        &project->m_showMeterText, &project->m_showDigital, &project->m_showDigitalText})
    *option = displayOn;
  auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
  Run run;
  if (!simIF) return std::fprintf(stderr, "the project has no analysis interface\n"), run;
  CSimulation* tran = simIF->FindSimulationByKeyword("TRAN");
  if (!tran) return std::fprintf(stderr, "the project has no transient analysis\n"), run;
  tran->m_outputs.enabled = true;

  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ThreadSeconds();
  simIF->RunEnabledSimulations();
  run.seconds = ThreadSeconds() - cpuStart;
  run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (CSimulationResult* r = simIF->GetLatestResult(ResultType::kTransient))
    if (TQVSignal* v = r->FindSignal("v(n0)")) run.points = v->GetLength();
  for (CCktDoc* doc : project->m_schematics)
    for (ProjectInstrument* m : doc->m_voltmeters)
      if (auto* t = dynamic_cast<testing::TestMeter*>(m)) ++run.meters, run.takes += t->takes;
  delete workspace;
  app.reset();
  CoreContext::Get().Reset();
  return run;
}

// The best of the runs: the least CPU time, and the least wall time apart from it.
Run Best(const Run& a, const Run& b) {
  Run best = a.seconds <= b.seconds ? a : b;
  best.wall = std::min(a.wall, b.wall);
  return best;
}

}  // namespace

// Arguments: the number of runs of each mode (5 unless given), then "on" or "off" to run that
// mode alone, for profiling.
int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string only = argc > 2 ? argv[2] : "";
  Run off, on;
  for (int r = 0; r < rounds; ++r) {
    if (only != "on") off = r == 0 ? RunOnce(false) : Best(off, RunOnce(false));
    if (only != "off") on = r == 0 ? RunOnce(true) : Best(on, RunOnce(true));
  }
  std::printf("runs %d\npoints %d %d\nmeters %d %d\nmeter_takes %ld %ld\n", rounds, off.points,
              on.points, off.meters, on.meters, off.takes, on.takes);
  std::printf("display_off_wall_s %.3f\ndisplay_on_wall_s %.3f\n", off.wall, on.wall);
  std::printf("display_off_s %.3f\ndisplay_on_s %.3f\nlive_display_ratio %.3f\n", off.seconds,
              on.seconds, off.seconds > 0 ? on.seconds / off.seconds : 0.0);
  return 0;
}
