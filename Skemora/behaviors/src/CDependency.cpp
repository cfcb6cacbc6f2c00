#include "skemora/CDependency.h"

#include "common/SexprTokens.h"

namespace skemora {

SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CDependency, "CObject")

std::string CDependency::GetText() const {
  return " (dependency (prop child " + common::QuoteString(child) + ") (prop parent " +
         common::QuoteString(parent) + "))\n";
}

}  // namespace skemora
