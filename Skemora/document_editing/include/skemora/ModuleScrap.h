#pragma once
// The module scrap: the control's own clipboard of circuit objects, shared by every document of
// the module, so that objects copied in one schematic paste into another. It holds clones: later
// edits of the copied objects do not reach it, and a paste leaves it as it is.
#include <map>
#include <string>

#include "skemora/CMyObArray.h"
#include "skemora/CSymbol.h"

namespace skemora {

class CCktDoc;

struct ModuleScrap {
  // The lists the module keeps (its own until the control installs others): TPointPair per
  // copied segment, clones of the copied parts detached from every wire and from any document,
  // copies of the free texts attached to nothing. Each element is held once by its list.
  CMyObArray* segments = &ownSegments;
  CMyObArray* parts = &ownParts;
  CMyObArray* texts = &ownTexts;
  // A copy of the symbol of each copied part, by symbol name.
  std::map<std::string, CSymbol> symbols;
  // The scrap text of the last cut.
  std::string lastScrapText;
  // The document the scrap was copied from (compared only, never followed).
  const CCktDoc* source = nullptr;
  // Set by a long operation that failed; the copy stops when it finds it set.
  bool error = false;
  // A pasted part with a behaviour takes a fresh name from its package instance.
  bool renameModels = false;

  CMyObArray ownSegments, ownParts, ownTexts;
};

ModuleScrap& Scrap();
// The control's lists become the scrap's (null gives back its own).
void InstallScrapLists(CMyObArray* segments, CMyObArray* parts, CMyObArray* texts);

// Segments, parts or free texts are held.
bool ScrapExists();
// The three lists emptied (their elements deleted), the symbols cleared.
void ClearScrap();
// The document's selection into the scrap: a point pair per selected segment, a clone per
// selected part (its pins off every vertex, its symbol kept once per name), a copy per selected
// free text attached to nothing.
void CopySelectionToScrap(CCktDoc& doc);
// The free-text list again from the selection (texts attached to nothing).
void CopySelectedTextsToScrap(CCktDoc& doc);
// Builds the scrap into the document, everything pasted selected and, while the document has a
// current undo command, recorded: the scrap's symbols for names the document lacks (a symbol of
// the same name stays the document's), each part cloned, numbered to a unique reference name,
// given the document, a vertex at every pin and announced with NotifyNewPart; each point pair
// as a segment between two new vertices with the pair's wire name; each free text cloned.
void PasteScrap(CCktDoc& doc);

}  // namespace skemora
