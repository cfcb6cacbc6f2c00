// The document's logic run over the gate models: the step through the event list, the settling
// with its 100-pass question, the reset, the pending-device evaluation and port events.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "LogicCircuit.h"
#include "platform/TestSupport.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::Answer;
using platform::testing::Messages;
using testing::LogicCircuit;
using testing::Stimulus;

// Compared as a whole string with the recorded messages, so the two spaces after the full stop
// count.
constexpr const char* kTooManyPasses = "Over 100 iterations to determine state.  Abort Simulation?";

// Counts its resets and evaluations; with input pins it is evaluated at a schedule restart.
class CountingModel final : public TDevModel {
 public:
  // Keeps the flag of each call, so the vector's size tells how often the model was reset and its
  // content in which way.
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override {
    TDevModel::Reset(doc, dc, noQueue);
    resets.push_back(noQueue);
  }
  void Evaluate(CCktDoc*, QPainter*) override { ++evaluations; }
  bool HasInputPins() const override { return readsPins; }
  std::vector<bool> resets;
  int evaluations = 0;
  bool readsPins = false;
};

// A port with two output pins: its value's bits 0 and 1 drive them.
class PortDouble final : public TDevModel {
 public:
  // Each pin is retained and added to the model's list, and the index that Add returns is stored
  // back in the pin.
  PortDouble() {
    for (int i = 0; i < 2; ++i) {
      auto* pin = new TModelPin;
      pin->name = "P" + std::to_string(i);
      pin->ordinal = i;
      pin->active = 1;
      pin->pinClass = 2;
      pin->direction = 1;
      pin->owner = this;
      pin->Retain();
      pin->SetListIndex(pins.Add(pin));
    }
  }
  bool IsPortLike() const override { return true; }
  bool DrivesPort() const override { return drives; }
  // The present and the applied value are separate fields so that a test can tell which of the two
  // a report carried.
  std::int64_t GetPortValue() const override { return present; }
  std::int64_t GetAppliedValue() const override { return applied; }
  std::int32_t GetPortStrength() const override { return 3; }
  bool IsPortInverted() const override { return inverted; }
  // Sets current and stored level together, so no change is left waiting on the pins. A value of 5
  // (binary 101) gives P0 1 and P1 0; bit 2 has no pin and remains only in present.
  void SetPinsFromValue(std::int64_t value) override {
    present = value;
    for (std::size_t i = 0; i < LogicPins().size(); ++i) {
      TModelPin* pin = LogicPins()[i];
      pin->currentLevel = pin->storedLevel = static_cast<std::int32_t>((value >> i) & 1);
      pin->currentStrength = pin->storedStrength = 3;
    }
  }
  void Evaluate(CCktDoc*, QPainter*) override {}
  bool drives = true;
  bool inverted = true;
  std::int64_t present = 0, applied = 0;
};

// A probed subcircuit's document: its wires belong to the parent circuit.
class ProbedSubcircuitDoc final : public CCktDoc {
 public:
  // The one difference from a plain document; the port event test uses it to show that such a
  // document runs its logic but reports no port changes.
  bool WiresBelongToParent() const override { return true; }
};

// The kind is left at its default, an ordinary pin change; the port event test sets kind and
// portValue itself afterwards.
CLogicEvent PinEvent(TModelPin* pin, std::int64_t time, std::int32_t level) {
  CLogicEvent event;
  event.pin = pin;
  event.time = time;
  event.level = level;
  event.strength = 3;
  return event;
}

// LogicCircuit sets logic mode, a step interval of 200 ticks and a control that records the events
// fired. Tests that loop over cases mostly build a LogicCircuit of their own, so that no state
// passes from one case to the next.
class LogicRun : public ::testing::Test {
 protected:
  LogicCircuit c;
  CCktDoc& doc = c.doc;
};

// ---- stepping -------------------------------------------------------------------------------

TEST_F(LogicRun, AStepAppliesTheEventsUpToItsTargetAndEvaluatesAGateOncePerTime) {
  // A changes at the first step's target, B one tick later; both fall together at 500.
  Stimulus* a = c.Source("A", 1, {{200, 1}, {500, 0}});
  Stimulus* b = c.Source("B", 1, {{201, 1}, {500, 0}});
  // The output is 1 only while both inputs are, and follows them 100 ticks later.
  CDigitalModel* gate = c.Gate(65, "U1", 100);
  CWire* wa = c.Join({a->Out(0), LogicCircuit::Pin(gate, "A")});
  CWire* wb = c.Join({b->Out(0), LogicCircuit::Pin(gate, "B")});
  CWire* wy = c.Join({LogicCircuit::Pin(gate, "Y")});
  doc.ResetDigitalSimulation(0);

  struct Step {
    std::int64_t time;
    std::int32_t a, b, y;
    int evaluations;  // of the gate since the reset
  };
  // Output changes that fall due within a step are applied in the same step. In the third row both
  // inputs drop at 500, the output is due at 500 + 100 = 600, and as 600 is the target it is
  // already 0 when the step ends.
  const Step steps[] = {
      {200, 1, 0, 0, 1},  // the event at the target is taken, the one a tick later waits
      {400, 1, 1, 1, 2},  // B at 201, the output 100 ticks later at 301
      {600, 0, 0, 0, 3},  // two changes at 500: one evaluation
      {800, 0, 0, 0, 3},  // nothing due: the time moves on
  };
  // The reset has evaluated the gate as well, so the count is taken from here.
  const int base = gate->evaluationCount;
  for (const Step& s : steps) {
    doc.AdvanceTime();
    SCOPED_TRACE(s.time);
    EXPECT_EQ(doc.m_logicTime, s.time);
    EXPECT_EQ(wa->logicState, s.a);
    EXPECT_EQ(wb->logicState, s.b);
    EXPECT_EQ(wy->logicState, s.y);
    EXPECT_EQ(gate->evaluationCount - base, s.evaluations);
    // A finished step leaves no work behind in either list; leftovers would be evaluated again in
    // the next step and spoil the counts.
    EXPECT_TRUE(doc.m_pendingDigitalDevices.empty());
    EXPECT_TRUE(doc.m_evalList.empty());
  }
  // One view update per step with the time reached, also for the last step, in which nothing
  // changed.
  EXPECT_EQ(c.events.digitalViewTimes, (std::vector<double>{200, 400, 600, 800}));
  EXPECT_TRUE(Messages().messages.empty());
}

// A fractional interval loses its fraction and is not rounded: 12.9 moves the time to 12, so an
// event at 13 stays in the list, while 13.0 reaches it.
TEST_F(LogicRun, TheStepIntervalIsAWholeNumberOfTicks) {
  struct Case {
    const char* name;
    CValue interval;
    std::int64_t time;  // after the step from 0
    std::int32_t level;
  };
  CValue zero(kTypeInteger, -1), real(kTypeReal, -1), exact(kTypeReal, -1);
  zero.SetInteger(0);
  real.SetReal(12.9);
  exact.SetReal(13.0);
  const Case cases[] = {
      {"0 processes what is due now and keeps the time", zero, 0, 1},
      {"12.9 advances 12", real, 12, 0},
      {"13.0 takes the event at 13", exact, 13, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LogicCircuit run;
    Stimulus* s = run.Source("S", 1, {});
    CWire* w = run.Join({s->Out(0)});
    run.doc.ResetDigitalSimulation(0);
    // Posted after the reset, which empties the event list. The event lies at 0 for the zero
    // interval, where it is due at once, and at 13 for the two others.
    run.doc.GetEventList().Post(PinEvent(s->Out(0), k.interval.GetInteger() == 0 ? 0 : 13, 1));
    run.doc.m_stepInterval = k.interval;
    run.doc.AdvanceTime();
    EXPECT_EQ(run.doc.m_logicTime, k.time);
    EXPECT_EQ(w->logicState, k.level);
    // The view is told once even when the interval is 0 and the time has not moved.
    ASSERT_EQ(run.events.digitalViewTimes.size(), 1u);
    EXPECT_EQ(run.events.digitalViewTimes[0], static_cast<double>(k.time));
  }
}

TEST_F(LogicRun, AStepWaitsForTheSelectionToolAndFinishesAPendingEdit) {
  testing::CountingCktView view(&doc);
  doc.AddView(&view);
  Stimulus* s = c.Source("S", 1, {{100, 1}});
  CWire* w = c.Join({s->Out(0)});
  doc.ResetDigitalSimulation(0);

  // With edit kind 3 the step returns without touching anything: the time, the wire, the pending
  // edit and the event at 100 all stay as they were.
  doc.m_nEditKind = 3;
  doc.m_bEditPending = 1;
  doc.AdvanceTime();
  EXPECT_EQ(doc.m_logicTime, 0);
  EXPECT_EQ(w->logicState, 0);
  EXPECT_EQ(view.finishedEdits, 0);
  EXPECT_TRUE(c.events.digitalViewTimes.empty());
  EXPECT_EQ(doc.GetEventList().GetCount(), 1u);

  // With another edit kind the pending edit is finished first, exactly once, and the same call
  // then makes the whole step to 200, taking the event at 100.
  doc.m_nEditKind = 4;
  doc.AdvanceTime();
  EXPECT_EQ(view.finishedEdits, 1);
  EXPECT_EQ(doc.m_logicTime, 200);
  EXPECT_EQ(w->logicState, 1);
  // The view is a local of this test and is destroyed before the fixture's document, which must
  // not keep a pointer to it.
  doc.RemoveView(&view);
}

TEST_F(LogicRun, AStepPastTheEndOfTimeStopsTheRunAndKeepsTheTime) {
  Stimulus* s = c.Source("S", 1, {});
  c.Join({s->Out(0)});
  doc.ResetDigitalSimulation(0);
  // A step of 200 from here would end at 2^63 + 100, beyond the largest 64-bit value 2^63 - 1, so
  // the sum must be checked before it is stored. The refused step shows a message, sets the run
  // speed to 0 and updates no view.
  const std::int64_t late = std::numeric_limits<std::int64_t>::max() - 99;  // 2^63 - 100
  doc.m_logicTime = late;
  doc.m_logicRunSpeed = 1;
  doc.AdvanceTime();
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Maximum time exceeded"});
  EXPECT_EQ(doc.m_logicTime, late);
  EXPECT_EQ(doc.m_logicRunSpeed, 0);
  EXPECT_TRUE(c.events.digitalViewTimes.empty());
}

// ---- settling -------------------------------------------------------------------------------

TEST_F(LogicRun, AnInverterOnItsOwnInputAsksAfter100PassesAndNoCountsAgain) {
  // The question's answers, and how many evaluations of the inverter came before the Yes: 100
  // passes before the first question; after a No the pass it interrupted, then 100 more.
  struct Case {
    std::vector<Answer> answers;
    int evaluations;
  };
  const Case cases[] = {{{Answer::Yes}, 100}, {{Answer::No, Answer::Yes}, 201}};
  for (const Case& k : cases) {
    LogicCircuit run;
    // Without a delay each evaluation changes the inverter's own input again at the same time, so
    // the settling has no end of its own.
    CDigitalModel* inv = run.Gate(61, "U1", 0);
    run.Join({LogicCircuit::Pin(inv, "In"), LogicCircuit::Pin(inv, "Y")});
    // Scripted before the reset, because the questions already come up while the reset settles the
    // circuit.
    for (Answer a : k.answers) Messages().Script({a});
    run.doc.ResetDigitalSimulation(0);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>(k.answers.size(), kTooManyPasses));
    EXPECT_EQ(inv->evaluationCount, k.evaluations);
    EXPECT_TRUE(run.doc.m_logic.RunAbortFlag);
    // The Yes leaves the abort flag set. The next UpdateDigitalState reports it by returning false
    // and clears it, so one abort is reported once.
    EXPECT_FALSE(run.doc.UpdateDigitalState());
    EXPECT_FALSE(run.doc.m_logic.RunAbortFlag);
    // The messages are shared by all cases; without this the next case would count the questions
    // of this one too.
    Messages().Clear();
  }
}

TEST_F(LogicRun, YesInTheMiddleOfAStepStopsAtThatEventsTimeAndKeepsTheLaterEvents) {
  // A NAND on its own output, enabled at 300 by the stimulus: with no delay it never settles.
  Stimulus* enable = c.Source("EN", 1, {{300, 1}, {900, 0}});
  // While the enable input is 0 the output is a stable 1 whatever the other input does, so the
  // reset settles without a question. At 1 the gate inverts its own output.
  CDigitalModel* nand = c.Gate(58, "U1", 0);
  c.Join({enable->Out(0), LogicCircuit::Pin(nand, "A")});
  c.Join({LogicCircuit::Pin(nand, "Y"), LogicCircuit::Pin(nand, "B")});
  doc.ResetDigitalSimulation(0);
  EXPECT_TRUE(Messages().messages.empty());
  doc.m_logicRunSpeed = 1;
  // To 200: the enabling event at 300 is not yet due and the run goes on undisturbed.
  doc.AdvanceTime();
  EXPECT_EQ(doc.m_logicTime, 200);
  Messages().Script({Answer::Yes});
  // This step aims at 400 but is aborted while settling the event at 300. The time therefore stays
  // at 300, the view is told 300, and the run speed drops to 0.
  doc.AdvanceTime();
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kTooManyPasses});
  EXPECT_EQ(doc.m_logicTime, 300);
  EXPECT_EQ(doc.m_logicRunSpeed, 0);
  EXPECT_TRUE(doc.m_logic.RunAbortFlag);
  EXPECT_EQ(c.events.digitalViewTimes, (std::vector<double>{200, 300}));
  const CLogicEvent* head = doc.GetEventList().GetHead();
  ASSERT_NE(head, nullptr);
  bool later = false;
  // Other events may be pending beside it, so the whole list is searched for the stimulus's own
  // change at 900.
  for (const CLogicEvent& e : doc.GetEventList().GetEvents())
    later = later || (e.pin == enable->Out(0) && e.time == 900);
  EXPECT_TRUE(later);
  EXPECT_FALSE(doc.UpdateDigitalState());
  EXPECT_FALSE(doc.m_logic.RunAbortFlag);
}

// ---- reset ----------------------------------------------------------------------------------

TEST_F(LogicRun, TheResetStartsAgainAtTimeZeroWithEveryModelResetAndEvaluatedOnce) {
  // A source held at 0 into three inverters without delay.
  Stimulus* s = c.Source("S", 1, {{100, 1}});
  // readsPins stays false here: the reset evaluates the model even without input pins, unlike a
  // schedule restart.
  auto* counting = c.Add(new CountingModel, "C1");
  std::vector<CWire*> chain{c.Join({s->Out(0)})};
  for (int i = 0; i < 3; ++i) {
    CDigitalModel* inv = c.Gate(61, "U" + std::to_string(i), 0);
    // Each inverter reads the last wire of the chain and drives a new one, so chain holds the
    // source's wire followed by the three outputs.
    chain.back()->AddModelPin(LogicCircuit::Pin(inv, "In"));
    chain.push_back(c.Join({LogicCircuit::Pin(inv, "Y")}));
  }
  // Two steps, a run speed, a pending wire and an extra event at 5000 leave traces of a run that
  // the reset has to remove.
  doc.ResetDigitalSimulation(0);
  doc.AdvanceTime();
  doc.AdvanceTime();
  doc.m_logicRunSpeed = 1;
  doc.AddPendingDevice(chain[0]);
  doc.GetEventList().Post(PinEvent(s->Out(0), 5000, 1));

  struct Case {
    std::int16_t loading;
    bool noQueue;
  };
  // The models' Reset gets noQueue true when the argument is 0 and false when it is 1; everything
  // else must come out the same.
  for (const Case& k : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(k.loading);
    counting->resets.clear();
    counting->evaluations = 0;
    doc.ResetDigitalSimulation(k.loading);
    EXPECT_EQ(doc.m_logicTime, 0);
    EXPECT_EQ(doc.m_logicRunSpeed, 0);
    // Only the stimulus's own table is pending again.
    ASSERT_EQ(doc.GetEventList().GetCount(), 1u);
    // The stimulus posts its row at 100 again from its own Reset. The list is thus emptied before
    // the models are reset, otherwise this event would be lost or the one at 5000 would remain.
    EXPECT_EQ(doc.GetEventList().GetHead()->time, 100);
    EXPECT_TRUE(doc.m_pendingDigitalDevices.empty());
    EXPECT_EQ(counting->resets, std::vector<bool>{k.noQueue});
    EXPECT_EQ(counting->evaluations, 1);
    // The source's 0 passes all three inverters within the reset itself, as they have no delay: 0,
    // 1, 0, 1, with no step taken.
    std::vector<std::int32_t> levels;
    for (CWire* w : chain) levels.push_back(w->logicState);
    EXPECT_EQ(levels, (std::vector<std::int32_t>{0, 1, 0, 1}));
  }
}

TEST_F(LogicRun, TheResetReportsEachPortLikePartButTheUnreportedKind) {
  struct Case {
    const char* name;
    bool drives;
    int deviceType;
    std::vector<std::string> events;
  };
  // A report carries the low 16 bits of the value: the applied 0x12345 is cut to 0x2345, which is
  // 9029. The present 0x10 fits and arrives as 16.
  const Case cases[] = {
      {"a driving port sends its applied value", true, 0, {"P1 1 9029 1 3 1"}},
      {"a reading port sends its present value", false, 0, {"P1 0 16 1 3 0"}},
      {"the kind 108 is not reported", true, 108, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LogicCircuit run;
    auto* port = run.Add(new PortDouble, "P1");
    port->drives = k.drives;
    port->deviceType = k.deviceType;
    // The two values differ, so reporting the wrong one would show in the text.
    port->applied = 0x12345;
    port->present = 0x10;
    run.doc.ResetDigitalSimulation(0);
    EXPECT_EQ(run.events.portChanges, k.events);
  }
}

TEST_F(LogicRun, AFailingRebuildEndsTheResetWithTheDevicesUntouched) {
  auto* counting = c.Add(new CountingModel, "C1");
  doc.m_logicTime = 700;
  doc.m_logicRunSpeed = 1;
  // The nets are not rebuilt while the engine runs the circuit.
  doc.m_bRunActive = 1;
  // Marks the wires as needing a rebuild, which the active run then refuses; the flag is still 1
  // afterwards, so the work is not taken as done.
  doc.m_bWiresDirty = 1;
  doc.ResetDigitalSimulation(0);
  EXPECT_EQ(doc.m_bWiresDirty, 1);
  Messages().Clear();
  // The time goes back to 0 before the rebuild is tried, while the run speed is only cleared after
  // it succeeds. That is why a failed reset leaves 0 and 1 here.
  EXPECT_EQ(doc.m_logicTime, 0);
  EXPECT_EQ(doc.m_logicRunSpeed, 1);
  EXPECT_TRUE(counting->resets.empty());
}

// ---- pending-device evaluation --------------------------------------------------------------

TEST_F(LogicRun, AChangedCircuitFiresSetInitialPlotsDirtyAndRestartsTheSchedule) {
  auto* counting = c.Add(new CountingModel, "C1");
  // A schedule restart evaluates only models with input pins, so without this the count would stay
  // 0.
  counting->readsPins = true;
  doc.m_bWiresDirty = 1;
  EXPECT_TRUE(doc.EvaluatePendingDevices(true, true));
  EXPECT_EQ(c.events.plotsDirty, std::vector<std::int16_t>{1});
  EXPECT_EQ(doc.m_bWiresDirty, 0);
  EXPECT_EQ(doc.m_bDigitalStateDirty, 0);
  EXPECT_EQ(counting->evaluations, 1);  // a reading model is evaluated at the restart
  EXPECT_TRUE(doc.m_evalList.empty());
  // Both dirty flags are now 0, so a second call has nothing to rebuild: no further event and no
  // further evaluation.
  EXPECT_TRUE(doc.EvaluatePendingDevices(true, true));
  EXPECT_EQ(c.events.plotsDirty.size(), 1u);
  EXPECT_EQ(counting->evaluations, 1);
}

TEST_F(LogicRun, AShortedSourceStopsTheEvaluationInEitherMode) {
  struct Case {
    int mode;
    bool shorted;
    bool result;
    int evaluations;
  };
  const Case cases[] = {
      {0, true, false, 0},
      {0, false, true, 1},
      {1, true, false, 0},
      {1, false, true, 0},  // analog: no digital model evaluated
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.mode) + (k.shorted ? " shorted" : " open"));
    LogicCircuit run;
    testing::AddSymbol(run.doc, "SRC", {"+", "-"});
    CPart* v = testing::PlaceNamedPart(run.doc, new CPart(&run.doc), "V1", "SRC", CPoint{384, 384},
                                       testing::DeviceBehavior("VSOURCE"), {"+", "-"});
    // The pins have to be attached to vertices before JoinPins can connect the two ends of the
    // source.
    v->AttachPinVertices(&run.doc);
    if (k.shorted) testing::JoinPins(run.doc, v, 0, v, 1);
    auto* counting = run.Add(new CountingModel, "C1");
    // Makes the model one that a restart would evaluate, so a count of 0 means the evaluation was
    // stopped or the mode is analog.
    counting->readsPins = true;
    run.doc.m_nCircuitMode = k.mode;
    // A changed circuit is what leads to the check here; it comes before any digital model is
    // evaluated.
    run.doc.m_bWiresDirty = 1;
    EXPECT_EQ(run.doc.EvaluatePendingDevices(false, true), k.result);
    EXPECT_EQ(counting->evaluations, k.evaluations);
    const std::vector<std::string> message =
        k.shorted ? std::vector<std::string>{"Short Circuit- Check ammeters and voltage sources"}
                  : std::vector<std::string>{};
    EXPECT_EQ(Messages().Texts(), message);
    Messages().Clear();
  }
}

TEST_F(LogicRun, ARestartRepostsTheOutputsStillOnTheirWay) {
  CDigitalModel* late = c.Gate(58, "U1", 50);
  CDigitalModel* done = c.Gate(58, "U2", 50);
  doc.ResetDigitalSimulation(0);
  // With the time at 100, the output due at 150 is still on its way and the one due at 90 is past.
  // Only the first may be posted again.
  doc.m_logicTime = 100;
  TModelPin* y1 = LogicCircuit::Pin(late, "Y");
  TModelPin* y2 = LogicCircuit::Pin(done, "Y");
  y1->scheduledTime = 150;
  y1->storedLevel = 1;
  y1->storedStrength = 3;
  y2->scheduledTime = 90;
  y2->storedLevel = 1;
  // An event already in the list, which the restart must drop: the new list is built from the
  // pins' scheduled times and not from the old entries.
  doc.GetEventList().Post(PinEvent(y2, 400, 0));
  doc.m_bDigitalStateDirty = 1;  // an edit replaced a part's model
  ASSERT_TRUE(doc.EvaluatePendingDevices(true, true));
  const std::vector<CLogicEvent> events = doc.GetEventList().GetEvents();
  ASSERT_EQ(events.size(), 1u);
  // Time, level and strength come from the pin's scheduledTime, storedLevel and storedStrength,
  // and the kind is that of a plain pin change.
  EXPECT_EQ(events[0].pin, y1);
  EXPECT_EQ(events[0].time, 150);
  EXPECT_EQ(events[0].level, 1);
  EXPECT_EQ(events[0].strength, 3);
  EXPECT_EQ(events[0].kind, 0);
}

TEST_F(LogicRun, AModelOnTwoChangedWiresIsEvaluatedOnce) {
  Stimulus* s = c.Source("S", 2, {});
  CDigitalModel* gate = c.Gate(65, "U1", 10);
  c.Join({s->Out(0), LogicCircuit::Pin(gate, "A")});
  c.Join({s->Out(1), LogicCircuit::Pin(gate, "B")});
  doc.ResetDigitalSimulation(0);
  const int before = gate->evaluationCount;
  // The levels are set on the pins directly, past the event list, so the next evaluation finds
  // both wires changed at once.
  for (int i = 0; i < 2; ++i) s->Out(i)->currentLevel = 1;
  ASSERT_TRUE(doc.EvaluatePendingDevices(true, true));
  EXPECT_EQ(gate->evaluationCount - before, 1);
  // The output's stored level already holds the coming 1, although the delay of 10 ticks has not
  // passed and no step was made.
  EXPECT_EQ(LogicCircuit::Pin(gate, "Y")->storedLevel, 1);
}

// ---- port events ----------------------------------------------------------------------------

TEST_F(LogicRun, APortEventSetsThePinsReportsTheValueAndReachesTheGates) {
  struct Case {
    bool probed;
    std::vector<std::string> events;
  };
  // Both documents must compute the same levels; only the report to the control differs.
  for (const Case& k : {Case{false, {"P1 0 5 1 3 1"}}, Case{true, {}}}) {
    SCOPED_TRACE(k.probed);
    // Declared before the document so that it outlives it, as the document keeps a plain pointer
    // to it.
    testing::RecordingControlEvents events;
    // LogicCircuit holds a plain CCktDoc by value, so the circuit is put together by hand here to
    // allow the derived document.
    std::unique_ptr<CCktDoc> owned(k.probed ? new ProbedSubcircuitDoc : new CCktDoc);
    CCktDoc& d = *owned;
    d.m_nCircuitMode = 0;
    d.m_stepInterval.SetInteger(200);
    d.m_pControl = &events;
    auto* port = new PortDouble;
    auto* part = new CPart(&d);
    part->SetRefName("P1");
    port->SetDocument(&d);
    part->SetBehavior(port);
    CCktDoc::AddToSharedList(d.parts, part);
    RegisterLogicModels();
    CDigitalModel* inv = CreateDigitalModel(61);
    auto* ipart = new CPart(&d);
    ipart->SetRefName("U1");
    inv->SetDocument(&d);
    ipart->SetBehavior(inv);
    CCktDoc::AddToSharedList(d.parts, ipart);
    TModelPin* y = LogicCircuit::Pin(inv, "Y");
    // 100 ticks, written the way LogicCircuit::Gate writes its delays.
    y->delays.riseTyp.SetText("100e-10");
    y->delays.fallTyp.SetText("100e-10");
    CWire* in = d.AddWire();
    in->AddModelPin(port->LogicPins()[0]);
    in->AddModelPin(LogicCircuit::Pin(inv, "In"));
    CWire* out = d.AddWire();
    out->AddModelPin(y);
    d.ResetDigitalSimulation(0);
    // The reset has reported the port once already; only the report of the event below is to be
    // compared.
    events.portChanges.clear();
    EXPECT_EQ(out->logicState, 0);  // the reset's 0 has not come through the inverter yet
    // To 200, past the 100 ticks the inverter needs to answer the reset's 0 with a 1.
    d.AdvanceTime();
    EXPECT_EQ(out->logicState, 1);
    CLogicEvent event = PinEvent(port->LogicPins()[0], 300, 0);
    // Kind 1 makes this a port event, for which portValue counts and not the level: P0 ends at 1,
    // bit 0 of 5, although the event's own level is 0.
    event.kind = 1;
    event.portValue = 5;
    d.GetEventList().Post(event);
    d.AdvanceTime();  // to 400: the port at 300, the inverter's change due at 400
    EXPECT_EQ(port->present, 5);
    EXPECT_EQ(port->LogicPins()[0]->currentLevel, 1);
    EXPECT_EQ(port->LogicPins()[1]->currentLevel, 0);
    EXPECT_EQ(events.portChanges, k.events);
    EXPECT_EQ(in->logicState, 1);
    EXPECT_EQ(out->logicState, 0);
    d.m_pControl = nullptr;
  }
}

}  // namespace
}  // namespace skemora
