/*
 * Builds new tables in memory and changes existing ones in place. A new definition gathers its
 * fields in pending_ and reaches the database only at Append, after which the same object works on
 * the real table. An opened definition reads and changes the database directly. Create or Open has
 * to come before any field call, and the database must be open. The class reports failure by
 * throwing DbError; the free functions catch it, and those that carry out an operation use one
 * shared guard to show a message box and answer false.
 */
#include "kettrin/TableDefs.h"

#include <algorithm>
#include <new>

#include "platform/DbCondition.h"
#include "platform/Messages.h"
#include "platform/Text.h"

namespace kettrin {

namespace db = platform::db;

namespace {

void Show(const std::string& text) { platform::ShowMessage(text, "Alert", platform::Buttons::Ok); }

// Runs one operation; reports a database failure as dbText + description and a memory
// failure as memText.
template <typename F>
bool Guarded(F&& f, const char* dbText, const char* memText, bool report = true) {
  // With report off, a failure is still answered with false, but silently. Exceptions of other
  // types pass through to the caller.
  try {
    f();
    return true;
  } catch (const db::DbError& e) {
    if (report) Show(std::string(dbText) + e.description());
  } catch (const std::bad_alloc&) {
    if (report) Show(memText);
  }
  return false;
}

// Describes an existing column in the form used for new fields. Zero length is allowed for Text
// and Memo purely by type, and a default is copied as text only when the column has one.
FieldInfo FromColumn(const db::ColumnInfo& c, int ordinal) {
  FieldInfo f;
  f.name = c.name;
  f.type = static_cast<int>(c.type);
  f.size = c.size;
  f.attributes = db::kFieldUpdatable;
  if (c.autoIncrement) f.attributes |= db::kFieldAutoIncrement | db::kFieldFixed;
  f.ordinalPosition = ordinal;
  f.required = c.notNull;
  f.allowZeroLength = c.type == db::FieldType::Text || c.type == db::FieldType::Memo;
  if (!c.defaultValue.IsNull()) f.defaultValue = c.defaultValue.AsText();
  return f;
}

}  // namespace

// The database is checked on each call, not just in Create or Open, because it can be closed while
// the definition still exists.
void CTableDef::RequireOpen() const {
  if (!db_ || !db_->IsOpen()) throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  if (!open_) throw db::DbError(db::errc::kInvalidOperation, "Invalid operation.");
}

void CTableDef::Create(const std::string& name) {
  if (!db_ || !db_->IsOpen()) throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  if (name.empty()) throw db::DbError(db::errc::kGeneric, "A table must have a name.");
  name_ = db::StripBrackets(name);
  // Starts with no fields or indexes, dropping whatever an earlier Create had gathered. Nothing is
  // written to the database yet.
  pending_ = db::TableDef{name_, {}, {}};
  isNew_ = true;
  open_ = true;
}

void CTableDef::Open(const std::string& name) {
  if (!db_ || !db_->IsOpen()) throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  if (!db_->TableExists(name))
    throw db::DbError(db::errc::kItemNotFound, "Item not found in this collection.");
  // The database's own form of the name is kept, so later field calls do not depend on how the
  // caller wrote it.
  name_ = db_->CanonicalName(name);
  isNew_ = false;
  open_ = true;
}

std::vector<FieldInfo> CTableDef::Fields() const {
  RequireOpen();
  if (isNew_) return pending_.fields;
  // The columns are read afresh on each call, so a field just added or dropped shows at once.
  // Ordinals count from 0 in column order.
  std::vector<FieldInfo> out;
  int i = 0;
  for (const db::ColumnInfo& c : db_->Columns(name_)) out.push_back(FromColumn(c, i++));
  return out;
}

int CTableDef::GetFieldCount() const { return static_cast<int>(Fields().size()); }

FieldInfo CTableDef::GetFieldInfo(int index) const {
  std::vector<FieldInfo> fields = Fields();
  if (index < 0 || index >= static_cast<int>(fields.size()))
    throw db::DbError(db::errc::kItemNotFound, "Item not found in this collection.");
  return fields[static_cast<std::size_t>(index)];
}

// Letter case and brackets around the requested name do not matter: "[Value]" finds a field called
// "value".
FieldInfo CTableDef::GetFieldInfo(const std::string& name) const {
  for (const FieldInfo& f : Fields())
    if (platform::IEquals(f.name, db::StripBrackets(name))) return f;
  throw db::DbError(db::errc::kItemNotFound, "Item not found in this collection.");
}

void CTableDef::CreateField(const FieldInfo& field) {
  RequireOpen();
  if (isNew_) {
    for (const FieldInfo& f : pending_.fields)
      if (platform::IEquals(f.name, field.name))
        throw db::DbError(db::errc::kFieldExists, "Can't define field more than once.");
    FieldInfo f = field;
    // The caller's ordinal is replaced by the position in the list, so the third field added gets
    // 2.
    f.ordinalPosition = static_cast<int>(pending_.fields.size());
    pending_.fields.push_back(f);
    return;
  }
  db_->AddField(name_, field);
}

void CTableDef::DeleteField(const std::string& name) {
  RequireOpen();
  if (isNew_) {
    auto it = std::find_if(pending_.fields.begin(), pending_.fields.end(),
                           [&](const FieldInfo& f) { return platform::IEquals(f.name, name); });
    if (it == pending_.fields.end())
      throw db::DbError(db::errc::kItemNotFound, "Item not found in this collection.");
    pending_.fields.erase(it);
    return;
  }
  db_->DropField(name_, name);
}

void CTableDef::Append() {
  RequireOpen();
  if (!isNew_) throw db::DbError(db::errc::kTableExists, "Table '" + name_ + "' already exists.");
  db_->CreateTable(pending_);
  // Reached only when the table was created. If CreateTable throws, the definition stays new and
  // keeps its fields, so Append can be called again.
  isNew_ = false;
}

void InitFieldInfo(FieldInfo& info) {
  info = FieldInfo{};
  info.type = -1;
  info.size = 0;
  info.attributes = db::kFieldUpdatable;
  info.ordinalPosition = 0;
  info.required = false;
  info.allowZeroLength = false;
}

// Only "item not found" counts as absent. Any other DbError, or running out of memory, answers
// true, while a null definition answers false.
bool FieldExists(CTableDef* tableDef, const std::string& name) {
  if (!tableDef) return false;
  try {
    tableDef->GetFieldInfo(name);
  } catch (const db::DbError& e) {
    return e.code() != db::errc::kItemNotFound;
  } catch (const std::bad_alloc&) {
  }
  return true;
}

bool TableExists(db::Database* db, const std::string& name) {
  if (!db || !db->IsOpen()) return false;
  try {
    return !db->CanonicalName(name).empty();
  } catch (const db::DbError&) {
    return false;
  }
}

bool CreateFieldFromInfo(CTableDef* tableDef, const FieldInfo& info) {
  if (!tableDef) return false;
  // Checked here so that a duplicate gets its own message instead of the general exception text.
  if (FieldExists(tableDef, info.name)) {
    Show("A field by that name already exists.");
    return false;
  }
  return Guarded([&] { tableDef->CreateField(info); }, "Couldn't create field--Exception: ",
                 "Failed to create field--Memory exception thrown.");
}

bool GetFieldInfoAt(CTableDef* tableDef, FieldInfo& info, int index, bool report) {
  if (!tableDef) return false;
  return Guarded([&] { info = tableDef->GetFieldInfo(index); },
                 "Couldn't get information on field--Exception: ",
                 "Failed to get info on field--Memory exception thrown.", report);
}

bool DeleteFieldByName(CTableDef* tableDef, const std::string& name) {
  if (!tableDef) return false;
  return Guarded([&] { tableDef->DeleteField(name); }, "Couldn't delete the field--Exception: ",
                 "Failed to delete the field--Memory exception thrown.");
}

bool CreateTableDef(db::Database* db, CTableDef*& out, const std::string& name) {
  if (!db) return false;
  if (TableExists(db, name)) {
    Show("A table by that name already exists.");
    return false;
  }
  // Kept outside the lambda so that the failure path can free the object when Create throws. If
  // the allocation itself fails, def is still null and deleting it does nothing.
  CTableDef* def = nullptr;
  bool ok = Guarded(
      [&] {
        def = new CTableDef(db);
        out = def;
        def->Create(name);
      },
      "Couldn't create tabledef--Exception: ",
      "Failed to create tabledef--Memory exception thrown.");
  if (!ok) {
    delete def;
    // Clears the pointer handed out inside the lambda, which would otherwise point at the deleted
    // object. The early returns above leave out as the caller set it.
    out = nullptr;
  }
  return ok;
}

bool OpenTableDef(db::Database* db, CTableDef*& out, const std::string& name) {
  if (!db) return false;
  CTableDef* def = nullptr;
  bool ok = Guarded(
      [&] {
        def = new CTableDef(db);
        out = def;
        def->Open(name);
      },
      "Couldn't open tabledef--Exception: ", "Failed to open tabledef--Memory exception thrown.");
  if (!ok) {
    delete def;
    out = nullptr;
  }
  return ok;
}

bool AppendTableDef(db::Database* db, CTableDef* tableDef) {
  if (!db) return false;
  return Guarded(
      [&] {
        // Thrown inside the guard so that a null definition is reported to the user, whereas a
        // null database just answers false.
        if (!tableDef) throw db::DbError(db::errc::kInvalidOperation, "Invalid operation.");
        tableDef->Append();
      },
      "Couldn't append TableDef--Exception: ",
      "Failed to append tabledef--Memory exception thrown.");
}

bool GetTableDefInfoByName(db::Database* db, db::TableInfo& info, const std::string& name,
                           bool report) {
  if (!db) return false;
  return Guarded(
      [&] {
        // The lookup comes first, so a missing name fails before info is assigned and the caller's
        // copy stays unchanged.
        if (!db->TableExists(name))
          throw db::DbError(db::errc::kItemNotFound, "Item not found in this collection.");
        info = db->GetTableInfo(name);
      },
      "Couldn't get information on table--Exception: ",
      "Failed to get info on table--Memory exception thrown.", report);
}

void DeleteTable(db::Database* db, const std::string& name) {
  // Deleting a table that is not there does nothing and shows no message. A failed drop is shown,
  // but the caller gets no result to test.
  if (!db || !db->IsOpen() || !db->TableExists(name)) return;
  Guarded([&] { db->DropTable(name); }, "Couldn't delete the table--Exception: ",
          "Failed to delete the table--Memory exception thrown.");
}

}  // namespace kettrin
