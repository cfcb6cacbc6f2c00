#include "ControlMethods.h"

#include "skemora/CCktDoc.h"
#include "skemora/Cskemora_testCtrl.h"

namespace skemora {

using platform::automation::Args;
using platform::automation::Method;
using platform::automation::Variant;

namespace {

// Rebuilds only wiring marked dirty.
Method GenWireList(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc || !doc->m_bWiresDirty) return Variant(std::int16_t{0});
    const bool current = doc->GenWireList(a.I2(0), a.I2(1), a.I2(2));
    return Variant(static_cast<std::int16_t>(current ? 1 : 0));
  };
}

constexpr ServedMethod kMethods[] = {
    {"GenWireList", &GenWireList},
};

}  // namespace

std::span<const ServedMethod> NetlistMethods() { return kMethods; }

}  // namespace skemora
