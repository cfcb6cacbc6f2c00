/*
 * Implements the parts of the test fakes that need more than a field access, which is mostly
 * reference counting and teardown order. Interfaces, graphs, projects and instruments take a
 * reference when they store an object and drop it on replacement or destruction. Where one object
 * points back at its holder, the back link is cut before the reference goes, since that release
 * may destroy the object. Lookups answer null, nullopt or zero for an unknown index or key.
 */
#include "zantrax/results/testing/FakeServices.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Text.h"
#include "zantrax/results/DigitalSimulationResult.h"

namespace zantrax::testing {

// ---------------------------------------------------------------- FakeAnalysis

FakeAnalysis::~FakeAnalysis() {
  if (destroyed) ++*destroyed;
}

void FakeAnalysis::Release() {
  // Counts 0 and 1 both end in deletion, so an analysis nobody retained dies on its first Release
  // and has to live on the heap.
  if (refCount > 1) {
    --refCount;
    return;
  }
  refCount = 0;
  delete this;
}

CResultAnalysis* FakeAnalysis::Clone() const {
  // The copy constructor also copies the count and the latest result, so both are reset: the clone
  // starts unowned and the caller must Retain it. The destruction counter pointer stays shared.
  auto* copy = new FakeAnalysis(*this);
  copy->refCount = 0;
  copy->latestResult = nullptr;
  return copy;
}

CString FakeAnalysis::GetParamText(int id) const {
  auto it = paramTexts.find(id);
  // The blank is there even without a text: "5" answers " 5" and an unknown id answers " ".
  return CString(" ") + (it == paramTexts.end() ? CString() : it->second);
}

double FakeAnalysis::GetParamValue(int id) const {
  auto it = paramValues.find(id);
  return it == paramValues.end() ? 0.0 : it->second;
}

// ---------------------------------------------------------------- FakeSimIF

FakeSimIF::~FakeSimIF() {
  while (!runSessions.empty()) runSessions.pop_back();
  // Preset documents go after the run sessions and before the analyses, because they were built
  // with pointers to those analyses.
  for (CSimResParent* doc : presetDocs)
    if (doc) doc->Release();
  presetDocs.clear();
  for (auto& [code, analysis] : analyses) analysis->Release();
  analyses.clear();
}

CResultAnalysis* FakeSimIF::GetSimulation(int code) {
  // Code 21 is an alias of 1, so an entry stored under 21 is not reachable here. Either code also
  // switches nestedResults on as a side effect of the lookup.
  if (code == 21) code = 1;
  auto it = analyses.find(code);
  if (it == analyses.end()) return nullptr;
  if (code == 1 && it->second) it->second->nestedResults = true;
  return it->second;
}

CSimResParent* FakeSimIF::GetPresetDoc(int code) const {
  if (code < 0 || code >= static_cast<int>(presetDocs.size())) return nullptr;
  return presetDocs[static_cast<std::size_t>(code)];
}

FakeAnalysis* FakeSimIF::SetAnalysis(int code, FakeAnalysis* analysis) {
  // Retaining first lets the same analysis be set again: its count goes 1, 2, 1 and never touches
  // zero.
  analysis->Retain();
  if (auto it = analyses.find(code); it != analyses.end()) it->second->Release();
  analyses[code] = analysis;
  return analysis;
}

void FakeSimIF::MakePresetDocs(int count) {
  for (int code = 0; code < count; ++code) {
    // The analysis is looked up now, so SetAnalysis has to run first; a code without one gets a
    // null analysis.
    auto* doc = new CSimResParent(code, 0, 0, GetSimulation(code), this);
    doc->Retain();
    presetDocs.push_back(doc);
  }
}

CRunSession* FakeSimIF::NewRunSession(bool fromRunner) {
  runSessions.push_back(std::make_unique<CRunSession>(nullptr, this, fromRunner));
  return runSessions.back().get();
}

// ---------------------------------------------------------------- FakeGraphDoc

FakeGraphDoc::~FakeGraphDoc() {
  SetSimResParent(nullptr);
  for (auto& [name, signal] : plots)
    if (signal) signal->Release();
}

TQVSignal* FakeGraphDoc::FindSignal(const CString& name) {
  for (auto& [key, signal] : plots)
    if (signal && (platform::IEquals(key, name) || platform::IEquals(signal->GetFullTitle(), name)))
      return signal;
  return nullptr;
}

void FakeGraphDoc::AddSignal(TQVSignal* signal, const CString& name) {
  if (failOnAdd) {
    if (signal && signal->GetRefCount() == 0) signal->Release();
    throw std::runtime_error("AddSignal");
  }
  // A null signal is still listed under its name, which is why the loops over plots test for null.
  if (signal) signal->Retain();
  plots.emplace_back(name, signal);
}

void FakeGraphDoc::ReplotDigitalBus(TDigitalSignal* bus) {
  replotted.push_back(bus);
  if (!restoreOnReplot || !bus) return;
  const std::string name = bus->GetTitle();
  // Indexing creates only absent entries and keeps recorded ones. Bus "d" gets "d", "d-comp" and
  // "d-mark", the keys the three series lookups use.
  for (const char* part : {"", "-comp", "-mark"}) series[name + part];
}

void FakeGraphDoc::DetachSignals() {
  ++detachCalls;
  for (auto& [name, signal] : plots)
    if (signal) signal->SetResult(nullptr);
}

void FakeGraphDoc::SetSimResParent(CSimResParent* newDoc) {
  if (newDoc == doc) return;
  if (newDoc) {
    newDoc->AddGraphDoc(this);
    newDoc->Retain();
  }
  // The new document is already held and stored before the old one is let go, so a call back into
  // this graph during that release sees the new binding.
  CSimResParent* old = doc;
  doc = newDoc;
  if (old) {
    old->RemoveGraphDoc(this);
    old->Release();
  }
}

// ---------------------------------------------------------------- FakeProject

FakeProject::~FakeProject() {
  // With the list moved away, a RemoveSimResParent call arriving during a release finds nothing
  // and cannot release twice.
  std::vector<CSimResParent*> listed = std::move(docs);
  docs.clear();
  for (CSimResParent* doc : listed) {
    if (doc->m_project == this) doc->m_project = nullptr;
    doc->Release();
  }
}

std::optional<CString> FakeProject::FindNetName(const CString& key) const {
  auto it = nets.find(key);
  if (it == nets.end()) return std::nullopt;
  return it->second;
}

CResultGraphDoc* FakeProject::GetGraphDoc(int index) const {
  if (index < 0 || index >= static_cast<int>(graphs.size())) return nullptr;
  return graphs[static_cast<std::size_t>(index)];
}

void FakeProject::AddSimResParent(CSimResParent* doc) {
  docs.push_back(doc);
  doc->Retain();
  doc->m_project = this;
}

void FakeProject::RemoveSimResParent(CSimResParent* doc) {
  auto it = std::find(docs.begin(), docs.end(), doc);
  if (it == docs.end()) return;
  docs.erase(it);
  doc->m_project = nullptr;
  doc->Release();
}

// ---------------------------------------------------------------- FakeDigitalDoc

FakeDigitalDoc::~FakeDigitalDoc() {
  if (log) {
    log->destroyed = true;
    log->parentAtDestruction = parent;
  }
  for (TQVSignal* s : signals) s->Release();
}

int FakeDigitalDoc::AddExistingSignal(TQVSignal* signal) {
  signal->Retain();
  signals.push_back(signal);
  if (log) log->added.push_back(signal);
  return static_cast<int>(signals.size()) - 1;
}

void FakeDigitalDoc::DetachSignals() {
  if (log) ++log->detachCalls;
  for (TQVSignal* s : signals) s->SetResult(nullptr);
}

// ---------------------------------------------------------------- FakeInstrument

void FakeInstrument::TakeValues(CSimulationResult* result) {
  // Taking the same result again only rereads the value. A different one is retained before EndRun
  // drops the old.
  if (result != bound) {
    if (result) result->Retain();
    EndRun();
    bound = result;
  }
  // Cleared up front, so a null result, a missing signal or an empty one leaves no value from an
  // earlier call.
  reading.reset();
  if (!bound) return;
  if (TQVSignal* s = bound->FindSignalByTitleOrSpiceName(signalName)) {
    int n = s->GetLength();
    if (n > 0) reading = s->GetReal(n - 1);
  }
}

void FakeInstrument::EndRun() {
  if (bound) bound->Release();
  bound = nullptr;
}

// ---------------------------------------------------------------- FakeApp

FakeApp::FakeApp() { ResultsContext::Get().app = this; }

FakeApp::~FakeApp() {
  // A later FakeApp may have taken the slot; destroying the earlier one must leave it installed.
  if (ResultsContext::Get().app == this) ResultsContext::Get().app = nullptr;
}

CResultProject* FakeApp::GetProject(int index) const {
  if (index < 0 || index >= static_cast<int>(projects.size())) return nullptr;
  return projects[static_cast<std::size_t>(index)];
}

}  // namespace zantrax::testing
