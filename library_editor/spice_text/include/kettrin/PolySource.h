#pragma once
// The reader of one POLY controlled-source statement (E, F, G or H element with "poly(n)") and
// the controlling expression written for one of its inputs.
#include <string>
#include <string_view>
#include <vector>

namespace kettrin {

struct PolySource {
  std::string name;
  // F and G set outputIsCurrent, F and H controlledByCurrent; another first letter leaves both.
  bool outputIsCurrent = false;
  bool controlledByCurrent = false;
  std::string positiveNode;
  std::string negativeNode;
  // Left as it was when the statement gives none.
  int dimension = 0;
  // One per dimension: a node pair as "a, b" (or as written in parentheses), else a source name.
  std::vector<std::string> inputs;
  // Appended to; "+" continuation lines included.
  std::vector<std::string> coefficients;
  bool error = false;
};

// Reads the statement into source. "empty title... error in poly line" when it has no element
// name; "Illegal Model- no pin for Spice" (and the error flag) when an output node is missing.
// False when it stopped on one of these.
bool ReadPolySource(std::string_view statement, PolySource& source);

// "v(" or "i(" (controlled by a current), the input without one enclosing pair of parentheses,
// and ")". An input with one unmatched outer parenthesis shows "Unbalanced parentheses in device
// <element name>" and is used as it is.
std::string MakeControlExpression(bool controlledByCurrent, std::string_view input,
                                  std::string_view elementName);

// A copy of the text with every comma a blank.
inline std::string CommasToBlanks(std::string_view text) {
  std::string copy(text);
  for (char& c : copy)
    if (c == ',') c = ' ';
  return copy;
}

// The names the subcircuit conversions use for the same two.
inline bool ParsePolySourceLine(std::string_view statement, PolySource& source) {
  return ReadPolySource(statement, source);
}
inline std::string ControllingVariableText(bool controlledByCurrent, std::string_view input,
                                           std::string_view elementName) {
  return MakeControlExpression(controlledByCurrent, input, elementName);
}

}  // namespace kettrin
