// The circuit view's wire, net and search commands in the control: Rename Wire and Rename Net on
// the picked vertex (the name dialogs answered through the view's seam), the animation events,
// Find Part, the network analyzer's queries and the wiring check, on circuits the control's
// document builds from circuit text.
#include <gtest/gtest.h>

#include <QApplication>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NetlistCircuits.h"
#include "ShownControlFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CLetter.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPartPackage.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/CircuitQueries.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/DeviceTypes.h"
#include "skemora/DocumentHosting.h"
#include "skemora/PrimitiveDevices.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using namespace platform::automation;
using platform::Answer;
using platform::testing::Messages;
using testing::DrawnCircuit;
using testing::RecordingHost;

// Runs the view's commands by number against a circuit loaded from text, and judges them by what
// the user and the host would notice. A test loads a circuit, picks a vertex, sets the answer the
// name dialog is to give, and sends the command. The results are then read from wire and pin
// names, labels, the undo stack, the deck, the recorded messages and the recorded host events.
// Load has to come first, because it replaces the circuit and empties the message and event
// records. The dialog record is not emptied there, so a test that loads more than once clears it
// itself if it counts questions.
class ControlWireCommandsTest : public ShownControlTest {
 protected:
  // A fatal failure in the base SetUp returns from that function alone, so it is checked here
  // before ctrl is dereferenced.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ShownControlTest::SetUp());
    view = dynamic_cast<CCircuitView*>(ctrl->ownDocument->GetCktView());
    ASSERT_NE(view, nullptr);
    ctrl->Advise(host.sink());
    // Stands in for the modal dialog, which would otherwise wait for a user. The proposed text and
    // the dirty flag are recorded before the text is overwritten, so a test sees the state at the
    // moment of asking. Returning false is a cancel and leaves the text as it was.
    view->nameDialog = [this](int id, std::string& text) {
      asked.push_back({id, text, doc().m_bWiresDirty != 0});
      if (!answer) return false;
      text = *answer;
      return true;
    };
  }

  CCktDoc& doc() { return *ctrl->ownDocument; }
  // Builds the circuit and then its nets, since the node names that Node reads are wanted by
  // nearly every test. A circuit that raises a message while building fails here, not later in a
  // confusing comparison.
  void Load(const std::string& text) {
    Messages().Clear();
    doc().BuildFromText(text);
    // The streamed text is evaluated only when the assertion fails, so front() is not reached on
    // an empty list.
    ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
    std::vector<Variant> args{I2(0), I2(1), I2(0)};
    ASSERT_TRUE(ctrl->InvokeByName("GenWireList", args).ok());
    // Drops whatever the build and the net list raised, so that later event checks count just what
    // the command under test caused.
    host.events.clear();
  }
  // The helpers below dereference this result unchecked, so they need the name of a part that is
  // in the loaded circuit.
  CPart* Part(const std::string& name) { return doc().FindPartByRefName(name); }
  CVertex* PinVertex(const std::string& part, int pin) {
    return Part(part)->GetExtPin(pin)->GetVertex();
  }
  // The old selection is dropped first, so the given vertex is the one picked wire item. Passing
  // null leaves no vertex picked.
  void Pick(CVertex* vertex) {
    view->DeselectWireItems();
    if (vertex) doc().AddDirtyVertex(vertex);
  }
  // The second piece of TwoPieceText takes the name "out" too, and the nets are built again.
  void JoinSecondPieceByName() {
    // The name is given to the wire, while Node reads the names held by the pins; the nets are
    // built again in between so that both pieces can be compared by node.
    FindWireOfVertex(doc(), PinVertex("R2", 0))->SetName("out", true);
    doc().GenWireList(0, 1, 0);
    ASSERT_EQ(Node("R2", 0), "out");
    ASSERT_EQ(Node("C1", 0), "out");
  }
  // A vertex of the document on no wire.
  CVertex* LoneVertex() {
    CVertex* v = nullptr;
    doc().CreateVertex(5000, 5000, v, false, -1);
    return v;
  }
  // The node name of the pin's first internal pin.
  std::string Node(const std::string& part, int pin) {
    CExtPin* ext = Part(part)->GetExtPin(pin);
    return Part(part)->GetIntPin(ext->firstIntPin)->nodeName;
  }
  // Reads the name on the wire itself, where Node reads the one on the pin. A vertex without a
  // wire gives a readable mismatch instead of a null dereference.
  std::string WireAt(const std::string& part, int pin) {
    CWire* wire = FindWireOfVertex(doc(), PinVertex(part, pin));
    return wire ? wire->GetName() : "<none>";
  }
  // A node name label of the net at the pin's vertex.
  CLetter* LabelAt(const std::string& part, int pin, const std::string& text) {
    // The label keeps its own text besides the net's name, so a test can tell whether a rename
    // reached it as well.
    CLetter* label = doc().AddTextLabel(text, 0, 0, 40, 20);
    label->AttachAsNodeName(1, text, Part(part)->GetExtPin(pin));
    return label;
  }
  // Events are recorded as the event number, a colon and the argument, and are matched by their
  // beginning. "98" finds "98:out", while "9" finds the 90, 91 and 98 events together.
  std::vector<std::string> Events(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& e : host.events)
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }
  // The command must be reported as handled even when it has nothing to act on. A failure here
  // ends this helper but not the calling test.
  void Command(int id) { ASSERT_TRUE(view->OnCmdMsg(id)) << id; }
  // The deck body with each run of blanks made one.
  std::string Deck() {
    std::string deck = Text("GetDeckBody", {I2(1), I2(0), I2(0), I2(1), I2(0), I2(0), I2(0)});
    std::string out;
    // Drops a blank when the last character kept is a blank too, so "R1   in  vout" becomes "R1 in
    // vout" and a search need not know the column widths. Tabs and line ends stay.
    for (char ch : deck)
      if (ch != ' ' || out.empty() || out.back() != ' ') out += ch;
    return out;
  }

  struct Asked {
    int dialog;
    std::string shown;
    // The document's dirty flag while the dialog was up; reading it after the command could not
    // show which came first, the rebuild or the question.
    bool wiresDirty;
  };
  CCircuitView* view = nullptr;
  RecordingHost host{RecordingHost::EveryEvent()};
  // No value means the dialog is cancelled, which differs from an empty string given as the name.
  std::optional<std::string> answer;
  std::vector<Asked> asked;
};

constexpr int kRenameWire = 40495;
constexpr int kRenameNet = 40545;

// V1 on "in" into R1, whose other end "out" goes to C1; R2 and R3 on a second wire piece also
// named "out" (one net through the name), both to ground.
std::string TwoPieceText() {
  // The text itself names just the V1 and R1 pieces. R2 and R3 get "out" after loading, through
  // JoinSecondPieceByName.
  DrawnCircuit c;
  CPart* ground = c.Ground();
  CPart* v = c.Source("V1");
  CPart* r1 = c.TwoPin("R1", "RESISTOR", "1k");
  CPart* c1 = c.TwoPin("C1", "CAPACITOR", "1u");
  CPart* r2 = c.TwoPin("R2", "RESISTOR", "2k");
  CPart* r3 = c.TwoPin("R3", "RESISTOR", "3k");
  c.Join(v, 0, r1, 0);
  c.Join(r1, 1, c1, 0);
  c.Join(c1, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  c.Join(r2, 0, r3, 0);
  c.Join(r2, 1, ground, 0);
  c.Join(r3, 1, ground, 0);
  DrawnCircuit::Name(v, 0, "in");
  DrawnCircuit::Name(r1, 1, "out");
  return c.Text();
}

TEST_F(ControlWireCommandsTest, AMixedNetShowsItsAnalogHalfAndTellsItAsTheOldName) {
  for (int command : {kRenameWire, kRenameNet}) {
    Load(testing::LowPassText());
    // Puts the two-part name straight on the wire. From "in/in(D)" the dialog must propose "in",
    // and after the answer "vin" the host must be told "in", not the full two-part name.
    FindWireOfVertex(doc(), PinVertex("R1", 0))->SetPlainName("in/in(D)");
    Pick(PinVertex("R1", 0));
    // Load does not empty this record, so without the clear the second command would find two
    // questions.
    asked.clear();
    answer = "vin";
    Command(command);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].dialog, command == kRenameWire ? kWireNameDialog : kNodeNameDialog);
    EXPECT_EQ(asked[0].shown, "in");
    EXPECT_EQ(Events("98"), std::vector<std::string>{"98:in"}) << command;
  }
}

TEST_F(ControlWireCommandsTest, TheSameNameInAnotherCaseChangesNothing) {
  for (int command : {kRenameWire, kRenameNet}) {
    Load(testing::LowPassText());
    Pick(PinVertex("R1", 1));
    // Counted after loading and picking, so any step those add is not charged to the rename.
    const std::size_t steps = doc().m_undoStack.size();
    answer = "OUT";
    Command(command);
    EXPECT_EQ(WireAt("R1", 1), "out");
    EXPECT_EQ(Node("C1", 0), "out");
    EXPECT_TRUE(Events("98").empty());
    EXPECT_EQ(doc().m_undoStack.size(), steps);
  }
}

TEST_F(ControlWireCommandsTest, RenameNetGivesTheWholeNetTheNameAndLeavesTheLabel) {
  Load(TwoPieceText());
  JoinSecondPieceByName();
  CLetter* label = LabelAt("R1", 1, "out");
  Pick(PinVertex("R1", 1));
  answer = "vout";
  Command(kRenameNet);
  // R2 touches no wire of the picked vertex and shares the net by name alone, so it shows that the
  // rename crosses to the other piece.
  for (auto [part, pin] : {std::pair{"R1", 1}, {"C1", 0}, {"R2", 0}})
    EXPECT_EQ(Node(part, pin), "vout") << part;
  EXPECT_EQ(label->text, "out");
  EXPECT_EQ(doc().m_undoStack.back()->GetName(), "Rename Net");
  const std::string deck = Deck();
  EXPECT_NE(deck.find("R1 in vout"), std::string::npos) << deck;
  EXPECT_NE(deck.find("R2 vout 0"), std::string::npos) << deck;
}

TEST_F(ControlWireCommandsTest, RenameWireNamesOnlyWhatTheVertexReachesAndTheLabel) {
  Load(TwoPieceText());
  JoinSecondPieceByName();
  CLetter* label = LabelAt("R1", 1, "out");
  Pick(PinVertex("R1", 1));
  answer = "vout";
  Command(kRenameWire);
  EXPECT_EQ(Node("R1", 1), "vout");
  EXPECT_EQ(Node("C1", 0), "vout");
  // The second piece keeps "out", so what was one net is now two: the deck has R1 ending on "vout"
  // and R2 starting on "out".
  EXPECT_EQ(Node("R2", 0), "out");
  EXPECT_EQ(label->text, "vout");
  EXPECT_EQ(Events("98"), std::vector<std::string>{"98:out"});
  EXPECT_EQ(doc().m_undoStack.back()->GetName(), "Rename Wire");
  const std::string deck = Deck();
  EXPECT_NE(deck.find("R1 in vout"), std::string::npos) << deck;
  EXPECT_NE(deck.find("R2 out 0"), std::string::npos) << deck;
}

TEST_F(ControlWireCommandsTest, ANameAnotherWireCarriesAsksFirst) {
  struct Case {
    int command;
    Answer reply;
  };
  // Both commands are tried with both replies, since each has to ask and each has to honour a
  // refusal.
  for (const Case& c : {Case{kRenameWire, Answer::No}, Case{kRenameNet, Answer::No},
                        Case{kRenameWire, Answer::Yes}, Case{kRenameNet, Answer::Yes}}) {
    Load(testing::LowPassText());
    CLetter* label = LabelAt("R1", 1, "out");
    Pick(PinVertex("R1", 1));
    const std::size_t steps = doc().m_undoStack.size();
    Messages().Clear();
    // The reply is queued before the command because the question comes up while the command runs.
    Messages().Script({c.reply});
    answer = "in";
    Command(c.command);
    ASSERT_TRUE(Messages().Contains("A wire by this name already exists.  Proceed with this name?"));
    // A refusal must leave no trace: the node, the label, the undo stack and the host's events are
    // all as before.
    if (c.reply == Answer::No) {
      EXPECT_EQ(Node("C1", 0), "out");
      EXPECT_EQ(label->text, "out");
      EXPECT_EQ(doc().m_undoStack.size(), steps);
      EXPECT_TRUE(Events("98").empty());
      continue;
    }
    // Accepting merges the nets: both ends of R1 are now on "in", together with V1's first pin.
    EXPECT_EQ(WireAt("R1", 1), "in") << c.command;
    EXPECT_EQ(Node("C1", 0), "in");
    EXPECT_EQ(Node("V1", 0), "in");
    // The label follows under both commands here, whereas in the two-piece circuit Rename Net
    // leaves it alone.
    EXPECT_EQ(label->text, "in");
    EXPECT_EQ(Events("98"), std::vector<std::string>{"98:out"});
    EXPECT_EQ(doc().m_undoStack.size(), steps + 1);
  }
}

TEST_F(ControlWireCommandsTest, WithoutAPickedVertexOnAWireNothingIsAsked) {
  Load(testing::LowPassText());
  answer = "x";
  // The animation commands 202 and 203 are held to the same rule as the renames: with no vertex,
  // or one on no wire, they do nothing.
  for (int command : {kRenameWire, kRenameNet, 202, 203}) {
    Pick(nullptr);
    Command(command);
    Pick(LoneVertex());
    Command(command);
  }
  EXPECT_TRUE(asked.empty());
  // The one-digit prefix covers the rename event 98 and the animation events 90 and 91 at once.
  EXPECT_TRUE(Events("9").empty());
}

TEST_F(ControlWireCommandsTest, DirtyWiresAreRebuiltBeforeTheDialog) {
  Load(testing::LowPassText());
  Pick(PinVertex("R1", 1));
  doc().m_bWiresDirty = 1;
  // Cancelling keeps the rename itself out of the test, leaving just the rebuild that comes before
  // the question.
  answer.reset();
  Command(kRenameNet);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].wiresDirty);
  EXPECT_EQ(asked[0].shown, "out");
}

TEST_F(ControlWireCommandsTest, EachRenameIsOneStepAndSurvivesTheCircuitText) {
  for (int command : {kRenameWire, kRenameNet}) {
    Load(testing::LowPassText());
    Pick(PinVertex("R1", 1));
    answer = "vout";
    Command(command);
    ASSERT_EQ(Node("C1", 0), "vout");
    // A single undo has to bring back the name on both pins; a rename recorded as several steps
    // would leave one of them changed.
    view->OnEditUndo();
    EXPECT_EQ(Node("C1", 0), "out") << command;
    EXPECT_EQ(Node("R1", 1), "out");
    view->OnEditRedo();
    EXPECT_EQ(Node("C1", 0), "vout");
    const std::string saved = Text("GetEdifText");
    // Loading the saved text rebuilds the wires from it, so the name found next comes from the
    // text and not from the renamed objects.
    Load(saved);
    EXPECT_EQ(WireAt("R1", 1), "vout") << command << saved;
    EXPECT_NE(Deck().find("C1 vout 0"), std::string::npos) << Deck();
  }
}

TEST_F(ControlWireCommandsTest, TheAnimationCommandsTellTheNetAndThePin) {
  Load(testing::LowPassText());
  FindWireOfVertex(doc(), PinVertex("R1", 0))->SetPlainName("in/in(D)");
  Pick(PinVertex("R1", 0));
  Command(202);
  EXPECT_EQ(Events("90"), std::vector<std::string>{"90:in"});
  CCircuitView::CommandState state;
  // The return value says that the view knows the command, and state.enabled whether it can be
  // used now. Below, the command stays known while it is disabled.
  ASSERT_TRUE(view->UpdateCommand(203, state));
  EXPECT_TRUE(state.enabled);
  Command(203);
  // The first pin connection of the vertex: V1's "+" comes first on the net's vertex.
  const CPinConnection first = PinVertex("R1", 0)->GetConnections().front();
  // The expected part is taken from the vertex's own first connection, so the check does not
  // depend on a fixed part name.
  CPart* part = doc().GetPart(first.partIndex);
  EXPECT_EQ(Events("91"),
            std::vector<std::string>{"91:" + part->GetRefName()});

  Pick(nullptr);
  ASSERT_TRUE(view->UpdateCommand(203, state));
  EXPECT_FALSE(state.enabled);
  Pick(LoneVertex());
  ASSERT_TRUE(view->UpdateCommand(203, state));
  EXPECT_FALSE(state.enabled);
}

TEST_F(ControlWireCommandsTest, FindPartSelectsThePartAloneAndCentresIt) {
  Load(testing::LowPassText());
  // R1 is selected beforehand to show that finding C1 drops it. The lower-case answer shows that
  // case is ignored.
  doc().AddDirtyPart(Part("R1"));
  answer = "c1";
  Command(40396);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].dialog, kFindPartDialog);
  std::vector<CElementInList*> picked;
  // The selection list can hold empty slots, which are skipped before the comparison.
  for (CElementInList* e : doc().m_dirtyParts.Slots())
    if (e) picked.push_back(e);
  EXPECT_EQ(picked, std::vector<CElementInList*>{Part("C1")});
  for (int pin : {0, 1}) EXPECT_TRUE(PinVertex("C1", pin)->GetMark()) << pin;

  Messages().Clear();
  answer = "Nope";
  Command(40396);
  // The message repeats the name as typed, and a failed search keeps the earlier selection.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Part Nope not found"});
  EXPECT_TRUE(Part("C1")->GetMark());
}

TEST_F(ControlWireCommandsTest, FindPartScrollsThePartsCentreToTheMiddle) {
  DrawnCircuit c;
  c.DrawSymbols();
  c.step = 0;
  c.row = 0;
  c.TwoPin("R9", "RESISTOR", "1k");
  Load(c.Text());
  CPart* part = Part("R9");
  const CPoint centre = part->GetBoundsCentre();
  part->Offset(8096 - centre.x, 6048 - centre.y);
  // The expected scroll position is worked out from this centre, so the move must have landed
  // exactly.
  ASSERT_EQ(part->GetBoundsCentre().x, 8096);
  ASSERT_EQ(part->GetBoundsCentre().y, 6048);
  view->SetZoom(0.125);
  // The control's window sized so that the view shows 800 x 600 pixels.
  QWidget* window = ctrl->widget();
  // Window and viewport need not change by the same amount, so each pass adds the difference still
  // left, up to three times.
  for (int i = 0; i < 3 && view->viewport()->size() != QSize(800, 600); ++i) {
    window->resize(window->size() + QSize(800, 600) - view->viewport()->size());
    QApplication::processEvents();
  }
  ASSERT_EQ(view->viewport()->size(), QSize(800, 600));
  answer = "R9";
  Command(40396);
  // At zoom 0.125 the centre lies at 8096 * 0.125 = 1012 and 6048 * 0.125 = 756 pixels. Taking off
  // half the viewport, 400 and 300, gives 612 and 456.
  EXPECT_EQ(view->GetScrollPosition(), QPoint(612, 456));
}

TEST_F(ControlWireCommandsTest, FindPartTakesThePackagesFirstPartForAPackageName) {
  Load(testing::LowPassText());
  auto* package = new CPartPackage;
  package->SetTitle("U7");
  package->Retain();
  doc().partPackages.Add(package);
  package->AddPart(*Part("C1"), 0);
  answer = "U7";
  Command(40396);
  // Checked first because front() on an empty list is undefined.
  ASSERT_FALSE(package->Parts().empty());
  EXPECT_EQ(package->Parts().front(), Part("C1"));
  EXPECT_TRUE(Part("C1")->GetMark());
}

// ---- The network analyzer.

struct AnalyzerCase {
  // Names the case in failure output and also selects the branch that draws it, so the two
  // spellings must match.
  const char* wiring;
  int ports;
  // The expected node of each of the four pins in order, empty where no usable analyzer is found.
  std::vector<std::string> nodes;
};

TEST_F(ControlWireCommandsTest, TheAnalyzerQueriesAndMethodsAgree) {
  const AnalyzerCase cases[] = {
      {"none", 0, {"", "", "", ""}},
      {"first port grounded", 0, {"0", "0", "out", "out"}},
      {"one port", 1, {"in", "0", "", ""}},
      {"two ports", 2, {"in", "0", "out", "0"}},
      {"three pins", 0, {"", "", "", ""}},
      {"two analyzers", 2, {"in", "0", "out", "0"}},
  };
  for (const AnalyzerCase& k : cases) {
    const std::string wiring = k.wiring;
    DrawnCircuit c;
    testing::AddSymbol(c.doc, "NA", {"1", "2", "3", "4"});
    testing::AddSymbol(c.doc, "NA3", {"1", "2", "3"});
    const std::string type = NameOfDeviceType(65);
    CPart* ground = c.Ground();
    CPart* rin = c.TwoPin("RIN", "RESISTOR", "50");
    CPart* rout = c.TwoPin("ROUT", "RESISTOR", "50");
    c.Join(rin, 1, ground, 0);
    c.Join(rout, 1, ground, 0);
    // Puts ROUT's upper end on "in" as well, so the third pin in the "three pins" case is on a
    // named net too.
    c.Join(rin, 0, rout, 0);
    CPart* rmid = c.TwoPin("RMID", "RESISTOR", "1k");
    c.Join(rmid, 0, rin, 0);
    DrawnCircuit::Name(rin, 0, "in");
    // A port with both pins on ground is not counted, and the second port does not count without
    // it. The nodes are still reported, which is why the expected names are not empty.
    if (wiring == "first port grounded") {
      CPart* na = c.Part("NA1", "NA", type.c_str(), {"1", "2", "3", "4"});
      c.Join(na, 0, ground, 0);
      c.Join(na, 1, ground, 0);
      c.Join(na, 2, rmid, 1);
      c.Join(na, 3, rmid, 1);
      DrawnCircuit::Name(rmid, 1, "out");
    } else if (wiring == "one port") {
      CPart* na = c.Part("NA1", "NA", type.c_str(), {"1", "2", "3", "4"});
      c.Join(na, 0, rin, 0);
      c.Join(na, 1, ground, 0);
    } else if (wiring == "two ports" || wiring == "two analyzers") {
      if (wiring == "two analyzers") {
        // NA0 is drawn first with one pin joined. The expected name, NA1, and its two ports show
        // that the other analyzer is the one reported.
        CPart* first = c.Part("NA0", "NA", type.c_str(), {"1", "2", "3", "4"});
        c.Join(first, 0, rin, 0);
      }
      CPart* na = c.Part("NA1", "NA", type.c_str(), {"1", "2", "3", "4"});
      c.Join(na, 0, rin, 0);
      c.Join(na, 1, ground, 0);
      c.Join(na, 2, rmid, 1);
      c.Join(na, 3, ground, 0);
      CPart* rload = c.TwoPin("RL", "RESISTOR", "1k");
      c.Join(rload, 0, rmid, 1);
      c.Join(rload, 1, ground, 0);
      DrawnCircuit::Name(rmid, 1, "out");
    } else if (wiring == "three pins") {
      // With three pins the analyzer is still found by name, but it has no ports and its nodes are
      // empty.
      CPart* na = c.Part("NA1", "NA3", type.c_str(), {"1", "2", "3"});
      c.Join(na, 0, rin, 0);
      c.Join(na, 1, ground, 0);
      c.Join(na, 2, rout, 0);
    }
    Load(c.Text());
    SCOPED_TRACE(wiring);
    // This record belongs to the application and outlives the document, so the previous case's
    // values would otherwise still be there for the checks below.
    App().networkAnalyzer = {};
    EXPECT_EQ(doc().CountNetworkAnalyzerPorts(), k.ports);
    EXPECT_EQ(Short("GetNetworkAnalyzerPortCount"), k.ports);
    const auto nodes = doc().GetNetworkAnalyzerNodes();
    std::string refName;
    const bool exists = doc().FindNetworkAnalyzer(refName);
    EXPECT_EQ(exists, wiring != "none");
    EXPECT_EQ(Short("NetworkAnalyzerExists", {Variant(std::string())}), exists ? 1 : 0);
    EXPECT_EQ(refName, exists ? "NA1" : "");
    EXPECT_EQ(App().networkAnalyzer.refName, exists ? "NA1" : "");
    EXPECT_EQ(App().networkAnalyzer.portCount, k.ports);
    for (int i = 0; i < 4; ++i) {
      const std::string expected = k.nodes[static_cast<std::size_t>(i)];
      if (wiring == "one port" && i >= 2) continue;  // unconnected pins carry generated names
      EXPECT_EQ(nodes[static_cast<std::size_t>(i)], expected) << i;
      const char* method[] = {"GetNetworkAnalyzerNode1", "GetNetworkAnalyzerNode2",
                              "GetNetworkAnalyzerNode3", "GetNetworkAnalyzerNode4"};
      EXPECT_EQ(Text(method[i]), expected) << i;
    }
  }
}

// ---- The wiring check.

TEST_F(ControlWireCommandsTest, TheWiringCheckReportsMeterNamesInArbitrarySources) {
  struct Case {
    const char* expression;
    bool warned;
  };
  // A meter's name inside V() draws the warning, in either letter case and in any term. A numbered
  // node, empty brackets and an empty expression do not.
  for (const Case& k : {Case{"V(AM1)+V(3)", true}, Case{"v(3)*v(VM2)", true},
                        Case{"V()", false}, Case{"V(3)", false}, Case{"", false}}) {
    DrawnCircuit c;
    CPart* ground = c.Ground();
    CPart* v = c.Source("V1");
    CPart* am = c.Part("AM1", "RES", "AMMETER", {"1", "2"});
    CPart* vm = c.Part("VM2", "RES", "VOLTMETER", {"1", "2"});
    CPart* b = c.Part("B1", "RES", "ASRC", {"1", "2"});
    c.Join(v, 0, am, 0);
    c.Join(am, 1, b, 0);
    c.Join(vm, 0, b, 0);
    c.Join(vm, 1, ground, 0);
    c.Join(b, 1, ground, 0);
    c.Join(v, 1, ground, 0);
    // The expression has to be set before c.Text() is taken, since the text is all that reaches
    // the control's document.
    dynamic_cast<CASRCBehavior*>(b->GetBehavior())->equation = k.expression;
    Load(c.Text());
    Messages().Clear();
    doc().OnCheckWiringErrors();
    SCOPED_TRACE(k.expression);
    // There is one message box either way: the report when there is something to tell, or the line
    // saying that nothing was found.
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().Last().caption, "Check for Wiring Errors");
    const bool warned = Messages().Contains("WARNING: Arbitrary Source B1 - The use of");
    EXPECT_EQ(warned, k.warned);
    if (!k.warned) {
      EXPECT_EQ(Messages().Last().text, "No wiring errors were found.");
    }
    EXPECT_EQ(Events("50").size(), 1u);
  }
}

TEST_F(ControlWireCommandsTest, TheWiringCheckShowsTheWholeReportInOrder) {
  DrawnCircuit c;
  CPart* ground = c.Ground();
  CPart* v = c.Source("V1");
  CPart* r = c.TwoPin("R2", "RESISTOR", "1k");
  CPart* am = c.Part("AM1", "RES", "AMMETER", {"1", "2"});
  CPart* b = c.Part("B1", "RES", "ASRC", {"1", "2"});
  c.Join(v, 0, am, 0);
  c.Join(am, 1, b, 0);
  c.Join(b, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  // R2's other pin is left unjoined on purpose, to give the wiring part of the report an entry
  // ahead of the source warning.
  c.Join(r, 0, v, 0);
  dynamic_cast<CASRCBehavior*>(b->GetBehavior())->equation = "V(AM1)+V(3)";
  Load(c.Text());
  const std::string wires = doc().GetWiringErrors();
  ASSERT_NE(wires.find("Dangling pin\tR2:"), std::string::npos) << wires;
  Messages().Clear();
  Command(40483);
  ASSERT_EQ(Messages().messages.size(), 1u);
  const std::string shown = Messages().Last().text;
  // Finding the wiring text at position 0 means that the report starts with it; the source warning
  // then follows after a blank line.
  EXPECT_EQ(shown.rfind(wires, 0), 0u) << shown;
  EXPECT_NE(shown.find("\n\nWARNING: Arbitrary Source B1"), std::string::npos) << shown;
  EXPECT_EQ(Events("50").size(), 1u);
  // The host's report keeps to the wires and packages.
  EXPECT_EQ(Text("DoOnSimulationCheckForWiringErrors"), wires);
}

}  // namespace
}  // namespace skemora
