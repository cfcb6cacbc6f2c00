#pragma once
// A symbol's outputs besides its database rows: its pin list (names and grid cells), its Eagle
// symbol script (pins on the 2.54 mm grid, centred on the origin) and its symbol file.
//
//   kettrin::AppendEagleScript(symbol, text);   // moves and renames the symbol
//
// The script's findings (overlapping pins) go to KettrinContext::g_errorLog.
#include <iosfwd>
#include <string>

#include "glyfedx/Geometry.h"

namespace glyfedx {
class CSymbolTemplate;
}
namespace skemora {
class CChangingString;
}

namespace kettrin {

inline constexpr const char* kOverlappingPinFormat = "Symbol %s.  Pin %s.  overlapping pin.";
inline constexpr const char* kDuplicatePinsNoStore = "Duplicate pins- can't store";
inline constexpr const char* kSymbolFileInUse =
    "Symbol file name already in use.  Replace old symbol (Y), or choose a new file name (N)?";

// "name\tx\ty" and a line per pin of the pin list (pins in groups too), each position in
// 32-unit cells truncated toward zero; every line ends with CR LF.
std::string GetPinListText(const glyfedx::CSymbolTemplate& symbol);

// The first top-level pin's location modulo 32, each remainder with its coordinate's sign;
// (0, 0) without one.
glyfedx::Point GetFirstPinGridOffset(const glyfedx::CSymbolTemplate& symbol);
// The least left and least top of the objects' bounds; (0, 0) without objects.
glyfedx::Point GetMinTopLeft(const glyfedx::CSymbolTemplate& symbol);
// The 32-unit cell of a point: trunc(v / 32) from 0 up, trunc(v / 32 - 1) below, so -32 is in
// cell -2.
glyfedx::Point GridCell(glyfedx::Point point);
// Deletes the top-level text fields but the object at index 0.
void RemoveTextFields(glyfedx::CSymbolTemplate& symbol);

// The Eagle commands of the symbol: "Edit <name>.sym;", the pins (a pin on the point of an
// earlier one left out and logged), "Layer 94;" and the graphics, "Layer 95;" and the name
// texts, "Layer 96;" and the other texts, every line ending in a line feed. The symbol is
// moved (first pin on the grid, top-left into the first cell, centre to the origin) and blanks
// in its name become "_". The file form centres on every object; the buffer form leaves the
// text fields out of the centre and puts an empty line first.
void WriteEagleScript(glyfedx::CSymbolTemplate& symbol, std::ostream& file);
void AppendEagleScript(glyfedx::CSymbolTemplate& symbol, skemora::CChangingString& text);

// The symbol record written to its file in the symbol folder. Mode 2 (new) asks before it
// replaces a file of that name; No tries the name followed by "_". Mode 5 (the file copies)
// writes at m_strFilePath when it is set, asking the same while a file is there. Duplicate pin names refuse
// with a message; a file that cannot be written answers false without one. m_strFilePath
// becomes the path written.
bool StoreFile(glyfedx::CSymbolTemplate& symbol, int* mode);

}  // namespace kettrin
