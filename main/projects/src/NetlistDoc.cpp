/*
 * Turns the text of a netlist window into the project's list of requested outputs, and passes file
 * and edit commands on to that window. ReadPrintPlotLines is the centre: it lower-cases the deck,
 * joins continuation lines, refills m_netMap through NetlistNodes and hands .print and .plot lines
 * to AddPrintPlotOutputs, which stores the names in results documents held by the project's
 * simulation interface. GetProject finds that project by searching the workspace, so a document
 * that no project refers to gets no results. The lookups at the end read the document's source,
 * node and net lists without changing them.
 */
#include "zantrax/projects/NetlistDoc.h"

#include <map>
#include <vector>

#include "EditorFiles.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/ProjectSimIF.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Splits on spaces and tabs only, so line ends must be trimmed off beforehand. Runs of blanks give
// no empty words, and therefore words[0][0] is valid whenever the result is not empty.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(kBlanks, at)) != std::string_view::npos) {
    const std::size_t end = text.find_first_of(kBlanks, at);
    words.emplace_back(text.substr(at, end - at));
    if (end == std::string_view::npos) break;
    at = end;
  }
  return words;
}

// The results kind of a simulation type word; -1 for a word of no type.
int KindOfType(std::string_view lowerWord) {
  struct Row {
    std::string_view word;
    int kind;
  };
  static constexpr Row kTypes[] = {
      {"op", 0},    {"dc", 1},       {"tran", 3},  {"steptran", 20}, {"stepac", 22}, {"ac", 2},
      {"disto", 4}, {"noise", 10},   {"pz", 13},   {"tf", 14},       {"sens", 15},   {"sensac", 27},
      {"show", 17}, {"showmod", 18}, {"mcop", 23}, {"mcdc", 24},     {"mcac", 25},   {"mctran", 26},
  };
  // The comparison is exact, so the caller passes the word already in lower case.
  for (const Row& row : kTypes)
    if (row.word == lowerWord) return row.kind;
  return -1;
}

// The kind-21 results of a ".print dc" line.
constexpr int kDcPrintKind = 21;

// Accepts null, as AddOutput does, so callers can pass the dc print document without testing
// whether there is one.
void ClearLists(CSimResParent* doc) {
  if (CSimulationResult* r = doc ? doc->GetSimResult() : nullptr) {
    r->m_printNames.clear();
    r->m_printKinds.clear();
  }
}

void AddOutput(CSimResParent* doc, const std::string& name, bool plot) {
  if (CSimulationResult* r = doc ? doc->GetSimResult() : nullptr) {
    // The two lists run in parallel: entry i of m_printKinds (1 for plot, 0 for print) belongs to
    // entry i of m_printNames. Both must grow and be cleared together.
    r->m_printNames.emplace_back(name);
    r->m_printKinds.push_back(static_cast<std::int16_t>(plot ? 1 : 0));
  }
}

// The index of the name (case ignored) in the list, when the two node lists have it too.
int FindOutput(const CStringArray& names, const CStringArray& positive,
               const CStringArray& negative, std::string_view name) {
  for (int i = 0; i < names.GetSize(); ++i)
    if (platform::IEquals(names.GetAt(i), name) && i < positive.GetSize() && i < negative.GetSize())
      return i;
  return -1;
}

// Ground is left out of the expression: nodes 3 and 0 give v(3), 0 and 3 give -v(3), and 3 and 5
// give v(3,5).
CString VoltageOf(const CString& p, const CString& n) {
  if (p == "0") return "-v(" + std::string(n) + ")";
  if (n == "0") return "v(" + std::string(p) + ")";
  return "v(" + std::string(p) + "," + std::string(n) + ")";
}

// How many node names follow the element's name on its line, by the element's letter; -1 for
// a subcircuit call (every word before the subcircuit's name).
int NodeCount(char letter) {
  switch (letter) {
    case 'r':
    case 'c':
    case 'l':
    case 'v':
    case 'i':
    case 'b':
    case 'd':
    case 'f':
    case 'h':
    case 'w':
      return 2;
    case 'q':
    case 'j':
    case 'z':
      return 3;
    case 'e':
    case 'g':
    case 'm':
    case 't':
    case 's':
    case 'o':
      return 4;
    case 'x':
      return -1;
    default:
      // Elements with any other letter contribute no nodes to the net map.
      return 0;
  }
}


}  // namespace

// Expects lower-case logical lines with continuations already joined, because the directives,
// "gnd" and the element letters are compared in lower case. Each node is both key and value, and a
// repeated node is kept once.
std::map<CString, CString> NetlistNodes(const std::vector<std::string>& lines) {
  std::map<CString, CString> nodes;
  int depth = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {  // the first line is the title
    const std::vector<std::string> words = Words(lines[i]);
    if (words.empty() || words[0][0] == '*') continue;
    // Nodes inside a subcircuit definition are local to it, so nothing is collected while depth is
    // above 0. The test on depth keeps a stray .ends from making it negative.
    if (words[0] == ".subckt") ++depth;
    if (words[0] == ".ends" && depth > 0) --depth;
    if (depth > 0 || words[0][0] == '.') continue;
    int count = NodeCount(words[0][0]);
    // Counts the words between the element's name and the subcircuit's name, stopping at the first
    // parameter. For "x1 in out amp gain=2", words[2] and words[3] raise the count to 2 and
    // "gain=2" ends the loop, so in and out are nodes and amp is not.
    if (count < 0) {
      count = 0;
      while (static_cast<std::size_t>(count) + 2 < words.size() &&
             words[static_cast<std::size_t>(count) + 2].find('=') == std::string::npos)
        ++count;
    }
    // The second bound covers a line with fewer words than its element letter calls for.
    for (int k = 1; k <= count && static_cast<std::size_t>(k) < words.size(); ++k) {
      const std::string& node = words[static_cast<std::size_t>(k)];
      if (node == "0" || node == "gnd" || node.find_first_of("=(),") != std::string::npos) continue;
      nodes.emplace(node, node);
    }
  }
  return nodes;
}

CNetlistDoc::CNetlistDoc() = default;

CNetlistDoc::~CNetlistDoc() {
  // The application is told first, while the lists are still intact. Each element is then released
  // before RemoveAll drops the list's pointers to it.
  if (AppServices* app = App()) app->NetlistDocumentClosed(this);
  for (auto* list : {&m_primitiveModels, &m_macroBehaviors, &m_paramMacroBehaviors}) {
    for (int i = 0; i < list->Count(); ++i)
      if (CElementInList* e = list->Get(i)) e->Release();
    list->RemoveAll();
  }
}

// Null when there is no form or it is of another type, which is why each caller tests the result
// before using it.
NetlistForm* CNetlistDoc::Window() const { return dynamic_cast<NetlistForm*>(m_form); }

CCircuitProject* CNetlistDoc::GetProject() const {
  AppServices* app = App();
  CCircuitWorkspace* workspace = app ? app->GetWorkspace() : nullptr;
  if (!workspace) return nullptr;
  // The link is kept on the project's side only, so every call searches the workspace again.
  for (int i = 0; i < workspace->GetProjectCount(); ++i)
    if (CCircuitProject* p = workspace->GetProject(i); p && p->GetNetlistDocument() == this)
      return p;
  return nullptr;
}

// ---- Document operations.

void CNetlistDoc::Open() {
  AppServices* app = App();
  NetlistForm* form = Window();
  if (!app || !form) return;
  std::optional<std::string> chosen = app->RunOpenDialog("cir", kNetlistFileFilter);
  if (chosen) editor_files::Load(form->Editor(), *chosen);
}

void CNetlistDoc::SaveAs() {
  AppServices* app = App();
  NetlistForm* form = Window();
  if (!app || !form) return;
  const std::string proposed =
      m_netlistPath.empty() ? editor_files::WithExtension(m_netlistName, ".cir") : m_netlistPath;
  std::optional<std::string> chosen = app->RunSaveDialog(kNetlistFileFilter, ".cir", proposed, true);
  // An absent value means that the dialog was cancelled.
  if (!chosen || chosen->empty()) return;
  // Asked about the file the user chose, so that no other file is replaced unasked.
  if (!editor_files::MayReplace(*chosen, kNetlistFileExists)) return;
  // The path is remembered only after a successful save, so a failed one leaves the earlier path
  // in place.
  if (editor_files::Save(form->Editor(), *chosen)) m_netlistPath = *chosen;
}

void CNetlistDoc::Copy() {
  if (NetlistForm* form = Window()) form->Editor().CopyToClipboard();
}
void CNetlistDoc::Cut() {
  if (NetlistForm* form = Window()) form->Editor().CutToClipboard();
}
void CNetlistDoc::Paste() {
  if (NetlistForm* form = Window()) form->Editor().PasteFromClipboard();
}
void CNetlistDoc::Undo() {
  if (NetlistForm* form = Window()) form->Editor().Undo();
}
void CNetlistDoc::ClearSelection() {
  if (NetlistForm* form = Window()) form->Editor().ClearSelection();
}

void CNetlistDoc::SetTitle(std::string_view title) {
  m_netlistName = title;
  // The owning project, if there is one, takes the same title.
  if (CCircuitProject* project = GetProject()) project->SetTitle(title);
}

void CNetlistDoc::Activate() {
  if (NetlistForm* form = Window()) form->ActivateForm();
}
void CNetlistDoc::Deactivate() {
  if (NetlistForm* form = Window()) form->DeactivateForm();
}

// Gives an empty text when there is no window, which looks the same as an empty deck. Callers that
// must tell the two apart test for the window first.
CString CNetlistDoc::GetText() const {
  NetlistForm* form = Window();
  return form ? CString(form->GetNetlistText()) : CString();
}

void CNetlistDoc::SetText(std::string_view text) {
  if (NetlistForm* form = Window()) form->SetNetlistText(text);
}

// ---- Runs.

CSimResParent* CNetlistDoc::GetResultsForSimulationType(std::string_view word) {
  const int kind = KindOfType(platform::AsciiLower(word));
  CCircuitProject* project = GetProject();
  ProjectSimIF* simIF = project ? project->GetProjectSimIF() : nullptr;
  if (kind < 0 || !simIF) return nullptr;
  if (CSimResParent* doc = simIF->FindSimResParent(kind)) return doc;
  auto* doc = new CSimResParent(kind, 0, 0, nullptr, simIF->ResultSimIF());
  simIF->AddSimResParent(doc);
  return simIF->FindSimResParent(kind);
}

void CNetlistDoc::ReadPrintPlotLines() {
  if (!Window()) return;
  const std::string text = platform::AsciiLower(std::string(GetText()));
  // The logical lines: a "+" line continues the one before it.
  std::vector<std::string> lines;
  for (const std::string& raw : platform::SplitLines(text)) {
    const std::string_view line = Trim(raw);
    // ".print tran v(1)" followed by "+ v(2)" becomes one line; the doubled blank is harmless
    // because Words skips runs. A "+" line with nothing before it stays a line of its own. Blank
    // lines are kept too, so that entry 0 remains the title line that NetlistNodes skips.
    if (!line.empty() && line[0] == '+' && !lines.empty())
      lines.back() += " " + std::string(line.substr(1));
    else
      lines.emplace_back(line);
  }
  m_netMap = NetlistNodes(lines);
  // Remembers which result kinds have had their old outputs cleared in this pass, so a second
  // .print line of the same type adds to the first instead of replacing it.
  std::map<int, bool> cleared;
  for (const std::string& line : lines) {
    const std::string_view view(line);
    const std::string_view word = view.substr(0, view.find_first_of(kBlanks));
    if (word != ".print" && word != ".plot") continue;
    AddPrintPlotOutputs(view.substr(word.size()), word == ".plot", cleared);
  }
  // A deck that asks for no outputs has its analyses' results ready at the run's start, so
  // that the run shows their node voltages.
  if (!cleared.empty()) return;
  for (const std::string& line : lines) {
    const std::string_view view(line);
    const std::string_view word = view.substr(0, view.find_first_of(kBlanks));
    // A lone "." has no type word to look up.
    if (word.size() < 2 || word[0] != '.') continue;
    const int kind = KindOfType(word.substr(1));
    // Only op, dc, ac and tran (kinds 0 to 3) are prepared here; ".noise", kind 10, is passed
    // over.
    if (kind >= 0 && kind <= 3) GetResultsForSimulationType(word.substr(1));
  }
}

void CNetlistDoc::AddPrintPlotOutputs(std::string_view line, bool plot,
                                      std::map<int, bool>& cleared) {
  // For " tran v(1) v(2)" the type is "tran" and the rest is "v(1) v(2)".
  line = Trim(line);
  const auto blank = line.find_first_of(kBlanks);
  const std::string type(line.substr(0, blank));
  const std::string_view rest = blank == std::string_view::npos ? "" : Trim(line.substr(blank));
  CSimResParent* doc = GetResultsForSimulationType(type);
  // Leaving before the cleared map is touched means that a line with an unknown type does not
  // count as a request for outputs.
  if (!doc) {
    CString message;
    message.Format(kNotASimulationType, type.c_str());
    platform::ShowMessage(message, "Alert", platform::Buttons::Ok);
    return;
  }
  const bool dc = platform::IEquals(type, "dc");
  CSimResParent* dcPrint = nullptr;
  if (dc) {
    // The project and its interface need no test here: GetResultsForSimulationType returns null
    // without them.
    ProjectSimIF* simIF = GetProject()->GetProjectSimIF();
    dcPrint = simIF->FindSimResParent(kDcPrintKind);
    if (!dcPrint) {
      simIF->AddSimResParent(new CSimResParent(kDcPrintKind, 0, 1, nullptr, nullptr));
      dcPrint = simIF->FindSimResParent(kDcPrintKind);
    }
  }
  // The flag of the dc kind covers the kind-21 document as well, so both are emptied once and then
  // filled with the same names.
  if (!cleared[doc->m_kind]) {
    cleared[doc->m_kind] = true;
    ClearLists(doc);
    ClearLists(dcPrint);
  }
  for (const std::string& name : Words(rest)) {
    AddOutput(doc, name, plot);
    AddOutput(dcPrint, name, plot);
  }
}

// Voltage outputs are searched before current ones, and the A lists before the B lists, so the
// first match decides. A name found nowhere comes back trimmed but otherwise unchanged.
CString CNetlistDoc::TranslateOutputName(std::string_view name) const {
  const std::string_view trimmed = Trim(name);
  int i = FindOutput(m_voltageOutputsA, m_positiveNodesA, m_negativeNodesA, trimmed);
  if (i >= 0) return VoltageOf(m_positiveNodesA.GetAt(i), m_negativeNodesA.GetAt(i));
  i = FindOutput(m_voltageOutputsB, m_positiveNodesB, m_negativeNodesB, trimmed);
  if (i >= 0) return VoltageOf(m_positiveNodesB.GetAt(i), m_negativeNodesB.GetAt(i));
  for (const CStringArray* currents : {&m_currentOutputsA, &m_currentOutputsB})
    for (int k = 0; k < currents->GetSize(); ++k)
      if (platform::IEquals(currents->GetAt(k), trimmed)) return "i(" + std::string(trimmed) + ")";
  return CString(trimmed);
}

bool CNetlistDoc::IsSourceName(std::string_view name) const {
  for (const CStringArray* list :
       {&m_currentOutputsB, &m_voltageOutputsB, &m_currentOutputsA, &m_voltageOutputsA})
    for (int k = 0; k < list->GetSize(); ++k)
      if (platform::IEquals(list->GetAt(k), name)) return true;
  return false;
}

bool CNetlistDoc::IsNodeName(std::string_view name) const {
  // Tries the lower-case form and then the exact spelling, so a key stored with capitals is found
  // only when it is spelled the same way.
  return m_nodeNames.count(CString(platform::AsciiLower(name))) != 0 ||
         m_nodeNames.count(CString(name)) != 0;
}

void CNetlistDoc::ListSignalNames(CStringArray& names) const {
  for (const auto& [key, value] : m_signalNames) names.Add(platform::AsciiLower(key));
}

// Appends to the caller's array without emptying it. The nets are those gathered by the latest
// ReadPrintPlotLines, in the map's key order.
void CNetlistDoc::GetNetNames(CStringArray& names) const {
  for (const auto& [key, value] : m_netMap) names.Add(platform::AsciiLower(key));
}

}  // namespace zantrax
