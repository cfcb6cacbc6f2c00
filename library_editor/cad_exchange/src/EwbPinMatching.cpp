/*
 * Pairs logical pin names with model pin names in a series of passes from strict to loose: equal
 * names first, then names that agree once a sign, digit or tilde is moved or dropped, then
 * whatever is left. The passes share one matcher, whose flags mark settled logical pins and taken
 * model pins, so their order decides which rule wins. The result replaces the caller's model list,
 * arranged by logical index, and the matched flags come back beside it. Pin groups matter as well,
 * since a pin of a later group may reuse a taken model pin.
 */
#include "kettrin/EwbPinMatching.h"

#include <cstdlib>
#include <string_view>

#include "platform/Text.h"

namespace kettrin {

namespace {

bool EwbBegins(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// An empty name is a prefix of everything, so it matches whatever stands on the other side.
bool EwbPrefixMatch(std::string_view x, std::string_view y) {
  return EwbBegins(x, y) || EwbBegins(y, x);
}

bool EwbSigned(std::string_view text) {
  return !text.empty() && (text.front() == '+' || text.front() == '-');
}

// "+IN" -> "IN+".
std::string EwbSignMoved(const std::string& text) { return text.substr(1) + text.front(); }

// `text` with the one character at `pos` taken out (when there is one) and `digit` appended.
std::string EwbDigitMoved(const std::string& text, std::size_t pos, const std::string& digit) {
  std::string out = text;
  if (pos < out.size()) out.erase(pos, 1);
  return out + digit;
}

class PinMatcher {
 public:
  PinMatcher(const std::vector<std::string>& logical, const std::vector<std::string>& groups,
             const std::vector<std::string>& model, std::vector<std::uint16_t>& matched)
      : l_(logical), g_(groups), m_(model), w_(matched), u_(model.size(), 0) {
    w_.assign(l_.size(), 0);
  }

  std::vector<std::string> Run() {
    Exact();
    Signs();
    GroupDigits();
    LowerCase();
    Tilde();
    SparePin();
    PowerGroup();
    LeftOver();
    return std::move(r_);
  }

 private:
  std::string Group(std::size_t i) const { return GetPinGroupLetter(i, g_); }
  // A taken model pin can be reused when the group sorts after "A" as text, so a pin in "B" may
  // share a name already given to one in "A". A pin without a group entry counts as "A" and
  // cannot.
  bool Qualifies(std::size_t i, std::size_t j) const { return u_[j] == 0 || Group(i) > "A"; }

  // A second call for the same i overwrites the name but leaves the earlier j marked as taken. The
  // matching passes do not stop at a hit, so the last fitting model pin supplies the name.
  void Record(std::size_t i, std::size_t j, const std::string& name) {
    w_[i] = 1;
    u_[j] = 1;
    if (r_.size() <= i) r_.resize(i + 1);
    r_[i] = name;
  }

  void Exact() {
    for (std::size_t i = 0; i < l_.size(); ++i)
      for (std::size_t j = 0; j < m_.size(); ++j)
        if (Qualifies(i, j) && platform::AsciiLower(l_[i]) == platform::AsciiLower(m_[j])) Record(i, j, m_[j]);
  }

  void Signs() {
    for (std::size_t i = 0; i < l_.size(); ++i) {
      // An empty logical name would prefix-match every model pin, so it waits for the later
      // passes.
      if (w_[i] != 0 || l_[i].empty()) continue;
      for (std::size_t j = 0; j < m_.size(); ++j) {
        if (!Qualifies(i, j)) continue;
        std::string a = l_[i];
        std::string b = m_[j];
        // One side at most has its sign moved: "+IN" against "IN+" compares as "IN+" on both
        // sides. Case still counts in this pass.
        if (l_[i].size() >= 2 && !m_[j].empty()) {
          if (EwbSigned(a))
            a = EwbSignMoved(a);
          else if (EwbSigned(b))
            b = EwbSignMoved(b);
        }
        if (EwbPrefixMatch(a, b)) Record(i, j, m_[j]);
      }
    }
  }

  void GroupDigits() {
    for (std::size_t i = 0; i < l_.size(); ++i) {
      if (w_[i] != 0 || i >= g_.size()) continue;
      for (std::size_t j = 0; j < m_.size(); ++j) GroupDigitStep(i, j);
    }
  }

  // Tries one pair with the group's digit moved to the end of the logical name. For "1IN" in group
  // "A" the digit is "1" and the name becomes "IN1", which fits a model pin "in1".
  void GroupDigitStep(std::size_t i, std::size_t j) {
    const std::string& name = l_[i];
    std::string a = name;
    int k = -1;
    const std::string group = Group(i);
    if (group.size() == 1 && group[0] >= 'A' && group[0] <= 'F') {
      k = group[0] - 'A' + 1;
      d_ = std::string(1, static_cast<char>('0' + k));
    }
    const std::size_t p = name.find(d_);  // an empty digit stands at 0
    if (p != std::string::npos)
      a = EwbDigitMoved(name, p, d_);
    else
      k = -1;
    // k stays positive only when the group letter gave a digit and the name contains it; that
    // alone lets a taken model pin be used again.
    if (!(u_[j] == 0 || k > 0)) return;
    a = platform::AsciiLower(a);
    std::string b = platform::AsciiLower(m_[j]);
    if (EwbPrefixMatch(a, b)) return Record(i, j, m_[j]);
    if (EwbSigned(a))
      a = EwbSignMoved(a);
    else if (EwbSigned(b))
      b = EwbSignMoved(b);
    if (EwbPrefixMatch(a, b)) return Record(i, j, m_[j]);
    if (EwbBegins(a, "~")) {
      a.erase(0, 1);
      if (EwbBegins(a, b))
        Record(i, j, m_[j]);
      else if (EwbBegins(b, a))
        Record(i, j, b);
    }
    // The number at the front of the name is the last attempt: "2OUT" gives "2" and is compared as
    // "out2", whatever the group letter says.
    const long lead = std::strtol(name.c_str(), nullptr, 10);
    if (lead > 0) d_ = std::to_string(lead);
    const std::size_t q = name.find(d_);
    if (q != std::string::npos && EwbPrefixMatch(platform::AsciiLower(EwbDigitMoved(name, q, d_)), b))
      Record(i, j, m_[j]);
  }

  void LowerCase() {
    for (std::size_t i = 0; i < l_.size(); ++i) {
      if (w_[i] != 0) continue;
      const std::string a = platform::AsciiLower(l_[i]);
      for (std::size_t j = 0; j < m_.size(); ++j) {
        if (!Qualifies(i, j)) continue;
        const std::string b = platform::AsciiLower(m_[j]);
        if (EwbPrefixMatch(a, b)) Record(i, j, b);
      }
    }
  }

  void Tilde() {
    for (std::size_t i = 0; i < l_.size(); ++i) {
      if (w_[i] != 0) continue;
      std::string a = platform::AsciiLower(l_[i]);
      if (!EwbBegins(a, "~")) continue;
      a.erase(0, 1);
      for (std::size_t j = 0; j < m_.size(); ++j) {
        if (!Qualifies(i, j)) continue;
        const std::string b = platform::AsciiLower(m_[j]);
        if (EwbBegins(a, b))
          Record(i, j, m_[j]);
        else if (EwbBegins(b, a))
          Record(i, j, b);
      }
    }
  }

  // Gives each unmatched logical pin the first free model pin. The matched flag stays 0, so the
  // caller can tell such a filler from a real match.
  void SparePin() {
    for (std::size_t i = 0; i < l_.size(); ++i) {
      if (w_[i] != 0) continue;
      for (std::size_t j = 0; j < m_.size(); ++j) {
        if (u_[j] != 0) continue;
        u_[j] = 1;
        if (r_.size() <= i) r_.resize(i + 1);
        r_[i] = m_[j];
        break;
      }
    }
  }

  void PowerGroup() {
    for (std::size_t i = 0; i < l_.size(); ++i) {
      const std::string group = Group(i);
      // Runs after SparePin, so a power pin may already hold a filler name, and before LeftOver,
      // so it no longer causes the free names to be appended.
      if (w_[i] == 0 && group.size() > 3 && EwbBegins(group, "PWR:")) w_[i] = 1;
    }
  }

  // The first pin still unmatched appends all free model names. Names are free here only if
  // SparePin served every open pin, so they land behind the last logical index. With no such pin
  // they are dropped.
  void LeftOver() {
    for (std::size_t i = 0; i < l_.size(); ++i) {
      if (w_[i] != 0) continue;
      for (std::size_t j = 0; j < m_.size(); ++j) {
        if (u_[j] != 0) continue;
        u_[j] = 1;
        r_.push_back(m_[j]);
      }
    }
  }

  const std::vector<std::string>& l_;
  const std::vector<std::string>& g_;
  const std::vector<std::string>& m_;
  std::vector<std::uint16_t>& w_;
  std::vector<std::uint16_t> u_;
  std::vector<std::string> r_;
  std::string d_;  // the group digit, kept from one step to the next
};

}  // namespace

void SplitLines(std::string text, std::vector<std::string>& out) {
  out.clear();
  for (const std::string& piece : platform::SplitLines(text)) {
    const std::size_t first = piece.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) continue;
    const std::size_t last = piece.find_last_not_of(" \t\r\n");
    out.push_back(piece.substr(first, last - first + 1));
  }
}

// "GRPB" gives "B", and an index past the list gives "A". The "GRP" test is case-sensitive; the
// upper-casing comes after it.
std::string GetPinGroupLetter(std::size_t index, const std::vector<std::string>& groups) {
  if (index >= groups.size()) return "A";
  std::string entry = groups[index];
  if (entry.size() > 3 && EwbBegins(entry, "GRP")) entry = entry.substr(entry.size() - 1);
  return platform::AsciiUpper(entry);
}

void MatchLogicalToModelPins(const std::vector<std::string>& logical,
                             const std::vector<std::string>& groups,
                             std::vector<std::string>& modelPins,
                             std::vector<std::uint16_t>& matched) {
  PinMatcher matcher(logical, groups, modelPins, matched);
  // The matcher reads modelPins by reference, so the list is replaced only once Run has finished.
  modelPins = matcher.Run();
}

}  // namespace kettrin
