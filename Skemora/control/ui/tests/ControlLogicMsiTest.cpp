// A decoder and constant sources as the control ships them: the control made by the module's
// class factory with its own start-up, a 74139 section and three constant sources placed by
// name from the module's part-template cache and wired by clicks with the wire tool, then the
// reset and a step through the dispatch table: the section decodes what the sources drive.
#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ModuleRestoreFixture.h"
#include "platform/TestSupport.h"
#include "platform/automation/Hosting.h"
#include "skemora/ArithmeticModels.h"
#include "skemora/CCktDoc.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CExtPin.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/CWire.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/DecoderModels.h"
#include "skemora/DigitalDeviceTable.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/DocumentHosting.h"
#include "skemora/FlipFlopModels.h"
#include "skemora/MsiModels.h"
#include "skemora/PartChoice.h"
#include "skemora/RegisterModels.h"
#include "skemora/TModelPin.h"
#include "skemora/TRectangle.h"

namespace skemora {
namespace {

namespace pa = platform::automation;

constexpr int kWireTool = 40217;
constexpr int kSelectTool = 40000;

class ControlLogicMsiTest : public ModuleRestoreTest {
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

  // A part of the class ID in the module's cache under its table title: a box with the model's
  // pins, inputs down its left side, outputs down its right.
  void Cache(int classID) {
    App().settings.useCache = 1;
    const DigitalDeviceEntry* row = DeviceTableLookup(classID);
    ASSERT_NE(row, nullptr) << classID;
    auto symbol = std::make_unique<CSymbolTemplate>("SYM" + std::to_string(classID));
    symbol->AddGraphic(-1, new TRectangle(32, -32, 352, 96 * row->GetPinCount()));
    int left = 0, right = 0;
    for (const DigitalDevicePin& p : row->pins) {
      auto* pin = new CPin(p.name);
      if (p.direction == 1)
        pin->SetLocation(384, 96 * right++);
      else
        pin->SetLocation(0, 96 * left++);
      symbol->AddGraphic(-1, pin);
    }
    auto* definition = new CPartTemplate(std::move(symbol), doc);
    definition->deviceName = row->shortTitle;
    definition->SetBehavior(CreateDigitalModel(classID));
    AddCachedDefinition(definition);
  }
  CPart* Place(const std::string& title, CPoint at) {
    bool found = false;
    CPart* part = view->PlacePartByName(title, found, true);
    EXPECT_TRUE(found) << title;
    if (part) Click(at);
    return part;
  }
  CPoint PinAt(CPart* part, int pin) {
    const CExtPin* p = part->GetExtPin(pin);
    EXPECT_NE(p, nullptr);
    const CPoint at = part->GetPosition();
    return p ? CPoint{at.x + p->GetLocation().x, at.y + p->GetLocation().y} : CPoint{};
  }
  // Where the part's pin of the name is, in the circuit's units.
  CPoint PinNamed(CPart* part, const std::string& name) {
    for (int i = 0; i < 64; ++i) {
      const CExtPin* p = part->GetExtPin(i);
      if (p && (p->GetPinName() == name || p->GetModelPinName() == name)) return PinAt(part, i);
    }
    ADD_FAILURE() << name;
    return {};
  }
  QPoint At(CPoint p) const { return view->OnPrepareDC().ToDevice(p); }
  void Click(CPoint p) {
    QTest::mouseMove(view->viewport(), At(p));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, At(p));
  }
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
  static TModelPin* ModelPin(CPart* part, const char* name) {
    auto* model = dynamic_cast<CDigitalModel*>(part->GetBehavior());
    return model ? dynamic_cast<TModelPin*>(model->FindModelPin(name)) : nullptr;
  }

  Cskemora_testCtrl* ctrl = nullptr;
  CChildFrame* frame = nullptr;
  CCircuitView* view = nullptr;
};

TEST_F(ControlLogicMsiTest, TheStartUpMakesEachNewClassForItsIds) {
  struct Made {
    int classID;
    bool (*is)(CDigitalModel*);
  } made[] = {
      {11, [](CDigitalModel* m) { return dynamic_cast<TDecoder*>(m) != nullptr; }},
      {27, [](CDigitalModel* m) { return dynamic_cast<TDemux*>(m) != nullptr; }},
      {34, [](CDigitalModel* m) { return dynamic_cast<TDemux24*>(m) != nullptr; }},
      {29, [](CDigitalModel* m) { return dynamic_cast<TAdder*>(m) != nullptr; }},
      {30, [](CDigitalModel* m) { return dynamic_cast<TComp*>(m) != nullptr; }},
      {39, [](CDigitalModel* m) { return dynamic_cast<TCompEq*>(m) != nullptr; }},
      {42, [](CDigitalModel* m) { return dynamic_cast<TPullUp*>(m) != nullptr; }},
      {124, [](CDigitalModel* m) { return dynamic_cast<TPullDown*>(m) != nullptr; }},
      {8, [](CDigitalModel* m) { return dynamic_cast<TGround*>(m) != nullptr; }},
      {163, [](CDigitalModel* m) { return dynamic_cast<TVCC*>(m) != nullptr; }},
      {9, [](CDigitalModel* m) { return dynamic_cast<T74381*>(m) != nullptr; }},
      {83, [](CDigitalModel* m) { return dynamic_cast<T7442*>(m) != nullptr; }},
      {92, [](CDigitalModel* m) { return dynamic_cast<T7451LS*>(m) != nullptr; }},
      {110, [](CDigitalModel* m) { return dynamic_cast<T7482*>(m) != nullptr; }},
      {24, [](CDigitalModel* m) { return dynamic_cast<TDFF*>(m) != nullptr; }},
      {25, [](CDigitalModel* m) { return dynamic_cast<TJKFF_general*>(m) != nullptr; }},
      {22, [](CDigitalModel* m) { return dynamic_cast<TCkSRLatch*>(m) != nullptr; }},
      {49, [](CDigitalModel* m) { return dynamic_cast<TQSR*>(m) != nullptr; }},
      {132, [](CDigitalModel* m) { return dynamic_cast<TDFF4*>(m) != nullptr; }},
      {101, [](CDigitalModel* m) { return dynamic_cast<T7475*>(m) != nullptr; }},
      {36, [](CDigitalModel* m) { return dynamic_cast<TDLat3S*>(m) != nullptr; }},
      {37, [](CDigitalModel* m) { return dynamic_cast<TDFF3S*>(m) != nullptr; }},
      {134, [](CDigitalModel* m) { return dynamic_cast<T468DFF*>(m) != nullptr; }},
  };
  for (const Made& m : made) {
    SCOPED_TRACE(m.classID);
    std::unique_ptr<CDigitalModel> model(App().CreateDigitalModel(m.classID));
    EXPECT_TRUE(m.is(model.get()));
    EXPECT_GT(model->GetModelPinCount(), 0);
    ASSERT_NE(DeviceTableLookup(m.classID), nullptr);
    EXPECT_EQ(model->GetModelPinCount(), DeviceTableLookup(m.classID)->GetPinCount());
  }
  std::unique_ptr<CDigitalModel> comparator(CreateDigitalModelOfClass("T74521"));
  EXPECT_NE(dynamic_cast<T74521*>(comparator.get()), nullptr);
}

TEST_F(ControlLogicMsiTest, A74139PlacedAndWiredToConstantSourcesDecodesInTheRun) {
  for (int id : {34, 163, 8}) Cache(id);
  Call("SetDigitalMode");
  CPart* demux = Place("Demux 74139", {1152, 192});
  CPart* high1 = Place("VCC", {192, 192});
  CPart* high2 = Place("VCC", {192, 480});
  CPart* low = Place("Constant", {192, 768});
  ASSERT_TRUE(demux && high1 && high2 && low);
  // 1A, 1B, 1G down the left side; each source's one pin.
  auto wireTo = [&](CPart* source, int input) {
    const CPoint from = PinAt(source, 0), to = PinAt(demux, input);
    DrawWire({from, {768, from.y}, {768, to.y}, to});
  };
  wireTo(high1, 0);
  wireTo(high2, 1);
  wireTo(low, 2);
  ASSERT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();

  Call("ResetDigitalSimulation", {pa::Variant(std::int16_t{0})});
  Call("AdvanceTime");
  for (const char* in : {"1A", "1B", "1G"}) {
    TModelPin* pin = ModelPin(demux, in);
    ASSERT_NE(pin, nullptr) << in;
    ASSERT_NE(pin->GetWire(), nullptr) << in;
  }
  EXPECT_EQ(ModelPin(demux, "1A")->GetWire()->logicState, 1);
  EXPECT_EQ(ModelPin(demux, "1B")->GetWire()->logicState, 1);
  EXPECT_EQ(ModelPin(demux, "1G")->GetWire()->logicState, 0);
  EXPECT_EQ(ModelPin(demux, "1G")->GetWire()->logicStrength, 3);
  // 1G is active low: enabled, select 3.
  const char* outputs[] = {"1Y0", "1Y1", "1Y2", "1Y3"};
  for (int k = 0; k < 4; ++k) {
    TModelPin* y = ModelPin(demux, outputs[k]);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->currentLevel, k == 3 ? 0 : 1) << outputs[k];
    EXPECT_EQ(y->currentStrength, 3) << outputs[k];
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  if (const char* folder = std::getenv("ZX_SCREEN_DIR")) {
    view->viewport()->repaint();
    view->viewport()->grab().save(QString::fromStdString(std::string(folder) + "/demux-run.png"));
  }
}

TEST_F(ControlLogicMsiTest, A7474PlacedAndWiredToConstantSourcesIsSetInTheRun) {
  for (int id : {24, 163, 8}) Cache(id);
  Call("SetDigitalMode");
  CPart* flop = Place("D Flip Flop 7474", {2112, 192});
  // S, Ck, D, R down the left side: the ground level with S asserts it, VCC level with R
  // releases it; straight wires.
  CPart* low = Place("Constant", {192, 192});
  CPart* high = Place("VCC", {192, PinNamed(flop, "R").y});
  ASSERT_TRUE(flop && high && low);
  DrawWire({PinAt(low, 0), PinNamed(flop, "S")});
  DrawWire({PinAt(high, 0), PinNamed(flop, "R")});
  ASSERT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
  Call("ResetDigitalSimulation", {pa::Variant(std::int16_t{0})});
  Call("AdvanceTime");
  ASSERT_NE(ModelPin(flop, "S")->GetWire(), nullptr);
  EXPECT_EQ(ModelPin(flop, "S")->GetWire()->logicState, 0);
  EXPECT_EQ(ModelPin(flop, "R")->GetWire()->logicState, 1);
  EXPECT_EQ(ModelPin(flop, "Q")->currentLevel, 1);
  EXPECT_EQ(ModelPin(flop, "Q")->currentStrength, 3);
  EXPECT_EQ(ModelPin(flop, "Q'")->currentLevel, 0);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
