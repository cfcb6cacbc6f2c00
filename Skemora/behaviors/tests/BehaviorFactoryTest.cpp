/*
 * Asks the factory for behaviours by numeric type code and checks what comes back: the class, the
 * device record, the model flags, the stored code and the answers to the kind tests. Make takes
 * ownership of each new object, and the larger tests walk a table of codes and expected values,
 * with the code attached to a failure. The last test goes straight to DeviceRecordOfType and reads
 * terminals and parameters without building a behaviour. The tests use no fixture and leave
 * nothing behind for one another, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/DeviceParams.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/DeviceRecords.h"
#include "skemora/MeterBehaviors.h"

namespace skemora {
namespace {

// The unique_ptr owns the raw pointer from the factory, and is empty for a code without a row. In
// Make(35)->IsMacroBehavior() the temporary lives until the end of that full expression, so
// chained calls are valid, but a pointer to the behaviour must not be kept from one.
std::unique_ptr<CBehavior> Make(int code, std::string_view refname = "X1") {
  return std::unique_ptr<CBehavior>(CreateBehaviorByType(code, refname));
}

// Keeps the record's parameter order, so comparing the result with a vector checks the order as
// well as the set of keywords.
std::vector<std::string> SettableKeywords(const common::DeviceRecord& record) {
  std::vector<std::string> out;
  for (const common::DeviceParam& p : record.params)
    if (p.IsSettable()) out.emplace_back(p.keyword);
  return out;
}

// Texts are compared in full, down to the trailing space of "Arbitrary Source ". One class may
// serve several codes: 27, 72 and 73 all give CMOSBehavior and differ in their records.
TEST(BehaviorFactory, EachRowGivesItsClassRecordAndFlags) {
  const struct {
    int code;
    const char* cls;
    const char* name;
    const char* description;
    int required;
    int available;
    // What GetDeviceType() returns afterwards. It is -1 where the factory leaves the type unset,
    // as for 27, 32, 59, 72 and 73; elsewhere in the table it equals the requested code.
    int storedCode;
  } rows[] = {
      {2, "CVSourceBehavior", "Vsource", "Independent magnitude source", 0, 0, 2},
      {3, "CGroundBehavior", "GROUND", "Ground", 0, 0, 3},
      {4, "CResistorBehavior", "Resistor", "Simple linear resistor", 0, 1, 4},
      {5, "CCapacitorBehavior", "Capacitor", "Fixed capacitor", 0, 1, 5},
      {6, "CDiodeBehavior", "Diode", "Junction Diode model", 1, 1, 6},
      {10, "CInductorBehavior", "Inductor", "Inductors", 0, 0, 10},
      {16, "CTransformerBehavior", "MUTPAIR", "Mutual Inductor pair model", 0, 0, 16},
      {20, "CCCVSBehavior", "CCVS", "Linear current controlled voltage source", 0, 0, 20},
      {26, "CBJTBehavior", "BJT", "Bipolar Junction Transistor", 1, 1, 26},
      {27, "CMOSBehavior", "Mos", "MOSfet model", 1, 1, -1},
      {28, "COpampBehavior", "OPAMP", "OpAmp", 0, 0, 28},
      {32, "CMESFETBehavior", "MES", "GaAs MESFET model", 1, 1, -1},
      {33, "CSwitchBehavior", "Switch", "Ideal voltage controlled switch", 0, 1, 33},
      {34, "CCSwitchBehavior", "CSwitch", "Current controlled ideal switch", 0, 1, 34},
      {38, "CPrimitiveBehavior", "Tranline", "Lossless transmission line", 0, 0, 38},
      {39, "CASRCBehavior", "ASRC", "Arbitrary Source ", 0, 1, 39},
      {41, "CIndCoupBehavior", "mutual", "Mutual inductors", 0, 0, 41},
      {46, "CAPPLBehavior", "APPL", "Analog Phase Locked Look Macromodel", 0, 0, 46},
      {58, "CDigProbeBehavior", "DIG_X_PROBE", "DIG_X_PROBE", 0, 0, 58},
      {59, "CTwoPortBehavior", "PortN", "Fixed PortN", 0, 0, -1},
      {61, "CPrimitiveBehaviorNL", "Capacitor (non-linear)", "Capacitors (non-linear)", 0, 0, 61},
      {65, "CNetworkAnalyzerBeh", "Network Analyzer", "Network Analyzer", 0, 0, 65},
      {72, "CMOSBehavior", "BSIM4", "Berkeley Short Channel IGFET Model-4", 1, 1, -1},
      {73, "CMOSBehavior", "B3SOI", "Berkeley SOI MOSFET model version 2.0", 1, 1, -1},
      {74, "CDistometerBehavior", "Distortion Meter", "Distortion Meter", 0, 0, 74},
      {81, "CFuseBehavior", "Fuse", "Interactive Fuse", 0, 0, 81},
      {83, "CTransRecorderBehavior", "TRANSRECORDER", "Transient Signal Recorder", 0, 0, 83},
      {98, "CProbeBehavior", "GRAPH_PROBE", "GRAPH_PROBE", 0, 0, 98},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.code);
    auto b = Make(r.code);
    // Leaves the test at the first missing behaviour, since the lines below dereference it; later
    // rows are then not tried.
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetRuntimeClass().name, r.cls);
    ASSERT_NE(b->deviceRecord, nullptr);
    EXPECT_EQ(b->deviceRecord->name, r.name);
    EXPECT_EQ(b->deviceRecord->description, r.description);
    EXPECT_EQ(b->modelRequired, r.required);
    EXPECT_EQ(b->modelAvailable, r.available);
    EXPECT_EQ(b->GetDeviceType(), r.storedCode);
    // The factory takes no counted reference for its caller, so the delete by the unique_ptr is
    // what ends the object's life.
    EXPECT_EQ(b->GetRefCount(), 0);
  }
}

// A null deviceRecord is a valid state that callers must expect: 35, 56 and 57 give a behaviour
// without one.
TEST(BehaviorFactory, KindsWithoutADeviceRecord) {
  for (int code : {35, 56, 57}) {
    auto b = Make(code);
    ASSERT_NE(b, nullptr) << code;
    EXPECT_EQ(b->deviceRecord, nullptr) << code;
  }
  EXPECT_TRUE(Make(35)->IsMacroBehavior());
  EXPECT_EQ(Make(35)->GetDeviceType(), -1);
  EXPECT_TRUE(Make(56)->IsCodeModel());
  EXPECT_EQ(Make(56)->modelRequired, 1);
  // The parameterised subcircuit sets its own code and model class.
  EXPECT_EQ(Make(57)->GetDeviceType(), 57);
  // The model class is a numbering of its own, apart from the type code: 57 gives 10, 60 gives 13
  // and 59 gives 12.
  EXPECT_EQ(Make(57)->modelClass, 10);
  EXPECT_EQ(Make(60)->modelClass, 13);
  EXPECT_EQ(Make(59)->modelClass, 12);
}

// A gap in the numbering gives null, not a default object or an exception. The list includes -1,
// which is also the type of a MOS behaviour fresh from the factory, so that behaviour cannot be
// made again from its own GetDeviceType().
TEST(BehaviorFactory, CodesWithoutARowGiveNothing) {
  for (int code : {-1, 0,  1,  11, 12, 13, 14, 15, 21, 22, 23, 24, 25,
                   29, 31, 36, 42, 54, 55, 63, 82, 84, 90, 97, 99, 1000})
    EXPECT_EQ(CreateBehaviorByType(code, "R1"), nullptr) << code;
}

// Codes 10 and 62 share one record object, as the pointer comparison shows, yet give unrelated
// classes. The record therefore cannot tell which class a behaviour has; that takes the cast.
TEST(BehaviorFactory, SharedRecordsInDifferentClasses) {
  auto inductor = Make(10);
  auto nonLinear = Make(62);
  EXPECT_EQ(inductor->deviceRecord, nonLinear->deviceRecord);
  EXPECT_NE(dynamic_cast<CInductorBehavior*>(inductor.get()), nullptr);
  EXPECT_NE(dynamic_cast<CPrimitiveBehaviorNL*>(nonLinear.get()), nullptr);
  EXPECT_EQ(dynamic_cast<CInductorBehavior*>(nonLinear.get()), nullptr);
  auto mos = Make(27);
  // 66 to 71 are served by the record and class of 27. 72 and 73 have the same class but records
  // with names of their own, so they are not part of this range.
  for (int code = 66; code <= 71; ++code) {
    auto variant = Make(code);
    EXPECT_NE(dynamic_cast<CMOSBehavior*>(variant.get()), nullptr) << code;
    EXPECT_EQ(variant->deviceRecord, mos->deviceRecord) << code;
    EXPECT_EQ(variant->GetDeviceType(), -1) << code;  // left to the caller
  }
  EXPECT_EQ(Make(66)->deviceRecord->name, "Mos");
}

// The flag is set when a keyword follows the leading letter, in either case: "Rsemi1" and "RSEMI1"
// set it, while "semi" on its own does not. The keywords depend on the kind. "temperature" counts
// for codes 4 and 5 but not for 10, and "model" counts for 10 but not for 4.
TEST(BehaviorFactory, TheReferenceNameSetsTheFullModelFlag) {
  const struct {
    int code;
    const char* refname;
    bool flagged;
  } cases[] = {{4, "Rsemi1", true},       {4, "RSEMI1", true},
               {4, "semi", false},        {4, "R1", false},
               {4, "Rtemperature", true}, {4, "Rmodel", false},
               {5, "Csemi", true},        {5, "CTemperature2", true},
               {10, "Lmodel", true},      {10, "Ltemperature", false},
               {10, "LSEMI", true},       {10, "model", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.refname) + " " + std::to_string(c.code));
    auto b = Make(c.code, c.refname);
    // Stays -1 when none of the casts below succeeds. As the expected value is 0 or 1, an object
    // of the wrong class fails instead of passing as unflagged.
    int flag = -1;
    if (auto* r = dynamic_cast<CResistorBehavior*>(b.get())) flag = r->fullModel;
    if (auto* cap = dynamic_cast<CCapacitorBehavior*>(b.get())) flag = cap->fullModel;
    if (auto* l = dynamic_cast<CInductorBehavior*>(b.get())) flag = l->fullModel;
    EXPECT_EQ(flag, c.flagged ? 1 : 0);
  }
}

TEST(BehaviorFactory, KindTestsAndWhetherThePartWritesTheLine) {
  struct Kind {
    int code;
    bool ordinary;
    // Pointer to one of the const kind tests of CBehavior, so that a row can name the question its
    // code must answer with true.
    bool (CBehavior::*test)() const;
  };
  const Kind kinds[] = {
      {3, false, &CBehavior::IsGround},     {4, true, &CBehavior::IsResistor},
      {5, true, &CBehavior::IsCapacitor},   {10, true, &CBehavior::IsInductor},
      {6, true, &CBehavior::IsDiode},       {26, true, &CBehavior::IsBJT},
      {33, true, &CBehavior::IsSwitch},     {34, true, &CBehavior::IsCurrentSwitch},
      {7, true, &CBehavior::IsVoltmeter},   {8, true, &CBehavior::IsAmmeter},
      {79, false, &CBehavior::IsWattMeter}, {43, false, &CBehavior::IsMarker},
      {98, false, &CBehavior::IsProbe},     {58, false, &CBehavior::IsDigitalProbe},
      {16, false, &CBehavior::IsPrimitive}, {41, false, &CBehavior::IsPrimitive},
      {65, false, &CBehavior::IsMeter},     {74, false, &CBehavior::IsMeter},
      {80, false, &CBehavior::IsMeter},     {81, true, &CBehavior::IsPrimitive},
      {2, true, &CBehavior::IsPrimitive},   {56, true, &CBehavior::IsCodeModel},
  };
  for (const Kind& k : kinds) {
    auto b = Make(k.code);
    // The outer parentheses are needed because a call binds tighter than .* does.
    EXPECT_TRUE(((*b).*k.test)()) << k.code;
    EXPECT_EQ(b->IsOrdinaryDevice(), k.ordinary) << k.code;
  }
  // Kinds overlap: 7 is a meter as well as a voltmeter. Being a meter does not settle
  // IsOrdinaryDevice() either, which is true for 7 but false for 65, 74 and 80.
  EXPECT_TRUE(Make(7)->IsMeter());
  EXPECT_FALSE(Make(4)->IsCapacitor());
  EXPECT_FALSE(Make(3)->IsResistor());
  EXPECT_TRUE(Make(2)->IsVoltageSource());
  EXPECT_TRUE(Make(9)->IsCurrentSource());
  EXPECT_FALSE(Make(9)->IsVoltageSource());
  EXPECT_TRUE(Make(4)->IsPassive());
  EXPECT_FALSE(Make(6)->IsPassive());
  EXPECT_TRUE(Make(28)->IsParamMacroBehavior());
  EXPECT_FALSE(Make(4)->IsSharedKind());
  EXPECT_TRUE(Make(35)->IsSharedKind());
}

TEST(BehaviorFactory, DeviceRecords) {
  const common::DeviceRecord& resistor = *DeviceRecordOfType(4);
  EXPECT_EQ(std::vector<std::string_view>(resistor.terminals.begin(), resistor.terminals.end()),
            (std::vector<std::string_view>{"R+", "R-"}));
  EXPECT_EQ(SettableKeywords(resistor), (std::vector<std::string>{"resistance", "temp", "l", "w"}));
  // Defaults are kept as text, with any scale suffix, so "1K" is compared as written and not as
  // 1000.
  EXPECT_EQ(resistor.params[1].defaultText, "27");
  EXPECT_EQ(resistor.params[0].defaultText, "1K");

  const common::DeviceRecord& bjt = *DeviceRecordOfType(26);
  // Stops here on a different count, because the next lines index the last element, 46.
  ASSERT_EQ(bjt.params.size(), 47u);
  EXPECT_EQ(bjt.params[46].keyword, "temp");
  // A parameter's id is not its position: the one at index 46 has id 7. Look parameters up by the
  // field that is meant.
  EXPECT_EQ(bjt.params[46].id, 7);

  const common::DeviceRecord& mutpair = *DeviceRecordOfType(16);
  EXPECT_EQ(std::vector<std::string_view>(mutpair.terminals.begin(), mutpair.terminals.end()),
            (std::vector<std::string_view>{"L1+", "L1-", "L2+", "L2-"}));
  EXPECT_EQ(SettableKeywords(mutpair),
            (std::vector<std::string>{"inductance1", "inductance2", "ic1", "ic2", "k"}));
  EXPECT_TRUE(mutpair.params[0].flags & common::kParamPrincipal);
  EXPECT_FALSE(mutpair.params[2].flags & common::kParamPrincipal);

  const common::DeviceRecord& coupling = *DeviceRecordOfType(41);
  // A record may have no terminals at all. This one has inductor1 and inductor2 among its settable
  // keywords instead.
  EXPECT_TRUE(coupling.terminals.empty());
  EXPECT_EQ(SettableKeywords(coupling), (std::vector<std::string>{"k", "inductor1", "inductor2"}));
  EXPECT_EQ(coupling.params[0].unit, "H");

  const common::DeviceRecord& sw = *DeviceRecordOfType(33);
  EXPECT_EQ(sw.params.back().keyword, "controller");
  EXPECT_EQ(sw.params.back().id, 9);
  EXPECT_EQ(sw.params.back().ValueType(), common::kParamString);
  EXPECT_TRUE(sw.params.back().IsSettable());

  EXPECT_EQ(SettableKeywords(*DeviceRecordOfType(7)), (std::vector<std::string>{"value"}));
  // Code 78 has a record in which nothing can be set, which differs from having no record, as 35
  // does below.
  EXPECT_TRUE(SettableKeywords(*DeviceRecordOfType(78)).empty());
  EXPECT_EQ(DeviceRecordOfType(72)->terminals.size(), 5u);
  EXPECT_EQ(DeviceRecordOfType(73)->terminals.size(), 7u);
  // Null here does not mean that the code is unknown. The factory builds a behaviour for 35,
  // whereas 42 has neither a behaviour nor a record.
  EXPECT_EQ(DeviceRecordOfType(35), nullptr);
  EXPECT_EQ(DeviceRecordOfType(42), nullptr);
}

}  // namespace
}  // namespace skemora
