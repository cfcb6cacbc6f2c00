/*
 * Measures the voltage gain between an input and an output node pair with two voltmeters of its
 * own. The node setters, SetParent(), SetSamplePeriod(), CheckSignals() and ResetAtRunStart() pass
 * their work on to both voltmeters, which have to stay in step with the meter. TakeValues() lets
 * them sample first, then forms the ratio and adds it to the meter's own window. ComputeAndShow()
 * turns that window into the reading of the chosen function, publishes it and shows it.
 */
#include "zantrax/instruments/GainMeter.h"

#include <cmath>

#include "platform/Text.h"
#include "zantrax/parsetree/PropertyElements.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zantrax {

namespace {

// The ratio of the newest voltages; 0 without an input voltage.
double Ratio(const TVoltmeterInstrument& out, const TVoltmeterInstrument& in) {
  return in.m_current != 0 ? out.m_current / in.m_current : 0.0;
}

constexpr std::string_view kFunctions[] = {"useInstantaneous", "useRMS",        "usePeak",
                                           "useAverage",       "useAbsAverage", "usePeakToPeak"};

}  // namespace

TGainMeterInstrument::TGainMeterInstrument() : TInstrument(InstrumentKind::GainMeter) {
  SetFrameHeights(49, 256);
  m_ac = false;
  TGainMeterInstrument::ResetAtRunStart();
}

TGainMeterInstrument::~TGainMeterInstrument() = default;

void TGainMeterInstrument::SetParent(CElementInList* owner) {
  // The voltmeters get the same owner because TInstrument::Project() finds the project through the
  // parent.
  TInstrument::SetParent(owner);
  m_inputMeter.SetParent(owner);
  m_outputMeter.SetParent(owner);
}

void TGainMeterInstrument::AttachFrame() { AttachHolderFrame(); }

void TGainMeterInstrument::SetSamplePeriod(double period) {
  TInstrument::SetSamplePeriod(period);
  m_inputMeter.SetSamplePeriod(period);
  m_outputMeter.SetSamplePeriod(period);
}

void TGainMeterInstrument::SetInputNode(std::string_view node) {
  // The name is kept twice: here for the caption, the lists and the stored text, and in the
  // voltmeter for measuring. Writing the field alone would leave the voltmeter on the old node.
  m_inputNode = node;
  m_inputMeter.SetPosNode(node);
}

void TGainMeterInstrument::SetInputRef(std::string_view node) {
  m_inputRef = node;
  m_inputMeter.SetNegNode(node);
}

void TGainMeterInstrument::SetOutputNode(std::string_view node) {
  m_outputNode = node;
  m_outputMeter.SetPosNode(node);
}

void TGainMeterInstrument::SetOutputRef(std::string_view node) {
  m_outputRef = node;
  m_outputMeter.SetNegNode(node);
}

void TGainMeterInstrument::ResetAtRunStart() {
  TInstrument::ResetAtRunStart();
  m_inputMeter.ResetAtRunStart();
  m_outputMeter.ResetAtRunStart();
  // TakeValues() averages the new gain with this one, so a gain left from the last run would leak
  // into the first sample of the next.
  m_gain = 0.0;
}

void TGainMeterInstrument::CheckSignals(CSimulationResult* result) {
  BindResult(result);
  m_inputMeter.CheckSignals(result);
  m_outputMeter.CheckSignals(result);
}

void TGainMeterInstrument::TakeValues(CSimulationResult* result) {
  if (!IsActive() || !result) return;
  // This has to come before AdvanceTime(): after a restart the time step would otherwise be
  // negative.
  RestartWhenTimeWentBack(result);
  const double dt = AdvanceTime(result);
  m_inputMeter.TakeValues(result);
  m_outputMeter.TakeValues(result);
  // The old gain is needed below for the mean over the time step, so it is saved before the new
  // ratio replaces it.
  const double previous = m_gain;
  m_gain = Ratio(m_outputMeter, m_inputMeter);
  NoteReading(m_gain);
  // The reading has already been noted, so the meter counts as sampled even when neither time nor
  // gain has moved. A changed gain at the same time still goes on to the extremes.
  if (dt == 0 && m_gain == previous) return;
  m_window.Extremes(m_gain);
  // The step contributes the mean of its two ends, once signed and once by magnitude. A gain going
  // from -2 to 4 adds a signed mean of 1 and an absolute mean of 3 over dt.
  AccumulateSample((previous + m_gain) / 2, (std::fabs(m_gain) + std::fabs(previous)) / 2, dt);
}

void TGainMeterInstrument::ComputeAndShow() {
  m_inputMeter.ComputeAndShow();
  m_outputMeter.ComputeAndShow();
  // Before the first sample there is no gain to show. PublishReading() passes the marker on but
  // keeps it out of the lowest and highest values.
  if (!m_sampled) {
    m_reading = kNoReading;
    PublishReading();
    ShowInFrame();
    return;
  }
  // The instantaneous reading is the ratio of the newest voltages: 0 without an input voltage.
  m_reading = WindowFunctionReading(Ratio(m_outputMeter, m_inputMeter));
  // ShowInFrame() hands the top of the range to the frame together with the reading, so the range
  // is brought up to date first.
  TrackRange();
  PublishReading();
  ShowInFrame();
}

void TGainMeterInstrument::SetProbedNode(std::string_view node) {
  // An empty name ends the probing and leaves the nodes as they are.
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
  // Terminals 1 and 2 are the input and its reference, 3 and 4 the output and its reference. The
  // reset after the switch drops samples that belong to the old nodes.
  switch (m_probeTerminal) {
    case 1:
      SetInputNode(node);
      break;
    case 2:
      SetInputRef(node);
      break;
    case 3:
      SetOutputNode(node);
      break;
    case 4:
      SetOutputRef(node);
      break;
    default:
      break;
  }
  RefreshNodeLists();
  ResetAtRunStart();
}

void TGainMeterInstrument::ReleaseProbeButtons() {
  if (InstrumentFrame* frame = Frame()) frame->ReleaseProbeButtons();
}

void TGainMeterInstrument::ModelToFrame() {
  if (!Frame()) return;
  LoadFrame();
  SelectInFrame(FrameList::From, m_inputNode);
  SelectInFrame(FrameList::To, m_inputRef);
  SelectInFrame(FrameList::From2, m_outputNode);
  SelectInFrame(FrameList::To2, m_outputRef);
  CaptionFrame(Caption());
}

void TGainMeterInstrument::FrameToModel() {
  FrameControls c;
  if (!ReadFrame(c)) return;
  // Through the setters, so that the voltmeters measure the nodes the lists show.
  if (!m_usePart) {
    SetInputNode(c.from);
    SetInputRef(c.to);
    SetOutputNode(c.from2);
    SetOutputRef(c.to2);
  }
  m_autoScale = c.autoScale;
  m_isAutoPeriod = c.autoPeriod;
  // A function number outside 0 to 5 keeps the previous choice, which also keeps the index into
  // kFunctions within the table.
  if (c.function >= 0 && c.function <= 5) m_function = static_cast<std::uint8_t>(c.function);
  // The voltmeters take over the function and the AC setting. The gain itself is still formed from
  // their newest voltages, not from their readings.
  m_inputMeter.m_function = m_outputMeter.m_function = m_function;
  m_ac = m_inputMeter.m_ac = m_outputMeter.m_ac = c.ac;
  m_isDB = c.db;
  SetSamplePeriod(c.samplePeriod);
  m_maxRange = c.maxRange;
  m_minRange = c.minRange;
}

void TGainMeterInstrument::ReapplyNodes() {
  SchematicControl* c = m_doc ? m_doc->Ctl() : nullptr;
  if (!c || !*c) return;
  m_doc->SelectCircuit();
  // The pins of the part are numbered in this order: input, input reference, output, output
  // reference.
  SetInputNode(c->GetNodeName(m_title, 0));
  SetInputRef(c->GetNodeName(m_title, 1));
  SetOutputNode(c->GetNodeName(m_title, 2));
  SetOutputRef(c->GetNodeName(m_title, 3));
}

// Node names go through the setters so that the voltmeters follow what is read. Names unknown
// here, such as those of the functions and the range, are tried by ApplyMeterProperty(), whose
// result tells whether the property was taken.
bool TGainMeterInstrument::ApplyKindProperty(const CProp& prop) {
  const CString& n = prop.m_name;
  auto is = [&n](std::string_view name) { return platform::IEquals(n, name); };
  const CString text = PropText(prop);
  if (is("partName"))
    m_partNameText = text;
  else if (is("pinName"))
    m_pinNameText = text;
  else if (is("signalName"))
    m_signalNameText = text;
  else if (is("inputNode"))
    SetInputNode(text);
  else if (is("inputRef"))
    SetInputRef(text);
  else if (is("outputNode"))
    SetOutputNode(text);
  else if (is("outputRef"))
    SetOutputRef(text);
  else if (is("isDb"))
    m_isDB = prop.m_value.GetFlag();
  else if (is("isAC"))
    m_ac = prop.m_value.GetFlag();
  else
    return ApplyMeterProperty(prop);
  return true;
}

CString TGainMeterInstrument::WriteText() const {
  std::string out = "(GainmeterInstrument " + std::string(WriteCommonText());
  out += QuotedProp("partName", m_partNameText);
  out += QuotedProp("pinName", m_pinNameText);
  out += QuotedProp("signalName", m_signalNameText);
  out += QuotedProp("inputNode", m_inputNode);
  out += QuotedProp("inputRef", m_inputRef);
  out += QuotedProp("outputNode", m_outputNode);
  out += QuotedProp("outputRef", m_outputRef);
  out += RangeText();
  out += PlainProp("AutoScale", m_autoScale ? "1" : "0");
  out += PlainProp("IsAutoPeriod", m_isAutoPeriod ? "1" : "0");
  out += PlainProp("IsAC", m_ac ? "1" : "0");
  out += PlainProp("IsDB", m_isDB ? "1" : "0");
  // Function 0 writes nothing. The names are read back through the table in TInstrument, so both
  // tables need the same order: function 3 is written as useAverage and read as 3 again.
  if (m_function > 0 && m_function < std::size(kFunctions))
    out += PlainProp(kFunctions[m_function], "1");
  return out + ")";
}

void TGainMeterInstrument::SetTitle(std::string_view text) {
  TInstrument::SetTitle(text);
  CaptionFrame(Caption());
}

void TGainMeterInstrument::RefreshFrame() {
  if (InstrumentFrame* frame = Frame()) frame->FillNodeLists();
}

CString TGainMeterInstrument::Caption() const {
  // A title replaces the node names. Without one, the nodes in and 0 with out and 0 give
  // "GainMeter (in,0) (out,0)".
  if (!m_title.empty()) return m_title;
  return "GainMeter (" + NodePairText(m_inputNode, m_inputRef) + ") (" +
         NodePairText(m_outputNode, m_outputRef) + ")";
}

}  // namespace zantrax
