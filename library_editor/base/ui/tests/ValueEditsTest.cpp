// The line-edit routines of values and number records.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "kettrin/LibraryValues.h"
#include "kettrin/ValueEdits.h"
#include "platform/WidgetTestSupport.h"

namespace kettrin {
namespace {

TEST(ValueEditsTest, ValuesAndRecordsThroughALineEdit) {
  // Qt needs an application object before a widget is made.
  platform::testing::WidgetApp();
  QLineEdit edit;
  CValue value = MakeValue();
  SetText(value, "2.2MEG");
  SetValueToEdit(edit, value);
  EXPECT_EQ(edit.text(), "2.2MEG");

  edit.setText("12345678901234567890123");  // only 19 characters are taken
  GetValueFromEdit(edit, value);
  EXPECT_EQ(value.GetText(), "1234567890123456789");
  edit.setText("x");
  GetValueFromEdit(edit, value);
  // A text that is no number leaves the value not given, although the edit held digits before.
  EXPECT_FALSE(value.IsGiven());

  NumberRecord record;
  edit.setText("1.5k");
  GetRecordFromEdit(edit, record);
  // 1.5 is kept as 15 * 10^-1, with the k apart as an upper-case suffix; the text stays as typed.
  EXPECT_EQ(record.mantissa, 15.0f);
  EXPECT_EQ(record.exponent, -1);
  EXPECT_EQ(record.suffix, "K");
  EXPECT_EQ(record.text, "1.5k");
  // Of the 120 characters the edit gets the first 99.
  record.text = std::string(120, '9');
  SetRecordToEdit(edit, record);
  EXPECT_EQ(edit.text().size(), 99);
}

}  // namespace
}  // namespace kettrin
