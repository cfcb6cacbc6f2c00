// The project simulation interface: construction and destruction, the simulator options, the
// analysis look-ups and enable accessors, the run checks, element names and the "(SimIF" text.
#include <algorithm>

#include "ControlCalls.h"
#include "platform/Assert.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "zantrax/analyses/SimIF.h"

namespace zantrax {
namespace {

namespace calls = control_calls;
using platform::automation::Control;

constexpr std::string_view kOptionSection =
    "Software\\Tarnwick Software\\Zantrax5\\Settings\\Sim Options";

// Registry defaults of the options a new project gives.
std::string_view RegistryDefault(std::string_view keyword) {
  // Options not named here get an empty text when the settings hold nothing for them.
  if (keyword == "itl1") return "100";
  if (keyword == "itl4") return "400";
  if (keyword == "rshunt") return "1T";
  return {};
}

void Warn(std::string_view text) {
  platform::ShowMessage(text, "Warning", platform::Buttons::Ok, platform::Icon::Warning);
}

CString TwoPortText(std::string_view analysis) {
  return "Your circuit contains two-port models.  " + CString(analysis) +
         " will ignore two-port models in your circuit.  If it fails, then remove the two-port "
         "models and try "
         "again.";
}
CString XSpiceText(std::string_view analysis) {
  return "Your circuit contains XSPICE parts & models.  " + CString(analysis) +
         " will ignore XSPICE parts in your mixed mode circuit.  If it fails, then remove the "
         "XSPICE parts and try "
         "again.";
}

constexpr std::string_view kOpTwoPort = "Operating point analysis";
constexpr std::string_view kDcTwoPort = "DC sweep analysis";
constexpr std::string_view kSensXSpice = "Sensivity analysis";
constexpr std::string_view kSensTwoPort = "Sensivity analysis";
constexpr std::string_view kTfTwoPort = "DC transfer function analysis";
constexpr std::string_view kAcSensXSpice = "Sensitivity analysis";
constexpr std::string_view kPz = "Pole-zero analysis";
constexpr std::string_view kDistoXSpice = "Distortion";
constexpr std::string_view kDistoTwoPort = "Distortion analysis";
constexpr std::string_view kNoise = "Noise analysis";
constexpr std::string_view kTran = "Transient analysis";
constexpr std::string_view kMcOpTwoPort = "Operating Point analysis";
constexpr std::string_view kMcDcTwoPort = "DC Sweep analysis";

// The control answers with a 16-bit integer; any value other than zero counts as yes.
bool TwoPort(Control* control) { return calls::I2("IsAConlyCkt", control) != 0; }
bool XSpice(Control* control) { return calls::I2("IsXCkt", control) != 0; }

}  // namespace

// ---------------------------------------------------------------- construction

template <typename T>
T* CSimIF::Make(bool listed, bool build) {
  // One reference stands for the typed member that receives the pointer and, for a listed
  // analysis, a second one for its place in m_listed. The destructor gives the two back in
  // separate steps, so a change to the counting here needs the same change there. With build off,
  // the parameters are not built here.
  T* analysis = new T;
  analysis->Retain();
  if (build) analysis->BuildParameters();
  if (listed) {
    analysis->Retain();
    m_listed.push_back(analysis);
  }
  return analysis;
}

CSimIF::CSimIF(SimIfProject* project, SimIfApp* app, SimIfEngine* engine, SimIfGraphFactory* graphs)
    : m_project(project), m_app(app), m_engine(engine), m_graphs(graphs) {
  if (m_project) {
    for (int i = 0; i < m_project->GetSchematicCount(); ++i)
      if (SimIfSchematic* s = m_project->GetSchematic(i))
        calls::Void("ResetDigitalSimulation", s->GetControl(), std::int16_t{0});
  }
  if (m_app) {
    m_carriedValue = m_app->carriedValue;
    m_carriedByte = m_app->carriedByte;
    m_outputs = m_app->outputDefaults;
    m_simulationMode = m_app->simulationMode;
  }
  // The options are built before the analyses, and from the tables in common alone, so they exist
  // even without a project or an app.
  BuildOptionList();

  m_plain = Make<CSimulation>(false);
  m_instrumentTran = Make<CTranSweep>(false);
  // This second noise object is switched together with m_noise by SetNoiseEnabled. It stays out of
  // m_listed, so the totals do not count noise twice, and it is made without parameters; its
  // output flags are set by hand instead.
  m_noise2 = Make<CACnoise>(false, false);
  m_noise2->isGraphable = false;
  m_noise2->m_outputs.useCircuitVariables = false;
  m_noise2->m_outputs.hasComplexResults = false;
  m_noise2->m_outputs.showTransposed = true;
  // Only the first distortion object is listed, so the whole set counts as one analysis.
  // KindObject and the keyword table answer that first one too.
  for (std::size_t i = 0; i < m_disto.size(); ++i) m_disto[i] = Make<CACdisto>(i == 0);
  m_op = Make<COpAnal>(true);
  m_dc = Make<CDCsweep>(true);
  m_dcSens = Make<CDCsens>(true);
  m_acSens = Make<CACsens>(true);
  m_tf = Make<CDCtf>(true);
  m_ac = Make<CACsweep>(true);
  m_largeAC = Make<CACsweepLarge>(false);
  m_noise = Make<CACnoise>(true);
  m_pz = Make<CACpz>(true);
  m_tran = Make<CTranSweep>(true);
  m_fourier = Make<CFourier>(false);
  m_linearize = Make<CLinearize>(false);
  m_show = Make<CShow>(true);
  m_showmod = Make<CShowmod>(true);
  m_stepTran = Make<CParamTranSweep>(false);
  m_stepAC = Make<CParamACSweep>(false);
  m_mcOp = Make<CMonteCarlo_op>(false);
  m_mcDC = Make<CMonteCarlo_dc>(false);
  m_mcAC = Make<CMonteCarlo_ac>(false);
  m_mcTran = Make<CMonteCarlo_tran>(false);
  m_na = Make<CNetworkAnalysis>(true);

  // Listed or not, each object made above starts disabled and points back to this interface. An
  // analysis added to the constructor has to be named here as well, or it has no owner; the
  // network analysis, for one, reaches its project through that pointer.
  for (CSimulation* a : std::initializer_list<CSimulation*>{
           m_plain,     m_instrumentTran, m_noise2,   m_disto[0], m_disto[1],
           m_disto[2],  m_disto[3],       m_disto[4], m_disto[5], m_op,
           m_dc,        m_dcSens,         m_acSens,   m_tf,       m_ac,
           m_largeAC,   m_noise,          m_pz,       m_tran,     m_fourier,
           m_linearize, m_show,           m_showmod,  m_stepTran, m_stepAC,
           m_mcOp,      m_mcDC,           m_mcAC,     m_mcTran,   m_na}) {
    a->m_outputs.enabled = false;
    a->owner = this;
  }
  m_useIC = false;
  m_useNodeset = false;
}

CSimIF::~CSimIF() {
  // Gives back the second reference that Make took for a listed analysis. The objects live on,
  // because the typed members still hold theirs until the loop further down.
  for (CSimulation* a : m_listed) a->Release();
  m_listed.clear();
  ReleaseOptions();
  // Releases made while tearing down must not end the interface a second time.
  m_refCount = 100;
  std::vector<CSimulation*> order = {m_instrumentTran, m_plain, m_op,      m_dc,    m_dcSens, m_tf,
                                     m_acSens,         m_ac,    m_largeAC, m_noise, m_noise2, m_pz};
  order.insert(order.end(), m_disto.begin(), m_disto.end());
  for (CSimulation* a :
       {static_cast<CSimulation*>(m_tran), static_cast<CSimulation*>(m_fourier),
        static_cast<CSimulation*>(m_show), static_cast<CSimulation*>(m_showmod),
        static_cast<CSimulation*>(m_linearize), static_cast<CSimulation*>(m_stepTran),
        static_cast<CSimulation*>(m_stepAC), static_cast<CSimulation*>(m_mcOp),
        static_cast<CSimulation*>(m_mcDC), static_cast<CSimulation*>(m_mcAC),
        static_cast<CSimulation*>(m_mcTran), static_cast<CSimulation*>(m_na)})
    order.push_back(a);
  // The typed members give up their references here; an analysis missing from this list would
  // never be released.
  for (CSimulation* a : order) {
    // A count above one means that somebody else still holds the analysis. It then outlives this
    // interface, so its back pointer is cleared before the release.
    if (a->GetRefCount() > 1) a->owner = nullptr;
    a->Release();
  }
  // Sessions release the documents they list; the interface's own list follows.
  for (auto it = m_sessions.rbegin(); it != m_sessions.rend(); ++it) it->reset();
  m_sessions.clear();
  for (CSimResParent* doc : m_resultsDocs) {
    // A results document can likewise outlive the interface through other holders. It and its
    // result lose their pointers to this object first, and only then is the reference given up,
    // since the document may be gone after Release.
    if (CSimulationResult* result = doc->GetSimResult()) result->SetSimIF(nullptr);
    doc->m_simIF = nullptr;
    doc->Release();
  }
  m_resultsDocs.clear();
  // The list is moved out and emptied before the graphs are released, so that whatever a release
  // sets off finds m_templates empty and cannot disturb the loop.
  const std::vector<CResultGraphDoc*> templates = std::move(m_templates);
  m_templates.clear();
  if (m_graphs)
    for (CResultGraphDoc* t : templates) m_graphs->ReleaseGraph(t);
  for (GraphTemplateRecord* t : m_templateRecords) t->Release();
  m_templateRecords.clear();
  // Cleared only while it still names this interface; a later run may have put another one there.
  if (m_app && m_app->lastRunInterface == this) m_app->lastRunInterface = nullptr;
}

// Dropping the last reference deletes the object, so a caller must not touch it afterwards. While
// the destructor runs the count stands at 100, and a nested call merely lowers it instead of
// deleting again.
void CSimIF::Release() {
  if (m_refCount > 1) {
    --m_refCount;
    return;
  }
  m_refCount = 0;
  delete this;
}

// ---------------------------------------------------------------- options

void CSimIF::BuildOptionList() {
  // The list is built parallel to common::SettableOptions(): the option at position k of the table
  // sits at position k of m_options. The look-ups by keyword and the writers below rely on that,
  // so no value may be inserted, removed or moved on its own.
  const auto defs = common::SettableOptions();
  const auto defaults = common::SettableOptionDefaults();
  for (std::size_t k = 0; k < defs.size(); ++k) {
    auto* value = new CValue;
    // The mask leaves only the type bits of the definition's flags. SetOption compares the result
    // with kTypeFlag to decide how a text is read.
    value->m_type = defs[k]->typeFlags & common::kAnalysisTypeMask;
    value->m_paramIndex = defs[k]->id;
    value->m_arrayIndex = static_cast<std::int16_t>(k);
    value->SetText(defaults[k]->initialText);
    m_options.Add(value);
  }
}

void CSimIF::ReleaseOptions() {
  // The values that BuildOptionList created are deleted one by one before Clear empties the list
  // that leads to them.
  for (CValue* v : m_options) DeleteElement(v);
  m_options.Clear();
}

// Null stands both for an unknown keyword and for a position beyond the end of the list, as after
// ReleaseOptions.
CValue* CSimIF::FindOption(std::string_view keyword) const {
  const int k = common::FindSettableOption(keyword);
  return k >= 0 && k < m_options.Count() ? m_options.Get(k) : nullptr;
}

// Reads the table's defaultText, not the option's current value; the text a new option starts with
// is a separate field, initialText. An unknown keyword gives an empty string.
CString CSimIF::GetOptionDefaultText(std::string_view keyword) {
  const int k = common::FindSettableOption(keyword);
  return k >= 0
             ? CString(common::SettableOptionDefaults()[static_cast<std::size_t>(k)]->defaultText)
             : CString();
}

// The answer tells whether the keyword is known, not whether a value was stored: a known option
// that lies beyond the end of the list also gives true.
bool CSimIF::SetOption(std::string_view keyword, std::string_view text) {
  const int k = common::FindSettableOption(keyword);
  if (k < 0) return false;
  if (k >= m_options.Count()) return true;
  CValue* value = m_options.Get(k);
  if (value->m_type == kTypeFlag) {
    // Only a text that begins with "f" or "F" turns a flag off. "false" clears it, while "true",
    // "1" and an empty text, as when the keyword stands alone, set it.
    value->SetFlag(text.empty() || (text[0] != 'f' && text[0] != 'F'));
  } else {
    value->SetText(text);
  }
  return true;
}

void CSimIF::ClearOptionsGiven() {
  // The values themselves stay. Without the mark, GetOptionsText and GetOptionsLine pass an option
  // over.
  for (CValue* v : m_options) v->m_given = false;
}

// The first match wins. As two options share an id, the later of them cannot be reached this way;
// a look-up by keyword tells them apart. No match gives -1.
int CSimIF::FindOptionIndex(int id) const {
  for (int k = 0; k < m_options.Count(); ++k)
    if (m_options.Get(k)->m_paramIndex == id) return k;
  return -1;
}

// The parameter name is compared with the keywords regardless of case. A null entry in the list
// does not end the search, and null is the answer when no option fits.
CValue* CSimIF::FindOptionForDistribution(const TParameterDistribution& distribution) const {
  const auto defs = common::SettableOptions();
  for (std::size_t k = 0; k < defs.size() && static_cast<int>(k) < m_options.Count(); ++k)
    if (platform::IEquals(defs[k]->keyword, distribution.paramName))
      if (CValue* value = m_options.Get(static_cast<int>(k))) return value;
  return nullptr;
}

void CSimIF::SetOptionFromDistribution(const TParameterDistribution& distribution,
                                       const CValue& value) {
  const auto defs = common::SettableOptions();
  for (std::size_t k = 0; k < defs.size() && static_cast<int>(k) < m_options.Count(); ++k) {
    CValue* option = m_options.Get(static_cast<int>(k));
    if (!option || !platform::IEquals(defs[k]->keyword, distribution.paramName)) continue;
    // Both indices are saved around AssignAll and put back, so the option takes the distribution's
    // value but keeps its own identity; FindOptionIndex, for instance, finds it by m_paramIndex.
    const int paramIndex = option->m_paramIndex;
    const std::int16_t arrayIndex = option->m_arrayIndex;
    option->AssignAll(value);
    option->m_paramIndex = paramIndex;
    option->m_arrayIndex = arrayIndex;
  }
}

void CSimIF::ReadOptionSettings() {
  // Settings offered by the app go first; the registry is read only when there is no app or it
  // offers none.
  const platform::Settings* program = m_app ? m_app->ProgramSettings() : nullptr;
  const platform::Settings registry = program ? *program : platform::Settings::Registry();
  const auto defs = common::SettableOptions();
  // Matched by keyword: two options share an id, and each keeps its own stored value.
  for (std::size_t k = 0; k < defs.size() && static_cast<int>(k) < m_options.Count(); ++k) {
    const std::string_view keyword = defs[k]->keyword;
    m_options.Get(static_cast<int>(k))
        ->SetText(registry.GetString(kOptionSection, keyword, RegistryDefault(keyword)));
  }
  // With nothing stored, the extra signals are generated, while deep results and all currents are
  // not.
  m_outputs.generateWideData =
      registry.GetBool(kOptionSection, "Generate Extra Signals", true) ? 1 : 0;
  m_outputs.generateDeepData =
      registry.GetBool(kOptionSection, "Generate Deep Results", false) ? 1 : 0;
  m_outputs.generateCurrents =
      registry.GetBool(kOptionSection, "Generate All Currents", false) ? 1 : 0;
}

CString CSimIF::GetOptionsText() const {
  const auto defs = common::SettableOptions();
  // The keyword of each entry comes from the definition at the same position, so this depends on
  // the parallel order set up in BuildOptionList.
  CString out = "(OPTIONS ";
  bool any = false;
  for (int k = 0; k < m_options.Count() && k < static_cast<int>(defs.size()); ++k) {
    const CValue* v = m_options.Get(k);
    if (!v->m_given) continue;
    any = true;
    out += "(prop \"" + CString(defs[static_cast<std::size_t>(k)]->keyword) + "\" " +
           v->WriteParseTree() + ")";
  }
  // With no option given, the opening text is thrown away and a bare line break is answered.
  if (!any) return "\r\n";
  return out + ")\r\n";
}

CString CSimIF::GetOptionsLine() const {
  const auto defs = common::SettableOptions();
  CString out = ".OPTIONS ";
  int written = 0;
  for (int k = 0; k < m_options.Count() && k < static_cast<int>(defs.size()); ++k) {
    const CValue* v = m_options.Get(k);
    if (!v->m_given) continue;
    // The break comes when four, nine, fourteen and so on options have been written, so the first
    // line holds four and a continued line at most five. The "+" marks a continuation line in
    // SPICE.
    if ((written + 1) % 5 == 0) out += "\r\n+ ";
    const std::string_view keyword = defs[static_cast<std::size_t>(k)]->keyword;
    // Converter options are kept out of the .OPTIONS line, though GetOptionsText still writes them
    // into the project text.
    if (common::IsConverterOption(keyword)) continue;
    const CString text = v->GetSpiceText(keyword, true);
    out += text;
    if (!text.empty()) ++written;
  }
  // Options that are skipped or give no text leave the count at zero. Even with options marked as
  // given, the line is then replaced by a bare line break rather than written as an empty
  // .OPTIONS.
  if (written == 0) return "\r\n";
  return out + "\r\n";
}

CString CSimIF::GetDeckOptionsLine() const {
  const CString line = GetOptionsLine();
  std::string_view body = platform::TrimLeft(line);
  const bool hadEnd = body.size() >= 2 && body.substr(body.size() - 2) == "\r\n";
  if (hadEnd) body.remove_suffix(2);
  CString out;
  for (char c : body)
    if (c != '\r' && c != '\n') out += c;
  return hadEnd ? out + "\r\n" : out;
}

// ---------------------------------------------------------------- analyses

CSimulation* CSimIF::KindObject(int kind) const {
  // Several kinds share an object: 1 and 21 the DC sweep, 4 to 9 the first distortion object, 10
  // and 11 the noise analysis. Kind 16 has no case and gives null, like any number outside the
  // table, so callers have to test the answer.
  switch (kind) {
    case 0:
      return m_op;
    case 1:
    case 21:
      return m_dc;
    case 2:
      return m_ac;
    case 3:
      return m_tran;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
      return m_disto[0];
    case 10:
    case 11:
      return m_noise;
    case 12:
      return m_fourier;
    case 13:
      return m_pz;
    case 14:
      return m_tf;
    case 15:
      return m_dcSens;
    case 17:
      return m_show;
    case 18:
      return m_showmod;
    case 19:
      return m_linearize;
    case 20:
      return m_stepTran;
    case 22:
      return m_stepAC;
    case 23:
      return m_mcOp;
    case 24:
      return m_mcDC;
    case 25:
      return m_mcAC;
    case 26:
      return m_mcTran;
    case 27:
      return m_acSens;
    case 28:
      return m_na;
    case 29:
      return m_largeAC;
    default:
      return nullptr;
  }
}

CSimulation* CSimIF::GetAnalysis(int kind) {
  CSimulation* a = KindObject(kind);
  // This look-up has a lasting effect for kind 21: it turns on nestedResults in the very object
  // that kind 1 also answers.
  if (kind == 21 && a) a->m_outputs.nestedResults = true;
  return a;
}

// Goes through GetAnalysis rather than KindObject, so a request for kind 21 sets the nestedResults
// mark here too.
CResultAnalysis* CSimIF::GetSimulation(int code) {
  CSimulation* a = GetAnalysis(code);
  return a ? a->AsResultAnalysis() : nullptr;
}

namespace {

struct KeywordRow {
  std::string_view keyword;
  CSimulation* analysis;
};

}  // namespace

CString CSimIF::KeywordOfKind(int kind) {
  // Reads the keyword table backwards: the first keyword whose object reports this kind is the
  // answer. The kind is the one the object itself gives through GetKind. Step and Monte Carlo
  // analyses have no keyword in the table.
  for (std::string_view keyword : {"OP", "DC", "SENS", "TF", "AC", "ACSENS", "PZ", "DISTO", "NOISE",
                                   "TRAN", "Four", "SHOW", "SHOWMOD", "NA", "LINEARIZE"})
    if (CSimulation* a = FindSimulationByKeyword(keyword); a && a->GetKind() == kind)
      return CString(keyword);
  return {};
}

CSimulation* CSimIF::FindSimulationByKeyword(std::string_view keyword) {
  // Built anew at each call because the rows point to this interface's own objects. "Network
  // Analysis" is a second name for the object of "NA"; KeywordOfKind only tries the short one.
  const KeywordRow table[] = {{"OP", m_op},
                              {"DC", m_dc},
                              {"SENS", m_dcSens},
                              {"TF", m_tf},
                              {"AC", m_ac},
                              {"ACSENS", m_acSens},
                              {"PZ", m_pz},
                              {"DISTO", m_disto[0]},
                              {"NOISE", m_noise},
                              {"TRAN", m_tran},
                              {"Four", m_fourier},
                              {"SHOW", m_show},
                              {"SHOWMOD", m_showmod},
                              {"NA", m_na},
                              {"Network Analysis", m_na},
                              {"LINEARIZE", m_linearize}};
  for (const auto& row : table)
    if (platform::IEquals(row.keyword, keyword)) return row.analysis;
  return nullptr;
}

CSimulation* CSimIF::FindSimulationByResultTitle(std::string_view title) {
  // Several titles can lead to one object: both transfer curve titles give the DC sweep, and the
  // singular and plural model parameter titles give m_showmod. Step and Monte Carlo runs have
  // titles of their own and are found here, though not by keyword. The whole title must match,
  // apart from case.
  const struct {
    std::string_view title;
    CSimulation* analysis;
  } table[] = {{"D.C. Operating Point Analysis", m_op},
               {"D.C. Transfer Curve analysis", m_dc},
               {"DC Transfer Curve Dual", m_dc},
               {"Sensitivity analysis", m_dcSens},
               {"Transfer Function analysis", m_tf},
               {"A.C. Small Signal analysis", m_ac},
               {"Pole-Zero analysis", m_pz},
               {"Small Signal Distortion Analysis", m_disto[0]},
               {"Noise analysis", m_noise},
               {"Transient analysis", m_tran},
               {"Fourier analysis", m_fourier},
               {"Device Parameter results", m_show},
               {"Model Parameter results", m_showmod},
               {"Model Parameters results", m_showmod},
               {"Network Analysis", m_na},
               {"Linearized Transient", m_linearize},
               {"Parameterized Transient analysis", m_stepTran},
               {"Stepped AC Analysis", m_stepAC},
               {"Monte Carlo Operating Point", m_mcOp},
               {"Monte Carlo D.C.", m_mcDC},
               {"Monte Carlo A.C.", m_mcAC},
               {"Monte Carlo Transient", m_mcTran}};
  for (const auto& row : table)
    if (platform::IEquals(row.title, title)) return row.analysis;
  return nullptr;
}

// Each use defines a setter and a getter for the enabled flag of one member. Distortion and noise
// are written out below the uses because their setters switch more than one object.
#define ZX_ENABLE_PAIR(Name, member)                                           \
  void CSimIF::Set##Name##Enabled(bool on) { member->m_outputs.enabled = on; } \
  bool CSimIF::Get##Name##Enabled() const { return member->m_outputs.enabled; }
ZX_ENABLE_PAIR(Op, m_op)
ZX_ENABLE_PAIR(DC, m_dc)
ZX_ENABLE_PAIR(DCsens, m_dcSens)
ZX_ENABLE_PAIR(TF, m_tf)
ZX_ENABLE_PAIR(AC, m_ac)
ZX_ENABLE_PAIR(ACsens, m_acSens)
ZX_ENABLE_PAIR(LargeAC, m_largeAC)
ZX_ENABLE_PAIR(PZ, m_pz)
ZX_ENABLE_PAIR(Tran, m_tran)
ZX_ENABLE_PAIR(Fourier, m_fourier)
ZX_ENABLE_PAIR(Show, m_show)
ZX_ENABLE_PAIR(Showmod, m_showmod)
ZX_ENABLE_PAIR(NA, m_na)
ZX_ENABLE_PAIR(InstrumentTran, m_instrumentTran)
#undef ZX_ENABLE_PAIR

void CSimIF::SetDistoEnabled(bool on) {
  // The distortion objects are always switched together here, which lets the getter and the checks
  // ask only the first.
  for (CACdisto* d : m_disto) d->m_outputs.enabled = on;
}
bool CSimIF::GetDistoEnabled() const { return m_disto[0]->m_outputs.enabled; }
void CSimIF::SetNoiseEnabled(bool on) {
  m_noise->m_outputs.enabled = on;
  m_noise2->m_outputs.enabled = on;
}
bool CSimIF::GetNoiseEnabled() const { return m_noise->m_outputs.enabled; }

void CSimIF::DisableAllSimulations() {
  // Collected from the members and not from m_listed, since that list leaves out the step, Monte
  // Carlo, large AC, Fourier and instrument objects, the second noise object and all distortion
  // objects but the first.
  std::vector<CSimulation*> all = {m_op,      m_dc,
                                   m_tf,      m_dcSens,
                                   m_acSens,  m_ac,
                                   m_largeAC, m_noise,
                                   m_noise2,  m_pz,
                                   m_tran,    m_stepTran,
                                   m_stepAC,  m_fourier,
                                   m_show,    m_showmod,
                                   m_mcOp,    m_mcDC,
                                   m_mcAC,    m_mcTran,
                                   m_na,      m_instrumentTran};
  all.insert(all.end(), m_disto.begin(), m_disto.end());
  for (CSimulation* a : all) a->m_outputs.enabled = false;
  m_useIC = false;
  m_useNodeset = false;
}

int CSimIF::GetEnabledModeTotal() const {
  int total = 0;
  // Goes over the listed analyses only, so an unlisted object adds nothing of its own to the
  // total.
  for (const CSimulation* a : m_listed) total += a->GetEnabledModeCount();
  return total;
}

bool CSimIF::HasEnabledAnalyses() const {
  // A listed analysis counts as soon as one of its three switches is on, even if its plain run is
  // off.
  return std::any_of(m_listed.begin(), m_listed.end(), [](const CSimulation* a) {
    return a->m_outputs.enabled || a->m_outputs.enableSweep || a->m_outputs.enableMC;
  });
}

bool CSimIF::NeedsACSource() const {
  if (m_ac->m_outputs.enabled || m_stepAC->m_outputs.enabled || m_mcAC->m_outputs.enabled)
    return true;
  if (m_dcSens->m_outputs.enabled) {
    // DC sensitivity asks for an AC source only when its "numsteps" parameter was given; the
    // parameter merely being there is not enough.
    const CValue* steps = m_dcSens->GetParamByName("numsteps");
    if (steps && steps->m_given) return true;
  }
  return m_disto[0]->m_outputs.enabled || m_noise->m_outputs.enabled;
}

int CSimIF::GetRunMode() const {
  // The sweep flag is tested first and wins if both are set. 1 stands for a run that is neither a
  // sweep nor Monte Carlo.
  if (m_sweepRun) return 2;
  if (m_monteCarloRun) return 3;
  return 1;
}

bool CSimIF::AtFirstScenario() const {
  for (std::int32_t counter : m_scenarioCounters)
    if (counter != 0) return false;
  return true;
}

int CSimIF::GetSweepIndexCount() const {
  // The count belongs to the project's current analysis; -1 says that there is no project or no
  // current analysis, and is not to be used as a count.
  CSimulation* current = m_project ? m_project->GetCurrentAnalysis() : nullptr;
  return current ? current->GetSweepIndexCount() : -1;
}

int CSimIF::GetMCIndexCount() const {
  CSimulation* current = m_project ? m_project->GetCurrentAnalysis() : nullptr;
  return current ? current->GetMCIndexCount() : -1;
}

int CSimIF::GetRunIndexCount() const {
  return m_monteCarloRun ? GetMCIndexCount() : GetSweepIndexCount();
}

// ---------------------------------------------------------------- checks and names

bool CSimIF::AllSchematicsTwoPort() const {
  // True needs at least one schematic with a control, and a yes from each of those. Schematics
  // without a control are left out, and if none has one the answer is false, so nothing is claimed
  // about circuits that could not be asked.
  if (!m_project) return false;
  bool anyControl = false;
  for (int i = 0; i < m_project->GetSchematicCount(); ++i) {
    SimIfSchematic* s = m_project->GetSchematic(i);
    Control* control = s ? s->GetControl() : nullptr;
    if (!control) continue;
    anyControl = true;
    if (!TwoPort(control)) return false;
  }
  return anyControl;
}

void CSimIF::CheckAnalyses(int runIndex, Control* control) {
  // Only a run without an index (-1) or the first of a series (0) is checked, so a series of many
  // runs does not repeat the same warnings.
  if (runIndex != -1 && runIndex != 0) return;
  auto on = [](const CSimulation* a) { return a->m_outputs.enabled; };
  const bool twoPort = TwoPort(control);
  const bool xspice = XSpice(control);
  // The operating point and the DC sweep are warned about only when all schematics that can be
  // asked are two-port circuits. The checks that follow go by the one control handed in.
  if (on(m_op) && AllSchematicsTwoPort()) Warn(TwoPortText(kOpTwoPort));
  if (on(m_dc) && AllSchematicsTwoPort()) Warn(TwoPortText(kDcTwoPort));
  if (on(m_dcSens)) {
    if (xspice) Warn(XSpiceText(kSensXSpice));
    if (twoPort) Warn(TwoPortText(kSensTwoPort));
  }
  if (on(m_tf) && twoPort) Warn(TwoPortText(kTfTwoPort));
  if (on(m_acSens) && xspice) Warn(XSpiceText(kAcSensXSpice));
  if (on(m_pz)) {
    if (xspice) Warn(XSpiceText(kPz));
    if (twoPort) Warn(TwoPortText(kPz));
  }
  if (on(m_disto[0])) {
    if (xspice) Warn(XSpiceText(kDistoXSpice));
    if (twoPort) Warn(TwoPortText(kDistoTwoPort));
  }
  if (on(m_noise)) {
    if (xspice) Warn(XSpiceText(kNoise));
    if (twoPort) Warn(TwoPortText(kNoise));
  }
  if (on(m_tran) && twoPort) Warn(TwoPortText(kTran));
  if (on(m_stepTran) && twoPort) Warn(TwoPortText(kTran));
  if (on(m_mcOp) && twoPort) Warn(TwoPortText(kMcOpTwoPort));
  if (on(m_mcDC) && twoPort) Warn(TwoPortText(kMcDcTwoPort));
  if (on(m_mcTran) && twoPort) Warn(TwoPortText(kTran));
}

void CSimIF::CheckAnalysisCircuit(const CSimulation& analysis, Control* control) {
  // Takes one analysis and judges it by its type; unlike CheckAnalyses it looks neither at the
  // enabled flags nor at a run index, and it asks only the given control, for the operating point
  // and DC sweep too.
  const bool twoPort = TwoPort(control);
  const bool xspice = XSpice(control);
  auto is = [&](auto* typed) { return typed != nullptr; };
  // The chain stops at the first type that fits. A class derived from one of those tested would be
  // caught by its base, so a test for it has to stand before the base's. A type not named here
  // gets no warning.
  if (is(dynamic_cast<const COpAnal*>(&analysis))) {
    if (twoPort) Warn(TwoPortText(kOpTwoPort));
  } else if (is(dynamic_cast<const CDCsweep*>(&analysis))) {
    if (twoPort) Warn(TwoPortText(kDcTwoPort));
  } else if (is(dynamic_cast<const CDCsens*>(&analysis))) {
    if (xspice) Warn(XSpiceText(kSensXSpice));
    if (twoPort) Warn(TwoPortText(kSensTwoPort));
  } else if (is(dynamic_cast<const CDCtf*>(&analysis))) {
    if (twoPort) Warn(TwoPortText(kTfTwoPort));
  } else if (is(dynamic_cast<const CACpz*>(&analysis))) {
    if (xspice) Warn(XSpiceText(kPz));
    if (twoPort) Warn(TwoPortText(kPz));
  } else if (is(dynamic_cast<const CACdisto*>(&analysis))) {
    if (xspice) Warn(XSpiceText(kDistoXSpice));
    if (twoPort) Warn(TwoPortText(kDistoTwoPort));
  } else if (is(dynamic_cast<const CACnoise*>(&analysis))) {
    if (xspice) Warn(XSpiceText(kNoise));
    if (twoPort) Warn(TwoPortText(kNoise));
  } else if (is(dynamic_cast<const CTranSweep*>(&analysis))) {
    if (twoPort) Warn(TwoPortText(kTran));
  } else if (is(dynamic_cast<const CACsens*>(&analysis))) {
    if (twoPort) Warn(TwoPortText(kSensTwoPort));
  }
}

CString CSimIF::LookUpElement(std::string_view name) {
  if (!m_project) return {};
  // A netlist project translates names itself, and no schematic is asked.
  if (m_project->IsNetlistProject()) return m_project->TranslateNetlistName(name);
  for (int i = 0; i < m_project->GetSchematicCount(); ++i) {
    SimIfSchematic* s = m_project->GetSchematic(i);
    CString answer =
        calls::Text("GetElementString", s ? s->GetControl() : nullptr, std::string(name));
    // The first schematic with an answer wins, so a name known to two of them is resolved by the
    // earlier one. An empty string at the end means that none knew it.
    if (!answer.empty()) return answer;
  }
  return {};
}

CString CSimIF::GetSpiceElementName(std::string_view name) {
  const std::string_view trimmed = platform::Trim(name);
  if (trimmed.empty()) return {};
  const std::string whole = platform::AsciiLower(trimmed);
  // Looks past the first character for a parenthesis: "I(V1)" is lowered to "i(v1)", leaves "(v1)"
  // and ends in a look-up of "v1", while "R1" leaves "1" and is looked up whole as "r1". The test
  // for an empty name above must come first, because substr(1) needs at least one character.
  std::string_view rest = platform::Trim(std::string_view(whole).substr(1));
  if (rest.empty() || rest.front() != '(') return LookUpElement(whole);
  rest.remove_prefix(1);
  // The opening parenthesis is already gone here. "i()" has left ")" and "i(v1" has left "v1"
  // without its closing mark; both give an empty answer without a look-up.
  if (rest.size() <= 1 || rest.back() != ')') return {};
  rest.remove_suffix(1);
  return LookUpElement(rest);
}

// ---------------------------------------------------------------- project text

CString CSimIF::WriteText() {
  // The analyses come first, then the options, the graph templates and the three output switches.
  // One distortion object stands for its set, and the step, Monte Carlo, large AC and linearize
  // objects are not written as entries of their own.
  CString out = "(SimIF ";
  for (CSimulation* a : std::initializer_list<CSimulation*>{
           m_op, m_dc, m_dcSens, m_tf, m_ac, m_acSens, m_pz, m_disto[0], m_noise, m_tran, m_fourier,
           m_show, m_showmod, m_na})
    out += a->WriteText() + "\r\n";
  out += GetOptionsText();
  // Each template is written with the keyword of its analysis kind, which is empty for a kind that
  // KeywordOfKind does not find. Templates need the graph factory to be turned into text and are
  // left out without it.
  if (m_graphs)
    for (CResultGraphDoc* t : m_templates)
      out += m_graphs->TemplateText(t, KeywordOfKind(m_graphs->KeyOf(t).kind));
  // The switches are written when off as well as when on, so the text states each of them instead
  // of leaving it to a default.
  out += m_outputs.generateWideData ? "(prop generateWideData 1) " : "(prop generateWideData 0) ";
  out += m_outputs.generateDeepData ? "(prop generateDeepData 1) " : "(prop generateDeepData 0) ";
  out += m_outputs.generateCurrents ? "(prop GenerateCurrents 1) " : "(prop GenerateCurrents 0) ";
  return out + ")";
}

CResultProject* CSimIF::GetProject() const {
  return m_project ? m_project->GetResultProject() : nullptr;
}

}  // namespace zantrax
