// Control lines read back into analyses: the words each reader takes, the output variables
// read against a netlist's names, and refused lines leaving the analysis as it was.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AnalysisCatalogue.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "zantrax/analyses/testing/FakeAnalysisOwner.h"

namespace zantrax {
namespace {

using platform::testing::Messages;
using testing::FakeAnalysisOwner;
using testing::New;
using testing::TextOf;

// Nodes and output names of a netlist, lower-cased.
class Names final : public NetlistNames {
 public:
  // The name asked for is lowered before the search but the sets are not, so a test has to fill
  // them in lower case: "OUT" finds "out", while an entry "OUT" would never be found.
  bool IsSourceName(std::string_view name) const override {
    return sources.count(platform::AsciiLower(name)) != 0;
  }
  bool IsNodeName(std::string_view name) const override {
    return nodes.count(platform::AsciiLower(name)) != 0;
  }
  // A source comes back as a voltage of its name, "vin" as "v(vin)"; another name comes back
  // unchanged.
  CString TranslateOutputName(std::string_view name) const override {
    return IsSourceName(name) ? CString("v(" + std::string(name) + ")") : CString(name);
  }
  std::set<std::string> nodes, sources;
};

// The keyword must belong to a value of the analysis, as a missing one gives a null pointer.
bool Given(CSimulation& a, const char* keyword) { return a.GetParamByName(keyword)->m_given; }

TEST(ControlLineReaders, TransientWordsEndAtUic) {
  auto tran = New<CTranSweep>();
  (**tran).GetParamByName("tstart")->SetText("5n");
  (**tran).GetParamByName("tmax")->SetText("7n");
  // A reader answers 1 for a line it took and 0 for one it refused. Here uic stands where tstart
  // could, so reading ends there, and tstart and tmax keep the 5n and 7n set before.
  EXPECT_EQ((**tran).ReadControlLine("1n 1u uic"), 1);
  EXPECT_EQ(std::string(TextOf(**tran, "tstep")), "1n");
  EXPECT_EQ(std::string(TextOf(**tran, "tstop")), "1u");
  EXPECT_TRUE((**tran).GetParamByName("uic")->GetFlag());
  EXPECT_EQ(std::string(TextOf(**tran, "tstart")), "5n");
  EXPECT_EQ(std::string(TextOf(**tran, "tmax")), "7n");

  // Blanks at both ends are ignored, and words three and four now reach tstart and tmax. A line
  // without uic switches the flag off, so it does not linger from the line before.
  EXPECT_EQ((**tran).ReadControlLine("  1n 1u 0 10n  "), 1);
  EXPECT_EQ(std::string(TextOf(**tran, "tstart")), "0");
  EXPECT_EQ(std::string(TextOf(**tran, "tmax")), "10n");
  EXPECT_FALSE((**tran).GetParamByName("uic")->GetFlag());
  // Written back, the line has the words in the order they were read and no uic, and ends with a
  // carriage return and line feed.
  EXPECT_EQ(std::string((**tran).GetControlLine()), ".TRAN  1n 1u 0 10n\r\n");
}

TEST(ControlLineReaders, ADcLineOfFourWordsLeavesTheSecondSweepNotGiven) {
  auto dc = New<CDCsweep>();
  (**dc).GetParamByName("name2")->SetText("V2");
  // The second sweep was given a name above. A line of four words has to take it back, or the old
  // V2 would still be part of the analysis.
  EXPECT_EQ((**dc).ReadControlLine("V1 0 5 1"), 1);
  EXPECT_EQ(std::string(TextOf(**dc, "name1")), "V1");
  EXPECT_EQ(std::string(TextOf(**dc, "step1")), "1");
  for (const char* keyword : {"name2", "start2", "stop2", "step2"})
    EXPECT_FALSE(Given(**dc, keyword)) << keyword;
  // Eight words fill both sweeps, four each, and make the second one given again.
  EXPECT_EQ((**dc).ReadControlLine("V1 0 5 1 V2 0 1 0.5"), 1);
  EXPECT_EQ(std::string(TextOf(**dc, "name2")), "V2");
  EXPECT_EQ(std::string(TextOf(**dc, "step2")), "0.5");
}

TEST(ControlLineReaders, PoleZeroWordsAndABadModeRefusedWithNothingChanged) {
  auto pz = New<CACpz>();
  // The last two words each choose one flag of a pair: cur switches vol off, and pz switches pol
  // off.
  EXPECT_EQ((**pz).ReadControlLine("1 0 3 0 cur pz"), 1);
  EXPECT_TRUE((**pz).GetParamByName("cur")->GetFlag());
  EXPECT_FALSE((**pz).GetParamByName("vol")->GetFlag());
  EXPECT_TRUE((**pz).GetParamByName("pz")->GetFlag());
  EXPECT_FALSE((**pz).GetParamByName("pol")->GetFlag());
  EXPECT_EQ(std::string(TextOf(**pz, "nodej")), "3");

  Messages().Clear();
  // The four nodes are readable and only the mode is bad. The nodes must still be 1 and 3
  // afterwards, so nothing may be stored before the whole line has been accepted.
  EXPECT_EQ((**pz).ReadControlLine("2 0 4 0 abc"), 0);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Problem with pole-zero syntax");
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_EQ(std::string(TextOf(**pz, "nodeg")), "1");
  EXPECT_EQ(std::string(TextOf(**pz, "nodej")), "3");
  EXPECT_TRUE((**pz).GetParamByName("cur")->GetFlag());
  EXPECT_TRUE((**pz).GetParamByName("pz")->GetFlag());
  // Emptied so that the count below covers the second refusal alone.
  Messages().Clear();
  // Here the first mode word is good and the last is not; that is refused in the same way, with
  // one message.
  EXPECT_EQ((**pz).ReadControlLine("1 0 3 0 vol xyz"), 0);
  EXPECT_EQ(Messages().messages.size(), 1u);
}

TEST(ControlLineReaders, NoiseReadsItsOutputVariableAndSweep) {
  FakeAnalysisOwner owner;
  Names names;
  names.nodes = {"5", "3", "out"};
  // The owner only points to the names and does not own them, so they have to exist for as long as
  // lines are read.
  owner.netlistNames = &names;
  auto noise = New<CACnoise>(&owner);
  // The pair inside the brackets becomes output and reference; the other five words follow in
  // order. With no seventh word ptspersum is not given.
  EXPECT_EQ((**noise).ReadControlLine("v(5,3) vin dec 10 1 1k"), 1);
  EXPECT_EQ(std::string(TextOf(**noise, "output")), "5");
  EXPECT_EQ(std::string(TextOf(**noise, "outputref")), "3");
  EXPECT_EQ(std::string(TextOf(**noise, "input")), "vin");
  EXPECT_EQ(std::string(TextOf(**noise, "step_by")), "dec");
  EXPECT_EQ(std::string(TextOf(**noise, "numsteps")), "10");
  EXPECT_EQ(std::string(TextOf(**noise, "start")), "1");
  EXPECT_EQ(std::string(TextOf(**noise, "stop")), "1k");
  EXPECT_FALSE(Given(**noise, "ptspersum"));
  // A single node is measured against node 0, which replaces the 3 left from the line before. The
  // seventh word goes to ptspersum.
  EXPECT_EQ((**noise).ReadControlLine("v(out) vin dec 10 1 1k 4"), 1);
  EXPECT_EQ(std::string(TextOf(**noise, "output")), "out");
  EXPECT_EQ(std::string(TextOf(**noise, "outputref")), "0");
  EXPECT_EQ(std::string(TextOf(**noise, "ptspersum")), "4");
}

TEST(ControlLineReaders, AnOutputVariableOfAnUnknownNodeIsRefused) {
  FakeAnalysisOwner owner;
  Names names;
  owner.netlistNames = &names;
  auto tf = New<CDCtf>(&owner);
  (**tf).GetParamByName("insrc")->SetText("vkeep");
  // The set of nodes is still empty, so "out" is unknown. The source name "vin" is readable, yet
  // insrc keeps its earlier text because the line is refused as a whole.
  EXPECT_EQ((**tf).ReadControlLine("v(out) vin"), 0);
  EXPECT_EQ(std::string(TextOf(**tf, "insrc")), "vkeep");
  names.nodes = {"out"};
  // The same line is taken once the node is known: names are looked up at each reading and not
  // remembered.
  EXPECT_EQ((**tf).ReadControlLine("v(out) vin"), 1);
  EXPECT_EQ(std::string(TextOf(**tf, "outpos")), "out");
  EXPECT_EQ(std::string(TextOf(**tf, "insrc")), "vin");
  // Without a netlist the tables are empty: the node is unknown too.
  auto alone = New<CDCtf>();
  EXPECT_EQ((**alone).ReadControlLine("v(out) vin"), 0);
}

TEST(ControlLineReaders, OutputVariablesInTheirForms) {
  Names names;
  names.nodes = {"5", "3", "out"};
  names.sources = {"vm1", "vin", "am1"};
  struct Case {
    const char* line;
    // Here 0 means success and 1 refusal, the reverse of what ReadControlLine answers.
    int status;
    const char *positive, *negative, *source;
  };
  // Blanks next to the comma are allowed, but a blank cannot replace it. A source in brackets
  // fills only the source name, as with "v( vin )", while nodes fill the positive and negative
  // names, with "0" for a missing second one. The word "vout" has no brackets and is accepted with
  // the three names empty. An ammeter is refused in the current form although it is among the
  // sources.
  for (const Case& c :
       {Case{"v(5,3)", 0, "5", "3", ""}, Case{"V(OUT)", 0, "out", "0", ""},
        Case{"v( 5 , 3 )", 0, "5", "3", ""}, Case{"v(5, 3)", 0, "5", "3", ""},
        Case{"v( 5 3 )", 1, "", "", ""}, Case{"i(vin)", 0, "", "", "vin"},
        Case{"i(am1)", 1, "", "", ""}, Case{"v( vin )", 0, "", "", "vin"},
        Case{"v(vm1)", 0, "", "", "vm1"}, Case{"vout", 0, "", "", ""},
        Case{"v(nope)", 1, "", "", ""}, Case{"", 1, "", "", ""}, Case{"v(5", 1, "5", "", ""}}) {
    // Position, last character and result start afresh for each case, so no case depends on the
    // one before it.
    int pos = 0;
    char last = 0;
    OutputVariable out;
    EXPECT_EQ(ParseOutputVariable(names, c.line, pos, last, out), c.status) << c.line;
    // The names are compared only for accepted forms; what a refused one leaves in the result is
    // not checked.
    if (c.status != 0) continue;
    EXPECT_EQ(std::string(out.positive), c.positive) << c.line;
    EXPECT_EQ(std::string(out.negative), c.negative) << c.line;
    EXPECT_EQ(std::string(out.source), c.source) << c.line;
  }
}

TEST(ControlLineReaders, ASensitivityLineWithMoreWordsWarnsOnceAndSetsDc) {
  FakeAnalysisOwner owner;
  Names names;
  names.nodes = {"5", "3"};
  owner.netlistNames = &names;
  auto sens = New<CDCsens>(&owner);
  // Drops messages from earlier tests, since the count below must be exactly one.
  Messages().Clear();
  // More words after the output variable do not refuse the line: it is taken as a DC sensitivity,
  // with one warning for all of the extra words together.
  EXPECT_EQ((**sens).ReadControlLine("v(5,3) extra words"), 1);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "AC sensitivity analysis is not supported.");
  EXPECT_TRUE((**sens).GetParamByName("dc")->GetFlag());
  EXPECT_EQ(std::string(TextOf(**sens, "outpos")), "5");
  EXPECT_EQ(std::string(TextOf(**sens, "outneg")), "3");
}

TEST(ControlLineReaders, StepWordsSplitIntoDeviceAndProperty) {
  struct Case {
    const char *word, *device, *property;
  };
  // A word is lowered only when it is split: "Q1.bf" gives "q1" and "bf", while "R1" keeps its
  // capital and has an empty property.
  for (const Case& c :
       {Case{"Q1.bf", "q1", "bf"}, Case{"R1", "R1", ""}, Case{"temp", "temp", ""}}) {
    auto step = New<CParamTranSweep>();
    // After the stepped word come its three numbers and then the transient's own words, so 1u is
    // the sixth word and lands in tstop.
    EXPECT_EQ((**step).ReadControlLine(std::string(c.word) + " 1 2 0.5 1n 1u uic"), 1);
    EXPECT_EQ(std::string(TextOf(**step, "device")), c.device) << c.word;
    EXPECT_EQ(std::string(TextOf(**step, "property")), c.property) << c.word;
    EXPECT_EQ(std::string(TextOf(**step, "tstop")), "1u");
    EXPECT_TRUE((**step).GetParamByName("uic")->GetFlag());
  }
  CString device, property;
  // An empty word has no device to give and answers 1.
  EXPECT_EQ(SplitDeviceProperty("", device, property), 1);
}

TEST(ControlLineReaders, MonteCarloAndAcReadersTakeTheirWords) {
  auto mcdc = New<CMonteCarlo_dc>();
  // The first word is the number of points and the second the kind of run. The third is split and
  // lowered like a step word, so "V1.dc" gives "v1" and "dc", and the last word is the step.
  EXPECT_EQ((**mcdc).ReadControlLine("7 dc V1.dc 0 5 1"), 1);
  EXPECT_EQ(std::string(TextOf(**mcdc, "npoints_DC")), "7");
  EXPECT_EQ(std::string(TextOf(**mcdc, "name")), "v1");
  EXPECT_EQ(std::string(TextOf(**mcdc, "property")), "dc");
  EXPECT_EQ(std::string(TextOf(**mcdc, "dcstep")), "1");
  auto ac = New<CACsweep>();
  EXPECT_EQ((**ac).ReadControlLine("lin 5 1 100"), 1);
  // The AC line is written with two blanks between its numbers, whatever the spacing of the line
  // that was read.
  EXPECT_EQ(std::string((**ac).GetControlLine()), ".AC lin  5  1  100\r\n");
}

}  // namespace
}  // namespace zantrax
