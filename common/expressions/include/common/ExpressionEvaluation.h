#pragma once
// The evaluation of an expression text to one value: a circuit parameter's value, a formula
// over circuit parameters ("2*R1", "sqrt(L/C)"), numbers, the constants e, pi and j and the
// functions of the library that work on single values. What a name stands for comes from an
// ExpressionNames the calling program fills: its circuit parameters, its way of reading a
// number, and, where it has results, its signals.
//
// The text is read as the expression parser of the main program reads it: lower-cased; a
// name of the lookup is taken at the start of a word before any function or operator name
// (the longest one wins); "^" and "**" bind tightest, then "*" and "/", then "+" and "-",
// each left to right; a leading "-" negates what follows up to the next "+" or "-"; a
// function name takes the parenthesised argument list or the one operand after it.
#include <optional>
#include <string>
#include <string_view>

#include "common/ExpressionRules.h"

namespace common::expressions {

class ExpressionNames {
 public:
  virtual ~ExpressionNames() = default;

  // The circuit parameters, by position; names compare without regard to case.
  virtual int ParameterCount() const = 0;
  virtual std::string ParameterName(int index) const = 0;
  // The parameter's number; none when it holds no value.
  virtual std::optional<double> ParameterNumber(int index) const = 0;
  // The parameter's own text.
  virtual std::string ParameterText(int index) const = 0;

  // The number a number token stands for (a mantissa, an exponent and the scale suffix of
  // the calling program's number reading).
  virtual double ReadNumber(std::string_view text) const = 0;

  // Signals, where the program has results. The longest signal name with which the
  // lower-cased rest of the text begins, when it is longer than best (best is then that
  // name); and the value of a signal of that name. None by default.
  virtual bool MatchSignal(std::string_view rest, std::string& best) const;
  virtual std::optional<ComplexValue> SignalValue(std::string_view name) const;
};

// The value of the text; none when it does not parse, names something unknown, uses a
// function without a single-value form or has the wrong number of arguments.
std::optional<ComplexValue> EvaluateExpression(std::string_view text, const ExpressionNames& names);

// The first word of the text that reads as a name but names no parameter, signal, function
// or constant ("rlod" in "rlod*2"); empty when there is none.
std::string FirstUnknownName(std::string_view text, const ExpressionNames& names);

// The text a parameter text evaluates to: the own text of a parameter of that name (when
// not empty), else the value of the expression in the form of ScalarText; empty when the
// text does not evaluate.
std::string EvaluateToText(std::string_view text, const ExpressionNames& names);

}  // namespace common::expressions
