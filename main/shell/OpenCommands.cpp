// The main window's Open commands and the recent-file lists' entries, and the window a
// project text is read into.
#include <QMdiSubWindow>
#include <fstream>
#include <sstream>
#include <utility>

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
constexpr const char* kUnknownFileType = "File Type not recognized.  Open Manually.";

std::string FileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The text after the file name's last "."; empty without one.
std::string ExtensionOf(std::string_view path) {
  const std::string name = FileNameOf(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// The whole file, or nothing (with the message shown) when it cannot be read.
std::optional<std::string> ReadProjectFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    platform::ShowMessage("The project file " + path + " cannot be read.", "Error",
                          platform::Buttons::Ok, platform::Icon::Error);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void TMainForm::InstallOpenHandlers() {
  SetMenuHandler("OpenProjectClick", [this] { OpenProjectClick(); });
  SetMenuHandler("OpenCircuit1Click", [this] { OpenCircuit1Click(); });
  if (!openRecentFile) openRecentFile = [this](const std::string& path) { LMDMRUList1Click(path); };
}

void TMainForm::OpenProjectClick() {
  shell::TApp& app = *m_app;
  const std::optional<std::string> path =
      shell::GetDialogs().OpenFile({kProjectFilter, "cpr", {}, {}});
  if (!path || path->empty()) return;
  AddRecentFile(*path);
  const std::string extension = ExtensionOf(*path);
  if (platform::IEquals(extension, "scm") || platform::IEquals(extension, "ckt")) {
    app.OpenSchematicFile(nullptr, *path, "", true);
    return;
  }
  if (const std::optional<std::string> text = ReadProjectFile(*path))
    app.OpenProjectText(*text, *path);
}

void TMainForm::OpenCircuit1Click() {
  const std::optional<std::string> path =
      shell::GetDialogs().OpenFile({kOldCircuitFilter, "ckt", {}, {}});
  if (!path || path->empty()) return;
  // An old circuit goes to the first recent list only.
  shell::MruList& first = m_mruLists[0];
  first.Add(*path);
  std::string error;
  if (!first.Save(m_app->m_settings, shell::kMruSection, &error))
    platform::ShowMessage("The recent-file lists could not be saved: " + error, "Warning",
                          platform::Buttons::Ok, platform::Icon::Warning);
  ShowRecentFiles();
  m_app->OpenSchematicFile(nullptr, *path, "", true);
}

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

void TMainForm::BeginProjectWindow(std::string_view caption) {
  shell::TApp& app = *m_app;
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

void TMainForm::EndProjectWindow(CCircuitProject* project, bool read) {
  shell::TApp& app = *m_app;
  TTabCircuitsForm* window = m_loadingWindow;
  TTabCircuitsForm* before = m_windowBeforeLoad;
  CCktDoc* replaceable = std::exchange(m_replaceableDoc, nullptr);
  m_loadingWindow = nullptr;
  m_windowBeforeLoad = nullptr;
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
    freeWindow(window);
    app.m_activeProjectForm = before;
    return;
  }
  if (!window) return;
  app.m_activeProjectForm = window;
  if (before && before != window && replaceable && app.m_workspace &&
      app.m_workspace->GetProjectCount() == 2 && replaceable->GetProject() != project &&
      replaceable->IsEmpty() && !replaceable->IsModified()) {
    before->RemoveDocumentTab(replaceable);
    freeWindow(before);
    app.m_activeProjectForm = window;
  }
  app.m_workspace->SetActiveProject(project, false);
  if (CWindow* first = window->FirstFormOfProject()) window->ChangeActiveForm(nullptr, first);
}

}  // namespace zantrax
