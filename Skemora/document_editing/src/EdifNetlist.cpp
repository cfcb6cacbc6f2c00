#include "skemora/EdifNetlist.h"

#include <cctype>
#include <cstdio>
#include <set>
#include <vector>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CWire.h"
#include "skemora/connectivity/NetlistDialogs.h"

namespace skemora {

namespace {

constexpr const char* kCaption = "skemora_test";

bool IsAsciiAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// A name EDIF takes as it stands: a letter, then letters, digits and underscores.
bool IsPlainIdentifier(const std::string& name) {
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!IsAsciiAlnum(c) && c != '_') return false;
  return true;
}

}  // namespace

std::string EdifIdentifier(const std::string& name) {
  if (IsPlainIdentifier(name)) return name;
  // "&" and then letters and digits as they are, every other byte (the underscore too, so that
  // no two names meet) as "_" and its two hexadecimal digits.
  std::string id = "&";
  for (char c : name) {
    if (IsAsciiAlnum(c)) {
      id += c;
      continue;
    }
    char hex[4];
    std::snprintf(hex, sizeof hex, "_%02X", static_cast<unsigned char>(c));
    id += hex;
  }
  return id;
}

std::string EdifNameDefinition(const std::string& name) {
  const std::string id = EdifIdentifier(name);
  if (id == name) return id;
  // EDIF strings hold printable ASCII; a quote, a percent sign and any other byte are written
  // as "%" and their decimal code "%".
  std::string text;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && c != '"' && c != '%')
      text += c;
    else
      text += "%" + std::to_string(byte) + "%";
  }
  return "(rename " + id + " \"" + text + "\")";
}

namespace {

std::vector<CPart*> Parts(const CCktDoc& doc) {
  std::vector<CPart*> out;
  for (CElementInList* e : doc.parts.Slots())
    if (e && e->IsPart()) out.push_back(static_cast<CPart*>(e));
  return out;
}

// A digital device model: digital, neither a port nor a digital subcircuit.
bool IsDevice(const CBehavior* b) {
  return b && b->IsDigital() && !b->IsPortModel() && !b->IsDigitalSubckt();
}

// The model's own instance name, else its part's reference name.
std::string InstanceName(const CBehavior& b) {
  if (!b.refname.empty()) return b.refname;
  const CPart* part = b.GetPart();
  return part ? part->GetRefName() : std::string();
}

int FirstGroupSize(const CPart& part) {
  return part.GetIntPins() ? part.GetIntPins()->First().GetSize() : 0;
}

void WriteCell(const CBehavior& b, std::string& out) {
  out += "\t\t(cell " + EdifNameDefinition(b.modelname) + " (cellType GENERIC)\n";
  out += "\t\t\t(view viewnamedefault (viewtype NETLIST)\n";
  out += "\t\t\t\t(interface\n";
  for (int i = 0; i < b.GetModelPinCount(); ++i) {
    const CBehPin* pin = b.GetModelPin(i);
    if (!pin) continue;
    out += "\t\t\t\t\t(port " + EdifNameDefinition(pin->name) +
           (pin->direction == 1 ? " (direction OUTPUT))\n" : " (direction INPUT))\n");
  }
  out += "\t\t\t\t)))\n";
}

void WriteInterface(const std::vector<CPart*>& parts, std::string& out) {
  out += "\t\t\t\t(interface\n";
  for (const CPart* part : parts) {
    if (!part->IsPort() || part->IsMarker()) continue;
    const std::string direction =
        part->IsInputPort() ? " (direction input))\n" : " (direction output))\n";
    const int n = FirstGroupSize(*part);
    if (n == 1) {
      out += "\t\t\t\t\t(port " + EdifNameDefinition(part->GetRefName()) + direction;
      continue;
    }
    for (int bit = 0; bit < n; ++bit)
      out += "\t\t\t\t\t(port " +
             EdifNameDefinition(part->GetRefName() + "_" + std::to_string(bit)) + direction;
  }
  out += "\t\t\t\t)\n";
}

void WriteNets(const CCktDoc& doc, std::string& out) {
  const auto& slots = doc.wires.Slots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    auto* wire = dynamic_cast<CWire*>(slots[i]);
    if (!wire) continue;
    out += "\t\t\t\t\t(net Net" + std::to_string(i) + "\n";
    out += "\t\t\t\t\t\t(joined \n";
    const auto& intPins = wire->GetIntPins();
    const auto& modelPins = wire->GetModelPins();
    const std::size_t count = std::max(intPins.size(), modelPins.size());
    for (std::size_t j = 0; j < count; ++j) {
      CIntPin* intPin = j < intPins.size() ? intPins[j] : nullptr;
      CBehPin* modelPin = j < modelPins.size() ? modelPins[j] : nullptr;
      if (!intPin || !modelPin) {
        platform::ShowMessage("Error creating edif file.  Problem with Pins.", kCaption);
        continue;
      }
      out += "\t\t\t\t\t\t\t";
      CPart* part = intPin->GetPart();
      if (modelPin->owner && modelPin->owner->IsPortModel() && part) {
        const int n = FirstGroupSize(*part);
        if (n == 1) {
          out += "(portRef " + EdifIdentifier(part->GetRefName()) + ")\n";
        } else {
          const int bit = part->GetIntPins()->First().IndexOf(intPin);
          out += "(portRef " + EdifIdentifier(part->GetRefName() + "_" + std::to_string(bit)) +
                 ")\n";
        }
        continue;
      }
      const std::string instance = modelPin->owner ? InstanceName(*modelPin->owner) : "";
      out += "(portRef " + EdifIdentifier(modelPin->name) + " (instanceRef " +
             EdifIdentifier(instance) + "))\n";
    }
    out += "\t\t\t\t\t\t))\n";
  }
}

}  // namespace

std::string EdifNetlistText(CCktDoc& doc) {
  const std::vector<CPart*> parts = Parts(doc);
  std::string out =
      "(edif QV_edif\n"
      "\t(edifVersion 2 0 0)\n"
      "\t(edifLevel 0)\n"
      "\t(keywordMap (keywordLevel 0))\n"
      "\t(library tarnwick\n"
      "\t\t(edifLevel 0)\n"
      "\t\t(technology (numberDefinition))\n";
  std::set<std::string> written;
  for (const CPart* part : parts) {
    const CBehavior* b = part->GetBehavior();
    if (IsDevice(b) && written.insert(b->modelname).second) WriteCell(*b, out);
  }
  out +=
      "\t)\n"
      "\t(library DESIGNS (ediflevel 0) (technology (numberDefinition))\n"
      "\t\t(cell topLevel (cellType GENERIC)\n"
      "\t\t\t(view view_1 (viewType NETLIST)\n";
  WriteInterface(parts, out);
  out += "\t\t\t\t(contents\n";
  for (const CPart* part : parts) {
    const CBehavior* b = part->GetBehavior();
    if (part->IsBus() || !IsDevice(b)) continue;
    out += "\t\t\t\t\t(instance " + EdifNameDefinition(InstanceName(*b)) +
           " (viewRef viewnamedefault\n";
    out += "\t\t\t\t\t\t(cellRef " + EdifIdentifier(b->modelname) + " (libraryRef tarnwick))\n";
    out += "\t\t\t\t\t\t))\n";
  }
  WriteNets(doc, out);
  out +=
      "\t\t\t\t))))\n"
      "\t(design root\n"
      "\t\t(cellref toplevel\n"
      "\t\t\t(libraryRef DESIGNS))))\n";
  return out;
}

bool WriteEdifFile(CCktDoc& doc, const std::string& path) {
  if (doc.m_bWiresDirty && !doc.GenWireList(1, 1, 0)) return false;
  const std::string text = EdifNetlistText(doc);
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  // Written beside the target and renamed over it: a write that fails leaves the earlier file.
  if (!platform::AtomicWriteFile(path, bytes)) {
    platform::ShowMessage("Couldn't create file " + path + ".", kCaption);
    return false;
  }
  return true;
}

void CreateEdifFile(CCktDoc& doc) {
  if (doc.isSubcircuit) {
    platform::ShowMessage("can't perform operation for subcircuit", kCaption);
    return;
  }
  NetlistDialogs* dialogs = GetNetlistDialogs();
  const std::optional<std::string> path =
      dialogs ? dialogs->AskSaveFile(SaveFileQuestion{
                    "txt", "textfile (*.txt)|*.txt|All Files (*.*)|*.*||", true, true})
              : std::nullopt;
  if (!path || path->empty()) return;
  WriteEdifFile(doc, *path);
}

}  // namespace skemora
