#pragma once
// Distributions made the way the set-up forms make them, and a project that records what the
// distributions ask of it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zantrax::testing {

// A project with its own group draws, lots and log.
struct RecordingProject final : DistributionProject {
  std::map<CString, double>& GroupDraws() override { return draws; }
  TParameterDistribution* FindLotDistribution(std::string_view name) override {
    for (TParameterDistribution* lot : lots)
      if (platform::IEquals(lot->GetQualifiedName(), name)) return lot;
    return nullptr;
  }
  void LogLine(std::string_view line) override { log.emplace_back(line); }

  std::map<CString, double> draws;
  std::vector<TParameterDistribution*> lots;  // not owned
  std::vector<std::string> log;
};

inline CValue Real(double x) {
  CValue v;
  v.SetReal(x);
  return v;
}

inline CValue Text(std::string_view text) {
  CValue v;
  v.SetString(text);
  return v;
}

inline void SetBase(TParameterDistribution& d, double x) {
  d.base = std::make_unique<CValue>(Real(x));
}

inline void Stepped(TParameterDistribution& d, std::uint8_t kind, double start, double end,
                    double stepOrIncrement) {
  d.disttype = kind;
  d.start = start;
  d.end = end;
  if (kind == kDistLinear)
    d.increment = stepOrIncrement;
  else
    d.nSteps = static_cast<std::int32_t>(stepOrIncrement);
  d.level = 0;
}

inline void Random(TParameterDistribution& d, std::uint8_t kind, double base, double tolerance,
                   std::string_view group = {}) {
  d.disttype = kind;
  SetBase(d, base);
  d.tolerance = tolerance;
  d.group = group;
}

}  // namespace zantrax::testing
