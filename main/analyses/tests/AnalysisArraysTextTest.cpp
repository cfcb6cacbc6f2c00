// An analysis block carries the analysis's scenario arrays: the sweep array, then the Monte
// Carlo array, each marked for its keyword before it is written.
#include <gtest/gtest.h>

#include "AnalysisCatalogue.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zantrax {
namespace {

using testing::AnalysisClasses;
using testing::Held;

TScenarioArray* ArrayOf(std::int32_t runs, std::string_view varied) {
  auto* array = new TScenarioArray;
  array->Retain();
  array->scenarioCount[0] = runs;
  auto* d = new TParameterDistribution;
  d->Retain();
  d->paramName = varied;
  d->paramtype = kParamUser;
  d->disttype = kDistLinear;
  d->end = 1;
  d->increment = 0.5;
  array->userDistributions.push_back(d);
  return array;
}

TEST(AnalysisArraysText, EveryAnalysisWritesItsSweepArrayAndThenItsMonteCarloArray) {
  for (const auto& c : AnalysisClasses()) {
    SCOPED_TRACE(c.className);
    Held a(c.make());
    a->BuildParameters();
    const CString bare = a->WriteText();
    ASSERT_FALSE(bare.empty());
    EXPECT_EQ(bare.find("Array "), std::string::npos);

    // Marked the other way round, as a set-up form could leave them.
    TScenarioArray* sweep = ArrayOf(3, "sweptGain");
    sweep->isMCArray = true;
    TScenarioArray* mc = ArrayOf(10, "drawnGain");
    mc->isSweepArray = true;
    a->SetMonteCarloArray(mc);
    a->SetSweepArray(sweep);
    const CString text = a->WriteText();
    EXPECT_TRUE(sweep->isSweepArray && !sweep->isMCArray);
    EXPECT_TRUE(mc->isMCArray && !mc->isSweepArray);
    const CString arrays = sweep->WriteText() + mc->WriteText();
    EXPECT_EQ(text, bare.substr(0, bare.size() - 1) + arrays + ")");
    const std::size_t swept = text.find(" (sweepArray "), drawn = text.find(" (mcArray ");
    ASSERT_NE(swept, std::string::npos);
    ASSERT_NE(drawn, std::string::npos);
    EXPECT_LT(swept, text.find("sweptGain"));
    EXPECT_LT(text.find("sweptGain"), drawn);
    EXPECT_LT(drawn, text.find("drawnGain"));
    EXPECT_EQ(a->WriteText(), text) << "written twice, the same";
  }
}

}  // namespace
}  // namespace zantrax
