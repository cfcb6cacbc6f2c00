// The input device models: the keypad, the toggle and the DIP switch at the start of a run and
// when their pins were clicked.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LogicCircuit.h"
#include "PortPartDouble.h"
#include "skemora/InputDeviceModels.h"

namespace skemora {
namespace {

using testing::AddPort;
using testing::LogicCircuit;
using testing::PartOf;
using testing::PortPartDouble;

// Each test builds port models into the circuit with AddPort, changes pin fields by hand and then
// calls Reset or Evaluate directly. No event loop runs, so what a call did is read from the pins,
// the part double and the document's list of pending wires.
class InputDevices : public ::testing::Test {
 protected:
  LogicCircuit c;
  // A reference into c, so c has to stay declared before it.
  CCktDoc& doc = c.doc;
};

TEST_F(InputDevices, ARunStartsWithTheValueZeroOnOutputsAtTheRestLevel) {
  struct Case {
    TPortModel* model;
    int negative;
    bool setsInput;
  };
  // The rest level equals isNegative: value 0 on an inverted port puts 1 on every pin, on a plain
  // port 0. The last column says whether Reset also writes logicLevel; for the keypad and the DIP
  // switch the -2 set below must survive.
  const Case cases[] = {{new TToggleModel, 1, true},
                        {new TToggleModel, 0, true},
                        {new TKeypadModel, 1, false},
                        {new TDIP8Model, 0, false}};
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.model->GetModelClassName() + " " + std::to_string(k.negative));
    auto* model = AddPort(c, k.model, "S" + std::to_string(n++), 4);
    model->isNegative = k.negative;
    // A value, direction and logicLevel that the reset would not produce, so that each field it
    // writes shows.
    model->portValue = 7;
    std::vector<CWire*> wires;
    for (TModelPin* pin : model->LogicPins()) {
      pin->direction = 0;
      pin->logicLevel = -2;
      wires.push_back(c.Join({pin}));
    }
    // Emptied after the joining, so the list compared at the end holds just the wires Reset
    // queued, in pin order.
    doc.m_pendingDigitalDevices.clear();
    model->Reset(&doc, nullptr, false);
    EXPECT_EQ(model->portValue, 0);
    EXPECT_EQ(model->readStrength, 3);
    for (const TModelPin* pin : model->LogicPins()) {
      EXPECT_EQ(pin->direction, 1);
      EXPECT_EQ(pin->currentLevel, k.negative);
      EXPECT_EQ(pin->storedLevel, k.negative);
      EXPECT_EQ(pin->outputLevel, k.negative);
      EXPECT_EQ(pin->currentStrength, 3);
      EXPECT_EQ(pin->logicLevel, k.setsInput ? k.negative : -2);
    }
    EXPECT_EQ(doc.m_pendingDigitalDevices, wires);
  }
}

TEST_F(InputDevices, TheEvaluateFlagEvaluatesInsteadOfResetting) {
  auto* toggle = AddPort(c, new TToggleModel, "T1", 1);
  toggle->portValue = 1;
  // With the third argument true the value 1 is kept, where a plain reset would set it to 0.
  toggle->Reset(&doc, nullptr, true);
  EXPECT_EQ(toggle->portValue, 1);
  EXPECT_EQ(PartOf(*toggle)->partRedraws, 1);
}

TEST_F(InputDevices, AClickedPinIsCommittedAndThePartRedrawn) {
  auto* keypad = AddPort(c, new TKeypadModel, "K1", 4);
  keypad->Reset(&doc, nullptr, false);
  std::vector<CWire*> wires;
  for (TModelPin* pin : keypad->LogicPins()) {
    wires.push_back(c.Join({pin}));
    // The keypad's Reset leaves logicLevel alone, so the test gives it a known 0.
    pin->logicLevel = 0;
  }
  // Stands for the click: pin 1 alone changes after the reset, so only wires[1] may be queued.
  keypad->GetLogicPin(1)->currentLevel = 1;
  doc.m_pendingDigitalDevices.clear();
  keypad->Evaluate(&doc, nullptr);
  EXPECT_EQ(doc.m_pendingDigitalDevices, std::vector<CWire*>{wires[1]});
  EXPECT_EQ(keypad->GetLogicPin(1)->storedLevel, 1);
  EXPECT_EQ(PartOf(*keypad)->partRedraws, 1);
}

TEST_F(InputDevices, ADipSwitchCommitsOnlyThePinsItsPartHas) {
  PortPartDouble* part = nullptr;
  auto* dip = AddPort(c, new TDIP8Model, "S1", 8, &part);
  // Four of the model's eight pins exist on the part; pins 4 to 7 keep the stored 0 of the reset
  // although their currentLevel is 1 too.
  part->internalPins = 4;
  dip->Reset(&doc, nullptr, false);
  for (TModelPin* pin : dip->LogicPins()) pin->currentLevel = 1;
  dip->Evaluate(&doc, nullptr);
  std::vector<std::int32_t> stored;
  for (const TModelPin* pin : dip->LogicPins()) stored.push_back(pin->storedLevel);
  EXPECT_EQ(stored, (std::vector<std::int32_t>{1, 1, 1, 1, 0, 0, 0, 0}));
}

TEST_F(InputDevices, APartOfAnotherDocumentIsOnlyDrawn) {
  auto* toggle = AddPort(c, new TToggleModel, "T1", 1);
  toggle->Reset(&doc, nullptr, false);
  toggle->GetLogicPin(0)->currentLevel = 1;
  CCktDoc other;
  // Evaluated for a document that is not its own, the toggle must not commit: storedLevel stays 0
  // while currentLevel is 1.
  toggle->Evaluate(&other, nullptr);
  EXPECT_EQ(toggle->GetLogicPin(0)->storedLevel, 0);
}

TEST_F(InputDevices, EveryInputDeviceDrivesAndIsAPortOfItsKind) {
  struct Case {
    const char* className;
    int deviceType;
  };
  RegisterLogicModels();
  for (const Case& k : {Case{"TKeypadModel", 92}, Case{"TToggleModel", 93}, Case{"TDIP8Model", 94},
                        Case{"TInPortModel", 86}, Case{"TOutPortModel", 87},
                        Case{"TBiDirectModel", 89}, Case{"TPortModel", 96}}) {
    SCOPED_TRACE(k.className);
    std::unique_ptr<CDigitalModel> model(CreateDigitalModelOfClass(k.className));
    // Also catches a class name the factory does not know, since the cast of a null pointer is
    // null; the assertion ends the test before model is used.
    ASSERT_NE(dynamic_cast<TPortModel*>(model.get()), nullptr);
    EXPECT_EQ(model->GetDeviceType(), k.deviceType);
    EXPECT_TRUE(model->IsPortModel());
    EXPECT_TRUE(model->IsPortLike());
    // The copy must report the same device type, so Clone may not fall back to a base class with
    // another number.
    std::unique_ptr<CElementInList> copy(model->Clone());
    EXPECT_EQ(static_cast<CDigitalModel*>(copy.get())->GetDeviceType(), k.deviceType);
  }
}

}  // namespace
}  // namespace skemora
