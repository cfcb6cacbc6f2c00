// A behaviour read from its legacy record in the control as a host starts it: every behaviour
// class is made by name by the control library's registry, and a resistor read from an old
// file's record takes a divider's place and runs on ngspice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ControlTestSupport.h"
#include "EngineTestSupport.h"
#include "LegacyWriter.h"
#include "NetlistCircuits.h"
#include "platform/TestSupport.h"
#include "platform/automation/TypedCall.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/ClassRegistry.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/DeviceRecords.h"
#include "skemora/ModelContext.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

using namespace legacytest;
using platform::automation::CallText;

// Every class whose record the behaviours read, created by name.
constexpr const char* kCreatableClasses[] = {
    "CBehavior", "CBehPin", "CDataTable", "CMacroBehavior", "CVSourceBehavior",
    "CCSourceBehavior", "CResistorBehavior", "CCapacitorBehavior", "CInductorBehavior",
    "CDiodeBehavior", "CBJTBehavior", "CMOSBehavior", "CJFETBehavior", "CMESFETBehavior",
    "CSwitchBehavior", "CCSwitchBehavior", "CLossyTlineBehavior", "CURCBehavior",
    "CASRCBehavior", "CVCCSBehavior", "CVCVSBehavior", "CCCCSBehavior", "CCCVSBehavior",
    "CXSpiceBehavior", "CTransformerBehavior", "CIndCoupBehavior", "CParamMacroBehavior",
    "COpampBehavior", "COpamp3Behavior", "CZFFMBehavior", "CPEAKBehavior", "CAPPLBehavior",
    "CCFFMBehavior", "CSAMPLEBehavior", "CSCHMITTBehavior", "CVNOISEBehavior",
    "CANOISEBehavior", "CPWLMBehavior", "CPrimitiveBehaviorNL", "CParamSubBehavior",
    "CTwoPortBehavior", "CGroundBehavior", "CFuseBehavior", "CMeterBehavior",
    "CVoltmeterBehavior", "CAmmeterBehavior", "CWattMeterBehavior", "CDistometerBehavior",
    "CFrequencyPlotterBehavior", "CFuncGeneratorBehavior", "CGainMeterBehavior",
    "CSmallScopeBehavior", "CPowerSupplyBehavior", "CTransRecorderBehavior",
    "CNetworkAnalyzerBeh", "CProbeBehavior", "CMarkerBehavior", "CDigProbeBehavior",
    "TExpression", "TConstantNode", "TFactorNode"};

// A resistor's record at version 161: its values in the device's settable order, only the
// resistance given, and the pins of the model pins it replaces.
std::string ResistorRecord(const std::string& value, double ohms, const CBehavior& replaced) {
  const common::DeviceRecord* record = DeviceRecordOfType(4);
  BehaviorFields f = PlainBehavior(4, "R2");
  f.refname = "R2";
  // n counts the settable parameters, while the record stores the position in the full parameter
  // table. With settable entries at 0 and 2, n = 1 would give paramIndex 2.
  for (int n = 0; n < common::CountSettable(record->params); ++n) {
    const int at = common::NthSettable(record->params, n);
    const common::DeviceParam& entry = record->params[static_cast<std::size_t>(at)];
    ValueFields v;
    v.paramIndex = static_cast<std::int16_t>(at);
    v.type = static_cast<std::uint16_t>(entry.ValueType());
    // Every settable parameter gets an entry with its type, but only the resistance is marked as
    // given and carries a number and a text.
    v.given = entry.keyword == "resistance";
    if (v.given) {
      v.number = ohms;
      v.text = value;
    }
    f.values.push_back(v);
  }
  // Pin names and symbol pins are copied from the behaviour to be replaced, in its own order, so
  // that the resistor read back fits the same part.
  std::vector<std::string> names, symbolPins;
  for (int i = 0; i < replaced.GetModelPinCount(); ++i) {
    names.push_back(replaced.GetModelPin(i)->name);
    symbolPins.push_back(replaced.GetModelPin(i)->symbolPin);
  }
  f.pinNames = symbolPins;
  f.pins = PlainPins(names, symbolPins);
  FixtureWriter w;
  // The class name comes first because the reader picks the class to create from it. The primitive
  // record and then the flag follow in the order they are read.
  w.NewObject("CResistorBehavior");
  WritePrimitiveRecord(w, 161, f, -1);
  w.ar.WriteShort(0);  // the full-model flag
  return w.Bytes();
}

TEST(LegacyBehaviorDeck, AResistorReadFromItsRecordRunsInTheDividerOfTheStartedControl) {
  testing::QtApp();
  setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
  // InitInstance is not called in this test: creating the control through its class factory has to
  // start the application, which the initialised check confirms.
  auto control = testing::ControlFromClassFactory();
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(App().initialised);
  // ctrl only borrows the object; control keeps it alive until the test ends.
  auto* ctrl = dynamic_cast<Cskemora_testCtrl*>(control.get());
  ASSERT_NE(ctrl, nullptr);
  ctrl->widget()->resize(400, 300);
  ctrl->widget()->show();

  for (const char* name : kCreatableClasses) {
    const platform::ArchiveClass* cls = ClassRegistry::Instance().FindClass(name);
    ASSERT_NE(cls, nullptr) << name;
    ASSERT_NE(cls->create, nullptr) << name << " is not created by name";
    // The object made must report the very name it was looked up by, so an entry that creates some
    // other class, such as a base, is caught.
    std::unique_ptr<platform::ArchiveObject> made(cls->create());
    EXPECT_EQ(made->GetRuntimeClass().name, name);
  }

  testing::DrawnCircuit c;
  CPart* ground = c.Ground();
  CPart* v = c.Source("V1");
  testing::DrawnCircuit::SourceOf(v).SetParamByName("dc", "10");
  CPart* r1 = c.TwoPin("R1", "RESISTOR", "1k");
  // R2 starts at 1k, which would put mid at 10 V * 1k / (1k + 1k) = 5 V. The voltage checked at
  // the end therefore shows whether the replacement took effect.
  CPart* r2 = c.TwoPin("R2", "RESISTOR", "1k");
  c.Join(v, 0, r1, 0);
  c.Join(r1, 1, r2, 0);
  c.Join(r2, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  testing::DrawnCircuit::Name(v, 0, "in");
  testing::DrawnCircuit::Name(r1, 1, "mid");
  CCktDoc& doc = *ctrl->TargetDocument();
  doc.BuildFromText(c.Text());
  // The part is looked up by name because BuildFromText made the document's parts anew; r2 belongs
  // to the drawn circuit c.
  CPart* target = doc.FindPartByRefName("R2");
  ASSERT_NE(target, nullptr);

  // The version is shared state that has to match the 161 the record is written with. It is put
  // back right after the read, ahead of the assertions, so a failed one can't leave the old
  // version set for later tests.
  Context().fileVersionRead = 161;
  platform::Archive in(ResistorRecord("3k", 3000, *target->GetBehavior()),
                       &ClassRegistry::Instance());
  CBehavior* read = ReadObjectOf<CBehavior>(in);
  Context().fileVersionRead = ModelContext::kWriteVersion;
  ASSERT_NE(read, nullptr);
  // No bytes may remain: the reader has to consume the whole record, including the trailing flag.
  EXPECT_EQ(in.BytesLeft(), 0u);
  ASSERT_NE(dynamic_cast<CResistorBehavior*>(read), nullptr) << read->GetRuntimeClass().name;
  EXPECT_EQ(read->GetValueText(), "3k");
  // The swap comes after the record is made, since the pins were taken from the behaviour this
  // call replaces. The test does not delete read itself.
  target->SetBehavior(read);

  // dc is 1 because the body is for an operating-point deck, where the sources' DC values are
  // written.
  const std::int16_t calc = 1, virtAm = 0, format = 0, errors = 1, sub = 0, dc = 1, ac = 0;
  const std::string body = CallText(ctrl, 158, calc, virtAm, format, errors, sub, dc, ac);
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
  // The body has neither title nor analysis. The first line of a SPICE deck is taken as its title,
  // so "divider" keeps the body's own first line from being lost.
  const auto op = xspice::testing::RunFirstAnalysis("divider\r\n" + body + ".op\r\n.end\r\n",
                                                    XS_KIND_OPERATING_POINT);
  ASSERT_FALSE(op.points.empty()) << body;
  // The node is checked first because at() throws on a missing key, which would hide the deck
  // text.
  ASSERT_TRUE(op.points.back().real.count("mid")) << body;
  // With 3k read from the record, mid is 10 V * 3k / (1k + 3k) = 7.5 V.
  EXPECT_NEAR(op.points.back().real.at("mid"), 7.5, 1e-9) << body;
  // The context is shared and outlasts the control, so its document pointer is cleared before the
  // control goes out of scope.
  Context().currentDocument = nullptr;
}

}  // namespace
}  // namespace skemora
