#include "skemora/CDataTable.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CDataTable, "CElementInList")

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

void CDataTable::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteLong(useAbove);
    ar.WriteLong(useBelow);
    ar.WriteDouble(above);
    ar.WriteDouble(below);
    ar.WriteString(dataText);
    ar.WriteString(title);
    ar.WriteShort(order);
    return;
  }
  useAbove = ar.ReadLong();
  useBelow = ar.ReadLong();
  above = ar.ReadDouble();
  below = ar.ReadDouble();
  dataText = ar.ReadString();
  title = ar.ReadString();
  order = ar.ReadShort();
}

}  // namespace skemora
