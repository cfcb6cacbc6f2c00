#pragma once
// The best of repeated runs, for the benchmarks that time one piece of work.
#include <QElapsedTimer>

#include <algorithm>
#include <functional>

namespace zxbench {

// The shortest of the repetitions' runs, in milliseconds.
inline double BestMilliseconds(int repetitions, const std::function<void()>& run) {
  double best = 1e300;
  for (int i = 0; i < repetitions; ++i) {
    QElapsedTimer timer;
    timer.start();
    run();
    best = std::min(best, timer.nsecsElapsed() / 1e6);
  }
  return best;
}

}  // namespace zxbench
