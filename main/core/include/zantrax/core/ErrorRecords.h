#pragma once
// The program's error records: numeric routines that must not show a message box (they run
// inside commands that report on their own) leave their errors here, as lines of a list and
// as one running text. The caller reads what a routine recorded and shows it, or clears it.
#include <string>
#include <string_view>
#include <vector>

namespace zantrax {

void AddErrorLine(std::string_view line);
const std::vector<std::string>& ErrorLines();
void ClearErrorLines();

void AppendErrorText(std::string_view text);
const std::string& ErrorText();
void ClearErrorText();

}  // namespace zantrax
