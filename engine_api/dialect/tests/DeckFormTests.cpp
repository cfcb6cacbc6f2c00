// The deck forms the program writes, each translated and run through real ngspice in batch mode,
// checked against the value a user of the circuit would expect.
#include "xspice/dialect/Dialect.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <sstream>

#include "NgspiceBatch.h"

using namespace xspice::dialect;
using dialect_test::BatchResult;
using dialect_test::Cat;
using dialect_test::PlanCommands;
using dialect_test::Probe;
using dialect_test::RunBatch;

namespace {

Translation TranslateDeck(const std::string& deck) { return TranslateText(deck, Options{}); }

// The translated deck's runs with probe after every step, then the commands of tail.
BatchResult RunPlan(const Translation& t, const std::vector<std::string>& probe,
                    const std::vector<std::string>& tail = {},
                    const std::map<std::string, std::string>& files = {}) {
  return RunBatch(t.lines, Cat({PlanCommands(t, probe), tail}), files);
}

// A measurement of the last transient as a VAL line ("tau", "when v(2)=0.5 rise=1").
std::vector<std::string> Meas(const std::string& name, const std::string& what) {
  return {"meas tran " + name + " " + what, "echo \"VAL " + name + " $&" + name + "\""};
}

// The number ngspice's show command prints for a parameter ("     ic-vds        1"); NaN when
// the listing has no such row.
double Shown(const std::string& output, const std::string& param) {
  std::istringstream in(output);
  std::string l;
  while (std::getline(in, l)) {
    std::istringstream w(l);
    std::string key, value;
    if (!(w >> key >> value) || key != param) continue;
    double v = 0;
    if (ReadNumber(value, &v)) return v;
  }
  return std::nan("");
}

// A number as a deck text ("1e-11").
std::string Num(double v) {
  std::ostringstream s;
  s.precision(12);
  s << v;
  return s.str();
}

bool AnyDeckLineContains(const Translation& t, const std::string& s) {
  for (const std::string& l : t.lines)
    if (l.find(s) != std::string::npos) return true;
  return false;
}

// ---- Deck text ----

// Title, line ends, comments and the deck's end: every element reaches ngspice (a 1 k load on 1 V).
TEST(DialectDeckText, EveryElementSurvivesTheDecksFraming) {
  const struct {
    const char* what;
    const char* deck;
  } cases[] = {
      {"empty title", "\nV1 1 0 1\nR1 1 0 1k\n.op\n.end\n"},
      {"blank title", "   \nV1 1 0 1\nR1 1 0 1k\n.op\n"},
      {"CR LF", "Project1\r\nV1 1 0 1\r\nR1 1 0 1k\r\n.op\r\n.end\r\n"},
      {"CR alone", "Project1\rV1 1 0 1\rR1 1 0 1k\r.op\r.end\r"},
      {"section comments",
       "title\n\n***** main circuit\nV1 1 0  1\nR1 1 0 1k\n***** end\n.OP \n.end\n"},
      {"missing end", "title\nV1 1 0 1\nR1 1 0 1k\n.op"},
      {"lines after the end", "title\nV1 1 0 1\nR1 1 0 1k\n.op\n.END\nR2 1 0 1k\n"},
  };
  for (const auto& c : cases) {
    const Translation t = TranslateDeck(c.deck);
    EXPECT_TRUE(t.errors.empty()) << c.what;
    const BatchResult r = RunPlan(t, Probe("i", "i(v1)"));
    EXPECT_FALSE(r.HasError()) << c.what << "\n" << r.output;
    EXPECT_NEAR(r.Value("i"), -1e-3, 1e-9) << c.what << "\n" << r.output;
  }
}

TEST(DialectDeckText, IncludedFileJoinsTheCircuit) {
  const std::map<std::string, std::string> files{
      {"div.lib", ".subckt div a b\nR1 a m 1k\nR2 m b 1k\n.ends\nV9 9 0 1\nR9 9 0 1k\n"}};
  const Translation t =
      TranslateDeck("title\n.include \"div.lib\"\nV1 1 0 1\nXU1 1 0 div\n.op\n.end\n");
  EXPECT_TRUE(t.errors.empty());
  BatchResult r = RunPlan(t, Cat({Probe("i", "i(v1)"), Probe("m", "v(xu1.m)")}), {}, files);
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("i"), -0.5e-3, 1e-9) << r.output;
  EXPECT_NEAR(r.Value("m"), 0.5, 1e-9);
  // A sweep of a source only the included file holds is left to ngspice.
  const Translation s = TranslateDeck("title\n.include \"div.lib\"\n.dc V9 0 2 1\n.end\n");
  EXPECT_TRUE(s.errors.empty());
  r = RunPlan(s, Probe("i", "i(v9)[2]"), {}, files);
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("i"), -2e-3, 1e-9) << r.output;
  // A file that is not there: no circuit, and the user is told.
  const Translation m = TranslateDeck("title\n.include \"none.lib\"\nV1 1 0 1\nR1 1 0 1k\n.op\n");
  r = RunPlan(m, Probe("i", "i(v1)"));
  EXPECT_TRUE(!m.errors.empty() || r.HasError()) << r.output;
  EXPECT_EQ(r.Count("i"), 0u);
}

// ---- Passive elements ----

// A passive with a process model keeps its instance value; the model's res/cap/ind and its
// tolerance clause do not change the nominal run.
TEST(DialectElementForms, PassiveWithProcessModelKeepsItsInstanceValue) {
  const struct {
    const char* deck;
    const char* quantity;
    double value;
  } cases[] = {
      {"t\nV1 1 0  5\nR1 1 2 Res_R1 4.7k\nR2 2 0 4.7k\n.model Res_R1 r  res = 1 DEV 5% \n.OP \n",
       "@r1[resistance]", 4700},
      {"t\nV1 1 0  5\nR1 1 2 m_R1 1k\nR2 2 0 1k\n.model m_R1 r res = 1 DEV 5% /Gaussian\n"
       ".model defaultResModel r res = 1 DEV 5%\n.OP \n",
       "@r1[resistance]", 1000},
      {"t\nV1 1 0  5\nR1 1 2 1k\nR2 2 0 1k\n.model m_R1 r res = 1 DEV 5% /Gaussian\n"
       ".model defaultResModel r res = 1 DEV 5%\n.OP \n",
       "@r1[resistance]", 1000},
      {"t\nV1 1 0  5\nR1 1 2 1k\nC1 2 0 Cap_C1 1u\n.model Cap_C1 C  cap = 1 DEV 10% \n.OP\n",
       "@c1[capacitance]", 1e-6},
      {"t\nV1 1 0  5\nR1 1 2 1k\nL1 2 0 Ind_L1 1m\n.model Ind_L1 L  ind = 1 LOT 10% \n.OP\n",
       "@l1[inductance]", 1e-3},
  };
  for (const auto& c : cases) {
    const Translation t = TranslateDeck(c.deck);
    EXPECT_TRUE(t.errors.empty()) << c.deck;
    const BatchResult r = RunPlan(t, Probe("q", c.quantity));
    EXPECT_FALSE(r.HasError()) << r.output;
    EXPECT_NEAR(r.Value("q"), c.value, c.value * 1e-6) << c.deck << "\n" << r.output;
  }
}

TEST(DialectElementForms, ResistorModelTemperatureAndGeometry) {
  // tc1 = 0.01 and an instance 100 degrees above nominal double the resistance.
  Translation t = TranslateDeck(
      "t\nV1 1 0  5\nR1 1 2 RM 1k temp = 127\nR2 2 0 1k\n.model RM R tc1 = 0.01 \n.OP \n");
  BatchResult r = RunPlan(t, Probe("v", "v(2)"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v"), 5.0 / 3, 1e-5) << r.output;
  // Sheet resistance 100 ohm over 10 squares.
  t = TranslateDeck(
      "t\nV1 1 0  5\nR1 1 2 model_res l = 10u w = 1u\nR2 2 0 1k\n.model model_res R rsh = 100 "
      "defw = 1u narrow = 0.0 \n.OP \n");
  r = RunPlan(t, Probe("v", "v(2)"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v"), 2.5, 1e-6) << r.output;
}

TEST(DialectElementForms, InitialConditionsOfCapacitorAndInductor) {
  // uic: the capacitor starts from its ic and charges through 1 k with tau = 1 ms.
  Translation t =
      TranslateDeck("t\nV1 1 0 1\nR1 1 2 1k\nC1 2 0 1u ic = 0\n.TRAN  10u 1m 0 1u uic\n");
  BatchResult r =
      RunPlan(t, Cat({Probe("v0", "v(2)[0]"), Probe("v1", "v(2)[length(v(2))-1]"),
                      Probe("dt", "vecmax(time[1,length(time)-1]-time[0,length(time)-2])")}));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v0"), 0.0, 1e-3) << r.output;
  EXPECT_NEAR(r.Value("v1"), 1 - std::exp(-1.0), 1e-3);
  EXPECT_LE(r.Value("dt"), 1e-6 * (1 + 1e-6));  // the step ceiling
  // Without uic the operating point has the capacitor charged already.
  t = TranslateDeck("t\nV1 1 0 1\nR1 1 2 1k\nC1 2 0 1u ic = 0\n.TRAN  10u 1m\n");
  r = RunPlan(t, Probe("v0", "v(2)[0]"));
  EXPECT_NEAR(r.Value("v0"), 1.0, 1e-6) << r.output;
  // An inductor current of 1 mA decays through 1 ohm with L/R = 1 ms.
  t = TranslateDeck("t\nR1 1 0 1\nL1 1 0 1m ic = 1m\n.tran 10u 1m uic\n");
  r = RunPlan(t, Cat({Probe("i0", "i(l1)[0]"), Probe("i1", "i(l1)[length(time)-1]")}));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("i0"), 1e-3, 1e-6) << r.output;
  EXPECT_NEAR(r.Value("i1"), 1e-3 * std::exp(-1.0), 2e-6);
}

// Coupled inductors of 1 mH and 4 mH: an open secondary gives k * 2 times the primary voltage.
TEST(DialectElementForms, CouplingAndTransformerLinesGiveTheTurnsRatio) {
  const struct {
    const char* lines;
    double gain;
  } cases[] = {
      {"L1 a 0 1m\nL2 b 0 4m\nK1 L1 L2 0.99\n", 1.98},
      {"L1 a 0 1m\nL2 b 0 4m\nK1 L1 L2  1\n", 2.0},
      {"L0K1 a 0 1m\nL1K1 b 0 4m ic=1m\nK1 L0K1  L1K1  1\n", 2.0},
      {"L0T1 a 0 1m\nL1T1 b 0 4m ic=1m\nT1 L0T1  L1T1  1\n", 2.0},  // a transformer renamed T1
  };
  for (const auto& c : cases) {
    const Translation t = TranslateDeck(std::string("t\nV1 a 0 DC 0 AC 1\n") + c.lines +
                                        "R2 b 0 1meg\n.ac lin 1 1k 1k\n");
    EXPECT_TRUE(t.errors.empty()) << c.lines;
    const BatchResult r = RunPlan(t, Probe("g", "mag(v(b))"));
    EXPECT_FALSE(r.HasError()) << c.lines << "\n" << r.output;
    EXPECT_NEAR(r.Value("g"), c.gain, 1e-3) << c.lines;
  }
}

// ---- Semiconductor instances ----

TEST(DialectElementForms, DiodeAreaAndInstanceTemperature) {
  // At a fixed 0.6 V, area 2 doubles the current; the instance temperature acts like the
  // circuit's temperature.
  const std::string diodes =
      "V1 1 0 0.6\nVa 1 a 0\nD1 a 0 DMOD area = 2 off ic = 0.5 temp = 30\n"
      "Vb 1 b 0\nD2 b 0 DMOD temp = 30\n.model DMOD D  is = 1e-14 n = 1.05\n.OP \n";
  const BatchResult r =
      RunPlan(TranslateDeck("t\n" + diodes), Cat({Probe("a", "i(va)"), Probe("b", "i(vb)")}));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("a") / r.Value("b"), 2.0, 1e-5) << r.output;
  const BatchResult warm =
      RunPlan(TranslateDeck("t\n.options temp = 30\nV1 1 0 0.6\nVb 1 b 0\nD2 b 0 DMOD\n"
                            ".model DMOD D  is = 1e-14 n = 1.05\n.OP\n"),
              Probe("b", "i(vb)"));
  EXPECT_NEAR(r.Value("b") / warm.Value("b"), 1.0, 1e-5) << warm.output;
}

TEST(DialectElementForms, BipolarAreaWithThreeAndFourNodes) {
  // Collector held at 5 V, base at 0.7 V: area 2 doubles the collector current; a substrate
  // node changes nothing.
  const Translation t = TranslateDeck(
      "t\nVc c 0 5\nVb b 0 0.7\nVc1 c c1 0\nQ1 c1 b 0 QMOD area = 2 off icvbe = 0.6 icvce = 1 "
      "temp = 30\n"
      "Vc2 c c2 0\nQ2 c2 b 0 0 QMOD temp = 30\nVc3 c c3 0\nQ3 c3 b 0 QMOD temp = 30\n"
      ".model QMOD NPN  bf = 100 is = 1e-15 vaf = 50 \n.OP \n");
  const BatchResult r =
      RunPlan(t, Cat({Probe("a", "i(vc1)"), Probe("b", "i(vc2)"), Probe("c", "i(vc3)")}),
              {"show q1 : icvbe icvce"});
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(Shown(r.output, "icvbe"), 0.6, 1e-9) << r.output;
  EXPECT_NEAR(Shown(r.output, "icvce"), 1.0, 1e-9);
  EXPECT_GT(r.Value("c"), 1e-6) << r.output;
  EXPECT_NEAR(r.Value("a") / r.Value("c"), 2.0, 1e-5);
  EXPECT_NEAR(r.Value("b") / r.Value("c"), 1.0, 1e-5);
}

// The initial conditions reach the device (ngspice's listing of its instance) and it conducts.
TEST(DialectElementForms, JfetAndMesfetInitialConditionsReachTheDevice) {
  const struct {
    const char* line;
    const char* model;
    const char* vds;
    const char* vgs;
    double icvds, icvgs;
  } cases[] = {
      {"J1 2 3 0 JMOD area = 1 off ic-vds = 1 ic-vgs = 0.5 temp = 30",
       ".model JMOD NJF vto = -2 beta = 1e-3", "ic-vds", "ic-vgs", 1, 0.5},
      {"J1 2 3 0 JMOD ic - vds = 2", ".model JMOD NJF vto = -2 beta = 1e-3", "ic-vds", "ic-vgs", 2,
       0},
      {"J1 2 3 0 JMOD ic-vgs=-1", ".model JMOD NJF vto = -2 beta = 1e-3", "ic-vds", "ic-vgs", 0,
       -1},
      {"J1 2 3 0 JMOD ic = 1, 0.5", ".model JMOD NJF vto = -2 beta = 1e-3", "ic-vds", "ic-vgs", 1,
       0.5},
      {"Z1 2 3 0 ZMOD area = 1 ic-vds = 1 ic-vgs = 0.5", ".model ZMOD NMF vto = -2 beta = 1e-3",
       "icvds", "icvgs", 1, 0.5},
      {"Z1 2 3 0 ZMOD ic = 1.5, 0.5", ".model ZMOD NMF vto = -2 beta = 1e-3", "icvds", "icvgs", 1.5,
       0.5},
  };
  for (const auto& c : cases) {
    const Translation t = TranslateDeck(std::string("t\nV1 1 0 5\nR1 1 2 1k\nV3 3 0 0\n") + c.line +
                                        "\n" + c.model + "\n.OP\n");
    const std::string line = c.line, dev = line.substr(0, line.find(' '));
    const BatchResult r =
        RunPlan(t, Probe("v", "v(2)"), {"show " + dev + " : " + c.vds + " " + c.vgs});
    EXPECT_FALSE(r.HasError()) << c.line << "\n" << r.output;
    EXPECT_NEAR(Shown(r.output, c.vds), c.icvds, 1e-9) << c.line << "\n" << r.output;
    EXPECT_NEAR(Shown(r.output, c.vgs), c.icvgs, 1e-9) << c.line;
    EXPECT_LT(r.Value("v"), 4.0) << c.line;  // vgs 0 above vto -2: the channel conducts
  }
}

// Level 1 at vgs - vto = 1 V in saturation: kp / 2 * w / l = 50 uA; twice the width, twice the
// current.
TEST(DialectElementForms, MosfetInstanceParametersOfTheSpiceLevels) {
  for (int level : {1, 2, 3, 6}) {
    const std::string kp = level == 6 ? "kc = 2e-5" : "kp = 2e-5";
    const Translation t = TranslateDeck(
        "t\nVd d 0 5\nVg g 0 2\nVd1 d d1 0\n"
        "M1 d1 g 0 0 MMOD l = 2u w = 10u ad = 1p as = 1p pd = 4u ps = 4u nrd = 1 nrs = 1 off "
        "icvds = 1 icvgs = 1 icvbs = 0 temp = 27\nVd2 d d2 0\nM2 d2 g 0 0 MMOD l = 2u w = 20u\n"
        ".model MMOD NMOS  level = " +
        std::to_string(level) + "  vto = 1 " + kp + "\n.OP \n");
    const BatchResult r =
        RunPlan(t, Cat({Probe("a", "i(vd1)"), Probe("b", "i(vd2)")}), {"show m1 : icvds icvgs"});
    EXPECT_FALSE(r.HasError()) << level << "\n" << r.output;
    if (level == 1) {
      EXPECT_NEAR(r.Value("a"), 50e-6, 50e-6 * 1e-4);
    }
    EXPECT_GT(r.Value("a"), 1e-6) << level;
    EXPECT_NEAR(r.Value("b") / r.Value("a"), 2.0, 1e-4) << level;
    if (level != 6) {  // MOS6 lists no initial conditions
      EXPECT_NEAR(Shown(r.output, "icvds"), 1.0, 1e-9) << level << "\n" << r.output;
    }
  }
}

// BSIM1 and BSIM2 have initial conditions named vds/vgs/vbs and no instance temperature.
TEST(DialectElementForms, BsimOneAndTwoTakeTheInitialConditionsAndConduct) {
  for (const char* model :
       {"level = 4 vfb = -0.8 phi = 0.7 k1 = 0.5 muz = 600 tox = 0.02", "level = 5"}) {
    const Translation t = TranslateDeck(
        std::string("t\nVd d 0 5\nVg g 0 2\nVd1 d d1 0\n") +
        "M1 d1 g 0 0 MMOD l = 2u w = 10u off icvds = 1 icvgs = 1.5 icvbs = 0 temp = 30\n"
        "Vd2 d d2 0\nM2 d2 g 0 0 MMOD l = 2u w = 20u\nVd3 d d3 0\nM3 d3 0 0 0 MMOD l = 2u w = 20u\n"
        ".model MMOD NMOS " +
        model + "\n.OP\n");
    EXPECT_EQ(t.notes.size(), 1u) << model;  // the dropped temperature
    const BatchResult r =
        RunPlan(t, Cat({Probe("a", "i(vd1)"), Probe("b", "i(vd2)"), Probe("off", "i(vd3)")}),
                {"show m1 : vds vgs vbs"});
    EXPECT_FALSE(r.HasError()) << model << "\n" << r.output;
    EXPECT_NEAR(Shown(r.output, "vds"), 1.0, 1e-9) << model << "\n" << r.output;
    EXPECT_NEAR(Shown(r.output, "vgs"), 1.5, 1e-9) << model;
    EXPECT_NEAR(r.Value("b") / r.Value("a"), 2.0, 1e-3) << model;
    EXPECT_LT(r.Value("off"), r.Value("a") * 0.05) << model;  // gate at 0 V: off
  }
}

// BSIM4 (levels 14 and 54) and the SOI level 10 run as written; the transistor conducts.
TEST(DialectElementForms, ModernMosfetLevelsRunAsWritten) {
  for (const char* card : {".model MMOD NMOS  level = 14  version = 4.8",
                           ".model MMOD NMOS  level = 54", ".model MMOD NMOS  level = 10"}) {
    const std::string m = std::string(card).find("= 10") != std::string::npos ? "M1 2 3 0 0 4 MMOD"
                                                                              : "M1 2 3 0 0 MMOD";
    const Translation t = TranslateDeck("title\nV1 1 0  5\nR1 1 2 1k\nV3 3 0 2\n" + m +
                                        " l = 1u w = 10u\n" + card + "\n.OP \n");
    EXPECT_TRUE(t.errors.empty()) << card;
    const BatchResult r = RunPlan(t, Probe("v", "v(2)"));
    EXPECT_FALSE(r.HasError()) << card << "\n" << r.output;
    EXPECT_GT(r.Value("v"), 0.0) << card;
    EXPECT_LT(r.Value("v"), 4.9) << card;
  }
}

// ---- Transmission lines ----

TEST(DialectElementForms, LossyLinesCarryTheirDcResistance) {
  // Lossy line (model type word T): 50 ohm through 0.1 ohm into 50 ohm, driven from 50 ohm.
  Translation t = TranslateDeck(
      "t\nV1 1 0 5\nR1 1 2 50\nO1 2 0 3 0 LMOD\nR3 3 0 50\n.model LMOD T r = 0.1 l = 250n c = "
      "100p len = 1\n"
      ".tran 1n 200n\n");
  BatchResult r = RunPlan(t, Probe("v", "v(3)[length(v(3))-1]"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v"), 5.0 * 50 / 100.1, 2e-3) << r.output;
  // RC line (type word U): 1 ohm in all between two 1 k resistors.
  t = TranslateDeck(
      "t\nV1 1 0 5\nR1 1 2 1k\nU1 2 3 0 UMOD l = 1m n = 10\nR3 3 0 1k\n.model UMOD U rperl = 1k "
      "cperl = 1p\n.tran 1n 100n\n");
  r = RunPlan(t, Probe("v", "v(3)[length(v(3))-1]"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v"), 5.0 * 1000 / 2001, 1e-4) << r.output;
}

// A matched lossless line delays a step by td: the far end reaches half the step at td.
TEST(DialectElementForms, LosslessLineDelaysByItsTd) {
  const struct {
    const char* lines;
    double rs, td;
  } cases[] = {
      {"T1 a 0 b 0 z0 = 50 td = 1n\n", 50, 1e-9},
      {"TDELAY1 a 0 b 0 ZO=1K  TD=5.000000e-04\n", 1000, 5e-4},
      {"T1 a 0 b 0 model_tra\n.model model_tra TRA z0 = 50 td = 1n\n", 50, 1e-9},
  };
  for (const auto& c : cases) {
    const std::string rs = Num(c.rs), tr = Num(c.td / 1000);
    const Translation t = TranslateDeck("t\nV1 s 0 PULSE(0 1 0 " + tr + " " + tr +
                                        " 1 2)\nRs s a " + rs + "\n" + c.lines + "Rl b 0 " + rs +
                                        "\n.tran " + Num(c.td / 100) + " " + Num(c.td * 3) + "\n");
    EXPECT_TRUE(t.errors.empty()) << c.lines;
    const BatchResult r =
        RunPlan(t, Cat({Meas("d", "when v(b)=0.25 rise=1"), Probe("end", "v(b)[length(v(b))-1]")}));
    EXPECT_FALSE(r.HasError()) << c.lines << "\n" << r.output;
    EXPECT_NEAR(r.Value("d"), c.td * 1.0005, c.td * 0.01) << c.lines << "\n" << r.output;
    EXPECT_NEAR(r.Value("end"), 0.5, 1e-3) << c.lines;
  }
}

// ---- Controlled and arbitrary sources ----

// 1 mA through VAM1 and 0.5 V at node a drive each source into a 1 k load.
TEST(DialectElementForms, LinearControlledSourcesGiveTheirGain) {
  const struct {
    const char* line;
    double v;
  } cases[] = {
      {"E1 3 0 a 0 10", 10 * 0.5},    {"G1 0 3 a 0 1m", 1e-3 * 0.5 * 1e3},
      {"F1 3 0 VAM1 2", -2e-3 * 1e3},  // the current leaves node 3
      {"H1 3 0 VAM1 1k", 1e3 * 1e-3}, {"E1 3 0 a 0 1.000000e+001", 10 * 0.5},
  };
  for (const auto& c : cases) {
    const Translation t =
        TranslateDeck(std::string("t\nV1 1 0 1\nVAM1 1 2 0\nR2 2 a 500\nR4 a 0 500\n") + c.line +
                      "\nR3 3 0 1k\n.op\n");
    EXPECT_TRUE(t.errors.empty()) << c.line;
    const BatchResult r = RunPlan(t, Probe("v", "v(3)"));
    EXPECT_FALSE(r.HasError()) << c.line << "\n" << r.output;
    EXPECT_NEAR(r.Value("v"), c.v, 1e-6) << c.line << "\n" << r.output;
  }
}

TEST(DialectElementForms, ArbitrarySourcesReadNodeVoltagesAndCurrents) {
  // v(2) = 0.5 V; 1 mA through V1 (ngspice counts it negative); 0.5 mA through R1 and VB.
  const struct {
    const char* line;
    double v;
  } cases[] = {
      {"B1 3 0 V = 2 * v(2)", 1.0},
      {"Bx 3 0 V = i(V1)*1000", -1.0},
      {"B1 3 0 V = i(R1)*1000", 0.5},
      {"B1 3 0  V = v(2) + v(1,2)", 1.0},
      {"BF1 0 3  I = -1.200000e-001+ I(VB) * 1", (-0.12 + 0.5e-3) * 1e3},
  };
  for (const auto& c : cases) {
    const Translation t = TranslateDeck(
        std::string("t\nV1 1 0 1\nR1 1 2 1k\nVB 2 4 0\nR2 4 0 1k\nVX 1 5 0\nR5 5 0 2k\n") + c.line +
        "\nR3 3 0 1k\n.op\n");
    const BatchResult r = RunPlan(t, Probe("v", "v(3)"));
    EXPECT_FALSE(r.HasError()) << c.line << "\n" << r.output;
    EXPECT_NEAR(r.Value("v"), c.v, 1e-6) << c.line << "\n" << r.output;
  }
}

TEST(DialectElementForms, MacroModelSourceContinuedOverLines) {
  const Translation t = TranslateDeck(
      "t\nV102 102 0 2\nV103 103 0 2\nBESUM1 101 0 V= \n+ - V(102) * 0.500000\n+ + V(103) * "
      "0.250000\n"
      "R101 101 0 1k\n.op\n");
  const BatchResult r = RunPlan(t, Probe("v", "v(101)"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v"), -1.0 + 0.5, 1e-9) << r.output;
}

// ---- Non-linear devices ----

TEST(DialectElementForms, NonLinearTablesInterpolateBetweenTheirPoints) {
  // 4 V through 1 k into a resistor of table (0,0) (1m,1) (2m,3): 1.667 mA, 2.333 V.
  Translation t = TranslateDeck(
      "t\nV1 1 0 4\nR1 1 2 1k\nR5 2 0 V = fit(I(R5), R5_table )\n.table R5_table \n+  order = "
      "2\n+ 0 0\n"
      "+ 1m 1\n+ 2m 3\n.OP\n");
  EXPECT_TRUE(t.errors.empty());
  BatchResult r = RunPlan(t, Probe("v", "v(2)"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v"), 1 + 2000 * (5.0 / 3000 - 1e-3), 1e-5) << r.output;
  // The same table as a conductor I = fit(V): 2 V gives 2.5 mA.
  t = TranslateDeck(
      "t\nV1 1 0 2\nR7 1 0 I = fit(V(1,0), G7_table)\n.table G7_table\n+ 0 0\n+ 1 1m\n+ 3 "
      "4m\n.OP\n");
  r = RunPlan(t, Probe("i", "-i(v1)"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("i"), 2.5e-3, 1e-8) << r.output;
  // An inductor of flux table (0,0) (1,1m) is 1 mH: L/R = 1 us through 1 k.
  t = TranslateDeck(
      "t\nV1 1 0 PULSE(0 1 0 1n 1n 1 2)\nR1 1 2 1k\nL5 2 0 Flux = fit(I(L5), L5_table )\n.table "
      "L5_table\n+ 0 0\n"
      "+ 1 1m\n.tran 10n 5u\n");
  EXPECT_TRUE(t.errors.empty());
  r = RunPlan(t, Meas("tau", "when v(2)=0.36788 fall=1"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("tau"), 1e-6, 5e-8) << r.output;
}

TEST(DialectElementForms, NonLinearEquationsOfCurrentAndNamedNodes) {
  // V = i^2 at 2 A: 4 V.
  Translation t = TranslateDeck("t\nI1 0 2 DC 2\nR5 2 0 V = i^2\n.op\n");
  BatchResult r = RunPlan(t, Probe("v", "v(2)"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v"), 4.0, 1e-6) << r.output;
  // A charge equation over a named node: 1 uF, tau 1 ms through 1 k.
  t = TranslateDeck(
      "t\nV1 in 0 PULSE(0 1 0 1n 1n 1 2)\nR1 in n2 1k\nC5 n2 0 Q = 1u*v(n2)\n.tran 10u 5m\n");
  r = RunPlan(t, Meas("tau", "when v(n2)=0.63212 rise=1"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("tau"), 1e-3, 2e-5) << r.output;
  // A floating capacitor's own voltage V(IVM1) is taken from its first node to its second: the
  // table holds positive voltages only.
  t = TranslateDeck(
      "t\nV1 1 0 PULSE(0 1 0 1n 1n 1 2)\nR1 1 2 1k\nC5 2 3 Q = fit(V(IVM1), C5_table )\nV3 3 0 0\n"
      ".table C5_table \n+ 0 0\n+ 10 10u\n.tran 10u 5m\n");
  r = RunPlan(t, Meas("tau", "when v(2)=0.63212 rise=1"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("tau"), 1e-3, 2e-5) << r.output;
}

// ---- Meters, defects, macro-model texts: plain SPICE, ngspice's own values ----

TEST(DialectElementForms, MetersAndSenseSourcesDoNotLoadTheCircuit) {
  const Translation t = TranslateDeck(
      "t\nV1 1 0 10\nR1 1 2 1k\nVAM1 2 3 0\nvW1 3 N4 0\nR2 N4 0 1k\nIVM1 3 0 0\n"
      "r1_NA1 3 0 1G\nV7 7 0 1\nV1__R1__R+  7  8 0\nV1__R2__R-  8  9 0\nR7 9 0 1k\n.op\n");
  const BatchResult r =
      RunPlan(t, Cat({Probe("am", "i(vam1)"), Probe("w", "i(vw1)"), Probe("v", "v(3)"),
                      Probe("va", "i(v1__r1__r+)"), Probe("vb", "i(v1__r2__r-)")}));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("am"), 10.0 / (1e3 + 1 / (1 / 1e3 + 1 / 1e9)), 1e-8)
      << r.output;  // the 1G port in parallel
  EXPECT_NEAR(r.Value("w"), r.Value("am"), 1e-9);
  EXPECT_NEAR(r.Value("v"), 5.0, 1e-4);
  EXPECT_NEAR(r.Value("va"), 1e-3, 1e-9);
  EXPECT_NEAR(r.Value("vb"), 1e-3, 1e-9);
}

TEST(DialectElementForms, PinDefectsShortOpenAndFix) {
  // A short of 1 milliohm, an open of 1e12 ohm, a pin fixed at 5 V through 1 milliohm.
  const Translation t = TranslateDeck(
      "t\nV1 a 0 1\nRshort_U1_2 a c 1m\nRc c 0 1k\nV2 b_O 0 1\nRopen_U1_1 b_O b 1e12\nRb b 0 1k\n"
      "Rfixed_U1_3 d_f d 1m\nVfixed_U1_3 d_f 0 5.000000e+000\nRd d 0 1k\n.op\n");
  const BatchResult r = RunPlan(
      t, Cat({Probe("c", "v(c)"), Probe("b", "v(b)"), Probe("d", "v(d)"), Probe("o", "v(b_o)")}));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("c"), 1.0, 1e-5) << r.output;
  EXPECT_NEAR(r.Value("b"), 0.0, 1e-8);
  EXPECT_NEAR(r.Value("d"), 5.0, 1e-4);
  EXPECT_NEAR(r.Value("o"), 1.0, 1e-9);
}

TEST(DialectElementForms, SubcircuitsNamedAndNestedAsTheProgramWritesThem) {
  // An op-amp macro of gain 1e5 (names with "/" and "+") in an inverting amplifier of gain -10.
  const std::string amp = ".SubCkt U1_LM741 inp inm out vp vm\nEOP out 0 inp inm 1e5\n.ends\n";
  for (const char* name : {"XU1", "XU1/A", "XU1+2"}) {
    const Translation t =
        TranslateDeck("t\nV1 in 0 0.1\nR1 in inm 1k\nR2 inm out 10k\n" + std::string(name) +
                      " 0 inm out vp vm U1_LM741\nVP vp 0 15\nVM vm 0 -15\n" + amp + ".op\n");
    const BatchResult r = RunPlan(t, Probe("v", "v(out)"));
    EXPECT_FALSE(r.HasError()) << name << "\n" << r.output;
    EXPECT_NEAR(r.Value("v"), -1.0 / (1 + 11 / 1e5), 1e-5) << name;
  }
  // A definition nested in another, closed with and without its name.
  const Translation t = TranslateDeck(
      "t\nV1 1 0 1\nX1 1 0 Z1_zffm\n.SUBCKT Z1_zffm 1 2\n.SUBCKT DINT 10 50\nr1 10 50  "
      "2.000000000000e+003\n"
      ".ENDS DINT\nXD 1 m DINT\nR2 m 2 2k\n.ends\n.op\n");
  const BatchResult r = RunPlan(t, Cat({Probe("i", "i(v1)"), Probe("m", "v(x1.m)")}));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("i"), -0.25e-3, 1e-9) << r.output;
  EXPECT_NEAR(r.Value("m"), 0.5, 1e-6);
}

TEST(DialectElementForms, MacroModelLinesKeepTheirSpiceMeaning) {
  // The op-amp output stage: EOP of gain -100MEG with ROP 100MEG to ground, in an inverting
  // amplifier of gain -10; DC= sources; a diode of emission coefficient .001 is almost ideal.
  Translation t = TranslateDeck(
      "t\nV1 104 0 DC=10\nR1 104 998 1k\nR2 998 108 10k\nROP 998 0 100MEG\nEOP 108 0 998 0 "
      "-100MEG\n"
      "VTEST 2 0 DC=0 AC=0\nV5 5 0 1\nR5 5 6 1k\nD1 6 0 DX\n.MODEL DX D(N=.001)\n.op\n");
  BatchResult r =
      RunPlan(t, Cat({Probe("out", "v(108)"), Probe("in", "v(104)"), Probe("d", "v(6)")}));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("in"), 10.0, 1e-9) << r.output;
  EXPECT_NEAR(r.Value("out"), -100.0, 1e-3);
  EXPECT_GT(r.Value("d"), 0.0);
  EXPECT_LT(r.Value("d"), 1e-3);
  // 1T into 10F (femto): tau = 10 ms.
  t = TranslateDeck("t\nV1 3 0 PULSE(0 1 0 1u 1u 1 2)\nR1 3 4 1T\nC1 4 0 10F\n.tran 100u 30m\n");
  r = RunPlan(t, Meas("tau", "when v(4)=0.63212 rise=1"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("tau"), 10e-3, 2e-4) << r.output;
}

// ---- Numbers ----

// Value texts of the program's writers and readers as ngspice computes them (one circuit, each
// element on a node of its own).
TEST(DialectNumberForms, ValueTextsKeepTheProgramsMeaning) {
  const struct {
    const char* line;
    const char* quantity;
    double value;
  } cases[] = {
      {"R1 1 0 1.000000e+003", "@r1[resistance]", 1e3},
      {"R2 2 0 1.000E-005", "@r2[resistance]", 1e-5},
      {"r3 3 0  2.000000000000e+003", "@r3[resistance]", 2e3},
      {"R4 4 0 1Meg", "@r4[resistance]", 1e6},
      {"R5 5 0 2.2Meg", "@r5[resistance]", 2.2e6},
      {"R6 6 0 5Megohm", "@r6[resistance]", 5e6},
      {"R7 7 0 100MEG", "@r7[resistance]", 1e8},
      {"R8 8 0 1T", "@r8[resistance]", 1e12},
      {"r1_NA1 9 0 1G", "@r1_na1[resistance]", 1e9},
      {"R10 10 0 47E-1K", "@r10[resistance]", 4.7e3},
      {"R11 11 0 1e3K", "@r11[resistance]", 1e6},
      {"R12 12 0 1k5", "@r12[resistance]", 1e3},
      {"R13 13 0 1M", "@r13[resistance]", 1e6},
      {"R14 14 0 5Mohm", "@r14[resistance]", 5e6},
      {"R15 15 0 1m", "@r15[resistance]", 1e-3},
      {"R16 16 0 1mil", "@r16[resistance]", 25.4e-6},
      {"R17 17 0 1d-3", "@r17[resistance]", 1e-3},
      {"R18 18 0 1,5k", "@r18[resistance]", 1.5e3},
      {"C1 21 0 10F", "@c1[capacitance]", 1e-14},
      {"CNE 22 0 1GF", "@cne[capacitance]", 1e9},
      {"C3 23 0 1uF", "@c3[capacitance]", 1e-6},
      {"C4 24 0 4,7u", "@c4[capacitance]", 4.7e-6},
      {"L1 31 0 1M", "@l1[inductance]", 1e6},
      {"L2 32 0 2,2m", "@l2[inductance]", 2.2e-3},
      {"V1 41 0 DC 1.000000e+000 ", "@v1[dc]", 1},
      {"V2 42 0 5.000000e-004", "@v2[dc]", 5e-4},
      {"V3 43 0 1D3", "@v3[dc]", 1e3},
  };
  std::string deck = "t\n";
  std::vector<std::string> probes;
  for (size_t k = 0; k < std::size(cases); ++k) {
    deck += std::string(cases[k].line) + "\n";
    const std::vector<std::string> p = Probe("q" + std::to_string(k), cases[k].quantity);
    probes.insert(probes.end(), p.begin(), p.end());
  }
  deck += "RV 41 0 1k\nVS 1 0 1\n.op\n";
  const Translation t = TranslateDeck(deck);
  EXPECT_TRUE(t.errors.empty());
  const BatchResult r = RunPlan(t, probes);
  EXPECT_FALSE(r.HasError()) << r.output;
  for (size_t k = 0; k < std::size(cases); ++k)
    EXPECT_NEAR(r.Value("q" + std::to_string(k)), cases[k].value, cases[k].value * 1e-5)
        << cases[k].line << "\n"
        << r.output;
}

// The texts the program stores without parsing (subcircuit text, code-model vectors) are read
// with its own M (mega) too.
TEST(DialectNumberForms, StoredTextsReadAnUpperCaseMAsMega) {
  Translation t =
      TranslateDeck("t\nV1 1 0 1\nX1 1 0 blk\n.subckt blk a b\nR1 a b 1M\n.ends\n.op\n");
  BatchResult r = RunPlan(t, Probe("i", "i(v1)"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("i"), -1e-6, 1e-11) << r.output;
  t = TranslateDeck(
      "t\nV1 1 0 0.5M\nA1 1 2 pwl1\n.model pwl1 pwl x_array = [0 1M] y_array = [0 2]\nR2 2 0 "
      "1k\n.op\n");
  r = RunPlan(t, Probe("v", "v(2)"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v"), 1.0, 1e-6) << r.output;
}

TEST(DialectNumberForms, DecimalCommaInASourceValue) {
  const Translation t = TranslateDeck("t\nV1 1 0 DC 1,5\nR1 1 0 1k\n.op\n");
  const BatchResult r = RunPlan(t, Probe("v", "v(1)"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v"), 1.5, 1e-9) << r.output;
}

// Generators print inf/nan for degenerate parameters: the line is refused with a message and the
// rest of the circuit runs (ngspice would not recover).
void ExpectNonFiniteRefused(const std::string& lines, const std::string& bad) {
  const Translation t = TranslateDeck("t\nV1 1 0 1\n" + lines + "R9 1 0 1k\n.op\n");
  EXPECT_FALSE(t.errors.empty()) << lines;
  EXPECT_FALSE(AnyDeckLineContains(t, bad)) << lines;
  const BatchResult r = RunPlan(t, Probe("i", "i(v1)"));
  EXPECT_EQ(r.output.find("fatal error"), std::string::npos) << lines << "\n" << r.output;
  EXPECT_NEAR(r.Value("i"), -1e-3, 1e-6) << lines << "\n" << r.output;  // R9 still runs
}

TEST(DialectNumberForms, NonFiniteValuesOfElementLinesAreRefused) {
  ExpectNonFiniteRefused("R1 1 0 1.#INF00e+000\n", "#INF");
  ExpectNonFiniteRefused("R1 1 0 -1.#IND00e+000\n", "#IND");
  ExpectNonFiniteRefused("R1 1 0 nan\n", "nan");
  ExpectNonFiniteRefused("E1 2 0 1 0 inf\nR2 2 0 1k\n", "inf");
  // A breakpoint source of the piecewise-linear macro-model.
  ExpectNonFiniteRefused("X1 1 0 pwlm\n.subckt pwlm a b\nR3 a c 1k\nV3 c b nan\n.ends\n", "nan");
}

TEST(DialectNumberForms, NonFiniteValuesOfArbitrarySourcesAreRefused) {
  // The Schmitt trigger's summing source with equal output levels; the PLL's with SWAmp = 0.
  ExpectNonFiniteRefused(
      "V100 100 0 0\nV4 4 0 0\nBE1 3 0 V=1.500000e+007 + -1e7 * V(100) + inf * V(4)\nR3 3 0 1k\n",
      "inf");
  ExpectNonFiniteRefused("V110 110 0 0\nBE5 113 0 V = -nan * V(110)\nR113 113 0 1k\n", "nan");
}

TEST(DialectNumberForms, NonFiniteValuesOfModelCardsAreRefused) {
  ExpectNonFiniteRefused("D1 1 2 DM\nR2 2 0 1k\n.model DM D is = 1e-14 n = nan\n", "nan");
  ExpectNonFiniteRefused("A1 1 2 amp\n.model amp gain gain = inf\nR2 2 0 1k\n", "inf");
}

// ---- Independent sources ----

// Each source drives a 1 k load of its own; the value at the given time of one transient.
TEST(DialectElementForms, IndependentSourceWaveformsAtAGivenTime) {
  const struct {
    const char* source;
    const char* node;
    const char* at;
    double v;
  } cases[] = {
      {"V1 1 0  1", "1", "0.3m", 1.0},
      {"V2 2 0 PULSE( 0 1 0 1u 1u 1 2)", "2", "0.5u", 0.5},
      {"V3 3 0 SIN(0 1 1k)", "3", "0.25m", 1.0},
      {"vinst 4 0 sin (0.000e+00 1.000e+00 1.000e+03)", "4", "0.75m", -1.0},
      {"V5 5 0 EXP(0 1 0 1m 10m 1m)", "5", "1m", 1 - std::exp(-1.0)},
      {"V6 6 0 SFFM(0 1 1k 2 100)", "6", "0.25m",
       std::sin(M_PI / 2 + 2 * std::sin(2 * M_PI * 100 * 0.25e-3))},
      {"V7 7 0 PWL ( 0 0 1m 5\n+ 2m 0)", "7", "1.5m", 2.5},
      {"V8 8 0 PWL ( 0 0 1m 5\n+ + 2m 0)", "8", "1.5m", 2.5},
      {"V9 9 0 DC 1 AC 1 90 SIN(0 2 1k)", "9", "0.25m", 2.0},
      {"vplusinst 10 1_0 1.500e+01\nV0 1_0 0 1", "10", "0.1m", 16.0},
      {"I1 0 11 PULSE( 0 1m 0 1u 1u 1 2)", "11", "0.5m", 1.0},
      {"VSweepSource 12 0 sin(0.000000 1.000000 250.000000 )", "12", "1m", 1.0},
  };
  std::string deck = "t\n";
  std::vector<std::string> probes;
  for (size_t k = 0; k < std::size(cases); ++k) {
    deck +=
        std::string(cases[k].source) + "\nRL" + std::to_string(k) + " " + cases[k].node + " 0 1k\n";
    const std::vector<std::string> m = Meas(
        "v" + std::to_string(k), std::string("find v(") + cases[k].node + ") at=" + cases[k].at);
    probes.insert(probes.end(), m.begin(), m.end());
  }
  const Translation t = TranslateDeck(deck + ".tran 1u 2m\n");
  const BatchResult r = RunPlan(t, probes);
  EXPECT_FALSE(r.HasError()) << r.output;
  for (size_t k = 0; k < std::size(cases); ++k)
    EXPECT_NEAR(r.Value("v" + std::to_string(k)), cases[k].v, 2e-3) << cases[k].source << "\n"
                                                                    << r.output;
}

TEST(DialectElementForms, SmallSignalSourcesOfAcDecks) {
  const struct {
    const char* source;
    double re, im;
  } cases[] = {
      {"V1 1 0 DC 0 AC 1 90", 0, 1},
      {"VSweepSource1 1 0 0 AC 1.000000", 1, 0},
      {"VTEST 1 0 DC=0 AC=0", 0, 0},
      {"I1 1  0 DC 0  AC 1 ", -1e3, 0},  // pulls 1 A out of the 1 k node
      {"V1 1 0 DC 0 AC 2 DISTOF1 1 0 DISTOF2 0.5 90", 2, 0},
  };
  for (const auto& c : cases) {
    const Translation t =
        TranslateDeck(std::string("t\n") + c.source + "\nR1 1 0 1k\n.ac lin 1 1k 1k\n");
    const BatchResult r = RunPlan(t, Cat({Probe("re", "real(v(1))"), Probe("im", "imag(v(1))")}));
    EXPECT_FALSE(r.HasError()) << c.source << "\n" << r.output;
    EXPECT_NEAR(r.Value("re"), c.re, 1e-9) << c.source << "\n" << r.output;
    EXPECT_NEAR(r.Value("im"), c.im, 1e-9) << c.source;
  }
}

// ---- Code models ----

TEST(DialectModelCards, CodeModelNodeFieldsVectorsDifferentialAndNull) {
  // Differential input and output of a gain block.
  Translation t = TranslateDeck(
      "t\nV1 1 0 0.5\nA1 %vd(1 0) %vd( 2 0) gainmod\n.model gainmod gain  gain = 2.000000e+000  "
      "in_offset = 0 \n"
      "R2 2 0 1k\n.OP\n");
  BatchResult r = RunPlan(t, Probe("v", "v(2)"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v"), 1.0, 1e-9) << r.output;
  // A gate on a vector of inputs, and a flip-flop with its set, reset and inverted output left
  // open.
  const std::string bridges =
      "A_AD [ 1 2 ] [ d1 d2 ] adc1\n.model adc1 adc_bridge in_low = 1 in_high = 4\n"
      "A_DA [ d3 dq ] [ 3 4 ] dac1\n.model dac1 dac_bridge out_low = 0 out_high = 5\nR3 3 0 1k\nR4 "
      "4 0 1k\n"
      "A3 [ d1  d2 ] d3 and1\n.model and1 d_and\nAdff d1 dclk null null dq null dff1\n.model dff1 "
      "d_dff\n"
      "Vc c 0 PULSE(0 5 50n 1n 1n 1 2)\nA_CK [ c ] [ dclk ] adc1\n.tran 1n 100n\n";
  for (const char* v2 : {"5", "0"}) {
    t = TranslateDeck(std::string("t\nV1 1 0 5\nV2 2 0 ") + v2 + "\n" + bridges);
    r = RunPlan(t, Cat({Probe("and", "v(3)[length(v(3))-1]"), Probe("q0", "v(4)[10]"),
                        Probe("q", "v(4)[length(v(4))-1]")}));
    EXPECT_FALSE(r.HasError()) << r.output;
    EXPECT_NEAR(r.Value("and"), std::string(v2) == "5" ? 5.0 : 0.0, 1e-6) << v2 << "\n" << r.output;
    EXPECT_NEAR(r.Value("q0"), 0.0, 1e-6) << r.output;  // before the clock edge
    EXPECT_NEAR(r.Value("q"), 5.0, 1e-6);               // the data bit after it
  }
}

TEST(DialectModelCards, BridgesWithNumericDigitalNodes) {
  // Given values are kept when others of the same card are empty.
  const Translation t = TranslateDeck(
      "t\nV1 1 0 5\nV2 2 0 0\nA_ADconverterAuto [ 1 2] [12 13 ] adConverter\n"
      ".model adConverter adc_bridge  in_low = .5 in_high = 4.5 rise_delay = 1n fall_delay = 1n\n"
      "A_DAconverterAuto [12 13 ] [ 5 6] daConverter\n"
      ".model daConverter dac_bridge  out_low = 0 out_high = 3.3 out_undef =  t_rise = \n"
      "R5 5 0 1k\nR6 6 0 1k\n.tran 1n 50n\n");
  EXPECT_TRUE(t.errors.empty());
  const BatchResult r =
      RunPlan(t, Cat({Probe("a", "v(5)[length(v(5))-1]"), Probe("b", "v(6)[length(v(6))-1]")}));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("a"), 3.3, 1e-6) << r.output;
  EXPECT_NEAR(r.Value("b"), 0.0, 1e-6);
}

TEST(DialectModelCards, CodeModelVectorsOverContinuationLines) {
  // y = 2 x between the points: 0.5 V in, 1 V out; the three-point table gives 3 V at 1.5 V.
  const struct {
    const char* input;
    const char* card;
    double out;
  } cases[] = {
      {"0.5", ".model pwl1 pwl  x_array = [0 1 ]\n+ y_array = [0 2 ] \n", 1.0},
      {"0.5", ".model pwl1 pwl  x_array = [0 1 ]\n+ y_array = [0 2 ] \n+ fraction = true\n", 1.0},
      {"1.5", ".model pwl1 pwl x_array = [0\n+ 1 2 ] y_array = [ 0 2\n+ 4 ]\n", 3.0},
      {"1.5", ".model pwl1 pwl (x_array = [0 1 2] y_array = [0 2 4])\n", 3.0},
  };
  for (const auto& c : cases) {
    const Translation t = TranslateDeck(std::string("t\nV1 1 0 ") + c.input + "\nA1 1 2 pwl1\n" +
                                        c.card + "R2 2 0 1k\n.OP \n");
    EXPECT_TRUE(t.errors.empty()) << c.card;
    const BatchResult r = RunPlan(t, Probe("v", "v(2)"));
    EXPECT_FALSE(r.HasError()) << c.card << "\n" << r.output;
    EXPECT_NEAR(r.Value("v"), c.out, 1e-6) << c.card << "\n" << r.output;
  }
}

// A clock "0 0 <period> 1 <width> 0": low, then high for the width at the end of every period.
TEST(DialectModelCards, DigitalClockSourceHasItsPeriodAndWidth) {
  const Translation t = TranslateDeck(
      "t\nAK1 [ dk ] K1_model\n.model K1_model digital_source input = \"0 0 100n 1 25n 0\"\n"
      "A2 [ dk ] [ 5 ] dac1\n.model dac1 dac_bridge out_low = 0 out_high = 5\nR5 5 0 1k\n.tran "
      "1n 400n\n");
  EXPECT_TRUE(t.errors.empty());
  const BatchResult r =
      RunPlan(t, Cat({Meas("r1", "when v(5)=2.5 rise=1"), Meas("f1", "when v(5)=2.5 fall=1"),
                      Meas("r2", "when v(5)=2.5 rise=2")}));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("r2") - r.Value("r1"), 100e-9, 2e-9) << r.output;
  EXPECT_NEAR(r.Value("f1") - r.Value("r1"), 25e-9, 2e-9) << r.output;
  // It starts low and rises at the period less the width, as the control's own clock does.
  EXPECT_NEAR(r.Value("r1"), 75e-9, 2e-9) << r.output;
}

// ---- Process model cards ----

// A diode at 0.6 V carries is * (exp(v / vt) - 1) whatever the card's layout.
TEST(DialectModelCards, ProcessModelLayouts) {
  const double vt = 1.380649e-23 * 300.15 / 1.602176634e-19;
  const double expected = 1e-12 * (std::exp(0.6 / vt) - 1);
  for (const char* card :
       {".model DM D  is = 1e-12  n = 1 ", ".MODEL DM D (AF=1 KF=6.400000e-019 IS=1e-12)",
        ".model DM D  level = 1\n+ is = 1e-12\n+ n = 1", ".model DM d(is=1e-12 rs=0)",
        ".MODEL DM D IS = 1.000000e-012 dev/1 5% /uniform lot 10%"}) {
    const Translation t =
        TranslateDeck(std::string("t\nV1 1 0 0.6\nD1 1 0 DM\n") + card + "\n.OP\n");
    const BatchResult r = RunPlan(t, Probe("i", "-i(v1)"));
    EXPECT_FALSE(r.HasError()) << card << "\n" << r.output;
    EXPECT_NEAR(r.Value("i"), expected, expected * 1e-3) << card << "\n" << r.output;
  }
  // A bipolar card continued over lines: 10 uA into the base, bf = 100.
  const Translation t = TranslateDeck(
      "t\nVc 1 0 5\nIb 0 b 10u\nQ1 1 b 0 QMOD\n.model QMOD NPN  bf = 100 is = 1e-15\n+ rc = 1  "
      "rb = 10\n.OP \n");
  const BatchResult r = RunPlan(t, Probe("ic", "-i(vc)"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("ic"), 1e-3, 1e-8) << r.output;
}

TEST(DialectModelCards, FirstOfTwoCardsOfTheSameNameApplies) {
  // As in ngspice itself: is = 1e-14 of the first card.
  const double vt = 1.380649e-23 * 300.15 / 1.602176634e-19;
  const double expected = 1e-14 * (std::exp(0.6 / vt) - 1);
  const Translation t =
      TranslateDeck("t\nV1 1 0 0.6\nD1 1 0 DM\n.model DM D is=1e-14\n.model DM D is=1e-10\n.OP\n");
  const BatchResult r = RunPlan(t, Probe("i", "-i(v1)"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("i"), expected, expected * 1e-3) << r.output;
}

// A model the program could not write: the circuit does not run and the user is told.
TEST(DialectModelCards, ModelCardWrittenAsError) {
  const Translation t = TranslateDeck("title\nV1 1 0 1\nR1 1 0 1k\nD1 1 0 DM\nERROR\n.OP\n.end\n");
  const BatchResult r = RunPlan(t, Probe("i", "i(v1)"));
  EXPECT_TRUE(!t.errors.empty() || r.HasError()) << r.output;
  EXPECT_EQ(r.Count("i"), 0u);
}

// ---- Analyses ----

TEST(DialectAnalysisForms, OpenEndedTransientRunsUntilStopped) {
  const struct {
    const char* line;
    double first;  // the first time point kept
  } cases[] = {
      {".TRAN  1e-3 -1 -1 1.000E-05", 0.0},  // instrument run
      {".TRAN 1.000E-05 -1 2.000000e-003 1.000E-05",
       2e-3},  // the frequency plotter's, from 2 periods on
  };
  for (const auto& c : cases) {
    const Translation t =
        TranslateDeck(std::string("t\nV1 1 0 SIN(0 1 1k)\nR1 1 2 1k\nC1 2 0 1u\n") + c.line + "\n");
    ASSERT_EQ(t.runs.size(), 1u) << c.line;
    // The program stops the run; here a stop condition at 5 ms does.
    const BatchResult r = RunBatch(
        t.lines, Cat({{"stop when time > 5m"},
                      PlanCommands(t, {}),
                      Probe("a", "time[0]"),
                      Probe("b", "time[length(time)-1]"),
                      Probe("dt", "vecmax(time[1,length(time)-1]-time[0,length(time)-2])")}));
    EXPECT_EQ(r.output.find("TSTOP is invalid"), std::string::npos) << c.line << "\n" << r.output;
    EXPECT_NEAR(r.Value("a"), c.first, 1e-5) << c.line << "\n" << r.output;
    EXPECT_NEAR(r.Value("b"), 5e-3, 1e-5) << c.line;
    EXPECT_LE(r.Value("dt"), 1e-5 * (1 + 1e-3)) << c.line;
  }
}

TEST(DialectAnalysisForms, InitialConditionsAndNodeSets) {
  // uic with .IC: the capacitor starts at 0.5 V and the source's sine at 0.
  for (const char* ic : {".IC  V(out)= 0.5   V(in)= 0 ", ".IC V(out)=0.5", ".IC  V(out) = 0.5 "}) {
    const Translation t = TranslateDeck(
        std::string("t\nV1 in 0 DC 1 AC 1 SIN(0 1 1k)\nR1 in out 1k\nC1 out 0 1u\nR2 out 0 10k\n"
                    ".TRAN  10u 1m 0 1u uic\n") +
        ic + "\n");
    const BatchResult r = RunPlan(t, Cat({Probe("out", "v(out)[0]"), Probe("in", "v(in)[0]")}));
    EXPECT_FALSE(r.HasError()) << ic << "\n" << r.output;
    EXPECT_NEAR(r.Value("out"), 0.5, 1e-3) << ic << "\n" << r.output;
    EXPECT_NEAR(r.Value("in"), 0.0, 1e-3) << ic;
  }
  // A node set is a first guess only: the operating point is the divider's.
  const Translation t = TranslateDeck(
      "t\nV1 in 0 DC 1 AC 1 SIN(0 1 1k)\nR1 in out 1k\nC1 out 0 1u\nR2 out 0 10k\n.OP \n"
      ".NODESET  V(out)= 0.5 \n");
  const BatchResult r = RunPlan(t, Probe("out", "v(out)"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("out"), 10.0 / 11, 1e-6) << r.output;
}

// RC low pass of 1 k and 1 uF; the k-th frequency of each sweep and the gain there.
TEST(DialectAnalysisForms, AcSweepTypes) {
  const struct {
    const char* line;
    int k;
    double f;
  } cases[] = {
      {".AC dec  20  1k  1meg", 20, 1e4},    {".AC Dec 10 10 1k", 10, 100},
      {".AC lin 10 100 1k", 1, 200},         {".AC Oct 2 100 800", 2, 200},
      {".AC dec  20  1,5k  15k", 20, 1.5e4},
  };
  for (const auto& c : cases) {
    const Translation t = TranslateDeck(
        std::string("t\nV1 in 0 DC 0 AC 1\nR1 in out 1k\nC1 out 0 1u\n") + c.line + "\n");
    const std::string k = std::to_string(c.k);
    const BatchResult r = RunPlan(
        t, Cat({Probe("f", "real(frequency[" + k + "])"), Probe("g", "mag(v(out)[" + k + "])")}));
    EXPECT_FALSE(r.HasError()) << c.line << "\n" << r.output;
    EXPECT_NEAR(r.Value("f"), c.f, c.f * 1e-5) << c.line << "\n" << r.output;
    const double wrc = 2 * M_PI * c.f * 1e-3;
    EXPECT_NEAR(r.Value("g"), 1 / std::sqrt(1 + wrc * wrc), 1e-5) << c.line;
  }
}

// 1 V over a divider of R1 into 1 k: one point per step, the values at both ends.
TEST(DialectAnalysisForms, NativeDcSweeps) {
  const struct {
    const char* line;
    int points;
    double first, last;
  } cases[] = {
      {".dc V1 0 5 .1 ", 51, 0.0, 2.5},
      {".dc V1.dc 0 5 .1 ", 51, 0.0, 2.5},
      {".dc V1 0 2,5 0,5", 6, 0.0, 1.25},
      {".dc R1 1k 10k 1k", 10, 0.5, 1.0 / 11},
      {".dc R1.resistance 1k 10k 1k ", 10, 0.5, 1.0 / 11},
      {".*QV*DC  R1.resistance 1k 10k 1k", 10, 0.5, 1.0 / 11},
  };
  for (const auto& c : cases) {
    const Translation t =
        TranslateDeck(std::string("t\nV1 in 0 1\nR1 in out 1k\nR2 out 0 1k\n") + c.line + "\n");
    EXPECT_TRUE(t.errors.empty()) << c.line;
    const BatchResult r = RunPlan(t, Cat({Probe("n", "length(v(out))"), Probe("a", "v(out)[0]"),
                                          Probe("b", "v(out)[length(v(out))-1]")}));
    EXPECT_FALSE(r.HasError()) << c.line << "\n" << r.output;
    EXPECT_NEAR(r.Value("n"), c.points, 0.1) << c.line << "\n" << r.output;
    EXPECT_NEAR(r.Value("a"), c.first, 1e-6) << c.line;
    EXPECT_NEAR(r.Value("b"), c.last, 1e-6) << c.line;
  }
}

TEST(DialectAnalysisForms, TemperatureSweeps) {
  // A diode's forward voltage falls by about 2 mV per degree.
  const std::string diode = "t\nV1 1 0 5\nR1 1 2 1k\nD1 2 0 DM\n.model DM D is=1e-14\n";
  const BatchResult sweep =
      RunPlan(TranslateDeck(diode + ".dc temperature 0 100 10 \n"),
              Cat({Probe("n", "length(v(2))"), Probe("t", "\"temp-sweep\"[10]"),
                   Probe("a", "v(2)[0]"), Probe("b", "v(2)[10]")}));
  EXPECT_FALSE(sweep.HasError()) << sweep.output;
  EXPECT_NEAR(sweep.Value("n"), 11, 0.1) << sweep.output;
  EXPECT_NEAR(sweep.Value("t"), 100, 1e-9);
  EXPECT_GT(sweep.Value("a") - sweep.Value("b"), 0.1);
  EXPECT_LT(sweep.Value("a") - sweep.Value("b"), 0.3);
  // The same temperature as an option gives the same voltage.
  const BatchResult at100 = RunPlan(
      TranslateDeck("t\n.options temp = 100\n" + diode.substr(2) + ".op\n"), Probe("v", "v(2)"));
  EXPECT_NEAR(at100.Value("v"), sweep.Value("b"), 1e-5) << at100.output;
  // Temperature as the second level of a source sweep: 6 x 3 points.
  const BatchResult two =
      RunPlan(TranslateDeck(diode + ".dc V1 0 5 1 temperature 0 100 50\n"),
              Cat({Probe("n", "length(v(2))"), Probe("c", "v(2)[5]"), Probe("d", "v(2)[17]")}));
  EXPECT_FALSE(two.HasError()) << two.output;
  EXPECT_NEAR(two.Value("n"), 18, 0.1) << two.output;
  EXPECT_NEAR(two.Value("c"), sweep.Value("a"), 1e-3);  // 5 V at 0 degrees
  EXPECT_NEAR(two.Value("d"), sweep.Value("b"), 1e-3);  // 5 V at 100 degrees
}

TEST(DialectAnalysisForms, TwoLevelSourceSweep) {
  // out = (v1 + v2) / 2; the first source runs fastest.
  const Translation t =
      TranslateDeck("t\nV1 1 0 0\nV2 2 0 0\nR1 1 out 1k\nR2 2 out 1k\n.dc V1 0 5 1 V2 0 1 .5 \n");
  const BatchResult r = RunPlan(
      t, Cat({Probe("n", "length(v(out))"), Probe("a", "v(out)[7]"), Probe("b", "v(out)[17]")}));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("n"), 18, 0.1) << r.output;
  EXPECT_NEAR(r.Value("a"), (1 + 0.5) / 2, 1e-9);
  EXPECT_NEAR(r.Value("b"), (5 + 1.0) / 2, 1e-9);
}

// A model parameter swept by the emulation: 10 uA into the base, ic = bf * ib at every point.
TEST(DialectAnalysisForms, EmulatedSweepOfAModelParameter) {
  const std::string circuit =
      "t\nVc 1 0 5\nIB 0 b 10u\nQ1 1 b 0 QMOD\nC1 1 0 3u\n.model QMOD NPN bf = 100 is = 1e-15\n";
  Translation t = TranslateDeck(circuit + ".dc Q1.bf 50 150 50\n");
  ASSERT_EQ(t.runs.size(), 1u);
  BatchResult r = RunPlan(t, Probe("ic", "-i(vc)"));
  EXPECT_FALSE(r.HasError()) << r.output;
  ASSERT_EQ(r.Count("ic"), 3u) << r.output;
  for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(r.Value("ic", k), (50 + 50 * k) * 10e-6, 1e-9) << k;
  // Second level: the base current, outside.
  t = TranslateDeck(circuit + ".dc Q1.bf 50 150 50 IB 10u 20u 10u\n");
  r = RunPlan(t, Probe("ic", "-i(vc)"));
  EXPECT_FALSE(r.HasError()) << r.output;
  ASSERT_EQ(r.Count("ic"), 6u) << r.output;
  EXPECT_NEAR(r.Value("ic", 4), 100 * 20e-6, 1e-9);
  // A capacitance: every point holds the swept value, and the nominal comes back afterwards.
  t = TranslateDeck(circuit + ".dc C1.capacitance 1u 2u 1u\n");
  r = RunPlan(t, Probe("c", "@c1[capacitance]"), Probe("after", "@c1[capacitance]"));
  EXPECT_FALSE(r.HasError()) << r.output;
  ASSERT_EQ(r.Count("c"), 2u) << r.output;
  EXPECT_NEAR(r.Value("c", 1), 2e-6, 1e-12);
  EXPECT_NEAR(r.Value("after"), 3e-6, 1e-12);
}

// V1 = 3 V over R1, R2, R3 of 1 k each in series: sensitivities of the outputs to R1.
TEST(DialectAnalysisForms, SensitivityOutputs) {
  const struct {
    const char* line;
    const char* value;
    double dR1;
  } cases[] = {
      {".SENS  V(out, ref) ", "r1", -3.0 * 1e3 / 9e6},
      {".SENS v(out,in)", "r1", -3.0 * 2e3 / 9e6},
      {".SENS  V(0, out) ", "r1", 3.0 * 2e3 / 9e6},
      {".SENS -v(out)", "r1", 3.0 * 2e3 / 9e6},
      {".SENS i(V1)", "r1", 3.0 / 9e6},
      {".SENS  V(out)  AC lin 1 1k 1k", "real(r1)", -1.0 * 2e3 / 9e6},  // AC 1 V
  };
  for (const auto& c : cases) {
    const Translation t = TranslateDeck(
        std::string("t\nV1 in 0 DC 3 AC 1\nR1 in out 1k\nR2 out ref 1k\nR3 ref 0 1k\n") + c.line +
        "\n");
    EXPECT_TRUE(t.errors.empty()) << c.line;
    const BatchResult r = RunPlan(t, Probe("s", c.value));
    EXPECT_FALSE(r.HasError()) << c.line << "\n" << r.output;
    EXPECT_NEAR(r.Value("s"), c.dR1, std::fabs(c.dR1) * 1e-3) << c.line << "\n" << r.output;
  }
}

TEST(DialectAnalysisForms, TransferFunctionOutputs) {
  const struct {
    const char* line;
    double gain;
  } cases[] = {
      {".TF  V(out,ref)  V1", 1.0 / 3}, {".TF  V(0, out)  V1", -2.0 / 3},
      {".TF  i(VAM)  V1", 1.0 / 3e3},   {".TF -v(ref) V1", -1.0 / 3},
      {".TF -v(out,ref) V1", -1.0 / 3},
  };
  for (const auto& c : cases) {
    const Translation t = TranslateDeck(
        std::string("t\nV1 in 0 DC 3\nR1 in out 1k\nR2 out ref 1k\nR3 ref z 1k\nVAM z 0 0\n") +
        c.line + "\n");
    const BatchResult r = RunPlan(t, Probe("g", "transfer_function"));
    EXPECT_FALSE(r.HasError()) << c.line << "\n" << r.output;
    EXPECT_NEAR(r.Value("g"), c.gain, std::fabs(c.gain) * 1e-5) << c.line << "\n" << r.output;
  }
}

// The divider of two 1 k resistors: sqrt(4 k T 500 ohm) at the output, twice that at the input.
TEST(DialectAnalysisForms, NoiseOfAResistiveDivider) {
  const double on = std::sqrt(4 * 1.380649e-23 * 300.15 * 500);
  for (const char* line :
       {".NOISE  V(out)  V1 dec 20 1k 1Meg 1", ".NOISE  V(0, out)  V1 dec 20 1k 1Meg 1",
        ".NOISE V(out,ref) V1 dec 20 1k 1Meg 0"}) {
    const Translation t = TranslateDeck(
        std::string("t\nV1 in 0 DC 0 AC 1\nR1 in out 1k\nR2 out ref 1k\nVR ref 0 0\n") + line +
        "\n");
    const BatchResult r = RunPlan(t, Cat({{"setplot noise1"},
                                          Probe("o", "onoise_spectrum[0]"),
                                          Probe("i", "inoise_spectrum[0]")}));
    EXPECT_FALSE(r.HasError()) << line << "\n" << r.output;
    EXPECT_NEAR(r.Value("o"), on, on * 1e-4) << line << "\n" << r.output;
    EXPECT_NEAR(r.Value("i"), 2 * on, on * 1e-4) << line;
  }
}

// An exponential diode current read through a 1 ohm transresistance, driven by 1 mV: the second
// harmonic is I0 (a / vt)^2 / 4, the intermodulation product at f1 + f2 twice that.
TEST(DialectAnalysisForms, DistortionOfADiode) {
  const double vt = 1.380649e-23 * 300.15 / 1.602176634e-19;
  const double hd2 = 1e-14 * (std::exp(0.6 / vt) - 1) * std::pow(1e-3 / vt, 2) / 4;
  const struct {
    const char* source;
    const char* line;
    double value;
  } cases[] = {
      {"V1 in 0 DC 0.6 AC 1 DISTOF1 1e-3", ".DISTO dec  1  1k  1k", hd2},
      {"V1 in 0 DC 0.6 AC 1 DISTOF1 1e-3 DISTOF2 1e-3 0", ".DISTO dec  1  1k  1k  0.9", 2 * hd2},
  };
  for (const auto& c : cases) {
    const Translation t = TranslateDeck(std::string("t\n") + c.source +
                                        "\nD1 in a DM\nVam a 0 0\nH1 out 0 Vam 1\nR9 out 0 1k\n"
                                        ".model DM D is=1e-14\n" +
                                        c.line + "\n");
    // The first plot: the second harmonic, or with a second frequency the product at f1 + f2.
    const BatchResult r = RunPlan(t, Cat({{"setplot disto1"}, Probe("h2", "mag(v(out))")}));
    EXPECT_FALSE(r.HasError()) << c.line << "\n" << r.output;
    EXPECT_NEAR(r.Value("h2"), c.value, c.value * 1e-3) << c.line << "\n" << r.output;
  }
}

// A 1 k, 1 uF low pass behind 1 k to ground: its voltage transfer has the pole at -1000 / s, its
// transimpedance (the input current divides) at -500 / s. No keywords: the voltage transfer.
TEST(DialectAnalysisForms, PoleZeroWithAndWithoutKeywords) {
  const struct {
    const char* line;
    double pole;
  } cases[] = {
      {".PZ  in 0 out 0 vol pz", -1000}, {".PZ in 0 out 0", -1000},
      {".PZ in 0 out 0 vol", -1000},     {".PZ  in 0 out 0 cur pol", -500},
      {".PZ in 0 out 0 cur", -500},
  };
  for (const auto& c : cases) {
    const Translation t =
        TranslateDeck(std::string("t\nR0 in 0 1k\nR1 in out 1k\nC1 out 0 1u\n") + c.line + "\n");
    const BatchResult r = RunPlan(t, Probe("p", "real(pole(1))"));
    EXPECT_FALSE(r.HasError()) << c.line << "\n" << r.output;
    EXPECT_NEAR(r.Value("p"), c.pole, 1e-3) << c.line << "\n" << r.output;
  }
}

// A 1 V, 1 kHz sine over two 1 k resistors.
void ExpectFourierMagnitude(const std::string& output, double magnitude) {
  const Translation t = TranslateDeck(
      "t\nV1 3 0 SIN(0 1 1k)\nR1 3 5 1k\nR2 5 0 1k\n.TRAN 10u 2m\n.FOUR  1K " + output + "\n");
  ASSERT_EQ(t.runs.size(), 2u) << output;
  const BatchResult r = RunPlan(t, {});
  EXPECT_FALSE(r.HasError()) << output << "\n" << r.output;
  const std::vector<FourierTable> f = ParseFourierText(r.output);
  ASSERT_EQ(f.size(), 1u) << output << "\n" << r.output;
  ASSERT_GE(f[0].rows.size(), 3u);
  EXPECT_NEAR(f[0].rows[1].frequency, 1000, 1e-6);
  EXPECT_NEAR(f[0].rows[1].magnitude, magnitude, magnitude * 1e-2) << output;
  EXPECT_LT(f[0].rows[2].magnitude, magnitude * 1e-2) << output;
}

TEST(DialectAnalysisForms, FourierOutputs) {
  ExpectFourierMagnitude("V(3,5)", 0.5);
  ExpectFourierMagnitude("V(5)", 0.5);
  ExpectFourierMagnitude("i(V1)", 0.5e-3);
  ExpectFourierMagnitude("-v(5)", 0.5);
}

TEST(DialectAnalysisForms, FourierOfAVoltageAgainstGround) {
  ExpectFourierMagnitude("V(0, 5)", 0.5);
}

// After the operating point the listings show the devices' and models' values.
const char* const kListed =
    "t\nV1 in 0 DC 1\nR1 in out 1k\nR2 out 0 10k\nD1 out 0 DM\n.model DM D is = 2e-14\n.OP \n";

BatchResult RunListing(const std::string& line) {
  const Translation t = TranslateDeck(kListed + line + "\n");
  EXPECT_EQ(t.runs.size(), 2u) << line;
  if (t.runs.size() != 2) return {};
  EXPECT_EQ(t.runs[1].family, Family::Listing);
  return RunBatch(t.lines, {"op", t.runs[1].steps.at(0).command});
}

TEST(DialectAnalysisForms, DeviceAndModelListings) {
  BatchResult r = RunListing(".SHOW R1");
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(Shown(r.output, "resistance"), 1000, 1e-9) << r.output;
  r = RunListing(".SHOWMOD  D1");
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(Shown(r.output, "is"), 2e-14, 1e-20) << r.output;
}

TEST(DialectAnalysisForms, ListingsWithoutNamesShowEveryDevice) {
  BatchResult r = RunListing(".SHOW  ");
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NE(r.output.find("r2"), std::string::npos) << r.output;
  EXPECT_NEAR(Shown(r.output, "resistance"), 10000, 1e-9);
  r = RunListing(".SHOWMOD  ");
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NE(r.output.find("Resistor models"), std::string::npos) << r.output;
}

TEST(DialectAnalysisForms, AnalysesRunInDeckOrder) {
  // Each analysis leaves its own value at out: the transient ends at 3 V in (1.5), the
  // operating point takes the DC value 1 V (0.5), the AC sweep the magnitude 2 (1.0).
  const Translation t = TranslateDeck(
      "t\nV1 in 0 DC 1 AC 2 PULSE(1 3 0 1n 1n 1 2)\nR1 in out 1k\nR2 out 0 1k\n"
      ".TRAN 1u 10u\n.OP\n.AC lin 1 1k 1k\n");
  EXPECT_FALSE(AnyDeckLineContains(t, ".TRAN"));
  EXPECT_FALSE(AnyDeckLineContains(t, ".OP"));
  const BatchResult r = RunPlan(t, Probe("v", "vecmax(mag(v(out)))"));
  EXPECT_FALSE(r.HasError()) << r.output;
  ASSERT_EQ(r.Count("v"), 3u) << r.output;
  EXPECT_NEAR(r.Value("v", 0), 1.5, 1e-6);
  EXPECT_NEAR(r.Value("v", 1), 0.5, 1e-6);
  EXPECT_NEAR(r.Value("v", 2), 1.0, 1e-6);
}

// Lines with no analysis of their own leave the circuit as it is.
TEST(DialectAnalysisForms, TableAndOutputLinesWithoutAnalyses) {
  const std::string rc =
      "t\nV1 in 0 DC 1 AC 1 SIN(0 1 1k)\nR1 in out 1k\nC1 out 0 1u\nR2 out 0 10k\n";
  BatchResult r = RunPlan(TranslateDeck(rc + ".table R5_table \n+ 0 0\n+ 1 1000\n.OP \n"),
                          Probe("v", "v(out)"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v"), 10.0 / 11, 1e-6) << r.output;
  // Output lines and a library section: the diode the library defines clips the negative half.
  const Translation p = TranslateDeck(
      "p\nV1 s 0 SIN(0 1 1k)\nR1 s 1 1k\nD1 0 1 DQ\n.tran 10u 1m\n.print tran v(1) i(v1)\n"
      ".plot tran v(1)\n.print ac vdb(1)\n.lib libtest.lib mysec\n.end\n");
  r = RunPlan(p, Cat({Probe("hi", "vecmax(v(1))"), Probe("lo", "vecmin(v(1))")}), {},
              {{"libtest.lib", "* lib\n.lib mysec\n.model DQ D\n.endl mysec\n"}});
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("hi"), 1.0, 1e-3) << r.output;
  EXPECT_GT(r.Value("lo"), -0.7);
  EXPECT_LT(r.Value("lo"), -0.3);
}

// ---- Options ----

TEST(DialectAnalysisForms, OptionsReachTheEngine) {
  // rshunt gives a node between two capacitors its DC path.
  BatchResult r =
      RunPlan(TranslateDeck(
                  "t\nV1 in 0 DC 1\nR1 in out 1k\nC2 out fl 1u\nC3 fl 0 1u\n.OP \n"
                  ".OPTIONS  gmin = 1E-12  reltol = 1E-3  itl1 = 100  itl4 = 400  rshunt = 1T \n"),
              Probe("v", "v(out)"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v"), 1.0, 1e-6) << r.output;
  // The method of a line joined with its continuation, stray "+" and all: gear damps an LC tank
  // that trap keeps swinging.
  for (const char* m : {"trap", "gear"}) {
    const Translation t = TranslateDeck(
        std::string("t\nL1 1 0 1m\nC1 1 0 1u ic=1\n.tran 10u 20m uic\n") +
        ".OPTIONS  gmin = 1E-12  reltol = 1E-3  itl1 = 500  itl4 = 500 +  method = " + m +
        "  Max_slope = 1T  smooth_domain = 1f \n");
    r = RunPlan(t, Meas("a", "max v(1) from=18m to=20m"));
    EXPECT_FALSE(r.HasError()) << m << "\n" << r.output;
    if (std::string(m) == "trap") {
      EXPECT_GT(r.Value("a"), 0.95) << r.output;
    } else {
      EXPECT_LT(r.Value("a"), 0.5) << r.output;
    }
  }
}

// ---- Net names ----

TEST(DialectNetNames, GndNetInAnalysisOutputs) {
  // R1 from 1 V to gnd, R2 from gnd to ground: gnd is at half the supply.
  const std::string circuit = "gnd\nV1 1 0 1\nR1 1 gnd 1k\nR2 gnd 0 1k\nC1 gnd 0 1u\n";
  BatchResult r =
      RunPlan(TranslateDeck(circuit + ".TF V(gnd) V1\n"), Probe("g", "transfer_function"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("g"), 0.5, 1e-6) << r.output;
  r = RunPlan(TranslateDeck(circuit + ".tran 10u 100u uic\n.IC V(gnd)=0.3\n"),
              Probe("v", "v(zx_gnd)[0]"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v"), 0.3, 1e-3) << r.output;
}

TEST(DialectNetNames, GndNetAsAPoleZeroNode) {
  // 1 k || 1 k into 1 uF: the pole at -2000 / s.
  const Translation t = TranslateDeck(
      "gnd\nR0 in 0 1k\nR1 in gnd 1k\nR2 gnd 0 1k\nC1 gnd 0 1u\n.PZ in 0 gnd 0 vol pz\n");
  const BatchResult r = RunPlan(t, Probe("p", "real(pole(1))"));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("p"), -2000, 1e-3) << r.output;
}

// ---- Host process ----

TEST(DialectDeckText, TranslationIgnoresTheHostsNumericLocale) {
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
    GTEST_SKIP() << "no comma locale";
  struct Restore {
    ~Restore() { std::setlocale(LC_ALL, "C"); }
  } restore;
  // Values the translation writes itself: swept capacitances, a table of half volts.
  const Translation t = TranslateDeck(
      "t\nV1 1 0 1\nR1 1 2 500\nR5 2 0 V = fit(I(R5), tab)\n.table tab\n+ 0 0\n+ 1m 0.5\n"
      "C1 2 0 3u\n.dc C1.capacitance 1.5u 2.5u 1u\n");
  std::setlocale(LC_ALL, "C");
  const BatchResult r = RunPlan(t, Cat({Probe("c", "@c1[capacitance]"), Probe("v", "v(2)")}));
  EXPECT_FALSE(r.HasError()) << r.output;
  ASSERT_EQ(r.Count("c"), 2u) << r.output;
  EXPECT_NEAR(r.Value("c", 0), 1.5e-6, 1e-12);
  EXPECT_NEAR(r.Value("v", 0), 0.5, 1e-6);
}

}  // namespace
