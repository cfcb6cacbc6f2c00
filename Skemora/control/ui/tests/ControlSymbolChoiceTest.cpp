// Select Alternate Symbol in the built library, as a host and its user meet it: the command sent
// through the control's DoOnEditSelectSymbol opens the "Select Symbol" dialog the library
// installs over the parts database the host chose, and the circuit text tells what changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QTest>

#include <string>
#include <vector>

#include "HostedControlSupport.h"
#include "NetlistCircuits.h"
#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;
using testing::DrawnCircuit;
using testing::HostedLibraryTest;
using testing::ProgIdControl;

// Drives the symbol choice with simulated mouse clicks on a circuit of one resistor, first
// cancelled and then accepted. Before each command a WhenShown handler is registered that works
// the dialog when it appears, and the outcome is read from the symbol name in the circuit text.
// The constant is the list's number, which its object name holds as decimal text.
constexpr int kSymbolList = 2281;

std::vector<std::string> Items(const QListWidget* list) {
  std::vector<std::string> items;
  for (int row = 0; row < list->count(); ++row)
    items.push_back(list->item(row)->text().toStdString());
  return items;
}

TEST_F(HostedLibraryTest, SelectAlternateSymbolListsTheStoredAlternatesAndSwitchesThePart) {
  const std::string path = partsdbtest::NewPartsFile(dir_);
  // The two rows name each other as alternates, so both can be offered for a part that stands on
  // RES. The pins belong to RES BOX, id 2, one at x 0 and one at 48.
  partsdbtest::SqlRows(path,
                       "INSERT INTO Symbols (id, [symbol name], description, [alternate symbol], "
                       "IsIEEE, CategoryID) VALUES (1, 'RES', 'zigzag', 'RES BOX', 0, 0), "
                       "(2, 'RES BOX', 'a box', 'RES', 0, 0);"
                       "INSERT INTO Sym_Pins (groupID, ID, SymbolID, Pointx, Pointy, PinName, "
                       "drawOrder) VALUES (0, 1, 2, 0, 0, '1', -1), (0, 2, 2, 48, 0, '2', -1);");
  ProgIdControl control;
  ASSERT_TRUE(control.Call("SetDatabase", path).ok());
  DrawnCircuit c;
  c.DrawSymbols();
  c.TwoPin("R1", "RESISTOR", "1k");
  control.SendCircuit(c.Text(), 1000);
  QApplication::processEvents();
  // The starting point: without RES here the later checks would prove nothing.
  ASSERT_NE(control.Text("GetEdifText").find("(prop symbolname \"RES\")"), std::string::npos)
      << control.Text("GetEdifText");

  // Cancel: the part keeps its symbol.
  bool shown = false;
  WhenShown([&](QDialog& dialog) {
    // After Cancel the circuit text looks the same whether or not a dialog opened, and the checks
    // in this handler count only if it runs; the flag proves that it did.
    shown = true;
    EXPECT_EQ(dialog.windowTitle(), "Select Symbol");
    auto* list = dialog.findChild<QListWidget*>(QString::number(kSymbolList));
    EXPECT_EQ(Items(list), (std::vector<std::string>{"RES", "RES BOX"}));
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                      Qt::LeftButton);
  });
  EXPECT_TRUE(control.Call("DoOnSelectAll").ok());
  EXPECT_TRUE(control.Call("DoOnEditSelectSymbol").ok());
  QApplication::processEvents();
  ASSERT_TRUE(shown);
  EXPECT_NE(control.Text("GetEdifText").find("(prop symbolname \"RES\")"), std::string::npos);

  WhenShown([&](QDialog& dialog) {
    auto* list = dialog.findChild<QListWidget*>(QString::number(kSymbolList));
    const auto found = list->findItems("RES BOX", Qt::MatchExactly);
    // front() below needs an item. A failed assertion leaves only this handler, not the test.
    ASSERT_EQ(found.size(), 1);
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.front()).center());
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  EXPECT_TRUE(control.Call("DoOnSelectAll").ok());
  EXPECT_TRUE(control.Call("DoOnEditSelectSymbol").ok());
  QApplication::processEvents();
  // No flag is needed this time, since the new name itself shows that the handler ran.
  EXPECT_NE(control.Text("GetEdifText").find("(prop symbolname \"RES BOX\")"), std::string::npos)
      << control.Text("GetEdifText");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace skemora
