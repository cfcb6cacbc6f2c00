// The 74123 monostable on a bench of the logic run, stepped a tick at a time: the times at
// which Q and Q' change after a trigger, a retrigger during the pulse and a clear, and what a
// copy keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ModelBench.h"
#include "ModelPins.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/LogicDialogs.h"
#include "skemora/MonostableModel.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::Levels;
using testing::LogicCircuit;
using testing::ModelBench;
using testing::RemovePin;

// A tick is a tenth of a nanosecond, so 12 ns is 120 ticks.
constexpr std::int64_t kMonoRise = 120;  // Q's and Q''s delays, 12 ns and 9 ns
constexpr std::int64_t kMonoFall = 90;

class Monostable : public ::testing::Test {
 protected:
  // The delays are set before the bench resets the run. The inputs then go high and settle, so
  // that a later fall of A is a clean trigger, and start is the time from which the tests count.
  // The model belongs to the bench's document; the fixture's pointer borrows it.
  void SetUp() override {
    RegisterLogicModels();
    model = dynamic_cast<T74123*>(CreateDigitalModel(104));
    ASSERT_NE(model, nullptr);
    for (const char* out : {"Q", "Q'"}) {
      LogicCircuit::Pin(model, out)->delays.riseTyp.SetText("12n");
      LogicCircuit::Pin(model, out)->delays.fallTyp.SetText("9n");
    }
    bench = std::make_unique<ModelBench>(model);
    bench->doc.m_stepInterval.SetInteger(1);
    bench->Set({{"Clr", 1}, {"B", 1}, {"A", 1}});
    start = bench->doc.m_logicTime;
  }
  // Steps to the time with the inputs posted at their times, recording each change of Q and
  // Q' from their levels now.
  using Changes = std::vector<std::pair<std::int64_t, std::int32_t>>;
  // Times are absolute and must not lie before the document's time, since the events are posted
  // before the first step. A change is recorded with the time reached by the step that showed it,
  // which is exact because the step interval is one tick. Unlike ModelBench::Set, this stops at
  // the end time and may leave events pending.
  void RunTo(std::int64_t end, std::vector<std::pair<std::int64_t, Levels>> inputs) {
    for (const auto& [time, levels] : inputs)
      for (const auto& [name, level] : levels) {
        CLogicEvent event;
        event.pin = bench->Source(name);
        event.time = time;
        event.level = level;
        event.strength = 3;
        bench->doc.GetEventList().Post(event);
      }
    std::int32_t lastQ = bench->Level("Q"), lastQBar = bench->Level("Q'");
    while (bench->doc.m_logicTime < end) {
      bench->doc.AdvanceTime();
      const std::int64_t now = bench->doc.m_logicTime;
      if (bench->Level("Q") != lastQ) q.emplace_back(now, lastQ = bench->Level("Q"));
      if (bench->Level("Q'") != lastQBar) qBar.emplace_back(now, lastQBar = bench->Level("Q'"));
    }
  }

  T74123* model = nullptr;
  std::unique_ptr<ModelBench> bench;
  std::int64_t start = 0;
  Changes q, qBar;
};

TEST_F(Monostable, AFallingATriggersAPulseOfItsWidth) {
  EXPECT_EQ(model->pulseWidth.GetText(), "100ns");
  EXPECT_EQ(model->pulseWidth.GetTicks(), 1000);
  const std::int64_t t = start + 100;
  RunTo(t + 3000, {{t, {{"A", 0}}}});
  // Q rises 120 ticks after A falls and drops 1000 ticks later, at t + 1120, with no fall delay
  // added. Q' falls at t + 90 and is back at t + 1128, eight ticks after Q.
  EXPECT_EQ(q, (Changes{{t + kMonoRise, 1}, {t + kMonoRise + 1000, 0}}));
  EXPECT_EQ(qBar, (Changes{{t + kMonoFall, 0}, {t + kMonoRise + 1000 + 8, 1}}));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Monostable, ASecondTriggerDuringThePulseExtendsIt) {
  const std::int64_t t = start + 100;
  // A has to rise at t + 500 so that it can fall again at t + 600. The end of the pulse moves from
  // t + 1120 to t + 600 + 120 + 1000 = t + 1720, and Q shows no change in between.
  RunTo(t + 4000, {{t, {{"A", 0}}}, {t + 500, {{"A", 1}}}, {t + 600, {{"A", 0}}}});
  // The second trigger's rise finds Q high; the pulse ends a width after it.
  EXPECT_EQ(q, (Changes{{t + kMonoRise, 1}, {t + 600 + kMonoRise + 1000, 0}}));
  ASSERT_FALSE(qBar.empty());
  EXPECT_EQ(qBar.back(), (std::pair<std::int64_t, std::int32_t>{t + 600 + kMonoRise + 1008, 1}));
}

TEST_F(Monostable, ClrLowDuringThePulseEndsItAfterQsFallDelay) {
  const std::int64_t t = start + 100;
  // Q falls at t + 490 and Q' rises at t + 520. The run goes on well past t + 1120, where the
  // pulse would have ended, so an end still pending from the trigger would show up as one more
  // change.
  RunTo(t + 3000, {{t, {{"A", 0}}}, {t + 400, {{"Clr", 0}}}});
  EXPECT_EQ(q, (Changes{{t + kMonoRise, 1}, {t + 400 + kMonoFall, 0}}));
  ASSERT_FALSE(qBar.empty());
  EXPECT_EQ(qBar.back(), (std::pair<std::int64_t, std::int32_t>{t + 400 + kMonoRise, 1}));
  EXPECT_EQ(model->triggered, 0);
}

TEST_F(Monostable, ACopyKeepsTheTriggeredFlagAndAResetClearsIt) {
  const std::int64_t t = start + 100;
  // This stops 70 ticks before Q rises: the flag is set by the trigger itself, not by the output's
  // change.
  RunTo(t + 50, {{t, {{"A", 0}}}});
  ASSERT_EQ(model->triggered, 1);
  std::unique_ptr<CElementInList> clone(model->Clone());
  EXPECT_EQ(dynamic_cast<T74123*>(clone.get())->triggered, 1);
  T74123 copy;
  copy.CopyFrom(*model);
  EXPECT_EQ(copy.triggered, 1);
  EXPECT_EQ(copy.runStartTime, model->runStartTime);
  bench->doc.ResetDigitalSimulation(0);
  EXPECT_EQ(model->triggered, 0);
}

TEST_F(Monostable, WithoutOneOfItsPinsItSaysSoOnce) {
  Messages().Clear();
  CDigitalModel* missing = CreateDigitalModel(104);
  RemovePin(missing, "B");
  ModelBench other(missing);
  // A falls five times here, yet there is one message, and pinChangeCount stays at 0.
  for (int i = 1; i <= 10; ++i) other.Set({{"A", i % 2}});
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"One or more pins on 74123 are not defined."});
  EXPECT_EQ(missing->pinChangeCount, 0);
}

// The pulse-width dialog answering from a script: each call takes the next answer (none:
// Cancel) and keeps the text it was shown.
class ScriptedLogicDialogs final : public LogicDialogs {
 public:
  // Installs itself for its own lifetime and keeps the dialogs it replaced, which the destructor
  // puts back even when a test leaves early.
  ScriptedLogicDialogs() { previous_ = SetLogicDialogs(this); }
  ~ScriptedLogicDialogs() override { SetLogicDialogs(previous_); }
  // The text is recorded before an answer is looked for, so cancelled calls are listed in shown as
  // well.
  std::optional<std::string> EditPulseWidth(const std::string& text) override {
    shown.push_back(text);
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  std::vector<std::optional<std::string>> answers;
  std::vector<std::string> shown;

 private:
  LogicDialogs* previous_ = nullptr;
};

TEST_F(Monostable, TheTriggeringDialogSetsThePulseWidthAndResetsOnAChange) {
  ScriptedLogicDialogs dialogs;
  // The steps share one model, so each starts from the width the one before it left. A reset
  // follows a change of width, not the closing of the dialog: 250n entered again leaves the run
  // alone. The refused 0 turns 250n into 50n, which is a change and so resets.
  struct Step {
    const char* name;
    std::optional<std::string> answer;
    const char* text;  // the width after
    std::int64_t ticks;
    bool reset;
    std::vector<std::string> messages;
  } steps[] = {
      {"250n", std::string("250n"), "250n", 2500, true, {}},
      {"the same width again", std::string("250n"), "250n", 2500, false, {}},
      {"0", std::string("0"), "50n", 500, true, {"Illegal value for pulse width."}},
      {"Cancel", std::nullopt, "50n", 500, false, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Messages().Clear();
    bench->doc.SetModifiedFlag(false);
    // Set by hand as a probe: a reset of the run clears it, so its value afterwards tells whether
    // one took place.
    model->triggered = 1;
    dialogs.answers = {s.answer};
    model->EditTriggering();
    EXPECT_EQ(model->pulseWidth.GetText(), s.text);
    EXPECT_EQ(model->pulseWidth.GetTicks(), s.ticks);
    EXPECT_EQ(model->triggered, s.reset ? 0 : 1);
    EXPECT_EQ(Messages().Texts(), s.messages);
    // An answer marks the document as modified even if the width stays the same; Cancel does not.
    EXPECT_EQ(bench->doc.IsModified(), s.answer.has_value());
  }
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"100ns", "250n", "250n", "50n"}));
}

}  // namespace
}  // namespace skemora
