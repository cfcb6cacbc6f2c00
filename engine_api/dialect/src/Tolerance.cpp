/*
 * Reads tolerance clauses out of parameter text, turns random draws into deviations and parses
 * ngspice's printed Fourier tables. StripToleranceClauses uses the two word parsers to separate
 * dev and lot clauses from the assignments they follow, and returns the text without them.
 * Deviation scales a draw by such a tolerance, and RandomSource is a repeatable generator whose
 * state moves on with each call. ParseFourierText stands apart and shares only the number reading.
 */
#include "xspice/dialect/Dialect.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Text.h"

namespace xspice::dialect {

using platform::AsciiLower;
using platform::Words;

namespace {

// "uni", "gau" and "ext" match as prefixes, so "uniform" and "gauss" pass, while the other names
// must be whole words. On false *d is untouched, so the caller's default stays.
bool ParseDistribution(std::string_view word, Distribution* d) {
  const std::string w = AsciiLower(word);
  if (w.rfind("uni", 0) == 0)
    *d = Distribution::Uniform;
  else if (w.rfind("gau", 0) == 0 || w == "normal")
    *d = Distribution::Gaussian;
  else if (w.rfind("ext", 0) == 0 || w == "worst" || w == "wc")
    *d = Distribution::Extremes;
  else
    return false;
  return true;
}

// "dev", "dev/2", "lot/1": the keyword and group; false for other words.
bool ParseKeyword(const std::string& w, const char* key, int* group) {
  const std::string l = AsciiLower(w);
  const size_t n = std::char_traits<char>::length(key);
  if (l.compare(0, n, key) != 0) return false;
  if (l.size() == n) {
    *group = -1;
    return true;
  }
  // "device" also starts with "dev", but its next character is no slash, so it stays an ordinary
  // word.
  if (l[n] != '/') return false;
  char* end = nullptr;
  const long g = std::strtol(l.c_str() + n + 1, &end, 10);
  // Digits must follow the slash and end the word: "dev/2" gives group 2, while "dev/" and
  // "dev/2x" are no keywords. A negative group becomes -1, the same as no group.
  if (end == l.c_str() + n + 1 || *end) return false;
  *group = g < 0 ? -1 : static_cast<int>(g);
  return true;
}

}  // namespace

int RandomSource::Next() {
  // A linear congruential step; bits 16 to 30 form the result, 0 to 32767. From state 0 the new
  // state is 2531011 and the result 38.
  state_ = state_ * 214013u + 2531011u;
  return static_cast<int>((state_ >> 16) & 0x7fff);
}

double RandomSource::Gaussian() {
  double x = 0, y = 0, s = 0;
  // Polar method: a point in the square from -1 to 1 is kept only inside the unit circle and off
  // its centre, where the logarithm and the division below are defined. A radius equal to the
  // previous one is drawn again.
  for (;;) {
    x = 2.0 * Next() / 32767.0 - 1.0;
    y = 2.0 * Next() / 32767.0 - 1.0;
    s = x * x + y * y;
    const bool rejected = s == lastS_;
    lastS_ = s;
    if (s < 1.0 && s != 0.0 && !rejected) break;
  }
  return y * std::sqrt(-2.0 * std::log(s) / s);
}

double Deviation(const Tolerance& t, double draw) {
  if (!t.given) return 0.0;
  // A percentage becomes a fraction: 10% gives 0.1, so a uniform draw of 0.8 yields 0.03 and an
  // extreme one 0.1.
  const double tol = t.percent ? t.value * 0.01 : t.value;
  switch (t.distribution) {
    case Distribution::Uniform:
      return (draw - 0.5) * tol;
    case Distribution::Gaussian:
      return draw / 6.0 * tol;
    case Distribution::Extremes:
      return draw > 0.5 ? tol : -tol;
  }
  return 0.0;
}

// "bf = 100 dev/1 10% / gauss" returns "bf=100" and a clause for bf with a Gaussian dev of 10% in
// group 1. With null clauses the text is stripped just the same.
std::string StripToleranceClauses(std::string_view params, std::vector<ToleranceClause>* clauses) {
  // Assignments are joined around "=" first so that each "name=value" is one word.
  const std::vector<std::string> w = Words(text::JoinAssignments(params));
  std::string out;
  // Points into *clauses, whose storage a push_back may move, so it is set anew after each one.
  ToleranceClause* current = nullptr;
  for (size_t i = 0; i < w.size(); ++i) {
    int group = -1;
    const bool isDev = ParseKeyword(w[i], "dev", &group);
    const bool isLot = !isDev && ParseKeyword(w[i], "lot", &group);
    if ((isDev || isLot) && i + 1 < w.size()) {
      Tolerance t;
      t.given = true;
      t.group = group;
      std::string v = w[i + 1];
      if (!v.empty() && v.back() == '%') {
        t.percent = true;
        v.pop_back();
      }
      double x = 0;
      if (!v.empty() && ReadNumber(v, &x))
        t.value = x;
      else
        t.given = false;  // "%" alone: no tolerance
      i += 1;
      // The distribution may be written "/gauss" or "/ gauss"; an unknown name is left for the
      // next round.
      if (i + 1 < w.size() && w[i + 1].size() > 1 && w[i + 1][0] == '/' &&
          ParseDistribution(std::string_view(w[i + 1]).substr(1), &t.distribution))
        ++i;
      else if (i + 2 < w.size() && w[i + 1] == "/" && ParseDistribution(w[i + 2], &t.distribution))
        i += 2;
      if (current && t.given) (isDev ? current->dev : current->lot) = t;
      continue;
    }
    if ((isDev || isLot)) continue;  // a keyword without a value
    if (!w[i].empty() && w[i][0] == '/' && current) {
      Distribution d;
      if (ParseDistribution(std::string_view(w[i]).substr(1), &d)) continue;  // stray distribution
    }
    const size_t eq = w[i].find('=');
    if (eq != std::string::npos && eq > 0) {
      ToleranceClause c;
      c.parameter = AsciiLower(w[i].substr(0, eq));
      double x = 0;
      // Closing parentheses are cut from this copy only; the returned text keeps them.
      std::string value = w[i].substr(eq + 1);
      while (!value.empty() && value.back() == ')') value.pop_back();
      if (ReadNumber(value, &x)) c.nominal = x;
      if (clauses) {
        clauses->push_back(c);
        current = &clauses->back();
      }
    } else {
      // A word without an assignment ends the clause's reach, so a later dev or lot attaches to
      // nothing.
      current = nullptr;
    }
    if (!out.empty()) out.push_back(' ');
    out += w[i];
  }
  // Parameters without a tolerance were listed only so that a clause could find its owner.
  if (clauses) {
    std::vector<ToleranceClause> kept;
    for (const ToleranceClause& c : *clauses)
      if (c.dev.given || c.lot.given) kept.push_back(c);
    *clauses = kept;
  }
  return out;
}

std::vector<FourierTable> ParseFourierText(std::string_view text) {
  std::vector<FourierTable> tables;
  size_t pos = 0;
  bool inRows = false;
  // "<=" lets a last line without a newline through; pos then passes the size and ends the loop.
  while (pos <= text.size()) {
    size_t e = text.find('\n', pos);
    if (e == std::string_view::npos) e = text.size();
    std::string_view line = text.substr(pos, e - pos);
    pos = e + 1;
    const std::string low = AsciiLower(line);
    const size_t fa = low.find("fourier analysis for ");
    if (fa != std::string::npos) {
      FourierTable t;
      // 21 is the length of the phrase searched for, so "Fourier analysis for v(1):" leaves "v(1)"
      // once the colon is cut.
      std::string out(line.substr(fa + 21));
      while (!out.empty() && (out.back() == ':' || platform::IsAsciiSpace(out.back())))
        out.pop_back();
      t.output = AsciiLower(out);
      tables.push_back(t);
      inRows = false;
      continue;
    }
    if (tables.empty()) continue;
    const size_t thd = low.find("thd:");
    if (thd != std::string::npos) {
      double v = 0;
      const std::vector<std::string> w = Words(low.substr(thd + 4));
      if (!w.empty() && ReadNumber(w[0], &v)) tables.back().thd = v;
      continue;
    }
    if (low.find("harmonic") != std::string::npos && low.find("frequency") != std::string::npos) {
      inRows = true;
      continue;
    }
    if (!inRows) continue;
    const std::vector<std::string> w = Words(line);
    if (w.size() < 6) {
      // Blank lines and the dashed rule under the headings keep the table open; another short line
      // closes it.
      if (!w.empty() && w[0].find("--") == std::string::npos) inRows = false;
      continue;
    }
    double v[6];
    bool ok = true;
    for (int k = 0; k < 6 && ok; ++k) ok = ReadNumber(w[static_cast<size_t>(k)], &v[k]);
    if (!ok) continue;
    FourierRow r;
    r.harmonic = static_cast<int>(v[0]);
    r.frequency = v[1];
    r.magnitude = v[2];
    r.phase = v[3];
    r.normMagnitude = v[4];
    r.normPhase = v[5];
    tables.back().rows.push_back(r);
  }
  return tables;
}

}  // namespace xspice::dialect
