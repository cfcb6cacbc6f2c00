// Ground, fuse and meter behaviours on placed parts: their lines, kinds and readings.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/testing/DocumentDoubles.h"
#include "PartTestSupport.h"

namespace skemora {
namespace {

using namespace parttest;

// Members are destroyed in reverse order, so the parts go first, then the wires their pins point
// to, and last the document they were placed in.
class MeterBehaviorsTest : public ::testing::Test {
 protected:
  CCktDoc doc;
  // Each wire has its own allocation, so the pointers held by pins survive growth of the vector.
  std::vector<std::unique_ptr<CWire>> wires;
  std::vector<std::unique_ptr<CPart>> parts;

  // A part named name with the factory's behaviour of the code; pin k on net nets[k], its
  // vertex holding voltages[k] when given.
  CPart* Make(const std::string& name, int code, const std::vector<std::string>& nets,
              const std::vector<double>& voltages = {}) {
    auto part = std::make_unique<CPart>();
    part->SetDocument(&doc);
    part->SetRefName(name);
    part->SetPinLists(new CIntPins, new CExtPins);
    CBehavior* b = CreateBehaviorByType(code, name);
    // Each round ties four objects together through the number k: the model pin, the external pin,
    // the internal pin and the part pin. They meet by the names p and P with k added and by the
    // pin indexes, so these must stay in step.
    for (std::size_t k = 0; k < nets.size(); ++k) {
      const std::string symbolPin = "P" + std::to_string(k);
      AddModelPin(*b, "p" + std::to_string(k), symbolPin);
      auto* ext = new CExtPin;
      ext->SetPinName(symbolPin);
      ext->firstIntPin = static_cast<std::int16_t>(k);
      ext->intPinCount = 1;
      ext->SetPart(part.get());
      ext->SetListIndex(part->GetExtPins()->First().Add(ext));
      ext->Retain();
      // A voltage list shorter than the nets leaves the later pins without a vertex.
      if (k < voltages.size()) {
        CVertex* v = nullptr;
        // The position is made from the part's and the pin's number so that no two vertices fall
        // on one point: the second pin of the third part lies at 200 + 10 = 210. This holds for up
        // to ten pins a part.
        doc.CreateVertex(100 * static_cast<int>(parts.size()) + 10 * static_cast<int>(k), 0, v,
                         false, -1);
        ext->AttachVertex(v, false);
        v->nodeVoltage = voltages[k];
      }
      auto* in = new CIntPin;
      in->extPinIndex = static_cast<std::int16_t>(k);
      wires.push_back(std::make_unique<CWire>());
      wires.back()->SetPlainName(nets[k]);
      in->SetWire(wires.back().get());
      in->SetListIndex(part->GetIntPins()->First().Add(in));
      in->Retain();
      auto* partPin = new CMiniPartPin;
      partPin->m_symbolPinName = symbolPin;
      partPin->m_modelPinName = "p" + std::to_string(k);
      partPin->m_active = 1;
      part->AddPartPin(partPin);
    }
    part->SetBehavior(b);
    // UpdateReading is called without a part, so the behaviour has to be attached to the one whose
    // pins it reads.
    b->AttachToPart(part.get());
    // The vector owns the part from here on; the returned pointer stays good until the fixture
    // ends, even when more parts are made.
    parts.push_back(std::move(part));
    return parts.back().get();
  }

  // The behaviour's "value" parameter, made when the behaviour has none yet.
  static CValue* ReadingValue(CBehavior& b) {
    // Only an empty list gets a value, so a second call does not add another.
    if (b.values.empty()) b.values.push_back(new CValue(kTypeReal, 0));
    return b.FindParamValue("value");
  }
};

TEST_F(MeterBehaviorsTest, GroundWritesNothingAndHasNoModelProperties) {
  CPart* gnd = Make("GND1", 3, {"0"});
  CBehavior* b = gnd->GetBehavior();
  EXPECT_TRUE(b->IsGround());
  EXPECT_FALSE(b->IsMeter());
  EXPECT_EQ(gnd->GetDeckLines(0, false, false), "");
  // With no dialog to show, the call must end in a message, not in an edit.
  b->EditProperties(&doc, gnd, nullptr);
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"No model properties for ground"});
  EXPECT_EQ(b->GetReading(), kNoReading);
  // Ground drops a reading given to it, unlike the meters, which store it.
  b->SetReading(4);
  EXPECT_EQ(b->GetReading(), kNoReading);
  // The code is spoiled first, so the 3 found afterwards can only come from ResetDefaults.
  b->deviceType = 0;
  b->ResetDefaults();
  EXPECT_EQ(b->deviceType, 3);
}

TEST_F(MeterBehaviorsTest, VoltmeterAndAmmeterWriteAZeroValuedSourceAndTheOthersNothing) {
  EXPECT_EQ(Make("VM1", 7, {"a", "b"})->GetDeckLines(0, false, false), "IVM1 a  b 0");
  EXPECT_EQ(Make("AM1", 8, {"a", "b"})->GetDeckLines(0, false, false), "VAM1 a  b 0");
  for (int code : {74, 75, 76, 77, 78, 80, 83})
    EXPECT_EQ(Make("M" + std::to_string(code), code, {"a", "b"})->GetDeckLines(0, false, false), "")
        << code;
}

TEST_F(MeterBehaviorsTest, KindTestsOfTheInstruments) {
  struct Row {
    int code;
    bool volt, amp, watt, ordinary;
  } rows[] = {{7, true, false, false, true},    {8, false, true, false, true},
              {79, false, false, true, false},  {74, false, false, false, false},
              {78, false, false, false, false}, {65, false, false, false, false}};
  // All six codes are meters, but only the voltmeter and the ammeter also count as ordinary
  // devices. The fuse below is the reverse case: an ordinary device with four parameters that is
  // no meter.
  for (const Row& r : rows) {
    std::unique_ptr<CBehavior> b(CreateBehaviorByType(r.code, ""));
    EXPECT_TRUE(b->IsMeter()) << r.code;
    EXPECT_EQ(b->IsVoltmeter(), r.volt) << r.code;
    EXPECT_EQ(b->IsAmmeter(), r.amp) << r.code;
    EXPECT_EQ(b->IsWattMeter(), r.watt) << r.code;
    EXPECT_EQ(b->IsOrdinaryDevice(), r.ordinary) << r.code;
    EXPECT_FALSE(b->IsGround()) << r.code;
    EXPECT_EQ(b->GetParamCount(), 0) << r.code;
  }
  std::unique_ptr<CBehavior> fuse(CreateBehaviorByType(81, "F1"));
  EXPECT_TRUE(fuse->IsOrdinaryDevice());
  EXPECT_FALSE(fuse->IsMeter());
  EXPECT_EQ(fuse->GetParamCount(), 4);
}

// A copy keeps its class but not the measured state: number, text and state are back at their
// starting values, while the original still holds 1.5.
TEST_F(MeterBehaviorsTest, CloneStartsWithoutAReading) {
  std::unique_ptr<CBehavior> vm(CreateBehaviorByType(7, "VM1"));
  auto* meter = static_cast<CMeterBehavior*>(vm.get());
  meter->SetReading(1.5);
  meter->readingText = "1.5 V";
  meter->SetReadingState(2);
  std::unique_ptr<CElementInList> copy(vm->Clone());
  auto* cloned = dynamic_cast<CVoltmeterBehavior*>(copy.get());
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->GetReading(), kNoReading);
  EXPECT_EQ(cloned->readingText, "");
  EXPECT_EQ(cloned->GetReadingState(), 0);
  EXPECT_EQ(meter->GetReading(), 1.5);
}

TEST_F(MeterBehaviorsTest, SetReadingGivesTheValueParameterWhereThereIsOne) {
  std::unique_ptr<CBehavior> vm(CreateBehaviorByType(7, "VM1"));
  CValue* value = ReadingValue(*vm);
  ASSERT_NE(value, nullptr);
  // The flag is cleared first, so finding it set afterwards shows that SetReading gave the
  // parameter.
  value->SetGiven(false);
  vm->SetReading(2.5);
  EXPECT_EQ(vm->GetReading(), 2.5);
  EXPECT_TRUE(value->IsGiven());
  EXPECT_DOUBLE_EQ(value->GetDouble(), 2.5);

  std::unique_ptr<CBehavior> scope(CreateBehaviorByType(78, "SC1"));
  // This kind stores the reading as well, but leaves a value parameter ungiven even when the list
  // has one.
  CValue* asked = ReadingValue(*scope);
  asked->SetGiven(false);
  scope->SetReading(2.5);
  EXPECT_EQ(scope->GetReading(), 2.5);
  EXPECT_FALSE(asked->IsGiven());
}

TEST_F(MeterBehaviorsTest, UpdateReadingTakesTheVoltageAcrossOrTheCurrentThrough) {
  // The reading is the first pin's voltage minus the second's, so 5 and 2 give 3, and the swapped
  // part gives 2 - 5 = -3.
  CPart* vm = Make("VM1", 7, {"a", "b"}, {5, 2});
  vm->GetBehavior()->UpdateReading();
  EXPECT_DOUBLE_EQ(vm->GetBehavior()->GetReading(), 3);
  CPart* swapped = Make("VM2", 7, {"b", "a"}, {2, 5});
  swapped->GetBehavior()->UpdateReading();
  EXPECT_DOUBLE_EQ(swapped->GetBehavior()->GetReading(), -3);

  // One pin gives no difference to take, so the update leaves the earlier reading of 7 alone
  // instead of clearing it.
  CPart* one = Make("VM3", 7, {"a"}, {5});
  one->GetBehavior()->SetReading(7);
  one->GetBehavior()->UpdateReading();
  EXPECT_EQ(one->GetBehavior()->GetReading(), 7);

  CPart* am = Make("AM1", 8, {"a", "b"});
  // The ammeter takes the current of its first internal pin with the sign it has there;
  // reverseSign does not turn -0.25 into 0.25.
  am->GetIntPin(0)->current = -0.25;
  am->GetIntPin(0)->reverseSign = 1;
  am->GetBehavior()->UpdateReading();
  EXPECT_EQ(am->GetBehavior()->GetReading(), -0.25);

  // For this kind UpdateReading does nothing, even with voltages at both pins.
  CPart* scope = Make("SC1", 78, {"a", "b"}, {5, 2});
  scope->GetBehavior()->UpdateReading();
  EXPECT_EQ(scope->GetBehavior()->GetReading(), kNoReading);
}

// The reading a meter takes from its pins is the one its "[value]" field shows.
TEST_F(MeterBehaviorsTest, UpdateReadingGivesTheValueParameter) {
  CPart* vm = Make("VM1", 7, {"a", "b"}, {5, 2});
  CPart* am = Make("AM1", 8, {"a", "b"});
  am->GetIntPin(0)->current = 0.25;
  for (CPart* meter : {vm, am}) {
    CValue* value = ReadingValue(*meter->GetBehavior());
    ASSERT_NE(value, nullptr) << meter->GetRefName();
    // Clearing the flag makes sure that UpdateReading, not an earlier step, gives the parameter.
    // The voltmeter then shows 5 - 2 = 3 and the ammeter its pin current of 0.25.
    value->SetGiven(false);
    meter->GetBehavior()->UpdateReading();
    EXPECT_TRUE(value->IsGiven()) << meter->GetRefName();
    EXPECT_DOUBLE_EQ(value->GetDouble(), meter == vm ? 3.0 : 0.25) << meter->GetRefName();
  }
}

// The host's SetNodeVoltage gives the voltage to every pin of the net, not to the vertices: the
// voltmeter reads its pins' voltages.
TEST_F(MeterBehaviorsTest, AVoltmeterReadsTheVoltagesPushedToItsPins) {
  // No voltages are passed, so these pins have no vertices and the pins' own voltage fields are
  // the only source.
  CPart* vm = Make("VM1", 7, {"a", "b"});
  vm->GetIntPin(0)->voltage = 5;
  // A voltage not yet set is told apart from 0: with 5 at the first pin alone the meter shows no
  // reading, not 5.
  vm->GetBehavior()->UpdateReading();
  EXPECT_EQ(vm->GetBehavior()->GetReading(), kNoReading) << "no voltage at the second pin yet";
  vm->GetIntPin(1)->voltage = 2;
  vm->GetBehavior()->UpdateReading();
  EXPECT_DOUBLE_EQ(vm->GetBehavior()->GetReading(), 3);
}

TEST_F(MeterBehaviorsTest, ResetsClearTheReadingAndRestoreTheCode) {
  for (int code : {7, 8, 74, 75, 76, 77, 78, 79, 80, 83}) {
    std::unique_ptr<CBehavior> b(CreateBehaviorByType(code, ""));
    b->SetReading(1);
    // A wrong code is planted so that the reset has to restore it from the behaviour's own class
    // or kind.
    b->deviceType = 0;
    b->ResetDefaults();
    EXPECT_EQ(b->deviceType, code);
    EXPECT_EQ(b->GetReading(), kNoReading);
  }
  std::unique_ptr<CBehavior> fuse(CreateBehaviorByType(81, "F1"));
  fuse->deviceType = 0;
  fuse->ResetDefaults();
  EXPECT_EQ(fuse->deviceType, 81);
  CNetworkAnalyzerBeh analyzer;
  // For the analyzer a reset also sets setting to -1 and turns the port resistance back to not
  // given, the state in which the deck lines use 1G.
  analyzer.setting = 3;
  analyzer.ResetDefaults();
  EXPECT_EQ(analyzer.setting, -1);
  EXPECT_FALSE(analyzer.portResistance.IsGiven());
}

TEST_F(MeterBehaviorsTest, NetworkAnalyzerIsAnACSourceWhileItsPortIsDriven) {
  std::unique_ptr<CBehavior> b(CreateBehaviorByType(65, "NA1"));
  auto* analyzer = static_cast<CNetworkAnalyzerBeh*>(b.get());
  // Without a document there is no port to look up, and the answer must be false, not a crash.
  EXPECT_FALSE(analyzer->HasACStimulus());
  analyzer->SetDocument(&doc);
  // Only 0 and 1 name a port; the values on either side, -1 and 2, mean no stimulus.
  for (int port : {-1, 0, 1, 2}) {
    doc.m_networkAnalyzerPort = port;
    EXPECT_EQ(analyzer->HasACStimulus(), port == 0 || port == 1) << port;
  }

  analyzer->setting = 2;
  analyzer->portResistance.SetText("50");
  analyzer->SetReading(3);
  // A copy carries the user's settings over and leaves the measured reading behind.
  std::unique_ptr<CElementInList> copy(analyzer->Clone());
  auto* cloned = dynamic_cast<CNetworkAnalyzerBeh*>(copy.get());
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->setting, 2);
  EXPECT_EQ(cloned->portResistance.GetText(), "50");
  EXPECT_EQ(cloned->GetReading(), kNoReading);
  EXPECT_EQ(cloned->deviceType, 65);
}

// Answers the meter editor from a function; none set: Cancel.
class ScriptedMeterDialogs final : public MeterDialogs {
 public:
  ScriptedMeterDialogs() { Behaviors().meterDialogs = this; }
  ~ScriptedMeterDialogs() override { Behaviors().meterDialogs = nullptr; }
  bool EditMeterProperties(MeterPropertiesEdit& edit) override {
    // The edit is recorded before the answer can change it, so shown holds what the user would
    // have seen.
    shown.push_back(edit);
    return answer ? answer(edit) : false;
  }
  std::function<bool(MeterPropertiesEdit&)> answer;
  std::vector<MeterPropertiesEdit> shown;
};

TEST_F(MeterBehaviorsTest, MeterEditorRenamesThePartOnOkOnly) {
  testing::RecordingControlEvents events;
  // The event recorder is a local and the document outlives it, so the pointer is taken out again
  // at the end of the test.
  doc.m_pControl = &events;
  CPart* vm = Make("VM1", 7, {"a", "b"});
  CBehavior* b = vm->GetBehavior();
  b->SetReading(1500);
  ScriptedMeterDialogs dialogs;
  // Building the part may have marked the document, so the marks are cleared here; those found
  // later come from the editor.
  doc.SetModifiedFlag(false);
  doc.m_dirtyCktState = doc.m_dirtyOpState = 0;

  // No answer is set, so the editor is cancelled: the title and the reading are shown, but neither
  // the name nor the document changes.
  b->EditProperties(&doc, vm, nullptr);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "VM1");
  EXPECT_EQ(dialogs.shown[0].operatingPointValue, FormatEngineering(1500, true));
  EXPECT_EQ(vm->GetRefName(), "VM1");
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(events.newPartNames.empty());

  dialogs.answer = [](MeterPropertiesEdit& edit) {
    edit.title = "VOUT";
    return true;
  };
  // After OK the new name goes to the part, the listener gets one old>new text, and the document
  // and both dirty states are marked.
  b->EditProperties(&doc, vm, nullptr);
  EXPECT_EQ(vm->GetRefName(), "VOUT");
  EXPECT_EQ(events.newPartNames, std::vector<std::string>{"VM1>VOUT"});
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.m_dirtyCktState, 1);
  EXPECT_EQ(doc.m_dirtyOpState, 1);
  EXPECT_EQ(b->spareFlag, 1);
  doc.m_pControl = nullptr;
}

TEST_F(MeterBehaviorsTest, FuseWritesItsNodesAndGivenParameters) {
  CPart* fuse = Make("F1", 81, {"a", "b"});
  CBehavior* b = fuse->GetBehavior();
  b->RebuildValues();
  b->SetParamValue("R_intact", "10");
  b->SetParamValue("I_threshold", "0.5");
  const std::string line = fuse->GetDeckLines(0, false, false);
  // A find from the back limited to position 0 tests whether the line begins with this text.
  EXPECT_EQ(line.rfind(fuse->GetSpiceName() + " a  b ", 0), 0u) << line;
  EXPECT_NE(line.find("R_intact = 10"), std::string::npos) << line;
  EXPECT_NE(line.find("I_threshold = 0.5"), std::string::npos) << line;
  // R_broken was never given, so the line leaves it out instead of writing its default.
  EXPECT_EQ(line.find("R_broken"), std::string::npos) << line;
}

}  // namespace
}  // namespace skemora
