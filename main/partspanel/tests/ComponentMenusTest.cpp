// The Function page's four component menus, built by one QTest click on each button: the
// designed Passive and Virtual menus with every value and multiplier entry as the tables give
// them, the categories each adds, and the Active and Digital cascades of the category tree.
#include <QHelpEvent>
#include <QMenu>
#include <QToolButton>
#include <QToolTip>

#include "PanelFixture.h"

namespace zxtest {
namespace {

// The entries of a menu as "caption" (a sub-menu's title), separators as "-".
std::vector<std::string> Captions(const QMenu* menu) {
  std::vector<std::string> out;
  for (const QAction* a : menu->actions())
    out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  return out;
}

// The entry reached through the captions from the menu; null when one is missing.
QAction* Entry(QMenu* menu, std::initializer_list<const char*> path) {
  QAction* found = nullptr;
  for (const char* caption : path) {
    if (!menu) return nullptr;
    found = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == QString::fromUtf8(caption)) found = a;
    if (!found) return nullptr;
    menu = found->menu();
  }
  return found;
}
QMenu* Menu(QMenu* menu, std::initializer_list<const char*> path) {
  QAction* entry = Entry(menu, path);
  return entry ? entry->menu() : nullptr;
}

int CountEntries(const QMenu* menu) {
  int n = 0;
  for (const QAction* a : menu->actions()) n += 1 + (a->menu() ? CountEntries(a->menu()) : 0);
  return n;
}

class ComponentMenus : public PanelWorld {
 protected:
  // One QTest click on the button; the menu it drops down is closed again.
  QMenu* ClickOnce(QToolButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    if (button->menu()) button->menu()->hide();
    return button->menu();
  }
};

TEST_F(ComponentMenus, PassiveMenuHoldsEveryValueWithItsMultipliers) {
  TFormSelectParts2& p = Show();
  QMenu* menu = ClickOnce(p.LMDSpeedButtonPassive);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Captions(menu),
            (std::vector<std::string>{"Set Filter...", "Capacitors", "Inductors", "Resistors"}));

  QMenu* four = Menu(menu, {"Capacitors", "Ceramic Capacitor", "Polarized", "4"});
  ASSERT_NE(four, nullptr);
  ASSERT_EQ(four->actions().size(), 23);
  EXPECT_EQ(four->actions().front()->text(), "x 1pF");
  EXPECT_EQ(four->actions().back()->text(), "x 10GF");
  for (int i = 0; i < 23; ++i) EXPECT_EQ(four->actions()[i]->data().toInt(), i - 12);

  // Every capacitor family and polarity has the nine digits with the capacitor multipliers,
  // the ideal inductor the inductor multipliers.
  for (const CapacitorFamily& family : CapacitorFamilies()) {
    for (const char* polarity : {"Polarized", "Non-polarized"}) {
      QMenu* entry = Menu(menu, {"Capacitors", family.caption, polarity});
      ASSERT_NE(entry, nullptr) << family.caption << " " << polarity;
      EXPECT_EQ(Captions(entry),
                (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
      for (QAction* digit : entry->actions()) {
        ASSERT_EQ(digit->menu()->actions().size(), 23) << family.caption;
        for (int i = 0; i < 23; ++i)
          EXPECT_EQ(digit->menu()->actions()[i]->text(), CapacitorMultipliers()[i].caption);
      }
    }
  }
  QMenu* inductor = Menu(menu, {"Inductors", "Ideal Inductor", "7"});
  ASSERT_NE(inductor, nullptr);
  ASSERT_EQ(inductor->actions().size(), 20);
  EXPECT_EQ(inductor->actions().front()->text(), "x 1pH");
  EXPECT_EQ(inductor->actions().front()->data().toInt(), -12);
  EXPECT_EQ(inductor->actions().back()->text(), "x 10MH");
  EXPECT_EQ(inductor->actions().back()->data().toInt(), 7);

  QMenu* one = Menu(menu, {"Resistors", "Actual Resistors", "1%"});
  ASSERT_NE(one, nullptr);
  ASSERT_EQ(one->actions().size(), 93);
  // The 79th value is 39.8 where the series has 69.8, as the list stands.
  EXPECT_EQ(one->actions()[78]->text(), "39.8");
  EXPECT_EQ(one->actions()[79]->text(), "71.5");
  for (QAction* value : one->actions()) {
    ASSERT_NE(value->menu(), nullptr);
    EXPECT_EQ(Captions(value->menu()),
              (std::vector<std::string>{"x 1", "x 10", "x 100", "x 1K", "x 10K", "x 100K", "x 1M"}))
        << value->text().toStdString();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(value->menu()->actions()[i]->data().toInt(), i);
  }
  EXPECT_EQ(Captions(Menu(menu, {"Resistors", "Actual Resistors", "10%"})),
            (std::vector<std::string>{"10", "12", "15", "18", "22", "27", "33", "47", "39", "58",
                                      "68", "82"}));
  for (const ResistorValueList& list : ResistorValueLists())
    EXPECT_EQ(Menu(menu, {"Resistors", "Actual Resistors", list.tolerance})->actions().size(),
              static_cast<qsizetype>(list.values.size()));
  EXPECT_EQ(Menu(menu, {"Resistors", "Ideal Resistors"})->actions().size(), 93);

  // A second click drops the same menu down and adds nothing.
  const int entries = CountEntries(menu);
  EXPECT_EQ(ClickOnce(p.LMDSpeedButtonPassive), menu);
  EXPECT_EQ(CountEntries(menu), entries);
}

TEST_F(ComponentMenus, VirtualMenuHoldsTheDesignedPartsAndADisabledPowerSupply) {
  std::vector<std::string> commands;
  PartsPanelContext::Get().runMainWindowCommand = [&](std::string_view handler) {
    commands.emplace_back(handler);
  };
  for (const char* part : {"Ground", "Ammeter2"}) Part(part, 0, 7, nullptr, 0);
  TFormSelectParts2& p = Show();
  QMenu* menu = ClickOnce(p.LMDSpeedButtonVirtual);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Captions(menu), (std::vector<std::string>{
                                "Set Filter...", "Ground", "Voltage Probe marker",
                                "Marker (for virtual connections)  ", "Page Connector Marker ", "-",
                                "Instruments", "Current Sources", "Voltage Sources", "Switches",
                                "Miscellaneous", "Power Supply (with imperfections)"}));
  EXPECT_EQ(Captions(Menu(menu, {"Instruments"})),
            (std::vector<std::string>{"Set Filter...", "-", "Ammeter (Horizontal)",
                                      "Ammeter (Vertical)", "-", "Voltmeter (Horizontal)",
                                      "Voltmeter (Vertical)", "-", "Oscilloscope"}));
  // Each of the 23 fixed parts is on the menu once, under its handler.
  for (const VirtualPart& part : VirtualParts())
    EXPECT_EQ(menu->findChildren<QAction*>(part.handler).size(), 1) << part.handler;

  QAction* supply = Entry(menu, {"Power Supply (with imperfections)"});
  ASSERT_NE(supply, nullptr);
  EXPECT_FALSE(supply->isEnabled());
  QMenu* bipolar = Menu(menu, {"Power Supply (with imperfections)", "Bipolar"});
  ASSERT_EQ(bipolar->actions().size(), 26);
  EXPECT_EQ(bipolar->actions()[10]->text(), QString::fromUtf8("\u00b112vdc"));
  EXPECT_EQ(
      Menu(menu, {"Power Supply (with imperfections)", "Mono-polarity"})->actions()[10]->text(),
      "12vdc");
  for (QAction* a : supply->menu()->findChildren<QAction*>()) EXPECT_FALSE(a->isEnabled());

  // The main window's entries run its own command, which makes its own checks.
  Entry(menu, {"Ground"})->trigger();
  Entry(menu, {"Instruments", "Ammeter (Vertical)"})->trigger();
  EXPECT_EQ(commands, (std::vector<std::string>{"Ground01Click", "AmmeterVertical11Click"}));
  // Without a "Virtual" category the filter entries have no category and are disabled.
  EXPECT_FALSE(Entry(menu, {"Set Filter..."})->isEnabled());
  EXPECT_EQ(ClickOnce(p.LMDSpeedButtonVirtual), menu);
}

TEST_F(ComponentMenus, EntriesWhosePartTheDatabaseLacksAreOfferedOnceItHasIt) {
  TFormSelectParts2& p = Show();
  QMenu* menu = ClickOnce(p.LMDSpeedButtonPassive);
  QAction* ideal = Entry(menu, {"Resistors", "Ideal Resistors"});
  ASSERT_NE(ideal, nullptr);
  EXPECT_FALSE(ideal->isEnabled());
  EXPECT_EQ(ideal->toolTip(), "The parts database has no part \"Resistor\"");
  // The tip shows where the user rests the pointer: on the entry in the menu that holds it.
  for (QAction* lacking : {ideal, Entry(menu, {"Capacitors", "Ceramic Capacitor", "Polarized"})}) {
    auto* holder = qobject_cast<QMenu*>(lacking->associatedObjects().front());
    ASSERT_NE(holder, nullptr);
    holder->popup(QPoint(0, 0));
    const QPoint at = holder->actionGeometry(lacking).center();
    QHelpEvent rest(QEvent::ToolTip, at, holder->mapToGlobal(at));
    QApplication::sendEvent(holder, &rest);
    EXPECT_EQ(QToolTip::text().toStdString(), lacking->toolTip().toStdString());
    QToolTip::hideText();
    holder->hide();
  }
  EXPECT_FALSE(Entry(menu, {"Capacitors", "Ceramic Capacitor", "Polarized"})->isEnabled());
  Part("resistor", 0, 7, nullptr, 0);
  Part("Capacitor_ceramic_pol", 0, 8, nullptr, 0);
  ClickOnce(p.LMDSpeedButtonPassive);
  EXPECT_TRUE(ideal->isEnabled());
  // An action's tip without a text of its own is its caption.
  EXPECT_EQ(ideal->toolTip(), "Ideal Resistors");
  EXPECT_TRUE(Entry(menu, {"Capacitors", "Ceramic Capacitor", "Polarized"})->isEnabled());
  EXPECT_FALSE(Entry(menu, {"Capacitors", "Ceramic Capacitor", "Non-polarized"})->isEnabled());
  QMenu* virtualParts = ClickOnce(p.LMDSpeedButtonVirtual);
  EXPECT_FALSE(Entry(virtualParts, {"Ground"})->isEnabled());
  EXPECT_TRUE(Messages().messages.empty());
}

// A tree with a Passive family of five, an Active cascade and a Virtual category; no Digital.
class MenuCategories : public ComponentMenus {
 protected:
  void BuildTree(zantrax::testing::PartsFile& f) override {
    const std::pair<int, const char*> categories[] = {
        {1, "Root"},         {3, "Passive"},         {4, "Resistor"}, {5, "Capacitor"},
        {7, "Fuse"},         {8, "Potentiometer"},   {9, "Crystal"},  {10, "Active"},
        {11, "Transistors"}, {12, "Diodes"},         {13, "BJT"},     {14, "Transistors"},
        {20, "Virtual"},     {21, "Current Source"}, {22, "Oddities"}};
    for (const auto& [id, name] : categories) f.Category(id, name);
    const std::pair<int, int> relations[] = {{3, 4},   {3, 5},   {3, 7},   {3, 8},
                                             {3, 9},   {10, 11}, {10, 12}, {11, 13},
                                             {12, 14}, {20, 21}, {20, 22}};
    for (const auto& [parent, child] : relations) f.Relation(parent, child);
  }
};

TEST_F(MenuCategories, PassiveCategoriesTagTheirEntriesOrJoinTheTopLevel) {
  TFormSelectParts2& p = Show();
  QMenu* menu = ClickOnce(p.LMDSpeedButtonPassive);
  ASSERT_NE(menu, nullptr);
  const auto tag = [menu](const char* name) {
    QAction* a = menu->findChild<QAction*>(name);
    return a ? a->data().toInt() : -99;
  };
  EXPECT_EQ(tag("SearchPassive"), 3);
  EXPECT_EQ(tag("SearchResistor"), 4);
  EXPECT_EQ(tag("SearchCapacitor"), 5);
  EXPECT_EQ(tag("SearchInductor"), 0);
  EXPECT_FALSE(menu->findChild<QAction*>("SearchInductor")->isEnabled());
  EXPECT_EQ(Captions(menu), (std::vector<std::string>{"Set Filter...", "Capacitors", "Inductors",
                                                      "Resistors", "Crystal..."}));
  EXPECT_EQ(Entry(menu, {"Crystal..."})->data().toInt(), 9);

  // "Crystal..." filters the Function page by its own category.
  Entry(menu, {"Crystal..."})->trigger();
  EXPECT_EQ(p.CmbBxDbFilter->currentText(), "Passive:Crystal");
}

TEST_F(MenuCategories, ActiveIsACascadeOfItsCategoriesAndAMissingDigitalOffersNothing) {
  TFormSelectParts2& p = Show();
  QMenu* active = ClickOnce(p.LMDSpeedButtonActive);
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(Captions(active),
            (std::vector<std::string>{"Set Filter...", "Transistors...", "Diodes..."}));
  EXPECT_EQ(Entry(active, {"Set Filter..."})->data().toInt(), 10);
  EXPECT_EQ(Captions(Menu(active, {"Transistors..."})),
            (std::vector<std::string>{"Set Filter...", "BJT..."}));
  // A sub-category whose caption the top level holds already is left out at any depth.
  EXPECT_EQ(Captions(Menu(active, {"Diodes..."})), (std::vector<std::string>{"Set Filter..."}));
  Entry(active, {"Transistors...", "BJT..."})->trigger();
  EXPECT_EQ(p.CmbBxDbFilter->currentText(), "Active:Transistors:BJT");
  Entry(active, {"Transistors...", "Set Filter..."})->trigger();
  EXPECT_EQ(p.CmbBxDbFilter->currentText(), "Active:Transistors");

  // Without a "Digital" category the first click shows nothing and the button has no menu.
  p.LMDSpeedButtonDigitalClick();
  EXPECT_EQ(p.LMDSpeedButtonDigital->menu(), nullptr);
  EXPECT_TRUE(p.m_digitalBuilt);
  EXPECT_FALSE(p.LMDSpeedButtonDigital->isEnabled());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MenuCategories, VirtualCategoriesTagTheirEntriesOrJoinTheTopLevel) {
  TFormSelectParts2& p = Show();
  QMenu* menu = ClickOnce(p.LMDSpeedButtonVirtual);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->findChild<QAction*>("SearchVirtual")->data().toInt(), 20);
  EXPECT_EQ(menu->findChild<QAction*>("SearchCurrentSources")->data().toInt(), 21);
  EXPECT_TRUE(menu->findChild<QAction*>("SearchCurrentSources")->isEnabled());
  EXPECT_FALSE(menu->findChild<QAction*>("SearchSwitches")->isEnabled());
  EXPECT_EQ(Captions(menu).back(), "Oddities...");
}

}  // namespace
}  // namespace zxtest
