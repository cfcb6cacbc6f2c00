/*
 * Measures each point of a frequency sweep as a frequency, an amplitude and a phase, and hands it
 * to the plotter's frame. TakeValues works out the newest point and raises m_pointUnshown;
 * ComputeAndShow passes it on and lowers the flag, so repeated calls do not plot a point twice.
 * The sweep's settings are fields that FrameToModel takes from the frame and that WriteText and
 * ApplyKindProperty write to and read from the project's text. The instrument also holds three
 * counted curve signals from its constructor to its destructor.
 */
#include "zantrax/instruments/FreqSweep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "platform/Text.h"
#include "zantrax/core/CValue.h"
#include "zantrax/parsetree/PropertyElements.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/ResultServices.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// The count taken here is the instrument's own, and the destructor gives it back.
TQVSignal* NewCurve(const char* title) {
  auto* s = new TQVSignal(title, CString());
  s->Retain();
  return s;
}

// The signal's point at index length - 1 (-1 for an empty one, which reads as the signal's
// own answer there).
int LastIndex(TQVSignal& s) { return s.GetLength() - 1; }

// "v(a, b)" split into a and b; false for any other form.
bool NodePairOf(std::string_view title, std::string& a, std::string& b) {
  // Six characters is the shortest pair, "v(a,b)". For "v(out, ref)", 11 long, the inner text is
  // the 8 characters "out, ref", which give "out" and "ref".
  if (title.size() < 6 || !platform::IStartsWith(title, "v(") || title.back() != ')') return false;
  const std::string_view inner = title.substr(2, title.size() - 3);
  const auto comma = inner.find(',');
  if (comma == std::string_view::npos) return false;
  // Both outputs are already written when an empty half makes the answer false, so use them only
  // after true.
  a = platform::Trim(inner.substr(0, comma));
  b = platform::Trim(inner.substr(comma + 1));
  return !a.empty() && !b.empty();
}

// A count read from a project file: its whole part, held to the range of an int.
int WholeNumber(const CValue& v) {
  // Clamped while still 64 bits wide, because narrowing first would wrap: with a 32-bit int,
  // 3000000000 becomes 2147483647 and not a negative count.
  return static_cast<int>(std::clamp<std::int64_t>(v.GetInteger(), std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

TFreqSweepInstrument::TFreqSweepInstrument() : TInstrument(InstrumentKind::FreqSweep) {
  fStart = 20.0;
  fStop = 20000.0;
  stepSize = 1000.0;
  stepBy = "Decade";
  stepsPerInterval = 10;
  resolution = 50;
  sourceAmp = 1e-6;
  // The current frequency begins at the sweep's start; ApplyKindProperty keeps the two equal when
  // it reads fStart.
  frequency = fStart;
  m_ampSignal = NewCurve("Amplitude");
  m_phaseSignal = NewCurve("Phase");
  m_freqSignal = NewCurve("freq");
  m_freqSignal->SetXAxis(true);
  // Amplitude and phase share one frequency signal as their index, so a point has the same
  // position in all three.
  m_ampSignal->SetIndexSignal(m_freqSignal);
  m_phaseSignal->SetIndexSignal(m_freqSignal);
  SetFrameHeights(215, 416);
  m_acceptsData = false;
  m_showDuringRun = false;
}

// Releases the counts instead of deleting, so a signal that something else has retained lives on.
TFreqSweepInstrument::~TFreqSweepInstrument() {
  m_ampSignal->Release();
  m_phaseSignal->Release();
  m_freqSignal->Release();
}

// Null without a frame and also for a frame of another kind, so each caller tests the result.
FreqSweepFrame* TFreqSweepInstrument::SweepFrame() const {
  return dynamic_cast<FreqSweepFrame*>(Frame());
}

void TFreqSweepInstrument::LoadFrame() {
  if (FreqSweepFrame* frame = SweepFrame()) frame->LoadFromInstrument(Project());
}

void TFreqSweepInstrument::AttachFrame() {
  AttachHolderFrame();
  LoadFrame();
}

// Only a sweep driven by the renamed part is touched. The frame's selection is moved along with
// the field, or the next FrameToModel could bring the old name back.
void TFreqSweepInstrument::RenamePart(std::string_view oldName, std::string_view newName) {
  if (!platform::IEquals(sourceName, oldName)) return;
  sourceName = newName;
  if (FreqSweepFrame* frame = SweepFrame()) frame->SelectSourcePart(newName);
  SetTitle("");
}

void TFreqSweepInstrument::RenameNode(std::string_view oldName, std::string_view newName) {
  // All four are compared without stopping at a match, because one node may serve several
  // terminals, such as both references.
  for (CString* node : {&inputNodePos, &inputNodeRef, &outputNodePos, &outputNodeRef})
    if (platform::IEquals(*node, oldName)) *node = newName;
  // The caption may be built from the node names, so it is set again once they have changed.
  SetTitle("");
}

void TFreqSweepInstrument::TakeValues(CSimulationResult* result) {
  if (!result) return;
  CResultSimIF* simIF = result->GetSimIF();
  // Results of other runs are left alone, and the last measured point stays as it is.
  if (!simIF || !simIF->IsFreqSweepInstrumentRun()) return;
  // A fallback for a result without a usable "freq" signal; otherwise the signal's newest value
  // replaces it.
  m_measuredFrequency = frequency;
  m_pointUnshown = true;
  if (TQVSignal* f = result->FindSignal("freq"); f && f->GetLength() > 0)
    m_measuredFrequency = f->GetReal(LastIndex(*f));
  m_amplitude = 0.0;
  m_phase = 0.0;
  // The amplitude comes from the first source that works: the complex base signal, the difference
  // of two node signals, or the magnitude signal. If none does, it stays 0.
  TQVSignal* base = baseSigTitle.empty() ? nullptr : result->FindSignal(baseSigTitle);
  // A node pair's voltage is no vector of the engine: v(a) - v(b) of its two node signals.
  double re = 0.0, im = 0.0;
  bool haveBase = false;
  if (base && base->GetLength() > 0) {
    const int i = LastIndex(*base);
    re = base->GetReal(i);
    im = base->GetImag(i);
    haveBase = true;
  } else if (std::string a, b; NodePairOf(baseSigTitle, a, b)) {
    TQVSignal* va = result->FindSignal("v(" + a + ")");
    TQVSignal* vb = result->FindSignal("v(" + b + ")");
    if (va && vb && va->GetLength() > 0 && vb->GetLength() > 0) {
      // Each signal is read at its own last point, as their lengths need not be equal. The
      // subtraction is done on the real and imaginary parts, since a difference of magnitudes
      // would lose the phase between the nodes.
      const int i = LastIndex(*va), j = LastIndex(*vb);
      re = va->GetReal(i) - vb->GetReal(j);
      im = va->GetImag(i) - vb->GetImag(j);
      haveBase = true;
    }
  }
  // A base value of 3 + 4i gives an amplitude of 5.
  if (haveBase) {
    m_amplitude = std::hypot(re, im);
  } else if (TQVSignal* mag = magSigTitle.empty() ? nullptr : result->FindSignal(magSigTitle)) {
    m_amplitude = mag->GetReal(LastIndex(*mag));
  }
  // A phase signal with data is used as it stands. Otherwise the angle is computed from the base
  // value in degrees, between -180 and 180: 3 + 4i gives about 53.13. With neither, the phase
  // stays 0.
  TQVSignal* ph = phSigTitle.empty() ? nullptr : result->FindSignal(phSigTitle);
  if (ph && ph->GetLength() > 0)
    m_phase = ph->GetReal(LastIndex(*ph));
  else if (haveBase)
    m_phase = std::atan2(im, re) * 360.0 / (2.0 * std::numbers::pi);
}

void TFreqSweepInstrument::ComputeAndShow() {
  FreqSweepFrame* frame = SweepFrame();
  // While the frame is missing or collapsed the flag stays up, so the newest point is still shown
  // by a later call. The test for a frequency above 0 also holds back the zeros ResetAtRunStart
  // leaves.
  if (frame && !IsCollapsed() && m_measuredFrequency > 0 && m_pointUnshown) {
    frame->SetValue(m_measuredFrequency, m_phase, m_amplitude);
    m_pointUnshown = false;
  }
}

// Lowering the flag matters as much as the zeros: a point left over from the last run would
// otherwise be plotted in the new one.
void TFreqSweepInstrument::ResetAtRunStart() {
  m_measuredFrequency = m_amplitude = m_phase = 0.0;
  m_pointUnshown = false;
  for (TQVSignal* s : {m_ampSignal, m_phaseSignal}) s->SetDataCount(0);
}

void TFreqSweepInstrument::ModelToFrame() {
  LoadFrame();
  SetTitle("");
}

void TFreqSweepInstrument::FrameToModel() {
  FreqSweepFrame* frame = SweepFrame();
  FreqSweepControls c;
  // Nothing is stored unless the whole read succeeds.
  if (!frame || !frame->ReadSweepControls(c)) return;
  // For a part-bound sweep the nodes are the part's, set by ReapplyNodes, so the frame's entries
  // for them and for the source are not taken.
  if (!m_usePart) {
    inputNodePos = c.inputNodePos;
    inputNodeRef = c.inputNodeRef;
    outputNodePos = c.outputNodePos;
    outputNodeRef = c.outputNodeRef;
    sourceName = c.sourceName;
    UseSourcePart = c.useSourcePart;
  }
  ampMin = c.ampMin;
  ampMax = c.ampMax;
  phMin = c.phMin;
  phMax = c.phMax;
  xMin = c.xMin;
  xMax = c.xMax;
  ampAuto = c.ampAuto;
  phAuto = c.phAuto;
  xAuto = c.xAuto;
  sourceAmp = c.sourceAmp;
  sourceOffset = c.sourceOffset;
  YinDB = c.yInDB;
  xlinear = c.xLinear;
  fStart = c.fStart;
  fStop = c.fStop;
  stepSize = c.stepSize;
  // The cast drops a fraction: 10.7 steps become 10.
  stepsPerInterval = static_cast<int>(c.stepsPerInterval);
  stepBy = c.stepBy;
  mode = c.mode;
  resolution = c.resolution;
}

// Looks for the part named by the title in every schematic of the project, skipping those without
// a usable control. If several answer, the last one listed wins.
void TFreqSweepInstrument::ReapplyNodes() {
  CCircuitProject* project = Project();
  if (project)
    for (CCktDoc* doc : project->m_schematics) {
      SchematicControl* c = doc ? doc->Ctl() : nullptr;
      if (!c || !*c) continue;
      // The order is the part's pin order: pins 0 and 1 are the input and its reference, 2 and 3
      // the output and its reference. A pin with an empty name keeps the node it had.
      CString* nodes[] = {&inputNodePos, &inputNodeRef, &outputNodePos, &outputNodeRef};
      for (int n = 0; n < 4; ++n)
        if (CString name = c->GetNodeName(m_title, n); !name.empty()) *nodes[n] = name;
    }
  if (FreqSweepFrame* frame = SweepFrame()) frame->EnableRun();
}

CString TFreqSweepInstrument::WriteText() const {
  std::string out = "(FreqSweepInstrument " + std::string(WriteCommonText());
  out += QuotedProp("magSigTitle", magSigTitle);
  out += QuotedProp("phSigTitle", phSigTitle);
  out += QuotedProp("baseSigTitle", baseSigTitle);
  out += QuotedProp("inputNodePos", inputNodePos) + " " + QuotedProp("inputNodeRef", inputNodeRef);
  out += QuotedProp("outputNodePos", outputNodePos) + " " +
         QuotedProp("outputNodeRef", outputNodeRef);
  out += QuotedProp("sourceName", sourceName);
  // Only set flags are written, so ClearBeforeRead has to run before the properties are applied,
  // or a flag already on would stay on.
  if (UseSourcePart) out += PlainProp("UseSourcePart", "1");
  if (YinDB) out += PlainProp("YinDB", "1");
  if (xlinear) out += PlainProp("xlinear", "1");
  out += " " + PlainProp("sourceAmp", NumberText(sourceAmp));
  out += " " + PlainProp("sourceOffset", NumberText(sourceOffset));
  out += " " + PlainProp("fStart", NumberText(fStart));
  out += " " + PlainProp("fStop", NumberText(fStop));
  out += " " + PlainProp("stepSize", NumberText(stepSize));
  out += " " + PlainProp("stepBy", stepBy);
  out += " " + PlainProp("stepsPerInterval", std::to_string(stepsPerInterval));
  out += " " + QuotedProp("mode", mode);
  out += " " + PlainProp("resolution", std::to_string(resolution));
  out += " " + QuotedProp("ampMax", ampMax);
  out += " " + QuotedProp("ampMin", ampMin);
  out += " " + QuotedProp("phMax", phMax);
  out += " " + QuotedProp("phMin", phMin);
  out += " " + QuotedProp("xMax", xMax);
  out += " " + QuotedProp("xMin", xMin);
  if (ampAuto) out += PlainProp("ampAuto", "1");
  if (phAuto) out += PlainProp("phAuto", "1");
  if (xAuto) out += PlainProp("xAuto", "1");
  return out + ")";
}

void TFreqSweepInstrument::ClearBeforeRead() {
  // A flag's key present sets it, whatever its value; an absent one leaves it off.
  UseSourcePart = YinDB = xlinear = ampAuto = phAuto = xAuto = false;
}

bool TFreqSweepInstrument::ApplyKindProperty(const CProp& prop) {
  const CString& n = prop.m_name;
  auto is = [&n](std::string_view name) { return platform::IEquals(n, name); };
  const CValue& v = prop.m_value;
  struct TextKey {
    const char* name;
    CString* field;
  };
  // Each text setting pairs its key with its field. A new one needs an entry here and a line in
  // WriteText, or it will not survive saving and loading.
  const TextKey texts[] = {
      {"magSigTitle", &magSigTitle},     {"phSigTitle", &phSigTitle},
      {"baseSigTitle", &baseSigTitle},   {"inputNodePos", &inputNodePos},
      {"inputNodeRef", &inputNodeRef},   {"outputNodePos", &outputNodePos},
      {"outputNodeRef", &outputNodeRef}, {"sourceName", &sourceName},
      {"stepBy", &stepBy},               {"mode", &mode},
      {"ampMax", &ampMax},               {"ampMin", &ampMin},
      {"phMax", &phMax},                 {"phMin", &phMin},
      {"xMax", &xMax},                   {"xMin", &xMin},
  };
  for (const TextKey& k : texts)
    if (is(k.name)) {
      *k.field = PropText(prop);
      return true;
    }
  struct FlagKey {
    const char* name;
    bool* field;
  };
  const FlagKey flags[] = {{"UseSourcePart", &UseSourcePart}, {"YinDB", &YinDB},
                           {"xlinear", &xlinear},             {"ampAuto", &ampAuto},
                           {"phAuto", &phAuto},               {"xAuto", &xAuto}};
  for (const FlagKey& k : flags)
    if (is(k.name)) {
      *k.field = true;
      return true;
    }
  // The numbers are handled one by one because they differ: fStart also sets the current
  // frequency, and the two counts pass through WholeNumber. The final false tells the caller that
  // the key is not one of this kind's.
  if (is("sourceAmp"))
    sourceAmp = v.GetDouble();
  else if (is("sourceOffset"))
    sourceOffset = v.GetDouble();
  else if (is("fStart"))
    frequency = fStart = v.GetDouble();
  else if (is("fStop"))
    fStop = v.GetDouble();
  else if (is("stepSize"))
    stepSize = v.GetDouble();
  else if (is("stepsPerInterval"))
    stepsPerInterval = WholeNumber(v);
  else if (is("resolution"))
    resolution = WholeNumber(v);
  else
    return false;
  return true;
}

void TFreqSweepInstrument::SetTitle(std::string_view text) {
  TInstrument::SetTitle(text);
  CaptionFrame(Caption());
}

void TFreqSweepInstrument::RefreshFrame() {
  if (InstrumentFrame* frame = Frame()) frame->FillNodeLists();
}

// A title replaces the node text altogether, so a renamed node shows in the caption of an untitled
// sweep only.
CString TFreqSweepInstrument::Caption() const {
  if (!m_title.empty()) return m_title;
  return "Frequency plotter(in:" + NodePairText(inputNodePos, inputNodeRef) + "), (out:" +
         NodePairText(outputNodePos, outputNodeRef) + ")";
}

}  // namespace zantrax
