/*
 * Gives the converter behaviour class its destructor, defined as the default.
 */
#include "skemora/BehaviorVariants.h"

namespace skemora {

CConverterBehavior::~CConverterBehavior() = default;

}  // namespace skemora
