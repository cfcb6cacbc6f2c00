#include "zantrax/wizards/FilterValues.h"

namespace zantrax {

// The op-amp filters' rows, codes 13 to 36: not written yet, so these codes keep their
// template values.
void OpAmpFilterValues(const FilterInputs&, FilterValueTexts&) {}

}  // namespace zantrax
