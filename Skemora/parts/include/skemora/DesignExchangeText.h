#pragma once
// Texts the design exchange with layout and capture programs reads and writes: the commands of
// the layout program's scripts, its device texts, and the key-value texts of imported parts.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/NameIndex.h"
#include "skemora/PointRect.h"

namespace skemora {

// A text standing where a script command expects a word: as it is, or in apostrophes with each
// apostrophe doubled when it holds ";", an apostrophe, a double quote or a line break, so no
// text of the circuit can end a command or begin another.
std::string ScriptWord(std::string_view text);
// A text a command writes between apostrophes: always in them, each apostrophe doubled.
std::string ScriptQuoted(std::string_view text);

// The turn of a part in the script: quarter turns and flips as an angle, "R<angle>" or, when
// mirrored, "MR<angle>".
struct ScriptRotation {
  int angle = 0;
  bool mirrored = false;
  std::string text;
};
ScriptRotation ScriptRotationOf(int quarterTurns, bool flipX, bool flipY);

// Where the script places a part, in inches on the 0.1-inch grid, y upwards from r: the anchor
// is the placed pins' corner moved by the symbol's centre less its pins' corner (symbol units,
// scaled by the grid spacing / 32), nudged by the turn's small offsets before the grid cut.
struct ScriptPoint {
  double x = 0, y = 0;
};
ScriptPoint ScriptPlacement(CPoint placedPins, CPoint symbolCentre, CPoint symbolPins,
                            int gridSpacing, int r, const ScriptRotation& turn);

// The library file and group of a device text "x:LIB:GROUP" (";" may stand for ":"), upper
// case: "x:rcl:R-US" gives RCL.LBR and R-US, "x;ref" gives REF.LBR and no group; nothing
// without a separator.
struct DeviceTextParts {
  std::string library;
  std::optional<std::string> group;
};
std::optional<DeviceTextParts> SplitEagleDeviceText(std::string_view text);

// Key-value texts: blank-separated words, each key followed by a double-quoted value (blanks
// allowed) or the next word. Where a key is expected, "'" or ";" starts a comment to the end of
// the line. A quoted value without its closing quote runs to the end of the text.
//
// Keys lower-cased into the list in order (a repeated key again) and into the map (the last
// value stands).
void ParseAttributeText(std::string_view text, std::vector<std::string>& keys,
                        std::map<std::string, std::string>& values);
// Keys as written into the first list, values into the second.
void ParsePinPairs(std::string_view text, std::vector<std::string>& keys,
                   std::vector<std::string>& values);

// The text n times; empty for n <= 0 (the parts database's own, beside its name index).
using common::partsdb::RepeatText;
// Blanks trimmed, then one leading and one trailing apostrophe taken off where present.
std::string StripQuotes(std::string_view text);

}  // namespace skemora
