#include "appClass.h"

#include <QString>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "ProjectSimIfBinding.h"
#include "SchematicEvents.h"
#include "Schematic_Graph.h"
#include "ShellDialogs.h"
#include "SessionBinding.h"
#include "SidePages.h"
#include "common/SkemoraDispatch.h"
#include "platform/automation/TypedCall.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/behaviors/Devices.h"
#include "zantrax/core/objdef.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/instrument_views/Forminstrumentholder.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instruments/InstrumentFrame.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/partsdb/PartsDbContext.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/graphs/ui/GraphDefaults.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/ProjectGraphDoc.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/signals.h"

namespace zantrax::shell {

TApp* App = nullptr;

namespace {

std::string Section(std::string_view sub) { return SettingsSection(sub); }

platform::Settings OpenSettings(std::string path) {
  return path.empty() ? platform::Settings::Registry() : platform::Settings(std::move(path));
}

// The name of a file and the folder it is in (with its trailing separator) of a path; both
// separators count, as paths stored by older files use "\\".
std::size_t NameStart(std::string_view path) {
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string_view::npos ? 0 : cut + 1;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

TApp::TApp(CallbackDefiner define, std::string settingsPath)
    : m_settings(OpenSettings(std::move(settingsPath))),
      m_plotColors(CoreContext::Get().plotColors) {
  App = this;
  KeepDialogFolderIn(&m_settings);
  RegisterEngineCallbacks(define);
  // The analyzer part drives the network analysis in its first stages (its run counter).
  NetworkAnalysisStage() = [this] {
    return m_networkAnalysis.inProgress ? static_cast<int>(m_networkAnalysis.runCounter) : -1;
  };
  m_workspace = new CCircuitWorkspace;
  PartsDbContext::Get().categoryTree = &m_categoryTree;
  ProjectsContext::Get().app = this;
  ResultsContext::Get().app = this;
  SetSchematicJobs(&m_schematicJobs);
  ProjectsContext::Get().netRenamed = &FollowRenamedNet;
  SetSchematicEventServices(&m_instrumentEvents);
  // What the instrument views and the entry frames ask of the application.
  InstrumentViewsContext& views = InstrumentViewsContext::Get();
  views.clearEditShortcuts = [this] { ClearEditShortcuts(); };
  views.restoreEditShortcuts = [this] { RestoreEditShortcuts(); };
  views.showControlHint = [this](const QString& text, QWidget* control) {
    ShowControlHint(text, control);
  };
  views.addInstrumentFrame = [this](QWidget* frame) { AddInstrumentFrame(frame); };
}

TApp::~TApp() {
  NetworkAnalysisStage() = nullptr;
  // The workspace closes its projects through this object, which must still be installed.
  delete m_workspace;
  // A session left after its run ended outlives no project, but may outlive the workspace.
  if (m_liveSession) EndLiveSession();
  m_workspace = nullptr;
  if (ProjectsContext::Get().app == this) ProjectsContext::Get().app = nullptr;
  if (ResultsContext::Get().app == this) ResultsContext::Get().app = nullptr;
  if (PartsDbContext::Get().categoryTree == &m_categoryTree)
    PartsDbContext::Get().categoryTree = nullptr;
  if (GetSchematicJobs() == &m_schematicJobs) {
    SetSchematicJobs(nullptr);
    ProjectsContext::Get().netRenamed = nullptr;
  }
  if (&EventServices() == &m_instrumentEvents) SetSchematicEventServices(nullptr);
  if (App == this) {
    App = nullptr;
    InstrumentViewsContext::Get().Reset();
    KeepDialogFolderIn(nullptr);
  }
  // Frames that outlive the application no longer report to it.
  for (const QMetaObject::Connection& c : m_frameWatches) QObject::disconnect(c);
}

void TApp::DestroyInstrumentFrame(void* frame) {
  if (frame) static_cast<InstrumentFrame*>(frame)->Destroy();
}

void TApp::CollapseInstrumentFrames() {
  if (m_instrumentHolder) m_instrumentHolder->LMDSpeedButtonCollapseAllClick();
}

void TApp::ReleaseSchematicToolButtons() {
  if (m_mainForm) m_mainForm->ReleaseSchematicToolButtons();
}

void TApp::AddInstrumentFrame(QWidget* frame) {
  if (!frame) return;
  m_instrumentFrames.push_back(frame);
  m_frameWatches.push_back(QObject::connect(frame, &QObject::destroyed, [this, frame] {
    m_instrumentFrames.erase(std::remove(m_instrumentFrames.begin(), m_instrumentFrames.end(), frame),
                             m_instrumentFrames.end());
  }));
}

void TApp::ShowControlHint(const QString& text, QWidget* control) {
  if (!control) return;
  // Beside the button, where the pointer that pressed it does not cover it.
  QToolTip::showText(control->mapToGlobal(QPoint(control->width() + 2, 0)), text, control);
}

void TApp::ShowSideButtons(MenuKind kind) {
  if (!m_mainForm) return;
  CCircuitProject* project = m_workspace ? m_workspace->GetActiveProject() : nullptr;
  m_mainForm->ShowSideButtons(kind, project && project->HasSchematics());
}

void TApp::ShowSidePageOnActivation(MenuKind kind, int documentCode) {
  if (!m_mainForm) return;
  CCircuitProject* project = m_workspace ? m_workspace->GetActiveProject() : nullptr;
  const int shown = m_mainForm->ShownSidePage();
  const std::optional<int> code =
      ChooseSidePage(kind, shown, documentCode, project ? project->m_activePanel : kSideNone,
                     project && project->HasSchematics());
  // A closed panel stays as it is rather than hidden again: that would free the forms kept
  // behind it (the circuit values panel made at start-up).
  if (code && !(shown == kSideNone && (*code == kSideHide || *code == kSideNone)))
    m_mainForm->ShowSidePanel(*code);
  m_mainForm->SidePageFollowsActiveProject();
}

// ---- Forms and documents.

CWindow* TApp::GetActiveForm() const {
  return m_activeProjectForm ? m_activeProjectForm->CurrentForm() : nullptr;
}

SchematicForm* TApp::GetActiveSchematicForm() const {
  CWindow* form = GetActiveForm();
  if (!form || form->ClassName() != "TSchematicForm") return nullptr;
  return dynamic_cast<SchematicForm*>(form);
}

CCktDoc* TApp::GetActiveCktDoc() const {
  SchematicForm* form = GetActiveSchematicForm();
  return form ? form->m_document : nullptr;
}

CDocument* TApp::FindDocumentOfForm(const CWindow* form) const {
  if (!form || !m_workspace) return nullptr;
  for (int i = 0; i < m_workspace->GetProjectCount(); ++i) {
    CCircuitProject* p = m_workspace->GetProject(i);
    for (CCktDoc* s : p->m_schematics)
      if (s->GetForm() == form) return s;
    if (p->m_netlistDoc && p->m_netlistDoc->GetForm() == form) return p->m_netlistDoc;
    if (ProjectGraphDoc* g = p->FindGraphDocByForm(form)) return g;
    for (CTextDoc* t : p->m_textDocs)
      if (t->GetForm() == form) return t;
  }
  return nullptr;
}

CCircuitProject* TApp::FindProjectOfForm(const CWindow* form) const {
  CDocument* d = FindDocumentOfForm(form);
  if (!d) return nullptr;
  for (int i = 0; i < m_workspace->GetProjectCount(); ++i) {
    CCircuitProject* p = m_workspace->GetProject(i);
    for (CCktDoc* s : p->m_schematics)
      if (s == d) return p;
    if (p->m_netlistDoc == d) return p;
    for (ProjectGraphDoc* g : p->m_graphDocs)
      if (g == d) return p;
    for (CTextDoc* t : p->m_textDocs)
      if (t == d) return p;
  }
  return nullptr;
}

CCircuitProject* TApp::ProjectOfCktDoc(CCktDoc* document) const {
  return document ? document->GetProject() : nullptr;
}

CCircuitProject* TApp::FindProjectByTitle(std::string_view title) const {
  if (!m_workspace) return nullptr;
  for (int i = 0; i < m_workspace->GetProjectCount(); ++i) {
    CCircuitProject* p = m_workspace->GetProject(i);
    if (p->HasSchematics() && platform::IEquals(p->GetTitle(), title)) return p;
  }
  return nullptr;
}

// ---- Options.

void TApp::SetUpdateInterval(double seconds) {
  m_updateInterval = seconds;
  if (m_mainForm) m_mainForm->ShowUpdateInterval(seconds);
}

void TApp::ShowStepCeiling(double seconds) {
  if (m_mainForm) m_mainForm->ShowStepCeiling(seconds);
}

void TApp::ShowSamplePeriod(double seconds) {
  if (DisplayOptionsPanel* panel = GetDisplayOptionsPanel()) panel->ShowSamplePeriod(seconds);
}

// ---- Plot colours.

std::uint32_t TApp::GetDefaultPlotColor(int index) {
  return index >= 0 && index < 16 ? DefaultPlotColors()[static_cast<std::size_t>(index)] : 0;
}

void TApp::ResetBlackPlotColors() {
  for (std::size_t i = 0; i < m_plotColors.size(); ++i)
    if (m_plotColors[i] == 0) m_plotColors[i] = DefaultPlotColors()[i];
}

void TApp::LoadPlotColors() {
  for (std::size_t i = 0; i < m_plotColors.size(); ++i)
    m_plotColors[i] = graphdefaults::StoredPlotColor(m_settings, kSettingsKey, static_cast<int>(i));
}

std::vector<platform::Settings::Assignment> TApp::PlotColorValues() const {
  const graphdefaults::Table<graphdefaults::PlotColor>& table = graphdefaults::PlotColorTable();
  std::vector<platform::Settings::Assignment> values;
  graphdefaults::SectionWriter<graphdefaults::PlotColor> w(
      values, graphdefaults::SectionPath(kSettingsKey, table.section), table);
  for (std::size_t i = 0; i < m_plotColors.size(); ++i)
    w.Color(static_cast<graphdefaults::PlotColor>(i), m_plotColors[i]);
  return values;
}

bool TApp::SavePlotColors(std::string* error) {
  return m_settings.SetStrings(PlotColorValues(), error);
}

int TApp::GetGraphBackgroundColor() const {
  const graphdefaults::Table<graphdefaults::General>& table = graphdefaults::GeneralTable();
  return graphdefaults::SectionReader<graphdefaults::General>(
             m_settings, graphdefaults::SectionPath(kSettingsKey, table.section), table)
      .Int(graphdefaults::General::BackgroundColor);
}

namespace {

constexpr const char* kMeterMarkerSection = "\\Settings\\Meter Marker Plots";
constexpr const char* kMeterMarkerKeys[4] = {"Show Amplitude Plots", "Amplitude In Decibels",
                                             "Show Phase Plots", "Phase In Degrees"};

}  // namespace

std::optional<ComplexViewSettings> TApp::GetMeterMarkerViews() const {
  const std::string section = std::string(kSettingsKey) + kMeterMarkerSection;
  bool chosen[4];
  for (int i = 0; i < 4; ++i) {
    const std::optional<std::string> value = m_settings.Get(section, kMeterMarkerKeys[i]);
    if (!value || (*value != "0" && *value != "1")) return std::nullopt;
    chosen[i] = *value == "1";
  }
  ComplexViewSettings v;
  v.showMagnitude = chosen[0];
  v.inDecibels = chosen[1];
  v.showPhase = chosen[2];
  v.inDegrees = chosen[3];
  return v;
}

bool TApp::SaveMeterMarkerViews(const ComplexViewSettings& views, std::string* error) {
  const std::string section = std::string(kSettingsKey) + kMeterMarkerSection;
  const bool chosen[4] = {views.showMagnitude, views.inDecibels, views.showPhase, views.inDegrees};
  std::vector<platform::Settings::Assignment> values;
  for (int i = 0; i < 4; ++i) values.push_back({section, kMeterMarkerKeys[i], chosen[i] ? "1" : "0"});
  return m_settings.SetStrings(values, error);
}

ColorRef TApp::GetBackgroundColor() const {
  return static_cast<ColorRef>(GetGraphBackgroundColor());
}

GraphDefaults TApp::GetGraphDefaults() {
  GraphDefaults defaults;
  defaults.backgroundColor = GetBackgroundColor() & 0xFFFFFF;
  if (m_selectionThickness > 0) defaults.highlightWidth = m_selectionThickness;
  defaults.sigDigits = m_sigDigits;
  return defaults;
}

// ---- Auto-save and recovery.

namespace {

// A side file's record name: its path with every byte other than lower-case letters, digits
// and "/._-~" percent-encoded, so that names compared without regard to case, or holding "=",
// still name their file exactly.
std::string AutosaveRecordName(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name;
  for (const char c : path) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '/' || b == '.' || b == '_' ||
        b == '-' || b == '~') {
      name += c;
    } else {
      name += '%';
      name += kHex[b >> 4];
      name += kHex[b & 15];
    }
  }
  return name;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The path a record names; a record written as the plain path reads as itself.
std::string AutosaveRecordPath(std::string_view name) {
  std::string path;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '%' && i + 2 < name.size() && HexValue(name[i + 1]) >= 0 &&
        HexValue(name[i + 2]) >= 0) {
      path += static_cast<char>(HexValue(name[i + 1]) * 16 + HexValue(name[i + 2]));
      i += 2;
    } else {
      path += name[i];
    }
  }
  return path;
}

}  // namespace

void TApp::RegisterAutosaveFile(std::string_view path) {
  if (!path.empty()) m_settings.SetString(Section("Autosave"), AutosaveRecordName(path), "1");
}

void TApp::UnregisterAutosaveFile(std::string_view path) {
  if (path.empty()) return;
  const std::string section = Section("Autosave");
  // The exact record only: another path differing in case is another record.
  for (const std::string& key : m_settings.Keys(section))
    if (AutosaveRecordPath(key) == path) m_settings.Remove(section, key);
}

void TApp::AutoSaveProjects() {
  if (m_workspace)
    for (int i = 0; i < m_workspace->GetProjectCount(); ++i) {
      CCircuitProject* p = m_workspace->GetProject(i);
      if (p->NeedsAutoSave()) p->AutoSave();
      ReleaseRecoveredSideFile(p);
    }
  m_autoSaveRequested = false;
  if (m_mainForm) m_mainForm->EnableAutoSaveTimer();
}

void TApp::ReleaseRecoveredSideFile(CCircuitProject* project) {
  auto found = m_recoveredSideFiles.find(project);
  if (found == m_recoveredSideFiles.end()) return;
  // Kept until the project has a side file of its own or was saved.
  const std::string own(project->m_autoSavePath);
  if (own.empty() && project->GetPathName().empty()) return;
  const std::string old = found->second;
  m_recoveredSideFiles.erase(found);
  if (own == old) return;
  UnregisterAutosaveFile(old);
  std::remove(old.c_str());
}

bool TApp::RecoverAutosavedProjects(const std::function<bool(const std::string&)>& ask,
                                    const std::function<bool(const std::string&)>& restore) {
  bool restored = false;
  const std::string section = Section("Autosave");
  for (const std::string& key : m_settings.Keys(section)) {
    const std::string path = AutosaveRecordPath(key);
    // Only side files are offered; any other record goes, its file untouched.
    if (!EndsWith(path, ".cp~")) {
      m_settings.Remove(section, key);
      continue;
    }
    if (path.size() > 4096) continue;
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;  // a missing file keeps its record
    std::string question =
        "Zantrax was terminated abnormally last time.  The following circuit project, " + path +
        ", was automatically saved during your last session.  Would you like to restore it?";
    if (ask(question)) {
      std::ostringstream text;
      text << in.rdbuf();
      // A side file that does not read as a project is kept for the user; one that does
      // stays, with its record, until the restored project is saved or auto-saved.
      if (restore(text.str())) {
        restored = true;
        if (CCircuitProject* p = m_workspace ? m_workspace->GetActiveProject() : nullptr)
          m_recoveredSideFiles[p] = path;
      }
      continue;
    }
    in.close();
    m_settings.Remove(section, key);
    std::remove(path.c_str());
  }
  return restored;
}

bool TApp::OpenProjectText(std::string_view text, std::string_view path) {
  auto* project = new CCircuitProject;
  if (!path.empty()) {
    // The project is known by its file's name, as a save names it, so its deck's title line
    // is that name and a second project read is not taken for a namesake of the first.
    const std::size_t name = NameStart(path);
    project->SetPathName(path);
    project->SetFileName(path.substr(name));
    project->SetTitle(path.substr(name));
    project->m_directory = std::string(path.substr(0, name));
  }
  if (m_mainForm)
    m_mainForm->BeginProjectWindow(path.empty() ? std::string_view()
                                                : path.substr(NameStart(path)));
  bool read = LoadProjectText(text, project);
  if (m_mainForm) m_mainForm->RefreshSchematicCaptions();
  // A project the reader did not register belongs to no one else.
  const bool kept = m_workspace && m_workspace->HasProject(project);
  if (m_mainForm) m_mainForm->EndProjectWindow(kept ? project : nullptr, read && kept);
  if (!kept) {
    DeleteElement(project);
    return false;
  }
  // Values the circuit text kept from an earlier session are not this session's: the
  // schematics show none until a run gives them, with the project's display switches.
  project->ResetSchematicDisplays();
  return read;
}

namespace {

constexpr const char* kDuplicateSchematicPath =
    "A schematic with this path name '%s' already exists in the workspace.  This schematic will "
    "be it will be given a new title to make it unique if you choose OK.  If you choose cancel, "
    "then this open operation will be aborted.  Do you wish to continue opening it?";

bool Readable(const std::string& path) { return !path.empty() && std::ifstream(path).good(); }

}  // namespace

std::string StripFileExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

namespace {

// A folder with its trailing "/" ("\" read as "/"); empty stays empty.
std::string AsFolder(std::string_view folder) {
  std::string text(folder);
  for (char& c : text)
    if (c == '\\') c = '/';
  if (!text.empty() && text.back() != '/') text += '/';
  return text;
}

}  // namespace

SchematicForm* TApp::OpenSchematicFile(CCircuitProject* project, std::string_view path,
                                       std::string_view altFolder, std::string_view secondFolder,
                                       std::string_view subFolder, bool askDuplicates,
                                       bool formFlag, bool* readOut) {
  (void)formFlag;
  if (readOut) *readOut = false;
  std::string wanted(path);
  if (project && wanted.empty()) {
    wanted = std::string(project->m_circuitPath);
    project->m_circuitPath.clear();
  }
  // A project that names no circuit file has nothing to open.
  if (wanted.empty() || !m_workspace) return nullptr;
  if (RefuseWithoutSchematicControl()) return nullptr;
  const std::string fileName(std::string_view(wanted).substr(NameStart(wanted)));
  const std::string fileTitle = StripFileExtension(fileName);
  const std::size_t dot = fileName.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
  std::string title =
      project && !project->GetTitle().empty() ? std::string(project->GetTitle()) : fileTitle;

  bool keepPath = true;
  if (CCktDoc* other = m_workspace->FindSchematicByPath(wanted);
      other && other != m_docForNewForm) {
    // A document shown in a form cannot be given to a second one: both forms would hold it
    // and the first to close would free it under the other. The user is asked instead.
    if (askDuplicates || other->GetSchematicForm()) {
      CString question;
      question.Format(kDuplicateSchematicPath, wanted.c_str());
      if (platform::ShowMessage(question, "Alert", platform::Buttons::OkCancel) !=
          platform::Answer::Ok)
        return nullptr;
      keepPath = false;
    } else {
      m_docForNewForm = other;
    }
  }

  const bool projectForFile = project == nullptr;
  // The untouched start-up schematic gives its place to the file once the file has been read;
  // the side panel it showed (a wizard's page, say) stays.
  CCktDoc* replaceable = nullptr;
  int sidePageBefore = -1;
  if (project) {
    if (!m_activeProjectForm && m_mainForm) m_mainForm->NewWindow();
    m_openingProject = project;
  } else {
    replaceable = m_mainForm ? m_mainForm->ReplaceableDocument() : nullptr;
    if (replaceable && m_mainForm) sidePageBefore = m_mainForm->ShownSidePage();
    if (m_mainForm) m_mainForm->NewWindow();
    CreateProject(fileTitle);
    project = m_openingProject;
  }
  if (!m_activeProjectForm && m_mainForm) {
    platform::ShowMessage("no project form", "Error", platform::Buttons::Ok, platform::Icon::Error);
    m_openingProject = nullptr;
    return nullptr;
  }
  CCktDoc* doc = m_docForNewForm ? m_docForNewForm : new CCktDoc;
  m_docForNewForm = nullptr;
  const std::string fileTitleWanted = title;
  title = std::string(m_workspace->MakeUniqueSchematicName(title, doc));
  doc->SetTitle(title);
  SchematicForm* form = NewSchematicForm(doc);
  doc->SetForm(form);
  doc->m_formOpen = form != nullptr;
  if (!doc->GetProject()) project->AddSchematic(doc);

  // The places the file is looked for, in order, each once; those that need an empty folder
  // or sub-folder are skipped.
  std::string given = wanted;
  for (char& c : given)
    if (c == '\\') c = '/';
  const std::string program = AsFolder(m_programDir), alternative = AsFolder(altFolder),
                    second = AsFolder(secondFolder), sub = AsFolder(subFolder);
  auto place = [&fileName](const std::string& folder, const std::string& inner, bool needsInner) {
    if (folder.empty() || (needsInner && inner.empty())) return std::string();
    return folder + (needsInner ? inner : std::string()) + fileName;
  };
  const std::string places[] = {given,
                                place(program, sub, false),
                                place(program, sub, true),
                                place(alternative, sub, false),
                                place(alternative, sub, true),
                                place(second, sub, false),
                                place(second, sub, true)};
  std::string found, lastTried;
  for (const std::string& candidate : places) {
    if (candidate.empty() || candidate == lastTried) continue;
    lastTried = candidate;
    if (Readable(candidate)) {
      found = candidate;
      break;
    }
  }

  bool read = false;
  if (found.empty()) {
    const std::string message = "Error opening schematic file " + lastTried +
                                ": apppath = " + m_programDir + ", altpath= " + second + fileName +
                                ", subpath= " + second + sub + fileName;
    platform::ShowMessage(message, "Error", platform::Buttons::Ok, platform::Icon::Error);
  } else if (form && platform::IEquals(extension, "ckt")) {
    read = form->m_ctl.OpenDocumentFile(found) != 0;
    if (read) {
      const CString setUp = form->m_ctl.GetEdifSimulationText();
      if (!setUp.empty()) BuildParseTextIntoProject(setUp, project);
      // Saved again, the circuit goes to a file of the program's own.
      form->m_ctl.SetModified(1);
    }
  } else if (form) {
    read = form->m_ctl.BuildFromTextFile(found);
  }
  // A file that is there but did not read has been reported: nothing made for it stays.
  if (!found.empty() && !read) {
    m_openingProject = nullptr;
    if (projectForFile) {
      CloseProject(project, m_activeProjectForm);
    } else if (auto* window = dynamic_cast<TTabCircuitsForm*>(m_activeProjectForm)) {
      window->RemoveDocumentTab(doc);
      // Its form gone, the schematic leaves the project it joined; a project the tab's removal
      // emptied has gone already, and its schematics with it.
      if (m_workspace->HasProject(project) && project->m_schematics.IndexOf(doc) >= 0)
        DeleteElement(doc);
    }
    if (m_mainForm) m_mainForm->RefreshSchematicCaptions();
    return nullptr;
  }
  if (replaceable && m_mainForm) {
    m_mainForm->DropDocumentWindow(replaceable);
    // The start-up schematic's title is free again.
    title = std::string(m_workspace->MakeUniqueSchematicName(fileTitleWanted, doc));
    doc->SetTitle(title);
  }

  doc->RefreshNodeList(true);
  doc->RefreshDigitalNodeList(true);
  // The project's own name maps take the schematic's nets and parts, so that a save straight
  // after the open writes them; what clashes goes to the project's log window.
  project->ShowLogText(project->CheckDuplicateNames());
  if (read) {
    // The caller's document keeps the path as given, wherever the file was found.
    if (keepPath) doc->SetPathName(wanted);
    doc->SetFileName(fileName);
    doc->SetTitle(title);
    if (project->GetTitle().empty()) {
      project->SetTitle(title);
      project->SetFileName(doc->GetFileName());
    }
    if (form) form->m_ctl.SetCircuitTitle(title);
  }
  doc->m_setUpTitleBox = false;
  m_workspace->SetActiveProject(project, false);
  m_openingProject = nullptr;
  if (m_activeProjectForm) {
    m_activeProjectForm->SetCaption(project->GetTitle());
    m_activeProjectForm->ChangeActiveForm(m_activeProjectForm->CurrentForm(), form);
  }
  if (m_mainForm) m_mainForm->RefreshSchematicCaptions();
  if (sidePageBefore >= 0 && m_mainForm && m_mainForm->ShownSidePage() != sidePageBefore)
    m_mainForm->ShowSidePanel(sidePageBefore);
  // The step ceiling follows the fastest source of the circuit just read.
  if (read)
    if (auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF()))
      simIF->RunSetup().SetStepCeilingFromSources();
  if (readOut) *readOut = read;
  return form;
}

bool TApp::RefuseWithoutSchematicControl() const {
  if (m_schematicControlError.empty()) return false;
  platform::ShowMessage(kNoSchematicControlNow + m_schematicControlError, "Error",
                        platform::Buttons::Ok, platform::Icon::Error);
  return true;
}

void TApp::CreateProject(std::string_view name) {
  if (!m_workspace) return;
  auto* project = new CCircuitProject;
  project->SetTitle(m_workspace->MakeNewProjectTitle(name));
  m_openingProject = project;
  m_workspace->AddProject(project, false);
  m_workspace->SetActiveProject(project, false);
}

void TApp::CreateCircuitFromEagleFile(std::string_view path) {
  if (!m_mainForm || !m_workspace) return;
  const std::string fileName(path.substr(NameStart(path)));
  CCircuitProject* project = m_mainForm->NewSchematicProject(StripFileExtension(fileName));
  if (!project) return;
  m_workspace->SetActiveProject(project, false);
  SchematicForm* form = GetActiveSchematicForm();
  const std::size_t dot = fileName.rfind('.');
  if (form && form->m_ctl && dot != std::string::npos &&
      platform::IEquals(std::string_view(fileName).substr(dot + 1), "zdf")) {
    for (const auto& row : common::skemora_dispatch::MethodTable())
      if (row.name == "LoadFromEagleFile") {
        platform::automation::CallI2(form->m_ctl.control(), row.id, std::string(path));
        break;
      }
  }
  if (form && form->m_document) form->m_document->m_setUpTitleBox = false;
}

// ---- AppServices.

void TApp::ForgetWorkspace(CCircuitWorkspace* workspace) {
  if (m_workspace == workspace) m_workspace = nullptr;
}

void TApp::TakePanelState(CCircuitProject* project, bool instrumentFrames) {
  if (m_mainForm) m_mainForm->HandOverPanelState(project);
  // A save writes what the instruments' frames show.
  if (instrumentFrames && project) project->FramesToInstruments();
}

DisplayOptionsPanel* TApp::GetDisplayOptionsPanel() {
  return m_mainForm ? m_mainForm->DisplayOptionsPage() : nullptr;
}

void TApp::CloseProject(CCircuitProject* project, CWindow* form) {
  if (!project) return;
  CWindow* window = project->GetProjectForm();
  if (!window) window = form;
  project->CloseAllDocuments();
  if (window && m_mainForm) m_mainForm->FreeBlankWindow(window);
  DeleteElement(project);
  // The workspace tree no longer shows the project.
  if (m_workspace) m_workspace->RefreshTree();
}

void TApp::ForgetProject(CCircuitProject* project) {
  // A project closed with its documents skips the session stop: the live session must still
  // let go of it, or stopping it later reaches the freed project.
  if (m_liveSession && m_sessionProject == project) m_liveSession->Detach();
  m_recoveredSideFiles.erase(project);
  if (m_openingProject == project) m_openingProject = nullptr;
  if (m_sessionProject == project) m_sessionProject = nullptr;
}

void TApp::StopLiveSession() {
  if (!m_liveSession) return;
  m_liveSession->StopSimulation();
  EndLiveSession();
}

void TApp::LiveSessionResumes() {
  if (m_liveSession) m_liveSession->RunResumes();
}

void TApp::EndLiveSession() {
  CIPCSrvDoc* session = m_liveSession;
  if (!session) return;
  session->m_ended = true;
  SetSimulating(false);
  SetLiveSession(nullptr);
  m_sessionProject = nullptr;
  delete session;
}

void TApp::DetachLiveSession() {
  if (m_liveSession) m_liveSession->Detach();
  m_sessionProject = nullptr;
}

void TApp::PauseLiveSession() {
  if (m_liveSession) m_liveSession->PauseSimulation();
}

void TApp::RefreshLiveResults() {
  if (!m_liveSession || !m_liveSession->GetSimIF()) return;
  m_liveSession->RefreshGraphViews(m_liveSession->GetRunSession(),
                                   m_liveSession->GetSimIF()->Results().GetCurrentResult(), true,
                                   false);
}

CSimulationResult* TApp::LiveResultSet() {
  if (!m_liveSession || !m_liveSession->GetSimIF()) return nullptr;
  return m_liveSession->GetSimIF()->Results().GetCurrentResult();
}

double TApp::LiveSimulationTime() {
  CSimulationResult* result = LiveResultSet();
  TQVSignal* index = result ? result->GetIndexSignal() : nullptr;
  const int length = index ? index->GetLength() : 0;
  return length > 0 ? index->GetReal(length - 1) : 0.0;
}

int TApp::LivePointIndex() { return m_liveSession ? StreamState().pointIndex : 0; }

void TApp::SetPlannedRuns(int runs) {
  StreamState().runsRequested = runs;
  StreamState().runsDone = 0;
}

int TApp::CompletedRuns() { return CIPCSrvDoc::CompletedRuns(); }

void TApp::ResetCompletedRuns() { CIPCSrvDoc::ResetCompletedRuns(); }

// ---- Failed runs.

namespace {
// The failed runs told in the program's words, each with the engine's reason.
std::string RunFailureText(const std::vector<TApp::RunFailure>& failures) {
  const auto analysis = [](int kind) {
    const std::string_view name = ResultTypeName(kind);
    return std::string(name.empty() || name == "General" ? "simulation" : name);
  };
  std::string text;
  if (failures.size() == 1) {
    const std::string what = analysis(failures[0].kind);
    text = (what == "simulation" ? std::string("The simulation") : "The " + what + " run") +
           " failed:\n" + failures[0].reason;
  } else {
    constexpr std::size_t kListed = 5;
    text = std::to_string(failures.size()) + " simulation runs failed:";
    for (std::size_t i = 0; i < failures.size() && i < kListed; ++i)
      text += "\n" + analysis(failures[i].kind) + ": " + failures[i].reason;
    if (failures.size() > kListed)
      text += "\n... and " + std::to_string(failures.size() - kListed) + " more.";
  }
  return text + "\n\nThe Log Window lists all of the simulator's messages.";
}
}  // namespace

void TApp::OpenRunReport() {
  if (m_runReportDepth++ > 0) return;
  m_runFailures.clear();
  m_convergenceTrouble = false;
}

bool TApp::TakeConvergenceAlert() {
  if (m_runReportDepth == 0) return false;
  m_convergenceTrouble = true;
  return true;
}

void TApp::EngineRunEnded(bool failed, int kind) {
  if (!failed) return;
  m_runFailures.push_back(
      {kind, m_runErrors.empty() ? std::string("The simulator gave no reason.") : m_runErrors[0]});
  if (m_mainForm) m_mainForm->SetProgressCaption(kRunFailedCaption);
}

void TApp::CloseRunReport() {
  if (m_runReportDepth > 0) --m_runReportDepth;
  if (m_runReportDepth > 0) return;
  const bool convergence = std::exchange(m_convergenceTrouble, false);
  if (m_runFailures.empty()) {
    // A run that came through its trouble still gets the alert, once.
    if (convergence) platform::ShowMessage(kConvergenceAlert, "Alert");
    return;
  }
  if (m_mainForm) m_mainForm->SetProgressCaption(kRunFailedCaption);
  // One failure, one message: the engine's reason, and the convergence hints when the engine
  // had that trouble.
  std::string text = RunFailureText(m_runFailures);
  if (convergence) text += "\n\n" + std::string(kConvergenceAlert);
  platform::ShowMessage(text, "Simulation Error", platform::Buttons::Ok, platform::Icon::Error);
}

bool TApp::HasLiveSession() const { return m_liveSession && !m_liveSession->m_ended; }

void TApp::BeginLiveSession(CSimIF& simIF) {
  auto* bound = dynamic_cast<CircuitProjectSimIF*>(&simIF);
  CCircuitProject* project = bound ? bound->GetCircuitProject() : nullptr;
  m_pendingSessionProject = bound ? bound->SessionProject() : nullptr;
  m_schematicRun = project && project->HasSchematics();
  m_sessionProject = project;
  if (m_liveSession) {
    m_liveSession->Initialize();
  } else {
    auto* session = new CIPCSrvDoc(*this);
    SetLiveSession(session);
  }
}

std::unique_ptr<CSessionSimIF> TApp::CreateSimIF() { return SimIfSessionView::MakeOwning(); }

bool TApp::SessionRunControl::Ended() const {
  return !m_app.m_liveSession || m_app.m_liveSession->m_ended;
}

void TApp::SessionRunControl::Pause() {
  if (m_app.m_liveSession) m_app.m_liveSession->PauseSimulation();
}

void TApp::SessionRunControl::UpdateRunControls() {
  if (m_app.m_liveSession) m_app.m_liveSession->UpdateRunControls();
}

void TApp::NetlistDocumentClosed(CDocument* document) { NetlistDocDestroyed(document); }

SchematicForm* TApp::NewSchematicForm(CCktDoc* document) {
  // Forms live in the main window's tabbed windows; without one there is none.
  return m_mainForm ? m_mainForm->NewSchematicForm(document) : nullptr;
}

std::optional<std::string> TApp::RunSaveDialog(std::string_view filter, std::string_view extension,
                                               std::string_view proposedName,
                                               bool callerAsksToReplace) {
  FileDialogRequest request{std::string(filter), std::string(extension),
                            std::string(proposedName)};
  request.callerAsksToReplace = callerAsksToReplace;
  return GetDialogs().SaveFile(request);
}

std::optional<std::string> TApp::RunOpenDialog(std::string_view extension,
                                               std::string_view filter) {
  return GetDialogs().OpenFile({std::string(filter), std::string(extension), {}});
}

EngineOutputSettings& TApp::EngineOutputs() {
  m_outputs.generateDeepData = m_generateDeepData;
  m_outputs.generateWideData = m_generateWideData;
  m_outputs.generateCurrents = m_generateCurrents;
  return m_outputs;
}

// ---- CSessionApp.

void TApp::SetLiveSession(CIPCSrvDoc* session) {
  if (m_liveCallbacks && m_session == m_liveCallbacks.get()) m_session = nullptr;
  m_liveSession = session;
  m_liveCallbacks = session ? std::make_unique<SessionCallbacks>(*session) : nullptr;
  if (m_liveCallbacks) m_session = m_liveCallbacks.get();
  if (session)
    m_liveRun = &m_runControl;
  else if (m_liveRun == &m_runControl)
    m_liveRun = nullptr;
}

// ---- CResultApp.

int TApp::GetProjectCount() const { return m_workspace ? m_workspace->GetProjectCount() : 0; }

CResultProject* TApp::GetProject(int index) const {
  return m_workspace && index >= 0 && index < m_workspace->GetProjectCount()
             ? m_workspace->GetProject(index)
             : nullptr;
}

CResultProject* TApp::GetActiveProject() const {
  return m_workspace ? m_workspace->GetActiveProject() : nullptr;
}

void TApp::CloseSessionGraphs(CRunSession* session) {
  if (m_workspace) zantrax::CloseSessionGraphs(*m_workspace, session);
}

}  // namespace zantrax::shell
