#pragma once
// CPU time of this process or of its ended children, for the benchmarks that compare the work of
// processes on a shared machine (wall time there depends on the load, CPU time much less).
#include <sys/resource.h>

namespace zxbench {

// CPU seconds (user and system) used so far by this process (RUSAGE_SELF), the calling thread
// (RUSAGE_THREAD) or the children that have ended and been waited for (RUSAGE_CHILDREN).
inline double CpuSeconds(int who) {
  rusage u{};
  ::getrusage(who, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

}  // namespace zxbench
