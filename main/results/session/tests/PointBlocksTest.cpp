// Points handed over as a block (SendPoints): what they store and put into the graphs is what
// the same points handed over one by one give; the views are refreshed once a block where
// nothing reads every point, and a block stops at the point where a pause is asked for.
#include <algorithm>
#include <vector>

#include "SessionFixture.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/simResSignals.h"

using namespace zantrax;
using namespace zantrax::testing;

namespace {

// One side of a comparison: a session of its own.
class Side : public SessionTest {
 public:
  void TestBody() override {}
  using SessionTest::Analysis;
  using SessionTest::app;
  using SessionTest::Current;
  using SessionTest::project;
  using SessionTest::simIF;
  using SessionTest::Start;
  std::vector<FakeSessionProject::OpCall> CallsOf(ProjectOp op) const {
    std::vector<FakeSessionProject::OpCall> out;
    for (const auto& c : project.calls)
      if (c.op == op) out.push_back(c);
    return out;
  }
};

constexpr int kPoints = 40;
const char* const kNames[] = {"out", "in", "0"};
constexpr int kWidth = 3;
double Reference(int p) { return p * 1e-4; }
double Value(int p, int i) { return (p % 3 ? 1.0 : -1.0) * (p * 10.0 + i + 0.5); }

// The whole series of points, per point or in blocks of the given sizes (cycled); the number of
// calls.
std::size_t Feed(CIPCSrvDoc& s, const std::vector<int>& blocks) {
  std::vector<double> references, values;
  for (int p = 0; p < kPoints; ++p) {
    references.push_back(Reference(p));
    for (int i = 0; i < kWidth; ++i) values.push_back(Value(p, i));
  }
  int p = 0;
  // The first point is the binding pass, which a block never starts.
  s.SendPoint(references[0], kWidth, kNames, values.data());
  ++p;
  std::size_t b = 0;
  for (; p < kPoints; ++b) {
    if (blocks.empty()) {
      s.SendPoint(references[p], kWidth, kNames, values.data() + p * kWidth);
      ++p;
      continue;
    }
    const int n = std::min(blocks[b % blocks.size()], kPoints - p);
    EXPECT_EQ(s.SendPoints(n, references.data() + p, kWidth, kNames, values.data() + p * kWidth),
              n);
    p += n;
  }
  return 1 + b;
}

}  // namespace

TEST(PointBlocksTest, BlocksStoreAndGraphWhatTheirPointsOneByOneDo) {
  const struct {
    const char* name;
    bool keepAll;
    bool monteCarlo;
    bool readsValues;
  } cases[] = {{"transient kept whole", true, false, false},
               {"transient, graphed vectors only", false, false, false},
               {"Monte Carlo run", false, true, false},
               {"with meters", true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Side byPoint, inBlocks;
    std::size_t blockCalls = 0;
    for (Side* side : {&byPoint, &inBlocks}) {
      FakeAnalysis* a = side->Analysis(ResultType::kTransient);
      a->keepAllPlots = a->keepAllPlotsMC = c.keepAll;
      side->simIF.simIF.monteCarloRun = c.monteCarlo;
      side->simIF.dimensions = c.monteCarlo ? 1 : 0;
      side->project.readsValues = c.readsValues;
      side->project.graphedVectors = {"v(out)"};
      side->project.project.nets = {{"out", "out"}, {"in", "in"}};
      CIPCSrvDoc& s = side->Start();
      s.BeginSim(ResultType::kTransient, "Transient Analysis");
      const std::size_t calls =
          Feed(s, side == &inBlocks ? std::vector<int>{1, 7, 16, 2} : std::vector<int>{});
      if (side == &inBlocks) blockCalls = calls;
    }
    CSimulationResult* expected = byPoint.Current();
    CSimulationResult* got = inBlocks.Current();
    ASSERT_NE(expected, nullptr);
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->GetSignalCount(), expected->GetSignalCount());
    for (int i = 0; i < expected->GetSignalCount(); ++i) {
      TQVSignal* e = expected->GetSignalAt(i);
      TQVSignal* g = got->GetSignalAt(i);
      ASSERT_NE(e, nullptr);
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->GetFullTitle(), e->GetFullTitle());
      ASSERT_EQ(g->GetLength(), e->GetLength()) << e->GetFullTitle();
      for (int k = 0; k < e->GetLength(); ++k)
        EXPECT_EQ(g->GetReal(k), e->GetReal(k)) << e->GetFullTitle() << " at " << k;
    }
    TQVSignal* time = got->GetIndexSignal();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->GetLength(), kPoints);
    // Every point goes into the graphs at its own index, as one by one.
    for (ProjectOp op : {ProjectOp::AppendPointToGraphs, ProjectOp::UpdateGraphMarkers}) {
      const auto e = byPoint.CallsOf(op), g = inBlocks.CallsOf(op);
      ASSERT_EQ(g.size(), e.size());
      for (std::size_t k = 0; k < e.size(); ++k) {
        EXPECT_EQ(g[k].pointIndex, e[k].pointIndex) << k;
        EXPECT_EQ(g[k].flag, e[k].flag) << k;
      }
    }
    // The views: once a block where nothing reads every point, else once a point.
    const std::size_t refreshes = inBlocks.CallsOf(ProjectOp::RefreshResultViews).size();
    EXPECT_EQ(byPoint.CallsOf(ProjectOp::RefreshResultViews).size(),
              static_cast<std::size_t>(kPoints));
    if (c.readsValues)
      EXPECT_EQ(refreshes, static_cast<std::size_t>(kPoints));
    else
      EXPECT_EQ(refreshes, blockCalls);
  }
}

// In a single step the run pauses at the point that passes the step: a block takes the points
// up to that one and leaves the rest to come after the pause, as one by one.
TEST(PointBlocksTest, ABlockStopsAtThePointWhereTheStepPauses) {
  Side side;
  side.Analysis(ResultType::kTransient)->keepAllPlots = true;
  side.project.readsValues = false;
  side.project.project.nets = {{"out", "out"}};
  CIPCSrvDoc& s = side.Start();
  s.BeginSim(ResultType::kTransient, "Transient Analysis");
  const char* names[] = {"out"};
  const double first[] = {0.5};
  s.SendPoint(0, 1, names, first);
  side.project.runMode = 2;
  side.project.stepStart = 0;
  side.project.stepSize = 2.5e-3;
  const double references[] = {1e-3, 2e-3, 3e-3, 4e-3, 5e-3};
  const double values[] = {1, 2, 3, 4, 5};
  EXPECT_EQ(s.SendPoints(5, references, 1, names, values), 3);
  EXPECT_EQ(std::count(side.app.engine.calls.begin(), side.app.engine.calls.end(), "pause"), 1);
  EXPECT_EQ(side.project.runState, 1);
  TQVSignal* out = side.Current()->FindSignalBySpiceName("v(out)");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetLength(), 4);
  EXPECT_EQ(out->GetReal(3), 3.0);
  // Go: the rest of the block comes again.
  side.project.runMode = 4;
  s.RunResumes();
  EXPECT_EQ(s.SendPoints(2, references + 3, 1, names, values + 3), 2);
  EXPECT_EQ(out->GetLength(), 6);
  EXPECT_EQ(out->GetReal(5), 5.0);
}

// A meter placed between two blocks takes every point of the next block.
TEST(PointBlocksTest, AMeterPlacedDuringTheRunTakesEveryPointOfTheNextBlock) {
  Side side;
  side.Analysis(ResultType::kTransient)->keepAllPlots = true;
  side.project.readsValues = false;
  side.project.project.nets = {{"out", "out"}};
  CIPCSrvDoc& s = side.Start();
  s.BeginSim(ResultType::kTransient, "Transient Analysis");
  const char* names[] = {"out"};
  const double first[] = {0.5};
  s.SendPoint(0, 1, names, first);
  const double references[] = {1e-3, 2e-3, 3e-3, 4e-3, 5e-3, 6e-3, 7e-3, 8e-3};
  const double values[] = {1, 2, 3, 4, 5, 6, 7, 8};
  auto meterCalls = [&] { return side.CallsOf(ProjectOp::ShowResultInSchematics).size(); };
  const std::size_t before = meterCalls();
  EXPECT_EQ(s.SendPoints(4, references, 1, names, values), 4);
  EXPECT_EQ(meterCalls() - before, 1u);
  side.project.readsValues = true;
  EXPECT_EQ(s.SendPoints(4, references + 4, 1, names, values + 4), 4);
  EXPECT_EQ(meterCalls() - before, 5u);
}

// Without a graph of the result set a block's points make no graph calls; a graph opened
// between two blocks gets every point of the next one at its own index.
TEST(PointBlocksTest, AGraphOpenedDuringTheRunGetsEveryPointOfTheNextBlock) {
  Side side;
  side.Analysis(ResultType::kTransient)->keepAllPlots = true;
  side.project.readsValues = false;
  side.project.graphOfResult = false;
  side.project.project.nets = {{"out", "out"}};
  CIPCSrvDoc& s = side.Start();
  s.BeginSim(ResultType::kTransient, "Transient Analysis");
  const char* names[] = {"out"};
  const double first[] = {0.5};
  s.SendPoint(0, 1, names, first);
  const double references[] = {1e-3, 2e-3, 3e-3, 4e-3, 5e-3, 6e-3, 7e-3};
  const double values[] = {1, 2, 3, 4, 5, 6, 7};
  auto graphCalls = [&] { return side.CallsOf(ProjectOp::AppendPointToGraphs); };
  const std::size_t before = graphCalls().size();
  EXPECT_EQ(s.SendPoints(3, references, 1, names, values), 3);
  EXPECT_EQ(graphCalls().size(), before);
  side.project.graphOfResult = true;
  EXPECT_EQ(s.SendPoints(4, references + 3, 1, names, values + 3), 4);
  const auto calls = graphCalls();
  ASSERT_EQ(calls.size(), before + 4);
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_EQ(calls[before + k].pointIndex, static_cast<int>(4 + k));
  EXPECT_EQ(side.CallsOf(ProjectOp::UpdateGraphMarkers).size(), before + 4);
  TQVSignal* out = side.Current()->FindSignalBySpiceName("v(out)");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetLength(), 8);
}
