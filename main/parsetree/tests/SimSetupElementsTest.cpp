/*
 * Applies simulation set-up blocks to a fake project and reads the outcome from the fakes. A block
 * reaches the project through GetSimIF, and from there sets options by name, finds analyses by
 * title, adds graph templates and switches engine outputs, which are also copied to the
 * application's settings. The fixture makes a new project for each test, but several blocks built
 * within one test act on the same project, so their order matters. Option marks, for instance, are
 * cleared by an OPTIONS block, while analysis flags set by one block stay set. The last tests
 * cover a complete block from a data file and texts that must be refused as a whole.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestTrees.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "zantrax/core/CValue.h"
#include "zantrax/parsetree/GraphTemplateRecord.h"
#include "zantrax/parsetree/ParseProject.h"
#include "zantrax/parsetree/SimSetupElements.h"

namespace zantrax {
namespace {

using testing::ReadTree;

// An analysis with a fixed set of parameters and two scenario arrays. It owns one reference to
// each array it was given and releases them at the end.
class FakeAnalysis : public CSimulationBase {
 public:
  // Names are stored in lower case and looked up the same way, so "StepSize" and "stepsize" reach
  // one entry. Parameters start with a default value that is not given.
  FakeAnalysis(int kind, std::initializer_list<const char*> params) : kind_(kind) {
    for (const char* p : params) params_[platform::AsciiLower(p)] = CValue();
  }
  ~FakeAnalysis() override {
    if (sweep) sweep->Release();
    if (monteCarlo) monteCarlo->Release();
  }
  int GetKind() const override { return kind_; }
  // Null means that this analysis has no such parameter, and the lookup never adds one. The
  // returned pointer refers to the stored value itself, so a change through it is kept.
  CValue* GetParamByName(std::string_view name) override {
    auto it = params_.find(platform::AsciiLower(name));
    return it == params_.end() ? nullptr : &it->second;
  }
  // Setting a name that the analysis lacks fails a check, so a caller has to look the parameter up
  // first.
  void SetParamByName(std::string_view name, const CValue& value) override {
    CValue* p = GetParamByName(name);
    ZX_ASSERT(p);
    if (p) p->AssignAll(value);
  }
  // Takes over the caller's reference without retaining it again; the destructor gives it back.
  void SetSweepArray(TScenarioArray* array) override { sweep = array; }
  void SetMonteCarloArray(TScenarioArray* array) override { monteCarlo = array; }

  TScenarioArray* sweep = nullptr;
  TScenarioArray* monteCarlo = nullptr;

 private:
  int kind_;
  std::map<std::string, CValue> params_;
};

// The simulation interface that set-up blocks write into, with four options, a transient and an AC
// analysis, and the templates and outputs that the tests inspect.
class FakeSimIF : public SimIfSetupTarget {
 public:
  FakeSimIF() {
    for (const char* name : {"RELTOL", "ABSTOL", "temp", "ITL1"})
      options[platform::AsciiLower(name)] = CValue();
    // These two options start out given, so a test can see whether a block clears the mark. The
    // other two start not given.
    options["reltol"].SetRealFromText("0.001");
    options["temp"].SetRealFromText("27");
    // Both analyses are members of this object and are handed out as counted elements, so the
    // owner holds a reference to each for its whole life.
    tran.Retain();
    ac.Retain();
  }
  ~FakeSimIF() override {
    for (GraphTemplateRecord* t : templates) t->Release();
  }
  // Takes away only the mark; the values themselves stay.
  void ClearOptionsGiven() override {
    for (auto& [name, value] : options) value.m_given = false;
  }
  // An option the program does not know is passed over, as the analysis interface does.
  bool SetOptionFromText(std::string_view name, std::string_view text) override {
    auto it = options.find(platform::AsciiLower(name));
    if (it == options.end()) return false;
    it->second.SetRealFromText(text);
    return true;
  }
  // Titles match in any case. Null for other titles is what makes a block with an unknown analysis
  // come to nothing.
  CSimulationBase* FindSimulationByTitle(std::string_view title) override {
    if (platform::IEquals(title, "TRAN")) return &tran;
    if (platform::IEquals(title, "AC")) return &ac;
    return nullptr;
  }
  EngineOutputSettings& EngineOutputs() override { return outputs; }
  // Keeps the reference that comes with the template; the destructor releases it.
  void AddGraphTemplate(GraphTemplateRecord* t) override { templates.push_back(t); }
  int GraphTemplateCount() const override { return static_cast<int>(templates.size()); }
  // Gives access to a template after it was added, by its place in the list. An index out of range
  // throws.
  GraphTemplateSettings& GraphTemplateSettingsAt(int i) override {
    return templates.at(static_cast<std::size_t>(i))->m_settings;
  }

  std::map<std::string, CValue> options;
  FakeAnalysis tran{3, {"tstart", "tstop", "tstep", "tmax"}};
  FakeAnalysis ac{2, {"step_by", "numsteps", "start", "stop", "StepSize"}};
  EngineOutputSettings outputs;
  std::vector<GraphTemplateRecord*> templates;
};

// Keeps the application's output settings apart from those of the simulation interface, so that a
// test can tell whether a switch reached both.
class FakeProject : public ParseProject {
 public:
  SimIfSetupTarget* GetSimIF() override { return &simIF; }
  EngineOutputSettings* ApplicationEngineOutputs() override { return &application; }
  FakeSimIF simIF;
  EngineOutputSettings application;
};

class SimSetupTest : public ::testing::Test {
 protected:
  // Builds the whole tree into the project, which is enough for tests that only look at the
  // project afterwards.
  void Build(std::string_view text) { ReadTree(text)->BuildIntoProject(&project); }
  // Builds the head element directly, because the tests need its result: the analysis the block
  // was applied to, or null. That analysis belongs to the project, so the pointer outlives the
  // temporary tree and is not released here.
  CElementInList* BuildAnalysis(std::string_view text) {
    return ReadTree(text)->Head()->Build(&project);
  }
  FakeProject project;
};

TEST_F(SimSetupTest, OptionsBlockLeavesUnnamedOptionsNotGiven) {
  Build("(OPTIONS (prop \"ABSTOL\" 1p))");
  EXPECT_TRUE(project.simIF.options["abstol"].m_given);
  EXPECT_DOUBLE_EQ(project.simIF.options["abstol"].GetDouble(), 1e-12);
  // The block clears the marks of all options before it sets its own, so reltol loses the mark it
  // had from the constructor.
  EXPECT_FALSE(project.simIF.options["reltol"].m_given);
  EXPECT_FALSE(project.simIF.options["temp"].m_given);
}

TEST_F(SimSetupTest, UnknownOptionIsPassedOverAndChangesNothing) {
  platform::testing::ExpectAssertions checks;
  // The unknown name comes first to show that the reader goes on to the next option after it.
  Build("(OPTIONS (prop \"NOSUCH\" 1) (prop \"ITL1\" 100))");
  EXPECT_EQ(checks.count(), 0);
  EXPECT_EQ(project.simIF.options["itl1"].GetInteger(), 100);
}

TEST_F(SimSetupTest, EngineOutputSwitchesFollowTheirTruth) {
  Build("(SimIF (prop generateWideData 0) (prop generateDeepData 1) (prop GenerateCurrents yes))");
  EXPECT_EQ(project.simIF.outputs.generateWideData, 0);
  EXPECT_EQ(project.simIF.outputs.generateDeepData, 1);
  EXPECT_EQ(project.simIF.outputs.generateCurrents, 1);
  EXPECT_EQ(project.application.generateDeepData, 1);
  EXPECT_EQ(project.application.generateCurrents, 1);
  // A second block on the same project turns switches back off as well as on. Their value counts,
  // unlike that of the analysis flags.
  Build("(SimIF (prop generateWideData 1) (prop GENERATEDEEPDATA false))");
  EXPECT_EQ(project.simIF.outputs.generateWideData, 1);
  EXPECT_EQ(project.simIF.outputs.generateDeepData, 0);
  EXPECT_EQ(project.application.generateWideData, 1);
  EXPECT_EQ(project.application.generateDeepData, 0);
}

TEST_F(SimSetupTest, SimIfSetsOptionsAnalysesAndGraphTemplates) {
  Build(
      "(SimIF (prop temp 50) (OPTIONS (prop \"RELTOL\" 1m))"
      " (simulation (prop title TRAN) (prop enabled))"
      " (graphTemplate (prop simResType tran) (prop graphtype polar) (signal (prop title x)))"
      " (graphTemplate (prop simResType NOSUCH)))");
  // The options block came after the temp property and cleared it.
  EXPECT_FALSE(project.simIF.options["temp"].m_given);
  EXPECT_TRUE(project.simIF.options["reltol"].m_given);
  // A flag property needs no value at all.
  EXPECT_TRUE(project.simIF.tran.m_outputs.enabled);
  ASSERT_EQ(project.simIF.templates.size(), 2u);
  // The result type "tran" is looked up as an analysis title, and the template gets the kind of
  // the analysis found, 3 in the fake.
  EXPECT_EQ(project.simIF.templates[0]->m_settings.analysisKind, 3);
  EXPECT_EQ(project.simIF.templates[0]->m_settings.graphType, 1);
  EXPECT_EQ(project.simIF.templates[0]->PlotCount(), 1);
  // A result type that matches no analysis gives kind 0, but the template is still added.
  EXPECT_EQ(project.simIF.templates[1]->m_settings.analysisKind, 0);
}

TEST_F(SimSetupTest, AnalysisBlockSetsFlagsSettingsAndParameters) {
  CElementInList* built = BuildAnalysis(
      "(simulation (prop title \"TRAN\") (prop enabled false) (prop DisplayGraph 0)"
      " (prop KeepAllPlots) (prop LogX) (prop useCircuitVariables 1) (prop histogramMax 2.5k)"
      " (prop histogramMin -1) (prop histogramIntervals 20) (prop mcStyle3d 3) (prop sweepStyle3d "
      "4)"
      " (prop tstop (value (prop strValue 10m)(prop given 1)))"
      " (prop \"\\\"tmax\\\"\" (value (prop strValue 1u)))"
      " (prop unknownParam 5))");
  FakeAnalysis& tran = project.simIF.tran;
  // The block configures the analysis that the project already has and returns it; it does not
  // create a new one.
  EXPECT_EQ(built, &tran);
  const AnalysisOutputSettings& out = tran.m_outputs;
  EXPECT_TRUE(out.enabled);  // a flag property sets its flag whatever its value
  EXPECT_TRUE(out.DisplayGraph);
  EXPECT_EQ(out.KeepAllPlots, 1);
  EXPECT_TRUE(out.LogX);
  EXPECT_TRUE(out.useCircuitVariables);
  // A flag the block does not name keeps its default.
  EXPECT_FALSE(out.enableSweep);
  EXPECT_DOUBLE_EQ(out.histogramMax, 2500.0);
  EXPECT_DOUBLE_EQ(out.histogramMin, -1.0);
  EXPECT_EQ(out.histogramIntervals, 20);
  EXPECT_EQ(out.mcStyle3d, 3);
  EXPECT_EQ(out.sweepStyle3d, 4);
  // The parameter comes as a nested value block, and its scale suffix is applied: 10m is 0.01.
  EXPECT_DOUBLE_EQ(tran.GetParamByName("tstop")->GetDouble(), 0.01);
  EXPECT_TRUE(tran.GetParamByName("tstop")->m_given);
  // The name was written with escaped quotes inside its quotes. They are stripped before the
  // lookup, so the value arrives at tmax.
  EXPECT_DOUBLE_EQ(tran.GetParamByName("TMAX")->GetDouble(), 1e-6);
  // Only the analysis named by the title changes.
  EXPECT_FALSE(project.simIF.ac.m_outputs.enabled);
}

TEST_F(SimSetupTest, AnalysisWithoutAKnownTitleChangesNothing) {
  // The texts have no title, an unknown one, and a known one followed by an unknown one. In the
  // third case TRAN must stay untouched although it was named first.
  for (const char* text : {"(simulation (prop enabled) (prop tstop (value (prop strValue 1))))",
                           "(simulation (prop title NOISE) (prop enabled))",
                           "(simulation (prop title TRAN) (prop title NOISE) (prop enabled))"}) {
    EXPECT_EQ(BuildAnalysis(text), nullptr) << text;
    EXPECT_FALSE(project.simIF.tran.m_outputs.enabled) << text;
    EXPECT_FALSE(project.simIF.tran.GetParamByName("tstop")->m_given) << text;
  }
  // The last of several titles decides.
  EXPECT_EQ(BuildAnalysis("(simulation (prop title NOISE) (prop title ac) (prop enableMC))"),
            &project.simIF.ac);
  EXPECT_TRUE(project.simIF.ac.m_outputs.enableMC);
}

TEST_F(SimSetupTest, NumberOfStepsSetsTheStepSize) {
  BuildAnalysis("(simulation (prop title AC) (prop numsteps (value (prop strValue 4))))");
  EXPECT_DOUBLE_EQ(project.simIF.ac.GetParamByName("numsteps")->GetDouble(), 4.0);
  // The step size follows from the number of steps as 1 / 4 = 0.25, although the block does not
  // mention it.
  EXPECT_DOUBLE_EQ(project.simIF.ac.GetParamByName("StepSize")->GetDouble(), 0.25);
  // An analysis without the parameter is left unchanged.
  BuildAnalysis("(simulation (prop title TRAN) (prop numsteps (value (prop strValue 4))))");
  // The parameter is not added to an analysis that lacks it.
  EXPECT_EQ(project.simIF.tran.GetParamByName("numsteps"), nullptr);
}

TEST_F(SimSetupTest, ZeroStepsIsRefusedWithAMessage) {
  // Sets known values first, 10 steps and a size of 1 / 10, so that the refused block can be seen
  // to leave both alone.
  BuildAnalysis("(simulation (prop title AC) (prop numsteps (value (prop strValue 10))))");
  // With 0 steps the size would need a division by zero, so neither the count nor the size is
  // stored.
  BuildAnalysis("(simulation (prop title AC) (prop numsteps (value (prop strValue 0))))");
  EXPECT_TRUE(platform::testing::Messages().Contains("must not be 0"));
  EXPECT_DOUBLE_EQ(project.simIF.ac.GetParamByName("numsteps")->GetDouble(), 10.0);
  EXPECT_DOUBLE_EQ(project.simIF.ac.GetParamByName("StepSize")->GetDouble(), 0.1);
}

TEST_F(SimSetupTest, SimSetupBlockBuildsEachChild) {
  // One block carries options and two analyses. Each analysis finds its own target by title,
  // independent of the order of the children.
  Build(
      "(SimSetUp (OPTIONS (prop \"ABSTOL\" 1n)) (simulation (prop title AC) (prop enabled)"
      " (prop stop (value (prop strValue 1MEG)))) (simulation (prop title TRAN) (prop ShowText)))");
  EXPECT_TRUE(project.simIF.options["abstol"].m_given);
  EXPECT_TRUE(project.simIF.ac.m_outputs.enabled);
  EXPECT_DOUBLE_EQ(project.simIF.ac.GetParamByName("stop")->GetDouble(), 1e6);
  EXPECT_TRUE(project.simIF.tran.m_outputs.ShowText);
}

TEST_F(SimSetupTest, WithoutAProjectNothingHappens) {
  auto tree = ReadTree("(simulation (prop title TRAN) (prop enabled))");
  // With no project there is nothing to look a title up in, so the element returns null and does
  // not follow the pointer.
  EXPECT_EQ(tree->Head()->Build(nullptr), nullptr);
  EXPECT_EQ(ReadTree("(SimIF (prop generateWideData 1))")->Head()->Build(nullptr), nullptr);
  EXPECT_FALSE(project.simIF.tran.m_outputs.enabled);
}

// Scenario array blocks build their arrays elsewhere; a stand-in element returns one.
class FakeScenarioArray : public TScenarioArray {
 public:
  // Answers true so that the element is taken for a scenario array where its kind is asked.
  bool IsScenarioArray() const override { return true; }
};

class FakeScenarioArrayPE : public CParseElement {
 public:
  // Makes a new array on each call and leaves its reference to the caller.
  CElementInList* Build(ParseProject*) override { return new FakeScenarioArray; }
};

TEST_F(SimSetupTest, ScenarioArraysGoToTheAnalysisByKeyword) {
  auto tree = ReadTree("(simulation (prop title TRAN))");
  CParseElement* analysis = tree->Head();
  const char* keywords[] = {"sweeparray", "MCArray"};
  for (const char* keyword : keywords) {
    auto* child = new FakeScenarioArrayPE;
    // The parser did not create this element, so the keyword and tree are filled in by hand before
    // it is linked in behind the title property.
    child->m_keyword = keyword;
    child->m_tree = tree.get();
    analysis->FirstChild()->m_next = child;
    EXPECT_EQ(analysis->Build(&project), &project.simIF.tran);
    // Unlinked before it is deleted, since the tree must not keep a pointer to an element that is
    // gone.
    analysis->FirstChild()->m_next = nullptr;
    delete child;
  }
  ASSERT_NE(project.simIF.tran.sweep, nullptr);
  ASSERT_NE(project.simIF.tran.monteCarlo, nullptr);
  // Two different arrays show that the keyword chose the slot and that neither one replaced the
  // other.
  EXPECT_NE(project.simIF.tran.sweep, project.simIF.tran.monteCarlo);
  // Each holds the analysis's reference: a holder that retains it for a while and lets go (a
  // sweep while it runs) leaves it alive.
  for (TScenarioArray* array : {project.simIF.tran.sweep, project.simIF.tran.monteCarlo}) {
    EXPECT_EQ(array->GetRefCount(), 1);
    array->Retain();
    array->Release();
    EXPECT_EQ(array->GetRefCount(), 1);
  }
}

// A simulation interface block as the project writer lays it out, CR LF line ends included.
TEST_F(SimSetupTest, ProjectSimIfBlockReadsBack) {
  std::string text;
  ASSERT_TRUE(platform::ReadWholeFile(platform::testing::DataPath("simif.txt"), text));
  // Marks temp as given so that the later check proves the file's OPTIONS block has cleared it.
  project.simIF.options["temp"].m_given = true;
  auto tree = ReadTree(text);
  EXPECT_FALSE(tree->IsMalformed());
  tree->BuildIntoProject(&project);

  FakeAnalysis& ac = project.simIF.ac;
  EXPECT_TRUE(ac.m_outputs.enabled);
  EXPECT_TRUE(ac.m_outputs.enableSweep);
  EXPECT_FALSE(ac.m_outputs.enableMC);
  EXPECT_TRUE(ac.m_outputs.DisplayGraph);
  EXPECT_EQ(ac.m_outputs.KeepAllPlots, 1);
  EXPECT_TRUE(ac.m_outputs.LogX);
  EXPECT_TRUE(ac.m_outputs.ShowAmplitudePlots);
  EXPECT_DOUBLE_EQ(ac.m_outputs.histogramMax, 10.0);
  EXPECT_DOUBLE_EQ(ac.m_outputs.histogramMin, -2.5);
  EXPECT_EQ(ac.m_outputs.histogramIntervals, 25);
  EXPECT_EQ(ac.m_outputs.mcStyle3d, 1);
  EXPECT_EQ(ac.m_outputs.sweepStyle3d, 2);
  EXPECT_EQ(ac.GetParamByName("step_by")->m_text, "dec");
  // Type 32 is a string value: step_by holds a word, not a number.
  EXPECT_EQ(ac.GetParamByName("step_by")->m_type, 32);
  EXPECT_EQ(ac.GetParamByName("numsteps")->GetInteger(), 20);
  // Derived from the 20 steps as 1 / 20.
  EXPECT_DOUBLE_EQ(ac.GetParamByName("StepSize")->GetDouble(), 0.05);
  EXPECT_DOUBLE_EQ(ac.GetParamByName("stop")->GetDouble(), 10e6);
  EXPECT_EQ(ac.GetParamByName("stop")->m_arrayIndex, 3);

  FakeAnalysis& tran = project.simIF.tran;
  // Flags go by presence, so false here means that the block does not name this one.
  EXPECT_FALSE(tran.m_outputs.enabled);
  EXPECT_TRUE(tran.m_outputs.DisplayTable);
  EXPECT_DOUBLE_EQ(tran.GetParamByName("tstop")->GetDouble(), 0.01);

  EXPECT_DOUBLE_EQ(project.simIF.options["reltol"].GetDouble(), 0.001);
  EXPECT_EQ(project.simIF.options["itl1"].GetInteger(), 150);
  EXPECT_FALSE(project.simIF.options["temp"].m_given);

  ASSERT_EQ(project.simIF.templates.size(), 1u);
  const GraphTemplateRecord& graph = *project.simIF.templates[0];
  // The kind comes from the fake AC analysis, which was built with 2.
  EXPECT_EQ(graph.m_settings.analysisKind, 2);
  EXPECT_EQ(graph.m_settings.metaType, 1);
  EXPECT_EQ(graph.m_settings.graphType, 0);
  ASSERT_EQ(graph.PlotCount(), 2);
  EXPECT_EQ(graph.PlotAt(0).name, "frequency");
  EXPECT_TRUE(graph.PlotAt(0).xAxis);
  EXPECT_EQ(graph.PlotAt(1).name, "V(out)");

  EXPECT_EQ(project.simIF.outputs.generateWideData, 0);
  EXPECT_EQ(project.simIF.outputs.generateDeepData, 1);
  // The switch arrives in the application's settings as well as in those of the simulation
  // interface.
  EXPECT_EQ(project.application.generateDeepData, 1);

  // Every cut of the block fails to read and so builds nothing.
  for (std::size_t n = 0; n + 1 < text.rfind(')'); ++n) {
    // Each cut gets a tree of its own, so nothing from a shorter one remains. The lengths start at
    // 1 and stay short of the last closing parenthesis, the one that would complete the block.
    CParseTree cut;
    EXPECT_THROW(cut.ReadText(std::string_view(text).substr(0, n + 1)), TextRangeError) << n;
  }
}

TEST_F(SimSetupTest, BadSetUpTextChangesNothing) {
  // In the first two texts a valid AC block stands ahead of the bad part. It must not take effect,
  // so the whole text has to be read before any of it is built.
  const char* bad[] = {
      "(SimSetUp (simulation (prop title AC) (prop enabled)) (OPTIONS (prop \"ABSTOL\" 1n",
      "(SimSetUp (simulation (prop title AC) (prop enabled)) junk (OPTIONS (prop \"ABSTOL\" 1n)))",
      "no set-up here",
  };
  for (const char* text : bad) {
    platform::testing::ExpectAssertions checks;
    EXPECT_FALSE(BuildParseTextIntoProject(text, &project)) << text;
    EXPECT_FALSE(project.simIF.ac.m_outputs.enabled) << text;
    EXPECT_FALSE(project.simIF.options["abstol"].m_given) << text;
    EXPECT_EQ(checks.count(), 0) << text;
  }
  // The same AC block in a well-formed text is applied, so the refusals above were due to the bad
  // parts and not to the block.
  EXPECT_TRUE(BuildParseTextIntoProject("(SimSetUp (simulation (prop title AC) (prop enabled)))",
                                        &project));
  EXPECT_TRUE(project.simIF.ac.m_outputs.enabled);
}

TEST(AnalysisFlags, EveryFlagNameSetsItsField) {
  // Changes whenever a flag name is added to or removed from the table.
  EXPECT_EQ(AnalysisFlagNameCount(), 49);
  AnalysisOutputSettings s;
  // Names match in any case.
  EXPECT_TRUE(SetAnalysisFlagByName(s, "keepallplotssweep"));
  EXPECT_EQ(s.KeepAllPlotsSweep, 1);
  EXPECT_TRUE(SetAnalysisFlagByName(s, "ReplaceExistingSweep3D"));
  EXPECT_TRUE(s.ReplaceExistingSweep3D);
  // histogramMax takes a number and is no flag, so the name is refused here.
  EXPECT_FALSE(SetAnalysisFlagByName(s, "histogramMax"));
}

}  // namespace
}  // namespace zantrax
