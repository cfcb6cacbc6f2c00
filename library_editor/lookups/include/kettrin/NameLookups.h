#pragma once
// The library editor's name and ID lookups over the application's shared record sets
// (KettrinContext::Sets()), the bodies those of common/PartsLookups.h. IDs are signed; -1 is
// none. Names are compared as the database compares text (without case), never trimmed here.
#include <cstdint>
#include <string>

namespace kettrin {

// "" when absent; a negative ID shows "Error- ID is less than zero" and gives "".
std::string SymbolIDToName(std::int64_t id);
std::string SimModelIDToName(std::int64_t id);
std::int64_t SimModelNameToID(const std::string& name);
std::int64_t SymbolNameToID(const std::string& name);
// The colon path of the category from the application's category tree, trimmed: "" for a row
// the tree does not hold yet, "xxxxx" for an ID without a row. A database error shows "Error in
// CategoryIDtoName" and gives the text it would have had before the lookup (here "").
std::string CategoryIDtoName(std::int64_t id);
// "xxxxx" when absent; a database error shows "Error in ManufacturerIDtoName" and gives "".
std::string ManufacturerIDtoName(std::int64_t id);
std::int64_t ManufacturerNameToID(const std::string& name);
// The row of the name, added when there is none. An empty manufacturer gives -1 and adds
// nothing; an empty category name is looked up and added like any other, a new category row
// with bCategory TRUE and bOpen FALSE.
std::int64_t GetOrAddManufacturerID(const std::string& name);
std::int64_t GetOrAddCategoryID(const std::string& name);
bool DigitalLibraryExists(const std::string& name);
std::int64_t GetOrAddDigitalLibraryID(const std::string& name);
std::int64_t SubcktNameToID(const std::string& name);
// -1 for "" (without a query) and for a name not in SpiceModel.
std::int64_t ProcessModelNameToID(const std::string& name);

}  // namespace kettrin
