#pragma once
// Entries of a legacy logic model library in the data-file form, written by the tests: every
// number a line of its own, texts counted. Test code only.
#include <cstdio>
#include <string>
#include <vector>

namespace kettrin::logic_library_text {

inline std::string Counted(const std::string& text) {
  return std::to_string(text.size()) + "\n" + text;
}

// A timed number record: mantissa and exponent, each ended by a tab, the suffix as a counted
// text, then the flag after a tab.
inline std::string Timed(int mantissa, int exponent, const std::string& suffix) {
  char head[64];
  std::snprintf(head, sizeof head, "%f\t%d\t", static_cast<double>(mantissa), exponent);
  return head + Counted(suffix) + "\t0\n";
}

// The digital model's part: class, library class, legacy flag, title, EDIF name.
inline std::string DigitalPart(int digitalClass, const std::string& title) {
  return std::to_string(digitalClass) + "\n0\n3\n" + Counted(title) + Counted(title + "_EDIF");
}

// A pin entry: the six delays 1N to 6N, an unused number, the name, the number 4 and a word.
inline std::string PinEntry(const std::string& name) {
  std::string text;
  for (int k = 1; k <= 6; ++k) text += Timed(k, 0, "N");
  return text + "7\n" + Counted(name) + "4x\n";
}

// A device entry: its pin entries (an empty name: a negative marker, an input of the built
// values), the list length, the seven values 15E-1P to 21E-1P, devID "DEV" and 42.
inline std::string DeviceEntry(int digitalClass, const std::string& title,
                               const std::vector<std::string>& pins, int length) {
  std::string text = DigitalPart(digitalClass, title) + std::to_string(pins.size()) + "\n" +
                     std::to_string(length) + "\n";
  for (const std::string& pin : pins) text += pin.empty() ? "-1\n" : "0\n" + PinEntry(pin);
  for (int k = 0; k < 7; ++k) text += Timed(15 + k, -1, "P");
  return text + Counted("DEV") + "42\n";
}

// A clocked entry: a device entry with its pins (D, CLK, Q unless given), then the setup time
// 20N, hold time 21N, maximum frequency 22N and the pulse entry.
inline std::string ClockedEntry(int digitalClass, const std::string& title, int pulse,
                                const std::vector<std::string>& pins = {"D", "CLK", "Q"}) {
  return DeviceEntry(digitalClass, title, pins, static_cast<int>(pins.size())) +
         Timed(20, 0, "N") +
         Timed(21, 0, "N") + Timed(22, 0, "N") + std::to_string(pulse) + "\n";
}

}  // namespace kettrin::logic_library_text
