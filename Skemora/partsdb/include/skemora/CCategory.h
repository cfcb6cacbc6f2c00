#pragma once
// A node of the parts database's category tree: a category's name, ID and flags, its parent
// and the sub-categories it owns. The circuit text's "category" lists build one (name and ID).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skemora/CElementInList.h"

namespace skemora {

class CCategory : public CElementInList {
  SKEMORA_DECLARE_CLASS(CCategory)

 public:
  CCategory() = default;
  CCategory(std::int32_t categoryID, std::string categoryName)
      : name(std::move(categoryName)), ID(categoryID) {}
  CCategory(const CCategory&) = delete;
  CCategory& operator=(const CCategory&) = delete;

  // Takes the child and becomes its parent.
  CCategory* AddChild(std::unique_ptr<CCategory> child);

  std::vector<std::unique_ptr<CCategory>> children;
  CCategory* parent = nullptr;  // not owned; null at the top
  std::string name;
  std::int32_t open = 0;
  std::int32_t reserved = 0;
  std::int32_t isCategory = 0;
  std::int32_t ID = -1;
};

}  // namespace skemora
