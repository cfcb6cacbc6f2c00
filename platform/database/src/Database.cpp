#include "platform/Database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "Statement.h"
#include "platform/DbCondition.h"
#include "platform/NumberText.h"
#include "platform/Recordset.h"
#include "platform/Text.h"

namespace platform::db {

namespace {

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Index names are global in SQLite and per table in the old engine: the SQLite name is
// "<table>:<index>".
std::string SqliteIndexName(std::string_view table, std::string_view index) {
  return std::string(table) + ":" + std::string(index);
}

// A default value given as text, rendered as an SQL literal made by us: numbers are
// re-formatted from their parsed value and anything else becomes a quoted text literal.
std::string DefaultLiteral(std::string_view text) {
  std::string t = StripBrackets(text);
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"')
    return QuoteText(t.substr(1, t.size() - 2));
  if (IEquals(t, "true") || IEquals(t, "yes")) return "1";
  if (IEquals(t, "false") || IEquals(t, "no")) return "0";
  if (!t.empty()) {
    char* end = nullptr;
    long long v = std::strtoll(t.c_str(), &end, 10);
    if (end && *end == '\0') return std::to_string(v);
    std::size_t used = 0;
    double d = ParseDouble(t, &used);
    if (used == t.size()) return FormatC("%.17g", d);
  }
  return QuoteText(t);
}

Value ParseDefault(const Value& dflt) {
  if (dflt.IsNull()) return Value();
  std::string t = dflt.AsText();
  if (t.size() >= 2 && t.front() == '\'' && t.back() == '\'') {
    std::string out;
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
      out += t[i];
      if (t[i] == '\'' && i + 2 < t.size() && t[i + 1] == '\'') ++i;
    }
    return Value(out);
  }
  if (IEquals(t, "TRUE")) return Value(1);
  if (IEquals(t, "FALSE")) return Value(0);
  if (IEquals(t, "NULL")) return Value();
  char* end = nullptr;
  long long v = std::strtoll(t.c_str(), &end, 10);
  if (!t.empty() && end && *end == '\0') return Value(static_cast<std::int64_t>(v));
  std::size_t used = 0;
  double d = ParseDouble(t, &used);
  if (!t.empty() && used == t.size()) return Value(d);
  return Value();  // an expression such as CURRENT_TIMESTAMP: filled in by SQLite
}

}  // namespace

std::string DeclaredType(FieldType type, std::int64_t size) {
  switch (type) {
    case FieldType::Boolean:
      return "BOOLEAN";
    case FieldType::Byte:
      return "TINYINT";
    case FieldType::Integer:
      return "SMALLINT";
    case FieldType::Long:
      return "INTEGER";
    case FieldType::Double:
      return "DOUBLE";
    case FieldType::DateTime:
      return "DATETIME";
    case FieldType::Memo:
      return "LONGTEXT";
    case FieldType::Text:
    case FieldType::Unset:
      break;
  }
  return size > 0 ? "TEXT(" + std::to_string(size) + ")" : "TEXT";
}

void ParseDeclaredType(std::string_view declared, FieldType& type, std::int64_t& size) {
  const std::string d = AsciiUpper(declared);
  size = 0;
  auto has = [&](const char* s) { return d.find(s) != std::string::npos; };
  if (d == "BOOLEAN" || has("BOOL") || d == "BIT") {
    type = FieldType::Boolean;
  } else if (d == "TINYINT" || d == "BYTE") {
    type = FieldType::Byte;
  } else if (d == "SMALLINT" || d == "SHORT") {
    type = FieldType::Integer;
  } else if (has("INT")) {
    type = FieldType::Long;
  } else if (has("LONGTEXT") || has("MEMO") || has("CLOB")) {
    type = FieldType::Memo;
  } else if (has("CHAR") || has("TEXT")) {
    type = FieldType::Text;
    auto open = d.find('(');
    if (open != std::string::npos) size = std::strtoll(d.c_str() + open + 1, nullptr, 10);
  } else if (has("REAL") || has("FLOA") || has("DOUB")) {
    type = FieldType::Double;
  } else if (has("DATE") || has("TIME")) {
    type = FieldType::DateTime;
  } else {
    type = FieldType::Text;
  }
}

Database::Database() = default;

Database::~Database() {
  Close();
  for (Recordset* rs : recordsets_) rs->DetachFromDatabase();
}

void Database::OpenFile(const std::string& path, int flags) {
  Close();
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close_v2(db);
    if (!FileExists(path))
      throw DbError(errc::kFileNotFound, "Could not find file '" + path + "'.");
    throw DbError(errc::kGeneric, "Couldn't open file '" + path + "'.");
  }
  db_ = db;
  path_ = path;
  readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
  sqlite3_busy_timeout(db_, 2000);
  sqlite3_extended_result_codes(db_, 1);
  // Reading the catalogue proves the file is a database.
  rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    int primary = rc & 0xff;
    Close();
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
      throw DbError(errc::kNotADatabase, "Unrecognized database format '" + path + "'.");
    throw DbError(errc::kGeneric, "Couldn't open file '" + path + "'.");
  }
}

void Database::Open(const std::string& path, OpenMode mode) {
  if (!FileExists(path)) throw DbError(errc::kFileNotFound, "Could not find file '" + path + "'.");
  OpenFile(path, mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
  if (mode == OpenMode::ReadWrite && readOnly_) {
    Close();
    throw DbError(errc::kReadOnly, "The database '" + path + "' can only be opened read-only.");
  }
}

void Database::Create(const std::string& path) {
  if (FileExists(path)) throw DbError(errc::kTableExists, "Database already exists.");
  OpenFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void Database::Close() {
  for (Recordset* rs : std::vector<Recordset*>(recordsets_)) rs->Close();
  statements_.clear();
  InvalidateCatalog();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  depth_ = 0;
  readOnly_ = false;
}

void Database::AttachRecordset(Recordset* rs) {
  if (std::find(recordsets_.begin(), recordsets_.end(), rs) == recordsets_.end())
    recordsets_.push_back(rs);
}

void Database::DetachRecordset(Recordset* rs) {
  recordsets_.erase(std::remove(recordsets_.begin(), recordsets_.end(), rs), recordsets_.end());
}

void Database::RequireOpen() const {
  if (!db_) throw DbError(errc::kNotOpen, "The database is not open.");
}

[[noreturn]] void Database::Fail(int rc, std::string_view what) const {
  int primary = rc & 0xff;
  std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
    throw DbError(errc::kDuplicateKey,
                  "The changes you requested to the table were not successful because they would "
                  "create duplicate values in the index, primary key, or relationship.");
  if (rc == SQLITE_CONSTRAINT_NOTNULL)
    throw DbError(errc::kNotNull, "A required field cannot contain a Null value (" + msg + ").");
  if (primary == SQLITE_READONLY)
    throw DbError(errc::kReadOnly, "Cannot update.  Database or object is read-only.");
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    throw DbError(errc::kLocked, "Couldn't update; currently locked.");
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
    throw DbError(errc::kNotADatabase, "Unrecognized database format '" + path_ + "'.");
  throw DbError(errc::kGeneric, std::string(what) + ": " + msg);
}

Statement& Database::Prepare(const std::string& sql) {
  RequireOpen();
  auto it = statements_.find(sql);
  if (it != statements_.end()) return *it->second;
  auto stmt = std::make_unique<Statement>(*this, sql);
  return *statements_.emplace(sql, std::move(stmt)).first->second;
}

std::unique_ptr<Statement> Database::PrepareOnce(const std::string& sql) {
  RequireOpen();
  return std::make_unique<Statement>(*this, sql);
}

void Database::Exec(const std::string& sql) {
  RequireOpen();
  InvalidateCatalog();
  char* err = nullptr;
  int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
  sqlite3_free(err);
  if (rc != SQLITE_OK) Fail(sqlite3_extended_errcode(db_), "Definition failed");
}

void Database::InvalidateCatalog() const { catalog_.clear(); }

const Database::SourceInfo* Database::Lookup(std::string_view name) const {
  RequireOpen();
  // Definitions made through this object drop the cache; a schema change made by another
  // connection is seen after the database is opened again.
  Database* self = const_cast<Database*>(this);
  std::string bare = StripBrackets(name);
  std::string key = AsciiLower(bare);
  auto it = catalog_.find(key);
  if (it != catalog_.end()) return &it->second;
  SourceInfo info;
  {
    StatementScope s(
        self->Prepare("SELECT name, type FROM sqlite_master WHERE type IN ('table','view') AND "
                      "name = ?1 COLLATE NOCASE "
                      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    s->Bind({Value(bare)});
    if (!s->Step()) return nullptr;
    info.name = s->Column(0).AsText();
    info.view = s->Column(1).AsText() == "view";
  }
  StatementScope s(self->Prepare(
      "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1) ORDER BY cid"));
  s->Bind({Value(info.name)});
  while (s->Step()) {
    ColumnInfo c;
    c.name = s->Column(0).AsText();
    ParseDeclaredType(s->Column(1).AsText(), c.type, c.size);
    c.notNull = s->Column(2).AsInt64() != 0;
    c.defaultValue = ParseDefault(s->Column(3));
    c.primaryKey = !info.view && s->Column(4).AsInt64() != 0 && c.type == FieldType::Long;
    c.autoIncrement = c.primaryKey;  // an integer key is SQLite's rowid: the engine numbers it
    info.columns.push_back(std::move(c));
  }
  return &catalog_.emplace(key, std::move(info)).first->second;
}

std::string Database::CanonicalName(std::string_view name) const {
  const SourceInfo* info = Lookup(name);
  return info ? info->name : std::string();
}

bool Database::TableExists(std::string_view name) const {
  const SourceInfo* info = Lookup(name);
  return info && !info->view;
}

bool Database::QueryExists(std::string_view name) const {
  const SourceInfo* info = Lookup(name);
  return info && info->view;
}

std::vector<std::string> Database::TableNames() const {
  RequireOpen();
  std::vector<std::string> out;
  StatementScope s(const_cast<Database*>(this)->Prepare(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
      "ESCAPE '\\' ORDER BY name COLLATE NOCASE"));
  s->Bind({});
  while (s->Step()) out.push_back(s->Column(0).AsText());
  return out;
}

std::vector<std::string> Database::QueryNames() const {
  RequireOpen();
  std::vector<std::string> out;
  StatementScope s(const_cast<Database*>(this)->Prepare(
      "SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name COLLATE NOCASE"));
  s->Bind({});
  while (s->Step()) out.push_back(s->Column(0).AsText());
  return out;
}

std::vector<ColumnInfo> Database::Columns(std::string_view source) const {
  const SourceInfo* info = Lookup(source);
  if (!info)
    throw DbError(errc::kItemNotFound,
                  "Item not found in this collection (" + StripBrackets(source) + ").");
  return info->columns;
}

std::vector<IndexInfo> Database::Indexes(std::string_view table) const {
  const SourceInfo* info = Lookup(table);
  if (!info || info->view)
    throw DbError(errc::kItemNotFound,
                  "Item not found in this collection (" + StripBrackets(table) + ").");
  if (!info->indexesLoaded) {
    std::vector<IndexInfo> loaded = LoadIndexes(*info);
    SourceInfo& cached = catalog_[AsciiLower(info->name)];
    cached.indexes = std::move(loaded);
    cached.indexesLoaded = true;
    return cached.indexes;
  }
  return info->indexes;
}

std::vector<IndexInfo> Database::LoadIndexes(const SourceInfo& source) const {
  const std::string name = source.name;
  std::string pk;
  for (const ColumnInfo& c : source.columns)
    if (c.primaryKey) pk = c.name;
  std::vector<IndexInfo> out;
  std::vector<std::pair<std::string, bool>> list;
  {
    StatementScope s(const_cast<Database*>(this)->Prepare(
        "SELECT name, \"unique\" FROM pragma_index_list(?1) ORDER BY seq"));
    s->Bind({Value(name)});
    while (s->Step()) list.emplace_back(s->Column(0).AsText(), s->Column(1).AsInt64() != 0);
  }
  std::string prefix = AsciiLower(name) + ":";
  for (auto& [sqlName, unique] : list) {
    if (AsciiLower(sqlName).rfind(prefix, 0) != 0) continue;  // SQLite's own automatic indexes
    IndexInfo info;
    info.name = sqlName.substr(prefix.size());
    info.unique = unique;
    StatementScope s(const_cast<Database*>(this)->Prepare(
        "SELECT name FROM pragma_index_info(?1) ORDER BY seqno"));
    s->Bind({Value(sqlName)});
    while (s->Step()) info.columns.push_back(s->Column(0).AsText());
    info.primary = info.columns.size() == 1 && !pk.empty() && IEquals(info.columns.front(), pk);
    out.push_back(std::move(info));
  }
  auto it = computedIndexes_.find(AsciiLower(name));
  if (it != computedIndexes_.end()) {
    for (auto& [index, keySql] : it->second) {
      IndexInfo info;
      info.name = index;
      info.keySql = keySql;
      out.push_back(std::move(info));
    }
  }
  std::sort(out.begin(), out.end(),
            [](const IndexInfo& a, const IndexInfo& b) { return ILess(a.name, b.name); });
  return out;
}

TableInfo Database::GetTableInfo(std::string_view name) const {
  std::string canonical = CanonicalName(name);
  if (canonical.empty())
    throw DbError(errc::kItemNotFound,
                  "Item not found in this collection (" + StripBrackets(name) + ").");
  TableInfo info;
  info.name = canonical;
  info.isQuery = QueryExists(canonical);
  info.updatable = !info.isQuery && !readOnly_;
  info.fieldCount = static_cast<int>(Columns(canonical).size());
  StatementScope s(
      const_cast<Database*>(this)->Prepare("SELECT count(*) FROM " + QuoteIdentifier(canonical)));
  s->Bind({});
  if (s->Step()) info.recordCount = s->Column(0).AsInt64();
  return info;
}

std::vector<std::vector<Value>> Database::PragmaRows(std::string_view pragma,
                                                     std::string_view name) const {
  RequireOpen();
  if (pragma != "table_info" && pragma != "index_list" && pragma != "index_info")
    throw DbError(errc::kInvalidOperation, "Unsupported catalogue request.");
  std::vector<std::vector<Value>> rows;
  StatementScope s(
      const_cast<Database*>(this)->Prepare("SELECT * FROM pragma_" + std::string(pragma) + "(?1)"));
  s->Bind({Value(StripBrackets(name))});
  while (s->Step()) {
    std::vector<Value> row;
    for (int i = 0; i < s->ColumnCount(); ++i) row.push_back(s->Column(i));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string Database::FieldSql(const FieldInfo& f) const {
  if (f.name.empty()) throw DbError(errc::kGeneric, "A field must have a name.");
  FieldType type = static_cast<FieldType>(f.type);
  switch (type) {
    case FieldType::Boolean:
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Double:
    case FieldType::DateTime:
    case FieldType::Text:
    case FieldType::Memo:
      break;
    default:
      throw DbError(errc::kGeneric, "Invalid field data type for field '" + f.name + "'.");
  }
  std::string sql = QuoteIdentifier(f.name) + " " + DeclaredType(type, f.size);
  if (f.attributes & kFieldAutoIncrement) {
    if (type != FieldType::Long)
      throw DbError(errc::kGeneric, "Only a Long field can be a counter ('" + f.name + "').");
    sql += " PRIMARY KEY AUTOINCREMENT";
  }
  if (f.required) sql += " NOT NULL";
  if (!f.defaultValue.empty()) sql += " DEFAULT " + DefaultLiteral(f.defaultValue);
  if (type == FieldType::Text || type == FieldType::Memo) sql += " COLLATE NOCASE";
  return sql;
}

void Database::CreateTable(const TableDef& def) {
  RequireOpen();
  std::string name = StripBrackets(def.name);
  if (name.empty()) throw DbError(errc::kGeneric, "A table must have a name.");
  if (!CanonicalName(name).empty())
    throw DbError(errc::kTableExists, "Table '" + name + "' already exists.");
  if (def.fields.empty()) throw DbError(errc::kGeneric, "Table '" + name + "' has no fields.");
  std::string sql = "CREATE TABLE " + QuoteIdentifier(name) + " (";
  for (std::size_t i = 0; i < def.fields.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j)
      if (IEquals(def.fields[j].name, def.fields[i].name))
        throw DbError(errc::kFieldExists, "Can't define field more than once.");
    if (i) sql += ", ";
    sql += FieldSql(def.fields[i]);
  }
  sql += ")";
  Transaction t(*this);
  Exec(sql);
  for (const IndexDef& index : def.indexes) CreateIndex(name, index);
  t.Commit();
}

void Database::CreateIndex(std::string_view table, const IndexDef& index) {
  std::string name = CanonicalName(table);
  if (name.empty() || !TableExists(name))
    throw DbError(errc::kItemNotFound,
                  "Item not found in this collection (" + StripBrackets(table) + ").");
  if (index.name.empty() || index.columns.empty())
    throw DbError(errc::kGeneric, "An index needs a name and at least one field.");
  std::vector<ColumnInfo> cols = Columns(name);
  std::string list;
  for (const std::string& c : index.columns) {
    std::string bare = StripBrackets(c);
    auto it = std::find_if(cols.begin(), cols.end(),
                           [&](const ColumnInfo& ci) { return IEquals(ci.name, bare); });
    if (it == cols.end())
      throw DbError(errc::kItemNotFound, "Item not found in this collection (" + bare + ").");
    if (!list.empty()) list += ", ";
    list += QuoteIdentifier(it->name);
  }
  Exec(std::string("CREATE ") + (index.unique || index.primary ? "UNIQUE " : "") + "INDEX " +
       QuoteIdentifier(SqliteIndexName(name, index.name)) + " ON " + QuoteIdentifier(name) + " (" +
       list + ")");
}

void Database::AddField(std::string_view table, const FieldInfo& field) {
  std::string name = CanonicalName(table);
  if (name.empty() || !TableExists(name))
    throw DbError(errc::kItemNotFound,
                  "Item not found in this collection (" + StripBrackets(table) + ").");
  for (const ColumnInfo& c : Columns(name))
    if (IEquals(c.name, field.name))
      throw DbError(errc::kFieldExists, "Can't define field more than once.");
  if (field.attributes & kFieldAutoIncrement)
    throw DbError(errc::kInvalidOperation,
                  "A counter field can't be added to a table that exists.");
  if (field.required && field.defaultValue.empty())
    throw DbError(errc::kInvalidOperation,
                  "A required field added to a table needs a default value.");
  Exec("ALTER TABLE " + QuoteIdentifier(name) + " ADD COLUMN " + FieldSql(field));
}

void Database::DropField(std::string_view table, std::string_view field) {
  std::string name = CanonicalName(table);
  if (name.empty() || !TableExists(name))
    throw DbError(errc::kItemNotFound,
                  "Item not found in this collection (" + StripBrackets(table) + ").");
  std::string bare = StripBrackets(field);
  std::string found;
  for (const ColumnInfo& c : Columns(name))
    if (IEquals(c.name, bare)) found = c.name;
  if (found.empty())
    throw DbError(errc::kItemNotFound, "Item not found in this collection (" + bare + ").");
  Exec("ALTER TABLE " + QuoteIdentifier(name) + " DROP COLUMN " + QuoteIdentifier(found));
}

void Database::DropTable(std::string_view table) {
  std::string name = CanonicalName(table);
  if (name.empty() || !TableExists(name))
    throw DbError(errc::kItemNotFound,
                  "Item not found in this collection (" + StripBrackets(table) + ").");
  for (Recordset* rs : std::vector<Recordset*>(recordsets_))
    if (rs->IsOpen() && IEquals(rs->GetSourceName(), name)) rs->Close();
  Exec("DROP TABLE " + QuoteIdentifier(name));
}

void Database::ExecuteDefinition(std::string_view trustedSql) { Exec(std::string(trustedSql)); }

std::string Database::ViewSql(std::string_view name) const {
  RequireOpen();
  StatementScope s(const_cast<Database*>(this)->Prepare(
      "SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?1 COLLATE NOCASE"));
  s->Bind({Value(StripBrackets(name))});
  return s->Step() ? s->Column(0).AsText() : std::string();
}

void Database::RegisterComputedIndex(std::string_view table, std::string_view index,
                                     std::string_view trustedKeySql) {
  computedIndexes_[AsciiLower(StripBrackets(table))][std::string(index)] =
      std::string(trustedKeySql);
  InvalidateCatalog();
}

void Database::RegisterQueryParameter(std::string_view query, std::string_view parameter,
                                      std::string_view column) {
  queryParameters_[AsciiLower(StripBrackets(query))][AsciiLower(parameter)] = std::string(column);
}

std::string Database::QueryParameterColumn(std::string_view query,
                                           std::string_view parameter) const {
  auto q = queryParameters_.find(AsciiLower(StripBrackets(query)));
  if (q == queryParameters_.end()) return {};
  auto p = q->second.find(AsciiLower(parameter));
  return p == q->second.end() ? std::string() : p->second;
}

void Database::BeginTrans() {
  RequireOpen();
  if (depth_ == 0)
    Exec("BEGIN");
  else
    Exec("SAVEPOINT zx_" + std::to_string(depth_));
  ++depth_;
}

void Database::CommitTrans() {
  RequireOpen();
  if (depth_ == 0) throw DbError(errc::kInvalidOperation, "Commit without a transaction.");
  if (depth_ == 1) {
    Exec("COMMIT");
  } else {
    Exec("RELEASE zx_" + std::to_string(depth_ - 1));
  }
  --depth_;
}

void Database::Rollback() {
  RequireOpen();
  if (depth_ == 0) throw DbError(errc::kInvalidOperation, "Rollback without a transaction.");
  --depth_;
  InvalidateCatalog();  // definitions made inside the transaction are gone again
  if (sqlite3_get_autocommit(db_)) {
    // SQLite already rolled the whole transaction back after a severe error.
    depth_ = 0;
    return;
  }
  if (depth_ == 0) {
    Exec("ROLLBACK");
  } else {
    std::string sp = "zx_" + std::to_string(depth_);
    Exec("ROLLBACK TO " + sp + "; RELEASE " + sp);
  }
}

std::int64_t Database::LastInsertId() const {
  RequireOpen();
  return sqlite3_last_insert_rowid(db_);
}

// --- Statement -------------------------------------------------------------------------

Statement::Statement(Database& db, const std::string& sql) : db_(db), sql_(sql) {
  int rc =
      sqlite3_prepare_v2(db.handle(), sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    db.Fail(sqlite3_extended_errcode(db.handle()), "Query failed");
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::Bind(const std::vector<Value>& values) {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  for (std::size_t i = 0; i < values.size(); ++i) {
    int at = static_cast<int>(i + 1);
    const Value& v = values[i];
    int rc = SQLITE_OK;
    switch (v.kind()) {
      case Value::Kind::Null:
        rc = sqlite3_bind_null(stmt_, at);
        break;
      case Value::Kind::Integer:
        rc = sqlite3_bind_int64(stmt_, at, v.AsInt64());
        break;
      case Value::Kind::Real:
        rc = sqlite3_bind_double(stmt_, at, v.AsDouble());
        break;
      case Value::Kind::Text: {
        std::string t = v.AsText();
        rc = sqlite3_bind_text64(stmt_, at, t.data(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
      }
    }
    if (rc != SQLITE_OK) db_.Fail(rc, "Binding failed");
  }
  return *this;
}

bool Statement::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  int ext = sqlite3_extended_errcode(db_.handle());
  sqlite3_reset(stmt_);
  db_.Fail(ext, "Statement failed");
}

Value Statement::Column(int i) const {
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_NULL:
      return Value();
    case SQLITE_INTEGER:
      return Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT:
      return Value(sqlite3_column_double(stmt_, i));
    default: {
      const unsigned char* text = sqlite3_column_text(stmt_, i);
      int n = sqlite3_column_bytes(stmt_, i);
      return Value(std::string(
          reinterpret_cast<const char*>(text ? text : reinterpret_cast<const unsigned char*>("")),
          n));
    }
  }
}

std::string Statement::ColumnName(int i) const {
  const char* n = sqlite3_column_name(stmt_, i);
  return n ? n : "";
}

void Statement::Reset() { sqlite3_reset(stmt_); }

}  // namespace platform::db
