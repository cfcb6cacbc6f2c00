// The four component menus of the Function page, each built on its button's first click: the
// Active and Digital cascades of the categories below those names, and the designed Passive and
// Virtual menus with their multiplier entries and the matching categories added.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <exception>

#include "PanelSupport.h"
#include "platform/Messages.h"
#include "platform/Recordset.h"
#include "platform/Text.h"
#include "zantrax/partsdb/Category.h"
#include "zantrax/partsdb/DataMod1.h"
#include "zantrax/partsdb/PartsDbContext.h"
#include "zantrax/partspanel/SelectParts2.h"

namespace zantrax {

namespace {

using panel::Q;

CCategory* FindCategory(const char* name) {
  const CCategoryTree* tree = PartsDbContext::Get().categoryTree;
  return tree ? tree->FindByName(name) : nullptr;
}

// A sub-category's caption: its name and "...", the name alone when its second spare flag is
// set.
QString CategoryCaption(const CCategory& category) {
  return Q(category.name) + (category.secondSpare ? "" : "...");
}

QMenu* SubMenu(QMenu* under, const char* caption, const char* name = nullptr) {
  QMenu* menu = under->addMenu(caption);
  if (name) menu->menuAction()->setObjectName(name);
  return menu;
}

// A designed "Set Filter..." entry found by its name anywhere in the menu.
QAction* FindEntry(QMenu* menu, const char* name) {
  return menu->findChild<QAction*>(QString::fromLatin1(name));
}

const CategoryEntry* EntryFor(std::span<const CategoryEntry> table, std::string_view name) {
  for (const CategoryEntry& row : table)
    if (platform::IEquals(row.category, name)) return &row;
  return nullptr;
}

// The part an entry or family places, which the database must hold for it to be offered.
constexpr const char* kPartProperty = "part";

// "Set Filter..." entries that no category gave an ID filter nothing: they are disabled.
void DisableUntaggedFilters(QMenu* menu) {
  for (QAction* entry : menu->findChildren<QAction*>())
    if (entry->text() == kSetFilterCaption && entry->data().toInt() <= 0) entry->setEnabled(false);
}

}  // namespace

void NamePart(QAction* entry, const std::string& part) {
  entry->setProperty(kPartProperty, Q(part));
}

void OfferStoredParts(QMenu* menu, platform::db::Database& db) {
  // With the database closed the entries stay, and say so when chosen.
  if (!db.IsOpen()) return;
  try {
    for (QAction* entry : menu->findChildren<QAction*>()) {
      const QString part = entry->property(kPartProperty).toString();
      if (part.isEmpty()) continue;
      platform::db::Recordset parts(&db);
      parts.m_filter = platform::db::Condition::Eq("Device Name", part.toStdString());
      parts.Open(platform::db::OpenType::Dynaset, "Parts");
      const bool stored = !parts.IsEOF();
      entry->setEnabled(stored);
      entry->setToolTip(stored ? QString()
                               : QString("The parts database has no part \"%1\"").arg(part));
    }
    // A menu shows its entries' tips only when asked to, and the menu an entry sits in is not
    // always its parent: a sub-menu's entry belongs to the sub-menu.
    menu->setToolTipsVisible(true);
    for (QMenu* sub : menu->findChildren<QMenu*>()) sub->setToolTipsVisible(true);
  } catch (const std::exception& e) {
    platform::ShowMessage(e.what(), "Error", platform::Buttons::Ok, platform::Icon::Error);
  }
}

// ---- The buttons.

void TFormSelectParts2::LMDSpeedButtonActiveClick() {
  ComponentButtonClick(LMDSpeedButtonActive, m_activeBuilt, "Active");
}
void TFormSelectParts2::LMDSpeedButtonDigitalClick() {
  ComponentButtonClick(LMDSpeedButtonDigital, m_digitalBuilt, "Digital");
}
void TFormSelectParts2::LMDSpeedButtonPassiveClick() {
  ComponentButtonClick(LMDSpeedButtonPassive, m_passiveBuilt, nullptr);
}
void TFormSelectParts2::LMDSpeedButtonVirtualClick() {
  ComponentButtonClick(LMDSpeedButtonVirtual, m_virtualBuilt, nullptr);
}

void TFormSelectParts2::ComponentButtonClick(QToolButton* button, bool& built,
                                             const char* category) {
  if (!built) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (category)
      BuildCategoryMenu(FindCategory(category), button, nullptr, nullptr);
    else if (button == LMDSpeedButtonPassive)
      BuildPassiveMenu();
    else
      BuildVirtualMenu();
    built = true;
    QApplication::restoreOverrideCursor();
    // A cascade with nothing in it is not offered again.
    if (!button->menu()) button->setEnabled(false);
  }
  // From now on a press only drops the menu down, beside the button's top right corner.
  if (QMenu* menu = button->menu()) {
    if (!category) OfferStoredParts(menu);
    menu->popup(button->mapToGlobal(QPoint(button->width(), 0)));
  }
}

void TFormSelectParts2::OfferStoredParts(QMenu* menu) {
  TDataModule1* module = DataModule1();
  if (module) zantrax::OfferStoredParts(menu, module->ADOConnection1);
}

// ---- Category cascades.

QMenu* TFormSelectParts2::BuildCategoryMenu(CCategory* category, QToolButton* button, QMenu* menu,
                                            QMenu* entry) {
  if (!category) return nullptr;
  if (category->children.empty()) return menu;
  if (button) {
    menu = new QMenu(this);
    button->setMenu(menu);
  }
  if (!menu) return nullptr;
  QMenu* under = entry ? entry : menu;
  QAction* filter = under->addAction(kSetFilterCaption);
  const int id = category->ID;
  filter->setData(id);
  if (id > 0)
    connect(filter, &QAction::triggered, this, [this, id] { PerformFilterUsingCategoryID(id); });
  else
    filter->setEnabled(false);
  for (CCategory* child : category->children) {
    // The duplicate test looks at the menu's top level, whatever the depth.
    if (MenuHasCaption(menu, CategoryCaption(*child).toStdString())) continue;
    AddCategoryEntry(menu, under, *child);
  }
  return menu;
}

void TFormSelectParts2::AddCategoryEntry(QMenu* menu, QMenu* under, CCategory& category) {
  const QString caption = CategoryCaption(category);
  const int id = category.ID;
  if (category.children.empty()) {
    // A category without sub-categories filters by itself.
    QAction* leaf = under->addAction(caption);
    leaf->setData(id);
    connect(leaf, &QAction::triggered, this, [this, id] { PerformFilterUsingCategoryID(id); });
    return;
  }
  QMenu* sub = under->addMenu(caption);
  sub->menuAction()->setData(id);
  BuildCategoryMenu(&category, nullptr, menu, sub);
}

QAction* TFormSelectParts2::AddSetFilter(QMenu* under, const char* name) {
  QAction* filter = under->addAction(kSetFilterCaption);
  filter->setObjectName(name);
  filter->setData(0);
  connect(filter, &QAction::triggered, this,
          [this, filter] { PerformFilterUsingCategoryID(filter->data().toInt()); });
  return filter;
}

// ---- The Passive Components menu.

void TFormSelectParts2::AddResistorMultipliers(QMenu* value, bool actual) {
  for (const Multiplier& m : ResistorMultipliers()) {
    QAction* entry = value->addAction(m.caption);
    entry->setData(m.tag);
    if (actual)
      connect(entry, &QAction::triggered, this, [this, entry] { PlaceActualResistor(entry); });
    else
      connect(entry, &QAction::triggered, this, [this, entry] { PlaceIdealResistor(entry); });
  }
}

void TFormSelectParts2::AddInductorMultipliers(QMenu* digit) {
  for (const Multiplier& m : InductorMultipliers()) {
    QAction* entry = digit->addAction(m.caption);
    entry->setData(m.tag);
    connect(entry, &QAction::triggered, this, [this, entry] { PlaceIdealInductor(entry); });
  }
}

void TFormSelectParts2::AddCapacitorMultipliers(QMenu* digit, const CapacitorFamily& family,
                                                bool polarized) {
  for (const Multiplier& m : CapacitorMultipliers()) {
    QAction* entry = digit->addAction(m.caption);
    entry->setData(m.tag);
    if (!family.kind)
      connect(entry, &QAction::triggered, this,
              [this, entry, polarized] { PlaceIdealCapacitor(entry, polarized); });
    else
      connect(entry, &QAction::triggered, this,
              [this, entry, &family, polarized] { PlaceCapacitor(entry, family, polarized); });
  }
}

void TFormSelectParts2::BuildPassiveMenu() {
  QMenu* menu = new QMenu(this);
  menu->setObjectName("PopupMenuPassiveParts");
  PopupMenuPassiveParts = menu;
  AddSetFilter(menu, "SearchPassive");

  QMenu* capacitors = SubMenu(menu, "Capacitors");
  AddSetFilter(capacitors, "SearchCapacitor");
  for (const CapacitorFamily& family : CapacitorFamilies()) {
    QMenu* kind = SubMenu(capacitors, family.caption);
    for (const bool polarized : {true, false}) {
      QMenu* polarity = SubMenu(kind, polarized ? "Polarized" : "Non-polarized",
                                polarized ? family.polarizedEntry : family.nonPolarizedEntry);
      NamePart(polarity->menuAction(), CapacitorPartName(family, polarized));
      for (const char* digit : DigitEntries())
        AddCapacitorMultipliers(polarity->addMenu(digit), family, polarized);
    }
  }
  QAction* userCap = capacitors->addAction("User Defined Capacitor...");
  userCap->setObjectName("UserDefinedCap");
  connect(userCap, &QAction::triggered, this, [this] { UserDefinedCapClick(); });

  QMenu* inductors = SubMenu(menu, "Inductors");
  AddSetFilter(inductors, "SearchInductor");
  QMenu* ideal = SubMenu(inductors, "Ideal Inductor", "IdealInductor1");
  NamePart(ideal->menuAction(), "Inductor");
  for (const char* digit : DigitEntries()) AddInductorMultipliers(ideal->addMenu(digit));
  QAction* userInductor = inductors->addAction("User Defined Inductor...");
  userInductor->setObjectName("UserDefinedInductor1");
  connect(userInductor, &QAction::triggered, this, [this] { UserDefinedInductor1Click(); });

  QMenu* resistors = SubMenu(menu, "Resistors");
  AddSetFilter(resistors, "SearchResistor");
  QMenu* actual = SubMenu(resistors, "Actual Resistors", "ResActual");
  NamePart(actual->menuAction(), "Resistor_real");
  for (const ResistorValueList& list : ResistorValueLists()) {
    QMenu* tolerance = actual->addMenu(list.tolerance);
    for (const char* value : list.values) AddResistorMultipliers(tolerance->addMenu(value), true);
  }
  QMenu* idealResistors = SubMenu(resistors, "Ideal Resistors", "ResIdeal");
  NamePart(idealResistors->menuAction(), "Resistor");
  for (const char* value : ResistorValueLists().front().values)
    AddResistorMultipliers(idealResistors->addMenu(value), false);
  QAction* userResistor = resistors->addAction("User Defined Resistor...");
  userResistor->setObjectName("UserDefinedResistor1");
  connect(userResistor, &QAction::triggered, this, [this] { UserDefinedResistor1Click(); });
  // Without the form that defines them the three entries would open nothing.
  const bool canDefine = static_cast<bool>(PartsPanelContext::Get().formPassivePart);
  for (QAction* entry : {userCap, userInductor, userResistor}) entry->setEnabled(canDefine);

  if (CCategory* passive = FindCategory("Passive")) {
    FindEntry(menu, "SearchPassive")->setData(passive->ID);
    for (CCategory* child : passive->children) {
      if (const CategoryEntry* row = EntryFor(PassiveCategoryEntries(), child->name)) {
        if (row->entry) FindEntry(menu, row->entry)->setData(child->ID);
        continue;
      }
      if (MenuHasCaption(menu, CategoryCaption(*child).toStdString())) continue;
      AddCategoryEntry(menu, menu, *child);
    }
  }
  DisableUntaggedFilters(menu);
  // The designed menu is the button's also without a "Passive" category, so that its parts
  // stay offered after the first click.
  LMDSpeedButtonPassive->setMenu(menu);
}

// ---- The Virtual Components menu.

void TFormSelectParts2::BuildVirtualMenu() {
  QMenu* menu = new QMenu(this);
  menu->setObjectName("PopupMenuVirtualParts");
  PopupMenuVirtualParts = menu;
  AddSetFilter(menu, "SearchVirtual");
  const auto addPart = [this](QMenu* under, const char* handler) {
    if (std::string_view(handler) == "-") {
      under->addSeparator();
      return;
    }
    const VirtualPart* row = FindVirtualPart(handler);
    QAction* entry = under->addAction(row->caption);
    entry->setObjectName(row->handler);
    NamePart(entry, row->part);
    connect(entry, &QAction::triggered, this,
            [this, handler = std::string(row->handler)] { RunVirtualEntry(handler); });
  };
  for (const char* handler : VirtualTopEntries()) addPart(menu, handler);
  menu->addSeparator();
  for (const VirtualGroup& group : VirtualGroups()) {
    QMenu* sub = SubMenu(menu, group.caption);
    AddSetFilter(sub, group.searchEntry);
    for (const char* handler : group.handlers) addPart(sub, handler);
  }
  // Designed but disabled, with everything in it.
  QMenu* supply = SubMenu(menu, "Power Supply (with imperfections)");
  supply->addAction("Search...");
  for (const bool bipolar : {true, false}) {
    QMenu* sub = supply->addMenu(bipolar ? "Bipolar" : "Mono-polarity");
    for (const int volts : PowerSupplyVoltages())
      sub->addAction(QString::fromUtf8(bipolar ? "\u00b1%1vdc" : "%1vdc").arg(volts));
    sub->addAction("User Defined");
  }
  supply->menuAction()->setEnabled(false);
  for (QAction* entry : supply->findChildren<QAction*>()) entry->setEnabled(false);

  if (CCategory* virtualParts = FindCategory("Virtual")) {
    FindEntry(menu, "SearchVirtual")->setData(virtualParts->ID);
    for (CCategory* child : virtualParts->children) {
      if (const CategoryEntry* row = EntryFor(VirtualCategoryEntries(), child->name)) {
        FindEntry(menu, row->entry)->setData(child->ID);
        continue;
      }
      if (MenuHasCaption(menu, CategoryCaption(*child).toStdString())) continue;
      AddCategoryEntry(menu, menu, *child);
    }
  }
  DisableUntaggedFilters(menu);
  LMDSpeedButtonVirtual->setMenu(menu);
}

}  // namespace zantrax
