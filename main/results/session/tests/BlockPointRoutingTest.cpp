// What each data block asks of the project's graphs: the block's point with its index and the
// first-block mark, then the marker pass, final where every block is one more point.
#include <gtest/gtest.h>

#include "SessionFixture.h"
#include "zantrax/results/ResultTypes.h"

namespace zantrax::testing {
namespace {

class BlockPointRoutingTest : public SessionTest {
 protected:
  // The calls of one operation, in order.
  std::vector<FakeSessionProject::OpCall> CallsOf(ProjectOp op) const {
    std::vector<FakeSessionProject::OpCall> out;
    for (const auto& c : project.calls)
      if (c.op == op) out.push_back(c);
    return out;
  }
  void PlayBlocks(int kind, int count) {
    CIPCSrvDoc& s = Start();
    s.BeginSim(kind, "Analysis");
    for (int i = 0; i < count; ++i) {
      s.BeginData(i * 1e-3);
      s.SendDouble("out", i);
      s.EndData();
    }
  }
};

TEST_F(BlockPointRoutingTest, EveryBlockReachesTheGraphsWithItsPointIndexAndTheFirstBlockMark) {
  Analysis(ResultType::kTransient)->keepAllPlots = true;
  PlayBlocks(ResultType::kTransient, 3);
  const auto points = CallsOf(ProjectOp::AppendPointToGraphs);
  ASSERT_EQ(points.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(points[i].pointIndex, i) << i;
    EXPECT_EQ(points[i].flag, i == 0) << i;
  }
}

struct FinalPassCase {
  const char* name;
  int kind;
  bool sweep;
  bool scalar;
  bool live;
  // The final mark of the three blocks' marker passes.
  std::vector<bool> finals;
};

class FinalPassTest : public BlockPointRoutingTest,
                      public ::testing::WithParamInterface<FinalPassCase> {};

TEST_P(FinalPassTest, TheMarkerPassIsFinalWhereEachBlockIsOneMorePoint) {
  const FinalPassCase& c = GetParam();
  Analysis(c.kind)->keepAllPlots = true;
  simIF.simIF.sweepRun = c.sweep;
  simIF.options.isScalar = c.scalar;
  simIF.liveRun = c.live;
  PlayBlocks(c.kind, 3);
  std::vector<bool> finals;
  for (const auto& call : CallsOf(ProjectOp::UpdateGraphMarkers)) finals.push_back(call.flag);
  EXPECT_EQ(finals, c.finals);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FinalPassTest,
    ::testing::Values(
        FinalPassCase{"PlainTransient", ResultType::kTransient, false, false, false,
                      {true, false, false}},
        FinalPassCase{"OperatingPointSweep", ResultType::kOperatingPoint, true, true, false,
                      {true, true, true}},
        FinalPassCase{"TransientSweep", ResultType::kTransient, true, false, false,
                      {true, false, false}},
        FinalPassCase{"LiveTransient", ResultType::kTransient, false, false, true,
                      {true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zantrax::testing
