#pragma once
// Chart files (".tee"): a chart's settings, axes, series with their points, cursors and notes as
// text. The first line is "ZXCHART 1", the last "end"; texts are quoted with \" \\ \n \r
// escapes, numbers in the C locale with 17 significant digits, so writing what was read gives
// the same bytes. Qt-free: the graph window maps its chart onto ChartFileContent.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zantrax::charts {

struct ChartFileAxis {
  int index = 0;  // in the chart's axis list
  double minimum = 0.0, maximum = 1.0;
  bool automatic = false, logarithmic = false;
  std::string title;
  bool autoFormat = true;
  // The share of the plotting height a vertical axis spans, in percent from the top.
  double start = 0.0, end = 100.0;
  // The axis line's colour (RGB, red in the low byte), whether its title shows, whether a
  // custom axis is turned horizontal, and whether it stands on the other side: the word "look"
  // and these four after the flags (before "band"), written only when one differs from an axis
  // as a chart makes it (black, title shown, not turned, on its own side). A file without it
  // reads so.
  std::uint32_t color = 0;
  bool titleVisible = true;
  bool horizontal = false;
  bool otherSide = false;
  bool operator==(const ChartFileAxis&) const = default;
};

struct ChartFileSeries {
  int kind = 0;  // the chart layer's series kind code
  std::string title;
  std::uint32_t color = 0;  // RGB, red in the low byte
  int penWidth = 1;
  bool active = true;
  int axis = 2;  // vertical axis index
  bool stairs = false;
  std::vector<double> x, y;
  // A third value per point, written after x and y on each point line when there is one for
  // every point: a polar or Smith point's label value, a 3-D point's z. Empty otherwise.
  std::vector<double> third;
  // A polar or Smith series that draws its points' labels: the word "labels" before the point
  // count, written only when set (a file without it reads with the labels off).
  bool labels = false;
  // A polar or Smith series drawn stretched to the plotting rectangle instead of circled: the
  // word "stretched" after "labels" (where written), only when set (a file without it reads
  // circled, as round series start).
  bool stretched = false;
  bool operator==(const ChartFileSeries&) const = default;
};

struct ChartFileCursor {
  std::string name;
  double x = 0.0, y = 0.0;
  bool active = false;
  bool operator==(const ChartFileCursor&) const = default;
};

// An annotation: its text, the axis values of its box's corner and of the point its callout
// points at (when hooked to one).
struct ChartFileNote {
  std::string text;
  double x = 0.0, y = 0.0, anchorX = 0.0, anchorY = 0.0;
  bool hooked = false;
  bool operator==(const ChartFileNote&) const = default;
};
struct ChartFileContent {
  std::string kind = "cartesian";  // cartesian, polar, smith or spectrum
  std::string title;
  std::uint32_t color = 0xFFFFFF, backWallColor = 0;
  bool titleVisible = true, legendVisible = false;
  std::vector<ChartFileAxis> axes;
  std::vector<ChartFileSeries> series;
  std::vector<ChartFileCursor> cursors;
  // Written only when there are any: "notes <count>", then per note
  // "note <hooked> <x> <y> <anchor x> <anchor y> <text>".
  std::vector<ChartFileNote> notes;
  bool operator==(const ChartFileContent&) const = default;
};

std::string WriteChartFile(const ChartFileContent& content);
// The content of a whole chart file; none for a text that is not one (a missing first or last
// line, a count the rest does not hold, a malformed line, anything after "end").
std::optional<ChartFileContent> ReadChartFile(std::string_view text);

}  // namespace zantrax::charts
