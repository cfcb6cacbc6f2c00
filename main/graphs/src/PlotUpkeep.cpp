// Plot upkeep: a plot's text changed, expression plots evaluated again, and the series of
// shown plots that have none.
#include <set>
#include <vector>

#include "platform/Text.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/parser/parser.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// Parses the plot's text against its result set when it has no tree, then evaluates it.
void Evaluate(TQVSignal& plot) {
  if (!plot.GetExpression() && !plot.text.empty() && plot.GetResult()) {
    CString text = plot.text;
    if (CVirtualExpression* tree = CParser::ParseResultExpression(plot.GetResult(), text, false))
      plot.SetExpression(tree);
  }
  plot.EvaluateFromScratch(false);
}

}  // namespace

void CGraphDoc::SetPlotText(TQVSignal* plot, const CString& text) {
  if (!plot) return;
  plot->text = text;
  plot->SetData(nullptr);
  plot->SetExpression(nullptr);
  plot->SetDisplay(true);
  Evaluate(*plot);
  TGraphForm* window = GetGraphForm(false);
  if (plot->GetSeries()) {
    RefillSeries(plot);
  } else if (window) {
    window->CreateSeries(*this, plot, plot);
    plot->isPlotted = 1;
    RebuildSeriesMap();
  }
  if (window) {
    window->ComputeDataExtents();
    window->Repaint();
  }
}

void CGraphDoc::EvaluateExpressionPlots() {
  TQVSignal* index = GetIndexSignal();
  if (!index || index->GetLength() < 1) return;
  for (TQVSignal* p : m_signalList) {
    if (!p || p->IsPrimitive) continue;
    if (!p->isPlotted && !p->GetData())
      Evaluate(*p);
    else
      p->EvaluateToSeries();
  }
}

void CGraphDoc::CreateMissingSeries() {
  TGraphForm* window = GetGraphForm(false);
  if (!window) return;
  bool made = false;
  for (TQVSignal* p : m_signalList) {
    if (!p || p->deleted || !p->display || p->isXaxis || p->ownIndexSignal || p->GetSeries())
      continue;
    window->CreateSeries(*this, p, p);
    p->isPlotted = 1;
    made = true;
  }
  if (made) RebuildSeriesMap();
}

void CGraphDoc::RefreshPlotsForm() {
  GraphEditors* editors = GraphsContext::Get().editors;
  if (!editors || !editors->PlotsEditorOpen()) return;
  const bool grouped = editors->GroupFamilySignals();
  std::vector<CString> lines;
  std::set<std::string> seen;
  // A plot the runs of a sweep or Monte Carlo batch copied is shown by its family: the plot of
  // its bare title, which draws nothing of its own, is not listed beside it.
  std::set<std::string> families;
  for (const TQVSignal* s : m_signalList)
    if (s && !s->deleted && s->display && !s->isXaxis && s->runIndices[0] >= 0)
      families.insert(platform::AsciiLower(s->GetTitle()));
  auto take = [&](const TQVSignal* s, const CString& groupName) {
    if (!s || s->deleted || !s->display || s->isXaxis || s->ownIndexSignal) return;
    if (s->runIndices[0] < 0 && !s->IsDigital() &&
        families.count(platform::AsciiLower(s->GetFullTitle())))
      return;
    const CString key = s->runIndices[0] >= 0 && grouped
                            ? CString(platform::AsciiLower(groupName) + "[*]")
                            : CString(platform::AsciiLower(s->GetFullTitle()));
    if (seen.insert(key).second) lines.push_back(key);
  };
  for (const TQVSignal* s : m_signalList)
    if (s) take(s, s->GetTitle());
  for (const TQVSignal* s : m_digitalSignalList)
    if (s) take(s, s->GetSourceName());
  editors->ShowPlotList(m_isMetaGraph == 0, lines);
}

}  // namespace zantrax
