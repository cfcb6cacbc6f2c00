#pragma once
// The readers of a PLD's four source formats, each filling a model's table, signal names, pin
// declarations, field groups, equations and macrocells from the upper-case source and ending
// by building its pins:
//   custom table     a header "A B / Y", then rows "0 1 / 1" (cells 0 1 - . X Z); ";" and "'"
//                    comment to the line end; a header name "L-EN" is active low
//   Espresso table   ".i n", ".o n", ".ilb names", ".ob names", ".phase row", rows of one cell
//                    per column; "#" lines are comments; ".end" or ".e" ends it
//   PALASM style     "CHIP name device", "PIN n [/]name [REGISTERED|LATCHED]", "EQUATIONS"
//   SIM style        "%SIGNAL" (PIN n = name), "%FIELD" (FIELD name = a, b), "%EQUATION",
//                    each closed by "%END"
// Faults show their message and mark the current TextReadRun failed.
#include <string_view>

namespace skemora {

class TPLDmodel;

inline constexpr int kPldMaxRows = 1000;
inline constexpr const char* kPldTooManyInputs = "Too many inputs";
inline constexpr const char* kPldMissingSlash = "Missing / in the table header";
inline constexpr const char* kPldTooManyRows = "Too many rows,  Only 1000 allowed.";
inline constexpr const char* kPldEspressoTooManyRows = "Too Many rows.  Only 1000 allowed";
inline constexpr const char* kPldNoInputCount = "haven't specified number of inputs yet: .i <n>";
inline constexpr const char* kPldNoOutputCount =
    "haven't specified number of outputs yet: .o <n>";
inline constexpr const char* kPldNoInputNames = "haven't read inputs yet: .ilb <n>";
inline constexpr const char* kPldNoEquations =
    "A line of text starting with EQUATIONS must precede the equations";

// Compiles the source with the reader of model.pldType into the model, which holds nothing
// compiled and no pins. Runs inside the caller's TextReadRun.
void CompilePldSource(std::string_view source, TPLDmodel& model);

// The model pins from the signal names and macrocells: declared plain signals, the other plain
// signals, the macrocell outputs (X.Q), the macrocell inputs (X.D and the like, internal), the
// outputs of macrocells without one, the shared "Clock"; every pin with the default delays.
void BuildPldPins(TPLDmodel& model);

}  // namespace skemora
