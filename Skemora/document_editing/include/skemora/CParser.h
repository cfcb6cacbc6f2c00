#pragma once
// The evaluator of one parameter text over a circuit's user-defined parameters: the control's
// way from a formula ("Rload*2", "1,5") to the number text a deck line or a value shows.
//
// The parser holds the two lists it is built over (it owns neither): the k-th filled entry of
// the definitions goes with the k-th value; an empty definition slot does not count, and a
// definition without its value is no parameter.
#include <memory>
#include <string>
#include <vector>

namespace skemora {

class CCktDoc;
class CParmDefn;
class CValue;

inline constexpr const char* kParameterNotFound = "Couldn't find parameter %s";

class CParser {
 public:
  CParser(const std::vector<std::shared_ptr<CParmDefn>>& definitions,
          const std::vector<std::shared_ptr<CValue>>& values);
  // Over the document's user-defined parameters.
  explicit CParser(const CCktDoc& doc);

  // Every comma of the text a period; a text naming a parameter (any letter case) gives that
  // parameter's own text when it has one; otherwise the formula's value, "%15.12e" (a complex
  // value "%15.12e + j%15.12e" unless its imaginary part is 0). Empty when the text does not
  // evaluate; a formula naming what is no parameter first shows "Couldn't find parameter
  // <name>" (a lone word, or a text that is no formula whatever its names stand for, says
  // nothing).
  std::string EvaluateText(std::string text) const;

  struct Parameter {
    const CParmDefn* definition;
    const CValue* value;
  };
  const std::vector<Parameter>& Parameters() const { return parameters_; }

 private:
  std::vector<Parameter> parameters_;
};

}  // namespace skemora
