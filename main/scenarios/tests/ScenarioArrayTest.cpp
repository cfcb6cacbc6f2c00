// Names, descriptions, comparisons and copies of distributions, and the look-ups of a scenario
// array.
#include <gtest/gtest.h>

#include <functional>

#include "ScenarioTestSupport.h"

namespace zantrax {
namespace {

using testing::Random;
using testing::SetBase;
using testing::Stepped;

// A new distribution for a list, which takes its reference.
TParameterDistribution* Add(std::vector<TParameterDistribution*>& list, std::string_view name,
                            std::string_view part = {}) {
  auto* d = new TParameterDistribution;
  // This reference belongs to the list. The pointer returned is for setting fields and comparing,
  // and the tests don't release it.
  d->Retain();
  d->paramName = name;
  d->partName = part;
  list.push_back(d);
  return d;
}

// Does for part and model distributions what Add does for single ones: the list holds the
// reference and the caller gets a plain pointer.
TPartDistribution* AddPart(std::vector<TPartDistribution*>& list, std::string_view title) {
  auto* p = new TPartDistribution;
  p->Retain();
  p->title = title;
  list.push_back(p);
  return p;
}

// The texts are compared to the last blank. A random kind prints base, tolerance, percent sign and
// group. An absolute tolerance puts a blank in place of the sign, and an empty group still leaves
// its separator, hence the two blanks after the 10.
TEST(Distributions, DescriptionsSayHowTheValuesAreFound) {
  const std::vector<std::pair<std::function<void(TParameterDistribution&)>, const char*>> cases = {
      {[](TParameterDistribution& d) { Stepped(d, kDistLinear, 1000, 3000, 1000); },
       "1k to 3k by 1k"},
      {[](TParameterDistribution& d) { Stepped(d, kDistDecade, 1, 1000, 10); }, "1 to 1k, 10/dec"},
      {[](TParameterDistribution& d) { Stepped(d, kDistOctave, 1, 8, 2); }, "1 to 8, 2/oct"},
      {[](TParameterDistribution& d) { Random(d, kDistGaussian, 4700, 5); }, "Gaussian(4.7k 5% )"},
      {[](TParameterDistribution& d) {
         Random(d, kDistUniform, 1000, 10);
         d.isPercentTol = false;
       },
       "Uniform(1k 10  )"},
      {[](TParameterDistribution& d) { Random(d, kDistExtremes, 1000, 2.5, "A"); },
       "Extremes(1k 2.5% A)"},
      {[](TParameterDistribution& d) {
         d.disttype = kDistArbitrary;
         d.valueList = {testing::Real(1), testing::Real(2200)};
       },
       "1, 2.2k"},
      {[](TParameterDistribution& d) {
         // A list without entries is described by its base, and a distribution with neither prints
         // nothing.
         d.disttype = kDistArbitrary;
         SetBase(d, 3);
       },
       "3"},
      {[](TParameterDistribution& d) { SetBase(d, 4700); }, "4.7k"},
      {[](TParameterDistribution&) {}, ""},
  };
  for (const auto& [make, text] : cases) {
    TParameterDistribution d;
    make(d);
    EXPECT_EQ(d.GetDescription(), text);
  }
}

TEST(Distributions, QualifiedNamesNameThePartWhenThereIsOne) {
  TParameterDistribution rs, gain;
  rs.partName = "D1";
  rs.paramName = "RS";
  gain.paramName = "gain";
  // The dot appears only with a part name. The recording project finds lots by this qualified
  // name, so a lot without a part is found by its parameter name alone.
  EXPECT_EQ(rs.GetQualifiedName(), "D1.RS");
  EXPECT_EQ(gain.GetQualifiedName(), "gain");
}

TEST(Distributions, ACopyIsTheSameAndEqualButStartsOutsideAnyLot) {
  TParameterDistribution lot;
  TParameterDistribution d;
  Random(d, kDistUniform, 1000, 10, "A");
  d.paramName = "resistance";
  d.partName = "R1";
  d.description = "Resistance";
  // The fields are given values that differ from an empty distribution, so that a field the copy
  // drops or keeps shows up in the checks.
  d.lotDist = &lot;
  d.lotDistName = "LotR";
  d.lotName = "LotR";
  d.useLot = true;
  d.isLot = true;
  d.isActive = true;
  d.isPrimary = d.isDC = true;
  d.valueList = {testing::Real(1)};
  d.original = std::make_unique<CValue>("990", kTypeReal, 2);

  TParameterDistribution copy(d);
  EXPECT_FALSE(copy.isLot);
  EXPECT_FALSE(copy.isActive);
  EXPECT_EQ(copy.lotDistName, "");
  // The link still points to the same lot object although the lot's name was cleared. Copying a
  // single distribution can't know of another lot; the copy of a whole array has to move the link.
  EXPECT_EQ(copy.lotDist, &lot);
  EXPECT_NE(copy.base.get(), d.base.get()) << "its own values";
  // Both comparisons hold although isLot, isActive and lotDistName now differ, so neither of them
  // takes these three into account.
  EXPECT_TRUE(copy.IsSameAs(d));
  EXPECT_TRUE(copy.Equals(d));

  copy.description = "changed";
  // The two comparisons part here: IsSameAs asks whether the variation is the same and passes over
  // the description, while Equals counts it.
  EXPECT_TRUE(copy.IsSameAs(d));
  EXPECT_FALSE(copy.Equals(d));
  copy.description = d.description;
  copy.group = "a";
  EXPECT_TRUE(copy.IsSameAs(d)) << "groups compare without regard to case";
  EXPECT_FALSE(copy.Equals(d));
  copy.group = "A";

  // What changes the variation.
  const std::vector<std::pair<const char*, std::function<void(TParameterDistribution&)>>> changes =
      {{"kind", [](TParameterDistribution& c) { c.disttype = kDistGaussian; }},
       {"tolerance", [](TParameterDistribution& c) { c.tolerance = 5; }},
       {"base", [](TParameterDistribution& c) { SetBase(c, 1001); }},
       {"original", [](TParameterDistribution& c) { c.original->SetText("991"); }},
       {"lot use", [](TParameterDistribution& c) { c.useLot = false; }},
       {"lot name", [](TParameterDistribution& c) { c.lotName = "lotr"; }},
       {"list", [](TParameterDistribution& c) { c.valueList[0] = testing::Real(2); }},
       {"percent", [](TParameterDistribution& c) { c.isPercentTol = false; }},
       {"level", [](TParameterDistribution& c) { c.level = 3; }}};
  // Each change is made to a fresh copy, so it is tested alone. The lot name changes only in case
  // and still counts as a difference, unlike the group above.
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    TParameterDistribution changed(d);
    change(changed);
    EXPECT_FALSE(changed.IsSameAs(d));
    EXPECT_FALSE(changed.Equals(d));
  }
  TParameterDistribution renamed(d);
  // A parameter name in another case leaves the variation the same, but Equals compares it letter
  // by letter.
  renamed.paramName = "RESISTANCE";
  EXPECT_TRUE(renamed.IsSameAs(d));
  EXPECT_FALSE(renamed.Equals(d));
}

TEST(Distributions, AnArbitraryCopyStaysArbitrary) {
  TArbitraryDistribution d;
  d.valueList = {testing::Real(1), testing::Real(2)};
  CElementInList* clone = d.Clone();
  // Clone returns the general list element type, so the cast is needed to reach the distribution's
  // fields. The clone belongs to the caller, who releases it at the end.
  auto* copy = dynamic_cast<TParameterDistribution*>(clone);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsArbitrary());
  EXPECT_EQ(copy->disttype, kDistArbitrary);
  EXPECT_EQ(copy->valueList.size(), 2u);
  EXPECT_FALSE(TParameterDistribution().IsArbitrary());
  clone->Release();
}

TEST(Distributions, APartDistributionCopyClonesItsDistributionsButNotItsCircuitTitle) {
  TPartDistribution part;
  part.title = "R1";
  part.cktTitle = "Amp";
  part.IsModel = true;
  part.ExpandModel = true;
  part.IncludeInScenario = false;
  auto* r = new TParameterDistribution;
  r->paramName = "resistance";
  part.Add(r);
  part.Add(new TArbitraryDistribution);
  TPartDistribution copy(part);
  EXPECT_EQ(copy.title, "R1");
  EXPECT_EQ(copy.cktTitle, "");
  EXPECT_TRUE(copy.IsModel && copy.ExpandModel);
  EXPECT_FALSE(copy.IncludeInScenario);
  ASSERT_EQ(copy.distributions.size(), 2u);
  // The copy must hold objects of its own. With shared pointers, a change to the copy would also
  // alter the source.
  EXPECT_NE(copy.distributions[0], r);
  EXPECT_TRUE(copy.distributions[0]->Equals(*r));
  EXPECT_TRUE(copy.distributions[1]->IsArbitrary());
  // The look-up ignores case and must return the copy's own element, not the one it was cloned
  // from.
  EXPECT_EQ(copy.FindParameter("RESISTANCE"), copy.distributions[0]);
}

TEST(ScenarioArrays, ACopiedArrayOutlivesItsSourceAndLinksItsOwnLots) {
  auto* source = new TScenarioArray;
  source->isSweepArray = true;
  source->scenarioCount = {3, 2};
  TParameterDistribution* lot = Add(source->lotDistributions, "LotR");
  lot->isLot = true;
  TPartDistribution* r1 = AddPart(source->partDistributions, "R1");
  auto* resistance = new TParameterDistribution;
  resistance->paramName = "resistance";
  // Both the part parameter and the user variable link to the source's lot, so the copy has two
  // kinds of list in which links must be moved.
  resistance->lotDist = lot;
  r1->Add(resistance);
  Add(source->userDistributions, "gain")->lotDist = lot;
  Add(source->systemDistributions, "temp");
  AddPart(source->modelDistributions, "QN")->IsModel = true;

  auto* copy = new TScenarioArray(*source);
  // The source is released before any check, so a pointer the copy still shared with it would be
  // left dangling. The lot links must therefore lead to the copy's own lot.
  source->Release();
  EXPECT_TRUE(copy->isSweepArray);
  EXPECT_EQ(copy->scenarioCount[1], 2);
  ASSERT_EQ(copy->lotDistributions.size(), 1u);
  ASSERT_EQ(copy->partDistributions.size(), 1u);
  EXPECT_EQ(copy->partDistributions[0]->distributions.at(0)->lotDist, copy->lotDistributions[0]);
  EXPECT_EQ(copy->userDistributions.at(0)->lotDist, copy->lotDistributions[0]);
  EXPECT_EQ(copy->lotDistributions[0]->paramName, "LotR");
  EXPECT_EQ(copy->systemDistributions.at(0)->paramName, "temp");
  EXPECT_EQ(copy->modelDistributions.at(0)->title, "QN");
  EXPECT_FALSE(copy->WriteText().empty());
  copy->Release();
}

TEST(ScenarioArrays, LookUpsMatchNamesWithoutRegardToCase) {
  TScenarioArray array;
  TPartDistribution* r1 = AddPart(array.partDistributions, "R1");
  auto* resistance = new TParameterDistribution;
  resistance->paramName = "resistance";
  r1->Add(resistance);
  // This second part has the same name apart from case and no parameters. The look-ups below must
  // still find the first one and its resistance.
  AddPart(array.partDistributions, "r1");
  TPartDistribution* first = AddPart(array.modelDistributions, "QN");
  TPartDistribution* last = AddPart(array.modelDistributions, "qn");
  for (TPartDistribution* m : {first, last}) {
    auto* bf = new TParameterDistribution;
    bf->paramName = "BF";
    m->Add(bf);
  }
  TParameterDistribution* gain = Add(array.userDistributions, "gain");
  TParameterDistribution* temp = Add(array.systemDistributions, "TEMP");
  TParameterDistribution* lot = Add(array.lotDistributions, "LotR");

  EXPECT_EQ(array.FindPartParameter("r1", "RESISTANCE"), resistance);
  EXPECT_EQ(array.FindPartParameter("r2", "resistance"), nullptr);
  EXPECT_EQ(array.FindPartParameter("R1", "tc1"), nullptr);
  EXPECT_EQ(array.FindPartDistribution("R1"), r1);
  // With two models of the same name, the look-up of a model returns the first, whereas the
  // look-up of a model's parameter returns that of the last. Code that mixes the two can end up
  // with a parameter of another model.
  EXPECT_EQ(array.FindModelDistribution("qn"), first);
  EXPECT_EQ(array.FindModelParameter("QN", "bf"), last->distributions[0]) << "the last QN";
  EXPECT_EQ(array.FindUserDistribution("GAIN"), gain);
  EXPECT_EQ(array.FindSystemDistribution("temp"), temp);
  EXPECT_EQ(array.FindLotDistribution("lotr"), lot);
  // Each look-up stays within its own list: "temp" exists, but as a system distribution.
  EXPECT_EQ(array.FindUserDistribution("temp"), nullptr);
}

TEST(ScenarioArrays, TheLevelCountIsTheLeadingPositiveCountsOfFive) {
  const std::vector<std::pair<std::array<std::int32_t, 10>, int>> cases = {
      {{}, 0},
      {{5}, 1},
      {{5, 3}, 2},
      {{5, 0, 3}, 1},
      {{0, 3}, 0},
      {{-1, 3}, 0},
      {{40000, 2, 2, 2, 2, 2}, 5},
  };
  // Counting stops at the first count that is not positive, so 5, 0, 3 is one level and the 3 is
  // ignored. The last case has six positive counts and still gives five levels. Counts left out
  // are zero.
  for (const auto& [counts, levels] : cases) {
    TScenarioArray array;
    array.scenarioCount = counts;
    EXPECT_EQ(array.GetLevelCount(), levels) << counts[0] << " " << counts[1];
  }
}

TEST(ScenarioArrays, TheDistributionWithTheMostValuesDrivesALevel) {
  TScenarioArray array;
  TPartDistribution* r1 = AddPart(array.partDistributions, "R1");
  auto* sweep = new TParameterDistribution;
  Stepped(*sweep, kDistLinear, 1, 2, 1);  // two values
  // Stepped sets the level to 0, so the level has to be assigned after it.
  sweep->level = 1;
  r1->Add(sweep);
  TPartDistribution* qn = AddPart(array.modelDistributions, "QN");
  auto* bf = new TParameterDistribution;
  bf->disttype = kDistArbitrary;
  bf->valueList = {testing::Real(50), testing::Real(100), testing::Real(200)};
  bf->level = 1;
  qn->Add(bf);
  TParameterDistribution* gain = Add(array.userDistributions, "gain");
  gain->disttype = kDistArbitrary;
  gain->valueList = bf->valueList;
  gain->level = 1;

  EXPECT_EQ(array.GetLevelDistribution(1), bf) << "3 values beat 2, and the first of two 3s stays";
  EXPECT_EQ(array.GetLevelPartDistribution(1), qn);
  // A fourth value breaks the tie of three, so the user variable now wins over the model
  // parameter.
  gain->valueList.push_back(testing::Real(400));
  EXPECT_EQ(array.GetLevelDistribution(1), gain);
  EXPECT_EQ(array.GetLevelPartDistribution(1), nullptr) << "a user variable has no part";
  EXPECT_EQ(array.GetLevelDistribution(0), nullptr);

  // A level holding only random distributions: the first of them while the level has runs.
  TScenarioArray mc;
  TParameterDistribution* fixed = Add(mc.userDistributions, "offset");
  // This one is on the level and comes first, but it has no random kind, so the drawn one must be
  // chosen over it.
  fixed->level = 0;
  TParameterDistribution* drawn = Add(mc.systemDistributions, "temp");
  Random(*drawn, kDistGaussian, 27, 10);
  drawn->level = 0;
  EXPECT_EQ(mc.GetLevelDistribution(0), nullptr) << "no runs at the level";
  // Random kinds report a count of -1 and can't win by their number of values. They come into play
  // only once the level has runs, here 10.
  mc.scenarioCount[0] = 10;
  EXPECT_EQ(mc.GetLevelDistribution(0), drawn);
  EXPECT_EQ(mc.GetLevelPartDistribution(0), nullptr);
  // Level 12 lies past the ten scenario counts, so the look-up has to give null without reading a
  // count for it.
  EXPECT_EQ(mc.GetLevelDistribution(12), nullptr);
}

}  // namespace
}  // namespace zantrax
