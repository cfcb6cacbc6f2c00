#pragma once
// The graph windows in the program: the application and main window as a graph window asks
// for them (the active document and tabbed window of TApp, the main window's graph buttons by
// name, its run commands), the placement of a new graph or table window into a tab of the
// running project's tabbed window, in the sheet OpenGraphForm or OpenTableForm makes, and the
// table windows' dialogs, and the program's graph editors as the graph library reaches them.
#include "zantrax/graphs/GraphViews.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/TableWindow.h"

namespace zantrax {

class TFormEditGraph;
class TMainForm;

class ShellGraphWindows final : public GraphApplication,
                                public GraphFormHost,
                                public TableDialogs,
                                public GraphEditors {
 public:
  explicit ShellGraphWindows(TMainForm& form) : m_form(form) {}

  // ---- GraphApplication.
  CDocument* ActiveDocument() override;
  void SetActiveDocument(CDocument* document) override;
  TabbedWindow* ActiveProjectForm() override;
  void SetActiveProjectForm(TabbedWindow* form) override;
  void UpdateMainMenu() override;
  void UseGraphMenu() override;
  void ShowGraphControls(int sidePage) override;
  // The open graph editor, plots editor and legend bind the window and its chart.
  void BindEditorForms(TGraphForm* window, charts::CChart* chart, bool plotListPage) override;
  void AxesChanged(TGraphForm* window) override;
  // The "Edit Plots" page opened on that page of the plots editor; the "Legend" page; whether
  // the side panel shows the legend's page.
  void EditPlotsClick(std::string_view page) override;
  void LegendClick() override;
  bool LegendPageShown() override;
  void SetButtonDown(std::string_view name, bool down) override;
  bool ButtonDown(std::string_view name) override;
  // The application's curve-tracer mark.
  bool CurveTracerState() override;
  void SetButtonEnabled(std::string_view name, bool enabled) override;
  void SetCheckBox(std::string_view name, bool enabled, bool checked) override;
  void GoClick() override;
  void StepClick() override;
  void PauseClick() override;
  void ResetClick() override;
  void GraphEditClick(std::string_view page, std::string_view subPage) override;
  void RenameTab(TabbedWindow* form, CWindow* sheet) override;
  // The program's text input box (its dialogs seam).
  std::optional<std::string> InputText(std::string_view caption, std::string_view prompt,
                                       std::string_view value) override;
  void UseTableMenu() override;
  void ShowTableControls(TTableForm* window, int sidePage) override;
  void SetSignificantDigits(int digits) override;
  // TApp's settings store under the program's key and its plot colour table.
  const platform::Settings* RegistrySettings() override;
  std::string SettingsKey() override;
  void SetPlotColor(int n, ColorRef color) override;

  // ---- GraphFormHost.
  CWindow* PlaceGraphForm(CGraphDoc& document, QWidget& window, int chartKind) override;
  CWindow* PlaceTableForm(CGraphDoc& document, QWidget& window) override;

  // ---- TableDialogs: the program's file and print dialogs (shell::GetDialogs), Qt's font
  // dialog.
  std::optional<std::string> SaveFile(const std::string& title, const std::string& filter,
                                      const std::string& extension,
                                      const std::string& fileName,
                                      bool callerAsksToReplace) override;
  bool SetUpPrinter(QPrinter& printer) override;
  std::optional<QFont> ChooseFont(const QFont& font) override;

  // ---- GraphEditors: the side pages' forms, when they exist.
  void RefreshPlotsEditor(TGraphForm* window) override;
  void RefreshPlotsEditor(TTableForm* window) override;
  void RefreshLegend(TGraphForm* window) override;
  void ClearSeriesSelections() override;
  bool PlotsEditorOpen() const override;
  void ShowValuesAt(TGraphForm* window, double x) override;
  // The open graph editor, bound to that window, shows its chart's 3-D view again.
  void Show3DSettings(TGraphForm* window) override;
  // The open graph editor bound to that window: "Show &Grid" follows the window's data grid.
  void DataGridChanged(TGraphForm* window) override;
  // The open graph editor bound to that window: its presets for a new custom axis, its axis
  // pages refilled, a removed axis's list item dropped.
  std::optional<AxisPresets> NewAxisPresets(TGraphForm* window) override;
  void RefreshAxisPages(TGraphForm* window, bool listChanged) override;
  void AxisRemoved(TGraphForm* window, int position) override;
  // The plots editor's "PlotList" page, when the editor exists.
  bool GroupFamilySignals() const override;
  void ShowPlotList(bool pageVisible, const std::vector<CString>& lines) override;
  void ShowSourceGraphs(const std::vector<CString>& titles, int selected) override;
  void ShowSourceSignals(const std::vector<CString>& names) override;
  int ComplexFormat() const override;
  void EnableComplexFormat(bool enabled) override;

 private:
  // The graph editor when it exists and is bound to that window; null otherwise.
  TFormEditGraph* GraphEditorOn(TGraphForm* window) const;
  TMainForm& m_form;
};

}  // namespace zantrax
