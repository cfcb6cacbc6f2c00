// The tables of the graph defaults: what an integer text reads as, every row's default
// readable in its own kind, and the line-style indices both ways.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "zantrax/graphs/ui/GraphDefaults.h"

namespace zxtest {
namespace {

namespace gd = zantrax::graphdefaults;

TEST(GraphDefaults, IntegersAreDecimalDigitsWithAnOptionalSign) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // The whole text has to be the number, so a blank on either side, a fraction, an exponent or a
  // hex prefix gives no value. The limits of int are still read, and one beyond the upper limit
  // gives nullopt instead of a clamped or wrapped number.
  const Case cases[] = {{"0", 0},
                        {"16777215", 16777215},
                        {"-45", -45},
                        {"+7", 7},
                        {"2147483647", 2147483647},
                        {"-2147483648", -2147483647 - 1},
                        {"2147483648", std::nullopt},
                        {"99999999999999999999", std::nullopt},
                        {"0x10", std::nullopt},
                        {"1.5", std::nullopt},
                        {"1e2", std::nullopt},
                        {"", std::nullopt},
                        {"-", std::nullopt},
                        {" 5", std::nullopt},
                        {"5 ", std::nullopt},
                        {"true", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(gd::ParseDecimal(c.text), c.value) << '"' << c.text << '"';
}

// ownDefaults false: the rows take their defaults elsewhere (the built-in plot colours).
template <class Row>
void ExpectSoundTable(const gd::Table<Row>& table, std::size_t rows, bool ownDefaults = true) {
  SCOPED_TRACE(std::string(table.section));
  EXPECT_EQ(table.rows.size(), rows);
  // Collects the names seen so far; insert reports false in its second member when a name comes
  // again.
  std::set<std::string> names;
  for (const gd::Value& v : table.rows) {
    SCOPED_TRACE(std::string(v.name));
    EXPECT_TRUE(names.insert(std::string(v.name)).second) << "a name used twice";
    // Rows without defaults of their own must leave the text empty. For the others a flag is "0"
    // or "1", integers and colours must parse as decimal, and the remaining kinds need some text.
    if (!ownDefaults)
      EXPECT_TRUE(v.fallback.empty());
    else if (v.kind == gd::Kind::Flag)
      EXPECT_TRUE(v.fallback == "0" || v.fallback == "1");
    else if (v.kind == gd::Kind::Integer || v.kind == gd::Kind::Color)
      EXPECT_TRUE(gd::ParseDecimal(v.fallback).has_value());
    else
      EXPECT_FALSE(v.fallback.empty());
  }
}

// The row counts are fixed here, so adding or removing a row means changing the number as well.
TEST(GraphDefaults, EveryRowHasAUniqueNameAndADefaultOfItsKind) {
  ExpectSoundTable(gd::GeneralTable(), 11);
  ExpectSoundTable(gd::TitleTable(), 5);
  ExpectSoundTable(gd::FootTable(), 5);
  ExpectSoundTable(gd::LegendTable(), 13);
  ExpectSoundTable(gd::ThreeDTable(), 11);
  ExpectSoundTable(gd::PlotColorTable(), 16, false);
  ExpectSoundTable(gd::AxisTable(), 54);
  // A few rows as the store names them.
  EXPECT_EQ(gd::AxisTable()[gd::Axis::Divisions].name, "# Divisions");
  EXPECT_EQ(gd::AxisTable()[gd::Axis::MinSeparation].name, "Min. Separation");
  EXPECT_EQ(gd::AxisTable()[gd::Axis::Maximum].kind, gd::Kind::Number);
  EXPECT_EQ(gd::AxisTable()[gd::Axis::Maximum].fallback, "10");
  EXPECT_EQ(gd::AxisTable()[gd::Axis::FormatString].fallback, "0000000000e-0");
  EXPECT_EQ(gd::LegendTable()[gd::Legend::ColorWidth].name, "Legend ColorWidth");
  EXPECT_EQ(gd::FootTable()[gd::Foot::BackgroundColor].fallback, "16776960");
  EXPECT_EQ(gd::PlotColorTable()[gd::PlotColor::Color16].name, "Color16");
  EXPECT_EQ(gd::AxisSectionPath("K", 7), "K\\Settings\\Graph Axes_7");
  // An empty root adds no leading backslash.
  EXPECT_EQ(gd::SectionPath("", "Settings\\Graph 3D"), "Settings\\Graph 3D");
}

TEST(GraphDefaults, LineStyleIndicesGoBothWays) {
  using zantrax::charts::PenStyle;
  // Dot stands at index 2 and again at 5, so the style alone cannot give the index back. The flag
  // passed as i == 5 decides between the two.
  const PenStyle styles[] = {PenStyle::Solid,   PenStyle::Dash,       PenStyle::Dot,
                             PenStyle::DashDot, PenStyle::DashDotDot, PenStyle::Dot};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(gd::LineStyleOf(i), styles[i]);
    EXPECT_EQ(gd::LineStyleIndex(gd::LineStyleOf(i), i == 5), i);
  }
  // Indices just outside 0 to 5 fall back to Solid at both ends.
  EXPECT_EQ(gd::LineStyleOf(6), PenStyle::Solid);
  EXPECT_EQ(gd::LineStyleOf(-1), PenStyle::Solid);
}

}  // namespace
}  // namespace zxtest
