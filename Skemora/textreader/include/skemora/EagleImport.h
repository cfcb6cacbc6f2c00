#pragma once
// The import of an Eagle sheet: a design text whose root list is "circuit" becomes a schematic.
// The drawing frame sets the page margins, each Eagle part becomes a database part (or stays as
// drawn), its pins are matched and its symbol fitted to the Eagle drawing, and its value is
// taken over. The nets, wires and pin references are the builders of EagleWiring.cpp.
#include <string>
#include <string_view>

#include "skemora/CParseElement.h"

namespace skemora {

class CPart;
class CSymbol;

// The root of a design text. Build imports every child into the document and returns the
// document, which is no object of the walk; null without a document.
class CCircuitPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// Device classes by the beginning of an Eagle device name.
bool IsEagleResistor(std::string_view deviceName);
bool IsEagleCapacitor(std::string_view deviceName);
bool IsEagleInductor(std::string_view deviceName);

// Byte-wise comparisons of whole texts (as strcmp): text >= other, text <= other.
bool TextAtLeast(std::string_view text, std::string_view other);
bool TextAtMost(std::string_view text, std::string_view other);

// An Eagle drawing frame (a part whose device name begins with "dina4") widens the import
// extents by its lines, rounded to 0.1 inch, and centres the frame on the printer page through
// the document's margins; a frame larger than the page says so. Other parts change nothing.
void EagleFramePass(const CParseElement& part, CCktDoc& doc);

// One Eagle part (a "part" or "titlebox" list of a design text): a CPart for the document, or
// null for a part without pins (a frame or a title block drawn as graphics). In update mode a
// part the reader knows by its reference name is rebuilt from a copy of it, and its value is
// replaced only when the user agrees.
platform::ArchiveObject* BuildEaglePart(const CParseElement& element, CCktDoc* doc, bool update);

// The k-th pin graphic of the Eagle symbol belongs to the k-th part pin of the Eagle part: each
// finds its part pin of the part and its pin graphic in the working symbol (one made when
// none fits), which moves to the Eagle pin's place. A pin that matches nothing is said once and
// the part is then drawn with the Eagle drawing (symbol name "remove"). A pin graphic beyond
// the Eagle part's part pins raises std::out_of_range.
void MatchEaglePins(CPart& part, CSymbol& symbol, const CPart& eaglePart, const CSymbol& eagle);

// The part takes the place of the Eagle drawing's top-left corner and the working symbol the
// Eagle drawing around the pins matched; pins on one spot are set apart.
void FitSymbolToEagle(CPart& part, CSymbol& symbol, CSymbol& eagle);

// Empties what the builders of a text leave for the paste and for the build's links: the
// paste registries and the current document's parts and behaviours by name.
void ClearReaderRegistries();

}  // namespace skemora
