// A digital subcircuit in the control as shipped: an SR latch of two NAND gates between input
// ports S, R and output ports Q, QN, drawn with the wire tool, is made into a subcircuit text;
// a subcircuit part of that text placed in a new circuit between the same ports (and a part
// holding that circuit in turn) latches exactly as the gates did, step after step; its
// properties are set in "Set Subcircuit Properties" and its requests reach the host.
#include <QApplication>
#include <QDialogButtonBox>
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

#include "ControlLogicFixture.h"
#include "ControlTestSupport.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/SubcircuitPropertiesDialog.h"
#include "skemora/ModelContext.h"
#include "skemora/PortParts.h"
#include "skemora/TSubCkt.h"
#include "skemora/TSubcktModel.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// S, R after each step; the latch sets and resets on a low input.
const std::vector<std::pair<int, int>> kInputs{{1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, 1}, {0, 0}};

class ControlSubcircuitTest : public ControlLogicFixture {
 protected:
  struct Ports {
    TInPort* s = nullptr;
    TInPort* r = nullptr;
    TOutPort* q = nullptr;
    TOutPort* qn = nullptr;
  };

  void SetUp() override {
    ControlLogicFixture::SetUp();
    control->widget()->resize(2400, 1800);
    Context().netlistLineTerminator = "\r\n";
    Call("SetDigitalMode");
    Cache(58, "Nand 7400");
    CachePort("Input Port", PortModel(15, 1));
    CachePort("Output Port", PortModel(16, 1));
  }

  template <class Port>
  Port* PlacePort(bool input, const std::string& name, CPoint at) {
    bool found = false;
    CPart* part = input ? view->PlaceInputPort("Input Port", found, true)
                        : view->PlaceOutputPort("Output Port", found, true);
    auto* port = dynamic_cast<Port*>(part);
    EXPECT_NE(port, nullptr) << name;
    if (!port) return nullptr;
    Click(at);
    view->FinishEdit(false);
    port->SetRefName(name, false);
    return port;
  }
  // S and R on the left, Q and QN on the right.
  Ports PlacePorts() {
    Ports p;
    p.s = PlacePort<TInPort>(true, "S", {192, 192});
    p.r = PlacePort<TInPort>(true, "R", {192, 1536});
    p.q = PlacePort<TOutPort>(false, "Q", {4416, 1152});
    p.qn = PlacePort<TOutPort>(false, "QN", {4416, 2112});
    return p;
  }

  // The latch's Q and QN after each step of kInputs, driven as a click on a port does.
  std::vector<std::pair<int, int>> Drive(const Ports& p) {
    EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
    Call("ResetDigitalSimulation", {Variant(std::int16_t{0})});
    doc->m_stepInterval.SetInteger(1000);
    std::vector<std::pair<int, int>> out;
    for (const auto& [s, r] : kInputs) {
      for (auto [port, value] : {std::pair{p.s, s}, std::pair{p.r, r}}) {
        port->Model()->portValue = value;
        port->Model()->SetPinsFromValue(value, 0, 0);
      }
      doc->m_bDigitalStateDirty = 1;
      doc->UpdateDigitalState();
      Call("AdvanceTime");
      out.emplace_back(p.q->Model()->GetLogicPin(0)->logicLevel,
                       p.qn->Model()->GetLogicPin(0)->logicLevel);
    }
    return out;
  }

  // A subcircuit part of the text with the port pins, placed at the point and wired to the
  // ports: S and R from the left, Q and QN round to the right.
  void PlaceSubcircuit(const std::string& title, const std::string& text, CMyObArray& pins,
                       const Ports& p) {
    auto* model = new TSubcktModel;
    model->title = title;
    model->SetText(text);
    for (CElementInList* e : pins.Slots()) {
      auto* pin = static_cast<CBehPin*>(e->Clone());
      pin->owner = model;
      pin->ordinal = model->GetModelPinCount();
      pin->Retain();
      pin->SetListIndex(model->pins.Add(pin));
    }
    CachePort(title, model);
    auto* part = dynamic_cast<TSubCkt*>(Place(title, {1920, 192}));
    ASSERT_NE(part, nullptr);
    view->FinishEdit(false);
    ASSERT_NE(part->Model(), nullptr);
    const CPoint s = PinNamed(part, "S"), r = PinNamed(part, "R"), q = PinNamed(part, "Q"),
                 qn = PinNamed(part, "QN");
    DrawWire({PinAt(p.s, 0), {960, PinAt(p.s, 0).y}, {960, s.y}, s});
    DrawWire({PinAt(p.r, 0), {1152, PinAt(p.r, 0).y}, {1152, r.y}, r});
    DrawWire({q, {1536, q.y}, {1536, PinAt(p.q, 0).y}, PinAt(p.q, 0)});
    DrawWire({qn, {1344, qn.y}, {1344, PinAt(p.qn, 0).y}, PinAt(p.qn, 0)});
  }

  // Two NAND gates between the ports: Q is U1's output, QN U2's; S and R their first inputs.
  Ports DrawLatch() {
    Ports p = PlacePorts();
    CPart* u1 = Place("Nand 7400", {1920, 192});
    CPart* u2 = Place("Nand 7400", {1920, 1536});
    EXPECT_TRUE(u1 && u2);
    if (!u1 || !u2) return p;
    view->FinishEdit(false);
    const CPoint y1 = PinNamed(u1, "Y"), y2 = PinNamed(u2, "Y");
    DrawWire({PinAt(p.s, 0), {960, PinAt(p.s, 0).y}, {960, PinNamed(u1, "A").y},
              PinNamed(u1, "A")});
    DrawWire({PinAt(p.r, 0), {1152, PinAt(p.r, 0).y}, {1152, PinNamed(u2, "A").y},
              PinNamed(u2, "A")});
    DrawWire({y1, {2880, y1.y}, {2880, PinNamed(u2, "B").y}, PinNamed(u2, "B")});
    DrawWire({{2880, y1.y}, {3456, y1.y}, {3456, PinAt(p.q, 0).y}, PinAt(p.q, 0)});
    DrawWire({y2, {3072, y2.y}, {3072, PinNamed(u1, "B").y}, PinNamed(u1, "B")});
    DrawWire({{3072, y2.y}, {3264, y2.y}, {3264, PinAt(p.qn, 0).y}, PinAt(p.qn, 0)});
    return p;
  }

  static std::string Take(CCktDoc& d, const std::string& name, std::vector<std::string>& names,
                          CMyObArray& pins) {
    return d.GetDigitalSubcircuitText(names, pins, name, {}, {});
  }
};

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
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<CSubcircuitPropertiesDlg*>(QApplication::activeModalWidget());
      seen = dialog != nullptr;
      if (dialog) action(*dialog);
    });
    x->EditModelProperties(nullptr, 0);
    return seen;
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

}  // namespace
}  // namespace skemora
