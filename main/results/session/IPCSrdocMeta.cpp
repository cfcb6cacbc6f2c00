// Monte Carlo meta plots: one value per run of an expression (its mean, largest or smallest
// value, spread, or where it rises or falls through a level), plotted as histograms against
// the run number.
#include <optional>
#include <vector>

#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// Turns each preset row of a Monte Carlo result set into a histogram plot in the given graph, with
// all the plots sharing one run-number index signal. With two or more run indices, MeasureRun
// reduces each child run to one value, stored at the child's position. Otherwise the samples of
// the signal already titled like the expression are copied across. The graph takes its template's
// settings before the rows are read and the template's plots after them, and the histograms are
// built once the values are in.
constexpr int kMonteCarloMeta = 3;

// The level of a "rise" or "fall" entry; an empty or unreadable text reads as 0.
double LevelOf(const CString& text) { return text.empty() ? 0.0 : platform::ParseDouble(text); }

// The functions a run is measured by, written exactly so.
bool Measured(const CString& function) {
  // The comparison is case-sensitive, so "Mean" is not measured, although the titles below treat
  // "Rise" like "rise".
  for (const char* f : {"mean", "max", "min", "maxdiff", "rise", "fall"})
    if (function == f) return true;
  return false;
}

}  // namespace

void BuildMetaPlots(CSessionSimIF& simIF, CSimResParent* results, CSessionGraph* graph) {
  if (!results || !graph) return;
  CSimulationResult* m = results->GetSimResult();
  graph->SetMetaPlot(true);
  const int kind = m ? m->GetTypeCode() : results->m_kind;
  CSessionGraph* templ = simIF.FindGraphTemplate(kind, graph->GetGraphType(), kMonteCarloMeta);
  if (templ) templ->CopySettingsTo(*graph);
  graph->Bind(results, m ? m->GetName() : CString());

  // The run-number index.
  TQVSignal* source = m ? m->FindSignal("index_mc") : nullptr;
  // A copy is retitled here, so the result set's own index_mc keeps its name. Without a source the
  // index starts empty and extendIndex fills it.
  auto* index = source ? new TQVSignal(*source) : new TQVSignal;
  index->SetTitle("meta_index", true);
  index->SetXAxis(true);
  // This count is held until the last line of the function, because the index is still read and
  // changed after the graph has taken it.
  index->Retain();
  graph->AppendPlot(index, index->GetFullTitle());

  CResultAnalysis* analysis = m ? m->GetSimulation() : nullptr;
  const SessionAnalysisOptions options =
      analysis ? simIF.GetOptions(analysis) : SessionAnalysisOptions{};
  const int dimensions = simIF.GetMCIndexCount();
  const std::vector<CSimulationResult::PresetPlot> rows =
      m ? m->m_presetPlots : std::vector<CSimulationResult::PresetPlot>{};
  for (const CSimulationResult::PresetPlot& row : rows) {
    const CString& expression = row.text2;
    const CString& function = row.text1;
    if (expression.empty()) continue;
    auto* plot = new TQVSignal;
    plot->Retain();
    plot->SetDisplay(row.shown != 0);
    if (dimensions <= 1) {
      plot->SetTitle(expression);
    } else if (platform::IEquals(function, "rise") || platform::IEquals(function, "fall")) {
      // The level is part of the title, so two rows that differ only in level stay distinct:
      // "rise" of v(1) with no level becomes "rise(v(1), 0)".
      plot->SetTitle(
          function + "(" + expression + ", " + (row.text3.empty() ? CString("0") : row.text3) + ")",
          true);
    } else {
      plot->SetTitle(function + "(" + expression + ")", true);
    }
    // A row whose title the graph already shows is dropped before anything is appended. The
    // Release gives back the count taken above.
    if (graph->FindSignal(plot->GetFullTitle())) {
      plot->Release();
      continue;
    }
    plot->isMetaPlot = 1;
    plot->metaPlotText1 = function;
    plot->metaPlotText2 = expression;
    if (analysis) {
      graph->SetHistogramMode(options.displayGraphHistogram);
      if (options.displayGraphHistogram) plot->graphByte = 2;
    }
    const CString key = platform::AsciiLower(plot->GetFullTitle());
    graph->AppendPlot(plot, key);
    plot->text = key;
    plot->SetIndexSignal(index);
    plot->indexname = index->GetFullTitle();
    // The flag is raised only while the series is created and cleared straight after.
    plot->isHistogram = 1;
    graph->CreateSeries(*plot);
    plot->isHistogram = 0;

    auto extendIndex = [&] {
      // The index entry equals its own position: a plot of length 5 sets entry 4 to 4.
      const int last = plot->GetLength() - 1;
      index->SetRealAt(last, last);
    };
    if (dimensions >= 2) {
      for (int j = 0; j < results->GetChildCount(); ++j) {
        CSimResParent* child = results->GetChild(j);
        CSimulationResult* run = child ? child->GetSimResult() : nullptr;
        if (!run) continue;
        bool computed = false;
        for (TQVSignal* q : run->m_signals) {
          if (!q || !platform::IEquals(q->GetBaseName(), expression)) continue;
          if (!Measured(function)) continue;
          // A run that yields no value leaves the plot and the index untouched. If several signals
          // of a run match, the last one measured stands, since they all write to position j.
          if (std::optional<double> value = MeasureRun(*q, function, LevelOf(row.text3))) {
            plot->SetRealAt(*value, j);
            computed = true;
          }
        }
        if (computed) extendIndex();
      }
    } else if (m) {
      for (TQVSignal* q : m->m_signals) {
        if (!q || q == plot || !platform::IEquals(q->GetFullTitle(), expression)) continue;
        for (int s = 0, n = q->GetLength(); s < n; ++s) plot->SetRealAt(q->GetReal(s), s);
        if (q->GetLength() > 0) extendIndex();
      }
    }
    plot->Release();
  }

  index->newData = 1;
  // This has to follow the row loop, because the loop is what lengthens the index.
  if (m && graph->GetSimulationResult() == m) graph->SetLastPointIndex(index->GetLength() - 1);
  graph->MarkHistogramSettings();
  if (options.displayGraphHistogram)
    graph->SetHistogramRange({options.histogramIntervals, options.histogramAutoRange,
                              options.histogramMin, options.histogramMax});
  if (templ) templ->CopyPlotsTo(*graph);
  graph->SetHistogramMode(true);
  graph->BuildHistograms();
  graph->IndexPlots();
  graph->UpdateAxes();
  index->Release();
}

}  // namespace zantrax
