// The swept-sine measurements of the frequency-sweep instrument: magnitude and phase of the
// response over one period (after every completed period of a transient run) and over the
// whole run (at its end), the sweep signals they fill, and the settling loop that records a
// frequency and retunes the driving sine.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/parser/parser.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// A counted signal the caller releases.
TQVSignal* NewSignal(const CString& title, const CString& spiceName) {
  auto* s = new TQVSignal(title, spiceName);
  s->Retain();
  return s;
}

// The signals one measurement works with. The response is released by the caller when temp.
struct SweepSignals {
  CSimulationResult* q = nullptr;      // the run's result set
  CSimulationResult* sweep = nullptr;  // the sweep results document's result set
  TQVSignal* freq = nullptr;
  TQVSignal* response = nullptr;
  bool temporaryResponse = false;
  TQVSignal* magnitude = nullptr;
  TQVSignal* phase = nullptr;
  ~SweepSignals() {
    if (temporaryResponse && response) response->Release();
  }
};

TQVSignal* FindOrMakeFrequencySignal(CSimulationResult& s) {
  if (TQVSignal* freq = s.FindSignal("freq")) return freq;
  TQVSignal* freq = NewSignal("freq", "freq");
  freq->SetTitle("freq", true);
  freq->SetData(new CComplexVector);
  if (s.AddSignal(freq) < 0) freq->Release();
  freq = s.FindSignal("freq");
  if (!freq) freq = s.FindOrCreateSignal("freq", "freq", 0, true, false, -1);
  if (!freq) return nullptr;
  freq->SetXAxis(true);
  // Its own index signal, holding no count on itself.
  if (freq->GetIndexSignal() != freq) {
    freq->SetIndexSignal(nullptr);
    freq->indexSignal = freq;
  }
  freq->indexname = CString();
  return freq;
}

TQVSignal* FindOrMakeSweepSignal(CSimulationResult& s, const CString& title, TQVSignal* freq) {
  if (title.empty()) return nullptr;
  if (TQVSignal* found = s.FindSignal(title)) return found;
  TQVSignal* signal = NewSignal(title, CString());
  signal->SetDisplay(true);
  signal->SetIndexSignal(freq);
  if (s.AddSignal(signal) < 0) {
    signal->Release();
    return nullptr;
  }
  return signal;
}

// The window's offsets from t0 (REF, titled after the index signal) and the response's
// values at the same samples (WIN, indexed by REF); both counted, released by the caller.
void BuildWindow(TQVSignal& index, TQVSignal& response, double t0, double width, TQVSignal*& ref,
                 TQVSignal*& win) {
  ref = NewSignal(index.GetFullTitle(), CString());
  ref->AppendWindowOffsets(index, width, t0);
  win = NewSignal(response.GetFullTitle(), CString());
  win->AppendWindow(response, index, width, t0);
  win->SetIndexSignal(ref);
}

// The last sample of the tree's value, 0 when it gives none.
double LastValueOf(CSimulationResult* q, const CString& expressionText, bool& parsed) {
  CParser parser(static_cast<const CTypedPtrArray<TQVSignal>*>(nullptr), q);
  CString text = expressionText;
  CVirtualExpression* tree = parser.ParseIntoDataVector(text, false);
  parsed = tree != nullptr;
  if (!tree) return 0.0;
  tree->Retain();
  double value = 0.0;
  if (CVirtualData* data = tree->Evaluate())
    if (data->GetLength() > 0) value = data->GetReal(data->GetLength() - 1);
  tree->Release();
  return value;
}

}  // namespace

void FreqSweepInstrument::NextFrequency() {
  const int steps = stepsPerInterval > 0 ? stepsPerInterval : 1;
  if (platform::IEquals(stepBy, "Octave"))
    frequency *= std::exp(std::log(2.0) / steps);
  else if (platform::IEquals(stepBy, "Linear"))
    frequency += stepSize;
  else if (platform::IEquals(stepBy, "Decade"))
    frequency *= std::exp(std::log(10.0) / steps);
  else
    return;  // no step of its own: the sweep's run refuses such a type
  // A product of rounded factors lands a hair past the last grid point (1 kHz to 10 kHz by
  // decades in 2 steps gives 10000.000000000002), which would lose that point.
  if (std::fabs(frequency - fStop) <= 1e-9 * std::fabs(fStop)) frequency = fStop;
}

// Steps 1 to 3 of both measurements: the re-binding, the sweep results document and the four
// signals. False when D has no result set or no instrument is there to read.
static bool SetUpSweep(CIPCSrvDoc& session, CSimResParent* d, bool makeSweepDoc,
                       FreqSweepInstrument& instrument, SweepSignals& out) {
  if (!d || !d->GetSimResult()) return false;
  CSimulationResult* q = d->GetSimResult();
  CRunSession* runSession = q->GetDoc() ? q->GetDoc()->GetRunSession() : nullptr;
  q->SetDoc(d);
  CSimResParent* sweepDoc = d->m_parent;
  if (!sweepDoc && makeSweepDoc) {
    // A result set of kind 30 in a document of kind 29, listed in the run session but not
    // made D's parent.
    sweepDoc = new CSimResParent(ResultType::kGeneral, d->m_runIndex, 0, nullptr, q->GetSimIF());
    sweepDoc->m_kind = ResultType::kACLarge;
    sweepDoc->m_analysisKind = ResultType::kACLarge;
    sweepDoc->m_runIndex = d->m_runIndex;
    if (d->m_project) sweepDoc->m_project = d->m_project;
    if (!runSession) runSession = session.GetRunSession();
    sweepDoc->Retain();
    if (runSession) runSession->AddSimResParent(sweepDoc);
    const bool listed = runSession != nullptr;
    sweepDoc->Release();  // the run session holds it; without one nothing would
    if (!listed) return false;
  }
  if (!sweepDoc) sweepDoc = d;
  CSimulationResult* s = sweepDoc->GetSimResult();
  if (!s) return false;
  out.q = q;
  out.sweep = s;
  out.freq = FindOrMakeFrequencySignal(*s);
  const CString base = instrument.baseSigTitle;
  out.response = base.empty() ? nullptr : q->FindSignal(base);
  if (!out.response && !base.empty()) {
    out.response = NewSignal(base, base);
    out.temporaryResponse = true;
    out.response->text = base;
    out.response->SetResult(q);
    out.response->EvaluateFromScratch(false);
  }
  out.magnitude = FindOrMakeSweepSignal(*s, instrument.magSigTitle, out.freq);
  out.phase = FindOrMakeSweepSignal(*s, instrument.phSigTitle, out.freq);
  return true;
}

static void AppendFrequency(TQVSignal* freq, double f) {
  if (!freq) return;
  double last = 0.0;
  if (!freq->GetNewestReal(last)) last = 0.0;
  if (f > last) freq->AddReal(f);
}

bool CIPCSrvDoc::MeasureSweptSinePeriod(CSimResParent* d, double f, double period, double t0,
                                        double& magnitude, double& phase) {
  (void)period;
  FreqSweepInstrument* instrument = m_simIF ? m_simIF->GetFreqSweepInstrument() : nullptr;
  if (!instrument || !(f > 0.0)) return false;
  SweepSignals sig;
  if (!SetUpSweep(*this, d, false, *instrument, sig)) return false;
  const double T = 1.0 / f;
  AppendFrequency(sig.freq, f);
  TQVSignal* index = sig.q->GetIndexSignal();
  if (!index || !sig.response) return false;
  TQVSignal* ref = nullptr;
  TQVSignal* win = nullptr;
  BuildWindow(*index, *sig.response, t0, T, ref, win);
  const double m = (win->GetRealMaximum() - win->GetRealMinimum()) * 0.5;
  const double level = win->GetAverage();
  double t1 = 0.0;
  int at = -1;
  const bool crossed = win->GetLength() > 1 && FindCrossingValue(*win, *ref, level, t1, at);
  win->Release();
  ref->Release();
  if (!crossed) return false;
  magnitude = m;
  phase = t1 / T * -360.0;
  return true;
}

bool CIPCSrvDoc::MeasureSweptSineRun(CSimResParent* d, double f, double period) {
  (void)period;
  FreqSweepInstrument* instrument = m_simIF ? m_simIF->GetFreqSweepInstrument() : nullptr;
  if (!instrument || !(f > 0.0)) return false;
  SweepSignals sig;
  if (!SetUpSweep(*this, d, true, *instrument, sig)) return false;
  const double T = 1.0 / f;
  TQVSignal* index = sig.q->GetIndexSignal();
  if (sig.freq) {
    const int n = index ? index->GetLength() : 0;
    const double first = n > 0 ? index->GetReal(0) : 0.0;
    const double last = n > 0 ? index->GetReal(n - 1) : 0.0;
    const double span = last - first;
    // A run without a time span, or a source without amplitude, gives no ratio to record.
    if (!(span > 0.0) || instrument->sourceAmp == 0.0 || !sig.response) return false;
    AppendFrequency(sig.freq, f);
    // The last two whole periods of the run, counted from its first time value.
    const double periods = std::floor(span / T - 2.0 + 1e-9);
    if (periods < 0.0) return false;
    const double t0 = first + periods * T;

    const int k = m_simIF->GetRunIndex();
    const CString base = instrument->baseSigTitle;
    // The run's vectors by their run-index suffix; a run whose signals carry none (a run of
    // its own) by their bare names.
    auto measure = [&](bool suffixed, double& mean, double& rms) {
      const CString vector =
          suffixed ? CString(platform::FormatC("%s[%i]", base.c_str(), k)) : base;
      const CString time = suffixed ? CString(platform::FormatC("time[%i]", k)) : CString("time");
      bool parsed = false;
      mean = LastValueOf(sig.q, platform::FormatC("integral(%s, %s)", vector.c_str(), time.c_str()),
                         parsed) /
             span;
      rms = 0.0;
      if (parsed)
        rms = LastValueOf(
            sig.q, platform::FormatC("rms(diff(%s, %f), %s)", vector.c_str(), mean, time.c_str()),
            parsed);
      return parsed;
    };
    double mean = 0.0, rms = 0.0;
    if (!measure(true, mean, rms)) measure(false, mean, rms);

    TQVSignal* ref = nullptr;
    TQVSignal* win = nullptr;
    BuildWindow(*index, *sig.response, t0, 2.0 * T, ref, win);
    double t1 = 0.0, t2 = 0.0;
    int position = -1;
    bool ok = win->GetLength() > 1 && FindCrossingValue(*win, *ref, mean, t1, position) &&
              FindNextCrossingValue(*win, *ref, mean, t2, position);
    win->Release();
    ref->Release();
    if (!ok) return false;
    const double x1 = t1 / T;
    const double x2 = (t2 - T) / T;
    if (std::fabs(x1 - x2) > 0.01) return false;
    if (TQVSignal* phaseSignal = sig.sweep->FindSignal(instrument->phSigTitle))
      phaseSignal->AddReal(-360.0 * x2);
    if (TQVSignal* magnitudeSignal = sig.sweep->FindSignal(instrument->magSigTitle))
      magnitudeSignal->AddReal(rms / instrument->sourceAmp);
  }
  instrument->TakeValues(sig.sweep);
  instrument->ComputeAndShow();
  return true;
}

void CIPCSrvDoc::SweptSineBegin(CSimulationResult* r) {
  FreqSweepInstrument* instrument = m_simIF->GetFreqSweepInstrument();
  CSimResParent* doc = r ? r->GetDoc() : nullptr;
  const bool kind29 = doc && doc->m_kind == ResultType::kACLarge;
  if (!instrument || !doc || !(m_simIF->IsFreqSweepRun() || kind29)) return;
  const double f = kind29 ? instrument->fStart : instrument->frequency;
  // A sweep starting at its first frequency measures afresh: the count and the histories of a
  // sweep reset or stopped before its last point settled would otherwise make the stale phase
  // the first measurement's reference.
  if (kind29 || instrument->frequency == instrument->fStart) {
    SessionStreamState& st = StreamState();
    const SessionStreamState fresh;
    st.sweptSineCount = 0;
    std::copy(std::begin(fresh.magnitude), std::end(fresh.magnitude), st.magnitude);
    std::copy(std::begin(fresh.phase), std::end(fresh.phase), st.phase);
  }
  if (f > 0.0) m_app.Engine().SetBreakpoint(1.0 / f, 0);
}

void CIPCSrvDoc::SweptSineStep(CSimulationResult* r, bool bindingPass) {
  FreqSweepInstrument* instrument = m_simIF->GetFreqSweepInstrument();
  CSimResParent* doc = r ? r->GetDoc() : nullptr;
  const bool kind29 = doc && doc->m_kind == ResultType::kACLarge;
  if (!instrument || !doc || !(m_simIF->IsFreqSweepRun() || kind29)) return;
  if (bindingPass) {
    if (kind29) instrument->frequency = instrument->fStart;
    r->m_windowStart = 0.0;
    r->m_period = instrument->frequency > 0.0 ? 1.0 / instrument->frequency : 0.0;
    return;
  }
  CSimulationResult* response = doc->m_parent ? doc->m_parent->GetSimResult() : nullptr;
  TQVSignal* index = r->GetIndexSignal();
  if (!response || !index || !(instrument->frequency > 0.0)) return;
  double t = 0.0;
  if (!index->GetNewestReal(t)) return;
  const int resolution = instrument->resolution > 0 ? instrument->resolution : 1;
  const double tol = r->m_period / (resolution * 10.0);
  if (t - r->m_windowStart < r->m_period - tol) return;

  SessionStreamState& st = StreamState();
  const double f = instrument->frequency;
  const double w = 1.0 / f;
  const double breakpoint = r->m_windowStart + 2.0 * r->m_period;
  if (breakpoint > t) m_app.Engine().SetBreakpoint(breakpoint, 0);
  double m = 0.0, p = 0.0;
  bool stopped = false;
  if (MeasureSweptSinePeriod(doc, f, r->m_period, r->m_windowStart, m, p)) {
    const double reference = st.sweptSineCount == 0 ? 0.0 : st.phase[2];
    while (p > reference + 180.0) p -= 360.0;
    while (p < reference - 180.0) p += 360.0;
    st.magnitude[0] = st.magnitude[1], st.magnitude[1] = st.magnitude[2], st.magnitude[2] = m;
    st.phase[0] = st.phase[1], st.phase[1] = st.phase[2], st.phase[2] = p;
    if (st.sweptSineCount <= 2) {
      ++st.sweptSineCount;
    } else {
      const double* mh = st.magnitude;
      const double* ph = st.phase;
      const double largestM = std::fmax(mh[0], std::fmax(mh[1], mh[2]));
      const double largestP = std::fmax(ph[0], std::fmax(ph[1], ph[2]));
      const int count = st.sweptSineCount;
      const double tolerance = count > 40 ? 0.2 : count > 20 ? 0.1 : count > 5 ? 0.05 : 0.02;
      const bool magnitudeMoves = std::fabs(largestM) > 0.0 &&
                                  (std::fabs(mh[1] - mh[0]) > tolerance * std::fabs(largestM) ||
                                   std::fabs(mh[2] - mh[1]) > tolerance * std::fabs(largestM));
      const bool phaseMoves =
          std::fabs(largestP) > 0.0 &&
          (std::fabs(ph[1] - ph[0]) > 20 * tolerance || std::fabs(ph[2] - ph[1]) > 20 * tolerance);
      if (magnitudeMoves || phaseMoves) {
        ++st.sweptSineCount;
      } else {
        if (TQVSignal* s = response->FindSignal(instrument->phSigTitle)) s->AddReal(p);
        if (TQVSignal* s = response->FindSignal(instrument->magSigTitle)) s->AddReal(m);
        instrument->TakeValues(response);
        instrument->ComputeAndShow();
        st.sweptSineCount = 0;
        instrument->NextFrequency();
        r->m_period = instrument->frequency > 0.0 ? 1.0 / instrument->frequency : r->m_period;
        if (instrument->frequency > instrument->fStop) {
          stopped = true;
          StopSimulation();
        } else {
          const std::string source = instrument->sourceName;
          AlterMaxStep(r->m_period / resolution);
          m_app.Engine().Alter(source, "freq", instrument->frequency);
          // The new sine starts where this window ends, the time the next window counts its
          // phase from; the engine holds at the first point past a breakpoint, so t may lie a
          // step beyond it, and a sine started at t would shift every later phase by that step.
          m_app.Engine().Alter(source, "td", r->m_windowStart + w);
        }
      }
    }
  }
  r->m_windowStart += kind29 ? r->m_period + w : w;
  // The engine holds at the next window's end too, where the next measurement and retune are
  // made, so a retune takes effect at the time it gives the new sine. Asked at a breakpoint,
  // it reaches the engine before the engine goes on.
  const double nextEnd = r->m_windowStart + r->m_period;
  if (!stopped && nextEnd > t && std::fabs(nextEnd - breakpoint) > tol)
    m_app.Engine().SetBreakpoint(nextEnd, 0);
}

}  // namespace zantrax
