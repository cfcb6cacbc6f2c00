#include "zantrax/instruments/Instrument.h"

#include <algorithm>
#include <limits>

#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

TInstrument::TInstrument(InstrumentKind kind) : ProjectInstrument(kind) {
  // The settings a project text keeps stay the record's; the period is the meters' default.
  m_samplePeriod = 0.001;
  TInstrument::ResetAtRunStart();
}

void TInstrument::ResetAtRunStart() {
  BindResult(nullptr);
  m_window.Clear(0.0);
  m_window.now = -1.0;
  m_range.Clear();
  m_firstSample = true;
  m_sampled = false;
  m_reading = kNoReading;
  m_maxReading = std::numeric_limits<double>::lowest();
  m_minReading = std::numeric_limits<double>::max();
}

void TInstrument::ModelToFrame() {
  if (m_blockTaken) return;
  m_blockTaken = true;
  TakeBlockSettings();
}

void TInstrument::TakeBlockSettings() {
  if (Has("AutoScale")) m_autoScale = Number("AutoScale") != 0;
  if (Has("maxRange")) m_maxRange = Number("maxRange");
  if (Has("minRange")) m_minRange = Number("minRange");
  if (Has("useAC")) m_ac = Number("useAC") != 0;
  if (Has("mode")) m_function = static_cast<std::uint8_t>(Number("mode"));
}

bool TInstrument::IsActive() const { return !m_frame || FrameVisible(); }

CCircuitProject* TInstrument::Project() const {
  return dynamic_cast<CCircuitProject*>(GetParent());
}

bool TInstrument::NewestTime(CSimulationResult* result, double& time) {
  TQVSignal* index = result ? result->GetIndexSignal() : nullptr;
  return index && index->GetNewestReal(time);
}

void TInstrument::RestartWhenTimeWentBack(CSimulationResult* result) {
  double time = 0;
  if (m_window.now != -1.0 && NewestBoundTime(result, time) && time < m_window.now)
    ResetAtRunStart();
}

double TInstrument::AdvanceTime(CSimulationResult* result) {
  double time = 0;
  if (!NewestBoundTime(result, time)) return 0.0;
  if (m_window.now == -1.0) {
    const double first = result->GetIndexSignal()->GetReal(0);
    m_window.start = m_window.now = first;
  }
  const double dt = time - m_window.now;
  m_window.now = time;
  return dt;
}

bool TInstrument::NewestValue(CSimulationResult* result, const CString& name, double& value) {
  if (!result || name.empty()) return false;
  TQVSignal* signal = result->FindSignal(name);
  if (!signal) signal = result->FindSignalBySpiceName(name);
  return signal && signal->GetNewestReal(value);
}

void TInstrument::BindResult(CSimulationResult* result) {
  m_boundResult = result;
  for (SignalSlot& slot : m_slots) slot = SignalSlot();
}

TQVSignal* TInstrument::BoundSignal(CSimulationResult* result, SignalSlot& slot,
                                    const CString& name) const {
  if (!result || result != m_boundResult || !slot.bound || slot.name != name) return nullptr;
  TQVSignal* s = slot.reader.Signal();
  return s && result->GetSignalAt(slot.index) == s && s->title == slot.title ? s : nullptr;
}

namespace {

// The place of the signal among the result set's own; -1 when it is a child result's.
int IndexIn(const CSimulationResult& result, const TQVSignal* signal) {
  for (int i = 0, n = result.GetSignalCount(); i < n; ++i)
    if (result.GetSignalAt(i) == signal) return i;
  return -1;
}

}  // namespace

bool TInstrument::NewestValue(CSimulationResult* result, std::size_t slot, const CString& name,
                              double& value) {
  SignalSlot& s = m_slots[slot];
  if (BoundSignal(result, s, name)) return s.reader.Read(value);
  if (!result || name.empty()) return false;
  TQVSignal* signal = result->FindSignal(name);
  if (!signal) signal = result->FindSignalBySpiceName(name);
  if (result == m_boundResult && signal) {
    const int index = IndexIn(*result, signal);
    s = SignalSlot();
    if (index >= 0) s = {true, name, signal->title, index, {}}, s.reader.Bind(signal);
  }
  return signal && signal->GetNewestReal(value);
}

bool TInstrument::NewestBoundTime(CSimulationResult* result, double& time) {
  SignalSlot& s = m_slots[kTimeSlot];
  if (TQVSignal* bound = BoundSignal(result, s, CString()); bound && bound->isXaxis)
    return s.reader.Read(time);
  TQVSignal* index = result ? result->GetIndexSignal() : nullptr;
  if (result && result == m_boundResult && index) {
    const int at = IndexIn(*result, index);
    s = SignalSlot();
    if (at >= 0) s = {true, CString(), index->title, at, {}}, s.reader.Bind(index);
  }
  return index && index->GetNewestReal(time);
}

void TInstrument::NoteReading(double value) {
  m_sampled = true;
  m_maxReading = std::max(m_maxReading, value);
  m_minReading = std::min(m_minReading, value);
}

void TInstrument::PublishReading() {
  m_value = m_reading;
  if (m_reading == kNoReading) return;
  m_maxValue = std::max(m_maxValue, m_value);
  m_minValue = std::min(m_minValue, m_value);
}

ProjectInstrument* MakeMeter(InstrumentKind kind) {
  switch (kind) {
    case InstrumentKind::Voltmeter:
      return new TVoltmeterInstrument;
    case InstrumentKind::Ammeter:
      return new TAmmeterInstrument;
    case InstrumentKind::Wattmeter:
      return new TWattMeterInstrument;
    default:
      return new ProjectInstrument(kind);
  }
}

void InstallMeters() { ProjectsContext::Get().makeInstrument = &MakeMeter; }

}  // namespace zantrax
