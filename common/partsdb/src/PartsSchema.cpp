/*
 * Turns the declared lists of tables, indexes and queries into a real database, and brings an
 * existing one up to them. The static helpers translate a declaration into a table definition or
 * view statement; creating, repairing and adding single items all go through them, so a column is
 * the same whichever way it arises. Creating and opening both end by registering computed indexes
 * and query parameters with the database object. DumpSchema writes the result as text for
 * comparison.
 */
#include "common/PartsSchema.h"

#include <algorithm>

#include "platform/DbCondition.h"
#include "platform/Text.h"

namespace common {

namespace db = platform::db;

namespace {

using platform::IEquals;

// A key column becomes an auto-increment counter and gets no default. Other columns take the
// declared default; without one, text, memo and date columns have none and all remaining types get
// "0".
db::FieldInfo ToFieldInfo(const PartsColumn& c) {
  db::FieldInfo f;
  f.name = c.name;
  f.type = static_cast<int>(c.type);
  f.size = c.size;
  if (c.flags & kColumnKey) {
    f.attributes |= db::kFieldAutoIncrement | db::kFieldFixed;
  } else if (c.defaultValue) {
    f.defaultValue = c.defaultValue;
  } else if (c.type != db::FieldType::Text && c.type != db::FieldType::Memo &&
             c.type != db::FieldType::DateTime) {
    f.defaultValue = "0";
  }
  return f;
}

// Indexes are part of the definition, so creating a table from it needs no separate index step.
db::TableDef ToTableDef(const PartsTable& t) {
  db::TableDef def;
  def.name = t.name;
  for (const PartsColumn& c : t.columns) def.fields.push_back(ToFieldInfo(c));
  for (const PartsIndex& i : t.indexes) {
    // An index is primary only if its column is the key column and it is named exactly "id" or
    // "PrimaryKey". Column names are compared without case, these two index names with it.
    bool primary = false;
    for (const PartsColumn& c : t.columns)
      if ((c.flags & kColumnKey) && IEquals(c.name, i.column))
        primary = std::string_view(i.name) == "id" || std::string_view(i.name) == "PrimaryKey";
    def.indexes.push_back({i.name, {i.column}, primary, i.unique});
  }
  return def;
}

std::string ViewSql(const PartsQuery& q) {
  return "CREATE VIEW " + db::QuoteIdentifier(q.name) + " AS " + q.selectSql;
}

std::string Cell(const db::Value& v) {
  return v.AsText();  // null as empty, as the sqlite3 tool prints it
}

}  // namespace

// Accepts the name with or without brackets and in any case, so "[eagle pin map]" finds "Eagle Pin
// Map". Null when no such table is declared.
const PartsTable* FindPartsTable(std::string_view name) {
  std::string bare = db::StripBrackets(name);
  for (const PartsTable& t : PartsTables())
    if (IEquals(t.name, bare)) return &t;
  return nullptr;
}

void CreatePartsSchema(db::Database& db) {
  // One transaction for all tables and views: an exception before Commit leaves none of them
  // behind.
  db::Transaction t(db);
  for (const PartsTable& table : PartsTables()) db.CreateTable(ToTableDef(table));
  for (const PartsQuery& q : PartsQueries()) db.ExecuteDefinition(ViewSql(q));
  t.Commit();
}

// Needed after opening as well as after creating, which is why both functions below call it last.
void RegisterPartsQueries(db::Database& db) {
  for (const PartsComputedIndex& i : PartsComputedIndexes())
    db.RegisterComputedIndex(i.table, i.name, i.keySql);
  for (const PartsQueryParameter& p : PartsQueryParameters())
    db.RegisterQueryParameter(p.query, p.parameter, p.column);
}

void CreatePartsDatabase(db::Database& db, const std::string& path) {
  db.Create(path);
  try {
    CreatePartsSchema(db);
  } catch (...) {
    // The caller gets the original exception and a closed database, not an open one without its
    // schema.
    db.Close();
    throw;
  }
  RegisterPartsQueries(db);
}

void OpenPartsDatabase(db::Database& db, const std::string& path, db::OpenMode mode) {
  db.Open(path, mode);
  RegisterPartsQueries(db);
}

// False means the name isn't declared and nothing was done. Errors from the creation itself come
// as exceptions.
bool CreatePartsTable(db::Database& db, std::string_view table) {
  const PartsTable* t = FindPartsTable(table);
  if (!t) return false;
  db.CreateTable(ToTableDef(*t));
  return true;
}

// True only if the column was added. False covers an undeclared table, an undeclared column and a
// column that is already there, so a repeated call does no harm.
bool AddPartsColumn(db::Database& db, std::string_view table, std::string_view column) {
  const PartsTable* t = FindPartsTable(table);
  if (!t) return false;
  const auto c = std::find_if(t->columns.begin(), t->columns.end(),
                              [&](const PartsColumn& pc) { return IEquals(pc.name, column); });
  if (c == t->columns.end()) return false;
  const std::vector<db::ColumnInfo> have = db.Columns(t->name);
  if (std::any_of(have.begin(), have.end(),
                  [&](const db::ColumnInfo& h) { return IEquals(h.name, c->name); }))
    return false;
  // Uses the declared spelling of both names, not the caller's.
  db.AddField(t->name, ToFieldInfo(*c));
  return true;
}

// Adds what the file lacks and returns how many items that was; nothing is removed or altered, and
// a second run returns 0 unless something had to be skipped and became possible since. A new table
// counts as one item whatever its columns and indexes.
int AddMissingSchemaItems(db::Database& db) {
  int added = 0;
  db::Transaction t(db);
  for (const PartsTable& table : PartsTables()) {
    if (!db.TableExists(table.name)) {
      db.CreateTable(ToTableDef(table));
      ++added;
      // The new table already has its columns and indexes from the definition.
      continue;
    }
    std::vector<db::ColumnInfo> have = db.Columns(table.name);
    for (const PartsColumn& c : table.columns) {
      if (c.flags & kColumnKey) continue;  // a counter can't be added to a filled table
      bool found = std::any_of(have.begin(), have.end(),
                               [&](const db::ColumnInfo& h) { return IEquals(h.name, c.name); });
      if (!found) {
        db.AddField(table.name, ToFieldInfo(c));
        ++added;
      }
    }
    // Read again because the loop above may have added columns that the indexes below need.
    have = db.Columns(table.name);
    std::vector<db::IndexInfo> indexes = db.Indexes(table.name);
    db::TableDef def = ToTableDef(table);
    for (const db::IndexDef& ix : def.indexes) {
      bool found = std::any_of(indexes.begin(), indexes.end(),
                               [&](const db::IndexInfo& i) { return i.name == ix.name; });
      bool columnThere = std::any_of(have.begin(), have.end(), [&](const db::ColumnInfo& h) {
        return IEquals(h.name, ix.columns.front());
      });
      // An index is skipped if its column is absent, which happens when a missing key column was
      // passed over above. Creating it would fail and undo the whole run.
      if (!found && columnThere) {
        db.CreateIndex(table.name, ix);
        ++added;
      }
    }
  }
  for (const PartsQuery& q : PartsQueries()) {
    // Only the name is checked; an existing query keeps its own SQL.
    if (!db.QueryExists(q.name)) {
      db.ExecuteDefinition(ViewSql(q));
      ++added;
    }
  }
  t.Commit();
  return added;
}

// Lists tables and views with their columns and, for tables, their indexes. Everything is sorted
// by name without regard to case, so two files with the same schema give the same text even if
// their items were created in a different order.
std::string DumpSchema(db::Database& db) {
  struct Item {
    std::string name;
    bool view;
  };
  std::vector<Item> items;
  for (const std::string& n : db.TableNames()) items.push_back({n, false});
  for (const std::string& n : db.QueryNames()) items.push_back({n, true});
  std::sort(items.begin(), items.end(),
            [](const Item& a, const Item& b) { return platform::ILess(a.name, b.name); });
  std::string out;
  for (const Item& item : items) {
    out += (item.view ? "view " : "table ") + item.name + "\n";
    for (const auto& row : db.PragmaRows("table_info", item.name)) {
      out += " ";
      for (std::size_t i = 0; i < row.size(); ++i) out += (i ? "|" : "") + Cell(row[i]);
      out += "\n";
    }
    // Views have no indexes of their own.
    if (item.view) continue;
    auto list = db.PragmaRows("index_list", item.name);
    // Element 1 of an index_list row is the index name.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
      return platform::ILess(a[1].AsText(), b[1].AsText());
    });
    for (const auto& ix : list) {
      // seq|name|unique|origin|partial; seq depends on creation order and is left out.
      out += " index " + Cell(ix[1]) + "|unique=" + Cell(ix[2]) + "|";
      // Element 2 of an index_info row is the column name. An index on columns a and b ends in
      // "a,b", in index order, which matters and so isn't sorted.
      auto cols = db.PragmaRows("index_info", ix[1].AsText());
      for (std::size_t i = 0; i < cols.size(); ++i) out += (i ? "," : "") + Cell(cols[i][2]);
      out += "\n";
    }
  }
  return out;
}

}  // namespace common
