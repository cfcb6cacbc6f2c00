/*
 * Reads properties, values, arrays, fonts and point lists from the text and turns them into
 * records and objects. This happens in two passes: ReadChildren moves a shared position through
 * the element and keeps the content in the element's own fields, and Build makes new objects from
 * those fields afterwards. A property holds a text or one nested element, which BuildProp copies
 * into a CProp. Builders of grouped elements get these records through ForEachBuiltProp and pick
 * them by name. Reading certain coordinates also widens the extents in the reader context, which
 * the placing of parts uses later.
 */
#include "skemora/PropertyElements.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/Text.h"
#include "skemora/CParseTree.h"
#include "skemora/KeywordTable.h"
#include "skemora/ReaderContext.h"
#include "skemora/SexprTokens.h"
#include "skemora/TPolygon.h"
#include "skemora/TTextField.h"

namespace skemora {

namespace {

long Length(std::string_view text) { return static_cast<long>(text.size()); }

// Outside the text this gives a zero character, so callers can look at the current position
// without checking the length first.
char At(std::string_view text, long pos) {
  return pos >= 0 && pos < Length(text) ? text[static_cast<std::size_t>(pos)] : '\0';
}

// Skips white space; a text that ends there is cut off inside the element being read.
void SkipSpaceInList(std::string_view text, long& pos, const char* what) {
  SkipSpace(text, pos);
  if (pos >= Length(text))
    throw ParseError(std::string("the text ends inside a list read as ") + what, pos);
}

// Passes over the balanced list that starts at pos (a "(") without building it. Quoted
// strings inside are passed over whole, so a parenthesis in a name does not count.
void SkipBalancedList(std::string_view text, long& pos) {
  // In (a "b)" (c)) the level goes 1, 2, 1, 0 and the quoted parenthesis is not seen; pos ends
  // just after the last one. A counter is used rather than recursion, so deep nesting costs no
  // stack.
  const long len = Length(text);
  int level = 0;
  while (pos < len) {
    const char c = text[static_cast<std::size_t>(pos++)];
    if (c == '"') {
      while (pos < len) {
        const char q = text[static_cast<std::size_t>(pos++)];
        // The character after a backslash is skipped, so an escaped quote does not end the string.
        if (q == '\\' && pos < len) {
          ++pos;
          continue;
        }
        if (q == '"') break;
      }
      continue;
    }
    if (c == '(') ++level;
    if (c == ')' && --level <= 0) return;
  }
  throw ParseError("the text ends inside a list", pos);
}

// Reads a nested element at pos ("(") with its content, as the generic reader does.
CParseElement* ReadNestedElement(CParseTree* tree, std::string_view text, long& pos) {
  CParseElement* nested = CParseTree::CreateElementIn(tree, text, pos);
  try {
    // The guard is inside the try as well, so the element is freed whether the depth check or the
    // reading throws.
    CParseTree::DepthGuard guard(tree, pos);
    nested->ReadChildren(text, pos);
  } catch (...) {
    DeleteElementChain(nested);
    throw;
  }
  return nested;
}

template <class T>
bool TakeAs(CParseElement* nested, std::unique_ptr<T>& slot) {
  // On a mismatch the slot and the ownership stay as they are, so the same element can be tried on
  // the next slot.
  T* typed = dynamic_cast<T*>(nested);
  if (!typed) return false;
  slot.reset(typed);
  return true;
}

// Reads the members of an array element up to and including its ")"; lists inside are passed
// over.
template <class Append>
void ReadArrayMembers(std::string_view text, long& pos, const char* what, Append append) {
  // The loop leaves only at the closing parenthesis or by an exception. An append therefore has to
  // move pos forward, or the same member would be read for ever.
  for (;;) {
    SkipSpaceInList(text, pos, what);
    const char c = At(text, pos);
    if (c == ')') {
      ++pos;
      return;
    }
    if (c == '(') {
      SkipBalancedList(text, pos);
      continue;
    }
    append(text, pos);
  }
}

std::string ReadArrayToken(std::string_view text, long& pos) {
  char last = '\0';
  return ReadParseToken(text, pos, last);
}

}  // namespace

// --- Containers ----------------------------------------------------------------------------

const platform::ArchiveClass& CStringArray::GetRuntimeClass() const {
  static const platform::ArchiveClass cls{"CStringArray"};
  return cls;
}

const platform::ArchiveClass& CValueArray::GetRuntimeClass() const {
  // The runtime name differs from the C++ name, so code that compares class names has to use this
  // one.
  static const platform::ArchiveClass cls{"CObArray"};
  return cls;
}

CValue* CValueArray::GetAt(int index) const {
  // Null means either an index out of range or a slot that no value was read for;
  // CValueArrayPE::Build can leave such gaps.
  if (index < 0 || index >= GetSize()) return nullptr;
  return values[static_cast<std::size_t>(index)].get();
}

const platform::ArchiveClass& CRectValue::GetRuntimeClass() const {
  static const platform::ArchiveClass cls{"CRect"};
  return cls;
}

// --- CProp ---------------------------------------------------------------------------------

SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CProp, "CElementInList")

// The value starts empty (not given, no text): only an atom or a quoted string sets it.
CProp::CProp() : value(kTypeReal, -1) {}
CProp::~CProp() = default;

std::int32_t CProp::Integer() const { return CIntegerOf(value.GetText()); }

// Judges the text by its first character that is not white space: a letter for yes or no,
// otherwise the value of a number. Blank text and any other beginning are false.
bool CProp::Truth() const {
  const std::string& text = value.GetText();
  // CPropertyPE stores this word for a property written without a value, so a bare (showValues)
  // switches the choice on. The test has to come before the switch, where the leading N would make
  // it false.
  if (text == "NULL") return true;
  std::size_t i = 0;
  while (i < text.size() && IsSpaceChar(text[i])) ++i;
  if (i == text.size()) return false;
  switch (text[i]) {
    case 't':
    case 'T':
    case 'y':
    case 'Y':
      return true;
    case 'f':
    case 'F':
    case 'n':
    case 'N':
      return false;
    default:
      break;
  }
  // A number: its value decides ("0", "0.0" and "-0" are false).
  CValue number;
  const std::string_view rest = std::string_view(text).substr(i);
  // Only text that starts like a number reaches the conversion: "-0.5" is true, while the "x" that
  // BuildProp may leave as a value is false.
  if (rest[0] != '+' && rest[0] != '-' && rest[0] != '.' && (rest[0] < '0' || rest[0] > '9'))
    return false;
  return number.SetRealFromText(rest) != 0.0;
}

// Reads an optional sign and the digits after it and ignores the rest: "-42abc" gives -42, "12.7"
// gives 12, and text without digits gives 0.
std::int64_t CLongOf(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpaceChar(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The sum is unsigned so that too many digits wrap round with a defined result. The negation
  // below is done in unsigned arithmetic for the same reason.
  std::uint64_t v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    v = v * 10u + static_cast<unsigned>(text[i] - '0');
  return static_cast<std::int64_t>(negative ? ~v + 1u : v);
}

// Keeps the low 32 bits and does not clamp: "4294967297" gives 1.
std::int32_t CIntegerOf(std::string_view text) {
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(static_cast<std::uint64_t>(CLongOf(text))));
}

void ForEachBuiltProp(const CParseElement& element, CCktDoc* doc, bool flag,
                      const std::function<void(CProp&)>& take) {
  // Only property elements build records, so only they are built here: building the other
  // children as well would make nested groups cost twice as much per level of nesting.
  for (CParseElement* child = element.FirstChild(); child; child = child->Next()) {
    if (!dynamic_cast<CPropertyPE*>(child)) continue;
    // The record is dropped at the end of this turn, so take must copy or move out whatever it
    // wants to keep.
    BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
    if (auto* prop = dynamic_cast<CProp*>(built.get())) take(*prop);
  }
}

// --- CPropertyPE ---------------------------------------------------------------------------

CPropertyPE::CPropertyPE() = default;
CPropertyPE::~CPropertyPE() = default;

// The first slot whose type fits takes the element. An element of no known kind is deleted, which
// leaves the property without a value; BuildProp then falls back to its placeholder text.
void CPropertyPE::TakeNested(CParseElement* nested) {
  if (TakeAs(nested, point_) || TakeAs(nested, color_) || TakeAs(nested, rect_) ||
      TakeAs(nested, font_) || TakeAs(nested, fontChoice_) || TakeAs(nested, doubleArray_) ||
      TakeAs(nested, wordArray_) || TakeAs(nested, stringArray_) || TakeAs(nested, typedValue_))
    return;
  DeleteElementChain(nested);
}

void CPropertyPE::ReadChildren(std::string_view text, long& pos) {
  char last = '\0';
  SkipSpaceInList(text, pos, ClassName());
  // The name may be quoted too, which allows characters that would end a plain token.
  name_ =
      At(text, pos) == '"' ? ReadQuotedString(text, pos, last) : ReadParseToken(text, pos, last);

  SkipSpaceInList(text, pos, ClassName());
  const char c = At(text, pos);
  if (c == ')') {
    // The closing parenthesis is not consumed here; the end of the function does that for all
    // forms of value.
    value_ = "NULL";
  } else if (c == '(') {
    TakeNested(ReadNestedElement(Tree(), text, pos));
  } else if (c == '"') {
    value_ = ReadQuotedString(text, pos, last);
    // The mark is what lets BuildProp tell a written empty string from a property with no text at
    // all.
    SetQuoted(true);
    // A value written with inner double quotes (before quotes were escaped) comes as several
    // quoted pieces; they are joined with the quotes between them. Each blank skipped after
    // an inner closing quote comes out in front of that quote.
    while (pos < Length(text) && At(text, pos) != ')') {
      long back = pos;
      std::string blanks;
      while (back > 0 && IsSpaceChar(At(text, back - 1))) {
        --back;
        blanks += ' ';
      }
      if (back <= 0 || At(text, back - 1) != '"') break;  // not after a closing quote
      value_ += blanks;
      // The quote that closed one piece is read again as the opening quote of the next. For
      // "a"b"c" the pieces are a, b and c, and the value becomes a"b"c.
      pos = back - 1;
      const std::string piece = ReadQuotedString(text, pos, last);
      value_ += '"';
      value_ += piece;
    }
  } else {
    value_ = ReadParseToken(text, pos, last);
    // When the token stops at a parenthesis, the name of the node follows it: V(3) is put together
    // again as one value instead of being taken for a nested list.
    if (name_ == "vname" && At(text, pos) == '(') {
      ++pos;
      const std::string node = ReadParseToken(text, pos, last);
      value_ += "(" + node + ")";
      if (At(text, pos) == ')') ++pos;
    }
  }

  ReaderContext& context = TextReaderContext();
  // The extents grow as the text is read: only y2 moves the vertical ones and only x1 the
  // horizontal ones. The upper limit is one past the value, so y2 values 500 and 200 call for a
  // maximum of at least 501 and a minimum of at most 200. The 64-bit type lets v + 1 be formed at
  // the largest 32-bit value, where it is then capped.
  if (platform::IEquals(name_, "y2")) {
    const std::int64_t v = CIntegerOf(value_);
    context.scrapMaxY = static_cast<std::int32_t>(
        std::max<std::int64_t>(context.scrapMaxY, std::min<std::int64_t>(v + 1, INT32_MAX)));
    context.scrapMinY = static_cast<std::int32_t>(std::min<std::int64_t>(context.scrapMinY, v));
  } else if (platform::IEquals(name_, "x1")) {
    const std::int64_t v = CIntegerOf(value_);
    context.scrapMaxX = static_cast<std::int32_t>(
        std::max<std::int64_t>(context.scrapMaxX, std::min<std::int64_t>(v + 1, INT32_MAX)));
    context.scrapMinX = static_cast<std::int32_t>(std::min<std::int64_t>(context.scrapMinX, v));
  }

  // The text may not end before the property's ")"; anything else after the value is the
  // parent's to read.
  SkipSpaceInList(text, pos, ClassName());
  if (At(text, pos) == ')') ++pos;
}

platform::ArchiveObject* CPropertyPE::Build(CCktDoc* doc, bool flag) {
  return BuildProp(doc, flag);
}

// Makes a new record from whichever form of value was read. The content is copied and nothing is
// moved out of the element, so the property can be built more than once.
CProp* CPropertyPE::BuildProp(CCktDoc* doc, bool flag) {
  auto prop = std::make_unique<CProp>();
  // Text goes first, and a quoted empty string still counts as text. The nested forms are looked
  // at only when there is none.
  if (!value_.empty() || IsQuoted()) {
    prop->value.SetString(value_);
  } else if (point_) {
    prop->point = point_->Point();
  } else if (rect_) {
    prop->rect = rect_->Rect();
  } else if (color_) {
    prop->color = color_->Color();
  } else if (font_) {
    prop->font = font_->BuildLogFont(doc, flag);
  } else if (fontChoice_) {
    prop->fontChoice = std::make_unique<common::FontChoice>(fontChoice_->BuildFontChoice(doc, flag));
    // The colour is repeated beside the choice, so it can be read without going through the
    // pointer.
    prop->fontChoiceColor = prop->fontChoice->color;
  } else if (doubleArray_) {
    prop->doubleArray = std::make_unique<CDoubleArray>(doubleArray_->Array());
    // The new array starts with one reference, for the record that holds it.
    prop->doubleArray->SetRefCount(1);
  } else if (wordArray_) {
    prop->wordArray = std::make_unique<CWordArray>();
    prop->wordArray->words = wordArray_->Words();
  } else if (stringArray_) {
    prop->stringArray = std::make_unique<CStringArray>();
    prop->stringArray->strings = stringArray_->Strings();
  } else if (typedValue_) {
    prop->value = typedValue_->BuildValue(doc, flag);
  } else {
    // Reached when the nested element was of a kind no slot takes. As a number this text reads as
    // 0, and as a truth value it is false.
    prop->value.SetString("x");
  }
  prop->name = name_;
  return prop.release();
}

// --- Values --------------------------------------------------------------------------------

CValue CValuePE::BuildValue(CCktDoc* doc, bool flag) {
  static constexpr struct {
    const char* word;
    std::uint16_t code;
  } kTypes[] = {{"flag", kTypeFlag},         {"int", kTypeInteger},        {"real", kTypeReal},
                {"complex", kTypeComplex},   {"node", kTypeNode},          {"string", kTypeString},
                {"instance", kTypeInstance}, {"parsetree", kTypeParseTree}};
  CValue value;
  std::string text;
  bool given = false;
  std::uint16_t type = value.GetType();
  std::string tolerance, distribution, lotTolerance, lotDistribution;
  int group = -1, lotGroup = -1;
  int paramIndex = value.GetParamIndex(), arrayIndex = value.GetArrayIndex();
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    const std::string& n = p.name;
    if (platform::IEquals(n, "strValue")) {
      text = p.Text();
    } else if (platform::IEquals(n, "paramIndex")) {
      paramIndex = static_cast<std::int16_t>(p.Integer());
    } else if (platform::IEquals(n, "arrayIndex")) {
      arrayIndex = static_cast<std::int16_t>(p.Integer());
    } else if (platform::IEquals(n, "given")) {
      // The presence of the property is enough; its text is not looked at.
      given = true;
    } else if (platform::IEquals(n, "type")) {
      // The word has to match exactly. An unknown one leaves the type as it was.
      for (const auto& t : kTypes)
        if (p.Text() == t.word) type = t.code;
    } else if (platform::IEquals(n, "tolerance")) {
      tolerance = p.Text();
    } else if (platform::IEquals(n, "distribution")) {
      distribution = p.Text();
    } else if (platform::IEquals(n, "group")) {
      group = p.Integer();
    } else if (platform::IEquals(n, "lottolerance")) {
      lotTolerance = p.Text();
    } else if (platform::IEquals(n, "lotdistribution")) {
      lotDistribution = p.Text();
    } else if (platform::IEquals(n, "lotgroup")) {
      lotGroup = p.Integer();
    }
  });
  // The type must be set before the text, because SetText reads the text by it.
  value.SetType(type);
  value.SetText(text);  // read by its type
  // Written after SetText, so that the property decides about the flag and not the arrival of a
  // text.
  value.SetGiven(given);
  value.SetParamIndex(paramIndex);
  value.SetArrayIndex(arrayIndex);
  value.SetDeviceTolerance(tolerance, distribution, group);
  value.SetLotTolerance(lotTolerance, lotDistribution, lotGroup);
  return value;
}

platform::ArchiveObject* CValuePE::Build(CCktDoc* doc, bool flag) {
  return new CValue(BuildValue(doc, flag));
}

platform::ArchiveObject* CValueArrayPE::Build(CCktDoc* doc, bool flag) {
  auto array = std::make_unique<CValueArray>();
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    // The slot is the value's own array index, not its place in the text. Indexes 0 and 2 give an
    // array of three with an empty slot 1; a negative index is left out, and a repeated one
    // replaces the earlier value.
    const int index = p.value.GetArrayIndex();
    if (index < 0) return;
    const auto slot = static_cast<std::size_t>(index);
    if (slot >= array->values.size()) array->values.resize(slot + 1);
    array->values[slot] = std::make_unique<CValue>(p.value);
  });
  return array.release();
}

// --- Arrays --------------------------------------------------------------------------------

void CDoubleArrayPE::ReadChildren(std::string_view text, long& pos) {
  ReadArrayMembers(text, pos, ClassName(), [this](std::string_view t, long& p) {
    CValue reader;
    array_.Add(reader.SetRealFromText(ReadArrayToken(t, p)));
  });
}

platform::ArchiveObject* CDoubleArrayPE::Build(CCktDoc*, bool) { return new CDoubleArray(array_); }

void CWordArrayPE::ReadChildren(std::string_view text, long& pos) {
  ReadArrayMembers(text, pos, ClassName(), [this](std::string_view t, long& p) {
    CValue reader;
    // Only the low 16 bits are kept, so 65537 is stored as 1.
    words_.push_back(static_cast<std::uint16_t>(reader.SetIntegerFromText(ReadArrayToken(t, p))));
  });
}

platform::ArchiveObject* CWordArrayPE::Build(CCktDoc*, bool) {
  auto* array = new CWordArray;
  array->words = words_;
  return array;
}

void CStringArrayPE::ReadChildren(std::string_view text, long& pos) {
  ReadArrayMembers(text, pos, ClassName(), [this](std::string_view t, long& p) {
    char last = '\0';
    // A quoted member may contain blanks and parentheses; an unquoted one ends where the token
    // reader stops.
    strings_.push_back(At(t, p) == '"' ? ReadQuotedString(t, p, last) : ReadParseToken(t, p, last));
  });
}

platform::ArchiveObject* CStringArrayPE::Build(CCktDoc*, bool) {
  auto* array = new CStringArray;
  array->strings = strings_;
  return array;
}

// --- Fixed atoms ---------------------------------------------------------------------------

void CAtomsPE::ReadChildren(std::string_view text, long& pos) {
  char last = '\0';
  // Reading the element again starts afresh rather than adding to the old atoms, which would shift
  // their positions.
  atoms_.clear();
  // The atoms; a ")" before all of them are read leaves the rest empty. Anything after them
  // up to this element's ")" is not part of the format and is passed over.
  while (atoms_.size() < count_) {
    SkipSpaceInList(text, pos, ClassName());
    const char c = At(text, pos);
    // The parenthesis stays unread, because the loop below looks for it to finish the element.
    if (c == ')') break;
    if (c == '(') {
      SkipBalancedList(text, pos);
      // A list in place of an atom leaves an empty one, so the atoms after it keep their
      // positions. With a count of 2, the content (a) 5 gives 0 and 5.
      atoms_.emplace_back();
      continue;
    }
    atoms_.push_back(ReadParseToken(text, pos, last));
  }
  for (;;) {
    SkipSpaceInList(text, pos, ClassName());
    const char c = At(text, pos);
    if (c == ')') {
      ++pos;
      return;
    }
    if (c == '(')
      SkipBalancedList(text, pos);
    else
      ReadParseToken(text, pos, last);
  }
}

std::int32_t CAtomsPE::AtomInt(std::size_t i) const {
  // An atom that was not read counts as 0, so a short element still gives usable numbers.
  return i < atoms_.size() ? CIntegerOf(atoms_[i]) : 0;
}

platform::ArchiveObject* CRectPE::Build(CCktDoc*, bool) {
  auto* r = new CRectValue;
  r->rect = Rect();
  return r;
}

std::uint32_t CColorRefPE::Color() const {
  // The first atom goes into the lowest byte: 255, 128, 0 gives 0x0080FF. The masks keep a larger
  // or negative number from spilling into its neighbours.
  return (static_cast<std::uint32_t>(AtomInt(0)) & 0xFF) |
         ((static_cast<std::uint32_t>(AtomInt(1)) & 0xFF) << 8) |
         ((static_cast<std::uint32_t>(AtomInt(2)) & 0xFF) << 16);
}

// --- Fonts ---------------------------------------------------------------------------------

common::LogFont CLogFontPE::BuildLogFont(CCktDoc* doc, bool flag) {
  common::LogFont font;
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    const std::string& n = p.name;
    const std::int32_t v = p.Integer();
    // The byte-sized fields take the low eight bits of the number, so 256 becomes 0.
    const auto byte = static_cast<std::uint8_t>(v);
    if (platform::IEquals(n, "height"))
      font.height = v;
    else if (platform::IEquals(n, "width"))
      font.width = v;
    else if (platform::IEquals(n, "escapement"))
      font.escapement = v;
    else if (platform::IEquals(n, "orientation"))
      font.orientation = v;
    else if (platform::IEquals(n, "weight"))
      font.weight = v;
    else if (platform::IEquals(n, "italic"))
      font.italic = byte;
    else if (platform::IEquals(n, "underline"))
      font.underline = byte;
    else if (platform::IEquals(n, "strikeout"))
      font.strikeOut = byte;
    else if (platform::IEquals(n, "charset"))
      font.charSet = byte;
    else if (platform::IEquals(n, "outPrecision"))
      font.outPrecision = byte;
    else if (platform::IEquals(n, "clipPrecision"))
      font.clipPrecision = byte;
    else if (platform::IEquals(n, "quality"))
      font.quality = byte;
    else if (platform::IEquals(n, "PitchAndFamily"))
      font.pitchAndFamily = byte;
    else if (platform::IEquals(n, "facename"))
      font.SetFaceName(p.Text());
  });
  return font;
}

common::FontChoice CChooseFontPE::BuildFontChoice(CCktDoc* doc, bool flag) {
  common::FontChoice choice;
  // The font has to exist before the properties are read, because the "lf" branch assigns through
  // this pointer.
  choice.logFont = std::make_unique<common::LogFont>();
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    const std::string& n = p.name;
    if (platform::IEquals(n, "color"))
      choice.color = p.color;
    else if (platform::IEquals(n, "point"))
      choice.pointSize = p.Integer();
    else if (platform::IEquals(n, "style"))
      choice.style = p.Text();
    else if (platform::IEquals(n, "lf") || platform::IEquals(n, "logfont"))
      *choice.logFont = p.font;
  });
  return choice;
}

// --- Point lists ---------------------------------------------------------------------------

void CPointlistPE::ReadChildren(std::string_view text, long& pos) {
  for (;;) {
    SkipSpaceInList(text, pos, ClassName());
    const char c = At(text, pos);
    if (c == ')') {
      ++pos;
      return;
    }
    if (c != '(') {
      // An atom is not part of the format; it is passed over.
      char last = '\0';
      ReadParseToken(text, pos, last);
      continue;
    }
    // Nested elements are read whole and owned here until AppendChild takes them over.
    CParseElement* child = ReadNestedElement(Tree(), text, pos);
    // An element of this class is deleted instead of joining the children, and reading goes on
    // after it.
    if (&child->GetRuntimeClass() == &kNoElementClass) {
      DeleteElementChain(child);
      continue;
    }
    AppendChild(child);
    if (auto* point = dynamic_cast<CPosPE*>(child)) {
      // Other children stay in the list but add no coordinates. Both arrays grow together, so the
      // same index in each belongs to one point.
      xs_.Add(static_cast<double>(point->AtomInt(0)));
      ys_.Add(static_cast<double>(point->AtomInt(1)));
    }
  }
}

}  // namespace skemora

// --- Builds that make graphics -------------------------------------------------------------

namespace skemora {

platform::ArchiveObject* CPosPE::Build(CCktDoc*, bool) {
  return new TPoint(AtomInt(0), AtomInt(1));
}

platform::ArchiveObject* CColorRefPE::Build(CCktDoc* doc, bool flag) {
  // The colour of the "r", "g" and "b" child properties; the reader keeps the atoms in its
  // own fields and makes no children, so on its own this builds black.
  std::uint32_t r = 0, g = 0, b = 0;
  // CPropertyPE does not come through here for its colour: it calls Color, which works on the
  // atoms.
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (platform::IEquals(p.name, "r"))
      r = static_cast<std::uint32_t>(p.Integer()) & 0xFF;
    else if (platform::IEquals(p.name, "g"))
      g = static_cast<std::uint32_t>(p.Integer()) & 0xFF;
    else if (platform::IEquals(p.name, "b"))
      b = static_cast<std::uint32_t>(p.Integer()) & 0xFF;
  });
  auto* graphic = new TGraphicObject;
  graphic->SetColorField(r | (g << 8) | (b << 16));
  return graphic;
}

// Built on its own, a font becomes a text field that serves to carry it. A property uses
// BuildLogFont directly and makes no field.
platform::ArchiveObject* CLogFontPE::Build(CCktDoc* doc, bool flag) {
  auto* field = new TTextField;
  common::FontChoice choice;
  choice.logFont = std::make_unique<common::LogFont>(BuildLogFont(doc, flag));
  field->SetFontChoice(choice);
  return field;
}

platform::ArchiveObject* CChooseFontPE::Build(CCktDoc* doc, bool flag) {
  auto* field = new TTextField;
  field->SetFontChoice(BuildFontChoice(doc, flag));
  // The colour is taken from the choice the field now holds, so this has to follow SetFontChoice.
  field->SetColorField(field->GetFontChoice().color);
  return field;
}

platform::ArchiveObject* CPointlistPE::Build(CCktDoc*, bool) {
  auto* polygon = new TPolygon;
  // The coordinates were whole numbers stored as doubles, so cutting them back loses nothing. The
  // polygon owns new points; the element keeps its arrays and can be built again.
  for (int i = 0; i < xs_.GetSize() && i < ys_.GetSize(); ++i)
    polygon->Points().push_back(
        std::make_unique<TPoint>(TruncToInt(xs_.GetAt(i)), TruncToInt(ys_.GetAt(i))));
  return polygon;
}

}  // namespace skemora
