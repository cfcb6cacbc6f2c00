// Digital model pins: built values, the delay choice, the text block and its reading through
// the circuit text reader, copies, and which pins a wire's logic value takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "skemora/CCktDoc.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/TModelPin.h"

namespace skemora {
namespace {

// A pin read from a text through the circuit text reader, as a circuit's text is read.
std::unique_ptr<TModelPin> Read(const std::string& text) {
  CParseTree tree;
  tree.ReadText(text);
  if (!tree.Root()) return nullptr;
  // Build hands over a heap object of the base class, so it gets an owner at once. If the text
  // describes another class, the cast below gives null, and that object is still deleted when the
  // function returns null.
  std::unique_ptr<platform::ArchiveObject> built(tree.Root()->Build(nullptr, false));
  auto* pin = dynamic_cast<TModelPin*>(built.get());
  if (!pin) return nullptr;
  // The first owner has to let go before the second takes the same pin, or both would delete it.
  built.release();
  return std::unique_ptr<TModelPin>(pin);
}

TEST(ModelPin, IsBuiltUndrivenWithTypicalZeroDelays) {
  TModelPin pin;
  // A braced list in a range-for needs one element type, so the logic level, held in another type,
  // is converted to the 32-bit type of its neighbours. The strengths below do the same with the
  // logic strength.
  for (std::int32_t level : {pin.currentLevel, pin.storedLevel, pin.outputLevel,
                             pin.previousInputLevel, std::int32_t{pin.logicLevel}})
    EXPECT_EQ(level, -1);
  for (std::int32_t strength : {pin.currentStrength, pin.storedStrength, pin.outputStrength,
                                std::int32_t{pin.logicStrength}})
    EXPECT_EQ(strength, 1);
  EXPECT_EQ(pin.scheduledTime, -1);
  // Selection 1 is the typical category, so a new pin asks for its typical values, which are all
  // 0.
  EXPECT_EQ(pin.delays.selection, 1);
  EXPECT_EQ(pin.netIndex, -1);
  EXPECT_EQ(pin.subNetIndex, -1);
  EXPECT_TRUE(pin.netName.empty());
  EXPECT_TRUE(pin.subNetName.empty());
  EXPECT_EQ(pin.direction, 3);
  EXPECT_EQ(pin.active, 0);
  EXPECT_EQ(pin.owner, nullptr);
  const DigitalPinDelays& d = pin.delays;
  for (const CValue* v : {&d.riseMin, &d.riseTyp, &d.riseMax, &d.fallMin, &d.fallTyp, &d.fallMax}) {
    EXPECT_TRUE(v->IsGiven());
    EXPECT_EQ(v->GetText(), "0");
  }
  // The list type is spelled out because d is a const reference and pin is not. The addresses are
  // thus pointers to const and to non-const values, from which no common type could be deduced.
  for (const CValue* v : std::initializer_list<const CValue*>{
           &d.riseTime, &d.fallTime, &pin.customRiseTime, &pin.customFallTime}) {
    EXPECT_TRUE(v->IsGiven());
    EXPECT_EQ(v->GetText(), "10e-9");
  }
  EXPECT_EQ(pin.forcedLevel, 254);
  EXPECT_EQ(pin.forcedStrength, 0);
  EXPECT_EQ(pin.forcedGiven, 0);
  EXPECT_EQ(pin.initialValue.level, 254);
  EXPECT_EQ(pin.initialValue.strength, 0);
  EXPECT_EQ(pin.initialValue.valid, 0);
  EXPECT_EQ(pin.isInverted, 0);
  EXPECT_EQ(pin.isDynamic, 0);
  EXPECT_EQ(pin.isTriState, 0);
  EXPECT_EQ(pin.isOpenCollector, 0);

  // Its own settings: no delay but in the custom category, which takes its 10 ns times.
  for (int category : {0, 1, 2, 3}) {
    pin.delays.selection = category;
    // The custom time 10e-9 s is 10 ns, and at 10 ticks for each nanosecond that makes 100. The
    // other three categories read the values of "0" checked above.
    const std::int64_t expected = category == 3 ? 100 : 0;
    EXPECT_EQ(pin.GetRiseDelay(), expected) << category;
    EXPECT_EQ(pin.GetFallDelay(), expected) << category;
  }
}

// One row feeds both directions of a pin. Category 0 asks for the minimum, 1 for the typical
// value, 2 for the maximum and 3 for the custom time; the row with 5 covers a selection outside
// that range, which yields 0 even though all values are given.
struct DelayCase {
  const char* name;
  int category;
  const char* min;
  const char* typ;
  const char* max;
  const char* time;  // the pin's own time for the custom category
  // The expected delay in ticks. A missing value is worked out from the other two: the typical one
  // from 1n and 3n is (1 + 3) / 2 = 2n, so 20; the minimum from 2n and 4n is 2 * 2 / 4 = 1n, so
  // 10; the maximum from 1n and 2n is 2 * 2 / 1 = 4n, so 40. With only the typical value known,
  // the minimum falls back to it.
  std::int64_t ticks;
};

// The fixture holds no state; each row runs as a test of its own on newly built pins.
class PinDelay : public ::testing::TestWithParam<DelayCase> {};

// The same values as rise delays and as fall delays give the same delay.
TEST_P(PinDelay, ComesFromTheCategorysValues) {
  const DelayCase& c = GetParam();
  // Only the rise fields are filled here, so the fall delay checked after it shows that the two
  // directions do not read each other's values.
  TModelPin rising;
  rising.delays.selection = c.category;
  rising.delays.riseMin.SetText(c.min);
  rising.delays.riseTyp.SetText(c.typ);
  rising.delays.riseMax.SetText(c.max);
  rising.delays.riseTime.SetText(c.time);
  EXPECT_EQ(rising.GetRiseDelay(), c.ticks);
  EXPECT_EQ(rising.GetFallDelay(), c.category == 3 ? 100 : 0);  // the fall fields as built

  // A second pin, not the first one reused, so that no rise value set above can reach the fall
  // result.
  TModelPin falling;
  falling.delays.selection = c.category;
  falling.delays.fallMin.SetText(c.min);
  falling.delays.fallTyp.SetText(c.typ);
  falling.delays.fallMax.SetText(c.max);
  falling.delays.fallTime.SetText(c.time);
  EXPECT_EQ(falling.GetFallDelay(), c.ticks);
}

// 1n is 10 ticks.
const DelayCase kDelayCases[] = {
    {"TypicalWithoutTypicalIsTheMeanOfMinimumAndMaximum", 1, "1n", "", "3n", "", 20},
    {"MinimumWithoutMinimumIsTypicalSquaredOverMaximum", 0, "", "2n", "4n", "", 10},
    {"MaximumWithoutMaximumIsTypicalSquaredOverMinimum", 2, "1n", "2n", "", "", 40},
    {"CustomWithoutTimeIsZero", 3, "1n", "2n", "3n", "", 0},
    {"MinimumGiven", 0, "1n", "2n", "3n", "", 10},
    {"TypicalGiven", 1, "1n", "2n", "3n", "", 20},
    {"MaximumGiven", 2, "1n", "2n", "3n", "", 30},
    {"CustomTime", 3, "1n", "2n", "3n", "7n", 70},
    {"MinimumWithoutMinimumOrMaximumIsTypical", 0, "", "2n", "", "", 20},
    {"AnUnknownCategoryIsZero", 5, "1n", "2n", "3n", "7n", 0},
};

// The row's name becomes part of the test's name. GoogleTest takes only letters, digits and
// underscores there and needs each name once, which a new row has to respect.
INSTANTIATE_TEST_SUITE_P(Categories, PinDelay, ::testing::ValuesIn(kDelayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each row sets up one relation between pin, model and document, and the resulting delay tells who
// decided: 100 ticks can only be the pin's own 10 ns, while 50 or 0 comes from the document.
struct DeciderCase {
  const char* name;
  // kModelInDocument and kModelWithOwnDelays both reach the document through SetDocument and
  // differ in the model's override flag. kModelOfAPartInDocument reaches it only through the
  // model's part.
  enum Owner { kNone, kModelInDocument, kModelOfAPartInDocument, kModelWithOwnDelays } owner;
  bool documentOverridesDevices;
  const char* documentRiseTime;  // the document's custom rise time
  std::int64_t ticks;
};

class DelayDecider : public ::testing::TestWithParam<DeciderCase> {};

// The pin asks for the custom category with its own 10 ns; the document asks for the custom
// category too, with its own time.
TEST_P(DelayDecider, IsTheDocumentUnlessTheModelKeepsItsOwnDelays) {
  const DeciderCase& c = GetParam();
  // The document is declared before the model and the pin, so it is destroyed after them and the
  // model's way to it stays valid for the whole test.
  CCktDoc doc;
  doc.timing.delayClass = 3;
  doc.timing.overrideDeviceDelays = c.documentOverridesDevices;
  doc.timing.riseTime.SetText(c.documentRiseTime);
  // A model keeps its pins' own delays while OverrideDefaultDelays is set (as built).
  std::unique_ptr<CDigitalModel> model;
  if (c.owner != DeciderCase::kNone) {
    model = std::make_unique<CDigitalModel>();
    // A model is built with this flag set, so it has to be cleared for the rows in which the
    // document is to decide.
    model->OverrideDefaultDelays = c.owner == DeciderCase::kModelWithOwnDelays ? 1 : 0;
  }
  if (c.owner == DeciderCase::kModelOfAPartInDocument) {
    // The model gets no SetDocument call in this branch. The part, built on the document and put
    // in its list, is what leads the model there.
    auto* part = new CPart(&doc);
    part->AddToList(doc.parts);
    part->Retain();
    model->part = part;
  } else if (model) {
    model->SetDocument(&doc);
  }
  TModelPin pin;
  pin.delays.selection = 3;
  // Without a model this stores null, which is the case where the pin decides by itself.
  pin.owner = model.get();
  EXPECT_EQ(pin.GetRiseDelay(), c.ticks);
  // The pin was never added to the model's pins; its back pointer is cut by hand before the locals
  // are destroyed.
  pin.owner = nullptr;
}

// The rows give the order of precedence. A document that overrides devices comes first, then a
// model that keeps its own delays leaves the choice to the pin, and otherwise the document
// decides. So "5n" in the document gives 50 with a plain model, but 100 with a model that keeps
// its own delays.
const DeciderCase kDeciderCases[] = {
    {"APinWithoutModelDecidesItself", DeciderCase::kNone, false, "", 100},
    {"TheDocumentDecidesWithoutItsCustomTime", DeciderCase::kModelInDocument, false, "", 0},
    {"TheDocumentDecidesWithItsCustomTime", DeciderCase::kModelInDocument, false, "5n", 50},
    {"TheDocumentOfTheModelsPartDecides", DeciderCase::kModelOfAPartInDocument, false, "", 0},
    {"AModelWithItsOwnDelaysLetsThePinDecide", DeciderCase::kModelWithOwnDelays, false, "5n", 100},
    {"ADocumentOverridingDevicesDecidesForEveryModel", DeciderCase::kModelWithOwnDelays, true, "",
     0},
};

INSTANTIATE_TEST_SUITE_P(Deciders, DelayDecider, ::testing::ValuesIn(kDeciderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Properties the text leaves out keep their built values. Category 2 reads the maximum, so 30n
// gives 300 ticks for the rise, while the fall maximum is still "0" and gives 0.
TEST(ModelPin, AReadPinTakesItsDelayFromTheValuesItNames) {
  auto pin = Read("(DigitalModelPin (prop name \"A\")(prop riseMax \"30n\")(prop delayCat 2))");
  ASSERT_TRUE(pin);
  EXPECT_EQ(pin->name, "A");
  EXPECT_EQ(pin->delays.selection, 2);
  EXPECT_EQ(pin->GetRiseDelay(), 300);
  EXPECT_EQ(pin->GetFallDelay(), 0);
}

// The expected block is compared character by character, so the uneven spacing between properties,
// the direction written twice and the closing line break all count. The simulation levels, the net
// names and the scheduled time have no place in it.
constexpr const char* kNewPinText =
    "(DigitalModelPin (prop name \"A\") (prop ordinal 0) (prop symbolPin \"1\")(prop groupClass "
    "0)(prop bitNumber -1) (prop pinclass 2) (prop direction 0)(prop fallMax \"0\")(prop "
    "fallMin \"0\")(prop fallTyp \"0\")(prop riseMax \"0\")(prop riseMin \"0\")(prop riseTyp "
    "\"0\")(prop riseTime \"10e-9\")(prop fallTime \"10e-9\")(prop customRiseTime "
    "\"10e-9\")(prop customFallTime \"10e-9\")(prop direction 0) (prop isDynamic 0) (prop "
    "isTriState 0) (prop isOpenCollector 0) (prop isInverted 0)(prop delayCat 1)(prop "
    "forcedLevel 254) (prop forcedStrength 0) (prop forcedGiven 0))\n";

// Sets just the fields whose values in kNewPinText are stated for this pin; the rest of that text
// shows what a newly built pin writes.
TModelPin NewPinA() {
  TModelPin pin;
  pin.name = "A";
  pin.ordinal = 0;
  pin.symbolPin = "1";
  pin.pinClass = 2;
  pin.direction = 0;
  return pin;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // Only the first occurrence is replaced, which matters for a property that stands twice in the
  // block, such as the direction. A missing text fails the test and comes back unchanged, so an
  // expectation cannot silently lose its edit.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ModelPin, WritesItsTextBlock) {
  TModelPin pin = NewPinA();
  EXPECT_EQ(pin.GetModelPinText(), kNewPinText);

  // -1 in an unsigned byte is 255, and the block writes it as that number, without a sign.
  pin.forcedLevel = static_cast<std::uint8_t>(-1);
  EXPECT_EQ(pin.GetModelPinText(),
            Replaced(kNewPinText, "(prop forcedLevel 254)", "(prop forcedLevel 255)"));

  CWire wire;
  wire.SetPlainName("N1");
  // The active flag, the begin-pair flag and the wire name are absent from the plain block and
  // appear only once they are set. The expected text is therefore built by inserting them at their
  // exact places.
  TModelPin linked = NewPinA();
  linked.active = 1;
  linked.isBeginPair = 1;
  linked.SetWire(&wire);
  std::string expected =
      Replaced(kNewPinText, "(prop symbolPin \"1\")", "(prop symbolPin \"1\") (prop active 1)");
  expected = Replaced(expected, "(prop groupClass 0)", "(prop groupClass 0) (prop isBeginPair 1)");
  // The searched text includes the bracket that closes the whole block, so that the wire's name
  // lands inside it.
  expected = Replaced(expected, "(prop forcedGiven 0))", "(prop forcedGiven 0)(prop wire \"N1\"))");
  EXPECT_EQ(linked.GetModelPinText(), expected);
  // The wire keeps a list of its pins, so the link is undone while both objects still exist.
  linked.SetWire(nullptr);
}

// Every field the block holds, away from its built value, with quotes and backslashes in the
// texts: the reader gives back a pin that writes the same text.
TEST(ModelPin, ItsTextReadsBackToThePinThatWroteIt) {
  TModelPin plain = NewPinA();
  // A bare quote would end the name early in the text, so the block has to escape it and the
  // reader has to undo that.
  plain.name = "A\"1";
  auto readPlain = Read(plain.GetModelPinText());
  ASSERT_TRUE(readPlain);
  EXPECT_EQ(readPlain->name, "A\"1");
  EXPECT_EQ(readPlain->GetModelPinText(), plain.GetModelPinText());

  TModelPin full;
  full.name = "D\\0";
  full.symbolPin = "D0 \"x\"";
  full.ordinal = 7;
  full.active = 1;
  full.groupClass = 2;
  full.isBeginPair = 1;
  full.isEndPair = 1;
  full.bitNumber = 3;
  full.pinClass = 2;
  full.direction = 2;
  full.delays.fallMax.SetText("9n");
  full.delays.fallMin.SetText("");
  full.delays.fallTyp.SetText("5n");
  full.delays.riseMax.SetText("8n");
  full.delays.riseMin.SetText("1n");
  // A text that is no number: the value must read back as not given, and writing the pin again
  // must still produce the same block.
  full.delays.riseTyp.SetText("x");
  full.delays.riseTime.SetText("2n");
  full.delays.fallTime.SetText("3n");
  full.customRiseTime.SetText("4n");
  full.customFallTime.SetText("6n");
  full.isDynamic = 1;
  full.isTriState = 1;
  full.isOpenCollector = 1;
  full.isInverted = 1;
  full.delays.selection = 3;
  full.forcedLevel = 255;
  full.forcedStrength = 3;
  full.forcedGiven = 1;
  auto readFull = Read(full.GetModelPinText());
  ASSERT_TRUE(readFull);
  // Comparing the two blocks covers all the written properties at once, including those set to
  // unusual texts above.
  EXPECT_EQ(readFull->GetModelPinText(), full.GetModelPinText());
  EXPECT_FALSE(readFull->delays.riseTyp.IsGiven());
  // The custom category takes the 2n of delays.riseTime, which is 20 ticks. The separate
  // customRiseTime of 4n would have given 40, so the two fields cannot be confused unnoticed.
  EXPECT_EQ(readFull->GetRiseDelay(), 20);
  EXPECT_EQ(readFull->forcedLevel, 255);
}

// A pin with every field away from its built value.
void SetEveryField(TModelPin& pin) {
  // The values differ from the built ones, so a copy that skips one of these fields shows up as a
  // difference. Owner and wire are left alone here, because the tests that need them set their
  // own.
  pin.name = "Q";
  pin.symbolPin = "Q_OUT";
  pin.ordinal = 4;
  pin.num = 9;
  pin.id = 77;
  pin.active = 1;
  pin.groupClass = 1;
  pin.isBeginPair = 1;
  pin.bitNumber = 2;
  pin.pinClass = 2;
  pin.direction = 1;
  pin.isTriState = 1;
  pin.isOpenCollector = 1;
  pin.logicLevel = 0;
  pin.logicStrength = 2;
  pin.currentLevel = 1;
  pin.currentStrength = 3;
  pin.storedLevel = 0;
  pin.storedStrength = 2;
  pin.outputLevel = 1;
  pin.outputStrength = 4;
  pin.previousInputLevel = 0;
  // Larger than 32 bits can hold, so a copy through a narrower type would change it.
  pin.scheduledTime = 5'000'000'000;
  pin.netName = "outer";
  pin.subNetName = "inner";
  pin.netIndex = 3;
  pin.subNetIndex = 4;
  pin.forcedLevel = 255;  // -1
  pin.forcedStrength = 3;
  pin.forcedGiven = 1;
  pin.initialValue = CWireValue(1, 2, true);
  pin.delays.selection = 2;
  pin.delays.riseMin.SetText("1n");
  pin.delays.riseTyp.SetText("2n");
  pin.delays.riseMax.SetText("3n");
  pin.delays.fallMin.SetText("4n");
  pin.delays.fallTyp.SetText("");
  pin.delays.fallMax.SetText("6n");
  pin.delays.riseTime.SetText("7n");
  pin.delays.fallTime.SetText("8n");
  pin.customRiseTime.SetText("9n");
  pin.customFallTime.SetText("11n");
  pin.isInverted = 1;
  pin.isDynamic = 1;
}

// Owner and wire are not compared directly, since CopyFrom leaves the target's own in place. The
// checks are all EXPECT, so one run reports every field that differs.
void ExpectSameFields(const TModelPin& a, const TModelPin& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.symbolPin, b.symbolPin);
  EXPECT_EQ(a.ordinal, b.ordinal);
  EXPECT_EQ(a.num, b.num);
  EXPECT_EQ(a.id, b.id);
  EXPECT_EQ(a.active, b.active);
  EXPECT_EQ(a.groupClass, b.groupClass);
  EXPECT_EQ(a.isBeginPair, b.isBeginPair);
  EXPECT_EQ(a.bitNumber, b.bitNumber);
  EXPECT_EQ(a.pinClass, b.pinClass);
  EXPECT_EQ(a.direction, b.direction);
  EXPECT_EQ(a.isTriState, b.isTriState);
  EXPECT_EQ(a.isOpenCollector, b.isOpenCollector);
  EXPECT_EQ(a.logicLevel, b.logicLevel);
  EXPECT_EQ(a.logicStrength, b.logicStrength);
  EXPECT_EQ(a.currentLevel, b.currentLevel);
  EXPECT_EQ(a.currentStrength, b.currentStrength);
  EXPECT_EQ(a.storedLevel, b.storedLevel);
  EXPECT_EQ(a.storedStrength, b.storedStrength);
  EXPECT_EQ(a.outputLevel, b.outputLevel);
  EXPECT_EQ(a.outputStrength, b.outputStrength);
  EXPECT_EQ(a.previousInputLevel, b.previousInputLevel);
  EXPECT_EQ(a.scheduledTime, b.scheduledTime);
  EXPECT_EQ(a.netName, b.netName);
  EXPECT_EQ(a.subNetName, b.subNetName);
  EXPECT_EQ(a.netIndex, b.netIndex);
  EXPECT_EQ(a.subNetIndex, b.subNetIndex);
  EXPECT_EQ(a.forcedLevel, b.forcedLevel);
  EXPECT_EQ(a.forcedStrength, b.forcedStrength);
  EXPECT_EQ(a.forcedGiven, b.forcedGiven);
  EXPECT_EQ(a.initialValue.level, b.initialValue.level);
  EXPECT_EQ(a.initialValue.strength, b.initialValue.strength);
  EXPECT_EQ(a.initialValue.valid, b.initialValue.valid);
  EXPECT_EQ(a.delays.selection, b.delays.selection);
  EXPECT_EQ(a.isInverted, b.isInverted);
  EXPECT_EQ(a.isDynamic, b.isDynamic);
  // Every time value, through the text block that writes them all.
  EXPECT_EQ(a.GetModelPinText(), b.GetModelPinText());
}

TEST(ModelPin, CopiesTakeEveryField) {
  TModelPin source;
  SetEveryField(source);

  // Three ways of copying are held to the same comparison: the copy constructor, Clone and
  // CopyFrom. The first two make a new pin, the last one overwrites an existing pin.
  TModelPin constructed(source);
  ExpectSameFields(constructed, source);
  std::unique_ptr<CElementInList> cloned(source.Clone());
  ExpectSameFields(*dynamic_cast<TModelPin*>(cloned.get()), source);

  // Taking over an edited copy: the data change, the pin stays its model's and on its wire.
  CDigitalModel model, editedModel;
  CWire wire;
  TModelPin kept;
  kept.owner = &model;
  kept.SetWire(&wire);
  // The source gets another model than the target, so a CopyFrom that took the owner along would
  // be noticed.
  source.owner = &editedModel;
  kept.CopyFrom(source);
  EXPECT_EQ(kept.owner, &model);
  EXPECT_EQ(kept.wire, &wire);
  // The link has two sides: besides the pin's pointer, the wire must still list the pin.
  EXPECT_TRUE(wire.HasModelPin(&kept));
  kept.SetWire(nullptr);  // the text names the wire
  ExpectSameFields(kept, source);
  // The source is declared before editedModel and so outlives it; its pointer is cleared before
  // that model is destroyed.
  source.owner = nullptr;
}

TEST(ModelPin, SetStoredStateStoresTheLevelAndAnswersIt) {
  TModelPin pin;
  EXPECT_EQ(pin.SetStoredState(0), 0);
  EXPECT_EQ(pin.storedLevel, 0);
  // Negative levels are stored and returned with their sign, like the known ones.
  EXPECT_EQ(pin.SetStoredState(-2), -2);
  EXPECT_EQ(pin.storedLevel, -2);
  EXPECT_EQ(pin.currentLevel, -1);  // what it drives now is the event's to change
}

// All three conditions are tried one by one: a pin without an owner, one owned by a marker, and a
// pin of the plain class CBehPin whose owner would qualify.
TEST(ModelPin, OnlyADigitalModelPinOfAModelThatIsNoMarkerIsALogicPin) {
  CDigitalModel digital;
  CMarkerBehavior marker;
  TModelPin pin;
  EXPECT_FALSE(pin.IsLogicPin());  // no model
  pin.owner = &marker;
  EXPECT_FALSE(pin.IsLogicPin());
  pin.owner = &digital;
  EXPECT_TRUE(pin.IsLogicPin());
  CBehPin plain("A");
  plain.owner = &digital;
  EXPECT_FALSE(plain.IsLogicPin());
}

// A digital model whose pins drive as they are told.
class DrivingModel final : public CDigitalModel {
 public:
  // A pin without an entry answers level -2 at strength 0, which leaves the decision to the other
  // pins of the wire.
  void GetPinOutput(const CBehPin& pin, std::int16_t& level,
                    std::int16_t& strength) const override {
    const auto it = outputs.find(&pin);
    level = it == outputs.end() ? std::int16_t{-2} : it->second.first;
    strength = it == outputs.end() ? std::int16_t{0} : it->second.second;
  }
  // Keyed by the pin's address, so an entry belongs to one pin object and not to a copy of it.
  std::map<const CBehPin*, std::pair<std::int16_t, std::int16_t>> outputs;
};

// The wire resolves its value from its logic pins and hands it on to them, up to the first pin
// that is none.
TEST(ModelPin, AWiresLogicValueComesFromAndGoesToItsLogicPins) {
  CCktDoc doc;
  DrivingModel driver, reader;
  CMarkerBehavior marker;
  TModelPin out, in, markerPin;
  CBehPin plain("P");
  out.owner = &driver;
  in.owner = &reader;
  markerPin.owner = &marker;
  plain.owner = &reader;
  // Only this pin drives. The reader has no entry for its pin, so the wire must end at level 1 and
  // strength 3, and must hand the same pair to the input.
  driver.outputs[&out] = {1, 3};

  CWire* wire = doc.AddWire();
  wire->AddModelPin(&out);
  wire->AddModelPin(&in);
  wire->ResolveLogicValue(&doc);
  EXPECT_EQ(wire->logicState, 1);
  EXPECT_EQ(wire->logicStrength, 3);
  wire->UpdateValueFromDriver(&doc);
  EXPECT_EQ(in.logicLevel, 1);
  EXPECT_EQ(in.logicStrength, 3);

  // A plain model pin stops the distribution; the logic pins after it get nothing.
  CWire* stopped = doc.AddWire();
  TModelPin late;
  late.owner = &reader;
  stopped->AddModelPin(&plain);
  stopped->AddModelPin(&late);
  // The value is set by hand, since this wire does not resolve. Level 0 differs from the -1 that
  // the late pin was built with, so a delivery past the plain pin would show.
  stopped->logicState = 0;
  stopped->logicStrength = 3;
  stopped->UpdateValueFromDriver(&doc);
  EXPECT_EQ(plain.logicLevel, -2);
  EXPECT_EQ(late.logicLevel, -1);
  // Nor does a wire whose first pin is none resolve: it keeps its value.
  stopped->ResolveLogicValue(&doc);
  EXPECT_EQ(stopped->logicState, 0);

  // A marker's pin is no logic pin either.
  CWire* marked = doc.AddWire();
  marked->AddModelPin(&markerPin);
  // Neither model nor marker supplies this level; finding it unchanged afterwards shows that
  // resolving left the wire alone.
  marked->logicState = 1;
  marked->ResolveLogicValue(&doc);
  EXPECT_EQ(marked->logicState, 1);

  // The document was declared first and outlives the pins on the stack, so its wires have to give
  // up their pins before those are destroyed.
  for (CWire* w : {wire, stopped, marked}) w->DetachAll();
}

}  // namespace
}  // namespace skemora
