/*
 * Holds the lists of a project's schematics, graphs, results, texts and instruments, and answers
 * title look-ups and circuit queries from them. Adding a document ties it back to the project, and
 * the removal methods clear what the project still remembers of it, such as the active graph or
 * the log. The project has no window of its own: GetProjectForm finds one through its documents,
 * and the tab work starts there. CloseAllDocuments closes the tabs, whose forms delete their
 * documents, while the destructor detaches whatever is left and deletes or releases it directly.
 * The application, the workspace and the factories of the context may be absent, so they are
 * tested before use.
 */
#include "zantrax/projects/CircuitProject.h"

#include <cstdio>
#include <filesystem>

#include "common/DeckFields.h"
#include "platform/Assert.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/projects/NetlistDoc.h"
#include "zantrax/projects/ProjectInstrument.h"
#include "zantrax/projects/ProjectPanels.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

// Case is ignored, so "AMP1" and "amp1" name the same document in every look-up built on this, and
// neither is free once the other is taken.
bool TitlesMatch(std::string_view a, std::string_view b) { return platform::IEquals(a, b); }

namespace {

// Null without an application; callers then skip the workspace-wide check for unique names.
CCircuitWorkspace* Workspace() {
  AppServices* app = App();
  return app ? app->GetWorkspace() : nullptr;
}

// The file-name part of a title: the text after its last "\" or ":".
CString FileNamePart(std::string_view title) {
  // "C:\work\amp.ckt" gives "amp.ckt"; a title without a separator, such as "Log Window", comes
  // back whole, and one that ends in a separator gives an empty name.
  auto cut = title.find_last_of("\\:");
  return CString(cut == std::string_view::npos ? title : title.substr(cut + 1));
}

// Deletes a document that has left the project's lists, without it reaching back.
void DeleteDetached(CDocument* document) {
  document->SetParent(nullptr);
  DeleteElement(document);
}

}  // namespace

CDigitalSimResDoc* CCircuitProject::GetDigitalSimResDoc() const {
  CSimulationResult* result = GetLatestTransientResult();
  CSimResParent* doc = result ? result->GetDoc() : nullptr;
  CDigitalResults* digital = doc ? doc->m_digitalDoc : nullptr;
  return digital ? digital->AsDigitalSimResDoc() : nullptr;
}

CCircuitProject::CCircuitProject() : m_digitalTemplate(std::make_unique<CDigSimResTemplate>()) {
  m_stepSize.SetText("1ms");
  AppServices* app = App();
  m_instrumentsShown = app ? app->ShowInstruments() : false;
  if (auto& make = ProjectsContext::Get().makeSimIF) {
    m_simIF = make(this);
    if (m_simIF) {
      m_simIF->SetProject(this);
      // The application's settings go in before InitOptionValues and are copied back after
      // FinishNewProjectOutputs, so whatever these two steps change in them also reaches the
      // application. Moving either copy would leave the two sets different from the start.
      if (app) m_simIF->EngineOutputs() = app->EngineOutputs();
      m_simIF->InitOptionValues();
      if (app) app->FinishNewProjectOutputs(m_simIF->EngineOutputs());
      if (app) app->EngineOutputs() = m_simIF->EngineOutputs();
      // This reference is the project's own; the destructor gives it back with Release.
      m_simIF->Retain();
      m_simIF->SetNewProjectMarker(app ? app->NewProjectMarker() : false);
    }
  }
  if (auto& make = ProjectsContext::Get().makeTableTemplate) m_tableTemplate = make();
}

CCircuitProject::~CCircuitProject() {
  AppServices* app = App();
  if (CCircuitWorkspace* ws = Workspace()) ws->RemoveProject(this);
  // The circuit values panel outlives the project it lists: a row selected after this one
  // closed would look its part up in this project.
  if (CircuitValuesPanel* panel = ProjectsContext::Get().circuitValuesPanel;
      panel && panel->m_project == this)
    panel->m_project = nullptr;
  // CloseAllDocuments sets m_closingDocuments once it meets a schematic or a netlist document. The
  // live session and the interactive run are then left alone here; they are ended only when the
  // project goes without that closing.
  if (!m_closingDocuments && app) {
    if (app->LiveSessionProject() == this) app->StopLiveSession();
    if (m_simIF && m_simIF->IsInteractiveRun()) m_simIF->EndInteractiveRun();
  }
  if (app) app->ForgetProject(this);
  // The tests panel shows no project that is gone.
  if (TestsPanel* tests = ProjectsContext::Get().testsPanel; tests && tests->m_project == this) {
    tests->m_project = nullptr;
    // Its set-up pane closed too: left open, its buttons would reach no project.
    tests->CollapseSetupPane();
  }

  // Detached first, so that their destructors leave this project's lists alone.
  for (ProjectGraphDoc* graph : m_graphDocs) {
    graph->SetParent(nullptr);
    DeleteElement(graph);
  }
  m_graphDocs.Clear();
  m_activeGraph = nullptr;
  // The field is cleared before the release, so code that runs during the release finds no
  // template in the project.
  if (ProjectGraphDoc* tableTemplate = m_tableTemplate) {
    m_tableTemplate = nullptr;
    tableTemplate->Release();
  }
  for (CCktDoc* schematic : m_schematics) {
    schematic->SetParent(nullptr);
    DeleteElement(schematic);
  }
  m_schematics.Clear();
  // Results documents are counted, not owned outright: Release gives back the reference
  // AddSimResParent took. One that is held elsewhere lives on, and its null m_project keeps it
  // from reaching a project that is gone.
  for (CSimResParent* doc : m_resultsDocs) {
    doc->m_project = nullptr;
    doc->Release();
  }
  m_resultsDocs.Clear();
  if (m_schematicResults) m_schematicResults = m_schematicResults->Release();
  // The log document is one of the text documents.
  for (CTextDoc* text : m_textDocs) {
    text->SetParent(nullptr);
    DeleteElement(text);
  }
  m_textDocs.Clear();
  m_logDoc = nullptr;
  if (m_simIF) {
    // The interface may have other holders and outlive this release, so its way back to the
    // project is cut first.
    m_simIF->SetProject(nullptr);
    ProjectSimIF* simIF = m_simIF;
    m_simIF = nullptr;
    simIF->Release();
  }
  // The instruments go with their frames: a frame left in the instrument panel would stand
  // beside those of the projects still open (and of this one opened again).
  while (!m_instruments.IsEmpty()) {
    // The frame is read before RemoveInstrument, because the release in there may delete the
    // instrument. Its m_frame is cleared as well, so an instrument that survives does not point to
    // the frame destroyed below. Each pass takes the last entry off the list, which is what ends
    // the loop.
    CElementInList* instrument = m_instruments.Get(m_instruments.Count() - 1);
    void* frame = nullptr;
    if (auto* owned = dynamic_cast<ProjectInstrument*>(instrument)) {
      frame = owned->m_frame;
      owned->m_frame = nullptr;
    }
    RemoveInstrument(instrument);
    if (frame && app) app->DestroyInstrumentFrame(frame);
  }
  for (TParameterDistribution* distribution : m_distributions) distribution->Release();
  m_distributions.Clear();

  if (!m_autoSavePath.empty()) {
    if (app) app->RemoveAutoSaveRecord(m_autoSavePath);
    // Only a side file of our own making is deleted: a path read from elsewhere might name
    // any file.
    if (m_autoSavePath.size() > 4 && std::string_view(m_autoSavePath).ends_with(".cp~")) {
      // The error_code form of remove does not report a file that is missing or locked by an
      // exception, which must not leave a destructor. The length test above wants a name before
      // the suffix: ".cp~" alone is not deleted, "a.cp~" is. The auto-save record goes in either
      // case.
      std::error_code ec;
      std::filesystem::remove(std::filesystem::path(std::string(m_autoSavePath)), ec);
    }
    m_autoSavePath.clear();
  }
}

// A project is not saved through this document operation: a call reports a failed assertion and
// writes nothing.
void CCircuitProject::SaveAs() { platform::AssertFailed("false", __FILE__, __LINE__); }

void CCircuitProject::SetForm(CWindow*) {
  platform::ShowMessage("The form of a project cannot be set.", "Warning", platform::Buttons::Ok,
                        platform::Icon::Warning);
}

// Schematics are asked in turn until one has a window. After them the first kind of document
// present decides, in the order netlist, graph, text, and its answer is returned even when it is
// null, so callers have to test the result.
CWindow* CCircuitProject::GetProjectForm() {
  for (CCktDoc* schematic : m_schematics)
    if (CWindow* window = schematic->GetProjectForm()) return window;
  if (m_netlistDoc) return m_netlistDoc->GetProjectForm();
  if (!m_graphDocs.IsEmpty()) return m_graphDocs.Get(0)->GetProjectForm();
  if (!m_textDocs.IsEmpty()) return m_textDocs.Get(0)->GetProjectForm();
  return nullptr;
}

// ---- Lists.

void CCircuitProject::AddSchematic(CCktDoc* document) {
  if (!document) return;
  if (m_simIF) m_simIF->SetProject(this);
  m_isCircuit = true;
  // Adding a listed document again makes no second entry, though the project has by now been
  // marked as a circuit project.
  if (m_schematics.IndexOf(document) >= 0) return;
  // Schematic titles are unique across the whole workspace, not just in this project. The document
  // itself is left out of the search, or its own title could count as the clash.
  if (CCircuitWorkspace* ws = Workspace()) {
    if (ws->FindSchematicExcept(document->GetTitle(), document))
      document->SetTitle(ws->MakeUniqueSchematicName(document->GetTitle(), document));
  }
  m_schematics.Add(document);
  document->SetParent(this);
}

// Only the list entry goes: the document is neither deleted nor given another parent.
void CCircuitProject::RemoveSchematic(CCktDoc* document) { m_schematics.Remove(document); }

void CCircuitProject::AddGraphDoc(ProjectGraphDoc* graph) {
  m_graphDocs.Add(graph);
  graph->SetParent(this);
}

// Graphs name their source graph by title and not by pointer, so each title that names the leaving
// graph is blanked; otherwise it would outlive the graph. The active graph is dropped only when
// the graph really was in the list.
void CCircuitProject::RemoveGraphDoc(ProjectGraphDoc* graph) {
  // Titles name graphs without regard to case: "GRAPH_1" names "Graph_1".
  for (ProjectGraphDoc* other : m_graphDocs)
    if (other != graph && platform::IEquals(other->m_sourceGraphTitle, graph->GetTitle()))
      other->m_sourceGraphTitle.clear();
  if (m_graphDocs.Remove(graph) >= 0 && m_activeGraph == graph) m_activeGraph = nullptr;
}

void CCircuitProject::AddTextDoc(CTextDoc* document) {
  m_textDocs.Add(document);
  document->SetParent(this);
}

void CCircuitProject::RemoveTextDoc(CTextDoc* document) {
  m_textDocs.Remove(document);
  if (m_logDoc == document) m_logDoc = nullptr;
}

// The reference taken here is given back by RemoveSimResParent or by the destructor, so a caller
// that created the document still has its own to release.
void CCircuitProject::AddSimResParent(CSimResParent* doc) {
  m_resultsDocs.Add(doc);
  doc->Retain();
  doc->m_project = this;
}

void CCircuitProject::RemoveSimResParent(CSimResParent* doc) {
  // A document that is not listed is left untouched, so a second removal cannot release a
  // reference the project no longer has. Release comes last because the document may be gone after
  // it.
  if (m_resultsDocs.Remove(doc) < 0) return;
  doc->m_project = nullptr;
  doc->Release();
}

bool CCircuitProject::HasSimResParent(const CSimResParent* doc) const {
  return m_resultsDocs.IndexOf(doc) >= 0;
}

void CCircuitProject::AddInstrument(CElementInList* instrument) {
  m_instruments.Add(instrument);
  instrument->SetParent(this);
  instrument->Retain();
}

void CCircuitProject::RemoveInstrument(CElementInList* instrument) {
  // As with results documents, only a listed instrument is released. The active and running
  // pointers are cleared before that, since either could otherwise point to a deleted instrument.
  if (m_instruments.Remove(instrument) < 0) return;
  if (m_activeInstrument == instrument) m_activeInstrument = nullptr;
  if (m_runningInstrument == instrument) m_runningInstrument = nullptr;
  instrument->Release();
}

void CCircuitProject::SetNetlistDoc(CDocument* document, CNetlistDoc* resultsView) {
  m_netlistDoc = document;
  m_netlistResultsView = resultsView;
  if (m_simIF) m_simIF->SetProject(this);
  m_isCircuit = false;
  // With a null document the title and path of the previous one stay as they were.
  if (document) {
    m_netlistTitle = document->GetTitle();
    m_netlistPath = document->GetPathName();
  }
}

// Text set here is what both netlist getters return, without building anything, for as long as it
// is not empty.
void CCircuitProject::SetNetlistText(std::string_view text) {
  m_netlistText = text;
  if (m_simIF) m_simIF->SetProject(this);
  m_isCircuit = false;
}

void CCircuitProject::SetSimIF(ProjectSimIF* simIF) {
  m_simIF = simIF;
  if (simIF) simIF->SetProject(this);
}

// ---- Look-ups.

CCktDoc* CCircuitProject::FindSchematic(std::string_view title) const {
  if (title.empty()) return m_schematics.IsEmpty() ? nullptr : m_schematics.Get(0);
  for (CCktDoc* s : m_schematics)
    if (TitlesMatch(s->GetTitle(), title)) return s;
  return nullptr;
}

// An empty title matches nothing here, so untitled schematics do not clash with each other. In
// FindSchematic an empty title stands for the first schematic instead.
CCktDoc* CCircuitProject::FindSchematicExcept(std::string_view title,
                                              const CCktDoc* excluded) const {
  if (title.empty()) return nullptr;
  for (CCktDoc* s : m_schematics)
    if (s != excluded && TitlesMatch(s->GetTitle(), title)) return s;
  return nullptr;
}

CCktDoc* CCircuitProject::FindSchematicBySavedTitle(std::string_view title) const {
  if (title.empty()) return nullptr;
  for (CCktDoc* s : m_schematics)
    if (TitlesMatch(s->m_savedTitle, title)) return s;
  return nullptr;
}

ProjectGraphDoc* CCircuitProject::FindGraphDoc(std::string_view title) const {
  return FindGraphDocExcept(title, nullptr);
}

ProjectGraphDoc* CCircuitProject::FindGraphDocExcept(std::string_view title,
                                                     const ProjectGraphDoc* excluded) const {
  for (ProjectGraphDoc* g : m_graphDocs)
    if (g != excluded && TitlesMatch(g->GetTitle(), title)) return g;
  // Reached with an empty title only when no graph has an empty title itself; it then stands for
  // the first graph.
  if (title.empty() && !m_graphDocs.IsEmpty()) return m_graphDocs.Get(0);
  return nullptr;
}

ProjectGraphDoc* CCircuitProject::FindGraphDocByForm(const CWindow* form) const {
  for (ProjectGraphDoc* g : m_graphDocs)
    if (g->GetGraphForm() == form) return g;
  return nullptr;
}

// A key of -1 accepts any graph and ignores graphType, so the first graph answers. The first match
// decides even when it has no form, in which case the result is null.
CWindow* CCircuitProject::FindGraphFormByKey(int analysisKey, int graphType) const {
  for (ProjectGraphDoc* g : m_graphDocs)
    if (analysisKey == -1 || (g->m_analysisKind == analysisKey && g->m_graphType == graphType))
      return g->GetGraphForm();
  return nullptr;
}

CWindow* CCircuitProject::FindTableFormByKey(int analysisKey, int graphType) const {
  for (ProjectGraphDoc* g : m_graphDocs)
    if (analysisKey == -1 || (g->m_analysisKind == analysisKey && g->m_graphType == graphType))
      return g->GetTableForm();
  return nullptr;
}

CTextDoc* CCircuitProject::FindTextDoc(std::string_view title) const {
  for (CTextDoc* t : m_textDocs)
    if (TitlesMatch(t->GetTitle(), title)) return t;
  if (title.empty() && !m_textDocs.IsEmpty()) return m_textDocs.Get(0);
  return nullptr;
}

// The schematic in the current tab wins over the index: with the third schematic in front, index 0
// still returns the third one's form. The index counts only when the current form is not a
// schematic; -1 then means the first schematic that has a form.
SchematicForm* CCircuitProject::GetSchematicForm(int index) {
  if (TabbedWindow* tw = AsTabbedWindow(GetProjectForm())) {
    CWindow* current = tw->CurrentForm();
    if (current && current->ClassNameIs("TSchematicForm"))
      if (auto* form = dynamic_cast<SchematicForm*>(current)) return form;
  }
  if (index == -1) {
    for (CCktDoc* s : m_schematics)
      if (SchematicForm* f = s->GetSchematicForm()) return f;
    return nullptr;
  }
  if (index < 0 || index >= m_schematics.Count()) return nullptr;
  return m_schematics.Get(index)->GetSchematicForm();
}

SchematicControl* CCircuitProject::GetSchematicControl() {
  SchematicForm* form = GetSchematicForm(0);
  // The control is a member of the form, so this pointer is good only while the form exists.
  return form ? &form->m_ctl : nullptr;
}

CWindow* CCircuitProject::GetLogForm() const { return m_logDoc ? m_logDoc->GetForm() : nullptr; }

// ---- Titles.

void CCircuitProject::RenameDocument(CCktDoc* document, std::string_view title) {
  CString newTitle(title);
  if (CCircuitWorkspace* ws = Workspace())
    if (ws->FindSchematicExcept(newTitle, document))
      newTitle = ws->MakeUniqueSchematicName(newTitle, document);
  document->SetTitle(newTitle);
}

void CCircuitProject::RenameGraphDoc(ProjectGraphDoc* graph, std::string_view oldTitle,
                                     std::string_view title) {
  // The list is searched by pointer before the graph is used, so one that has left the project is
  // not touched. A request whose old title no longer fits changes nothing.
  if (m_graphDocs.IndexOf(graph) >= 0 && graph->GetTitle() == oldTitle) graph->SetTitle(title);
}

void CCircuitProject::RenameTextDoc(CTextDoc* document, std::string_view title) {
  if (m_textDocs.IndexOf(document) >= 0)
    document->SetTitle(title);
  else
    platform::AssertFailed("false", __FILE__, __LINE__);
}

CString CCircuitProject::MakeUniqueGraphTitle(std::string_view base) const {
  CString title(base);
  // The base itself is tried first, then suffixes from 0: with "Graph" and "Graph_0" taken, the
  // result is "Graph_1". Case is ignored, so "GRAPH_0" takes that name too.
  for (int i = 0; FindGraphDoc(title); ++i) title.Format("%s_%d", std::string(base).c_str(), i);
  return title;
}

// ---- Log window.

TextForm* CCircuitProject::CreateLogWindow(bool activate) {
  TabbedWindow* tw = AsTabbedWindow(GetProjectForm());
  if (!tw) return nullptr;
  m_panelSwitchPending = false;
  CWindow* pageControl = tw->CurrentPageControl();
  // The sheet is remembered before the new one is made, because from then on the current sheet may
  // be the log's.
  CWindow* rememberedSheet = tw->CurrentSheet();
  TextForm* form = tw->NewTextSheet(pageControl, "Log Window");
  if (!form) return nullptr;
  m_logDoc = new CTextDoc;
  m_logDoc->SetParent(this);
  m_logDoc->SetForm(form);
  form->SetDocument(m_logDoc);
  m_logDoc->SetTitle("Log Window");
  CWindow* sheet = m_logDoc->GetTabSheet();
  tw->SetSheetCaption(sheet, FileNamePart(m_logDoc->GetTitle()));
  tw->SetCurrentSheet(sheet);
  AddTextDoc(m_logDoc);
  if (activate) {
    form->ActivateForm();
  } else {
    // The log opens behind the tab the user is working in.
    tw->SetCurrentSheet(rememberedSheet);
    tw->ActivateTabSheet(rememberedSheet);
  }
  return form;
}

void CCircuitProject::ShowLogWindowInTabs() {
  TabbedWindow* tw = AsTabbedWindow(GetProjectForm());
  CWindow* log = m_logDoc ? m_logDoc->GetForm() : nullptr;
  if (tw && log) tw->ChangeActiveForm(tw->CurrentForm(), log);
}

void CCircuitProject::DeleteLogDoc() {
  if (m_logDoc) DeleteElement(m_logDoc);
}

// ---- Queries to the schematics.

void CCircuitProject::PassInterfaceOptionsToSchematics() {
  for (CCktDoc* s : m_schematics) s->ApplyDigitalInterfaceOptions();
}

CString CCircuitProject::GetNetlistText() {
  // Both getters fill and return the same m_netlistText, so the first call decides which build is
  // kept. After a change to the circuit the text has to be emptied before a new one is built.
  if (m_netlistText.empty() && m_simIF) m_netlistText = m_simIF->BuildRunNetlist();
  return m_netlistText;
}

CString CCircuitProject::GetNetlistTextForDocument() {
  if (m_netlistText.empty() && m_simIF) m_netlistText = m_simIF->BuildDocumentNetlist();
  return m_netlistText;
}

bool CCircuitProject::HasNeededACSource() {
  // True also means that no AC source is needed. A project with a netlist document passes without
  // its text being searched.
  if (!m_simIF || !m_simIF->NeedsACSource()) return true;
  for (CCktDoc* s : m_schematics)
    if (SchematicControl* c = s->Ctl()) {
      // The queries that walk the schematics select each one's circuit before they ask its
      // control. HasPrimaryParam and GetModelName take a control and select nothing, so that is
      // left to their caller.
      s->SelectCircuit();
      if (c->HasACSource() != 0) return true;
    }
  return m_netlistDoc != nullptr;
}

// One schematic that is not AC-only settles the answer. Without any schematic or control it is
// true.
bool CCircuitProject::IsACOnlyCircuit() {
  for (CCktDoc* s : m_schematics)
    if (SchematicControl* c = s->Ctl()) {
      s->SelectCircuit();
      if (c->IsAConlyCkt() == 0) return false;
    }
  return true;
}

CString CCircuitProject::GetElementString(std::string_view element) {
  for (CCktDoc* s : m_schematics)
    if (SchematicControl* c = s->Ctl()) {
      s->SelectCircuit();
      CString answer = c->GetElementString(element);
      if (!answer.empty()) return answer;
    }
  return {};
}

CString CCircuitProject::GetNodesetLine() {
  CString all;
  for (CCktDoc* s : m_schematics)
    if (SchematicControl* c = s->Ctl()) {
      s->SelectCircuit();
      all += c->Get_Nodeset_cmd();
    }
  // The pieces are joined with nothing between them: "V(1)=2 " and "V(2)=5 " give ".NODESET V(1)=2
  // V(2)=5 " and a line end. When no schematic has a piece there is no line at all, not a bare
  // command.
  return all.empty() ? CString() : CString(".NODESET " + all + std::string(kCrLf));
}

CString CCircuitProject::GetICLine() {
  CString all;
  for (CCktDoc* s : m_schematics)
    if (SchematicControl* c = s->Ctl()) {
      s->SelectCircuit();
      all += c->Get_IC_cmd();
    }
  return all.empty() ? CString() : CString(".IC " + all + std::string(kCrLf));
}

bool CCircuitProject::HasPrimaryParam(SchematicControl* control, std::string_view part) {
  return control && control->HasPrimaryParam(part) != 0;
}

CString CCircuitProject::GetModelName(SchematicControl* control, std::string_view part) {
  return control ? control->GetModelName(part) : CString();
}

void CCircuitProject::RefreshTestsFormNames() {
  if (AppServices* app = App()) app->RefreshTestsPanelNames();
}

void CCircuitProject::RefreshTestsFormAnalysis() {
  if (AppServices* app = App()) app->RefreshTestsPanelAnalysis();
}

void CCircuitProject::CloseAllDocuments() {
  TabbedWindow* tw = AsTabbedWindow(GetProjectForm());
  bool wasClosing = tw ? tw->IsClosing() : false;
  if (tw) tw->SetClosing(true);
  // Closing a sheet deletes its document and may shorten the list by more than one entry. The
  // loops therefore run from the end and test the index against the current count on each pass.
  for (int i = m_schematics.Count() - 1; i >= 0; --i) {
    if (i >= m_schematics.Count()) continue;
    CCktDoc* s = m_schematics.Get(i);
    m_closingDocuments = true;
    TabbedWindow* own = AsTabbedWindow(s->GetProjectForm());
    CWindow* sheet = s->GetTabSheet();
    if (own && sheet) own->CloseSheet(sheet);
  }
  if (!m_isCircuit && m_netlistDoc) {
    m_closingDocuments = true;
    CDocument* netlist = m_netlistDoc;
    // The fields are cleared before the sheet is closed, as closing deletes the document; the
    // local pointer serves to find its window and sheet.
    m_netlistDoc = nullptr;
    m_netlistResultsView = nullptr;
    TabbedWindow* own = AsTabbedWindow(netlist->GetProjectForm());
    if (CWindow* sheet = netlist->GetTabSheet(); own && sheet) own->CloseSheet(sheet);
  }
  for (int i = m_graphDocs.Count() - 1; i >= 0; --i) {
    if (i >= m_graphDocs.Count()) continue;
    ProjectGraphDoc* g = m_graphDocs.Get(i);
    g->m_shown = false;
    g->m_keep = false;
    TabbedWindow* own = AsTabbedWindow(g->GetProjectForm());
    if (CWindow* sheet = g->GetTabSheet(); own && sheet) own->CloseSheet(sheet);
    // A graph without a tab has no window to take it along: it goes here, or it would
    // outlive the list that owned it.
    else if (m_graphDocs.Remove(g) >= 0)
      DeleteDetached(g);
  }
  for (int i = m_resultsDocs.Count() - 1; i >= 0; --i) {
    if (i >= m_resultsDocs.Count()) continue;
    CSimResParent* doc = m_resultsDocs.Get(i);
    doc->m_keep = 0;
    RemoveSimResParent(doc);
  }
  if (m_simIF) m_simIF->ReleaseRunResults(1);
  for (int i = m_textDocs.Count() - 1; i >= 0; --i) {
    if (i >= m_textDocs.Count()) continue;
    CTextDoc* t = m_textDocs.Get(i);
    if (t == m_logDoc) continue;  // closed below, once
    TabbedWindow* own = AsTabbedWindow(t->GetProjectForm());
    if (CWindow* sheet = t->GetTabSheet(); own && sheet)
      own->CloseSheet(sheet);
    else if (m_textDocs.Remove(t) >= 0)
      DeleteDetached(t);
  }
  if (m_logDoc) {
    CTextDoc* log = m_logDoc;
    // Window and sheet are looked up while the log is still attached. It then leaves the list and
    // loses its parent, so its destructor does not reach back, and it is deleted once: by its
    // closing sheet or directly.
    TabbedWindow* own = AsTabbedWindow(log->GetProjectForm());
    CWindow* sheet = log->GetTabSheet();
    RemoveTextDoc(log);
    log->SetParent(nullptr);
    if (own && sheet)
      own->CloseSheet(sheet);
    else
      DeleteElement(log);
  }
  m_graphDocs.Clear();
  m_resultsDocs.Clear();
  m_textDocs.Clear();
  if (tw) tw->SetClosing(wasClosing);
}

void CCircuitProject::ShowDocuments() {
  for (int i = m_graphDocs.Count() - 1; i >= 0; --i) {
    ProjectGraphDoc* g = m_graphDocs.Get(i);
    g->m_shown = true;
    g->ShowWindow();
    TabbedWindow* own = AsTabbedWindow(g->GetProjectForm());
    if (CWindow* sheet = g->GetTabSheet(); own && sheet) own->ShowSheet(sheet);
  }
  // Graphs are shown for both kinds of project, schematics only for a circuit project.
  if (!m_isCircuit) return;
  for (CCktDoc* s : m_schematics) {
    TabbedWindow* own = AsTabbedWindow(s->GetProjectForm());
    if (CWindow* sheet = s->GetTabSheet(); own && sheet) own->ShowSheet(sheet);
  }
}

// ---- ParseProject and CResultProject.

SimIfSetupTarget* CCircuitProject::GetSimIF() { return m_simIF ? m_simIF->SetupTarget() : nullptr; }

// Points to the application's own settings and not to a copy, so a change made through it holds
// for the application.
EngineOutputSettings* CCircuitProject::ApplicationEngineOutputs() {
  AppServices* app = App();
  return app ? &app->EngineOutputs() : nullptr;
}

namespace {

// A net name as the deck writes it as a node, in the engine's lower case.
std::string DeckNodeName(std::string_view name) {
  return platform::AsciiLower(common::DeckFieldSafe(name));
}

}  // namespace

std::optional<CString> CCircuitProject::FindNetName(const CString& key) const {
  // The exact name goes first: a net really called "supply_in" must not be hidden by "Supply In",
  // which has the same deck form.
  auto it = m_netRefs.find(key);
  if (it != m_netRefs.end()) return it->second.m_name;
  // The engine names a node by the deck's form of the net's name: "Supply In" comes back as
  // "supply_in". The net of that form is the one meant.
  const std::string node = DeckNodeName(key);
  for (const auto& [name, net] : m_netRefs)
    if (DeckNodeName(name) == node) return net.m_name;
  // A netlist project's nodes are the ones its deck names.
  if (auto* netlist = dynamic_cast<CNetlistDoc*>(m_netlistDoc))
    if (auto it = netlist->m_netMap.find(CString(platform::AsciiLower(key)));
        it != netlist->m_netMap.end())
      return it->second;
  return std::nullopt;
}

bool CCircuitProject::RefreshNets() {
  bool refreshed = false;
  for (CCktDoc* doc : m_schematics) {
    if (!doc || !doc->Ctl()) continue;
    doc->RefreshNodeList(true);
    refreshed = true;
  }
  // Duplicates are looked for once, after every schematic has refreshed its nodes, so the check
  // does not compare new names with old ones. False tells the caller that no schematic had a
  // control and nothing was refreshed.
  if (refreshed) CheckDuplicateNetNames();
  return refreshed;
}

CResultGraphDoc* CCircuitProject::GetGraphDoc(int index) const {
  if (index < 0 || index >= m_graphDocs.Count()) return nullptr;
  return m_graphDocs.Get(index)->AsResultGraphDoc();
}

// Controls with changed wires regenerate their wire list before m_netRefs is read. Although the
// method is const, it selects circuits and can set off that work in the controls.
std::vector<ResultNet> CCircuitProject::GetNets() const {
  for (CCktDoc* doc : m_schematics) {
    if (!doc || !doc->GetSchematicForm()) continue;
    doc->SelectCircuit();
    if (SchematicControl* c = doc->Ctl(); c && c->GetDirtyWires()) c->GenWireList(1, 1, 0);
  }
  std::vector<ResultNet> nets;
  for (const auto& [key, net] : m_netRefs) nets.push_back({net.m_name, net.m_isDigital});
  return nets;
}

std::vector<ResultPart> CCircuitProject::GetParts() { return PartsOf(nullptr); }

std::vector<ResultPart> CCircuitProject::GetFirstSchematicParts() {
  if (m_schematics.IsEmpty()) return {};
  return PartsOf(m_schematics.GetAt(0));
}

// Null takes the parts of all schematics. Parts without a reference name, or whose schematic has
// no control, are left out, so the result can be shorter than m_partRefs.
std::vector<ResultPart> CCircuitProject::PartsOf(const CCktDoc* only) {
  std::vector<ResultPart> parts;
  for (const auto& [key, ref] : m_partRefs) {
    CCktDoc* doc = ref.m_schematic;
    if (only && doc != only) continue;
    SchematicControl* c = doc ? doc->Ctl() : nullptr;
    if (!c || ref.m_refName.empty()) continue;
    doc->SelectCircuit();
    // This is a view into the map entry, so the entry must stay in place while the control is
    // being asked.
    const std::string_view r = ref.m_refName;
    ResultPart part;
    part.name = ref.m_refName;
    part.spiceName = c->GetPartSpiceName(r);
    const int k = c->GetNodeCount(r);
    for (int j = 0; j < k; ++j)
      part.nodes.push_back(c->GetNodeName(r, static_cast<std::int16_t>(j)));
    part.isVSource = c->IsVSource(r) != 0;
    part.isAmmeter = c->IsAmmeter(r) != 0;
    part.isMarkerProbe = c->IsMarkerProbe(r) != 0;
    part.isVoltageProbe = c->IsVoltageProbe(r) != 0;
    part.isCurrentProbe = c->IsCurrentProbe(r) != 0;
    if (part.isVoltageProbe || part.isCurrentProbe) part.probeText = c->GetProbeText(r);
    part.isDigitalMarker = c->IsDigitalMarker(r) != 0;
    part.isDigitalPort = c->IsDigitalPort(r) != 0;
    part.isXPort = c->IsXPort(r) != 0;
    part.isDigitalInput = c->IsDigitalInput(r) != 0;
    part.isVoltmeter = c->IsVoltmeter(r) != 0;
    parts.push_back(std::move(part));
  }
  return parts;
}

void CCircuitProject::RebindGraphSignals(CSimulationResult* result) {
  // Rebinding one graph may remove others from the project, so each graph is checked to be still
  // held just before its turn.
  for (ProjectGraphDoc* graph : GraphsOfResult(result))
    if (StillHeld(graph)) graph->RebindResult(result);
  RebindIndexSignals(result);
}

// ---- Run queries.

bool CCircuitProject::IsInActiveSession() const {
  AppServices* app = App();
  // A batch run that has ended leaves its session in place with the simulating flag cleared:
  // the project is no longer being simulated.
  return app && app->LiveSessionProject() == this && app->IsSimulating();
}

// Asks each schematic after selecting its circuit, so a call can change which circuit is selected.
// NeedsAutoSave reads only stored marks, separate from m_modified, and selects nothing.
bool CCircuitProject::HasUnsavedChanges() {
  if (m_modified) return true;
  for (CCktDoc* doc : m_schematics) {
    doc->SelectCircuit();
    if (doc->IsModified()) return true;
  }
  return false;
}

bool CCircuitProject::NeedsAutoSave() const {
  if (m_changed) return true;
  for (const CCktDoc* doc : m_schematics)
    if (doc->m_changedMark) return true;
  return false;
}

}  // namespace zantrax
