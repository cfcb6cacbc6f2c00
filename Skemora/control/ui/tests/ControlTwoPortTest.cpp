// A two-port table part as a host meets it: the library made by its ProgID, a one-port sent as
// circuit text, its table edited in "Two-Port data" through the view's simulation-model command,
// and the deck that defines and names its table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <string>

#include "HostedControlSupport.h"
#include "NetlistCircuits.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CPrimitiveBehavior.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;
using testing::CommandFrame;
using testing::DrawnCircuit;
using testing::HostedLibraryTest;
using testing::ProgIdControl;

constexpr int kEditSimulationModelCommand = 527;

std::string TwoPortDeck(ProgIdControl& control) {
  const std::int16_t one = 1, zero = 0;
  EXPECT_TRUE(control.Call("GenWireList", zero, one, zero).ok());
  return control.Text("GetDeckBody", one, zero, zero, one, zero, zero, zero);
}

class ControlTwoPortTest : public HostedLibraryTest {};

TEST_F(ControlTwoPortTest, AOnePortsTableIsEditedInItsDialogAndDefinedInTheDeck) {
  DrawnCircuit c;
  c.DrawSymbols();
  // The first part, which the command edits.
  CPart* n = c.Part("N1", "RES", "TWOPORT", {"1", "2"});
  CPart* v = c.Source("V1");
  static_cast<CTwoPortBehavior*>(n->GetBehavior())->tableText =
      "! load\r\n# MHz S MA R 50\r\n1 0.5 10\r\n";
  CPart* ground = c.Ground();
  c.Join(v, 0, n, 0);
  c.Join(n, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  DrawnCircuit::Name(v, 0, "in");
  ProgIdControl control;
  control.SendCircuit(c.Text(), 1000);
  QApplication::processEvents();

  const std::string deck = TwoPortDeck(control);
  EXPECT_NE(deck.find("***** table definitions"), std::string::npos) << deck;
  EXPECT_NE(deck.find(".table N1_table ncol = 3 \r\n+ 1.000000\t0.500000\t10.000000\r\n"),
            std::string::npos)
      << deck;
  EXPECT_NE(deck.find("N1_table"), deck.rfind("N1_table")) << deck;  // defined and named

  bool shown = false;
  WhenShown([&](QDialog& d) {
    shown = true;
    EXPECT_EQ(d.windowTitle().toStdString(), "Two-Port data");
    auto* table = d.findChild<QPlainTextEdit*>("table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->toPlainText().toStdString(), "! load\n# MHz S MA R 50\n1 0.5 10\n");
    table->setPlainText("! load\n# MHz S MA R 50\n1 0.5 10\n2 0.4 20\n");
    QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  ASSERT_TRUE(control.Call("DoOnSelectAll").ok());
  QObject* frame = CommandFrame(control.widget());
  ASSERT_NE(frame, nullptr);
  QMetaObject::invokeMethod(frame, "commandRequested", Qt::DirectConnection,
                            Q_ARG(int, kEditSimulationModelCommand));
  QApplication::processEvents();
  ASSERT_TRUE(shown);
  // The dialog's unit (Hz, the part's own) differs from the option line's: the question, whose
  // first answer takes the option line's settings.
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_NE(Messages().Last().text.find("#-line of the table text"), std::string::npos);
  EXPECT_NE(TwoPortDeck(control).find("+ 2.000000\t0.400000\t20.000000\r\n"), std::string::npos)
      << TwoPortDeck(control);
  EXPECT_EQ(control.I2("IsModified"), 1);
}

}  // namespace
}  // namespace skemora
