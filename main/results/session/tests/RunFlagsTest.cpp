// The run's flags that the points of a result set read once: switched while a run is paused,
// or between two analyses, they are read again for the points that follow.
#include <algorithm>
#include <cmath>

#include "SessionFixture.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/simResSignals.h"

using namespace zantrax;
using namespace zantrax::testing;

namespace {

// A flag of the run and what the points' project calls show of it.
struct Flag {
  const char* name;
  bool FakeSessionSimIF::*member;
  // The project's calls after a point with the flag set and with it clear.
  bool (*shows)(const std::vector<FakeSessionProject::OpCall>& calls);
};

bool Contains(const std::vector<FakeSessionProject::OpCall>& calls, ProjectOp op) {
  return std::any_of(calls.begin(), calls.end(), [op](const auto& c) { return c.op == op; });
}

// A passive-part run refreshes only the graphs after a point; a live run's points are final
// passes of the graph markers.
const Flag kFlags[] = {
    {"passive part", &FakeSessionSimIF::passivePartRun,
     [](const std::vector<FakeSessionProject::OpCall>& calls) {
       return Contains(calls, ProjectOp::RefreshGraphViews) &&
              !Contains(calls, ProjectOp::RefreshResultViews);
     }},
    {"live", &FakeSessionSimIF::liveRun,
     [](const std::vector<FakeSessionProject::OpCall>& calls) {
       return std::any_of(calls.begin(), calls.end(), [](const auto& c) {
         return c.op == ProjectOp::UpdateGraphMarkers && c.flag;
       });
     }},
};

// A session of its own for each case.
class RunFlagsTest : public SessionTest {
 public:
  RunFlagsTest() { project.project.nets = {{"out", "out"}}; }
  void TestBody() override {}
  using SessionTest::Analysis;
  using SessionTest::Current;
  using SessionTest::simIF;
  using SessionTest::Start;
  // The project's calls of one point of the running analysis.
  std::vector<FakeSessionProject::OpCall> Point(double reference) {
    const std::size_t before = project.calls.size();
    const char* names[] = {"out"};
    const double values[] = {reference * 2};
    session->SendPoint(reference, 1, names, values);
    return {project.calls.begin() + static_cast<std::ptrdiff_t>(before), project.calls.end()};
  }
};

TEST(RunFlagsTest, AFlagSwitchedWhileTheRunIsPausedIsReadWhenItGoesOn) {
  for (const Flag& flag : kFlags) {
    for (const bool from : {false, true}) {
      SCOPED_TRACE(::testing::Message() << flag.name << " from " << from);
      RunFlagsTest t;
      t.simIF.*flag.member = from;
      t.Analysis(ResultType::kTransient)->keepAllPlots = true;
      CIPCSrvDoc& s = t.Start();
      s.BeginSim(ResultType::kTransient, "Transient Analysis");
      // The first point is the binding pass, a final pass of the markers whatever the run.
      t.Point(0);
      for (int i = 1; i < 3; ++i) EXPECT_EQ(flag.shows(t.Point(i * 1e-3)), from) << i;
      // The user switched the flag while the run was paused; Go resumes the run.
      t.simIF.*flag.member = !from;
      s.RunResumes();
      for (int i = 3; i < 6; ++i) EXPECT_EQ(flag.shows(t.Point(i * 1e-3)), !from) << i;
    }
  }
}

TEST(RunFlagsTest, AFlagSwitchedBetweenTwoAnalysesIsReadForTheSecond) {
  for (const Flag& flag : kFlags) {
    for (const bool from : {false, true}) {
      SCOPED_TRACE(::testing::Message() << flag.name << " from " << from);
      RunFlagsTest t;
      t.simIF.*flag.member = from;
      t.Analysis(ResultType::kTransient)->keepAllPlots = true;
      CIPCSrvDoc& s = t.Start();
      s.BeginSim(ResultType::kTransient, "Transient Analysis");
      t.Point(0);
      for (int i = 1; i < 3; ++i) EXPECT_EQ(flag.shows(t.Point(i * 1e-3)), from) << i;
      s.EndSim();
      t.simIF.*flag.member = !from;
      s.BeginSim(ResultType::kTransient, "Transient Analysis");
      t.Point(0);
      for (int i = 1; i < 3; ++i) EXPECT_EQ(flag.shows(t.Point(i * 1e-3)), !from) << i;
    }
  }
}

// The index name is the result set's own: a second analysis of another kind stores its
// references in its own index signal, not in the first one's.
TEST(RunFlagsTest, EachResultSetStoresItsReferencesUnderItsOwnIndexName) {
  RunFlagsTest t;
  t.Analysis(ResultType::kTransient)->keepAllPlots = true;
  t.Analysis(ResultType::kAC)->keepAllPlots = true;
  CIPCSrvDoc& s = t.Start();
  s.BeginSim(ResultType::kTransient, "Transient Analysis");
  for (int i = 0; i < 4; ++i) t.Point(i * 1e-3);
  CSimulationResult* transient = t.Current();
  s.EndSim();
  s.BeginSim(ResultType::kAC, "AC Analysis");
  for (int i = 0; i < 3; ++i) t.Point(std::pow(10.0, i));
  CSimulationResult* ac = t.Current();
  s.EndSim();
  s.SendEnd();
  ASSERT_NE(transient, nullptr);
  ASSERT_NE(ac, nullptr);
  ASSERT_NE(transient, ac);
  TQVSignal* time = transient->GetIndexSignal();
  TQVSignal* sweep = ac->GetIndexSignal();
  ASSERT_NE(time, nullptr);
  ASSERT_NE(sweep, nullptr);
  ASSERT_EQ(time->GetLength(), 4);
  ASSERT_EQ(sweep->GetLength(), 3);
  EXPECT_EQ(time->GetReal(3), 3e-3);
  EXPECT_EQ(sweep->GetReal(2), 100.0);
}

}  // namespace
