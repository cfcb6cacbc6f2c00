/*
 * Checks that the option groups divide the option table without gaps or overlaps, and that the
 * settable entries of each group are the expected keywords. Both tests walk the groups through
 * kGroups and compare what they gather with the full table or with SettableOptions.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/SimulatorOptions.h"

namespace common {
namespace {

// Must name every group, since one left out would make the totals in both tests fall short.
constexpr OptionGroup kGroups[] = {OptionGroup::Convergence, OptionGroup::MixedMode,
                                   OptionGroup::Miscellaneous};

// The three groups hold every entry of the table once, each in table order, with the entry's
// own defaults beside it.
TEST(SimulatorOptionGroups, TheGroupsShareOutTheWholeTableInTableOrder) {
  const OptionDescriptor& table = SimulatorOptions();
  std::map<const AnalysisParamDef*, int> seen;
  for (OptionGroup group : kGroups) {
    // Starts below the first index so that row 0 passes the strict comparison.
    std::ptrdiff_t last = -1;
    for (const OptionEntry& e : OptionGroupEntries(group)) {
      // Group entries point into the descriptor's own array, so the subtraction gives the table
      // row.
      const std::ptrdiff_t at = e.def - table.paramDefs;
      ASSERT_GE(at, 0);
      ASSERT_LT(at, table.paramCount);
      EXPECT_GT(at, last) << e.def->keyword;
      last = at;
      EXPECT_EQ(e.dflt, table.paramDefaults + at) << e.def->keyword;
      ++seen[e.def];
    }
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(table.paramCount));
  for (const auto& [def, count] : seen) EXPECT_EQ(count, 1) << def->keyword;
}

// What each page lists, settable entries only, and the counts that add up to the 49 options.
TEST(SimulatorOptionGroups, EachPageListsItsSettableOptions) {
  // Compared in order, and the order is that of the table. itl3 and itl5 are on the Convergence
  // page but not settable, which leaves 20 of its 22 entries; 20, 17 and 12 make 49.
  const std::map<OptionGroup, std::vector<std::string>> expected{
      {OptionGroup::Convergence,
       {"noopiter", "gmin", "reltol", "abstol", "vntol", "trtol", "chgtol", "pivtol", "pivrel",
        "itl1", "itl2", "itl4", "itl6", "srcsteps", "gminsteps", "method", "maxord", "minbreak",
        "bypass", "rshunt"}},
      {OptionGroup::MixedMode,
       {"maxopalter", "maxevtiter", "noopalter", "ramptime", "convlimit", "convstep",
        "convabsstep", "autopartial", "qv_daOutLow", "qv_daOutHigh", "qv_daOutX", "qv_adInLow",
        "qv_adInHigh", "qv_daTLH", "qv_daTHL", "qv_adTLH", "qv_adTHL"}},
      {OptionGroup::Miscellaneous,
       {"tnom", "temp", "oldlimit", "defl", "defw", "defad", "defas", "trytocompact", "badmos3",
        "keepopinfo", "Max_slope", "smooth_domain"}},
  };
  std::size_t total = 0;
  for (OptionGroup group : kGroups) {
    std::vector<std::string> shown;
    for (const OptionEntry& e : OptionGroupEntries(group))
      if (IsSettableOption(*e.def)) shown.emplace_back(e.def->keyword);
    EXPECT_EQ(shown, expected.at(group));
    total += shown.size();
  }
  EXPECT_EQ(total, SettableOptions().size());
  // Position 2 holds only while noopiter and gmin are the two Convergence rows ahead of reltol.
  const OptionEntry& reltol = OptionGroupEntries(OptionGroup::Convergence)[2];
  EXPECT_EQ(reltol.def->id, 2);
  EXPECT_EQ(reltol.def->description, "Relative error tolerance");
  EXPECT_EQ(reltol.dflt->defaultText, "1E-3");
}

}  // namespace
}  // namespace common
