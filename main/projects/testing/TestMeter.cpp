/*
 * Provides instruments that count signal checks and displays and take their readings from the
 * test.
 */
#include "zantrax/projects/TestMeter.h"

#include <algorithm>

#include "zantrax/projects/AppServices.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax::testing {

void TestMeter::CheckSignals(CSimulationResult* result) {
  ++checks;
  boundResult = result;
  // Without a result or a signal name, the reader is bound to null.
  m_fields.reader.Bind(result && !m_signalName.empty() ? result->FindSignal(m_signalName) : nullptr);
}

void TestMeter::ComputeAndShow() {
  ++shows;
  // The display is counted even without a reading, but value and extremes stay unchanged.
  if (!hasReading) return;
  m_value = reading;
  m_maxValue = std::max(m_maxValue, m_value);
  m_minValue = std::min(m_minValue, m_value);
}

void InstallTestMeters() {
  ProjectsContext::Get().makeInstrument = [](InstrumentKind kind) -> ProjectInstrument* {
    return new TestMeter(kind);
  };
}

}  // namespace zantrax::testing
