#pragma once
// What the name lists and the combo boxes share (src/NameLists.cpp, src/NameCombos.cpp).
#include "platform/Recordset.h"

namespace kettrin {

// The set opened afresh on every row in the table's order (no filter, no sort).
void OpenForNameList(platform::db::Recordset& set);

}  // namespace kettrin
