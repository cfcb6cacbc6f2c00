#pragma once
// What the maintenance commands do with one stored subcircuit text: its name when its row has
// none, the model type check and the switch model conversion of a text, and the line-by-line
// comparison of a stored text with the manufacturer's text of the same name.
//
//   CompareSubcircuitTexts(stored, manufacturer, "amp");   // report lines onto g_errorLog
#include <string>
#include <string_view>
#include <vector>

namespace kettrin {

// The word after the first ".subckt" (any case) in the text's own case, or the text's first
// word when it has none.
std::string GetSubcktName(std::string_view text);
// The model type check of the text (CheckModelTypes).
bool CheckModelsOfText(std::string_view text, std::string_view name);
// FixModels, then the switch models made again from their kept source lines; output the final
// text. True when FixModels changed a switch model.
bool FixModelsOfText(std::string_view text, std::string& output, std::string_view name);

// Trimmed, every tab a blank and every run of blanks one blank.
std::string NormalizeBlanks(std::string_view text);
// The lines of a text as the comparison takes them: lower case, continuation lines joined,
// each trimmed, the lines before the first ".subckt" line and the empty lines left out.
std::vector<std::string> ComparisonLines(std::string text);
// The differences of the stored text from the manufacturer's onto g_errorLog: extra and missing
// groups of up to 8 lines (found by a look-ahead to a line of at least 4 characters, comment
// lines not reported) and mismatched lines (not when both are comments). Case, blanks, tabs,
// continuation lines and what stands before ".subckt" make no difference.
void CompareSubcircuitTexts(std::string storedText, std::string manufacturerText,
                            const std::string& name);

// The report files of the maintenance commands, in the current directory.
inline constexpr const char* kErrorsFile = "zxerrors.txt";
inline constexpr const char* kSubErrorLogFile = "subErrorLog.txt";
// The text written whole to a temporary file beside the path, then put in its place; false,
// the old file kept, when it cannot be written.
bool ReplaceFileWithText(const std::string& path, std::string_view text);

}  // namespace kettrin
