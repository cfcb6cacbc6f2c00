// The main window's New and Open commands and the recent-file lists' entries, and the window a
// project text is read into.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "AddNewDialog.h"
#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "ShellDialogs.h"
#include "TSchematicForm.h"
#include "TextForms.h"
#include "appClass.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/NetlistDoc.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/TableWindow.h"
#include "zantrax/parsetree/GraphTemplateRecord.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/PlainGraphDoc.h"
#include "zantrax/projects/ProjectGraphDoc.h"
#include "zantrax/projects/TextDoc.h"

namespace zantrax {
namespace {

// Each filter alternates a label and its pattern, parted by bars. The extensions offered must
// agree with the branches that route a chosen path: OpenProjectClick sends .scm and .ckt to the
// schematic reader and treats the rest as project text.
constexpr const char* kProjectFilter =
    "Circuit Project files (*.cpr)|*.cpr|Old-Version Circuit files (*.ckt)|*.ckt|Schematic files "
    "(*.scm)|*.scm";
constexpr const char* kOldCircuitFilter = "Zantrax AD v4 and earlier Schematic files (*.ckt)|*.ckt";
constexpr const char* kSchematicFilter =
    "Schematic files (*.scm)|*.scm|Zantrax AD v4 and earlier Schematic files (*.ckt)|*.ckt";
constexpr const char* kGraphFilter = "teechart (*.TEE)|*.TEE|All Files (*.*)|*.*||";
constexpr const char* kTableFilter = "data table (*.txt)|*.txt|All Files (*.*)|*.*||";
constexpr const char* kTextFilter = "text (*.txt)|*.txt|All Files (*.*)|*.*||";
constexpr const char* kNetlistOpenFilter = "netlist (*.cir)|*.cir|All Files (*.*)|*.*||";
constexpr const char* kEagleFilter = "zx design file (*.zdf)|*.zdf|All Files (*.*)|*.*||";
constexpr const char* kUnknownFileType = "File Type not recognized.  Open Manually.";
constexpr const char* kNoProjectName = "Can't create project without a project name";
constexpr const char* kNoFileName = "Can't create file without a name";

// Cuts at the last slash of either kind, whichever system wrote the path: "C:\work/amp.cpr" gives
// "amp.cpr". A path without a separator comes back whole, and one that ends in a separator gives
// an empty name.
std::string FileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The text after the file name's last "."; empty without one.
std::string ExtensionOf(std::string_view path) {
  // The folder part is cut off first so that a dot in a folder's name is not taken for an
  // extension: "v1.2/amp" gives nothing, while "v1.2/amp.new.cpr" gives "cpr". The case is kept,
  // so callers compare without regard to it.
  const std::string name = FileNameOf(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// The whole file, or nothing (with the message shown) when it cannot be read.
std::optional<std::string> ReadProjectFile(const std::string& path) {
  // Shows the message and yields the empty result in one step, so that a failing branch below can
  // return the call itself and none of them ends without a report.
  auto cannot = [&path] {
    platform::ShowMessage("The project file " + path + " cannot be read.", "Error",
                          platform::Buttons::Ok, platform::Icon::Error);
    return std::nullopt;
  };
  // A folder opens as a stream that reads nothing.
  std::error_code ec;
  // The error-code form does not throw. If the path cannot be examined it answers false, and the
  // attempt to open the file decides instead.
  if (std::filesystem::is_directory(path, ec)) return cannot();
  std::ifstream in(path, std::ios::binary);
  if (!in) return cannot();
  std::ostringstream text;
  // An empty file sets the fail state of the string stream, not of the file stream, so it comes
  // back as an empty text and not as a failure. Callers must tell an empty string from no value.
  text << in.rdbuf();
  if (in.bad()) return cannot();
  return text.str();
}

// Both paths name one file: the same file on disk when both exist (links and "." or ".."
// steps seen through), else the same path once normalised.
bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path first(a), second(b);
  // Asking the disk comes first, because two spellings can name one file in ways the text does not
  // show. An error from the comparison itself falls through to the comparison by path.
  if (fs::exists(first, ec) && fs::exists(second, ec)) {
    const bool same = fs::equivalent(first, second, ec);
    if (!ec) return same;
  }
  ec.clear();
  // This form accepts a path whose last parts do not exist: the existing front is resolved and the
  // rest is tidied as text. That lets a project whose file was since deleted still match:
  // "/p/x/../a.cpr" and "/p/a.cpr" agree when "/p/x" does not exist.
  const fs::path x = fs::weakly_canonical(first, ec);
  if (ec) return first.lexically_normal() == second.lexically_normal();
  const fs::path y = fs::weakly_canonical(second, ec);
  return !ec && x == y;
}

// The schematic form an open made becomes the active form of its window.
void ActivateOpened(SchematicForm* form) {
  // A null form, as a failed open gives, passes through the cast as null and does nothing, so
  // callers hand over the result of the open unchecked.
  if (auto* schematic = dynamic_cast<TSchematicForm*>(form)) schematic->ActivateForm(true);
}

}  // namespace

// Ties menu handler names to this form's methods. The lambdas hold the bare form pointer, so they
// must not be called after the form is gone. The recent-file callback is filled in only if it is
// still empty, so one set earlier stays in force.
void TMainForm::InstallOpenHandlers() {
  SetMenuHandler("OpenProjectClick", [this] { OpenProjectClick(); });
  SetMenuHandler("OpenCircuit1Click", [this] { OpenCircuit1Click(); });
  SetMenuHandler("OpenSchematicClick", [this] { OpenSchematicClick(); });
  SetMenuHandler("NewSchematicProject1Click", [this] {
    // NewSchematicProject adds the project to the workspace but leaves making it the active one to
    // its caller. It returns null when refused, hence the test.
    if (CCircuitProject* project = NewSchematicProject("Circuit"))
      m_app->m_workspace->SetActiveProject(project, false);
  });
  SetMenuHandler("NewSchematicClick", [this] { NewSchematicClick(); });
  SetMenuHandler("OpenSchematicinprojectNewClick", [this] { OpenSchematicinprojectNewClick(); });
  SetMenuHandler("NewGraph1Click", [this] { NewProjectDocument(NewKind::Graph); });
  SetMenuHandler("NewTableClick", [this] { NewProjectDocument(NewKind::Table); });
  SetMenuHandler("NewTextWindowClick", [this] { NewProjectDocument(NewKind::Text); });
  SetMenuHandler("NewNetlistProject1Click", [this] { CreateNetlistProject(true, nullptr); });
  SetMenuHandler("MenuItemOpenGraphClick", [this] { OpenIntoNewDocument(OpenKind::Graph); });
  SetMenuHandler("OpenGraphAsSpectrumClick", [this] { OpenIntoNewDocument(OpenKind::Spectrum); });
  SetMenuHandler("OpenTableClick", [this] { OpenIntoNewDocument(OpenKind::Table); });
  SetMenuHandler("OpenTextFileClick", [this] { OpenIntoNewDocument(OpenKind::Text); });
  SetMenuHandler("OpenNetlistProject1Click", [this] { OpenIntoNewDocument(OpenKind::Netlist); });
  SetMenuHandler("CreateNetlistdocument3Click", [this] { CreateNetlistFromProject(false); });
  SetMenuHandler("CreateNetlistDocumentinNewProject1Click",
                 [this] { CreateNetlistFromProject(true); });
  SetMenuHandler("CreateCircuitfromEaglefile2Click",
                 [this] { CreateCircuitfromEaglefile2Click(); });
  SetMenuHandler("MenuItem2Click", [this] { ShowNewDialog(); });
  SetMenuHandler("New1Click", [this] { ShowNewDialog(); });
  if (!openRecentFile) openRecentFile = [this](const std::string& path) { LMDMRUList1Click(path); };
}

// Builds a window, a project and one circuit document and links the three, returning the project
// or null. The refusal is tested before anything is made, so a null result leaves nothing to undo.
// The title goes through MakeNewProjectTitle first, and the project and the window's caption share
// the outcome.
CCircuitProject* TMainForm::NewSchematicProject(std::string_view title) {
  shell::TApp& app = *m_app;
  if (app.RefuseWithoutSchematicControl()) return nullptr;
  // The window in use gives up its form here, with null as the successor, because the new form
  // will live in another window. The matching call at the end is made on the new window and so
  // names no previous form.
  if (auto* old = dynamic_cast<TTabCircuitsForm*>(app.m_activeProjectForm))
    old->ChangeActiveForm(old->CurrentForm(), nullptr);
  TTabCircuitsForm* window = NewTabbedWindow();
  auto* project = new CCircuitProject;
  const std::string projectTitle(app.m_workspace->MakeNewProjectTitle(title));
  project->SetTitle(projectTitle);
  window->SetCaption(projectTitle);
  auto* doc = new CCktDoc;
  doc->m_setUpTitleBox = true;
  // The document is passed along with the proposed name and gets its title only afterwards. That
  // one result then goes to the document, the tab and the circuit's title box, so the three agree.
  const std::string schematicTitle(app.m_workspace->MakeUniqueSchematicName("Circuit", doc));
  doc->SetTitle(schematicTitle);
  SchematicForm* form = window->AddSchematicTab(doc, schematicTitle);
  if (form) form->m_ctl.SetCircuitTitle(schematicTitle);
  app.m_workspace->AddProject(project, false);
  project->AddSchematic(doc);
  window->UpdateBlankTab(window->PageControlTC, false);
  window->ChangeActiveForm(nullptr, form);
  // The tree shows the new project with its schematic.
  app.m_workspace->RefreshTree();
  return project;
}

// Adds a circuit to the active project when a tabbed window is in use; with none, it first makes a
// window and a project to hold it. The flag "made" remembers which case applies, so that only a
// project created here is added to the workspace and made active.
void TMainForm::NewSchematicClick() {
  shell::TApp& app = *m_app;
  if (app.RefuseWithoutSchematicControl()) return;
  auto* window = dynamic_cast<TTabCircuitsForm*>(app.m_activeProjectForm);
  CCircuitProject* project = window ? app.m_workspace->GetActiveProject() : nullptr;
  const bool made = window == nullptr;
  if (made) {
    const std::string title(app.m_workspace->MakeNewProjectTitle("Circuit"));
    window = NewTabbedWindow();
    window->SetCaption(title);
    project = new CCircuitProject;
    project->SetTitle(title);
  }
  // Read before the new tab is added, so that it names the form being left and not the new one.
  // ChangeActiveForm needs both ends of the switch. NewDocumentIn and CreateNetlistProject keep
  // the same order.
  CWindow* previous = window->CurrentForm();
  auto* doc = new CCktDoc;
  doc->m_setUpTitleBox = true;
  const std::string schematicTitle(app.m_workspace->MakeUniqueSchematicName("Circuit", doc));
  doc->SetTitle(schematicTitle);
  SchematicForm* form = window->AddSchematicTab(doc, schematicTitle);
  if (form) form->m_ctl.SetCircuitTitle(schematicTitle);
  if (project) project->AddSchematic(doc);
  if (made) {
    // A new project already holds its circuit when the workspace receives it, and it is added
    // before it is made active.
    app.m_workspace->AddProject(project, false);
    app.m_workspace->SetActiveProject(project, false);
  }
  window->UpdateBlankTab(window->PageControlTC, false);
  window->ChangeActiveForm(previous, form);
}

// Runs the New dialog and turns its answers into a new project, a schematic in an existing
// project, or a graph, table or text document. The dialog is created at first use, parented to
// this window and used again later, so the list of projects has to be filled anew before each
// showing.
void TMainForm::ShowNewDialog() {
  shell::TApp& app = *m_app;
  if (!m_newDialog) m_newDialog = new TAddNewForm(this);
  TAddNewForm& dialog = *m_newDialog;
  std::vector<std::string> titles;
  for (int i = 0; i < app.m_workspace->GetProjectCount(); ++i)
    titles.emplace_back(app.m_workspace->GetProject(i)->GetTitle());
  dialog.SetProjects(titles);
  if (dialog.exec() != QDialog::Accepted) return;
  // Page 1 asks for a project name, and any other page is treated as the file page. Names are
  // trimmed before the test, so one made only of blanks counts as missing and ends the command
  // with an alert.
  if (dialog.PageKind() == 1) {
    const std::string name = dialog.EditProject->text().trimmed().toStdString();
    if (name.empty()) {
      platform::ShowMessage(kNoProjectName, "Alert");
      return;
    }
    if (CCircuitProject* made = NewSchematicProject(name))
      app.m_workspace->SetActiveProject(made, false);
    return;
  }
  const std::string file = dialog.EditFile->text().trimmed().toStdString();
  if (file.empty()) {
    platform::ShowMessage(kNoFileName, "Alert");
    return;
  }
  // The title is the file's name up to its first ".".
  const std::string name = FileNameOf(file);
  // For "out/filter.v2.scm" the title is "filter". A name that starts with its dot, such as
  // ".scm", would give an empty title and is therefore used whole.
  std::string title = name.substr(0, name.find('.'));
  if (title.empty()) title = name;
  const std::string projectName = dialog.ComboBoxProject->currentText().trimmed().toStdString();
  const bool addToProject = dialog.LMDCheckBoxAddToProject->isChecked();
  CCircuitProject* target =
      projectName.empty() ? nullptr : app.m_workspace->FindProjectByTitle(projectName);
  // The window of the named project is preferred, and the one in use serves when that project has
  // none or was not found. The result can still be null, which the branches below test before they
  // add to an existing project.
  auto* window = target ? dynamic_cast<TTabCircuitsForm*>(target->GetProjectForm()) : nullptr;
  if (!window) window = dynamic_cast<TTabCircuitsForm*>(app.m_activeProjectForm);
  // The index picks the type: 0 or less is a schematic, 1 a graph, 2 a table and anything above
  // that a text.
  const int kind = dialog.FileTypeIndex();
  if (kind <= 0) {
    // A schematic joins an existing project only if the box is ticked, the project was found and a
    // window is there for it. If one of these is lacking, the title names a new project instead.
    if (!addToProject || !target || !window) {
      if (CCircuitProject* made = NewSchematicProject(title))
        app.m_workspace->SetActiveProject(made, false);
      return;
    }
    // A schematic of that title in the project's window.
    if (app.RefuseWithoutSchematicControl()) return;
    auto* doc = new CCktDoc;
    doc->m_setUpTitleBox = true;
    doc->SetTitle(title);
    window->m_currentPane = window->PageControlTC;
    SchematicForm* form = window->AddSchematicTab(doc, title);
    if (form) form->m_ctl.SetCircuitTitle(title);
    target->AddSchematic(doc);
    app.m_workspace->SetActiveProject(target, false);
    if (auto* schematic = dynamic_cast<TSchematicForm*>(form)) schematic->ActivateForm(false);
    return;
  }
  const NewKind made = kind == 1 ? NewKind::Graph : kind == 2 ? NewKind::Table : NewKind::Text;
  // The same three conditions hold for the other types. Passing null for both window and project
  // makes NewDocumentIn create its own pair under this title. Either way the final true puts the
  // document in the centre pane, not in the pane last used.
  if (addToProject && target && window)
    NewDocumentIn(window, target, made, title, true);
  else
    NewDocumentIn(nullptr, nullptr, made, title, true);
}

// Asks for a file and routes it by extension. The path enters the recent lists before the file is
// opened, so it is listed even if the open then fails.
void TMainForm::OpenProjectClick() {
  shell::TApp& app = *m_app;
  const std::optional<std::string> path =
      shell::GetDialogs().OpenFile({kProjectFilter, "cpr", {}, {}});
  if (!path || path->empty()) return;
  AddRecentFile(*path);
  const std::string extension = ExtensionOf(*path);
  if (platform::IEquals(extension, "scm") || platform::IEquals(extension, "ckt")) {
    ActivateOpened(app.OpenSchematicFile(nullptr, *path, {}, {}, {}, true, true));
    return;
  }
  // A project that is already open is brought to the front and not read again, which would put a
  // second copy of the same file in the workspace.
  if (BringOpenProjectForward(*path)) return;
  if (const std::optional<std::string> text = ReadProjectFile(*path))
    app.OpenProjectText(*text, *path);
}

// Returns true when the file's project is already open, even if that project has no tabbed window
// to show; the caller must then not read the file. The search goes by path through SameFile and
// stops at the first match.
bool TMainForm::BringOpenProjectForward(const std::string& path) {
  CCircuitWorkspace* workspace = m_app->GetWorkspace();
  CCircuitProject* open = nullptr;
  for (int i = 0; workspace && !open && i < workspace->GetProjectCount(); ++i) {
    CCircuitProject* p = workspace->GetProject(i);
    // A project that was never given a path is passed over, since there is no file to compare with
    // the one asked for.
    if (p && !p->GetPathName().empty() && SameFile(std::string(p->GetPathName()), path)) open = p;
  }
  if (!open) return false;
  auto* window = dynamic_cast<TTabCircuitsForm*>(open->GetProjectForm());
  // The subwindow may be missing, and then the window is not raised. A minimised one is restored
  // first, so that activating it brings its contents into view.
  if (QMdiSubWindow* sub = window ? window->SubWindow() : nullptr) {
    if (sub->isMinimized()) sub->showNormal();
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    sub->raise();
  }
  // The window's activation makes its project the active one; a window already active (or
  // one not in the window area) is made so directly.
  if (window) window->FormActivate();
  if (workspace->GetActiveProject() != open) workspace->SetActiveProject(open, false);
  return true;
}

// The window and project are made before the dialog appears, unlike in OpenSchematicClick, which
// reuses what is in use. That is why a failed open has to be cleaned up at the end.
void TMainForm::OpenSchematicinprojectNewClick() {
  shell::TApp& app = *m_app;
  const std::string title(app.m_workspace->MakeNewProjectTitle("Circuit"));
  TTabCircuitsForm* window = NewTabbedWindow();
  auto* project = new CCircuitProject;
  project->SetTitle(title);
  app.m_workspace->AddProject(project, false);
  app.m_workspace->SetActiveProject(project, false);
  window->SetCaption(title);
  app.m_openingProject = project;
  const std::optional<std::string> path =
      shell::GetDialogs().OpenFile({kSchematicFilter, "scm", {}, {}});
  // A cancelled dialog leaves the new window and project.
  if (!path || path->empty()) {
    app.m_openingProject = nullptr;
    return;
  }
  AddRecentFile(*path);
  if (!app.OpenSchematicFile(project, *path, {}, {}, {}, false, true)) {
    // A file that did not open (reported) leaves nothing of the project and window made for
    // it; the project may have gone with the schematic's tab already.
    if (!app.m_workspace->HasProject(project))
      FreeBlankWindow(window);
    else if (project->IsEmpty())
      app.CloseProject(project, window);
    app.m_workspace->RefreshTree();
    RefreshWindowList();
  }
}

// Opens into the project of the window in use, or passes a null project when no tabbed window is
// active. The path is added to the recent lists after the open, whatever its outcome.
void TMainForm::OpenSchematicClick() {
  shell::TApp& app = *m_app;
  auto* window = dynamic_cast<TTabCircuitsForm*>(app.m_activeProjectForm);
  CCircuitProject* project = window ? window->GetProject() : nullptr;
  const std::optional<std::string> path =
      shell::GetDialogs().OpenFile({kSchematicFilter, "scm", {}, {}});
  if (!path || path->empty()) return;
  app.OpenSchematicFile(project, *path, {}, {}, {}, false, true);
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
  // A failed save is only a warning. The path is already in the list in memory, which is shown
  // next, and the circuit is opened all the same.
  if (!first.Save(m_app->m_settings, shell::kMruSection, &error))
    platform::ShowMessage("The recent-file lists could not be saved: " + error, "Warning",
                          platform::Buttons::Ok, platform::Icon::Warning);
  ShowRecentFiles();
  ActivateOpened(m_app->OpenSchematicFile(nullptr, *path, {}, {}, {}, true, true));
}

// Opens a recent entry by its extension, compared without regard to case, so "AMP.CPR" is read as
// a project. A project already open is brought forward as in OpenProjectClick. A chart file gets a
// new graph document first, which is dropped again if the loader reports failure.
void TMainForm::LMDMRUList1Click(const std::string& path) {
  shell::TApp& app = *m_app;
  const std::string extension = ExtensionOf(path);
  if (platform::IEquals(extension, "cpr")) {
    if (BringOpenProjectForward(path)) return;
    if (const std::optional<std::string> text = ReadProjectFile(path))
      app.OpenProjectText(*text, path);
  } else if (platform::IEquals(extension, "scm") || platform::IEquals(extension, "ckt")) {
    ActivateOpened(app.OpenSchematicFile(nullptr, path, {}, {}, {}, true, true));
  } else if (platform::IEquals(extension, "tee")) {
    NewDocument made = NewProjectDocument(NewKind::Graph);
    if (made.form && loadResultFile && !loadResultFile(made.form, OpenKind::Graph, path))
      DropNewDocument(made);
  } else {
    platform::ShowMessage(kUnknownFileType, "Alert");
  }
}

// First half of reading a project: it remembers the window in use and makes the one the text will
// fill. EndProjectWindow must follow, whether the read worked or not, since it consumes the three
// fields set here and clears the loading flag.
void TMainForm::BeginProjectWindow(std::string_view caption) {
  shell::TApp& app = *m_app;
  m_windowBeforeLoad = dynamic_cast<TTabCircuitsForm*>(app.m_activeProjectForm);
  // Records the pane layout before the new window disturbs it. EndProjectWindow restores it if the
  // read fails.
  if (m_windowBeforeLoad) m_windowBeforeLoad->KeepPanes();
  // Cleared so that no document from an earlier load is carried over. What is stored below is only
  // a candidate: EndProjectWindow checks that it is empty and unmodified before removing it.
  m_replaceableDoc = nullptr;
  // The only project, showing one document in its centre pane, may be the untouched start-up.
  if (m_windowBeforeLoad && app.m_workspace && app.m_workspace->GetProjectCount() == 1 &&
      m_windowBeforeLoad->PageControlTC->count() <= 2)
    m_replaceableDoc =
        dynamic_cast<CCktDoc*>(TTabCircuitsForm::FindDocument(m_windowBeforeLoad->CurrentForm()));
  m_loadingWindow = NewTabbedWindow();
  m_loadingWindow->SetCaption(caption);
  // While this flag is set, FreeBlankWindow leaves the window alone, which matters because its
  // panes are still blank until the first form arrives.
  m_loadingWindow->m_loadingProject = true;
}

// Second half of reading a project. On failure it removes the new project and window and puts the
// earlier window back in use. On success it makes the new project active and, if the untouched
// start-up circuit was all there was before, takes that away.
void TMainForm::EndProjectWindow(CCircuitProject* project, bool read) {
  shell::TApp& app = *m_app;
  TTabCircuitsForm* window = m_loadingWindow;
  TTabCircuitsForm* before = m_windowBeforeLoad;
  // The fields are moved into locals and cleared before any window is touched, so nothing called
  // below finds a load still in progress or a pointer to a window about to be freed.
  CCktDoc* replaceable = std::exchange(m_replaceableDoc, nullptr);
  m_loadingWindow = nullptr;
  m_windowBeforeLoad = nullptr;
  if (window) window->m_loadingProject = false;
  // Clears the pointers that name the window before it is freed, so none is left dangling. The
  // result tells whether the window now in use should be maximised in its place, and is false for
  // a null window.
  auto freeWindow = [&](TTabCircuitsForm* w) {
    if (!w) return false;
    if (app.m_activeProjectForm == w) app.m_activeProjectForm = nullptr;
    if (m_formToFree == w) m_formToFree = nullptr;
    return FreeTabbedWindow(w, false);
  };
  if (!project || !read) {
    // Nothing of a text that does not read stays: its project and window go, the window in
    // use before is in use again, as it was shown.
    if (window) window->m_loadingProject = true;
    // The flag raised again just above makes FreeBlankWindow refuse this window if closing the
    // project empties its panes. The window is thus still there for freeWindow, which frees it
    // once.
    if (project) app.CloseProject(project, window);
    const bool maximised = freeWindow(window);
    app.m_activeProjectForm = before;
    // The loading window's forms took the menus, side buttons and side page while the text was
    // read: the form shown in the window in use takes them back.
    if (before && before->m_activeForm) before->ChangeActiveForm(nullptr, before->m_activeForm);
    if (maximised) MaximiseWindowInUse();
    // Shown again over the freed window, it was laid out at a passing size: its panes are
    // as the user left them.
    if (before) before->RestoreKeptPanes();
    return;
  }
  if (!window) return;
  app.m_activeProjectForm = window;
  // The count must be exactly two: the start-up project and the one just read. With a third
  // project open, the earlier window stays. The document must also belong to another project and
  // be empty and unmodified, so nothing the user drew is thrown away.
  if (before && before != window && replaceable && app.m_workspace &&
      app.m_workspace->GetProjectCount() == 2 && replaceable->GetProject() != project &&
      replaceable->IsEmpty() && !replaceable->IsModified()) {
    before->RemoveDocumentTab(replaceable);
    freeWindow(before);
    app.m_activeProjectForm = window;
    // Its circuits were named anew to differ from the start-up circuit, which is gone now:
    // they take their names from the file back where no other circuit holds them.
    for (CCktDoc* doc : project->m_schematics) {
      if (!doc || doc->m_savedTitle.empty() || TitlesMatch(doc->GetTitle(), doc->m_savedTitle))
        continue;
      // The unique-name call serves as a test. Say the file's "Circuit1" became "Circuit2" because
      // the start-up circuit held that name: if the call now returns "Circuit1", the name is free
      // and is restored. If it returns something else, another circuit holds it and "Circuit2"
      // stays.
      if (TitlesMatch(app.m_workspace->MakeUniqueSchematicName(doc->m_savedTitle, doc),
                      doc->m_savedTitle))
        RetitleSchematic(*doc, doc->m_savedTitle);
    }
    RefreshWindowList();
  }
  app.m_workspace->SetActiveProject(project, false);
  // The workspace tree shows the read project with its schematics and graphs.
  app.m_workspace->RefreshTree();
  // The new window has no earlier form to leave, hence the null. A project read without any form
  // leaves the window with nothing to activate here.
  if (CWindow* first = window->FirstFormOfProject()) window->ChangeActiveForm(nullptr, first);
}

// ---- Windows for opened files.

TabbedWindow* TMainForm::NewWindow() { return NewTabbedWindow(); }

// Gives the lone, untouched circuit that an opened file may take the place of, or null. It looks
// at the window in use and needs a project count of one, so it must be asked before a new window
// or project is added.
CCktDoc* TMainForm::ReplaceableDocument() {
  shell::TApp& app = *m_app;
  auto* window = dynamic_cast<TTabCircuitsForm*>(app.m_activeProjectForm);
  if (!window || !app.m_workspace || app.m_workspace->GetProjectCount() != 1 ||
      window->PageControlTC->count() > 2)
    return nullptr;
  auto* doc = dynamic_cast<CCktDoc*>(TTabCircuitsForm::FindDocument(window->CurrentForm()));
  return doc && doc->IsEmpty() && !doc->IsModified() ? doc : nullptr;
}

// Removes a document's tab and then its whole window. The document must not be used by the caller
// afterwards. If this was the window in use, none is in use on return; otherwise the earlier
// choice is put back.
void TMainForm::DropDocumentWindow(CCktDoc* document) {
  auto* window = document ? dynamic_cast<TTabCircuitsForm*>(document->GetProjectForm()) : nullptr;
  if (!window) return;
  // Taken before the tab is removed, because the value is compared and written back only after the
  // window has been freed.
  TabbedWindow* inUse = m_app->m_activeProjectForm;
  window->RemoveDocumentTab(document);
  if (m_formToFree == window) m_formToFree = nullptr;
  const bool maximised = FreeTabbedWindow(window, false);
  m_app->m_activeProjectForm = inUse == window ? nullptr : inUse;
  if (maximised) MaximiseWindowInUse();
}

// Frees a tabbed window that has no content left and chooses its successor. It does nothing for
// another kind of window, while the main window is closing, during a project load, or if some pane
// still holds a form.
void TMainForm::FreeBlankWindow(CWindow* window) {
  auto* w = dynamic_cast<TTabCircuitsForm*>(window);
  if (!w || m_closing || w->m_loadingProject || !w->AllPanesBlank()) return;
  // Noted before the pointer is cleared. A window that was not in use goes without a change to the
  // active project or form.
  const bool wasInUse = m_app->m_activeProjectForm == w;
  if (wasInUse) m_app->m_activeProjectForm = nullptr;
  if (m_formToFree == w) m_formToFree = nullptr;
  // Out of the client area now, deleted once the events in progress are done: a caller may
  // still hold the window.
  const bool maximised = FreeTabbedWindow(w, true);
  // The window the client area shows now (else the newest left) is the one in use, and the
  // form on its page is activated as a click on it does: its project is the active one and the
  // form takes the menus, or the File menu's commands would reach none while a project is on
  // screen. A window left for another project's has no active form of its own any more.
  if (wasInUse) {
    TTabCircuitsForm* next = nullptr;
    if (QMdiSubWindow* sub = MdiArea->activeSubWindow())
      next = dynamic_cast<TTabCircuitsForm*>(sub->widget());
    // Deletion is put off, so the area may still name the window being freed, or name none that is
    // tabbed. The last entry of the remaining list then takes over, if there is one.
    if (!next || next == w) {
      const std::vector<TTabCircuitsForm*> left = TabbedWindows();
      next = left.empty() ? nullptr : left.back();
    }
    if (next) {
      if (QMdiSubWindow* sub = next->SubWindow()) MdiArea->setActiveSubWindow(sub);
      next->FormActivate();
      if (!next->m_activeForm) {
        // The form is sought in steps: the sheet showing on the current pane, with the centre pane
        // standing in when none is current, and then the project's first form. If neither yields
        // one, the window stays without an active form.
        TPageControl* pane = next->m_currentPane ? next->m_currentPane : next->PageControlTC;
        CWindow* shown = pane ? next->FindForm(pane->ActiveSheet()) : nullptr;
        if (!shown) shown = next->FirstFormOfProject();
        if (shown) next->ChangeActiveForm(nullptr, shown);
      }
    }
  }
  if (maximised) MaximiseWindowInUse();
  RefreshWindowList();
}

// ---- New graph, table and text window, netlist projects.

GraphWindow* TMainForm::PlaceGraphWindow(TTabCircuitsForm& window, TPageControl* pane,
                                         CGraphDoc& document, std::string_view title,
                                         int graphType) {
  // The graph window is built apart and then swapped into a tab made by NewNamedGraphTab, which
  // arrives with a form of its own. After the swap, document and graph window point at each other.
  auto* graph = new GraphWindow;
  // A project's 3-D graph opens in its 3-D view, as a run's does.
  graph->ShowChartForGraphType(graphType);
  // The named sheet's stand-in form gives its place to the graph window.
  PlainResultForm* standIn = window.NewNamedGraphTab(pane, title);
  auto* display = dynamic_cast<TFormDisplay*>(standIn->parentWidget());
  if (display) display->TakeForm();
  // The old form is detached from its holder and struck out as the active form before it is
  // deleted, since either link would otherwise lead to freed memory. The holder was fetched first
  // for the same reason.
  if (window.m_activeForm == standIn) window.m_activeForm = nullptr;
  delete standIn;
  if (display) {
    display->SetForm(graph);
    graph->SetDockedIn(display);
  }
  graph->SetDocument(&document);
  // The type decides which of the document's view pointers records the window. Polar, Smith and
  // spectrum have their own, and all other types share m_graphForm. UseSpectrumView later moves
  // the entry when a plain graph becomes a spectrum.
  if (graphType == CGraphDoc::kPolar)
    document.m_polarForm = graph;
  else if (graphType == CGraphDoc::kSmith)
    document.m_smithForm = graph;
  else if (graphType == CGraphDoc::kSpectrum)
    document.m_spectrumForm = graph;
  else
    document.m_graphForm = graph;
  document.SetForm(graph);
  graph->show();
  return graph;
}

// Makes a document in the window in use and its active project. With no window, both are passed as
// null and NewDocumentIn creates them. An empty base falls back to a word for the kind, so a table
// starts from "Table".
TMainForm::NewDocument TMainForm::NewProjectDocument(NewKind kind, std::string_view base) {
  shell::TApp& app = *m_app;
  auto* window = dynamic_cast<TTabCircuitsForm*>(app.m_activeProjectForm);
  if (base.empty())
    base = kind == NewKind::Graph ? "Graph" : kind == NewKind::Table ? "Table" : "Edit";
  const std::string title(app.m_workspace->MakeNewProjectTitle(base));
  return NewDocumentIn(window, window ? app.m_workspace->GetActiveProject() : nullptr, kind, title,
                       false);
}

TMainForm::NewDocument TMainForm::NewDocumentIn(TTabCircuitsForm* window, CCircuitProject* project,
                                                NewKind kind, std::string_view titleText,
                                                bool mainPane) {
  shell::TApp& app = *m_app;
  const std::string title(titleText);
  NewDocument made;
  made.window = window;
  made.project = project;
  // A null window means the document gets a window and project of its own, and a project passed in
  // is then replaced. The madeWindow mark is what later tells DropNewDocument to close the whole
  // project and not just one tab.
  if (!made.window) {
    made.madeWindow = true;
    made.window = NewTabbedWindow();
    made.window->SetCaption(title);
    made.project = new CCircuitProject;
    made.project->SetTitle(title);
  }
  TTabCircuitsForm& target = *made.window;
  // The document goes to the pane last used unless the caller insists on the centre one. The
  // centre pane also serves when no pane is current.
  TPageControl* pane =
      !mainPane && target.m_currentPane ? target.m_currentPane : target.PageControlTC;
  CWindow* previous = target.CurrentForm();
  if (kind == NewKind::Text) {
    TTextForm* form = target.NewTextTab(pane, title);
    auto* doc = new CTextDoc;
    doc->SetTitle(title);
    doc->SetForm(form);
    form->SetDocument(doc);
    form->RichEdit->setReadOnly(false);
    if (made.project) made.project->AddTextDoc(doc);
    made.form = form;
    made.document = doc;
  } else if (kind == NewKind::Graph) {
    auto* doc = new CGraphDoc;
    doc->SetTitle(title);
    if (made.project) made.project->AddGraphDoc(doc);
    made.form = PlaceGraphWindow(target, pane, *doc, title, CGraphDoc::kCartesian);
    made.document = doc;
  } else {
    auto* doc = new CGraphDoc;
    // A project's new table takes the settings of its table template.
    if (CGraphDoc* tableTemplate = made.project && made.project->m_tableTemplate
                                       ? made.project->m_tableTemplate->AsGraphDoc()
                                       : nullptr)
      tableTemplate->CopySettingsTo(doc);
    // Type and title are set after the template's settings have been copied, so that the document
    // is a table under its own title whatever the template brought along.
    doc->SetGraphType(CGraphDoc::kTable);
    doc->SetTitle(title);
    if (made.project) made.project->AddGraphDoc(doc);
    made.form = PlaceTableWindow(target, pane, *doc, title);
    made.document = doc;
  }
  // The project made here reaches the workspace only once its first document and form are in
  // place, and before the form is activated below.
  if (made.madeWindow) {
    app.m_workspace->AddProject(made.project, false);
    app.m_workspace->SetActiveProject(made.project, false);
  }
  if (auto* sheet = dynamic_cast<TTabSheet*>(made.document->GetTabSheet()))
    sheet->SetCaption(QString::fromStdString(title));
  target.UpdateBlankTab(pane, false);
  target.ChangeActiveForm(previous, made.form);
  return made;
}

// Makes a netlist document, in a new window and project or in those in use. Without a tabbed
// window a new one is made even if the caller said otherwise. With a new window the project
// argument is replaced; without one, a null project means the active one.
void TMainForm::CreateNetlistProject(bool newWindow, CCircuitProject* project) {
  shell::TApp& app = *m_app;
  auto* window = dynamic_cast<TTabCircuitsForm*>(app.m_activeProjectForm);
  if (!window) newWindow = true;
  const std::string title(app.m_workspace->MakeNewProjectTitle("Netlist"));
  if (newWindow) {
    window = NewTabbedWindow();
    window->SetCaption(title);
    project = new CCircuitProject;
    project->SetTitle(title);
  }
  if (!project) project = app.m_workspace->GetActiveProject();
  if (!project) return;
  CWindow* previous = window->CurrentForm();
  TNetlistForm* form = window->NewNetlistTab(window->PageControlTC,
                                             app.m_workspace->MakeUniqueNetlistName("Netlist"));
  auto* doc = new CNetlistDoc;
  doc->SetForm(form);
  doc->SetParent(project);
  form->m_document = doc;
  project->SetNetlistDoc(doc, doc);
  // The document takes the project's title, not the unique netlist name the tab was made with. The
  // sheet's caption is rewritten below to match.
  doc->SetTitle(std::string(project->GetTitle()));
  if (newWindow) {
    app.m_workspace->AddProject(project, false);
    app.m_workspace->SetActiveProject(project, false);
  }
  if (auto* sheet = dynamic_cast<TTabSheet*>(doc->GetTabSheet())) {
    sheet->SetCaption(QString::fromStdString(std::string(project->GetTitle())));
    // OpenIntoNewDocument finds the new form through the active sheet of the current pane, so the
    // netlist's sheet has to be the one in front when this method returns.
    window->ActivateTabSheet(sheet);
  }
  window->ChangeActiveForm(previous, form);
}

// Shows a project's stored graph or table in a tab and loads its file. The result is 1 once the
// form exists, even if the file is missing or does not load, and 0 when there is no document,
// window or form to show it in.
int TMainForm::OpenGraphDocumentWindow(ProjectGraphDoc* document, CCircuitProject* project) {
  if (!document) return 0;
  auto* window = project ? dynamic_cast<TTabCircuitsForm*>(project->GetProjectForm()) : nullptr;
  if (!window) window = dynamic_cast<TTabCircuitsForm*>(m_app->m_activeProjectForm);
  if (!window) return 0;
  const bool table = document->m_graphType == CGraphDoc::kTable;
  const std::string title(document->GetTitle());
  CGraphDoc* graph = document->AsGraphDoc();
  // An existing parent is kept, and only a document without one is given this project.
  if (project && !document->GetParent()) document->SetParent(project);
  CWindow* form = nullptr;
  if (graph && table) {
    form = PlaceTableWindow(*window, nullptr, *graph, title);
  } else if (graph) {
    form = PlaceGraphWindow(*window, nullptr, *graph, title, graph->m_graphType);
  } else {
    // A document that is not a full graph document gets the plain form that comes with the tab, so
    // document and form are linked here by hand. The other two branches leave that to the methods
    // that place the window.
    PlainResultForm* plain =
        table ? window->NewNamedTableTab(nullptr, title) : window->NewNamedGraphTab(nullptr, title);
    plain->m_document = document;
    document->SetForm(plain);
    form = plain;
  }
  if (!form) return 0;
  // The saved file at its path, else the file of its name in the project's folder (a table's
  // taken unchecked).
  const std::string path(document->GetPathName());
  std::string file;
  if (!path.empty()) {
    // The name is appended directly, so m_directory has to end in a separator: "/work/" with the
    // path "C:\old\run1.TEE" gives "/work/run1.TEE". This finds results that were moved together
    // with their project.
    const std::string inFolder =
        project ? std::string(project->m_directory) + FileNameOf(path) : std::string();
    if (std::ifstream(path).good())
      file = path;
    else if (!inFolder.empty() && (table || std::ifstream(inFolder).good()))
      file = inFolder;
    else
      // A graph that opens empty says which file it missed (a project moved without it).
      platform::ShowMessage("The graph file " + path + " cannot be found.", "Warning",
                            platform::Buttons::Ok, platform::Icon::Warning);
  }
  // Tables of full graph documents have their own loader; all other results go through the
  // loadResultFile callback, if one is set. The outcome is not looked at, so the tab stays open
  // even if loading fails.
  if (!file.empty() && graph && table)
    LoadTableFile(form, file);
  else if (!file.empty() && loadResultFile)
    loadResultFile(form, table ? OpenKind::Table : OpenKind::Graph, file);
  return 1;
}

// Creates the empty document first, then asks for the file and fills it. A cancelled dialog
// therefore has something to take back, which DropNewDocument does from the record kept in "made".
void TMainForm::OpenIntoNewDocument(OpenKind kind) {
  shell::TApp& app = *m_app;
  NewDocument made;
  if (kind == OpenKind::Netlist) {
    CreateNetlistProject(true, nullptr);
    // CreateNetlistProject returns nothing, so its window and project are picked up from the
    // application's state, which that call has just set. A new window was asked for, so it may be
    // marked as made here.
    made.window = dynamic_cast<TTabCircuitsForm*>(app.m_activeProjectForm);
    made.project = app.m_workspace->GetActiveProject();
    made.madeWindow = true;
  } else {
    made = NewProjectDocument(kind == OpenKind::Table  ? NewKind::Table
                              : kind == OpenKind::Text ? NewKind::Text
                                                       : NewKind::Graph);
  }
  if (!made.window || !made.window->m_currentPane) return;
  // The form is looked up on the active sheet because the netlist path fills in neither form nor
  // document in the record. This way all kinds go on through the same code.
  CWindow* form = made.window->FindForm(made.window->m_currentPane->ActiveSheet());
  if (!form) return;
  struct Dialog {
    const char* extension;
    const char* fileName;
    const char* filter;
  };
  const Dialog dialog = kind == OpenKind::Table     ? Dialog{"txt", "*.txt", kTableFilter}
                        : kind == OpenKind::Text    ? Dialog{"txt", "*.txt", kTextFilter}
                        : kind == OpenKind::Netlist ? Dialog{"cir", "*.cir", kNetlistOpenFilter}
                                                    : Dialog{"TEE", "*.TEE", kGraphFilter};
  const std::optional<std::string> path =
      shell::GetDialogs().OpenFile({dialog.filter, dialog.extension, dialog.fileName, {}});
  // Nothing of the new document stays.
  const auto dropMade = [&] { DropNewDocument(made); };
  if (!path || path->empty()) return dropMade();
  if (kind == OpenKind::Text || kind == OpenKind::Netlist) {
    // Opened as binary so that line ends and NUL bytes arrive unchanged, which the check below
    // depends on.
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
      platform::ShowMessage("The file " + *path + " cannot be read.", "Error",
                            platform::Buttons::Ok, platform::Icon::Error);
      return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // A file with NUL bytes is no text: shown, it would lose them, and saved, it would be
    // damaged.
    if (text.str().find('\0') != std::string::npos) {
      platform::ShowMessage("The file " + *path + " is not a text file.", "Error",
                            platform::Buttons::Ok, platform::Icon::Error);
      return dropMade();
    }
    if (auto* textForm = dynamic_cast<TTextForm*>(form)) textForm->SetText(text.str());
    if (auto* netlist = dynamic_cast<TNetlistForm*>(form)) {
      netlist->SetNetlistText(text.str());
      // The deck's own file: its relative includes are read beside it, and the project keeps it.
      if (auto* doc = dynamic_cast<CNetlistDoc*>(netlist->m_document)) doc->m_netlistPath = *path;
      if (made.project) made.project->m_netlistPath = *path;
    }
    return;
  }
  // The view is switched before the file is loaded, so the graph window's current chart is already
  // the spectrum one when the loader receives the form.
  if (kind == OpenKind::Spectrum)
    if (auto* graph = dynamic_cast<GraphWindow*>(form)) UseSpectrumView(*graph);
  // A file that did not read has been reported; the document made for it goes.
  if (kind == OpenKind::Table ? !LoadTableFile(form, *path)
                              : loadResultFile && !loadResultFile(form, kind, *path))
    dropMade();
}

// Undoes what NewDocumentIn or the netlist path made. A window created for the document is closed
// together with its project; in a window that was there before, only the document's tab goes.
void TMainForm::DropNewDocument(const NewDocument& made) {
  if (made.madeWindow) {
    m_app->CloseProject(made.project, made.window);
  } else if (made.document && made.window) {
    // Text, graph and table windows take their documents with them; a plain document
    // stays behind.
    auto* plain = dynamic_cast<PlainGraphDoc*>(made.document);
    // The cast to a plain document is made before this call because the other kinds are deleted
    // along with their tab, and examining the pointer afterwards would read freed memory.
    made.window->RemoveDocumentTab(made.document);
    if (plain) DeleteElement(plain);
  }
}

// Makes the spectrum chart the window's current one and hides the other three. A window without a
// spectrum chart is left as it was.
void TMainForm::UseSpectrumView(GraphWindow& graph) {
  charts::CChart* spectrum = graph.SpectrumChart1;
  if (!spectrum) return;
  graph.m_chart = spectrum;
  for (charts::CChart* c :
       {graph.ChartCartesian, graph.ChartPolar, graph.ChartSmith, graph.SpectrumChart1})
    if (c) c->setVisible(c == spectrum);
  spectrum->raise();
  // The document records the window as its spectrum view.
  if (CGraphDoc* doc = graph.Document()) {
    // PlaceGraphWindow recorded this window as the ordinary graph view. That entry is cleared so
    // the window is not listed under two views, but only if it is this window, since another one
    // may hold the place.
    if (doc->m_graphForm == &graph) doc->m_graphForm = nullptr;
    doc->m_spectrumForm = &graph;
  }
}

// Writes the active project's netlist into a new text document or into a netlist project of its
// own. The preparation steps act on the source project and must all come before its text is
// fetched.
void TMainForm::CreateNetlistFromProject(bool newProject) {
  shell::TApp& app = *m_app;
  CCircuitProject* project = app.m_workspace->GetActiveProject();
  if (!project) return;
  // The schematics as a run would prepare them, and the analyses ticked on the Tests page.
  project->PrepareNetlist();
  project->m_netlistText.clear();
  project->CheckUniqueNames();
  project->TakeAnalysisSelection();
  // Copied into a string of its own before any new window is made. CreateNetlistProject changes
  // the active project, so the source could no longer be reached through the workspace afterwards.
  const std::string text(project->GetNetlistText());
  if (!newProject) {
    NewDocument made = NewProjectDocument(NewKind::Text);
    auto* window = dynamic_cast<TTabCircuitsForm*>(project->GetProjectForm());
    if (!window) window = made.window;
    if (auto* form = dynamic_cast<TTextForm*>(window ? window->CurrentForm() : nullptr))
      form->SetText(text);
    return;
  }
  CreateNetlistProject(true, nullptr);
  // The active project is asked for again because it is now the new netlist project, not the one
  // the text came from.
  CCircuitProject* netlistProject = app.m_workspace->GetActiveProject();
  if (!netlistProject) return;
  if (auto* doc = dynamic_cast<CNetlistDoc*>(netlistProject->GetNetlistDocument())) {
    doc->m_initialText = text;
    doc->SetText(text);
  }
}

void TMainForm::CreateCircuitfromEaglefile2Click() {
  const std::optional<std::string> path =
      shell::GetDialogs().OpenFile({kEagleFilter, "zdf", {}, {}});
  if (!path || path->empty()) return;
  // The conversion belongs to the application object. This command only supplies the path and does
  // not add it to the recent lists.
  m_app->CreateCircuitFromEagleFile(*path);
}

}  // namespace zantrax
