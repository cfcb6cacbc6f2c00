#include "zantrax/projects/CktDoc.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/SexprTokens.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/core/DeviceTypes.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/projects/ProjectSimIF.h"

namespace zantrax {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kEmbeddedPiece = 10000;

bool CanOpenForReading(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return file.is_open();
}

// The last component of a path.
std::string CktDocFileNamePart(std::string_view path) {
  auto cut = path.find_last_of('/');
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

bool HasExtension(std::string_view path, std::string_view extension) {
  return platform::IEquals(platform::Extension(path), extension);
}

std::string WithSlash(std::string_view folder) {
  std::string f(folder);
  if (!f.empty() && f.back() != '/') f += '/';
  return f;
}

// The file's last-write time in the packed DOS form (date in the high word, time in the
// low); -1 when the file does not exist.
long FileTimeStamp(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return -1;
  std::tm tm{};
  localtime_r(&st.st_mtime, &tm);
  int year = std::clamp(tm.tm_year + 1900 - 1980, 0, 127);
  unsigned long date = (static_cast<unsigned long>(year) << 9) |
                       (static_cast<unsigned long>(tm.tm_mon + 1) << 5) |
                       static_cast<unsigned long>(tm.tm_mday);
  unsigned long time = (static_cast<unsigned long>(tm.tm_hour) << 11) |
                       (static_cast<unsigned long>(tm.tm_min) << 5) |
                       static_cast<unsigned long>(tm.tm_sec / 2);
  return static_cast<long>((date << 16) | time);
}

// The date and time of a packed stamp as the project file writes them; empty for none.
void StampTexts(long stamp, CString& date, CString& time) {
  if (stamp < 0) return;
  unsigned long d = (static_cast<unsigned long>(stamp) >> 16) & 0xFFFF;
  unsigned long t = static_cast<unsigned long>(stamp) & 0xFFFF;
  date.Format("%04lu-%02lu-%02lu", (d >> 9) + 1980, (d >> 5) & 0xF, d & 0x1F);
  time.Format("%02lu:%02lu:%02lu", t >> 11, (t >> 5) & 0x3F, (t & 0x1F) * 2);
}

// Whether path names a file inside folder (after resolving "." and ".." in both).
bool IsInsideFolder(std::string_view path, std::string_view folder) {
  if (folder.empty()) return false;
  fs::path p = fs::path(std::string(path)).lexically_normal();
  fs::path f = fs::path(WithSlash(folder)).lexically_normal();
  if (!p.is_absolute() || !f.is_absolute()) return false;
  auto [fEnd, pIt] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  // A trailing separator leaves an empty last element in the folder's path.
  return (fEnd == f.end() || (fEnd->empty() && std::next(fEnd) == f.end())) && pIt != p.end();
}

std::string Quoted(std::string_view text) { return common::EscapeQuoted(text); }

}  // namespace

CCktDoc::CCktDoc() { SetTitle("Untitled"); }

CCktDoc::~CCktDoc() {
  ReleaseMeters();
  if (CCircuitProject* project = GetProject()) {
    if (AppServices* app = App(); app && app->LiveSessionProject() == project)
      app->DetachLiveSession();
    project->RemoveSchematic(this);
    SetParent(nullptr);
    // The maps are rebuilt from the remaining schematics; the reports are not shown.
    project->CheckDuplicatePartNames();
    project->CheckDuplicateDigitalNetNames();
    project->CheckDuplicateNetNames();
  }
  if (!m_autosaveKey.empty())
    if (AppServices* app = App()) app->RemoveAutoSaveRecord(m_autosaveKey);
  // The form outlives its document here; it must not reach back into it.
  if (SchematicForm* form = GetSchematicForm(); form && form->m_document == this)
    form->m_document = nullptr;
}

CCircuitProject* CCktDoc::GetProject() const {
  CElementInList* parent = GetParent();
  return parent && parent->IsCircuitProject() ? static_cast<CCircuitProject*>(parent) : nullptr;
}

SchematicControl* CCktDoc::Ctl() const {
  SchematicForm* form = GetSchematicForm();
  return form ? &form->m_ctl : nullptr;
}

void CCktDoc::SelectCircuit() {
  if (SchematicControl* c = Ctl()) c->SelectCircuit(CircuitName());
}

void CCktDoc::Print() {
  if (SchematicControl* c = Ctl()) {
    SelectCircuit();
    c->DoPrintOperations("Print");
  }
}

void CCktDoc::Copy() {
  if (SchematicControl* c = Ctl()) {
    SelectCircuit();
    c->DoOnCopy();
  }
}

void CCktDoc::Cut() {
  if (SchematicControl* c = Ctl()) {
    SelectCircuit();
    c->DoOnCut();
  }
}

void CCktDoc::Paste() {
  if (SchematicControl* c = Ctl()) {
    SelectCircuit();
    c->DoOnPaste();
  }
}

void CCktDoc::SetTitle(std::string_view title) {
  if (platform::IEquals(title, m_title)) return;
  m_title = title;
  if (SchematicControl* c = Ctl()) c->SetCircuitTitle(title);
}

bool CCktDoc::IsEmpty() {
  if (SchematicControl* c = Ctl()) {
    SelectCircuit();
    return c->IsEmptyCkt() != 0;
  }
  return m_partRefs.empty() && m_netRefs.empty();
}

void CCktDoc::Activate() {
  if (SchematicForm* form = GetSchematicForm()) form->ActivateForm();
}

void CCktDoc::Deactivate() {
  if (SchematicForm* form = GetSchematicForm()) form->DeactivateForm();
}

bool CCktDoc::Open(std::string_view path1, std::string_view path2) {
  if (m_form) return true;
  if (m_pathName.empty() || !HasExtension(m_pathName, "scm")) return false;
  AppServices* app = App();
  if (app) app->SetDocumentBeingOpened(this);
  std::string fileName = m_fileName.empty() ? CktDocFileNamePart(m_pathName) : std::string(m_fileName);

  std::vector<std::string> candidates{m_pathName};
  std::string programFolder = app ? app->ProgramFolder() : std::string();
  if (!programFolder.empty()) candidates.push_back(WithSlash(programFolder) + fileName);
  if (!path1.empty()) candidates.push_back(WithSlash(path1) + fileName);
  if (!path2.empty()) candidates.push_back(WithSlash(path2) + fileName);

  for (const std::string& candidate : candidates) {
    if (!CanOpenForReading(candidate)) continue;
    SchematicForm* form = app ? app->NewSchematicForm(this) : nullptr;
    if (!form) return false;
    SetForm(form);
    form->m_document = this;
    form->m_ctl.BuildFromTextFile(candidate);
    m_pathName = candidate;
    return true;
  }
  CString text;
  text.Format(kSchematicOpenError, candidates.back().c_str(), m_pathName.c_str(),
              std::string(path1).c_str(), std::string(path2).c_str());
  platform::ShowMessage(text, "Error", platform::Buttons::Ok, platform::Icon::Error);
  return false;
}

SchematicForm* CCktDoc::OpenFromEmbeddedText() {
  AppServices* app = App();
  if (!app) return nullptr;
  app->SetDocumentBeingOpened(this);
  if (!app->GetTabbedWindow()) app->NewSchematicFromMainWindow();
  TabbedWindow* tw = app->GetTabbedWindow();
  // Without a tabbed window the document shows its control in a plain form of its own.
  SchematicForm* form = tw ? tw->AddSchematicTab(this, m_title) : app->NewSchematicForm(this);
  if (!form) return nullptr;
  SetForm(form);
  form->m_document = this;
  std::string_view text = m_embeddedText;
  std::int16_t first = 1;
  std::size_t at = 0;
  do {
    form->m_ctl.AppendEdifText(text.substr(at, kEmbeddedPiece), first);
    first = 0;
    at += kEmbeddedPiece;
  } while (at < text.size());
  form->m_ctl.RestoreSchematicFromEdifText("");
  // The control was made after the document took its title: it learns it here.
  form->m_ctl.SetCircuitTitle(m_title);
  return form;
}

bool CCktDoc::Save() {
  // Without a control there is no circuit text: writing would empty the file.
  if (!Ctl()) return false;
  AppServices* app = App();
  constexpr std::string_view kFilter = "Schematic files (*.scm)|*.scm";
  constexpr std::string_view kExtension = ".scm";

  // A legacy binary circuit is never written: it gets a new ".scm" name.
  std::string fileName = m_fileName;
  if (fileName.empty() || HasExtension(fileName, "ckt")) fileName = m_title + ".scm";
  std::string path = m_pathName;
  bool askName = false;
  if (path.empty()) {
    path = fileName;
    askName = true;
  } else if (HasExtension(path, "ckt")) {
    path = WithSlash(fs::path(path).parent_path().string()) + fileName;
    askName = true;
  }

  bool exists = fs::exists(fs::path(path));
  if (exists && !askName && m_pathFromProjectFile) {
    // A path read from a project file may name any file: only a schematic in the project's
    // folder is written unasked.
    CCircuitProject* project = GetProject();
    std::string folder = project ? std::string(project->m_directory) : std::string();
    if (!HasExtension(path, "scm") || !IsInsideFolder(path, folder)) {
      CString question;
      question.Format(kStoredPathQuestion, m_title.c_str(), path.c_str());
      if (platform::ShowMessage(question, "Confirm", platform::Buttons::YesNo,
                                platform::Icon::Question) != platform::Answer::Yes)
        askName = true;
    }
  }
  if (!exists || askName) {
    std::optional<std::string> chosen =
        app ? app->RunSaveDialog(kFilter, kExtension, CktDocFileNamePart(path), true) : std::nullopt;
    if (!chosen) return false;
    if (fs::exists(fs::path(*chosen)) &&
        platform::ShowMessage(kSchematicExists, "Warning", platform::Buttons::YesNo,
                              platform::Icon::Warning) != platform::Answer::Yes)
      return false;
    path = *chosen;
  }

  std::string name = CktDocFileNamePart(path);
  std::string title = name.substr(0, std::min(name.size(), name.rfind('.')));
  SelectCircuit();
  CString text = Ctl()->GetEdifText();
  std::string error;
  if (!platform::AtomicWriteFile(path, text, &error)) {
    platform::ShowMessage("Could not save the schematic file " + path + ": " + error, "Error",
                          platform::Buttons::Ok, platform::Icon::Error);
    return false;
  }
  m_pathName = path;
  m_fileName = name;
  SetTitle(title);
  m_pathFromProjectFile = false;
  m_fileTime = static_cast<double>(FileTimeStamp(path));
  if (SchematicControl* c = Ctl()) c->SetModified(0);
  if (app) app->AddRecentFile(path);
  if (CWindow* sheet = GetTabSheet())
    if (TabbedWindow* tw = AsTabbedWindow(GetProjectForm())) tw->SetSheetCaption(sheet, m_title);
  return true;
}

CString CCktDoc::WriteProjectEntry(bool forRecovery) {
  CString entry = "(schematic ";
  AppServices* app = App();
  if (app && app->EmbedSchematics()) {
    if (!m_form && m_circuitText.empty()) Open("", "");
    if (SchematicControl* c = Ctl()) {
      SelectCircuit();
      m_circuitText = c->GetEdifText();
    }
    entry += m_circuitText;
    // A schematic whose file could not be read keeps naming the file.
    if (m_circuitText.empty() && !m_pathName.empty())
      entry += "(prop path \"" + Quoted(m_pathName) + "\")";
  } else {
    if (forRecovery) {
      if (SchematicControl* c = Ctl()) {
        SelectCircuit();
        m_circuitText = c->GetEdifText();
      }
      entry += m_circuitText;
    }
    entry += "(prop path \"" + Quoted(m_pathName) + "\")";
  }
  long stamp = FileTimeStamp(m_pathName);
  // Without a file to stamp from, the stamp the project file gave stays.
  if (stamp < 0 && m_fileTime >= 0) stamp = static_cast<long>(m_fileTime);
  m_fileTime = static_cast<double>(stamp);
  CString date, time;
  StampTexts(stamp, date, time);
  entry += "(prop title \"" + Quoted(m_title) + "\")";
  entry.AppendFormat("(prop datetime %ld)", stamp);
  entry += "(prop date \"" + Quoted(date) + "\")(prop time \"" + Quoted(time) + "\")";
  entry += m_formOpen ? " (prop isOpenForm true)" : " (prop isOpenForm false)";
  for (const auto& [key, net] : m_netRefs) {
    entry += "(netref (prop name \"" + Quoted(net.m_name) + "\")";
    if (net.m_isExplicit) entry += "(prop isExplicit 1)";
    entry += ")";
  }
  for (const auto& [key, net] : m_digitalNetRefs) {
    entry += "(NetRef (prop name \"" + Quoted(net.m_name) + "\")";
    if (net.m_isExplicit) entry += "(prop isExplicit 1)";
    entry += "(prop isDigital 1))";
  }
  for (const auto& [key, part] : m_partRefs) {
    entry += "(partRef (prop refname \"" + Quoted(part.m_refName) + "\")";
    entry.AppendFormat(" (prop numnodes %d)", part.m_numNodes);
    entry += " (prop spicename \"" + Quoted(part.m_spiceName) + "\") (prop type \"" +
             Quoted(DeviceKeywordOfType(part.m_type)) + "\")";
    if (part.m_isExplicit) entry += "(prop isExplicit 1)";
    entry += ")";
  }
  entry += ")";
  return entry;
}

void CCktDoc::GenerateWireList() {
  if (SchematicControl* c = Ctl()) {
    SelectCircuit();
    c->GenWireList(0, 1, 0);
  }
}

void CCktDoc::RefreshNodeList(bool force) {
  if (m_refreshing || (!force && !m_netRefs.empty())) return;
  m_refreshing = true;
  if (!m_form) Open("", "");
  SchematicControl* c = Ctl();
  if (!c) {
    m_refreshing = false;
    return;
  }
  SelectCircuit();
  if (force || c->GetDirtyWires() != 0) GenerateWireList();
  m_netRefs.clear();
  std::int32_t count = c->GetNodeListCount();
  for (std::int32_t i = 0; i < count; ++i) {
    CString name = c->GetNodeListEntry(static_cast<std::int16_t>(i));
    m_netRefs[platform::AsciiLower(name)] = CNetRef{name, this, false, false};
  }
  // Each part pin's net, so that a numbered net whose pins are all on one named net now is
  // known to have taken that name (a marker on it names it at the next numbering).
  std::map<std::pair<std::string, int>, std::string> pins;
  const std::int32_t parts = c->GetPartsListCount();
  for (std::int32_t i = 0; i < parts; ++i) {
    const std::string part(c->GetPartRefname(static_cast<std::int16_t>(i)));
    const int nodes = c->GetNodeCount(part);
    for (int n = 0; n < nodes; ++n)
      pins[{platform::AsciiLower(part), n}] =
          platform::AsciiLower(std::string(c->GetNodeName(part, static_cast<std::int16_t>(n))));
  }
  // The nets the pins were on (the net map may have lost a net already, when the control said
  // its wire went).
  std::set<std::string> before;
  for (const auto& [pin, net] : m_pinNets) before.insert(net);
  std::vector<std::pair<std::string, std::string>> renamed;
  for (const std::string& old : before) {
    if (m_netRefs.count(old) || !IsAllDigits(old)) continue;
    std::set<std::string> now;
    for (const auto& [pin, net] : m_pinNets)
      if (net == old)
        if (auto it = pins.find(pin); it != pins.end()) now.insert(it->second);
    if (now.size() != 1) continue;
    const auto net = m_netRefs.find(*now.begin());
    if (net != m_netRefs.end() && net->first != "0")
      renamed.emplace_back(old, std::string(net->second.m_name));
  }
  m_pinNets = std::move(pins);
  m_refreshing = false;
  if (const auto& follow = ProjectsContext::Get().netRenamed)
    for (const auto& [oldName, newName] : renamed) follow(*this, oldName, newName);
}

void CCktDoc::RefreshDigitalNodeList(bool force) {
  if (!m_form) Open("", "");
  SchematicControl* c = Ctl();
  if (!c || m_refreshing) return;
  m_refreshing = true;
  SelectCircuit();
  if (force || c->GetDirtyWires() != 0) GenerateWireList();
  m_digitalNetRefs.clear();
  std::int32_t count = c->GetDigitalNodeListCount();
  for (std::int32_t i = 0; i < count; ++i) {
    CString name = c->GetDigitalNodeListEntry(static_cast<std::int16_t>(i));
    m_digitalNetRefs[platform::AsciiLower(name)] = CNetRef{name, this, false, true};
  }
  m_refreshing = false;
}

void CCktDoc::RefreshPartList() {
  if (!m_form) Open("", "");
  SchematicControl* c = Ctl();
  if (!c) return;
  SelectCircuit();
  std::int32_t count = c->GetPartsListCount();
  for (std::int32_t i = 0; i < count; ++i) {
    CString refName = c->GetPartRefname(static_cast<std::int16_t>(i));
    if (refName.empty()) continue;
    std::string key = platform::AsciiLower(refName);
    CPartRef part;
    part.m_refName = refName;
    part.m_spiceName = c->GetPartSpiceName(key);
    part.m_numNodes = c->GetNodeCount(key);
    part.m_type = c->GetPartType(key);
    part.m_schematic = this;
    m_partRefs[key] = part;
  }
}

void CCktDoc::ApplyDigitalInterfaceOptions() {
  SchematicControl* c = Ctl();
  if (!c) return;
  SelectCircuit();
  CCircuitProject* project = GetProject();
  ProjectSimIF* simIF = project ? project->GetProjectSimIF() : nullptr;
  auto text = [&](std::string_view keyword) {
    return simIF ? std::string(simIF->InterfaceOptionText(keyword)) : std::string();
  };
  c->SetDAoutLow(text("qv_daOutLow"));
  c->SetDAoutHigh(text("qv_daOutHigh"));
  c->SetDAoutX(text("qv_daOutX"));
  c->SetADinLow(text("qv_adInLow"));
  c->SetADinHigh(text("qv_adInHigh"));
  c->SetADtlh(text("qv_adTLH"));
  c->SetADthl(text("qv_adTHL"));
  c->SetDAtlh(text("qv_daTLH"));
  c->SetDAthl(text("qv_daTHL"));
}

bool CCktDoc::IsModified() {
  SchematicControl* c = Ctl();
  return c && c->IsModified() != 0;
}

void CCktDoc::SelectModelFromZDF(std::string_view part, std::string_view modelText) {
  if (SchematicControl* c = Ctl()) {
    SelectCircuit();
    c->SelectModelFromZDF(part, modelText);
  }
}

void CCktDoc::ExportToPCB(std::string_view target) {
  if (SchematicControl* c = Ctl()) {
    SelectCircuit();
    c->DoOnExportToPCB(target);
  }
}

void CCktDoc::ChoosePartByName(std::string_view name) {
  if (SchematicControl* c = Ctl()) {
    SelectCircuit();
    c->ChoosePartByName(name);
  }
}

CString CPartRef::GetSuffix() const { return m_schematic ? m_schematic->m_nameSuffix : CString(); }

CString CNetRef::GetSuffix() const { return m_schematic ? m_schematic->m_nameSuffix : CString(); }

}  // namespace zantrax
