// The parts panel in the program as shipped (its own start-up, the real schematic control, the
// starter parts database, ngspice): the "Add Part" side page opened with its button makes the
// panel through the shipped factory; every entry of its Passive and Virtual menus whose part
// the starter holds is offered, the others say which part is missing; a value chosen in the
// Passive menu (ideal and real resistors, every capacitor family) and a click in the schematic
// view place a part of that value, which the deck carries and ngspice runs; the Virtual menu's
// battery, markers, four-pin switches and non-linear sources place directly and run, its
// sources and meters through the window's own commands; the panel's "X" hides the side panel.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <cmath>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>
#include <string>

#include "RealEngineSupport.h"
#include "StarterProgramFixture.h"
#include "common/PartsSchema.h"
#include "platform/Recordset.h"
#include "platform/Text.h"
#include "zantrax/partspanel/ComponentMenus.h"
#include "zantrax/instruments/SmallScope.h"
#include "zantrax/partspanel/SelectParts2.h"
#include "zantrax/projects/CircuitProject.h"

namespace zxtest {
namespace {

class PartsPanelRun : public StarterProgram {
 protected:
  void SetUp() override { StartActive(true); }

  // "Add Part" pressed: the page shows the panel the shipped factory made.
  zantrax::TFormSelectParts2* OpenAddPart() {
    QTest::mouseClick(form->LMDSpeedButtonParts, Qt::LeftButton);
    QApplication::processEvents();
    return dynamic_cast<zantrax::TFormSelectParts2*>(form->SideForm(0));
  }
  // The entry reached from the button's menu, built by a click on the button.
  static QAction* MenuEntry(QToolButton* button, std::initializer_list<const char*> path) {
    QTest::mouseClick(button, Qt::LeftButton);
    QMenu* menu = button->menu();
    if (!menu) return nullptr;
    menu->hide();
    QAction* found = nullptr;
    for (const char* caption : path) {
      found = nullptr;
      for (QAction* a : menu ? menu->actions() : QList<QAction*>())
        if (a->text() == caption) found = a;
      if (!found) return nullptr;
      menu = found->menu();
    }
    return found;
  }
  // The entry of the button's menu chosen, then a click in the view: the reference of the
  // part it placed (the Passive menu's unless another button is named).
  std::string PlaceFromPanel(zantrax::TFormSelectParts2& panel,
                             std::initializer_list<const char*> path,
                             QToolButton* button = nullptr) {
    QAction* entry = MenuEntry(button ? button : panel.LMDSpeedButtonPassive, path);
    EXPECT_NE(entry, nullptr);
    if (!entry) return {};
    const int before = Ctl()->GetPartsListCount();
    entry->trigger();
    QApplication::processEvents();
    ClickAt(Next(), QPoint(-30, -20));
    if (Ctl()->GetPartsListCount() != before + 1) return {};
    return std::string(Ctl()->GetPartRefname(static_cast<std::int16_t>(before)));
  }

  // The node of the part's pin (in terminal order) on its line of the deck; a net takes a
  // name only from a marker, the others are numbered.
  static std::string NodeOf(const std::string& deck, const std::string& part, int pin) {
    std::istringstream lines(deck);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string word;
      words >> word;
      if (!platform::IEquals(word, part) && !platform::IEquals(word, "X" + part)) continue;
      for (int k = 0; k <= pin && words >> word;) ++k;
      return word;
    }
    ADD_FAILURE() << part << " has no line in " << deck;
    return {};
  }

  PassedOnEngine engine;
};

TEST_F(PartsPanelRun, AnIdealResistorValuePlacesOneResistorOfThatValueIntoTheDeck) {
  ASSERT_FALSE(HasFatalFailure());
  zantrax::TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr) << "the Add Part page shows only its caption";
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(zantrax::FormSelectParts(), panel);
  // The page opened on the Function page with the starter's categories.
  EXPECT_EQ(panel->ActivePage(), zantrax::PartsPage::Function);
  EXPECT_GT(panel->CmbBxDbFilter->findText("Analog:Passive"), -1);

  const std::string r = PlaceFromPanel(*panel, {"Resistors", "Ideal Resistors", "47.5", "x 1K"});
  ASSERT_FALSE(r.empty()) << "nothing placed";
  EXPECT_EQ(Ctl()->GetPartsListCount(), 1);
  // Its value is its primary parameter ("resistance" for the starter's resistor).
  EXPECT_EQ(std::string(Ctl()->GetPrimaryParamValue(r)), "47.5k");

  FailOnMessages();

  // Across a source to ground, its deck line carries the value.
  const std::string v = PlaceNext("Voltage_Source");
  const std::string g = PlaceNext("Ground");
  ASSERT_FALSE(v.empty() || g.empty());
  std::string deck;
  WiredOperatingPoint(engine, {{"in", {v + ":+", r + ":1"}}, {"0", {r + ":2", v + ":-", g + ":g"}}},
                      "in", &deck);
  EXPECT_TRUE(std::regex_search(deck, std::regex("\n" + r + " \\S+ +\\S+ +47\\.5k\\s"))) << deck;
}

TEST_F(PartsPanelRun, TenMegohmsFromThePanelDrawOneHundredNanoampsFromOneVolt) {
  ASSERT_FALSE(HasFatalFailure());
  zantrax::TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  const std::string r = PlaceFromPanel(*panel, {"Resistors", "Ideal Resistors", "10", "x 1M"});
  ASSERT_FALSE(r.empty()) << "nothing placed";
  // Written with "Meg", the control takes it without asking whether milli was meant.
  EXPECT_EQ(std::string(Ctl()->GetPrimaryParamValue(r)), "10Meg");
  const std::string v = PlaceNext("Voltage_Source");
  // The ground from the Virtual Components menu, which runs the main window's own command.
  QAction* ground = MenuEntry(panel->LMDSpeedButtonVirtual, {"Ground"});
  ASSERT_NE(ground, nullptr);
  ground->trigger();
  QApplication::processEvents();
  ClickAt(Next(), QPoint(-30, -20));
  ASSERT_EQ(Ctl()->GetPartsListCount(), 3);
  const std::string g = std::string(Ctl()->GetPartRefname(2));
  ASSERT_FALSE(v.empty() || g.empty());
  Ctl()->SetParamValue(v, "dc", "1", 1);
  FailOnMessages();
  std::string deck;
  WiredOperatingPoint(engine, {{"in", {v + ":+", r + ":1"}}, {"0", {r + ":2", v + ":-", g + ":g"}}},
                      "in", &deck);
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  zantrax::CSimulationResult* op = simIF->FindSimulationResult(0);
  ASSERT_NE(op, nullptr) << deck;
  zantrax::TQVSignal* current = op->FindSignal(("i(" + platform::AsciiLower(v) + ")").c_str());
  ASSERT_NE(current, nullptr) << deck;
  double amps = 0;
  ASSERT_TRUE(current->GetNewestReal(amps));
  // Read as 10 milliohms the resistor would draw 100 A.
  EXPECT_TRUE(std::regex_search(deck, std::regex("\n" + r + " \\S+ +\\S+ +10Meg\\s"))) << deck;
  EXPECT_NEAR(amps, -100e-9, 0.001 * 100e-9) << deck;
}

// The Virtual menu's sources and meters run the main window's own place commands by their
// handler names; a name the window does not know would do nothing, without a word.
TEST_F(PartsPanelRun, EveryMainWindowEntryOfTheVirtualMenuPlacesItsOwnPart) {
  ASSERT_FALSE(HasFatalFailure());
  zantrax::TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  const auto titled = [this](const std::string& part) {
    const std::string text = Text(), title = "(prop parttitle \"" + part + "\")";
    int n = 0;
    for (std::size_t at = text.find(title); at != std::string::npos; at = text.find(title, at + 1))
      ++n;
    return n;
  };
  int entries = 0;
  for (const zantrax::VirtualPart& row : zantrax::VirtualParts()) {
    if (row.how != zantrax::VirtualHow::MainWindow) continue;
    SCOPED_TRACE(row.handler);
    ++entries;
    QTest::mouseClick(panel->LMDSpeedButtonVirtual, Qt::LeftButton);
    ASSERT_NE(panel->PopupMenuVirtualParts, nullptr);
    panel->PopupMenuVirtualParts->hide();
    auto* entry = panel->PopupMenuVirtualParts->findChild<QAction*>(row.handler);
    ASSERT_NE(entry, nullptr);
    // The starter database holds every one of these parts.
    EXPECT_TRUE(entry->isEnabled()) << entry->toolTip().toStdString();
    const int before = titled(row.part);
    const int parts = Ctl()->GetPartsListCount();
    entry->trigger();
    QApplication::processEvents();
    ClickAt(Next(), QPoint(-30, -20));
    EXPECT_EQ(Ctl()->GetPartsListCount(), parts + 1);
    EXPECT_EQ(titled(row.part), before + 1);
    FailOnMessages();
  }
  EXPECT_EQ(entries, 11);
}

TEST_F(PartsPanelRun, ThePanelsCloseButtonHidesTheSidePanel) {
  ASSERT_FALSE(HasFatalFailure());
  zantrax::TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  ASSERT_GT(form->PageControlTabSheet->width(), 0);
  QTest::mouseClick(panel->LMDButtonClose, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(form->PageControlTabSheet->width(), 0);
  EXPECT_TRUE(form->LMDSpeedButtonHide->isChecked());
  // The panel stays for the next opening of its page.
  EXPECT_EQ(OpenAddPart(), panel);
  EXPECT_GT(form->PageControlTabSheet->width(), 0);
  FailOnMessages();
}

TEST_F(PartsPanelRun, TheCategoryFiltersListEveryStarterCategoryByItsPath) {
  ASSERT_FALSE(HasFatalFailure());
  // Every category of the file below its root row, by the names on its way down.
  std::map<std::int64_t, std::string> names;
  std::map<std::int64_t, std::int64_t> parents;
  {
    platform::db::Database file;
    file.Open(database.string(), platform::db::OpenMode::ReadOnly);
    platform::db::Recordset rows(&file);
    for (rows.Open(platform::db::OpenType::Dynaset, "categories"); !rows.IsEOF(); rows.MoveNext())
      names[rows.GetLong("id")] = rows.GetText("name");
    rows.Close();
    for (rows.Open(platform::db::OpenType::Dynaset, "category parents"); !rows.IsEOF();
         rows.MoveNext())
      parents.emplace(rows.GetLong("childID"), rows.GetLong("parentID"));
  }
  std::vector<std::string> want;
  for (const auto& [id, name] : names) {
    std::string path = name;
    std::int64_t at = id;
    bool underRoot = false;
    for (int depth = 0; parents.count(at) && depth < 10; ++depth) {
      at = parents.at(at);
      if (names.at(at) == "root") {
        underRoot = true;
        break;
      }
      path = names.at(at) + ":" + path;
    }
    if (underRoot) want.push_back(path);
  }
  std::stable_sort(want.begin(), want.end(), platform::ILessFn{});
  ASSERT_GT(want.size(), 20u);

  zantrax::TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  for (QComboBox* combo : {panel->CmbBxDbFilter, panel->CmbBxDbFilter2}) {
    std::vector<std::string> listed;
    for (int i = 0; i < combo->count(); ++i) listed.push_back(combo->itemText(i).toStdString());
    EXPECT_EQ(listed, want);
  }
  FailOnMessages();
}

TEST_F(PartsPanelRun, AfterSelectDatabaseThePanelListsTheOtherFile) {
  ASSERT_FALSE(HasFatalFailure());
  zantrax::TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  panel->CmbBxDbFilter->setCurrentIndex(panel->CmbBxDbFilter->findText("Analog:Passive"));
  panel->ComboBoxDbFilterChange();
  ASSERT_TRUE(panel->LMDListBoxPartsCat->isVisible());

  const std::filesystem::path other = TestDir() / "tubes.mdb";
  std::filesystem::remove(other);
  {
    platform::db::Database db;
    common::CreatePartsDatabase(db, other.string());
    db.ExecuteDefinition(
        "INSERT INTO categories (id, name) VALUES (1, 'Root'), (2, 'Tubes');"
        "INSERT INTO [category parents] (parentID, childID, position) VALUES (1, 2, 0);"
        "INSERT INTO Manufacturer (id, Manufacturer) VALUES (3, 'Mullard');"
        "INSERT INTO Parts ([Device Name], CategoryID, NameIndex) VALUES ('12AX7', 2, '12ax7'), "
        "('EL84', 2, 'el84');");
  }
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {other.string()};
    form->SelectDatabase1Click();
  }
  FailOnMessages();
  ASSERT_EQ(panel->CmbBxDbFilter->count(), 1);
  EXPECT_EQ(panel->CmbBxDbFilter->itemText(0), "Tubes");
  EXPECT_EQ(panel->ListBoxMfr->count(), 1);
  panel->CmbBxDbFilter->setCurrentIndex(0);
  panel->ComboBoxDbFilterChange();
  ASSERT_EQ(panel->LMDListBoxPartsCat->count(), 2);
  EXPECT_EQ(panel->LMDListBoxPartsCat->item(0)->text(), "12AX7");
  FailOnMessages();
}

// Each menu entry that places a part by name is offered when the starter database holds the
// part (the oscilloscope, the transfer functions and the piecewise-linear map among them); an
// entry whose part the database lacks is disabled with a tip naming it.
TEST_F(PartsPanelRun, EveryEntryOfAStarterPartIsOfferedAndTheOthersNameThePartTheyLack) {
  ASSERT_FALSE(HasFatalFailure());
  zantrax::TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  const std::set<std::string> missing;
  std::set<std::string> offered, refused;
  for (QToolButton* button : {panel->LMDSpeedButtonPassive, panel->LMDSpeedButtonVirtual}) {
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(button->menu(), nullptr);
    button->menu()->hide();
    for (QAction* entry : button->menu()->findChildren<QAction*>()) {
      const std::string part = entry->property("part").toString().toStdString();
      if (part.empty()) continue;
      SCOPED_TRACE(part);
      if (entry->isEnabled()) {
        offered.insert(part);
        EXPECT_FALSE(entry->toolTip().startsWith("The parts database has no part"));
      } else {
        refused.insert(part);
        EXPECT_EQ(entry->toolTip().toStdString(),
                  "The parts database has no part \"" + part + "\"");
      }
    }
  }
  EXPECT_EQ(refused, missing);
  for (const char* part : {"Resistor",
                           "Resistor_real",
                           "Capacitor",
                           "Capacitor polarized",
                           "Capacitor_real",
                           "Capacitor_real_pol",
                           "Capacitor_ceramic",
                           "Capacitor_ceramic_pol",
                           "Capacitor_electrolytic",
                           "Capacitor_electrolytic_pol",
                           "Capacitor_tantalum",
                           "Capacitor_tantalum_pol",
                           "Inductor",
                           "Battery",
                           "Voltage Probe",
                           "Marker",
                           "CCSwitch",
                           "VCSwitch",
                           "arbitrary_current_source",
                           "arbitrary_voltage_source",
                           "Oscilloscope",
                           "Discrete Xfer Fn",
                           "Continuous Xfer Fn",
                           "piecewise linear map"})
    EXPECT_TRUE(offered.count(part)) << part;
  FailOnMessages();
}

// The starter's families on the Function page's menus: "Active Components" is offered and
// cascades the families below Active; each family's entry, and the "Set Filter..." of the
// Passive menu's resistors, capacitors and inductors, lists that family's parts and no other.
TEST_F(PartsPanelRun, TheActiveMenuAndThePassiveFiltersListTheStartersFamilies) {
  ASSERT_FALSE(HasFatalFailure());
  zantrax::TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->LMDSpeedButtonActive->isEnabled())
      << panel->LMDSpeedButtonActive->toolTip().toStdString();
  EXPECT_EQ(panel->LMDSpeedButtonActive->toolTip(), "Press to see available parts");
  QTest::mouseClick(panel->LMDSpeedButtonActive, Qt::LeftButton);
  QMenu* active = panel->LMDSpeedButtonActive->menu();
  ASSERT_NE(active, nullptr) << "the Active Components button drops no menu down";
  active->hide();
  std::vector<std::string> captions;
  for (QAction* a : active->actions()) captions.push_back(a->text().toStdString());
  EXPECT_EQ(captions, (std::vector<std::string>{"Set Filter...", "Diodes...", "Transistors...",
                                                "Op-amps..."}));

  using Names = std::set<std::string>;
  const Names resistors = {"Resistor_generic", "Resistor", "resistor (temperature dependent)",
                           "Resistor_real"};
  const Names inductors = {"Inductor", "Inductor_real"};
  const Names capacitors = {"Capacitor_generic",      "capacitor",
                            "Capacitor polarized",    "Capacitor_real",
                            "Capacitor_real_pol",     "Capacitor_ceramic",
                            "Capacitor_ceramic_pol",  "Capacitor_electrolytic",
                            "Capacitor_electrolytic_pol", "Capacitor_tantalum",
                            "Capacitor_tantalum_pol"};
  const struct {
    QToolButton* button;
    std::initializer_list<const char*> path;
    Names listed;
  } kCases[] = {
      {panel->LMDSpeedButtonActive, {"Diodes..."}, {"1N4007", "1N4148", "diode", "Zener_5V1"}},
      {panel->LMDSpeedButtonActive, {"Op-amps..."}, {"LM741CN"}},
      {panel->LMDSpeedButtonPassive, {"Resistors", "Set Filter..."}, resistors},
      {panel->LMDSpeedButtonPassive, {"Capacitors", "Set Filter..."}, capacitors},
      {panel->LMDSpeedButtonPassive, {"Inductors", "Set Filter..."}, inductors},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(*std::prev(c.path.end()));
    QAction* entry = MenuEntry(c.button, c.path);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    QApplication::processEvents();
    Names listed;
    for (int i = 0; i < panel->LMDListBoxPartsCat->count(); ++i)
      listed.insert(panel->LMDListBoxPartsCat->item(i)->text().toStdString());
    EXPECT_EQ(listed, c.listed);
  }
  // The transistors' family holds the starter's bipolars and field-effect transistors.
  QAction* transistors = MenuEntry(panel->LMDSpeedButtonActive, {"Transistors..."});
  ASSERT_NE(transistors, nullptr);
  transistors->trigger();
  QApplication::processEvents();
  EXPECT_EQ(panel->LMDListBoxPartsCat->count(), 18);
  EXPECT_FALSE(panel->LMDListBoxPartsCat->findItems("2N3904", Qt::MatchExactly).isEmpty());
  FailOnMessages();
}

// "x 1K" under "10.2" under "1%" of the actual resistors: the real resistor with "r" 10.2 kOhm
// at 1 %, which over 1 kOhm from 5 V leaves 5 / 11.2 V in the middle.
TEST_F(PartsPanelRun, AnActualResistorTakesItsValueAndToleranceAndDividesByThem) {
  ASSERT_FALSE(HasFatalFailure());
  zantrax::TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  const std::string r =
      PlaceFromPanel(*panel, {"Resistors", "Actual Resistors", "1%", "10.2", "x 1K"});
  ASSERT_FALSE(r.empty()) << "nothing placed";
  const std::string value(Ctl()->GetParamValue(r, "r"));
  EXPECT_NE(value.find("(prop strValue \"1.020000000000e+04\")"), std::string::npos) << value;
  EXPECT_NE(value.find("(prop tolerance \"1%\")"), std::string::npos) << value;
  EXPECT_NE(Text().find("(prop parttitle \"Resistor_real\")"), std::string::npos);
  const std::string v = PlaceNext("Voltage_Source");
  const std::string lower = PlaceNext("Resistor_generic");
  const std::string g = PlaceNext("Ground");
  FailOnMessages();
  std::string deck;
  WiredOperatingPoint(engine,
                      {{"in", {v + ":+", r + ":1"}},
                       {"mid", {r + ":2", lower + ":1"}},
                       {"0", {lower + ":2", v + ":-", g + ":g"}}},
                      "mid", &deck);
  EXPECT_NE(deck.find("1.020000000000e+004"), std::string::npos) << deck;
  EXPECT_NEAR(Volts(NodeOf(deck, lower, 0)), 5.0 / 11.2, 1e-6) << deck;
}

// "x 1uF" under "1" of every capacitor family, polarized and not: each part, charged through
// its own 1 kOhm by one step to 1 V, reaches the time constant's 0.632 V after 1 ms.
TEST_F(PartsPanelRun, EveryCapacitorFamilyChargesWithTheValueItWasChosenWith) {
  ASSERT_FALSE(HasFatalFailure());
  zantrax::TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  struct Placed {
    std::string part, ref, node;
  };
  std::vector<Placed> caps;
  for (const zantrax::CapacitorFamily& family : zantrax::CapacitorFamilies())
    for (const bool polarized : {true, false}) {
      const std::string part = zantrax::CapacitorPartName(family, polarized);
      SCOPED_TRACE(part);
      const std::string ref = PlaceFromPanel(
          *panel,
          {"Capacitors", family.caption, polarized ? "Polarized" : "Non-polarized", "1", "x 1uF"});
      ASSERT_FALSE(ref.empty()) << "nothing placed";
      // The starter's ideal non-polarized capacitor is "capacitor": names are one in any case.
      EXPECT_NE(platform::AsciiLower(Text()).find("(prop parttitle \"" +
                                                  platform::AsciiLower(part) + "\")"),
                std::string::npos);
      if (family.kind) {
        const std::string value(Ctl()->GetParamValue(ref, "c"));
        EXPECT_NE(value.find("(prop strValue \"1.000000000000e-06\")"), std::string::npos) << value;
      } else {
        EXPECT_EQ(std::string(Ctl()->GetPrimaryParamValue(ref)), "1uF");
      }
      caps.push_back({part, ref, "out" + std::to_string(caps.size() + 1)});
    }
  ASSERT_EQ(caps.size(), 10u);
  const std::string v = PlaceNext("Pulse_Voltage_Source");
  const std::string g = PlaceNext("Ground");
  Nets nets{{"in", {v + ":+"}}, {"0", {v + ":-", g + ":g"}}};
  for (const Placed& c : caps) {
    const std::string r = PlaceNext("Resistor_generic");
    nets[0].second.push_back(r + ":1");
    const bool polarized = c.part.find("pol") != std::string::npos;
    nets.push_back({c.node, {r + ":2", c.ref + (polarized ? ":+" : ":1")}});
    nets[1].second.push_back(c.ref + (polarized ? ":-" : ":2"));
  }
  // One step to 1 V that lasts the whole run.
  Ctl()->SetParamValue(v, "v2", "1", 1);
  Ctl()->SetParamValue(v, "pw", "1", 1);
  Ctl()->SetParamValue(v, "period", "2", 1);
  FailOnMessages();
  LoadCircuit(*form, Form(), Wired(Text(), nets));
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetEngine(&engine);
  simIF->DisableAllSimulations();
  simIF->SetTranEnabled(true);
  zantrax::CSimulation* tran = simIF->GetAnalysis(3);
  ASSERT_NE(tran, nullptr);
  tran->SetParamByKeyword("tstep", "10u");
  tran->SetParamByKeyword("tstop", "1m");
  form->RunBatchClick();
  FailOnMessages();
  const std::string deck(project->GetNetlistText());
  zantrax::CSimulationResult* result = simIF->FindSimulationResult(3);
  ASSERT_NE(result, nullptr) << deck;
  for (const Placed& c : caps) {
    SCOPED_TRACE(c.part);
    zantrax::TQVSignal* out = result->FindSignal(("v(" + NodeOf(deck, c.ref, 0) + ")").c_str());
    ASSERT_NE(out, nullptr) << deck;
    ASSERT_GT(out->GetLength(), 10);
    EXPECT_NEAR(out->GetReal(out->GetLength() - 1), 1 - std::exp(-1.0), 0.005) << deck;
  }
}

// The Virtual menu's entries that choose their part directly: the battery's 9 V over two
// 1 kOhm; the voltage probe marker on the top and the marker on the middle name their nets,
// the first with its probe flag set; the page connector marker is a voltage probe with its
// connector flag.
TEST_F(PartsPanelRun, TheBatteryAndTheMarkersFromTheVirtualMenuPlaceAndNameTheirNets) {
  ASSERT_FALSE(HasFatalFailure());
  zantrax::TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  const auto caption = [](const char* handler) {
    return zantrax::FindVirtualPart(handler)->caption;
  };
  QToolButton* virtuals = panel->LMDSpeedButtonVirtual;
  const std::string b =
      PlaceFromPanel(*panel, {"Voltage Sources", caption("Battery1Click")}, virtuals);
  const std::string probe = PlaceFromPanel(*panel, {caption("VoltageProbeClick")}, virtuals);
  const std::string marker = PlaceFromPanel(*panel, {caption("MarkerClick")}, virtuals);
  const std::string connector =
      PlaceFromPanel(*panel, {caption("PageConnectorMarkerClick")}, virtuals);
  ASSERT_FALSE(b.empty() || probe.empty() || marker.empty() || connector.empty());
  const std::string text = Text();
  for (const char* part : {"Battery", "Voltage Probe", "Marker"})
    EXPECT_NE(text.find("(prop parttitle \"" + std::string(part) + "\")"), std::string::npos)
        << part;
  const auto flag = [this](const std::string& ref, const char* name) {
    return std::string(Ctl()->GetParamValue(ref, name)).find("\"true\"") != std::string::npos;
  };
  EXPECT_TRUE(flag(probe, "isprobe"));
  EXPECT_FALSE(flag(probe, "isconnector"));
  EXPECT_FALSE(flag(marker, "isprobe"));
  EXPECT_TRUE(flag(connector, "isconnector"));
  EXPECT_FALSE(flag(connector, "isprobe"));
  const std::string top = PlaceNext("Resistor_generic");
  const std::string bottom = PlaceNext("Resistor_generic");
  const std::string g = PlaceNext("Ground");
  FailOnMessages();
  std::string deck;
  WiredOperatingPoint(engine,
                      {{"in", {b + ":+", top + ":1", probe + ":pin"}},
                       {"mid", {top + ":2", bottom + ":1", marker + ":pin"}},
                       {"0", {bottom + ":2", b + ":-", g + ":g", connector + ":pin"}}},
                      "mid", &deck);
  EXPECT_NEAR(Volts(platform::AsciiLower(probe)), 9.0, 1e-6) << deck;
  EXPECT_NEAR(Volts(platform::AsciiLower(marker)), 4.5, 1e-6) << deck;
}

// The Virtual menu's Instruments > "Oscilloscope" places the two-channel scope part, which
// gives the project a scope instrument of its name; Miscellaneous > "Discrete Time Transfer",
// "Continuous Time Transfer" and "Piecewise Linear" place the transfer functions and the
// piecewise-linear map, each with its subcircuit in the deck.
TEST_F(PartsPanelRun, TheOscilloscopeAndTheTransferFunctionsOfTheVirtualMenuPlaceTheirParts) {
  ASSERT_FALSE(HasFatalFailure());
  zantrax::TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  const auto caption = [](const char* handler) {
    return zantrax::FindVirtualPart(handler)->caption;
  };
  QToolButton* virtuals = panel->LMDSpeedButtonVirtual;
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  ASSERT_NE(project, nullptr);
  const int instruments = project->m_instruments.GetSize();
  const std::string scope =
      PlaceFromPanel(*panel, {"Instruments", caption("OscilloscopeClick")}, virtuals);
  ASSERT_FALSE(scope.empty()) << "no part placed";
  QApplication::processEvents();
  EXPECT_NE(Text().find("(prop parttitle \"Oscilloscope\")"), std::string::npos);
  ASSERT_EQ(project->m_instruments.GetSize(), instruments + 1) << "no instrument for " << scope;
  auto* made = dynamic_cast<zantrax::TSmallScopeInstrument*>(project->m_instruments.Get(instruments));
  ASSERT_NE(made, nullptr) << "a scope";
  EXPECT_TRUE(platform::IEquals(std::string(made->m_refName), scope)) << made->m_refName;
  for (const auto& [handler, part] :
       {std::pair{"DiscreteTimeTransfer1Click", "Discrete Xfer Fn"},
        std::pair{"ContinuousTimeTransfer1Click", "Continuous Xfer Fn"},
        std::pair{"PiecewiseLinear1Click", "piecewise linear map"}}) {
    SCOPED_TRACE(part);
    const std::string placed = PlaceFromPanel(*panel, {"Miscellaneous", caption(handler)}, virtuals);
    ASSERT_FALSE(placed.empty());
    EXPECT_NE(Text().find("(prop parttitle \"" + std::string(part) + "\")"), std::string::npos);
  }
  FailOnMessages();
}

// The four-pin switches from the Virtual menu's Switches, each between the 9 V battery and
// 1 kOhm, worked by their own control pins: 9 V across the voltage switch's, 9 mA through the
// current switch's; both on, at 1 Ohm. The non-linear dependent sources from the Current and
// Voltage Sources, with their stored expressions (1 V, 1 mA), into 1 kOhm each.
TEST_F(PartsPanelRun, TheFourPinSwitchesAndTheNonLinearSourcesFromTheVirtualMenuRun) {
  ASSERT_FALSE(HasFatalFailure());
  zantrax::TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  const auto caption = [](const char* handler) {
    return zantrax::FindVirtualPart(handler)->caption;
  };
  QToolButton* virtuals = panel->LMDSpeedButtonVirtual;
  const std::string b =
      PlaceFromPanel(*panel, {"Voltage Sources", caption("Battery1Click")}, virtuals);
  const std::string vs =
      PlaceFromPanel(*panel, {"Switches", caption("VoltageControlledSwitch1Click")}, virtuals);
  const std::string cs =
      PlaceFromPanel(*panel, {"Switches", caption("CurrentControlledSwitch1Click")}, virtuals);
  const std::string bv = PlaceFromPanel(
      *panel, {"Voltage Sources", caption("NonlinearDependentVoltageSource1Click")}, virtuals);
  const std::string bi = PlaceFromPanel(
      *panel, {"Current Sources", caption("NonlinearDependentCurrentSource1Click")}, virtuals);
  ASSERT_FALSE(b.empty() || vs.empty() || cs.empty() || bv.empty() || bi.empty());
  const std::string text = Text();
  for (const char* part :
       {"VCSwitch", "CCSwitch", "arbitrary_voltage_source", "arbitrary_current_source"})
    EXPECT_NE(text.find("(prop parttitle \"" + std::string(part) + "\")"), std::string::npos)
        << part;
  const std::string r1 = PlaceNext("Resistor_generic");
  const std::string r2 = PlaceNext("Resistor_generic");
  const std::string rc = PlaceNext("Resistor_generic");
  const std::string r3 = PlaceNext("Resistor_generic");
  const std::string r4 = PlaceNext("Resistor_generic");
  const std::string g = PlaceNext("Ground");
  FailOnMessages();
  std::string deck;
  WiredOperatingPoint(engine,
                      {{"top", {b + ":+", vs + ":1", vs + ":C+", cs + ":1", rc + ":1"}},
                       {"ctl", {rc + ":2", cs + ":C+"}},
                       {"sv", {vs + ":2", r1 + ":1"}},
                       {"sc", {cs + ":2", r2 + ":1"}},
                       {"bv", {bv + ":+", r3 + ":1"}},
                       {"bi", {bi + ":-", r4 + ":1"}},
                       {"0",
                        {b + ":-", g + ":g", vs + ":C-", cs + ":C-", r1 + ":2", r2 + ":2",
                         r3 + ":2", r4 + ":2", bv + ":-", bi + ":+"}}},
                      "sv", &deck);
  EXPECT_NEAR(Volts(NodeOf(deck, r1, 0)), 9.0 * 1000 / 1001, 1e-3) << deck;
  EXPECT_NEAR(Volts(NodeOf(deck, r2, 0)), 9.0 * 1000 / 1001, 1e-3) << deck;
  EXPECT_NEAR(Volts(NodeOf(deck, r3, 0)), 1.0, 1e-6) << deck;
  EXPECT_NEAR(Volts(NodeOf(deck, r4, 0)), 1.0, 1e-6) << deck;
}

// The Virtual menu's Miscellaneous entries place the three function parts, each fed 5 V from
// the starter source at its input on ngspice: the continuous-time function's DC gain 2/3, the
// discrete-time function's N(1)/D(1) of its default coefficients (9801/9091, its gain at 1 Hz
// with its 1 kHz clock), and the piecewise-linear function on its last segment, 0.5 V a volt
// from (0.5, 0), which it keeps past its final point.
TEST_F(PartsPanelRun, TheMiscellaneousEntriesPlaceTheFunctionPartsWhichRunOnTheEngine) {
  ASSERT_FALSE(HasFatalFailure());
  zantrax::TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  const auto caption = [](const char* handler) {
    return zantrax::FindVirtualPart(handler)->caption;
  };
  QToolButton* virtuals = panel->LMDSpeedButtonVirtual;
  const std::string cont = PlaceFromPanel(
      *panel, {"Miscellaneous", caption("ContinuousTimeTransfer1Click")}, virtuals);
  const std::string disc =
      PlaceFromPanel(*panel, {"Miscellaneous", caption("DiscreteTimeTransfer1Click")}, virtuals);
  const std::string pwl =
      PlaceFromPanel(*panel, {"Miscellaneous", caption("PiecewiseLinear1Click")}, virtuals);
  ASSERT_FALSE(cont.empty() || disc.empty() || pwl.empty());
  const std::string text = Text();
  for (const char* part : {"Continuous Xfer Fn", "Discrete Xfer Fn", "piecewise linear map"})
    EXPECT_NE(text.find("(prop parttitle \"" + std::string(part) + "\")"), std::string::npos)
        << part;
  const std::string v = PlaceNext("Voltage_Source");
  const std::string g = PlaceNext("Ground");
  // A voltmeter on each output, which loads nothing and leaves no output dangling.
  const std::string m1 = PlaceNext("Voltmeter"), m2 = PlaceNext("Voltmeter"),
                    m3 = PlaceNext("Voltmeter");
  FailOnMessages();
  std::string deck;
  WiredOperatingPoint(engine,
                      {{"in", {v + ":+", cont + ":IN", disc + ":+IN", pwl + ":IN"}},
                       {"c", {cont + ":OUT", m1 + ":+"}},
                       {"d", {disc + ":-IN", m2 + ":+"}},
                       {"p", {pwl + ":OUT", m3 + ":+"}},
                       {"0", {v + ":-", cont + ":Gnd", pwl + ":Gnd", m1 + ":-", m2 + ":-",
                              m3 + ":-", g + ":g"}}},
                      "in", &deck);
  EXPECT_NEAR(Volts(NodeOf(deck, cont, 1)), 5.0 * 2 / 3, 1e-3) << deck;
  EXPECT_NEAR(Volts(NodeOf(deck, disc, 1)), 5.0 * 9801 / 9091, 5e-3) << deck;
  EXPECT_NEAR(Volts(NodeOf(deck, pwl, 1)), 0.5 * (5.0 - 0.5), 1e-3) << deck;
}

// A family chosen from the Active Components menu lists its parts with none chosen; Place Part
// then places the one the page stands on, the last listed: here the family's only part.
TEST_F(PartsPanelRun, PlacePartRightAfterAFamilyIsChosenPlacesItsLastListedPart) {
  ASSERT_FALSE(HasFatalFailure());
  zantrax::TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  QAction* family = MenuEntry(panel->LMDSpeedButtonActive, {"Op-amps..."});
  ASSERT_NE(family, nullptr);
  family->trigger();
  QApplication::processEvents();
  ASSERT_EQ(panel->LMDListBoxPartsCat->count(), 1);
  EXPECT_EQ(panel->LMDListBoxPartsCat->item(0)->text(), "LM741CN");
  EXPECT_EQ(panel->LMDListBoxPartsCat->selectedItems().size(), 0);
  QTest::mouseClick(panel->LMDSpeedButton1, Qt::LeftButton);
  QApplication::processEvents();
  ClickAt(Next(), QPoint(-30, -20));
  ASSERT_EQ(Ctl()->GetPartsListCount(), 1) << "Place Part placed nothing";
  EXPECT_NE(Text().find("(prop parttitle \"LM741CN\")"), std::string::npos);
  FailOnMessages();
}

// The Digital Buffers family's only part runs on the control's logic simulator alone: in the
// analog circuit Place Part says it has no analog model and places nothing.
TEST_F(PartsPanelRun, PlacePartOfADigitalOnlyPartSaysItHasNoAnalogModelAndPlacesNothing) {
  ASSERT_FALSE(HasFatalFailure());
  zantrax::TFormSelectParts2* panel = OpenAddPart();
  ASSERT_NE(panel, nullptr);
  QAction* family = MenuEntry(panel->LMDSpeedButtonDigital, {"Digital Buffers..."});
  ASSERT_NE(family, nullptr);
  family->trigger();
  QApplication::processEvents();
  ASSERT_EQ(panel->LMDListBoxPartsCat->count(), 1);
  EXPECT_EQ(panel->LMDListBoxPartsCat->item(0)->text(), "07/6 Hex Buffer OC");
  QTest::mouseClick(panel->LMDSpeedButton1, Qt::LeftButton);
  QApplication::processEvents();
  ClickAt(Next(), QPoint(-30, -20));
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"This is part doesn't have an analog model.  The circuit is "
                                     "currently in analog mode."});
  platform::testing::Messages().Clear();
  EXPECT_EQ(Ctl()->GetPartsListCount(), 0) << "the refused part was placed";
  EXPECT_EQ(Text().find("07/6 Hex Buffer OC"), std::string::npos);
}

}  // namespace
}  // namespace zxtest
