/*
 * Gives access to a table's definition by name and answers questions about tables and fields. A
 * CTableDef must be opened on an existing table before its fields can be counted, read or added,
 * and it asks the database for the columns on each call instead of keeping them. The free
 * functions turn exceptions into a bool, some with an alert, and take a null database or
 * definition as false.
 */
#include "skemora/TableDefs.h"

#include <new>

#include "platform/DbCondition.h"
#include "platform/Messages.h"
#include "platform/Text.h"

namespace skemora {

namespace db = platform::db;

void CTableDef::RequireOpen() const {
  if (!db_ || !db_->IsOpen()) throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  if (name_.empty())
    throw db::DbError(db::errc::kInvalidOperation, "The table definition is not open.");
}

void CTableDef::Open(std::string_view table) {
  // Cleared first, so that a failed Open leaves the definition not open instead of still pointing
  // at the previous table.
  name_.clear();
  if (!db_ || !db_->IsOpen()) throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  if (!db_->TableExists(table))
    throw db::DbError(db::errc::kItemNotFound,
                      "Item not found in this collection (" + db::StripBrackets(table) + ").");
  name_ = db_->CanonicalName(table);
}

int CTableDef::GetFieldCount() const {
  RequireOpen();
  return static_cast<int>(db_->Columns(name_).size());
}

db::FieldInfo CTableDef::GetFieldInfo(std::string_view field) const {
  RequireOpen();
  std::string bare = db::StripBrackets(field);
  std::vector<db::ColumnInfo> columns = db_->Columns(name_);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const db::ColumnInfo& c = columns[i];
    // Names are compared without brackets and without regard to case, so "[NAME]" finds a column
    // called Name; the result carries the column's own spelling.
    if (!platform::IEquals(c.name, bare)) continue;
    db::FieldInfo info;
    info.name = c.name;
    info.type = static_cast<int>(c.type);
    info.size = c.size;
    // Positions count from 0 in the order in which the database lists the columns.
    info.ordinalPosition = static_cast<int>(i);
    info.required = c.notNull;
    if (c.autoIncrement) info.attributes |= db::kFieldAutoIncrement | db::kFieldFixed;
    if (!c.defaultValue.IsNull()) info.defaultValue = c.defaultValue.AsText();
    info.sourceField = c.name;
    info.sourceTable = name_;
    return info;
  }
  throw db::DbError(db::errc::kItemNotFound, "Item not found in this collection (" + bare + ").");
}

void CTableDef::CreateField(const db::FieldInfo& field) {
  RequireOpen();
  db_->AddField(name_, field);
}

// Only a plain "not found" gives false. Any other database error, or running out of memory, gives
// true, so true does not prove that the table can be read.
bool TableExists(db::Database* db, std::string_view table) {
  if (!db) return false;
  try {
    if (db->TableExists(table)) return true;
    return false;  // the catalogue's "item not found"
  } catch (const db::DbError& e) {
    return e.code() != db::errc::kItemNotFound;
  } catch (const std::bad_alloc&) {
    return true;
  }
}

// Here every database error means false, including the one for a definition that was never opened;
// only running out of memory gives true.
bool FieldExists(const CTableDef* tableDef, std::string_view field) {
  if (!tableDef) return false;
  try {
    tableDef->GetFieldInfo(field);
    return true;
  } catch (const db::DbError&) {
    return false;
  } catch (const std::bad_alloc&) {
    return true;
  }
}

bool OpenTableDef(db::Database* db, std::unique_ptr<CTableDef>& out, std::string_view table) {
  if (!db) return false;
  try {
    // The caller's old definition is replaced before the table is opened. If Open then fails, out
    // holds a definition that is not open, so the return value must be checked, not the pointer.
    out = std::make_unique<CTableDef>(db);
    out->Open(table);
    return true;
  } catch (const db::DbError& e) {
    platform::Alert("Couldn't open tabledef--Exception: " + e.description());
  } catch (const std::bad_alloc&) {
    platform::Alert("Failed to open tabledef--Memory exception thrown.");
  }
  return false;
}

// showErrors affects only the alerts; the result is false on failure either way, and info keeps
// its old contents when the call throws.
bool GetTableInfo(db::Database* db, db::TableInfo& info, std::string_view table, bool showErrors) {
  if (!db) return false;
  try {
    info = db->GetTableInfo(table);
    return true;
  } catch (const db::DbError& e) {
    if (showErrors)
      platform::Alert("Couldn't get information on table--Exception: " + e.description());
  } catch (const std::bad_alloc&) {
    if (showErrors) platform::Alert("Failed to get info on table--Memory exception thrown.");
  }
  return false;
}

}  // namespace skemora
