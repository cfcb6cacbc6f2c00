#pragma once
// A whole symbol in the parts database: its Symbols row and the rows of its objects in the
// seven object tables, stored, merged, cleared, deleted and restored through the application's
// record sets (KettrinContext::Sets) on its open database.
//
// A store, a delete and a pin reload each run in one transaction: a refusal after writing
// began, or any database error, leaves every table as it was. The conflict lines of the merge
// modes go to the merge report (KettrinContext::MergeReport).
#include <cstdint>
#include <string>

namespace glyfedx {
class CSymbolTemplate;
}

namespace kettrin {

// The edit modes a store takes. The merge modes may be changed by the conflict dialog for the
// items that follow (to 7 or 8).
inline constexpr int kSymbolEditExisting = 1;  // rewrite the row of m_nSymbolID, maybe renamed
inline constexpr int kSymbolEditNew = 2;       // a new row; a row of the name is an error
inline constexpr int kSymbolMergeReplace = 7;  // rewrite the row of the name, else a new row
inline constexpr int kSymbolMergeKeep = 8;     // keep the row of the name, else a new row
inline constexpr int kSymbolMergeAsk = 10;     // ask which, through ResolveMergeConflict

inline constexpr const char* kSymbolNewNameExists =
    "Symbol with requested new symbol name exists.  Can't continue with save.";
inline constexpr const char* kSymbolDuplicatePinsFormat = "Duplicate pins in symbol %s";
inline constexpr const char* kSymbolConflictModified = "Symbol conflict: %s (Symbol was modified anyway)";
inline constexpr const char* kSymbolConflictKept = "Symbol conflict: %s (Symbol was not modified)";

// Store(mode, m_strName, m_strName).
bool StoreDB(glyfedx::CSymbolTemplate& symbol, int* mode);
// Store(mode, oldName, newName): after the name was edited (m_strName already the new one).
bool StoreDBAs(glyfedx::CSymbolTemplate& symbol, int* mode, const std::string& oldName,
               const std::string& newName);
// Stores the symbol's row (always under m_strName) and every object's rows. oldName: the name
// the stored row is looked for by; newName: the name asked for. True when stored; a refusal
// shows its message and writes nothing. Afterwards m_nSymbolID is the row's [id], every pin
// knows its Sym_Pins row and the pin snapshot is new.
bool Store(glyfedx::CSymbolTemplate& symbol, int* mode, const std::string& oldName,
           const std::string& newName);
// Clears every object row of the symbol but its pins (polygons and groups under name, the rest
// under m_nSymbolID). Database errors show "Failed in symbol's DeleteFromDBforUpdate." and are
// passed on; true otherwise.
bool DeleteFromDBforUpdate(glyfedx::CSymbolTemplate& symbol, const std::string& name);
// Deletes the Symbols row of m_strName and every object row of the symbol; false (nothing
// deleted) when no row has the name or on a database error, which shows its message.
bool DeleteFromDB(glyfedx::CSymbolTemplate& symbol);
inline constexpr const char* kDeleteSymbolUsedByPartsFormat =
    "Can't delete symbol (%s) because it is used by parts (e.g. %s).";
inline constexpr const char* kDeleteSymbolUsedByPackagesFormat =
    "Can't delete symbol (%s) because it is used by packages (e.g. %s).";
inline constexpr const char* kDeleteSymbolQuestionFormat = "Delete symbol %s.  Are you sure?";
inline constexpr const char* kDeleteSymbolFailed = "exception in DeleteSymbol";
// The user's delete of the symbol of the name: refused, naming the first user, while a part or
// a package uses it; else asked, and on Yes its Symbols row and every object row go in one
// transaction. A database error shows kDeleteSymbolFailed and leaves every table as it was; an
// empty or absent name does nothing.
void DeleteSymbol(const std::string& name);
// Loads the symbol of the name into an empty template: its row's fields, its objects at their
// draw positions, its groups with their members, the pin snapshot. positioned: the caller made
// the row current in the application's Symbols set and keeps the set open. False, the symbol
// left as it was, when no row has the name.
bool RestoreDBByName(glyfedx::CSymbolTemplate& symbol, const std::string& name,
                     bool positioned = false);
// The same for the row of the ID (positioned: the current row, whatever the ID).
bool RestoreDB(glyfedx::CSymbolTemplate& symbol, std::int64_t symbolID, bool positioned = false);
// Replaces the symbol's pins (at top level and among the direct members of its groups) by those
// stored for it, which come back as top-level objects.
void ReloadPinsFromDB(glyfedx::CSymbolTemplate& symbol, const std::string& name,
                      bool positioned = false);
// Moves every object whose group link names a restored group's row into that group's members,
// leaving a hole where it stood; then the draw order is rebuilt.
void RegroupObjects(glyfedx::CSymbolTemplate& symbol);

}  // namespace kettrin
