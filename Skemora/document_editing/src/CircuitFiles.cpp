// Opening and saving the circuit document as a circuit text file.
#include "skemora/CircuitFiles.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CParseTree.h"
#include "skemora/KeywordTable.h"
#include "skemora/connectivity/NetlistDialogs.h"

namespace skemora {

namespace {

constexpr const char* kCantOpen = "can't open %s";
constexpr const char* kNoCircuit = "%s holds no circuit text.";
constexpr const char* kCantSave = "Couldn't save the circuit to %s.";
constexpr const char* kProbingOpen = "Can't save while subcircuit is open for probing.";
constexpr const char* kNoFileName = "The circuit has no file name yet.";
constexpr const char* kCircuitFilter = "Schematic Files (*.sch)|*.sch|All Files (*.*)|*.*||";

std::string WithPath(const char* format, const std::string& path) {
  std::string text(format);
  text.replace(text.find("%s"), 2, path);
  return text;
}

bool SubcircuitProbed(const CCktDoc& doc) {
  return doc.isSubcircuit || doc.HasOpenSubcircuitDocument();
}

}  // namespace

bool HoldsCircuitText(const std::string& text) {
  CParseTree tree;
  try {
    tree.ReadText(text);
  } catch (...) {
    return true;
  }
  for (const CParseElement* e = tree.Root(); e; e = e->Next())
    if (&e->GetRuntimeClass() != &kGenericElementClass) return true;
  return false;
}

std::string NoCircuitTextMessage(const std::string& path) { return WithPath(kNoCircuit, path); }

bool ReadCircuitTextFile(const std::string& path, std::string& text, std::string& fileName) {
  std::error_code ec;
  if (path.empty() || std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string read;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    read += line;
    read += '\n';
  }
  if (in.bad()) return false;
  text = std::move(read);
  fileName = std::filesystem::path(path).filename().string();
  return true;
}

bool CCktDoc::OnOpenDocument(const std::string& path) {
  std::string text, fileName;
  if (!ReadCircuitTextFile(path, text, fileName)) {
    platform::ShowMessage(WithPath(kCantOpen, path), kApplicationCaption);
    return false;
  }
  if (!HoldsCircuitText(text)) {
    platform::ShowMessage(NoCircuitTextMessage(path), kApplicationCaption);
    return false;
  }
  return BuildFromText(text);
}

bool CCktDoc::OnSaveDocument(const std::string& path) {
  if (!platform::AtomicWriteFile(path, WriteCircuitText())) {
    platform::ShowMessage(WithPath(kCantSave, path), kApplicationCaption);
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

bool CCktDoc::SaveCircuit() {
  if (SubcircuitProbed(*this)) {
    platform::ShowMessage(kProbingOpen, kApplicationCaption);
    return false;
  }
  std::string path = m_strPathName;
  if (path.empty()) {
    NetlistDialogs* dialogs = GetNetlistDialogs();
    if (!dialogs) {
      platform::ShowMessage(kNoFileName, kApplicationCaption);
      return false;
    }
    const std::optional<std::string> chosen = dialogs->AskSaveFile(
        SaveFileQuestion{"sch", kCircuitFilter, true, true, DefaultSaveFolder()});
    if (!chosen || chosen->empty()) return false;
    path = *chosen;
  }
  // A failed write keeps the old file, the path and the modified flag.
  if (!OnSaveDocument(path)) return false;
  if (m_strPathName != path) SetPathName(path);
  if (IsDigitalCkt()) EvaluatePendingDevices(false, true);
  return true;
}

bool CCktDoc::IsEmptyCircuit() const {
  auto none = [](const CMyObArray& list) {
    for (CElementInList* e : list.Slots())
      if (e) return false;
    return true;
  };
  return none(parts) && none(segments) && none(vertices) && none(nodes) && none(wires);
}

}  // namespace skemora
