/*
 * Groups the result documents of one run and passes incoming values to the result of the matching
 * kind. Each list entry holds one reference to its document, and the document points back through
 * m_session. Removed entries are set to null instead of erased, so the indices given out by
 * AddSimResParent stay valid and every walk has to skip nulls.
 */
#include "zantrax/results/RunSession.h"

#include <algorithm>

#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

CRunSession::CRunSession(std::unique_ptr<RunStartTime> startTime, CResultSimIF* owner,
                         bool fromRunner)
    : m_fromRunner(fromRunner ? 1 : 0), m_owner(owner), m_startTime(std::move(startTime)) {}

CRunSession::~CRunSession() {
  m_startTime.reset();
  // Graphs of this session are closed first, while its documents are still there.
  if (CResultApp* app = ResultsContext::Get().app; app && app->HasWorkspace())
    app->CloseSessionGraphs(this);
  // Work on the list as it stands: a document released here may call back into
  // RemoveSimResParent, which only empties entries.
  for (std::size_t i = 0; i < m_docs.size(); ++i) {
    CSimResParent* doc = m_docs[i];
    if (!doc) continue;
    // Entry and back link are cleared before Release, so a document that dies here no longer calls
    // back into this session.
    m_docs[i] = nullptr;
    doc->m_session = nullptr;
    doc->m_runIndex = -1;
    doc->Release();
  }
  m_docs.clear();
}

int CRunSession::AddSimResParent(CSimResParent* doc) {
  if (!doc) return -1;
  m_docs.push_back(doc);
  doc->Retain();
  doc->m_session = this;
  return static_cast<int>(m_docs.size()) - 1;
}

CSimResParent* CRunSession::GetDoc(int index) const {
  if (index < 0 || index >= GetDocCount()) return nullptr;
  return m_docs[static_cast<std::size_t>(index)];
}

// Searches from the newest document back, so a later result of the same kind hides earlier ones.
// Results with m_sweepContainer set are passed over.
CSimulationResult* CRunSession::GetResult(int kind) const {
  for (auto it = m_docs.rbegin(); it != m_docs.rend(); ++it) {
    CSimResParent* doc = *it;
    if (!doc || doc->m_kind != kind) continue;
    CSimulationResult* result = doc->GetSimResult();
    if (result && !result->m_sweepContainer) return result;
  }
  return nullptr;
}

// A value for a kind without a result is dropped silently.
void CRunSession::SetRealValue(int kind, const CString& name, double value, int index) {
  if (CSimulationResult* result = GetResult(kind)) result->SetValueBySpiceName(name, value, index);
}

void CRunSession::SetComplexValue(int kind, const CString& name, double re, double im, int index) {
  if (CSimulationResult* result = GetResult(kind)) result->SetComplexValue(name, re, im, index);
}

bool CRunSession::Contains(const CSimResParent* doc) const {
  return doc && std::find(m_docs.begin(), m_docs.end(), doc) != m_docs.end();
}

// A document being destroyed passes release as false, since its references no longer count.
void CRunSession::RemoveSimResParent(CSimResParent* doc, bool release) {
  if (!doc) return;
  int entries = 0;
  for (CSimResParent*& entry : m_docs) {
    if (entry != doc) continue;
    entry = nullptr;
    ++entries;
  }
  if (entries == 0) return;
  if (doc->m_session == this) doc->m_session = nullptr;
  // One Release per emptied entry, because a document added twice was retained twice. The last one
  // may delete it, so doc is not touched afterwards.
  if (release)
    for (int i = 0; i < entries; ++i) doc->Release();
}

}  // namespace zantrax
