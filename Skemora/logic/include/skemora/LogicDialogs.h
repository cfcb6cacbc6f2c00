#pragma once
// The dialogs the logic models open, behind one interface: the control installs its Qt forms
// (skemora_logic_ui) when its library loads; tests script a double. None installed: the
// operations that need one do nothing.
#include <optional>
#include <string>

#include "skemora/TBus.h"

namespace skemora {

inline constexpr int kPulseWidthDialog = 3085;

class LogicDialogs {
 public:
  virtual ~LogicDialogs() = default;
  // Dialog 3085 "Edit Triggering Parameters" with the pulse width's text: the edited text on
  // OK, none on Cancel.
  virtual std::optional<std::string> EditPulseWidth(const std::string& text) = 0;
  // "Bus Connections" on a bus's group texts and distribution switch: the edited form on OK,
  // none on Cancel (and where no form is installed).
  virtual std::optional<BusConnectionsForm> EditBusConnections(const BusConnectionsForm&) {
    return std::nullopt;
  }
};

LogicDialogs* GetLogicDialogs();
// Returns the previous one.
LogicDialogs* SetLogicDialogs(LogicDialogs* dialogs);

}  // namespace skemora
