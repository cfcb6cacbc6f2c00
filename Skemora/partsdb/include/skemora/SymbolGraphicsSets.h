#pragma once
// What the control does with the rows of a symbol's graphics in the shared record sets:
// rebuilding a symbol template from them, keeping the stored pins in step with a symbol's
// pins, and deleting a symbol's rows before it is stored again. The deletes and the pin-row
// housekeeping are the shared ones of common/SymbolRows.h inside a transaction of their own.
#include <cstdint>
#include <string>
#include <vector>

#include "skemora/PartsRecordSets.h"

namespace skemora {

class CPin;
class CSymbolTemplate;
class TPolygon;

// ---- deleting. Each deletion is one transaction.

// Deletes every row of the set whose [SymbolID] is the id (the [GraphicObjects] and
// [GraphicObjectsConditional] sets); a failure shows "exception in CSymbolSelectDlg::OnDelete"
// and leaves every row in place.
void DeleteBySymbolID(CGraphicSet& set, std::int64_t symbolID);
// The symbol's text rows; a failure shows "exception in CTextSet::OnDelete" and keeps them all.
void DeleteTextBlocks(CTextSet& set, std::int64_t symbolID);
// The symbol's group rows; a failure shows "exception in CSymbolSelectDlg::OnDelete" and
// keeps them all.
void DeleteBySymbolName(CGrpSet& set, const std::string& symbolName);
// The symbol's polygons and their points; failures are passed on with nothing deleted.
// points: the PolyPoints set, null for the shared one.
void DeleteBySymbolName(CPolySet& set, const std::string& symbolName,
                        CPolyPtSet* points = nullptr);
// The points of a polygon; failures are passed on.
void DeleteByPolyID(CPolyPtSet& set, std::int64_t polyID);

// ---- keeping stored pins in step with a symbol's pins (null entries are skipped)

// Deletes the symbol's rows that no pin matches by id or, exactly, by name (every row when the
// list is empty).
void DeleteUnmatchedPins(CPinSet& set, const std::vector<CPin*>& pins, std::int64_t symbolID);
// Gives every pin the id of the symbol's row of the same name (letter case ignored).
void RefreshPinIDs(CPinSet& set, const std::vector<CPin*>& pins, std::int64_t symbolID);
// Deletes the symbol's rows whose id no pin has.
void DeletePinsNotInList(CPinSet& set, const std::vector<CPin*>& pins, std::int64_t symbolID);
// Moves every row of one symbol to another.
void ChangeSymbolID(CPinSet& set, std::int64_t fromID, std::int64_t toID);

// ---- restoring a symbol template

// Seeks the Symbols row through the index "symbol name"; the set stays open on it.
bool SeekSymbolByName(CSymbSet& set, const std::string& symbolName);
// Adds a pin per stored row of the symbol; the set is left open.
void RestorePins(CPinSet& set, CSymbolTemplate& symbol, std::int64_t symbolID);
// Adds a text field per stored row of the symbol; the set is left open.
void RestoreTexts(CTextSet& set, CSymbolTemplate& symbol, std::int64_t symbolID);
// Adds a group per stored row of the symbol.
void RestoreGroups(CGrpSet& set, CSymbolTemplate& symbol, const std::string& symbolName);
// Adds a line, rectangle, ellipse or arc per stored row of the symbol (other shape codes are
// skipped).
void RestoreGraphics(CGraphObjectSet& set, CSymbolTemplate& symbol, std::int64_t symbolID);
// The same with the conditions; the set is left open.
void RestoreGraphics(CGraphicObjectsConditional& set, CSymbolTemplate& symbol,
                     std::int64_t symbolID);
// Adds a polygon with its points per stored row of the symbol. points: the PolyPoints set,
// null for the shared one.
void RestorePolygons(CPolySet& set, CSymbolTemplate& symbol, const std::string& symbolName,
                     CPolyPtSet* points = nullptr);
// Appends the stored points of polygon row polyID to the polygon, in index order, each
// referring to the polygon's index in its template.
void RestorePts(CPolyPtSet& set, TPolygon& polygon, std::int64_t polyID, int polygonIndex);

}  // namespace skemora
