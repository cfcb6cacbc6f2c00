/*
 * Turns the reference name of a meter or source into an output expression, "i(name)" or a voltage
 * between its two nets, and hands other names back trimmed.
 */
#include <string>

#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"

namespace skemora {

std::string CCktDoc::TranslateOutputName(std::string_view name) const {
  const std::string trimmed(platform::Trim(name));
  const CPart* part = trimmed.empty() ? nullptr : FindPartByRefName(trimmed);
  const CBehavior* behavior = part ? part->GetBehavior() : nullptr;
  if (!behavior) return trimmed;
  if (behavior->IsAmmeter() || behavior->IsVoltageSource()) return "i(" + trimmed + ")";
  if (!behavior->IsVoltmeter() && !behavior->IsCurrentSource()) return trimmed;
  auto netOf = [&](int position) -> std::string {
    const CExtPin* pin = part->GetExtPin(position);
    const CWire* wire = pin && pin->GetVertex() ? FindWireAtPin(pin, "") : nullptr;
    return wire ? wire->GetName() : std::string();
  };
  const std::string a = netOf(0), b = netOf(1);
  // A meter or source that is not wired on both sides has no voltage to name.
  if (a.empty() || b.empty()) return trimmed;
  // Net "0" as the second side is left out: "out" and "0" give "v(out)", while "out" and "in" give
  // "v(out,in)".
  return b == "0" ? "v(" + a + ")" : "v(" + a + "," + b + ")";
}

}  // namespace skemora
