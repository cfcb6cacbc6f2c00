#include "skemora/CDependency.h"

#include "common/SexprTokens.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CDependency, "CObject")

std::string CDependency::GetText() const {
  return " (dependency (prop child " + common::QuoteString(child) + ") (prop parent " +
         common::QuoteString(parent) + "))\n";
}

void CDependency::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteString(parent);
    ar.WriteString(child);
    ar.WriteShort(kind);
  } else {
    parent = ar.ReadString();
    child = ar.ReadString();
    kind = ar.ReadShort();
  }
}

}  // namespace skemora
