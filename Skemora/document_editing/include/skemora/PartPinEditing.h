#pragma once
// Editing one output or bidirectional pin of a digital part from its wire or from a vertex at
// the pin: the document's EditWirePinProperties and EditVertexPinProperties (declared with the
// document) walk the part pins and hand the first that qualifies to the installed part-pin
// form ("Edit Pin Properties"); the control installs its Qt form, tests a double. None
// installed: nothing is edited.
#include <functional>
#include <string>

namespace skemora {

class CPart;
class TModelPin;

// What the form works on and hands back. pin is a copy of the model pin that the form may
// change (its type and six delays); the other fields are read back after OK.
struct PartPinEdit {
  TModelPin* pin = nullptr;
  CPart* part = nullptr;
  // 0 minimum, 1 typical, 2 maximum, 3 custom; -1 none chosen.
  int delayKind = -1;
  std::string wireValue;
  std::string tplh;
  std::string tphl;
};

// True on OK.
using PartPinDialog = std::function<bool(PartPinEdit& edit)>;
// Returns the previous one.
PartPinDialog SetPartPinDialog(PartPinDialog dialog);

}  // namespace skemora
