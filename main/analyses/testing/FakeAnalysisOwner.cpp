/*
 * Gives tests an analysis owner that holds one reference to its own transient, and a graph factory
 * that builds graphs from template records and fills them with a result's displayed signals.
 */
#include "zantrax/analyses/testing/FakeAnalysisOwner.h"
#include "zantrax/analyses/testing/FakeSimIfProject.h"
#include "zantrax/parsetree/GraphTemplateRecord.h"

namespace zantrax::testing {

FakeAnalysisOwner::FakeAnalysisOwner() {
  instrumentTransient = new CTranSweep;
  // The destructor gives back this one reference.
  instrumentTransient->Retain();
  instrumentTransient->BuildParameters();
  instrumentTransient->owner = this;
}

FakeAnalysisOwner::~FakeAnalysisOwner() { instrumentTransient->Release(); }

CString FakeAnalysisOwner::GetSpiceElementName(std::string_view name) {
  auto it = spiceNames.find(std::string(name));
  return it == spiceNames.end() ? CString(name) : CString(it->second);
}

}  // namespace zantrax::testing

namespace zantrax::testing {

CResultGraphDoc* FakeGraphFactory::MakeTemplate(GraphTemplateRecord* record) {
  if (!record) return nullptr;
  const GraphTemplateSettings& s = record->m_settings;
  CResultGraphDoc* graph = NewTemplateDoc(s.analysisKind, s.graphType, s.metaType);
  // The settings are a reference into the record, so they must be read before this Release, which
  // may end the record.
  record->Release();
  return graph;
}

}  // namespace zantrax::testing

namespace zantrax::testing {

void FakeGraphFactory::AddSignalsFromResult(CResultGraphDoc* graph, CSimResParent* doc) {
  CSimulationResult* result = doc ? doc->GetSimResult() : nullptr;
  if (!graph || !result) return;
  // Null entries and signals not marked for display are skipped; a null document, result or graph
  // adds nothing.
  for (TQVSignal* s : result->m_signals)
    if (s && s->display) graph->AddSignal(s, s->GetFullTitle());
}

}  // namespace zantrax::testing
