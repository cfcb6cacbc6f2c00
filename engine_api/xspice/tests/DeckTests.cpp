// Deck preparation and vector naming, without the engine.
#include "Deck.h"
#include "Sources.h"
#include "VectorNames.h"
#include "xspice/xspice.h"

#include <gtest/gtest.h>

using namespace xspice;

namespace {

// Each expectation covers one splitting rule. SplitDeckLines must keep to them because error
// messages name lines by number.
TEST(DeckTest, SplitsAtEveryLineEndForm) {
  // "\r\n" is one line end and a lone "\r" is one too: the text gives four lines, with no empty
  // one between a and b.
  EXPECT_EQ(SplitDeckLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  // An empty line in the middle is kept, while the final "\n" closes b and opens no further line.
  EXPECT_EQ(SplitDeckLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(SplitDeckLines("").empty());
}

TEST(DeckTest, ControlBlocksAreRemovedWithAnErrorLine) {
  const PreparedDeck d = PrepareDeck(
      "t\nR1 1 0 1k\n.control\nshell rm -rf x\n.endc\n  .EXEC\nshell y\n.ENDC\n.op\n.end\n", false);
  // .op is missing here because analysis lines move to d.analyses; .end still closes the lines.
  EXPECT_EQ(d.lines, (std::vector<std::string>{"t", "R1 1 0 1k", ".end"}));
  ASSERT_EQ(d.errors.size(), 2u);
  EXPECT_NE(d.errors[0].find("lines 3 to 5"), std::string::npos);
  // rfind with position 0 can match at the very start alone, so this checks a prefix, not a mere
  // occurrence.
  EXPECT_EQ(d.errors[0].rfind("ERROR", 0), 0u);
  ASSERT_EQ(d.analyses.size(), 1u);
  EXPECT_EQ(d.analyses[0].command, "op");
}

TEST(DeckTest, UnterminatedControlBlockRunsToTheEnd) {
  // Without .endc the block swallows .tran as well, so it shows up neither as a line nor as an
  // analysis. The deck has no .end of its own; the expected lines show that one is added.
  const PreparedDeck d = PrepareDeck("t\nR1 1 0 1k\n.control\nshell x\n.tran 1u 1m\n", false);
  EXPECT_EQ(d.lines, (std::vector<std::string>{"t", "R1 1 0 1k", ".end"}));
  EXPECT_TRUE(d.analyses.empty());
  EXPECT_EQ(d.errors.size(), 1u);
}

TEST(DeckTest, AnalysesAreTakenOutInDeckOrderWithContinuations) {
  // The "+ 1m" line belongs to .TRAN before it, and R9 stands after .end, where reading stops.
  const PreparedDeck d = PrepareDeck(
      "t\nV1 1 0 1\n.TRAN 1u\n+ 1m\n.ac dec 10 1 1k\n.dc V1 0 1 0.1 V2 0 1 0.5\n.show r1\n.end\nR9 "
      "1 0 1\n",
      false);
  ASSERT_EQ(d.analyses.size(), 4u);
  // The command is the joined line in lower case without its dot: ".TRAN 1u" and "+ 1m" become
  // "tran 1u 1m".
  EXPECT_EQ(d.analyses[0].command, "tran 1u 1m");
  EXPECT_EQ(d.analyses[1].command, "ac dec 10 1 1k");
  EXPECT_EQ(d.analyses[2].command, "dc v1 0 1 0.1 v2 0 1 0.5");
  // The second source, V2, makes this sweep a nested one; with V1 alone the kind would be the
  // plain DC transfer.
  EXPECT_EQ(d.analyses[2].kind, XS_KIND_NESTED_DC_TRANSFER);
  EXPECT_TRUE(d.analyses[3].listing);
  EXPECT_EQ(d.lines, (std::vector<std::string>{"t", "V1 1 0 1", ".end"}));  // nothing after .end
}

TEST(DeckTest, AnalysisLineThatWouldRedirectOutputIsRefused) {
  // The redirection and the backquotes each cost their line and add one error. The last .op is
  // still taken, so a refused line does not end the reading of the deck.
  const PreparedDeck d = PrepareDeck("t\nR1 1 0 1\n.tran 1u 1m > /tmp/x\n.op `ls`\n.op\n", false);
  ASSERT_EQ(d.analyses.size(), 1u);
  EXPECT_EQ(d.analyses[0].command, "op");
  EXPECT_EQ(d.errors.size(), 2u);
}

TEST(DeckTest, EmptyTitleIsReplacedAndWideDataAsksForCurrentsAndPowers) {
  // The first line is the title even when empty, so R1 stays a circuit line. The flag adds the
  // options and saves before .end; "all" stands beside @r1[p] because ngspice, once told what to
  // save, keeps just what is named.
  const PreparedDeck d = PrepareDeck("\nR1 1 0 1\n", true);
  EXPECT_EQ(d.lines, (std::vector<std::string>{"* untitled", "R1 1 0 1", ".options savecurrents",
                                               ".save all", ".save @r1[p]", ".end"}));
  EXPECT_EQ(PrepareDeck("", false).lines, (std::vector<std::string>{"* untitled", ".end"}));
}

TEST(DeckTest, SafeNamesAndCommandTexts) {
  // Plain numbers and words such as "sin" must pass as well as device names, including those with
  // dots, colons, underscores and a plus sign.
  for (const char* ok :
       {"r1", "RserPlus1", "s.xf1.sw1", "x1:q1", "V1__R1__R+", "2000", "1e-06", "sin"})
    EXPECT_TRUE(IsSafeName(ok)) << ok;
  // Apart from the empty name, each entry holds a character that means something to ngspice's
  // command line: a space, semicolon, redirection, variable, backquote, quote or line end.
  for (const char* bad : {"", "r1 r2", "r1;x", "r1>f", "$x", "`ls`", "a\"b", "r1\nshell"})
    EXPECT_FALSE(IsSafeName(bad)) << bad;
  // A whole command may hold the spaces and parentheses of "v(out)", unlike a name, but still no
  // pipe.
  EXPECT_TRUE(IsSafeCommandText("noise v(out) v1 dec 10 1 1k"));
  EXPECT_FALSE(IsSafeCommandText("tran 1u 1m | cat"));
}

TEST(VectorNamesTest, NgspiceNamesBecomeTheProgramsNames) {
  struct Case {
    const char* ng;
    bool deep;
    const char* expected;
  };
  // An empty expected name means the vector has none to be sent under. Names inside a subcircuit
  // need deep: "v.x1.v1#branch" loses its type letter and its suffix and gets a colon for the dot,
  // giving "x1:v1", or nothing without deep.
  const Case cases[] = {
      {"V(12)", false, "12"},
      {"out", false, "out"},
      {"vin#branch", false, "vin"},
      {"l1#branch", false, "l1"},
      {"@r1[i]", false, "r1.i"},
      {"@q1[ic]", false, "q1.ic"},
      {"@r1[p]", false, "r1.p"},
      {"x1.n1", true, "x1:n1"},
      {"x1.n1", false, ""},
      {"xz1.xz5.20", true, "xz1:xz5:20"},
      {"v.x1.v1#branch", true, "x1:v1"},
      {"v.x1.v1#branch", false, ""},
      {"@q.x1.q1[ic]", true, "x1:q1.ic"},
      {"a1#branch_1_0", true, ""},
      {"a$poly$e1#branch_1_0", true, ""},
      {"v_r1#branch", true, ""},
      {"1_vmeas_0", true, ""},
      {"t1#i1", true, ""},
      {"onoise_r1", false, "onoise_r1"},
      {"inoise_spectrum", false, "inoise_spectrum"},
      {"v1#Input_impedance", false, "input_impedance_at_v1"},
  };
  for (const Case& c : cases) EXPECT_EQ(MapVectorName(c.ng, c.deep), c.expected) << c.ng;
}

TEST(VectorNamesTest, EveryVectorOfAPlotKeepsANameOfItsOwn) {
  // A supply named like its node, with and without device currents saved (deep: the same
  // inside a subcircuit); ngspice's own order of vectors.
  const std::vector<std::string> ng = {"vdd#branch",     "vdd",   "@vdd[i]",   "out",
                                       "v.x1.vs#branch", "x1.vs", "vin#branch"};
  std::vector<std::string> sent;
  // Mapping alone gives vdd, vdd, vdd.i, out, x1:vs, x1:vs, vin: a source's current and the node
  // of the same name collide.
  for (const std::string& n : ng) sent.push_back(MapVectorName(n, true));
  // The two lists run in parallel by index, and sent is changed in place. The node keeps its name
  // and the current becomes "vdd.i"; "@vdd[i]", which had that name, is emptied as a duplicate.
  // "vin" meets no node of its name and stays.
  MakeNamesDistinct(ng, sent);
  EXPECT_EQ(sent, (std::vector<std::string>{"vdd.i", "vdd", "", "out", "x1:vs.i", "x1:vs", "vin"}));
}

TEST(VectorNamesTest, PlotsGiveResultTypeCodes) {
  struct Case {
    const char* name;
    const char* type;
    bool complex;
    int kind;
  };
  // The distortion products differ in their titles, and both sensitivities have a type starting
  // with "sens", so the type's prefix alone cannot settle a kind. The last row is the fallback for
  // an unknown plot.
  const Case cases[] = {
      {"Operating Point", "op1", false, XS_KIND_OPERATING_POINT},
      {"DC transfer characteristic", "dc1", false, XS_KIND_DC_TRANSFER},
      {"AC Analysis", "ac1", true, XS_KIND_AC},
      {"Transient Analysis", "tran2", false, XS_KIND_TRANSIENT},
      {"DISTORTION - 2nd harmonic", "disto1", true, XS_KIND_DISTORTION_2ND},
      {"DISTORTION - 3rd harmonic", "disto2", true, XS_KIND_DISTORTION_3RD},
      {"DISTORTION - IM: f1-f2", "disto3", true, XS_KIND_DISTORTION_F1_MINUS_F2},
      {"DISTORTION - IM: f1+f2", "disto4", true, XS_KIND_DISTORTION_F1_PLUS_F2},
      {"DISTORTION - IM: 2f1-f2", "disto5", true, XS_KIND_DISTORTION_2F1_MINUS_F2},
      {"Noise Spectral Density Curves", "noise1", false, XS_KIND_NOISE},
      {"Integrated Noise", "noise2", false, XS_KIND_INTEGRATED_NOISE},
      {"Pole-Zero Analysis", "pz1", true, XS_KIND_POLE_ZERO},
      {"Transfer Function", "tf1", false, XS_KIND_TRANSFER_FUNCTION},
      {"Sensitivity Analysis", "sens1", false, XS_KIND_SENSITIVITY},
      {"AC Sensitivity Analysis", "sens2", true, XS_KIND_AC_SENSITIVITY},
      {"Something", "other1", false, XS_KIND_GENERAL},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AnalysisKindOfPlot(c.name, c.type, c.complex), c.kind) << c.name;
}

}  // namespace

namespace {

using xspice::SourceWaveform;

TEST(SourceWaveformTest, DeckSourcesAreReadWithTheirWaveforms) {
  // The first line is the title, and the sources cover a bare value, DC with AC, and waveforms
  // with or without a space before the parenthesis. Keys are the names in lower case.
  const auto w = xspice::ReadSourceWaveforms(
      {"t", "V1 1 0  1", "V2 1 0 DC 2 AC 1 90", "vinst 1 0 sin (0.000e+00 1.000e+00 1.000e+03)",
       "I1 0 1 PULSE( 0 1m 0 1u 1u 1 2)", "V5 1 0 DC 0 AC 1 SIN(1 2 1k 1m)", "V6 1 0 PWL(0 0 1m 1)",
       ".subckt s a b", "V7 a b 3", ".ends", "R1 1 0 1k"});
  // V1, V2, vinst, I1, V5 and V6 count; V7 and the resistor do not.
  ASSERT_EQ(w.size(), 6u);
  EXPECT_EQ(w.at("v1").kind, SourceWaveform::Kind::Constant);
  EXPECT_DOUBLE_EQ(w.at("v1").dc, 1);
  EXPECT_DOUBLE_EQ(w.at("v2").dc, 2);
  EXPECT_EQ(w.at("vinst").kind, SourceWaveform::Kind::Sine);
  EXPECT_DOUBLE_EQ(w.at("vinst").sine[2], 1000);
  EXPECT_EQ(w.at("i1").kind, SourceWaveform::Kind::Pulse);
  // Scale suffixes are resolved: "1m" is 1e-3. Index 1 is the pulsed value and index 6 the period.
  EXPECT_DOUBLE_EQ(w.at("i1").pulse[1], 1e-3);
  EXPECT_DOUBLE_EQ(w.at("i1").pulse[6], 2);
  EXPECT_EQ(w.at("v5").kind, SourceWaveform::Kind::Sine);
  // The sine's order is offset, amplitude, frequency, delay, damping, so index 3 is the delay.
  EXPECT_DOUBLE_EQ(w.at("v5").sine[3], 1e-3);
  EXPECT_DOUBLE_EQ(w.at("v5").dc, 0);
  // A PWL source is still listed, but as Other, since its points fit neither the sine nor the
  // pulse array.
  EXPECT_EQ(w.at("v6").kind, SourceWaveform::Kind::Other);
  EXPECT_EQ(w.count("v7"), 0u);  // inside a definition
}

TEST(SourceWaveformTest, ChangesBuildTheWholeVector) {
  SourceWaveform w;
  w.dc = 5;
  // A constant is sent as a sine with offset 5 and amplitude 0, so the frequency of 1000 has no
  // effect on the value.
  EXPECT_EQ(xspice::WaveformAlter(w),
            (std::pair<std::string, std::string>{"sin", "[ 5 0 1000 0 0 ]"}));
  // The parameter's name and the kind are matched in any case: "tranType" here, "trantype" below.
  ASSERT_TRUE(xspice::SetWaveformText(w, "tranType", "SIN"));
  for (const auto& [p, v] : std::vector<std::pair<const char*, double>>{
           {"vo", 1}, {"va", 2}, {"freq", 50}, {"td", 1e-3}, {"df", 3}})
    ASSERT_TRUE(xspice::SetWaveformNumber(w, p, v)) << p;
  // A change of one number still sends the whole vector, in the order vo, va, freq, td, df.
  EXPECT_EQ(xspice::WaveformAlter(w),
            (std::pair<std::string, std::string>{"sin", "[ 1 2 50 0.001 3 ]"}));
  ASSERT_TRUE(xspice::SetWaveformText(w, "trantype", "pulse"));
  for (const auto& [p, v] : std::vector<std::pair<const char*, double>>{{"v1", -1},
                                                                        {"v2", 1},
                                                                        {"td", 2e-3},
                                                                        {"tr", 1e-6},
                                                                        {"tf", 2e-6},
                                                                        {"pw", 4e-4},
                                                                        {"period", 1e-3}})
    ASSERT_TRUE(xspice::SetWaveformNumber(w, p, v)) << p;
  // The text itself is compared, so number formatting counts: the shorter form is used, 4e-04
  // rather than 0.0004, while 0.001 stays as it is.
  EXPECT_EQ(xspice::WaveformAlter(w), (std::pair<std::string, std::string>{
                                          "pulse", "[ -1 1 0.002 1e-06 2e-06 4e-04 0.001 ]"}));
  EXPECT_DOUBLE_EQ(w.sine[3], 1e-3);  // the pulse's delay left the sine's alone
  EXPECT_FALSE(xspice::SetWaveformText(w, "tranType", "triangle"));
  // The refused kind left the earlier one in place.
  EXPECT_EQ(w.kind, SourceWaveform::Kind::Pulse);
  EXPECT_FALSE(xspice::SetWaveformNumber(w, "resistance", 1));
  EXPECT_FALSE(xspice::IsWaveformParameter("resistance"));
  EXPECT_TRUE(xspice::IsWaveformParameter("PERIOD"));
}

}  // namespace
