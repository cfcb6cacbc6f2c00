#include "common/DeckFields.h"

namespace common {

std::string DeckFieldSafe(std::string_view text) {
  constexpr std::string_view kUnsafe = " \t=,;'\"{}()";
  std::string out(text);
  for (char& c : out)
    if (kUnsafe.find(c) != std::string_view::npos) c = '_';
  return out;
}

}  // namespace common
