#pragma once
// The application and engine calls the live session needs, for benchmarks that feed a project
// through the session's callbacks as a run does.
#include <cstdint>
#include <memory>
#include <string_view>

#include "ProjectSimIfBinding.h"
#include "zantrax/results/IPCSrdoc.h"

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

}  // namespace zxbench
