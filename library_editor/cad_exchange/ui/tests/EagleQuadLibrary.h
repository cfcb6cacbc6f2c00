#pragma once
// An Eagle library text of the tests, written in the library text format.
#include <string>

namespace kettrin_test {

// Symbol OP of pins 1 ... 14; SO14's pads written from 14 down (its alias maps pad p to pin
// 15 - p); device QUAD of four OP gates, each connecting pin p to pad p.
inline std::string QuadLibrary(int gates = 4) {
  std::string text = "(library (prop name \"C:/eagle/lbr/lin.lbr\")\n(symbol (prop name \"OP\")"
                     " (line (prop x1 0) (prop y1 0) (prop x2 254000) (prop y2 0))";
  for (int p = 1; p <= 14; ++p)
    text += " (pin (prop name \"" + std::to_string(p) + "\") (prop direction io) (prop pos (pos 0 " +
            std::to_string(25400 * p) + ")))";
  text += ")\n(package (prop name \"SO14\")";
  for (int p = 14; p >= 1; --p)
    text += " (contact (prop name \"" + std::to_string(p) + "\") (prop pos (pos 0 " + std::to_string(-25400 * p) +
            ")))";
  text += ")\n(device (prop name QUAD) (prop packagename \"SO14\") (prop library \"lin.lbr\") (prop prefix U)";
  for (int g = 1; g <= gates; ++g) {
    text += "\n (gate (prop name \"G$" + std::to_string(g) + "\") (prop symbolName \"OP\") (prop gatelevel Next)";
    for (int p = 1; p <= 14; ++p) text += " (connect \"" + std::to_string(p) + "\" \"" + std::to_string(p) + "\")";
    text += ")";
  }
  return text + ")\n)\n";
}

}  // namespace kettrin_test
