// Category paths over the application's category tree.
#include <string_view>

#include "kettrin/CategoryTrees.h"

namespace kettrin {

namespace {

// Each ":"-separated component in turn (an empty path is one empty component); the node the
// last step left, or null.
template <typename Step>
CCategory* WalkCategoryPath(const std::string& path, Step step) {
  CCategory* at = nullptr;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find(':', start);
    const std::string_view component =
        std::string_view(path).substr(start, end == std::string::npos ? std::string::npos : end - start);
    at = step(at, component);
    if (end == std::string::npos) return at;
    start = end + 1;
  }
}

}  // namespace

std::int32_t CategoryPathToID(const std::string& path) {
  CCategoryTree& tree = RebuildApplicationCategoryTree();
  CCategory* found = WalkCategoryPath(path, [&tree](CCategory* at, std::string_view component) {
    return at ? at->FindByName(component, at->name) : tree.FindByName(component);
  });
  return found ? found->ID : -1;
}

std::string CategoryPathToName(const std::string& path) {
  CCategoryTree& tree = ApplicationCategoryTree();
  CCategory* found = WalkCategoryPath(path, [&tree](CCategory* at, std::string_view component) {
    return at ? at->FindByName(component) : tree.FindByName(component);
  });
  return found ? found->name : std::string();
}

}  // namespace kettrin
