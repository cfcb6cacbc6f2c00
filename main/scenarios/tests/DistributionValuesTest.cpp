// The values a distribution gives per run: stepped and list kinds by the run index, random
// kinds drawn around the base value, group draws, lots and cutoffs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "ScenarioTestSupport.h"
#include "zantrax/scenarios/ScenariosContext.h"

namespace zantrax {
namespace {

using testing::Random;
using testing::RecordingProject;
using testing::SetBase;
using testing::Stepped;

// The run index wraps by the value count, so a sweep starts over when it runs past its end. For 0
// to 1 by 0.25 the count is 1 / 0.25 + 1 = 5, and index 7 becomes 7 % 5 = 2, which gives 0.5.
TEST(DistributionValues, SteppedAndListKindsCountTheirValuesAndTakeTheRunIndexModuloTheCount) {
  struct Case {
    const char* name;
    std::function<void(TParameterDistribution&)> make;
    int count;
    std::vector<std::pair<int, double>> values;  // run index -> number
  };
  // A decade or octave sweep counts its steps per factor of 10 or 2 and includes both ends. From 1
  // to 8 there are three octaves, at two steps each plus the start that makes 7 values, so index 2
  // is one octave up (2) and index 6 is the end (8). The list wraps in the same way: 5 % 3 = 2
  // gives its third value.
  const std::vector<Case> cases = {
      {"linear 0 to 1 by 0.25",
       [](TParameterDistribution& d) { Stepped(d, kDistLinear, 0, 1, 0.25); },
       5,
       {{0, 0}, {1, 0.25}, {2, 0.5}, {3, 0.75}, {4, 1}, {5, 0}, {7, 0.5}}},
      {"decade 1 to 1000, 1/dec",
       [](TParameterDistribution& d) { Stepped(d, kDistDecade, 1, 1000, 1); },
       4,
       {{0, 1}, {1, 10}, {2, 100}, {3, 1000}}},
      {"octave 1 to 8, 2/oct",
       [](TParameterDistribution& d) { Stepped(d, kDistOctave, 1, 8, 2); },
       7,
       {{0, 1}, {2, 2}, {6, 8}}},
      {"arbitrary 1, 2.2k, 5",
       [](TParameterDistribution& d) {
         d.disttype = kDistArbitrary;
         d.valueList = {testing::Real(1), testing::Real(2200), testing::Real(5)};
       },
       3,
       {{1, 2200}, {5, 5}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TParameterDistribution d;
    k.make(d);
    EXPECT_EQ(d.GetValueCount(), k.count);
    EXPECT_TRUE(d.IsStepped());
    EXPECT_TRUE(d.IsSweepKind());
    for (const auto& [index, number] : k.values) {
      CValue out;
      EXPECT_TRUE(d.GetValue(nullptr, index, out)) << index;
      EXPECT_DOUBLE_EQ(out.GetDouble(), number) << index;
      EXPECT_TRUE(out.m_given);
    }
  }
}

TEST(DistributionValues, AModelListGivesTheNameAndTheIndexAfterTheModulo) {
  TParameterDistribution d;
  d.disttype = kDistModelList;
  d.valueList = {testing::Text("Q1"), testing::Text("Q2")};
  EXPECT_EQ(d.GetValueCount(), 2);
  EXPECT_TRUE(d.IsSweepKind());
  CValue out;
  // Index 3 wraps to 3 % 2 = 1. The integer member must hold this wrapped index and not the run
  // index, so that it still points into the two-entry list.
  EXPECT_TRUE(d.GetValue(nullptr, 3, out));
  EXPECT_EQ(out.m_text, "Q2");
  EXPECT_EQ(out.m_type, kTypeString);
  EXPECT_EQ(out.m_integer, 1);
}

TEST(DistributionValues, AnOctaveWithoutAnEndGetsTheEndOneBeforeItsValue) {
  TParameterDistribution d;
  Stepped(d, kDistOctave, 1, 0, 0);
  CValue out;
  // Asking for a value also writes to the distribution: the end of 0 and the step count of 0 both
  // read back as 1 afterwards. The checks on the fields therefore have to follow the call.
  EXPECT_TRUE(d.GetValue(nullptr, 0, out));
  EXPECT_DOUBLE_EQ(d.end, 1.0);
  EXPECT_EQ(d.nSteps, 1);
  EXPECT_DOUBLE_EQ(out.GetDouble(), 1.0);
}

TEST(DistributionValues, RunIndexMinusOneGivesACopyOfTheOriginalWhateverTheKind) {
  // The loop goes one past kDistExtremes to show that index -1 is handled before the kind is
  // looked at, so even a kind without a meaning returns the original.
  for (std::uint8_t kind = 0; kind <= kDistExtremes + 1; ++kind) {
    SCOPED_TRACE(int{kind});
    TParameterDistribution d;
    d.disttype = kind;
    d.original = std::make_unique<CValue>("4.7k", kTypeReal, 3);
    // The tolerance is set apart from the constructor's text, type and parameter index, so the
    // check on it shows that the whole value is copied and not just its number.
    d.original->m_tolerance = "5%";
    CValue out;
    EXPECT_TRUE(d.GetValue(nullptr, -1, out));
    EXPECT_EQ(out.m_text, "4.7k");
    EXPECT_DOUBLE_EQ(out.GetDouble(), 4700);
    EXPECT_EQ(out.m_paramIndex, 3);
    EXPECT_EQ(out.m_tolerance, "5%");
  }
}

TEST(DistributionValues, WithoutValuesToChooseTheBaseValueIsUsedAndTheLogSaysSo) {
  const std::vector<std::pair<const char*, std::function<void(TParameterDistribution&)>>> cases = {
      {"linear by 0", [](TParameterDistribution& d) { Stepped(d, kDistLinear, 0, 1, 0); }},
      {"an empty list", [](TParameterDistribution& d) { d.disttype = kDistArbitrary; }},
      {"an empty model list", [](TParameterDistribution& d) { d.disttype = kDistModelList; }},
      {"an unknown kind", [](TParameterDistribution& d) { d.disttype = 9; }},
      {"an octave from 0", [](TParameterDistribution& d) { Stepped(d, kDistOctave, 0, 8, 2); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    TParameterDistribution d;
    make(d);
    SetBase(d, 330);
    RecordingProject project;
    // A count of 0 marks a distribution that has nothing to choose from. It differs from the -1
    // that random kinds report.
    EXPECT_EQ(d.GetValueCount(), 0);
    CValue out;
    // False does not mean that the output is untouched: it holds the base, number and text alike.
    // Each case has a fresh project, so the log comparison demands exactly one line per refused
    // call.
    EXPECT_FALSE(d.GetValue(&project, 4, out));
    EXPECT_DOUBLE_EQ(out.GetDouble(), 330);
    EXPECT_EQ(out.m_text, "330");
    EXPECT_EQ(project.log, std::vector<std::string>{std::string(kNoValuesLog)});
  }
}

TEST(DistributionValues, ADistributionOnLevelTwoCountsOneValueElsewhereAndTakesTheThirdIndex) {
  TParameterDistribution d;
  Stepped(d, kDistLinear, 10, 50, 10);
  d.level = 2;
  // On a level that is not its own the distribution counts as one value, so it would not multiply
  // the runs there. Without an argument the count is that of its own level.
  for (int other : {0, 1, 3, 4}) EXPECT_EQ(d.GetValueCount(other), 1) << other;
  EXPECT_EQ(d.GetValueCount(2), 5);
  EXPECT_EQ(d.GetValueCount(), 5);
  CValue out;
  // The five indexes belong to levels 0 to 4. Level 2 picks the third, 3, and 10 + 3 * 10 = 40.
  EXPECT_TRUE(d.GetValueAtLevel(nullptr, 0, 1, 3, 4, 0, out));
  EXPECT_DOUBLE_EQ(out.GetDouble(), 40);
  d.level = 7;  // no sweep level: the first index
  // Here the first index is 2, so the result is 10 + 2 * 10 = 30. The other indexes differ from
  // it, which shows which one was taken.
  EXPECT_TRUE(d.GetValueAtLevel(nullptr, 2, 1, 3, 4, 0, out));
  EXPECT_DOUBLE_EQ(out.GetDouble(), 30);
}

// ---- Random kinds.

struct Draws {
  std::vector<double> values;
  int refused = 0;
  double Mean() const {
    double sum = 0;
    for (double v : values) sum += v;
    return sum / static_cast<double>(values.size());
  }
  // The sum is divided by one less than the number of draws, the usual estimate from a sample, so
  // at least two values are needed.
  double Deviation() const {
    const double m = Mean();
    double sum = 0;
    for (double v : values) sum += (v - m) * (v - m);
    return std::sqrt(sum / static_cast<double>(values.size() - 1));
  }
};

Draws DrawMany(TParameterDistribution& d, DistributionProject* project, int n = 10000) {
  Draws draws;
  for (int i = 0; i < n; ++i) {
    CValue out;
    // A refused draw is counted and its value is still stored, because GetValue leaves the base in
    // the output. The list therefore has n entries whatever happens, and tests can check what
    // refused calls returned.
    if (!d.GetValue(project, i, out)) ++draws.refused;
    draws.values.push_back(out.GetDouble());
  }
  return draws;
}

// The tolerance is the full width, half of it on each side of the base. With a base of 1000, 10
// percent is a width of 100, giving 950 to 1050, while an absolute 10 gives 995 to 1005.
TEST(DistributionValues, AUniformToleranceIsTheWidthOfTheIntervalInPercentOrAbsolute) {
  struct Case {
    bool percent;
    double low, high;
  };
  for (const Case& k : {Case{true, 950, 1050}, Case{false, 995, 1005}}) {
    SCOPED_TRACE(k.percent ? "percent" : "absolute");
    TParameterDistribution d;
    Random(d, kDistUniform, 1000, 10);
    d.isPercentTol = k.percent;
    EXPECT_FALSE(d.IsSweepKind());
    EXPECT_EQ(d.GetValueCount(), -1);
    const Draws draws = DrawMany(d, nullptr);
    EXPECT_EQ(draws.refused, 0);
    for (double v : draws.values) {
      // ASSERT ends the test at the first value out of range, where EXPECT could print thousands
      // of failures.
      ASSERT_GE(v, k.low);
      ASSERT_LE(v, k.high);
    }
    // For the wider case the standard deviation is 100 / sqrt(12), about 29, so the mean of 10000
    // draws strays by about 0.29. A margin of 2 leaves room for other seeds.
    EXPECT_NEAR(draws.Mean(), 1000, 2);
    // Spread over the whole interval, not stuck near the middle.
    EXPECT_GT(*std::max_element(draws.values.begin(), draws.values.end()), k.high - 0.01 * (k.high - k.low));
    EXPECT_LT(*std::min_element(draws.values.begin(), draws.values.end()), k.low + 0.01 * (k.high - k.low));
  }
}

TEST(DistributionValues, AGaussianToleranceIsSixStandardDeviations) {
  TParameterDistribution d;
  // Six percent of 1000 is 60, and a sixth of that is the deviation of 10 expected below. The mean
  // of 10000 such draws strays by about 0.1, well within the margin of 1.
  Random(d, kDistGaussian, 1000, 6);
  const Draws draws = DrawMany(d, nullptr);
  EXPECT_EQ(draws.refused, 0);
  EXPECT_NEAR(draws.Mean(), 1000, 1);
  EXPECT_NEAR(draws.Deviation(), 10, 0.5);
}

TEST(DistributionValues, ExtremesGiveTheBaseMovedByTheWholeToleranceUpOrDown) {
  TParameterDistribution d;
  Random(d, kDistExtremes, 1000, 10);
  const Draws draws = DrawMany(d, nullptr);
  // The set reduces 10000 draws to the distinct values. Each side moves by the full 10 percent,
  // unlike the uniform kind, where the tolerance is split between the sides. The comparison is
  // exact, so a value in between or a rounding difference would fail it.
  const std::set<double> seen(draws.values.begin(), draws.values.end());
  EXPECT_EQ(seen, (std::set<double>{900, 1100}));
}

TEST(DistributionValues, AValueOutsideTheCutoffsIsDrawnAgainAndAfterAHundredTriesTheBaseStands) {
  TParameterDistribution capped;
  Random(capped, kDistUniform, 1000, 10);
  capped.useCutoffMax = true;
  // The limit sits at the base, so about half of the draws are rejected. A hundred rejections in a
  // row have a chance of about 1 in 2^100, hence no refusal is expected, and the empty log shows
  // that a retry alone is not reported.
  capped.cutoffMax = 1000;
  RecordingProject project;
  const Draws below = DrawMany(capped, &project);
  EXPECT_EQ(below.refused, 0);
  for (double v : below.values) ASSERT_LE(v, 1000);
  EXPECT_TRUE(project.log.empty());

  TParameterDistribution unreachable;
  Random(unreachable, kDistUniform, 1000, 10);
  unreachable.useCutoffMin = true;
  // The interval ends at 1050, so no draw can reach 1060 and every call uses up its tries. The 20
  // calls must leave 20 log lines, one for each call and not one for each try.
  unreachable.cutoffMin = 1060;
  const Draws refused = DrawMany(unreachable, &project, 20);
  EXPECT_EQ(refused.refused, 20);
  for (double v : refused.values) EXPECT_EQ(v, 1000);
  EXPECT_EQ(project.log, std::vector<std::string>(20, std::string(kOutOfRangeLog)));
}

TEST(DistributionValues, AListTestsTheCutoffsAgainstTheValueItChoseAndAModelListNever) {
  TParameterDistribution list;
  list.disttype = kDistArbitrary;
  list.valueList = {testing::Real(1), testing::Real(5), testing::Real(10)};
  SetBase(list, 2);
  list.useCutoffMin = true;
  list.cutoffMin = 2;
  list.useCutoffMax = true;
  list.cutoffMax = 6;
  RecordingProject project;
  CValue out;
  EXPECT_TRUE(list.GetValue(&project, 1, out));
  EXPECT_DOUBLE_EQ(out.GetDouble(), 5);
  // Index 0 chooses 1, below the minimum of 2, and index 2 chooses 10, above the maximum of 6.
  // Both calls return the base of 2 and add one log line each.
  for (int index : {0, 2}) {
    EXPECT_FALSE(list.GetValue(&project, index, out)) << index;
    EXPECT_DOUBLE_EQ(out.GetDouble(), 2) << index;
  }
  EXPECT_EQ(project.log.size(), 2u);

  TParameterDistribution models;
  models.disttype = kDistModelList;
  models.valueList = {testing::Text("QN"), testing::Text("QP")};
  models.useCutoffMin = true;
  // This minimum would refuse any ordinary number. The entry is a name, so the cutoffs must not be
  // applied to it.
  models.cutoffMin = 1e9;
  EXPECT_TRUE(models.GetValue(&project, 1, out));
  EXPECT_EQ(out.m_text, "QP");
}

TEST(DistributionValues, TheSameCallsAfterAResetGiveTheSameValues) {
  // The distributions are new in each run, so the reset of the context is what makes the draws
  // repeat. The calls must also keep their order, since the three kinds take turns drawing.
  auto run = [] {
    ScenariosContext::Get().Reset();
    TParameterDistribution u, g, e;
    Random(u, kDistUniform, 1000, 10);
    Random(g, kDistGaussian, 2000, 5);
    Random(e, kDistExtremes, 3000, 1);
    std::vector<double> values;
    for (int i = 0; i < 50; ++i)
      for (TParameterDistribution* d : {&u, &g, &e}) {
        CValue out;
        d->GetValue(nullptr, i, out);
        values.push_back(out.GetDouble());
      }
    return values;
  };
  const std::vector<double> first = run();
  EXPECT_EQ(run(), first);
  ScenariosContext::Get().Seed(12345);
  TParameterDistribution u;
  Random(u, kDistUniform, 1000, 10);
  CValue out;
  u.GetValue(nullptr, 0, out);
  // The first stored value came from the same uniform set-up as the first draw after a reset, so
  // only the seed differs between the two.
  EXPECT_NE(out.GetDouble(), first[0]) << "another seed, other draws";
}

TEST(DistributionValues, AGroupSharesOneDrawPerRunAndTheNextRunDrawsAfresh) {
  RecordingProject project;
  TParameterDistribution a, b;
  Random(a, kDistGaussian, 1000, 5, "1");
  Random(b, kDistGaussian, 2000, 5, "1");
  // Each value is turned into its relative distance from its own base, so that bases of 1000 and
  // 2000 can be compared: 1010 and 2020 both give 0.01.
  auto fractions = [&] {
    CValue va, vb;
    EXPECT_TRUE(a.GetValue(&project, 0, va));
    EXPECT_TRUE(b.GetValue(&project, 0, vb));
    return std::make_pair((va.GetDouble() - 1000) / 1000, (vb.GetDouble() - 2000) / 2000);
  };
  const auto [firstA, firstB] = fractions();
  // Two values stuck at their bases would also agree, so the first must really have moved before
  // the comparison means anything.
  EXPECT_NE(firstA, 0);
  EXPECT_NEAR(firstA, firstB, 1e-12);
  EXPECT_EQ(project.draws.size(), 1u);
  project.draws.clear();  // what the Monte Carlo run does before each run
  const auto [nextA, nextB] = fractions();
  EXPECT_NEAR(nextA, nextB, 1e-12);
  EXPECT_NE(nextA, firstA);

  TParameterDistribution alone;
  Random(alone, kDistGaussian, 1000, 5);
  CValue one, two;
  alone.GetValue(&project, 0, one);
  alone.GetValue(&project, 0, two);
  EXPECT_NE(one.GetDouble(), two.GetDouble()) << "without a group every call draws";
  // The one entry is that of group "1" from the second run. Draws without a group must not be
  // stored, or later calls would share them.
  EXPECT_EQ(project.draws.size(), 1u);
}

TEST(DistributionValues, AGroupedDrawOutsideTheCutoffsStaysOutsideForAllHundredTries) {
  RecordingProject project;
  // The interval is 5 percent to each side, so 0.9 lands at (0.9 - 0.5) * 10 = 4 percent, or 1040.
  // That is above the cutoff of 1030, and since the stored draw is used again each try gives 1040
  // until the base is returned.
  project.draws["2"] = 0.9;  // the group's draw of this run: +4 % of 1k
  TParameterDistribution d;
  Random(d, kDistUniform, 1000, 10, "2");
  d.useCutoffMax = true;
  d.cutoffMax = 1030;
  CValue out;
  EXPECT_FALSE(d.GetValue(&project, 0, out));
  EXPECT_DOUBLE_EQ(out.GetDouble(), 1000);
  EXPECT_EQ(project.log.size(), 1u);
}

TEST(DistributionValues, ALotShiftsTheBaseItVariesAroundAndNeitherStoredBaseChanges) {
  RecordingProject project;
  TParameterDistribution lot;
  lot.paramName = "LotR";
  lot.isLot = true;
  Random(lot, kDistExtremes, 5, 10);
  project.lots.push_back(&lot);

  TParameterDistribution r1;
  r1.partName = "R1";
  r1.paramName = "resistance";
  SetBase(r1, 1000);
  r1.useLot = true;
  // The name differs in case from the lot's, which the look-up ignores. The lot goes from 5 to 4.5
  // or 5.5, and it is this ratio of 0.9 or 1.1 that is applied to the 1000.
  r1.lotName = "lotr";
  const Draws draws = DrawMany(r1, &project, 200);
  EXPECT_EQ(std::set<double>(draws.values.begin(), draws.values.end()),
            (std::set<double>{900, 1100}));
  CValue out;
  r1.GetValue(&project, 0, out);
  EXPECT_EQ(out.m_text, out.GetDouble() > 1000 ? "1.1k" : "900") << "the text follows";
  // The shift must be made on a copy. Were it written back, the 200 draws above would pile up and
  // the base would drift away from 1000.
  EXPECT_DOUBLE_EQ(r1.base->GetDouble(), 1000);
  EXPECT_DOUBLE_EQ(lot.base->GetDouble(), 5);

  r1.lotName = "unknown";
  EXPECT_TRUE(r1.GetValue(&project, 0, out));
  EXPECT_DOUBLE_EQ(out.GetDouble(), 1000);
  // The lot can be found again under this name, so the missing project is the only reason why the
  // value stays at 1000.
  r1.lotName = "LOTR";
  EXPECT_TRUE(r1.GetValue(nullptr, 0, out)) << "no project, no lot";
  EXPECT_DOUBLE_EQ(out.GetDouble(), 1000);
}

TEST(DistributionValues, LotsThatNameEachOtherEndAfterOneStep) {
  RecordingProject project;
  TParameterDistribution a, b;
  a.paramName = "A";
  b.paramName = "B";
  Random(a, kDistExtremes, 1, 10);
  Random(b, kDistExtremes, 1, 20);
  // Following each name in turn would never end. The lot that is asked for a shift must therefore
  // not look up a lot of its own.
  a.useLot = b.useLot = true;
  a.lotName = "B";
  b.lotName = "A";
  project.lots = {&a, &b};
  CValue out;
  EXPECT_TRUE(a.GetValue(&project, 0, out));
  // b moves a's base of 1 by 20 %, then a moves that by 10 %.
  const std::set<double> possible = {0.8 * 0.9, 0.8 * 1.1, 1.2 * 0.9, 1.2 * 1.1};
  bool found = false;
  // The four products are 0.72, 0.88, 1.08 and 1.32. They are compared with a small margin because
  // the order of the multiplications can change the last bits.
  for (double p : possible) found = found || std::fabs(out.GetDouble() - p) < 1e-12;
  EXPECT_TRUE(found) << out.GetDouble();
}

}  // namespace
}  // namespace zantrax
