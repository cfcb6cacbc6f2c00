/*
 * Measures the voltage between two nodes and reduces it to a reading over a time window.
 * CheckSignals binds the result, TakeValues adds each new sample to the window, and ComputeAndShow
 * turns the window into the reading it publishes. Each node is kept both as a name and as a signal
 * name, and the setters change the two together. ResetAtRunStart empties the window, and a newly
 * probed node does so too.
 */
#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/parsetree/PropertyElements.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zantrax {

namespace {

// The signal of a node's voltage; none for ground.
CString NodeSignal(std::string_view node) {
  if (node.empty() || node == "0" || platform::IEquals(node, "Ground")) return {};
  return "v(" + std::string(node) + ")";
}

}  // namespace

TVoltmeterInstrument::TVoltmeterInstrument() : TInstrument(InstrumentKind::Voltmeter) {
  m_takeRun = &TakeRunOf<TVoltmeterInstrument>;
  SetFrameHeights(46, 240);
  // Node "0" has no signal, so the signal name can stay empty.
  m_node = "0";
  TVoltmeterInstrument::ResetAtRunStart();
}

// The signal name is what TakeValues looks up; changing m_node alone would leave the meter on the
// old signal.
void TVoltmeterInstrument::SetPosNode(std::string_view node) {
  m_node = node;
  m_signalName = NodeSignal(node);
  SelectInFrame(FrameList::From, node);
}

void TVoltmeterInstrument::SetNegNode(std::string_view node) {
  m_negNode = node;
  m_negSignalName = NodeSignal(node);
  SelectInFrame(FrameList::To, node);
}

// Must come before a block is read, or a signal name seen in an earlier block would keep the nodes
// of this one from setting theirs.
void TVoltmeterInstrument::ClearBeforeRead() { m_readPosSignal = m_readNegSignal = false; }

bool TVoltmeterInstrument::ApplyKindProperty(const CProp& prop) {
  const CString& n = prop.m_name;
  auto is = [&n](std::string_view name) { return platform::IEquals(n, name); };
  const CString text = PropText(prop);
  if (is("posNode")) {
    m_node = text;
    // A signal name given in the block wins over the one made from the node, whichever comes
    // first. With posSignalName "x" and posNode "out" the meter reads "x"; without the former it
    // reads "v(out)".
    if (!m_readPosSignal) m_signalName = NodeSignal(text);
  } else if (is("negNode")) {
    m_negNode = text;
    if (!m_readNegSignal) m_negSignalName = NodeSignal(text);
  } else if (is("posSignalName")) {
    m_signalName = text;
    m_readPosSignal = true;
  } else if (is("negSignalName")) {
    m_negSignalName = text;
    m_readNegSignal = true;
  } else {
    return ApplyMeterProperty(prop);
  }
  return true;
}

CString TVoltmeterInstrument::WriteText() const {
  std::string out = "(VoltmeterInstrument " + std::string(WriteCommonText());
  out += QuotedProp("negNode", m_negNode);
  // An empty signal name is left out, and the reader then derives one from the node.
  if (!m_negSignalName.empty()) out += QuotedProp("negSignalName", m_negSignalName);
  out += QuotedProp("posNode", m_node);
  if (!m_signalName.empty()) out += QuotedProp("posSignalName", m_signalName);
  out += RangeText();
  out += PlainProp("AutoScale", m_autoScale ? "1" : "0");
  if (m_ac) out += PlainProp("useAC", "1");
  return out + FunctionText() + ")";
}

void TVoltmeterInstrument::ResetAtRunStart() {
  // IsSettled uses this flag to pass over its first check after a reset.
  m_firstSample = true;
  m_current = 0.0;
  TInstrument::ResetAtRunStart();
  ClearReadings();
}

void TVoltmeterInstrument::ClearReadings() { m_window.Clear(-1.0); }

void TVoltmeterInstrument::TakeValues(CSimulationResult* result) {
  if (!IsActive()) return;
  RestartWhenTimeWentBack(result);
  // Kept before m_current is overwritten, as the averages below need both ends of the step.
  const double previous = m_current;
  double voltage = 0.0;
  bool found = false;
  // The nodes' signals are used unless a part's meter has neither; that one reads "v(...)" of its
  // reference name. With 5 V and 2 V the voltage is 3. One signal found is enough, the other then
  // counting as 0.
  if (!PartBound() || !m_signalName.empty() || !m_negSignalName.empty()) {
    double v = 0;
    if (NewestValue(result, kSlot1, m_signalName, v)) voltage += v, found = true;
    if (NewestValue(result, kSlot2, m_negSignalName, v)) voltage -= v, found = true;
    // Ground against ground: nothing to look up, and 0 V.
    if (m_signalName.empty() && m_negSignalName.empty()) found = true;
  } else if (NewestValue(result, kSlot1, "v(" + m_refName + ")", voltage)) {
    found = true;
  }
  // A signal the results lack leaves the meter as it was.
  if (!found) return;
  m_current = voltage;
  NoteReading(m_current);
  const double dt = AdvanceTime(result);
  // The same value at the same time is a repeat and adds nothing. A changed value at the same time
  // still goes on to the extremes.
  if (dt == 0 && m_current == previous) return;
  m_window.Extremes(m_current);
  // The step counts with the mean of its two ends: from -2 to 4 V the plain mean is 1 and the mean
  // of the magnitudes is 3.
  AccumulateSample((m_current + previous) / 2, (std::fabs(m_current) + std::fabs(previous)) / 2,
                   dt);
}

void TVoltmeterInstrument::ComputeAndShow() {
  // A meter without a positive node first tries to take its nodes from the part's pins.
  if (m_node.empty()) ReapplyNodes();
  // No value yet: nothing to show, rather than the empty window's sentinels.
  if (!m_sampled) {
    m_reading = kNoReading;
    PublishReading();
    ShowInFrame();
    return;
  }
  m_reading = WindowFunctionReading(m_current);
  TrackRange();
  PublishReading();
  ShowInFrame();
}

// Compares the present value with the window's average, its sum divided by its length. An empty
// window answers false, which also avoids dividing by 0. The first check after a reset is false
// too, so at least two are needed.
bool TVoltmeterInstrument::IsSettled() {
  const double t = m_window.Length();
  if (t <= 0) return false;
  if (m_firstSample) {
    m_firstSample = false;
    return false;
  }
  return Settles(m_current, m_window.sums.v / t);
}

bool TVoltmeterInstrument::PartBound() const { return m_usePart; }

void TVoltmeterInstrument::CheckSignals(CSimulationResult* result) {
  BindResult(result);
  // A meter part measures at its own pins: a part's meter takes them again on every run, as the
  // part may have been wired since it was placed.
  if (PartBound()) ReapplyNodes();
}

void TVoltmeterInstrument::ReapplyNodes() {
  SchematicControl* c = m_doc ? m_doc->Ctl() : nullptr;
  // A schematic's meter of a voltmeter part has the part's name as its reference name.
  CString part = m_title;
  if (part.empty() && m_usePart && m_onSchematic) part = m_refName;
  // Without a control or a part name the nodes stay as they are.
  if (!c || !*c || part.empty()) return;
  m_doc->SelectCircuit();
  SetPosNode(c->GetNodeName(part, 0));
  SetNegNode(c->GetNodeName(part, 1));
}

// The two nodes are tested separately, since both may carry the old name.
void TVoltmeterInstrument::RenameNode(std::string_view oldName, std::string_view newName) {
  if (!m_node.empty() && platform::IEquals(m_node, oldName)) SetPosNode(newName);
  if (!m_negNode.empty() && platform::IEquals(m_negNode, oldName)) SetNegNode(newName);
  CaptionFrame(Caption());
}

void TVoltmeterInstrument::SetProbedNode(std::string_view node) {
  // An empty name ends the probing and leaves both nodes as they are.
  if (node.empty()) {
    AppServices* app = App();
    TabbedWindow* tabbed = app ? app->GetTabbedWindow() : nullptr;
    auto* form = tabbed ? dynamic_cast<SchematicForm*>(tabbed->CurrentForm()) : nullptr;
    if (form && form->m_ctl) {
      form->m_ctl.DoOnSelectTool();
      form->m_ctl.SetEditMode(4);
    }
    return;
  }
  // Any terminal but 2 means the positive node.
  if (m_probeTerminal == 2)
    SetNegNode(node);
  else
    SetPosNode(node);
  RefreshNodeLists();
  // The readings so far belong to the former node and are dropped.
  ResetAtRunStart();
}

void TVoltmeterInstrument::ReleaseProbeButtons() {
  if (InstrumentFrame* frame = Frame()) frame->ReleaseProbeButtons();
}

void TVoltmeterInstrument::AttachFrame() { AttachHolderFrame(); }

void TVoltmeterInstrument::ModelToFrame() {
  if (!Frame()) return;
  LoadFrame();
  CaptionFrame(Caption());
}

void TVoltmeterInstrument::FrameToModel() {
  FrameControls c;
  // A part's meter takes nothing from the frame, as its nodes come from the part's pins.
  if (PartBound() || !ReadFrame(c)) return;
  m_autoScale = c.autoScale;
  m_isAutoPeriod = c.autoPeriod;
  // A choice outside 0 to 5 keeps the present function; unchecked, -1 would become 255 in the
  // narrower type.
  if (c.function >= 0 && c.function <= 5) m_function = static_cast<std::uint8_t>(c.function);
  m_samplePeriod = c.samplePeriod;
  m_maxRange = c.maxRange;
  m_minRange = c.minRange;
  m_ac = c.ac;
  // The setters also renew the signal names, which the frame doesn't supply here.
  SetPosNode(c.from);
  SetNegNode(c.to);
}

void TVoltmeterInstrument::RefreshFrame() {
  if (InstrumentFrame* frame = Frame()) frame->FillNodeLists();
}

void TVoltmeterInstrument::SetTitle(std::string_view text) {
  TInstrument::SetTitle(text);
  // The frame shows Caption() and not the text itself, so clearing the title brings the node names
  // back.
  CaptionFrame(Caption());
}

CString TVoltmeterInstrument::Caption() const {
  if (!m_title.empty()) return m_title;
  return "Voltmeter (" + NodePairText(m_node, m_negNode) + ")";
}

}  // namespace zantrax
