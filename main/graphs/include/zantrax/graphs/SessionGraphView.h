#pragma once
// A graph document as the live engine session fills it with the plots of a network analysis
// or of a Monte Carlo series (CResultGraphDoc::AsSessionGraph): the document's settings, plot
// list and marks, and its graph and table windows.
#include "zantrax/results/ResultServices.h"

namespace zantrax {

class CGraphDoc;

class GraphDocSessionView final : public CSessionGraph {
 public:
  explicit GraphDocSessionView(CGraphDoc& doc) : m_doc(doc) {}

  int GetGraphType() const override;
  void SetGraphType(int type) override;
  // The graph window leaves the plain-graph place for the polar or Smith-chart place.
  void MoveWindowTo(int graphType) override;
  void SetReady(bool ready) override;
  void CopySettingsTo(CSessionGraph& graph) override;
  void SetTransposed(bool flag) override;
  void Bind(CSimResParent* doc, const CString& resultName) override;
  CSimulationResult* GetSimulationResult() const override;
  // The bound result set's point count becomes index + 1.
  void SetLastPointIndex(int index) override;
  void SetLogFrequency(bool flag) override;
  bool HasGraphWindow() const override;
  void MakeFormTitle() override;
  bool HasTableWindow() const override;
  void RefreshTable() override;
  TQVSignal* AddSignal(TQVSignal* signal, const CString& name, bool isIndexSignal,
                       bool withIndexSignal, bool warnDuplicate) override;
  // The attributes of the template's plot of the signal's full title (TQVSignal::CopyAttributes).
  void ApplyTemplatePlotAttributes(TQVSignal& signal) override;
  void CopyPlotsTo(CSessionGraph& graph) override;
  std::vector<TQVSignal*> GetPlots() const override;
  void SaveHorizontalRange() override;
  // The table window of the graph (its own, else the project's table of the same analysis run)
  // is refilled; a graph of results without one gets its table made (CGraphDoc::CreateTable).
  void ShowTable() override;
  void SetMetaPlot(bool flag) override;
  void SetHistogramMode(bool flag) override;
  TQVSignal* FindSignal(const CString& title) override;
  int AppendPlot(TQVSignal* plot, const CString& key) override;
  void CreateSeries(TQVSignal& plot) override;
  void MarkHistogramSettings() override;
  void SetHistogramRange(const SessionHistogramSettings& settings) override;
  // The document's meta-plot histograms (CGraphDoc::BuildHistograms).
  void BuildHistograms() override;
  // Each plot takes its list position as id and the index plot where it has no index signal.
  void IndexPlots() override;
  void UpdateAxes() override;

 private:
  static CGraphDoc* Of(CSessionGraph& graph);
  CGraphDoc& m_doc;
};

}  // namespace zantrax
