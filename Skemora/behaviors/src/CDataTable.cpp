#include "skemora/CDataTable.h"

namespace skemora {

SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CDataTable, "CElementInList")

void CDataTable::CopyFrom(const CDataTable& other) {
  above = other.above;
  below = other.below;
  useAbove = other.useAbove;
  useBelow = other.useBelow;
  spare = other.spare;
  order = other.order;
  dataText = other.dataText;
  title = other.title;
}

}  // namespace skemora
