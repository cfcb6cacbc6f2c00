#pragma once
// The tool forms the side panel's pages show, as the main window drives them, and the factory
// of each page. A page's form is made by its factory when the page is first opened and lives
// in the page's form display; a form whose may-be-freed flag is set goes again when another
// page is opened or the panel is hidden. A page without a factory shows an empty page with the
// page's caption. SideToolForm, PartBrowserForm and WizardsForm are below the shell
// (main/side_forms).
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "zantrax/projects/ProjectPanels.h"
#include "zantrax/side_forms/GraphSideForms.h"
#include "zantrax/side_forms/SideToolForm.h"
#include "zantrax/side_forms/WizardsForm.h"
#include "zantrax/testspanel/TestsPanelForm.h"

namespace zantrax {

class CCircuitProject;
class SchematicControl;
class TGraphForm;
class TTableForm;
namespace charts {
class CChart;
}

// The parameter panel ("Parameters").
class ParameterPanelForm : public SideToolForm {
 public:
  using SideToolForm::SideToolForm;
  virtual void SetProject(CCircuitProject* project) = 0;
  // The panel filled for the project (CCircuitProject::FillCircuitValues); without force only
  // when it shows another project.
  virtual void FillFor(CCircuitProject& project, bool force) = 0;
};

// The graph editor ("Edit Graph").
class GraphEditorForm : public SideToolForm {
 public:
  using SideToolForm::SideToolForm;
  virtual void SetChart(TGraphForm* graph, charts::CChart* chart) = 0;
  virtual void ClearLogAxisBusy() = 0;
  // A command changed the axes of that window: bound to it, the editor shows them anew.
  virtual void AxesChanged(TGraphForm* graph) { (void)graph; }
};

// The animation form ("Animation"): the active project's display options.
class AnimationForm : public SideToolForm {
 public:
  using SideToolForm::SideToolForm;
  // CCircuitProject::ShowVisualizationOptions into the form; m_loading is set meanwhile.
  virtual void ShowDisplayOptions(CCircuitProject& project) = 0;
  bool m_loading = false;
};

class TWorkspaceForm;

// One factory per page; an empty factory leaves the page empty.
struct SideToolFactories {
  std::function<std::unique_ptr<PartBrowserForm>()> parts;
  std::function<std::unique_ptr<ParameterPanelForm>()> parameters;
  std::function<std::unique_ptr<TestsPanelForm>()> tests;
  std::function<std::unique_ptr<GraphEditorForm>()> graphEditor;
  std::function<std::unique_ptr<WizardsForm>()> wizards;
  std::function<std::unique_ptr<TWorkspaceForm>()> workspace;
  std::function<std::unique_ptr<PlotLegendForm>()> legend;
  std::function<std::unique_ptr<PlotsEditorForm>()> plotsEditor;
  std::function<std::unique_ptr<AnimationForm>()> animation;
};

// Where a project takes the state of its panels: the tests panel's analysis selection and the
// animation form's display options. Until the project takes them itself, each hand-over is
// recorded.
struct PanelHandOver {
  std::function<void(CCircuitProject&, TestsPanelForm&)> analysisSelection;
  std::function<void(CCircuitProject&, AnimationForm&)> displayOptions;
  // The projects handed over to, in order, while the recording hooks are in force.
  std::vector<CCircuitProject*> analysisSelections, displayOptionsTaken;
};

}  // namespace zantrax
