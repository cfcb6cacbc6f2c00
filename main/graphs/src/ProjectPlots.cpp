// The graph document's plots as the project's run reaches them (ProjectGraphDoc).
#include "platform/Text.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

// The title must already be in lower case, since it is looked up unchanged. The map gives a
// position in m_signalList, and one outside the list yields null.
TQVSignal* CGraphDoc::MappedPlot(const CString& lowerFullTitle) {
  auto it = m_signalMap.find(lowerFullTitle);
  return it == m_signalMap.end() ? nullptr : GetPlotAt(it->second);
}

TQVSignal* CGraphDoc::GetPlotAt(int index) const {
  return index >= 0 && index < static_cast<int>(m_signalList.size())
             ? m_signalList[static_cast<std::size_t>(index)]
             : nullptr;
}

void CGraphDoc::AppendSeriesSuffix(TQVSignal* plot, const CString& suffix) {
  TGraphForm* window = GetGraphForm(false);
  CChartSeries* series = plot ? plot->GetSeries() : nullptr;
  // Built from the plot's full title, not the series' present name.
  if (window && series) window->RenameSeries(series, plot->GetFullTitle() + suffix);
  // Runs whenever there is a window, even if plot is null or has no series.
  if (window) RebuildSeriesMap();
}

CDigitalSimResDoc* CGraphDoc::GetDigitalResults() const {
  CDigitalResults* digital = GetDigitalSimResDoc();
  return digital ? digital->AsDigitalSimResDoc() : nullptr;
}

bool CGraphDoc::HasDigitalPlot(const CString& fullTitle) {
  // Lower-cases the title itself, unlike MappedPlot; count adds no entry for a missing one.
  return m_digitalSignalMap.count(platform::AsciiLower(fullTitle)) != 0;
}

}  // namespace zantrax
