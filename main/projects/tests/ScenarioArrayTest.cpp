#include <gtest/gtest.h>

#include "ScenarioCircuit.h"
#include "common/SimulatorOptions.h"
#include "zantrax/parsetree/ModelRecords.h"

namespace zxtest {
namespace {

class AnyAnalysis final : public CSimulationBase {
 public:
  int GetKind() const override { return 3; }
  CValue* GetParamByName(std::string_view) override { return nullptr; }
  void SetParamByName(std::string_view, const CValue&) override {}
  void SetSweepArray(CElementInList*) override {}
  void SetMonteCarloArray(CElementInList*) override {}
};

// The option value as the interface keeps it, by the table's keyword and id.
std::pair<CString, CValue> Option(std::string_view keyword, std::string_view text) {
  const auto defs = common::SettableOptions();
  const int k = common::FindSettableOption(keyword);
  EXPECT_GE(k, 0) << keyword;
  const common::AnalysisParamDef& def = *defs[static_cast<std::size_t>(k)];
  CValue v(text, def.typeFlags & common::kAnalysisTypeMask, def.id);
  v.m_arrayIndex = static_cast<std::int16_t>(k);
  return {CString(keyword), v};
}

class Scenario : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    onControl = [this](ScriptedControl& c) { ScriptScenarioCircuit(c, &circuit); };
    project = NewProject("P");
    project->m_currentAnalysis = &analysis;
    doc = AddShownSchematic(*project, "A");
  }

  const ParamDistributionRecord* Param(const PartDistributionRecord& part, std::string_view name) {
    for (const ParamDistributionRecord* d : part.m_params)
      if (platform::IEquals(d->m_paramName, name)) return d;
    return nullptr;
  }

  ScenarioCircuit circuit;
  AnyAnalysis analysis;
  CCircuitProject* project = nullptr;
  CCktDoc* doc = nullptr;
  ScenarioArrayRecord array;
};

TEST_F(Scenario, APartParameterGetsItsDistributionTypeToleranceAndGroupFromItsValue) {
  struct Case {
    std::string distribution;
    int group;
    int distType;
    std::string groupText;
  };
  for (const Case& k : std::vector<Case>{{"GAUSSIAN", 2, 5, "2"},
                                         {"GAUSSIAN", -1, 5, ""},
                                         {"gaussian", 0, 5, "0"},
                                         {"Uniform", 3, 4, "3"},
                                         {"Extremes", 1, 8, "1"},
                                         {"Normal", 2, 0, ""}}) {
    SCOPED_TRACE(k.distribution + " " + std::to_string(k.group));
    ScenarioArrayRecord fresh;
    circuit.parts["R1"] = {"",
                           "resistance",
                           "1k",
                           {{"resistance", ValueElement("1k", k.distribution, "5", k.group),
                             "Resistance", true, true, true, false, false, true},
                            {"tc1", "", "Temperature coefficient"}}};
    AddPartRef(*project, doc, "R1");
    project->RefreshScenarioArray(fresh);
    ASSERT_EQ(fresh.m_parts.size(), 1u);
    const PartDistributionRecord& part = *fresh.m_parts[0];
    EXPECT_EQ(part.m_title, "R1");
    EXPECT_EQ(part.m_schematic, doc);
    ASSERT_EQ(part.m_params.size(), 2u);
    const ParamDistributionRecord& r = *part.m_params[0];
    EXPECT_EQ(r.m_paramName, "resistance");
    EXPECT_EQ(r.m_partName, "R1");
    EXPECT_EQ(r.m_description, "Resistance");
    EXPECT_EQ(r.m_paramType, 1);
    EXPECT_EQ(r.m_distType, k.distType);
    EXPECT_EQ(r.m_group, k.groupText);
    EXPECT_DOUBLE_EQ(r.m_tolerance, k.distType ? 5.0 : 0.0);
    EXPECT_EQ(r.Flag("isPercentTol"), k.distType != 0);
    ASSERT_TRUE(r.m_base && r.m_original);
    EXPECT_EQ(r.m_base->m_text, "1k");
    EXPECT_EQ(r.m_original->m_text, "1k");
    EXPECT_DOUBLE_EQ(r.m_base->GetDouble(), 1000.0);
    EXPECT_TRUE(r.Flag("isPrimary"));
    EXPECT_TRUE(r.Flag("isPrincipal"));
    EXPECT_TRUE(r.Flag("isActive"));
    EXPECT_TRUE(r.Flag("isDC"));
    EXPECT_TRUE(r.Flag("isTransient"));
    EXPECT_FALSE(r.Flag("isAC"));
    // A parameter without a value gets default values and is not varied.
    const ParamDistributionRecord& tc = *part.m_params[1];
    EXPECT_FALSE(tc.Flag("isPrimary"));
    EXPECT_EQ(tc.m_distType, 0);
    ASSERT_TRUE(tc.m_base);
    EXPECT_FALSE(tc.m_base->m_given);
  }
}

TEST_F(Scenario, APartWithAModelGetsAModelNameEntryFirstAndOptionsAreAddedOnce) {
  circuit.parts["Q1"] = {"QN", "", "", {{"area", ValueElement("1"), "Area"}}};
  circuit.parts["R1"] = {"", "", "", {{"resistance", "(value (prop strValue \"1k\"", ""}}};
  AddPartRef(*project, doc, "Q1");
  AddPartRef(*project, doc, "R1");
  simIFs.back()->optionValues = {Option("temp", "27"), Option("itl4", "400")};
  project->RefreshScenarioArray(array);
  ASSERT_EQ(array.m_parts.size(), 2u);
  const PartDistributionRecord& q1 = *array.m_parts[0];
  ASSERT_EQ(q1.m_params.size(), 2u);
  const ParamDistributionRecord& model = *q1.m_params[0];
  EXPECT_EQ(model.m_paramName, "model");
  EXPECT_EQ(model.m_paramType, 2);
  EXPECT_EQ(model.m_distType, 0);
  EXPECT_TRUE(model.Flag("isPrimary"));
  ASSERT_TRUE(model.m_base && model.m_original);
  EXPECT_EQ(model.m_base->m_text, "QN");
  EXPECT_EQ(model.m_base->m_type, kTypeString);
  EXPECT_EQ(model.m_original->m_text, "QN");
  EXPECT_EQ(q1.m_params[1]->m_paramName, "area");

  // A value text that does not read gives default values; no model, no model entry.
  const PartDistributionRecord& r1 = *array.m_parts[1];
  ASSERT_EQ(r1.m_params.size(), 1u);
  EXPECT_EQ(r1.m_params[0]->m_distType, 0);
  EXPECT_FALSE(r1.m_params[0]->m_base->m_given);

  ASSERT_EQ(array.m_systems.size(), 2u);
  EXPECT_EQ(array.m_systems[0]->m_paramName, "temp") << "in table order";
  EXPECT_EQ(array.m_systems[0]->m_paramType, 6);
  EXPECT_TRUE(array.m_systems[0]->Flag("isPrincipal"));
  EXPECT_FALSE(array.m_systems[0]->Flag("isPrimary"));
  EXPECT_EQ(array.m_systems[0]->m_description, "Operating temperature");
  EXPECT_EQ(array.m_systems[0]->m_base->m_text, "27");
  EXPECT_EQ(array.m_systems[1]->m_paramName, "itl4");
  EXPECT_FALSE(array.m_systems[1]->Flag("isPrincipal"));
  project->RefreshScenarioArray(array);
  EXPECT_EQ(array.m_systems.size(), 2u) << "added once";
}

TEST_F(Scenario, OptionsWithoutTheSetFlagAreNeverAdded) {
  // "acct" and "itl3" have no value slot whatever the interface holds.
  CValue acct("1", kTypeFlag, 0), itl3("4", kTypeInteger, 12);
  simIFs.back()->optionValues = {{"acct", acct}, {"itl3", itl3}};
  project->RefreshScenarioArray(array);
  EXPECT_TRUE(array.m_systems.empty());
}

TEST_F(Scenario, ASecondRefreshKeepsWhatTheUserSetAndChangesNothing) {
  circuit.parts["R1"] = {"", "resistance", "1k", {{"resistance", ValueElement("1k"), "R"}}};
  circuit.modelOrder = {"QN"};
  circuit.models["QN"] = {{{"bf", ValueElement("100"), "Beta", true}}};
  circuit.variables = {{"gain", "2"}};
  AddPartRef(*project, doc, "R1");
  project->RefreshScenarioArray(array);
  ASSERT_EQ(array.m_parts.size(), 1u);
  ParamDistributionRecord* r = array.m_parts[0]->m_params[0];
  r->m_distType = 4;
  r->m_tolerance = 10;
  const ParamDistributionRecord* bf = array.m_models.at(0)->m_params.at(0);
  const ParamDistributionRecord* gain = array.m_users.at(0);

  project->RefreshScenarioArray(array);
  ASSERT_EQ(array.m_parts.size(), 1u);
  ASSERT_EQ(array.m_parts[0]->m_params.size(), 1u);
  EXPECT_EQ(array.m_parts[0]->m_params[0], r);
  EXPECT_EQ(r->m_distType, 4);
  EXPECT_DOUBLE_EQ(r->m_tolerance, 10.0);
  ASSERT_EQ(array.m_models.size(), 1u);
  EXPECT_EQ(array.m_models[0]->m_params.size(), 1u);
  EXPECT_EQ(array.m_models[0]->m_params[0], bf);
  EXPECT_TRUE(bf->Flag("isPrimary"));
  ASSERT_EQ(array.m_users.size(), 1u);
  EXPECT_EQ(array.m_users[0], gain);
  EXPECT_EQ(gain->m_paramType, 5);
}

TEST_F(Scenario, ADeletedPartLosesItsDistributionAndADeletedModelKeepsIts) {
  circuit.parts["R1"] = {"", "", "", {{"resistance", ValueElement("1k"), "R"}}};
  circuit.parts["R2"] = {"", "", "", {{"resistance", ValueElement("2k"), "R"}}};
  circuit.modelOrder = {"QN"};
  circuit.models["QN"] = {{{"bf", ValueElement("100"), "Beta"}}};
  AddPartRef(*project, doc, "R1");
  AddPartRef(*project, doc, "R2");
  project->RefreshScenarioArray(array);
  ASSERT_EQ(array.m_parts.size(), 2u);

  project->m_partRefs.erase("r1");
  circuit.parts.erase("R1");
  circuit.modelOrder.clear();
  circuit.models.clear();
  project->RefreshScenarioArray(array);
  ASSERT_EQ(array.m_parts.size(), 1u);
  EXPECT_EQ(array.m_parts[0]->m_title, "R2");
  ASSERT_EQ(array.m_models.size(), 1u);
  EXPECT_EQ(array.m_models[0]->m_title, "QN");
  EXPECT_TRUE(array.m_models[0]->m_isModel);
}

TEST_F(Scenario, TwoSchematicsWithOneModelGiveOneDistributionBoundToTheLaterOne) {
  circuit.modelOrder = {"QN"};
  circuit.models["QN"] = {{{"bf", ValueElement("100"), "Beta"}, {"is", "", "Saturation"}}};
  CCktDoc* b = AddShownSchematic(*project, "B");
  project->RefreshScenarioArray(array);
  ASSERT_EQ(array.m_models.size(), 1u);
  EXPECT_EQ(array.m_models[0]->m_schematic, b);
  ASSERT_EQ(array.m_models[0]->m_params.size(), 2u) << "both schematics' rows, once";
  EXPECT_EQ(array.m_models[0]->m_params[0]->m_schematic, b);
  EXPECT_EQ(array.m_models[0]->m_params[0]->m_partName, "QN");
  // An empty value text is a default value, not given.
  EXPECT_FALSE(array.m_models[0]->m_params[1]->m_base->m_given);
}

TEST_F(Scenario, TwoModelDistributionsOfOneTitleEachKeepTheirParameters) {
  circuit.modelOrder = {"QN"};
  circuit.models["QN"] = {{{"bf", ValueElement("100"), "Beta"}}};
  project->RefreshScenarioArray(array);
  // A project file that holds the model twice.
  auto* second = new PartDistributionRecord;
  second->Retain();
  second->m_title = "qn";
  second->m_isModel = true;
  array.m_models.push_back(second);
  const ParamDistributionRecord* bf = array.m_models[0]->m_params.at(0);
  project->RefreshScenarioArray(array);
  ASSERT_EQ(array.m_models[0]->m_params.size(), 1u);
  EXPECT_EQ(array.m_models[0]->m_params[0], bf);
}

TEST_F(Scenario, APartOnASchematicWithoutAFormKeepsItsDistributions) {
  circuit.parts["R1"] = {"", "", "", {{"resistance", ValueElement("1k"), "R"}}};
  AddPartRef(*project, doc, "R1");
  project->RefreshScenarioArray(array);
  ParamDistributionRecord* r = array.m_parts.at(0)->m_params.at(0);
  r->m_distType = 5;

  auto* closed = new CCktDoc;
  closed->SetTitle("Closed");
  project->AddSchematic(closed);
  CPartRef ref;
  ref.m_refName = "R1";
  ref.m_schematic = closed;
  project->m_partRefs["r1"] = ref;
  project->RefreshScenarioArray(array);
  ASSERT_EQ(array.m_parts.size(), 1u);
  ASSERT_EQ(array.m_parts[0]->m_params.size(), 1u);
  EXPECT_EQ(array.m_parts[0]->m_params[0], r);
  EXPECT_EQ(r->m_distType, 5);
}

TEST_F(Scenario, WithoutACurrentAnalysisTheArrayIsLeftAlone) {
  circuit.parts["R1"] = {"", "", "", {{"resistance", ValueElement("1k"), "R"}}};
  AddPartRef(*project, doc, "R1");
  project->m_appliedParameters["R1.resistance"] = 1.0;
  project->m_currentAnalysis = nullptr;
  project->RefreshScenarioArray(array);
  EXPECT_TRUE(array.m_parts.empty());
  EXPECT_EQ(project->m_appliedParameters.size(), 1u);
  project->m_currentAnalysis = &analysis;
  project->RefreshScenarioArray(array);
  EXPECT_EQ(array.m_parts.size(), 1u);
  EXPECT_TRUE(project->m_appliedParameters.empty());
}

TEST_F(Scenario, UserVariablesAreAddedOnceByName) {
  circuit.variables = {{"Gain", "2"}, {"gain", "3"}, {"Offset", "1m"}};
  project->RefreshScenarioArray(array);
  ASSERT_EQ(array.m_users.size(), 2u);
  EXPECT_EQ(array.m_users[0]->m_paramName, "Gain");
  EXPECT_EQ(array.m_users[0]->m_base->m_text, "2");
  EXPECT_TRUE(array.m_users[0]->Flag("isPrimary"));
  EXPECT_EQ(array.m_users[1]->m_paramName, "Offset");
  EXPECT_DOUBLE_EQ(array.m_users[1]->m_base->GetDouble(), 1e-3);
}

// Holds the arrays it is given, one reference each.
class ArrayAnalysis final : public CSimulationBase {
 public:
  ~ArrayAnalysis() override {
    if (sweep) sweep->Release();
    if (monteCarlo) monteCarlo->Release();
  }
  int GetKind() const override { return 3; }
  CValue* GetParamByName(std::string_view) override { return nullptr; }
  void SetParamByName(std::string_view, const CValue&) override {}
  void SetSweepArray(CElementInList* a) override { sweep = a; }
  void SetMonteCarloArray(CElementInList* a) override { monteCarlo = a; }
  CElementInList* GetSweepArray() const override { return sweep; }
  CElementInList* GetMonteCarloArray() const override { return monteCarlo; }
  CElementInList* sweep = nullptr;
  CElementInList* monteCarlo = nullptr;
};

TEST_F(Scenario, AnAnalysisWithoutAnArrayIsGivenOneAndKeepsItAtTheNextRefresh) {
  circuit.parts["R1"] = {"", "", "", {{"resistance", ValueElement("1k"), "R"}}};
  AddPartRef(*project, doc, "R1");
  ArrayAnalysis tran;
  ScenarioArrayRecord* sweep = project->RefreshAnalysisArray(tran, false);
  ASSERT_NE(sweep, nullptr);
  EXPECT_EQ(tran.sweep, sweep);
  EXPECT_EQ(tran.monteCarlo, nullptr);
  EXPECT_EQ(sweep->m_parts.size(), 1u);
  EXPECT_EQ(project->RefreshAnalysisArray(tran, false), sweep);
  ScenarioArrayRecord* mc = project->RefreshAnalysisArray(tran, true);
  EXPECT_EQ(tran.monteCarlo, mc);
  EXPECT_NE(mc, sweep);
  project->m_currentAnalysis = nullptr;
  EXPECT_EQ(project->RefreshAnalysisArray(tran, false), nullptr);
}

}  // namespace
}  // namespace zxtest
