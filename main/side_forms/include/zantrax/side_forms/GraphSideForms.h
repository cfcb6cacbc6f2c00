#pragma once
// The two graph forms of the side panel that the graph editors library implements: the plot
// legend ("Legend") and the plots editor ("Edit Plots"). The main window binds them when their
// pages open and the program's graph editors refresh them for the graph windows.
#include <string_view>

#include "zantrax/side_forms/SideToolForm.h"

namespace zantrax {

class TGraphForm;
class TTableForm;
namespace charts {
class CChart;
}

// The plot legend: the graph's plots with their values at the mouse.
class PlotLegendForm : public SideToolForm {
 public:
  using SideToolForm::SideToolForm;
  virtual void SetGraph(TGraphForm* graph) = 0;
  // Every plot's value at horizontal value x of that window (nothing for another window).
  virtual void UpdateValues(TGraphForm* graph, double x) {
    (void)graph;
    (void)x;
  }
  // The plot list loses its selection.
  virtual void ClearSeriesSelection() {}
};

// The plots editor: a graph with its chart, or a table.
class PlotsEditorForm : public SideToolForm {
 public:
  using SideToolForm::SideToolForm;
  virtual void SetGraph(TGraphForm* graph, charts::CChart* chart, TTableForm* table) = 0;
  // Brings the page of that component name to the front (empty: the page it shows).
  virtual void ShowPage(std::string_view page) { (void)page; }
  virtual void ClearSeriesSelection() {}
};

}  // namespace zantrax
