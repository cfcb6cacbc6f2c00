// What a distribution asks of the circuit project while it gives a run's value: the lot of
// the current analysis's Monte Carlo array or of the project, the group draws of the run, and
// the log window.
#include <gtest/gtest.h>

#include <set>

#include "ProjectFixture.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zxtest {
namespace {

// An analysis that holds the arrays it is given, one reference each.
class MonteCarloAnalysis final : public CSimulationBase {
 public:
  // SetMonteCarloArray stores the pointer without a Retain of its own, so this Release pairs with
  // the mc->Retain() in SetUp.
  ~MonteCarloAnalysis() override {
    if (mc) mc->Release();
  }
  int GetKind() const override { return 0; }
  CValue* GetParamByName(std::string_view) override { return nullptr; }
  void SetParamByName(std::string_view, const CValue&) override {}
  void SetSweepArray(TScenarioArray* a) override {
    if (a) a->Release();
  }
  void SetMonteCarloArray(TScenarioArray* a) override { mc = a; }
  TScenarioArray* GetMonteCarloArray() const override { return mc; }
  TScenarioArray* mc = nullptr;
};

// The lot comes back with one reference already taken, which passes to the list it is put in. Its
// base is 1, so its value is a factor: with extremes and a tolerance of 10 it is 0.9 or 1.1, which
// turns a 1k resistor into 900 or 1100.
TParameterDistribution* NewLot(std::string_view name, double tolerance) {
  auto* lot = new TParameterDistribution;
  lot->Retain();
  lot->paramName = name;
  lot->isLot = true;
  lot->disttype = kDistExtremes;
  lot->base = std::make_unique<CValue>("1", kTypeReal, -1);
  lot->tolerance = tolerance;
  return lot;
}

class ScenarioDraws : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    project = NewProject("P");
    AddShownSchematic(*project, "A");
    auto* mc = new TScenarioArray;
    mc->Retain();
    mc->lotDistributions.push_back(NewLot("LotR", 10));
    analysis.SetMonteCarloArray(mc);
    project->m_currentAnalysis = &analysis;
    // The name differs from the analysis's "LotR" only in case, and the tolerance differs too, so
    // the value alone tells which lot was found: 10 % gives 900 or 1100 from 1k, 50 % would give
    // 500 or 1500.
    project->m_distributions.Add(NewLot("lotr", 50));
    project->m_distributions.Add(NewLot("LotC", 20));
    r1.partName = "R1";
    r1.paramName = "resistance";
    r1.base = std::make_unique<CValue>("1k", kTypeReal, -1);
    r1.useLot = true;
  }
  void TearDown() override {
    // The project points at a member of this fixture, so the pointer is cleared before the base
    // class tears the world down.
    project->m_currentAnalysis = nullptr;
    ProjectWorld::TearDown();
  }

  // Empty both when there is no log document and when its form is not the fake one.
  std::string Log() {
    if (!project->m_logDoc) return {};
    auto* form = dynamic_cast<FakeTextForm*>(project->m_logDoc->GetForm());
    return form ? form->editor.text : std::string();
  }

  MonteCarloAnalysis analysis;
  CCircuitProject* project = nullptr;
  TParameterDistribution r1;
};

TEST_F(ScenarioDraws, TheAnalysisLotComesBeforeTheProjectsOfTheSameName) {
  // Lot names are matched without regard to case.
  EXPECT_EQ(project->FindLotDistribution("LOTR"), analysis.mc->lotDistributions[0]);
  EXPECT_EQ(project->FindLotDistribution("lotc"), project->m_distributions.Get(1));
  EXPECT_EQ(project->FindLotDistribution("LotX"), nullptr);
  project->m_currentAnalysis = nullptr;
  EXPECT_EQ(project->FindLotDistribution("LotR"), project->m_distributions.Get(0));

  project->m_currentAnalysis = &analysis;
  r1.lotName = "lotr";
  std::set<double> values;
  // One run gives only one of the two extremes; over a hundred runs both turn up, and the set
  // folds the repeats.
  for (int run = 0; run < 100; ++run) {
    CValue out;
    EXPECT_TRUE(r1.GetValue(project, run, out));
    values.insert(out.GetDouble());
  }
  EXPECT_EQ(values, (std::set<double>{900, 1100})) << "the analysis's 10 %, not the project's 50 %";
  r1.lotName = "LotC";
  CValue out;
  r1.GetValue(project, 0, out);
  EXPECT_TRUE(out.GetDouble() == 800 || out.GetDouble() == 1200) << out.GetDouble();
  // A draw writes to its output only. If it changed the base, the spread would build up from run
  // to run.
  EXPECT_DOUBLE_EQ(r1.base->GetDouble(), 1000);
}

TEST_F(ScenarioDraws, AGroupDrawStaysInTheProjectUntilTheRunEmptiesIt) {
  TParameterDistribution a, b;
  for (TParameterDistribution* d : {&a, &b}) {
    d->disttype = kDistUniform;
    d->tolerance = 20;
    d->group = "3";
  }
  a.base = std::make_unique<CValue>("1k", kTypeReal, -1);
  b.base = std::make_unique<CValue>("10", kTypeReal, -1);
  CValue va, vb;
  a.GetValue(project, 0, va);
  b.GetValue(project, 0, vb);
  ASSERT_EQ(project->GroupDraws().count("3"), 1u);
  // The draw is kept under the group's name, and both members use it with their own base. A
  // tolerance of 20 is the full width: u = 0.75 gives 1050 for a and 10.5 for b.
  const double u = project->GroupDraws().at("3");
  EXPECT_DOUBLE_EQ(va.GetDouble(), 1000 + (u - 0.5) * 200);
  EXPECT_DOUBLE_EQ(vb.GetDouble(), 10 + (u - 0.5) * 2);
  project->GroupDraws().clear();
  a.GetValue(project, 1, va);
  EXPECT_NE(project->GroupDraws().at("3"), u);
}

TEST_F(ScenarioDraws, AValueThatCannotBePutInRangeIsToldInTheLogWindow) {
  ASSERT_EQ(project->m_logDoc, nullptr);
  TParameterDistribution d;
  d.disttype = kDistUniform;
  d.tolerance = 10;
  d.base = std::make_unique<CValue>("1k", kTypeReal, -1);
  // With a tolerance of 10 a uniform draw around 1k stays between 950 and 1050, so no draw can
  // reach the cutoff of 2000. GetValue then answers false but still fills the output with the base
  // text.
  d.useCutoffMin = true;
  d.cutoffMin = 2000;
  CValue out;
  EXPECT_FALSE(d.GetValue(project, 0, out));
  EXPECT_EQ(out.m_text, "1k");
  ASSERT_NE(project->m_logDoc, nullptr) << "the log window is made for the line";
  EXPECT_EQ(Log(), std::string(kOutOfRangeLog));
}

}  // namespace
}  // namespace zxtest
