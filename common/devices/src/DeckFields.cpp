#include "common/DeckFields.h"

namespace common {

std::string DeckFieldSafe(std::string_view text) {
  constexpr std::string_view kUnsafe = " \t=,;'\"{}()";
  constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      // The engine reads every such byte as "_": "ü" and "ä" would be one node.
      out += '_';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += kUnsafe.find(c) != std::string_view::npos ? '_' : c;
    }
  }
  return out;
}

}  // namespace common
