#pragma once
// An SR latch of two NAND gates between input ports S, R and output ports Q, QN, drawn with the
// wire tool in the control as shipped; its subcircuit text made into a part X1 between the same
// ports, driven step by step; X1's file, its properties form and its probing window.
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

#include "ControlLogicFixture.h"
#include "ControlTestSupport.h"
#include "platform/WidgetTestSupport.h"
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

// S, R after each step; the latch sets and resets on a low input.
inline const std::vector<std::pair<int, int>> kInputs{{1, 1}, {0, 1}, {1, 1},
                                                      {1, 0}, {1, 1}, {0, 0}};

class SubcircuitLatchFixture : public ControlLogicFixture {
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
    EXPECT_TRUE(platform::testing::Messages().messages.empty()) << platform::testing::Messages().Texts().front();
    Call("ResetDigitalSimulation", {Variant(std::int16_t{0})});
    doc->m_stepInterval.SetInteger(1000);
    std::vector<std::pair<int, int>> out;
    for (const auto& [s, r] : kInputs) out.push_back(Step(p, s, r));
    return out;
  }
  // One step with S and R at the levels: Q and QN after it.
  std::pair<int, int> Step(const Ports& p, int s, int r) {
    for (auto [port, value] : {std::pair{p.s, s}, std::pair{p.r, r}}) {
      port->Model()->portValue = value;
      port->Model()->SetPinsFromValue(value, 0, 0);
    }
    doc->m_bDigitalStateDirty = 1;
    doc->UpdateDigitalState();
    Call("AdvanceTime");
    return {p.q->Model()->GetLogicPin(0)->logicLevel, p.qn->Model()->GetLogicPin(0)->logicLevel};
  }

  // A subcircuit part of a model of the text and the port pins, placed at (1920, 192); null
  // when nothing was placed.
  TSubCkt* PlaceSubcircuitPart(const std::string& title, const std::string& text, CMyObArray& pins) {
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
    if (part) view->FinishEdit(false);
    return part;
  }
  // The part's properties form, the action run on it once shown; whether it was shown.
  static bool EditProperties(TSubCkt& part, std::function<void(CSubcircuitPropertiesDlg&)> action) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<CSubcircuitPropertiesDlg*>(QApplication::activeModalWidget());
      seen = dialog != nullptr;
      if (dialog) action(*dialog);
    });
    part.EditModelProperties(nullptr, 0);
    return seen;
  }

  // A subcircuit part of the text with the port pins, placed at the point and wired to the
  // ports: S and R from the left, Q and QN round to the right.
  void PlaceSubcircuit(const std::string& title, const std::string& text, CMyObArray& pins,
                       const Ports& p) {
    TSubCkt* part = PlaceSubcircuitPart(title, text, pins);
    ASSERT_NE(part, nullptr);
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
    WireLatch(p);
    return p;
  }
  // The gates placed and wired to ports already placed where PlacePorts puts them.
  void WireLatch(const Ports& p) {
    CPart* u1 = Place("Nand 7400", {1920, 192});
    CPart* u2 = Place("Nand 7400", {1920, 1536});
    EXPECT_TRUE(u1 && u2);
    if (!u1 || !u2) return;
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
  }

  static std::string Take(CCktDoc& d, const std::string& name, std::vector<std::string>& names,
                          CMyObArray& pins) {
    return d.GetDigitalSubcircuitText(names, pins, name, {}, {});
  }
};

// X1 made of the latch's text, its model's file the latch saved; its form run through the real
// Qt logic dialogs; the probing window found by its title and read at its vertices.
class ProbingFixture : public SubcircuitLatchFixture {
 protected:
  void SetUp() override {
    SubcircuitLatchFixture::SetUp();
    previous = SetLogicDialogs(&forms);
  }
  void TearDown() override {
    SetLogicDialogs(previous);
    SubcircuitLatchFixture::TearDown();
  }

  // The latch drawn and saved to the file (after grow, when given), then replaced by ports and
  // X1 made of the latch's text.
  Ports MakeProbedCircuit(const std::string& file, std::function<void(Ports&)> grow = {}) {
    Ports flat = DrawLatch();
    EXPECT_TRUE(flat.s && flat.r && flat.q && flat.qn);
    std::vector<std::string> names;
    CMyObArray pins;
    const std::string text = Take(*doc, "SR LATCH", names, pins);
    if (grow) grow(flat);
    EXPECT_TRUE(doc->OnSaveDocument(file));
    doc->DeleteContents();
    Ports one = PlacePorts();
    PlaceSubcircuit("SR LATCH", text, pins, one);
    pins.DeleteAll();
    for (CElementInList* e : doc->parts.Slots())
      if (auto* part = dynamic_cast<TSubCkt*>(e)) x = part;
    EXPECT_NE(x, nullptr);
    if (!x) return one;
    x->SetRefName("X1", false);
    x->Model()->pathName = file;
    return one;
  }
  // The properties of X1 through the view's double click, the action run on the form.
  bool Edit(std::function<void(CSubcircuitPropertiesDlg&)> action) {
    return EditProperties(*x, std::move(action));
  }
  void ExpandForProbing() {
    platform::testing::Messages().Script({platform::Answer::Yes});
    EXPECT_TRUE(Edit([](CSubcircuitPropertiesDlg& d) {
      QTest::mouseClick(d.ExpandForProbingButton(), Qt::LeftButton);
    }));
  }
  static CChildFrame* FrameTitled(const QString& title) {
    for (CChildFrame* f : Hosting().frames)
      if (f && f->windowTitle() == title) return f;
    return nullptr;
  }
  static void CloseFrame(CChildFrame* f) {
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The level the view shows under the cursor at the first vertex of the wire number: the
  // first letter of the value tip ("0", "1", "X", "?").
  static char ShownAt(CCircuitView& v, int number) {
    CCktDoc* shown = v.GetDocument();
    for (CElementInList* e : shown->vertices.Slots()) {
      auto* vertex = static_cast<CVertex*>(e);
      if (!vertex || std::find(vertex->WireIndices().begin(), vertex->WireIndices().end(),
                               number) == vertex->WireIndices().end())
        continue;
      v.ShowProbeValue(vertex->GetX(), vertex->GetY());
      const std::string tip = v.GetValueTipText();
      v.CloseValueTip();
      return tip.empty() ? ' ' : tip.front();
    }
    return ' ';
  }
  static char Level(int level) { return level < 0 ? 'X' : static_cast<char>('0' + level); }

  QtLogicDialogs forms;
  LogicDialogs* previous = nullptr;
  TSubCkt* x = nullptr;
};

}  // namespace skemora
