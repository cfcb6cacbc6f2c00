// The database part filter of the CADSTAR mapping dialog.
#include "kettrin/CadstarPartFilter.h"

#include <utility>
#include <vector>

#include "kettrin/CategoryTrees.h"
#include "kettrin/NameLookups.h"
#include "platform/Text.h"

namespace kettrin {

namespace db = platform::db;

bool IsUnspecifiedFilterText(const std::string& text) {
  return text.empty() || platform::IEquals(text, "Unspecified");
}

CadstarPartFilterLookups CadstarPartFilterLookups::Application() {
  CadstarPartFilterLookups lookups;
  lookups.manufacturerID = [](const std::string& name) { return ManufacturerNameToID(name); };
  lookups.symbolID = [](const std::string& name) { return SymbolNameToID(name); };
  lookups.categoryFilter = [](const std::string& path, const std::string& column) {
    std::unique_ptr<CCategoryTree> tree = MakeCategoryTree();
    tree->Build();
    const CCategory* found = tree->FindByName(path);
    return found ? found->GetFilterText(column) : db::Condition();
  };
  return lookups;
}

namespace {

// The clause of a name the lookup found, else one that matches no row: -1 is also what a part
// stored without a manufacturer, symbol or category carries, so comparing with it would list
// exactly those parts for a name the database does not know.
db::Condition IdClause(const char* column, std::int64_t id) {
  return id < 0 ? db::Condition::In(column, {}) : db::Condition::Eq(column, id);
}

}  // namespace

db::Condition BuildCadstarPartFilter(const CadstarPartFilterBoxes& boxes,
                                     const CadstarPartFilterLookups& lookups) {
  std::vector<db::Condition> clauses;
  if (boxes.useTitle && !IsUnspecifiedFilterText(boxes.title))
    clauses.push_back(db::Condition::StartsWith("[Device Name]", boxes.title));
  if (boxes.useManufacturer && !IsUnspecifiedFilterText(boxes.manufacturer))
    clauses.push_back(IdClause("ManufacturerID", lookups.manufacturerID(boxes.manufacturer)));
  if (boxes.useCategory && !IsUnspecifiedFilterText(boxes.category) &&
      !platform::IEquals(boxes.category, "root")) {
    db::Condition category = lookups.categoryFilter(boxes.category, "CategoryID");
    clauses.push_back(category.IsEmpty() ? IdClause("CategoryID", -1) : std::move(category));
  }
  if (boxes.useKeyword && !IsUnspecifiedFilterText(boxes.keyword))
    clauses.push_back(db::Condition::Contains("[Description]", boxes.keyword));
  const std::string symbol(platform::Trim(boxes.symbol));
  if (boxes.useSymbol && !IsUnspecifiedFilterText(symbol))
    clauses.push_back(IdClause("[SymbolID]", lookups.symbolID(symbol)));
  const std::string package(platform::Trim(boxes.package));
  if (boxes.usePackage && !IsUnspecifiedFilterText(package))
    clauses.push_back(db::Condition::Contains("[Package]", package));
  if (boxes.hasModel) clauses.push_back(db::Condition::Gt("[ModelID]", std::int64_t{-1}));
  return db::Condition::And(std::move(clauses));
}

}  // namespace kettrin
