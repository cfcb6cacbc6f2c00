/*
 * Reopens a record set as a table, selects an index and seeks one equal key. Both id seeks share a
 * helper that tries the given index and then PrimaryKey, while the text seek has no fallback and
 * shows an alert. A DbError ends in false, the same answer as for a row not found.
 */
#include "kettrin/RecordSetSeek.h"

#include "platform/Messages.h"

namespace kettrin {

namespace db = platform::db;

void ReopenAsTable(db::Recordset& rs) {
  if (rs.IsOpen()) rs.Close();
  rs.Open(db::OpenType::Table);
}

bool HasIndex(db::Recordset& rs, const std::string& name) {
  for (const db::IndexInfo& info : rs.GetIndexes())
    if (info.name == name) return true;
  return false;
}

namespace {

bool SeekIdThrough(db::Recordset& rs, const std::string& first, std::int64_t id) {
  // Tested before the reopen, so an id such as -1 neither closes nor moves a set the caller has
  // open.
  if (id < 0) {
    platform::Alert(kIdBelowZero);
    return false;
  }
  try {
    ReopenAsTable(rs);
    if (HasIndex(rs, first))
      rs.SetCurrentIndex(first);
    else if (HasIndex(rs, "PrimaryKey"))
      rs.SetCurrentIndex("PrimaryKey");
    else
      return false;
    return rs.Seek(db::SeekOp::Equal, db::Value(id));
  } catch (const db::DbError&) {
    return false;
  }
}

}  // namespace

bool SeekByID(db::Recordset& rs, std::int64_t id) { return SeekIdThrough(rs, "id", id); }

bool SeekByIndexID(db::Recordset& rs, const std::string& index, std::int64_t id) {
  return SeekIdThrough(rs, index, id);
}

bool SeekByIndex(db::Recordset& rs, const std::string& index, const std::string& key) {
  try {
    ReopenAsTable(rs);
    if (!HasIndex(rs, index)) {
      platform::Alert(std::string(kCantFindIndex) + index);
      return false;
    }
    rs.SetCurrentIndex(index);
    return rs.Seek(db::SeekOp::Equal, db::Value(key));
  } catch (const db::DbError&) {
    return false;
  }
}

}  // namespace kettrin
