// The control's netlist, deck, wiring-check and rename methods, called through its dispatch
// table on circuits its document builds from circuit text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NetlistCircuits.h"
#include "ShownControlFixture.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "skemora/EdifNetlist.h"
#include "skemora/connectivity/NetlistDialogs.h"
#include "skemora/testing/ResultCircuits.h"
#include "skemora/Cskemora_testApp.h"

namespace skemora {
namespace {

using namespace platform::automation;
using testing::DrawnCircuit;

// Adds circuit loading and argument building to the shown-control fixture. Tests call Load first,
// then go through the control by method name. Load returns the live document, so a test can set up
// or check state that no dispatch method exposes.
class ControlNetlistTest : public ShownControlTest {
 protected:
  // The circuit of the text in the control's document, built without a message.
  CCktDoc& Load(const std::string& text) {
    ctrl->ownDocument->BuildFromText(text);
    // An EXPECT is used because gtest's ASSERT macros need a function that returns void. The
    // streamed text is evaluated on failure alone, when the message list has at least one entry
    // for front() to read.
    EXPECT_TRUE(platform::testing::Messages().messages.empty())
        << platform::testing::Messages().Texts().front();
    return *ctrl->ownDocument;
  }

  // The count call has to come first, because counting fills the list that the entry method then
  // reads. A count of 3 leads to reads at 0, 1 and 2.
  std::vector<std::string> Entries(const char* count, const char* entry) {
    const Variant n = Value(count);
    // Count methods do not agree on width: GetPartsListCount answers 32 bits and
    // GetDigitalPortListCount 16. The value is read by the type it arrived with.
    const int size = n.type() == VarType::I4 ? n.i4() : n.i2();
    std::vector<std::string> out;
    for (int i = 0; i < size; ++i) out.push_back(Text(entry, {I2(i)}));
    return out;
  }
  // The deck flags: calculate formulas, no virtual ammeters, Spice 3, errors shown, top level.
  static std::vector<Variant> Flags() { return {I2(1), I2(0), I2(0), I2(1), I2(0)}; }
  // Both vectors are taken by value, so front can be extended and returned without touching the
  // caller's. With(Flags(), {I2(0), I2(0)}) gives the seven arguments of GetDeckBody, and putting
  // {T("_a")} in front gives the eight of GetDeckBodyUsingSuffix.
  static std::vector<Variant> With(std::vector<Variant> front, std::vector<Variant> back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
  }
};

TEST_F(ControlNetlistTest, TheListsHoldTheNetsAndPartsAndAnEntryOutsideThemIsAnInvalidArgument) {
  Load(testing::LowPassText());
  EXPECT_EQ(Value("GenWireList", {I2(0), I2(1), I2(0)}), I2(1));

  const std::vector<std::string> nodes = Entries("GetNodeListCount", "GetNodeListEntry");
  EXPECT_EQ(nodes, (std::vector<std::string>{"0", "in", "out"}));
  // Tries one index on each side of the range: with three nodes, -1 and 3.
  for (int outside : {-1, static_cast<int>(nodes.size())})
    EXPECT_EQ(Call("GetNodeListEntry", {I2(outside)}).status, E_INVALIDARG) << outside;

  // The entries are read with GetNodeListEntry again, since the parts count refills the same list.
  // The same indices now give part names where they gave nodes before.
  EXPECT_EQ(Entries("GetPartsListCount", "GetNodeListEntry"),
            (std::vector<std::string>{"GND1", "V1", "R1", "C1"}));
  // Each count empties the list it fills: no port, so no entry at all.
  EXPECT_EQ(Value("GetDigitalPortListCount"), I2(0));
  EXPECT_EQ(Call("GetNodeListEntry", {I2(0)}).status, E_INVALIDARG);

  // Digital nodes have their own entry method, and their count is a 32-bit zero where the port
  // count above is a 16-bit one.
  EXPECT_EQ(Value("GetDigitalNodeListCount"), Variant(std::int32_t{0}));
  EXPECT_EQ(Call("GetDigitalNodeListEntry", {I2(0)}).status, E_INVALIDARG);
}

TEST_F(ControlNetlistTest, PartRefnamesCountOnlyOccupiedSlots) {
  // No nets are generated here: the part names and the part count come from the document's parts
  // alone.
  CCktDoc& doc = Load(testing::LowPassText());
  EXPECT_EQ(Text("GetPartRefname", {I2(2)}), "R1");
  // R1 deleted: C1 moves down to its index.
  CPart* r1 = doc.FindPartByRefName("R1");
  ASSERT_NE(r1, nullptr);
  // Taking the part out of the list must not leave a gap that callers can see. With GND1, V1 and
  // C1 remaining, index 2 has to answer C1 and the count has to be 3.
  doc.parts.RemoveElement(r1);
  doc.m_editElements2.AddElement(r1);
  EXPECT_EQ(Text("GetPartRefname", {I2(0)}), "GND1");
  EXPECT_EQ(Text("GetPartRefname", {I2(2)}), "C1");
  // Unlike GetNodeListEntry, an index outside the parts answers an empty text and not an error, at
  // both ends.
  EXPECT_EQ(Text("GetPartRefname", {I2(3)}), "");
  EXPECT_EQ(Text("GetPartRefname", {I2(-1)}), "");
  EXPECT_EQ(Value("GetPartsListCount"), Variant(std::int32_t{3}));
}

TEST_F(ControlNetlistTest, PartsAreFoundInAnyCaseAndTheirPinsNodes) {
  Load(testing::LowPassText());
  // A freshly loaded circuit has dirty wiring, so the nets are built before pins are asked for
  // their nodes.
  Value("GenWireList", {I2(1), I2(1), I2(0)});
  EXPECT_EQ(Value("GetNodeCount", {T("r1")}), I2(2));
  EXPECT_EQ(Value("GetNodeCount", {T("Gnd1")}), I2(1));
  // An unknown part answers -1, which a caller can tell from a count of pins.
  EXPECT_EQ(Value("GetNodeCount", {T("R7")}), I2(-1));
  EXPECT_EQ(Text("GetNodeName", {T("r1"), I2(0)}), "in");
  EXPECT_EQ(Text("GetNodeName", {T("R1"), I2(1)}), "out");
  // The two kinds of bad input differ: an unknown part succeeds with the text "Not a node", while
  // a pin index outside a known part is an invalid argument. R1 has two pins, so 2 is the first
  // index too high.
  EXPECT_EQ(Text("GetNodeName", {T("R7"), I2(0)}), "Not a node");
  EXPECT_EQ(Call("GetNodeName", {T("R1"), I2(2)}).status, E_INVALIDARG);
  EXPECT_EQ(Call("GetNodeName", {T("R1"), I2(-1)}).status, E_INVALIDARG);
  EXPECT_EQ(Text("GetPartSpiceName", {T("c1")}), "C1");
  EXPECT_EQ(Text("GetPartSpiceName", {T("C9")}), "");

  // The node-name map is asked exactly.
  EXPECT_EQ(Value("IsInNodeNameMap", {T("out")}), I2(1));
  EXPECT_EQ(Value("IsInNodeNameMap", {T("OUT")}), I2(0));
  // A net that does not exist answers 0, the same as one that exists but was not named by hand.
  EXPECT_EQ(Value("GetNetIsExplicit", {T("nowhere")}), I2(0));
}

TEST_F(ControlNetlistTest, ANetNamedByHandIsExplicit) {
  Load(testing::LowPassText());
  // The net is called "out", so this also shows that the lookup ignores case, where
  // IsInNodeNameMap does not. The ground net "0" exists without being explicit.
  EXPECT_EQ(Value("GetNetIsExplicit", {T("OUT")}), I2(1));
  EXPECT_EQ(Value("GetNetIsExplicit", {T("0")}), I2(0));
}

TEST_F(ControlNetlistTest, RenamingAPartOrANodeReachesTheListsAndTheDeck) {
  CCktDoc& doc = Load(testing::LowPassText());
  Value("GenWireList", {I2(1), I2(1), I2(0)});
  doc.SetModifiedFlag(false);

  // A failed rename still succeeds as a call and has no result. The failure is visible through the
  // message, and the part list stays as it was.
  EXPECT_TRUE(Value("RenamePart", {T("R9"), T("R2")}).empty());
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Rename part failed.  Part with name 'R9' is not found."});
  EXPECT_EQ(Text("GetPartRefname", {I2(2)}), "R1");
  // Messages pile up until cleared, and the next check compares the complete list.
  platform::testing::Messages().Clear();

  Value("RenamePart", {T("r1"), T("RLoad")});
  EXPECT_EQ(Text("GetPartRefname", {I2(2)}), "RLoad");
  // Another part's name, in any case, is refused; the part's own name in other letters is not.
  Value("RenamePart", {T("RLoad"), T("c1")});
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Rename part failed.  Part with name 'c1' already exists."});
  platform::testing::Messages().Clear();
  EXPECT_EQ(Text("GetPartRefname", {I2(2)}), "RLoad");
  EXPECT_EQ(Value("GetNodeCount", {T("C1")}), I2(2));
  // A change of case makes the new name equal to the part's own under the case-blind comparison,
  // so the duplicate check has to leave the part itself out. Both directions are tried, and the
  // missing messages at the end show that neither was refused.
  Value("RenamePart", {T("RLoad"), T("RLOAD")});
  Value("RenamePart", {T("RLOAD"), T("RLoad")});
  EXPECT_EQ(Value("GetNodeCount", {T("RLOAD")}), I2(2));
  EXPECT_EQ(Value("GetNodeCount", {T("R1")}), I2(-1));

  Value("RenameNode", {T("out"), T("vout")});
  // Renaming an unknown node is silent, in contrast to an unknown part: the message list is still
  // empty at the end of the test.
  Value("RenameNode", {T("nowhere"), T("x")});
  EXPECT_EQ(Text("GetNodeName", {T("C1"), I2(0)}), "vout");
  const std::string deck = Text("GetDeckBody", With(Flags(), {I2(0), I2(0)}));
  EXPECT_NE(deck.find("RLoad in  vout "), std::string::npos) << deck;
  // The blanks around the name matter: "vout" contains "out", but " out " matches just the old
  // node name standing alone.
  EXPECT_EQ(deck.find(" out "), std::string::npos) << deck;
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(ControlNetlistTest, TheDeckMethodsSetTheDocumentsDeckFlags) {
  CCktDoc& doc = Load(testing::LowPassText());
  const std::string dc1 = Text("GetDeckBodyNoTransients", Flags());
  // The two flags behave differently. m_deckNoTransients is back to false once the body is made,
  // while m_deckDCsim stays set until a later deck method changes it.
  EXPECT_FALSE(doc.m_deckNoTransients);
  EXPECT_TRUE(doc.m_deckDCsim);
  const std::string dc2 = Text("GetDeckBodyNoTransients", Flags());
  // The second call starts with m_deckDCsim already set by the first, and the text must not depend
  // on that.
  EXPECT_EQ(dc1, dc2);
  EXPECT_NE(dc1.find("V1 in  0 DC"), std::string::npos) << dc1;

  // The two trailing zeros are what clears the DC flag left by the calls above. The source then
  // appears with its PULSE instead of a DC value.
  const std::string transient = Text("GetDeckBody", With(Flags(), {I2(0), I2(0)}));
  EXPECT_FALSE(doc.m_deckDCsim);
  EXPECT_FALSE(doc.m_deckACsim);
  EXPECT_NE(transient, dc1);
  EXPECT_NE(transient.find("PULSE"), std::string::npos) << transient;

  // Sets both flags so that the next check means something: GetDeckBodyNoSource has no such
  // arguments and must clear them by itself.
  Text("GetDeckBody", With(Flags(), {I2(1), I2(1)}));
  EXPECT_TRUE(doc.m_deckDCsim);
  EXPECT_TRUE(doc.m_deckACsim);
  Text("GetDeckBodyNoSource", With({T("V1")}, Flags()));
  EXPECT_FALSE(doc.m_deckDCsim);
  EXPECT_FALSE(doc.m_deckACsim);

  const std::string suffixed =
      Text("GetDeckBodyUsingSuffix", With({T("_a")}, With(Flags(), {I2(0), I2(0)})));
  EXPECT_NE(suffixed.find("out_a"), std::string::npos) << suffixed;
  // The suffix is in force for one body. If it stayed in the document, the decks made below would
  // carry it too.
  EXPECT_EQ(doc.nodeNameSuffix, "");

  // The source is given in lower case and still left out. The blank after "V1 " and "R1 " limits
  // the search to names that end there.
  const std::string noSource = Text("GetDeckBodyNoSource", With({T("v1")}, Flags()));
  EXPECT_EQ(noSource.find("V1 "), std::string::npos) << noSource;
  EXPECT_NE(noSource.find("R1 "), std::string::npos) << noSource;
  // These two find the source by its nodes and not by its name. V1 lies between in and 0; the
  // first call gives the nodes in that order, the second gives them reversed after a pair, x and
  // y, that matches nothing.
  for (const std::string& body :
       {Text("GetDeckBodyNoSourceAtNodes", With({T("in"), T("0")}, Flags())),
        Text("GetDeckBodyNoSourceAtNodesx2", With({T("x"), T("y"), T("0"), T("in")}, Flags()))}) {
    EXPECT_EQ(body.find("V1 "), std::string::npos) << body;
    EXPECT_NE(body.find("C1 "), std::string::npos) << body;
  }
}

// Parts outside package instances each have a line after the empty one: title, value (for a
// part with a value) and reference name; the host gets the same text as an event.
TEST_F(ControlNetlistTest, TheBillOfMaterialsListsThePartsOutsidePackagesAfterTheHeader) {
  CCktDoc& doc = Load(testing::LowPassText());
  doc.SetTitle("Filter");
  doc.FindPartByRefName("R1")->m_parttitle = "RES_1K";
  // The columns are separated by tabs, and a missing field keeps its tab. R1 has a title and a
  // value, so its line is: empty, RES_1K, empty, 1k, R1. V1 has neither, which leaves four tabs
  // before its name.
  const std::string expected =
      "Bill of Materials: Filter\n\n"
      "device name\tDevice Title\tPackage\tProp. Value\tPart Instances\n"
      "\n"
      "\t\t\t\tGND1\n"
      "\t\t\t\tV1\n"
      "\tRES_1K\t\t1k\tR1\n"
      "\t\t\t1u\tC1\n";
  EXPECT_EQ(Text("DoOnCreateBillOfMaterials"), expected);
  // Loading leaves the wiring dirty, so a 0 here shows that making the bill also brought the nets
  // up to date.
  EXPECT_EQ(doc.m_bWiresDirty, 0);

  testing::RecordingHost host(testing::RecordingHost::EveryEvent());
  ctrl->Advise(host.sink());
  EXPECT_TRUE(Value("DoOnFileSaveBillOfMaterials").empty());
  // The event is recorded as its number, a colon and its text. Counting, and not comparing the
  // complete list, allows other events but requires this one exactly once.
  EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "45:" + expected), 1);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

// The branch currents of a suffixed body name their ammeters as that body names its devices.
TEST_F(ControlNetlistTest, ASuffixedBodysBranchCurrentsNameTheirAmmetersWithTheSuffix) {
  Load(testing::LowPassText());
  // Differs from With(Flags(), {I2(0), I2(0)}) in the second flag alone, which is 1 here and 0
  // there.
  const std::vector<Variant> virtualAmmeters{I2(1), I2(1), I2(0), I2(1), I2(0), I2(0), I2(0)};
  const std::string body = Text("GetDeckBodyUsingSuffix", With({T("_a")}, virtualAmmeters));
  // Both the device and its node carry the suffix. The test stops here if they do not, as the
  // ammeter names below are compared with this body.
  ASSERT_NE(body.find("V1_a in_a "), std::string::npos) << body;
  // The text belongs to the body made last, so it has to be read before the next one is made. The
  // refname stays V1 and the ammeter alone takes the suffix.
  EXPECT_EQ(Text("GetBranchCurrentText"), "(Branch (refname V1) (pinname -) (ammeter V1_a))\n");
  // The top circuit's body names them without.
  Text("GetDeckBody", virtualAmmeters);
  EXPECT_EQ(Text("GetBranchCurrentText"), "(Branch (refname V1) (pinname -) (ammeter V1))\n");
}

TEST_F(ControlNetlistTest, GenerateMapRebuildsOnlyDirtyWiring) {
  CCktDoc& doc = Load(testing::LowPassText());
  EXPECT_EQ(doc.m_bWiresDirty, 1);
  EXPECT_TRUE(Value("GenerateMap").empty());
  EXPECT_EQ(doc.m_bWiresDirty, 0);
  // The net name is available without a GenWireList call, so GenerateMap has built the nets and
  // not merely cleared the flag.
  EXPECT_EQ(Text("GetNodeName", {T("C1"), I2(0)}), "out");
  // Nets already current are no failure.
  EXPECT_EQ(Value("GenWireList", {I2(1), I2(1), I2(0)}), I2(1));
  EXPECT_TRUE(Value("PrepareForSimulation").empty());
  EXPECT_TRUE(Value("DigitalSimulationGenerateFullTest").empty());
}

TEST_F(ControlNetlistTest, APinOnNoOtherPinIsReportedAsDangling) {
  DrawnCircuit c;
  CPart* ground = c.Ground();
  CPart* v = c.Source("V1");
  CPart* r1 = c.TwoPin("R1", "RESISTOR", "1k");
  CPart* r2 = c.TwoPin("R2", "RESISTOR", "2k");
  c.Join(v, 0, r1, 0);
  c.Join(r1, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  // R2's first pin is joined to R1, which leaves exactly one loose pin in the circuit.
  c.Join(r2, 0, r1, 0);
  DrawnCircuit::Name(r2, 1, "open");
  Load(c.Text());
  // The fields are net, finding and pin, separated by tabs. Pins are numbered from 1 in the report
  // but from 0 in the calls, so pin index 1 of R2 appears as R2:2.
  EXPECT_EQ(Text("DoOnSimulationCheckForWiringErrors"), "open\tDangling pin\tR2:2");
  EXPECT_EQ(Text("GetNodeName", {T("R2"), I2(1)}), "open");
}

TEST_F(ControlNetlistTest, AWellWiredCircuitHasAnEmptyWiringReport) {
  Load(testing::LowPassText());
  EXPECT_EQ(Text("DoOnSimulationCheckForWiringErrors"), "");
}

TEST_F(ControlNetlistTest, AnACSourceWithADCOffsetIsCountedAndWarnedAbout) {
  struct Case {
    const char* acMagnitude;
    const char* dc;
    int alert;
    int count;
    bool warned;
  };
  const Case cases[] = {
      {"1", "0", 1, 1, false},  // counted, no offset
      {"1", "2", 1, 1, true},   // offset shown
      {"1", "2", 0, 1, false},  // offset made but not shown
      {"0", "2", 1, 0, false},  // magnitude 0: no AC source at all
  };
  for (const Case& k : cases) {
    DrawnCircuit c;
    CPart* ground = c.Ground();
    CPart* v = c.Source("V1");
    CSourceBehavior& source = DrawnCircuit::SourceOf(v);
    // AC is switched on in all four cases, so the last one shows that a magnitude of 0 is enough
    // to keep the source out of the count.
    source.useAC = 1;
    source.SetParamByName("acmag", k.acMagnitude);
    source.SetParamByName("dc", k.dc);
    CPart* r = c.TwoPin("R1", "RESISTOR", "1k");
    c.Join(v, 0, r, 0);
    c.Join(r, 1, ground, 0);
    c.Join(v, 1, ground, 0);
    Load(c.Text());
    // The answer is the number of AC sources, whether or not they have an offset and whether or
    // not the alert is asked for. The alert argument affects the message alone.
    EXPECT_EQ(Value("CheckForNonzeroACSource", {I2(k.alert)}), I2(k.count))
        << k.acMagnitude << k.dc;
    const std::vector<std::string> expected =
        k.warned ? std::vector<std::string>{">Warning: V1 has non-zero magnitude, which will offset "
                                            "the source's sinusoid for the AC Sweep"}
                 : std::vector<std::string>{};
    EXPECT_EQ(platform::testing::Messages().Texts(), expected) << k.acMagnitude << k.dc << k.alert;
    // The next round calls Load, which expects an empty message list.
    platform::testing::Messages().Clear();
  }
}

TEST_F(ControlNetlistTest, ASourceWithBothPinsOnOneNetIsAShortCircuit) {
  Load(testing::LowPassText());
  Value("GenWireList", {I2(1), I2(1), I2(0)});
  // The answer reads the other way round from the method's name: 1 means that no short was found,
  // 0 that there is one.
  EXPECT_EQ(Value("CheckForShort"), I2(1));
  EXPECT_TRUE(platform::testing::Messages().messages.empty());

  DrawnCircuit c;
  CPart* ground = c.Ground();
  CPart* v = c.Source("V1");
  CPart* r = c.TwoPin("R1", "RESISTOR", "1k");
  c.Join(v, 0, ground, 0);
  c.Join(v, 1, ground, 0);
  c.Join(r, 0, ground, 0);
  c.Join(r, 1, ground, 0);
  Load(c.Text());
  Value("GenWireList", {I2(0), I2(1), I2(0)});
  // Drops anything said while loading and building the nets, so that the comparison below sees the
  // message of CheckForShort alone.
  platform::testing::Messages().Clear();
  EXPECT_EQ(Value("CheckForShort"), I2(0));
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Short Circuit- Check ammeters and voltage sources"});
}

// Answers the deck format and the file, and counts the questions.
class ScriptedNetlistDialogs final : public NetlistDialogs {
 public:
  // Installs itself for its own lifetime and remembers the dialogs it replaces. Objects of this
  // class must therefore end in the reverse order of their creation, which block scopes ensure.
  explicit ScriptedNetlistDialogs(std::string path) : path_(std::move(path)) {
    previous_ = SetNetlistDialogs(this);
  }
  ~ScriptedNetlistDialogs() override { SetNetlistDialogs(previous_); }
  std::optional<std::string> AskPartName(const std::string&) override { return std::nullopt; }
  // The question is counted whatever the answer is. An empty path serves as the cancelled dialog
  // in the EDIF test below.
  std::optional<std::string> AskSaveFile(const SaveFileQuestion&) override {
    ++files;
    return path_;
  }
  std::optional<int> AskDeckFormat() override {
    ++formats;
    return 0;
  }
  int files = 0;
  int formats = 0;

 private:
  std::string path_;
  // Not owned; kept just to be put back by the destructor.
  NetlistDialogs* previous_ = nullptr;
};

TEST_F(ControlNetlistTest, TheNetlistOperationsSaveTheSpiceDeckOrTheSubcircuitOfTheActiveView) {
  Load(testing::LowPassText());
  const std::string path = platform::testing::TempDir() + "/lowpass.net";
  ScriptedNetlistDialogs dialogs(path);
  // An unknown operation name is accepted and ignored: the call succeeds and no question is asked.
  EXPECT_TRUE(Value("DoNetlistOperations", {T("print")}).empty());
  EXPECT_EQ(dialogs.formats + dialogs.files, 0);

  Value("DoNetlistOperations", {T("SaveSpice")});
  EXPECT_EQ(dialogs.formats, 1);
  std::string written;
  ASSERT_TRUE(platform::ReadWholeFile(path, written));
  // Format 0 saves exactly the text GetDeckBody gives for the default flags with both trailing
  // flags 0.
  EXPECT_EQ(written, Text("GetDeckBody", With(Flags(), {I2(0), I2(0)})));

  Value("DoNetlistOperations", {T("savesubcircuit")});
  // Saving a subcircuit asks for a file but not for a format, so the first count stays at 1 while
  // the second reaches 2. It overwrites the deck at the same path.
  EXPECT_EQ(dialogs.formats, 1);
  EXPECT_EQ(dialogs.files, 2);
  ASSERT_TRUE(platform::ReadWholeFile(path, written));
  EXPECT_NE(written.find("* Zantrax Subcircuit"), std::string::npos) << written;
  platform::testing::Messages().Clear();  // the circuit has no ports, which is said
}

// The EDIF command through the dispatch table, and through the create operations by name.
TEST_F(ControlNetlistTest, TheEdifCommandWritesTheNetlistToTheChosenFile) {
  CCktDoc& doc = Load(skemora::testing::DividerText());
  const std::string path = platform::testing::TempDir() + "/divider_edif.txt";
  std::string expected;
  {
    ScriptedNetlistDialogs dialogs(path);
    EXPECT_TRUE(Value("DoOnFileCreateEdifFile").empty());
    EXPECT_EQ(dialogs.files, 1);
    // The file has CR LF line ends where the text has LF, so "a\nb" is expected as "a\r\nb". The
    // comparison works on all the bytes read back.
    for (char c : EdifNetlistText(doc)) {
      if (c == '\n') expected += '\r';
      expected += c;
    }
  }
  std::string written;
  ASSERT_TRUE(platform::ReadWholeFile(path, written));
  EXPECT_EQ(written, expected);
  EXPECT_NE(written.find("\t\t\t\t\t\t\t(portRef &2 (instanceRef R1))\r\n"), std::string::npos);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());

  const std::string again = platform::testing::TempDir() + "/divider_edif2.txt";
  {
    ScriptedNetlistDialogs dialogs(again);
    // The operation by name must give the same file as the command. "print" is not a create
    // operation, so the single question counted comes from createEdifFile.
    EXPECT_TRUE(Value("DoCreateOperations", {T("createEdifFile")}).empty());
    EXPECT_TRUE(Value("DoCreateOperations", {T("print")}).empty());
    EXPECT_EQ(dialogs.files, 1);
  }
  ASSERT_TRUE(platform::ReadWholeFile(again, written));
  EXPECT_EQ(written, expected);
}

TEST_F(ControlNetlistTest, TheEdifCommandWritesNothingOnCancelOrInASubcircuitDocument) {
  CCktDoc& doc = Load(skemora::testing::DividerText());
  ScriptedNetlistDialogs cancelled("");
  EXPECT_TRUE(Value("DoOnFileCreateEdifFile").empty());
  // Cancelling is not an error: the question was asked once and nothing is reported.
  EXPECT_EQ(cancelled.files, 1);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());

  doc.isSubcircuit = true;
  EXPECT_TRUE(Value("DoOnFileCreateEdifFile").empty());
  doc.isSubcircuit = false;
  // The count is still 1 from the cancelled call, so a subcircuit document is refused before the
  // file question is asked.
  EXPECT_EQ(cancelled.files, 1);
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"can't perform operation for subcircuit"});
}

}  // namespace
}  // namespace skemora
