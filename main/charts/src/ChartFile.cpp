/*
 * Turns a chart's content into line-based text and back again. The writer puts out a first line,
 * the chart line, then axes, series with their points, and cursors, each section led by its count,
 * then notes if there are some, and an end line. The reader walks the same sequence: a cursor over
 * the whole text hands out lines, and a second cursor splits each line into fields, while point
 * lines are parsed straight from the text. Both sides must change together, since fields have no
 * names and are told apart by position. A mismatch at any step makes the whole read fail, so no
 * half-filled content gets out.
 */
#include "zantrax/charts/ChartFile.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace zantrax::charts {

namespace {

constexpr std::string_view kFirstLine = "ZXCHART 1";
constexpr std::string_view kLastLine = "end";
// The chart's kind is written unquoted and as given, so it has to be one of these words for the
// result to be readable again.
constexpr std::string_view kKinds[] = {"cartesian", "polar", "smith", "spectrum"};

// With 17 significant digits a finite double reads back as exactly the same value; 0.1 becomes
// 0.10000000000000001. The decimal point does not depend on the locale. The longest output, such
// as a sign, 17 digits, a point and e-308, takes 24 characters, well within the buffer.
void Number(std::string& out, double value) {
  char buffer[40];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
  out.append(buffer, ec == std::errc() ? end : buffer);
}

// The longest value, -9223372036854775808, takes 20 characters.
void Integer(std::string& out, long long value) {
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, ec == std::errc() ? end : buffer);
}

// Line feeds and carriage returns are escaped because the reader splits the text at line feeds and
// drops a carriage return before them; a raw one in a title would break its line apart. Text
// undoes exactly these four escapes, so a new one has to be added in both places.
void Quoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  out += '"';
}

// Space-separated fields of a line; the last field of a line may be a quoted text.
class Line {
 public:
  explicit Line(std::string_view text) : m_rest(text) {}
  // Takes one field together with the single space after it. Two spaces in a row give an empty
  // word and fail, and a quoted text is refused here so that a title can't pass for a keyword or
  // number.
  bool Word(std::string_view& word) {
    if (m_rest.empty() || m_rest.front() == '"') return false;
    const std::size_t space = m_rest.find(' ');
    word = m_rest.substr(0, space);
    m_rest = space == std::string_view::npos ? std::string_view() : m_rest.substr(space + 1);
    return !word.empty();
  }
  // The next word is the keyword (nothing is taken).
  bool Peek(std::string_view keyword) const {
    return m_rest.size() > keyword.size() && m_rest.substr(0, keyword.size()) == keyword &&
           m_rest[keyword.size()] == ' ';
  }
  // The word is consumed even when it doesn't match, so optional keywords are tested with Peek
  // first.
  bool Expect(std::string_view keyword) {
    std::string_view w;
    return Word(w) && w == keyword;
  }
  // The number must fill the whole field: "1.5x" fails because parsing stops before the x.
  bool Real(double& value) {
    std::string_view w;
    if (!Word(w)) return false;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
    return ec == std::errc() && end == w.data() + w.size();
  }
  // The range follows the type of the target: a value too large for it fails, as does a minus sign
  // for an unsigned type.
  template <typename T>
  bool Int(T& value) {
    std::string_view w;
    if (!Word(w)) return false;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
    return ec == std::errc() && end == w.data() + w.size();
  }
  bool Flag(bool& value) {
    std::string_view w;
    if (!Word(w) || (w != "0" && w != "1")) return false;
    value = w == "1";
    return true;
  }
  // The closing quoted text, which must end the line.
  bool Text(std::string& text) {
    if (m_rest.size() < 2 || m_rest.front() != '"' || m_rest.back() != '"') return false;
    text.clear();
    for (std::size_t i = 1; i + 1 < m_rest.size(); ++i) {
      char c = m_rest[i];
      if (c == '"') return false;
      if (c == '\\') {
        // A backslash just before the closing quote has nothing to escape. In the four characters
        // "a\" the backslash is at 2, and 2 + 2 reaches the size, so the text is refused.
        if (i + 2 >= m_rest.size()) return false;
        const char e = m_rest[++i];
        // The null character stands for an unknown escape, which fails the read.
        c = e == 'n' ? '\n' : e == 'r' ? '\r' : e == '"' || e == '\\' ? e : '\0';
        if (c == '\0') return false;
      }
      text += c;
    }
    m_rest = {};
    return true;
  }
  bool AtEnd() const { return m_rest.empty(); }

 private:
  std::string_view m_rest;
};

// Cursor over the whole text. The position stands at the start of a line or at the end of the
// text, and moves only when a line was taken successfully. The lines handed out are views into the
// text, which must outlive them.
class Lines {
 public:
  explicit Lines(std::string_view text) : m_text(text) {}
  bool Next(std::string_view& line) {
    if (m_pos >= m_text.size()) return false;
    const std::size_t end = m_text.find('\n', m_pos);
    if (end == std::string_view::npos) return false;  // every line ends in a line feed
    line = m_text.substr(m_pos, end - m_pos);
    // A file saved again by an editor may end its lines in carriage return and line feed.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    m_pos = end + 1;
    return true;
  }
  bool Done() const { return m_pos == m_text.size(); }
  // The next line holds three numbers (looked at only).
  bool NextHasThree() const {
    // Two spaces mean three fields: "1 2 3" counts, "1 2" does not. Only meant for point lines, as
    // a quoted title may hold spaces too.
    const std::size_t end = m_text.find('\n', m_pos);
    std::string_view line = m_text.substr(m_pos, end == std::string_view::npos ? end : end - m_pos);
    return std::count(line.begin(), line.end(), ' ') == 2;
  }
  // A bound on the lines that can follow (each holds at least a character and its line feed):
  // a count beyond it cannot be held.
  std::size_t LinesLeft() const { return (m_text.size() - m_pos) / 2; }
  // The next line as two numbers "x y", or three "x y z" where third is given; false for
  // anything else.
  bool NextPoint(double& x, double& y, double* third = nullptr) {
    // Parses in place, without first cutting the line out, as points make up the bulk of a large
    // file. Number parsing skips no white space, so it can't run over a line feed into the next
    // line. Each stop is compared with the end before it is read, since the text need not end in a
    // null character.
    const char* p = m_text.data() + m_pos;
    const char* end = m_text.data() + m_text.size();
    auto r = std::from_chars(p, end, x);
    if (r.ec != std::errc() || r.ptr == end || *r.ptr != ' ') return false;
    r = std::from_chars(r.ptr + 1, end, y);
    if (r.ec != std::errc() || r.ptr == end) return false;
    if (third) {
      if (*r.ptr != ' ') return false;
      r = std::from_chars(r.ptr + 1, end, *third);
      if (r.ec != std::errc() || r.ptr == end) return false;
    }
    const char* next = r.ptr;
    if (*next == '\r') ++next;
    // Anything left on the line fails, so a third number where only two are expected is refused.
    if (next == end || *next != '\n') return false;
    m_pos = static_cast<std::size_t>(next + 1 - m_text.data());
    return true;
  }

 private:
  std::string_view m_text;
  std::size_t m_pos = 0;
};

// The look group is left out while all four values are the usual ones; the reader then leaves
// those fields as the axis was constructed with.
bool LookWritten(const ChartFileAxis& a) {
  return a.color != 0 || !a.titleVisible || a.horizontal || a.otherSide;
}

// Reads a section's head, such as "axes 2". The count is checked against the remaining text before
// the caller resizes: with 10 bytes left at most 5 lines can follow, so a count of a million is
// refused without reserving memory for it.
bool ReadCount(Lines& lines, std::string_view keyword, std::size_t& count) {
  std::string_view text;
  if (!lines.Next(text)) return false;
  Line line(text);
  return line.Expect(keyword) && line.Int(count) && line.AtEnd() && count <= lines.LinesLeft();
}

}  // namespace

std::string WriteChartFile(const ChartFileContent& c) {
  std::size_t points = 0;
  for (const ChartFileSeries& s : c.series) points += std::min(s.x.size(), s.y.size());
  std::string out;
  // Only an estimate to avoid repeated growth; longer text still fits.
  out.reserve(points * 48 + 4096);
  out += kFirstLine;
  out += "\nchart ";
  out += c.kind;
  out += ' ';
  Integer(out, c.color);
  out += ' ';
  Integer(out, c.backWallColor);
  out += c.titleVisible ? " 1" : " 0";
  out += c.legendVisible ? " 1 " : " 0 ";
  Quoted(out, c.title);
  out += "\naxes ";
  Integer(out, static_cast<long long>(c.axes.size()));
  out += '\n';
  for (const ChartFileAxis& a : c.axes) {
    out += "axis ";
    Integer(out, a.index);
    out += ' ';
    Number(out, a.minimum);
    out += ' ';
    Number(out, a.maximum);
    out += a.automatic ? " 1" : " 0";
    out += a.logarithmic ? " 1" : " 0";
    out += a.autoFormat ? " 1 " : " 0 ";
    if (LookWritten(a)) {
      out += "look ";
      Integer(out, a.color);
      out += a.titleVisible ? " 1" : " 0";
      out += a.horizontal ? " 1" : " 0";
      out += a.otherSide ? " 1 " : " 0 ";
    }
    // The band is written only when it differs from the full 0 to 100. An axis with one may read:
    // axis 0 0 10 1 0 1 band 0 50 "Time".
    if (a.start != 0.0 || a.end != 100.0) {
      out += "band ";
      Number(out, a.start);
      out += ' ';
      Number(out, a.end);
      out += ' ';
    }
    Quoted(out, a.title);
    out += '\n';
  }
  out += "series ";
  Integer(out, static_cast<long long>(c.series.size()));
  out += '\n';
  for (const ChartFileSeries& s : c.series) {
    // Lists of unequal length are cut to the shorter one; the count written must match the point
    // lines that follow.
    const std::size_t n = std::min(s.x.size(), s.y.size());
    out += "series ";
    Integer(out, s.kind);
    out += ' ';
    Integer(out, s.color);
    out += ' ';
    Integer(out, s.penWidth);
    out += s.active ? " 1 " : " 0 ";
    Integer(out, s.axis);
    out += s.stairs ? " 1 " : " 0 ";
    if (s.labels) out += "labels ";
    if (s.stretched) out += "stretched ";
    Integer(out, static_cast<long long>(n));
    out += ' ';
    Quoted(out, s.title);
    out += '\n';
    // Third values go out for all points or none, because the reader decides from the first point
    // line alone.
    const bool third = n > 0 && s.third.size() >= n;
    for (std::size_t i = 0; i < n; ++i) {
      Number(out, s.x[i]);
      out += ' ';
      Number(out, s.y[i]);
      if (third) {
        out += ' ';
        Number(out, s.third[i]);
      }
      out += '\n';
    }
  }
  out += "cursors ";
  Integer(out, static_cast<long long>(c.cursors.size()));
  out += '\n';
  for (const ChartFileCursor& k : c.cursors) {
    out += k.active ? "cursor 1 " : "cursor 0 ";
    Number(out, k.x);
    out += ' ';
    Number(out, k.y);
    out += ' ';
    Quoted(out, k.name);
    out += '\n';
  }
  // Without notes the section is missing altogether, head included, and the end line follows the
  // cursors directly.
  if (!c.notes.empty()) {
    out += "notes ";
    Integer(out, static_cast<long long>(c.notes.size()));
    out += '\n';
    for (const ChartFileNote& n : c.notes) {
      out += n.hooked ? "note 1 " : "note 0 ";
      for (double v : {n.x, n.y, n.anchorX, n.anchorY}) {
        Number(out, v);
        out += ' ';
      }
      Quoted(out, n.text);
      out += '\n';
    }
  }
  out += kLastLine;
  out += '\n';
  return out;
}

// Returns nothing on the first line that doesn't fit. The content holds copies of its texts, so it
// doesn't depend on the given view afterwards.
std::optional<ChartFileContent> ReadChartFile(std::string_view text) {
  // An editor's UTF-8 byte order mark is no part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Lines lines(text);
  std::string_view first;
  if (!lines.Next(first) || first != kFirstLine) return std::nullopt;
  ChartFileContent c;
  {
    std::string_view t;
    if (!lines.Next(t)) return std::nullopt;
    Line line(t);
    std::string_view kind;
    if (!line.Expect("chart") || !line.Word(kind)) return std::nullopt;
    bool known = false;
    for (std::string_view k : kKinds) known = known || k == kind;
    if (!known) return std::nullopt;
    c.kind = std::string(kind);
    if (!line.Int(c.color) || !line.Int(c.backWallColor) || !line.Flag(c.titleVisible) ||
        !line.Flag(c.legendVisible) || !line.Text(c.title))
      return std::nullopt;
  }
  std::size_t count = 0;
  if (!ReadCount(lines, "axes", count)) return std::nullopt;
  c.axes.resize(count);
  for (ChartFileAxis& a : c.axes) {
    std::string_view t;
    if (!lines.Next(t)) return std::nullopt;
    Line line(t);
    if (!line.Expect("axis") || !line.Int(a.index) || a.index < 0 || !line.Real(a.minimum) ||
        !line.Real(a.maximum) || !line.Flag(a.automatic) || !line.Flag(a.logarithmic) ||
        !line.Flag(a.autoFormat))
      return std::nullopt;
    // The optional groups are accepted in the writer's order only, look before band; swapped, the
    // look would be met where the title is expected and the read would fail.
    if (line.Peek("look") &&
        (!line.Expect("look") || !line.Int(a.color) || a.color > 0xFFFFFFu ||
         !line.Flag(a.titleVisible) || !line.Flag(a.horizontal) || !line.Flag(a.otherSide)))
      return std::nullopt;
    // The range test is written as a negated whole so that a NaN, for which each comparison is
    // false, is refused too.
    if (line.Peek("band") && (!line.Expect("band") || !line.Real(a.start) || !line.Real(a.end) ||
                              !(a.start >= 0.0 && a.start < a.end && a.end <= 100.0)))
      return std::nullopt;
    if (!line.Text(a.title)) return std::nullopt;
  }
  if (!ReadCount(lines, "series", count)) return std::nullopt;
  c.series.resize(count);
  for (ChartFileSeries& s : c.series) {
    std::string_view t;
    if (!lines.Next(t)) return std::nullopt;
    Line line(t);
    std::size_t points = 0;
    if (!line.Expect("series") || !line.Int(s.kind) || s.kind < 0 || !line.Int(s.color) ||
        !line.Int(s.penWidth) || !line.Flag(s.active) || !line.Int(s.axis) || !line.Flag(s.stairs))
      return std::nullopt;
    // A missing word leaves the flag false and takes nothing, so the count is still the next
    // field.
    s.labels = line.Peek("labels") && line.Expect("labels");
    s.stretched = line.Peek("stretched") && line.Expect("stretched");
    if (!line.Int(points) || !line.Text(s.title) || points > lines.LinesLeft()) return std::nullopt;
    s.x.resize(points);
    s.y.resize(points);
    // The first point line tells whether every point carries a third value.
    if (points > 0 && lines.NextHasThree()) s.third.resize(points);
    for (std::size_t i = 0; i < points; ++i)
      if (!lines.NextPoint(s.x[i], s.y[i], s.third.empty() ? nullptr : &s.third[i]))
        return std::nullopt;
  }
  if (!ReadCount(lines, "cursors", count)) return std::nullopt;
  c.cursors.resize(count);
  for (ChartFileCursor& k : c.cursors) {
    std::string_view t;
    if (!lines.Next(t)) return std::nullopt;
    Line line(t);
    if (!line.Expect("cursor") || !line.Flag(k.active) || !line.Real(k.x) || !line.Real(k.y) ||
        !line.Text(k.name))
      return std::nullopt;
  }
  // This line is either the head of the notes or already the end line; after notes, the next line
  // replaces it for the final check.
  std::string_view last;
  if (!lines.Next(last)) return std::nullopt;
  if (last.starts_with("notes ")) {
    Line head(last);
    if (!head.Expect("notes") || !head.Int(count) || !head.AtEnd() || count > lines.LinesLeft())
      return std::nullopt;
    c.notes.resize(count);
    for (ChartFileNote& n : c.notes) {
      std::string_view t;
      if (!lines.Next(t)) return std::nullopt;
      Line line(t);
      if (!line.Expect("note") || !line.Flag(n.hooked) || !line.Real(n.x) || !line.Real(n.y) ||
          !line.Real(n.anchorX) || !line.Real(n.anchorY) || !line.Text(n.text))
        return std::nullopt;
    }
    if (!lines.Next(last)) return std::nullopt;
  }
  // Text after the end line fails the read, and a file cut short lacks that line, so both are
  // noticed.
  if (last != kLastLine || !lines.Done()) return std::nullopt;
  return c;
}

}  // namespace zantrax::charts
