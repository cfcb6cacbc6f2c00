#pragma once
// Table and field definitions, with which the application extends an older parts database
// to the current schema. Each routine reports its own failure in a message box and answers
// true on success.
#include <memory>
#include <string>
#include <vector>

#include "platform/Database.h"

namespace kettrin {

using FieldInfo = platform::db::FieldInfo;

// A table definition: either made new (it joins the database when appended) or opened on
// a table that exists (fields are then added and removed at once).
class CTableDef {
 public:
  CTableDef(platform::db::Database* db) : db_(db) {}

  void Create(const std::string& name);
  void Open(const std::string& name);
  bool IsNew() const { return isNew_; }
  bool IsOpen() const { return open_; }
  const std::string& GetName() const { return name_; }
  platform::db::Database* GetDatabase() const { return db_; }

  int GetFieldCount() const;
  // Throws DbError(kItemNotFound) for an index past the last field or a missing name.
  FieldInfo GetFieldInfo(int index) const;
  FieldInfo GetFieldInfo(const std::string& name) const;
  void CreateField(const FieldInfo& field);
  void DeleteField(const std::string& name);
  // Makes a new definition's table exist.
  void Append();

 private:
  std::vector<FieldInfo> Fields() const;
  void RequireOpen() const;

  platform::db::Database* db_;
  std::string name_;
  bool open_ = false;
  bool isNew_ = false;
  platform::db::TableDef pending_;
};

// Resets a field description: empty name, type unset (-1), size 0, updatable, ordinal 0,
// not required, zero length not allowed, no validation rule, text or default.
void InitFieldInfo(FieldInfo& info);

// True unless asking the definition for the field reports "item not found".
bool FieldExists(CTableDef* tableDef, const std::string& name);
// Whether a table or stored query of that name exists.
bool TableExists(platform::db::Database* db, const std::string& name);

bool CreateFieldFromInfo(CTableDef* tableDef, const FieldInfo& info);
bool GetFieldInfoAt(CTableDef* tableDef, FieldInfo& info, int index, bool report);
bool DeleteFieldByName(CTableDef* tableDef, const std::string& name);
// On success the caller owns *out and deletes it when done.
bool CreateTableDef(platform::db::Database* db, CTableDef*& out, const std::string& name);
bool OpenTableDef(platform::db::Database* db, CTableDef*& out, const std::string& name);
bool AppendTableDef(platform::db::Database* db, CTableDef* tableDef);
bool GetTableDefInfoByName(platform::db::Database* db, platform::db::TableInfo& info,
                           const std::string& name, bool report);
void DeleteTable(platform::db::Database* db, const std::string& name);

}  // namespace kettrin
