#include "ProjectSimIfBinding.h"

#include <algorithm>

#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/NetlistDoc.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

CircuitProjectSimIF::CircuitProjectSimIF(CCircuitProject* project, SimIfApp* app,
                                         SimIfEngine* engine, SimIfGraphFactory* graphs)
    : CSimIF(nullptr, app, engine, graphs),
      m_circuit(project),
      m_runSetup(*this, m_projectView, nullptr, app, engine) {
  if (m_circuit) CSimIF::SetProject(&m_projectView);
  BindRunSetup();
}

void CircuitProjectSimIF::BindRunSetup() {
  if (m_circuit)
    m_runSetup.BindSamplePeriod(&m_circuit->m_autoSamplePeriod, &m_circuit->m_samplePeriod);
  else
    m_runSetup.BindSamplePeriod(nullptr, nullptr);
}

CircuitProjectSimIF::~CircuitProjectSimIF() = default;

void CircuitProjectSimIF::SetProject(CCircuitProject* project) {
  m_circuit = project;
  CSimIF::SetProject(project ? &m_projectView : nullptr);
  BindRunSetup();
}

void CircuitProjectSimIF::EndInteractiveRun() {
  m_interactiveRun = false;
  m_resetRun = true;
  if (m_circuit) m_circuit->m_runState = 2;
}

bool CircuitProjectSimIF::CurrentResultLastIndex(double& value) {
  CSimulationResult* result = GetCurrentResult();
  TQVSignal* index = result ? result->GetIndexSignal() : nullptr;
  const int n = index ? index->GetLength() : 0;
  if (n <= 0) return false;
  value = index->GetReal(n - 1);
  return true;
}

CString CircuitProjectSimIF::InterfaceOptionText(std::string_view keyword) {
  const CValue* v = FindOption(keyword);
  return v && v->m_given ? v->m_text : GetOptionDefaultText(keyword);
}

CString CircuitProjectSimIF::Project::TakeNetlistText() {
  auto* netlist = dynamic_cast<CNetlistDoc*>(m_owner.m_circuit->GetNetlistDocument());
  if (!netlist) return m_owner.m_circuit->m_netlistText;
  netlist->ReadPrintPlotLines();
  return netlist->GetText();
}

const NetlistNames* CircuitProjectSimIF::Project::GetNetlistNames() {
  return dynamic_cast<CNetlistDoc*>(m_owner.m_circuit->GetNetlistDocument());
}

namespace {
std::vector<CString> ListOf(const CStringArray& array) {
  std::vector<CString> list;
  for (int i = 0; i < array.GetSize(); ++i) list.push_back(array.GetAt(i));
  return list;
}
}  // namespace

std::vector<CString> CircuitProjectSimIF::Project::GetNetlistNetNames() {
  auto* netlist = dynamic_cast<CNetlistDoc*>(m_owner.m_circuit->GetNetlistDocument());
  if (!netlist) return {};
  CStringArray names;
  netlist->GetNetNames(names);
  return ListOf(names);
}

std::vector<CString> CircuitProjectSimIF::Project::GetNetlistAmmeters() {
  auto* netlist = dynamic_cast<CNetlistDoc*>(m_owner.m_circuit->GetNetlistDocument());
  return netlist ? ListOf(netlist->m_ammeterNames) : std::vector<CString>{};
}

std::vector<NetlistVoltmeter> CircuitProjectSimIF::Project::GetNetlistVoltmeters() {
  auto* netlist = dynamic_cast<CNetlistDoc*>(m_owner.m_circuit->GetNetlistDocument());
  if (!netlist) return {};
  std::vector<NetlistVoltmeter> meters;
  const int n =
      std::min({netlist->m_voltmeterNames.GetSize(), netlist->m_voltmeterPositive.GetSize(),
                netlist->m_voltmeterReference.GetSize()});
  for (int i = 0; i < n; ++i)
    meters.push_back({netlist->m_voltmeterNames.GetAt(i), netlist->m_voltmeterPositive.GetAt(i),
                      netlist->m_voltmeterReference.GetAt(i)});
  return meters;
}

SimIfSchematic* CircuitProjectSimIF::Project::GetSchematic(int index) {
  CCktDoc* doc = m_owner.m_circuit->m_schematics.Get(index);
  if (!doc) return nullptr;
  std::unique_ptr<Schematic>& view = m_schematics[doc];
  if (!view) view = std::make_unique<Schematic>(*doc, *m_owner.m_circuit);
  return view.get();
}

void CircuitProjectSimIF::Project::AddLogLine(std::string_view text) {
  CCircuitProject* p = m_owner.m_circuit;
  if (!p->m_logDoc) p->CreateLogWindow(false);
  if (p->m_logDoc) p->m_logDoc->AddLine(text);
}

void CircuitProjectSimIF::Project::PrepareDisplays(bool clearStates) {
  CCircuitProject* p = m_owner.m_circuit;
  p->RebuildAllMeters();
  p->PushDisplayStatus(clearStates);
}

bool CircuitProjectSimIF::SweepLevelRunIndex(int& index) const {
  const int level = IsSweepRun() ? GetSweepIndexCount() : 0;
  if (level < 0 || level >= kRunIndexCount) return false;
  index = m_runIndices[static_cast<std::size_t>(level)];
  return true;
}

void CircuitProjectSimIF::CreateTemplateFromGraph(ProjectGraphDoc* graph) {
  if (graph) CreateGraphDocFromTemplate(graph->AsResultGraphDoc());
}

void CircuitProjectSimIF::CopyGraphTemplate(ProjectGraphDoc* source, ProjectGraphDoc* destination) {
  if (source && destination)
    CSimIF::CopyGraphTemplate(source->AsResultGraphDoc(), destination->AsResultGraphDoc());
}

ProjectGraphDoc* CircuitProjectSimIF::NewGraphTemplate(int kind, int graphType, int metaType) {
  return dynamic_cast<ProjectGraphDoc*>(CSimIF::NewGraphTemplate(kind, graphType, metaType));
}

std::vector<CString> CircuitProjectSimIF::OutputVectorNames() const {
  const CSimulationResult* current = GetCurrentResult();
  return current ? current->m_printNames : std::vector<CString>{};
}

int CircuitProjectSimIF::OwnIndexCount(CSimulationBase* analysis) const {
  // A scalar analysis (one value per run) adds no run index of its own.
  return analysis && analysis->m_outputs.isScalar ? 0 : 1;
}

CSimResParent* CircuitProjectSimIF::LatestResultsDoc(int kind) const {
  return FindSimResParent(kind);
}

std::vector<CString> CircuitProjectSimIF::Project::GetIncludeFiles() const {
  std::vector<CString> files;
  const CStringArray& libraries = m_owner.m_circuit->m_libraries;
  for (int i = 0; i < libraries.GetSize(); ++i) files.push_back(libraries.GetAt(i));
  return files;
}

void InstallProjectSimIF(SimIfApp* app, SimIfEngine* engine, SimIfGraphFactory* graphs) {
  ProjectsContext::Get().makeSimIF = [app, engine,
                                      graphs](CCircuitProject* project) -> ProjectSimIF* {
    return new CircuitProjectSimIF(project, app, engine, graphs);
  };
}

}  // namespace zantrax
