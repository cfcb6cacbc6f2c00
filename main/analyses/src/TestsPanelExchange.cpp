// The output choices of the tests panel's three run pages ("Single Test", "Sweep", "Monte
// Carlo") and the analysis's output settings, each way.
#include "zantrax/analyses/TestsPanelControls.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/core/EntryNumbers.h"
#include "zantrax/core/Formats1.h"

namespace zantrax {
namespace {

TestsPanelControls* g_current = nullptr;

// A "where" list: item 0 keeps the existing graphs, 1 replaces them, 2 adds to them.
struct WhereFlags {
  std::string_view control;
  bool AnalysisOutputSettings::*keep;
  bool AnalysisOutputSettings::*replace;
  bool AnalysisOutputSettings::*add;
};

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

int WhereIndex(const AnalysisOutputSettings& o, const WhereFlags& w) {
  if (o.*w.add) return 2;
  if (o.*w.keep) return 0;
  return 1;
}

}  // namespace

TestsPanelControls* TestsPanelControls::Current() { return g_current; }
void TestsPanelControls::SetCurrent(TestsPanelControls* controls) { g_current = controls; }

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

void CSimulation::StoreDisplayOptions() {
  TestsPanelControls* panel = TestsPanelControls::Current();
  if (!panel) return;
  AnalysisOutputSettings& o = m_outputs;
  for (const BoxFlag& b : kBoxes) o.*b.flag = panel->Checked(b.control);
  for (const WhereFlags& w : kWhere) {
    const int item = panel->ItemIndex(w.control);
    if (item < 0) continue;
    o.*w.keep = item == 0;
    o.*w.replace = item == 1;
    o.*w.add = item == 2;
  }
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
  double intervals = o.histogramIntervals;
  number("LMDSpinEditHistIntervals", intervals);
  if (intervals >= 1 && intervals <= 65535)
    o.histogramIntervals = static_cast<std::uint16_t>(intervals);
  useDefaultHistogramRange = panel->Checked("LMDCheckBoxUseDefHistMinMax");
}

}  // namespace zantrax
