// The live display's cost per data block: each of 10^5 points appends 20 node voltages to a
// transient result set, then the project lets its instruments and meters take their values and
// refreshes its result views (an interim pass; every thousandth point a final one), as the
// session does after each block. Ten schematics of 20 nets give 200 meters with every show
// option on; the same loop with every option off is the floor.
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/SkemoraDispatch.h"
#include "platform/automation/ScriptedControl.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/FakeApp.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace {

using namespace zantrax;
using platform::automation::Args;
using platform::automation::ScriptedControl;
using platform::automation::Variant;

constexpr int kPoints = 100000, kNets = 20, kSchematics = 10, kFinalEvery = 1000;

platform::automation::DispId Id(std::string_view name) {
  for (const auto& row : common::skemora_dispatch::MethodTable())
    if (row.name == name) return row.id;
  return -1;
}

double RunSeconds(bool displayOn) {
  CoreContext::Get().Reset();
  auto app = std::make_unique<testing::FakeApp>();
  app->tabbed = std::make_unique<testing::FakeTabbedWindow>();
  std::vector<std::unique_ptr<ScriptedControl>> controls;
  std::vector<std::string> nets;
  for (int n = 0; n < kNets; ++n) nets.push_back("n" + std::to_string(n));
  app->makeControl = [&](CCktDoc*) {
    controls.push_back(
        std::make_unique<ScriptedControl>(common::skemora_dispatch::ServedSignatures()));
    ScriptedControl& c = *controls.back();
    c.Answer(Id("GetNodeListCount"), Variant(static_cast<std::int32_t>(kNets)));
    c.Answer(Id("GetNodeListEntry"),
             [nets](const Args& a) { return Variant(nets[static_cast<std::size_t>(a.I2(0))]); });
    return &c;
  };
  app->tabbed->makeControl = app->makeControl;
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
    doc->RefreshNodeList(true);
  }
  for (bool* option :
       {&project->m_showVoltage, &project->m_showVoltageText, &project->m_showCurrent,
        &project->m_showCurrentText, &project->m_showPower, &project->m_showPowerText,
        &project->m_showMeterText, &project->m_showDigital, &project->m_showDigitalText})
    *option = displayOn;
  project->RebuildAllMeters();

  auto* results = new CSimResParent(3, 0, 0, nullptr, nullptr);
  results->Retain();
  CSimulationResult* result = results->GetSimResult();
  std::vector<TQVSignal*> signals;
  for (const std::string& n : nets)
    signals.push_back(result->FindOrCreateSignal("v(" + n + ")", "", 0, false, false, 0));
  app->liveSession = true;
  project->BindResultsToMeters(result);

  const auto start = std::chrono::steady_clock::now();
  for (int p = 0; p < kPoints; ++p) {
    for (int n = 0; n < kNets; ++n) signals[static_cast<std::size_t>(n)]->AddReal(p * 1e-3 + n);
    project->InstrumentsTakeValues(result);
    project->MetersTakeValues(result);
    project->RefreshResultViews((p + 1) % kFinalEvery == 0);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  results->Release();
  delete workspace;
  app.reset();
  CoreContext::Get().Reset();
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const double off = RunSeconds(false);
  const double on = RunSeconds(true);
  std::printf("display_off_s %.3f\ndisplay_on_s %.3f\nlive_display_ratio %.3f\n", off, on,
              on / off);
  return 0;
}
