#include "zantrax/projects/CircuitWorkspace.h"

#include <functional>
#include <string>

#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/signals.h"

namespace zantrax {

namespace {

// The base, else base_1, base_2, ... : the first candidate that taken() refuses.
CString FirstFree(std::string_view base, const std::function<bool(const CString&)>& taken) {
  CString title(base);
  for (int i = 1; taken(title); ++i) title.Format("%s_%d", std::string(base).c_str(), i);
  return title;
}

}  // namespace

CCircuitWorkspace::CCircuitWorkspace() { SetTitle("Workspace"); }

CCircuitWorkspace::~CCircuitWorkspace() {
  CloseAllProjects();
  if (AppServices* app = App()) app->ForgetWorkspace(this);
}

void CCircuitWorkspace::AddProject(CCircuitProject* project, bool withoutTree) {
  if (!HasProject(project)) m_projects.Add(project);
  m_activeProject = project;
  if (!withoutTree) AddProjectToTree(project);
}

void CCircuitWorkspace::RemoveProject(CCircuitProject* project) {
  if (m_projects.Remove(project) < 0) return;
  if (m_activeProject == project) SetActiveProject(nullptr, false);
  // The tree shows no project that has gone.
  RefreshTree();
}

bool CCircuitWorkspace::HasProject(const CCircuitProject* project) const {
  return m_projects.IndexOf(project) >= 0;
}

CCircuitProject* CCircuitWorkspace::GetActiveProject() const {
  if (m_activeProject) return m_activeProject;
  AppServices* app = App();
  TabbedWindow* tw = app ? app->GetTabbedWindow() : nullptr;
  if (!tw || !tw->CurrentSheet()) return nullptr;
  CWindow* form = tw->ActiveFormOfSheet(tw->CurrentSheet());
  CDocument* doc = form ? tw->DocumentOfForm(form) : nullptr;
  CElementInList* parent = doc ? doc->GetParent() : nullptr;
  return parent && parent->IsCircuitProject() ? static_cast<CCircuitProject*>(parent) : nullptr;
}

void CCircuitWorkspace::SetActiveProject(CCircuitProject* project, bool showOthers) {
  m_activeProject = project;
  if (showOthers)
    for (CCircuitProject* p : m_projects)
      if (p != project) p->ShowDocuments();
  if (m_activeProject) RefreshTreeStates();
}

void CCircuitWorkspace::CloseAllProjects() {
  AppServices* app = App();
  for (int i = m_projects.Count() - 1; i >= 0; --i) {
    if (i >= m_projects.Count()) continue;
    CCircuitProject* project = m_projects.Get(i);
    if (app)
      app->CloseProject(project, nullptr);
    else
      m_projects.Remove(project);
  }
  m_projects.Clear();
  m_activeProject = nullptr;
}

// ---- Look-ups.

CCircuitProject* CCircuitWorkspace::FindProjectByTitle(std::string_view title) const {
  return FindProjectByTitleExcept(title, nullptr);
}

CCircuitProject* CCircuitWorkspace::FindProjectByTitleExcept(
    std::string_view title, const CCircuitProject* excluded) const {
  for (CCircuitProject* p : m_projects)
    if (p != excluded && TitlesMatch(p->GetTitle(), title)) return p;
  std::string withExtension = std::string(title) + ".zxp";
  for (CCircuitProject* p : m_projects)
    if (p != excluded && TitlesMatch(p->GetTitle(), withExtension)) return p;
  return nullptr;
}

CCktDoc* CCircuitWorkspace::FindSchematicExcept(std::string_view title,
                                                const CCktDoc* excluded) const {
  if (title.empty()) return nullptr;
  for (CCircuitProject* p : m_projects)
    if (CCktDoc* s = p->FindSchematicExcept(title, excluded)) return s;
  return nullptr;
}

CCktDoc* CCircuitWorkspace::FindSchematicByTitleOrFile(std::string_view title) const {
  for (CCircuitProject* p : m_projects)
    if (CCktDoc* s = p->FindSchematic(title)) return s;
  std::string withExtension = std::string(title) + ".scm";
  for (CCircuitProject* p : m_projects)
    if (CCktDoc* s = p->FindSchematic(withExtension)) return s;
  return nullptr;
}

CCktDoc* CCircuitWorkspace::FindSchematicByPath(std::string_view path) const {
  if (path.empty()) return nullptr;
  for (CCircuitProject* p : m_projects)
    for (CCktDoc* s : p->m_schematics)
      if (s->GetPathName() == path) return s;  // Linux paths: case counts
  return nullptr;
}

ProjectGraphDoc* CCircuitWorkspace::FindGraphDoc(std::string_view title) const {
  for (CCircuitProject* p : m_projects)
    if (ProjectGraphDoc* g = p->FindGraphDoc(title)) return g;
  return nullptr;
}

ProjectGraphDoc* CCircuitWorkspace::FindGraphDocExcept(std::string_view title,
                                                       const ProjectGraphDoc* excluded) const {
  for (CCircuitProject* p : m_projects)
    if (ProjectGraphDoc* g = p->FindGraphDocExcept(title, excluded)) return g;
  return nullptr;
}

CCircuitProject* CCircuitWorkspace::FindNetlistProject(std::string_view name) const {
  for (CCircuitProject* p : m_projects)
    if (p->GetNetlistDocument() && TitlesMatch(p->GetNetlistDocument()->GetTitle(), name)) return p;
  return nullptr;
}

// ---- Unique titles.

void CCircuitWorkspace::SetUniqueProjectTitle(CString& title, CCircuitProject* project) {
  title = FirstFree(title, [&](const CString& t) { return FindProjectByTitle(t) != nullptr; });
  if (project) project->SetTitle(title);
}

CString CCircuitWorkspace::MakeUniqueProjectTitle(CString& title,
                                                  const CCircuitProject* project) const {
  title = FirstFree(
      title, [&](const CString& t) { return FindProjectByTitleExcept(t, project) != nullptr; });
  return title;
}

CString CCircuitWorkspace::MakeNewProjectTitle(std::string_view title) const {
  return FirstFree(title, [&](const CString& t) { return FindProjectByTitle(t) != nullptr; });
}

CString CCircuitWorkspace::MakeUniqueGraphName(std::string_view title,
                                               const ProjectGraphDoc* graph) const {
  return FirstFree(title, [&](const CString& t) {
    ProjectGraphDoc* found = FindGraphDocExcept(t, graph);
    return found && found != graph;
  });
}

CString CCircuitWorkspace::MakeUniqueSchematicName(std::string_view title,
                                                   const CCktDoc* document) const {
  return FirstFree(title, [&](const CString& t) {
    CCktDoc* found = FindSchematicExcept(t, document);
    return found && found != document;
  });
}

CString CCircuitWorkspace::MakeNewSchematicTitle(std::string_view title) const {
  return FirstFree(title,
                   [&](const CString& t) { return FindSchematicByTitleOrFile(t) != nullptr; });
}

CString CCircuitWorkspace::MakeUniqueNetlistName(std::string_view title) const {
  return FirstFree(title, [&](const CString& t) { return FindNetlistProject(t) != nullptr; });
}

void CCircuitWorkspace::RemoveGraphDoc(ProjectGraphDoc* graph) {
  for (CCircuitProject* p : m_projects) {
    if (p->m_graphDocs.IsEmpty()) continue;
    if (p->m_activeGraph == graph) p->m_activeGraph = nullptr;
    if (p->m_graphDocs.IndexOf(graph) >= 0) {
      p->RemoveGraphDoc(graph);
      return;
    }
  }
}

int CCircuitWorkspace::CountOtherSchematicForms(const CWindow* form) const {
  int count = 0;
  for (CCircuitProject* p : m_projects)
    for (CCktDoc* s : p->m_schematics)
      if (s->GetForm() && s->GetForm() != form) ++count;
  return count;
}

// ---- The workspace form's tree.

namespace {

void AddGraphNodes(WorkspaceTree& tree, int projectNode, const CCircuitProject& project) {
  if (project.m_graphDocs.IsEmpty()) return;
  int graphs = tree.AddNode(projectNode, "Graphs", WorkspaceTree::kNoImage, -1);
  for (ProjectGraphDoc* g : project.m_graphDocs) tree.AddNode(graphs, g->GetTitle(), 3, -1);
}

// A results document's node text: the name of its result set (a sweep level's swept quantity, a
// run's own name), else the document's name, else its run number.
std::string ResultsNodeText(const CSimResParent& doc, int position) {
  if (const CSimulationResult* r = doc.GetSimResult(); r && !r->m_name.empty())
    return std::string(r->m_name);
  if (!doc.m_name.empty()) return std::string(doc.m_name);
  return "run " + std::to_string(position);
}

// The signal of the swept quantity's values that a sweep level's result set keeps; null for none.
TQVSignal* SweptSignal(const CSimResParent& doc) {
  CSimulationResult* r = doc.GetSimResult();
  if (!r) return nullptr;
  for (TQVSignal* s : r->m_signals)
    if (s && s->sweptParameter) return s;
  return nullptr;
}

std::string SweptValueText(TQVSignal& swept, int i) {
  return std::string(swept.GetTitle()) + " = " +
         std::string(swept.IsStringVector() ? swept.GetValueText(i)
                                            : FormatEngineering(swept.GetReal(i)));
}

// A results document and its runs below it: a sweep level's runs by the value each took (a
// level whose runs fill one result set lists the values alone).
void AddResultsDoc(WorkspaceTree& tree, int parent, const std::string& text,
                   const CSimResParent& doc) {
  const int node = tree.AddNode(parent, text, WorkspaceTree::kNoImage, -1);
  TQVSignal* swept = SweptSignal(doc);
  if (doc.GetChildCount() > 0) {
    for (int i = 0; i < doc.GetChildCount(); ++i)
      if (const CSimResParent* child = doc.GetChild(i))
        AddResultsDoc(tree, node,
                      swept && i < swept->GetLength() ? SweptValueText(*swept, i)
                                                      : ResultsNodeText(*child, i),
                      *child);
  } else if (swept && swept->isXaxis) {
    for (int i = 0; i < swept->GetLength(); ++i)
      tree.AddNode(node, SweptValueText(*swept, i), WorkspaceTree::kNoImage, -1);
  }
}

// The trees of results the project's sweeps and series keep: under "Results", each top results
// document that holds runs or swept values, with its runs below it.
void AddResultsNodes(WorkspaceTree& tree, int projectNode, const CCircuitProject& project) {
  int results = -1;
  for (CSimResParent* doc : project.m_resultsDocs) {
    if (!doc || doc->m_parent || (doc->GetChildCount() == 0 && !SweptSignal(*doc))) continue;
    if (results < 0) results = tree.AddNode(projectNode, "Results", WorkspaceTree::kNoImage, -1);
    AddResultsDoc(tree, results, ResultsNodeText(*doc, 0), *doc);
  }
}

WorkspaceTree* Tree() {
  AppServices* app = App();
  return app ? app->GetWorkspaceTree() : nullptr;
}

}  // namespace

void CCircuitWorkspace::RefreshTree() {
  WorkspaceTree* tree = Tree();
  if (!tree) return;
  tree->Clear();
  int root = tree->AddNode(-1, GetTitle(), 0, -1);
  for (CCircuitProject* p : m_projects) {
    int node = tree->AddNode(root, p->GetTitle(), 1, p == m_activeProject ? 0 : -1);
    for (CCktDoc* s : p->m_schematics) tree->AddNode(node, s->GetTitle(), 2, -1);
    AddGraphNodes(*tree, node, *p);
    AddResultsNodes(*tree, node, *p);
  }
}

void CCircuitWorkspace::AddProjectToTree(CCircuitProject* project) {
  WorkspaceTree* tree = Tree();
  if (!tree || !project) return;
  int root = tree->FirstNode();
  if (root < 0) root = tree->AddNode(-1, GetTitle(), 0, -1);
  int node = tree->AddNode(root, project->GetTitle(), 1, 0);
  if (project->HasSchematics())
    tree->AddNode(node, project->GetTitle(), 2, -1);
  else if (project->GetNetlistDocument())
    tree->AddNode(node, project->GetTitle(), 4, -1);
  else if (!project->m_netlistPath.empty())
    tree->AddNode(node, project->m_netlistTitle, 4, -1);
  AddGraphNodes(*tree, node, *project);
  AddResultsNodes(*tree, node, *project);
}

void CCircuitWorkspace::RefreshTreeStates() {
  WorkspaceTree* tree = Tree();
  if (!tree || m_projects.IsEmpty()) return;
  int root = tree->FirstNode();
  if (root < 0) return;
  for (int child : tree->Children(root)) {
    CCircuitProject* p = FindProjectByTitle(tree->Text(child));
    tree->SetStateIndex(child, p && p == m_activeProject ? 0 : -1);
  }
}

}  // namespace zantrax
