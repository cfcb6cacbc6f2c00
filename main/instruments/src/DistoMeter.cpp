/*
 * Collects harmonic magnitudes from Fourier results, one row per call, and shows a single
 * distortion figure made from them. TakeValues files each row under its multiple of m_freq; the
 * row of the last harmonic, kHarmonics, makes it call ComputeReading, which ends in
 * ComputeAndShow. The lower harmonics must therefore have come in before the last one. The nodes,
 * ranges and measure flags are exchanged with the frame and with the project's text by the
 * remaining methods.
 */
#include "zantrax/instruments/DistoMeter.h"

#include <cmath>

#include "TestRunSupport.h"
#include "platform/Text.h"
#include "zantrax/parsetree/PropertyElements.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

using testrun::Newest;
using testrun::NodeSignal;

TDistoMeterInstrument::TDistoMeterInstrument() : TInstrument(InstrumentKind::DistoMeter) {
  SetFrameHeights(49, 208);
}

TDistoMeterInstrument::~TDistoMeterInstrument() = default;

// The node and its signal name change together here; setting m_inputNode alone would leave the
// signal on the old node.
void TDistoMeterInstrument::SetInputNode(std::string_view node) {
  m_inputNode = node;
  m_posSignal = NodeSignal(node);
}

void TDistoMeterInstrument::SetOutputNode(std::string_view node) {
  m_outputNode = node;
  m_negSignal = NodeSignal(node);
}

void TDistoMeterInstrument::ResetAtRunStart() {
  m_distortion = 0.0;
  m_freq = 1000.0;
}

// Rows of anything but a Fourier result are passed over. The magnitudes already filed stay in
// m_harmonicMag between calls, while m_distortion is 0 until the set is complete.
void TDistoMeterInstrument::TakeValues(CSimulationResult* result) {
  m_distortion = 0.0;
  const CSimResParent* doc = result ? result->GetDoc() : nullptr;
  if (!doc || doc->m_kind != ResultType::kFourier) return;
  InstrumentFrame* frame = Frame();
  if (frame) frame->ShowTestRunning(true);
  // The engine's rows: the frequency in the index signal, the magnitude in "mag" (or in the
  // output's own magnitude vector where a result carries one).
  double f = 0.0;
  // Without a frequency the row cannot be assigned to a harmonic, so it is dropped.
  if (!Newest(result->GetIndexSignal(), f)) return;
  double m = 0.0;
  TQVSignal* own = result->FindSignal("mag_v" + m_outputNode);
  // A missing magnitude counts as 0 instead of ending the call, so the last harmonic still
  // completes the set.
  if (!Newest(own ? own : result->FindSignal("mag"), m)) m = 0.0;
  int harmonic = 0;
  // With m_freq at 1000, a row at 3000 matches k = 3 and goes to index 2. A row that matches no
  // multiple up to kHarmonics leaves harmonic at 0 and is ignored.
  for (int k = 1; k <= kHarmonics && harmonic == 0; ++k)
    if (testrun::SameFrequency(f, k * m_freq)) harmonic = k;
  if (harmonic == 0) return;
  m_harmonicMag[static_cast<std::size_t>(harmonic - 1)] = m;
  // Until the last harmonic is in, the frame stays marked as running and no figure is computed.
  if (harmonic != kHarmonics) return;
  ComputeReading();
  if (frame) frame->ShowTestRunning(false);
}

// Results are plain ratios to the fundamental, so 0.05 stands for 5 percent.
void TDistoMeterInstrument::ComputeReading() {
  const double h1 = m_harmonicMag[0];
  // Everything below divides by the fundamental. Written as a negated test, this also turns away
  // NaN, and a value so small that its square is 0.
  if (!(h1 * h1 > 0)) return;
  const auto ratio = [&](int k) { return m_harmonicMag[static_cast<std::size_t>(k - 1)] / h1; };
  // These are separate tests, not a chain: with several flags set the later one overwrites the
  // earlier, and THD beats them all.
  if (m_isH2) m_distortion = ratio(2);
  if (m_isH3) m_distortion = ratio(3);
  if (m_isH4) m_distortion = ratio(4);
  if (m_isH5) m_distortion = ratio(5);
  if (m_isTHD) {
    // Root of the summed squares from the 2nd harmonic up, over the fundamental. With h1 = 2, h2 =
    // 0.06, h3 = 0.08 and the others 0, the sum is 0.01, 0.01 / 4 is 0.0025, and the result 0.05.
    double sum = 0.0;
    for (int k = 2; k <= kHarmonics; ++k) sum += m_harmonicMag[static_cast<std::size_t>(k - 1)] *
                                                  m_harmonicMag[static_cast<std::size_t>(k - 1)];
    m_distortion = std::sqrt(sum / (h1 * h1));
  }
  ComputeAndShow();
}

void TDistoMeterInstrument::ComputeAndShow() {
  InstrumentFrame* frame = Frame();
  if (frame && !IsCollapsed()) frame->ShowReading(0.0, m_distortion);
}

// Tests the flags in the reverse order of ComputeReading, so that the name belongs to the figure
// that survives there when several are set. Keep the two orders in step.
const char* TDistoMeterInstrument::MeasureName() const {
  if (m_isTHD) return "THD";
  if (m_isH5) return "5th";
  if (m_isH4) return "4th";
  if (m_isH3) return "3rd";
  if (m_isH2) return "2nd";
  return "THD";
}

void TDistoMeterInstrument::ModelToFrame() {
  if (!Frame()) return;
  LoadFrame();
  SelectInFrame(FrameList::From, m_inputNode);
  SelectInFrame(FrameList::From2, m_outputNode);
  SetTitle("");
}

// Both sets of controls are read before anything is stored, so a failed read leaves the meter as
// it was. A part-bound meter ignores the frame's nodes, as its part supplies them.
void TDistoMeterInstrument::FrameToModel() {
  FrameControls nodes;
  SourceControls entries;
  InstrumentFrame* frame = Frame();
  if (!frame || !frame->ReadControls(nodes) || !frame->ReadSourceControls(entries)) return;
  if (!m_usePart) {
    SetInputNode(nodes.from);
    SetOutputNode(nodes.from2);
  }
  m_freq = entries.frequency;
  m_amp = entries.amplitude;
  m_offset = entries.offset;
  // The range spin's whole value, in the unit shown.
  (m_isPercentage ? m_rangePct : m_rangeDb) = std::round(nodes.maxRange);
  CaptionFrame(Caption());
}

// The part named by the title gives pin 0 as the input and pin 1 as the output. The circuit is
// selected first so that the control answers for this schematic.
void TDistoMeterInstrument::ReapplyNodes() {
  SchematicControl* c = m_doc ? m_doc->Ctl() : nullptr;
  if (!c || !*c) return;
  m_doc->SelectCircuit();
  SetInputNode(c->GetNodeName(m_title, 0));
  SetOutputNode(c->GetNodeName(m_title, 1));
}

void TDistoMeterInstrument::ClearBeforeRead() {
  // A flag that is clear is not written: a block without it means clear, whatever a new
  // meter starts with.
  m_isH2 = m_isH3 = m_isH4 = m_isH5 = m_isTHD = false;
  m_isPercentage = false;
  m_auto = false;
}

// Names match whatever their case, which is how the "IsTHD" that WriteText puts out is found here
// as "isTHD". Most flags are set by their key alone; THD carries a value and can also clear
// m_isTHD.
bool TDistoMeterInstrument::ApplyKindProperty(const CProp& prop) {
  const CString& n = prop.m_name;
  auto is = [&n](std::string_view name) { return platform::IEquals(n, name); };
  const double number = prop.m_value.GetDouble();
  if (is("PosSignal"))
    m_posSignal = PropText(prop);
  else if (is("NegSignal"))
    m_negSignal = PropText(prop);
  else if (is("inputNode"))
    SetInputNode(PropText(prop));
  else if (is("outputNode"))
    SetOutputNode(PropText(prop));
  else if (is("offset"))
    m_offset = number;
  else if (is("amp"))
    m_amp = number;
  else if (is("freq"))
    m_freq = number;
  else if (is("rangePct"))
    m_rangePct = number;
  else if (is("rangeDb"))
    m_rangeDb = number;
  else if (is("auto"))
    m_auto = true;
  else if (is("isTHD"))
    m_isTHD = true;
  else if (is("THD"))
    m_isTHD = prop.m_value.GetFlag();
  else if (is("IsH2"))
    m_isH2 = true;
  else if (is("IsH3"))
    m_isH3 = true;
  else if (is("IsH4"))
    m_isH4 = true;
  else if (is("IsH5"))
    m_isH5 = true;
  else if (is("isPercentage"))
    m_isPercentage = true;
  else
    return false;
  return true;
}

CString TDistoMeterInstrument::WriteText() const {
  std::string out = "(DistometerInstrument " + std::string(WriteCommonText());
  // The signals go out ahead of the nodes. When the block is read back in that order, each node
  // key sets its signal again, so the node has the last word.
  out += QuotedProp("PosSignal", m_posSignal);
  out += QuotedProp("NegSignal", m_negSignal);
  out += QuotedProp("inputNode", m_inputNode);
  out += QuotedProp("outputNode", m_outputNode);
  out += " " + PlainProp("freq", NumberText(m_freq));
  out += " " + PlainProp("amp", NumberText(m_amp));
  out += " " + PlainProp("offset", NumberText(m_offset));
  // m_isTHD goes out under two names, IsTHD and THD, and ApplyKindProperty reads both.
  const std::pair<bool, const char*> flags[] = {{m_isH2, "IsH2"},
                                                {m_isH3, "IsH3"},
                                                {m_isH4, "IsH4"},
                                                {m_isH5, "IsH5"},
                                                {m_isTHD, "IsTHD"},
                                                {m_isPercentage, "IsPercentage"},
                                                {m_isTHD, "THD"},
                                                {m_auto, "auto"}};
  for (const auto& [set, name] : flags)
    if (set) out += PlainProp(name, "1");
  out += " " + PlainProp("rangePct", NumberText(m_rangePct));
  out += " " + PlainProp("rangeDb", NumberText(m_rangeDb));
  return out + ")";
}

// The base call comes first, so that the caption is built after the base has dealt with the new
// text.
void TDistoMeterInstrument::SetTitle(std::string_view text) {
  TInstrument::SetTitle(text);
  CaptionFrame(Caption());
}

void TDistoMeterInstrument::RefreshFrame() {
  if (InstrumentFrame* frame = Frame()) frame->FillNodeLists();
}

CString TDistoMeterInstrument::Caption() const {
  if (!m_title.empty()) return m_title;
  return "Distometer(in:" + m_inputNode + " out:" + m_outputNode + ")";
}

}  // namespace zantrax
