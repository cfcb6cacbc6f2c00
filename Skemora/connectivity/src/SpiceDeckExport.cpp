// "Save Spice Netlist...": the deck format and the file asked through the netlist dialogs,
// then the deck body written whole.
#include <optional>
#include <string>

#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/connectivity/NetlistDialogs.h"

namespace skemora {

namespace {

constexpr const char* kOnlySpice3 =
    "Only Spice3 format decks are supported at this time.  In later versions, the other formats "
    "will be supported.";
constexpr const char* kDeckFilter =
    "Spice Deck (*.net)|*.net|Text File (*.txt)|*.txt|All Files (*.*)|*.*||";

}  // namespace

bool CCktDoc::SaveSpiceDeck() {
  NetlistDialogs* dialogs = GetNetlistDialogs();
  if (!dialogs) return false;
  const std::optional<int> format = dialogs->AskDeckFormat();
  if (!format) return false;
  if (*format != 0) {
    platform::ShowMessage(kOnlySpice3, "skemora_test");
    return false;
  }
  const std::optional<std::string> path =
      dialogs->AskSaveFile(SaveFileQuestion{"txt", kDeckFilter, true, true, DefaultSaveFolder()});
  if (!path) return false;
  return SaveDeckFile(*path, 0);
}

}  // namespace skemora
