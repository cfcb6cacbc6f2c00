#pragma once
// The marker series of a plot's chart series: its maxima, minima and zero crossings, and the
// titles of the series derived from a plot's own.
#include <span>
#include <string_view>
#include <vector>

namespace zantrax {

enum class MarkerKind { Maxima, Minima, ZeroCrossings };

// "-max", "-min" or "-zero".
std::string_view MarkerSuffix(MarkerKind kind);
// The positions of y that get a marker. Extremes are strict (a plateau gives none; a single
// point none); a zero crossing marks the last sample before the sign changes, a sample that
// is exactly 0 before a non-zero one, and a last or only sample that is 0.
std::vector<int> MarkerPoints(MarkerKind kind, std::span<const double> y);
// The title ends in "-max", "-min", "-mark", "-comp" or "-zero", case counting: the series
// belongs to another plot.
bool IsDerivedSeriesTitle(std::string_view title);

}  // namespace zantrax
