#pragma once
// Completing the parts of a circuit just read.
#include <functional>
#include <string>

namespace skemora {

class CBehavior;
class CCktDoc;
class CSymbolTemplate;

inline constexpr const char* kSevenSegSymbolName = "Seven Seg. Display";

// Each seven-segment display part of the document takes the symbol the lookup restores for
// "Seven Seg. Display" (a new template the caller gives up, null when there is none); without
// it the parts stay as read.
void FinishLoadedParts(CCktDoc& doc, const std::function<CSymbolTemplate*(const std::string&)>& restore);

// Every part whose model is digital looks up its analog model (CPart::LookUpAlternateBehavior);
// a seven-segment display takes the database model "Seven Seg. Display" (restored by name) in
// its place, and a part that then has a model of the other domain switches to it. Without the
// name restore a seven-segment display keeps what the map gave it.
void PrepareMixedModeParts(CCktDoc& doc,
                           const std::function<CBehavior*(const std::string&)>& restoreByName);

}  // namespace skemora
