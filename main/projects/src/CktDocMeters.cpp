// The meters of a schematic document: one voltmeter per net or voltmeter part, one ammeter per
// branch current or ammeter part, one wattmeter per part whose power can be shown. They take
// their readings from each results block and the document pushes them, scaled by the
// project's display options, into its control.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "zantrax/core/Utilities.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/DigitalSimulationResult.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

constexpr int kVoltmeterType = 7;
constexpr int kAmmeterType = 8;

// The device types whose parts get a wattmeter.
bool ShowsPower(int type) {
  switch (type) {
    case 2:   // voltage source
    case 4:   // resistor
    case 5:   // capacitor
    case 6:   // diode
    case 9:   // current source
    case 10:  // inductor
    case 26:  // BJT
    case 60:  // non-linear resistor
    case 61:  // non-linear capacitor
    case 62:  // non-linear inductor
    case 64:  // non-linear conductor
      return true;
    default:
      return false;
  }
}

void ReleaseAll(CTypedPtrArray<ProjectInstrument>& list) {
  for (ProjectInstrument* meter : list)
    if (meter) meter->Release();
  list.Clear();
}

void Hold(CTypedPtrArray<ProjectInstrument>& list, ProjectInstrument* meter) {
  list.Add(meter);
  meter->Retain();
}

// The range choice of one limit: Global, Local or a fixed value.
enum class Range { Global, Local, Fixed };

Range Choice(bool global, bool local) {
  return global ? Range::Global : local ? Range::Local : Range::Fixed;
}

enum class Quantity { Voltage, Current, Power };

// The project's range choices of the quantity and its sample period into the meter; a fixed
// limit starts the meter's running reading at the project's extreme.
void TakeRanges(const CCircuitProject& p, ProjectInstrument& m, Quantity q) {
  const bool volts = q == Quantity::Voltage, amps = q == Quantity::Current;
  const Range max = volts  ? Choice(p.m_voltRangeMaxGlobal, p.m_voltRangeMaxLocal)
                    : amps ? Choice(p.m_currentRangeMaxGlobal, p.m_currentRangeMaxLocal)
                           : Choice(p.m_powerRangeMaxGlobal, p.m_powerRangeMaxLocal);
  const Range min = volts  ? Choice(p.m_voltRangeMinGlobal, p.m_voltRangeMinLocal)
                    : amps ? Choice(p.m_currentRangeMinGlobal, p.m_currentRangeMinLocal)
                           : Choice(p.m_powerRangeMinGlobal, p.m_powerRangeMinLocal);
  m.SetSamplePeriod(p.m_samplePeriod);
  m.m_maxGlobal = max == Range::Global;
  m.m_maxLocal = max == Range::Local;
  if (max == Range::Fixed) m.m_maxReading = volts ? p.m_maxVoltage : amps ? p.m_maxCurrent : p.m_maxPower;
  m.m_minGlobal = min == Range::Global;
  m.m_minLocal = min == Range::Local;
  if (min == Range::Fixed) m.m_minReading = volts ? p.m_minVoltage : amps ? p.m_minCurrent : p.m_minPower;
}

// Widens max and min by the running extremes of the list's readings, in locals: stores to the
// project's fields would be repeated for every meter. Four of each, taken in turn, so that each
// comparison waits for the one four meters back rather than the one before.
void Widen(const CTypedPtrArray<ProjectInstrument>& list, double& max, double& min) {
  double hi[4] = {max, max, max, max}, lo[4] = {min, min, min, min};
  std::size_t k = 0;
  for (ProjectInstrument* m : list)
    if (m) {
      hi[k] = std::max(hi[k], m->m_maxReading);
      lo[k] = std::min(lo[k], m->m_minReading);
      k = (k + 1) & 3;
    }
  max = std::max(std::max(hi[0], hi[1]), std::max(hi[2], hi[3]));
  min = std::min(std::min(lo[0], lo[1]), std::min(lo[2], lo[3]));
}

// A meter of the schematic's meter part: one made for the part, or the project's instrument of
// the part's name, which the display lists in its place (a part instrument, or one without the
// node or branch a display meter has). Either shows on the part, by the part's name.
bool MeasuresMeterPart(const ProjectInstrument& m, const CString& own) {
  return m.m_usePart || own.empty();
}

template <typename F>
void ForEachMeter(CCktDoc& doc, F visit) {
  for (auto* list : {&doc.m_voltmeters, &doc.m_ammeters, &doc.m_wattmeters})
    for (ProjectInstrument* meter : *list)
      if (meter) visit(*meter);
}

}  // namespace

void CCktDoc::ReleaseMeters() {
  ReleaseAll(m_voltmeters);
  ReleaseAll(m_ammeters);
  ReleaseAll(m_wattmeters);
}

void CCktDoc::ScanMeterParts() {
  SchematicControl* c = Ctl();
  if (!c || !*c) return;
  SelectCircuit();
  m_hasAmmeter = m_hasVoltmeter = m_hasDigitalOutput = false;
  const std::int32_t count = c->GetPartsListCount();
  for (std::int32_t i = 0; i < count; ++i) {
    const CString name = c->GetPartRefname(static_cast<std::int16_t>(i));
    if (name.empty()) continue;
    if (c->IsAmmeter(name) != 0) m_hasAmmeter = true;
    if (c->IsVoltmeter(name) != 0) m_hasVoltmeter = true;
    if (c->IsDigitalPort(name) != 0 && c->IsDigitalInput(name) == 0) m_hasDigitalOutput = true;
  }
}

void CCktDoc::RebuildMeters() {
  SchematicControl* c = Ctl();
  CCircuitProject* project = GetProject();
  if (!c || !*c || !project) return;
  SelectCircuit();
  c->GenWireList(0, 1, 0);
  if (AppServices* app = App()) app->RunIdleWork();
  // A run reads the nets and parts after its displays are prepared: the first run's meters need
  // them now (a project just opened has listed neither). Parts only for the meters made of them.
  if (m_netRefs.empty()) RefreshNodeList(false);
  const CCircuitProject& p = *project;
  if (m_partRefs.empty() && (p.m_showPower || p.m_showPowerText ||
                             (p.m_showMeterText && (p.m_hasVoltmeter || p.m_hasAmmeter))))
    RefreshPartList();

  // The meters made here take the project's range choices at the end; the project's own
  // instruments keep theirs.
  std::vector<std::pair<ProjectInstrument*, Quantity>> made;
  auto newMeter = [&](InstrumentKind kind, std::string_view name) {
    ProjectInstrument* meter = MakeInstrument(kind);
    made.emplace_back(meter, kind == InstrumentKind::Voltmeter  ? Quantity::Voltage
                             : kind == InstrumentKind::Ammeter ? Quantity::Current
                                                               : Quantity::Power);
    meter->SetParent(project);
    meter->m_refName = name;
    meter->m_nodeName = name;
    meter->m_doc = this;
    meter->SetSamplePeriod(p.m_samplePeriod);
    return meter;
  };
  // A meter part: the project's instrument of that name, else a new part meter.
  auto partMeter = [&](InstrumentKind kind, const CPartRef& part, bool ac, std::uint8_t function,
                       CTypedPtrArray<ProjectInstrument>& list) {
    ProjectInstrument* meter = project->FindInstrumentByName(part.m_refName);
    if (!meter) {
      meter = newMeter(kind, part.m_refName);
      meter->m_spiceName = part.m_spiceName;
      meter->m_usePart = true;
      meter->m_onSchematic = true;
      meter->m_ac = ac;
      meter->m_function = function;
      meter->SetParent(project);
    }
    // The part's instrument shows its value here too: it measures while the project shows
    // meter values, even with its frame in a hidden instrument panel.
    meter->m_onSchematic = true;
    Hold(list, meter);
    meter->m_inUse = true;
  };

  ReleaseAll(m_voltmeters);
  if (p.m_showVoltage || p.m_showVoltageText) {
    for (const auto& [key, net] : m_netRefs) {
      ProjectInstrument* meter = newMeter(InstrumentKind::Voltmeter, net.m_name);
      meter->SetNode(net.m_name);
      meter->m_ac = p.m_voltAC;
      meter->m_function = p.m_voltFunction;
      Hold(m_voltmeters, meter);
    }
  } else if (p.m_hasVoltmeter && p.m_showMeterText) {
    for (const auto& [key, part] : m_partRefs)
      if (part.m_type == kVoltmeterType)
        partMeter(InstrumentKind::Voltmeter, part, p.m_voltAC, p.m_voltFunction, m_voltmeters);
  }

  ReleaseAll(m_ammeters);
  if (p.m_showCurrent || p.m_showCurrentText) {
    const std::int32_t count = c->GetBranchCurrentCount();
    for (std::int32_t i = 0; i < count; ++i) {
      ProjectInstrument* meter = newMeter(InstrumentKind::Ammeter, c->GetBranchCurrentAmmeter(i));
      meter->m_pinName = c->GetBranchCurrentPinName(i);
      meter->m_branchPart = c->GetBranchCurrentRefName(i);
      meter->SetPart(meter->m_branchPart);
      meter->m_ac = p.m_ampAC;
      meter->m_function = p.m_ampFunction;
      Hold(m_ammeters, meter);
    }
  }
  if (p.m_hasAmmeter && p.m_showMeterText)
    for (const auto& [key, part] : m_partRefs)
      if (part.m_type == kAmmeterType)
        partMeter(InstrumentKind::Ammeter, part, p.m_ampAC, p.m_ampFunction, m_ammeters);

  ReleaseAll(m_wattmeters);
  for (const auto& [key, part] : m_partRefs) {
    if (!p.m_showPower && !p.m_showPowerText) break;
    if (!ShowsPower(part.m_type) || part.m_refName.empty()) continue;
    ProjectInstrument* meter = newMeter(InstrumentKind::Wattmeter, part.m_refName);
    meter->m_branchPart = part.m_refName;
    meter->SetPart(part.m_refName);
    meter->m_measuresPart = true;
    meter->m_signalName.clear();
    meter->m_function = p.m_powerFunction;
    meter->SetParent(project);
    Hold(m_wattmeters, meter);
  }
  // A meter without the choices would scale its display to the fixed limits, 0 and 0 until set.
  for (const auto& [meter, quantity] : made) TakeRanges(p, *meter, quantity);
}

void CCktDoc::SetMeterSamplePeriod(double period) {
  ForEachMeter(*this, [period](ProjectInstrument& m) { m.SetSamplePeriod(period); });
}

void CCktDoc::ApplyMeterDisplayOptions() {
  CCircuitProject* project = GetProject();
  if (!project) return;
  const CCircuitProject& p = *project;
  for (ProjectInstrument* m : m_voltmeters)
    if (m) {
      m->m_ac = p.m_voltAC;
      m->m_function = p.m_voltFunction;
      TakeRanges(p, *m, Quantity::Voltage);
    }
  for (ProjectInstrument* m : m_ammeters)
    if (m) {
      m->m_ac = p.m_ampAC;
      m->m_function = p.m_ampFunction;
      TakeRanges(p, *m, Quantity::Current);
    }
  for (ProjectInstrument* m : m_wattmeters)
    if (m) {
      m->m_function = p.m_powerFunction;
      TakeRanges(p, *m, Quantity::Power);
    }
}

void CCktDoc::BindMeters(CSimulationResult* results) {
  CCircuitProject* project = GetProject();
  ForEachMeter(*this, [&](ProjectInstrument& m) {
    m.SetParent(project);
    m.CheckSignals(results);
  });
}

bool CCktDoc::HoldsMeters() const {
  return m_voltmeters.Count() > 0 || m_ammeters.Count() > 0 || m_wattmeters.Count() > 0;
}

void CCktDoc::MetersTakeValues(CSimulationResult* results) {
  // Called after every data point: a schematic without meters has nothing to take.
  if (!HoldsMeters()) return;
  SchematicControl* c = Ctl();
  CCircuitProject* project = GetProject();
  if (!c || !*c || !project) {
    ForEachMeter(*this, [results](ProjectInstrument& m) {
      if (!m.m_frame) m.TakeValues(results);
    });
    return;
  }
  // Each list's extremes widen the project's as ShowRunValues would, with its takes while its
  // meters are at hand, so that the interim ShowRunValues after it has nothing to widen.
  CCircuitProject& p = *project;
  m_voltmeterTakes.Take(m_voltmeters, results, p.m_maxVoltage, p.m_minVoltage);
  m_ammeterTakes.Take(m_ammeters, results, p.m_maxCurrent, p.m_minCurrent);
  m_wattmeterTakes.Take(m_wattmeters, results, p.m_maxPower, p.m_minPower);
  m_extremesWidened = true;
}

bool CCktDoc::MetersSettled(CSimulationResult*) {
  for (ProjectInstrument* m : m_voltmeters)
    if (m && !m->IsSettled()) return false;
  for (ProjectInstrument* m : m_ammeters)
    if (m && !m->IsSettled()) return false;
  return true;
}

bool CCktDoc::ShowRunValues(bool final) {
  // The interim pass after every data point only widens the meters' extremes.
  if (!final && !HoldsMeters()) {
    m_extremesWidened = false;
    return false;
  }
  SchematicControl* c = Ctl();
  CCircuitProject* project = GetProject();
  if (!c || !*c || !project) return false;
  CCircuitProject& p = *project;
  // A final pass widens whatever came before it (ResetDisplayRanges relies on it).
  if (final || !m_extremesWidened) {
    Widen(m_voltmeters, p.m_maxVoltage, p.m_minVoltage);
    Widen(m_ammeters, p.m_maxCurrent, p.m_minCurrent);
    Widen(m_wattmeters, p.m_maxPower, p.m_minPower);
  }
  m_extremesWidened = false;
  if (!final) return false;

  bool selected = false;
  auto select = [&] {
    if (!selected) SelectCircuit();
    selected = true;
  };
  // The limit of a meter by its choice: the project's extreme, the meter's own, or the text.
  auto limit = [](Range range, double global, double local, const CString& fixed) {
    return range == Range::Global  ? global
           : range == Range::Local ? local
                                   : ValueTextToDouble(fixed);
  };

  const bool pushVoltage = p.m_showVoltage || p.m_showVoltageText || p.m_showMeterText;
  for (ProjectInstrument* m : m_voltmeters) {
    if (!m) continue;
    m->ComputeAndShow();
    const double max =
        limit(Choice(m->m_maxGlobal, m->m_maxLocal), p.m_maxVoltage, m->m_maxReading, p.m_voltMax);
    const double min =
        limit(Choice(m->m_minGlobal, m->m_minLocal), p.m_minVoltage, m->m_minReading, p.m_voltMin);
    if (!pushVoltage) continue;
    select();
    c->SetNodeVoltageDisplay(MeasuresMeterPart(*m, m->m_nodeName) ? m->m_refName : m->m_nodeName,
                             m->m_value, m->m_value, min, max);
  }

  // The limits of an ammeter or wattmeter; Local takes the extremes of its displayed value.
  struct Limits {
    double max, min;
    double Scale() const { return std::max(std::fabs(max), std::fabs(min)); }
  };
  auto limits = [&](ProjectInstrument& m, double globalMax, double globalMin,
                    const CString& fixedMax, const CString& fixedMin) {
    m.ComputeAndShow();
    return Limits{limit(Choice(m.m_maxGlobal, m.m_maxLocal), globalMax, m.m_maxValue, fixedMax),
                  limit(Choice(m.m_minGlobal, m.m_minLocal), globalMin, m.m_minValue, fixedMin)};
  };

  const bool pushCurrent = p.m_showCurrent || p.m_showCurrentText || p.m_showMeterText;
  ProjectSimIF* simIF = p.GetProjectSimIF();
  CSimulationResult* current = simIF ? simIF->CurrentResults() : nullptr;
  const bool acResults = current && current->GetDoc() && current->GetDoc()->m_kind == 2;
  const std::int16_t isAC = p.m_ampFunction == 1 || acResults ? 1 : 0;
  for (ProjectInstrument* m : m_ammeters) {
    if (!m) continue;
    const double scale = limits(*m, p.m_maxCurrent, p.m_minCurrent, p.m_ampMax, p.m_ampMin).Scale();
    if (!pushCurrent) continue;
    select();
    const bool part = MeasuresMeterPart(*m, m->m_branchPart);
    c->SetBranchCurrentDisplay(part ? m->m_refName : m->m_branchPart, part ? "" : m->m_pinName,
                               m->m_value, m->m_value, 0, scale, m->m_value, 0, scale, isAC);
  }

  const bool pushPower = p.m_showPower || p.m_showPowerText;
  for (ProjectInstrument* m : m_wattmeters) {
    if (!m) continue;
    const Limits l = limits(*m, p.m_maxPower, p.m_minPower, p.m_powerMax, p.m_powerMin);
    if (!pushPower) continue;
    select();
    c->SetPartPowerDisplay(m->m_refName, m->m_value, m->m_value, l.min, l.max);
  }

  // Logic states at the update interval, unless every change shows as it comes.
  CDigitalSimResDoc* digital = nullptr;
  if (current && current->GetDoc() && current->GetDoc()->m_digitalDoc)
    digital = current->GetDoc()->m_digitalDoc->AsDigitalSimResDoc();
  if ((p.m_showDigital || p.m_showDigitalText) && digital && !p.m_showDigitalEveryChange) {
    for (int i = 0; i < digital->GetSignalCount(); ++i) {
      TDigitalSignal* signal = digital->GetSignal(i);
      if (!signal) continue;
      select();
      c->SetWireValueDuringRun(signal->GetFullTitle(),
                               static_cast<std::int32_t>(signal->m_currentValue),
                               static_cast<std::int16_t>(signal->m_driveStrength));
    }
  }
  return selected;
}

void CCktDoc::UpdateLiveDisplay(bool final) {
  AppServices* app = App();
  if (!final && !(app && app->LiveSessionExists())) return;
  const bool selected = ShowRunValues(final);
  // The pass after every data point ends here: the form and project are looked up at the end.
  if (!final) return;
  SchematicControl* c = Ctl();
  CCircuitProject* p = GetProject();
  if (!c || !*c || !p) return;
  if (!(p->m_showVoltage || p->m_showVoltageText || p->m_showCurrent || p->m_showCurrentText ||
        p->m_showPower || p->m_showPowerText || p->m_showMeterText || p->m_showDigital ||
        p->m_showDigitalText))
    return;
  ProjectSimIF* simIF = p->GetProjectSimIF();
  if (simIF && simIF->PlotterOrTracerRun()) return;
  CSimulationResult* current = simIF ? simIF->CurrentResults() : nullptr;
  const int kind = current && current->GetDoc() ? current->GetDoc()->m_kind : 0;
  if (!selected) SelectCircuit();
  c->UpdateSchematicInteractive(static_cast<std::int16_t>(kind));
}

}  // namespace zantrax
