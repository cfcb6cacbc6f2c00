#pragma once
// POLY controlled sources (E, F, G, H elements with "poly(n)") rewritten as arbitrary (B)
// sources whose expression spells the polynomial out, term by term in the order of the SPICE
// polynomial form: constant, x1 .. xn, x1x1, x1x2 .. xnxn, x1x1x1 .. and so on.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kettrin {

// The number's scale suffix as an exponent, in place: "1u" -> "1E-6", "10kohm" -> "10E3". A
// suffix beginning with "meg" (any case) is "E6", one beginning with "mil" gives the number
// times 25.4 and "E-6". A text of digits, '.' and '-' only, one without digits before the
// suffix, and one whose suffix begins otherwise than f p n u m k g (an exponent, "t", "+", a
// parameter) stay as they are.
std::string& ScaleSuffixToExponent(std::string& text);

// One coefficient of the polynomial with the power of each controlling variable.
class CPolyTerm {
 public:
  CPolyTerm(double value, std::vector<std::uint16_t> exponents, std::string text);

  // "" when the coefficient is a number equal to 0. Otherwise the coefficient text and, for each
  // variable with a power above 0, " * " and its expression, with "^" and the power above 1.
  // variableTexts holds the expression of each controlling variable, in order.
  std::string Text(const std::vector<std::string>& variableTexts) const;
  // The same with the expressions made from the controlling items (ControllingVariableText).
  std::string Text(const std::vector<std::string>& items, bool controlledByCurrent,
                   std::string_view messageName) const;

  double value() const { return value_; }
  const std::string& text() const { return text_; }
  const std::vector<std::uint16_t>& exponents() const { return exponents_; }

 private:
  double value_;
  std::vector<std::uint16_t> exponents_;
  std::string text_;
};

// One element line (a trailing line end may be included) as a B source line ended by CR LF:
// "E1 1 0 POLY(2) 3,0 4,0 0 1 -2 0.5k" -> "bE1 1 0 V = 1 * v(3, 0) -2 * v(4, 0) + 0.5E3 *
// v(3, 0)^2". A comment line ("*" first) is the output unchanged. With keepInput the output is
// first set to "* ", the line and CR LF; otherwise the result is appended to it. Terms of second
// or higher degree in two or more variables note a possible loss of accuracy in the error log.
// messageName goes into "Unbalanced parentheses in device %s". 0, and error 1, for a line the
// POLY reader refuses, a dimension below 1 or fewer controlling items than the dimension; 1
// otherwise.
int ConvertPolySource(std::string_view line, std::string& output, std::string_view messageName,
                      int& error, bool keepInput);

}  // namespace kettrin
