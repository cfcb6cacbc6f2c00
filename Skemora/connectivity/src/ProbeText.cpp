// The quantity a meter part measures, as an expression over the engine's vectors: a node
// voltage, a device current by its SPICE name, or the current of a virtual ammeter the deck
// put in front of a device pin.
#include <string>

#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CValue.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/TextConversions.h"

namespace skemora {

namespace {

// Turns a meter part into the expression text for what it measures. CCktDoc::GetProbeText reads
// flag parameters of the meter, has the voltmeter or ammeter helper build the inner text, and
// wraps that in at most one function. The voltmeter helper starts from an internal pin and its
// wire; the ammeter helper starts from an external pin and searches its vertex for a neighbouring
// part. An empty string means no expression, and both helpers return it when a link in their chain
// is absent.
bool Flag(const CPart& meter, const char* name) {
  const CValue* value = meter.GetParamValue(name);
  return value && value->GetFlag();
}

CIntPin* FirstIntPin(const CPart& part) {
  CIntPins* pins = part.GetIntPins();
  if (!pins) return nullptr;
  for (CElementInList* e : pins->First().Slots())
    if (e) return static_cast<CIntPin*>(e);
  return nullptr;
}

CExtPin* FirstExtPin(const CPart& part) {
  CExtPins* pins = part.GetExtPins();
  if (!pins) return nullptr;
  for (CElementInList* e : pins->First().Slots())
    if (e) return static_cast<CExtPin*>(e);
  return nullptr;
}

std::string VoltmeterText(const CCktDoc& doc, const CPart& meter) {
  const CIntPin* pin = FirstIntPin(meter);
  const CWire* wire = pin ? pin->GetWire() : nullptr;
  if (!wire) return {};
  // The node as the deck writes it.
  if (wire->IsMixed() || !wire->HasDigitalDriver())
    return "v(" + doc.DecorateNodeName(wire->GetName()) + ")";
  // An unmixed wire with a digital driver goes by its bare name, without v() or decoration.
  return wire->GetName();
}

std::string AmmeterText(const CCktDoc& doc, const CPart& meter) {
  const CExtPin* meterPin = FirstExtPin(meter);
  const CVertex* vertex = meterPin ? meterPin->GetVertex() : nullptr;
  if (!vertex) return {};
  const CPart* device = nullptr;
  std::string pinName;
  for (const CPinConnection& c : vertex->GetConnections()) {
    const CPart* part = doc.GetPart(c.partIndex);
    // The first other part on the vertex is taken as the measured device, so the connection order
    // decides when several parts meet there.
    if (!part || part == &meter) continue;
    // A connection of kind 1 counts from the second pin group: pinIndex 2 with an offset of 8 is
    // external pin 10.
    const int index = c.pinIndex + (c.pinKind == 1 ? part->secondGroupOffset : 0);
    const CExtPin* pin = part->GetExtPin(index);
    device = part;
    pinName = pin ? std::string(platform::TrimRight(pin->GetPinName())) : std::string();
    break;
  }
  if (!device) return {};
  CPart& named = const_cast<CPart&>(*device);
  const std::string spiceName = platform::AsciiLower(named.GetSpiceName());
  const CBehavior* b = device->GetBehavior();
  // A diode named d1 gives -d1.id at the pin called d- and d1.id at another pin.
  if (b && b->IsDiode()) return (platform::IEquals(pinName, "d-") ? "-" : "") + spiceName + ".id";
  if (b && b->IsBJT() && !pinName.empty()) {
    switch (platform::AsciiLower(pinName.substr(0, 1))[0]) {
      case 'c':
        return spiceName + ".ic";
      case 'b':
        return spiceName + ".ib";
      case 'e':
        return spiceName + ".ie";
      case 's':
        return spiceName + ".is";
      default:
        return {};
    }
  }
  if (device->GetPartPinCount() == 2) {
    const std::string text = "i(" + spiceName + ")";
    return text.find('-') == std::string::npos ? "-" + text : text;
  }
  const CIntPin* meterIntPin = FirstIntPin(meter);
  if (pinName.empty() || !meterIntPin) return {};
  std::string node = meterIntPin->nodeName;
  if (node.empty() && meterIntPin->GetWire()) node = meterIntPin->GetWire()->GetName();
  const std::string key = VirtualAmmeterKey(node, device->GetRefName(), pinName);
  // The key must be one the document holds, so a current is not asked of an ammeter it has no
  // record of.
  if (!doc.m_ammeterNodeByKey.count(key)) return {};
  return "i(V" + key + ")";
}

}  // namespace

// Flags are tested in a fixed order and the first one set wins, so applymag hides applydb. With
// applydb alone, an inner text of v(out) becomes db(v(out)).
std::string CCktDoc::GetProbeText(CPart& meter) const {
  std::string expression;
  if (Flag(meter, "isvoltmeter"))
    expression = VoltmeterText(*this, meter);
  else if (Flag(meter, "isammeter"))
    expression = AmmeterText(*this, meter);
  // A wattmeter gives no expression.
  const char* function = Flag(meter, "applymag")     ? "mag"
                         : Flag(meter, "applydb")    ? "db"
                         : Flag(meter, "applyphdeg") ? "ph_deg"
                         : Flag(meter, "applyph")    ? "ph"
                                                     : nullptr;
  // A function of nothing would be an expression the engine cannot read.
  if (function && !expression.empty()) expression = std::string(function) + "(" + expression + ")";
  return expression;
}

}  // namespace skemora
