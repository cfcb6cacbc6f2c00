/*
 * Describes a circuit as plain data and scripts a fake schematic control to answer parameter,
 * model and variable queries from it. The answers look the circuit up at each call, so a test may
 * edit it at any time, but it has to outlive the control. Unknown names and indexes past the end
 * give 0 or an empty text instead of failing. A part is also entered in the project's part map,
 * because the control's answers alone do not make it known there.
 */
#pragma once
// A circuit of parts, parameters, process models and variables that a scripted schematic
// control answers the parameter queries from; the scenario and circuit values tests share it.
#include <map>
#include <string>
#include <vector>

#include "ProjectFixture.h"

namespace zxtest {

struct ScriptedParam {
  std::string name;
  std::string valueText;  // as the control answers it: a value element, or ""
  std::string description;
  // The tests fill these by position, so their order is part of the interface. Parameters count as
  // input unless a test says otherwise.
  bool primary = false, input = true, dc = false, ac = false, disto = false, transient = false;
};

// A part with an empty primary parameter name answers that it has no primary parameter at all;
// there is no separate flag for it.
struct ScriptedDevice {
  std::string model;         // its model name, "" without one
  std::string primaryParam;  // "" without a primary parameter
  std::string primaryValue;
  std::vector<ScriptedParam> params;
};

struct ScriptedModel {
  std::vector<ScriptedParam> params;
};

struct ScenarioCircuit {
  std::map<std::string, ScriptedDevice> parts;  // by reference name as asked
  std::map<std::string, ScriptedModel> models;
  // Gives the models their count and index order, while the map above holds their parameters. A
  // model has to be in both: listed here alone, it is reported with no parameters.
  std::vector<std::string> modelOrder;
  std::vector<std::pair<std::string, std::string>> variables;
};

// The value element a control answers for a value text.
inline std::string ValueElement(std::string_view text, std::string_view distribution = {},
                                std::string_view tolerance = {}, int group = -1) {
  // Goes through a real CValue, so the text has the form that the project parses back. The default
  // group -1 stands for no group.
  CValue v(text, kTypeReal, 1);
  v.m_distribution = distribution;
  v.m_tolerance = tolerance;
  v.m_group = group;
  return v.WriteParseTree();
}

// The control answers from the circuit, which the test may change between calls.
inline void ScriptScenarioCircuit(ScriptedControl& c, const ScenarioCircuit* circuit) {
  using platform::automation::Args;
  // The pointer to the circuit is copied into each lambda and the lookup is done at call time.
  // Names have to match exactly here: "R1" is found and "r1" is not.
  auto part = [circuit](const Args& a) -> const ScriptedDevice* {
    auto it = circuit->parts.find(a.Text(0));
    return it == circuit->parts.end() ? nullptr : &it->second;
  };
  // The part name is argument 0 and the parameter name argument 1. Null stands for either one
  // being unknown.
  auto param = [part](const Args& a) -> const ScriptedParam* {
    if (const ScriptedDevice* p = part(a))
      for (const ScriptedParam& q : p->params)
        if (q.name == a.Text(1)) return &q;
    return nullptr;
  };
  auto model = [circuit](const Args& a) -> const ScriptedModel* {
    auto it = circuit->models.find(a.Text(0));
    return it == circuit->models.end() ? nullptr : &it->second;
  };
  auto modelParam = [model](const Args& a) -> const ScriptedParam* {
    if (const ScriptedModel* m = model(a))
      for (const ScriptedParam& q : m->params)
        if (q.name == a.Text(1)) return &q;
    return nullptr;
  };
  // Flags are answered as 16-bit integers, 1 or 0.
  auto i2 = [](bool b) { return Variant(static_cast<std::int16_t>(b ? 1 : 0)); };
  auto text = [](std::string s) { return Variant(std::move(s)); };

  c.Answer(Id("GetParamCount"), [part](const Args& a) {
    const ScriptedDevice* p = part(a);
    // An unknown part has no parameters, so a caller that loops over the count asks nothing
    // further.
    return Variant(static_cast<std::int16_t>(p ? p->params.size() : 0));
  });
  c.Answer(Id("GetParamName"), [part](const Args& a) {
    const ScriptedDevice* p = part(a);
    // A negative index turns into a huge unsigned number, so the single comparison with the size
    // rejects it too.
    const auto i = static_cast<std::size_t>(a.I2(1));
    return Variant(p && i < p->params.size() ? p->params[i].name : std::string());
  });
  c.Answer(Id("GetParamValue"),
           [param, text](const Args& a) { return text(param(a) ? param(a)->valueText : ""); });
  c.Answer(Id("GetParamDescription"),
           [param, text](const Args& a) { return text(param(a) ? param(a)->description : ""); });
  c.Answer(Id("IsParamPrimary"),
           [param, i2](const Args& a) { return i2(param(a) && param(a)->primary); });
  c.Answer(Id("IsParamDC"), [param, i2](const Args& a) { return i2(param(a) && param(a)->dc); });
  c.Answer(Id("IsParamAC"), [param, i2](const Args& a) { return i2(param(a) && param(a)->ac); });
  c.Answer(Id("IsParamDisto"),
           [param, i2](const Args& a) { return i2(param(a) && param(a)->disto); });
  c.Answer(Id("IsParamTransient"),
           [param, i2](const Args& a) { return i2(param(a) && param(a)->transient); });
  // Parts and models share this query, so the name is looked up as a part first. For "QN" and "bf"
  // no part is found, and the model's parameter answers; if neither is known, the answer is 0.
  c.Answer(Id("IsInputParam"), [param, modelParam, i2](const Args& a) {
    if (const ScriptedParam* q = param(a)) return i2(q->input);
    return i2(modelParam(a) && modelParam(a)->input);
  });
  c.Answer(Id("GetModelName"),
           [part, text](const Args& a) { return text(part(a) ? part(a)->model : ""); });
  // Derived from the name, so this answer and the next one cannot contradict each other.
  c.Answer(Id("HasPrimaryParam"),
           [part, i2](const Args& a) { return i2(part(a) && !part(a)->primaryParam.empty()); });
  c.Answer(Id("GetPrimaryParamName"),
           [part, text](const Args& a) { return text(part(a) ? part(a)->primaryParam : ""); });
  c.Answer(Id("GetPrimaryParamValue"),
           [part, text](const Args& a) { return text(part(a) ? part(a)->primaryValue : ""); });

  // Models are listed by position here, while the parameter queries below ask for them by name.
  c.Answer(Id("GetProcessModelCount"), [circuit](const Args&) {
    return Variant(static_cast<std::int32_t>(circuit->modelOrder.size()));
  });
  c.Answer(Id("GetProcessModelName"), [circuit](const Args& a) {
    const auto i = static_cast<std::size_t>(a.I2(0));
    return Variant(i < circuit->modelOrder.size() ? circuit->modelOrder[i] : std::string());
  });
  c.Answer(Id("GetModelParamCount"), [model](const Args& a) {
    const ScriptedModel* m = model(a);
    return Variant(static_cast<std::int16_t>(m ? m->params.size() : 0));
  });
  c.Answer(Id("GetModelParamName"), [model](const Args& a) {
    const ScriptedModel* m = model(a);
    const auto i = static_cast<std::size_t>(a.I2(1));
    return Variant(m && i < m->params.size() ? m->params[i].name : std::string());
  });
  // The text is passed on as the test wrote it, so an empty or broken value element reaches the
  // project unchanged.
  c.Answer(Id("GetModelParamValue"), [modelParam, text](const Args& a) {
    return text(modelParam(a) ? modelParam(a)->valueText : "");
  });
  c.Answer(Id("GetModelParamDescription"), [modelParam, text](const Args& a) {
    return text(modelParam(a) ? modelParam(a)->description : "");
  });
  c.Answer(Id("IsModelParamPrimary"),
           [modelParam, i2](const Args& a) { return i2(modelParam(a) && modelParam(a)->primary); });

  c.Answer(Id("GetGlobalVariableCount"), [circuit](const Args&) {
    return Variant(static_cast<std::int32_t>(circuit->variables.size()));
  });
  c.Answer(Id("GetGlobalVariableName"), [circuit](const Args& a) {
    const auto i = static_cast<std::size_t>(a.I2(0));
    return Variant(i < circuit->variables.size() ? circuit->variables[i].first : std::string());
  });
  // The value is the plain text of the variable, such as "1m", and not a value element like those
  // of the parameters.
  c.Answer(Id("GetGlobalVariableValue"), [circuit](const Args& a) {
    const auto i = static_cast<std::size_t>(a.I2(0));
    return Variant(i < circuit->variables.size() ? circuit->variables[i].second : std::string());
  });
}

// Puts a part of the schematic into the project's part map, as the name checks would.
inline void AddPartRef(CCircuitProject& project, CCktDoc* doc, std::string_view name) {
  CPartRef ref;
  ref.m_refName = name;
  ref.m_schematic = doc;
  // The key is in lower case while the reference keeps the name as written, so "R1" is stored
  // under "r1". Adding a name again replaces its entry, which also moves the part to another
  // schematic.
  project.m_partRefs[platform::AsciiLower(name)] = ref;
}

}  // namespace zxtest
