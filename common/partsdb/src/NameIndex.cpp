// The sort key of a device name.
#include "common/NameIndex.h"

#include <cstddef>

namespace common::partsdb {

namespace {

bool IsIndexDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIndexLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The run from pos of characters that are digits (or, with digits false, that are not), pos
// moved past it.
std::string TakeIndexRun(std::string_view name, std::size_t& pos, bool digits) {
  const std::size_t start = pos;
  while (pos < name.size() && IsIndexDigit(name[pos]) == digits) ++pos;
  return std::string(name.substr(start, pos - start));
}

// Runs as long as the width or longer stay as they are.
std::string IndexPadLeft(const std::string& run, std::size_t width = 9) {
  return run.size() >= width ? run : RepeatText("0", static_cast<int>(width - run.size())) + run;
}
std::string IndexPadRight(const std::string& run, std::size_t width = 9) {
  return run.size() >= width ? run : run + RepeatText("0", static_cast<int>(width - run.size()));
}

// The width the leading run fills: 9, 18 or 27 characters, none from 28 on.
std::size_t LeadingWidth(std::size_t n) {
  if (n <= 9) return 9;
  if (n <= 18) return 18;
  if (n <= 27) return 27;
  return n;
}

}  // namespace

std::string RepeatText(std::string_view text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

std::string MakeNameIndex(std::string_view name) {
  std::size_t pos = 0;
  std::string key;
  const bool letterFirst = !name.empty() && IsIndexLetter(name[0]);
  // A name beginning with a letter alternates letters, digits, letters, rest; any other name
  // digits, letters, digits, rest. Letters pad on the right, digits on the left.
  const std::string lead = TakeIndexRun(name, pos, !letterFirst);
  const std::size_t n = lead.size();
  key += letterFirst ? IndexPadRight(lead, LeadingWidth(n)) : IndexPadLeft(lead, LeadingWidth(n));
  if (pos <= 9) {
    const std::string run = TakeIndexRun(name, pos, letterFirst);
    key += letterFirst ? IndexPadLeft(run) : IndexPadRight(run);
  }
  if (pos <= 18) {
    const std::string run = TakeIndexRun(name, pos, !letterFirst);
    key += letterFirst ? IndexPadRight(run) : IndexPadLeft(run);
  }
  if (pos <= 27) {
    const std::string rest(name.substr(pos));
    key += letterFirst ? IndexPadLeft(rest) : IndexPadRight(rest);
  }
  return key;
}

}  // namespace common::partsdb
