/*
 * Rewrites one POLY element line as a B source line by pairing each coefficient with a product of
 * controlling variables. ConvertPolySource parses the line, builds one expression per variable,
 * then walks the coefficients while NextProduct steps through the products. Each pair becomes a
 * CPolyTerm, and the non-empty term texts are joined into the sum. Coefficients go through
 * ScaleSuffixToExponent before they are stored, so term texts already carry exponents.
 */
#include "kettrin/PolyConversion.h"

#include <cctype>
#include <cstdio>
#include <limits>

#include "kettrin/KettrinContext.h"
#include "kettrin/PolySource.h"
#include "platform/NumberText.h"

namespace kettrin {

namespace {

// The whole text read as a number; false for a parameter, an expression or a number with a
// tail, which keep their term.
bool WholeNumber(std::string_view text, double& value) {
  std::size_t used = 0;
  value = platform::ParseDouble(text, &used);
  // The used > 0 test comes first so that text[0] is not read for an empty text. Leading white
  // space is refused even if the parser would skip it.
  return used > 0 && used == text.size() && !std::isspace(static_cast<unsigned char>(text[0]));
}

std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return line;
}

// Steps the nondecreasing variable indices of one product to the next product of the same
// degree (x1x1, x1x2 .. xnxn); false after the last.
bool NextProduct(std::vector<std::size_t>& indices, std::size_t variables) {
  // The rightmost index that can still grow is raised and all after it are set to the same value,
  // which keeps the order nondecreasing. With 3 variables {0,2} becomes {1,1}. An empty product
  // returns false at once, which takes the caller from the constant to degree 1.
  for (std::size_t p = indices.size(); p-- > 0;) {
    if (indices[p] + 1 < variables) {
      ++indices[p];
      for (std::size_t q = p + 1; q < indices.size(); ++q) indices[q] = indices[p];
      return true;
    }
  }
  return false;
}

}  // namespace

std::string& ScaleSuffixToExponent(std::string& text) {
  std::size_t split = 0;
  while (split < text.size() &&
         (std::isdigit(static_cast<unsigned char>(text[split])) || text[split] == '.' ||
          text[split] == '-'))
    ++split;
  if (split == text.size()) return text;
  const std::string number = text.substr(0, split);
  bool digits = false;
  for (char c : number) digits = digits || std::isdigit(static_cast<unsigned char>(c));
  if (!digits) return text;
  std::string suffix = text.substr(split);
  for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const char* exponent = nullptr;
  // "meg" and "mil" must be tested before the single letters, or both would be taken as 'm' and
  // give E-3.
  if (suffix.starts_with("meg")) {
    exponent = "E6";
  } else if (suffix.starts_with("mil")) {
    // Here the number is computed and printed anew with %g, so it is rounded to six significant
    // digits; the other suffixes keep the digits as written.
    text = platform::FormatC("%g", platform::ParseDouble(number) * 25.4) + "E-6";
    return text;
  } else {
    switch (suffix[0]) {
      case 'f': exponent = "E-15"; break;
      case 'p': exponent = "E-12"; break;
      case 'n': exponent = "E-9"; break;
      case 'u': exponent = "E-6"; break;
      case 'm': exponent = "E-3"; break;
      case 'k': exponent = "E3"; break;
      case 'g': exponent = "E9"; break;
      default: return text;
    }
  }
  text = number + exponent;
  return text;
}

CPolyTerm::CPolyTerm(double value, std::vector<std::uint16_t> exponents, std::string text)
    : value_(value), exponents_(std::move(exponents)), text_(std::move(text)) {}

std::string CPolyTerm::Text(const std::vector<std::string>& variableTexts) const {
  double number = 0;
  // The text decides, not value_: a coefficient such as "{gain}" may have parsed as 0 but must
  // keep its term.
  if (WholeNumber(text_, number) && number == 0) return {};
  std::string out = text_;
  for (std::size_t i = 0; i < exponents_.size() && i < variableTexts.size(); ++i) {
    if (exponents_[i] == 0) continue;
    out += " * " + variableTexts[i];
    if (exponents_[i] > 1) out += "^" + std::to_string(exponents_[i]);
  }
  return out;
}

std::string CPolyTerm::Text(const std::vector<std::string>& items, bool controlledByCurrent,
                            std::string_view messageName) const {
  std::vector<std::string> variableTexts(items.size());
  // Variables with power 0 keep an empty text, which the other overload skips, so an unused item
  // raises no message here.
  for (std::size_t i = 0; i < items.size() && i < exponents_.size(); ++i)
    if (exponents_[i] > 0)
      variableTexts[i] = ControllingVariableText(controlledByCurrent, items[i], messageName);
  return Text(variableTexts);
}

int ConvertPolySource(std::string_view line, std::string& output, std::string_view messageName,
                      int& error, bool keepInput) {
  if (line.starts_with('*')) {
    output = line;
    return 1;
  }
  const std::string_view statement = WithoutLineEnd(line);
  if (keepInput) output = "* " + std::string(statement) + "\r\n";

  const std::string commaFree = CommasToBlanks(statement);
  PolySource source;
  // On refusal the output keeps the commented input if keepInput was set. The error argument is
  // written here and nowhere else, so the caller has to clear it before the call.
  if (!ParsePolySourceLine(commaFree, source) || source.error || source.dimension < 1 ||
      source.inputs.size() < static_cast<std::size_t>(source.dimension)) {
    error = 1;
    return 0;
  }
  const std::size_t variables = static_cast<std::size_t>(source.dimension);
  // One constant and one linear coefficient per variable make variables + 1; any further
  // coefficient belongs to the second degree. For POLY(2) the fourth one triggers the note.
  if (variables > 1 && source.coefficients.size() > variables + 1) {
    KettrinContext& context = KettrinContext::Get();
    context.g_errorText.Append("Polynomial controlled source,\n " + commaFree +
                               " \nmay have been in error.\n");
    context.g_errorText.Append("\r\n");
  }

  output += "b" + source.name + " " + source.positiveNode + " " + source.negativeNode +
            (source.outputIsCurrent ? " I = " : " V = ");

  // Each variable's expression once, so an unbalanced item is told once for the line.
  std::vector<std::string> variableTexts;
  variableTexts.reserve(variables);
  for (std::size_t i = 0; i < variables; ++i)
    variableTexts.push_back(
        ControllingVariableText(source.controlledByCurrent, source.inputs[i], messageName));

  std::vector<CPolyTerm> terms;
  terms.reserve(source.coefficients.size());
  std::vector<std::size_t> product;  // the variable of each factor, nondecreasing
  for (std::string& coefficient : source.coefficients) {
    // The first coefficient keeps the empty product, the constant. When a degree is used up, the
    // next starts with all factors at variable 0. POLY(2) runs {}, {0}, {1}, {0,0}, {0,1}, {1,1},
    // {0,0,0}.
    if (!terms.empty() && !NextProduct(product, variables)) {
      // A single variable's power can equal the degree, so stopping here keeps the 16-bit
      // exponents from wrapping.
      if (product.size() >= std::numeric_limits<std::uint16_t>::max()) break;
      product.assign(product.size() + 1, 0);
    }
    std::vector<std::uint16_t> exponents(variables, 0);
    for (std::size_t v : product) ++exponents[v];
    ScaleSuffixToExponent(coefficient);
    double value = 0;
    if (!WholeNumber(coefficient, value)) value = platform::ParseDouble(coefficient);
    terms.emplace_back(value, std::move(exponents), coefficient);
  }

  bool first = true;
  for (const CPolyTerm& term : terms) {
    const std::string text = term.Text(variableTexts);
    if (text.empty()) continue;
    // A negative coefficient brings its own minus sign, so only a blank goes before it. The flag,
    // not the position, picks the separator because zero terms are skipped.
    if (!first) output += text.starts_with('-') ? " " : " + ";
    output += text;
    first = false;
  }
  output += "\r\n";
  return 1;
}

}  // namespace kettrin
