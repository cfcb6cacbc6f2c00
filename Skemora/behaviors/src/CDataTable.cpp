#include "skemora/CDataTable.h"

#include "platform/Messages.h"
#include "skemora/ModelContext.h"

namespace skemora {

namespace db = platform::db;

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
  tableID = other.tableID;
}

bool CDataTable::operator==(const CDataTable& other) const {
  return useAbove == other.useAbove && useBelow == other.useBelow && order == other.order &&
         title == other.title && above == other.above && below == other.below &&
         dataText == other.dataText && spare == other.spare && tableID == other.tableID;
}

void CDataTable::Serialize(platform::Archive& ar) {
  if (Context().libraryForms) return;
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

bool CDataTable::RestoreDB(common::CDataTableSet& set, std::int64_t id, bool current) {
  try {
    if (!current) {
      if (set.IsOpen()) set.Close();
      set.Open(db::OpenType::Table);
      set.SetCurrentIndex("PrimaryKey");
      set.Seek(db::SeekOp::Equal, db::Value(id));
    }
    if (!set.IsOpen() || !set.HasCurrent()) {
      set.CloseIfOpen();
      platform::Alert(kDataTableNotFound);
      return false;
    }
    dataText = set.m_data_text;
    below = set.m_below;
    above = set.m_above;
    useBelow = set.m_use_below ? 1 : 0;
    useAbove = set.m_use_above ? 1 : 0;
    order = static_cast<std::int16_t>(set.m_order);
    tableID = static_cast<std::int32_t>(set.m_ID);
    set.Close();
    return true;
  } catch (const db::DbError&) {
    set.CloseIfOpen();
    platform::Alert(kDataTableRestoreFailed);
    return false;
  }
}

void CDataTable::StoreDB(common::CDataTableSet& set) const {
  set.m_data_text = dataText;
  set.m_below = below;
  set.m_above = above;
  set.m_use_below = useBelow != 0;
  set.m_use_above = useAbove != 0;
  set.m_order = order;
  // Written as a value too, so that an empty text is stored as a text rather than left null.
  set.SetFieldValue("data_text", db::Value(set.m_data_text));
  set.Update();
  set.Close();
}

}  // namespace skemora
