#include "zantrax/graphs/AxisTitles.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/GraphViews.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/signals.h"

namespace zantrax {

namespace {

// A noise run's input noise is referred to its input source: volts for a voltage source,
// amperes for a current source.
bool NoiseInputIsCurrent(const CGraphDoc& graph) {
  const CSimulationResult* result = graph.GetSimulationResult();
  const CResultAnalysis* analysis = result ? result->GetSimulation() : nullptr;
  if (!analysis || result->GetTypeCode() != ResultType::kNoise) return false;
  const std::string source = platform::AsciiLower(analysis->GetParamText(3));
  const std::size_t first = source.find_first_not_of(' ');
  return first != std::string::npos && source[first] == 'i';
}

// What a plot measures, by the view function around it, a noise density by its name, or else
// by its units; empty when none says.
std::string Quantity(const TQVSignal& plot, bool currentNoiseInput) {
  const std::string text = platform::AsciiLower(plot.GetExpressionText().empty()
                                                    ? plot.GetTitle()
                                                    : plot.GetExpressionText());
  if (text == "onoise_spectrum") return "Output noise (V/\u221AHz)";
  if (text == "inoise_spectrum")
    return currentNoiseInput ? "Input noise (A/\u221AHz)" : "Input noise (V/\u221AHz)";
  struct View {
    std::string_view function, quantity;
  };
  // Longer names first: "ph_deg(" also starts with "ph".
  static constexpr View kViews[] = {{"db(", "Magnitude (dB)"},
                                    {"ph_deg(", "Phase (deg)"},
                                    {"ph(", "Phase (rad)"},
                                    {"mag(v(", "Magnitude (V)"},
                                    {"mag(i(", "Magnitude (A)"}};
  for (const View& v : kViews)
    if (text.starts_with(v.function)) return std::string(v.quantity);
  if (text.starts_with("p(")) return "Power (W)";
  if (platform::IEquals(plot.units, "(V)")) return "Voltage (V)";
  if (platform::IEquals(plot.units, "(Amp)")) return "Current (A)";
  return {};
}

bool CountsRuns(const TQVSignal& index) { return platform::IEquals(index.GetTitle(), "index"); }

// The first run's results of results whose index counts their runs; null for other results
// and before the first run.
const CSimulationResult* FirstRunOfCounter(const CSimulationResult& result) {
  const TQVSignal* index = result.GetIndexSignal();
  const CSimResParent* runs = index && CountsRuns(*index) ? result.GetDoc() : nullptr;
  const CSimResParent* run = runs && runs->GetChildCount() > 0 ? runs->GetChild(0) : nullptr;
  return run ? run->GetSimResult() : nullptr;
}

}  // namespace

bool IndexAxisTitleKnown(const CSimulationResult& result) {
  const TQVSignal* index = result.GetIndexSignal();
  if (!index) return false;
  // Runs counted along an axis named for another quantity (a Monte Carlo transient's "Time")
  // are titled by their first run once it has come.
  const CSimulationResult* run = FirstRunOfCounter(result);
  return !CountsRuns(*index) || platform::IEquals(result.GetAxisTitle(), "index") ||
         (run && run->GetIndexSignal());
}

CString IndexAxisTitle(const CSimulationResult& result) {
  // A family's results count their runs by "index" while its curves run along each run's own
  // index (a Monte Carlo transient's time, with its unit): a run's results name that axis.
  if (const CSimulationResult* run = FirstRunOfCounter(result); run && run != &result &&
      run->GetIndexSignal() && !CountsRuns(*run->GetIndexSignal()))
    return IndexAxisTitle(*run);
  CString title = result.GetAxisTitle();
  const TQVSignal* index = result.GetIndexSignal();
  // Points counted by "index" (an operating point swept over a parameter) are named by what
  // their index signal holds: the swept parameter.
  if (index && platform::IEquals(title, "index") && !index->GetTitle().empty())
    title = index->GetTitle();
  if (index && !index->units.empty() && !title.empty()) title += " " + index->units;
  return title;
}

CString ValueAxisTitle(const CGraphDoc& graph) {
  std::vector<std::string> quantities;
  bool currentNoiseInput = false;
  for (const TQVSignal* plot : graph.m_signalList)
    if (plot && platform::IEquals(plot->GetTitle(), "inoise_spectrum")) {
      currentNoiseInput = NoiseInputIsCurrent(graph);
      break;
    }
  for (const TQVSignal* plot : graph.m_signalList) {
    if (!plot || plot->deleted || !plot->display || plot->isXaxis || plot->isZaxis ||
        plot->ownIndexSignal)
      continue;
    if (plot->verticalAxis > 0) continue;  // drawn against another axis
    const std::string q = Quantity(*plot, currentNoiseInput);
    if (q.empty()) continue;
    bool listed = false;
    for (const std::string& have : quantities) listed = listed || have == q;
    if (!listed) quantities.push_back(q);
  }
  CString title;
  for (const std::string& q : quantities) title += (title.empty() ? "" : ", ") + q;
  return title;
}

void FollowValueAxisTitle(CGraphDoc& graph, const CString& before) {
  if (TGraphForm* window = graph.GetGraphForm(false);
      window && graph.m_graphType == CGraphDoc::kCartesian &&
      window->GetVerticalAxisTitle() == before)
    window->SetVerticalAxisTitle(ValueAxisTitle(graph));
}

}  // namespace zantrax
