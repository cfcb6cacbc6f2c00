#pragma once
// What the meters that run tests of their own (the harmonic and the intermodulation distortion
// meters) read alike from their nodes and their Fourier rows.
#include <cmath>
#include <string_view>

#include "platform/Text.h"
#include "zantrax/core/CString.h"
#include "zantrax/results/signals.h"

namespace zantrax::testrun {

// "v(node)"; none for an empty node or ground.
inline CString NodeSignal(std::string_view node) {
  if (node.empty() || node == "0" || platform::IEquals(node, "Ground")) return {};
  return "v(" + CString(node) + ")";
}

// The newest value of the signal; false when it has none.
inline bool Newest(TQVSignal* signal, double& value) {
  return signal && signal->GetNewestReal(value);
}

// The engine's frequencies come from a table of seven digits: a frequency is matched within a
// part in 1e5 of the one it is compared with.
inline bool SameFrequency(double row, double wanted) {
  return std::fabs(row - wanted) <= 1e-5 * std::fabs(wanted);
}

}  // namespace zantrax::testrun
