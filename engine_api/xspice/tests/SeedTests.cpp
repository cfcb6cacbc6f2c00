// The Monte Carlo seed: taken from the settings at each run unless the caller set one.
// (Its own test program: once ipc_set_random_seed is called the setting no longer applies.)
#include "EngineTestSupport.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

#include <gtest/gtest.h>
#include <platform/Settings.h>

#include <string>
#include <vector>

using namespace xspice;
using namespace xspice::testing;

namespace {

const char* const kSection = "Software\\Tarnwick Software\\Zantrax5\\Settings\\Sim Options";

// A divider whose upper resistor has a 20% device tolerance: each .MC run gives another v(out).
const char* const kMcDeck =
    "mc divider\n"
    "V1 in 0 dc 1\n"
    "R1 in out Res_R1 1k\n"
    "R2 out 0 1k\n"
    ".model Res_R1 r res = 1 DEV 20% /uniform\n"
    ".MC 6 op\n"
    ".end\n";

std::vector<double> McOutputs() {
  Recorder rec;
  EXPECT_EQ(ipc_run_simulation(0, 0, 0, kMcDeck), 0);
  const Stream s = ParseRecording(rec.Text());
  EXPECT_TRUE(s.errors.empty()) << rec.Text();
  std::vector<double> out;
  for (const AnalysisStream& a : s.analyses)
    for (const DataPoint& p : a.points)
      if (p.real.count("out")) out.push_back(p.real.at("out"));
  return out;
}

void SetSeedSetting(const std::string& value) {
  ASSERT_TRUE(platform::Settings::Registry().SetString(kSection, "RandomSeed", value));
}

TEST(MonteCarloSeed, SameSettingRepeatsTheRunsAndAnotherChangesThem) {
  SetSeedSetting("1234");
  const std::vector<double> first = McOutputs();
  ASSERT_EQ(first.size(), 6u);
  for (double v : first) {
    EXPECT_GT(v, 1 / 2.1 - 1e-9);  // R1 within 1k +-10%
    EXPECT_LT(v, 1 / 1.9 + 1e-9);
  }
  EXPECT_NE(first.front(), first.back());
  EXPECT_EQ(McOutputs(), first);
  SetSeedSetting("98765");
  const std::vector<double> other = McOutputs();
  ASSERT_EQ(other.size(), 6u);
  EXPECT_NE(other, first);
  SetSeedSetting("1234");  // read again at each run
  EXPECT_EQ(McOutputs(), first);
}

TEST(MonteCarloSeed, AbsentOrUnreadableSettingGivesTheDefaultSeed) {
  ASSERT_TRUE(platform::Settings::Registry().Remove(kSection, "RandomSeed"));
  const std::vector<double> absent = McOutputs();
  ASSERT_EQ(absent.size(), 6u);
  SetSeedSetting("1");
  EXPECT_EQ(McOutputs(), absent);
  SetSeedSetting("not a number");
  EXPECT_EQ(McOutputs(), absent);
}

// Last in this program: from here on the explicit seed holds.
TEST(MonteCarloSeed, ExplicitSeedOverridesTheSetting) {
  SetSeedSetting("1234");
  const std::vector<double> fromSetting = McOutputs();
  SetSeedSetting("5");
  const std::vector<double> five = McOutputs();
  ipc_set_random_seed(1234);
  SetSeedSetting("5");
  EXPECT_EQ(McOutputs(), fromSetting);
  EXPECT_NE(McOutputs(), five);
}

}  // namespace
