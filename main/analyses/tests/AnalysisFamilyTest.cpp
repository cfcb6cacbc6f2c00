/*
 * Checks the behaviour shared by the analysis classes: defaults, lookup by id and keyword,
 * assignment, cloning, ownership of scenario arrays, the view given to the results code, and
 * renames. Tests that concern the whole family walk the catalogue, with SCOPED_TRACE naming the
 * class that fails; the others build single analyses with New. An analysis has values only after
 * BuildParameters, so tests that use Held directly either call it or look only at what the
 * constructor sets. Arrays are retained before they are handed over, because the analysis releases
 * them.
 */
#include <gtest/gtest.h>

#include "AnalysisCatalogue.h"
#include "platform/TestSupport.h"
#include "zantrax/analyses/testing/FakeAnalysisOwner.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zantrax {
namespace {

using testing::AnalysisClasses;
using testing::Held;
using testing::New;
using testing::TextOf;

// Compares each class with two sources: the catalogue for kind and count, and the class's own
// descriptor for the index, type and given mark of its values.
TEST(AnalysisFamily, EveryClassHasItsKindTitleAndTheValuesOfItsTableWithTheirDefaultTexts) {
  for (const auto& c : AnalysisClasses()) {
    SCOPED_TRACE(c.className);
    Held a(c.make());
    // The constructor makes no values; BuildParameters does.
    EXPECT_EQ(a->GetValueCount(), 0);
    a->BuildParameters();
    EXPECT_EQ(a->GetKind(), c.kind);
    EXPECT_EQ(a->GetValueCount(), c.valueCount);
    EXPECT_TRUE(a->IsSimulation());
    const common::AnalysisDescriptor* d = a->GetDescriptor();
    ASSERT_NE(d, nullptr);
    int k = 0;
    for (int p = 0; p < d->paramCount; ++p) {
      // Here p counts table entries and k only those with a value, so the two drift apart: if
      // entry 1 has no value, entry 2 is value 1. The m_paramIndex of a value leads back to its
      // table entry.
      if (!d->HasValue(p)) continue;
      const CValue* v = a->GetValue(k++);
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(v->m_paramIndex, p);
      EXPECT_EQ(v->m_type, d->paramDefs[p].typeFlags & common::kAnalysisTypeMask);
      // A value counts as given from the start exactly when its table entry has a default text.
      EXPECT_EQ(v->m_given, !d->paramDefaults[p].defaultText.empty()) << d->paramDefs[p].keyword;
    }
  }
}

TEST(AnalysisFamily, ConstructorsGiveTheDefaultsOfTheirClass) {
  // BuildParameters is not called in this test, so what is seen comes from the constructors alone.
  Held base(new CSimulation);
  const AnalysisOutputSettings& b = base->m_outputs;
  EXPECT_TRUE(b.UniqueSignalColors && b.ShowAmplitudePlots && !b.ShowPhasePlots && b.UpdatedPlots);
  EXPECT_TRUE(base->isGraphable && b.ShowText && b.useCircuitVariables && b.isMonotonic &&
              b.DisplayGraph);
  EXPECT_FALSE(b.enabled || b.enableSweep || b.enableMC || b.DisplayTable || b.DisplayGraphMC3D ||
               b.nestedResults);
  EXPECT_TRUE(b.KeepAllPlots && b.ReplaceExisting && b.KeepAllPlotsMC && b.ReplaceExistingMC3D);
  EXPECT_FALSE(b.KeepExisting || b.addToExisting || b.KeepExistingMCHist || b.addToExistingMC3D);
  EXPECT_EQ(b.histogramIntervals, 10);
  EXPECT_EQ(b.histogramMax, 1.0);
  EXPECT_EQ(base->swap3DAxes, 1);
  EXPECT_EQ(base->GetKind(), 30);

  Held op(new COpAnal);
  EXPECT_FALSE(op->isGraphable);
  EXPECT_TRUE(op->m_outputs.isScalar && op->m_outputs.showTransposed && op->m_outputs.DisplayTable);
  EXPECT_FALSE(op->m_outputs.DisplayGraph);
  Held noise(new CACnoise);
  EXPECT_FALSE(noise->m_outputs.useCircuitVariables);
  EXPECT_TRUE(noise->m_outputs.LogX && noise->m_outputs.showInternalSignals);
  // The plain object starts without complex results, while its clone has them, as the clone test
  // further down expects.
  EXPECT_FALSE(noise->m_outputs.hasComplexResults);
  Held pz(new CACpz);
  EXPECT_TRUE(pz->m_outputs.hasComplexResults && pz->m_outputs.DisplayTable && !pz->isGraphable);
  Held steppedAc(new CParamACSweep);
  EXPECT_TRUE(steppedAc->m_outputs.nestedResults && steppedAc->m_outputs.LogX);
  Held large(new CACsweepLarge);
  EXPECT_FALSE(large->m_outputs.hasComplexResults || large->m_outputs.LogX ||
               large->IsACAnalysis());
}

TEST(AnalysisFamily, SharedIdsAreFoundFirstByIdAndReadLastAsFlags) {
  auto mc = New<CMonteCarlo_op>();
  int index = -1;
  // Two entries of this class carry id 101, ac_graph and tran_graph. Lookup by id stops at the
  // first and reports its position among the values.
  CValue* first = (*mc)->GetParamByID(101, &index);
  EXPECT_EQ(first, (*mc)->GetParamByName("ac_graph"));
  EXPECT_EQ(index, 22);
  (*mc)->GetParamByName("tran_graph")->SetFlag(false);
  // Reading the flag looks at the last entry with the id, so switching tran_graph off is enough.
  EXPECT_FALSE((*mc)->GetFlagParam(101));
  (*mc)->GetParamByName("tran_graph")->SetFlag(true);
  (*mc)->GetParamByName("ac_graph")->SetFlag(false);
  // Now ac_graph is off and tran_graph on; an answer taken from the first entry would be false.
  EXPECT_TRUE((*mc)->GetFlagParam(101));
  EXPECT_EQ((*mc)->GetFlagKeyword(101), " tran_graph");
  // An entry without a value is a keyword of the table only.
  EXPECT_EQ((*mc)->GetParamByID(4), nullptr);
  // The keyword stands in the table, but a lookup by name finds only entries that have a value.
  EXPECT_EQ((*mc)->GetParamByName("dec"), nullptr);
}

TEST(AnalysisFamily, BothSensitivitiesStartWithTheSameDecadeSweep) {
  std::vector<std::unique_ptr<Held>> both;
  both.push_back(New<CDCsens>());
  both.push_back(New<CACsens>());
  for (auto& a : both) {
    EXPECT_EQ(TextOf(**a, "step_by"), "dec");
    EXPECT_EQ(TextOf(**a, "numsteps"), "20");
    EXPECT_EQ(TextOf(**a, "start"), "1k");
    EXPECT_EQ(TextOf(**a, "stop"), "1Meg");
    EXPECT_EQ(TextOf(**a, "stepsize"), "1000");
  }
}

TEST(AnalysisFamily, ParameterTextsFieldsAndFlagReadings) {
  auto tran = New<CTranSweep>();
  CSimulation& t = **tran;
  EXPECT_EQ(t.GetParamText(5), "uic");
  EXPECT_EQ(t.GetParamText(6), "");  // a flag that is 0
  // The keyword form carries a leading blank so that it can be joined straight onto a line; a flag
  // that is off gives an empty text, without the blank.
  EXPECT_EQ(t.GetFlagKeyword(5), " uic");
  EXPECT_TRUE(t.GetFlagParam(5));
  // The text "no" reads as off, just as "false" does.
  t.GetParamByID(5)->SetText("no");
  EXPECT_EQ(t.GetFlagKeyword(5), "");
  EXPECT_FALSE(t.GetFlagParam(5));
  // Trailing blanks are dropped from a number, and its decimal comma is kept in the plain text.
  // Only the field form turns it into a point and puts a blank in front: "2,2k  " gives "2,2k" and
  // " 2.2k".
  t.SetParamByID(2, "2,2k  ");
  EXPECT_EQ(t.GetParamText(2), "2,2k");
  EXPECT_EQ(t.GetParamField(2), " 2.2k");
  t.SetParamByID(1, "");
  // An empty number still yields its separating blank.
  EXPECT_EQ(t.GetParamField(1), " ");
  auto four = New<CFourier>();
  (*four)->SetParamByID(2, "a, b ");
  EXPECT_EQ((*four)->GetParamText(2), "a, b ") << "strings keep their blanks";
}

TEST(AnalysisFamily, SettingByIdOrKeywordReachesValuesAndDisplayFlags) {
  auto tran = New<CTranSweep>();
  CSimulation& t = **tran;
  // This id stands for a display choice in m_outputs here, not for a value of the transient.
  EXPECT_TRUE(t.SetParamByID(101, "FALSE"));
  EXPECT_FALSE(t.m_outputs.DisplayGraph);
  // Keywords are matched without regard to case.
  EXPECT_TRUE(t.SetParamByKeyword("TABLE", "yes"));
  EXPECT_TRUE(t.m_outputs.DisplayTable);
  // For this keyword being set is what counts: a text that is neither yes nor no still turns it
  // on.
  EXPECT_TRUE(t.SetParamByKeyword("Linearize", "anything"));
  EXPECT_TRUE(t.IsLinearized());
  EXPECT_TRUE(t.SetParamByID(9, "false"));
  EXPECT_FALSE(t.HasFourier());
  EXPECT_TRUE(t.SetParamByKeyword("tstop", "5m"));
  EXPECT_DOUBLE_EQ(t.GetAxisStop(), 5e-3);
  // A reset brings back the default texts and also takes away the linearize mark, which is not
  // among the texts.
  t.ResetParameters();
  EXPECT_EQ(TextOf(t, "tstop"), "1m");
  EXPECT_FALSE(t.IsLinearized());

  // Counts failed checks from here on. The calls down to t.ReservedQuery() must bring the count to
  // seven: four with an unknown id or keyword, then Clone, WriteText and ReservedQuery, which the
  // class does not answer. A call added in between may change the expected number.
  platform::testing::ExpectAssertions checks;
  EXPECT_FALSE(t.SetParamByID(77, "1"));
  EXPECT_FALSE(t.SetParamByKeyword("nonesuch", "1"));
  EXPECT_EQ(t.GetParamText(77), "");
  t.SetParamByName("nonesuch", CValue());
  Held bare(new CSimulation);
  EXPECT_EQ(bare->Clone(), nullptr);
  EXPECT_EQ(bare->WriteText(), "");
  EXPECT_EQ(t.ReservedQuery(), 0);
  EXPECT_EQ(checks.count(), 7);
  auto four = New<CFourier>();
  EXPECT_EQ((*four)->ReservedQuery(), 0);
  EXPECT_EQ(checks.count(), 7) << "the Fourier analysis answers the query";
}

TEST(AnalysisFamily, AssignReplacesTheValuesWithCopiesOfTheSources) {
  auto source = New<CACsweep>();
  auto target = New<CACsweep>();
  (*source)->SetParamByID(4, "10");
  (*source)->SetParamByID(6, "50");
  (*source)->m_outputs.DisplayPolarGraph = true;
  (*source)->m_outputs.DisplayGraphSweep3D = true;
  (*source)->useDefaultHistogramRange = false;
  (*target)->m_outputs.DisplayGraphMC3D = true;
  **target = **source;
  ASSERT_EQ((*target)->GetValueCount(), 10);
  for (int k = 0; k < 10; ++k) {
    // Different pointers with equal texts show that the values were copied and not shared; sharing
    // would let a later change to one analysis reach the other.
    EXPECT_NE((*target)->GetValue(k), (*source)->GetValue(k));
    EXPECT_EQ((*target)->GetValue(k)->m_text, (*source)->GetValue(k)->m_text);
  }
  EXPECT_EQ((*target)->GetParamByID(4)->m_text, "10");
  EXPECT_TRUE((*target)->m_outputs.DisplayPolarGraph);
  // The three-dimensional choices and the histogram range are left out of an assignment. The
  // source's sweep choice does not arrive, the target's own Monte Carlo choice stays, and the
  // range mark set to false in the source remains true here.
  EXPECT_FALSE((*target)->m_outputs.DisplayGraphSweep3D);
  EXPECT_TRUE((*target)->m_outputs.DisplayGraphMC3D);
  EXPECT_TRUE((*target)->useDefaultHistogramRange);
  (*target)->Assign(**target);
  // Assigning an analysis to itself must not lose its values, as would happen if the old ones were
  // dropped before the source was read.
  EXPECT_EQ((*target)->GetValueCount(), 10);
}

TEST(AnalysisFamily, ACloneKeepsEveryValueButNoScenarioArrayNorTheThreeDimensionalChoices) {
  // Declared before the analyses that point to it, so it outlives them.
  testing::FakeAnalysisOwner owner;
  for (const auto& c : AnalysisClasses()) {
    SCOPED_TRACE(c.className);
    Held a(c.make());
    a->BuildParameters();
    a->owner = &owner;
    // Each value gets its own text, v0, v1 and so on, so that a value skipped or put in the wrong
    // place by the clone shows up.
    for (int k = 0; k < a->GetValueCount(); ++k) a->GetValue(k)->SetString("v" + std::to_string(k));
    a->m_outputs.DisplayGraphSweep3D = true;
    a->m_outputs.DisplayGraphMC3D = true;
    a->useDefaultHistogramRange = false;
    a->m_outputs.histogramIntervals = 33;
    auto* sweep = new TScenarioArray;
    // This reference passes to the analysis with SetSweepArray, so the test does not release it.
    sweep->Retain();
    a->SetSweepArray(sweep);
    auto* clone = static_cast<CSimulation*>(a->Clone());
    ASSERT_NE(clone, nullptr);
    // The clone comes without a reference held for the caller; Held takes the first.
    Held copy(clone);
    EXPECT_EQ(copy->GetKind(), c.kind);
    ASSERT_EQ(copy->GetValueCount(), a->GetValueCount());
    for (int k = 0; k < a->GetValueCount(); ++k)
      EXPECT_EQ(copy->GetValue(k)->m_text, "v" + std::to_string(k));
    // The array stays with the source alone. A pointer copied without another Retain would be
    // released twice.
    EXPECT_EQ(copy->sweepArray, nullptr);
    EXPECT_FALSE(copy->m_outputs.DisplayGraphSweep3D);
    EXPECT_FALSE(copy->m_outputs.DisplayGraphMC3D);
    EXPECT_TRUE(copy->useDefaultHistogramRange);
    // Unlike the range mark, the number of intervals is carried over.
    EXPECT_EQ(copy->m_outputs.histogramIntervals, 33);
    EXPECT_EQ(copy->owner, &owner);
  }
  Held four(new CFourier);
  Held fourCopy(static_cast<CSimulation*>(four->Clone()));
  EXPECT_TRUE(fourCopy->m_outputs.LogX);
  Held noise(new CACnoise);
  static_cast<CACnoise&>(*noise).extraText = "kept";
  Held noiseCopy(static_cast<CSimulation*>(noise->Clone()));
  EXPECT_TRUE(noiseCopy->m_outputs.hasComplexResults);
  // Members that a derived class adds, like this text and useTransientOP below, have to survive
  // the clone as well as the values do.
  EXPECT_EQ(static_cast<CACnoise&>(*noiseCopy).extraText, "kept");
  Held op(new COpAnal);
  static_cast<COpAnal&>(*op).useTransientOP = true;
  Held opCopy(static_cast<CSimulation*>(op->Clone()));
  EXPECT_TRUE(opCopy->UsesTransientOP());
}

TEST(AnalysisFamily, ScenarioArraysAreReleasedWhenReplacedAndWithTheAnalysis) {
  // Counts living arrays through a reference to the test's own counter, which therefore has to be
  // declared outside the block holding the analysis.
  struct Counted : TScenarioArray {
    explicit Counted(int& alive) : alive_(alive) { ++alive_; }
    ~Counted() override { --alive_; }
    int& alive_;
  };
  int alive = 0;
  {
    Held a(new CACsweep);
    auto* first = new Counted(alive);
    first->Retain();
    a->SetSweepArray(first);
    auto* second = new Counted(alive);
    second->Retain();
    a->SetSweepArray(second);
    // Two arrays were built and one is left: setting the second released the first.
    EXPECT_EQ(alive, 1);
    auto* mc = new Counted(alive);
    mc->Retain();
    a->SetMonteCarloArray(mc);
    // The surviving sweep array plus the Monte Carlo array. The two are kept apart, so setting one
    // does not release the other.
    EXPECT_EQ(alive, 2);
  }
  // The end of the analysis released both.
  EXPECT_EQ(alive, 0);
}

TEST(AnalysisFamily, ResultSetsSeeThePresentationFlagsAndTheParameters) {
  auto dc = New<CDCsweep>();
  (*dc)->SetParamByID(4, "V1.dc");
  CResultAnalysis* r = (*dc)->AsResultAnalysis();
  EXPECT_TRUE(r->GetNestedResults());
  EXPECT_TRUE(r->HasPlots());
  // Texts come with a leading blank in this view, whereas GetParamText of the analysis itself
  // gives none.
  EXPECT_EQ(r->GetParamText(4), " V1.dc");
  EXPECT_DOUBLE_EQ(r->GetParamValue(2), 5.0);
  r->Retain();
  // The view counts on the same reference count as the analysis: one reference from New plus this
  // one makes 2.
  EXPECT_EQ((*dc)->GetRefCount(), 2);
  r->Release();
  CResultAnalysis* copy = r->Clone();
  ASSERT_NE(copy, nullptr);
  // The copy starts without a reference, so this Retain and the Release below bring its count up
  // to one and back, which ends it.
  copy->Retain();
  EXPECT_TRUE(copy->GetNestedResults());
  EXPECT_NE(copy, r);
  copy->Release();
  auto op = New<COpAnal>();
  EXPECT_FALSE((*op)->AsResultAnalysis()->HasPlots());
}

TEST(AnalysisFamily, QueriesOfKindAndPresentation) {
  auto ac = New<CACsweep>();
  EXPECT_TRUE((*ac)->UseDB() && (*ac)->UseDegrees() && (*ac)->GetShowAmplitudePlots());
  (*ac)->SetParamByID(8, "false");
  // The dB choice is a parameter flag, so setting its text is enough to change the answer.
  EXPECT_FALSE((*ac)->UseDB());
  EXPECT_DOUBLE_EQ((*ac)->GetStopFrequency(), 1.0e6);
  EXPECT_DOUBLE_EQ((*ac)->GetStartFrequency(), 1.0e3);
  (*ac)->SetParamByID(5, "");
  (*ac)->SetParamByID(4, "");
  // With their texts empty the frequencies fall back to 100 and 1 rather than to the defaults of
  // 1Meg and 1k seen above.
  EXPECT_DOUBLE_EQ((*ac)->GetStopFrequency(), 100.0);
  EXPECT_DOUBLE_EQ((*ac)->GetStartFrequency(), 1.0);
  auto sens = New<CACsens>();
  (*sens)->SetParamByID(29, "TRUE");
  EXPECT_TRUE((*sens)->UseDB());
  EXPECT_FALSE((*sens)->UseDegrees()) << "the ph flag starts not given";
  auto dc = New<CDCsweep>();
  EXPECT_DOUBLE_EQ((*dc)->GetAxisStop(), 5.0);
  EXPECT_DOUBLE_EQ((*dc)->GetStep1(), 0.1);
  auto mcdc = New<CMonteCarlo_dc>();
  (*mcdc)->SetParamByID(23, "0.5");
  // The Monte Carlo DC analysis keeps its step under another id than the plain DC sweep, yet
  // answers the same query.
  EXPECT_DOUBLE_EQ((*mcdc)->GetStep1(), 0.5);
  // The temporary holder lives to the end of the full expression, so the analysis still exists
  // while it is asked.
  EXPECT_TRUE((*New<CNetworkAnalysis>())->IsSelfRunning());
  Held mode(new CTranSweep);
  mode->m_outputs.enableMC = mode->m_outputs.enableSweep = true;
  // Monte Carlo and sweep count one each.
  EXPECT_EQ(mode->GetEnabledModeCount(), 2);
}

TEST(AnalysisFamily, RenamesReachTheDevicesAndNodesTheValuesName) {
  auto dc = New<CDCsweep>();
  (*dc)->SetParamByID(4, "V1.dc");
  (*dc)->ReplaceDeviceName("v1", "V2");
  // Only the part before the period is compared, without regard to case, and the property is put
  // back: "V1.dc" becomes "V2.dc".
  EXPECT_EQ(TextOf(**dc, "name1"), "V2.dc");
  (*dc)->SetParamByID(4, "R10");
  (*dc)->ReplaceDeviceName("R1", "R2");
  // The whole device name has to match; R1 is merely the beginning of R10, so nothing changes.
  EXPECT_EQ(TextOf(**dc, "name1"), "R10");
  (*dc)->ReplaceDeviceName("r10", "R11");
  EXPECT_EQ(TextOf(**dc, "name1"), "R11");

  auto tf = New<CDCtf>();
  (*tf)->SetParamByID(4, "V1");
  (*tf)->SetParamByID(1, "out");
  (*tf)->SetParamByID(2, "ref");
  (*tf)->ReplaceDeviceName("v1", "V2");
  (*tf)->ReplaceNodeName("OUT", "o2");
  EXPECT_EQ(TextOf(**tf, "insrc"), "V2");
  EXPECT_EQ(TextOf(**tf, "outpos"), "o2");
  // The other node is not the one renamed and keeps its name.
  EXPECT_EQ(TextOf(**tf, "outneg"), "ref");

  auto sens = New<CDCsens>();
  (*sens)->SetParamByID(3, "ref");
  (*sens)->ReplaceNodeName("Ref", "gnd2");
  EXPECT_EQ(TextOf(**sens, "outneg"), "gnd2");

  CString before = "x", after = "kept";
  CSimulation::SplitAtPeriod("Q1", before, after);
  EXPECT_EQ(before, "Q1");
  // Without a period the whole word goes to the first part and the second is not touched, so a
  // caller has to clear it beforehand if an old text would disturb.
  EXPECT_EQ(after, "kept");
  CSimulation::SplitAtPeriod("x1.r2.resistance", before, after);
  // The split is at the first period; later ones stay in the second part.
  EXPECT_EQ(before, "x1");
  EXPECT_EQ(after, "r2.resistance");
}

}  // namespace
}  // namespace zantrax

namespace zantrax {
namespace {

// The results code reads an analysis's start time for its digital traces.
TEST(AnalysisFamily, TheStartTimeIsTheTstartOfAnalysesThatHaveOne) {
  auto tran = testing::New<CTranSweep>();
  EXPECT_EQ((*tran)->AsResultAnalysis()->GetStartTime(), 0.0);
  (*tran)->SetParamByKeyword("tstart", "2m");
  EXPECT_DOUBLE_EQ((*tran)->AsResultAnalysis()->GetStartTime(), 2e-3);
  auto op = testing::New<COpAnal>();
  // An analysis without a tstart answers zero instead of failing.
  EXPECT_EQ((*op)->AsResultAnalysis()->GetStartTime(), 0.0);
}

TEST(AnalysisFamily, TheScenarioArraysAnAnalysisIsGivenAreTheOnesItAnswers) {
  // Lives on the stack and ends with the scope, so it is not put into a Held.
  CTranSweep tran;
  EXPECT_EQ(tran.GetSweepArray(), nullptr);
  EXPECT_EQ(tran.GetMonteCarloArray(), nullptr);
  auto* sweep = new TScenarioArray;
  auto* monteCarlo = new TScenarioArray;
  sweep->Retain();
  monteCarlo->Retain();
  tran.SetSweepArray(sweep);
  tran.SetMonteCarloArray(monteCarlo);
  EXPECT_EQ(tran.GetSweepArray(), sweep);
  EXPECT_EQ(tran.GetMonteCarloArray(), monteCarlo);
}

}  // namespace
}  // namespace zantrax
