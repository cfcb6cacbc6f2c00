/*
 * Models a supply with a positive and a negative output as a voltage source and a series resistor
 * per connected output, and can change both in a live run. WaveOf turns the settings into one
 * SupplyWave, which SourceText prints for EmitSources and AlterWave sends to the engine, so both
 * paths describe the same waveform. Device names built from m_refName tie the emitted lines, the
 * live changes and the currents read back in TakeValues together. Nodes from the frame, a probe, a
 * stored property or the bound part pass through SetPosNode and SetNegNode, which keep node,
 * signal name and frame selection in agreement.
 */
#include <cmath>

#include "SourceSupport.h"
#include "platform/Text.h"
#include "zantrax/instruments/EngineParams.h"
#include "zantrax/instruments/SourceInstruments.h"
#include "zantrax/parsetree/PropertyElements.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zantrax {

using sources::Sci;

namespace {

// In ohms. It stands across an output and hardly loads it: 12 V drives 12 pA through it.
constexpr double kParallelResistance = 1e12;
// Used where no series resistance is wanted, so that the netlist still has a resistor above zero
// ohms that a live run can alter later.
constexpr double kNoResistance = 1e-12;

// An empty node counts as ground here but as no output in Connected; "0" is ground and still a
// connected output.
bool IsGround(std::string_view node) {
  return node.empty() || node == "0" || platform::IEquals(node, "Ground");
}

// An output that the netlist has: "NC" (and an empty node) is none.
bool Connected(const CString& node) { return !node.empty() && !platform::IEquals(node, "NC"); }

// The waveform both outputs carry, for the netlist and for the live run alike.
struct SupplyWave {
  // None is what WaveOf leaves for a waveform name it does not know; SourceText is then empty and
  // AlterWave changes nothing.
  enum Kind { Constant, Sine, Pulse, None } kind = None;
  double dc = 0;                        // Constant
  double vo = 0, va = 0, freq = 0;      // Sine
  double v1 = 0, v2 = 0, tr = 0, tf = 0, pw = 0, period = 0;  // Pulse
  bool triangle = false;                // the netlist writes its delay as "0"
};

}  // namespace

TPSInstrument::TPSInstrument() : TInstrument(InstrumentKind::PowerSupply) {
  SetFrameHeights(49, 335);
}

// The signal name is derived here, so a node assigned past this setter would leave TakeValues
// reading the former signal. Node "5" gives "v(5)", and ground gives an empty name.
void TPSInstrument::SetPosNode(std::string_view node) {
  m_posNode = node;
  m_posSignal = IsGround(node) ? CString() : CString("v(" + std::string(node) + ")");
  SelectInFrame(FrameList::From, node);
}

// Works as for the positive node, except that ground gives the expression "0" and not an empty
// one.
void TPSInstrument::SetNegNode(std::string_view node) {
  m_negNode = node;
  m_negSignal = IsGround(node) ? CString("0") : CString("v(" + std::string(node) + ")");
  SelectInFrame(FrameList::To, node);
}

// The source is raised by the regulation percentage, so that the drop over the series resistance
// brings the output back to m_voltage at rated current: 12 V at 5 % gives 1.05 * 12 = 12.6 V.
double TPSInstrument::UnloadedVoltage() const { return (0.01 * m_regulation + 1) * m_voltage; }

// The resistance that uses up the extra voltage at rated current: 12 V, 5 % and 2 A give 0.05 * 12
// / 2 = 0.3 ohm, a drop of 0.6 V. A rated current of zero would be a division by zero, so it takes
// the tiny fixed value, as a regulated supply does.
double TPSInstrument::SeriesResistance() const {
  if (m_regulated || !(m_current != 0)) return kNoResistance;
  return 0.01 * m_regulation * m_voltage / m_current;
}

// A waveform name outside these three reports 0, whatever m_noiseFrequency holds.
double TPSInstrument::GetSourceFrequency() {
  for (const char* w : {"sin", "triangle", "square"})
    if (platform::IEquals(m_noiseWaveform, w)) return m_noiseFrequency;
  return 0.0;
}

namespace {

// The order of the tests matters: a regulated supply gives plain m_voltage with neither regulation
// nor ripple, and the period is worked out only after the frequency is known to be above zero.
SupplyWave WaveOf(const TPSInstrument& s) {
  SupplyWave w;
  if (s.m_regulated) {
    w.kind = SupplyWave::Constant;
    w.dc = s.m_voltage;
    return w;
  }
  const double vu = s.UnloadedVoltage(), a = s.m_noiseAmplitude;
  // Without a ripple frequency there is no ripple.
  if (!(s.m_noiseFrequency > 0)) {
    w.kind = SupplyWave::Constant;
    w.dc = vu;
    return w;
  }
  const double p = 1 / s.m_noiseFrequency;
  if (platform::IEquals(s.m_noiseWaveform, "sin")) {
    w.kind = SupplyWave::Sine;
    // The amplitude is the sine's peak, but the whole span of the pulses below. With vu = 12.6 and
    // a = 2 the sine runs from 10.6 to 14.6 and a pulse from 11.6 to 13.6.
    w.vo = vu, w.va = a, w.freq = s.m_noiseFrequency;
  } else if (platform::IEquals(s.m_noiseWaveform, "triangle")) {
    w.kind = SupplyWave::Pulse;
    w.triangle = true;
    w.v1 = vu - a / 2, w.v2 = vu + a / 2;
    // Rise, a very short top and fall fill the period with no flat bottom: at 1 kHz 499.995 us +
    // 0.01 us + 499.995 us = 1 ms.
    w.tr = w.tf = p * 0.5 - p * 5e-6;
    w.pw = p * 1e-5, w.period = p;
  } else if (platform::IEquals(s.m_noiseWaveform, "square")) {
    w.kind = SupplyWave::Pulse;
    w.v1 = vu - a / 2, w.v2 = vu + a / 2;
    // Each edge takes 0.5 % of the period, and the top is one edge shorter than half a period, so
    // that the pulse is half a period wide at mid height. At 1 kHz the edges are 5 us and the top
    // is 495 us.
    w.tr = w.tf = p * 0.005;
    w.pw = p * 0.5 - p * 0.005, w.period = p;
  }
  return w;
}

// The source's waveform in the live run: its kind first and then the numbers, except that a
// constant takes its value before the kind.
void AlterWave(const EngineParams& engine, const std::string& device, const SupplyWave& w) {
  auto alter = [&](const char* parameter, double value) {
    engine.Alter(device, parameter, value);
  };
  switch (w.kind) {
    case SupplyWave::Constant:
      alter("dc", w.dc);
      engine.AlterString(device, "tranType", "constant");
      break;
    case SupplyWave::Sine:
      engine.AlterString(device, "tranType", "sin");
      alter("vo", w.vo);
      alter("va", w.va);
      alter("freq", w.freq);
      alter("td", 0);
      alter("df", 0);
      break;
    case SupplyWave::Pulse:
      engine.AlterString(device, "tranType", "pulse");
      alter("v1", w.v1);
      alter("v2", w.v2);
      alter("tr", w.tr);
      alter("tf", w.tf);
      alter("pw", w.pw);
      alter("period", w.period);
      break;
    case SupplyWave::None:
      break;
  }
}

}  // namespace

CString TPSInstrument::SourceText() const {
  const SupplyWave w = WaveOf(*this);
  switch (w.kind) {
    case SupplyWave::Constant:
      return Sci(w.dc);
    case SupplyWave::Sine:
      return "sin (" + Sci(w.vo) + " " + Sci(w.va) + " " + Sci(w.freq) + ")";
    case SupplyWave::Pulse:
      return "pulse (" + Sci(w.v1) + " " + Sci(w.v2) + " " + (w.triangle ? "0" : Sci(0)) + " " +
             Sci(w.tr) + " " + Sci(w.tf) + " " + Sci(w.pw) + " " + Sci(w.period) + ")";
    case SupplyWave::None:
      break;
  }
  return {};
}

// An empty m_refName is filled from the title and stays filled, so a later change of title does
// not rename devices that are already in the netlist.
CString TPSInstrument::EmitSources() {
  if (m_refName.empty()) m_refName = m_title;
  const std::string n(m_refName), c(m_commonNode), source(SourceText());
  const std::string rser = Sci(SeriesResistance()), rpar = Sci(kParallelResistance);
  std::string lines;
  if (Connected(m_posNode)) {
    // The source lies between the output and an inner node, the series resistor between that and
    // the common node, so load current passes through both. Output "5" with common "0" gives the
    // inner node "5_0".
    const std::string p(m_posNode), inner = p + "_" + c;
    lines += "vplus" + n + " " + p + " " + inner + " " + source + "\n";
    lines += "rserPlus" + n + " " + inner + " " + c + " " + rser + "\n";
    lines += "rparPlus" + n + " " + p + " " + c + " " + rpar + "\n";
  }
  if (Connected(m_negNode)) {
    // Mirrored: here the inner node is the source's positive end, so the output lies below the
    // common node by the same voltage. Two unloaded 12 V outputs thus stand 24 V apart.
    const std::string m(m_negNode), inner = m + "_" + c;
    lines += "vminus" + n + " " + inner + " " + m + " " + source + "\n";
    lines += "rserMinus" + n + " " + c + " " + inner + " " + rser + "\n";
    lines += "rparMinus" + n + " " + c + " " + m + " " + rpar + "\n";
  }
  return lines;
}

// Changes the sources of a live run in place, under the names EmitSources gave them. When no run
// is live the settings simply wait for the next netlist.
void TPSInstrument::AlterRunningSource() {
  const EngineParams engine(Project());
  if (!engine.Live()) return;
  if (m_refName.empty()) m_refName = m_title;
  const std::string n(m_refName);
  const SupplyWave w = WaveOf(*this);
  if (Connected(m_posNode)) AlterWave(engine, "vplus" + n, w);
  if (Connected(m_negNode)) AlterWave(engine, "vminus" + n, w);
  // The series resistance follows the regulation and the type as the unloaded voltage does.
  SetRatedCurrent(m_current);
}

void TPSInstrument::SetRatedCurrent(double current) {
  // Stored before the engine is asked, because SeriesResistance reads it and because the value
  // must be kept even when no run is live.
  m_current = current;
  const EngineParams engine(Project());
  if (!engine.Live()) return;
  if (m_refName.empty()) m_refName = m_title;
  const std::string n(m_refName);
  if (Connected(m_posNode)) engine.Alter("RserPlus" + n, "resistance", SeriesResistance());
  if (Connected(m_negNode)) engine.Alter("RserMinus" + n, "resistance", SeriesResistance());
}

// A side without a value counts as 0 V, so 12 V against a missing negative signal reads 12 V. A
// current without a value keeps its last reading instead.
void TPSInstrument::TakeValues(CSimulationResult* result) {
  double v = 0, value = 0;
  if (NewestValue(result, m_posSignal, value)) v += value;
  if (NewestValue(result, m_negSignal, value)) v -= value;
  m_outputVoltage = v;
  const std::string n(m_refName.empty() ? m_title : m_refName);
  if (NewestValue(result, CString("i(vplus" + n + ")"), value)) m_positiveCurrent = value;
  if (NewestValue(result, CString("i(vminus" + n + ")"), value)) m_negativeCurrent = value;
}

void TPSInstrument::ComputeAndShow() {
  InstrumentFrame* frame = Frame();
  if (frame && !IsCollapsed())
    frame->ShowSupplyReadings(m_outputVoltage, m_positiveCurrent, m_negativeCurrent);
}

// A schematic source conflicts when it joins, in either polarity, the two outputs or one of them
// and node "0". The control passed along is null unless the supply is bound to a part.
bool TPSInstrument::CheckSourceConflict() {
  CCircuitProject* project = Project();
  if (!project) return false;
  const CString pos = m_posNode, neg = m_negNode;
  SchematicControl* own = m_usePart && m_doc ? m_doc->Ctl() : nullptr;
  return sources::ReportSourceConflict(
      *project, own, true,
      [&](const CString& n0, const CString& n1) {
        auto across = [&](std::string_view a, std::string_view b) {
          return (platform::IEquals(n0, a) && platform::IEquals(n1, b)) ||
                 (platform::IEquals(n1, a) && platform::IEquals(n0, b));
        };
        return across(pos, neg) || across(pos, "0") || across("0", neg);
      },
      [&](const CString& part) {
        return "Power Supply with positive node '" + std::string(pos) + "' and negative node '" +
               std::string(neg) + "' conflicts with schematic source '" + std::string(part) +
               "'.";
      });
}

void TPSInstrument::SetProbedNode(std::string_view node) {
  // When this ends the probing, nothing below may run, or the terminal would be given an unusable
  // node.
  if (sources::EndProbingWithoutNode(node)) return;
  if (m_probeTerminal == 2)
    SetNegNode(node);
  else
    SetPosNode(node);
  RefreshNodeLists();
  ResetAtRunStart();
}

// The two tests are separate because both outputs may sit on the renamed node. The setters rename
// the signals as well, and the caption comes last since it may be built from the nodes.
void TPSInstrument::RenameNode(std::string_view oldName, std::string_view newName) {
  if (!m_posNode.empty() && platform::IEquals(m_posNode, oldName)) SetPosNode(newName);
  if (!m_negNode.empty() && platform::IEquals(m_negNode, oldName)) SetNegNode(newName);
  CaptionFrame(Caption());
}

void TPSInstrument::AttachFrame() { AttachHolderFrame(); }

void TPSInstrument::ModelToFrame() {
  if (!Frame()) return;
  LoadFrame();
  SelectInFrame(FrameList::From, m_posNode);
  SelectInFrame(FrameList::To, m_negNode);
  CaptionFrame(Caption());
}

void TPSInstrument::FrameToModel() {
  // A bound supply's nodes are its part's, which may have been wired since it was placed.
  if (m_usePart) {
    ReapplyNodes();
    return;
  }
  SourceControls c;
  InstrumentFrame* frame = Frame();
  // A failed read returns before the first assignment, so the model is never half updated.
  if (!frame || !frame->ReadSourceControls(c)) return;
  SetPosNode(c.from);
  m_commonNode = "0";
  SetNegNode(c.to);
  m_voltage = m_amplitude = c.voltage;
  m_current = c.current;
  m_regulation = c.regulation;
  m_regulated = c.regulated;
  m_noiseFrequency = c.frequency;
  m_noiseAmplitude = c.amplitude;
  // An empty waveform keeps the former one, since WaveOf finds no ripple shape for an empty name.
  if (!c.waveform.empty()) m_noiseWaveform = c.waveform;
}

// Pins 0 and 1 of the part named by the title give the positive and the negative node. Without a
// bound part, a schematic or a title the nodes stay as they are.
void TPSInstrument::ReapplyNodes() {
  SchematicControl* c = m_usePart && m_doc ? m_doc->Ctl() : nullptr;
  if (!c || !*c || m_title.empty()) return;
  m_doc->SelectCircuit();
  SetPosNode(c->GetNodeName(m_title, 0));
  SetNegNode(c->GetNodeName(m_title, 1));
}

// The names written here are the ones ApplyKindProperty reads, so a property added to one has to
// be added to the other.
CString TPSInstrument::WriteText() const {
  std::string out = "(PSInstrument " + std::string(WriteCommonText()) +
                    QuotedProp("posNode", m_posNode) + " " + QuotedProp("negNode", m_negNode);
  auto number = [&out](const char* name, double value) {
    out += " " + PlainProp(name, NumberText(value));
  };
  number("voltage", m_voltage);
  number("current", m_current);
  number("regulation", m_regulation);
  number("noiseFrequency", m_noiseFrequency);
  number("noiseAmplitude", m_noiseAmplitude);
  number("Amplitude", m_amplitude);
  out += " " + PlainProp("noiseTranType", std::string(m_noiseWaveform));
  if (m_regulated) out += PlainProp("isRegulated", "1");
  return out + ")";
}

// Nodes go through their setters so that the signal names follow; the other values are only
// stored, and act when the source is next emitted or altered. False means that the name is none of
// this kind's.
bool TPSInstrument::ApplyKindProperty(const CProp& prop) {
  const CString& n = prop.m_name;
  auto is = [&n](std::string_view name) { return platform::IEquals(n, name); };
  const CValue& v = prop.m_value;
  if (is("posNode"))
    SetPosNode(PropText(prop));
  else if (is("negNode"))
    SetNegNode(PropText(prop));
  else if (is("voltage"))
    m_voltage = v.GetDouble();
  else if (is("current"))
    m_current = v.GetDouble();
  else if (is("regulation"))
    m_regulation = v.GetDouble();
  else if (is("noiseFrequency"))
    m_noiseFrequency = v.GetDouble();
  else if (is("noiseAmplitude"))
    m_noiseAmplitude = v.GetDouble();
  else if (is("Amplitude"))
    m_amplitude = v.GetDouble();
  else if (is("noiseTranType"))
    m_noiseWaveform = PropText(prop);
  else if (is("isRegulated"))
    m_regulated = v.GetFlag();
  else
    return false;
  return true;
}

// Without a title the text depends on both nodes, so whatever changes a node has to renew the
// frame's caption.
CString TPSInstrument::Caption() const {
  if (!m_title.empty()) return m_title;
  return "Power Supply (" + NodePairText(m_posNode, m_negNode) + ")";
}

void TPSInstrument::SetTitle(std::string_view text) {
  TInstrument::SetTitle(text);
  CaptionFrame(Caption());
}

void TPSInstrument::RefreshFrame() {
  if (InstrumentFrame* frame = Frame()) frame->FillNodeLists();
}

}  // namespace zantrax
