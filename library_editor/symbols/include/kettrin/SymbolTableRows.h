#pragma once
// The row operations on the symbol-table sets (common/PartSets.h) that the symbol store,
// restore and selection build on: each kind of object rebuilt from its table into a symbol
// template at its stored draw position, a symbol's rows deleted table by table, the Symbols row
// found by name, and the Sym_Pins rows kept in step with the symbol's pins.
//
// Each operation acts on the set it is given (in practice the application's) and leaves it
// closed, except FindByName (the found row current) and the two graphic-object restores (open,
// requeried by the next). Rows are read through the index the table keeps for its key
// ("SymbolID", "Symbol Name"); a missing index shows "Can't find index " and its name and that
// table adds nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "common/PartSets.h"
#include "common/SymbolRows.h"

namespace platform::db {
class Database;
}

namespace glyfedx {
class CPin;
class CSymbolTemplate;
class TPolygon;
}  // namespace glyfedx

namespace kettrin {

// What the pin restore shows when a database error stops it.
inline constexpr const char* kPinRestoreFailed = "exception in CPinSet::Restore";

// ---- deletes outside a store: a database error shows kSymbolRowsDeleteFailed and keeps every
// row of that table (the delete is one transaction)

// Sym_Pins, [Text Blocks], [GraphicObjects] or [GraphicObjectsConditional] rows of the ID.
void DeleteBySymbolID(common::CGraphicSet& set, std::int64_t symbolID);
// The GraphicGroup rows of the name.
void DeleteBySymbolName(common::CGrpSet& set, const std::string& symbolName);
// The Polygon rows of the name and their points (the application's PolyPoints set); errors are
// passed on, nothing deleted.
void DeleteBySymbolName(common::CPolySet& set, const std::string& symbolName);
// The points of a polygon; errors are passed on.
void DeleteByPolyID(common::CPolyPtSet& set, std::int64_t polyID);

// Whether a Symbols row has the name (letter case ignored); the set is left open as a table on
// the row found.
bool FindByName(common::CSymbSet& set, const std::string& symbolName);

// ---- restores

// A pin per Sym_Pins row of the ID: location, name (trailing blanks removed), colour, group
// link, row ID. A database error shows kPinRestoreFailed; the pins added so far stay.
void Restore(common::CPinSet& set, glyfedx::CSymbolTemplate& symbol, std::int64_t symbolID);
// A text field per [Text Blocks] row: box, text, group link, fixed rotation, and its own font,
// point size and colour only with [useFontInfo] (a face name cut to 31 characters).
void Restore(common::CTextSet& set, glyfedx::CSymbolTemplate& symbol, std::int64_t symbolID);
// A line, rectangle, ellipse or arc per [GraphicObjects] row (other shape codes add nothing);
// only a line takes [fixed rotation]. The set stays open.
void Restore(common::CGraphObjectSet& set, glyfedx::CSymbolTemplate& symbol,
             std::int64_t symbolID);
// The same from [GraphicObjectsConditional], with the condition columns.
void Restore(common::CGraphicObjectsConditional& set, glyfedx::CSymbolTemplate& symbol,
             std::int64_t symbolID);
// A polygon per Polygon row of the name, with its points from the application's PolyPoints set.
void Restore(common::CPolySet& set, glyfedx::CSymbolTemplate& symbol, const std::string& name);
// An empty group per GraphicGroup row of the name, knowing its row's [ID] (m_nRecordID); the
// regrouping gives it its members.
void Restore(common::CGrpSet& set, glyfedx::CSymbolTemplate& symbol, const std::string& name);
// Appends the polygon's stored points in the order the set returns them, each naming the
// polygon's list index.
void RestorePoints(common::CPolyPtSet& set, glyfedx::TPolygon& polygon, std::int64_t polyID);

// ---- the Sym_Pins rows against a symbol's pins (null pins skipped); errors are passed on

// Every pin takes the ID of the symbol's row of its name, letter case ignored.
void CopyPinIDs(common::CPinSet& set, const std::vector<glyfedx::CPin*>& pins,
                std::int64_t symbolID);
// Deletes the rows that no pin has by row ID or by exactly its name.
void DeleteUnmatchedPins(common::CPinSet& set, const std::vector<glyfedx::CPin*>& pins,
                         std::int64_t symbolID);
// Deletes the rows whose ID no pin has.
void DeleteUnmatchedIDs(common::CPinSet& set, const std::vector<glyfedx::CPin*>& pins,
                        std::int64_t symbolID);
// Moves the rows of the old symbol ID to the new one.
void MoveToSymbol(common::CPinSet& set, std::int64_t oldSymbolID, std::int64_t newSymbolID);

}  // namespace kettrin
