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
  if (!container) return nullptr;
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

bool FakeSessionProject::GraphUsesVector(int, int, const CString& name) const {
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
