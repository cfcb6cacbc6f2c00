#pragma once
// Fakes of what the simulation interface asks of its schematic documents, application and
// engine (FakeSimIfProject.h: the project and the graph maker). State a test sets is in plain
// fields; what the interface asked is recorded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zantrax/analyses/SimIF.h"

namespace zantrax::testing {

class FakeSchematic final : public SimIfSchematic {
 public:
  CString GetTitle() const override { return title; }
  CString GetSuffix() const override { return suffix; }
  void OpenWindow() override {
    ++opened;
    if (!windowControl) windowControl = controlOnOpen;
  }
  platform::automation::Control* GetControl() override { return windowControl; }
  void RefreshNodeList() override { ++nodeListRefreshes; }

  CString title;
  CString suffix;
  platform::automation::Control* windowControl = nullptr;
  // The control the window shows once it is opened.
  platform::automation::Control* controlOnOpen = nullptr;
  int opened = 0;
  int nodeListRefreshes = 0;
};

class FakeSimIfApp final : public SimIfApp {
 public:
  bool HasLiveSession() const override { return liveSession; }
  void BeginLiveSession(CSimIF&) override {
    liveSession = true;
    ++sessionsBegun;
  }
  void StopLiveSession() override {
    ++stops;
    liveSession = false;
  }
  void EndLiveSession() override {
    ++sessionsEnded;
    liveSession = false;
  }
  void LiveSessionResumes() override {
    ++resumes;
    if (onResume) onResume();
  }
  bool AllowsEngineRuns() const override { return engineRuns; }
  bool SuppressesACSourceCheck() const override { return suppressACCheck; }
  void ShowRunningState() override { ++runningShown; }
  void ShowIdleState() override { ++idleShown; }

  bool liveSession = false;
  bool engineRuns = true;
  bool suppressACCheck = false;
  int sessionsBegun = 0;
  int sessionsEnded = 0;
  int stops = 0;
  int runningShown = 0;
  int idleShown = 0;
  int resumes = 0;
  std::function<void()> onResume;
};

// Records every run call; optionally leaves the project paused.
class FakeEngine final : public SimIfEngine {
 public:
  struct Call {
    int resume;
    char deepData;
    char wideData;
    std::string deck;
  };
  int RunSimulation(int resume, char deepData, char wideData, const char* deck) override {
    calls.push_back({resume, deepData, wideData, deck ? deck : ""});
    if (pauseProject) pauseProject->SetRunState(1);
    if (endSessionOf) endSessionOf->EndLiveSession();
    return 0;
  }
  void Stop() override { ++stops; }
  void AlterMaxStep(double step) override { maxSteps.push_back(step); }

  std::vector<Call> calls;
  int stops = 0;
  std::vector<double> maxSteps;
  SimIfProject* pauseProject = nullptr;
  // Ends the application's live session when a run ends, as the engine session does.
  SimIfApp* endSessionOf = nullptr;
};

}  // namespace zantrax::testing
