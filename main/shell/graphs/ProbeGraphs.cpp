/*
 * Turns probe requests that name a plot by text into calls on a graph document, and picks the
 * documents that a probe reaches. ProbeGraphs hands out one GraphDocProbe per document from a map
 * keyed by the document's address, so repeated requests get the same adapter. An adapter keeps
 * only the document pointer and looks the plot up by name on each call, so no signal pointer is
 * held between calls.
 */
#include "ProbeGraphs.h"

#include "zantrax/analyses/SimIF.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/GraphViews.h"
#include "zantrax/projects/CircuitProject.h"
#include "platform/Text.h"
#include "zantrax/results/signals.h"

namespace zantrax::shell {

namespace {

CString Text(std::string_view s) { return CString(s); }

// The deleted mark is tested after the lookup, so a signal carrying it counts as absent for
// reading, changing and finding plots.
TQVSignal* LivePlot(CGraphDoc& graph, std::string_view name) {
  TQVSignal* plot = graph.FindSignal(Text(name), 0);
  return plot && !plot->deleted ? plot : nullptr;
}

}  // namespace

std::optional<std::string> GraphDocProbe::SignalExpression(std::string_view name) {
  TQVSignal* plot = LivePlot(*m_graph, name);
  if (!plot) return std::nullopt;
  // Empty text means the plot is just its signal, so a plot titled v(out) without text answers
  // v(out).
  return std::string(plot->text.empty() ? plot->GetTitle() : plot->text);
}

void GraphDocProbe::DeleteSignal(std::string_view name) { m_graph->DeleteSignal(Text(name)); }

void GraphDocProbe::UpdateSignalExpression(std::string_view name, std::string_view expression) {
  if (TQVSignal* plot = LivePlot(*m_graph, name)) m_graph->SetPlotText(plot, Text(expression));
}

bool GraphDocProbe::AddSignalPlot(std::string_view name, std::string_view expression) {
  if (m_graph->HasTemplateMark()) {
    // The next run's graph evaluates it as it evaluates every plot of its template.
    TQVSignal plot(Text(name), CString());
    plot.text = Text(expression);
    return m_graph->AddSignal(&plot, Text(name), false, false, false) != nullptr;
  }
  // A probe's plot reads its expression over the run (db(v(out)) is no engine vector), so it
  // is a meter plot made again from its text whenever a run's graph takes it over.
  return CGraphDoc::ShowOrPlotSignal(m_graph, Text(name), Text(expression), true, false);
}

// Probe plots are found again by their names; the graph keeps no other mark of them.
void GraphDocProbe::MarkProbeSignal(std::string_view name) { (void)name; }

void GraphDocProbe::RenameSignal(std::string_view oldName, std::string_view newName) {
  m_graph->RenameSignal(Text(oldName), Text(newName));
}

void GraphDocProbe::RemoveSourcePlots(std::string_view name) {
  const CString wanted = Text(name);
  // Counting down keeps the indexes still to be visited valid if a deletion shortens the list:
  // with matches at 1 and 2, 2 goes first and 1 still names the same entry.
  for (int i = static_cast<int>(m_graph->m_digitalSignalList.size()) - 1; i >= 0; --i) {
    TQVSignal* trace = m_graph->m_digitalSignalList[static_cast<std::size_t>(i)];
    if (trace && !trace->deleted && platform::IEquals(trace->GetSourceName(), wanted))
      m_graph->DeleteDigitalSignalAt(i, true);
  }
  for (int i = static_cast<int>(m_graph->m_signalList.size()) - 1; i >= 0; --i) {
    TQVSignal* plot = m_graph->m_signalList[static_cast<std::size_t>(i)];
    if (!plot || plot->deleted || !platform::IEquals(plot->GetSourceName(), wanted)) continue;
    // Taken before the deletion, since the plot must not be read after it; the series is then
    // removed by this title.
    const CString title = plot->GetFullTitle();
    m_graph->DeleteSignalAt(i, true);
    m_graph->RemoveSignalSeries(title);
  }
}

void GraphDocProbe::RefreshWindow() {
  m_graph->RedrawGraphWindow();
  // The graph may have a window, a table, both or neither, so each view is refreshed only when it
  // exists.
  if (TGraphForm* window = m_graph->GetGraphForm(false)) window->Repaint();
  if (TTableForm* table = m_graph->GetTableForm(false)) table->Refill();
}

// The window's series decides first, so an inactive series gives Hidden even when the signal's
// display flag is set. The flag answers only when there is no window or it has no such series.
ProbeGraph::PlotState GraphDocProbe::FindPlot(std::string_view expression) {
  TQVSignal* plot = LivePlot(*m_graph, expression);
  if (!plot) return PlotState::None;
  TGraphForm* window = m_graph->GetGraphForm(false);
  CChartSeries* series = window ? window->FindSeries(Text(expression)) : nullptr;
  if (series) return window->IsSeriesActive(series) ? PlotState::Shown : PlotState::Hidden;
  return plot->display ? PlotState::Shown : PlotState::Hidden;
}

// Makes the same call as AddPlot and drops the result. The expression is both name and text, which
// is why FindPlot can look the plot up by its expression.
void GraphDocProbe::ShowPlot(std::string_view expression) {
  CGraphDoc::ShowOrPlotSignal(m_graph, Text(expression), Text(expression), false, true);
}

bool GraphDocProbe::AddPlot(std::string_view expression) {
  return CGraphDoc::ShowOrPlotSignal(m_graph, Text(expression), Text(expression), false, true);
}

// The maps come first, so that the views and the plots form are not refreshed from maps of the
// earlier signal lists.
void GraphDocProbe::RefreshPlots() {
  m_graph->RebuildSignalMap();
  m_graph->RebuildSeriesMap();
  m_graph->RebuildDigitalSignalMap();
  m_graph->InvalidateViews();
  m_graph->RefreshPlotsForm();
}

// The map owns the adapter, so the returned pointer lives as long as this ProbeGraphs and callers
// must not delete it. A null graph gives null and adds no entry.
ProbeGraph* ProbeGraphs::For(CGraphDoc* graph) {
  if (!graph) return nullptr;
  std::unique_ptr<GraphDocProbe>& adapter = m_adapters[graph];
  if (!adapter) adapter = std::make_unique<GraphDocProbe>(*graph);
  return adapter.get();
}

ProbeGraph* ProbeGraphs::ProbeGraphOf(CCircuitProject& project) {
  if (auto* active = dynamic_cast<CGraphDoc*>(project.m_activeGraph)) return For(active);
  // The highest index is tried first and documents of other types are passed over: with three
  // documents of which the last is no CGraphDoc, index 1 is chosen.
  for (int i = project.GetGraphDocCount() - 1; i >= 0; --i)
    if (auto* graph = dynamic_cast<CGraphDoc*>(project.GetGraphDoc(i))) return For(graph);
  return nullptr;
}

std::vector<ProbeGraph*> ProbeGraphs::AnalysisGraphsOf(CCircuitProject& project) {
  std::vector<ProbeGraph*> graphs;
  auto* simIF = dynamic_cast<CSimIF*>(project.GetProjectSimIF());
  // Without a CSimIF there are no templates to join, which callers see as an empty list.
  if (!simIF) return graphs;
  for (int i = 0; i < simIF->GetTemplateCount(); ++i)
    if (auto* graph = dynamic_cast<CGraphDoc*>(simIF->GetTemplate(i))) graphs.push_back(For(graph));
  return graphs;
}

// Keeps the project's own order, lowest index first, and leaves out documents that are no
// CGraphDoc, so positions here need not match the project's indexes.
std::vector<ProbeGraph*> ProbeGraphs::GraphsOf(CCircuitProject& project) {
  std::vector<ProbeGraph*> graphs;
  for (int i = 0; i < project.GetGraphDocCount(); ++i)
    if (auto* graph = dynamic_cast<CGraphDoc*>(project.GetGraphDoc(i))) graphs.push_back(For(graph));
  return graphs;
}

}  // namespace zantrax::shell
