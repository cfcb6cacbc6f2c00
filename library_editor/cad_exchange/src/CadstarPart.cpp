// The CADSTAR part record: its text structure, the lookups over its lines and its pin tables.
#include "kettrin/CadstarPart.h"

#include <algorithm>
#include <string>

#include "CadstarText.h"
#include "kettrin/SpiceTextReaders.h"
#include "platform/Messages.h"
#include "platform/Text.h"

namespace kettrin {

namespace {

using namespace cadstar_text;

// Table indexes past this add nothing: a pin number read from a file never makes a table large.
constexpr long kCadstarLargestPin = 65535;
// The readers' limit for one word or quoted text.
constexpr std::size_t kCadstarItemLimit = 1000;

bool IsAttributeBlockChar(char c) { return c == '@' || c == '~' || c == '%' || c == '$'; }

// An optional sign and the leading decimal digits; 0 without digits. Large values stay large
// enough to be refused as pin numbers.
long CadstarLeadingInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The cap is applied after each digit, so value * 10 + 9 is at most 1000000009 and fits a 32-bit
  // long however many digits follow. "123456789012" gives 100000000 and "-5" gives -5;
  // CadstarPinIndexOk refuses both.
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(value * 10 + (text[i] - '0'), 100000000L);
  return negative ? -value : value;
}

// Zero passes, and CadstarLeadingInt gives 0 for text without digits, so a label such as "gnd"
// that matches no pin name lands in slot 0.
bool CadstarPinIndexOk(long n) { return n >= 0 && n <= kCadstarLargestPin; }

// Callers test n with CadstarPinIndexOk first, since a negative n would become a huge size here.
// Slots added on the way to n hold an empty string or 0: setting index 3 in an empty table makes
// four slots.
template <class T>
void SetAtGrow(std::vector<T>& table, long n, T value) {
  const auto at = static_cast<std::size_t>(n);
  if (table.size() <= at) table.resize(at + 1);
  table[at] = std::move(value);
}

// A cut "(" ... ")" : the first "(" past position 0 when the first ")" lies after it.
std::string CutBeforeParenGroup(const std::string& text) {
  const std::size_t open = text.find('(');
  if (open != std::string::npos && open > 0) {
    // The first ")" of the whole text counts, not the first one after the "(". "A(B)" becomes "A",
    // while "A)B(C)" stays whole because its ")" at 1 lies before the "(" at 3.
    const std::size_t close = text.find(')');
    if (close != std::string::npos && close > open) return text.substr(0, open);
  }
  return text;
}

// The text after the line's first token, and how much reading that token consumed.
std::string AfterFirstToken(const std::string& line, std::size_t& consumed) {
  std::size_t pos = 0;
  char stop = '\0';
  ReadToken(line, pos, stop);
  // Bounds the position so that substr cannot throw should the reader stop past the end.
  consumed = std::min(pos, line.size());
  return line.substr(consumed);
}

// Value of an attribute line: what follows its first token, trimmed, one "(" and one ")" off a
// text longer than two characters.
std::string CadstarRuleT(const std::string& line) {
  std::size_t consumed = 0;
  std::string value = CadstarTrim(AfterFirstToken(line, consumed));
  // The length is tested once, before either bracket goes, and each bracket is taken off on its
  // own: "(10k)" and "(10k" both give "10k", while "()" stays as it is.
  if (value.size() > 2) {
    if (value.front() == '(') value.erase(0, 1);
    if (!value.empty() && value.back() == ')') value.pop_back();
  }
  return value;
}

// Pin-map text: what follows the first token, trimmed at the left; "(" and ")" off when it is
// longer than what the token consumed.
std::string CadstarRuleM(const std::string& line) {
  std::size_t consumed = 0;
  std::string value = CadstarTrimLeft(AfterFirstToken(line, consumed));
  // consumed is zero or more, so passing this test also proves that value is not empty and front()
  // may be read. Only the left side was trimmed, so a ")" with a blank after it stays.
  if (value.size() > consumed) {
    if (value.front() == '(') value.erase(0, 1);
    if (!value.empty() && value.back() == ')') value.pop_back();
  }
  return value;
}

// A double-quoted text: white space skipped, then the characters up to the next double quote
// (trimmed at the left), the position past it and the white space after it. "" when the next
// character is no double quote.
std::string CadstarQuotedText(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsCadstarBlank(text[pos])) ++pos;
  if (pos >= text.size() || text[pos] != '"') return {};
  const std::size_t start = ++pos;
  while (pos < text.size() && text[pos] != '"') ++pos;
  // The limit shortens only the returned text. pos has already reached the closing quote, so the
  // cut-off rest is not read as the next item.
  std::string value(text.substr(start, std::min(pos - start, kCadstarItemLimit)));
  if (pos < text.size()) ++pos;
  while (pos < text.size() && IsCadstarBlank(text[pos])) ++pos;
  return CadstarTrimLeft(value);
}

// A word up to a blank, tab, CR, LF, "(" or ")"; a parenthesis is passed over and gives "".
std::string CadstarWord(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsCadstarBlank(text[pos])) ++pos;
  if (pos >= text.size()) return {};
  if (text[pos] == '(' || text[pos] == ')') {
    // Stepping over the parenthesis keeps it from being met again as the start of the next word.
    ++pos;
    return {};
  }
  const std::size_t start = pos;
  while (pos < text.size() && !IsCadstarBlank(text[pos]) && text[pos] != '(' && text[pos] != ')') ++pos;
  return CadstarTrim(text.substr(start, std::min(pos - start, kCadstarItemLimit)));
}

bool CadstarTextRemains(std::string_view text, std::size_t pos) { return pos < text.size(); }

// The name or value after a pin label: quoted when a double quote comes next, else a word.
std::string CadstarPinValue(std::string_view text, std::size_t& pos) {
  // Looks ahead on a copy of the position; both readers skip the blanks themselves.
  std::size_t peek = pos;
  while (peek < text.size() && IsCadstarBlank(text[peek])) ++peek;
  if (peek < text.size() && text[peek] == '"') return CadstarQuotedText(text, pos);
  return CadstarWord(text, pos);
}

// The pin-map text read into the table: labels are pin names (highest such pin) or numbers.
void ReadCadstarPinMap(std::string text, const std::vector<std::string>& pinNames,
                       std::vector<std::string>& table) {
  text = CadstarTrim(text);
  table.clear();
  // Takes off a "(" that CadstarRuleM left on because the text was no longer than the token before
  // it.
  if (!text.empty() && text.front() == '(') text.erase(0, 1);
  std::size_t pos = 0;
  while (CadstarTextRemains(text, pos)) {
    const std::size_t before = pos;
    char stop = '\0';
    const std::string label = ReadToken(text, pos, stop);
    long n = -1;
    // Names go before numbers: with pinNames[5] equal to "3", the label "3" fills slot 5, not slot
    // 3. Searching from the end makes the highest of several equal names win.
    for (std::size_t i = pinNames.size(); i-- > 0;)
      if (!label.empty() && platform::IEquals(pinNames[i], label)) {
        n = static_cast<long>(i);
        break;
      }
    if (n < 0) n = CadstarLeadingInt(label);
    if (!CadstarTextRemains(text, pos)) break;
    std::string value = CadstarPinValue(text, pos);
    // The value has been read before the index is judged, so a refused label takes its value with
    // it and the next label starts in the right place.
    if (CadstarPinIndexOk(n)) SetAtGrow(table, n, std::move(value));
    // A pass that leaves pos where it was would repeat for ever, so it ends the loop.
    if (pos <= before) break;
  }
}

}  // namespace

// --- Construction, copy and comparison

CCadstarPart::CCadstarPart(const CCadstarPart& other)
    : m_bPinsAssigned(other.m_bPinsAssigned),
      m_rawLines(other.m_rawLines),
      m_lines(other.m_lines),
      m_lineMap(other.m_lineMap),
      m_symbolPinMap(other.m_symbolPinMap),
      m_modelPinMap(other.m_modelPinMap),
      m_pinUsed(other.m_pinUsed),
      m_templatePins(other.m_templatePins),
      m_pinNames(other.m_pinNames),
      m_stem(other.m_stem) {}

// Copies the nine fields that IsEqual compares. m_bPinsAssigned, which the copy constructor does
// take over, and m_mappedText keep this object's own values.
CCadstarPart& CCadstarPart::Assign(const CCadstarPart& other) {
  if (this == &other) return *this;
  m_rawLines = other.m_rawLines;
  m_lines = other.m_lines;
  m_lineMap = other.m_lineMap;
  m_symbolPinMap = other.m_symbolPinMap;
  m_modelPinMap = other.m_modelPinMap;
  m_pinUsed = other.m_pinUsed;
  m_templatePins = other.m_templatePins;
  m_pinNames = other.m_pinNames;
  m_stem = other.m_stem;
  return *this;
}

// The pin tables count as well as the text, so two records read from the same lines can differ
// while only one of them has had its tables filled.
bool CCadstarPart::IsEqual(const CCadstarPart& other) const {
  return m_rawLines == other.m_rawLines && m_lines == other.m_lines &&
         m_lineMap == other.m_lineMap && m_symbolPinMap == other.m_symbolPinMap &&
         m_modelPinMap == other.m_modelPinMap && m_pinUsed == other.m_pinUsed &&
         m_templatePins == other.m_templatePins && m_pinNames == other.m_pinNames &&
         m_stem == other.m_stem;
}

// --- Text and structure

void CCadstarPart::JoinContinuationLines() {
  // Rebuilds m_lines and m_lineMap side by side and leaves m_rawLines alone; the lookups below
  // read m_lines, so edits to the raw lines reach them through this step. Each map entry is the
  // index of the last raw line joined: "A&", "B", "C" give the lines "AB", "C" and the map 1, 2.
  m_lines.clear();
  m_lineMap.clear();
  std::size_t i = 0;
  const std::size_t count = m_rawLines.size();
  while (i < count) {
    std::string text = m_rawLines[i];
    while (!text.empty() && text.back() == '&') {
      ++i;
      // An "&" on the very last raw line has nothing to join. It stays in the text, and i steps
      // back so that the map entry still names an existing raw line.
      if (i >= count) {
        i = count - 1;
        break;
      }
      text.pop_back();
      // The right trim lets an "&" followed by blanks on the joined line be seen by the loop test,
      // which looks at the last character only.
      text = CadstarTrimRight(text + m_rawLines[i]);
    }
    m_lines.push_back(std::move(text));
    m_lineMap.push_back(static_cast<std::uint32_t>(i));
    ++i;
  }
}

// Uses the raw lines, so continuation marks and line breaks come out as they were stored. The last
// line gets its newline too.
std::string CCadstarPart::GetText() const {
  std::string text;
  for (const std::string& line : m_rawLines) {
    text += line;
    text += '\n';
  }
  return text;
}

bool CCadstarPart::IsKeywordLine(std::string_view line) {
  if (line.empty()) return false;
  const char c = line.front();
  // Wider than IsAttributeBlockChar by "*" and "!": such lines can be found by keyword but do not
  // belong to the attribute block.
  return c == '*' || c == '$' || c == '~' || c == '@' || c == '%' || c == '!';
}

std::string CCadstarPart::GetHeaderLine(int& index) const {
  index = 0;
  return m_lines.empty() ? std::string() : m_lines.front();
}

std::string CCadstarPart::GetPartName() const {
  int index = 0;
  std::string text = CadstarTrimLeft(GetHeaderLine(index));
  // The cuts run from the outside in: ".X1 (A);NPN" becomes ".X1 (A)", then ".X1 ", then "X1 " and
  // at last "X1". A ";" or "(" at the very start cuts nothing.
  const std::size_t semi = text.find(';');
  if (semi != std::string::npos && semi > 0) text.resize(semi);
  text = CutBeforeParenGroup(text);
  if (!text.empty() && text.front() == '.') text.erase(0, 1);
  return CadstarTrimRight(text);
}

std::string CCadstarPart::GetDescription() const {
  int index = 0;
  const std::string header = GetHeaderLine(index);
  const std::size_t semi = header.find(';');
  // The description is what follows the first ";", untrimmed and with later ";" kept.
  if (semi == std::string::npos || semi == 0) return {};
  return header.substr(semi + 1);
}

int CCadstarPart::GetFirstKeywordLine() const {
  for (std::size_t i = 0; i < m_lines.size(); ++i)
    if (!m_lines[i].empty() && (IsAttributeBlockChar(m_lines[i].front()) || m_lines[i].front() == '*'))
      return static_cast<int>(i);
  return -1;
}

int CCadstarPart::GetAttributeBlockEnd() const {
  std::size_t i = 0;
  while (i < m_lines.size() && !(!m_lines[i].empty() && IsAttributeBlockChar(m_lines[i].front()))) ++i;
  if (i >= m_lines.size()) return -1;
  // Gives the last line of the first unbroken run of attribute lines; an empty line ends the run
  // too. With attribute lines at 2 and 3 and a plain line at 4 the result is 3. A run that reaches
  // the end of the record gives -1, the same as no run at all.
  for (; i < m_lines.size(); ++i)
    if (m_lines[i].empty() || !IsAttributeBlockChar(m_lines[i].front())) return static_cast<int>(i) - 1;
  return -1;
}

std::string CCadstarPart::GetPinLine(int k) const {
  if (k < 0) return {};
  const long long at = static_cast<long long>(GetAttributeBlockEnd()) + 2 + 2LL * k;
  if (at < 0 || at >= static_cast<long long>(m_lines.size())) return {};
  return m_lines[static_cast<std::size_t>(at)];
}

// --- Attribute lookups

std::string CCadstarPart::FindKeywordLine(std::string_view keyword, int& index) const {
  // The keyword must be in lower case, because it is searched for in a lower-cased line. The
  // returned line is lower-cased as well, so values taken from it have lost their case; index
  // stays -1 when nothing matches.
  index = -1;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (!IsKeywordLine(m_lines[i])) continue;
    std::string lower = platform::AsciiLower(m_lines[i]);
    const std::size_t at = lower.find(keyword);
    // Position 1 or 2 allows for one or two marker characters before the keyword. A keyword
    // further along belongs to some other attribute's text, and the search goes on to the next
    // line.
    if (at == 1 || at == 2) {
      index = static_cast<int>(i);
      return lower;
    }
  }
  return {};
}

std::string CCadstarPart::GetPackage(int& index) const {
  std::string value;
  const std::string line = FindKeywordLine("package", index);
  if (index >= 0) {
    // The value is taken by fixed position: from character 12 on, less its last two characters, so
    // seven characters there leave five. A shorter line gives "". Without a keyword line the
    // second line of the record serves, with its case kept.
    value = line.size() > 12 ? CadstarTrimRight(line.substr(12)) : std::string();
    value.resize(value.size() >= 2 ? value.size() - 2 : 0);
  } else if (m_lines.size() > 1) {
    value = m_lines[1];
  }
  return CadstarTrimRight(CutBeforeParenGroup(value));
}

std::string CCadstarPart::GetSymbolName(int& index) const {
  std::string value;
  // Works like GetPackage, but from character 9 and with nothing taken off the end. The fallback
  // is the line before the last, which in a record of two lines is the header.
  const std::string line = FindKeywordLine("symbol", index);
  if (index >= 0)
    value = line.size() > 9 ? CadstarTrimRight(line.substr(9)) : std::string();
  else if (m_lines.size() > 1)
    value = m_lines[m_lines.size() - 2];
  return CadstarTrimRight(CutBeforeParenGroup(value));
}

// The blank in the keyword keeps longer words that begin with "spi" from matching.
std::string CCadstarPart::GetSpiLine(int& index) const { return FindKeywordLine("spi ", index); }

std::string CCadstarPart::GetElecType(int& index) const {
  const std::string line = FindKeywordLine("elec_type ", index);
  return index >= 0 ? CadstarRuleT(line) : std::string();
}

std::string CCadstarPart::GetAttribute(const std::string& name, int& index) const {
  // name has to be lower case to match, and the added blank stops it from matching a longer
  // attribute name.
  const std::string line = FindKeywordLine(name + " ", index);
  return index >= 0 ? CadstarRuleT(line) : std::string();
}

std::string CCadstarPart::GetValue(int& index) const {
  const std::string line = FindKeywordLine("value", index);
  if (index < 0) return {};
  // Cuts right behind the keyword instead of after the first token, so "@value(10k)" without a
  // blank also gives "10k".
  std::string value = CadstarTrim(line.substr(line.find("value") + 5));
  if (!value.empty() && (value.front() == '(' || value.front() == '{')) value.erase(0, 1);
  if (!value.empty() && (value.back() == ')' || value.back() == '}')) value.pop_back();
  return value;
}

std::string CCadstarPart::GetQvPartLine(int& index) {
  // Keeps the found line in m_mappedText, which is why this lookup is not const; without such a
  // line the member becomes empty.
  m_mappedText = FindKeywordLine("qvpart", index);
  return m_mappedText;
}

std::string CCadstarPart::GetQvSymbolLine(int& index) const {
  index = -1;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (!IsKeywordLine(m_lines[i])) continue;
    std::string lower = platform::AsciiLower(m_lines[i]);
    // Needs a blank or "(" behind the word, since a plain search for "qvsymbol" would also stop at
    // a qvsymbolpinmap line.
    const std::size_t blank = lower.find("qvsymbol ");
    const std::size_t paren = lower.find("qvsymbol(");
    if (blank == 1 || blank == 2 || paren == 1 || paren == 2) {
      index = static_cast<int>(i);
      return lower;
    }
  }
  return {};
}

std::string CCadstarPart::GetQvFootprintLine(int& index) const {
  return FindKeywordLine("qvfootprint", index);
}

std::string CCadstarPart::GetTemplateLine(int& index) const {
  return FindKeywordLine("template", index);
}

std::string CCadstarPart::GetQvModelPinmap(int& index) const {
  const std::string line = FindKeywordLine("qvmodelpinmap", index);
  return index >= 0 ? CadstarRuleM(line) : std::string();
}

std::string CCadstarPart::GetQvSymbolPinmap(int& index) const {
  const std::string line = FindKeywordLine("qvsymbolpinmap", index);
  return index >= 0 ? CadstarRuleM(line) : std::string();
}

std::string CCadstarPart::GetPinNamesText(int& index) const {
  const std::string line = FindKeywordLine("pnm", index);
  return index >= 0 ? CadstarRuleM(line) : std::string();
}

int CCadstarPart::GetPinCount(int& index) {
  index = -1;
  std::string value;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const std::string lower = platform::AsciiLower(m_lines[i]);
    if (lower.rfind("*mxp", 0) == 0 || lower.rfind("@!mxp", 0) == 0) {
      index = static_cast<int>(i);
      value = CadstarRuleT(lower);
      break;
    }
  }
  if (!value.empty()) return static_cast<int>(CadstarLeadingInt(value));
  ReadPinLine(0);
  return static_cast<int>(std::count_if(m_pinUsed.begin(), m_pinUsed.end(),
                                        [](std::uint16_t used) { return used != 0; }));
}

std::string CCadstarPart::GetAttributeValueOf(const std::string& line) { return CadstarRuleT(line); }

// --- Pin tables

void CCadstarPart::ReadPinLine(int k) {
  const std::string line = GetPinLine(k);
  std::size_t pos = 0;
  while (CadstarTextRemains(line, pos)) {
    const std::size_t before = pos;
    char stop = '\0';
    const std::string token = ReadToken(line, pos, stop);
    const long n = CadstarLeadingInt(token);
    // Marks are only added, never cleared here, so calls for several lines build up one table. An
    // empty token would read as 0 and mark pin 0, hence the test.
    if (!token.empty() && CadstarPinIndexOk(n)) SetAtGrow<std::uint16_t>(m_pinUsed, n, 1);
    if (pos <= before) break;
  }
}

// Has to run before ReadModelPinMap and ReadSymbolPinMap, which look their labels up in
// m_pinNames.
void CCadstarPart::ReadPinNames() {
  int index = -1;
  const std::string text = CadstarTrim(GetPinNamesText(index));
  m_pinNames.clear();
  std::size_t pos = 0;
  while (CadstarTextRemains(text, pos)) {
    const std::size_t before = pos;
    char stop = '\0';
    const std::string token = ReadToken(text, pos, stop);
    long n = -1;
    std::string name;
    // A token "3=gnd" holds both parts and gives pin 3 the name "gnd"; without "=" the token is
    // the number and the next word or quoted text the name.
    if (const std::size_t eq = token.find('='); eq != std::string::npos) {
      n = CadstarLeadingInt(token.substr(0, eq));
      name = token.substr(eq + 1);
    } else {
      n = CadstarLeadingInt(token);
      if (!CadstarTextRemains(text, pos)) break;
      name = CadstarPinValue(text, pos);
    }
    if (!token.empty() && CadstarPinIndexOk(n)) {
      SetAtGrow(m_pinNames, n, std::move(name));
      // A named pin also counts as used, so GetPinCount includes it when no count is written.
      SetAtGrow<std::uint16_t>(m_pinUsed, n, 1);
    }
    if (pos <= before) break;
  }
}

void CCadstarPart::ReadModelPinMap() {
  int index = -1;
  ReadCadstarPinMap(GetQvModelPinmap(index), m_pinNames, m_modelPinMap);
}

void CCadstarPart::ReadSymbolPinMap() {
  int index = -1;
  ReadCadstarPinMap(GetQvSymbolPinmap(index), m_pinNames, m_symbolPinMap);
}

// --- Classification

bool CCadstarPart::IsTwoPinKind(const char* stem, const char* letter, const char* question) {
  int index = -1;
  // The pin count is tested first, so parts with another count never raise the question below.
  if (GetPinCount(index) != 2) return false;
  int indicators = 0;
  const std::string symbol = GetSymbolName(index);
  if (symbol.size() > 2 && platform::IStartsWith(symbol, stem)) ++indicators;
  // stem must be lower case for this search. It matches inside words as well: "pressure" contains
  // "res" and gives one indicator.
  if (platform::AsciiLower(GetDescription()).find(stem) != std::string::npos) ++indicators;
  if (platform::IEquals(GetAttribute("stm", index), letter)) ++indicators;
  if (platform::IStartsWith(GetAttribute("elec_type", index), stem)) ++indicators;
  // One indicator alone leaves the choice to the user, and a Yes counts as the second. None gives
  // false without asking. The answer is not stored, so another call asks again.
  if (indicators == 1) {
    const std::string text = "Part " + GetPartName() + ".  1 Indicator.  " + question;
    if (platform::ShowMessage(text, "Alert", platform::Buttons::YesNo, platform::Icon::Question) ==
        platform::Answer::Yes)
      indicators = 2;
  }
  return indicators >= 2;
}

bool CCadstarPart::IsResistor() { return IsTwoPinKind("res", "R", "Is it a resistor?"); }

bool CCadstarPart::IsCapacitor() { return IsTwoPinKind("cap", "C", "Is it a capacitor?"); }

}  // namespace kettrin
