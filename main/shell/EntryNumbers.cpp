#include "EntryNumbers.h"

#include <cmath>
#include <string>

#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/core/Formats1.h"

namespace zantrax::shell {
namespace {

struct Multiplier {
  std::string_view suffix;
  bool exactCase;  // m and M differ; the others match in either case
  double factor;
  std::string_view spice;  // empty: the letters as typed
};
// Longest first, so that "meg" is not read as "g" after "me".
constexpr Multiplier kMultipliers[] = {
    {"meg", false, 1e6, {}},  {"f", false, 1e-15, {}}, {"p", false, 1e-12, {}},
    {"n", false, 1e-9, {}},   {"u", false, 1e-6, {}},  {"\xC2\xB5", true, 1e-6, "u"},
    {"m", true, 1e-3, {}},    {"k", false, 1e3, {}},   {"M", true, 1e6, "Meg"},
    {"g", false, 1e9, {}},    {"t", false, 1e12, {}},
};

bool EndsWith(std::string_view text, const Multiplier& m) {
  if (text.size() <= m.suffix.size()) return false;
  const std::string_view end = text.substr(text.size() - m.suffix.size());
  return m.exactCase ? end == m.suffix : platform::IEquals(end, m.suffix);
}

EntryReading Refused(const char* message) {
  EntryReading reading;
  reading.refusal = message;
  return reading;
}

}  // namespace

EntryReading ReadEntryNumber(std::string_view text, bool allowZero, bool allowNegative) {
  text = platform::Trim(text);
  // Both entries are in seconds, and the unit may be typed after the number ("1ms").
  if (text.size() > 1 && (text.back() == 's' || text.back() == 'S')) text.remove_suffix(1);
  double factor = 1;
  std::string suffix;
  for (const Multiplier& m : kMultipliers)
    if (EndsWith(text, m)) {
      suffix = m.spice.empty() ? std::string(text.substr(text.size() - m.suffix.size()))
                               : std::string(m.spice);
      text.remove_suffix(m.suffix.size());
      factor = m.factor;
      break;
    }
  if (!IsNumberText(text)) return Refused(kEntryNotANumber);
  std::size_t used = 0;
  const double number = platform::ParseDouble(text, &used);
  const double value = number * factor;
  if (used != text.size() || !std::isfinite(value)) return Refused(kEntryNotANumber);
  if (value < 0 && !allowNegative) return Refused(kEntryNegative);
  if (value == 0 && !allowZero) return Refused(kEntryZero);
  return {value, nullptr, std::string(text) + suffix};
}

}  // namespace zantrax::shell
