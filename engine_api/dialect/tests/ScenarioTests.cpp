// The scenario form: the deck's one analysis once per scenario, each with its own values of
// device quantities, model parameters and the temperature, checked against decks written with
// those values and run through real ngspice in batch mode.
#include "xspice/dialect/Dialect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "NgspiceBatch.h"

using namespace xspice::dialect;
using dialect_test::Cat;
using dialect_test::PlanCommands;
using dialect_test::Probe;
using dialect_test::RunBatch;

namespace {

Translation TranslateScenario(const std::string& deck) { return TranslateText(deck, Options{}); }

// A transistor stage whose bias depends on R1, the transistor's gain and the temperature.
std::string Stage(const std::string& r1, const std::string& bf, const std::string& tail) {
  // The first line is the title, as SPICE reads every deck. `.op` is the one analysis here and the
  // tail goes after it, so a tail with an analysis line of its own makes a deck of two.
  return "stage\nVCC vcc 0 12\nR1 vcc b " + r1 + "\nR2 b 0 10k\nRC vcc c 4.7k\nRE e 0 1k\n" +
         "Q1 c b e QN\n.model QN npn(bf=" + bf + " is=1e-14)\n.op\n" + tail;
}

// All three lines set the same quantities, because a scenario that sets others than the rest is
// refused. The second resistance has 17 significant digits, so a setter that rounds to fewer would
// show.
const char* const kScenarios =
    ".SCENARIOS 3\n"
    ".SCENARIO 0 R1.resistance=47000 QN.bf=80 temperature=27\n"
    ".SCENARIO 1 R1.resistance=43210.987654321012 QN.bf=120 temperature=85\n"
    ".SCENARIO 2 R1.resistance=51000 QN.bf=100.5 temperature=-20\n";

TEST(DialectScenarios, OneRunOfAStepPerScenarioWithItsValuesSetUp) {
  const Translation t = TranslateScenario(Stage("47k", "100", kScenarios));
  // The message after << is evaluated only when the check fails, so front() is not reached on an
  // empty list.
  EXPECT_TRUE(t.errors.empty()) << t.errors.front();
  ASSERT_EQ(t.runs.size(), 1u);
  const xspice::dialect::Run& r = t.runs[0];
  EXPECT_EQ(r.family, Family::Scenarios);
  ASSERT_EQ(r.steps.size(), 3u);
  for (const Step& s : r.steps) EXPECT_EQ(s.command, "op");
  // The setters keep the order of the scenario line, with names in lower case: a device quantity
  // goes through alter, a model parameter through altermod and the temperature through option
  // temp.
  EXPECT_EQ(r.steps[0].setup, (std::vector<std::string>{"alter r1 resistance = 47000",
                                                         "altermod qn bf = 80",
                                                         "option temp = 27"}));
  // Every digit the program wrote reaches the engine: the value reads back as the same double.
  const std::string& precise = r.steps[1].setup[0];
  // rfind from position 0 matches only at the start of the string. The prefix is 22 characters
  // long, which is where substr below picks up the number.
  ASSERT_EQ(precise.rfind("alter r1 resistance = ", 0), 0u);
  EXPECT_EQ(std::stod(precise.substr(22)), 43210.987654321012);
  EXPECT_EQ(r.steps[2].setup[2], "option temp = -20");
  // The last scenario leaves the temperature at -20, so the run ends by putting back 27, ngspice's
  // default, after the reset.
  EXPECT_EQ(r.after, (std::vector<std::string>{"reset", "option temp = 27"}));
  EXPECT_TRUE(std::none_of(t.lines.begin(), t.lines.end(), [](const std::string& l) {
    return l.find("SCENARIO") != std::string::npos;
  })) << "the scenario lines are not ngspice's";

  // Each step gives what a deck written with its values gives.
  const auto plan = RunBatch(t.lines, PlanCommands(t, Probe("c", "v(c)")));
  EXPECT_FALSE(plan.HasError()) << plan.output;
  ASSERT_EQ(plan.Count("c"), 3u) << plan.output;
  // These must stay equal to the values in kScenarios, row by row, in the order resistance, gain,
  // temperature.
  const char* const written[3][3] = {{"47000", "80", "27"},
                                     {"43210.987654321012", "120", "85"},
                                     {"51000", "100.5", "-20"}};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const Translation own = TranslateScenario(
        Stage(written[k][0], written[k][1], std::string(".temp ") + written[k][2] + "\n"));
    // This deck has its values written in and no setters, so one plain op gives the reference for
    // the k-th value the plan printed.
    const auto alone = RunBatch(own.lines, Cat({{"op"}, Probe("c", "v(c)")}));
    EXPECT_FALSE(alone.HasError()) << alone.output;
    EXPECT_NEAR(plan.Value("c", k), alone.Value("c"), 1e-9);
  }
  // If the values had no effect in either form, the comparisons above would still agree, so two
  // scenarios must also differ by more than 10 mV.
  EXPECT_GT(std::abs(plan.Value("c", 0) - plan.Value("c", 1)), 0.01) << "the values act";
}

// A scenario's value reaches its setter as "%.17g" writes the number the line was read as.
TEST(DialectScenarios, EachSetterWritesItsValueAsSeventeenDigitsOfTheNumberRead) {
  // Among these are the double just below 1000, an integer of 18 digits, a subnormal number and a
  // negative zero, whose sign must survive. 0.1 is expected as 0.10000000000000001.
  const char* const values[] = {"1000",    "999.99999999999989", "1.0000000000000002e-15",
                                "-2.5e+300", "0.1",              "123456789012345678",
                                "4.9406564584124654e-320", "-0", "1e-300"};
  std::string lines = ".SCENARIOS " + std::to_string(std::size(values)) + "\n";
  for (size_t k = 0; k < std::size(values); ++k)
    lines += ".SCENARIO " + std::to_string(k) + " QN.bf=" + values[k] + "\n";
  const Translation t = TranslateScenario(Stage("47k", "100", lines));
  ASSERT_TRUE(t.errors.empty()) << t.errors.front();
  ASSERT_EQ(t.runs.size(), 1u);
  ASSERT_EQ(t.runs[0].steps.size(), std::size(values));
  for (size_t k = 0; k < std::size(values); ++k) {
    SCOPED_TRACE(values[k]);
    double read = 0;
    // The expected text comes from the dialect's own reader, so this checks how the number is
    // written and not how it is rounded on reading.
    ASSERT_TRUE(ReadNumber(values[k], &read));
    // The longest "%.17g" output for a finite double is 24 characters, so 40 leaves room.
    char printed[40];
    std::snprintf(printed, sizeof printed, "%.17g", read);
    EXPECT_EQ(t.runs[0].steps[k].setup, (std::vector<std::string>{std::string("altermod qn bf = ") + printed}));
  }
}

TEST(DialectScenarios, FaultyLinesGiveAnErrorLineAndNoRun) {
  struct Case {
    const char* name;
    std::string lines;
    const char* error;  // a part of the error line
  };
  const Case cases[] = {
      {"a part not in the circuit", ".SCENARIOS 1\n.SCENARIO 0 R9.resistance=1k\n",
       "the device r9 named by an analysis is not in the circuit"},
      {"a model without its parameter", ".SCENARIOS 1\n.SCENARIO 0 QN=3\n", "without a parameter"},
      {"a run missing", ".SCENARIOS 2\n.SCENARIO 0 R1.resistance=1k\n", "run 1 has no .SCENARIO"},
      {"a run beyond the count", ".SCENARIOS 1\n.SCENARIO 0 R1.resistance=1k\n"
                                 ".SCENARIO 1 R1.resistance=2k\n", "beyond the count"},
      {"other quantities", ".SCENARIOS 2\n.SCENARIO 0 R1.resistance=1k\n.SCENARIO 1 QN.bf=50\n",
       "other quantities"},
      {"a value that is no number", ".SCENARIOS 1\n.SCENARIO 0 R1.resistance=big\n",
       "not a name and a number"},
      {"no count", ".SCENARIO 0 R1.resistance=1k\n", "without a .SCENARIOS count"},
      {"a count of none", ".SCENARIOS 0\n", "a count of 1 to 100000"},
      {"a name with a command in it", ".SCENARIOS 1\n.SCENARIO 0 R1;shell.resistance=1\n",
       "cannot set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Translation t = TranslateScenario(Stage("47k", "100", c.lines));
    // The deck's .op is valid by itself, yet a faulty scenario line must leave no run at all, not
    // a plain run with the deck's values.
    EXPECT_TRUE(t.runs.empty());
    ASSERT_FALSE(t.errors.empty());
    bool found = false;
    // The expected text may be in any of the errors, while the prefix is checked on the first one
    // only.
    for (const std::string& e : t.errors) found = found || e.find(c.error) != std::string::npos;
    EXPECT_TRUE(found) << t.errors.front();
    EXPECT_EQ(t.errors.front().rfind("ERROR: ", 0), 0u);
  }
  // A deck of two analyses has no one analysis to repeat.
  const Translation two =
      TranslateScenario(Stage("47k", "100", ".tran 1u 1m\n" + std::string(kScenarios)));
  // The scenario lines are valid here; the added .tran beside the stage's .op is what is refused,
  // and neither analysis may run.
  EXPECT_TRUE(two.runs.empty());
  ASSERT_EQ(two.errors.size(), 1u);
  EXPECT_NE(two.errors[0].find("exactly one analysis"), std::string::npos);
}

}  // namespace
