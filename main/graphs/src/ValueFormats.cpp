/*
 * Turns a double into display text: the invalid marker and NaN become "Invalid", format 1 goes to
 * the engineering formatter, and other formats print as scientific notation.
 */
#include "zantrax/graphs/ValueFormats.h"

#include <cmath>

#include "platform/NumberText.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/core/objdef.h"

namespace zantrax {

namespace {

constexpr unsigned kMaxDigits = 20;
constexpr int kCappedDigits = 25;
constexpr int kCappedWidth = 30;

}  // namespace

CString FormatValue(const CGraphDoc* document, double value, unsigned digits, bool showSign,
                    std::int16_t numberFormat) {
  (void)document;
  if (value == kInvalidNumber || std::isnan(value)) return "Invalid";
  if (numberFormat == 1)
    return FormatEngineeringPrecision(value, static_cast<int>(digits), showSign);
  const int precision = digits > kMaxDigits ? kCappedDigits : static_cast<int>(digits);
  // The width is a minimum: six digits give a field of 11, and 1.234560e+00, 12 characters long,
  // is not cut.
  const int width = digits > kMaxDigits ? kCappedWidth : precision + 5;
  return platform::FormatC(showSign ? "%+*.*e" : "%*.*e", width, precision, value);
}

}  // namespace zantrax
