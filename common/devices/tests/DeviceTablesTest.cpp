/*
 * Pins the contents of the device parameter tables and the behaviour of the lookups and edits that
 * work on them. Entry counts and settable counts are checked first, then the order of the settable
 * entries, since a value slot is a position among those and not a row index. The edit helpers run
 * at compile time in the edited namespaces, and the tests compare their results with the source
 * tables row by row. The last test walks the device type ranges behind the model classes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/DeviceParams.h"
#include "common/DeviceTables.h"

namespace common {
namespace {

namespace t = device_tables;

// Keeps table order, so an index into the result is the same n that NthSettable takes.
std::vector<std::string> SettableKeywords(ParamTable table) {
  std::vector<std::string> out;
  for (const DeviceParam& p : table)
    if (p.IsSettable()) out.emplace_back(p.keyword);
  return out;
}

TEST(DeviceTables, EveryTableHoldsItsEntryCount) {
  struct Row {
    const char* name;
    ParamTable table;
    std::size_t entries;
    // Compared with CountSettable. A zero, as for LTRA, means that NthSettable finds no row in
    // that table for any n.
    int settable;
  };
  const Row rows[] = {
      {"Vsource", t::kVsourceParams, 42, 33},
      {"Resistor", t::kResistorParams, 12, 4},
      {"Capacitor", t::kCapacitorParams, 12, 4},
      {"Diode", t::kDiodeParams, 18, 4},
      {"Isource", t::kIsourceParams, 43, 34},
      {"Inductor", t::kInductorParams, 14, 2},
      {"mutual", t::kMutualParams, 10, 3},
      {"VCCS", t::kVccsParams, 15, 2},
      {"VCVS", t::kVcvsParams, 15, 2},
      {"CCCS", t::kCccsParams, 13, 2},
      {"CCVS", t::kCcvsParams, 13, 2},
      {"BJT", t::kBjtParams, 47, 6},
      {"Mos", t::kMosParams, 77, 14},
      {"OPAMP", t::kOpampParams, 19, 19},
      {"JFET", t::kJfetParams, 26, 6},
      {"MES", t::kMesParams, 24, 3},
      {"Switch", t::kSwitchParams, 8, 4},
      {"CSw", t::kCSwitchParams, 7, 3},
      {"LTRA", t::kLtraParams, 8, 0},
      {"Tranline", t::kTranlineParams, 17, 5},
      {"ASRC", t::kAsrcParams, 6, 2},
      {"URC", t::kUrcParams, 5, 2},
      {"MARKER", t::kMarkerParams, 7, 6},
      {"ZFFM", t::kZffmParams, 4, 4},
      {"PEAK", t::kPeakParams, 3, 3},
      {"APPL", t::kApplParams, 16, 16},
      {"CFFM", t::kCffmParams, 5, 5},
      {"SAMPLE", t::kSampleParams, 4, 4},
      {"SCHMITT", t::kSchmittParams, 7, 7},
      {"VNOISE", t::kVnoiseParams, 2, 2},
      {"ANOISE", t::kAnoiseParams, 2, 2},
      {"PWLM", t::kPwlmParams, 9, 9},
      {"OPAMP3", t::kOpamp3Params, 20, 20},
      {"PortN", t::kPortNParams, 6, 4},
      {"BSIM3", t::kBsim3Params, 20, 11},
      {"BSIM4", t::kBsim4Params, 65, 23},
      {"B3SOI", t::kB3soiParams, 35, 24},
      {"FUSE", t::kFuseParams, 4, 3},
      {"LED", t::kLedParams, 2, 1},
      {"GRAPH_PROBE", t::kGraphProbeParams, 7, 7},
  };
  // The row name is streamed into both checks because one loop covers all the tables; EXPECT lets
  // the remaining rows run after a mismatch.
  for (const Row& r : rows) {
    EXPECT_EQ(r.table.size(), r.entries) << r.name;
    EXPECT_EQ(CountSettable(r.table), r.settable) << r.name;
  }
}

TEST(DeviceTables, ValueSlotsFollowTheSettableEntriesInTableOrder) {
  EXPECT_EQ(SettableKeywords(t::kResistorParams),
            (std::vector<std::string>{"resistance", "temp", "l", "w"}));
  EXPECT_EQ(SettableKeywords(t::kMosParams),
            (std::vector<std::string>{"l", "w", "ad", "as", "pd", "ps", "nrd", "nrs", "off",
                                      "icvds", "icvgs", "icvbs", "temp", "ic"}));
  // The positions checked below are value slots: adding, removing or reordering a settable row
  // shifts every slot behind it.
  const std::vector<std::string> vsource = SettableKeywords(t::kVsourceParams);
  EXPECT_EQ(vsource.front(), "dc");
  EXPECT_EQ(vsource.back(), "phase");
  // "sin" repeats the identifier of "sine" without being marked an alias: both are slots.
  EXPECT_EQ(vsource[4], "sine");
  EXPECT_EQ(vsource[5], "sin");
  // Of the two "i" and two "v" of the arbitrary source only the first of each is settable.
  EXPECT_EQ(SettableKeywords(t::kAsrcParams), (std::vector<std::string>{"i", "v"}));
  // NthSettable gives a row index, not a parameter id, so the row is read first and its id
  // compared. Slot 1 has to exist, because -1 would be no valid index.
  EXPECT_EQ(t::kAsrcParams[NthSettable(t::kAsrcParams, 1)].id, 1);
  EXPECT_EQ(t::kGraphProbeParams[NthSettable(t::kGraphProbeParams, 4)].keyword, "ApplyDb");
}

TEST(DeviceTables, LookupsByPositionAndKeyword) {
  // The diode has four settable entries and they fill rows 0 to 3, so slot and row agree here.
  // Asking for slot 4 runs through the rest of the table and ends at -1.
  EXPECT_EQ(NthSettable(t::kDiodeParams, 3), 3);   // "area"
  EXPECT_EQ(NthSettable(t::kDiodeParams, 4), -1);  // "vd" and later are reported, never set
  EXPECT_EQ(NthSettable(t::kDiodeParams, -1), -1);
  // FindKeyword ignores case and looks at every row, settable or not, so its result is a row index
  // and not a slot.
  EXPECT_EQ(FindKeyword(t::kDiodeParams, "AREA"), 3);
  EXPECT_EQ(FindKeyword(t::kIsourceParams, "ACPHASE"), 2);
  EXPECT_EQ(FindKeyword(t::kIsourceParams, "nothing"), -1);
  EXPECT_EQ(t::kBjtParams[46].keyword, "temp");
  EXPECT_EQ(t::kBjtParams[46].id, 7);
  EXPECT_EQ(t::kResistorParams[0].unit, "OHM");
  EXPECT_EQ(t::kResistorParams[0].defaultText, "1K");
  EXPECT_EQ(t::kResistorParams[1].defaultText, "");
  // A redundant entry is a second keyword for the same parameter: row 1 carries the id of row 0.
  EXPECT_TRUE(t::kMutualParams[1].flags & kParamRedundant);
  EXPECT_EQ(t::kMutualParams[1].id, t::kMutualParams[0].id);
}

TEST(DeviceTables, TerminalNamesInNodeOrder) {
  // Copied into vectors so that the names are compared element by element, together with their
  // number and order.
  EXPECT_EQ(std::vector<std::string_view>(std::begin(t::kBjtTerminals), std::end(t::kBjtTerminals)),
            (std::vector<std::string_view>{"collector", "base", "emitter", "substrate"}));
  EXPECT_EQ(std::size(t::kB3soiTerminals), 7u);
  EXPECT_EQ(t::kB3soiTerminals[3], "Backgate");
  EXPECT_EQ(std::size(t::kGroundTerminals), 1u);
}

namespace edited {
// As constexpr objects these tables are built by the compiler, so the edit helpers must stay
// usable in constant expressions.
constexpr auto kResistor = WithDefault(t::kResistorParams, "temp", "27");
constexpr auto kSwitch =
    WithAppended(t::kSwitchParams, DeviceParam{"controller", 9, kParamSet | kParamString, {}, {}});
}  // namespace edited

TEST(DeviceTables, EditedTablesChangeOnlyTheRowsNamed) {
  // The loop indexes both tables with one counter, so unequal sizes have to stop the test first.
  ASSERT_EQ(edited::kResistor.size(), std::size(t::kResistorParams));
  for (std::size_t i = 0; i < edited::kResistor.size(); ++i) {
    EXPECT_EQ(edited::kResistor[i].keyword, t::kResistorParams[i].keyword);
    EXPECT_EQ(edited::kResistor[i].flags, t::kResistorParams[i].flags);
    // Row 1 is "temp": its default goes from empty to "27", while the other rows keep theirs.
    EXPECT_EQ(edited::kResistor[i].defaultText, i == 1 ? "27" : t::kResistorParams[i].defaultText);
  }
  ASSERT_EQ(edited::kSwitch.size(), 9u);
  // The switch table has 8 rows, so its last one stays at index 7 and the appended row lands at 8.
  // That row carries kParamSet, which raises the settable count from 4 to 5.
  EXPECT_EQ(edited::kSwitch[7].keyword, "p");
  EXPECT_EQ(edited::kSwitch[8].keyword, "controller");
  EXPECT_EQ(CountSettable(edited::kSwitch), 5);
}

namespace edited {
// Each edit from the plain rows and from rows an edit made, chained.
constexpr auto kChained =
    WithFlags(WithUnit(WithDefault(WithUnit(t::kResistorParams, "temp", "C"), "temp", "27"),
                       "resistance", "KOHM"),
              "temp", kParamSet | kParamReal);
// One flag edit on the plain rows, to compare with the same edit made last in the chain.
constexpr auto kFlagged = WithFlags(t::kResistorParams, "temp", kParamSet | kParamReal);
}  // namespace edited

TEST(DeviceTables, EveryEditChangesItsOwnFieldOfTheNamedRowOnly) {
  ASSERT_EQ(edited::kChained.size(), std::size(t::kResistorParams));
  const int temp = FindKeyword(t::kResistorParams, "temp");
  const int r = FindKeyword(t::kResistorParams, "resistance");
  // A missing keyword would give -1, which equals no row index, and the loop would then expect an
  // unedited table.
  ASSERT_TRUE(temp >= 0 && r >= 0);
  for (std::size_t i = 0; i < edited::kChained.size(); ++i) {
    const DeviceParam& was = t::kResistorParams[i];
    const DeviceParam& now = edited::kChained[i];
    const bool isTemp = static_cast<int>(i) == temp, isR = static_cast<int>(i) == r;
    EXPECT_EQ(now.keyword, was.keyword);
    EXPECT_EQ(now.id, was.id);
    // The unit "C" is set by the innermost edit and must survive the three that follow; "KOHM"
    // belongs to the other row.
    EXPECT_EQ(now.unit, isTemp ? "C" : isR ? "KOHM" : was.unit) << was.keyword;
    EXPECT_EQ(now.defaultText, isTemp ? "27" : was.defaultText) << was.keyword;
    EXPECT_EQ(now.flags, isTemp ? (kParamSet | kParamReal) : was.flags) << was.keyword;
    // Both tables must agree on flags in every row, while kFlagged still has the original units.
    EXPECT_EQ(edited::kFlagged[i].flags, now.flags) << was.keyword;
    EXPECT_EQ(edited::kFlagged[i].unit, was.unit) << was.keyword;
  }
}

TEST(DeviceTables, ModelClassOfDeviceType) {
  // Pairs of device type and expected class. They probe the edges of the ranges: 27 lies just
  // below 28, 44 and 53 are both ends of one range, 63 lies just above 62. Codes in no range,
  // negative ones included, give 0.
  const int cases[][2] = {{0, 0},   {1, 11}, {2, 0},  {27, 0}, {28, 3},  {44, 3},  {53, 3},
                          {54, 4},  {35, 2}, {36, 7}, {55, 7}, {57, 10}, {59, 12}, {60, 13},
                          {62, 13}, {63, 0}, {64, 0}, {98, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(ModelClassOfDeviceType(c[0]), c[1]) << c[0];
}

}  // namespace
}  // namespace common
