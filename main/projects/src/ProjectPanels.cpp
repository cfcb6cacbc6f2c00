// The project's side panels: the circuit values listing, the tests panel's analysis check
// boxes and the instrument frames.
#include <array>

#include "platform/Text.h"
#include "zantrax/core/CValue.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/ProjectPanels.h"
#include "zantrax/projects/SchematicControl.h"

namespace zantrax {
namespace {

// Moves project state into the side panels and back. FillCircuitValues writes name and value rows
// through GridFill, then takes the current parameter from the finished grid. ShowAnalysisSelection
// and TakeAnalysisSelection are mirror images over one table that pairs an analysis kind with its
// check boxes, so a new analysis needs only a row there. The instrument methods copy settings
// between model and frame, and do nothing while the project has no form.
constexpr std::array<AnalysisBoxes, 13> kAnalysisBoxes = {{
    {3, "CheckBoxTran", "CheckBoxTranSweep", "CheckBoxTranMC"},
    {0, "CheckBoxOp", "CheckBoxOpSweep", "CheckBoxOpMC"},
    {21, "CheckBoxDC", "CheckBoxDCsweep", "CheckBoxDCmc"},
    {15, "CheckBoxDCsens", "CheckBoxDCsensSweep", "CheckBoxDCsensMC"},
    {14, "CheckBoxTF", "CheckBoxTFSweep", "CheckBoxTFMC"},
    {2, "CheckBoxAC", "CheckBoxACsweep", "CheckBoxACMC"},
    {4, "CheckBoxDisto", "CheckBoxDistoSweep", "CheckBoxDistoMC"},
    {10, "CheckBoxNoise", "CheckBoxNoiseSweep", "CheckBoxNoiseMC"},
    {13, "CheckBoxPZ", "CheckBoxPZSweep", "CheckBoxPZMC"},
    {27, "CheckBoxACsens", "CheckBoxACsensSweep", "CheckBoxACsensMC"},
    {17, "CheckBoxShow", "CheckBoxShowSweep", "CheckBoxShowMC"},
    {18, "CheckBoxShowMod", "CheckBoxShowModSweep", "CheckBoxShowModMC"},
    {28, "CheckBoxNetworkAnalysis", "", ""},
}};

constexpr int kRowHeight = 20;

// Appends rows below the grid's spare row.
class GridFill {
 public:
  // The grid starts with one spare row, which the first Add fills.
  explicit GridFill(ValuesGrid& grid) : m_grid(grid) { m_grid.SetRowCount(1); }
  // Writes into the spare row and then grows the grid by one, so the row being written already
  // exists: after two calls m_rows is 2 and the grid has 3 rows. A null value writes the name cell
  // only.
  void Add(std::string_view name, const std::string_view* value) {
    m_grid.SetCell(0, m_rows, name);
    if (value) m_grid.SetCell(1, m_rows, *value);
    ++m_rows;
    m_grid.SetRowCount(m_rows + 1);
  }
  void Add(std::string_view name, std::string_view value) { Add(name, &value); }
  // Drops the spare row; with nothing listed the one row left is emptied, so no row of an
  // earlier listing stays to be selected and edited.
  void Finish() {
    if (m_rows == 0) {
      m_grid.SetCell(0, 0, "");
      m_grid.SetCell(1, 0, "");
    }
    // The grid keeps at least one row. Three listed rows give a height of 3 * 20 + 2 = 62.
    const int rows = m_rows > 0 ? m_rows : 1;
    m_grid.SetRowCount(rows);
    m_grid.SetHeight(rows * kRowHeight + 2);
  }

 private:
  ValuesGrid& m_grid;
  int m_rows = 0;
};

}  // namespace

std::span<const AnalysisBoxes> AnalysisBoxTable() { return kAnalysisBoxes; }

// Refills only when the panel last showed another project or force is set, so changes within the
// same project need force. The panel has three levels of detail: all input parameters, only the
// primary one of a part, or, with neither option on, the principal ones. Show-all wins when both
// options are on.
void CCircuitProject::FillCircuitValues(bool force) {
  CircuitValuesPanel* panel = ProjectsContext::Get().circuitValuesPanel;
  if (!panel || (panel->m_project == this && !force)) return;
  panel->m_project = this;
  const bool all = panel->ctlShowAll();
  const bool few = !all && panel->ctlShowFew();
  ValuesGrid& grid = panel->StringGrid1();

  if (GetProjectForm()) {
    GridFill fill(grid);
    bool first = true;
    for (const auto& [key, ref] : m_partRefs) {
      CCktDoc* doc = ref.m_schematic;
      // Parts whose schematic has no open form are left out, as there is no control to ask about
      // them.
      SchematicControl* c = doc && doc->GetSchematicForm() ? doc->Ctl() : nullptr;
      if (!c || !*c) continue;
      doc->SelectCircuit();
      const CString& part = ref.m_refName;
      const bool primary = c->HasPrimaryParam(part) != 0;
      const CString model = c->GetModelName(part);
      if (!model.empty() && !IsInActiveSession()) {
        fill.Add(part + ".model", model);
        // The edit box takes the first model or primary value listed. A model name is shown
        // read-only; the plain parameter rows further down never claim the box.
        if (first) {
          first = false;
          panel->SetEditValueText(model);
          panel->SetEditValueReadOnly(true);
        }
      }
      if (!few) {
        PartParameters params;
        GetPartParameters(part, params);
        for (std::size_t i = 0; i < params.names.size(); ++i) {
          // Output parameters are never listed; of the inputs, those that aren't principal appear
          // only with show-all.
          if (!params.input[i] || !(all || params.principal[i])) continue;
          const std::optional<CValue>& v = params.values[i];
          const std::string_view text = v ? std::string_view(v->m_text) : std::string_view();
          // A parameter without a value still gets its row, with a null pointer instead of a text.
          // The view points into params, which outlives the call.
          fill.Add(part + "." + params.names[i], v ? &text : nullptr);
        }
      } else if (primary) {
        doc->SelectCircuit();
        const CString value = c->GetPrimaryParamValue(part);
        fill.Add(part + "." + c->GetPrimaryParamName(part), value);
        if (first) {
          first = false;
          panel->SetEditValueText(value);
        }
      }
    }
    std::vector<CString> models;
    GetProcessModelNames(models);
    // Process model parameters follow the parts even in the short listing, filtered by the same
    // input and principal test.
    for (const CString& model : models) {
      ModelParameters params;
      GetModelParameters(model, params);
      for (std::size_t i = 0; i < params.names.size(); ++i) {
        if (!params.input[i] || !(all || params.principal[i])) continue;
        const std::optional<CValue>& v = params.values[i];
        const std::string_view text = v ? std::string_view(v->m_text) : std::string_view();
        fill.Add(model + "." + params.names[i], v ? &text : nullptr);
      }
    }
    if (all) {
      std::vector<CString> names;
      std::vector<CValue> values;
      GetGlobalVariables(names, values);
      for (std::size_t i = 0; i < names.size(); ++i) fill.Add(names[i], values[i].m_text);
    }
    fill.Finish();

    panel->m_paramValue = CValue(grid.Cell(1, 0), kTypeReal, -1).GetDouble();
    const std::string name = grid.Cell(0, grid.Row());
    panel->m_paramName = name;
    panel->SetParamNameText(name);
    // The name splits at its first dot: "R1.tc" gives part "R1" and parameter "tc". A name with no
    // dot, or with one in front, stays whole as the parameter name.
    if (const std::size_t dot = name.find('.'); dot != std::string::npos && dot > 0) {
      panel->m_partName = name.substr(0, dot);
      panel->m_paramName = name.substr(dot + 1);
    }
  }
  panel->StringGrid1SelectCell(1, 0);
}

void CCircuitProject::ShowAnalysisSelection() {
  TestsPanel* panel = ProjectsContext::Get().testsPanel;
  if (!panel) return;
  for (const AnalysisBoxes& row : kAnalysisBoxes) {
    // Without a simulation interface, or for a kind it lacks, the boxes keep their present state.
    CSimulationBase* a = m_simIF ? m_simIF->AnalysisOfKind(row.kind) : nullptr;
    if (!a) continue;
    panel->SetChecked(row.run, a->m_outputs.enabled);
    // An empty sweep name marks a row with a run box only, and its Monte Carlo box is skipped with
    // it.
    if (row.sweep.empty()) continue;
    panel->SetChecked(row.sweep, a->m_outputs.enableSweep);
    panel->SetChecked(row.monteCarlo, a->m_outputs.enableMC);
  }
  // This has to run before m_project is set below, since the comparison is what tells that the
  // open setup pane still belongs to another project.
  if (panel->m_setupPaneOpen && panel->m_project != this) {
    panel->CollapseSetupPane();
    if (m_currentAnalysis) panel->LoadToDialog(*m_currentAnalysis);
  }
  // The page is one of this project's analyses: the panel shows this project from here on.
  panel->m_project = this;
  if (m_currentAnalysis) panel->ShowAnalysisPage(*m_currentAnalysis);
}

void CCircuitProject::PrepareNetlist() {
  for (CCktDoc* doc : m_schematics) {
    SchematicControl* c = doc ? doc->Ctl() : nullptr;
    if (!c) continue;
    // The document selects its circuit before its control is told to prepare.
    doc->SelectCircuit();
    c->PrepareForSimulation();
  }
}

// Has to run before the enabled runs are looked at, as RunSimulation does, or the run would follow
// the old ticks. Deactivate calls it too, to keep the ticks when the project gives up the panel.
void CCircuitProject::TakeAnalysisSelection() {
  TestsPanel* panel = ProjectsContext::Get().testsPanel;
  if (!panel) return;
  for (const AnalysisBoxes& row : kAnalysisBoxes) {
    CSimulationBase* a = m_simIF ? m_simIF->AnalysisOfKind(row.kind) : nullptr;
    if (!a) continue;
    a->m_outputs.enabled = panel->Checked(row.run);
    if (row.sweep.empty()) continue;
    a->m_outputs.enableSweep = panel->Checked(row.sweep);
    a->m_outputs.enableMC = panel->Checked(row.monteCarlo);
  }
  // The dialog fields are read back only while the setup pane is open.
  if (m_currentAnalysis && panel->m_setupPaneOpen) {
    panel->StoreFromDialog(*m_currentAnalysis);
    panel->TakeOutputOptions(*m_currentAnalysis);
  }
}

void CCircuitProject::InstrumentsToFrames() {
  if (!GetProjectForm()) return;
  ForEachInstrument([](ProjectInstrument& i) { i.ModelToFrame(); });
}

void CCircuitProject::FramesToInstruments() {
  if (!GetProjectForm()) return;
  ForEachInstrument([](ProjectInstrument& i) { i.FrameToModel(); });
}

void CCircuitProject::SetInstrumentFramesVisible(bool show) {
  if (!GetProjectForm()) return;
  ForEachInstrument([show](ProjectInstrument& i) {
    if (show) {
      if (!i.m_frame) {
        // A first showing starts from the normal height, and the frame must be attached before the
        // model can fill it.
        i.m_previousHeight = i.m_normalHeight;
        i.AttachFrame();
        i.ModelToFrame();
        i.SetTitle("");
      } else if (!i.FrameVisible()) {
        i.SetFrameVisible(true);
      }
      return;
    }
    if (!i.m_frame || !i.m_frameReleasable) return;
    // The settings are read out of the frame first, because releasing it would lose them.
    i.FrameToModel();
    // A power supply keeps its frame and is merely hidden, so showing it again takes the short
    // branch above without attaching or refilling.
    if (i.IsPowerSupply())
      i.SetFrameVisible(false);
    else
      i.ReleaseFrame();
  });
}

}  // namespace zantrax
