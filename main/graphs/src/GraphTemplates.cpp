// Graph templates: graph documents that carry a graph's look and plots from one run to the
// next, made from project texts or from the graphs of a run.
#include <algorithm>

#include "platform/Text.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/results/DigitalSimulationResult.h"
#include "zantrax/parser/parser.h"
#include "zantrax/parsetree/GraphTemplateRecord.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

std::string GraphTemplatesLower(std::string_view text) { return platform::AsciiLower(text); }

bool IsExpressionPlot(const TQVSignal* s) {
  return s && !s->deleted && !s->isXaxis && !s->IsPrimitive && !s->text.empty();
}

bool Live(const TQVSignal* s) { return s && !s->deleted; }

// A plot that reads values through an expression: a tree, or a text of its own.
bool HasExpression(const TQVSignal* s) {
  return Live(s) && !s->isXaxis && (s->GetExpression() || IsExpressionPlot(s));
}

void TakeSettings(TQVSignal& to, const TQVSignal& from) {
  to.color = from.color;
  to.thickness = from.thickness;
  to.lineStyle = from.lineStyle;
  to.display = from.display;
  to.verticalAxis = from.verticalAxis;
  to.axisStart = from.axisStart;
  to.axisEnd = from.axisEnd;
  to.axisPosition = from.axisPosition;
  to.axisPositionPercent = from.axisPositionPercent;
}

}  // namespace

CGraphDoc* CGraphDoc::MakeTemplate(GraphTemplateRecord* record) {
  if (!record) return nullptr;
  // A template is no document the user works on: the current graph stays current.
  AppServices* app = App();
  ProjectGraphDoc* current = app ? app->GetCurrentGraphDoc() : nullptr;
  auto* graph = new CGraphDoc;
  if (app) app->SetCurrentGraphDoc(current);
  graph->Retain();
  const GraphTemplateSettings& settings = record->m_settings;
  graph->SetGraphType(settings.graphType);
  graph->m_analysisKind = settings.analysisKind;
  graph->m_metaType = settings.metaType;
  graph->m_simResType = settings.simResType;
  graph->m_isTemplate = true;
  for (const GraphTemplateRecord::Axis& a : record->m_axes)
    graph->m_templateAxes.push_back({a.incrementMode, a.autoFormat, a.increment, a.divisions,
                                     a.minorCountLinear, a.minorCountLog, a.minorGridLinear,
                                     a.minorGridLog});
  for (int i = 0; i < record->PlotCount(); ++i) {
    const GraphTemplateRecord::Plot& plot = record->PlotAt(i);
    // The record's plots are the result signals its signal blocks built.
    if (auto* signal = static_cast<TQVSignal*>(plot.signal))
      if (TQVSignal* made = graph->AddSignal(signal, plot.name, plot.xAxis, false, false))
        made->display = signal->display;  // shown as the block says
  }
  record->Release();
  return graph;
}

void CGraphDoc::CopyPlotsTo(CGraphDoc* destination, bool copyExpressions) const {
  const bool any = std::any_of(m_signalList.begin(), m_signalList.end(), HasExpression) ||
                   !m_digitalSignalList.empty();
  if (any) CopyPlotListTo(destination, copyExpressions);
}

void CGraphDoc::CopyPlotListTo(CGraphDoc* destination, bool copyExpressions) const {
  if (!destination || destination == this) return;
  for (const TQVSignal* s : m_signalList) {
    if (!Live(s)) continue;
    // A plot of one run member belongs to that run: the next run makes its own, with their
    // series, from the base plots. A 3-D graph keeps none, nor does a template, which would
    // otherwise gather every run's plots (a series' forty "v(out)[k]") and hand them to each
    // graph made from it and to the project's file.
    if ((m_graphType == kGraph3D || destination->m_isTemplate) && s->runIndices[0] >= 0)
      continue;
    TQVSignal* d = destination->FindSignal(s->GetFullTitle(), 0);
    if (!d) {
      d = new TQVSignal;
      s->CopyAttributes(*d);
      d->SetGraph(destination);
      d->text = s->text;
      destination->AppendPlot(d, GraphTemplatesLower(s->text.empty() ? s->GetFullTitle() : s->text));
    }
    TakeSettings(*d, *s);
    d->isXaxis = s->isXaxis;
    d->IsPrimitive = s->IsPrimitive;
    d->isMeter = s->isMeter;
    // The text only: a tree would keep reading the run the source showed.
    if (copyExpressions && !s->text.empty()) d->text = s->text;
  }
  // The digital plots the destination lacks, into its digital list and map.
  for (const TQVSignal* s : m_digitalSignalList) {
    const auto* trace = dynamic_cast<const TDigitalSignal*>(s);
    if (!trace || trace->deleted) continue;
    const std::string key = GraphTemplatesLower(trace->GetFullTitle());
    if (destination->m_digitalSignalMap.count(key)) continue;
    auto* copy = new TDigitalSignal;
    trace->CopyAttributes(*copy);
    copy->Retain();
    copy->SetGraph(destination);
    const int at = static_cast<int>(destination->m_digitalSignalList.size());
    destination->m_digitalSignalList.push_back(copy);
    copy->SetId(at);
    destination->m_digitalSignalMap[key] = at;
  }
}

void CGraphDoc::CopyPlotSettings(const TQVSignal& signal) {
  if (TQVSignal* plot = FindSignal(signal.GetFullTitle(), 0)) TakeSettings(*plot, signal);
}

bool CGraphDoc::HasComplexData() const {
  for (const TQVSignal* s : m_signalList)
    if (Live(s) && s->IsComplex) return true;
  CSimulationResult* result = GetSimulationResult();
  if (!result) return false;
  for (int i = 0; i < result->GetSignalCount(); ++i)
    if (TQVSignal* s = result->GetSignalAt(i); s && s->IsComplex) return true;
  return false;
}

void CGraphDoc::BindTemplatePlots(CGraphDoc& graphTemplate, CSimulationResult* result,
                                  bool seriesRun) {
  (void)seriesRun;
  if (!result || &graphTemplate == this) return;
  CSimulationResult* own = GetSimulationResult();
  if (!own) own = result;
  const std::vector<TQVSignal*> plots = graphTemplate.m_signalList;
  for (TQVSignal* t : plots) {
    if (!Live(t)) continue;
    const CString name = t->GetFullTitle();
    TQVSignal* signal = result->FindSignal(name);
    TQVSignal* plot = FindSignal(name, 0);
    if (!plot && IsExpressionPlot(t) && signal) {
      signal->Retain();
      plot = AddSignal(signal, name, t->isXaxis != 0, false, false);
      signal->Release();
    }
    if (!plot || plot->GetData()) continue;
    // A plot without data yet: the template's expression over this result, else the
    // result's own vector.
    CVirtualData* values = nullptr;
    CVirtualExpression* tree = nullptr;
    if (IsExpressionPlot(t)) {
      CString text = t->text;
      tree = CParser::ParseResultExpression(result, text, false);
      if (tree) {
        plot->SetResult(result);
        plot->SetExpression(tree);
        plot->EvaluateFromScratch(false);
        values = plot->GetData();
      }
    } else if (signal) {
      values = signal->GetData();
    }
    if (!values || values->GetLength() == 0) {
      DeleteSignal(name);
      continue;
    }
    TakeSettings(*plot, *t);
    plot->SetData(values);
    plot->SetResult(own);
  }
}

}  // namespace zantrax
