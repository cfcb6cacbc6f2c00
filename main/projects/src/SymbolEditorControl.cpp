#include "zantrax/projects/SymbolEditorControl.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/automation/Control.h"

namespace zantrax {

void SendSymbolTextToEditor(platform::automation::Control& editor, std::string_view text) {
  using platform::automation::Variant;
  constexpr std::size_t kPiece = 10000;
  auto append = [&editor](std::string_view piece, std::int16_t done) {
    std::vector<Variant> args{Variant(std::string(piece)), Variant(done)};
    editor.InvokeByName("AppendEdifText", args);
  };
  while (text.size() > kPiece) {
    append(text.substr(0, kPiece), 0);
    text.remove_prefix(kPiece);
  }
  append(text, 1);
  editor.InvokeByName("FitInView", {});
}

}  // namespace zantrax
