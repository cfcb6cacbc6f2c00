#include "skemora/ControlHelp.h"

#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"

namespace skemora {

namespace {

// Device types of the special parts: the sources, meters and instruments, ground, markers
// (and page connectors, 97), probes and the digital port kinds.
constexpr int kSpecialDeviceTypes[] = {
    2,  3,  7,  8,  9,  43, 58, 65, 74, 75, 76, 77, 78, 79, 80, 83, 84, 85,
    86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98,
};

}  // namespace

bool IsSpecialPartForHelp(const CPart& part) {
  if (part.IsPort() || part.IsDigitalProbe()) return true;
  const CBehavior* behavior = part.GetBehavior();
  if (!behavior) return false;
  if (behavior->IsGround() || behavior->IsPortModel()) return true;
  const int type = part.GetDeviceType();
  for (int special : kSpecialDeviceTypes)
    if (type == special) return true;
  return false;
}

std::optional<std::uint32_t> HelpContextOfPickedParts(const CCktDoc& doc) {
  bool picked = false;
  for (CElementInList* element : doc.selection.Slots()) {
    if (!element || !element->IsPart()) continue;
    picked = true;
    if (IsSpecialPartForHelp(*static_cast<const CPart*>(element))) return kSpecialPartHelpContext;
  }
  if (!picked) return std::nullopt;
  return kOrdinaryPartHelpContext;
}

}  // namespace skemora
