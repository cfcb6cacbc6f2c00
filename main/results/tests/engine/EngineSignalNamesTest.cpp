// The engine library's vector names read by the program's own result set: decks run through
// real ngspice, each dictionary entry becomes the signal its name gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "xspice/xspice.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/testing/EngineFeed.h"
#include "zantrax/results/testing/FakeServices.h"

using namespace zantrax;
using zantrax::testing::EngineFeed;
using zantrax::testing::FakeProject;
using zantrax::testing::FakeSimIF;

namespace {

class EngineSignalNames : public ::testing::Test {
 protected:
  void SetUp() override {
    simIF.project = &project;
    doc = new CSimResParent(XS_KIND_OPERATING_POINT, -1, 0, nullptr, &simIF);
    doc->Retain();
    feed = std::make_unique<EngineFeed>(doc->GetSimResult());
  }
  void TearDown() override {
    feed.reset();
    doc->Release();
  }
  // The value of the result signal of that name at the operating point.
  double Value(const char* signal) {
    TQVSignal* s = feed->result->FindSignal(signal);
    EXPECT_NE(s, nullptr) << signal;
    return s ? s->GetValueAt(0) : 0.0;
  }

  FakeProject project;
  FakeSimIF simIF;
  CSimResParent* doc = nullptr;
  std::unique_ptr<EngineFeed> feed;
};

TEST_F(EngineSignalNames, SupplyNamedLikeItsNodeGivesItsVoltageAndItsCurrent) {
  project.nets["vdd"] = "vdd";
  ASSERT_EQ(ipc_run_simulation(0, 0, 0,
                               "supply named like its node\nVDD vdd 0 5\nR1 vdd 0 1k\n.op\n.end\n"),
            0);
  EXPECT_EQ(feed->duplicates, 0);
  EXPECT_NEAR(Value("v(vdd)"), 5.0, 1e-9);
  EXPECT_NEAR(Value("i(vdd)"), -5e-3, 1e-12);
}

TEST_F(EngineSignalNames, CommonEmitterSupplyCurrentFeedsBothResistorsAndTheCollector) {
  for (const char* n : {"vcc", "in", "b", "c", "e"}) project.nets[n] = CString(n).MakeUpper();
  const char* deck =
      "CE amplifier\nVCC vcc 0 12\nVIN in 0 dc 0 ac 1 sin(0 10m 1k)\nC1 in b 10u\nR1 vcc b 47k\nR2 "
      "b 0 10k\n"
      "RC vcc c 4.7k\nRE e 0 1k\nCE e 0 100u\nQ1 c b e qnpn\n.model qnpn npn(bf=100 "
      "is=1e-14)\n.op\n.end\n";
  ASSERT_EQ(ipc_run_simulation(0, 0, 0, deck), 0);
  EXPECT_EQ(feed->duplicates, 0);
  EXPECT_NEAR(Value("v(VCC)"), 12.0, 1e-9);
  const double b = Value("v(B)"), c = Value("v(C)");
  EXPECT_GT(c, Value("v(E)"));  // biased into its active region
  EXPECT_LT(c, 12.0);
  // The supply delivers the base divider's and the collector's current.
  EXPECT_NEAR(Value("i(VCC)"), -((12.0 - b) / 47e3 + (12.0 - c) / 4.7e3), 1e-9);
}

}  // namespace
