#pragma once
// The project's graph documents as the probe handlers reach them: a node or pin probed in the
// schematic is plotted in the project's probe graph (the graph window last activated, else
// its newest graph) and joins the plots of the analyses' graph templates, so that the next
// run's graphs show it too.
#include <map>
#include <memory>
#include <vector>

#include "SchematicEvents.h"

namespace zantrax {
class CGraphDoc;
}

namespace zantrax::shell {

class GraphDocProbe final : public ProbeGraph {
 public:
  explicit GraphDocProbe(CGraphDoc& graph) : m_graph(&graph) {}
  std::optional<std::string> SignalExpression(std::string_view name) override;
  void DeleteSignal(std::string_view name) override;
  void UpdateSignalExpression(std::string_view name, std::string_view expression) override;
  // A template keeps the expression as a plot of its own; a graph with results plots the
  // result's signal (CGraphDoc::ShowOrPlotSignal).
  bool AddSignalPlot(std::string_view name, std::string_view expression) override;
  void MarkProbeSignal(std::string_view name) override;
  void RenameSignal(std::string_view oldName, std::string_view newName) override;
  void RemoveSourcePlots(std::string_view name) override;
  void RefreshWindow() override;
  PlotState FindPlot(std::string_view expression) override;
  void ShowPlot(std::string_view expression) override;
  bool AddPlot(std::string_view expression) override;
  void RefreshPlots() override;

 private:
  CGraphDoc* m_graph;
};

// One adapter per graph document, made when first asked for; a document's adapter is only
// handed out while the project still holds that document.
class ProbeGraphs {
 public:
  ProbeGraph* ProbeGraphOf(CCircuitProject& project);
  std::vector<ProbeGraph*> AnalysisGraphsOf(CCircuitProject& project);
  std::vector<ProbeGraph*> GraphsOf(CCircuitProject& project);

 private:
  ProbeGraph* For(CGraphDoc* graph);
  std::map<const CGraphDoc*, std::unique_ptr<GraphDocProbe>> m_adapters;
};

}  // namespace zantrax::shell
