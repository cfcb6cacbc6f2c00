/*
 * Lets code that knows only CSessionGraph work on a CGraphDoc, by passing calls on to the document
 * the view was built for. The document creates its view on first demand and keeps it. Where two
 * graphs take part, the other one is first turned back into its document, and a graph of another
 * kind is left alone. Several calls do nothing while the window or table they need is absent.
 */
#include "zantrax/graphs/SessionGraphView.h"

#include "platform/Text.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

// Gives null for a graph that is not backed by a CGraphDoc; callers have to test for it.
CGraphDoc* GraphDocSessionView::Of(CSessionGraph& graph) {
  auto* view = dynamic_cast<GraphDocSessionView*>(&graph);
  return view ? &view->m_doc : nullptr;
}

int GraphDocSessionView::GetGraphType() const { return m_doc.m_graphType; }
void GraphDocSessionView::SetGraphType(int type) { m_doc.SetGraphType(type); }

void GraphDocSessionView::MoveWindowTo(int graphType) {
  TGraphForm*& place = graphType == CGraphDoc::kSmith ? m_doc.m_smithForm : m_doc.m_polarForm;
  // The reference above falls to the polar place for every type but Smith, so other types must
  // leave here before anything is stored through it.
  if (graphType != CGraphDoc::kSmith && graphType != CGraphDoc::kPolar) return;
  if (!m_doc.m_graphForm) return;
  place = m_doc.m_graphForm;
  // The general place is cleared so that the window is held in one place only.
  m_doc.m_graphForm = nullptr;
}

void GraphDocSessionView::SetReady(bool ready) { m_doc.m_ready = ready; }

void GraphDocSessionView::CopySettingsTo(CSessionGraph& graph) {
  if (CGraphDoc* target = Of(graph)) m_doc.CopySettingsTo(target);
}

void GraphDocSessionView::SetTransposed(bool flag) { m_doc.m_transposed = flag; }

void GraphDocSessionView::Bind(CSimResParent* doc, const CString& resultName) {
  m_doc.SetSimResParent(doc);
  // Unbinding with null keeps the last kind, run index and result name. TableFiller::ResultKind
  // falls back on that kind when no results are bound.
  if (!doc) return;
  m_doc.m_analysisKind = doc->m_kind;
  m_doc.m_analysisIndex = doc->m_runIndex;
  m_doc.m_resultSetName = resultName;
}

CSimulationResult* GraphDocSessionView::GetSimulationResult() const {
  return m_doc.GetSimulationResult();
}

void GraphDocSessionView::SetLastPointIndex(int index) {
  // The result stores a count, not an index: a last index of 9 gives 10 points, and -1 gives none.
  if (CSimulationResult* r = m_doc.GetSimulationResult()) r->m_pointCount = index + 1;
}

void GraphDocSessionView::SetLogFrequency(bool flag) { m_doc.m_presentation.logFrequency = flag; }

bool GraphDocSessionView::HasGraphWindow() const {
  return const_cast<CGraphDoc&>(m_doc).GetGraphForm(false) != nullptr;
}

void GraphDocSessionView::MakeFormTitle() { m_doc.MakeFormTitle(); }

bool GraphDocSessionView::HasTableWindow() const { return m_doc.m_tableForm != nullptr; }

void GraphDocSessionView::RefreshTable() {
  if (m_doc.m_tableForm) m_doc.m_tableForm->Refill();
}

TQVSignal* GraphDocSessionView::AddSignal(TQVSignal* signal, const CString& name,
                                          bool isIndexSignal, bool withIndexSignal,
                                          bool warnDuplicate) {
  return m_doc.AddSignal(signal, name, isIndexSignal, withIndexSignal, warnDuplicate);
}

void GraphDocSessionView::ApplyTemplatePlotAttributes(TQVSignal& signal) {
  // The lookup uses the lower-case title, matching the lower-case keys that AppendPlot stores. A
  // signal that finds itself is skipped.
  TQVSignal* plot = m_doc.FindSignal(platform::AsciiLower(signal.GetFullTitle()), 0);
  if (plot && plot != &signal) plot->CopyAttributes(signal);
}

void GraphDocSessionView::CopyPlotsTo(CSessionGraph& graph) {
  if (CGraphDoc* target = Of(graph)) m_doc.CopyPlotsTo(target, false);
}

// The list is a copy, but the pointers in it still refer to the document's own plots.
std::vector<TQVSignal*> GraphDocSessionView::GetPlots() const { return m_doc.m_signalList; }

void GraphDocSessionView::SaveHorizontalRange() {
  if (TGraphForm* window = m_doc.GetGraphForm(false)) window->SaveHorizontalRange();
}

void GraphDocSessionView::ShowTable() {
  // An existing table is refilled. A new one is created only when the document is not a table
  // itself and has results bound.
  if (TTableForm* table = m_doc.GetTableForm(true))
    table->Refill();
  else if (m_doc.m_graphType != CGraphDoc::kTable && m_doc.GetSimResParent())
    m_doc.CreateTable();
}

void GraphDocSessionView::BuildHistograms() { m_doc.BuildHistograms(); }

void GraphDocSessionView::SetMetaPlot(bool flag) { m_doc.m_isMetaGraph = flag ? 1 : 0; }

void GraphDocSessionView::SetHistogramMode(bool flag) { m_doc.m_histogramMode = flag; }

TQVSignal* GraphDocSessionView::FindSignal(const CString& title) {
  return m_doc.FindSignal(title, 0);
}

int GraphDocSessionView::AppendPlot(TQVSignal* plot, const CString& key) {
  if (!plot) return -1;
  // Position in the list, plot id and map entry must all carry this same number. A null plot has
  // been refused with -1, so no gap arises.
  const int index = static_cast<int>(m_doc.m_signalList.size());
  m_doc.m_signalList.push_back(plot);
  plot->SetId(index);
  // The list holds a reference of its own to the plot.
  plot->Retain();
  // A key used before now leads to the new plot; the earlier one stays in the list but is no
  // longer found under that key.
  m_doc.m_signalMap[platform::AsciiLower(key)] = index;
  m_doc.m_plotListChanged = true;
  return index;
}

void GraphDocSessionView::CreateSeries(TQVSignal& plot) {
  if (TGraphForm* window = m_doc.GetGraphForm(false)) window->CreateSeries(m_doc, &plot, &plot);
}

void GraphDocSessionView::MarkHistogramSettings() { m_doc.m_histogramSettingsMark = true; }

void GraphDocSessionView::SetHistogramRange(const SessionHistogramSettings& settings) {
  m_doc.m_histogramBins = static_cast<std::int16_t>(settings.intervals);
  m_doc.m_histogramAutoRange = settings.autoRange ? 1 : 0;
  m_doc.m_histogramLow = settings.minimum;
  m_doc.m_histogramHigh = settings.maximum;
  m_doc.m_histogramRangeMark = true;
}

void GraphDocSessionView::IndexPlots() { m_doc.SetIndexSignalOnPlots(); }

void GraphDocSessionView::UpdateAxes() {
  // The plots have landed: the value axis takes its title from them if it still waits for one.
  m_doc.TitleValueAxisOnceKnown();
  if (TGraphForm* window = m_doc.GetGraphForm(false)) window->UpdateAxesToData();
}

CSessionGraph* CGraphDoc::AsSessionGraph() {
  // The document owns the view, so repeated calls return the same pointer, and it is valid only as
  // long as the document keeps it.
  if (!m_sessionView) m_sessionView = std::make_unique<GraphDocSessionView>(*this);
  return m_sessionView.get();
}

}  // namespace zantrax
