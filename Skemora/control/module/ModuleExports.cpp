// The four exports of the schematic control's library.
#include "platform/automation/Module.h"
#include "skemora/Cskemora_testCtrl.h"

ZX_AUTOMATION_EXPORTS(::skemora::SkemoraModule())
