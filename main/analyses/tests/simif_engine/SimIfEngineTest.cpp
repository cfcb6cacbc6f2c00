// The interface's decks run by the engine library over ngspice; the callbacks go to the
// library's recorder.
#include <gtest/gtest.h>

#include "EngineLibrary.h"
#include "EngineTestSupport.h"
#include "SimIfTestSupport.h"
#include "platform/TestSupport.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

namespace zantrax {
namespace {

using platform::automation::Variant;
using testing::FakeSimIfApp;
using testing::HeldSimIF;
using testing::Id;
using testing::SchematicProject;

TEST(SimIfEngineRuns, TheDividerRunByRunSimulationDeliversTheDividedVoltage) {
  SchematicProject p(1);
  // The scripted control supplies the circuit: 5 V across 1k in series with 3k, so node 2 sits at
  // 5 * 3 / (1 + 3) = 3.75 V.
  p.Control(0).Answer(Id("GetDeckBody"),
                      Variant(std::string("V1 1 0 DC 5\r\nR1 1 2 1k\r\nR2 2 0 3k\r\n")));
  EngineLibrary engine;
  FakeSimIfApp app;
  HeldSimIF simIF(&p.project, &app, &engine);
  simIF->ReadOptionSettings();
  simIF->SetOpEnabled(true);
  // The recorder has to exist before the run, since the engine's callbacks are read back from its
  // text afterwards.
  xspice::Recorder recorder;
  simIF->RunSimulation(0, true, false);
  const xspice::testing::Stream stream = xspice::testing::ParseRecording(recorder.Text());
  ipc_stop();
  EXPECT_TRUE(stream.errors.empty()) << stream.errors.front() << "\n" << p.project.deck;
  const xspice::testing::AnalysisStream* op = nullptr;
  // There is no break, so the last analysis whose final point has a value for node 2 is the one
  // checked.
  for (const auto& a : stream.analyses)
    if (!a.points.empty() && a.points.back().real.count("2")) op = &a;
  ASSERT_NE(op, nullptr) << recorder.Text();
  EXPECT_NEAR(op->points.back().real.at("2"), 5.0 * 3.0 / 4.0, 1e-6);
}

TEST(SimIfEngineRuns, TheBatchMakesOneEngineCallPerAnalysisEachWithItsOwnLine) {
  SchematicProject p(1);
  p.Control(0).Answer(Id("GetDeckBody"),
                      Variant(std::string("V1 1 0 DC 5 AC 1\r\nR1 1 2 1k\r\nC1 2 0 1u\r\n")));
  // The schematic reports an AC source, in line with the AC 1 on V1 in the deck above.
  p.Control(0).Answer(Id("CheckForNonzeroACSource"), Variant(std::int16_t{1}));
  // Copies each deck before passing the call on to the real library, so the run is genuine and the
  // texts can still be examined after it.
  struct Counting final : SimIfEngine {
    int RunSimulation(int resume, char deep, char wide, const char* deck) override {
      decks.emplace_back(deck);
      return real.RunSimulation(resume, deep, wide, deck);
    }
    EngineLibrary real;
    std::vector<std::string> decks;
  } engine;
  HeldSimIF simIF(&p.project, nullptr, &engine);
  simIF->ReadOptionSettings();
  simIF->SetTranEnabled(true);
  simIF->GetAnalysis(3)->SetParamByKeyword("tstop", "1m");
  // AC is enabled after the transient, yet its deck is expected first: the batch order does not
  // follow the order of enabling.
  simIF->SetACEnabled(true);
  xspice::Recorder recorder;
  simIF->RunEnabledSimulations();
  const xspice::testing::Stream stream = xspice::testing::ParseRecording(recorder.Text());
  ipc_stop();
  ASSERT_EQ(engine.decks.size(), 2u);
  // The leading line break and trailing blank match a command at the start of a line, while the
  // check for absence looks for the bare keyword anywhere in the deck.
  EXPECT_NE(engine.decks[0].find("\r\n.AC "), std::string::npos) << engine.decks[0];
  EXPECT_EQ(engine.decks[0].find(".TRAN"), std::string::npos);
  EXPECT_NE(engine.decks[1].find("\r\n.TRAN "), std::string::npos) << engine.decks[1];
  EXPECT_EQ(engine.decks[1].find(".AC"), std::string::npos);
  // The last 8 characters are the .end line with the line breaks around it, 2 + 4 + 2, so nothing
  // may follow it.
  for (const std::string& deck : engine.decks)
    EXPECT_EQ(deck.substr(deck.size() - 8), "\r\n.end\r\n");
  EXPECT_TRUE(stream.errors.empty()) << stream.errors.front();
  // The flags gather over all recorded analyses, so neither their order nor their number matters
  // here.
  bool sawAC = false, sawTran = false;
  for (const auto& a : stream.analyses) {
    sawAC |= a.kind == XS_KIND_AC;
    sawTran |= a.kind == XS_KIND_TRANSIENT;
  }
  EXPECT_TRUE(sawAC);
  EXPECT_TRUE(sawTran);
}

}  // namespace
}  // namespace zantrax
