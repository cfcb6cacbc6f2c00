// The logic models as the control ships them: made by the control's start-up (the module's
// class factory creating the control), a NAND made by the control's factory and dropped into
// the control's view with a click, its pins then at the run's initial state, and its output's
// live value after an evaluation and the due event, as the parts read it.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>

#include "ModuleRestoreFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CLogicEvent.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/DigitalDeviceTable.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/DocumentHosting.h"
#include "skemora/GateModels.h"
#include "skemora/PartsContext.h"
#include "skemora/TModelPin.h"
#include "skemora/TPLDmodel.h"
#include "skemora/TRectangle.h"
#include "skemora/testing/BehaviorDoubles.h"

namespace skemora {
namespace {

class ControlLogicModelsTest : public ModuleRestoreTest {
 protected:
  CCircuitView* View() {
    auto* ctrl = dynamic_cast<Cskemora_testCtrl*>(control.get());
    CChildFrame* frame = ctrl ? ctrl->GetFrame() : nullptr;
    return frame ? qobject_cast<CCircuitView*>(frame->GetView()) : nullptr;
  }

  // A part U1 on a three-pin symbol whose part pins name the model's pins. The symbol's body is
  // filled red while "Y" is 1, else blue.
  CPart* GatePart(CCktDoc& circuit, CDigitalModel* model) {
    CSymbol symbol;
    symbol.SetTitle("NAND2");
    auto* body = new TRectangle(0, 8, 64, 56);
    GraphicCondition& when = body->Condition();
    when.condPin = "Y";
    when.condition = 4;  // the pin's value is 1
    when.trueFillColor = when.trueBorderColor = kRed;
    when.falseFillColor = when.falseBorderColor = kBlue;
    symbol.InsertGraphicObject(-1, body);
    for (int k = 0; k < 3; ++k) {
      auto* pin = new CPin(std::string(1, "ABY"[k]));
      pin->SetLocation(32 * k, 0);
      symbol.InsertGraphicObject(-1, pin);
    }
    circuit.ReplaceSymbol(symbol);
    auto* part = new CPart(&circuit);
    part->SetRefName("U1");
    part->m_refroot = "U";
    part->m_symbolname = "NAND2";
    for (const char* name : {"A", "B", "Y"}) {
      auto* partPin = new CMiniPartPin;
      partPin->m_name = name;
      partPin->m_symbolPinName = name;
      partPin->m_modelPinName = name;
      partPin->m_active = 1;
      part->AddPartPin(partPin);
    }
    part->SetBehavior(model);
    part->CreatePins(0);
    return part;
  }

  // The colour the view paints at the middle of the part's body.
  static QRgb BodyColour(CCircuitView& view, const CPart& part) {
    view.viewport()->repaint();
    const QImage shot = view.viewport()->grab().toImage();
    const QPoint middle =
        view.OnPrepareDC().ToDevice(CPoint{part.position.x + 32, part.position.y + 32});
    return shot.pixel(middle) & 0xFFFFFF;
  }

  static constexpr std::uint32_t kRed = 0x0000FF;  // 0x00BBGGRR
  static constexpr std::uint32_t kBlue = 0xFF0000;
};

TEST_F(ControlLogicModelsTest, WithoutTheStartUpTheFactoryMakesPlainModelsWithoutPins) {
  std::unique_ptr<CDigitalModel> plain(CreateDigitalModel(58));
  EXPECT_EQ(dynamic_cast<TAnd*>(plain.get()), nullptr);
  EXPECT_EQ(plain->GetModelClassName(), "TAnd");
  EXPECT_EQ(plain->GetModelPinCount(), 0);
  EXPECT_EQ(DeviceTableLookup(58), nullptr);
  EXPECT_FALSE(Parts().digitalPinValues);
}

TEST_F(ControlLogicModelsTest, TheStartUpMakesTheGatesWithTheirTablePins) {
  StartModule();
  std::unique_ptr<CDigitalModel> nand(App().CreateDigitalModel(58));
  ASSERT_NE(dynamic_cast<TAnd*>(nand.get()), nullptr);
  EXPECT_EQ(nand->classID, 58);
  EXPECT_EQ(nand->modelClass, 1);
  ASSERT_EQ(nand->GetModelPinCount(), 3);
  EXPECT_EQ(nand->GetModelPin(0)->name, "A");
  EXPECT_EQ(nand->GetModelPin(2)->name, "Y");
  EXPECT_EQ(nand->GetLogicPin(2)->isInverted, 1);
  const DigitalDeviceEntry* row = DeviceTableLookup(58);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->shortTitle, "Nand 7400");
  EXPECT_EQ(row->longTitle, "Two input nand gate");
  EXPECT_EQ(DeviceTableLookupByTitle("Nand 7400"), row);
  EXPECT_TRUE(Parts().digitalPinValues);

  // Every class ID still makes its row's class, the registered ones included.
  for (const DigitalClassRow& classRow : DigitalClassTable())
    for (const DigitalIdRange& ids : classRow.ids)
      for (int id = ids.first; id <= ids.last; ++id) {
        std::unique_ptr<CDigitalModel> made(App().CreateDigitalModel(id));
        EXPECT_EQ(made->GetModelClassName(), classRow.className) << id;
        EXPECT_EQ(made->classID, id);
      }
}

TEST_F(ControlLogicModelsTest, ADroppedNandTakesTheDocumentAndShowsItsLiveOutput) {
  StartModule();
  CCircuitView* view = View();
  ASSERT_NE(view, nullptr);
  CCktDoc* circuit = view->GetDocument();
  ASSERT_NE(circuit, nullptr);
  // The logic run's mode: its digital parts are drawn in their own colours.
  circuit->SetDigitalMode();
  circuit->showBorder = 0;
  circuit->showGrid = 0;
  view->SetZoom(0.5);
  view->ScrollToPosition(0, 0);

  CDigitalModel* nand = App().CreateDigitalModel(58);
  CPart* part = GatePart(*circuit, nand);
  TModelPin* y = nand->GetLogicPin(2);
  ASSERT_NE(y, nullptr);
  // Before the drop: the pin as built, undetermined.
  EXPECT_EQ(Parts().digitalPinValues(*y).driven, -1);
  EXPECT_EQ(Parts().digitalPinValues(*y).strength, 1);

  ASSERT_TRUE(view->BeginPlacePart(part, true));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    view->OnPrepareDC().ToDevice(CPoint{480, 480}));
  ASSERT_GE(circuit->parts.IndexOf(part), 0);
  EXPECT_EQ(nand->GetDocument(), circuit);

  // Dropped: the run's initial state of mode 0, outputs strong 0, inputs undriven.
  const DigitalPinValues dropped = Parts().digitalPinValues(*y);
  EXPECT_EQ(dropped.direction, 1);
  EXPECT_EQ(dropped.driven, 0);
  EXPECT_EQ(dropped.state, 0);
  EXPECT_EQ(dropped.strength, 3);
  EXPECT_EQ(Parts().digitalPinValues(*nand->GetLogicPin(0)).level, -2);
  EXPECT_TRUE(circuit->m_pendingDigitalDevices.empty());
  EXPECT_EQ(BodyColour(*view, *part), qRgb(0, 0, 255) & 0xFFFFFF);

  // Both inputs at 0: the NAND commits a 1, and the due event drives it.
  for (int i : {0, 1}) nand->GetLogicPin(i)->logicLevel = 0;
  nand->Evaluate(circuit, nullptr);
  EXPECT_EQ(Parts().digitalPinValues(*y).state, 1);
  EXPECT_EQ(Parts().digitalPinValues(*y).driven, 0);
  CLogicEvent due;
  ASSERT_TRUE(circuit->GetEventList().TakeDue(circuit->m_logicTime, due));
  EXPECT_EQ(due.pin, y);
  nand->ApplyEvent(due, circuit, nullptr);
  const DigitalPinValues live = Parts().digitalPinValues(*y);
  EXPECT_EQ(live.direction, 1);
  EXPECT_EQ(live.driven, 1);
  EXPECT_EQ(live.state, 1);
  EXPECT_EQ(live.strength, 3);
  // The body's condition on "Y" now holds.
  EXPECT_EQ(BodyColour(*view, *part), qRgb(255, 0, 0) & 0xFFFFFF);
  if (const char* folder = std::getenv("ZX_SCREEN_DIR"))
    view->viewport()->grab().save(QString::fromStdString(std::string(folder) + "/nand-live.png"));
}

TEST_F(ControlLogicModelsTest, TheStartUpMakesTheProgrammableDeviceThatCompilesAndRuns) {
  StartModule();
  CCircuitView* view = View();
  ASSERT_NE(view, nullptr);
  CCktDoc* circuit = view->GetDocument();
  ASSERT_NE(circuit, nullptr);
  circuit->SetDigitalMode();

  CDigitalModel* made = App().CreateDigitalModel(10);
  auto* pld = dynamic_cast<TPLDmodel*>(made);
  ASSERT_NE(pld, nullptr);
  EXPECT_EQ(pld->classID, 10);
  // The properties' setters, as the part's dialog uses them.
  made->SetPLDtype("3");
  made->SetText("%EQUATION\r\nY = /(A * B);\r\n%END\r\n");
  ASSERT_TRUE(pld->Recompile()) << platform::testing::Messages().Texts().front();
  ASSERT_EQ(pld->GetModelPinCount(), 3);
  EXPECT_EQ(pld->GetModelPin(0)->name, "A");
  EXPECT_EQ(pld->GetModelPin(2)->name, "Y");

  CPart* part = GatePart(*circuit, pld);
  ASSERT_TRUE(view->BeginPlacePart(part, true));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    view->OnPrepareDC().ToDevice(CPoint{480, 480}));
  ASSERT_GE(circuit->parts.IndexOf(part), 0);
  EXPECT_EQ(pld->GetDocument(), circuit);

  // Both inputs at 0: the equation commits a 1 after the pin's 10 ns, and the due event
  // drives it.
  TModelPin* y = pld->GetLogicPin(2);
  for (int i : {0, 1}) pld->GetLogicPin(i)->logicLevel = 0;
  pld->Evaluate(circuit, nullptr);
  CLogicEvent due;
  ASSERT_TRUE(circuit->GetEventList().TakeDue(circuit->m_logicTime + 100, due));
  EXPECT_EQ(due.pin, y);
  EXPECT_EQ(due.time, circuit->m_logicTime + 100);
  circuit->m_logicTime = due.time;
  pld->ApplyEvent(due, circuit, nullptr);
  EXPECT_EQ(Parts().digitalPinValues(*y).driven, 1);
  EXPECT_EQ(BodyColour(*view, *part), qRgb(255, 0, 0) & 0xFFFFFF);
  if (const char* folder = std::getenv("ZX_SCREEN_DIR"))
    view->viewport()->grab().save(QString::fromStdString(std::string(folder) + "/pld-live.png"));
}

TEST_F(ControlLogicModelsTest, TheModelFormPausesTheRunAndTheViewsStepTimerComesBack) {
  StartModule();
  CCircuitView* view = View();
  ASSERT_NE(view, nullptr);
  CCktDoc* circuit = view->GetDocument();
  ASSERT_EQ(circuit->GetCktView(), view);
  std::unique_ptr<CDigitalModel> nand(App().CreateDigitalModel(58));
  nand->SetDocument(circuit);
  testing::ScriptedBehaviorDialogs dialogs;
  int modeDuringForm = -1;
  dialogs.editDigitalModel = [&](DigitalModelEdit&) {
    modeDuringForm = circuit->m_logicRunSpeed;
    return true;
  };
  for (int runMode : {1, 2}) {
    SCOPED_TRACE(runMode);
    circuit->m_logicRunSpeed = runMode;
    bool changed = false;
    nand->EditProperties(circuit, nullptr, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(modeDuringForm, 0);
    EXPECT_EQ(circuit->m_logicRunSpeed, runMode);
    EXPECT_TRUE(view->Timer(3).isActive());
    EXPECT_EQ(view->Timer(3).interval(), runMode == 1 ? 1 : 750);
    EXPECT_EQ(view->GetRunStepTimerId(), 3);
  }
  circuit->m_logicRunSpeed = 0;
}

}  // namespace
}  // namespace skemora
