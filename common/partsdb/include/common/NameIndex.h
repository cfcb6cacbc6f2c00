#pragma once
// The sort key of a device name, the Parts table's [NameIndex]: both programs write it with
// this one rule, so a table is sorted one way whichever program stored the row.
//
//   MakeNameIndex("LM741")  == "LM0000000000000741000000000000000000"
//   MakeNameIndex("74HC00") == "000000074HC0000000000000000000000000"
//
// Letters pad on the right with '0', digits on the left, in four fields of 9 characters (a
// leading run of 10 to 27 characters takes two or three fields, a run of 9 or more is kept
// whole), so that LM358 < LM741 < LM1458.
#include <string>
#include <string_view>

namespace common::partsdb {

std::string MakeNameIndex(std::string_view name);
// The text n times; "" for n of 0 or less.
std::string RepeatText(std::string_view text, int n);

}  // namespace common::partsdb
