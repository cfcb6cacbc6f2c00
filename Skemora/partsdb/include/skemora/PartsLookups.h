#pragma once
// Searches over the shared record sets: keyed seeks, ids by name, categories and
// manufacturers by name or id, the category tree, the package list for the current PCB
// program, and table fields. Names reach SQL only as bound values.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Database.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/TableDefs.h"

namespace skemora {

inline constexpr const char* kIdBelowZero = "Error- ID is less than zero";
inline constexpr const char* kNotFoundName = "xxxxx";

// Seeks leave the set open as a table, on the row found, for the caller to read and close.
// A negative id shows "Error- ID is less than zero" and leaves the set alone; database
// failures count as "not found".
bool SeekRecordByID(platform::db::Recordset& rs, std::int64_t id);
// Through the named index, falling back to "PrimaryKey".
bool SeekRecordByKey(platform::db::Recordset& rs, const std::string& index, std::int64_t id);
// Through the named index only, with a text key (a numeric index takes the decimal text).
bool SeekRecordByName(platform::db::Recordset& rs, const std::string& index,
                      const std::string& key);
// Whether the set's table has an index of exactly that name.
bool IndexExists(platform::db::Recordset& rs, const std::string& index);

// Ids by name through the shared sets; -1 when no row matches or nothing is connected.
std::int64_t DeviceNameToPartID(const std::string& deviceName);
std::int64_t SimModelNameToID(const std::string& modelName);
std::int64_t ParamSubDefnNameToID(const std::string& name);
std::int64_t SymbolNameToID(const std::string& symbolName);
std::int64_t SeekSymbolIDByName(const std::string& symbolName, std::int64_t& id);

// The "[File Based Subcircuit]" row of the name: its id and its file contents; -1 (contents
// empty) when there is none or nothing is connected.
std::int64_t FindFileBasedSubcircuitByName(const std::string& name, std::string& contents);
// The same by id: the row's name and contents; an empty name when there is none.
std::string FindFileBasedSubcircuitByID(std::int64_t id, std::string& contents);

// Categories and manufacturers; the name forms store their result in id and return it.
std::int64_t CategoryNameToID(const std::string& name, std::int64_t& id);
std::int64_t GetOrAddCategoryID(const std::string& name, std::int64_t& id);
void CategoryIDtoName(std::int64_t id, std::string& text);
std::int64_t ManufacturerNameToID(const std::string& name, std::int64_t& id);
std::int64_t GetOrAddManufacturerID(const std::string& name, std::int64_t& id);
void ManufacturerIDtoName(std::int64_t id, std::string& text);
// Empties the list and adds every non-empty manufacturer name, in name order.
void FillManufacturerCombo(std::vector<std::string>& combo);

// The category tree: categories linked by [category parents], hanging from the category
// named "root".
class CCategoryPaths {
 public:
  // Reads the categories and their links through the shared sets; failures are passed on.
  void Build();
  void Clear() {
    nodes_.clear();
    rootID_ = -1;
  }
  // The ":"-joined names from the top category below the root down to the category; empty
  // when the id is not in the tree.
  std::string IDToPath(std::int64_t id) const;
  // The id of a ":"-joined path walked from the root (names without regard to case); -1.
  std::int64_t PathToID(const std::string& path) const;

  // The node walks of the module's category lists. Children are visited in the order of their
  // positions; every walk starts below the node given and stays inside the tree.
  std::int64_t RootID() const { return rootID_; }
  bool Contains(std::int64_t id) const { return nodes_.count(id) != 0; }
  // Name and category flag ("bCategory") of a node; "" and false for an id not in the tree.
  std::string NameOf(std::int64_t id) const;
  bool IsCategory(std::int64_t id) const;
  // The direct children of a node, in position order.
  std::vector<std::int64_t> Children(std::int64_t id) const;
  // Every node below the node at any depth, depth first in position order.
  std::vector<std::int64_t> Descendants(std::int64_t id) const;
  // The first node named so (without regard to case) below the node at any depth, depth
  // first; -1 when none.
  std::int64_t FindBelow(std::int64_t id, std::string_view name) const;
  // The root itself or the first node below it named so; -1.
  std::int64_t FindByName(std::string_view name) const;

 private:
  struct Node {
    std::string name;
    bool isCategory = false;
    std::int64_t parent = -1;
    std::vector<std::pair<int, std::int64_t>> children;  // (position, id), by position
  };
  std::map<std::int64_t, Node> nodes_;
  std::int64_t rootID_ = -1;
};

// Table fields.
// Resets a field description: no name, default, rule or text; type unset; size 0;
// updatable; position 0; not required; zero length not allowed.
void InitFieldInfo(platform::db::FieldInfo& field);
// Adds the field to the table. "A field by that name already exists." when it is there;
// "Couldn't create field--Exception: " and the description when the database refuses;
// "Failed to create field--Memory exception thrown." when memory runs out. True when added.
bool CreateTableField(CTableDef* tableDef, const platform::db::FieldInfo& field);

// Splits at the first "//": the text before and the text after (empty when there is none).
void SplitAtDoubleSlash(const std::string& text, std::string& left, std::string& right);

}  // namespace skemora
