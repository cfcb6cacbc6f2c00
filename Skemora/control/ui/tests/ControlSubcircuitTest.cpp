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
#include "skemora/CSubcktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CVertex.h"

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
