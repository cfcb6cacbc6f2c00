// Netlists typed into a netlist project and run with the Run command, as a user runs them; every
// figure against the circuit's hand analysis.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "RealEngineSupport.h"
#include "platform/Text.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/NetlistDoc.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using platform::testing::Messages;

struct DeckWatch final : PassedOnEngine {
  int RunSimulation(int resume, char deep, char wide, const char* deck) override {
    decks.emplace_back(deck);
    return real.RunSimulation(resume, deep, wide, deck);
  }
  std::vector<std::string> decks;
};

constexpr const char* kNetlistDivider = "divider\nV1 1 0 DC 9\nR1 1 2 1k\nR2 2 0 2k\n";

class OutsideRunsNetlist : public RealProgram {
 protected:
  // A new netlist project holding the text, run with the Run command; what it said in messages
  // and in its log.
  std::string Run(const std::string& text) {
    form->RunMenuHandler("NewNetlistProject1Click");
    zantrax::CCircuitProject* project = workspace().GetActiveProject();
    if (!project) return "no project";
    auto* doc = dynamic_cast<zantrax::CNetlistDoc*>(project->GetNetlistDocument());
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    if (!doc || !simIF) return "no netlist document";
    simIF->SetEngine(&engine);
    doc->SetText(text);
    Messages().Clear();
    form->RunMenuHandler("RunLiveClick");
    std::string said;
    for (const std::string& m : Messages().Texts()) said += m + "\n";
    Messages().Clear();
    if (project->m_logDoc && project->m_logDoc->GetTextForm())
      for (const std::string& line : project->m_logDoc->GetTextForm()->Editor().Lines())
        said += line + "\n";
    return said;
  }
  zantrax::TQVSignal* Signal(int kind, const char* name) {
    zantrax::CSimulationResult* r = simIF ? simIF->FindSimulationResult(kind) : nullptr;
    return r ? r->FindSignal(name) : nullptr;
  }
  std::string Deck() const { return engine.decks.empty() ? std::string() : engine.decks.back(); }

  DeckWatch engine;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
};

// A source sweep keeps every point of its sweep, rising or falling (only the last one was kept,
// at the first place, over and over).
TEST_F(OutsideRunsNetlist, ASourceSweepKeepsEveryPoint) {
  for (const char* sweep : {".dc V1 0 10 2", ".dc V1 10 0 -2"}) {
    SCOPED_TRACE(sweep);
    const std::string said = Run(std::string(kNetlistDivider) + sweep + "\n.end\n");
    zantrax::CSimulationResult* r = simIF->FindSimulationResult(1);
    ASSERT_NE(r, nullptr) << said;
    zantrax::TQVSignal* x = r->GetIndexSignal();
    zantrax::TQVSignal* v2 = Signal(1, "v(2)");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(v2, nullptr);
    ASSERT_EQ(v2->GetLength(), 6) << said << Deck();
    ASSERT_EQ(x->GetLength(), 6);
    const bool falling = sweep[7] == '1';
    for (int i = 0; i < 6; ++i) {
      const double volts = falling ? 10 - 2 * i : 2 * i;
      EXPECT_NEAR(x->GetReal(i), volts, 1e-9) << i;
      EXPECT_NEAR(v2->GetReal(i), volts * 2 / 3, 1e-4) << i;
    }
  }
}

// An AC sweep of a netlist whose source has its AC magnitude: the low-pass's corner, and no word
// about a missing AC source (the netlist's sources were taken for a schematic's).
TEST_F(OutsideRunsNetlist, AnAcSweepHasItsCornerAndNoWordOfAMissingSource) {
  const std::string said =
      Run("lowpass\nV1 1 0 DC 0 AC 1\nR1 1 2 1k\nC1 2 0 1u\n.ac dec 100 10 10k\n.end\n");
  EXPECT_EQ(platform::AsciiLower(said).find("no voltage or current source"), std::string::npos)
      << said;
  zantrax::CSimulationResult* r = simIF->FindSimulationResult(2);
  ASSERT_NE(r, nullptr) << said;
  zantrax::TQVSignal* out = Signal(2, "v(2)");
  ASSERT_NE(out, nullptr) << said;
  zantrax::TQVSignal* f = r->GetIndexSignal();
  ASSERT_EQ(f->GetLength(), 301) << said << Deck();
  const double corner = 1 / (2 * 3.14159265358979 * 1e-3);
  int nearest = 0;
  for (int i = 0; i < f->GetLength(); ++i)
    if (std::abs(f->GetReal(i) - corner) < std::abs(f->GetReal(nearest) - corner)) nearest = i;
  const double fr = f->GetReal(nearest) / corner;
  EXPECT_NEAR(out->GetMagnitude(nearest), 1 / std::sqrt(1 + fr * fr), 1e-3);
}

// The transfer function of the divider's middle: gain 2/3, input 3k, output 1k || 2k.
TEST_F(OutsideRunsNetlist, ATransferFunctionGivesGainAndBothImpedances) {
  const std::string said = Run(std::string(kNetlistDivider) + ".tf v(2) V1\n.end\n");
  zantrax::TQVSignal* gain = Signal(14, "transfer_function");
  zantrax::TQVSignal* in = Signal(14, "input_impedance_at_v1");
  zantrax::TQVSignal* out = Signal(14, "output_impedance_at_v(2)");
  ASSERT_TRUE(gain && in && out) << said;
  EXPECT_NEAR(gain->GetReal(0), 2.0 / 3, 1e-5);
  EXPECT_NEAR(in->GetReal(0), 3e3, 0.1);
  EXPECT_NEAR(out->GetReal(0), 2e3 / 3, 0.01);
}

// A transient whose output starts at 1 ms has no points before it.
TEST_F(OutsideRunsNetlist, ATransientStartedLateHasNoPointsBeforeItsStart) {
  const std::string said = Run(
      "rc\nV1 1 0 DC 0 PULSE(0 1 0 1n 1n 1 2)\nR1 1 2 1k\nC1 2 0 1u\n.tran 10u 3m 1m 10u\n.end\n");
  zantrax::CSimulationResult* r = simIF->FindSimulationResult(3);
  ASSERT_NE(r, nullptr) << said;
  zantrax::TQVSignal* t = r->GetIndexSignal();
  zantrax::TQVSignal* v2 = Signal(3, "v(2)");
  ASSERT_TRUE(t && v2) << said;
  ASSERT_GT(t->GetLength(), 10);
  EXPECT_GE(t->GetReal(0), 1e-3);
  EXPECT_NEAR(v2->GetReal(0), 1 - std::exp(-t->GetReal(0) / 1e-3), 0.005);
}

// Two nodes named with letters outside ASCII stay two nodes (the engine read both as "__" and
// joined them) and come back under their names.
TEST_F(OutsideRunsNetlist, NodesNamedOutsideAsciiStayApart) {
  const std::string said = Run(
      "umlauts\nV1 1 0 DC 9\nR1 1 \xc3\xbc 1k\nR2 \xc3\xbc 0 2k\nR3 1 \xc3\xa4 1k\nR4 \xc3\xa4 0 "
      "1k\n.op\n.end\n");
  // A netlist's node named by letters is a node voltage, as "mid" gives v(mid).
  zantrax::TQVSignal* u = Signal(0, "v(\xc3\xbc)");
  zantrax::TQVSignal* a = Signal(0, "v(\xc3\xa4)");
  std::string names;
  if (zantrax::CSimulationResult* r = simIF->FindSimulationResult(0))
    for (int i = 0; i < r->GetSignalCount(); ++i)
      if (zantrax::TQVSignal* s = r->GetSignalAt(i)) names += std::string(s->GetTitle()) + " ";
  ASSERT_TRUE(u && a) << said << names;
  EXPECT_NEAR(u->GetReal(0), 6.0, 1e-4);
  EXPECT_NEAR(a->GetReal(0), 4.5, 1e-4);
}

// A line the engine cannot read: the log names the line, says nothing was run, and no result
// stands for the run.
TEST_F(OutsideRunsNetlist, ALineTheEngineCannotReadIsNamedAndNothingRuns) {
  const std::string said = Run("bad\nV1 1 0 DC 9\nZ1 1 0 1k\n.op\n.end\n");
  EXPECT_NE(platform::AsciiLower(said).find("z1 1 0 1k"), std::string::npos) << said;
  EXPECT_NE(said.find("nothing was run"), std::string::npos) << said;
  EXPECT_EQ(Signal(0, "v(1)"), nullptr);
}

// A source sweep nested in another: V1 steps 0, 2, 4 for V2 at 0 and again at 1, and node 2
// sits halfway between them. Both runs are kept, each with its own figures, in whatever form
// the result holds them: one signal after the other or one signal per run (the second run was
// written over the first).
TEST_F(OutsideRunsNetlist, ANestedSourceSweepKeepsBothRuns) {
  const std::string said =
      Run("nested\nV1 1 0 DC 1\nR1 1 2 1k\nR2 2 3 1k\nV2 3 0 DC 1\n.dc V1 0 4 2 V2 0 1 1\n.end\n");
  zantrax::CSimulationResult* r = simIF->FindSimulationResult(21);
  if (!r) r = simIF->FindSimulationResult(1);
  ASSERT_NE(r, nullptr) << said;
  // Whether the run's three figures follow one another in some signal of node 2.
  auto holds = [r](const std::vector<double>& run) {
    for (int i = 0; i < r->GetSignalCount(); ++i) {
      zantrax::TQVSignal* s = r->m_signals.Get(i);
      if (!s || std::string(s->GetFullTitle()).rfind("v(2)", 0) != 0) continue;
      for (int k = 0; k + 3 <= s->GetLength(); ++k)
        if (std::fabs(s->GetReal(k) - run[0]) < 1e-4 &&
            std::fabs(s->GetReal(k + 1) - run[1]) < 1e-4 &&
            std::fabs(s->GetReal(k + 2) - run[2]) < 1e-4)
          return true;
    }
    return false;
  };
  EXPECT_TRUE(holds({0, 1, 2})) << "the run at V2 = 0";
  EXPECT_TRUE(holds({0.5, 1.5, 2.5})) << "the run at V2 = 1";
}

// Two 1 kOhm resistors halve the source: at the output the thermal noise of 500 Ohm,
// sqrt(4 k T R) with T = 300.15 K; at the input twice that; over 1 kHz to 10 kHz the total is the
// density times sqrt(9000 Hz).
TEST_F(OutsideRunsNetlist, TheNoiseOfADividerIsThatOfItsResistorsInParallel) {
  const std::string said =
      Run("noise\nV1 1 0 DC 0 AC 1\nR1 1 2 1k\nR2 2 0 1k\n.noise v(2) V1 dec 1 1k 10k\n.end\n");
  const double density = std::sqrt(4 * 1.380649e-23 * 300.15 * 500);
  zantrax::TQVSignal* out = Signal(10, "onoise_spectrum");
  zantrax::TQVSignal* in = Signal(10, "inoise_spectrum");
  ASSERT_NE(out, nullptr) << said << Deck();
  ASSERT_NE(in, nullptr) << said;
  ASSERT_EQ(out->GetLength(), 2) << said;
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(out->GetReal(i), density, density * 1e-3) << i;
    EXPECT_NEAR(in->GetReal(i), 2 * density, density * 2e-3) << i;
  }
  zantrax::TQVSignal* total = Signal(11, "onoise_total");
  ASSERT_NE(total, nullptr) << said;
  ASSERT_EQ(total->GetLength(), 1);
  EXPECT_NEAR(total->GetReal(0), density * std::sqrt(9000.0), density * std::sqrt(9000.0) * 1e-3);
}

}  // namespace
}  // namespace zxtest
