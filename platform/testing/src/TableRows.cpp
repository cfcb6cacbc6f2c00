/*
 * Reads the matching rows of a table into memory through a read-only connection of its own, apart
 * from the one that wrote them. The filter is set before the recordset opens; no match gives an
 * empty vector.
 */
#include "platform/TableRows.h"

#include "platform/Database.h"
#include "platform/Recordset.h"

namespace platform::testing {

std::vector<TableRow> ReadTableRows(const std::string& path, const std::string& table, db::Condition where) {
  db::Database reader;
  reader.Open(path, db::OpenMode::ReadOnly);
  db::Recordset rs(&reader);
  rs.m_filter = std::move(where);
  rs.Open(db::OpenType::Dynaset, table);
  std::vector<TableRow> rows;
  for (; !rs.IsEOF(); rs.MoveNext()) {
    TableRow row;
    for (const db::ColumnInfo& c : rs.GetColumns()) row[c.name] = rs.GetFieldValue(c.name);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace platform::testing
