#pragma once
// The plots editor ("Edit Plots" side page): how each plot of the active graph window looks
// (colour, line style and thickness, name, axes, extreme-value markers) on its "Edit Plot"
// page, changed in the chart series and in the graph document's plot of the same title at
// once, so that the look survives a rebuild of the chart from the document. Its "PlotList"
// page turns entries of a source graph into plots of the document and deletes plots; the
// hidden "Histogram" page holds "Set Plots...".
//
// The form follows the application's active child form at every handler (BindActiveWindow).
// Handlers that change a plot do nothing while the form fills its own controls (m_updating).
// Main thread only.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <cstdint>
#include <string_view>

#include "zantrax/core/CString.h"
#include "zantrax/grapheditors/ChartListBox.h"
#include "zantrax/grapheditors/GraphSideFormHost.h"
#include "zantrax/side_forms/GraphSideForms.h"

namespace zantrax {

namespace charts {
class CChartAxis;
}
class CGraphDoc;
class CSimulationResult;
class GraphWindow;
class TDefaultPlotColorsForm;
class TQVSignal;

class TEditPlotsForm final : public PlotsEditorForm {
 public:
  explicit TEditPlotsForm(GraphSideFormHost host = {}, QWidget* parent = nullptr);

  static constexpr std::array<const char*, 6> kLineStyles = {"Solid",      "Dash",
                                                             "Dot",        "DashDot",
                                                             "DashDotDot", "Small Dots"};
  static constexpr std::array<const char*, 10> kLabelStyles = {
      "Value",  "Percent",      "Label",             "LabelPercent", "LabelValue",
      "Legend", "PercentTotal", "LabelPercentTotal", "XValue",       "XY"};

  // ---- Binding and refilling.
  void SetGraph(TGraphForm* graph, charts::CChart* chart, TTableForm* table) override;
  void ShowPage(std::string_view page) override;
  void ClearSeriesSelection() override { ChartListBox1->SelectRow(-1); }
  // A graph window active in the application becomes m_graphForm, a table window m_tableForm.
  void BindActiveWindow();
  // The bound graph window's document, else the table window's; null without either.
  CGraphDoc* GetGraphDoc() const;
  void FillAxisCombos();
  void RefreshPlotPage();
  void RemoveAuxiliarySeriesFromList();

  // ---- Handlers of the "Edit Plot" page.
  void ChartListBox1Click();
  void ColorBoxPlotChange();
  void ComboBoxPlotStyleChange();
  void ComboBoxPlotThicknessChange();
  void ComboBoxYAxisChange();
  void ComboBoxXAxisChange();
  void EditPlotNameChange();
  void CheckBoxMaximaClick();
  void CheckBoxMinimaClick();
  void CheckBoxZeroClick();
  void ComboBoxMaxStyleChange();
  void ComboBoxMinStyleChange();
  void ComboBoxZeroStyleChange();
  void LMDSpeedButtonZoomClick();
  void CheckBoxAutoZoomClick();
  void CheckBoxAutoHighlightClick();
  void LMDSpeedButtonNewYaxisClick();
  void LMDButtonEditExpression2Click();
  // A series taken off the chart through the list box (series: what it was, not to be read).
  void ChartListBox1RemovedSeries(const charts::CChartSeriesQt* series, const QString& title);
  void LMDButtonCloseClick();

  // ---- The "Histogram" page and its "Set Plots..." (EditPlotsMetaPlots.cpp).
  // The page's tab shows while the bound graph offers meta plots (CGraphDoc::OffersMetaPlots).
  void UpdateHistogramPage();
  // Nothing without a project. A single-point analysis: the plot list editor over the graph's
  // plots, whose shown plots become the meta-plot result's list and the graph's plots. Any
  // other: the meta-plot form over the project's finished result's list, whose accepted list
  // the graph builds its meta plots from (the result's own list stays as it was).
  void btnMetaPlotsClick();

  // ---- Fields.
  GraphWindow* m_graphForm = nullptr;  // not owned
  TTableForm* m_tableForm = nullptr;   // not owned
  charts::CChart* m_chart = nullptr;   // not owned
  bool m_updating = false;
  bool m_deleting = false;
  // The side panel may free the form while set.
  bool& m_closable = m_mayBeFreed;

  // ---- Controls.
  QTabWidget* PageControlGraphSetup = nullptr;
  QWidget *TabSheetPlotIndividual = nullptr, *TabSheetPlotList = nullptr,
          *TabSheetHistogram = nullptr;
  ChartListBox* ChartListBox1 = nullptr;
  QComboBox *ColorBoxPlot = nullptr, *ComboBoxPlotThickness = nullptr,
            *ComboBoxPlotStyle = nullptr, *ComboBoxYAxis = nullptr, *ComboBoxXAxis = nullptr;
  QLineEdit* EditPlotName = nullptr;
  QCheckBox *CheckBoxMaxima = nullptr, *CheckBoxMinima = nullptr, *CheckBoxZero = nullptr;
  QComboBox *ComboBoxMaxStyle = nullptr, *ComboBoxMinStyle = nullptr, *ComboBoxZeroStyle = nullptr;
  QCheckBox *CheckBoxAutoZoom = nullptr, *CheckBoxAutoHighlight = nullptr;
  QPushButton *LMDSpeedButtonZoom = nullptr, *LMDSpeedButtonNewYaxis = nullptr,
              *LMDButtonEditExpression2 = nullptr;
  QCheckBox* CheckBoxGroupSignalsOld = nullptr;
  QPushButton* btnMetaPlots = nullptr;
  QPushButton* LMDButtonClose = nullptr;

  // ---- The "PlotList" page: source entries made into plots, plots and families deleted.
  void ShowPlotList(bool pageVisible, const std::vector<std::string>& lines) override;
  void ShowSourceGraphs(const std::vector<std::string>& titles, int selected) override;
  void ShowSourceSignals(const std::vector<std::string>& names) override;
  bool GroupFamilySignals() const override;
  int ComplexFormat() const override;
  void EnableComplexFormat(bool enabled) override;
  void btnAddPlotClick();
  void btnDeletePlotsClick();
  void btnAddCustomPlotClick();
  void LMDButtonEditExpressionClick();
  void ctlComplexFormatChange();
  void CheckBoxGroupSignalsOldClick();
  void LMDComboBoxSourceChange();
  void LMDButton1Click();
  // The run indices of an entry's suffix from its first "[": at most four fields, each read as
  // a decimal integer after leading blanks (a sign allowed, reading stops at any other
  // character); the other indices -1.
  using RunIndices = std::array<std::int16_t, 10>;
  static RunIndices ReadRunSuffix(std::string_view text);
  // A family member's plot name: the base name, or with a view its first letter upper-cased,
  // the view's letters and the rest ("v(3)" and "ph_deg" give "Vp_deg(3)").
  static CString FamilyPlotName(const CString& baseName, const CString& viewName);
  // One plot per run of the family into graph: the signal of the base name in result (else
  // the graph's own result, else the graph's plots), or in each sub-run of a result lacking
  // it, one index deeper. True when any plot was added.
  // titleSuffix follows the plot name in each title and source name, not in the expression.
  bool AddPlotFamily(const CString& baseName, const CString& viewName, CSimulationResult* result,
                     CGraphDoc* graph, int i0, int i1, int i2, const CString& titleSuffix = {});
  QComboBox* LMDComboBoxSource = nullptr;
  QListWidget *ListBoxSourceSignals = nullptr, *ListBoxGraphPlots = nullptr;
  QWidget* ctlComplexFormat = nullptr;  // "Complex Settings"
  std::array<QRadioButton*, 6> ComplexFormatButtons{};
  QCheckBox* CheckBoxGroupSignals = nullptr;
  QPushButton *LMDButton2 = nullptr, *LMDButton3 = nullptr, *LMDButton4 = nullptr,
              *LMDButtonEditExpression = nullptr, *LMDButton1 = nullptr;
  // The default plot colours form while "Default Colors..." shows it.
  QPointer<TDefaultPlotColorsForm> FormDefaultPlotColors;

 private:
  void BuildPlotListPage();
  // The source graph refills the chooser and the source list; the document "Graph Signals".
  void RefillSources(CGraphDoc* doc);
  void RefillPlotList(CGraphDoc* doc);
  // The plot, digital or not, taken out of the document with its auxiliary series.
  void DeletePlot(CGraphDoc* doc, TQVSignal* plot, bool grouping);

 private:
  void Build();
  // The graph document's plot named as the list's selected series; null when none.
  TQVSignal* SelectedPlot() const;
  charts::CChartSeriesQt* SelectedSeries() const { return ChartListBox1->SelectedSeries(); }
  // The window's marker toggle of that suffix, then the list and the style list follow.
  void ToggleMarker(const char* suffix, QComboBox* styles, QCheckBox* box);
  void SetMarkerStyle(const char* suffix, QComboBox* styles);
  // The axis an entry of an axis list stands for; null when none.
  charts::CChartAxis* YAxisOfEntry(int entry) const;
  charts::CChartAxis* XAxisOfEntry(int entry) const;
  // The window's per-axis increment at the axis's position takes the old axis's increment.
  void CarryIncrement(charts::CChartAxis* axis, double increment);

  // Lets go of a window when it is destroyed.
  void WatchWindows();

  GraphSideFormHost m_host;
  QMetaObject::Connection m_graphWatch, m_tableWatch;
};

}  // namespace zantrax
