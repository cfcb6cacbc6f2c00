// Names of ngspice vectors as the program's results code expects them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace xspice {

// Maps one ngspice vector name to the name sent to the program; an empty result means the vector
// is not sent (helper vectors of ngspice's own, and names inside subcircuits unless deepData).
//   "V(12)" -> "12", "out" -> "out", "vin#branch" -> "vin", "@r1[i]" -> "r1.i",
//   "x1.n1" -> "x1:n1", "v.x1.v1#branch" -> "x1:v1", "@q.x1.q1[ic]" -> "x1:q1.ic".
std::string MapVectorName(std::string_view ngName, bool deepData);

// Gives every vector of one plot a name of its own: sent[i] is the name MapVectorName gave
// ngNames[i] (empty: not sent). A source's current named like a node ("vdd#branch" beside "vdd")
// becomes "<source>.i", which the program reads as the current; a name that still repeats is not
// sent again.
void MakeNamesDistinct(const std::vector<std::string>& ngNames, std::vector<std::string>& sent);

// The XsAnalysisKind of an ngspice plot, from its analysis name (vecinfoall::name) and its type
// name ("tran1"); complexData tells a sensitivity plot over frequency from a DC one.
int AnalysisKindOfPlot(std::string_view plotName, std::string_view plotType, bool complexData);

}  // namespace xspice
