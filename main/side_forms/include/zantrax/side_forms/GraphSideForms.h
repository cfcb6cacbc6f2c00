#pragma once
// The two graph forms of the side panel that the graph editors library implements: the plot
// legend ("Legend") and the plots editor ("Edit Plots"). The main window binds them when their
// pages open and the program's graph editors refresh them for the graph windows.
#include <string>
#include <string_view>
#include <vector>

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
  // The "PlotList" page as the graph documents fill and read it: the plot list (and whether
  // its page shows), the source-graph chooser, the source list, "Group Family Signals" and
  // "Complex Settings" (-1: none chosen).
  virtual void ShowPlotList(bool pageVisible, const std::vector<std::string>& lines) {
    (void)pageVisible;
    (void)lines;
  }
  virtual void ShowSourceGraphs(const std::vector<std::string>& titles, int selected) {
    (void)titles;
    (void)selected;
  }
  virtual void ShowSourceSignals(const std::vector<std::string>& names) { (void)names; }
  virtual bool GroupFamilySignals() const { return false; }
  virtual int ComplexFormat() const { return -1; }
  virtual void EnableComplexFormat(bool enabled) { (void)enabled; }
};

}  // namespace zantrax
