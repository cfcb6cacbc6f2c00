// A wire over the pins of plain digital models reads and writes their level pairs itself; a
// model that answers the wire otherwise, or a pin that changed owner, is asked as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/CWire.h"
#include "skemora/TDevModel.h"
#include "skemora/TModelPin.h"

namespace skemora {
namespace {

class PlainModel : public TDevModel {
 public:
  // Does nothing, so the pin levels change only through the test and the wire.
  void Evaluate(CCktDoc*, QPainter*) override {}
  TModelPin* Pin(const std::string& name, int direction) {
    auto* pin = new TModelPin;
    pin->name = pin->symbolPin = name;
    pin->direction = direction;
    pin->pinClass = 2;
    // The size is read before the pin is added, so it is the pin's own position: 0 for the first,
    // 1 for the second.
    pin->ordinal = pins.GetSize();
    pin->owner = this;
    // The pin is reference counted and gets its count before the list takes it. Callers receive a
    // plain pointer and do not delete it.
    pin->Retain();
    pins.Add(pin);
    return pin;
  }
};

// Drives every output at level 1, strength 4, whatever its pins hold, and takes no input.
class OwnAnswerModel final : public PlainModel {
 public:
  // With this answer LogicPins leaves the pins unmarked, so the wire has to go through the two
  // functions below instead of reading the pins' fields.
  bool HasPlainLogicPins() const override { return false; }
  void GetPinOutput(const CBehPin&, std::int16_t& level, std::int16_t& strength) const override {
    level = 1;
    strength = 4;
  }
  // Refusing the input means that the wire has no reason to queue this model for evaluation.
  bool SetPinInput(CBehPin&, std::int16_t, std::int16_t) override { return false; }
};

// The driver's own strength is 3 in every row. An expected strength of 4 therefore shows that a
// model was asked, and 3 that the pair was read from the pin.
struct WireCase {
  const char* name;
  bool driverAnswersItself;
  bool inputAnswersItself;
  std::int32_t driverLevel;
  std::int32_t expectedLevel;
  std::int32_t expectedStrength;
  bool inputQueued;
};

TEST(PlainPinWire, TheWireTakesThePairsOrAsksTheModel) {
  const WireCase cases[] = {
      {"plain driver and input", false, false, 1, 1, 3, true},
      {"plain driver at 0: no change at the input", false, false, 0, 0, 3, false},
      {"the driver's model answers itself", true, false, 0, 1, 4, true},
      {"the input's model answers itself", false, true, 0, 1, 4, false},
  };
  for (const WireCase& c : cases) {
    SCOPED_TRACE(c.name);
    CCktDoc doc;
    std::unique_ptr<PlainModel> driver(c.driverAnswersItself ? new OwnAnswerModel : new PlainModel);
    std::unique_ptr<PlainModel> reader(c.inputAnswersItself ? new OwnAnswerModel : new PlainModel);
    TModelPin* y = driver->Pin("Y", 1);
    TModelPin* a = reader->Pin("A", 0);
    // The marks are set by LogicPins, so it has to run after the pins are made and before the wire
    // uses them.
    driver->LogicPins();
    reader->LogicPins();
    EXPECT_EQ(y->plainLogicOwner != nullptr, !c.driverAnswersItself);
    EXPECT_EQ(a->plainLogicOwner != nullptr, !c.inputAnswersItself);
    y->currentLevel = c.driverLevel;
    y->currentStrength = 3;
    // The input starts at level 0 and strength 3. A driver with the same pair changes nothing and
    // queues nothing, while level 1, or the model's own pair of 1 and 4, does. In the last row the
    // reading model answers 1 and 4 for its input pin, which beats the driver's 0 at strength 3.
    a->logicLevel = 0;
    a->logicStrength = 3;
    CWire* wire = doc.AddWire();
    wire->AddModelPin(y);
    wire->AddModelPin(a);
    wire->ResolveLogicValue(&doc);
    EXPECT_EQ(wire->logicState, c.expectedLevel);
    EXPECT_EQ(wire->logicStrength, c.expectedStrength);
    wire->UpdateValueFromDriver(&doc);
    EXPECT_EQ(doc.m_evalList.size(), c.inputQueued ? 1u : 0u);
    if (!c.inputAnswersItself) {
      EXPECT_EQ(a->logicLevel, c.expectedLevel);
      EXPECT_EQ(a->logicStrength, c.expectedStrength);
    }
    // The document outlives both models, so its evaluation list and its wire must let go of them
    // and their pins first.
    doc.ClearEvalList();
    wire->RemoveModelPin(y);
    wire->RemoveModelPin(a);
  }
}

TEST(PlainPinWire, APinHandedToAnotherModelIsAskedThroughIt) {
  CCktDoc doc;
  PlainModel plain;
  OwnAnswerModel other;
  TModelPin* y = plain.Pin("Y", 1);
  plain.LogicPins();
  ASSERT_EQ(y->plainLogicOwner, &plain);
  // Reading the pin directly would give level 0 at strength 3; the new owner answers 1 at 4, so
  // the result shows which way was taken.
  y->currentLevel = 0;
  y->currentStrength = 3;
  y->owner = &other;  // the mark is the old owner's and no longer counts
  CWire* wire = doc.AddWire();
  wire->AddModelPin(y);
  wire->ResolveLogicValue(&doc);
  EXPECT_EQ(wire->logicState, 1);
  EXPECT_EQ(wire->logicStrength, 4);
  wire->RemoveModelPin(y);
  // The pin is still in the first model's list, and the second model is destroyed before it, so
  // the owner is put back in time.
  y->owner = &plain;
}

// The wire resolves and distributes over its pins as its list holds them after each change,
// below and above the few pins it keeps beside its level: a strong driver added last decides,
// and goes again with the pin taken off; every reader still listed gets the level.
TEST(PlainPinWire, ResolutionFollowsEveryChangeOfThePinList) {
  CCktDoc doc;
  PlainModel drivers, readers;
  std::vector<TModelPin*> weak, inputs;
  for (int i = 0; i < 6; ++i) weak.push_back(drivers.Pin("W" + std::to_string(i), 1));
  TModelPin* strong = drivers.Pin("S", 1);
  for (int i = 0; i < 3; ++i) inputs.push_back(readers.Pin("A" + std::to_string(i), 0));
  drivers.LogicPins();
  readers.LogicPins();
  for (TModelPin* pin : weak) {
    pin->currentLevel = 0;
    pin->currentStrength = 2;
  }
  strong->currentLevel = 1;
  strong->currentStrength = 3;
  CWire* wire = doc.AddWire();
  // One change of the pin list and the pair expected after it. The steps build on each other, so
  // moving or removing one alters the starting point of those that follow.
  struct Step {
    const char* name;
    std::function<void()> change;
    std::int32_t level;
    std::int32_t strength;
  };
  // Six weak drivers at level 0 and strength 2 lose to one at level 1 and strength 3: strength
  // decides, not number. Once the strong pin is off, the result must fall back to 0 and 2.
  const Step steps[] = {
      {"one weak driver and a reader",
       [&] {
         wire->AddModelPin(weak[0]);
         wire->AddModelPin(inputs[0]);
       },
       0, 2},
      {"more weak drivers than the wire keeps beside its level",
       [&] { for (int i = 1; i < 6; ++i) wire->AddModelPin(weak[static_cast<std::size_t>(i)]); }, 0, 2},
      {"a strong driver last", [&] { wire->AddModelPin(strong); }, 1, 3},
      {"two more readers",
       [&] {
         wire->AddModelPin(inputs[1]);
         wire->AddModelPin(inputs[2]);
       },
       1, 3},
      {"the strong driver off", [&] { wire->RemoveModelPin(strong); }, 0, 2},
      {"down to a few pins, the strong one back by reference",
       [&] {
         for (int i = 1; i < 6; ++i) wire->RemoveModelPin(weak[static_cast<std::size_t>(i)]);
         wire->AddModelPinRef(strong);
       },
       1, 3},
      {"the strong one dropped", [&] { wire->DropModelPin(strong); }, 0, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    wire->ResolveLogicValue(&doc);
    EXPECT_EQ(wire->logicState, step.level);
    EXPECT_EQ(wire->logicStrength, step.strength);
    wire->UpdateValueFromDriver(&doc);
    for (TModelPin* input : inputs) {
      // Two readers join only at the fourth step; until then they are not on the wire and are not
      // checked.
      if (wire->HasModelPin(input)) {
        EXPECT_EQ(input->logicLevel, step.level) << input->name;
      }
    }
    // Entries queued in one step are removed so that they do not carry over into the next.
    doc.ClearEvalList();
  }
  wire->DetachModelPins();
  wire->ResolveLogicValue(&doc);
  EXPECT_EQ(wire->logicState, 0) << "a wire without pins keeps its level";
  EXPECT_TRUE(wire->GetModelPins().empty());
}

}  // namespace
}  // namespace skemora
