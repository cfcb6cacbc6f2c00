#pragma once
// The reader of the equations section of a PLD source: statements of the form
// "Y1 Y2 = A * B + /C", cut into tokens, converted by precedence into expression trees and
// appended to the model's equations.
//
// Operators, tightest first: "*", "&", "$" (also ":*:"), "#" (also ":+:"), "+"; "!" and "/"
// invert. ":=" and "=>" assign as "=". Names are letters, digits and "." (Q1.D); "0" and "1"
// are constants. "'" comments to the line end. "%", "SIMULATION" and the end of the text end
// the section. In mode 0 (PALASM style) a line end or ";" ends a statement; in mode 1 (SIM
// style) ";" does, and a statement goes on over lines that begin with a blank or tab.
//
// Faults are reported through ReportPldError with the line of the token where they were
// found; each marks the current TextReadRun failed, which ends the section. Nesting is
// limited to kMaxPldNesting parentheses and names to kMaxPldNameLength characters.
#include <string_view>

namespace skemora {

class TPLDmodel;

inline constexpr int kMaxPldNesting = 64;
// The deepest expression tree an equation may build (an operator chain deepens it without
// parentheses): deeper trees could be stored but not read back from a circuit file.
inline constexpr int kMaxPldTreeDepth = 300;
inline constexpr int kMaxPldNameLength = 255;

inline constexpr const char* kPldIllegalCharacter = "Illegal character";
inline constexpr const char* kPldLexbufOverflow = "compiler error: lexbuf overflow";
inline constexpr const char* kPldLhsNotArgument = "LHS is not an argument";
inline constexpr const char* kPldTooManyLeft = "Too many left parentheses";
inline constexpr const char* kPldTooManyRight = "Too many right parentheses";
inline constexpr const char* kPldTooDeep = "Too many nested parentheses";
inline constexpr const char* kPldTreeTooDeep = "Equation nested too deeply";
inline constexpr const char* kPldUnaryOperand =
    "unary operator must be followed by argument or expression";
inline constexpr const char* kPldBinaryOperands =
    "binary operator must be sandwiched between expressions";

// Reads statements from position (advanced) to the end of the section or of length
// characters; continuationMode 0 is the PALASM style, 1 the SIM style. Stops when the current
// run failed, and at an empty statement.
void ReadEquations(std::string_view text, long& position, long length, int continuationMode,
                   TPLDmodel& model);

// Shows "<message> at (or above) line <n>" with the scanners' line counter and marks the
// current TextReadRun failed.
void ReportPldError(std::string_view message);
// The same with the line given.
void ReportPldError(std::string_view message, int line);

}  // namespace skemora
