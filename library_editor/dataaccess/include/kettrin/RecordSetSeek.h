#pragma once
// Keyed seeks on the library editor's record sets. After a seek the set is open as a
// table, positioned on the row found (members filled) or on no row; MoveNext then walks
// on in the order of the index used.
#include <cstdint>
#include <string>

#include "platform/Recordset.h"

namespace kettrin {

inline constexpr const char* kIdBelowZero = "Error- ID is less than zero";
inline constexpr const char* kCantFindIndex = "Can't find index ";

// Positions on the row whose key equals id, through the index "id" or else "PrimaryKey".
// A negative id shows "Error- ID is less than zero" and leaves the set untouched.
bool SeekByID(platform::db::Recordset& rs, std::int64_t id);
// The same through the named index, falling back to "PrimaryKey".
bool SeekByIndexID(platform::db::Recordset& rs, const std::string& index, std::int64_t id);
// Positions on the row whose named index equals the text key; a missing index shows
// "Can't find index " and its name.
bool SeekByIndex(platform::db::Recordset& rs, const std::string& index, const std::string& key);
// Whether the set's table has an index of exactly that name (letter case counts).
bool HasIndex(platform::db::Recordset& rs, const std::string& name);
// Closes the set when open and opens it as a table.
void ReopenAsTable(platform::db::Recordset& rs);

}  // namespace kettrin
