#include "skemora/TBus.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TBus, "CPart")

}  // namespace skemora
