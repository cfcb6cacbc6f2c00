/*
 * Rewrites "time value" text so that each value is spelled out bit by bit, lowest bit first. Both
 * public functions share one loop and differ in how the value word is read: one form takes a
 * trailing strength letter, the other takes a whole-word state. A line starting with an asterisk
 * is copied through. A faulty line raises an alert and sets error but still adds its output, so
 * callers have to test error and not the returned text.
 */
#include "skemora/VectorExpansion.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/TextScanners.h"

namespace skemora {

namespace {

// The integer at the start of the word; 0 when none can be read there.
std::int32_t LeadingInteger(const std::string& word, bool hexadecimal, bool* read = nullptr) {
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(word.c_str(), &end, hexadecimal ? 16 : 10);
  if (read) *read = end != word.c_str();
  if (end == word.c_str()) return 0;
  constexpr long long low = std::numeric_limits<std::int32_t>::min();
  constexpr long long high = std::numeric_limits<std::int32_t>::max();
  // Clamps instead of wrapping: 3000000000 becomes 2147483647. Text after the digits is ignored,
  // so "12S" still gives 12.
  return static_cast<std::int32_t>(value < low ? low : value > high ? high : value);
}

char StrengthLetter(std::string_view word) {
  const std::string_view trimmed = platform::TrimRight(word);
  if (trimmed.empty()) return '\0';
  // The cast to unsigned char is required, because toupper is undefined for negative char values.
  const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(trimmed.back())));
  return last == 'S' || last == 'X' || last == 'R' || last == 'Z' ? last : '\0';
}

// What one bit of a test vector value writes when the value word is a state, not a number.
const char* StateBit(const std::string& word) {
  const std::string upper = platform::AsciiUpper(platform::Trim(word));
  if (upper == "X" || upper == "U") return "U";
  if (upper == "Z") return "Uz";
  return nullptr;
}

// strengths: the dialog's form, with a strength letter; else the test vector form.
std::string Expand(std::string_view text, bool hexadecimal, int bitCount, bool& error,
                   bool strengths) {
  // Cleared once per call and only ever set afterwards, so one faulty line marks the whole text.
  error = false;
  std::string out;
  long pos = 0;
  const long end = static_cast<long>(text.size());
  while (pos < end) {
    char last = '\0';
    const long from = pos;
    const std::string line(platform::Trim(ReadTokenToBuffer(text, pos, last)));
    if (line.empty()) {
      // No progress and no text means the end; without this test the loop would spin. A blank line
      // does move pos and is just skipped.
      if (pos <= from) break;
      continue;
    }
    if (line.front() == '*') {
      out += line + "\r\n";
      continue;
    }
    const long lineEnd = static_cast<long>(line.size());
    long at = 0;
    char after = '\0';
    const std::string time = ReadWordSkipComments(line, at, after);
    // A line must hold exactly two words. Reaching the end after the first means there is no
    // value; stopping short of it after the second means there is extra text.
    bool faulty = at >= lineEnd;
    const std::string value = faulty ? std::string() : ReadWordSkipComments(line, at, after);
    if (!faulty && at < lineEnd) faulty = true;
    bool read = false;
    std::int32_t number = LeadingInteger(value, hexadecimal, &read);
    const char* state = strengths || read ? nullptr : StateBit(value);
    // A negative number has no bit pattern in this form, so each of its bits is written as U.
    if (!strengths && number < 0) {
      faulty = true;
      state = "U";
    }
    if (faulty) {
      platform::Alert(kVectorLineError + line);
      error = true;
    }
    const char strength = strengths ? StrengthLetter(value) : '\0';
    out += time + " ";
    // Value 6 with a bitCount of 4 writes 0 1 1 0. Bits beyond bitCount are dropped.
    for (int bit = 0; bit < bitCount; ++bit) {
      if (!state) {
        out += std::to_string(number % 2);
        if (strength) out += strength;
      } else {
        out += state;
      }
      out += ' ';
      number /= 2;
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace

// Decimal "0 5S" with three bits becomes "0 1S 0S 1S ": the strength letter follows every bit.
std::string ExpandVectorText(std::string_view text, bool hexadecimal, int bitCount, bool& error) {
  return Expand(text, hexadecimal, bitCount, error, true);
}

// The value "Z" with two bits becomes "Uz Uz "; a strength letter after a number is ignored here.
std::string ExpandTestVectorText(std::string_view text, bool hexadecimal, int bitCount,
                                 bool& error) {
  return Expand(text, hexadecimal, bitCount, error, false);
}

}  // namespace skemora
