#pragma once
// The element classes that read or build, by class name: the table the keyword table's
// factory registry starts from. Each row names a class of the class table and makes its
// element.
#include <span>

#include "skemora/KeywordTable.h"

namespace skemora {

struct ElementFactoryRow {
  const char* className;
  ElementFactory factory;
};

std::span<const ElementFactoryRow> BuiltInElementFactories();

}  // namespace skemora
