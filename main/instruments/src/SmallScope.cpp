/*
 * Models a two-channel scope, each channel being the voltage between two nodes. The node setters
 * keep a channel's node name, its vector name, the frame's list and an embedded voltmeter in step.
 * In a run, CheckSignals binds a result, TakeValues then stores the newest time and the two
 * differences, and ComputeAndShow hands these to the frame. ModelToFrame and FrameToModel carry
 * the settings to and from the controls, while WriteText and ApplyKindProperty turn them into
 * property text and back.
 */
#include "zantrax/instruments/SmallScope.h"

#include <cmath>

#include "platform/Text.h"
#include "zantrax/parsetree/PropertyElements.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

TSmallScopeInstrument::TSmallScopeInstrument()
    : TTwoTraceInstrument(InstrumentKind::Scope, "trace1", "trace2", 16711680) {
  posNode1 = posNode2 = "";
  m_isAutoPeriod = false;
  SetFrameHeights(240, 470);
  // The meters are set directly, not through the scope's own setters. A negative node of "0" gives
  // a meter no negative signal, so it measures against ground until a node is chosen.
  for (TVoltmeterInstrument* meter : {&m_voltmeter1, &m_voltmeter2}) {
    meter->SetPosNode("");
    meter->SetNegNode("0");
    meter->SetSamplePeriod(m_samplePeriod);
  }
}

TSmallScopeInstrument::~TSmallScopeInstrument() = default;

// Names are compared without regard to case. "Ground" becomes "0", an empty name or "Not a Node"
// gives an empty text, and another name such as "out" gives "v(out)".
CString TSmallScopeInstrument::NodeVector(std::string_view node) {
  if (platform::IEquals(node, "Ground")) return "0";
  if (node.empty() || platform::IEquals(node, "Not a Node")) return {};
  return "v(" + std::string(node) + ")";
}

// The copies of a node must change together: TakeValues reads the vector, Caption and WriteText
// read the name, and the voltmeter derives a signal name of its own. Assigning posNode1 alone
// would leave the scope sampling the old node. The other three setters keep the same rule.
void TSmallScopeInstrument::SetPosNode1(std::string_view node) {
  posNode1 = node;
  m_posVector1 = NodeVector(node);
  SelectInFrame(FrameList::From, node);
  m_voltmeter1.SetPosNode(node);
}

void TSmallScopeInstrument::SetNegNode1(std::string_view node) {
  negNode1 = node;
  m_negVector1 = NodeVector(node);
  SelectInFrame(FrameList::To, node);
  m_voltmeter1.SetNegNode(node);
}

void TSmallScopeInstrument::SetPosNode2(std::string_view node) {
  posNode2 = node;
  m_posVector2 = NodeVector(node);
  SelectInFrame(FrameList::From2, node);
  m_voltmeter2.SetPosNode(node);
}

void TSmallScopeInstrument::SetNegNode2(std::string_view node) {
  negNode2 = node;
  m_negVector2 = NodeVector(node);
  SelectInFrame(FrameList::To2, node);
  m_voltmeter2.SetNegNode(node);
}

// A channel other than 2 counts as channel 1, and a terminal other than 2 as the positive one, so
// (2, 1) sets posNode2 and (1, 2) sets negNode1.
void TSmallScopeInstrument::SetTerminal(int channel, int terminal, std::string_view node) {
  if (channel == 2)
    terminal == 2 ? SetNegNode2(node) : SetPosNode2(node);
  else
    terminal == 2 ? SetNegNode1(node) : SetPosNode1(node);
}

// The scope keeps no sums of its own. The mean comes from the window that the voltmeter fills in
// its TakeValues, so it is as recent as the last sample given to that meter.
double TSmallScopeInstrument::MeanOf(const TVoltmeterInstrument& meter) {
  return meter.m_window.Mean();
}

// Each voltmeter holds its own period, so a change has to reach all three instruments.
void TSmallScopeInstrument::SetSamplePeriod(double period) {
  TInstrument::SetSamplePeriod(period);
  m_voltmeter1.SetSamplePeriod(period);
  m_voltmeter2.SetSamplePeriod(period);
}

// The meters bind the result for themselves as well, because TakeValues passes it on to them and
// they look up their own signals.
void TSmallScopeInstrument::CheckSignals(CSimulationResult* result) {
  BindResult(result);
  m_voltmeter1.CheckSignals(result);
  m_voltmeter2.CheckSignals(result);
}

void TSmallScopeInstrument::TakeValues(CSimulationResult* result) {
  if (!IsActive()) return;
  double time = 0;
  // A time of -1 marks that the result gave none.
  m_time = NewestBoundTime(result, time) ? time : -1.0;
  m_window.now = m_time;
  // Starting from 0 makes a missing signal count as 0 V. With 5 on the positive and 2 on the
  // negative node the value is 3; with only the negative one found it is -2, not the value of the
  // sample before.
  m_value1 = m_value2 = 0;
  double v = 0;
  if (NewestValue(result, kSlot1, m_posVector1, v)) m_value1 = v;
  if (NewestValue(result, kSlot2, m_negVector1, v)) m_value1 -= v;
  // The meter is fed in the same call as the trace, so its mean covers the samples the scope
  // takes.
  m_voltmeter1.TakeValues(result);
  if (NewestValue(result, kSlot3, m_posVector2, v)) m_value2 = v;
  if (NewestValue(result, kSlot4, m_negVector2, v)) m_value2 -= v;
  m_voltmeter2.TakeValues(result);
}

void TSmallScopeInstrument::ComputeAndShow() {
  InstrumentFrame* frame = Frame();
  // A collapsed frame gets no sample, and none is kept for later: m_value1 and m_value2 hold just
  // the newest pair.
  if (frame && !IsCollapsed()) frame->AddScopeSample(m_time, m_value1, m_value2);
}

// The frame is optional here; the meters, the signals and the window are reset without one too.
void TSmallScopeInstrument::ResetAtRunStart() {
  InstrumentFrame* frame = Frame();
  if (frame) frame->RestartScopeSweep();
  m_voltmeter1.ResetAtRunStart();
  m_voltmeter2.ResetAtRunStart();
  if (frame) frame->ClearScopeTraces();
  // The time signal is emptied along with the traces it indexes, so that their counts stay equal.
  for (TQVSignal* s : {m_trace1Signal, m_trace2Signal, m_timeSignal}) s->SetDataCount(0);
  TInstrument::ResetAtRunStart();
  // Set after the base class's reset, so the window begins at 0 whatever that reset leaves in it.
  m_window.start = m_window.now = 0.0;
}

void TSmallScopeInstrument::ModelToFrame() {
  if (!Frame()) return;
  LoadFrame();
  SelectInFrame(FrameList::From, posNode1);
  SelectInFrame(FrameList::From2, posNode2);
  SelectInFrame(FrameList::To, negNode1);
  SelectInFrame(FrameList::To2, negNode2);
  // The text is ignored by the two-trace SetTitle, which builds the caption anew from Caption().
  SetTitle("");
}

void TSmallScopeInstrument::FrameToModel() {
  InstrumentFrame* frame = Frame();
  ScopeControls c;
  // Without a frame, or when the controls can't be read, the model keeps all its settings. The
  // nodes are not taken here.
  if (!frame || !frame->ReadScopeControls(c)) return;
  AutoScaleTimeSource = c.timeSource;
  AutoScaleVertSource = c.vertSource;
  m_triggerAC = c.triggerAC;
  HAutoMode = c.hAuto;
  VAutoMode = c.vAuto;
  Trace1Color = c.color1;
  Trace2Color = c.color2;
  ShowTrace1 = c.show1;
  ShowTrace2 = c.show2;
  UseTrace1DC = c.dc1;
  UseTrace2DC = c.dc2;
  Trace1Gain = c.gain1;
  Trace2Gain = c.gain2;
  Trace1Offset = c.offset1;
  Trace2Offset = c.offset2;
  Trace1HorzOffset = c.horzOffset1;
  Trace2HorzOffset = c.horzOffset2;
  // The list index counts from 0 and the width from 1, so index 2 means width 3.
  Trace1Width = c.widthIndex1 + 1;
  Trace2Width = c.widthIndex2 + 1;
  VertVoltsDiv = c.voltsDiv;
  TimeBaseDiv = c.timeBaseDiv;
  xMin = c.xMin;
  xMax = c.xMax;
  yMin = c.yMin;
  yMax = c.yMax;
  m_xCursorMode = c.cursorMode;
  m_yCalipersVisible = c.yCalipers;
  m_xCalipersVisible = c.xCalipers;
  m_yCaliperVolts = c.yCaliperVolts;
  m_xCaliperTime = c.xCaliperTime;
  m_triggerChannel = c.triggerChannel;
  m_triggerMode = c.triggerMode;
  TrigAbove = c.trigAbove;
  TrigBelow = c.trigBelow;
}

// A title that is set wins over the text made from the node pairs.
CString TSmallScopeInstrument::Caption() const {
  if (!m_title.empty()) return m_title;
  CString caption;
  caption.Format("Scope (n1:%s) (n2:%s)", NodePairText(posNode1, negNode1).c_str(),
                 NodePairText(posNode2, negNode2).c_str());
  return caption;
}

// Most flags are written only when set, so the reader must clear them first. The names must match
// those in ApplyKindProperty, or a setting is lost on reading.
CString TSmallScopeInstrument::WriteText() const {
  const auto number = &TTwoTraceInstrument::NumberProp;
  const auto whole = &TTwoTraceInstrument::WholeProp;
  std::string out = "(scopeInstrument " + std::string(WriteCommonText()) + WriteNodesText();
  if (UseTrace1DC) out += " (prop UseTrace1DC 1)";
  if (UseTrace2DC) out += " (prop UseTrace2DC 1)";
  out += whole("AutoScaleTimeSource", AutoScaleTimeSource) +
         whole("AutoScaleVertSource", AutoScaleVertSource);
  out += WriteTraceLooksText();
  out += number("Trace1Width", Trace1Width) + number("Trace1HorzOffset", Trace1HorzOffset) +
         number("Trace2Width", Trace2Width) + number("Trace2HorzOffset", Trace2HorzOffset);
  if (VAutoMode) out += " (prop VAutoMode 1)";
  out += number("VertVoltsDiv", VertVoltsDiv) + number("yMax", yMax) + number("yMin", yMin) +
         number("TimeBaseDiv", TimeBaseDiv) + number("xMax", xMax) + number("xMin", xMin);
  if (HAutoMode) out += " (prop HAutoMode 1)";
  // This flag is written in both states, and ClearBeforeRead leaves it out: a block without it
  // keeps the present value.
  out += VAutoMode ? " (prop VAutoMode 1)" : " (prop VAutoMode 0)";
  out += number("TrigAbove", TrigAbove) + number("TrigBelow", TrigBelow);
  // Just one of the mode properties is written, so their order doesn't matter to the reader.
  switch (m_triggerMode) {
    case ScopeTriggerMode::VoltageAbove:
      out += " (prop IsTrigAbove 1)";
      break;
    case ScopeTriggerMode::VoltageBelow:
      out += " (prop IsTrigBelow 1)";
      break;
    case ScopeTriggerMode::RisingEdge:
      out += " (prop IsTrigRising 1)";
      break;
    case ScopeTriggerMode::FallingEdge:
      out += " (prop IsTrigFalling 1)";
      break;
    case ScopeTriggerMode::NoTrigger:
      out += " (prop IsTrigNone 1)";
      break;
  }
  return out + ")";
}

void TSmallScopeInstrument::ClearBeforeRead() {
  // A block writes these only when they are set.
  ShowTrace1 = ShowTrace2 = UseTrace1DC = UseTrace2DC = HAutoMode = false;
}

// Looks the name up in one table per value type, each entry pointing at a field of this object.
// The answer is true once a name is known and false when no table or node name fits.
bool TSmallScopeInstrument::ApplyKindProperty(const CProp& prop) {
  const CString& n = prop.m_name;
  auto is = [&n](std::string_view name) { return platform::IEquals(n, name); };
  const CValue& v = prop.m_value;
  struct Flag {
    const char* name;
    bool* field;
  };
  const Flag flags[] = {{"ShowTrace1", &ShowTrace1}, {"ShowTrace2", &ShowTrace2},
                        {"UseTrace1DC", &UseTrace1DC}, {"UseTrace2DC", &UseTrace2DC},
                        {"VAutoMode", &VAutoMode},   {"HAutoMode", &HAutoMode}};
  // The comma stores the value and then returns true, so a flag read as off still counts as
  // handled.
  for (const Flag& f : flags)
    if (is(f.name)) return *f.field = v.GetFlag(), true;
  struct Real {
    const char* name;
    double* field;
  };
  const Real reals[] = {
      {"Trace1Gain", &Trace1Gain},     {"Trace1Offset", &Trace1Offset},
      {"Trace2Gain", &Trace2Gain},     {"Trace2Offset", &Trace2Offset},
      {"Trace1HorzOffset", &Trace1HorzOffset}, {"Trace2HorzOffset", &Trace2HorzOffset},
      {"VertVoltsDiv", &VertVoltsDiv}, {"yMax", &yMax},
      {"yMin", &yMin},                 {"TimeBaseDiv", &TimeBaseDiv},
      {"xMax", &xMax},                 {"xMin", &xMin},
      {"TrigAbove", &TrigAbove},       {"TrigBelow", &TrigBelow}};
  for (const Real& r : reals)
    if (is(r.name)) return *r.field = v.GetDouble(), true;
  struct Integer {
    const char* name;
    std::int32_t* field;
    bool truncated;  // a real taken toward zero
  };
  // WriteText writes the widths as real numbers, so they are read as reals and cut: 2.7 gives 2.
  // The other entries are read as integers.
  const Integer integers[] = {{"AutoScaleTimeSource", &AutoScaleTimeSource, false},
                              {"AutoScaleVertSource", &AutoScaleVertSource, false},
                              {"Trace1Color", &Trace1Color, false},
                              {"Trace2Color", &Trace2Color, false},
                              {"Trace1Width", &Trace1Width, true},
                              {"Trace2Width", &Trace2Width, true}};
  for (const Integer& i : integers)
    if (is(i.name)) {
      *i.field = i.truncated ? static_cast<std::int32_t>(std::trunc(v.GetDouble()))
                             : static_cast<std::int32_t>(v.GetInteger());
      return true;
    }
  struct Mode {
    const char* name;
    ScopeTriggerMode mode;
  };
  const Mode modes[] = {{"IsTrigAbove", ScopeTriggerMode::VoltageAbove},
                        {"IsTrigBelow", ScopeTriggerMode::VoltageBelow},
                        {"IsTrigRising", ScopeTriggerMode::RisingEdge},
                        {"IsTrigFalling", ScopeTriggerMode::FallingEdge},
                        {"IsTrigNone", ScopeTriggerMode::NoTrigger}};
  for (const Mode& m : modes)
    if (is(m.name)) {
      // A mode property that is off is accepted but changes nothing; clearing one mode doesn't
      // select another.
      if (v.GetFlag()) m_triggerMode = m.mode;
      return true;
    }
  // Nodes go through the setters so that the vectors, the frame and the voltmeters follow what was
  // read.
  const CString text = PropText(prop);
  if (is("posNode1"))
    SetPosNode1(text);
  else if (is("negNode1"))
    SetNegNode1(text);
  else if (is("posNode2"))
    SetPosNode2(text);
  else if (is("negNode2"))
    SetNegNode2(text);
  else
    return false;
  return true;
}

}  // namespace zantrax
