// The port parts in the control as shipped: the control made by the module's class factory with
// its own start-up, ports placed by name from the module's part-template cache and clicked by
// QTest on the offscreen view. A port read from an archive of version 100 keeps the built-in
// appearance and takes clicks on its boxes; a clock drives a 74161 whose outputs an output port
// reads, stepped through the dispatch table.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "ControlLogicFixture.h"
#include "PortGateCircuit.h"
#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/CLogicEvent.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ClockModel.h"
#include "skemora/InputParts.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/LoadedParts.h"
#include "skemora/ModelContext.h"
#include "skemora/PortModels.h"
#include "skemora/PortParts.h"
#include "skemora/SevenSegmentModels.h"
#include "skemora/SevenSegmentParts.h"
#include <QImage>
#include <QPainter>
#include "PaintedTexts.h"

namespace skemora {
namespace {

namespace pa = platform::automation;
using platform::testing::Messages;

constexpr pa::DispId kInsertDigitalPortChange = 58;
constexpr pa::DispId kUpdateAllPureDigitalViews = 63;
constexpr int u = kPortGrid;

CRect InGrid(const CRect& r) { return CRect{r.left / u, r.top / u, r.right / u, r.bottom / u}; }

class ControlPortPartsTest : public ControlLogicFixture {
 protected:
  void SetUp() override {
    ControlLogicFixture::SetUp();
    // Room for the parts at one logical unit per unit of the zoom.
    control->widget()->resize(2400, 1800);
    view->SetZoom(1.0);
    view->ScrollToPosition(0, 0);
    ctrl->Advise(&host);
  }
  void TearDown() override {
    ctrl->Unadvise(&host);
    Context().fileVersionRead = ModelContext::kWriteVersion;
    Context().fileVersionWritten = ModelContext::kWriteVersion;
    ControlLogicFixture::TearDown();
  }

  // Placed by name and dropped at the point, then let go of.
  template <class Part>
  Part* PlacePort(const std::string& title, CPoint at) {
    auto* part = dynamic_cast<Part*>(Place(title, at));
    EXPECT_NE(part, nullptr) << title;
    view->FinishEdit(false);
    return part;
  }
  // As read from a file of version 100: the port's own record written and read at that
  // version, its body and bounds (in grid units there) given; the placed part stays as it is.
  static void ReadAsVersion100(TPort& port, const CRect& body, const CRect& bounds) {
    port.bodyBox = body;
    port.outline = bounds;
    for (CRect* r : {&port.valueRect, &port.upRect, &port.downRect, &port.nameRect, &port.driveRect})
      *r = InGrid(*r);
    Context().fileVersionWritten = 100;
    platform::Archive out;
    port.SerializePortRecord(out);
    Context().fileVersionRead = 100;
    platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
    port.SerializePortRecord(in);
    ASSERT_EQ(port.useSymbol, 0);
  }
  CPoint Middle(const TPort& port, const CRect& r) const {
    const CRect placed = port.Placed(r);
    return {(placed.left + placed.right) / 2, (placed.top + placed.bottom) / 2};
  }
  void Press(CPoint p) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, At(p)); }
  std::vector<std::string> PortChanges() const {
    std::vector<std::string> out;
    for (const auto& [id, text] : events)
      if (id == kInsertDigitalPortChange) out.push_back(text);
    return out;
  }

  std::vector<std::pair<pa::DispId, std::string>> events;
  pa::EventHandler host{{kInsertDigitalPortChange, kUpdateAllPureDigitalViews},
                        [this](pa::DispId id, pa::EventArgs args) {
                          if (id == kInsertDigitalPortChange)
                            events.emplace_back(
                                id, args.Text(0) + " " + std::to_string(args.I4(1)) + " " +
                                        std::to_string(args.I4(2)) + " " +
                                        std::to_string(args.I2(3)) + " " +
                                        std::to_string(args.I2(4)) + " " +
                                        std::to_string(args.I2(5)));
                          else
                            events.emplace_back(id, std::to_string(args.R8(0)));
                        }};
};

TEST_F(ControlPortPartsTest, AnIncrementClickReportsTheNewValueAndUpdatesTheCircuit) {
  Call("SetDigitalMode");
  CachePort("Input Port 4", PortModel(15, 4));
  auto* port = PlacePort<TInPort>("Input Port 4", {192, 192});
  ASSERT_NE(port, nullptr);
  ReadAsVersion100(*port, {0, 0, 5, 2}, {0, 0, 6, 2});
  port->Model()->portValue = 0;
  events.clear();
  Press(Middle(*port, port->upRect));
  EXPECT_EQ(PortChanges(), std::vector<std::string>{port->GetRefName() + " 0 1 0 3 1"});
  EXPECT_EQ(port->Model()->portValue, 1);
  EXPECT_EQ(port->Model()->GetLogicPin(0)->currentLevel, 1);
  EXPECT_EQ(doc->m_bDigitalStateDirty, 0) << "the digital state was brought up to date";
  EXPECT_EQ(port->GetMark(), 0) << "the click was the port's, not the selection's";

  // Selected, the part takes the click as any other part: nothing steps.
  Press(Middle(*port, port->valueRect));
  EXPECT_NE(port->GetMark(), 0);
  events.clear();
  Press(Middle(*port, port->upRect));
  EXPECT_TRUE(PortChanges().empty());
  EXPECT_EQ(port->Model()->portValue, 1);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(ControlPortPartsTest, AClockIgnoresClicksOnItsBoxes) {
  CachePort("Clock", PortModel(7, 1));
  bool found = false;
  auto* clock = dynamic_cast<TClock*>(view->PlaceClock("Clock", found, true));
  ASSERT_TRUE(found);
  ASSERT_NE(clock, nullptr);
  Click({192, 192});
  view->FinishEdit(false);
  clock->upRect = CRect{0, 0, 2 * u, u};
  ReadAsVersion100(*clock, {0, 0, 9, 3}, {0, 0, 10, 3});
  events.clear();
  Press(Middle(*clock, clock->upRect));
  EXPECT_TRUE(PortChanges().empty());
  EXPECT_NE(clock->GetMark(), 0) << "a clock's boxes take no click: the part is selected";
}

TEST_F(ControlPortPartsTest, TheDriveButtonOfAPortWithoutPinsMakesOneNamedAfterTheSymbol) {
  Call("SetDigitalMode");
  struct Case {
    std::vector<std::string> symbolPins;
    const char* made;
  };
  int k = 0;
  for (const Case& c : {Case{{"io"}, "io"}, Case{{}, "out"}}) {
    SCOPED_TRACE(c.made);
    const std::string title = "Bidirect " + std::to_string(k);
    CDigitalModel* model = App().CreateDigitalModel(105);
    model->pins.DeleteAll();
    CachePort(title, model, c.symbolPins);
    auto* port = PlacePort<TBiDirect>(title, {192, 192 + 960 * k++});
    ASSERT_NE(port, nullptr);
    ASSERT_EQ(port->GetInternalPinCount(), 0);
    port->isDriving = 0;
    ReadAsVersion100(*port, {0, 0, 6, 2}, {0, 0, 7, 2});
    events.clear();
    Press(Middle(*port, port->driveRect));
    EXPECT_EQ(port->isDriving, 1);
    EXPECT_EQ(port->GetInternalPinCount(), 1);
    ASSERT_EQ(port->Model()->GetModelPinCount(), 1);
    EXPECT_EQ(port->Model()->GetModelPin(0)->name, c.made);
    EXPECT_EQ(PortChanges().size(), 1u);
  }
}

TEST_F(ControlPortPartsTest, TheInputPartsTakeTheirKeysAndSwitchesFromClicks) {
  Call("SetDigitalMode");
  const int s = doc->gridSpacing;
  CachePort("Keypad", PortModel(126, 4));
  CachePort("Keypad Strobe", PortModel(164, 5));
  CachePort("DIP", PortModel(128, 8));
  CachePort("Toggle", PortModel(127, 1));
  auto* keypad = PlacePort<TKeypadPort>("Keypad", {192, 192});
  auto* strobe = PlacePort<TKeypadPortNew>("Keypad Strobe", {960, 192});
  auto* dip = PlacePort<TDIP8>("DIP", {1728, 192});
  auto* toggle = PlacePort<TToggle>("Toggle", {192, 1152});
  ASSERT_TRUE(keypad && strobe && dip && toggle);
  ReadAsVersion100(*keypad, {0, 0, 4, 5}, {0, 0, 5, 5});
  ReadAsVersion100(*strobe, {0, 0, 4, 7}, {0, 0, 5, 7});
  ReadAsVersion100(*dip, {0, 0, 4, 10}, {0, 0, 5, 10});
  ReadAsVersion100(*toggle, {0, 0, 2, 3}, {0, 0, 3, 3});
  // A reset of the whole state: every input part's pins at rest.
  Call("ResetDigitalSimulation", {Variant(std::int16_t{1})});

  const auto key = [&](TKeypadPort& part, int row, int column) {
    const CRect area = part.Placed(part.ClickArea());
    Press({area.left + column * s + s / 2, area.top + row * s + s / 2});
    return part.Model()->portValue;
  };
  EXPECT_EQ(key(*keypad, 0, 1), 1);
  EXPECT_EQ(key(*keypad, 2, 3), 11);
  keypad->inverted = 1;
  EXPECT_EQ(key(*keypad, 0, 0), 15);

  // A key of the keypad with strobe pulses its fifth pin for 50 ns.
  events.clear();
  EXPECT_EQ(key(*strobe, 1, 1), 5);
  EXPECT_EQ(PortChanges(), std::vector<std::string>{strobe->GetRefName() + " 0 5 0 3 1"});
  const TModelPin* pulse = strobe->Model()->GetLogicPin(4);
  ASSERT_NE(pulse->GetWire(), nullptr);
  EXPECT_EQ(pulse->GetWire()->logicState, 1);
  const std::int64_t pressed = doc->m_logicTime;
  std::vector<std::pair<std::int64_t, int>> posted;
  for (const CLogicEvent& e : doc->GetEventList().GetEvents())
    if (e.pin == pulse) posted.emplace_back(e.time - pressed, e.level);
  EXPECT_EQ(posted, (std::vector<std::pair<std::int64_t, int>>{{500, 0}}));
  doc->m_stepInterval.SetInteger(499);
  Call("AdvanceTime");
  EXPECT_EQ(pulse->GetWire()->logicState, 1);
  doc->m_stepInterval.SetInteger(1);
  Call("AdvanceTime");
  EXPECT_EQ(pulse->GetWire()->logicState, 0);

  const CRect dipArea = dip->Placed(dip->ClickArea());
  Press({dipArea.left + s, dipArea.top + 10});
  EXPECT_EQ(dip->Model()->portValue, 1);
  Press({dipArea.left + s, dipArea.top + s / 2 + 8 * s + 10});
  EXPECT_EQ(dip->Model()->portValue, 1 + 128);

  // The toggle's click only moves its pin; its model commits the value.
  events.clear();
  const CRect toggleArea = toggle->Placed(toggle->ClickArea());
  Press({toggleArea.left + 10, toggleArea.top + 10});
  EXPECT_TRUE(PortChanges().empty());
  EXPECT_EQ(toggle->Model()->portValue, 0);
  Call("AdvanceTime");
  EXPECT_EQ(toggle->Model()->portValue, 1);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// A hot spot on a port's "[state]" steps the port model's value: the pins take it and the host
// hears it.
TEST_F(ControlPortPartsTest, AHotSpotOnAPortsStateStepsItsValue) {
  Call("SetDigitalMode");
  App().settings.useCache = 1;
  CDigitalModel* model = PortModel(15, 2);
  auto symbol = std::make_unique<CSymbolTemplate>("SYM_STATE");
  symbol->AddGraphic(-1, new TRectangle(32, -32, 352, 224));
  auto* spot = new TRectangle(40, 0, 340, 60);
  spot->Condition().opType = 2;  // Increment
  spot->Condition().opPin = "[state]";
  symbol->AddGraphic(-1, spot);
  for (int i = 0; i < 2; ++i) {
    auto* pin = new CPin(model->GetModelPin(i)->name);
    pin->SetLocation(384, 96 * i);
    symbol->AddGraphic(-1, pin);
  }
  auto* definition = new CPartTemplate(std::move(symbol), doc);
  definition->deviceName = "Stepped Port";
  definition->SetBehavior(model);
  AddCachedDefinition(definition);
  auto* port = PlacePort<TInPort>("Stepped Port", {192, 192});
  ASSERT_NE(port, nullptr);
  port->Model()->portValue = 2;
  events.clear();
  // On the hot spot's left edge, where a rectangle is hit: a hot spot is looked for at 32 of its
  // units to a zoom of a grid spacing in 32 logical units.
  const double zoom = doc->gridSpacing / 32.0;
  for (int k = 0; k < 2; ++k) Press({192 + static_cast<int>(40 * zoom / 32) + 1, 192 + 2});
  EXPECT_EQ(port->Model()->portValue, 3) << "two bits: 3 is the largest";
  EXPECT_EQ(port->Model()->GetLogicPin(0)->currentLevel, 1);
  EXPECT_EQ(port->Model()->GetLogicPin(1)->currentLevel, 1);
  EXPECT_EQ(PortChanges(), (std::vector<std::string>{port->GetRefName() + " 0 3 0 3 1",
                                                     port->GetRefName() + " 0 3 0 3 1"}));
  EXPECT_EQ(port->GetMark(), 0) << "a hot spot does not select";
}

// A clock into a 74161 whose four outputs an output port reads, stepped 50 times: the port
// reports each count once, in the step of the clock edge that made it.
TEST_F(ControlPortPartsTest, AClockCountedByA74161IsReadByAnOutputPort) {
  view->SetZoom(0.1);
  view->ScrollToPosition(0, 0);
  Call("SetDigitalMode");
  Cache(6, "74161");
  Cache(163, "VCC");
  CachePort("Clock", PortModel(7, 1));
  CachePort("Output_Port", PortModel(16, 4));
  ASSERT_EQ(App().CreateDigitalModel(6)->GetModelPinCount(), DeviceTableLookup(6)->GetPinCount());

  bool found = false;
  auto* clock = dynamic_cast<TClock*>(view->PlaceClock("Clock", found, true));
  ASSERT_NE(clock, nullptr);
  Click({192, 192});
  CPart* counter = Place("74161", {1920, 192});
  CPart* vcc = Place("VCC", {192, 960});
  auto* out = dynamic_cast<TOutPort*>(view->PlaceOutputPort("Output_Port", found, true));
  ASSERT_NE(out, nullptr);
  Click({4800, 192});
  ASSERT_TRUE(counter && vcc);
  view->FinishEdit(false);

  WireSources(counter, {{clock, "CK"}, {vcc, "CLR"}, {vcc, "LOAD"}, {vcc, "ENT"}, {vcc, "ENP"}});
  const char* outputs[] = {"QA", "QB", "QC", "QD"};
  for (int i = 0; i < 4; ++i) {
    const CPoint from = PinNamed(counter, outputs[i]), to = PinAt(out, i);
    const int x = 3456 + 96 * i;
    DrawWire({from, {x, from.y}, {x, to.y}, to});
  }
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  Call("ResetDigitalSimulation", {Variant(std::int16_t{0})});
  // A step of 100 ns: the k-th rising edge (500 + 1000 (k - 1) ticks) falls in step k.
  doc->m_stepInterval.SetInteger(1000);
  std::vector<std::pair<int, std::int32_t>> counts;  // (step, value) of the port's reports
  int views = 0;
  for (int step = 1; step <= 50; ++step) {
    events.clear();
    Call("AdvanceTime");
    for (const auto& [id, text] : events) {
      if (id == kUpdateAllPureDigitalViews) ++views;
      if (id != kInsertDigitalPortChange || text.rfind(out->GetRefName() + " ", 0) != 0) continue;
      const std::int32_t low = std::stoi(text.substr(out->GetRefName().size() + 3));
      counts.emplace_back(step, low);
    }
  }
  EXPECT_EQ(views, 50);
  for (int i = 0; i < 4; ++i) {
    const TModelPin* pin = out->Model()->GetLogicPin(i);
    ASSERT_NE(pin, nullptr);
    EXPECT_NE(pin->GetWire(), nullptr) << i;
  }
  EXPECT_NE(ModelPin(counter, "CK")->GetWire(), nullptr);
  EXPECT_EQ(ModelPin(counter, "CK")->GetWire(), clock->Model()->GetLogicPin(0)->GetWire());
  ASSERT_GE(counts.size(), 10u);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(counts[k - 1].first, k) << k;
    EXPECT_EQ(counts[k - 1].second, k) << k;
  }
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// The clock (100 ns, 50 ns) and a 2-bit input port set to 1 by its form drive a NAND of the
// clock and bit 0 and an exclusive OR of that and bit 1, drawn with the device table's gates:
// sampled in the middle of every half period, the exclusive OR follows the inverted clock, as
// the same circuit of code-model gates does through ngspice (Skemora/starter/tests/ui).
TEST_F(ControlPortPartsTest, AClockAndAPortSetByItsFormDriveANandAndAnExclusiveOr) {
  view->SetZoom(0.1);
  view->ScrollToPosition(0, 0);
  Call("SetDigitalMode");
  Cache(58, "Nand 7400");
  Cache(18, "Exclusive Or 7486");
  CachePort("Clock", PortModel(7, 1));
  CachePort("Input Port 2", PortModel(15, 2));
  bool found = false;
  auto* clock = dynamic_cast<TClock*>(view->PlaceClock("Clock", found, true));
  ASSERT_NE(clock, nullptr);
  Click({192, 192});
  auto* port = dynamic_cast<TInPort*>(view->PlaceInputPort("Input Port 2", found, true));
  ASSERT_NE(port, nullptr);
  Click({192, 960});
  CPart* nand = Place("Nand 7400", {1920, 192});
  CPart* exclusive = Place("Exclusive Or 7486", {3840, 192});
  ASSERT_TRUE(nand && exclusive);
  view->FinishEdit(false);

  // The port's form, as the user fills it: the value 1. The program's own code of this test
  // reaches the logic dialogs' seam of its own, which takes the forms the library installs.
  QtLogicDialogs forms;
  LogicDialogs* previous = SetLogicDialogs(&forms);
  bool formSeen = false;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    formSeen = dialog->objectName() == "dialog640";
    auto* value = dialog->findChild<QLineEdit*>("edit2372");
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    if (!value || !buttons) return;
    value->selectAll();
    QTest::keyClicks(value, "1");
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  port->EditModelProperties(nullptr, 0);
  SetLogicDialogs(previous);
  ASSERT_TRUE(formSeen);
  ASSERT_EQ(port->Model()->portValue, 1);

  WireSources(nand, {{clock, "A"}});
  DrawWire({PinAt(port, 0), {480, PinAt(port, 0).y}, {480, PinNamed(nand, "B").y},
            PinNamed(nand, "B")});
  const CPoint y = PinNamed(nand, "Y"), a = PinNamed(exclusive, "A");
  DrawWire({y, {3072, y.y}, {3072, a.y}, a});
  const CPoint b = PinNamed(exclusive, "B"), bit1 = PinAt(port, 1);
  DrawWire({bit1, {3264, bit1.y}, {3264, b.y}, b});
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  Call("ResetDigitalSimulation", {Variant(std::int16_t{0})});
  std::vector<int> levels;
  for (std::int64_t t : PortGateSampleTicks()) {
    doc->m_stepInterval.SetInteger(t - doc->m_logicTime);
    Call("AdvanceTime");
    ASSERT_EQ(doc->m_logicTime, t);
    levels.push_back(ModelPin(exclusive, "Y")->currentLevel);
  }
  EXPECT_EQ(levels, PortGateExpectedLevels());
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// A 4-bit input port set to 5 drives a BCD decoder whose outputs drive a display of the
// newer kind, placed by name like any part: after the run's settle the segments of a 5 (a, c,
// d, f, g) read their drive and are drawn lit.
class ControlSevenSegmentTest : public ControlPortPartsTest {
 protected:
  struct Case {
    int decoder, display;
    const char* title;
  };
  void ShowFive(const Case c) {
    SCOPED_TRACE(c.title);
    view->SetZoom(0.1);
    view->ScrollToPosition(0, 0);
    Call("SetDigitalMode");
    Cache(c.decoder, c.title);
    Cache(163, "VCC");
    CachePort("Input Port 4", PortModel(15, 4));
    const std::string displayTitle = "Display " + std::to_string(c.display);
    CachePort(displayTitle, App().CreateDigitalModel(c.display));
    bool found = false;
    auto* port = dynamic_cast<TInPort*>(view->PlaceInputPort("Input Port 4", found, true));
    ASSERT_NE(port, nullptr);
    Click({192, 960});
    CPart* decoder = Place(c.title, {1920, 192});
    CPart* vcc = Place("VCC", {192, 2880});
    auto* display = dynamic_cast<TSevenSegNew*>(Place(displayTitle, {4800, 192}));
    ASSERT_TRUE(decoder && vcc);
    ASSERT_NE(display, nullptr);
    view->FinishEdit(false);

    WireSources(decoder, {{vcc, "EnA"}, {vcc, "EnB"}, {vcc, "EnC"}});
    const char* inputs[] = {"In1", "In2", "In4", "In8"};
    for (int i = 0; i < 4; ++i) {
      const CPoint from = PinAt(port, i), to = PinNamed(decoder, inputs[i]);
      const int x = 960 + 96 * i;
      DrawWire({from, {x, from.y}, {x, to.y}, to});
    }
    const char* segments[] = {"a", "b", "c", "d", "e", "f", "g"};
    for (int i = 0; i < 7; ++i) {
      const CPoint from = PinNamed(decoder, segments[i]), to = PinAt(display, i);
      const int x = 3456 + 96 * i;
      DrawWire({from, {x, from.y}, {x, to.y}, to});
    }
    ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

    TPortModel& model = *port->Model();
    model.portValue = 5;
    model.SetPinsFromValue(5, 0, 3);
    Call("ResetDigitalSimulation", {Variant(std::int16_t{0})});
    doc->m_stepInterval.SetInteger(1000);
    Call("AdvanceTime");

    const bool lit[] = {true, false, true, true, false, true, true};
    QImage image(8000, 1600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    display->Draw(&painter, doc, 0, 0);
    painter.end();
    const CPoint at = display->GetPosition();
    const CPoint middles[] = {{5 * u / 2, 2 * u - 1}, {3 * u + 1, 5 * u / 2}, {3 * u + 1, 7 * u / 2},
                              {5 * u / 2, 4 * u + 1}, {2 * u - 1, 7 * u / 2}, {2 * u - 1, 5 * u / 2},
                              {5 * u / 2, 3 * u}};
    for (int i = 0; i < 7; ++i) {
      const auto* pin = display->Model()->GetLogicPin(i);
      ASSERT_NE(pin, nullptr);
      EXPECT_NE(pin->GetWire(), nullptr) << i;
      const QRgb drawn = image.pixel(at.x + middles[i].x, at.y + middles[i].y);
      EXPECT_EQ(drawn == qRgb(0, 0, 0), lit[i])
          << "segment " << segments[i] << " level " << pin->logicLevel << " strength "
          << pin->logicStrength;
    }
    EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  }
};

// The 7448's outputs are active high: the plain display. The port, given the built-in
// appearance of an old file, shows its value and both arrows in the view.
TEST_F(ControlSevenSegmentTest, A7448AtFiveLightsTheSegmentsOfAFive) {
  ShowFive({144, kSevenSegClassID, "BCD 7448"});
  TInPort* port = nullptr;
  for (CElementInList* e : doc->parts.Slots())
    if (auto* p = dynamic_cast<TInPort*>(e)) port = p;
  ASSERT_NE(port, nullptr);
  ReadAsVersion100(*port, InGrid(port->bodyBox), InGrid(port->outline));
  port->Refresh();
  view->SetZoom(1.0);
  view->ScrollToPosition(0, 0);
  const QImage shot = view->viewport()->grab().toImage();
  const CRect up = port->Placed(port->upRect), down = port->Placed(port->downRect);
  const auto dark = [&shot](QPoint p) { return qGray(shot.pixel(p)) < 128; };
  EXPECT_TRUE(dark(At({up.left + u, up.top + u / 6})) || dark(At({up.left + u, up.top + u / 6 + 1})));
  EXPECT_TRUE(dark(At({down.left + u, down.top + 5 * u / 6})) ||
              dark(At({down.left + u, down.top + 5 * u / 6 - 1})));
  const CRect value = port->Placed(port->valueRect);
  bool five = false;
  for (const zxtest::PaintedText& t : zxtest::PaintedTextsOf(view->viewport()))
    if (t.text == "5") {
      const QPoint c = t.box.center().toPoint();
      const QPoint from = At({value.left, value.top}), to = At({value.right, value.bottom});
      five = five || (c.x() >= from.x() && c.x() <= to.x() && c.y() >= from.y() && c.y() <= to.y());
    }
  EXPECT_TRUE(five) << "the value box shows 5";
}

// The 7447's outputs are active low: the common-anode display, whose segment pins are inverted.
TEST_F(ControlSevenSegmentTest, A7447AtFiveLightsTheSegmentsOfACommonAnodeFive) {
  ShowFive({85, kSevenSegAnodeClassID, "BCD 7447"});
}

// A display saved in its circuit file comes back as a display of the newer kind, and the
// opening gives it the parts database's display symbol; a file that does not read changes
// nothing.
TEST_F(ControlSevenSegmentTest, AnOpenedFileGivesItsDisplayTheDatabasesSymbol) {
  Call("SetDigitalMode");
  const std::string displayTitle = "Display " + std::to_string(kSevenSegClassID);
  CachePort(displayTitle, App().CreateDigitalModel(kSevenSegClassID));
  auto* display = dynamic_cast<TSevenSegNew*>(Place(displayTitle, {4800, 192}));
  ASSERT_NE(display, nullptr);
  view->FinishEdit(false);
  const std::string before = display->m_symbolname;
  ASSERT_NE(before, kSevenSegSymbolName);

  const std::string file = dir + "/display.scm";
  doc->SetPathName(file);
  Call("SaveFile");
  Sql("INSERT INTO Symbols (id, [symbol name]) VALUES (41, 'Seven Seg. Display');"
      "INSERT INTO Sym_Pins (groupID, ID, SymbolID, Pointx, Pointy, PinName, drawOrder) VALUES "
      "(0, 1, 41, 0, 0, 'a', -1);");

  EXPECT_EQ(Call("OpenDocumentFile", {Variant(dir + "/no such file.scm")}).i2(), 0);
  TSevenSegNew* kept = nullptr;
  for (CElementInList* e : doc->parts.Slots())
    if (auto* p = dynamic_cast<TSevenSegNew*>(e)) kept = p;
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->m_symbolname, before) << "a file that does not read completes nothing";

  EXPECT_EQ(Call("OpenDocumentFile", {Variant(file)}).i2(), 1);
  TSevenSegNew* read = nullptr;
  for (CElementInList* e : doc->parts.Slots())
    if (auto* p = dynamic_cast<TSevenSegNew*>(e)) read = p;
  ASSERT_NE(read, nullptr) << "the display is read back as the newer display part";
  EXPECT_TRUE(read->IsSevenSegment());
  EXPECT_EQ(read->m_symbolname, kSevenSegSymbolName);
  ASSERT_NE(read->GetBehavior(), nullptr);
  EXPECT_EQ(read->GetBehavior()->GetDeviceType(), kSevenSegDeviceType);
}

// With a "Seven Seg. Display" model in the database, OpenDocumentFile runs the display on it;
// the document's own file read leaves the display's model as it was.
TEST_F(ControlSevenSegmentTest, AnOpenedFileSwitchesItsDisplayToTheDatabasesModel) {
  Call("SetDigitalMode");
  const std::string displayTitle = "Display " + std::to_string(kSevenSegClassID);
  CachePort(displayTitle, App().CreateDigitalModel(kSevenSegClassID));
  ASSERT_NE(Place(displayTitle, {4800, 192}), nullptr);
  view->FinishEdit(false);
  const std::string file = dir + "/display.scm";
  doc->SetPathName(file);
  Call("SaveFile");
  Sql("INSERT INTO SimModels (id, Name, [Internal Type]) VALUES (50, 'Seven Seg. Display', 35);"
      "INSERT INTO SubCktText (id, modelType, parentID, modelText, modelName) VALUES (1, 35, 50, "
      "'.subckt sevenseg a b' || char(13) || char(10) || 'R1 a b 1k' || char(13) || char(10) || "
      "'.ends', 'sevenseg');"
      "INSERT INTO Pins (id, name, num, ord, parentID, active) VALUES (200, 'a;a', -1, 0, 50, 1), "
      "(201, 'b;b', -1, 1, 50, 1);");
  const auto display = [this]() -> CPart* {
    for (CElementInList* e : doc->parts.Slots())
      if (auto* p = dynamic_cast<TSevenSegNew*>(e)) return p;
    return nullptr;
  };

  ASSERT_TRUE(doc->OnOpenDocument(file));
  ASSERT_NE(display(), nullptr);
  ASSERT_NE(display()->GetBehavior(), nullptr);
  EXPECT_EQ(display()->GetBehavior()->GetDeviceType(), kSevenSegDeviceType);

  EXPECT_EQ(Call("OpenDocumentFile", {Variant(file)}).i2(), 1);
  CPart* read = display();
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->GetBehavior(), nullptr);
  EXPECT_EQ(read->GetBehavior()->dbID, 50);  // the record of "Seven Seg. Display"
  EXPECT_EQ(read->GetBehavior()->GetPart(), read);
  ASSERT_NE(read->m_altBehavior, nullptr);
  EXPECT_EQ(read->m_altBehavior->GetDeviceType(), kSevenSegDeviceType);
}

}  // namespace
}  // namespace skemora
