// The graph documents the project reader makes of the graph blocks of a project text.
#include "zantrax/graphs/GraphDoc.h"
#include "platform/Text.h"
#include "zantrax/parsetree/GraphTemplateRecord.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/PlainGraphDoc.h"
#include "zantrax/projects/ProjectSimIF.h"

namespace zantrax {

// Turns the graph blocks of a project into graph documents and writes such documents back as
// project text. MakeGraphDoc copies a record's settings and signals into a new graph; WriteText
// goes the other way, as a plain graph entry or, for a template, through WriteTemplateText.
// AddChartFilePlot fills a graph from two columns of numbers instead of a record.
// InstallGraphDocMaker puts the makers into ProjectsContext, so it has to run before anything
// calls those hooks.
CGraphDoc* MakeGraphDoc(GraphDocRecord* record) {
  if (!record) return nullptr;
  auto* graph = new CGraphDoc;
  const GraphTemplateSettings& settings = record->m_settings;
  graph->SetGraphType(settings.graphType);
  graph->m_metaType = settings.metaType;
  graph->m_simResType = settings.simResType;
  // The analysis its entry names (the project reader resolves the keyword), else none.
  graph->m_analysisKind =
      settings.simResType.empty() ? int{CGraphDoc::kNoAnalysisKind} : int{settings.analysisKind};
  if (record->m_hasTitle) graph->SetTitle(record->m_title);
  graph->SetPathName(record->m_pathName);
  for (int i = 0; i < record->PlotCount(); ++i) {
    const GraphTemplateRecord::Plot& plot = record->PlotAt(i);
    // The record's plots are the result signals its signal blocks built.
    auto* signal = static_cast<TQVSignal*>(plot.signal);
    if (signal) graph->AddSignal(signal, plot.name, plot.xAxis, false, false);
  }
  return graph;
}

CString CGraphDoc::WriteText() {
  CString keyword;
  // Without a simulation interface the keyword stays empty, and a template then leaves out its
  // simResType property.
  if (ProjectSimIF* simIF = GetProjectSimIF()) keyword = simIF->AnalysisKeyword(m_analysisKind);
  if (!m_isTemplate) return WriteGraphEntry(GetTitle(), GetPathName(), m_graphType, keyword);
  return WriteTemplateText(keyword);
}

namespace {

// Indexed by m_metaType, so the order of the texts is part of the format.
constexpr const char* kMetaTypeTexts[] = {" (prop metaType UNKNOWN)", " (prop metaType NONE)",
                                          " (prop metaType SWEEP)", " (prop metaType mc)"};

CString AxisBlock(const TemplateAxis& a) {
  CValue increment;
  // The increment is written through CValue because std::to_string keeps six decimals and would
  // turn 1e-9 into 0.000000.
  increment.SetReal(a.increment);
  CString text = "(Axis ";
  text += " (prop useInc " + std::to_string(a.incrementMode) + ")";
  if (a.autoFormat) text += " (prop useEngin 1)";
  text += " (prop increment " + increment.GetGivenText() + ")";
  text += " (prop division " + std::to_string(a.divisions) + ")";
  text += " (prop minorTickCountLinear " + std::to_string(a.minorCountLinear) + ")";
  text += " (prop minorTickCountLog " + std::to_string(a.minorCountLog) + ")";
  if (a.minorGridLinear) text += " (prop minorGridVisibleLinear 1)";
  if (a.minorGridLog) text += " (prop minorGridVisibleLog 1)";
  text += ")";
  text += kCrLf;
  return text;
}

}  // namespace

CString CGraphDoc::WriteTemplateText(std::string_view keyword) {
  CString text = "(graphTemplate";
  // A meta type outside 0 to 3 writes no property at all.
  if (m_metaType >= 0 && m_metaType < 4) text += kMetaTypeTexts[m_metaType];
  if (!keyword.empty()) text += " (prop simResType " + std::string(keyword) + ")";
  // The graph type too, so a polar, Smith or table template is found again by its type.
  text += GraphTypePropText(m_graphType);
  for (const TQVSignal* plot : m_signalList)
    if (plot) text += plot->WriteText();
  TGraphForm* window = GetGraphForm(false);
  // The axes of an open window win over the stored ones; without a window the axes read from the
  // record are written back.
  const std::vector<TemplateAxis> axes = window ? window->AxisTables() : m_templateAxes;
  for (const TemplateAxis& axis : axes) text += AxisBlock(axis);
  text += ")";
  text += kCrLf;
  return text;
}

namespace {

std::string GraphMakersLower(std::string_view text) { return platform::AsciiLower(text); }

}  // namespace

// Adds y as a plot and x as that plot's own index signal. The index stops at the shorter column:
// five y values with three x values give an index of three.
TQVSignal* CGraphDoc::AddChartFilePlot(const CString& title, const std::vector<double>& x,
                                       const std::vector<double>& y) {
  auto* plot = new TQVSignal(title, CString());
  plot->SetGraph(this);
  for (double v : y) plot->AddReal(v);
  AppendPlot(plot, GraphMakersLower(plot->GetExpressionText()));
  auto* index = new TQVSignal(GraphMakersLower(plot->GetExpressionText()) + "-index", CString());
  for (std::size_t i = 0; i < y.size() && i < x.size(); ++i) index->AddReal(x[i]);
  index->SetGraph(this);
  index->SetXAxis(true);
  plot->SetIndexSignal(index);
  // The position before the push is the index's place in the list, its id and its map entry; the
  // three must agree.
  const int at = static_cast<int>(m_signalList.size());
  m_signalList.push_back(index);
  index->SetId(at);
  index->Retain();
  m_signalMap[GraphMakersLower(index->GetFullTitle())] = at;
  return plot;
}

void InstallGraphDocMaker() {
  ProjectsContext::Get().makeGraphDoc = [](GraphDocRecord* record) -> ProjectGraphDoc* {
    return MakeGraphDoc(record);
  };
  // A project's table template: a default table document that does not become the current
  // graph document.
  ProjectsContext::Get().makeTableTemplate = []() -> ProjectGraphDoc* {
    AppServices* app = App();
    // Read before the constructor runs and set again right after it, so whatever the constructor
    // makes current is undone.
    ProjectGraphDoc* current = app ? app->GetCurrentGraphDoc() : nullptr;
    auto* graph = new CGraphDoc;
    if (app) app->SetCurrentGraphDoc(current);
    graph->SetGraphType(CGraphDoc::kTable);
    // The template leaves here with a reference of its own, which a graph from MakeGraphDoc does
    // not get.
    graph->Retain();
    return graph;
  };
}

}  // namespace zantrax
