#pragma once
// The library editor's dialogs of its symbol objects. InstallSymbolDialogs puts them in the
// symbol editor's module state, where the objects' EditProperties runs them: a text field
// opens the text dialog captioned "Edit Text", a pin the Pin Name dialog; on OK the object
// takes the text and its document is marked changed. It also has texts drawn as written
// (InstallLibraryTextLook).
#include <string>

class QWidget;

namespace kettrin {

inline constexpr const char* kEditTextCaption = "Edit Text";
inline constexpr const char* kEditSubcircuitTextCaption = "Edit Subcircuit text";

void InstallSymbolDialogs(QWidget* parent);

// "Edit Subcircuit text" over text: true on OK, text then holding what was entered (its line
// breaks as CR LF); Cancel leaves text as it was.
bool EditSubcircuitText(QWidget* parent, std::string& text);

}  // namespace kettrin
