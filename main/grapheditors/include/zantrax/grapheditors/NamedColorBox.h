#pragma once
// The colour boxes of the plot forms: a drop-down list of the standard and extended colours by
// name, each with its swatch, a "Custom" line for any other colour shown in it and, where the
// owner asks for one, a "Custom..." line that opens the colour dialog.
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
// A last line "Custom..." that stands for no colour: choosing it asks for one (the box's owner
// opens the colour dialog). "Custom" lines of colours shown later go before it.
void AddCustomColorChoice(QComboBox& box);
bool IsCustomColorChoice(const QComboBox& box);

}  // namespace zantrax
