/*
 * Keeps each document, graph and signal the session asks for, so that a test can look at them
 * afterwards. New results documents go into a run session and the project, or into a container
 * document, and also into the made list. Graph and template requests are noted before they are
 * answered, so refused ones are seen too. Graphs hold a reference on each signal given to them
 * until they are destroyed.
 */
#include "zantrax/results/testing/FakeSession.h"

#include <algorithm>

#include "platform/Text.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax::testing {

FakeSessionSimIF::FakeSessionSimIF() = default;

CRunSession* FakeSessionSimIF::GetRunSession(int index) const {
  if (index < 0 || index >= GetRunSessionCount()) return nullptr;
  return simIF.runSessions[static_cast<std::size_t>(index)].get();
}

void FakeSessionSimIF::AddRunSession(std::unique_ptr<CRunSession> session) {
  simIF.runSessions.push_back(std::move(session));
}

// Matches by address. Erasing the entry destroys the session, since the list owns it, so the
// caller's pointer must not be used afterwards; a session that is not listed changes nothing.
void FakeSessionSimIF::DeleteRunSession(CRunSession* session) {
  auto& list = simIF.runSessions;
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const auto& s) { return s.get() == session; }),
      list.end());
}

CSimResParent* FakeSessionSimIF::NewSimResParent(int kind, int sessionIndex, bool) {
  auto* doc = new CSimResParent(kind, sessionIndex, 0, simIF.GetSimulation(kind), &simIF);
  doc->m_name = doc->GetSimResult()->GetTypeName();
  if (CRunSession* session = GetRunSession(sessionIndex)) session->AddSimResParent(doc);
  if (project) project->AddSimResParent(doc);
  doc->m_kind = static_cast<std::uint8_t>(kind);
  made.push_back(doc);
  return doc;
}

CSimResParent* FakeSessionSimIF::NewSimResParentForRun(int kind, CSimResParent* container, int,
                                                       bool) {
  // Checked before the allocation, so a call without a container makes nothing and leaves the made
  // list as it was.
  if (!container) return nullptr;
  // The run index comes from the runIndex field; the session index passed by the caller is
  // ignored.
  auto* doc = new CSimResParent(kind, runIndex, 0, simIF.GetSimulation(kind), &simIF);
  container->AddChild(doc);
  doc->m_kind = static_cast<std::uint8_t>(kind);
  made.push_back(doc);
  return doc;
}

CSimulationResult* FakeSessionSimIF::GetLatestResult(int kind) const {
  const int n = GetRunSessionCount();
  return n > 0 ? GetRunSession(n - 1)->GetResult(kind) : nullptr;
}

TQVSignal* FakeSessionSimIF::CreateSignalForVector(CSimulationResult* result, const CString& name) {
  const CString lower = platform::AsciiLower(name);
  return result ? result->FindOrCreateSignal(lower, lower, 0, true, false, runIndex) : nullptr;
}

// Gives back the one reference that AddSignal or AppendPlot took for each entry. A signal entered
// twice was retained twice and is released twice.
FakeSessionGraph::~FakeSessionGraph() {
  for (Added& a : added) a.signal->Release();
  for (auto& [key, plot] : appended) plot->Release();
}

// Copies nothing: the target is only noted, and its settings stay as they were.
void FakeSessionGraph::CopySettingsTo(CSessionGraph& graph) { settingsTo.push_back(&graph); }

CSimulationResult* FakeSessionGraph::GetSimulationResult() const {
  return boundDoc ? boundDoc->GetSimResult() : nullptr;
}

TQVSignal* FakeSessionGraph::AddSignal(TQVSignal* signal, const CString& name, bool isIndexSignal,
                                       bool withIndexSignal, bool warnDuplicate) {
  if (!signal) return nullptr;
  signal->Retain();
  added.push_back({signal, name, {isIndexSignal, withIndexSignal, warnDuplicate}});
  return signal;
}

void FakeSessionGraph::CopyPlotsTo(CSessionGraph& graph) { plotsTo.push_back(&graph); }

std::vector<TQVSignal*> FakeSessionGraph::GetPlots() const {
  std::vector<TQVSignal*> plots;
  for (const Added& a : added) plots.push_back(a.signal);
  for (const auto& [key, plot] : appended) plots.push_back(plot);
  return plots;
}

// Compares full titles without regard to case, in the order of GetPlots, and the first match wins.
// The name given to AddSignal and the key given to AppendPlot play no part.
TQVSignal* FakeSessionGraph::FindSignal(const CString& title) {
  for (const Added& a : added)
    if (platform::IEquals(a.signal->GetFullTitle(), title)) return a.signal;
  for (const auto& [key, plot] : appended)
    if (platform::IEquals(plot->GetFullTitle(), title)) return plot;
  return nullptr;
}

int FakeSessionGraph::AppendPlot(TQVSignal* plot, const CString& key) {
  plot->Retain();
  appended.emplace_back(key, plot);
  // The plot's position in GetPlots, where added signals come first: with two added and this the
  // first appended, 2 + 1 - 1 = 2. A later AddSignal shifts it by one.
  return static_cast<int>(added.size() + appended.size()) - 1;
}

CSessionGraph* FakeSessionSimIF::CreateGraphDoc(CSimResParent* doc, int kind, int sessionIndex,
                                                int flag, int view, int metaType) {
  graphRequests.push_back({doc, kind, sessionIndex, flag, view, metaType});
  if (!makeGraphs) return nullptr;
  graphs.push_back(std::make_unique<FakeSessionGraph>(view));
  return graphs.back().get();
}

CSessionGraph* FakeSessionSimIF::FindGraphTemplate(int kind, int graphType, int metaType) {
  templateRequests.push_back({kind, graphType, metaType});
  // Uses find rather than the index operator, which would insert an empty entry for each miss.
  auto it = templates.find({kind, graphType, metaType});
  return it == templates.end() ? nullptr : it->second.get();
}

bool FakeSessionProject::GraphUsesVector(int, int, const CString& name) const {
  // Only the asked name is lowered, so "Out" finds an entry "out", but an entry "Out" is never
  // found.
  const std::string lower = platform::AsciiLower(name);
  return std::find(graphedVectors.begin(), graphedVectors.end(), lower) != graphedVectors.end();
}

bool FakeSessionProject::IsDigitalNodeName(const CString& lowerName) const {
  return std::find(digitalNodeNames.begin(), digitalNodeNames.end(), lowerName) !=
         digitalNodeNames.end();
}

void FakeSessionProject::SetWireValueDuringRun(const CString& name, int value, int strength) {
  for (int control = 0; control < schematicControls; ++control)
    wireValues.push_back({control, name, value, strength});
}

int FakeSessionProject::Count(ProjectOp op) const {
  return static_cast<int>(std::count(ops.begin(), ops.end(), op));
}

}  // namespace zantrax::testing
