// The decoders and demultiplexers as the factory makes them, run on a bench of the logic run:
// their table rows, each class's truth table over levels and strengths, the missing-pin report
// once per run, and the named pins found again when the pin list changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModelBench.h"
#include "platform/TestSupport.h"
#include "skemora/DecoderModels.h"
#include "skemora/DigitalDeviceTable.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::Levels;
using testing::ModelBench;
using testing::Names;
using testing::operator+;

struct DecodeCase {
  const char* name;
  Levels inputs;
  std::vector<std::int32_t> outputs;  // levels, in output order
  std::int32_t strength;              // of every output
};

// Each case from the bench's state after the one before.
void RunCases(int classID, const std::vector<std::string>& outputs,
              const std::vector<DecodeCase>& cases) {
  ModelBench bench(CreateDigitalModel(classID));
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    bench.Set(c.inputs);
    ASSERT_EQ(c.outputs.size(), outputs.size());
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      EXPECT_EQ(bench.Level(outputs[i]), c.outputs[i]) << outputs[i];
      EXPECT_EQ(bench.Strength(outputs[i]), c.strength) << outputs[i];
      EXPECT_EQ(bench.WireLevel(outputs[i]), c.outputs[i]) << outputs[i];
    }
  }
  EXPECT_TRUE(Messages().messages.empty());
}

std::vector<std::int32_t> OneOf(int count, int at, std::int32_t level, std::int32_t others) {
  std::vector<std::int32_t> levels(static_cast<std::size_t>(count), others);
  if (at >= 0) levels[static_cast<std::size_t>(at)] = level;
  return levels;
}

class Decoders : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLogicModels(); }
};

TEST_F(Decoders, TheRowsGiveTheTitlesAndTheActiveLowEnables) {
  struct Row {
    int classID;
    const char* shortTitle;
    const char* longTitle;
    const char* className;
    std::vector<std::string> inputs, inverted, outputs;
  } rows[] = {
      {11,
       "Decoder",
       "Generic binary to octal decoder",
       "TDecoder",
       {"A", "B", "C"},
       {},
       Names("Y", 0, 8)},
      {27,
       "Demux 3-to-8 74138",
       "3 to 8 Demultiplexer 74138",
       "TDemux",
       {"A", "B", "C", "G1", "G2", "G3"},
       {"G2", "G3"},
       Names("Y", 0, 8)},
      {34,
       "Demux 74139",
       "Demulitplexer 47139",
       "TDemux24",
       {"1A", "1B", "1G"},
       {"1G"},
       Names("1Y", 0, 4)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shortTitle);
    const DigitalDeviceEntry* entry = DeviceTableLookup(row.classID);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(DeviceTableLookupByTitle(row.shortTitle), entry);
    EXPECT_EQ(entry->longTitle, row.longTitle);
    std::unique_ptr<CDigitalModel> model(CreateDigitalModel(row.classID));
    EXPECT_EQ(model->GetModelClassName(), row.className);
    EXPECT_EQ(model->modelClass, 1);
    std::vector<std::string> expected = row.inputs;
    expected.insert(expected.end(), row.outputs.begin(), row.outputs.end());
    ASSERT_EQ(model->LogicPins().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const TModelPin* pin = model->LogicPins()[i];
      EXPECT_EQ(pin->name, expected[i]);
      EXPECT_EQ(pin->direction, i < row.inputs.size() ? 0 : 1) << pin->name;
      const bool inverted =
          std::find(row.inverted.begin(), row.inverted.end(), pin->name) != row.inverted.end();
      EXPECT_EQ(pin->isInverted, inverted ? 1 : 0) << pin->name;
      EXPECT_EQ(pin->isOpenCollector + pin->isTriState + pin->isDynamic, 0) << pin->name;
    }
    // A clone is of the class with pins of its own.
    std::unique_ptr<CElementInList> clone(model->Clone());
    auto* copy = dynamic_cast<CDigitalModel*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetModelClassName(), row.className);
    EXPECT_EQ(copy->classID, row.classID);
    EXPECT_NE(copy->LogicPins().front(), model->LogicPins().front());
  }
}

TEST_F(Decoders, TheDecoderDrivesTheSelectedOutputHighAndUnknownsStrongly) {
  RunCases(11, Names("Y", 0, 8),
           {
               {"A 1, B 0, C 1", {{"A", 1}, {"B", 0}, {"C", 1}}, OneOf(8, 5, 1, 0), 3},
               {"code 0", {{"A", 0}, {"C", 0}}, OneOf(8, 0, 1, 0), 3},
               {"code 7", {{"A", 1}, {"B", 1}, {"C", 1}}, OneOf(8, 7, 1, 0), 3},
               {"B unknown", {{"B", -1}}, OneOf(8, -1, 0, -1), 3},
               {"B known, C undriven", {{"B", 0}, {"C", -2}}, OneOf(8, -1, 0, -1), 3},
               {"C back at 0", {{"C", 0}}, OneOf(8, 1, 1, 0), 3},
           });
}

TEST_F(Decoders, The74138DecodesWhenAllThreeEnablesAreActive) {
  // G2 and G3 are inverted in the row: their pins at 0 are active.
  const Levels enabled = {{"G1", 1}, {"G2", 0}, {"G3", 0}};
  RunCases(
      27, Names("Y", 0, 8),
      {
          {"G1 1, G2 pin unknown, G3 pin 1 (reads 0): disabled",
           {{"G1", 1}, {"G2", -1}, {"G3", 1}},
           OneOf(8, -1, 0, 1),
           3},
          {"enabled, select 6", enabled + Levels{{"A", 0}, {"B", 1}, {"C", 1}}, OneOf(8, 6, 0, 1),
           3},
          {"enabled, select 1", {{"A", 1}, {"B", 0}, {"C", 0}}, OneOf(8, 1, 0, 1), 3},
          {"G1 0 disables", {{"G1", 0}}, OneOf(8, -1, 0, 1), 3},
          {"G1 unknown and no enable at 0: released", {{"G1", -1}}, OneOf(8, -1, 0, -1), 1},
          {"G1 unknown beside a disabling G3: disabled", {{"G3", 1}}, OneOf(8, -1, 0, 1), 3},
          {"enabled, C undriven: released", enabled + Levels{{"C", -2}}, OneOf(8, -1, 0, -1), 1},
          {"enabled, select 7", {{"A", 1}, {"B", 1}, {"C", 1}}, OneOf(8, 7, 0, 1), 3},
      });
}

TEST_F(Decoders, TheFirstSectionOfThe74139) {
  // 1G is inverted in the row: its pin at 0 is active.
  RunCases(34, Names("1Y", 0, 4),
           {
               {"1G pin 0, 1A 1, 1B 1", {{"1G", 0}, {"1A", 1}, {"1B", 1}}, OneOf(4, 3, 0, 1), 3},
               {"select 2", {{"1A", 0}}, OneOf(4, 2, 0, 1), 3},
               {"1G pin 1 disables", {{"1G", 1}}, OneOf(4, -1, 0, 1), 3},
               {"1G unknown: released", {{"1G", -1}}, OneOf(4, -1, 0, -1), 1},
               {"1G active, 1B unknown: released", {{"1G", 0}, {"1B", -1}}, OneOf(4, -1, 0, -1), 1},
               {"1G active, 1B undriven: released", {{"1B", -2}}, OneOf(4, -1, 0, -1), 1},
               {"select 0", {{"1A", 0}, {"1B", 0}}, OneOf(4, 0, 0, 1), 3},
           });
}

// The pin's name and symbol pin changed, the model told so.
void Rename(CDigitalModel& model, const std::string& from, const std::string& to) {
  auto* pin = dynamic_cast<TModelPin*>(model.FindModelPin(from));
  ASSERT_NE(pin, nullptr);
  pin->name = to;
  pin->symbolPin = "";
  model.InvalidatePins();
}

TEST_F(Decoders, AMissingPinIsReportedOncePerRunAndPostsNothing) {
  CDigitalModel* model = CreateDigitalModel(27);
  Rename(*model, "Y7", "Y8");
  ModelBench bench(model);
  const Levels enabled = {{"G1", 1}, {"G2", 0}, {"G3", 0}};
  bench.Set(enabled);
  for (int i = 1; i <= 10; ++i) bench.Set({{"A", i % 2}});
  EXPECT_GE(model->evaluationCount, 10);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"one or more pins on the Decoder are not defined."});
  // Nothing committed: every output as the reset left it.
  for (TModelPin* pin : model->LogicPins())
    if (pin->direction == 1) {
      EXPECT_EQ(pin->storedLevel, 0) << pin->name;
      EXPECT_EQ(pin->currentLevel, 0) << pin->name;
    }
  EXPECT_EQ(model->pinChangeCount, 0);

  // A new run reports it again, once (the reset took the inputs back to 0).
  bench.doc.ResetDigitalSimulation(0);
  bench.Settle();
  bench.Set({{"A", 1}});
  bench.Set({{"A", 0}});
  EXPECT_EQ(Messages().messages.size(), 2u);

  // Its pins changed: it is found and the model decodes without a word.
  Messages().Clear();
  Rename(*model, "Y8", "Y7");
  bench.Set(enabled + Levels{{"A", 1}, {"B", 1}, {"C", 1}});
  EXPECT_EQ(bench.Level("Y7"), 0);
  EXPECT_EQ(bench.Level("Y0"), 1);
  EXPECT_TRUE(Messages().messages.empty());

  // Renamed away again between two evaluations of one run: reported at once.
  Rename(*model, "Y0", "Z0");
  bench.Set({{"A", 0}});
  EXPECT_EQ(Messages().messages.size(), 1u);
}

TEST_F(Decoders, APinPutInPlaceOfAnotherIsTheOneDriven) {
  CDigitalModel* model = CreateDigitalModel(34);
  ModelBench bench(model);
  bench.Set({{"1G", 0}, {"1A", 1}, {"1B", 1}});
  EXPECT_EQ(bench.Level("1Y3"), 0);
  // A new "1Y0" pin in the old one's slot: the pin list changed, and the new pin is found
  // without the model being told.
  TModelPin* old = bench.Pin("1Y0");
  auto* fresh = new TModelPin;
  fresh->name = "1Y0";
  fresh->active = 1;
  fresh->pinClass = 2;
  fresh->direction = 1;
  fresh->owner = model;
  fresh->Retain();
  const int slot = model->pins.IndexOf(old);
  ASSERT_GE(slot, 0);
  CWire* wire = old->GetWire();
  wire->RemoveModelPin(old);
  model->pins.SetAt(slot, fresh);
  old->Release();
  wire->AddModelPin(fresh);
  fresh->storedLevel = fresh->currentLevel = -1;
  bench.Set({{"1A", 0}, {"1B", 0}});
  EXPECT_EQ(fresh->currentLevel, 0);
  EXPECT_EQ(wire->logicState, 0);
  EXPECT_EQ(bench.Level("1Y3"), 1);
}

}  // namespace
}  // namespace skemora
