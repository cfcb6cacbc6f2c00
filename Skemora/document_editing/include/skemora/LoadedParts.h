#pragma once
// Completing the parts of a circuit just read.
#include <functional>
#include <string>

namespace skemora {

class CCktDoc;
class CSymbolTemplate;

inline constexpr const char* kSevenSegSymbolName = "Seven Seg. Display";

// Each seven-segment display part of the document takes the symbol the lookup restores for
// "Seven Seg. Display" (a new template the caller gives up, null when there is none); without
// it the parts stay as read.
void FinishLoadedParts(CCktDoc& doc, const std::function<CSymbolTemplate*(const std::string&)>& restore);

}  // namespace skemora
