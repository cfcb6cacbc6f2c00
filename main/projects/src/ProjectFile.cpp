// The project text, Save and Save As, and the auto-save side file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/SexprTokens.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "zantrax/core/DeviceTypes.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/NetlistDoc.h"
#include "zantrax/projects/ProjectInstrument.h"

namespace zantrax {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProjectFilter = "Circuit Project files (*.cpr)|*.cpr";
constexpr std::string_view kProjectExtension = ".cpr";
constexpr const char* kSaveWithoutSchematics = "Project can't be saved without its schematics.";
constexpr const char* kProjectExists = "This project file already exists.  Continue with save?";

// A quoted property; empty texts are written "" and read back empty.
std::string Prop(std::string_view name, std::string_view text) {
  return "(prop " + std::string(name) + " \"" + common::EscapeQuoted(text) + "\")";
}

// Everything up to and including the last separator; empty when there is none.
std::string FolderPart(std::string_view path) {
  // For "/w/amp.cpr" this gives "/w/" and FileNamePart gives "amp.cpr"; joined, the two always
  // restore the path.
  auto cut = path.find_last_of("/\\:");
  return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}

std::string FileNamePart(std::string_view path) {
  auto cut = path.find_last_of("/\\:");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// A file whose mode grants no one writing: replacing it would undo what its owner set.
bool IsReadOnlyFile(const std::string& path) {
  struct stat st {};
  // A missing file, a folder or a failed stat all count as not read-only.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

// Returns true when the save must stop; the user has then already been told why.
bool RefuseReadOnly(const std::string& path) {
  if (!IsReadOnlyFile(path)) return false;
  platform::ShowMessage("Cannot save " + path + ": the file is read-only.", "Error",
                        platform::Buttons::Ok, platform::Icon::Error);
  return true;
}

bool FileExists(std::string_view path) {
  std::error_code ec;
  // The error code form does not throw: a path that cannot be examined counts as not existing.
  return !path.empty() && fs::exists(fs::path(std::string(path)), ec);
}

// The user's own folder for side files of never-saved projects, made private when new.
std::string AutoSaveFolder() {
  std::string base;
  // A relative XDG_STATE_HOME is ignored and HOME is used instead. With neither, the empty result
  // tells MakeAutoSavePath that there is no place for a side file.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
    base = state;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/state";
  } else {
    return {};
  }
  std::string folder = base + "/zantrax/autosave";
  std::error_code ec;
  fs::create_directories(folder, ec);
  ::chmod((base + "/zantrax").c_str(), 0700);
  ::chmod(folder.c_str(), 0700);
  return folder + "/";
}

// A title never reaches outside the folder it is put in.
std::string SafeFileName(std::string_view title) {
  std::string name(title);
  for (char& c : name)
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  return name;
}

}  // namespace

// Builds the whole project as one parenthesised text; the last ")" closes the "(CircuitProject"
// opened here. The forRecovery flag only affects the schematics' entries. The title, path and
// directory are taken from the members, so Save and AutoSave set those before calling.
CString CCircuitProject::WriteText(bool forRecovery) {
  CString text = "(CircuitProject ";
  text += "(prop version 5.0.11) ";
  text += Prop("title", m_title);
  text += Prop("pathname", m_pathName);
  text += Prop("directory", m_directory);
  for (int i = 0; i < m_libraries.GetSize(); ++i) text += Prop("library", m_libraries.GetAt(i));
  AppServices* app = App();
  bool embed = app ? app->EmbedSchematics() : true;
  // Writing has a side effect here: the window's current text replaces m_netlistText. The form is
  // tested first because GetText gives an empty text without a window, which would wipe the stored
  // deck.
  if (!m_isCircuit) {
    // The netlist window holds the deck as the user left it.
    if (m_netlistResultsView && m_netlistResultsView->GetForm())
      m_netlistText = m_netlistResultsView->GetText();
    text += "(prop isNetlist 1)";
    text += Prop("netlistTitle", m_netlistTitle);
    text += Prop("netlistPath", m_netlistPath);
    if (embed) text += Prop("netText", m_netlistText);
  }
  for (CCktDoc* schematic : m_schematics) text += schematic->WriteProjectEntry(forRecovery);
  // Graphs whose path name is empty are left out; Save runs each graph's SaveAs before it comes
  // here.
  if (app && app->SaveGraphsWithProject())
    for (ProjectGraphDoc* graph : m_graphDocs)
      if (!graph->GetPathName().empty()) text += graph->WriteText();

  if (m_ampAC) text += "(prop ampAC 1) ";
  if (m_voltAC) text += "(prop voltAC 1) ";
  static constexpr const char* kAmp[] = {"ampInstantaneous", "ampRMS",        "ampPeak",
                                         "ampAverage",       "ampAbsAverage", "ampPeakToPeak"};
  static constexpr const char* kVolt[] = {"voltInstantaneous", "voltRMS",        "voltPeak",
                                          "voltAverage",       "voltAbsAverage", "voltPeakToPeak"};
  static constexpr const char* kPower[] = {"RealPower", "ApparentPower", "ReactivePower",
                                           "PowerFactor"};
  auto flag = [&text](const char* name) { text += "(prop " + std::string(name) + " 1) "; };
  // The value picks a keyword by position: 0 writes ampInstantaneous, 5 writes ampPeakToPeak, and
  // 6 or more writes none. The voltage and power choices below work the same way, with 4 keywords
  // for power.
  if (m_ampFunction < 6) flag(kAmp[m_ampFunction]);
  text += Prop("ampMax", m_ampMax) + Prop("ampMin", m_ampMin);
  if (m_voltFunction < 6) flag(kVolt[m_voltFunction]);
  text += Prop("voltMax", m_voltMax) + Prop("voltMin", m_voltMin);
  if (m_powerFunction < 4) flag(kPower[m_powerFunction]);
  text += Prop("powerMax", m_powerMax) + Prop("powerMin", m_powerMin);
  const std::pair<bool, const char*> shown[] = {
      {m_showCurrent, "ShowCurrent"}, {m_showCurrentText, "ShowCurrentText"},
      {m_showPower, "ShowPower"},     {m_showPowerText, "ShowPowerText"},
      {m_showVoltage, "ShowVoltage"}, {m_showVoltageText, "ShowVoltageText"},
  };
  for (const auto& [set, name] : shown)
    if (set) flag(name);
  // Unlike flag, this writes an explicit 0 as well, so a switch that is off still appears in the
  // text.
  auto always = [&text](const char* name, bool set) {
    text += "(prop " + std::string(name) + (set ? " 1) " : " 0) ");
  };
  always("ShowDigital", m_showDigital);
  always("ShowDigitalText", m_showDigitalText);
  always("ShowMeterText", m_showMeterText);
  if (m_showDigitalEveryChange) flag("ShowDigitalEveryChange");
  const std::pair<bool, const char*> ranges[] = {
      {m_currentRangeMaxGlobal, "CurrentRangeMaxGlobal"},
      {m_currentRangeMaxLocal, "CurrentRangeMaxLocal"},
      {m_currentRangeMinGlobal, "CurrentRangeMinGlobal"},
      {m_currentRangeMinLocal, "CurrentRangeMinLocal"},
      {m_powerRangeMaxGlobal, "PowerRangeMaxGlobal"},
      {m_powerRangeMaxLocal, "PowerRangeMaxLocal"},
      {m_powerRangeMinGlobal, "PowerRangeMinGlobal"},
      {m_powerRangeMinLocal, "PowerRangeMinLocal"},
      {m_voltRangeMaxGlobal, "VoltRangeMaxGlobal"},
      {m_voltRangeMaxLocal, "VoltRangeMaxLocal"},
      {m_voltRangeMinGlobal, "VoltRangeMinGlobal"},
      {m_voltRangeMinLocal, "VoltRangeMinLocal"},
  };
  for (const auto& [set, name] : ranges)
    if (set) flag(name);

  if (m_simIF) text += m_simIF->WriteText();
  // Elements of the list that are not ProjectInstrument objects are skipped.
  for (CElementInList* element : m_instruments)
    if (auto* instrument = dynamic_cast<ProjectInstrument*>(element))
      text += instrument->WriteText();

  for (const auto& [key, net] : m_netRefs) {
    text += "(netref " + Prop("name", net.m_name);
    if (net.m_isExplicit) text += "(prop isExplicit 1)";
    text += ")" + std::string(kCrLf);
  }
  // Digital nets differ from the analog ones above in the capitals of "NetRef" and in the
  // isDigital property.
  for (const auto& [key, net] : m_digitalNetRefs) {
    text += "(NetRef " + Prop("name", net.m_name);
    if (net.m_isExplicit) text += "(prop isExplicit 1)";
    text += "(prop isDigital 1))" + std::string(kCrLf);
  }
  for (const auto& [key, part] : m_partRefs) {
    text += "(partRef " + Prop("refname", part.m_refName);
    text.AppendFormat(" (prop numnodes %d) ", part.m_numNodes);
    text +=
        Prop("spicename", part.m_spiceName) + " " + Prop("type", DeviceKeywordOfType(part.m_type));
    if (part.m_isExplicit) text += "(prop isExplicit 1)";
    text += ")" + std::string(kCrLf);
  }
  text += ")";
  return text;
}

// Saves the parts kept outside the project first, then settles the path, then writes the text, and
// marks everything as saved only after the write succeeded. Each early return leaves the modified
// flags and the auto-save file as they were.
void CCircuitProject::Save(bool askName) {
  AppServices* app = App();
  bool embed = app ? app->EmbedSchematics() : true;
  std::string lastSchematicPath;
  // Schematics that are not embedded live in their own files. If one cannot be saved, the project
  // file is not touched.
  if (!embed) {
    for (CCktDoc* schematic : m_schematics) {
      if (!schematic->Save()) {
        platform::ShowMessage(kSaveWithoutSchematics, "Alert");
        return;
      }
      lastSchematicPath = schematic->GetPathName();
      schematic->m_changedMark = false;
    }
  }
  if (app && app->SaveGraphsWithProject())
    for (ProjectGraphDoc* graph : m_graphDocs) graph->SaveAs();

  bool mustAsk = askName;
  // A never-saved project is named after its title, in the folder of the last schematic saved:
  // "/w/amp.ckt" and the title "Filter" give "/w/Filter.cpr". The dialog is still shown.
  if (m_pathName.empty() && !lastSchematicPath.empty()) {
    SetPathName(FolderPart(lastSchematicPath) + std::string(m_title) + ".cpr");
    mustAsk = true;
  }
  // Also covers a project whose file has since been moved or deleted.
  if (!FileExists(m_pathName)) mustAsk = true;
  if (mustAsk) {
    std::optional<std::string> chosen =
        app ? app->RunSaveDialog(kProjectFilter, kProjectExtension, "", true) : std::nullopt;
    // Reached on a cancelled dialog, and also when there are no application services to show one.
    if (!chosen) return;
    if (FileExists(*chosen) &&
        platform::ShowMessage(kProjectExists, "Warning", platform::Buttons::YesNo,
                              platform::Icon::Warning) != platform::Answer::Yes)
      return;
    if (RefuseReadOnly(*chosen)) return;
    SetPathName(*chosen);
  } else if (RefuseReadOnly(std::string(m_pathName))) {
    return;
  }
  // These members must be set before WriteText, which writes the path, directory and title into
  // the text.
  std::string fileName = FileNamePart(m_pathName);
  SetFileName(fileName);
  m_directory = FolderPart(m_pathName);

  if (app) app->TakePanelState(this, true);
  SetTitle(fileName);
  CString text = WriteText();
  std::string error;
  // On failure the change flags and the side file stay, so the work still counts as unsaved.
  if (!platform::AtomicWriteFile(m_pathName, text, &error)) {
    platform::Error(error);
    return;
  }

  for (CCktDoc* schematic : m_schematics) {
    if (SchematicControl* control = schematic->Ctl()) control->SetModified(0);
    schematic->m_changedMark = false;
  }
  if (app) {
    app->AddRecentFile(m_pathName);
    if (TabbedWindow* tw = AsTabbedWindow(GetProjectForm())) tw->SetCaption(fileName);
    app->RefreshMainMenu();
    if (CCircuitWorkspace* ws = app->GetWorkspace()) ws->RefreshTree();
  }
  m_modified = false;
  m_savedMark = true;
  // Saved changes need no side copy any more.
  m_changed = false;
  // Clearing the path as well makes the next AutoSave work out a new one from the name just saved.
  if (!m_autoSavePath.empty()) {
    if (app) app->RemoveAutoSaveRecord(m_autoSavePath);
    std::error_code ec;
    fs::remove(fs::path(std::string(m_autoSavePath)), ec);
    m_autoSavePath.clear();
  }
}

// A saved "/w/amp.cpr" gets "/w/amp.cp~" beside it. A project with no path, or a file name without
// a dot, goes to the user's folder under its title, as "~Filter.cp~". An empty result means that
// no folder was found.
CString CCircuitProject::MakeAutoSavePath() const {
  std::string name = FileNamePart(m_pathName);
  auto dot = name.rfind('.');
  if (!m_pathName.empty() && dot != std::string::npos)
    return FolderPart(m_pathName) + name.substr(0, dot) + ".cp~";
  std::string folder = AutoSaveFolder();
  if (folder.empty()) return {};
  return folder + "~" + SafeFileName(m_title) + ".cp~";
}

// Writes a side copy by lending the project the side file's path and title while WriteText runs.
// Both are put back at the end, so any exit added in between must restore them too. A project
// without schematics gets no side copy.
void CCircuitProject::AutoSave() {
  AppServices* app = App();
  if (m_schematics.IsEmpty()) return;
  if (m_autoSavePath.empty()) m_autoSavePath = MakeAutoSavePath();
  CString savedPath = m_pathName;
  CString savedTitle = m_title;
  bool written = false, created = false;
  if (!m_autoSavePath.empty()) {
    SetPathName(m_autoSavePath);
    if (app) app->TakePanelState(this, false);
    SetTitle(FileNamePart(m_autoSavePath));
    CString text = WriteText(true);
    // A new side file is private from the start: the atomic write keeps its mode.
    int fd = ::open(m_autoSavePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      created = true;
    }
    written = platform::AtomicWriteFile(m_autoSavePath, text);
    // Removes only the empty file made just above; a side file from an earlier auto-save is left
    // alone.
    if (!written && created) {
      std::error_code ec;
      fs::remove(fs::path(std::string(m_autoSavePath)), ec);
    }
  }
  if (written) {
    // The record is added once, when the file first appears; later auto-saves to the same path
    // reuse it.
    if (created && app) app->AddAutoSaveRecord(m_autoSavePath);
  } else {
    // After a failure the record is dropped and the path forgotten, so the next attempt chooses a
    // path afresh.
    if (app && !m_autoSavePath.empty()) app->RemoveAutoSaveRecord(m_autoSavePath);
    m_autoSavePath.clear();
  }
  SetPathName(savedPath);
  SetTitle(savedTitle);
  // The request is cleared after a failed write too.
  if (app) app->ClearAutoSaveRequest();
}

}  // namespace zantrax
