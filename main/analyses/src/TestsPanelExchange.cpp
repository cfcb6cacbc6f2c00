// The tests panel's pages and the analyses, each way: the output choices of the three run
// pages ("Single Test", "Sweep", "Monte Carlo") and each analysis's set-up page.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/Text.h"
#include "zantrax/analyses/TestsPanelControls.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/core/EntryNumbers.h"
#include "zantrax/core/Formats1.h"

namespace zantrax {
namespace {

// Shared by all the pages below and held as a plain pointer: nothing here deletes it, so
// SetCurrent must be given another panel, or null, before the controls it points to go away.
TestsPanelControls* g_current = nullptr;

// A "where" list: item 0 keeps the existing graphs, 1 replaces them, 2 adds to them.
struct WhereFlags {
  // Has to match the control's name on the panel exactly, because it is the only link between a
  // row and its list.
  std::string_view control;
  // The three flags are one choice spread over three fields. StoreDisplayOptions writes them
  // together, so after a stored choice of 0, 1 or 2 exactly one of them is true.
  bool AnalysisOutputSettings::*keep;
  bool AnalysisOutputSettings::*replace;
  bool AnalysisOutputSettings::*add;
};

// Loading and storing both walk this table, so a row added here is exchanged in both directions
// and needs no other code.
constexpr WhereFlags kWhere[] = {
    {"LMDComboBoxWhere", &AnalysisOutputSettings::KeepExisting,
     &AnalysisOutputSettings::ReplaceExisting, &AnalysisOutputSettings::addToExisting},
    {"LMDComboBoxWhereSweep", &AnalysisOutputSettings::KeepExistingSweep,
     &AnalysisOutputSettings::ReplaceExistingSweep, &AnalysisOutputSettings::addToExistingSweep},
    {"LMDComboBoxWhereSweep3D", &AnalysisOutputSettings::KeepExistingSweep3D,
     &AnalysisOutputSettings::ReplaceExistingSweep3D,
     &AnalysisOutputSettings::addToExistingSweep3D},
    {"ComboBoxWhereMC", &AnalysisOutputSettings::KeepExistingMC,
     &AnalysisOutputSettings::ReplaceExistingMC, &AnalysisOutputSettings::addToExistingMC},
    {"ComboBoxWhereMCHist", &AnalysisOutputSettings::KeepExistingMCHist,
     &AnalysisOutputSettings::ReplaceExistingMCHist,
     &AnalysisOutputSettings::addToExistingMCHist},
    {"ComboBoxWhereMC3D", &AnalysisOutputSettings::KeepExistingMC3D,
     &AnalysisOutputSettings::ReplaceExistingMC3D, &AnalysisOutputSettings::addToExistingMC3D},
};

// A check box and the flag it mirrors one to one; unlike a where list, it has no state for no
// choice.
struct BoxFlag {
  std::string_view control;
  bool AnalysisOutputSettings::*flag;
};

constexpr BoxFlag kBoxes[] = {
    {"LMDCheckBoxGraph", &AnalysisOutputSettings::DisplayGraph},
    {"LMDCheckBoxTable", &AnalysisOutputSettings::DisplayTable},
    {"LMDCheckBoxGraphSweep", &AnalysisOutputSettings::DisplayGraphSweep},
    {"LMDCheckBoxTableSweep", &AnalysisOutputSettings::DisplayTableSweep},
    {"LMDCheckBoxGraphSweep3D", &AnalysisOutputSettings::DisplayGraphSweep3D},
    {"LMDCheckBoxGraphMC", &AnalysisOutputSettings::DisplayGraphMC},
    {"LMDCheckBoxTableMC", &AnalysisOutputSettings::DisplayTableMC},
    {"LMDCheckBoxGraphHistogram", &AnalysisOutputSettings::DisplayGraphHistogram},
    {"LMDCheckBoxGraphMC3D", &AnalysisOutputSettings::DisplayGraphMC3D},
};

// The flags can disagree when they come from elsewhere, so the order of the tests decides: add
// wins over keep, and whatever is left counts as replace. With keep and add both true the item is
// 2, and the next store clears keep. The replace flag itself is not read.
int WhereIndex(const AnalysisOutputSettings& o, const WhereFlags& w) {
  if (o.*w.add) return 2;
  if (o.*w.keep) return 0;
  return 1;
}

}  // namespace

TestsPanelControls* TestsPanelControls::Current() { return g_current; }
void TestsPanelControls::SetCurrent(TestsPanelControls* controls) { g_current = controls; }

// Gives the panel only while it shows this very analysis. The set-up pages return on null, which
// keeps one analysis's values from being written into the page of another, or read out of it.
TestsPanelControls* TestsPanelControls::Showing(const CSimulation& analysis) {
  return g_current && g_current->Shows(analysis) ? g_current : nullptr;
}

// Asks for the current panel, not for one showing this analysis. The callers here have checked
// that with Showing first; a call without that check would put this analysis's choices on whatever
// page is up.
void CSimulation::LoadDisplayOptions() {
  TestsPanelControls* panel = TestsPanelControls::Current();
  if (!panel) return;
  AnalysisOutputSettings& o = m_outputs;
  for (const BoxFlag& b : kBoxes) panel->SetChecked(b.control, o.*b.flag);
  for (const WhereFlags& w : kWhere) panel->SetItemIndex(w.control, WhereIndex(o, w));
  // Item 0 "All Available", item 1 "Only Preset".
  panel->SetItemIndex("LMDRadioGroupKeepAll", o.KeepAllPlots ? 0 : 1);
  panel->SetItemIndex("LMDRadioGroupKeepAllSweep", o.KeepAllPlotsSweep ? 0 : 1);
  panel->SetItemIndex("LMDRadioGroupKeepAllMC", o.KeepAllPlotsMC ? 0 : 1);
  panel->SetText("EditHistMinimum", std::string(FormatEngineeringNoSpace(o.histogramMin)));
  panel->SetText("EditHistMaximum", std::string(FormatEngineeringNoSpace(o.histogramMax)));
  panel->SetText("LMDSpinEditHistIntervals", std::to_string(o.histogramIntervals));
  panel->SetChecked("LMDCheckBoxUseDefHistMinMax", useDefaultHistogramRange);
}

// As with loading, the caller must have made sure that the panel shows this analysis, or its
// options are overwritten with those of another.
void CSimulation::StoreDisplayOptions() {
  TestsPanelControls* panel = TestsPanelControls::Current();
  if (!panel) return;
  AnalysisOutputSettings& o = m_outputs;
  for (const BoxFlag& b : kBoxes) o.*b.flag = panel->Checked(b.control);
  for (const WhereFlags& w : kWhere) {
    const int item = panel->ItemIndex(w.control);
    // A list with no item chosen says nothing about the choice, so the three flags stay as they
    // were instead of all turning false.
    if (item < 0) continue;
    o.*w.keep = item == 0;
    o.*w.replace = item == 1;
    o.*w.add = item == 2;
  }
  // Here a group with no item chosen is not skipped: -1 is not 0, so it is stored like item 1.
  o.KeepAllPlots = panel->ItemIndex("LMDRadioGroupKeepAll") == 0 ? 1 : 0;
  o.KeepAllPlotsSweep = panel->ItemIndex("LMDRadioGroupKeepAllSweep") == 0 ? 1 : 0;
  o.KeepAllPlotsMC = panel->ItemIndex("LMDRadioGroupKeepAllMC") == 0;
  // A range or count that is no number leaves the analysis's own.
  auto number = [panel](std::string_view control, double& into) {
    const EntryReading reading = ReadEntryNumber(panel->Text(control), true, true);
    if (reading.value) into = *reading.value;
  };
  number("EditHistMinimum", o.histogramMin);
  number("EditHistMaximum", o.histogramMax);
  // Starts from the count already held, so a text that is no number passes through the range test
  // below as the old count and changes nothing.
  double intervals = o.histogramIntervals;
  number("LMDSpinEditHistIntervals", intervals);
  // The upper bound is the largest value the 16-bit field holds. The cast drops the fraction: 12.7
  // is stored as 12, while 0.5 and 70000 fail the test and leave the old count.
  if (intervals >= 1 && intervals <= 65535)
    o.histogramIntervals = static_cast<std::uint16_t>(intervals);
  useDefaultHistogramRange = panel->Checked("LMDCheckBoxUseDefHistMinMax");
}

// ---------------------------------------------------------------- the set-up pages

namespace {

// The part types as the panel's parts report them. Source lists are filtered by these numbers and
// SweptProperties switches on them, so they must stay equal to the types Parts() returns.
constexpr int kVoltageSource = 2, kResistor = 4, kCapacitor = 5, kCurrentSource = 9,
              kInductor = 10;

// A number as the pages store it: up to 15 significant digits, which read back the same.
std::string NumberText(double value) {
  // The longest text of this format, such as -1.23456789012345e-308, has 22 characters, so 32
  // leave room for the closing zero. Seventeen digits would turn an entry of 0.1 into
  // 0.10000000000000001.
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

// An id the analysis does not have reads as an empty text, so the pages need no test of their own.
std::string TextOf(const CSimulation& a, int id) {
  const CValue* v = a.GetParamByID(id);
  return v ? std::string(v->m_text) : std::string();
}

// Inside the member functions this is called as zantrax::SetText, so that the name is looked up in
// the namespace and a class member of the same name cannot take its place. An unknown id is
// ignored.
void SetText(CSimulation& a, int id, std::string_view text) {
  if (CValue* v = a.GetParamByID(id)) v->SetText(text);
}

// Hands the number over as text in the plain form of NumberText, where StoreSweep sets the real
// itself and gets the engineering form.
void SetReal(CSimulation& a, int id, double value) {
  if (CValue* v = a.GetParamByID(id)) v->SetRealFromText(NumberText(value));
}

// A missing value counts as false; whether the value is marked as given is not asked here, unlike
// in RealValue.
bool FlagOf(const CSimulation& a, int id) {
  const CValue* v = a.GetParamByID(id);
  return v && v->GetFlag();
}

// Sets the flag through its word, where the AC and network pages call SetFlag with the bool.
void SetFlagValue(CSimulation& a, int id, bool flag) {
  if (CValue* v = a.GetParamByID(id)) v->SetFlagFromText(flag ? "TRUE" : "FALSE");
}

// The item of the list equal to the text in any case; -1 for none.
int IndexOf(const std::vector<std::string>& items, std::string_view text) {
  // The first match wins, so with the items "V1" and "v1" a search for "v1" gives 0.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (platform::IEquals(items[i], text)) return static_cast<int>(i);
  return -1;
}

// The DC sweep's property list for the named part, its first item chosen.
void FillSweptProperties(TestsPanelControls& panel, std::string_view part) {
  // A type for which SweptProperties has no entry. A name that is no part, such as "temperature",
  // keeps it and so gets an empty property list.
  int type = 3;
  for (const TestsPanelControls::Part& p : panel.Parts())
    if (platform::IEquals(p.name, part)) {
      type = p.type;
      break;
    }
  const std::vector<std::string> properties = CDCsweep::SweptProperties(type);
  panel.SetItems("LMDComboBoxProperty", properties);
  // An empty list has no item 0 to choose.
  if (!properties.empty()) panel.SetItemIndex("LMDComboBoxProperty", 0);
}

}  // namespace

// An empty answer means that a part of this type cannot be swept, and CDCsweep::LoadToDialog uses
// it that way to leave the part out of the source list. The strings are also the second half of
// the stored name, as in "R1.resistance", so changing one changes what value 4 holds.
std::vector<std::string> CDCsweep::SweptProperties(int partType) {
  switch (partType) {
    case kVoltageSource:
    case kCurrentSource:
      return {"dc"};
    case kResistor:
      return {"resistance"};
    case kInductor:
      return {"inductance"};
    case kCapacitor:
      return {"capacitance"};
    default:
      return {};
  }
}

// For analyses without an override. The overrides below make the Showing test themselves and call
// LoadDisplayOptions directly, so they do not come through here.
void CSimulation::LoadToDialog() {
  if (TestsPanelControls::Showing(*this)) LoadDisplayOptions();
}

void CSimulation::StoreFromDialog() {
  if (TestsPanelControls::Showing(*this)) StoreDisplayOptions();
}

void COpAnal::LoadToDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  LoadDisplayOptions();
  // The box says the opposite of the field: checked means useTransientOP is false. StoreFromDialog
  // negates it again, and the two must be changed together.
  panel->SetChecked("CheckBoxBerkeley", !useTransientOP);
}

void COpAnal::StoreFromDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  StoreDisplayOptions();
  useTransientOP = !panel->Checked("CheckBoxBerkeley");
}

void CTranSweep::LoadToDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  panel->SetValue("TFrameInputOldStartTime", RealOf(1));
  panel->SetValue("FrameInputOldStopTime", RealOf(2));
  // The ids do not follow the order of the page: the step ceiling is value 4 and the linearize
  // time value 3. StoreFromDialog uses the same pairs.
  panel->SetValue("FrameInputOldStepCeiling", RealOf(4));
  panel->SetValue("FrameInputOldLinTime", RealOf(3));
  panel->SetChecked("LMDCheckBoxUIC", FlagOf(*this, 5));
  panel->SetChecked("LMDCheckBoxLinearize", FlagOf(*this, 6));
  LoadDisplayOptions();
}

void CTranSweep::StoreFromDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  // Comes before the Value calls, so that whatever Accept does to the frame's entries is done when
  // they are read.
  panel->Accept("FrameTimeStepsTransient");
  SetParamByID(1, NumberText(panel->Value("TFrameInputOldStartTime")));
  SetParamByID(2, NumberText(panel->Value("FrameInputOldStopTime")));
  SetParamByID(4, NumberText(panel->Value("FrameInputOldStepCeiling")));
  SetParamByID(3, NumberText(panel->Value("FrameInputOldLinTime")));
  SetFlagValue(*this, 5, panel->Checked("LMDCheckBoxUIC"));
  SetFlagValue(*this, 6, panel->Checked("LMDCheckBoxLinearize"));
  StoreDisplayOptions();
}

void CDCsweep::LoadToDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  CString device, parameter;
  // Value 4 is a device and a property joined by a period, as StoreFromDialog writes it. Only the
  // device is used below: FillSweptProperties chooses item 0, which is enough as long as a part
  // type has at most one property.
  SplitAtPeriod(TextOf(*this, 4), device, parameter);
  std::vector<std::string> sources;
  for (const TestsPanelControls::Part& p : panel->Parts())
    if (!SweptProperties(p.type).empty()) sources.push_back(p.name);
  // Added after the parts, so the list is never empty, even for a circuit with nothing to sweep.
  sources.push_back("temperature");
  panel->SetItems("LMDComboBoxSource", sources);
  panel->SetItemIndex("LMDComboBoxSource", IndexOf(sources, device));
  FillSweptProperties(*panel, device);
  panel->SetValue("FrameInputOldDCstart", RealOf(1));
  panel->SetValue("FrameInputOldDCstop", RealOf(2));
  panel->SetValue("FrameInputOldDCstep", RealOf(3));
  LoadDisplayOptions();
}

void CDCsweep::StoreFromDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  // All three frames are accepted before the first value is read or stored.
  for (const char* frame : {"FrameInputOldDCstart", "FrameInputOldDCstop", "FrameInputOldDCstep"})
    panel->Accept(frame);
  std::string name = panel->Text("LMDComboBoxSource");
  const std::string property = panel->Text("LMDComboBoxProperty");
  // R1 with "resistance" is stored as "R1.resistance". A source without a property, such as
  // "temperature", is stored by its name alone, with no period at the end.
  if (!property.empty()) name += "." + property;
  zantrax::SetText(*this, 4, name);
  SetReal(*this, 1, panel->Value("FrameInputOldDCstart"));
  SetReal(*this, 2, panel->Value("FrameInputOldDCstop"));
  SetReal(*this, 3, panel->Value("FrameInputOldDCstep"));
  StoreDisplayOptions();
}

// Changes only what the panel shows; value 4 is not touched. The source list must already hold the
// new name, otherwise no item is chosen.
void CDCsweep::ShowRenamedDevice(std::string_view newName, std::string_view parameter) {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  panel->SetItemIndex("LMDComboBoxSource", IndexOf(panel->Items("LMDComboBoxSource"), newName));
  // The list was made for the old name, which the project no longer holds.
  FillSweptProperties(*panel, newName);
  // Has to follow FillSweptProperties, which replaces the list and chooses its first item, undoing
  // any choice made before it.
  panel->SetItemIndex("LMDComboBoxProperty",
                      IndexOf(panel->Items("LMDComboBoxProperty"), parameter));
}

void CDCsens::LoadToDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  panel->SetText("CBDCSensOutPos", TextOf(*this, 2));
  panel->SetText("CBDCSensOutRef", TextOf(*this, 3));
  LoadDisplayOptions();
}

void CDCsens::StoreFromDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  zantrax::SetText(*this, 3, panel->Text("CBDCSensOutRef"));
  zantrax::SetText(*this, 2, panel->Text("CBDCSensOutPos"));
  StoreDisplayOptions();
}

void CDCtf::LoadToDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  std::vector<std::string> sources;
  for (const TestsPanelControls::Part& p : panel->Parts())
    if (p.type == kVoltageSource || p.type == kCurrentSource) sources.push_back(p.name);
  panel->SetItems("CBTFsrc", sources);
  // Chosen by its place in the list just built, so a stored source that has since left the
  // circuit, or is no longer a source, shows as no choice.
  panel->SetItemIndex("CBTFsrc", IndexOf(sources, TextOf(*this, 4)));
  panel->SetText("CBTFoutPos", TextOf(*this, 1));
  panel->SetText("CBTFoutRef", TextOf(*this, 2));
  LoadDisplayOptions();
}

void CDCtf::StoreFromDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  zantrax::SetText(*this, 4, panel->Text("CBTFsrc"));
  zantrax::SetText(*this, 2, panel->Text("CBTFoutRef"));
  zantrax::SetText(*this, 1, panel->Text("CBTFoutPos"));
  StoreDisplayOptions();
}

// ---- AC analyses.

namespace {
// The noise analysis's and the pole-zero analysis's node values and their boxes.
struct NodeBox {
  // Loading, storing and renaming all go through such pairs, so an id and its box are tied
  // together in one place.
  int id;
  const char* box;
};
constexpr NodeBox kNoiseNodes[] = {{1, "CBNoiseOutPos"}, {2, "CBNoiseOutRef"}};
// Not in the order of the ids: the positive input box is value 2 and its reference value 1, while
// the output pair runs 3, 4.
constexpr NodeBox kPzNodes[] = {{2, "ComboBoxPZInPos"},
                                {1, "ComboBoxPZInRef"},
                                {3, "ComboBoxPZOutPos"},
                                {4, "ComboBoxPZOutRef"}};
constexpr NodeBox kSensNodes[] = {{2, "CBSensOutPos"}, {3, "CBSensOutRef"}};

// The ids of an analysis's sweep values, and its frame.
struct SweepIds {
  // The constants below fill these by position, with the step size before the points. In kAcSweep
  // the step size is therefore value 17 and the points are value 6.
  int start, stop, type, stepSize, points;
  // Matters only when storing: StoreSweep calls SetReal for true and SetIntegerFromText for false,
  // while LoadSweep reads both kinds alike. The network analysis sets it too.
  bool realPoints;  // the AC sensitivity keeps its points as a real value
  const char* frame;
};
constexpr SweepIds kAcSweep{4, 5, 7, 17, 6, false, "FrameFrequencySweepAC"};
constexpr SweepIds kAcSensSweep{10, 11, 27, 32, 12, true, "FrameFrequencySweepACsens"};
constexpr SweepIds kNoiseSweep{4, 5, 11, 12, 6, false, "FrameFrequencySweepNoise"};
constexpr SweepIds kDistoSweep{4, 5, 8, 9, 6, false, "FrameFrequencySweepDisto"};

// A value that is not marked as given reads as 0, even if it still holds a number.
double RealValue(const CSimulation& a, int id) {
  const CValue* v = a.GetParamByID(id);
  return v && v->m_given ? v->GetDouble() : 0.0;
}

void LoadSweep(CSimulation& a, TestsPanelControls& panel, const SweepIds& ids) {
  TestsPanelControls::FrequencySweep sweep;
  sweep.start = RealValue(a, ids.start);
  sweep.stop = RealValue(a, ids.stop);
  sweep.type = TextOf(a, ids.type);
  sweep.stepSize = RealValue(a, ids.stepSize);
  const CValue* points = a.GetParamByID(ids.points);
  // Cut toward zero, so a stored 10.9 shows as 10 steps; a count that is missing or not given
  // shows as 0.
  sweep.steps = points && points->m_given ? std::trunc(points->GetDouble()) : 0.0;
  panel.SetFrequencySweep(ids.frame, sweep);
}

void StoreSweep(CSimulation& a, TestsPanelControls& panel, const SweepIds& ids) {
  // The frame is read once into a copy, and all five values are stored from that.
  const TestsPanelControls::FrequencySweep sweep = panel.TakeFrequencySweep(ids.frame);
  // Set as reals, whose texts are the engineering form a deck reads ("1Meg").
  for (const auto& [id, value] : {std::pair{ids.start, sweep.start}, std::pair{ids.stop, sweep.stop},
                                  std::pair{ids.stepSize, sweep.stepSize}})
    if (CValue* v = a.GetParamByID(id)) v->SetReal(value);
  zantrax::SetText(a, ids.type, sweep.type);
  // The cast to a whole number comes before the text is made, because std::to_string of a double
  // would write 10 as "10.000000".
  if (CValue* v = a.GetParamByID(ids.points)) {
    if (ids.realPoints)
      v->SetReal(sweep.steps);
    else
      v->SetIntegerFromText(std::to_string(static_cast<long long>(sweep.steps)));
  }
}

// These flags are found by keyword instead of by id. A keyword the analysis does not have reads as
// false here and is ignored by SetKeywordFlag.
bool KeywordFlag(CSimulation& a, const char* keyword) {
  const CValue* v = a.GetParamByName(keyword);
  return v && v->GetFlag();
}

void SetKeywordFlag(CSimulation& a, const char* keyword, bool flag) {
  if (CValue* v = a.GetParamByName(keyword)) v->SetFlag(flag);
}
}  // namespace

void CACsweep::LoadToDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  LoadSweep(*this, *panel, kAcSweep);
  panel->SetChecked("CheckBoxPhaseRight", FlagOf(*this, 14));
  LoadDisplayOptions();
}

void CACsweep::StoreFromDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  StoreSweep(*this, *panel, kAcSweep);
  if (CValue* v = GetParamByID(14)) v->SetFlag(panel->Checked("CheckBoxPhaseRight"));
  StoreDisplayOptions();
}

void CACsens::LoadToDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  for (const NodeBox& n : kSensNodes) panel->SetText(n.box, TextOf(*this, n.id));
  LoadSweep(*this, *panel, kAcSensSweep);
  LoadDisplayOptions();
}

void CACsens::StoreFromDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  StoreSweep(*this, *panel, kAcSensSweep);
  for (const NodeBox& n : kSensNodes) zantrax::SetText(*this, n.id, panel->Text(n.box));
  StoreDisplayOptions();
}

// Each node is tried on its own, so a name used by both the output and its reference is handled in
// both. The panel need not show the analysis for the values to be renamed.
void CACsens::ReplaceNodeName(std::string_view oldName, std::string_view newName) {
  for (const NodeBox& n : kSensNodes) ShowRenamedValue(n.id, n.box, oldName, newName);
}

void CACnoise::LoadToDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  std::vector<std::string> sources;
  for (const TestsPanelControls::Part& p : panel->Parts())
    if (p.type == kVoltageSource || p.type == kCurrentSource) sources.push_back(p.name);
  panel->SetItems("CBNoiseSrc", sources);
  for (const NodeBox& n : kNoiseNodes) panel->SetText(n.box, TextOf(*this, n.id));
  // Follows SetItems, since the index counts in the list just built.
  panel->SetItemIndex("CBNoiseSrc", IndexOf(sources, TextOf(*this, 3)));
  LoadSweep(*this, *panel, kNoiseSweep);
  panel->SetChecked("LMDCheckBoxPtsPerSum", FlagOf(*this, 7));
  LoadDisplayOptions();
}

void CACnoise::StoreFromDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  StoreSweep(*this, *panel, kNoiseSweep);
  if (CValue* v = GetParamByID(7)) v->SetFlag(panel->Checked("LMDCheckBoxPtsPerSum"));
  zantrax::SetText(*this, 3, panel->Text("CBNoiseSrc"));
  for (const NodeBox& n : kNoiseNodes) zantrax::SetText(*this, n.id, panel->Text(n.box));
  StoreDisplayOptions();
}

void CACnoise::ReplaceNodeName(std::string_view oldName, std::string_view newName) {
  for (const NodeBox& n : kNoiseNodes) ShowRenamedValue(n.id, n.box, oldName, newName);
}

// A part and a node can bear the same name, so the source, value 3, is kept out of kNoiseNodes and
// renamed only here; renaming a node cannot change it.
void CACnoise::ReplaceDeviceName(std::string_view oldName, std::string_view newName) {
  ShowRenamedValue(3, "CBNoiseSrc", oldName, newName);
}

void CACdisto::LoadToDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  LoadSweep(*this, *panel, kDistoSweep);
  const CValue* ratio = GetParamByID(7);
  // The given mark is the check box itself. The text is shown even when the mark is off, so a
  // ratio switched off earlier is there again when the box is checked.
  const bool given = ratio && ratio->m_given;
  panel->SetChecked("CheckBoxF2overF1", given);
  panel->SetText("EditF2overF1", ratio ? std::string(ratio->m_text) : std::string());
  panel->SetEnabled("EditF2overF1", given);
  panel->SetEnabled("LabelF2overF1", given);
  LoadDisplayOptions();
}

void CACdisto::StoreFromDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  StoreSweep(*this, *panel, kDistoSweep);
  if (CValue* ratio = GetParamByID(7)) {
    // Only a checked box stores the entry. With 0.9 held and the box cleared, the value is no
    // longer given but still reads "0.9" on the next load.
    if (panel->Checked("CheckBoxF2overF1"))
      ratio->SetRealFromText(panel->Text("EditF2overF1"));
    else
      ratio->m_given = false;  // the text stays
  }
  StoreDisplayOptions();
}

void CACpz::LoadToDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  for (const NodeBox& n : kPzNodes) panel->SetText(n.box, TextOf(*this, n.id));
  // One of three is shown, the first set in the order pol, zer, pz; StoreFromDialog sets exactly
  // one, in the same order of items.
  if (KeywordFlag(*this, "pol"))
    panel->SetItemIndex("RadioGroupPZOutput", 0);
  else if (KeywordFlag(*this, "zer"))
    panel->SetItemIndex("RadioGroupPZOutput", 1);
  else if (KeywordFlag(*this, "pz"))
    panel->SetItemIndex("RadioGroupPZOutput", 2);
  // Two separate tests, so if both flags were set the second would decide and item 1 would show.
  if (KeywordFlag(*this, "vol")) panel->SetItemIndex("RadioGroupPZtype", 0);
  if (KeywordFlag(*this, "cur")) panel->SetItemIndex("RadioGroupPZtype", 1);
  LoadDisplayOptions();
}

void CACpz::StoreFromDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  for (const NodeBox& n : kPzNodes) zantrax::SetText(*this, n.id, panel->Text(n.box));
  const int output = panel->ItemIndex("RadioGroupPZOutput");
  // With no item chosen the three flags stay. Otherwise all are written, so the old choice is
  // cleared: item 1 gives pol false, zer true, pz false.
  if (output >= 0 && output <= 2) {
    SetKeywordFlag(*this, "pol", output == 0);
    SetKeywordFlag(*this, "zer", output == 1);
    SetKeywordFlag(*this, "pz", output == 2);
  }
  const int type = panel->ItemIndex("RadioGroupPZtype");
  if (type == 0 || type == 1) {
    SetKeywordFlag(*this, "vol", type == 0);
    SetKeywordFlag(*this, "cur", type == 1);
  }
  StoreDisplayOptions();
}

void CACpz::ReplaceNodeName(std::string_view oldName, std::string_view newName) {
  for (const NodeBox& n : kPzNodes) ShowRenamedValue(n.id, n.box, oldName, newName);
}

// ---- The network analysis.

namespace {
// The step size is value 13 and the points value 12, so the last two ids run downward.
constexpr SweepIds kNaSweep{5, 6, 11, 13, 12, true, "FrameFrequencySweepNA"};
// FillNetworkNodeCombos tells the boxes apart by the id: odd ones are positive, even ones are
// references. A pair added here has to keep to that.
constexpr NodeBox kNaNodes[] = {{1, "ComboBoxNAPos1"},
                                {2, "ComboBoxNARef1"},
                                {3, "ComboBoxNAPos2"},
                                {4, "ComboBoxNARef2"}};

// The item index kept as the value's text; -1 for none.
int IndexValue(const CSimulation& a, int id) {
  const std::string text = TextOf(a, id);
  // Digits only, because std::atoi would turn a text that is no number into 0 and so choose the
  // first item. "2" gives 2; "-1", " 2" and "1.0" give -1.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::atoi(text.c_str());
}

void SetGivenFlag(CSimulation& a, int id, bool flag) {
  if (CValue* v = a.GetParamByID(id)) v->SetFlag(flag);
}
}  // namespace

// Reads values 1 to 4 by the ids of the network analysis, so it is meant to be called on one,
// although it belongs to the base class.
void CSimulation::FillNetworkNodeCombos() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  const std::vector<std::string> nodes = panel->Nodes();
  // Ground last in the positive boxes and first in the reference boxes, as on the other pages.
  std::vector<std::string> positive = nodes, reference{"0"};
  // With the nodes "in" and "out", the positive boxes list in, out, 0 and the reference boxes 0,
  // in, out.
  positive.push_back("0");
  reference.insert(reference.end(), nodes.begin(), nodes.end());
  for (const NodeBox& n : kNaNodes) {
    panel->SetItems(n.box, n.id % 2 ? positive : reference);
    // Set after the items, so that the stored node is what the box shows in the end, whatever
    // replacing the list did to its text.
    panel->SetText(n.box, TextOf(*this, n.id));
  }
}

void CNetworkAnalysis::LoadToDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  // Item 1 stands for a true flag. Storing tests for 1, so a group with no item chosen is stored
  // as false.
  panel->SetItemIndex("LMDRadioNASource1", FlagOf(*this, 24) ? 1 : 0);
  panel->SetItemIndex("LMDRadioNASource2", FlagOf(*this, 25) ? 1 : 0);
  FillNetworkNodeCombos();
  std::vector<std::string> sources;
  for (const TestsPanelControls::Part& p : panel->Parts())
    if (p.type == kVoltageSource || p.type == kCurrentSource) sources.push_back(p.name);
  panel->SetItems("ComboBoxNASource1", sources);
  panel->SetItems("ComboBoxNASource2", sources);
  // The stored name goes in as text and is not looked up in the list, unlike the source of CDCtf.
  panel->SetText("ComboBoxNASource1", TextOf(*this, 22));
  panel->SetText("ComboBoxNASource2", TextOf(*this, 23));
  panel->SetText("EditZ0", TextOf(*this, 18));
  panel->SetChecked("CheckBoxNAUsePort2", FlagOf(*this, 15));
  panel->SetItemIndex("RadioGroupNAGraphType", IndexValue(*this, 17));
  panel->SetItemIndex("RadioGroupNAParameterSet", IndexValue(*this, 16));
  panel->SetChecked("CheckBoxDegrees", FlagOf(*this, 21));
  panel->SetChecked("CheckBoxDb", FlagOf(*this, 20));
  LoadSweep(*this, *panel, kNaSweep);
  LoadDisplayOptions();
}

void CNetworkAnalysis::StoreFromDialog() {
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (!panel) return;
  // Set and parsed, so that the number a run reads is the text shown.
  zantrax::SetText(*this, 18, panel->Text("EditZ0"));
  SetGivenFlag(*this, 24, panel->ItemIndex("LMDRadioNASource1") == 1);
  SetGivenFlag(*this, 25, panel->ItemIndex("LMDRadioNASource2") == 1);
  zantrax::SetText(*this, 22, panel->Text("ComboBoxNASource1"));
  zantrax::SetText(*this, 23, panel->Text("ComboBoxNASource2"));
  for (const NodeBox& n : kNaNodes) zantrax::SetText(*this, n.id, panel->Text(n.box));
  SetGivenFlag(*this, 15, panel->Checked("CheckBoxNAUsePort2"));
  SetGivenFlag(*this, 20, panel->Checked("CheckBoxDb"));
  SetGivenFlag(*this, 21, panel->Checked("CheckBoxDegrees"));
  for (const auto& [id, control] :
       {std::pair{16, "RadioGroupNAParameterSet"}, std::pair{17, "RadioGroupNAGraphType"}}) {
    const int index = panel->ItemIndex(control);
    // An index of -1 is not stored, so the earlier choice stays. Item 2 is stored as "2", the form
    // IndexValue reads back.
    if (index >= 0) zantrax::SetText(*this, id, std::to_string(index));
  }
  StoreSweep(*this, *panel, kNaSweep);
  StoreDisplayOptions();
}

// A renamed value shown in its combo box, when the panel shows the analysis.
void CSimulation::ShowRenamedValue(int id, std::string_view control, std::string_view oldName,
                                   std::string_view newName) {
  // Done before the panel is looked at, so the analysis follows the rename even when its page is
  // not up; the box is touched only if the value did change. Its list must already hold the new
  // name, or no item is chosen.
  const bool renamed = RenameValue(id, oldName, newName);
  TestsPanelControls* panel = TestsPanelControls::Showing(*this);
  if (renamed && panel)
    panel->SetItemIndex(control, IndexOf(panel->Items(control), newName));
}

}  // namespace zantrax
