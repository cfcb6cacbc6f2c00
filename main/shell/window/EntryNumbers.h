#pragma once
// The speed bar's value entries read their numbers as every value entry does.
#include "zantrax/core/EntryNumbers.h"

namespace zantrax::shell {

using zantrax::EntryReading;
using zantrax::kEntryNegative;
using zantrax::kEntryNotANumber;
using zantrax::kEntryZero;
using zantrax::ReadEntryNumber;

}  // namespace zantrax::shell
