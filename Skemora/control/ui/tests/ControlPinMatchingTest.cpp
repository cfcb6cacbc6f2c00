// Match Model Pins With Symbol Pins in the built library, as a host and its user meet it: the
// command sent through the control's DoOnPartMatchPins opens the dialog the library installs,
// the user drives it, and the circuit text the host reads back tells what changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <regex>
#include <string>

#include "HostedControlSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CMiniPartPin.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;
using testing::DrawnCircuit;
using testing::HostedLibraryTest;
using testing::ProgIdControl;

QListWidget* ListOf(QDialog& dialog, int id) {
  return dialog.findChild<QListWidget*>(QString::number(id));
}

void Pick(QListWidget* list, const char* text) {
  const auto found = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(found.front()).center());
}

void Press(QDialog& dialog, int id) {
  QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(id)), Qt::LeftButton);
}

void FinishMatching(QDialog& dialog, QDialogButtonBox::StandardButton button) {
  QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(button), Qt::LeftButton);
}

// The node fields of the deck line of D1: anode then cathode.
std::pair<std::string, std::string> DiodeNodes(const std::string& deck) {
  std::smatch m;
  static const std::regex line(R"((?:^|\n)D1\s+(\S+)\s+(\S+))");
  if (!std::regex_search(deck, m, line)) return {};
  return {m[1], m[2]};
}

// The "(part " block of D1 in the circuit text.
std::string PartBlock(const std::string& text) {
  const std::size_t at =
      text.find("(part (prop devtitle \"\") (prop parttitle \"\") (prop refname \"D1\")");
  if (at == std::string::npos) return {};
  return text.substr(at, text.find("\n)", at) - at);
}

constexpr int kModelPins = 2439, kSymbolPins = 2434, kConnections = 2426;
constexpr int kAddNew = 2710, kRemove = 2713;

// D1, a diode (model pins A and K) on a two-pin symbol, A at pin 1 and K at pin 2; R1 joins
// pin 2 to ground over the net "kn".
struct HostedDiode {
  HostedDiode() {
    DrawnCircuit c;
    c.DrawSymbols();
    CPart* d = c.Part("D1", "RES", "DIODE", {"1", "2"});
    CBehavior* b = d->GetBehavior();
    for (int i : {0, 1}) {
      b->GetModelPin(i)->name = i == 0 ? "A" : "K";
      b->GetModelPin(i)->symbolPin = b->GetModelPin(i)->name;
      d->GetPartPin(i)->m_modelPinName = b->GetModelPin(i)->name;
    }
    CPart* r = c.TwoPin("R1", "RESISTOR", "1k");
    c.Join(d, 1, r, 0);
    c.Join(r, 1, c.Ground(), 0);
    DrawnCircuit::Name(r, 0, "kn");
    control.SendCircuit(c.Text(), 1000);
    QApplication::processEvents();
  }
  std::string Deck() {
    const std::int16_t one = 1, zero = 0;
    // As a host does before it asks for the deck: the nets are rebuilt when they are dirty.
    EXPECT_TRUE(control.Call("GenWireList", zero, one, zero).ok());
    return control.Text("GetDeckBody", one, zero, zero, one, zero, zero, zero);
  }
  void MatchPins() {
    EXPECT_TRUE(control.Call("DoOnSelectAll").ok());
    EXPECT_TRUE(control.Call("DoOnPartMatchPins").ok());
    QApplication::processEvents();
  }
  ProgIdControl control;
};

TEST_F(HostedLibraryTest, MatchModelPinsRewiresThePartOnOkAndLeavesItOnCancel) {
  HostedDiode h;
  ASSERT_EQ(DiodeNodes(h.Deck()).second, "kn") << h.Deck();
  const std::string before = h.control.Text("GetEdifText");

  // Cancel after changes: nothing reaches the part.
  bool shown = false;
  WhenShown([&](QDialog& dialog) {
    shown = true;
    EXPECT_EQ(dialog.windowTitle(), "Match Simulation Model Pins with Symbol Pins");
    Pick(ListOf(dialog, kConnections), "A\t1\t0");
    Press(dialog, kRemove);
    FinishMatching(dialog, QDialogButtonBox::Cancel);
  });
  h.MatchPins();
  ASSERT_TRUE(shown);
  EXPECT_EQ(DiodeNodes(h.Deck()).second, "kn");
  EXPECT_EQ(PartBlock(h.control.Text("GetEdifText")), PartBlock(before));

  // Swapped: K at symbol pin 1, A at symbol pin 2.
  WhenShown([&](QDialog& dialog) {
    QListWidget* connections = ListOf(dialog, kConnections);
    ASSERT_EQ(connections->count(), 2);
    Pick(connections, "A\t1\t0");
    Press(dialog, kRemove);
    Pick(connections, "K\t2\t0");
    Press(dialog, kRemove);
    Pick(ListOf(dialog, kModelPins), "A");
    Pick(ListOf(dialog, kSymbolPins), "2");
    Press(dialog, kAddNew);
    Pick(ListOf(dialog, kModelPins), "K");
    Pick(ListOf(dialog, kSymbolPins), "1");
    Press(dialog, kAddNew);
    EXPECT_EQ(connections->count(), 2);
    FinishMatching(dialog, QDialogButtonBox::Ok);
  });
  h.MatchPins();
  const std::string text = h.control.Text("GetEdifText");
  EXPECT_NE(text.find("(prop modelPinName \"K\") (prop symbolPinName \"1\")"), std::string::npos)
      << text;
  EXPECT_NE(text.find("(prop modelPinName \"A\") (prop symbolPinName \"2\")"), std::string::npos);
}

TEST_F(HostedLibraryTest, MatchModelPinsOnAPartWithoutModelSaysSo) {
  ProgIdControl control;
  DrawnCircuit c;
  c.DrawSymbols();
  CPart* part = c.Part("X1", "ONE", "RESISTOR", {"pin"});
  part->SetBehavior(nullptr);
  control.SendCircuit(c.Text(), 1000);
  QApplication::processEvents();
  Messages().Clear();
  EXPECT_TRUE(control.Call("DoOnSelectAll").ok());
  EXPECT_TRUE(control.Call("DoOnPartMatchPins").ok());
  EXPECT_TRUE(Messages().Contains("No simulation model for this part."))
      << ::testing::PrintToString(Messages().Texts());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace skemora
