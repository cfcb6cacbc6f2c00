#pragma once
// The engine's parameter calls of a live run as the source, switch and fuse instruments make
// them: through the live session's engine calls (CSessionEngine) that the application hands out,
// and only while the instrument's project is in session, running or paused. Outside a live run
// the instruments change only themselves and the netlist of the next run.
#include <optional>
#include <string_view>

namespace zantrax {

class CCircuitProject;
class CSessionEngine;

class EngineParams {
 public:
  // The calls for the project's run; none when it is null, not in session or the application
  // has no engine.
  explicit EngineParams(const CCircuitProject* project);

  bool Live() const { return m_engine != nullptr; }
  // The device's parameter takes the value for the rest of the run; nothing when not live.
  void Alter(std::string_view device, std::string_view parameter, double value) const;
  void AlterString(std::string_view device, std::string_view parameter,
                   std::string_view value) const;
  // The value the engine uses at its latest time point; none when not live.
  std::optional<double> GetParamFloat(std::string_view device, std::string_view parameter) const;

 private:
  CSessionEngine* m_engine = nullptr;  // not owned
};

}  // namespace zantrax
