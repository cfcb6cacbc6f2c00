/*
 * Keeps sums and extremes over a sliding stretch of time about one period long. Samples gather in
 * an open sub-window of about 1 % of the period; a full one becomes a record, and the oldest
 * records are dropped whole. SampleWindow does this for time integrals of two quantities,
 * RangeTracker for the range of a reading.
 */
#include "zantrax/instruments/SampleWindow.h"

namespace zantrax {

namespace {

// 1 % of the period, less what summing a sub-window's steps may lose to rounding: ten steps of
// 1 us close a sub-window of 10 us although their sum may fall short of it in its last bits.
double SubWindow(double period) { return 0.01 * period * (1 - 1e-9); }

void Add(WindowSums& sums, double v, double v2, double w, double dev) {
  sums.v += v;
  sums.v2 += v2;
  sums.w += w;
  sums.dev += dev;
}

}  // namespace

void SampleWindow::Accumulate(double v, double w, double dt, double period) {
  // A step of no time (or back in time) holds no sample.
  if (!(dt > 0)) return;
  // now is read here but not moved, so the caller has to advance it first. Without any length the
  // mean is taken as 0 to avoid dividing by zero.
  const double t = Length();
  open.duration += dt;
  const double vdt = v * dt;
  const double m = t > 0 ? (sums.v + vdt) / t : 0.0;
  const double v2 = v * v * dt, dev = (w - m) * (w - m) * dt, wdt = w * dt;
  // The same amounts go into both sums, so that dropping a record later takes out what it put in.
  Add(sums, vdt, v2, wdt, dev);
  Add(open.sums, vdt, v2, wdt, dev);
  if (v > open.max) {
    open.max = v;
    open.maxTime = now;
    if (v > max) max = v, maxTime = now;
  }
  if (v < open.min) {
    open.min = v;
    open.minTime = now;
    if (v < min) min = v, minTime = now;
  }
  if (open.duration < SubWindow(period)) return;

  records.push_back({open.duration, open.max, open.min, open.sums});
  open = Open{};
  // With a period of 1 ms and records of 10 us, a length of 1.005 ms drops one record and stops at
  // 0.995 ms.
  double length = t;
  // The newest sub-window stays even when it alone is longer than the period.
  while (length > period && !records.empty() && start + records.front().duration < now) {
    const Record& oldest = records.front();
    sums.v -= oldest.sums.v;
    sums.v2 -= oldest.sums.v2;
    sums.w -= oldest.sums.w;
    sums.dev -= oldest.sums.dev;
    start += oldest.duration;
    records.pop_front();
    length = now - start;
    // An extreme this old went with the dropped record.
    if (maxTime <= start || minTime <= start) RecomputeExtremes();
  }
}

// A record does not keep the time of its extremes, so the end of its sub-window stands in. The
// first record replaces the old extremes outright, or a dropped maximum would survive.
void SampleWindow::RecomputeExtremes() {
  if (records.empty()) return;
  double end = start;
  bool first = true;
  for (const Record& r : records) {
    end += r.duration;
    if (first || r.max > max) max = r.max, maxTime = end;
    if (first || r.min < min) min = r.min, minTime = end;
    first = false;
  }
}

void SampleWindow::Clear(double time) {
  start = now = time;
  sums = {};
  max = kEmptyMax;
  min = kEmptyMin;
  maxTime = minTime = 0;
  open = Open{};
  records.clear();
}

void RangeTracker::Track(double reading, double now, double period, bool autoScale, double maxRange,
                         double minRange) {
  open.duration += now - previous;
  previous = now;
  if (reading > open.max) {
    open.max = reading;
    open.maxTime = now;
    if (reading > max) max = reading, maxTime = now;
  }
  if (reading < open.min) {
    open.min = reading;
    open.minTime = now;
    if (reading < min) min = reading, minTime = now;
  }
  if (open.duration >= SubWindow(period)) {
    records.push_back({open.duration, open.max, open.min});
    open = Open{};
    // Trimming waits for seven records, but may then leave fewer.
    if (records.size() >= 7)
      while (previous - trimmed > period && !records.empty()) {
        trimmed += records.front().duration;
        records.pop_front();
        if (maxTime <= trimmed || minTime <= trimmed) RecomputeExtremes();
      }
  }
  // A fixed range overrides the tracked one, while the records go on filling.
  if (!autoScale) {
    max = maxRange;
    min = minRange;
  }
}

void RangeTracker::RecomputeExtremes() {
  if (records.empty()) return;
  double end = trimmed;
  bool first = true;
  for (const Record& r : records) {
    end += r.duration;
    if (first || r.max > max) max = r.max, maxTime = end;
    if (first || r.min < min) min = r.min, minTime = end;
    first = false;
  }
}

void RangeTracker::Clear() { *this = RangeTracker{}; }

}  // namespace zantrax
