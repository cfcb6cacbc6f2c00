/*
 * Fits a project's run settings to the sources in its circuit: the step ceiling and the sample
 * period come from the highest source frequency, and the simulation mode is handed on to the
 * schematics. Frequencies are asked of the schematics' controls and of the instruments, and a
 * control is told which circuit is meant before it is asked or set. Every change of the step
 * ceiling ends in UpdateStepCeiling, which keeps the interface, a live engine session and the
 * transient analysis in step. App, engine and instruments may be absent; the steps that need them
 * are then skipped.
 */
#include "zantrax/analyses/RunSetup.h"

#include <algorithm>

#include "ControlCalls.h"
#include "platform/Messages.h"
#include "zantrax/core/Formats1.h"

namespace zantrax {
namespace {

namespace calls = control_calls;

constexpr std::string_view kHalfPeriod =
    "The Step Ceiling is greater than 1/2 of the minimum source period.  With this step time, the "
    "simulator will "
    "misrepresent the source(s) and return incorrect results.  Do you want the program to "
    "automatically adjust the "
    "step ceiling?";
constexpr std::string_view kTenthPeriod =
    "The Step Ceiling is greater than the recommended value (1/10 of the minimum source period).  "
    "There is a danger "
    "of an inaccurate simulation.  Do you want the program to automatically adjust the step "
    "ceiling?";

}  // namespace

double ProjectRunSetup::GetMaxSchematicSourceFrequency() {
  double highest = 0.0;
  for (int i = 0; i < m_project.GetSchematicCount(); ++i) {
    SimIfSchematic* s = m_project.GetSchematic(i);
    platform::automation::Control* control = s ? s->GetControl() : nullptr;
    if (!control) continue;
    calls::Void("SelectCircuit", control, std::string(s->GetTitle()));
    highest = std::max(highest, calls::R8("GetMaxFrequency", control));
  }
  return highest;
}

double ProjectRunSetup::GetMaxInstrumentSourceFrequency() const {
  double highest = 0.0;
  if (m_instruments)
    for (double f : m_instruments->SourceFrequencies()) highest = std::max(highest, f);
  return highest;
}

void ProjectRunSetup::CheckStepCeiling() {
  const double f = std::max(GetMaxSchematicSourceFrequency(), GetMaxInstrumentSourceFrequency());
  // The negated test also turns away NaN, and it keeps the division below from a zero frequency.
  if (!(f > 0)) return;
  const double period = 1.0 / f;
  const double step = m_simIF.m_stepCeiling;
  std::string_view question;
  // With a 1 kHz source the period is 1 ms: a step of 0.5 ms or more gets the first question, one
  // between 0.1 ms and 0.5 ms the second, and a smaller one passes unasked.
  if (step >= period / 2)
    question = kHalfPeriod;
  else if (step > period / 10)
    question = kTenthPeriod;
  else
    return;
  if (platform::ShowMessage(question, "Alert", platform::Buttons::YesNo) != platform::Answer::Yes)
    return;
  const double ceiling = period * 0.01;
  UpdateStepCeiling(ceiling, FormatEngineeringBare(ceiling));
  if (m_app) m_app->ShowStepCeiling(ceiling);
}

void ProjectRunSetup::SetStepCeilingFromSources() {
  const double f = GetMaxSchematicSourceFrequency();
  // Without a source frequency a period of 1 ms is assumed, which gives a ceiling of 10 us.
  const double period = f == 0 ? 0.001 : 1.0 / f;
  const double ceiling = period * 0.01;
  UpdateStepCeiling(ceiling, FormatEngineeringBare(ceiling));
  if (m_app) m_app->ShowStepCeiling(ceiling);
}

void ProjectRunSetup::SetStepParameters(double stepCeiling, std::string_view text) {
  UpdateStepCeiling(stepCeiling, text);
}

// Number and text must describe the same value: the engine gets the number, the transient analysis
// (kind 3) the text as its parameter 4.
void ProjectRunSetup::UpdateStepCeiling(double stepCeiling, std::string_view text) {
  m_simIF.m_stepCeiling = stepCeiling;
  m_simIF.m_autoStepCeiling = false;
  if (IsInActiveSession() && m_engine) m_engine->AlterMaxStep(stepCeiling);
  if (CSimulation* tran = m_simIF.GetAnalysis(3)) tran->SetParamByID(4, text);
}

void ProjectRunSetup::UpdateSamplePeriod() {
  const double f = std::max(GetMaxSchematicSourceFrequency(), GetMaxInstrumentSourceFrequency());
  // Three periods of the fastest source: 3 ms at 1 kHz, or 1 ms without any source. With *m_auto
  // off the stored period stays, but is still passed on below.
  if (*m_auto) *m_period = f > 0 ? 3.0 / f : 0.001;
  if (m_instruments) m_instruments->SetSamplePeriod(*m_period);
  if (m_app) m_app->ShowSamplePeriod(*m_period);
}

void ProjectRunSetup::SetSimulationMode(std::uint8_t mode, bool skipSchematics) {
  m_simIF.m_simulationMode = mode;
  if (skipSchematics) return;
  for (int i = 0; i < m_project.GetSchematicCount(); ++i) {
    SimIfSchematic* s = m_project.GetSchematic(i);
    platform::automation::Control* control = s ? s->GetControl() : nullptr;
    if (!control) continue;
    calls::Void("SelectCircuit", control, std::string(s->GetTitle()));
    calls::Void("SetSimulationMode", control, static_cast<std::int16_t>(mode));
  }
}

bool ProjectRunSetup::IsInActiveSession() const {
  // The live session may belong to another project, whose run must not be altered from here.
  return m_app && m_app->HasLiveSession() && m_app->simulatedProject == &m_project;
}

}  // namespace zantrax
