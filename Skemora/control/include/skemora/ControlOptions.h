#pragma once
// The control's side of the Options command: its settings into the Options record (every
// page member; the document's own copies then take their places) and the record back into
// its settings. The printer-query switch and the printer's orientation are the module
// object's, not settings: the control's install handles them.
#include "skemora/ControlProfile.h"
#include "skemora/EditOptions.h"

namespace skemora {

void LoadOptionSettings(const ModuleSettings& settings, OptionsRecord& record);
// before: the record as loaded. The project-window choice and "Show Node Numbers" are stored
// only when they changed; point sizes of -1 are not stored. The display fonts are made again
// from the stored faces and sizes, so the profile write that follows writes the faces.
void StoreOptionSettings(ModuleSettings& settings, const OptionsRecord& record,
                         const OptionsRecord& before);

}  // namespace skemora
