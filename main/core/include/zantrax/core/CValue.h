#pragma once
// The main program's typed parameter value: the text as given, whether it was given, the
// parsed number, the SPICE3 type code, and the Monte Carlo device and lot tolerances.
#include <cstdint>
#include <string_view>

#include "zantrax/core/CString.h"
#include "zantrax/core/ParamDescriptor.h"
#include "zantrax/core/objdef.h"

namespace zantrax {

class CValue : public CElementInList {
 public:
  // Empty text, number 0, real, not given, no parameter, array index -1, no tolerances.
  CValue() = default;
  // A value of that type whose text is set and parsed as SetText does.
  CValue(std::string_view text, int type, int paramIndex);
  // Every field, the array index included; a copy has no holders.
  CValue(const CValue& other);
  CValue& operator=(const CValue& other) {
    AssignAll(other);
    return *this;
  }

  bool IsValue() const override { return true; }
  // Reads a value record from the shared input data file as the value's text.
  void ReadId() override;

  // Sets the text and parses it by the type (flag, integer, real with scale suffixes). An
  // empty text, "x" or "unspecified" leaves the value not given.
  void SetText(std::string_view text);
  // Leading white space dropped, the micro sign made "u"; type real. Empty or beginning
  // with x/X: not given, number unchanged. Otherwise given; a text that is no number
  // gives 0.
  void SetRealFromText(std::string_view text);
  // Type integer; the number is the C library's atol of the text.
  void SetIntegerFromText(std::string_view text);
  // Type flag; true when the text begins with y, t or 1 (any case).
  void SetFlagFromText(std::string_view text);
  // A given flag: text "True" or "F", integer 1 or 0.
  void SetFlag(bool flag);
  // A given real with its text in engineering form ("2.2Meg", "4.7u") and its comparison
  // key. Where the short form would lose digits the text carries up to 17 significant
  // digits, so that it reads back within a unit or two of the last place.
  void SetReal(double value);
  // A given string.
  void SetString(std::string_view text);

  // The text when given, else "x".
  CString GetGivenText() const;
  bool GetFlag() const;
  double GetDouble() const;
  std::int64_t GetInteger() const;
  void AssignAll(const CValue& other);
  // Whether two parameter values differ: a tolerance text (device or lot, letter case
  // ignored), the given flag or the type, or, when both are given, the text (case ignored).
  bool Differs(const CValue& other) const;

  // The value as a model-line or option assignment (" R = 10k dev/1 5% /D lot 10% ").
  // numbersOnly is set for the ".OPTIONS" line and where a literal number is needed. A
  // parse-tree value is written to <temp folder><fileName>.txt and named in the text.
  CString GetSpiceText(std::string_view paramName, bool numbersOnly,
                       std::string_view fileName = {}) const;
  // The value's own block of the project texts, the value part of a parameter property:
  // " (value (prop strValue \"10k\") (prop paramIndex 1)(prop given true)(prop arrayIndex 0)
  // (prop type \"real\"))" and a line feed, with the tolerance parts when set. Quotes and
  // backslashes in texts are escaped.
  CString WriteParseTree() const;
  // The value as written on a device instance line.
  CString GetInstanceSpiceText(std::string_view paramName, bool numbersOnly) const;

  // Every white-space character made a blank.
  static CString BlanksForWhiteSpace(std::string_view text);
  // Splits a dual array parameter's name at its first separator, tried in the order
  // "/", ";", "|", "\", "+", "-", "_", blank. Without one: a warning, first = name,
  // second empty, false.
  static bool SplitDualName(std::string_view name, CString& first, CString& second);
  // Deals the words alternately into two texts, each word followed by a blank.
  static void DealAlternateWords(std::string_view text, CString& first, CString& second);

  CString m_text;
  bool m_given = false;
  int m_type = kTypeReal;
  int m_paramIndex = -1;
  std::int16_t m_arrayIndex = -1;
  double m_real = 0;
  std::int64_t m_integer = 0;  // integer and flag values
  // Real value x 1e10 + 0.5 truncated when |value| < 0.2147483647, else -1; set by SetReal.
  std::int32_t m_compareKey = -1;
  CString m_tolerance;
  CString m_distribution;
  int m_group = -1;  // -1 or less: no group
  CString m_lotTolerance;
  CString m_lotDistribution;
  int m_lotGroup = -1;
};

}  // namespace zantrax
