#pragma once
// The axis titles a new run's graph is given: the index quantity with its unit below
// ("Time (s)", "Frequency (Hz)"), and above the left axis what its shown plots measure
// ("Voltage (V)", "Magnitude (dB)", "Output noise (V/\u221AHz)", several joined by ", "),
// kept up as the plots change.
#include "zantrax/core/CString.h"

namespace zantrax {

class CGraphDoc;
class CSimulationResult;

// The result's axis title followed by the unit of its index signal, when it has one; for the
// results of a family that count its runs by "index", those of its first run.
CString IndexAxisTitle(const CSimulationResult& result);
// Whether the results can title the index axis yet: a family's run counter waits for its
// first run's results.
bool IndexAxisTitleKnown(const CSimulationResult& result);
// What the graph's shown plots on its left axis measure, each quantity once in plot order;
// empty when no plot names a quantity.
CString ValueAxisTitle(const CGraphDoc& graph);
// After the graph's plots changed: its cartesian window's value axis takes what they now
// measure while its title is still `before`, what they measured before the change; a title of
// the user's own stays.
void FollowValueAxisTitle(CGraphDoc& graph, const CString& before);

}  // namespace zantrax
