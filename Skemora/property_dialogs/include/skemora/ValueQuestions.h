#pragma once
// What the model dialogs ask about a value: the femto question for a capacitance typed with an
// "f", and a parameter's value loaded from a text file.
#include <optional>
#include <string>

class QWidget;

namespace skemora {

class ParamListEditor;

inline constexpr const char* kFemtoQuestion =
    "The 'f' will be interpreted as 'femto', or a 1e-15 multiplier.  Is that what you want?";

// True to go on with the text: asked (Yes/No) only when it reads as a number with the femto
// suffix ("10f", "10F").
bool AskFemtoQuestion(const std::string& text);

// A text file chosen in an open dialog ("textfile (*.txt)", "All Files (*.*)"), read whole, each
// line followed by CR LF; none for a cancelled dialog or a file that cannot be read.
std::optional<std::string> AskTextFile(QWidget* parent);

// The text of AskTextFile becomes the text of the selected row's value (the first row when
// none is selected), given. False, with nothing changed, for an empty list, a cancelled dialog
// or a file that cannot be read.
bool LoadValueFromFile(ParamListEditor& editor, QWidget* parent);

}  // namespace skemora
