/*
 * Keeps a shadow copy of each top-level source's waveform, so that a change to a single number can
 * still be sent to ngspice as a whole vector. ReadSourceWaveforms fills the shadows from the deck,
 * SetWaveformText and SetWaveformNumber edit one in place, and WaveformAlter renders its current
 * state as text. The setters send nothing themselves; a change takes effect only once the caller
 * passes on the text from WaveformAlter.
 */
#include "Sources.h"
#include "EngineText.h"

#include "xspice/dialect/Dialect.h"

#include <platform/Text.h>

namespace xspice {
namespace {

// Brackets, commas and equals signs separate like spaces, so "sin(0 5 50)" and "sin 0 5 50" give
// the same tokens, and "dc=5" gives "dc" and "5". Empty tokens are never returned.
std::vector<std::string> Tokens(std::string_view s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (platform::IsAsciiSpace(c) || c == '(' || c == ')' || c == ',' || c == '=') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace

std::map<std::string, SourceWaveform> ReadSourceWaveforms(const std::vector<std::string>& lines) {
  std::map<std::string, SourceWaveform> out;
  int depth = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> t = Tokens(platform::AsciiLower(lines[i]));
    if (t.empty()) continue;
    if (t[0] == ".subckt") ++depth;
    if (t[0] == ".ends" && depth > 0) --depth;
    // A source needs its name and two nodes, hence three tokens; its value and waveform start at
    // token 3.
    if (depth > 0 || (t[0][0] != 'v' && t[0][0] != 'i') || t.size() < 3) continue;
    SourceWaveform w;
    bool dcSeen = false;
    for (size_t k = 3; k < t.size(); ++k) {
      double v = 0;
      const std::string& x = t[k];
      // Takes up to n numbers after the keyword and moves k past them; it stops at the first other
      // word, which the outer loop then reads. For "v1 1 0 sin(0 5 50)" sine becomes {0, 5, 50, 0,
      // 0}.
      auto numbers = [&](double* dst, size_t n) {
        size_t m = 0;
        while (m < n && k + 1 < t.size() && dialect::ReadNumber(t[k + 1], &v)) {
          dst[m++] = v;
          ++k;
        }
      };
      if (x == "dc" && k + 1 < t.size() && dialect::ReadNumber(t[k + 1], &v)) {
        w.dc = v;
        dcSeen = true;
        ++k;
      } else if (x == "sin") {
        w.kind = SourceWaveform::Kind::Sine;
        numbers(w.sine, 5);
      } else if (x == "pulse") {
        w.kind = SourceWaveform::Kind::Pulse;
        numbers(w.pulse, 7);
      } else if (x == "ac" || x == "distof1" || x == "distof2") {
        // These numbers are read only to be passed over; otherwise the 1 of "ac 1" would be taken
        // as the DC value below.
        double skip[2];
        numbers(skip, 2);
      } else if (x == "pwl" || x == "exp" || x == "sffm" || x == "am" || x == "trnoise" ||
                 x == "trrandom" || x == "external") {
        w.kind = SourceWaveform::Kind::Other;
      } else if (!dcSeen && dialect::ReadNumber(x, &v)) {
        // A bare number, as in "v1 1 0 5", is the DC value, but only the first one and only while
        // no "dc" has been read.
        w.dc = v;
        dcSeen = true;
      }
    }
    out[t[0]] = w;
  }
  return out;
}

bool IsWaveformParameter(std::string_view parameter) {
  static const char* const names[] = {"dc", "vo", "va", "freq", "td", "df",
                                      "v1", "v2", "tr", "tf",   "pw", "period"};
  const std::string p = platform::AsciiLower(parameter);
  for (const char* n : names)
    if (p == n) return true;
  return false;
}

// Only the kind changes; the numbers of both waveforms stay, so switching back to a sine finds its
// earlier values. On false the shadow is untouched.
bool SetWaveformText(SourceWaveform& w, std::string_view parameter, std::string_view value) {
  if (!platform::IEquals(parameter, "trantype")) return false;
  const std::string v = platform::AsciiLower(value);
  if (v == "sin")
    w.kind = SourceWaveform::Kind::Sine;
  else if (v == "pulse")
    w.kind = SourceWaveform::Kind::Pulse;
  else if (v == "constant")
    w.kind = SourceWaveform::Kind::Constant;
  else
    return false;
  return true;
}

bool SetWaveformNumber(SourceWaveform& w, std::string_view parameter, double value) {
  const std::string p = platform::AsciiLower(parameter);
  // The index is the position in sine or pulse. Numbers are stored whatever the present kind, so a
  // pulse can be filled in before the source is switched to it.
  static const struct {
    const char* name;
    bool sine;
    int index;
  } slots[] = {{"vo", true, 0},  {"va", true, 1},     {"freq", true, 2}, {"df", true, 4},
               {"v1", false, 0}, {"v2", false, 1},    {"tr", false, 3},  {"tf", false, 4},
               {"pw", false, 5}, {"period", false, 6}};
  if (p == "dc") {
    w.dc = value;
    return true;
  }
  if (p == "td") {
    // The delay of the waveform the source has now.
    (w.kind == SourceWaveform::Kind::Pulse ? w.pulse[2] : w.sine[3]) = value;
    return true;
  }
  for (const auto& s : slots)
    if (p == s.name) {
      (s.sine ? w.sine : w.pulse)[s.index] = value;
      return true;
    }
  return false;
}

std::pair<std::string, std::string> WaveformAlter(const SourceWaveform& w) {
  auto vec = [](const double* v, size_t n) {
    std::string s = "[";
    for (size_t i = 0; i < n; ++i) s += " " + NumberText(v[i]);
    return s + " ]";
  };
  switch (w.kind) {
    case SourceWaveform::Kind::Sine:
      return {"sin", vec(w.sine, 5)};
    case SourceWaveform::Kind::Pulse:
      return {"pulse", vec(w.pulse, 7)};
    case SourceWaveform::Kind::Constant: {
      const double c[5] = {w.dc, 0, 1000, 0, 0};
      return {"sin", vec(c, 5)};
    }
    case SourceWaveform::Kind::Other:
      break;
  }
  return {};
}

}  // namespace xspice
