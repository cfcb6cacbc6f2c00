// A clock and a 2-bit input port set to 1 by its form drive the starter database's code-model
// NAND of the clock and bit 0 and exclusive OR of that and bit 1, run in analog mode through the
// deck the control writes and the engine library over ngspice: the ports and the clock reach
// ngspice as digital sources, and sampled in the middle of every half period the exclusive OR's
// output has the level the control's own logic run gives the same circuit of device-table gates
// (PortGateCircuit.h, Skemora/control/ui/tests/ControlPortPartsTest.cpp).
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "PortGateCircuit.h"
#include "StarterRunFixture.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/PortModels.h"
#include "skemora/PortParts.h"
#include "skemora/TRectangle.h"

namespace skemora {
namespace {

using platform::automation::Variant;
using starter_run::StarterRun;
using xspice::testing::AnalysisStream;

class StarterPortGateRun : public StarterRun {
 protected:
  // The port model of the class ID with that many pins in the module's part-template cache
  // under a title the starter database does not hold: a box with a pin per bit.
  void CachePort(const std::string& title, int classID, int bits) {
    CDigitalModel* model = App().CreateDigitalModel(classID);
    if (auto* port = dynamic_cast<TPortModel*>(model)) port->SetPortPinCount(bits);
    auto symbol = std::make_unique<CSymbolTemplate>("SYM_" + title);
    symbol->AddGraphic(-1, new TRectangle(32, -32, 352, 96 * bits + 32));
    for (int i = 0; i < bits; ++i) {
      auto* pin = new CPin(model->GetModelPin(i)->name);
      pin->SetLocation(0, 96 * i);
      symbol->AddGraphic(-1, pin);
    }
    auto* definition = new CPartTemplate(std::move(symbol), doc);
    definition->deviceName = title;
    definition->SetBehavior(model);
    AddCachedDefinition(definition);
  }
  // Dropped at the next place of the fixture's grid.
  void Drop() {
    const CPoint at{240 + 720 * (placed % 4), 240 + 720 * (placed / 4)};
    ++placed;
    const QPoint point = view->OnPrepareDC().ToDevice(at);
    QTest::mouseMove(view->viewport(), point);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
  }
};

TEST_F(StarterPortGateRun, TheCodeModelGatesFollowTheClockAsTheControlsOwnRunDoes) {
  SetBridgeTexts();
  App().settings.useCache = 1;
  CachePort("Clock 1", 7, 1);
  CachePort("Input Port 2", 15, 2);
  bool found = false;
  auto* clock = dynamic_cast<TClock*>(view->PlaceClock("Clock 1", found, true));
  ASSERT_NE(clock, nullptr);
  Drop();
  auto* port = dynamic_cast<TInPort*>(view->PlaceInputPort("Input Port 2", found, true));
  ASSERT_NE(port, nullptr);
  Drop();
  App().settings.useCache = 0;
  CPart* nand = Place("Nand 2-Input (XSpice)");
  CPart* exclusive = Place("XOr 2-input (XSpice)");
  CPart* load = Place("Resistor_generic");
  ASSERT_TRUE(nand && exclusive && load);
  load->GetBehavior()->SetValueText("10k");

  Join(clock, 0, nand, 0);
  Join(port, 0, nand, 1);
  Join(nand, 2, exclusive, 0);
  Join(port, 1, exclusive, 1);
  Join(exclusive, 2, load, 0);
  Ground(load, 1);
  testing::NameNet(load, 0, "out");
  // The port's form, as the user fills it: the value 1.
  QtLogicDialogs forms;
  LogicDialogs* previous = SetLogicDialogs(&forms);
  QTimer::singleShot(0, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    auto* value = dialog ? dialog->findChild<QLineEdit*>("edit2372") : nullptr;
    auto* buttons = dialog ? dialog->findChild<QDialogButtonBox*>() : nullptr;
    if (!value || !buttons) return;
    value->selectAll();
    QTest::keyClicks(value, "1");
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  port->EditModelProperties(nullptr, 0);
  SetLogicDialogs(previous);
  ASSERT_EQ(port->Model()->portValue, 1);

  Call("SetAnalogMode", {});

  const AnalysisStream run = Run(".tran 1n 1u", XS_KIND_TRANSIENT);
  ASSERT_FALSE(run.points.empty()) << Body();
  std::vector<int> levels;
  for (std::int64_t t : PortGateSampleTicks()) {
    const double seconds = static_cast<double>(t) * 1e-10;
    // The last point not after the sample time.
    const xspice::testing::DataPoint* at = nullptr;
    for (const xspice::testing::DataPoint& p : run.points)
      if (p.ref <= seconds + 1e-15) at = &p;
    ASSERT_NE(at, nullptr) << t;
    ASSERT_TRUE(at->real.count("out")) << Body();
    // Above or below half the bridges' supply.
    levels.push_back(at->real.at("out") > 2.5 ? 1 : 0);
  }
  EXPECT_EQ(levels, PortGateExpectedLevels()) << Body();
}

}  // namespace
}  // namespace skemora
