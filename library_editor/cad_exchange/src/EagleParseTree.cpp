/*
 * Parses parenthesised Eagle library text into a tree of elements by recursive descent.
 * CreateElement picks the element type from the keyword after "(", and that element's ReadBody
 * then reads up to its own ")", mostly by collecting children through ReadChildList. One position
 * is passed by reference through the readers, and each reader leaves it where the next must go on.
 * Coordinates met on the way widen the extents held in the tree, which symbols and packages reset
 * before their children and copy afterwards.
 */
#include "kettrin/EagleParseTree.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "common/SexprTokens.h"
#include "kettrin/EagleLibraryImport.h"

namespace kettrin {

namespace {

long TextLength(std::string_view text) { return static_cast<long>(text.size()); }

// Yields '\0' outside the text, so callers can peek freely. The text may hold a '\0' of its own,
// so the end is tested by length.
char At(std::string_view text, long pos) {
  return pos >= 0 && pos < TextLength(text) ? text[static_cast<std::size_t>(pos)] : '\0';
}

void SkipWhite(std::string_view text, long& pos) {
  if (pos > TextLength(text)) pos = TextLength(text);
  common::SkipSpace(text, pos);
}

// What follows "(" and a keyword of no element, up to its matching ")".
void SkipUnknownElement(std::string_view text, long& pos) {
  common::SkipRestOfList(text, pos);
  if (pos > TextLength(text)) pos = TextLength(text);
}

// After the last value of a property or connection: its ")" consumed; further values (the rest
// of an overlong word too) skipped up to it; a "(" left to the enclosing list.
void CloseAfterValue(std::string_view text, long& pos) {
  SkipWhite(text, pos);
  const char c = At(text, pos);
  if (c == ')')
    ++pos;
  else if (c != '(' && pos < TextLength(text))
    SkipUnknownElement(text, pos);
}

bool IsXName(std::string_view name) {
  return common::EqualsNoCase(name, "x") || common::EqualsNoCase(name, "x1") || common::EqualsNoCase(name, "x2");
}
bool IsYName(std::string_view name) {
  return common::EqualsNoCase(name, "y") || common::EqualsNoCase(name, "y1") || common::EqualsNoCase(name, "y2");
}

// The upper bound is exclusive: with upper at 4, a value of 7 moves it to 8, and a second 7
// changes nothing. LONG_MAX is kept as it is, since adding 1 would overflow.
void Track(long v, long& upper, long& minimum) {
  if (v >= upper) upper = v == LONG_MAX ? v : v + 1;
  if (v < minimum) minimum = v;
}

template <typename Element>
std::unique_ptr<CParseElement> Make(CParseTree* tree) {
  return std::make_unique<Element>(tree);
}

// Words must be in lower case, because CreateElement lowers the keyword it has read before
// comparing. Several words may share one type, as "pos" and "point" do.
struct Keyword {
  const char* word;
  std::unique_ptr<CParseElement> (*make)(CParseTree*);
};

constexpr Keyword kKeywords[] = {
    {"device", Make<CPartPE>},      {"library", Make<CLibraryPE>},  {"gate", Make<CGatePE>},
    {"symbol", Make<CSymbolPE>},    {"package", Make<CPackagePE>},  {"pad", Make<CPadPE>},
    {"contact", Make<CContactPE>},  {"connect", Make<CConnectPE>},  {"pin", Make<CPinPE>},
    {"pos", Make<CPosPE>},          {"point", Make<CPosPE>},        {"text", Make<CTextPE>},
    {"line", Make<CLinePE>},        {"segment", Make<CSegmentPE>},  {"arc", Make<CArcPE>},
    {"circle", Make<CCirclePE>},    {"rect", Make<CRectPE>},        {"prop", Make<CPropertyPE>},
    {"property", Make<CPropertyPE>}, {"polygon", Make<CPolygonPE>},
};

// A nested element at pos (its "(" next): made and read, or skipped whole when unknown.
std::unique_ptr<CParseElement> ReadNestedElement(CParseTree& tree, std::string_view text, long& pos) {
  std::unique_ptr<CParseElement> element = tree.CreateElement(text, pos);
  if (!element) {
    SkipUnknownElement(text, pos);
    return nullptr;
  }
  // Held only while the body is read, so it counts open ancestors and not siblings, and bounds the
  // recursion.
  CParseTree::DepthGuard depth(tree);
  element->ReadBody(text, pos);
  return element;
}

}  // namespace

void EagleExtents::TrackX(long x) { Track(x, horizontalUpper, horizontalMinimum); }
void EagleExtents::TrackY(long y) { Track(y, verticalUpper, verticalMinimum); }

long LeadingInteger(std::string_view text) {
  // strtol needs a terminated string, which a view doesn't promise. Only the leading whole number
  // counts: "12.7" gives 12, "-3mm" gives -3, and text without digits gives 0.
  const std::string copy(text);
  return std::strtol(copy.c_str(), nullptr, 10);  // an overflow held at LONG_MIN or LONG_MAX
}

std::string ReadEagleWord(std::string_view text, long& pos) {
  if (pos < 0) pos = 0;
  const long len = TextLength(text);
  // At a delimiter or the end, the result is empty and the position stays put, so callers have to
  // deal with that character themselves.
  if (pos >= len || common::IsAtomDelimiter(At(text, pos))) return std::string();
  const long start = pos;
  char last = '\0';
  std::string word = common::ReadWord(text, pos, last);
  if (pos > len) pos = len;
  if (pos - start > static_cast<long>(kEagleTokenLength)) {
    // The rest of a longer run stays unread.
    pos = start + static_cast<long>(kEagleTokenLength);
    word = common::TrimSpace(text.substr(static_cast<std::size_t>(start), kEagleTokenLength));
  }
  return word;
}

std::string ReadEagleQuoted(std::string_view text, long& pos) {
  SkipWhite(text, pos);
  if (At(text, pos) != '"') return std::string();
  const std::size_t open = static_cast<std::size_t>(pos) + 1;
  std::size_t close = text.find('"', open);
  // Without a closing quote, the value runs to the end of the text.
  if (close == std::string_view::npos) close = text.size();
  std::string value = common::TrimLeadingSpace(text.substr(open, close - open));
  // Unlike an overlong word, a cut value leaves nothing unread: the position still moves past the
  // closing quote.
  if (value.size() > kEagleTokenLength) value.resize(kEagleTokenLength);
  pos = static_cast<long>(close < text.size() ? close + 1 : close);
  SkipWhite(text, pos);
  return value;
}

CParseTree::DepthGuard::DepthGuard(CParseTree& tree) : tree_(tree) {
  if (++tree_.m_depth > kMaxEagleNesting) {
    // A constructor that throws gets no destructor call, so the count must be restored here.
    --tree_.m_depth;
    throw EagleTextError("Eagle library text nested too deeply");
  }
}

// Anything before the next "(" is passed over. Null has two causes: no "(" is left, with the
// position at the end, or the keyword is unknown, with the position just after it and the rest of
// the list still to be skipped by the caller.
std::unique_ptr<CParseElement> CParseTree::CreateElement(std::string_view text, long& pos) {
  if (pos < 0) pos = 0;
  const std::size_t open = text.find('(', static_cast<std::size_t>(std::min(pos, TextLength(text))));
  if (open == std::string_view::npos) {
    pos = TextLength(text);
    return nullptr;
  }
  pos = static_cast<long>(open) + 1;
  SkipWhite(text, pos);
  const std::string keyword = common::ToLowerAscii(ReadEagleWord(text, pos));
  for (const Keyword& entry : kKeywords)
    if (keyword == entry.word) return entry.make(this);
  return nullptr;
}

// Children are still released by recursion, but their depth was limited by DepthGuard while
// reading.
CParseElement::~CParseElement() {
  // A long sibling chain is let go one by one, not by recursion along it.
  std::unique_ptr<CParseElement> next = std::move(m_pNext);
  while (next) next = std::move(next->m_pNext);
}

void CParseElement::ReadBody(std::string_view text, long& pos) { ReadChildList(text, pos); }

void CParseElement::ReadChildList(std::string_view text, long& pos) {
  // Starting from the last existing child lets new ones be appended in text order without walking
  // the chain each time.
  CParseElement* last = m_pFirstChild.get();
  while (last && last->m_pNext) last = last->m_pNext.get();
  while (true) {
    SkipWhite(text, pos);
    // A missing ")" is tolerated: the end of the text closes every open list.
    if (pos >= TextLength(text)) return;
    const char c = At(text, pos);
    if (c == ')') {
      ++pos;
      return;
    }
    if (c != '(') {
      // Bare values directly inside a list are dropped this way, one character at a time.
      ++pos;  // a stray character
      continue;
    }
    std::unique_ptr<CParseElement> child = ReadNestedElement(*m_pTree, text, pos);
    if (!child) continue;
    // Taken before the move, which empties child.
    CParseElement* raw = child.get();
    if (last)
      last->m_pNext = std::move(child);
    else
      m_pFirstChild = std::move(child);
    last = raw;
  }
}

std::unique_ptr<CConverted> CParseElement::Convert(bool, bool, int) { return nullptr; }

void CSymbolPE::ReadBody(std::string_view text, long& pos) {
  EagleExtents& extents = GetTree()->extents;
  // The running extents belong to the tree, so values from earlier elements must be cleared for
  // m_extents to cover this symbol's own children.
  extents = EagleExtents{};
  ReadChildList(text, pos);
  m_extents = GetTree()->extents;
}

void CPackagePE::ReadBody(std::string_view text, long& pos) {
  EagleExtents& extents = GetTree()->extents;
  // As for symbols, a package must not inherit bounds from whatever was read before it.
  extents = EagleExtents{};
  ReadChildList(text, pos);
  m_extents = GetTree()->extents;
}

void CConnectPE::ReadBody(std::string_view text, long& pos) {
  SkipWhite(text, pos);
  m_strFirst = At(text, pos) == '"' ? ReadEagleQuoted(text, pos) : ReadEagleWord(text, pos);
  SkipWhite(text, pos);
  const char c = At(text, pos);
  // A missing second value becomes the text "NULL": "(connect A 3)" gives "A" and "3", and
  // "(connect A)" gives "A" and "NULL".
  if (c == ')' || c == '(' || pos >= TextLength(text))
    m_strSecond = "NULL";
  else
    m_strSecond = c == '"' ? ReadEagleQuoted(text, pos) : ReadEagleWord(text, pos);
  CloseAfterValue(text, pos);
}

void CPosPE::ReadBody(std::string_view text, long& pos) {
  SkipWhite(text, pos);
  m_strX = ReadEagleWord(text, pos);
  SkipWhite(text, pos);
  m_strY = ReadEagleWord(text, pos);
  // Here a further "(" is skipped with the other surplus values, whereas CloseAfterValue would
  // leave it to the enclosing list.
  SkipWhite(text, pos);
  if (At(text, pos) == ')')
    ++pos;
  else if (pos < TextLength(text))
    SkipUnknownElement(text, pos);  // values past the second, up to this element's ")"
  GetTree()->extents.TrackX(X());
  GetTree()->extents.TrackY(Y());
}

CPropertyPE::~CPropertyPE() = default;

void CPropertyPE::ReadBody(std::string_view text, long& pos) {
  SkipWhite(text, pos);
  m_strName = ReadEagleWord(text, pos);
  SkipWhite(text, pos);
  const char c = At(text, pos);
  // Three forms: no value, stored as the text "NULL"; a nested element; or a plain word or quoted
  // value.
  if (c == ')' || pos >= TextLength(text)) {
    m_strValue = "NULL";
  } else if (c == '(') {
    // Null when the nested keyword is unknown; m_strValue is not set in this branch.
    m_pNested = ReadNestedElement(*GetTree(), text, pos);
  } else {
    m_strValue = c == '"' ? ReadEagleQuoted(text, pos) : ReadEagleWord(text, pos);
    // Only plain values under a coordinate name count here: "(prop x1 25)" widens the horizontal
    // extents to take in 25. A nested position tracks itself.
    if (IsXName(m_strName)) GetTree()->extents.TrackX(LeadingInteger(m_strValue));
    if (IsYName(m_strName)) GetTree()->extents.TrackY(LeadingInteger(m_strValue));
  }
  // A nested element has consumed only its own ")", so the property's still has to be taken here.
  CloseAfterValue(text, pos);
}

}  // namespace kettrin
