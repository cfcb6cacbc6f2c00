#pragma once
// A real parts database file for the category tree's tests: made by the schema code in the
// test's temporary folder, its categories and [category parents] sets open on it, rows added
// through a record set or through the sqlite3 tool, and read back through the tool.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/CategorySets.h"
#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "platform/Recordset.h"
#include "platform/TestSupport.h"

namespace common::testing {

class CategoryFile {
 public:
  explicit CategoryFile(const std::string& name = "parts.mdb")
      : path((std::filesystem::path(platform::testing::TempDir()) / name).string()) {
    std::filesystem::remove(path);
    CreatePartsDatabase(db, path);
    names.SetDatabase(&db);
    links.SetDatabase(&db);
  }

  void Category(std::int64_t id, const std::string& name, bool bCategory = true,
                bool bOpen = false) {
    Add("categories", {{"id", id}, {"name", name}, {"bCategory", bCategory}, {"bOpen", bOpen}});
  }
  void Relation(std::int64_t parent, std::int64_t child, int position = 0) {
    Add("category parents", {{"parentID", parent}, {"childID", child}, {"position", position}});
  }
  void Part(const std::string& deviceName, std::int64_t categoryID) {
    Add("Parts",
        {{"Device Name", deviceName}, {"CategoryID", categoryID}, {"NameIndex", deviceName}});
  }
  void Add(const char* table,
           const std::vector<std::pair<const char*, platform::db::Value>>& values) {
    platform::db::Recordset rs(&db);
    rs.Open(platform::db::OpenType::Dynaset, table);
    rs.AddNew();
    for (const auto& [column, value] : values) rs.SetFieldValue(column, value);
    rs.Update();
  }

  // Runs SQL on the file through the sqlite3 tool; the rows it prints, "," between columns.
  std::string Sql(const std::string& query) const {
    const std::string command = "sqlite3 -separator , '" + path + "' \"" + query + "\"";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buffer[512];
      while (fgets(buffer, sizeof buffer, p)) out += buffer;
      pclose(p);
    }
    return out;
  }
  std::string Bytes() const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::string path;
  platform::db::Database db;
  CCategoryName names;
  CCategoryRelation links;
};

}  // namespace common::testing
