#include "ControlMethods.h"

namespace skemora {

std::span<const ServedMethod> TextMethods() { return {}; }

}  // namespace skemora
