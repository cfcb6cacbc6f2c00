// The name operations of result signals that read a complex-view function, and the match
// of a signal's run indices against a result set's results document.
#include <string_view>

#include "platform/Text.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

CString TQVSignal::GetBaseName() const {
  static constexpr std::string_view kLongForms[] = {"re(", "imag(", "mag(",
                                                    "ph(", "db(",   "ph_deg("};
  static constexpr std::string_view kShortForms[] = {"r(", "i(", "m(", "p(", "db(", "p_deg("};
  std::string t = platform::AsciiLower(title);
  bool matched = false;
  for (std::string_view form : kLongForms) {
    if (StartsWith(t, form)) {
      t.erase(0, form.size());
      matched = true;
      break;
    }
  }
  if (!matched && t.size() > 1) {
    for (std::string_view form : kShortForms) {
      // A leading "-" is a negated current, never an imaginary part.
      if (form == "i(" && t[0] == '-') continue;
      if (StartsWith(std::string_view(t).substr(1), form)) {
        // Keep the kind letter and the opening parenthesis: vm(out) -> v(out).
        t.erase(1, form.size() - 1);
        break;
      }
    }
  }
  const std::size_t close = t.find("))");
  const std::size_t bracket = t.find("])");
  if ((close != std::string::npos && close + 2 == t.size()) ||
      (bracket != std::string::npos && bracket + 2 == t.size()))
    t.pop_back();
  return CString(t);
}

void TQVSignal::SplitViewName(const CString& name, CString& base, CString& view) {
  static constexpr std::string_view kViews[] = {"RE", "IMAG", "DB", "MAG", "PH_DEG", "PH"};
  CString upper = name;
  upper.MakeUpper();
  base = upper;
  for (std::string_view v : kViews) {
    std::string prefix = std::string(v) + "(";
    if (StartsWith(upper, prefix)) {
      base = upper.substr(prefix.size());
      if (!base.empty()) base.pop_back();
      view = CString(v);
      return;
    }
  }
}

bool TQVSignal::MatchesRunIndices(const CSimulationResult& result, bool shifted) const {
  std::array<std::int16_t, kRunIndexCount> slots;
  slots.fill(-1);
  if (const CSimResParent* doc = result.GetDoc()) slots = doc->GetRunIndices16();
  return MatchesRunIndices(std::span<const std::int16_t, kRunIndexCount>(slots), shifted);
}

}  // namespace zantrax
