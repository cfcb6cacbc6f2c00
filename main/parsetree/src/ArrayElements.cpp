/*
 * Reads and builds the array blocks of a project text. The word, double and string arrays take
 * their items straight from the text through ReadWordList and keep them in a member array, whose
 * address Build hands out, so that result lives only as long as its element. The value array draws
 * on child elements instead, and its Build copies each indexed property's value into a new holder
 * that passes to the caller.
 */
#include "zantrax/parsetree/ArrayElements.h"

#include <cstdio>

#include "platform/Messages.h"
#include "zantrax/parsetree/PropertyElements.h"

namespace zantrax {
namespace {

constexpr const char* kWordOutOfRange =
    "The word array holds the number %s, which does not fit 16 bits; it is left out.";

// Reads the items of a word list up to its ")": readItem(pos) reads and appends one item.
// A "(" among the items is malformed text.
template <typename ReadItem>
void ReadWordList(std::string_view text, int& pos, ReadItem readItem, bool& malformed) {
  // readItem has to move pos forward, or this loop never ends. Text that stops before the closing
  // bracket leaves through the TextRangeError of ParseCharAt.
  malformed = false;
  while (true) {
    SkipParseSpace(text, pos);
    const char c = ParseCharAt(text, pos);
    if (c == ')') {
      ++pos;
      return;
    }
    if (c == '(') {
      malformed = true;
      return;
    }
    readItem(pos);
  }
}

}  // namespace

// ---- Value array

CValueArrayHolder::~CValueArrayHolder() {
  for (CValue* v : m_values) delete v;
  m_values.Clear();
}

CElementInList* CValueArrayPE::Build(ParseProject* project) {
  auto* holder = new CValueArrayHolder;
  for (CParseElement* child = m_firstChild; child; child = child->m_next) {
    CElementInList* built = child->Build(project);
    if (child->IsPropertyPE() && built && built->IsProp()) {
      const CValue& value = static_cast<CProp*>(built)->m_value;
      // Slots are filled by index, not by order: a lone index 2 gives null, null, value. A
      // repeated index frees the earlier copy, so the last one wins, and a negative index adds
      // nothing.
      const int i = value.m_arrayIndex;
      if (i >= 0) {
        if (i < holder->m_values.Count()) {
          delete holder->m_values.Get(i);
          holder->m_values.Put(i, nullptr);
        }
        while (holder->m_values.Count() <= i) holder->m_values.Add(nullptr);
        holder->m_values.Put(i, new CValue(value));
      }
    }
    DropBuilt(child, built);
  }
  return holder;
}

// ---- Word lists

void CDoubleArrayPE::ReadChildren(std::string_view text, int& pos) {
  CValue scratch;  // a word beginning with x keeps its number: the previous entry repeats
  bool malformed = false;
  ReadWordList(
      text, pos,
      [&](int& p) {
        char last = '\0';
        scratch.SetRealFromText(ReadParseAtom(text, p, last));
        m_array.Add(scratch.GetDouble());
      },
      malformed);
  if (malformed) ReportMalformed(pos);
}

CElementInList* CDoubleArrayPE::Build(ParseProject*) { return &m_array; }

void CWordArrayPE::ReadChildren(std::string_view text, int& pos) {
  CValue scratch;
  bool malformed = false;
  CString firstRefused;
  ReadWordList(
      text, pos,
      [&](int& p) {
        char last = '\0';
        const CString word = ReadParseAtom(text, p, last);
        scratch.SetIntegerFromText(word);
        const std::int64_t n = scratch.GetInteger();
        // Signed and unsigned 16-bit spellings both pass: -1 and 65535 are stored as the same
        // 65535. A refused word leaves no gap, so later words move down one place, and only the
        // first refused word is named in the warning.
        if (n < -32768 || n > 65535) {
          if (firstRefused.empty()) firstRefused = word;
          return;
        }
        m_array.Add(static_cast<std::uint16_t>(n));
      },
      malformed);
  if (!firstRefused.empty()) {
    CString message;
    message.Format(kWordOutOfRange, firstRefused.c_str());
    platform::Warning(message);
  }
  if (malformed) ReportMalformed(pos);
}

CElementInList* CWordArrayPE::Build(ParseProject*) { return &m_array; }

void CStringArrayPE::ReadChildren(std::string_view text, int& pos) {
  bool malformed = false;
  ReadWordList(
      text, pos,
      [&](int& p) {
        if (ParseCharAt(text, p) == '"') {
          m_array.Add(ReadParseQuoted(text, p));
        } else {
          char last = '\0';
          m_array.Add(ReadParseAtom(text, p, last));
        }
      },
      malformed);
  if (malformed) ReportMalformed(pos);
}

CElementInList* CStringArrayPE::Build(ParseProject*) { return &m_array; }

}  // namespace zantrax
