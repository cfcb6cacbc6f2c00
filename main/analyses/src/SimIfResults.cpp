// The project simulation interface's results documents, run sessions, result signals and
// result views.
#include <algorithm>

#include "platform/Assert.h"
#include "platform/Text.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/results/DigitalSimResDoc.h"

namespace zantrax {

// Builds a results document and registers it with its run session and with the result project;
// either may be missing and is then skipped. The latest kind and session are stored narrowed to 8
// and 16 bits, while the lookups use the full arguments. Without a project nothing is made and the
// caller gets null.
CSimResParent* CSimIF::NewSimResParent(int kind, int sessionIndex, int flag) {
  ZX_ASSERT(m_project);
  if (!m_project) return nullptr;
  m_latestKind = static_cast<std::uint8_t>(kind);
  m_latestSession = static_cast<std::int16_t>(sessionIndex);
  CRunSession* session = GetSession(sessionIndex);
  CSimulation* analysis = GetAnalysis(kind);
  auto* doc = new CSimResParent(kind, sessionIndex, flag,
                                analysis ? analysis->AsResultAnalysis() : nullptr, this);
  CSimulationResult* result = doc->GetSimResult();
  LinkToPreviousResults(kind, result);
  m_latestResult = result;
  if (session) session->AddSimResParent(doc);
  // The name has to be set before the step below, which copies it into the digital document. With
  // the title "amp" and a result named "tran" both are called "amp-tran".
  if (m_app) doc->m_name = m_app->resultTitle + "-" + result->GetName();
  if (CDigitalResults* digital = doc->m_digitalDoc)
    if (CDigitalSimResDoc* digitalDoc = digital->AsDigitalSimResDoc())
      digitalDoc->m_name = doc->m_name;
  if (CResultProject* project = m_project->GetResultProject()) project->AddSimResParent(doc);
  doc->m_sessionCleared = 0;
  doc->m_project = m_project->GetResultProject();
  doc->m_simIF = this;
  doc->m_kind = static_cast<std::uint8_t>(kind);
  return doc;
}

// Counterpart of NewSimResParent for one run inside a container. The run index stands where the
// session index would, and the document becomes a child of the container instead of joining a
// session. The run's result becomes the latest one, but the latest kind and session stay as they
// were.
CSimResParent* CSimIF::NewSimResParentForRun(int kind, CSimResParent* container, int runIndex,
                                             int flag) {
  ZX_ASSERT(runIndex >= 0);
  ZX_ASSERT(container);
  if (runIndex < 0 || !container) return nullptr;
  CSimulation* analysis = GetAnalysis(kind);
  auto* doc = new CSimResParent(kind, runIndex, flag,
                                analysis ? analysis->AsResultAnalysis() : nullptr, this);
  CSimulationResult* result = doc->GetSimResult();
  LinkToPreviousResults(kind, result);
  m_latestResult = result;
  container->AddChild(doc);
  // The indices are copied, so the document still tells its run after m_runIndices has changed.
  // The signals already present in the result get the same values below.
  for (int i = 0; i < kRunIndexCount; ++i)
    doc->m_runIndices[static_cast<std::size_t>(i)] = m_runIndices[static_cast<std::size_t>(i)];
  for (TQVSignal* s : result->m_signals)
    if (s) std::copy(m_runIndices.begin(), m_runIndices.end(), s->runIndices.begin());
  doc->m_project = m_project ? m_project->GetResultProject() : nullptr;
  doc->m_simIF = this;
  doc->m_kind = static_cast<std::uint8_t>(kind);
  return doc;
}

CSimResParent* CSimIF::FindSimResParent(int kind) const {
  for (CSimResParent* doc : m_resultsDocs)
    if (doc && doc->m_kind == kind) return doc;
  return nullptr;
}

// Keeps one document per kind: a document of a kind already listed takes over that slot, so the
// order of the list stays the same, and a new kind goes to the end. The list holds a reference to
// what it lists. Adding null or a document that is already listed changes nothing.
void CSimIF::AddSimResParent(CSimResParent* doc) {
  if (!doc) return;
  for (CSimResParent*& listed : m_resultsDocs) {
    if (!listed || listed->m_kind != doc->m_kind || listed == doc) continue;
    // The new document is retained and put into the slot before the old one is released, so the
    // list does not point to a released document at any moment.
    doc->Retain();
    CSimResParent* old = listed;
    listed = doc;
    old->Release();
    return;
  }
  if (std::find(m_resultsDocs.begin(), m_resultsDocs.end(), doc) != m_resultsDocs.end()) return;
  doc->Retain();
  m_resultsDocs.push_back(doc);
}

CSimulationResult* CSimIF::FindSimulationResult(int kind) const {
  for (CSimResParent* doc : m_resultsDocs) {
    CSimulationResult* result = doc ? doc->GetSimResult() : nullptr;
    // A result that is not complete is passed over and the search goes on, unlike
    // FindSimResParent, which takes the first document of the kind.
    if (result && doc->m_kind == kind && result->m_complete) return result;
  }
  return nullptr;
}

CSimulationResult* CSimIF::GetLatestResult(int kind) const {
  // Looks in the last session alone. If that slot is empty or has no fitting result, the answer is
  // null even when an older session has one.
  const CRunSession* session = m_sessions.empty() ? nullptr : m_sessions.back().get();
  if (!session) return nullptr;
  // Walks back from the newest document, so of two results of one kind in the session the later
  // one wins, unless it is excluded.
  for (int i = session->GetDocCount() - 1; i >= 0; --i) {
    CSimResParent* doc = session->GetDoc(i);
    CSimulationResult* result = doc ? doc->GetSimResult() : nullptr;
    if (result && doc->m_kind == kind && !result->m_excluded) return result;
  }
  return nullptr;
}

void CSimIF::LinkToPreviousResults(int kind, CSimulationResult* result) {
  // Results documents learn of a newer result of their kind through the engine session, which
  // comes with its own issue; they keep no link yet.
  (void)kind, (void)result;
}

void CSimIF::DeleteRunSessions() {
  // Frees the sessions from newest to oldest but leaves their slots in the list as null, so
  // session indices do not shift. Code that walks m_sessions must therefore check for null.
  for (auto it = m_sessions.rbegin(); it != m_sessions.rend(); ++it) it->reset();
}

void CSimIF::DeleteDisplaySessions() {
  // m_sessions and m_displaySessions are parallel lists and must lose the same index together.
  // Going backwards keeps the indices still to be visited valid: with sessions 1 and 3 marked out
  // of 0 to 3, 3 goes first, then 1, and the old 2 ends up at 1.
  for (std::size_t i = m_sessions.size(); i-- > 0;) {
    if (!m_displaySessions[i] || !m_sessions[i]) continue;
    CRunSession* session = m_sessions[i].get();
    for (int d = 0; d < session->GetDocCount(); ++d) {
      CSimResParent* doc = session->GetDoc(d);
      if (!doc) continue;
      doc->m_sessionCleared = 1;
      // A kept document stays in m_resultsDocs after its session is gone. For the others the entry
      // is erased first and then the reference that AddSimResParent took is given back.
      if (!doc->m_keep) {
        auto it = std::find(m_resultsDocs.begin(), m_resultsDocs.end(), doc);
        if (it != m_resultsDocs.end()) {
          m_resultsDocs.erase(it);
          doc->Release();
        }
      }
    }
    m_sessions.erase(m_sessions.begin() + static_cast<std::ptrdiff_t>(i));
    m_displaySessions.erase(m_displaySessions.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void CSimIF::SetSessionResultsState(bool discard) {
  for (auto it = m_sessions.rbegin(); it != m_sessions.rend(); ++it) {
    CRunSession* session = it->get();
    if (!session) continue;
    for (int d = 0; d < session->GetDocCount(); ++d) {
      CSimResParent* doc = session->GetDoc(d);
      if (!doc) continue;
      doc->m_sessionCleared = discard ? 1 : 0;
      // Kept documents keep their place; the others leave the session, which releases them.
      if (!doc->m_keep) session->RemoveSimResParent(doc, true);
    }
  }
}

TQVSignal* CSimIF::GetResultSignal(CSimResParent* doc, std::string_view name) {
  ZX_ASSERT(doc && doc->GetSimResult());  // simResult
  if (!doc || !doc->GetSimResult()) return nullptr;
  CSimulationResult* result = doc->GetSimResult();
  const CString lower = platform::AsciiLower(name);
  // Lookup and creation both use the lower-case name, so "V(Out)" and "v(out)" lead to the same
  // signal. A missing signal is created as neither primitive nor meter, under the document's run
  // index.
  if (TQVSignal* found = result->FindSignal(lower)) return found;
  return result->FindOrCreateSignal(lower, lower, 0, false, false, doc->m_runIndex);
}

namespace {
CSimulationResult* SessionResult(const CRunSession* session, int kind) {
  return session ? session->GetResult(kind) : nullptr;
}
}  // namespace

void CSimIF::RemoveEmptySignals(int kind, int sessionIndex) {
  CSimulationResult* result = SessionResult(GetSession(sessionIndex), kind);
  if (!result) return;
  TQVSignal* index = result->GetIndexSignal();
  // Without any index value the run has delivered no data. Going on would then delete the other
  // signals just because they are still empty, so the result is left as it is.
  if (!index || index->GetLength() < 1) return;
  // Counts down because Delete moves the later entries forward. The signal leaves the array before
  // the array's reference is released.
  for (int i = result->m_signals.Count() - 1; i >= 0; --i) {
    TQVSignal* s = result->m_signals.Get(i);
    if (!s || s == index) continue;
    if (!s->GetData() || s->GetLength() == 0) {
      result->m_signals.Delete(i);
      s->Release();
    }
  }
  // The name maps store signal ids, so after the deletions they have to be built anew.
  result->RebuildNameMaps();
}

void CSimIF::PadSignals(int kind, int sessionIndex, int length) {
  if (length <= 0) return;
  CSimulationResult* result = SessionResult(GetSession(sessionIndex), kind);
  if (!result) return;
  // Repeats the last value of each displayed signal until it has the wanted length. With length 5
  // and three values ending in 2.5, positions 3 and 4 become 2.5. Longer signals are not cut, and
  // hidden ones are not touched.
  for (TQVSignal* s : result->m_signals) {
    if (!s || !s->display) continue;
    const bool complex = s->IsComplex != 0;
    int n = s->GetLength();
    if (n <= 0) continue;  // nothing to pad from
    const double re = s->GetReal(n - 1);
    const double im = complex ? s->GetImag(n - 1) : 0.0;
    for (; n < length; ++n) {
      // A complex value is written at position n, while a real one is appended; as n starts at the
      // signal's length, both end up in the same place.
      if (complex)
        s->SetComplexAt(re, im, n);
      else
        s->AddReal(re);
    }
  }
}

// ---------------------------------------------------------------- result views

void CSimIF::OpenResultViews(CSimResParent* doc, int kind, int sessionIndex, int flag) {
  ZX_ASSERT(doc);  // simResDoc
  if (!doc) return;
  m_latestKind = static_cast<std::uint8_t>(kind);
  m_latestSession = static_cast<std::int16_t>(sessionIndex);
  if (m_app && m_project) m_app->resultTitle = m_project->GetTitle();
  CSimulation* a = GetAnalysis(kind);
  // This kind takes its graph and table choices from m_tran, and the copy overwrites its own
  // choices on every call, before they are read below.
  if (kind == 19 && a) {
    a->m_outputs.DisplayGraph = m_tran->m_outputs.DisplayGraph;
    a->m_outputs.DisplayTable = m_tran->m_outputs.DisplayTable;
  }
  const int mode = GetRunMode();
  if (a) {
    const AnalysisOutputSettings& o = a->m_outputs;
    CSimulationResult* result = doc->GetSimResult();
    // The sweep test comes first, so it decides when both flags are set. The view types passed on
    // are 0 for a graph, 4 for a table, 3 for a histogram and 6 for a 3-D graph.
    if (m_sweepRun) {
      if (o.DisplayGraphSweep) OpenResultView(doc, kind, sessionIndex, flag, 0, mode);
      if (o.DisplayTableSweep) OpenResultView(doc, kind, sessionIndex, flag, 4, mode);
      if (o.DisplayGraphSweep3D) OpenResultView(doc, kind, sessionIndex, flag, 6, mode);
    } else if (m_monteCarloRun) {
      if (o.DisplayGraphMC) OpenResultView(doc, kind, sessionIndex, flag, 0, mode);
      if (o.DisplayTableMC) OpenResultView(doc, kind, sessionIndex, flag, 4, mode);
      if (o.DisplayGraphHistogram) OpenResultView(doc, kind, sessionIndex, flag, 3, mode);
    } else {
      // A netlist's results get their vectors with the run's first data, and so do those of an
      // analysis that reads no circuit variables (noise, transfer function, sensitivity,
      // pole-zero): their views open before that.
      const bool filled =
          result && (result->GetSignalCount() > 0 || !o.useCircuitVariables ||
                     (m_project && m_project->IsNetlistProject()));
      const bool hasTable = filled;
      // The result's own flag: the integrated noise shares the noise analysis, whose noise
      // density is a graph, but its totals are one value each.
      const bool hasGraph = filled && a->isGraphable && result->m_plots;
      // A display run suppresses the table but not the graph.
      if (!m_displayRun && hasTable && o.DisplayTable)
        OpenResultView(doc, kind, sessionIndex, flag, 4, mode);
      if (hasGraph && o.DisplayGraph) OpenResultView(doc, kind, sessionIndex, flag, 0, mode);
    }
  }
  // A document that has not joined a session yet, such as one made while the index gave none, is
  // added now. The check on its own session prevents a second entry.
  if (CRunSession* session = GetSession(sessionIndex); session && !doc->GetRunSession())
    session->AddSimResParent(doc);
}

CResultGraphDoc* CSimIF::OpenResultView(CSimResParent* doc, int kind, int sessionIndex, int flag,
                                        int graphType, int runMode) {
  (void)flag;
  CRunSession* session = GetSession(sessionIndex);
  ZX_ASSERT(session);  // currentRun
  ZX_ASSERT(doc);      // simResDoc
  // Gives one view per kind, graph type and run mode in a session: a repeated call returns the
  // graph already open. A view left by another session is replaced or kept beside the new one, as
  // the analysis settings choose.
  if (!session || !doc || !m_graphs) return nullptr;
  ResultView* existing = nullptr;
  // Searches from the newest record, since kept views leave several records with the same key and
  // the latest one is the one to reuse.
  for (auto it = m_views.rbegin(); it != m_views.rend(); ++it)
    if (it->kind == kind && it->graphType == graphType && it->subtype == runMode) {
      existing = &*it;
      break;
    }
  if (existing && existing->sessionIndex == sessionIndex) return existing->graph;
  CSimulation* a = GetAnalysis(kind);
  bool keep = false;
  // The two 3-D cases have to come before the plain run mode tests, which would match them too.
  // Type 6 in mode 2 reads KeepExistingSweep3D, while type 0 in mode 2 reads KeepExistingSweep.
  // Without an analysis the old view is replaced.
  if (a) {
    const AnalysisOutputSettings& o = a->m_outputs;
    // A 3-D graph follows the Tests page's 3-D choice of its run mode.
    if (graphType == 3)
      keep = o.KeepExistingMCHist;
    else if (graphType == 6 && runMode == 2)
      keep = o.KeepExistingSweep3D;
    else if (graphType == 6 && runMode == 3)
      keep = o.KeepExistingMC3D;
    else if (runMode == 2)
      keep = o.KeepExistingSweep;
    else if (runMode == 3)
      keep = o.KeepExistingMC;
    else
      keep = o.KeepExisting || o.addToExisting;
  }
  // Created before the old view is touched, so a failure here leaves the old view and its record
  // intact.
  CResultGraphDoc* graph = m_graphs->CreateGraphDoc(kind, graphType, runMode);
  if (!graph) return nullptr;
  if (!existing || keep) {
    m_graphs->OpenWindow(graph, graphType);
  } else {
    // The pointer is copied out first because existing points into m_views and is invalid after
    // the erase.
    CResultGraphDoc* old = existing->graph;
    m_views.erase(m_views.begin() + (existing - m_views.data()));
    // The old view's look outlives it as the template of its kind, type and run mode.
    if (TemplateIndex(kind, graphType, runMode) < 0) CreateGraphDocFromTemplate(old);
    m_graphs->ReuseWindow(old, graph);
  }
  // The template's look is applied before the results are attached and shown.
  if (CResultGraphDoc* t = FindGraphTemplate(kind, graphType, runMode)) CopyGraphTemplate(t, graph);
  graph->SetSimResParent(doc);
  m_views.push_back({graph, kind, graphType, runMode, sessionIndex});
  m_graphs->ShowResults(graph);
  return graph;
}

// Drops the record and does not free the graph. Without this call OpenResultView could still
// return or reuse a graph that has gone away.
void CSimIF::ForgetResultView(const CResultGraphDoc* graph) {
  std::erase_if(m_views, [&](const ResultView& v) { return v.graph == graph; });
}

}  // namespace zantrax
