/*
 * Archives a digital library entry as two strings, name then type, read back in the same order.
 */
#include "skemora/CDigitalLibrary.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CDigitalLibrary, "CObject")

void CDigitalLibrary::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteString(name);
    ar.WriteString(type);
  } else {
    name = ar.ReadString();
    type = ar.ReadString();
  }
}

}  // namespace skemora
