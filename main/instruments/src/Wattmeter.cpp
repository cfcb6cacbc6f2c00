/*
 * Turns simulation samples into a power reading. TakeValues runs for each result step: it first
 * feeds the nested voltmeter and ammeter, then derives the momentary power and adds it to this
 * meter's own window. ComputeAndShow later combines the three windows: its own sum gives the real
 * power, the squares held by the nested meters give the apparent power, and the reactive power and
 * power factor follow from those two. The sums only fit together if the three meters share one
 * window, so the owner, the sample period and the run reset are passed on to both nested meters.
 */
#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/parsetree/PropertyElements.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/ProjectSimIF.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// Ground yields an empty name, which TakeValues counts as 0 V. "out" gives "v(out)"; "0", "GROUND"
// and "" give "".
CString VoltageSignal(std::string_view node) {
  if (node.empty() || node == "0" || platform::IEquals(node, "Ground")) return {};
  return "v(" + std::string(node) + ")";
}

bool Holds(CSimulationResult* result, const CString& name) {
  return result->FindSignal(name) || result->FindSignalBySpiceName(name);
}

}  // namespace

TWattMeterInstrument::TWattMeterInstrument() : TInstrument(InstrumentKind::Wattmeter) {
  m_takeRun = &TakeRunOf<TWattMeterInstrument>;
  // Set before the reset below, which copies now into start.
  m_window.start = m_window.now = 0;
  TWattMeterInstrument::ResetAtRunStart();
}

void TWattMeterInstrument::SetParent(CElementInList* owner) {
  TInstrument::SetParent(owner);
  m_voltmeter.SetParent(owner);
  m_ammeter.SetParent(owner);
}

// ComputeAndShow divides the nested meters' sums by this meter's window length, so a period set on
// only one of the three would distort the apparent power.
void TWattMeterInstrument::SetSamplePeriod(double period) {
  TInstrument::SetSamplePeriod(period);
  m_voltmeter.SetSamplePeriod(period);
  m_ammeter.SetSamplePeriod(period);
}

void TWattMeterInstrument::ResetAtRunStart() {
  TInstrument::ResetAtRunStart();
  m_range.trimmed = 0;
  // The new window starts at the last known time with length 0, so ComputeAndShow falls back to
  // the momentary power until time advances.
  m_window.start = m_window.now;
  m_window.sums.v = m_window.sums.v2 = 0;
  m_window.min = kEmptyMin;
  m_window.max = kEmptyMax;
  m_voltmeter.ResetAtRunStart();
  m_ammeter.ResetAtRunStart();
}

namespace {

// The power functions' properties, by function; the apparent and reactive powers are also read
// under their short names.
constexpr std::string_view kPowerProps[] = {"useRealPower", "useApparentPower", "useReactivePower",
                                            "usePowerFactor"};

}  // namespace

// Takes one property read from a project file, matching names in any case, and returns false for a
// name that is not the wattmeter's own. Nodes and pin go through their setters so that the nested
// meters follow, while partName is only stored: the signals that depend on the part are derived in
// SetPart.
bool TWattMeterInstrument::ApplyKindProperty(const CProp& prop) {
  const CString& n = prop.m_name;
  auto is = [&n](std::string_view name) { return platform::IEquals(n, name); };
  const CString text = PropText(prop);
  for (std::size_t f = 0; f < std::size(kPowerProps); ++f)
    if (is(kPowerProps[f])) {
      // The index in the table is the function number that ComputeAndShow switches on, so the
      // table's order must not change: usePowerFactor is stored as 3. The property's presence
      // selects the function, as WriteText writes only the chosen one.
      m_function = static_cast<std::uint8_t>(f);
      return true;
    }
  if (is("useApparent"))
    m_function = 1;
  else if (is("useReactive"))
    m_function = 2;
  else if (is("partName"))
    m_branchPart = text;
  else if (is("pinName"))
    SetPinName(text);
  else if (is("signalName"))
    m_signalName = text;
  else if (is("posNodeVolt"))
    SetPosNode(text);
  else if (is("negNodeVolt"))
    SetNegNode(text);
  else if (is("posNodeAmp"))
    m_posNodeAmp = text;
  else if (is("negNodeAmp"))
    m_negNodeAmp = text;
  else if (is("useDeviceSetup"))
    m_measuresPart = true;
  else if (is("ammeterPinCount"))
    m_ammeterPinCount = static_cast<int>(std::trunc(prop.m_value.GetDouble()));
  else if (is("partType"))
    m_partType = static_cast<int>(std::trunc(prop.m_value.GetDouble()));
  else if (is("AutoScale"))
    m_autoScale = prop.m_value.GetFlag();
  else if (is("maxRange"))
    m_maxRange = prop.m_value.GetDouble();
  else if (is("minRange"))
    m_minRange = prop.m_value.GetDouble();
  else if (is("period"))
    SetSamplePeriod(prop.m_value.GetDouble());
  else
    return false;
  return true;
}

CString TWattMeterInstrument::WriteText() const {
  std::string out = "(WattmeterInstrument " + std::string(WriteCommonText());
  out += QuotedProp("partName", m_branchPart);
  out += QuotedProp("pinName", m_pinName);
  out += QuotedProp("signalName", m_signalName);
  out += QuotedProp("negNodeVolt", m_negNodeVolt);
  out += QuotedProp("negNodeAmp", m_negNodeAmp);
  out += QuotedProp("posNodeVolt", m_posNodeVolt);
  out += QuotedProp("posNodeAmp", m_posNodeAmp);
  out += PlainProp("ammeterPinCount", std::to_string(m_ammeterPinCount));
  out += PlainProp("partType", std::to_string(m_partType));
  // Written only when set, because reading turns the flag on by the name alone.
  if (m_measuresPart) out += PlainProp("useDeviceSetup", "1");
  if (m_function < std::size(kPowerProps)) out += PlainProp(kPowerProps[m_function], "1");
  out += RangeText();
  return out + PlainProp("AutoScale", m_autoScale ? "1" : "0") + ")";
}

void TWattMeterInstrument::SetPinName(std::string_view pin) {
  m_pinName = pin;
  m_ammeter.SetPinName(pin);
}

// Keeps the node text, the signal name derived from it and the voltmeter's node in step; assigning
// m_posNodeVolt alone would leave TakeValues reading the old signal.
void TWattMeterInstrument::SetPosNode(std::string_view node) {
  m_posNodeVolt = node;
  m_posVoltSignal = VoltageSignal(node);
  m_voltmeter.SetPosNode(node);
}

void TWattMeterInstrument::SetNegNode(std::string_view node) {
  m_negNodeVolt = node;
  m_negVoltSignal = VoltageSignal(node);
  m_voltmeter.SetNegNode(node);
}

void TWattMeterInstrument::SetPart(std::string_view partName) {
  // Stored before the project is looked up, so a meter without a project still keeps its part
  // name.
  m_branchPart = partName;
  CCircuitProject* p = Project();
  m_ammeter.SetPart(partName);
  if (!p) return;
  const std::string key = platform::AsciiLower(partName);
  CCktDoc* doc = PartSchematic(*p, key, m_doc);
  SchematicControl* c = doc ? doc->Ctl() : nullptr;
  if (!c || !*c) return;
  doc->SelectCircuit();
  m_partSpiceName = c->GetPartSpiceName(key);
  // The current is looked up by the part's SPICE name, not its schematic name: a SPICE name of
  // "r1" gives "i(r1)".
  m_currentSignal = "i(" + m_partSpiceName + ")";
  m_ammeterPinCount = c->GetNodeCount(key);
  // Only a part with two pins has one obvious voltage, the one between pin 0 and pin 1.
  if (m_ammeterPinCount == 2) {
    m_ammeter.SetPart(partName);
    doc->SelectCircuit();
    m_voltmeter.SetPosNode(c->GetNodeName(key, 0));
    m_voltmeter.SetNegNode(c->GetNodeName(key, 1));
  }
  m_partType = c->GetPartType(key);
  // During an active session the signals are looked up at once, so a newly chosen part is measured
  // in the running simulation.
  if (p->IsInActiveSession())
    if (ProjectSimIF* simIF = p->GetProjectSimIF()) CheckSignals(simIF->CurrentResults());
}

void TWattMeterInstrument::RenamePart(std::string_view oldName, std::string_view newName) {
  // The empty check keeps a meter without a part from matching an empty old name. SetPart then
  // derives the SPICE name and the current signal again.
  if (m_branchPart.empty() || !platform::IEquals(m_branchPart, oldName)) return;
  SetPart(newName);
}

void TWattMeterInstrument::RenameNode(std::string_view oldName, std::string_view newName) {
  // Both nodes are tested independently, since both may sit on the renamed net.
  if (!m_posNodeVolt.empty() && platform::IEquals(m_posNodeVolt, oldName)) SetPosNode(newName);
  if (!m_negNodeVolt.empty() && platform::IEquals(m_negNodeVolt, oldName)) SetNegNode(newName);
}

// Reads the nodes from pins 0 and 1 of the part named by the title; an untitled meter first takes
// its part name as title. Without a usable schematic nothing changes.
void TWattMeterInstrument::ReapplyNodes() {
  SchematicControl* c = m_doc ? m_doc->Ctl() : nullptr;
  if (!c || !*c) return;
  m_doc->SelectCircuit();
  if (m_title.empty()) m_title = m_branchPart;
  SetPosNode(c->GetNodeName(m_title, 0));
  SetNegNode(c->GetNodeName(m_title, 1));
  SetPart(m_title);
  m_device = m_title;
}

// Tries the two spellings of a part's power vector: for "R1" first "p(r1)", then "r1.p". Without a
// result the first spelling stays as the assumption; if the result holds neither, the name is
// cleared, which makes TakeValues search again at the next step.
void TWattMeterInstrument::FindPowerVector(CSimulationResult* result) {
  if (!Project()) return;
  const std::string spice = platform::AsciiLower(m_partSpiceName);
  m_signalName = "p(" + spice + ")";
  if (!result || Holds(result, m_signalName)) return;
  m_signalName = spice + ".p";
  if (Holds(result, m_signalName)) return;
  m_signalName.clear();
}

void TWattMeterInstrument::CheckSignals(CSimulationResult* result) {
  BindResult(result);
  m_ammeter.CheckSignals(result);
  m_voltmeter.CheckSignals(result);
  SetSamplePeriod(m_samplePeriod);
  FindPowerVector(result);
}

void TWattMeterInstrument::TakeValues(CSimulationResult* result) {
  if (!IsActive() || !result) return;
  // The nested meters take the step first, since their sums of squares feed the apparent power.
  m_ammeter.TakeValues(result);
  m_voltmeter.TakeValues(result);
  m_power = kNoReading;
  m_voltage = m_currentValue = 0.0;
  // Power is voltage times current, except for a meter that measures a part without m_usePart,
  // which reads the simulator's power vector. With 5 V and 2 V on the nodes and 0.5 A, the power
  // is (5 - 2) * 0.5 = 1.5 W.
  if (!m_measuresPart || m_usePart) {
    // A signal the results lack counts as 0.
    double v = 0;
    if (NewestValue(result, kSlot1, m_posVoltSignal, v)) m_voltage += v;
    if (NewestValue(result, kSlot2, m_negVoltSignal, v)) m_voltage -= v;
    if (NewestValue(result, kSlot3, m_currentSignal, v)) m_currentValue = v;
    m_power = m_voltage * m_currentValue;
  } else {
    if (m_signalName.empty()) FindPowerVector(result);
    double p = 0;
    if (NewestValue(result, kSlot4, m_signalName, p)) m_power = p;
  }
  // Without a power sample the step is left out, so the window keeps what it had.
  if (m_power == kNoReading) return;
  RestartWhenTimeWentBack(result);
  NoteReading(m_power);
  const double dt = AdvanceTime(result);
  m_window.Extremes(m_power);
  AccumulateSample(m_power, std::fabs(m_power), dt);
}

// Derives all four quantities and then picks one. Over a 2 s window with v2 = 200 and i2 = 2, the
// apparent power is sqrt(400) / 2 = 10; with a real power of 6 the reactive power is sqrt(100 -
// 36) = 8 and the power factor 0.6. Where rounding leaves the apparent power no larger than the
// real one, the reactive power is 0 instead of the root of a negative number.
void TWattMeterInstrument::ComputeAndShow() {
  WindowSums& s = m_window.sums;
  if (s.v2 < 0 || std::isnan(s.v2)) s.v2 = 0;
  const double t = m_window.Length();
  double real = m_power, apparent = kNoReading, reactive = kNoReading;
  if (t > 0) {
    real = s.v / t;
    const double v2 = m_voltmeter.m_window.sums.v2, i2 = m_ammeter.m_window.sums.v2;
    // Equals the RMS voltage times the RMS current, as sqrt(v2 / t) * sqrt(i2 / t). With no
    // voltage or no current in the window there is no apparent power.
    if (v2 > 0 && i2 > 0) apparent = std::sqrt(v2 * i2) / t;
  } else {
    apparent = m_power;
  }
  // Without an apparent power the reactive power and the power factor have no reading.
  if (apparent != kNoReading && real != kNoReading)
    reactive =
        std::fabs(apparent) > std::fabs(real) ? std::sqrt(apparent * apparent - real * real) : 0.0;
  switch (m_function) {
    case 1:
      m_reading = apparent;
      break;
    case 2:
      m_reading = reactive;
      break;
    case 3:
      // A missing reactive power means that the real or apparent power is missing too, so this one
      // test covers both; the zero test prevents a division by zero.
      m_reading = reactive == kNoReading || apparent == 0 ? kNoReading : real / apparent;
      break;
    default:
      m_reading = real;
      break;
  }
  TrackRange();
  PublishReading();
}

// The title wins, then the part, then the measured device. Otherwise the nodes and current are
// spelled out, as in "Wattmeter V(a, b) I(r1.2)"; a lone negative node b shows as "-b".
CString TWattMeterInstrument::Caption() const {
  if (!m_title.empty()) return m_title;
  if (m_usePart) return "Wattmeter(" + m_branchPart + ")";
  if (m_measuresPart) return "Wattmeter(" + m_device + ")";
  CString nodes;
  if (!m_posNodeVolt.empty() && !m_negNodeVolt.empty())
    nodes = m_posNodeVolt + ", " + m_negNodeVolt;
  else if (m_posNodeVolt.empty())
    nodes = "-" + m_negNodeVolt;
  else
    nodes = m_posNodeVolt;
  CString current = m_branchPart;
  if (!m_pinName.empty()) current += "." + m_pinName;
  return "Wattmeter V(" + nodes + ") I(" + current + ")";
}

}  // namespace zantrax
