// The number text of the engine library's alter commands.
#pragma once

#include <charconv>
#include <string>

namespace xspice {

// The shortest text that reads back as the same double ("0.001", "1e-06").
inline std::string NumberText(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace xspice
