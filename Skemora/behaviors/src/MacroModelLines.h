#pragma once
// What the macro models' deck writers share: a number as the deck writes it and the text the
// subcircuit's lines add up to.
#include <string>

#include "skemora/CParamMacroBehavior.h"

namespace skemora::macro_lines {

inline constexpr auto f = &CParamMacroBehavior::FormatExp;

struct Lines {
  std::string out;
  void operator()(const std::string& line) { CParamMacroBehavior::AddLine(out, line); }
};

}  // namespace skemora::macro_lines
