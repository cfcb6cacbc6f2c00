// The oscilloscope model: its class from the project's maker and reader, the node vectors and the
// channel voltages of a built result, its titles, renames, a part-bound scope's pins, and its block
// written and read back through a project file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MeterSupport.h"
#include "ProjectFileSupport.h"
#include "ProjectFixture.h"
#include "TwoTraceSupport.h"
#include "zantrax/instruments/SmallScope.h"
#include "zantrax/parsetree/EdifParse2.h"

namespace zxtest {
namespace {

// A scope's frame that keeps its title and hands over the controls it is given.
class ScopeFrame final : public TitleKeepingFrame {
 public:
  ScopeFrame() : TitleKeepingFrame(240) {}
  // Hands over a copy of the whole struct and reports success, so fields that a test leaves alone
  // reach the model with their defaults.
  bool ReadScopeControls(ScopeControls& c) const override {
    c = controls;
    return true;
  }
  ScopeControls controls;
};

// A project with a scope part X1 (TwoTracePartWorld).
class ScopeModel : public TwoTracePartWorld {
 protected:
  // Adds one more unbound scope to the project on each call; calls made in a loop give a list in
  // the same order.
  TSmallScopeInstrument& Free() {
    auto* made = dynamic_cast<TSmallScopeInstrument*>(project->NewSmallScopeInstrument());
    EXPECT_NE(made, nullptr);
    return *made;
  }
};

// Moves on by one character after each hit, so overlapping hits count too: "aa" is found twice in
// "aaa".
int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ScopeNodes, EachNodeNameGivesItsVector) {
  struct Case {
    const char* node;
    const char* vector;
  };
  // Ground is treated by its spelling: "0" becomes the signal v(0), while "Ground" in any of the
  // given cases becomes the plain 0. "Not a Node" is matched without regard to case as well and
  // gives no vector.
  const Case cases[] = {{"out", "v(out)"}, {"0", "v(0)"},          {"Ground", "0"},
                        {"GROUND", "0"},   {"Not a Node", ""},     {"not a node", ""},
                        {"", ""}};
  for (const Case& c : cases) {
    // The static function and the setter are held to the same answer, so the vectors that are
    // stored cannot drift from the rule.
    EXPECT_EQ(TSmallScopeInstrument::NodeVector(c.node), c.vector) << c.node;
    TSmallScopeInstrument scope;
    scope.SetNegNode2(c.node);
    EXPECT_EQ(scope.m_negVector2, c.vector) << c.node;
    EXPECT_EQ(scope.negNode2, c.node);
  }
}

TEST(ScopeSampling, EachChannelReadsItsInputLessItsReference) {
  LiveResults run;
  run.Add(0.0, {{"v(a)", 1.0}, {"v(b)", 0.25}, {"v(c)", -2.0}});
  run.Add(1e-3, {{"v(a)", 3.0}, {"v(b)", 0.5}, {"v(c)", -4.0}});
  struct Case {
    const char *pos1, *neg1, *pos2, *neg2;
    double v1, v2;
  };
  // Traced at 1 ms, the newest point, where a is 3, b is 0.5 and c is -4: a less b is 2.5, and
  // "missing" less a is 0 - 3 = -3. The run holds no v(0) signal, so c against "0" is simply c.
  const Case cases[] = {
      {"a", "b", "c", "0", 2.5, -4.0},        // a − b; c against ground
      {"a", "missing", "", "0", 3.0, 0.0},    // a missing signal counts 0 V
      {"Ground", "b", "b", "Ground", -0.5, 0.5},  // ground reads 0 V at either terminal
      {"a", "Not a Node", "missing", "a", 3.0, -3.0},
  };
  for (const Case& c : cases) {
    TSmallScopeInstrument scope;
    scope.SetPosNode1(c.pos1);
    scope.SetNegNode1(c.neg1);
    scope.SetPosNode2(c.pos2);
    scope.SetNegNode2(c.neg2);
    scope.TakeValues(run.Result());
    EXPECT_EQ(scope.m_time, 1e-3) << c.pos1;
    EXPECT_DOUBLE_EQ(scope.m_value1, c.v1) << c.pos1 << "," << c.neg1;
    EXPECT_DOUBLE_EQ(scope.m_value2, c.v2) << c.pos2 << "," << c.neg2;
  }
  // A result without an index signal: time -1.
  auto* parent = new CSimResParent(3, 0, 0, nullptr, nullptr);
  // Holds a reference to the hand-built result until the Release below, so it outlives the last
  // read from it.
  parent->Retain();
  parent->GetSimResult()->FindOrCreateSignal("v(a)", "", 0, false, false, 0)->AddReal(1.0);
  TSmallScopeInstrument scope;
  scope.SetPosNode1("a");
  scope.TakeValues(parent->GetSimResult());
  // The time alone is marked as absent; the channel is still read from the signal. Code that uses
  // m_time has to allow for -1.
  EXPECT_EQ(scope.m_time, -1.0);
  EXPECT_EQ(scope.m_value1, 1.0);
  parent->Release();
}

TEST(ScopeSampling, TheChannelVoltmetersAverageTheSameNodes) {
  LiveResults run;
  TSmallScopeInstrument scope;
  scope.SetPosNode1("a");
  scope.SetPosNode2("b");
  // The period covers the whole run of 1 s below, and the scope has to pass it on to both of its
  // voltmeters.
  scope.SetSamplePeriod(1.0);
  // The comma makes both calls the body of the loop. The scope takes the newest point at every
  // step, so a single TakeValues after the loop would give the voltmeters one value to average and
  // not eleven.
  for (int i = 0; i <= 10; ++i) run.Add(i * 0.1, {{"v(a)", 2.0}, {"v(b)", i * 0.1}}),
                                scope.TakeValues(run.Result());
  EXPECT_NEAR(TSmallScopeInstrument::MeanOf(scope.m_voltmeter1), 2.0, 1e-12);
  // Node b climbs evenly from 0 to 1 V over the period, so its mean is 0.5. A small tolerance is
  // allowed because steps of 0.1 are not exact in binary.
  EXPECT_NEAR(TSmallScopeInstrument::MeanOf(scope.m_voltmeter2), 0.5, 1e-12);
  EXPECT_EQ(scope.m_voltmeter1.m_samplePeriod, 1.0);
}

TEST_F(ScopeModel, TheProjectMakesAndReadsTheScopeClass) {
  TSmallScopeInstrument& scope = Free();
  EXPECT_TRUE(scope.m_showDuringRun);
  EXPECT_FALSE(scope.m_isAutoPeriod);
  EXPECT_EQ(scope.m_setupHeight, 470);
  CCircuitProject* back = ThroughAFile(*project, "scope_class");
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->m_instruments.Count(), 1);
  EXPECT_NE(dynamic_cast<TSmallScopeInstrument*>(back->m_instruments.Get(0)), nullptr);
  DeleteElement(back);
}

TEST_F(ScopeModel, TitlesFollowTheNodesOrThePart) {
  TSmallScopeInstrument& scope = Free();
  ScopeFrame frame;
  scope.SetFrame(&frame);
  scope.SetPosNode1("out");
  scope.SetTitle("ignored");
  // The title shows node names and not vectors. Both references start on 0, so channel 1 reads
  // "out,0", and channel 2, which has no input yet, shows its reference with a minus sign.
  EXPECT_EQ(frame.title, "Scope (n1:out,0) (n2:-0)");
  scope.SetPosNode2("in");
  // With its reference emptied the channel is titled by its input alone, without a comma.
  scope.SetNegNode2("");
  scope.SetTitle("");
  EXPECT_EQ(frame.title, "Scope (n1:out,0) (n2:in)");
  // The scope lives on in the project after the local frame is gone, so it must let go of it here;
  // the bound scope below does the same.
  scope.SetFrame(nullptr);

  auto* bound = dynamic_cast<TSmallScopeInstrument*>(project->AddSmallScopeInstrument("X1", doc));
  ASSERT_NE(bound, nullptr);
  ScopeFrame boundFrame;
  bound->SetFrame(&boundFrame);
  bound->SetTitle("");
  EXPECT_EQ(boundFrame.title, "X1");
  bound->SetFrame(nullptr);
}

TEST_F(ScopeModel, RenamingANodeMovesEveryTerminalOnIt) {
  TSmallScopeInstrument& scope = Free();
  scope.SetPosNode1("a");
  scope.SetNegNode1("b");
  // Upper case on purpose: the rename of "a" has to reach this terminal as well.
  scope.SetPosNode2("A");
  scope.SetNegNode2("a");
  // The probe must not steer the rename: "b" is under it and has to stay.
  scope.m_probeTrace = 1, scope.m_probeTerminal = 2;  // the probe points at "b"
  scope.RenameNode("a", "a2");
  EXPECT_EQ(scope.posNode1, "a2");
  EXPECT_EQ(scope.negNode1, "b");
  EXPECT_EQ(scope.posNode2, "a2");
  EXPECT_EQ(scope.negNode2, "a2");
  EXPECT_EQ(scope.m_posVector2, "v(a2)");
  // The channel's voltmeter keeps its own node names, which have to follow the rename or it would
  // go on averaging the old node.
  EXPECT_EQ(scope.m_voltmeter2.m_negNode, "a2");
  EXPECT_EQ(scope.m_frameTitle, "Scope (n1:a2,b) (n2:a2,a2)");
}

TEST_F(ScopeModel, APartBoundScopeTakesItsPinsAndShowsTrace2OnlyWhenPin2IsOnANode) {
  struct Case {
    std::string pin2;
    bool shownBefore, shownAfter;
  };
  // The flag is only ever turned on by a second pin on a node; an empty pin leaves it as it stood
  // before.
  const Case cases[] = {{"", false, false}, {"", true, true}, {"b", false, true}};
  for (const Case& c : cases) {
    pin2 = c.pin2;
    auto* scope = dynamic_cast<TSmallScopeInstrument*>(project->AddSmallScopeInstrument("X1", doc));
    ASSERT_NE(scope, nullptr);
    // Set after the binding, so that the outcome below shows what ReapplyNodes does and not what
    // the binding did.
    scope->ShowTrace2 = c.shownBefore;
    scope->ReapplyNodes();
    EXPECT_EQ(scope->posNode1, "a");
    EXPECT_EQ(scope->negNode1, "0");
    EXPECT_EQ(scope->posNode2, c.pin2);
    EXPECT_EQ(scope->m_posVector1, "v(a)");
    EXPECT_EQ(scope->ShowTrace2, c.shownAfter) << "pin 2 '" << c.pin2 << "'";
  }
}

TEST_F(ScopeModel, AFreshBlockWritesItsAutomaticScaleTwiceAndOneTrigger) {
  TSmallScopeInstrument& scope = Free();
  const std::string text(scope.WriteText());
  EXPECT_EQ(text.rfind("(scopeInstrument ", 0), 0u);
  EXPECT_EQ(Occurrences(text, " (prop VAutoMode 1)"), 2);
  // Searches for the common start of the trigger props, so a second trigger of any kind would be
  // counted as well.
  EXPECT_EQ(Occurrences(text, "IsTrig"), 1);
  EXPECT_EQ(Occurrences(text, " (prop IsTrigRising 1)"), 1);
  EXPECT_EQ(Occurrences(text, " (prop TimeBaseDiv 1m)"), 1);
  EXPECT_EQ(Occurrences(text, " (prop xMax 10m)"), 1);
  // ShowTrace1 is followed directly by the next setting: the hidden trace 2 leaves no prop. Unlike
  // the references, which start on 0, the inputs start empty.
  EXPECT_NE(text.find("(prop posNode1 \"\") (prop negNode1 \"0\")(prop posNode2 \"\") (prop "
                      "negNode2 \"0\") (prop ShowTrace1 1) (prop AutoScaleTimeSource 0)"),
            std::string::npos)
      << text;
  scope.VAutoMode = false;
  const std::string manual(scope.WriteText());
  // In the manual mode the prop appears once, as 0; it is the automatic mode alone that writes it
  // twice.
  EXPECT_EQ(Occurrences(manual, " (prop VAutoMode 0)"), 1);
  EXPECT_EQ(Occurrences(manual, "VAutoMode"), 1);
}

TEST_F(ScopeModel, SettingsComeBackThroughTheProjectFile) {
  // One scope is made for each mode. The order of this array is also the order of the scopes in
  // the file, which the loop over the read-back project relies on.
  const ScopeTriggerMode modes[] = {ScopeTriggerMode::FallingEdge, ScopeTriggerMode::NoTrigger,
                                    ScopeTriggerMode::VoltageAbove,
                                    ScopeTriggerMode::VoltageBelow, ScopeTriggerMode::RisingEdge};
  for (ScopeTriggerMode mode : modes) {
    TSmallScopeInstrument& scope = Free();
    ScopeFrame frame;
    scope.SetFrame(&frame);
    // The nodes are set on the scope itself. The frame's controls below leave them alone, as the
    // checks on node 2 and the voltmeter at the end show.
    scope.SetPosNode1("a");
    scope.SetPosNode2("b");
    frame.controls.show1 = false;
    frame.controls.show2 = true;
    frame.controls.dc2 = true;
    frame.controls.widthIndex1 = 1;  // width 2
    frame.controls.gain1 = 2.5;
    frame.controls.gain2 = 0.125;
    frame.controls.offset2 = -1.5;
    frame.controls.horzOffset1 = 1e-4;
    frame.controls.timeBaseDiv = 2e-4;
    frame.controls.hAuto = false;
    frame.controls.color2 = 65280;
    frame.controls.vertSource = 2;
    frame.controls.triggerMode = mode;
    frame.controls.trigBelow = -0.3;
    scope.FrameToModel();
    // The frame ends with this pass while the scope stays in the project and is written out after
    // the loop.
    scope.SetFrame(nullptr);
  }
  CCircuitProject* back = ThroughAFile(*project, "scope_round_trip");
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->m_instruments.Count(), 5);
  for (int i = 0; i < 5; ++i) {
    auto* s = dynamic_cast<TSmallScopeInstrument*>(back->m_instruments.Get(i));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_triggerMode, modes[i]) << i;
    EXPECT_FALSE(s->ShowTrace1);
    EXPECT_TRUE(s->ShowTrace2);
    // Channel 1's coupling was left untouched in the frame, so this shows that the two channels'
    // settings are not mixed up on the way.
    EXPECT_FALSE(s->UseTrace1DC);
    EXPECT_TRUE(s->UseTrace2DC);
    EXPECT_EQ(s->Trace1Width, 2);
    // The width comes from a list index that counts from 0: index 1 gave width 2 above, and the
    // index left untouched gives 1.
    EXPECT_EQ(s->Trace2Width, 1);
    EXPECT_EQ(s->Trace1Gain, 2.5);
    EXPECT_EQ(s->Trace2Gain, 0.125);
    EXPECT_EQ(s->Trace2Offset, -1.5);
    EXPECT_EQ(s->Trace1HorzOffset, 1e-4);
    EXPECT_EQ(s->TimeBaseDiv, 2e-4);
    EXPECT_FALSE(s->HAutoMode);
    // The horizontal automatic mode was the one switched off, so the vertical one has to come back
    // on.
    EXPECT_TRUE(s->VAutoMode);
    EXPECT_EQ(s->Trace2Color, 65280);
    EXPECT_EQ(s->AutoScaleVertSource, 2);
    EXPECT_EQ(s->TrigBelow, -0.3);
    EXPECT_EQ(s->posNode2, "b");
    EXPECT_EQ(s->m_posVector2, "v(b)");
    // Reading the block has to set up the voltmeter's node too and not just the scope's own.
    EXPECT_EQ(s->m_voltmeter1.m_node, "a");
  }
  DeleteElement(back);

}

TEST_F(ScopeModel, ABlockWithoutShowTrace1ReadsTrace1AsHidden) {
  Free();
  std::string text(project->WriteText(false));
  const std::string shown = " (prop ShowTrace1 1)";
  ASSERT_NE(text.find(shown), std::string::npos);
  text.erase(text.find(shown), shown.size());
  // The text is loaded straight into a new project, with no file between, and the test deletes
  // that project itself.
  auto* back = new CCircuitProject;
  back->SetTitle("scope_hidden.cpr");
  ASSERT_TRUE(LoadProjectText(text, back));
  auto* s = dynamic_cast<TSmallScopeInstrument*>(back->m_instruments.Get(0));
  ASSERT_NE(s, nullptr);
  // A new scope shows trace 1, so false can come only from the reader taking the missing prop as
  // hidden. The checks after it show that other settings keep their defaults.
  EXPECT_FALSE(s->ShowTrace1);
  EXPECT_TRUE(s->HAutoMode);
  EXPECT_EQ(s->m_triggerMode, ScopeTriggerMode::RisingEdge);
  DeleteElement(back);
}

}  // namespace
}  // namespace zxtest
