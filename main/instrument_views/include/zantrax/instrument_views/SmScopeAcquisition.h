#pragma once
// The oscilloscope's acquisition: the stream of samples its model hands over after every results
// block becomes two traces. It keeps each trace's history for the storage time, runs the sweep
// state machine that puts a ten-division window at each trigger, finds the trigger (an edge with
// its interpolated crossing time, a level, or none), removes a channel's mean for an AC trace,
// follows each channel's turning points to estimate its period, sets the time base from that
// period and scales the vertical axis to the traces. No widgets: the scope frame binds it to its
// chart and controls through ScopeView.
#include <limits>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/instruments/SmallScope.h"

namespace zantrax {

// A trace of the chart: points in the order added, x the relative time.
class ScopeSeries {
 public:
  virtual ~ScopeSeries() = default;
  virtual int Count() const = 0;
  virtual double X(int i) const = 0;
  virtual double Y(int i) const = 0;
  virtual void Add(double x, double y) = 0;
  // Deletes the first `count` points at once.
  virtual void DeleteFirst(int count) = 0;
  virtual void Clear() = 0;
  virtual void SetDashed(bool dashed) = 0;
  virtual void Repaint() = 0;
};

// An axis of the chart.
class ScopeAxis {
 public:
  virtual ~ScopeAxis() = default;
  // Orders the two values itself.
  virtual void SetMinMax(double a, double b) = 0;
  virtual double Minimum() const = 0;
  virtual double Maximum() const = 0;
  // One labelled division per increment.
  virtual void SetIncrement(double increment) = 0;
};

// What the acquisition drives of its frame.
class ScopeView {
 public:
  virtual ~ScopeView() = default;
  virtual ScopeSeries& Series(int trace) = 0;  // 1 or 2
  virtual ScopeAxis& TimeAxis() = 0;
  virtual ScopeAxis& VoltAxis() = 0;
  // The time-base, storage and volts-per-division entries show the value.
  virtual void ShowTimeBase(double secondsPerDivision) = 0;
  virtual void ShowStorage(double seconds) = 0;
  virtual void SetStorageReadOnly(bool readOnly) = 0;
  virtual void ShowVoltsPerDivision(double volts) = 0;
  // The label of the frequency whose period fills the screen.
  virtual void SetWidthLabel(const CString& text) = 0;
  // Both caliper boxes unchecked, their change handlers run.
  virtual void UncheckCalipers() = 0;
  // Both time-axis calipers move by the shift.
  virtual void MoveTimeCalipers(double shift) = 0;
  virtual bool RunDown() const = 0;
  virtual bool SingleDown() const = 0;
  virtual void ReleaseSingle() = 0;
  // The main window's Pause command.
  virtual void PauseRun() = 0;
};

enum class ScopeSweepState { Restart, Armed, Triggered, Sweeping, SweepDone };
enum class ScopeTimeBaseSource { Undecided, Waveform, Envelope };

struct ScopeTurningPoint {
  double value = 0, time = 0;
};

// One channel's local extremes and the turns of the trend of its maxima.
struct ScopeTurningPoints {
  static constexpr std::size_t kKept = 6;
  std::vector<ScopeTurningPoint> minima, maxima, troughs, peaks;  // newest last
  ScopeTurningPoint reference{std::numeric_limits<double>::lowest(),
                              std::numeric_limits<double>::lowest()};
  int trend = 0, previousTrend = 0;
  int count = 0;  // minima plus maxima since the last automatic time-base change
  void ClearLists() { minima.clear(), maxima.clear(), troughs.clear(), peaks.clear(); }
};

class SmScopeAcquisition {
 public:
  SmScopeAcquisition(TSmallScopeInstrument& model, ScopeView& view);

  // The trigger levels and mode and the traces' input modes from the model.
  void LoadFromModel();
  // The sweep starts again at the next sample.
  void Restart() { m_sweepState = ScopeSweepState::Restart; }

  void AddSample(double time, double ch1, double ch2);
  bool CheckTrigger(bool ac, double mean, double v, double prevV, double t, double prevT);
  void PlotSample(double t, double ch1, double ch2);
  void AddTracePoint(ScopeSeries& series, double x, double y);
  void TrackTurningPoints(int channel, double v, double prevV, double prevT);
  // One period from the turning points, or -1.
  static double EstimatePeriod(const std::vector<ScopeTurningPoint>& lower,
                               const std::vector<ScopeTurningPoint>& upper);
  void AutoTimeBase();
  void StartTimeBase();
  void ApplyTimeBase();
  void UpdateWidthLabel();
  void ApplyAutoStorage();
  void AutoScaleVertical();
  void LMDSpeedButtonSizeToFitVClick();

  ScopeSweepState m_sweepState = ScopeSweepState::Restart;
  double m_resetTime = 0, m_sweepStart = 0, m_sweepEnd = 0;
  double m_prevTime = 0, m_prevValue1 = 0, m_prevValue2 = 0;
  int m_slope1 = 0, m_slope2 = 0;
  double m_mean1 = 0, m_mean2 = 0;
  double m_trigAbove = 0, m_trigBelow = 0;
  ScopeTriggerMode m_triggerMode = ScopeTriggerMode::RisingEdge;
  bool m_acTrace1 = true, m_acTrace2 = true;
  ScopeTurningPoints m_turning[2];
  ScopeTimeBaseSource m_timeBaseSource = ScopeTimeBaseSource::Undecided;
  double m_lastAmplitude = 0, m_lastPeriod = 0, m_lastUpdateTime = 0;

 private:
  // top and bottom from both traces by the source (0, 1, 2) and which traces are shown.
  void ChooseExtremes(double top1, double bottom1, double top2, double bottom2, int source,
                      double& top, double& bottom) const;
  void SetVerticalRange(double bottom, double top);
  void TimeBaseTest();

  TSmallScopeInstrument& m_model;
  ScopeView& m_view;
};

}  // namespace zantrax
