#pragma once
// The analyses of a circuit project: the base CSimulation with its parameter values, built
// from the analysis's descriptor (common/AnalysisTables.h), and its 22 classes. The project's
// simulation interface owns one object per kind, gives each its owner and its values
// (BuildParameters), and asks each enabled one for its SPICE control line.
//
// Lifetime: analyses are counted list elements (Retain/Release); an analysis owns its values
// and the scenario arrays it was given, and refers to its owner and its latest result without
// owning them.
//
// Failures: a control line that cannot be written shows its message through the message layer
// and gives ""; a programming error (an id or keyword missing from the table, a clone of the
// bare base, a text without descriptor) fails a ZX_ASSERT and gives an empty or neutral result.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/AnalysisDescriptor.h"
#include "common/ControlLines.h"
#include "zantrax/core/CString.h"
#include "zantrax/core/CValue.h"
#include "zantrax/core/NetlistNames.h"
#include "zantrax/core/objdef.h"
#include "zantrax/parsetree/ParseProject.h"
#include "zantrax/results/ResultServices.h"

namespace platform::automation {
class Control;
}

namespace zantrax {

class CSimulation;
class SimIfProject;

// What an analysis asks of the simulation interface that owns it.
class CAnalysisOwner {
 public:
  // An output entered by the user ("v(out)", "i(vin)", a source name) in the netlist's naming.
  virtual CString GetSpiceElementName(std::string_view name) = 0;
  // The interface's own transient, run for instruments and for the transient operating point;
  // null when it has none.
  virtual CSimulation* GetInstrumentTransient() = 0;
  // Set: the deck carries the project's ".IC" line.
  virtual void SetUseIC(bool useIC) = 0;
  // The names of the project's netlist document; null without one.
  virtual const NetlistNames* GetNetlistNames() { return nullptr; }

 protected:
  ~CAnalysisOwner() = default;
};

// Analysis kind codes that GetKind answers (the linearize, stepped and Monte Carlo classes
// answer kAnalysisKindBase like the bare base).
inline constexpr int kAnalysisKindBase = 30;

class CSimulation : public CSimulationBase {
 public:
  CSimulation();
  // Starts from the base defaults and no values, then assigns: a copy has its own values, no
  // scenario arrays, and DisplayGraphSweep3D, DisplayGraphMC3D and useDefaultHistogramRange
  // at their defaults.
  CSimulation(const CSimulation& other);
  ~CSimulation() override;

  // A new analysis of the same class by copy construction; the bare base gives null.
  CElementInList* Clone() const override;
  int GetKind() const override { return kAnalysisKindBase; }
  // The value of the last entry of that keyword (any case); null when none has a value.
  CValue* GetParamByName(std::string_view keyword) override;
  // Copies the value into the last entry of that keyword. The entry keeps the type its table
  // gives it, so a value read back from text whose type the text cannot name (a stepping
  // choice) is the same value again.
  void SetParamByName(std::string_view keyword, const CValue& value) override;
  // The analysis takes the caller's reference and releases the array it had.
  void SetSweepArray(TScenarioArray* array) override;
  void SetMonteCarloArray(TScenarioArray* array) override;
  TScenarioArray* GetSweepArray() const override { return sweepArray; }
  TScenarioArray* GetMonteCarloArray() const override { return mcArray; }
  void BindDistributions(const SchematicByTitle& find) override;
  // Every value the analysis block writes when given (the settable ones) not given and empty.
  void ClearSettableParameters() override;

  // ---- Virtual operations, in the family's slot order.
  virtual bool IsSelfRunning() const { return false; }
  virtual bool IsLinearized() const { return false; }
  virtual bool HasFourier() const { return false; }
  virtual bool CheckCircuit() { return true; }
  // How many of enabled, enableSweep and enableMC are set.
  virtual int GetEnabledModeCount() const;
  virtual bool IsACAnalysis() const { return false; }
  virtual bool IsDCAnalysis() const { return false; }
  virtual bool IsDistortion() const { return false; }
  virtual bool IsTransient() const { return false; }
  // The "(simulation" block of the project text, with the sweep array and then the Monte
  // Carlo array marked and written inside it. Rewrites each written value's array index to
  // its position in the value list.
  virtual CString WriteText();
  virtual bool UsesTransientOP() const { return false; }
  // The tests-panel halves: the analysis's page and then the display options, filled and read
  // back. They do nothing unless the tests panel shows this analysis's page (its project's
  // current analysis); the base has the display options alone.
  virtual void LoadToDialog();
  virtual void ReplaceDeviceName(std::string_view oldName, std::string_view newName);
  virtual void ReplaceNodeName(std::string_view oldName, std::string_view newName);
  virtual void StoreFromDialog();
  virtual bool IsOperatingPoint() const { return false; }
  virtual bool IsNetworkAnalysis() const { return false; }
  // Copies the settings and replaces the value list with copies of the source's values. The
  // scenario arrays, DisplayGraphSweep3D, DisplayGraphMC3D and useDefaultHistogramRange stay.
  virtual void Assign(const CSimulation& source);
  virtual bool GetUpdatedPlots() const { return false; }
  virtual bool GetShowAmplitudePlots() const { return false; }
  virtual bool GetShowPhasePlots() const { return false; }
  // Nothing calls it; most classes treat a call as a programming error.
  virtual int ReservedQuery() { return 0; }
  // Sets the parameters from a control line of the analysis's kind, the text after its
  // keyword; 1 when taken, 0 when refused. The base takes nothing.
  virtual int ReadControlLine(std::string_view line);
  virtual bool UseDB() const { return true; }
  virtual bool UseDegrees() const { return true; }
  virtual void ReservedHookD() {}
  virtual void ReservedHookE() {}
  virtual CSimulation& operator=(const CSimulation& other);
  // The generic line: "." + name + " " + the field of every given, settable value + "\r\n";
  // "" when not enabled.
  virtual CString GetControlLine();
  virtual double GetStartFrequency() const { return 1.0; }
  virtual double GetStopFrequency() const { return 1.0e6; }
  virtual double GetAxisStart() const { return GetStartFrequency(); }
  virtual double GetAxisStop() const { return GetStopFrequency(); }
  // One value per entry that has one, in table order, its text the entry's default.
  virtual void BuildParameters();
  virtual double GetStart1() const { return 0.0; }
  virtual double GetStep1() const { return 0.0; }
  virtual double GetStop1() const { return 0.0; }
  virtual double GetStart2() const { return 0.0; }
  virtual double GetStep2() const { return 0.0; }
  virtual double GetStop2() const { return 0.0; }

  // ---- Parameters by id and keyword.
  // The value of the first entry with the id (null when it has none) and its position in the
  // value list (-1 when none).
  CValue* GetParamByID(int id, int* valueIndex = nullptr) const;
  // Sets a parameter or display flag from text ("false", any case, is false); false for an id
  // or keyword that is not in the table.
  bool SetParamByID(int id, std::string_view text);
  bool SetParamByKeyword(std::string_view keyword, std::string_view text);
  // The text for control lines: "" when not given; a flag gives its keyword when its integer
  // is exactly 1; numbers lose their trailing blanks.
  CString GetParamText(int id) const;
  // A blank and GetParamText with every comma made a period (" 1.5k" for "1,5k").
  CString GetParamField(int id) const;
  // Of the last entry with the id: a blank and the keyword when the flag is 1, "true" or "t".
  CString GetFlagKeyword(int id) const;
  // Of the last entry with the id: a given flag whose integer is 1 or whose text is "true".
  bool GetFlagParam(int id) const;
  // Every value back to its default text.
  void ResetParameters();
  // The display-option part of the tests-panel exchange: the run pages' output choices
  // from and into m_outputs (TestsPanelControls); nothing while there is no panel.
  void LoadDisplayOptions();
  void StoreDisplayOptions();
  // Splits "R1.resistance" at its first period; without one, before is the whole text and
  // after is left as it was.
  static void SplitAtPeriod(std::string_view text, CString& before, CString& after);
  // The network analyzer's four node boxes list the panel's nodes and show ids 1 to 4
  // (port 1 positive and reference, port 2 positive and reference).
  void FillNetworkNodeCombos();

  // ---- Run indices of sweeps and Monte Carlo runs (GetOwnIndexCount: CSimulationBase).
  // The own index and the levels in use of the sweep array (the own index alone without one).
  virtual int GetSweepIndexCount() const;
  // The same over the Monte Carlo array.
  int GetMCIndexCount() const;

  // ---- The parameter sweep (SweepRunner.cpp): one run of the analysis for every combination
  // of the values of its sweep array's levels, level 0 outermost, into a tree of results
  // documents in a new run session; every swept value is put back when the sweep ends.
  // The parameter swept at each level (entry L for level L; a level nothing was collected
  // for holds an empty entry). The list holds no reference.
  using SweepList = CTypedPtrArray<TParameterDistribution>;
  // Fills the list from the sweep array: a part's parameter when its kind is a sweep kind,
  // a model's parameter, a user variable or a simulator option when it is not fixed; a later
  // one on a level takes the place of an earlier one. With a project, each entry gets the
  // circuit's present value as its original. Nothing without a sweep array.
  void CollectSweepDistributions(SweepList& list, SimIfProject* project);
  // mode 1 continues the paused sweep (after the engine finished its paused run); any other
  // mode starts a new one (callers pass 3). control: the schematic control whose parts keep
  // their original models during the sweep; null takes the project's first schematic's.
  // Returns when the sweep has ended, been reset or paused; a paused sweep leaves the circuit
  // at its swept values and the project marked.
  void RunSweep(SimIfProject& project, std::uint8_t mode,
                platform::automation::Control* control = nullptr);
  // Runs level `level` (last: the innermost level) and through it every deeper one; enclosing
  // is the result of the level around it (null at level 0), enclosingIndex that level's value
  // index.
  void RunSweepLevel(SimIfProject& project, SweepList& list, CSimulationResult* enclosing,
                     int level, int last, int enclosingIndex);
  // The sweep's end, also of a paused sweep that is reset: the results marked complete, the
  // group draws emptied, the run indices cleared, every swept parameter given its original
  // value, the parts' models released and the run buttons idle. Nothing without a sweep.
  void EndSweep(SimIfProject& project);
  // A sweep started and not yet ended (running or paused).
  bool SweepInProgress() const { return m_sweep != nullptr; }

  // ---- The Monte Carlo series (MonteCarloRunner.cpp): the analysis run once per run of its
  // Monte Carlo array, each time with every varied quantity at a value drawn for that run,
  // into one result holding the run numbers ("index") and each quantity's value per run.
  // Appends every distribution of the Monte Carlo array that varies: those of the parts, of
  // the models, the user variables and the simulator options, in that order; fixed ones and
  // lots are left out. With a project, each gets the circuit's present value as its
  // original. Nothing without a Monte Carlo array.
  void CollectDistributions(SweepList& list, SimIfProject* project);
  // mode 1 continues the paused series with the run after the one it paused in (the Go that
  // continues it has finished that run); any other mode starts a new one (callers pass 3).
  // control: the schematic control whose circuit's node map the results document takes; null
  // takes the project's first schematic's.
  void RunMonteCarlo(SimIfProject& project, std::uint8_t mode,
                     platform::automation::Control* control = nullptr);
  // One run: the group draws emptied, every distribution's value for the run into the circuit
  // and into the result's signal of its name, the run indices set, the analysis run.
  void RunMonteCarloScenario(SimIfProject& project, CSimulationResult* result, int run,
                             SweepList& list);
  // The series' end, also of a paused series that is reset: the result finished and shown,
  // every varied quantity given its original value, the run state cleared and the run
  // buttons idle. Nothing without a series.
  void EndMonteCarlo(SimIfProject& project);
  // A Monte Carlo series started and not yet ended (running or paused).
  bool MonteCarloInProgress() const { return m_monteCarlo != nullptr; }
  // A series the engine runs as one run: the next of its runs begins in the engine (its run
  // indices, counter and current result set), and the engine run has returned, ended or
  // paused (a pause keeps the run being delivered). Nothing for another series.
  void BeginSharedRun(SimIfProject& project);
  void SharedRunReturned(SimIfProject& project);

  // The analysis as the result sets see it (counted with this analysis).
  CResultAnalysis* AsResultAnalysis() { return &m_resultView; }
  const common::AnalysisDescriptor* GetDescriptor() const { return descriptor; }
  int GetValueCount() const { return params.Count(); }
  CValue* GetValue(int k) const { return k >= 0 && k < params.Count() ? params.Get(k) : nullptr; }

  // ---- Fields (the flags the "(simulation" block sets by name are in m_outputs: enabled,
  // enableSweep, enableMC, the plot, display and result-storage choices, the presentation
  // booleans, the histogram settings and the 3-D styles).
  TScenarioArray* sweepArray = nullptr;  // owned
  TScenarioArray* mcArray = nullptr;     // owned
  CAnalysisOwner* owner = nullptr;
  CSimulationResult* latestResult = nullptr;
  bool isGraphable = true;
  // The order of the 3-D graphs' points: non-zero puts the plotted value on the vertical axis,
  // zero on the depth axis.
  std::int32_t swap3DAxes = 1;
  bool useDefaultHistogramRange = true;
  // The plots of a new graph keep the colours of the previous run's ("Override plot colors
  // from previous test run." shows the negation).
  bool keepPlotColors = true;
  // The 3-D sweep graph's first swept parameter is its depth (z) axis, else its vertical one.
  bool sweepDepthAxis = true;
  // Nested runs of its results get per-run signals of the instruments and probes.
  bool perRunInstrumentSignals = false;

 protected:
  explicit CSimulation(const common::AnalysisDescriptor* descriptor);
  // The line pieces of this analysis for the shared line builders.
  common::LineSource& Lines() { return m_lineView; }
  // The real number of a value (0 when it has none).
  double RealOf(int id) const;
  // A frequency hook: the value's field when given, else the fallback text, read as a real.
  double FrequencyOf(int id, std::string_view fallback) const;
  // Sets a value's text when it equals oldName without regard to case; true when it did.
  bool RenameValue(int id, std::string_view oldName, std::string_view newName);
  // RenameValue, and the combo box of the value selects the new name when the tests panel
  // shows this analysis.
  void ShowRenamedValue(int id, std::string_view control, std::string_view oldName,
                        std::string_view newName);
  // Sets the three AC plot flags as a new AC analysis has them.
  void ResetPlotFlags();

  const common::AnalysisDescriptor* descriptor = nullptr;
  CTypedPtrArray<CValue> params;  // owned values, one per entry with a value

 private:
  // The entry at table position p takes the text: the output switches ("enable", ids 101 and
  // 102, "graph", "table") and a flag are on unless the text is false, any other value takes
  // the text.
  void SetParamAt(int p, std::string_view text);

  class LineView final : public common::LineSource {
   public:
    explicit LineView(CSimulation& a) : a_(a) {}
    bool Enabled() const override { return a_.m_outputs.enabled; }
    std::string_view Name() const override;
    std::string Text(int id) const override { return a_.GetParamText(id); }
    std::string Field(int id) const override { return a_.GetParamField(id); }
    bool Given(int id) const override;
    std::string FlagKeyword(int id) const override { return a_.GetFlagKeyword(id); }
    bool FlagSet(int id) const override { return a_.GetFlagParam(id); }
    bool ReadsTrue(int id) const override;
    std::int64_t Integer(int id) const override;
    void SetRealFromText(int id, std::string_view text) override;
    bool SetFlagTrue(int id) override;
    int ValueCount() const override { return a_.params.Count(); }
    bool ValueWritten(int k) const override;
    int ValueId(int k) const override;
    std::string OutputName(std::string_view name) override;
    void Report(std::string_view message, common::LineSeverity severity) override;
    void MarkUseIC() override;
    void SetHasComplexResults(bool value) override { a_.m_outputs.hasComplexResults = value; }
    void SetUseCircuitVariables(bool value) override { a_.m_outputs.useCircuitVariables = value; }
    void SetDisplayTable(bool value) override { a_.m_outputs.DisplayTable = value; }

   private:
    CSimulation& a_;
  };

  class ResultView final : public CResultAnalysis {
   public:
    explicit ResultView(CSimulation& a) : a_(a) {}
    void Retain() override { a_.CElementInList::Retain(); }
    void Release() override { a_.Release(); }
    CResultAnalysis* Clone() const override;
    bool GetLogX() const override { return a_.m_outputs.LogX; }
    bool GetShowText() const override { return a_.m_outputs.ShowText; }
    void SetShowText(bool flag) override { a_.m_outputs.ShowText = flag; }
    void SetDisplayTable(bool flag) override { a_.m_outputs.DisplayTable = flag; }
    bool HasPlots() const override { return a_.isGraphable; }
    bool GetShowInternalSignals() const override { return a_.m_outputs.showInternalSignals; }
    bool GetUseCircuitVariables() const override { return a_.m_outputs.useCircuitVariables; }
    bool HasComplexResults() const override { return a_.m_outputs.hasComplexResults; }
    bool GetNestedResults() const override { return a_.m_outputs.nestedResults; }
    bool GetKeepAllPlots() const override { return a_.m_outputs.KeepAllPlots != 0; }
    bool GetKeepAllPlotsSweep() const override { return a_.m_outputs.KeepAllPlotsSweep != 0; }
    bool GetKeepAllPlotsMC() const override { return a_.m_outputs.KeepAllPlotsMC; }
    bool GetPerRunInstrumentSignals() const override { return a_.perRunInstrumentSignals; }
    bool GetKeepPlotColors() const override { return a_.keepPlotColors; }
    CSimulationResult* GetLatestResult() const override { return a_.latestResult; }
    void SetLatestResult(CSimulationResult* result) override { a_.latestResult = result; }
    CString GetParamText(int id) const override { return " " + a_.GetParamText(id); }
    double GetParamValue(int id) const override { return a_.RealOf(id); }
    // The "tstart" parameter of the analyses that have one.
    double GetStartTime() const override;
    int GetOrientation3D() const override { return a_.swap3DAxes; }

   private:
    CSimulation& a_;
  };

  // The table position of value k.
  int TablePosition(int k) const;
  void DeleteValues();

  LineView m_lineView{*this};
  ResultView m_resultView{*this};

  // The sweep in progress: its list, the result each level fills and how far each got.
  struct SweepRun;
  std::unique_ptr<SweepRun> m_sweep;
  struct MonteCarloRun;
  std::unique_ptr<MonteCarloRun> m_monteCarlo;
  // The values of a run drawn, the group draws emptied first; the bookkeeping of the run that the engine is given (indices, counter, result).
  std::vector<CValue> DrawRun(SimIfProject& project, int run, SweepList& list);
  void EnterRun(SimIfProject& project, CSimulationResult* result, int run);
  // The names the scenario lines give the varied quantities when the engine can set every
  // one itself (a device's own value, a process-model parameter, the temperature; an empty
  // name for a user variable, carried by the device values it gives); false when the series
  // runs run by run.
  bool SharedRunNames(SimIfProject& project, const SweepList& list, std::vector<CString>* names);
  // The device values the series' user variables give each of its drawn runs (values[q][run]
  // for names[q]), read from the deck bodies the circuit writes with each run's values, the
  // circuit's own values given back after; a device among the carried names keeps its drawn
  // value. False when a variable changes more of the deck than the engine sets itself.
  bool VariableDeviceValues(SimIfProject& project, const std::vector<CString>& carried,
                            std::vector<CString>* names,
                            std::vector<std::vector<CString>>* values);
  void RunShared(SimIfProject& project);
  CSimulationResult* NewLevelResult(SimIfProject& project, CSimulationResult* enclosing, int level,
                                    int last, TParameterDistribution& swept);
};

// ---- The family. Each default constructor gives the defaults of its class; call
// BuildParameters for its values.

// The operating point: the engine's ".OP", or the interface's instrument transient.
class COpAnal : public CSimulation {
 public:
  COpAnal();
  COpAnal(const COpAnal& other);
  CElementInList* Clone() const override { return new COpAnal(*this); }
  int GetKind() const override { return 0; }
  bool IsDCAnalysis() const override { return true; }
  bool IsOperatingPoint() const override { return true; }
  bool UsesTransientOP() const override { return useTransientOP; }
  int ReservedQuery() override;
  // ".OP\r\n" with the instrument transient switched off; with useTransientOP the instrument
  // transient's line, switched on, showing this analysis's table and no graph.
  CString GetControlLine() override;
  // With useTransientOP the levels alone: the transient's values are no index of the series.
  int GetSweepIndexCount() const override;
  // "Berkeley Spice .op" ticked exactly when the engine's own ".OP" runs.
  void LoadToDialog() override;
  void StoreFromDialog() override;

  bool useTransientOP = false;
};

class CDCsweep : public CSimulation {
 public:
  // Sets the parameters from the text after the control keyword; 0 when refused (the
  // analysis then stays as it was).
  int ReadControlLine(std::string_view line) override;
  CDCsweep();
  CDCsweep(const CDCsweep& other) = default;
  CElementInList* Clone() const override { return new CDCsweep(*this); }
  int GetKind() const override { return 1; }
  bool IsDCAnalysis() const override { return true; }
  int ReservedQuery() override;
  void ReplaceDeviceName(std::string_view oldName, std::string_view newName) override;
  // The source list (the project's sources, resistors, capacitors and inductors, then
  // "temperature"), the property of the swept part and the three values.
  void LoadToDialog() override;
  void StoreFromDialog() override;
  // The properties a part of the type can sweep: "dc" for sources, "resistance",
  // "inductance", "capacitance"; none for other types.
  static std::vector<std::string> SweptProperties(int partType);
  CString GetControlLine() override;
  double GetAxisStart() const override { return GetStart1(); }
  double GetAxisStop() const override { return GetStop1(); }
  double GetStart1() const override { return RealOf(1); }
  double GetStep1() const override { return RealOf(3); }
  double GetStop1() const override { return RealOf(2); }
  double GetStart2() const override { return RealOf(6); }
  double GetStep2() const override { return RealOf(8); }
  double GetStop2() const override { return RealOf(7); }

 private:
  // A renamed swept part selected on the page, with its property.
  void ShowRenamedDevice(std::string_view newName, std::string_view parameter);
};

// Behaviour shared by the classes that present AC results with amplitude and phase plots.
class CACPlotAnalysis : public CSimulation {
 public:
  bool GetUpdatedPlots() const override { return m_outputs.UpdatedPlots; }
  bool GetShowAmplitudePlots() const override { return m_outputs.ShowAmplitudePlots; }
  bool GetShowPhasePlots() const override { return m_outputs.ShowPhasePlots; }
  int ReservedQuery() override;

 protected:
  using CSimulation::CSimulation;
};

// An AC plot analysis whose plot flags start over whenever its parameters are built.
class CACPlotSweep : public CACPlotAnalysis {
 public:
  void BuildParameters() override;

 protected:
  using CACPlotAnalysis::CACPlotAnalysis;
};

class CACsweep : public CACPlotSweep {
 public:
  // Sets the parameters from the text after the control keyword; 0 when refused (the
  // analysis then stays as it was).
  int ReadControlLine(std::string_view line) override;
  CACsweep();
  CACsweep(const CACsweep& other) = default;
  CElementInList* Clone() const override { return new CACsweep(*this); }
  int GetKind() const override { return 2; }
  bool IsACAnalysis() const override { return true; }
  bool UseDB() const override { return GetFlagParam(8); }
  bool UseDegrees() const override { return GetFlagParam(9); }
  CString GetControlLine() override;
  // The frequency sweep and "Phase uses right axis".
  void LoadToDialog() override;
  void StoreFromDialog() override;
  double GetStartFrequency() const override { return FrequencyOf(4, "1"); }
  double GetStopFrequency() const override { return FrequencyOf(5, "100"); }
};

class CTranSweep : public CSimulation {
 public:
  // Sets the parameters from the text after the control keyword; 0 when refused (the
  // analysis then stays as it was).
  int ReadControlLine(std::string_view line) override;
  CTranSweep();
  CTranSweep(const CTranSweep& other) = default;
  CElementInList* Clone() const override { return new CTranSweep(*this); }
  int GetKind() const override { return 3; }
  bool IsTransient() const override { return true; }
  bool IsLinearized() const override;
  bool HasFourier() const override;
  int ReservedQuery() override;
  // Fills a missing "tstep" from "tmax"; writing "uic" sets the owner's use-.IC mark.
  CString GetControlLine() override;
  // The four times in the time-step frame, "Use Initial Conditions" and "Linearize Results";
  // the times stored back as texts of up to 15 significant digits.
  void LoadToDialog() override;
  void StoreFromDialog() override;
  double GetAxisStart() const override { return RealOf(1); }
  double GetAxisStop() const override { return RealOf(2); }
};

class CACdisto : public CACPlotSweep {
 public:
  // Sets the parameters from the text after the control keyword; 0 when refused (the
  // analysis then stays as it was).
  int ReadControlLine(std::string_view line) override;
  CACdisto();
  CACdisto(const CACdisto& other) = default;
  CElementInList* Clone() const override { return new CACdisto(*this); }
  int GetKind() const override { return 4; }
  bool IsACAnalysis() const override { return true; }
  bool IsDistortion() const override { return true; }
  CString GetControlLine() override;
  // The frequency sweep, "Use F2 / F1" and its ratio.
  void LoadToDialog() override;
  void StoreFromDialog() override;
  double GetStartFrequency() const override { return FrequencyOf(4, "1"); }
  double GetStopFrequency() const override { return FrequencyOf(5, "100"); }
  CSimulation& operator=(const CSimulation& other) override;

  bool extraFlag = false;
};

class CACnoise : public CACPlotSweep {
 public:
  // Sets the parameters from the text after the control keyword; 0 when refused (the
  // analysis then stays as it was).
  int ReadControlLine(std::string_view line) override;
  CACnoise();
  CACnoise(const CACnoise& other);
  CElementInList* Clone() const override { return new CACnoise(*this); }
  int GetKind() const override { return 10; }
  bool IsACAnalysis() const override { return true; }
  CString GetControlLine() override;
  // The source list (the project's voltage and current sources), the output nodes, the
  // frequency sweep and the generator-contributions box.
  void LoadToDialog() override;
  void StoreFromDialog() override;
  void ReplaceNodeName(std::string_view oldName, std::string_view newName) override;
  void ReplaceDeviceName(std::string_view oldName, std::string_view newName) override;
  double GetStartFrequency() const override { return FrequencyOf(4, "1"); }
  double GetStopFrequency() const override { return FrequencyOf(5, "100"); }

  CString extraText;
};

class CFourier : public CSimulation {
 public:
  // Sets the parameters from the text after the control keyword; 0 when refused (the
  // analysis then stays as it was).
  int ReadControlLine(std::string_view line) override;
  CFourier();
  // The copy shows its frequency axis logarithmically.
  CFourier(const CFourier& other);
  CElementInList* Clone() const override { return new CFourier(*this); }
  int GetKind() const override { return 12; }
  CString GetControlLine() override;
};

class CACpz : public CSimulation {
 public:
  // Sets the parameters from the text after the control keyword; 0 when refused (the
  // analysis then stays as it was).
  int ReadControlLine(std::string_view line) override;
  CACpz();
  CACpz(const CACpz& other) = default;
  CElementInList* Clone() const override { return new CACpz(*this); }
  int GetKind() const override { return 13; }
  int ReservedQuery() override;
  // Also makes the results table-only, without circuit variables.
  CString GetControlLine() override;
  // The four nodes, the output choice and the transfer-function type.
  void LoadToDialog() override;
  void StoreFromDialog() override;
  void ReplaceNodeName(std::string_view oldName, std::string_view newName) override;
};

class CDCtf : public CSimulation {
 public:
  // Sets the parameters from the text after the control keyword; 0 when refused (the
  // analysis then stays as it was).
  int ReadControlLine(std::string_view line) override;
  CDCtf();
  CDCtf(const CDCtf& other) = default;
  CElementInList* Clone() const override { return new CDCtf(*this); }
  int GetKind() const override { return 14; }
  int ReservedQuery() override;
  void ReplaceDeviceName(std::string_view oldName, std::string_view newName) override;
  void ReplaceNodeName(std::string_view oldName, std::string_view newName) override;
  // The input source list (the project's voltage and current sources) and the output nodes.
  void LoadToDialog() override;
  void StoreFromDialog() override;
  CString GetControlLine() override;
};

class CDCsens : public CSimulation {
 public:
  // Sets the parameters from the text after the control keyword; 0 when refused (the
  // analysis then stays as it was).
  int ReadControlLine(std::string_view line) override;
  CDCsens();
  CDCsens(const CDCsens& other) = default;
  CElementInList* Clone() const override { return new CDCsens(*this); }
  int GetKind() const override { return 15; }
  bool IsDCAnalysis() const override { return true; }
  void ReplaceNodeName(std::string_view oldName, std::string_view newName) override;
  void LoadToDialog() override;
  void StoreFromDialog() override;
  // Sets "dc" and makes the results real and table-only.
  CString GetControlLine() override;
};

class CShow : public CSimulation {
 public:
  CShow();
  CShow(const CShow& other) = default;
  CElementInList* Clone() const override { return new CShow(*this); }
  int GetKind() const override { return 17; }
  bool IsDCAnalysis() const override { return true; }
  CString GetControlLine() override;

 protected:
  explicit CShow(const common::AnalysisDescriptor* descriptor);
};

class CShowmod : public CShow {
 public:
  CShowmod();
  CShowmod(const CShowmod& other) = default;
  CElementInList* Clone() const override { return new CShowmod(*this); }
  int GetKind() const override { return 18; }
};

// Shares the sensitivity table with the DC sensitivity; its text is titled "ACSENS".
class CACsens : public CACPlotAnalysis {
 public:
  // Sets the parameters from the text after the control keyword; 0 when refused (the
  // analysis then stays as it was).
  int ReadControlLine(std::string_view line) override;
  CACsens();
  CACsens(const CACsens& other) = default;
  CElementInList* Clone() const override { return new CACsens(*this); }
  int GetKind() const override { return 27; }
  bool IsACAnalysis() const override { return true; }
  bool UseDB() const override { return GetFlagParam(29); }
  bool UseDegrees() const override { return GetFlagParam(28); }
  // With all four sweep values an AC sensitivity (complex results), with none a DC one.
  CString GetControlLine() override;
  // The output nodes and the frequency sweep.
  void LoadToDialog() override;
  void StoreFromDialog() override;
  void ReplaceNodeName(std::string_view oldName, std::string_view newName) override;
  double GetStartFrequency() const override { return FrequencyOf(10, "1"); }
  double GetStopFrequency() const override { return FrequencyOf(11, "100"); }
};

// Drives the engine itself: asked for its line by a run of the enabled analyses, it runs its
// own sequence of small-signal AC runs (one for a one-port, four for a two-port), each with a
// netlist of its own, and contributes no line; asked again while the sequence runs, it gives
// the ".AC" line of those runs. The engine session builds the network parameters from the
// runs once the last has ended.
class CNetworkAnalysis : public CACPlotAnalysis {
 public:
  CNetworkAnalysis();
  CNetworkAnalysis(const CNetworkAnalysis& other) = default;
  CElementInList* Clone() const override { return new CNetworkAnalysis(*this); }
  int GetKind() const override { return 28; }
  bool IsSelfRunning() const override { return true; }
  bool IsACAnalysis() const override { return true; }
  bool IsNetworkAnalysis() const override { return true; }
  bool UseDB() const override { return GetFlagParam(20); }
  bool UseDegrees() const override { return GetFlagParam(21); }
  // With the run guard set, the ".AC" line of the sequence's runs; otherwise the guard is set,
  // the sequence runs and the text is empty.
  CString GetControlLine() override;
  void LoadToDialog() override;
  void StoreFromDialog() override;
  // The runs of the sequence, each reported into the results document made for the first.
  // A port that names no node or part of the circuit stops it before the first run with a
  // message; an engine failure, a pause or a reset in a run ends it after that run. The guard
  // is clear again when it returns.
  void RunSequence();

  // Set while a sequence is under way (process-wide: one engine runs one sequence at a time).
  static inline bool networkRunGuard = false;
};

class CACsweepLarge : public CACPlotSweep {
 public:
  CACsweepLarge();
  CACsweepLarge(const CACsweepLarge& other) = default;
  CElementInList* Clone() const override { return new CACsweepLarge(*this); }
  int GetKind() const override { return 29; }
  bool UseDB() const override { return GetFlagParam(8); }
  bool UseDegrees() const override { return GetFlagParam(9); }
  CString GetControlLine() override;
};

// Linearized results come from the transient's "linearize" flag; this analysis writes no line.
class CLinearize : public CSimulation {
 public:
  CLinearize();
  CLinearize(const CLinearize& other) = default;
  CElementInList* Clone() const override { return new CLinearize(*this); }
  CString GetControlLine() override { return {}; }
};

class CParamTranSweep : public CSimulation {
 public:
  // Sets the parameters from the text after the control keyword; 0 when refused (the
  // analysis then stays as it was).
  int ReadControlLine(std::string_view line) override;
  CParamTranSweep();
  CParamTranSweep(const CParamTranSweep& other) = default;
  CElementInList* Clone() const override { return new CParamTranSweep(*this); }
  int ReservedQuery() override;
  CString GetControlLine() override;
};

class CParamACSweep : public CACPlotSweep {
 public:
  // Sets the parameters from the text after the control keyword; 0 when refused (the
  // analysis then stays as it was).
  int ReadControlLine(std::string_view line) override;
  CParamACSweep();
  CParamACSweep(const CParamACSweep& other) = default;
  CElementInList* Clone() const override { return new CParamACSweep(*this); }
  bool IsACAnalysis() const override { return true; }
  bool UseDB() const override { return GetFlagParam(18); }
  bool UseDegrees() const override { return GetFlagParam(19); }
  CString GetControlLine() override;
};

class CMonteCarlo_op : public CSimulation {
 public:
  // Sets the parameters from the text after the control keyword; 0 when refused (the
  // analysis then stays as it was).
  int ReadControlLine(std::string_view line) override;
  CMonteCarlo_op();
  CMonteCarlo_op(const CMonteCarlo_op& other) = default;
  CElementInList* Clone() const override { return new CMonteCarlo_op(*this); }
  bool IsDCAnalysis() const override { return true; }
  int ReservedQuery() override;
  CString GetControlLine() override;
};

class CMonteCarlo_dc : public CSimulation {
 public:
  // Sets the parameters from the text after the control keyword; 0 when refused (the
  // analysis then stays as it was).
  int ReadControlLine(std::string_view line) override;
  CMonteCarlo_dc();
  CMonteCarlo_dc(const CMonteCarlo_dc& other) = default;
  CElementInList* Clone() const override { return new CMonteCarlo_dc(*this); }
  bool IsDCAnalysis() const override { return true; }
  int ReservedQuery() override;
  CString GetControlLine() override;
  double GetStart1() const override { return RealOf(21); }
  double GetStep1() const override { return RealOf(23); }
  double GetStop1() const override { return RealOf(22); }
};

class CMonteCarlo_ac : public CACPlotSweep {
 public:
  // Sets the parameters from the text after the control keyword; 0 when refused (the
  // analysis then stays as it was).
  int ReadControlLine(std::string_view line) override;
  CMonteCarlo_ac();
  CMonteCarlo_ac(const CMonteCarlo_ac& other) = default;
  CElementInList* Clone() const override { return new CMonteCarlo_ac(*this); }
  bool IsACAnalysis() const override { return true; }
  bool UseDB() const override { return GetFlagParam(38); }
  bool UseDegrees() const override { return GetFlagParam(39); }
  CString GetControlLine() override;
};

class CMonteCarlo_tran : public CSimulation {
 public:
  // Sets the parameters from the text after the control keyword; 0 when refused (the
  // analysis then stays as it was).
  int ReadControlLine(std::string_view line) override;
  CMonteCarlo_tran();
  CMonteCarlo_tran(const CMonteCarlo_tran& other) = default;
  CElementInList* Clone() const override { return new CMonteCarlo_tran(*this); }
  int ReservedQuery() override;
  CString GetControlLine() override;
};

}  // namespace zantrax
