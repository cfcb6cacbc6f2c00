/*
 * Turns SPICE number texts into values and back, and carries both through a binary archive and a
 * text data file. ParseSpiceNumber splits a text into mantissa, power of ten and suffix;
 * SetFromNumber turns those parts into the double a CValue holds. A CValue also keeps a raw text
 * beside its number, and several setters here change one without the other, so callers must pick
 * the one that matches. The record readers rebuild a NumberRecord through MakeNumberRecord, so its
 * text is derived again rather than stored.
 */
#include "kettrin/LibraryValues.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "kettrin/SharedRoutines.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/TextConversions.h"

namespace kettrin {

namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Digits after the point go into the mantissa and lower the exponent instead, so "1.5k" gives 15,
// -1 and "K". The failed pointer may be null; on failure the returned record keeps its defaults.
ParsedNumber ParseSpiceNumber(std::string_view text, bool* failed) {
  ParsedNumber out;
  if (failed) *failed = false;
  float sign = 1.0f;
  std::size_t i = 0;
  const std::size_t n = text.size();
  // A plus may stand before a minus, so "+-2" reads as -2, while "-+2" is left with a '+' where a
  // digit must be and fails.
  if (i < n && text[i] == '+') ++i;
  if (i < n && text[i] == '-') {
    ++i;
    sign = -1.0f;
  }
  if (i >= n || !(IsDecimalDigit(text[i]) || text[i] == '.')) {
    if (failed) *failed = true;
    return out;
  }
  float m = 0.0f;
  while (i < n && IsDecimalDigit(text[i])) m = m * 10.0f + static_cast<float>(text[i++] - '0');
  if (i >= n) {
    out.mantissa = m * sign;
    return out;
  }
  int fraction = 0;
  if (text[i] == '.') {
    ++i;
    if (i >= n) {
      out.mantissa = m * sign;
      return out;
    }
    while (i < n && IsDecimalDigit(text[i])) {
      m = m * 10.0f + static_cast<float>(text[i++] - '0');
      --fraction;
    }
  }
  m *= sign;
  int exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    if (i < n && text[i] == '+') ++i;
    int exponentSign = 1;
    if (i < n && text[i] == '-') {
      exponentSign = -1;
      ++i;
    }
    while (i < n && IsDecimalDigit(text[i])) {
      // Digits past any sensible exponent are read but no longer change it.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    exponent *= exponentSign;
  }
  // The written exponent and the fraction shift add up: "1.5e-3k" has -3 and -1, giving 15 with
  // exponent -4.
  exponent += fraction;
  // What follows the suffix is ignored, so "4.7nF" ends with suffix "N". An unknown letter is no
  // failure either; it leaves the suffix empty.
  if (i < n) {
    const char c = platform::AsciiLower(text[i]);
    switch (c) {
      case 't':
      case 'g':
      case 'k':
      case 'u':
      case 'n':
      case 'p':
      case 'f':
        out.suffix = std::string(1, platform::AsciiUpper(c));
        break;
      case 'm': {
        // Both letters after the m must be there to tell MEG and MIL from milli; "1Me" therefore
        // reads as 1 milli.
        const bool twoMore = i + 2 < n;
        const char c1 = twoMore ? platform::AsciiLower(text[i + 1]) : '\0';
        const char c2 = twoMore ? platform::AsciiLower(text[i + 2]) : '\0';
        if (c1 == 'e' && c2 == 'g') {
          out.suffix = "MEG";
        } else if (c1 == 'i' && c2 == 'l') {
          // A mil is 25.4e-6 metres, folded into the number with no suffix left: "10mil" becomes
          // 254 with exponent -6.
          m *= 25.4f;
          exponent -= 6;
        } else {
          // Milli stays lower case, unlike the other suffixes, and a typed "M" lands here too:
          // "1M" is 0.001.
          out.suffix = "m";
        }
        break;
      }
      default:
        break;
    }
  }
  out.mantissa = m;
  out.exponent = exponent;
  return out;
}

std::string EngineeringText(double value) {
  if (value == 0.0) return "0.0";
  if (value == DBL_MAX) return std::string();
  const double a = std::fabs(value);
  struct Range {
    double below;
    double scale;
    const char* letter;
  };
  static constexpr Range kRanges[] = {
      {1e-12, 1e15, "f"}, {1e-9, 1e12, "p"}, {1e-6, 1e9, "n"},  {1e-3, 1e6, "u"},
      {1.0, 1e3, "m"},    {1e3, 1.0, ""},    {1e6, 1e-3, "k"},  {1e9, 1e-6, "Meg"},
      {1e12, 1e-9, "G"},  {1e15, 1e-12, "T"},
  };
  // The negated comparison also catches NaN. What passes this line lies below the last range's
  // limit, so the loop below finds a row for it.
  if (a < 1e-15 || !(a < 1e15)) return platform::FormatC("%+5.2e", value);
  // The row is chosen before rounding: 999.999 is below 1e3 and prints as "+1000.00", not
  // "+1.00k". 1500 falls in the 1e6 row and prints as "+1.50k".
  for (const Range& r : kRanges)
    if (a < r.below) return platform::FormatC("%+5.2f", value * r.scale) + r.letter;
  return platform::FormatC("%+5.2e", value);
}

CValue MakeValue() {
  CValue value(skemora::kTypeReal, -1);
  value.SetNumber(0.0);
  return value;
}

void SetFromNumber(CValue& value, const ParsedNumber& number) {
  value.SetNumber(skemora::ParsedNumberToDouble(number));
}

// An empty text or a lower-case "x" means not given and stores -1. A text that fails to parse
// still counts as given and stores 0, since the failure flag isn't asked for.
double SetRealFromText(CValue& value, std::string_view text) {
  value.SetType(skemora::kTypeReal);
  value.SetRawText(text);
  const bool given = !(text.empty() || text == "x");
  value.SetGiven(given);
  if (!given) {
    value.SetNumber(-1.0);
    return -1.0;
  }
  SetFromNumber(value, ParseSpiceNumber(text));
  return value.GetDouble();
}

void SetText(CValue& value, std::string_view text) {
  const bool given = !(text.empty() || text == "x");
  // The type sits in the low byte, so higher bits are masked off before the comparison.
  switch (value.GetType() & 0xFF) {
    case skemora::kTypeReal:
      // The real case returns early because SetRealFromText has already set the raw text, the
      // given state and the number.
      SetRealFromText(value, text);
      return;
    case skemora::kTypeFlag:
      if (given) value.SetFlagFromText(text);
      break;
    case skemora::kTypeInteger:
      if (given) value.SetIntegerFromText(text);
      break;
    case skemora::kTypeString:
      if (given) value.SetString(text);
      break;
    default:
      break;
  }
  value.SetRawText(text);
  value.SetGiven(given);
  if (!given) value.SetNumber(-1.0);
}

void SetFlag(CValue& value, int flag) {
  value.SetFlag(flag != 0);
  value.SetRawText(flag != 0 ? "T" : "F");
}

// The text is rounded to two decimals while the number keeps its full precision, so the text can't
// stand in for it.
void SetReal(CValue& value, double number) {
  value.SetReal(number);
  value.SetRawText(EngineeringText(number));
}

void SetTextEngineering(CValue& value, double number) { value.SetRawText(EngineeringText(number)); }

// The target's key and unspecified flag belong to the target: they are saved before AssignAll
// overwrites them and put back afterwards.
void Assign(CValue& to, const CValue& from) {
  const std::int32_t key = to.GetKey();
  const bool unspecified = to.IsUnspecified();
  to.AssignAll(from);
  to.SetKey(key);
  to.SetUnspecified(unspecified);
}

void SetTextFromParts(CValue& value, double mantissa, int exponent, std::string_view suffix) {
  ParsedNumber parts;
  parts.mantissa = static_cast<float>(mantissa);
  parts.exponent = exponent;
  parts.suffix = std::string(suffix.substr(0, 3));
  value.SetRawText(skemora::FormatParsedNumber(parts));
}

std::string GetDisplayText(const CValue& value) {
  return (value.GetType() & 0xFF) == skemora::kTypeFlag ? std::string() : value.GetText();
}

// The type of the first value alone decides. Reals compare exactly, with no tolerance, and two
// equal strings still count as different.
bool Equals(const CValue& a, const CValue& b) {
  switch (a.GetType() & 0xFF) {
    case skemora::kTypeReal:
      return a.GetDouble() == b.GetDouble();
    case skemora::kTypeFlag:
      return a.GetInteger() == b.GetInteger();
    default:
      return false;
  }
}

void AppendFormatted(std::string& buffer, std::string_view format, const CValue& value) {
  if (!value.IsGiven()) return;
  NumberRecord carrier;
  carrier.text = value.GetText();
  skemora::AppendRecordText(buffer, format, carrier);
}

void MakeNumberRecord(NumberRecord& record, float mantissa, std::string_view suffix,
                      int exponent) {
  record.mantissa = mantissa;
  // Three characters are the limit because the archive form has a four-byte suffix field that ends
  // in a zero byte.
  record.suffix = std::string(suffix.substr(0, 3));
  record.exponent = exponent;
  record.text = skemora::FormatParsedNumber(record);
}

bool ReadRecordFromHandle(platform::Archive& file, NumberRecord& record) {
  // A record takes 10 bytes: a 4-byte float, 4 suffix bytes and a 2-byte exponent. Checking first
  // leaves the record untouched when the archive is short.
  if (file.BytesLeft() < 10) return false;
  const float mantissa = file.ReadFloat();
  const std::string suffix = file.ReadBytes(4);
  const int exponent = file.ReadShort();
  // Going through c_str() cuts the suffix at its first zero byte, which drops the padding
  // WriteRecordToHandle adds.
  MakeNumberRecord(record, mantissa, std::string_view(suffix.c_str()), exponent);
  return true;
}

void WriteRecordToHandle(platform::Archive& file, const NumberRecord& record) {
  file.WriteFloat(record.mantissa);
  std::string suffix = record.suffix.substr(0, 3);
  suffix.resize(4, '\0');
  file.WriteBytes(suffix);
  file.WriteShort(static_cast<std::int16_t>(record.exponent));
}

bool ReadRecordFromDataFile(std::istream& in, NumberRecord& record) {
  try {
    double mantissa = 0;
    if (!(in >> mantissa)) return false;
    in >> std::ws;
    const std::string suffix = skemora::ReadCountedString(in);
    const int exponent = skemora::ReadIntegerLine(in);
    MakeNumberRecord(record, static_cast<float>(mantissa), suffix, exponent);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

// The suffix is written with no line end after it, so the exponent shares its line: 15, "K" and -1
// give the lines "15.000000", "1" and "K-1".
void WriteRecordToDataFile(std::ostream& out, const NumberRecord& record) {
  out << platform::FormatC("%f\n", static_cast<double>(record.mantissa));
  WriteCountedText(out, record.suffix);
  out << record.exponent << '\n';
}

bool ReadTextFromHandle(CValue& value, platform::Archive& file) {
  std::string text;
  if (!ReadCountedTextHandle(file, text)) return false;
  value.SetRawText(text);
  return true;
}

// The record's rebuilt text is not passed on to the value; ReadTextFromHandle is the counterpart
// that sets the raw text.
bool ReadNumberFromHandle(CValue& value, platform::Archive& file) {
  NumberRecord record;
  if (!ReadRecordFromHandle(file, record)) return false;
  SetFromNumber(value, record);
  return true;
}

bool ReadTextFromDataFile(CValue& value, std::istream& in) {
  std::string text;
  if (!ReadCountedText(in, text)) return false;
  value.SetRawText(text);
  return true;
}

bool ReadNumberFromDataFile(CValue& value, std::istream& in) {
  NumberRecord record;
  if (!ReadRecordFromDataFile(in, record)) return false;
  SetFromNumber(value, record);
  return true;
}

}  // namespace kettrin
