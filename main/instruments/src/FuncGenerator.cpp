/*
 * Models a function generator that drives two circuit nodes with a sine, triangle or square wave.
 * EmitSources() writes the wave as a netlist source line, AlterRunningSource() pushes the same
 * figures into an engine that is already running, and UpdateSchematicSource() hands the settings
 * to the schematic part the generator is bound to. Settings arrive from the frame through
 * FrameToModel() or from stored properties through ApplyKindProperty(), and go back through
 * ModelToFrame() and WriteText(). A generator bound to a part takes its nodes from the part's
 * pins, a free one from the frame's lists.
 */
#include "SourceSupport.h"
#include "platform/Text.h"
#include "zantrax/instruments/EngineParams.h"
#include "zantrax/instruments/SourceInstruments.h"
#include "zantrax/parsetree/PropertyElements.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zantrax {

using sources::Sci;

TFuncGeneratorInstrument::TFuncGeneratorInstrument() : TInstrument(InstrumentKind::FuncGenerator) {
  SetFrameHeights(49, 213);
}

// The name is stored and also selected in the frame's list, so the list follows a probe, a rename
// or a rewired part. Without a frame only the stored name changes.
void TFuncGeneratorInstrument::SetPosNode(std::string_view node) {
  m_posNode = node;
  SelectInFrame(FrameList::From, node);
}

void TFuncGeneratorInstrument::SetNegNode(std::string_view node) {
  m_negNode = node;
  SelectInFrame(FrameList::To, node);
}

namespace {

bool Is(const CString& waveform, std::string_view name) {
  return platform::IEquals(waveform, name);
}

// "pulse (v1 v2 0 rise fall width period)".
std::string PulseText(double v1, double v2, double rise, double fall, double width,
                      double period) {
  // The signal rises from v1 to v2, stays there for the width, falls back and waits for the period
  // to end. The fixed 0 is the delay, so the first rise starts at time 0.
  return "pulse (" + Sci(v1) + " " + Sci(v2) + " 0 " + Sci(rise) + " " + Sci(fall) + " " +
         Sci(width) + " " + Sci(period) + ")";
}

}  // namespace

CString TFuncGeneratorInstrument::EmitSources() {
  if (m_refName.empty()) m_refName = m_title;
  // An unconnected terminal goes to node 0, the ground, because the source line needs a name in
  // both places. The choice stays in the model and in the frame's list, not only in the emitted
  // text.
  if (m_posNode.empty()) SetPosNode("0");
  if (m_negNode.empty()) SetNegNode("0");
  // The fallback keeps the division defined when the frequency is zero, negative or not a number.
  const double period = m_frequency > 0 ? 1 / m_frequency : 1e-9;
  const double low = m_offset - m_amplitude, high = m_offset + m_amplitude;
  std::string source;
  // A triangle is a pulse whose edges fill nearly the whole period: at 1 kHz each edge lasts
  // 0.499995 ms and the top 10 ns, together exactly 1 ms. A square wave at 1 kHz with a rise time
  // of 1 us gets a width of 499 us, so that the rise and the flat top fill the first half period.
  if (Is(m_waveform, "sin"))
    source = "sin (" + Sci(m_offset) + " " + Sci(m_amplitude) + " " + Sci(m_frequency) + ")";
  else if (Is(m_waveform, "triangle"))
    source = PulseText(low, high, period * 0.5 - period * 5e-6, period * 0.5 - period * 5e-6,
                       period * 1e-5, period);
  else if (Is(m_waveform, "square"))
    source = PulseText(low, high, m_riseTime, m_riseTime, period * 0.5 - m_riseTime, period);
  return std::string(DeviceName()) + " " + std::string(m_posNode) + " " +
         std::string(m_negNode) + " " + source + "\n";
}

void TFuncGeneratorInstrument::UpdateSchematicSource() {
  const double period = m_frequency > 0 ? 1 / m_frequency : 1;
  const std::string head = "(sourcebehavior (prop deviceType VSOURCE) ";
  std::string text;
  if (m_waveform == "sin")
    text = head + "(prop trantype sin) (prop freq " + Sci(m_frequency) + ") (prop amp " +
           Sci(m_amplitude) + ")(prop offset " + Sci(m_offset) + "))";
  else if (m_waveform == "square")
    text = head + "(prop trantype pulse) (prop period " + Sci(period) + ") (prop pulsewidth " +
           Sci(period * 0.5) + ") (prop initial " + Sci(m_offset) + ")(prop pulsed " +
           Sci(m_offset + m_amplitude) + "))";
  else if (m_waveform == "triangle")
    text = head + "(prop trantype pulse) (prop period " + Sci(period) + ") (prop pulsewidth " +
           Sci(2 * m_riseTime) + ") (prop initial " + Sci(m_offset) + ")(prop pulsed " +
           Sci(m_offset + m_amplitude) + ") (prop trise " + Sci(m_riseTime) + ")(prop tfall " +
           Sci(m_riseTime) + "))";
  // Only a generator bound to a part has a schematic source to update. An empty text means that no
  // branch above matched the waveform, and the part then keeps the behavior it has.
  if (text.empty() || m_refName.empty() || !Project() || !m_usePart || !m_doc) return;
  SchematicControl* c = m_doc->Ctl();
  if (!c || !*c) return;
  m_doc->SelectCircuit();
  c->SetSourceTransient(m_title, text);
}

// Changes the source in place, without a new netlist. The figures have to stay equal to those of
// EmitSources(), or the wave would jump between a running simulation and the next start.
void TFuncGeneratorInstrument::AlterRunningSource() {
  const EngineParams engine(Project());
  // Without a positive frequency there is no period to send, so the running source is left as it
  // is.
  if (!engine.Live() || !(m_frequency > 0)) return;
  if (m_refName.empty()) m_refName = m_title;
  const std::string device(DeviceName());
  const double period = 1 / m_frequency;
  auto alter = [&](const char* parameter, double value) {
    engine.Alter(device, parameter, value);
  };
  if (Is(m_waveform, "sin")) {
    engine.AlterString(device, "tranType", "sin");
    alter("vo", m_offset);
    alter("va", m_amplitude);
    alter("freq", m_frequency);
    return;
  }
  const bool square = Is(m_waveform, "square");
  if (!square && !Is(m_waveform, "triangle")) return;
  engine.AlterString(device, "tranType", "pulse");
  alter("v1", m_offset - m_amplitude);
  alter("v2", m_offset + m_amplitude);
  // Both edges share one length, as in the netlist. At 1 kHz a triangle gets edges of 0.499995 ms
  // and a top of 10 ns.
  const double edge = square ? m_riseTime : period * 0.5 - period * 5e-6;
  alter("tr", edge);
  alter("tf", edge);
  alter("pw", square ? period * 0.5 - m_riseTime : period * 1e-5);
  alter("period", period);
}

bool TFuncGeneratorInstrument::CheckSourceConflict() {
  CCircuitProject* project = Project();
  if (!project) return false;
  const CString pos = m_posNode, neg = m_negNode;
  return sources::ReportSourceConflict(
      *project, nullptr, false,
      [&](const CString& n0, const CString& n1) {
        // The direction doesn't matter: a generator from A to B also conflicts with a source from
        // B to A.
        return (platform::IEquals(n0, pos) && platform::IEquals(n1, neg)) ||
               (platform::IEquals(n1, pos) && platform::IEquals(n0, neg));
      },
      [&](const CString& part) {
        return "Function Generator across nodes '" + std::string(pos) + "' and '" +
               std::string(neg) + "', as well as schematic source '" + std::string(part) + "'.";
      });
}

void TFuncGeneratorInstrument::SetProbedNode(std::string_view node) {
  if (sources::EndProbingWithoutNode(node)) return;
  // Terminal 2 is the negative one; every other terminal number sets the positive node.
  if (m_probeTerminal == 2)
    SetNegNode(node);
  else
    SetPosNode(node);
  RefreshNodeLists();
  ResetAtRunStart();
}

void TFuncGeneratorInstrument::RenameNode(std::string_view oldName, std::string_view newName) {
  // The terminals are tested separately, so both follow when they sit on the same node. An unset
  // terminal is skipped, which keeps a rename from connecting it. The caption is renewed
  // afterwards because it names the nodes when there is no title.
  if (!m_posNode.empty() && platform::IEquals(m_posNode, oldName)) SetPosNode(newName);
  if (!m_negNode.empty() && platform::IEquals(m_negNode, oldName)) SetNegNode(newName);
  CaptionFrame(Caption());
}

void TFuncGeneratorInstrument::ReleaseProbeButtons() {
  if (InstrumentFrame* frame = Frame()) frame->ReleaseProbeButtons();
}

void TFuncGeneratorInstrument::AttachFrame() { AttachHolderFrame(); }

void TFuncGeneratorInstrument::ModelToFrame() {
  if (!Frame()) return;
  LoadFrame();
  SelectInFrame(FrameList::From, m_posNode);
  SelectInFrame(FrameList::To, m_negNode);
  CaptionFrame(Caption());
}

void TFuncGeneratorInstrument::FrameToModel() {
  // A bound generator's nodes are its part's, which may have been wired since it was placed.
  if (m_usePart) ReapplyNodes();
  SourceControls c;
  InstrumentFrame* frame = Frame();
  // When the controls can't be read, the settings stay as they were; only the nodes of a bound
  // generator may have been renewed above.
  if (!frame || !frame->ReadSourceControls(c)) return;
  if (!m_usePart) {
    m_posNode = c.from;
    m_negNode = c.to;
  }
  m_frequency = c.frequency;
  m_amplitude = c.amplitude;
  m_offset = c.offset;
  m_riseTime = c.riseTime;
  // An empty choice keeps the previous waveform.
  if (!c.waveform.empty()) m_waveform = c.waveform;
}

void TFuncGeneratorInstrument::ReapplyNodes() {
  SchematicControl* c = m_usePart && m_doc ? m_doc->Ctl() : nullptr;
  if (!c || !*c || m_title.empty()) return;
  m_doc->SelectCircuit();
  // Pin 0 of the part is the positive terminal and pin 1 the negative one. The part is looked up
  // by the title, which is why an untitled generator returns above.
  SetPosNode(c->GetNodeName(m_title, 0));
  SetNegNode(c->GetNodeName(m_title, 1));
}

CString TFuncGeneratorInstrument::WriteText() const {
  // The property names here are the ones ApplyKindProperty() accepts. A setting has to be added in
  // both places to survive storing and reading.
  return "(FuncGeneratorInstrument " + std::string(WriteCommonText()) +
         QuotedProp("posNode", m_posNode) + " " + QuotedProp("negNode", m_negNode) + " " +
         PlainProp("amplitude", NumberText(m_amplitude)) + " " +
         PlainProp("freq", NumberText(m_frequency)) + " " +
         PlainProp("offset", NumberText(m_offset)) + " " +
         PlainProp("riseTime", NumberText(m_riseTime)) + " " +
         PlainProp("tranType", std::string(m_waveform)) + ")";
}

bool TFuncGeneratorInstrument::ApplyKindProperty(const CProp& prop) {
  const CString& n = prop.m_name;
  auto is = [&n](std::string_view name) { return platform::IEquals(n, name); };
  if (is("posNode"))
    m_posNode = PropText(prop);
  else if (is("negNode"))
    m_negNode = PropText(prop);
  else if (is("amplitude"))
    m_amplitude = prop.m_value.GetDouble();
  else if (is("freq"))
    m_frequency = prop.m_value.GetDouble();
  else if (is("offset"))
    m_offset = prop.m_value.GetDouble();
  else if (is("riseTime"))
    m_riseTime = prop.m_value.GetDouble();
  else if (is("tranType"))
    m_waveform = PropText(prop);
  else
    return false;
  // True means the property was taken; false above leaves it to the caller.
  return true;
}

CString TFuncGeneratorInstrument::Caption() const {
  if (!m_title.empty()) return m_title;
  return "Function Gen (" + NodePairText(m_posNode, m_negNode) + ")";
}

void TFuncGeneratorInstrument::SetTitle(std::string_view text) {
  TInstrument::SetTitle(text);
  CaptionFrame(Caption());
}

void TFuncGeneratorInstrument::RefreshFrame() {
  if (InstrumentFrame* frame = Frame()) frame->FillNodeLists();
}

}  // namespace zantrax
