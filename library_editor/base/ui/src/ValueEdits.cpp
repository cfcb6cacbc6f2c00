/*
 * Moves texts between a line edit and values or number records, with the length limits applied on
 * the way.
 */
#include "kettrin/ValueEdits.h"

#include "kettrin/LibraryValues.h"

namespace kettrin {

namespace {

std::string Leading(const QLineEdit& edit, int count) {
  // The count is in UTF-16 units of the QString; the UTF-8 result can have more bytes.
  return edit.text().left(count).toStdString();
}

}  // namespace

void SetValueToEdit(QLineEdit& edit, const skemora::CValue& value) {
  edit.setText(QString::fromStdString(value.GetText()));
}

void GetValueFromEdit(const QLineEdit& edit, skemora::CValue& value) {
  SetText(value, Leading(edit, 19));
}

void SetRecordToEdit(QLineEdit& edit, const skemora::NumberRecord& record) {
  edit.setText(QString::fromStdString(record.text.substr(0, 99)));
}

void GetRecordFromEdit(const QLineEdit& edit, skemora::NumberRecord& record) {
  const std::string text = Leading(edit, 19);
  // Only the parsed base part is assigned here; the text belongs to the record and is set
  // separately, as typed.
  static_cast<skemora::ParsedNumber&>(record) = ParseSpiceNumber(text);
  record.text = text;
}

}  // namespace kettrin
