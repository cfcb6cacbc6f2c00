#include "skemora/CCategory.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CCategory, "CElementInList")

CCategory* CCategory::AddChild(std::unique_ptr<CCategory> child) {
  child->parent = this;
  children.push_back(std::move(child));
  return children.back().get();
}

}  // namespace skemora
