// The board script of target 1: each package instance's library, its add command at a place
// of a ten-row grid and its value, then a signal per node and per power net with pins.
#include <string>

#include "PcbNets.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CNode.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPartPackage.h"
#include "skemora/DesignExchangeText.h"
#include "skemora/connectivity/NetlistDialogs.h"
#include "skemora/connectivity/PcbExport.h"

namespace skemora {

namespace {

constexpr const char* kEol = "\r\n";
constexpr const char* kLanguage = "Eagle";
// Written in this order after the node signals, and only for a name that the document has a
// package pin of.
constexpr const char* kPowerNets[] = {"GND", "VSS", "VDD", "VCC"};

// The first pad follows the signal name after one tab; later ones start lines of their own,
// indented by two. Each entry ends in a bare \n rather than kEol.
std::string PadEntry(bool first, const std::string& title, const std::string& pad) {
  return (first ? "\t" : "\t\t") + ScriptQuoted(title) + "\t" + ScriptQuoted(pad) + "  \n";
}

}  // namespace

void CCktDoc::OnExportEagleBoard() { AskAndExportToPcb(kPcbTargetEagle); }

std::string CCktDoc::WriteEagleBoardScript(std::string& messages) {
  std::string text;
  // One library for the whole script: each instance prefers the one chosen before it.
  std::string library;
  int position = -1;
  for (CElementInList* e : partPackages.Slots()) {
    // Counted before the checks below, so a slot without a package still uses up its grid place
    // and the other parts keep theirs.
    ++position;
    const auto* instance = dynamic_cast<const CPartPackage*>(e);
    const CPackage* package = instance ? instance->GetPackage() : nullptr;
    if (!package) continue;
    std::string alias;
    const std::string message = package->FindAlias(kLanguage, alias, library, "", -1);
    if (!message.empty()) messages += message + kEol;
    // A package with no alias for the language is added under its own name.
    if (alias.empty()) alias = package->GetName();
    // The upper-case name, cut of its extension below, goes into the script and into the next
    // FindAlias call: parts.lbr becomes PARTS.
    library = platform::AsciiUpper(library);
    text += "use '-*';\n";
    if (!library.empty()) {
      if (platform::IEndsWith(library, ".LBR")) library.erase(library.size() - 4);
      text += "use " + ScriptQuoted(library) + ";\n";
    } else {
      messages += "Missing library for part " + package->GetName() + "." + kEol;
    }
    // The tens of the slot number give the first coordinate and the units the second: slot 9 lands
    // at (0.00 9.00), slot 23 at (2.00 3.00).
    text += "add " + ScriptWord(alias) + "  " + ScriptQuoted(instance->GetTitle()) +
            platform::FormatC(" (%.2f %.2f);\n", static_cast<double>(position / 10),
                              static_cast<double>(position % 10));
    const std::string value = instance->GetPcbValueText();
    if (!value.empty())
      text += "value " + ScriptWord(instance->GetTitle()) + " " + ScriptWord(value) + ";\n";
  }
  text += "\n";
  for (const CNode* node : pcb::Nodes(*this)) text += WriteEagleBoardSignal(*node) + kEol;
  for (const char* name : kPowerNets)
    if (HasPackagePinOfType(name)) text += WriteEagleSupplySignal(name);
  return text;
}

std::string CCktDoc::WriteEagleBoardSignal(const CNode& node) const {
  std::string text = "Signal " + ScriptQuoted(node.name);
  bool first = true;
  for (const pcb::Member& m : pcb::Members(node, kLanguage)) {
    text += PadEntry(first, m.instance->GetTitle(), m.label);
    first = false;
  }
  return text + "\t;\n";
}

std::string CCktDoc::WriteEagleSupplySignal(const std::string& name) const {
  std::string text = "Signal " + name + " ";
  // Each pad is passed as a first one, so all the lines get a single tab, unlike those of a node
  // signal.
  for (const pcb::PowerMember& m : pcb::PowerMembers(*this, name))
    text += PadEntry(true, m.instance->GetTitle(), m.pin->m_padName);
  return text + "\t;\n";
}

}  // namespace skemora
