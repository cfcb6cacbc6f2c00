// The signals a run is expected to produce, made before the engine delivers a value: the index
// signal, net voltages, source and ammeter currents, probe and voltmeter readings, the digital
// signals of digital parts and the noise outputs.
#include "platform/Assert.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/expressions/expr.h"
#include "zantrax/expressions/Functions.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zantrax {

namespace {

// Codes for CFunctionalExpression in CreateVoltmeterSignal: the first is used with one argument to
// negate it, the second with two to subtract the second from the first.
constexpr int kFnAddInverseCode = 0;
constexpr int kFnSubtractCode = 21;

// Without an analysis the results count as real.
bool Complex(const CSimulationResult& r) {
  return r.GetSimulation() && r.GetSimulation()->HasComplexResults();
}

// Finds the preset result set for the same type of analysis. It is null without a simulation
// interface, with a type code outside the presets or with an empty slot.
CSimulationResult* Reference(const CSimulationResult& r) {
  CResultSimIF* simIF = r.GetSimIF();
  const int code = r.GetTypeCode();
  if (!simIF || code < 0 || code >= simIF->GetPresetDocCount()) return nullptr;
  CSimResParent* preset = simIF->GetPresetDoc(code);
  return preset ? preset->GetSimResult() : nullptr;
}

// A signal made with the attributes of its namesake in the reference result set.
TQVSignal* Make(CSimulationResult& r, const CString& title, const CString& spice,
                const CString& text, bool display, bool isMeter, bool isPrimitive,
                CVirtualExpression* expression) {
  // Stays null when no signal was made, which is why callers test what Make returns.
  TQVSignal* out = nullptr;
  CreateResultSignal(r, title, spice, text, display, isMeter, isPrimitive, out, expression);
  if (out) CopyAttributesFromNamesake(Reference(r), *out);
  return out;
}

// The magnitude and phase views of a meter's or marker's reading, shown as the meter and marker
// settings say.
void Views(CSimulationResult& r, const CString& title, const CString& base, const CString& argument,
           CVirtualExpression* leaf) {
  const ComplexViewSettings v = MeterViewSettings(r);
  TQVSignal* magnitude = nullptr;
  TQVSignal* phase = nullptr;
  CreateMagnitudePhaseSignals(r, Reference(r), title, base, argument, v.bothViews, v.showMagnitude,
                              v.inDecibels, v.showPhase, v.inDegrees, true, magnitude, phase, leaf);
  // With both views made, each one's own setting decides whether it shows; otherwise the display
  // is left as it was created.
  if (!v.bothViews) return;
  if (magnitude) magnitude->SetDisplay(v.showMagnitude);
  if (phase) phase->SetDisplay(v.showPhase);
}

// The signal's tree for the name, else a new vector leaf.
CVirtualExpression* LeafFor(CSimulationResult& r, const CString& name, const CString& spice) {
  // Taking the existing tree lets a probe read the same data as the signal already listed under
  // that name.
  if (CVirtualExpression* leaf = r.FindSignalLeaf(name)) return leaf;
  return new CSimulationVector(&r, name, spice, Complex(r));
}

bool Contains(std::string_view s, std::string_view part) {
  return s.find(part) != std::string_view::npos;
}

}  // namespace

// Throws away the old signals and builds the expected ones for the current analysis. Analyses
// using circuit variables get the full set from BuildDerivedSignals, and the two noise analyses
// get a fixed pair of outputs. Without an analysis or a project the list stays empty.
void CSimulationResult::ResetSignals(CResultProject* projectIn) {
  for (TQVSignal* s : m_signals)
    if (s) s->Release();
  // The title map holds ids into this list, so the maps are cleared together with it.
  m_signals.RemoveAll();
  m_titleMap.clear();
  m_spiceMap.clear();
  CResultProject* project = projectIn ? projectIn : (m_doc ? m_doc->GetProject() : nullptr);
  CResultAnalysis* analysis = m_simulation;
  if (analysis && project) {
    if (analysis->GetUseCircuitVariables()) {
      BuildDerivedSignals();
    } else if (m_simIF && (analysis == m_simIF->GetSimulation(ResultType::kNoise) ||
                           analysis == m_simIF->GetSimulation(ResultType::kIntegratedNoise))) {
      // The branch admits just the two noise analyses, so whatever is not the spectrum is the
      // integrated one. It gets inoise_total and onoise_total, the other the two spectrum names.
      const bool integrated = analysis != m_simIF->GetSimulation(ResultType::kNoise);
      if (integrated) analysis->SetShowTransposed(true);
      const int code = GetTypeCode();
      // The noise signals are made just when there is a preset document to take their attributes
      // from.
      if (code >= 0 && code < m_simIF->GetPresetDocCount() && m_simIF->GetPresetDoc(code)) {
        static const char* const kSpectrum[] = {"inoise_spectrum", "onoise_spectrum"};
        static const char* const kTotal[] = {"inoise_total", "onoise_total"};
        for (const char* name : integrated ? kTotal : kSpectrum)
          Make(*this, name, name, name, true, true, true, nullptr);
      }
    }
  }
  if (analysis) analysis->SetUpdatedPlots(false);
}

// Builds the index signal, then the net voltages, then what the parts call for. Nets come before
// parts, so that probes and voltmeters can look for a net's signal before making a vector of their
// own.
void CSimulationResult::BuildDerivedSignals() {
  CResultProject* project = m_doc ? m_doc->GetProject() : nullptr;
  if (!project) return;
  bool ammeter = false, voltmeter = false, digitalOutput = false;
  // The marks are cleared for the time of the scan and set from what it found at the end.
  project->SetMeterMarks(false, false, false);
  const bool complex = Complex(*this);

  // The index signal.
  const CString n = GetIndexVectorName();
  if (!n.empty() && !platform::IEquals(n, "unused")) {
    auto* index = new TQVSignal;
    index->text = n;
    index->IsPrimitive = 1;
    index->SetTitle(n, true);
    index->SetXAxis(true);
    const CString lower = platform::AsciiLower(n);
    index->SetSpiceName(lower);
    index->SetSourceName(lower);
    index->SetUnitsFromName(lower);
    if (m_doc) index->runIndices = m_doc->GetRunIndices16();
    index->Retain();
    const int id = m_doc ? m_doc->AddSignal(index) : AddSignal(index);
    if (id < 0) {
      // When the signal is refused, this gives back the reference taken above.
      index->Release();
    } else {
      index->SetHasData(true);
      AssignSignalColor(index);
      // The lower-case full title serves as map key and as the vector's name. The vector is real
      // even in a complex analysis.
      const CString full = platform::AsciiLower(index->GetFullTitle());
      m_titleMap.emplace(full, id);
      index->SetExpression(new CSimulationVector(this, full, full, false));
    }
  }

  for (const ResultNet& net : project->GetNets()) {
    // Ground, nameless nets and digital nets get no voltage signal.
    if (net.name == "0" || net.name.empty() || net.digital) continue;
    const CString t = "v(" + net.name + ")";
    // Net voltages start hidden and marked as without data; a marker or probe that finds one by
    // title turns both around.
    if (TQVSignal* s = Make(*this, t, t, t, false, false, true, nullptr)) s->SetHasData(false);
  }

  // The tests below are independent, so one part may add several signals. Titles come from the
  // part's name, while currents are read under its spiceName: a source R2 with spiceName VR2 is
  // titled i(r2) and reads i(vr2).
  for (const ResultPart& part : project->GetParts()) {
    if (part.name.empty()) continue;
    const CString r = part.name;
    const CString rl = platform::AsciiLower(r);
    const int k = static_cast<int>(part.nodes.size());
    const CString node0 = k > 0 ? part.nodes[0] : CString();
    const CString node1 = k > 1 ? part.nodes[1] : CString();
    const CString current = "i(" + platform::AsciiLower(part.spiceName) + ")";
    if (part.isVSource) Make(*this, "i(" + rl + ")", current, current, false, false, true, nullptr);
    if (part.isAmmeter) {
      ammeter = true;
      const CString title = "i(" + rl + ")";
      // In a complex analysis the plain current is hidden, and the magnitude and phase views stand
      // in for it.
      if (TQVSignal* s = Make(*this, title, current, current, !complex, true, true, nullptr)) {
        if (complex) Views(*this, title, current, current, s->GetExpression());
        s->isMeter = 1;
        s->SetHasData(true);
      }
    }
    if (part.isMarkerProbe) {
      const CString sp = platform::AsciiLower("v(" + node0 + ")");
      const CString title = "v(" + rl + ")";
      // The title may be taken already, for instance by a net of the same name. That signal is
      // then shown instead of a second one being made, and a complex analysis still adds the
      // views.
      TQVSignal* found = FindSignal(title);
      if (found) {
        found->SetHasData(true);
        found->SetDisplay(true);
      }
      if (!found || complex) {
        CVirtualExpression* leaf = LeafFor(*this, sp, sp);
        if (!found) Make(*this, title, sp, sp, !complex, true, true, leaf);
        if (complex) Views(*this, title, sp, sp, leaf);
      }
    }
    bool digitalProbe = false;
    // Makes the signal of a probe from its text. A title already listed is just shown and marked
    // as having data, so repeated probes do not add duplicates.
    auto analogProbe = [&](const CString& title, const CString& p) {
      TQVSignal* found = FindSignal(title);
      if (found) {
        found->SetHasData(true);
        found->SetDisplay(true);
      }
      if (found) return;
      CVirtualExpression* leaf = LeafFor(*this, p, p);
      const std::string lp = platform::AsciiLower(p);
      // Text that asks for a magnitude or phase itself needs no further views. In a complex
      // analysis "db(v(out))" is shown as it is, while "v(out)" is hidden and gets the views. In a
      // real one "v(out)" is shown and "db(v(out))" stays hidden.
      const bool view = Contains(lp, "db(") || Contains(lp, "mag(") || Contains(lp, "ph(") ||
                        Contains(lp, "ph_deg(");
      const bool display = (!complex && !view) || (complex && view);
      Make(*this, title, p, p, display, true, false, leaf);
      if (complex && !view) Views(*this, title, p, p, leaf);
    };
    if (part.isVoltageProbe) {
      const CString& p = part.probeText;
      // Both parentheses must come after the first character: "v(out)" is analog, while plain
      // "out" names a digital signal.
      const bool analog = p.size() > 1 && p.find('(', 1) != std::string::npos &&
                          p.find(')', 1) != std::string::npos;
      if (analog)
        analogProbe(rl, p);
      else
        digitalProbe = true;
    }
    if (part.isCurrentProbe) analogProbe(r, part.probeText);
    if (part.isDigitalMarker || part.isDigitalPort || part.isXPort || digitalProbe) {
      // The digital document is made when the first digital part turns up, so purely analog
      // circuits have none. It must exist before the next call, which returns without doing
      // anything if there is none.
      if (m_doc && !m_doc->m_digitalDoc) {
        auto* digital = new CDigitalSimResDoc;
        digital->SetProject(project);
        m_doc->SetDigitalDoc(digital);
      }
      if (CResultApp* app = ResultsContext::Get().app)
        app->CreateDigitalPartSignals(m_doc, part, part.isDigitalInput);
    }
    // Only ports that are not inputs count as digital outputs for the meter marks.
    if (part.isDigitalPort && !part.isDigitalInput) digitalOutput = true;
    if (part.isVoltmeter) {
      voltmeter = true;
      CreateVoltmeterSignal(r, part.spiceName, node0, node1);
    }
  }
  project->SetMeterMarks(ammeter, voltmeter, digitalOutput);
  // An operating point shows everything, including the net voltages hidden above.
  if (GetTypeCode() == ResultType::kOperatingPoint)
    for (TQVSignal* s : m_signals)
      if (s) s->SetDisplay(true);
}

// Works out the reading from the two nodes: a grounded second node gives the first node's voltage,
// a grounded first node gives the second's negated, and otherwise it is the difference. An empty
// node name counts as ground.
void CSimulationResult::CreateVoltmeterSignal(const CString& r, const CString&,
                                              const CString& node0, const CString& node1) {
  const CString title = "v(" + r + ")";
  const bool complex = Complex(*this);
  CString e;
  CVirtualExpression* expression = nullptr;
  if (node1 == "0" || node1.empty()) {
    e = platform::AsciiLower("v(" + node0 + ")");
    expression = FindSignalLeaf(e);
    // Results named by their nodes (a netlist's) hold the node's voltage under the bare name.
    if (!expression && !node0.empty()) expression = FindSignalLeaf(node0);
    // A node the result set of an analysis has not listed (the nets of a circuit not run yet)
    // is read by a vector of its own: only a meter with both sides on ground is shorted out.
    if (!expression && m_simulation && !node0.empty() && node0 != "0")
      expression = LeafFor(*this, e, e);
    // What remains here is mainly a meter with both sides on ground; it gets the message and no
    // signal.
    if (!expression) {
      platform::ShowMessage("Illegal voltmeter configuration.  Check if it is shorted out.",
                            "Warning", platform::Buttons::Ok, platform::Icon::Warning);
      return;
    }
  } else if (node0 == "0" || node0.empty()) {
    e = "-v(" + node1 + ")";
    auto* negation = new CFunctionalExpression(this, title, kFnAddInverseCode);
    // The vector is titled v(node) but reads the bare node name, as in the difference below.
    negation->AddArg(LeafFor(*this, "v(" + node1 + ")", node1));
    expression = negation;
  } else {
    e = "(v(" + node0 + ")-v(" + node1 + "))";
    auto* difference = new CFunctionalExpression(this, title, kFnSubtractCode);
    // The order of the arguments sets the sign: nodes a and b read as v(a) minus v(b), the same as
    // the text built for the signal.
    difference->AddArg(LeafFor(*this, "v(" + node0 + ")", node0));
    difference->AddArg(LeafFor(*this, "v(" + node1 + ")", node1));
    expression = difference;
  }
  ZX_ASSERT(m_simulation);
  if (!m_simulation) return;
  // In a complex analysis the plain reading stays hidden, and the views made from the same
  // expression are shown as the meter settings say.
  TQVSignal* s = Make(*this, title, e, e, !complex, true, false, expression);
  if (!s) return;
  s->SetComplex(complex);
  if (complex) Views(*this, title, e, e, expression);
  s->isMeter = 1;
  s->IsPrimitive = 0;
}

}  // namespace zantrax
