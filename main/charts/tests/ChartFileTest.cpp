// Chart files written and read back: the same content and bytes; damaged texts fail whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "zantrax/charts/ChartFile.h"

namespace {

using zantrax::charts::ChartFileContent;
using zantrax::charts::ChartFileSeries;
using zantrax::charts::ReadChartFile;
using zantrax::charts::WriteChartFile;

// Tests below match literal pieces of the text written from this content ("axes 3", "series 5",
// "cursors 1", the line of "s11") and reach the polar series as series[3], so a changed count,
// order or value here has to be carried into them.
ChartFileContent Sample() {
  ChartFileContent c;
  // A quote, a backslash and a newline in one title: each has to be escaped for the title to stay
  // a single quoted string.
  c.title = "run \"1\" \\ second\nline";
  c.legendVisible = true;
  c.axes = {{0, 0.0, 1e-3, false, false, "time (s)", false},
            {2, -1.5, 2.0 / 3.0, true, false, "", true},
            {6, 1e-12, 1e12, false, true, "custom", true}};
  // 0.1 + 0.2 is 0.30000000000000004, not 0.3, so a writer that rounds to fewer digits is caught;
  // -0.0 catches a lost sign.
  c.series.push_back(
      {1, "v(out)", 0x0000FF, 2, true, 2, false, {0, 0.1, 0.2}, {0, 0.1 + 0.2, -0.0}, {}});
  c.series.push_back({2, "v(out)-max", 0x00FF00, 1, false, 6, true, {0.2}, {1e300}, {}});
  // No title and no points: the empty string and the count 0 must survive too.
  c.series.push_back({1, "", 0, 1, true, 2, false, {}, {}, {}});
  // A polar series with its points' label values, drawn, a 3-D series with their depths.
  c.series.push_back(
      {4, "s11", 0x00FFFF, 1, true, 2, false, {90, -45}, {1, 1.5}, {1500, 2e6}, true});
  c.series.push_back({6, "v(out)", 0xFF0000, 1, true, 2, false, {1e3, 2e3}, {0.5, 0.75}, {1, 3}});
  c.cursors = {{"ChartToolXCursor1", 5e-4, 0.25, true}};
  return c;
}

// The text with the first "from" replaced by "to".
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  // Only the first match changes, so "series 5" has to meet the count line before any series line.
  // A missing pattern is reported and the text returned as it was, since replace() at npos would
  // throw.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(ChartFileTest, WritingWhatWasReadGivesTheSameBytesAndContent) {
  const ChartFileContent c = Sample();
  const std::string text = WriteChartFile(c);
  EXPECT_EQ(text.substr(0, 10), "ZXCHART 1\n");
  EXPECT_EQ(text.substr(text.size() - 4), "end\n");
  const auto back = ReadChartFile(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, c);  // every double bit for bit, -0 included
  // -0.0 == 0.0 holds for doubles, so a plain comparison of values can't show that the sign was
  // kept.
  EXPECT_TRUE(std::signbit(back->series[0].y[2]));
  EXPECT_EQ(WriteChartFile(*back), text);
}

TEST(ChartFileTest, TheStoredSeedFileReadsAndWritesBackUnchanged) {
  const char* data = std::getenv("ZX_TEST_DATA");
  // Fatal, because building a std::string from a null pointer is undefined.
  ASSERT_NE(data, nullptr);
  std::ifstream in(std::string(data) + "/run1.tee");
  std::stringstream buffer;
  buffer << in.rdbuf();
  const auto content = ReadChartFile(buffer.str());
  // A file that can't be opened leaves the buffer empty and shows up here, as an empty text
  // doesn't parse.
  ASSERT_TRUE(content.has_value());
  EXPECT_EQ(content->title, "run \"1\"");
  ASSERT_EQ(content->series.size(), 1u);
  // Seventeen significant digits identify one double, so exact equality is right here.
  EXPECT_EQ(content->series[0].y[1], 0.63212055882855767);
  EXPECT_EQ(*ReadChartFile(WriteChartFile(*content)), *content);
}

// Only a series that draws its labels says so: the series lines of a file written before the
// word existed read with the labels off and are written back as they were.
TEST(ChartFileTest, OnlyALabelledSeriesCarriesTheLabelsWord) {
  // The colour is written in decimal, 0x00FFFF as 65535, and the flags as 1 and 0; the word stands
  // just before the point count, 2.
  const std::string text = WriteChartFile(Sample());
  EXPECT_NE(text.find("series 4 65535 1 1 2 0 labels 2 \"s11\"\n"), std::string::npos) << text;
  std::size_t words = 0;
  for (std::size_t at = text.find(" labels "); at != std::string::npos;
       at = text.find(" labels ", at + 1))
    ++words;
  EXPECT_EQ(words, 1u);
  std::string earlier = text;
  // Seven characters are the word and one space, which leaves "0 2" with single spacing, as a
  // series without labels is written.
  earlier.erase(earlier.find("labels "), 7);
  const auto read = ReadChartFile(earlier);
  ASSERT_TRUE(read.has_value());
  for (const auto& series : read->series) EXPECT_FALSE(series.labels) << series.title;
  EXPECT_EQ(WriteChartFile(*read), earlier);
}

// A polar or Smith series drawn stretched to the plotting rectangle says so; a file without the
// word reads circled, as round series start.
TEST(ChartFileTest, OnlyAStretchedRoundSeriesCarriesTheStretchedWord) {
  ChartFileContent c = Sample();
  c.kind = "polar";
  // A reference into the vector: adding series to c after this could leave it dangling.
  ChartFileSeries& round = c.series[3];
  round.stretched = true;
  const std::string text = WriteChartFile(c);
  EXPECT_NE(text.find("series 4 65535 1 1 2 0 labels stretched 2 \"s11\"\n"), std::string::npos)
      << text;
  // The first and the last match being the same place means the word occurs once.
  EXPECT_EQ(text.find(" stretched "), text.rfind(" stretched "));
  const auto back = ReadChartFile(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, c);
  EXPECT_EQ(WriteChartFile(*back), text);

  std::string earlier = text;
  const std::size_t word = earlier.find("stretched ");
  ASSERT_NE(word, std::string::npos);
  earlier.erase(word, 10);
  const auto circled = ReadChartFile(earlier);
  ASSERT_TRUE(circled.has_value());
  for (const auto& series : circled->series) EXPECT_FALSE(series.stretched) << series.title;
  EXPECT_TRUE(circled->series[3].labels);
  // The words have a fixed order, labels before stretched, and neither may be repeated.
  for (const std::string& damaged :
       {Replaced(text, "labels stretched 2 ", "stretched labels 2 "),
        Replaced(text, "stretched 2 ", "stretched stretched 2 ")})
    EXPECT_FALSE(ReadChartFile(damaged).has_value()) << damaged;
}

TEST(ChartFileTest, EveryProperPrefixFails) {
  const std::string text = WriteChartFile(Sample());
  // Runs from the empty text to the one lacking just its final newline. ASSERT stops at the first
  // length that parses instead of reporting each one.
  for (std::size_t n = 0; n < text.size(); ++n)
    ASSERT_FALSE(ReadChartFile(std::string_view(text).substr(0, n)).has_value()) << n;
}

TEST(ChartFileTest, DamagedTextsFail) {
  const std::string good = WriteChartFile(Sample());
  auto replaced = [&](std::string_view from, std::string_view to) {
    return Replaced(good, from, to);
  };
  // Each text differs from the good one in a single place, so a failure points at one check of the
  // reader. The huge point count must give an empty result as well: an exception from reserving
  // that much room would fail the test.
  const std::string cases[] = {
      replaced("ZXCHART 1", "ZXCHART 2"),
      replaced("chart cartesian", "chart sideways"),
      replaced("axes 3", "axes 4"),
      replaced("series 5", "series 4"),
      replaced("-45 1.5 2000000\n", "-45 1.5\n"),
      replaced("90 1 1500\n", "90 1 1500 7\n"),
      replaced("series 1 255 2 1 2 0 3", "series 1 255 2 1 2 0 999999999999"),
      replaced("cursors 1", "cursors 2"),
      replaced("axis 0 0 ", "axis 0 x "),
      replaced("\"time (s)\"", "\"time (s)"),
      replaced("\"time (s)\"", "\"time \\q\""),
      replaced("cursor 1 ", "cursor 2 "),
      replaced("0 labels 2 ", "0 label 2 "),
      replaced("0 labels 2 ", "0 labels labels 2 "),
      good + "end\n",
      good.substr(0, good.size() - 1),
  };
  for (const std::string& t : cases) EXPECT_FALSE(ReadChartFile(t).has_value()) << t;
}

}  // namespace
