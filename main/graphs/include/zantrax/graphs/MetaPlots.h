#pragma once
// The meta-plot list of a graph (one entry per meta plot, in plot order, as five parallel
// lists) and the set-up form as the graph document asks for it.
#include <cstdint>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

class CGraphDoc;
class TQVSignal;

struct MetaPlotList {
  std::vector<CString> signals;     // the source: a full title, or a view around one
  std::vector<CString> functions;   // "mean", "max", "min", "maxdiff", "rise", "fall" or empty
  std::vector<CString> parameters;  // the level of "rise" and "fall", as text
  std::vector<ColorRef> colors;
  std::vector<std::int16_t> shown;

  int Size() const { return static_cast<int>(signals.size()); }
  void Append(const CString& signal, const CString& function, const CString& parameter,
              ColorRef color, std::int16_t isShown);
  void RemoveAt(int index);
  void Clear() { *this = MetaPlotList(); }
  // The rows a simulation result holds (text1 function, text2 signal, text3 parameter, shown,
  // value colour) and back.
  static MetaPlotList FromPresetPlots(const std::vector<CSimulationResult::PresetPlot>& rows);
  std::vector<CSimulationResult::PresetPlot> ToPresetPlots() const;
};

// The title of a meta plot: "rise(v(out), 2.5)" for "rise" and "fall" (case ignored), else
// "mean(v(out))".
CString MetaPlotTitle(const CString& function, const CString& signal, const CString& parameter);

// What the set-up form is opened with; on OK its list is the edited one.
struct MetaPlotRequest {
  MetaPlotRequest() = default;
  MetaPlotRequest(const MetaPlotRequest&) = delete;
  MetaPlotRequest& operator=(const MetaPlotRequest&) = delete;
  MetaPlotRequest(MetaPlotRequest&& other) noexcept;
  // Releases the signals held.
  ~MetaPlotRequest();
  // Holds the signal (one reference, released with the request) and offers it.
  void OfferHeld(TQVSignal* signal);

  std::vector<TQVSignal*> sources;  // offered as sources; not owned unless held
  std::vector<TQVSignal*> held;     // one reference each
  bool complexResults = false;
  bool includeDeep = false;
  CGraphDoc* graph = nullptr;    // not owned
  ColorRef referenceColor = 0;   // fallback colours stand apart from it
  MetaPlotList list;
};

// The set-up form ("Set up Meta Plots") shown modally; the program's forms implement it.
class MetaPlotDialog {
 public:
  virtual ~MetaPlotDialog() = default;
  // True, with request.list the edited list, when closed with OK.
  virtual bool Ask(MetaPlotRequest& request) = 0;
};

}  // namespace zantrax
