#pragma once
// Engineering-form numbers for display and for the texts instruments store: a short
// mantissa and an SI prefix (1.5k, 47n, 2.2Meg). The decimal point is always ".", so a
// text written into a file reads back the same in any locale.
#include <string>
#include <string_view>

#include "zantrax/core/CString.h"

namespace zantrax {

// Prefixes T, G, M, k, m, µ (U+00B5, UTF-8), n, p, f; a blank between number and prefix
// when blankBeforePrefix (also where no prefix follows: "50 "). Three significant digits
// above 1, more below 0.1 (0.012346 gives "12.35m"); below 1e-15 scientific ("1E-16");
// below 1e-20, zero and NaN give "0".
CString FormatEngineering(double value, bool blankBeforePrefix = false);
// The same with the prefixes a SPICE deck reads: "Meg" for mega and "u" for micro.
CString FormatSpiceNumber(double value, bool blankBeforePrefix = false);

CString FormatEngineeringNoSpace(double value);  // FormatEngineering(value, false)
CString FormatEngineeringBare(double value);     // the same, a second entry
// FormatEngineering(value, true) followed by a unit.
CString FormatVoltsDC(double value);      // "Vdc"
CString FormatVoltsSigned(double value);  // "V", with "+" before a value above zero
CString FormatVoltsAC(double value);      // "Vac"
CString FormatFarads(double value);       // "F"
CString FormatHenries(double value);      // "H"
CString FormatAmperes(double value);      // "A"
CString FormatDecibels(double value);     // "dB"
CString FormatHertz(double value);        // "Hz"
CString FormatSeconds(double value);      // "s"

// A plain decimal number of up to 15 significant digits, "." as the decimal point, without
// trailing zeros; below 0.00001 and from 1E15 on in the exponent form with "E" and the
// exponent's sign where it has one (0.5, 0.00001, 1.5E-6, 1.12539539519638E-8, 1E15).
std::string FormatPlainDecimal(double value);

// Whether the trimmed text is a plain decimal number: optional sign, digits with at most
// one decimal separator ("." or the user's), optional exponent. Scale suffixes are not
// accepted; "", "-", ".", ",", "-." and "-," are not numbers.
bool IsNumberText(std::string_view text);

}  // namespace zantrax
