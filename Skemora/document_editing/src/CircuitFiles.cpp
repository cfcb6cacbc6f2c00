// Opening and saving the circuit document as a circuit text file.
#include "skemora/CircuitFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/Files.h"
#include "common/SexprTokens.h"
#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CParseTree.h"
#include "skemora/DocumentContext.h"
#include "skemora/DrawingRebuild.h"
#include "skemora/KeywordTable.h"
#include "skemora/connectivity/NetlistDialogs.h"
#include "skemora/document_editing/legacy/LegacyCircuit.h"

namespace skemora {

namespace {

constexpr const char* kCantOpen = "can't open %s";
constexpr const char* kNoCircuit = "%s holds no circuit text.";
constexpr const char* kCantSave = "Couldn't save the circuit to %s.";
constexpr const char* kProbingOpen = "Can't save while subcircuit is open for probing.";
constexpr const char* kNoFileName = "The circuit has no file name yet.";
constexpr const char* kCircuitFilter = "Schematic Files (*.sch)|*.sch|All Files (*.*)|*.*||";
constexpr const char* kOpenCircuitFilter = "sch (*.sch)|*.sch||";
constexpr int kCircuitFileKind = 0x8000;

// The format must contain "%s", since replace() throws when find() gives npos. Only the first "%s"
// is replaced and the path is inserted as plain text, so percent signs in a path do no harm.
std::string WithPath(const char* format, const std::string& path) {
  std::string text(format);
  text.replace(text.find("%s"), 2, path);
  return text;
}

bool SubcircuitProbed(const CCktDoc& doc) {
  return doc.isSubcircuit || doc.HasOpenSubcircuitDocument();
}

}  // namespace

// A text the reader fails on also returns true, so true does not mean the text can be read. False
// means the reader finished and found nothing but generic elements, or no elements at all.
// CircuitTextProblem tells these cases apart.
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

// An empty result means the reader finished and at least one top-level element has a class of its
// own. Otherwise the result is the reason, worded for the user.
std::string CircuitTextProblem(const std::string& text) {
  CParseTree tree;
  try {
    tree.ReadText(text);
  } catch (...) {
    // current_exception() has to be taken inside the handler; outside it there would be no
    // exception to describe.
    return RaisedProblem(text, std::current_exception());
  }
  for (const CParseElement* e = tree.Root(); e; e = e->Next())
    if (&e->GetRuntimeClass() != &kGenericElementClass) return {};
  // The first list of the text is the one the reader read (a text of no known list reads to
  // nothing at all when its keyword has no element class).
  const std::size_t open = text.find('(');
  std::size_t end = open + 1;
  while (end < text.size() && !common::IsAtomDelimiter(text[end])) ++end;
  // The quoted list name runs from the parenthesis to the next delimiter and is cut at 40
  // characters, so a long run of text cannot flood the message.
  return "the list \"" + text.substr(open, std::min<std::size_t>(end - open, 40)) + "\" at " +
         TextPosition(text, static_cast<long>(open)) + " is none the circuit reader knows";
}

// Both outputs are assigned only after the whole file has been read, so a failure leaves the
// caller's text and file name as they were.
bool ReadCircuitTextFile(const std::string& path, std::string& text, std::string& fileName) {
  std::error_code ec;
  if (path.empty() || std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string read;
  std::string line;
  while (std::getline(in, line)) {
    // The file is opened in binary mode, so a CR before the line feed is still there and is
    // dropped here. Every line then gets one line feed, including a last line that had none:
    // "a\r\nb" becomes "a\nb\n".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    read += line;
    read += '\n';
  }
  // getline also stops on a read error, and only bad() tells that from the normal end of the file.
  // Without this test a partly read circuit would pass as complete.
  if (in.bad()) return false;
  text = std::move(read);
  fileName = std::filesystem::path(path).filename().string();
  return true;
}

// The raw bytes decide between the old binary format and circuit text. A text circuit is then read
// a second time with its line ends made uniform, and is checked before BuildFromFileText is
// called. The failures reported here therefore come before this document is rebuilt.
bool CCktDoc::OnOpenDocument(const std::string& path) {
  // The bytes as they are first: an old binary circuit must keep every CR.
  std::string bytes;
  std::error_code ec;
  if (path.empty() || std::filesystem::is_directory(path, ec) || !platform::ReadWholeFile(path, bytes)) {
    platform::ShowMessage(WithPath(kCantOpen, path), kApplicationCaption);
    return false;
  }
  if (IsLegacyCircuitFile(bytes)) return ReadLegacyCircuit(*this, std::move(bytes));
  std::string text, fileName;
  if (!ReadCircuitTextFile(path, text, fileName)) {
    platform::ShowMessage(WithPath(kCantOpen, path), kApplicationCaption);
    return false;
  }
  if (const std::string why = CircuitTextProblem(text); !why.empty()) {
    platform::ShowMessage(NotACircuitFileMessage(path, why), kApplicationCaption);
    return false;
  }
  return BuildFromFileText(text, path);
}

// WriteCircuitText prepares the document as it writes, so names and model lists may change even if
// the file cannot be written. The modified flag is cleared only after the write succeeds.
bool CCktDoc::OnSaveDocument(const std::string& path) {
  if (!platform::AtomicWriteFile(path, WriteCircuitText())) {
    platform::ShowMessage(WithPath(kCantSave, path), kApplicationCaption);
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

// Returns true only when the file was written. A circuit without a path asks for one, and a
// cancelled dialog returns false without a message.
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
  // The path is set after the write, so a name chosen for a save that failed does not stick to the
  // document.
  if (m_strPathName != path) SetPathName(path);
  if (IsDigitalCkt()) EvaluatePendingDevices(false, true);
  return true;
}

// Only chooses a file and hands its path to the openCircuitDocument callback; this document is not
// loaded here. The import fields and the file kind are reset before the dialog, so they stay reset
// even if the user cancels.
void CCktDoc::OnOpenCircuit() {
  DocumentContext& dc = DocContext();
  dc.importFields[0].clear();
  dc.importFields[1].clear();
  dc.fileKindWord = kCircuitFileKind;
  std::error_code ec;
  // This changes the working folder of the whole process. The error code overload keeps a missing
  // folder from throwing, and the dialog is then still shown.
  if (!dc.circuitFolder.empty()) std::filesystem::current_path(dc.circuitFolder, ec);
  NetlistDialogs* dialogs = GetNetlistDialogs();
  if (!dialogs) return;
  const std::optional<std::string> chosen =
      dialogs->AskOpenFile(SaveFileQuestion{"*.sch", kOpenCircuitFilter, true, true});
  if (!chosen || chosen->empty()) return;
  dc.lastCircuitPath = *chosen;
  dc.circuitChosen = true;
  if (dc.openCircuitDocument) dc.openCircuitDocument(*chosen);
}

// Null slots do not count as elements, so a list whose slots are all null is still empty. Text
// labels and the title box are not looked at: a circuit holding only those counts as empty.
bool CCktDoc::IsEmptyCircuit() const {
  auto none = [](const CMyObArray& list) {
    for (CElementInList* e : list.Slots())
      if (e) return false;
    return true;
  };
  return none(parts) && none(segments) && none(vertices) && none(nodes) && none(wires);
}

}  // namespace skemora
