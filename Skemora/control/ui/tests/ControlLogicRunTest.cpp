// The logic run as a host drives it: the control made by the module's class factory with its
// own start-up, a ring of three inverters placed by name from the module's part-template cache
// and wired by clicks with the wire tool, then the reset and ten steps through the dispatch
// table, the host hearing UpdateAllPureDigitalViews after each.
#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "ModuleRestoreFixture.h"
#include "platform/TestSupport.h"
#include "platform/automation/Hosting.h"
#include "skemora/CCktDoc.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CExtPin.h"
#include "skemora/CLogicEvent.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/CWire.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/DocumentHosting.h"
#include "skemora/PartChoice.h"
#include "skemora/TModelPin.h"
#include "skemora/TRectangle.h"

namespace skemora {
namespace {

namespace pa = platform::automation;

constexpr int kWireTool = 40217;
constexpr int kSelectTool = 40000;
constexpr pa::DispId kLogicUpdateAllPureDigitalViews = 63;

// The inverter's symbol: "In" at the left end, "Y" at the right.
std::unique_ptr<CSymbolTemplate> InverterSymbol() {
  auto symbol = std::make_unique<CSymbolTemplate>("INV");
  symbol->AddGraphic(-1, new TRectangle(32, -32, 160, 32));
  const char* names[] = {"In", "Y"};
  for (int k = 0; k < 2; ++k) {
    auto* pin = new CPin(names[k]);
    pin->SetLocation(192 * k, 0);
    symbol->AddGraphic(-1, pin);
  }
  return symbol;
}

class ControlLogicRunTest : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    StartModule();
    ctrl = dynamic_cast<Cskemora_testCtrl*>(control.get());
    ASSERT_NE(ctrl, nullptr);
    frame = ctrl->GetFrame();
    ASSERT_NE(frame, nullptr);
    view = qobject_cast<CCircuitView*>(frame->GetView());
    ASSERT_NE(view, nullptr);
    doc = view->GetDocument();
    doc->showBorder = 0;
    doc->showGrid = 0;
    doc->gridSpacing = 96;
    doc->snapToGrid = true;
    view->SetZoom(0.1);
    view->ScrollToPosition(0, 0);
  }

  // "Inverter 7404" in the module's cache, its output 10 ns typical (the maximum given too, when
  // maxDelay is).
  void CacheInverter(const char* maxDelay = nullptr) {
    App().settings.useCache = 1;  // the host's "use the part cache" setting
    auto* definition = new CPartTemplate(InverterSymbol(), doc);
    definition->deviceName = "Inverter 7404";
    CDigitalModel* model = CreateDigitalModel(61);
    ASSERT_NE(model, nullptr);
    auto* y = dynamic_cast<TModelPin*>(model->FindModelPin("Y"));
    ASSERT_NE(y, nullptr);
    y->delays.riseTyp.SetText("10n");
    y->delays.fallTyp.SetText("10n");
    if (maxDelay) {
      y->delays.riseMax.SetText(maxDelay);
      y->delays.fallMax.SetText(maxDelay);
    }
    definition->SetBehavior(model);
    AddCachedDefinition(definition);
  }
  QPoint At(CPoint p) const { return view->OnPrepareDC().ToDevice(p); }
  void Click(CPoint p) {
    QTest::mouseMove(view->viewport(), At(p));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, At(p));
  }
  // A wire through the points, ended by a double click at the last.
  void DrawWire(std::initializer_list<CPoint> points) {
    emit frame->commandRequested(kWireTool);
    for (CPoint p : points) Click(p);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, At(*(points.end() - 1)));
    emit frame->commandRequested(kSelectTool);
  }
  pa::Variant Call(std::string_view name, std::vector<pa::Variant> args = {}) {
    const pa::CallResult r = ctrl->InvokeByName(name, args);
    EXPECT_TRUE(r.ok()) << name;
    return r.value;
  }
  // Three cached inverters placed in a row and wired into a ring by the wire tool, in the
  // digital mode.
  std::vector<CPart*> PlaceRing() {
    Call("SetDigitalMode");
    const CPoint origins[] = {{192, 192}, {1152, 192}, {2112, 192}};
    std::vector<CPart*> parts;
    for (CPoint at : origins) {
      bool found = false;
      CPart* part = view->PlacePartByName("Inverter 7404", found, true);
      EXPECT_TRUE(found);
      if (!part) return {};
      Click(at);
      parts.push_back(part);
    }
    EXPECT_EQ(doc->m_nEditKind, 4);
    // Where the drops put the pins ("In" first, "Y" second), in the circuit's units.
    auto pinAt = [&](int part, int pin) {
      const CExtPin* p = parts[static_cast<std::size_t>(part)]->GetExtPin(pin);
      EXPECT_NE(p, nullptr);
      const CPoint at = parts[static_cast<std::size_t>(part)]->GetPosition();
      return p ? CPoint{at.x + p->GetLocation().x, at.y + p->GetLocation().y} : CPoint{};
    };
    DrawWire({pinAt(0, 1), pinAt(1, 0)});
    DrawWire({pinAt(1, 1), pinAt(2, 0)});
    const CPoint out = pinAt(2, 1), in = pinAt(0, 0);
    DrawWire({out, {out.x, out.y + 288}, {in.x, out.y + 288}, in});
    EXPECT_EQ(doc->m_nEditKind, 4);
    return parts;
  }
  // The output pin of each part's model.
  static std::vector<TModelPin*> Outputs(const std::vector<CPart*>& parts) {
    std::vector<TModelPin*> outputs;
    for (CPart* part : parts) {
      auto* model = dynamic_cast<CDigitalModel*>(part->GetBehavior());
      auto* y = model ? dynamic_cast<TModelPin*>(model->FindModelPin("Y")) : nullptr;
      EXPECT_NE(y, nullptr);
      if (y) outputs.push_back(y);
    }
    return outputs;
  }

  Cskemora_testCtrl* ctrl = nullptr;
  CChildFrame* frame = nullptr;
  CCircuitView* view = nullptr;
};

TEST_F(ControlLogicRunTest, ARingOfThreeInvertersPlacedAndWiredInTheViewOscillatesStepByStep) {
  CacheInverter();
  const std::vector<CPart*> parts = PlaceRing();
  ASSERT_EQ(parts.size(), 3u);
  ASSERT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();

  std::vector<double> times;
  pa::EventHandler host({kLogicUpdateAllPureDigitalViews}, [&](pa::DispId id, pa::EventArgs args) {
    if (id == kLogicUpdateAllPureDigitalViews) times.push_back(args.R8(0));
  });
  ctrl->Advise(&host);
  Call("ResetDigitalSimulation", {pa::Variant(std::int16_t{0})});

  // The ring's wires: the wire of each inverter's output. From the reset's all-0 state the
  // three outputs rise together after 10 ns, fall together 10 ns later, and so on.
  std::vector<CDigitalModel*> models;
  std::vector<TModelPin*> outputs;
  std::vector<CWire*> ring;
  for (CPart* part : parts) {
    auto* model = dynamic_cast<CDigitalModel*>(part->GetBehavior());
    ASSERT_NE(model, nullptr);
    auto* y = dynamic_cast<TModelPin*>(model->FindModelPin("Y"));
    ASSERT_NE(y, nullptr);
    ASSERT_NE(y->GetWire(), nullptr);
    models.push_back(model);
    outputs.push_back(y);
    ring.push_back(y->GetWire());
  }
  ASSERT_NE(ring[0], ring[1]);
  ASSERT_NE(ring[1], ring[2]);
  ASSERT_NE(ring[0], ring[2]);
  for (CWire* w : ring) EXPECT_EQ(w->logicState, 0);

  for (int step = 1; step <= 10; ++step) {
    SCOPED_TRACE(step);
    Call("AdvanceTime");
    // Two changes in each step of 200 ticks: at its middle and at its end, the next one 100
    // ticks on.
    std::map<const TModelPin*, CLogicEvent> next;
    for (const CLogicEvent& e : doc->GetEventList().GetEvents()) next.emplace(e.pin, e);
    for (std::size_t k = 0; k < ring.size(); ++k) {
      EXPECT_EQ(models[k]->pinChangeCount, 2 * step);
      EXPECT_EQ(ring[k]->logicState, 0);
      ASSERT_EQ(next.count(outputs[k]), 1u);
      EXPECT_EQ(next[outputs[k]].time, 200 * step + 100);
      EXPECT_EQ(next[outputs[k]].level, 1);
    }
  }
  EXPECT_EQ(Call("GetLogicCktTime"), pa::Variant(2000.0));
  std::vector<double> expected;
  for (int step = 1; step <= 10; ++step) expected.push_back(200.0 * step);
  EXPECT_EQ(times, expected);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  ctrl->Unadvise(&host);
}

// The host changes the document's delay options between two steps: the changes scheduled from
// then on take the new delays (the maximum, 20 ns), the one already scheduled keeps its time.
TEST_F(ControlLogicRunTest, DelayOptionsSetByTheHostDuringTheRunTimeTheChangesScheduledAfter) {
  CacheInverter("20n");
  const std::vector<CPart*> parts = PlaceRing();
  ASSERT_EQ(parts.size(), 3u);
  const std::vector<TModelPin*> outputs = Outputs(parts);
  ASSERT_EQ(outputs.size(), 3u);
  Call("ResetDigitalSimulation", {pa::Variant(std::int16_t{0})});
  auto nextOf = [&](const TModelPin* pin) {
    for (const CLogicEvent& e : doc->GetEventList().GetEvents())
      if (e.pin == pin) return e;
    ADD_FAILURE() << "no event of the pin";
    return CLogicEvent{};
  };
  Call("AdvanceTime");
  Call("AdvanceTime");  // changes at 100, 200, 300 and 400 ticks, 10 ns apart
  for (const TModelPin* y : outputs) EXPECT_EQ(nextOf(y).time, 500);

  Call("SetOverrideDevDelays", {pa::Variant(std::int16_t{1})});
  Call("SetDefDelayClass", {pa::Variant(std::int16_t{2})});
  struct Step {
    std::int64_t nextTime;
    std::int32_t nextLevel;
    std::int32_t changes;
  };
  // The change due at 500 keeps its time; the rise there schedules the fall at 700, and so on.
  const Step steps[] = {{700, 0, 5}, {900, 1, 6}, {1100, 0, 7}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.nextTime);
    Call("AdvanceTime");
    for (std::size_t k = 0; k < outputs.size(); ++k) {
      const CLogicEvent next = nextOf(outputs[k]);
      EXPECT_EQ(next.time, step.nextTime);
      EXPECT_EQ(next.level, step.nextLevel);
      EXPECT_EQ(dynamic_cast<CDigitalModel*>(parts[k]->GetBehavior())->pinChangeCount,
                step.changes);
    }
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
