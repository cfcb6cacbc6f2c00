#pragma once
// Which of the two graphic-object tables a symbol's line, rectangle, ellipse or arc is stored
// in, and the message both programs show for a graphic stored without a symbol name. The
// library editor's and the schematic control's stores use these, so a line never goes to
// [GraphicObjects] from one program and to [GraphicObjectsConditional] from the other.
#include <string_view>

namespace common {

inline constexpr const char* kNoSymbolNameMessage =
    "Error saving graphic object... name not given, or device name not given.";

// The [ShapeType] codes of the kinds that have a conditional form: line 1, rectangle 2,
// ellipse 3, arc 9.
constexpr bool HasConditionalForm(int shapeType) {
  return shapeType == 1 || shapeType == 2 || shapeType == 3 || shapeType == 9;
}

// True when any of the four condition texts is set: the row goes to
// [GraphicObjectsConditional], else to [GraphicObjects].
constexpr bool UsesConditionalTable(int shapeType, std::string_view digOpPinName,
                                    std::string_view stateCondParam, std::string_view stateOpParam,
                                    std::string_view digCondPinName) {
  return HasConditionalForm(shapeType) && (!digOpPinName.empty() || !stateCondParam.empty() ||
                                           !stateOpParam.empty() || !digCondPinName.empty());
}

}  // namespace common
