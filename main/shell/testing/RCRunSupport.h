#pragma once
// What the RC run tests share: the control's method ids, its scripted node and part lists, the
// program's project set up for a 3 ms transient of an RC circuit on the engine library, and
// engineering read-outs as numbers.
#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "MainFormUnit.h"
#include "ProjectSimIfBinding.h"
#include "RealEngineSupport.h"
#include "ShellFixture.h"
#include "platform/TestSupport.h"
#include "xspice/xspice.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {

// The reference of the last point of the latest result of an analysis kind (a transient's end
// time); NaN when there is no such result or it holds no point.
inline double LatestResultEnd(zantrax::CSimIF& simIF, int kind) {
  zantrax::CSimulationResult* result = simIF.GetLatestResult(kind);
  zantrax::TQVSignal* index = result ? result->GetIndexSignal() : nullptr;
  if (!index || index->GetLength() == 0) return NAN;
  return index->GetReal(index->GetLength() - 1);
}

// An engineering read-out ("632.120m", "1.000k") as a number.
inline double ReadoutValue(const QString& text) {
  static const QString suffixes = "fpnumkMG";
  static const double scales[] = {1e-15, 1e-12, 1e-9, 1e-6, 1e-3, 1e3, 1e6, 1e9};
  if (text.isEmpty()) return NAN;
  const int at = suffixes.indexOf(text.back());
  return at < 0 ? text.toDouble() : text.chopped(1).toDouble() * scales[at];
}

inline platform::automation::DispId Id(std::string_view name) {
  for (const auto& row : common::skemora_dispatch::MethodTable())
    if (row.name == name) return row.id;
  ADD_FAILURE() << "no method " << name;
  return -1;
}

// The control's node and part lists.
inline void ScriptLists(platform::automation::ScriptedControl& c, std::vector<std::string> nodes,
                        std::vector<std::string> parts) {
  using platform::automation::Variant;
  auto list = [&c](std::string_view count, std::string_view entry, std::vector<std::string> names) {
    c.Answer(Id(count), Variant(static_cast<std::int32_t>(names.size())));
    c.Answer(Id(entry), [names](const platform::automation::Args& a) {
      auto i = static_cast<std::size_t>(a.I2(0));
      return Variant(i < names.size() ? names[i] : std::string());
    });
  };
  list("GetNodeListCount", "GetNodeListEntry", std::move(nodes));
  list("GetPartsListCount", "GetPartRefname", std::move(parts));
}

// The program's form and active project with its transient of 0 to 3 ms in 10 us steps enabled
// on the engine library, the control giving an RC circuit's deck and lists.
class RCTransientRuns : public ShellWorld {
 protected:
  void SetUp() override {
    using platform::automation::Variant;
    ShellWorld::SetUp();
    factory->onCreate = [](platform::automation::ScriptedControl& c) {
      c.Answer(Id("GetDeckBody"),
               Variant(std::string("V1 in 0 DC 0 PULSE(0 1 0 1n 1n 1 2)\r\nR1 in out 1k\r\n"
                                   "C1 out 0 1u\r\n")));
      ScriptLists(c, {"in", "out"}, {"V1", "R1", "C1"});
    };
    form = std::make_unique<zantrax::TMainForm>(nullptr, zantrax::shell::TApp::CallbackDefiner{},
                                                settingsPath);
    form->show();
    platform::testing::Messages().Clear();
    project = form->app().GetWorkspace()->GetActiveProject();
    ASSERT_NE(project, nullptr);
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    simIF->SetEngine(&engine);
    simIF->SetTranEnabled(true);
    tran = simIF->GetAnalysis(3);
    tran->SetParamByKeyword("tstep", "10u");
    tran->SetParamByKeyword("tstart", "0");
    tran->SetParamByKeyword("tstop", "3m");
    tran->SetParamByKeyword("tmax", "10u");
  }
  void TearDown() override {
    form.reset();
    ipc_stop();
    ShellWorld::TearDown();
  }

  std::unique_ptr<zantrax::TMainForm> form;
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  zantrax::CSimulation* tran = nullptr;
  PassedOnEngine engine;
};

}  // namespace zxtest
