/*
 * Writes the circuit as an EDIF netlist: a library of cells for the parts' behaviours, then a
 * top-level cell with its ports, instances and nets. CreateEdifFile asks for a path, WriteEdifFile
 * brings the wire list up to date and saves, and EdifNetlistText assembles the text from the
 * section writers. The writers append to one string and share its open parentheses, so their order
 * and their closing brackets belong together. Ports must be named alike in the interface and in
 * the nets.
 */
#include "skemora/EdifNetlist.h"

#include <vector>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CWire.h"
#include "skemora/connectivity/NetlistDialogs.h"

namespace skemora {

namespace {

constexpr const char* kCaption = "skemora_test";

}  // namespace

namespace {

// Slot order is kept, and it sets the order of cells, ports and instances in the output. The
// pointers are borrowed from the document.
std::vector<CPart*> Parts(const CCktDoc& doc) {
  std::vector<CPart*> out;
  for (CElementInList* e : doc.parts.Slots())
    if (e && e->IsPart()) out.push_back(static_cast<CPart*>(e));
  return out;
}

int FirstGroupSize(const CPart& part) {
  return part.GetIntPins() ? part.GetIntPins()->First().GetSize() : 0;
}

// Two passes over the parts: each behaviour's own cell, once per cell name, then the cells its
// inner models need.
void WriteCells(const std::vector<CPart*>& parts, std::string& out) {
  CBehavior::EdifCellMap written;
  for (const CPart* part : parts) {
    const CBehavior* b = part->GetBehavior();
    if (!b || written.count(b->EdifCellName())) continue;
    const std::size_t before = out.size();
    b->WriteEdifCell(out);
    // A name counts as written only if text was really added. A behaviour that writes nothing
    // leaves the name free for a later one with the same cell name.
    if (out.size() != before) written.emplace(b->EdifCellName(), b);
  }
  // Needs the finished map from the first pass, so that an inner cell can be checked against all
  // the cells written for parts, including those of later parts.
  for (const CPart* part : parts)
    if (const CBehavior* b = part->GetBehavior()) b->WriteEdifDependentCells(written, out);
}

void WriteInterface(const std::vector<CPart*>& parts, std::string& out) {
  out += "\t\t\t\t(interface\n";
  for (const CPart* part : parts) {
    if (!part->IsPort() || part->IsMarker()) continue;
    // The text closes both the direction and the port opened before it.
    const std::string direction =
        part->IsInputPort() ? " (direction input))\n" : " (direction output))\n";
    const int n = FirstGroupSize(*part);
    if (n == 1) {
      out += "\t\t\t\t\t(port " + EdifNameDefinition(part->GetRefName()) + direction;
      continue;
    }
    // A port of several pins becomes one port per bit: D with two pins gives D_0 and D_1. A port
    // without pins writes nothing.
    for (int bit = 0; bit < n; ++bit)
      out += "\t\t\t\t\t(port " +
             EdifNameDefinition(part->GetRefName() + "_" + std::to_string(bit)) + direction;
  }
  out += "\t\t\t\t)\n";
}

// The part and bit of a port model's pin: the part and first-group position the port bound
// the pin to, since an output port joins its model pins to the wires after the nets are spread
// and the wire's internal pin beside it may be another part's; else the internal pin's.
const CPart* PortBitOf(const CBehPin& modelPin, CIntPin& intPin, int& bit) {
  const CPart* part = modelPin.part ? modelPin.part : modelPin.owner->GetPart();
  if (part && modelPin.intPinIndex >= 0) {
    bit = modelPin.intPinIndex;
    return part;
  }
  part = intPin.GetPart();
  bit = part && part->GetIntPins() ? part->GetIntPins()->First().IndexOf(&intPin) : -1;
  return part;
}

void WriteNets(const CCktDoc& doc, std::string& out) {
  const auto& wireSlots = doc.wires.Slots();
  for (std::size_t i = 0; i < wireSlots.size(); ++i) {
    auto* wire = dynamic_cast<CWire*>(wireSlots[i]);
    if (!wire) continue;
    // Numbered by slot, so names can have gaps: with slot 1 empty, the nets are Net0 and Net2.
    out += "\t\t\t\t\t(net Net" + std::to_string(i) + "\n";
    out += "\t\t\t\t\t\t(joined \n";
    const auto& intPins = wire->GetIntPins();
    const auto& modelPins = wire->GetModelPins();
    // The two pin lists are read in step, entry j of one belonging to entry j of the other. Going
    // up to the longer list makes an entry without a partner show the message instead of being
    // dropped unnoticed.
    const std::size_t count = std::max(intPins.size(), modelPins.size());
    for (std::size_t j = 0; j < count; ++j) {
      CIntPin* intPin = j < intPins.size() ? intPins[j] : nullptr;
      CBehPin* modelPin = j < modelPins.size() ? modelPins[j] : nullptr;
      if (!intPin || !modelPin) {
        platform::ShowMessage("Error creating edif file.  Problem with Pins.", kCaption);
        continue;
      }
      out += "\t\t\t\t\t\t\t";
      int bit = -1;
      const CPart* part = modelPin->owner && modelPin->owner->IsPortModel()
                              ? PortBitOf(*modelPin, *intPin, bit)
                              : nullptr;
      if (part) {
        const int n = FirstGroupSize(*part);
        // Same rule as in WriteInterface: one pin uses the bare name, several add the bit number.
        // Changing it in one place only would leave references to ports that are not declared.
        if (n == 1)
          out += "(portRef " + EdifIdentifier(part->GetRefName()) + ")\n";
        else
          out += "(portRef " + EdifIdentifier(part->GetRefName() + "_" + std::to_string(bit)) +
                 ")\n";
        continue;
      }
      const std::string instance = modelPin->owner ? modelPin->owner->EdifInstanceName() : "";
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
  WriteCells(parts, out);
  out +=
      "\t)\n"
      "\t(library DESIGNS (ediflevel 0) (technology (numberDefinition))\n"
      "\t\t(cell topLevel (cellType GENERIC)\n"
      "\t\t\t(view view_1 (viewType NETLIST)\n";
  WriteInterface(parts, out);
  out += "\t\t\t\t(contents\n";
  for (const CPart* part : parts)
    if (const CBehavior* b = part->GetBehavior(); b && !part->IsBus()) b->WriteEdifInstance(out);
  WriteNets(doc, out);
  // Closes contents, view, cell and library in turn; the last line then closes the design and the
  // outermost edif list.
  out +=
      "\t\t\t\t))))\n"
      "\t(design root\n"
      "\t\t(cellref toplevel\n"
      "\t\t\t(libraryRef DESIGNS))))\n";
  return out;
}

bool WriteEdifFile(CCktDoc& doc, const std::string& path) {
  // Comes before the test of m_bWiresDirty, so that wires made stale by finishing the edit are
  // still regenerated.
  if (CCktView* view = doc.GetCktView()) view->FinishEdit(true);
  if (doc.m_bWiresDirty && !doc.GenWireList(1, 1, 0)) return false;
  const std::string text = EdifNetlistText(doc);
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // Line ends become CR LF here, byte by byte, while the builders use a bare line feed. The
    // reserve above adds a sixteenth for these extra bytes; more than that only costs a
    // reallocation.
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
  // No dialogs, a cancelled question and an empty path all end quietly without writing.
  if (!path || path->empty()) return;
  WriteEdifFile(doc, *path);
}

}  // namespace skemora
