/*
 * Builds the small table that the database tests share and adds rows to it, through the same
 * definition and record-set calls that are under test. Column positions, defaults and row order
 * expected in the tests follow from here, so a change must be matched there.
 */
#pragma once
#include <string>

#include "platform/Database.h"
#include "platform/Recordset.h"
#include "platform/TestSupport.h"

namespace dbtest {

namespace db = platform::db;

inline db::FieldInfo Field(const char* name, db::FieldType type, int size = 0,
                           const char* dflt = "", bool key = false) {
  db::FieldInfo f;
  f.name = name;
  f.type = static_cast<int>(type);
  f.size = size;
  f.defaultValue = dflt;
  if (key) f.attributes |= db::kFieldAutoIncrement;
  return f;
}

// A small models table: id key, Name (unique index "Name"), Description, parentID
// (index "parentID"), digital Class (default -1), modelText.
inline void MakeModels(db::Database& d) {
  db::TableDef t;
  t.name = "Models";
  t.fields = {Field("id", db::FieldType::Long, 0, "", true),
              Field("Name", db::FieldType::Text, 50),
              Field("Description", db::FieldType::Text, 100),
              Field("parentID", db::FieldType::Long, 0, "0"),
              Field("digital Class", db::FieldType::Integer, 0, "-1"),
              Field("modelText", db::FieldType::Memo),
              Field("flag", db::FieldType::Boolean, 0, "True")};
  // The two flags are primary and unique. parentID has neither, so several rows can share a
  // parent.
  t.indexes = {{"id", {"id"}, true, true},
               {"Name", {"Name"}, false, true},
               {"parentID", {"parentID"}, false, false}};
  d.CreateTable(t);
}

// Returns the id of the new row, which is known only after Update has stored it. A name already in
// the table makes the call throw a DbError.
inline std::int64_t AddModel(db::Recordset& rs, const std::string& name,
                             const std::string& description, std::int64_t parent = 0) {
  rs.AddNew();
  rs.SetFieldValue("Name", name);
  rs.SetFieldValue("Description", description);
  rs.SetFieldValue("parentID", parent);
  rs.Update();
  return rs.GetLastInsertId();
}

}  // namespace dbtest
