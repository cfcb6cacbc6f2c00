// The network analyzer's port terminations and the wattmeter's sense source.
#include "skemora/InstrumentParts.h"

#include <initializer_list>

#include "platform/Messages.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CWire.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/PartClasses.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CNetworkAnalyzer, "CPart")
SKEMORA_IMPLEMENT_CLASS(CWattMeter, "CPart")

std::unique_ptr<CPart> NewPartForBehavior(const CBehavior* behavior, CCktDoc* doc) {
  return NewPartOfClass(behavior, nullptr, doc);
}

void ReportUnconnectedInstrument(const std::string& refName) {
  std::string text = kInstrumentPinNotConnected;
  // The message must contain %s: without it find returns npos and replace throws.
  text.replace(text.find("%s"), 2, refName);
  platform::Alert(text);
}

namespace {

// The decorated wire names of the first internal list's pins, all four present, the named
// ones on wires; false (and the message shown) otherwise.
bool InstrumentNodes(const CPart& part, std::initializer_list<int> named, std::string (&nodes)[4]) {
  // All four pins must exist even when fewer are named, but only the named ones need a wire.
  // Entries of nodes that are not named stay untouched, and the user sees one message however many
  // pins fail.
  const CIntPins* pins = part.GetIntPins();
  const int count = pins ? pins->First().GetSize() : 0;
  bool complete = count >= 4;
  for (int k = 0; complete && k < 4; ++k)
    if (!pins->First().GetElement(k)) complete = false;
  for (int k : named) {
    if (!complete) break;
    const CWire* wire = pins->First().GetElement(k)->GetWire();
    if (!wire) {
      complete = false;
      break;
    }
    const CCktDoc* doc = part.GetDocument();
    nodes[k] = doc ? doc->DecorateNodeName(wire->GetName()) : wire->GetName();
  }
  if (!complete) ReportUnconnectedInstrument(part.GetRefName());
  return complete;
}

std::string Suffix(const CPart& part) {
  const CCktDoc* doc = part.GetDocument();
  return doc ? doc->nodeNameSuffix : std::string();
}

}  // namespace

std::string WattMeterSenseLine(const CPart& part) {
  std::string nodes[4];
  if (!InstrumentNodes(part, {2, 3}, nodes)) return {};
  // A source of zero volts between pins 2 and 3 carries the current without changing the circuit.
  // With reference W1, no suffix and nodes 5 and 6 the line is "vW1 5 6 0".
  return "v" + part.GetRefName() + Suffix(part) + " " + nodes[2] + " " + nodes[3] + " 0\n";
}

std::string CWattMeter::GetDeckLines(int, bool, bool) {
  if (CBehavior* b = GetBehavior()) b->AttachToPart(this);
  return WattMeterSenseLine(*this);
}

std::string CNetworkAnalyzer::GetDeckLines(int, bool, bool) {
  // This value, a gigaohm in SPICE notation, stands unless the behavior is a network analyzer's
  // with a given port resistance.
  std::string resistance = "1G";
  if (CBehavior* b = GetBehavior()) {
    b->AttachToPart(this);
    if (auto* analyzer = dynamic_cast<CNetworkAnalyzerBeh*>(b);
        analyzer && analyzer->portResistance.IsGiven())
      resistance = analyzer->portResistance.GetText();
  }
  std::string nodes[4];
  // An empty result means that InstrumentNodes has already told the user. Otherwise one resistor
  // joins pins 0 and 1 and a second joins pins 2 and 3, both with the same value.
  if (!InstrumentNodes(*this, {0, 1, 2, 3}, nodes)) return {};
  const std::string name = GetRefName() + Suffix(*this);
  return "r1_" + name + " " + nodes[0] + " " + nodes[1] + " " + resistance + "\n" + "r2_" + name +
         " " + nodes[2] + " " + nodes[3] + " " + resistance + "\n";
}

}  // namespace skemora
