#include "skemora/CValue.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/ExpressionSyntax.h"
#include "common/SexprTokens.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/ModelContext.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CValue, "CObject")

namespace {

// A plain number in the expression language's number syntax: optional sign, digits with at
// most one decimal point, an optional exponent and optional trailing letters (10k, -1.5e-3,
// 2Meg), blanks around it allowed. Anything else is a formula.
bool IsPlainNumber(std::string_view text) { return common::expressions::IsExpressionNumber(text); }

// Quoted strings of the circuit text escape their quote and backslash characters.
std::string Quoted(std::string_view s) { return common::QuoteString(s); }

std::int64_t DoubleToInt64(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
  if (v <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

}  // namespace

CValue::CValue() = default;

CValue::CValue(const CValue& other)
    : platform::ArchiveObject(other),
      numberBits_(other.numberBits_),
      numberExtra_(other.numberExtra_),
      text_(other.text_),
      tolerances_(other.tolerances_ ? std::make_unique<Tolerances>(*other.tolerances_) : nullptr),
      given_(other.given_),
      unspecified_(other.unspecified_),
      templateMark_(other.templateMark_),
      type_(other.type_),
      paramIndex_(other.paramIndex_),
      arrayIndex_(other.arrayIndex_),
      ticks_(other.ticks_) {}

CValue& CValue::operator=(const CValue& other) {
  if (this == &other) return *this;
  platform::ArchiveObject::operator=(other);
  numberBits_ = other.numberBits_;
  numberExtra_ = other.numberExtra_;
  text_ = other.text_;
  SetTols(other.Tols());
  given_ = other.given_;
  unspecified_ = other.unspecified_;
  templateMark_ = other.templateMark_;
  type_ = other.type_;
  paramIndex_ = other.paramIndex_;
  arrayIndex_ = other.arrayIndex_;
  ticks_ = other.ticks_;
  return *this;
}

bool CValue::Tolerances::IsNone() const {
  return distribution.empty() && tolerance.empty() && group == -1 && lotDistribution.empty() &&
         lotTolerance.empty() && lotGroup == -1;
}

const CValue::Tolerances& CValue::Tols() const {
  static const Tolerances kNone;
  return tolerances_ ? *tolerances_ : kNone;
}

void CValue::SetTols(Tolerances tolerances) {
  if (tolerances.IsNone())
    tolerances_.reset();
  else if (tolerances_)
    *tolerances_ = std::move(tolerances);
  else
    tolerances_ = std::make_unique<Tolerances>(std::move(tolerances));
}

CValue::CValue(std::uint16_t type, int paramIndex)
    : text_(),
      given_(false),
      type_(type),
      paramIndex_(paramIndex),
      ticks_(-1) {}

CValue::CValue(std::string_view text, std::uint16_t type, int paramIndex)
    : text_(), given_(false), type_(type), ticks_(-1) {
  SetText(text);
  paramIndex_ = paramIndex;
}

double CValue::Real() const {
  double v;
  std::memcpy(&v, &numberBits_, sizeof v);
  return v;
}

void CValue::SetRealNumber(double v) { std::memcpy(&numberBits_, &v, sizeof v); }

std::int64_t CValue::Int() const { return static_cast<std::int64_t>(numberBits_); }

void CValue::SetIntNumber(std::int64_t v) { numberBits_ = static_cast<std::uint64_t>(v); }

std::int32_t CValue::TicksOf(double number) {
  if (std::fabs(number) < 0.2147483647) return static_cast<std::int32_t>(number * 1e10 + 0.5);
  return -1;
}

void CValue::Assign(const CValue& other) {
  const std::int16_t arrayIndex = arrayIndex_;
  const std::uint8_t mark = templateMark_;
  *this = other;
  templateMark_ = mark;
  arrayIndex_ = arrayIndex;
}

void CValue::AssignAll(const CValue& other) { *this = other; }

void CValue::AssignKeepType(const CValue& other) {
  numberBits_ = other.numberBits_;
  numberExtra_ = other.numberExtra_;
  text_ = other.text_;
  given_ = other.given_;
  paramIndex_ = other.paramIndex_;
  SetTols(other.Tols());
}

void CValue::SetEvaluatedText(std::string_view text) {
  SetText(text);
  if (!given_) return;
  const std::string digits(platform::Trim(text));
  char* end = nullptr;
  const double number = std::strtod(digits.c_str(), &end);
  if (digits.empty() || !end || *end != '\0' || !std::isfinite(number)) return;
  switch (type_ & 0x1FF) {
    case kTypeReal:
      SetRealNumber(number);
      ticks_ = TicksOf(number);
      break;
    case kTypeInteger:
      if (std::fabs(number) < 9.2e18) SetIntNumber(std::llround(number));
      break;
    default:
      break;
  }
}

void CValue::SetText(std::string_view text) {
  ticks_ = -1;
  text_ = std::string(text);
  const std::string lower = platform::AsciiLower(text);
  given_ = !(lower.empty() || lower == "x" || lower == "unspecified");
  if (!given_) return;
  switch (type_ & 0x1FF) {
    case kTypeFlag:
      SetFlagFromText(lower);
      break;
    case kTypeInteger:
      SetIntegerFromText(std::string(text_));
      break;
    case kTypeReal:
      SetRealFromText(std::string(text_));
      break;
    case kTypeString:
    case kTypeInstance:
      SetString(std::string(text_));
      break;
    case kTypeParseTree:
      break;
    case kTypeChoice:
      SetChoiceFromText(std::string(text_));
      break;
    default:
      break;
  }
}

void CValue::SetReal(double value) {
  SetRealNumber(value);
  ticks_ = TicksOf(value);
  type_ = kTypeReal;
  given_ = true;
  // The display form pads a short mantissa with a blank; stored texts carry none, so that
  // they read back as the same number.
  std::string text = FormatEngineering(value);
  const std::size_t first = text.find_first_not_of(' ');
  text_ = first == std::string::npos ? std::string() : text.substr(first);
}

double CValue::SetRealFromText(std::string_view text) {
  type_ = kTypeReal;
  text_ = std::string(text);
  const std::string lower = platform::AsciiLower(text);
  if (lower.empty()) {
    given_ = false;
    return 0.0;
  }
  if (lower[0] == 'x') {
    given_ = false;
    return 0.0;
  }
  given_ = true;
  const ParsedNumber parsed = ParseSpiceNumber(text_);
  if (parsed.suffix == "MEG") {
    const std::size_t m = lower.find('m');
    if (m != std::string::npos && lower.compare(m, 3, "meg") != 0) text_.replace(m, 1, "Meg");
  }
  return ParsedNumberToDouble(parsed);
}

double CValue::ParsedNumberToDouble(const ParsedNumber& number) {
  const double v = ::skemora::ParsedNumberToDouble(number);
  SetRealNumber(v);
  ticks_ = TicksOf(v);
  return v;
}

void CValue::SetRealExponentText(double value) {
  type_ = kTypeReal;
  text_ = platform::FormatW("%e", value);
  given_ = true;
  SetRealNumber(::skemora::ParsedNumberToDouble(ParseSpiceNumber(text_)));
  ticks_ = TicksOf(value);
}

void CValue::SetRealOrUnset(std::string_view text) {
  if (text == "-1")
    SetText("x");
  else
    SetRealFromText(text);
}

void CValue::SetTextOrX(std::string_view text) {
  if (text == "-1")
    SetText("x");
  else
    SetText(text);
}

double CValue::SetRealOrNotGiven(double value) {
  if (value == -1.0) {
    SetText("x");
    return -1.0;
  }
  SetRealExponentText(value);
  return Real();
}

void CValue::SetInteger(std::int64_t value) {
  type_ = kTypeInteger;
  text_ = platform::FormatW("%lld", static_cast<long long>(value));
  given_ = true;
  SetIntNumber(value);
  ticks_ = TicksOf(static_cast<double>(value));
}

std::int32_t CValue::SetIntegerFromText(std::string_view text) {
  type_ = kTypeInteger;
  text_ = std::string(text);
  if (text_.empty() || platform::AsciiLower(text_[0]) == 'x') {
    given_ = false;
    return 0;
  }
  given_ = true;
  // As the C library reads a decimal integer: leading blanks, a sign, digits; the 32-bit
  // result is sign-extended.
  const long long wide = std::strtoll(text_.c_str(), nullptr, 10);
  const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
  SetIntNumber(value);
  return value;
}

void CValue::SetFlag(bool value) {
  type_ = kTypeFlag;
  text_ = value ? "True" : "F";
  given_ = true;
  SetIntNumber(value ? 1 : 0);
}

std::int64_t CValue::SetFlagFromText(std::string_view text) {
  type_ = kTypeFlag;
  text_ = std::string(text);
  const std::string lower = platform::AsciiLower(text);
  if (lower.empty() || lower[0] == 'x') {
    given_ = false;
    return 0;
  }
  given_ = true;
  const char c = lower[0];
  SetIntNumber(c == 'y' || c == 't' || c == '1' ? 1 : 0);
  return Int();
}

void CValue::SetChoiceFromText(std::string_view text) {
  type_ = kTypeChoice;
  text_ = std::string(text);
  const std::string lower = platform::AsciiLower(text);
  if (lower.empty() || lower == "x") {
    given_ = false;
    return;
  }
  given_ = true;
  switch (lower[0]) {
    case 'd':
      SetIntNumber(1);
      break;
    case 'o':
      SetIntNumber(2);
      break;
    case 'l':
      SetIntNumber(3);
      break;
    default:
      SetIntNumber(0);
      break;
  }
}

void CValue::SetString(std::string_view text) {
  type_ = kTypeString;
  text_ = std::string(text);
  given_ = true;
}

void CValue::SetTextFromNumber(const ParsedNumber& number) { text_ = FormatParsedNumber(number); }

// A choice keeps its number as an integer too, so it is read as one.
double CValue::GetDouble() const {
  if (type_ == kTypeFlag) return GetFlag() ? 1.0 : 0.0;
  if (type_ == kTypeInteger || type_ == kTypeChoice) return static_cast<double>(Int());
  return Real();
}

std::int64_t CValue::GetInteger() const {
  if (type_ == kTypeFlag) return GetFlag() ? 1 : 0;
  if (type_ == kTypeInteger || type_ == kTypeChoice) return Int();
  return DoubleToInt64(Real());
}

bool CValue::GetFlag() const {
  if (!given_) return false;
  if (text_.empty()) return Int() == 1;
  switch (text_[0]) {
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
      return Int() == 1;
  }
}

std::string CValue::GetGivenText() const { return given_ ? text_ : std::string(); }

double CValue::GetDoubleOrMinus1() const { return given_ ? GetDouble() : -1.0; }

std::string CValue::FormatAssignment(std::string_view name) const {
  if ((type_ & 0xFF) == kTypeFlag)
    return Int() == 1 ? std::string(name) + " " : std::string();
  return std::string(name) + " = " + text_ + " ";
}

void CValue::CopyTextTo(char* buffer, std::size_t size) const {
  if (!buffer || size == 0) return;
  const std::size_t n = std::min(size - 1, text_.size());
  std::memcpy(buffer, text_.data(), n);
  buffer[n] = '\0';
}

bool CValue::Differs(const CValue& other) const {
  const Tolerances& mine = Tols();
  const Tolerances& theirs = other.Tols();
  if (!platform::IEquals(mine.distribution, theirs.distribution) ||
      !platform::IEquals(mine.tolerance, theirs.tolerance) ||
      !platform::IEquals(mine.lotDistribution, theirs.lotDistribution) ||
      !platform::IEquals(mine.lotTolerance, theirs.lotTolerance))
    return true;
  if (mine.group != theirs.group || mine.lotGroup != theirs.lotGroup) return true;
  if (given_ != other.given_ || type_ != other.type_) return true;
  if (given_ && !platform::IEquals(text_, other.text_)) return true;
  return false;
}

void CValue::SetDeviceTolerance(std::string_view tolerance, std::string_view distribution,
                                int group) {
  Tolerances t = Tols();
  t.tolerance = std::string(tolerance);
  t.distribution = std::string(distribution);
  t.group = group;
  SetTols(std::move(t));
}

void CValue::SetLotTolerance(std::string_view tolerance, std::string_view distribution, int group) {
  Tolerances t = Tols();
  t.lotTolerance = std::string(tolerance);
  t.lotDistribution = std::string(distribution);
  t.lotGroup = group;
  SetTols(std::move(t));
}

std::string CValue::WriteParseTree() const {
  std::string out = " (value (prop strValue " + Quoted(text_) + ") (prop paramIndex " +
                    std::to_string(paramIndex_) + ")";
  if (given_) out += "(prop given true)";
  if (arrayIndex_ >= 0) out += "(prop arrayIndex " + std::to_string(arrayIndex_) + ")";
  static constexpr struct {
    std::uint16_t code;
    const char* name;
  } kTypeNames[] = {{1, "flag"},  {2, "int"},     {4, "real"},      {8, "complex"},
                    {16, "node"}, {32, "string"}, {64, "instance"}, {128, "parsetree"}};
  for (const auto& t : kTypeNames)
    if ((type_ & 0xFF) == t.code) out += std::string("(prop type \"") + t.name + "\")";
  const Tolerances& t = Tols();
  if (!t.tolerance.empty())
    out += " (prop tolerance " + Quoted(t.tolerance) + ") (prop distribution " +
           Quoted(t.distribution) + ") (prop group " + std::to_string(t.group) + ")";
  if (!t.lotTolerance.empty())
    out += " (prop lottolerance " + Quoted(t.lotTolerance) + ") (prop lotdistribution " +
           Quoted(t.lotDistribution) + ") (prop lotgroup " + std::to_string(t.lotGroup) + ")";
  out += ")\n";
  return out;
}

namespace {

// A value's text on its part's deck line: a line break in it would start a deck line of its own.
std::string OnOneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

}  // namespace

std::string CValue::GetEvaluatedText(bool evaluate, CCktDoc* doc) const {
  if (type_ == kTypeFlag) return std::string();
  if (evaluate && !IsPlainNumber(text_) && doc && !text_.empty()) {
    const auto& evaluator = Context().evaluateText;
    if (evaluator) return OnOneLine(evaluator(text_, doc));
  }
  return OnOneLine(text_);
}

std::string CValue::GetInstanceSpiceText(std::string_view paramName, bool evaluate,
                                         CCktDoc* doc) const {
  if (type_ == kTypeFlag) {
    if (platform::IEquals(text_, "True") || platform::IEquals(text_, "T"))
      return " " + std::string(paramName) + " ";
    return std::string();
  }
  if (!IsPlainNumber(text_)) {
    if (evaluate) {
      if (doc) return " " + GetEvaluatedText(true, doc) + " ";
    } else {
      return " {" + OnOneLine(text_) + "} ";
    }
  }
  return " " + OnOneLine(text_) + " ";
}

std::string CValue::GetSpiceText(std::string_view paramName, bool evaluate, CCktDoc* doc,
                                 std::string_view fileBaseName) const {
  const std::string name(paramName);
  switch (type_ & 0x1FF) {
    case kTypeFlag:
      return platform::IEquals(text_, "True") ? " " + name + " = true" : std::string();
    case kTypeComplex: {
      std::string list = text_;
      for (char& c : list)
        if (platform::IsAsciiSpace(c)) c = ' ';
      return " " + name + " = [" + list + "]";
    }
    case kTypeNode: {
      std::string first, second;
      std::size_t at = std::string::npos;
      for (char sep : {'/', ';', '|', '\\', '+', '-', '_', ' '}) {
        at = name.find(sep);
        if (at != std::string::npos) break;
      }
      if (at == std::string::npos) {
        platform::ShowMessage(kNeedSeparatorMessage);
        first = name + "1";
        second = name + "2";
      } else {
        first = name.substr(0, at);
        second = name.substr(at + 1);
      }
      std::string lists[2];
      int which = 0;
      std::size_t i = 0;
      while (i < text_.size()) {
        while (i < text_.size() && platform::IsAsciiSpace(text_[i])) ++i;
        if (i >= text_.size()) break;
        const std::size_t start = i;
        while (i < text_.size() && !platform::IsAsciiSpace(text_[i])) ++i;
        lists[which] += text_.substr(start, i - start);
        if (i < text_.size()) lists[which] += ' ';
        which ^= 1;
      }
      return " " + first + " = [" + lists[0] + "]\n+ " + second + " = [" + lists[1] + "] ";
    }
    case kTypeString:
      return " " + name + " = " + OnOneLine(text_);
    case kTypeParseTree: {
      // The base name may come from a circuit file: keep it inside the temporary folder.
      std::string base(fileBaseName);
      for (char& c : base)
        if (c == '/' || c == '\\') c = '_';
      const std::string path = Context().tempDirectory + base + ".txt";
      if (!platform::AtomicWriteFile(path, text_)) platform::ShowMessage(kTempDirectoryMessage);
      return " " + name + " = \"" + path + "\" ";
    }
    default: {
      std::string text(platform::Trim(text_));
      const bool plain = IsPlainNumber(text);
      if (evaluate) {
        if (!plain && platform::IEquals(text, "x")) return std::string();
        const auto& evaluator = Context().evaluateText;
        if (doc && evaluator) {
          const std::string evaluated = evaluator(text, doc);
          if (!evaluated.empty()) text = evaluated;
        }
      } else if (!plain && !text.empty() && text[0] != '[') {
        text = "{" + text + "}";
      }
      return " " + name + " = " + OnOneLine(text) + " ";
    }
  }
}

// The library editor's record keeps an integer in a word, as files before version 31 did.
constexpr int kWordIntegers = 30;

void CValue::SerializeLibraryForm(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteWord(type_);
    ar.WriteByte(unspecified_ ? 1 : 0);
    ar.WriteByte(given_ ? 1 : 0);
    if (given_ && !WriteNumberRecord(ar, kWordIntegers) && (type_ & 0xFF) == kTypeString)
      ar.WriteString(text_);
    ar.WriteString(text_);
    ar.WriteWord(static_cast<std::uint16_t>(paramIndex_));
    return;
  }
  type_ = ar.ReadWord();
  unspecified_ = ar.ReadByte() != 0;
  given_ = ar.ReadByte() != 0;
  // A string's copy is skipped: the text that follows holds the same.
  if (given_ && !ReadNumberRecord(ar, kWordIntegers) && (type_ & 0xFF) == kTypeString)
    ar.ReadString();
  text_ = ar.ReadString();
  paramIndex_ = ar.ReadWord();
}

void CValue::Serialize(platform::Archive& ar) {
  ModelContext& context = Context();
  if (context.libraryForms) {
    SerializeLibraryForm(ar);
    return;
  }
  if (ar.IsStoring()) {
    const int v = context.fileVersionWritten;
    ar.WriteWord(type_);
    if (context.templateArchive && context.fileVersionRead > 15) ar.WriteByte(templateMark_);
    if (v > 24) ar.WriteLong(ticks_);
    ar.WriteByte(given_ ? 1 : 0);
    if (given_ && !WriteNumberRecord(ar, v) && (type_ & 0xFF) == kTypeString)
      ar.WriteString(text_);
    ar.WriteString(text_);
    ar.WriteShort(static_cast<std::int16_t>(paramIndex_));
    const Tolerances& t = Tols();
    if (v > 36) {
      ar.WriteString(t.distribution);
      ar.WriteString(t.tolerance);
    }
    if (v > 110) {
      ar.WriteString(t.lotDistribution);
      ar.WriteString(t.lotTolerance);
      ar.WriteLong(t.group);
      ar.WriteLong(t.lotGroup);
    }
    return;
  }
  const int v = context.fileVersionRead;
  type_ = ar.ReadWord();
  if (context.templateArchive && v > 15) templateMark_ = ar.ReadByte();
  if (v > 24) ticks_ = ar.ReadLong();
  given_ = ar.ReadByte() != 0;
  if (given_ && !ReadNumberRecord(ar, v) && (type_ & 0xFF) == kTypeString) ar.ReadString();
  text_ = ar.ReadString();
  paramIndex_ = ar.ReadShort();
  Tolerances t = Tols();
  if (v > 36) {
    t.distribution = ar.ReadString();
    t.tolerance = ar.ReadString();
  }
  if (v > 110) {
    t.lotDistribution = ar.ReadString();
    t.lotTolerance = ar.ReadString();
    t.group = ar.ReadLong();
    t.lotGroup = ar.ReadLong();
  }
  SetTols(std::move(t));
}

bool CValue::WriteNumberRecord(platform::Archive& ar, int version) const {
  switch (type_ & 0xFF) {
    case kTypeFlag:
      ar.WriteWord(static_cast<std::uint16_t>(Int()));
      return true;
    case kTypeInteger:
      if (version > 30) {
        ar.WriteDword(static_cast<std::uint32_t>(numberBits_ >> 32));
        ar.WriteDword(static_cast<std::uint32_t>(numberBits_));
      } else {
        ar.WriteWord(static_cast<std::uint16_t>(Int()));
      }
      return true;
    case kTypeReal:
      ar.WriteDouble(Real());
      return true;
    default:
      return false;
  }
}

bool CValue::ReadNumberRecord(platform::Archive& ar, int version) {
  switch (type_ & 0xFF) {
    case kTypeFlag:
      SetIntNumber(ar.ReadWord());
      return true;
    case kTypeInteger:
      if (version > 30) {
        const std::uint64_t high = ar.ReadDword();
        numberBits_ = (high << 32) | ar.ReadDword();
      } else {
        SetIntNumber(ar.ReadWord());
      }
      return true;
    case kTypeReal:
      SetRealNumber(ar.ReadDouble());
      return true;
    default:
      return false;
  }
}

void CValue::SerializeEmbedded(platform::Archive& ar) {
  ModelContext& context = Context();
  if (ar.IsStoring()) {
    const int v = context.fileVersionWritten;
    ar.WriteWord(type_);
    ar.WriteDword(given_ ? 1 : 0);
    const Tolerances& t = Tols();
    if (v >= 48) {
      ar.WriteString(t.distribution);
      ar.WriteString(t.tolerance);
    }
    if (v > 110) {
      ar.WriteLong(t.group);
      ar.WriteString(t.lotDistribution);
      ar.WriteString(t.lotTolerance);
      ar.WriteLong(t.lotGroup);
    }
    // Strings and instances kept their text twice until version 48.
    if (given_ && !WriteNumberRecord(ar, v)) {
      const int type = type_ & 0xFF;
      if ((type == kTypeString && v <= 48) || (type == kTypeInstance && v >= 18 && v <= 48))
        ar.WriteString(text_);
    }
    ar.WriteString(text_);
    ar.WriteShort(static_cast<std::int16_t>(paramIndex_));
    if (v > 25) ar.WriteLong(ticks_);
    return;
  }
  const int v = context.fileVersionRead;
  type_ = ar.ReadWord();
  given_ = ar.ReadDword() != 0;
  Tolerances t = Tols();
  if (v >= 48) {
    t.distribution = ar.ReadString();
    t.tolerance = ar.ReadString();
  }
  if (v > 110) {
    t.group = ar.ReadLong();
    t.lotDistribution = ar.ReadString();
    t.lotTolerance = ar.ReadString();
    t.lotGroup = ar.ReadLong();
  }
  SetTols(std::move(t));
  if (given_) {
    const int type = type_ & 0xFF;
    if (ReadNumberRecord(ar, v)) {
      if (type == kTypeInteger) ticks_ = TicksOf(static_cast<double>(Int()));
    } else if ((type == kTypeString && v <= 48) || (type == kTypeInstance && v >= 18 && v <= 48)) {
      ar.ReadString();
    }
  }
  text_ = ar.ReadString();
  paramIndex_ = ar.ReadShort();
  if (v > 25) ticks_ = ar.ReadLong();
}

int FindNthSettableParam(int n, const IFparm* table, int rowCount) {
  if (!table) return -1;
  return FindNthSettableParamDefn(
      n, [table](int row) { return table[row].dataType; }, rowCount);
}

int FindNthSettableParamDefn(int n, const std::function<int(int)>& typeFlagsOf, int count) {
  int seen = 0;
  for (int row = 0; row < count; ++row) {
    const int flags = typeFlagsOf(row);
    if ((flags & kIfSet) && !(flags & kIfRedundant)) {
      if (seen == n) return row;
      ++seen;
    }
  }
  return -1;
}

void ReadOwnedValues(platform::Archive& ar, std::vector<CValue*>& into) {
  ar.ReadObjectArray(&CValue::StaticClass(), [&](platform::ArchiveObject* object, bool isNew) {
    auto* value = static_cast<CValue*>(object);
    into.push_back(value && !isNew ? new CValue(*value) : value);
  });
}

void WriteValues(platform::Archive& ar, const std::vector<CValue*>& values) {
  ar.WriteObjectArray(std::vector<const platform::ArchiveObject*>(values.begin(), values.end()));
}

}  // namespace skemora
