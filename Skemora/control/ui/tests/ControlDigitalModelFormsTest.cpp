// The digital model forms as the control's library installs them, met through the control
// created by its ProgID: the properties command on a NAND gate opens "General" with the gate's
// type and designator; OK puts the edited model into the circuit, Cancel after an accepted
// "Set Model Pins..." leaves it as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <string>

#include "HostedControlSupport.h"
#include "NandGateCircuit.h"
#include "platform/WidgetTestSupport.h"

namespace skemora {
namespace {

using platform::testing::WhenModalUp;
using platform::testing::WhenShown;
using testing::GateCircuitText;
using testing::HostedLibraryTest;
using testing::ProgIdControl;

class HostedGateForms : public HostedLibraryTest {
 protected:
  void Open(ProgIdControl& control) {
    control.SendCircuit(GateCircuitText(), 1000);
    // Twice: the view fits the circuit opened just after its first paint.
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_TRUE(control.Call("DoOnSelectAll").ok());
  }
};

TEST_F(HostedGateForms, ThePropertiesCommandOpensGeneralAndOkPutsTheModelIntoTheCircuit) {
  ProgIdControl control;
  Open(control);
  ASSERT_EQ(control.Text("GetEdifText").find("NANDX"), std::string::npos);
  bool shown = false;
  WhenShown([&](QDialog& d) {
    shown = true;
    EXPECT_EQ(d.windowTitle(), "General");
    auto* type = d.findChild<QLineEdit*>("edit2484");
    auto* ref = d.findChild<QLineEdit*>("edit2286");
    auto* name = d.findChild<QLineEdit*>("edit2081");
    auto* technology = d.findChild<QComboBox*>("combo2238");
    ASSERT_TRUE(type && ref && name && technology);
    EXPECT_EQ(type->text(), "Nand 7400");
    EXPECT_EQ(ref->text(), "U1");
    EXPECT_EQ(name->text(), "7400");
    EXPECT_FALSE(d.findChild<QPushButton*>("button2225")->isEnabled());
    name->setText("NANDX");
    QTest::mouseClick(d.findChild<QPushButton*>("button1"), Qt::LeftButton);
  });
  ASSERT_TRUE(control.Call("DoOnSetProperties").ok());
  QApplication::processEvents();
  ASSERT_TRUE(shown);
  EXPECT_NE(control.Text("GetEdifText").find("NANDX"), std::string::npos);
}

TEST_F(HostedGateForms, CancelAfterAcceptedModelPinsLeavesTheGateAsItWas) {
  ProgIdControl control;
  Open(control);
  const std::string before = control.Text("GetEdifText");
  bool pinsShown = false;
  WhenModalUp("Edit Model Pin Properties", [&](QWidget& w) {
    pinsShown = true;
    auto* type = w.findChild<QComboBox*>("combo2528");
    ASSERT_NE(type, nullptr);
    type->setCurrentText("Output");
    QTest::mouseClick(w.findChild<QPushButton*>("button2500"), Qt::LeftButton);
  });
  WhenShown([&](QDialog& d) {
    ASSERT_EQ(d.windowTitle(), "General");
    QTest::mouseClick(d.findChild<QPushButton*>("button2442"), Qt::LeftButton);
    QTest::mouseClick(d.findChild<QPushButton*>("button2"), Qt::LeftButton);
  });
  ASSERT_TRUE(control.Call("DoOnSetProperties").ok());
  QApplication::processEvents();
  EXPECT_TRUE(pinsShown);
  EXPECT_EQ(control.Text("GetEdifText"), before);
}

}  // namespace
}  // namespace skemora
