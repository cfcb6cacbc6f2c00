#pragma once
// The simulation interface's engine calls on the engine library: runs, stops and step-ceiling
// changes go to the library's functions; results arrive through the callbacks registered
// with the library.
#include "zantrax/analyses/SimIfServices.h"

namespace zantrax {

class EngineLibrary final : public SimIfEngine {
 public:
  int RunSimulation(int resume, char deepData, char wideData, const char* deck) override;
  void Stop() override;
  void AlterMaxStep(double maxStep) override;
  void SetBreakpoint(double time, int flag) override;
  void PrepareRun() override;
};

}  // namespace zantrax
