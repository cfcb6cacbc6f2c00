#pragma once
// Reading helpers shared by the parse-tree tests.
#include <memory>
#include <string_view>

#include "zantrax/parsetree/EdifParse2.h"

namespace zantrax::testing {

inline std::unique_ptr<CParseTree> ReadTree(std::string_view text) {
  auto tree = std::make_unique<CParseTree>();
  tree->ReadText(text);
  return tree;
}

// Reads the text and builds its head with the project; the caller owns what was built.
inline CElementInList* BuildText(std::string_view text, ParseProject* project = nullptr) {
  auto tree = ReadTree(text);
  return tree->Head() ? tree->Head()->Build(project) : nullptr;
}

}  // namespace zantrax::testing
