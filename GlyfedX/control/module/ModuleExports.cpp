// The four exports of the symbol editor control's library.
#include "glyfedx/CglyfedXCtrl.h"
#include "platform/automation/Module.h"

ZX_AUTOMATION_EXPORTS(::glyfedx::GlyfedXModule())
