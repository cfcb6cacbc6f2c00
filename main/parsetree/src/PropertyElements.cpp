#include "zantrax/parsetree/PropertyElements.h"

#include "common/SexprTokens.h"
#include "platform/Text.h"
#include "zantrax/parsetree/ArrayElements.h"

namespace zantrax {
namespace {

// Reads count words into the fields, then requires the closing ")". A parenthesis before
// it is malformed text.
template <std::size_t N>
bool ReadFixedWords(std::string_view text, int& pos, CString* (&fields)[N], int& badPos) {
  for (CString* field : fields) {
    SkipParseSpace(text, pos);
    const char c = ParseCharAt(text, pos);
    if (c == '(' || c == ')') {
      badPos = pos;
      return false;
    }
    char last = '\0';
    *field = ReadParseAtom(text, pos, last);
  }
  SkipParseSpace(text, pos);
  if (ParseCharAt(text, pos) != ')') {
    badPos = pos;
    return false;
  }
  ++pos;
  return true;
}

// The position just after the closing quote of the quoted text that ended before pos.
int AfterClosingQuote(std::string_view text, int pos) {
  int k = pos;
  while (k > 0 && platform::IsAsciiSpace(text[static_cast<std::size_t>(k - 1)])) --k;
  return k;
}

// The blanks that begin the quoted text at pos, which the token reader drops.
CString LeadingBlanksOfQuoted(std::string_view text, int pos) {
  std::size_t at = static_cast<std::size_t>(pos);
  while (at < text.size() && platform::IsAsciiSpace(text[at])) ++at;
  if (at >= text.size() || text[at] != '"') return {};
  std::size_t end = ++at;
  while (end < text.size() && platform::IsAsciiSpace(text[end])) ++end;
  return CString(text.substr(at, end - at));
}

}  // namespace

// ---- CProp

CProp::~CProp() {
  delete m_doubleArray;
  delete m_wordArray;
  delete m_stringArray;
}

// ---- CPropertyPE

CPropertyPE::~CPropertyPE() {
  for (CParseElement* nested : {m_pos, m_colorRef, m_rect, m_logFont, m_chooseFont, m_value,
                                m_doubleArray, m_wordArray, m_stringArray})
    delete nested;
}

void CPropertyPE::ReadChildren(std::string_view text, int& pos) {
  char last = '\0';
  SkipParseSpace(text, pos);
  if (ParseCharAt(text, pos) == '"')
    m_name = ReadParseQuoted(text, pos);
  else
    m_name = ReadParseAtom(text, pos, last);

  SkipParseSpace(text, pos);
  const char c = ParseCharAt(text, pos);
  if (c == ')') {
    m_text = "NULL";
  } else if (c == '(') {
    CParseElement* nested = ReadNestedElement(text, pos);
    if (!nested) {
      // A block without an element class was skipped.
    } else if (nested->IsPosPE()) {
      m_pos = nested;
    } else if (nested->IsColorRefPE()) {
      m_colorRef = nested;
    } else if (nested->IsRectPE()) {
      m_rect = nested;
    } else if (nested->IsLogFontPE()) {
      m_logFont = nested;
    } else if (nested->IsChooseFontPE()) {
      m_chooseFont = nested;
    } else if (nested->IsParamValuePE() || nested->IsValuePE()) {
      m_value = nested;
    } else if (nested->IsWordArrayPE()) {
      m_wordArray = nested;
    } else if (nested->IsDoubleArrayPE()) {
      m_doubleArray = nested;
    } else if (nested->IsStringArrayPE()) {
      m_stringArray = nested;
    } else {
      delete nested;
    }
    if (Stopped()) return;
  } else if (c == '"') {
    m_quoted = true;
    m_leadingBlanks = LeadingBlanksOfQuoted(text, pos);
    m_text = ReadParseQuoted(text, pos);
    // Texts written before quotes were escaped: a double quote inside the value ended the
    // piece. The pieces are joined again with the quote and the white space that followed it.
    while (ParseCharAt(text, pos) != ')') {
      const int closing = AfterClosingQuote(text, pos) - 1;
      const int blanks = pos - closing - 1;
      pos = closing;
      CString piece = ReadParseQuoted(text, pos);
      m_text += '"';
      m_text.append(static_cast<std::size_t>(blanks), ' ');
      m_text += piece;
    }
  } else {
    m_text = ReadParseAtom(text, pos, last);
    if (m_name == "vname" && last == '(' && ParseCharAt(text, pos) == '(') {
      ++pos;
      CString inner = ReadParseAtom(text, pos, last);
      m_text += "(";
      m_text += inner;
      ++pos;  // the ")" that closed the inner word
    }
  }

  SkipParseSpace(text, pos);
  const char end = ParseCharAt(text, pos);
  if (end == ')') {
    ++pos;
  } else if (end == '(') {
    ReportMalformed(pos);
  }
  // Any other character is left for the parent, which meets it as malformed content.
}

CString PropText(const CProp& prop) {
  if (prop.m_empty || prop.m_value.m_text == "(null)") return {};
  return prop.m_value.m_text;
}

CElementInList* CPropertyPE::Build(ParseProject* project) {
  auto* prop = new CProp;
  prop->m_name = m_name;
  if (!m_text.empty() || !m_leadingBlanks.empty()) {
    prop->m_value.SetRealFromText(m_text);
    // A quoted text is a name or a title as much as a number: its blanks and characters stay.
    if (m_quoted) prop->m_value.m_text = m_leadingBlanks + m_text;
  } else if (m_pos) {
    auto* p = static_cast<CPosPE*>(m_pos);
    prop->m_x = static_cast<std::int32_t>(ParseAtol(p->m_x));
    prop->m_y = static_cast<std::int32_t>(ParseAtol(p->m_y));
  } else if (m_rect) {
    auto* r = static_cast<CRectPE*>(m_rect);
    prop->m_rect[0] = static_cast<std::int32_t>(ParseAtol(r->m_left));
    prop->m_rect[1] = static_cast<std::int32_t>(ParseAtol(r->m_top));
    prop->m_rect[2] = static_cast<std::int32_t>(ParseAtol(r->m_right));
    prop->m_rect[3] = static_cast<std::int32_t>(ParseAtol(r->m_bottom));
  } else if (m_colorRef) {
    auto* c = static_cast<CColorRefPE*>(m_colorRef);
    prop->m_color =
        Rgb(static_cast<int>(ParseAtol(c->m_red)), static_cast<int>(ParseAtol(c->m_green)),
            static_cast<int>(ParseAtol(c->m_blue)));
  } else if (m_logFont || m_chooseFont) {
    NoBuild();
  } else if (m_value) {
    CElementInList* built = m_value->Build(project);
    if (built && built->IsValue()) prop->m_value.AssignAll(*static_cast<CValue*>(built));
    DropBuilt(m_value, built);
  } else if (m_doubleArray) {
    const CDoubleArray& from = static_cast<CDoubleArrayPE*>(m_doubleArray)->m_array;
    prop->m_doubleArray = new CDoubleArray;
    for (int i = 0; i < from.GetSize(); ++i) prop->m_doubleArray->Add(from.GetAt(i));
  } else if (m_wordArray) {
    const CWordArray& from = static_cast<CWordArrayPE*>(m_wordArray)->m_array;
    prop->m_wordArray = new CWordArray;
    for (std::uint16_t w : from) prop->m_wordArray->Add(w);
  } else if (m_stringArray) {
    const CStringArray& from = static_cast<CStringArrayPE*>(m_stringArray)->m_array;
    prop->m_stringArray = new CStringArray;
    for (const CString& s : from) prop->m_stringArray->Add(s);
  } else {
    prop->m_value.SetReal(m_default);
    prop->m_empty = true;
  }
  return prop;
}

// ---- CValuePE

namespace {

struct ValueTypeName {
  std::string_view name;
  int type;
};

constexpr ValueTypeName kValueTypes[] = {
    {"real", 4},        {"int", 2},     {"flag", 1},      {"string", 32},
    {"parsetree", 128}, {"complex", 8}, {"instance", 64}, {"node", 16},
};

enum class ValueKey {
  StrValue,
  ParamIndex,
  ArrayIndex,
  Given,
  Type,
  Tolerance,
  LotTolerance,
  Distribution,
  LotDistribution,
  Group,
  LotGroup
};

struct ValueKeyName {
  std::string_view name;
  ValueKey key;
};

constexpr ValueKeyName kValueKeys[] = {
    {"strValue", ValueKey::StrValue},
    {"paramIndex", ValueKey::ParamIndex},
    {"arrayIndex", ValueKey::ArrayIndex},
    {"given", ValueKey::Given},
    {"type", ValueKey::Type},
    {"tolerance", ValueKey::Tolerance},
    {"lottolerance", ValueKey::LotTolerance},
    {"distribution", ValueKey::Distribution},
    {"lotdistribution", ValueKey::LotDistribution},
    {"group", ValueKey::Group},
    {"lotgroup", ValueKey::LotGroup},
};

void ApplyValueProperty(CValue& value, const CProp& prop) {
  const CValue& v = prop.m_value;
  for (const ValueKeyName& k : kValueKeys) {
    if (!platform::IEquals(prop.m_name, k.name)) continue;
    switch (k.key) {
      case ValueKey::StrValue:
        // An empty text stays empty: the property's stand-in number is no text of the value.
        value.m_text = prop.m_empty ? CString() : v.m_text;
        break;
      case ValueKey::ParamIndex:
        value.m_paramIndex = static_cast<int>(ParseAtol(v.GetGivenText()));
        break;
      case ValueKey::ArrayIndex:
        value.m_arrayIndex = static_cast<std::int16_t>(ParseAtol(v.GetGivenText()));
        break;
      case ValueKey::Given:
        value.m_given = true;
        break;
      case ValueKey::Type:
        for (const ValueTypeName& t : kValueTypes)
          if (v.m_text == t.name) value.m_type = t.type;
        break;
      case ValueKey::Tolerance:
        value.m_tolerance = v.m_text;
        break;
      case ValueKey::LotTolerance:
        value.m_lotTolerance = v.m_text;
        break;
      case ValueKey::Distribution:
        value.m_distribution = v.m_text;
        break;
      case ValueKey::LotDistribution:
        value.m_lotDistribution = v.m_text;
        break;
      case ValueKey::Group:
        value.m_group = static_cast<int>(ParseAtol(v.GetGivenText()));
        break;
      case ValueKey::LotGroup:
        value.m_lotGroup = static_cast<int>(ParseAtol(v.GetGivenText()));
        break;
    }
    return;
  }
}

}  // namespace

CElementInList* CValuePE::Build(ParseProject* project) {
  auto* value = new CValue;
  for (CParseElement* child = m_firstChild; child; child = child->m_next) {
    CElementInList* built = child->Build(project);
    if (child->IsPropertyPE() && built && built->IsProp())
      ApplyValueProperty(*value, *static_cast<CProp*>(built));
    DropBuilt(child, built);
  }
  const CString text = value->m_text;
  switch (value->m_type) {
    case kTypeReal:
      value->SetRealFromText(text);
      break;
    case kTypeInteger:
      value->SetIntegerFromText(text);
      break;
    case kTypeFlag:
      value->SetFlagFromText(text);
      break;
    default:
      break;
  }
  return value;
}

// ---- Fixed-word elements

void CPosPE::ReadChildren(std::string_view text, int& pos) {
  CString* fields[] = {&m_x, &m_y};
  int bad = -1;
  if (!ReadFixedWords(text, pos, fields, bad)) ReportMalformed(bad);
}

CElementInList* CPosPE::Build(ParseProject*) { return NoBuild(); }

void CColorRefPE::ReadChildren(std::string_view text, int& pos) {
  CString* fields[] = {&m_red, &m_green, &m_blue};
  int bad = -1;
  if (!ReadFixedWords(text, pos, fields, bad)) ReportMalformed(bad);
}

void CRectPE::ReadChildren(std::string_view text, int& pos) {
  CString* fields[] = {&m_left, &m_top, &m_right, &m_bottom};
  int bad = -1;
  if (!ReadFixedWords(text, pos, fields, bad)) ReportMalformed(bad);
}

CElementInList* CRectPE::Build(ParseProject*) {
  auto* rect = new CParseRect;
  rect->m_left = static_cast<std::int32_t>(ParseAtol(m_left));
  rect->m_top = static_cast<std::int32_t>(ParseAtol(m_top));
  rect->m_right = static_cast<std::int32_t>(ParseAtol(m_right));
  rect->m_bottom = static_cast<std::int32_t>(ParseAtol(m_bottom));
  return rect;
}

// ---- Point list

void CPointlistPE::ReadChildren(std::string_view text, int& pos) {
  CParseElement* last = m_firstChild;
  while (last && last->m_next) last = last->m_next;
  while (true) {
    SkipParseSpace(text, pos);
    const char c = ParseCharAt(text, pos);
    if (c == ')') {
      ++pos;
      return;
    }
    if (c != '(') {
      ReportMalformed(pos);
      return;
    }
    CParseElement* child = ReadNestedElement(text, pos);
    if (child) {
      if (last)
        last->m_next = child;
      else
        m_firstChild = child;
      last = child;
      if (child->IsPosPE()) {
        auto* p = static_cast<CPosPE*>(child);
        m_xs.Add(static_cast<std::uint16_t>(ParseAtol(p->m_x)));
        m_ys.Add(static_cast<std::uint16_t>(ParseAtol(p->m_y)));
      }
    }
    if (Stopped()) return;
  }
}

CElementInList* CPointlistPE::Build(ParseProject*) { return NoBuild(); }

// ---- cktDoc

void CCktDocPE::ReadChildren(std::string_view text, int& pos) {
  // The schematic control's circuit text follows that control's own rules (atoms, quoted
  // strings, string lists), so it is not read as elements of this tree: the block is found
  // by matching its list and kept whole, from its "(" through its ")". Its own content is a row
  // of blocks (a quoted title allowed): a word between two of them is damage that the control's
  // reader would pass over without a word, so it stops the read here as any malformed content.
  while (true) {
    SkipParseSpace(text, pos);
    const char c = ParseCharAt(text, pos);
    if (c == ')') {
      ++pos;
      break;
    }
    if (c != '(' && c != '"') {
      ReportMalformed(pos);
      return;
    }
    long p = pos;
    char last = '\0';
    if (c == '"') {
      common::ReadQuotedString(text, p, last);
    } else {
      long word = p + 1;
      if (platform::IEquals(common::ReadWord(text, word, last), "string"))
        common::ReadParseToken(text, p, last);  // the whole list, its escapes included
      else if (!common::SkipRestOfList(text, ++p))
        throw TextRangeError(static_cast<int>(p));
    }
    pos = static_cast<int>(p);
  }
  const int from = m_start >= 0 ? m_start : 0;
  m_text =
      CString(text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(pos - from)));
}

// ---- Sheet and graphic elements

CElementInList* CSheetPE::Build(ParseProject* project) {
  for (CParseElement* child = m_firstChild; child; child = child->m_next) {
    CElementInList* built = child->Build(project);
    DropBuilt(child, built);
  }
  return nullptr;
}

CElementInList* CGroupPE::Build(ParseProject*) { return NoBuild(); }
CElementInList* CLinePE::Build(ParseProject*) { return NoBuild(); }

}  // namespace zantrax
