/*
 * Finds the signal that carries a part's current, samples it as results arrive and turns the
 * samples into one reading. SetPart and CheckSignals settle the signal's name, mostly through
 * FindCurrentVector, and need the part's SPICE name, type and pin count for it. TakeValues then
 * adds the samples to m_window, and ComputeAndShow reduces that window to the figure m_function
 * selects. The window runs from its start to its now, so a reset moves the start up to now instead
 * of back to zero.
 */
#include <algorithm>
#include <cmath>

#include "common/SkemoraDispatch.h"
#include "platform/Text.h"
#include "platform/automation/TypedCall.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/parsetree/PropertyElements.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/ProjectSimIF.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// Part types as the control's GetPartType answers them; DeviceVector builds a device's own current
// vector for these two alone.
constexpr int kDiode = 6;
constexpr int kBipolar = 26;
// Stands in m_signalName for a name still to be found; TakeValues searches when it meets it.
constexpr std::string_view kToBeDetermined = "to_be_determined";

// A result may know a signal by its title or by its SPICE name, and either counts as held.
bool Holds(CSimulationResult* result, const CString& name) {
  return result->FindSignal(name) || result->FindSignalBySpiceName(name);
}

// The schematic the project lists first, and its control when it has one.
CCktDoc* FirstSchematic(CCircuitProject& p) {
  return p.m_schematics.Count() > 0 ? p.m_schematics.Get(0) : nullptr;
}

// Selects the document's circuit before handing out its control, so what the caller asks next is
// about that circuit. Null when there is no document, no control or one that tests false; callers
// must check.
SchematicControl* ControlOf(CCktDoc* doc) {
  SchematicControl* c = doc ? doc->Ctl() : nullptr;
  if (!c || !*c) return nullptr;
  doc->SelectCircuit();
  return c;
}

}  // namespace

// The key must already be lower-cased, as SetPart does it. An entry in the map wins over the
// meter's own schematic; an empty key that the map lacks gives null.
CCktDoc* PartSchematic(CCircuitProject& project, const std::string& key, CCktDoc* own) {
  auto it = project.m_partRefs.find(key);
  if (it != project.m_partRefs.end()) return it->second.m_schematic;
  // The project's map may not have been built since its schematics were read; a meter of a
  // schematic's display asks its own schematic.
  return own && !key.empty() ? own : nullptr;
}

namespace {

platform::automation::DispId AmmeterFromPartPinId() {
  // Looked up by name on the first call and kept from then on, the -1 of a failed search included.
  static const platform::automation::DispId id = [] {
    for (const auto& row : common::skemora_dispatch::MethodTable())
      if (row.name == "GetAmmeterFromPartPin") return row.id;
    return platform::automation::DispId{-1};
  }();
  return id;
}

}  // namespace

TAmmeterInstrument::TAmmeterInstrument() : TInstrument(InstrumentKind::Ammeter) {
  m_takeRun = &TakeRunOf<TAmmeterInstrument>;
  // Both ends must be set before the reset below, since ResetReadings copies now into start.
  m_window.start = m_window.now = 0;
  TAmmeterInstrument::ResetAtRunStart();
}

void TAmmeterInstrument::ResetAtRunStart() {
  TInstrument::ResetAtRunStart();
  m_lastValue = 0.0;
  ResetReadings();
}

// False means that ApplyMeterProperty did not take the key either. A usePart key sets its flag by
// being present, and pinCount loses any fraction, so 2.9 gives 2.
bool TAmmeterInstrument::ApplyKindProperty(const CProp& prop) {
  const CString& n = prop.m_name;
  auto is = [&n](std::string_view name) { return platform::IEquals(n, name); };
  if (is("partName"))
    m_branchPart = PropText(prop);
  else if (is("pinName"))
    m_pinName = PropText(prop);
  else if (is("signalName"))
    m_signalName = PropText(prop);
  else if (is("pinCount"))
    m_pinCount = static_cast<int>(std::trunc(prop.m_value.GetDouble()));
  else if (is("usePart"))
    m_usePart = true;
  else if (is("partType"))
    return true;  // asked of the control again at the next check
  else
    return ApplyMeterProperty(prop);
  return true;
}

CString TAmmeterInstrument::WriteText() const {
  std::string out = "(AmmeterInstrument " + std::string(WriteCommonText());
  out += QuotedProp("partName", m_branchPart);
  out += QuotedProp("pinName", m_pinName);
  out += QuotedProp("pinCount", std::to_string(m_pinCount));
  out += QuotedProp("partType", std::to_string(m_partType));
  out += QuotedProp("signalName", m_signalName);
  if (m_ac) out += PlainProp("useAC", "1");
  out += FunctionText();
  out += RangeText();
  return out + PlainProp("AutoScale", m_autoScale ? "1" : "0") + ")";
}

// The extremes start from the empty marks, not from 0, or a current that stays between 2 and 3
// would show a minimum of 0.
void TAmmeterInstrument::ResetReadings() {
  m_window.start = m_window.now;
  m_window.sums = {};
  m_window.min = kEmptyMin;
  m_window.max = kEmptyMax;
}

// The name is kept even without a project or a control, but the SPICE name, pin count and type
// then stay as they were. Those three must be in place before CheckSignals, which builds the
// signal's name from them.
void TAmmeterInstrument::SetPart(std::string_view partName) {
  m_branchPart = partName;
  CCircuitProject* p = Project();
  if (!p) return;
  // The control is asked by the map's key, the lower-cased name.
  const std::string key = platform::AsciiLower(partName);
  SchematicControl* c = ControlOf(PartSchematic(*p, key, m_doc));
  if (!c) return;
  m_spiceName = c->GetPartSpiceName(key);
  m_pinCount = c->GetNodeCount(key);
  m_partType = c->GetPartType(key);
  if (p->IsInActiveSession())
    if (ProjectSimIF* simIF = p->GetProjectSimIF()) CheckSignals(simIF->CurrentResults());
}

void TAmmeterInstrument::ReapplyNodes() { SetPart(m_title); }

void TAmmeterInstrument::RenamePart(std::string_view oldName, std::string_view newName) {
  if (m_branchPart.empty() || !platform::IEquals(m_branchPart, oldName)) return;
  // Bound again: the part's SPICE name, from which its current's vector is named, follows.
  SetPart(newName);
}

// A diode named D1 gives "d1.id"; a bipolar part Q1 with the pin "Collector" gives "q1.ic", since
// only the pin's first letter counts. Empty for other types or letters, which sends
// FindCurrentVector on to its next form.
CString TAmmeterInstrument::DeviceVector() const {
  const std::string spice = platform::AsciiLower(m_spiceName);
  if (m_partType == kDiode) return spice + ".id";
  if (m_partType != kBipolar || m_pinName.empty()) return {};
  const char letter = platform::AsciiLower(m_pinName.substr(0, 1))[0];
  if (letter == 'c' || letter == 'b' || letter == 'e' || letter == 's')
    return spice + ".i" + std::string(1, letter);
  return {};
}

// Asks the control which ammeter sits at the part's pin and names the current through it; empty
// when there is none. Unlike SetPart, it asks the project's first schematic.
CString TAmmeterInstrument::InsertedAmmeterVector() const {
  CCircuitProject* p = Project();
  SchematicControl* c = p ? ControlOf(FirstSchematic(*p)) : nullptr;
  if (!c || m_pinName.empty()) return {};
  const std::string ammeter =
      platform::automation::CallText(c->control(), AmmeterFromPartPinId(),
                                     platform::AsciiLower(m_branchPart), std::string(m_pinName));
  return ammeter.empty() ? CString() : CString("i(" + ammeter + ")");
}

// Tries three names in turn: the device's own vector, the current through a two-pin part, then an
// ammeter at the pin. The old name is cleared first, so m_signalName is empty if none of them is
// taken.
void TAmmeterInstrument::FindCurrentVector(CSimulationResult* result) {
  m_signalName.clear();
  if (!Project()) return;
  // Without results the first name built is kept; with them, the first they hold.
  auto take = [&](const CString& name) {
    if (name.empty() || (result && !Holds(result, name))) return false;
    m_signalName = name;
    return true;
  };
  if (take(DeviceVector())) return;
  if (m_pinCount == 2) {
    // A two-pin part has one current for both pins, so the pin decides the sign: without a '-' in
    // its name, 0.002 in the signal reads as -0.002.
    m_invert = m_pinName.find('-') == CString::npos;
    if (take(platform::AsciiLower("i(" + m_spiceName + ")"))) return;
  }
  take(InsertedAmmeterVector());
}

void TAmmeterInstrument::CheckSignals(CSimulationResult* result) {
  BindResult(result);
  CCircuitProject* p = Project();
  if (!p) return;
  // An ammeter part: the current through the part itself, which the engine names by the
  // part's SPICE name (the control gave it when the part was bound), else by its title or, for
  // a schematic's meter of the part, its reference name.
  if (m_usePart) {
    const CString& part = !m_spiceName.empty() ? m_spiceName
                          : !m_title.empty()   ? m_title
                                               : m_refName;
    m_signalName = platform::AsciiLower("i(" + part + ")");
    return;
  }
  // A type of 0 or less counts as not yet known. It must be settled before the search, because
  // DeviceVector depends on it.
  if (m_partType <= 0)
    if (SchematicControl* c = ControlOf(FirstSchematic(*p)))
      m_partType = c->GetPartType(platform::AsciiLower(m_branchPart));
  FindCurrentVector(result);
}

void TAmmeterInstrument::TakeValues(CSimulationResult* result) {
  if (!IsActive() || !result) return;
  if (m_signalName == kToBeDetermined) FindCurrentVector(result);
  double x = 0;
  if (!NewestValue(result, kSlot1, m_signalName, x)) return;
  // Comes before the sample is noted, so that a reading from a run whose time jumped back is not
  // mixed with the earlier ones.
  RestartWhenTimeWentBack(result);
  m_lastValue = m_invert ? -x : x;
  NoteReading(m_lastValue);
  const double dt = AdvanceTime(result);
  // Without a step in time the sample has no weight: it is still the last value, but the extremes
  // and sums leave it out.
  if (dt == 0) return;
  m_window.Extremes(m_lastValue);
  AccumulateSample(m_lastValue, std::fabs(m_lastValue), dt);
}

void TAmmeterInstrument::ComputeAndShow() {
  // No value yet: nothing to show, rather than the empty window's sentinels.
  if (!m_sampled) {
    m_reading = kNoReading;
    PublishReading();
    return;
  }
  m_reading = kNoReading;
  WindowSums& s = m_window.sums;
  // The sums go under a square root below, where a negative or NaN one would spoil the reading.
  if (s.v2 < 0 || std::isnan(s.v2)) s.v2 = 0;
  if (s.dev < 0 || std::isnan(s.dev)) s.dev = 0;
  const double t = m_window.Length();
  // The averages divide by the window's length and give no reading while it is 0. For function 1,
  // a v2 of 0.08 over 0.02 s gives sqrt(4) = 2.
  switch (m_function) {
    case 1:
      if (s.v2 > 0 && t > 0) m_reading = std::sqrt(s.v2 / t);
      break;
    case 2:
      m_reading = m_window.max;
      break;
    case 3:
      if (t > 0) m_reading = s.v / t;
      break;
    case 4:
      if (t > 0) m_reading = s.w / t;
      break;
    case 5:
      m_reading = m_window.max - m_window.min;
      break;
    default:
      m_reading = m_lastValue;
      break;
  }
  // AC takes the window's mean out: a maximum of 5 with a mean of 2 reads 3. Function 5 is left
  // alone because the mean cancels in max - min, and function 1 has its own sum, dev, since a mean
  // cannot be subtracted after the root.
  if (m_ac && m_function != 5) {
    if (m_function == 1)
      m_reading = s.v2 > 0 && t > 0 ? std::sqrt(s.dev / t) : 0.0;
    else if (t > 0 && m_reading != kNoReading)
      m_reading -= s.v / t;
    else
      m_reading = kNoReading;
  }
  TrackRange();
  PublishReading();
}

bool TAmmeterInstrument::IsSettled() {
  const double t = m_window.Length();
  if (t <= 0) return false;
  // The first call with a window of some length only clears this flag, so one sample, which equals
  // its own mean, does not pass as settled.
  if (m_firstSample) {
    m_firstSample = false;
    return false;
  }
  const double mean = m_window.sums.v / t;
  return 0.0001 * mean >= m_lastValue - mean || (m_lastValue < 1e-12 && mean < 1e-12);
}

CString TAmmeterInstrument::Caption() const {
  if (!m_title.empty()) return " Ammeter - " + m_title;
  return "Ammeter (" + m_branchPart + ":" + m_pinName + ")";
}

}  // namespace zantrax
