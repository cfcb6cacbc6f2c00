/*
 * Keeps the simulation set-up of one circuit document: its analyses, its simulator options and its
 * graph documents, and writes the first two as one bracketed text. Construction reads the profile
 * settings, fills the option values from a table built once for the program, then creates the
 * analyses, which are found by kind number or title. Option values carry no keyword of their own
 * here: they match the settable definitions by position, so both lists must keep the same filter
 * and order.
 */
#include "skemora/connectivity/CSimIF.h"

#include <algorithm>

#include "platform/Settings.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/ModelContext.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CSimIF, "CElementInList")

namespace {

constexpr std::string_view kEnd = "\r\n";

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// The settable list and the descriptor point into defs and defaults, so those vectors must not
// grow or be copied once the pointers are taken. Moving the table is fine, as a moved vector keeps
// its buffer.
struct ControlOptionTable {
  std::vector<common::AnalysisParamDef> defs;
  std::vector<common::OptionDefault> defaults;
  std::vector<const common::AnalysisParamDef*> settable;
  common::OptionDescriptor descriptor{};
};

const ControlOptionTable& OptionTable() {
  // Built on the first call and kept until the program ends, so the pointers and spans handed out
  // stay valid.
  static const ControlOptionTable table = [] {
    ControlOptionTable t;
    const common::OptionDescriptor& shared = common::SimulatorOptions();
    for (int i = 0; i < shared.paramCount; ++i) {
      common::AnalysisParamDef def = shared.paramDefs[i];
      common::OptionDefault dflt = shared.paramDefaults[i];
      // Skipping happens before either push_back, which keeps defs and defaults parallel.
      if (def.keyword == "Max_slope" || def.keyword == "smooth_domain") continue;
      if (def.keyword == "reltol") dflt.initialText = dflt.defaultText = "1E-4";
      // Only the low byte reaches the option's value: BuildOptionList masks 0x3004 to 4.
      if (def.keyword == "temp") def.typeFlags = 0x3004;
      if (def.keyword == "method") {
        dflt.initialText = dflt.defaultText = "x";
        def.description = "Integration method";
      }
      if (def.keyword == "rshunt") dflt.initialText = dflt.defaultText = "1G";
      t.defs.push_back(def);
      t.defaults.push_back(dflt);
    }
    // A loop of its own after defs is complete: a push_back in between could move the definitions
    // and leave these pointers dangling.
    for (const common::AnalysisParamDef& def : t.defs)
      if (common::IsSettableOption(def)) t.settable.push_back(&def);
    t.descriptor = {shared.name, shared.description, static_cast<int>(t.defs.size()), t.defs.data(),
                    t.defaults.data()};
    return t;
  }();
  return table;
}

struct TitleRow {
  int kind;
  std::string_view title;
};

// Searched from the top, ignoring case. Several titles may lead to one kind, as both spellings for
// kind 18 do.
constexpr TitleRow kTitles[] = {
    {0, "D.C. Operating Point Analysis"},
    {1, "D.C. Transfer Curve analysis"},
    {1, "DC Transfer Curve Dual"},
    {14, "Transfer Function analysis"},
    {15, "Sensitivity analysis"},
    {2, "A.C. Small Signal analysis"},
    {10, "Noise analysis"},
    {13, "Pole-Zero analysis"},
    {4, "Small Signal Distortion Analysis"},
    {3, "Transient analysis"},
    {20, "Parameterized Transient analysis"},
    {22, "Stepped AC Analysis"},
    {12, "Fourier analysis"},
    {17, "Device Parameter results"},
    {18, "Model Parameter results"},
    {18, "Model Parameters results"},
    {19, "Linearized Transient"},
    {23, kMonteCarloOpTitle},
    {24, kMonteCarloDcTitle},
    {25, kMonteCarloAcTitle},
    {26, kMonteCarloTranTitle},
    {28, "Network Analysis"},
};

// The kinds in the order the set-up text writes them.
constexpr int kSetUpOrder[] = {0,  1,  15, 14, 2,  27, 13, 4,  10, 3,
                               12, 17, 18, 20, 22, 23, 25, 24, 26};

}  // namespace

const common::OptionDescriptor& ControlSimulatorOptions() { return OptionTable().descriptor; }

std::span<const common::AnalysisParamDef* const> ControlSettableOptions() {
  return OptionTable().settable;
}

// ---------------------------------------------------------------- construction

CSimIF::CSimIF(CCktDoc* doc) : document_(doc) {
  CopySettings();
  BuildOptionList();
  CreateAnalyses();
  SetRefCount(0);
}

CSimIF::~CSimIF() {
  for (CSimulation* a : analyses) {
    // An analysis that someone else still holds outlives this object, so its way back here is cut
    // before the list's use is released.
    if (a->GetRefCount() > 1) a->owner = nullptr;
    a->Release();
  }
  ClearOptionList();
  for (CGraphDoc* g : graphDocs) delete g;
}

void CSimIF::CopySettings() {
  const platform::Settings profile = platform::Settings::Profile(Context().profileName);
  probeDeep = profile.GetInt("VARNHOLT", "Probe Deep", 0) != 0;
  probeWide = profile.GetInt("VARNHOLT", "Probe Wide", 0) != 0;
  generateCurrents = profile.GetInt("VARNHOLT", "Generate Currents", 0) != 0;
  updatePeriod.SetText(profile.GetString("Zantrax4", "UpdatePeriod", "2000"));
  simSpeed = static_cast<std::int16_t>(profile.GetInt("Zantrax4", "SimSpeed", 1));
  // Any non-zero setting is stored as 1.
  replaceResults = profile.GetInt("Zantrax4", "ReplaceResults", 1) != 0 ? 1 : 0;
}

// Appends to the list without clearing it. The filter is the one that built the settable list,
// which is what makes options[n] belong to settable[n].
void CSimIF::BuildOptionList() {
  const common::OptionDescriptor& table = ControlSimulatorOptions();
  for (int i = 0; i < table.paramCount; ++i) {
    const common::AnalysisParamDef& def = table.paramDefs[i];
    if (!common::IsSettableOption(def)) continue;
    auto* value = new CValue(static_cast<std::uint16_t>(def.typeFlags & 0xFF), -1);
    value->SetText(table.paramDefaults[i].initialText);
    value->SetParamIndex(def.id);
    options.push_back(value);
  }
}

// The values are owned here; pointers obtained from GetOption end with this call.
void CSimIF::ClearOptionList() {
  for (CValue* v : options) delete v;
  options.clear();
}

void CSimIF::CreateAnalyses() {
  // The analyses list takes one use of each object, while byKind merely points to it. The owner is
  // set before BuildParameters runs. An empty kinds list leaves the object out of reach of
  // GetAnalysis.
  auto add = [this](CSimulation* a, std::initializer_list<int> kinds, bool build = true) {
    a->owner = this;
    a->Retain();
    if (build) a->BuildParameters();
    analyses.push_back(a);
    for (int kind : kinds) byKind[kind] = a;
    return a;
  };
  CSimulation* base = add(new CSimulation, {});
  base->further.flags = 0;
  base->further.value = 0;
  CSimulation* noise2 = add(new CACnoise, {11}, false);
  noise2->isGraphable = false;
  noise2->useCircuitVariables = false;
  noise2->hasComplexResults = false;
  noise2->showTransposed = true;
  for (int kind = 4; kind <= 9; ++kind) add(new CACdisto, {kind});
  add(new COpAnal, {0});
  // One object serves both kinds, so a change made through 1 is seen through 21.
  add(new CDCsweep, {1, 21});
  add(new CDCsens, {15});
  add(new CACsens, {27});
  add(new CDCtf, {14});
  add(new CACsweep, {2});
  add(new CACsweepLarge, {29});
  add(new CACnoise, {10});
  add(new CACpz, {13});
  add(new CTranSweep, {3});
  add(new CFourier, {12});
  add(new CLinearize, {19});
  add(new CShow, {17});
  add(new CShowmod, {18});
  add(new CParamTranSweep, {20});
  add(new CParamACSweep, {22});
  add(new CMonteCarlo_op, {23});
  add(new CMonteCarlo_dc, {24});
  add(new CMonteCarlo_ac, {25});
  add(new CMonteCarlo_tran, {26});
  add(new CNetworkAnalysis, {28});
}

// ---------------------------------------------------------------- analyses

CSimulation* CSimIF::GetAnalysis(int kind) {
  if (kind < 0 || kind >= static_cast<int>(byKind.size())) return nullptr;
  CSimulation* a = byKind[kind];
  // Kind 21 is the sweep of kind 1 with this flag set; asking for kind 1 afterwards leaves the
  // flag as it is.
  if (kind == 21 && a) a->nestedResults = true;
  return a;
}

CSimulation* CSimIF::GetAnalysisByTitle(std::string_view title) const {
  for (const TitleRow& row : kTitles)
    if (platform::IEquals(row.title, title)) return byKind[row.kind];
  return nullptr;
}

// Stores a new document carrying only the kind and key of the given one, which is marked but not
// stored. An entry with the same kind and key is replaced in place, so the list holds no duplicate
// pair and keeps its order. Null adds nothing.
CGraphDoc* CSimIF::AddGraphDoc(CGraphDoc* doc) {
  if (!doc) return nullptr;
  doc->keptFlag = 1;
  // Constructing it also makes it the context's lastResultsHolder.
  auto* fresh = new CGraphDoc;
  fresh->kind = doc->kind;
  fresh->key = doc->key;
  fresh->keptFlag = 1;
  const auto same = std::find_if(graphDocs.begin(), graphDocs.end(), [&](const CGraphDoc* g) {
    return g && g->kind == fresh->kind && g->key == fresh->key;
  });
  fresh->Retain();
  if (same != graphDocs.end()) {
    (*same)->Release();
    *same = fresh;
  } else {
    graphDocs.push_back(fresh);
  }
  return fresh;
}

// ---------------------------------------------------------------- texts

std::string CSimIF::WriteSetUpText() const {
  std::string out = "(SimSetUp ";
  // Kinds missing from the order are not written; 21 would repeat the object of kind 1. With no
  // analysis enabled and no option given, the result is "(SimSetUp ", a line end and ")".
  for (int kind : kSetUpOrder) {
    const CSimulation* a = byKind[kind];
    if (a && a->enabled) out += a->WriteText() + std::string(kEnd);
  }
  return out + WriteOptionsText() + ")";
}

std::string CSimIF::WriteOptionsText() const {
  const auto settable = ControlSettableOptions();
  std::string out = "(OPTIONS ";
  int written = 0;
  for (std::size_t n = 0; n < options.size(); ++n) {
    const CValue* v = options[n];
    if (!v || !v->IsGiven() || n >= settable.size()) continue;
    out += "(prop \"" + std::string(settable[n]->keyword) + "\" " + v->WriteParseTree() + ")";
    ++written;
  }
  // Without a given option the opened bracket is discarded and just a line end remains.
  if (written == 0) return std::string(kEnd);
  return out + ")" + std::string(kEnd);
}

CValue* CSimIF::GetOption(std::string_view keyword) const {
  const auto settable = ControlSettableOptions();
  for (std::size_t n = 0; n < settable.size() && n < options.size(); ++n)
    if (platform::IEquals(settable[n]->keyword, keyword)) return options[n];
  return nullptr;
}

// An unknown keyword or a text with a line break gives false and leaves the old value in place.
bool CSimIF::SetOption(std::string_view keyword, std::string_view text) {
  CValue* v = GetOption(keyword);
  if (!v || HasLineBreak(text)) return false;
  v->SetText(text);
  return true;
}

// ---------------------------------------------------------------- output names

std::string CSimIF::GetOutputNodeName(std::string_view name) {
  const std::string lower = platform::AsciiLower(platform::Trim(name));
  if (lower.empty()) return {};
  // Views into lower, which therefore has to live until the return. The first character is skipped
  // to see whether a bracket follows.
  std::string_view rest = platform::TrimLeft(std::string_view(lower).substr(1));
  std::string_view lookUp = lower;
  if (!rest.empty() && rest.front() == '(') {
    rest.remove_prefix(1);
    // V(Out) leaves "out)" here and looks up "out"; "v()" and an unclosed "v(1" give an empty
    // name. A name with no bracket after its first character, such as net5, is looked up whole.
    if (rest.size() < 2 || rest.back() != ')') return {};
    lookUp = rest.substr(0, rest.size() - 1);
  }
  return document_ ? document_->TranslateOutputName(lookUp) : std::string(platform::Trim(lookUp));
}

}  // namespace skemora
