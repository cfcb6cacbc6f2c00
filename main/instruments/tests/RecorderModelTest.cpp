// The transient signal recorder's model: its class from the project's maker and reader, the node
// expressions and the traces of a built result, the sample its frame gets, its titles, renames,
// the probe, a part-bound recorder's pins, and its block written and read back through a
// project file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MeterSupport.h"
#include "ProjectFileSupport.h"
#include "ProjectFixture.h"
#include "TwoTraceSupport.h"
#include "zantrax/instruments/SmallRecorder.h"
#include "zantrax/parsetree/EdifParse2.h"

namespace zxtest {
namespace {

// A recorder's frame that keeps its title, the samples it is handed and the controls it hands
// over.
class RecorderRecordingFrame final : public TitleKeepingFrame, public RecorderFrame {
 public:
  RecorderRecordingFrame() : TitleKeepingFrame(231) {}
  // The project argument is ignored and only a count is kept, so a test can tell a reload that
  // came once from one that came twice.
  void LoadFromInstrument(CCircuitProject*) override { ++loads; }
  void AddSample(double time, double a, double b) override { samples.push_back({time, a, b}); }
  void ClearTraces() override { ++clears; }
  // Hands over the whole struct and reports success. A test therefore sets just the fields it
  // cares about, and the rest reach the model with the defaults of RecorderControls.
  bool ReadRecorderControls(RecorderControls& c) const override {
    c = controls;
    return true;
  }
  struct Sample {
    double time, trace1, trace2;
  };
  std::vector<Sample> samples;
  int loads = 0, clears = 0;
  RecorderControls controls;
};

// A project with a recorder part X1 (TwoTracePartWorld).
class RecorderModel : public TwoTracePartWorld {
 protected:
  // Adds one more unbound recorder to the project on each call, which is why the round trips below
  // can count on its place in m_instruments. The check is an EXPECT because a gtest ASSERT needs a
  // function that returns void.
  TSmallRecInstrument& Free() {
    auto* made = dynamic_cast<TSmallRecInstrument*>(project->NewSmallRecInstrument());
    EXPECT_NE(made, nullptr) << "the project makes the recorder's class";
    return *made;
  }
};

TEST(RecorderNodes, EachNodeGivesItsExpressionByTerminal) {
  struct Case {
    const char* node;
    const char *input1, *other;
  };
  // Input 1 differs from the other three terminals on ground: "0" and "Ground" in either spelling
  // give it v(0), while the references and input 2 get the plain number 0. A name that stands for
  // no node gives an empty expression everywhere.
  const Case cases[] = {{"A", "v(A)", "v(A)"},        {"0", "v(0)", "0"},
                        {"Ground", "v(0)", "0"},      {"GROUND", "v(0)", "0"},
                        {"Not a Node", "", ""},       {"", "", ""}};
  for (const Case& c : cases) {
    // A new recorder for each case, so an expression left by the case before cannot pass for this
    // one's.
    TSmallRecInstrument rec;
    rec.SetInput1Node(c.node);
    rec.SetRef1Node(c.node);
    rec.SetInput2Node(c.node);
    rec.SetRef2Node(c.node);
    EXPECT_EQ(rec.m_input1Expr, c.input1) << c.node;
    EXPECT_EQ(rec.m_ref1Expr, c.other) << c.node;
    EXPECT_EQ(rec.m_input2Expr, c.other) << c.node;
    EXPECT_EQ(rec.m_ref2Expr, c.other) << c.node;
    // The node name is kept as it was given, even for "Not a Node", whose expression is empty.
    EXPECT_EQ(rec.posNode1, c.node);
    EXPECT_EQ(rec.negNode2, c.node);
  }
}

TEST(RecorderSampling, EachTraceIsItsInputLessItsReferenceAtTheNewestTime) {
  // Two points with different values, so that reading the first one shows: A less B is 0.5 at time
  // 0 but 2.0 at 2 ms.
  LiveResults run;
  run.Add(0.0, {{"v(A)", 1.0}, {"v(B)", 0.5}, {"v(out)", 0.25}});
  run.Add(2e-3, {{"v(A)", 3.0}, {"v(B)", 1.0}, {"v(out)", 0.75}});
  struct Case {
    const char *in1, *ref1, *in2, *ref2;
    double trace1, trace2;
  };
  // Traced at 2 ms, where A is 3, B is 1 and out is 0.75: the first case gives 3 - 1 = 2 and 0 -
  // 0.75 = -0.75. An empty or unusable name takes part as 0 V, so "A" less "Not a Node" stays 3.
  const Case cases[] = {
      {"A", "B", "", "out", 2.0, -0.75},        // A − B; only a reference: minus it
      {"A", "missing", "B", "0", 3.0, 1.0},     // a node without a signal reads 0 V
      {"Ground", "", "out", "Ground", 0.0, 0.75},
      {"A", "Not a Node", "", "", 3.0, 0.0},
  };
  for (const Case& c : cases) {
    TSmallRecInstrument rec;
    rec.SetInput1Node(c.in1);
    rec.SetRef1Node(c.ref1);
    rec.SetInput2Node(c.in2);
    rec.SetRef2Node(c.ref2);
    rec.TakeValues(run.Result());
    EXPECT_TRUE(rec.m_hasSample);
    EXPECT_EQ(rec.m_lastTime, 2e-3);
    EXPECT_DOUBLE_EQ(rec.m_lastTrace1, c.trace1) << c.in1 << "," << c.ref1;
    EXPECT_DOUBLE_EQ(rec.m_lastTrace2, c.trace2) << c.in2 << "," << c.ref2;
  }
}

TEST(RecorderSampling, OnlyAResultWithAnIndexSignalGivesTheFrameASample) {
  LiveResults run;
  run.Add(1e-3, {{"v(A)", 3.0}, {"v(B)", 1.0}});
  TSmallRecInstrument rec;
  rec.SetInput1Node("A");
  rec.SetRef1Node("B");
  // The values are taken before a frame is attached. The recorder has to keep the sample itself
  // until ComputeAndShow hands it on.
  rec.TakeValues(run.Result());
  RecorderRecordingFrame frame;
  rec.SetFrame(&frame);
  rec.ComputeAndShow();
  ASSERT_EQ(frame.samples.size(), 1u);
  EXPECT_EQ(frame.samples[0].time, 1e-3);
  EXPECT_EQ(frame.samples[0].trace1, 2.0);
  // The frame was declared after the recorder and so is destroyed first. Detaching it keeps the
  // recorder from holding a pointer to a dead frame.
  rec.SetFrame(nullptr);

  // A result built by hand with one signal, v(A) at 5.0, and no index signal beside it, so there
  // is a voltage but no time to plot it at.
  auto* parent = new CSimResParent(3, 0, 0, nullptr, nullptr);
  // The parent is reference counted. This reference keeps it and its result alive until the
  // Release at the end of the test, after the last use.
  parent->Retain();
  parent->GetSimResult()->FindOrCreateSignal("v(A)", "", 0, false, false, 0)->AddReal(5.0);
  TSmallRecInstrument lone;
  lone.SetInput1Node("A");
  lone.TakeValues(parent->GetSimResult());
  // The input does have a value here, so it is the missing time alone that stops the sample.
  EXPECT_FALSE(lone.m_hasSample);
  RecorderRecordingFrame none;
  lone.SetFrame(&none);
  lone.ComputeAndShow();
  EXPECT_TRUE(none.samples.empty()) << "no time, no sample";
  lone.SetFrame(nullptr);
  parent->Release();
}

TEST_F(RecorderModel, TheProjectMakesAndReadsTheRecorderClass) {
  TSmallRecInstrument& rec = Free();
  EXPECT_TRUE(rec.m_showDuringRun);
  EXPECT_EQ(rec.m_probeTerminal, 1);
  EXPECT_EQ(rec.m_setupHeight, 432);
  // Both traces are indexed by the same time signal. One added time serves the two of them, and
  // emptying a trace without the time signal would leave their lengths apart.
  EXPECT_EQ(rec.m_trace1Signal->GetIndexSignal(), rec.m_timeSignal);
  EXPECT_EQ(rec.m_trace2Signal->GetIndexSignal(), rec.m_timeSignal);
  // The read-back project is a separate object that the test deletes itself, while the fixture
  // keeps the one it was written from.
  CCircuitProject* back = ThroughAFile(std::string(project->WriteText(false)), "rec_class");
  ASSERT_NE(back, nullptr);
  // The count is asserted first because Get(0) below is meant for a list that has an entry.
  ASSERT_EQ(back->m_instruments.Count(), 1);
  EXPECT_NE(dynamic_cast<TSmallRecInstrument*>(back->m_instruments.Get(0)), nullptr);
  DeleteElement(back);
}

TEST_F(RecorderModel, TitlesDescribeBothTracesOrNameThePart) {
  struct Case {
    const char *in1, *ref1, *in2, *ref2;
    const char* title;
  };
  // Each trace has its own parentheses: input and reference joined by a comma, a minus sign when
  // there is only a reference, nothing when both are empty. The title is built from the
  // expressions and not the node names, so ground reads v(0) as input 1 but 0 as a reference.
  const Case cases[] = {{"A", "B", "", "", "Recorder (v(A),v(B)) ()"},
                        {"Ground", "", "", "out", "Recorder (v(0)) (-v(out))"},
                        {"", "", "in", "0", "Recorder () (v(in),0)"}};
  for (const Case& c : cases) {
    TSmallRecInstrument& rec = Free();
    RecorderRecordingFrame frame;
    rec.SetFrame(&frame);
    rec.SetInput1Node(c.in1);
    rec.SetRef1Node(c.ref1);
    rec.SetInput2Node(c.in2);
    rec.SetRef2Node(c.ref2);
    rec.SetTitle("not used");
    EXPECT_EQ(frame.title, c.title);
    EXPECT_EQ(rec.ReadTitle(), c.title);
    // The recorder stays in the project after this pass, but the frame ends with it, so the link
    // has to be cut here.
    rec.SetFrame(nullptr);
  }
  // Binding to a part changes the rule: the title is then the part's name alone, whatever nodes
  // its pins are on.
  auto* bound = dynamic_cast<TSmallRecInstrument*>(project->AddSmallRecInstrument("X1", doc));
  ASSERT_NE(bound, nullptr);
  RecorderRecordingFrame frame;
  bound->SetFrame(&frame);
  bound->SetTitle("");
  EXPECT_EQ(frame.title, "X1");
  bound->SetFrame(nullptr);
}

TEST_F(RecorderModel, RenamingANodeMovesEveryTerminalOnIt) {
  TSmallRecInstrument& rec = Free();
  rec.SetInput1Node("A");
  rec.SetRef1Node("B");
  // Lower case on purpose: the rename of "A" below must find this terminal too, so node names are
  // matched without regard to case.
  rec.SetInput2Node("a");
  rec.SetRef2Node("C");
  // The rename must go by the names on the terminals and not by the probe. "B" is under the probe
  // and has to stay as it is.
  rec.m_probeTrace = 1, rec.m_probeTerminal = 2;  // the probe points at "B"
  rec.RenameNode("A", "A2");
  EXPECT_EQ(rec.posNode1, "A2");
  EXPECT_EQ(rec.negNode1, "B");
  EXPECT_EQ(rec.posNode2, "A2");
  EXPECT_EQ(rec.negNode2, "C");
  EXPECT_EQ(rec.m_input1Expr, "v(A2)");
  EXPECT_EQ(rec.m_input2Expr, "v(A2)");
  // No frame is attached in this test, so the model keeps its own copy of the title and renews it
  // on a rename.
  EXPECT_EQ(rec.m_frameTitle, "Recorder (v(A2),v(B)) (v(A2),v(C))");
}

TEST_F(RecorderModel, TheProbedNodeGoesToTheChosenTerminalAndTheTracesStartAgain) {
  struct Case {
    int trace, terminal;
    const CString TSmallRecInstrument::*node;
  };
  // The pair picks the terminal: the first number is the trace, the second is 1 for its input and
  // 2 for its reference. Each row names the member that has to change.
  const Case cases[] = {{1, 1, &TSmallRecInstrument::posNode1},
                        {1, 2, &TSmallRecInstrument::negNode1},
                        {2, 1, &TSmallRecInstrument::posNode2},
                        {2, 2, &TSmallRecInstrument::negNode2}};
  for (const Case& c : cases) {
    TSmallRecInstrument& rec = Free();
    RecorderRecordingFrame frame;
    rec.SetFrame(&frame);
    // One kept point in the time signal and in trace 1, so that the emptying below has something
    // to remove.
    rec.m_timeSignal->AddReal(0.5);
    rec.m_trace1Signal->AddReal(1.0);
    rec.m_probeTrace = c.trace;
    rec.m_probeTerminal = c.terminal;
    // One call does four things: it stores the node, has the frame reload, clears the frame's
    // drawing and empties the model's kept signals. Without the last two, points of the old node
    // would run on into those of the new one.
    rec.SetProbedNode("b");
    EXPECT_EQ(rec.*c.node, "b") << c.trace << "/" << c.terminal;
    EXPECT_EQ(frame.loads, 1) << "the frame reloads its lists";
    EXPECT_EQ(frame.clears, 1);
    EXPECT_EQ(rec.m_trace1Signal->GetLength(), 0);
    EXPECT_EQ(rec.m_timeSignal->GetLength(), 0);
    rec.SetFrame(nullptr);
  }
}

TEST_F(RecorderModel, APartBoundRecorderTakesItsPinsAndShowsTrace2OnlyWhenPin2IsOnANode) {
  struct Case {
    std::string pin2;
    bool shownBefore, shownAfter;
  };
  // A second pin on a node turns trace 2 on; an empty pin leaves the flag as it was, so a trace
  // already shown is not hidden.
  const Case cases[] = {{"", false, false}, {"", true, true}, {"b", false, true}};
  for (const Case& c : cases) {
    // Set before the recorder is bound, so that the part already reports this case's node when its
    // pins are read.
    pin2 = c.pin2;
    auto* rec = dynamic_cast<TSmallRecInstrument*>(project->AddSmallRecInstrument("X1", doc));
    ASSERT_NE(rec, nullptr);
    // Given its starting value after the binding, so that the change seen below is the work of
    // ReapplyNodes alone.
    rec->ShowTrace2 = c.shownBefore;
    rec->ReapplyNodes();
    EXPECT_EQ(rec->posNode1, "a");
    EXPECT_EQ(rec->negNode1, "0");
    EXPECT_EQ(rec->posNode2, c.pin2);
    EXPECT_EQ(rec->m_input1Expr, "v(a)");
    EXPECT_EQ(rec->m_ref1Expr, "0");
    EXPECT_EQ(rec->ShowTrace2, c.shownAfter) << "pin 2 '" << c.pin2 << "'";
  }
}

TEST_F(RecorderModel, ANewRecordersBlockHoldsItsDefaults) {
  TSmallRecInstrument& rec = Free();
  const std::string text(rec.WriteText());
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // text begins with the block's name.
  EXPECT_EQ(text.rfind("(RecorderInstrument ", 0), 0u);
  // Compared as one run of text, so the order of the props and the missing space before posNode2
  // count too. ShowTrace1 is followed directly by the colours: trace 2 is hidden in a new recorder
  // and writes no prop of its own.
  EXPECT_NE(text.find("(prop posNode1 \"0\") (prop negNode1 \"0\")(prop posNode2 \"0\") (prop "
                      "negNode2 \"0\") (prop ShowTrace1 1) (prop Trace1Color 255) (prop "
                      "Trace2Color 16776960) (prop Trace1Gain 1) (prop Trace1Offset 0) (prop "
                      "Trace2Gain 1) (prop Trace2Offset 0) (prop VAutoMode 1) (prop CaptureAll 1) "
                      "(prop ViewAll 1) (prop VertVoltsDiv 1)"),
            std::string::npos)
      << text;
  // The second closing parenthesis ends the block, so TimeEnd has to be the last prop.
  EXPECT_NE(text.find(" (prop CaptureDuration 0.1) (prop InteractiveStart 0) (prop "
                      "InteractiveInterval 0.1) (prop TimeStart 0) (prop TimeEnd 1))"),
            std::string::npos)
      << text;
  // A hidden trace is written by leaving its prop out and not as 0. The reader has to take a
  // missing prop as hidden.
  rec.ShowTrace1 = false;
  EXPECT_EQ(std::string(rec.WriteText()).find("ShowTrace1"), std::string::npos);
}

TEST_F(RecorderModel, TheFramesSettingsComeBackThroughTheProjectFile) {
  TSmallRecInstrument& rec = Free();
  RecorderRecordingFrame frame;
  rec.SetFrame(&frame);
  // A reference, so the settings below go straight into the struct that the frame hands over.
  RecorderControls& c = frame.controls;
  c.input1 = "a";
  c.ref1 = "b";
  c.input2 = "b";
  c.ref2 = "0";
  c.show1 = false;
  c.show2 = true;
  c.color2 = 65280;
  c.gain1 = 2.5;
  c.offset2 = -0.5;
  c.vAuto = false;
  c.captureAll = false;
  // The capture and view modes are groups of flags with one set in each: the default is cleared
  // and another chosen, and the file is expected to hold just the chosen ones. The frame's
  // captureFixed becomes the CaptureRange prop.
  c.captureFixed = true;
  c.captureStart = 1e-3;
  c.captureDuration = 2e-3;
  c.viewAll = false;
  c.viewMostRecent = true;
  c.interactiveInterval = 5e-4;
  c.timeStart = 0.2;
  c.timeEnd = 0.5;
  // A fraction on purpose: the limit is cut to a whole number, 1234, and not rounded to 1235.
  c.maxPoints = 1234.9;
  // The control and the model's flag have opposite senses: false here turns m_useGraphSettings on.
  c.useIViewSettings = false;
  rec.FrameToModel();
  EXPECT_EQ(rec.m_maxPoints, 1234);
  EXPECT_TRUE(rec.m_useGraphSettings);
  EXPECT_EQ(rec.m_ref1Expr, "v(b)");
  rec.SetFrame(nullptr);
  const std::string text(project->WriteText(false));
  // Times are written in the short engineering form, 1e-3 as 1m and 2e-3 as 2m, and must still
  // read back as exactly the same numbers.
  EXPECT_NE(text.find("(prop CaptureRange 1) (prop ViewMostRecent 1) (prop VertVoltsDiv 1) "
                      "(prop CaptureStart 1m) (prop CaptureDuration 2m)"),
            std::string::npos)
      << text;

  CCircuitProject* back = ThroughAFile(text, "rec_round_trip");
  ASSERT_NE(back, nullptr);
  auto* r = dynamic_cast<TSmallRecInstrument*>(back->m_instruments.Get(0));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->posNode1, "a");
  EXPECT_EQ(r->negNode1, "b");
  EXPECT_EQ(r->posNode2, "b");
  // The expression has to be ready as soon as the block is read, with no further call to
  // SetInput1Node.
  EXPECT_EQ(r->m_input1Expr, "v(a)");
  EXPECT_FALSE(r->ShowTrace1) << "a hidden trace stays hidden";
  EXPECT_TRUE(r->ShowTrace2);
  EXPECT_FALSE(r->VAutoMode);
  EXPECT_EQ(r->Trace2Color, 65280);
  EXPECT_EQ(r->Trace1Gain, 2.5);
  EXPECT_EQ(r->Trace2Offset, -0.5);
  EXPECT_TRUE(r->CaptureRange);
  EXPECT_FALSE(r->CaptureAll);
  EXPECT_FALSE(r->CaptureMostRecent);
  EXPECT_EQ(r->CaptureStart, 1e-3);
  EXPECT_EQ(r->CaptureDuration, 2e-3);
  EXPECT_TRUE(r->ViewMostRecent);
  EXPECT_FALSE(r->ViewAll);
  EXPECT_EQ(r->InteractiveInterval, 5e-4);
  EXPECT_EQ(r->TimeStart, 0.2);
  EXPECT_EQ(r->TimeEnd, 0.5);
  // The value seen is the recorder's starting limit and not the 1234 taken from the frame above.
  EXPECT_EQ(r->m_maxPoints, 1000000) << "the point limit is not written";
  EXPECT_EQ(r->m_frameTitle, "Recorder (v(a),v(b)) (v(b),0)");
  DeleteElement(back);
}

TEST_F(RecorderModel, ABlockWithoutCaptureOrViewPropsReadsAsMostRecentAndAll) {
  TSmallRecInstrument& rec = Free();
  // The view is moved off its default before writing. When ViewFixed is then cut from the text,
  // ViewAll can come back only because the reader falls back to it.
  rec.ViewAll = false;
  rec.ViewFixed = true;
  std::string text(project->WriteText(false));
  for (const std::string prop : {" (prop CaptureAll 1)", " (prop ViewFixed 1)"}) {
    // Asserted before the erase, since erasing at npos would throw, and so that a renamed prop
    // fails here instead of passing unnoticed.
    ASSERT_NE(text.find(prop), std::string::npos);
    text.erase(text.find(prop), prop.size());
  }
  CCircuitProject* back = ThroughAFile(text, "rec_no_modes");
  ASSERT_NE(back, nullptr);
  auto* r = dynamic_cast<TSmallRecInstrument*>(back->m_instruments.Get(0));
  ASSERT_NE(r, nullptr);
  // A new recorder starts with CaptureAll, yet a block that names no capture mode reads as
  // CaptureMostRecent. The two defaults differ and must be kept apart.
  EXPECT_TRUE(r->CaptureMostRecent);
  EXPECT_FALSE(r->CaptureAll);
  EXPECT_FALSE(r->CaptureRange);
  EXPECT_TRUE(r->ViewAll);
  EXPECT_FALSE(r->ViewFixed);
  EXPECT_FALSE(r->ViewMostRecent);
  DeleteElement(back);
}

TEST_F(RecorderModel, ANewRunAndARunStartEmptyTheKeptTraces) {
  TSmallRecInstrument& rec = Free();
  RecorderRecordingFrame frame;
  rec.SetFrame(&frame);
  // Both resets are run through one member pointer, since they have to do the same to the kept
  // traces.
  for (void (TSmallRecInstrument::*reset)() :
       {&TSmallRecInstrument::ResetForNewRun, &TSmallRecInstrument::ResetAtRunStart}) {
    rec.m_timeSignal->AddReal(0.5);
    rec.m_trace2Signal->AddReal(1.0);
    // One frame serves both passes, so the clears are counted from here and not from zero.
    const int before = frame.clears;
    (rec.*reset)();
    EXPECT_EQ(frame.clears, before + 1);
    EXPECT_EQ(rec.m_timeSignal->GetLength(), 0);
    EXPECT_EQ(rec.m_trace2Signal->GetLength(), 0);
  }
  rec.SetFrame(nullptr);
}

}  // namespace
}  // namespace zxtest
