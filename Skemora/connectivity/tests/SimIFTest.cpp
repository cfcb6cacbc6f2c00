// The control's simulation set-up: its analyses, options, texts, output names and graph
// documents.
#include <gtest/gtest.h>

#include <string>

#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/ModelContext.h"
#include "skemora/connectivity/CSimIF.h"

namespace skemora {
namespace {

// The search resumes one character after each hit, so overlapping matches count separately: "aa"
// is found twice in "aaa".
int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++n;
  return n;
}

// Kinds are looked up and are not positions in the list: 21 and 1 give the same DC sweep object,
// while 16, 30 and -1 give null. Kinds 10 and 11 are two distinct objects, so one cannot stand in
// for the other.
TEST(ControlSimIF, AnalysesByKindAndTitle) {
  CSimIF sim;
  EXPECT_EQ(sim.Analyses().size(), 29u);
  CSimulation* dc = sim.GetAnalysis(21);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc, sim.GetAnalysis(1));
  EXPECT_NE(dynamic_cast<CDCsweep*>(dc), nullptr);
  EXPECT_TRUE(dc->nestedResults);
  for (int kind : {16, 30, -1}) EXPECT_EQ(sim.GetAnalysis(kind), nullptr) << kind;
  EXPECT_NE(dynamic_cast<CACsweepLarge*>(sim.GetAnalysis(29)), nullptr);
  EXPECT_NE(dynamic_cast<CACsens*>(sim.GetAnalysis(27)), nullptr);
  EXPECT_NE(sim.GetAnalysis(10), sim.GetAnalysis(11));
  EXPECT_EQ(sim.GetAnalysis(11)->GetValueCount(), 0);  // the second noise has no values
  // The title look-up ignores case. "ac" matches no title and gives null, so callers must be ready
  // for a null result here as well as from the look-up by kind.
  EXPECT_EQ(sim.GetAnalysisByTitle("monte carlo a.c."), sim.GetAnalysis(25));
  EXPECT_EQ(sim.GetAnalysisByTitle("MODEL PARAMETERS RESULTS"), sim.GetAnalysis(18));
  EXPECT_EQ(sim.GetAnalysisByTitle("ac"), nullptr);
  for (CSimulation* a : sim.Analyses()) EXPECT_EQ(a->owner, &sim);
}

// Analyses are counted objects that point back at their set-up. The set-up has to clear that
// pointer when it goes, or an analysis someone else retained would be left pointing at a destroyed
// owner.
TEST(ControlSimIF, AnAnalysisHeldElsewhereOutlivesTheSetUpWithoutOwner) {
  CSimulation* tran = nullptr;
  {
    CSimIF sim;
    tran = sim.GetAnalysis(3);
    tran->Retain();
    EXPECT_EQ(tran->owner, &sim);
  }
  EXPECT_EQ(tran->owner, nullptr);
  tran->enabled = true;
  // The control line is built from the analysis's own values, so it still comes out complete once
  // the owner is null.
  EXPECT_EQ(tran->GetControlLine(), ".TRAN  10u 1m 0 1u uic\r\n");
  tran->Release();
}

TEST(ControlSimIF, AnalysesAnswerTheirPlotAndProbeFlags) {
  CSimIF sim;
  CSimulation* ac = sim.GetAnalysis(2);
  EXPECT_TRUE(ac->GetUpdatedPlots() && ac->GetShowAmplitudePlots() && !ac->GetShowPhasePlots());
  EXPECT_TRUE(ac->UseDB());
  // Parameters are set as text, and the flag is read back from that text: "FALSE" turns UseDB off.
  ASSERT_TRUE(ac->SetParamText("use_DB", "FALSE"));
  EXPECT_FALSE(ac->UseDB());
  CSimulation* acSens = sim.GetAnalysis(27);
  EXPECT_FALSE(acSens->UseDegrees());  // "ph" starts not given
  EXPECT_FALSE(sim.GetAnalysis(3)->GetUpdatedPlots());
  EXPECT_TRUE(sim.GetAnalysis(3)->UseDB());
}

// The table describes 76 parameters but only 47 can be set, and GetOption looks among those 47. A
// keyword outside them, such as "Max_slope", gives null.
TEST(ControlSimIF, OptionTableDiffersFromTheSharedOne) {
  const common::OptionDescriptor& table = ControlSimulatorOptions();
  EXPECT_EQ(table.paramCount, 76);
  EXPECT_EQ(ControlSettableOptions().size(), 47u);
  CSimIF sim;
  EXPECT_EQ(sim.GetOptionCount(), 47);
  EXPECT_EQ(sim.GetOption("Max_slope"), nullptr);
  EXPECT_EQ(sim.GetOption("reltol")->GetText(), "1E-4");
  EXPECT_EQ(sim.GetOption("rshunt")->GetText(), "1G");
  EXPECT_FALSE(sim.GetOption("method")->IsGiven());
  // A value with a line break is refused and the old text stays. In a simulator deck the break
  // would begin a new line, and .end there would finish the deck early.
  EXPECT_FALSE(sim.SetOption("gmin", "1e-9\r\n.end"));
  EXPECT_EQ(sim.GetOption("gmin")->GetText(), "1E-12");
}

// The count of 14 is made up of the five keywords checked in the loop and nine whose names begin
// with qv_. Options that are not given, such as "method", do not appear.
TEST(ControlSimIF, SetUpTextOfANewCircuitHoldsTheGivenOptionsOnly) {
  CSimIF sim;
  const std::string text = sim.WriteSetUpText();
  // Finding the piece from the back with a limit of 0 can succeed only at position 0, so this is a
  // test for a prefix.
  EXPECT_EQ(text.rfind("(SimSetUp (OPTIONS ", 0), 0u) << text;
  EXPECT_EQ(Count(text, "(prop \""), 14) << text;
  for (const char* keyword : {"gmin", "reltol", "itl1", "itl4", "rshunt"})
    EXPECT_NE(text.find("(prop \"" + std::string(keyword) + "\" "), std::string::npos) << keyword;
  EXPECT_EQ(Count(text, "(prop \"qv_"), 9) << text;
  EXPECT_NE(text.find("(prop strValue \"1E-4\")"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 4), ")\r\n)");

  // These nine analyses are never written to the set-up text: enabling them all leaves it exactly
  // as it was.
  for (CSimulation* a : {sim.GetAnalysis(29), sim.GetAnalysis(11), sim.GetAnalysis(5),
                         sim.GetAnalysis(6), sim.GetAnalysis(7), sim.GetAnalysis(8),
                         sim.GetAnalysis(9), sim.GetAnalysis(19), sim.GetAnalysis(28)})
    a->enabled = true;
  EXPECT_EQ(sim.WriteSetUpText(), text);

  // An option set to "x" counts as not given. With each one set so, the whole OPTIONS group
  // disappears and only the outer shell is left, although the nine analyses above are still
  // enabled.
  for (const auto* def : ControlSettableOptions()) ASSERT_TRUE(sim.SetOption(def->keyword, "x"));
  EXPECT_EQ(sim.WriteSetUpText(), "(SimSetUp \r\n)");
}

// The analyses are enabled in the order 25, 0, 3 but must be written as 0, 3, 25, so the order of
// the text does not depend on the order of enabling.
TEST(ControlSimIF, SetUpTextWritesEnabledAnalysesInItsOrder) {
  CSimIF sim;
  sim.GetAnalysis(25)->enabled = true;  // Monte Carlo AC
  sim.GetAnalysis(0)->enabled = true;
  sim.GetAnalysis(3)->enabled = true;
  const std::string text = sim.WriteSetUpText();
  const auto op = text.find("(simulation (prop title \"OP\")"),
             tran = text.find("(prop title \"TRAN\")"),
             mc = text.find("(simulation (prop title \"Monte Carlo A.C.\")");
  // These checks have to stop the test: npos is the largest position, so a missing TRAN would
  // still pass as coming after OP.
  ASSERT_NE(op, std::string::npos);
  ASSERT_NE(tran, std::string::npos);
  ASSERT_NE(mc, std::string::npos);
  EXPECT_LT(op, tran);
  EXPECT_LT(tran, mc);
  // Four groups end with a line break: the options and the three analyses.
  EXPECT_EQ(Count(text, ")\r\n"), 4);
}

TEST(ControlSimIF, RunSettingsComeFromTheProfileAndAreNotWrittenBack) {
  // The profile must be named before a set-up is made, because the settings are read during
  // construction.
  Context().profileName = platform::testing::TempDir() + "/Zantrax4.ini";
  {
    // The inner block ends the set-up's life before the profile is looked at, so neither making
    // nor destroying one may have written a section to it.
    CSimIF sim;
    EXPECT_EQ(sim.updatePeriod.GetText(), "2000");
    EXPECT_EQ(sim.updatePeriod.GetType(), kTypeInteger);
    EXPECT_EQ(sim.simSpeed, 1);
    EXPECT_EQ(sim.replaceResults, 1);
    EXPECT_FALSE(sim.probeDeep);
  }
  platform::Settings profile = platform::Settings::Profile(Context().profileName);
  EXPECT_TRUE(profile.Sections().empty());
  profile.SetString("Zantrax4", "UpdatePeriod", "500");
  profile.SetInt("Zantrax4", "SimSpeed", 3);
  // A stored 7 is not taken over as it stands: the field comes out as 1, which is also its
  // default.
  profile.SetInt("Zantrax4", "ReplaceResults", 7);
  profile.SetInt("VARNHOLT", "Probe Deep", 1);
  profile.SetInt("VARNHOLT", "Generate Currents", 1);
  // A second set-up is needed to see the new values. The probe flags come from another section
  // than the speed and period, and probeWide, which has no entry, stays false.
  CSimIF sim;
  EXPECT_EQ(sim.updatePeriod.GetText(), "500");
  EXPECT_EQ(sim.simSpeed, 3);
  EXPECT_EQ(sim.replaceResults, 1);
  EXPECT_TRUE(sim.probeDeep && sim.generateCurrents && !sim.probeWide);
}

// Kind and key together identify a document. The second (3, 42) takes the place of the first at
// index 0, and (3, 43) is added behind it, which leaves two.
TEST(ControlSimIF, AddGraphDocKeepsOneFreshDocumentPerKindAndKey) {
  CSimIF sim;
  EXPECT_EQ(sim.AddGraphDoc(nullptr), nullptr);
  // These documents live on the stack and are destroyed before the set-up, so it must keep
  // documents of its own and not the pointers it is passed.
  CGraphDoc first, second, other;
  first.kind = second.kind = 3;
  first.key = second.key = 42;
  other.kind = 3;
  other.key = 43;
  CGraphDoc* kept1 = sim.AddGraphDoc(&first);
  CGraphDoc* kept2 = sim.AddGraphDoc(&second);
  sim.AddGraphDoc(&other);
  ASSERT_EQ(sim.GraphDocs().size(), 2u);
  EXPECT_EQ(sim.GraphDocs()[0], kept2);
  EXPECT_NE(kept2, &second);
  EXPECT_NE(kept2, kept1);
  EXPECT_EQ(kept2->kind, 3);
  EXPECT_EQ(kept2->key, 42);
  // The mark is set on the document passed in, which shows the caller that it has been taken over.
  EXPECT_EQ(second.keptFlag, 1);
}

// Stands in for a device model and says yes to at most one of the four questions that decide how a
// part's name is translated. Other says no to all of them, which leads to the unchanged name.
class KindBehavior : public CBehavior {
 public:
  enum Kind { Ammeter, Voltmeter, VoltageSource, CurrentSource, Other };
  explicit KindBehavior(Kind k) : kind(k) {}
  CElementInList* Clone() const override { return new KindBehavior(*this); }
  bool IsAmmeter() const override { return kind == Ammeter; }
  bool IsVoltmeter() const override { return kind == Voltmeter; }
  bool IsVoltageSource() const override { return kind == VoltageSource; }
  bool IsCurrentSource() const override { return kind == CurrentSource; }
  Kind kind;
};

// Builds the least a name look-up needs: each part's external pin sits on a vertex, and the vertex
// names its wire.
struct Circuit {
  CCktDoc doc;
  CWire* Wire(const std::string& name) {
    auto* w = new CWire(&doc);
    w->SetName(name, false);
    w->AddToList(doc.wires);
    w->Retain();
    return w;
  }
  // A two-pin part of that kind between the two nets.
  CPart* Part(const std::string& refName, KindBehavior::Kind kind, CWire* a, CWire* b) {
    auto* p = new CPart(&doc);
    p->SetRefName(refName);
    auto* intPins = new CIntPins;
    auto* extPins = new CExtPins;
    for (int i = 0; i < 2; ++i) {
      (new CExtPin)->AddToList(extPins->First());
      (new CIntPin)->AddToList(intPins->First());
    }
    p->SetPinLists(intPins, extPins);
    CWire* nets[] = {a, b};
    for (int i = 0; i < 2; ++i) {
      p->GetExtPin(i)->SetPart(p);
      CVertex* v = nullptr;
      // The part joins the list only at the end, so the list size counts the earlier parts. The
      // first part's pins are at x = 0 and 10 and the second's at 100 and 110, so no two vertices
      // coincide.
      doc.CreateVertex(100 * static_cast<int>(doc.parts.GetSize()) + 10 * i, 0, v, false, -1);
      // The vertex holds the wire's index in the document's list, not a pointer, so both wires
      // must be in that list before a part is made.
      v->WireIndices() = {nets[i]->GetListIndex()};
      p->GetExtPin(i)->AttachVertex(v, false);
    }
    p->SetBehavior(new KindBehavior(kind));
    p->AddToList(doc.parts);
    p->Retain();
    return p;
  }
};

// An ammeter or voltage source becomes a current, a voltmeter or current source a voltage between
// its nets. Net "0" is left out, so VM1 from a to 0 gives v(a) while VM2 from a to b gives v(a,b).
// Names match in any case, and spaces around them are dropped.
TEST(ControlSimIF, OutputNamesAreTranslatedThroughTheDocument) {
  Circuit c;
  CWire* a = c.Wire("a");
  CWire* b = c.Wire("b");
  CWire* ground = c.Wire("0");
  c.Part("AM1", KindBehavior::Ammeter, a, b);
  c.Part("VM1", KindBehavior::Voltmeter, a, ground);
  c.Part("VM2", KindBehavior::Voltmeter, a, b);
  c.Part("I1", KindBehavior::CurrentSource, b, ground);
  c.Part("V1", KindBehavior::VoltageSource, a, ground);
  c.Part("R1", KindBehavior::Other, a, b);
  const std::pair<const char*, const char*> cases[] = {
      {" AM1 ", "i(AM1)"}, {"vm1", "v(a)"}, {"VM2", "v(a,b)"}, {"I1", "v(b)"},
      {"V1", "i(V1)"},     {"R1", "R1"},    {" q ", "q"},      {"", ""},
  };
  for (auto [name, expected] : cases) EXPECT_EQ(c.doc.TranslateOutputName(name), expected) << name;

  CSimIF sim(&c.doc);
  // The name inside the brackets is what gets translated, so V(VM2) is looked up as VM2 and
  // becomes v(a,b). The result is in lower case.
  EXPECT_EQ(sim.GetOutputNodeName("i(AM1)"), "i(am1)");
  EXPECT_EQ(sim.GetOutputNodeName("V(VM2)"), "v(a,b)");
}

// The v( ) or i( ) wrapper and the spaces are stripped and the rest is made lower case: i(R1)
// gives r1. A missing closing bracket or nothing inside gives an empty name, not an error.
TEST(ControlSimIF, OutputVariablesBecomeTheNamesLookedUp) {
  CSimIF sim;  // without a document the look-up gives the name itself
  const std::pair<const char*, const char*> cases[] = {
      {"v(5)", "5"}, {"5", "5"},  {"i(R1)", "r1"},        {"q", "q"},
      {"v(5", ""},   {"   ", ""}, {" V ( out ) ", "out"}, {"v()", ""},
  };
  for (auto [name, expected] : cases) EXPECT_EQ(sim.GetOutputNodeName(name), expected) << name;
}

}  // namespace
}  // namespace skemora
