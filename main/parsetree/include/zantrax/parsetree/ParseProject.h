#pragma once
// What the builders of parse elements reach in the project they build into, and the plain
// records of settings that the project's simulation interface, its analyses and its graph
// templates hold. The simulation interface and analysis classes implement the interfaces.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/objdef.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zantrax {

class CValue;
class CDocument;
class CParseElement;
class GraphTemplateRecord;
class InstrumentRecord;
enum class InstrumentKind : std::uint8_t;

// The schematic of the project that a circuit title names; none when no schematic has it.
using SchematicByTitle = std::function<CDocument*(std::string_view circuitTitle)>;

// Engine output switches that the simulation interface and the application both hold.
struct EngineOutputSettings {
  std::uint8_t generateDeepData = 0;
  std::uint8_t generateWideData = 0;
  std::uint8_t generateCurrents = 0;
};

// The output settings of one analysis that analysis blocks set by name.
struct AnalysisOutputSettings {
  bool enabled = false, enableSweep = false, enableMC = false;
  bool addToExisting = false, addToExistingMC = false, addToExistingMC3D = false,
       addToExistingMCHist = false, addToExistingSweep = false, addToExistingSweep3D = false;
  bool DisplayGraph = false, DisplayGraphMC = false, DisplayGraphMC3D = false,
       DisplayGraphHistogram = false, DisplayGraphSweep = false, DisplayGraphSweep3D = false,
       DisplayPolarGraph = false, DisplaySmithGraph = false, DisplayTable = false,
       DisplayTableMC = false, DisplayTableSweep = false;
  std::uint8_t KeepAllPlots = 0, KeepAllPlotsSweep = 0;
  bool KeepAllPlotsMC = false, KeepExisting = false, KeepExistingMC = false,
       KeepExistingMC3D = false, KeepExistingMCHist = false, KeepExistingSweep = false,
       KeepExistingSweep3D = false;
  bool ReplaceExisting = false, ReplaceExistingMC = false, ReplaceExistingMC3D = false,
       ReplaceExistingMCHist = false, ReplaceExistingSweep = false, ReplaceExistingSweep3D = false;
  bool LogX = false, ShowAmplitudePlots = false, ShowPhasePlots = false, ShowText = false,
       UniqueSignalColors = false, UpdatedPlots = false, hasComplexResults = false,
       isAllText = false, isMonotonic = false, isScalar = false, showInternalSignals = false,
       showTransposed = false, nestedResults = false, useCircuitVariables = false;
  double histogramMax = 0, histogramMin = 0;
  std::uint16_t histogramIntervals = 0;
  std::int32_t mcStyle3d = 0, sweepStyle3d = 0;
};

// Sets the flag of that name (any case) to true; false when the name is no flag.
bool SetAnalysisFlagByName(AnalysisOutputSettings& settings, std::string_view name);
// Every flag of the table false.
void ClearAnalysisFlags(AnalysisOutputSettings& settings);
// Number of flag names (the table's length).
int AnalysisFlagNameCount();

// The analysis as the set-up elements change it. Owned by the simulation interface.
class CSimulationBase : public CElementInList {
 public:
  bool IsSimulation() const override { return true; }
  // The analysis kind code (0 operating point, 1 DC, 2 AC, 3 transient, ...).
  int GetKind() const override = 0;
  // The parameter whose name matches without regard to case, or none.
  virtual CValue* GetParamByName(std::string_view name) = 0;
  // A whole copy of the value into the parameter of that name.
  virtual void SetParamByName(std::string_view name, const CValue& value) = 0;
  // The analysis takes the caller's reference to the scenario array and releases the one
  // it had.
  virtual void SetSweepArray(TScenarioArray* array) = 0;
  virtual void SetMonteCarloArray(TScenarioArray* array) = 0;
  // The scenario arrays it holds; none from an analysis that keeps none.
  virtual TScenarioArray* GetSweepArray() const { return nullptr; }
  virtual TScenarioArray* GetMonteCarloArray() const { return nullptr; }
  // The distributions of its Monte Carlo array, then of its sweep array, get the schematics
  // their circuit titles name.
  virtual void BindDistributions(const SchematicByTitle& find) { (void)find; }
  // Every parameter a block can carry not given and empty, as a whole written block, which
  // names only the given ones, starts from.
  virtual void ClearSettableParameters() {}
  // The run index an analysis adds to those of a sweep's or Monte Carlo run's levels: 0 for
  // one that gives one set of values per run (isScalar), else 1.
  virtual int GetOwnIndexCount() const { return m_outputs.isScalar ? 0 : 1; }

  AnalysisOutputSettings m_outputs;
};

// The graph document fields that a graph template block sets.
struct GraphTemplateSettings {
  std::uint8_t analysisKind = 0;
  std::uint8_t graphType = 0;  // 0 cartesian ... 7 spectrum
  std::uint8_t metaType = 0;   // 0 unknown, 1 none, 2 sweep, 3 Monte Carlo
  CString simResType;          // the analysis title the template belongs to
};

// The project's simulation interface as the set-up elements change it.
class SimIfSetupTarget {
 public:
  virtual ~SimIfSetupTarget() = default;
  // Every option value not given.
  virtual void ClearOptionsGiven() = 0;
  // The settable option of that name (any case) from the text; false for a name that matches
  // no option (a hand-edited file), which changes nothing.
  virtual bool SetOptionFromText(std::string_view name, std::string_view text) = 0;
  // The analysis of that short title ("OP", "AC", "TRAN", ...; any case), or none.
  virtual CSimulationBase* FindSimulationByTitle(std::string_view title) = 0;
  virtual EngineOutputSettings& EngineOutputs() = 0;
  // Appends a graph template; the interface owns it from then on.
  virtual void AddGraphTemplate(GraphTemplateRecord* graphTemplate) = 0;
  virtual int GraphTemplateCount() const = 0;
  virtual GraphTemplateSettings& GraphTemplateSettingsAt(int index) = 0;
  // The interface's analyses in list order; none from a target without a list.
  virtual std::vector<CSimulationBase*> Simulations() { return {}; }
};

// The project that element builds change. The circuit project implements it.
class ParseProject {
 public:
  virtual ~ParseProject() = default;
  // The project's simulation interface; none when it has none.
  virtual SimIfSetupTarget* GetSimIF() = 0;
  // The application's current engine output switches; none when there is no application.
  virtual EngineOutputSettings* ApplicationEngineOutputs() = 0;

  // A project block: the project takes the block's children into itself and answers itself;
  // none from a target that reads no project blocks.
  virtual CElementInList* BuildProjectBlock(CParseElement& block) {
    (void)block;
    return nullptr;
  }
  // A new instrument of the kind for an instrument block, already in the project's list;
  // none when the project makes none of that kind.
  virtual InstrumentRecord* NewInstrumentForBlock(InstrumentKind kind) {
    (void)kind;
    return nullptr;
  }
  // The steps of a whole load around the top elements: before the first, after each
  // project block has been built into the project, after the last.
  virtual void BeginLoad() {}
  virtual void CompleteLoadedBlock() {}
  virtual void EndLoad() {}
};

}  // namespace zantrax
