// The schematic control as a user drives it, on the starter database's parts: the control made
// by the module's class factory with a copy of the built file, each part chosen by name as the
// host's part chooser sends it and dropped by a click, then picked by a click and edited by the
// commands the view's menus and keys send. The circuit text the document writes tells each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cctype>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ModuleRestoreFixture.h"
#include "common/SexprTokens.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/PortModels.h"
#include "skemora/PortParts.h"
#include "skemora/PrimitiveDialogWidgets.h"
#include "skemora/CBehavior.h"
#include "skemora/CBehPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CWire.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CSymbol.h"
#include "skemora/CExtPin.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/DocumentHosting.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/testing/DocumentDoubles.h"
#include "skemora/testing/DrawnParts.h"
#include "skemora/TitleBox.h"

namespace skemora {
namespace {

namespace fs = std::filesystem;
using platform::automation::Variant;
using platform::testing::Messages;

constexpr int kCopy = 57634;
constexpr int kCut = 57635;
constexpr int kPaste = 57637;
constexpr int kDelete = 40045;
constexpr int kRotateCW = 40029;
constexpr int kRotateCCW = 40051;
constexpr int kRotate180 = 40049;
constexpr int kFlipHorizontal = 534;
constexpr int kFlipVertical = 536;
constexpr int kUndo = 57643;
constexpr int kRedo = 57644;

Variant I2(int v) { return Variant(static_cast<std::int16_t>(v)); }

// The device names the starter database lists ("category,name" a line).
std::vector<std::string> StarterDevices() {
  std::vector<std::string> names;
  std::ifstream in(std::string(ZX_STARTER_SOURCE) + "/listing.txt");
  for (std::string line; std::getline(in, line);)
    if (const std::size_t comma = line.find(','); comma != std::string::npos)
      names.push_back(line.substr(comma + 1));
  return names;
}

// The circuit text with its package blocks, in their order, just before its first device: a
// circuit read back owns the packages its devices hold and writes them before the devices,
// where a part placed from the database has its package written after its device.
std::string PackagesBeforeDevices(const std::string& text) {
  const std::string open = " (package(";
  std::string packages, rest;
  std::size_t from = 0;
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, from)) {
    rest += text.substr(from, at - from);
    int depth = 0;
    bool quoted = false;
    std::size_t end = at + 1;
    for (; end < text.size(); ++end) {
      const char c = text[end];
      if (c == '\\' && quoted) {
        ++end;
        continue;
      }
      if (c == '"') quoted = !quoted;
      if (quoted) continue;
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) break;
    }
    if (end + 1 < text.size() && text[end + 1] == '\n') ++end;
    packages += text.substr(at, end + 1 - at);
    from = end + 1;
  }
  rest += text.substr(std::min(from, text.size()));
  const std::size_t device = rest.find("(device ");
  if (device == std::string::npos) return rest + packages;
  return rest.substr(0, device) + packages + rest.substr(device);
}

// Equal circuit texts (packages before the devices); else the first line where they part.
::testing::AssertionResult SameText(const std::string& gotText, const std::string& wantText) {
  const std::string got = PackagesBeforeDevices(gotText), want = PackagesBeforeDevices(wantText);
  if (got == want) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  const auto line = [at](const std::string& s) {
    const std::size_t from = s.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t start = from == std::string::npos ? 0 : from + 1;
    const std::size_t begin = at > start + 120 ? at - 120 : start;
    return s.substr(begin, std::min<std::size_t>(s.find('\n', at) - begin, 300));
  };
  return ::testing::AssertionFailure() << "\n   got: " << line(got) << "\n  want: " << line(want);
}

class OutsideEdits : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    fs::copy_file(ZX_STARTER_DATABASE, path, fs::copy_options::overwrite_existing);
    StartModule();
    control->widget()->resize(1400, 1000);
    ctrl = dynamic_cast<Cskemora_testCtrl*>(control.get());
    ASSERT_NE(ctrl, nullptr);
    frame = ctrl->GetFrame();
    ASSERT_NE(frame, nullptr);
    view = qobject_cast<CCircuitView*>(frame->GetView());
    ASSERT_NE(view, nullptr);
    doc = view->GetDocument();
    // The schematic has its title box, as every circuit read back from its text has.
    if (!doc->m_pTitleBox) SetupTitleBox(*doc);
    doc->showBorder = 0;
    doc->showGrid = 0;
    view->SetZoom(0.5);
    view->ScrollToPosition(0, 0);
    modelDialogs.conflicts.assign(8, std::nullopt);
  }

  // A second control of the module, as a second schematic window; null when none is made.
  static std::unique_ptr<platform::automation::Control> SecondControl() {
    namespace pa = platform::automation;
    pa::ClassFactory* factory = nullptr;
    pa::Control* made = nullptr;
    if (pa::ModuleGetClassObject(SkemoraModule(), &common::skemora_dispatch::kControlClassId,
                                 &factory) != pa::S_OK ||
        factory->CreateInstance({}, &made) != pa::S_OK) {
      ADD_FAILURE() << "no second control";
      return nullptr;
    }
    std::unique_ptr<pa::Control> second(made);
    second->widget()->resize(1400, 1000);
    second->widget()->show();
    return second;
  }
  // A second control with its view and document, apart from the first one's.
  struct Second {
    std::unique_ptr<platform::automation::Control> control;
    Cskemora_testCtrl* ctrl = nullptr;
    CCircuitView* view = nullptr;
    CCktDoc* doc = nullptr;
  };
  void OpenSecond(Second& o) const {
    o.control = SecondControl();
    ASSERT_NE(o.control, nullptr);
    o.ctrl = dynamic_cast<Cskemora_testCtrl*>(o.control.get());
    ASSERT_NE(o.ctrl, nullptr);
    o.view = qobject_cast<CCircuitView*>(o.ctrl->GetFrame()->GetView());
    ASSERT_NE(o.view, nullptr);
    o.doc = o.view->GetDocument();
    ASSERT_NE(o.doc, doc);
  }
  QPoint Device(CPoint at) const { return view->OnPrepareDC().ToDevice(at); }
  // The pointer brought to the point from beside it: a move to where it already is is no move.
  void MoveTo(QPoint point) {
    for (QPoint at : {point + QPoint(7, 5), point}) {
      QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(view->viewport()->mapToGlobal(at)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(view->viewport(), &move);
    }
  }

  // The device chosen by name and dropped by a click at the logical point.
  // A part without a model of the circuit's mode is refused with the message that says so (a
  // new schematic is an analog circuit); it is placed once the circuit is of the other mode.
  CPart* Place(const std::string& device, CPoint at) {
    Messages().Clear();
    if (CPart* placed = TryPlace(device, at)) return placed;
    const std::vector<std::string> said = Messages().Texts();
    Messages().Clear();
    if (said == std::vector<std::string>{kNoAnalogModel} ||
        said == std::vector<std::string>{kNoDigitalModel}) {
      if (said.front() == kNoAnalogModel)
        doc->SetDigitalMode();
      else
        doc->SetAnalogMode();
      if (CPart* placed = TryPlace(device, at)) return placed;
    }
    ADD_FAILURE() << device << " was not placed";
    return nullptr;
  }
  CPart* TryPlace(const std::string& device, CPoint at) {
    const std::vector<Variant> args{Variant(device)};
    EXPECT_TRUE(ctrl->InvokeByName("ChoosePartByName", args).ok());
    const QPoint point = Device(at);
    const int before = PartCount();
    MoveTo(point);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    QApplication::processEvents();
    return PartCount() == before + 1 ? LastPart() : nullptr;
  }
  std::vector<CPart*> Parts() const {
    std::vector<CPart*> out;
    for (CElementInList* e : doc->parts.Slots())
      if (e && e->IsPart()) out.push_back(static_cast<CPart*>(e));
    return out;
  }
  int PartCount() const { return static_cast<int>(Parts().size()); }
  CPart* LastPart() const {
    const std::vector<CPart*> all = Parts();
    return all.empty() ? nullptr : all.back();
  }
  CPart* Named(const std::string& name) const {
    for (CPart* p : Parts())
      if (p->GetRefName() == name) return p;
    return nullptr;
  }
  // A click on the middle of the part's symbol, with nothing else picked.
  void Pick(CPart* part) {
    ASSERT_NE(part, nullptr);
    const CRect box = view->ToDevice(part->GetSymbolBounds());
    const QPoint middle((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, middle);
    QApplication::processEvents();
  }
  void Command(int id) {
    emit frame->commandRequested(id);
    QApplication::processEvents();
  }
  // A paste follows the pointer until a click drops it.
  void PasteAt(CPoint at) {
    Command(kPaste);
    const QPoint point = Device(at);
    MoveTo(point);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    QApplication::processEvents();
  }
  // The circuit text with its nets rebuilt (a turned part's new pin vertices join their nets
  // then), each segment's ends in order and its lines in order: the vertices of a part's pins are
  // written in the order they were last made, which a read or a turn changes.
  std::string Text() {
    const std::vector<Variant> wiring{I2(0), I2(1), I2(0)};
    ctrl->InvokeByName("GenWireList", wiring);
    std::vector<std::string> lines;
    std::istringstream in(PackagesBeforeDevices(doc->WriteCircuitText()));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // A segment's two ends in one order: a segment put back by Undo may run the other way.
    static const std::regex pair(
        R"(\(pointpair \(point (-?\d+) (-?\d+)\) \(point (-?\d+) (-?\d+)\)\))");
    for (std::string& line : lines) {
      std::string out;
      auto from = line.cbegin();
      for (std::sregex_iterator it(line.begin(), line.end(), pair), end; it != end; ++it) {
        const std::smatch& m = *it;
        std::pair<long, long> a{std::stol(m[1]), std::stol(m[2])},
            b{std::stol(m[3]), std::stol(m[4])};
        if (b < a) std::swap(a, b);
        out.append(from, m[0].first);
        out += "(pointpair (point " + std::to_string(a.first) + " " + std::to_string(a.second) +
               ") (point " + std::to_string(b.first) + " " + std::to_string(b.second) + "))";
        from = m[0].second;
      }
      out.append(from, line.cend());
      line = out;
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
  }
  // The wiring and deck body as the host asks for them.
  std::string Body() {
    const std::vector<Variant> wiring{I2(0), I2(1), I2(0)};
    ctrl->InvokeByName("GenWireList", wiring);
    const std::vector<Variant> flags{I2(1), I2(0), I2(0), I2(1), I2(0), I2(0), I2(0)};
    const auto r = ctrl->InvokeByName("GetDeckBody", flags);
    EXPECT_TRUE(r.ok()) << r.description;
    return r.value.type() == platform::automation::VarType::Text ? r.value.text() : std::string();
  }

  int Count(const CMyObArray& list) const {
    int n = 0;
    for (CElementInList* e : list.Slots()) n += e != nullptr;
    return n;
  }
  // A press, a drag in steps and a release of the left button, in logical units.
  void Drag(CPoint from, CPoint to, Qt::KeyboardModifiers keys = {}) {
    const QPoint a = Device(from), b = Device(to);
    MoveTo(a);
    QTest::mousePress(view->viewport(), Qt::LeftButton, keys, a);
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(view->viewport(), a + (b - a) * i / 4);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, keys, b);
    QApplication::processEvents();
  }
  // A source, a resistor and a capacitor in a loop, grounded.
  std::vector<CPart*> WiredLoop() {
    CPart* v = Place("Voltage_Source", {480, 480});
    CPart* r = Place("Resistor_generic", {1200, 480});
    CPart* c = Place("Capacitor_generic", {1200, 1200});
    CPart* g = Place("Ground", {480, 1440});
    if (!v || !r || !c || !g) return {};
    testing::JoinPins(*doc, v, 0, r, 0);
    testing::JoinPins(*doc, r, 1, c, 0);
    testing::JoinPins(*doc, c, 1, v, 1);
    testing::JoinPins(*doc, v, 1, g, 0);
    return {v, r, c, g};
  }
  // What the circuit was before everything in it was copied and pasted, its copy then
  // following the pointer: its deck body, its circuit text and the undo stack's depth.
  struct BeforePaste {
    std::string body, text;
    std::size_t steps;
  };
  BeforePaste CopyAllAndPaste() {
    Command(40047);  // Select All
    Command(kCopy);
    BeforePaste before{Body(), Text(), doc->m_undoStack.size()};
    Command(kPaste);
    return before;
  }
  CCircuitView::CommandState State(int id) {
    CCircuitView::CommandState state;
    view->UpdateCommand(id, state);
    return state;
  }

  // The model conflict questions, recorded; unanswered, each keeps the held model.
  testing::ScriptedModelDialogs modelDialogs;
  Cskemora_testCtrl* ctrl = nullptr;
  CChildFrame* frame = nullptr;
  CCircuitView* view = nullptr;
};

// ---- Every starter part through the edit commands ---------------------------------------------

class EveryStarterPart : public OutsideEdits, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryStarterPart, KeepsItsTextThroughRoundTripTurnsMirrorsCutPasteUndoAndRedo) {
  const std::string device = GetParam();
  const CPoint at{960, 960};
  CPart* part = Place(device, at);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->m_parttitle, device);
  const std::string name = part->GetRefName();
  // The wiring the deck asks for is part of what is saved.
  const std::string body = Body();
  const std::string saved = doc->WriteCircuitText();
  std::string placed = Text();
  // The ground, the probes, the markers, the output ports, the buses and the oscilloscope, which
  // only reads its channels, write no line of their own.
  const bool writesLine = device != "Ground" && device != "Oscilloscope" && !part->IsBus() &&
                          !part->GetBehavior()->IsProbe() && !part->IsMarker() &&
                          !part->IsOutputPort();
  if (writesLine) {
    EXPECT_NE(body.find(part->GetSpiceName()), std::string::npos) << body;
  }

  // Saved and read back.
  ASSERT_TRUE(doc->BuildFromText(saved)) << saved;
  EXPECT_TRUE(SameText(doc->WriteCircuitText(), saved)) << "written again";
  EXPECT_TRUE(modelDialogs.asked.empty()) << modelDialogs.asked.front();
  EXPECT_TRUE(SameText(Text(), placed));
  EXPECT_TRUE(SameText(Body(), body));
  ASSERT_EQ(PartCount(), 1);
  part = LastPart();
  EXPECT_EQ(part->GetRefName(), name);
  // The circuit read comes into sight: one larger than the view (the memory's tall symbol
  // beside the title box) is shown whole at a smaller zoom, which its text then holds.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  const auto unzoomed = [](const std::string& text) {
    static const std::regex zoom(R"(\(property zoomfactor \(value \(prop strValue +[0-9.]+\))");
    return std::regex_replace(text, zoom, "(property zoomfactor (value (prop strValue ?)");
  };
  EXPECT_TRUE(SameText(unzoomed(Text()), unzoomed(placed))) << "in sight";
  placed = Text();

  struct Turn {
    int command;
    int times;
  } turns[] = {
      {kRotateCW, 4}, {kRotateCCW, 4}, {kRotate180, 2}, {kFlipHorizontal, 2}, {kFlipVertical, 2}};
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.command);
    Pick(part);
    Command(t.command);
    const std::string once = Text();
    EXPECT_NE(once, placed) << "the command changed nothing";
    for (int i = 1; i < t.times; ++i) Command(t.command);
    EXPECT_TRUE(SameText(Text(), placed));
    for (int i = 1; i < t.times; ++i) Command(kUndo);
    EXPECT_TRUE(SameText(Text(), once));
    Command(kUndo);
    EXPECT_TRUE(SameText(Text(), placed));
    Command(kRedo);
    EXPECT_TRUE(SameText(Text(), once));
    for (int i = 1; i < t.times; ++i) Command(kRedo);
    EXPECT_TRUE(SameText(Text(), placed));
    part = LastPart();
  }

  // Cut and pasted back where it was.
  // Each subcircuit definition the deck writes, once.
  const auto definitions = [this] {
    const std::string deck = Body();
    int n = 0;
    for (std::size_t at = deck.find(".SubCkt "); at != std::string::npos;
         at = deck.find(".SubCkt ", at + 1))
      ++n;
    return n;
  };
  const int defined = definitions();
  Pick(part);
  Command(kCut);
  EXPECT_EQ(PartCount(), 0);
  const std::string empty = Text();
  PasteAt(at);
  EXPECT_EQ(definitions(), defined) << "after the paste";
  ASSERT_EQ(PartCount(), 1);
  part = LastPart();
  EXPECT_EQ(part->m_parttitle, device);
  EXPECT_EQ(part->GetRefName(), name);
  Command(kUndo);
  EXPECT_TRUE(SameText(Text(), empty));
  Command(kUndo);
  EXPECT_TRUE(SameText(Text(), placed));
  EXPECT_EQ(definitions(), defined) << "after the undos";
  EXPECT_TRUE(modelDialogs.asked.empty()) << modelDialogs.asked.front();
  Command(kRedo);
  EXPECT_TRUE(SameText(Text(), empty));
  Command(kUndo);
  EXPECT_TRUE(SameText(Text(), placed));
  EXPECT_TRUE(SameText(Body(), body));
}

TEST_P(EveryStarterPart, TwoWiredPinToPinAndACopyOfThemAreReadBackAsWritten) {
  const std::string device = GetParam();
  CPart* a = Place(device, {960, 960});
  CPart* b = Place(device, {2400, 960});
  ASSERT_TRUE(a && b);
  for (int i = 0; a->GetExtPin(i); ++i) testing::JoinPins(*doc, a, i, b, i);
  const std::string body = Body();
  const std::string saved = doc->WriteCircuitText();
  ASSERT_TRUE(doc->BuildFromText(saved));
  EXPECT_TRUE(SameText(doc->WriteCircuitText(), saved)) << "written again";
  EXPECT_TRUE(SameText(Body(), body));
  // The pair copied beside itself: four parts on two sets of nets.
  Command(40047);  // Select All
  Command(kCopy);
  PasteAt({960, 2400});
  EXPECT_EQ(PartCount(), 4);
  const std::string four = Body();
  const std::string pasted = doc->WriteCircuitText();
  ASSERT_TRUE(doc->BuildFromText(pasted));
  EXPECT_TRUE(SameText(doc->WriteCircuitText(), pasted)) << "written again after the paste";
  EXPECT_TRUE(SameText(Body(), four));
  EXPECT_TRUE(modelDialogs.asked.empty()) << modelDialogs.asked.front();
}

// ---- A port's value ---------------------------------------------------------------------------

// A double click opens the input port's form; the fields typed, then OK. The value the form
// offered comes back.
std::string FillInputPortForm(CCircuitView* view, CPart* part, const std::string& value,
                              const std::string& bits) {
  std::string offered;
  bool shown = false;
  platform::testing::WhenModalUp("Input port properties", [&](QWidget& w) {
    auto& d = static_cast<QDialog&>(w);
    shown = true;
    auto* valueEdit = d.findChild<QLineEdit*>("edit2372");
    auto* bitsEdit = d.findChild<QLineEdit*>("edit2615");
    ASSERT_TRUE(valueEdit && bitsEdit);
    offered = valueEdit->text().toStdString();
    if (value.empty()) {
      d.reject();
      return;
    }
    valueEdit->setText(QString::fromStdString(value));
    bitsEdit->setText(QString::fromStdString(bits));
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  const CRect box = view->ToDevice(part->GetSymbolBounds());
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                     QPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
  QApplication::processEvents();
  EXPECT_TRUE(shown);
  return offered;
}

// With the port forms the program installs at its start-up.
class PortForms : public OutsideEdits {
 protected:
  void SetUp() override {
    OutsideEdits::SetUp();
    previous = SetLogicDialogs(&dialogs);
  }
  void TearDown() override {
    SetLogicDialogs(previous);
    OutsideEdits::TearDown();
  }
  QtLogicDialogs dialogs;
  LogicDialogs* previous = nullptr;
};

TEST_F(PortForms, AnInputPortsValueSetInItsFormIsSavedAndReadBackWithItsSourceModel) {
  CPart* port = Place("Input", {960, 960});
  ASSERT_NE(port, nullptr);
  FillInputPortForm(view, port, "1", "1");
  // The bit after the source's start.
  const std::string steps = "input = 0 1 ";
  const std::string body = Body();
  ASSERT_NE(body.find(".model In1_model digital_source  " + steps), std::string::npos) << body;
  const std::string saved = doc->WriteCircuitText();
  ASSERT_TRUE(doc->BuildFromText(saved)) << saved;
  EXPECT_TRUE(SameText(doc->WriteCircuitText(), saved)) << "written again";
  EXPECT_TRUE(SameText(Body(), body));
  EXPECT_TRUE(modelDialogs.asked.empty()) << modelDialogs.asked.front();
  port = LastPart();
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(FillInputPortForm(view, port, "", ""), "1");

  // A copy drives from a model of its own: its value changes nothing of the first port's.
  Pick(port);
  Command(kCopy);
  PasteAt({960, 2400});
  ASSERT_EQ(PartCount(), 2);
  CPart* copy = LastPart();
  ASSERT_NE(copy->GetRefName(), "In1");
  EXPECT_EQ(FillInputPortForm(view, copy, "0", "1"), "1");
  const std::string both = Body();
  EXPECT_NE(both.find(".model In1_model digital_source  " + steps), std::string::npos) << both;
  EXPECT_NE(both.find(".model " + copy->GetRefName() + "_model digital_source  input = 0 0 "),
            std::string::npos)
      << both;
  EXPECT_TRUE(modelDialogs.asked.empty()) << modelDialogs.asked.front();
}

TEST_F(PortForms, AnInputPortWidenedInItsFormDrivesTheWireAtItsPinWithEveryBitAtOnce) {
  CPart* in = Place("Input", {960, 960});
  CPart* out = Place("Output_Port", {2400, 960});
  ASSERT_TRUE(in && out);
  testing::JoinPins(*doc, in, 0, out, 0);
  FillInputPortForm(view, in, "5", "4");
  // Each bit on its own net, as the circuit read back has them.
  const std::string widened = Body();
  EXPECT_NE(widened.find("AIn1 1  2  3  4  In1_model"), std::string::npos) << widened;
  // The logic run carries the value across.
  const auto runAndRead = [this] {
    doc->SetDigitalMode();
    doc->ResetDigitalSimulation(0);
    doc->AdvanceTime();
    auto* read = dynamic_cast<TOutPort*>(doc->FindPartByRefName("Out1"));
    return read ? read->Model()->readValue : -2;
  };
  EXPECT_EQ(runAndRead(), 5);
  ASSERT_TRUE(doc->BuildFromText(doc->WriteCircuitText()));
  EXPECT_TRUE(SameText(Body(), widened));
  EXPECT_EQ(runAndRead(), 5);
}

// ---- Several parts at once ------------------------------------------------------------------

TEST_F(OutsideEdits, ABandOverAWiredLoopMovesDeletesAndComesBackKeepingItsNets) {
  ASSERT_EQ(WiredLoop().size(), 4u);
  const std::string body = Body();
  const std::string drawn = Text();
  // A band from an empty corner over all four parts picks them.
  Drag({96, 96}, {2200, 1900});
  EXPECT_EQ(Count(doc->m_dirtyParts), 4);

  // Dragged by one of them, the loop moves whole: other places, the same deck.
  CPart* r = Named("R1");
  ASSERT_NE(r, nullptr);
  const CRect box = r->GetSymbolBounds();
  const CPoint grab{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  Drag(grab, {grab.x + 192, grab.y + 96});
  const std::string moved = Text();
  EXPECT_NE(moved, drawn);
  EXPECT_TRUE(SameText(Body(), body));

  // Picked again where they went; the turn commands turn one picked part only.
  Drag({96, 96}, {2400, 2000});
  EXPECT_EQ(Count(doc->m_dirtyParts), 4);
  EXPECT_FALSE(State(kRotateCW).enabled);
  EXPECT_TRUE(State(kDelete).enabled);

  Command(kDelete);
  EXPECT_EQ(PartCount(), 0);
  Command(kUndo);
  EXPECT_TRUE(SameText(Text(), moved));
  EXPECT_TRUE(SameText(Body(), body));
  Command(kRedo);
  EXPECT_EQ(PartCount(), 0);
  Command(kUndo);
  Command(kUndo);  // the move
  EXPECT_TRUE(SameText(Text(), drawn));
  EXPECT_TRUE(SameText(Body(), body));
  Command(kRedo);
  EXPECT_TRUE(SameText(Text(), moved));
}

TEST_F(OutsideEdits, TwentyEditsUndoneStepByStepAndRedoneEndWhereEachBegan) {
  std::vector<std::string> states{Text()};
  const char* devices[] = {"Resistor_generic", "Capacitor_generic", "Inductor", "diode", "BJT_npn"};
  std::vector<CPart*> placed;
  for (int i = 0; i < 5; ++i) {
    placed.push_back(Place(devices[i], {480 + 480 * i, 480}));
    ASSERT_NE(placed.back(), nullptr) << devices[i];
    states.push_back(Text());
  }
  const int commands[] = {kRotateCW, kFlipHorizontal, kRotate180};
  for (int command : commands)
    for (int i = 0; i < 5; ++i) {
      Pick(Named(placed[i]->GetRefName()) ? placed[i] : nullptr);
      Command(command);
      states.push_back(Text());
    }
  ASSERT_EQ(states.size(), 21u);
  for (std::size_t i = 1; i < states.size(); ++i)
    EXPECT_NE(states[i], states[i - 1]) << "step " << i << " changed nothing";
  for (int i = 20; i > 0; --i) {
    Command(kUndo);
    EXPECT_TRUE(SameText(Text(), states[i - 1])) << "undo to step " << i - 1;
  }
  EXPECT_EQ(PartCount(), 0);
  for (int i = 1; i <= 20; ++i) {
    Command(kRedo);
    EXPECT_TRUE(SameText(Text(), states[i])) << "redo to step " << i;
  }
}

TEST_F(OutsideEdits, ALoopCopiedFromOneSchematicPastesIntoAnotherWithItsValuesAndNets) {
  ASSERT_EQ(WiredLoop().size(), 4u);
  Named("R1")->GetBehavior()->SetValueText("4k7");
  const std::string body = Body();
  Command(40047);  // Select All
  Command(kCopy);

  Second second;
  ASSERT_NO_FATAL_FAILURE(OpenSecond(second));
  Cskemora_testCtrl* other = second.ctrl;
  CCircuitView* otherView = second.view;
  CCktDoc* otherDoc = second.doc;
  otherView->SetZoom(0.5);
  otherView->ScrollToPosition(0, 0);

  emit other->GetFrame()->commandRequested(kPaste);
  const QPoint drop = otherView->OnPrepareDC().ToDevice(CPoint{1200, 960});
  QTest::mouseMove(otherView->viewport(), drop + QPoint(5, 5));
  QTest::mouseMove(otherView->viewport(), drop);
  QTest::mouseClick(otherView->viewport(), Qt::LeftButton, {}, drop);
  QApplication::processEvents();

  std::vector<std::string> names;
  for (CElementInList* e : otherDoc->parts.Slots())
    if (e && e->IsPart()) {
      auto* p = static_cast<CPart*>(e);
      names.push_back(p->GetRefName() + "=" + p->GetBehavior()->GetValueText());
    }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"C1=1u", "GND=", "R1=4k7", "V1="}));
  const std::vector<Variant> wiring{I2(0), I2(1), I2(0)};
  other->InvokeByName("GenWireList", wiring);
  const std::vector<Variant> flags{I2(1), I2(0), I2(0), I2(1), I2(0), I2(0), I2(0)};
  const auto r = other->InvokeByName("GetDeckBody", flags);
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(SameText(r.value.text(), body));
  // The first schematic is as it was.
  EXPECT_EQ(PartCount(), 4);
  EXPECT_TRUE(SameText(Body(), body));
  Context().currentDocument = nullptr;
}

// Pasted and dropped by a click where the pointer already was: no move came between.
TEST_F(OutsideEdits, ALoopPastedAndDroppedWithoutAMoveIsOneStepForUndo) {
  ASSERT_EQ(WiredLoop().size(), 4u);
  const auto [body, drawn, steps] = CopyAllAndPaste();
  const QPoint drop = Device({3000, 960});
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, drop);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, drop);
  QApplication::processEvents();
  ASSERT_EQ(PartCount(), 8);
  const std::string pasted = Text();
  EXPECT_EQ(doc->m_undoStack.size(), steps + 1);
  EXPECT_EQ(State(kUndo).text, "Undo Paste\tCtrl+Z");
  Command(kUndo);
  EXPECT_EQ(PartCount(), 4);
  EXPECT_TRUE(SameText(Text(), drawn));
  EXPECT_TRUE(SameText(Body(), body));
  Command(kRedo);
  EXPECT_TRUE(SameText(Text(), pasted));
  Command(kUndo);
  EXPECT_TRUE(SameText(Text(), drawn));
}

TEST_F(OutsideEdits, AnUndoWhileAPasteFollowsThePointerTakesItAwayAndTheClickDropsNothing) {
  ASSERT_EQ(WiredLoop().size(), 4u);
  const auto [body, drawn, steps] = CopyAllAndPaste();
  MoveTo(Device({3000, 960}));
  MoveTo(Device({3100, 1060}));
  ASSERT_EQ(PartCount(), 8);
  EXPECT_TRUE(State(kUndo).enabled);
  Command(kUndo);
  EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditIdle);
  EXPECT_EQ(PartCount(), 4);
  const QPoint click = Device({3200, 1160});
  MoveTo(click);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, click);
  QApplication::processEvents();
  EXPECT_EQ(PartCount(), 4);
  EXPECT_EQ(doc->m_undoStack.size(), steps);
  EXPECT_TRUE(SameText(Body(), body));
  EXPECT_TRUE(SameText(Text(), drawn));
}

// Drawn with the wire tool: a click on a pin, a corner, and a double click on the other pin.
TEST_F(OutsideEdits, AWireDrawnByClicksJoinsTwoPartsThroughMoveUndoRedoAndARead) {
  CPart* a = Place("Resistor_generic", {960, 960});
  CPart* b = Place("Resistor_generic", {1920, 1920});
  ASSERT_TRUE(a && b);
  const std::string apart = Body();
  const std::string drawn = Text();
  Command(40217);  // the wire tool
  for (CPoint at : {CPoint{1152, 960}, CPoint{1920, 960}}) {
    const QPoint p = Device(at);
    MoveTo(p);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, p);
  }
  const QPoint end = Device({1920, 1920});
  MoveTo(end);
  const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(end), QPointF(view->viewport()->mapToGlobal(end)),
                      Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  send(QEvent::MouseButtonDblClick, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  QApplication::processEvents();
  Command(40000);  // the arrow
  EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditIdle);
  const std::string body = Body();
  EXPECT_NE(body.find("\r\nR1 1  2  1k "), std::string::npos) << body;
  EXPECT_NE(body.find("\r\nR2 2  "), std::string::npos) << body;  // on R1's second node
  const std::string wired = Text();

  // The second resistor dragged away keeps its wire; Undo and Redo go back and forth.
  const CRect box = b->GetSymbolBounds();
  const CPoint grab{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  Drag(grab, {grab.x + 480, grab.y + 480});
  const std::string moved = Text();
  EXPECT_NE(moved, wired);
  EXPECT_TRUE(SameText(Body(), body));
  Command(kUndo);
  EXPECT_TRUE(SameText(Text(), wired));
  Command(kUndo);
  EXPECT_TRUE(SameText(Text(), drawn));
  EXPECT_TRUE(SameText(Body(), apart));
  Command(kRedo);
  EXPECT_TRUE(SameText(Text(), wired));
  Command(kRedo);
  EXPECT_TRUE(SameText(Text(), moved));
  EXPECT_TRUE(SameText(Body(), body));

  const std::string saved = doc->WriteCircuitText();
  ASSERT_TRUE(doc->BuildFromText(saved));
  EXPECT_TRUE(SameText(doc->WriteCircuitText(), saved));
  EXPECT_TRUE(SameText(Body(), body));
}

TEST_F(OutsideEdits, APartRenamedByTheHostIsFoundUnderItsNewNameForTheNextRename) {
  CPart* r = Place("Resistor_generic", {960, 960});
  ASSERT_TRUE(r && Place("Resistor_generic", {1920, 960}));
  const auto rename = [this](const char* from, const char* to) {
    const std::vector<Variant> args{Variant(std::string(from)), Variant(std::string(to))};
    EXPECT_TRUE(ctrl->InvokeByName("RenamePart", args).ok());
  };
  Messages().Clear();
  rename("R1", "R5");
  rename("r5", "R6");
  EXPECT_EQ(r->GetRefName(), "R6");
  EXPECT_EQ(doc->FindPartByRefName("R6"), r);
  EXPECT_EQ(doc->FindPartByRefName("R1"), nullptr);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  // Another part's name is refused with the reason.
  rename("R6", "R2");
  EXPECT_EQ(r->GetRefName(), "R6");
  EXPECT_TRUE(Messages().Contains("Rename part failed.  Part with name 'R2' already exists."));
  EXPECT_NE(Body().find("\r\nR6 1  2  1k "), std::string::npos) << Body();
}

TEST_F(OutsideEdits, ARenamedSourceTakesItsModelNameFromItsNewNameThroughASavedCircuit) {
  const struct {
    const char* device;
    const char* name;
  } cases[] = {{"Clock", "Tick"},
               {"Input", "Data"},
               {"Keypad", "Keys"},
               {"Toggle Switch", "Lever"},
               {"DIP Switch", "Bank"}};
  // The sources of the logic simulator: in an analog circuit the clock would take its analog
  // form, which has no source model of its own.
  doc->SetDigitalMode();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    CPart* part = Place(c.device, {960, 960});
    ASSERT_NE(part, nullptr);
    const std::string old = part->GetRefName();
    ASSERT_NE(Body().find(".model " + old + "_model "), std::string::npos) << Body();
    const std::vector<Variant> args{Variant(old), Variant(std::string(c.name))};
    EXPECT_TRUE(ctrl->InvokeByName("RenamePart", args).ok());
    const std::string model = std::string(c.name) + "_model";
    const std::string body = Body();
    EXPECT_NE(body.find(" " + model + "\r\n"), std::string::npos) << body;
    EXPECT_NE(body.find(".model " + model + " "), std::string::npos) << body;
    EXPECT_EQ(body.find(old + "_model"), std::string::npos) << body;
    const std::string saved = doc->WriteCircuitText();
    EXPECT_EQ(saved.find(old + "_model"), std::string::npos);
    ASSERT_TRUE(doc->BuildFromText(saved));
    EXPECT_TRUE(SameText(Body(), body));
    EXPECT_TRUE(modelDialogs.asked.empty()) << modelDialogs.asked.front();
    Command(40047);  // Select All
    Command(kDelete);
  }
}

TEST_F(OutsideEdits, ADeletedPartTakesTheModelOnlyItUsedAlongAndUndoBringsItBack) {
  // Two of the device; the first deleted. A source's model is its own and goes with it, so
  // that its name is free for the other one renamed; a model both parts use stays.
  const struct {
    const char* device;
    bool shared;
  } cases[] = {{"Input", false}, {"resistor (temperature dependent)", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    ASSERT_TRUE(Place(c.device, {960, 960}) && Place(c.device, {2880, 960}));
    Body();  // the deck gives each source its model
    const std::vector<CPart*> placed = Parts();
    ASSERT_EQ(placed.size(), 2u);
    const std::string name = placed[0]->GetRefName(), other = placed[1]->GetRefName();
    const CPrimitiveModel* model = placed[0]->GetBehavior()->GetProcessModel();
    ASSERT_NE(model, nullptr);
    const std::string modelName = model->GetTitle();
    ASSERT_NE(doc->FindPrimitiveModel(modelName), nullptr);
    EXPECT_EQ(platform::IEquals(modelName, "rtemp"), c.shared) << modelName;
    const auto deckHasIt = [&] {
      return Body().find(".model " + modelName + " ") != std::string::npos;
    };

    Pick(placed[0]);
    Command(kDelete);
    ASSERT_EQ(Named(name), nullptr);
    ASSERT_NE(Named(other), nullptr) << "only the picked part goes";
    EXPECT_EQ(doc->FindPrimitiveModel(modelName) != nullptr, c.shared) << modelName;
    EXPECT_EQ(deckHasIt(), c.shared);
    Command(kUndo);
    ASSERT_NE(Named(name), nullptr);
    EXPECT_NE(doc->FindPrimitiveModel(modelName), nullptr) << "the part put back has its model";
    EXPECT_TRUE(deckHasIt()) << Body();
    Command(kRedo);
    ASSERT_EQ(Named(name), nullptr);
    EXPECT_EQ(doc->FindPrimitiveModel(modelName) != nullptr, c.shared);

    if (!c.shared) {
      // The other source renamed to the deleted one's name: no model of that name is in the
      // way, and the renamed source's model takes it.
      const std::vector<Variant> args{Variant(other), Variant(name)};
      EXPECT_TRUE(ctrl->InvokeByName("RenamePart", args).ok());
      EXPECT_TRUE(modelDialogs.asked.empty()) << modelDialogs.asked.front();
      const std::string body = Body();
      EXPECT_TRUE(deckHasIt()) << body;
      EXPECT_EQ(body.find(other + "_model"), std::string::npos) << body;
    }
    modelDialogs.asked.clear();
    Command(40047);  // Select All
    Command(kDelete);
  }
}

TEST_F(OutsideEdits, AHostRenameToAnEmptyOrIllegalNameIsRefusedWithItsReason) {
  ASSERT_TRUE(Place("Resistor_generic", {960, 960}) && Place("Resistor_generic", {1920, 960}));
  const struct Case {
    const char* name;
    const char* message;
  } cases[] = {
      {"", "Illegal name.  Need at least one character"},
      {"R 7", "Illegal name.  Numbers, Letters, $ and _ are OK."},
      {"R\xC2\xB5\xC3\xA4", "Illegal name.  Numbers, Letters, $ and _ are OK."},
      {"R1;x", "Illegal name.  Numbers, Letters, $ and _ are OK."},
      {"r2", "Rename part failed.  Part with name 'r2' already exists."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Messages().Clear();
    const std::vector<Variant> args{Variant(std::string("R1")), Variant(std::string(k.name))};
    EXPECT_TRUE(ctrl->InvokeByName("RenamePart", args).ok());
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{k.message});
    EXPECT_NE(Named("R1"), nullptr);
    const std::string body = Body();
    EXPECT_NE(body.find("\r\nR1 1  2  1k "), std::string::npos) << body;
    EXPECT_NE(body.find("\r\nR2 3  4  1k "), std::string::npos) << body;
  }
  // A name of letters, digits, "$" and "_" is taken.
  Messages().Clear();
  const std::vector<Variant> args{Variant(std::string("R1")), Variant(std::string("R_$1"))};
  EXPECT_TRUE(ctrl->InvokeByName("RenamePart", args).ok());
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_NE(Body().find("\r\nR_$1 1  2  1k "), std::string::npos) << Body();
}

TEST_F(OutsideEdits, TheEditsOfACircuitAreNotUndoneInTheCircuitReadInItsPlace) {
  ASSERT_TRUE(Place("Resistor_generic", {960, 960}) && Place("Capacitor_generic", {1920, 960}));
  const std::string saved = doc->WriteCircuitText();
  Pick(Named("C1"));
  Command(kDelete);
  ASSERT_EQ(PartCount(), 1);
  // The saved circuit read by the host in place of the one edited.
  const std::vector<Variant> args{Variant(saved)};
  ASSERT_TRUE(ctrl->InvokeByName("BuildFromText", args).ok());
  ASSERT_EQ(PartCount(), 2);
  // Shown (and fitted to the view, which sets its zoom) before the edits are tried.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  const std::string read = Text();
  EXPECT_FALSE(State(kUndo).enabled);
  EXPECT_FALSE(State(kRedo).enabled);
  for (int i = 0; i < 3; ++i) Command(kUndo);
  EXPECT_TRUE(SameText(Text(), read));
  Command(kRedo);
  EXPECT_TRUE(SameText(Text(), read));
  // Its own edits undo as ever.
  Pick(Named("R1"));
  Command(kDelete);
  EXPECT_EQ(Named("R1"), nullptr);
  Command(kUndo);
  EXPECT_TRUE(SameText(Text(), read));
  // A text that does not read leaves the circuit and its history as they were.
  Messages().Clear();
  const std::vector<Variant> broken{Variant(std::string("(cktDoc (part"))};
  ctrl->InvokeByName("BuildFromText", broken);
  EXPECT_TRUE(Messages().Contains("Couldn't build schematic."));
  EXPECT_TRUE(State(kRedo).enabled);
  Command(kRedo);
  EXPECT_EQ(Named("R1"), nullptr);
}

TEST_F(OutsideEdits, TwoOfAPartWiredAndReadBackAreEachOnTheirOwnNets) {
  CPart* r1 = Place("Resistor_generic", {960, 960});
  CPart* g1 = Place("Ground", {480, 1440});
  CPart* r2 = Place("Resistor_generic", {1920, 960});
  CPart* g2 = Place("Ground", {1920, 1440});
  ASSERT_TRUE(r1 && g1 && r2 && g2);
  testing::JoinPins(*doc, r1, 1, g1, 0);
  testing::JoinPins(*doc, r2, 1, g2, 0);
  const std::string body = Body();
  const std::string saved = doc->WriteCircuitText();
  ASSERT_TRUE(doc->BuildFromText(saved));
  // Read, not rebuilt: each wire holds the model pins of its own parts.
  EXPECT_TRUE(SameText(doc->WriteCircuitText(), saved));
  int pins = 0;
  for (CElementInList* e : doc->wires.Slots()) {
    auto* wire = dynamic_cast<CWire*>(e);
    if (!wire) continue;
    std::vector<const CPart*> onWire;
    for (const CIntPin* pin : wire->GetIntPins())
      if (pin) onWire.push_back(pin->GetPart());
    for (const CBehPin* pin : wire->GetModelPins()) {
      ASSERT_NE(pin->owner, nullptr);
      const CPart* part = pin->owner->GetPart();
      EXPECT_NE(std::find(onWire.begin(), onWire.end(), part), onWire.end())
          << wire->GetName() << ": " << pin->name << " of " << (part ? part->GetRefName() : "?");
      EXPECT_EQ(pin->GetWire(), wire) << pin->name << " of " << (part ? part->GetRefName() : "?");
      ++pins;
    }
  }
  EXPECT_EQ(pins, 6);
  EXPECT_TRUE(SameText(Body(), body));
}

TEST_F(OutsideEdits, AHostRenameOfANodeToNoNameIsRefusedAndTheDeckKeepsItsNodes) {
  ASSERT_EQ(WiredLoop().size(), 4u);
  const std::string body = Body();
  Messages().Clear();
  const std::vector<Variant> args{Variant(std::string("1")), Variant(std::string())};
  EXPECT_TRUE(ctrl->InvokeByName("RenameNode", args).ok());
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Rename node failed.  Node '1' needs a name."});
  EXPECT_TRUE(SameText(Body(), body));
  // A name the deck cannot hold as typed is written in its safe form.
  const std::vector<Variant> spaced{Variant(std::string("1")), Variant(std::string("n 1"))};
  EXPECT_TRUE(ctrl->InvokeByName("RenameNode", spaced).ok());
  const std::string renamed = Body();
  EXPECT_NE(renamed.find("\r\nV1 n_1  0  5"), std::string::npos) << renamed;
  EXPECT_NE(renamed.find("\r\nR1 n_1  2  1k "), std::string::npos) << renamed;
}

TEST_F(OutsideEdits, AWiredPartTurnedFourTimesAndMirroredTwiceKeepsItsWiresAndNets) {
  ASSERT_EQ(WiredLoop().size(), 4u);
  const std::string body = Body();
  const std::string drawn = Text();
  for (int command : {kRotateCW, kRotateCCW, kFlipHorizontal, kFlipVertical}) {
    SCOPED_TRACE(command);
    const int times = command == kRotateCW || command == kRotateCCW ? 4 : 2;
    for (int i = 0; i < times; ++i) {
      Pick(Named("R1"));
      Command(command);
    }
    EXPECT_TRUE(SameText(Body(), body));
    EXPECT_TRUE(SameText(Text(), drawn));
  }
}

TEST_F(OutsideEdits, ADiodeCopiedIntoASecondSchematicTakesItsModelAlong) {
  CPart* d = Place("1N4148", {960, 960});
  ASSERT_NE(d, nullptr);
  Pick(d);
  Command(kCopy);
  std::unique_ptr<platform::automation::Control> second = SecondControl();
  ASSERT_NE(second, nullptr);
  auto* other = dynamic_cast<Cskemora_testCtrl*>(second.get());
  ASSERT_NE(other, nullptr);
  auto* otherView = qobject_cast<CCircuitView*>(other->GetFrame()->GetView());
  ASSERT_NE(otherView, nullptr);
  otherView->SetZoom(0.5);
  emit other->GetFrame()->commandRequested(kPaste);
  const QPoint drop = otherView->OnPrepareDC().ToDevice(CPoint{960, 960});
  QTest::mouseMove(otherView->viewport(), drop + QPoint(5, 5));
  QTest::mouseMove(otherView->viewport(), drop);
  QTest::mouseClick(otherView->viewport(), Qt::LeftButton, {}, drop);
  QApplication::processEvents();
  const std::vector<Variant> wiring{I2(0), I2(1), I2(0)};
  other->InvokeByName("GenWireList", wiring);
  const std::vector<Variant> flags{I2(1), I2(0), I2(0), I2(1), I2(0), I2(0), I2(0)};
  const auto r = other->InvokeByName("GetDeckBody", flags);
  ASSERT_TRUE(r.ok());
  const std::string deck = r.value.text();
  EXPECT_NE(deck.find("\r\nD1 1  2 d1n4148 "), std::string::npos) << deck;
  EXPECT_NE(platform::AsciiLower(deck).find(".model d1n4148 d"), std::string::npos) << deck;
  EXPECT_TRUE(SameText(deck, Body()));
  EXPECT_TRUE(modelDialogs.asked.empty()) << modelDialogs.asked.front();
  Context().currentDocument = nullptr;
}

// A circuit text whose part names a symbol of the parts database without holding it (as a text
// written by hand or by another program leaves it), read into a second schematic: the part
// finds its symbol in the database, its pins sit where the symbol puts them, it is drawn, and
// the text written again holds the symbol.
TEST_F(OutsideEdits, APartWhoseSymbolOnlyTheDatabaseHoldsFindsItThere) {
  CPart* r1 = Place("Resistor_generic", {960, 960});
  ASSERT_NE(r1, nullptr);
  ASSERT_EQ(r1->m_symbolname, "RES");
  std::string text = doc->WriteCircuitText();
  const std::string head = "(Symbol (prop title \"RES\")";
  const std::size_t at = text.find(head);
  ASSERT_NE(at, std::string::npos) << text;
  long end = static_cast<long>(at + 1);
  ASSERT_TRUE(common::SkipRestOfList(text, end));
  text.erase(at, static_cast<std::size_t>(end) - at);
  ASSERT_EQ(text.find(head), std::string::npos);

  Second second;
  ASSERT_NO_FATAL_FAILURE(OpenSecond(second));
  Cskemora_testCtrl* other = second.ctrl;
  CCktDoc* otherDoc = second.doc;
  Messages().Clear();
  const std::vector<Variant> args{Variant(text)};
  ASSERT_TRUE(other->InvokeByName("BuildFromText", args).ok());
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  CPart* read = otherDoc->FindPartByRefName("R1");
  ASSERT_NE(read, nullptr);
  CSymbol symbol;
  EXPECT_TRUE(read->LoadSymbol(symbol));
  EXPECT_EQ(symbol.GetTitle(), "RES");
  EXPECT_EQ(symbol.GetPinCount(), 2);
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(read->GetExtPin(i), nullptr);
    EXPECT_EQ(read->GetExtPin(i)->GetLocation(), r1->GetExtPin(i)->GetLocation()) << i;
  }
  EXPECT_EQ(read->GetSymbolBounds(), r1->GetSymbolBounds()) << "drawn as the first";
  EXPECT_NE(otherDoc->WriteCircuitText().find(head), std::string::npos);
  Context().currentDocument = nullptr;
}

// ---- Keys ------------------------------------------------------------------------------------

class Keys : public OutsideEdits {
 protected:
  void SetUp() override {
    OutsideEdits::SetUp();
    window = control->widget()->window();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    view->setFocus();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(view, key, modifiers);
    QApplication::processEvents();
  }
  QWidget* window = nullptr;
};

TEST_F(Keys, EachShortcutTheMenusNameDoesWhatItsCommandDoes) {
  CPart* r = Place("Resistor_generic", {960, 960});
  ASSERT_NE(r, nullptr);
  const std::string before = Text();
  const struct Row {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int command;
  } rows[] = {
      {"Ctrl+R", Qt::Key_R, Qt::ControlModifier, kRotateCW},
      {"Ctrl+Alt+R", Qt::Key_R, Qt::ControlModifier | Qt::AltModifier, kRotateCCW},
      {"Ctrl+Shift+R", Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier, kRotateCCW},
      {"Del", Qt::Key_Delete, {}, kDelete},
      {"Backspace", Qt::Key_Backspace, {}, kDelete},
      {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, kCut},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Pick(Named("R1"));
    Command(row.command);
    const std::string commanded = Text();
    ASSERT_NE(commanded, before);
    Command(kUndo);
    ASSERT_TRUE(SameText(Text(), before));
    Pick(Named("R1"));
    Key(row.key, row.modifiers);
    EXPECT_TRUE(SameText(Text(), commanded));
    // Ctrl+Z takes it back, Ctrl+Y does it again.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(SameText(Text(), before));
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(SameText(Text(), commanded));
    Command(kUndo);
  }
}

TEST_F(Keys, CtrlCAndCtrlVPutACopyWhereTheNextClickDropsIt) {
  ASSERT_NE(Place("Resistor_generic", {960, 960}), nullptr);
  Pick(Named("R1"));
  Key(Qt::Key_C, Qt::ControlModifier);
  Key(Qt::Key_V, Qt::ControlModifier);
  const QPoint drop = Device({1920, 1440});
  MoveTo(drop);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, drop);
  QApplication::processEvents();
  ASSERT_EQ(PartCount(), 2);
  CPart* copy = Named("R2");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetBehavior()->GetValueText(), "1k");
  EXPECT_NE(copy->GetPosition(), Named("R1")->GetPosition());
}

TEST_F(Keys, EscapeEndsAWireWhereItsLastCornerIsAndUndoTakesItAway) {
  CPart* r = Place("Resistor_generic", {960, 960});
  ASSERT_NE(r, nullptr);
  const std::string before = Text();
  const int segments = Count(doc->segments);
  Command(40217);  // the wire tool
  // From the resistor's right pin, a corner below it, then Escape.
  const QPoint pin = Device({1152, 960});
  const QPoint corner = Device({1152, 1344});
  MoveTo(pin);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pin);
  MoveTo(corner);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, corner);
  MoveTo(corner + QPoint(60, 0));
  Key(Qt::Key_Escape);
  EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditIdle);
  EXPECT_GT(Count(doc->segments), segments);
  Command(40000);  // the arrow
  Command(kUndo);
  EXPECT_EQ(Count(doc->segments), segments);
  EXPECT_TRUE(SameText(Text(), before));
}

TEST_F(Keys, EscapeLeavesAFollowingPartToTheNextClickAndUndoTakesItAway) {
  ASSERT_NE(Place("Resistor_generic", {960, 960}), nullptr);
  const std::string before = Text();
  const std::vector<Variant> args{Variant(std::string("Capacitor_generic"))};
  ASSERT_TRUE(ctrl->InvokeByName("ChoosePartByName", args).ok());
  MoveTo(Device({1920, 960}));
  ASSERT_EQ(doc->m_nEditKind, CCircuitView::kEditPlacing);
  Key(Qt::Key_Escape);
  EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditPlacing);
  const QPoint drop = Device({1920, 1440});
  MoveTo(drop);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, drop);
  QApplication::processEvents();
  EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditIdle);
  ASSERT_NE(Named("C1"), nullptr);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Named("C1"), nullptr);
  EXPECT_TRUE(SameText(Text(), before));
}

TEST_F(Keys, EditCommandsSentWhileAPartFollowsThePointerLeaveItToItsClick) {
  ASSERT_NE(Place("Resistor_generic", {960, 960}), nullptr);
  Pick(Named("R1"));
  Command(kCopy);
  Body();
  const std::string before = Text();
  const std::vector<Variant> args{Variant(std::string("Capacitor_generic"))};
  const struct Row {
    const char* name;
    int command;
    int flipx, flipy;
  } rows[] = {
      {"Delete", kDelete, 0, 0},
      {"Cut", kCut, 0, 0},
      {"Paste", kPaste, 0, 0},
      {"Select All", 40047, 0, 0},
      {"Copy", kCopy, 0, 0},
      {"Flip Horizontal", kFlipHorizontal, 1, 0},
      {"Flip Vertical", kFlipVertical, 0, 1},
      {"Rotate 180", kRotate180, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::size_t steps = doc->m_undoStack.size();
    ASSERT_TRUE(ctrl->InvokeByName("ChoosePartByName", args).ok());
    MoveTo(Device({1920, 960}));
    Command(row.command);
    EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditPlacing);
    const QPoint drop = Device({1920, 1440});
    MoveTo(drop);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, drop);
    QApplication::processEvents();
    EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditIdle);
    ASSERT_EQ(PartCount(), 2);
    CPart* c = Named("C1");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_flipx, row.flipx);
    EXPECT_EQ(c->m_flipy, row.flipy);
    EXPECT_NE(Named("R1")->GetPosition(), c->GetPosition());
    const std::string body = Body();
    EXPECT_NE(body.find("\r\nR1 1  2  1k "), std::string::npos) << body;
    EXPECT_NE(body.find("\r\nC1 3  4  1u "), std::string::npos) << body;
    // The drop is one step: one undo leaves the circuit as it was.
    EXPECT_EQ(doc->m_undoStack.size(), steps + 1);
    EXPECT_EQ(doc->m_undoStack.back()->GetName(), "Place");
    Command(kUndo);
    EXPECT_TRUE(SameText(Text(), before));
  }
  // The keys of the commands the placement holds back.
  for (const auto& [key, modifiers] :
       std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{{Qt::Key_Delete, {}},
                                                              {Qt::Key_X, Qt::ControlModifier},
                                                              {Qt::Key_V, Qt::ControlModifier}}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(ctrl->InvokeByName("ChoosePartByName", args).ok());
    MoveTo(Device({1920, 960}));
    Key(key, modifiers);
    EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditPlacing);
    const QPoint drop = Device({1920, 1440});
    MoveTo(drop);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, drop);
    QApplication::processEvents();
    EXPECT_NE(Body().find("\r\nC1 3  4  1u "), std::string::npos) << Body();
    EXPECT_EQ(PartCount(), 2);
    Command(kUndo);
    EXPECT_TRUE(SameText(Text(), before));
  }
}

TEST_F(Keys, SelectAllWhileAPasteFollowsThePointerLeavesTheOtherPartsWhereTheyWere) {
  ASSERT_NE(Place("Resistor_generic", {960, 960}), nullptr);
  ASSERT_NE(Place("Capacitor_generic", {960, 1440}), nullptr);
  Body();
  const std::string before = Text();
  Pick(Named("R1"));
  Command(kCopy);
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Ctrl+A" : "Select All");
    Command(kPaste);
    MoveTo(Device({1920, 960}));
    if (byKey)
      Key(Qt::Key_A, Qt::ControlModifier);
    else
      Command(40047);
    const QPoint drop = Device({1920, 1440});
    MoveTo(drop);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, drop);
    QApplication::processEvents();
    ASSERT_EQ(PartCount(), 3);
    const std::string body = Body();
    EXPECT_NE(body.find("\r\nR2 5  6  1k "), std::string::npos) << body;
    Command(kUndo);
    EXPECT_TRUE(SameText(Text(), before));
  }
  // Idle, the key picks everything.
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Count(doc->m_dirtyParts), 2);
}

TEST_F(Keys, APartChosenWhileAnotherFollowsThePointerTakesItsPlace) {
  ASSERT_NE(Place("Resistor_generic", {960, 960}), nullptr);
  Body();
  const std::string before = Text();
  const std::size_t steps = doc->m_undoStack.size();
  const std::vector<Variant> inductor{Variant(std::string("Inductor"))};
  const std::vector<Variant> capacitor{Variant(std::string("Capacitor_generic"))};
  ASSERT_TRUE(ctrl->InvokeByName("ChoosePartByName", inductor).ok());
  MoveTo(Device({1920, 960}));
  ASSERT_EQ(doc->m_nEditKind, CCircuitView::kEditPlacing);
  ASSERT_TRUE(ctrl->InvokeByName("ChoosePartByName", capacitor).ok());
  const QPoint drop = Device({1920, 1440});
  MoveTo(drop);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, drop);
  QApplication::processEvents();
  EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditIdle);
  std::vector<std::string> names;
  for (CPart* p : Parts()) names.push_back(p->GetRefName());
  EXPECT_EQ(names, (std::vector<std::string>{"R1", "C1"}));
  const std::string body = Body();
  EXPECT_EQ(body.find("\r\nL"), std::string::npos) << body;
  EXPECT_NE(body.find("\r\nC1 3  4  1u "), std::string::npos) << body;
  // The capacitor's placement is the one step the choices left.
  EXPECT_EQ(doc->m_undoStack.size(), steps + 1);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(SameText(Text(), before));
}

TEST_F(Keys, ACircuitReadWhileAPartFollowsThePointerLeavesTheViewReadyForTheNextClick) {
  ASSERT_NE(Place("Resistor_generic", {960, 960}), nullptr);
  const std::string saved = doc->WriteCircuitText();
  const std::vector<Variant> capacitor{Variant(std::string("Capacitor_generic"))};
  ASSERT_TRUE(ctrl->InvokeByName("ChoosePartByName", capacitor).ok());
  MoveTo(Device({1920, 1440}));
  ASSERT_EQ(doc->m_nEditKind, CCircuitView::kEditPlacing);
  const std::vector<Variant> args{Variant(saved)};
  ASSERT_TRUE(ctrl->InvokeByName("BuildFromText", args).ok());
  EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditIdle);
  ASSERT_EQ(PartCount(), 1);
  // The first click picks the part under it and Delete takes it.
  Pick(Named("R1"));
  EXPECT_EQ(Count(doc->m_dirtyParts), 1);
  Key(Qt::Key_Delete);
  EXPECT_EQ(PartCount(), 0);
}

// ---- Odd names and values typed in the resistor's dialog --------------------------------------

class OddInputs : public OutsideEdits {
 protected:
  void SetUp() override {
    OutsideEdits::SetUp();
    previous = Behaviors().primitiveDialogs;
    Behaviors().primitiveDialogs = &dialogs;
  }
  void TearDown() override {
    Behaviors().primitiveDialogs = previous;
    OutsideEdits::TearDown();
  }
  // A double click on the part opens its dialog; the text typed into the field, then OK. A
  // dialog that refused it is then cancelled.
  void TypeInDialog(CPart* part, const char* field, const std::string& text) {
    bool shown = false;
    platform::testing::WhenShown([&](QDialog& d) {
      shown = true;
      auto* edit = d.findChild<QLineEdit*>(field);
      if (edit) {
        edit->selectAll();
        edit->insert(QString::fromStdString(text));
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      }
      if (d.isVisible()) d.reject();
      ASSERT_NE(edit, nullptr) << field;
    });
    const CRect box = view->ToDevice(part->GetSymbolBounds());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                       QPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
    QApplication::processEvents();
    EXPECT_TRUE(shown);
  }
  QtPrimitiveDialogs dialogs;
  PrimitiveDialogs* previous = nullptr;
};

TEST_F(OddInputs, ANameTypedForAResistorIsRefusedWithItsReasonOrTakenAndUndone) {
  CPart* r = Place("Resistor_generic", {960, 960});
  ASSERT_TRUE(r && Place("Capacitor_generic", {1920, 960}));
  const char* kIllegal = "Illegal name.  Numbers, Letters, $ and _ are OK.";
  const struct Case {
    const char* typed;
    const char* name;
    const char* message;  // "" for none
  } cases[] = {
      {"", "R1", "Illegal name.  Need at least one character"},
      {"R 7", "R1", kIllegal},
      {"R\xC2\xB5\xC3\xA4", "R1", kIllegal},
      {"C1", "R1",
       "Part name has been changed to make it unique and to give it the correct prefix for Spice."},
      {"R9", "R9", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    Messages().Clear();
    TypeInDialog(r, "refName", k.typed);
    EXPECT_EQ(r->GetRefName(), k.name);
    EXPECT_EQ(Messages().Texts(),
              *k.message ? std::vector<std::string>{k.message} : std::vector<std::string>{});
    const std::string body = Body();
    EXPECT_NE(body.find(std::string("\r\n") + k.name + " 1  2  1k "), std::string::npos) << body;
    EXPECT_NE(body.find("\r\nC1 3  4  1u "), std::string::npos) << body;
  }
  Command(kUndo);
  EXPECT_EQ(r->GetRefName(), "R1");
}

// A number or a formula of the circuit's parameters typed for the resistor reaches the deck as
// typed and survives a save; anything else is refused with its reason and the value before it
// stays, in the part and in the deck.
TEST_F(OddInputs, AValueTypedForAResistorIsKeptAsTypedOrRefusedWithItsReason) {
  CPart* r = Place("Resistor_generic", {960, 960});
  ASSERT_NE(r, nullptr);
  const std::string notNumber =
      " is not a number such as 1k, 4.7u or 2Meg, nor a formula over the circuit's parameters.";
  const struct Case {
    const char* typed;
    const char* kept;
    std::string message;  // empty for none
  } cases[] = {
      {"1.5k", "1.5k", ""},
      {"-1", "-1", ""},
      {"2*pi", "2*pi", ""},
      {"1k5", "2*pi", "The Resistance \"1k5\" is not a number: write it as 1.5k."},
      {"abc", "2*pi", "The Resistance \"abc\"" + notNumber},
      {"1e400", "2*pi", "The Resistance \"1e400\" is too large a number."},
      {"2*Rload", "2*pi", "The Resistance \"2*Rload\"" + notNumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Messages().Clear();
    TypeInDialog(r, "value", c.typed);
    EXPECT_EQ(Messages().Texts(),
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(r->GetBehavior()->GetValueText(), c.kept);
    // Formulas reach the deck evaluated.
    const std::string value = std::string(c.kept) == "2*pi" ? "6.283185307180e+00" : c.kept;
    const std::string line = "\r\nR1 1  2  " + value + " ";
    EXPECT_NE(Body().find(line), std::string::npos) << Body();
    ASSERT_TRUE(doc->BuildFromText(doc->WriteCircuitText()));
    r = Named("R1");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetBehavior()->GetValueText(), c.kept);
    EXPECT_NE(Body().find(line), std::string::npos) << Body();
  }
}

TEST_F(OddInputs, AValueTypedInTheDialogIsOneStepUndoAndRedoTakeBackAndDoAgain) {
  CPart* r = Place("Resistor_generic", {960, 960});
  ASSERT_TRUE(r && Place("Capacitor_generic", {1920, 960}));
  const std::size_t steps = doc->m_undoStack.size();
  TypeInDialog(r, "value", "4.7k");
  ASSERT_EQ(r->GetBehavior()->GetValueText(), "4.7k");
  ASSERT_EQ(doc->m_undoStack.size(), steps + 1);
  EXPECT_EQ(doc->m_undoStack.back()->GetName(), "Edit Part Properties");
  Command(kUndo);
  EXPECT_EQ(r->GetBehavior()->GetValueText(), "1k");
  EXPECT_NE(Named("C1"), nullptr);
  EXPECT_NE(Body().find("\r\nR1 1  2  1k "), std::string::npos) << Body();
  Command(kRedo);
  EXPECT_EQ(r->GetBehavior()->GetValueText(), "4.7k");
  EXPECT_NE(Body().find("\r\nR1 1  2  4.7k "), std::string::npos) << Body();

  // A name and a value typed at once are one step.
  bool shown = false;
  platform::testing::WhenShown([&](QDialog& d) {
    shown = true;
    auto* name = d.findChild<QLineEdit*>("refName");
    auto* value = d.findChild<QLineEdit*>("value");
    ASSERT_TRUE(name && value);
    name->selectAll();
    name->insert("R9");
    value->selectAll();
    value->insert("2.2k");
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  const CRect box = view->ToDevice(r->GetSymbolBounds());
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                     QPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
  QApplication::processEvents();
  ASSERT_TRUE(shown);
  EXPECT_NE(Body().find("\r\nR9 1  2  2.2k "), std::string::npos) << Body();
  EXPECT_EQ(doc->m_undoStack.size(), steps + 2);
  Command(kUndo);
  EXPECT_NE(Body().find("\r\nR1 1  2  4.7k "), std::string::npos) << Body();
  Command(kRedo);
  EXPECT_NE(Body().find("\r\nR9 1  2  2.2k "), std::string::npos) << Body();

  // A value left as it was records nothing.
  TypeInDialog(r, "value", "2.2k");
  EXPECT_EQ(doc->m_undoStack.size(), steps + 2);
}

INSTANTIATE_TEST_SUITE_P(Starter, EveryStarterPart, ::testing::ValuesIn(StarterDevices()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (char c : info.param)
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
}  // namespace skemora
