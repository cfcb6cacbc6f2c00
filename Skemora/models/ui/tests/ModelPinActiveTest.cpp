// "Set the active flag for simulation model pins" over a copy of a behaviour's pins A (alias
// anode) and K (inactive, alias cathode).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/SimModelDialogs.h"

namespace skemora {
namespace {

using platform::testing::WhenShown;

class ModelPinActive : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    behavior.title = "D1N4148";
    for (const auto& [name, alias, active] :
         {std::tuple{"A", "anode", 1}, std::tuple{"K", "cathode", 0}}) {
      auto* pin = new CBehPin(name);
      pin->symbolPin = alias;
      pin->active = static_cast<std::int16_t>(active);
      behavior.pins.Add(pin);
    }
  }
  static std::vector<std::string> Lines(const QListWidget* list) {
    std::vector<std::string> out;
    for (int k = 0; k < list->count(); ++k) out.push_back(list->item(k)->text().toStdString());
    return out;
  }
  CBehavior behavior;
};

TEST_F(ModelPinActive, ListsThePinsAndAcceptsEachInTurn) {
  CModelPinActiveDlg dlg(behavior);
  dlg.show();
  EXPECT_EQ(dlg.windowTitle(), "Set the active flag for simulation model pins");
  EXPECT_EQ(dlg.ModelNameEdit()->text(), "D1N4148");
  EXPECT_EQ(Lines(dlg.PinList()), (std::vector<std::string>{"A\tanode", "* K\tcathode"}));
  EXPECT_EQ(dlg.PinList()->currentRow(), 0);
  EXPECT_EQ(dlg.PinNameLabel()->text(), "A");
  EXPECT_TRUE(dlg.ActiveCheck()->isChecked());
  dlg.ActiveCheck()->setChecked(false);
  dlg.AliasEdit()->setText("plus");
  dlg.AcceptButton()->click();
  EXPECT_EQ(Lines(dlg.PinList()), (std::vector<std::string>{"* A\tplus", "* K\tcathode"}));
  EXPECT_EQ(dlg.PinList()->currentRow(), 1);
  EXPECT_EQ(dlg.AliasEdit()->text(), "cathode");
  EXPECT_EQ(dlg.AliasEdit()->selectedText(), "cathode");
  dlg.ActiveCheck()->setChecked(true);
  dlg.AcceptButton()->click();
  EXPECT_EQ(dlg.PinList()->currentRow(), 0);  // wrapped
  EXPECT_EQ(Lines(dlg.PinList()), (std::vector<std::string>{"* A\tplus", "K\tcathode"}));
  // The caller's pins are untouched until it copies them.
  EXPECT_EQ(behavior.pins.GetAt(0)->symbolPin, "anode");
}

TEST_F(ModelPinActive, ADoubleClickOnTheLastPinInvertsItAndSelectsTheFirst) {
  CModelPinActiveDlg dlg(behavior);
  dlg.show();
  QListWidget* list = dlg.PinList();
  const QPoint at = list->visualItemRect(list->item(1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"A\tanode", "K\tcathode"}));
  EXPECT_EQ(list->currentRow(), 0);
}

TEST_F(ModelPinActive, OkCopiesFlagsAndAliasesInPinOrderAndCancelNothing) {
  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<CModelPinActiveDlg&>(d);
    dlg.InvertPin(0);
    dlg.AliasEdit()->setText("minus");
    dlg.AcceptButton()->click();
    d.reject();
  });
  EXPECT_FALSE(RunModelPinActive(behavior));
  EXPECT_EQ(behavior.pins.GetAt(0)->active, 1);
  EXPECT_EQ(behavior.pins.GetAt(1)->symbolPin, "cathode");

  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<CModelPinActiveDlg&>(d);
    dlg.InvertPin(0);  // A inactive, K selected
    dlg.AliasEdit()->setText("minus");
    dlg.ActiveCheck()->setChecked(true);
    dlg.AcceptButton()->click();
    d.accept();
  });
  EXPECT_TRUE(RunModelPinActive(behavior));
  EXPECT_EQ(behavior.pins.GetAt(0)->active, 0);
  EXPECT_EQ(behavior.pins.GetAt(0)->symbolPin, "anode");
  EXPECT_EQ(behavior.pins.GetAt(1)->active, 1);
  EXPECT_EQ(behavior.pins.GetAt(1)->symbolPin, "minus");
}

}  // namespace
}  // namespace skemora
