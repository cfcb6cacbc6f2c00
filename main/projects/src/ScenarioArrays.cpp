// The project's scenario arrays: the circuit's part, model, variable and option quantities
// gathered from the schematic controls, the refresh that keeps an array in step with the
// circuit, and the values of a sweep or Monte Carlo run put into the circuit and read back.
#include <algorithm>
#include <memory>
#include <set>

#include "common/SimulatorOptions.h"
#include "platform/Text.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/parsetree/ModelRecords.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/TextDoc.h"

namespace zantrax {
namespace {

constexpr int kPartParam = 1, kModelName = 2, kProcessParam = 3, kUserParam = 5, kSystemParam = 6;
constexpr std::size_t kTransferPiece = 1000;
constexpr const char* kScenarioValueEmpty = "Scenario value of %s not applied: it is empty.";

// A value element of the project text notation; none when the text is empty or does not read.
std::optional<CValue> ReadValueText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  try {
    CParseTree tree;
    tree.ReadText(text);
    if (tree.IsMalformed()) return std::nullopt;
    CValue* built = tree.BuildValue();
    if (!built) return std::nullopt;
    CValue copy(*built);
    DeleteElement(built);
    return copy;
  } catch (...) {
    return std::nullopt;
  }
}

int DistTypeOf(std::string_view distribution) {
  if (platform::IEquals(distribution, "Uniform")) return 4;
  if (platform::IEquals(distribution, "GAUSSIAN")) return 5;
  if (platform::IEquals(distribution, "Extremes")) return 8;
  return 0;
}

void SetDistFlag(ParamDistributionRecord& d, std::string_view flag, bool on) {
  std::erase_if(d.m_flags, [flag](const CString& f) { return platform::IEquals(f, flag); });
  if (on) d.m_flags.emplace_back(flag);
}

template <typename T>
T* NewRetained() {
  auto* element = new T;
  element->Retain();
  return element;
}

CString TitleOf(const CDocument* doc) { return doc ? doc->GetTitle() : CString(); }

ParamDistributionRecord* FindParam(const PartDistributionRecord& part, std::string_view name) {
  for (ParamDistributionRecord* d : part.m_params)
    if (platform::IEquals(d->m_paramName, name)) return d;
  return nullptr;
}

PartDistributionRecord* FindPart(const std::vector<PartDistributionRecord*>& list,
                                 std::string_view title) {
  for (PartDistributionRecord* p : list)
    if (platform::IEquals(p->m_title, title)) return p;
  return nullptr;
}

// Drops, last first, the parameters not in present.
void DropUnmarked(PartDistributionRecord& part,
                  const std::set<const ParamDistributionRecord*>& present) {
  for (std::size_t i = part.m_params.size(); i-- > 0;) {
    ParamDistributionRecord* d = part.m_params[i];
    if (present.count(d)) continue;
    part.m_params.erase(part.m_params.begin() + static_cast<std::ptrdiff_t>(i));
    d->Release();
  }
}

CString QualifiedName(const ParamDistributionRecord& d) {
  return d.m_partName.empty() ? CString(d.m_paramName)
                              : CString(d.m_partName + "." + d.m_paramName);
}

bool HoldsControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

void SendTextInPieces(SchematicControl& control, std::string_view text) {
  control.BeginTransferZDF("");
  while (text.size() > kTransferPiece) {
    control.ContinueTransferZDF(text.substr(0, kTransferPiece));
    text.remove_prefix(kTransferPiece);
  }
  control.ContinueTransferZDF(text);
}

}  // namespace

// ---- Gathering.

void CCircuitProject::GetPartParameters(std::string_view part, PartParameters& out) {
  out = {};
  for (CCktDoc* doc : m_schematics) {
    if (!doc || !doc->GetSchematicForm()) continue;
    SchematicControl* c = doc->Ctl();
    if (!c) continue;
    doc->SelectCircuit();
    const int n = c->GetParamCount(part);
    for (int i = 0; i < n; ++i) {
      CString name = c->GetParamName(part, static_cast<std::int16_t>(i));
      if (name.empty()) continue;
      out.principal.push_back(c->IsParamPrimary(part, name));
      out.dc.push_back(c->IsParamDC(part, name));
      out.transient.push_back(c->IsParamTransient(part, name));
      out.ac.push_back(c->IsParamAC(part, name));
      out.disto.push_back(c->IsParamDisto(part, name));
      out.input.push_back(c->IsInputParam(part, name));
      out.values.push_back(ReadValueText(c->GetParamValue(part, name)));
      out.names.push_back(std::move(name));
    }
    for (int i = 0; i < n; ++i) {
      const CString name = c->GetParamName(part, static_cast<std::int16_t>(i));
      if (!name.empty()) out.descriptions.push_back(c->GetParamDescription(part, name));
    }
  }
}

void CCircuitProject::GetModelParameters(std::string_view model, ModelParameters& out) {
  out = {};
  for (CCktDoc* doc : m_schematics) {
    if (!doc || !doc->GetSchematicForm()) continue;
    SchematicControl* c = doc->Ctl();
    if (!c) continue;
    doc->SelectCircuit();
    const int n = c->GetModelParamCount(model);
    if (n > 0) out.schematic = doc;
    for (int i = 0; i < n; ++i) {
      const CString name = c->GetModelParamName(model, static_cast<std::int16_t>(i));
      if (name.empty()) continue;
      const CString text = c->GetModelParamValue(model, name);
      out.names.push_back(name);
      out.principal.push_back(c->IsModelParamPrimary(model, name));
      out.values.push_back(text.empty() ? std::optional<CValue>(CValue()) : ReadValueText(text));
      out.descriptions.push_back(c->GetModelParamDescription(model, name));
      out.input.push_back(c->IsInputParam(model, name));
    }
  }
}

void CCircuitProject::GetProcessModelNames(std::vector<CString>& names) {
  for (CCktDoc* doc : m_schematics) {
    if (!doc || !doc->GetSchematicForm()) continue;
    SchematicControl* c = doc->Ctl();
    if (!c) continue;
    doc->SelectCircuit();
    const int n = c->GetProcessModelCount();
    for (int i = 0; i < n; ++i)
      names.push_back(c->GetProcessModelName(static_cast<std::int16_t>(i)));
  }
}

void CCircuitProject::GetGlobalVariables(std::vector<CString>& names, std::vector<CValue>& values) {
  for (CCktDoc* doc : m_schematics) {
    if (!doc || !doc->GetSchematicForm()) continue;
    SchematicControl* c = doc->Ctl();
    if (!c) continue;
    doc->SelectCircuit();
    const int n = c->GetGlobalVariableCount();
    for (int i = 0; i < n; ++i) {
      names.push_back(c->GetGlobalVariableName(static_cast<std::int16_t>(i)));
      values.emplace_back(c->GetGlobalVariableValue(static_cast<std::int16_t>(i)), kTypeReal, -1);
    }
  }
}

// ---- Refresh.

void CCircuitProject::RefreshScenarioArray(ScenarioArrayRecord& array) {
  if (!m_currentAnalysis) return;
  m_appliedParameters.clear();
  std::vector<CString> modelNames;
  GetProcessModelNames(modelNames);
  std::vector<CString> variableNames;
  std::vector<CValue> variableValues;
  GetGlobalVariables(variableNames, variableValues);

  std::set<const PartDistributionRecord*> presentParts;
  for (const auto& [key, ref] : m_partRefs) {
    CCktDoc* doc = ref.m_schematic;
    SchematicControl* c = doc && doc->GetSchematicForm() ? doc->Ctl() : nullptr;
    PartDistributionRecord* part = FindPart(array.m_parts, ref.m_refName);
    if (!c) {
      // Nothing to ask: what the user set up for the part stays as it is.
      if (part) presentParts.insert(part);
      continue;
    }
    doc->SelectCircuit();
    if (!part) {
      part = NewRetained<PartDistributionRecord>();
      part->m_schematic = doc;
      part->m_cktTitle = TitleOf(doc);
      array.m_parts.push_back(part);
    }
    presentParts.insert(part);
    part->m_title = ref.m_refName;
    std::set<const ParamDistributionRecord*> present;

    PartParameters params;
    GetPartParameters(ref.m_refName, params);
    doc->SelectCircuit();
    const CString model = c->GetModelName(ref.m_refName);
    if (!model.empty()) {
      ParamDistributionRecord* d = FindParam(*part, "model");
      if (!d) {
        d = NewRetained<ParamDistributionRecord>();
        d->m_paramName = "model";
        d->m_partName = ref.m_refName;
        d->m_schematic = doc;
        d->m_cktTitle = TitleOf(doc);
        d->m_paramType = kModelName;
        d->m_distType = 0;
        SetDistFlag(*d, "isPrimary", true);
        d->m_base.emplace(model, kTypeString, -1);
        d->m_original.emplace(model, kTypeString, -1);
        part->m_params.push_back(d);
      }
      present.insert(d);
    }
    const CString primary =
        c->HasPrimaryParam(ref.m_refName) != 0 ? c->GetPrimaryParamName(ref.m_refName) : CString();
    for (std::size_t i = 0; i < params.names.size(); ++i) {
      const CString& name = params.names[i];
      if (ParamDistributionRecord* existing = FindParam(*part, name)) {
        present.insert(existing);
        continue;
      }
      auto* d = NewRetained<ParamDistributionRecord>();
      d->m_paramType = kPartParam;
      d->m_schematic = doc;
      d->m_cktTitle = TitleOf(doc);
      d->m_paramName = name;
      d->m_partName = ref.m_refName;
      if (i < params.descriptions.size()) d->m_description = params.descriptions[i];
      if (const std::optional<CValue>& v = params.values[i]) {
        d->m_distType = DistTypeOf(v->m_distribution);
        if (d->m_distType != 0) {
          d->m_tolerance = ValueTextToDouble(v->m_tolerance);
          SetDistFlag(*d, "isPercentTol", true);
          if (v->m_group >= 0) d->m_group.Format("%d", v->m_group);
        }
        d->m_base = *v;
        d->m_original = *v;
      } else {
        d->m_base.emplace();
        d->m_original.emplace();
      }
      SetDistFlag(*d, "isPrincipal", params.principal[i] != 0);
      SetDistFlag(*d, "isPrimary", !primary.empty() && platform::IEquals(name, primary));
      SetDistFlag(*d, "isActive", true);
      SetDistFlag(*d, "isDC", params.dc[i] != 0);
      SetDistFlag(*d, "isAC", params.ac[i] != 0);
      SetDistFlag(*d, "isDisto", params.disto[i] != 0);
      SetDistFlag(*d, "isTransient", params.transient[i] != 0);
      SetDistFlag(*d, "isInput", params.input[i] != 0);
      part->m_params.push_back(d);
      present.insert(d);
    }
    DropUnmarked(*part, present);
  }

  for (const CString& modelName : modelNames) {
    ModelParameters params;
    GetModelParameters(modelName, params);
    PartDistributionRecord* model = FindPart(array.m_models, modelName);
    if (!model) {
      model = NewRetained<PartDistributionRecord>();
      model->m_schematic = params.schematic;
      model->m_cktTitle = TitleOf(params.schematic);
      array.m_models.push_back(model);
    }
    model->m_title = modelName;
    model->m_isModel = true;
    std::set<const ParamDistributionRecord*> present;
    for (std::size_t i = 0; i < params.names.size(); ++i) {
      // Looked up in this model distribution, so that a second one of the same title
      // loses nothing.
      if (ParamDistributionRecord* existing = FindParam(*model, params.names[i])) {
        present.insert(existing);
        continue;
      }
      auto* d = NewRetained<ParamDistributionRecord>();
      d->m_paramType = kPartParam;
      d->m_schematic = params.schematic;
      d->m_cktTitle = TitleOf(params.schematic);
      d->m_paramName = params.names[i];
      d->m_partName = modelName;
      d->m_description = params.descriptions[i];
      d->m_base = params.values[i] ? *params.values[i] : CValue();
      d->m_original = d->m_base;
      SetDistFlag(*d, "isPrincipal", params.principal[i] != 0);
      SetDistFlag(*d, "isPrimary", params.principal[i] != 0);
      SetDistFlag(*d, "isInput", params.input[i] != 0);
      model->m_params.push_back(d);
      present.insert(d);
    }
    DropUnmarked(*model, present);
  }

  for (std::size_t i = array.m_parts.size(); i-- > 0;) {
    PartDistributionRecord* part = array.m_parts[i];
    if (presentParts.count(part)) continue;
    array.m_parts.erase(array.m_parts.begin() + static_cast<std::ptrdiff_t>(i));
    part->Release();
  }

  for (std::size_t i = 0; i < variableNames.size(); ++i) {
    const bool known = std::any_of(array.m_users.begin(), array.m_users.end(),
                                   [&](const ParamDistributionRecord* d) {
                                     return platform::IEquals(QualifiedName(*d), variableNames[i]);
                                   });
    if (known) continue;
    auto* d = NewRetained<ParamDistributionRecord>();
    d->m_paramType = kUserParam;
    d->m_paramName = variableNames[i];
    d->m_base = variableValues[i];
    d->m_original = variableValues[i];
    SetDistFlag(*d, "isPrimary", true);
    array.m_users.push_back(d);
  }

  if (!m_simIF) return;
  for (const common::AnalysisParamDef& def : common::SimulatorOptions().Defs()) {
    if (!common::IsSettableOption(def)) continue;
    const CValue* value = m_simIF->FindOptionValueById(def.id);
    if (!value) continue;
    const bool known = std::any_of(array.m_systems.begin(), array.m_systems.end(),
                                   [&](const ParamDistributionRecord* d) {
                                     return platform::IEquals(d->m_paramName, def.keyword);
                                   });
    if (known) continue;
    auto* d = NewRetained<ParamDistributionRecord>();
    d->m_paramType = kSystemParam;
    d->m_paramName = def.keyword;
    d->m_description = def.description;
    d->m_base = *value;
    d->m_original = *value;
    SetDistFlag(*d, "isPrincipal", (def.typeFlags & common::kOptionPrincipal) != 0);
    array.m_systems.push_back(d);
  }
}

ScenarioArrayRecord* CCircuitProject::RefreshAnalysisArray(CSimulationBase& analysis,
                                                           bool monteCarlo) {
  if (!m_currentAnalysis) return nullptr;
  CElementInList* held = monteCarlo ? analysis.GetMonteCarloArray() : analysis.GetSweepArray();
  auto* array = dynamic_cast<ScenarioArrayRecord*>(held);
  if (!array) {
    array = NewRetained<ScenarioArrayRecord>();
    if (monteCarlo)
      analysis.SetMonteCarloArray(array);
    else
      analysis.SetSweepArray(array);
  }
  RefreshScenarioArray(*array);
  return array;
}

// ---- Values.

SchematicControl* CCircuitProject::DistributionControl(const ParamDistributionRecord& d) {
  auto* doc = dynamic_cast<CCktDoc*>(d.m_schematic);
  if (!doc || m_schematics.IndexOf(doc) < 0 || !doc->GetSchematicForm()) return nullptr;
  SchematicControl* c = doc->Ctl();
  if (!c || !*c) return nullptr;
  doc->SelectCircuit();
  return c;
}

bool CCircuitProject::ApplicableText(std::string_view text, const ParamDistributionRecord& d) {
  if (!HoldsControlCharacter(text)) return true;
  CString message;
  message.Format(kScenarioValueNotApplied, QualifiedName(d).c_str());
  ShowLogText(message);
  return false;
}

void CCircuitProject::ApplyOption(const CValue& value, const ParamDistributionRecord& d) {
  if (m_simIF && d.m_distType != 0) m_simIF->SetOptionFromDistribution(d, value);
}

void CCircuitProject::ApplyScenarioValue(const CValue& value, ParamDistributionRecord& d,
                                         int runIndex, bool showNewValue) {
  (void)runIndex;
  switch (d.m_paramType) {
    case kPartParam:
    case kProcessParam: {
      SchematicControl* c = DistributionControl(d);
      if (!c || !ApplicableText(value.m_text, d)) return;
      // No text would leave the part without its value, and the engine would run another
      // circuit under the run's name.
      if (platform::Trim(value.m_text).empty()) {
        CString message;
        message.Format(kScenarioValueEmpty, QualifiedName(d).c_str());
        ShowLogText(message);
        return;
      }
      if (d.m_paramType == kProcessParam)
        c->SetModelParamValue(d.m_partName, d.m_paramName, value.m_text);
      else
        c->SetParamValue(d.m_partName, d.m_paramName, value.m_text, showNewValue ? 1 : 0);
      return;
    }
    case kModelName: {
      SchematicControl* c = DistributionControl(d);
      const CString name = value.m_given ? value.m_text : CString();
      if (!c || !ApplicableText(name, d)) return;
      AppServices* app = App();
      std::optional<std::string> text = app ? app->RestoreModelText(this, name) : std::nullopt;
      if (!text) return;
      // The text goes to the distribution's own schematic, whichever tab is shown.
      SendTextInPieces(*c, *text);
      static_cast<CCktDoc*>(d.m_schematic)->SelectModelFromZDF(d.m_partName, *text);
      return;
    }
    case kSystemParam:
      ApplyOption(value, d);
      return;
    case kUserParam: {
      if (d.m_distType == 0 || m_schematics.IsEmpty()) return;
      CCktDoc* first = m_schematics.Get(0);
      SchematicControl* c = first && first->GetSchematicForm() ? first->Ctl() : nullptr;
      const CString text = value.m_given ? value.m_text : CString();
      if (!c || !ApplicableText(text, d)) return;
      first->SelectCircuit();
      c->SetGlobalVariableValue(d.m_paramName, text);
      return;
    }
    default:
      return;
  }
}

void CCircuitProject::ApplyParameterValue(const CValue& value, ParamDistributionRecord& d) {
  const CString text = value.m_given ? value.m_text : CString();
  switch (d.m_paramType) {
    case kPartParam:
    case kProcessParam:
    case kModelName: {
      SchematicControl* c = DistributionControl(d);
      if (!c || !ApplicableText(text, d)) return;
      if (d.m_paramType == kProcessParam)
        c->SetModelParamValue(d.m_partName, d.m_paramName, text);
      else if (d.m_paramType == kModelName)
        c->RestoreModelFromOriginal(d.m_partName);
      else
        c->SetParamValue(d.m_partName, d.m_paramName, text, 1);
      return;
    }
    case kSystemParam:
      ApplyOption(value, d);
      return;
    case kUserParam:
      ApplyScenarioValue(value, d, 0, true);
      return;
    default:
      return;
  }
}

void CCircuitProject::CaptureOriginalValue(ParamDistributionRecord& d) {
  switch (d.m_paramType) {
    case kProcessParam: {
      if (SchematicControl* c = DistributionControl(d)) {
        if (!d.m_original) d.m_original.emplace();
        d.m_original->SetText(c->GetModelParamValue(d.m_partName, d.m_paramName));
      }
      return;
    }
    case kModelName: {
      if (SchematicControl* c = DistributionControl(d)) {
        CValue v;
        v.SetString(c->GetModelName(d.m_partName));
        d.m_original = v;
      }
      return;
    }
    case kPartParam: {
      if (SchematicControl* c = DistributionControl(d)) {
        std::optional<CValue> read = ReadValueText(c->GetParamValue(d.m_partName, d.m_paramName));
        if (!d.m_original) d.m_original.emplace();
        d.m_original->SetText(read ? read->m_text : CString());
      }
      return;
    }
    case kSystemParam: {
      if (d.m_distType == 0 || !m_simIF) return;
      if (const CValue* option = m_simIF->FindOptionForDistribution(d)) {
        if (!d.m_original) d.m_original.emplace();
        const int paramIndex = d.m_original->m_paramIndex;
        *d.m_original = *option;
        d.m_original->m_paramIndex = paramIndex;
      }
      return;
    }
    case kUserParam: {
      if (d.m_distType == 0 || m_schematics.IsEmpty()) return;
      CCktDoc* first = m_schematics.Get(0);
      SchematicControl* c = first && first->GetSchematicForm() ? first->Ctl() : nullptr;
      if (!c) return;
      first->SelectCircuit();
      const int n = c->GetGlobalVariableCount();
      for (int i = 0; i < n; ++i)
        if (platform::IEquals(c->GetGlobalVariableName(static_cast<std::int16_t>(i)),
                              d.m_paramName)) {
          if (!d.m_original) d.m_original.emplace();
          d.m_original->SetText(c->GetGlobalVariableValue(static_cast<std::int16_t>(i)));
        }
      return;
    }
    default:
      return;
  }
}

ParamDistributionRecord* CCircuitProject::FindDistribution(std::string_view paramName) const {
  for (CElementInList* e : m_distributions)
    if (auto* d = dynamic_cast<ParamDistributionRecord*>(e);
        d && platform::IEquals(d->m_paramName, paramName))
      return d;
  return nullptr;
}

// ---- Closing tests.

bool CCircuitProject::IsEmpty() {
  return m_graphDocs.IsEmpty() && m_resultsDocs.IsEmpty() && m_textDocs.IsEmpty() &&
         m_schematics.IsEmpty() && !m_netlistDoc;
}

bool CCircuitProject::HoldsOnlyEmptySchematicsBesides(const CCktDoc* excluded) {
  if (!m_graphDocs.IsEmpty()) return false;
  for (CCktDoc* doc : m_schematics)
    if (doc && doc != excluded && doc->m_formOpen && !doc->IsEmpty()) return false;
  return !m_netlistDoc;
}

bool CCircuitProject::HasNoOpenDocuments() const {
  if (!m_textDocs.IsEmpty() || !m_graphDocs.IsEmpty()) return false;
  for (CCktDoc* doc : m_schematics)
    if (doc && doc->m_formOpen) return false;
  return !m_netlistDoc;
}

}  // namespace zantrax
