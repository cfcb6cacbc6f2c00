#pragma once
// What the live engine session needs of the objects around it beyond the result services:
// the engine's run controls, the project being simulated with its run state and log window,
// its analysis interface with run sessions, run modes and results documents, and the
// application with its run-control buttons. The application, project and analysis interface
// implement these; tests use the fakes of zantrax_session_testing.
//
// Project operations whose owners are still to come (graphs, meters, instruments, schematic
// displays) reach the project as one call naming the operation, so that they do nothing until
// then and tests can see that and when they were asked for.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/results/ResultServices.h"

namespace zantrax {

class CRunSession;
class CSimResParent;
class CSimulationResult;
class TQVSignal;
class CIPCSrvDoc;

// The engine library's calls that act on a run in progress.
class CSessionEngine {
 public:
  virtual ~CSessionEngine() = default;
  virtual void Pause() = 0;
  virtual void Stop() = 0;
  virtual void SetBreakpoint(double time, int flag) = 0;
  virtual void AlterMaxStep(double maxStep) = 0;
  // A digital source of the run takes a new input word: value holds the bits (upper half
  // "high", lower half "low"), mode the drive ("x", "wx", "rwx" or "srwx").
  virtual void AlterSource(std::string_view source, std::int64_t value, std::string_view mode,
                           int bits) = 0;
  // A device parameter of the run takes a new value ("freq" and "td" of the swept sine).
  virtual void Alter(std::string_view device, std::string_view parameter, double value) {
    (void)device, (void)parameter, (void)value;
  }
  // A device parameter of the run takes a new text (a source's waveform kind, "tranType").
  virtual void AlterString(std::string_view device, std::string_view parameter,
                           std::string_view value) {
    (void)device, (void)parameter, (void)value;
  }
  // A device parameter's present value in the run (a fuse's "conductance"); 0 when unknown.
  virtual double GetParamFloat(std::string_view device, std::string_view parameter) {
    (void)device, (void)parameter;
    return 0.0;
  }
  // The vectors of the dictionary just sent (by the index each came with) that the session
  // needs at every point of the analysis; the engine may leave the rest out of the points
  // between the analysis's first and last.
  virtual void KeepVectors(const std::vector<int>& indices) { (void)indices; }
};

// Settings of an analysis the session reads besides those of CResultAnalysis.
struct SessionAnalysisOptions {
  bool storeGraphedOnly = false;  // keep only the vectors that graphs use
  bool useCircuitVariables = false;
  bool isScalar = false;
  bool displayGraphHistogram = false;
  // Views of complex vectors: both, magnitude, in dB, phase, in degrees.
  bool bothViews = true;
  bool showMagnitude = true;
  bool inDecibels = true;
  bool showPhase = true;
  bool inDegrees = true;
  double sweepStart = 0.0;
  double sweepStep = 0.0;
  // Result views the analysis asks for.
  bool displayGraph = false;
  bool displayTable = false;
  bool showTransposed = false;
  // Histograms of a Monte Carlo series (shown while displayGraphHistogram is set).
  int histogramIntervals = 0;
  bool histogramAutoRange = true;
  double histogramMin = 0.0;
  double histogramMax = 0.0;
};

// The network-analysis run sequence as the application keeps it; the analysis sets it when it
// starts its runs.
struct NetworkAnalysisState {
  std::int16_t portCount = 1;  // 1 or 2
  bool inProgress = false;
  std::int16_t runCounter = 0;
  std::int16_t mode = 0;  // 1: a one-port sequence, complete after its first run
  bool continuation = false;
};

// The parameter a sweep or Monte Carlo series varies, as the session names and values it.
struct SessionSeriesParameter {
  bool present = false;
  CString name;    // the parameter's own name ("resistance", "temp")
  CString device;  // the device it belongs to ("R1"); empty for a circuit parameter
  // The value is the sweep position itself, not one the distribution gives.
  bool positionKind = false;
  double value = 0.0;  // the parameter's value for the present run
};

enum class ProjectOp {
  SchematicsRunning,  // every schematic control switched to running
  SchematicsIdle,     // ... and out of it (SendEnd)
  RepaintSchematics,
  SchematicDisplaySwitches,
  BindInstruments,  // transient start: bind, reset and start the instruments
  InstrumentsTakeValues,
  ReleaseInstruments,
  ShowResultInSchematics,
  RefreshResultViews,       // after a data block (an interim pass)
  RefreshFinalResultViews,  // at the end of an analysis (the final pass)
  CheckResultSignals,
  AppendPointToGraphs,
  UpdateGraphMarkers,
  PrepareGraphs,
  SetGraphsRunTitle,
  PlaceSignalInGraphs,
  RefreshSignalInGraphs,
  RebindGraphSignals,
  FinishGraphs,
  MarkSchematicsDirty,
  CreateResultGraphs,
  RefreshGraphViews,
};

// The frequency-sweep instrument of a run (TFreqSweepInstrument) as the swept-sine
// measurement reads and drives it: its settings, the present frequency and its step.
class FreqSweepInstrument {
 public:
  virtual ~FreqSweepInstrument() = default;
  // Advances the present frequency: "Decade" multiplies it by 10 to the power
  // 1 / stepsPerInterval, "Octave" by 2 to that power, "Linear" adds stepSize.
  virtual void NextFrequency();
  // Reads the sweep signals' values from the result set.
  virtual void TakeValues(CSimulationResult* result) = 0;
  // Computes the readings from the values taken and shows them.
  virtual void ComputeAndShow() = 0;

  double frequency = 0.0;  // the present frequency
  double fStart = 0.0;
  double fStop = 0.0;
  double stepSize = 0.0;
  CString stepBy = "Decade";
  int stepsPerInterval = 1;
  int resolution = 50;  // time points per period
  CString sourceName;   // the driving sine source; empty: the run's
  double sourceAmp = 1.0;
  CString baseSigTitle;  // the response, an expression over the run's vectors
  CString magSigTitle;
  CString phSigTitle;
};

// The analysis interface of a project (CSimIF) as the session drives it.
class CSessionSimIF {
 public:
  virtual ~CSessionSimIF() = default;
  virtual CResultSimIF& Results() = 0;

  // ---- Run sessions, oldest first.
  virtual int GetRunSessionCount() const = 0;
  virtual CRunSession* GetRunSession(int index) const = 0;
  virtual void AddRunSession(std::unique_ptr<CRunSession> session) = 0;
  // Deletes the run session and removes it from the list.
  virtual void DeleteRunSession(CRunSession* session) = 0;

  // ---- Results documents (each made with its result set and listed in the run session).
  virtual CSimResParent* NewSimResParent(int kind, int sessionIndex, bool schematicRun) = 0;
  virtual CSimResParent* NewSimResParentForRun(int kind, CSimResParent* container, int sessionIndex,
                                               bool schematicRun) = 0;
  virtual CSimResParent* GetSweepResultsDoc() const = 0;
  virtual CSimulationResult* GetLatestResult(int kind) const = 0;
  // A signal of the lower-cased name in the result set.
  virtual TQVSignal* CreateSignalForVector(CSimulationResult* result, const CString& name) = 0;
  virtual void UpdateTemplatePlots(CSimulationResult* result) = 0;
  // A nested run of the result set begins: the instruments and probes get their signals of
  // runs 1 to lastRun.
  virtual void CreateInstrumentRunSignals(CSimulationResult* result, int lastRun) {
    (void)result, (void)lastRun;
  }
  virtual void PadSignals(int kind, int sessionIndex, int length) = 0;
  virtual void DropEmptySignals(int kind, int sessionIndex) = 0;

  // ---- Run modes and positions.
  virtual SessionAnalysisOptions GetOptions(CResultAnalysis* analysis) const = 0;
  virtual int GetRunIndex() const = 0;  // the run index of a sweep or Monte Carlo series
  virtual int GetSweepPosition(int level) const = 0;
  virtual int GetIndexDimensions() const = 0;  // index levels of the sweep or Monte Carlo run
  virtual bool IsLiveRun() const = 0;
  virtual bool IsResetRun() const = 0;
  virtual void ClearLiveRunAndReset() = 0;
  virtual bool ComputesOpOverTime() const = 0;
  virtual bool IsInstrumentRun()
      const = 0;  // frequency sweep, distortion, network analyzer, passive part
  virtual bool IsPassivePartRun() const = 0;
  virtual bool IsFreqSweepRun() const = 0;
  // The nodes whose vectors the engine must keep during a frequency plotter's run (besides the
  // index vector); empty for every vector.
  virtual std::vector<CString> RunNodes() const { return {}; }
  virtual void LeaveFreqSweepMode() = 0;
  // The frequency-sweep instrument of the run; none by default.
  virtual FreqSweepInstrument* GetFreqSweepInstrument() const { return nullptr; }
  virtual bool IsSchematicOpRun() const = 0;
  virtual void ClearSchematicOpRun() = 0;  // the run's mark and the operating-point busy mark
  virtual void ClearOpBusy() = 0;
  virtual void RestoreRunSetting() = 0;
  // An analysis of the engine run begins, before the session reads where the run stands: a
  // series the engine runs as one run moves to its next run here.
  virtual void AnalysisBegins() {}
  // The swept (monteCarlo false) or Monte Carlo parameter of the analysis; none by default.
  virtual SessionSeriesParameter GetSeriesParameter(CResultAnalysis* analysis,
                                                    bool monteCarlo) const {
    (void)analysis, (void)monteCarlo;
    return {};
  }
  // The run-index dimensions of the active Monte Carlo analysis.
  virtual int GetMCIndexCount() const { return GetIndexDimensions(); }

  // ---- Result views (none made by default).
  // A graph document for the results document (CSimIF::CreateGraphDoc), or null.
  virtual CSessionGraph* CreateGraphDoc(CSimResParent* doc, int kind, int sessionIndex, int flag,
                                        int view, int metaType) {
    (void)doc, (void)kind, (void)sessionIndex, (void)flag, (void)view, (void)metaType;
    return nullptr;
  }
  // The graph template of the kind, graph type and meta type, or null.
  virtual CSessionGraph* FindGraphTemplate(int kind, int graphType, int metaType) {
    (void)kind, (void)graphType, (void)metaType;
    return nullptr;
  }
};

// The circuit project being simulated (CCircuitProject).
class CSessionProject {
 public:
  virtual ~CSessionProject() = default;
  virtual CResultProject* Results() = 0;
  virtual CSessionSimIF* GetSimIF() = 0;
  virtual CString GetDeckText() = 0;

  // Run state 0 running, 1 paused, 2 stopped, 3 test; run mode 0 idle, 1 paused, 2 step,
  // 3 walk, 4 go.
  virtual int GetRunState() const = 0;
  virtual void SetRunState(int state) = 0;
  virtual int GetRunMode() const = 0;
  virtual void SetRunMode(int mode) = 0;
  virtual double GetStepStart() const = 0;
  virtual void SetStepStart(double value) = 0;
  virtual double GetStepSize() const = 0;

  // ---- The log window (a text document of the project).
  virtual bool HasLogWindow() const = 0;
  virtual void CreateLogWindow(bool bringToFront) = 0;
  virtual void AddLogLine(const CString& text) = 0;
  virtual bool HasForm() const = 0;
  // The circuits tab window switches to the log window when the project is shown in it.
  virtual void ShowLogInTabs() = 0;

  // ---- Questions of the run.
  // Some graph document of the kind and run mode (0 a plain run, 1 sweep, 2 Monte Carlo)
  // uses the vector.
  virtual bool GraphUsesVector(int kind, int runMode, const CString& name) const = 0;
  virtual bool HasNonzeroACSource() const = 0;
  virtual bool ShowsNodeValues() const = 0;
  // Meters or instruments read the newest value of every vector during the run.
  virtual bool ReadsValuesDuringRun() const { return true; }
  // Some graph shows the result set's analysis and run: the graphs' calls after each point
  // (AppendPointToGraphs, UpdateGraphMarkers) may do something for it.
  virtual bool HasGraphOf(const CSimulationResult* result) const {
    (void)result;
    return true;
  }
  virtual bool AllSchematicsAccept() const = 0;
  virtual void PauseInstruments() = 0;

  // ---- Digital displays.
  // The lower-cased name is a key of the project's table of digital node names.
  virtual bool IsDigitalNodeName(const CString& lowerName) const {
    (void)lowerName;
    return false;
  }
  // The "ShowDigital", "ShowDigitalText" and "ShowDigitalEveryChange" options.
  virtual bool ShowsDigitalStates() const { return false; }
  virtual bool ShowsDigitalText() const { return false; }
  virtual bool ShowsDigitalEveryChange() const { return false; }
  // Every schematic's control selects its circuit and shows the wire's state during the run.
  virtual void SetWireValueDuringRun(const CString& name, int value, int strength) {
    (void)name, (void)value, (void)strength;
  }

  // The signal operations (RefreshSignalInGraphs, PlaceSignalInGraphs) carry the signal and
  // their two flags, keep-axis first. AppendPointToGraphs carries the point index and, as
  // flag, the first-block mark; UpdateGraphMarkers carries the final-pass mark as flag.
  void Call(ProjectOp op, CSimulationResult* result) {
    Call(op, result, nullptr, false, false, 0);
  }
  void Call(ProjectOp op, CSimulationResult* result, TQVSignal* signal, bool keepAxis, bool flag) {
    Call(op, result, signal, keepAxis, flag, 0);
  }
  virtual void Call(ProjectOp op, CSimulationResult* result, TQVSignal* signal, bool keepAxis,
                    bool flag, int pointIndex) = 0;
};

// The alert of the engine's convergence trouble.
inline constexpr const char* kConvergenceAlert =
    "XSpice had problems simulating your circuit.\nLook up convergence in the help file for tips "
    "to get XSPICE to converge.\nRSHUNT and ITL4 are useful parameters to modify in the "
    "Convergence Options dialog box.";

// The application object (TApp) as the session uses it.
class CSessionApp {
 public:
  virtual ~CSessionApp() = default;
  virtual void SetSimulating(bool flag) = 0;
  // The project of the run about to start (cleared once a session took it).
  virtual CSessionProject* GetPendingProject() const = 0;
  virtual void ClearPendingProject() = 0;
  virtual bool GetSchematicRun() const = 0;
  virtual CIPCSrvDoc* GetLiveSession() const = 0;
  virtual void SetLiveSession(CIPCSrvDoc* session) = 0;
  virtual void SetLastSimIF(CSessionSimIF* simIF) = 0;
  // An analysis interface of the session's own for a run without a project.
  virtual std::unique_ptr<CSessionSimIF> CreateSimIF() = 0;
  virtual CSessionEngine& Engine() = 0;

  // The run-control buttons: paused (Pause off; Reset, Go, Step, Walk on), running (Pause
  // and Reset on; Go, Step, Walk off), idle (Pause and Reset off; Go, Step, Walk on;
  // progress text "Idle").
  virtual void ShowPausedControls() = 0;
  virtual void ShowRunningControls() = 0;
  virtual void ShowIdleControls() = 0;
  virtual void RefreshPlotEditor() = 0;
  // An error the engine reported (SendError) for the run under way: the reason a run that
  // fails is reported with.
  virtual void NoteEngineError(const CString& text) { (void)text; }
  // The engine's convergence trouble (a singular matrix) in the run under way. True when the
  // run's report takes the alert over: the report of a run that fails tells it in the one
  // message of the failure, that of any other run shows it once at its end. False leaves the
  // session to show the alert itself.
  virtual bool TakeConvergenceAlert() { return false; }
  // The network-analysis run sequence (the application's; an application without one keeps
  // its own here).
  virtual NetworkAnalysisState& NetworkAnalysis() { return m_networkAnalysis; }

 private:
  NetworkAnalysisState m_networkAnalysis;
};

}  // namespace zantrax
