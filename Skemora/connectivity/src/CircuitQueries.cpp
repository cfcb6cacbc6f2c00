// What the host asks of the parts before it sets up and names a run: output expressions of
// meters and sources, AC sources, two-port models.
#include <string>

#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CSourceBehavior.h"

namespace skemora {

namespace {

constexpr int kTwoPortModelClass = 12;
constexpr int kTwoPortDeviceType = 59;

template <class Visit>
void EachPart(const CMyObArray& parts, Visit visit) {
  for (CElementInList* e : parts.Slots())
    if (e && e->IsPart() && visit(*static_cast<const CPart*>(e))) return;
}

// The node of the internal pin at that place of the part's first list; "" when none.
std::string NodeOfIntPin(const CPart& part, int place) {
  CIntPins* pins = part.GetIntPins();
  if (!pins) return {};
  int seen = 0;
  for (CElementInList* e : pins->First().Slots()) {
    if (!e) continue;
    if (seen++ == place) return static_cast<const CIntPin*>(e)->nodeName;
  }
  return {};
}

}  // namespace

std::string CCktDoc::GetElementString(std::string_view name) const {
  const std::string trimmed(platform::Trim(name));
  std::string answer;
  EachPart(parts, [&](const CPart& part) {
    if (!platform::IEquals(part.GetRefName(), trimmed)) return false;
    if (part.IsAmmeter() || part.IsVoltageSource()) {
      answer = "i(" + trimmed + ")";
      return true;
    }
    if (!part.IsVoltmeter() && !part.IsCurrentSource()) return false;
    const std::string a = NodeOfIntPin(part, 0), b = NodeOfIntPin(part, 1);
    if (a == "0")
      answer = "-v(" + b + ")";
    else if (b == "0")
      answer = "v(" + a + ")";
    else
      answer = "v(" + a + "," + b + ")";
    return true;
  });
  return answer.empty() ? trimmed : answer;
}

bool CCktDoc::HasACSource() const {
  bool found = false;
  EachPart(parts, [&](const CPart& part) {
    const auto* source = dynamic_cast<const CSourceBehavior*>(part.GetBehavior());
    found = source && source->HasACInput();
    return found;
  });
  return found;
}

bool CCktDoc::HasTwoPortModel() const {
  bool found = false;
  EachPart(parts, [&](const CPart& part) {
    const CBehavior* b = part.GetBehavior();
    found = b && (b->modelClass == kTwoPortModelClass || b->GetDeviceType() == kTwoPortDeviceType);
    return found;
  });
  return found;
}

}  // namespace skemora
