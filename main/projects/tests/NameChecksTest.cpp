/*
 * Runs a project's name checks against scripted drawing controls and compares the reports, maps
 * and log text they leave. A test scripts the nets and parts of one or more schematics, lets the
 * documents read them, then runs a pass that enters the names in the project's maps under
 * lower-case keys, with the schematic's suffix where one applies. The Find calls return a short
 * report, the Check calls add a hint, and CheckUniqueNames puts the reports of nets, digital nets
 * and parts in the log window. The MakeUnique calls and the later signal tests read what a pass
 * left behind, so a pass has to come first.
 */
#include "zantrax/results/DigitalSimResDoc.h"
#include "ProjectFixture.h"

namespace zxtest {
namespace {

class NameChecksTest : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    project = NewProject("P");
  }
  // A shown schematic whose control holds these nets and parts, its lists read.
  CCktDoc* Schematic(std::string_view title, std::vector<std::string> nets,
                     std::vector<ScriptedPart> parts = {}, std::vector<std::string> digital = {},
                     std::string_view suffix = "") {
    // The control must be scripted before the three refreshes, because they read their lists from
    // it. A net or part scripted later would stay unknown to the document until another refresh.
    CCktDoc* doc = AddShownSchematic(*project, title);
    ScriptCircuit(ControlOf(*doc), std::move(nets), std::move(digital), std::move(parts));
    doc->RefreshNodeList(true);
    doc->RefreshDigitalNodeList(true);
    doc->RefreshPartList();
    doc->m_nameSuffix = suffix;
    return doc;
  }
  // The text of the project's log window; empty without one.
  std::string Log() {
    // An empty result can also mean that the form is not a FakeTextForm, so tests that expect no
    // report check m_logDoc itself.
    if (!project->m_logDoc) return {};
    auto* form = dynamic_cast<FakeTextForm*>(project->m_logDoc->GetForm());
    return form ? form->editor.text : std::string();
  }
  CCircuitProject* project = nullptr;
};

// Ends the long part report. Net reports use the bracketed wording below, so the two texts are not
// interchangeable.
constexpr const char* kHint =
    ".  Use 'File|Set Node and Part Suffix' to set unique suffixes for the schematics.";
constexpr const char* kNetHint =
    ".  Use [File menu] [Set Node and Part Suffix] to set unique suffixes for the schematics.";

TEST_F(NameChecksTest, APartInTwoSchematicsIsReportedAgainstTheFirstUnlessSuffixesDiffer) {
  Schematic("A", {}, {{"R1"}});
  Schematic("B", {}, {{"R1"}});
  EXPECT_EQ(project->m_logDoc, nullptr);
  // Building the schematics may already have called GenWireList, so the counts are taken here and
  // the test looks for exactly one more per schematic.
  std::vector<std::size_t> wiresBefore;
  for (CCktDoc* s : project->m_schematics)
    wiresBefore.push_back(ControlOf(*s).CallsOf(Id("GenWireList")).size());
  project->CheckUniqueNames();
  // The schematic where the clash is noticed comes first and the one that entered the name earlier
  // comes second, hence B before A. The part is named by its lower-case key, r1 for R1.
  EXPECT_EQ(Log(), std::string("Duplicate part name: \tr1\t in schematics \tB\t and \tA") + kHint);
  // The first report created the log window and made it the active form.
  ASSERT_NE(project->m_logDoc, nullptr);
  EXPECT_EQ(app->tabbed->currentForm, project->m_logDoc->GetForm());
  // Every schematic regenerated its wire list first.
  for (int i = 0; i < project->m_schematics.Count(); ++i)
    EXPECT_EQ(ControlOf(*project->m_schematics.Get(i)).CallsOf(Id("GenWireList")).size(),
              wiresBefore[static_cast<std::size_t>(i)] + 1);

  // The null check after the second pass holds only if deleting the document also clears the
  // project's pointer and a pass without clashes opens no new window.
  DeleteElement(project->m_logDoc);
  // With the suffixes the two parts get the keys r1_a and r1_b, so both fit in the map and nothing
  // is reported.
  project->m_schematics.Get(0)->m_nameSuffix = "_a";
  project->m_schematics.Get(1)->m_nameSuffix = "_b";
  project->CheckUniqueNames();
  EXPECT_EQ(project->m_logDoc, nullptr);
  EXPECT_EQ(project->m_partRefs.size(), 2u);
  EXPECT_EQ(project->m_partRefs.at("r1_a").m_refName, "r1_a");
}

TEST_F(NameChecksTest, GroundsOfOneNameAreOneNetButAGroundAndAResistorCollide) {
  // GND and N have the same kind in both schematics and differ only in case. X is a ground in A
  // but an ordinary part in B, so only B's X can take the suffix: the keys are x and x_b.
  Schematic("A", {}, {{"GND", kGroundType}, {"X", kGroundType}, {"N", kNamedNetPartType}});
  Schematic("B", {}, {{"gnd", kGroundType}, {"X", 4}, {"n", kNamedNetPartType}}, {}, "_b");
  EXPECT_EQ(project->FindDuplicatePartNames(), "");  // X gets B's suffix here
  // Grounds and named nets take no suffix, and two of one kind are one.
  EXPECT_EQ(project->CheckDuplicatePartNames(), "");
  EXPECT_EQ(project->m_partRefs.count("gnd"), 1u);
  EXPECT_EQ(project->m_partRefs.count("x_b"), 1u);
  // Without the suffix B's X falls back to the key x, which A's ground already holds. The kinds
  // differ, so this pair is a clash where two grounds would not be.
  project->m_schematics.Get(1)->m_nameSuffix = "";
  EXPECT_EQ(project->FindDuplicatePartNames(),
            "Duplicate part name: \tx\t in schematics \tB\t and \tA");
  EXPECT_EQ(project->CheckDuplicatePartNames(),
            std::string("Duplicate part name: \tx\t in schematics \tB\t and \tA") + kHint);
}

TEST_F(NameChecksTest, PartsWhoseNamesDifferOnlyInCaseCollide) {
  Schematic("A", {}, {{"R1"}});
  Schematic("B", {}, {{"r1"}});
  EXPECT_EQ(project->FindDuplicatePartNames(),
            "Duplicate part name: \tr1\t in schematics \tB\t and \tA");
  EXPECT_EQ(project->CheckDuplicatePartNames(),
            std::string("Duplicate part name: \tr1\t in schematics \tB\t and \tA") + kHint);
  // The pass above left r1 in the map, so the first free number is 1. The lookup ignores case, but
  // the result keeps the capital R it was given.
  EXPECT_EQ(project->MakeUniquePartName("R1"), "R1_1");
}

TEST_F(NameChecksTest, GroundNetIsNeverReported) {
  // B has a suffix and A and C have none, so net 0 has to stay exempt in both situations, in the
  // analog and the digital list alike.
  Schematic("A", {"0", "x"}, {}, {"0"});
  Schematic("B", {"0"}, {}, {"0"}, "_b");
  Schematic("C", {"0"}, {}, {"0"});
  EXPECT_EQ(project->FindDuplicateNetNames(), "");
  EXPECT_EQ(project->CheckDuplicateNetNames(), "");
  EXPECT_EQ(project->CheckDuplicateDigitalNetNames(), "");
  EXPECT_EQ(project->m_netRefs.count("0"), 1u);  // entered once, unsuffixed
  EXPECT_EQ(project->m_digitalNetRefs.count("0"), 1u);
  project->CheckUniqueNames();
  EXPECT_EQ(project->m_logDoc, nullptr);
}

TEST_F(NameChecksTest, LongNetReportNamesTheNetAsDrawnShortOneByItsKey) {
  Schematic("A", {"Vout"});
  Schematic("B", {"Vout"}, {}, {}, "");
  EXPECT_EQ(project->CheckDuplicateNetNames(),
            std::string("Duplicate net name: \tVout\t in schematics \tB\t and \tA") + kNetHint);
  EXPECT_EQ(project->FindDuplicateNetNames(),
            "Duplicate net name: \tvout\t in schematics \tB\t and \tA");
  // The map keeps the lower-case form as the name too, so FindNetName gives vout although the
  // schematics draw Vout. An unknown key gives no value rather than an empty string.
  EXPECT_EQ(project->m_netRefs.at("vout").m_name, "vout");
  EXPECT_EQ(project->FindNetName("vout"), CString("vout"));
  EXPECT_EQ(project->FindNetName("nothing"), std::nullopt);
}

TEST_F(NameChecksTest, NetsNamedByANamedNetPartAreExempt) {
  // The net bus and the part BUS match without regard to case. Joining nets across schematics is
  // what a named net part is for, so the shared name is no clash.
  Schematic("A", {"bus"}, {{"BUS", kNamedNetPartType}});
  Schematic("B", {"bus"}, {{"BUS", kNamedNetPartType}});
  EXPECT_EQ(project->FindDuplicateNetNames(), "");
  EXPECT_EQ(project->CheckDuplicateNetNames(), "");
  EXPECT_EQ(project->CheckDuplicatePartNames(), "");
}

TEST_F(NameChecksTest, DigitalNetsCollideWithoutRegardToCase) {
  Schematic("A", {}, {}, {"Clk"});
  Schematic("B", {}, {}, {"CLK"});
  // Unlike the long analog report, the digital one names the net by its lower-case key, clk,
  // though neither schematic spells it that way.
  EXPECT_EQ(project->CheckDuplicateDigitalNetNames(),
            "Duplicate digital net name: \tclk\t in schematics \tB\t and \tA.  Use [File menu] "
            "[Set Node and Part Suffix] to set unique suffixes for the schematics.");
  EXPECT_EQ(project->MakeUniqueDigitalNetName("CLK"), "CLK_1");
}

TEST_F(NameChecksTest, EveryReportOfOnePassStandsOnALineOfItsOwn) {
  Schematic("A", {"n1", "n2"}, {{"R1"}, {"R2"}}, {"d1"});
  Schematic("B", {"N1", "N2"}, {{"R1"}, {"R2"}}, {"D1"});
  project->CheckUniqueNames();
  std::vector<std::string> lines = platform::SplitLines(Log());
  ASSERT_EQ(lines.size(), 5u) << Log();
  // N1 is B's spelling; A draws n1. The long net report therefore takes the name from the
  // schematic in which the clash is noticed.
  EXPECT_TRUE(lines[0].starts_with("Duplicate net name: \tN1\t"));
  EXPECT_TRUE(lines[1].starts_with("Duplicate net name: \tN2\t"));
  EXPECT_TRUE(lines[2].starts_with("Duplicate digital net name: \td1\t"));
  EXPECT_TRUE(lines[3].starts_with("Duplicate part name: \tr1\t"));
  EXPECT_TRUE(lines[4].starts_with("Duplicate part name: \tr2\t"));
  // A second pass replaces the window's text rather than adding to it.
  project->CheckUniqueNames();
  EXPECT_EQ(platform::SplitLines(Log()).size(), 5u);
}

TEST_F(NameChecksTest, MakeUniqueNamesSkipTakenKeysAndKeepTheCallersCase) {
  // The keys become vcc and vcc_1. For vcc the first candidate, vcc_1, is taken, so the result is
  // vcc_2; a name whose key is not in the map comes back unchanged.
  Schematic("A", {"vcc", "VCC_1"});
  project->FindDuplicateNetNames();
  EXPECT_EQ(project->MakeUniqueNetName("vcc"), "vcc_2");
  EXPECT_EQ(project->MakeUniqueNetName("Vcc"), "Vcc_2");
  EXPECT_EQ(project->MakeUniqueNetName("0"), "0");
  EXPECT_EQ(project->MakeUniqueNetName("free"), "free");
}

TEST_F(NameChecksTest, ANetCheckDuringTheShortCheckLeavesTheMapAlone) {
  Schematic("A", {"a"});
  project->FindDuplicateNetNames();
  // Setting the flag by hand imitates a check that starts while another is running. Both net
  // checks then return an empty report before touching the map, which keeps its single entry.
  project->m_checkingNames = true;
  EXPECT_EQ(project->FindDuplicateNetNames(), "");
  EXPECT_EQ(project->CheckDuplicateNetNames(), "");
  EXPECT_EQ(project->m_netRefs.size(), 1u);
  // The flag has to be cleared here, since a pass that finds it set returns early. The last check
  // then shows that a completed pass leaves it clear.
  project->m_checkingNames = false;
  project->FindDuplicateNetNames();
  EXPECT_FALSE(project->m_checkingNames);
}

TEST_F(NameChecksTest, ReportsWithoutATabbedWindowShowNothing) {
  // This document is added directly instead of through AddShownSchematic, so the report has no
  // window to appear in; neither a log document nor a message box may result.
  auto* doc = new CCktDoc;
  project->AddSchematic(doc);
  project->ShowLogText("Duplicate part name: x");
  EXPECT_EQ(project->m_logDoc, nullptr);
  EXPECT_TRUE(Messages().messages.empty());
  project->ShowLogText("");
}

TEST_F(NameChecksTest, TheRunsExpectedSignalsReadTheNetAndPartMapsThroughTheControls) {
  using platform::automation::Args;
  CCktDoc* doc = Schematic("A", {"in", "Out", "0"},
                           {{"V1", 2, "V1", 2}, {"VM1", 7, "VM1", 2}, {"P1", 43, "P1", 1}});
  project->CheckUniqueNames();
  ScriptedControl& c = ControlOf(*doc);
  // Scripts a yes/no method to give the value for one part and 0 for the others. Case is ignored
  // because the project may ask with the lower-case map name. The part name is copied into a
  // string, as the handler outlives the view passed in.
  auto answer = [&c](std::string_view method, std::string_view part, Variant value) {
    c.Answer(Id(method), [part = platform::AsciiLower(part), value](const Args& a) {
      return platform::AsciiLower(a.Text(0)) == part ? value : Variant(std::int16_t{0});
    });
  };
  answer("IsVSource", "V1", Variant(std::int16_t{1}));
  answer("IsVoltmeter", "VM1", Variant(std::int16_t{1}));
  answer("IsVoltageProbe", "P1", Variant(std::int16_t{1}));
  // This answers for any part, so the empty probeText expected of v1 below shows that the text is
  // kept only for voltage probes.
  c.Answer(Id("GetProbeText"), Variant(std::string("db(v(out))")));
  c.Answer(Id("GetNodeName"), [](const Args& a) {
    const std::string nodes[] = {"in", "0"};
    // Nodes 0 and 1 are in and 0; a higher index gives an empty name. A negative index turns into
    // a huge unsigned value and also ends up there, so the array is never read out of bounds.
    const auto j = static_cast<std::size_t>(a.I2(1));
    return Variant(a.Text(0) == "p1" ? std::string("Out") : j < 2 ? nodes[j] : std::string());
  });
  // Reports the wires as changed, so GetNets has to regenerate the wire list before it reads the
  // nets.
  c.Answer(Id("GetDirtyWires"), Variant(std::int16_t{1}));
  // A part whose schematic has no form is left out.
  auto* formless = new CCktDoc;
  project->AddSchematic(formless);
  // Entered by hand after the pass. GetParts must skip it, so three parts are expected although
  // the map holds four.
  project->m_partRefs["x9"] = CPartRef{"X9", "X9", 4, 2, formless};

  const std::size_t wires = c.CallsOf(Id("GenWireList")).size();
  const std::vector<ResultNet> nets = project->GetNets();
  std::vector<std::string> names;
  for (const ResultNet& n : nets) names.push_back(n.name);
  // The nets come back sorted and in lower case, while the node names of a part further down keep
  // the control's spelling, Out.
  EXPECT_EQ(names, (std::vector<std::string>{"0", "in", "out"}));
  auto rebuilt = c.CallsOf(Id("GenWireList"));
  ASSERT_EQ(rebuilt.size(), wires + 1);
  EXPECT_EQ(rebuilt.back().args,
            (std::vector<Variant>{Variant(std::int16_t{1}), Variant(std::int16_t{1}),
                                  Variant(std::int16_t{0})}));

  const std::vector<ResultPart> parts = project->GetParts();
  ASSERT_EQ(parts.size(), 3u);
  // The map holds the names as the schematic's part list gave them.
  EXPECT_EQ(parts[0].name, "p1");
  EXPECT_TRUE(parts[0].isVoltageProbe);
  EXPECT_EQ(parts[0].probeText, "db(v(out))");
  EXPECT_EQ(parts[0].nodes, std::vector<CString>{"Out"});
  EXPECT_EQ(parts[1].name, "v1");
  EXPECT_TRUE(parts[1].isVSource);
  EXPECT_FALSE(parts[1].isVoltmeter);
  EXPECT_EQ(parts[1].spiceName, "V1");
  EXPECT_EQ(parts[1].probeText, "");
  EXPECT_EQ(parts[2].name, "vm1");
  EXPECT_TRUE(parts[2].isVoltmeter);
  EXPECT_FALSE(parts[2].isVSource);
  EXPECT_EQ(parts[2].nodes, (std::vector<CString>{"in", "0"}));

  project->SetMeterMarks(true, false, true);
  EXPECT_TRUE(project->m_hasAmmeter);
  EXPECT_FALSE(project->m_hasVoltmeter);
  EXPECT_TRUE(project->m_hasDigitalOutputPort);
}

TEST_F(NameChecksTest, BusFormsOfDigitalSignalsFollowTheFirstSchematicsParts) {
  using platform::automation::Args;
  CCktDoc* first =
      Schematic("A", {"a", "b"}, {{"U4", 2, "U4", 4}, {"U1", 2, "U1", 1}, {"P1", 2, "P1", 2}});
  CCktDoc* second = Schematic("B", {"c"}, {{"U9", 2, "U9", 4}});
  ScriptedControl& c = ControlOf(*first);
  // U4 has four nodes, P1 two and U1 one, which gives a multi-node part, a multi-node port and a
  // single-node part to tell apart.
  c.Answer(Id("GetNodeCount"), [](const Args& a) {
    const std::string part = platform::AsciiLower(a.Text(0));
    return Variant(static_cast<std::int16_t>(part == "u4" ? 4 : part == "p1" ? 2 : 1));
  });
  c.Answer(Id("IsDigitalPort"), [](const Args& a) {
    return Variant(
        std::int16_t{platform::AsciiLower(a.Text(0)) == "p1" ? std::int16_t{1} : std::int16_t{0}});
  });
  // The second control claims four nodes for any part, so u9 would get a bus form if its schematic
  // were consulted.
  ControlOf(*second).Answer(Id("GetNodeCount"), Variant(std::int16_t{4}));
  project->CheckUniqueNames();
  CDigitalSimResDoc digital;
  digital.SetProject(project);
  // The numbers passed for u4 and u1 run against their node counts: u4 gets 1 but has four nodes,
  // u1 gets 4 but has one. The forms expected below show that the control's node count decides.
  TDigitalSignal* u4 = digital.AddSignal("u4", 1, false, -1, true);
  TDigitalSignal* u1 = digital.AddSignal("u1", 4, false, -1, true);
  TDigitalSignal* p1 = digital.AddSignal("p1", 1, false, -1, true);
  TDigitalSignal* u9 = digital.AddSignal("u9", 1, false, -1, true);
  digital.UpdateBusForms();
  EXPECT_EQ(u4->m_busForm, 1);
  EXPECT_EQ(u1->m_busForm, 0);
  EXPECT_EQ(p1->m_busForm, 0);  // a digital port keeps its form
  EXPECT_EQ(u9->m_busForm, 0);  // not on the first schematic
}

}  // namespace
}  // namespace zxtest
