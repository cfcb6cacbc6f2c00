// What the host asks about the circuit's meters, sources, probes and instruments before and
// after a run, the names their outputs take in the deck, and the probes it adds.
#include <array>
#include <stdexcept>

#include "ControlMethods.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CValue.h"
#include "skemora/CWire.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/TextConversions.h"

namespace skemora {

using platform::AsciiLower;
using platform::automation::Args;
using platform::automation::Method;
using platform::automation::Variant;

namespace {

constexpr int kSignalProbeCommand = 40209;
constexpr int kSignalProbeTool = 6;
constexpr int kCurveTracerCommand = 32770;


// Walks the document's element list in slot order, skipping empty slots and elements that are not
// parts. The IsPart test is what makes the static_cast valid, so it must stay ahead of it.
template <class F>
void EachPart(const CCktDoc& doc, F&& f) {
  for (CElementInList* e : doc.parts.Slots())
    if (e && e->IsPart()) f(*static_cast<CPart*>(e));
}

// A part without the parameter counts as having the flag off.
bool Flag(const CPart& part, const char* name) {
  const CValue* value = part.GetParamValue(name);
  return value && value->GetFlag();
}

using KindTest = bool (*)(const CPart&);

// The tests are named constants, not lambdas written in the table, because CountOf and KindOf take
// the address of one as a template argument. None may capture anything, or it would no longer
// convert to the plain function pointer KindTest.
constexpr KindTest kVSource = [](const CPart& p) { return p.IsVoltageSource(); };
constexpr KindTest kVoltmeter = [](const CPart& p) { return p.IsVoltmeter(); };
constexpr KindTest kAmmeter = [](const CPart& p) { return p.IsAmmeter(); };
// All three conditions must hold: a digital port model that does not drive its port is not
// counted, nor is a part without a behavior.
constexpr KindTest kDigitalInput = [](const CPart& p) {
  const CBehavior* b = p.GetBehavior();
  return b && b->IsDigital() && b->IsPortModel() && b->DrivesPort();
};
constexpr KindTest kMarkerProbe = [](const CPart& p) { return p.IsMarker() && Flag(p, "isprobe"); };
// A marker with no behavior is not digital, so IsDigitalMarker answers 0 for it.
constexpr KindTest kDigitalMarker = [](const CPart& p) {
  const CBehavior* b = p.GetBehavior();
  return p.IsMarker() && b && b->IsDigital();
};

// The control's name list becomes the names of the parts of the kind, in part-list order.
template <const KindTest* Test>
Method CountOf(Cskemora_testCtrl& ctrl) {
  // The returned method holds the control by reference and so must not be called after the control
  // is gone.
  return [&ctrl](const Args&) {
    // Cleared before the document is looked up, so that without a document the answer is 0 and no
    // names from an earlier count remain. The count rows share this one list: a voltmeter count
    // that finds two parts leaves two names, and an ammeter count after it replaces them.
    ctrl.nameList.clear();
    if (CCktDoc* doc = ctrl.TargetDocument())
      EachPart(*doc, [&](const CPart& p) {
        if ((*Test)(p)) ctrl.nameList.push_back(p.GetRefName());
      });
    return I2Value(static_cast<int>(ctrl.nameList.size()));
  };
}

template <const KindTest* Test>
Method KindOf(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    const CPart* part = doc ? doc->FindPartInMap(a.Text(0)) : nullptr;
    // An unknown part name, like a missing document, answers 0 and not an error.
    return I2Value(part && (*Test)(*part) ? 1 : 0);
  };
}

// ---- The network analyzer (the document's queries).

Method NetworkAnalyzerExists(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    // Needed only as the query's output argument; the row reports existence and drops the name.
    std::string refName;
    return I2Value(doc && doc->FindNetworkAnalyzer(refName) ? 1 : 0);
  };
}

Method GetNetworkAnalyzerPortCount(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    return I2Value(doc ? doc->CountNetworkAnalyzerPorts() : 0);
  };
}

// The node at the pin; the module's analyzer record is refreshed on the way.
template <int Pin>
Method GetNetworkAnalyzerNode(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant(std::string());
    // Pin counts from zero while the row names count from one: GetNetworkAnalyzerNode1 reads entry
    // 0 and GetNetworkAnalyzerNode4 entry 3.
    return Variant(doc->GetNetworkAnalyzerNodes()[Pin]);
  };
}

// ---- Output names.

// "V" and the node-name index's entry for the node.
Method GetAmmeterFromPartNode(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    // The part only has to exist; the node alone picks the entry below.
    if (!doc || !doc->FindPartInMap(a.Text(0))) return Variant(std::string());
    // The node is looked up in lower case, "OUT1" as "out1", so the index has to be keyed in lower
    // case too.
    const auto it = doc->m_ammeterKeyByNode.find(AsciiLower(a.Text(1)));
    // A node without an entry gives a bare "V", unlike an unknown part, which gives the empty
    // string.
    return Variant("V" + (it != doc->m_ammeterKeyByNode.end() ? it->second : std::string()));
  };
}

// The zero-volt source the last deck put on the part's pin (by pin name, else by model pin
// name): "V" and the pin's key, as the deck names the source; empty without one.
Method GetAmmeterFromPartPin(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    const CPart* part = doc ? doc->FindPartInMap(a.Text(0)) : nullptr;
    if (!part) return Variant(std::string());
    // The pin name wins; the model pin name is tried only when no pin has that name.
    const CIntPin* pin = part->FindIntPinByPinName(a.Text(1));
    if (!pin) pin = part->FindIntPinByModelPin(a.Text(1));
    const CExtPin* partPin =
        pin && pin->extPinIndex >= 0 ? part->GetExtPin(pin->extPinIndex) : nullptr;
    // Past this test pin is not null either, since partPin is found only through it; the lines
    // below rely on that.
    if (!partPin) return Variant(std::string());
    const CWire* wire = pin->GetWire();
    // A connected pin takes its node from the wire, and the name stored on the pin serves only
    // when there is no wire.
    const std::string node = wire ? wire->GetName() : pin->nodeName;
    // The key must be built from the same node, part name and trimmed pin name as the entries of
    // m_ammeterNodeByKey, or the look-up below misses.
    const std::string key =
        VirtualAmmeterKey(node, part->GetRefName(), platform::TrimRight(partPin->GetPinName()));
    if (!doc->m_ammeterNodeByKey.count(key)) return Variant(std::string());
    return Variant("V" + key);
  };
}

Method GetBranchCurrentAmmeter(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    const std::int32_t index = a.I4(0);
    // Unlike the rows that answer with an empty value, this one throws. With three entries,
    // indexes 0 to 2 pass. The negative test comes before the cast, which would turn -1 into a
    // huge unsigned number.
    if (!doc || index < 0 || static_cast<std::size_t>(index) >= doc->m_branchAmmeters.size())
      throw std::out_of_range("GetBranchCurrentAmmeter: no branch current at that index");
    return Variant(doc->m_branchAmmeters[static_cast<std::size_t>(index)]);
  };
}

// The source whose period gives the highest frequency; "" when none has one.
Method GetMaxFreqACSource(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    std::string name;
    // The smallest period is the highest frequency: a source of 1 ms (1000 Hz) is chosen over one
    // of 20 ms (50 Hz).
    if (CCktDoc* doc = ctrl.TargetDocument()) doc->GetSmallestSourcePeriod(&name);
    return Variant(name);
  };
}

// ---- Probes and tools.

// The probe part placed at the pointer's next move over the view, with the function's flag.
Method AddProbe(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    auto* view = doc ? dynamic_cast<CCircuitView*>(doc->GetCktView()) : nullptr;
    if (!view) return Variant();
    const std::string type = AsciiLower(a.Text(0));
    const std::string function = AsciiLower(a.Text(1));
    if (type == "v") view->pendingPartName = "Probe V";
    if (type == "i") view->pendingPartName = "Probe I";
    // "phdeg" and "ph_deg" are two spellings of one function; any other unlisted word gives null
    // and sets no flag parameter.
    const char* flag = function == "mag"                             ? "applymag"
                       : function == "db"                            ? "applydb"
                       : function == "ph"                            ? "applyph"
                       : function == "phdeg" || function == "ph_deg" ? "applyphdeg"
                                                                     : nullptr;
    if (flag) {
      view->pendingParamName = flag;
      view->pendingValue = "true";
    }
    view->pendingTolerance.clear();
    // Set last, once the pending fields are filled, because this state is what announces a part
    // waiting to be placed.
    doc->m_nEditKind = CCircuitView::kEditPendingPart;
    return Variant();
  };
}

// Works on the active circuit view and not on this control's target document, hence the unused
// control.
Method DoOnToolSignalProbe(Cskemora_testCtrl&) {
  return [](const Args&) {
    CCktView* view = GetControlCktView();
    // Recorded even when it is null or not a CCircuitView, in which case no command is sent and
    // the current tool stays as it was.
    Controls().currentView = view;
    if (auto* circuitView = dynamic_cast<CCircuitView*>(view)) {
      circuitView->OnCommand(kSignalProbeCommand);
      // Follows the command, so this value stands whatever tool the command itself leaves
      // selected.
      ViewModule().currentTool = kSignalProbeTool;
    }
    return Variant();
  };
}

Method DoCurveTracer(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (auto* view = doc ? dynamic_cast<CCircuitView*>(doc->GetCktView()) : nullptr)
      view->OnCommand(kCurveTracerCommand);
    return Variant();
  };
}

// Each row pairs a method name with the function that builds its handler for a given control. A
// new part count needs only a KindTest constant and a CountOf row here.
constexpr ServedMethod kInstrumentMethods[] = {
    {"GetVSourcePortCount", &CountOf<&kVSource>},
    {"GetVoltmeterCount", &CountOf<&kVoltmeter>},
    {"GetAmmeterCount", &CountOf<&kAmmeter>},
    {"GetDigitalInputCount", &CountOf<&kDigitalInput>},
    {"GetMarkerProbeCount", &CountOf<&kMarkerProbe>},
    {"IsDigitalMarker", &KindOf<&kDigitalMarker>},
    {"NetworkAnalyzerExists", &NetworkAnalyzerExists},
    {"GetNetworkAnalyzerPortCount", &GetNetworkAnalyzerPortCount},
    {"GetNetworkAnalyzerNode1", &GetNetworkAnalyzerNode<0>},
    {"GetNetworkAnalyzerNode2", &GetNetworkAnalyzerNode<1>},
    {"GetNetworkAnalyzerNode3", &GetNetworkAnalyzerNode<2>},
    {"GetNetworkAnalyzerNode4", &GetNetworkAnalyzerNode<3>},
    {"GetAmmeterFromPartNode", &GetAmmeterFromPartNode},
    {"GetAmmeterFromPartPin", &GetAmmeterFromPartPin},
    {"GetBranchCurrentAmmeter", &GetBranchCurrentAmmeter},
    {"GetMaxFreqACSource", &GetMaxFreqACSource},
    {"AddProbe", &AddProbe},
    {"DoOnToolSignalProbe", &DoOnToolSignalProbe},
    {"DoCurveTracer", &DoCurveTracer},
};

}  // namespace

// The span refers to a constant array that lasts as long as the program, so callers may keep it.
std::span<const ServedMethod> InstrumentMethods() { return kInstrumentMethods; }

}  // namespace skemora
