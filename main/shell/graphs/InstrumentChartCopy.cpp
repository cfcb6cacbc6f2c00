// An instrument's chart copied into a graph: a new graph window with a new graph document in
// the active project, each series with points becoming a signal of the document over a time
// signal of its own x values, drawn as lines or as bars.
#include <cmath>
#include <vector>

#include "MainFormUnit.h"
#include "appClass.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/GraphViews.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/results/signals.h"

namespace zantrax::shell {

namespace {

// A signal of that title, retained by the caller.
TQVSignal* NewPlainSignal(const CString& title) {
  auto* s = new TQVSignal(title, title);
  s->SetTitle(title, true);
  s->IsPrimitive = 1;
  s->Retain();
  return s;
}

// The same times, and no point left out of either: one index signal serves both.
bool SameXValues(const charts::CChartSeriesQt& a, const charts::CChartSeriesQt& b) {
  if (a.Count() != b.Count()) return false;
  for (int i = 0; i < a.Count(); ++i)
    if (a.XValue(i) != b.XValue(i) || std::isnan(a.YValue(i)) || std::isnan(b.YValue(i)))
      return false;
  return true;
}

}  // namespace

void TApp::CopyChartToGraphDocument(charts::CChart* chart, charts::CChartSeriesQt* series1,
                                    charts::CChartSeriesQt* series2, double lower, double upper) {
  CGraphDoc* doc = CopySeriesToGraph(chart, series1, series2, false);
  auto* window = doc ? dynamic_cast<GraphWindow*>(doc->GetGraphForm(false)) : nullptr;
  if (!window || !window->m_chart) return;
  // Axes: the time axis over the given range (else automatic), the left axis automatic, the
  // right one automatic in ten divisions and shown as the instrument showed it; labels in
  // "0.0000000e0", a tenth of the left range and a fifth of the bottom one between them.
  window->UpdateAxesToData();
  window->RescaleAxes(0);
  if (upper > lower)
    if (GraphWindowMaker* maker = GraphsContext::Get().windows)
      maker->SetHorizontalRange(*doc, lower, upper, false, false);
  charts::CChart& c = *window->m_chart;
  c.LeftAxis()->automatic = true;
  c.BottomAxis()->automatic = !(upper > lower);
  c.RightAxis()->automatic = true;
  c.RightAxis()->visible = chart && chart->RightAxis()->visible;
  c.ComputeAutomaticRanges();
  if (upper > lower) c.BottomAxis()->SetMinMax(lower, upper);
  window->SetAxisDivisions(*c.RightAxis(), 10);
  window->SetAxisDivisions(*c.LeftAxis(), 10);
  window->SetAxisDivisions(*c.BottomAxis(), 5);
  for (charts::CChartAxis* a : {c.LeftAxis(), c.BottomAxis()}) {
    a->valueFormat = "0.0000000e0";
    window->SetAxisAutoFormat(a, false);
  }
  window->Repaint();
}

void TApp::CopyBarChartToGraph(charts::CChart* chart, charts::CChartSeriesQt* series1,
                               charts::CChartSeriesQt* series2) {
  CGraphDoc* doc = CopySeriesToGraph(chart, series1, series2, true);
  auto* window = doc ? dynamic_cast<GraphWindow*>(doc->GetGraphForm(false)) : nullptr;
  if (!window) return;
  window->UpdateAxesToData();
  // The ranges the instrument shows its bars over: the data's own extents cut the first and
  // last bars in half and the bars' feet off.
  if (chart && chart->BottomAxis()->Maximum() > chart->BottomAxis()->Minimum() &&
      chart->LeftAxis()->Maximum() > chart->LeftAxis()->Minimum())
    window->SetAxisRanges(chart->BottomAxis()->Minimum(), chart->BottomAxis()->Maximum(),
                          chart->LeftAxis()->Minimum(), chart->LeftAxis()->Maximum());
  window->Repaint();
}

CGraphDoc* TApp::CopySeriesToGraph(charts::CChart* chart, charts::CChartSeriesQt* series1,
                                   charts::CChartSeriesQt* series2, bool bars) {
  auto* main = dynamic_cast<TMainForm*>(m_mainForm);
  // Only into a tabbed circuit window; without an active project the graph belongs to none.
  if (!main || !m_activeProjectForm) return nullptr;
  const bool rightAxis = chart && chart->RightAxis()->visible;
  std::vector<charts::CChartSeriesQt*> copied;
  for (charts::CChartSeriesQt* s : {series1, series2})
    if (s && s->Count() > 0) copied.push_back(s);
  const TMainForm::NewDocument made = main->NewProjectDocument(TMainForm::NewKind::Graph);
  auto* doc = dynamic_cast<CGraphDoc*>(made.document);
  if (!doc) return nullptr;
  // The first series' x values are the graph's time axis; a series whose x values differ
  // gets an index signal of its own, which is no x axis of the graph.
  TQVSignal* time = nullptr;
  const charts::CChartSeriesQt* timeSource = nullptr;
  int ownIndexes = 0;
  std::vector<TQVSignal*> held;
  for (charts::CChartSeriesQt* s : copied) {
    TQVSignal* index = time;
    if (!time || !SameXValues(*timeSource, *s)) {
      CString name = "time";
      if (time) name += " " + std::to_string(++ownIndexes + 1);
      index = NewPlainSignal(name);
      held.push_back(index);
      if (!time) {
        time = index;
        timeSource = s;
        index->SetXAxis(true);
      } else {
        index->ownIndexSignal = 1;
      }
    }
    TQVSignal* values = NewPlainSignal(s->title.toStdString());
    held.push_back(values);
    values->indexname = index->GetFullTitle();
    values->SetIndexSignal(index);
    // Every point as the chart shows it, repeated times too; points without a number are
    // left out.
    for (int i = 0; i < s->Count(); ++i) {
      if (std::isnan(s->YValue(i)) || std::isnan(s->XValue(i))) continue;
      values->AddReal(s->YValue(i));
      if (index->GetLength() < values->GetLength()) index->AddReal(s->XValue(i));
    }
    values->SetColor(s->GetColor());
    // The second line on the right axis exactly when the instrument shows that axis.
    values->verticalAxis = !bars && s == series2 && copied.size() == 2 && rightAxis ? 1 : 0;
    if (!doc->FindSignal(index->GetFullTitle(), 0))
      doc->AddSignal(index, index->GetFullTitle(), true, false, false);
    if (TQVSignal* added = doc->AddSignal(values, values->GetFullTitle(), false, false, false)) {
      if (TQVSignal* ownIndex = doc->FindSignal(index->GetFullTitle(), 0))
        added->SetIndexSignal(ownIndex);
      if (bars)
        if (auto* window = dynamic_cast<GraphWindow*>(doc->GetGraphForm(false)))
          window->DrawAsBars(*added, *s);
    }
  }
  for (TQVSignal* s : held) s->Release();
  return doc;
}

}  // namespace zantrax::shell
