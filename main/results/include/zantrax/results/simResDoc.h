#pragma once
// CSimulationResult: the analog results of one analysis run (its result signals, the maps
// that find them by name and by engine vector name, the engine's vector dictionary and the
// presentation settings graph documents take over). CSimResParent: the results document
// that owns a result set and places it in the run tree of sweeps and Monte Carlo series.
//
// Both are counted: each holder calls Retain once; Release lowers a count above 1 and
// otherwise destroys the object. A new object has a count of 0.
//
// No pointer dangles: a result set that goes clears its analysis's latest-result record,
// the analysis interface's current result set and the result link of the signals it held;
// a results document that goes clears its children's parent link and its result set's
// document link.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/CValue.h"
#include "zantrax/core/InstanceCounter.h"
#include "zantrax/core/objdef.h"
#include "zantrax/expressions/SignalLookup.h"
#include "zantrax/results/ResultServices.h"
#include "zantrax/results/signals.h"

namespace zantrax {

class CVirtualExpression;
class CRunSession;

class CSimulationResult : public CElementInList {
 public:
  static constexpr int kRunIndexCount = 10;

  // One plot definition that a preset result set prescribes. For Monte Carlo meta plots
  // text1 is the function name, text2 the expression and shown the shown flag.
  struct PresetPlot {
    CString text1;
    CString text2;
    CString text3;
    std::int16_t shown = 0;
    std::int32_t value = 0;
  };

  // doc, analysis and simIF may each be null; flag is not read.
  CSimulationResult(int kind, CSimResParent* doc, int runIndex, int flag, CResultAnalysis* analysis,
                    CResultSimIF* simIF);
  // Clones the signals and the analysis; refers to other's results document until its
  // creator binds the copy to its own.
  CSimulationResult(const CSimulationResult& other);
  CSimulationResult& operator=(const CSimulationResult&) = delete;
  ~CSimulationResult() override;

  CElementInList* Retain() override;
  CElementInList* Release() override;

  // ---- Access.
  CResultSimIF* GetSimIF() const { return m_simIF; }
  void SetSimIF(CResultSimIF* simIF) { m_simIF = simIF; }
  CResultProject* GetProject() const;
  CNetlistDoc* GetNetlistDoc() const;
  CSimResParent* GetDoc() const { return m_doc; }
  void SetDoc(CSimResParent* doc) { m_doc = doc; }
  CResultAnalysis* GetSimulation() const { return m_simulation; }
  // The results document's result type code; -1 without a document.
  int GetTypeCode() const;
  // The results document's name, else the result set's own name.
  CString GetName() const;
  int GetSignalCount() const { return m_signals.Count(); }
  TQVSignal* GetSignalAt(int index) const {
    return index < 0 || index >= m_signals.Count() ? nullptr : m_signals.Get(index);
  }
  void SetSignalAt(int index, TQVSignal* signal);
  // The signals as the expression code reads them (entries may be null).
  const CExprSignalList& GetExprSignals() const { return m_exprSignals; }
  int GetPointCount() const;
  TQVSignal* GetIndexSignal() const;
  TQVSignal* GetOwnZAxisSignal() const;
  // The children's z-axis signal (depth first, in child order), else the own one.
  TQVSignal* GetZAxisSignal() const;
  // "[2,0]" for run-index slots 2, 0, -1, ...; empty when the first slot is -1.
  CString GetIndexSuffix() const;
  // The same from the second slot on.
  CString GetInnerIndexSuffix() const;

  // ---- Type names.
  // The type name, followed by "-" and the run index when the run index is 0 or more.
  CString GetTypeName() const;
  CString GetAxisTitle() const;
  CString GetIndexVectorName() const;
  CString GetEngineIndexName() const;

  // ---- Names and lookup. Names compare without regard to case.
  CString VectorToSignalName(const CString& vectorName);
  // The project's name of the net that the map holds under one of the keys (in order). On the
  // first miss of this result the project rebuilds its map once (a net renamed after the map
  // was made) and is asked again.
  std::optional<CString> FindNetName(std::initializer_list<CString> keys) const;
  TQVSignal* FindSignal(const CString& name) const;
  TQVSignal* FindSignalForRun(const CString& name,
                              const std::array<std::int16_t, kRunIndexCount>& runIndices) const;
  // Prefers an engine-fed signal; asks the children before scanning its own list.
  TQVSignal* FindSignalBySpiceName(const CString& name) const;
  TQVSignal* FindMappedSignalBySpiceName(const CString& name) const;
  TQVSignal* FindSignalByTitleOrSpiceName(const CString& name) const;
  TQVSignal* FindSignalByBaseName(const CString& name) const;
  // The tree of the signal, or a new vector leaf over its values that the caller owns.
  CVirtualExpression* FindSignalLeaf(const CString& name) const;
  // Appends a signal (the caller has retained it); answers its id, or -1.
  int AddSignal(TQVSignal* signal);
  void RebuildNameMaps();

  // ---- Expected signals of a run.
  // Empties the result set and makes the signals its analysis is expected to produce.
  void ResetSignals(CResultProject* project);
  void BuildDerivedSignals();
  void CreateVoltmeterSignal(const CString& name, const CString& spiceName,
                             const CString& positiveNode, const CString& referenceNode);

  // ---- Filling.
  // name2 and flag are not read.
  TQVSignal* FindOrCreateSignal(const CString& name, const CString& name2, int flag,
                                bool isPrimitive, bool isMeter, int runNumber);
  void SetIndexValue(const CString& name, double value, int index, int runNumber);
  void SetValueBySpiceName(const CString& spiceName, double value, int index);
  void SetComplexValue(const CString& name, double re, double im, int index);
  void MarkPointMissing(int index);
  void CopyPresetPlots(const CSimulationResult& from);
  // The value a sweep run gave the swept parameter, appended to the signal of that name: a
  // text value (a model name) as text, marking the signal as holding data, any other as its
  // number. Nothing when the result has no such signal.
  void AppendSweptValue(const CValue& value, const CString& qualifiedName);
  // Each engine signal of the result (not the swept parameter's, not an axis) goes into the
  // project's graphs of the result's kind and run as a copy titled with the series' current
  // run suffix ("v(out)[1]"), numbered runCounter.
  void CopyRunSignalsToGraphs(int runCounter);

  // ---- End of a run, in the order the session calls them.
  void PruneEmptySignals();
  void EvaluateDerivedSignals();
  void RescaleGraphs();
  void BindIndexSignals();
  void RebindProjectGraphs();
  void AfterRun() {}
  void FollowSourceDisplay();
  void LinearizeGraphs();

  // ---- Colours and graph templates.
  void AssignSignalColor(TQVSignal* signal);
  int CountDisplayedBefore(const TQVSignal* signal) const;
  void CopyToGraph(CResultGraphDoc& graph, bool withSignals) const;

  // ---- Fields, in declaration order. The session and graph code read and set them.
  CTypedPtrArray<TQVSignal> m_signals;     // one reference per entry; entries may be null
  CResultSimIF* m_simIF = nullptr;         // not owned
  CTypedPtrArray<TQVSignal> m_dictionary;  // k-th vector of the stream -> signal, not counted
  std::map<std::string, CString> m_vectorNames;
  // The project's net map has been rebuilt once for a name it did not know.
  mutable bool m_netsRefreshed = false;
  CString m_sweepIndexName;
  double m_latestX = 0.0;
  double m_period = 0.0;
  double m_windowStart = 0.0;
  std::uint8_t m_sweepContainer = 0;
  std::vector<PresetPlot> m_presetPlots;
  CResultListing* m_listing = nullptr;  // owned
  std::uint8_t m_followSourceDisplay = 0;
  std::vector<CString> m_printNames;
  std::vector<std::int16_t> m_printKinds;  // 1 from ".plot", 0 from ".print"
  std::int32_t m_signalsPerRun = 0;
  std::int32_t m_runs = 0;
  // Set by the signal plot form's OK.
  bool m_userEdited = false;
  std::uint8_t m_presentationA = 1;
  std::uint8_t m_lastStepRising = 0;
  std::uint8_t m_lastStepFalling = 0;
  std::int32_t m_presentationB = -1;
  std::int32_t m_selectionThickness = 2;
  std::int32_t m_presentationC = 1;
  std::uint8_t m_presentationD = 0;
  std::uint8_t m_presentationE = 0;
  std::uint8_t m_logX = 0;
  std::uint8_t m_presentationF = 0;
  ColorRef m_background = 0;
  std::uint8_t m_presentationG = 0;
  std::uint8_t m_presentationH = 0;
  CString m_name;
  CString m_presentationText1;
  CString m_presentationText2;
  CString m_presentationText3;
  std::int32_t m_pointCount = 0;
  CSimResParent* m_doc = nullptr;  // not counted
  std::uint8_t m_showText = 0;
  std::uint8_t m_plots = 0;
  std::uint8_t m_showTextAtStart = 0;
  std::uint8_t m_complete = 0;
  std::map<std::string, int> m_titleMap;
  std::map<std::string, int> m_spiceMap;
  CString m_indexText;
  CResultAnalysis* m_simulation = nullptr;   // one reference held
  CSimulationResult* m_reference = nullptr;  // not counted
  // Set: the result is left out when the newest result of its kind is asked for.
  std::uint8_t m_excluded = 0;

 private:
  class SignalList : public CExprSignalList {
   public:
    explicit SignalList(const CSimulationResult& owner) : m_owner(owner) {}
    int Count() const override { return m_owner.m_signals.Count(); }
    const CExprSignal* At(int index) const override { return m_owner.GetSignalAt(index); }

   private:
    const CSimulationResult& m_owner;
  };

  void Init();
  // The ten run-index slots of the results document (all -1 without one).
  std::array<std::int16_t, kRunIndexCount> DocSlots() const;
  // Child result sets of the results document, in child order.
  std::vector<CSimulationResult*> ChildResults() const;
  // The graph documents of every project of the workspace that show this result set.
  std::vector<CResultGraphDoc*> GraphsShowingThis() const;

  SignalList m_exprSignals{*this};
  bool m_destroying = false;

 private:
  // Counts the live objects for the ownership tests.
  [[no_unique_address]] InstanceCounter<CSimulationResult> m_instances;
};

class CSimResParent {
 public:
  static constexpr int kRunIndexCount = 10;

  // The kind form: a document with a new result set.
  CSimResParent(int kind, int runIndex, int flag, CResultAnalysis* analysis, CResultSimIF* simIF);
  // The empty form: kind 0, a children list, no result set.
  CSimResParent();
  CSimResParent(const CSimResParent&) = delete;
  CSimResParent& operator=(const CSimResParent&) = delete;
  virtual ~CSimResParent();

  CSimResParent* Retain();
  // Always null, so holders can write p = p->Release(). While the document is being
  // destroyed, Retain and Release do nothing.
  CSimResParent* Release();
  int GetRefCount() const { return m_refCount; }

  // ---- Tree and context.
  CSimResParent* GetRoot();
  CSimResParent* GetChild(int index) const;
  int GetChildCount() const { return m_hasChildren ? static_cast<int>(m_children.size()) : 0; }
  bool HasChildrenList() const { return m_hasChildren; }
  // Appends a child (retained) and makes this its parent; a document with a parent
  // already is not taken. Answers the child's position, -1 when refused.
  int AddChild(CSimResParent* child);
  CRunSession* GetRunSession() const { return m_session; }
  CResultProject* GetProject() const;
  CNetlistDoc* GetNetlistDoc() const;
  CSimulationResult* GetSimResult() const { return m_simResult; }
  // Binds a result set (retained) to this document, releasing the old one.
  void SetSimResult(CSimulationResult* result);
  TQVSignal* FindSignal(const CString& name) const;
  int AddSignal(TQVSignal* signal);
  void OnSignalAdded() {}
  // The run-index slots cut to 16 bits, as signals carry them.
  std::array<std::int16_t, kRunIndexCount> GetRunIndices16() const;
  // Takes ownership of the digital results document (the old one is destroyed).
  void SetDigitalDoc(CDigitalResults* doc);

  // ---- Views.
  void AddGraphDoc(CResultGraphDoc* graph);
  bool HasGraphDoc(const CResultGraphDoc* graph) const;
  void RemoveGraphDoc(const CResultGraphDoc* graph);
  int GetGraphDocCount() const { return static_cast<int>(m_graphDocs.size()); }

  // ---- Fields, in declaration order.
  int m_refCount = 0;
  CRunSession* m_session = nullptr;  // not counted
  std::uint8_t m_kind = 0;
  std::int16_t m_runIndex = -1;
  std::array<std::int32_t, kRunIndexCount> m_runIndices{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // The document's run within the series of a sweep graph; -1 before its first run.
  std::int32_t m_seriesRunIndex = -1;
  std::vector<CSimResParent*> m_children;     // one reference per entry
  CSimResParent* m_parent = nullptr;          // not counted
  std::vector<CResultGraphDoc*> m_graphDocs;  // not counted
  std::uint8_t m_keep = 0;
  std::uint8_t m_hasEventData = 0;
  CDigitalResults* m_digitalDoc = nullptr;  // owned
  CString m_name;
  std::uint8_t m_sessionCleared = 0;
  std::uint8_t m_analysisKind = 0;
  CResultSimIF* m_simIF = nullptr;           // not counted
  CResultProject* m_project = nullptr;       // not counted
  CSimulationResult* m_simResult = nullptr;  // one reference held
  std::vector<TQVSignal*> m_signals;         // one reference per entry

  // Settings only the graph side reads; kept and defaulted here.
  std::uint8_t m_extraFlag = 0;
  CString m_extraText1;
  CString m_extraText2;
  CString m_extraText3;
  std::array<std::uint8_t, 3> m_presentationFlags{1, 1, 1};
  std::int16_t m_presentationValue = 100;
  std::array<std::int32_t, 4> m_presentationWords{0, 0, 0, 0};

 private:
  bool m_hasChildren = false;
  bool m_destroying = false;

 private:
  // Counts the live objects for the ownership tests.
  [[no_unique_address]] InstanceCounter<CSimResParent> m_instances;
};

}  // namespace zantrax
