// What the host asks about single parts and the circuit before and after a run: kinds of
// parts, their types and pins, probe and output expressions, AC sources and two-port models.
#include <stdexcept>

#include "ControlMethods.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CValue.h"
#include "skemora/Cskemora_testCtrl.h"

namespace skemora {

using platform::automation::Args;
using platform::automation::Method;
using platform::automation::Variant;

namespace {


// A flag parameter of the part's model; false when the model lacks it.
bool Flag(const CPart& part, const char* name) {
  const CValue* value = part.GetParamValue(name);
  return value && value->GetFlag();
}

bool IsDigitalPort(const CPart& p) {
  const CBehavior* b = p.GetBehavior();
  return b && b->IsDigital() && b->IsPortModel();
}

using KindTest = bool (*)(const CPart&);

constexpr KindTest kIsVSource = [](const CPart& p) { return p.IsVoltageSource(); };
constexpr KindTest kIsAmmeter = [](const CPart& p) { return p.IsAmmeter(); };
constexpr KindTest kIsVoltmeter = [](const CPart& p) { return p.IsVoltmeter(); };
constexpr KindTest kIsDigitalPort = &IsDigitalPort;
// A digital port that drives the circuit.
constexpr KindTest kIsDigitalInput = [](const CPart& p) {
  return IsDigitalPort(p) && p.GetBehavior()->DrivesPort();
};
constexpr KindTest kIsMarkerProbe = [](const CPart& p) {
  return p.IsMarker() && Flag(p, "isprobe");
};
constexpr KindTest kIsVoltageProbe = [](const CPart& p) {
  return p.IsProbe() && Flag(p, "IsVoltmeter");
};
constexpr KindTest kIsCurrentProbe = [](const CPart& p) {
  return p.IsProbe() && Flag(p, "IsAmmeter");
};
constexpr KindTest kIsXPort = [](const CPart& p) { return p.IsXPort(); };

// A kind test of the part the map finds by the name; 0 when there is none.
template <const KindTest* Test>
Method KindQuery(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    const CPart* part = doc ? doc->FindPartInMap(a.Text(0)) : nullptr;
    return I2Value(part && (*Test)(*part));
  };
}

Method GetProbeText(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    CPart* part = doc ? doc->FindPartByRefName(a.Text(0)) : nullptr;
    return Variant(part ? doc->GetProbeText(*part) : std::string());
  };
}

Method HasACSource(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    return I2Value(doc && doc->HasACSource());
  };
}

Method IsAConlyCkt(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    return I2Value(doc && doc->HasTwoPortModel());
  };
}

Method GetPartPinCount(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    const CPart* part = doc ? doc->FindPartInMap(a.Text(0)) : nullptr;
    return Variant(static_cast<std::int16_t>(part ? part->GetPartPinCount() : -1));
  };
}

// "name\tmodel pin"; an index outside the pins is an invalid argument.
Method GetPartPinName(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    const CPart* part = doc ? doc->FindPartInMap(a.Text(0)) : nullptr;
    if (!part) return Variant(std::string());
    const int index = a.I2(1);
    const CMiniPartPin* pin =
        index >= 0 && index < part->GetPartPinCount() ? part->GetPartPin(index) : nullptr;
    if (!pin) throw std::out_of_range("GetPartPinName: no pin at that index");
    return Variant(pin->m_name + "\t" + pin->m_modelPinName);
  };
}

Method GetElementString(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    return Variant(doc ? doc->GetElementString(a.Text(0)) : std::string());
  };
}

Method GetICCommand(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    return Variant(doc ? doc->GetICCommand() : std::string());
  };
}

Method GetNodesetCommand(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    return Variant(doc ? doc->GetNodesetCommand() : std::string());
  };
}

// The counting rows leave the names in the control's list for GetNodeListEntry.
Method GetVoltageProbeCount(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc::VoltageProbes probes;
    if (CCktDoc* doc = ctrl.TargetDocument()) doc->CollectVoltageProbes(probes);
    ctrl.nameList = probes.names;
    return Variant(static_cast<std::int16_t>(ctrl.nameList.size()));
  };
}

template <void (CCktDoc::*Collect)(CCktDoc::CurrentProbes&) const>
Method MeasuredProbeCount(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc::CurrentProbes probes;
    if (CCktDoc* doc = ctrl.TargetDocument()) (doc->*Collect)(probes);
    ctrl.nameList = probes.names;
    return Variant(static_cast<std::int16_t>(ctrl.nameList.size()));
  };
}

// The highest source frequency in hertz; 0 without a periodic source.
Method GetMaxFrequency(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    const double period = doc ? doc->GetSmallestSourcePeriod() : 0;
    return Variant(period > 0 ? 1 / period : 0.0);
  };
}

constexpr ServedMethod kQueryMethods[] = {
    {"IsVSource", &KindQuery<&kIsVSource>},
    {"IsAmmeter", &KindQuery<&kIsAmmeter>},
    {"IsVoltmeter", &KindQuery<&kIsVoltmeter>},
    {"IsDigitalPort", &KindQuery<&kIsDigitalPort>},
    {"IsDigitalInput", &KindQuery<&kIsDigitalInput>},
    {"IsMarkerProbe", &KindQuery<&kIsMarkerProbe>},
    {"IsVoltageProbe", &KindQuery<&kIsVoltageProbe>},
    {"IsCurrentProbe", &KindQuery<&kIsCurrentProbe>},
    {"IsXPort", &KindQuery<&kIsXPort>},
    {"GetProbeText", &GetProbeText},
    {"HasACSource", &HasACSource},
    {"IsAConlyCkt", &IsAConlyCkt},
    {"GetPartPinCount", &GetPartPinCount},
    {"GetPartPinName", &GetPartPinName},
    {"GetElementString", &GetElementString},
    {"Get_IC_cmd", &GetICCommand},
    {"Get_Nodeset_cmd", &GetNodesetCommand},
    {"GetVoltageProbeCount", &GetVoltageProbeCount},
    {"GetCurrentProbeCount", &MeasuredProbeCount<&CCktDoc::CollectCurrentProbes>},
    {"GetPowerProbeCount", &MeasuredProbeCount<&CCktDoc::CollectPowerProbes>},
    {"GetMaxFrequency", &GetMaxFrequency},
};

}  // namespace

std::span<const ServedMethod> QueryMethods() { return kQueryMethods; }

}  // namespace skemora
