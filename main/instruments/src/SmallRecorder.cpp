/*
 * Records two traces over time, each the difference between an input node and a reference node.
 * The setters turn each node into an expression; TakeValues looks up the newest value of each
 * expression and stores one sample, which ComputeAndShow then adds to the frame. Settings travel
 * between the model and the frame's controls, and between the model and its text form. A read from
 * text needs a fixed order: ClearBeforeRead, then ApplyKindProperty for each property, then
 * FinishRead.
 */
#include "zantrax/instruments/SmallRecorder.h"

#include <cmath>

#include "platform/Text.h"
#include "zantrax/parsetree/PropertyElements.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// An empty node is not ground here; NodeExpression gives it no expression at all.
bool SmallRecorderIsGround(std::string_view node) {
  return node == "0" || platform::IEquals(node, "Ground");
}

}  // namespace

TSmallRecInstrument::TSmallRecInstrument()
    : TTwoTraceInstrument(InstrumentKind::Recorder, "Trace 1", "Trace 2", 16776960) {
  SetFrameHeights(231, 432);
}

TSmallRecInstrument::~TSmallRecInstrument() = default;

// The result is null without a frame and also with a frame of another type, so callers have to
// test it.
RecorderFrame* TSmallRecInstrument::RecFrame() const {
  return dynamic_cast<RecorderFrame*>(Frame());
}

void TSmallRecInstrument::LoadRecFrame() {
  if (RecorderFrame* frame = RecFrame()) frame->LoadFromInstrument(Project());
}

// Gives the expression that TakeValues looks up: "out" becomes "v(out)", while an empty node or
// "Not a Node" yields an empty text. Ground is "v(0)" for the first input and "0" for the other
// three terminals.
CString TSmallRecInstrument::NodeExpression(std::string_view node, bool input1) {
  if (SmallRecorderIsGround(node)) return input1 ? "v(0)" : "0";
  if (node.empty() || platform::IEquals(node, "Not a Node")) return {};
  CString expression;
  // %s needs a text that ends in a null character, which a string_view does not promise, hence the
  // temporary string; it lives until the call is over.
  expression.Format("v(%s)", std::string(node).c_str());
  return expression;
}

// Node, expression and frame selection change together in this setter and the three below. Code
// that assigns a node directly has to rebuild its expression too, as FinishRead does.
void TSmallRecInstrument::SetInput1Node(std::string_view node) {
  posNode1 = node;
  m_input1Expr = NodeExpression(node, true);
  SelectInFrame(FrameList::From, node);
}

void TSmallRecInstrument::SetRef1Node(std::string_view node) {
  negNode1 = node;
  m_ref1Expr = NodeExpression(node, false);
  SelectInFrame(FrameList::To, node);
}

void TSmallRecInstrument::SetInput2Node(std::string_view node) {
  posNode2 = node;
  m_input2Expr = NodeExpression(node, false);
  SelectInFrame(FrameList::From2, node);
}

void TSmallRecInstrument::SetRef2Node(std::string_view node) {
  negNode2 = node;
  m_ref2Expr = NodeExpression(node, false);
  SelectInFrame(FrameList::To2, node);
}

// Terminal 2 is the reference and any other number the input; likewise any trace number but 2
// means the first trace.
void TSmallRecInstrument::SetTerminal(int trace, int terminal, std::string_view node) {
  if (trace == 2)
    terminal == 2 ? SetRef2Node(node) : SetInput2Node(node);
  else
    terminal == 2 ? SetRef1Node(node) : SetInput1Node(node);
}

void TSmallRecInstrument::RefreshNodeLists() { LoadRecFrame(); }

void TSmallRecInstrument::CheckSignals(CSimulationResult* result) { BindResult(result); }

void TSmallRecInstrument::TakeValues(CSimulationResult* result) {
  if (!IsActive()) return;
  double time = 0;
  // Without a newest time there is nothing to place a sample at, so the flag goes down and
  // ComputeAndShow adds nothing.
  m_hasSample = NewestBoundTime(result, time);
  if (!m_hasSample) return;
  m_lastTime = time;
  // Both traces start from 0, so a signal without a value counts as 0 V: input 5 and reference 2
  // give 3, and a reference of 2 alone gives -2.
  m_lastTrace1 = m_lastTrace2 = 0;
  double v = 0;
  if (NewestValue(result, kSlot1, m_input1Expr, v)) m_lastTrace1 = v;
  if (NewestValue(result, kSlot2, m_ref1Expr, v)) m_lastTrace1 -= v;
  if (NewestValue(result, kSlot3, m_input2Expr, v)) m_lastTrace2 = v;
  if (NewestValue(result, kSlot4, m_ref2Expr, v)) m_lastTrace2 -= v;
}

// Relies on TakeValues having run first. A sample that arrives while the frame is collapsed is not
// added to it.
void TSmallRecInstrument::ComputeAndShow() {
  RecorderFrame* frame = RecFrame();
  if (frame && m_hasSample && !IsCollapsed()) frame->AddSample(m_lastTime, m_lastTrace1, m_lastTrace2);
}

// The kept signals are cleared even when there is no frame to empty.
void TSmallRecInstrument::ClearRecording() {
  if (RecorderFrame* frame = RecFrame()) frame->ClearTraces();
  ClearKeptSignals();
}

// The old result is unbound and the sample flag lowered as well, since otherwise ComputeAndShow
// could add the last sample of the former run to the emptied traces.
void TSmallRecInstrument::ResetAtRunStart() {
  BindResult(nullptr);
  m_hasSample = false;
  ClearRecording();
}

void TSmallRecInstrument::ModelToFrame() {
  if (!Frame()) return;
  LoadRecFrame();
  SetTitle("");
}

void TSmallRecInstrument::FrameToModel() {
  RecorderFrame* frame = RecFrame();
  RecorderControls c;
  // The controls are read into c as a whole before anything is assigned. The setters below also
  // select nodes in this same frame, and c keeps the values as they were read.
  if (!frame || !frame->ReadRecorderControls(c)) return;
  posNode1 = c.input1;
  posNode2 = c.input2;
  negNode1 = c.ref1;
  negNode2 = c.ref2;
  ShowTrace1 = c.show1;
  ShowTrace2 = c.show2;
  // The setters run even though the nodes are already assigned, because they also rebuild the
  // expressions.
  SetInput1Node(c.input1);
  SetInput2Node(c.input2);
  SetRef1Node(c.ref1);
  SetRef2Node(c.ref2);
  Trace1Color = c.color1;
  Trace2Color = c.color2;
  Trace1Gain = c.gain1;
  Trace1Offset = c.offset1;
  Trace2Gain = c.gain2;
  Trace2Offset = c.offset2;
  VAutoMode = c.vAuto;
  CaptureAll = c.captureAll;
  CaptureMostRecent = c.captureMostRecent;
  CaptureRange = c.captureFixed;
  ViewAll = c.viewAll;
  ViewMostRecent = c.viewMostRecent;
  ViewFixed = c.viewFixed;
  m_vertMax = c.vertMax;
  m_vertMin = c.vertMin;
  CaptureStart = c.captureStart;
  CaptureDuration = c.captureDuration;
  InteractiveStart = c.interactiveStart;
  InteractiveInterval = c.interactiveInterval;
  TimeStart = c.timeStart;
  TimeEnd = c.timeEnd;
  m_speedBeforeLooks = c.speedBeforeLooks;
  // Fractions are cut off and not rounded: 1000.9 becomes 1000.
  m_maxPoints = static_cast<std::int32_t>(std::trunc(c.maxPoints));
  // The control has the opposite sense of the field, so it is negated.
  m_useGraphSettings = !c.useIViewSettings;
}

// Built from the expressions and not from the nodes, so it is up to date only after the setters or
// FinishRead have run.
CString TSmallRecInstrument::Caption() const {
  if (!m_title.empty()) return m_title;
  CString caption;
  caption.Format("Recorder (%s) (%s)", NodePairText(m_input1Expr, m_ref1Expr).c_str(),
                 NodePairText(m_input2Expr, m_ref2Expr).c_str());
  return caption;
}

// Mode flags are written only when set, which works because ClearBeforeRead makes a missing one
// read as false. The names have to match the tables in ApplyKindProperty.
CString TSmallRecInstrument::WriteText() const {
  const auto number = &TTwoTraceInstrument::NumberProp;
  std::string out = "(RecorderInstrument " + std::string(WriteCommonText()) + WriteNodesText();
  out += WriteTraceLooksText();
  if (VAutoMode) out += " (prop VAutoMode 1)";
  if (CaptureMostRecent) out += " (prop CaptureMostRecent 1)";
  if (CaptureRange) out += " (prop CaptureRange 1)";
  if (CaptureAll) out += " (prop CaptureAll 1)";
  if (ViewMostRecent) out += " (prop ViewMostRecent 1)";
  if (ViewFixed) out += " (prop ViewFixed 1)";
  if (ViewAll) out += " (prop ViewAll 1)";
  out += number("VertVoltsDiv", VertVoltsDiv) + number("CaptureStart", CaptureStart) +
         number("CaptureDuration", CaptureDuration) +
         number("InteractiveStart", InteractiveStart) +
         number("InteractiveInterval", InteractiveInterval) + number("TimeStart", TimeStart) +
         number("TimeEnd", TimeEnd);
  return out + ")";
}

// Must run before the first property is applied; any later it would wipe flags that were just
// read.
void TSmallRecInstrument::ClearBeforeRead() {
  // A block writes each of these only when it is set.
  ShowTrace1 = ShowTrace2 = VAutoMode = false;
  CaptureMostRecent = CaptureAll = CaptureRange = false;
  ViewMostRecent = ViewAll = ViewFixed = false;
}

void TSmallRecInstrument::FinishRead() {
  // A block that names no mode still ends up with one for capture and one for view. A block with
  // ViewFixed alone keeps that view and gets CaptureMostRecent.
  if (!CaptureMostRecent && !CaptureAll && !CaptureRange) CaptureMostRecent = true;
  if (!ViewMostRecent && !ViewAll && !ViewFixed) ViewAll = true;
  // The expressions follow the nodes read, so that the caption names them before any frame.
  m_input1Expr = NodeExpression(posNode1, true);
  m_ref1Expr = NodeExpression(negNode1, false);
  m_input2Expr = NodeExpression(posNode2, false);
  m_ref2Expr = NodeExpression(negNode2, false);
}

// Compares the name, ignoring case, with one table after another and stores the value through the
// pointer in the matching row. False tells the caller that the name is none of these.
bool TSmallRecInstrument::ApplyKindProperty(const CProp& prop) {
  const CString& n = prop.m_name;
  auto is = [&n](std::string_view name) { return platform::IEquals(n, name); };
  const CValue& v = prop.m_value;
  struct Flag {
    const char* name;
    bool* field;
  };
  // The rows point into this object, so the table is built anew on each call. A new flag needs a
  // row here, a line in WriteText and a reset in ClearBeforeRead.
  const Flag flags[] = {{"ShowTrace1", &ShowTrace1},
                        {"ShowTrace2", &ShowTrace2},
                        {"VAutoMode", &VAutoMode},
                        {"CaptureMostRecent", &CaptureMostRecent},
                        {"CaptureRange", &CaptureRange},
                        {"CaptureAll", &CaptureAll},
                        {"ViewMostRecent", &ViewMostRecent},
                        {"ViewFixed", &ViewFixed},
                        {"ViewAll", &ViewAll}};
  // The comma assigns first and then returns true, so a flag that is read as false still counts as
  // recognised.
  for (const Flag& f : flags)
    if (is(f.name)) return *f.field = v.GetFlag(), true;
  struct Real {
    const char* name;
    double* field;
  };
  const Real reals[] = {{"Trace1Gain", &Trace1Gain},
                        {"Trace1Offset", &Trace1Offset},
                        {"Trace2Gain", &Trace2Gain},
                        {"Trace2Offset", &Trace2Offset},
                        {"VertVoltsDiv", &VertVoltsDiv},
                        {"CaptureStart", &CaptureStart},
                        {"CaptureDuration", &CaptureDuration},
                        {"InteractiveStart", &InteractiveStart},
                        {"InteractiveInterval", &InteractiveInterval},
                        {"TimeStart", &TimeStart},
                        {"TimeEnd", &TimeEnd}};
  for (const Real& r : reals)
    if (is(r.name)) return *r.field = v.GetDouble(), true;
  if (is("Trace1Color")) return Trace1Color = static_cast<std::int32_t>(v.GetInteger()), true;
  if (is("Trace2Color")) return Trace2Color = static_cast<std::int32_t>(v.GetInteger()), true;
  // The nodes alone: their expressions are rebuilt when a frame loads the recorder.
  CString* nodes[] = {&posNode1, &negNode1, &posNode2, &negNode2};
  // Matched with the array above by position, so both must keep the same order.
  const char* names[] = {"posNode1", "negNode1", "posNode2", "negNode2"};
  for (int i = 0; i < 4; ++i)
    if (is(names[i])) return *nodes[i] = PropText(prop), true;
  return false;
}

}  // namespace zantrax
