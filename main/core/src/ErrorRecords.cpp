#include "zantrax/core/ErrorRecords.h"

#include "zantrax/core/CoreContext.h"

namespace zantrax {

void AddErrorLine(std::string_view line) { CoreContext::Get().errorLines.emplace_back(line); }
const std::vector<std::string>& ErrorLines() { return CoreContext::Get().errorLines; }
void ClearErrorLines() { CoreContext::Get().errorLines.clear(); }

void AppendErrorText(std::string_view text) { CoreContext::Get().errorText += text; }
const std::string& ErrorText() { return CoreContext::Get().errorText; }
void ClearErrorText() { CoreContext::Get().errorText.clear(); }

}  // namespace zantrax
