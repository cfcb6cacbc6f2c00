/*
 * Passes parameter changes and queries on to the session's engine, for a project in the active
 * session only. The constructor picks the engine once; without one, changes are dropped silently
 * and a query gives no value.
 */
#include "zantrax/instruments/EngineParams.h"

#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/results/SessionServices.h"

namespace zantrax {

EngineParams::EngineParams(const CCircuitProject* project) {
  AppServices* app = App();
  if (app && project && project->IsInActiveSession()) m_engine = app->SessionEngine();
}

void EngineParams::Alter(std::string_view device, std::string_view parameter,
                         double value) const {
  if (m_engine) m_engine->Alter(device, parameter, value);
}

void EngineParams::AlterString(std::string_view device, std::string_view parameter,
                               std::string_view value) const {
  if (m_engine) m_engine->AlterString(device, parameter, value);
}

std::optional<double> EngineParams::GetParamFloat(std::string_view device,
                                                  std::string_view parameter) const {
  // An empty result here means there was no engine to ask, which a caller must tell apart from 0.
  if (!m_engine) return std::nullopt;
  return m_engine->GetParamFloat(device, parameter);
}

}  // namespace zantrax
