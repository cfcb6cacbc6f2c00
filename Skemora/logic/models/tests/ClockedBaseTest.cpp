// The storage elements' next-state rules, the clocked device base (its built values, reset,
// limits and edge latching) and its timing checks on a 7474 run through the logic run, with
// the questions they ask and what the answers do.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ModelBench.h"
#include "platform/TestSupport.h"
#include "skemora/CCktView.h"
#include "skemora/CPart.h"
#include "skemora/FlipFlopModels.h"
#include "skemora/NextState.h"
#include "skemora/TDynDevModel.h"
#include "skemora/testing/BehaviorDoubles.h"

namespace skemora {
namespace {

using platform::Answer;
using platform::testing::Messages;
using testing::Levels;
using testing::ModelBench;

// ComputeSRNextState takes level and strength by reference: they go in as the start values and
// come out as the result. With S and R 0, a known present level leaves the start level in place,
// so present 0 with start 1 at strength 2 ends as 1 at strength 3. Strength 4 marks a state with
// both inputs asserted: S 1 and R 1 give 1 at 4, and releasing both from there gives -1 at 3,
// since neither input won.
TEST(NextState, EveryRowOfTheSetResetRule) {
  // Levels are 1, 0, -1 for unknown and -2 for undriven. An unknown input still gives a known
  // result where both values it could have agree: S unknown with R 0 leaves a present 1 at 1, but
  // turns a present 0 into -1.
  struct Row {
    std::int32_t s, r, presentLevel, presentStrength, startLevel, startStrength;
    std::int32_t level, strength;
  } rows[] = {
      {0, 0, -1, 2, 0, 3, -1, 2},   // present unknown: its strength
      {0, 0, -2, 0, 0, 3, -1, 0},   // undriven is unknown
      {0, 0, 1, 3, 1, 3, 1, 3},     // kept
      {0, 0, 0, 3, 1, 2, 1, 3},     // the start level kept, strong
      {0, 0, 1, 4, 1, 4, -1, 3},    // both were asserted
      {1, 0, 0, 3, 0, 3, 1, 3},     //
      {0, 1, 1, 3, 1, 3, 0, 3},     //
      {1, 1, 0, 3, 0, 3, 1, 4},     //
      {-1, 0, 1, 3, 0, 3, 1, 3},    // S unknown keeps a 1 with R 0
      {-2, 0, 1, 3, 0, 3, 1, 3},    //
      {-1, 0, 0, 3, 0, 3, -1, 3},   //
      {-1, 1, 1, 3, 1, 3, -1, 3},   //
      {-1, -1, 1, 3, 1, 3, -1, 3},  //
      {0, -1, 0, 3, 1, 3, 0, 3},    // R unknown keeps a 0 with S 0
      {0, -2, 1, 3, 1, 3, -1, 3},   //
      {1, -1, 0, 3, 0, 3, -1, 3},   //
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "S " << row.s << " R " << row.r << " present "
                                      << row.presentLevel << "/" << row.presentStrength);
    std::int32_t level = row.startLevel, strength = row.startStrength;
    ComputeSRNextState(row.s, row.r, row.presentLevel, row.presentStrength, level, strength);
    EXPECT_EQ(level, row.level);
    EXPECT_EQ(strength, row.strength);
  }
}

// With J and K 1 the result is the complement of the present level; an unknown or undriven present
// has none and gives -1. The last row, J unknown with K 1 and present 1, gives -1 just as S
// unknown with R 1 does in the test before.
TEST(NextState, JAndKBothHighToggleTheOtherRowsAreTheSetResetRule) {
  struct Row {
    std::int32_t j, k, present, level, strength;
  } rows[] = {
      {1, 1, 0, 1, 3}, {1, 1, 1, 0, 3}, {1, 1, -1, -1, 3}, {1, 1, -2, -1, 3},
      {1, 0, 0, 1, 3}, {0, 1, 1, 0, 3}, {0, 0, 1, 1, 3},   {-1, 1, 1, -1, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "J " << row.j << " K " << row.k << " Q " << row.present);
    // The start level is the present one, so the holding row (J 0, K 0, present 1) has to come
    // back as 1.
    std::int32_t level = row.present, strength = 3;
    ComputeJKNextState(row.j, row.k, row.present, 3, level, strength);
    EXPECT_EQ(level, row.level);
    EXPECT_EQ(strength, row.strength);
  }
}

class ClockedBase : public ::testing::Test {
 protected:
  // This runs before each test of the fixture, so registering again within one process has to be
  // harmless.
  void SetUp() override { RegisterLogicModels(); }
};

// A limit of "0" counts as given and an empty text does not, hence the check of IsGiven beside the
// text. The run start of -1 matches no logic time from 0 up until Reset stores a real one.
TEST_F(ClockedBase, BuiltValuesResetAndLimits) {
  TDynDevModel model;
  EXPECT_EQ(model.modelClass, 2);
  EXPECT_TRUE(model.IsClocked());
  EXPECT_EQ(model.setupMode, 1);
  EXPECT_EQ(model.holdMode, 1);
  EXPECT_EQ(model.clockMode, 1);
  EXPECT_EQ(model.runStartTime, -1);
  for (const CValue* value :
       {&model.setupTime, &model.holdTime, &model.maxFrequency, &model.pulseWidth}) {
    EXPECT_EQ(value->GetText(), "0");
    EXPECT_TRUE(value->IsGiven());
  }

  CCktDoc doc;
  doc.m_logicTime = 700;
  model.SetDocument(&doc);
  // The stamps are moved off their reset value first, so that finding -50000 afterwards proves
  // Reset wrote them.
  model.lastClockEdge = model.lastDataChange = model.lastClockChange = 5;
  model.Reset(&doc, nullptr, true);
  EXPECT_EQ(model.runStartTime, 700);
  // At ten ticks to the nanosecond ("20n" reads as 200 below), -50000 lies 5000 ns before time 0,
  // so the first change of a run is far outside limits of the size used here.
  EXPECT_EQ(model.lastClockEdge, -50000);
  EXPECT_EQ(model.lastDataChange, -50000);
  EXPECT_EQ(model.lastClockChange, -50000);

  // Modes 1 and 3 let a limit through and modes 0 and 2 make it 0 ticks, whatever its text says.
  // An empty text gives 0 ticks even in mode 1.
  struct Limit {
    int mode;
    const char* text;
    std::int64_t ticks;
  } limits[] = {{1, "20n", 200}, {3, "20n", 200}, {0, "20n", 0}, {2, "20n", 0}, {1, "", 0}};
  for (const Limit& l : limits) {
    SCOPED_TRACE(::testing::Message() << l.mode << " " << l.text);
    model.SetSetupTime(l.text);
    model.SetHoldTime(l.text);
    model.pulseWidth.SetText(l.text);
    // One mode goes to all three fields, because setup, hold and pulse width each obey their own.
    model.setupMode = model.holdMode = model.clockMode = l.mode;
    EXPECT_EQ(model.GetSetupTicks(), l.ticks);
    EXPECT_EQ(model.GetHoldTicks(), l.ticks);
    EXPECT_EQ(model.GetPulseWidthTicks(), l.ticks);
  }
  // The frequency limit follows clockMode in the same way, but reads as not given instead of 0.
  // Mode 2 hides the text without erasing it: back in mode 1 the 10Meg is given again with no new
  // call to SetMaxFrequency.
  model.clockMode = 3;
  model.SetMaxFrequency("");
  EXPECT_FALSE(model.GetMaxFrequency().IsGiven());
  model.SetMaxFrequency("10Meg");
  EXPECT_DOUBLE_EQ(model.GetMaxFrequency().GetDouble(), 1e7);
  model.clockMode = 2;
  EXPECT_FALSE(model.GetMaxFrequency().IsGiven());
  model.clockMode = 1;
  EXPECT_TRUE(model.GetMaxFrequency().IsGiven());
}

// Edges are found by comparing logicLevel with previousInputLevel. If an aborted evaluation
// latched its inputs, the two would be equal and the edge would be lost to the next evaluation;
// with the flag down the latch goes through.
TEST_F(ClockedBase, LatchInputsKeepsThePreviousLevelsAfterAnAbort) {
  std::unique_ptr<CDigitalModel> made(CreateDigitalModel(24));
  auto* ff = dynamic_cast<TDynDevModel*>(made.get());
  ASSERT_NE(ff, nullptr);
  CCktDoc doc;
  ff->SetDocument(&doc);
  // The two levels are set apart, so a skipped latch shows as 0 and a completed one as 1. The
  // comma keeps both assignments in the loop body.
  for (TModelPin* pin : ff->LogicPins()) pin->logicLevel = 1, pin->previousInputLevel = 0;
  doc.m_logic.RunAbortFlag = true;
  ff->LatchInputs();
  for (TModelPin* pin : ff->LogicPins()) EXPECT_EQ(pin->previousInputLevel, 0) << pin->name;
  doc.m_logic.RunAbortFlag = false;
  ff->LatchInputs();
  for (TModelPin* pin : ff->LogicPins()) EXPECT_EQ(pin->previousInputLevel, 1) << pin->name;
}

// Clone has to return the derived type, while CopyFrom also works into a plain base object. Both
// carry the limit texts, and with them the tick values worked out from them, such as 50 for a hold
// of "5n".
TEST_F(ClockedBase, CopiesCarryTheLimitsAndModes) {
  std::unique_ptr<CDigitalModel> made(CreateDigitalModel(24));
  auto* ff = dynamic_cast<TDFF*>(made.get());
  ASSERT_NE(ff, nullptr);
  ff->SetSetupTime("20n");
  ff->SetHoldTime("5n");
  ff->pulseWidth.SetText("30n");
  ff->SetMaxFrequency("25Meg");
  ff->clockMode = 3;
  // 42 is neither the built -1 nor a time a reset would give here, so finding it in the copies
  // shows that the run start was copied.
  ff->runStartTime = 42;
  std::unique_ptr<CElementInList> clone(ff->Clone());
  auto* copy = dynamic_cast<TDFF*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->setupTime.GetText(), "20n");
  EXPECT_EQ(copy->GetHoldTicks(), 50);
  EXPECT_EQ(copy->clockMode, 3);
  EXPECT_EQ(copy->runStartTime, 42);
  // The target is a bare base model, so its class ID of 24 can only have come from the source.
  TDynDevModel other;
  other.CopyFrom(*ff);
  EXPECT_EQ(other.pulseWidth.GetText(), "30n");
  EXPECT_EQ(other.maxFrequency.GetText(), "25Meg");
  EXPECT_EQ(other.classID, 24);
  EXPECT_EQ(other.runStartTime, 42);
}

// The dialog edits a TriggeringEdit of four texts, and these reach the model only when the
// callback returns true. Accepting them leaves the document unmodified.
TEST_F(ClockedBase, EditTriggeringShowsAndStoresTheFourTexts) {
  std::unique_ptr<CDigitalModel> made(CreateDigitalModel(24));
  CCktDoc doc;
  made->SetDocument(&doc);
  doc.m_logicRunSpeed = 1;
  auto* ff = dynamic_cast<TDynDevModel*>(made.get());
  ff->SetSetupTime("20n");
  testing::ScriptedBehaviorDialogs dialogs;
  TriggeringEdit shown;
  // -1 is no run mode set here, so a callback that never ran can be told from one that saw a
  // stopped run.
  int runModeDuring = -1;
  dialogs.editTriggering = [&](TriggeringEdit& edit) {
    shown = edit;
    runModeDuring = doc.m_logicRunSpeed;
    edit.setupTime = "15n";
    edit.holdTime = "3n";
    edit.pulseWidth = "40n";
    edit.maxFrequency = "20Meg";
    return true;
  };
  ff->EditTriggering();
  EXPECT_EQ(shown.setupTime, "20n");
  EXPECT_EQ(shown.holdTime, "0");
  // The run speed is still 1 inside the dialog: opening it does not stop a running simulation.
  EXPECT_EQ(runModeDuring, 1);
  EXPECT_EQ(ff->GetSetupTicks(), 150);
  EXPECT_EQ(ff->GetHoldTicks(), 30);
  EXPECT_EQ(ff->GetPulseWidthTicks(), 400);
  EXPECT_EQ(ff->maxFrequency.GetText(), "20Meg");
  EXPECT_FALSE(doc.IsModified());
  // Cancel keeps them.
  dialogs.editTriggering = [](TriggeringEdit& edit) {
    // Had the cancelled text been stored, the setup limit would read 10 ticks instead of 150. The
    // count of two dialogs shows that this second one really opened.
    edit.setupTime = "1n";
    return false;
  };
  ff->EditTriggering();
  EXPECT_EQ(ff->GetSetupTicks(), 150);
  EXPECT_EQ(dialogs.triggeringDialogs, 2);
}

// ---- which pins each check counts as data --------------------------------------------------

// A clocked model with pins Ck, A, B (dynamic), X (input), Y (output), in that order, its
// limits 5 ns setup and hold, in a document at time 1000 after a run start at 0.
struct Checked {
  // Both levels of each pin start at 0, so a test that raises one logicLevel produces exactly one
  // change. The pins sit in the list at 0 to 4 in the order of the names, and the range check and
  // Pin() rely on those indexes.
  Checked() {
    const char* names[] = {"Ck", "A", "B", "X", "Y"};
    for (int i = 0; i < 5; ++i) {
      auto* pin = new TModelPin;
      pin->name = names[i];
      pin->direction = i == 4 ? 1 : 0;
      pin->isDynamic = i == 2 ? 1 : 0;
      pin->owner = &model;
      pin->Retain();
      pin->SetListIndex(model.pins.Add(pin));
      pin->logicLevel = pin->previousInputLevel = 0;
    }
    model.SetDocument(&doc);
    model.refname = "U9";
    model.runStartTime = 0;
    model.SetSetupTime("5n");
    model.SetHoldTime("5n");
    doc.m_logicTime = 1000;
  }
  TModelPin& Pin(int i) { return *model.GetLogicPin(i); }
  // The document is declared before the model, so it outlives the model attached to it: members
  // are destroyed in reverse order.
  CCktDoc doc;
  TDynDevModel model;
};

// The last edge at 980 and the present time 1000 are 20 ticks apart, inside the 50 ticks of the 5
// ns hold, so a pin that counts as data breaks the hold limit as soon as it changes. The clock pin
// stays still throughout, which is why no case reports an active edge or moves the clock time.
TEST_F(ClockedBase, EachCheckTakesItsOwnDataPins) {
  enum Kind { kInputs, kInputsExcludingX, kRange1To2, kListedB, kAll };
  struct Case {
    const char* name;
    Kind kind;
    int changed;            // the pin whose level changes
    // This is checked apart from the hold result because the two can differ: a change on the
    // dynamic pin B breaks the hold under the inputs check, yet leaves the data time at -50000.
    std::int64_t lastData;  // afterwards (from -50000)
    bool hold;              // a hold violation (the last edge 980)
  } cases[] = {
      {"inputs: A", kInputs, 1, 1000, true},
      {"inputs: a dynamic pin marks a change but keeps the time", kInputs, 2, -50000, true},
      {"inputs: an excluded pin is no data", kInputsExcludingX, 3, -50000, false},
      {"inputs: an output is no data", kInputs, 4, -50000, false},
      {"range: X lies outside 1..2", kRange1To2, 3, -50000, false},
      {"range: A inside", kRange1To2, 1, 1000, true},
      {"listed: a dynamic pin takes the time", kListedB, 2, 1000, true},
      {"listed: A is not listed", kListedB, 1, -50000, false},
      {"all: the output too", kAll, 4, 1000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Messages().Clear();
    Checked k;
    k.Pin(c.changed).logicLevel = 1;
    std::int64_t lastData = -50000, lastClock = -50000;
    TimingCheck check;
    const TModelPin& ck = k.Pin(0);
    switch (c.kind) {
      case kInputs:
        check = k.model.CheckTimingInputs(ck, false, 980, 1000, lastData, lastClock);
        break;
      case kInputsExcludingX:
        // The trailing pin argument is left out of the data here, whereas in CheckTimingListed the
        // same position names a pin that is data.
        check = k.model.CheckTimingInputs(ck, false, 980, 1000, lastData, lastClock, &k.Pin(3));
        break;
      case kRange1To2:
        // The two numbers are pin indexes with both ends included: A at 1 counts and X at 3 does
        // not.
        check = k.model.CheckTimingRange(ck, 1, 2, 980, 1000, lastData, lastClock);
        break;
      case kListedB:
        check = k.model.CheckTimingListed(ck, false, 980, 1000, lastData, lastClock, &k.Pin(2));
        break;
      case kAll:
        check = k.model.CheckTimingAll(ck, false, 980, 1000, lastData, lastClock);
        break;
    }
    EXPECT_EQ(lastData, c.lastData);
    EXPECT_EQ(check.hold, c.hold);
    EXPECT_EQ(Messages().messages.size(), c.hold ? 1u : 0u);
    EXPECT_FALSE(check.activeEdge);
    EXPECT_EQ(lastClock, -50000);
  }
}

// An active edge needs a known level on both sides: -1 to 1 is none, though it still moves the
// clock time to 1000. So does a change in the wrong direction. The abort flag does not hide the
// edge itself; it decides only whether the listed check stores the time.
TEST_F(ClockedBase, TheEdgeTheClockChangeAndTheAbort) {
  struct Case {
    const char* name;
    bool falling, aborted, listed;
    std::int32_t before, after;
    bool edge;
    std::int64_t lastClock;  // afterwards
  } cases[] = {
      {"rising", false, false, true, 0, 1, true, 1000},
      {"falling under the rising sense", false, false, true, 1, 0, false, 1000},
      {"falling", true, false, true, 1, 0, true, 1000},
      {"unknown to 1 is no edge", false, false, true, -1, 1, false, 1000},
      {"aborted: the listed check keeps the clock time", false, true, true, 0, 1, true, -50000},
      {"aborted: the range check stores it", true, true, false, 1, 0, true, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Checked k;
    k.doc.m_logic.RunAbortFlag = c.aborted;
    TModelPin& ck = k.Pin(0);
    ck.previousInputLevel = c.before;
    ck.logicLevel = c.after;
    std::int64_t lastData = -50000, lastClock = -50000;
    // The range check takes no edge sense. Its case goes from 1 to 0 and is reported as an edge,
    // so here it works on the falling clock.
    const TimingCheck check =
        c.listed
            ? k.model.CheckTimingListed(ck, c.falling, -50000, 1000, lastData, lastClock, &k.Pin(1))
            : k.model.CheckTimingRange(ck, 1, 3, -50000, 1000, lastData, lastClock);
    EXPECT_EQ(check.activeEdge, c.edge);
    EXPECT_EQ(lastClock, c.lastClock);
  }
}

// ---- timing checks on a 7474 ----------------------------------------------------------------

constexpr const char* kTail =
    ".\nSee Digital Simulation Options in the Simulation Menu for error reporting and processing "
    "options.\nContinue with Simulation?";

// A 7474 named U3 of part title 74LS74 on a bench, its set and reset released at 100, its
// outputs 1 ns.
struct Flop {
  // The defaults are 200 ticks of setup, 50 of hold and 300 of pulse width; the event times in the
  // tests below are chosen around these.
  explicit Flop(const char* setup = "20n", const char* hold = "5n", const char* width = "30n")
      : ff(dynamic_cast<TDFF*>(CreateDigitalModel(24))) {
    ff->SetSetupTime(setup);
    ff->SetHoldTime(hold);
    ff->pulseWidth.SetText(width);
    for (const char* out : {"Q", "Q'"}) {
      TModelPin* pin = testing::LogicCircuit::Pin(ff, out);
      pin->delays.riseTyp.SetText("1n");
      pin->delays.fallTyp.SetText("1n");
    }
    // The limits and delays are in place before the bench takes the model, and the part is asked
    // for its title only afterwards.
    bench = std::make_unique<ModelBench>(ff, "U3");
    ff->GetPart()->m_parttitle = "74LS74";
    bench->At(100, {{"S", 1}, {"R", 1}});
    // Whatever was asked while the inputs settled is dropped, so the tests count only the messages
    // of their own steps.
    Messages().Clear();
  }
  TDFF* ff;
  std::unique_ptr<ModelBench> bench;
};

// Each limit is tried just inside and exactly on it. D at 1000 and Ck at 1150 are 150 apart, under
// the 200 of setup, but 200 apart is enough. Hold breaks at 40 and passes at 50; the pulse breaks
// at 200 and passes at 300. An empty limit switches its check off for the same steps.
TEST_F(ClockedBase, EachCheckAsksWithItsKindAndOnlyWhenTheLimitIsBroken) {
  struct Step {
    std::int64_t time;
    Levels levels;
  };
  struct Case {
    const char* name;
    const char* setup;
    const char* hold;
    const char* width;
    std::vector<Step> steps;
    const char* kind;  // null: nothing asked
  } cases[] = {
      {"setup broken", "20n", "5n", "30n", {{1000, {{"D", 1}}}, {1150, {{"Ck", 1}}}}, "setup"},
      {"setup kept", "20n", "5n", "30n", {{1000, {{"D", 1}}}, {1200, {{"Ck", 1}}}}, nullptr},
      {"hold broken", "20n", "5n", "30n", {{2000, {{"Ck", 1}}}, {2040, {{"D", 1}}}}, "hold"},
      {"hold kept", "20n", "5n", "30n", {{2000, {{"Ck", 1}}}, {2050, {{"D", 1}}}}, nullptr},
      {"pulse too short",
       "20n",
       "5n",
       "30n",
       {{3000, {{"Ck", 1}}}, {3200, {{"Ck", 0}}}},
       "max. clock freq. "},
      {"pulse long enough",
       "20n",
       "5n",
       "30n",
       {{3000, {{"Ck", 1}}}, {3300, {{"Ck", 0}}}},
       nullptr},
      {"no pulse width", "20n", "5n", "", {{3000, {{"Ck", 1}}}, {3200, {{"Ck", 0}}}}, nullptr},
      {"no setup time", "", "", "30n", {{1000, {{"D", 1}}}, {1150, {{"Ck", 1}}}}, nullptr},
      {"no hold time", "", "", "30n", {{2000, {{"Ck", 1}}}, {2040, {{"D", 1}}}}, nullptr},
      {"the first edge after the reset", "20n", "5n", "30n", {{400, {{"Ck", 1}}}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Flop flop(c.setup, c.hold, c.width);
    for (const Step& s : c.steps) flop.bench->At(s.time, s.levels);
    if (c.kind) {
      // The clock kind ends in a blank of its own, so its message has two blanks before
      // "violation".
      EXPECT_EQ(Messages().Texts(),
                std::vector<std::string>{std::string(c.kind) + " violation in device U3 (74LS74)" +
                                         kTail});
      EXPECT_EQ(Messages().Last().buttons, platform::Buttons::YesNo);
    } else {
      // front() on an empty list would be undefined, but gtest evaluates the streamed text only
      // when the expectation fails, and then there is a message.
      EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
    }
  }
}

// D and Ck both change at 0, which is the run start time, and the checks pass over changes at that
// instant even though data and clock are 0 ticks apart.
TEST_F(ClockedBase, ChangesAtTheRunStartAskNothing) {
  TDFF* ff = dynamic_cast<TDFF*>(CreateDigitalModel(24));
  ff->SetSetupTime("20n");
  ff->SetHoldTime("5n");
  ModelBench bench(ff, "U3");
  bench.At(0, {{"S", 1}, {"R", 1}, {"D", 1}, {"Ck", 1}});
  EXPECT_EQ(ff->runStartTime, 0);
  EXPECT_TRUE(Messages().messages.empty());
  // The same a tick later is a setup violation.
  bench.At(200, {{"Ck", 0}, {"D", 0}});
  // Ck rises 1 tick after D fell, far short of 200. The fall of D came 200 ticks after the edge at
  // 0, beyond the hold limit of 50, so only the setup question appears.
  bench.At(201, {{"Ck", 1}});
  EXPECT_EQ(Messages().messages.size(), 1u);
}

TEST_F(ClockedBase, NoStopsTheRunAndTheRestOfTheEvaluationAsksNothing) {
  Flop flop("20n", "5n", "30n");
  // The steps up to 3500 stay within the limits: the clock is high for 400 ticks and D moves 500
  // after the edge. The question counted later therefore belongs to the edge at 3600.
  flop.bench->At(3000, {{"Ck", 1}});
  flop.bench->At(3400, {{"Ck", 0}});
  flop.bench->At(3500, {{"D", 1}});
  EXPECT_TRUE(Messages().messages.empty());
  // The edge at 3600 breaks the pulse width (200 after the fall) and the setup time (100
  // after D): the first question is answered No, the second is not asked, the run stays
  // stopped.
  flop.bench->doc.m_logicRunSpeed = 1;
  Messages().Script({Answer::No});
  flop.bench->At(3600, {{"Ck", 1}});
  ASSERT_EQ(Messages().messages.size(), 1u);
  // rfind with position 0 tests for a prefix. The assertion before it ends the test if there is no
  // message to index.
  EXPECT_EQ(Messages().Texts()[0].rfind("max. clock freq.  violation in device U3 (74LS74).", 0),
            0u);
  EXPECT_EQ(flop.bench->doc.m_logicRunSpeed, 0);
}

// A view that records the step timer it is asked to start.
class RecordingView final : public CCktView {
 public:
  using CCktView::CCktView;
  // Nothing is passed on to the base class, so no timer starts and the test sees just the mode
  // asked for.
  void ArmLogicStep(int runMode) override { armed.push_back(runMode); }
  std::vector<int> armed;
};

// The edge 150 ticks after D breaks the 200 of setup. After Yes the run keeps its speed of 1, the
// step timer is armed once with that mode, and the abort flag is down, so later evaluations latch
// as usual.
TEST_F(ClockedBase, YesTakesTheRunOnWithItsStepTimer) {
  Flop flop;
  CCktDoc& doc = flop.bench->doc;
  RecordingView view(&doc);
  doc.AddView(&view);
  doc.m_logicRunSpeed = 1;
  Messages().Script({Answer::Yes});
  flop.bench->At(1000, {{"D", 1}});
  flop.bench->At(1150, {{"Ck", 1}});
  EXPECT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(doc.m_logicRunSpeed, 1);
  EXPECT_EQ(view.armed, std::vector<int>{1});
  EXPECT_FALSE(doc.m_logic.RunAbortFlag);
  // The view is a local that dies before the document in flop, so it has to be detached first. The
  // checks above are EXPECTs, which do not return early past this line.
  doc.RemoveView(&view);
}

TEST_F(ClockedBase, WithAlertsOffNothingIsAskedAndThePartIsSelected) {
  Flop flop;
  CCktDoc& doc = flop.bench->doc;
  doc.m_runOptions.alertOnViolations = 0;
  doc.m_logicRunSpeed = 2;
  CPart* other = flop.bench->DriverModel()->GetPart();
  // Another part is selected beforehand, so a violation that merely added to the selection would
  // leave two entries. The run speed of 2 is untouched.
  doc.SelectElement(other);
  flop.bench->At(1000, {{"D", 1}});
  flop.bench->At(1150, {{"Ck", 1}});
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(doc.m_logicRunSpeed, 2);
  ASSERT_EQ(doc.selection.GetSize(), 1);
  EXPECT_EQ(doc.selection.GetAt(0), flop.ff->GetPart());
}

TEST_F(ClockedBase, AModelInsideAnotherNamesTheEnclosingOne) {
  Flop flop;
  CBehavior enclosing;
  enclosing.refname = "X1";
  enclosing.title = "CNT";
  // The parent link adds " within X1 (CNT)" to the message, built from the refname and title of
  // the enclosing model.
  flop.ff->parent = &enclosing;
  flop.bench->At(1000, {{"D", 1}});
  flop.bench->At(1150, {{"Ck", 1}});
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"setup violation in device U3 (74LS74) within X1 (CNT)" +
                                     std::string(kTail)});
  // enclosing is destroyed before flop, so the link is cut while both still exist.
  flop.ff->parent = nullptr;
}

// The same setup violation runs with the option off and on, and asks once each time. Off, the
// flip-flop still clocks in D and gives Q 1 and Q' 0; on, both outputs become -1.
TEST_F(ClockedBase, UnderTheConflictOptionAViolationMakesQUnknown) {
  for (bool conflict : {false, true}) {
    SCOPED_TRACE(conflict);
    Flop flop;
    flop.bench->doc.m_runOptions.conflictAfterViolation = conflict ? 1 : 0;
    flop.bench->At(1000, {{"D", 1}});
    flop.bench->At(1150, {{"Ck", 1}});
    EXPECT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(flop.bench->Level("Q"), conflict ? -1 : 1);
    EXPECT_EQ(flop.bench->Level("Q'"), conflict ? -1 : 0);
  }
}

}  // namespace
}  // namespace skemora
