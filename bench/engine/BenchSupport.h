// What the engine benchmarks share: the resident size of a process and the machine's load.
#pragma once

#include <sys/types.h>

#include <fstream>
#include <string>

namespace xspice::bench {

// Resident size of a process in kB (0 when it cannot be read).
inline long ResidentKb(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long kb = 0;
  while (f >> key) {
    if (key == "VmRSS:") {
      f >> kb;
      return kb;
    }
    std::getline(f, key);
  }
  return 0;
}

// The load averages of the last 1, 5 and 15 minutes, as the kernel gives them.
inline std::string LoadAverage() {
  std::ifstream f("/proc/loadavg");
  std::string a, b, c;
  f >> a >> b >> c;
  return a + " " + b + " " + c;
}

}  // namespace xspice::bench
