#pragma once
// The session's run controls passed on to the engine library, each kept set of vectors the
// session hands noted: for tests of which vectors a run asks the engine for.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "SessionCallbacks.h"

namespace zxtest {

struct KeptSetWatch final : zantrax::CSessionEngine {
  void Pause() override { real.Pause(); }
  void Stop() override { real.Stop(); }
  void SetBreakpoint(double time, int flag) override { real.SetBreakpoint(time, flag); }
  void AlterMaxStep(double maxStep) override { real.AlterMaxStep(maxStep); }
  void AlterSource(std::string_view source, std::int64_t value, std::string_view mode,
                   int bits) override {
    real.AlterSource(source, value, mode, bits);
  }
  void Alter(std::string_view device, std::string_view parameter, double value) override {
    real.Alter(device, parameter, value);
  }
  void AlterString(std::string_view device, std::string_view parameter,
                   std::string_view value) override {
    real.AlterString(device, parameter, value);
  }
  double GetParamFloat(std::string_view device, std::string_view parameter) override {
    return real.GetParamFloat(device, parameter);
  }
  void KeepVectors(const std::vector<int>& indices) override {
    kept.push_back(indices);
    if (onKeep) onKeep();
    real.KeepVectors(indices);
  }
  std::vector<std::vector<int>> kept;
  std::function<void()> onKeep;  // called as each set is handed, before the engine takes it
  zantrax::shell::XspiceSessionEngine real;
};

}  // namespace zxtest
