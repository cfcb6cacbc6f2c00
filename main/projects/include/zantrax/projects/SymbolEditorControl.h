#pragma once
// The symbol editor control as the main program reaches it: made by its ProgID and called by
// method name (the symbol editor window, the parts panel's and the device chooser's previews).
#include <string_view>

#include "common/GlyfedxDispatch.h"

namespace platform::automation {
class Control;
}

namespace zantrax {

inline constexpr const char* kSymbolEditorProgId = common::glyfedx_dispatch::kControlProgId.data();

// The symbol text to the symbol editor: AppendEdifText in pieces of 10,000 characters with
// the flag 0 and the last piece (also an empty text) with 1, then FitInView.
void SendSymbolTextToEditor(platform::automation::Control& editor, std::string_view text);

}  // namespace zantrax
