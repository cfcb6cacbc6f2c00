#pragma once
// The dialog set and get routines of values and number records, over a line edit.
#include <QLineEdit>

#include "skemora/CValue.h"
#include "skemora/EngineeringNumbers.h"

namespace kettrin {

// The edit shows the value's text.
void SetValueToEdit(QLineEdit& edit, const skemora::CValue& value);
// At most 19 characters of the edit's text go to the value (the library editor's SetText).
void GetValueFromEdit(const QLineEdit& edit, skemora::CValue& value);
// The edit shows the record's text (at most 99 characters).
void SetRecordToEdit(QLineEdit& edit, const skemora::NumberRecord& record);
// At most 19 characters of the edit's text are read into the record (the library editor's
// ParseSpiceNumber), and they become its text.
void GetRecordFromEdit(const QLineEdit& edit, skemora::NumberRecord& record);

}  // namespace kettrin
