/*
 * Holds the state of one circuit analysis and turns it into two texts: the control line for the
 * simulation engine and a "(simulation ...)" block that can be read back. A descriptor table lists
 * the parameters, and params holds values for the rows that carry one, in table order, so a lookup
 * goes from id or keyword to row and from row to value index. BuildParameters fills params; until
 * it has run, lookups find no value. Derived constructors choose the table and adjust the output
 * settings, and most GetControlLine overrides hand Lines() to a builder in common. The operating
 * point and the instruments' transient also affect each other through the owner.
 */
#include "MonteCarloRun.h"
#include "SweepRun.h"
#include "common/AnalysisTables.h"
#include "common/SexprTokens.h"
#include "platform/Assert.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zantrax {
namespace {

constexpr std::string_view kEnd = "\r\n";

bool IsFalseText(std::string_view text) { return platform::IEquals(text, "false"); }

// typeFlags packs the value type together with marks such as kAnalysisSet, so the type has to be
// masked out before it is stored in or compared with m_type.
int TypeOf(const common::AnalysisParamDef& def) {
  return def.typeFlags & common::kAnalysisTypeMask;
}

bool IsSettable(const common::AnalysisParamDef& def) {
  return (def.typeFlags & common::kAnalysisSet) != 0;
}

// A histogram bound in the block's "%6.3e" form, or with every digit where that form would
// round the number the user gave.
std::string HistogramBoundText(double value) {
  std::string text = platform::FormatC("%6.3e", value);
  // Reading the short form back shows whether it lost anything: 0.5 gives "5.000e-01", which
  // parses to 0.5 and stays, while 1.23456 gives "1.235e+00", which parses to 1.235 and is
  // replaced. Seventeen significant digits are enough to restore a double exactly.
  if (platform::ParseDouble(text) != value) text = platform::FormatC("%.17g", value);
  return text;
}

}  // namespace

// ---------------------------------------------------------------- construction

CSimulation::CSimulation() {
  // These are the start settings for the whole family. The other constructors delegate here first,
  // so a derived constructor needs to set only what differs. The histogram starts as ten intervals
  // from 0 to 1, each 0.1 wide.
  AnalysisOutputSettings& o = m_outputs;
  o.UniqueSignalColors = true;
  o.ShowAmplitudePlots = true;
  o.ShowPhasePlots = false;
  o.UpdatedPlots = true;
  o.ShowText = true;
  o.useCircuitVariables = true;
  o.isMonotonic = true;
  o.DisplayGraph = true;
  o.KeepAllPlots = 1;
  o.ReplaceExisting = true;
  o.KeepAllPlotsSweep = 1;
  o.ReplaceExistingSweep = true;
  o.ReplaceExistingSweep3D = true;
  o.KeepAllPlotsMC = true;
  o.ReplaceExistingMC = true;
  o.ReplaceExistingMCHist = true;
  o.ReplaceExistingMC3D = true;
  o.histogramIntervals = 10;
  o.histogramMin = 0.0;
  o.histogramMax = 1.0;
}

CSimulation::CSimulation(const common::AnalysisDescriptor* d) : CSimulation() { descriptor = d; }

// The default constructor runs first because Assign leaves the two 3-D display choices alone: a
// copy starts with the default for them, not with the source's choice.
CSimulation::CSimulation(const CSimulation& other) : CSimulation() { Assign(other); }

// The object owns its values and holds one reference to each array handed to it through
// SetSweepArray or SetMonteCarloArray; all of these end here.
CSimulation::~CSimulation() {
  DeleteValues();
  if (sweepArray) sweepArray->Release();
  if (mcArray) mcArray->Release();
}

// The list is cleared after its elements are deleted, so no dangling pointers stay behind when
// Assign goes on to refill it.
void CSimulation::DeleteValues() {
  for (CValue* v : params) DeleteElement(v);
  params.Clear();
}

CElementInList* CSimulation::Clone() const {
  // Only the classes of the family can be copied.
  ZX_ASSERT(false);
  return nullptr;
}

CSimulation& CSimulation::operator=(const CSimulation& other) {
  Assign(other);
  return *this;
}

// Makes this analysis match the source, with deep copies of the values. The sweep and Monte Carlo
// arrays are not taken over: this object keeps its own, since a plain pointer copy would lead to
// one reference being released twice.
void CSimulation::Assign(const CSimulation& source) {
  // Without this test, assigning an object to itself would delete the very values that are about
  // to be copied.
  if (&source == this) return;
  // Everything the block of flags holds is copied except the two 3-D display choices.
  const bool sweep3D = m_outputs.DisplayGraphSweep3D, mc3D = m_outputs.DisplayGraphMC3D;
  m_outputs = source.m_outputs;
  m_outputs.DisplayGraphSweep3D = sweep3D;
  m_outputs.DisplayGraphMC3D = mc3D;
  owner = source.owner;
  descriptor = source.descriptor;
  latestResult = source.latestResult;
  isGraphable = source.isGraphable;
  swap3DAxes = source.swap3DAxes;
  perRunInstrumentSignals = source.perRunInstrumentSignals;
  DeleteValues();
  // A null entry is copied as null, not skipped, because a value's position in the list is what
  // ties it to its table row.
  for (CValue* v : source.params) params.Add(v ? new CValue(*v) : nullptr);
}

// Appends one value for each table row that carries one, in table order; TablePosition and the
// lookups rely on that order. It does not empty the list first, so it expects params to be empty:
// a second call would add a second set behind the first.
void CSimulation::BuildParameters() {
  if (!descriptor) return;
  for (int p = 0; p < descriptor->paramCount; ++p) {
    if (!descriptor->HasValue(p)) continue;
    auto* value = new CValue;
    value->m_type = TypeOf(descriptor->paramDefs[p]);
    value->m_paramIndex = p;
    value->SetText(descriptor->paramDefaults[p].defaultText);
    params.Add(value);
  }
}

// Puts the table's default texts back into the existing values. The values stay in place, so
// pointers to them remain valid, and the output settings are not touched.
void CSimulation::ResetParameters() {
  if (!descriptor) return;
  for (int k = 0; k < params.Count(); ++k) {
    CValue* v = params.Get(k);
    const int p = TablePosition(k);
    if (v && p >= 0) v->SetText(descriptor->paramDefaults[p].defaultText);
  }
}

// Empties the texts of the values that a user can set, without going back to the defaults. Values
// whose rows lack the kAnalysisSet mark keep their text.
void CSimulation::ClearSettableParameters() {
  if (!descriptor) return;
  for (int k = 0; k < params.Count(); ++k) {
    CValue* v = params.Get(k);
    const int p = TablePosition(k);
    if (v && p >= 0 && IsSettable(descriptor->paramDefs[p])) v->SetText("");
  }
}

void CSimulation::ResetPlotFlags() {
  m_outputs.ShowAmplitudePlots = true;
  m_outputs.ShowPhasePlots = false;
  m_outputs.UpdatedPlots = true;
}

// Takes over the caller's reference without adding one, and releases the array held before.
// Passing the array already held changes nothing, and null just drops the current one.
void CSimulation::SetSweepArray(TScenarioArray* array) {
  if (sweepArray && sweepArray != array) sweepArray->Release();
  sweepArray = array;
}

void CSimulation::SetMonteCarloArray(TScenarioArray* array) {
  if (mcArray && mcArray != array) mcArray->Release();
  mcArray = array;
}

void CSimulation::BindDistributions(const SchematicByTitle& find) {
  for (TScenarioArray* array : {mcArray, sweepArray})
    if (array) array->BindCircuits(find);
}

// Counts how many of the plain, sweep and Monte Carlo modes are on, so the result runs from 0 to
// 3.
int CSimulation::GetEnabledModeCount() const {
  return (m_outputs.enabled ? 1 : 0) + (m_outputs.enableSweep ? 1 : 0) +
         (m_outputs.enableMC ? 1 : 0);
}

// ---------------------------------------------------------------- parameters

int CSimulation::TablePosition(int k) const {
  // Turns a value index into a table row by counting the rows that carry a value. If row 0 has
  // none and rows 1 and 2 do, then k = 1 skips row 0, drops to 0 at row 1 and returns 2. An index
  // outside the table's values, or a missing descriptor, gives -1.
  if (!descriptor || k < 0) return -1;
  for (int p = 0; p < descriptor->paramCount; ++p) {
    if (!descriptor->HasValue(p)) continue;
    if (k-- == 0) return p;
  }
  return -1;
}

// Finds the value through the first row with this id. On failure the result is null and
// *valueIndex is -1; the index is set before any return, so a caller can read it in either case.
CValue* CSimulation::GetParamByID(int id, int* valueIndex) const {
  if (valueIndex) *valueIndex = -1;
  if (!descriptor) return nullptr;
  const int p = descriptor->FirstById(id);
  // Rows without a value have no place in params, and params may still be shorter than the table
  // if BuildParameters has not run, so both ends of the range are checked.
  const int k = p < 0 ? -1 : descriptor->ValueIndex(p);
  if (k < 0 || k >= params.Count()) return nullptr;
  if (valueIndex) *valueIndex = k;
  return params.Get(k);
}

// Where several rows share a keyword the last one is used, while SetParamByKeyword goes to the
// first.
CValue* CSimulation::GetParamByName(std::string_view keyword) {
  if (!descriptor) return nullptr;
  const int k = descriptor->ValueIndex(descriptor->LastByKeyword(keyword));
  return k >= 0 && k < params.Count() ? params.Get(k) : nullptr;
}

void CSimulation::SetParamByName(std::string_view keyword, const CValue& value) {
  const int p = descriptor ? descriptor->LastByKeyword(keyword) : -1;
  CValue* val = GetParamByName(keyword);
  ZX_ASSERT(val);
  if (!val || p < 0) return;
  // AssignAll can bring along the type of the given value, but the table decides the type of this
  // slot, so the type is put right afterwards and a given value is read again from its text.
  val->AssignAll(value);
  const int type = TypeOf(descriptor->paramDefs[p]);
  if (val->m_type != type) {
    // Read back as text, the value says "real" or nothing for a type the text has no name for.
    const bool given = val->m_given;
    val->m_type = type;
    if (given) val->SetText(val->m_text);
  }
}

// A result of true means that the id is in the table. It does not promise a stored value, because
// SetParamAt passes over a row that has no value slot and no output switch.
bool CSimulation::SetParamByID(int id, std::string_view text) {
  const int p = descriptor ? descriptor->FirstById(id) : -1;
  if (p < 0) {
    ZX_ASSERT(false);
    return false;
  }
  SetParamAt(p, text);
  return true;
}

bool CSimulation::SetParamByKeyword(std::string_view keyword, std::string_view text) {
  const int p = descriptor ? descriptor->FirstByKeyword(keyword) : -1;
  if (p < 0) {
    ZX_ASSERT(false);
    return false;
  }
  SetParamAt(p, text);
  return true;
}

// Sends the text either to an output setting or to the row's value. The output rows are tested
// first, so "enable", "graph", "table" and ids 101 and 102 never reach params. The callers make
// sure that the descriptor exists and that p is a valid row.
void CSimulation::SetParamAt(int p, std::string_view text) {
  const common::AnalysisParamDef& def = descriptor->paramDefs[p];
  // Anything except "false" counts as on, including "0" and an empty text.
  const bool on = !IsFalseText(text);
  if (platform::IEquals(def.keyword, "enable")) {
    m_outputs.enabled = on;
  } else if (def.id == 101) {
    m_outputs.DisplayGraph = on;
  } else if (def.id == 102) {
    m_outputs.DisplayTable = on;
  } else if (platform::IEquals(def.keyword, "graph")) {
    m_outputs.DisplayGraph = on;
  } else if (platform::IEquals(def.keyword, "table")) {
    m_outputs.DisplayTable = on;
  } else if (const int k = descriptor->ValueIndex(p);
             k >= 0 && k < params.Count() && params.Get(k)) {
    CValue* v = params.Get(k);
    if (TypeOf(def) & common::kAnalysisFlag)
      v->SetFlag(on);
    else
      v->SetText(text);
  }
}

// Gives the text of a value as a control line would show it: a flag that is on becomes its
// keyword, numbers lose trailing blanks, and other types come back unchanged. A value that was not
// given yields an empty text.
CString CSimulation::GetParamText(int id) const {
  const bool found = descriptor && descriptor->FirstById(id) >= 0;
  ZX_ASSERT(found);
  if (!found) return {};
  const CValue* v = GetParamByID(id);
  if (!v || !v->m_given) return {};
  switch (v->m_type) {
    case kTypeFlag:
      if (v->m_integer == 1)
        return CString(descriptor->paramDefs[descriptor->FirstById(id)].keyword);
      return {};
    case kTypeInteger:
    case kTypeReal:
    case kTypeComplex:
      return CString(platform::TrimRight(v->m_text));
    default:
      return v->m_text;
  }
}

// The leading blank separates the field from what stands before it and is there even when the
// value is empty. Commas become decimal points, so "1,5" gives " 1.5".
CString CSimulation::GetParamField(int id) const {
  CString text = GetParamText(id);
  text.Replace(',', '.');
  return " " + text;
}

// Uses the last row with this id, where GetParamByID uses the first, so the two can reach
// different values when an id occurs twice.
CString CSimulation::GetFlagKeyword(int id) const {
  const int p = descriptor ? descriptor->LastById(id) : -1;
  const int k = p < 0 ? -1 : descriptor->ValueIndex(p);
  const CValue* v = k >= 0 && k < params.Count() ? params.Get(k) : nullptr;
  if (!v) return {};
  // A value that is not a flag returns its raw text, without a leading blank and before the test
  // for being given.
  if (v->m_type != kTypeFlag) return v->m_text;
  if (!v->m_given) return {};
  if (v->m_integer == 1 || platform::IEquals(v->m_text, "true") ||
      platform::IEquals(v->m_text, "t"))
    return " " + CString(descriptor->paramDefs[p].keyword);
  return {};
}

// Answers for the last row with this id, as GetFlagKeyword does. A value that is missing, not
// given or not of the flag type reads as false.
bool CSimulation::GetFlagParam(int id) const {
  const int p = descriptor ? descriptor->LastById(id) : -1;
  const int k = p < 0 ? -1 : descriptor->ValueIndex(p);
  const CValue* v = k >= 0 && k < params.Count() ? params.Get(k) : nullptr;
  if (!v || !v->m_given || v->m_type != kTypeFlag) return false;
  return v->m_integer == 1 || platform::IEquals(v->m_text, "true");
}

// A missing value and a given zero both come back as 0.0; a caller that has to tell them apart
// must check m_given itself, as CTranSweep::GetControlLine does.
double CSimulation::RealOf(int id) const {
  const CValue* v = GetParamByID(id);
  return v && v->m_given ? v->GetDouble() : 0.0;
}

double CSimulation::FrequencyOf(int id, std::string_view fallback) const {
  const CValue* v = GetParamByID(id);
  CValue number;
  // The view points into the temporary text returned by GetParamField, which lives until this
  // whole statement ends. Moving the view into a variable of its own would leave it dangling
  // before the number is read.
  number.SetRealFromText(v && v->m_given ? std::string_view(GetParamField(id)) : fallback);
  return number.m_given ? number.m_real : 0.0;
}

// Splits at the first period only: "X1.R1.w" gives "X1" and "R1.w". Without a period, after is
// left untouched, so callers pass it in empty.
void CSimulation::SplitAtPeriod(std::string_view text, CString& before, CString& after) {
  const std::size_t at = text.find('.');
  if (at == std::string_view::npos) {
    before = text;
    return;
  }
  before = text.substr(0, at);
  after = text.substr(at + 1);
}

// Replaces the text only when the whole value equals the old name, ignoring case, and reports
// whether it did. A name that is just part of the value is left alone.
bool CSimulation::RenameValue(int id, std::string_view oldName, std::string_view newName) {
  CValue* v = GetParamByID(id);
  if (!v || !platform::IEquals(v->m_text, oldName)) return false;
  v->SetText(newName);
  return true;
}

// By default an analysis refers to no device or node; the classes whose parameters hold such names
// override these.
void CSimulation::ReplaceDeviceName(std::string_view, std::string_view) {}
void CSimulation::ReplaceNodeName(std::string_view, std::string_view) {}

// ---------------------------------------------------------------- texts

CString CSimulation::GetControlLine() { return common::GenericLine(Lines()); }

// Builds the block in a fixed order: title, mode switches, parameters, display flags, histogram
// and 3-D styles, then the arrays. It is not a pure read, since it also updates the values'
// m_arrayIndex and the arrays' role marks.
CString CSimulation::WriteText() {
  ZX_ASSERT(descriptor);
  if (!descriptor) return {};
  // The two sensitivities share a table; the AC one is titled apart so each reads back into
  // its own analysis.
  std::string_view title = descriptor->name;
  if (IsACAnalysis() && platform::IEquals(title, "sens")) title = "ACSENS";
  const AnalysisOutputSettings& o = m_outputs;
  CString out = "(simulation (prop title " + common::QuoteString(title) + ")";
  if (o.enabled) out += "(prop enabled true)";
  if (o.enableMC) out += "(prop enableMC true)";
  if (o.enableSweep) out += "(prop enableSweep true)";
  for (int k = 0; k < params.Count(); ++k) {
    CValue* v = params.Get(k);
    const int p = TablePosition(k);
    // Only values that were given and that a user can set are written; the others leave no entry
    // in the block.
    if (!v || !v->m_given || p < 0 || !IsSettable(descriptor->paramDefs[p])) continue;
    // The value's own place in params is recorded before the value writes itself.
    v->m_arrayIndex = static_cast<std::int16_t>(k);
    out += "(prop " + CString(descriptor->paramDefs[p].keyword) + " " + v->WriteParseTree() + ")";
  }
  const struct {
    const char* name;
    bool on;
  } flags[] = {
      {"addToExisting", o.addToExisting},
      {"addToExistingMC", o.addToExistingMC},
      {"addToExistingMC3D", o.addToExistingMC3D},
      {"addToExistingMCHist", o.addToExistingMCHist},
      {"addToExistingSweep", o.addToExistingSweep},
      {"addToExistingSweep3D", o.addToExistingSweep3D},
      {"DisplayGraph", o.DisplayGraph},
      {"DisplayGraphMC", o.DisplayGraphMC},
      {"DisplayGraphMC3D", o.DisplayGraphMC3D},
      {"DisplayGraphHistogram", o.DisplayGraphHistogram},
      {"DisplayGraphSweep", o.DisplayGraphSweep},
      {"DisplayGraphSweep3D", o.DisplayGraphSweep3D},
      {"DisplayPolarGraph", o.DisplayPolarGraph},
      {"DisplaySmithGraph", o.DisplaySmithGraph},
      {"DisplayTable", o.DisplayTable},
      {"DisplayTableMC", o.DisplayTableMC},
      {"DisplayTableSweep", o.DisplayTableSweep},
      {"KeepAllPlots", o.KeepAllPlots != 0},
      {"KeepAllPlotsMC", o.KeepAllPlotsMC},
      {"KeepAllPlotsSweep", o.KeepAllPlotsSweep != 0},
      {"KeepExisting", o.KeepExisting},
      {"KeepExistingMC", o.KeepExistingMC},
      {"KeepExistingMC3D", o.KeepExistingMC3D},
      {"KeepExistingMCHist", o.KeepExistingMCHist},
      {"KeepExistingSweep", o.KeepExistingSweep},
      {"KeepExistingSweep3D", o.KeepExistingSweep3D},
      {"LogX", o.LogX},
      {"ReplaceExisting", o.ReplaceExisting},
      {"ReplaceExistingMC", o.ReplaceExistingMC},
      {"ReplaceExistingMC3D", o.ReplaceExistingMC3D},
      {"ReplaceExistingMCHist", o.ReplaceExistingMCHist},
      {"ReplaceExistingSweep", o.ReplaceExistingSweep},
      {"ReplaceExistingSweep3D", o.ReplaceExistingSweep3D},
      {"ShowAmplitudePlots", o.ShowAmplitudePlots},
      {"ShowPhasePlots", o.ShowPhasePlots},
      {"ShowText", o.ShowText},
      {"UniqueSignalColors", o.UniqueSignalColors},
      {"UpdatedPlots", o.UpdatedPlots},
      {"hasComplexResults", o.hasComplexResults},
      {"isAllText", o.isAllText},
      {"isMonotonic", o.isMonotonic},
      {"isScalar", o.isScalar},
      {"showInternalSignals", o.showInternalSignals},
      {"showTransposed", o.showTransposed},
      {"nestedResults", o.nestedResults},
      {"useCircuitVariables", o.useCircuitVariables},
  };
  // A flag that is off is left out rather than written as 0, so in this text a missing entry
  // stands for off.
  for (const auto& f : flags)
    if (f.on) out.AppendFormat("(prop %s 1) ", f.name);
  out += "(prop histogramMax " + HistogramBoundText(o.histogramMax) + ") (prop histogramMin " +
         HistogramBoundText(o.histogramMin) + ") ";
  // The braces turn the settings into the int that %i expects, and the compiler would reject a
  // conversion that could lose digits.
  out += platform::FormatC("(prop histogramIntervals %i) (prop mcStyle3d %i) ",
                           int{o.histogramIntervals}, int{o.mcStyle3d});
  out += platform::FormatC("(prop sweepStyle3d %i) ", int{o.sweepStyle3d});
  if (sweepArray) {
    // Each array is marked with its role just before it is written, so marks left from an earlier
    // use cannot put it in the wrong role.
    sweepArray->isSweepArray = true;
    sweepArray->isMCArray = false;
    out += sweepArray->WriteText();
  }
  if (mcArray) {
    mcArray->isMCArray = true;
    mcArray->isSweepArray = false;
    out += mcArray->WriteText();
  }
  out += ")";
  return out;
}

// ---------------------------------------------------------------- line pieces

std::string_view CSimulation::LineView::Name() const {
  return a_.descriptor ? a_.descriptor->name : std::string_view();
}

bool CSimulation::LineView::Given(int id) const {
  const CValue* v = a_.GetParamByID(id);
  return v && v->m_given;
}

bool CSimulation::LineView::ReadsTrue(int id) const {
  const CValue* v = a_.GetParamByID(id);
  return v && v->GetFlag();
}

// A value that was not given reads as 0, the same as a given zero; Given tells them apart.
std::int64_t CSimulation::LineView::Integer(int id) const {
  const CValue* v = a_.GetParamByID(id);
  return v && v->m_given ? v->GetInteger() : 0;
}

void CSimulation::LineView::SetRealFromText(int id, std::string_view text) {
  if (CValue* v = a_.GetParamByID(id)) v->SetRealFromText(text);
}

// The answer is read back from the stored value rather than assumed, so an analysis that has no
// value for this id answers false.
bool CSimulation::LineView::SetFlagTrue(int id) {
  if (CValue* v = a_.GetParamByID(id)) v->SetFlag(true);
  return a_.GetFlagParam(id);
}

// Applies the same test as WriteText: the value must be given and its row settable.
bool CSimulation::LineView::ValueWritten(int k) const {
  const CValue* v = a_.GetValue(k);
  const int p = a_.TablePosition(k);
  return v && v->m_given && p >= 0 && IsSettable(a_.descriptor->paramDefs[p]);
}

int CSimulation::LineView::ValueId(int k) const {
  const int p = a_.TablePosition(k);
  return p < 0 ? -1 : a_.descriptor->paramDefs[p].id;
}

// Without an owner there is nothing to translate the name, so it is used as it stands.
std::string CSimulation::LineView::OutputName(std::string_view name) {
  return a_.owner ? std::string(a_.owner->GetSpiceElementName(name)) : std::string(name);
}

void CSimulation::LineView::Report(std::string_view message, common::LineSeverity severity) {
  if (severity == common::LineSeverity::Warning)
    platform::ShowMessage(message, "Warning", platform::Buttons::Ok, platform::Icon::Warning);
  else
    platform::ShowMessage(message, "Error", platform::Buttons::Ok, platform::Icon::Error);
}

void CSimulation::LineView::MarkUseIC() {
  ZX_ASSERT(a_.owner);
  if (a_.owner) a_.owner->SetUseIC(true);
}

// Looks the start time up by keyword because ids belong to the single table. An analysis without a
// "tstart" row starts at 0.
double CSimulation::ResultView::GetStartTime() const {
  if (const common::AnalysisDescriptor* d = a_.GetDescriptor())
    for (const common::AnalysisParamDef& def : d->Defs())
      if (def.keyword == "tstart") return a_.RealOf(def.id);
  return 0.0;
}

CResultAnalysis* CSimulation::ResultView::Clone() const {
  // The downcast relies on every Clone override returning a CSimulation. The base Clone returns
  // null, which is passed on here.
  auto* copy = static_cast<CSimulation*>(a_.Clone());
  return copy ? copy->AsResultAnalysis() : nullptr;
}

// ---------------------------------------------------------------- the family

namespace {
constexpr common::LineRules kRules{};

int NotCalled() {
  // Nothing in the program asks this query of these classes.
  ZX_ASSERT(false);
  return 0;
}
}  // namespace

int CACPlotAnalysis::ReservedQuery() { return NotCalled(); }

// Rebuilding the parameters also returns the plot choices to amplitude without phase, so settings
// that must survive have to be applied after this call.
void CACPlotSweep::BuildParameters() {
  CSimulation::BuildParameters();
  ResetPlotFlags();
}

// An operating point is a single set of values, not a curve, so it is shown as a transposed table
// with the graph turned off.
COpAnal::COpAnal() : CSimulation(&common::kOpDescriptor) {
  isGraphable = false;
  m_outputs.isScalar = true;
  m_outputs.showTransposed = true;
  m_outputs.showInternalSignals = true;
  m_outputs.DisplayTable = true;
  m_outputs.DisplayGraph = false;
}

COpAnal::COpAnal(const COpAnal& other) : CSimulation(other), useTransientOP(other.useTransientOP) {}

int COpAnal::ReservedQuery() { return NotCalled(); }

// Asking for the line also switches the instruments' transient on or off, since that run can stand
// in for .OP. The transient must be enabled before its line is built, because its GetControlLine
// looks at that switch. Its table choice then follows this analysis and its graph is turned off.
CString COpAnal::GetControlLine() {
  CSimulation* transient = owner ? owner->GetInstrumentTransient() : nullptr;
  if (!useTransientOP) {
    if (transient) transient->m_outputs.enabled = false;
    return ".OP" + CString(kEnd);
  }
  ZX_ASSERT(transient);
  if (!transient) return {};
  transient->m_outputs.enabled = true;
  CString line = transient->GetControlLine();
  transient->m_outputs.DisplayTable = m_outputs.DisplayTable;
  transient->m_outputs.DisplayGraph = false;
  return line;
}

CDCsweep::CDCsweep() : CSimulation(&common::kDcDescriptor) { m_outputs.nestedResults = true; }

int CDCsweep::ReservedQuery() { return NotCalled(); }

CString CDCsweep::GetControlLine() { return common::DcSweepLine(Lines(), kRules); }

// Value 4 may hold a device alone or a device with a parameter, and only the device part is
// compared and replaced. Renaming R1 to R2 turns "R1.tc" into "R2.tc", and a plain "R1" into "R2".
void CDCsweep::ReplaceDeviceName(std::string_view oldName, std::string_view newName) {
  CValue* v = GetParamByID(4);
  if (!v) return;
  CString device, parameter;
  SplitAtPeriod(v->m_text, device, parameter);
  if (!platform::IEquals(device, oldName)) return;
  CString renamed(newName);
  if (!parameter.empty()) renamed += "." + parameter;
  v->SetText(renamed);
  ShowRenamedDevice(newName, parameter);
}

CACsweep::CACsweep() : CACPlotSweep(&common::kAcDescriptor) {
  m_outputs.hasComplexResults = true;
  m_outputs.LogX = true;
}

CString CACsweep::GetControlLine() { return common::AcSweepLine(Lines()); }

CTranSweep::CTranSweep() : CSimulation(&common::kTranDescriptor) {}

bool CTranSweep::IsLinearized() const {
  const CValue* v = GetParamByID(6);
  return v && v->GetFlag();
}

bool CTranSweep::HasFourier() const {
  const CValue* v = GetParamByID(9);
  return v && v->GetFlag();
}

int CTranSweep::ReservedQuery() { return NotCalled(); }

CString CTranSweep::GetControlLine() {
  // A stop time at or below zero makes the engine's open-ended run, which the instruments'
  // transient alone asks for: the user's transient would run on without end.
  const CValue* stop = GetParamByID(2);
  // RealOf gives 0 for a stop time that was never entered, so m_given has to be checked as well,
  // or an empty field would be reported as a zero stop time. A refused transient returns an empty
  // line.
  if (m_outputs.enabled && stop && stop->m_given && RealOf(2) <= 0 &&
      !(owner && owner->GetInstrumentTransient() == this)) {
    platform::ShowMessage(
        "Stop time must be above zero for transient analysis.  Use 'Set Up Simulations' to fix.",
        "Error", platform::Buttons::Ok, platform::Icon::Error);
    return {};
  }
  return common::TransientLine(Lines());
}

CACdisto::CACdisto() : CACPlotSweep(&common::kDistoDescriptor) {
  m_outputs.hasComplexResults = true;
  m_outputs.LogX = true;
}

// The source may be any analysis of the family, so the cast is checked: extraFlag is copied from
// another CACdisto and otherwise keeps its present value.
CSimulation& CACdisto::operator=(const CSimulation& other) {
  Assign(other);
  if (const auto* disto = dynamic_cast<const CACdisto*>(&other)) extraFlag = disto->extraFlag;
  return *this;
}

CString CACdisto::GetControlLine() { return common::DistortionLine(Lines()); }

CACnoise::CACnoise() : CACPlotSweep(&common::kNoiseDescriptor) {
  m_outputs.useCircuitVariables = false;
  m_outputs.showInternalSignals = true;
  m_outputs.LogX = true;
}

CACnoise::CACnoise(const CACnoise& other) : CACPlotSweep(other), extraText(other.extraText) {
  // This has to come after the base copy, which overwrites the whole block of settings. A copy
  // therefore has it on whatever its source says; CFourier's copy constructor treats LogX the same
  // way.
  m_outputs.hasComplexResults = true;
}

CString CACnoise::GetControlLine() { return common::NoiseLine(Lines(), kRules); }

CFourier::CFourier() : CSimulation(&common::kFourDescriptor) {
  m_outputs.useCircuitVariables = false;
  m_outputs.showInternalSignals = true;
}

CFourier::CFourier(const CFourier& other) : CSimulation(other) { m_outputs.LogX = true; }

CString CFourier::GetControlLine() { return common::FourierLine(Lines()); }

CACpz::CACpz() : CSimulation(&common::kPzDescriptor) {
  isGraphable = false;
  m_outputs.isScalar = true;
  m_outputs.hasComplexResults = true;
  m_outputs.useCircuitVariables = false;
  m_outputs.DisplayTable = true;
  m_outputs.DisplayGraph = false;
}

int CACpz::ReservedQuery() { return NotCalled(); }

CString CACpz::GetControlLine() { return common::PoleZeroLine(Lines()); }

CDCtf::CDCtf() : CSimulation(&common::kTfDescriptor) {
  isGraphable = false;
  m_outputs.isScalar = true;
  m_outputs.useCircuitVariables = false;
  m_outputs.showTransposed = true;
  m_outputs.DisplayTable = true;
  m_outputs.DisplayGraph = false;
}

int CDCtf::ReservedQuery() { return NotCalled(); }

void CDCtf::ReplaceDeviceName(std::string_view oldName, std::string_view newName) {
  ShowRenamedValue(4, "CBTFsrc", oldName, newName);
}

// The output is taken between two nodes, held in values 1 and 2. Both are tried, since the renamed
// node may be either of them.
void CDCtf::ReplaceNodeName(std::string_view oldName, std::string_view newName) {
  ShowRenamedValue(1, "CBTFoutPos", oldName, newName);
  ShowRenamedValue(2, "CBTFoutRef", oldName, newName);
}

CString CDCtf::GetControlLine() { return common::TransferFunctionLine(Lines()); }

CDCsens::CDCsens() : CSimulation(&common::kSensDescriptor) {
  isGraphable = false;
  m_outputs.isScalar = true;
  m_outputs.useCircuitVariables = false;
  m_outputs.showTransposed = true;
  m_outputs.DisplayTable = true;
  m_outputs.DisplayGraph = false;
}

void CDCsens::ReplaceNodeName(std::string_view oldName, std::string_view newName) {
  ShowRenamedValue(2, "CBDCSensOutPos", oldName, newName);
  ShowRenamedValue(3, "CBDCSensOutRef", oldName, newName);
}

CString CDCsens::GetControlLine() { return common::DcSensitivityLine(Lines()); }

CShow::CShow() : CShow(&common::kShowDescriptor) {}

// Shared by CShow and CShowmod, which differ here only in their table. The results are text, so
// they go to the table and not to a graph.
CShow::CShow(const common::AnalysisDescriptor* d) : CSimulation(d) {
  isGraphable = false;
  m_outputs.isScalar = true;
  m_outputs.useCircuitVariables = false;
  m_outputs.showInternalSignals = true;
  m_outputs.isAllText = true;
  m_outputs.DisplayTable = true;
  m_outputs.DisplayGraph = false;
}

CString CShow::GetControlLine() { return common::ListLine(Lines()); }

CShowmod::CShowmod() : CShow(&common::kShowModDescriptor) {}

CACsens::CACsens() : CACPlotAnalysis(&common::kSensDescriptor) {
  m_outputs.hasComplexResults = true;
  m_outputs.useCircuitVariables = false;
  m_outputs.LogX = true;
}

CString CACsens::GetControlLine() { return common::AcSensitivityLine(Lines()); }

CNetworkAnalysis::CNetworkAnalysis() : CACPlotAnalysis(&common::kNaDescriptor) {
  m_outputs.hasComplexResults = true;
  // Its graph shows the network parameters built from its runs, not the circuit's signals.
  m_outputs.useCircuitVariables = false;
  m_outputs.nestedResults = true;
  m_outputs.LogX = true;
}

CACsweepLarge::CACsweepLarge() : CACPlotSweep(&common::kLargeAcDescriptor) {}

CString CACsweepLarge::GetControlLine() { return common::LargeSignalAcLine(Lines()); }

CLinearize::CLinearize() : CSimulation(&common::kLinearizeDescriptor) {}

CParamTranSweep::CParamTranSweep() : CSimulation(&common::kStepTranDescriptor) {
  m_outputs.nestedResults = true;
}

int CParamTranSweep::ReservedQuery() { return NotCalled(); }

CString CParamTranSweep::GetControlLine() { return common::SteppedTransientLine(Lines()); }

CParamACSweep::CParamACSweep() : CACPlotSweep(&common::kStepAcDescriptor) {
  m_outputs.hasComplexResults = true;
  m_outputs.nestedResults = true;
  m_outputs.LogX = true;
}

CString CParamACSweep::GetControlLine() { return common::SteppedAcLine(Lines()); }

// The four Monte Carlo classes share one parameter table; what sets them apart here is their line
// builder and output settings. The operating point is the one without nested results, as its runs
// yield no curve each.
CMonteCarlo_op::CMonteCarlo_op() : CSimulation(&common::kMcDescriptor) {}

int CMonteCarlo_op::ReservedQuery() { return NotCalled(); }

CString CMonteCarlo_op::GetControlLine() { return common::MonteCarloOpLine(Lines()); }

CMonteCarlo_dc::CMonteCarlo_dc() : CSimulation(&common::kMcDescriptor) {
  m_outputs.nestedResults = true;
}

int CMonteCarlo_dc::ReservedQuery() { return NotCalled(); }

CString CMonteCarlo_dc::GetControlLine() { return common::MonteCarloDcLine(Lines()); }

CMonteCarlo_ac::CMonteCarlo_ac() : CACPlotSweep(&common::kMcDescriptor) {
  m_outputs.hasComplexResults = true;
  m_outputs.nestedResults = true;
  m_outputs.LogX = true;
}

CString CMonteCarlo_ac::GetControlLine() { return common::MonteCarloAcLine(Lines()); }

CMonteCarlo_tran::CMonteCarlo_tran() : CSimulation(&common::kMcDescriptor) {
  m_outputs.nestedResults = true;
}

int CMonteCarlo_tran::ReservedQuery() { return NotCalled(); }

CString CMonteCarlo_tran::GetControlLine() { return common::MonteCarloTranLine(Lines()); }

}  // namespace zantrax
