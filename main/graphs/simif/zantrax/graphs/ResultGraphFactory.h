#pragma once
// The analysis interface's graph factory: the graph and table documents of a run's result
// views are CGraphDocs. Their windows are opened by GraphsContext's window maker (none until
// the window code installs one: the documents then stay without a window).
//
// A document the factory made joins the project that lists its results document when it is
// shown (ShowResults); one that finds no such project stays held by the factory and is
// released with it.
#include <vector>

#include "zantrax/analyses/SimIfServices.h"

namespace zantrax {

class CGraphDoc;

class ResultGraphFactory final : public SimIfGraphFactory {
 public:
  // Plot building reads the running interface's state while the factory exists.
  ResultGraphFactory();
  ResultGraphFactory(const ResultGraphFactory&) = delete;
  ResultGraphFactory& operator=(const ResultGraphFactory&) = delete;
  ~ResultGraphFactory();

  // A CGraphDoc of that graph type for the analysis kind, its meta type the run mode.
  CResultGraphDoc* CreateGraphDoc(int kind, int graphType, int subtype) override;
  void OpenWindow(CResultGraphDoc* graph, int graphType) override;
  // The existing document hands its windows over and goes.
  void ReuseWindow(CResultGraphDoc* existing, CResultGraphDoc* graph) override;
  // The document takes its results document's analysis index, joins the project that lists
  // that results document and is titled. A graph window opened for a plain run takes its
  // horizontal range from the analysis (start and stop frequency on a base-10 logarithmic axis
  // with LogX, else the axis start and stop); a window taken over keeps the wider range.
  // A plain run's graph builds its plots from the interface's template and the result.
  void ShowResults(CResultGraphDoc* graph) override;

  // ---- Templates: CGraphDocs, counted by their own Retain and Release.
  GraphKey KeyOf(CResultGraphDoc* graph) override;
  void RetainGraph(CResultGraphDoc* graph) override;
  void ReleaseGraph(CResultGraphDoc* graph) override;
  CResultGraphDoc* MakeTemplate(GraphTemplateRecord* record) override;
  CResultGraphDoc* NewTemplateDoc(int kind, int graphType, int subtype) override;
  void MarkTemplate(CResultGraphDoc* graph) override;
  CString TemplateText(CResultGraphDoc* graph, std::string_view keyword) override;
  void AddSignalsFromResult(CResultGraphDoc* graph, CSimResParent* doc) override;
  void CopySettings(CResultGraphDoc* source, CResultGraphDoc* destination) override;
  void CopyGraphPlots(CResultGraphDoc* source, CResultGraphDoc* destination,
                      bool copyExpressions) override;
  bool HasComplexData(CResultGraphDoc* graph) override;
  void BindTemplatePlots(CResultGraphDoc* graphTemplate, CResultGraphDoc* graph,
                         CSimulationResult* result, bool seriesRun) override;

 private:
  std::vector<CGraphDoc*> m_made;  // made here, not yet shown; not counted
  std::vector<CGraphDoc*> m_held;  // shown without a project; one reference each
  // Windows opened (or taken over) for documents not yet shown: their horizontal range comes
  // from the analysis once the document knows its project.
  std::vector<CGraphDoc*> m_opened;
  std::vector<CGraphDoc*> m_reused;
};

}  // namespace zantrax
