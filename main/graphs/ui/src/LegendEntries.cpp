// The legend's names of a family's curves: a sweep's run named by the values its swept
// parameters had ("v(out) R1=2k"), a Monte Carlo family listed once with its number of runs
// ("v(out) (20 runs)") so that a legend of many runs does not squeeze the plot.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/signals.h"

namespace zantrax {

using charts::CChartSeriesQt;

namespace {

constexpr int kSweepMeta = 2;
constexpr int kMonteCarloMeta = 3;

bool InFamily(const TQVSignal& plot) { return plot.runIndices[0] >= 0; }

// The swept parameters' values of the plot's run, outer level first ("R1=2k"), from the
// parameter signals each level's results keep; empty when the results hold none.
std::vector<std::string> RunParameters(CSimulationResult* result, const TQVSignal& plot) {
  std::vector<std::string> said;
  for (std::size_t depth = 0; result && depth < TQVSignal::kRunIndexCount; ++depth) {
    const int run = plot.runIndices[depth];
    if (run < 0) break;
    for (int i = 0; i < result->GetSignalCount(); ++i) {
      TQVSignal* s = result->GetSignalAt(i);
      if (!s || !s->IsPrimitive || !s->sweptParameter) continue;
      CString value;
      if (s->IsDigital())
        value = s->GetValueText(run);
      else if (run < s->GetLength())
        value = FormatEngineering(s->GetReal(run), false);
      if (value.empty()) continue;
      const CString name = s->legendName.empty() ? s->GetFullTitle() : s->legendName;
      said.push_back(name + "=" + std::string(platform::Trim(value)));
    }
    CSimResParent* runs = result->GetDoc();
    CSimResParent* child = runs && run < runs->GetChildCount() ? runs->GetChild(run) : nullptr;
    result = child ? child->GetSimResult() : nullptr;
  }
  return said;
}

}  // namespace

void GraphWindow::NameLegendEntries() {
  if (!m_doc || !m_chart) return;
  const bool sweep = m_doc->m_metaType == kSweepMeta;
  const bool monteCarlo = m_doc->m_metaType == kMonteCarloMeta;
  std::set<const CChartSeriesQt*> shown;
  for (int i = 0; i < m_chart->SeriesCount(); ++i) shown.insert(m_chart->Series(i));
  CSimResParent* runs = m_doc->GetSimResParent();
  CSimResParent* root = runs ? runs->GetRoot() : nullptr;
  CSimulationResult* top = root ? root->GetSimResult() : nullptr;
  // A Monte Carlo family: its first curve stands for all of its runs.
  struct Family {
    CChartSeriesQt* first = nullptr;
    int runs = 0;
  };
  std::map<std::string, Family> families;
  std::vector<std::string> order;
  for (TQVSignal* plot : m_doc->m_signalList) {
    CChartSeriesQt* s = plot ? AsSeries(plot->GetSeries()) : nullptr;
    if (!s || !shown.contains(s) || plot->deleted || !InFamily(*plot)) continue;
    const CString base = StripBracketGroups(plot->GetFullTitle());
    if (monteCarlo) {
      Family& f = families[platform::AsciiLower(base)];
      if (!f.first) {
        f.first = s;
        order.push_back(platform::AsciiLower(base));
        s->legendText = QString::fromStdString(base);
      }
      ++f.runs;
      s->showInLegend = f.first == s;
      continue;
    }
    if (!sweep) continue;
    std::string text = base;
    const std::vector<std::string> values = RunParameters(top, *plot);
    for (const std::string& v : values) text += " " + v;
    s->legendText = values.empty() ? QString() : QString::fromStdString(text);
  }
  for (const std::string& key : order) {
    Family& f = families[key];
    f.first->legendText += f.runs == 1 ? QString(" (1 run)") : QString(" (%1 runs)").arg(f.runs);
  }
}

void GraphWindow::SwitchFamilyWith(const CChartSeriesQt& leader) {
  if (!m_doc || m_doc->m_metaType != kMonteCarloMeta) return;
  TQVSignal* own = nullptr;
  for (TQVSignal* plot : m_doc->m_signalList)
    if (plot && AsSeries(plot->GetSeries()) == &leader) own = plot;
  if (!own || !InFamily(*own)) return;
  const CString base = platform::AsciiLower(StripBracketGroups(own->GetFullTitle()));
  for (TQVSignal* plot : m_doc->m_signalList) {
    CChartSeriesQt* s = plot ? AsSeries(plot->GetSeries()) : nullptr;
    if (!s || s == &leader || !InFamily(*plot)) continue;
    if (platform::AsciiLower(StripBracketGroups(plot->GetFullTitle())) != base) continue;
    s->SetActive(leader.Active());
    SwitchDerivedSeriesWith(*s);
  }
}

}  // namespace zantrax
