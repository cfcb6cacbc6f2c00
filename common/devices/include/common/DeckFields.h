#pragma once
// The form a name takes as one field of a deck line, shared by the deck writer and the look-up
// of the engine's results by net name.
#include <string>
#include <string_view>

namespace common {

// Characters that would end or change a field of a deck line, each made "_": blank, tab, "=",
// ",", ";", "'", double quote, "{", "}", "(", ")". "a=b (1)" becomes "a_b__1_". Each byte of a
// character outside ASCII becomes "_" and its two hex digits, so that such names stay apart:
// "ü" becomes "_c3_bc".
std::string DeckFieldSafe(std::string_view text);

}  // namespace common
