#include "PanelSupport.h"

#include "platform/Text.h"
#include "zantrax/partsdb/DataMod1.h"

namespace zantrax::panel {

using platform::db::Condition;

void InsertSorted(QListWidget* list, const QString& text) {
  const std::string key = text.toStdString();
  int at = 0;
  while (at < list->count() && !platform::ILess(key, list->item(at)->text().toStdString())) ++at;
  list->insertItem(at, text);
}

bool LocateBeginning(TADOTable& table, const char* column, std::string_view text) {
  if (!table.IsOpen()) table.Open();
  // Text columns compare without regard to case.
  if (table.FindFirst(Condition::Eq(column, std::string(text)))) return true;
  // The walk compares the text itself, so its "*" and "?" are no wild cards.
  for (table.MoveFirst(); table.HasCurrent() && !table.IsEOF(); table.MoveNext())
    if (platform::IStartsWith(table.GetText(column), text)) return true;
  return false;
}

namespace {

// The set stands on a row that has the column.
bool OnRowWith(const TADOTable& table, const char* column) {
  return table.IsOpen() && table.HasCurrent() && !table.IsEOF() && !table.IsBOF() &&
         table.FieldIndex(column) >= 0;
}

}  // namespace

std::string CurrentText(const TADOTable& table, const char* column) {
  if (!OnRowWith(table, column)) return {};
  const platform::db::Value& value = table.GetFieldValue(column);
  return value.IsNull() ? std::string() : value.AsText();
}

std::optional<long long> CurrentNumber(const TADOTable& table, const char* column) {
  if (!OnRowWith(table, column)) return {};
  const platform::db::Value& value = table.GetFieldValue(column);
  if (value.IsNull()) return {};
  return value.AsInt64();
}

}  // namespace zantrax::panel
