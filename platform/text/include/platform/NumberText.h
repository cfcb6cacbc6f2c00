#pragma once
// printf-style formatting and number reading that always use "." as the decimal point,
// whatever the user's locale.
//
// Two exponent forms exist side by side: the C library's (at least two exponent digits,
// "1.235e+03") and the Windows C runtime's (at least three, "1.000000e+003"). Each file or
// deck text uses the form its readers expect.
#include <cstdarg>
#include <string>
#include <string_view>

namespace platform {

enum class ExponentDigits { Two, Three };

// Formats like vsnprintf in the C locale. With ExponentDigits::Three every %e/%E/%g/%G
// conversion gets a three-digit exponent, padded to its width afterwards. %n is refused
// (written as nothing).
std::string VFormat(ExponentDigits digits, const char* format, va_list args);
std::string Format(ExponentDigits digits, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Shorthands: FormatC uses the C library's exponents, FormatW the Windows runtime's.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatW(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One conversion of one double ("%e", "%.3e", "%10.4g", "%f").
std::string FormatNumber(std::string_view conversion, double value,
                         ExponentDigits digits = ExponentDigits::Two);

// strtod in the C locale. consumed receives the number of characters read (0 when the
// text does not start with a number, leading blanks included in the count).
double ParseDouble(std::string_view text, std::size_t* consumed = nullptr);

}  // namespace platform
