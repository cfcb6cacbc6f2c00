/*
 * Turns a stream of timed voltage pairs into triggered sweeps of two traces, and derives the time
 * base and vertical scale from the signals. AddSample is the way in and drives a state machine:
 * Restart clears, Armed plots while CheckTrigger looks for a crossing, Sweeping plots for ten
 * divisions, and SweepDone arms again. On the way TrackTurningPoints gathers extremes, which
 * AutoTimeBase passes to EstimatePeriod to fit one period to the screen. Settings are read from
 * the model, where new scales are stored as well, and drawing goes through the view. The times
 * AddSample passes on count from m_resetTime.
 */
#include "zantrax/instrument_views/SmScopeAcquisition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Messages.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zantrax {

namespace {

// A third of the largest double: the difference between the positive and the negative sentinel,
// two thirds of that maximum, is still finite, where full-size values would overflow.
constexpr double kSentinel = std::numeric_limits<double>::max() / 3;

// The newest point stays at the back, which EstimatePeriod relies on when it indexes from the end;
// a full list loses its oldest point.
void Keep(std::vector<ScopeTurningPoint>& list, ScopeTurningPoint point) {
  if (list.size() >= ScopeTurningPoints::kKept) list.erase(list.begin());
  list.push_back(point);
}

void Box(const char* text) { platform::ShowMessage(text, "Error", platform::Buttons::Ok); }

}  // namespace

SmScopeAcquisition::SmScopeAcquisition(TSmallScopeInstrument& model, ScopeView& view)
    : m_model(model), m_view(view) {
  LoadFromModel();
}

// The trigger settings and AC flags are copied, so a later change in the model needs another call
// to take effect. Gains, offsets and the show flags are read from the model as samples arrive.
void SmScopeAcquisition::LoadFromModel() {
  m_trigAbove = m_model.TrigAbove;
  m_trigBelow = m_model.TrigBelow;
  m_triggerMode = m_model.m_triggerMode;
  m_acTrace1 = !m_model.UseTrace1DC;
  m_acTrace2 = !m_model.UseTrace2DC;
}

void SmScopeAcquisition::AddSample(double time, double ch1, double ch2) {
  if (!m_view.RunDown() && !m_view.SingleDown()) return;
  TSmallScopeInstrument& m = m_model;
  if (time < m_prevTime) {
    m_view.TimeAxis().SetMinMax(time, time + 10 * m.TimeBaseDiv);
    m_sweepStart = time;
    m_sweepState = ScopeSweepState::Restart;
    m_prevTime = 0;
    m_view.UncheckCalipers();
  }
  // The trigger channel's previous value is primed so that a trace already past the level
  // fires on its first sample.
  bool primed = false;
  if (m_sweepState == ScopeSweepState::Restart) {
    if (m.HAutoMode) StartTimeBase();
    m_prevValue1 = m_prevValue2 = 0;
    m_slope1 = m_slope2 = 0;
    m_mean1 = m_mean2 = 0;
    for (ScopeTurningPoints& tp : m_turning) tp.ClearLists(), tp.count = 0;
    for (int trace : {1, 2}) m_view.Series(trace).Clear(), m_view.Series(trace).SetDashed(false);
    double& source = m.m_triggerChannel == 1 ? m_prevValue2 : m_prevValue1;
    // With a rising level of 2 the previous value becomes 1, so a first sample of 5 passes the
    // test 1 < 2 <= 5. As no time has gone by, the interpolated sweep start is 0.
    if (m_triggerMode == ScopeTriggerMode::RisingEdge) source = m_trigAbove - 1, primed = true;
    if (m_triggerMode == ScopeTriggerMode::FallingEdge) source = m_trigBelow + 1, primed = true;
    m_sweepState = ScopeSweepState::Armed;
    m_resetTime = time;
    m_prevTime = 0;
  }
  const double t = time - m_resetTime;
  if (t == 0) {
    m_prevTime = t;
    // The primed value must outlast this first sample, so the trigger channel skips the copy that
    // the other channel gets.
    const bool keep1 = primed && m.m_triggerChannel != 1, keep2 = primed && m.m_triggerChannel == 1;
    if (!keep1) m_prevValue1 = ch1;
    if (!keep2) m_prevValue2 = ch2;
  } else {
    TrackTurningPoints(0, ch1, m_prevValue1, m_prevTime);
    TrackTurningPoints(1, ch2, m_prevValue2, m_prevTime);
  }
  if (m_sweepState == ScopeSweepState::Armed) {
    PlotSample(t, ch1, ch2);
    // CheckTrigger moves m_sweepStart, so the old start is kept to shift the time calipers by the
    // same distance.
    const double s = m_sweepStart;
    if (m_triggerMode == ScopeTriggerMode::NoTrigger) {
      m_sweepState = ScopeSweepState::Triggered;
      m_sweepStart = t;
    } else {
      const bool second = m.m_triggerChannel == 1;
      const double mean = TSmallScopeInstrument::MeanOf(second ? m.m_voltmeter2 : m.m_voltmeter1);
      if (CheckTrigger(m.m_triggerAC, mean, second ? ch2 : ch1,
                       second ? m_prevValue2 : m_prevValue1, t, m_prevTime))
        m_sweepState = ScopeSweepState::Triggered;
    }
    m_mean1 = TSmallScopeInstrument::MeanOf(m.m_voltmeter1);
    m_mean2 = TSmallScopeInstrument::MeanOf(m.m_voltmeter2);
    if (m_sweepState == ScopeSweepState::Triggered) {
      if (m.VAutoMode) AutoScaleVertical();
      PlotSample(t, ch1, ch2);
      for (int trace : {1, 2}) m_view.Series(trace).SetDashed(false);
      TimeBaseTest();
      m_sweepEnd = m_sweepStart + 10 * m.TimeBaseDiv;
      m_view.MoveTimeCalipers(m_sweepStart - s);
      m_sweepState = ScopeSweepState::Sweeping;
    }
  }
  if (m_sweepState == ScopeSweepState::Sweeping) {
    PlotSample(t, ch1, ch2);
    if (m.HAutoMode && ((m.ShowTrace1 && m_turning[0].count > 3) ||
                        (m.ShowTrace2 && m_turning[1].count > 3)))
      AutoTimeBase();
    if (t > m_sweepEnd) {
      if (m_view.SingleDown()) {
        m_sweepState = ScopeSweepState::Restart;
        m_view.ReleaseSingle();
      } else {
        for (int trace : {1, 2}) m_view.Series(trace).SetDashed(true), m_view.Series(trace).Repaint();
        m_sweepState = ScopeSweepState::SweepDone;
      }
    }
  }
  // Arming happens in the same call, so the next sample already looks for a trigger; the finished
  // sweep stays dashed until one is found.
  if (m_sweepState == ScopeSweepState::SweepDone) {
    m_sweepState = ScopeSweepState::Armed;
  }
  if (ch1 > m_prevValue1) m_slope1 = 1;
  if (ch1 < m_prevValue1) m_slope1 = -1;
  if (ch2 > m_prevValue2) m_slope2 = 1;
  if (ch2 < m_prevValue2) m_slope2 = -1;
  m_prevTime = t;
  m_prevValue1 = ch1;
  m_prevValue2 = ch2;
}

void SmScopeAcquisition::TimeBaseTest() {
  TSmallScopeInstrument& m = m_model;
  if (m.HAutoMode &&
      ((m.ShowTrace1 && m_turning[0].count > 3) || (m.ShowTrace2 && m_turning[1].count > 3)))
    AutoTimeBase();
  else
    m_view.TimeAxis().SetMinMax(m_sweepStart, m_sweepStart + 10 * m.TimeBaseDiv);
}

// Decides whether the step from prevV to v fires, and sets m_sweepStart if it does. With a level
// of 2, a rise from 1 at 2 s to 5 at 4 s gives k = 0.5 s/V and a start of 2 + 1 * 0.5 = 2.5 s. The
// two voltage modes look at v alone and start at t. For AC triggering the levels ride on the mean.
bool SmScopeAcquisition::CheckTrigger(bool ac, double mean, double v, double prevV, double t,
                                      double prevT) {
  double above = m_trigAbove, below = m_trigBelow;
  if (ac) above += mean, below += mean;
  const double k = v != prevV ? (t - prevT) / (v - prevV) : (t > prevT ? 1e10 : 0.0);
  // An edge fires when the level is reached: a sample landing on it is the crossing.
  switch (m_triggerMode) {
    case ScopeTriggerMode::RisingEdge:
      if (prevV < above && v >= above) return m_sweepStart = prevT + (above - prevV) * k, true;
      return false;
    case ScopeTriggerMode::FallingEdge:
      if (prevV > below && v <= below) return m_sweepStart = prevT + (below - prevV) * k, true;
      return false;
    case ScopeTriggerMode::VoltageAbove:
      if (v > above) return m_sweepStart = t, true;
      return false;
    case ScopeTriggerMode::VoltageBelow:
      if (v < below) return m_sweepStart = t, true;
      return false;
    case ScopeTriggerMode::NoTrigger:
      m_sweepStart = t;
      return true;
  }
  return false;
}

// Gain applies before the offset, and AC coupling takes off the mean scaled by the same gain: gain
// 2, reading 3, offset 1 and mean 2.5 give 7 - 5 = 2.
void SmScopeAcquisition::PlotSample(double t, double ch1, double ch2) {
  const TSmallScopeInstrument& m = m_model;
  if (m.ShowTrace1) {
    double y = m.Trace1Gain * ch1 + m.Trace1Offset;
    if (m_acTrace1) y -= m.Trace1Gain * m_mean1;
    AddTracePoint(m_view.Series(1), t + m.Trace1HorzOffset, y);
  }
  if (m.ShowTrace2) {
    double y = m.Trace2Gain * ch2 + m.Trace2Offset;
    if (m_acTrace2) y -= m.Trace2Gain * m_mean2;
    AddTracePoint(m_view.Series(2), t + m.Trace2HorzOffset, y);
  }
}

// Points older than the storage time go from the front, a tenth of the series at a time when it
// holds more than 10, so 20 of 200. A batch may take some points that are still within the storage
// time.
void SmScopeAcquisition::AddTracePoint(ScopeSeries& series, double x, double y) {
  series.Add(x, y);
  const double storage = m_model.m_samplePeriod;
  while (series.Count() > 0 && x - series.X(0) > storage)
    series.DeleteFirst(series.Count() > 10 ? series.Count() / 10 : 1);
}

// When the direction changes at v, the previous sample p was the extreme. Maxima get a second
// pass: they are compared with a reference maximum, and a change of that trend files the reference
// under peaks or troughs. Those two describe the envelope, while minima and maxima describe the
// waveform itself.
void SmScopeAcquisition::TrackTurningPoints(int channel, double v, double p, double pt) {
  ScopeTurningPoints& tp = m_turning[channel];
  const int slope = channel == 0 ? m_slope1 : m_slope2;
  const int d = v > p ? 1 : v < p ? -1 : slope;
  if (d == 1 && slope != 1) {
    Keep(tp.minima, {p, pt});
    ++tp.count;
  } else if (d == -1 && slope != -1) {
    Keep(tp.maxima, {p, pt});
    // With previousTrend 1 and a reference of 5, a maximum of 4 makes r -1 and files 5 as a peak.
    // A following maximum of 3 continues the fall and becomes the reference.
    int r = tp.trend;
    if (p > tp.reference.value) r = 1;
    if (p < tp.reference.value) r = -1;
    if (r == -1 && tp.previousTrend != -1)
      Keep(tp.peaks, tp.reference);
    else if (r == 1 && tp.previousTrend != 1)
      Keep(tp.troughs, tp.reference);
    else
      tp.reference = {p, pt};
    tp.trend = r;
    tp.previousTrend = r;
    ++tp.count;
  }
}

double SmScopeAcquisition::EstimatePeriod(const std::vector<ScopeTurningPoint>& lower,
                                          const std::vector<ScopeTurningPoint>& upper) {
  const int u = static_cast<int>(upper.size()), l = static_cast<int>(lower.size());
  if (l <= 3) return -1;
  const std::vector<ScopeTurningPoint>& timed = u > 3 ? upper : lower;
  const int n = u > 3 ? u : l;
  const double a = timed[n - 2].time, b = timed[n - 3].time, c = timed[n - 4].time;
  const double j = std::fabs((a - b) - (b - c));
  if (0.1 * (a - c) < j) return -1;
  const double L1 = lower[l - 2].value, L2 = lower[l - 3].value, L3 = lower[l - 4].value;
  int failures = 0;
  if (u > 3) {
    const double U1 = upper[u - 2].value, U2 = upper[u - 3].value, U3 = upper[u - 4].value;
    const double span = std::max(U1, U2) - std::min(L1, L2);
    for (double diff : {U1 - U2, L1 - L2, U2 - U3, L2 - L3})
      if (std::fabs(diff) > 0.1 * span) ++failures;
  } else {
    // Without upper values the lower ones alone are compared, against their own swing.
    const double span = std::max({L1, L2, L3}) - std::min({L1, L2, L3});
    const double swing = std::max(span, std::fabs(L1));
    for (double diff : {L1 - L2, L2 - L3})
      if (std::fabs(diff) > 0.1 * swing) ++failures;
  }
  if (failures > 2) return -1;
  return std::fabs(a - c) / 2;
}

// Fits one period to the ten divisions, taken from either the waveform's extremes or those of its
// envelope. The chosen source is kept in m_timeBaseSource between calls; the validity, amplitude
// and age tests below decide when it may change.
void SmScopeAcquisition::AutoTimeBase() {
  TSmallScopeInstrument& m = m_model;
  if (!m.HAutoMode) return;
  const ScopeTurningPoints& tp = m_turning[m.AutoScaleTimeSource == 1 ? 1 : 0];
  double pW = -1, pE = -1, aW = 0, dW = 0, aE = 0, dE = 0;
  if (tp.peaks.size() > 2 && tp.troughs.size() > 2) {
    pE = EstimatePeriod(tp.troughs, tp.peaks);
    if (pE > 0) {
      const std::size_t n = tp.peaks.size();
      aE = std::fabs(tp.peaks[n - 1].value - tp.troughs.back().value);
      dE = tp.peaks[n - 1].time - tp.peaks[n - 2].time;
    }
  }
  if (tp.maxima.size() > 2 && tp.minima.size() > 2) {
    pW = EstimatePeriod(tp.minima, tp.maxima);
    const std::size_t n = tp.maxima.size();
    aW = std::fabs(tp.maxima[n - 1].value - tp.minima.back().value);
    dW = tp.maxima[n - 1].time - tp.maxima[n - 2].time;
  }
  const bool stale = m_lastPeriod * 2.1 + m_lastUpdateTime < m.m_time;
  using S = ScopeTimeBaseSource;
  if (m_timeBaseSource == S::Undecided) {
    if (pE > 0 && !(pW > 0)) m_timeBaseSource = S::Envelope;
    else if (pW > 0 && !(pE > 0)) m_timeBaseSource = S::Waveform;
    else if (pW > 0 && pE > 0) m_timeBaseSource = aW > aE ? S::Waveform : S::Envelope;
  }
  if (m_timeBaseSource == S::Envelope && !(pE > 0) && pW > 0 && stale)
    m_timeBaseSource = S::Waveform;
  if (m_timeBaseSource == S::Waveform && !(pW > 0 && !(pE > 0)) && pE > 0 &&
      (aE > m_lastAmplitude || stale))
    m_timeBaseSource = S::Envelope;
  // If the chosen envelope has no estimate now, a valid waveform period still sets the time base,
  // but the m_last values are left alone, so the source goes on ageing towards stale.
  double p = pW;
  if (m_timeBaseSource == S::Waveform && pW > 0) {
    m_lastAmplitude = aW, m_lastPeriod = dW, m_lastUpdateTime = m.m_time;
    p = dW;
  } else if (m_timeBaseSource == S::Envelope && pE > 0) {
    m_lastAmplitude = aE, m_lastPeriod = dE, m_lastUpdateTime = m.m_time;
    p = dE;
  }
  if (p < 0) return;
  m.TimeBaseDiv = p / 10;
  m_view.TimeAxis().SetMinMax(m_sweepStart, m_sweepStart + p);
  m_view.ShowTimeBase(m.TimeBaseDiv);
  ApplyTimeBase();
  if (10 * m.TimeBaseDiv > m.m_samplePeriod) m.SetSamplePeriod(10 * m.TimeBaseDiv);
  if (m.m_storageAuto) ApplyAutoStorage();
  UpdateWidthLabel();
  // From here four new turning points are needed before AddSample asks for another fit.
  m_turning[0].count = m_turning[1].count = 0;
}

void SmScopeAcquisition::StartTimeBase() {
  TSmallScopeInstrument& m = m_model;
  double f = 0;
  if (CCircuitProject* project = m.Project()) {
    for (int i = 0; i < project->m_schematics.Count(); ++i)
      if (CCktDoc* doc = project->m_schematics.Get(i))
        if (SchematicControl* c = doc->Ctl(); c && *c) f = std::max(f, c->GetMaxFrequency());
    for (int i = 0; i < project->m_instruments.Count(); ++i)
      if (auto* instrument = dynamic_cast<ProjectInstrument*>(project->m_instruments.Get(i)))
        f = std::max(f, instrument->GetSourceFrequency());
  }
  if (!m.HAutoMode) return;
  // The highest source frequency sets the screen: 1000 Hz gives 0.001 s, hence 0.0001 s per
  // division. Without one the present screen width is kept, or 1 s if no time base is set.
  const double p = f > 0 ? 1 / f : m.TimeBaseDiv > 0 ? 10 * m.TimeBaseDiv : 1.0;
  m.TimeBaseDiv = p / 10;
  if (m.m_storageAuto) ApplyAutoStorage();
  m_view.TimeAxis().SetMinMax(m_sweepStart, m_sweepStart + p);
  m_view.ShowTimeBase(m.TimeBaseDiv);
  UpdateWidthLabel();
}

void SmScopeAcquisition::ApplyTimeBase() {
  m_sweepEnd = m_sweepStart + 10 * m_model.TimeBaseDiv;
  m_view.TimeAxis().SetMinMax(m_sweepStart, m_sweepEnd);
  m_view.TimeAxis().SetIncrement(m_model.TimeBaseDiv);
}

void SmScopeAcquisition::UpdateWidthLabel() {
  ApplyTimeBase();
  if (m_model.TimeBaseDiv != 0) m_view.SetWidthLabel(FormatHertz(1 / (10 * m_model.TimeBaseDiv)));
}

void SmScopeAcquisition::ApplyAutoStorage() {
  if (m_model.m_storageAuto) {
    m_model.SetSamplePeriod(100 * m_model.TimeBaseDiv);
    m_view.ShowStorage(m_model.m_samplePeriod);
  }
  m_view.SetStorageReadOnly(m_model.m_storageAuto);
}

// A source of 0 or 1 takes that trace as given. Otherwise the outer extreme of the shown traces
// wins, a hidden trace is passed over, and with neither shown top and bottom keep the caller's
// values.
void SmScopeAcquisition::ChooseExtremes(double top1, double bottom1, double top2, double bottom2,
                                        int source, double& top, double& bottom) const {
  const bool shown1 = m_model.ShowTrace1, shown2 = m_model.ShowTrace2;
  if (source == 0) {
    top = top1, bottom = bottom1;
  } else if (source == 1) {
    top = top2, bottom = bottom2;
  } else {
    top = top1 >= top2 && shown1 ? top1 : shown2 ? top2 : shown1 ? top1 : top;
    bottom = bottom1 <= bottom2 && shown1 ? bottom1 : shown2 ? bottom2 : shown1 ? bottom1 : bottom;
  }
}

// Counts eight divisions: a range of -4 to 4 gives 1 V per division. The model stores the limits
// as the axis reports them after the change.
void SmScopeAcquisition::SetVerticalRange(double bottom, double top) {
  ScopeAxis& axis = m_view.VoltAxis();
  axis.SetMinMax(bottom, top);
  m_model.yMin = axis.Minimum();
  m_model.yMax = axis.Maximum();
  const double v = std::fabs(top - bottom) / 8;
  m_view.ShowVoltsPerDivision(v);
  m_model.VertVoltsDiv = v;
  axis.SetIncrement(v);
}

// Here s refers to the model's own field, so a source that cannot be used is changed for later
// sweeps too, with -1 standing for off. That keeps the message box from coming back with the next
// sweep.
void SmScopeAcquisition::AutoScaleVertical() {
  TSmallScopeInstrument& m = m_model;
  std::int32_t& s = m.AutoScaleVertSource;
  if (!m.ShowTrace1 && !m.ShowTrace2) {
    s = -1;
    return;
  }
  if (s == 0 && !m.ShowTrace1) {
    Box("trace 1 is inactive. AutoScale can't work.");
    s = -1;
  }
  if (s == 1 && !m.ShowTrace2) {
    if (m.ShowTrace1) {
      s = 0;
      Box("trace 2 is inactive.  AutoScale changed to trace 1.");
    } else {
      Box("trace 2 is inactive.  AutoScale can't work.");
      s = -1;
    }
  }
  if (s == -1) return;
  double tops[2] = {-kSentinel, -kSentinel}, bottoms[2] = {kSentinel, kSentinel};
  for (int trace : {1, 2}) {
    ScopeSeries& series = m_view.Series(trace);
    for (int i = 0; i < series.Count(); ++i) {
      tops[trace - 1] = std::max(tops[trace - 1], series.Y(i));
      bottoms[trace - 1] = std::min(bottoms[trace - 1], series.Y(i));
    }
  }
  double top = tops[0], bottom = bottoms[0];
  ChooseExtremes(tops[0], bottoms[0], tops[1], bottoms[1], s, top, bottom);
  const ScopeAxis& axis = m_view.VoltAxis();
  const double c = (axis.Minimum() + axis.Maximum()) / 2;
  // The axis centre is kept by stretching one side: with a centre of 0, data from 1 to 3 has e =
  // 2, so bottom falls to -3 and the range becomes -3 to 3.
  const double e = (top + bottom) / 2 - c;
  if (e > 0)
    bottom -= 2 * e;
  else
    top -= 2 * e;
  SetVerticalRange(bottom, top);
}

void SmScopeAcquisition::LMDSpeedButtonSizeToFitVClick() {
  TSmallScopeInstrument& m = m_model;
  const int s = m.AutoScaleVertSource;
  const char* refusal = nullptr;
  if (!m.ShowTrace1 && !m.ShowTrace2)
    refusal =
        "Both traces are set to inactive. At least one trace must be \nactive for this function "
        "to work.";
  else if (s == 0 && !m.ShowTrace1)
    refusal = "trace 1 is inactive. This function can't work.  Simulation will pause.";
  else if (s == 1 && !m.ShowTrace2)
    refusal = "trace 2 is inactive. This function can't work.  Simulation will pause.";
  if (refusal) {
    Box(refusal);
    if (CCircuitProject* project = m.Project(); project && project->IsInActiveSession())
      m_view.PauseRun();
    return;
  }
  // An empty series keeps these limits, so a trace without points counts as -1 to 1.
  double tops[2] = {1, 1}, bottoms[2] = {-1, -1};
  const ScopeAxis& time = m_view.TimeAxis();
  for (int trace : {1, 2}) {
    ScopeSeries& series = m_view.Series(trace);
    if (series.Count() == 0) continue;
    tops[trace - 1] = bottoms[trace - 1] = series.Y(0);
    for (int i = 0; i < series.Count(); ++i)
      if (series.X(i) >= time.Minimum() && series.X(i) <= time.Maximum()) {
        tops[trace - 1] = std::max(tops[trace - 1], series.Y(i));
        bottoms[trace - 1] = std::min(bottoms[trace - 1], series.Y(i));
      }
  }
  double top = tops[0], bottom = bottoms[0];
  ChooseExtremes(tops[0], bottoms[0], tops[1], bottoms[1], s, top, bottom);
  SetVerticalRange(bottom, top);
}

}  // namespace zantrax
