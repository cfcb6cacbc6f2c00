#pragma once
// CIPCSrvDoc: the live engine session, the one receiver of the engine library's callbacks
// while a run is in session. It turns the stream (analysis begin and end, the vector
// dictionary, data points, text lines) into result sets of the project's analysis interface
// and carries the run controls that act on the engine (pause, stop, largest time step).
//
// Everything runs on the main thread: the engine calls back from inside its run call.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/results/SessionServices.h"

namespace zantrax {

class CRunSession;
class CSimulationResult;
class CSimResParent;
class TQVSignal;
class TDigitalSignal;
class CDigitalSimResDoc;
class CDeviceTypeData;
class CDeviceData;

// A digital state text read: its value (-2 unknown) and drive strength. An empty text reads as
// value 0, strength 0.
struct DigitalState {
  std::int64_t value = 0;
  std::int32_t strength = 0;
};
DigitalState ReadDigitalState(const CString& text);
// The level a bit trace plots for a value: the value, or 0.5 when it is unknown.
double DigitalLevel(std::int64_t value);

// The state the session's handlers share between callbacks (the session's unit globals).
struct SessionStreamState {
  int runNumber = 0;
  int pointIndex = 0;  // where the next value of a vector is stored; graphs read it
  bool firstPoint = false;
  bool eventDataOpen = false;
  // The listing blocks and property rows open (device listing, model listing).
  bool deviceListOpen = false;
  bool modelListOpen = false;
  bool devicePropOpen = false;
  bool modelPropOpen = false;
  double latestReference = 0.0;
  int runsRequested = 0;
  // The completed-run counter: engine runs ended since a run starter last reset it.
  int runsDone = 0;
  // Swept-sine histories (oldest, middle, latest).
  double magnitude[3] = {0.0, -99999.0, 99999.0};
  double phase[3] = {0.0, -99999.0, 99999.0};
  int sweptSineCount = 0;
};
SessionStreamState& StreamState();

class CIPCSrvDoc {
 public:
  static constexpr int kNoAnalysis = 30;

  // The completed-run counter (engine runs ended since the last reset), which the tests
  // panel's runs and the instruments' own test runs set to 0 before they start.
  static int CompletedRuns();
  static void ResetCompletedRuns();

  explicit CIPCSrvDoc(CSessionApp& app);
  CIPCSrvDoc(const CIPCSrvDoc&) = delete;
  CIPCSrvDoc& operator=(const CIPCSrvDoc&) = delete;
  virtual ~CIPCSrvDoc();

  void Initialize();
  CSessionProject* GetProject() const { return m_project; }
  CSessionSimIF* GetSimIF() const;
  CRunSession* GetRunSession() const { return m_runSession; }
  int GetRunIndex() const { return m_runIndex; }

  // ---- Run control.
  void PauseSimulation();
  void StopSimulation();
  void AlterMaxStep(double maxStep);
  void UpdateRunControls();
  void ClearSimulating();
  void Run();
  // The application detaches the session when the simulated document closes: later
  // callbacks are ignored.
  void Detach();
  // The paused engine run goes on: what the points read of the run once per result set is
  // read anew (the run's flags may have been switched while it was paused).
  void RunResumes();

  // ---- Analysis begin and end.
  void BeginSim(int kind, const CString& name);
  void EndSim();
  void SendEnd();
  void RefreshGraphViews(CRunSession* session, CSimulationResult* result, bool final, bool interim);

  // ---- Text lines.
  void SendLine(const CString& text);
  void SendError(const CString& text);

  // ---- Vector dictionary.
  void BeginDict();
  void SendDict(const CString& name, int index);
  // In a Monte Carlo series storing only what graphs use, and with nothing reading every
  // vector's newest value during the run, the engine is told which vectors the points need.
  void EndDict();

  // ---- Data points.
  void BeginData(double reference);
  void SendDouble(std::string_view name, double value);
  void SendComplex(const CString& name, double re, double im);
  void EndData();
  // A point in one call: BeginData, the SendDouble of each vector in order, EndData.
  void SendPoint(double reference, int count, const char* const* names, const double* values);
  // Points of one analysis in one call, values[p * count + i] for names[i]: each stored as
  // SendPoint stores it. Where no meter, instrument or live display reads every point (and not
  // in a single step), the views are refreshed once for them all, and without a graph of the
  // result set a point makes no graph calls. Returns the points taken:
  // all, or those up to the one at which a pause or stop was asked for.
  int SendPoints(int points, const double* references, int count, const char* const* names,
                 const double* values);
  void SendEvtDictPrefix();

  // ---- Event-driven (digital) data.
  // One dictionary entry "<node number> <node name> <type>": the node's signal in the run's
  // digital results document and the node map.
  void SendEvtDict(const CString& entry);
  void SendEvtDictSuffix() {}
  void SendEvtDataPrefix();
  void SendEvtDataSuffix();
  // One change of a node's state: the changes of its signal and of the buses holding it, the
  // wire values on the schematics and the digital traces of the graph windows.
  void SendEvtData(int node, double time, double unused, const CString& state, int unusedMode);
  // The last points of the digital traces move on to the time.
  void ExtendDigitalTraces(double time);

  // ---- Device and model listings (the engine's listing callbacks).
  void ShowDeviceTypeStart(const CString& name, const CString& description);
  void ShowDeviceTypeEnd() {}
  void ShowModelTypeStart(const CString& name);
  void ShowModelTypeEnd() {}
  void ShowDeviceStart();
  void ShowDeviceEnd();
  void ShowDeviceName(const CString& name);
  void ShowModelStart();
  void ShowModelEnd();
  void ShowModelName(const CString& name);
  // A property row; with modelRow clear a device property row opens.
  void ShowPropStart(const CString& name, bool modelRow);
  void ShowPropEnd();
  void ShowModelPropStart();
  void ShowModelPropEnd();
  // Values of the open row ("%f" for devices, "%e" for models).
  void AddDeviceValue(const CString& property, double value);
  void AddModelValue(const CString& property, double value);
  void AddDeviceText(const CString& property, const CString& text);

  // ---- Network analysis.
  // The Z, Y, H and S parameters of the network analysis's completed runs as signals of its
  // sweep results document, then the graph or table the analysis asks for.
  void BuildNetworkAnalysisPlots();

  // ---- Swept-sine measurements of the frequency-sweep instrument.
  // Magnitude and phase of the response over the period 1 / f from t0 (period is not read);
  // false when the response never rises through its mean there.
  bool MeasureSweptSinePeriod(CSimResParent* doc, double f, double period, double t0,
                              double& magnitude, double& phase);
  // Magnitude and phase over the whole run at f, appended to the sweep signals and shown by
  // the instrument; false when the measurement fails.
  bool MeasureSweptSineRun(CSimResParent* doc, double f, double period);

  // ---- Fields, in declaration order.
  double m_reference = 0.0;
  std::map<std::string, int> m_eventNodes;
  bool m_ownsProject = false;
  bool m_schematicRun = false;
  double m_lowestReference = 0.0;
  double m_highestReference = 0.0;
  CRunSession* m_runSession = nullptr;  // owned by the analysis interface
  CSessionSimIF* m_simIF = nullptr;
  std::int16_t m_runIndex = 0;
  std::uint8_t m_analysisKind = kNoAnalysis;
  bool m_bindingPass = false;
  bool m_ended = false;
  CSessionProject* m_project = nullptr;
  // Listing cursors: the type that takes devices and values, the device that took the last
  // name or value, and the property of the open row.
  CDeviceTypeData* m_currentDeviceType = nullptr;  // owned by the listing
  CDeviceData* m_currentDevice = nullptr;          // owned by its type
  CString m_currentProperty;

 private:
  CSimulationResult* Receiving() const;
  bool Detached() const { return m_detached; }
  bool KeepAll(CSimulationResult* result) const;
  bool SweepOrMonteCarlo() const;
  int Dimensions() const;
  int InnermostLevel() const;
  void AppendRunText(const CString& text);
  bool ListingOpen() const;
  // The digital results document of the receiving result set's results document; made when
  // missing and make is set.
  CDigitalSimResDoc* DigitalDoc(CSimulationResult* result, bool make) const;
  void UpdateTraces(CSimulationResult* result, CDigitalSimResDoc& digital, TDigitalSignal& signal,
                    double time, double level);
  // The device that takes the next value of the row: the one at the row's index (which
  // advances), else the one addressed last.
  CDeviceData* NextDevice();
  // After a data point: the set-up (binding pass) or the period check, measurement,
  // settling and retune of a frequency-sweep run.
  void SweptSineStep(CSimulationResult* result, bool bindingPass);
  // At the start of a frequency-sweep run: a breakpoint at the first window's end, asked while
  // the engine waits at the analysis start, so the first retune can act exactly there.
  void SweptSineBegin(CSimulationResult* result);

  // The values of a data block after the binding pass only store numbers: where each vector's
  // values go is resolved once and kept while the receiving result set keeps its signals, and
  // the run facts a value needs are read once per block.
  struct VectorTarget {
    CString mapped;
    TQVSignal* signal = nullptr;  // none: the values are dropped, as the look-up finds none
    int slot = -1;                // the signal's place in the result set
  };
  struct VectorTargets {
    CSimulationResult* result = nullptr;
    int signalCount = -1;
    std::size_t spiceNames = 0;
    int children = -1;
    int runNumber = -1;
    int analysisKind = -1;
    std::unordered_map<std::string, VectorTarget> byName;
    // The names in the order a block's values came, each with its entry in byName: the
    // engine sends a point's vectors in the same order every point, so a value is found by
    // comparing its name with the one expected next, without hashing it.
    std::vector<std::pair<std::string, VectorTarget*>> inOrder;
    std::size_t next = 0;
    // For points delivered in one call: the entry of each place of the point, found by its
    // name once (a new dictionary forgets them with the rest).
    std::vector<VectorTarget*> atPlace;
    // The name each place was found for: points may carry a kept set of the vectors, each
    // name staying at one address until the next dictionary.
    std::vector<const char*> atPlaceName;
  };
  struct BlockFacts {
    CSimulationResult* result = nullptr;  // none: not read yet in this block
    int runNumber = -1;
  };
  // Facts of the receiving result set's run that its points read, once per result set (and
  // again after a value took the full path, which may change them).
  struct PointFacts {
    CSimulationResult* of = nullptr;
    bool series = false;
    int dimensions = 0;  // the series' index dimensions
    bool keepAll = false;
    bool firstSlotOnly = false;  // an operating point over time or a live run
    bool freqSweep = false;
    bool scalarSeries = false;  // a scalar analysis's series: it adds no run index of its own
  };
  const PointFacts& FactsOf(CSimulationResult& result);
  // What BeginData and EndData decide the same way at every point of a result set after its
  // binding pass: read once while the result set keeps its signals, and anew in the binding
  // pass, for a new analysis, dictionary or result set, and when a paused run goes on.
  struct SteadyFacts {
    CSimulationResult* of = nullptr;
    int signalCount = -1;
    bool sweepRun = false;
    bool monteCarloRun = false;  // and not a sweep
    bool series = false;
    bool live = false;
    bool opOverTime = false;
    bool instrumentRun = false;
    bool passivePartRun = false;
    bool sweptSine = false;  // a frequency-sweep instrument is known
    bool nested = false;
    bool unused = false;  // the index is "unused"
    int dimensions = 0;
    bool scalarSeries = false;
    CString indexName;  // the index signal the references go to
    CString lowered;    // ... lower-cased
    // The series parameter; one that is present is read at every point (its value is the
    // present run's).
    SessionSeriesParameter parameter;
    bool parameterPresent = false;
    CString parameterName;
  };
  const SteadyFacts& SteadyOf(CSimulationResult& result);
  // Points may be delivered as a block (SendPoints); r: the receiving result set.
  bool BlockPath(CSimulationResult*& r);
  // The receiving result set of the block, with the block's run number read: once per block.
  CSimulationResult* BlockResult();
  // The targets kept for the result set, forgotten when its signals, run or analysis changed.
  void CheckTargets(CSimulationResult& result);
  // A whole point's values: stored in one pass where each place's signal is known.
  void StorePoint(int count, const char* const* names, const double* values);
  // The stored values of a vector in the receiving result set: false when the full path must
  // take the value (binding pass, listings, a changed result set).
  // place: the value's place in a point delivered in one call (-1: none).
  bool StoreValue(std::string_view name, double value, int place = -1);
  void SendDoubleAt(std::string_view name, double value, int place);
  void ForgetTargets();
  // The result set's index value at the point: the signal found for the name is kept while
  // the result set keeps its signals, outside the binding pass.
  struct IndexTarget {
    CSimulationResult* result = nullptr;
    CString engineName;  // the result set's GetEngineIndexName
    CString engineNameLowered;
    CString name;
    TQVSignal* signal = nullptr;
    int slot = -1;
    int signalCount = -1;
  };
  void SetIndexValue(CSimulationResult& result, const CString& name, double x, int index,
                     int runNumber);

  CSessionApp& m_app;
  std::unique_ptr<CSessionSimIF> m_ownSimIF;
  bool m_detached = false;
  VectorTargets m_targets;
  BlockFacts m_block;
  PointFacts m_pointFacts;
  SteadyFacts m_steady;
  bool m_pauseAsked = false;  // PauseSimulation or StopSimulation since the block began
  bool m_pointStorable = false;  // a whole point's values may take the storing path
  IndexTarget m_indexTarget;
  std::vector<int> m_neededVectors;  // the dictionary's indices of the vectors kept whole
  // Those of the index and of the run node list's nodes, in a frequency plotter's run.
  std::vector<int> m_runNodeVectors;
  bool m_runNodeFound = false;
  // The signal names of a Monte Carlo series' vectors by result type and sent name, from its
  // first run on until the series ends or pauses: the circuit's nets are the same in all of its
  // runs, so each run's result set is given them instead of looking them up again.
  std::map<std::pair<int, CString>, CString> m_seriesSignalNames;
  // The vector is the index's or a node's of the run node list (a frequency plotter's run).
  bool IsRunNodeVector(const CString& sent, const CString& mapped) const;
  CString SeriesSignalName(CSimulationResult& result, const CString& vector);
};

// The text between "(" and the first ")" of a name of at least 4 characters that starts with
// v(, V(, i( or I(; otherwise the name.
CString GetVectorTarget(const CString& name);
// The title up to its first ".", "-", the type name of the kind, "-" and the run number.
CString GetResultTypeName(const CString& title, int runNumber, int kind);
// Titles a derived signal, adds it to the sweep results document, binds it to the result set
// and gives it the index signal.
void AttachDerivedSignal(CSessionSimIF& simIF, TQVSignal* signal, const CString& name,
                         CSimulationResult* result, TQVSignal* indexSignal);

// The network parameters' expression texts for the port nodes P1, N1, P2, N2, the sources S1,
// S2 and the reference impedance Z0, by signal name ("z11", "y21'", "s12", ...): the seven of
// the one-port block, and with twoPort the nineteen others. A one-port block reads run 0 only.
struct NetworkPorts {
  CString p1, n1, p2, n2, s1, s2, z0;
};
std::map<std::string, CString> NetworkParameterTexts(const NetworkPorts& ports, bool twoPort);

// The meta plots of a Monte Carlo results document in its meta-plot graph: one plot per
// definition of the result set's preset rows, one value per run, shown as histograms.
void BuildMetaPlots(CSessionSimIF& simIF, CSimResParent* results, CSessionGraph* graph);

// Lets result signals build their trees from their texts with the expression parser.
void InstallSignalTextParser();

}  // namespace zantrax
