#pragma once
// The pin number line of the pins' flat forms.
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>

namespace skemora {

// One decimal line; std::runtime_error when there is none or it holds no number.
inline std::int16_t ReadPinNumberLine(std::istream& in) {
  std::string line;
  if (!std::getline(in, line)) throw std::runtime_error("pin number expected");
  try {
    return static_cast<std::int16_t>(std::stoi(line));
  } catch (const std::logic_error&) {
    throw std::runtime_error("pin number expected");
  }
}

}  // namespace skemora
