#pragma once
// The ".model" lines of a subcircuit text checked against the engine's model types, and the
// voltage- and current-controlled switch models of other simulators ("vswitch", "iswitch")
// rewritten as the engine's SW and CSW. Messages follow ReportNote's convention: onto the
// context's g_errorText with CR LF, shown while showNotes is on.
#include <cstdint>
#include <string>
#include <string_view>

namespace kettrin {

// Whether the type word is one of the engine's process model types (any letter case).
bool IsEngineModelType(std::string_view type);

// Every ".model" line of a trimmed lower-case copy of the text through CheckModelLine; true when
// any gave a message. The text is not changed.
bool CheckModelTypes(std::string_view text, std::string_view subcircuitName);
// "Error in Subcircuit <name> with model type <type>." (with a hint for vswitch, cswitch,
// iswitch and cap) when the line's type is not the engine's; true when it gave that message. A
// comment line ("*" first) is never examined.
bool CheckModelLine(std::string_view line, std::string_view subcircuitName);

// The text's continuation lines joined, lower-cased and trimmed (the caller's text too); the
// output is the text again, each line ended by CR LF, with every ".model" line through
// ConvertModelLine. True, and changed set, when a switch model was converted.
bool FixModels(std::string& text, std::string& output, std::string_view subcircuitName,
               std::int32_t& changed);
// One ".model" line: a vswitch or iswitch model becomes "* " and the line, CR LF, then the SW or
// CSW model with the engine's parameter names and CR LF (changed set); any other line is the
// output unchanged with CR LF (RES, CAP and a missing type word noted). The output is replaced.
// Always true.
bool ConvertModelLine(std::string_view line, std::string& output, std::string_view subcircuitName,
                      std::int32_t& changed);
// The name the model editor's switch conversion uses for the same function.
inline bool ConvertSwitchModelLine(std::string_view line, std::string& output,
                                   std::string_view subcircuitName, std::int32_t& changed) {
  return ConvertModelLine(line, output, subcircuitName, changed);
}

// The engine's name of a switch parameter: VON "VT", VOFF "VH", ION "IT", IOFF "IH" (any
// letter case; mapped true); any other name as given (mapped false).
std::string MapSwitchParameter(std::string_view name, bool& mapped);
// Threshold (on + off) / 2 and hysteresis (on - off) / 2 of the two SPICE numbers (scale
// suffixes read as the engine reads them; an empty text is 0), each written "%f" when it is 0
// or at least 0.001 in magnitude, else "%.6e".
void ComputeSwitchThresholds(std::string_view onText, std::string_view offText,
                             std::string& threshold, std::string& hysteresis);

}  // namespace kettrin
