// The project-text blocks of distributions and scenario arrays, and their round trip through
// the project text reader.
#include <gtest/gtest.h>

#include "ScenarioTestSupport.h"
#include "zantrax/parsetree/EdifParse2.h"

namespace zantrax {
namespace {

using testing::Random;
using testing::SetBase;
using testing::Stepped;

bool EndsWith(std::string_view text, std::string_view end) {
  // The size test comes first because a text shorter than the ending would make the subtraction
  // wrap around.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// What the reader builds of the text's first block; the caller releases it.
template <typename T>
T* Read(std::string_view text) {
  // Reading goes through the real parser, so a block that is written badly shows up as malformed
  // or as an object of the wrong type. Both are reported without stopping the test, which is why
  // callers assert on the pointer before they use it.
  CParseTree tree;
  tree.ReadText(text);
  EXPECT_FALSE(tree.IsMalformed()) << text;
  CElementInList* built = tree.Head() ? tree.Head()->Build(nullptr) : nullptr;
  auto* typed = dynamic_cast<T*>(built);
  EXPECT_NE(typed, nullptr) << text;
  // An object of another type is not returned to the caller, so its count is given back here.
  if (!typed && built) built->Release();
  return typed;
}

TEST(DistributionTexts, AUserSweepWritesItsMarksTypeKindAndRange) {
  TParameterDistribution gain;
  gain.paramName = "gain";
  gain.paramtype = kParamUser;
  Stepped(gain, kDistLinear, 1, 3, 1);
  const CString text = gain.WriteText();
  // rfind with position 0 can match only at the very start, so this tests a prefix. The text of
  // the base value between prefix and ending is left open.
  EXPECT_EQ(text.rfind(" (paramDist (prop paramName \"gain\") (prop description \"\") (prop base ", 0),
            0u)
      << text;
  EXPECT_TRUE(EndsWith(text,
                       "(prop isPercentTol true)(prop level 0)(prop paramtype user)(prop disttype "
                       "linear)(prop start 1) (prop end 3) (prop increment 1))\n"))
      << text;
}

// Each case names a piece that has to appear somewhere in the written block. Two cases may build
// the same distribution and look at different places, as the gaussian ones do for the start and
// the end of its settings.
TEST(DistributionTexts, EachKindWritesItsOwnSettings) {
  struct Case {
    const char* name;
    std::function<void(TParameterDistribution&)> make;
    const char* part;
  };
  const std::vector<Case> cases = {
      {"gaussian", [](TParameterDistribution& d) { Random(d, kDistGaussian, 4700, 5, "2"); },
       "(prop disttype gaussian) (prop base  (value (prop strValue \"4.7k\")(prop given true)"},
      {"gaussian tolerance and group",
       [](TParameterDistribution& d) { Random(d, kDistGaussian, 4700, 5, "2"); },
       ") (prop tolerance 5) (prop group \"2\"))\n"},
      {"decade", [](TParameterDistribution& d) { Stepped(d, kDistDecade, 1, 1e6, 10); },
       "(prop disttype decade)(prop start 1) (prop end 1Meg) (prop nSteps 10))\n"},
      {"model list",
       [](TParameterDistribution& d) {
         d.disttype = kDistModelList;
         // The second name contains quotes, which must come out with a backslash before each, or
         // the reader would end the string early.
         d.valueList = {testing::Text("QN"), testing::Text("Q \"P\"")};
       },
       "(prop disttype modellist) (prop stringlist (stringarray  \"QN\" \"Q \\\"P\\\"\")))\n"},
      {"empty list", [](TParameterDistribution& d) { d.disttype = kDistArbitrary; },
       "(prop disttype arbitrary) )\n"},
      {"cutoffs",
       [](TParameterDistribution& d) {
         Random(d, kDistUniform, 1, 10);
         d.useCutoffMax = d.useCutoffMin = true;
         d.cutoffMax = 1.0 / 3;
         d.cutoffMin = 0.5e-6;
       },
       "(prop useCutoffMax true)(prop useCutoffMin true)(prop level -1)"},
      {"cutoff numbers",
       [](TParameterDistribution& d) {
         Random(d, kDistUniform, 1, 10);
         d.useCutoffMax = d.useCutoffMin = true;
         // A third has no short engineering form and is written with 17 significant digits, enough
         // to read back the same double, while 0.5e-6 fits as 500n.
         d.cutoffMax = 1.0 / 3;
         d.cutoffMin = 0.5e-6;
       },
       " (prop cutoffMax 0.33333333333333331) (prop cutoffMin 500n))\n"},
  };
  for (const Case& k : cases) {
    TParameterDistribution d;
    k.make(d);
    const CString text = d.WriteText();
    // The case name and the whole text go into the message, since all cases share this one line.
    EXPECT_NE(text.find(k.part), std::string::npos) << k.name << "\n" << text;
  }
}

// Engineering suffixes and full-length numbers are mixed in one list, written, read back and
// written again.
TEST(DistributionTexts, AValuesListComesBackWithItsNumbers) {
  TParameterDistribution d;
  d.paramName = "resistance";
  d.paramtype = kParamPart;
  d.disttype = kDistArbitrary;
  d.level = 0;
  // "4.7meg" is entered in lower case and comes out as "4.7Meg", so the written form does not
  // simply repeat the text typed in.
  for (const char* text : {"1k", "2.2k", "4.7meg", "-3u"}) {
    CValue v;
    v.SetRealFromText(text);
    d.valueList.push_back(v);
  }
  CValue third;
  third.SetReal(1.0 / 3);
  d.valueList.push_back(third);
  const CString text = d.WriteText();
  EXPECT_NE(text.find("(prop doublelist (doublearray  1k 2.2k 4.7Meg -3u 0.33333333333333331))"),
            std::string::npos)
      << text;
  TParameterDistribution* back = Read<TParameterDistribution>(text);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->valueList.size(), d.valueList.size());
  // The doubles are compared exactly, not within a tolerance: the text must lose no bits, even for
  // the third.
  for (std::size_t i = 0; i < d.valueList.size(); ++i)
    EXPECT_EQ(back->valueList[i].GetDouble(), d.valueList[i].GetDouble()) << i;
  // Writing what was read gives the same text, so saving a project again and again does not make
  // it drift.
  EXPECT_EQ(back->WriteText(), text);
  back->Release();
}

TEST(DistributionTexts, TextsAreEscapedAndAnOldFilesNullReadsAsNoText) {
  TParameterDistribution d;
  d.paramName = "gain";
  d.description = "say \"hi\" \\ now";
  d.paramtype = kParamUser;
  Random(d, kDistUniform, 1, 10);
  const CString text = d.WriteText();
  EXPECT_NE(text.find("(prop description \"say \\\"hi\\\" \\\\ now\")"), std::string::npos) << text;
  EXPECT_NE(text.find("(prop group \"\")"), std::string::npos) << text;
  TParameterDistribution* back = Read<TParameterDistribution>(text);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->description, d.description);
  EXPECT_EQ(back->group, "");
  back->Release();

  // A block written by hand, with "(null)" where a name is absent. Taken literally, it would give
  // the qualified name "(null).r" and a group called "(null)", which would tie together draws that
  // have nothing in common.
  TParameterDistribution* old = Read<TParameterDistribution>(
      "(paramDist (prop paramName \"r\") (prop partName \"(null)\")(prop disttype gaussian)"
      " (prop tolerance 5) (prop group \"(null)\"))");
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->partName, "");
  EXPECT_EQ(old->group, "");
  EXPECT_FALSE(old->isPercentTol) << "a mark not written is clear";
  EXPECT_EQ(old->GetQualifiedName(), "r");
  old->Release();
}

TEST(DistributionTexts, CountsAreWrittenWhileTheyArePositive) {
  TScenarioArray array;
  array.isSweepArray = true;
  // The 7 after the zero is not written, in line with GetLevelCount, which also stops at the first
  // zero.
  array.scenarioCount = {5, 3, 0, 7};
  EXPECT_EQ(array.WriteText(), " (sweepArray  (prop scenarioCount (wordarray  5 3)) ) ");
  // With a zero in front no count is left to write, so the whole scenarioCount entry goes, not
  // just its numbers.
  array.scenarioCount = {0, 3};
  EXPECT_EQ(array.WriteText(), " (sweepArray ) ");
  // isSweepArray is still set from above, so this also shows that the mcArray mark takes
  // precedence when both are on.
  array.isMCArray = true;
  array.scenarioCount = {10};
  EXPECT_EQ(array.WriteText(), " (mcArray  (prop scenarioCount (wordarray  10)) ) ");
}

TEST(DistributionTexts, FixedDistributionsAreWrittenNeitherInAPartNorInAnArray) {
  TScenarioArray array;
  array.isMCArray = true;
  auto* part = new TPartDistribution;
  part->title = "R1";
  // No kind is set, so this relies on a new distribution being fixed by default; the same goes for
  // the "unvaried" ones below.
  auto* fixed = new TParameterDistribution;
  fixed->paramName = "tc1";
  part->Add(fixed);
  auto* varied = new TParameterDistribution;
  varied->paramName = "resistance";
  Random(*varied, kDistGaussian, 1000, 5);
  part->Add(varied);
  // The array's destructor releases every entry of its lists, so anything pushed onto a list
  // directly needs a count of its own.
  part->Retain();
  array.partDistributions.push_back(part);
  for (auto* list : {&array.userDistributions, &array.systemDistributions,
                     &array.lotDistributions}) {
    auto* d = new TParameterDistribution;
    d->Retain();
    d->paramName = "unvaried";
    list->push_back(d);
  }
  const CString text = array.WriteText();
  EXPECT_EQ(text.rfind(" (mcArray  (partDistribution (prop title \"R1\") (paramDist (prop paramName "
                       "\"resistance\")",
                       0),
            0u)
      << text;
  // Searching the whole text for the names catches a fixed distribution in whichever block it
  // might be written.
  EXPECT_EQ(text.find("tc1"), std::string::npos) << text;
  EXPECT_EQ(text.find("unvaried"), std::string::npos) << text;
  EXPECT_TRUE(EndsWith(text, "(prop IncludeInScenario true)) ) ")) << text;
}

// The array of the round trip: R1's resistance swept and using a lot, a model list of QN,
// the user variable gain swept by a third, a lot, and 40,000 runs at the first level.
TScenarioArray* SweepArray() {
  // Returned with one count, which the calling test has to release.
  auto* array = new TScenarioArray;
  array->Retain();
  array->isSweepArray = true;
  // 40000 is more than a signed 16-bit number can hold, so a reader that took the counts as such
  // would fail the check further down.
  array->scenarioCount[0] = 40000;

  auto* lot = new TParameterDistribution;
  lot->Retain();
  lot->paramName = "LotR";
  lot->isLot = true;
  Random(*lot, kDistExtremes, 1, 10);
  array->lotDistributions.push_back(lot);

  auto* r1 = new TPartDistribution;
  r1->Retain();
  r1->title = "R1";
  r1->cktTitle = "Amp";
  auto* resistance = new TParameterDistribution;
  resistance->paramName = "resistance";
  resistance->partName = "R1";
  resistance->paramtype = kParamPart;
  resistance->cktTitle = "Amp";
  resistance->description = "Resistance";
  Stepped(*resistance, kDistLinear, 1000, 3000, 1000);
  SetBase(*resistance, 2000);
  resistance->original = std::make_unique<CValue>("2k", kTypeReal, 0);
  resistance->isActive = resistance->isPrimary = resistance->isDC = resistance->isXaxis = true;
  resistance->useLot = true;
  // Both links are set because they serve different code: a run finds the lot by lotName, while
  // the comparisons follow lotDist.
  resistance->lotName = "LotR";
  resistance->lotDist = lot;
  r1->Add(resistance);
  // Left fixed so that it is dropped from the text, and added second so that resistance has index
  // 0 before and after the round trip.
  auto* tc1 = new TParameterDistribution;
  tc1->paramName = "tc1";
  r1->Add(tc1);
  array->partDistributions.push_back(r1);

  auto* qn = new TPartDistribution;
  qn->Retain();
  qn->title = "QN";
  qn->IsModel = true;
  qn->ExpandModel = true;
  auto* model = new TParameterDistribution;
  model->paramName = "model";
  model->partName = "QN";
  model->paramtype = kParamModelName;
  model->disttype = kDistModelList;
  model->level = 1;
  model->isPercentTol = false;
  model->valueList = {testing::Text("QN"), testing::Text("QP")};
  model->base = std::make_unique<CValue>(testing::Text("QN"));
  qn->Add(model);
  array->modelDistributions.push_back(qn);

  auto* gain = new TParameterDistribution;
  gain->Retain();
  gain->paramName = "gain";
  gain->paramtype = kParamUser;
  gain->description = "say \"hi\"";
  // From 0 to 1 by a third makes 3 + 1.01 = 4.01, so 4 values, the count expected after reading.
  Stepped(*gain, kDistLinear, 0, 1, 1.0 / 3);
  array->userDistributions.push_back(gain);
  return array;
}

// A set-up form's working copy goes back into the analysis as a copy: its lots must still
// be written as lots.
TEST(DistributionTexts, ACopiedArraysLotsReadBackAsLots) {
  TScenarioArray* array = SweepArray();
  auto* copy = new TScenarioArray(*array);
  copy->Retain();
  // The source goes before the copy is used, so a lotDist still pointing into its lots would be
  // left dangling. The copy has to stand entirely on its own from here on.
  array->Release();
  ASSERT_EQ(copy->lotDistributions.size(), 1u);
  EXPECT_TRUE(copy->lotDistributions[0]->isLot);
  TScenarioArray* back = Read<TScenarioArray>(copy->WriteText());
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->lotDistributions.size(), 1u);
  EXPECT_EQ(back->lotDistributions[0]->paramName, "LotR");
  ASSERT_EQ(back->partDistributions.size(), 1u);
  // The parameter must point at the very lot in the array's list, not at an equal one.
  EXPECT_EQ(back->partDistributions[0]->distributions.at(0)->lotDist, back->lotDistributions[0]);
  back->Release();
  copy->Release();
}

TEST(DistributionTexts, AScenarioArrayReadBackWritesTheSameTextAndDescribesTheSameVariations) {
  TScenarioArray* array = SweepArray();
  const CString text = array->WriteText();
  EXPECT_EQ(text.rfind(" (sweepArray ", 0), 0u);
  TScenarioArray* back = Read<TScenarioArray>(text);
  ASSERT_NE(back, nullptr);
  // Set by hand, so the test does not show what the reader makes of this mark; WriteText needs it
  // to open with sweepArray.
  back->isSweepArray = true;
  EXPECT_EQ(back->WriteText(), text);

  EXPECT_EQ(back->scenarioCount[0], 40000);
  EXPECT_EQ(back->scenarioCount[1], 0);
  ASSERT_EQ(back->partDistributions.size(), 1u);
  ASSERT_EQ(back->partDistributions[0]->distributions.size(), 1u) << "the fixed tc1 is not kept";
  ASSERT_EQ(back->modelDistributions.size(), 1u);
  ASSERT_EQ(back->modelDistributions[0]->distributions.size(), 1u);
  ASSERT_EQ(back->userDistributions.size(), 1u);
  ASSERT_EQ(back->lotDistributions.size(), 1u);
  const std::vector<std::pair<TParameterDistribution*, TParameterDistribution*>> pairs = {
      {array->partDistributions[0]->distributions[0], back->partDistributions[0]->distributions[0]},
      {array->modelDistributions[0]->distributions[0],
       back->modelDistributions[0]->distributions[0]},
      {array->userDistributions[0], back->userDistributions[0]},
      {array->lotDistributions[0], back->lotDistributions[0]},
  };
  for (const auto& [original, read] : pairs) {
    SCOPED_TRACE(original->GetQualifiedName());
    // The two resistances point to different lot objects, so this passes only because IsSameAs
    // compares the lots' contents one level deep.
    EXPECT_TRUE(read->IsSameAs(*original));
    EXPECT_EQ(read->GetDescription(), original->GetDescription());
    // isActive, isXaxis and cktTitle are not part of IsSameAs, so they are checked one by one.
    EXPECT_EQ(read->isActive, original->isActive);
    EXPECT_EQ(read->isXaxis, original->isXaxis);
    EXPECT_EQ(read->cktTitle, original->cktTitle);
  }
  TParameterDistribution* resistance = back->partDistributions[0]->distributions[0];
  EXPECT_EQ(resistance->lotDist, back->lotDistributions[0]);
  EXPECT_EQ(resistance->lotName, "LotR");
  EXPECT_EQ(back->partDistributions[0]->cktTitle, "Amp");
  EXPECT_TRUE(back->modelDistributions[0]->IsModel);
  EXPECT_TRUE(back->modelDistributions[0]->ExpandModel);
  EXPECT_EQ(back->userDistributions[0]->GetValueCount(), 4) << "the step of a third is kept whole";
  EXPECT_EQ(back->userDistributions[0]->description, "say \"hi\"");
  // Checked separately because IsSameAs compares only the entries both lists have and would not
  // notice a lost name.
  EXPECT_EQ(back->modelDistributions[0]->distributions[0]->valueList.size(), 2u);
  back->Release();
  array->Release();
}

}  // namespace
}  // namespace zantrax
