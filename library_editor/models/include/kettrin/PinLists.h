#pragma once
// The library editor's copies of a model's subcircuit pins (skemora/CExtPin.h, CIntPin.h,
// CPinLists.h hold the classes, their library records and flat forms). A copy here is a new
// element: its identifier (the list index) is 0 whatever the original's.
#include <memory>

#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"

namespace kettrin {

// Name, location, pin number and the two words.
std::unique_ptr<skemora::CExtPin> CopyPin(const skemora::CExtPin& pin);
// The three numbers.
std::unique_ptr<skemora::CIntPin> CopyPin(const skemora::CIntPin& pin);

}  // namespace kettrin
