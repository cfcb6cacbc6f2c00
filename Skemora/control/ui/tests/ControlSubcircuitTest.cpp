// A digital subcircuit in the control as shipped: an SR latch of two NAND gates between input
// ports S, R and output ports Q, QN, drawn with the wire tool, is made into a subcircuit text;
// a subcircuit part of that text placed in a new circuit between the same ports (and a part
// holding that circuit in turn) latches exactly as the gates did, step after step; its
// properties are set in "Set Subcircuit Properties" and its requests reach the host.
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SubcircuitLatchFixture.h"
#include "ControlTestSupport.h"
#include "platform/Files.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/EdifNetlist.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/SubcircuitPropertiesDialog.h"
#include "skemora/ModelContext.h"
#include "skemora/PortParts.h"
#include "skemora/TSubCkt.h"
#include "skemora/TSubcktModel.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CSubcktDoc.h"
#include "skemora/DocumentCommands.h"
#include "skemora/PartFromCircuit.h"
#include "skemora/connectivity/NetlistDialogs.h"
#include "skemora/CIntPin.h"
#include "skemora/CVertex.h"
#include "skemora/CLetter.h"
#include "skemora/CExtPin.h"
#include "skemora/PartLiveValues.h"

namespace skemora {
namespace {

using platform::testing::Messages;

class ControlSubcircuitTest : public SubcircuitLatchFixture {};

TEST_F(ControlSubcircuitTest, ASubcircuitOfAnSRLatchLatchesAsItsGatesDo) {
  Ports flat = DrawLatch();
  ASSERT_TRUE(flat.s && flat.r && flat.q && flat.qn);

  const std::vector<std::pair<int, int>> gates = Drive(flat);
  const std::vector<std::pair<int, int>> latched(gates.begin() + 1, gates.end());
  ASSERT_EQ(latched, (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 1}}));

  std::vector<std::string> names;
  CMyObArray pins;
  const std::string text = Take(*doc, "SR LATCH", names, pins);
  EXPECT_EQ(text.rfind("(subckt SR_LATCH\r\n(Interface \r\n(port S)\r\n(port R)\r\n(port Q)\r\n"
                       "(port QN)\r\n)\r\n\r\n",
                       0),
            0u)
      << text;
  ASSERT_EQ(names, (std::vector<std::string>{"S", "R", "Q", "QN"}));

  // One level: the subcircuit part between the ports of a new circuit.
  doc->DeleteContents();
  Ports one = PlacePorts();
  PlaceSubcircuit("SR LATCH", text, pins, one);
  EXPECT_EQ(Drive(one), gates);

  // Two levels: that circuit made into a subcircuit in its turn.
  std::vector<std::string> outerNames;
  CMyObArray outerPins;
  const std::string outer = Take(*doc, "OUTER LATCH", outerNames, outerPins);
  ASSERT_EQ(outerNames, names);
  EXPECT_NE(outer.find("(subckt "), std::string::npos);
  doc->DeleteContents();
  Ports two = PlacePorts();
  PlaceSubcircuit("OUTER LATCH", outer, outerPins, two);
  EXPECT_EQ(Drive(two), gates);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  pins.DeleteAll();
  outerPins.DeleteAll();
}

TEST_F(ControlSubcircuitTest, ACircuitWhoseNetsCannotBeRebuiltGivesNoText) {
  std::vector<std::string> names;
  CMyObArray pins;
  doc->m_bRunActive = 1;
  Messages().Clear();
  EXPECT_EQ(Take(*doc, "X", names, pins), "");
  doc->m_bRunActive = 0;
  EXPECT_TRUE(Messages().Contains("Cannot save Digital Subcircuit deck.  Problem with netlist."));
}

// The control's own logic forms: the part's properties command opens "Set Subcircuit
// Properties"; a typed title renames the part, an instance renamed in the text rebuilds the
// inner circuit, which still latches on the outer wires; "Expand To Edit" and "Expand For
// Probing", answered Yes, fire OpenFileForSub (68) and OpenFileForProbe (41) to the host.
TEST_F(ControlSubcircuitTest, TheSubcircuitFormRenamesRebuildsAndAsksTheHost) {
  Ports flat = DrawLatch();
  ASSERT_TRUE(flat.s && flat.r && flat.q && flat.qn);
  std::vector<std::string> names;
  CMyObArray pins;
  const std::string text = Take(*doc, "SR LATCH", names, pins);
  doc->DeleteContents();
  Ports one = PlacePorts();
  PlaceSubcircuit("SR LATCH", text, pins, one);
  pins.DeleteAll();
  TSubCkt* x = nullptr;
  for (CElementInList* e : doc->parts.Slots())
    if (auto* part = dynamic_cast<TSubCkt*>(e)) x = part;
  ASSERT_NE(x, nullptr);
  x->SetRefName("X1", false);
  const std::string file = dir + "/latch.ckt";
  x->Model()->pathName = file;
  const std::vector<std::pair<int, int>> latched{{1, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 1}};
  auto steps = [&] {
    const std::vector<std::pair<int, int>> all = Drive(one);
    return std::vector<std::pair<int, int>>(all.begin() + 1, all.end());
  };
  ASSERT_EQ(steps(), latched);

  QtLogicDialogs forms;
  LogicDialogs* previous = SetLogicDialogs(&forms);
  testing::RecordingHost host(testing::RecordingHost::EveryEvent());
  ctrl->Advise(host.sink());
  auto edit = [&](std::function<void(CSubcircuitPropertiesDlg&)> action) {
    return EditProperties(*x, std::move(action));
  };

  doc->SetModifiedFlag(false);
  std::string partName, fileShown;
  ASSERT_TRUE(edit([&](CSubcircuitPropertiesDlg& d) {
    partName = d.PartNameLabel()->text().toStdString();
    fileShown = d.FileNameEdit()->text().toStdString();
    d.TitleEdit()->selectAll();
    QTest::keyClicks(d.TitleEdit(), "LATCH2");
    QTest::mouseClick(d.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  }));
  EXPECT_EQ(partName, "X1");
  EXPECT_EQ(fileShown, file);
  EXPECT_EQ(x->GetRefName(), "LATCH2");
  EXPECT_EQ(x->Model()->title, "LATCH2");
  EXPECT_TRUE(doc->IsModified());

  // U1 renamed in the text: new inner gates, the same latch on the part's wires.
  // A stamp on the first inner gate: a rebuilt one is a new object (its address may repeat).
  x->Model()->SubModel(0)->spareFlag = 7;
  ASSERT_TRUE(edit([](CSubcircuitPropertiesDlg& d) {
    QTextCursor at(d.TextEdit()->document());
    for (;;) {
      at = d.TextEdit()->document()->find("U1", at, QTextDocument::FindCaseSensitively);
      if (at.isNull()) break;
      d.TextEdit()->setTextCursor(at);
      QTest::keyClicks(d.TextEdit(), "U9");
      at = d.TextEdit()->textCursor();
    }
    QTest::mouseClick(d.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  }));
  ASSERT_EQ(x->Model()->SubModelCount(), 2);
  EXPECT_NE(x->Model()->SubModel(0)->spareFlag, 7);
  EXPECT_NE(x->Model()->subcktText.find("U9"), std::string::npos);
  EXPECT_EQ(steps(), latched);

  for (const char* button : {"Expand To Edit", "Expand For Probing"}) {
    Messages().Clear();
    Messages().Script({platform::Answer::Yes});
    ASSERT_TRUE(edit([&](CSubcircuitPropertiesDlg& d) {
      QPushButton* b = std::string(button) == "Expand To Edit" ? d.ExpandToEditButton()
                                                               : d.ExpandForProbingButton();
      QTest::mouseClick(b, Qt::LeftButton);
    })) << button;
  }
  EXPECT_NE(std::find(host.events.begin(), host.events.end(), "68:LATCH2"), host.events.end());
  EXPECT_NE(std::find(host.events.begin(), host.events.end(), "41:LATCH2"), host.events.end());
  ctrl->Unadvise(host.sink());
  SetLogicDialogs(previous);
}

// The EDIF file of a circuit holding X1, two NANDs in a row between ports A and Y: one cell
// for the NAND model, the two inner instances, and of the inner nets only the one between the
// gates, named after X1; the nets joined to the ports are the outer ones.
TEST_F(ControlSubcircuitTest, TheEdifFileOfACircuitWithASubcircuitHoldsItsInnerCellsAndNets) {
  TInPort* a = PlacePort<TInPort>(true, "A", {192, 192});
  TOutPort* y = PlacePort<TOutPort>(false, "Y", {4416, 1536});
  CPart* u1 = Place("Nand 7400", {1920, 192});
  CPart* u2 = Place("Nand 7400", {1920, 1536});
  ASSERT_TRUE(a && y && u1 && u2);
  view->FinishEdit(false);
  const CPoint in = PinAt(a, 0), out = PinAt(y, 0);
  const CPoint a1 = PinNamed(u1, "A"), b1 = PinNamed(u1, "B"), y1 = PinNamed(u1, "Y");
  const CPoint a2 = PinNamed(u2, "A"), b2 = PinNamed(u2, "B"), y2 = PinNamed(u2, "Y");
  DrawWire({in, {960, in.y}, {960, a1.y}, a1});
  DrawWire({{960, a1.y}, {960, b1.y}, b1});
  DrawWire({y1, {2880, y1.y}, {2880, 1344}, {1536, 1344}, {1536, a2.y}, a2});
  DrawWire({{1536, a2.y}, {1536, b2.y}, b2});
  DrawWire({y2, {3456, y2.y}, {3456, out.y}, out});
  std::vector<std::string> names;
  CMyObArray pins;
  const std::string text = Take(*doc, "TWO NAND", names, pins);
  ASSERT_EQ(names, (std::vector<std::string>{"A", "Y"}));
  doc->DeleteContents();

  a = PlacePort<TInPort>(true, "A", {192, 192});
  y = PlacePort<TOutPort>(false, "Y", {4416, 1536});
  ASSERT_TRUE(a && y);
  TSubCkt* x = PlaceSubcircuitPart("TWO NAND", text, pins);
  pins.DeleteAll();
  ASSERT_NE(x, nullptr);
  x->SetRefName("X1", false);
  const CPoint xa = PinNamed(x, "A"), xy = PinNamed(x, "Y");
  DrawWire({PinAt(a, 0), {960, PinAt(a, 0).y}, {960, xa.y}, xa});
  DrawWire({xy, {1344, xy.y}, {1344, 1152}, {3456, 1152}, {3456, PinAt(y, 0).y}, PinAt(y, 0)});
  Call("ResetDigitalSimulation", {Variant(std::int16_t{0})});
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  const std::string path = dir + "/x1_edif.txt";
  ASSERT_TRUE(WriteEdifFile(*doc, path));
  std::string written;
  ASSERT_TRUE(platform::ReadWholeFile(path, written));
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = written.find(what); at != std::string::npos;
         at = written.find(what, at + 1))
      ++n;
    return n;
  };
  // One cell, the NAND model's with its three ports; none for X1 or its ports.
  EXPECT_EQ(count("\t\t(cell (rename "), 1u) << written;
  for (const char* port : {"(port A (direction INPUT))", "(port B (direction INPUT))",
                           "(port Y (direction OUTPUT))"})
    EXPECT_EQ(count(port), 1u) << port;
  EXPECT_EQ(count("(instance U1 "), 1u) << written;
  EXPECT_EQ(count("(instance U2 "), 1u) << written;
  const std::size_t net = written.find("(net X1_Net");
  ASSERT_NE(net, std::string::npos) << written;
  EXPECT_EQ(count("(net X1_Net"), 1u) << written;
  const std::string block = written.substr(net, written.find("\t\t\t\t\t\t))", net) - net);
  EXPECT_NE(block.find("(portRef Y (instanceRef U1))"), std::string::npos) << block;
  EXPECT_NE(block.find("(portRef A (instanceRef U2))"), std::string::npos) << block;
  EXPECT_NE(block.find("(portRef B (instanceRef U2))"), std::string::npos) << block;
}

// The answers of the part name and file questions of Create Part From File.
class FileDialogs final : public NetlistDialogs {
 public:
  std::optional<std::string> AskPartName(const std::string&) override { return partName; }
  std::optional<std::string> AskSaveFile(const SaveFileQuestion&) override { return std::nullopt; }
  std::optional<std::string> AskOpenFile(const SaveFileQuestion&) override { return openPath; }
  std::optional<std::string> partName, openPath;
};

// The latch drawn with its output ports placed before its input ports, saved, and given to
// Create Part From File in a new circuit: the part is a digital subcircuit whose pins are the
// input ports first (S, R), then the others (Q, QN), each kind in its drawn order; it latches as
// the gates do. A circuit of both kinds of part asks "analog or digital?" and No makes it
// digital.
TEST_F(ControlSubcircuitTest, CreatePartFromFileOfADigitalCircuitPutsItsInputPortsFirst) {
  Ports p;
  p.q = PlacePort<TOutPort>(false, "Q", {4416, 1152});
  p.s = PlacePort<TInPort>(true, "S", {192, 192});
  p.qn = PlacePort<TOutPort>(false, "QN", {4416, 2112});
  p.r = PlacePort<TInPort>(true, "R", {192, 1536});
  ASSERT_TRUE(p.s && p.r && p.q && p.qn);
  WireLatch(p);
  const std::vector<std::pair<int, int>> gates = Drive(p);
  const std::string file = dir + "/latch.sch";
  ASSERT_TRUE(doc->OnSaveDocument(file));

  FileDialogs files;
  NetlistDialogs* previous = SetNetlistDialogs(&files);
  files.openPath = file;
  files.partName = "LATCHF";
  doc->DeleteContents();
  Ports one = PlacePorts();
  Messages().Clear();
  Messages().Script({platform::Answer::Yes});  // a new symbol for LATCHF
  const int before = doc->parts.GetSize();
  ASSERT_TRUE(RunDocumentCommand(*doc, kIdCreatePartFromFile));
  SetNetlistDialogs(previous);
  EXPECT_FALSE(Messages().Contains("Is this an analog subcircuit (Y) or digital (N)?"));
  ASSERT_EQ(doc->parts.GetSize(), before + 1) << (Messages().messages.empty() ? "" : Messages().Texts().front());
  auto* part = dynamic_cast<TSubCkt*>(doc->parts.GetElement(before));
  ASSERT_NE(part, nullptr);
  TSubcktModel* model = part->Model();
  ASSERT_NE(model, nullptr);
  std::vector<std::string> pins;
  for (int i = 0; i < model->GetModelPinCount(); ++i) pins.push_back(model->GetModelPin(i)->name);
  EXPECT_EQ(pins, (std::vector<std::string>{"S", "R", "Q", "QN"}));
  EXPECT_EQ(model->category, "Digital");
  EXPECT_EQ(model->modelFilePath, file);

  // Placed and wired between the ports of the new circuit, it latches as the gates did.
  // The new part follows the pointer until a click drops it.
  Click({1920, 192});
  view->FinishEdit(false);
  ASSERT_EQ(part->GetPosition(), (CPoint{1920, 192}));
  const CPoint s = PinNamed(part, "S"), r = PinNamed(part, "R"), q = PinNamed(part, "Q"),
               qn = PinNamed(part, "QN");
  DrawWire({PinAt(one.s, 0), {960, PinAt(one.s, 0).y}, {960, s.y}, s});
  DrawWire({PinAt(one.r, 0), {1152, PinAt(one.r, 0).y}, {1152, r.y}, r});
  // Each pin on a row of its own: the inputs down the left, the outputs down the right.
  ASSERT_NE(s, r);
  ASSERT_NE(q, qn);
  ASSERT_LT(s.x, q.x);
  DrawWire({q, {3456, q.y}, {3456, PinAt(one.q, 0).y}, PinAt(one.q, 0)});
  DrawWire({qn, {3264, qn.y}, {3264, PinAt(one.qn, 0).y}, PinAt(one.qn, 0)});
  Messages().Clear();
  EXPECT_EQ(Drive(one), gates);
}

// A circuit whose parts do not tell analog from digital (digital ports wired through, and an
// analog marker beside them) makes Create Part From File ask "Is this an analog subcircuit
// (Y) or digital (N)?": No gives a digital subcircuit part, Yes no digital one.
TEST_F(ControlSubcircuitTest, CreatePartFromFileAsksAnalogOrDigitalOfAMixedCircuit) {
  TInPort* in = PlacePort<TInPort>(true, "A", {192, 192});
  TOutPort* out = PlacePort<TOutPort>(false, "Y", {4416, 192});
  ASSERT_TRUE(in && out);
  DrawWire({PinAt(in, 0), PinAt(out, 0)});
  {
    auto symbol = std::make_unique<CSymbolTemplate>("SYM_MARKER");
    symbol->AddGraphic(-1, new CPin("M"));
    auto* definition = new CPartTemplate(std::move(symbol), doc);
    definition->deviceName = "Marker";
    definition->SetBehavior(CreateBehaviorByType(43, "N"));
    AddCachedDefinition(definition);
  }
  // In digital mode an analog-only part is refused; the analog mode takes it beside the ports.
  doc->m_nCircuitMode = 1;
  CPart* marker = Place("Marker", {1920, 1536});
  ASSERT_NE(marker, nullptr);
  view->FinishEdit(false);
  ASSERT_FALSE(doc->IsDigitalCkt());
  ASSERT_FALSE(doc->IsAnalogModeCkt());
  const std::string file = dir + "/through.sch";
  ASSERT_TRUE(doc->OnSaveDocument(file));
  FileDialogs files;
  NetlistDialogs* previous = SetNetlistDialogs(&files);
  files.openPath = file;
  for (const auto& [answer, digital] :
       {std::pair{platform::Answer::No, true}, std::pair{platform::Answer::Yes, false}}) {
    SCOPED_TRACE(digital ? "No" : "Yes");
    files.partName = digital ? "THRUD" : "THRUA";
    doc->DeleteContents();
    Messages().Clear();
    Messages().Script({answer, platform::Answer::Yes, platform::Answer::Yes});  // the question, a new symbol
    ASSERT_TRUE(RunDocumentCommand(*doc, kIdCreatePartFromFile));
    const std::vector<std::string> asked = Messages().Texts();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), "Is this an analog subcircuit (Y) or digital (N)?");
    CPart* part = nullptr;
    for (CElementInList* e : doc->parts.Slots())
      if (e && e->IsPart()) part = static_cast<CPart*>(e);
    EXPECT_EQ(part && dynamic_cast<TSubCkt*>(part) != nullptr, digital)
        << (asked.size() > 1 ? asked[1] : "");
    view->FinishEdit(false);
  }
  SetNetlistDialogs(previous);
}

// "Expand For Probing" on X1 opens the window "X1 (probing)" on the circuit file the latch was
// saved to. While the outer circuit runs, the value under the cursor on each inner net is the
// level of the outer net it was merged into; the probing window cannot run or reset the
// circuit, the probed part can be neither edited nor deleted, and the outer circuit cannot
// close until the window is closed.
class ControlProbingTest : public ProbingFixture {};

TEST_F(ControlProbingTest, TheProbingWindowShowsTheRunningLatchAndGuardsItsPart) {
  const std::string file = dir + "/latch.ckt";
  Ports one = MakeProbedCircuit(file);
  ASSERT_NE(x, nullptr);
  testing::RecordingHost host(testing::RecordingHost::EveryEvent());
  ctrl->Advise(host.sink());
  Call("ResetDigitalSimulation", {Variant(std::int16_t{0})});
  doc->m_stepInterval.SetInteger(1000);
  Messages().Clear();

  ExpandForProbing();
  EXPECT_NE(std::find(host.events.begin(), host.events.end(), "41:X1"), host.events.end());
  CChildFrame* probing = FrameTitled("X1 (probing)");
  ASSERT_NE(probing, nullptr) << (Messages().messages.empty() ? "" : Messages().Texts().front());
  auto* inner = dynamic_cast<CSubcktDoc*>(probing->GetDocument());
  ASSERT_NE(inner, nullptr);
  auto* innerView = qobject_cast<CCircuitView*>(probing->GetView());
  ASSERT_NE(innerView, nullptr);
  EXPECT_TRUE(x->IsProbingWindowOpen());
  EXPECT_EQ(x->probingDocument, inner);
  int gates = 0;
  for (CElementInList* e : inner->parts.Slots())
    if (e && e->IsPart() && static_cast<CPart*>(e)->GetRefName().rfind('U', 0) == 0) ++gates;
  EXPECT_EQ(gates, 2);
  // The control's circuit stays its own, also once the window has painted.
  (void)innerView->viewport()->grab();
  QCoreApplication::processEvents();
  EXPECT_EQ(ctrl->TargetDocument(), doc);
  EXPECT_EQ(Call("IsCSubcktDocRunTimeClass").i4(), 0);

  // Every inner net of the latch touches a port, so each shows the outer net it joined.
  // The number of the net on the inner port part of the name.
  auto innerNet = [&](const char* name) {
    for (CElementInList* e : inner->parts.Slots()) {
      auto* part = e && e->IsPart() ? static_cast<CPart*>(e) : nullptr;
      if (!part || part->GetRefName() != name || !part->GetIntPin(0)) continue;
      const CWire* wire = part->GetIntPin(0)->GetWire();
      return wire ? wire->GetListIndex() : -1;
    }
    return -1;
  };
  ASSERT_EQ(inner->wires.GetSize(), x->Model()->WireCount());
  const int sNet = innerNet("S"), qNet = innerNet("Q"), qnNet = innerNet("QN");
  ASSERT_TRUE(sNet >= 0 && qNet >= 0 && qnNet >= 0)
      << inner->GetWire(0)->GetName() << " " << inner->GetWire(1)->GetName();
  for (const auto& [s, r] : kInputs) {
    const auto [q, qn] = Step(one, s, r);
    EXPECT_EQ(ShownAt(*innerView, sNet), Level(s)) << s << r;
    EXPECT_EQ(ShownAt(*innerView, qNet), Level(q)) << s << r;
    EXPECT_EQ(ShownAt(*innerView, qnNet), Level(qn)) << s << r;
  }
  // A number no wire of the model carries shows the undriven level.
  CVertex* some = nullptr;
  for (CElementInList* e : inner->vertices.Slots())
    if (auto* v = static_cast<CVertex*>(e); v && !v->WireIndices().empty()) some = v;
  ASSERT_NE(some, nullptr);
  const std::vector<std::int32_t> kept = some->WireIndices();
  some->WireIndices() = {999};
  innerView->ShowProbeValue(some->GetX(), some->GetY());
  EXPECT_EQ(innerView->GetValueTipText().substr(0, 1), "?");
  innerView->CloseValueTip();
  some->WireIndices() = kept;

  // The probing window neither steps nor resets the run.
  const int qBefore = one.q->Model()->GetLogicPin(0)->logicLevel;
  const std::int64_t timeBefore = doc->m_logicTime;
  Messages().Clear();
  inner->m_logicRunSpeed = 1;
  inner->AdvanceTime();
  EXPECT_TRUE(Messages().Contains(kCantControlFromSubcircuit));
  EXPECT_EQ(inner->m_logicRunSpeed, 0);
  inner->ResetDigitalSimulation(0);
  EXPECT_EQ(doc->m_logicTime, timeBefore);
  EXPECT_EQ(one.q->Model()->GetLogicPin(0)->logicLevel, qBefore);
  CChildFrame* outerFrame = Hosting().currentFrame;
  Hosting().currentFrame = probing;
  EXPECT_EQ(Call("IsCSubcktDocRunTimeClass").i4(), 1);
  Hosting().currentFrame = outerFrame;
  EXPECT_EQ(Call("IsCSubcktDocRunTimeClass").i4(), 0);

  // The landed guards, reached by a probed part.
  Messages().Clear();
  const CPoint at = x->GetPosition();
  const CPoint inside{at.x + 192, at.y + 48};
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, At(inside));
  EXPECT_TRUE(Messages().Contains("Can't edit subcircuit properties while it's being probed."));
  Messages().Clear();
  Click(inside);
  emit frame->commandRequested(40045);
  EXPECT_TRUE(Messages().Contains("Subcircuit is open for probing.  Can't delete."));
  EXPECT_NE(std::find(doc->parts.Slots().begin(), doc->parts.Slots().end(), x),
            doc->parts.Slots().end());
  view->FinishEdit(false);
  Messages().Clear();
  CPart* gate = nullptr;
  for (CElementInList* e : inner->parts.Slots())
    if (e && e->IsPart() && static_cast<CPart*>(e)->GetRefName().rfind('U', 0) == 0)
      gate = static_cast<CPart*>(e);
  ASSERT_NE(gate, nullptr);
  const CPoint g = gate->GetPosition();
  const QPoint gateAt = innerView->OnPrepareDC().ToDevice(CPoint{g.x + 192, g.y + 48});
  QTest::mouseDClick(innerView->viewport(), Qt::LeftButton, {}, gateAt);
  EXPECT_TRUE(Messages().Contains("can't edit subcircuit"));

  // The outer circuit waits for the window; closed, the part is free again.
  Messages().Clear();
  EXPECT_FALSE(doc->CanCloseFrame());
  EXPECT_TRUE(Messages().Contains(
      "Document can't be closed until subcircuit probing windows are closed."));
  CloseFrame(probing);
  EXPECT_EQ(FrameTitled("X1 (probing)"), nullptr);
  EXPECT_FALSE(x->IsProbingWindowOpen());
  EXPECT_EQ(x->probingDocument, nullptr);
  doc->SetModifiedFlag(false);
  EXPECT_TRUE(doc->CanCloseFrame());
  ctrl->Unadvise(host.sink());
}

// The form's picture frame draws X1's symbol: its box and pins in the frame, the rest blank.
TEST_F(ControlProbingTest, TheFormsPictureShowsThePartsSymbol) {
  MakeProbedCircuit(dir + "/latch.ckt");
  ASSERT_NE(x, nullptr);
  QImage drawn;
  ASSERT_TRUE(Edit([&](CSubcircuitPropertiesDlg& d) {
    d.SymbolFrame()->resize(240, 240);
    drawn = d.SymbolFrame()->grab().toImage();
    QTest::mouseClick(d.Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  }));
  ASSERT_FALSE(drawn.isNull());
  EXPECT_FALSE(platform::testing::OneColour(drawn));
  // Lines on the frame's paper: a box's outline and pins, not a filled frame.
  int drawnPixels = 0;
  for (int py = 0; py < drawn.height(); ++py)
    for (int px = 0; px < drawn.width(); ++px)
      drawnPixels += drawn.pixel(px, py) != drawn.pixel(0, 0);
  EXPECT_GT(drawnPixels, 40);
  EXPECT_LT(drawnPixels, drawn.width() * drawn.height() / 3);
}

TEST_F(ControlProbingTest, AFileWhoseCircuitGainedANetOpensNoWindow) {
  // The file holds the latch with one more gate whose input S also drives: one net more.
  MakeProbedCircuit(dir + "/grown.ckt", [&](Ports& flat) {
    CPart* u3 = Place("Nand 7400", {1920, 2880});
    ASSERT_NE(u3, nullptr);
    view->FinishEdit(false);
    DrawWire({PinNamed(u3, "Y"), {2688, PinNamed(u3, "Y").y}, {2688, 3840}, {3840, 3840}});
    (void)flat;
  });
  ASSERT_NE(x, nullptr);
  Call("ResetDigitalSimulation", {Variant(std::int16_t{0})});
  Messages().Clear();
  ExpandForProbing();
  EXPECT_TRUE(Messages().Contains(kProbingFileMismatch));
  EXPECT_EQ(FrameTitled("X1 (probing)"), nullptr);
  EXPECT_FALSE(x->IsProbingWindowOpen());
}

TEST_F(ControlProbingTest, DeletingTheLastReferenceOfAProbedPartClosesItsWindow) {
  MakeProbedCircuit(dir + "/latch.ckt");
  ASSERT_NE(x, nullptr);
  Call("ResetDigitalSimulation", {Variant(std::int16_t{0})});
  Messages().Clear();
  ExpandForProbing();
  CChildFrame* probing = FrameTitled("X1 (probing)");
  ASSERT_NE(probing, nullptr);
  // A second reference: the part stays probed.
  x->Retain();
  x->Delete();
  EXPECT_TRUE(x->IsProbingWindowOpen());
  EXPECT_NE(FrameTitled("X1 (probing)"), nullptr);
  // The circuit's own clearing takes the last.
  doc->DeleteContents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FrameTitled("X1 (probing)"), nullptr);
}

// The probing window follows the run at its ports and its gates' pins, not only on its wires:
// each inner port's value is what its net carries in the run, each gate's pins read the run's
// levels (their node labels and the tip over a pin say so), and every step shows anew.
TEST_F(ControlProbingTest, ThePortsAndGatePinsOfTheProbingWindowShowTheRun) {
  Ports one = MakeProbedCircuit(dir + "/latch.ckt");
  ASSERT_NE(x, nullptr);
  Call("ResetDigitalSimulation", {Variant(std::int16_t{0})});
  doc->m_stepInterval.SetInteger(1000);
  Call("SetShowNodeVoltageText", {Variant(std::int16_t{1})});
  Messages().Clear();
  ExpandForProbing();
  CChildFrame* probing = FrameTitled("X1 (probing)");
  ASSERT_NE(probing, nullptr) << (Messages().messages.empty() ? "" : Messages().Texts().front());
  auto* inner = dynamic_cast<CSubcktDoc*>(probing->GetDocument());
  auto* innerView = qobject_cast<CCircuitView*>(probing->GetView());
  ASSERT_TRUE(inner && innerView);
  const auto named = [&](const char* name) -> CPart* {
    for (CElementInList* e : inner->parts.Slots())
      if (e && e->IsPart() && static_cast<CPart*>(e)->GetRefName() == name)
        return static_cast<CPart*>(e);
    return nullptr;
  };
  auto* s = dynamic_cast<TInPort*>(named("S"));
  auto* q = dynamic_cast<TOutPort*>(named("Q"));
  auto* qn = dynamic_cast<TOutPort*>(named("QN"));
  ASSERT_TRUE(s && q && qn);
  // U1 drives Q, U2 drives QN (the latch as drawn).
  CPart* u1 = nullptr;
  for (CElementInList* e : inner->parts.Slots())
    if (auto* part = e && e->IsPart() ? static_cast<CPart*>(e) : nullptr;
        part && part->GetRefName().rfind('U', 0) == 0 && ModelPin(part, "Y") &&
        ModelPin(part, "Y")->GetWire() == q->GetIntPin(0)->GetWire())
      u1 = part;
  ASSERT_NE(u1, nullptr);
  const CPoint y1 = PinNamed(u1, "Y");
  // The node label the window drew at the part's pin of the name: its text.
  const auto labelAt = [&](CPart* part, const char* pin) {
    for (int i = 0; part->GetExtPin(i); ++i)
      if (const CExtPin* p = part->GetExtPin(i); p->GetPinName() == pin && p->nodeVoltageLabel)
        return p->nodeVoltageLabel->IsVisible() ? p->nodeVoltageLabel->text : std::string();
    return std::string();
  };
  for (const auto& [sIn, rIn] : kInputs) {
    SCOPED_TRACE(std::to_string(sIn) + std::to_string(rIn));
    const auto [qLevel, qnLevel] = Step(one, sIn, rIn);
    const std::string state = LogicStateText(qLevel, 3);
    EXPECT_EQ(s->Model()->GetShownPortValue().value, sIn);
    EXPECT_EQ(s->GetValueText(), std::to_string(sIn));
    EXPECT_EQ(q->Model()->GetShownPortValue().value, qLevel);
    EXPECT_EQ(qn->Model()->GetShownPortValue().value, qnLevel);
    EXPECT_EQ(ModelPin(u1, "Y")->logicLevel, qLevel);
    const std::string tip = innerView->NodeTipAt(y1);
    EXPECT_NE(tip.find(" = " + state), std::string::npos) << tip;
    EXPECT_EQ(labelAt(u1, "Y"), state);
  }
  CloseFrame(probing);
}

// A subcircuit part inside a probing window opens a probing window of its own: X1 holds the
// latch as X2; "Expand For Probing" on X2 in the window "X1 (probing)" opens "X2 (probing)" on
// the latch's file, which shows the gates running two levels down. Closing X1's window closes
// X2's.
TEST_F(ControlProbingTest, ASubcircuitInsideAProbingWindowOpensItsOwnOnTheRunningModel) {
  const std::string latch = dir + "/latch.ckt", middle = dir + "/middle.ckt";
  Ports flat = DrawLatch();
  ASSERT_TRUE(flat.s && flat.r && flat.q && flat.qn);
  std::vector<std::string> names;
  CMyObArray pins;
  const std::string latchText = Take(*doc, "SR LATCH", names, pins);
  ASSERT_TRUE(doc->OnSaveDocument(latch));
  doc->DeleteContents();
  Ports mid = PlacePorts();
  PlaceSubcircuit("SR LATCH", latchText, pins, mid);
  pins.DeleteAll();
  TSubCkt* x2 = nullptr;
  for (CElementInList* e : doc->parts.Slots())
    if (auto* part = dynamic_cast<TSubCkt*>(e)) x2 = part;
  ASSERT_NE(x2, nullptr);
  x2->SetRefName("X2", false);
  x2->Model()->pathName = latch;
  CMyObArray middlePins;
  const std::string middleText = Take(*doc, "MIDDLE", names, middlePins);
  ASSERT_NE(middleText.find("(subckt X2"), std::string::npos) << middleText;
  ASSERT_TRUE(doc->OnSaveDocument(middle));
  doc->DeleteContents();
  Ports top = PlacePorts();
  PlaceSubcircuit("MIDDLE", middleText, middlePins, top);
  middlePins.DeleteAll();
  for (CElementInList* e : doc->parts.Slots())
    if (auto* part = dynamic_cast<TSubCkt*>(e)) x = part;
  ASSERT_NE(x, nullptr);
  x->SetRefName("X1", false);
  x->Model()->pathName = middle;
  Call("ResetDigitalSimulation", {Variant(std::int16_t{0})});
  doc->m_stepInterval.SetInteger(1000);
  Messages().Clear();

  ExpandForProbing();
  CChildFrame* outerProbe = FrameTitled("X1 (probing)");
  ASSERT_NE(outerProbe, nullptr) << (Messages().messages.empty() ? "" : Messages().Texts().front());
  auto* first = dynamic_cast<CSubcktDoc*>(outerProbe->GetDocument());
  ASSERT_NE(first, nullptr);
  TSubCkt* shownX2 = nullptr;
  for (CElementInList* e : first->parts.Slots())
    if (auto* part = dynamic_cast<TSubCkt*>(e)) shownX2 = part;
  ASSERT_NE(shownX2, nullptr);
  ASSERT_EQ(shownX2->GetRefName(), "X2");
  Messages().Clear();
  platform::testing::Messages().Script({platform::Answer::Yes});
  ASSERT_TRUE(EditProperties(*shownX2, [](CSubcircuitPropertiesDlg& d) {
    QTest::mouseClick(d.ExpandForProbingButton(), Qt::LeftButton);
  }));
  EXPECT_FALSE(Messages().Contains(kProbingFileMismatch));
  CChildFrame* innerProbe = FrameTitled("X2 (probing)");
  ASSERT_NE(innerProbe, nullptr) << (Messages().messages.empty() ? "" : Messages().Texts().front());
  auto* second = dynamic_cast<CSubcktDoc*>(innerProbe->GetDocument());
  auto* secondView = qobject_cast<CCircuitView*>(innerProbe->GetView());
  ASSERT_TRUE(second && secondView);
  EXPECT_TRUE(shownX2->IsProbingWindowOpen());
  // The window shows the model that runs two levels down, not the copy read from the file.
  ASSERT_NE(second->OwnerModel(), nullptr);
  EXPECT_NE(second->OwnerModel(), shownX2->Model());
  EXPECT_EQ(second->OwnerModel()->refname, "X2");
  TOutPort* q = nullptr;
  for (CElementInList* e : second->parts.Slots())
    if (auto* port = dynamic_cast<TOutPort*>(e); port && port->GetRefName() == "Q") q = port;
  ASSERT_NE(q, nullptr);
  const int qNet = q->GetIntPin(0)->GetWire()->GetListIndex();
  for (const auto& [sIn, rIn] : kInputs) {
    SCOPED_TRACE(std::to_string(sIn) + std::to_string(rIn));
    const auto [qLevel, qnLevel] = Step(top, sIn, rIn);
    EXPECT_EQ(ShownAt(*secondView, qNet), Level(qLevel));
    EXPECT_EQ(q->Model()->GetShownPortValue().value, qLevel);
    (void)qnLevel;
  }
  CloseFrame(outerProbe);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FrameTitled("X2 (probing)"), nullptr);
  EXPECT_EQ(FrameTitled("X1 (probing)"), nullptr);
  EXPECT_FALSE(x->IsProbingWindowOpen());
}

// The control goes with a probing window still open: its circuit's part closes the window and
// the window's document lets go of the part first.
TEST_F(ControlProbingTest, AProbingWindowLeftOpenGoesWithTheControl) {
  MakeProbedCircuit(dir + "/latch.ckt");
  ASSERT_NE(x, nullptr);
  Call("ResetDigitalSimulation", {Variant(std::int16_t{0})});
  Messages().Clear();
  ExpandForProbing();
  ASSERT_NE(FrameTitled("X1 (probing)"), nullptr);
  ASSERT_TRUE(x->IsProbingWindowOpen());
  control.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FrameTitled("X1 (probing)"), nullptr);
}

}  // namespace
}  // namespace skemora
