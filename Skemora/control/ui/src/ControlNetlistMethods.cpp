/*
 * Builds the handlers through which a host reads the circuit's nodes and parts, asks for deck
 * text, rebuilds and checks the wiring, runs the file commands and renames nodes and parts. Each
 * function takes the control and returns a handler that reads its arguments by position and finds
 * its document when called; the table at the end pairs the functions with the names they are
 * served under. Lists take two steps: a count call builds the list and keeps it in the control,
 * then entry calls read from it, so the count must come first. The node, parts and digital port
 * counts share one list, so the latest of them decides what GetNodeListEntry reads.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "ControlMethods.h"
#include "skemora/EdifNetlist.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CWire.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/PartFromCircuit.h"
#include "skemora/connectivity/DeckRequests.h"

namespace skemora {

using platform::automation::Args;
using platform::automation::AutomationError;
using platform::automation::E_INVALIDARG;
using platform::automation::Method;
using platform::automation::Variant;

namespace {

constexpr const char* kNetlistCaption = "skemora_test";
constexpr const char* kNotANode = "Not a node";

// Narrows the size to the signed 32-bit value that the node and parts list counts are served as.
Variant NetlistI4(std::size_t value) { return Variant(static_cast<std::int32_t>(value)); }

// Slots can be null or hold elements that are not parts, and both are skipped, so an index into
// the result is not a slot number. With slots of part, null, non-part, part, index 1 is the fourth
// slot. The IsPart test is what makes the static_cast valid.
std::vector<CPart*> Parts(const CCktDoc& doc) {
  std::vector<CPart*> out;
  for (CElementInList* e : doc.parts.Slots())
    if (e && e->IsPart()) out.push_back(static_cast<CPart*>(e));
  return out;
}

// With three entries, 0 to 2 pass while -1 and 3 throw E_INVALIDARG; with an empty list, as before
// the first count call, every index throws. The result refers into the list itself, so it holds
// only until the next count call changes that list.
const std::string& Entry(const std::vector<std::string>& list, std::int16_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size())
    throw AutomationError(E_INVALIDARG);
  return list[static_cast<std::size_t>(index)];
}

// The five generator flags that follow from the first argument on.
DeckFlags FlagsFrom(const Args& a, std::size_t first) {
  // With first at 1 this reads arguments 1 to 5, so a method's next own argument is number 6, as
  // in GetDeckBodyUsingSuffix.
  return DeckFlags{a.I2(first), a.I2(first + 1), a.I2(first + 2), a.I2(first + 3), a.I2(first + 4)};
}

// ---- Lists ----------------------------------------------------------------------------------

Method GetNodeListCount(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    // Cleared before the document is looked up, so without a document the count is 0 and no names
    // of an earlier list remain.
    ctrl.nameList.clear();
    if (CCktDoc* doc = ctrl.TargetDocument()) doc->BuildNodeList(ctrl.nameList);
    return NetlistI4(ctrl.nameList.size());
  };
}

Method GetNodeListEntry(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    // Called for its effect on the target only; the result is not used. The entry comes from the
    // list as the last count call left it, so edits made since then do not show until the count is
    // asked again.
    ctrl.TargetDocument();
    return Variant(Entry(ctrl.nameList, a.I2(0)));
  };
}

Method GetDigitalNodeListCount(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    // Digital nodes have a list of their own, so this count leaves the entries behind
    // GetNodeListEntry as they were.
    ctrl.digitalNodeList.clear();
    if (CCktDoc* doc = ctrl.TargetDocument()) doc->BuildDigitalNodeList(ctrl.digitalNodeList);
    return NetlistI4(ctrl.digitalNodeList.size());
  };
}

Method GetDigitalNodeListEntry(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    ctrl.TargetDocument();
    return Variant(Entry(ctrl.digitalNodeList, a.I2(0)));
  };
}

Method GetPartsListCount(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    ctrl.nameList.clear();
    if (CCktDoc* doc = ctrl.TargetDocument()) {
      // The builder fills a whole HostPartList, but only the reference names are kept; the rest
      // goes when this block ends. They replace any node names in the shared list, and are read
      // back through GetNodeListEntry.
      CCktDoc::HostPartList lists;
      doc->BuildPartsList(lists);
      ctrl.nameList = std::move(lists.refNames);
    }
    return NetlistI4(ctrl.nameList.size());
  };
}

Method GetDigitalPortListCount(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    ctrl.nameList.clear();
    if (CCktDoc* doc = ctrl.TargetDocument()) {
      CCktDoc::HostPartList lists;
      doc->BuildDigitalPortList(lists);
      ctrl.nameList = std::move(lists.refNames);
    }
    // Answered through I2Value, where the other list counts go out as 32-bit values.
    return I2Value(static_cast<int>(ctrl.nameList.size()));
  };
}

Method GetPartRefname(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    const std::int16_t index = a.I2(0);
    // Unlike Entry, an index out of range answers an empty string and throws nothing. No count
    // call is needed first either, since the parts are collected afresh on each call.
    if (!doc || index < 0) return Variant(std::string());
    const std::vector<CPart*> parts = Parts(*doc);
    if (static_cast<std::size_t>(index) >= parts.size()) return Variant(std::string());
    // The name as the user wrote it: the host keys its maps in lower case itself.
    return Variant(parts[static_cast<std::size_t>(index)]->GetRefName());
  };
}

Method GetNodeCount(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    CPart* part = doc ? doc->FindPartInMap(a.Text(0)) : nullptr;
    // -1 means that no such part was found; a part that has no pins object answers 0.
    if (!part) return I2Value(-1);
    const CIntPins* pins = part->GetIntPins();
    return I2Value(pins ? pins->First().GetSize() : 0);
  };
}

Method GetNodeName(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    CPart* part = doc ? doc->FindPartInMap(a.Text(0)) : nullptr;
    if (!part) return Variant(std::string(kNotANode));
    const std::int16_t number = a.I2(1);
    const CIntPins* pins = part->GetIntPins();
    const int count = pins ? pins->First().GetSize() : 0;
    // This check also covers a part without a pins object: its count is 0, so every number is
    // refused and pins is not dereferenced below. On a part with two pins, 0 and 1 pass and 2
    // throws. An unknown part or an unnamed pin is no error and answers kNotANode instead.
    if (number < 0 || number >= count) throw AutomationError(E_INVALIDARG);
    const CIntPin* pin = pins->First().GetElement(number);
    if (!pin || pin->nodeName.empty()) return Variant(std::string(kNotANode));
    return Variant(pin->nodeName);
  };
}

Method GetPartSpiceName(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    CPart* part = doc ? doc->FindPartInMap(a.Text(0)) : nullptr;
    // An unknown part answers an empty string.
    return Variant(part ? part->GetSpiceName() : std::string());
  };
}

Method IsInNodeNameMap(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    // Answers 1 only when the name is a key of m_ammeterKeyByNode; a node that exists in the
    // circuit but has no entry there answers 0.
    return I2Value(doc && doc->m_ammeterKeyByNode.contains(a.Text(0)) ? 1 : 0);
  };
}

Method GetNetIsExplicit(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    const CWire* wire = doc ? doc->FindWire(a.Text(0)) : nullptr;
    // An unknown net and a net whose name is not explicit both answer 0, so the host can't tell
    // them apart here.
    return I2Value(wire && wire->explicitName ? 1 : 0);
  };
}

// ---- Deck bodies ----------------------------------------------------------------------------

Method GetDeckBody(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant(std::string());
    // Arguments 0 to 4 are the generator flags; 5 and 6 are passed on as separate numbers.
    return Variant(RequestDeckBody(*doc, FlagsFrom(a, 0), a.I2(5), a.I2(6)));
  };
}

Method GetDeckBodyNoTransients(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant(std::string());
    return Variant(RequestDeckBodyNoTransients(*doc, FlagsFrom(a, 0)));
  };
}

Method GetDeckBodyUsingSuffix(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant(std::string());
    // The leading text moves everything up by one: flags at 1 to 5, the two numbers at 6 and 7.
    return Variant(RequestDeckBodyUsingSuffix(*doc, a.Text(0), FlagsFrom(a, 1), a.I2(6), a.I2(7)));
  };
}

Method GetDeckBodyNoSource(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant(std::string());
    return Variant(RequestDeckBodyNoSource(*doc, a.Text(0), FlagsFrom(a, 1)));
  };
}

Method GetDeckBodyNoSourceAtNodes(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant(std::string());
    // Two texts come first, so the flags are arguments 2 to 6.
    return Variant(RequestDeckBodyNoSourceAtNodes(*doc, a.Text(0), a.Text(1), FlagsFrom(a, 2)));
  };
}

Method GetDeckBodyNoSourceAtNodesx2(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant(std::string());
    // Four texts come first, so the flags are arguments 4 to 8, nine arguments in all.
    return Variant(RequestDeckBodyNoSourceAtNodesx2(*doc, a.Text(0), a.Text(1), a.Text(2),
                                                    a.Text(3), FlagsFrom(a, 4)));
  };
}

// ---- Wiring, checks and reports -------------------------------------------------------------

// Rebuilds only wiring marked dirty; nets already current answer 1.
Method GenWireList(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    // 0 stands both for no document and for a rebuild that did not leave the nets current.
    if (!doc) return I2Value(0);
    if (!doc->m_bWiresDirty) return I2Value(1);
    // The three arguments count only when a rebuild takes place; with clean wiring they are not
    // even read.
    const bool current = doc->GenWireList(a.I2(0), a.I2(1), a.I2(2));
    return I2Value(current ? 1 : 0);
  };
}

Method GenerateMap(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    // The same dirty test as GenWireList, but with fixed arguments and no answer: a host that
    // needs to know whether the nets are current must call GenWireList.
    if (doc && doc->m_bWiresDirty) doc->GenWireList(1, 1, 0);
    return Variant();
  };
}

// PrepareForSimulation and DigitalSimulationGenerateFullTest: the target document settles,
// nothing more.
Method SettleTarget(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    ctrl.TargetDocument();
    return Variant();
  };
}

Method CheckForShort(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    return I2Value(doc && doc->CheckForShort() ? 1 : 0);
  };
}

Method CheckForNonzeroACSource(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    // Answers the number of sources counted, not just 1 or 0, so the host should test for nonzero.
    return I2Value(doc ? doc->CountACSources(a.I2(0)) : 0);
  };
}

Method DoOnSimulationCheckForWiringErrors(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant(std::string());
    // The edit in progress (a part just dropped) is finished first, as the deck's writer does:
    // the report is of the nets that run, and they are not rebuilt a second time, nor their
    // warnings said again, when the deck is written.
    if (CCktView* view = doc->GetCktView()) view->FinishEdit();
    // Called without testing m_bWiresDirty here, and ahead of GetWiringErrors, so that the errors
    // fetched are those of the present wiring.
    doc->GenWireList(1, 1, 0);
    std::string report = doc->GetWiringErrors();
    // The package check is handed the report that already holds the wiring errors, so it has to
    // follow GetWiringErrors; one text is answered for both.
    doc->CheckPackages(report, true);
    return Variant(report);
  };
}

// The bill of materials after the wiring is rebuilt: answered, or fired to the host as
// CreateBillOfMaterials (the document's command).
Method DoOnCreateBillOfMaterials(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant(std::string());
    // Must precede the bill, which would otherwise be made from the wiring as it stood before the
    // latest edits.
    doc->GenWireList(1, 1, 0);
    return Variant(doc->CreateBillOfMaterials());
  };
}

Method DoOnFileSaveBillOfMaterials(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    // Goes through the document's own command and answers nothing; a host that wants the text back
    // calls DoOnCreateBillOfMaterials.
    if (CCktDoc* doc = ctrl.TargetDocument()) doc->OnCreateBillOfMaterials();
    return Variant();
  };
}

// The "Create EDIF file..." command of the document: the file asked for and the netlist written.
Method DoOnFileCreateEdifFile(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    if (CCktDoc* doc = ctrl.TargetDocument()) CreateEdifFile(*doc);
    return Variant();
  };
}

// The document's create commands by name in any letter case; other names do nothing.
Method DoCreateOperations(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    const std::string& name = a.Text(0);
    // The other method's handler is built and run on the spot with this call's arguments. That
    // works because both handlers chosen this way ignore their arguments, so the operation name in
    // argument 0 does not disturb them. The sub-part case differs: it goes to the active view, not
    // the target document, and does nothing unless that is a circuit view.
    if (platform::IEquals(name, "SAVEBILLOFMATERIALS"))
      DoOnFileSaveBillOfMaterials(ctrl)(a);
    else if (platform::IEquals(name, "CREATEEDIFFILE"))
      DoOnFileCreateEdifFile(ctrl)(a);
    else if (platform::IEquals(name, "CREATE_SUB_PART"))
      if (auto* view = dynamic_cast<CCircuitView*>(GetControlCktView()))
        view->OnCmdMsg(kIdCreatePartFromCircuit);
    return Variant();
  };
}

// The two netlist file commands of the active circuit view, by verb in any letter case.
Method DoNetlistOperations(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    // Called for its effect only. The document saved below is that of the active view, which need
    // not be the one this call returns.
    ctrl.TargetDocument();
    CCktView* view = GetControlCktView();
    CCktDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) return Variant();
    // A verb that matches neither name saves nothing and gets the same empty answer as a command
    // that ran.
    if (platform::IEquals(a.Text(0), "savespice"))
      doc->SaveSpiceDeck();
    else if (platform::IEquals(a.Text(0), "savesubcircuit"))
      doc->SaveSubcircuitFile(0);
    return Variant();
  };
}

// ---- Renaming -------------------------------------------------------------------------------

Method RenameNode(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    CWire* wire = doc ? doc->FindWire(a.Text(0)) : nullptr;
    // An unknown node is passed over without a message, where RenamePart reports an unknown part.
    // As this test comes first, an unknown node with an empty new name stays silent too.
    if (!wire) return Variant();
    // A node without a name leaves its field out of every deck line on it.
    if (a.Text(1).empty()) {
      platform::ShowMessage("Rename node failed.  Node '" + a.Text(0) + "' needs a name.",
                            kNetlistCaption);
      return Variant();
    }
    wire->SetNodeName(a.Text(1), true);
    return Variant();
  };
}

Method RenamePart(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant();
    // Every test from here on returns before SetRefName is reached, so a refused rename leaves the
    // part as it was.
    CPart* part = doc->FindPartByRefName(a.Text(0));
    if (!part) {
      platform::ShowMessage("Rename part failed.  Part with name '" + a.Text(0) + "' is not found.",
                            kNetlistCaption);
      return Variant();
    }
    // Two parts never share a name: the rename to another part's name is refused.
    CPart* other = doc->FindPartByRefName(a.Text(1));
    // Finding the part itself is no clash, so renaming a part to the name it already has is let
    // through.
    if (other && other != part) {
      platform::ShowMessage(
          "Rename part failed.  Part with name '" + a.Text(1) + "' already exists.", kNetlistCaption);
      return Variant();
    }
    // A deck line starts with the name: an empty one, or one with a space or a character
    // outside the deck's alphabet, is refused with the reason the part dialog gives.
    if (a.Text(1).empty()) {
      platform::Alert(kNameNeedsACharacter);
      return Variant();
    }
    // Markers are excused from the character test only; the tests for an empty name and for a name
    // already taken apply to them as well.
    if (!part->IsMarker() && !IsLegalName(a.Text(1))) return Variant();
    // Without an undo step; the behaviour takes the name too (a source names its model after it).
    part->SetRefName(a.Text(1), false);
    return Variant();
  };
}

// The text in a row is the name the host calls, and it need not match the function: two names
// share SettleTarget. The parts and digital port counts have no entry method of their own, because
// GetNodeListEntry reads the list they fill.
constexpr ServedMethod kNetlistMethods[] = {
    {"GetNodeListCount", &GetNodeListCount},
    {"GetNodeListEntry", &GetNodeListEntry},
    {"GetDigitalNodeListCount", &GetDigitalNodeListCount},
    {"GetDigitalNodeListEntry", &GetDigitalNodeListEntry},
    {"GetPartsListCount", &GetPartsListCount},
    {"GetDigitalPortListCount", &GetDigitalPortListCount},
    {"GetPartRefname", &GetPartRefname},
    {"GetNodeCount", &GetNodeCount},
    {"GetNodeName", &GetNodeName},
    {"GetPartSpiceName", &GetPartSpiceName},
    {"IsInNodeNameMap", &IsInNodeNameMap},
    {"GetNetIsExplicit", &GetNetIsExplicit},
    {"GetDeckBody", &GetDeckBody},
    {"GetDeckBodyNoTransients", &GetDeckBodyNoTransients},
    {"GetDeckBodyUsingSuffix", &GetDeckBodyUsingSuffix},
    {"GetDeckBodyNoSource", &GetDeckBodyNoSource},
    {"GetDeckBodyNoSourceAtNodes", &GetDeckBodyNoSourceAtNodes},
    {"GetDeckBodyNoSourceAtNodesx2", &GetDeckBodyNoSourceAtNodesx2},
    {"GenWireList", &GenWireList},
    {"GenerateMap", &GenerateMap},
    {"PrepareForSimulation", &SettleTarget},
    {"DigitalSimulationGenerateFullTest", &SettleTarget},
    {"CheckForShort", &CheckForShort},
    {"CheckForNonzeroACSource", &CheckForNonzeroACSource},
    {"DoOnSimulationCheckForWiringErrors", &DoOnSimulationCheckForWiringErrors},
    {"DoOnCreateBillOfMaterials", &DoOnCreateBillOfMaterials},
    {"DoOnFileSaveBillOfMaterials", &DoOnFileSaveBillOfMaterials},
    {"DoOnFileCreateEdifFile", &DoOnFileCreateEdifFile},
    {"DoCreateOperations", &DoCreateOperations},
    {"DoNetlistOperations", &DoNetlistOperations},
    {"RenameNode", &RenameNode},
    {"RenamePart", &RenamePart},
};

}  // namespace

// The table has static storage, so the span can be kept for as long as the program runs.
std::span<const ServedMethod> NetlistMethods() { return kNetlistMethods; }

}  // namespace skemora
