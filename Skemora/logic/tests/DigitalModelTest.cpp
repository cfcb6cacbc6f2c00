// The digital model base on a device model of hand-made pins: committing and scheduling
// outputs, applying events, the reset's initial states, buses, fan-out, power, the defect
// editor and the model form through the scripted dialogs, and the document's logic lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CLogicEvent.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "skemora/ModelContext.h"
#include "skemora/TDevModel.h"
#include "skemora/TModelPin.h"
#include "skemora/testing/BehaviorDoubles.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// A device model that counts its evaluations.
class CountingModel final : public TDevModel {
 public:
  // The copy is made by the implicit copy constructor, so it also takes the evaluation count. The
  // caller owns the returned object.
  CElementInList* Clone() const override { return new CountingModel(*this); }
  // The document and the painter are ignored and no pin is touched, so any output or event a test
  // sees comes from the base class's own work.
  void Evaluate(CCktDoc*, QPainter*) override { ++evaluated; }
  int evaluated = 0;
};

// A document at time 1000 with a device model of hand-made pins.
struct Device {
  // The clock stands at 1000, so a posted event's time reads as 1000 plus its delay, and an event
  // is due when its time is 1000 or less.
  Device() {
    doc.m_logicTime = 1000;
    model = std::make_unique<CountingModel>();
    model->SetDocument(&doc);
  }
  // A digital pin with rise 30 and fall 20 ticks.
  TModelPin* Pin(const std::string& name, int direction) {
    // Pins are wired up by hand: the owner leads from the pin back to the model, and the ordinal
    // is taken before the pin is added, so it equals the zero-based place that GetLogicPin takes.
    auto* pin = new TModelPin;
    pin->name = pin->symbolPin = name;
    pin->direction = direction;
    pin->ordinal = model->pins.GetSize();
    // A tick is a tenth of a nanosecond, so 3n gives 30 ticks and 2n gives 20. The two differ so
    // that a test can tell which delay was chosen.
    pin->delays.riseTyp.SetText("3n");
    pin->delays.fallTyp.SetText("2n");
    pin->owner = model.get();
    pin->Retain();
    model->pins.Add(pin);
    return pin;
  }
  // Returns the queue by value, so a test may index the result after the queue itself has changed.
  std::vector<CLogicEvent> Events() const { return doc.GetEventList().GetEvents(); }

  // Members are destroyed in reverse order, so with the document declared first the model goes
  // while its document still exists.
  CCktDoc doc;
  std::unique_ptr<CountingModel> model;
};

// ---- built values and copies -------------------------------------------------------------

TEST(DigitalModelLife, BuiltValuesAndWhatACopyTakes) {
  CDigitalModel plain;
  TDevModel device;
  // Both objects are read through the base type, so the same built values are asked of the base
  // and of the derived model.
  for (const CDigitalModel* m :
       {static_cast<const CDigitalModel*>(&plain), static_cast<const CDigitalModel*>(&device)}) {
    EXPECT_EQ(m->classID, 0);
    EXPECT_EQ(m->OverrideDefaultDelays, 1);
    EXPECT_EQ(m->OverrideDefaultICs, 0);
    EXPECT_EQ(m->evaluationCount, 0);
    EXPECT_EQ(m->pinChangeCount, 0);
    for (const CValue* v : {&m->CapIn, &m->CPD, &m->staticI, &m->Iih, &m->Iil, &m->Ioh, &m->Iol}) {
      EXPECT_FALSE(v->IsGiven());
      EXPECT_EQ(v->GetText(), "");
    }
    EXPECT_EQ(m->CapIn.GetDouble(), 0.0);
    // Ioh and Iol yield -1 and 1 while no text is given, so the number alone does not show whether
    // a value was entered; IsGiven does.
    EXPECT_EQ(m->Ioh.GetDouble(), -1.0);
    EXPECT_EQ(m->Iol.GetDouble(), 1.0);
    EXPECT_EQ(m->auxValue, 0);
    EXPECT_EQ(m->auxCode, 0);
    EXPECT_TRUE(m->devID.empty());
    EXPECT_EQ(m->libraryID, -1);
    EXPECT_EQ(m->libraryClass, 0);
    EXPECT_TRUE(m->libraryName.empty());
    EXPECT_TRUE(m->IsDigital());
    EXPECT_FALSE(m->IsAnalog());
    EXPECT_FALSE(m->IsClocked());
    EXPECT_EQ(m->GetModelClass(), kBehaviorDigital);
    // The qualified name reaches the CBehavior member, which is separate from the modelClass of
    // CDigitalModel that hides it. The first is kBehaviorDigital for both objects, the second is 0
    // for the base and 1 for TDevModel.
    EXPECT_EQ(m->CBehavior::modelClass, kBehaviorDigital);
  }
  EXPECT_EQ(plain.modelClass, 0);
  EXPECT_EQ(device.modelClass, 1);
  EXPECT_EQ(device.GetModelClassName(), "TDevModel");
  EXPECT_EQ(plain.GetModelClassName(), "CDigitalModel");

  // Every field here is moved off its built value, so one that the copy constructor left out would
  // show up as a default.
  device.classID = 65;
  device.OverrideDefaultDelays = 0;
  device.OverrideDefaultICs = 1;
  device.evaluationCount = 9;
  device.pinChangeCount = 8;
  device.auxValue = 7;
  device.auxCode = 6;
  device.SetCapIn("5p");
  device.SetIol("16m");
  device.devID = "id";
  device.libraryID = 3;
  device.libraryClass = 1;
  device.SetLibraryName("HC");
  const TDevModel copy(device);
  EXPECT_EQ(copy.classID, 65);
  EXPECT_EQ(copy.OverrideDefaultDelays, 0);
  EXPECT_EQ(copy.OverrideDefaultICs, 1);
  EXPECT_EQ(copy.evaluationCount, 0);
  EXPECT_EQ(copy.pinChangeCount, 0);
  // auxValue starts again at 0 like the two counters, while auxCode is carried over.
  EXPECT_EQ(copy.auxValue, 0);
  EXPECT_EQ(copy.auxCode, 6);
  EXPECT_EQ(copy.CapIn.GetText(), "5p");
  EXPECT_DOUBLE_EQ(copy.Iol.GetDouble(), 0.016);
  EXPECT_EQ(copy.devID, "id");
  EXPECT_EQ(copy.libraryID, 3);
  EXPECT_EQ(copy.libraryClass, 1);
  EXPECT_EQ(copy.libraryName, "HC");
  EXPECT_EQ(copy.modelClass, 1);

  // CopyFrom takes the data but not the counters, and leaves the model in its document.
  CCktDoc mine;
  plain.SetDocument(&mine);
  // The source's count is 0, so a 2 that survives CopyFrom shows that the target's own counter was
  // neither copied over nor cleared.
  plain.evaluationCount = 2;
  plain.CopyFrom(copy);
  EXPECT_EQ(plain.classID, 65);
  EXPECT_EQ(plain.libraryName, "HC");
  // The model class is part of the copied data: the object is still a CDigitalModel but now
  // carries the 1 of its TDevModel source.
  EXPECT_EQ(plain.modelClass, 1);
  EXPECT_EQ(plain.evaluationCount, 2);
  EXPECT_EQ(plain.GetDocument(), &mine);

  // InitDefaults puts the built values back.
  device.InitDefaults();
  EXPECT_EQ(device.classID, 0);
  // modelClass stays 1, because the defaults put back are those of a TDevModel and not the 0 of
  // its base.
  EXPECT_EQ(device.modelClass, 1);
  EXPECT_EQ(device.OverrideDefaultDelays, 1);
  EXPECT_EQ(device.libraryID, -1);
  EXPECT_EQ(device.Iol.GetDouble(), 1.0);
  EXPECT_EQ(device.Iol.GetText(), "");
}

TEST(DigitalModelLife, PinsOfNoClassBecomeDigitalAndOutOfRangeDrivesAreReported) {
  Device d;
  TModelPin* a = d.Pin("A", 1);
  TModelPin* b = d.Pin("B", 0);
  // A class set beforehand must survive MarkPinsDigital, which gives 2 just to the pin that has
  // none.
  b->pinClass = 1;
  d.model->MarkPinsDigital();
  EXPECT_EQ(a->pinClass, 2);
  EXPECT_EQ(b->pinClass, 1);

  std::int16_t level = 0, strength = 0;
  a->currentLevel = 1;
  a->currentStrength = 3;
  d.model->GetPinOutput(*a, level, strength);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(strength, 3);
  EXPECT_TRUE(Messages().messages.empty());
  // Strength 3 passes without a message and 5 is out of range. The messages were empty until here,
  // so the one text found below belongs to this call.
  a->currentStrength = 5;
  d.model->GetPinOutput(*a, level, strength);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{" Error In wire value"});

  // The wire's value: a change at a pin that is no output is reported as one.
  Messages().Clear();
  // The return value says whether an input changed: the first call does, and repeating the same
  // value does not.
  EXPECT_TRUE(d.model->SetPinInput(*b, 1, 3));
  EXPECT_FALSE(d.model->SetPinInput(*b, 1, 3));
  // For an output the answer is false, yet the wire's level is still stored in the pin, as the
  // next check shows.
  EXPECT_FALSE(d.model->SetPinInput(*a, 0, 3));
  EXPECT_EQ(a->logicLevel, 0);
  EXPECT_TRUE(Messages().messages.empty());
  // Level 2 lies outside the accepted levels, which the message reports.
  d.model->SetPinInput(*b, 2, 3);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{" Error In wire value"});

  // A plain model pin drives nothing.
  CBehPin plain("P");
  d.model->GetPinOutput(plain, level, strength);
  // Level -2 with strength 0 is the undriven state, which the reset and bus tests below use as
  // well.
  EXPECT_EQ(level, -2);
  EXPECT_EQ(strength, 0);
}

// ---- committing and scheduling ----------------------------------------------------------------

struct DigitalDelayCase {
  // The old level is what the pin drives now and the new one is what the model wants next; time is
  // the absolute tick expected for the event.
  std::int32_t newLevel, oldLevel;
  std::int64_t time;
};

// A new 0 takes the fall delay, 1000 + 20 = 1020, and a new 1 the rise delay, 1030. A change to
// unknown depends on the level being left: from 0 it takes the rise delay, from 1 the fall delay,
// and from unknown 30 ticks, the larger of the two here.
TEST(DigitalModelOutputs, TheDelayFollowsTheNewAndTheOldLevel) {
  const DigitalDelayCase cases[] = {
      {0, 1, 1020}, {1, 0, 1030}, {-1, 0, 1030}, {-1, 1, 1020}, {-1, -1, 1030},
  };
  for (const DigitalDelayCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.newLevel) + " from " + std::to_string(c.oldLevel));
    Device d;
    TModelPin* y = d.Pin("Y", 1);
    // The stored value differs from every new level in the table, so each case counts as a change
    // and posts. The delay is chosen by currentLevel, not by this field.
    y->storedLevel = -2;
    y->storedStrength = 0;
    y->currentLevel = c.oldLevel;
    y->outputLevel = c.newLevel;
    y->outputStrength = 3;
    d.model->UpdateOutputs(&d.doc);
    EXPECT_EQ(y->storedLevel, c.newLevel);
    EXPECT_EQ(y->storedStrength, 3);
    ASSERT_EQ(d.Events().size(), 1u);
    const CLogicEvent e = d.Events()[0];
    EXPECT_EQ(e.time, c.time);
    // The pin remembers the time of the event it is waiting for, equal to the time in the queue.
    EXPECT_EQ(y->scheduledTime, c.time);
    EXPECT_EQ(e.pin, y);
    EXPECT_EQ(e.level, c.newLevel);
    EXPECT_EQ(e.strength, 3);
    EXPECT_EQ(e.kind, 0);
  }
}

TEST(DigitalModelOutputs, OnlyChangedOutputsPostAndDefectsForceTheCommittedValue) {
  Device d;
  TModelPin* same = d.Pin("Same", 1);
  TModelPin* input = d.Pin("In", 0);
  TModelPin* forced = d.Pin("Forced", 2);
  // What is compared is the output against the stored value, level and strength together. Equal
  // pairs post nothing.
  same->outputLevel = same->storedLevel = 1;
  same->outputStrength = same->storedStrength = 3;
  // The input gets a changed output value too, but direction 0 keeps UpdateOutputs from committing
  // it, so its stored level stays at -1. The bidirectional pin, direction 2, is handled as an
  // output.
  input->outputLevel = 1;
  input->outputStrength = 3;
  forced->outputLevel = 1;
  forced->outputStrength = 3;
  forced->forcedGiven = 1;
  forced->forcedLevel = 0;
  forced->forcedStrength = 3;

  // Defects off: the forced value is not used.
  d.model->UpdateOutputs(&d.doc);
  ASSERT_EQ(d.Events().size(), 1u);
  EXPECT_EQ(d.Events()[0].pin, forced);
  EXPECT_EQ(d.Events()[0].level, 1);
  EXPECT_EQ(input->storedLevel, -1);

  // The first pass left one event and a stored level of 1. With the queue emptied, the count below
  // belongs to the second pass alone, where the forced 0 replaces the wanted -1 and differs from
  // the stored 1, so it posts.
  d.doc.GetEventList().DeleteAll();
  forced->outputLevel = -1;
  d.model->useFaults = 1;
  d.model->UpdateOutputs(&d.doc);
  ASSERT_EQ(d.Events().size(), 1u);
  EXPECT_EQ(forced->storedLevel, 0);
  EXPECT_EQ(forced->storedStrength, 3);
  EXPECT_EQ(d.Events()[0].level, 0);
  EXPECT_EQ(d.Events()[0].strength, 3);
}

TEST(DigitalModelOutputs, ADelayOverAMillionTicksIsReportedAndStillPosted) {
  // The limit itself is allowed: 100u is exactly 1,000,000 ticks and passes silently, while
  // 100.0001u is 1,000,001 ticks and is reported.
  for (const char* rise : {"100.0001u", "100u"}) {
    SCOPED_TRACE(rise);
    // The recorder is shared by both rounds, so it must be emptied or the first round's message
    // would be counted in the second.
    Messages().Clear();
    Device d;
    d.model->refname = "U1";
    TModelPin* y = d.Pin("Y", 1);
    y->delays.riseTyp.SetText(rise);
    // Going from 0 to 1 selects the rise delay, the one that was made long.
    y->currentLevel = 0;
    y->outputLevel = 1;
    y->outputStrength = 3;
    d.model->UpdateOutputs(&d.doc);
    const bool suspicious = std::string(rise) != "100u";
    ASSERT_EQ(Messages().messages.size(), suspicious ? 1u : 0u);
    if (suspicious) {
      EXPECT_EQ(Messages().Last().text,
                "(Suspicious time delay.  It is over 1,000,000.) violation in device U1.\nSee "
                "Digital Simulation Options in the Simulation Menu for error reporting and "
                "processing options.\nContinue with Simulation?");
    }
    ASSERT_EQ(d.Events().size(), 1u);
    // The event carries the full delay in both rounds; the report does not shorten it.
    EXPECT_EQ(d.Events()[0].time, 1000 + (suspicious ? 1'000'001 : 1'000'000));
  }
}

// ---- applying events --------------------------------------------------------------------------

TEST(DigitalModelEvents, ADueChangeDrivesThePinAndQueuesItsSubWireFirst) {
  Device d;
  TModelPin* y = d.Pin("Y", 1);
  CWire* wire = d.doc.AddWire();
  CWire* inner = d.doc.AddWire();
  wire->AddModelPin(y);
  // The sub-wire is linked by hand, and the same link is taken away by hand at the end of the
  // test.
  y->subWire = inner;
  y->currentLevel = 0;
  y->currentStrength = 3;

  // One tick past the clock, so the event is not due: the pin keeps its level and no wire is
  // queued.
  CLogicEvent later{1, y, 3, 1001};
  d.model->ApplyEvent(later, &d.doc, nullptr);
  EXPECT_EQ(y->currentLevel, 0);
  EXPECT_TRUE(d.doc.m_pendingDigitalDevices.empty());

  // This event is due but equals what the pin already drives, so it neither queues a wire nor
  // counts as a pin change.
  CLogicEvent same{0, y, 3, 1000};
  d.model->ApplyEvent(same, &d.doc, nullptr);
  EXPECT_TRUE(d.doc.m_pendingDigitalDevices.empty());
  EXPECT_EQ(d.model->pinChangeCount, 0);

  CLogicEvent due{1, y, 2, 1000};
  d.model->ApplyEvent(due, &d.doc, nullptr);
  EXPECT_EQ(y->currentLevel, 1);
  EXPECT_EQ(y->currentStrength, 2);
  EXPECT_EQ(d.doc.m_pendingDigitalDevices, (std::vector<CWire*>{inner, wire}));
  EXPECT_EQ(d.model->pinChangeCount, 1);
  // Applying a pin change does not run the model; evaluation has an event of its own, tried at the
  // end of this test.
  EXPECT_EQ(d.model->evaluated, 0);

  // With defects on, the forced value drives instead.
  y->forcedGiven = 1;
  // A forced level of 255 stands for unknown and is driven as -1.
  y->forcedLevel = 255;
  y->forcedStrength = 1;
  d.model->useFaults = 1;
  // An event from before the clock is due as well. Its own 0 at strength 3 is dropped in favour of
  // the forced value.
  d.model->ApplyEvent(CLogicEvent{0, y, 3, 999}, &d.doc, nullptr);
  EXPECT_EQ(y->currentLevel, -1);
  EXPECT_EQ(y->currentStrength, 1);
  EXPECT_EQ(d.model->pinChangeCount, 2);
  // Both wires once, however often queued.
  EXPECT_EQ(d.doc.m_pendingDigitalDevices.size(), 2u);

  // Level -2 with no pin asks for an evaluation of the model rather than a pin change.
  CLogicEvent evaluate{-2, nullptr, 0, 1000};
  d.model->ApplyEvent(evaluate, &d.doc, nullptr);
  EXPECT_EQ(d.model->evaluated, 1);
  y->subWire = nullptr;
}

TEST(DigitalModelEvents, CancellingLeavesNoEventOfTheModel) {
  Device d, other;
  TModelPin* a = d.Pin("A", 1);
  TModelPin* b = d.Pin("B", 1);
  TModelPin* foreign = other.Pin("C", 1);
  // Pin a is posted more than once and at two times, so cancelling must go on past the first match
  // for a pin.
  for (TModelPin* pin : {a, b, a}) d.doc.GetEventList().Post(CLogicEvent{1, pin, 3, 1010});
  d.doc.GetEventList().Post(CLogicEvent{1, a, 3, 1020});
  // This event sits in the same queue, between the others in time, but its pin belongs to another
  // model. Cancelling must go by the pin's owner and leave it.
  d.doc.GetEventList().Post(CLogicEvent{1, foreign, 3, 1015});
  d.model->CancelPendingEvents();
  const std::vector<CLogicEvent> left = d.Events();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].pin, foreign);
}

// ---- reset ------------------------------------------------------------------------------------

struct ResetCase {
  const char* name;
  // The mode picks the start value: 0 gives a strong 0, 1 gives level 1 at strength 2, 2 leaves
  // the pin undriven, 3 draws random bits, and 4 takes level and strength from the run options.
  // Mode 7, which has no value of its own, ends at unknown with strength 0.
  int mode;
  int direction;
  std::int32_t deviceType;
  // The pin's own initial value is used when the model overrides and the run does not ignore it.
  // With both set, the mode decides again.
  bool overrideICs;
  bool ignoreICs;
  std::int32_t level, strength;
};

TEST(DigitalModelReset, EveryPinTakesTheRunsInitialState) {
  // Direction and device type refine the mode: a bidirectional pin starts at strength 1 instead of
  // 3 in mode 0, an input starts undriven in any mode listed, and an output of device type 165
  // starts at a strong 0 even in mode 2.
  const ResetCase cases[] = {
      {"mode 0", 0, 1, -1, false, false, 0, 3},
      {"mode 1", 1, 1, -1, false, false, 1, 2},
      {"mode 2", 2, 1, -1, false, false, -2, 0},
      {"mode 4 with level 255", 4, 1, -1, false, false, -1, 2},
      {"mode 7", 7, 1, -1, false, false, -1, 0},
      {"bidirectional in mode 0", 0, 2, -1, false, false, 0, 1},
      {"an input", 1, 0, -1, false, false, -2, 0},
      {"device type 165 output", 2, 1, 165, false, false, 0, 3},
      {"device type 165 input", 2, 0, 165, false, false, -2, 0},
      {"the pin's own initial value", 0, 1, -1, true, false, 1, 2},
      {"own initial values ignored", 2, 1, -1, true, true, -2, 0},
      {"own initial values ignored in mode 0", 0, 1, -1, true, true, 0, 3},
      {"own initial value of a bidirectional pin", 0, 2, -1, true, false, 1, 2},
  };
  for (const ResetCase& c : cases) {
    SCOPED_TRACE(c.name);
    Device d;
    d.doc.m_runOptions.initialStateMode = c.mode;
    // These two are set for all cases but are meant for mode 4, where level 255 becomes -1 and
    // strength 2 is kept.
    d.doc.m_runOptions.initialLevel = 255;
    d.doc.m_runOptions.initialStrength = 2;
    d.doc.m_runOptions.ignoreModelICs = c.ignoreICs ? 1 : 0;
    d.model->deviceType = c.deviceType;
    d.model->OverrideDefaultICs = c.overrideICs ? 1 : 0;
    // The counters start off zero so that their clearing by the reset can be seen.
    d.model->evaluationCount = 4;
    d.model->pinChangeCount = 5;
    TModelPin* pin = d.Pin("P", c.direction);
    pin->initialValue = CWireValue(1, 2, true);
    // An arbitrary time: the reset puts an input's scheduled time to -1 and leaves that of the
    // other pins as it was.
    pin->scheduledTime = 77;
    CWire* wire = d.doc.AddWire();
    wire->AddModelPin(pin);
    d.model->Reset(&d.doc, nullptr, false);
    // The level is held in several fields that must agree after a reset; one left behind would
    // look like a change later. The wire-side field is a 16-bit integer and is widened because a
    // braced list needs a single element type.
    for (std::int32_t level : {pin->outputLevel, pin->previousInputLevel, pin->currentLevel,
                               pin->storedLevel, std::int32_t{pin->logicLevel}})
      EXPECT_EQ(level, c.level);
    for (std::int32_t strength : {pin->outputStrength, pin->currentStrength, pin->storedStrength,
                                  std::int32_t{pin->logicStrength}})
      EXPECT_EQ(strength, c.strength);
    EXPECT_EQ(pin->scheduledTime, c.direction == 0 ? -1 : 77);
    // Queued unless it is an input or a strong low output of device type 165.
    const bool queued = c.direction != 0 && c.deviceType != 165;
    EXPECT_EQ(d.doc.m_pendingDigitalDevices.size(), queued ? 1u : 0u);
    EXPECT_EQ(d.model->evaluationCount, 0);
    EXPECT_EQ(d.model->pinChangeCount, 0);
  }
}

TEST(DigitalModelReset, ForcedValuesWinAndNoQueueQueuesNothing) {
  Device d;
  TModelPin* pin = d.Pin("P", 1);
  CWire* wire = d.doc.AddWire();
  wire->AddModelPin(pin);
  pin->forcedGiven = 1;
  pin->forcedLevel = 1;
  pin->forcedStrength = 2;
  d.model->useFaults = 1;
  // The last argument true means that the reset must not queue the pin's wire, although the pin is
  // an output on one.
  d.model->Reset(&d.doc, nullptr, true);
  EXPECT_EQ(pin->currentLevel, 1);
  EXPECT_EQ(pin->currentStrength, 2);
  EXPECT_TRUE(d.doc.m_pendingDigitalDevices.empty());
}

TEST(DigitalModelReset, RandomBitsComeFromTheSeed) {
  Device d;
  std::vector<TModelPin*> pins;
  for (int i = 0; i < 64; ++i) pins.push_back(d.Pin("P" + std::to_string(i), 1));
  d.doc.m_runOptions.initialStateMode = 3;
  // Each call seeds the generator anew and resets the same pins, so a second call gives equal
  // levels only if they depend on the seed and not on what the pins held before.
  const auto bits = [&] {
    d.doc.m_logic.SetSeed(7);
    d.model->Reset(&d.doc, nullptr, true);
    std::vector<int> levels;
    for (const TModelPin* pin : pins) {
      // A random 1 starts at strength 2 and a random 0 at strength 3, the same pairs that modes 1
      // and 0 give.
      EXPECT_EQ(pin->currentStrength, pin->currentLevel == 1 ? 2 : 3);
      levels.push_back(pin->currentLevel);
    }
    return levels;
  };
  const std::vector<int> first = bits();
  EXPECT_EQ(bits(), first);
  // Among 64 pins both levels must occur, which rules out a constant in place of random bits.
  EXPECT_NE(std::count(first.begin(), first.end(), 0), 0);
  EXPECT_NE(std::count(first.begin(), first.end(), 1), 0);
}

// ---- pins as numbers --------------------------------------------------------------------------

TEST(DigitalModelBuses, WriteBusWritesTheValueFirstPinLowest) {
  // 5 is binary 101, so Q0 and Q2 are 1 and Q1 is 0. Three pins hold at most 7, and 9 does not
  // wrap to its low bits 001 but sets all the pins to 1. The values -1 and -2 are not numbers:
  // they make the whole bus unknown at strength 3 or undriven at strength 0.
  struct Case {
    std::int32_t value;
    std::vector<std::int32_t> levels;
    std::int32_t strength;
  } cases[] = {
      {5, {1, 0, 1}, 3}, {-1, {-1, -1, -1}, 3}, {-2, {-2, -2, -2}, 0},
      {9, {1, 1, 1}, 3}, {0, {0, 0, 0}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Device d;
    std::vector<TModelPin*> bus;
    for (const char* name : {"Q0", "Q1", "Q2"}) {
      TModelPin* pin = d.Pin(name, 1);
      pin->outputLevel = -2;
      pin->outputStrength = 0;
      bus.push_back(pin);
    }
    TDevModel::WriteBus(c.value, bus);
    for (std::size_t k = 0; k < bus.size(); ++k) {
      EXPECT_EQ(bus[k]->outputLevel, c.levels[k]) << k;
      EXPECT_EQ(bus[k]->outputStrength, c.strength) << k;
    }
  }
}

TEST(DigitalModelBuses, ReadingCurrentAndWireLevels) {
  Device d;
  std::vector<TModelPin*> wide;
  for (int k = 0; k < 40; ++k) {
    TModelPin* pin = d.Pin("D" + std::to_string(k), 0);
    // Just the last of 40 pins is high, so the result has bit 39 set, which needs a 64-bit value.
    pin->currentLevel = k == 39 ? 1 : 0;
    wide.push_back(pin);
  }
  EXPECT_EQ(TDevModel::ReadBusCurrent(wide), std::int64_t{1} << 39);
  // A single unknown pin makes the whole number unknown, -1. An empty bus gives the same result.
  wide[7]->currentLevel = -1;
  EXPECT_EQ(TDevModel::ReadBusCurrent(wide), -1);
  EXPECT_EQ(TDevModel::ReadBusCurrent({}), -1);

  // A pin's sub-wire before its wire; a pin on neither keeps its input level.
  TModelPin* a = d.Pin("A", 0);
  TModelPin* b = d.Pin("B", 0);
  TModelPin* c = d.Pin("C", 0);
  CWire* outer = d.doc.AddWire();
  CWire* inner = d.doc.AddWire();
  outer->AddModelPin(a);
  outer->AddModelPin(b);
  // Pin a now has two sources that disagree, the sub-wire at 1 and the outer wire at 0. Pin b sees
  // the outer wire alone, and c is on no wire.
  a->subWire = inner;
  outer->logicState = 0;
  inner->logicState = 1;
  c->logicLevel = 1;
  std::vector<TModelPin*> word{a, b, c};
  // a contributes 1, b 0 and c 4, so the word is 5. Reading also stores the wire levels in the
  // pins, which the next two lines check.
  EXPECT_EQ(PinsToWordValue(word), 0b101);
  EXPECT_EQ(a->logicLevel, 1);
  EXPECT_EQ(b->logicLevel, 0);
  inner->logicState = -1;
  EXPECT_EQ(PinsToWordValue(word), -1);
  EXPECT_EQ(PinsToWordValue({}), -1);
  a->subWire = nullptr;
}

TEST(DigitalModelBuses, InputCountsStrengthsAndInversion) {
  Device d;
  for (std::int16_t level : {1, 0, -1, -2})
    d.Pin("I" + std::to_string(level), 0)->logicLevel = level;
  TModelPin* out = d.Pin("O", 1);
  // The output is at 1 too but must stay out of the input counts, or ones would be 2.
  out->logicLevel = 1;
  int ones = 0, zeros = 0, others = 0;
  d.model->CountInputLevels(ones, zeros, others);
  EXPECT_EQ(ones, 1);
  EXPECT_EQ(zeros, 1);
  // Unknown and undriven inputs are counted together.
  EXPECT_EQ(others, 2);

  // Inverted pins read and write through LogicNot; unknowns stay unknown.
  struct Case {
    std::int32_t level;
    int inverted;
    // One expected value serves both ways, since inversion does the same to a level read and to a
    // level written.
    std::int32_t read;
  } cases[] = {{1, 0, 1}, {1, 1, 0}, {0, 1, 1}, {-1, 1, -1}, {-2, 1, -2}};
  for (const Case& c : cases) {
    TModelPin pin;
    pin.isInverted = c.inverted;
    pin.logicLevel = static_cast<std::int16_t>(c.level);
    EXPECT_EQ(TDevModel::ReadInput(pin), c.read);
    TDevModel::SetOutput(pin, c.level, 2);
    EXPECT_EQ(pin.outputLevel, c.read);
    EXPECT_EQ(pin.outputStrength, 2);
  }
  // The lookup ignores case, so i1 finds the pin I1. A name that is not there reads as -1, just
  // like an unknown level.
  EXPECT_EQ(d.model->ReadInputByName("i1"), 1);
  EXPECT_EQ(d.model->ReadInputByName("nothing"), -1);

  // The strongest input: a pin with a sub-wire takes the sub-wire's strength.
  TModelPin* bi = d.Pin("BI", 2);
  CWire* inner = d.doc.AddWire();
  inner->logicStrength = 3;
  bi->subWire = inner;
  out->logicStrength = 4;  // an output: not counted
  EXPECT_EQ(d.model->MaxInputStrength(), 3);
  EXPECT_EQ(bi->logicStrength, 3);
  // MaxWireStrength takes the list as given, whatever the pins' directions, so the output's 4
  // counts here. An empty list gives 0.
  EXPECT_EQ(CDigitalModel::MaxWireStrength(std::vector<TModelPin*>{out, bi}), 4);
  EXPECT_EQ(CDigitalModel::MaxWireStrength({}), 0);
  bi->subWire = nullptr;
}

// ---- fan-out ----------------------------------------------------------------------------------

// A 7400 named U1 whose outputs each drive loads of other digital models.
struct FanOut {
  // The limits are 0.4 mA sourced at a high level and 16 mA sunk at a low level; the tests below
  // choose their loads around these two.
  FanOut() {
    d.model->modelname = "7400";
    d.model->refname = "U1";
    d.model->SetIoh("-0.4m");
    d.model->SetIol("16m");
  }
  // An output on a wire with that many loads.
  void Output(int loads, const char* iih, const char* iil) {
    TModelPin* out = d.Pin("Y" + std::to_string(d.model->pins.GetSize()), 1);
    CWire* wire = d.doc.AddWire();
    wire->AddModelPin(out);
    for (int i = 0; i < loads; ++i) {
      // Each load is a model of its own with one input, since the input currents belong to the
      // model and are reached through the pin's owner. Moving the unique_ptr later keeps the
      // address, so that owner pointer stays valid.
      auto load = std::make_unique<TDevModel>();
      load->SetIih(iih);
      load->SetIil(iil);
      auto* in = new TModelPin;
      in->direction = 0;
      in->owner = load.get();
      in->Retain();
      load->pins.Add(in);
      wire->AddModelPin(in);
      loads_.push_back(std::move(load));
    }
  }
  Device d;
  // Keeps the load models alive while the wires refer to their pins. Declared after the device, it
  // is destroyed before it.
  std::vector<std::unique_ptr<TDevModel>> loads_;
};

TEST(DigitalModelFanOut, TheSecondOutputComparesTheLoadsOfBoth) {
  FanOut f;
  // Six loads of 40 uA take 240 uA, below the limit of 400. With the second output the sum is 480
  // uA, the 0.000480 in the message.
  f.Output(6, "40u", "0");
  f.Output(6, "40u", "0");
  EXPECT_TRUE(f.d.model->CheckFanOut());
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Fan out violation device 7400, name=U1: Ioh: 0.000400, "
                                     "cannot source 0.000480.\n Continue?"});
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::YesNo);
  // Without a scripted No the run goes on. CheckFanOut returns true because a violation was found,
  // whatever the answer.
  EXPECT_FALSE(f.d.doc.m_logic.RunAbortFlag);
}

TEST(DigitalModelFanOut, SinkingTooMuchAsksAboutIol) {
  FanOut f;
  // Eleven loads of 1.6 mA make 17.6 mA against 16 mA. The high-level current is zero, so the
  // question about Ioh does not come up.
  f.Output(11, "0", "-1.6m");
  EXPECT_TRUE(f.d.model->CheckFanOut());
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Fan out violation device 7400, name=U1: Iol: 0.016000, "
                                     "cannot sink 0.017600.\n Continue?"});
}

TEST(DigitalModelFanOut, NoToTheFirstQuestionAbortsAndSkipsTheSecond) {
  FanOut f;
  // Both limits are broken, 440 uA against 400 and 17.6 mA against 16, so without the No there
  // would be a second question.
  f.Output(11, "40u", "-1.6m");
  Messages().Script({platform::Answer::No});
  EXPECT_TRUE(f.d.model->CheckFanOut());
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_NE(Messages().Last().text.find("Ioh"), std::string::npos);
  EXPECT_TRUE(f.d.doc.m_logic.RunAbortFlag);
}

TEST(DigitalModelFanOut, LightLoadsAskNothing) {
  FanOut f;
  // 200 uA and 8 mA are within both limits.
  f.Output(5, "40u", "-1.6m");
  EXPECT_FALSE(f.d.model->CheckFanOut());
  EXPECT_TRUE(Messages().messages.empty());
}

// ---- power ------------------------------------------------------------------------------------

TEST(DigitalModelPower, LibraryFamilies) {
  // Case does not matter, and a name that contains CMOS or TTL is sorted by that word. Other known
  // names such as hct and LS are recognised as they are. Anything else, the empty name included,
  // falls back to TTL with a message.
  struct Case {
    const char* name;
    LibraryFamily family;
    bool message;
  } cases[] = {
      {"hct", LibraryFamily::kCMOS, false},    {"Advanced CMOS", LibraryFamily::kCMOS, false},
      {"MYCMOS", LibraryFamily::kCMOS, false}, {"LS", LibraryFamily::kTTL, false},
      {"LOWTTL", LibraryFamily::kTTL, false},  {"standard ttl", LibraryFamily::kTTL, false},
      {"XYZ", LibraryFamily::kTTL, true},      {"", LibraryFamily::kTTL, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Messages().Clear();
    EXPECT_EQ(CDigitalModel::ClassifyLibraryFamily(c.name), c.family);
    EXPECT_EQ(Messages().messages.size(), c.message ? 1u : 0u);
  }
  Messages().Clear();
  CDigitalModel::ClassifyLibraryFamily("XYZ");
  EXPECT_EQ(Messages().Last().text,
            "Library XYZ is not known.  It is assumed to be a TTL type for power calculation.  "
            "If you wish to change this for future power calculations, then append CMOS to the "
            "library name.");
}

TEST(DigitalModelPower, StaticDynamicAndTotal) {
  Device d;
  d.model->libraryName = "HC";
  d.model->SetStaticI("1u");
  d.model->SetCPD("20p");
  TModelPin* out = d.Pin("Y", 1);
  d.Pin("A", 0);
  CWire* wire = d.doc.AddWire();
  wire->AddModelPin(out);
  std::vector<std::unique_ptr<TDevModel>> loads;
  for (int i = 0; i < 2; ++i) {
    loads.push_back(std::make_unique<TDevModel>());
    loads.back()->SetCapIn("5p");
    auto* in = new TModelPin;
    in->direction = 0;
    in->owner = loads.back().get();
    in->Retain();
    loads.back()->pins.Add(in);
    wire->AddModelPin(in);
  }
  // An analog part on the wire loads nothing.
  CBehavior resistor;
  CBehPin resistorPin("1");
  resistorPin.owner = &resistor;
  wire->AddModelPin(&resistorPin);
  d.model->pinChangeCount = 100;
  d.model->evaluationCount = 200;
  // Two inputs of 5 pF hang on the single output, so the average per output is 10 pF.
  EXPECT_DOUBLE_EQ(d.model->GetAverageLoadCapacitance(), 10e-12);

  d.model->libraryClass = 1;
  double staticPower = -1, factor = -1, total = -1;
  // The time is in ticks, so 10,000,000 make 1 ms. At 5 V the static part is 1 uA x 5 = 5 uW, and
  // the factor is (20 pF + 10 pF) x 25 = 7.5e-10. Dynamic energy is 20 pF x 25 x 200 evaluations
  // plus 10 pF x 25 x 100 pin changes, 1.25e-7 J, or 125 uW over 1 ms, which makes 130 uW in
  // total.
  d.model->EstimatePower(staticPower, factor, total, 10'000'000);
  EXPECT_NEAR(staticPower, 5e-6, 1e-12 * 5e-6);
  EXPECT_NEAR(factor, 7.5e-10, 1e-12 * 7.5e-10);
  EXPECT_NEAR(total, 1.3e-4, 1e-12 * 1.3e-4);
  // A run of no length has no rate to divide by, so the total is the static part alone.
  d.model->EstimatePower(staticPower, factor, total, 0);
  EXPECT_NEAR(total, 5e-6, 1e-18);

  // Library class 0 has no dynamic part: the factor is 0 and the total equals the static power,
  // despite the counted changes.
  d.model->libraryClass = 0;
  d.model->EstimatePower(staticPower, factor, total, 10'000'000);
  EXPECT_EQ(factor, 0.0);
  EXPECT_EQ(total, staticPower);

  d.model->libraryClass = 2;
  // For class 2 EstimatePower leaves the static power and the total as they were, so a caller has
  // to set them beforehand.
  staticPower = factor = total = -1;
  d.model->EstimatePower(staticPower, factor, total, 10'000'000);
  EXPECT_EQ(staticPower, -1);
  EXPECT_EQ(total, -1);
  EXPECT_TRUE(Messages().messages.empty());  // "HC" is known
}

// ---- defects and the model form -------------------------------------------------------------

// A view that records the step timer it is asked to start.
class RecordingView final : public CCktView {
 public:
  using CCktView::CCktView;
  // Recording instead of starting a timer lets a test see both how often and with which run mode
  // the step was armed.
  void ArmLogicStep(int runMode) override { armed.push_back(runMode); }
  std::vector<int> armed;
};

struct Forms {
  Forms() {
    // The current document is global state that points into this object, so the destructor must
    // clear it; its body runs before the members are destroyed.
    Context().currentDocument = &d.doc;
    d.doc.SetPassword("Secret");
    d.doc.isPasswordEnabled = 1;
    for (const char* name : {"A", "B", "Y"}) d.Pin(name, 1);
  }
  ~Forms() { Context().currentDocument = nullptr; }
  Device d;
  testing::ScriptedBehaviorDialogs dialogs;
};

TEST(DigitalModelDefects, AWrongPasswordOpensNothing) {
  Forms f;
  // One letter more than the real password, so the refusal is not about upper and lower case.
  f.dialogs.passwords = {std::string("secrets")};
  f.d.model->EditDefects();
  EXPECT_EQ(f.dialogs.passwordDialogs, 1);
  EXPECT_EQ(f.dialogs.digitalDefectsDialogs, 0);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Password is incorrect."});
  EXPECT_FALSE(f.d.doc.m_bPasswordGiven);
}

TEST(DigitalModelDefects, ThePasswordInAnyCaseOpensTheFormAndOkTakesTheClonesForcedValues) {
  Forms f;
  f.dialogs.passwords = {std::string("sECRET")};
  f.dialogs.editDigitalDefects = [](DeviceDefectsEdit& edit) {
    // The form works on a clone of the model. What it writes there reaches the real model when the
    // callback returns true.
    auto* clone = dynamic_cast<CDigitalModel*>(edit.pinOwner);
    EXPECT_NE(clone, nullptr);
    EXPECT_TRUE(edit.passwordEntered);
    TModelPin* b = clone->GetLogicPin(1);
    b->forcedGiven = 1;
    b->forcedLevel = 1;
    b->forcedStrength = 2;
    // These two are not pin data and travel in the edit record: the first ends up in the model's
    // useFaults, the second in the document's isPasswordEnabled.
    edit.useDefects = true;
    edit.passwordEnabled = false;
    return true;
  };
  f.d.model->EditDefects();
  EXPECT_EQ(f.dialogs.digitalDefectsDialogs, 1);
  EXPECT_EQ(f.dialogs.defectsDialogs, 0);  // not the analog form
  EXPECT_TRUE(Messages().messages.empty());
  const TModelPin* b = f.d.model->GetLogicPin(1);
  EXPECT_EQ(b->forcedGiven, 1);
  EXPECT_EQ(b->forcedLevel, 1);
  EXPECT_EQ(b->forcedStrength, 2);
  EXPECT_EQ(f.d.model->GetLogicPin(0)->forcedGiven, 0);
  EXPECT_EQ(f.d.model->useFaults, 1);
  EXPECT_EQ(f.d.doc.isPasswordEnabled, 0);
  EXPECT_EQ(f.d.doc.m_bPasswordGiven, 1);

  // Unlocked now: no second question; Cancel changes nothing.
  f.dialogs.editDigitalDefects = [](DeviceDefectsEdit& edit) {
    static_cast<CDigitalModel*>(edit.pinOwner)->GetLogicPin(1)->forcedGiven = 0;
    return false;
  };
  // The protection is switched on again, but the document remembers that the password was given,
  // so the dialog count stays at 1.
  f.d.doc.isPasswordEnabled = 1;
  f.d.model->EditDefects();
  EXPECT_EQ(f.dialogs.passwordDialogs, 1);
  EXPECT_EQ(f.d.model->GetLogicPin(1)->forcedGiven, 1);
}

TEST(DigitalModelForm, OkCopiesTheCloneWhileTheRunPausesAndTheTimerComesBack) {
  Forms f;
  RecordingView view(&f.d.doc);
  f.d.doc.AddView(&view);
  CPart part(&f.d.doc);
  part.SetRefName("U1");
  f.d.doc.m_logicRunSpeed = 1;
  f.d.model->devID = "old";
  // A value no run mode here uses, so a callback that was not called would be noticed.
  int modeDuringForm = -1;
  f.dialogs.editDigitalModel = [&](DigitalModelEdit& edit) {
    // The run speed must read 0 while the form is open, so that no logic step works on the model
    // being edited.
    modeDuringForm = f.d.doc.m_logicRunSpeed;
    EXPECT_NE(edit.model, f.d.model.get());
    EXPECT_EQ(edit.refName, "U1");
    edit.model->devID = "new";
    edit.model->SetIoh("-1m");
    edit.refName = "U7";
    return true;
  };
  bool changed = false;
  f.d.model->EditProperties(&f.d.doc, &part, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(modeDuringForm, 0);
  EXPECT_EQ(f.d.model->devID, "new");
  EXPECT_EQ(f.d.model->Ioh.GetText(), "-1m");
  EXPECT_EQ(part.GetRefName(), "U7");
  // The model takes the clone's data but must keep its own part and document.
  EXPECT_EQ(f.d.model->part, &part);
  EXPECT_EQ(f.d.model->GetDocument(), &f.d.doc);
  EXPECT_EQ(f.d.doc.m_bWiresDirty, 1);
  EXPECT_TRUE(f.d.doc.IsModified());
  EXPECT_EQ(f.d.model->spareFlag, 1);
  EXPECT_EQ(f.d.doc.m_logicRunSpeed, 1);
  // The old speed comes back and the timer is armed once with it; without this the run would stay
  // stopped after the form.
  EXPECT_EQ(view.armed, std::vector<int>{1});
  // The view and the part are locals that are destroyed before the document and the model, so both
  // links to them are cut here.
  f.d.doc.RemoveView(&view);
  f.d.model->part = nullptr;
}

TEST(DigitalModelForm, CancelChangesNothingInTheModel) {
  // A stopped run must stay stopped, with no timer armed, while speed 2 has to be restored and
  // armed again even after Cancel.
  for (int runMode : {0, 2}) {
    SCOPED_TRACE(runMode);
    Forms f;
    RecordingView view(&f.d.doc);
    f.d.doc.AddView(&view);
    f.d.doc.m_logicRunSpeed = runMode;
    f.d.model->devID = "old";
    f.dialogs.editDigitalModel = [](DigitalModelEdit& edit) {
      edit.model->devID = "new";
      // The clone has pins of its own, so renaming one must leave the model's pin A alone.
      edit.model->GetLogicPin(0)->name = "Z";
      return false;
    };
    // Starts as true so that the false written on Cancel can be seen. The call also passes no
    // part.
    bool changed = true;
    f.d.model->EditProperties(&f.d.doc, nullptr, changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(f.d.model->devID, "old");
    EXPECT_EQ(f.d.model->GetLogicPin(0)->name, "A");
    EXPECT_EQ(f.d.doc.m_bWiresDirty, 0);
    EXPECT_FALSE(f.d.doc.IsModified());
    EXPECT_EQ(f.d.doc.m_logicRunSpeed, runMode);
    EXPECT_EQ(view.armed, runMode == 2 ? std::vector<int>{2} : std::vector<int>{});
    f.d.doc.RemoveView(&view);
  }
}

// ---- the document's logic lists --------------------------------------------------------------

TEST(LogicRunLists, AQueuedWireOrModelIsListedOnceAndLeavesWhenItGoes) {
  CCktDoc doc;
  std::vector<CWire*> wires;
  // Queued in two passes, each wire is offered twice, and the second pass must neither repeat nor
  // reorder anything.
  for (int i = 0; i < 1500; ++i) wires.push_back(doc.AddWire());
  for (int pass = 0; pass < 2; ++pass)
    for (CWire* wire : wires) doc.AddPendingDevice(wire);
  // No limit, no repeats, in the order queued.
  EXPECT_EQ(doc.m_pendingDigitalDevices, wires);

  // This wire belongs to the test and not to the document, so it can be destroyed while queued; it
  // has to take itself off the list.
  auto gone = std::make_unique<CWire>(&doc);
  doc.AddPendingDevice(gone.get());
  gone.reset();
  EXPECT_EQ(doc.m_pendingDigitalDevices.size(), 1500u);
  doc.ClearPendingWires();
  EXPECT_TRUE(doc.m_pendingDigitalDevices.empty());
  // Clearing must also undo the mark on each wire, otherwise a wire queued before could not be
  // queued again.
  doc.AddPendingDevice(wires[3]);
  EXPECT_EQ(doc.m_pendingDigitalDevices, std::vector<CWire*>{wires[3]});

  auto a = std::make_unique<TDevModel>();
  auto b = std::make_unique<TDevModel>();
  for (CBehavior* model : {static_cast<CBehavior*>(a.get()), static_cast<CBehavior*>(b.get()),
                           static_cast<CBehavior*>(a.get())})
    doc.AddToEvalList(model);
  EXPECT_EQ(doc.m_evalList, (std::vector<CBehavior*>{a.get(), b.get()}));
  // A clone is not listed because its source is.
  std::unique_ptr<CElementInList> clone(a->Clone());
  doc.AddToEvalList(static_cast<CBehavior*>(clone.get()));
  EXPECT_EQ(doc.m_evalList.size(), 3u);
  // Destroying a listed model removes its entry and keeps the order of the rest.
  a.reset();
  EXPECT_EQ(doc.m_evalList,
            (std::vector<CBehavior*>{b.get(), static_cast<CBehavior*>(clone.get())}));
  doc.ClearEvalList();
  doc.AddToEvalList(b.get());
  EXPECT_EQ(doc.m_evalList, std::vector<CBehavior*>{b.get()});
}

// Wires and models hold a pointer back to the document that lists them. The document must reset it
// when it goes, or their later destruction would reach into a document that no longer exists.
TEST(LogicRunLists, ListedWiresAndModelsOutliveTheirDocument) {
  auto model = std::make_unique<TDevModel>();
  auto wire = std::make_unique<CWire>();
  {
    CCktDoc doc;
    doc.AddToEvalList(model.get());
    doc.AddPendingDevice(wire.get());
    // An event is still waiting when the document is destroyed, and it has no pin.
    doc.GetEventList().Post(CLogicEvent{1, nullptr, 3, 5});
  }
  EXPECT_EQ(model->evalQueuedIn, nullptr);
  EXPECT_EQ(wire->pendingIn, nullptr);
}

}  // namespace
}  // namespace skemora
