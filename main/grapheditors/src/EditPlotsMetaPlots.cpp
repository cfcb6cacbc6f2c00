// The plots editor's "Histogram" page: when it shows, and its "Set Plots..." command.
#include "zantrax/grapheditors/EditPlotListForm.h"
#include "zantrax/grapheditors/EditPlotsForm.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/parsetree/ParseProject.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/ProjectSimIF.h"
#include "zantrax/results/simResDoc.h"

#include <QLineEdit>

namespace zantrax {

namespace {

// Editing a graph's meta plots takes one of two paths, chosen by whether the project's current
// analysis has scalar outputs. With scalar outputs, a plot list editor works on copies of the
// graph's signals, and on acceptance the result's preset plots and the graph's signals are filled
// from its list. Otherwise a shared dialog edits a request built by the graph, which then applies
// the returned list. Both paths mark the project as modified only after acceptance, and the page's
// tab shows only while a graph offers meta plots.
void MarkModified(CCircuitProject& project) {
  project.m_modified = true;
  project.m_changed = true;
}

// The graph's meta-plot result: its own on a meta graph; else a new empty result of the kind
// in a results document of its own, which the graph holds.
CSimulationResult* MetaPlotResult(CGraphDoc& doc, int kind) {
  if (doc.m_isMetaGraph)
    if (CSimulationResult* own = doc.GetSimulationResult()) return own;
  auto* results = new CSimResParent(kind, 0, 0, nullptr, nullptr);
  auto* result = new CSimulationResult(kind, results, 0, 0, nullptr, nullptr);
  results->SetSimResult(result);
  if (!doc.GetSimResParent()) doc.SetSimResParent(results);
  return result;
}

}  // namespace

void TEditPlotsForm::UpdateHistogramPage() {
  CGraphDoc* doc = GetGraphDoc();
  PageControlGraphSetup->setTabVisible(PageControlGraphSetup->indexOf(TabSheetHistogram),
                                       doc && doc->OffersMetaPlots());
}

void TEditPlotsForm::btnMetaPlotsClick() {
  BindActiveWindow();
  CGraphDoc* doc = GetGraphDoc();
  CCircuitProject* project = doc ? doc->GetProject() : nullptr;
  if (!project) return;
  CSimulationBase* analysis = project->m_currentAnalysis;
  // Without a current analysis the graph's own stored kind is used, and control then always takes
  // the dialog path below.
  const int kind = analysis ? analysis->GetKind() : doc->m_analysisKind;
  project->CheckUniqueNames();
  ProjectSimIF* simIF = project->GetProjectSimIF();

  if (analysis && analysis->m_outputs.isScalar) {
    CSimulationResult* metaResult = MetaPlotResult(*doc, kind);
    TFormEditPlotList editor(this);
    editor.m_templateMode = false;
    editor.m_complexAvailable = analysis->m_outputs.hasComplexResults;
    editor.m_templateResult = doc->GetSimulationResult() ? doc->GetSimulationResult() : metaResult;
    doc->MakeTitle();
    editor.LMDEditGraphName->setText(QString::fromStdString(doc->GetTitle()));
    editor.m_backgroundColor = doc->GetBackgroundColor();
    // Null entries are skipped, and each copy is retained before the editor's list holds it.
    // Cancelling therefore leaves the graph's signal list as it was.
    for (TQVSignal* plot : doc->m_signalList) {
      if (!plot) continue;
      auto* copy = new TQVSignal(*plot);
      copy->Retain();
      editor.m_plots.push_back(copy);
    }
    if (editor.exec() != QDialog::Accepted) return;
    MarkModified(*project);
    metaResult->m_presetPlots.clear();
    // Presets leave out the X axis, but the graph gets it below. From one shown curve, one hidden,
    // one deleted and a shown X axis, one preset is stored and two signals are added.
    for (TQVSignal* plot : editor.m_plots)
      if (plot && plot->display && !plot->deleted && !plot->isXaxis)
        metaResult->m_presetPlots.push_back(
            {CString(), plot->GetFullTitle(), CString(), 1, static_cast<std::int32_t>(plot->color)});
    // A meta graph has its signals replaced, so the old ones must go before the new are added; any
    // other graph keeps its signals and gains the accepted ones.
    if (doc->m_isMetaGraph) {
      for (TQVSignal*& plot : doc->m_signalList)
        if (plot) plot = static_cast<TQVSignal*>(plot->Release());
      doc->m_signalList.clear();
      doc->m_signalMap.clear();
      doc->m_textMap.clear();
    }
    for (TQVSignal* plot : editor.m_plots)
      if (plot && plot->display && !plot->deleted)
        doc->AddSignal(plot, plot->GetFullTitle(), plot->isXaxis != 0, true, false);
    doc->RebuildSignalMap();
    doc->InvalidateViews();
    return;
  }

  MetaPlotDialog* dialog = GraphsContext::Get().metaPlotDialog;
  if (!dialog) return;
  MetaPlotRequest request = doc->MakeMetaPlotRequest();
  // The list comes from the project's finished result of the analysis (the result keeps it).
  CSimulationResult* source = simIF ? simIF->FindFinishedResult(kind) : nullptr;
  // With no simulation interface or finished result, the dialog starts from an empty list.
  request.list = source ? MetaPlotList::FromPresetPlots(source->m_presetPlots) : MetaPlotList();
  if (analysis) request.complexResults = analysis->m_outputs.hasComplexResults;
  request.referenceColor = doc->GetBackgroundColor();
  if (!dialog->Ask(request)) return;
  MarkModified(*project);
  doc->ApplyMetaPlots(request.list);
  if (m_graphForm) m_graphForm->Repaint();
  UpdateHistogramPage();
}

}  // namespace zantrax
