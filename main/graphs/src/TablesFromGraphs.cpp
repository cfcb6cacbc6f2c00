// A table made from a graph: a second document of the graph's results, shown as a table.
#include "platform/Messages.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/ProjectSimIF.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/DigitalSimulationResult.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// The table's plot takes the graph plot's expression and values themselves: one more
// reference on each, so a table of a running graph grows with it.
void ShareValues(TQVSignal& tablePlot, TQVSignal& graphPlot, CSimulationResult* result) {
  tablePlot.SetExpression(graphPlot.GetExpression());
  tablePlot.SetData(graphPlot.GetData());
  // Values without an expression stay so: no leaf of the table's own holds them a second time.
  if (!graphPlot.GetExpression()) tablePlot.SetExpression(nullptr);
  tablePlot.SetResult(result);
}

}  // namespace

void CGraphDoc::CreateTable() {
  if (!m_simResDoc) {
    platform::ShowMessage(kSavedGraphMessage, "Alert");
    return;
  }
  // The graph keeps no link to the table it made: the project's table of the same analysis
  // run is that table, so that a second press makes no second one.
  if (GetTableForm(true)) return;
  if (m_graphType == kGraph3D) platform::ShowMessage(kNo3DTableMessage, "Alert");

  AppServices* app = App();
  if (app) app->SetCurrentGraphDoc(this);
  CSimulationResult* result = m_simResDoc->GetSimResult();
  if (!m_simResDoc->m_simIF && result) m_simResDoc->m_simIF = result->GetSimIF();

  CCircuitProject* project = GetProject();
  auto* table = new CGraphDoc;
  // The table window goes into the graph's project's tabbed window.
  if (project) table->SetParent(project);
  table->m_graphType = kTable;
  if (GraphWindowMaker* maker = GraphsContext::Get().windows) maker->OpenWindow(*table, kTable);

  // The analysis's table template, found through the interface that made the results.
  CGraphDoc* templ = nullptr;
  if (CResultSimIF* resultSimIF = m_simResDoc->m_simIF) {
    auto* simIF = dynamic_cast<ProjectSimIF*>(resultSimIF);
    if (!simIF && project) simIF = project->GetProjectSimIF();
    ProjectGraphDoc* found =
        simIF ? simIF->FindGraphTemplate(m_simResDoc->m_kind, kTable, m_metaType) : nullptr;
    templ = found ? found->AsGraphDoc() : nullptr;
  }
  if (templ) {
    templ->CopySettingsForDerived(table);
    table->SetSimResParent(m_simResDoc);
  } else {
    table->SetSimResParent(m_simResDoc);
    CopySettingsForDerived(table);
  }
  table->m_graphType = kTable;
  table->m_analysisIndex = m_analysisIndex;
  table->MakeFormTitle();
  if (app) app->SetCurrentGraphDoc(table);
  if (templ) templ->CopyPlotsTo(table, false);

  for (TQVSignal* plot : m_signalList) {
    if (!plot || plot->deleted) continue;
    const CString name = plot->GetFullTitle();
    TQVSignal* own = table->FindSignal(name, 0);
    if (own && own->IsDigital()) own = nullptr;
    if (own) {
      ShareValues(*own, *plot, result);
      continue;
    }
    if (plot->isXaxis) {
      // The index is always a column.
      if (TQVSignal* copy = table->AddSignal(plot, name, true, false, false)) {
        copy->SetDisplay(true);
        ShareValues(*copy, *plot, result);
      }
    } else if (plot->display && plot->GetSeries()) {
      if (TQVSignal* copy = table->AddSignal(plot, name, false, false, false))
        ShareValues(*copy, *plot, result);
    }
  }

  CDigitalSimResDoc* digital = GetDigitalResults();
  for (TQVSignal* s : m_digitalSignalList) {
    auto* trace = dynamic_cast<TDigitalSignal*>(s);
    if (!trace || trace->deleted) continue;
    TDigitalSignal* own = table->FindDigitalSignal(trace->GetFullTitle(), 0);
    if (own) {
      own->ShareChanges(trace->GetChanges());
    } else {
      own = AddDigitalSignal(table, trace);
    }
    if (own && digital) own->SetDoc(digital);
  }

  for (TQVSignal* s : table->m_signalList)
    if (s) s->SetResult(result);
  if (digital && !digital->HasGraphDoc(table)) digital->AddGraphDoc(table);
  table->SetIndexSignalOnPlots();
  if (TQVSignal* index = table->GetIndexSignal()) index->SetDisplay(true);

  if (table->m_tableForm) table->m_tableForm->Refill();
  if (project) project->AddGraphDoc(table);
  if (table->m_tableForm) table->m_tableForm->ActivateWindow();
}

}  // namespace zantrax
