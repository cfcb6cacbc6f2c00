#pragma once
// The plot legend ("Legend" side page) of the active graph window: its plots, beside each the
// plot's value at the x under the mouse pointer, and below them the selected plot's extremes,
// the x of the point under the pointer, the digits of the values, how Smith and polar points
// read, and the sweep or Monte Carlo parameters of the selected plot's run. Selecting a plot
// here selects it in the graph window. Main thread only.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <optional>

#include "zantrax/grapheditors/ChartListBox.h"
#include "zantrax/grapheditors/GraphSideFormHost.h"
#include "zantrax/side_forms/GraphSideForms.h"

namespace zantrax {

class CSimulationResult;
class GraphWindow;
class TQVSignal;

class TFormPlotLegend final : public PlotLegendForm {
 public:
  explicit TFormPlotLegend(GraphSideFormHost host = {}, QWidget* parent = nullptr);

  static constexpr const char* kDigitsHint = "Number of Digits After decimal point.";
  static constexpr const char* kInfoHint = "Extra Information about this plot.";
  static constexpr int kLineHeight = 24;

  // Binds the legend to the window (one with a graph document) and refills it.
  void SetGraph(TGraphForm* graph) override;
  // Every listed plot's value at x of the bound window's chart; nothing for another window.
  void UpdateValues(TGraphForm* graph, double x) override;
  void ClearSeriesSelection() override { ChartListBox1->SelectRow(-1); }
  void RefreshLegendList();
  void SyncGridRow(int row);
  // The lines "name = value" of the parameters of the plot's run, from the result and its
  // sub-runs (deeper levels first), at run-index depth depth.
  void ListRunParameters(CSimulationResult* result, TQVSignal* plot, int depth);
  // A line series' value at x: a point's own y at its x, else the straight line between the
  // points around x; none before the first point or past the last.
  static std::optional<double> InterpolateAt(const charts::CChartSeriesQt& series, double x);

  // ---- Handlers.
  void FormCreate();
  void FormShow();
  void ChartListBox1Click();
  void CheckBoxAutoZoomClick();
  void CheckBoxAutoHighlightClick();
  void LMDSpinEditNumDigitsChange();
  void ComboBoxTypeChange();
  void LMDSpeedButton11Click();
  void LMDSpeedButton1Click();
  void LMDButtonCloseClick();

  // ---- Fields.
  GraphWindow* m_graphForm = nullptr;  // not owned
  charts::CChart* m_chart = nullptr;   // not owned
  bool m_updating = false;
  int m_digits = 3;
  // The side panel may free the form while set.
  bool& m_closable = m_mayBeFreed;

  // ---- Controls.
  QScrollArea* ScrollBox1 = nullptr;
  ChartListBox* ChartListBox1 = nullptr;
  QTableWidget* StringGridPlotValues = nullptr;
  QLabel *LMDLabelMaxValue = nullptr, *LMDLabelMinValue = nullptr, *LMDLabelXvalue = nullptr;
  QSpinBox* LMDSpinEditNumDigits = nullptr;
  QPushButton *LMDSpeedButton11 = nullptr, *LMDSpeedButton1 = nullptr;
  QComboBox* ComboBoxType = nullptr;
  QListWidget* ListBoxPlotInfo = nullptr;
  QCheckBox *CheckBoxAutoZoom = nullptr, *CheckBoxAutoHighlight = nullptr;
  QPushButton* LMDButtonClose = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Build();
  // The list's, the grid's and the scroll box's heights for the chart's series.
  void SizeLists();
  void ShowExtremes(const charts::CChartSeriesQt& series, bool withDigits);
  TQVSignal* PlotOf(const charts::CChartSeriesQt& series) const;

  GraphSideFormHost m_host;
  QWidget* m_lists = nullptr;
  QMetaObject::Connection m_graphWatch;
};

}  // namespace zantrax
