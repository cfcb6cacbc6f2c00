// Macro-models in circuits drawn in code: the deck body (the subcircuit definitions and the
// parts' lines) run by the engine library over ngspice, against values worked from the
// parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "PartsDbFixture.h"
#include "platform/NumberText.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSegment.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CTransient.h"
#include "skemora/CircuitExpressions.h"
#include "skemora/DeviceTypes.h"
#include "skemora/DocumentContext.h"
#include "skemora/testing/DrawnParts.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using xspice::testing::AnalysisStream;

// Pins are addressed by their place in this list: 0 is +IN, 1 is -IN, 2 is OUT, 3 is +VS and 4 is
// -VS. The three-pin symbol keeps the first three places, so wiring to pins 0 to 2 serves both
// op-amps.
const std::vector<std::string> kOpampPins{"+IN", "-IN", "OUT", "+VS", "-VS"};

// A circuit built in code and handed to the engine. Place, Part and Macro add parts, Join,
// Grounded and Name wire them, and Run turns the document's present state into a deck, so a test
// may change a value or a source between two runs of one circuit.
struct Drawn {
  Drawn() {
    InstallCircuitEvaluator();
    testing::AddSymbol(doc, "TWO", {"1", "2"});
    testing::AddSymbol(doc, "GND", {"g"});
    testing::AddSymbol(doc, "OPAMP", kOpampPins);
    testing::AddSymbol(doc, "OPAMP3", {"+IN", "-IN", "OUT"});
    testing::AddSymbol(doc, "PM", {"+", "-"});
    testing::AddSymbol(doc, "IO", {"IN", "OUT"});
    testing::AddSymbol(doc, "IOG", {"IN", "OUT", "Gnd"});
    testing::AddSymbol(doc, "ZIO", {"+IN", "-IN"});
    testing::AddSymbol(doc, "PLL", {"IN", "PDOUT", "LFOUT", "TFOUT", "SFOUT"});
  }

  CPart* Place(const std::string& name, CBehavior* behavior, const std::string& symbol,
               const std::vector<std::string>& pins) {
    // The step is added before use, so the first part lands at x = 400 and the second at 800; no
    // two parts placed here share a position.
    CPart* part = testing::PlaceNamedPart(doc, new CPart(&doc), name, symbol,
                                          CPoint{next_ += 400, 0}, behavior, pins);
    part->AttachPinVertices(&doc);
    return part;
  }

  // The behaviour belongs to this one part and carries its name; unlike in Macro, it is not
  // entered in the document's shared list.
  CPart* Part(const std::string& name, const std::string& type, const std::string& symbol,
              const std::vector<std::string>& pins) {
    CBehavior* behavior = testing::DeviceBehavior(type);
    behavior->title = behavior->refname = name;
    return Place(name, behavior, symbol, pins);
  }

  CPart* Two(const std::string& name, const std::string& type, const std::string& value) {
    CPart* part = Part(name, type, "TWO", {"1", "2"});
    // Parameter 1 takes the value for resistors, capacitors and inductors alike. The cast to a
    // reference throws std::bad_cast for a type that is not primitive, instead of yielding a null
    // pointer.
    dynamic_cast<CPrimitiveBehavior&>(*part->GetBehavior()).SetParamRealText(1, value);
    return part;
  }

  // Null if the part's behaviour is not a source; callers use the result unchecked, so pass a part
  // made from VSOURCE.
  CSourceBehavior* SourceOf(CPart* part) {
    return dynamic_cast<CSourceBehavior*>(part->GetBehavior());
  }

  CPart* Source(const std::string& name, const std::string& dc, bool ac = false) {
    CPart* part = Part(name, "VSOURCE", "TWO", {"1", "2"});
    CSourceBehavior* s = SourceOf(part);
    s->SetParamByName("dc", dc);
    if (ac) {
      s->useAC = 1;
      // With magnitude 1 and phase 0 at the input, the complex value of an output is the transfer
      // function itself; MagnitudeAt and AcAt depend on this to report gain without dividing.
      s->SetParamByName("acmag", "1");
      s->SetParamByName("acphase", "0");
    }
    return part;
  }

  // A macro-model of the device type, shared by the document, on a part of its pins.
  CPart* Macro(const std::string& name, const std::string& type, const std::string& model,
               const std::string& symbol, const std::vector<std::string>& pins) {
    auto* behavior = dynamic_cast<CParamMacroBehavior*>(testing::DeviceBehavior(type));
    EXPECT_NE(behavior, nullptr) << type;
    // The model name becomes the subcircuit's name in the deck: "LM741" here gives ".SubCkt LM741
    // ..." in the body.
    behavior->title = behavior->modelname = model;
    behavior->SetDocument(&doc);
    CCktDoc::AddToSharedList(doc.m_sharedBehaviors, behavior);
    return Place(name, behavior, symbol, pins);
  }

  static CParamMacroBehavior& MacroOf(CPart* part) {
    return dynamic_cast<CParamMacroBehavior&>(*part->GetBehavior());
  }

  void Join(CPart* p, int a, CPart* q, int b) { testing::JoinPins(doc, p, a, q, b); }
  void Grounded(CPart* p, int a) {
    // Each call places a new ground part, and the counter rises before use, so the names run GND1,
    // GND2 and never repeat within a circuit.
    Join(p, a, Part("GND" + std::to_string(++grounds_), "GROUND", "GND", {"g"}), 0);
  }
  // The name given here is the key under which the analysis results hold the net's voltage, such
  // as "out" or "in".
  static void Name(CPart* p, int a, const std::string& name) { testing::NameNet(p, a, name); }

  // The ±15 V supplies on the five-pin op-amp.
  void Supplies(CPart* amp) {
    CPart* vp = Source("VP", "15");
    CPart* vm = Source("VM", "15");
    Join(vp, 0, amp, 3);
    Grounded(vp, 1);
    // VM is wired the other way round from VP: its plus pin goes to ground and its minus pin to
    // -VS, so a value of 15 puts -15 V on the op-amp.
    Join(vm, 1, amp, 4);
    Grounded(vm, 0);
  }

  std::string Body() {
    // The net list is generated anew before the body is written, so parts and wires added since
    // the last call are taken in.
    EXPECT_TRUE(doc.GenWireList(0, 1, 0));
    const std::string body = doc.GetDeckBody(true, false, 0, true, false);
    // Any message raised so far fails the test, so one that was expected must be cleared before
    // this is called. The streamed text is evaluated only on failure, so front() is not reached
    // with an empty list.
    EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front() << "\n" << body;
    return body;
  }

  AnalysisStream Run(const std::string& analysis, int kind) {
    // SPICE takes the first line of a deck as its title, so without "macro-models" the first line
    // of the body would be lost. The analysis text may hold several lines joined by "\r\n", as
    // RunLoop does with its options.
    return xspice::testing::RunFirstAnalysis(
        "macro-models\r\n" + Body() + analysis + "\r\n.end\r\n", kind);
  }

  CCktDoc doc;

 private:
  int next_ = 0;
  int grounds_ = 0;
};

double Last(const AnalysisStream& a, const std::string& vector) {
  EXPECT_FALSE(a.points.empty());
  // The NAN returned for an empty run also fails a later EXPECT_NEAR, since no comparison with NAN
  // holds. A vector name that the run lacks makes at() throw.
  return a.points.empty() ? NAN : a.points.back().real.at(vector);
}

double MagnitudeAt(const AnalysisStream& a, const std::string& vector, double frequency) {
  // Sweep points are computed in floating point, so a match within one part in a million counts:
  // for 10 Hz, anything within 0.00001 Hz.
  for (const auto& p : a.points)
    if (std::abs(p.ref - frequency) <= frequency * 1e-6) return std::abs(p.complex.at(vector));
  ADD_FAILURE() << "no point at " << frequency;
  return NAN;
}

double Db(double magnitude) { return 20 * std::log10(magnitude); }

// VIN (0.1 V, AC 1) through R1 1k into -IN, R2 10k from OUT back; +IN grounded.
CPart* Inverting(Drawn& c, const std::string& type) {
  const bool threePin = type == "OPAMP3";
  CPart* amp = threePin ? c.Macro("U1", type, "OA3", "OPAMP3", {"+IN", "-IN", "OUT"})
                        : c.Macro("U1", type, "LM741", "OPAMP", kOpampPins);
  // Only the five-pin symbol has pins 3 and 4 for the supplies to join.
  if (!threePin) c.Supplies(amp);
  CPart* vin = c.Source("VIN", "0.1", true);
  CPart* r1 = c.Two("R1", "RESISTOR", "1k");
  CPart* r2 = c.Two("R2", "RESISTOR", "10k");
  c.Join(vin, 0, r1, 0);
  c.Grounded(vin, 1);
  // Pin 1 is the summing node where R1 and R2 meet, so the ideal gain is -R2/R1 = -10k/1k = -10.
  c.Join(r1, 1, amp, 1);
  c.Join(r2, 0, amp, 1);
  c.Join(r2, 1, amp, 2);
  c.Grounded(amp, 0);
  Drawn::Name(vin, 0, "in");
  Drawn::Name(amp, 2, "out");
  return amp;
}

// VIN (dc given) on +IN, OUT back to -IN.
CPart* Follower(Drawn& c, const std::string& dc) {
  CPart* amp = c.Macro("U1", "OPAMP", "LM741", "OPAMP", kOpampPins);
  c.Supplies(amp);
  CPart* vin = c.Source("VIN", dc);
  c.Join(vin, 0, amp, 0);
  c.Grounded(vin, 1);
  // The output is tied straight to -IN, so the gain is 1 and an input offset appears at the output
  // unmultiplied.
  c.Join(amp, 2, amp, 1);
  Drawn::Name(vin, 0, "in");
  Drawn::Name(amp, 2, "out");
  return amp;
}

// The expected output in volts is -0.1 * 10 - 0.001 * 11 + 70e-9 * 10000 = -1.0 - 0.011 + 0.0007 =
// -1.0103. The operating point checks the sign of the gain; the AC run checks its size.
TEST(MacroModelDeck, TheInvertingAmplifierGainsMinusTenAndOffsetsByItsInputErrors) {
  Drawn c;
  Inverting(c, "OPAMP");
  const std::string body = c.Body();
  EXPECT_NE(body.find(".SubCkt LM741 2 4 14 9 11"), std::string::npos) << body;
  // 0.1 V times -10, less the 1 mV offset times the noise gain of 11 and 70 nA through 10k.
  EXPECT_NEAR(Last(c.Run(".op", XS_KIND_OPERATING_POINT), "out"), -1.0103, 1e-3);
  const AnalysisStream ac = c.Run(".ac lin 1 10 10", XS_KIND_AC);
  EXPECT_NEAR(MagnitudeAt(ac, "out", 10), 10, 10 * 1e-3);
}

// Supplies is not called for this part, so reaching a gain of ten to within 0.1 % depends on the
// model needing no supply pins.
TEST(MacroModelDeck, TheThreePinOpampBuildsItsSuppliesAndGainsMinusTen) {
  Drawn c;
  Inverting(c, "OPAMP3");
  const AnalysisStream ac = c.Run(".ac lin 1 10 10", XS_KIND_AC);
  EXPECT_NEAR(MagnitudeAt(ac, "out", 10), 10, 10 * 1e-3);
}

TEST(MacroModelDeck, TheFollowerFollowsLessItsOffset) {
  Drawn c;
  Follower(c, "0.1");
  // The input of 0.1 V less the 1 mV offset at unity gain leaves 0.0990 V.
  EXPECT_NEAR(Last(c.Run(".op", XS_KIND_OPERATING_POINT), "out"), 0.0990, 1e-3);
}

TEST(MacroModelDeck, TheOpenLoopGainFollowsTheDcGainAndTheFirstPole) {
  for (const char* gain : {"", "100"}) {
    Drawn c;
    CPart* amp = c.Macro("U1", "OPAMP", "LM741", "OPAMP", kOpampPins);
    // Parameter 3 is the DC gain in dB: with 100 given, the output reads 100 dB at 0.1 Hz. The
    // other pass leaves the model's own value, which reads 106 dB.
    if (*gain) Drawn::MacroOf(amp).SetParamRealText(3, gain);
    c.Supplies(amp);
    CPart* vin = c.Source("VIN", "0", true);
    // Closed for DC only: the inductor feeds the output back, the capacitor grounds -IN for AC.
    CPart* l1 = c.Two("L1", "INDUCTOR", "1G");
    // At 0.1 Hz the inductor of 1e9 H is about 6.3e8 ohms and the capacitor of 1 F about 1.6 ohms,
    // so some 2.5e-9 of the output returns to -IN. Even times a gain of 2e5 (106 dB) that is far
    // below 1, and the output shows the open-loop gain.
    CPart* c1 = c.Two("C1", "CAPACITOR", "1");
    c.Join(vin, 0, amp, 0);
    c.Grounded(vin, 1);
    c.Join(amp, 2, l1, 0);
    c.Join(l1, 1, amp, 1);
    c.Join(c1, 0, amp, 1);
    c.Grounded(c1, 1);
    Drawn::Name(vin, 0, "in");
    Drawn::Name(amp, 2, "out");
    // Three linear points from 0.1 to 5 Hz fall at 0.1, 2.55 and 5, so both frequencies looked up
    // below are exact ends of the sweep.
    const AnalysisStream ac = c.Run(".ac lin 3 0.1 5", XS_KIND_AC);
    if (*gain) {
      EXPECT_NEAR(Db(MagnitudeAt(ac, "out", 0.1)), 100.0, 0.1);
    } else {
      EXPECT_NEAR(Db(MagnitudeAt(ac, "out", 0.1)), 106.0, 0.1);
      // 5 Hz is the first pole, where the gain is 3 dB below its DC value: 106 - 3 = 103.
      EXPECT_NEAR(Db(MagnitudeAt(ac, "out", 5)), 103.0, 0.1);
    }
  }
}

TEST(MacroModelDeck, AFiveVoltStepSlewsAtHalfAVoltPerMicrosecond) {
  Drawn c;
  CPart* amp = Follower(c, "0");
  (void)amp;
  CSourceBehavior* s = c.SourceOf(c.doc.FindPartByRefName("VIN"));
  // The pulse form is chosen first because the names set next, from V1 to Period, are its own.
  s->SelectTransient(CTransient::kPulse);
  for (const auto& [name, text] :
       std::vector<std::pair<const char*, const char*>>{{"V1", "-5"},
                                                        {"V2", "5"},
                                                        {"Td", "10u"},
                                                        {"Tr", "1n"},
                                                        {"Tf", "1n"},
                                                        {"Pw", "100u"},
                                                        {"Period", "200u"}})
    s->SetParamByName(name, text);
  // The step comes at 10 us and 10 V at 0.5 V/us takes 20 us, so the output arrives near 30 us.
  // The pulse stays high for 100 us, which keeps the falling edge out of the 60 us run.
  const AnalysisStream tran = c.Run(".tran 0.1u 60u", XS_KIND_TRANSIENT);
  // The times the output passes -2.5 V and +2.5 V on its way up.
  double up = NAN, down = NAN;
  for (std::size_t k = 1; k < tran.points.size(); ++k) {
    const double a = tran.points[k - 1].real.at("out"), b = tran.points[k].real.at("out");
    // Interpolates linearly between the two points around the level: from -3 V to -2 V, the level
    // -2.5 is met halfway between their times. The callers' conditions guarantee a < b, so the
    // divisor is not zero.
    const auto cross = [&](double level) {
      return tran.points[k - 1].ref +
             (level - a) / (b - a) * (tran.points[k].ref - tran.points[k - 1].ref);
    };
    // The isnan test keeps the first crossing; a later one, from ringing for instance, does not
    // overwrite it.
    if (std::isnan(down) && a < -2.5 && b >= -2.5) down = cross(-2.5);
    if (std::isnan(up) && a < 2.5 && b >= 2.5) up = cross(2.5);
  }
  ASSERT_FALSE(std::isnan(up) || std::isnan(down));
  // The two levels are 5 V apart, so a passage of 10 us gives 5 / 10e-6 / 1e6 = 0.5 V/us. The
  // tolerance is 2 %.
  EXPECT_NEAR(5.0 / (up - down) / 1e6, 0.5, 0.5 * 0.02);
}

TEST(MacroModelDeck, TheInvertingAmplifierReadBackFromItsTextWritesTheSameBody) {
  Drawn c;
  Inverting(c, "OPAMP");
  const std::string body = c.Body();
  const std::string text = c.doc.WriteCircuitText();
  CCktDoc back;
  back.BuildFromText(text);
  // The reread document needs a net list of its own before its body is written. The arguments
  // match those in Body, so the two texts can be compared character for character.
  ASSERT_TRUE(back.GenWireList(0, 1, 0)) << text;
  EXPECT_EQ(back.GetDeckBody(true, false, 0, true, false), body);
}

TEST(MacroModelDeck, ARefusedOpampRaisesTheFailedFlagUntilTheNextDeckBody) {
  Drawn c;
  CPart* amp = Inverting(c, "OPAMP");
  // Parameter 15 at 30e6 makes the model refuse to generate, while the 5e6 set further down is
  // accepted.
  Drawn::MacroOf(amp).SetParamRealText(15, "30e6");
  ASSERT_TRUE(c.doc.GenWireList(0, 1, 0));
  // The document is called directly because Body would fail the test on the message that is
  // expected here.
  const std::string refused = c.doc.GetDeckBody(true, false, 0, true, false);
  EXPECT_EQ(refused.find(".SubCkt"), std::string::npos) << refused;
  EXPECT_TRUE(DocContext().deckGenerationFailed);
  ASSERT_EQ(Messages().messages.size(), 1u);
  // Body fails on any message still held, so the refusal is cleared before the corrected model is
  // tried.
  Messages().Clear();
  Drawn::MacroOf(amp).SetParamRealText(15, "5e6");
  EXPECT_NE(c.Body().find(".SubCkt LM741"), std::string::npos);
  EXPECT_FALSE(DocContext().deckGenerationFailed);
}

TEST(MacroModelDeck, ADeckWithARefusedOpampIsNotSaved) {
  Drawn c;
  CPart* amp = Inverting(c, "OPAMP");
  // A zero in parameter 7 is one of those the op-amp rejects because it would be divided by. The
  // refusal must stop the save before a file is created.
  Drawn::MacroOf(amp).SetParamRealText(7, "0");
  const std::string path = platform::testing::TempDir() + "/refused.cir";
  EXPECT_FALSE(c.doc.SaveDeckFile(path, 0));
  EXPECT_FALSE(std::filesystem::exists(path));
  // The order is part of the check: the op-amp reports its reason first, then the document reports
  // that the deck was not saved.
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"opamp named LM741: some zero parameters will result in "
                                      "divide by zero.  opamp generation aborted",
                                      "Cannot save Spice deck.  Problem with netlist."}));
  Messages().Clear();
  Drawn::MacroOf(amp).SetParamRealText(7, "75");
  EXPECT_TRUE(c.doc.SaveDeckFile(path, 0));
  EXPECT_TRUE(std::filesystem::exists(path));
}

// The value of a vector at the first time another crosses the level going the given way.
double InputWhereOutputCrosses(const AnalysisStream& a, double from, double level, bool rising) {
  for (std::size_t k = 1; k < a.points.size(); ++k) {
    if (a.points[k].ref < from) continue;
    const double o0 = a.points[k - 1].real.at("out"), o1 = a.points[k].real.at("out");
    // One comparison is strict and the other is not, so a point exactly on the level is counted
    // once and o1 differs from o0, which keeps the division below defined.
    if (rising ? (o0 < level && o1 >= level) : (o0 > level && o1 <= level)) {
      // The input is read at the same fraction of the interval: an output going from 1.2 to 1.8
      // meets 1.5 at t = 0.5, so inputs of 1.99 and 2.01 give 2.0.
      const double t = (level - o0) / (o1 - o0);
      const double i0 = a.points[k - 1].real.at("in"), i1 = a.points[k].real.at("in");
      return i0 + t * (i1 - i0);
    }
  }
  ADD_FAILURE() << "the output never crosses " << level;
  return NAN;
}

TEST(MacroModelDeck, TheSchmittTriggerSwitchesAtItsTwoThresholds) {
  for (bool inverting : {false, true}) {
    SCOPED_TRACE(inverting ? "inverting" : "plain");
    Drawn c;
    CPart* st = c.Macro("U1", "SCHMITT", "ST", "IO", {"IN", "OUT"});
    if (inverting) {
      CValue* flag = Drawn::MacroOf(st).FindParamValue(7);
      // Setting the text alone does not mark the parameter as given, so the flag is set
      // separately; Give does the same pair of steps.
      flag->SetText("TRUE");
      flag->SetGiven(true);
    }
    CPart* vin = c.Part("VIN", "VSOURCE", "TWO", {"1", "2"});
    CSourceBehavior* s = c.SourceOf(vin);
    s->SelectTransient(CTransient::kPiecewiseLinear);
    // The input rises at 3 V/ms from 0.5 ms and falls from 1.5 ms. It passes 2 V at about 1.17 ms
    // and 1 V on the way down at about 2.17 ms, so the three time windows checked below lie clear
    // of both switchings.
    static_cast<CTranPWL*>(s->GetTransient())->SetCornerText("0 0 0.5m 0 1.5m 3 2.5m 0");
    c.Join(vin, 0, st, 0);
    c.Grounded(vin, 1);
    Drawn::Name(vin, 0, "in");
    Drawn::Name(st, 1, "out");
    const AnalysisStream tran = c.Run(".tran 1u 3m", XS_KIND_TRANSIENT);
    // The output moves between 1 V and 2 V, and the inverting form starts at the upper level. The
    // thresholds stay the same; only the direction of each output edge is swapped, hence the
    // negated flag in the first crossing check below.
    const double first = inverting ? 2.0 : 1.0, second = inverting ? 1.0 : 2.0;
    for (const auto& p : tran.points) {
      if (p.ref >= 0.1e-3 && p.ref <= 1.1e-3) {
        ASSERT_NEAR(p.real.at("out"), first, 5e-3) << p.ref;
      }
      if (p.ref >= 1.3e-3 && p.ref <= 2.0e-3) {
        ASSERT_NEAR(p.real.at("out"), second, 5e-3) << p.ref;
      }
      if (p.ref >= 2.3e-3) {
        ASSERT_NEAR(p.real.at("out"), first, 5e-3) << p.ref;
      }
    }
    EXPECT_NEAR(InputWhereOutputCrosses(tran, 0.2e-3, 1.5, !inverting), 2.0, 5e-3);
    EXPECT_NEAR(InputWhereOutputCrosses(tran, 1.5e-3, 1.5, inverting), 1.0, 5e-3);
  }
}

// The noise at "out" of the source's "+" pin; an idle input source for the analysis.
AnalysisStream Noise(Drawn& c, const std::string& type, const std::string& load) {
  CPart* n = c.Macro("N1", type, "NS", "PM", {"+", "-"});
  CPart* vin = c.Source("VIN", "0", true);
  CPart* rin = c.Two("RIN", "RESISTOR", "1k");
  CPart* rl = c.Two("RL", "RESISTOR", load);
  c.Join(vin, 0, rin, 0);
  c.Grounded(rin, 1);
  c.Grounded(vin, 1);
  c.Join(n, 0, rl, 0);
  c.Grounded(rl, 1);
  c.Grounded(n, 1);
  Drawn::Name(n, 0, "out");
  // VIN and RIN do not touch the noise source; they are there because a .noise line must name an
  // input source. The three linear points are 2, 1001 and 2000 Hz, so both frequencies read later
  // are ends of the sweep.
  return c.Run(".noise v(out) VIN lin 3 2 2k", XS_KIND_NOISE);
}

// The density in V/sqrt(Hz); the engine library reports its square.
double SpectrumAt(const AnalysisStream& a, double frequency) {
  for (const auto& p : a.points)
    if (std::abs(p.ref - frequency) <= frequency * 1e-6)
      return std::sqrt(p.real.at("onoise_spectrum"));
  ADD_FAILURE() << "no point at " << frequency;
  return NAN;
}

TEST(MacroModelDeck, TheNoiseSourcesGiveTheirDensityAndCorner) {
  Drawn v;
  const AnalysisStream voltage = Noise(v, "VNOISE", "1Meg");
  EXPECT_NEAR(SpectrumAt(voltage, 2e3), 5.0, 5.0 * 0.01);
  // At the corner frequency the 1/f part equals the flat part, so the squared density doubles: 5.0
  // * sqrt(2) = 7.07.
  EXPECT_NEAR(SpectrumAt(voltage, 2), 7.07, 7.07 * 0.02);
  Drawn a;
  // Across a load of 1 ohm a current density of 5 A/sqrt(Hz) reads as 5 V/sqrt(Hz), so the same
  // figure is expected as for the voltage source.
  EXPECT_NEAR(SpectrumAt(Noise(a, "ANOISE", "1"), 2e3), 5.0, 5.0 * 0.01);
}

// The id must be one the behaviour has, because the lookup result is used without a check.
void Give(CParamMacroBehavior& b, int id, const std::string& text) {
  b.FindParamValue(id)->SetText(text);
  b.FindParamValue(id)->SetGiven(true);
}

// A three-pin macro-model (IN, OUT, Gnd) fed by VIN (AC 1) at "in", Gnd grounded, OUT "out".
CPart* ThreePin(Drawn& c, const std::string& type, const std::vector<std::pair<int, std::string>>& values) {
  CPart* m = c.Macro("U1", type, "U1", "IOG", {"IN", "OUT", "Gnd"});
  for (const auto& [id, text] : values) Give(Drawn::MacroOf(m), id, text);
  CPart* vin = c.Source("VIN", "0", true);
  c.Join(vin, 0, m, 0);
  c.Grounded(vin, 1);
  c.Grounded(m, 2);
  Drawn::Name(vin, 0, "in");
  Drawn::Name(m, 1, "out");
  return m;
}

TEST(MacroModelDeck, ThePiecewiseLinearFunctionFollowsItsBreakpoints) {
  struct Case {
    std::vector<std::pair<int, std::string>> values;
    std::vector<std::pair<double, double>> points;  // in, out
  };
  // Parameters 4 and 5 list the inputs and outputs of the breakpoints, and 6 and 7 give the upper
  // end point. In the second case the line runs (0,0), (1,1), (2,3), (3,6), so 1.5 gives 2 and 2.5
  // gives 3 + 0.5 * 3 = 4.5. In the third the last stretch is (2,5) to (3,6), so 2.5 gives 5.5.
  const Case cases[] = {
      {{},
       {{-0.1, -0.5}, {0.05, 0.25}, {0.1, 0.5}, {0.15, 0.25}, {0.25, -0.05}, {0.3, -0.1},
        {0.4, -0.05}, {0.6, 0.05}}},
      {{{3, "2"}, {4, "1 2"}, {5, "1 3"}, {6, "3"}, {7, "6"}}, {{0.5, 0.5}, {1.5, 2}, {2.5, 4.5}}},
      {{{3, "2"}, {4, "1 2"}, {5, "3 5"}, {6, "3"}, {7, "6"}}, {{0.5, 1.5}, {1.5, 4}, {2.5, 5.5}}},
  };
  for (const Case& k : cases) {
    Drawn c;
    ThreePin(c, "PWLM", k.values);
    const AnalysisStream dc = c.Run(".dc VIN -0.1 3 0.05", XS_KIND_DC_TRANSFER);
    for (const auto& [in, out] : k.points)
      EXPECT_NEAR(xspice::testing::ValueAt(dc, "out", in), out, 1e-4) << k.values.size() << " at " << in;
  }
}

// Gain and phase (degrees) of "out" at one frequency.
std::pair<double, double> AcAt(Drawn& c, double frequency) {
  const std::string f = platform::FormatC("%.9g", frequency);
  // Start and stop are the same text, so the sweep has a single point and front() is the frequency
  // asked for.
  const AnalysisStream ac = c.Run(".ac lin 1 " + f + " " + f, XS_KIND_AC);
  EXPECT_FALSE(ac.points.empty());
  if (ac.points.empty()) return {NAN, NAN};
  const std::complex<double> v = ac.points.front().complex.at("out");
  return {std::abs(v), std::arg(v) * 180 / M_PI};
}

TEST(MacroModelDeck, TheContinuousTransferFunctionHasTheResponseOfItsCoefficients) {
  {
    Drawn c;
    // Coefficients run from the highest power down, denominator in parameter 2 and numerator in 3:
    // 1000 / (s + 1000). Its corner is 1000 rad/s = 159.155 Hz, where the gain is 1/sqrt(2), or
    // -3.01 dB, and the phase -45 degrees.
    ThreePin(c, "CFFM", {{1, "1"}, {2, "1 1000"}, {3, "0 1000"}});
    EXPECT_NEAR(Db(AcAt(c, 1).first), 0, 0.01);
    const auto [gain, phase] = AcAt(c, 159.155);
    EXPECT_NEAR(Db(gain), -3.01, 0.05);
    EXPECT_NEAR(phase, -45, 0.5);
  }
  {
    Drawn c;
    // This is 1e6 / (s^2 + 1414.214 s + 1e6), with the same corner of 1000 rad/s. At the corner
    // the s^2 and constant terms cancel, leaving -3.01 dB at -90 degrees; a decade higher the
    // second order gives -40 dB.
    ThreePin(c, "CFFM", {{1, "2"}, {2, "1 1414.214 1e6"}, {3, "0 0 1e6"}});
    const auto [gain, phase] = AcAt(c, 159.155);
    EXPECT_NEAR(Db(gain), -3.01, 0.05);
    EXPECT_NEAR(phase, -90, 0.5);
    EXPECT_NEAR(Db(AcAt(c, 1591.55).first), -40.0, 0.05);
  }
  Drawn c;
  ThreePin(c, "CFFM", {});
  EXPECT_NEAR(AcAt(c, 1e-5).first, 0.6667, 0.6667e-3);
  EXPECT_NEAR(AcAt(c, 1e6).first, 0.5, 0.5e-3);
}

// The discrete-time function between "in" (VIN) and "out".
CPart* Discrete(Drawn& c, const char* den, const char* num) {
  CPart* z = c.Macro("U1", "ZFFM", "U1", "ZIO", {"+IN", "-IN"});
  // An order of 1 takes three coefficients, because the sections are half a clock long and two of
  // them make one clock period. Parameter 4 is the clock, 1 kHz, so a half section lasts 0.5 ms.
  Give(Drawn::MacroOf(z), 1, "1");
  Give(Drawn::MacroOf(z), 2, den);
  Give(Drawn::MacroOf(z), 3, num);
  Drawn::MacroOf(z).SetParamRealText(4, "1k");
  CPart* vin = c.Source("VIN", "0", true);
  c.Join(vin, 0, z, 0);
  c.Grounded(vin, 1);
  Drawn::Name(vin, 0, "in");
  Drawn::Name(z, 1, "out");
  return z;
}

void Step(Drawn& c) {
  CSourceBehavior* s = c.SourceOf(c.doc.FindPartByRefName("VIN"));
  s->SelectTransient(CTransient::kPiecewiseLinear);
  // The cast is unchecked and relies on the piecewise-linear form having been selected just
  // before. The level is held until 10 s, far beyond the runs that use it.
  static_cast<CTranPWL*>(s->GetTransient())->SetCornerText("0 0 1n 1 10 1");
}

TEST(MacroModelDeck, TheDiscreteTransferFunctionDelaysByHalfClockSections) {
  {
    Drawn c;
    // With d as a delay of one clock this is 1 / (1 - 0.5 d). At 1 Hz d is nearly 1 and the gain
    // 2, at 250 Hz it is 1 / sqrt(1.25) = 0.8944, and at 500 Hz d is -1, giving 1 / 1.5 = 0.6667.
    // A unit step climbs 1, 1.5, 1.75, 1.875, one value per millisecond.
    Discrete(c, "1 0 -0.5", "1 0 0");
    EXPECT_NEAR(AcAt(c, 1).first, 2.0, 2.0 * 2e-3);
    EXPECT_NEAR(AcAt(c, 250).first, 0.8944, 0.8944 * 2e-3);
    EXPECT_NEAR(AcAt(c, 500).first, 0.6667, 0.6667 * 2e-3);
    Step(c);
    const AnalysisStream tran = c.Run(".tran 10u 4m 0 10u", XS_KIND_TRANSIENT);
    for (const auto& [t, v] : std::vector<std::pair<double, double>>{
             {0.5e-3, 1}, {1.5e-3, 1.5}, {2.5e-3, 1.75}, {3.5e-3, 1.875}})
      EXPECT_NEAR(xspice::testing::ValueAt(tran, "out", t), v, 1e-3) << t;
  }
  Drawn c;
  // Only the middle numerator coefficient is set, which is the half-clock term: the output is
  // still 0 at 0.25 ms, before the 0.5 ms delay has passed.
  Discrete(c, "1 0 0", "0 1 0");
  Step(c);
  const AnalysisStream tran = c.Run(".tran 10u 2m 0 10u", XS_KIND_TRANSIENT);
  EXPECT_NEAR(xspice::testing::ValueAt(tran, "out", 0.25e-3), 0, 1e-3);
  EXPECT_NEAR(xspice::testing::ValueAt(tran, "out", 1e-3), -1, 1e-3);
}

// The NAN defaults remain where a run yields too little to measure, and then fail the comparisons
// made on them.
struct Loop {
  double frequency = NAN;  // of SFOUT over 30..40 ms
  double filterMean = NAN;
  double triangleMax = NAN, triangleMin = NAN, squareMax = NAN, squareMin = NAN;
};

// The lock circuit: the loop fed a 1 V sine of the reference (0: none), 40 ms with Gear.
Loop RunLoop(double reference) {
  Drawn c;
  CPart* pll = c.Macro("U1", "APPL", "PLL1", "PLL", {"IN", "PDOUT", "LFOUT", "TFOUT", "SFOUT"});
  CParamMacroBehavior& b = Drawn::MacroOf(pll);
  const std::pair<int, const char*> values[] = {
      {1, "1Meg"}, {2, "1k"}, {4, "1u"}, {5, "1"}, {6, "1256.637"}, {7, "1"},
      {8, "1"},    {9, "1k"}, {10, "1k"}, {11, "1u"}, {12, "10"}};
  for (const auto& [id, text] : values) b.SetParamRealText(id, text);
  CPart* vin = c.Source("VIN", "0");
  // With no reference the source stays at 0 V DC and the loop runs at its own frequency.
  if (reference > 0) {
    CSourceBehavior* s = c.SourceOf(vin);
    s->SelectTransient(CTransient::kSinusoidal);
    s->SetParamByName("Vo", "0");
    s->SetParamByName("Va", "1");
    s->SetParamByName("Freq", platform::FormatC("%g", reference));
    s->SetParamByName("Td", "0");
    s->SetParamByName("Df", "0");
  }
  c.Join(vin, 0, pll, 0);
  c.Grounded(vin, 1);
  Drawn::Name(pll, 2, "lf");
  Drawn::Name(pll, 3, "tf");
  Drawn::Name(pll, 4, "sf");
  const AnalysisStream tran = c.Run(".options method=gear\r\n.tran 2u 40m 0 2u", XS_KIND_TRANSIENT);
  Loop loop;
  std::vector<double> rises;
  double sum = 0, span = 0;
  loop.triangleMax = loop.squareMax = -1e9;
  loop.triangleMin = loop.squareMin = 1e9;
  for (std::size_t k = 1; k < tran.points.size(); ++k) {
    const auto& p = tran.points[k];
    const auto& q = tran.points[k - 1];
    // The first 30 ms are left to the loop for settling; the figures below come from the last 10
    // ms.
    if (q.ref < 30e-3) continue;
    const double a = q.real.at("sf"), z = p.real.at("sf");
    if (a < 0 && z >= 0) rises.push_back(q.ref + (0 - a) / (z - a) * (p.ref - q.ref));
    // The engine's time steps need not be equal, so the mean is weighted by time with the
    // trapezoid rule and not taken as a plain average of points.
    sum += (p.real.at("lf") + q.real.at("lf")) / 2 * (p.ref - q.ref);
    span += p.ref - q.ref;
    loop.triangleMax = std::max(loop.triangleMax, p.real.at("tf"));
    loop.triangleMin = std::min(loop.triangleMin, p.real.at("tf"));
    loop.squareMax = std::max(loop.squareMax, p.real.at("sf"));
    loop.squareMin = std::min(loop.squareMin, p.real.at("sf"));
  }
  if (rises.size() >= 2)
    loop.frequency = static_cast<double>(rises.size() - 1) / (rises.back() - rises.front());
  if (span > 0) loop.filterMean = sum / span;
  return loop;
}

TEST(MacroModelDeck, ThePhaseLockedLoopLocksWithinItsRange) {
  struct Case {
    double reference;
    double frequency;
    double mean;
  };
  // The free-running frequency is 1000 Hz, and a filter voltage of 0.5 V moves it by 100 Hz. That
  // is 200 Hz per volt, or 1256.637 rad/s per volt, the value passed as parameter 6. Without a
  // reference the mean is 0.
  const Case cases[] = {{1100, 1100, 0.5}, {900, 900, -0.5}, {0, 1000, 0}};
  for (const Case& k : cases) {
    const Loop loop = RunLoop(k.reference);
    EXPECT_NEAR(loop.frequency, k.frequency, k.frequency * (k.reference > 0 ? 1e-3 : 2e-3))
        << k.reference;
    EXPECT_NEAR(loop.filterMean, k.mean, 0.02) << k.reference;
    EXPECT_NEAR(loop.triangleMax, 0.5, 0.005) << k.reference;
    EXPECT_NEAR(loop.triangleMin, -0.5, 0.005) << k.reference;
    EXPECT_NEAR(loop.squareMax, 1, 0.01) << k.reference;
    EXPECT_NEAR(loop.squareMin, -1, 0.01) << k.reference;
  }
  // The offset of 500 Hz would need 2.5 V from the filter at 200 Hz per volt. The loop must miss
  // the reference by more than 150 Hz, and an unmeasured NAN frequency fails this check too.
  const Loop outside = RunLoop(1500);
  EXPECT_GT(std::abs(outside.frequency - 1500), 150);
}

// Subcircuit texts from the parts database and typed by the user go into the deck as they are.
class SubcktTextDeck : public partsdbtest::ConnectedPartsDbTest {
 protected:
  // A diode model type of class 2 with "is" and "n", and dclamp giving both.
  void ClampRows() {
    // The rows hang together by number: class 2 joins this type to the model dclamp, owner 30
    // joins the two values to that model, and parent 1 joins the subcircuit text to the entry
    // "clamp".
    Sql("INSERT INTO [Spice model defn] (id, name, modelID, identifiers, level) VALUES (40, "
        "'D', 2, 'D', 1);");
    const char* params[] = {"is", "n"};
    const char* values[] = {"1e-14", "1.5"};
    for (int i = 0; i < 2; ++i) {
      Sql("INSERT INTO ParamDefn ([Model ID], [Model Type], Name, Type, arrayIndex, [default "
          "value]) VALUES (40, 'Process', '" +
          std::string(params[i]) + "', " + std::to_string(0x2004) + ", " + std::to_string(i) +
          ", '0');");
      Sql("INSERT INTO ParamValues2 (ownerID, modelClass, paramID, arrayIndex, bGiven, "
          "stringVal, valueType) VALUES (30, 1, " +
          std::to_string(i) + ", " + std::to_string(i) + ", 1, '" + values[i] + "', 4);");
    }
    Sql("INSERT INTO SpiceModel (id, modelName, deviceClassID, modelClassID) VALUES (30, "
        "'dclamp', 6, 2);");
    Sql("INSERT INTO SimModels (id, Name, [Internal Type]) VALUES (1, 'clamp', 35);");
    // In SQLite char(13, 10) is a carriage return and line feed, so the stored text has the line
    // ends that the test later looks for in the body.
    Sql("INSERT INTO SubCktText (id, parentID, modelText, modelName) VALUES (1, 1, "
        "'.SUBCKT clamp a b' || char(13, 10) || 'R1 a b 1k' || char(13, 10) || "
        "'D1 b 0 dclamp' || char(13, 10) || '.ENDS', 'clamp');");
  }

  // V1 (5 V) into pin a of the macro-model's part; pin b is net "b".
  static void Clamp(Drawn& c, CMacroBehavior* macro) {
    // The pin list is emptied before the part is placed with pins a and b, and SyncPinNames
    // follows the placement.
    macro->pins.DeleteAll();
    macro->SetDocument(&c.doc);
    CCktDoc::AddToSharedList(c.doc.m_sharedBehaviors, macro);
    testing::AddSymbol(c.doc, "AB", {"a", "b"});
    CPart* x = c.Place("X1", macro, "AB", {"a", "b"});
    macro->SyncPinNames();
    CPart* v = c.Source("V1", "5");
    c.Join(v, 0, x, 0);
    c.Grounded(v, 1);
    Drawn::Name(x, 1, "b");
  }
};

TEST_F(SubcktTextDeck, AMacroModelPlacedFromTheDatabaseGivesTheVoltageOfTheCardTypedByHand) {
  ClampRows();
  Drawn c;
  CMacroBehaviorTemplate source;
  ASSERT_TRUE(source.RestoreByModelName("clamp", false));
  Clamp(c, new CMacroBehavior(source));
  const std::string body = c.Body();
  EXPECT_NE(body.find(".SUBCKT clamp a b\r\nR1 a b 1k\r\nD1 b 0 dclamp\r\n.ENDS\r\n"),
            std::string::npos)
      << body;
  // The subcircuit text merely names dclamp, so its .model line has to be fetched from the
  // database rows for the deck to run.
  EXPECT_NE(body.find(".model dclamp"), std::string::npos) << body;
  const double placed = Last(c.Run(".op", XS_KIND_OPERATING_POINT), "b");
  const double typed = Last(xspice::testing::RunFirstAnalysis(
                                "typed\r\nV1 in 0 DC 5\r\nX1 in b clamp\r\n"
                                ".SUBCKT clamp a b\r\nR1 a b 1k\r\nD1 b 0 dclamp\r\n.ENDS\r\n"
                                ".model dclamp D(is=1e-14 n=1.5)\r\n.op\r\n.end\r\n",
                                XS_KIND_OPERATING_POINT),
                            "b");
  // The bounds keep the comparison below from passing on two outputs that are both zero. With
  // about 4 mA through R1 the diode settles near 1 V.
  EXPECT_GT(placed, 0.5);
  EXPECT_LT(placed, 1.5);
  EXPECT_NEAR(placed, typed, 1e-9 * std::fabs(typed));
}

TEST_F(SubcktTextDeck, AControlBlockInASubcircuitTextRunsNoCommand) {
  const std::filesystem::path marker = std::filesystem::path(dir) / "touched";
  Drawn c;
  auto* macro = new CMacroBehavior;
  macro->deviceType = 35;
  macro->text = ".subckt clamp a b\r\nR1 a b 1k\r\nR2 b 0 1k\r\n.control\r\nshell touch " +
                marker.string() + "\r\n.endc\r\n.ends\r\n";
  macro->title = macro->modelname = "clamp";
  // The text was assigned directly to the field, so it is parsed here before Clamp places the
  // part.
  macro->ReparseSubcircuitText();
  Clamp(c, macro);
  // The engine library takes the block out, says so, and runs the rest.
  xspice::Recorder recorder;
  const std::string deck = "control block\r\n" + c.Body() + ".op\r\n.end\r\n";
  ipc_run_simulation(0, 0, 0, deck.c_str());
  const xspice::testing::Stream stream = xspice::testing::ParseRecording(recorder.Text());
  ipc_stop();
  ASSERT_EQ(stream.errors.size(), 1u) << deck;
  EXPECT_NE(stream.errors[0].find("the .control block"), std::string::npos) << stream.errors[0];
  // Stays NAN, and so fails the check below, if the run yields no operating point.
  double b = NAN;
  for (const auto& analysis : stream.analyses)
    if (analysis.kind == XS_KIND_OPERATING_POINT && !analysis.points.empty())
      b = analysis.points.back().real.at("b");
  // R1 and R2 halve the 5 V, which shows that the rest of the subcircuit ran although its control
  // block was taken out.
  EXPECT_NEAR(b, 2.5, 1e-9);
  // The shell command in the block would have created this file, so its absence shows that the
  // command did not run.
  EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
}  // namespace skemora
