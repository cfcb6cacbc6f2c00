#include "skemora/CSubText.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CSubText, "CDevice")

CSubText::CSubText() { SetName("SUB"); }

}  // namespace skemora
