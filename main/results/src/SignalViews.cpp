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

constexpr std::string_view kViewNames[] = {"re", "imag", "mag", "ph", "db", "ph_deg"};
constexpr std::string_view kLongForms[] = {"re(", "imag(", "mag(", "ph(", "db(", "ph_deg("};
constexpr std::string_view kShortForms[] = {"r(", "i(", "m(", "p(", "db(", "p_deg("};

// The view whose long form starts the lower-cased text, or -1.
int LongFormAt(std::string_view t) {
  for (int i = 0; i < 6; ++i)
    if (StartsWith(t, kLongForms[i])) return i;
  return -1;
}

// The view whose short form stands from the second character on, or -1. A leading "-" is a
// negated current, never an imaginary part.
int ShortFormAt(std::string_view t) {
  if (t.size() < 2) return -1;
  for (int i = 0; i < 6; ++i) {
    if (kShortForms[i] == "i(" && t[0] == '-') continue;
    if (StartsWith(t.substr(1), kShortForms[i])) return i;
  }
  return -1;
}

// Drops the last character when the first "))", or the first "])", ends the text.
void DropDoubleClose(std::string& t) {
  const std::size_t close = t.find("))");
  const std::size_t bracket = t.find("])");
  if ((close != std::string::npos && close + 2 == t.size()) ||
      (bracket != std::string::npos && bracket + 2 == t.size()))
    t.pop_back();
}

}  // namespace

CString TQVSignal::GetBaseName() const {
  std::string t = platform::AsciiLower(title);
  if (const int view = LongFormAt(t); view >= 0) {
    t.erase(0, kLongForms[view].size());
  } else if (const int shortView = ShortFormAt(t); shortView >= 0) {
    // Keep the kind letter and the opening parenthesis: vm(out) -> v(out).
    t.erase(1, kShortForms[shortView].size() - 1);
  }
  DropDoubleClose(t);
  return CString(t);
}

CString TQVSignal::GetComplexViewName() const {
  const std::string t = platform::AsciiLower(text);
  int view = LongFormAt(t);
  if (view < 0) view = ShortFormAt(t);
  return view < 0 ? CString() : CString(kViewNames[view]);
}

CString TQVSignal::GetCanonicalTitle() const {
  std::string t = platform::AsciiLower(title);
  const int view = LongFormAt(t);
  if (view >= 0) t.erase(0, kLongForms[view].size());
  DropDoubleClose(t);
  const std::size_t bracket = t.find('[');
  if (bracket != std::string::npos && bracket >= 1) t.erase(bracket);
  if (view < 0) return CString(t);
  return CString(std::string(kViewNames[view]) + "(" + t + ")");
}

CString TQVSignal::GetNodeName() const {
  static constexpr std::string_view kKinds[] = {"vdb(",    "vm(", "vp(",  "vp_deg(", "vr(",
                                                "vi(",     "v(",  "idb(", "im(",     "ip(",
                                                "ip_deg(", "ir(", "ii(",  "i("};
  std::string t = GetBaseName();
  for (std::string_view kind : kKinds)
    if (StartsWith(t, kind)) t.erase(0, kind.size());
  auto dropClose = [](std::string& s) {
    const std::size_t close = s.find(')');
    if (close != std::string::npos && close + 1 == s.size()) {
      s.pop_back();
      return true;
    }
    return false;
  };
  if (dropClose(t)) return CString(t);
  const std::size_t endBracket = t.find(']');
  const std::size_t open = t.find('[');
  if (endBracket != std::string::npos && endBracket + 1 == t.size() && open != std::string::npos &&
      open >= 1) {
    // Drops the closing parenthesis before the run-index group with the group.
    t.erase(open - 1);
    dropClose(t);
  }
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
