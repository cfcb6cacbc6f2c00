// The clock source's model in the document's logic run: its edges, its form, its illegal times
// and the source model of the deck.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "LogicCircuit.h"
#include "PortPartDouble.h"
#include "platform/TestSupport.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/ClockModel.h"
#include "skemora/LogicDialogs.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::AddPort;
using testing::LogicCircuit;
using testing::PortPartDouble;

// "Clock Properties" answered with the typed fields (OK), or cancelled.
class TypedClockForm final : public LogicDialogs {
 public:
  // The clock tests answer EditClock; this one just gives no value.
  std::optional<std::string> EditPulseWidth(const std::string&) override { return std::nullopt; }
  // Stands in for the user: keeps what the model offered, then types over the fields the test has
  // filled in.
  bool EditClock(ClockForm& form) override {
    // Copied before the fields are replaced, so a test can tell what the model offered from what
    // was typed.
    shown = form;
    if (!name.empty()) form.name = name;
    if (!period.empty()) form.period = period;
    if (!pulseWidth.empty()) form.pulseWidth = pulseWidth;
    return ok;
  }
  // A field left empty keeps the text the model offered.
  std::string name, period, pulseWidth;
  // Returned as the form's answer: true for OK, false for cancel.
  bool ok = true;
  ClockForm shown;
};

// Places one clock as port C1 in a circuit and routes its property form to the typed one. The
// tests either watch its pin over time or edit it and look at what was stored and reported.
class ClockModel : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages().Clear();
    clock = AddPort(c, new TClockModel, "C1", 1, &part);
    // The edges expected below fall on multiples of 100 ticks, so a step ends right on each of
    // them and the time read there is the edge's own.
    doc.m_stepInterval.SetInteger(100);
    previous = SetLogicDialogs(&form);
  }
  // The typed form is a member of the fixture, so the former dialogs must be back in place before
  // it is destroyed.
  void TearDown() override { SetLogicDialogs(previous); }

  // (time, level) of each change of the clock pin's drive, stepping 100 ticks at a time.
  std::vector<std::pair<std::int64_t, int>> Edges(std::int64_t until) {
    // Goes on from the document's present time, so calls can follow one another. The starting
    // level is not listed, and an edge right at the end time is. Two changes within one step would
    // cancel out and go unseen.
    std::vector<std::pair<std::int64_t, int>> edges;
    int level = clock->GetLogicPin(0)->currentLevel;
    while (doc.m_logicTime < until) {
      doc.AdvanceTime();
      const int now = clock->GetLogicPin(0)->currentLevel;
      if (now != level) edges.emplace_back(doc.m_logicTime, now);
      level = now;
    }
    return edges;
  }
  // Rising at first, then high and low in turn for the given ticks.
  static std::vector<std::pair<std::int64_t, int>> Square(std::int64_t firstRise,
                                                          std::int64_t high, std::int64_t low,
                                                          int periods) {
    // Square(500, 500, 500, 2) gives a rise at 500, a fall at 1000, a rise at 1500 and a fall at
    // 2000.
    std::vector<std::pair<std::int64_t, int>> edges;
    std::int64_t t = firstRise;
    for (int k = 0; k < periods; ++k) {
      edges.emplace_back(t, 1);
      edges.emplace_back(t + high, 0);
      t += high + low;
    }
    return edges;
  }

  LogicCircuit c;
  // Refers into the circuit above, which therefore has to be declared first.
  CCktDoc& doc = c.doc;
  PortPartDouble* part = nullptr;
  TClockModel* clock = nullptr;
  TypedClockForm form;
  LogicDialogs* previous = nullptr;
};

// The clock starts low and stays so for the period less the pulse width. With 1u and 200n, or
// 10000 and 2000 ticks, it rises at 8000 and falls at 10000.
TEST_F(ClockModel, DrivesASquareWaveOfItsPeriodAndPulseWidth) {
  struct Case {
    const char* period;
    const char* width;
    std::int64_t high, low;
  };
  for (const Case& k : {Case{"100n", "50n", 500, 500}, Case{"1u", "200n", 2000, 8000}}) {
    SCOPED_TRACE(k.period);
    clock->SetPeriodText(k.period);
    clock->SetPulseWidthText(k.width);
    // Puts the time back to 0 as well; the second row expects its first rise at 8000, although the
    // first row ran to 20000.
    doc.ResetDigitalSimulation(0);
    EXPECT_EQ(clock->GetLogicPin(0)->currentLevel, 0);
    const int periods = 20;
    EXPECT_EQ(Edges((k.high + k.low) * periods), Square(k.low, k.high, k.low, periods));
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ClockModel, ReportsEveryEdgeToTheHost) {
  doc.ResetDigitalSimulation(0);
  // Dropped after the reset, so that just the edges at 500, 1000 and 1500 are left to compare.
  c.events.portChanges.clear();
  Edges(1500);
  EXPECT_EQ(c.events.portChanges,
            (std::vector<std::string>{"C1 0 1 0 3 0", "C1 0 0 0 3 0", "C1 0 1 0 3 0"}));
}

// The period is changed in mid-run. The edge already due at 500 still comes then, the message
// appears once, and the default period keeps the wave going.
TEST_F(ClockModel, APeriodOfOneSecondTakesTheDefaultAtTheNextEdge) {
  doc.ResetDigitalSimulation(0);
  // One second has no tick form: the next edge says so and goes on with 100n.
  clock->SetPeriodText("1");
  // -1 means the period cannot be expressed in ticks.
  EXPECT_EQ(clock->PeriodTicks(), -1);
  const auto edges = Edges(2000);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{std::string(kIllegalPeriod)});
  EXPECT_EQ(clock->period->GetText(), "100n");
  EXPECT_EQ(edges, Square(500, 500, 500, 2));
}

// An illegal period becomes 100n and leaves the width alone. Under a 200n period, a width of -5n
// ends as 50n and one of 300n, longer than the period, as 100n.
TEST_F(ClockModel, TheModelFormStoresItsTimesAndMendsIllegalOnes) {
  struct Case {
    const char* period;
    const char* width;
    const char* message;
    const char* storedPeriod;
    const char* storedWidth;
  };
  for (const Case& k : {Case{"0", "50n", kIllegalPeriod.data(), "100n", "50n"},
                        Case{"200n", "-5n", kIllegalPulseWidth.data(), "200n", "50n"},
                        Case{"200n", "300n", kIllegalPulseWidth.data(), "200n", "100n"},
                        Case{"400n", "100n", nullptr, "400n", "100n"}}) {
    SCOPED_TRACE(std::string(k.period) + " " + k.width);
    Messages().Clear();
    // Both times are put back for each row, since the form is expected to offer 100n and 50n
    // whatever the row before stored.
    clock->SetPeriodText("100n");
    clock->SetPulseWidthText("50n");
    form.period = k.period;
    form.pulseWidth = k.width;
    bool changed = false;
    clock->EditProperties(&doc, part, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(form.shown.name, "C1");
    EXPECT_EQ(form.shown.period, "100n");
    EXPECT_EQ(form.shown.pulseWidth, "50n");
    EXPECT_FALSE(form.shown.offerSubcircuitPort);
    if (k.message)
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{k.message});
    else
      EXPECT_TRUE(Messages().messages.empty());
    EXPECT_EQ(clock->period->GetText(), k.storedPeriod);
    // Compared as a number and not as text, so another spelling of the same width passes.
    EXPECT_DOUBLE_EQ(clock->pulseWidth->GetDouble(), CValue(k.storedWidth, kTypeReal, 1).GetDouble());
  }
}

// The new times take effect at once. From 3000 the clock is low for 1500 ticks and rises at 4500;
// the old period would have raised it at 3500.
TEST_F(ClockModel, ANewPeriodFromTheModelFormResetsTheClock) {
  doc.ResetDigitalSimulation(0);
  Edges(3000);
  form.period = "200n";
  form.pulseWidth = "50n";
  bool changed = false;
  clock->EditProperties(&doc, part, changed);
  // Reset at 3000: low for 150n, high for 50n.
  EXPECT_EQ(Edges(7000), Square(3000 + 1500, 500, 1500, 2));
}

// The rows build on one another: C1 becomes CLK, then clk, then clk again. The part takes the name
// as typed and the document is marked dirty each time, but a rename is reported just for the
// first.
TEST_F(ClockModel, ARenameInTheModelFormIsReportedOnceAndACaseChangeNotAtAll) {
  struct Case {
    const char* typed;
    std::vector<std::string> events;
  };
  for (const Case& k : {Case{"CLK", {"dirty", "rename C1 CLK"}}, Case{"clk", {"dirty"}},
                        Case{"clk", {"dirty"}}}) {
    SCOPED_TRACE(k.typed);
    c.events.portDialogEvents.clear();
    form.name = k.typed;
    bool changed = false;
    clock->EditProperties(&doc, part, changed);
    EXPECT_EQ(c.events.portDialogEvents, k.events);
    EXPECT_EQ(part->GetRefName(), k.typed);
  }
}

// Asks for the reference text first, leading space included, then reads the model it names, whose
// title and modelname must match that text.
TEST_F(ClockModel, ItsSourceModelCarriesTheTimesAsSteps) {
  const std::string reference = clock->GetSourceModelText();
  EXPECT_EQ(reference, " C1_model");
  const CPrimitiveModel* model = clock->GetProcessModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetTitle(), "C1_model");
  ASSERT_FALSE(model->values.empty());
  EXPECT_EQ(model->values[0]->GetText(), "0 0\r\n100n 1\r\n50n 0\r\n");
  EXPECT_TRUE(model->values[0]->IsGiven());
  EXPECT_EQ(clock->modelname, "C1_model");
}

// The copy's parameter list must point at the copy's own period and width, at positions 0 and 1.
// Pointers left on the original's would dangle once the original is gone.
TEST_F(ClockModel, ACopyOwnsItsTimesAsItsFirstTwoParameters) {
  clock->SetPeriodText("1u");
  std::unique_ptr<TClockModel> copy(static_cast<TClockModel*>(clock->Clone()));
  ASSERT_EQ(copy->values.size(), 2u);
  EXPECT_EQ(copy->values[0], copy->period.get());
  EXPECT_EQ(copy->values[1], copy->pulseWidth.get());
  EXPECT_EQ(copy->period->GetText(), "1u");
  EXPECT_EQ(copy->period->GetParamIndex(), 0);
  EXPECT_EQ(copy->pulseWidth->GetParamIndex(), 1);
  EXPECT_EQ(copy->GetDeviceType(), kClockDeviceType);
  EXPECT_TRUE(copy->IsClock());
  EXPECT_TRUE(copy->SetUpDeviceType(kClockDeviceType));
  EXPECT_EQ(copy->GetParameterDescription(), "CLOCK");
}

}  // namespace
}  // namespace skemora
