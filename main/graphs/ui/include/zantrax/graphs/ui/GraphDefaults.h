#pragma once
// The graph defaults of the settings store: one table per section giving each value's name,
// kind and default. The window's loader (GraphSettings.cpp) and the graph options editor's
// writers both go through these tables, so a value is read back under the name and in the form
// it was written.
//
// Every value is stored as text: integers and colours (0x00BBGGRR) as decimal text, flags as
// "0" or "1", the axis range and increment as the texts of their edit boxes. Reading an
// integer, a colour or a flag takes decimal digits with an optional sign only; anything else
// ("0x10", "1.5", "", "yes") gives the row's default. A flag is true when its integer is not 0.
// Numbers (the range and increment) are read as engineering numbers: "1k" is 1000, "2.2meg"
// 2.2e6, an unreadable text 0.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Settings.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/core/CoreContext.h"

namespace zantrax::graphdefaults {

enum class Kind { Integer, Flag, Color, Text, Number };

struct Value {
  std::string_view name;
  Kind kind;
  std::string_view fallback;  // the default, as it would be stored
};

// The rows of each section, in the order of its table.
enum class General {
  ClipPoints, BackgroundColor, GraphColor, ScrollArrows, ShowLegend, LegendAlignment,
  MarginUnits, MarginsTop, MarginsLeft, MarginsRight, MarginsBottom
};
enum class Title { ShowTitle, SizeToText, BackgroundColor, BorderColor, Alignment };
enum class Foot { ShowFooter, SizeToText, BackgroundColor, BorderColor, Alignment };
enum class Legend {
  ShowLegend, LegendAlignment, Inverted, CheckBoxes, Alignment, FontColor, Style, TextStyle,
  VertSpacing, SymbolVisible, Continuous, Squared, ColorWidth
};
enum class ThreeD {
  View3D, Orthogonal, ZoomText, Chart3DPercent, OrthoAngle, FontZoom, Zoom, Rotation,
  HorizOffset, VertOffset, Perspective
};
// "Color1" to "Color16".
enum class PlotColor {
  Color1, Color2, Color3, Color4, Color5, Color6, Color7, Color8, Color9, Color10, Color11,
  Color12, Color13, Color14, Color15, Color16
};
// By the editor's pages: Place, Title, Scale, Major, Minor, Label.
enum class Axis {
  ShowAxis, VerticalStart, VerticalEnd, HorzPosition, OtherSide, AxisColor, ShowGrid,
  TitleAngle, TitleMargin, TitleFontName, TitleFontSize, TitleFontColor, ShowTitle,
  DisplayLog, DisplayInverted, Automatic, Maximum, Minimum, MaximumOffset, MinimumOffset,
  Divisions, UseIncrement, UseAutoScale, Increment,
  ShowMajor, MajorMarksColor, MajorMarksStyle, MajorMarksLength, GridColor, GridStyle,
  SmallDots,
  ShowMinor, ShowMinorBorder, MinorColor, MinorStyle, MinorSmallDots, MinorBorderColor,
  MinorBorderStyle, MinorLength, MinorNumberLog, MinorNumberLinear, MinorGridVisibleLog,
  MinorGridVisibleLinear,
  LabelOnAxis, MultiLine, RoundFirst, FontName, FontSize, FontColor, Style, Angle,
  MinSeparation, FormatString, AutoFormat
};

template <class Row>
struct Table {
  std::string_view section;  // below the application's settings key; "%d" in the axis one
  std::span<const Value> rows;
  const Value& operator[](Row row) const { return rows[static_cast<std::size_t>(row)]; }
};

const Table<General>& GeneralTable();
const Table<Title>& TitleTable();
const Table<Foot>& FootTable();
const Table<Legend>& LegendTable();
const Table<ThreeD>& ThreeDTable();
const Table<PlotColor>& PlotColorTable();
const Table<Axis>& AxisTable();

// "<key>\\<section>", or the section alone for an empty key.
std::string SectionPath(std::string_view key, std::string_view section);
// "<key>\\Settings\\Graph Axes_<position>".
std::string AxisSectionPath(std::string_view key, int position);

// Decimal digits with an optional sign that fit an int; nothing for any other text.
std::optional<int> ParseDecimal(std::string_view text);

// The line-style lists of the editor's Major and Minor pages: 0 solid, 1 dash, 2 dot,
// 3 dash-dot, 4 dash-dot-dot, 5 small dots (the grids only; drawn dotted, with the small-dots
// flag). Other indices are solid.
charts::PenStyle LineStyleOf(int index);
// The index of a pen's style; smallDots gives 5.
int LineStyleIndex(charts::PenStyle style, bool smallDots);

// One section read with its table's defaults.
template <class Row>
class SectionReader {
 public:
  SectionReader(const platform::Settings& store, std::string path, const Table<Row>& table)
      : m_store(store), m_path(std::move(path)), m_table(table) {}
  bool Has(Row row) const { return m_store.Has(m_path, m_table[row].name); }
  // The stored integer; nothing when absent or not a decimal integer.
  std::optional<int> Stored(Row row) const {
    if (std::optional<std::string> text = m_store.Get(m_path, m_table[row].name))
      return ParseDecimal(*text);
    return std::nullopt;
  }
  int Int(Row row) const {
    return Stored(row).value_or(ParseDecimal(m_table[row].fallback).value_or(0));
  }
  bool Flag(Row row) const { return Int(row) != 0; }
  ColorRef Color(Row row) const { return static_cast<ColorRef>(Int(row)); }
  QColor QtColor(Row row) const { return charts::ToQColor(Color(row)); }
  std::string Text(Row row) const {
    const Value& v = m_table[row];
    return m_store.GetString(m_path, v.name, v.fallback);
  }
  double Number(Row row) const;

 private:
  const platform::Settings& m_store;
  std::string m_path;
  const Table<Row>& m_table;
};

// One section's values gathered for a single save (platform::Settings::SetStrings).
template <class Row>
class SectionWriter {
 public:
  SectionWriter(std::vector<platform::Settings::Assignment>& out, std::string path,
                const Table<Row>& table)
      : m_out(out), m_path(std::move(path)), m_table(table) {}
  void Int(Row row, int value) { Put(row, std::to_string(value)); }
  void Flag(Row row, bool on) { Put(row, on ? "1" : "0"); }
  void Color(Row row, ColorRef color) { Put(row, std::to_string(color)); }
  void Color(Row row, const QColor& color) { Color(row, charts::FromQColor(color)); }
  // Texts and numbers, as their boxes show them.
  void Text(Row row, std::string text) { Put(row, std::move(text)); }

 private:
  void Put(Row row, std::string text) {
    m_out.push_back({m_path, std::string(m_table[row].name), std::move(text)});
  }
  std::vector<platform::Settings::Assignment>& m_out;
  std::string m_path;
  const Table<Row>& m_table;
};

double NumberText(std::string_view text);

// Plot colour slot (0 to 15) as stored under key, else the built-in one.
ColorRef StoredPlotColor(const platform::Settings& store, std::string_view key, int slot);

template <class Row>
double SectionReader<Row>::Number(Row row) const {
  return NumberText(Text(row));
}

}  // namespace zantrax::graphdefaults
