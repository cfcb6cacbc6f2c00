// A project's nets named with blanks, in capitals and with a dot, their circuit run through real
// ngspice: the result set's voltages are found by the nets' own names and by the deck's.
#include <string>

#include "../ProjectFixture.h"
#include "platform/Text.h"
#include "xspice/xspice.h"
#include "zantrax/results/ResultServices.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/testing/EngineFeed.h"

namespace zxtest {
namespace {

// The analysis interface of a run of the project, as far as the result set asks.
class ProjectRun final : public CResultSimIF {
 public:
  explicit ProjectRun(CResultProject* p) : project(p) {}
  CResultProject* GetProject() const override { return project; }
  CResultAnalysis* GetSimulation(int) override { return nullptr; }
  CSimulationResult* GetCurrentResult() const override { return nullptr; }
  void SetCurrentResult(CSimulationResult*) override {}
  int GetPresetDocCount() const override { return 0; }
  CSimResParent* GetPresetDoc(int) const override { return nullptr; }
  bool IsSweepRun() const override { return false; }
  bool IsMonteCarloRun() const override { return false; }

  CResultProject* project;
};

class NetVoltagesTest : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    project = NewProject("P");
  }
  CCircuitProject* project = nullptr;
};

// 12 V at "Supply In" down R1, R2, R3 of 1k each through "n.1" and "OUT" to ground: 4 mA,
// 8 V at n.1, 4 V at OUT. The deck writes the nets as the schematic's deck writer does.
TEST_F(NetVoltagesTest, NetsAreFoundInTheResultsByTheirOwnNames) {
  CCktDoc* doc = AddShownSchematic(*project, "A");
  ScriptCircuit(ControlOf(*doc), {"Supply In", "OUT", "n.1"});
  doc->RefreshNodeList(true);
  EXPECT_EQ(project->CheckDuplicateNetNames(), "");

  for (const bool deep : {false, true}) {
    SCOPED_TRACE(deep ? "deep data" : "no deep data");
    ProjectRun run(project);
    auto* results = new CSimResParent(XS_KIND_OPERATING_POINT, -1, 0, nullptr, &run);
    results->Retain();
    {
      zantrax::testing::EngineFeed feed(results->GetSimResult());
      ASSERT_EQ(ipc_run_simulation(0, deep ? 1 : 0, 0,
                                   "nets named by the user\n"
                                   "V1 Supply_In 0 12\n"
                                   "R1 Supply_In n.1 1k\n"
                                   "R2 n.1 OUT 1k\n"
                                   "R3 OUT 0 1k\n"
                                   ".op\n.end\n"),
                0);
      const std::pair<const char*, double> cases[] = {
          {"v(Supply In)", 12.0}, {"v(supply in)", 12.0}, {"v(Supply_In)", 12.0}, {"v(OUT)", 4.0},
          {"v(out)", 4.0},        {"v(n.1)", 8.0},        {"V(N.1)", 8.0},
      };
      for (const auto& [name, volts] : cases) {
        TQVSignal* s = feed.result->FindSignal(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_NEAR(s->GetValueAt(0), volts, 1e-9) << name;
      }
      // The voltage is one signal, named by the net.
      EXPECT_EQ(feed.result->FindSignal("v(Supply_In)"), feed.result->FindSignal("v(supply in)"));
      EXPECT_EQ(feed.result->FindSignal("v(supply_in_)"), nullptr);
    }
    results->Release();
  }
}

// The net "N1" renamed "Supply In" after the project's net map was made (a run that does not
// refresh the schematics' node lists first): the results give its voltage under the user's
// name, found by that name and by the deck's, as for a net named so from the start.
TEST_F(NetVoltagesTest, ARenamedNetIsFoundInTheResultsByItsNewName) {
  CCktDoc* doc = AddShownSchematic(*project, "A");
  ScriptCircuit(ControlOf(*doc), {"N1", "OUT", "n.1"});
  doc->RefreshNodeList(true);
  EXPECT_EQ(project->CheckDuplicateNetNames(), "");
  ASSERT_TRUE(project->FindNetName("n1"));
  ScriptCircuit(ControlOf(*doc), {"Supply In", "OUT", "n.1"});  // the user's rename

  ProjectRun run(project);
  auto* results = new CSimResParent(XS_KIND_OPERATING_POINT, -1, 0, nullptr, &run);
  results->Retain();
  {
    zantrax::testing::EngineFeed feed(results->GetSimResult());
    ASSERT_EQ(ipc_run_simulation(0, 0, 0,
                                 "a renamed net\n"
                                 "V1 Supply_In 0 12\n"
                                 "R1 Supply_In n.1 1k\n"
                                 "R2 n.1 OUT 1k\n"
                                 "R3 OUT 0 1k\n"
                                 ".op\n.end\n"),
              0);
    TQVSignal* s = feed.result->FindSignal("v(Supply In)");
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->GetValueAt(0), 12.0, 1e-9);
    EXPECT_TRUE(platform::IEquals(s->GetTitle(), "v(supply in)")) << s->GetTitle();
    EXPECT_EQ(feed.result->FindSignal("v(supply_in)"), s);
    EXPECT_EQ(feed.result->FindSignal("v(Supply_In)"), s);
    EXPECT_EQ(feed.result->FindSignal("v(n1)"), nullptr);
    EXPECT_NEAR(feed.result->FindSignal("v(OUT)")->GetValueAt(0), 4.0, 1e-9);
  }
  results->Release();
  EXPECT_TRUE(project->FindNetName("supply in"));
  EXPECT_FALSE(project->FindNetName("n1"));
}

}  // namespace
}  // namespace zxtest
