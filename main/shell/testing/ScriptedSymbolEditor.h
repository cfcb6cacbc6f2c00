#pragma once
// The symbol editor control's methods as a scripted control serves them, registered under
// the editor's ProgID while the object lives.
#include <memory>
#include <string>
#include <vector>

#include "common/GlyfedxDispatch.h"
#include "platform/automation/ScriptedControl.h"
#include "zantrax/projects/SymbolEditorControl.h"

namespace zxtest {

// The symbol editor control's methods as the shared table declares them.
inline std::vector<platform::automation::MethodSignature> SymbolEditorSignatures() {
  return common::glyfedx_dispatch::Signatures();
}

inline constexpr platform::automation::Guid kScriptedSymbolEditorClass =
    platform::automation::Guid::Of("{6C1E9A47-3B2D-4F80-9E15-A7D40B8C2F63}");

// Registered under the editor's ProgID; the last control made is the open window's.
inline std::unique_ptr<platform::automation::ScriptedControlFactory>
RegisterScriptedSymbolEditor() {
  return std::make_unique<platform::automation::ScriptedControlFactory>(
      kScriptedSymbolEditorClass, SymbolEditorSignatures(), zantrax::kSymbolEditorProgId);
}

}  // namespace zxtest
