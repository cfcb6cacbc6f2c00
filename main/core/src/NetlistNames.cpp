#include "zantrax/core/NetlistNames.h"

#include <string>

#include "platform/StringCopyWarnings.h"
#include "platform/Text.h"
#include "zantrax/core/scan.h"

namespace zantrax {

namespace {

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

int ParseOutputVariable(const NetlistNames& names, std::string_view line, int& pos, char& last,
                        OutputVariable& out) {
  out = {};
  auto next = [&]() { return Trimmed(std::string(ScanWordFromText(line, pos, last))); };
  std::string word = platform::AsciiLower(next());
  if (word.empty()) return 1;
  if (word.rfind("v(", 0) != 0 && word.rfind("i(", 0) != 0) return 0;
  std::string r = word.size() == 2 ? next() : word.substr(2);
  if (r.empty()) return 1;
  bool closed = false;
  if (const auto comma = r.find(','); comma != std::string::npos) {
    out.positive = r.substr(0, comma);
    r = r.substr(comma + 1);
  } else if (const auto close = r.find(')'); close != std::string::npos) {
    const std::string name = r.substr(0, close);
    const char first = name.empty() ? '\0' : name[0];
    if (names.IsSourceName(name) &&
        (first == 'i' || first == 'I' || first == 'v' || first == 'V')) {
      out.source = name;
      return 0;
    }
    if (!names.IsNodeName(name)) return 1;
    out.positive = name;
    // GCC 12 false positive: assigning a one-byte literal.
    ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN
    out.negative = "0";
    ZX_GCC_STRING_COPY_FALSE_POSITIVE_END
    return 0;
  } else {
    out.positive = r;
    const std::string following = next();
    if (following.empty()) return 1;
    if (const auto comma = following.find(','); comma != std::string::npos) {
      r = following.substr(comma + 1);
    } else if (following.find(')') != std::string::npos) {
      // A single name in parentheses with blanks around it.
      out.source = out.positive;
      out.positive.clear();
      closed = true;
    } else {
      return 1;  // two names without a comma between them
    }
  }
  if (closed) return 0;
  if (r.empty()) {
    r = next();
    if (r.empty()) return 1;
  }
  if (const auto close = r.find(')'); close != std::string::npos) {
    out.negative = r.substr(0, close);
    return 0;
  }
  out.negative = r;
  return next() == ")" ? 0 : 1;
}

int SplitDeviceProperty(std::string_view word, CString& device, CString& property) {
  device = CString(word);
  property.clear();
  if (word.empty()) return 1;
  const std::string lower = platform::AsciiLower(Trimmed(word));
  const auto dot = lower.find('.');
  if (lower.size() > 1 && dot != std::string::npos) {
    device = lower.substr(0, dot);
    property = lower.substr(dot + 1);
  }
  return 0;
}

}  // namespace zantrax
