/*
 * Checks what the simulation interface does apart from running a deck: finding analyses by code,
 * keyword or title, switching them on, saving and reading its text block, translating output names
 * and warning about circuits. Most tests need no project; those for names and warnings add fake
 * schematics whose controls answer the queries. In the round trip, WriteText gives a block that
 * CParseTree reads and hands to a second interface by way of IntoSimIF.
 */
#include <gtest/gtest.h>

#include "SimIfTestSupport.h"
#include "platform/TestSupport.h"
#include "zantrax/parsetree/EdifParse2.h"

namespace zantrax {
namespace {

using platform::automation::Variant;
using testing::HeldSimIF;
using testing::Id;
using testing::SchematicProject;

// The search goes on one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Several codes may lead to one object: 7 and 4 both give the first listed analysis, 11 and 10 the
// eighth. Codes without an object give null, whether they lie inside the range (16) or outside it
// (-1, 30, 31).
TEST(SimIfLookups, KindCodesReachTheirObjects) {
  HeldSimIF simIF;
  EXPECT_EQ(simIF->GetKindCount(), 30);
  const auto& listed = simIF->ListedAnalyses();
  ASSERT_EQ(listed.size(), 13u);
  EXPECT_EQ(simIF->GetAnalysis(7), listed[0]);
  EXPECT_EQ(simIF->GetAnalysis(4), listed[0]);
  EXPECT_EQ(simIF->GetAnalysis(11), listed[7]);
  EXPECT_EQ(simIF->GetAnalysis(10), listed[7]);
  for (int kind : {16, 31, 30, -1}) EXPECT_EQ(simIF->GetAnalysis(kind), nullptr) << kind;
  CSimulation* dc = simIF->GetAnalysis(1);
  ASSERT_NE(dc, nullptr);
  // Looking up code 21 is not a pure read: it returns the DC object of code 1 and switches its
  // nestedResults on. The flag is cleared first so that the change can be seen.
  dc->m_outputs.nestedResults = false;
  EXPECT_EQ(simIF->GetAnalysis(21), dc);
  EXPECT_TRUE(dc->m_outputs.nestedResults);
  // Every kind 0..29 but 16 has an object, and each answers its own code where it has one.
  for (int kind = 0; kind < 30; ++kind)
    EXPECT_EQ(simIF->GetAnalysis(kind) == nullptr, kind == 16) << kind;
  EXPECT_EQ(simIF->GetAnalysis(27)->GetKind(), 27);
  EXPECT_EQ(simIF->GetAnalysis(29)->GetKind(), 29);
}

TEST(SimIfLookups, KeywordsAndResultTitlesInAnyCase) {
  HeldSimIF simIF;
  EXPECT_EQ(simIF->FindSimulationByKeyword("ACSENS"), simIF->GetAnalysis(27));
  EXPECT_EQ(simIF->FindSimulationByKeyword("Four"), simIF->GetAnalysis(12));
  EXPECT_EQ(simIF->FindSimulationByKeyword("four"), simIF->GetAnalysis(12));
  EXPECT_EQ(simIF->FindSimulationByKeyword("network analysis"), simIF->GetAnalysis(28));
  EXPECT_EQ(simIF->FindSimulationByKeyword("sens"), simIF->GetAnalysis(15));
  // These words find nothing, so a caller has to expect null. The empty word must not match an
  // analysis by accident.
  for (const char* word : {"LargeAC", "LACSWEEP", "steptran", "stepAC", "MC", ""})
    EXPECT_EQ(simIF->FindSimulationByKeyword(word), nullptr) << word;
  EXPECT_EQ(simIF->FindSimulationByResultTitle("model parameters results"), simIF->GetAnalysis(18));
  EXPECT_EQ(simIF->FindSimulationByResultTitle("DC Transfer Curve Dual"), simIF->GetAnalysis(1));
  EXPECT_EQ(simIF->FindSimulationByResultTitle("Monte Carlo A.C."), simIF->GetAnalysis(25));
  EXPECT_EQ(simIF->FindSimulationByResultTitle("no such"), nullptr);
}

TEST(SimIfLookups, EnableSettersReachEveryDistortionAndNoiseObject) {
  HeldSimIF simIF;
  simIF->SetDistoEnabled(true);
  simIF->SetNoiseEnabled(true);
  EXPECT_TRUE(simIF->GetDistoEnabled());
  EXPECT_TRUE(simIF->GetNoiseEnabled());
  EXPECT_TRUE(simIF->NeedsACSource());
  // Distortion and noise count once each, however many objects their setters reach.
  EXPECT_EQ(simIF->GetEnabledModeTotal(), 2);
  simIF->SetUseIC(true);
  // This clears the use of .IC along with the enable flags, so a caller who wants to keep it has
  // to set it again.
  simIF->DisableAllSimulations();
  EXPECT_FALSE(simIF->GetDistoEnabled());
  EXPECT_FALSE(simIF->HasEnabledAnalyses());
  EXPECT_FALSE(simIF->m_useIC);
  EXPECT_FALSE(simIF->NeedsACSource());
  // The DC sensitivity needs an AC source in its AC form only.
  simIF->SetDCsensEnabled(true);
  // A step count of "x" leaves the sensitivity in its DC form; "10" turns it into the AC form,
  // which needs the source.
  simIF->GetAnalysis(15)->SetParamByKeyword("numsteps", "x");
  EXPECT_FALSE(simIF->NeedsACSource());
  simIF->GetAnalysis(15)->SetParamByKeyword("numsteps", "10");
  EXPECT_TRUE(simIF->NeedsACSource());
}

TEST(SimIfText, ANewProjectWritesFourteenAnalysisBlocksTheOptionsAndTheOutputs) {
  HeldSimIF simIF;
  simIF->ReadOptionSettings();
  const std::string text = simIF->WriteText();
  EXPECT_EQ(text.rfind("(SimIF (simulation ", 0), 0u);
  EXPECT_EQ(Count(text, "(simulation "), 14);
  // Fourteen blocks have thirteen joints. Finding all of them shows that the blocks follow each
  // other directly, with only a line end between.
  EXPECT_EQ(Count(text, ")\r\n(simulation "), 13);
  for (const char* title : {"\"LargeAC\"", "\"steptran\"", "\"stepAC\"", "\"MC\"", "\"LINEARIZE\""})
    EXPECT_EQ(text.find(title), std::string::npos) << title;
  const std::string tail =
      "(prop generateWideData 1) (prop generateDeepData 0) (prop GenerateCurrents 0) )";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_NE(text.find("\r\n(OPTIONS (prop \"itl1\" "), std::string::npos);
}

// Receives the parsed block in place of a whole project. It refers to the interface under test
// without owning it, so that interface must outlive it. The output settings in app stand for the
// application's, and show that the parsed values arrive there as well.
class IntoSimIF : public ParseProject {
 public:
  explicit IntoSimIF(CSimIF& simIF) : simIF_(simIF) {}
  SimIfSetupTarget* GetSimIF() override { return &simIF_; }
  EngineOutputSettings* ApplicationEngineOutputs() override { return &app; }
  EngineOutputSettings app;

 private:
  CSimIF& simIF_;
};

TEST(SimIfText, TheBlockReadBackIntoANewInterfaceWritesTheSameText) {
  HeldSimIF first;
  first->ReadOptionSettings();
  first->SetTranEnabled(true);
  first->GetAnalysis(3)->SetParamByKeyword("tstop", "2m");
  first->SetACEnabled(true);
  first->SetOption("abstol", "1p");
  // A flag that is given but false is the delicate case: it must come back as given, or the second
  // text would lack it.
  first->SetOption("noopiter", "false");
  first->EngineOutputs().generateCurrents = 1;
  const CString written = first->WriteText();

  HeldSimIF second;
  // Both interfaces start from the same option settings, so a difference between the texts can
  // only come from the reading.
  second->ReadOptionSettings();
  IntoSimIF project(*second);
  CParseTree tree;
  tree.ReadText(written);
  ASSERT_NE(tree.Head(), nullptr);
  tree.BuildIntoProject(&project);
  EXPECT_EQ(second->WriteText(), written);
  EXPECT_TRUE(second->GetTranEnabled());
  EXPECT_EQ(project.app.generateCurrents, 1);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

// Analyses are counted references. The interface drops its own reference and clears the owner as
// it goes, so the holder is left with a count of 1 and no pointer to a destroyed owner.
TEST(SimIfLifetime, AnAnalysisHeldElsewhereOutlivesTheInterfaceWithoutOwner) {
  CSimulation* tran = nullptr;
  {
    HeldSimIF simIF;
    tran = simIF->GetAnalysis(3);
    EXPECT_EQ(tran->owner, static_cast<CAnalysisOwner*>(simIF.p));
    // Without this reference the object could be gone after the inner block, and the checks below
    // would read freed memory.
    tran->Retain();
  }
  EXPECT_EQ(tran->owner, nullptr);
  EXPECT_EQ(tran->GetRefCount(), 1);
  tran->Release();
}

// Control 0 answers with an empty text, which counts as no answer, so the next control is asked.
// Control 1 echoes what it was asked, which makes the lookup text visible: " v(OUT) " arrives as
// "out", while spaces inside the parentheses are kept.
TEST(SimIfNames, OutputsLookUpWhatIsInsideTheParenthesesAndTheFirstAnswerWins) {
  SchematicProject p(2);
  p.Control(0).Answer(Id("GetElementString"), Variant(std::string()));
  p.Control(1).Answer(Id("GetElementString"), [](const platform::automation::Args& args) {
    return Variant("x_" + args.Text(0));
  });
  HeldSimIF simIF(&p.project);
  EXPECT_EQ(simIF->GetSpiceElementName(" v(OUT) "), "x_out");
  EXPECT_EQ(simIF->GetSpiceElementName("i(vin)"), "x_vin");
  EXPECT_EQ(simIF->GetSpiceElementName("R1"), "x_r1");
  EXPECT_EQ(simIF->GetSpiceElementName("v ( n2 )"), "x_ n2 ");
  EXPECT_EQ(p.Control(0).CallsOf(Id("GetElementString")).size(), 4u);
  p.Control(1).ClearCalls();
  // An unclosed or empty pair of parentheses and a blank name give an empty result without asking
  // the control.
  for (const char* bad : {"v(", "", "   ", "v()", "v(out"})
    EXPECT_EQ(simIF->GetSpiceElementName(bad), "") << bad;
  EXPECT_TRUE(p.Control(1).CallsOf(Id("GetElementString")).empty());
  // A netlist project translates through its netlist document.
  p.project.netlistProject = true;
  EXPECT_EQ(simIF->GetSpiceElementName("v(out)"), "nl:out");
}

// No answers are scripted, so each circuit query goes unserved. That must not be taken for a yes,
// or these enabled analyses would raise warnings.
TEST(SimIfChecks, ControlsThatDoNotServeTheCircuitQueriesWarnOfNothing) {
  SchematicProject p(2);
  HeldSimIF simIF(&p.project);
  for (int kind : {0, 1, 2, 3, 4, 10, 13, 14, 15, 27})
    simIF->GetAnalysis(kind)->m_outputs.enabled = true;
  simIF->CheckAnalyses(-1, &p.Control(0));
  simIF->CheckAnalyses(0, &p.Control(1));
  for (CSimulation* a : simIF->ListedAnalyses()) CSimIF::CheckAnalysisCircuit(*a, &p.Control(0));
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST(SimIfChecks, AnOperatingPointOverTwoPortSchematicsWarnsOncePerSchematic) {
  SchematicProject p(3, true);
  for (int i = 0; i < 3; ++i) p.Control(i).Answer(Id("IsAConlyCkt"), Variant(std::int16_t{1}));
  HeldSimIF simIF(&p.project);
  simIF->SetOpEnabled(true);
  for (int i = 0; i < 3; ++i) simIF->CheckAnalyses(-1, &p.Control(i));
  simIF->CheckAnalyses(1, &p.Control(0));  // a later run of a series warns no more
  const auto& shown = platform::testing::Messages().messages;
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].caption, "Warning");
  EXPECT_EQ(shown[0].text,
            "Your circuit contains two-port models.  Operating point analysis will ignore two-port "
            "models in your "
            "circuit.  If it fails, then remove the two-port models and try again.");
}

// Control 1 does not report two-ports, which silences the operating point warning, as that one
// needs them in the whole project. The noise warnings depend on the checked control alone, so both
// appear, XSPICE first.
TEST(SimIfChecks, OneSchematicWithoutTwoPortsSilencesTheWholeProjectRowsOnly) {
  SchematicProject p(2, true);
  p.Control(0).Answer(Id("IsAConlyCkt"), Variant(std::int16_t{1}));
  p.Control(0).Answer(Id("IsXCkt"), Variant(std::int16_t{1}));
  HeldSimIF simIF(&p.project);
  simIF->SetOpEnabled(true);
  simIF->SetNoiseEnabled(true);
  simIF->CheckAnalyses(0, &p.Control(0));
  const auto& shown = platform::testing::Messages().messages;
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text,
            "Your circuit contains XSPICE parts & models.  Noise analysis will ignore XSPICE parts "
            "in your mixed mode "
            "circuit.  If it fails, then remove the XSPICE parts and try again.");
  EXPECT_EQ(shown[1].text,
            "Your circuit contains two-port models.  Noise analysis will ignore two-port models in "
            "your circuit.  If "
            "it fails, then remove the two-port models and try again.");
}

// Index 2 in an empty list gives three entries, the first two null. An index within the list
// replaces its entry without growing it, and a negative one is ignored.
TEST(SimIfLists, AnItemStoredPastTheEndGrowsTheListWithEmptyEntries) {
  CTypedPtrArray<CValue> list;
  CValue a, b;
  SetListItemAtGrow(list, 2, &a);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Get(0), nullptr);
  EXPECT_EQ(list.Get(2), &a);
  SetListItemAtGrow(list, 0, &b);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Get(0), &b);
  SetListItemAtGrow(list, -1, &b);
  EXPECT_EQ(list.Count(), 3);
}

}  // namespace
}  // namespace zantrax
