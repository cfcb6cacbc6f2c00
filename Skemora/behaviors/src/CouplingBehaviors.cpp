// Deck lines of the transformer and of the coupling between two placed inductors.
#include <stdexcept>
#include <string>

#include "common/DeviceParams.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CValue.h"

namespace skemora {

namespace {

// The given text of the n-th settable value, else its default; the list is built from the
// descriptor, so a shorter one is a fault of the program.
std::string TextOf(const CPrimitiveBehavior& b, int n) {
  const common::ParamTable table = b.deviceRecord ? b.deviceRecord->params : common::ParamTable{};
  const int at = common::NthSettable(table, n);
  if (at < 0 || n >= static_cast<int>(b.values.size()) || !b.values[static_cast<std::size_t>(n)])
    throw std::logic_error("the coupling's value list is shorter than its descriptor");
  const CValue& v = *b.values[static_cast<std::size_t>(n)];
  return v.IsGiven() ? v.GetText() : std::string(table[static_cast<std::size_t>(at)].defaultText);
}

bool IsGivenAt(const CPrimitiveBehavior& b, int n) {
  return n < static_cast<int>(b.values.size()) && b.values[static_cast<std::size_t>(n)] &&
         b.values[static_cast<std::size_t>(n)]->IsGiven();
}

// The element name: the part's SPICE name with the document's node suffix (a subcircuit's copy).
std::string ElementName(CPart* part, const std::string& fallback) {
  if (!part) return fallback;
  const CCktDoc* doc = part->GetDocument();
  return part->GetSpiceName() + (doc ? doc->nodeNameSuffix : std::string());
}

// The node of the part's model pin, or nothing when the pin does not exist.
std::string NodeText(CPart* part, int pin, int deckFormat) {
  if (!part || !part->GetBehavior() || pin >= part->GetBehavior()->GetModelPinCount()) return {};
  const std::string node(platform::Trim(part->GetPinNodeText(deckFormat, false, false, pin)));
  return node.empty() ? std::string() : node + " ";
}

}  // namespace

std::string CTransformerBehavior::WriteDeviceParams(int titleOption, bool, bool) {
  const std::string name = ElementName(part, PartRefName());
  const std::string first = "L0" + name + " ", second = "L1" + name + " ";
  std::string out =
      first + NodeText(part, 0, titleOption) + NodeText(part, 1, titleOption) + TextOf(*this, 0);
  if (IsGivenAt(*this, 2)) out += " ic=" + TextOf(*this, 2);
  out += "\r\n" + second + NodeText(part, 2, titleOption) + NodeText(part, 3, titleOption) +
         TextOf(*this, 1);
  if (IsGivenAt(*this, 3)) out += " ic=" + TextOf(*this, 3);
  out += "\r\n" + name + " " + first + " " + second + " " + TextOf(*this, 4);
  return out;
}

std::string CIndCoupBehavior::WriteDeviceParams(int, bool, bool) {
  const std::string name = ElementName(part, PartRefName());
  std::string out = name + " " + TextOf(*this, 1) + " " + TextOf(*this, 2) + " ";
  out += IsGivenAt(*this, 0) ? TextOf(*this, 0) : std::string(" 1");
  return out;
}

}  // namespace skemora
