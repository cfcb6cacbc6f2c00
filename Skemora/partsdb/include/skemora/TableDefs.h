#pragma once
// Table and field inspection on the parts database, used before columns that newer schemas
// need are added. Each operation catches the failures of its own call; none propagates.
#include <memory>
#include <string>
#include <string_view>

#include "platform/Database.h"

namespace skemora {

// A table definition: one table of an open database, reached by name once opened.
class CTableDef {
 public:
  explicit CTableDef(platform::db::Database* db) : db_(db) {}

  // Throws DbError (kItemNotFound for a missing table, kNotOpen without a database).
  void Open(std::string_view table);
  bool IsOpen() const { return !name_.empty(); }
  void Close() { name_.clear(); }
  const std::string& GetName() const { return name_; }
  platform::db::Database* GetDatabase() const { return db_; }

  // Throw DbError like Open; kItemNotFound for a field the table lacks.
  int GetFieldCount() const;
  platform::db::FieldInfo GetFieldInfo(std::string_view field) const;
  // Adds a column to the table; kFieldExists when it is there already.
  void CreateField(const platform::db::FieldInfo& field);

 private:
  void RequireOpen() const;
  platform::db::Database* db_;
  std::string name_;  // as the catalogue spells it; empty while not open
};

// False without a database or for a missing table (error 3265); any other database
// failure, and running out of memory, answer true. Shows nothing.
bool TableExists(platform::db::Database* db, std::string_view table);
// False without a table definition and on any database failure; true when the field is
// there or memory ran out. Shows nothing.
bool FieldExists(const CTableDef* tableDef, std::string_view field);
// Makes a table definition on the database into out and opens it by name. A database
// failure shows "Couldn't open tabledef--Exception: " and its description; running out of
// memory shows "Failed to open tabledef--Memory exception thrown.". out keeps the object
// in every case where a database was given.
bool OpenTableDef(platform::db::Database* db, std::unique_ptr<CTableDef>& out,
                  std::string_view table);
// Fills info for the table (or stored query). Failures show their message only with
// showErrors: "Couldn't get information on table--Exception: " and the description, or
// "Failed to get info on table--Memory exception thrown.".
bool GetTableInfo(platform::db::Database* db, platform::db::TableInfo& info, std::string_view table,
                  bool showErrors);

}  // namespace skemora
