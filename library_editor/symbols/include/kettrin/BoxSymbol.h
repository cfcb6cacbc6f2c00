#pragma once
// The plain box symbol drawn for a model without one: a box with the pins on its left and right
// sides (the first half of the list on the left), a lead line and a name label for each pin,
// and the "[title]" text above the box. Nothing is stored and nothing is shown.
#include <memory>
#include <string>
#include <vector>

namespace glyfedx {
class CSymbolTemplate;
}

namespace kettrin {

inline constexpr int kBoxPinPitch = 32;

// The symbol named after the model, its pins named by pinNames in list order. The objects are
// in its object list (box, title, then pin, lead and label per pin), owned by it, with no
// drawing number or list index; the symbol has no row ID.
std::unique_ptr<glyfedx::CSymbolTemplate> CreateBoxSymbolForPins(
    const std::string& modelName, const std::vector<std::string>& pinNames);

}  // namespace kettrin
