// The document's look-ups of its network analyzer.
#include <array>
#include <string>

#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "skemora/DocumentContext.h"

namespace skemora {

namespace {

constexpr int kNetworkAnalyzerType = 65;

// The loop runs to the end of the list, so with several analyzers the last one counts; null when
// there is none.
const CPart* LastAnalyzer(const CCktDoc& doc) {
  const CPart* found = nullptr;
  for (CElementInList* e : doc.parts.Slots())
    if (auto* part = dynamic_cast<CPart*>(e))
      if (const CBehavior* b = part->GetBehavior(); b && b->GetDeviceType() == kNetworkAnalyzerType)
        found = part;
  return found;
}

struct AnalyzerPin {
  std::string node;
  bool connected = false;
};

// The analyzer's first four pins; false when it has fewer.
bool AnalyzerPins(const CPart& analyzer, std::array<AnalyzerPin, 4>& pins) {
  for (int i = 0; i < 4; ++i) {
    const CIntPin* pin = analyzer.GetIntPin(i);
    if (!pin) return false;
    const CWire* wire = pin->GetWire();
    AnalyzerPin& out = pins[static_cast<std::size_t>(i)];
    // Without a wire the pin's own node name is used. A wire holding just this one pin gives a
    // name but no connection.
    out.node = wire ? wire->GetName() : pin->nodeName;
    out.connected = wire && wire->GetIntPins().size() > 1;
  }
  return true;
}

// A port needs both pins connected and not both on node "0". Nodes "in", "0", "out", "0" make two
// ports. The second port counts only after the first, so a lone second port gives 0.
int PortCount(const std::array<AnalyzerPin, 4>& pins) {
  const auto port = [&](std::size_t a, std::size_t b) {
    return pins[a].connected && pins[b].connected &&
           !(pins[a].node == "0" && pins[b].node == "0");
  };
  if (!port(0, 1)) return 0;
  return port(2, 3) ? 2 : 1;
}

}  // namespace

int CCktDoc::CountNetworkAnalyzerPorts() const {
  const CPart* analyzer = LastAnalyzer(*this);
  std::array<AnalyzerPin, 4> pins;
  return analyzer && AnalyzerPins(*analyzer, pins) ? PortCount(pins) : 0;
}

std::array<std::string, 4> CCktDoc::GetNetworkAnalyzerNodes() const {
  std::array<std::string, 4> names;
  const CPart* analyzer = LastAnalyzer(*this);
  if (!analyzer) return names;
  std::array<AnalyzerPin, 4> pins;
  const bool complete = AnalyzerPins(*analyzer, pins);
  if (complete)
    for (std::size_t i = 0; i < 4; ++i) names[i] = pins[i].node;
  // An analyzer with fewer than four pins is still reported, with 0 ports, while the names
  // returned stay empty. Without an analyzer nothing is reported.
  if (DocContext().recordNetworkAnalyzer)
    DocContext().recordNetworkAnalyzer(analyzer->GetRefName(), complete ? PortCount(pins) : 0);
  return names;
}

bool CCktDoc::FindNetworkAnalyzer(std::string& refName) const {
  const CPart* analyzer = LastAnalyzer(*this);
  // The name is cleared when no analyzer is found, so an old value does not survive.
  refName = analyzer ? analyzer->GetRefName() : std::string();
  return analyzer != nullptr;
}

}  // namespace skemora
