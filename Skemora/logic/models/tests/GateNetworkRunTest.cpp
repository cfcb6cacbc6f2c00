// The document's logic run over factory-made gates against a plain event loop doing the same
// evaluation: a seeded network of oscillating rings and gate layers, and one ring whose
// changes are known by hand, give the same changes at the same times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/testing/GateNetwork.h"

namespace skemora {
namespace {

using testing::GateNetwork;
using testing::KernelGateRun;
using testing::LevelChange;
using testing::PlainGateRun;

// The document stepped one tick at a time: every net whose wire level differs after a step
// changed at the step's time.
std::vector<LevelChange> KernelChanges(const GateNetwork& network, std::int64_t ticks,
                                       std::uint64_t& applied) {
  KernelGateRun run(network);
  run.Reset();
  std::vector<int> before = run.Levels();
  std::vector<LevelChange> changes;
  for (std::int64_t t = 1; t <= ticks; ++t) {
    run.RunTo(t, 1);
    const std::vector<int> after = run.Levels();
    for (std::size_t n = 0; n < after.size(); ++n)
      if (after[n] != before[n]) changes.push_back({t, static_cast<int>(n), after[n]});
    before = after;
  }
  applied = run.AppliedChanges();
  return changes;
}

std::vector<LevelChange> PlainChanges(const GateNetwork& network, std::int64_t ticks,
                                      std::uint64_t& applied) {
  PlainGateRun run(network);
  std::vector<LevelChange> changes;
  run.RecordChanges(&changes);
  run.Reset();
  run.RunTo(ticks);
  applied = run.AppliedChanges();
  std::sort(changes.begin(), changes.end(), [](const LevelChange& a, const LevelChange& b) {
    return a.time != b.time ? a.time < b.time : a.net < b.net;
  });
  return changes;
}

struct NetworkCase {
  const char* name;
  GateNetwork network;
  std::int64_t ticks;
};

TEST(GateNetworkRunTest, DocumentAndPlainLoopChangeTheSameNetsAtTheSameTimes) {
  const NetworkCase cases[] = {
      {"seeded rings and layers", testing::MakeGateNetwork(8, 31, 10, 81, 12345), 3000},
      {"ring with unequal delays", testing::MakeInverterRing(31, 10, 90), 400},
      {"short ring, equal delays", testing::MakeInverterRing(3, 17, 17), 500},
  };
  for (const NetworkCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint64_t kernelApplied = 0, plainApplied = 0;
    const std::vector<LevelChange> kernel = KernelChanges(c.network, c.ticks, kernelApplied);
    const std::vector<LevelChange> plain = PlainChanges(c.network, c.ticks, plainApplied);
    EXPECT_FALSE(kernel.empty());
    EXPECT_EQ(kernel.size(), plain.size());
    EXPECT_TRUE(kernel == plain);
    for (std::size_t i = 0; i < std::min(kernel.size(), plain.size()); ++i)
      if (!(kernel[i] == plain[i])) {
        ADD_FAILURE() << "first difference at " << i << ": document (" << kernel[i].time << ", "
                      << kernel[i].net << ", " << kernel[i].level << "), plain ("
                      << plain[i].time << ", " << plain[i].net << ", " << plain[i].level << ")";
        break;
      }
    // Every applied change is one the wires show: no change and its undoing at one time.
    EXPECT_EQ(kernelApplied, kernel.size());
    EXPECT_EQ(plainApplied, plain.size());
  }
}

TEST(GateNetworkRunTest, RingOfInvertersFollowsItsRiseAndFallDelays) {
  // From all 0 every inverter rises after 10 ticks, falls 90 ticks after that, and so on.
  const GateNetwork ring = testing::MakeInverterRing(31, 10, 90);
  std::vector<LevelChange> expected;
  const std::int64_t times[] = {10, 100, 110, 200, 210, 300, 310, 400};
  for (std::size_t k = 0; k < std::size(times); ++k)
    for (int n = 0; n < 31; ++n) expected.push_back({times[k], n, k % 2 == 0 ? 1 : 0});
  std::uint64_t applied = 0;
  EXPECT_TRUE(KernelChanges(ring, 400, applied) == expected);
  EXPECT_TRUE(PlainChanges(ring, 400, applied) == expected);
}

TEST(GateNetworkRunTest, SeededNetworkIsTheSameEveryTime) {
  const GateNetwork a = testing::MakeGateNetwork(2, 31, 3, 9, 12345);
  const GateNetwork b = testing::MakeGateNetwork(2, 31, 3, 9, 12345);
  ASSERT_EQ(a.NetCount(), 2 * 31 + 3 * 9);
  for (int g = 0; g < a.NetCount(); ++g) {
    const auto& x = a.gates[static_cast<std::size_t>(g)];
    const auto& y = b.gates[static_cast<std::size_t>(g)];
    EXPECT_TRUE(x.rule == y.rule && x.inverted == y.inverted && x.inputs[0] == y.inputs[0] &&
                x.inputs[1] == y.inputs[1] && x.rise == y.rise && x.fall == y.fall);
    EXPECT_TRUE(x.rise >= 10 && x.rise <= 100 && x.fall >= 10 && x.fall <= 100);
    // A layer gate reads the layer before it (the first layer every eighth inverter).
    if (g >= 62) {
      const int layer = (g - 62) / 9;
      for (int input : x.inputs)
        if (layer == 0)
          EXPECT_TRUE(input < 62 && input % 8 == 0);
        else
          EXPECT_TRUE(input >= 62 + (layer - 1) * 9 && input < 62 + layer * 9);
    }
  }
}

}  // namespace
}  // namespace skemora
