/*
 * Checks how a project fills a scenario array with the distributions of its parts, models,
 * variables and simulator options, and what a repeated refresh keeps. Each test describes a
 * circuit, lets the scripted control answer from it, refreshes the array and inspects the entries.
 * The circuit is read at call time, so a test can change it between two refreshes. Object
 * addresses are compared to show that existing entries are kept and not rebuilt. A refresh needs a
 * current analysis, which the fixture supplies.
 */
#include <gtest/gtest.h>

#include "ScenarioCircuit.h"
#include "common/SimulatorOptions.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zxtest {
namespace {

// Stands in as the current analysis, without which a refresh does nothing. It ignores the arrays
// and parameters it is given.
class AnyAnalysis final : public CSimulationBase {
 public:
  int GetKind() const override { return 3; }
  CValue* GetParamByName(std::string_view) override { return nullptr; }
  void SetParamByName(std::string_view, const CValue&) override {}
  void SetSweepArray(TScenarioArray*) override {}
  void SetMonteCarloArray(TScenarioArray*) override {}
};

// The option value as the interface keeps it, by the table's keyword and id.
std::pair<CString, CValue> Option(std::string_view keyword, std::string_view text) {
  const auto defs = common::SettableOptions();
  // The position in the table of settable options serves twice: it finds the definition, and it is
  // stored in the value as its array index.
  const int k = common::FindSettableOption(keyword);
  EXPECT_GE(k, 0) << keyword;
  const common::AnalysisParamDef& def = *defs[static_cast<std::size_t>(k)];
  // The type flags carry more than the type, so they are masked before they become the value's
  // type.
  CValue v(text, def.typeFlags & common::kAnalysisTypeMask, def.id);
  v.m_arrayIndex = static_cast<std::int16_t>(k);
  return {CString(keyword), v};
}

class Scenario : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    // Has to be set before the schematic is added, because its control is scripted through this
    // hook. Each schematic added later answers from the same circuit, which is handed over by
    // address so that changes show at once.
    onControl = [this](ScriptedControl& c) { ScriptScenarioCircuit(c, &circuit); };
    project = NewProject("P");
    // Refreshing is a no-op without a current analysis, so the fixture sets one for all tests.
    project->m_currentAnalysis = &analysis;
    doc = AddShownSchematic(*project, "A");
  }

  const TParameterDistribution* Param(const TPartDistribution& part, std::string_view name) {
    for (const TParameterDistribution* d : part.distributions)
      if (platform::IEquals(d->paramName, name)) return d;
    return nullptr;
  }

  ScenarioCircuit circuit;
  AnyAnalysis analysis;
  CCircuitProject* project = nullptr;
  CCktDoc* doc = nullptr;
  TScenarioArray array;
};

TEST_F(Scenario, APartParameterGetsItsDistributionTypeToleranceAndGroupFromItsValue) {
  struct Case {
    std::string distribution;
    int group;
    int distType;
    std::string groupText;
  };
  // Names match in any letter case, as "GAUSSIAN" and "gaussian" both give type 5. Group -1 means
  // no group and gives an empty text, while 0 is a real group. "Normal" is not recognised: it
  // gives type 0, and its tolerance of 5 and group 2 are dropped as well.
  for (const Case& k : std::vector<Case>{{"GAUSSIAN", 2, 5, "2"},
                                         {"GAUSSIAN", -1, 5, ""},
                                         {"gaussian", 0, 5, "0"},
                                         {"Uniform", 3, 4, "3"},
                                         {"Extremes", 1, 8, "1"},
                                         {"Normal", 2, 0, ""}}) {
    SCOPED_TRACE(k.distribution + " " + std::to_string(k.group));
    // A new array for each case, since a refresh keeps the entries it finds and would carry the
    // first case's distribution into the next.
    TScenarioArray fresh;
    // The six flags stand for primary, input, DC, AC, distortion and transient, so this resistance
    // is left out of AC and distortion. The second parameter uses the defaults, with just input
    // on.
    circuit.parts["R1"] = {"",
                           "resistance",
                           "1k",
                           {{"resistance", ValueElement("1k", k.distribution, "5", k.group),
                             "Resistance", true, true, true, false, false, true},
                            {"tc1", "", "Temperature coefficient"}}};
    // Repeating this in each case overwrites the same map entry, so there is still one part.
    AddPartRef(*project, doc, "R1");
    project->RefreshScenarioArray(fresh);
    ASSERT_EQ(fresh.partDistributions.size(), 1u);
    const TPartDistribution& part = *fresh.partDistributions[0];
    EXPECT_EQ(part.title, "R1");
    EXPECT_EQ(part.circuit, doc);
    ASSERT_EQ(part.distributions.size(), 2u);
    const TParameterDistribution& r = *part.distributions[0];
    EXPECT_EQ(r.paramName, "resistance");
    EXPECT_EQ(r.partName, "R1");
    EXPECT_EQ(r.description, "Resistance");
    // The number tells the origin of an entry: 1 for a part's parameter, 2 for its model name, 5
    // for a user variable and 6 for a simulator option.
    EXPECT_EQ(r.paramtype, 1);
    EXPECT_EQ(r.disttype, k.distType);
    EXPECT_EQ(r.group, k.groupText);
    EXPECT_DOUBLE_EQ(r.tolerance, k.distType ? 5.0 : 0.0);
    EXPECT_EQ(r.isPercentTol, k.distType != 0);
    // Base and original both start from the value text of the control, and "1k" reads as 1000.
    ASSERT_TRUE(r.base && r.original);
    EXPECT_EQ(r.base->m_text, "1k");
    EXPECT_EQ(r.original->m_text, "1k");
    EXPECT_DOUBLE_EQ(r.base->GetDouble(), 1000.0);
    EXPECT_TRUE(r.isPrimary);
    EXPECT_TRUE(r.isPrincipal);
    EXPECT_TRUE(r.isActive);
    EXPECT_TRUE(r.isDC);
    EXPECT_TRUE(r.isTransient);
    EXPECT_FALSE(r.isAC);
    // A parameter without a value gets default values and is not varied.
    const TParameterDistribution& tc = *part.distributions[1];
    EXPECT_FALSE(tc.isPrimary);
    EXPECT_EQ(tc.disttype, 0);
    ASSERT_TRUE(tc.base);
    EXPECT_FALSE(tc.base->m_given);
  }
}

TEST_F(Scenario, APartWithAModelGetsAModelNameEntryFirstAndOptionsAreAddedOnce) {
  circuit.parts["Q1"] = {"QN", "", "", {{"area", ValueElement("1"), "Area"}}};
  // The value element is cut off before its closing parentheses, so it cannot be parsed.
  circuit.parts["R1"] = {"", "", "", {{"resistance", "(value (prop strValue \"1k\"", ""}}};
  AddPartRef(*project, doc, "Q1");
  AddPartRef(*project, doc, "R1");
  // Options come from the simulation interface and not from the schematic control, so they are set
  // on the interface of the project made last.
  simIFs.back()->optionValues = {Option("temp", "27"), Option("itl4", "400")};
  project->RefreshScenarioArray(array);
  ASSERT_EQ(array.partDistributions.size(), 2u);
  const TPartDistribution& q1 = *array.partDistributions[0];
  // One entry for the model name and one for "area"; the model name has to come first.
  ASSERT_EQ(q1.distributions.size(), 2u);
  const TParameterDistribution& model = *q1.distributions[0];
  EXPECT_EQ(model.paramName, "model");
  EXPECT_EQ(model.paramtype, 2);
  EXPECT_EQ(model.disttype, 0);
  EXPECT_TRUE(model.isPrimary);
  ASSERT_TRUE(model.base && model.original);
  EXPECT_EQ(model.base->m_text, "QN");
  EXPECT_EQ(model.base->m_type, kTypeString);
  EXPECT_EQ(model.original->m_text, "QN");
  EXPECT_EQ(q1.distributions[1]->paramName, "area");

  // A value text that does not read gives default values; no model, no model entry.
  const TPartDistribution& r1 = *array.partDistributions[1];
  ASSERT_EQ(r1.distributions.size(), 1u);
  EXPECT_EQ(r1.distributions[0]->disttype, 0);
  EXPECT_FALSE(r1.distributions[0]->base->m_given);

  ASSERT_EQ(array.systemDistributions.size(), 2u);
  EXPECT_EQ(array.systemDistributions[0]->paramName, "temp") << "in table order";
  EXPECT_EQ(array.systemDistributions[0]->paramtype, 6);
  EXPECT_TRUE(array.systemDistributions[0]->isPrincipal);
  EXPECT_FALSE(array.systemDistributions[0]->isPrimary);
  EXPECT_EQ(array.systemDistributions[0]->description, "Operating temperature");
  EXPECT_EQ(array.systemDistributions[0]->base->m_text, "27");
  EXPECT_EQ(array.systemDistributions[1]->paramName, "itl4");
  EXPECT_FALSE(array.systemDistributions[1]->isPrincipal);
  // Parts and options are all present already, so a second pass may not append the two options
  // again.
  project->RefreshScenarioArray(array);
  EXPECT_EQ(array.systemDistributions.size(), 2u) << "added once";
}

TEST_F(Scenario, OptionsWithoutTheSetFlagAreNeverAdded) {
  // "acct" and "itl3" have no value slot whatever the interface holds.
  CValue acct("1", kTypeFlag, 0), itl3("4", kTypeInteger, 12);
  // Both options hold a value in the interface, so an empty result shows that the refresh leaves
  // them out and not that there was nothing to add.
  simIFs.back()->optionValues = {{"acct", acct}, {"itl3", itl3}};
  project->RefreshScenarioArray(array);
  EXPECT_TRUE(array.systemDistributions.empty());
}

TEST_F(Scenario, ASecondRefreshKeepsWhatTheUserSetAndChangesNothing) {
  circuit.parts["R1"] = {"", "resistance", "1k", {{"resistance", ValueElement("1k"), "R"}}};
  circuit.modelOrder = {"QN"};
  circuit.models["QN"] = {{{"bf", ValueElement("100"), "Beta", true}}};
  circuit.variables = {{"gain", "2"}};
  AddPartRef(*project, doc, "R1");
  project->RefreshScenarioArray(array);
  ASSERT_EQ(array.partDistributions.size(), 1u);
  TParameterDistribution* r = array.partDistributions[0]->distributions[0];
  // The control's value names no distribution, so these edits exist in the array alone. A refresh
  // that copied the control's answer again would put back type 0 and lose them.
  r->disttype = 4;
  r->tolerance = 10;
  // at() throws when an entry is absent, so a missing model or variable fails the test here
  // instead of giving a bad pointer to compare below.
  const TParameterDistribution* bf = array.modelDistributions.at(0)->distributions.at(0);
  const TParameterDistribution* gain = array.userDistributions.at(0);

  project->RefreshScenarioArray(array);
  ASSERT_EQ(array.partDistributions.size(), 1u);
  ASSERT_EQ(array.partDistributions[0]->distributions.size(), 1u);
  // The same address means the entry was kept in place, which matters to anyone still holding a
  // pointer to it.
  EXPECT_EQ(array.partDistributions[0]->distributions[0], r);
  EXPECT_EQ(r->disttype, 4);
  EXPECT_DOUBLE_EQ(r->tolerance, 10.0);
  ASSERT_EQ(array.modelDistributions.size(), 1u);
  EXPECT_EQ(array.modelDistributions[0]->distributions.size(), 1u);
  EXPECT_EQ(array.modelDistributions[0]->distributions[0], bf);
  EXPECT_TRUE(bf->isPrimary);
  ASSERT_EQ(array.userDistributions.size(), 1u);
  EXPECT_EQ(array.userDistributions[0], gain);
  EXPECT_EQ(gain->paramtype, 5);
}

TEST_F(Scenario, ADeletedPartLosesItsDistributionAndADeletedModelKeepsIts) {
  circuit.parts["R1"] = {"", "", "", {{"resistance", ValueElement("1k"), "R"}}};
  circuit.parts["R2"] = {"", "", "", {{"resistance", ValueElement("2k"), "R"}}};
  circuit.modelOrder = {"QN"};
  circuit.models["QN"] = {{{"bf", ValueElement("100"), "Beta"}}};
  AddPartRef(*project, doc, "R1");
  AddPartRef(*project, doc, "R2");
  project->RefreshScenarioArray(array);
  ASSERT_EQ(array.partDistributions.size(), 2u);

  // The project's map uses the lower-case name as its key, while the circuit is keyed by the name
  // as asked. Both are erased, so the part is gone for the project and for the control.
  project->m_partRefs.erase("r1");
  circuit.parts.erase("R1");
  circuit.modelOrder.clear();
  circuit.models.clear();
  project->RefreshScenarioArray(array);
  ASSERT_EQ(array.partDistributions.size(), 1u);
  EXPECT_EQ(array.partDistributions[0]->title, "R2");
  // The control no longer lists a model, yet the distribution of "QN" stays. Parts are pruned by a
  // refresh and models are not.
  ASSERT_EQ(array.modelDistributions.size(), 1u);
  EXPECT_EQ(array.modelDistributions[0]->title, "QN");
  EXPECT_TRUE(array.modelDistributions[0]->IsModel);
}

TEST_F(Scenario, TwoSchematicsWithOneModelGiveOneDistributionBoundToTheLaterOne) {
  circuit.modelOrder = {"QN"};
  circuit.models["QN"] = {{{"bf", ValueElement("100"), "Beta"}, {"is", "", "Saturation"}}};
  // Added after schematic "A" and answering from the same circuit, so the model "QN" is reported
  // twice.
  CCktDoc* b = AddShownSchematic(*project, "B");
  project->RefreshScenarioArray(array);
  ASSERT_EQ(array.modelDistributions.size(), 1u);
  EXPECT_EQ(array.modelDistributions[0]->circuit, b);
  // Two parameters from each of two schematics would make four rows if they were not merged by
  // name. Both the distribution and its rows then point to the later schematic.
  ASSERT_EQ(array.modelDistributions[0]->distributions.size(), 2u) << "both schematics' rows, once";
  EXPECT_EQ(array.modelDistributions[0]->distributions[0]->circuit, b);
  EXPECT_EQ(array.modelDistributions[0]->distributions[0]->partName, "QN");
  // An empty value text is a default value, not given.
  EXPECT_FALSE(array.modelDistributions[0]->distributions[1]->base->m_given);
}

TEST_F(Scenario, TwoModelDistributionsOfOneTitleEachKeepTheirParameters) {
  circuit.modelOrder = {"QN"};
  circuit.models["QN"] = {{{"bf", ValueElement("100"), "Beta"}}};
  project->RefreshScenarioArray(array);
  // A project file that holds the model twice.
  auto* second = new TPartDistribution;
  // Takes the reference that the array will hold once the entry is pushed into it.
  second->Retain();
  // Differs from "QN" in letter case alone, so both entries answer to the same model.
  second->title = "qn";
  second->IsModel = true;
  array.modelDistributions.push_back(second);
  const TParameterDistribution* bf = array.modelDistributions[0]->distributions.at(0);
  project->RefreshScenarioArray(array);
  ASSERT_EQ(array.modelDistributions[0]->distributions.size(), 1u);
  // The first entry has to keep its very own parameter object, even though a second entry of that
  // title is visited in the same refresh.
  EXPECT_EQ(array.modelDistributions[0]->distributions[0], bf);
}

TEST_F(Scenario, APartOnASchematicWithoutAFormKeepsItsDistributions) {
  circuit.parts["R1"] = {"", "", "", {{"resistance", ValueElement("1k"), "R"}}};
  AddPartRef(*project, doc, "R1");
  project->RefreshScenarioArray(array);
  TParameterDistribution* r = array.partDistributions.at(0)->distributions.at(0);
  // A user's edit, which serves as the mark that the entry was not rebuilt.
  r->disttype = 5;

  // Created directly and not through AddShownSchematic, so it has no form and no control that
  // could answer for the part.
  auto* closed = new CCktDoc;
  closed->SetTitle("Closed");
  project->AddSchematic(closed);
  CPartRef ref;
  ref.m_refName = "R1";
  ref.m_schematic = closed;
  // Replaces the entry for "R1", so the part now belongs to the closed schematic. Its parameters
  // cannot be asked for, and that may not be taken to mean that they were deleted.
  project->m_partRefs["r1"] = ref;
  project->RefreshScenarioArray(array);
  ASSERT_EQ(array.partDistributions.size(), 1u);
  ASSERT_EQ(array.partDistributions[0]->distributions.size(), 1u);
  EXPECT_EQ(array.partDistributions[0]->distributions[0], r);
  EXPECT_EQ(r->disttype, 5);
}

TEST_F(Scenario, WithoutACurrentAnalysisTheArrayIsLeftAlone) {
  circuit.parts["R1"] = {"", "", "", {{"resistance", ValueElement("1k"), "R"}}};
  AddPartRef(*project, doc, "R1");
  // Serves as a witness: a refresh that does its work empties this map, while one without a
  // current analysis has to leave it as it is.
  project->m_appliedParameters["R1.resistance"] = 1.0;
  project->m_currentAnalysis = nullptr;
  project->RefreshScenarioArray(array);
  EXPECT_TRUE(array.partDistributions.empty());
  EXPECT_EQ(project->m_appliedParameters.size(), 1u);
  project->m_currentAnalysis = &analysis;
  project->RefreshScenarioArray(array);
  EXPECT_EQ(array.partDistributions.size(), 1u);
  EXPECT_TRUE(project->m_appliedParameters.empty());
}

TEST_F(Scenario, UserVariablesAreAddedOnceByName) {
  // The first two names differ in letter case alone and count as one. The first wins, so "Gain"
  // keeps the value 2 and three variables give two entries.
  circuit.variables = {{"Gain", "2"}, {"gain", "3"}, {"Offset", "1m"}};
  project->RefreshScenarioArray(array);
  ASSERT_EQ(array.userDistributions.size(), 2u);
  EXPECT_EQ(array.userDistributions[0]->paramName, "Gain");
  EXPECT_EQ(array.userDistributions[0]->base->m_text, "2");
  EXPECT_TRUE(array.userDistributions[0]->isPrimary);
  EXPECT_EQ(array.userDistributions[1]->paramName, "Offset");
  EXPECT_DOUBLE_EQ(array.userDistributions[1]->base->GetDouble(), 1e-3);
}

// Holds the arrays it is given, one reference each.
class ArrayAnalysis final : public CSimulationBase {
 public:
  // Gives back the one reference held for each array. Either may be absent, since an analysis can
  // be given just one of them.
  ~ArrayAnalysis() override {
    if (sweep) sweep->Release();
    if (monteCarlo) monteCarlo->Release();
  }
  int GetKind() const override { return 3; }
  CValue* GetParamByName(std::string_view) override { return nullptr; }
  void SetParamByName(std::string_view, const CValue&) override {}
  // The setters store the pointer without retaining it, so the caller hands over a reference of
  // its own with the call.
  void SetSweepArray(TScenarioArray* a) override { sweep = a; }
  void SetMonteCarloArray(TScenarioArray* a) override { monteCarlo = a; }
  TScenarioArray* GetSweepArray() const override { return sweep; }
  TScenarioArray* GetMonteCarloArray() const override { return monteCarlo; }
  TScenarioArray* sweep = nullptr;
  TScenarioArray* monteCarlo = nullptr;
};

TEST_F(Scenario, AnAnalysisWithoutAnArrayIsGivenOneAndKeepsItAtTheNextRefresh) {
  circuit.parts["R1"] = {"", "", "", {{"resistance", ValueElement("1k"), "R"}}};
  AddPartRef(*project, doc, "R1");
  ArrayAnalysis tran;
  // False asks for the sweep array and true for the Monte Carlo array. The array is created on the
  // first request, filled from the project and stored in the analysis.
  TScenarioArray* sweep = project->RefreshAnalysisArray(tran, false);
  ASSERT_NE(sweep, nullptr);
  EXPECT_EQ(tran.sweep, sweep);
  EXPECT_EQ(tran.monteCarlo, nullptr);
  EXPECT_EQ(sweep->partDistributions.size(), 1u);
  // The second request finds the stored array and refreshes it; a new one would lose what the user
  // had set.
  EXPECT_EQ(project->RefreshAnalysisArray(tran, false), sweep);
  TScenarioArray* mc = project->RefreshAnalysisArray(tran, true);
  EXPECT_EQ(tran.monteCarlo, mc);
  EXPECT_NE(mc, sweep);
  project->m_currentAnalysis = nullptr;
  // The analysis still holds its sweep array, but without a current analysis the answer is null.
  EXPECT_EQ(project->RefreshAnalysisArray(tran, false), nullptr);
}

}  // namespace
}  // namespace zxtest
