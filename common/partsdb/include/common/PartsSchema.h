#pragma once
// The parts database schema, in one place for the schematic control, the main program and
// the library editor: every table with its columns and indexes, the stored queries, and the
// computed indexes and query parameters the record sets rely on.
//
// Every id and every link between rows is a Long, and a Long is a 64-bit integer here.
#include <span>
#include <string>

#include "platform/Database.h"

namespace common {

inline constexpr int kColumnKey = 1;  // the table's counter key (SQLite's rowid)

struct PartsColumn {
  const char* name;
  platform::db::FieldType type;
  int size;                  // characters of a Text column
  const char* defaultValue;  // nullptr: the type's default (0 for numbers and flags, none for text)
  int flags;
};

struct PartsIndex {
  const char* name;
  const char* column;
  bool unique;
};

struct PartsTable {
  const char* name;
  std::span<const PartsColumn> columns;
  std::span<const PartsIndex> indexes;
};

struct PartsQuery {
  const char* name;
  const char* selectSql;  // a constant of the program
};

// A key another table supplies, with the SQL that yields it for a row of the table.
struct PartsComputedIndex {
  const char* table;
  const char* name;
  const char* keySql;
};

struct PartsQueryParameter {
  const char* query;
  const char* parameter;
  const char* column;
};

std::span<const PartsTable> PartsTables();
std::span<const PartsQuery> PartsQueries();
std::span<const PartsComputedIndex> PartsComputedIndexes();
std::span<const PartsQueryParameter> PartsQueryParameters();
const PartsTable* FindPartsTable(std::string_view name);

// Creates every table, index and stored query in an empty database, as one transaction.
void CreatePartsSchema(platform::db::Database& db);
// Registers the computed indexes and query parameters on an open database. Every opener of
// a parts database calls it (the Open and Create helpers below do).
void RegisterPartsQueries(platform::db::Database& db);

// Makes a new parts database file with the whole schema.
void CreatePartsDatabase(platform::db::Database& db, const std::string& path);
// Opens a parts database file (read-write, or read-only) and registers its queries.
void OpenPartsDatabase(platform::db::Database& db, const std::string& path,
                       platform::db::OpenMode mode = platform::db::OpenMode::ReadWrite);

// Adds the tables, columns, indexes and stored queries of the schema that an older parts
// database lacks; existing rows are kept. Returns the number of items added.
int AddMissingSchemaItems(platform::db::Database& db);

// Creates one table of the schema, with its columns and indexes; false when the schema has no
// table of that name. Database failures throw.
bool CreatePartsTable(platform::db::Database& db, std::string_view table);
// Adds one column of the schema to an existing table, unless a column of that name (any case)
// is there; true when it was added. Database failures throw.
bool AddPartsColumn(platform::db::Database& db, std::string_view table, std::string_view column);

// A text dump of the schema of every table and stored query (their PRAGMA table_info rows
// and their indexes), in name order; the form of the golden schema fixture.
std::string DumpSchema(platform::db::Database& db);

}  // namespace common
