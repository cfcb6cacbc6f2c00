// "Select Device" as the control's library installs it, met through the control created by its
// ProgID on a copy of the starter parts database: a category browse command of the view opens
// the dialog, a name filter lists the resistor, its preview draws its symbol, and "Select" and
// a click in the view leave it placed and in the deck.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <string>

#include "HostedControlSupport.h"
#include "platform/WidgetTestSupport.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::OneColour;
using platform::testing::WhenShown;
using testing::CommandFrame;
using testing::DrawnCircuit;
using testing::HostedLibraryTest;
using testing::ProgIdControl;

constexpr int kChoiceGatesBrowseCommand = 40307;

std::string Deck(ProgIdControl& control) {
  return control.Text("GetDeckBody", std::int16_t{1}, std::int16_t{0}, std::int16_t{0},
                      std::int16_t{1}, std::int16_t{0}, std::int16_t{0}, std::int16_t{0});
}

TEST_F(HostedLibraryTest, ABrowseCommandOpensSelectDeviceAndTheChosenResistorIsPlaced) {
  const std::string parts = dir_ + "/parts.mdb";
  std::filesystem::copy_file(ZX_STARTER_DATABASE, parts,
                             std::filesystem::copy_options::overwrite_existing);
  DrawnCircuit c;
  c.DrawSymbols();
  ProgIdControl control;
  ASSERT_TRUE(control.Call("SetDatabase", parts).ok());
  control.SendCircuit(c.Text(), 1000);
  QApplication::processEvents();
  auto* view = control.widget()->findChild<QAbstractScrollArea*>("circuitView");
  ASSERT_NE(view, nullptr);
  QObject* frame = CommandFrame(control.widget());
  ASSERT_NE(frame, nullptr);

  bool shown = false;
  bool previewDrawn = false;
  std::string listed;
  WhenShown([&](QDialog& d) {
    shown = true;
    EXPECT_EQ(d.windowTitle(), "Select Device");
    auto* name = d.findChild<QLineEdit*>("2128");
    auto* category = d.findChild<QComboBox*>("2109");
    auto* list = d.findChild<QListWidget*>("2192");
    ASSERT_TRUE(name && category && list);
    EXPECT_EQ(category->currentText(), "Gates");
    category->setEditText("");
    QTest::keyClicks(name, "Res");
    QTest::mouseClick(d.findChild<QPushButton*>("2425"), Qt::LeftButton);
    const auto found = list->findItems("Resistor_generic", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    for (int row = 0; row < list->count(); ++row)
      listed += list->item(row)->text().toStdString() + ";";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.front()).center());
    EXPECT_EQ(list->currentItem()->text(), "Resistor_generic");
    QWidget* preview = d.findChild<QWidget*>("2055");
    ASSERT_NE(preview, nullptr);
    previewDrawn = !OneColour(preview->grab().toImage());
    QTest::mouseClick(d.findChild<QPushButton*>("1"), Qt::LeftButton);
  });
  QMetaObject::invokeMethod(frame, "commandRequested", Qt::DirectConnection,
                            Q_ARG(int, kChoiceGatesBrowseCommand));
  QApplication::processEvents();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(previewDrawn);
  for (const char* name : {"Resistor_generic;", "Resistor;", "Resistor_real;"})
    EXPECT_NE(listed.find(name), std::string::npos) << listed;
  EXPECT_EQ(listed.find("Capacitor"), std::string::npos) << listed;

  const QPoint at = view->viewport()->rect().center();
  QTest::mouseMove(view->viewport(), at);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_NE(control.Text("GetEdifText").find("R1"), std::string::npos);
  // The deck of a lone resistor (the warning of its missing ground aside).
  const std::string deck = Deck(control);
  EXPECT_NE(deck.find("\nR1 "), std::string::npos) << deck;
}

}  // namespace
}  // namespace skemora
