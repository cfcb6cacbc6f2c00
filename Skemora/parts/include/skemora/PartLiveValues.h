#pragma once
// The live values of digital model pins as the part's drawing reads them, and the logic-state
// text of the automation.
#include <cstdint>
#include <string>

namespace skemora {

// A digital model pin's values: direction (1 output), driven value, current level and stored
// state (0, 1, -1 undetermined, -2 undefined) and drive strength (1 high impedance, 2
// resistive, 3 strong).
struct DigitalPinValues {
  int direction = 3;
  std::int64_t driven = -1;
  int level = -1;
  int state = -1;
  int strength = 0;
};

// What a port model's "[value]" field shows: its value (the pins' states, or the nodes its
// reading pins see, as a binary number with the first pin lowest; -1 when one is unknown), the
// strongest drive of its reading pins (0 for a port that does not read), its pin count and
// its format and inverted settings.
struct PortValue {
  std::int64_t value = -1;
  int strength = 0;
  int pinCount = 0;
  bool hexadecimal = false;
  bool inverted = false;
};

// The level mark of a node voltage v in the range a to b: 2h - 1 for its share h (limited to
// 0 ... 1) and the mark size, 1 outside the range, 0 in its middle, else
// (ln |2h - 1| + 10) / 10 (at least 0), signed as 2h - 1.
struct LevelMark {
  double linear = 0.0;
  double size = 0.0;
};
LevelMark LevelMarkOf(double v, double a, double b);

// "%c, %c": the level as '0', '1', 'x' (-1) or '?', the strength as 'z' (1), 'r' (2), 's' (3)
// or '?'.
std::string LogicStateText(int level, int strength);

}  // namespace skemora
