// The main window's New and Open commands and the recent-file lists' entries, and the window a
// project text is read into.
#include <QMdiSubWindow>
#include <fstream>
#include <sstream>
#include <utility>

#include <QComboBox>
#include <QLineEdit>

#include "AddNewDialog.h"
#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "ShellDialogs.h"
#include "appClass.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"

namespace zantrax {
namespace {

constexpr const char* kProjectFilter =
    "Circuit Project files (*.cpr)|*.cpr|Old-Version Circuit files (*.ckt)|*.ckt|Schematic files "
    "(*.scm)|*.scm";
constexpr const char* kOldCircuitFilter = "Zantrax AD v4 and earlier Schematic files (*.ckt)|*.ckt";
constexpr const char* kSchematicFilter =
    "Schematic files (*.scm)|*.scm|Zantrax AD v4 and earlier Schematic files (*.ckt)|*.ckt";
constexpr const char* kUnknownFileType = "File Type not recognized.  Open Manually.";
constexpr const char* kNoProjectName = "Can't create project without a project name";
constexpr const char* kNoFileName = "Can't create file without a name";

// Both separators count, so "C:\work\amp.cpr" and "work/amp.cpr" both give "amp.cpr". A path
// without a separator is returned whole, and one that ends in a separator gives an empty name.
std::string FileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The text after the file name's last "."; empty without one.
std::string ExtensionOf(std::string_view path) {
  // The folders are cut off first, so a dot in a folder name is not taken for an extension:
  // "runs.v2/amp" gives an empty string, while "amp.old.ckt" gives "ckt".
  const std::string name = FileNameOf(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// The whole file, or nothing (with the message shown) when it cannot be read.
std::optional<std::string> ReadProjectFile(const std::string& path) {
  // Binary mode hands the bytes on as stored, without line-end translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    platform::ShowMessage("The project file " + path + " cannot be read.", "Error",
                          platform::Buttons::Ok, platform::Icon::Error);
    return std::nullopt;
  }
  // An empty file comes back as an empty string, not as nullopt, so callers still go on to open
  // it.
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Ties the menu's handler names to the methods below.
void TMainForm::InstallOpenHandlers() {
  SetMenuHandler("OpenProjectClick", [this] { OpenProjectClick(); });
  SetMenuHandler("OpenCircuit1Click", [this] { OpenCircuit1Click(); });
  SetMenuHandler("OpenSchematicClick", [this] { OpenSchematicClick(); });
  // NewSchematicProject leaves its project inactive, so the handler activates it.
  SetMenuHandler("NewSchematicProject1Click", [this] {
    CCircuitProject* project = NewSchematicProject("Circuit");
    m_app->m_workspace->SetActiveProject(project, false);
  });
  SetMenuHandler("NewSchematicClick", [this] { NewSchematicClick(); });
  SetMenuHandler("MenuItem2Click", [this] { ShowNewDialog(); });
  SetMenuHandler("New1Click", [this] { ShowNewDialog(); });
  // A handler set earlier is kept; the default is installed only when there is none.
  if (!openRecentFile) openRecentFile = [this](const std::string& path) { LMDMRUList1Click(path); };
}

// Builds a window, a project and one schematic, joins them and returns the project without making
// it active. Callers pass the result to SetActiveProject. The title is only a starting point:
// MakeNewProjectTitle supplies the one used for both project and window.
CCircuitProject* TMainForm::NewSchematicProject(std::string_view title) {
  shell::TApp& app = *m_app;
  // The cast gives null when there is no active form or it is of another kind, and then there is
  // no current form to deactivate.
  if (auto* old = dynamic_cast<TTabCircuitsForm*>(app.m_activeProjectForm))
    old->ChangeActiveForm(old->CurrentForm(), nullptr);
  TTabCircuitsForm* window = NewTabbedWindow();
  auto* project = new CCircuitProject;
  const std::string projectTitle(app.m_workspace->MakeNewProjectTitle(title));
  project->SetTitle(projectTitle);
  window->SetCaption(projectTitle);
  auto* doc = new CCktDoc;
  // Set before AddSchematicTab receives the document, as is the title below.
  doc->m_setUpTitleBox = true;
  // The schematic's name starts from "Circuit" whatever the project is called.
  const std::string schematicTitle(app.m_workspace->MakeUniqueSchematicName("Circuit", doc));
  doc->SetTitle(schematicTitle);
  SchematicForm* form = window->AddSchematicTab(doc, schematicTitle);
  // AddSchematicTab may return null, and the document still joins the project then.
  if (form) form->m_ctl.SetCircuitTitle(schematicTitle);
  app.m_workspace->AddProject(project, false);
  project->AddSchematic(doc);
  window->UpdateBlankTab(window->PageControlTC, false);
  // The window is new, so there is no previous form to pass.
  window->ChangeActiveForm(nullptr, form);
  return project;
}

// Adds a schematic to the active project when a tabbed project window is active; otherwise makes a
// window and a project for it first. The made flag remembers which case applies, because window is
// no longer null after the first block.
void TMainForm::NewSchematicClick() {
  shell::TApp& app = *m_app;
  auto* window = dynamic_cast<TTabCircuitsForm*>(app.m_activeProjectForm);
  // The project comes from the workspace, not from the window, and may be null; hence the check
  // before AddSchematic.
  CCircuitProject* project = window ? app.m_workspace->GetActiveProject() : nullptr;
  const bool made = window == nullptr;
  if (made) {
    const std::string title(app.m_workspace->MakeNewProjectTitle("Circuit"));
    window = NewTabbedWindow();
    window->SetCaption(title);
    project = new CCircuitProject;
    project->SetTitle(title);
  }
  // Read before the new tab is added, so that ChangeActiveForm below gets the form that was
  // current until now.
  CWindow* previous = window->CurrentForm();
  auto* doc = new CCktDoc;
  doc->m_setUpTitleBox = true;
  const std::string schematicTitle(app.m_workspace->MakeUniqueSchematicName("Circuit", doc));
  doc->SetTitle(schematicTitle);
  SchematicForm* form = window->AddSchematicTab(doc, schematicTitle);
  if (form) form->m_ctl.SetCircuitTitle(schematicTitle);
  if (project) project->AddSchematic(doc);
  // Only a project made here needs registering and activating. It already holds its schematic at
  // this point, whereas NewSchematicProject registers the project first.
  if (made) {
    app.m_workspace->AddProject(project, false);
    app.m_workspace->SetActiveProject(project, false);
  }
  window->UpdateBlankTab(window->PageControlTC, false);
  window->ChangeActiveForm(previous, form);
}

void TMainForm::ShowNewDialog() {
  shell::TApp& app = *m_app;
  // The dialog is created on first use and kept for later calls, so the project titles are filled
  // in again each time.
  if (!m_newDialog) m_newDialog = new TAddNewForm(this);
  TAddNewForm& dialog = *m_newDialog;
  std::vector<std::string> titles;
  for (int i = 0; i < app.m_workspace->GetProjectCount(); ++i)
    titles.emplace_back(app.m_workspace->GetProject(i)->GetTitle());
  dialog.SetProjects(titles);
  if (dialog.exec() != QDialog::Accepted) return;
  // Page kind 1 asks for a project name; the code after this block handles a file name.
  if (dialog.PageKind() == 1) {
    const std::string name = dialog.EditProject->text().trimmed().toStdString();
    if (name.empty()) {
      platform::ShowMessage(kNoProjectName, "Alert");
      return;
    }
    app.m_workspace->SetActiveProject(NewSchematicProject(name), false);
    return;
  }
  const std::string file = dialog.EditFile->text().trimmed().toStdString();
  if (file.empty()) {
    platform::ShowMessage(kNoFileName, "Alert");
    return;
  }
  // The title is the file's name up to its first ".".
  const std::string name = FileNameOf(file);
  // "work/amp.v2.ckt" gives the name "amp.v2.ckt" and the title "amp". For ".ckt" the title would
  // be empty, so the whole name is used below.
  const std::string title = name.substr(0, name.find('.'));
  if (dialog.FileTypeIndex() <= 0)
    app.m_workspace->SetActiveProject(NewSchematicProject(title.empty() ? name : title), false);
}

// Chooses the reader by extension: scm and ckt go to OpenSchematicFile with no project, and
// anything else is read as project text.
void TMainForm::OpenProjectClick() {
  shell::TApp& app = *m_app;
  const std::optional<std::string> path =
      shell::GetDialogs().OpenFile({kProjectFilter, "cpr", {}, {}});
  if (!path || path->empty()) return;
  // Listed before the file is read, so the entry is there whether or not the reading succeeds.
  AddRecentFile(*path);
  const std::string extension = ExtensionOf(*path);
  if (platform::IEquals(extension, "scm") || platform::IEquals(extension, "ckt")) {
    app.OpenSchematicFile(nullptr, *path, "", true);
    return;
  }
  if (const std::optional<std::string> text = ReadProjectFile(*path))
    app.OpenProjectText(*text, *path);
}

// Unlike the other open commands, this one passes on the active window's project, or null when no
// tabbed window is active.
void TMainForm::OpenSchematicClick() {
  shell::TApp& app = *m_app;
  auto* window = dynamic_cast<TTabCircuitsForm*>(app.m_activeProjectForm);
  CCircuitProject* project = window ? window->GetProject() : nullptr;
  const std::optional<std::string> path =
      shell::GetDialogs().OpenFile({kSchematicFilter, "scm", {}, {}});
  if (!path || path->empty()) return;
  app.OpenSchematicFile(project, *path, "", false);
  AddRecentFile(*path);
}

void TMainForm::OpenCircuit1Click() {
  const std::optional<std::string> path =
      shell::GetDialogs().OpenFile({kOldCircuitFilter, "ckt", {}, {}});
  if (!path || path->empty()) return;
  // An old circuit goes to the first recent list only.
  shell::MruList& first = m_mruLists[0];
  first.Add(*path);
  std::string error;
  // A failed save only warns; the circuit is opened all the same.
  if (!first.Save(m_app->m_settings, shell::kMruSection, &error))
    platform::ShowMessage("The recent-file lists could not be saved: " + error, "Warning",
                          platform::Buttons::Ok, platform::Icon::Warning);
  ShowRecentFiles();
  m_app->OpenSchematicFile(nullptr, *path, "", true);
}

// Stricter than OpenProjectClick: only a cpr extension is read as project text, and an unknown or
// absent extension is refused with a message. Case does not matter.
void TMainForm::LMDMRUList1Click(const std::string& path) {
  shell::TApp& app = *m_app;
  const std::string extension = ExtensionOf(path);
  if (platform::IEquals(extension, "cpr")) {
    if (const std::optional<std::string> text = ReadProjectFile(path))
      app.OpenProjectText(*text, path);
  } else if (platform::IEquals(extension, "scm") || platform::IEquals(extension, "ckt")) {
    app.OpenSchematicFile(nullptr, path, "", true);
  } else {
    platform::ShowMessage(kUnknownFileType, "Alert");
  }
}

// Opens the window a project text is read into and notes the state EndProjectWindow needs to
// finish or undo the load. The two are called as a pair around the reading.
void TMainForm::BeginProjectWindow(std::string_view caption) {
  shell::TApp& app = *m_app;
  // Noted before the new window is made, so that a failed load can return to it.
  m_windowBeforeLoad = dynamic_cast<TTabCircuitsForm*>(app.m_activeProjectForm);
  m_replaceableDoc = nullptr;
  // The only project, showing one document in its centre pane, may be the untouched start-up.
  if (m_windowBeforeLoad && app.m_workspace && app.m_workspace->GetProjectCount() == 1 &&
      m_windowBeforeLoad->PageControlTC->count() <= 2)
    m_replaceableDoc =
        dynamic_cast<CCktDoc*>(TTabCircuitsForm::FindDocument(m_windowBeforeLoad->CurrentForm()));
  m_loadingWindow = NewTabbedWindow();
  m_loadingWindow->SetCaption(caption);
}

// Finishes a load. A failed one is taken down and the earlier window restored; a successful one
// becomes active and may replace the untouched start-up project.
void TMainForm::EndProjectWindow(CCircuitProject* project, bool read) {
  shell::TApp& app = *m_app;
  TTabCircuitsForm* window = m_loadingWindow;
  TTabCircuitsForm* before = m_windowBeforeLoad;
  // The load's members are moved into locals and cleared first, so every return below leaves no
  // load pending.
  CCktDoc* replaceable = std::exchange(m_replaceableDoc, nullptr);
  m_loadingWindow = nullptr;
  m_windowBeforeLoad = nullptr;
  // Clears the pointers that name the window before deleting it, so neither is left dangling. A
  // window inside an MDI subwindow goes with that subwindow, which owns its widget.
  auto freeWindow = [&](TTabCircuitsForm* w) {
    if (!w) return;
    if (app.m_activeProjectForm == w) app.m_activeProjectForm = nullptr;
    if (m_formToFree == w) m_formToFree = nullptr;
    if (QMdiSubWindow* sub = w->SubWindow())
      delete sub;
    else
      delete w;
  };
  if (!project || !read) {
    // Nothing of a text that does not read stays: its project and window go, the window in
    // use before is in use again.
    if (project) app.CloseProject(project, window);
    // Must come before the next line, since freeWindow may set the active form to null.
    freeWindow(window);
    app.m_activeProjectForm = before;
    return;
  }
  if (!window) return;
  app.m_activeProjectForm = window;
  // The old window goes only if the workspace holds exactly two projects, the loaded one and the
  // earlier one, and the earlier document is empty and unmodified. One edit there keeps both
  // windows.
  if (before && before != window && replaceable && app.m_workspace &&
      app.m_workspace->GetProjectCount() == 2 && replaceable->GetProject() != project &&
      replaceable->IsEmpty() && !replaceable->IsModified()) {
    before->RemoveDocumentTab(replaceable);
    freeWindow(before);
    // Set again because freeWindow clears this pointer if it names the old window by then.
    app.m_activeProjectForm = window;
  }
  app.m_workspace->SetActiveProject(project, false);
  if (CWindow* first = window->FirstFormOfProject()) window->ChangeActiveForm(nullptr, first);
}

}  // namespace zantrax
