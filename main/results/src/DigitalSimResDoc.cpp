/*
 * Keeps the digital signals of a result set and the template that carries their look from one run
 * to the next. The document holds a counted reference to each signal in an ordered list, where a
 * signal's id is its position, and a lower-case name map beside it serves lookups by buses. A new
 * signal goes through AddSignal, which takes over the attributes of its namesake in the project's
 * template and then announces it to the attached graph documents. Saving goes the other way: the
 * template stores copies of the signals, so later edits in the document do not reach it. List
 * slots may be null, because signals can be placed at a given index, and loops over the list have
 * to test for that.
 */
#include "zantrax/results/DigitalSimResDoc.h"

#include <algorithm>

#include "platform/Messages.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// Gives the key form of m_signalsByName; insertions and lookups must both use it, or a name
// differing in case would be missed.
CString Lower(const CString& text) {
  CString lower = text;
  lower.MakeLower();
  return lower;
}

bool SameName(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

CResultApp* App() { return ResultsContext::Get().app; }

// The copy carries what CopyAttributes hands over and has an empty change list of its own. It has
// no reference yet; Store takes the first one.
TDigitalSignal* CopyOf(const TDigitalSignal& signal) {
  auto* copy = new TDigitalSignal;
  signal.CopyAttributes(*copy);
  return copy;
}

// A gap at any link of the chain from result to parent to digital document gives null.
CDigitalSimResDoc* DigitalDocOf(const CSimulationResult* result) {
  CSimResParent* parent = result ? result->GetDoc() : nullptr;
  CDigitalResults* digital = parent ? parent->m_digitalDoc : nullptr;
  return digital ? digital->AsDigitalSimResDoc() : nullptr;
}

}  // namespace

// ---- CDigitalSimResDoc

CDigitalSimResDoc::CDigitalSimResDoc() {
  if (CResultApp* app = App()) {
    m_colors = app->GetDigitalColors();
  } else {
    m_colors = CResultApp::DefaultDigitalColors();
  }
  m_timeStep.SetReal(kDefaultTimeStep);
}

CDigitalSimResDoc::~CDigitalSimResDoc() {
  // Reset still needs m_parent and m_graphDocs, so it comes before the rest is taken apart.
  Reset();
  // The parent may have been given another digital document meanwhile; its pointer is cleared just
  // when it still leads here.
  if (m_parent && m_parent->m_digitalDoc == this) m_parent->m_digitalDoc = nullptr;
  for (TCommand* command : m_commands) delete command;
  m_commands.clear();
  for (TSigDisplay* entry : m_displays) delete entry;
  m_displays.clear();
  m_signalsByName.clear();
}

// Empties the document for a new run but keeps the attached graph documents, the colors and the
// displays.
void CDigitalSimResDoc::Reset() {
  if (m_parent) m_parent->m_runIndices.fill(-1);
  m_runIndexSlot = -1;
  m_displayTime = 0.0;
  // The list is emptied before the first Release, so code reached from a signal's teardown sees no
  // half-released entries.
  const std::vector<TDigitalSignal*> signals = std::move(m_signals);
  m_signals.clear();
  m_signalsByName.clear();
  for (TDigitalSignal* signal : signals) {
    if (!signal) continue;
    // Someone else may hold a reference and keep the signal alive, so its way back to this
    // document is cut first.
    signal->SetDoc(nullptr);
    signal->Release();
  }
  for (CResultGraphDoc* graph : m_graphDocs) graph->DetachDigitalSignals();
  m_nodeNames.clear();
}

TDigitalSignal* CDigitalSimResDoc::GetSignal(int index) const {
  if (index < 0 || index >= GetSignalCount()) return nullptr;
  return m_signals[static_cast<std::size_t>(index)];
}

// Appends a signal made elsewhere and returns its position, which is also its id: the fourth
// signal gets 3. Null or a signal that is not digital gives -1 and changes nothing.
int CDigitalSimResDoc::AddExistingSignal(TQVSignal* signal) {
  auto* digital = dynamic_cast<TDigitalSignal*>(signal);
  if (!digital) return -1;
  const int position = static_cast<int>(m_signals.size());
  m_signals.push_back(digital);
  digital->Retain();
  digital->SetId(position);
  // With a duplicate title the earlier signal keeps the map entry; the new one is then reachable
  // through the list alone.
  m_signalsByName.try_emplace(Lower(digital->GetFullTitle()), digital);
  digital->SetDoc(this);
  digital->resultName = m_name;
  return position;
}

// Cuts the way back to this document but keeps the list and its references.
void CDigitalSimResDoc::DetachSignals() {
  for (TDigitalSignal* signal : m_signals)
    if (signal) signal->SetDoc(nullptr);
}

// Compares without regard to case, against the title and against the full title wrapped in v(): a
// signal with full title "out" is found by "V(OUT)". Two matches bring a warning and null, so
// callers treat an ambiguous name like a missing one.
TDigitalSignal* CDigitalSimResDoc::FindSignal(const CString& name) const {
  TDigitalSignal* found = nullptr;
  for (TDigitalSignal* signal : m_signals) {
    if (!signal) continue;
    CString probe;
    probe.Format("v(%s)", signal->GetFullTitle().c_str());
    if (!SameName(signal->GetTitle(), name) && !SameName(probe, name)) continue;
    if (found) {
      CString text;
      text.Format(
          "There may be two signals with the same name '%s'.  This may cause problems.  Look at "
          "markers and probes and  sources for duplicate names and change the names of the "
          "markers if possible.",
          name.c_str());
      platform::ShowMessage(text, "Warning", platform::Buttons::Ok, platform::Icon::Warning);
      return nullptr;
    }
    found = signal;
  }
  return found;
}

// Exact lookup in the map, without the v() form and without the warning. UpdateBusValue uses it to
// get from stored names to signals.
TDigitalSignal* CDigitalSimResDoc::FindMappedSignal(const CString& name) const {
  const auto it = m_signalsByName.find(Lower(name));
  return it == m_signalsByName.end() ? nullptr : it->second;
}

// A project set on this document goes before the parent's.
CResultProject* CDigitalSimResDoc::Project() const {
  if (m_project) return m_project;
  return m_parent ? m_parent->GetProject() : nullptr;
}

CDigSimResTemplate* CDigitalSimResDoc::Template() const {
  CResultProject* project = Project();
  return project ? project->GetDigitalTemplate() : nullptr;
}

// Returns the signal of that name, or makes one and puts it at index, with a negative index
// meaning the end. The steps depend on their order: the template's attributes overwrite earlier
// settings, the width is then set again, and the graphs see the finished signal.
TDigitalSignal* CDigitalSimResDoc::AddSignal(const CString& name, int width, bool fromCodeModel,
                                             int index, bool show) {
  // An existing signal comes back as it is; the width, index and show arguments have no effect on
  // it.
  if (TDigitalSignal* existing = FindSignal(name)) return existing;
  auto* signal = new TDigitalSignal;
  signal->SetTitle(name);
  signal->m_width = static_cast<std::int16_t>(width);
  signal->m_fromCodeModel = fromCodeModel;
  signal->ResetStartValue();
  if (m_parent) signal->runIndices = m_parent->GetRunIndices16();
  if (show) AssignColor(*signal);
  signal->SetDisplay(show);
  signal->SetDoc(this);
  if (index < 0) {
    index = static_cast<int>(m_signals.size());
    m_signals.push_back(signal);
  } else {
    // Index 5 in a list of two grows it to six and leaves slots 2 to 4 null.
    if (static_cast<std::size_t>(index) >= m_signals.size())
      m_signals.resize(static_cast<std::size_t>(index) + 1, nullptr);
    // An entry already at that index would lose its only reference.
    if (TDigitalSignal* old = m_signals[static_cast<std::size_t>(index)]) {
      // The map holds plain pointers, so its entries for the old signal must go before the Release
      // that may delete it.
      std::erase_if(m_signalsByName, [old](const auto& entry) { return entry.second == old; });
      old->SetDoc(nullptr);
      old->Release();
    }
    m_signals[static_cast<std::size_t>(index)] = signal;
  }
  signal->SetId(index);
  signal->Retain();
  if (CDigSimResTemplate* tmpl = Template())
    if (TDigitalSignal* saved = tmpl->FindSignal(name)) saved->CopyAttributes(*signal);
  m_signalsByName.try_emplace(Lower(name), signal);
  // CopyAttributes may have brought the template's width and bus form, but the caller's width
  // decides: 8 gives bus form 1, while 1 gives 0.
  signal->m_busForm = width > 1 ? 1 : 0;
  signal->m_width = static_cast<std::int16_t>(width);
  for (CResultGraphDoc* graph : m_graphDocs) graph->AddDigitalSignal(signal);
  return signal;
}

// Renames each signal with that full title. The old key stays in the map, so buses and members
// that stored the old name still find the signal.
void CDigitalSimResDoc::RenameSignal(const CString& oldName, const CString& newName) {
  for (TDigitalSignal* signal : m_signals) {
    if (!signal || !SameName(signal->GetFullTitle(), oldName)) continue;
    signal->SetTitle(newName, true);
    signal->m_refName = newName;
    m_signalsByName.try_emplace(Lower(newName), signal);
  }
}

// Restores the rule that an id is a list position. Null slots count too: with slot 1 empty, the
// signal in slot 2 has id 2.
void CDigitalSimResDoc::RenumberIds() {
  for (std::size_t k = 0; k < m_signals.size(); ++k)
    if (m_signals[k]) m_signals[k]->SetId(static_cast<int>(k));
}

// Removes a signal together with its traces in graphs, in m_refName links and in the template. A
// missing or ambiguous name does nothing.
void CDigitalSimResDoc::DeleteSignal(const CString& name) {
  TDigitalSignal* signal = FindSignal(name);
  if (!signal) return;
  // The erase below uses the id as an offset, so ids must match positions first. The second call
  // closes the gap: after erasing 1 from 0, 1, 2 the former 2 becomes 1.
  RenumberIds();
  m_signals.erase(m_signals.begin() + signal->GetId());
  std::erase_if(m_signalsByName, [signal](const auto& entry) { return entry.second == signal; });
  // The graphs are told while the list's reference still keeps the signal alive; it is released at
  // the end.
  for (CResultGraphDoc* graph : m_graphDocs) graph->RemoveDigitalSignal(signal, true);
  if (SameName(signal->m_refName, name)) signal->m_refName.clear();
  for (TDigitalSignal* other : m_signals)
    if (other && SameName(other->m_refName, name)) other->m_refName.clear();
  if (CDigSimResTemplate* tmpl = Template())
    for (TDigitalSignal* saved : tmpl->m_signals)
      if (saved && SameName(saved->m_refName, name)) saved->m_refName.clear();
  signal->SetDoc(nullptr);
  signal->Release();
  RenumberIds();
}

// Takes the signal out of the list and the map alone; unlike DeleteSignal it leaves graphs,
// m_refName links and the template as they are.
void CDigitalSimResDoc::RemoveSignal(const CString& name) {
  TDigitalSignal* signal = FindSignal(name);
  if (!signal) return;
  RenumberIds();
  m_signals.erase(m_signals.begin() + signal->GetId());
  std::erase_if(m_signalsByName, [signal](const auto& entry) { return entry.second == signal; });
  signal->SetDoc(nullptr);
  signal->Release();
  RenumberIds();
}

// Sets the bus form from the schematic: a part with more than one node makes its signal a bus.
// Digital ports are passed over, and their signals keep the form they have.
void CDigitalSimResDoc::UpdateBusForms() {
  CResultProject* project = Project();
  if (!project) return;
  for (const ResultPart& part : project->GetFirstSchematicParts()) {
    if (part.isDigitalPort) continue;
    const CString refName = Lower(part.name);
    for (TDigitalSignal* signal : m_signals)
      if (signal && SameName(signal->GetFullTitle(), refName))
        signal->m_busForm = part.nodes.size() > 1 ? 1 : 0;
  }
}

// Goes to the graph documents of the whole project, not just those attached here.
void CDigitalSimResDoc::PushDisplayTime() {
  CResultProject* project = Project();
  if (!project) return;
  for (int k = 0; k < project->GetGraphDocCount(); ++k)
    if (CResultGraphDoc* graph = project->GetGraphDoc(k))
      graph->SetDigitalDisplayTime(m_displayTime);
}

// Attaches a graph once; null and repeats are ignored. A parent the graph already has is left
// alone.
void CDigitalSimResDoc::AddGraphDoc(CResultGraphDoc* graph) {
  if (!graph || HasGraphDoc(graph)) return;
  m_graphDocs.push_back(graph);
  graph->SetResultsDocName(m_name);
  if (m_parent && !graph->GetSimResParent()) graph->SetSimResParent(m_parent);
}

bool CDigitalSimResDoc::HasGraphDoc(const CResultGraphDoc* graph) const {
  return std::find(m_graphDocs.begin(), m_graphDocs.end(), graph) != m_graphDocs.end();
}

// The list holds uncounted pointers that Reset and AddSignal call through, so a graph must be
// taken out before it is deleted.
void CDigitalSimResDoc::RemoveGraphDoc(const CResultGraphDoc* graph) {
  std::erase(m_graphDocs, graph);
}

void* CDigitalSimResDoc::GetGraphWindow() const {
  for (CResultGraphDoc* graph : m_graphDocs)
    if (void* window = graph->GetGraphWindow()) return window;
  return nullptr;
}

void* CDigitalSimResDoc::GetTableWindow() const {
  for (CResultGraphDoc* graph : m_graphDocs)
    if (void* window = graph->GetTableWindow()) return window;
  return nullptr;
}

// Gives -1 while there is no parent or the parent has no result.
int CDigitalSimResDoc::GetRunIndex() const {
  if (!m_parent || !m_parent->GetSimResult()) return -1;
  return m_parent->m_runIndex;
}

// Counts shown signals ahead of this one: with shown, hidden, shown, the third gets 1. Null gives
// -1, and a signal outside the list gets the count of all shown ones.
int CDigitalSimResDoc::CountShownBefore(const TDigitalSignal* signal) const {
  if (!signal) return -1;
  int count = 0;
  for (const TDigitalSignal* other : m_signals) {
    if (other == signal) break;
    if (other && other->display) ++count;
  }
  return count;
}

// Picks the first palette color that no other shown signal has; colors of hidden signals count as
// free.
void CDigitalSimResDoc::AssignColor(TDigitalSignal& signal) {
  for (ColorRef candidate : CoreContext::Get().plotColors) {
    const bool used = std::any_of(m_signals.begin(), m_signals.end(), [&](const TDigitalSignal* s) {
      return s && s != &signal && s->display && s->color == candidate;
    });
    if (!used) {
      signal.color = candidate;
      return;
    }
  }
  // With the palette used up, the color comes from the background and the number of signals shown
  // before the last one.
  const TDigitalSignal* last = m_signals.empty() ? nullptr : m_signals.back();
  const ColorRef background = App() ? App()->GetBackgroundColor() : kWhite;
  signal.color = PickContrastingColor(background, CountShownBefore(last));
}

// ---- CDigSimResTemplate

CDigSimResTemplate::CDigSimResTemplate() {
  if (CResultApp* app = App()) {
    m_fonts = app->GetDigitalFonts();
    m_colors = app->GetDigitalColors();
  } else {
    m_fonts = CResultApp::DefaultDigitalFonts();
    m_colors = CResultApp::DefaultDigitalColors();
  }
  m_timeStep.SetReal(CDigitalSimResDoc::kDefaultTimeStep);
}

CDigSimResTemplate::~CDigSimResTemplate() { ReleaseSignals(); }

TDigitalSignal* CDigSimResTemplate::GetSignal(int index) const {
  if (index < 0 || index >= GetSignalCount()) return nullptr;
  return m_signals[static_cast<std::size_t>(index)];
}

void CDigSimResTemplate::ReleaseSignals() {
  const std::vector<TDigitalSignal*> signals = std::move(m_signals);
  m_signals.clear();
  for (TDigitalSignal* signal : signals)
    if (signal) signal->Release();
}

// A font the document has not set leaves the template's own font in place.
void CDigSimResTemplate::TakeSettings(const CDigitalSimResDoc& doc) {
  m_displayBlock = doc.m_displayBlock;
  m_timeStep = doc.m_timeStep;
  m_colors = doc.m_colors;
  m_backgroundColor = doc.m_backgroundColor;
  for (std::size_t k = 0; k < m_fonts.size(); ++k)
    if (doc.m_fonts[k]) m_fonts[k] = *doc.m_fonts[k];
}

// Stores a copy and holds one reference to it. A negative index appends; index 3 in an empty list
// makes four slots, the first three null.
void CDigSimResTemplate::Store(const TDigitalSignal& signal, int index) {
  TDigitalSignal* copy = CopyOf(signal);
  copy->Retain();
  if (index < 0) {
    m_signals.push_back(copy);
    return;
  }
  if (static_cast<std::size_t>(index) >= m_signals.size())
    m_signals.resize(static_cast<std::size_t>(index) + 1, nullptr);
  // Two signals of one index: the later one stands.
  if (TDigitalSignal* old = m_signals[static_cast<std::size_t>(index)]) old->Release();
  m_signals[static_cast<std::size_t>(index)] = copy;
}

void CDigSimResTemplate::SaveFrom(const CDigitalSimResDoc& doc) {
  TakeSettings(doc);
  ReleaseSignals();
  // Signals with a slot go in first. Were the others appended earlier, one could land in a slot
  // that a later index then replaces.
  for (const TDigitalSignal* signal : doc.m_signals)
    if (signal && signal->m_templateIndex >= 0) Store(*signal, signal->m_templateIndex);
  for (const TDigitalSignal* signal : doc.m_signals)
    if (signal && signal->m_templateIndex == -1) Store(*signal, -1);
}

// Saves from the latest transient result, and just in modes 0 and 1; otherwise the stored template
// stays untouched. Shown signals with a slot keep it, and hidden ones are appended after them.
void CDigSimResTemplate::SaveFromProject(CResultProject& project) {
  CResultSimIF* simIF = project.GetResultSimIF();
  const int mode = simIF ? simIF->GetMode() : -1;
  if (mode != 0 && mode != 1) return;
  CDigitalSimResDoc* doc = DigitalDocOf(project.GetLatestTransientResult());
  if (!doc) return;
  TakeSettings(*doc);
  ReleaseSignals();
  for (const TDigitalSignal* signal : doc->m_signals)
    if (signal && signal->display && signal->m_templateIndex >= 0)
      Store(*signal, signal->m_templateIndex);
  for (TDigitalSignal* signal : doc->m_signals) {
    if (!signal || signal->display) continue;
    for (CResultGraphDoc* graph : doc->m_graphDocs) graph->HideDigitalSignal(signal);
    // Cleared before Store, so the saved copy carries -1 as well.
    signal->m_templateIndex = -1;
    Store(*signal, -1);
  }
}

// Updates saved signals in place and appends shown ones that are new. Nothing is dropped, and a
// hidden signal without a saved namesake is left out.
void CDigSimResTemplate::MergeFrom(CResultGraphDoc& graph) {
  for (TDigitalSignal* signal : graph.GetDigitalSignals()) {
    if (!signal) continue;
    if (TDigitalSignal* saved = FindSignal(signal->GetFullTitle()))
      signal->CopyAttributes(*saved);
    else if (signal->display)
      Store(*signal, -1);
  }
}

// Returns the first match by full title, without regard to case; the v() form is not tried here.
TDigitalSignal* CDigSimResTemplate::FindSignal(const CString& fullTitle) const {
  for (TDigitalSignal* signal : m_signals)
    if (signal && SameName(signal->GetFullTitle(), fullTitle)) return signal;
  return nullptr;
}

}  // namespace zantrax
