// PCB netlists: the export driver and the OrCAD PCB, PADS, SuperPCB, WinBoard and Ultiboard
// writers. Writers read the package instances, their packages and pins, and the node list, and
// build text only; the driver owns the files.
//
// A connected pin reaches a board as a pad label: the part's package instance, the part pin at
// the internal pin's position, its package pin in the part's section (or "COM" for a common
// pin), and that pin's pad name, remapped through the package's alias of the writer's language
// when it begins with a digit (a grid name such as A1 is written as stored). Pins for which any
// step finds nothing are left out.
#include "skemora/connectivity/PcbExport.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "PcbNets.h"
#include "WholeFileWrites.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CNode.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPinLists.h"
#include "skemora/CWire.h"
#include "skemora/ControlEvents.h"
#include "skemora/PartTextFields.h"
#include "skemora/SectionLetters.h"
#include "skemora/connectivity/NetlistDialogs.h"

namespace skemora {

namespace pcb {

// The result follows the document's list order, and with it the order of components in the
// writers' output. Empty slots and other element types drop out through the cast.
std::vector<CPartPackage*> Instances(const CCktDoc& doc) {
  std::vector<CPartPackage*> out;
  for (CElementInList* e : doc.partPackages.Slots())
    if (auto* instance = dynamic_cast<CPartPackage*>(e)) out.push_back(instance);
  return out;
}

std::vector<const CNode*> Nodes(const CCktDoc& doc) {
  std::vector<const CNode*> out;
  for (CElementInList* e : doc.nodes.Slots())
    if (auto* node = dynamic_cast<const CNode*>(e)) out.push_back(node);
  return out;
}

// Follows one internal pin to its pad, with an early return at each link that can be missing, so
// callers only ever see a member whose part, instance, pin and label are all set.
std::optional<Member> Resolve(const CIntPin& intPin, const std::string& language) {
  const CPart* part = intPin.GetPart();
  const auto* instance = part ? dynamic_cast<const CPartPackage*>(part->GetPartPackage()) : nullptr;
  const CIntPins* lists = part ? part->GetIntPins() : nullptr;
  if (!instance || !lists) return std::nullopt;
  // Position ties the two lists together: the internal pin at position 2 of the first list belongs
  // to part pin 2. A pin that is not in the list, or lies beyond the last part pin, resolves to
  // nothing.
  const int k = lists->First().IndexOf(&intPin);
  if (k < 0 || k >= part->GetPartPins().GetSize()) return std::nullopt;
  const CMiniPartPin* partPin = part->GetPartPins().GetElement(k);
  if (!partPin) return std::nullopt;
  // Shared pins are looked up under the common section instead of the part's own letter, so all
  // sections of a package ask for them in the same group.
  const std::string group =
      partPin->m_isShared ? std::string(kCommonSection) : part->m_sectionLetter;
  CPackagePin* pin = instance->FindPackagePin(partPin, group);
  // A pin the package has no pad for (a MOSFET's bulk, tied to its source inside) is no
  // member of the board's net.
  if (!pin || pin->m_padName.empty()) return std::nullopt;
  std::string label = pin->m_padName;
  const CPackage* package = instance->GetPackage();
  // The cast matters because isdigit is undefined for a negative char, which a pad name outside
  // ASCII could otherwise produce.
  if (package && !label.empty() && std::isdigit(static_cast<unsigned char>(label[0])))
    label = package->RemapPadName(language, label, "", "");
  return Member{part, instance, pin, std::move(label)};
}

// Gives one member for each internal pin that resolves, wire by wire in the node's order. A node
// whose pins all fail to resolve gives an empty list, not an error.
std::vector<Member> Members(const CNode& node, const std::string& language) {
  std::vector<Member> out;
  for (const CWire* wire : node.nets) {
    if (!wire) continue;
    for (const CIntPin* intPin : wire->GetIntPins())
      if (intPin)
        if (std::optional<Member> m = Resolve(*intPin, language)) out.push_back(std::move(*m));
  }
  return out;
}

// Power pins are found by their type on the package, without regard to case, and not through nodes
// or wires. An instance that holds no parts adds none.
std::vector<PowerMember> PowerMembers(const CCktDoc& doc, const std::string& pinType) {
  std::vector<PowerMember> out;
  for (const CPartPackage* instance : Instances(doc)) {
    if (instance->Parts().empty()) continue;
    for (const CPackagePin* pin : instance->GetPackagePins())
      if (pin && platform::IEquals(pin->m_pinType, pinType)) out.push_back({instance, pin});
  }
  return out;
}

}  // namespace pcb

namespace {

using pcb::Instances;
using pcb::Member;
using pcb::Members;
using pcb::Nodes;
using pcb::PowerMember;
using pcb::PowerMembers;

// The writers mix this with a bare line feed; ExportToPcb passes the finished text through
// ConvertToCrLf, so the mixture does not reach the file.
constexpr const char* kEol = "\r\n";
constexpr const char* kCaption = "skemora_test";
constexpr const char* kConflictQuestion =
    "Some parts had conflicting common pin wires.  Do you want to proceed?";
// These serve both as the pin types to look for and, except in SuperPCB, as the names of the nets
// written. The order here is the order in the file.
constexpr const char* kPowerNets[] = {"GND", "VSS", "VDD", "VCC"};
constexpr const char* kLeftOutPrefix = "These parts have no package and were left out: ";
constexpr const char* kNothingWritten =
    "No part was written: no part of the circuit has a package.  The file holds the nets only.";

// A null last field means the target writes a single file. The PADS row has no automation name, so
// it can be found by its target number but not by name.
constexpr PcbExportTarget kTargets[] = {
    {kPcbTargetEagle, kIdExportEagleBoard, "Eagle", "Eagle", kScriptFilter, nullptr},
    {kPcbTargetOrcad, kIdExportOrcad, "Orcad", "orcad", "OrCad PCB file (*.asc)|*.asc||", nullptr},
    {kPcbTargetPads, 0, nullptr, nullptr, "", nullptr},
    {kPcbTargetSuperPcb, kIdExportSuperPcb, "SuperPCB", "superpcb", "SuperPCB (*.net)|*.net||",
     ".ref"},
    {kPcbTargetWinBoard, kIdExportWinBoard, "WinBoard", "winboard",
     "WinBoard PCB file (*.net)|*.net||", nullptr},
    {kPcbTargetUltiboard, kIdExportUltiboard, "UltiBoard", "Ultiboard", "Ultiboard (*.net)|*.net||",
     ".plc"},
};

// The footprint alias of each written instance in turn; the library of one choice is the
// preferred library of the next.
class AliasChooser {
 public:
  explicit AliasChooser(std::string language) : language_(std::move(language)) {}
  // A writer keeps one chooser for the whole export and calls this once for each written instance
  // in list order; a chooser made inside the loop would lose the preferred library.
  std::string Choose(const CPackage& package, std::string& messages) {
    std::string alias;
    const std::string message = package.FindAlias(language_, alias, library_, "", -1);
    // A message does not stop the export: it is collected on a line of its own, and the alias is
    // returned as FindAlias left it, possibly empty.
    if (!message.empty()) messages += message + kEol;
    return alias;
  }
  const std::string& Library() const { return library_; }

 private:
  std::string language_;
  std::string library_;
};

// A reference name beginning with "A" or "X" gets a "U" in front.
bool TakesU(const std::string& refName) {
  return !refName.empty() && (refName[0] == 'A' || refName[0] == 'X');
}

std::string SuperPcbName(const CPartPackage& instance) {
  const std::string ref = instance.GetTitle();
  return TakesU(ref) ? "U" + ref : ref;
}

// Gives "UX1" for "X1" but only "R" for "R12". An empty title gives an empty key, since substr at
// position 0 is valid on an empty string.
std::string SuperPcbKey(const CPartPackage& instance) {
  const std::string ref = instance.GetTitle();
  return TakesU(ref) ? "U" + ref : ref.substr(0, 1);
}

// What the board leaves out, said once after the writer's own messages: the parts that need a
// package and sit in no instance that has one, and a board that holds no part at all.
std::string LeftOutMessages(const CCktDoc& doc) {
  std::string leftOut;
  for (CElementInList* e : doc.parts.Slots()) {
    const auto* part = dynamic_cast<const CPart*>(e);
    if (!part || part->NeedsNoPackage()) continue;
    const auto* instance = dynamic_cast<const CPartPackage*>(part->GetPartPackage());
    // Sitting in an instance is not enough: the writers skip instances without a package, so their
    // parts count as left out too.
    if (instance && instance->GetPackage()) continue;
    // The separator goes in front of each name but the first, which gives "R1, R2".
    leftOut += (leftOut.empty() ? "" : ", ") + part->GetRefName();
  }
  bool anyWritten = false;
  // Uses the same package test as the writers here, so the second sentence appears exactly when
  // they write no component.
  for (const CPartPackage* instance : Instances(doc)) anyWritten = anyWritten || instance->GetPackage();
  std::string text;
  if (!leftOut.empty()) text += kLeftOutPrefix + leftOut + "." + kEol;
  if (!anyWritten) text += std::string(kNothingWritten) + kEol;
  return text;
}

// The partsPerPkg of the instance's last part; none when it holds no part.
std::optional<int> PartsPerPackage(const CPartPackage& instance) {
  // Walks from the back past null entries, so the last part that is really there decides.
  for (auto it = instance.Parts().rbegin(); it != instance.Parts().rend(); ++it)
    if (*it) return (*it)->m_partsPerPkg;
  return std::nullopt;
}

}  // namespace

// ---- targets ----------------------------------------------------------------------------------

std::span<const PcbExportTarget> PcbExportTargets() { return kTargets; }

// Null for a number outside the table; ExportToPcb relies on this to add the left-out text for
// known targets only.
const PcbExportTarget* FindPcbExportTarget(int target) {
  for (const PcbExportTarget& t : kTargets)
    if (t.target == target) return &t;
  return nullptr;
}

const PcbExportTarget* FindPcbExportTargetByName(std::string_view name) {
  // The null test comes first because the PADS row has no name to compare.
  for (const PcbExportTarget& t : kTargets)
    if (t.automationName && platform::IEquals(t.automationName, name)) return &t;
  return nullptr;
}

// With ".ref", "/out/board.net" gives "/out/board.ref". In "/out.d/board" the dot belongs to the
// directory, so the path is kept whole and becomes "/out.d/board.ref".
std::string PcbSecondFilePath(const std::string& path, std::string_view extension) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  const std::string stem = dot == std::string::npos || dot < nameStart ? path : path.substr(0, dot);
  return stem + std::string(extension);
}

// ---- OrCAD PCB --------------------------------------------------------------------------------

std::string CCktDoc::WriteOrcadNetMembers(const CNode& node) const {
  std::string text;
  for (const Member& m : Members(node, "Orcad"))
    text += " " + m.instance->GetTitle() + ".\"" + m.label + "\" ";
  return text;
}

std::string CCktDoc::WriteOrcadPowerNet(const std::string& pinType,
                                        const std::string& netName) const {
  // The net line appears twice, once alone and once with the members behind it, in the same form
  // WriteOrcadPcbNetlist gives to ordinary nodes.
  std::string text = "*NET \"" + netName + "\"\n*NET \"" + netName + "\" ";
  for (const PowerMember& m : PowerMembers(*this, pinType))
    text += " " + m.instance->GetTitle() + ".\"" + m.pin->m_padName + "\" ";
  return text + "\n";
}

// Reads the node list as it stands; ExportToPcb rebuilds it beforehand, and another caller would
// have to do the same.
std::string CCktDoc::WriteOrcadPcbNetlist(std::string& messages) {
  std::string text = "*OrCAD \n\n*MASSTECK\n\n*START\n\n";
  AliasChooser footprints("Orcad");
  int written = 0;
  for (const CPartPackage* instance : Instances(*this)) {
    const CPackage* package = instance->GetPackage();
    if (!package) continue;
    const std::string alias = footprints.Choose(*package, messages);
    // The package number is counted up here, after the skip above, so the written components run
    // 1, 2, 3 without gaps even when an instance has no package.
    text += "*COMP " + instance->GetTitle() + " " + instance->GetDeviceTitle() + " Footprint=\"" +
            alias + "\" Package=" + std::to_string(++written) +
            " Value=" + instance->GetPcbValueText() + kEol;
  }
  for (const CNode* node : Nodes(*this)) {
    // Node nets get an "N" in front, so node 5 is "N5", while the power nets below keep their
    // plain names.
    const std::string net = "*NET \"N" + node->name + "\"";
    text += net + kEol + net + WriteOrcadNetMembers(*node) + kEol;
  }
  for (const char* name : kPowerNets)
    if (HasPackagePinOfType(name)) text += WriteOrcadPowerNet(name, name);
  return text + "*END" + kEol;
}

// ---- PADS -------------------------------------------------------------------------------------

std::string CCktDoc::WritePadsSignal(const CNode& node) const {
  std::string text = "*SIGNAL* ";
  if (!node.nets.empty()) text += node.name + " \n";
  for (const Member& m : Members(node, "Pads")) text += m.part->GetRefName() + "." + m.label + " ";
  return text + "\n";
}

std::string CCktDoc::WritePadsPowerSignal(const std::string& name) const {
  std::string text = "*SIGNAL* " + name + "\n";
  for (const PowerMember& m : PowerMembers(*this, name))
    text += m.instance->GetTitle() + "." + m.pin->m_padName + " ";
  return text + "\n";
}

// No alias is looked up, so there is nothing to report: the footprint is the package's own name.
// Title R1, device title 10k and package AXIAL end as "10k@AXIAL" after R1 and a tab.
std::string CCktDoc::WritePadsNetlist(std::string& /*messages*/) {
  std::string text =
      "*PADS2000-MILS* NETLIST FILE\n *REMARK* Source schematic from Zantrax\n\n*PART* \tITEMS\n";
  for (const CPartPackage* instance : Instances(*this))
    if (const CPackage* package = instance->GetPackage())
      text += instance->GetTitle() + "\t" + instance->GetDeviceTitle() + "@" + package->GetName() +
              "\n";
  text += "\n*NET*\n";
  for (const CNode* node : Nodes(*this)) text += WritePadsSignal(*node) + kEol;
  for (const char* name : kPowerNets)
    if (HasPackagePinOfType(name)) text += WritePadsPowerSignal(name);
  return text + "*END*  OF ASCII OUTPUT FILE" + kEol;
}

// ---- SuperPCB ---------------------------------------------------------------------------------

std::string CCktDoc::WriteSuperPcbNet(const CNode& node) const {
  // Node 5 with pad 1 of R1 and pad 3 of X1 reads "N5----R1-1,UX1-3". The names come from
  // SuperPcbName so that they match the names on the power nets.
  std::string text = "N" + node.name + "----";
  bool first = true;
  for (const Member& m : Members(node, "SuperPCB")) {
    if (!first) text += ",";
    first = false;
    text += SuperPcbName(*m.instance) + "-" + m.label;
  }
  return text;
}

std::string CCktDoc::WriteSuperPcbPowerNet(const std::string& pinType,
                                           const std::string& name) const {
  std::string text = name + "----";
  bool first = true;
  for (const PowerMember& m : PowerMembers(*this, pinType)) {
    if (!first) text += ",";
    first = false;
    text += SuperPcbName(*m.instance) + "-" + m.pin->m_padName;
  }
  return text + "\n";
}

void CCktDoc::WriteSuperPcbNetlist(std::string& netlist, std::string& reference,
                                   std::string& messages) {
  // Devices are evaluated and nodes rebuilt here even after ExportToPcb has done so, with a
  // different second argument. It must come before Instances and Nodes, whose pointers are taken
  // from the current lists.
  EvaluatePendingDevices(false, true);
  RebuildNodeList();
  AliasChooser footprints("SuperPCB");
  // Kept outside the loop on purpose of its use below: an instance without parts repeats the
  // number of the one before it, and the field is empty if none came before.
  std::string partsPerPackage;
  for (const CPartPackage* instance : Instances(*this)) {
    const CPackage* package = instance->GetPackage();
    if (!package) continue;
    const std::string alias = footprints.Choose(*package, messages);
    if (const std::optional<int> n = PartsPerPackage(*instance))
      partsPerPackage = std::to_string(*n);
    // Library is read after Choose, because it then names the library of this very choice; read
    // earlier it would be that of the previous instance.
    reference += SuperPcbKey(*instance) + " " + instance->GetDeviceTitle() + " " + partsPerPackage +
                 " " + footprints.Library() + "\\" + alias + "\n";
  }
  // Nodes without wires are left out here, whereas the OrCAD and PADS writers give every node an
  // entry.
  for (const CNode* node : Nodes(*this))
    if (!node->nets.empty()) netlist += WriteSuperPcbNet(*node) + kEol;
  // Pairs the pin type searched for with the net name written, so pins of type GND end up on a net
  // called GROUND.
  constexpr std::pair<const char*, const char*> kWritten[] = {
      {"GND", "GROUND"}, {"VSS", "Vss"}, {"VDD", "Vdd"}, {"VCC", "Vcc"}};
  for (const auto& [pinType, name] : kWritten)
    if (HasPackagePinOfType(pinType)) netlist += WriteSuperPcbPowerNet(pinType, name);
}

// ---- WinBoard ---------------------------------------------------------------------------------

std::string CCktDoc::WriteWinBoardNetlist(std::string& /*messages*/) {
  // The pads name their nets: each package pin a node reaches takes the node's name.
  for (const CNode* node : Nodes(*this))
    for (const Member& m : Members(*node, "WD")) m.pin->m_nodeName = node->name;
  // No net list follows in this format: the nets are carried only by the names put on the package
  // pins above, so that loop must run before the components are written.
  std::string text = "WINBOARD";
  text += kEol;
  text += "`C \"Exported by Zantrax\" \n`F \"";
  text += GetTitle();
  text += "\" \n";
  for (const CPartPackage* instance : Instances(*this))
    if (instance->GetPackage()) text += instance->WriteWinBoardComponent() + kEol;
  return text + kEol;
}

// ---- Ultiboard --------------------------------------------------------------------------------

std::string CCktDoc::WriteUltiboardNet(const CNode& node) const {
  std::string text = "* " + node.name + "\t(WIDTH=1.OO)\n";
  // A comma follows each member, the last one included, unlike the SuperPCB lists. Pads are
  // remapped under "EWB", while the footprints below are chosen under "Ultiboard".
  for (const Member& m : Members(node, "EWB")) text += m.instance->GetTitle() + "-" + m.label + ",";
  return text + "\n";
}

std::string CCktDoc::WriteUltiboardPowerNet(const std::string& pinType,
                                            const std::string& name) const {
  std::string text = "* " + name + "\t(WIDTH=1.OO)\n";
  for (const PowerMember& m : PowerMembers(*this, pinType))
    text += m.instance->GetTitle() + "-" + m.pin->m_padName + ",";
  return text + "\n\n";
}

void CCktDoc::WriteUltiboardNetlist(std::string& netlist, std::string& placement,
                                    std::string& messages) {
  // Brings devices and nodes up to date before either text is built, so placement and netlist
  // describe the same state. Both strings are appended to, and the driver passes them in empty.
  EvaluatePendingDevices(false, true);
  RebuildNodeList();
  placement += "* VERSION 6 0\n\n";
  AliasChooser footprints("Ultiboard");
  for (const CPartPackage* instance : Instances(*this)) {
    const CPackage* package = instance->GetPackage();
    if (!package) continue;
    const std::string alias = footprints.Choose(*package, messages);
    // A value text of one space also blanks the device title. R1 with title 10k and alias AXIAL
    // gives "R1,10k,AXIAL,0,0,0,;", and with a blank value "R1, ,AXIAL,0,0,0, ;".
    const bool blank = instance->GetPcbValueText() == " ";
    placement += instance->GetTitle() + "," + (blank ? " " : instance->GetDeviceTitle()) + "," +
                 alias + ",0,0,0," + (blank ? " " : "") + ";\n";
  }
  netlist += "++++ Generated by Zantrax\n\n";
  for (const CNode* node : Nodes(*this))
    if (!node->nets.empty()) netlist += WriteUltiboardNet(*node) + kEol;
  for (const char* name : kPowerNets)
    if (HasPackagePinOfType(name)) netlist += WriteUltiboardPowerNet(name, name);
  netlist += "++++ END OF LIST ++++";
  netlist += kEol;
}

// ---- the driver -------------------------------------------------------------------------------

void CCktDoc::ExportToPcb(const std::string& path, int target) {
  // Tested before anything else, so a path that cannot be written costs no rebuild and raises no
  // question.
  if (!platform::CanReplaceFile(path)) {
    ReportFileCannotBeWritten();
    return;
  }
  // Set before the evaluation and the node rebuild, so that both run with the wires marked as out
  // of date.
  m_bWiresDirty = 1;
  EvaluatePendingDevices(false, false);
  RebuildNodeList();
  std::string unused;
  // The question appears only when CheckPackages returns true, and any answer but Yes ends the
  // export before a file is touched.
  if (CheckPackages(unused, false) &&
      platform::ShowMessage(kConflictQuestion, kCaption, platform::Buttons::YesNo,
                            platform::Icon::Question) != platform::Answer::Yes)
    return;

  // The first string goes to the chosen path, the second to a sibling file for targets that have
  // one, and the messages to the user at the end.
  std::string text, second, messages;
  switch (target) {
    case kPcbTargetEagle:
      text = WriteEagleBoardScript(messages);
      break;
    case kPcbTargetOrcad:
      text = WriteOrcadPcbNetlist(messages);
      break;
    case kPcbTargetPads:
      text = WritePadsNetlist(messages);
      break;
    case kPcbTargetSuperPcb:
      WriteSuperPcbNetlist(text, second, messages);
      break;
    case kPcbTargetWinBoard:
      text = WriteWinBoardNetlist(messages);
      break;
    case kPcbTargetUltiboard:
      WriteUltiboardNetlist(text, second, messages);
      break;
    default:
      break;
  }
  // Added after the writer has run, so these lines follow its own messages.
  if (FindPcbExportTarget(target)) messages += LeftOutMessages(*this);
  if (!WriteWholeFile(path, ConvertToCrLf(text))) return;
  const PcbExportTarget* chosen = FindPcbExportTarget(target);
  // Only SuperPCB (.ref) and Ultiboard (.plc) get here with text to write. The first file is
  // already on disk by now and stays there if the second cannot be written.
  if (!second.empty() && chosen && chosen->secondExtension) {
    const std::string secondPath = PcbSecondFilePath(path, chosen->secondExtension);
    if (!platform::CanReplaceFile(secondPath)) {
      ReportFileCannotBeWritten();
      return;
    }
    if (!WriteWholeFile(secondPath, ConvertToCrLf(second))) return;
  }
  // Shown once the files are written: the messages tell what to look at in the result and do not
  // hold the export back.
  if (!messages.empty()) {
    // The host event is not in the type library, so the user sees the messages here too.
    if (m_pControl) m_pControl->FireCreatePCBExportErrorsWindow();
    platform::ShowMessage(messages, kCaption);
  }
  // Set again at the end, so code that tests the flag after a completed export finds the wires out
  // of date.
  m_bWiresDirty = 1;
}

void CCktDoc::AskAndExportToPcb(int target) {
  const PcbExportTarget* chosen = FindPcbExportTarget(target);
  NetlistDialogs* dialogs = GetNetlistDialogs();
  // An unknown target or a missing dialog provider ends quietly, as does a cancelled question or
  // an empty path below. ExportToPcb is called only with a path the user gave.
  if (!chosen || !dialogs) return;
  const std::optional<std::string> path =
      dialogs->AskSaveFile(SaveFileQuestion{"txt", chosen->filter, true, true});
  if (!path || path->empty()) return;
  ExportToPcb(*path, target);
}

}  // namespace skemora
