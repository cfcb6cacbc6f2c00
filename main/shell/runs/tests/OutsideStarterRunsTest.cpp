// The starter parts database in the program as it starts for a user: parts chosen by name as
// the part chooser sends them, dropped by clicks in the real control's view, wired with the
// wire tool by clicks on their pins, and run on ngspice.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <regex>
#include <string>

#include "RealEngineSupport.h"
#include "StarterProgramFixture.h"
#include "platform/Text.h"

namespace zxtest {
namespace {

// The program started on a copy of the starter parts database the build made.
class OutsideStarterRuns : public StarterProgram {
 protected:
  // The top-left corner the circuit text gives the part.
  std::optional<QPoint> TopLeft(const std::string& ref) {
    const std::regex row("\\(part [^\n]*\\(prop refname \"" + ref +
                         "\"\\)[^\n]*\\(prop topleft \\(point (-?\\d+) (-?\\d+)\\)\\)");
    std::smatch m;
    const std::string text = Text();
    if (!std::regex_search(text, m, row)) return std::nullopt;
    return QPoint(std::stoi(m[1]), std::stoi(m[2]));
  }
};

class OutsideStarterCircuits : public OutsideStarterRuns {
 protected:
  void SetUp() override {
    OutsideStarterRuns::SetUp();
    ASSERT_TRUE(form->m_database.IsOpen());
    ASSERT_TRUE(form->m_database.IsReadOnly() == false);
    Activate();
    if (HasFatalFailure()) return;
    WatchForDialogs();
  }
  // The circuit wired and loaded back into the control; the operating point's node voltages.
  double OperatingPoint(const Nets& nets, const std::string& node, std::string* deck = nullptr) {
    return WiredOperatingPoint(engine, nets, node, deck);
  }

  PassedOnEngine engine;
};

// Two starter resistors (1k as stored) across the starter DC source (5 V as stored).
TEST_F(OutsideStarterCircuits, TwoStarterResistorsHalveTheStarterSource) {
  const DividerParts d = PlaceDivider();
  ASSERT_TRUE(d.Placed());
  std::string deck;
  // The nets are numbered in the order they are drawn: the middle one is "2".
  EXPECT_NEAR(OperatingPoint(d.Wiring(), "2", &deck), 2.5, 1e-4) << deck;
  EXPECT_NE(deck.find("R2 2  0  1k"), std::string::npos) << deck;
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// The starter 1N4148 forward biased from the starter source through a starter resistor: the
// drop its stored model gives at that current, (5 V - Vd) / 1k = I with
// Vd = N Vt ln(I / IS) + I RS.
TEST_F(OutsideStarterCircuits, TheStarter1N4148DropsWhatItsModelGives) {
  const std::string v = PlaceNext("Voltage_Source"), r = PlaceNext("Resistor_generic"),
                    d = PlaceNext("1N4148"), g = PlaceNext("Ground");
  ASSERT_FALSE(v.empty() || r.empty() || d.empty() || g.empty());
  double vd = 0.6;
  for (int i = 0; i < 100; ++i) {
    const double current = (5.0 - vd) / 1e3;
    vd = 1.8 * 0.025852 * std::log(current / 2.5e-9) + current * 0.6;
  }
  std::string deck;
  EXPECT_NEAR(OperatingPoint({{"in", {v + ":+", r + ":1"}},
                              {"a", {r + ":2", d + ":A"}},
                              {"0", {d + ":K", v + ":-", g + ":g"}}},
                             "2", &deck),
              vd, 2e-3)
      << deck;
  EXPECT_NE(platform::AsciiLower(deck).find(".model d1n4148 d "), std::string::npos) << deck;
}

}  // namespace
}  // namespace zxtest
