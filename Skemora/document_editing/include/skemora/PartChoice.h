#pragma once
// The module's part-definition cache and the part browser's initial filter as the documents
// and views reach them (DocumentContext), and the texts of the part choice.
#include <string_view>

#include "skemora/DocumentContext.h"

namespace skemora {

class CPartTemplate;

inline constexpr const char* kSubcircuitPartsRefused = "can't add parts to subcircuit";
// The chooser's text has no blank after "first"; the place commands' text has two.
inline constexpr const char* kChooserDatabaseNotOpen =
    "The database is not open yet.  To select a part, firstOpen the database using 'Open "
    "Database...' in the File menu.";
inline constexpr const char* kPlaceDatabaseNotOpen =
    "The database is not open yet.  To select a part, first  Open the database using 'Select "
    "Database...' in the File menu.";
inline constexpr const char* kPartNotFoundFormat = "Part %s not found in database.";
inline constexpr const char* kPartNameMissingFormat =
    "Part %s not found in database.  Use Choose Part menu item instead.";
inline constexpr const char* kPartNotRebuilt =
    "Part could not be rebuilt.  Please report this fault to Tarnwick Software support "
    "(support@tarnwick.example) with the circuit it came from.";

// Whether cache hits are used and new definitions join the cache ("USE_CACHE").
bool DefinitionCacheOn();
// The first cached definition whose device name equals the name in any letter case; null for
// an empty name and without a cache.
CPartTemplate* FindCachedDefinition(std::string_view name);
// The cache takes the definition (filling its last hole first) and a reference of its own;
// nothing without a cache.
void AddCachedDefinition(CPartTemplate* definition);

// The module's part-browser filter.
PartBrowserFilter GetBrowserFilter();
void SetBrowserFilter(const PartBrowserFilter& filter);

}  // namespace skemora
