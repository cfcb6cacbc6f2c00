// What kind of circuit the target document holds, its run modes, the in-control logic run,
// the digital timing defaults and the texts of the automatic analog/digital bridges.
#include <QFileDialog>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ControlMethods.h"
#include "skemora/CCktDoc.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/DigitalPinDelays.h"

namespace skemora {

using platform::automation::Args;
using platform::automation::Method;
using platform::automation::Variant;

namespace {

constexpr platform::automation::DispId kInitialDigitalSetup = 55;
constexpr platform::automation::DispId kUpdateDigitalSignalLists = 64;
// Qt's file dialog separates the filters of one string with two semicolons, so this offers two
// choices.
constexpr const char* kTestVectorFilter = "test vector file (*.txt);;All Files (*.*)";

// Keeps the low 16 bits and reads them as signed: 40000 answers -25536, and 65536 answers 0.
Variant Low16(std::int64_t value) { return Variant(static_cast<std::int16_t>(value & 0xFFFF)); }

// Toward zero; beyond the 64-bit range the nearest end of it, not a number 0.
std::int64_t Truncate(double value) {
  // Every comparison with a NaN is false, so without this test it would pass both range checks and
  // reach the cast, where the result is undefined.
  if (std::isnan(value)) return 0;
  // A double cannot hold this number exactly; it rounds up to two to the power 63, one more than
  // the largest 64-bit integer. The test below must therefore include equality, or that value
  // would reach the cast and overflow.
  constexpr double kMax = 9223372036854775807.0;
  if (value >= kMax) return std::numeric_limits<std::int64_t>::max();
  if (value <= -kMax) return std::numeric_limits<std::int64_t>::min();
  // Only values that fit get here; 2.9 becomes 2 and -2.9 becomes -2.
  return static_cast<std::int64_t>(value);
}

// The document's operation, nothing without a document; the method answers nothing.
template <void (*Act)(Cskemora_testCtrl&, CCktDoc&, const Args&)>
Method OnDocument(Cskemora_testCtrl& ctrl) {
  // The action also receives the control because some setters mark it modified. Without a document
  // the arguments are not read at all.
  return [&ctrl](const Args& a) {
    if (CCktDoc* doc = ctrl.TargetDocument()) Act(ctrl, *doc, a);
    return Variant();
  };
}

// A query of the document; the empty result of the query's type without a document.
template <Variant (*Query)(const CCktDoc&), Variant (*None)()>
Method Ask(Cskemora_testCtrl& ctrl) {
  // The empty value comes from a function because a Variant carries its type: NoI2 answers a
  // two-byte zero and NoR8 a floating-point zero, each matching what the query answers when there
  // is a document.
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    return doc ? Query(*doc) : None();
  };
}

Variant NoI2() { return Variant(std::int16_t{0}); }
Variant NoR8() { return Variant(0.0); }

// Circuit kinds.
Variant AnalogCkt(const CCktDoc& d) { return I2Value(d.IsAnalogCkt()); }
Variant DigitalCkt(const CCktDoc& d) { return I2Value(d.IsDigitalCkt()); }
// Wider than its name: an analog circuit answers 1 here even when IsAnalogModeCkt of the document
// is false.
Variant AnalogModeCkt(const CCktDoc& d) { return I2Value(d.IsAnalogModeCkt() || d.IsAnalogCkt()); }
Variant NeutralCkt(const CCktDoc& d) { return I2Value(d.IsNeutralCkt()); }

// Modes and the run.
void SchematicMode(Cskemora_testCtrl&, CCktDoc& d, const Args&) { d.SetSchematicMode(); }
void AnalogMode(Cskemora_testCtrl&, CCktDoc& d, const Args&) { d.SetAnalogMode(); }
void DigitalMode(Cskemora_testCtrl&, CCktDoc& d, const Args&) { d.SetDigitalMode(); }
// The target document is still looked up by OnDocument, but nothing is done to it.
void TargetOnly(Cskemora_testCtrl&, CCktDoc&, const Args&) {}
void EditMode(Cskemora_testCtrl&, CCktDoc& d, const Args& a) { d.m_nEditKind = a.I2(0); }
void Running(Cskemora_testCtrl&, CCktDoc& d, const Args& a) { d.m_bRunActive = a.I2(0) != 0; }
void ResetDigital(Cskemora_testCtrl&, CCktDoc& d, const Args& a) {
  d.ResetDigitalSimulation(a.I2(0));
}
void Advance(Cskemora_testCtrl&, CCktDoc& d, const Args&) { d.AdvanceTime(); }
void WireValue(Cskemora_testCtrl&, CCktDoc& d, const Args& a) {
  // The second argument arrives as four bytes and is cut to its low 16 bits, so 65537 is passed on
  // as 1; the third is read as two bytes directly.
  d.SetWireValueDuringRun(a.Text(0), static_cast<std::int16_t>(a.I4(1) & 0xFFFF), a.I2(2));
}
// Looks the part up; a port's value is not forced from here.
void PortValue(Cskemora_testCtrl&, CCktDoc& d, const Args& a) { d.FindPartByRefName(a.Text(0)); }
void LoadTestVectors(Cskemora_testCtrl&, CCktDoc& d, const Args&) {
  // When the control context has a function for asking the file name, it is used in place of the
  // Qt dialog, and it gets the same filter.
  const ControlContext& c = Controls();
  const std::string path =
      c.askTestVectorFile
          ? c.askTestVectorFile(kTestVectorFilter)
          : QFileDialog::getOpenFileName(nullptr, {}, {}, kTestVectorFilter).toStdString();
  // A cancelled Qt dialog returns an empty name, and that is passed on like any other path.
  d.LoadTestVectorsCommand(path);
}

Variant SimState(const CCktDoc& d) { return Low16(d.m_nSimState); }
Variant LogicTime(const CCktDoc& d) { return Variant(static_cast<double>(d.m_logicTime)); }
Variant DirtyWires(const CCktDoc& d) { return Low16(d.m_bWiresDirty); }

template <platform::automation::DispId Event>
Method FireOnCurrent(Cskemora_testCtrl& ctrl) {
  // The event number is a template argument, so each event has its own plain factory function for
  // the table.
  return [&ctrl](const Args&) {
    ctrl.TargetDocument();
    // Fired even when there is no target document, as the result of the lookup is not tested. The
    // control is not passed along: the event goes to the current control, which need not be the
    // one serving the call.
    FireEventOnCurrentControl(Event);
    return Variant();
  };
}

// Digital defaults: the setters mark the control modified, not the document.
void StepInterval(Cskemora_testCtrl& ctrl, CCktDoc& d, const Args& a) {
  // A negative step would run the logic time backwards through a time-ordered queue.
  const std::int64_t step = Truncate(a.R8(0));
  // The sign is tested after truncation, so -0.5 becomes 0 and is stored as 0, while -1 is refused
  // and the old interval stays.
  if (step >= 0) d.m_stepInterval.SetInteger(step);
  // Set on each call that finds a document, also when the step was refused.
  ctrl.controlModified = true;
}
void DefRise(Cskemora_testCtrl& ctrl, CCktDoc& d, const Args& a) {
  d.timing.riseTime.SetInteger(Truncate(a.R8(0)));
  // Called after the new time is stored, so delays worked out afterwards start from the new
  // default. The other setters of the timing defaults keep the same order.
  InvalidateScheduleDelays();
  ctrl.controlModified = true;
}
void DefFall(Cskemora_testCtrl& ctrl, CCktDoc& d, const Args& a) {
  d.timing.fallTime.SetInteger(Truncate(a.R8(0)));
  InvalidateScheduleDelays();
  ctrl.controlModified = true;
}
void DelayClass(Cskemora_testCtrl& ctrl, CCktDoc& d, const Args& a) {
  d.timing.delayClass = a.I2(0);
  InvalidateScheduleDelays();
  ctrl.controlModified = true;
}
void OverrideDelays(Cskemora_testCtrl& ctrl, CCktDoc& d, const Args& a) {
  // Any value other than 0 turns the override on; GetOverrideDevDelays then answers 1, not the
  // number given.
  d.timing.overrideDeviceDelays = a.I2(0) != 0;
  InvalidateScheduleDelays();
  ctrl.controlModified = true;
}

Variant GetStep(const CCktDoc& d) {
  return Variant(static_cast<double>(d.m_stepInterval.GetInteger()));
}
Variant GetRise(const CCktDoc& d) { return Variant(d.timing.riseTime.GetDouble()); }
Variant GetFall(const CCktDoc& d) { return Variant(d.timing.fallTime.GetDouble()); }
Variant GetDelayClass(const CCktDoc& d) { return Low16(d.timing.delayClass); }
Variant GetOverride(const CCktDoc& d) { return I2Value(d.timing.overrideDeviceDelays); }

// The bridge texts, stored unchanged; the control is not marked.
template <std::string BridgeSettings::*Field>
void BridgeText(Cskemora_testCtrl&, CCktDoc& d, const Args& a) {
  // The member pointer is a template argument, so this one function serves all the bridge texts,
  // and a further text needs only its field and a table row. The text is neither parsed nor
  // checked here.
  d.m_bridgeSettings.*Field = a.Text(0);
}

using B = BridgeSettings;

// Each getter is paired with the empty value of its own result type; a new query row needs the
// matching one, or its answer changes type when there is no document.
constexpr ServedMethod kModeMethods[] = {
    {"IsAnalogCkt", &Ask<&AnalogCkt, &NoI2>},
    {"IsDigitalCkt", &Ask<&DigitalCkt, &NoI2>},
    {"IsAnalogModeCkt", &Ask<&AnalogModeCkt, &NoI2>},
    {"IsNeutralCkt", &Ask<&NeutralCkt, &NoI2>},
    {"SetSchematicMode", &OnDocument<&SchematicMode>},
    {"SetAnalogMode", &OnDocument<&AnalogMode>},
    {"SetDigitalMode", &OnDocument<&DigitalMode>},
    {"SetSimulationMode", &OnDocument<&TargetOnly>},
    {"SetEditMode", &OnDocument<&EditMode>},
    {"SetRunning", &OnDocument<&Running>},
    {"ResetDigitalSimulation", &OnDocument<&ResetDigital>},
    {"AdvanceTime", &OnDocument<&Advance>},
    {"InitialDigitalSetupMethod", &FireOnCurrent<kInitialDigitalSetup>},
    {"UpdateDigitalSignalList", &FireOnCurrent<kUpdateDigitalSignalLists>},
    {"GetSimState", &Ask<&SimState, &NoI2>},
    {"GetLogicCktTime", &Ask<&LogicTime, &NoR8>},
    {"GetDirtyWires", &Ask<&DirtyWires, &NoI2>},
    {"SetWireValueDuringRun", &OnDocument<&WireValue>},
    {"SetPortValueDuringRun", &OnDocument<&PortValue>},
    {"TriggerSourceStateReport", &OnDocument<&TargetOnly>},
    {"DoOnLoadTestVectorFile", &OnDocument<&LoadTestVectors>},
    {"GetStepInterval", &Ask<&GetStep, &NoR8>},
    {"SetStepInterval", &OnDocument<&StepInterval>},
    {"GetDefRise", &Ask<&GetRise, &NoR8>},
    {"SetDefRise", &OnDocument<&DefRise>},
    {"GetDefFall", &Ask<&GetFall, &NoR8>},
    {"SetDefFall", &OnDocument<&DefFall>},
    {"GetDefDelayClass", &Ask<&GetDelayClass, &NoI2>},
    {"SetDefDelayClass", &OnDocument<&DelayClass>},
    {"GetOverrideDevDelays", &Ask<&GetOverride, &NoI2>},
    {"SetOverrideDevDelays", &OnDocument<&OverrideDelays>},
    {"SetDAoutLow", &OnDocument<&BridgeText<&B::daOutLow>>},
    {"SetDAoutHigh", &OnDocument<&BridgeText<&B::daOutHigh>>},
    {"SetDAoutX", &OnDocument<&BridgeText<&B::daOutUndef>>},
    {"SetDAtlh", &OnDocument<&BridgeText<&B::daRise>>},
    {"SetDAthl", &OnDocument<&BridgeText<&B::daFall>>},
    {"SetADinLow", &OnDocument<&BridgeText<&B::adInLow>>},
    {"SetADinHigh", &OnDocument<&BridgeText<&B::adInHigh>>},
    {"SetADtlh", &OnDocument<&BridgeText<&B::adRiseDelay>>},
    {"SetADthl", &OnDocument<&BridgeText<&B::adFallDelay>>},
};

}  // namespace

// The table is a constant with static storage, so the span stays valid for the whole run and
// nothing has to be built at the first call.
std::span<const ServedMethod> ModeMethods() { return kModeMethods; }

}  // namespace skemora
