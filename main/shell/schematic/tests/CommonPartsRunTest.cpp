// The Common Parts menu of the program as it starts for a user on the starter parts database:
// every entry either places its part with a click in the real control's view, or is greyed
// with a tip naming the part the database lacks; none raises a message. Placed parts are named
// apart, and a renamed part keeps the model it shares in the deck the engine runs.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "MainMenus.h"
#include "RealEngineSupport.h"
#include "StarterProgramFixture.h"
#include "platform/Text.h"

namespace zxtest {
namespace {

class CommonPartsMenu : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(true);
    if (HasFatalFailure()) return;
    FailOnMessages();
  }
  // The menu bar's "Common Parts" item of the schematic the program starts with.
  QMenu* Common() {
    for (QAction* top : form->menuBar()->actions())
      if (top->menu() &&
          zantrax::shell::WithoutFirstAmpersand(top->text()) == QLatin1String("Common Parts"))
        return top->menu();
    return nullptr;
  }
  // The entry running that handler, at any depth of the menu.
  static QAction* Entry(QMenu* menu, const char* handler) {
    for (QAction* a : menu->findChildren<QAction*>())
      if (a->property(zantrax::shell::kHandlerProperty).toString() == QLatin1String(handler))
        return a;
    return nullptr;
  }
  // The next free place of rows of eight, closer than the fixture's rows of six, so that a part
  // of every entry fits in the view.
  QPoint NextPlace() {
    const QPoint at(80 + 85 * (placed % 8), 80 + 110 * (placed / 8));
    ++placed;
    return at;
  }
  // The entry chosen and the part dropped by a click at the next place; its reference name,
  // empty when nothing was placed.
  std::string PlaceFromMenu(const char* handler) {
    QMenu* menu = Common();
    QAction* entry = menu ? Entry(menu, handler) : nullptr;
    if (!entry) {
      ADD_FAILURE() << "no entry " << handler;
      return {};
    }
    const int before = Ctl()->GetPartsListCount();
    entry->trigger();
    QApplication::processEvents();
    ClickAt(NextPlace());
    if (Ctl()->GetPartsListCount() != before + 1) return {};
    return std::string(Ctl()->GetPartRefname(static_cast<std::int16_t>(before)));
  }

  PassedOnEngine engine;
};

// Each entry, the device it asks for, and whether the starter database holds that device.
struct EntryCase {
  const char* handler;
  const char* device;
  bool stored;
};
constexpr EntryCase kEntries[] = {
    {"CurrentSourceI1Click", "Current_Source", true},
    {"Ground01Click", "Ground", true},
    {"VoltageSourceV1Click", "Voltage_Source", true},
    {"AmmeterHorizontal11Click", "Ammeter", true},
    {"AmmeterVertical11Click", "Ammeter2", true},
    {"VoltmeterHorizontal21Click", "Voltmeter", true},
    {"VoltmeterVertical21Click", "Voltmeter2", true},
    {"CapacitorC1Click", "Capacitor_generic", true},
    {"InductorL1Click", "Inductor", true},
    {"MutualInductorK1Click", "Mutual_Inductor", true},
    {"ResistorsimpleR1Click", "Resistor_generic", true},
    {"ResistorTemperaturedependentR1Click", "resistor (temperature dependent)", true},
    {"CCCSF1Click", "CCCS", true},
    {"CCVSH1Click", "CCVS", true},
    {"VCCSG1Click", "VCCS", true},
    {"VCVSE1Click", "VCVS", true},
    {"SmallSignalNPNTransistorQ1Click", "BF469", true},
    {"SmallSignalPNPTransistorQ1Click", "BF470", true},
    {"PowerNPNTransistorQ1Click", "MJ15022", true},
    {"PowerPNPTransistorQ1Click", "MJ15023", true},
    {"PowerNChannelMOSFETM1Click", "IRFP244", true},
    {"PowerPChannelMOSFETM1Click", "IRFP9240", true},
    {"MOSFETemptyLevel1nmosM1Click", "mos_n_lvl1", true},
    {"MOSFETemptyLevel1pmosM1Click", "mos_p_lvl1", true},
    {"MOSFETemptyLevel2nmosM1Click", "mos_n_lvl2", true},
    {"MOSFETemptyLevel2pmosM1Click", "mos_p_lvl2", true},
    {"MOSFETemptyBSIM3v3nmosM1Click", "bsim3v3 nmos", true},
    {"MOSFETemptyBSIM3v3pmosM1Click", "bsim3v3 pmos", true},
    {"DiodeD1Click", "1N4007", true},
    {"JFETnjfJ1Click", "JFET_njf", true},
    {"JFETpjfJ1Click", "JFET_pjf", true},
    {"OpAmp5pinparameterized1Click", "LM741CN", true},
};

// Every entry as the menu offers it once opened: a stored device is placed by the entry and a
// click, with no message; a missing one is greyed, its tip naming the device.
TEST_F(CommonPartsMenu, EveryEntryPlacesItsPartOrIsGreyedWithATip) {
  QMenu* menu = Common();
  ASSERT_NE(menu, nullptr);
  // Opening the menu judges its entries against the database as it is now.
  menu->popup(QPoint(0, 0));
  QApplication::processEvents();
  menu->hide();
  int entries = 0;
  for (QAction* a : menu->findChildren<QAction*>())
    if (!a->property("part").toString().isEmpty()) ++entries;
  EXPECT_EQ(entries, static_cast<int>(std::size(kEntries))) << "an entry naming a part has no row";
  for (const EntryCase& k : kEntries) {
    SCOPED_TRACE(k.handler);
    QAction* entry = Entry(menu, k.handler);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->isEnabled(), k.stored) << k.device;
    if (!k.stored) {
      EXPECT_EQ(entry->toolTip().toStdString(),
                std::string("The parts database has no part \"") + k.device + "\"");
      continue;
    }
    // An action without a tip of its own gives its caption as its tip.
    EXPECT_FALSE(entry->toolTip().contains("has no part")) << entry->toolTip().toStdString();
    EXPECT_FALSE(PlaceFromMenu(k.handler).empty()) << k.device << " was not placed";
    FailOnMessages();
  }
  EXPECT_TRUE(menu->toolTipsVisible());
}

// A second part of a kind takes the next free number of its root, whichever way it is placed:
// an entry, Repeat Place after it, or the part chooser by name (the clock among its parts, in
// its analog form; the ports, which have no analog model, once the circuit is a digital one).
TEST_F(CommonPartsMenu, EveryWayOfPlacingNamesTheNextPartWithTheNextNumber) {
  QMenu* menu = Common();
  ASSERT_NE(menu, nullptr);
  menu->popup(QPoint(0, 0));
  QApplication::processEvents();
  menu->hide();
  enum class Way { Entry, Repeat, Chooser, Digital };
  const struct {
    Way way;
    const char* what;
    const char* name;
  } steps[] = {{Way::Entry, "ResistorsimpleR1Click", "R1"},
               {Way::Entry, "ResistorsimpleR1Click", "R2"},
               {Way::Repeat, "", "R3"},
               {Way::Entry, "ResistorTemperaturedependentR1Click", "R4"},
               {Way::Chooser, "Resistor_generic", "R5"},
               {Way::Chooser, "Clock", "Clk1"},
               {Way::Chooser, "Clock", "Clk2"},
               {Way::Repeat, "", "Clk3"},
               {Way::Digital, "", ""},
               {Way::Chooser, "Input", "In1"},
               {Way::Chooser, "Input", "In2"},
               {Way::Chooser, "Bidirect", "Bi1"},
               {Way::Chooser, "Bidirect", "Bi2"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.way == Way::Digital) {
      ASSERT_TRUE(Ctl()->control()->InvokeByName("SetDigitalMode", {}).ok());
      continue;
    }
    std::string name;
    if (step.way == Way::Entry) {
      name = PlaceFromMenu(step.what);
    } else {
      const int before = Ctl()->GetPartsListCount();
      if (step.way == Way::Repeat)
        form->RunMenuHandler("RepeatPlaceDevice1Click");
      else
        Choose(step.what);
      QApplication::processEvents();
      ClickAt(NextPlace());
      if (Ctl()->GetPartsListCount() == before + 1)
        name = Ctl()->GetPartRefname(static_cast<std::int16_t>(before));
    }
    EXPECT_EQ(name, step.name) << step.what;
    FailOnMessages();
  }
}

// Two temperature dependent resistors share one process model; the one renamed keeps it, and
// the deck the engine gets still defines the model: the divider's middle stays at half.
TEST_F(CommonPartsMenu, ARenamedResistorKeepsTheModelItSharesInTheEnginesDeck) {
  DeckWatch watch;
  const std::string v = PlaceFromMenu("VoltageSourceV1Click"),
                    r1 = PlaceFromMenu("ResistorTemperaturedependentR1Click"),
                    r2 = PlaceFromMenu("ResistorTemperaturedependentR1Click"),
                    g = PlaceFromMenu("Ground01Click");
  ASSERT_FALSE(v.empty() || r1.empty() || r2.empty() || g.empty());
  EXPECT_NEAR(WiredOperatingPoint(watch, DividerParts{v, r1, r2, g}.Wiring(), "2"), 2.5, 1e-6);
  Ctl()->RenamePart(r1, "Rhot");
  QApplication::processEvents();
  EXPECT_NEAR(RunOperatingPoint(watch, "2"), 2.5, 1e-6);
  ASSERT_EQ(watch.decks.size(), 2u);
  const std::string deck = platform::AsciiLower(watch.decks.back());
  EXPECT_NE(deck.find("\nrhot 1  2 rtemp "), std::string::npos) << deck;
  EXPECT_NE(deck.find("\n.model rtemp r "), std::string::npos) << deck;
}

// Before the menu is ever opened (a shortcut's case), the entries were judged when the database
// opened at start-up.
TEST_F(CommonPartsMenu, EntriesAreJudgedWhenTheDatabaseOpens) {
  QMenu* menu = Common();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(Entry(menu, "DiodeD1Click"), nullptr);
  EXPECT_TRUE(Entry(menu, "DiodeD1Click")->isEnabled());
  for (const char* handler : {"MOSFETemptyBSIM3v3nmosM1Click", "MOSFETemptyBSIM3v3pmosM1Click"}) {
    ASSERT_NE(Entry(menu, handler), nullptr);
    EXPECT_TRUE(Entry(menu, handler)->isEnabled()) << handler;
  }
}

// A BSIM3v3 entry's MOSFET drawn from the menu with the menu's source (5 V as stored), simple
// resistor (1 kOhm) and ground, its source and bulk on the rail it switches from, the gate on
// the other, and run on ngspice with the program's output settings; the deck carries the
// level-8 card.
class Bsim3Entries : public CommonPartsMenu {
 protected:
  // The drain's voltage, the MOSFET's drain current and the resistor's current (NaN: the run
  // gave none).
  struct Point {
    double drain = std::nan(""), id = std::nan(""), ir = std::nan("");
  };
  Point SwitchedOn(const char* handler, bool nChannel, const char* model) {
    const std::string v = PlaceFromMenu("VoltageSourceV1Click"),
                      r = PlaceFromMenu("ResistorsimpleR1Click"), m = PlaceFromMenu(handler),
                      g = PlaceFromMenu("Ground01Click");
    if (v.empty() || r.empty() || m.empty() || g.empty()) {
      ADD_FAILURE() << "a part was not placed";
      return {};
    }
    // n: the resistor from the rail to the drain, the gate on the rail, the source on ground.
    // p: the source on the rail, the gate on ground, the resistor from the drain to ground.
    const Nets nets = nChannel ? Nets{{"in", {v + ":+", r + ":1", m + ":G"}},
                                      {"d", {r + ":2", m + ":D"}},
                                      {"0", {m + ":S", m + ":B", v + ":-", g + ":g"}}}
                               : Nets{{"in", {v + ":+", m + ":S", m + ":B"}},
                                      {"d", {m + ":D", r + ":1"}},
                                      {"0", {r + ":2", m + ":G", v + ":-", g + ":g"}}};
    std::string deck;
    Point p;
    // The control numbers the nets in the order given: the drain's is the second.
    p.drain = WiredOperatingPoint(engine, nets, "2", &deck);
    const std::string lower = platform::AsciiLower(deck);
    EXPECT_NE(lower.find(model), std::string::npos) << deck;
    EXPECT_NE(lower.find("level = 8"), std::string::npos) << deck;
    FailOnMessages();
    EXPECT_FALSE(std::isnan(p.drain)) << "the run gave no drain voltage\n" << deck;
    p.id = LastValue(platform::AsciiLower(m) + ".id");
    p.ir = LastValue("i(" + platform::AsciiLower(r) + ")");
    EXPECT_FALSE(std::isnan(p.id)) << "the run gave no drain current\n" << deck;
    return p;
  }
};

// Switched on, the n-channel part pulls its drain well below the 5 V its resistor hangs from,
// passing the resistor's milliamperes.
TEST_F(Bsim3Entries, TheNChannelPartPullsItsDrainDown) {
  const Point p = SwitchedOn("MOSFETemptyBSIM3v3nmosM1Click", true, ".model nbsim3 nmos");
  EXPECT_GT(p.drain, 0.0);
  EXPECT_LT(p.drain, 4.0);
  EXPECT_GT(p.id, 1e-3);
  EXPECT_NEAR(p.id, (5.0 - p.drain) / 1e3, 1e-6);
  EXPECT_NEAR(std::fabs(p.ir), p.id, 1e-6);
}

// Switched on, the p-channel part lifts its drain well above ground.
TEST_F(Bsim3Entries, ThePChannelPartLiftsItsDrainUp) {
  const Point p = SwitchedOn("MOSFETemptyBSIM3v3pmosM1Click", false, ".model pbsim3 pmos");
  EXPECT_GT(p.drain, 1.0);
  EXPECT_LT(p.drain, 5.0);
  EXPECT_NEAR(std::fabs(p.id), p.drain / 1e3, 1e-6);
  EXPECT_NEAR(std::fabs(p.ir), std::fabs(p.id), 1e-6);
}

// The circuit drawn from the menu alone: its source (5 V as stored), simple resistor (1 kOhm)
// and diode in series, and its ground. The 1N4007's stored card (IS 7n, N 1.8, RS 0.034) gives
// the drop at that current, (5 V - Vd) / 1k = I with Vd = N Vt ln(I / IS) + I RS, well inside a
// silicon rectifier's forward drop.
TEST_F(CommonPartsMenu, TheDiodeEntryPlacesARectifierThatDropsAboutSixTenthsOfAVolt) {
  const std::string v = PlaceFromMenu("VoltageSourceV1Click"),
                    r = PlaceFromMenu("ResistorsimpleR1Click"), d = PlaceFromMenu("DiodeD1Click"),
                    g = PlaceFromMenu("Ground01Click");
  ASSERT_FALSE(v.empty() || r.empty() || d.empty() || g.empty());
  double vd = 0.6;
  for (int i = 0; i < 100; ++i) {
    const double current = (5.0 - vd) / 1e3;
    vd = 1.8 * 0.025852 * std::log(current / 7e-9) + current * 0.034;
  }
  std::string deck;
  const double drop = WiredOperatingPoint(engine,
                                          {{"in", {v + ":+", r + ":1"}},
                                           {"a", {r + ":2", d + ":A"}},
                                           {"0", {d + ":K", v + ":-", g + ":g"}}},
                                          "2", &deck);
  EXPECT_NEAR(drop, vd, 2e-3) << deck;
  EXPECT_GT(drop, 0.5);
  EXPECT_LT(drop, 0.75);
  EXPECT_NE(platform::AsciiLower(deck).find(".model d1n4007 d "), std::string::npos) << deck;
}

// Where the circuit text puts the part's pin: its vertex's location; none when it has none.
std::optional<std::pair<int, int>> PinAt(const std::string& text, const std::string& part,
                                         const std::string& pin) {
  const std::string tail = "(property partref \"" + platform::AsciiLower(part) +
                           "\")(property pinref \"" + pin + "\"))";
  const std::size_t at = platform::AsciiLower(text).find(platform::AsciiLower(tail));
  if (at == std::string::npos) return std::nullopt;
  const std::string key = "(Vertex (property location (point ";
  const std::size_t from = text.rfind(key, at);
  if (from == std::string::npos) return std::nullopt;
  int x = 0, y = 0;
  if (std::sscanf(text.c_str() + from + key.size(), "%d %d", &x, &y) != 2) return std::nullopt;
  return std::make_pair(x, y);
}

// The meters' Horizontal entries place a meter lying across, its pins side by side; the
// Vertical ones a meter standing up, "+" above "-".
TEST_F(CommonPartsMenu, TheMetersVerticalEntriesPlaceAMeterStandingUp) {
  struct Case {
    const char* handler;
    bool standing;
  };
  for (const Case& c : {Case{"AmmeterHorizontal11Click", false},
                        Case{"AmmeterVertical11Click", true},
                        Case{"VoltmeterHorizontal21Click", false},
                        Case{"VoltmeterVertical21Click", true}}) {
    SCOPED_TRACE(c.handler);
    const std::string meter = PlaceFromMenu(c.handler);
    ASSERT_FALSE(meter.empty());
    const std::string text = Text();
    const auto plus = PinAt(text, meter, "+"), minus = PinAt(text, meter, "-");
    ASSERT_TRUE(plus && minus) << text;
    if (c.standing) {
      EXPECT_EQ(plus->first, minus->first);
      EXPECT_LT(plus->second, minus->second);
    } else {
      EXPECT_EQ(plus->second, minus->second);
      EXPECT_LT(plus->first, minus->first);
    }
  }
}

}  // namespace
}  // namespace zxtest
