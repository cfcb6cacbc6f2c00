#include "skemora/TModelPin.h"

namespace skemora {

// Not created by name until its legacy record exists.
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TModelPin, "CBehPin")

}  // namespace skemora
