/*
 * Lets a circuit project drive simulation runs through CSimIF. CircuitProjectSimIF holds the
 * project pointer, and its nested Project view answers the base class's questions about netlist,
 * names, schematics and log straight from that project's fields. Pause state is kept in the
 * project too: the view's Record and Clear methods write it, and EndPausedSweep reads it to finish
 * a suspended series. The view uses the project pointer without testing it, so the view is handed
 * to the base class only while a project is set. InstallProjectSimIF registers the factory that
 * creates these objects.
 */
#include "ProjectSimIfBinding.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/Text.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/NetlistDoc.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

// The base class is given a null project because base classes are constructed before members, so
// m_projectView does not exist yet at that point. The body hands the view over once it does.
CircuitProjectSimIF::CircuitProjectSimIF(CCircuitProject* project, SimIfApp* app,
                                         SimIfEngine* engine, SimIfGraphFactory* graphs)
    : CSimIF(nullptr, app, engine, graphs),
      m_circuit(project),
      m_runSetup(*this, m_projectView, &m_instrumentsView, app, engine) {
  if (m_circuit) CSimIF::SetProject(&m_projectView);
  BindRunSetup();
}

// The run setup gets the addresses of two fields inside the circuit, so this must run again
// whenever m_circuit changes; otherwise it would go on using the previous project's fields. Both
// callers set m_circuit first.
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
  // Only a run whose session still delivers its end discards its results there; a session
  // already stopped delivers nothing, and the mark would discard the next run's results.
  m_resetRun = GetSimIfApp() && GetSimIfApp()->HasLiveSession();
  if (m_circuit) m_circuit->m_runState = 2;
}

// Gives the last value of the current result's index signal. With no result, no index signal or an
// empty one it returns false and leaves value untouched.
bool CircuitProjectSimIF::CurrentResultLastIndex(double& value) {
  CSimulationResult* result = GetCurrentResult();
  TQVSignal* index = result ? result->GetIndexSignal() : nullptr;
  const int n = index ? index->GetLength() : 0;
  if (n <= 0) return false;
  value = index->GetReal(n - 1);
  return true;
}

// An option's stored text counts only when it is marked as given; an option that is unknown or not
// given yields the default text for the keyword.
CString CircuitProjectSimIF::InterfaceOptionText(std::string_view keyword) {
  const CValue* v = FindOption(keyword);
  return v && v->m_given ? v->m_text : GetOptionDefaultText(keyword);
}

namespace {

// The folder a netlist's relative file names are read from: the netlist file's, else the
// project file's; empty when neither is known.
std::filesystem::path DeckFolder(const CNetlistDoc* netlist, const CCircuitProject& project) {
  // The first non-empty path wins, in the order listed. A path without a folder, such as
  // "amp.cir", gives an empty parent path, which ResolveDeckFiles treats like an unknown folder.
  for (const CString& file :
       {netlist ? netlist->m_netlistPath : CString(), project.m_netlistPath, project.GetPathName()})
    if (!file.empty()) return std::filesystem::path(std::string(file)).parent_path();
  return {};
}

// Each ".include", ".inc" and ".lib <file> <section>" line naming a relative file names it
// within folder instead: the engine reads the deck as text, from a folder of its own.
CString ResolveDeckFiles(const CString& deck, const std::filesystem::path& folder) {
  if (folder.empty()) return deck;
  const std::string text(deck);
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The end lies one past the newline, so each line keeps its own terminator and unchanged lines
    // are copied back exactly. A last line without a newline runs to the end of the text.
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string line = text.substr(start, end - start);
    start = end;
    const std::string_view t = platform::Trim(line);
    const std::size_t wordEnd = t.find_first_of(" \t");
    const std::string keyword = platform::AsciiLower(t.substr(0, wordEnd));
    // A trimmed line without a blank is a single word and so names no file; it passes through like
    // any other statement.
    if (wordEnd == std::string_view::npos ||
        (keyword != ".include" && keyword != ".inc" && keyword != ".lib")) {
      out += line;
      continue;
    }
    std::string_view rest = platform::Trim(t.substr(wordEnd));
    std::string name;
    std::string_view tail;
    // A quoted name may contain blanks and ends at the next mark of the same kind. If that mark is
    // missing, the line is left as it stands.
    if (!rest.empty() && (rest[0] == '"' || rest[0] == '\'')) {
      const std::size_t close = rest.find(rest[0], 1);
      if (close == std::string_view::npos) {
        out += line;
        continue;
      }
      name = std::string(rest.substr(1, close - 1));
      tail = rest.substr(close + 1);
    } else {
      const std::size_t nameEnd = rest.find_first_of(" \t");
      name = std::string(rest.substr(0, nameEnd));
      tail = nameEnd == std::string_view::npos ? std::string_view() : rest.substr(nameEnd);
    }
    // A ".lib" with a section name alone opens a section; a name of its own stays as written.
    const bool libSection = keyword == ".lib" && platform::Trim(tail).empty();
    // Names starting with '~' and absolute paths do not depend on the deck's folder, so they are
    // not joined to it.
    if (name.empty() || libSection || name[0] == '~' || std::filesystem::path(name).is_absolute()) {
      out += line;
      continue;
    }
    // Only the line ending is taken from the original line, so "\r\n" survives; leading blanks are
    // dropped. With folder /work/amp, the line ".lib ../models/bjt.lib tt" becomes ".lib
    // "/work/models/bjt.lib" tt". The result is quoted because the folder may contain blanks, and
    // ".." is folded by text alone, without looking at the disk.
    const std::size_t lineEnd = line.find_last_not_of("\r\n");
    out += std::string(t.substr(0, wordEnd)) + " \"" + (folder / name).lexically_normal().string() +
           "\"" + std::string(platform::Trim(tail).empty() ? "" : " ") +
           std::string(platform::Trim(tail)) + line.substr(lineEnd + 1);
  }
  return out;
}

}  // namespace

// The cast gives null both when there is no netlist document and when it is of another type; the
// text stored in the project is used then. Either way the relative file names are resolved before
// the deck is handed out.
CString CircuitProjectSimIF::Project::TakeNetlistText() {
  auto* netlist = dynamic_cast<CNetlistDoc*>(m_owner.m_circuit->GetNetlistDocument());
  const std::filesystem::path folder = DeckFolder(netlist, *m_owner.m_circuit);
  if (!netlist) return ResolveDeckFiles(m_owner.m_circuit->m_netlistText, folder);
  netlist->ReadPrintPlotLines();
  return ResolveDeckFiles(netlist->GetText(), folder);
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
  // The signals of the deck's nodes are their voltages.
  std::vector<CString> voltages;
  // A node "out" is listed as "v(out)".
  for (const CString& node : ListOf(names)) voltages.push_back("v(" + node + ")");
  return voltages;
}

std::vector<CString> CircuitProjectSimIF::Project::GetNetlistAmmeters() {
  auto* netlist = dynamic_cast<CNetlistDoc*>(m_owner.m_circuit->GetNetlistDocument());
  return netlist ? ListOf(netlist->m_ammeterNames) : std::vector<CString>{};
}

std::vector<NetlistVoltmeter> CircuitProjectSimIF::Project::GetNetlistVoltmeters() {
  auto* netlist = dynamic_cast<CNetlistDoc*>(m_owner.m_circuit->GetNetlistDocument());
  if (!netlist) return {};
  std::vector<NetlistVoltmeter> meters;
  // The three arrays are parallel, one entry per meter, so the shortest sets the count: sizes 3, 3
  // and 2 give two meters and no read past an end.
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
  // Looking up a document for the first time inserts an empty entry, which is then filled; later
  // calls return the same view. The map owns the views, so callers must not delete the pointer.
  std::unique_ptr<Schematic>& view = m_schematics[doc];
  if (!view) view = std::make_unique<Schematic>(*doc, *m_owner.m_circuit);
  return view.get();
}

bool CircuitProjectSimIF::Project::HasNodeName(std::string_view name) {
  // Node 0 is the ground of a SPICE deck and is accepted without consulting the project's nets.
  // Other names are looked up in lower case after the nets are refreshed, so "OUT" and "out" give
  // the same answer.
  if (name == "0") return true;
  CCircuitProject* p = m_owner.m_circuit;
  p->RefreshNets();
  return !name.empty() && p->m_netRefs.contains(platform::AsciiLower(name));
}

bool CircuitProjectSimIF::Project::HasPartName(std::string_view name) {
  CCircuitProject* p = m_owner.m_circuit;
  (void)p->FindDuplicatePartNames();  // only the list it rebuilds is wanted here
  return !name.empty() && p->m_partRefs.contains(platform::AsciiLower(name));
}

void CircuitProjectSimIF::Project::AddLogLine(std::string_view text) {
  CCircuitProject* p = m_owner.m_circuit;
  if (!p->m_logDoc) p->CreateLogWindow(false);
  // Tested again because creating the window may still leave no log document; the line is then
  // dropped.
  if (p->m_logDoc) p->m_logDoc->AddLine(text);
}

// A new run's log starts empty, with the line given when there is one, so that what it holds
// is that run's.
void CircuitProjectSimIF::Project::ClearLog(std::string_view firstLine) {
  CTextDoc* log = m_owner.m_circuit->m_logDoc;
  // No log is created here, so without one firstLine is not written either. AddLogLine is the
  // method that opens the window.
  if (!log) return;
  log->SelectAll();
  log->ClearSelection();
  if (!firstLine.empty()) log->AddLine(firstLine);
}

void CircuitProjectSimIF::Project::PrepareDisplays(bool clearStates) {
  CCircuitProject* p = m_owner.m_circuit;
  p->RebuildAllMeters();
  p->PushDisplayStatus(clearStates);
}

// Outside a sweep, slot 0 is read; in a sweep, the slot equals the number of sweep indices, so a
// count of 2 reads m_runIndices[2]. The stored value may be negative even when this returns true,
// unlike in RunIndexOfLevel.
bool CircuitProjectSimIF::SweepLevelRunIndex(int& index) const {
  const int level = IsSweepRun() ? GetSweepIndexCount() : 0;
  if (level < 0 || level >= kRunIndexCount) return false;
  index = m_runIndices[static_cast<std::size_t>(level)];
  return true;
}

bool CircuitProjectSimIF::RunIndexOfLevel(int level, int& index) const {
  if (level < 0 || level >= kRunIndexCount) return false;
  index = m_runIndices[static_cast<std::size_t>(level)];
  // A negative entry means the level has no run index. The value has already been written to index
  // by then, so callers must go by the return value.
  return index >= 0;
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

// Resumes a series only if it reports itself as in progress; an analysis that is not a CSimulation
// is ignored. The analysis is made the project's current one before it runs.
void CircuitProjectSimIF::ContinueSeries(CSimulationBase* analysis, bool monteCarlo) {
  auto* series = dynamic_cast<CSimulation*>(analysis);
  if (!series || !m_circuit) return;
  if (monteCarlo) {
    if (!series->MonteCarloInProgress()) return;
    m_projectView.SetCurrentAnalysis(series);
    series->RunMonteCarlo(m_projectView, 1);
    return;
  }
  if (!series->SweepInProgress()) return;
  m_projectView.SetCurrentAnalysis(series);
  series->RunSweep(m_projectView, 1);
}

void CircuitProjectSimIF::EndPausedSweep() {
  if (!m_circuit) return;
  // Monte Carlo and sweep pauses share m_sweepAnalysis. Clearing the Monte Carlo pause leaves that
  // pointer alone, so the sweep part below can still use it. Each pause is cleared even if the
  // analysis cannot be ended, so that it is not left marked as paused.
  if (m_circuit->m_pausedMonteCarlo) {
    if (auto* series = dynamic_cast<CSimulation*>(m_circuit->m_sweepAnalysis))
      series->EndMonteCarlo(m_projectView);
    m_projectView.ClearMonteCarloPause();
  }
  if (!m_circuit->m_pausedSweep) return;
  if (auto* sweep = dynamic_cast<CSimulation*>(m_circuit->m_sweepAnalysis))
    sweep->EndSweep(m_projectView);
  // A paused sweep whose analysis is gone has nothing left to end.
  m_projectView.ClearSweepPause();
}

void CircuitProjectSimIF::Project::RefreshSignalInGraphs(TQVSignal* signal) {
  if (signal) m_owner.m_circuit->RefreshSignalInGraphs(signal->GetResult(), signal, false);
}

void CircuitProjectSimIF::Project::RefreshResultsTree() {
  if (AppServices* app = App())
    if (CCircuitWorkspace* workspace = app->GetWorkspace()) workspace->RefreshTree();
}

void CircuitProjectSimIF::Project::RecordSweepPause(const SweepPause& pause) {
  CCircuitProject* p = m_owner.m_circuit;
  p->m_pausedSweep = true;
  p->m_sweepAnalysis = pause.analysis;
  p->m_pausedSweepLevel = pause.level;
  // The copy is not bounded by the destination, so m_sweepSavedIndex must have room for every
  // entry of savedIndex.
  std::copy(pause.savedIndex.begin(), pause.savedIndex.end(), p->m_sweepSavedIndex.begin());
  p->m_pausedSweepResult = pause.result;
}

void CircuitProjectSimIF::Project::ClearSweepPause() {
  CCircuitProject* p = m_owner.m_circuit;
  p->m_pausedSweep = false;
  p->m_pausedSweepLevel = -1;
  // -1 stands for no saved index, as it does for the level above and for the Monte Carlo run; 0
  // would read as a real position.
  p->m_sweepSavedIndex.fill(-1);
  p->m_pausedSweepResult = nullptr;
}

void CircuitProjectSimIF::Project::RecordMonteCarloPause(CSimulation* analysis, int run,
                                                         CSimulationResult* result) {
  CCircuitProject* p = m_owner.m_circuit;
  p->m_pausedMonteCarlo = true;
  p->m_sweepAnalysis = analysis;
  p->m_monteCarloSavedRun = run;
  p->m_pausedMonteCarloResult = result;
}

void CircuitProjectSimIF::Project::ClearMonteCarloPause() {
  CCircuitProject* p = m_owner.m_circuit;
  p->m_pausedMonteCarlo = false;
  p->m_monteCarloSavedRun = -1;
  p->m_pausedMonteCarloResult = nullptr;
}

void CircuitProjectSimIF::Project::FillHistogramView(CResultGraphDoc* view, CSimResParent* doc) {
  if (view && doc) BuildMetaPlots(m_owner.m_sessionView, doc, view->AsSessionGraph());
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
  // The lambda copies the three pointers, not the objects, so app, engine and graphs must outlive
  // every interface made through it. Each call returns a newly allocated object that is not
  // tracked here.
  ProjectsContext::Get().makeSimIF = [app, engine,
                                      graphs](CCircuitProject* project) -> ProjectSimIF* {
    return new CircuitProjectSimIF(project, app, engine, graphs);
  };
}

}  // namespace zantrax
