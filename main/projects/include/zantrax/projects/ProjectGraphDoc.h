#pragma once
// A graph or table document as its project sees it. The graph documents derive from it.
#include <vector>

#include "zantrax/core/document.h"
#include "zantrax/results/ResultServices.h"

namespace zantrax {

class CSimulationResult;
class CSimResParent;
class CGraphDoc;
class CDigitalSimResDoc;
class TQVSignal;
class GraphTemplateRecord;

class ProjectGraphDoc : public CDocument {
 public:
  // A graph still held by a project leaves it through the workspace.
  ~ProjectGraphDoc() override;
  bool IsGraphDoc() const override { return true; }

  // The graph window and the table window; null when it has none.
  virtual CWindow* GetGraphForm() { return nullptr; }
  virtual CWindow* GetTableForm() { return nullptr; }
  // The graph window, else the table window.
  CWindow* GetAnyForm() { return GetGraphForm() ? GetGraphForm() : GetTableForm(); }
  // Makes its window visible.
  virtual void ShowWindow() {}
  // The document as the results code drives it; null when it has no such side.
  virtual CResultGraphDoc* AsResultGraphDoc() { return nullptr; }
  // The document as the graph library's document; null for any other kind.
  virtual CGraphDoc* AsGraphDoc() { return nullptr; }
  // Its block of the project text; empty when it writes none.
  virtual CString WriteText() { return {}; }

  // ---- What a run asks of the graphs bound to its results. A document without plots does
  // nothing.
  // Rebuilds its plots for the result set from the template graph (none: from the result
  // alone).
  virtual void BuildPlots(CSimulationResult* result, ProjectGraphDoc* graphTemplate) {
    (void)result;
    (void)graphTemplate;
  }
  // Its plots take the result set's vectors and its series are drawn from them again.
  virtual void RebindResult(CSimulationResult* result) { (void)result; }
  // A 3D graph keeps its curves and adds those of the result set's run.
  virtual void AddRunCurves(CSimulationResult* result) { (void)result; }
  // Draws the points of the newest data block from firstPoint on (-1: as the graph sees fit).
  virtual void AddBlockPoints(CSimulationResult* result, int firstPoint, bool finalBlock) {
    (void)result;
    (void)firstPoint;
    (void)finalBlock;
  }
  // Completes its curves at the end of the simulation.
  virtual void FinishRun(CSimulationResult* result) { (void)result; }
  // Its windows follow the bound result: an interim pass draws the new points, a complete
  // result or a final pass fits the axes and refills the table.
  virtual void RefreshViews(bool complete, bool interim, bool final) {
    (void)complete;
    (void)interim;
    (void) final;
  }

  // The live points of a run: the graph's own index signal (null: none), a point at x of the
  // result set, a 3-D point at x and z.
  virtual TQVSignal* LiveIndexSignal() { return nullptr; }
  virtual void AppendLivePoint(CSimulationResult* result, double x) {
    (void)result;
    (void)x;
  }
  virtual void AppendLivePoint3D(CSimulationResult* result, double x, double z) {
    (void)result;
    (void)x;
    (void)z;
  }

  // ---- The plots as a run's signals reach them (a document without plots has none).
  // The plot of that name: the lower-cased name map, then the full titles, then the digital
  // signals; null when none.
  virtual TQVSignal* FindPlot(const CString& name) {
    (void)name;
    return nullptr;
  }
  // The plot the name map holds under the lower-cased full title; null when none.
  virtual TQVSignal* MappedPlot(const CString& lowerFullTitle) {
    (void)lowerFullTitle;
    return nullptr;
  }
  // Adds the plot under the name and answers the plot the document holds for it (null: not
  // added); the caller keeps its own hold on plot.
  virtual TQVSignal* AddPlot(TQVSignal* plot, const CString& name, bool isIndexSignal) {
    (void)plot, (void)name, (void)isIndexSignal;
    return nullptr;
  }
  // The plot list, entries may be null; the meta plots and the digital plots.
  virtual int GetPlotCount() const { return 0; }
  virtual TQVSignal* GetPlotAt(int index) const {
    (void)index;
    return nullptr;
  }
  virtual std::vector<TQVSignal*> GetMetaPlots() const { return {}; }
  virtual std::vector<TQVSignal*> GetDigitalPlots() const { return {}; }
  // The graph's own index (x-axis) plot; null when none.
  virtual TQVSignal* GetOwnIndexSignal() const { return nullptr; }
  // The name map made again from the plot list.
  virtual void RebuildPlotNames() {}
  // The results document the graph shows; binding retains it, unbinding releases it.
  virtual CSimResParent* GetResultsDoc() const { return nullptr; }
  virtual void BindResultsDoc(CSimResParent* doc) { (void)doc; }
  // The displayed signals of the results document's result set become plots (shared).
  virtual void AddPlotsFromResults(CSimResParent* doc) { (void)doc; }
  // The plotted signal's chart series, when it has one, takes the text after its title.
  virtual void AppendSeriesSuffix(TQVSignal* plot, const CString& suffix) {
    (void)plot, (void)suffix;
  }
  // Set on a graph made into a template and on the template made from it: the template
  // follows what the user changes in the graph.
  // The title of the results document of the run it shows (its own title stays).
  virtual void SetRunTitle(const CString& title) { (void)title; }
  virtual bool HasTemplateMark() const { return false; }
  virtual void SetTemplateMark() {}
  // ---- Digital traces.
  virtual CDigitalSimResDoc* GetDigitalResults() const { return nullptr; }
  virtual bool HasDigitalPlot(const CString& fullTitle) {
    (void)fullTitle;
    return false;
  }
  // The chart trace of the digital signal is made (shown).
  virtual void PlotDigitalSignal(TQVSignal* signal) { (void)signal; }
  // ---- 3-D view after a series: the depth axis scaled automatically and redrawn, the
  // series of shown plots other than the x and z axes active.
  virtual void FinishSurface() {}

  int m_analysisKind = 0;  // with m_analysisIndex, the key that binds the graph to results
  int m_analysisIndex = 0;
  int m_graphType = 0;     // 0 cartesian, 1 polar, 2 Smith, 3 histogram, 4 table, 5 digital,
                           // 6 3D, 7 spectrum
  int m_metaType = 0;      // 0 any run, 1 a plain run, 2 sweep, 3 Monte Carlo
  bool m_surface = false;  // a 3D graph drawn as a surface
  // The title of the graph this one was made from.
  CString m_sourceGraphTitle;
  bool m_shown = false;
  // A template's refresh flag: set after a run when a graph of the template's address exists,
  // so that the next preset edit first copies that graph into the template.
  bool m_refreshTemplate = false;
  bool m_keep = false;
};

}  // namespace zantrax
