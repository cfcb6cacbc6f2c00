// Measurements over result signals: crossings, averages and window cut-outs.
#include <algorithm>
#include <cmath>

#include "platform/Text.h"

#include "zantrax/results/signals.h"

namespace zantrax {

namespace {

// Returned by GetAverage when the x values span no width and an average can't be formed.
constexpr double kNoResult = -999.0;

// x of the index signal at i; the signal's own sample when it has no index signal.
double XAt(TQVSignal& signal, int i) {
  TQVSignal* x = signal.GetIndexSignal();
  return x ? x->GetReal(i) : static_cast<double>(i);
}

// Needs y0 and y1 to differ. From (2, 0) to (4, 10), level 5 gives 2 + 2 * 5 / 10 = 3.
double Interpolate(double x0, double y0, double x1, double y1, double level) {
  return x0 + (x1 - x0) * (level - y0) / (y1 - y0);
}

// The first point (from the end) whose x is below start, or the point before one equal to
// it; 0 when none.
int WindowStart(TQVSignal& xSignal, double start) {
  // With x = 0, 1, 2, 3, a start of 2.5 gives index 2 and a start of 2 gives index 1. An exact hit
  // on the first point leaves -1, which becomes 0 below.
  int found = -1;
  for (int i = xSignal.GetLength() - 1; i >= 0; --i) {
    double x = xSignal.GetReal(i);
    if (x == start) {
      found = i - 1;
      break;
    }
    if (x < start) {
      found = i;
      break;
    }
  }
  return found < 0 ? 0 : found;
}

// Visits points up to, but not including, start + width. With x = 0, 1, 2, 3, start 2 and width 1,
// it visits 1 and 2: the point before the window is included, and 3 ends the walk.
template <typename Append>
void WalkWindow(TQVSignal& xSignal, double width, double start, Append append) {
  const double end = start + width;
  const int n = xSignal.GetLength();
  double last = -TQVSignal::kMax;
  for (int i = WindowStart(xSignal, start); i < n && last < end; ++i) {
    last = xSignal.GetReal(i);
    if (last < end) append(i, last);
  }
}

}  // namespace

bool FindCrossingValue(TQVSignal& xSignal, TQVSignal& ySignal, double x, double& value,
                       int& index) {
  double previous = kInvalidNumber;
  const int n = xSignal.GetLength();
  for (int i = 0; i < n; ++i) {
    double xi = xSignal.GetReal(i);
    if (xi == x) {
      value = ySignal.GetReal(i);
      index = i;
    } else if (i > 0 && previous <= x && x <= xi) {
      double y0 = ySignal.GetReal(i - 1);
      value = y0 + (ySignal.GetReal(i) - y0) / (xi - previous) * (x - previous);
      index = i;
      return true;
    }
    previous = xi;
  }
  return false;
}

// Continues a search: pass position -1 first, then the position returned. On false, value and
// position are unchanged.
bool FindNextCrossingValue(TQVSignal& xSignal, TQVSignal& ySignal, double x, double& value,
                           int& position) {
  double previous = kInvalidNumber;
  const int n = xSignal.GetLength();
  const int first = position + 1 < 0 ? 0 : position + 1;
  for (int i = first; i < n; ++i) {
    double xi = xSignal.GetReal(i);
    if (xi == x) {
      value = ySignal.GetReal(i);
      position = i;
      return true;
    }
    // The pair before the first point is not tested, so an exact hit reported by the last call is
    // not found again as the start of the next interval. Only intervals with rising x match.
    if (i > first && previous <= x && x <= xi) {
      double y0 = ySignal.GetReal(i - 1);
      value = y0 + (ySignal.GetReal(i) - y0) / (xi - previous) * (x - previous);
      position = i;
      return true;
    }
    previous = xi;
  }
  return false;
}

// An unknown function name gives nullopt. Names are compared without case.
std::optional<double> MeasureRun(TQVSignal& q, std::string_view function, double level) {
  const CString f(function);
  const bool known = platform::IEquals(f, "mean") || platform::IEquals(f, "max") ||
                     platform::IEquals(f, "min") || platform::IEquals(f, "maxdiff") ||
                     platform::IEquals(f, "rise") || platform::IEquals(f, "fall");
  if (!known) return std::nullopt;
  const int n = q.GetLength();
  if (n == 1) return q.GetReal(0);
  if (platform::IEquals(f, "mean")) return q.GetAverage();
  if (platform::IEquals(f, "rise")) return q.GetRisingCrossing(level);
  if (platform::IEquals(f, "fall")) return q.GetFallingCrossing(level);
  double high = -TQVSignal::kMax, low = TQVSignal::kMax;
  for (int i = 0; i < n; ++i) {
    const double y = q.GetReal(i);
    // Samples marked invalid would otherwise distort the extremes.
    if (y == kInvalidNumber) continue;
    high = std::max(high, y);
    low = std::min(low, y);
  }
  // Still true from the starting values if no valid sample was seen.
  if (high < low) return std::nullopt;
  if (platform::IEquals(f, "max")) return high;
  if (platform::IEquals(f, "min")) return low;
  return high - low;
}

// Averages by trapezoids weighted with the x spacing, so dense stretches don't count more. For x =
// 0, 1, 3 and y = 0, 2, 2 the areas are 1 and 4, and the average is 5 / 3.
double TQVSignal::GetAverage() {
  const int n = GetLength();
  if (n == 0) return 0.0;
  if (n == 1) return GetReal(0);
  int previous = 0;
  double sum = 0.0;
  for (int i = 1; i < n; ++i) {
    double y = GetReal(i);
    // previous stays at the last valid sample, so the next trapezoid bridges the gap.
    if (y == kInvalidNumber) continue;
    sum += (GetReal(previous) + y) * (XAt(*this, i) - XAt(*this, previous)) * 0.5;
    previous = i;
  }
  double span = std::fabs(XAt(*this, n - 1) - XAt(*this, 0));
  return span == 0.0 ? kNoResult : sum / span;
}

// Returns the x of the first upward crossing, -1.0 if there is none and 0.0 for an empty signal.
double TQVSignal::GetRisingCrossing(double level) {
  const int n = GetLength();
  if (n == 0) return 0.0;
  if (n == 1) return -1.0;
  for (int i = 1; i < n; ++i) {
    double y0 = GetReal(i - 1);
    double y1 = GetReal(i);
    // Both comparisons are strict, which also keeps Interpolate from dividing by zero.
    if (y0 < level && level < y1)
      return Interpolate(XAt(*this, i - 1), y0, XAt(*this, i), y1, level);
  }
  return -1.0;
}

double TQVSignal::GetFallingCrossing(double level) {
  const int n = GetLength();
  if (n == 0) return 0.0;
  if (n == 1) return -1.0;
  for (int i = 1; i < n; ++i) {
    double y0 = GetReal(i - 1);
    double y1 = GetReal(i);
    if (y0 > level && level > y1)
      return Interpolate(XAt(*this, i - 1), y0, XAt(*this, i), y1, level);
  }
  return -1.0;
}

// Appends to the samples already present. Called with the same xSignal, width and start as
// AppendWindowOffsets, it visits the same points, so values and offsets pair up.
void TQVSignal::AppendWindow(TQVSignal& ySignal, TQVSignal& xSignal, double width, double start) {
  WalkWindow(xSignal, width, start, [&](int i, double) { AddReal(ySignal.GetReal(i)); });
}

// The first offset can be negative, as the walk may begin one point before start: x = 1 with start
// 2 gives -1.
void TQVSignal::AppendWindowOffsets(TQVSignal& xSignal, double width, double start) {
  WalkWindow(xSignal, width, start, [&](int, double x) { AddReal(x - start); });
}

}  // namespace zantrax
