#pragma once
// What the library editor adds to the symbol editor's text fields and pins (glyfedx): their
// archive records, their [Text Blocks] and Sym_Pins rows, their Eagle script lines, their
// conversion from Eagle library units, and the drawing of texts as written, in their own font
// or the application's symbol font scaled by KettrinContext::textScaleFactor.
//
// RegisterTextAndPinKinds enters the two kinds ("TTextField" and "CPin", schema 0) in the table
// of graphic kinds, so the operations of kettrin/SymbolGraphics.h reach them.
#include <optional>
#include <string>

#include "common/fonts/FontChoice.h"
#include "kettrin/SymbolGraphics.h"

namespace glyfedx {
class CPin;
class TTextField;
}  // namespace glyfedx

namespace kettrin {

inline constexpr const char* kTextTurnRefused =
    "Rotation & flipping not implemented for text fields in the device editor.";

// Enters the text field and pin kinds (once; later calls do nothing).
void RegisterTextAndPinKinds();

// The font a text field is drawn in: its own logical font, else the application's symbol
// font, each with height and width times the font scale (truncated); none without either.
std::optional<common::LogFont> LibraryTextFont(const glyfedx::TTextField& text);
// Has text fields drawn as written with LibraryTextFont, their turning refused with
// kTextTurnRefused, and the previews set the font scale to 1.0.
void InstallLibraryTextLook();

// The Eagle "Text" line: ">NAME" for "[title]" and "[refName]", ">VALUE" for "[devName]" and
// "[value]" (letter case ignored), else the text unchanged, at the box's bottom-left corner.
std::string TextFieldEagleText(const glyfedx::TTextField& text, int originX, int originY);
// The Eagle "Pin" line. The type word is translated in place (IO to I/O; TRI to OUT; GND,
// PWR+ and PWR- to PWR; Passive to PAS) and every quote and blank of the name becomes "_".
std::string PinEagleText(glyfedx::CPin& pin, int originX, int originY);

// After the rectangle's conversion: the point size, an own font's height, width and face
// ("Arial"), the box placed by the angle and sized by the text, the angle in tenths.
void ScaleTextFieldFromEagle(glyfedx::TTextField& text, int dx, int dy);
// Records the Eagle position when none is (x -1), else places the pin from it.
void ScalePinFromEagle(glyfedx::CPin& pin, int dx, int dy);

// Fills the current [Text Blocks] row (font columns only with a font of its own) and updates.
void StoreTextFieldFields(glyfedx::TTextField& text, common::CPartsRecordSets& sets,
                          const RowOwner& owner);
// Updates the pin's Sym_Pins row, found by its row ID or else by its symbol and its name
// (letter case ignored), or adds one. An empty symbol name shows the no-name message and
// stores nothing (false).
bool StorePinDB(glyfedx::CPin& pin, common::CPartsRecordSets& sets, const RowOwner& owner);
// Fills the current Sym_Pins row and updates it; its ID is the database's.
void StorePinFields(glyfedx::CPin& pin, common::CPartsRecordSets& sets, const RowOwner& owner);

// The kinds' archive items after the base items (the text field's after the rectangle's).
void SerializeTextFieldItems(glyfedx::TTextField& text, GraphicArchive& ar);
void SerializePinItems(glyfedx::CPin& pin, GraphicArchive& ar);

}  // namespace kettrin
