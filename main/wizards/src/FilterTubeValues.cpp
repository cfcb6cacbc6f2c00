#include "zantrax/wizards/FilterValues.h"

namespace zantrax {

// The tube filters' rows, codes 37 to 61: not written yet, so these codes keep their template
// values.
void TubeFilterValues(const FilterInputs&, FilterValueTexts&) {}

}  // namespace zantrax
