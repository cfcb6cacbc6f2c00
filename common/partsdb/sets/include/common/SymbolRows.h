#pragma once
// The rows of a symbol's objects in the symbol tables, as both symbol stores (the schematic
// control's and the library editor's) clear and keep them: the deletes by symbol ID, by symbol
// name and by polygon ID, the clearing before a symbol is written again, and the keeping of the
// Sym_Pins rows in step with the symbol's pins. The texts the two stores show alike live here.
//
// Every operation here passes database errors on, so that the store around it rolls back; a
// caller outside a store that wants a message shows its own. Names are bound values (a quote
// needs nothing special); the name columns compare without regard to letter case.
#include <cstdint>
#include <string>
#include <vector>

#include "common/PartSets.h"

namespace common {

class CPartsRecordSets;

inline constexpr const char* kSymbolDuplicatePins = "Duplicate pins- can't store";
inline constexpr const char* kSymbolNotFoundForEdit = "Symbol not found for editing database.";
inline constexpr const char* kSymbolNewTitleExists =
    "Symbol with new title already exists.  Can't continue with save.";
inline constexpr const char* kSymbolNameChanged = "Symbol name has changed.  Continue with changes?";
inline constexpr const char* kSymbolInvalidEditMode = "Invalid edit mode";
inline constexpr const char* kSymbolStoreFailed = "exception in CSymbol::Store";
inline constexpr const char* kSymbolClearFailed = "Failed in symbol's DeleteFromDBforUpdate.";
// What a table delete outside a store shows when it fails.
inline constexpr const char* kSymbolRowsDeleteFailed = "exception in CSymbolSelectDlg::OnDelete";

// The eight symbol tables' sets, from whichever holder the caller has.
struct SymbolTableSets {
  CSymbSet* symbols = nullptr;
  CPinSet* pins = nullptr;
  CTextSet* texts = nullptr;
  CGraphObjectSet* graphics = nullptr;
  CGraphicObjectsConditional* conditional = nullptr;
  CPolySet* polygons = nullptr;
  CPolyPtSet* points = nullptr;
  CGrpSet* groups = nullptr;
};
SymbolTableSets SymbolTablesOf(CPartsRecordSets& sets);

// ---- deletes; each leaves its set closed

// The rows whose [SymbolID] is the id (Sym_Pins, [Text Blocks], [GraphicObjects],
// [GraphicObjectsConditional]).
void DeleteRowsBySymbolID(CGraphicSet& set, std::int64_t symbolID);
// The GraphicGroup rows of the name.
void DeleteGroupRows(CGrpSet& set, const std::string& symbolName);
// The PolyPoints rows of a polygon.
void DeletePolyPointRows(CPolyPtSet& set, std::int64_t polyID);
// The Polygon rows of the name, each with its points first.
void DeletePolygonRows(CPolySet& set, CPolyPtSet& points, const std::string& symbolName);

// Every object row of the symbol but its pins, in the order the stores clear them: polygons
// with their points (by name), texts (by ID), groups (by name), graphics, conditional graphics.
void ClearSymbolRowsForUpdate(const SymbolTableSets& sets, std::int64_t symbolID,
                              const std::string& symbolName);

// ---- the Sym_Pins rows of a symbol against its pins

// A pin as the housekeeping sees it: its name and the ID of its row (-1: none).
struct PinRowKey {
  std::string name;
  std::int64_t rowID = -1;
};

// Deletes the symbol's rows that no pin has by row ID or, letter case counting, by name.
void DeleteUnmatchedPinRows(CPinSet& set, const std::vector<PinRowKey>& pins,
                            std::int64_t symbolID);
// Gives every pin the ID of the symbol's row of its name, letter case ignored; of two such
// rows the later (by ID) wins.
void CopyPinRowIDs(CPinSet& set, std::vector<PinRowKey>& pins, std::int64_t symbolID);
// Deletes the symbol's rows whose ID no pin has.
void DeletePinRowsWithoutPin(CPinSet& set, const std::vector<PinRowKey>& pins,
                             std::int64_t symbolID);
// Moves the rows of one symbol ID to another.
void MovePinRows(CPinSet& set, std::int64_t fromID, std::int64_t toID);

// The IDs of the symbol's rows, in ID order.
std::vector<std::int64_t> PinRowIDs(CPinSet& set, std::int64_t symbolID);
// Forgets every pin's row ID that is not one of the symbol's rows, so that a pin copied from
// another symbol (or brought in from another database) is matched by name, never takes over a
// row of another symbol.
void ForgetForeignPinRows(CPinSet& set, std::vector<PinRowKey>& pins, std::int64_t symbolID);
// The stores' last step once every pin was written: when the symbol's rows were kept (a store
// over an existing symbol), the rows no pin has by ID or exact name go, the pins take the IDs
// of their rows, and rows left over from pins written again as new rows go; then, in any case,
// every pin takes the ID of its row.
void SettlePinRows(CPinSet& set, std::vector<PinRowKey>& pins, std::int64_t symbolID,
                   bool rowsKept);

}  // namespace common
