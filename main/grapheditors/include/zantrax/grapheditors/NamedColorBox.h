#pragma once
// The colour boxes of the plot forms: a drop-down list of the standard and extended colours by
// name, each with its swatch, and a "Custom" line for any other colour shown in it.
#include "zantrax/core/CoreContext.h"

class QComboBox;

namespace zantrax {

// Fills the box with the named colours.
void FillNamedColors(QComboBox& box);
// The colour of the current line (red in the low byte).
ColorRef NamedBoxColor(const QComboBox& box);
// The line of that colour becomes the current one; a colour without a name gets a "Custom"
// line of its own.
void SelectNamedColor(QComboBox& box, ColorRef color);

}  // namespace zantrax
