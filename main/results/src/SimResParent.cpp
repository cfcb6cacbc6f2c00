/*
 * Manages a result document, which is either a leaf with a simulation result and a digital
 * document, or a container of child documents. Documents are reference counted: a container
 * retains its children, while the links back to parent, session and project are plain pointers
 * that must be cleared when one side goes. The destructor does that work in a fixed order, with
 * m_destroying turning Retain and Release into no-ops so that callbacks can't delete the document
 * again.
 */
#include <algorithm>

#include "platform/Assert.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

CSimResParent::CSimResParent(int kind, int runIndex, int flag, CResultAnalysis* analysis,
                             CResultSimIF* simIF)
    : m_kind(static_cast<std::uint8_t>(kind)),
      m_analysisKind(static_cast<std::uint8_t>(kind)),
      m_simIF(simIF) {
  if (simIF) m_project = simIF->GetProject();
  // The document's single Release at destruction ends the result set, so it holds the
  // one reference.
  m_simResult = new CSimulationResult(kind, this, runIndex, flag, analysis, simIF);
  m_simResult->Retain();
  auto* digital = new CDigitalSimResDoc;
  digital->SetProject(m_project);
  SetDigitalDoc(digital);
}

// Makes a container: only this constructor sets m_hasChildren, and AddChild refuses documents
// without it.
CSimResParent::CSimResParent() : m_hasChildren(true) {}

CSimResParent::~CSimResParent() {
  // Must come first, since the steps below call into graphs, the session and the project, which
  // may retain or release this document.
  m_destroying = true;
  ZX_ASSERT(!m_simResult || (m_simResult->m_doc == this));
  if (m_digitalDoc) m_digitalDoc->DetachSignals();
  if (m_simResult) {
    // Signals can outlive the result, so their link to it is cut while the list is still intact.
    for (TQVSignal* s : m_simResult->m_signals)
      if (s) s->SetResult(nullptr);
  }
  // Graphs unbind themselves from this document; work on a copy as they call back.
  const std::vector<CResultGraphDoc*> graphs = m_graphDocs;
  for (CResultGraphDoc* graph : graphs) {
    graph->DetachSignals();
    if (m_simResult) ZX_ASSERT(m_simResult->m_doc == this);
    graph->SetSimResParent(nullptr);
  }
  for (TQVSignal* s : m_signals)
    if (s) s->Release();
  m_signals.clear();
  if (m_simResult) {
    // Someone else may still hold the result; it must not keep pointing to this document.
    m_simResult->m_doc = nullptr;
    CSimulationResult* result = m_simResult;
    m_simResult = nullptr;
    result->Release();
  }
  // Empties the session's entries without releasing them, as the document is already being
  // deleted.
  if (m_session) m_session->RemoveSimResParent(this, false);
  if (m_digitalDoc) {
    m_digitalDoc->SetParent(nullptr);
    delete m_digitalDoc;
    m_digitalDoc = nullptr;
  }
  if (m_project) m_project->RemoveSimResParent(this);
  m_graphDocs.clear();
  if (m_hasChildren) {
    // A child that outlives its container (a graph or a run session holds it) must not
    // keep a link to it.
    const std::vector<CSimResParent*> children = std::move(m_children);
    m_children.clear();
    for (CSimResParent* child : children) {
      if (!child) continue;
      if (child->m_parent == this) child->m_parent = nullptr;
      child->Release();
    }
  }
}

CSimResParent* CSimResParent::Retain() {
  if (!m_destroying) ++m_refCount;
  return this;
}

// Returns null in every case, so a caller can clear its pointer by assigning the result.
CSimResParent* CSimResParent::Release() {
  if (m_destroying) return nullptr;
  if (m_refCount > 1) {
    --m_refCount;
    return nullptr;
  }
  m_refCount = 0;
  delete this;
  return nullptr;
}

CSimResParent* CSimResParent::GetRoot() {
  CSimResParent* doc = this;
  while (doc->m_parent) doc = doc->m_parent;
  return doc;
}

CSimResParent* CSimResParent::GetChild(int index) const {
  if (!m_hasChildren || index < 0 || index >= static_cast<int>(m_children.size())) return nullptr;
  return m_children[static_cast<std::size_t>(index)];
}

// Returns the child's index, or -1 if refused. A child that already has a parent is refused, so a
// document sits in one container at most. With A holding B, adding A to B fails: the walk up from
// B meets A.
int CSimResParent::AddChild(CSimResParent* child) {
  if (!m_hasChildren || !child || child->m_parent) return -1;
  // A document may not become its own descendant: the tree walks upward without limit.
  for (CSimResParent* doc = this; doc; doc = doc->m_parent)
    if (doc == child) return -1;
  m_children.push_back(child);
  child->Retain();
  child->m_parent = this;
  return static_cast<int>(m_children.size()) - 1;
}

CResultProject* CSimResParent::GetProject() const {
  // Iterative: the parent chain is followed upward until a project is found.
  for (const CSimResParent* doc = this; doc; doc = doc->m_parent)
    if (doc->m_project) return doc->m_project;
  return nullptr;
}

// Looks only at this document's own project and does not climb to the parents as GetProject does.
CNetlistDoc* CSimResParent::GetNetlistDoc() const {
  return m_project ? m_project->GetNetlistDoc() : nullptr;
}

void CSimResParent::SetSimResult(CSimulationResult* result) {
  if (result == m_simResult) return;
  if (result) {
    // The new result is retained before the old one is released, in case letting go of the old one
    // would free the new one too.
    result->Retain();
    result->m_doc = this;
  }
  if (m_simResult) {
    if (m_simResult->m_doc == this) m_simResult->m_doc = nullptr;
    m_simResult->Release();
  }
  m_simResult = result;
}

TQVSignal* CSimResParent::FindSignal(const CString& name) const {
  return m_simResult ? m_simResult->FindSignal(name) : nullptr;
}

// Digital signals go to the digital document, the others to the simulation result. -1 means that
// the target is absent or the signal is null.
int CSimResParent::AddSignal(TQVSignal* signal) {
  if (!signal) return -1;
  if (signal->IsDigital()) return m_digitalDoc ? m_digitalDoc->AddExistingSignal(signal) : -1;
  return m_simResult ? m_simResult->AddSignal(signal) : -1;
}

// Narrows each index to 16 bits, so values above 32767 do not survive.
std::array<std::int16_t, CSimResParent::kRunIndexCount> CSimResParent::GetRunIndices16() const {
  std::array<std::int16_t, kRunIndexCount> slots;
  for (int k = 0; k < kRunIndexCount; ++k)
    slots[static_cast<std::size_t>(k)] =
        static_cast<std::int16_t>(m_runIndices[static_cast<std::size_t>(k)]);
  return slots;
}

// Takes ownership and deletes the previous document. The check for the same pointer keeps it from
// deleting the one being set.
void CSimResParent::SetDigitalDoc(CDigitalResults* doc) {
  if (doc == m_digitalDoc) return;
  if (m_digitalDoc) {
    m_digitalDoc->SetParent(nullptr);
    delete m_digitalDoc;
  }
  m_digitalDoc = doc;
  if (doc) doc->SetParent(this);
}

// Graphs are listed once and not retained, so a graph has to be removed before it goes away.
void CSimResParent::AddGraphDoc(CResultGraphDoc* graph) {
  if (graph && !HasGraphDoc(graph)) m_graphDocs.push_back(graph);
}

bool CSimResParent::HasGraphDoc(const CResultGraphDoc* graph) const {
  return std::find(m_graphDocs.begin(), m_graphDocs.end(), graph) != m_graphDocs.end();
}

void CSimResParent::RemoveGraphDoc(const CResultGraphDoc* graph) { std::erase(m_graphDocs, graph); }

}  // namespace zantrax
