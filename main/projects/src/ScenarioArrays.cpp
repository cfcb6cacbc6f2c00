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
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zantrax {
namespace {

constexpr std::size_t kTransferPiece = 1000;
constexpr const char* kScenarioValueEmpty = "Scenario value of %s not applied: it is empty.";

// A value element of the project text notation; none when the text is empty or does not read.
std::optional<CValue> ReadValueText(std::string_view text) {
  // Empty text, malformed text, a tree that builds no value and a parser exception end alike in no
  // value, so callers need just one test.
  if (text.empty()) return std::nullopt;
  try {
    CParseTree tree;
    tree.ReadText(text);
    if (tree.IsMalformed()) return std::nullopt;
    CValue* built = tree.BuildValue();
    if (!built) return std::nullopt;
    // The built element is copied and then deleted here, so the caller gets a plain value and owns
    // nothing of the parse tree.
    CValue copy(*built);
    DeleteElement(built);
    return copy;
  } catch (...) {
    return std::nullopt;
  }
}

// Case is ignored, so "gaussian" gives 5. A name not listed here, an empty one included, gives 0.
int DistTypeOf(std::string_view distribution) {
  if (platform::IEquals(distribution, "Uniform")) return 4;
  if (platform::IEquals(distribution, "GAUSSIAN")) return 5;
  if (platform::IEquals(distribution, "Extremes")) return 8;
  return 0;
}

CString TitleOf(const CDocument* doc) { return doc ? doc->GetTitle() : CString(); }

// The reference name as the part's schematic shows it: the project's map may hold its
// lower-cased key instead (CheckDuplicatePartNames enters that), and the set-up forms and the
// sweep's names show the parts as the schematic does.
CString ShownRefName(const CPartRef& ref) {
  const CCktDoc* doc = ref.m_schematic;
  if (!doc) return ref.m_refName;
  // The suffixed name is compared first, then the plain one, both without regard to case. With a
  // part "R1" and a schematic suffix "_a", a project name "r1_a" comes back as "R1_a", and "r1" as
  // "R1". Without a match the project's own name is used.
  for (const auto& [key, part] : doc->m_partRefs) {
    if (platform::IEquals(part.m_refName + doc->m_nameSuffix, ref.m_refName))
      return part.m_refName + doc->m_nameSuffix;
    if (platform::IEquals(part.m_refName, ref.m_refName)) return part.m_refName;
  }
  return ref.m_refName;
}

// Titles are compared without regard to case, so a lower-cased project key still finds the entry
// made under the schematic's spelling. The first match wins; null means the part has no entry yet.
TPartDistribution* FindPart(const std::vector<TPartDistribution*>& list, std::string_view title) {
  for (TPartDistribution* p : list)
    if (platform::IEquals(p->title, title)) return p;
  return nullptr;
}

// Drops, last first, the parameters not in present.
void DropUnmarked(TPartDistribution& part, const std::set<const TParameterDistribution*>& present) {
  // Going backwards keeps the indices still to be visited valid after an erase. With a, b, c and
  // only b present, c goes at index 2, b stays, and a goes at index 0. The release gives up the
  // reference the list held.
  for (std::size_t i = part.distributions.size(); i-- > 0;) {
    TParameterDistribution* d = part.distributions[i];
    if (present.count(d)) continue;
    part.distributions.erase(part.distributions.begin() + static_cast<std::ptrdiff_t>(i));
    d->Release();
  }
}

// A new part or model distribution in the list, which holds its reference.
TPartDistribution* AddPart(std::vector<TPartDistribution*>& list) {
  auto* part = new TPartDistribution;
  part->Retain();
  list.push_back(part);
  return part;
}

// A new distribution in the list, which holds its reference.
TParameterDistribution* AddDistribution(std::vector<TParameterDistribution*>& list) {
  auto* d = new TParameterDistribution;
  d->Retain();
  list.push_back(d);
  return d;
}

bool HoldsControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, a byte of 0x80 or more would be negative and pass as less than 0x20,
    // so accented text would count as control characters. Tabs and line breaks do count.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

void SendTextInPieces(SchematicControl& control, std::string_view text) {
  control.BeginTransferZDF("");
  // The loop runs only while more than one piece is left, so the call after it sends the rest:
  // 2500 characters go as 1000, 1000 and 500, and exactly 1000 go in that last call alone.
  while (text.size() > kTransferPiece) {
    control.ContinueTransferZDF(text.substr(0, kTransferPiece));
    text.remove_prefix(kTransferPiece);
  }
  control.ContinueTransferZDF(text);
}

}  // namespace

// ---- Gathering.

void CCircuitProject::GetPartParameters(std::string_view part, PartParameters& out) {
  // The vectors of the result run in parallel, one slot for each named parameter. Each schematic
  // with a form and a control is asked, and what it reports is appended to what the earlier ones
  // gave.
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
      // A value that does not read is still pushed, as an empty optional, so that values[i] keeps
      // belonging to names[i].
      out.values.push_back(ReadValueText(c->GetParamValue(part, name)));
      // The name is moved away last because the queries above still read it.
      out.names.push_back(std::move(name));
    }
    // This second pass skips the same unnamed parameters in the same order, which keeps
    // descriptions[i] in step with names[i].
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
    // If several schematics report parameters for the model, the last of them is kept as its
    // schematic.
    if (n > 0) out.schematic = doc;
    for (int i = 0; i < n; ++i) {
      const CString name = c->GetModelParamName(model, static_cast<std::int16_t>(i));
      if (name.empty()) continue;
      const CString text = c->GetModelParamValue(model, name);
      out.names.push_back(name);
      out.principal.push_back(c->IsModelParamPrimary(model, name));
      // An empty text becomes a default value, while a text that does not read becomes no value.
      // For a part's parameter both cases give no value.
      out.values.push_back(text.empty() ? std::optional<CValue>(CValue()) : ReadValueText(text));
      out.descriptions.push_back(c->GetModelParamDescription(model, name));
      out.input.push_back(c->IsInputParam(model, name));
    }
  }
}

// Names are appended without a check for duplicates, so a model known to two schematics is listed
// twice. RefreshScenarioArray copes with that: the second time round it finds the entries it has
// just made.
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

// Both vectors grow together, so values[i] belongs to names[i]. The control's value is stored with
// the real type, whatever the variable is used for.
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

void CCircuitProject::RefreshScenarioArray(TScenarioArray& array) {
  // The array is left untouched when the project has no current analysis, even though it is passed
  // in. PrepareSweepRunGraph therefore sets the current analysis for the length of its call and
  // puts the old one back afterwards.
  if (!m_currentAnalysis) return;
  m_appliedParameters.clear();
  std::vector<CString> modelNames;
  GetProcessModelNames(modelNames);
  std::vector<CString> variableNames;
  std::vector<CValue> variableValues;
  GetGlobalVariables(variableNames, variableValues);

  // Parts are marked here as the project's references are walked, and the unmarked ones are
  // released further down. Parameters are handled the same way inside each part, with their own
  // set.
  std::set<const TPartDistribution*> presentParts;
  for (const auto& [key, ref] : m_partRefs) {
    CCktDoc* doc = ref.m_schematic;
    SchematicControl* c = doc && doc->GetSchematicForm() ? doc->Ctl() : nullptr;
    TPartDistribution* part = FindPart(array.partDistributions, ref.m_refName);
    if (!c) {
      // Nothing to ask: what the user set up for the part stays as it is.
      if (part) presentParts.insert(part);
      continue;
    }
    doc->SelectCircuit();
    if (!part) {
      part = AddPart(array.partDistributions);
      part->circuit = doc;
      part->cktTitle = TitleOf(doc);
    }
    presentParts.insert(part);
    const CString shown = ShownRefName(ref);
    // The title is renewed on each refresh, so an entry follows the spelling the schematic shows
    // now, while its distributions stay.
    part->title = shown;
    std::set<const TParameterDistribution*> present;

    PartParameters params;
    GetPartParameters(ref.m_refName, params);
    // GetPartParameters walks through the schematics and leaves the last one it asked selected.
    // The part's own circuit has to be selected again before its control is asked about the model
    // and the primary parameter.
    doc->SelectCircuit();
    const CString model = c->GetModelName(ref.m_refName);
    if (!model.empty()) {
      // The part's model is offered as a parameter named "model", so a run can vary it like a
      // value. If the part no longer names a model, an older entry is not marked here and is
      // dropped below, unless the part has a parameter of that name.
      TParameterDistribution* d = part->FindParameter("model");
      if (!d) {
        d = AddDistribution(part->distributions);
        d->paramName = "model";
        d->circuit = doc;
        d->cktTitle = TitleOf(doc);
        d->paramtype = kParamModelName;
        d->disttype = kDistFixed;
        d->isPercentTol = false;
        d->isPrimary = true;
        d->base = std::make_unique<CValue>(model, kTypeString, -1);
        // Base and original are separate copies, because CaptureOriginalValue later overwrites the
        // original and must leave the base alone.
        d->original = std::make_unique<CValue>(model, kTypeString, -1);
      }
      d->partName = shown;
      present.insert(d);
    }
    const CString primary =
        c->HasPrimaryParam(ref.m_refName) != 0 ? c->GetPrimaryParamName(ref.m_refName) : CString();
    for (std::size_t i = 0; i < params.names.size(); ++i) {
      const CString& name = params.names[i];
      // A known parameter keeps its distribution, tolerance and base, which hold the user's
      // set-up. Only the shown part name is renewed and the entry marked as present.
      if (TParameterDistribution* existing = part->FindParameter(name)) {
        existing->partName = shown;
        present.insert(existing);
        continue;
      }
      TParameterDistribution* d = AddDistribution(part->distributions);
      d->paramtype = kParamPart;
      d->circuit = doc;
      d->cktTitle = TitleOf(doc);
      d->paramName = name;
      d->partName = shown;
      d->isPercentTol = false;
      if (i < params.descriptions.size()) d->description = params.descriptions[i];
      // For a value that did not read, base and original are not filled here; code that uses them
      // has to expect null. CaptureOriginalValue creates the original when it needs one.
      if (const std::optional<CValue>& v = params.values[i]) {
        d->disttype = static_cast<std::uint8_t>(DistTypeOf(v->m_distribution));
        // The tolerance and group are taken over only for a value that really varies. A value
        // marked "Uniform" in group 3 gets type 4, a percentage tolerance and the group text "3";
        // a negative group writes no text.
        if (d->disttype != kDistFixed) {
          d->tolerance = ValueTextToDouble(v->m_tolerance);
          d->isPercentTol = true;
          if (v->m_group >= 0) d->group.Format("%d", v->m_group);
        }
        d->base = std::make_unique<CValue>(*v);
        d->original = std::make_unique<CValue>(*v);
      }
      d->isPrincipal = params.principal[i] != 0;
      // Principal is a flag the control gives for each parameter, while primary is decided by
      // comparing the name with the one primary parameter of the part.
      d->isPrimary = !primary.empty() && platform::IEquals(name, primary);
      d->isActive = true;
      d->isDC = params.dc[i] != 0;
      d->isAC = params.ac[i] != 0;
      d->isDisto = params.disto[i] != 0;
      d->isTransient = params.transient[i] != 0;
      d->isInput = params.input[i] != 0;
      present.insert(d);
    }
    // This must come after the loop over the parameters, since whatever is unmarked by now is
    // released.
    DropUnmarked(*part, present);
  }

  for (const CString& modelName : modelNames) {
    ModelParameters params;
    GetModelParameters(modelName, params);
    TPartDistribution* model = FindPart(array.modelDistributions, modelName);
    if (!model) {
      model = AddPart(array.modelDistributions);
      model->circuit = params.schematic;
      model->cktTitle = TitleOf(params.schematic);
    }
    model->title = modelName;
    model->IsModel = true;
    std::set<const TParameterDistribution*> present;
    for (std::size_t i = 0; i < params.names.size(); ++i) {
      // Looked up in this model distribution, so that a second one of the same title
      // loses nothing.
      if (TParameterDistribution* existing = model->FindParameter(params.names[i])) {
        present.insert(existing);
        continue;
      }
      TParameterDistribution* d = AddDistribution(model->distributions);
      d->paramtype = kParamPart;
      d->circuit = params.schematic;
      d->cktTitle = TitleOf(params.schematic);
      d->paramName = params.names[i];
      d->partName = modelName;
      d->description = params.descriptions[i];
      // The base is created even when the text did not read, because the next line copies from it.
      d->base = std::make_unique<CValue>(params.values[i] ? *params.values[i] : CValue());
      d->original = std::make_unique<CValue>(*d->base);
      d->isPercentTol = false;
      d->isPrincipal = params.principal[i] != 0;
      // No primary parameter is asked for with a model, so the principal flag serves for both.
      d->isPrimary = params.principal[i] != 0;
      d->isInput = params.input[i] != 0;
      present.insert(d);
    }
    DropUnmarked(*model, present);
  }

  // A part is dropped here once the project has no reference that leads to it. Parts whose
  // schematic could not be asked were marked above and survive.
  for (std::size_t i = array.partDistributions.size(); i-- > 0;) {
    TPartDistribution* part = array.partDistributions[i];
    if (presentParts.count(part)) continue;
    array.partDistributions.erase(array.partDistributions.begin() +
                                  static_cast<std::ptrdiff_t>(i));
    part->Release();
  }

  for (std::size_t i = 0; i < variableNames.size(); ++i) {
    // A variable already listed keeps its entry and set-up. When two schematics report the same
    // name, the first one supplies the value, because the second finds the entry just added.
    if (array.FindUserDistribution(variableNames[i])) continue;
    TParameterDistribution* d = AddDistribution(array.userDistributions);
    d->paramtype = kParamUser;
    d->paramName = variableNames[i];
    d->base = std::make_unique<CValue>(variableValues[i]);
    d->original = std::make_unique<CValue>(variableValues[i]);
    d->isPercentTol = false;
    d->isPrimary = true;
  }

  // Only the options need the simulator interface; parts, models and variables are already up to
  // date at this point.
  if (!m_simIF) return;
  for (const common::AnalysisParamDef& def : common::SimulatorOptions().Defs()) {
    if (!common::IsSettableOption(def)) continue;
    // An option without a value in the simulator interface is left out, as there would be nothing
    // to use as its base.
    const CValue* value = m_simIF->FindOptionValueById(def.id);
    if (!value) continue;
    const bool known = std::any_of(
        array.systemDistributions.begin(), array.systemDistributions.end(),
        [&](const TParameterDistribution* d) { return platform::IEquals(d->paramName, def.keyword); });
    if (known) continue;
    TParameterDistribution* d = AddDistribution(array.systemDistributions);
    d->paramtype = kParamSystem;
    d->paramName = def.keyword;
    d->description = def.description;
    d->base = std::make_unique<CValue>(*value);
    d->original = std::make_unique<CValue>(*value);
    d->isPercentTol = false;
    d->isPrincipal = (def.typeFlags & common::kOptionPrincipal) != 0;
  }
}

TScenarioArray* CCircuitProject::RefreshAnalysisArray(CSimulationBase& analysis, bool monteCarlo) {
  // Checked before an array is made, as the refresh would return at once and the analysis would be
  // left with an empty one. The returned array belongs to the analysis, so the caller must not
  // release it.
  if (!m_currentAnalysis) return nullptr;
  TScenarioArray* array = monteCarlo ? analysis.GetMonteCarloArray() : analysis.GetSweepArray();
  if (!array) {
    // The analysis takes this reference.
    array = new TScenarioArray;
    array->Retain();
    if (monteCarlo)
      analysis.SetMonteCarloArray(array);
    else
      analysis.SetSweepArray(array);
  }
  RefreshScenarioArray(*array);
  return array;
}

// ---- Values.

SchematicControl* CCircuitProject::DistributionControl(const TParameterDistribution& d) {
  auto* doc = dynamic_cast<CCktDoc*>(d.circuit);
  // The distribution's circuit counts only if it is a schematic this project still lists, with a
  // form and a usable control. Otherwise null is returned, and callers leave the circuit as it is
  // without a message.
  if (!doc || m_schematics.IndexOf(doc) < 0 || !doc->GetSchematicForm()) return nullptr;
  SchematicControl* c = doc->Ctl();
  if (!c || !*c) return nullptr;
  // The circuit is selected here, so callers can read or set values on the returned control
  // straight away.
  doc->SelectCircuit();
  return c;
}

bool CCircuitProject::ApplicableText(std::string_view text, const TParameterDistribution& d) {
  // A text such as "10k" passes, and one with a tab or line break is refused and logged. Empty
  // text passes too, which is why ApplyScenarioValue tests for it separately.
  if (!HoldsControlCharacter(text)) return true;
  CString message;
  message.Format(kScenarioValueNotApplied, d.GetQualifiedName().c_str());
  ShowLogText(message);
  return false;
}

void CCircuitProject::ApplyOption(const CValue& value, const TParameterDistribution& d) {
  // A fixed option is not touched by a run, so its distribution never reaches the simulator
  // interface.
  if (m_simIF && d.disttype != kDistFixed) m_simIF->SetOptionFromDistribution(d, value);
}

void CCircuitProject::ApplyScenarioValue(const CValue& value, TParameterDistribution& d,
                                         int runIndex, bool showNewValue) {
  (void)runIndex;
  switch (d.paramtype) {
    case kParamPart:
    case kParamProcess: {
      SchematicControl* c = DistributionControl(d);
      if (!c || !ApplicableText(value.m_text, d)) return;
      // No text would leave the part without its value, and the engine would run another
      // circuit under the run's name.
      if (platform::Trim(value.m_text).empty()) {
        CString message;
        message.Format(kScenarioValueEmpty, d.GetQualifiedName().c_str());
        ShowLogText(message);
        return;
      }
      if (d.paramtype == kParamProcess)
        c->SetModelParamValue(d.partName, d.paramName, value.m_text);
      else
        c->SetParamValue(d.partName, d.paramName, value.m_text, showNewValue ? 1 : 0);
      return;
    }
    case kParamModelName: {
      SchematicControl* c = DistributionControl(d);
      const CString name = value.m_given ? value.m_text : CString();
      if (!c || !ApplicableText(name, d)) return;
      AppServices* app = App();
      // Changing a model needs its full text, not just its name. Without the application services
      // there is neither a text nor the fallback below, and the part keeps its model.
      std::optional<std::string> text = app ? app->RestoreModelText(this, name) : std::nullopt;
      if (!text || text->empty()) {
        // A model whose text the program does not write (a primitive device's): the control
        // restores it from the parts database itself.
        if (app && !name.empty()) c->SelectModel(d.partName, name);
        return;
      }
      // The text goes to the distribution's own schematic, whichever tab is shown.
      SendTextInPieces(*c, *text);
      // The cast is sound because DistributionControl returned a control, which it does only after
      // checking that this pointer is a schematic. The selection comes after the transfer and
      // receives the same text.
      static_cast<CCktDoc*>(d.circuit)->SelectModelFromZDF(d.partName, *text);
      return;
    }
    case kParamSystem:
      ApplyOption(value, d);
      return;
    case kParamUser: {
      if (d.disttype == kDistFixed || m_schematics.IsEmpty()) return;
      // Global variables are set through the project's first schematic, and CaptureOriginalValue
      // reads them back from the same one.
      CCktDoc* first = m_schematics.Get(0);
      SchematicControl* c = first && first->GetSchematicForm() ? first->Ctl() : nullptr;
      const CString text = value.m_given ? value.m_text : CString();
      if (!c || !ApplicableText(text, d)) return;
      first->SelectCircuit();
      c->SetGlobalVariableValue(d.paramName, text);
      return;
    }
    default:
      return;
  }
}

// Unlike ApplyScenarioValue, this passes an empty text on to a part or model parameter and always
// asks the control to show the new value. For a part's model the value serves only for the text
// check; the control restores the model from its own original.
void CCircuitProject::ApplyParameterValue(const CValue& value, TParameterDistribution& d) {
  const CString text = value.m_given ? value.m_text : CString();
  switch (d.paramtype) {
    case kParamPart:
    case kParamProcess:
    case kParamModelName: {
      SchematicControl* c = DistributionControl(d);
      if (!c || !ApplicableText(text, d)) return;
      if (d.paramtype == kParamProcess)
        c->SetModelParamValue(d.partName, d.paramName, text);
      else if (d.paramtype == kParamModelName)
        c->RestoreModelFromOriginal(d.partName);
      else
        c->SetParamValue(d.partName, d.paramName, text, 1);
      return;
    }
    case kParamSystem:
      ApplyOption(value, d);
      return;
    case kParamUser:
      // The run index is ignored there, so 0 has no meaning. A fixed variable is skipped by that
      // call too.
      ApplyScenarioValue(value, d, 0, true);
      return;
    default:
      return;
  }
}

void CCircuitProject::CaptureOriginalValue(TParameterDistribution& d) {
  // The original is created on first use, and the cases below call this only once they have
  // something to read. When the control or option is not available, an earlier original therefore
  // stays as it was.
  auto original = [&d]() -> CValue& {
    if (!d.original) d.original = std::make_unique<CValue>();
    return *d.original;
  };
  switch (d.paramtype) {
    case kParamProcess: {
      if (SchematicControl* c = DistributionControl(d))
        original().SetText(c->GetModelParamValue(d.partName, d.paramName));
      return;
    }
    case kParamModelName: {
      if (SchematicControl* c = DistributionControl(d)) {
        CValue v;
        v.SetString(c->GetModelName(d.partName));
        // The whole value is replaced, so nothing of an earlier original remains beside the model
        // name.
        original() = v;
      }
      return;
    }
    case kParamPart: {
      if (SchematicControl* c = DistributionControl(d)) {
        std::optional<CValue> read = ReadValueText(c->GetParamValue(d.partName, d.paramName));
        // Only the text of the value read is kept, not its tolerance or distribution. If the
        // control's text does not read, the original becomes an empty text.
        original().SetText(read ? read->m_text : CString());
      }
      return;
    }
    case kParamSystem: {
      if (d.disttype == kDistFixed || !m_simIF) return;
      if (const CValue* option = m_simIF->FindOptionForDistribution(d)) {
        CValue& kept = original();
        // Copying the option would overwrite the index too, so it is saved and put back. With 3 in
        // the original and 12 in the option, the result has the option's value and index 3.
        const int paramIndex = kept.m_paramIndex;
        kept = *option;
        kept.m_paramIndex = paramIndex;
      }
      return;
    }
    case kParamUser: {
      if (d.disttype == kDistFixed || m_schematics.IsEmpty()) return;
      CCktDoc* first = m_schematics.Get(0);
      SchematicControl* c = first && first->GetSchematicForm() ? first->Ctl() : nullptr;
      if (!c) return;
      first->SelectCircuit();
      const int n = c->GetGlobalVariableCount();
      // The search does not stop at a match, so with duplicate names the last one counts. Without
      // a match the original is left alone.
      for (int i = 0; i < n; ++i)
        if (platform::IEquals(c->GetGlobalVariableName(static_cast<std::int16_t>(i)),
                              d.paramName))
          original().SetText(c->GetGlobalVariableValue(static_cast<std::int16_t>(i)));
      return;
    }
    default:
      return;
  }
}

// Compares the bare parameter name, so of two parts that share a parameter name the first in the
// list is returned. FindLotDistribution tells them apart by the qualified name.
TParameterDistribution* CCircuitProject::FindDistribution(std::string_view paramName) const {
  for (TParameterDistribution* d : m_distributions)
    if (d && platform::IEquals(d->paramName, paramName)) return d;
  return nullptr;
}

TParameterDistribution* CCircuitProject::FindLotDistribution(std::string_view name) {
  // The Monte Carlo array of the current analysis has precedence; the project's own distributions
  // are searched only if it is absent or has no such lot.
  if (m_currentAnalysis)
    if (const TScenarioArray* mc = m_currentAnalysis->GetMonteCarloArray())
      if (TParameterDistribution* lot = mc->FindLotDistribution(name)) return lot;
  for (TParameterDistribution* d : m_distributions)
    if (d && platform::IEquals(d->GetQualifiedName(), name)) return d;
  return nullptr;
}

// ---- Closing tests.

bool CCircuitProject::IsEmpty() {
  return m_graphDocs.IsEmpty() && m_resultsDocs.IsEmpty() && m_textDocs.IsEmpty() &&
         m_schematics.IsEmpty() && !m_netlistDoc;
}

// A schematic with content counts only while its form is open, so a closed one does not prevent
// true. A graph or a netlist document gives false at once; text and results documents are not
// looked at.
bool CCircuitProject::HoldsOnlyEmptySchematicsBesides(const CCktDoc* excluded) {
  if (!m_graphDocs.IsEmpty()) return false;
  for (CCktDoc* doc : m_schematics)
    if (doc && doc != excluded && doc->m_formOpen && !doc->IsEmpty()) return false;
  return !m_netlistDoc;
}

// Here an open schematic form gives false even if the schematic is empty, and so does a text
// document. Schematics without an open form may remain, which IsEmpty would not accept.
bool CCircuitProject::HasNoOpenDocuments() const {
  if (!m_textDocs.IsEmpty() || !m_graphDocs.IsEmpty()) return false;
  for (CCktDoc* doc : m_schematics)
    if (doc && doc->m_formOpen) return false;
  return !m_netlistDoc;
}

}  // namespace zantrax
