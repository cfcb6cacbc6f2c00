/*
 * Supplies the default values of the graph settings as constant tables, one for each settings
 * section, along with helpers that build section paths and convert stored values. An enum belongs
 * to each table and its enumerators serve as row numbers, so the order of the rows matters as much
 * as their content. The accessor functions pair a table with its section name and hand out one
 * shared object. A reader joins a key and a section with SectionPath, or with AxisSectionPath for
 * the numbered axis sections, and looks up rows by enumerator. StoredPlotColor shows the whole
 * path, including the fallback when nothing is stored.
 */
#include "zantrax/graphs/ui/GraphDefaults.h"

#include <climits>

#include "platform/StringCopyWarnings.h"
#include "zantrax/core/Utilities.h"

namespace zantrax::graphdefaults {

namespace {

// One-letter names keep the rows below short enough to read as tables.
constexpr Kind I = Kind::Integer, F = Kind::Flag, C = Kind::Color, T = Kind::Text,
               N = Kind::Number;

// Defaults are kept as text whatever their kind, colours as decimal numbers. Rows stand in the
// order of the General enum; a new row needs its enumerator at the same place.
constexpr Value kGeneral[] = {
    {"ClipPoints", F, "1"},        {"Background Color", C, "16777215"},
    {"Graph Color", C, "0"},       {"Scroll Arrows", F, "1"},
    {"Show Legend", F, "0"},       {"Legend Alignment", I, "2"},
    {"Margin Units", I, "0"},      {"Margins Top", I, "5"},
    {"Margins Left", I, "5"},      {"Margins Right", I, "2"},
    {"Margins Bottom", I, "5"}};

constexpr Value kTitle[] = {{"Show Title", F, "1"},
                            {"Size to Text", F, "1"},
                            {"Background Color", C, "16777215"},
                            {"Border Color", C, "8388608"},
                            {"Alignment", I, "0"}};

constexpr Value kFoot[] = {{"Show Footer", F, "0"},
                           {"Size to Text", F, "1"},
                           {"Background Color", C, "16776960"},
                           {"Border Color", C, "0"},
                           {"Alignment", I, "2"}};

// "Legend Alignment" is written but not read: "Alignment" is the legend's position.
constexpr Value kLegend[] = {
    {"Show Legend", F, "0"},    {"Legend Alignment", I, "2"}, {"Inverted", F, "0"},
    {"Check-Boxes", F, "1"},    {"Alignment", I, "2"},        {"FontColor", F, "0"},
    {"Style", I, "0"},          {"TextStyle", I, "0"},        {"VertSpacing", I, "0"},
    {"Symbol Visible", F, "1"}, {"Continuous", F, "0"},       {"Squared", F, "0"},
    {"Legend ColorWidth", I, "22"}};

// "View 3D" is written but not read: new graphs start flat.
constexpr Value kThreeD[] = {
    {"View 3D", F, "0"},        {"Orthogonal", F, "0"}, {"ZoomText", F, "0"},
    {"Chart3DPercent", I, "100"}, {"OrthoAngle", I, "0"}, {"FontZoom", I, "100"},
    {"Zoom", I, "100"},         {"Rotation", I, "0"},   {"HorizOffset", I, "0"},
    {"VertOffset", I, "0"},     {"Perspective", I, "0"}};

// No default of their own: the built-in colours, DefaultPlotColors().
constexpr Value kPlotColors[] = {
    {"Color1", C, ""},  {"Color2", C, ""},  {"Color3", C, ""},  {"Color4", C, ""},
    {"Color5", C, ""},  {"Color6", C, ""},  {"Color7", C, ""},  {"Color8", C, ""},
    {"Color9", C, ""},  {"Color10", C, ""}, {"Color11", C, ""}, {"Color12", C, ""},
    {"Color13", C, ""}, {"Color14", C, ""}, {"Color15", C, ""}, {"Color16", C, ""}};

// "Display Log", "Show Title" and the place values but "Show Axis" and "Show Grid" are written
// and not read: a new graph's axes are linear, untitled and in their own places.
constexpr Value kAxis[] = {
    // Place.
    {"Show Axis", F, "1"},
    {"vertical start", I, "0"},
    {"vertical end", I, "100"},
    {"horz position", I, "0"},
    {"Other side", F, "0"},
    {"Axis Color", C, "0"},
    {"Show Grid", F, "1"},
    // Title.
    {"Title Angle", I, "0"},
    {"Title Margin", I, "0"},
    {"Title Font Name", T, "Arial"},
    {"Title Font Size", I, "10"},
    {"Title Font Color", C, "0"},
    {"Show Title", F, "0"},
    // Scale.
    {"Display Log", F, "0"},
    {"Display Inverted", F, "0"},
    {"Automatic", F, "1"},
    {"Maximum", N, "10"},
    {"Minimum", N, "0"},
    {"MaximumOffset", I, "5"},
    {"MinimumOffset", I, "5"},
    {"# Divisions", I, "9"},
    {"UseIncrement", F, "1"},
    {"UseAutoScale", F, "1"},
    {"Increment", N, "0.0"},
    // Major.
    {"Show Major", F, "1"},
    {"Major Marks Color", C, "8421376"},
    {"Major Marks Style", I, "0"},
    {"Major Marks Length", I, "5"},
    {"Grid Color", C, "12632256"},
    {"Grid Style", I, "0"},
    {"Small Dots", F, "0"},
    // Minor.
    {"Show Minor", F, "0"},
    {"Show Minor Border", F, "0"},
    {"Minor Color", C, "8421376"},
    {"Minor Style", I, "0"},
    {"Minor Small Dots", F, "0"},
    {"Minor Border Color", C, "8421376"},
    {"Minor Border Style", I, "0"},
    {"Minor Length", I, "3"},
    {"Minor Number Log", I, "8"},
    {"Minor Number Linear", I, "4"},
    {"Minor Grid Visible Log", F, "1"},
    {"Minor Grid Visible Linear", F, "0"},
    // Label.
    {"Label on Axis", F, "0"},
    {"Multi-Line", F, "0"},
    {"Round First", F, "1"},
    {"Font Name", T, "Arial"},
    {"Font Size", I, "10"},
    {"Font Color", C, "0"},
    {"Style", I, "0"},
    {"Angle", I, "0"},
    {"Min. Separation", I, "1"},
    {"Format String", T, "0000000000e-0"},
    {"Auto Format", F, "1"}};

// The last enumerator plus one must equal the number of rows, so a row or enumerator added on one
// side alone stops the build. With 16 plot colours, Color16 must have the value 15. If a new
// enumerator goes at the end, its name has to replace the one used here. Only the count is
// checked: the order of rows has to be kept by hand.
static_assert(std::size(kGeneral) == static_cast<std::size_t>(General::MarginsBottom) + 1);
static_assert(std::size(kTitle) == static_cast<std::size_t>(Title::Alignment) + 1);
static_assert(std::size(kFoot) == static_cast<std::size_t>(Foot::Alignment) + 1);
static_assert(std::size(kLegend) == static_cast<std::size_t>(Legend::ColorWidth) + 1);
static_assert(std::size(kThreeD) == static_cast<std::size_t>(ThreeD::Perspective) + 1);
static_assert(std::size(kPlotColors) == static_cast<std::size_t>(PlotColor::Color16) + 1);
static_assert(std::size(kAxis) == static_cast<std::size_t>(Axis::AutoFormat) + 1);

}  // namespace

// Here and in the accessors below, the static object is built at the first call and lives until
// the program ends, so callers may keep the reference.
const Table<General>& GeneralTable() {
  static const Table<General> t{"Settings\\Graph General", kGeneral};
  return t;
}
const Table<Title>& TitleTable() {
  static const Table<Title> t{"Settings\\Graph Title", kTitle};
  return t;
}
const Table<Foot>& FootTable() {
  static const Table<Foot> t{"Settings\\Graph Foot", kFoot};
  return t;
}
const Table<Legend>& LegendTable() {
  static const Table<Legend> t{"Settings\\Graph Legend", kLegend};
  return t;
}
const Table<ThreeD>& ThreeDTable() {
  static const Table<ThreeD> t{"Settings\\Graph 3D", kThreeD};
  return t;
}
const Table<PlotColor>& PlotColorTable() {
  static const Table<PlotColor> t{"Settings\\Graph Plot Colors", kPlotColors};
  return t;
}
const Table<Axis>& AxisTable() {
  // The section name holds a %d placeholder, because all axes share this one table of defaults.
  // The real section for an axis comes from AxisSectionPath.
  static const Table<Axis> t{"Settings\\Graph Axes_%d", kAxis};
  return t;
}

std::string SectionPath(std::string_view key, std::string_view section) {
  // An empty key yields the bare section, without a leading backslash. With key "Base" and section
  // "Settings\Graph Title" the result is "Base\Settings\Graph Title".
  if (key.empty()) return std::string(section);
  // GCC 12 false positive: the settings key and a section name joined.
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN
  return std::string(key) + "\\" + std::string(section);
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_END
}

// Position 2 gives "Settings\Graph Axes_2" below the key; the name must stay in step with the
// pattern in AxisTable.
std::string AxisSectionPath(std::string_view key, int position) {
  return SectionPath(key, "Settings\\Graph Axes_" + std::to_string(position));
}

// Accepts an optional sign followed by digits and nothing else. Empty text, a lone sign, blanks
// and "12a" all give no value instead of a partial number.
std::optional<int> ParseDecimal(std::string_view text) {
  std::size_t start = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    start = 1;
  }
  if (start == text.size()) return std::nullopt;
  long long value = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Checked after each digit, so the long long cannot overflow on long input. One more than
    // INT_MAX is let through because "-2147483648" needs it; without the minus sign the range
    // check below refuses it.
    if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Indexes 2 and 5 both give dots; 5 also means small dots, which the pen style cannot express and
// the caller has to track. Unknown indexes fall back to a solid line.
charts::PenStyle LineStyleOf(int index) {
  using charts::PenStyle;
  switch (index) {
    case 1:
      return PenStyle::Dash;
    case 2:
    case 5:
      return PenStyle::Dot;
    case 3:
      return PenStyle::DashDot;
    case 4:
      return PenStyle::DashDotDot;
    default:
      return PenStyle::Solid;
  }
}

int LineStyleIndex(charts::PenStyle style, bool smallDots) {
  using charts::PenStyle;
  // Small dots win over the style, so a dotted pen gives 5 with the flag and 2 without it.
  if (smallDots) return 5;
  switch (style) {
    case PenStyle::Dash:
      return 1;
    case PenStyle::Dot:
      return 2;
    case PenStyle::DashDot:
      return 3;
    case PenStyle::DashDotDot:
      return 4;
    default:
      return 0;
  }
}

double NumberText(std::string_view text) { return ValueTextToDouble(text); }

// Slots count from 0, so slot 0 reads "Color1". The slot is both the table row and the index into
// the built-in colours, and must lie between 0 and 15. The fallback is looked up even when a
// stored colour exists, since value_or evaluates its argument first.
ColorRef StoredPlotColor(const platform::Settings& store, std::string_view key, int slot) {
  const Table<PlotColor>& table = PlotColorTable();
  const SectionReader<PlotColor> s(store, SectionPath(key, table.section), table);
  const auto row = static_cast<PlotColor>(slot);
  return static_cast<ColorRef>(
      s.Stored(row).value_or(static_cast<int>(DefaultPlotColors()[static_cast<std::size_t>(slot)])));
}

}  // namespace zantrax::graphdefaults
