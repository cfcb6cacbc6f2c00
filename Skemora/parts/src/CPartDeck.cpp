// The part's lines of the SPICE deck: its element line with one node field per model pin and
// the behaviour's tail, the instance line of a library subcircuit, the wattmeter's sense
// source, and the elements that model pin defects. With a node-name suffix every node is
// decorated and every element name suffixed, so that instances of one subcircuit stay apart.
#include <stdexcept>
#include <string>

#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CWire.h"
#include "skemora/InstrumentParts.h"
#include "skemora/TextConversions.h"

namespace skemora {

namespace {

constexpr const char* kEmptyPinName = "Empty pin name";

std::string Decorate(const CCktDoc* doc, const std::string& node) {
  return doc ? doc->DecorateNodeName(node) : node;
}

std::string Suffix(const CCktDoc* doc) { return doc ? doc->nodeNameSuffix : std::string(); }

// The node name, else the wire's name; undecorated.
std::string RawNode(const CIntPin& pin) {
  if (!pin.nodeName.empty()) return pin.nodeName;
  if (CWire* wire = pin.GetWire()) return wire->GetName();
  return {};
}

// Trailing blanks are dropped, because the result is compared with part pin names and goes into
// the ammeter key.
std::string ExtPinName(const CExtPin& pin) {
  return std::string(platform::TrimRight(pin.GetPinName()));
}

bool IsUsable(const CBehPin* pin) { return pin && pin->active; }

// A pin with a virtual ammeter sits on the ammeter's own node; the key is the one the deck
// generator builds, from the undecorated node. Without an ammeter the node stays.
std::string AmmeterNodeOr(const CCktDoc* doc, const std::string& raw, const std::string& refName,
                          const CExtPin& ext) {
  if (!doc || !doc->m_needsVirtAm) return raw;
  const std::string key = VirtualAmmeterKey(raw, refName, ExtPinName(ext));
  // The ammeter's node counts only if a wire is also recorded for it; otherwise the raw node is
  // used.
  if (auto node = doc->m_ammeterNodeByKey.find(key);
      node != doc->m_ammeterNodeByKey.end() && doc->m_wireByAmmeterNode.count(node->second))
    return node->second;
  return raw;
}

}  // namespace

std::string CPart::GetDeckLines(int deckFormat, bool calcFormulas, bool showErrors) {
  if (!m_behavior) return {};
  CBehavior& b = *m_behavior;
  // A port that neither drives nor is a clock adds no element to the deck.
  if (b.IsPortModel() && !b.DrivesPort() && !b.IsClock()) return {};
  // A shared behaviour may still be attached to another part, so it is pointed at this one before
  // it writes anything.
  b.AttachToPart(this);
  const CCktDoc* doc = document_;
  const std::string suffix = Suffix(doc);

  // An instance line has one node per part pin, in part pin order, followed by the model name. It
  // returns before the defect elements, which are written for the other path only.
  if (m_UseLibrarySubcircuit) {
    std::string line = GetSpiceName() + suffix;
    const CTypedElementList<CIntPin>* ints = intPins_ ? &intPins_->First() : nullptr;
    for (int p = 0; p < m_partPins.GetSize(); ++p) {
      const CMiniPartPin* partPin = m_partPins.GetElement(p);
      if (!partPin) continue;
      // Ground is the default, so a part pin that matches no external pin still fills its place
      // and the nodes after it do not shift.
      std::string node = "0";
      bool found = false;
      for (int i = 0; ints && i < ints->GetSize() && !found; ++i) {
        const CIntPin* pin = ints->GetElement(i);
        if (!pin) continue;
        // An internal pin without an external pin ends the search, and the node stays 0.
        if (pin->extPinIndex < 0) {
          found = true;
          break;
        }
        const CExtPin* ext = GetExtPin(pin->extPinIndex);
        if (!ext || partPin->m_symbolPinName.empty() ||
            !platform::IEquals(ExtPinName(*ext), partPin->m_symbolPinName))
          continue;
        // The node is read from the external pin's first internal pin; the matched pin serves when
        // that index equals p or the lookup gives nothing.
        const CIntPin* source = ext->firstIntPin == p ? pin : GetIntPin(ext->firstIntPin);
        if (!source) source = pin;
        node = Decorate(doc, AmmeterNodeOr(doc, RawNode(*source), refName_, *ext));
        found = true;
      }
      line += " " + node + " ";
    }
    if (m_modelname.empty()) m_modelname = b.WriteDeviceParams(deckFormat, showErrors, false);
    return line + " " + m_modelname;
  }

  std::string text;
  if (b.IsOrdinaryDevice()) {
    text = GetSpiceName() + suffix;
    for (int i = 0; i < b.GetModelPinCount(); ++i)
      text += GetPinNodeText(deckFormat, calcFormulas, showErrors, i);
  } else if (b.IsWattMeter()) {
    b.AttachToPart(this);
    text = WattMeterSenseLine(*this);
  }
  text += b.WriteDeviceParams(deckFormat, calcFormulas, showErrors);

  if (b.useFaults) {
    // Model pin k and internal pin k are taken as a pair here; a missing internal pin throws
    // instead of yielding a wrong node.
    const auto nodeOf = [&](int k) {
      const CIntPin* pin = GetIntPin(k);
      if (!pin) throw std::invalid_argument("model pin without internal pin");
      return RawNode(*pin);
    };
    const auto element = [&](const char* kind, int k) {
      // The leading line break puts each element on its own line after the device's tail. With
      // kind Ropen, reference U1, pin 2 and no suffix the name is "Ropen_U1_2".
      return "\r\n" + std::string(kind) + "_" + refName_ + "_" + std::to_string(k) + suffix + " ";
    };
    std::string common;
    bool haveCommon = false;
    for (int k = 0; k < b.GetModelPinCount(); ++k) {
      const CBehPin* pin = b.GetModelPin(k);
      if (!IsUsable(pin) || !pin->defectFlags[CBehPin::kDefectShorted]) continue;
      // The first shorted pin becomes the common node and the others are tied to it by 1 milliohm
      // each: with pins 0, 2 and 3 shorted, Rshort elements appear for 2 and 3. A single shorted
      // pin gives none.
      if (!haveCommon) {
        common = nodeOf(k);
        haveCommon = true;
        continue;
      }
      text += element("Rshort", k) + Decorate(doc, common) + " " + Decorate(doc, nodeOf(k)) + " 1m";
    }
    // GetPinNodeText puts an open pin on its node name plus "_O"; this resistor joins that node to
    // the real one, so it is not left floating. The ending must be the same in both places and is
    // added before decoration.
    for (int k = 0; k < b.GetModelPinCount(); ++k) {
      const CBehPin* pin = b.GetModelPin(k);
      if (!IsUsable(pin) || !pin->defectFlags[CBehPin::kDefectOpen]) continue;
      const std::string node = nodeOf(k);
      text +=
          element("Ropen", k) + Decorate(doc, node + "_O") + " " + Decorate(doc, node) + " 1e12";
    }
    for (int k = 0; k < b.GetModelPinCount(); ++k) {
      const CBehPin* pin = b.GetModelPin(k);
      if (!IsUsable(pin) || !pin->defectFlags[CBehPin::kDefectFixedVoltage]) continue;
      const std::string node = nodeOf(k);
      const std::string held = Decorate(doc, node + "_f");
      // The source holds a node of its own and reaches the pin through 1 milliohm, so it never
      // sits directly across another ideal source on the pin's node, a loop SPICE rejects.
      text += element("Rfixed", k) + held + " " + Decorate(doc, node) + " 1m";
      text += element("Vfixed", k) + held + " 0 " + platform::FormatW("%e", pin->fixedVoltage);
    }
    // A grounded pin is tied to ground as a fixed pin is tied to its source.
    for (int k = 0; k < b.GetModelPinCount(); ++k) {
      const CBehPin* pin = b.GetModelPin(k);
      if (!IsUsable(pin) || !pin->defectFlags[CBehPin::kDefectGrounded]) continue;
      // Ground is written as a bare 0, undecorated, because all instances share it.
      text += element("Rground", k) + Decorate(doc, nodeOf(k)) + " 0 1m";
    }
  }
  return text;
}

// Gives one node field, with a blank in front so that fields can be joined directly. An index out
// of range throws, while a null model pin gives an empty text. The call is not read-only: it may
// add a part pin and may mark the document.
std::string CPart::GetPinNodeText(int, bool, bool, int modelPinIndex) {
  if (!m_behavior) return {};
  CBehavior& b = *m_behavior;
  if (modelPinIndex < 0 || modelPinIndex >= b.GetModelPinCount())
    throw std::invalid_argument("model pin index outside the behaviour's pins");
  CBehPin* modelPin = b.GetModelPin(modelPinIndex);
  if (!modelPin) return {};
  CCktDoc* doc = document_;

  if (modelPin->name.empty() || !modelPin->active) {
    // A code model's connections go by position, so an inactive pin leaves "null" as its
    // placeholder; for other devices an inactive pin is left out.
    if (b.UsesCodeModels() && !modelPin->active) return " null ";
    if (modelPin->name.empty() && modelPin->active) {
      // The alert appears once per document; without a document there is nowhere to remember it
      // and it appears each time. The unnamed pin is grounded.
      if (!doc || !doc->emptyPinNameReported) platform::Alert(kEmptyPinName);
      if (doc) doc->emptyPinNameReported = true;
      return " 0 ";
    }
    return {};
  }

  CMiniPartPin* partPin = FindPartPinOfModelPin(*modelPin);
  if (!partPin) partPin = FindPartPinOfModelPin(*modelPin);
  if (!partPin) {
    CSymbol symbol;
    CPin* symbolPin = nullptr;
    if (LoadSymbol(symbol)) {
      symbolPin = FindSymbolPin(symbol, modelPin->symbolPin);
      // If the symbol and the behaviour have one pin each, they belong together whatever their
      // names are.
      if (!symbolPin && symbol.GetPinCount() == 1 && b.GetModelPinCount() == 1)
        symbolPin = symbol.GetPin(0);
    }
    if (!symbolPin) return {};
    partPin = new CMiniPartPin;
    partPin->m_active = modelPin->active;
    partPin->m_symbolPinName = symbolPin->GetName();
    partPin->m_modelPinName = std::string(platform::TrimRight(modelPin->name));
    AddPartPin(partPin);
  }

  // The part pin's occurrence among the internal pins of its symbol pin is its bit.
  const int occurrence = partPin->m_bitNumber > 0 ? partPin->m_bitNumber : 0;
  const CIntPin* chosen = nullptr;
  const CExtPin* chosenExt = nullptr;
  bool grounded = false;
  const int count = intPins_ ? intPins_->First().GetSize() : 0;
  // With internal pins on D, D and CLK, a part pin for D with bit 1 passes the first D and takes
  // the second.
  for (int i = 0, seen = 0; i < count; ++i) {
    const CIntPin* pin = intPins_->First().GetElement(i);
    if (!pin) continue;
    const CExtPin* ext = pin->extPinIndex >= 0 ? GetExtPin(pin->extPinIndex) : nullptr;
    // An internal pin without an external pin stops the scan and grounds the field, even if a
    // match would follow.
    if (!ext) {
      grounded = true;
      break;
    }
    if (partPin->m_symbolPinName.empty() ||
        !platform::IEquals(ExtPinName(*ext), partPin->m_symbolPinName))
      continue;
    if (seen == occurrence) {
      chosen = pin;
      chosenExt = ext;
      break;
    }
    ++seen;
  }

  std::string raw = "0";
  // With no match the field stays at ground.
  if (!grounded && chosen) {
    raw = RawNode(*chosen);
    if (b.useFaults && modelPin->defectFlags[CBehPin::kDefectOpen]) raw += "_O";
  }
  // The ammeter's node replaces only that of a pin that is not digital, on a part that is not a
  // ground symbol.
  if (chosenExt && !b.IsGround() && !modelPin->IsDigital())
    raw = AmmeterNodeOr(doc, raw, refName_, *chosenExt);
  std::string field = Decorate(doc, raw);
  // The two pins of a pair share one differential voltage port: nodes n1 and n2 come out as
  // "%vd(n1 n2)" apart from extra blanks. This is done before the brackets, so a vector can
  // enclose whole pairs.
  if (modelPin->isBeginPair) field = "%vd(" + field + " ";
  if (modelPin->isEndPair) field = field + ") ";
  // Brackets enclose the pins of a vector port: class 1 opens, 2 closes and 3 is a vector of one
  // pin. Classes 1, 0 and 2 on n1, n2 and n3 read "[n1 n2 n3]" apart from extra blanks.
  switch (modelPin->groupClass) {
    case 1:
      field = "[" + field + " ";
      break;
    case 2:
      field = " " + field + "] ";
      break;
    case 3:
      field = " [" + field + "] ";
      break;
    default:
      field += " ";
      break;
  }
  return " " + field;
}

}  // namespace skemora
