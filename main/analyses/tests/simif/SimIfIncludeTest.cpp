// The project's external libraries in every deck the engine runs: one ".include" line per
// library, in the list's order (the same file twice included twice), right after the title.
#include <gtest/gtest.h>

#include "SimIfTestSupport.h"

namespace zantrax {
namespace {

using platform::automation::Variant;
using testing::FakeEngine;
using testing::FakeSimIfApp;
using testing::HeldSimIF;
using testing::Id;
using testing::SchematicProject;

struct IncludeFixture : ::testing::Test {
  IncludeFixture() {
    p.Control(0).Answer(Id("GetDeckBody"), Variant(std::string("R1 1 0 1k\r\n")));
    engine.endSessionOf = &app;
    p.project.includes = {"b.lib", "/libs/c models.lib", "/libs/c models.lib"};
    simIF->ClearOptionsGiven();
  }
  SchematicProject p{1};
  FakeSimIfApp app;
  FakeEngine engine;
  HeldSimIF simIF{&p.project, &app, &engine};
};

constexpr const char* kHead =
    "Project\r\n.include \"b.lib\"\r\n.include \"/libs/c models.lib\"\r\n"
    ".include \"/libs/c models.lib\"\r\nR1 1 0 1k\r\n";

TEST_F(IncludeFixture, ATestRunsDeckIncludesEveryLibraryInOrder) {
  simIF->RunSimulation(0, true, false);
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(engine.calls[0].deck.rfind(kHead, 0), 0u) << engine.calls[0].deck;
  // The netlist text writes them alike.
  EXPECT_EQ(std::string(simIF->GetNetlist()).rfind(kHead, 0), 0u) << simIF->GetNetlist();
}

TEST_F(IncludeFixture, TheCurrentAnalysisDeckIncludesThemToo) {
  p.project.current = simIF->GetAnalysis(0);
  simIF->RunCurrentAnalysis(true);
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(engine.calls[0].deck.rfind(kHead, 0), 0u) << engine.calls[0].deck;
}

TEST_F(IncludeFixture, WithoutLibrariesTheDeckHasNoIncludeLine) {
  p.project.includes.clear();
  simIF->RunSimulation(0, true, false);
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(engine.calls[0].deck.find(".include"), std::string::npos) << engine.calls[0].deck;
}

}  // namespace
}  // namespace zantrax
