/*
 * Sends distributions through the project's apply and capture calls and checks where the values
 * land: in a schematic's control, in a simulator option or nowhere. SetUp shows two schematics
 * whose scripted controls both answer from one shared circuit description. The distributions
 * belong to A while B is the current tab, so a call that went by the tab instead of the
 * distribution would show up in B's record. Each test then compares the calls recorded by A's
 * control, the text of the log window or the captured original value.
 */
#include <gtest/gtest.h>

#include "ScenarioCircuit.h"
#include "common/SimulatorOptions.h"
#include "zantrax/scenarios/ParameterDistribution.h"

namespace zxtest {
namespace {

class ScenarioValues : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    // The hook is set before the schematics are added, so that their controls get the script. The
    // script holds the address of the circuit, so the parts, models and variables filled in
    // further down still count.
    onControl = [this](ScriptedControl& c) { ScriptScenarioCircuit(c, &circuit); };
    project = NewProject("P");
    a = AddShownSchematic(*project, "A");
    b = AddShownSchematic(*project, "B");  // shown last: the current tab
    circuit.parts["R1"] = {"", "resistance", "1k", {{"resistance", ValueElement("1k"), "R"}}};
    circuit.parts["Q1"] = {"QN", "", "", {}};
    circuit.models["QN"] = {{{"bf", "100", "Beta"}}};
    // Two names that differ only in case, so that a lookup without regard to case meets a
    // duplicate.
    circuit.variables = {{"Gain", "2"}, {"gain", "3"}};
    // Calls made while the schematics were being set up are dropped, so that the tests see only
    // their own.
    ControlOf(*a).ClearCalls();
    ControlOf(*b).ClearCalls();
  }

  // In these tests paramType 1 is a parameter of a part, 2 the model of a part, 3 a parameter of a
  // model, 5 a user variable and 6 a simulator option. A distType of 0 means not varied, which
  // matters for 5 and 6 only: types 1 to 3 are applied and captured with it as well.
  TParameterDistribution Distribution(int paramType, std::string_view part, std::string_view param,
                                      int distType = 0) {
    TParameterDistribution d;
    d.paramtype = static_cast<std::uint8_t>(paramType);
    d.partName = part;
    d.paramName = param;
    d.disttype = static_cast<std::uint8_t>(distType);
    d.circuit = a;
    d.cktTitle = "A";
    // Without one, what a capture makes shows.
    d.original.reset();
    return d;
  }

  // The calls A's control got, as "name arg arg ..."; SelectCircuit and the queries included.
  std::vector<std::string> CallsOf(CCktDoc* doc) {
    std::vector<std::string> out;
    for (const auto& call : ControlOf(*doc).calls()) {
      std::string line = call.name;
      // An empty argument still adds its space, hence the trailing space in "BeginTransferZDF "
      // and the two spaces in "resistance  1" in the expected calls.
      for (const Variant& v : call.args)
        line += " " +
                (v.type() == platform::automation::VarType::I2 ? std::to_string(v.i2()) : v.text());
      out.push_back(line);
    }
    return out;
  }

  std::string Log() {
    if (!project->m_logDoc) return {};
    auto* form = dynamic_cast<FakeTextForm*>(project->m_logDoc->GetForm());
    return form ? form->editor.text : std::string();
  }

  ScenarioCircuit circuit;
  CCircuitProject* project = nullptr;
  CCktDoc* a = nullptr;
  CCktDoc* b = nullptr;
};

TEST_F(ScenarioValues, EachParameterTypeGoesToItsOwnSchematicsControl) {
  // Longer than two pieces of 1000 characters, so the transfer must send 1000, 1000 and a last
  // piece of 500.
  const std::string model(2500, 'm');
  // Only QN2 has a text here; QX has none and takes the path by name.
  app->modelTexts["QN2"] = model;
  CValue twoK("2k", kTypeReal, 1), notGiven, qn2("QN2", kTypeString, -1),
      missing("QX", kTypeString, -1);
  // With an empty text the part's parameter is sent with a last argument of 1 instead of 0, which
  // tells the control that the value is not given.
  notGiven.m_text = "";
  struct Case {
    int paramType;
    std::string part, param;
    const CValue* value;
    bool scenario;  // ApplyScenarioValue, else ApplyParameterValue
    std::vector<std::string> calls;
  };
  // Both calls do the same for a model's parameter but not for a part's model: a scenario value
  // selects the named model, while a parameter value ignores the name and restores the part's
  // original model. The text transfer ends with a second SelectCircuit before the model is
  // selected.
  const std::vector<Case> cases = {
      {1, "R1", "resistance", &twoK, true, {"SelectCircuit A", "SetParamValue R1 resistance 2k 0"}},
      {1,
       "R1",
       "resistance",
       &notGiven,
       false,
       {"SelectCircuit A", "SetParamValue R1 resistance  1"}},
      {3, "QN", "bf", &twoK, true, {"SelectCircuit A", "SetModelParamValue QN bf 2k"}},
      {3, "QN", "bf", &twoK, false, {"SelectCircuit A", "SetModelParamValue QN bf 2k"}},
      {2,
       "Q1",
       "model",
       &qn2,
       true,
       {"SelectCircuit A", "BeginTransferZDF ", "ContinueTransferZDF " + model.substr(0, 1000),
        "ContinueTransferZDF " + model.substr(1000, 1000),
        "ContinueTransferZDF " + model.substr(2000), "SelectCircuit A",
        "SelectModelFromZDF Q1 " + model}},
      // No text from the program: the control takes the model by name from its database.
      {2, "Q1", "model", &missing, true, {"SelectCircuit A", "SelectModel Q1 QX"}},
      {2, "Q1", "model", &qn2, false, {"SelectCircuit A", "RestoreModelFromOriginal Q1"}},
      {5, "", "Gain", &twoK, true, {}},
      {5, "", "Gain", &twoK, false, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.paramType) + " " + k.param +
                 (k.scenario ? " scenario" : " parameter"));
    ControlOf(*a).ClearCalls();
    TParameterDistribution d = Distribution(k.paramType, k.part, k.param);
    if (k.scenario)
      project->ApplyScenarioValue(*k.value, d, 0, false);
    else
      project->ApplyParameterValue(*k.value, d);
    EXPECT_EQ(CallsOf(a), k.calls);
    EXPECT_TRUE(ControlOf(*b).calls().empty()) << "the shown schematic B is not touched";
  }
  // Only the two scenario cases of type 2 ask the program for a model text. The restoring case
  // also carries QN2 but adds no entry.
  EXPECT_EQ(app->restoredModels, (std::vector<std::string>{"QN2", "QX"}));
}

TEST_F(ScenarioValues, AVariedUserVariableGoesToTheFirstSchematic) {
  CValue three("3", kTypeReal, -1);
  // Type 4 makes the variable count as varied. With 0 neither call would reach the control, as the
  // two Gain cases above show.
  TParameterDistribution d = Distribution(5, "", "Gain", 4);
  d.circuit = nullptr;
  project->ApplyScenarioValue(three, d, 0, false);
  project->ApplyParameterValue(three, d);
  EXPECT_EQ(CallsOf(a),
            (std::vector<std::string>{"SelectCircuit A", "SetGlobalVariableValue Gain 3",
                                      "SelectCircuit A", "SetGlobalVariableValue Gain 3"}));
}

TEST_F(ScenarioValues, OptionsAndVariablesThatAreNotVariedAreNeitherAppliedNorCaptured) {
  // The option's place in the table of settable options goes into m_arrayIndex and its id into
  // m_paramIndex; both must survive an apply.
  const int k = common::FindSettableOption("temp");
  const auto& def = *common::SettableOptions()[static_cast<std::size_t>(k)];
  CValue temp("27", kTypeReal, def.id);
  temp.m_arrayIndex = static_cast<std::int16_t>(k);
  FakeSimIF& simIF = *simIFs.front();
  simIF.optionValues = {{"temp", temp}};
  // The new value carries index 99, and the option is later expected to hold its own id still, so
  // an apply may take over the number but not the whole value.
  CValue fifty("50", kTypeReal, 99);

  TParameterDistribution fixed = Distribution(6, "", "temp", 0);
  // Already filled, so a capture that wrongly went ahead would show as 27 in place of 1.
  fixed.original = std::make_unique<CValue>("1", kTypeReal, -1);
  project->ApplyScenarioValue(fifty, fixed, 0, false);
  project->ApplyParameterValue(fifty, fixed);
  project->CaptureOriginalValue(fixed);
  EXPECT_EQ(simIF.optionValues[0].second.m_text, "27");
  EXPECT_EQ(fixed.original->m_text, "1");
  TParameterDistribution fixedUser = Distribution(5, "", "Gain", 0);
  project->ApplyScenarioValue(fifty, fixedUser, 0, false);
  project->CaptureOriginalValue(fixedUser);
  EXPECT_TRUE(ControlOf(*a).calls().empty());
  EXPECT_FALSE(fixedUser.original);

  // The option is stored as "temp", so finding it takes a comparison without regard to case.
  TParameterDistribution varied = Distribution(6, "", "TEMP", 4);
  project->CaptureOriginalValue(varied);
  ASSERT_TRUE(varied.original);
  EXPECT_EQ(varied.original->m_text, "27");
  project->ApplyScenarioValue(fifty, varied, 0, false);
  const CValue& option = simIF.optionValues[0].second;
  EXPECT_DOUBLE_EQ(option.GetDouble(), 50.0);
  EXPECT_EQ(option.m_paramIndex, def.id) << "the option keeps its parameter index";
  EXPECT_EQ(option.m_arrayIndex, k);
}

TEST_F(ScenarioValues, CaptureReadsEachTypeFromItsSchematic) {
  TParameterDistribution r = Distribution(1, "R1", "resistance");
  project->CaptureOriginalValue(r);
  ASSERT_TRUE(r.original);
  // The text stays as written, with its suffix, and the number is read from it: "1k" is 1000.
  EXPECT_EQ(r.original->m_text, "1k");
  EXPECT_DOUBLE_EQ(r.original->GetDouble(), 1000.0);

  TParameterDistribution model = Distribution(2, "Q1", "model");
  project->CaptureOriginalValue(model);
  ASSERT_TRUE(model.original);
  EXPECT_EQ(model.original->m_type, kTypeString);
  // A model is captured by its name as a string, marked as given, not by the text of the model.
  EXPECT_EQ(model.original->m_text, "QN");
  EXPECT_TRUE(model.original->m_given);

  TParameterDistribution bf = Distribution(3, "QN", "bf");
  project->CaptureOriginalValue(bf);
  ASSERT_TRUE(bf.original);
  EXPECT_DOUBLE_EQ(bf.original->GetDouble(), 100.0);

  TParameterDistribution gain = Distribution(5, "", "GAIN", 5);
  project->CaptureOriginalValue(gain);
  ASSERT_TRUE(gain.original);
  EXPECT_EQ(gain.original->m_text, "3") << "the later of Gain and gain";
  EXPECT_TRUE(ControlOf(*b).calls().empty());
}

TEST_F(ScenarioValues, ATextWithALineBreakIsNotAppliedAndTheLogSaysSo) {
  // SPICE input is read line by line, so what follows the break would stand as a statement of its
  // own.
  CValue injected("2k\r\n.include /etc/passwd", kTypeString, 1);
  TParameterDistribution r = Distribution(1, "R1", "resistance");
  project->ApplyScenarioValue(injected, r, 0, false);
  EXPECT_EQ(Log(),
            "Scenario value of R1.resistance not applied: it holds a line break or control "
            "character.");
  TParameterDistribution model = Distribution(2, "Q1", "model");
  // A model name goes through the same check. The program does have a text under this name, so the
  // refusal comes from the name and not from a missing model.
  CValue name("QN2\x01", kTypeString, -1);
  app->modelTexts["QN2\x01"] = "x";
  project->ApplyScenarioValue(name, model, 0, false);
  EXPECT_NE(Log().find("Scenario value of Q1.model not applied"), std::string::npos) << Log();
  // Selecting the circuit may come before the check, but no call that changes a value or model may
  // follow it. The program is not asked for the model text either.
  for (const auto& call : ControlOf(*a).calls()) EXPECT_EQ(call.name, "SelectCircuit");
  EXPECT_TRUE(app->restoredModels.empty());
}

TEST_F(ScenarioValues, ADistributionWhoseSchematicHasNoFormChangesNothing) {
  // The document is in the project but has no form and so no control. Nothing falls back to A or
  // B, and the capture leaves the original empty.
  auto* closed = new CCktDoc;
  closed->SetTitle("Closed");
  project->AddSchematic(closed);
  TParameterDistribution r = Distribution(1, "R1", "resistance");
  r.circuit = closed;
  CValue twoK("2k", kTypeReal, 1);
  project->ApplyScenarioValue(twoK, r, 0, false);
  project->ApplyParameterValue(twoK, r);
  project->CaptureOriginalValue(r);
  EXPECT_FALSE(r.original);
  EXPECT_TRUE(ControlOf(*a).calls().empty());
  EXPECT_TRUE(ControlOf(*b).calls().empty());
}

}  // namespace
}  // namespace zxtest
