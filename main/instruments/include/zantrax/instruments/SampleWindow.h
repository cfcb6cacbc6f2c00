#pragma once
// The sliding statistics window of a meter and the tracker of its display range. Samples are
// gathered into sub-windows of 1 % of the sample period, so that the records stay about a
// hundred long whatever the simulator's step, and the oldest sub-windows leave the window once
// it is longer than the period.
#include <deque>
#include <limits>

namespace zantrax {

// The empty sentinels of maxima and minima: any real sample replaces them and their
// difference stays finite.
inline constexpr double kEmptyMax = -std::numeric_limits<double>::max() / 3;
inline constexpr double kEmptyMin = std::numeric_limits<double>::max() / 3;

// The integrals of one stretch of samples: of v, v², w and (w − m)², m being the window's
// mean of v at each step.
struct WindowSums {
  double v = 0, v2 = 0, w = 0, dev = 0;
};

struct SampleWindow {
  // Adds the step ending at `now` with the values v and w over dt seconds, then closes the
  // open sub-window when it holds 1 % of the period and trims what lies before the period.
  // A step with dt <= 0 adds nothing.
  void Accumulate(double v, double w, double dt, double period);
  // The extremes of the kept sub-windows, when there are any.
  void RecomputeExtremes();
  // Everything back to empty; the times to `time`.
  void Clear(double time);
  // The window's length in seconds.
  double Length() const { return now - start; }
  // The mean of v over the window; 0 while it holds no time.
  double Mean() const {
    const double t = Length();
    return t > 0 ? sums.v / t : 0.0;
  }
  // The newest extremes are updated with the sample at the current time.
  void Extremes(double value) {
    if (value < min) min = value, minTime = now;
    if (value > max) max = value, maxTime = now;
  }

  double start = 0, now = -1;
  WindowSums sums;  // over the kept sub-windows and the open one
  double max = kEmptyMax, maxTime = 0, min = kEmptyMin, minTime = 0;

  struct Open {
    double duration = 0;
    WindowSums sums;
    double max = kEmptyMax, maxTime = 0, min = kEmptyMin, minTime = 0;
  } open;

  // One entry per closed sub-window, kept in lock step.
  struct Record {
    double duration;
    double max, min;
    WindowSums sums;
  };
  std::deque<Record> records;
};

// The display range of a meter's reading over the sample period.
struct RangeTracker {
  // Takes the reading at the time `now`; with autoScale off the range is the fixed one.
  void Track(double reading, double now, double period, bool autoScale, double maxRange,
             double minRange);
  void RecomputeExtremes();
  void Clear();

  double previous = 0, trimmed = 0;
  double max = kEmptyMax, maxTime = 0, min = kEmptyMin, minTime = 0;
  struct Open {
    double duration = 0;
    double max = kEmptyMax, maxTime = 0, min = kEmptyMin, minTime = 0;
  } open;
  struct Record {
    double duration, max, min;
  };
  std::deque<Record> records;
};

}  // namespace zantrax
