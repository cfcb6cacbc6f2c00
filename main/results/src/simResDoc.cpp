/*
 * Collects the signals of one simulation run, finds them by several kinds of name, fills them as
 * values arrive, and passes copies to graphs. Signals sit in a list that may contain empty slots,
 * and the title and spice-name maps store positions in that list, so removing entries calls for
 * RebuildNameMaps. Results form a tree through their documents' children, and most lookups try the
 * own list before or after the children's. During a run FindOrCreateSignal and the value setters
 * do the filling; afterwards signals can be pruned, bound to the index signal and evaluated. The
 * list holds a count on its signals, while the links back from signals, analysis and document are
 * plain pointers that the destructor clears.
 */
#include "zantrax/results/simResDoc.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <unordered_set>

#include "platform/Assert.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/core/ParamDescriptor.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/expressions/expr.h"
#include "zantrax/results/ResultTypes.h"

namespace zantrax {

namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Null when the context has no application, so callers test it before use.
CResultApp* App() { return ResultsContext::Get().app; }

// A signal that leaves the result set (pruned, or held elsewhere when the result set goes)
// keeps no link to it, neither its own nor those of the nodes of its tree.
void Detach(TQVSignal& signal, const CSimulationResult* result) {
  // A signal already moved to another result set keeps its new link.
  if (signal.GetResult() == result) signal.SetResult(nullptr);
  std::vector<CVirtualExpression*> pending{signal.GetExpression()};
  // Trees may share nodes. Remembering the visited ones means a shared part is walked once, and
  // even a loop would end.
  std::unordered_set<CVirtualExpression*> seen;
  while (!pending.empty()) {
    CVirtualExpression* node = pending.back();
    pending.pop_back();
    if (!node || !seen.insert(node).second) continue;
    if (node->GetOwnerResult() == result) node->SetOwnerResult(nullptr);
    // Only functional nodes are walked further. Empty argument places go onto the stack as null
    // and are dropped by the test above.
    if (node->IsFunctional()) {
      auto* function = static_cast<CFunctionalExpression*>(node);
      for (int k = 0; k < CFunctionalExpression::kMaxArgs; ++k)
        pending.push_back(function->GetArg(k));
    }
  }
}

// A new signal in the result set, named and indexed as the result set's own signals are.
TQVSignal* MakeResultSignal(CSimulationResult& result, const CString& name,
                            const CString& spiceName, const CString& text, bool display,
                            bool isMeter, bool isPrimitive) {
  CResultAnalysis* analysis = result.GetSimulation();
  bool complex = analysis && analysis->HasComplexResults();
  auto* signal = new TQVSignal;
  signal->text = text;
  signal->IsComplex = complex ? 1 : 0;
  signal->isMeter = isMeter ? 1 : 0;
  // Must be set before AddSignal, which enters a primitive signal's spice name in the map.
  signal->IsPrimitive = isPrimitive ? 1 : 0;
  signal->SetTitle(name, true);
  signal->SetSpiceName(spiceName);
  signal->SetSourceName(name);
  signal->SetUnitsFromName(spiceName);
  CSimResParent* doc = result.GetDoc();
  // The indices have to be in place before the title is entered below, because GetFullTitle builds
  // its suffix from them: "v(out)" in run 2 is entered as "v(out)[2]".
  if (doc) signal->runIndices = doc->GetRunIndices16();
  // This is the list's count. AddSignal takes none itself, so a refusal is answered with a Release
  // that destroys the signal.
  signal->Retain();
  int id = result.AddSignal(signal);
  if (id < 0) {
    signal->Release();
    return nullptr;
  }
  signal->SetId(id);
  if (display) result.AssignSignalColor(signal);
  // An earlier signal with the same full title keeps its entry, since emplace does not overwrite.
  result.m_titleMap.emplace(platform::AsciiLower(signal->GetFullTitle()), id);
  std::string spiceKey = platform::AsciiLower(spiceName);
  auto mapped = result.m_spiceMap.find(spiceKey);
  TQVSignal* holder =
      mapped == result.m_spiceMap.end() ? nullptr : result.GetSignalAt(mapped->second);
  // A primitive signal keeps its hold on a spice name; an entry that is missing, empty or derived
  // gives way to the new signal.
  if (!holder || !holder->IsPrimitive) result.m_spiceMap[spiceKey] = id;
  if (isPrimitive) {
    // A primitive signal's tree is a single leaf bound to this result, so other expressions can
    // refer to it.
    auto* leaf = new CSimulationVector(&result, name, spiceName, complex);
    signal->SetExpression(leaf);
  }
  signal->SetDisplay(display);
  signal->SetResult(&result);
  signal->resultName = result.GetName();
  // Signals made before the index signal exists stay unbound here; BindIndexSignals catches up
  // with them.
  if (TQVSignal* index = result.GetIndexSignal()) signal->SetIndexSignal(index);
  return signal;
}

}  // namespace

// ---------------------------------------------------------------- construction

void CSimulationResult::Init() {
  // Without an application the fixed values below stand in: thickness 2 and a white background.
  if (CResultApp* app = App()) {
    m_selectionThickness = app->GetSelectionThickness();
    m_background = app->GetBackgroundColor();
  } else {
    m_selectionThickness = 2;
    m_background = Rgb(255, 255, 255);
  }
}

CSimulationResult::CSimulationResult(int kind, CSimResParent* doc, int runIndex, int /*flag*/,
                                     CResultAnalysis* analysis, CResultSimIF* simIF) {
  Init();
  m_followSourceDisplay = 0;
  m_doc = doc;
  // Written first, because the analysis lookup and GetTypeCode below read the kind from the
  // document.
  if (doc) doc->m_kind = static_cast<std::uint8_t>(kind);
  m_simIF = simIF;
  m_simulation = analysis;
  if (!m_simulation && simIF) m_simulation = simIF->GetSimulation(doc ? doc->m_kind : kind);
  if (m_simulation) {
    // Holds the analysis for as long as this result lives; the destructor gives the count back.
    m_simulation->Retain();
    m_logX = m_simulation->GetLogX() ? 1 : 0;
  }
  if (doc) doc->m_runIndex = static_cast<std::int16_t>(runIndex);
  if (m_simulation) {
    m_simulation->SetLatestResult(this);
    m_showText = m_simulation->GetShowText() ? 1 : 0;
    m_plots = m_simulation->HasPlots() ? 1 : 0;
    // Integrated noise is shown as text, never as plots. The choice is written back to the
    // analysis as well, so it outlasts this result.
    if (GetTypeCode() == ResultType::kIntegratedNoise) {
      m_showText = 1;
      m_plots = 0;
      m_simulation->SetDisplayTable(true);
      m_simulation->SetShowText(true);
    }
  } else {
    m_showText = 1;
    m_plots = 0;
  }
  m_showTextAtStart = m_showText;
  if (m_simulation && m_simIF) {
    m_reference = nullptr;
    // The kind doubles as the position among the preset documents. One outside that range, or a
    // preset without a result, leaves no reference.
    if (kind >= 0 && kind < m_simIF->GetPresetDocCount()) {
      CSimResParent* preset = m_simIF->GetPresetDoc(kind);
      m_reference = preset ? preset->GetSimResult() : nullptr;
    }
  }
}

// Clones the signals and the analysis, while the document, interface and reference are shared as
// plain pointers. The base is built fresh, so the copy does not inherit the other result's count.
CSimulationResult::CSimulationResult(const CSimulationResult& other) : CElementInList() {
  Init();
  m_presetPlots = other.m_presetPlots;
  m_followSourceDisplay = other.m_followSourceDisplay;
  m_signalsPerRun = other.m_signalsPerRun;
  m_runs = other.m_runs;
  m_presentationText1 = other.m_presentationText1;
  m_name = other.m_name;
  m_presentationB = other.m_presentationB;
  m_simIF = other.m_simIF;
  // The listing is deleted by its result's destructor, so sharing the pointer would delete it
  // twice.
  m_listing = nullptr;
  for (TQVSignal* s : other.m_signals) {
    if (!s) {
      // Empty slots are copied too, so a signal has the same position in both lists.
      m_signals.Add(nullptr);
      continue;
    }
    auto* copy = static_cast<TQVSignal*>(s->Clone());
    int id = m_signals.Add(copy);
    copy->Retain();
    // The copy belongs to this result set, not to the one it was cloned from.
    copy->SetResult(this);
    m_titleMap[copy->GetFullTitle()] = id;
    m_spiceMap[copy->GetSpiceName()] = id;
  }
  m_sweepIndexName = other.m_sweepIndexName;
  if (other.m_simulation) {
    // A cloned analysis lets the copy's settings change without touching the source's.
    m_simulation = other.m_simulation->Clone();
    if (m_simulation) m_simulation->Retain();
  }
  m_selectionThickness = other.m_selectionThickness;
  m_presentationC = other.m_presentationC;
  m_presentationD = other.m_presentationD;
  m_presentationE = other.m_presentationE;
  m_presentationG = other.m_presentationG;
  m_presentationH = other.m_presentationH;
  m_presentationText2 = other.m_presentationText2;
  m_presentationText3 = other.m_presentationText3;
  m_reference = other.m_reference;
  m_doc = other.m_doc;
  m_background = other.m_background;
}

CSimulationResult::~CSimulationResult() {
  // Set before anything else: releasing signals and the analysis can lead back into Retain and
  // Release, which must neither count nor delete this object again.
  m_destroying = true;
  // Cleared while the signals still exist, because its entries are uncounted pointers to them.
  m_dictionary.Clear();
  for (TQVSignal* s : m_signals) {
    if (!s) continue;
    // A signal that a graph still holds must not point at a result set that is gone.
    Detach(*s, this);
    s->Release();
  }
  m_signals.Clear();
  delete m_listing;
  m_listing = nullptr;
  // Each link back is cleared only if it still names this result; a newer result may have taken
  // the place in the meantime.
  if (m_simIF && m_simIF->GetCurrentResult() == this) m_simIF->SetCurrentResult(nullptr);
  if (m_simulation) {
    if (m_simulation->GetLatestResult() == this) m_simulation->SetLatestResult(nullptr);
    m_simulation->Release();
    m_simulation = nullptr;
  }
  if (m_doc && m_doc->m_simResult == this) m_doc->m_simResult = nullptr;
}

CElementInList* CSimulationResult::Retain() {
  if (!m_destroying) ++m_refCount;
  return this;
}

CElementInList* CSimulationResult::Release() {
  if (m_destroying) return nullptr;
  // A count of 1 or 0 deletes the object, so releasing a result that was never retained destroys
  // it too. The return value is always null.
  if (m_refCount > 1) {
    --m_refCount;
    return nullptr;
  }
  m_refCount = 0;
  delete this;
  return nullptr;
}

// ---------------------------------------------------------------- access

CResultProject* CSimulationResult::GetProject() const {
  return m_simIF ? m_simIF->GetProject() : nullptr;
}

CNetlistDoc* CSimulationResult::GetNetlistDoc() const {
  if (!m_doc) return nullptr;
  CResultProject* project = m_doc->GetProject();
  return project ? project->GetNetlistDoc() : nullptr;
}

// Without a document there is no kind, and -1 stands for that.
int CSimulationResult::GetTypeCode() const { return m_doc ? m_doc->m_kind : -1; }

CString CSimulationResult::GetName() const { return m_doc ? m_doc->m_name : m_name; }

// Grows the list with empty slots as far as needed: index 5 in a list of three adds slots 3, 4 and
// 5. The count on the signal and its name map entries are left to the caller.
void CSimulationResult::SetSignalAt(int index, TQVSignal* signal) {
  if (index < 0) return;
  while (m_signals.Count() <= index) m_signals.Add(nullptr);
  m_signals.Put(index, signal);
}

int CSimulationResult::GetPointCount() const {
  // The index signal tells the number of points. Without one, the first signal in the list has to
  // speak for the others.
  if (TQVSignal* index = GetIndexSignal()) return index->GetLength();
  for (TQVSignal* s : m_signals)
    if (s) return s->GetLength();
  return 0;
}

TQVSignal* CSimulationResult::GetIndexSignal() const {
  for (TQVSignal* s : m_signals)
    if (s && s->isXaxis) return s;
  return nullptr;
}

TQVSignal* CSimulationResult::GetOwnZAxisSignal() const {
  for (TQVSignal* s : m_signals)
    if (s && s->isZaxis) return s;
  return nullptr;
}

TQVSignal* CSimulationResult::GetZAxisSignal() const {
  // Children are asked first, each of them asking its own children before itself, so the deepest
  // signal found wins over one in this result.
  for (CSimulationResult* child : ChildResults())
    if (TQVSignal* z = child->GetZAxisSignal()) return z;
  return GetOwnZAxisSignal();
}

namespace {

CString SuffixFrom(const std::array<std::int32_t, CSimResParent::kRunIndexCount>& slots,
                   int first) {
  // Writes the slots from first up to the next -1: {3,1,-1} gives "[3,1]" from slot 0 and "[1]"
  // from slot 1. A -1 in the first place gives no brackets.
  if (slots[static_cast<std::size_t>(first)] == -1) return CString();
  CString text;
  for (int k = first; k < CSimResParent::kRunIndexCount && slots[static_cast<std::size_t>(k)] != -1;
       ++k)
    text.AppendFormat(k == first ? "[%i" : ",%i", slots[static_cast<std::size_t>(k)]);
  text += "]";
  return text;
}

}  // namespace

CString CSimulationResult::GetIndexSuffix() const {
  return m_doc ? SuffixFrom(m_doc->m_runIndices, 0) : CString();
}

CString CSimulationResult::GetInnerIndexSuffix() const {
  // Starting at slot 1 leaves out the first level.
  return m_doc ? SuffixFrom(m_doc->m_runIndices, 1) : CString();
}

std::array<std::int16_t, CSimulationResult::kRunIndexCount> CSimulationResult::DocSlots() const {
  if (m_doc) return m_doc->GetRunIndices16();
  // Without a document all slots are -1, the same as a signal that belongs to no run.
  std::array<std::int16_t, kRunIndexCount> none;
  none.fill(-1);
  return none;
}

std::vector<CSimulationResult*> CSimulationResult::ChildResults() const {
  std::vector<CSimulationResult*> children;
  if (!m_doc) return children;
  for (int i = 0; i < m_doc->GetChildCount(); ++i) {
    CSimResParent* child = m_doc->GetChild(i);
    // A child document may point at this very result. Passing it over keeps the recursive lookups
    // from calling themselves without end.
    if (child && child->m_simResult && child->m_simResult != this)
      children.push_back(child->m_simResult);
  }
  return children;
}

std::vector<CResultGraphDoc*> CSimulationResult::GraphsShowingThis() const {
  std::vector<CResultGraphDoc*> graphs;
  CResultApp* app = App();
  if (!app) return graphs;
  for (int p = 0; p < app->GetProjectCount(); ++p) {
    CResultProject* project = app->GetProject(p);
    if (!project) continue;
    for (int g = 0; g < project->GetGraphDocCount(); ++g) {
      CResultGraphDoc* graph = project->GetGraphDoc(g);
      // The graphs are gathered into a list first, so callers act on them after the walk over the
      // projects has finished.
      if (graph && graph->GetSimulationResult() == this) graphs.push_back(graph);
    }
  }
  return graphs;
}

// ---------------------------------------------------------------- type names

CString CSimulationResult::GetTypeName() const {
  CString name(ResultTypeName(GetTypeCode()));
  // A run index of 2 adds "-2"; a negative index adds nothing.
  if (m_doc && m_doc->m_runIndex >= 0) name.AppendFormat("-%i", m_doc->m_runIndex);
  return name;
}

CString CSimulationResult::GetIndexVectorName() const {
  int code = GetTypeCode();
  CString s(GetIndexAxisName(code));
  // In a DC transfer the name comes from the analysis parameters instead of the table. The leading
  // space added here goes again with the trimming below.
  if ((code == ResultType::kNestedDCTransfer || code == ResultType::kDCTransfer) && m_simulation)
    s = CString(" ") + m_simulation->GetParamText(4);
  if (code == ResultType::kParamTransient || code == ResultType::kMonteCarloTransient) s = "time";
  if (code == ResultType::kMonteCarloAC || code == ResultType::kParamAC) s = "freq";
  s.TrimLeft();
  s.TrimRight();
  return s;
}

CString CSimulationResult::GetEngineIndexName() const {
  int code = GetTypeCode();
  CString s(GetIndexAxisName(code));
  if ((code == ResultType::kNestedDCTransfer || code == ResultType::kDCTransfer) && m_simulation) {
    CString source = CString(" ") + m_simulation->GetParamText(4);
    source.TrimLeft();
    source.TrimRight();
    // Unlike GetIndexVectorName, this takes the parameter's name only with nested results and when
    // it is not blank. Otherwise the table's name stays.
    if (m_simulation->GetNestedResults() && !source.empty()) s = source;
  }
  s.TrimLeft();
  s.TrimRight();
  return s;
}

CString CSimulationResult::GetAxisTitle() const {
  const ResultTypeRow* row = FindResultType(GetTypeCode());
  if (!row) return CString();
  // A known type without a fixed title uses the name of its index vector; an unknown type has no
  // title.
  if (!row->axisTitle) return GetIndexVectorName();
  return CString(row->axisTitle);
}

// ---------------------------------------------------------------- names and lookup

CString CSimulationResult::VectorToSignalName(const CString& v) {
  // Some result types use the vector names as they are. For the others the tests below run in a
  // fixed order, from net names through suffixes to the first letters, and the first that fits
  // decides.
  if (const ResultTypeRow* row = FindResultType(GetTypeCode()); row && row->vectorsNameSignals)
    return v;
  const std::string L = platform::AsciiLower(v);
  // The key is lower case, so a name asked for again in other letters gets the answer, and the
  // spelling, of the first request.
  if (auto cached = m_vectorNames.find(L); cached != m_vectorNames.end()) return cached->second;

  CString answer;
  bool found = false;
  if (GetProject()) {
    // Nets come before the tests on the spelling: a net called "vin" must give "v(vin)", while the
    // fallback below would read the name as a current and give "i(vin)".
    if (std::optional<CString> net = FindNetName({L, v})) {
      answer = "v(" + *net + ")";
      found = true;
    }
    CResultApp* app = App();
    if (app && app->IsNetworkAnalyzerRun() &&
        (L == "nodetemp" || L == "nodetemp1" || L == "nodetemp2")) {
      answer = "v(" + L + ")";
      found = true;
    }
  }
  // More than two characters means that something stands before ".p" or ".i": "r1.p" gives "p(r1)"
  // and "r1.i" gives "i(r1)".
  if (!found && L.size() > 2) {
    if (EndsWith(L, ".p")) {
      answer = "p(" + L.substr(0, L.size() - 2) + ")";
      found = true;
    } else if (EndsWith(L, ".i")) {
      answer = "i(" + L.substr(0, L.size() - 2) + ")";
      found = true;
    } else if (EndsWith(L, ".current")) {
      answer = "i(" + L.substr(0, L.size() - 8) + ")";
      found = true;
    }
  }
  if (!found && L.size() > 3) {
    // Names ending in one of these stay as they are, in lower case: "Q1.IB" gives "q1.ib".
    for (std::string_view end : {".ib", ".ic", ".id", ".ie", ".is", ".ig"}) {
      if (EndsWith(L, end)) {
        answer = L;
        found = true;
        break;
      }
    }
  }
  if (!found) {
    // The question marks stand in for characters a short name does not have, and match none of the
    // tests below.
    const char c = L.empty() ? '?' : L[0];
    const char d = L.size() < 2 ? '?' : L[1];
    bool internal = false;
    for (std::string_view part : {"#internal", "#emitter", "#collector", "#base", "#substrate",
                                  "#gate", "#source", "#drain", "#bulk"}) {
      if (Contains(L, part)) {
        internal = true;
        break;
      }
    }
    // A name with a parenthesis is already in signal form. This comes before the first-letter
    // tests, which would wrap "v(a)" once more.
    if (Contains(L, "(")) {
      answer = L;
    } else if (internal) {
      answer = "v(" + v + ")";
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      answer = "v(" + v + ")";
    } else if (L == "index") {
      // The index vector of operating-point series keeps its name like time and freq.
      answer = v;
    } else if (c == 'v' || c == 'i' || c == 'l' || c == 'c') {
      answer = "i(" + v + ")";
    } else if (L == "mag" || L == "norm_mag" || L == "phase" || L == "norm_phase") {
      answer = v;
    } else if (d == ':') {
      // A second colon makes the difference: "r:x1" gives "v(r:x1)" and "r:x1:2" gives
      // "i(r:x1:2)".
      answer = Contains(std::string_view(L).substr(2), ":") ? "i(" + v + ")" : "v(" + v + ")";
    } else if (Contains(v, ":")) {
      answer = "v(" + v + ")";
    } else {
      answer = v;
    }
  }
  // An empty name gives an empty answer, which is not stored.
  if (!answer.empty()) m_vectorNames[L] = answer;
  return answer;
}

// Tries the keys in the order given and takes the first net found. If none fits, the project's
// nets are refreshed and the keys tried once more.
std::optional<CString> CSimulationResult::FindNetName(std::initializer_list<CString> keys) const {
  CResultProject* project = GetProject();
  if (!project) return std::nullopt;
  for (int pass = 0; pass < 2; ++pass) {
    for (const CString& key : keys)
      if (std::optional<CString> net = project->FindNetName(key)) return net;
    // The mark stays set after the first refresh, so later misses cost one pass without another
    // refresh.
    if (m_netsRefreshed) break;
    m_netsRefreshed = true;
    if (!project->RefreshNets()) break;
  }
  return std::nullopt;
}

// Looks in the title map, then through the list, then in the children, and at last tries the net's
// own name. The first hit is returned.
TQVSignal* CSimulationResult::FindSignal(const CString& name) const {
  const std::string key = platform::AsciiLower(name);
  int id = -1;
  if (auto it = m_titleMap.find(key); it != m_titleMap.end()) {
    id = it->second;
  } else {
    // The list is searched as well because a title or run index changed after the signal was
    // entered leaves the map behind.
    for (int i = 0; i < m_signals.Count(); ++i) {
      TQVSignal* s = m_signals.Get(i);
      if (s &&
          (platform::IEquals(s->GetFullTitle(), key) || platform::IEquals(s->GetTitle(), key))) {
        id = i;
        break;
      }
    }
  }
  if (TQVSignal* s = GetSignalAt(id)) return s;
  for (CSimulationResult* child : ChildResults())
    if (TQVSignal* s = child->FindSignal(key)) return s;
  // A net's voltage asked for by the deck's form of its name ("v(supply_in)" for the net
  // "Supply In", as probe texts write it) is the net's own signal.
  if (key.size() > 3 && key.starts_with("v(") && key.ends_with(")")) {
    // Takes the part between "v(" and ")": "v(supply_in)" has 12 characters, so 9 are taken from
    // position 2, giving "supply_in".
    const std::optional<CString> net = FindNetName({key.substr(2, key.size() - 3)});
    // Asking again makes sense just for a different name; with the same one the call would repeat
    // itself without end.
    if (net && !platform::IEquals("v(" + *net + ")", key)) return FindSignal("v(" + *net + ")");
  }
  return nullptr;
}

TQVSignal* CSimulationResult::FindSignalForRun(
    const CString& name, const std::array<std::int16_t, kRunIndexCount>& runIndices) const {
  const std::string key = platform::AsciiLower(name);
  // The own signals are considered only when this document stands for exactly the run asked for.
  // The children are searched in either case, since the run may be one of theirs.
  if (runIndices == DocSlots()) {
    int id = -1;
    if (auto it = m_titleMap.find(key); it != m_titleMap.end()) {
      id = it->second;
    } else {
      for (int i = 0; i < m_signals.Count(); ++i) {
        TQVSignal* s = m_signals.Get(i);
        if (s &&
            (platform::IEquals(s->GetFullTitle(), key) || platform::IEquals(s->GetTitle(), key))) {
          id = i;
          break;
        }
      }
    }
    if (TQVSignal* s = GetSignalAt(id)) return s;
  }
  for (CSimulationResult* child : ChildResults())
    if (TQVSignal* s = child->FindSignalForRun(key, runIndices)) return s;
  return nullptr;
}

// A primitive signal is preferred: a mapped primitive one comes first, then whatever the children
// find, then a mapped derived one, and finally a walk through the list.
TQVSignal* CSimulationResult::FindSignalBySpiceName(const CString& name) const {
  const std::string key = platform::AsciiLower(name);
  TQVSignal* mapped = nullptr;
  if (auto it = m_spiceMap.find(key); it != m_spiceMap.end()) {
    mapped = GetSignalAt(it->second);
    ZX_ASSERT(mapped);
    if (mapped && mapped->IsPrimitive) return mapped;
  }
  for (CSimulationResult* child : ChildResults())
    if (TQVSignal* s = child->FindSignalBySpiceName(key)) return s;
  if (mapped) return mapped;
  TQVSignal* candidate = nullptr;
  for (TQVSignal* s : m_signals) {
    if (!s || !platform::IEquals(s->GetSpiceName(), key)) continue;
    // A derived match is remembered while the walk goes on, and a primitive one ends it. Without a
    // primitive match the last derived one is returned.
    candidate = s;
    if (s->IsPrimitive) break;
  }
  return candidate;
}

// Returns the mapped signal whether it is primitive or not, and does not walk the own list.
// AddSignal uses it to see whether a spice name is already taken.
TQVSignal* CSimulationResult::FindMappedSignalBySpiceName(const CString& name) const {
  const std::string key = platform::AsciiLower(name);
  if (auto it = m_spiceMap.find(key); it != m_spiceMap.end()) {
    TQVSignal* signal = GetSignalAt(it->second);
    ZX_ASSERT(signal);
    return signal;
  }
  for (CSimulationResult* child : ChildResults())
    if (TQVSignal* s = child->FindSignalBySpiceName(key)) return s;
  return nullptr;
}

TQVSignal* CSimulationResult::FindSignalByTitleOrSpiceName(const CString& name) const {
  const std::string key = platform::AsciiLower(name);
  if (auto it = m_titleMap.find(key); it != m_titleMap.end())
    if (TQVSignal* s = GetSignalAt(it->second)) return s;
  return FindSignalBySpiceName(key);
}

TQVSignal* CSimulationResult::FindSignalByBaseName(const CString& name) const {
  // Without this an empty name would match the first signal that has no text.
  if (name.empty()) return nullptr;
  for (TQVSignal* s : m_signals)
    if (s && (platform::IEquals(s->GetBaseName(), name) || platform::IEquals(s->text, name)))
      return s;
  return nullptr;
}

CVirtualExpression* CSimulationResult::FindSignalLeaf(const CString& name) const {
  TQVSignal* signal = FindSignal(name);
  if (!signal) return nullptr;
  if (CVirtualExpression* tree = signal->GetExpression()) return tree;
  if (CVirtualData* values = signal->GetData()) {
    // A signal with values but no tree gets a new leaf over the same vector. The signal does not
    // keep it, so unlike a tree returned above it belongs to nobody yet.
    auto* leaf = new CSimulationVector(true);
    leaf->SetData(values);
    return leaf;
  }
  return nullptr;
}

// The names and IsPrimitive must be set before the call, since the maps are filled from them. The
// position returned is the signal's id, and -1 means it was not taken. The count for the list is
// the caller's to hold.
int CSimulationResult::AddSignal(TQVSignal* signal) {
  if (!signal) return -1;
  ZX_ASSERT(!signal->IsDigital());
  // Digital signals belong to the digital results document, never to this list.
  if (signal->IsDigital()) return -1;
  int id = m_signals.Add(signal);
  m_titleMap.emplace(platform::AsciiLower(signal->GetBaseName()), id);
  if (signal->IsPrimitive) {
    std::string spiceKey = platform::AsciiLower(signal->GetSpiceName());
    // The name counts as taken when a child result has it too, not just this one.
    if (!FindMappedSignalBySpiceName(spiceKey)) m_spiceMap.emplace(spiceKey, id);
  }
  signal->SetResult(this);
  signal->resultName = GetName();
  return id;
}

// Positions change when entries are deleted, so the maps are emptied and the ids set anew. Of two
// signals with the same name the one earlier in the list gets the entry. Titles go in with their
// run suffix, so a request without it is met by FindSignal's walk through the list.
void CSimulationResult::RebuildNameMaps() {
  m_titleMap.clear();
  m_spiceMap.clear();
  for (int i = 0; i < m_signals.Count(); ++i) {
    TQVSignal* s = m_signals.Get(i);
    if (!s) continue;
    m_titleMap.emplace(platform::AsciiLower(s->GetFullTitle()), i);
    m_spiceMap.emplace(platform::AsciiLower(s->GetSpiceName()), i);
    s->SetId(i);
  }
}

// ---------------------------------------------------------------- filling

TQVSignal* CSimulationResult::FindOrCreateSignal(const CString& nameIn, const CString& /*name2*/,
                                                 int /*flag*/, bool isPrimitive, bool isMeter,
                                                 int runNumber) {
  bool display = false;
  // New signals are shown at once when internal signals are wanted or when the analysis has no
  // plots of its own to show.
  if (m_simulation) display = m_simulation->GetShowInternalSignals() || !m_simulation->HasPlots();
  const CString base = nameIn;
  CString name = nameIn;
  const CString suffix = GetIndexSuffix();
  if (!suffix.empty()) {
    CString argument;
    CString view;
    // For a name that splits into a view and an argument the suffix goes inside the parentheses:
    // view "db", argument "v(a)" and suffix "[2]" give "db(v(a)[2])".
    TQVSignal::SplitViewName(name, argument, view);
    if (view.empty())
      name = name + suffix;
    else
      name = view + "(" + argument + suffix + ")";
    name.MakeLower();
  }
  // The plain name is tried before the one with the suffix. A new signal is also created under the
  // plain name, as its run indices supply the suffix.
  TQVSignal* signal = FindSignal(base);
  if (!signal) signal = FindSignal(name);
  if (!signal) {
    signal = MakeResultSignal(*this, base, base, base, display, isMeter, isPrimitive);
    if (!signal) return nullptr;
    signal->runIndices = DocSlots();
    signal->SetRunNumber(runNumber);
  }
  if (m_doc && m_doc->m_runIndices[0] >= 0) signal->SetSourceName(base);
  return signal;
}

void CSimulationResult::SetIndexValue(const CString& name, double value, int index, int runNumber) {
  // This name marks a column without an index, so nothing is created or stored for it.
  if (platform::IEquals(name, "unused")) return;
  TQVSignal* signal = FindSignal(name);
  if (!signal) {
    signal = FindOrCreateSignal(name, name, 0, true, false, runNumber);
    if (!signal) return;
    // From here on GetIndexSignal finds this signal, and signals created later are bound to it.
    // The indexname is written by hand, since SetIndexSignal can return early for a signal handed
    // itself.
    signal->SetXAxis(true);
    signal->SetIndexSignal(signal);
    signal->indexname = name;
  }
  signal->SetRealAt(value, index);
}

void CSimulationResult::SetValueBySpiceName(const CString& spiceName, double value, int index) {
  // A value for an unknown name is dropped without a message.
  if (TQVSignal* signal = FindSignalBySpiceName(spiceName)) signal->SetRealAt(value, index);
}

void CSimulationResult::SetComplexValue(const CString& name, double re, double im, int index) {
  if (TQVSignal* signal = FindSignal(name)) {
    signal->SetComplexAt(re, im, index);
    signal->SetComplex(true);
  }
}

void CSimulationResult::MarkPointMissing(int index) {
  const auto slots = DocSlots();
  for (TQVSignal* s : m_signals) {
    // The index signal is left out so that the missing point keeps its place on the axis. Signals
    // belonging to another run are left alone.
    if (!s || s->isXaxis || !s->MatchesRunIndices(slots, false)) continue;
    // The signal writers refuse the marker (with a message), so it goes straight into the
    // value vector.
    if (!s->GetData()) s->SetData(new CComplexVector);
    // The extremes skip this marker, so a gap does not widen a range.
    s->GetData()->SetRealAt(kInvalidNumber, index < 0 ? 0 : index);
    s->newData = 1;
  }
}

// The rows are added to those already here, so copying twice doubles them. The source must be
// another result, because appending to the vector being walked would break the loop.
void CSimulationResult::CopyPresetPlots(const CSimulationResult& from) {
  for (const PresetPlot& row : from.m_presetPlots) m_presetPlots.push_back(row);
  m_logX = from.m_logX;
  m_presentationF = from.m_presentationF;
  m_followSourceDisplay = from.m_followSourceDisplay;
}

void CSimulationResult::AppendSweptValue(const CValue& value, const CString& qualifiedName) {
  TQVSignal* signal = FindSignal(qualifiedName);
  if (!signal) return;
  // Text goes into a string vector and has to be marked as data separately; numbers take the usual
  // way through AddReal.
  if (value.m_type == kTypeString) {
    signal->AppendText(value.m_text);
    signal->SetHasData(true);
  } else {
    signal->AddReal(value.GetDouble());
  }
}

void CSimulationResult::CopyRunSignalsToGraphs(int runCounter) {
  CResultProject* project = GetProject();
  if (!project || !m_simIF) return;
  // The positions the suffix names: the levels outside the run's own index.
  const int count = m_simIF->GetRunIndexCount();
  std::array<std::int16_t, kRunIndexCount> indices = m_simIF->GetCurrentRunIndices();
  // With a count of 3 the slots from the third on are cleared: {1,4,7} becomes {1,4,-1} and the
  // suffix is "[1,4]". The lower bound of 0 covers a count of zero.
  for (int i = std::max(0, count - 1); i < kRunIndexCount; ++i)
    indices[static_cast<std::size_t>(i)] = -1;
  const CString suffix = SeriesRunSuffix(count, indices);
  // The graphs may add plots that call back; the list is walked as it was.
  const std::vector<TQVSignal*> signals(m_signals.begin(), m_signals.end());
  for (TQVSignal* s : signals) {
    // Graphs get the measured quantities; derived signals, swept parameters and the axis signals
    // are passed over.
    if (!s || !s->IsPrimitive || s->sweptParameter || s->isXaxis || s->isZaxis) continue;
    auto* copy = static_cast<TQVSignal*>(s->Clone());
    // The count keeps the copy alive during the call. After the Release below it lives on only if
    // someone else has retained it.
    copy->Retain();
    // The title carries the suffix and the indices say the same, but GetFullTitle sees that it is
    // already there and does not add it twice.
    copy->SetTitle(s->GetTitle() + suffix, true);
    copy->runIndices = indices;
    copy->SetRunNumber(runCounter);
    copy->SetResult(this);
    project->RefreshSeriesSignalInGraphs(this, copy, false);
    copy->Release();
  }
}

// ---------------------------------------------------------------- end of a run

void CSimulationResult::PruneEmptySignals() {
  if (m_simulation && m_simIF) {
    // The setting that counts depends on the run: a sweep is tested first, then a Monte Carlo run,
    // then the plain case. Without an analysis or an interface there is no such setting and the
    // pruning goes ahead.
    bool keepAll = m_simIF->IsSweepRun()        ? m_simulation->GetKeepAllPlotsSweep()
                   : m_simIF->IsMonteCarloRun() ? m_simulation->GetKeepAllPlotsMC()
                                                : m_simulation->GetKeepAllPlots();
    if (keepAll) return;
  }
  // Runs backwards, because deleting an entry moves the later ones forward. Empty slots are
  // removed as well.
  for (int i = m_signals.Count() - 1; i >= 0; --i) {
    TQVSignal* s = m_signals.Get(i);
    if (s && s->HasData()) continue;
    m_signals.Delete(i);
    if (!s) continue;
    // The dictionary does not count its entries; none may point at a signal that goes.
    for (int k = 0; k < m_dictionary.Count(); ++k)
      if (m_dictionary.Get(k) == s) m_dictionary.Put(k, nullptr);
    Detach(*s, this);
    s->Release();
  }
  RebuildNameMaps();
}

void CSimulationResult::EvaluateDerivedSignals() {
  TQVSignal* index = GetIndexSignal();
  // Derived signals are computed over the points of the index signal, so without one there is
  // nothing to do here or in the graphs.
  if (!index) return;
  if (index->GetLength() >= 1) {
    for (TQVSignal* s : m_signals) {
      if (!s || s->IsPrimitive) continue;
      // A derived signal that already has data is not computed again unless its tree contains a
      // phase function.
      if (!s->GetData())
        s->EvaluateFromScratch(false);
      else if (s->GetExpression() && s->GetExpression()->HasPhaseFunction())
        s->EvaluateToSeries();
    }
  }
  for (CResultGraphDoc* graph : GraphsShowingThis()) graph->EvaluateDerivedSignals();
}

void CSimulationResult::RescaleGraphs() {
  for (CResultGraphDoc* graph : GraphsShowingThis()) graph->RescaleAxes(0);
}

void CSimulationResult::BindIndexSignals() {
  TQVSignal* ix = GetIndexSignal();
  for (TQVSignal* s : m_signals) {
    if (!s) continue;
    TQVSignal* current = s->GetIndexSignal();
    // An index signal that is a meta plot is kept; any other is replaced by this result's own. If
    // the result has none, the old link is dropped.
    if (!current || (current != ix && !current->isMetaPlot)) s->SetIndexSignal(ix);
  }
}

void CSimulationResult::RebindProjectGraphs() {
  CResultApp* app = App();
  if (!app) return;
  for (int p = 0; p < app->GetProjectCount(); ++p)
    if (CResultProject* project = app->GetProject(p)) project->RebindGraphSignals(this);
}

void CSimulationResult::FollowSourceDisplay() {
  if (!m_doc || !m_followSourceDisplay) return;
  for (TQVSignal* s : m_signals) {
    if (!s) continue;
    TQVSignal* source = FindSignal(s->GetSourceName());
    // A signal can name itself as its source, and a source may be gone. In both cases the display
    // flag stays as it is.
    if (source && source != s) s->SetDisplay(source->display != 0);
  }
}

void CSimulationResult::LinearizeGraphs() {
  // Waits until the run is complete. Only graphs in the active project with the same analysis kind
  // and run index are changed.
  if (!m_complete || !m_doc) return;
  CResultApp* app = App();
  CResultProject* project = app ? app->GetActiveProject() : nullptr;
  if (!project) return;
  double value = m_simulation ? m_simulation->GetParamValue(3) : 0.0;
  for (int g = 0; g < project->GetGraphDocCount(); ++g) {
    CResultGraphDoc* graph = project->GetGraphDoc(g);
    if (graph && graph->GetAnalysisKind() == m_doc->m_kind &&
        graph->GetRunIndex() == m_doc->m_runIndex)
      graph->Linearize(value);
  }
}

// ---------------------------------------------------------------- colours and graphs

void CSimulationResult::AssignSignalColor(TQVSignal* signal) {
  // Gives the signal the first palette colour that no other displayed signal uses. The index
  // signal is not drawn as a curve, so its colour counts as free.
  if (!signal) return;
  const auto& palette = CoreContext::Get().plotColors;
  for (ColorRef colour : palette) {
    bool used = false;
    for (TQVSignal* s : m_signals) {
      if (!s || s == signal || !s->display || s->isXaxis) continue;
      if (s->GetColor() == colour) {
        used = true;
        break;
      }
    }
    if (!used) {
      signal->SetColor(colour);
      return;
    }
  }
  // With the whole palette in use the colour is picked by a number: five displayed signals give 4,
  // those before the last. An empty list gives -1.
  TQVSignal* last = m_signals.IsEmpty() ? nullptr : m_signals.Get(m_signals.Count() - 1);
  signal->SetColor(PickContrastingColor(0, CountDisplayedBefore(last)));
}

int CSimulationResult::CountDisplayedBefore(const TQVSignal* signal) const {
  if (!signal) return -1;
  int count = 0;
  for (TQVSignal* s : m_signals) {
    if (s == signal) return count;
    if (s && s->display) ++count;
  }
  // A signal that is not in the list gets the count of all displayed ones.
  return count;
}

void CSimulationResult::CopyToGraph(CResultGraphDoc& graph, bool withSignals) const {
  try {
    CResultGraphDoc::Presentation settings;
    settings.analysisName = m_name;
    settings.secondName = m_presentationText1;
    settings.selectionThickness = m_selectionThickness;
    settings.presentationValue = m_presentationC;
    settings.logX = m_logX != 0;
    settings.logFrequency = m_presentationF != 0;
    settings.flagD = m_presentationD != 0;
    settings.flagE = m_presentationE != 0;
    graph.TakePresentation(settings);
    if (withSignals) {
      for (TQVSignal* s : m_signals) {
        if (!s) continue;
        const CString full = s->GetFullTitle();
        // A signal the graph already has keeps its samples and takes over the attributes alone;
        // one it lacks is added as a full copy under its full title.
        if (TQVSignal* plotted = graph.FindSignal(full)) {
          s->CopyAttributes(*plotted);
        } else {
          auto* copy = new TQVSignal(*s);
          graph.AddSignal(copy, full);
        }
      }
    }
    graph.SetTemplateTexts(m_presentationText2, m_presentationText3);
  } catch (const std::exception&) {
    // What was copied before the exception stays in the graph; the message is all the caller's
    // user sees of it, since the exception goes no further.
    platform::ShowMessage("Couldn't copy template.", "Error", platform::Buttons::Ok,
                          platform::Icon::Error);
  }
}

}  // namespace zantrax
