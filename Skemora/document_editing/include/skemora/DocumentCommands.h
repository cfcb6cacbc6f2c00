#pragma once
// The circuit document's own menu commands, those the view passes on to its document: a table
// of command numbers, menu texts and handlers, and the symbol stores behind the Store Symbol To
// Database command and its automation twin. Everything runs on the control's thread.
#include <span>
#include <string>

namespace skemora {

class CCktDoc;
class CPart;

struct DocumentCommand {
  int id;
  const char* menuText;
  void (*run)(CCktDoc& doc);
};

inline constexpr int kIdStoreSymbolToDatabase = 40241;

// The commands the document handles, in the order of its command table.
std::span<const DocumentCommand> DocumentCommands();

// Runs the document's handler of the command; false, and nothing done, when the document has
// none for that number.
bool RunDocumentCommand(CCktDoc& doc, int id);

// The first part in the selection list, searched from the start; null when no part is selected.
CPart* FirstSelectedPart(const CCktDoc& doc);

// Store Symbol To Database: the first selected part's symbol, after the overwrite question,
// stored in edit mode 7 and entered in the symbol table (StorePartSymbolToDatabase). Without a
// selected part only the shared record sets are closed. True when a symbol was stored.
bool StoreSymbolOfSelection(CCktDoc& doc);

// The automation's StoreSymbolToDatabase: the symbol the text builds (its first list, owned by
// the document) stored under its own title in edit mode 7, an existing symbol of that title
// overwritten without a question; the shared record sets are closed afterwards. A text that
// builds no symbol shows "The symbol text holds no symbol.  Nothing was stored." and touches no
// database. True when the symbol was stored.
bool StoreSymbolTextToDatabase(CCktDoc& doc, const std::string& text);

}  // namespace skemora
