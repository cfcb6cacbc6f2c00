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

#include "zantrax/core/CString.h"
#include "zantrax/results/SessionServices.h"

namespace zantrax {

class CRunSession;
class CSimulationResult;
class CSimResParent;
class TQVSignal;

// The state the session's handlers share between callbacks (the session's unit globals).
struct SessionStreamState {
  int runNumber = 0;
  int pointIndex = 0;  // where the next value of a vector is stored; graphs read it
  bool firstPoint = false;
  bool eventDataOpen = false;
  bool listingOpen = false;
  double latestReference = 0.0;
  int runsRequested = 0;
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
  void EndDict() {}

  // ---- Data points.
  void BeginData(double reference);
  void SendDouble(const CString& name, double value);
  void SendComplex(const CString& name, double re, double im);
  void EndData();
  void SendEvtDictPrefix();

  // ---- Callbacks of later features: accepted and ignored for now.
  void SendEvtDictSuffix() {}
  void SendEvtDict(const CString&) {}
  void SendEvtDataPrefix() {}
  void SendEvtDataSuffix() {}
  void SendEvtData(int, double, double, const CString&, int) {}
  void ShowListingItem(const CString&) {}
  void EndListingItem() {}
  void BuildNetworkAnalysisPlots() {}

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

 private:
  CSimulationResult* Receiving() const;
  bool Detached() const { return m_detached; }
  bool KeepAll(CSimulationResult* result) const;
  bool SweepOrMonteCarlo() const;
  int Dimensions() const;
  void AppendRunText(const CString& text);

  CSessionApp& m_app;
  std::unique_ptr<CSessionSimIF> m_ownSimIF;
  bool m_detached = false;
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

// Lets result signals build their trees from their texts with the expression parser.
void InstallSignalTextParser();

}  // namespace zantrax
