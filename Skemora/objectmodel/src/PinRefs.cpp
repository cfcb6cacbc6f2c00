/*
 * Supplies the archive class descriptors of the pin references and TConnect; the hand-written ones
 * are local statics built on first call.
 */
#include "skemora/PinRefs.h"

#include "skemora/TConnect.h"

namespace skemora {

const platform::ArchiveClass& CIntPinRef::GetRuntimeClass() const {
  static const platform::ArchiveClass cls{"CIntPinRef"};
  return cls;
}

const platform::ArchiveClass& CModelPinRef::GetRuntimeClass() const {
  static const platform::ArchiveClass cls{"CModelPinRef"};
  return cls;
}

SKEMORA_IMPLEMENT_CLASS(TConnect, "CElementInList")

}  // namespace skemora
