/*
 * Collects the magnitude and phase of an output node at a list of frequencies and relates the
 * selected one to the largest. TakeValues() picks the matching entries from Fourier results and
 * files them by their place in the frequency list; ComputeRatio() then works on the collected
 * magnitudes. The lists of frequencies, magnitudes and phases run in parallel, so an index means
 * the same frequency in each. The nodes and source settings come from the frame, the stored
 * properties or the pins of a schematic part.
 */
#include "zantrax/instruments/IMDistoMeter.h"

#include <algorithm>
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

TIMDistoMeterInstrument::TIMDistoMeterInstrument() : TInstrument(InstrumentKind::IMDistoMeter) {
  SetFrameHeights(207, 401);
  m_acceptsData = true;
  m_showDuringRun = false;
}

TIMDistoMeterInstrument::~TIMDistoMeterInstrument() = default;

void TIMDistoMeterInstrument::SetInputNode(std::string_view node) {
  m_inputNode = node;
  // The signal name is derived from the node here, so the two agree after each call. The output
  // setter does the same.
  m_inSignal = NodeSignal(node);
}

void TIMDistoMeterInstrument::SetOutputNode(std::string_view node) {
  m_outputNode = node;
  m_outSignal = NodeSignal(node);
}

// The three lists are emptied together because they share their indexes.
void TIMDistoMeterInstrument::ClearMeasurements() {
  m_freqs.clear();
  m_mags.clear();
  m_phases.clear();
}

void TIMDistoMeterInstrument::TakeValues(CSimulationResult* result) {
  const CSimResParent* doc = result ? result->GetDoc() : nullptr;
  if (!doc || doc->m_kind != ResultType::kFourier) return;
  // The engine answers each listed frequency with a table of harmonics 0 to 9 of it: only the
  // table's fundamental, the row after its DC row, is the listed frequency's.
  TQVSignal* index = result->GetIndexSignal();
  // Accepts the result only while its newest row directly follows a row at frequency 0. With rows
  // 0, 1 kHz and 2 kHz arriving one by one, the call after 1 kHz passes and the one after 2 kHz
  // returns.
  if (!index || index->GetLength() < 2 || index->GetReal(index->GetLength() - 2) != 0.0) return;
  double f = 0.0;
  if (!Newest(index, f) || !(f > 0)) return;
  double m = 0.0, p = 0.0;
  // The signal of the output node is preferred; the plain "mag" and "phase" stand in when the
  // result has none of that name.
  TQVSignal* ownMag = result->FindSignal("mag_v" + m_outputNode);
  TQVSignal* ownPhase = result->FindSignal("phase_v" + m_outputNode);
  const bool hasMag = Newest(ownMag ? ownMag : result->FindSignal("mag"), m);
  const bool hasPhase = Newest(ownPhase ? ownPhase : result->FindSignal("phase"), p);
  // The loop doesn't stop at the first match, so a frequency listed twice gets its values in both
  // places. A frequency that isn't listed changes nothing.
  for (std::size_t i = 0; i < m_freqs.size(); ++i) {
    if (!testrun::SameFrequency(f, m_freqs[i])) continue;
    // The listed value: the choice of a frequency in the form compares with the list.
    m_selFreq = m_freqs[i];
    if (hasMag) {
      m_lastMag = m;
      // Frequencies may be answered out of order. Growing the list to the index fills the gaps
      // with 0, and a list that is long enough is never shortened.
      if (m_mags.size() <= i) m_mags.resize(i + 1, 0.0);
      m_mags[i] = m;
    }
    if (hasPhase) {
      m_lastPhase = p;
      if (m_phases.size() <= i) m_phases.resize(i + 1, 0.0);
      m_phases[i] = p;
    }
    if (hasMag)
      if (InstrumentFrame* frame = Frame()) frame->AddMeasuredBar(f, m);
  }
}

void TIMDistoMeterInstrument::ComputeRatio() {
  m_maxMag = 0.0;
  for (double m : m_mags) m_maxMag = std::max(m_maxMag, m);
  for (std::size_t i = 0; i < m_freqs.size(); ++i) {
    // An exact comparison is enough for a frequency that TakeValues() copied from this list. If
    // none matches, the previous ratio stays.
    if (m_freqs[i] != m_selFreq) continue;
    // A frequency not measured yet counts as 0. With magnitudes 2 and 0.1 and the second selected,
    // the ratio is 0.1 / 2 = 0.05.
    const double mag = i < m_mags.size() ? m_mags[i] : 0.0;
    // Nothing measured above 0 is no distortion to show.
    m_imRatio = m_maxMag > 0 ? std::fabs(mag) / m_maxMag : 0.0;
  }
  ComputeAndShow();
}

void TIMDistoMeterInstrument::ModelToFrame() {
  if (!Frame()) return;
  LoadFrame();
  SelectInFrame(FrameList::From, m_inputNode);
  SelectInFrame(FrameList::From2, m_outputNode);
  SetTitle("");
}

void TIMDistoMeterInstrument::FrameToModel() {
  FrameControls controls;
  SourceControls entries;
  InstrumentFrame* frame = Frame();
  // Both sets of controls have to be read before a field changes, so a failed read can't leave the
  // model half updated.
  if (!frame || !frame->ReadControls(controls) || !frame->ReadSourceControls(entries)) return;
  if (!m_usePart) {
    SetInputNode(controls.from);
    SetOutputNode(controls.from2);
  }
  m_freqA = entries.frequency;
  m_freqB = entries.frequency2;
  m_ampA = entries.amplitude;
  m_ampB = entries.amplitude2;
  m_offset = entries.offset;
  m_autoY = controls.autoY;
  m_autoX = controls.autoX;
  m_useSpectrum = controls.spectrum;
}

void TIMDistoMeterInstrument::ReapplyNodes() {
  SchematicControl* c = m_doc ? m_doc->Ctl() : nullptr;
  if (!c || !*c) return;
  m_doc->SelectCircuit();
  // Pin 0 of the part is the input and pin 1 the output.
  SetInputNode(c->GetNodeName(m_title, 0));
  SetOutputNode(c->GetNodeName(m_title, 1));
}

// A stored text holds autoX and autoY only when they are on, and reading them can only switch them
// on. Without this step a flag set earlier would survive a text that leaves it out.
void TIMDistoMeterInstrument::ClearBeforeRead() { m_autoX = m_autoY = false; }

bool TIMDistoMeterInstrument::ApplyKindProperty(const CProp& prop) {
  const CString& n = prop.m_name;
  auto is = [&n](std::string_view name) { return platform::IEquals(n, name); };
  const double number = prop.m_value.GetDouble();
  // InSignal and inputNode both set the input signal, so the one applied last decides. A text with
  // the signal alone keeps the stored name; the node setter derives it again. The output pair
  // works the same way.
  if (is("InSignal"))
    m_inSignal = PropText(prop);
  else if (is("OutSignal"))
    m_outSignal = PropText(prop);
  else if (is("inputNode"))
    SetInputNode(PropText(prop));
  else if (is("outputNode"))
    SetOutputNode(PropText(prop));
  else if (is("autoX"))
    m_autoX = true;
  else if (is("autoY"))
    m_autoY = true;
  else if (is("sourceAmpA"))
    m_ampA = number;
  else if (is("sourceAmpB"))
    m_ampB = number;
  else if (is("freqA"))
    m_freqA = number;
  else if (is("freqB"))
    m_freqB = number;
  else if (is("offset"))
    m_offset = number;
  else
    return false;
  return true;
}

CString TIMDistoMeterInstrument::WriteText() const {
  std::string out = "(IMDistometerInstrument " + std::string(WriteCommonText());
  out += QuotedProp("InSignal", m_inSignal);
  out += QuotedProp("OutSignal", m_outSignal);
  out += QuotedProp("inputNode", m_inputNode);
  out += QuotedProp("outputNode", m_outputNode);
  // The flags are written only when set, which ClearBeforeRead() relies on.
  if (m_autoX) out += PlainProp("autoX", "1");
  if (m_autoY) out += PlainProp("autoY", "1");
  out += " " + PlainProp("sourceAmpA", NumberText(m_ampA));
  out += " " + PlainProp("sourceAmpB", NumberText(m_ampB));
  out += " " + PlainProp("freqA", NumberText(m_freqA));
  out += " " + PlainProp("freqB", NumberText(m_freqB));
  out += " " + PlainProp("offset", NumberText(m_offset));
  return out + ")";
}

void TIMDistoMeterInstrument::SetTitle(std::string_view text) {
  TInstrument::SetTitle(text);
  CaptionFrame(Caption());
}

void TIMDistoMeterInstrument::RefreshFrame() {
  if (InstrumentFrame* frame = Frame()) frame->FillNodeLists();
}

CString TIMDistoMeterInstrument::Caption() const {
  if (!m_title.empty()) return m_title;
  return "IM Distometer(in:" + m_inputNode + " out:" + m_outputNode + ")";
}

}  // namespace zantrax
