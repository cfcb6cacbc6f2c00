/*
 * Keeps the settings of one simulation as a list of values and turns them into property text and
 * SPICE control lines. A constructor attaches a table, the descriptor, and sets display flags;
 * BuildParameters must run before there are values to read or set. Lookups go from an id or
 * keyword to a table row, and from there to a place in params, which is shorter than the table
 * when some rows hold no value. Functions in common:: put together nearly all the control lines,
 * reading and changing the analysis, and reaching its owner, through LineView.
 */
#include "skemora/connectivity/simulate.h"

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/connectivity/AnalysisTables.h"

namespace skemora {
namespace {

constexpr std::string_view kEnd = "\r\n";
constexpr std::string_view kSimulateCaption = "skemora_test";

// typeFlags carries the value type together with access bits such as kAnalysisSet, so the type has
// to be masked out before it is compared or stored in a CValue.
int TypeOf(const common::AnalysisParamDef& def) {
  return def.typeFlags & common::kAnalysisTypeMask;
}

bool IsSettable(const common::AnalysisParamDef& def) {
  return (def.typeFlags & common::kAnalysisSet) != 0;
}

// Values end up inside control lines, where a break would end the line early and turn the rest of
// the text into a line of its own. Both setters refuse such a text.
bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// The control's lines: the noise summary is the value itself, the DC sweep has two levels.
constexpr common::LineRules kRules{true, true};

}  // namespace

// ---------------------------------------------------------------- construction

CSimulation::CSimulation() = default;

CSimulation::CSimulation(const common::AnalysisDescriptor* d) : descriptor(d) {}

// params is still empty when Assign runs, so nothing is deleted and the new object gets its own
// copies of the values.
CSimulation::CSimulation(const CSimulation& other) : CElementInList(other) { Assign(other); }

CSimulation::~CSimulation() { DeleteValues(); }

// The list owns its values. It is cleared after the deletes so that no dead pointer is left for
// BuildParameters or a later lookup; deleting a null entry does nothing.
void CSimulation::DeleteValues() {
  for (CValue* v : params) delete v;
  params.clear();
}

// A plain CSimulation can't be cloned, so a caller holding a base pointer has to be ready for
// null.
CElementInList* CSimulation::Clone() const { return nullptr; }

// Makes this a copy of the source, table included: a target of another class afterwards looks up
// its values by the source's ids and keywords. The owner pointer is shared, while the values are
// copied one by one.
void CSimulation::Assign(const CSimulation& source) {
  if (&source == this) return;
  ShowAmplitudePlots = source.ShowAmplitudePlots;
  ShowPhasePlots = source.ShowPhasePlots;
  UpdatedPlots = source.UpdatedPlots;
  owner = source.owner;
  descriptor = source.descriptor;
  enabled = source.enabled;
  reservedFlag = source.reservedFlag;
  isGraphable = source.isGraphable;
  showInternalSignals = source.showInternalSignals;
  ShowText = source.ShowText;
  useCircuitVariables = source.useCircuitVariables;
  hasComplexResults = source.hasComplexResults;
  LogX = source.LogX;
  isAllText = source.isAllText;
  showTransposed = source.showTransposed;
  isMonotonic = source.isMonotonic;
  DisplayGraph = source.DisplayGraph;
  DisplayTable = source.DisplayTable;
  further = source.further;
  nestedResults = source.nestedResults;
  record = source.record;
  for (std::size_t k = 0; k < params.size(); ++k) {
    // A value shared with the source stays the source's.
    if (k < source.params.size() && params[k] == source.params[k]) continue;
    // Sharing is recognised only for the same pointer at the same place in both lists. Whatever
    // else stood here belongs to this object and is freed before the list is refilled.
    delete params[k];
  }
  params.clear();
  // Null entries are copied as null, because dropping them would shift the later values away from
  // their table rows.
  for (const CValue* v : source.params) params.push_back(v ? new CValue(*v) : nullptr);
}

// Replaces the values with the table's defaults, so texts set earlier are lost. Without a
// descriptor the present values stay untouched.
void CSimulation::BuildParameters() {
  if (!descriptor) return;
  DeleteValues();
  for (int p = 0; p < descriptor->paramCount; ++p) {
    if (!descriptor->HasValue(p)) continue;
    // The value remembers its table row p, not its place in params; the two differ once a row
    // without a value has been skipped.
    params.push_back(new CValue(descriptor->paramDefaults[p].defaultText,
                                static_cast<std::uint16_t>(TypeOf(descriptor->paramDefs[p])), p));
  }
}

// Turns a place in params back into a table row by counting the rows that hold a value. If rows 0,
// 2 and 3 hold one and row 1 does not, k = 1 passes row 0, skips row 1 and gives 2. A negative k,
// or one past the last value, gives -1.
int CSimulation::TablePosition(int k) const {
  if (!descriptor || k < 0) return -1;
  for (int p = 0; p < descriptor->paramCount; ++p) {
    if (!descriptor->HasValue(p)) continue;
    if (k-- == 0) return p;
  }
  return -1;
}

// ---------------------------------------------------------------- parameters

CValue* CSimulation::GetParamByID(int id) const {
  // Takes the first row with this id, while the flag readers below take the last. The choice
  // matters when a table repeats an id.
  if (!descriptor) return nullptr;
  return GetValue(descriptor->ValueIndex(descriptor->FirstById(id)));
}

CValue* CSimulation::GetParamByName(std::string_view keyword) const {
  if (!descriptor) return nullptr;
  // A keyword that occurs more than once means its last row, and both setters follow this rule
  // because they look up their target here.
  return GetValue(descriptor->ValueIndex(descriptor->LastByKeyword(keyword)));
}

// Copies the value into the entry but keeps the entry's own type and table row. Returns false,
// with nothing changed, for an unknown keyword or a text with a line break.
bool CSimulation::SetParamByName(std::string_view keyword, const CValue& value) {
  CValue* target = GetParamByName(keyword);
  if (!target || HasLineBreak(value.GetText())) return false;
  // Both are saved first because AssignAll brings in the type and row of the incoming value.
  const std::uint16_t type = target->GetType();
  const int paramIndex = target->GetParamIndex();
  target->AssignAll(value);
  // The entry keeps its table's type: a text names no type for a stepping choice.
  if (target->GetType() != type) {
    // Asked before the type changes; an entry that was not given has no text to set again. The
    // text is copied so that SetText does not read from the value it is changing.
    const bool given = target->IsGiven();
    target->SetType(type);
    if (given) target->SetText(std::string(target->GetText()));
  }
  target->SetParamIndex(paramIndex);
  return true;
}

bool CSimulation::SetParamText(std::string_view keyword, std::string_view text) {
  CValue* target = GetParamByName(keyword);
  if (!target || HasLineBreak(text)) return false;
  target->SetText(text);
  return true;
}

// A flag gives its keyword when it is 1 and nothing otherwise. Numbers lose trailing blanks, and
// other types give their text as it stands. An unknown id and a value that was not given both give
// an empty string.
std::string CSimulation::GetParamText(int id) const {
  if (!descriptor) return {};
  const int p = descriptor->FirstById(id);
  if (p < 0) return {};
  const CValue* v = GetParamByID(id);
  if (!v || !v->IsGiven()) return {};
  switch (v->GetType()) {
    case kTypeFlag:
      return v->GetInteger() == 1 ? std::string(descriptor->paramDefs[p].keyword) : std::string();
    case kTypeInteger:
    case kTypeReal:
    case kTypeComplex:
      return std::string(platform::TrimRight(v->GetText()));
    default:
      return v->GetText();
  }
}

// The leading blank is there even when the parameter is empty, so callers must trim the result
// before testing it for emptiness.
std::string CSimulation::GetParamField(int id) const { return " " + GetParamText(id); }

// The flag's keyword with a leading blank if the flag is on, else empty. An entry of another type
// gives its plain text, without the blank.
std::string CSimulation::GetFlagKeyword(int id) const {
  const int p = descriptor ? descriptor->LastById(id) : -1;
  const CValue* v = p < 0 ? nullptr : GetValue(descriptor->ValueIndex(p));
  if (!v) return {};
  if (v->GetType() != kTypeFlag) return v->GetText();
  if (!v->IsGiven()) return {};
  if (v->GetInteger() == 1 || platform::IEquals(v->GetText(), "true") ||
      platform::IEquals(v->GetText(), "t"))
    return " " + std::string(descriptor->paramDefs[p].keyword);
  return {};
}

bool CSimulation::GetFlagParam(int id) const {
  const int p = descriptor ? descriptor->LastById(id) : -1;
  const CValue* v = p < 0 ? nullptr : GetValue(descriptor->ValueIndex(p));
  if (!v || !v->IsGiven() || v->GetType() != kTypeFlag) return false;
  return v->GetInteger() == 1 || platform::IEquals(v->GetText(), "true");
}

// ---------------------------------------------------------------- texts

std::string CSimulation::TitleText() const {
  // The parenthesis before simulation stays open; WriteText adds the properties and closes it.
  // Overrides have to leave it open too.
  return "(simulation (prop title \"" + std::string(descriptor->name) + "\")";
}

std::string CSimulation::WriteText() const {
  std::string out = descriptor ? TitleText() : std::string();
  if (enabled) out += "(prop enabled true)";
  for (int k = 0; k < GetValueCount(); ++k) {
    const CValue* v = params[k];
    const int p = TablePosition(k);
    // The order of the tests matters: without a descriptor p is -1, so the descriptor is not read.
    // Rows that lack the set bit are left out even when they have been given a value.
    if (!v || !v->IsGiven() || p < 0 || !IsSettable(descriptor->paramDefs[p])) continue;
    out += "(prop \"" + std::string(descriptor->paramDefs[p].keyword) + "\" " +
           v->WriteParseTree() + ")";
  }
  return out + ")";
}

// The line for analyses that need no layout of their own.
std::string CSimulation::GetControlLine() { return common::GenericLine(Lines()); }

// ---------------------------------------------------------------- line pieces

std::string_view CSimulation::LineView::Name() const {
  return a_.descriptor ? a_.descriptor->name : std::string_view();
}

bool CSimulation::LineView::Given(int id) const {
  const CValue* v = a_.GetParamByID(id);
  return v && v->IsGiven();
}

bool CSimulation::LineView::ReadsTrue(int id) const {
  const CValue* v = a_.GetParamByID(id);
  return v && v->IsGiven() && v->GetFlag();
}

// A missing value and one that was not given both read as 0, so a caller that must tell them from
// a real 0 asks Given first.
std::int64_t CSimulation::LineView::Integer(int id) const {
  const CValue* v = a_.GetParamByID(id);
  return v && v->IsGiven() ? v->GetInteger() : 0;
}

// A blank text leaves the value as it was instead of setting it to zero.
void CSimulation::LineView::SetRealFromText(int id, std::string_view text) {
  CValue* v = a_.GetParamByID(id);
  if (!v) return;
  const std::string_view number = platform::TrimLeft(text);
  if (number.empty()) return;
  v->SetRealFromText(number);
}

// The answer is read back from the analysis, so it is false when the id has no entry or the entry
// is not of the flag type.
bool CSimulation::LineView::SetFlagTrue(int id) {
  if (CValue* v = a_.GetParamByID(id)) v->SetFlag(true);
  return a_.GetFlagParam(id);
}

// The same test that WriteText makes, so a line and the written properties agree on which values
// count.
bool CSimulation::LineView::ValueWritten(int k) const {
  const CValue* v = a_.GetValue(k);
  const int p = a_.TablePosition(k);
  return v && v->IsGiven() && p >= 0 && IsSettable(a_.descriptor->paramDefs[p]);
}

int CSimulation::LineView::ValueId(int k) const {
  const int p = a_.TablePosition(k);
  return p < 0 ? -1 : a_.descriptor->paramDefs[p].id;
}

// The owner may put its own form of the name into the line; without an owner the name goes in
// unchanged.
std::string CSimulation::LineView::OutputName(std::string_view name) {
  return a_.owner ? a_.owner->GetOutputNodeName(name) : std::string(name);
}

// The severity is not used: warnings and errors appear in the same kind of message box.
void CSimulation::LineView::Report(std::string_view message, common::LineSeverity) {
  platform::ShowMessage(message, kSimulateCaption, platform::Buttons::Ok);
}

// Asking for a control line can therefore change the owner's state as well as return text.
void CSimulation::LineView::MarkUseIC() {
  if (a_.owner) a_.owner->SetUseIC(true);
}

// ---------------------------------------------------------------- the family

CACPlotAnalysis::CACPlotAnalysis(const CACPlotAnalysis& other)
    : CSimulation(other), dbId_(other.dbId_), degreesId_(other.degreesId_) {
  // The plot flags are copied once more, as the AC classes' copies have always done.
  ShowAmplitudePlots = other.ShowAmplitudePlots;
  ShowPhasePlots = other.ShowPhasePlots;
  UpdatedPlots = other.UpdatedPlots;
}

COpAnal::COpAnal() : CSimulation(&common::kOpDescriptor) {
  showTransposed = true;
  showInternalSignals = true;
  DisplayTable = true;
  DisplayGraph = false;
}

CDCsweep::CDCsweep() : CSimulation(&common::kDcDescriptor) {
  isGraphable = true;
  nestedResults = true;
}

std::string CDCsweep::GetControlLine() { return common::DcSweepLine(Lines(), kRules); }

CDCparamSweep::CDCparamSweep() : CSimulation(&common::kQvDcDescriptor) {
  nestedResults = true;
  DisplayTable = true;
  DisplayGraph = false;
}

// Builds its line here from fields that each bring their leading blank. Name, start, stop and step
// of the first level are all required; if one is missing, a message is shown and no line comes
// back. R1.r, 1, 2 and 0,5 give ".*QV*DC  R1.r 1 2 0,5".
std::string CDCparamSweep::GetControlLine() {
  if (!enabled) return {};
  common::LineSource& s = Lines();
  if (platform::Trim(GetParamField(4)).empty() || !s.Given(1) || !s.Given(2) || !s.Given(3)) {
    s.Report("Some DC Sweep parameters are not specified.", common::LineSeverity::Warning);
    return {};
  }
  std::string line = "." + std::string(descriptor->name) + " ";
  for (int id : {4, 1, 2, 3}) line += GetParamField(id);
  // The name in field 9 alone decides whether there is a second level. A start, stop or step
  // without that name is ignored.
  if (!platform::Trim(GetParamField(9)).empty())
    for (int id : {9, 6, 7, 8}) line += GetParamField(id);
  return line + std::string(kEnd);
}

CDCsens::CDCsens() : CSimulation(&kControlSensDescriptor) {
  showTransposed = true;
  DisplayTable = true;
  useCircuitVariables = false;
  DisplayGraph = false;
}

std::string CDCsens::GetControlLine() { return common::DcSensitivityLine(Lines()); }

CDCtf::CDCtf() : CSimulation(&common::kTfDescriptor) {
  showTransposed = true;
  DisplayTable = true;
  useCircuitVariables = false;
  DisplayGraph = false;
}

std::string CDCtf::GetControlLine() { return common::TransferFunctionLine(Lines()); }

CACsweep::CACsweep() : CACPlotAnalysis(&kControlAcDescriptor, 8, 9) {
  isGraphable = true;
  hasComplexResults = true;
  LogX = true;
}

std::string CACsweep::GetControlLine() { return common::AcSweepLine(Lines()); }

CACsweepLarge::CACsweepLarge() : CACPlotAnalysis(&common::kLargeAcDescriptor, 8, 9) {
  isGraphable = true;
}

std::string CACsweepLarge::GetControlLine() { return common::LargeSignalAcLine(Lines()); }

CACsens::CACsens() : CACPlotAnalysis(&kControlSensDescriptor, 29, 28) {
  isGraphable = true;
  hasComplexResults = true;
  LogX = true;
  useCircuitVariables = false;
}

std::string CACsens::GetControlLine() { return common::AcSensitivityLine(Lines()); }

// CDCsens uses the same table, so the table's name could not tell the two analyses apart in the
// written text.
std::string CACsens::TitleText() const {
  return "(simulation (prop title \"" + std::string(kAcSensitivityTitle) + "\")";
}

CACnoise::CACnoise() : CACPlotAnalysis(&kControlNoiseDescriptor, -1, -1) {
  isGraphable = true;
  showInternalSignals = true;
  LogX = true;
  useCircuitVariables = false;
}

CACnoise::CACnoise(const CACnoise& other)
    : CACPlotAnalysis(other), extraText(other.extraText), extraValue(other.extraValue) {
  // Set after the base copy, which has just taken the source's flag. A copy therefore has complex
  // results even if its source has not.
  hasComplexResults = true;
}

std::string CACnoise::GetControlLine() { return common::NoiseLine(Lines(), kRules); }

CACdisto::CACdisto() : CACPlotAnalysis(&kControlDistoDescriptor, -1, -1) {
  isGraphable = true;
  hasComplexResults = true;
  LogX = true;
}

// Accepts any analysis. extraValue is not known to Assign, so it is copied here when the source is
// also a CACdisto; otherwise the present one stays.
CACdisto& CACdisto::operator=(const CSimulation& other) {
  Assign(other);
  if (const auto* disto = dynamic_cast<const CACdisto*>(&other)) extraValue = disto->extraValue;
  return *this;
}

std::string CACdisto::GetControlLine() { return common::DistortionLine(Lines()); }

CACpz::CACpz() : CSimulation(&common::kPzDescriptor) {
  DisplayTable = true;
  useCircuitVariables = false;
  DisplayGraph = false;
}

std::string CACpz::GetControlLine() { return common::PoleZeroLine(Lines()); }

CTranSweep::CTranSweep() : CSimulation(&kControlTranDescriptor) { isGraphable = true; }

std::string CTranSweep::GetControlLine() {
  std::string line = common::TransientLine(Lines());
  // No transient line means no .LINEARIZE either, for it would then stand alone.
  if (line.empty()) return line;
  const CValue* v = GetParamByID(6);
  const std::string text = v && v->IsGiven() ? v->GetText() : std::string();
  // Only the first letter counts, in either case: "true" and "T" both add the second line.
  if (!text.empty() && (text[0] == 'T' || text[0] == 't')) line += ".LINEARIZE" + std::string(kEnd);
  return line;
}

CFourier::CFourier() : CSimulation(&common::kFourDescriptor) {
  isGraphable = true;
  showInternalSignals = true;
  useCircuitVariables = false;
}

// The constructor above leaves LogX alone, but a copy has it on whatever the source says.
CFourier::CFourier(const CFourier& other) : CSimulation(other) { LogX = true; }

std::string CFourier::GetControlLine() { return common::FourierLine(Lines()); }

std::string CListAnalysis::GetControlLine() { return common::ListLine(Lines()); }

CLinearize::CLinearize() : CListAnalysis(&common::kLinearizeDescriptor) { isGraphable = true; }

CShow::CShow() : CShow(&common::kShowDescriptor) {}

// Lets CShowmod use another table with the same display settings.
CShow::CShow(const common::AnalysisDescriptor* d) : CListAnalysis(d) {
  showInternalSignals = true;
  isAllText = true;
  DisplayTable = true;
  useCircuitVariables = false;
  DisplayGraph = false;
}

CShowmod::CShowmod() : CShow(&common::kShowModDescriptor) {}

CParamTranSweep::CParamTranSweep() : CSimulation(&common::kStepTranDescriptor) {
  isGraphable = true;
  nestedResults = true;
}

std::string CParamTranSweep::GetControlLine() { return common::SteppedTransientLine(Lines()); }

CParamACSweep::CParamACSweep() : CACPlotAnalysis(&common::kStepAcDescriptor, 18, 19) {
  isGraphable = true;
  hasComplexResults = true;
  nestedResults = true;
  LogX = true;
}

std::string CParamACSweep::GetControlLine() { return common::SteppedAcLine(Lines()); }

namespace {
// The four Monte Carlo classes share one table and so one name; their titles are what sets them
// apart when written. As in TitleText, the parenthesis stays open for WriteText.
std::string McTitle(std::string_view title) {
  return "(simulation (prop title \"" + std::string(title) + "\")";
}
}  // namespace

CMonteCarlo_op::CMonteCarlo_op() : CSimulation(&common::kMcDescriptor) { isGraphable = true; }

std::string CMonteCarlo_op::GetControlLine() { return common::MonteCarloOpLine(Lines()); }

std::string CMonteCarlo_op::TitleText() const { return McTitle(kMonteCarloOpTitle); }

CMonteCarlo_dc::CMonteCarlo_dc() : CSimulation(&common::kMcDescriptor) {
  isGraphable = true;
  nestedResults = true;
}

std::string CMonteCarlo_dc::GetControlLine() { return common::MonteCarloDcLine(Lines()); }

std::string CMonteCarlo_dc::TitleText() const { return McTitle(kMonteCarloDcTitle); }

CMonteCarlo_ac::CMonteCarlo_ac() : CACPlotAnalysis(&common::kMcDescriptor, 38, 39) {
  isGraphable = true;
  hasComplexResults = true;
  nestedResults = true;
  LogX = true;
}

std::string CMonteCarlo_ac::GetControlLine() { return common::MonteCarloAcLine(Lines()); }

std::string CMonteCarlo_ac::TitleText() const { return McTitle(kMonteCarloAcTitle); }

CMonteCarlo_tran::CMonteCarlo_tran() : CSimulation(&common::kMcDescriptor) {
  isGraphable = true;
  nestedResults = true;
}

std::string CMonteCarlo_tran::GetControlLine() { return common::MonteCarloTranLine(Lines()); }

std::string CMonteCarlo_tran::TitleText() const { return McTitle(kMonteCarloTranTitle); }

// Its control line has the generic form, with the values following the name: ".NA  dec 1k 1meg 20
// 0 0 use_DB use_Degrees 50" for the defaults.
CNetworkAnalysis::CNetworkAnalysis() : CACPlotAnalysis(&kControlNaDescriptor, -1, -1) {
  isGraphable = true;
  hasComplexResults = true;
  nestedResults = true;
  LogX = true;
}

}  // namespace skemora
