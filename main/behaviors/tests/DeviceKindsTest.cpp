// The device kinds as the factory makes them: the factory's table and keywords, the values a
// descriptor gives and their index conversions, parameter lines and instance texts, copies and
// comparisons, the kind tests, pin order, the non-linear devices, symbol records, the blocks
// they write and a block read back into its class.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/Assert.h"
#include "platform/TestSupport.h"
#include "zantrax/behaviors/BehaviorFactory.h"
#include "zantrax/behaviors/Devices.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ParamSub.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/behaviors/SymbolTemplate.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::BehaviorHandle;
using zantrax::CBehavior;
using zantrax::CPrimitiveBehavior;
using zantrax::CreateBehavior;
using zantrax::CString;
using zantrax::CValue;

// A behaviour of the factory held for the test, as its class.
template <typename T = CPrimitiveBehavior>
struct Made {
  // The members are initialised in the order they are declared, so held must stay above b: b is
  // cast from held.get(). A code without a class, or a class that is not a T, leaves b null while
  // held still owns whatever was made.
  explicit Made(int code, std::string_view name = {})
      : held(zantrax::HoldBehavior(CreateBehavior(code, name))), b(dynamic_cast<T*>(held.get())) {}
  // Does not check for null, so a test that may get nothing asserts b first. In a one-line use
  // such as Made<>(6)->IsDiode() the temporary, and with it the handle, lives until the full
  // expression ends.
  T* operator->() const { return b; }
  BehaviorHandle held;
  T* b;
};

// Failed internal checks counted instead of shown.
struct CountedChecks {
  // The handler captures this, so the object must stay in place and must not outlive the scope it
  // counts for. Checks that fail before it is constructed are not in failed.
  CountedChecks() {
    previous = platform::SetAssertHandler([this](const platform::AssertInfo&) { ++failed; });
  }
  // Puts the earlier handler back. Without it, a check failing in a later test would write to a
  // counter that no longer exists.
  ~CountedChecks() { platform::SetAssertHandler(previous); }
  int failed = 0;
  platform::AssertHandler previous;
};

// A process model (no holders) of a type with the identifiers, named so.
zantrax::CPrimitiveModel* NewModel(const char* name, std::vector<CString> identifiers = {}) {
  // The model comes back with a reference count of zero. Pass it to Hold, or call Retain on it,
  // before anything releases it.
  auto* model = new zantrax::CPrimitiveModel;
  model->m_name = name;
  auto* type = new zantrax::CPrimitiveModelType;
  type->m_identifiers = std::move(identifiers);
  model->SetModelInfo(type);
  return model;
}

// Retains the new model before releasing the old one, so that handing over the model already held
// cannot drop its last reference in between. The model must not be null; the behaviour may hold
// none yet.
void Hold(CBehavior& b, zantrax::CPrimitiveModel* model) {
  model->Retain();
  if (b.m_processModel) b.m_processModel->Release();
  b.m_processModel = model;
}

// The size is compared first because the subtraction is unsigned: a text shorter than the ending
// would give a huge start position for compare.
bool EndsWith(const CString& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// ---- The factory.

TEST(BehaviorFactory, EachCodeGivesItsClassDescriptorAndFlagsAndRecordsTheCode) {
  struct Case {
    int code;
    // Held by reference because std::type_info cannot be copied; the objects typeid refers to live
    // as long as the program.
    const std::type_info& type;
    const char* descriptor;  // null: none
    bool available, required;
  };
  using namespace zantrax;
  // Several codes share one class, and only the recorded code or the descriptor tells them apart:
  // 27, 66 and 71 are CMOSBehavior with "Mos", 72 is the same class with "BSIM4" and 73 with
  // "B3SOI".
  const Case cases[] = {
      {4, typeid(CResistorBehavior), "Resistor", true, false},
      {5, typeid(CCapacitorBehavior), "Capacitor", true, false},
      {6, typeid(CDiodeBehavior), "Diode", true, true},
      {10, typeid(CInductorBehavior), "Inductor", false, false},
      {17, typeid(CVCCSBehavior), "VCCS", false, false},
      {18, typeid(CVCVSBehavior), "VCVS", false, false},
      {19, typeid(CCCCSBehavior), "CCCS", false, false},
      {20, typeid(CCCVSBehavior), "CCVS", false, false},
      {26, typeid(CBJTBehavior), "BJT", true, true},
      {27, typeid(CMOSBehavior), "Mos", true, true},
      {30, typeid(CJFETBehavior), "JFET", true, true},
      {32, typeid(CMESFETBehavior), "MES", true, true},
      {33, typeid(CSwitchBehavior), "Switch", true, false},
      {34, typeid(CCSwitchBehavior), "CSwitch", true, false},
      {37, typeid(CLossyTlineBehavior), "LTRA", true, true},
      {38, typeid(CPrimitiveBehavior), "Tranline", false, false},
      {39, typeid(CASRCBehavior), "ASRC", true, false},
      {40, typeid(CURCBehavior), "URC", true, false},
      {56, typeid(CXSpiceBehavior), nullptr, true, true},
      {57, typeid(CParamSubBehavior), nullptr, false, false},
      {60, typeid(CPrimitiveBehaviorNL), "Resistor (NL)", false, false},
      {61, typeid(CPrimitiveBehaviorNL), "Capacitor (non-linear)", false, false},
      {62, typeid(CPrimitiveBehaviorNL), "Inductor (non-linear)", false, false},
      {64, typeid(CPrimitiveBehaviorNL), "Conductor (NL)", false, false},
      {65, typeid(CNetworkAnalyzerBeh), "Network Analyzer", false, false},
      {66, typeid(CMOSBehavior), "Mos", true, true},
      {71, typeid(CMOSBehavior), "Mos", true, true},
      {72, typeid(CMOSBehavior), "BSIM4", true, true},
      {73, typeid(CMOSBehavior), "B3SOI", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Made<CBehavior> made(c.code);
    // Has to stop the test here: typeid of a dereferenced null pointer throws, and the lines after
    // it read through the pointer.
    ASSERT_NE(made.b, nullptr);
    // Applied to the object, typeid gives the exact dynamic class. A dynamic_cast would also
    // accept a class derived from the expected one, and CDiodeBehavior for instance already passes
    // as a CPrimitiveBehavior.
    EXPECT_EQ(typeid(*made.b), c.type);
    EXPECT_EQ(made->m_deviceType, c.code);
    EXPECT_EQ(made->m_modelAvailable, c.available);
    EXPECT_EQ(made->m_modelRequired, c.required);
    if (c.descriptor) {
      ASSERT_NE(made->m_deviceDescriptor, nullptr);
      EXPECT_EQ(made->m_deviceDescriptor->name, c.descriptor);
    } else {
      EXPECT_EQ(made->m_deviceDescriptor, nullptr);
    }
    // Holds for the kinds with m_modelRequired as well: the flag only states the need, and
    // attaching a model is left to the caller.
    EXPECT_EQ(made->GetProcessModel(), nullptr);
  }
  Made<zantrax::CPrimitiveBehaviorNL> inductor(62);
  EXPECT_EQ(inductor->m_modelClass, 13);
  EXPECT_EQ(Made<zantrax::CParamSubBehavior>(57)->m_modelClass, 10);
}

TEST(BehaviorFactory, CodesWithoutAClassGiveNothing) {
  // The keyword table is wider than the set of classes. Code 81 gives nothing here, yet the
  // keyword test finds "FUSE" for it, so a known keyword does not promise that the factory can
  // make the device.
  for (int code : {0, 1, 2, 3, 7, 8, 9, 16, 41, 43, 54, 55, 58, 59, 63, 74, 81, 82, 255}) {
    BehaviorHandle made = zantrax::HoldBehavior(CreateBehavior(code, "x"));
    EXPECT_EQ(made, nullptr) << code;
  }
}

TEST(BehaviorFactory, KeywordsBothWaysOverOneTable) {
  // The lookup is exact in letter case and answers -1 for an unknown or empty keyword, so 0 must
  // not be taken for "not found".
  EXPECT_EQ(zantrax::KeywordToDeviceType("RESISTOR"), 4);
  EXPECT_EQ(zantrax::KeywordToDeviceType("resistor"), -1);
  EXPECT_EQ(zantrax::KeywordToDeviceType("NETWORK_ANALYZER"), 65);
  EXPECT_EQ(zantrax::KeywordToDeviceType(""), -1);
  Made<CBehavior> mos(27);
  EXPECT_EQ(zantrax::DeviceTypeToKeyword(mos->GetDeviceType()), "MOSFET");
  EXPECT_EQ(zantrax::DeviceTypeToKeyword(31), "");
  // Code 66 is made as a CMOSBehavior but has no keyword of its own; an empty text is the answer
  // for codes without one, as for 31.
  EXPECT_EQ(zantrax::DeviceTypeToKeyword(66), "");
  EXPECT_EQ(zantrax::DeviceTypeToKeyword(81), "FUSE");
}

TEST(BehaviorFactory, TheModelNameSetsThePassivesFlagInAnyLetterCase) {
  struct Case {
    int code;
    const char* name;
    bool flag;
  };
  // The words that count depend on the kind. "temperature" sets the flag for codes 4 and 5 but not
  // for 10, where "model" and "semi" do. The word may stand anywhere in the name: "Resistor
  // Semiconductor" matches through its second word.
  const Case cases[] = {{4, "Resistor Semiconductor", true}, {4, "thin film", false},
                        {4, "TEMPERATURE sensing", true},     {5, "temperature", true},
                        {5, "Ceramic", false},                {10, "Model 12", true},
                        {10, "semi core", true},              {10, "temperature", false}};
  for (const Case& c : cases) {
    Made<zantrax::CPassiveBehavior> made(c.code, c.name);
    ASSERT_NE(made.b, nullptr);
    // Compared with zero because the field is a number, not a bool; the device blocks further down
    // write it under a different property for each kind.
    EXPECT_EQ(made->m_tempSemi != 0, c.flag) << c.code << " " << c.name;
  }
}

// ---- Values.

TEST(PrimitiveParameters, ResetGivesAValuePerSettableEntryWithItsDefaultNotGiven) {
  Made<> resistor(4);
  resistor->ResetParameters();
  ASSERT_EQ(resistor->m_values.size(), 4u);
  const char* keywords[] = {"resistance", "temp", "l", "w"};
  for (int k = 0; k < 4; ++k) {
    // Gives -1 when there is no such value, so it is checked before the cast below, which would
    // turn -1 into a huge index.
    const int at = resistor->TablePositionOfValue(k);
    ASSERT_GE(at, 0);
    EXPECT_EQ(resistor->m_deviceDescriptor->params[static_cast<std::size_t>(at)].keyword,
              keywords[k]);
    EXPECT_FALSE(resistor->m_values[static_cast<std::size_t>(k)]->m_given);
  }
  // A default fills in the text but leaves the value not given. This is why GetValueText is still
  // empty for a resistor that has just been reset, although its value 0 reads "1K".
  EXPECT_EQ(resistor->m_values[0]->m_text, "1K");
  // m_paramIndex holds the descriptor's id, not the position: values 0 and 1 carry the ids 1 and
  // 8.
  EXPECT_EQ(resistor->m_values[0]->m_paramIndex, 1);
  EXPECT_EQ(resistor->m_values[1]->m_paramIndex, 8);

  Made<> inductor(10);
  inductor->ResetParameters();
  ASSERT_EQ(inductor->m_values.size(), 2u);
  for (const auto& v : inductor->m_values) {
    EXPECT_EQ(v->m_text, "");
    EXPECT_FALSE(v->m_given);
  }
  // A second reset starts again; no descriptor, no values.
  resistor->m_values[0]->SetText("2k");
  resistor->ResetParameters();
  EXPECT_EQ(resistor->m_values[0]->m_text, "1K");
  Made<> xspice(56);
  xspice->ResetParameters();
  EXPECT_TRUE(xspice->m_values.empty());
}

TEST(PrimitiveParameters, IndexConversionsCountTheSettableEntries) {
  Made<> resistor(4);
  resistor->ResetParameters();
  EXPECT_EQ(resistor->TablePositionOfValue(3), 3);
  // There are four settable values, at the positions 0 to 3, so both 4 and -1 lie outside and give
  // -1.
  EXPECT_EQ(resistor->TablePositionOfValue(4), -1);
  EXPECT_EQ(resistor->TablePositionOfValue(-1), -1);
  // The other direction does not answer -1. A position beyond the last settable entry stays at the
  // last value's index, so 5 and 99 both give 3.
  EXPECT_EQ(resistor->ValueIndexOfPosition(5), 3);
  EXPECT_EQ(resistor->ValueIndexOfPosition(0), 0);
  EXPECT_EQ(resistor->ValueIndexOfPosition(99), 3);
  // Compared by address: the behaviour's own value object is returned, so a change through the
  // pointer changes the behaviour. CopyValueOfParamId fills an object of the caller instead.
  EXPECT_EQ(resistor->ValueOfParamId(8), resistor->m_values[1].get());
  EXPECT_EQ(resistor->ValueOfParamId(6), nullptr) << "id 6 is reported, not set";
  CValue copy;
  EXPECT_TRUE(resistor->CopyValueOfParamId(2, copy));
  EXPECT_EQ(copy.m_paramIndex, 2);
  // Installed only now, so that the count covers just the next call: asking to copy an id the
  // table does not have returns false and also fails one internal check.
  CountedChecks checks;
  EXPECT_FALSE(resistor->CopyValueOfParamId(77, copy));
  EXPECT_EQ(checks.failed, 1);
}

// The descriptions sit on both sides of the length limit: "thirty" has 30 characters and "long"
// has 31. The second entry can only be asked for, so it gets no value, and "long" at position 2
// becomes value 1.
constexpr common::DeviceParam kLineParams[] = {
    {"thirty", 1, common::kParamSet | common::kParamReal, {}, {}, "abcdefghijklmnopqrstuvwxyz0123"},
    {"shown", 2, common::kParamAsk | common::kParamReal, {}, {}, "reported only"},
    {"long", 3, common::kParamSet | common::kParamReal, {}, {}, "abcdefghijklmnopqrstuvwxyz01234"},
    {"last", 4, common::kParamSet | common::kParamReal, {}, {}, "third value"},
};
// A behaviour keeps a plain pointer to its descriptor, so the record needs static storage to
// outlive each behaviour that uses it.
constexpr common::DeviceRecord kLineRecord{"Lines", "lines of parameters", {}, kLineParams};

TEST(PrimitiveParameters, ParameterLinesCutLongDescriptionsAndMarkMissingValues) {
  CPrimitiveBehavior* b = new CPrimitiveBehavior;
  BehaviorHandle held = zantrax::HoldBehavior(b);
  b->m_deviceDescriptor = &kLineRecord;
  b->ResetParameters();
  // Three values for four entries, since "shown" is not settable.
  ASSERT_EQ(b->m_values.size(), 3u);
  b->m_values[0]->SetText("5");
  b->m_values.pop_back();  // no value 2
  CString line;
  // The line is both returned and left in the caller's string. Its fields are keyword, description
  // and value, parted by tabs; 30 characters of description are still written whole.
  EXPECT_EQ(b->GetParamLine(line, 0), "thirty\tabcdefghijklmnopqrstuvwxyz0123\t5");
  EXPECT_EQ(line, "thirty\tabcdefghijklmnopqrstuvwxyz0123\t5");
  // With 31 characters the description is cut to its first 25 and "..." is added, 28 in all. The
  // "x" stands for a value that exists but was not given.
  EXPECT_EQ(b->GetParamLine(line, 1), "long\tabcdefghijklmnopqrstuvwxy...\tx");
  // The "?" marks a settable entry with no value object behind it, here because the last one was
  // popped. It differs from "x", where the object is there.
  EXPECT_EQ(b->GetParamLine(line, 2), "last\tthird value\t?");
  // An index past the settable entries gives an empty line, not a "?" line, so a caller can stop
  // at the first empty text.
  EXPECT_EQ(b->GetParamLine(line, 3), "");
  b->m_deviceDescriptor = nullptr;
  EXPECT_EQ(b->GetParamLine(line, 0), "");
}

TEST(PrimitiveParameters, APassivesValueTextIsItsPrincipalValueWhenGiven) {
  Made<> resistor(4);
  resistor->ResetParameters();
  EXPECT_EQ(resistor->GetValueText(), "");
  resistor->m_values[0]->SetText("10k");
  EXPECT_EQ(resistor->GetValueText(), "10k");
  Made<> capacitor(5);
  capacitor->ResetParameters();
  capacitor->m_values[0]->SetText("1u");
  EXPECT_EQ(capacitor->GetValueText(), "1u");
  EXPECT_EQ(Made<>(6)->GetValueText(), "") << "the primitive's own answer";
  // A descriptor without id 1 breaks the passive's contract.
  CountedChecks checks;
  resistor->m_deviceDescriptor = nullptr;
  EXPECT_EQ(resistor->GetValueText(), "");
  EXPECT_EQ(checks.failed, 1);
}

// ---- Instance texts and pins.

TEST(PrimitiveTexts, InstanceParametersNeedAModelForAllButThePrincipalValueAndIc) {
  Made<> capacitor(5);
  capacitor->ResetParameters();
  capacitor->m_values[0]->SetText("1u");  // capacitance
  capacitor->m_values[1]->SetText("2");   // ic
  capacitor->m_values[2]->SetText("1u");  // w
  Messages().Clear();
  // The principal value is written bare and ic with its keyword. The value for w is left out of
  // the text and reported, since it only has meaning with a model.
  EXPECT_EQ(capacitor->GetInstanceParameterText(true), " 1u  ic = 2 ");
  // Exactly one message shows that neither the principal value nor ic is reported; the Clear above
  // keeps messages of earlier tests out of the count.
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Parameter w ignored because no model specified");
  EXPECT_EQ(Messages().Last().caption, "warning");

  Messages().Clear();
  Hold(*capacitor.b, NewModel("cmod"));
  // With a model held the order changes: ic comes first, then the model's name, then w. The
  // principal value "1u" is no longer written, although it is still given.
  EXPECT_EQ(capacitor->GetInstanceParameterText(true), " ic = 2 cmod  w = 1u ");
  EXPECT_TRUE(Messages().messages.empty());
  // Off the engine form an expression is written in braces.
  capacitor->m_values[2]->SetText("wid*2");
  EXPECT_EQ(capacitor->GetInstanceParameterText(false), " ic = 2 cmod  w = {wid*2} ");
}

TEST(PrimitiveTexts, InstanceTextNamesTheTerminalsTheModelAndTheGivenValues) {
  Made<> resistor(4);
  resistor->m_title = "R1";
  resistor->ResetParameters();
  resistor->m_values[0]->SetText("10k");
  // Values that were only reset, such as temp, l and w, are left out because they are not given.
  // Unlike in the parameter text above, the principal value carries its keyword here and stays
  // when a model is held.
  EXPECT_EQ(resistor->GetInstanceText(), "R1 R+  R-  resistance = 10k ");
  Hold(*resistor.b, NewModel("rmod"));
  EXPECT_EQ(resistor->GetInstanceText(true), "R1 R+  R- rmod  resistance = 10k ");
  resistor->m_deviceDescriptor = nullptr;
  // Without a descriptor there are no terminals or keywords to write, so a fixed text is returned
  // in place of an instance line.
  EXPECT_EQ(resistor->GetInstanceText(), "DEVINFO WAS EMPTY");
}

TEST(PrimitiveTexts, PinsFromTheDescriptorFollowItsTerminals) {
  Made<> resistor(4);
  // Set before the pins are built because each pin takes this id as its parent.
  resistor->m_modelDbId = 12;
  const auto pins = resistor->BuildPinsFromDeviceInfo();
  ASSERT_EQ(pins.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(pins[static_cast<std::size_t>(i)]->m_name, i == 0 ? "R+" : "R-");
    // Number and ordinal both start from the terminal's zero-based position, so they agree for
    // pins built this way.
    EXPECT_EQ(pins[static_cast<std::size_t>(i)]->m_number, i);
    EXPECT_EQ(pins[static_cast<std::size_t>(i)]->m_ordinal, i);
    EXPECT_EQ(pins[static_cast<std::size_t>(i)]->m_parentId, 12);
    EXPECT_EQ(pins[static_cast<std::size_t>(i)]->m_owner, resistor.b);
  }
  Made<> xspice(56);
  EXPECT_TRUE(xspice->BuildPinsFromDeviceInfo().empty());
}

TEST(PrimitiveTexts, BJTPinsAreOrderedByTheDescriptorsTerminals) {
  Made<> bjt(26);
  // Stored in the reverse of the terminal order, so the outer two must change places. The pins are
  // moved, not renamed: the result keeps the spelling they were stored with.
  const char* stored[] = {"emitter", "Base", "collector"};
  for (int i = 0; i < 3; ++i) bjt->PutPin(i, new zantrax::CBehPin(stored[i], -1, -1, i));
  bjt->OrderPinsByDescriptor();
  std::vector<std::string> names;
  for (const zantrax::CBehPin* pin : bjt->m_pins) names.push_back(pin ? pin->m_name : "-");
  EXPECT_EQ(names, (std::vector<std::string>{"collector", "Base", "emitter"}));
  // A terminal no pin carries leaves the list as it is.
  Made<> diode(6);
  diode->PutPin(0, new zantrax::CBehPin("K", -1, -1, 0));
  diode->PutPin(1, new zantrax::CBehPin("A", -1, -1, 1));
  diode->OrderPinsByDescriptor();
  EXPECT_EQ(diode->m_pins[0]->m_name, "K");
}

// ---- Copies and comparisons.

TEST(PrimitiveCopies, DiffersForAnotherTypeAValueTheirCountOrTheModelButNotForAClone) {
  Made<> diode(6);
  diode->ResetParameters();
  diode->m_values[3]->SetText("2");
  Hold(*diode.b, NewModel("dmod"));
  // Gives the model a value that its changed copy can differ in further down.
  diode->m_processModel->m_values.push_back(std::make_unique<CValue>("1e-14", 4, 0));
  BehaviorHandle clone = zantrax::HoldBehavior(diode->Clone());
  EXPECT_FALSE(diode->Differs(*clone));
  EXPECT_EQ(typeid(*clone), typeid(zantrax::CDiodeBehavior));
  // A cloned behaviour shares the process model by pointer instead of copying it. Editing the
  // model through either one therefore shows in both.
  EXPECT_EQ(clone->GetProcessModel(), diode->GetProcessModel());

  BehaviorHandle other = zantrax::HoldBehavior(diode->Clone());
  // Each variation starts from a fresh clone and changes one thing, so a missed difference cannot
  // hide behind another one.
  other->m_deviceType = 26;
  EXPECT_TRUE(diode->Differs(*other));
  other = zantrax::HoldBehavior(diode->Clone());
  other->m_values[3]->SetText("3");
  EXPECT_TRUE(diode->Differs(*other));
  other = zantrax::HoldBehavior(diode->Clone());
  other->m_values.pop_back();
  EXPECT_TRUE(diode->Differs(*other));
  other = zantrax::HoldBehavior(diode->Clone());
  // The shared model is cloned before it is edited. Setting the value on the shared one would
  // change both sides and leave nothing to find.
  zantrax::CPrimitiveModel* changed = diode->m_processModel->Clone();
  changed->m_values[0]->SetText("2e-14");
  // Releases the reference to the shared model that the clone held, and takes one on the changed
  // model.
  Hold(*other, changed);
  EXPECT_TRUE(diode->Differs(*other));
  EXPECT_FALSE(other->Differs(*other));
}

TEST(PrimitiveCopies, ControlledSourcesCopyTheirControlAndNodes) {
  for (int code : {17, 18, 19, 20}) {
    SCOPED_TRACE(code);
    Made<zantrax::CControlledSource> source(code);
    ASSERT_NE(source.b, nullptr);
    source->m_controller = "V9";
    source->m_gain.SetText("10");
    auto* voltage = dynamic_cast<zantrax::CVoltageControlledSource*>(source.b);
    // Only the codes 17 and 18 derive from the voltage-controlled class; for 19 and 20 the cast
    // gives null, and the node checks are skipped.
    EXPECT_EQ(voltage != nullptr, code == 17 || code == 18);
    if (voltage) {
      voltage->m_posNode = "a";
      voltage->m_negNode = "b";
    }
    BehaviorHandle clone = zantrax::HoldBehavior(source->Clone());
    EXPECT_EQ(typeid(*clone), typeid(*source.b));
    auto* copy = dynamic_cast<zantrax::CControlledSource*>(clone.get());
    EXPECT_EQ(copy->m_controller, "V9");
    EXPECT_EQ(copy->m_gain.m_text, "10");
    if (voltage) {
      auto* nodes = dynamic_cast<zantrax::CVoltageControlledSource*>(clone.get());
      EXPECT_EQ(nodes->m_posNode, "a");
      EXPECT_EQ(nodes->m_negNode, "b");
    }
  }
  Made<zantrax::CVCVSBehavior> from(18), to(18);
  from->m_controller = "V1";
  from->m_gain.SetText("5");
  from->m_posNode = "p";
  // Carries over the controller and the gain but not the nodes, so "p" stays behind. This is
  // narrower than Clone, which keeps both nodes.
  to->CopyControlFrom(*from.b);
  EXPECT_EQ(to->m_controller, "V1");
  EXPECT_EQ(to->m_gain.m_text, "5");
  EXPECT_EQ(to->m_posNode, "");
  Made<zantrax::CASRCBehavior> asrc(39);
  asrc->m_expression = "v(a)*2";
  // The source of the copy may be of another class; the expression, which a VCVS does not have, is
  // left as it was.
  asrc->CopyControlFrom(*from.b);
  EXPECT_EQ(asrc->m_expression, "v(a)*2");
  // A controlled source has no process model.
  Hold(*to.b, NewModel("m"));
  // Drops the model just held, so the reset also cleans up a behaviour that was given one by
  // mistake.
  to->ResetKindDefaults();
  EXPECT_EQ(to->GetProcessModel(), nullptr);
}

TEST(PrimitiveCopies, AnAssignmentCopiesTheKindsFieldsAndReleasesTheModelHeld) {
  Made<zantrax::CXSpiceBehavior> from(56), to(56);
  from->m_text = "* t v\n0 1";
  from->m_nBits = 4;
  from->m_isHex = 1;
  zantrax::CPrimitiveModel* old = NewModel("old");
  // The test's own reference. With the one Hold adds the count is 2, and after the assignment it
  // is 1, so the model is still alive when its count is read.
  old->Retain();
  Hold(*to.b, old);
  EXPECT_EQ(old->GetRefCount(), 2);
  to->Assign(*from.b);
  EXPECT_EQ(to->m_text, "* t v\n0 1");
  EXPECT_EQ(to->m_nBits, 4);
  EXPECT_EQ(to->m_isHex, 1);
  // The source holds no model, and the assignment takes that over too: the target does not keep
  // its old one.
  EXPECT_EQ(to->GetProcessModel(), nullptr);
  EXPECT_EQ(old->GetRefCount(), 1) << "the model held before was released";
  old->Release();
}

// ---- Kind tests.

TEST(DeviceKinds, AnXSpicePartIsASourceOrProbeByItsModelTypesFirstIdentifier) {
  struct Case {
    std::vector<CString> identifiers;
    bool model, source, probe;
  };
  // Only the first identifier decides, in any letter case: {"x", "d_source"} is no source. A type
  // without identifiers and a part without a model both answer no to each test.
  const Case cases[] = {{{"D_SOURCE"}, true, true, false}, {{"d_source", "x"}, true, true, false},
                        {{"x", "d_source"}, true, false, false}, {{"D_Probe"}, true, false, true},
                        {{}, true, false, false},          {{}, false, false, false}};
  for (const Case& c : cases) {
    Made<zantrax::CXSpiceBehavior> xspice(56);
    if (c.model) Hold(*xspice.b, NewModel("m", c.identifiers));
    EXPECT_EQ(xspice->IsXSpiceSource(), c.source);
    EXPECT_EQ(xspice->IsDigitalSource(), c.source);
    EXPECT_EQ(xspice->IsXSpiceProbe(), c.probe);
    // Equal to the source test here because m_useAsPort is on by default; the port below shows
    // that clearing it is enough to refuse.
    EXPECT_EQ(xspice->IsPortSource(), c.source);
    EXPECT_TRUE(xspice->IsCodeModel());
  }
  Made<zantrax::CXSpiceBehavior> port(56);
  Hold(*port.b, NewModel("m", {"d_source"}));
  port->m_useAsPort = 0;
  EXPECT_FALSE(port->IsPortSource());
  EXPECT_FALSE(Made<>(6)->IsCodeModel());
}

TEST(DeviceKinds, AnXSpicePartKeepsItsPinClasses) {
  Made<zantrax::CXSpiceBehavior> xspice(56);
  xspice->PutPin(0, new zantrax::CBehPin("in", -1, -1, 0));
  xspice->SetDefaultPinClasses();
  // The default classes leave an XSpice pin at 0, whereas the diode below gets 1 from the same
  // call.
  EXPECT_EQ(xspice->m_pins[0]->m_class, 0);
  EXPECT_FALSE(xspice->HasOnlyDigitalPins()) << "no digital pin";
  xspice->m_pins[0]->m_class = 2;
  EXPECT_TRUE(xspice->HasOnlyDigitalPins());
  EXPECT_FALSE(xspice->HasOnlyAnalogPins());
  xspice->PutPin(1, new zantrax::CBehPin("out", -1, -1, 1));
  // One pin of class 2 and one of class 1: a mixed part is neither all digital nor all analog, so
  // the two tests are not opposites.
  xspice->m_pins[1]->m_class = 1;
  EXPECT_FALSE(xspice->HasOnlyDigitalPins());
  EXPECT_FALSE(xspice->HasOnlyAnalogPins());
  Made<> diode(6);
  diode->PutPin(0, new zantrax::CBehPin("A", -1, -1, 0));
  diode->SetDefaultPinClasses();
  EXPECT_EQ(diode->m_pins[0]->m_class, 1) << "the base's rule";
}

TEST(DeviceKinds, TheAnalyzerIsASourceInTheFirstTwoStagesOfANetworkAnalysis) {
  Made<zantrax::CNetworkAnalyzerBeh> analyzer(65);
  EXPECT_EQ(analyzer->m_mode, -1);
  EXPECT_FALSE(analyzer->IsACSource()) << "no stage given";
  int stage = -1;
  // The stage function is shared by the whole program and this one refers to a local variable. It
  // is set through the returned reference and must be cleared before the test ends, or a later
  // caller would read a dead variable.
  zantrax::NetworkAnalysisStage() = [&stage] { return stage; };
  for (const auto& [now, source] : {std::pair{0, true}, {1, true}, {2, false}, {4, false},
                                    {-1, false}}) {
    stage = now;
    EXPECT_EQ(analyzer->IsACSource(), source) << now;
  }
  zantrax::NetworkAnalysisStage() = nullptr;
  EXPECT_FALSE(Made<>(6)->IsACSource());
}

TEST(DeviceKinds, EachKindAnswersItsOwnTest) {
  EXPECT_TRUE(Made<>(4)->IsResistor());
  EXPECT_TRUE(Made<>(5)->IsCapacitor());
  EXPECT_TRUE(Made<>(10)->IsInductor());
  EXPECT_TRUE(Made<>(6)->IsDiode());
  EXPECT_TRUE(Made<>(26)->IsBJT());
  EXPECT_TRUE(Made<>(27)->IsMOS());
  EXPECT_TRUE(Made<>(30)->IsJFET());
  EXPECT_TRUE(Made<>(33)->IsSwitch());
  EXPECT_TRUE(Made<>(34)->IsCSwitch());
  // The two switch kinds exclude each other; code 34 must not pass where a plain switch is
  // expected.
  EXPECT_FALSE(Made<>(34)->IsSwitch());
  EXPECT_FALSE(Made<>(4)->IsCapacitor());
  EXPECT_TRUE(Made<>(60)->IsNonLinear());
  EXPECT_FALSE(Made<>(4)->IsNonLinear());
}

TEST(DeviceKinds, TerminalExtrasAreRefusedWhereTheKindTakesNone) {
  CountedChecks checks;
  for (int code : {4, 5, 10, 6, 26, 27, 30, 32, 33, 37, 40, 65}) {
    // Taken anew for each code, so the check demands exactly one failure per kind and not just the
    // right total.
    const int before = checks.failed;
    Made<>(code)->SetTerminalExtra("x");
    EXPECT_EQ(checks.failed, before + 1) << code;
  }
  const int before = checks.failed;
  Made<>(34)->SetTerminalExtra("x");
  Made<>(17)->SetTerminalExtra("x");
  EXPECT_EQ(checks.failed, before);
}

// ---- Non-linear devices and symbol records.

TEST(NonLinear, ACopyKeepsTheFlagAndOwnsItsTableAndRestoringReadsNothing) {
  Made<zantrax::CPrimitiveBehaviorNL> nl(61);
  EXPECT_TRUE(nl->IsNonLinear());
  // Turned off because a new object has it on: a copy that merely kept the constructor's value
  // would otherwise pass.
  nl->m_isNonLinear = 0;
  nl->m_dataTable->m_tableTitle = "curve";
  nl->m_nlText1 = "t1";
  BehaviorHandle clone = zantrax::HoldBehavior(nl->Clone());
  auto* copy = dynamic_cast<zantrax::CPrimitiveBehaviorNL*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->IsNonLinear());
  EXPECT_EQ(copy->m_nlText1, "t1");
  ASSERT_NE(copy->m_dataTable, nullptr);
  // The copy needs a table of its own, since each unique owner destroys the one it holds; the
  // title shows that the contents came along.
  EXPECT_NE(copy->m_dataTable.get(), nl->m_dataTable.get());
  EXPECT_EQ(copy->m_dataTable->m_tableTitle, "curve");
  EXPECT_TRUE(Made<zantrax::CPrimitiveBehaviorNL>(60)->IsNonLinear());

  nl->m_title = "kept";
  EXPECT_EQ(nl->m_modelClass, 13);
  // Returns false without needing a database, but it is not without effect: the model class goes
  // from 13 to 0, while the title stays.
  EXPECT_FALSE(nl->RestoreDBById(5, true));
  EXPECT_EQ(nl->m_modelClass, 0);
  EXPECT_EQ(nl->m_title, "kept");
}

// Counts its destructions.
struct Counted : zantrax::CElementInList {
  explicit Counted(int& count) : count(count) {}
  ~Counted() override { ++count; }
  int& count;
};

TEST(SymbolTemplate, DestroysTheObjectsOfItsFirstListOnceAndNoneOfItsSecond) {
  // Declared before the owners, so the counters are still there when the destructors of the
  // elements write to them.
  int owned = 0, referred = 0;
  std::vector<std::unique_ptr<Counted>> elsewhere;
  {
    zantrax::CSymbolTemplate symbol;
    EXPECT_EQ(symbol.GetSymbolId(), -1);
    EXPECT_EQ(symbol.GetId(), -1);
    symbol.SetSymbolId(7);
    EXPECT_EQ(symbol.GetId(), 7);
    // The symbol takes ownership of these raw pointers; nothing else in the test deletes them.
    for (int i = 0; i < 3; ++i) symbol.m_graphicObjects.push_back(new Counted(owned));
    for (int i = 0; i < 2; ++i) {
      elsewhere.push_back(std::make_unique<Counted>(referred));
      // Only the address is lent. The vector outside the block stays the owner, so if the symbol
      // destroyed these objects as well they would be destroyed twice.
      symbol.m_graphicRefs.push_back(elsewhere.back().get());
    }
  }
  EXPECT_EQ(owned, 3);
  EXPECT_EQ(referred, 0);
}

// ---- Blocks.

TEST(DeviceBlocks, EachKindWritesItsKeywordAndItsOwnProperties) {
  Made<zantrax::CResistorBehavior> resistor(4, "temperature");
  resistor->m_title = "R1";
  // Taken after the title is set, as it must equal the shared part of the blocks below. What is
  // left over is just the resistor's own property, written only while the flag is not zero.
  const CString common = resistor->WriteCommonText();
  EXPECT_EQ(resistor->WriteText(), "(ResistorBehavior " + common + "(prop IsTempDependent 1))\n");
  resistor->m_tempSemi = 0;
  EXPECT_EQ(resistor->WriteText(), "(ResistorBehavior " + common + ")\n");

  Made<zantrax::CCapacitorBehavior> capacitor(5, "semi");
  // The same flag is written under another name here: IsSemi with true, where the resistor writes
  // IsTempDependent with 1.
  EXPECT_TRUE(EndsWith(capacitor->WriteText(), "(prop IsSemi true))\n")) << capacitor->WriteText();
  // rfind with position 0 can only match at the very start, so this is a test for the beginning of
  // the text.
  EXPECT_EQ(capacitor->WriteText().rfind("(CapacitorBehavior (prop DeviceType \"CAPACITOR\")", 0), 0u);
  Made<zantrax::CInductorBehavior> inductor(10, "model");
  EXPECT_TRUE(EndsWith(inductor->WriteText(), "(prop IsSemi true))\n")) << inductor->WriteText();

  Made<zantrax::CVCCSBehavior> vccs(17);
  vccs->m_controller = "V1";
  vccs->m_gain.SetText("2m");
  vccs->m_posNode = "a";
  vccs->m_negNode = "b";
  const CString vccsText = vccs->WriteText();
  EXPECT_EQ(vccsText.rfind("(VCCSBehavior (prop DeviceType \"VCCS\")", 0), 0u) << vccsText;
  EXPECT_NE(vccsText.find("(prop controller \"V1\") (prop gain (value (prop strValue \"2m\")"),
            std::string::npos)
      << vccsText;
  EXPECT_TRUE(EndsWith(vccsText, "(prop posNode \"a\") (prop negNode  \"b\"))\n")) << vccsText;
  const CString withModel = vccs->WriteTextWithModel();
  // With no model held, this form has the general keyword and the common part only; the
  // controller, gain and nodes appear in WriteText.
  EXPECT_EQ(withModel, "(PrimitiveBehavior " + vccs->WriteCommonText() + ")\n");

  Made<zantrax::CCCCSBehavior> cccs(19);
  EXPECT_EQ(cccs->WriteText().rfind("(CCCSBehavior ", 0), 0u);
  Made<zantrax::CCCVSBehavior> ccvs(20);
  EXPECT_EQ(ccvs->WriteText().rfind("(CCVSBehavior ", 0), 0u);

  Made<zantrax::CXSpiceBehavior> xspice(56);
  // These are the values of a new part. isHex is absent while it is 0, and when set it stands
  // between nBits and useAsPort, as the next check shows.
  EXPECT_TRUE(EndsWith(xspice->WriteText(), "(prop text \"* time value\") (prop nBits 1)(prop useAsPort 1))\n")) << xspice->WriteText();
  xspice->m_isHex = 1;
  EXPECT_NE(xspice->WriteText().find("(prop nBits 1)(prop isHex 1)(prop useAsPort 1))"),
            std::string::npos);

  Made<zantrax::CSwitchBehavior> sw(33);
  sw->m_controller = "Vc";
  EXPECT_TRUE(EndsWith(sw->WriteText(), "(prop controller \"Vc\"))\n")) << sw->WriteText();
  EXPECT_EQ(Made<>(34)->WriteText().rfind("(CSwitchBehavior ", 0), 0u);
  Made<zantrax::CASRCBehavior> asrc(39);
  asrc->m_expression = "v=v(a)*2";
  EXPECT_TRUE(EndsWith(asrc->WriteText(), "(prop expression \"v=v(a)*2\"))\n")) << asrc->WriteText();
  Made<zantrax::CNetworkAnalyzerBeh> analyzer(65);
  const CString analyzerText = analyzer->WriteText();
  EXPECT_EQ(analyzerText.rfind("(NetworkAnalyzerBeh ", 0), 0u);
  EXPECT_NE(analyzerText.find("(prop mode -1) (prop z0 (value "), std::string::npos) << analyzerText;
  // A diode has no keyword of its own, so its DeviceType property is what tells a reader which
  // class to make.
  EXPECT_EQ(Made<>(6)->WriteText().rfind("(PrimitiveBehavior (prop DeviceType \"DIODE\")", 0), 0u);
}

TEST(DeviceBlocks, TheModelsFullTextStandsWhereEachKindPutsIt) {
  Made<> diode(6);
  diode->m_title = "D1";
  Hold(*diode.b, NewModel("dmod"));
  const CString full = diode->m_processModel->WriteFullText();
  // The model's text comes before the common part here. For the XSpice part below it follows the
  // common part and precedes the part's own properties, so the order is not the same for all
  // kinds.
  EXPECT_EQ(diode->WriteTextWithModel(),
            "(PrimitiveBehavior " + full + diode->WriteCommonText() + ")\n");
  EXPECT_EQ(diode->WriteText(), "(PrimitiveBehavior " + diode->WriteCommonText() + ")\n");
  Made<zantrax::CResistorBehavior> resistor(4, "temperature");
  Hold(*resistor.b, NewModel("rmod"));
  EXPECT_EQ(resistor->WriteTextWithModel(),
            "(ResistorBehavior " + resistor->m_processModel->WriteFullText() +
                resistor->WriteCommonText() + "(prop IsTempDependent 1))\n");
  Made<zantrax::CXSpiceBehavior> xspice(56);
  Hold(*xspice.b, NewModel("src", {"d_source"}));
  EXPECT_EQ(xspice->WriteTextWithModel(),
            "(XSpiceBehavior " + xspice->WriteCommonText() + xspice->m_processModel->WriteFullText() +
                "(prop text \"* time value\") (prop nBits 1)(prop useAsPort 1))\n");
}

// ---- Read back.

TEST(BehaviorRead, ADiodeWithItsModelReadsBackIntoItsClassWhole) {
  Made<> diode(6);
  diode->m_title = "D1N4148";
  diode->m_refName = "D";
  diode->m_category = "Diodes";
  diode->ResetParameters();
  diode->m_values[3]->SetText("2");
  diode->PutPin(0, new zantrax::CBehPin("D+", 0, -1, 0));
  diode->PutPin(1, new zantrax::CBehPin("D-", 1, -1, 1));
  zantrax::CPrimitiveModel* model = NewModel("D1N4148", {"D"});
  model->m_modelType = 2;
  model->m_modelInfo->m_name = "D";
  model->m_modelInfo->m_modelID = 2;
  // The type needs a parameter definition at place 0 before ResetValues is called; the value that
  // is set afterwards comes from it.
  auto is = std::make_unique<zantrax::CParmDefn>();
  is->m_name = "is";
  is->m_type = 0x2004;
  is->m_arrayIndex = 0;
  model->m_modelInfo->m_paramList.Place(std::move(is), 0);
  model->ResetValues();
  model->m_values[0]->SetText("2.5n");
  Hold(*diode.b, model);
  const CString text = diode->WriteTextWithModel();

  BehaviorHandle read = zantrax::HoldBehavior(zantrax::ReadBehaviorText(text));
  ASSERT_NE(read, nullptr) << text;
  EXPECT_EQ(typeid(*read), typeid(zantrax::CDiodeBehavior));
  ASSERT_NE(read->GetProcessModel(), nullptr);
  EXPECT_EQ(read->GetProcessModel()->GetName(), "D1N4148");
  // The diode's own m_modelName was not set by this test; after reading, the name matches that of
  // the process model.
  EXPECT_EQ(read->m_modelName, "D1N4148");
  // Writing the read behaviour again must give the same text, which covers every property in the
  // block at once.
  EXPECT_EQ(read->WriteTextWithModel(), text);
  EXPECT_FALSE(diode->m_values[3]->Differs(*read->m_values[3]));
}

TEST(BehaviorRead, EachKindsOwnPropertiesReadBack) {
  Made<zantrax::CVCVSBehavior> vcvs(18);
  // The quotes in the title, and the backslash in the XSpice text below, must survive being
  // written inside a quoted property and read back.
  vcvs->m_title = "E \"x\"";
  vcvs->m_controller = "V1";
  vcvs->m_gain.SetText("10");
  vcvs->m_posNode = "in";
  vcvs->m_negNode = "0";
  vcvs->ResetParameters();
  vcvs->m_values[0]->SetText("10");
  Made<zantrax::CXSpiceBehavior> xspice(56);
  xspice->m_text = "* a\\b";
  xspice->m_nBits = 3;
  xspice->m_isHex = 1;
  // Set against its default of 1, so a reader that skipped the property would be noticed.
  xspice->m_useAsPort = 0;
  Made<zantrax::CCapacitorBehavior> capacitor(5, "semi");
  Made<zantrax::CNetworkAnalyzerBeh> analyzer(65);
  analyzer->m_mode = 2;
  analyzer->m_z0.SetText("75");
  Made<zantrax::CSwitchBehavior> sw(33);
  sw->m_controller = "Vs";
  Made<zantrax::CASRCBehavior> asrc(39);
  asrc->m_expression = "i=v(a)";
  for (CPrimitiveBehavior* b : std::vector<CPrimitiveBehavior*>{vcvs.b, xspice.b, capacitor.b,
                                                                analyzer.b, sw.b, asrc.b}) {
    const CString text = b->WriteText();
    BehaviorHandle read = zantrax::HoldBehavior(zantrax::ReadBehaviorText(text));
    ASSERT_NE(read, nullptr) << text;
    EXPECT_EQ(typeid(*read), typeid(*b));
    // Compares what is written again instead of field by field, so a property that the writer
    // leaves out would not be noticed here.
    EXPECT_EQ(std::string(read->WriteText()), std::string(text));
  }
  // Each refusal gives null, not a partly filled object: this device type, a block without its
  // last parenthesis, a block with another keyword and an empty text.
  EXPECT_EQ(zantrax::ReadBehaviorText("(PrimitiveBehavior (prop DeviceType \"VSOURCE\"))"), nullptr);
  EXPECT_EQ(zantrax::ReadBehaviorText("(PrimitiveBehavior (prop DeviceType \"DIODE\")"), nullptr);
  EXPECT_EQ(zantrax::ReadBehaviorText("(spiceModel (prop title \"x\"))"), nullptr);
  EXPECT_EQ(zantrax::ReadBehaviorText(""), nullptr);
}

}  // namespace
}  // namespace zxtest
