#pragma once
// A real parts database file for the module's tests: made by the schema code in the test's
// temporary folder, then given categories, relations and parts row by row.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "platform/Recordset.h"
#include "platform/TestSupport.h"

namespace zantrax::testing {

class PartsFile {
 public:
  explicit PartsFile(const std::string& name)
      : path((std::filesystem::path(platform::testing::TempDir()) / name).string()) {
    std::filesystem::remove(path);
    common::CreatePartsDatabase(db, path);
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

  // Root, Analog, Passive, Resistor, Capacitor and Digital with IDs 1 to 6; Root>Analog,
  // Analog>Passive, Passive>Resistor, Passive>Capacitor; Digital has no relation.
  void SmallTree() {
    const char* names[] = {"Root", "Analog", "Passive", "Resistor", "Capacitor", "Digital"};
    for (int i = 0; i < 6; ++i) Category(i + 1, names[i]);
    Relation(1, 2);
    Relation(2, 3);
    Relation(3, 4, 0);
    Relation(3, 5, 1);
  }

  std::string path;
  platform::db::Database db;
};

}  // namespace zantrax::testing
