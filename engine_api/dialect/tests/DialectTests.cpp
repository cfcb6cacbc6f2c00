// Translation of the program's deck forms, each checked by running the translated deck through
// real ngspice in batch mode.
#include "xspice/dialect/Dialect.h"
#include "xspice/xspice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "NgspiceBatch.h"
#include "platform/Text.h"

using namespace xspice::dialect;
using dialect_test::Cat;
using dialect_test::PlanCommands;
using dialect_test::Probe;
using dialect_test::RunBatch;

namespace {

// Only the seed is set, and it defaults to 1, so a deck with random draws translates the same way
// each time unless a test asks for another seed. No file reader is supplied here; tests whose
// decks name files build their Options with WithFiles instead.
Translation T(const std::string& deck, uint32_t seed = 1) {
  Options o;
  o.seed = seed;
  return TranslateText(deck, o);
}

// The whole line must match, spacing and case included: ".model DMOD d is=1e-14 n=1.05" is not
// found if the translation writes "is = 1e-14".
bool HasLine(const Translation& t, const std::string& l) {
  return std::find(t.lines.begin(), t.lines.end(), l) != t.lines.end();
}

// The search is case-sensitive and ignores word boundaries. Most uses expect false, so the text
// passed in has to be spelled as the translation would write it, or the check passes without
// proving anything.
bool AnyLineContains(const Translation& t, const std::string& s) {
  for (const std::string& l : t.lines)
    if (l.find(s) != std::string::npos) return true;
  return false;
}

// ---- Numbers ----

TEST(DialectNumbers, ProgramReadingMadeSafe) {
  // ngspice reads M in either case as milli, so a capital M alone must become Meg or 1M would be a
  // thousandth of an ohm. Only that letter is replaced: "5Mohm" keeps its unit as "5Megohm". MEG
  // and mil are suffixes of their own and stay, a d exponent becomes e, and words such as "R1" or
  // "out" pass through unchanged.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"1M", "1Meg"},   {"5Mohm", "5Megohm"},
               {"1MEG", "1MEG"}, {"2.2Meg", "2.2Meg"},
               {"1m", "1m"},     {"1mil", "1mil"},
               {"1Mil", "1Mil"}, {"1d-3", "1e-3"},
               {"1D3", "1e3"},   {"47E-1K", "47E-1K"},
               {"1k5", "1k5"},   {"R1", "R1"},
               {"out", "out"},   {"1.000000e+003", "1.000000e+003"},
               {"-1M", "-1Meg"}};
  for (const Case& c : cases) EXPECT_EQ(NormalizeNumber(c.in, false), c.out) << c.in;
  // The second argument decides whether a comma is a decimal sign; without it the text must come
  // back untouched, since a comma can also separate two items.
  EXPECT_EQ(NormalizeNumber("1,5k", true), "1.5k");
  EXPECT_EQ(NormalizeNumber("1,5k", false), "1,5k");
  // Non-finite values arrive both as plain words and in the "1.#INF" and "1.#IND" spellings of the
  // Microsoft C runtime. Each must raise the flag, which is reset for each spelling so that an
  // earlier hit cannot hide a later miss.
  for (const char* nf : {"inf", "-inf", "nan", "1.#INF00e+000", "-1.#IND00e+000"}) {
    bool bad = false;
    NormalizeNumber(nf, false, &bad);
    EXPECT_TRUE(bad) << nf;
  }
  double v = 0;
  // An exponent and a scale letter may stand together and both count: 47e-1 is 4.7, and K makes it
  // 4700.
  ASSERT_TRUE(ReadNumber("47E-1K", &v));
  EXPECT_DOUBLE_EQ(v, 4700);
  ASSERT_TRUE(ReadNumber("5Megohm", &v));
  EXPECT_DOUBLE_EQ(v, 5e6);
  // F after a number is the scale femto and not the unit farad, so 10F is 10 * 1e-15 = 1e-14.
  ASSERT_TRUE(ReadNumber("10F", &v));
  EXPECT_DOUBLE_EQ(v, 1e-14);
  EXPECT_FALSE(ReadNumber("abc", &v));
}

// Resistor values in the program's reading, as ngspice computes them.
TEST(DialectRows, ResistorValuesInTheProgramsReading) {
  struct Case {
    const char* value;
    double ohms;
  } cases[] = {{"1M", 1e6},   {"5Mohm", 5e6},   {"1,5k", 1500},
               {"1d3", 1000}, {"47E-1K", 4700}, {"1.000000e+003", 1000}};
  for (const Case& c : cases) {
    // The source of 1 V sits directly across R1. ngspice counts the current of a source as
    // positive when it flows into the plus node, so i(v1) is -1/R and the probe -v(1)/i(v1) gives
    // back R: for 5Mohm, 1 / 2e-7 = 5e6.
    const Translation t = T(std::string("title\nV1 1 0 1\nR1 1 0 ") + c.value + "\n.op\n.end\n");
    EXPECT_TRUE(t.errors.empty());
    const auto r = RunBatch(t.lines, Cat({PlanCommands(t, Probe("r", "-v(1)/i(v1)"))}));
    EXPECT_FALSE(r.HasError()) << r.output;
    // The tolerance is relative, a millionth of the expected value, because the cases run from
    // 1000 ohms to 5 megohms.
    EXPECT_NEAR(r.Value("r"), c.ohms, c.ohms * 1e-6) << c.value << "\n" << r.output;
  }
}

// One bad value costs only its own part. The error names R1, the text "inf" appears nowhere in the
// translated deck, and the current of -1 mA is that of R2 alone: 1 V over 1k.
TEST(DialectRows, NonFiniteValueIsRefusedAndTheRestRuns) {
  const Translation t = T("title\nV1 1 0 1\nR1 1 0 inf\nR2 1 0 1k\n.op\n.end\n");
  ASSERT_EQ(t.errors.size(), 1u);
  EXPECT_NE(t.errors[0].find("R1"), std::string::npos);
  EXPECT_FALSE(AnyLineContains(t, "inf"));
  const auto r = RunBatch(t.lines, PlanCommands(t, Probe("i", "i(v1)")));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("i"), -1e-3, 1e-9);
}

// A resistor, capacitor or inductor short of a node or its value, or with a parenthesis for its
// value, is left out with its line named (ngspice ran it on a made-up value); the rest runs.
TEST(DialectRows, APassiveWithoutNodesAndValueIsLeftOutByName) {
  // The lines fall short in different ways: a node missing, node and value missing, value missing,
  // and a parenthesis where the value belongs. The lower-case r1 also checks that the letter is
  // recognised in either case.
  for (const char* line : {"R1 1 1k", "R1 1", "C1 1 0", "L1 1 0 (((", "r1 1 0 (1k)"}) {
    SCOPED_TRACE(line);
    const Translation t = T("t\nV1 1 0 1\n" + std::string(line) + "\nR2 1 0 1k\n.op\n.end\n");
    ASSERT_EQ(t.errors.size(), 1u);
    // The error must quote the line as the deck spells it, followed by a colon, so that the user
    // can find it again.
    EXPECT_NE(t.errors[0].find(std::string(line) + ": "), std::string::npos) << t.errors[0];
    EXPECT_NE(t.errors[0].find("needs two nodes and a value"), std::string::npos);
    EXPECT_FALSE(HasLine(t, line));
    const auto r = RunBatch(t.lines, PlanCommands(t, Probe("i", "i(v1)")));
    EXPECT_FALSE(r.HasError()) << r.output;
    // Exactly 1 mA shows that the refused part adds no load. Had "r1 1 0 (1k)" been kept and read
    // as 1k, the source would deliver 2 mA.
    EXPECT_NEAR(r.Value("i"), -1e-3, 1e-9);
  }
  // Values as decks write them stay.
  for (const char* line :
       {"R1 1 0 1k", "R1 1 0 {2*500}", "R1 1 0 r=1k", "R1 1 0 rmod 1k", "C1 1 0 1u", "L1 1 0 1m"}) {
    SCOPED_TRACE(line);
    const Translation t = T("t\nV1 1 0 1\n" + std::string(line) + "\n.model rmod r\n.op\n.end\n");
    // Only this one refusal is ruled out. The loop guards against the check being too strict with
    // expressions in braces, "r=" assignments and a model name ahead of the value; an error of
    // another kind would not fail it.
    for (const std::string& e : t.errors)
      EXPECT_EQ(e.find("needs two nodes"), std::string::npos) << e;
  }
}

// An AC line short of its sweep is left out with its line named (ngspice dropped it silently).
TEST(DialectRows, AnAcLineShortOfItsSweepIsLeftOutByName) {
  for (const char* line : {".ac dec 10 1k", ".ac dec 10", ".ac"}) {
    SCOPED_TRACE(line);
    const Translation t = T("t\nV1 1 0 1 AC 1\nR1 1 0 1k\n" + std::string(line) + "\n.end\n");
    ASSERT_EQ(t.errors.size(), 1u);
    // rfind with position 0 matches at the start of the string only, so this is a prefix test: the
    // message has to open with "ERROR: ", then the deck line, then the reason.
    EXPECT_EQ(t.errors[0].rfind("ERROR: " + std::string(line) + ": an AC sweep needs", 0), 0u)
        << t.errors[0];
    // A refused sweep must not be planned either, or the caller would send ngspice an incomplete
    // ac command.
    EXPECT_TRUE(t.runs.empty());
  }
  EXPECT_TRUE(T("t\nV1 1 0 1 AC 1\nR1 1 0 1k\n.ac dec 10 1 1k\n.end\n").errors.empty());
}

// A brace expression over a name that no .param defines has no value. The part that uses it is
// dropped with an error naming the parameter, and the rest of the deck has to run as if the part
// were never there.
TEST(DialectRows, UndefinedBraceParameterNeverReachesTheEngine) {
  const Translation bad = T("t\nV1 1 0 1\nR1 1 0 {rval*2}\nR2 1 0 1k\n.op\n");
  ASSERT_EQ(bad.errors.size(), 1u);
  EXPECT_NE(bad.errors[0].find("rval"), std::string::npos);
  auto r = RunBatch(bad.lines, PlanCommands(bad, Probe("i", "i(v1)")));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("i"), -1e-3, 1e-9);

  // The undefined name sits in a model card this time. Dropping the card alone is not enough,
  // because ngspice refuses a deck in which a device refers to a model that does not exist; the
  // diode has to go with it, hence two errors.
  const Translation model = T("t\nV1 1 0 1\nD1 1 0 DM\n.model DM D is = {isx}\n.op\n");
  EXPECT_EQ(model.errors.size(), 2u);  // the model and its diode
  EXPECT_FALSE(AnyLineContains(model, "isx"));
  EXPECT_FALSE(AnyLineContains(model, "D1"));
  r = RunBatch(model.lines, PlanCommands(model, Probe("i", "i(v1)")));
  EXPECT_FALSE(r.HasError()) << r.output;
  // With the diode gone nothing is connected across V1, so its current is zero.
  EXPECT_NEAR(r.Value("i"), 0, 1e-12);

  // The counterpart with the parameter defined: 500 * 2 = 1000 ohms, which gives the same -1 mA as
  // the fallback resistor above.
  const Translation good = T("t\n.param rval = 500\nV1 1 0 1\nR1 1 0 {rval*2}\n.op\n");
  EXPECT_TRUE(good.errors.empty());
  r = RunBatch(good.lines, PlanCommands(good, Probe("i", "i(v1)")));
  EXPECT_NEAR(r.Value("i"), -1e-3, 1e-9) << r.output;
}

TEST(DialectRows, EmptyTitleAndMissingEnd) {
  const Translation t = T("\nV1 1 0 1\nR1 1 0 1k\n.op");
  EXPECT_EQ(t.lines.front(), "* untitled");
  EXPECT_EQ(t.lines.back(), ".end");
  EXPECT_EQ(t.lines.size(), 4u);
}

// ---- Model cards and tolerance clauses ----

TEST(DialectRows, ToleranceClausesAreStrippedAndKept) {
  std::vector<ToleranceClause> c;
  // A clause belongs to the parameter it follows, so both dev and lot here describe "is", while n
  // has none. What is left is closed up to name=value pairs, and only parameters that carry a
  // clause get an entry, which is why the list has size 1.
  const std::string rest =
      StripToleranceClauses("is = 1e-14 dev/1 5% /uniform lot 10% n = 1.05 ", &c);
  EXPECT_EQ(rest, "is=1e-14 n=1.05");
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].parameter, "is");
  EXPECT_DOUBLE_EQ(c[0].nominal, 1e-14);
  EXPECT_TRUE(c[0].dev.given);
  // The number after the slash in "dev/1" is the group that draws together. The lot clause in the
  // same text has none, and that is recorded as -1 so that it cannot be confused with a numbered
  // group.
  EXPECT_EQ(c[0].dev.group, 1);
  EXPECT_TRUE(c[0].dev.percent);
  EXPECT_DOUBLE_EQ(c[0].dev.value, 5);
  EXPECT_EQ(c[0].dev.distribution, Distribution::Uniform);
  EXPECT_TRUE(c[0].lot.given);
  EXPECT_EQ(c[0].lot.group, -1);
  c.clear();
  // The keyword and the distribution are recognised whatever their case, and a clause at the very
  // end of the text is stripped as well.
  EXPECT_EQ(StripToleranceClauses("res = 1 DEV 5% /Gaussian", &c), "res=1");
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].dev.distribution, Distribution::Gaussian);
  c.clear();
  EXPECT_EQ(StripToleranceClauses("R = 10k dev/1 5% /extremes lot 0.1 ", &c), "R=10k");
  EXPECT_EQ(c[0].dev.distribution, Distribution::Extremes);
  // "lot 0.1" has no percent sign, so it is an absolute deviation. The flag keeps 0.1 from being
  // taken as 0.1 percent of 10k.
  EXPECT_FALSE(c[0].lot.percent);
  c.clear();
  EXPECT_EQ(StripToleranceClauses("res = 1 dev % ", &c), "res=1");  // "%" alone: none
  EXPECT_TRUE(c.empty());
}

// Tolerance clauses are no ngspice syntax; left in a card they would bring "unrecognized
// parameter" messages. The same circuit is therefore run with a card that never had them, and
// outside a Monte Carlo analysis both must settle at the same diode voltage.
TEST(DialectRows, ModelCardWithTolerancesRunsCleanAtNominal) {
  const Translation t =
      T("title\nV1 1 0  5\nR1 1 2 1k\nD1 2 0 DMOD\n"
        ".model DMOD D  is = 1e-14 dev/1 5% /uniform lot 10% n = 1.05 \n.OP \n.end\n");
  EXPECT_TRUE(HasLine(t, ".model DMOD d is=1e-14 n=1.05"));
  const Translation plain =
      T("title\nV1 1 0  5\nR1 1 2 1k\nD1 2 0 DMOD\n.model DMOD D is=1e-14 n=1.05\n.OP\n");
  const auto a = RunBatch(t.lines, PlanCommands(t, Probe("v", "v(2)")));
  const auto b = RunBatch(plain.lines, PlanCommands(plain, Probe("v", "v(2)")));
  EXPECT_EQ(a.output.find("unrecognized parameter"), std::string::npos) << a.output;
  EXPECT_NEAR(a.Value("v"), b.Value("v"), 1e-9);
}

// The model type words of the program differ from those of ngspice for four devices: S becomes sw,
// W becomes csw, T becomes ltra and U becomes urc. Each is checked by its card and by a run, since
// a wrong type word only shows once ngspice parses the device that uses it.
TEST(DialectRows, SwitchLineAndRcModelTypeWords) {
  const Translation s =
      T("t\nV1 1 0 5\nR1 1 2 1k\nV3 3 0 2\nS1 2 0 3 0 SMOD\n.model SMOD S ron = 1 roff = 1meg vt = "
        "1 vh = 0.1\n.op\n");
  EXPECT_TRUE(HasLine(s, ".model SMOD sw ron=1 roff=1meg vt=1 vh=0.1"));
  auto r = RunBatch(s.lines, PlanCommands(s, Probe("v", "v(2)")));
  EXPECT_FALSE(r.HasError()) << r.output;
  // The control voltage of 2 V is above vt + vh = 1.1 V, so the switch is closed at 1 ohm and v(2)
  // is 5 * 1 / 1001, about 5 mV.
  EXPECT_NEAR(r.Value("v"), 5.0 / 1001, 1e-4);

  const Translation w =
      T("t\nV1 1 0 5\nR1 1 2 1k\nV3 3 0 0\nW1 2 0 V3 WMOD\n.model WMOD W ron = 1 roff = 1meg it = "
        "1m ih = 0.1m\n.op\n");
  EXPECT_TRUE(AnyLineContains(w, "WMOD csw"));
  r = RunBatch(w.lines, PlanCommands(w, Probe("v", "v(2)")));
  EXPECT_FALSE(r.HasError()) << r.output;
  // No current flows through V3, which is below the threshold of 1 mA, so the switch is open at 1
  // megohm and v(2) stays near 5 V: 5 * 1e6 / 1.001e6 = 4.995.
  EXPECT_NEAR(r.Value("v"), 5.0 * 1e6 / (1e6 + 1e3), 1e-3);

  const Translation o =
      T("t\nV1 1 0 5\nR1 1 2 1k\nO1 2 0 3 0 LMOD\nR3 3 0 50\n.model LMOD T r = 0.1 l = 250n c = "
        "100p len = 1\n.tran 1n 100n\n");
  EXPECT_TRUE(AnyLineContains(o, "LMOD ltra"));
  r = RunBatch(o.lines, PlanCommands(o, Probe("v", "v(3)[length(v(3))-1]")));
  EXPECT_FALSE(r.HasError()) << r.output;
  // The line has a delay of sqrt(250n * 100p) = 5 ns, so 100 ns are enough for the far end to
  // settle. It then tends to about 5 * 50 / 1050 = 0.24 V, well above the limit used here.
  EXPECT_GT(r.Value("v"), 0.1);

  const Translation u =
      T("t\nV1 1 0 5\nR1 1 2 1k\nU1 2 3 0 UMOD l = 1m\nR3 3 0 1k\n.model UMOD U rperl = 1k\n.tran "
        "1n 100n\n");
  EXPECT_TRUE(AnyLineContains(u, "UMOD urc"));
  r = RunBatch(u.lines, PlanCommands(u, Probe("v", "v(3)[length(v(3))-1]")));
  // Only a run without errors is asked of the RC line; its output voltage is not checked.
  EXPECT_FALSE(r.HasError()) << r.output;
}

// A lossless line in ngspice carries its parameters on the device line and has no model card. The
// parameters of the TRA model are therefore written in place of the model name and the card itself
// is removed.
TEST(DialectRows, LosslessLineTakesItsModelsParameters) {
  const Translation t =
      T("t\nV1 1 0 5\nR1 1 2 1k\nT1 2 0 3 0 model_tra\nR3 3 0 1k\n.model model_tra TRA z0 = "
        "50\n.tran 1n 10n\n");
  EXPECT_TRUE(HasLine(t, "T1 2 0 3 0 z0=50"));
  EXPECT_FALSE(AnyLineContains(t, ".model model_tra"));
  const auto r = RunBatch(t.lines, PlanCommands(t, Probe("v", "v(3)[length(v(3))-1]")));
  EXPECT_FALSE(r.HasError()) << r.output;
  const Translation none = T("t\nV1 1 0 5\nT1 1 0 3 0 td = 1n\nR3 3 0 1k\n.tran 1n 10n\n");
  EXPECT_EQ(none.errors.size(), 1u);  // a line without z0 would be fatal
  EXPECT_FALSE(AnyLineContains(none, "T1"));
}

// In SPICE the letter T means a transmission line, so a coupling named T1 has to get a K in front.
// Names of the deck must still reach it, which MapDeviceName provides by leading T1 to kt1.
TEST(DialectRows, TransformerNamedWithoutKBecomesACoupling) {
  const Translation t =
      T("t\nV1 1 0 SIN(0 1 100k)\nL0T1 1 0 1m\nL1T1 3 0 1m\nT1 L0T1  L1T1  1\nR3 3 0 1k\n.tran 1u "
        "20u\n");
  EXPECT_TRUE(HasLine(t, "KT1 L0T1 L1T1 1"));
  EXPECT_EQ(MapDeviceName(t, "T1"), "kt1");
  const auto r = RunBatch(t.lines, PlanCommands(t, Probe("v", "vecmax(abs(v(3)))")));
  EXPECT_FALSE(r.HasError()) << r.output;
  // With equal inductances and a coupling of 1 the secondary repeats the primary, so a peak near 1
  // V is expected; an uncoupled winding would show about zero.
  EXPECT_GT(r.Value("v"), 0.5);
}

// The two transistor types take their starting voltages differently. A JFET gets one ic= pair of
// drain and then gate voltage, a MESFET gets the separate words icvds and icvgs.
TEST(DialectRows, JfetAndMesfetInitialConditions) {
  const Translation j =
      T("t\nV1 1 0 5\nR1 1 2 1k\nJ1 2 3 0 JMOD area = 1 off ic-vds = 1 ic-vgs = 0 temp = 30\n"
        "J2 2 3 0 JMOD ic - vds = 2\nV3 3 0 0\n.model JMOD NJF vto = -2 beta = 1e-3\n.op\n");
  // The pair is collected from both words and written last, behind temp. In J2 the gate voltage is
  // missing and is filled with 0, because the pair goes by position, and the spaces in "ic - vds"
  // do not hide the word.
  EXPECT_TRUE(HasLine(j, "J1 2 3 0 JMOD area=1 off temp=30 ic=1,0"));
  EXPECT_TRUE(HasLine(j, "J2 2 3 0 JMOD ic=2,0"));
  auto r = RunBatch(j.lines, PlanCommands(j, Probe("v", "v(2)")));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_GT(r.Value("v"), 0.0);

  const Translation z =
      T("t\nV1 1 0 5\nR1 1 2 1k\nV3 3 0 0\n.model ZMOD NMF vto = -2 beta = 1e-3\n.OP\n"
        "Z1 2 3 0 ZMOD area = 1 ic-vds = 1 ic-vgs = 0\n");
  EXPECT_TRUE(HasLine(z, "Z1 2 3 0 ZMOD area=1 icvds=1 icvgs=0"));
  r = RunBatch(z.lines, PlanCommands(z, Probe("v", "v(2)")));
  EXPECT_FALSE(r.HasError()) << r.output;
}

// For the level 4 model the words on the device line are vds, vgs and vbs without the "ic" in
// front. Only the M1 line needs the change; the result carries one note and the deck still runs.
TEST(DialectRows, BsimOneMosfetInstanceInitialConditions) {
  const Translation t =
      T("t\nV1 1 0 5\nR1 1 2 1k\nV3 3 0 2\n"
        "M1 2 3 0 0 MMOD l = 2u w = 10u off icvds = 1 icvgs = 1 icvbs = 0 temp = 30\n"
        ".model MMOD NMOS level = 4\n.OP\n");
  EXPECT_TRUE(HasLine(t, "M1 2 3 0 0 MMOD l=2u w=10u off vds=1 vgs=1 vbs=0"));
  EXPECT_EQ(t.notes.size(), 1u);
  const auto r = RunBatch(t.lines, PlanCommands(t, Probe("v", "v(2)")));
  EXPECT_FALSE(r.HasError()) << r.output;
}

// The level number is changed from 9 to 56 and a note records it. A deck that asks for level 56
// itself gets no note, and both must give the same voltage to the last digits, since they reach
// ngspice as the same model card.
TEST(DialectRows, SoiModelOfLevelNineRunsAsItsNgspiceCounterpart) {
  const std::string circuit =
      "t\nV1 1 0 5\nR1 1 2 1k\nV3 3 0 2\nM1 2 3 0 0 4 MMOD l = 1u w = 10u\n";
  const Translation t = T(circuit + ".model MMOD NMOS level = 9 tox = 8n\n.OP\n");
  EXPECT_TRUE(HasLine(t, ".model MMOD nmos level=56 tox=8n"));
  ASSERT_EQ(t.notes.size(), 1u);
  const auto r = RunBatch(t.lines, PlanCommands(t, Probe("v", "v(2)")));
  EXPECT_FALSE(r.HasError()) << r.output;
  const Translation direct = T(circuit + ".model MMOD NMOS level = 56 tox = 8n\n.OP\n");
  EXPECT_TRUE(direct.notes.empty());
  const auto d = RunBatch(direct.lines, PlanCommands(direct, Probe("v", "v(2)")));
  EXPECT_DOUBLE_EQ(r.Value("v"), d.Value("v"));
  EXPECT_GT(r.Value("v"), 0.0);
  EXPECT_LT(r.Value("v"), 5.0);  // the transistor conducts
}

// The table holds the points (0, 0) and (1, 1000), voltage over current, so its slope is 1000
// ohms. Node 2 then sees 1k in parallel with R5 + R6 = 2k, or 667 ohms, below R1 = 1k: 5 * 667 /
// 1667 = 2 V, and node 5 has half of that.
TEST(DialectRows, NonLinearResistorFromATable) {
  const Translation t =
      T("title\nV1 1 0  5\nR1 1 2 1k\nR2 2 0 1k\nR5 2 5 V = fit(I(R5), R5_table )\nR6 5 0 1k\n"
        ".table R5_table \n+  order = 2\n+ 0 0\n+ 1 1000\n.OP \n.end\n");
  EXPECT_TRUE(t.errors.empty());
  EXPECT_FALSE(AnyLineContains(t, ".table"));
  // The current of the resistor is carried by a voltage source that the translation adds. Its
  // branch vector has to be shown under the name of the part it stands for.
  EXPECT_EQ(MapVectorBack(t, "vsr5#branch"), "r5");
  const auto r =
      RunBatch(t.lines, PlanCommands(t, Cat({Probe("v2", "v(2)"), Probe("v5", "v(5)")})));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v2"), 2.0, 1e-6);  // R5 acts as 1 k
  EXPECT_NEAR(r.Value("v5"), 1.0, 1e-6);
}

// The equations may use the device's own quantities, i for its current and v for its voltage. Each
// is written so that the part behaves like an ordinary linear one, which makes the result a number
// that can be worked out by hand.
TEST(DialectRows, NonLinearDevicesInEquationMode) {
  // Resistor V = f(i), conductor I = f(v): both linear 1 k here.
  const Translation rv =
      T("t\nV1 1 0 5\nR1 1 2 1k\nR2 2 0 1k\nR5 2 5 V = 1000*i\nR6 5 0 1k\n.op\n");
  auto r = RunBatch(rv.lines, PlanCommands(rv, Probe("v5", "v(5)")));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v5"), 1.0, 1e-6);
  const Translation ri =
      T("t\nV1 1 0 5\nR1 1 2 1k\nR2 2 0 1k\nR5 2 5 I = v/1000\nR6 5 0 1k\n.op\n");
  r = RunBatch(ri.lines, PlanCommands(ri, Probe("v5", "v(5)")));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v5"), 1.0, 1e-6);
  // Capacitor Q = 1u*v: RC time constant 1 ms through R1 = 1 k.
  const Translation c =
      T("t\nV1 1 0 PULSE(0 1 0 1n 1n 1 2)\nR1 1 2 1k\nC5 2 0 Q = 1u*v(2)\n.tran 10u 5m\n");
  // The capacitor stays a C device and gets its charge as an expression, q = '...', with the
  // equation of the deck copied into it.
  EXPECT_TRUE(HasLine(c, "C5 2 0 q = '1u*v(2)'"));
  // ngspice measures the crossing itself during the transient, and the echoed VAL line hands the
  // number back under the name tau. 0.63212 is 1 - 1/e, the level a charging RC circuit reaches
  // after one time constant.
  r = RunBatch(c.lines, Cat({PlanCommands(c, {}),
                             {"meas tran tau when v(2)=0.63212 rise=1"},
                             {"echo \"VAL tau $&tau\""}}));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("tau"), 1e-3, 2e-5);
  // Capacitor table over its own voltage V(IVM1).
  const Translation ct =
      T("t\nV1 1 0 PULSE(0 1 0 1n 1n 1 2)\nR1 1 2 1k\nC5 2 0 Q = fit(V(IVM1), C5_table )\n"
        ".table C5_table \n+ 0 0\n+ 10 10u\n.tran 10u 5m\n");
  // IVM1 is no net of this deck, so V(IVM1) has to be replaced by the voltage between the
  // capacitor's own nodes, here v(2,0). The table ends at 10 uC for 10 V, which is again 1 uF, and
  // the time constant must come out as before.
  EXPECT_TRUE(AnyLineContains(ct, "C5 2 0 q = 'pwl(v(2,0)"));
  r = RunBatch(ct.lines, Cat({PlanCommands(ct, {}),
                              {"meas tran tau when v(2)=0.63212 rise=1"},
                              {"echo \"VAL tau $&tau\""}}));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("tau"), 1e-3, 2e-5);
  // Inductor Flux = 1m*i: L/R = 1 us.
  const Translation l =
      T("t\nV1 1 0 PULSE(0 1 0 1n 1n 1 2)\nR1 1 2 1k\nL5 2 0 Flux = 1m*i\n.tran 10n 5u\n");
  // The voltage across the inductor jumps to 1 V and decays, so the test waits for a falling
  // crossing of 1/e = 0.36788. It comes after L/R = 1m / 1k = 1 us.
  r = RunBatch(l.lines, Cat({PlanCommands(l, {}),
                             {"meas tran tau when v(2)=0.36788 fall=1"},
                             {"echo \"VAL tau $&tau\""}}));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("tau"), 1e-6, 5e-8);
}

// The program writes the non-linear resistor and conductor under B and the part's R name; an
// arbitrary source of such a name that does not use its own quantities stays a B source.
TEST(DialectRows, NonLinearResistorsWrittenAsBLinesAreTranslated) {
  const Translation t =
      T("title\nV1 1 0  5\nR1 1 2 1k\nR2 2 0 1k\nBR5 2 5 V = fit(I(R5), R5_table )\nR6 5 0 1k\n"
        ".table R5_table \n+  order = 2\n+ 0 0\n+ 1 1000\n.OP \n.end\n");
  EXPECT_TRUE(t.errors.empty());
  // fit( is the program's own function and unknown to ngspice; if any of it were left, the deck
  // would not run.
  EXPECT_FALSE(AnyLineContains(t, "fit("));
  auto r = RunBatch(t.lines, PlanCommands(t, Probe("v5", "v(5)")));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v5"), 1.0, 1e-6);
  const Translation equation =
      T("t\nV1 1 0 5\nR1 1 2 1k\nR2 2 0 1k\nBR5 2 5 V = 1000*i\nR6 5 0 1k\n.op\n");
  r = RunBatch(equation.lines, PlanCommands(equation, Probe("v5", "v(5)")));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v5"), 1.0, 1e-6);
  // A conductor over its second node's voltage to its first's: 5 V over 1k and 1 mS in series.
  const Translation conductor =
      T("t\nV1 1 0 5\nR1 1 2 1k\nBR4 2 0 I = fit(V(0,2), R4_table )\n.table R4_table \n+  "
        "order = 2\n+ -10 -10m\n+ 0 0\n+ 10 10m\n.op\n");
  // Taken literally the table's argument V(0,2) is the reverse of the voltage across BR4. The
  // current from node 2 to ground would be -v(2)/1k, and the node equation (5 - v)/1k = -v/1k has
  // no solution. The table is therefore read over the voltage from the first node to the second, a
  // conductance of +1 mS, and the supply divides to 2.5 V.
  r = RunBatch(conductor.lines, PlanCommands(conductor, Probe("v2", "v(2)")));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v2"), 2.5, 1e-6);
  // BRamp starts with BR like a renamed resistor, yet its expression uses v(1) and not its own
  // current or voltage. The line must come through unchanged, spaces around the equals sign
  // included.
  const Translation source = T("t\nV1 1 0 5\nBRamp 2 0 V = 2*v(1)\nR2 2 0 1k\n.op\n");
  EXPECT_TRUE(HasLine(source, "BRamp 2 0 V = 2*v(1)")) << source.lines.at(2);
}

// A table of order 3 is replaced by a denser one. The deck applies 2 V, which is itself a point of
// the table with the value 4, so the expected current does not depend on the curve between the
// points; the margin of 0.05 leaves room for the new spacing.
TEST(DialectRows, CubicTableIsResampled) {
  const Translation t =
      T("t\nV1 1 0 2\nR5 1 0 I = fit(V(1,0), tab)\n.table tab\n+ order = 3\n+ 0 0\n+ 1 1\n+ 2 4\n+ "
        "3 9\n.op\n");
  const auto r = RunBatch(t.lines, PlanCommands(t, Probe("i", "-i(v1)")));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("i"), 4.0, 0.05);
}

TEST(DialectRows, NamesTheTranslationMakesUpLeadBackToTheProgramsNames) {
  // Every name of a translated line that is not the deck's own stands for the part it came from.
  const Translation t = T(
      "t\nV1 1 GND 1\nRF1 1 2 R_intact = 1 R_broken = 1e6 I_threshold = 1\nRN1 2 0 V = 2*I\n.op\n");
  // Only the part of each line before the first equals sign is searched, which covers names and
  // nodes but no expressions. A word counts as made up if it holds "zx_" or is one of the four
  // device names derived from RF1 and RN1; each such word must have an entry.
  for (const std::string& line : t.lines)
    for (const std::string& word : platform::Words(line.substr(0, line.find('=')))) {
      const std::string w = platform::AsciiLower(word);
      if (w.find("zx_") == std::string::npos && w != "srf1" && w != "vsrf1" && w != "brn1" &&
          w != "vsrn1")
        continue;
      EXPECT_TRUE(t.madeUpNames.count(w)) << w << " in " << line;
    }
  // Keys are in lower case, as ngspice reports names. Several devices and nodes may lead to the
  // same part: the fuse alone owns a latch node, a second zx_ name and the switch srf1.
  EXPECT_EQ(t.madeUpNames.at("zx_gnd"), "GND");
  EXPECT_EQ(t.madeUpNames.at("zx_rf1_fs"), "RF1");
  EXPECT_EQ(t.madeUpNames.at("zx_fuse_rf1"), "RF1");
  EXPECT_EQ(t.madeUpNames.at("srf1"), "rf1");
  EXPECT_EQ(t.madeUpNames.at("zx_rn1"), "RN1");
  // Names the deck chose itself must not be listed, or they would be taken for helpers of the
  // translation.
  EXPECT_EQ(t.madeUpNames.count("1"), 0u);
  EXPECT_EQ(t.madeUpNames.count("v1"), 0u);
}

// The first deck stays far below its threshold, so the fuse is simply its intact resistance: 1 V /
// 2e6 = 0.5 uA. The fuse record keeps the device in lower case and the broken resistance.
TEST(DialectRows, FuseConductsUntilItsThresholdAndThenStaysOpen) {
  const Translation t =
      T("title\nV1 1 0 1\nRF1 1 0 R_intact = 2e6 R_broken = 2e9 I_threshold = 1\n.OP\n.end\n");
  ASSERT_EQ(t.fuses.size(), 1u);
  EXPECT_EQ(t.fuses[0].device, "rf1");
  EXPECT_DOUBLE_EQ(t.fuses[0].broken, 2e9);
  // The fuse current is measured by an added voltage source, whose branch current has to appear
  // under the name of the fuse.
  EXPECT_EQ(MapVectorBack(t, "vsrf1#branch"), "rf1");
  auto r = RunBatch(t.lines, PlanCommands(t, Probe("i", "-i(v1)")));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("i"), 0.5e-6, 1e-12);
  // A ramp through 0.5 A blows a 1 ohm fuse; the current then stays at the broken value.
  const Translation ramp =
      T("t\nV1 1 0 PWL(0 0 1m 2 2m 0.1)\nR2 1 a 1\nRF1 a 0 R_intact = 1 R_broken = 1e6 I_threshold "
        "= 0.5\n"
        ".tran 1u 2m\n");
  r = RunBatch(ramp.lines,
               Cat({PlanCommands(ramp, {}),
                    Probe("end", "i(vsrf1)[length(time)-1]"),
                    {"meas tran tb when i(vsrf1)=0.4 rise=1", "echo \"VAL tb $&tb\""}}));
  EXPECT_FALSE(r.HasError()) << r.output;
  // While intact, the fuse and R2 make 2 ohms, and the source rises by 2 V per millisecond. The
  // current is then 1 A per millisecond, so 0.4 A, just short of the threshold of 0.5 A, is
  // reached at 0.4 ms.
  EXPECT_NEAR(r.Value("tb"), 0.4e-3, 1e-5);
  // By the end the source is back at 0.1 V, where an intact fuse would carry 50 mA, far below its
  // threshold. A reading of 0.1 uA shows that the fuse did not close again as its current fell.
  EXPECT_NEAR(r.Value("end"), 0.1 / 1e6, 1e-8);
}

// The first plus marks a continuation line as usual; the second is written in front of the corner
// and is no part of the number. Both must vanish when the lines are joined, or the list of corners
// would hold a stray word between 5 and 2m.
TEST(DialectRows, PwlCornerLineStartingWithPlus) {
  const Translation t =
      T("title\nV1 1 0 PWL ( 0 0 1m 5\n+ + 2m 0)\nR1 1 0 1k\n.tran 10u 4m\n.end\n");
  EXPECT_TRUE(HasLine(t, "V1 1 0 PWL ( 0 0 1m 5 2m 0)"));
  const auto r = RunBatch(t.lines, PlanCommands(t, Probe("v", "vecmax(v(1))")));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v"), 5.0, 1e-6);
}

TEST(DialectRows, CodeModelCards) {
  // Empty bridge values, a bare principal flag, a level word, an unquoted file name, d_probe.
  const Translation e =
      T("title\nV1 1 0 PULSE(0 5 0 1u 1u 1m 2m)\nA_AD [ 1 ] [ d1 ] adConverter\n"
        "A_DA [ d1 ] [ 3 ] daConverter\nR3 3 0 1k\nAP1 d1 probemod\n.model probemod d_probe\n"
        ".model daConverter dac_bridge  out_low =  out_high =  out_undef =  t_rise =  t_fall = \n"
        ".model adConverter adc_bridge  in_low =  in_high =  rise_delay =  fall_delay = \n"
        "V2 4 0 0.5\nA1 4 5 pwl1\n.model pwl1 pwl  level = 1 x_array = [0 1]  y_array = [0 2]  "
        "fraction \nR5 5 0 1k\n"
        "AU1 [ d7 d8 ] U1_model\n.model U1_model d_source  input_file = vec_ok.txt \n"
        "A2 [ d7 d8 ] [ 7 8 ] dac1\n.model dac1 dac_bridge out_low = 0 out_high = 5\nR7 7 0 1k\nR8 "
        "8 0 1k\n"
        ".tran 10u 3m\n.end\n");
  // Empty converter values take the program's converter defaults.
  EXPECT_TRUE(HasLine(
      e, ".model daConverter dac_bridge out_low=0 out_high=5 out_undef=2.5 t_rise=1n t_fall=1n"));
  // A parameter that has an equals sign and nothing behind it would make ngspice take the next
  // word as its value, so each empty one is filled in.
  EXPECT_TRUE(HasLine(
      e, ".model adConverter adc_bridge in_low=0.5 in_high=4.5 rise_delay=1n fall_delay=1n"));
  // The level word is dropped, as it is no parameter of this model, and the bare word "fraction"
  // becomes an explicit true.
  EXPECT_TRUE(HasLine(e, ".model pwl1 pwl x_array=[0 1] y_array=[0 2] fraction=true"));
  // A file name has to reach ngspice as a quoted string.
  EXPECT_TRUE(HasLine(e, ".model U1_model d_source input_file=\"vec_ok.txt\""));
  // Both the probe device and its model card are removed.
  EXPECT_FALSE(AnyLineContains(e, "probemod"));
  // The last argument supplies the stimulus file that the d_source card names, so the run can open
  // it by that name.
  const auto r = RunBatch(e.lines,
                          Cat({PlanCommands(e, {}), Probe("v3", "vecmax(v(3))"),
                               Probe("v5", "v(5)[1]"), Probe("v8", "v(8)[length(v(8))-1]")}),
                          {{"vec_ok.txt", "0 1s 0s\n1m 0s 1s\n"}});
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("v3"), 5.0, 1e-6);
  // The input of 0.5 V lies midway in x_array = [0 1], so the output is midway in y_array = [0 2],
  // which is 1 V.
  EXPECT_NEAR(r.Value("v5"), 1.0, 1e-3);
  // The file sets d8 to 1 at 1 ms and leaves it there, so the last sample of node 8 is the high
  // level of the bridge.
  EXPECT_NEAR(r.Value("v8"), 5.0, 1e-3);
}

// The qv_ options replace the built-in defaults for empty converter values. 3,3 uses a decimal
// comma and becomes 3.3. Values without an option keep their default: out_undef stays 2.5 and is
// not recomputed as the middle of the new levels.
TEST(DialectRows, EmptyConverterValuesFollowTheDecksConverterOptions) {
  const Translation t =
      T("title\nV1 1 0 PULSE(0 3.3 0 1u 1u 1m 2m)\nA_AD [ 1 ] [ d1 ] adConverter\nA_DA [ d1 ] [ 3 "
        "] daConverter\n"
        "R3 3 0 1k\n.options qv_daOutHigh = 3,3 qv_adInLow = 1 qv_adInHigh = 2\n"
        ".model daConverter dac_bridge  out_low =  out_high =  out_undef =  t_rise =  t_fall = \n"
        ".model adConverter adc_bridge  in_low =  in_high =  rise_delay =  fall_delay = \n.tran "
        "10u 3m\n");
  EXPECT_TRUE(HasLine(
      t, ".model daConverter dac_bridge out_low=0 out_high=3.3 out_undef=2.5 t_rise=1n t_fall=1n"));
  EXPECT_TRUE(
      HasLine(t, ".model adConverter adc_bridge in_low=1 in_high=2 rise_delay=1n fall_delay=1n"));
  EXPECT_FALSE(AnyLineContains(t, "qv_"));  // never an engine option
  const auto r = RunBatch(t.lines, Cat({PlanCommands(t, {}), Probe("v3", "vecmax(v(3))")}));
  EXPECT_FALSE(r.HasError()) << r.output;
  // The pulse of 3.3 V exceeds the in_high of 2 V, so the bit turns to 1 and the output reaches
  // the high level given by the option.
  EXPECT_NEAR(r.Value("v3"), 3.3, 1e-6);
}

TEST(DialectRows, StimulusFileStatesGetTheirStrengths) {
  // A digital state in ngspice is a level followed by a strength. Bare 0 and 1 become strong,
  // capital S and Z are lowered, X becomes U, and the strength x becomes u. The comment line and
  // the times are kept as they are.
  const std::string in = "* time value\n0 1 0\n1m 1S 0Z\n2m X 1x\n";
  const std::string out = RewriteStimulusText(in);
  EXPECT_EQ(out, "* time value\n0 1s 0s\n1m 1s 0z\n2m Us 1u\n");
  // Rewriting text that is already in ngspice's form must change nothing, so a file may safely
  // pass through twice.
  EXPECT_EQ(RewriteStimulusText(out), out);
  const Translation t =
      T("t\nAU1 [ d0 d1 ] U1_model\n.model U1_model d_source input_file = vec.txt\n"
        "A2 [ d0 d1 ] [ 3 4 ] dac1\n.model dac1 dac_bridge out_low = 0 out_high = 5\n"
        "R3 3 0 1k\nR4 4 0 1k\n.tran 10u 3m\n");
  const auto r = RunBatch(t.lines,
                          Cat({PlanCommands(t, {}), Probe("a", "v(3)[length(v(3))-1]"),
                               Probe("b", "v(4)[length(v(4))-1]")}),
                          {{"vec.txt", out}});
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_EQ(r.output.find("Unknown bit value"), std::string::npos);
  EXPECT_NEAR(r.Value("a"), 2.5, 1e-6);  // U: halfway
  EXPECT_NEAR(r.Value("b"), 5.0, 1e-6);  // 1 of unknown strength is still a 1 for the bridge
}

// The program's digital_source has no counterpart in ngspice. The table "0 1 0" holds a time and
// one state for each output, so d0 is constantly 1 and d1 constantly 0. The table with three rows
// for dk is a clock and has to keep toggling.
TEST(DialectRows, DigitalSourcesBecomeConstantsAndClocks) {
  const Translation t =
      T("title\nAU1 [ d0 d1 ] U1_model\n.model U1_model digital_source  input = \"0 1 0 \" \n"
        "AK1 [ dk ] K1_model\n.model K1_model digital_source input = \"0 0 100n 1 50n 0\"\n"
        "A2 [ d0 d1 dk ] [ 3 4 5 ] dac1\n.model dac1 dac_bridge out_low = 0 out_high = 5\n"
        "R3 3 0 1k\nR4 4 0 1k\nR5 5 0 1k\n.tran 1n 400n\n");
  EXPECT_TRUE(t.errors.empty());
  EXPECT_FALSE(AnyLineContains(t, "digital_source"));
  EXPECT_EQ(MapVectorBack(t, "zx_au1_0"), "");
  const auto r = RunBatch(t.lines, Cat({PlanCommands(t, {}), Probe("a", "v(3)[length(v(3))-1]"),
                                        Probe("b", "v(4)[length(v(4))-1]"),
                                        Probe("hi", "vecmax(v(5))"), Probe("lo", "vecmin(v(5))")}));
  EXPECT_FALSE(r.HasError()) << r.output;
  // The high bit has to come out at 5 V and the low one at 0 V; swapping the two columns of the
  // table would exchange them.
  EXPECT_NEAR(r.Value("a"), 5.0, 1e-6);
  EXPECT_NEAR(r.Value("b"), 0.0, 1e-6);
  EXPECT_NEAR(r.Value("hi"), 5.0, 1e-6);  // the clock toggles
  EXPECT_NEAR(r.Value("lo"), 0.0, 1e-6);
}

// Options whose file reader answers from a table of files (path -> text).
Options WithFiles(const std::map<std::string, std::string>& files) {
  Options o;
  // The table of files is captured by value, so the reader still works after the caller's map is
  // gone. A path that is not in it returns false and leaves *text as it was, which is how a file
  // that cannot be read is played in these tests.
  o.readFile = [files](const std::string& path, std::string* text) {
    const auto it = files.find(path);
    if (it == files.end()) return false;
    *text = it->second;
    return true;
  };
  return o;
}

// The generated files of a translation as files of the batch run folder.
std::map<std::string, std::string> FilesOf(const Translation& t) {
  // The map goes to RunBatch, which needs each generated file under the path that the translated
  // card refers to.
  std::map<std::string, std::string> m;
  for (const GeneratedFile& f : t.files) m[f.path] = f.text;
  return m;
}

TEST(DialectRows, StimulusFileNamedByTheDeckIsRewritten) {
  // The table as the program's vector editor writes it: bare states, upper-case strengths, CR LF.
  const std::string deck =
      "t\nAU1 [ d0 d1 ] U1_model\n.model U1_model d_source input_file = \"U1_vec.txt\" \n"
      "A2 [ d0 d1 ] [ 3 4 ] dac1\n.model dac1 dac_bridge out_low = 0 out_high = 5\n"
      "R3 3 0 1k\nR4 4 0 1k\n.tran 10u 3m\n";
  const Translation t = TranslateText(
      deck, WithFiles({{"U1_vec.txt", "* vector\r\n0 1 0 \r\n1m 0S 1Z \r\n2m 1 1 \r\n"}}));
  EXPECT_TRUE(t.errors.empty());
  ASSERT_EQ(t.files.size(), 1u);
  // The rewritten table becomes a new file named after the model in lower case, and the card is
  // pointed at that file. The table the deck named is not altered.
  EXPECT_EQ(t.files[0].path, "zx_stimulus_u1_model.txt");
  // Besides the strengths, the carriage returns and the spaces at the ends of lines are gone.
  EXPECT_EQ(t.files[0].text, "* vector\n0 1s 0s\n1m 0s 1z\n2m 1s 1s\n");
  EXPECT_TRUE(HasLine(t, ".model U1_model d_source input_file=\"zx_stimulus_u1_model.txt\""));
  const auto r =
      RunBatch(t.lines,
               Cat({PlanCommands(t, {}), Probe("a0", "v(3)[10]"), Probe("b0", "v(4)[10]"),
                    Probe("a", "v(3)[length(v(3))-1]"), Probe("b", "v(4)[length(v(4))-1]")}),
               FilesOf(t));
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_EQ(r.output.find("Unknown bit value"), std::string::npos);
  // Sample 10 lies within the first tenth of a millisecond at a step of at most 10 us, so it shows
  // the first row of the table: d0 high and d1 low. The last sample shows the row from 2 ms on,
  // with both high.
  EXPECT_NEAR(r.Value("a0"), 5.0, 1e-6);
  EXPECT_NEAR(r.Value("b0"), 0.0, 1e-6);
  EXPECT_NEAR(r.Value("a"), 5.0, 1e-6);
  EXPECT_NEAR(r.Value("b"), 5.0, 1e-6);

  // A file that cannot be read: said, and the card keeps its name (the source holds its state).
  const Translation missing = TranslateText(deck, WithFiles({}));
  // Exactly one error names the file, no file is generated, and the card must not point at one
  // that does not exist.
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_NE(missing.errors[0].find("U1_vec.txt"), std::string::npos);
  EXPECT_TRUE(missing.files.empty());
  EXPECT_TRUE(HasLine(missing, ".model U1_model d_source input_file=\"U1_vec.txt\""));
}

TEST(DialectRows, ClockTableOverSeveralLines) {
  // The clock's table holds line ends: quoted, unquoted, and in a file the card names.
  const std::string rest =
      "A2 [ dk ] [ 5 ] dac1\n.model dac1 dac_bridge out_low = 0 out_high = 5\nR5 5 0 1k\n.tran 1n "
      "400n\n";
  const std::map<std::string, std::string> files{{"K1.txt", "0 0\r\n100n 1\r\n50n 0\r\n"}};
  // The same clock is given in three forms, and each must lead to the same waveform. The unquoted
  // one is the hardest: its second and third rows stand on lines of their own without a plus in
  // front, yet belong to the card.
  for (const std::string card :
       {".model K1_model digital_source input = \"0 0\r\n100n 1\r\n50n 0\r\n\"",
        ".model K1_model digital_source input = 0 0\r\n100n 1\r\n50n 0\r\n",
        ".model K1_model digital_source input = \"K1.txt\" "}) {
    const Translation t =
        TranslateText("t\nAK1 [ dk ] K1_model\n" + card + "\n" + rest, WithFiles(files));
    EXPECT_TRUE(t.errors.empty()) << card << "\n" << (t.errors.empty() ? "" : t.errors[0]);
    // The clock is turned into an analog pulse source, so no trace of the table is needed at run
    // time.
    EXPECT_TRUE(AnyLineContains(t, "PULSE(")) << card;
    const auto r = RunBatch(
        t.lines, Cat({PlanCommands(t, {}),
                      Probe("hi", "vecmax(v(5))"),
                      Probe("lo", "vecmin(v(5))"),
                      {"meas tran t1 when v(5)=2.5 rise=1", "meas tran t2 when v(5)=2.5 rise=2",
                       "echo \"VAL t1 $&t1\"", "echo \"VAL t2 $&t2\""}}));
    EXPECT_FALSE(r.HasError()) << card << "\n" << r.output;
    EXPECT_NEAR(r.Value("hi"), 5.0, 1e-6) << card;
    EXPECT_NEAR(r.Value("lo"), 0.0, 1e-6) << card;
    // The second row of the table gives the period, 100 ns, and the third the time the clock is
    // high, 50 ns. Two successive rises must therefore be one period apart.
    EXPECT_NEAR(r.Value("t2") - r.Value("t1"), 100e-9, 2e-9) << card;
  }
  const Translation unreadable = TranslateText(
      "t\nAK1 [ dk ] K1_model\n.model K1_model digital_source input = \"none.txt\"\n" + rest,
      WithFiles(files));
  // A file name that leads nowhere must be reported as such and not be read as a clock table.
  ASSERT_EQ(unreadable.errors.size(), 1u);
  EXPECT_NE(unreadable.errors[0].find("none.txt"), std::string::npos);
}

// A clock ticks at its period and is high for its width, also when the run's steps are a
// hundred times its period, as a transient of the program's step ceiling takes them; the first
// rise comes after the low part of the period.
TEST(DialectRows, AClockTicksWhateverTheRunsStep) {
  const std::string deck =
      "t\nAK1 [ dk ] K1_model\n.model K1_model digital_source input = 0 0\r\n100n 1\r\n30n "
      "0\r\n\nA2 [ dk ] [ 5 ] dac1\n.model dac1 dac_bridge out_low = 0 out_high = 5\nR5 5 0 "
      "1k\n";
  // The first run resolves each edge with steps of 1 ns. The second asks for steps of 10 us, a
  // hundred periods each, and would pass over the edges unless the clock itself forces time points
  // there.
  for (const std::string tran : {".tran 1n 400n\n", ".tran 10u 20u 0 10u\n"}) {
    const Translation t = TranslateText(deck + tran, WithFiles({}));
    ASSERT_TRUE(t.errors.empty()) << tran << (t.errors.empty() ? "" : t.errors[0]);
    const auto r = RunBatch(
        t.lines, Cat({PlanCommands(t, {}),
                      {"meas tran r1 when v(5)=2.5 rise=1", "meas tran f1 when v(5)=2.5 fall=1",
                       "meas tran r3 when v(5)=2.5 rise=3", "echo \"VAL r1 $&r1\"",
                       "echo \"VAL f1 $&f1\"", "echo \"VAL r3 $&r3\""}}));
    EXPECT_FALSE(r.HasError()) << tran << r.output;
    // High for 30 ns of 100 ns leaves 70 ns of low, so the first rise is at 70 ns, the fall at 100
    // ns and the third rise at 270 ns, two periods after the first.
    EXPECT_NEAR(r.Value("r1"), 70e-9, 2e-9) << tran;
    EXPECT_NEAR(r.Value("f1") - r.Value("r1"), 30e-9, 2e-9) << tran;
    EXPECT_NEAR(r.Value("r3") - r.Value("r1"), 2 * 100e-9, 2e-9) << tran;
  }
}

TEST(DialectNames, TranslatedDevicesInsideSubcircuitsAreNamedPerInstance) {
  // A fuse and a non-linear resistor inside a definition used twice, once through another one.
  const Translation t =
      T("t\nV1 1 0 PWL(0 0 1m 2)\nX1 1 0 blk\nX2 1 0 outer\n"
        ".subckt blk a b\nR2 a m 1\nRF1 m n R_intact = 1 R_broken = 1e6 I_threshold = 0.5\n"
        "R5 n b V = 10*i\n.ends\n.subckt outer p q\nXI p q blk\n.ends\n.tran 10u 1m\n");
  EXPECT_TRUE(t.errors.empty());
  // ngspice flattens subcircuits and names a device by its letter, the path of instances and its
  // own name. The way back drops the letter and the helper's prefix and joins the path with
  // colons, also through a nested instance as in the next case.
  EXPECT_EQ(MapVectorBack(t, "v.x1.vsrf1#branch"), "x1:rf1");
  EXPECT_EQ(MapVectorBack(t, "v.x2.xi.vsr5#branch"), "x2:xi:r5");
  EXPECT_EQ(MapVectorBack(t, "x2.xi.zx_rf1_fs"), "");
  EXPECT_EQ(MapVectorBack(t, "x1.zx_r5"), "");
  // This is the opposite direction. A fuse is run as a switch and a non-linear resistor as a B
  // source, so the leading letter changes along with the name: r.x1.rf1 must become s.x1.srf1.
  EXPECT_EQ(MapDeviceName(t, "r.x1.rf1"), "s.x1.srf1");
  EXPECT_EQ(MapDeviceName(t, "r.x2.xi.r5"), "b.x2.xi.br5");
  // The definition holds one fuse but is used by X1 directly and by X2 through XI, so there are
  // two fuses, each with a latch node of its own. Sharing one latch would let one instance blow
  // the other.
  ASSERT_EQ(t.fuses.size(), 2u);
  std::set<std::string> latches;
  for (const Fuse& f : t.fuses) latches.insert(f.latch);
  EXPECT_EQ(latches, (std::set<std::string>{"x1.zx_rf1_fs", "x2.xi.zx_rf1_fs"}));
  // The list of flat devices also has to hold ordinary parts inside nested instances, because
  // names are resolved against it.
  EXPECT_NE(std::find(t.flatDevices.begin(), t.flatDevices.end(), "r.x2.xi.r2"),
            t.flatDevices.end());
  // The names are ngspice's own.
  const auto r = RunBatch(t.lines, Cat({PlanCommands(t, {}), {"display"}}));
  EXPECT_FALSE(r.HasError()) << r.output;
  // The names worked out by the translation are looked up in the output of ngspice's display
  // command, so a change in how either side builds them is noticed here.
  for (const char* v : {"v.x1.vsrf1#branch", "v.x2.xi.vsr5#branch", "x2.xi.zx_rf1_fs", "x1.zx_r5"})
    EXPECT_NE(r.output.find(v), std::string::npos) << v << "\n" << r.output;
}

TEST(DialectNames, ProgramDeviceNamesResolveToNgspiceNames) {
  const Translation t =
      T("t\nV1 1 0 1\nX1 1 0 div\nXS1 1 0 switch_sw\nRF1 1 0 R_intact = 1 R_broken = 1e6 "
        "I_threshold = 5\n"
        ".subckt div a b\nR1 a m 1k\nR2 m b 1k\nX9 m b div2\n.ends\n.subckt div2 c d\nR3 c d "
        "1k\n.ends\n"
        ".subckt switch_sw a b\nR1 a b 1\n.ends\n.op\n");
  // The program's names come in several forms. In "r:x1:2" the letter stands in front and is
  // missing from the last piece, so 2 is read as r2 inside x1. In "r:S1" the piece names the
  // instance XS1 without its X, and the only resistor within is meant.
  const struct {
    const char* name;
    const char* ngspice;
  } cases[] = {
      {"R1", "r1"},  // plain (not in the circuit: left for the engine to refuse)
      {"V1", "v1"},
      {"x1:r2", "r.x1.r2"},  // path form
      {"X1:X9:R3", "r.x1.x9.r3"},
      {"r:x1:2", "r.x1.r2"},  // letter, path, name without its letter
      {"r:x1:x9:3", "r.x1.x9.r3"},
      {"r:S1", "r.xs1.r1"},  // the one resistor of the switch part's instance
      {"RF1", "srf1"},       // replaced by the translation
      {"r:x1", "rx1"},       // no device of that letter in the instance: ngspice's plain form
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResolveDeviceName(c.name, t.deviceNames, t.flatDevices), c.ngspice) << c.name;
}

// ngspice takes a net called gnd for node 0. In this deck it is a separate net between R1 and R2,
// so it is renamed.
TEST(DialectRows, GndNetIsAnOrdinaryNet) {
  const Translation t = T("gnd\nV1 1 0 1\nR1 1 gnd 1k\nR2 gnd 0 1k\n.op\n");
  EXPECT_TRUE(HasLine(t, "R1 1 zx_gnd 1k"));
  EXPECT_EQ(MapVectorBack(t, "zx_gnd"), "gnd");
  const auto r = RunBatch(t.lines, PlanCommands(t, Probe("v", "v(zx_gnd)")));
  // The two equal resistors put the net at half of 1 V. Were it still joined to ground, the
  // reading would be 0.
  EXPECT_NEAR(r.Value("v"), 0.5, 1e-9) << r.output;
}

TEST(DialectRows, ASubcircuitPortNamedGndIsTheNetItsBodyUses) {
  // The port must be the zx_gnd the body connects to, or R2 is left floating.
  const Translation t =
      T("gnd port\n.subckt div in out gnd params: r=1k\nR1 in out {r}\nR2 out gnd 1k\n.ends\n"
        "V1 1 0 6\nX1 1 2 0 div\n.op\n");
  EXPECT_TRUE(HasLine(t, ".subckt div in out zx_gnd params: r=1k"));
  const auto r = RunBatch(t.lines, PlanCommands(t, Probe("v", "v(2)")));
  // Inside the divider r is 1k against R2 = 1k, so the 6 V supply is halved. A floating R2 would
  // leave the output at the full 6 V.
  EXPECT_NEAR(r.Value("v"), 3.0, 1e-9) << r.output;
}

// The N device and its table are both taken out, and one error says that the device is not
// supported. A table line left behind would be unknown to ngspice.
TEST(DialectRows, TwoPortTableDeviceIsRefusedAndTheRestRuns) {
  const Translation t =
      T("title\n.table NP1_table ncol = 9 \n+ 1000000.000000\t0.5\t0\t0.1\t0\t0.1\t0\t0.5\t0\n"
        "V1 1 0 DC 0 AC 1\nR1 1 2 50\nR2 3 0 50\nR9 2 3 50\n"
        "NNP1 2 0 3 0 NP1_table resistance = 50  freq_units = Hz  mag \n.AC dec 10 1meg "
        "10meg\n.end\n");
  ASSERT_EQ(t.errors.size(), 1u);
  EXPECT_NE(t.errors[0].find("not supported"), std::string::npos);
  EXPECT_FALSE(AnyLineContains(t, "NNP1"));
  EXPECT_FALSE(AnyLineContains(t, ".table"));
  const auto r = RunBatch(t.lines, PlanCommands(t, Probe("v", "mag(v(3)[0])")));
  EXPECT_FALSE(r.HasError()) << r.output;
  // Without the device, R1, R9 and R2 of 50 ohms each form a chain from the 1 V source to ground,
  // so node 3 carries a third of it.
  EXPECT_NEAR(r.Value("v"), 1.0 / 3, 1e-6);
}

// ---- Options ----

TEST(DialectRows, OptionLines) {
  const Translation t =
      T("t\nV1 1 0 1\nR1 1 0 1k\n.OPTIONS  gmin = 1E-12  reltol = 1E-3 noopiter = true oldlimit = "
        "false "
        "Max_slope = 1T  smooth_domain = 1f qv_daOutLow = 0\n+  method = gear\n.op\n");
  // An option set to true becomes a bare flag and one set to false disappears, as ngspice turns
  // such flags on by their mere presence. The continuation line is joined on. The qv_ option
  // leaves the line without an error, while the two unknown ones are refused by name.
  EXPECT_TRUE(HasLine(t, ".options gmin=1E-12 reltol=1E-3 noopiter method=gear"));
  EXPECT_EQ(t.errors.size(), 2u);  // Max_slope, smooth_domain
  const auto r = RunBatch(t.lines, PlanCommands(t, Probe("i", "i(v1)")));
  EXPECT_EQ(r.output.find("bad type"), std::string::npos) << r.output;
  EXPECT_NEAR(r.Value("i"), -1e-3, 1e-9);
}

// ---- Control lines ----

TEST(DialectControl, AnalysesInDeckOrderWithDialectFormsRewritten) {
  const Translation t =
      T("t\nV1 in 0 DC 1 AC 1\nR1 in out 1k\nC1 out 0 1u\nR2 out 0 10k\n"
        ".TRAN  1e-3 -1 -1 1.000E-005\n.AC dec  20  1,5k  1meg\n.dc V1.dc 0 5 .1\n"
        ".dc R1.resistance 1k 10k 1k\n.dc temperature 0 100 10\n.TF -v(out) V1\n"
        ".SENS  V() \n.PZ in 0 out 0\n.dc V1 0 5 1 temperature 0 50 25\n.OP\n");
  std::vector<std::string> cmds;
  // Steps are compared as the commands ngspice receives. In the tran line the -1 for the stop time
  // becomes 1e30, a run without a practical end, and the -1 for the start becomes 0. "V1.dc" and
  // "R1.resistance" shorten to the device, "temperature" to temp. The negative output -v(out) is
  // written as v(0,out), and pz gets the words "vol pz" that the deck leaves out.
  for (const xspice::dialect::Run& r : t.runs) cmds.push_back(r.steps.at(0).command);
  EXPECT_EQ(cmds, (std::vector<std::string>{"tran 1e-3 1e30 0 1.000e-005", "ac dec 20 1.5k 1meg",
                                            "dc v1 0 5 .1", "dc r1 1k 10k 1k", "dc temp 0 100 10",
                                            "tf v(0,out) v1", "pz in 0 out 0 vol pz",
                                            "dc v1 0 5 1 temp 0 50 25", "op"}));
  // A dc line with a second sweep variable is told apart by its kind, not by its command, as both
  // start with dc.
  EXPECT_EQ(t.runs[7].kind, XS_KIND_NESTED_DC_TRANSFER);
  EXPECT_EQ(t.errors.size(), 1u);  // .SENS V()
  EXPECT_FALSE(AnyLineContains(t, ".TRAN"));
}

TEST(DialectControl, NativeSweepsAndRewrittenOutputsRun) {
  const Translation t =
      T("t\nV1 in 0 DC 1 AC 1\nR1 in out 1k\nR2 out 0 1k\n.dc V1.dc 0 4 2\n.TF -v(out) V1\n"
        ".AC lin  1  1,5k  1,5k\n");
  ASSERT_EQ(t.runs.size(), 3u);
  // Each command makes its own plot the current one, so a probe has to follow its analysis
  // directly. The sweep visits 0, 2 and 4 V, and sample 2 is half of 4 V.
  const auto d = RunBatch(t.lines, Cat({{t.runs[0].steps[0].command}, Probe("x", "v(out)[2]")}));
  EXPECT_FALSE(d.HasError()) << d.output;
  EXPECT_NEAR(d.Value("x"), 2.0, 1e-9);
  const auto f = RunBatch(t.lines, Cat({{t.runs[2].steps[0].command},
                                        Probe("f", "real(frequency)"),
                                        {t.runs[1].steps[0].command},
                                        Probe("g", "transfer_function")}));
  EXPECT_FALSE(f.HasError()) << f.output;
  EXPECT_NEAR(f.Value("f"), 1500, 1e-6) << f.output;
  // Two equal resistors give a gain of 0.5, and the minus sign proves that swapping the nodes has
  // kept the negative output.
  EXPECT_NEAR(f.Value("g"), -0.5, 1e-9) << f.output;
}

// ngspice sweeps sources, resistors and temperature itself. For other properties the translation
// plans one operating point per value and sets the value beforehand, with alter for a device and
// altermod for a model parameter. The line starting ".*QV*DC" is a sweep too.
TEST(DialectControl, EmulatedPropertySweepRunsOneOperatingPointPerValue) {
  const Translation t = T(
      "t\nV1 in 0 1\nR1 in out 1k\nR2 out 0 1k\nC1 out 0 1u\nD1 out 0 DM\n.model DM D is = 1e-14\n"
      ".dc C1.capacitance 1u 2u 1u\n.*QV*DC  R1.resistance 1k 3k 1k\n.dc D1.is 1e-14 1e-12 "
      "4.95e-13\n");
  ASSERT_EQ(t.runs.size(), 3u);
  EXPECT_EQ(t.runs[0].family, Family::Sweep);
  EXPECT_EQ(t.runs[0].steps.size(), 2u);
  EXPECT_EQ(t.runs[0].steps[0].setup, (std::vector<std::string>{"alter c1 capacitance = 1e-06"}));
  EXPECT_EQ(t.runs[1].family, Family::Plain);  // a resistor: ngspice sweeps it itself
  EXPECT_EQ(t.runs[1].steps[0].command, "dc r1 1k 3k 1k");
  EXPECT_EQ(t.runs[2].steps[0].setup, (std::vector<std::string>{"altermod dm is = 1e-14"}));
  // The altered model would carry over into later runs, so the plan ends with a reset.
  EXPECT_EQ(t.runs[2].after, (std::vector<std::string>{"reset"}));
  // The plan is cut down to the diode sweep while the deck stays whole. Its three values are
  // 1e-14, 5.05e-13 and 1e-12, the last being the stop value itself.
  Translation only = t;
  only.runs = {t.runs[2]};
  const auto r = RunBatch(t.lines, PlanCommands(only, Probe("v", "v(out)")));
  EXPECT_FALSE(r.HasError()) << r.output;
  ASSERT_EQ(r.Count("v"), 3u);
  EXPECT_GT(r.Value("v", 0),
            r.Value("v", 2));  // a larger saturation current lowers the diode voltage
}

// The three lines before .TRAN do not run in deck order. The listing needs no analysis and comes
// first; the Fourier analysis and the linearizing both work on a finished transient and have to
// wait for it.
TEST(DialectControl, FourierListingAndLinearizeFollowTheTransient) {
  const Translation t =
      T("t\n.FOUR  1K V(3)\n.SHOW R1\n.LINEARIZE\nV1 3 0 SIN(0 1 1k)\nR1 3 0 1k\n.TRAN 10u 2m\n");
  ASSERT_EQ(t.runs.size(), 4u);
  EXPECT_EQ(t.runs[0].family, Family::Listing);
  EXPECT_EQ(t.runs[0].kind, XS_KIND_DEVICE_PARAMETERS);
  EXPECT_EQ(t.runs[1].steps[0].command, "tran 10u 2m");
  EXPECT_EQ(t.runs[2].family, Family::Fourier);
  EXPECT_EQ(t.runs[2].steps[0].command, "fourier 1k v(3)");
  EXPECT_EQ(t.runs[3].kind, XS_KIND_LINEARIZED_TRANSIENT);
  Translation tail = t;
  // The listing is left out of the run, so the output to be parsed holds only what the transient
  // and its followers print.
  tail.runs.erase(tail.runs.begin());
  const auto r = RunBatch(t.lines, Cat({PlanCommands(tail, {}), Probe("n", "length(time)")}));
  EXPECT_FALSE(r.HasError()) << r.output;
  const std::vector<FourierTable> ft = ParseFourierText(r.output);
  ASSERT_EQ(ft.size(), 1u) << r.output;
  EXPECT_EQ(ft[0].output, "v(3)");
  ASSERT_GE(ft[0].rows.size(), 9u);
  // Row 0 is the constant part, row 1 the fundamental and row 2 the second harmonic. A pure sine
  // of 1 V at 1 kHz has all its magnitude in row 1.
  EXPECT_NEAR(ft[0].rows[1].frequency, 1000, 1e-6);
  EXPECT_NEAR(ft[0].rows[1].magnitude, 1.0, 1e-2);
  EXPECT_LT(ft[0].rows[2].magnitude, 1e-2);
  // The 2 ms at 10 us per step make 200 intervals and so 201 points.
  EXPECT_NEAR(r.Value("n"), 201, 0.5);                             // linearized: one point per step
  EXPECT_EQ(T("t\nR1 1 0 1\n.FOUR 1k v(1)\n").errors.size(), 1u);  // no transient
}

// ".fourier" is the Fourier analysis as ngspice reads it: each line its own run of the command,
// after the transient, whatever their place in the deck.
TEST(DialectControl, FourierLinesSpelledOutEachRunTheirCommand) {
  const Translation t = T("t\nV1 3 0 SIN(0 1 1k)\nR1 3 0 1k\n.fourier 6.88k v(3)\n"
                          ".fourier 7k v(3)\n.TRAN 10u 2m\n");
  ASSERT_EQ(t.runs.size(), 3u);
  EXPECT_EQ(t.runs[0].steps[0].command, "tran 10u 2m");
  for (std::size_t i : {1u, 2u}) EXPECT_EQ(t.runs[i].family, Family::Fourier) << i;
  EXPECT_EQ(t.runs[1].steps[0].command, "fourier 6.88k v(3)");
  EXPECT_EQ(t.runs[2].steps[0].command, "fourier 7k v(3)");
  for (const std::string& line : t.lines) EXPECT_EQ(line.find(".fourier"), std::string::npos) << line;
}

// fourier and linearize read the current plot, which the next analysis replaces. Both therefore
// move up directly behind the transient, even the one written after it, and keep their order among
// themselves; ac and op follow.
TEST(DialectControl, FourierAndLinearizeRunRightAfterTheTransientBeforeLaterAnalyses) {
  const Translation t =
      T("t\nV1 3 0 SIN(0 1 1k)\nR1 3 0 1k\n.LINEARIZE\n.TRAN 10u 1m\n.FOUR 1K V(3)\n.AC dec 2 1k "
        "1meg\n.OP\n");
  ASSERT_EQ(t.runs.size(), 5u);
  EXPECT_EQ(t.runs[0].steps[0].command, "tran 10u 1m");
  EXPECT_EQ(t.runs[1].family, Family::Linearize);
  EXPECT_EQ(t.runs[2].family, Family::Fourier);
  EXPECT_EQ(t.runs[3].steps[0].command, "ac dec 2 1k 1meg");
  EXPECT_EQ(t.runs[4].steps[0].command, "op");
}

// ---- Monte Carlo ----

// The resistances an .MC plan gives R1 (run by run), read back from ngspice.
std::vector<double> McResistances(const Translation& t) {
  // The probe is echoed once for each run of the plan, so the result holds one resistance per
  // draw, in the order of the runs. That lets two plans be compared element by element.
  const auto r = RunBatch(t.lines, PlanCommands(t, Probe("r", "@r1[resistance]")));
  EXPECT_FALSE(r.HasError()) << r.output;
  std::vector<double> out;
  for (const auto& [k, v] : r.values)
    if (k == "r") out.push_back(v);
  return out;
}

// The model gives a factor of 1 with a tolerance of 10 percent on a nominal 1k, and dist picks the
// distribution, which makes one deck serve the three distribution tests.
std::string RcDeck(const char* dist) {
  return std::string(
             "t\nV1 in 0 PULSE(0 1 0 1n 1n 1 2)\nR1 in out Res_R1 1k\nC1 out 0 1u\n"
             ".model Res_R1 r res = 1 DEV 10% ") +
         dist + "\n.MC 20 tran 10u 5m\n";
}

TEST(DialectMonteCarlo, UniformResistancesLieWithinHalfTheTolerance) {
  const Translation t = T(RcDeck("/Uniform"), 7);
  ASSERT_EQ(t.runs.size(), 1u);
  EXPECT_EQ(t.runs[0].kind, XS_KIND_MONTE_CARLO_TRANSIENT);
  EXPECT_EQ(t.runs[0].steps.size(), 20u);
  // Time constants measured in the runs.
  std::vector<std::string> probe = {"meas tran tau when v(out)=0.63212 rise=1",
                                    "echo \"VAL tau $&tau\"", Probe("r", "@r1[resistance]")[0],
                                    Probe("r", "@r1[resistance]")[1]};
  const auto r = RunBatch(t.lines, PlanCommands(t, probe));
  EXPECT_FALSE(r.HasError()) << r.output;
  ASSERT_EQ(r.Count("r"), 20u) << r.output;
  ASSERT_EQ(r.Count("tau"), 20u);
  std::set<double> distinct;
  for (size_t i = 0; i < 20; ++i) {
    const double R = r.Value("r", i);
    // 10 percent of 1000 ohms is 100, and a uniform draw uses half of it to each side, so the
    // limits are 950 and 1050.
    EXPECT_GE(R, 950.0 - 1e-6);
    EXPECT_LE(R, 1050.0 + 1e-6);
    EXPECT_NEAR(r.Value("tau", i), R * 1e-6, 2e-5);
    distinct.insert(R);
  }
  // Twenty draws from a continuous range hardly ever coincide. A few equal values are tolerated,
  // as the echoed numbers are rounded.
  EXPECT_GT(distinct.size(), 15u);
}

TEST(DialectMonteCarlo, ExtremesGiveTheFullToleranceAndTheSeedRepeatsTheRuns) {
  const std::vector<double> a = McResistances(T(RcDeck("/Extremes"), 3));
  ASSERT_EQ(a.size(), 20u);
  bool up = false, down = false;
  for (double R : a) {
    // With extremes the draw is one end or the other and nothing between: 1000 + 100 or 1000 -
    // 100. The limits are the full tolerance here, not half as for the uniform distribution.
    EXPECT_TRUE(std::fabs(R - 1100) < 1e-6 || std::fabs(R - 900) < 1e-6) << R;
    up = up || R > 1000;
    down = down || R < 1000;
  }
  EXPECT_TRUE(up && down);
  // The same seed must repeat the series exactly, and a different one must change it. Both series
  // come from a fresh translation, so no state may be carried from one to the next.
  EXPECT_EQ(McResistances(T(RcDeck("/Extremes"), 3)), a);
  EXPECT_NE(McResistances(T(RcDeck("/Extremes"), 4)), a);
}

TEST(DialectMonteCarlo, GaussianStaysWithinThreeDeviations) {
  const std::vector<double> a = McResistances(T(RcDeck("/Gaussian"), 11));
  ASSERT_EQ(a.size(), 20u);
  double sum = 0;
  for (double R : a) {
    // The bound works out at 75 ohms. With sigma = 100 / 6 = 16.7 ohms this is 4.5 sigma.
    EXPECT_LT(std::fabs(R - 1000), 1000 * 0.10 * 0.5 * 1.5);  // sigma = tol / 6
    sum += R;
  }
  // The mean of 20 draws scatters by 16.7 / sqrt(20) = 3.7 ohms, so a margin of 15 is about four
  // times that.
  EXPECT_NEAR(sum / 20, 1000, 15);
}

TEST(DialectMonteCarlo, LotToleranceMovesAGroupTogether) {
  const Translation t =
      T("t\nV1 1 0 1\nR1 1 2 Res_R1 1k\nR2 2 0 Res_R2 2k\nR3 1 0 Res_R3 1k\n"
        ".model Res_R1 r res = 1 LOT/1 10% /uniform\n.model Res_R2 r res = 1 LOT/1 10% /uniform\n"
        ".model Res_R3 r res = 1 LOT/2 10% /uniform\n.MC 10 op\n",
        5);
  EXPECT_EQ(t.runs[0].kind, XS_KIND_MONTE_CARLO_OP);
  // A family of operating points has one point for each run, and its axis is the run number. Step
  // 9 has reference 10, so the runs are counted from 1.
  EXPECT_TRUE(t.runs[0].pointPerStep);
  EXPECT_DOUBLE_EQ(t.runs[0].steps[9].reference, 10);
  const auto r = RunBatch(
      t.lines, PlanCommands(t, Cat({Probe("a", "@r1[resistance]"), Probe("b", "@r2[resistance]"),
                                    Probe("c", "@r3[resistance]")})));
  ASSERT_EQ(r.Count("a"), 10u) << r.output;
  bool differ = false;
  for (size_t i = 0; i < 10; ++i) {
    // R1 and R2 use separate models and different values, but both belong to lot group 1. Dividing
    // by the nominal values leaves the drawn factor, which must agree in each run.
    EXPECT_NEAR(r.Value("a", i) / 1000, r.Value("b", i) / 2000, 1e-5);  // six digits echoed
    differ = differ || std::fabs(r.Value("a", i) / 1000 - r.Value("c", i) / 1000) > 1e-6;
  }
  EXPECT_TRUE(differ);  // another group draws on its own
}

TEST(DialectMonteCarlo, DeviceToleranceOfASharedModelGivesEachDeviceItsOwnDraw) {
  const Translation t =
      T("t\nV1 1 0 5\nR1 1 2 1k\nD1 2 0 DMOD\nR2 1 3 1k\nD2 3 0 DMOD\n"
        ".model DMOD D  is = 1e-14 dev 50% /uniform n = 1.05\n.MC 4 op\n");
  // altermod changes a model for each device that uses it. For the diodes to differ, each gets a
  // copy of the card under a name with its own suffix, and its line refers to that copy.
  EXPECT_TRUE(AnyLineContains(t, ".model DMOD__d1 d is=1e-14 n=1.05"));
  EXPECT_TRUE(AnyLineContains(t, "D2 3 0 DMOD__d2"));
  const auto r = RunBatch(t.lines, PlanCommands(t, Cat({Probe("a", "v(2)"), Probe("b", "v(3)")})));
  EXPECT_FALSE(r.HasError()) << r.output;
  ASSERT_EQ(r.Count("a"), 4u) << r.output;
  // The two branches are built alike, so with a shared draw the two voltages would be equal in
  // each run.
  for (size_t i = 0; i < 4; ++i) EXPECT_NE(r.Value("a", i), r.Value("b", i));
}

TEST(DialectMonteCarlo, TolerancesInsideSubcircuitsVaryEveryInstance) {
  // A divider whose upper resistor (10 % extremes) and diode model (lot) sit in a definition used
  // twice, once nested: each instance's resistor draws its own deviation, the lot moves all.
  const Translation t =
      T("t\nV1 1 0 1\nX1 1 a cell\nX2 1 b wrap\nRa a 0 1k\nRb b 0 1k\n"
        ".subckt cell p q\nR1 p q Res_R1 1k\nD1 q 0 DM\n.model Res_R1 r res = 1 DEV 10% /extremes\n"
        ".model DM D is = 1e-20 lot 50%\n.ends\n.subckt wrap p q\nXI p q cell\n.ends\n.MC 6 op\n");
  EXPECT_TRUE(t.errors.empty());
  // The commands that precede the first run must address each instance by its flattened name, for
  // the resistor as well as for the model, which ngspice names x1:dm within instance x1. Only the
  // beginning of each command is compared, since the drawn value follows.
  const std::vector<std::string>& setup = t.runs.at(0).steps.at(0).setup;
  for (const char* cmd : {"alter r.x1.r1 resistance", "alter r.x2.xi.r1 resistance",
                          "altermod x1:dm is", "altermod x2.xi:dm is"}) {
    bool found = false;
    for (const std::string& c : setup) found = found || c.rfind(cmd, 0) == 0;
    EXPECT_TRUE(found) << cmd;
  }
  const auto r = RunBatch(t.lines, PlanCommands(t, Cat({Probe("a", "v(a)"), Probe("b", "v(b)")})));
  EXPECT_FALSE(r.HasError()) << r.output;
  ASSERT_EQ(r.Count("a"), 6u) << r.output;
  int differ = 0;
  for (size_t i = 0; i < 6; ++i) {
    // 1 V over 0.9k or 1.1k into 1k (the diode at 1e-20 A conducts nothing at half a volt).
    for (const double v : {r.Value("a", i), r.Value("b", i)})
      EXPECT_TRUE(std::fabs(v - 1000 / 1900.0) < 1e-6 || std::fabs(v - 1000 / 2100.0) < 1e-6) << v;
    differ += r.Value("a", i) != r.Value("b", i);
  }
  // With two possible values per instance some runs may agree by chance, so one differing run in
  // six is enough to show that the instances draw separately.
  EXPECT_GT(differ, 0);
}

TEST(DialectMonteCarlo, ElementNamesAreLocalToTheirDefinition) {
  // R1 at the top carries the tolerance; the macro-model's own R1 (after it in the deck) does not.
  const Translation t =
      T("t\nV1 1 0 1\nR1 1 2 Res_R1 1k\nR2 2 0 1k\nX1 2 0 macro\n.model Res_R1 r res = 1 DEV 10% "
        "/extremes\n"
        ".subckt macro a b\nR1 a b 1T\n.ends\n.MC 4 op\n");
  // A single setup command proves that only the R1 at the top was matched. Treating the R1 of the
  // macro model as the same part would add a command or alter the wrong one.
  const std::vector<std::string>& setup = t.runs.at(0).steps.at(0).setup;
  ASSERT_EQ(setup.size(), 1u);
  EXPECT_TRUE(setup[0] == "alter r1 resistance = 900" || setup[0] == "alter r1 resistance = 1100")
      << setup[0];
  const auto r = RunBatch(t.lines, PlanCommands(t, Probe("v", "v(2)")));
  EXPECT_FALSE(r.HasError()) << r.output;
  ASSERT_EQ(r.Count("v"), 4u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_TRUE(std::fabs(r.Value("v", i) - 1 / 1.9) < 1e-6 ||
                std::fabs(r.Value("v", i) - 1 / 2.1) < 1e-6);
}

// No resistor names a model on its line. R1 finds one by the name m_R1, which goes before the
// default, and R2 has none of its own and falls back to defaultResModel. The extremes make the
// source visible: a deviation of 100 ohms comes from the first, 200 from the second.
TEST(DialectMonteCarlo, DefaultAndReferenceModelsOfResistors) {
  const Translation t =
      T("t\nV1 1 0 1\nR1 1 2 1k\nR2 2 0 1k\nR3 1 0 1k\n.model m_R1 r res = 1 DEV 10% /extremes\n"
        ".model defaultResModel r res = 1 DEV 20% /extremes\n.MC 3 op\n");
  const auto r = RunBatch(
      t.lines,
      PlanCommands(t, Cat({Probe("a", "@r1[resistance]"), Probe("b", "@r2[resistance]")})));
  ASSERT_EQ(r.Count("a"), 3u) << r.output;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(std::fabs(r.Value("a", i) - 1000), 100, 1e-6);
    EXPECT_NEAR(std::fabs(r.Value("b", i) - 1000), 200, 1e-6);
  }
}

// The count of runs is followed by an ordinary analysis, which has to be rewritten as if it stood
// alone: "V1.dc" becomes v1. Each run repeats the same command and differs only in its setup.
TEST(DialectMonteCarlo, AcAndDcFamilies) {
  const Translation t =
      T("t\nV1 in 0 DC 1 AC 1\nR1 in out Res_R1 1k\nC1 out 0 1u\nR2 out 0 10k\n"
        ".model Res_R1 r res = 1 DEV 10%\n.MC 5 ac dec  20  1k  1meg\n.MC 10 dc  V1.dc 0 5 .5\n");
  ASSERT_EQ(t.runs.size(), 2u);
  EXPECT_EQ(t.runs[0].kind, XS_KIND_MONTE_CARLO_AC);
  EXPECT_EQ(t.runs[0].steps.size(), 5u);
  EXPECT_EQ(t.runs[0].steps[0].command, "ac dec 20 1k 1meg");
  EXPECT_EQ(t.runs[1].kind, XS_KIND_MONTE_CARLO_DC);
  EXPECT_EQ(t.runs[1].steps.size(), 10u);
  EXPECT_EQ(t.runs[1].steps[0].command, "dc v1 0 5 .5");
  const auto r = RunBatch(t.lines, PlanCommands(t, Probe("n", "length(v(out))")));
  EXPECT_FALSE(r.HasError()) << r.output;
  // One echo per run gives 5 + 10 = 15 values; fewer would mean that a run failed on the way.
  EXPECT_EQ(r.Count("n"), 15u);
}

// ---- Stepped analyses ----

TEST(DialectStepped, StepTranGivesOneTransientPerValue) {
  // The line holds the swept property with start, stop and increment first, then the arguments of
  // the transient. 1k to 3k by 1k gives three steps, and with 1 uF the time constants are 1, 2 and
  // 3 ms, all within the 10 ms of the run.
  const Translation t =
      T("t\nV1 in 0 PULSE(0 1 0 1n 1n 1 2)\nR1 in out 1k\nC1 out 0 1u\n"
        ".steptran  R1.resistance 1k 3k 1k 10u 10m 0 10u\n");
  ASSERT_EQ(t.runs.size(), 1u);
  EXPECT_EQ(t.runs[0].kind, XS_KIND_PARAM_TRANSIENT);
  EXPECT_EQ(t.runs[0].name, "steptran");
  ASSERT_EQ(t.runs[0].steps.size(), 3u);
  const auto r = RunBatch(t.lines, PlanCommands(t, {"meas tran tau when v(out)=0.63212 rise=1",
                                                    "echo \"VAL tau $&tau\""}));
  EXPECT_FALSE(r.HasError()) << r.output;
  ASSERT_EQ(r.Count("tau"), 3u) << r.output;
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(r.Value("tau", i), (i + 1) * 1e-3, 3e-5);
}

TEST(DialectStepped, StepAcAndTemperature) {
  const Translation t =
      T("t\nV1 in 0 DC 0 AC 1\nR1 in out 1k\nC1 out 0 1u\n"
        ".stepAC  R1.resistance 1k 3k 1k lin  1  159.155 159.155\n.steptran temperature 0 50 50 1u "
        "2u\n");
  ASSERT_EQ(t.runs.size(), 2u);
  EXPECT_EQ(t.runs[0].kind, XS_KIND_PARAM_AC);
  EXPECT_EQ(t.runs[1].steps[1].setup, (std::vector<std::string>{"option temp = 50"}));
  // The sweep leaves ngspice at its last temperature, so the plan ends by going back to 27
  // degrees, the default, before anything else runs.
  EXPECT_EQ(t.runs[1].after.back(), "option temp = 27");
  Translation ac = t;
  // The temperature sweep is dropped from the copy, since its transients would each add a value
  // under the same name and spoil the count of 3.
  ac.runs.pop_back();
  const auto r = RunBatch(t.lines, PlanCommands(ac, Probe("m", "mag(v(out))")));
  EXPECT_FALSE(r.HasError()) << r.output;
  ASSERT_EQ(r.Count("m"), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // The frequency is chosen so that wrc is 1 for 1k and 1 uF. The steps then give 1, 2 and 3,
    // and magnitudes of 0.707, 0.447 and 0.316.
    const double wrc = (i + 1) * 1e3 * 1e-6 * 2 * M_PI * 159.155;
    EXPECT_NEAR(r.Value("m", i), 1 / std::sqrt(1 + wrc * wrc), 1e-4);
  }
}

TEST(DialectStepped, LargeSignalAcDrivesTheSource) {
  const Translation t =
      T("t\nV1 in 0 DC 1 AC 1 SIN(0 1 1k)\nR1 in out 1k\nC1 out 0 1u\n.LargeAC dec  20  1k  1meg   "
        "1\n");
  ASSERT_EQ(t.runs.size(), 1u);
  EXPECT_EQ(t.runs[0].kind, XS_KIND_LARGE_AC);
  EXPECT_EQ(t.runs[0].source, "v1");
  // The source is given a sine of the analysis frequency before the transient starts. The list
  // follows the order of SPICE's SIN: offset, amplitude, frequency, delay and damping, with 1k
  // written out as 1000.
  EXPECT_EQ(t.runs[0].steps[0].setup[0], "alter @v1[sin] = [ 0 1 1000 0 0 ]");
  // The first stretch of the open-ended run, as the program would stop it.
  const auto r =
      RunBatch(t.lines, {t.runs[0].steps[0].setup[0], "tran 20u 2m", Probe("m", "vecmax(v(in))")[0],
                         Probe("m", "vecmax(v(in))")[1]});
  EXPECT_FALSE(r.HasError()) << r.output;
  EXPECT_NEAR(r.Value("m"), 1.0, 0.01);
}

TEST(DialectStepped, DevicesInsideSubcircuitsByTheProgramsNames) {
  // A resistor and a diode model parameter of the instance x1, named as the program names them.
  const std::string circuit =
      "t\nV1 1 0 1\nX1 1 0 cell\nX2 1 0 cell\n.subckt cell p q\nR1 p m 1k\nD1 m q DM\n"
      ".model DM D is = 1e-14\n.ends\n";
  const Translation t = T(circuit +
                          ".dc x1:r1.resistance 1k 3k 1k\n.dc r:x2:1.resistance 2k 2k 1k\n.dc "
                          "X1:D1.is 1e-14 1e-12 9.9e-13\n");
  EXPECT_TRUE(t.errors.empty()) << (t.errors.empty() ? "" : t.errors[0]);
  ASSERT_EQ(t.runs.size(), 3u);
  // The program writes the path with colons, ngspice with dots and a leading letter. A parameter
  // of a diode goes to its model within the same instance, so X1:D1.is leads to x1:dm and leaves
  // the diode of x2 alone.
  EXPECT_EQ(t.runs[0].steps.at(2).setup.at(0), "alter r.x1.r1 resistance = 3000");
  // Start and stop are equal, which still makes one step at 2k and not an empty sweep.
  EXPECT_EQ(t.runs[1].steps.at(0).setup.at(0), "alter r.x2.r1 resistance = 2000");
  EXPECT_EQ(t.runs[2].steps.at(1).setup.at(0), "altermod x1:dm is = 1e-12");
  const auto r = RunBatch(
      t.lines, PlanCommands(t, Cat({Probe("i1", "@r.x1.r1[i]"), Probe("i2", "@r.x2.r1[i]")})));
  EXPECT_FALSE(r.HasError()) << r.output;
  // The first sweep's last point: x1's branch carries less current through 3k than x2's through 1k.
  EXPECT_LT(r.Value("i1", 2), r.Value("i2", 2) * 0.5);
  // The probes are counted over all runs: the first sweep fills 0 to 2, the single step of the
  // second is 3, and the diode sweep is 4 and 5.
  EXPECT_GT(r.Value("i1", 5), r.Value("i1", 4));  // a larger saturation current draws more
  // The definition has no r7, so the sweep is refused when the deck is translated, before ngspice
  // could be asked to alter an unknown device.
  const Translation bad = T(circuit + ".dc x1:r7.resistance 1k 3k 1k\n");
  EXPECT_EQ(bad.errors.size(), 1u);
}

// An increment of 0 would never reach the stop value, and the second line names R9, which is not
// in the deck. Each costs one error and no run, and the .op behind them is still planned.
TEST(DialectStepped, MeaninglessRangesAreRefused) {
  const Translation t =
      T("t\nV1 1 0 1\nR1 1 0 1k\n.steptran R1.resistance 1k 3k 0 1u 1m\n.stepAC R9 1 2 1 dec 1 1 "
        "1\n.op\n");
  EXPECT_EQ(t.runs.size(), 1u);
  EXPECT_EQ(t.errors.size(), 2u);
}

}  // namespace
