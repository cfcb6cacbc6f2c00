// Deck preparation and vector naming, without the engine.
#include "Deck.h"
#include "VectorNames.h"

#include <gtest/gtest.h>

using namespace xspice;

namespace {

TEST(DeckTest, SplitsAtEveryLineEndForm) {
    EXPECT_EQ(SplitDeckLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitDeckLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(SplitDeckLines("").empty());
}

TEST(DeckTest, ControlBlocksAreRemovedWithAnErrorLine) {
    const PreparedDeck d = PrepareDeck("t\nR1 1 0 1k\n.control\nshell rm -rf x\n.endc\n  .EXEC\nshell y\n.ENDC\n.op\n.end\n", false);
    EXPECT_EQ(d.lines, (std::vector<std::string>{"t", "R1 1 0 1k", ".end"}));
    ASSERT_EQ(d.errors.size(), 2u);
    EXPECT_NE(d.errors[0].find("lines 3 to 5"), std::string::npos);
    EXPECT_EQ(d.errors[0].rfind("ERROR", 0), 0u);
    ASSERT_EQ(d.analyses.size(), 1u);
    EXPECT_EQ(d.analyses[0].command, "op");
}

TEST(DeckTest, UnterminatedControlBlockRunsToTheEnd) {
    const PreparedDeck d = PrepareDeck("t\nR1 1 0 1k\n.control\nshell x\n.tran 1u 1m\n", false);
    EXPECT_EQ(d.lines, (std::vector<std::string>{"t", "R1 1 0 1k", ".end"}));
    EXPECT_TRUE(d.analyses.empty());
    EXPECT_EQ(d.errors.size(), 1u);
}

TEST(DeckTest, AnalysesAreTakenOutInDeckOrderWithContinuations) {
    const PreparedDeck d = PrepareDeck(
        "t\nV1 1 0 1\n.TRAN 1u\n+ 1m\n.ac dec 10 1 1k\n.dc V1 0 1 0.1 V2 0 1 0.5\n.show r1\n.end\nR9 1 0 1\n", false);
    ASSERT_EQ(d.analyses.size(), 4u);
    EXPECT_EQ(d.analyses[0].command, "tran 1u 1m");
    EXPECT_EQ(d.analyses[1].command, "ac dec 10 1 1k");
    EXPECT_EQ(d.analyses[2].command, "dc v1 0 1 0.1 v2 0 1 0.5");
    EXPECT_EQ(d.analyses[2].kind, 21);
    EXPECT_TRUE(d.analyses[3].listing);
    EXPECT_EQ(d.lines, (std::vector<std::string>{"t", "V1 1 0 1", ".end"}));  // nothing after .end
}

TEST(DeckTest, AnalysisLineThatWouldRedirectOutputIsRefused) {
    const PreparedDeck d = PrepareDeck("t\nR1 1 0 1\n.tran 1u 1m > /tmp/x\n.op `ls`\n.op\n", false);
    ASSERT_EQ(d.analyses.size(), 1u);
    EXPECT_EQ(d.analyses[0].command, "op");
    EXPECT_EQ(d.errors.size(), 2u);
}

TEST(DeckTest, EmptyTitleIsReplacedAndWideDataAsksForCurrentsAndPowers) {
    const PreparedDeck d = PrepareDeck("\nR1 1 0 1\n", true);
    EXPECT_EQ(d.lines, (std::vector<std::string>{"* untitled", "R1 1 0 1", ".options savecurrents", ".save all",
                                                 ".save @r1[p]", ".end"}));
    EXPECT_EQ(PrepareDeck("", false).lines, (std::vector<std::string>{"* untitled", ".end"}));
}

TEST(DeckTest, SafeNamesAndCommandTexts) {
    for (const char* ok : {"r1", "RserPlus1", "s.xf1.sw1", "x1:q1", "V1__R1__R+", "2000", "1e-06", "sin"})
        EXPECT_TRUE(IsSafeName(ok)) << ok;
    for (const char* bad : {"", "r1 r2", "r1;x", "r1>f", "$x", "`ls`", "a\"b", "r1\nshell"})
        EXPECT_FALSE(IsSafeName(bad)) << bad;
    EXPECT_TRUE(IsSafeCommandText("noise v(out) v1 dec 10 1 1k"));
    EXPECT_FALSE(IsSafeCommandText("tran 1u 1m | cat"));
}

TEST(VectorNamesTest, NgspiceNamesBecomeTheProgramsNames) {
    struct Case {
        const char* ng;
        bool deep;
        const char* expected;
    };
    const Case cases[] = {
        {"V(12)", false, "12"},         {"out", false, "out"},
        {"vin#branch", false, "vin"},   {"l1#branch", false, "l1"},
        {"@r1[i]", false, "r1.i"},      {"@q1[ic]", false, "q1.ic"},
        {"@r1[p]", false, "r1.p"},      {"x1.n1", true, "x1:n1"},
        {"x1.n1", false, ""},           {"xz1.xz5.20", true, "xz1:xz5:20"},
        {"v.x1.v1#branch", true, "x1:v1"}, {"v.x1.v1#branch", false, ""},
        {"@q.x1.q1[ic]", true, "x1:q1.ic"}, {"a1#branch_1_0", true, ""},
        {"a$poly$e1#branch_1_0", true, ""}, {"v_r1#branch", true, ""},
        {"1_vmeas_0", true, ""},        {"t1#i1", true, ""},
        {"onoise_r1", false, "onoise_r1"}, {"inoise_spectrum", false, "inoise_spectrum"},
    };
    for (const Case& c : cases) EXPECT_EQ(MapVectorName(c.ng, c.deep), c.expected) << c.ng;
}

TEST(VectorNamesTest, PlotsGiveResultTypeCodes) {
    struct Case {
        const char* name;
        const char* type;
        bool complex;
        int kind;
    };
    const Case cases[] = {
        {"Operating Point", "op1", false, 0},       {"DC transfer characteristic", "dc1", false, 1},
        {"AC Analysis", "ac1", true, 2},            {"Transient Analysis", "tran2", false, 3},
        {"DISTORTION - 2nd harmonic", "disto1", true, 5}, {"DISTORTION - 3rd harmonic", "disto2", true, 6},
        {"DISTORTION - IM: f1-f2", "disto3", true, 7},    {"DISTORTION - IM: f1+f2", "disto4", true, 8},
        {"DISTORTION - IM: 2f1-f2", "disto5", true, 9},   {"Noise Spectral Density Curves", "noise1", false, 10},
        {"Integrated Noise", "noise2", false, 11},        {"Pole-Zero Analysis", "pz1", true, 13},
        {"Transfer Function", "tf1", false, 14},          {"Sensitivity Analysis", "sens1", false, 15},
        {"AC Sensitivity Analysis", "sens2", true, 27},   {"Something", "other1", false, 30},
    };
    for (const Case& c : cases) EXPECT_EQ(AnalysisKindOfPlot(c.name, c.type, c.complex), c.kind) << c.name;
}

}  // namespace
