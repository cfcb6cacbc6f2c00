// The parts panel in the program as shipped (its own start-up, the real schematic control, the
// starter parts database, ngspice): the "Add Part" side page opened with its button makes the
// panel through the shipped factory; a resistor value chosen in its Passive Components menu and
// a click in the schematic view place a resistor of that value, which the deck carries and
// ngspice runs; the Virtual menu's sources and meters place through the window's own commands;
// the panel's "X" hides the side panel.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <cmath>
#include <fstream>
#include <regex>
#include <string>

#include "RealEngineSupport.h"
#include "StarterProgramFixture.h"
#include "common/PartsSchema.h"
#include "common/SkemoraDispatch.h"
#include "platform/automation/TypedCall.h"
#include "zantrax/partspanel/SelectParts2.h"

namespace zxtest {
namespace {

class PartsPanelRun : public StarterProgram {
 protected:
  void SetUp() override { StartActive(true); }

  // The starter database has no part "Resistor", which the ideal resistor entries choose: one
  // is stored from Resistor_generic through the control's own part store, and the circuit as
  // it was is given back to the control, without fitting the view to it, so the view keeps its
  // scale.
  void StoreResistorPart() {
    const std::string before = Text();
    const std::string generic = PlaceAt("Resistor_generic", QPoint(300, 300));
    ASSERT_FALSE(generic.empty());
    std::string text = Text();
    const std::string title = "(prop parttitle \"Resistor_generic\")";
    const std::size_t at = text.find(title);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, title.size(), "(prop parttitle \"Resistor\")");
    const std::filesystem::path file = TestDir() / "resistor_part.scm";
    std::ofstream(file, std::ios::binary) << text;
    for (const auto& row : common::skemora_dispatch::MethodTable())
      if (row.name == "PatchFromTextFile")
        platform::automation::CallVoid(Ctl()->control(), row.id, file.string());
    Ctl()->AppendEdifText(before, 1);
    Ctl()->RestoreSchematicFromEdifText("");
    QApplication::processEvents();
    FailOnMessages();
    ASSERT_TRUE(zantrax::PartsDatabaseHasDevice(form->m_database, "Resistor"));
    ASSERT_EQ(Ctl()->GetPartsListCount(), 0);
  }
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
  // The entry chosen, then a click in the view: the reference of the part it placed.
  std::string PlaceFromPanel(zantrax::TFormSelectParts2& panel,
                             std::initializer_list<const char*> path) {
    QAction* entry = MenuEntry(panel.LMDSpeedButtonPassive, path);
    EXPECT_NE(entry, nullptr);
    if (!entry) return {};
    const int before = Ctl()->GetPartsListCount();
    entry->trigger();
    QApplication::processEvents();
    ClickAt(Next(), QPoint(-30, -20));
    if (Ctl()->GetPartsListCount() != before + 1) return {};
    return std::string(Ctl()->GetPartRefname(static_cast<std::int16_t>(before)));
  }

  PassedOnEngine engine;
};

TEST_F(PartsPanelRun, AnIdealResistorValuePlacesOneResistorOfThatValueIntoTheDeck) {
  ASSERT_FALSE(HasFatalFailure());
  StoreResistorPart();
  if (HasFatalFailure()) return;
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
  StoreResistorPart();
  if (HasFatalFailure()) return;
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

}  // namespace
}  // namespace zxtest
