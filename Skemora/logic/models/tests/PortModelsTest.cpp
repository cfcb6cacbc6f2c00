// The port models: the value on the pins, reset and evaluation of the four ports, their text
// block and source text, and a port driving gates through the document's logic run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "LogicCircuit.h"
#include "PortPartDouble.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/LogicDialogs.h"
#include "skemora/PortModels.h"

namespace skemora {
namespace {

using testing::AddPort;
using testing::CurrentLevels;
using testing::LogicCircuit;
using testing::PortPartDouble;

// The input port form as a user fills it: the value typed, the rest left as offered.
class TypedInputForm final : public LogicDialogs {
 public:
  std::optional<std::string> EditPulseWidth(const std::string&) override { return std::nullopt; }
  // Returning true stands for the user accepting the form. Only the value is overwritten, so the
  // other fields go back as they were offered.
  bool EditInputPort(InputPortForm& form) override {
    form.value = value;
    return true;
  }
  std::string value;
};

class PortModels : public ::testing::Test {
 protected:
  LogicCircuit c;
  // A reference into c, so it has to be declared after c: members are initialised in the order of
  // declaration.
  CCktDoc& doc = c.doc;

  // Writes the input side of the pins directly, without wires or a run. levels[i] goes to logic
  // pin i, all at one strength, and there must be no more levels than pins because the pin is used
  // unchecked.
  void SetInputs(CDigitalModel& model, std::vector<std::int16_t> levels, std::int16_t strength) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
      TModelPin* pin = model.GetLogicPin(static_cast<int>(i));
      pin->logicLevel = levels[i];
      pin->logicStrength = strength;
    }
  }
};

// ---- pins ------------------------------------------------------------------------------------

TEST_F(PortModels, AValueGoesOntoThePinsWithBitZeroOnTheFirstPin) {
  struct Case {
    std::int64_t value;
    std::vector<std::int32_t> levels;
  };
  // 10 is 1010 in binary, which reads 0, 1, 0, 1 from the first pin on. 26 is 11010: its fifth bit
  // has no pin, so the levels match those of 10 while portValue still keeps 26.
  for (const Case& k : {Case{10, {0, 1, 0, 1}}, Case{0, {0, 0, 0, 0}}, Case{15, {1, 1, 1, 1}},
                        Case{6, {0, 1, 1, 0}}, Case{26, {0, 1, 0, 1}}}) {
    SCOPED_TRACE(k.value);
    auto* port = AddPort(c, new TInPortModel, "P" + std::to_string(k.value), 4);
    port->SetPinsFromValue(k.value);
    EXPECT_EQ(CurrentLevels(*port), k.levels);
    EXPECT_EQ(port->portValue, k.value);
    // Only the current levels change.
    for (const TModelPin* pin : port->LogicPins()) EXPECT_EQ(pin->storedLevel, -1);
  }
}

TEST_F(PortModels, TheWidestPortCarriesItsTopBit) {
  auto* port = AddPort(c, new TInPortModel, "W", kMaxPortBits);
  // The one is made 64 bits wide before the shift, as a plain int cannot be shifted by 62. Adding
  // 1 below also sets bit 0, so both end pins are tested together.
  const std::int64_t top = std::int64_t{1} << 62;
  port->SetPinsFromValue(top + 1);
  const std::vector<std::int32_t> levels = CurrentLevels(*port);
  ASSERT_EQ(levels.size(), 63u);
  EXPECT_EQ(levels.front(), 1);
  EXPECT_EQ(levels.back(), 1);
  // The first and last pins account for both ones, so the 61 pins between them are 0.
  EXPECT_EQ(std::count(levels.begin(), levels.end(), 1), 2);
}

TEST_F(PortModels, AStrengthCoversThePinsFromUpToButNotIncludingTo) {
  auto* port = AddPort(c, new TInPortModel, "P1", 4);
  // Strength 3 goes to pins 1 and 2. Pins 0 and 3 keep the strength of 1 they had before.
  port->SetPinsStrength(3, 1, 3);
  std::vector<std::int32_t> strengths;
  for (const TModelPin* pin : port->LogicPins()) strengths.push_back(pin->currentStrength);
  EXPECT_EQ(strengths, (std::vector<std::int32_t>{1, 3, 3, 1}));
}

TEST_F(PortModels, AResetInputPortWithItsSwitchOnDrivesEveryPinAtTheRestLevel) {
  // The rest level is 0 for a normal port and 1 for a negative one, so it equals the flag and can
  // be compared with it directly.
  for (const int negative : {0, 1}) {
    SCOPED_TRACE(negative);
    auto* port = AddPort(c, new TInPortModel, "N" + std::to_string(negative), 4);
    port->isNegative = negative;
    port->portValue = 9;
    std::vector<CWire*> wires;
    for (TModelPin* pin : port->LogicPins()) {
      // Turned to 0 first, so that the 1 found after the reset must come from Reset itself.
      pin->direction = 0;
      wires.push_back(c.Join({pin}));
    }
    // Emptied so that the list compared at the end holds only what Reset queues: the wire of each
    // pin, once and in pin order.
    doc.m_pendingDigitalDevices.clear();
    port->Reset(&doc, nullptr, false);
    EXPECT_EQ(port->portValue, 0);
    EXPECT_EQ(port->readStrength, 3);
    for (const TModelPin* pin : port->LogicPins()) {
      EXPECT_EQ(pin->direction, 1);
      EXPECT_EQ(pin->currentLevel, negative);
      EXPECT_EQ(pin->storedLevel, negative);
      EXPECT_EQ(pin->outputLevel, negative);
      EXPECT_EQ(pin->currentStrength, 3);
      EXPECT_EQ(pin->storedStrength, 3);
      EXPECT_EQ(pin->outputStrength, 3);
    }
    EXPECT_EQ(doc.m_pendingDigitalDevices, wires);
  }
}

TEST_F(PortModels, AResetInputPortWithItsSwitchOffIsResetAsEveryModel) {
  PortPartDouble* part = nullptr;
  auto* port = AddPort(c, new TInPortModel, "P1", 2, &part);
  // The port asks its part whether it drives. With the switch off the reset leaves portValue at 9
  // and takes the pin levels from the run's initial state mode instead.
  part->drives = false;
  port->portValue = 9;
  doc.m_runOptions.initialStateMode = 1;
  port->Reset(&doc, nullptr, false);
  EXPECT_EQ(port->portValue, 9);
  for (const TModelPin* pin : port->LogicPins()) {
    EXPECT_EQ(pin->currentLevel, 1);
    EXPECT_EQ(pin->currentStrength, 2);
  }
}

// ---- evaluation ------------------------------------------------------------------------------

TEST_F(PortModels, AnOutputPortShowsWhatItsWiresCarryAndRedrawsOnlyOnAChange) {
  struct Case {
    std::vector<std::int16_t> levels;
    std::int16_t strength;
    int format;
    int negative;
    std::string shown;
  };
  // The first two rows have the same levels and differ only in strength: 0 shows "?" and 1 shows
  // "Z". In the negative row 101 is turned over within the three pins to 010, shown as 2. One
  // unknown bit is enough to make the whole value "?".
  const Case cases[] = {
      {{-2, -2, -2}, 0, 1, 0, "?"},  // undriven
      {{-2, -2, -2}, 1, 1, 0, "Z"},  // high impedance
      {{1, 0, 1}, 3, 1, 0, "5"},     // bit 0 first
      {{1, 0, 1}, 2, 1, 1, "2"},     // assert low: complemented within 3 bits
      {{0, 1, 1}, 3, 2, 0, "6"},     // hexadecimal
      {{1, -1, 1}, 3, 1, 0, "?"},    // an unknown bit
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.shown + " " + std::to_string(n));
    PortPartDouble* part = nullptr;
    auto* port = AddPort(c, new TOutPortModel, "O" + std::to_string(n++), 3, &part);
    port->format = k.format;
    port->isNegative = k.negative;
    SetInputs(*port, k.levels, k.strength);
    port->Evaluate(&doc, nullptr);
    EXPECT_EQ(part->boxTexts, std::vector<std::string>{k.shown});
    // Nothing changed since the first evaluation, so the list of box texts must not grow.
    port->Evaluate(&doc, nullptr);
    EXPECT_EQ(part->boxTexts.size(), 1u);
    EXPECT_EQ(part->partRedraws, 0);
  }
  // Unlike the general port, an output port sends no port change to the host.
  EXPECT_TRUE(c.events.portChanges.empty());
}

TEST_F(PortModels, AFullPictureOutputPortRedrawsItsWholePart) {
  PortPartDouble* part = nullptr;
  auto* port = AddPort(c, new TOutPortModel, "O1", 2, &part);
  // With the full picture in use the whole part is redrawn in place of the value box, and again
  // only when the value changes.
  part->fullPicture = true;
  SetInputs(*port, {1, 1}, 3);
  port->Evaluate(&doc, nullptr);
  port->Evaluate(&doc, nullptr);
  EXPECT_EQ(part->partRedraws, 1);
  EXPECT_TRUE(part->boxTexts.empty());
}

TEST_F(PortModels, AGeneralPortReportsWhatItReadsToTheHost) {
  struct Case {
    int negative;
    std::string event;
  };
  // The host gets the value in two 16-bit halves: 0x12345 splits into 1 and 0x2345, which is 9029.
  // The negative flag is passed on beside the value and does not complement it, so both cases
  // report the same halves.
  for (const Case& k : {Case{0, "G1 1 9029 0 3 0"}, Case{1, "G1 1 9029 1 3 0"}}) {
    SCOPED_TRACE(k.event);
    c.events.portChanges.clear();
    PortPartDouble* part = nullptr;
    // 17 pins are one more than a 16-bit half holds, so the upper half is not just 0.
    auto* port = AddPort(c, new TPortModel, "G1", 17, &part);
    part->SetRefName("G1");
    for (TModelPin* pin : port->LogicPins()) pin->direction = 0;
    port->isNegative = k.negative;
    std::vector<std::int16_t> levels;
    for (int i = 0; i < 17; ++i) levels.push_back(static_cast<std::int16_t>((0x12345 >> i) & 1));
    SetInputs(*port, levels, 3);
    port->Evaluate(&doc, nullptr);
    EXPECT_EQ(c.events.portChanges, std::vector<std::string>{k.event});
    EXPECT_EQ(port->readValue, 0x12345);
    // The part drives with a value box: redrawn only when the value moved.
    EXPECT_EQ(part->boxTexts.size(), 1u);
    port->Evaluate(&doc, nullptr);
    EXPECT_EQ(part->boxTexts.size(), 1u);
    // The host is told again on the second evaluation although the value is the same; only the
    // redraw depends on a change.
    EXPECT_EQ(c.events.portChanges.size(), 2u);
  }
}

TEST_F(PortModels, ABidirectionalPortSwitchedToReadingResetsItsPinsUnknownAndUndriven) {
  auto* port = AddPort(c, new TBiDirectModel, "B1", 3);
  // With isInput at 1 the port drives its value, so the reset leaves known levels at strength 3.
  // The second reset below must clear exactly those.
  port->isInput = 1;
  port->Reset(&doc, nullptr, false);
  for (const TModelPin* pin : port->LogicPins()) {
    EXPECT_EQ(pin->currentLevel, 0);
    EXPECT_EQ(pin->currentStrength, 3);
  }
  port->isInput = 0;
  port->Reset(&doc, nullptr, false);
  // Here -1 means that nothing has been read yet, in line with the unknown levels and zero
  // strengths on the pins.
  EXPECT_EQ(port->readValue, -1);
  EXPECT_EQ(port->readStrength, 0);
  for (const TModelPin* pin : port->LogicPins()) {
    EXPECT_EQ(pin->currentLevel, -1);
    EXPECT_EQ(pin->storedLevel, -1);
    EXPECT_EQ(pin->outputLevel, -1);
    EXPECT_EQ(pin->currentStrength, 0);
    EXPECT_EQ(pin->storedStrength, 0);
  }
}

TEST_F(PortModels, ABidirectionalPortReadingReportsOnlyAChange) {
  PortPartDouble* part = nullptr;
  auto* port = AddPort(c, new TBiDirectModel, "B1", 2, &part);
  port->isInput = 0;
  SetInputs(*port, {1, 1}, 3);
  // The read value goes to the host once the time is settled.
  port->Evaluate(&doc, nullptr);
  // Evaluate alone reports nothing; the event comes with ProcessCurrentTime.
  EXPECT_TRUE(c.events.portChanges.empty());
  doc.ProcessCurrentTime();
  port->Evaluate(&doc, nullptr);
  doc.ProcessCurrentTime();
  // Both pins at 1 read as 3. The port was evaluated and the time processed twice, yet there is
  // one event, because the second reading was the same.
  EXPECT_EQ(c.events.portChanges, std::vector<std::string>{"B1 0 3 0 3 0"});
  EXPECT_EQ(part->partRedraws, 1);
}

TEST_F(PortModels, AnInputPortWithItsSwitchOnQueuesOnlyThePinsThatMoved) {
  auto* port = AddPort(c, new TInPortModel, "P1", 4);
  std::vector<CWire*> wires;
  for (TModelPin* pin : port->LogicPins()) {
    wires.push_back(c.Join({pin}));
    // Current, stored and input levels all start at 1, so no pin has moved until the two lines
    // after the loop. Strength 2 serves as a mark: a pin that is driven again goes to 3, an
    // untouched one stays at 2.
    pin->currentLevel = pin->storedLevel = 1;
    pin->logicLevel = 1;
    pin->currentStrength = 2;
  }
  port->GetLogicPin(2)->currentLevel = 0;  // differs from its stored level
  port->GetLogicPin(3)->logicLevel = 0;    // differs from its input level
  doc.m_pendingDigitalDevices.clear();
  port->Evaluate(&doc, nullptr);
  // One kind of difference is enough to queue a wire: pin 2 differs from its stored level and pin
  // 3 from its input level. Pins 0 and 1 agree on both and are left out.
  EXPECT_EQ(doc.m_pendingDigitalDevices, (std::vector<CWire*>{wires[2], wires[3]}));
  EXPECT_EQ(port->GetLogicPin(2)->storedLevel, 0);
  EXPECT_EQ(port->GetLogicPin(2)->currentStrength, 3);
  EXPECT_EQ(port->GetLogicPin(0)->currentStrength, 2);
  EXPECT_TRUE(c.events.portChanges.empty());
}

TEST_F(PortModels, AnInputPortWithItsSwitchOffReadsAsTheGeneralPort) {
  PortPartDouble* part = nullptr;
  auto* port = AddPort(c, new TInPortModel, "P1", 2, &part);
  // With the switch off the input port reads its pins and reports to the host: levels 0 and 1 give
  // the value 2. The whole part is redrawn here, though it has a value box.
  part->drives = false;
  SetInputs(*port, {0, 1}, 3);
  port->Evaluate(&doc, nullptr);
  EXPECT_EQ(c.events.portChanges, std::vector<std::string>{"P1 0 2 0 3 0"});
  EXPECT_EQ(part->partRedraws, 1);
}

// ---- text ------------------------------------------------------------------------------------

TEST_F(PortModels, TheTextBlockNamesFlagsAndFormat) {
  // The fixed text after the format. Matching it together with the flags shows that nothing else
  // is written between them.
  constexpr const char* kTail =
      "(prop libraryClass 0)(prop libraryID -1)(prop libraryName \"\")(prop devID \"\")"
      "(prop modelClass 1)(prop digitalDevClass 0)(prop OverrideDefaultDelays 1) "
      "(prop OverrideDefaultICs 0))\n";
  TInPortModel fresh;
  const std::string text = fresh.GetText();
  EXPECT_EQ(text.rfind("(DigitalPortModel ", 0), 0u);
  const std::string ending = std::string("(prop isInput 1)(prop format decimal)") + kTail;
  // Checked first because the subtraction below is unsigned: a shorter text would wrap round and
  // make substr throw.
  ASSERT_GE(text.size(), ending.size());
  EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
  // The negative flag is written only when set, so a new port's text does not mention it.
  EXPECT_EQ(text.find("isNegative"), std::string::npos);

  struct Case {
    int format;
    int negative;
    int isInput;
    std::string expected;
  };
  // Format 1 is written as decimal and 2 as hexadecimal. Both 0 and the out-of-range 5 come out as
  // binary.
  for (const Case& k :
       {Case{2, 0, 1, "(prop isInput 1)(prop format hexadecimal)"},
        Case{0, 0, 0, "(prop isInput 0)(prop format binary)"},
        Case{5, 0, 1, "(prop isInput 1)(prop format binary)"},
        Case{1, 1, 1, "(prop isNegative 1)(prop isInput 1)(prop format decimal)"}}) {
    SCOPED_TRACE(k.expected);
    TInPortModel port;
    port.format = k.format;
    port.isNegative = k.negative;
    port.isInput = k.isInput;
    EXPECT_NE(port.GetText().find(k.expected + kTail), std::string::npos);
  }
}

TEST_F(PortModels, AnInputPortWithoutADatabaseModelMakesItsOwnDigitalSource) {
  struct Case {
    std::int64_t value;
    std::string steps;
    std::vector<std::int32_t> levels;
  };
  int n = 4;
  // After the leading 0 the steps hold one digit per pin, bit 0 first, so 5 on three pins gives 1
  // 0 1. A value of -1 is written as zeros and also puts the pins at 0.
  for (const Case& k : {Case{5, "0 1 0 1 ", {1, 0, 1}}, Case{-1, "0 0 0 0 ", {0, 0, 0}}}) {
    SCOPED_TRACE(k.steps);
    const std::string name = "U" + std::to_string(n++);
    auto* port = AddPort(c, new TInPortModel, name, 3);
    port->portValue = k.value;
    // This call has effects beyond its text: it gives the port its source model and sets the pin
    // levels. The model is therefore looked up only afterwards.
    const std::string text = port->GetSourceModelText();
    EXPECT_EQ(text, " " + name + "_model");
    CPrimitiveModel* model = port->GetProcessModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetTitle(), name + "_model");
    ASSERT_NE(model->GetModelType(), nullptr);
    EXPECT_EQ(model->GetModelType()->name, "digital_source");
    ASSERT_FALSE(model->values.empty());
    EXPECT_EQ(model->values[0]->GetText(), k.steps);
    EXPECT_TRUE(model->values[0]->IsGiven());
    EXPECT_EQ(CurrentLevels(*port), k.levels);
    // The document holds it, and the deck writes its card.
    EXPECT_GE(doc.m_processModels.IndexOf(model), 0);
    EXPECT_TRUE(model->IsUsed());
    const std::string card = model->GetSpiceText(false);
    // rfind from position 0 can match only at the start, so this tests that the card begins with
    // the text.
    EXPECT_EQ(card.rfind(".model " + name + "_model digital_source ", 0), 0u) << card;
    EXPECT_NE(card.find("input = " + k.steps), std::string::npos) << card;
  }
}

TEST_F(PortModels, ThePortValueSeamShowsTheModelsValue) {
  auto* port = AddPort(c, new TInPortModel, "P1", 4);
  port->portValue = 9;
  port->format = 2;
  port->isNegative = 1;
  const std::optional<PortValue> shown = LivePortValue(*port);
  ASSERT_TRUE(shown.has_value());
  // The value comes through as stored, 9, although the port is negative; the inversion is handed
  // over only as a flag.
  EXPECT_EQ(shown->value, 9);
  EXPECT_EQ(shown->pinCount, 4);
  EXPECT_TRUE(shown->hexadecimal);
  EXPECT_TRUE(shown->inverted);
  CDigitalModel* gate = c.Gate(72, "U1", 10);
  // A gate is a digital model but not a port, so it yields no value instead of a default one.
  EXPECT_FALSE(LivePortValue(*gate).has_value());
}

// ---- through the run -------------------------------------------------------------------------

TEST_F(PortModels, AnInputPortSetByItsFormDrivesAGateThatAnOutputPortReads) {
  TypedInputForm form;
  // The form lives only as long as this test, so the dialogs that were set before are kept and put
  // back after the steps.
  LogicDialogs* previous = SetLogicDialogs(&form);
  auto* in = AddPort(c, new TInPortModel, "IN", 4);
  CDigitalModel* gate = c.Gate(72, "U1", 100);
  PortPartDouble* outPart = nullptr;
  auto* out = AddPort(c, new TOutPortModel, "OUT", 1, &outPart);
  const char* inputs[] = {"A", "B", "C", "D"};
  // Pin i of the input port goes to gate input i, so bit 0 of the typed value reaches A and bit 3
  // reaches D.
  for (int i = 0; i < 4; ++i) c.Join({in->GetLogicPin(i), LogicCircuit::Pin(gate, inputs[i])});
  c.Join({LogicCircuit::Pin(gate, "Y"), out->GetLogicPin(0)});
  // The reset puts the input port at its rest level of 0, so the output port reads 0 before the
  // first value is typed.
  doc.ResetDigitalSimulation(1);
  doc.AdvanceTime();
  EXPECT_EQ(out->readValue, 0);

  struct Step {
    const char* typed;
    std::int64_t before, after;
  };
  // Each step starts from the result of the one before, so their order matters. 15 sets all four
  // gate inputs and Y becomes 1; 9 is 1001, which leaves B and C at 0 and takes Y back to 0.
  for (const Step& k : {Step{"15", 0, 1}, Step{"9", 1, 0}, Step{"15", 0, 1}}) {
    SCOPED_TRACE(k.typed);
    form.value = k.typed;
    bool changed = false;
    // One dialog event is expected per step, so the record is emptied before the form opens.
    c.events.portDialogEvents.clear();
    in->EditProperties(&doc, in->GetPart(), changed);
    ASSERT_TRUE(changed);
    EXPECT_EQ(c.events.portDialogEvents, std::vector<std::string>{"input IN 0 4"});
    // The gate's delay has not passed yet.
    EXPECT_EQ(out->readValue, k.before);
    // Advancing the time lets the gate's delay pass, and only then does the new level reach the
    // output port.
    doc.AdvanceTime();
    EXPECT_EQ(out->readValue, k.after);
    EXPECT_EQ(outPart->boxTexts.back(), std::to_string(k.after));
  }
  SetLogicDialogs(previous);
}

}  // namespace
}  // namespace skemora
