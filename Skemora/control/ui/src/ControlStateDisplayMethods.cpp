// Results shown on the target document's schematic: the values the host hands in, the display
// switches and passes, the steady-state commands and the node names.
#include "ControlMethods.h"
#include "skemora/CCktDoc.h"
#include "skemora/Cskemora_testCtrl.h"

namespace skemora {

using platform::automation::Args;
using platform::automation::Method;
using platform::automation::Variant;

namespace {

// The document's operation, nothing without a document; the method answers nothing.
template <void (*Act)(CCktDoc&, const Args&)>
Method OnDocument(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (CCktDoc* doc = ctrl.TargetDocument()) Act(*doc, a);
    return Variant();
  };
}

template <void (CCktDoc::*Command)()>
void Run(CCktDoc& d, const Args&) {
  (d.*Command)();
}

void AnalogStatus(CCktDoc& d, const Args& a) {
  d.SetAnalogDisplayStatus(a.I2(0) != 0, a.I2(1) != 0, a.I2(2) != 0, a.I2(3) != 0, a.I2(4) != 0,
                           a.I2(5) != 0, d.showMeters != 0, a.I2(6) != 0, a.I2(7) != 0);
}
void DigitalStatus(CCktDoc& d, const Args& a) {
  d.SetDigitalDisplayStatus(static_cast<std::uint8_t>(a.I2(0) & 0xFF),
                            static_cast<std::uint8_t>(a.I2(1) & 0xFF));
}
void MeterStatus(CCktDoc& d, const Args& a) { d.showMeters = a.I2(0) != 0; }
void Interactive(CCktDoc& d, const Args& a) { d.UpdateSchematicInteractive(a.I2(0)); }
void NodeVoltage(CCktDoc& d, const Args& a) { d.SetNodeVoltage(a.Text(0), a.R8(1)); }
void BranchCurrent(CCktDoc& d, const Args& a) { d.SetBranchCurrent(a.Text(0), a.Text(1), a.R8(2)); }

constexpr ServedMethod kMethods[] = {
    {"ShowNodeNum", &OnDocument<&Run<&CCktDoc::OnShowNodeNames>>},
    {"DoOnShowNodeNum", &OnDocument<&Run<&CCktDoc::OnShowNodeNames>>},
    {"ShowNodeValues", &OnDocument<&Run<&CCktDoc::ShowNodeValues>>},
    {"ClearStateDisplay", &OnDocument<&Run<&CCktDoc::ClearStateDisplay>>},
    {"ClearStateDisplays", &OnDocument<&Run<&CCktDoc::ClearStateDisplay>>},
    {"SetAnalogDisplayStatus", &OnDocument<&AnalogStatus>},
    {"SetDigitalDisplayStatus", &OnDocument<&DigitalStatus>},
    {"SetMeterDisplayStatus", &OnDocument<&MeterStatus>},
    {"UpdateSchematicInteractive", &OnDocument<&Interactive>},
    {"SetNodeVoltage", &OnDocument<&NodeVoltage>},
    {"SetBranchCurrent", &OnDocument<&BranchCurrent>},
    {"DoOnShowSteadyState", &OnDocument<&Run<&CCktDoc::OnShowSteadyState>>},
    {"DoOnSteadyStateOptions", &OnDocument<&Run<&CCktDoc::OnSteadyStateOptions>>},
    {"DoOnSimStateOptions", &OnDocument<&Run<&CCktDoc::OnSimStateOptions>>},
};

}  // namespace

std::span<const ServedMethod> StateDisplayMethods() { return kMethods; }

}  // namespace skemora
