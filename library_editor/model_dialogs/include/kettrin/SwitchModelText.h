#pragma once
// A subcircuit text whose switch models went through ConvertSwitchModelLine before ("* " and the
// source ".model" line, then the engine's SW or CSW line) converted again from the commented
// source lines.
#include <cstdint>
#include <string>
#include <string_view>

namespace kettrin {

// A text holding neither "vswitch" nor "cswitch" (as written, letter case counts) is the output
// unchanged, result 0. Otherwise the output is the text lower-cased, continuation lines joined,
// blank lines left out, each line ended by CR LF, and each ".model" line that follows a
// commented vswitch or cswitch source of the same model name replaced by the converter's output
// for that source, after "switch model <modelName>.\n<source>" (error log; shown while
// showNotes is on). A commented ".model" line stands in the output unless such a conversion
// replaced it. A "* old-style" line is replaced by the line before it, trimmed on the left. The
// result is the change flag of the last converted line, 0 when none was converted.
std::int32_t FixSwitchModelText(std::string_view input, std::string& output,
                                std::string_view modelName);

}  // namespace kettrin
