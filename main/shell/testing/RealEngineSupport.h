#pragma once
// The engine library as the program installs it, for doubles that watch what the run commands
// ask of it, and a reading of a run's signals between their points.
#include <cmath>
#include <string>
#include <vector>

#include "EngineLibrary.h"
#include "ProjectSimIfBinding.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {

// Passes each call on to the real engine library; a watch overrides the calls it records.
struct PassedOnEngine : zantrax::SimIfEngine {
  int RunSimulation(int resume, char deep, char wide, const char* deck) override {
    return real.RunSimulation(resume, deep, wide, deck);
  }
  void Stop() override { real.Stop(); }
  void AlterMaxStep(double maxStep) override { real.AlterMaxStep(maxStep); }
  void SetBreakpoint(double time, int flag) override { real.SetBreakpoint(time, flag); }
  void PrepareRun() override { real.PrepareRun(); }

  zantrax::EngineLibrary real;
};

// Keeps each deck a run sends on to the real engine library.
struct DeckWatch final : PassedOnEngine {
  int RunSimulation(int resume, char deep, char wide, const char* deck) override {
    decks.emplace_back(deck);
    return real.RunSimulation(resume, deep, wide, deck);
  }
  std::vector<std::string> decks;
};

// A signal of the result set whose values the expression language derives from the text, as a
// graph asks for one.
inline zantrax::TQVSignal* Derived(zantrax::CSimulationResult& r, const char* name,
                                   const char* text) {
  zantrax::TQVSignal* s = nullptr;
  zantrax::CreateResultSignal(r, name, name, text, true, false, false, s, nullptr);
  if (s) s->SetHasData(true);
  r.EvaluateDerivedSignals();
  return s;
}

// The value of y where x first reaches `at`, interpolated between the points around it.
inline double At(zantrax::TQVSignal& y, zantrax::TQVSignal& x, double at) {
  for (int i = 1; i < x.GetLength() && i < y.GetLength(); ++i)
    if (x.GetReal(i) >= at) {
      const double x0 = x.GetReal(i - 1), x1 = x.GetReal(i);
      return y.GetReal(i - 1) + (y.GetReal(i) - y.GetReal(i - 1)) * (at - x0) / (x1 - x0);
    }
  return std::nan("");
}

}  // namespace zxtest
