/*
 * Picks the points of a curve that get a marker, as indices into its values, and links marker
 * series to their titles: the suffixes handed out here are among those the title test recognises.
 */
#include "zantrax/graphs/SeriesMarkers.h"

namespace zantrax {

std::string_view MarkerSuffix(MarkerKind kind) {
  switch (kind) {
    case MarkerKind::Maxima:
      return "-max";
    case MarkerKind::Minima:
      return "-min";
    case MarkerKind::ZeroCrossings:
      break;
  }
  return "-zero";
}

std::vector<int> MarkerPoints(MarkerKind kind, std::span<const double> y) {
  std::vector<int> points;
  const int n = static_cast<int>(y.size());
  auto at = [&](int i) { return y[static_cast<std::size_t>(i)]; };
  // A crossing is marked at the point before the sign changes: -1, 2, 0, 3 gives 0 and 2.
  if (kind == MarkerKind::ZeroCrossings) {
    for (int i = 0; i + 1 < n; ++i)
      if ((at(i) <= 0 && at(i + 1) > 0) || (at(i) >= 0 && at(i + 1) < 0)) points.push_back(i);
    if (n > 0 && at(n - 1) == 0) points.push_back(n - 1);
    return points;
  }
  // A lone point would pass both end tests below and be marked.
  if (n < 2) return points;
  const bool maxima = kind == MarkerKind::Maxima;
  auto beyond = [&](double a, double b) { return maxima ? a > b : a < b; };
  for (int i = 0; i < n; ++i) {
    // An end has one neighbour to beat. The comparison is strict, so a flat top gives no point.
    const bool before = i == 0 || beyond(at(i), at(i - 1));
    const bool after = i == n - 1 || beyond(at(i), at(i + 1));
    if (before && after) points.push_back(i);
  }
  return points;
}

bool IsDerivedSeriesTitle(std::string_view title) {
  auto endsWith = [&](std::string_view suffix) {
    return title.size() >= suffix.size() && title.substr(title.size() - suffix.size()) == suffix;
  };
  return endsWith("-max") || endsWith("-min") || endsWith("-mark") || endsWith("-comp") ||
         endsWith("-zero");
}

}  // namespace zantrax
