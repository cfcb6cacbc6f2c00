/*
 * Applies the simulation set-up blocks of a project text to the simulation interface that the
 * project hands out. Each Build walks its children in text order, builds them one at a time, and
 * either copies a built property into live settings or passes the built object on; other results
 * go to DropBuilt. A simulation block creates no analysis: it finds an existing one by title,
 * changes it and returns it, while the other blocks return null. One table of flag names serves
 * both setting and clearing, so the two cover the same fields.
 */
#include "zantrax/parsetree/SimSetupElements.h"

#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/core/CValue.h"
#include "zantrax/parsetree/GraphTemplateRecord.h"
#include "zantrax/parsetree/PropertyElements.h"

namespace zantrax {
namespace {

using S = AnalysisOutputSettings;

// One name and the field it switches. Some settings are bytes rather than bools, so there are two
// member pointers, and each row of the table sets exactly one of them and leaves the other null.
struct FlagField {
  std::string_view name;
  bool S::*flag;
  std::uint8_t S::*byte;
};

// A flag that is missing here is neither set by name nor cleared, and its name would go on to the
// parameter lookup in ApplyAnalysisParameter.
constexpr FlagField kFlags[] = {
    {"enabled", &S::enabled, nullptr},
    {"enableSweep", &S::enableSweep, nullptr},
    {"enableMC", &S::enableMC, nullptr},
    {"addToExisting", &S::addToExisting, nullptr},
    {"addToExistingMC", &S::addToExistingMC, nullptr},
    {"addToExistingMC3D", &S::addToExistingMC3D, nullptr},
    {"addToExistingMCHist", &S::addToExistingMCHist, nullptr},
    {"addToExistingSweep", &S::addToExistingSweep, nullptr},
    {"addToExistingSweep3D", &S::addToExistingSweep3D, nullptr},
    {"DisplayGraph", &S::DisplayGraph, nullptr},
    {"DisplayGraphMC", &S::DisplayGraphMC, nullptr},
    {"DisplayGraphMC3D", &S::DisplayGraphMC3D, nullptr},
    {"DisplayGraphHistogram", &S::DisplayGraphHistogram, nullptr},
    {"DisplayGraphSweep", &S::DisplayGraphSweep, nullptr},
    {"DisplayGraphSweep3D", &S::DisplayGraphSweep3D, nullptr},
    {"DisplayPolarGraph", &S::DisplayPolarGraph, nullptr},
    {"DisplaySmithGraph", &S::DisplaySmithGraph, nullptr},
    {"DisplayTable", &S::DisplayTable, nullptr},
    {"DisplayTableMC", &S::DisplayTableMC, nullptr},
    {"DisplayTableSweep", &S::DisplayTableSweep, nullptr},
    {"KeepAllPlots", nullptr, &S::KeepAllPlots},
    {"KeepAllPlotsMC", &S::KeepAllPlotsMC, nullptr},
    {"KeepAllPlotsSweep", nullptr, &S::KeepAllPlotsSweep},
    {"KeepExisting", &S::KeepExisting, nullptr},
    {"KeepExistingMC", &S::KeepExistingMC, nullptr},
    {"KeepExistingMC3D", &S::KeepExistingMC3D, nullptr},
    {"KeepExistingMCHist", &S::KeepExistingMCHist, nullptr},
    {"KeepExistingSweep", &S::KeepExistingSweep, nullptr},
    {"KeepExistingSweep3D", &S::KeepExistingSweep3D, nullptr},
    {"ReplaceExisting", &S::ReplaceExisting, nullptr},
    {"ReplaceExistingMC", &S::ReplaceExistingMC, nullptr},
    {"ReplaceExistingMC3D", &S::ReplaceExistingMC3D, nullptr},
    {"ReplaceExistingMCHist", &S::ReplaceExistingMCHist, nullptr},
    {"ReplaceExistingSweep", &S::ReplaceExistingSweep, nullptr},
    {"ReplaceExistingSweep3D", &S::ReplaceExistingSweep3D, nullptr},
    {"LogX", &S::LogX, nullptr},
    {"ShowAmplitudePlots", &S::ShowAmplitudePlots, nullptr},
    {"ShowPhasePlots", &S::ShowPhasePlots, nullptr},
    {"ShowText", &S::ShowText, nullptr},
    {"UniqueSignalColors", &S::UniqueSignalColors, nullptr},
    {"UpdatedPlots", &S::UpdatedPlots, nullptr},
    {"hasComplexResults", &S::hasComplexResults, nullptr},
    {"isAllText", &S::isAllText, nullptr},
    {"isMonotonic", &S::isMonotonic, nullptr},
    {"isScalar", &S::isScalar, nullptr},
    {"showInternalSignals", &S::showInternalSignals, nullptr},
    {"showTransposed", &S::showTransposed, nullptr},
    {"nestedResults", &S::nestedResults, nullptr},
    {"useCircuitVariables", &S::useCircuitVariables, nullptr},
};

constexpr const char* kZeroSteps =
    "The number of steps of an analysis must not be 0; numsteps and StepSize are left as they "
    "were.";

// Gives null both for nothing built and for something that is no property. Ownership does not
// move: the caller still has to drop or release what was built.
CProp* AsProp(CElementInList* built) {
  return built && built->IsProp() ? static_cast<CProp*>(built) : nullptr;
}

// Parameters: an optional pair of double quotes around the name is dropped.
std::string_view UnquotedName(std::string_view name) {
  if (!name.empty() && name.front() == '"') name.remove_prefix(1);
  // The emptiness is tested again because a name that is one lone quote is already empty after the
  // line above, and back() needs at least one character.
  if (!name.empty() && name.back() == '"') name.remove_suffix(1);
  return name;
}

// Names for which the analysis has no parameter are passed over without a message. The value
// inside prop may be overwritten on the way, so a caller must not rely on it afterwards.
void ApplyAnalysisParameter(CSimulationBase& analysis, CProp& prop) {
  const std::string_view name = UnquotedName(prop.m_name);
  if (!analysis.GetParamByName(name)) return;
  if (platform::IEquals(name, "numsteps")) {
    // Zero is refused before anything is stored, since the step size below is the reciprocal of
    // this number.
    if (prop.m_value.GetDouble() == 0) {
      platform::Warning(kZeroSteps);
      return;
    }
    analysis.SetParamByName(name, prop.m_value);
    // The step size follows from the number of steps.
    prop.m_value.SetReal(1.0 / prop.m_value.GetDouble());
    if (analysis.GetParamByName("StepSize")) analysis.SetParamByName("StepSize", prop.m_value);
    return;
  }
  analysis.SetParamByName(name, prop.m_value);
}

// Tries the name as a flag, then as an output setting, and last as an analysis parameter, so a
// parameter that shares its name with a flag is not reached. For a flag the presence of the name
// counts and the property's value is not looked at.
void ApplyAnalysisProperty(CSimulationBase& analysis, CProp& prop) {
  const CString& name = prop.m_name;
  // The title has already served to find the analysis in CSimulationPE::Build and is no setting.
  if (platform::IEquals(name, "title")) return;
  if (SetAnalysisFlagByName(analysis.m_outputs, name)) return;
  AnalysisOutputSettings& out = analysis.m_outputs;
  if (platform::IEquals(name, "histogramMax")) {
    out.histogramMax = prop.m_value.GetDouble();
  } else if (platform::IEquals(name, "histogramMin")) {
    out.histogramMin = prop.m_value.GetDouble();
  } else if (platform::IEquals(name, "histogramIntervals")) {
    out.histogramIntervals = static_cast<std::uint16_t>(prop.m_value.GetInteger());
  } else if (platform::IEquals(name, "mcStyle3d")) {
    out.mcStyle3d = static_cast<std::int32_t>(prop.m_value.GetInteger());
  } else if (platform::IEquals(name, "sweepStyle3d")) {
    out.sweepStyle3d = static_cast<std::int32_t>(prop.m_value.GetInteger());
  } else {
    ApplyAnalysisParameter(analysis, prop);
  }
}

}  // namespace

// Only ever switches a flag on; switching off is left to ClearAnalysisFlags. The result says
// whether the name is a flag at all, which lets the caller go on with other meanings of the name.
bool SetAnalysisFlagByName(AnalysisOutputSettings& settings, std::string_view name) {
  for (const FlagField& f : kFlags) {
    if (!platform::IEquals(name, f.name)) continue;
    if (f.flag) settings.*(f.flag) = true;
    if (f.byte) settings.*(f.byte) = 1;
    return true;
  }
  return false;
}

// Resets just the fields in the table. The histogram range and intervals and the 3D styles keep
// their values.
void ClearAnalysisFlags(AnalysisOutputSettings& settings) {
  for (const FlagField& f : kFlags) {
    if (f.flag) settings.*(f.flag) = false;
    if (f.byte) settings.*(f.byte) = 0;
  }
}

int AnalysisFlagNameCount() { return static_cast<int>(std::size(kFlags)); }

// The children are built for their effect on the project, so this block has no result of its own.
CElementInList* CSimSetupPE::Build(ParseProject* project) {
  if (!project) return nullptr;
  for (CParseElement* child = m_firstChild; child; child = child->m_next)
    DropBuilt(child, child->Build(project));
  return nullptr;
}

CElementInList* COptionsPE::Build(ParseProject* project) {
  SimIfSetupTarget* simIF = project ? project->GetSimIF() : nullptr;
  if (!simIF) return nullptr;
  // This comes before the loop so that it cannot undo what the children of this block set.
  simIF->ClearOptionsGiven();
  for (CParseElement* child = m_firstChild; child; child = child->m_next) {
    CElementInList* built = child->Build(project);
    if (CProp* prop = AsProp(built))
      simIF->SetOptionFromText(prop->m_name, prop->m_value.GetGivenText());
    // prop points into built, so the drop has to follow the last use of the name and the value.
    DropBuilt(child, built);
  }
  return nullptr;
}

// Sorts the children three ways: a property becomes an engine output switch or an option, a graph
// template is handed to the interface, and anything else goes to DropBuilt.
CElementInList* CSimIfPE::Build(ParseProject* project) {
  SimIfSetupTarget* simIF = project ? project->GetSimIF() : nullptr;
  if (!simIF) return nullptr;
  struct EngineOutput {
    std::string_view name;
    std::uint8_t EngineOutputSettings::*field;
  };
  // Unlike the analysis flags, these switches take the value of the property, so a block can turn
  // them off as well as on.
  static constexpr EngineOutput kOutputs[] = {
      {"generateWideData", &EngineOutputSettings::generateWideData},
      {"generateDeepData", &EngineOutputSettings::generateDeepData},
      {"GenerateCurrents", &EngineOutputSettings::generateCurrents},
  };
  for (CParseElement* child = m_firstChild; child; child = child->m_next) {
    CElementInList* built = child->Build(project);
    if (!built) continue;
    if (CProp* prop = AsProp(built)) {
      const EngineOutput* output = nullptr;
      for (const EngineOutput& o : kOutputs)
        if (platform::IEquals(prop->m_name, o.name)) output = &o;
      if (output) {
        const std::uint8_t on = prop->m_value.GetFlag() ? 1 : 0;
        simIF->EngineOutputs().*(output->field) = on;
        // The switch is stored a second time in the application's settings when there are some; a
        // null here leaves just the interface's copy.
        if (EngineOutputSettings* app = project->ApplicationEngineOutputs())
          app->*(output->field) = on;
      } else {
        simIF->SetOptionFromText(prop->m_name, prop->m_value.GetGivenText());
      }
      // The property is released here, and the continue keeps it from reaching DropBuilt below as
      // well.
      built->Release();
      continue;
    }
    if (!built->IsSimulation() && child->IsGraphTemplatePE()) {
      // The interface takes over the built template, so it is not dropped here.
      simIF->AddGraphTemplate(static_cast<GraphTemplateRecord*>(built));
      continue;
    }
    DropBuilt(child, built);
  }
  // Templates take their analysis kind from the analysis they name.
  for (int i = 0; i < simIF->GraphTemplateCount(); ++i) {
    GraphTemplateSettings& settings = simIF->GraphTemplateSettingsAt(i);
    if (CSimulationBase* analysis = simIF->FindSimulationByTitle(settings.simResType))
      settings.analysisKind = static_cast<std::uint8_t>(analysis->GetKind());
  }
  return nullptr;
}

// Goes over the children twice because the title may stand after the settings it applies to. The
// first pass looks only at properties, to find the analysis and to see whether the block is a
// whole one; the second applies everything. Without a matching analysis nothing is changed.
CElementInList* CSimulationPE::Build(ParseProject* project) {
  SimIfSetupTarget* simIF = project ? project->GetSimIF() : nullptr;
  if (!simIF) return nullptr;
  CSimulationBase* analysis = nullptr;
  bool whole = false;
  for (CParseElement* child = m_firstChild; child; child = child->m_next) {
    if (!child->IsPropertyPE()) continue;
    CElementInList* built = child->Build(project);
    // With several titles the last one decides, even when it finds no analysis.
    if (CProp* prop = AsProp(built); prop && platform::IEquals(prop->m_name, "title"))
      analysis = simIF->FindSimulationByTitle(prop->m_value.m_text);
    if (CProp* prop = AsProp(built); prop && platform::IEquals(prop->m_name, "histogramMax"))
      whole = true;
    DropBuilt(child, built);
  }
  if (!analysis) return nullptr;
  // Every written block carries the histogram settings and names only the flags that are set
  // and the parameters that are given: such a block says which flags are on and which
  // parameters have values, so the rest are off and empty however the analysis was set up.
  // Older blocks without them keep flags and parameters as they were.
  if (whole) {
    // Clearing must come before the second pass, which only switches flags on. If LogX was on and
    // the block names just enabled and histogramMax, LogX ends up off and enabled on.
    ClearAnalysisFlags(analysis->m_outputs);
    analysis->ClearSettableParameters();
  }
  for (CParseElement* child = m_firstChild; child; child = child->m_next) {
    CElementInList* built = child->Build(project);
    if (!built) continue;
    if (built->IsScenarioArray()) {
      auto* array = static_cast<TScenarioArray*>(built);
      // The analysis takes this reference: a holder that retains and releases the array
      // later (a sweep while it runs) must not be the one that deletes it.
      array->Retain();
      // Any scenario array whose keyword is not mcarray lands in the sweep slot.
      if (platform::IEquals(child->m_keyword, "mcarray"))
        analysis->SetMonteCarloArray(array);
      else
        analysis->SetSweepArray(array);
      continue;
    }
    if (child->IsPropertyPE()) {
      if (CProp* prop = AsProp(built)) ApplyAnalysisProperty(*analysis, *prop);
    }
    // Children that are neither scenario arrays nor properties were built in this pass just for
    // their own effect, and their result is dropped unused.
    DropBuilt(child, built);
  }
  return analysis;
}

}  // namespace zantrax
