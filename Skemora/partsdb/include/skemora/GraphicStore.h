#pragma once
// Writing a symbol's graphics into the parts database: one row per graphic in its own table,
// a polygon also one row per vertex, a group also its members. Each store is one
// transaction (a savepoint inside the symbol store's own), so a failure half-way leaves the
// database as it was. Ids and coordinates are written whole, never cut to 16 bits.
#include <cstdint>
#include <functional>
#include <string>

#include "common/GraphicTables.h"
#include "skemora/PartsDatabase.h"
#include "skemora/TGraphicObject.h"
#include "skemora/TPolygon.h"

namespace skemora {

// The symbol table of the document a symbol is stored from: the id of the named symbol, or
// -1 when the document has no such symbol. An empty function knows no symbols.
using SymbolIdLookup = std::function<std::int64_t(const std::string& symbolName)>;

// The library editor shows the same (common/GraphicTables.h).
inline constexpr const char* kNoSymbolNameMessage = common::kNoSymbolNameMessage;
inline constexpr const char* kNoPolygonSymbolNameMessage =
    "Error saving pin... name not given, or device name not given.";

// The table a graphic's row goes to: Polygon, [Text Blocks], Sym_Pins, GraphicGroup's
// [GraphicObjects], or for lines, rectangles, ellipses and arcs [GraphicObjectsConditional]
// when any of the operation pin, operation state, condition parameter or condition pin is
// set, else [GraphicObjects]. Null while not connected.
CPartsRecordset* GetRecordset(const TGraphicObject& graphic, const CPartsDatabase& pdb);
// Whether a line, rectangle, ellipse or arc goes to the conditional table, by the rule the
// library editor's store follows (common::UsesConditionalTable).
bool UsesConditionalTable(const TGraphicObject& graphic);

// The entry of the symbol store for each of its graphics: the graphic takes the symbol's
// name and id, then StoreNewInOwnTable.
bool StoreForSymbol(TGraphicObject& graphic, const SymbolIdLookup& symbols,
                    const std::string& symbolName, std::int32_t symbolID);
// Adds the graphic's rows to its own table. An empty name shows the no-name message (the
// polygon's own for polygons) and writes nothing. A database failure shows "exception in
// TLine::Store" (TRectangle, TEllipse, TPolygon, TTextField; nothing for arcs) and is passed
// on; a group shows "exception in TGroupObject::Store" and returns false instead. Either way
// nothing of the graphic stays written.
bool StoreNewInOwnTable(TGraphicObject& graphic, const SymbolIdLookup& symbols,
                        const std::string& symbolName);
// The same name under which the symbol graphics sets know it.
inline bool StoreInRecordset(TGraphicObject& graphic, const SymbolIdLookup& symbols,
                             const std::string& symbolName) {
  return StoreNewInOwnTable(graphic, symbols, symbolName);
}
// Adds the graphic's row to [GraphicObjects] whatever its class (the shape columns).
bool StoreNew(TGraphicObject& graphic, const SymbolIdLookup& symbols,
              const std::string& symbolName);
inline bool StoreInGraphicObjects(TGraphicObject& graphic, const SymbolIdLookup& symbols,
                                  const std::string& symbolName) {
  return StoreNew(graphic, symbols, symbolName);
}

// Rewrites the stored polygon row polygonID from the polygon and replaces its vertices, as
// one transaction. An empty name shows the polygon's no-name message; a row that is not
// there is a database failure ("exception in TPolygon::Store").
bool ReplaceInDatabase(TPolygon& polygon, const SymbolIdLookup& symbols,
                       const std::string& symbolName, std::int64_t polygonID);
// Deletes the stored vertices of a polygon row; a failure shows "exception in
// TPolygon::DeletePins" and is passed on.
void DeletePins(std::int64_t polygonID);

// Writes a vertex into the PolyPoints set's new row: PolyID, x, y; updates. The vertex's
// 16-bit polygon reference takes the low bits of the id (the row keeps the whole id).
bool StoreVertex(TPoint& point, CPolyPtSet& points, std::int64_t polygonID);

}  // namespace skemora
