/*
 * Registers the bus part and gives it a connections editor that looks up the logic dialogs at each
 * call, returning nullopt without them.
 */
#include "skemora/BusPartRegistration.h"

#include "skemora/LogicDialogs.h"
#include "skemora/TBus.h"

namespace skemora {

void RegisterBusPartWithDialogs() {
  RegisterBusPart();
  TBus::ConnectionsEditor() =
      [](const BusConnectionsForm& form) -> std::optional<BusConnectionsForm> {
    LogicDialogs* dialogs = GetLogicDialogs();
    if (!dialogs) return std::nullopt;
    return dialogs->EditBusConnections(form);
  };
}

}  // namespace skemora
