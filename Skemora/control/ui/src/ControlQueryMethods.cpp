#include "ControlMethods.h"

namespace skemora {

std::span<const ServedMethod> QueryMethods() { return {}; }

}  // namespace skemora
