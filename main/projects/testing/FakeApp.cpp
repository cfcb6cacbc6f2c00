/*
 * Stands in for the application around the projects library, so that tests can script its answers
 * and read back what was asked of it. Constructing FakeApp puts it into the shared
 * ProjectsContext, through which library code reaches its windows, dialogs and recorders. Tabbed
 * sheets own the forms made for them, and closing a sheet destroys the form and normally its
 * document too, so teardown depends on order. The graph double holds its signals and results by
 * reference count.
 */
#include "zantrax/projects/FakeApp.h"

#include <algorithm>

#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/signals.h"

namespace zantrax::testing {

// ---- FakeEditor.

std::vector<std::string> FakeEditor::Lines() const {
  std::vector<std::string> lines;
  // Empty text has no lines, while a trailing break yields a last empty one: "a\n" gives "a" and
  // "".
  if (text.empty()) return lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

void FakeEditor::SetLines(const std::vector<std::string>& lines) {
  text.clear();
  // The break goes before every line but the first, so no trailing break is added that Lines()
  // would report as an extra line.
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  selStart = selLength = 0;
}

void FakeEditor::AddLine(std::string_view line) {
  if (!text.empty()) text += "\n";
  text += line;
}

void FakeEditor::SelectAll() {
  selStart = 0;
  selLength = text.size();
}

void FakeEditor::ClearSelection() {
  // erase throws when the start lies past the end, hence the clamp; it cuts an overlong length
  // itself. With "abcdef", start 2 and length 3 leave "abf".
  text.erase(std::min(selStart, text.size()), selLength);
  selLength = 0;
}

// ---- FakeTextForm.

int FakeTextForm::destroyed = 0;

FakeTextForm::~FakeTextForm() {
  ++destroyed;
  if (CTextDoc* doc = m_document) {
    // Both links between form and document are cut before the deletion, so neither side can reach
    // the other while the document is being destroyed.
    m_document = nullptr;
    doc->SetForm(nullptr);
    DeleteElement(doc);
  }
}

void FakeTextForm::Destroy() {
  if (m_owner)
    m_owner->Discard(this);
  else
    delete this;
}

// ---- FakeTabbedWindow.

FakeTabbedWindow::FakeTabbedWindow()
    : panel1(std::make_unique<FakeNode>("TPanel", this)),
      panel2(std::make_unique<FakeNode>("TPanel", panel1.get())),
      pageControl(std::make_unique<FakeNode>("TPageControl", panel2.get())) {}

// Goes through CloseSheet so that schematic documents are deleted as well, while the page control
// and panels still exist. Each pass removes one sheet, which ends the loop.
FakeTabbedWindow::~FakeTabbedWindow() {
  while (!sheets.empty()) CloseSheet(sheets.back()->sheet.get());
}

FakeTabbedWindow::Sheet& FakeTabbedWindow::NewSheet(std::string caption) {
  auto s = std::make_unique<Sheet>();
  s->sheet = std::make_unique<FakeNode>("TTabSheet", pageControl.get());
  s->display = std::make_unique<FakeNode>("TLMDFormDisplay", s->sheet.get());
  s->caption = std::move(caption);
  // The list holds pointers, so the returned reference stays valid when later sheets make the
  // vector grow.
  sheets.push_back(std::move(s));
  return *sheets.back();
}

TextForm* FakeTabbedWindow::NewTextSheet(CWindow*, std::string_view title) {
  Sheet& s = NewSheet(std::string(title));
  auto form = std::make_unique<FakeTextForm>(s.display.get(), this, std::string(title));
  // The sheet keeps a plain pointer for lookups beside the owning one, because forms made by a
  // caller can sit in a sheet without being owned by it.
  s.form = form.get();
  s.ownedForm = std::move(form);
  return static_cast<TextForm*>(s.form);
}

SchematicForm* FakeTabbedWindow::AddSchematicTab(CCktDoc* document, std::string_view title) {
  Sheet& s = NewSheet(std::string(title));
  auto form = std::make_unique<SchematicForm>(makeControl ? makeControl(document) : nullptr,
                                              s.display.get());
  form->m_document = document;
  s.form = form.get();
  s.ownedForm = std::move(form);
  return static_cast<SchematicForm*>(s.form);
}

// Accepts either the sheet node or the form in it, whereas CloseSheet matches the sheet node only.
FakeTabbedWindow::Sheet* FakeTabbedWindow::FindSheet(const CWindow* w) {
  for (auto& s : sheets)
    if (s->sheet.get() == w || s->form == w) return s.get();
  return nullptr;
}

void FakeTabbedWindow::SetSheetCaption(CWindow* sheet, std::string_view caption) {
  if (Sheet* s = FindSheet(sheet)) s->caption = caption;
}

void FakeTabbedWindow::ShowSheet(CWindow* sheet) {
  if (Sheet* s = FindSheet(sheet)) s->visible = true;
}

CWindow* FakeTabbedWindow::ActiveFormOfSheet(CWindow* sheet) const {
  for (auto& s : sheets)
    if (s->sheet.get() == sheet) return s->form;
  return nullptr;
}

CDocument* FakeTabbedWindow::DocumentOfForm(CWindow* form) const {
  if (auto* t = dynamic_cast<TextForm*>(form)) return t->GetDocument();
  if (auto* f = dynamic_cast<SchematicForm*>(form)) return f->m_document;
  // Text and schematic forms know their own document; other kinds are looked up in the map the
  // test fills.
  auto it = documents.find(form);
  return it == documents.end() ? nullptr : it->second;
}

void FakeTabbedWindow::Discard(const CWindow* form) {
  auto it = std::find_if(sheets.begin(), sheets.end(), [&](auto& s) { return s->form == form; });
  if (it == sheets.end()) return;
  // The sheet leaves the list before its contents are destroyed, so a lookup made during
  // destruction no longer finds it. It dies when s goes out of scope: the form first, then the
  // display, then the sheet node.
  std::unique_ptr<Sheet> s = std::move(*it);
  sheets.erase(it);
  if (currentSheet == s->sheet.get()) currentSheet = nullptr;
  if (currentForm == s->form) currentForm = nullptr;
  if (auto* t = dynamic_cast<FakeTextForm*>(s->ownedForm.get())) t->m_owner = nullptr;
}

void FakeTabbedWindow::CloseSheet(CWindow* sheet) {
  auto it =
      std::find_if(sheets.begin(), sheets.end(), [&](auto& s) { return s->sheet.get() == sheet; });
  if (it == sheets.end()) return;
  std::unique_ptr<Sheet> s = std::move(*it);
  sheets.erase(it);
  if (currentSheet == s->sheet.get()) currentSheet = nullptr;
  if (currentForm == s->form) currentForm = nullptr;
  if (auto* t = dynamic_cast<FakeTextForm*>(s->ownedForm.get())) t->m_owner = nullptr;
  // A schematic form's destruction deletes its document.
  if (auto* f = dynamic_cast<SchematicForm*>(s->form)) {
    if (CCktDoc* doc = f->m_document) {
      // The links are cleared before the deletion, as for text forms. A document marked as moving
      // is only detached and outlives its sheet.
      f->m_document = nullptr;
      doc->SetForm(nullptr);
      doc->m_formOpen = false;
      if (!doc->m_moving) DeleteElement(doc);
    }
  }
  // Destroying a text form deletes its document.
  s->ownedForm.reset();
}

// ---- FakeTree.

int FakeTree::AddNode(int parent, std::string_view text, int image, int stateIndex) {
  nodes.push_back({parent, std::string(text), image, stateIndex});
  // A node's handle is its index. Nodes are only appended, so handles hold until Clear().
  return static_cast<int>(nodes.size()) - 1;
}

int FakeTree::FirstNode() const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].parent == -1) return static_cast<int>(i);
  return -1;
}

std::vector<int> FakeTree::Children(int node) const {
  std::vector<int> children;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].parent == node) children.push_back(static_cast<int>(i));
  return children;
}

std::vector<std::string> FakeTree::Dump() const {
  std::vector<std::string> out;
  std::function<void(int, int)> walk = [&](int node, int depth) {
    const Node& n = nodes[static_cast<std::size_t>(node)];
    // A node "R1" one level down, with no image and state 2, becomes "  R1/-/2".
    out.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + n.text + "/" +
                  (n.image == kNoImage ? std::string("-") : std::to_string(n.image)) + "/" +
                  std::to_string(n.state));
    for (int c : Children(node)) walk(c, depth + 1);
  };
  for (int top : Children(-1)) walk(top, 0);
  return out;
}

// ---- FakeApp.

FakeApp::FakeApp() {
  ProjectsContext::Get().Reset();
  ProjectsContext::Get().app = this;
  FakeTextForm::destroyed = 0;
}

FakeApp::~FakeApp() {
  // Windows go before the context is reset, because destroying them deletes documents, and this
  // app should still be registered while that happens.
  tabbed.reset();
  looseForms.clear();
  ProjectsContext::Get().Reset();
}

void FakeApp::CloseProject(CCircuitProject* project, CWindow*) {
  // Documents are closed while their project still exists; only then is it deleted.
  project->CloseAllDocuments();
  DeleteElement(project);
}

void FakeApp::NewSchematicFromMainWindow() {
  if (!tabbed) tabbed = std::make_unique<FakeTabbedWindow>();
  // An existing tabbed window is kept, but it takes over the current control factory on each call.
  tabbed->makeControl = makeControl;
}

SchematicForm* FakeApp::NewSchematicForm(CCktDoc* document) {
  auto form = std::make_unique<SchematicForm>(makeControl ? makeControl(document) : nullptr);
  form->m_document = document;
  looseForms.push_back(std::move(form));
  return looseForms.back().get();
}

std::optional<std::string> FakeApp::RunSaveDialog(std::string_view filter,
                                                  std::string_view extension,
                                                  std::string_view proposed, bool) {
  // The request is recorded even if the dialog is then cancelled. Cancelling happens when no
  // answer is queued or when the queued answer is itself empty.
  saveRequests.push_back({std::string(filter), std::string(extension), std::string(proposed)});
  if (saveAnswers.empty()) return std::nullopt;
  auto answer = saveAnswers.front();
  saveAnswers.pop_front();
  return answer;
}

std::optional<std::string> FakeApp::RunOpenDialog(std::string_view extension,
                                                  std::string_view filter) {
  openRequests.push_back({std::string(filter), std::string(extension), ""});
  if (openAnswers.empty()) return std::nullopt;
  auto answer = openAnswers.front();
  openAnswers.pop_front();
  return answer;
}

// ---- FakeSimIF.

void FakeSimIF::Release() {
  // The count starts at 0, so the first holder must Retain. The flag lives outside the object,
  // which lets a test read it after the deletion.
  if (--refCount <= 0) {
    if (destroyed) *destroyed = true;
    delete this;
  }
}

CString FakeSimIF::InterfaceOptionText(std::string_view keyword) {
  auto it = options.find(std::string(keyword));
  return it == options.end() ? CString("default:" + std::string(keyword)) : CString(it->second);
}

ProjectGraphDoc* FakeSimIF::FindGraphTemplate(int kind, int graphType, int metaType) const {
  for (ProjectGraphDoc* t : templates) {
    if (t->m_analysisKind != kind || t->m_graphType != graphType) continue;
    // A meta type of 0 on either side matches anything: asked for 2, a template with 0 or 2 fits
    // and one with 3 is passed over. The first fit in list order wins.
    if (metaType != 0 && t->m_metaType != 0 && t->m_metaType != metaType) continue;
    return t;
  }
  return nullptr;
}

}  // namespace zantrax::testing

namespace zantrax::testing {

void FakeApp::OpenGraphDocument(ProjectGraphDoc* document, CCircuitProject* project) {
  // The title, active project and parent are captured now, since they may change after the call.
  openedGraphs.push_back({document, project, std::string(document->GetTitle()),
                          workspace ? workspace->GetActiveProject() : nullptr,
                          document->GetParent() == project});
}

void FakeApp::NewNetlistDocument(CCircuitProject* project) {
  if (!makeNetlistDoc) return;
  // If the factory returns null, the project's netlist document is left as it was.
  if (CDocument* doc = makeNetlistDoc()) project->SetNetlistDoc(doc);
}

}  // namespace zantrax::testing

namespace zantrax::testing {

// ---- FakePlotGraph.

FakePlotGraph::FakePlotGraph(std::string title, int kind, int runIndex, int graphType,
                             int metaType) {
  SetTitle(title);
  m_analysisKind = kind;
  m_analysisIndex = runIndex;
  m_graphType = graphType;
  m_metaType = metaType;
}

FakePlotGraph::~FakePlotGraph() {
  // Gives back the references taken by AddPlot and BindResultsDoc.
  for (TQVSignal* p : plots)
    if (p) p->Release();
  if (results) results->Release();
}

TQVSignal* FakePlotGraph::FindPlot(const CString& name) {
  if (auto it = names.find(platform::AsciiLower(name)); it != names.end())
    if (TQVSignal* p = GetPlotAt(it->second)) return p;
  // A plot can be registered under a name other than its full title, so the titles are searched
  // when the map gives nothing, analog plots before digital ones.
  for (TQVSignal* p : plots)
    if (p && platform::IEquals(p->GetFullTitle(), name)) return p;
  for (TQVSignal* p : digitalPlots)
    if (p && platform::IEquals(p->GetFullTitle(), name)) return p;
  return nullptr;
}

TQVSignal* FakePlotGraph::MappedPlot(const CString& lowerFullTitle) {
  auto it = names.find(lowerFullTitle);
  return it == names.end() ? nullptr : GetPlotAt(it->second);
}

TQVSignal* FakePlotGraph::AddPlot(TQVSignal* plot, const CString& name, bool) {
  if (!plot || names.count(platform::AsciiLower(name))) return nullptr;
  plot->Retain();
  // The size before push_back is the new plot's index, so this line must come first.
  names[platform::AsciiLower(name)] = static_cast<int>(plots.size());
  plots.push_back(plot);
  return plot;
}

TQVSignal* FakePlotGraph::GetPlotAt(int index) const {
  return index >= 0 && index < static_cast<int>(plots.size())
             ? plots[static_cast<std::size_t>(index)]
             : nullptr;
}

void FakePlotGraph::RebuildPlotNames() {
  names.clear();
  // Empty slots are skipped but still count, so the indexes keep matching plots. If two plots
  // share a title, the later one takes the name.
  for (std::size_t i = 0; i < plots.size(); ++i)
    if (plots[i]) names[platform::AsciiLower(plots[i]->GetFullTitle())] = static_cast<int>(i);
}

void FakePlotGraph::BindResultsDoc(CSimResParent* doc) {
  if (doc == results) return;
  // The new document is retained before the old one is released, in case the old one holds the
  // last other reference to it.
  if (doc) doc->Retain();
  if (results) results->Release();
  results = doc;
}

void FakePlotGraph::AddPlotsFromResults(CSimResParent* doc) {
  CSimulationResult* result = doc ? doc->GetSimResult() : nullptr;
  if (!result) return;
  for (int i = 0; i < result->GetSignalCount(); ++i) {
    TQVSignal* s = result->GetSignalAt(i);
    // X-axis signals are plotted only for graph type 4. AddPlot then refuses repeated titles, so
    // the first signal with a title stays.
    if (!s || !s->display || (m_graphType != 4 && s->isXaxis)) continue;
    AddPlot(s, s->GetFullTitle(), false);
  }
}

void FakePlotGraph::AppendSeriesSuffix(TQVSignal* plot, const CString& suffix) {
  if (plot) seriesTitles.push_back(std::string(plot->GetTitle()) + suffix);
}

bool FakePlotGraph::HasDigitalPlot(const CString& fullTitle) {
  for (const std::string& t : digitalTraces)
    if (platform::IEquals(t, fullTitle)) return true;
  return false;
}

void FakePlotGraph::PlotDigitalSignal(TQVSignal* signal) {
  if (signal) digitalTraces.push_back(signal->GetFullTitle());
}

}  // namespace zantrax::testing
