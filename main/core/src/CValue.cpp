/*
 * Holds a parameter value as text together with the number or flag read from it, and writes it out
 * for netlists and for the parse tree. SetText chooses a reader by m_type, and the typed setters
 * keep text, type and m_given in step. m_given tells whether a value is present; empty text, "x"
 * and "unspecified" clear it. The writers work from m_text, while GetDouble and GetInteger return
 * the stored number except for flags, so text and number must be set together.
 */
#include "zantrax/core/CValue.h"

#include <climits>
#include <cmath>

#include "common/SexprTokens.h"
#include "platform/Files.h"
#include "platform/NumberText.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/core/scan.h"

namespace zantrax {
namespace {

bool BeginsWithX(std::string_view t) { return !t.empty() && (t[0] == 'x' || t[0] == 'X'); }

// A plain decimal number without a suffix ("-2.5e-12", "123456789.12345679", what the writers
// write) read correctly rounded, subnormals included; false for any other text.
bool ReadPlainDecimal(std::string_view text, double& value) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  text = platform::TrimRight(text);
  std::size_t i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
  // A first character other than a digit or point rules out inf and nan. "2.5k" fails on its
  // suffix below and is left to the scaled reader.
  if (i >= text.size() || !(digit(text[i]) || text[i] == '.')) return false;
  for (char c : text.substr(i))
    if (!digit(c) && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') return false;
  std::size_t consumed = 0;
  const double v = platform::ParseDouble(text, &consumed);
  // Text such as "1-2" passes the character test but is no single number, so all of it must have
  // been consumed. On refusal value is left untouched.
  if (consumed != text.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// The micro sign (UTF-8, or the single Latin-1 byte of older files) becomes "u".
CString MicroToU(std::string_view text) {
  CString out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The two-byte form is tested first; otherwise its first byte would be copied and left stray
    // before the "u".
    if (text[i] == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xB5') {
      out.push_back('u');
      ++i;
    } else if (text[i] == '\xB5') {
      out.push_back('u');
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// The C library's atol, saturating instead of overflowing.
std::int64_t Atol(std::string_view t) {
  // Reads blanks, one sign and digits, and stops at the first other character: "12k" gives 12, and
  // text without digits gives 0.
  std::size_t i = 0;
  while (i < t.size() && platform::IsAsciiSpace(t[i])) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  std::uint64_t v = 0;
  const std::uint64_t limit = static_cast<std::uint64_t>(INT64_MAX) + 1;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
    if (v < limit) v = v * 10 + static_cast<std::uint64_t>(t[i] - '0');
    if (v > limit) v = limit;
  }
  if (negative) return v == limit ? INT64_MIN : -static_cast<std::int64_t>(v);
  return v >= limit ? INT64_MAX : static_cast<std::int64_t>(v);
}

// Engineering text for a number set by program code: the short form when it reads back as
// the same double, else the same prefix with 15 to 17 significant digits (the reader keeps
// its mantissa in a double, so the last bit may still differ).
CString ExactEngineeringText(double value) {
  CString text = FormatSpiceNumber(value, false);
  if (!std::isfinite(value) || ValueTextToDouble(text) == value) return text;
  double m = std::fabs(value);
  struct Prefix {
    double low;
    int power;
    const char* name;
  };
  static constexpr Prefix kPrefixes[] = {
      {1e12, 12, "T"}, {1e9, 9, "G"},   {1e6, 6, "Meg"}, {1e3, 3, "k"},     {1, 0, ""},
      {1e-3, -3, "m"}, {1e-6, -6, "u"}, {1e-9, -9, "n"}, {1e-12, -12, "p"}, {1e-15, -15, "f"}};
  for (const Prefix& p : kPrefixes) {
    // The first row not above the magnitude wins: 1234567.891 takes Meg, and the first try is
    // "1.234567891Meg". The inner loop returns by 17 digits at the latest, so the fallback below
    // serves only magnitudes under 1e-15.
    if (m >= p.low) {
      for (int digits = 15; digits <= 17; ++digits) {
        CString t =
            CString(platform::FormatC("%.*g", digits, value / std::pow(10.0, p.power))) + p.name;
        if (ValueTextToDouble(t) == value || digits == 17) return t;
      }
    }
  }
  return platform::FormatC("%.17g", value);
}

CString WithoutPathSeparators(std::string_view name) {
  CString out(name);
  for (char& c : out) {
    // A zero character is replaced too, as it would cut the name short in a C string.
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  }
  return out;
}

CString ToleranceText(const char* keyword, const CString& tolerance, int group,
                      const CString& distribution) {
  // Keyword dev with tolerance "5%", group 2 and distribution gauss gives "dev/2 5% /gauss "; a
  // negative group leaves out the number. Empty text or a bare "%" means no tolerance.
  CString out;
  if (tolerance.empty() || tolerance == "%") return out;
  if (group >= 0) {
    out.Format("%s/%d %s ", keyword, group, tolerance.c_str());
  } else {
    out.Format("%s %s ", keyword, tolerance.c_str());
  }
  if (!distribution.empty()) out += "/" + distribution + " ";
  return out;
}

}  // namespace

CValue::CValue(std::string_view text, int type, int paramIndex) {
  // The type must be set before SetText, which chooses the reader by it.
  m_type = type;
  m_paramIndex = paramIndex;
  SetText(text);
}

// The base copies its own part; AssignAll covers the fields of this class, so a new field must be
// added there.
CValue::CValue(const CValue& other) : CElementInList(other) { AssignAll(other); }

void CValue::AssignAll(const CValue& other) {
  if (this == &other) return;
  m_text = other.m_text;
  m_given = other.m_given;
  m_type = other.m_type;
  m_paramIndex = other.m_paramIndex;
  m_arrayIndex = other.m_arrayIndex;
  m_real = other.m_real;
  m_integer = other.m_integer;
  m_compareKey = other.m_compareKey;
  m_tolerance = other.m_tolerance;
  m_distribution = other.m_distribution;
  m_group = other.m_group;
  m_lotTolerance = other.m_lotTolerance;
  m_lotDistribution = other.m_lotDistribution;
  m_lotGroup = other.m_lotGroup;
}

// Compares texts and not numbers, so "1k" and "1000" differ. When neither value is given, their
// leftover texts do not count. Distributions and groups take no part.
bool CValue::Differs(const CValue& other) const {
  if (!platform::IEquals(m_tolerance, other.m_tolerance) ||
      !platform::IEquals(m_lotTolerance, other.m_lotTolerance))
    return true;
  if (m_given != other.m_given || m_type != other.m_type) return true;
  return m_given && !platform::IEquals(m_text, other.m_text);
}

void CValue::ReadId() {
  ValueRecord record;
  CString text;
  if (ReadValueRecord(record, text)) SetText(text);
}

void CValue::SetText(std::string_view text) {
  if (text.empty() || platform::IEquals(text, "x") || platform::IEquals(text, "unspecified")) {
    m_text = text;
    m_given = false;
    return;
  }
  switch (m_type) {
    case kTypeFlag:
      SetFlagFromText(text);
      break;
    case kTypeInteger:
      SetIntegerFromText(text);
      break;
    case kTypeReal:
      SetRealFromText(text);
      break;
    default:
      m_text = text;
      m_given = true;
      break;
  }
}

void CValue::SetRealFromText(std::string_view text) {
  text = platform::TrimLeft(text);
  m_text = MicroToU(text);
  m_type = kTypeReal;
  if (m_text.empty() || BeginsWithX(m_text)) {
    m_given = false;
    return;
  }
  m_given = true;
  if (!ReadPlainDecimal(m_text, m_real)) m_real = ScaledNumberValue(ScanScaledNumber(m_text));
}

void CValue::SetIntegerFromText(std::string_view text) {
  m_text = text;
  m_type = kTypeInteger;
  if (text.empty() || BeginsWithX(text)) {
    m_given = false;
    return;
  }
  m_given = true;
  m_integer = Atol(text);
}

void CValue::SetFlagFromText(std::string_view text) {
  m_text = text;
  m_type = kTypeFlag;
  if (text.empty() || BeginsWithX(text)) {
    m_given = false;
    return;
  }
  m_given = true;
  char c = text[0];
  m_integer = (c == 'y' || c == 'Y' || c == 't' || c == 'T' || c == '1') ? 1 : 0;
}

void CValue::SetFlag(bool flag) {
  // GetSpiceText writes a flag only when its text is "True", in any case, so this spelling must
  // stay.
  m_text = flag ? "True" : "F";
  m_integer = flag ? 1 : 0;
  m_type = kTypeFlag;
  m_given = true;
}

void CValue::SetReal(double value) {
  m_real = value;
  m_type = kTypeReal;
  m_given = true;
  m_text = ExactEngineeringText(value);
  // Value times 1e10 as an integer, 0.001 giving 10000000. The limit is the largest int32 divided
  // by 1e10, which keeps the cast in range; larger magnitudes get -1.
  m_compareKey =
      std::fabs(value) < 0.2147483647 ? static_cast<std::int32_t>(value * 1e10 + 0.5) : -1;
}

void CValue::SetString(std::string_view text) {
  // Unlike SetText, this counts even an empty text as given.
  m_text = text;
  m_type = kTypeString;
  m_given = true;
}

CString CValue::GetGivenText() const { return m_given ? m_text : CString(kNotGivenText); }

bool CValue::GetFlag() const {
  if (!m_given) return false;
  if (m_text.empty()) return m_integer == 1;
  char c = m_text[0];
  return c == 't' || c == 'T' || c == 'y' || c == 'Y' || c == '1';
}

double CValue::GetDouble() const {
  if (m_type == kTypeInteger) return static_cast<double>(m_integer);
  if (m_type == kTypeFlag) return GetFlag() ? 1.0 : 0.0;
  return m_real;
}

std::int64_t CValue::GetInteger() const {
  if (m_type == kTypeInteger) return m_integer;
  if (m_type == kTypeFlag) return GetFlag() ? 1 : 0;
  if (std::isnan(m_real)) return 0;
  // The constant is 2^63, the first double above INT64_MAX. Casting a value outside the int64
  // range is undefined, so it is clamped first; values inside lose their fraction, -2.9 giving -2.
  if (m_real >= 9.2233720368547758e18) return INT64_MAX;
  if (m_real <= -9.2233720368547758e18) return INT64_MIN;
  return static_cast<std::int64_t>(m_real);
}

CString CValue::GetSpiceText(std::string_view paramName, bool numbersOnly,
                             std::string_view fileName) const {
  const CString name(paramName);
  CString out;
  switch (m_type) {
    case kTypeFlag:
      if (platform::IEquals(m_text, "True")) out.Format(" %s = true", name.c_str());
      return out;
    case kTypeString:
      out.Format(" %s = %s", name.c_str(), m_text.c_str());
      return out;
    // The text goes to a file in the temporary folder, and the netlist gets only the quoted path.
    // Two values with one fileName share one path, so each value needs a name of its own.
    case kTypeParseTree: {
      std::string folder = CoreContext::Get().tempFolder;
      if (!folder.empty() && folder.back() != '/') folder.push_back('/');
      // The caller's name is a file name, never a path: separators cannot lead elsewhere.
      std::string path = folder + WithoutPathSeparators(fileName) + ".txt";
      if (folder.empty() || !platform::AtomicWriteFile(path, m_text)) {
        platform::ShowMessage(
            "Temporary directory is invalid.  Please change it to a valid directory and continue",
            "Error", platform::Buttons::Ok, platform::Icon::Error);
      }
      out.Format(" %s = \"%s\" ", name.c_str(), path.c_str());
      return out;
    }
    case kTypeComplex:
      out.Format(" %s = [%s]", name.c_str(), BlanksForWhiteSpace(m_text).c_str());
      return out;
    case kTypeDualArray: {
      // Name "a/b" with text "1 2 3 4" gives " a = [1 3 ]", then a continuation line "+ b = [2 4 ]
      // ".
      CString first, second, list1, list2;
      SplitDualName(name, first, second);
      DealAlternateWords(m_text, list1, list2);
      out.Format(" %s = [%s]\n+ ", first.c_str(), list1.c_str());
      out.AppendFormat("%s = [%s] ", second.c_str(), list2.c_str());
      return out;
    }
    default:
      break;
  }
  CString text = m_text;
  text.Trim();
  // An expression such as "w*2" is put in braces, while numbers and bracketed lists stay bare.
  // With numbersOnly nothing is braced, and a lone X yields no output at all.
  const bool isNumber = IsNumberWithSuffix(text);
  if (numbersOnly && !isNumber && platform::IEquals(text, "X")) return {};
  if (!numbersOnly && !isNumber && !text.empty() && text[0] != '[') text = "{" + text + "}";
  out.Format(" %s = %s ", name.c_str(), text.c_str());
  out += ToleranceText("dev", m_tolerance, m_group, m_distribution);
  out += ToleranceText("lot", m_lotTolerance, m_lotGroup, m_lotDistribution);
  return out;
}

CString CValue::WriteParseTree() const {
  CString out = " (value (prop strValue " + common::QuoteString(m_text) + ")";
  // Negative paramIndex and arrayIndex mean unset and are left out.
  if (m_paramIndex >= 0) out.AppendFormat(" (prop paramIndex %d)", m_paramIndex);
  if (m_given) out += "(prop given true)";
  if (m_arrayIndex >= 0) out.AppendFormat("(prop arrayIndex %d)", m_arrayIndex);
  static constexpr struct {
    int code;
    const char* name;
  } kTypeNames[] = {{kTypeFlag, "flag"},         {kTypeInteger, "int"},
                    {kTypeReal, "real"},         {kTypeComplex, "complex"},
                    {kTypeDualArray, "node"},    {kTypeString, "string"},
                    {kTypeInstance, "instance"}, {kTypeParseTree, "parsetree"}};
  // Only the low byte of the type is matched; a code not in the table writes no type at all.
  for (const auto& t : kTypeNames)
    if ((m_type & 0xFF) == t.code) out.AppendFormat("(prop type \"%s\")", t.name);
  // An empty distribution is left out: the project reader takes an empty quoted text for a
  // missing number.
  if (!m_tolerance.empty()) {
    out += " (prop tolerance " + common::QuoteString(m_tolerance) + ")";
    if (!m_distribution.empty())
      out += " (prop distribution " + common::QuoteString(m_distribution) + ")";
    out += " (prop group " + std::to_string(m_group) + ")";
  }
  if (!m_lotTolerance.empty()) {
    out += " (prop lottolerance " + common::QuoteString(m_lotTolerance) + ")";
    if (!m_lotDistribution.empty())
      out += " (prop lotdistribution " + common::QuoteString(m_lotDistribution) + ")";
    out += " (prop lotgroup " + std::to_string(m_lotGroup) + ")";
  }
  out += ")\n";
  return out;
}

CString CValue::GetInstanceSpiceText(std::string_view paramName, bool numbersOnly) const {
  // Writes the value without its name: "1k" gives " 1k " and "w*2" gives " {w*2} ". A flag is the
  // exception: its name is written when its text is "True" or "T", and nothing otherwise.
  CString out;
  if (m_type == kTypeFlag) {
    if (platform::IEquals(m_text, "True") || platform::IEquals(m_text, "T"))
      out.Format(" %s ", CString(paramName).c_str());
    return out;
  }
  if (!numbersOnly && !IsNumberWithSuffix(m_text)) {
    out.Format(" {%s} ", m_text.c_str());
  } else {
    out.Format(" %s ", m_text.c_str());
  }
  return out;
}

CString CValue::BlanksForWhiteSpace(std::string_view text) {
  CString out(text);
  for (char& c : out) {
    if (platform::IsAsciiSpace(c)) c = ' ';
  }
  return out;
}

bool CValue::SplitDualName(std::string_view name, CString& first, CString& second) {
  static constexpr char kSeparators[] = {'/', ';', '|', '\\', '+', '-', '_', ' '};
  // The order of the list decides, not the position in the name: "a_b/c" splits at the slash into
  // "a_b" and "c", as the underscore is tried later.
  for (char sep : kSeparators) {
    std::size_t at = name.find(sep);
    if (at != std::string_view::npos) {
      first = name.substr(0, at);
      second = name.substr(at + 1);
      return true;
    }
  }
  platform::ShowMessage("Need a separator (/) between two names of dual array parameter", "Warning",
                        platform::Buttons::Ok, platform::Icon::Warning);
  first = name;
  second.clear();
  return false;
}

void CValue::DealAlternateWords(std::string_view text, CString& first, CString& second) {
  // Both lists are cleared before text is read, so text must not view either of them. "1 2 3"
  // gives "1 3 " and "2 ", each word followed by a blank.
  first.clear();
  second.clear();
  bool toFirst = true;
  for (const std::string& word : platform::Words(text)) {
    CString& list = toFirst ? first : second;
    list.append(word);
    list.push_back(' ');
    toFirst = !toFirst;
  }
}

}  // namespace zantrax
