#pragma once
// The symbol record: what a symbol file holds, one symbol template in the archive format. The
// record starts with the format version it was written at; reading makes that version the
// archive format version (KettrinContext), and every object reads the items its version has.
//
// Items: the version word, the element index (32 bits), the object array (a hole as the null
// reference), the drawing order as references to those objects, the object count (16 bits),
// the description and the name; from version 5 the two rectangles, from 27 the IEEE flag and
// the alternate symbol, from 52 the category.
#include <memory>

namespace glyfedx {
class CSymbolTemplate;
}

namespace platform {
class Archive;
struct ArchiveClass;
}  // namespace platform

namespace kettrin {

// Writes (always at the current format version, the drawing order rebuilt first) or reads the
// record. Reading replaces the symbol's objects and the fields of the version read only when
// the whole record was read; a short or bad record throws platform::ArchiveError and leaves
// the symbol as it was. Afterwards every object knows its index and this symbol as its owner,
// and a read symbol's drawing order is rebuilt.
void SerializeSymbol(glyfedx::CSymbolTemplate& symbol, platform::Archive& ar);

// The class "CSymbolTemplate" (schema 3, versionable: any stored schema is read by the
// record's own version word) in KettrinArchiveClasses.
const platform::ArchiveClass& SymbolTemplateClass();
// The symbol as an object reference of that class, with its record.
void WriteSymbolObject(platform::Archive& ar, glyfedx::CSymbolTemplate& symbol);
// A symbol read from an object reference; null for the null reference. Throws
// platform::ArchiveError for a reference of another class or a bad record.
std::unique_ptr<glyfedx::CSymbolTemplate> ReadSymbolObject(platform::Archive& ar);

}  // namespace kettrin
