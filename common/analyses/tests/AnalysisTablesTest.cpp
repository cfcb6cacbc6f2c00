/*
 * Checks the analysis parameter tables and the control lines written by the shared rules. The
 * first tests hold the tables against expected counts, look-ups and default texts, and then do the
 * same for edited copies built at compile time from the same rows. The last two feed DcSweepLine
 * and NoiseLine from an in-memory source of texts and compare the whole line, blanks and line end
 * included. Each of them fills its own source, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/AnalysisTables.h"
#include "common/ControlLines.h"

namespace common {
namespace {

// The first number counts all rows, the second only those that carry a value: DC has 12 rows, 2 of
// them without a value, and OP has no rows at all.
struct Counts {
  std::string_view name;
  int entries;
  int values;
};

// Entries and values of each table, in the tables' order.
constexpr Counts kCounts[] = {
    {"DC", 12, 10},   {"*QV*DC", 12, 10},   {"TF", 5, 5},       {"SENS", 15, 12},
    {"OP", 0, 0},     {"NA", 23, 20},       {"AC", 13, 10},     {"LargeAC", 13, 10},
    {"NOISE", 12, 9}, {"DISTO", 9, 6},      {"PZ", 9, 9},       {"TRAN", 9, 9},
    {"FOUR", 4, 4},   {"SHOW", 1, 1},       {"SHOWMOD", 1, 1},  {"LINEARIZE", 1, 1},
    {"MC", 35, 28},   {"steptran", 13, 13}, {"stepAC", 16, 13},
};

TEST(AnalysisTables, EveryTableHasTheEntriesAndValuesOfItsHeadingInOrder) {
  const auto all = AnalysisDescriptors();
  // Asserted, not just expected, because the loop indexes kCounts by positions in all and would
  // read past its end if there were more tables than counts.
  ASSERT_EQ(all.size(), std::size(kCounts));
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(std::string(kCounts[i].name));
    EXPECT_EQ(all[i]->name, kCounts[i].name);
    EXPECT_EQ(all[i]->paramCount, kCounts[i].entries);
    EXPECT_EQ(all[i]->ValueCount(), kCounts[i].values);
    // Comparing addresses shows that the look-up reaches this very table and that no other table
    // answers to its name first. Case matters, as the search for "sens" after the loop shows.
    EXPECT_EQ(FindAnalysisDescriptor(kCounts[i].name), all[i]);
    for (const AnalysisParamDefault& d : all[i]->Defaults()) {
      EXPECT_EQ(d.reserved, 0);
      // FOUR is exempt because its first default has a unit, which is checked after the loop.
      if (all[i] != &kFourDescriptor) {
        EXPECT_TRUE(d.unit.empty());
      }
    }
    // No entry of these tables is redundant, and every valueless entry lacks ASK.
    for (int p = 0; p < all[i]->paramCount; ++p) {
      const int flags = all[i]->paramDefs[p].typeFlags;
      EXPECT_EQ(flags & kAnalysisRedundant, 0);
      EXPECT_EQ(all[i]->HasValue(p), (flags & kAnalysisAsk) != 0);
    }
  }
  EXPECT_EQ(FindAnalysisDescriptor("sens"), nullptr);
  EXPECT_EQ(kFourDescriptor.paramDefaults[0].unit, "Hz");
  EXPECT_EQ(kFourDescriptor.paramDefaults[0].defaultText, "1K");
}

TEST(AnalysisTables, SharedIdsAreFoundFirstByLookUpAndLastByFlagReading) {
  // This table gives the ids 101 and 102 to both an ac_ row and a tran_ row, so the row an id
  // leads to depends on the direction of the search.
  const AnalysisDescriptor& mc = kMcDescriptor;
  EXPECT_EQ(mc.paramDefs[mc.FirstById(101)].keyword, "ac_graph");
  EXPECT_EQ(mc.paramDefs[mc.LastById(101)].keyword, "tran_graph");
  EXPECT_EQ(mc.paramDefs[mc.FirstById(102)].keyword, "ac_table");
  EXPECT_EQ(mc.paramDefs[mc.LastById(102)].keyword, "tran_table");
  // Value numbers skip the keyword-only entries before them.
  EXPECT_EQ(mc.ValueIndex(mc.FirstById(101)), 22);
  // Value numbers start at 0, so 27 is the last of the 28 values of MC.
  EXPECT_EQ(mc.ValueIndex(mc.LastById(102)), 27);
  // Here -1 means that there is no value number, and in the FirstById check below that there is no
  // such row. Neither may be used as an index.
  EXPECT_EQ(mc.ValueIndex(mc.FirstByKeyword("op")), -1);
  EXPECT_EQ(mc.ValueIndex(mc.FirstByKeyword("OUTVAR")), 4);
  EXPECT_EQ(mc.FirstById(999), -1);
  EXPECT_EQ(kAcDescriptor.ValueIndex(kAcDescriptor.FirstByKeyword("step_by")), 0);
}

TEST(AnalysisTables, SensitivityStartsWithADecadeSweepOfTwentyPointsFromOneKiloToOneMega) {
  const AnalysisDescriptor& d = kSensDescriptor;
  // The keyword must exist in the table: an unknown one gives -1, which would read in front of the
  // defaults.
  auto text = [&](std::string_view kw) {
    return d.paramDefaults[d.FirstByKeyword(kw)].defaultText;
  };
  EXPECT_EQ(text("step_by"), "dec");
  EXPECT_EQ(text("numsteps"), "20");
  EXPECT_EQ(text("start"), "1k");
  EXPECT_EQ(text("stop"), "1Meg");
  EXPECT_EQ(text("stepsize"), "1000");
  // The mask leaves only the value type, so SET and ASK bits do not affect the comparison.
  EXPECT_EQ(d.paramDefs[d.FirstByKeyword("step_by")].typeFlags & kAnalysisTypeMask,
            kAnalysisSteppingChoice);
}

// A deliverable whose tables differ in a few rows states only those rows.
namespace edited {
using analysis_rows::kAc;
using analysis_rows::kNoise;
constexpr RowEdit kAcEdits[] = {{"stepsize", RowChange::Drop},
                                {"phase_right", RowChange::Drop},
                                {"graph", RowChange::AskOnly},
                                {"table", RowChange::AskOnly}};
// The template argument is the number of rows left: 13 in AC less the 2 dropped ones. AskOnly rows
// stay and still count.
constexpr auto kAcRows = EditRows<11>(kAc, kAcEdits);
constexpr auto kAcTable = SplitRows(kAcRows);
constexpr AnalysisDescriptor kAcEdited =
    MakeDescriptor("AC", "A.C. Small signal analysis", kAcTable);
// NoDefault keeps the row and its value and empties only the default text. The dropped stepsize
// alone lowers the counts, from 12 rows to 11 and from 9 values to 8.
constexpr RowEdit kNoiseEdits[] = {{"start", RowChange::NoDefault}, {"stepsize", RowChange::Drop}};
constexpr auto kNoiseTable = SplitRows(EditRows<11>(kNoise, kNoiseEdits));
constexpr AnalysisDescriptor kNoiseEdited = MakeDescriptor("NOISE", "Noise analysis", kNoiseTable);
}  // namespace edited

TEST(AnalysisTables, EditedTablesKeepTheOtherRowsInTheirOrder) {
  const AnalysisDescriptor& ac = edited::kAcEdited;
  EXPECT_EQ(ac.paramCount, 11);
  EXPECT_EQ(ac.ValueCount(), 8);
  EXPECT_EQ(ac.FirstByKeyword("stepsize"), -1);
  EXPECT_EQ(ac.paramDefs[ac.FirstByKeyword("graph")].typeFlags, kAnalysisFlag | kAnalysisAsk);
  EXPECT_EQ(ac.paramDefaults[ac.FirstByKeyword("graph")].defaultText, "TRUE");
  for (int p = 0; p < ac.paramCount; ++p) {
    const int base = kAcDescriptor.FirstByKeyword(ac.paramDefs[p].keyword);
    // Dropping rows can only move later ones forward, so the position in the full table is never
    // below p. The assertion also keeps a -1 for an unknown keyword from being used as an index in
    // the next line.
    ASSERT_GE(base, p);
    EXPECT_EQ(ac.paramDefs[p].id, kAcDescriptor.paramDefs[base].id);
  }
  const AnalysisDescriptor& noise = edited::kNoiseEdited;
  EXPECT_EQ(noise.paramDefaults[noise.FirstByKeyword("start")].defaultText, "");
  EXPECT_EQ(noise.paramDefaults[noise.FirstByKeyword("stop")].defaultText, "1Meg");
  EXPECT_EQ(noise.ValueCount(), 8);
}

// A source of texts by id for the rules that only one deliverable uses.
class TextSource final : public LineSource {
 public:
  std::map<int, std::string> texts;
  std::vector<std::string> reports;

  bool Enabled() const override { return true; }
  std::string_view Name() const override { return name; }
  std::string Text(int id) const override {
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
  }
  // The blank comes first even when there is no text, so an id that is not given yields one blank
  // and not an empty string.
  std::string Field(int id) const override { return " " + Text(id); }
  bool Given(int id) const override { return !Text(id).empty(); }
  std::string FlagKeyword(int) const override { return {}; }
  bool FlagSet(int) const override { return false; }
  bool ReadsTrue(int id) const override {
    // The first character alone decides: "yes" and "1" read true, "0" and "20" read false.
    return Given(id) && std::string("tTyY1").find(Text(id)[0]) != std::string::npos;
  }
  // atoll gives 0 for text that does not start with a number, so "yes" and "" both read as 0.
  std::int64_t Integer(int id) const override { return std::atoll(Text(id).c_str()); }
  void SetRealFromText(int, std::string_view) override {}
  bool SetFlagTrue(int) override { return true; }
  int ValueCount() const override { return 0; }
  bool ValueWritten(int) const override { return false; }
  int ValueId(int) const override { return 0; }
  std::string OutputName(std::string_view n) override { return std::string(n); }
  void Report(std::string_view message, LineSeverity) override { reports.emplace_back(message); }
  void MarkUseIC() override {}
  void SetHasComplexResults(bool) override {}
  void SetUseCircuitVariables(bool) override {}
  void SetDisplayTable(bool) override {}

  // Name() returns a view of this string, so a view taken earlier must not be used after a new
  // name is assigned.
  std::string name = "DC";
};

TEST(ControlLineRules, SecondDcLevelIsWrittenWhenCompleteAndReportedWhenPartial) {
  TextSource s;
  // Ids 4, 1, 2, 3 are source, start, stop and step of the first level, and 9, 6, 7, 8 those of
  // the second. The ids do not follow the order of the fields in the line.
  s.texts = {{4, "V1"}, {1, "0"}, {2, "5"}, {3, ".1"}, {9, "V2"}, {6, "0"}, {7, "1"}, {8, ".5"}};
  const LineRules two{.dcSecondLevel = true};
  EXPECT_EQ(DcSweepLine(s, two), ".dc V1 0 5 .1 V2 0 1 .5 \r\n");
  EXPECT_EQ(DcSweepLine(s, LineRules{}), ".dc V1 0 5 .1 \r\n");
  // Source and start stay while stop and step go, which makes the second level partial.
  s.texts.erase(7);
  s.texts.erase(8);
  EXPECT_EQ(DcSweepLine(s, two), ".dc V1 0 5 .1 \r\n");
  // reports has been gathering since the first call, so a single message also proves that the two
  // calls before this one reported nothing.
  EXPECT_EQ(s.reports, std::vector<std::string>{"Incomplete DC Sweep level 2 parameters ."});
  // With all four texts gone the level is absent and no longer partial, so no message is due.
  s.texts.erase(9);
  s.texts.erase(6);
  s.reports.clear();
  EXPECT_EQ(DcSweepLine(s, two), ".dc V1 0 5 .1 \r\n");
  EXPECT_TRUE(s.reports.empty());
}

TEST(ControlLineRules, NoiseSummaryIsTheValueItselfOrAFixedOne) {
  TextSource s;
  s.name = "NOISE";
  s.texts = {{1, "out"}, {3, "vin"}, {11, "dec"}, {6, "20"}, {4, "1k"}, {5, "1Meg"}};
  const LineRules asValue{.noiseSummaryAsValue = true};
  // fixedEnd is the end of the line under the default rules, valueEnd the end under
  // noiseSummaryAsValue.
  struct Case {
    std::string summary, fixedEnd, valueEnd;
  } cases[] = {{"5", "", " 5"},   {"0", "", ""},     {"", "", ""},
               {"1", " 1", " 1"}, {"yes", " 1", ""}, {"20", "", " 20"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.summary);
    s.texts[7] = c.summary;
    EXPECT_EQ(NoiseLine(s, LineRules{}),
              ".NOISE  V(out)  vin dec 20 1k 1Meg" + c.fixedEnd + "\r\n");
    EXPECT_EQ(NoiseLine(s, asValue), ".NOISE  V(out)  vin dec 20 1k 1Meg" + c.valueEnd + "\r\n");
  }
}

}  // namespace
}  // namespace common
