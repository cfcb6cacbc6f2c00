#pragma once
// The application and engine calls the live session needs, and an engine that plays a synthetic
// transient into it, for benchmarks that feed a project through the session's callbacks as a run
// does.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ProjectSimIfBinding.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/ResultTypes.h"

namespace zxbench {

// The engine library's run calls on a run in progress: none is needed here.
class QuietEngine final : public zantrax::CSessionEngine {
 public:
  void Pause() override {}
  void Stop() override {}
  void SetBreakpoint(double, int) override {}
  void AlterMaxStep(double) override {}
  void AlterSource(std::string_view, std::int64_t, std::string_view, int) override {}
};

// The application as the session and the analysis interface see it: the run's live session
// is made when the run begins and deleted when it ends, as the program does.
class BenchApp final : public zantrax::CSessionApp, public zantrax::SimIfApp {
 public:
  // CSessionApp.
  void SetSimulating(bool) override {}
  zantrax::CSessionProject* GetPendingProject() const override { return m_pending; }
  void ClearPendingProject() override { m_pending = nullptr; }
  bool GetSchematicRun() const override { return true; }
  zantrax::CIPCSrvDoc* GetLiveSession() const override { return m_session.get(); }
  void SetLiveSession(zantrax::CIPCSrvDoc* session) override {
    if (session != m_session.get()) m_session.reset(session);
  }
  void SetLastSimIF(zantrax::CSessionSimIF*) override {}
  std::unique_ptr<zantrax::CSessionSimIF> CreateSimIF() override { return nullptr; }
  zantrax::CSessionEngine& Engine() override { return m_engine; }
  void ShowPausedControls() override {}
  void ShowRunningControls() override {}
  void ShowIdleControls() override {}
  void RefreshPlotEditor() override {}
  zantrax::NetworkAnalysisState& NetworkAnalysis() override { return m_networkAnalysis; }

  // SimIfApp.
  bool HasLiveSession() const override { return m_session != nullptr; }
  void BeginLiveSession(zantrax::CSimIF& simIF) override {
    auto* bound = dynamic_cast<zantrax::CircuitProjectSimIF*>(&simIF);
    m_pending = bound ? bound->SessionProject() : nullptr;
    if (m_session)
      m_session->Initialize();
    else
      m_session = std::make_unique<zantrax::CIPCSrvDoc>(*this);
  }
  void EndLiveSession() override { m_session.reset(); }

 private:
  zantrax::CSessionProject* m_pending = nullptr;
  std::unique_ptr<zantrax::CIPCSrvDoc> m_session;
  QuietEngine m_engine;
  zantrax::NetworkAnalysisState m_networkAnalysis;
};

// The name of net n, "n0", "n1", …, and its value at a point, as the synthetic engine sends them.
inline std::string Net(int n) { return "n" + std::to_string(n); }
inline double Value(int point, int net) { return point * 1e-3 + net; }

// Plays a transient of `points` points of `nets` node voltages into the live session the
// application began for the run, one data block per point.
class SyntheticEngine final : public zantrax::SimIfEngine {
 public:
  SyntheticEngine(BenchApp& app, int points, int nets) : m_app(app), m_points(points) {
    for (int n = 0; n < nets; ++n) m_nets.push_back(Net(n));
  }
  int RunSimulation(int, char, char, const char*) override {
    zantrax::CIPCSrvDoc* s = m_app.GetLiveSession();
    if (!s) return std::fprintf(stderr, "the run began no live session\n"), 1;
    const int nets = static_cast<int>(m_nets.size());
    s->BeginSim(zantrax::ResultType::kTransient, "Transient Analysis");
    s->BeginDict();
    for (int n = 0; n < nets; ++n) s->SendDict(m_nets[static_cast<std::size_t>(n)], n);
    s->EndDict();
    for (int p = 0; p < m_points; ++p) {
      s->BeginData(p * 1e-6);
      for (int n = 0; n < nets; ++n)
        s->SendDouble(m_nets[static_cast<std::size_t>(n)], Value(p, n));
      s->EndData();
    }
    s->EndSim();
    s->SendEnd();
    m_app.EndLiveSession();
    return 0;
  }
  const std::vector<std::string>& Nets() const { return m_nets; }

 private:
  BenchApp& m_app;
  int m_points;
  std::vector<std::string> m_nets;
};

}  // namespace zxbench
