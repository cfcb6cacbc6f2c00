#pragma once
// A symbol pin's row in Sym_Pins. The row is found by the pin's database id when it has one,
// else among the rows of its symbol by pin name (letter case ignored); names and ids reach
// SQL only as bound values. Location, group, draw order and ids are written whole.
#include <string>

#include "skemora/CPin.h"
#include "skemora/GraphicStore.h"
#include "skemora/PartsRecordSets.h"

namespace skemora {

inline constexpr const char* kPinStoreFailedMessage = "exception in CPin::Store";

// Finds or adds the pin's row and writes it, as one transaction (a savepoint inside an
// enclosing store's). An empty symbol name shows the no-name message of the graphics store
// and writes nothing. A database failure shows "exception in CPin::Store", leaves no row
// half-written and is passed on, so the enclosing store rolls back too. The pin's database
// id is not changed here.
bool StorePinInDatabase(CPin& pin, const SymbolIdLookup& symbols, const std::string& symbolName);

// Writes the pin into the set's current row (in edit or add mode) and updates it. SymbolID is
// the document's id for the symbol name when above 0, else the pin's own symbol id. A failure
// shows "exception in CPin::Store" and is passed on.
bool StorePin(CPin& pin, CPinSet& set, const SymbolIdLookup& symbols,
              const std::string& symbolName);

}  // namespace skemora
