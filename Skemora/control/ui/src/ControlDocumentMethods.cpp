#include "ControlMethods.h"

namespace skemora {

std::span<const ServedMethod> DocumentMethods() { return {}; }

}  // namespace skemora
