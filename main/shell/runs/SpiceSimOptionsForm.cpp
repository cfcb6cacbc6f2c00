/*
 * Lets the user edit a project's simulator options in a dialog with three option grids and a
 * signal coverage page. EditSimulatorOptions copies the project's values, runs the form on the
 * copies and writes them back only after Ok. The cell texts are the working state: FillGrid loads
 * them from the values, and Ok checks all numbers before TakeGrid puts them back. The registry
 * buttons move cells to and from the settings. A grid row and the entry at the same index of its
 * page's shown list always belong together.
 */
#include "SpiceSimOptionsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "appClass.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/projects/CircuitProject.h"

namespace zantrax {
namespace {

using common::OptionEntry;
using common::OptionGroup;

// The order in which pages are filled, checked and stored; with several bad numbers, the first one
// in this order is reported.
constexpr OptionGroup kGroups[] = {OptionGroup::Convergence, OptionGroup::MixedMode,
                                   OptionGroup::Miscellaneous};
constexpr int kValueColumn = 2;
// These three are key names in the settings, next to the option keywords. Renaming one would cut
// it off from the values already stored.
constexpr const char* kExtraSignals = "Generate Extra Signals";
constexpr const char* kDeepResults = "Generate Deep Results";
constexpr const char* kAllCurrents = "Generate All Currents";

// Under shell::kSettingsKey.
constexpr const char* kSection = "Software\\Tarnwick Software\\Zantrax5\\Settings\\Sim Options";

bool IsFlag(const OptionEntry& e) { return (e.def->typeFlags & common::kAnalysisFlag) != 0; }
// Integer and real options take numbers; the engine refuses anything else in their place.
bool TakesNumber(const OptionEntry& e) {
  // The type is a field inside typeFlags, so it is masked out before the comparison; a plain
  // equality test on typeFlags would fail as soon as another bit is set.
  const int type = e.def->typeFlags & common::kAnalysisTypeMask;
  return type == common::kAnalysisInteger || type == common::kAnalysisReal;
}
// Accepts an unspecified option as well as a number: empty text, "x" and "unspecified" pass, "abc"
// does not. The finite test refuses text that has the form of a number but whose value is too
// large for a double.
bool IsNumberCell(std::string_view text) {
  text = platform::Trim(text);
  if (text.empty() || platform::IEquals(text, "x") || platform::IEquals(text, "unspecified"))
    return true;
  return IsNumberWithSuffix(text) && std::isfinite(ValueTextToDouble(text));
}

// Passes the length along because a string_view need not end in a zero character.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // Buttons in a QDialog are auto-default otherwise, and Enter would press whichever has the
  // focus. With this off, Enter is left to the one button made default, Ok.
  b->setAutoDefault(false);
  b->setToolTip(hint);
  return b;
}

QLabel* Named(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Keeps room for a short text, so the labels beside it do not jump when the selected option
  // changes from an empty text to a short one.
  label->setMinimumWidth(80);
  return label;
}

}  // namespace

// Keeps references to the values and the settings, so both must outlive the form. The grids get
// their columns here but no rows; those come with FormShow.
TFormSpiceSimOpts::TFormSpiceSimOpts(CTypedPtrArray<CValue>& values, platform::Settings& settings,
                                     QWidget* owner)
    : QDialog(owner), m_values(values), m_settings(settings) {
  setObjectName("FormSpiceSimOpts");
  setWindowTitle(kSimOptionsCaption);
  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  layout->addWidget(PageControl1);

  // MakePage fills in the group's Page, on which the accessor calls and the button rows below
  // depend, so all three pages are made first.
  TabSheet1 = MakePage(OptionGroup::Convergence, "StringGridConv", "LabelConvDefault",
                       "LabelConvUnits", "ComboBoxConvBool");
  TabSheet1->setObjectName("TabSheet1");
  PageControl1->addTab(TabSheet1, "Convergence");
  TabSheet2 = MakePage(OptionGroup::MixedMode, "StringGridMixed", "LabelMixedDefault",
                       "LabelMixedUnits", "ComboBoxMixedBool");
  TabSheet2->setObjectName("TabSheet2");
  PageControl1->addTab(TabSheet2, "Mixed Mode");
  TabSheet3 = MakePage(OptionGroup::Miscellaneous, "StringGridMisc", "LabelMiscDefault",
                       "LabelMiscUnits", "ComboBoxMiscBool");
  TabSheet3->setObjectName("TabSheet3");
  PageControl1->addTab(TabSheet3, "Miscellaneous");

  // These members are second names for widgets the Page records already hold; both point to the
  // same objects.
  StringGridConv = Grid(OptionGroup::Convergence);
  StringGridMixed = Grid(OptionGroup::MixedMode);
  StringGridMisc = Grid(OptionGroup::Miscellaneous);
  ComboBoxConvBool = BoolBox(OptionGroup::Convergence);
  ComboBoxMixedBool = BoolBox(OptionGroup::MixedMode);
  ComboBoxMiscBool = BoolBox(OptionGroup::Miscellaneous);
  LabelConvDefault = DefaultLabel(OptionGroup::Convergence);
  LabelMixedDefault = DefaultLabel(OptionGroup::MixedMode);
  LabelMiscDefault = DefaultLabel(OptionGroup::Miscellaneous);
  LabelConvUnits = UnitsLabel(OptionGroup::Convergence);
  LabelMixedUnits = UnitsLabel(OptionGroup::MixedMode);
  LabelMiscUnits = UnitsLabel(OptionGroup::Miscellaneous);

  auto pageButtons = [this](OptionGroup group) { return PageOf(group).buttons; };
  ButtonRestoreConv = Button(TabSheet1, "ButtonRestoreConv", "Restore From Registry",
                             "Restore this page's values from the registry");
  LMDButtonStoreToRegConv = Button(TabSheet1, "LMDButtonStoreToRegConv", "Store to Registry",
                                   "Store this page's values in the registry");
  pageButtons(OptionGroup::Convergence)->addWidget(ButtonRestoreConv);
  pageButtons(OptionGroup::Convergence)->addWidget(LMDButtonStoreToRegConv);
  LMDButtonRestoreFromRegMixed =
      Button(TabSheet2, "LMDButtonRestoreFromRegMixed", "Restore From Registry",
             "Restore this page's values from the registry");
  LMDButtonStoreToRegMixed = Button(TabSheet2, "LMDButtonStoreToRegMixed", "Store to Registry",
                                    "Store this page's values in the registry");
  pageButtons(OptionGroup::MixedMode)->addWidget(LMDButtonRestoreFromRegMixed);
  pageButtons(OptionGroup::MixedMode)->addWidget(LMDButtonStoreToRegMixed);
  BtnRestoreAllDefaults =
      Button(TabSheet3, "BtnRestoreAllDefaults", "Restore All Default Values",
             "Set every option of the three pages to the simulator's own default");
  pageButtons(OptionGroup::Miscellaneous)->addWidget(BtnRestoreAllDefaults);

  TabSheet4 = new QWidget(PageControl1);
  TabSheet4->setObjectName("TabSheet4");
  auto* coverage = new QVBoxLayout(TabSheet4);
  // The coverage boxes start unchecked. Their state is set from outside, by EditSimulatorOptions
  // or by the restore button, and never by FormShow.
  auto check = [this](const char* name, const char* caption) {
    auto* c = new QCheckBox(caption, TabSheet4);
    c->setObjectName(name);
    return c;
  };
  LMDCheckBoxExtraSigs = check(
      "LMDCheckBoxExtraSigs",
      "Generate extra signals (e.g. currents through diodes and transistor nodes)");
  LMDCheckBoxDeepResults =
      check("LMDCheckBoxDeepResults", "Generate deep results (e.g. subcircuit node voltages)");
  LMDCheckBoxTopLevelCur = check("LMDCheckBoxTopLevelCur", "Generate All Top-level Currents");
  coverage->addWidget(LMDCheckBoxExtraSigs);
  coverage->addWidget(LMDCheckBoxDeepResults);
  coverage->addWidget(LMDCheckBoxTopLevelCur);
  coverage->addStretch();
  PageControl1->addTab(TabSheet4, "Signal Coverage");

  auto* note = new QLabel(kUnspecifiedNote, this);
  note->setObjectName("LabelUnspecified");
  note->setWordWrap(true);
  layout->addWidget(note);

  auto* buttons = new QHBoxLayout;
  LMDButtonStoreDefaults =
      Button(this, "LMDButtonStoreDefaults", "Store All to Registry",
             "Store the values of every page and the signal coverage in the registry; new "
             "projects start from them");
  LMDButtonRestoreAll =
      Button(this, "LMDButtonRestoreAll", "Restore From Registry",
             "Restore the values of every page and the signal coverage from the registry");
  LMDButton2 = Button(this, "LMDButton2", "&Ok", "");
  LMDButton2->setDefault(true);
  LMDButton3 = Button(this, "LMDButton3", "&Cancel", "");
  LMDButton4 = Button(this, "LMDButton4", "&Help", "No help is available for this form");
  LMDButton4->setEnabled(false);
  buttons->addWidget(LMDButtonStoreDefaults);
  buttons->addWidget(LMDButtonRestoreAll);
  buttons->addStretch();
  buttons->addWidget(LMDButton2);
  buttons->addWidget(LMDButton3);
  buttons->addWidget(LMDButton4);
  layout->addLayout(buttons);

  connect(ButtonRestoreConv, &QPushButton::clicked, this, [this] { ButtonRestoreConvClick(); });
  connect(LMDButtonStoreToRegConv, &QPushButton::clicked, this,
          [this] { LMDButtonStoreToRegConvClick(); });
  connect(LMDButtonRestoreFromRegMixed, &QPushButton::clicked, this,
          [this] { LMDButtonRestoreFromRegMixedClick(); });
  connect(LMDButtonStoreToRegMixed, &QPushButton::clicked, this,
          [this] { LMDButtonStoreToRegMixedClick(); });
  connect(BtnRestoreAllDefaults, &QPushButton::clicked, this,
          [this] { BtnRestoreAllDefaultsClick(); });
  connect(LMDButtonStoreDefaults, &QPushButton::clicked, this,
          [this] { LMDButtonStoreDefaultsClick(); });
  connect(LMDButtonRestoreAll, &QPushButton::clicked, this, [this] { LMDButtonRestoreAllClick(); });
  connect(LMDButton2, &QPushButton::clicked, this, [this] { LMDButton2Click(); });
  // Cancel needs no undo: the caller simply does not write its copies back.
  connect(LMDButton3, &QPushButton::clicked, this, &QDialog::reject);

  // Room for the longest descriptions beside the keywords and values.
  resize(860, 640);
}

// Builds one page and records its widgets in the group's Page. It appends to the shown list, so it
// must run once per group.
QWidget* TFormSpiceSimOpts::MakePage(OptionGroup group, const char* gridName,
                                     const char* defaultName, const char* unitsName,
                                     const char* boxName) {
  // Only settable options get a row. The list stores the addresses of the entries, so the storage
  // behind OptionGroupEntries must live as long as the form.
  Page& page = PageOf(group);
  for (const OptionEntry& e : common::OptionGroupEntries(group))
    if (common::IsSettableOption(*e.def)) page.shown.push_back(&e);

  auto* sheet = new QWidget(PageControl1);
  auto* layout = new QVBoxLayout(sheet);
  auto* grid = new QTableWidget(0, 3, sheet);
  grid->setObjectName(gridName);
  grid->setHorizontalHeaderLabels({" Parameter", " Description", " Value"});
  grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  // The description column takes up the spare width, while the value column stays at 120 pixels,
  // so resizing the dialog leaves the editing cells the same size.
  grid->horizontalHeader()->setSectionResizeMode(kValueColumn, QHeaderView::Fixed);
  grid->setColumnWidth(kValueColumn, 120);
  grid->verticalHeader()->hide();
  // Rows as tall as the text needs, so that a page shows most of its options at once.
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  grid->setWordWrap(false);
  grid->setAlternatingRowColors(true);
  layout->addWidget(grid);
  page.grid = grid;

  // A child of the viewport and not of the sheet, because visualItemRect, which SelectCell uses to
  // place the box, gives viewport coordinates.
  auto* box = new QComboBox(grid->viewport());
  box->setObjectName(boxName);
  box->addItems({"True", "False"});
  // An unspecified flag is neither.
  box->setPlaceholderText("x");
  box->hide();
  page.boolBox = box;

  auto* labels = new QHBoxLayout;
  labels->addWidget(new QLabel("Default Value:", sheet));
  page.defaultLabel = Named(sheet, defaultName);
  labels->addWidget(page.defaultLabel);
  labels->addSpacing(16);
  labels->addWidget(new QLabel("Units:", sheet));
  page.unitsLabel = Named(sheet, unitsName);
  labels->addWidget(page.unitsLabel);
  labels->addStretch();
  layout->addLayout(labels);
  // The page's own buttons, added by the constructor, sit under the labels at the right.
  page.buttons = new QHBoxLayout;
  page.buttons->addStretch();
  layout->addLayout(page.buttons);

  // Also fires when code moves the current cell, so the setCurrentCell calls in FormShow and
  // CheckNumbers update the labels and the box too.
  connect(grid, &QTableWidget::currentCellChanged, this,
          [this, group](int row, int column, int, int) { SelectCell(group, row, column); });
  // The box follows its cell when the columns are resized.
  connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this, group] {
    Page& p = PageOf(group);
    // Selecting the same cell again recomputes the box's place; a hidden box is left alone.
    if (p.boolBox->isVisible()) SelectCell(group, p.grid->currentRow(), p.grid->currentColumn());
  });
  // The activated signal comes only from the user's choice. With currentIndexChanged, SelectCell's
  // own setCurrentIndex would write into the cell just by selecting it.
  connect(box, &QComboBox::activated, this, [this, group] { ComboBoxBoolChange(group); });
  return sheet;
}

QTableWidget* TFormSpiceSimOpts::Grid(OptionGroup group) const { return PageOf(group).grid; }
QComboBox* TFormSpiceSimOpts::BoolBox(OptionGroup group) const { return PageOf(group).boolBox; }
QLabel* TFormSpiceSimOpts::DefaultLabel(OptionGroup group) const {
  return PageOf(group).defaultLabel;
}
QLabel* TFormSpiceSimOpts::UnitsLabel(OptionGroup group) const { return PageOf(group).unitsLabel; }
std::span<const OptionEntry* const> TFormSpiceSimOpts::Shown(OptionGroup group) const {
  return PageOf(group).shown;
}

// Fills the grids before the base class handles the event, so the dialog appears with its rows in
// place.
void TFormSpiceSimOpts::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

// Each entry edits the value at its keyword's place; two keywords share an id (itl6 and
// srcsteps), and finding by id alone would have both rows edit the first one's value.
CValue* TFormSpiceSimOpts::ValueOf(const OptionEntry& entry) const {
  // The position is used only when it lies inside the list and the value there has the entry's id.
  // A shorter or differently ordered list falls through to the search below, which returns the
  // first value with that id, or null.
  const int at = common::FindSettableOption(entry.def->keyword);
  if (at >= 0 && at < m_values.Count() && m_values.Get(at) &&
      m_values.Get(at)->m_paramIndex == entry.def->id)
    return m_values.Get(at);
  for (CValue* v : m_values)
    if (v && v->m_paramIndex == entry.def->id) return v;
  return nullptr;
}

// A row without an item reads as empty text, which the number check accepts as unspecified.
QString TFormSpiceSimOpts::CellText(const Page& page, int row) const {
  const QTableWidgetItem* item = page.grid->item(row, kValueColumn);
  return item ? item->text() : QString();
}

void TFormSpiceSimOpts::SetCellText(Page& page, int row, const QString& text) {
  if (QTableWidgetItem* item = page.grid->item(row, kValueColumn)) item->setText(text);
}

// Hides the True/False boxes before the cells beneath them are replaced, then refills every page.
void TFormSpiceSimOpts::FormShow() {
  for (OptionGroup group : kGroups) {
    HideBox(PageOf(group));
    FillGrid(group);
    // The first option selected, so that the labels show its default and units at once.
    QTableWidget* grid = PageOf(group).grid;
    // Only a grid without a current row gets one, so a selection made earlier survives another
    // show. Setting the cell runs SelectCell, which fills the labels.
    if (grid->rowCount() > 0 && grid->currentRow() < 0) grid->setCurrentCell(0, 0);
  }
}

void TFormSpiceSimOpts::FillGrid(OptionGroup group) {
  Page& page = PageOf(group);
  const int rows = static_cast<int>(page.shown.size());
  // The row count is only ever raised. The shown list is fixed once the form is built, so a
  // repeated fill finds the rows there and replaces their items.
  if (page.grid->rowCount() < rows) page.grid->setRowCount(rows);
  for (int row = 0; row < rows; ++row) {
    const OptionEntry& e = *page.shown[static_cast<std::size_t>(row)];
    QString hint = Q(e.def->description) + "\nDefault: " + Q(e.dflt->defaultText);
    if (!e.dflt->unit.empty()) hint += "\nUnits: " + Q(e.dflt->unit);
    auto fixed = [&](std::string_view text) {
      // setItem hands the new item to the table, which deletes the one it replaces, so repeated
      // fills do not pile up items.
      auto* item = new QTableWidgetItem(Q(text));
      item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      item->setToolTip(hint);
      return item;
    };
    page.grid->setItem(row, 0, fixed(e.def->keyword));
    page.grid->setItem(row, 1, fixed(e.def->description));
    // An option with no value in the list is shown as "x", like an unspecified one, but TakeGrid
    // has nothing to write it to.
    const CValue* value = ValueOf(e);
    auto* cell = new QTableWidgetItem(value ? Q(value->GetGivenText()) : QString("x"));
    // A flag is chosen in the True/False box, never typed.
    cell->setFlags(IsFlag(e) ? Qt::ItemIsSelectable | Qt::ItemIsEnabled
                             : Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    cell->setToolTip(hint);
    page.grid->setItem(row, kValueColumn, cell);
  }
}

// The box is disabled as well as hidden; SelectCell must therefore enable it again before showing
// it.
void TFormSpiceSimOpts::HideBox(Page& page) {
  page.boolBox->hide();
  page.boolBox->setEnabled(false);
}

// Shows the option's default and units for a cell in any column, and lays the True/False box over
// the cell only in a flag's value column.
void TFormSpiceSimOpts::SelectCell(OptionGroup group, int row, int column) {
  Page& page = PageOf(group);
  // Qt reports row -1 when there is no current cell. The box is then hidden, while the labels and
  // selectedRow keep their last state.
  if (row < 0 || row >= static_cast<int>(page.shown.size())) {
    HideBox(page);
    return;
  }
  const OptionEntry& e = *page.shown[static_cast<std::size_t>(row)];
  // Remembered because ComboBoxBoolChange gets no row from the box and writes to this one.
  page.selectedRow = row;
  page.defaultLabel->setText(Q(e.dflt->defaultText));
  page.unitsLabel->setText(Q(e.dflt->unit));
  if (column != kValueColumn || !IsFlag(e)) {
    HideBox(page);
    return;
  }
  const QRect cell = page.grid->visualItemRect(page.grid->item(row, kValueColumn));
  // One pixel is left free on each side, so the cell's frame stays visible around the box.
  page.boolBox->setGeometry(cell.adjusted(1, 1, -1, -1));
  const QString text = CellText(page, row).trimmed();
  // The first letter decides: "True", "yes" and "1" select entry 0, "False", "no" and "0" select
  // entry 1, and "x" selects nothing, so the placeholder shows. Empty text gives a null character,
  // which matches none of them.
  const QChar first = text.isEmpty() ? QChar() : text[0].toLower();
  int index = -1;  // "x" and the like: neither
  if (first == 't' || first == 'y' || first == '1') index = 0;
  if (first == 'f' || first == 'n' || first == '0') index = 1;
  page.boolBox->setCurrentIndex(index);
  page.boolBox->setEnabled(true);
  page.boolBox->show();
  page.boolBox->raise();
  page.boolBox->setFocus();
}

void TFormSpiceSimOpts::ComboBoxBoolChange(OptionGroup group) {
  Page& page = PageOf(group);
  // Does nothing before a row has been selected or while the box stands on neither entry, so an
  // unspecified flag is not overwritten by accident.
  if (page.selectedRow < 0 || page.boolBox->currentIndex() < 0) return;
  // Only the cell changes here; the value itself follows when Ok takes the grid.
  SetCellText(page, page.selectedRow, page.boolBox->currentText());
}

// Writes every cell of the page into its value, changed or not, without the surrounding blanks. It
// does no checking of its own, so CheckNumbers has to come first.
void TFormSpiceSimOpts::TakeGrid(OptionGroup group) {
  Page& page = PageOf(group);
  for (std::size_t row = 0; row < page.shown.size(); ++row)
    if (CValue* value = ValueOf(*page.shown[row]))
      value->SetText(CellText(page, static_cast<int>(row)).trimmed().toStdString());
}

// Stops at the first bad cell, shows it to the user and returns false; cells after it are not
// looked at. It changes no value, so a caller can give up at once.
bool TFormSpiceSimOpts::CheckNumbers(std::span<const OptionGroup> groups) {
  for (OptionGroup group : groups) {
    Page& page = PageOf(group);
    for (std::size_t row = 0; row < page.shown.size(); ++row) {
      const OptionEntry& e = *page.shown[row];
      const std::string text = CellText(page, static_cast<int>(row)).trimmed().toStdString();
      // Flags and other options that are neither integer nor real pass with whatever text they
      // have.
      if (!TakesNumber(e) || IsNumberCell(text)) continue;
      // The grid's parent is the tab's sheet. Its page is brought to the front first, so that the
      // cell selected next is visible behind the message.
      PageControl1->setCurrentWidget(page.grid->parentWidget());
      page.grid->setCurrentCell(static_cast<int>(row), kValueColumn);
      platform::ShowMessage("The value \"" + text + "\" of " + std::string(e.def->keyword) +
                                " is not a number.\n\nEnter a number (a multiplier such as m or k "
                                "may follow it), or x to leave the option unspecified.",
                            "Error", platform::Buttons::Ok, platform::Icon::Error);
      return false;
    }
  }
  return true;
}

// Stores one page as it stands in the cells, without touching the values and without waiting for
// Ok; Cancel does not take it back. A bad number on another page does not matter, as only this
// group is checked.
bool TFormSpiceSimOpts::StoreGrid(OptionGroup group) {
  if (!CheckNumbers({&group, 1})) return false;
  const Page& page = PageOf(group);
  std::vector<platform::Settings::Assignment> values;
  for (std::size_t row = 0; row < page.shown.size(); ++row)
    values.push_back({kSection, std::string(page.shown[row]->def->keyword),
                      CellText(page, static_cast<int>(row)).toStdString()});
  std::string error;
  // The whole page goes to the settings in one call, so there is one result and at most one
  // message.
  if (m_settings.SetStrings(values, &error)) return true;
  platform::ShowMessage("The options could not be saved: " + error, "Warning",
                        platform::Buttons::Ok, platform::Icon::Warning);
  return false;
}

// Changes both the cell and the value, unlike an edit in the grid, which waits for Ok. In
// EditSimulatorOptions the values are copies, so Cancel still drops the result.
void TFormSpiceSimOpts::RestoreGridFromSettings(OptionGroup group) {
  Page& page = PageOf(group);
  for (std::size_t row = 0; row < page.shown.size(); ++row) {
    const OptionEntry& e = *page.shown[row];
    const std::string text = m_settings.GetString(kSection, e.def->keyword);
    SetCellText(page, static_cast<int>(row), Q(text));
    if (CValue* value = ValueOf(e)) value->SetText(text);
  }
}

void TFormSpiceSimOpts::RestoreGridFromDefaults(OptionGroup group) {
  Page& page = PageOf(group);
  for (std::size_t row = 0; row < page.shown.size(); ++row) {
    const OptionEntry& e = *page.shown[row];
    CValue* value = ValueOf(e);
    if (!value) continue;
    value->SetText(e.dflt->defaultText);
    // The cell shows the text read back from the value, not the default text itself, so the two
    // agree after the reset. Rows without a value keep their cell.
    SetCellText(page, static_cast<int>(row), Q(value->GetGivenText()));
  }
}

void TFormSpiceSimOpts::ButtonRestoreConvClick() {
  RestoreGridFromSettings(OptionGroup::Convergence);
}
// The result can be ignored, because StoreGrid has already told the user about a failure.
void TFormSpiceSimOpts::LMDButtonStoreToRegConvClick() { StoreGrid(OptionGroup::Convergence); }
void TFormSpiceSimOpts::LMDButtonRestoreFromRegMixedClick() {
  RestoreGridFromSettings(OptionGroup::MixedMode);
}
void TFormSpiceSimOpts::LMDButtonStoreToRegMixedClick() { StoreGrid(OptionGroup::MixedMode); }

void TFormSpiceSimOpts::BtnRestoreAllDefaultsClick() {
  for (OptionGroup group : kGroups) RestoreGridFromDefaults(group);
}

// Stores the three pages and the coverage boxes together. One bad number on any page stops it
// before anything is written, and the result tells whether the settings were saved.
bool TFormSpiceSimOpts::LMDButtonStoreDefaultsClick() {
  if (!CheckNumbers(kGroups)) return false;
  std::vector<platform::Settings::Assignment> values;
  for (OptionGroup group : kGroups) {
    const Page& page = PageOf(group);
    for (std::size_t row = 0; row < page.shown.size(); ++row)
      values.push_back({kSection, std::string(page.shown[row]->def->keyword),
                        CellText(page, static_cast<int>(row)).toStdString()});
  }
  // The boxes are stored as "1" or "0" and read back with GetBool in LMDButtonRestoreAllClick.
  auto flag = [](const QCheckBox* box) { return std::string(box->isChecked() ? "1" : "0"); };
  values.push_back({kSection, kExtraSignals, flag(LMDCheckBoxExtraSigs)});
  values.push_back({kSection, kDeepResults, flag(LMDCheckBoxDeepResults)});
  values.push_back({kSection, kAllCurrents, flag(LMDCheckBoxTopLevelCur)});
  std::string error;
  if (m_settings.SetStrings(values, &error)) return true;
  platform::ShowMessage("The options could not be saved: " + error, "Warning",
                        platform::Buttons::Ok, platform::Icon::Warning);
  return false;
}

void TFormSpiceSimOpts::LMDButtonRestoreAllClick() {
  for (OptionGroup group : kGroups) RestoreGridFromSettings(group);
  // Extra signals are read with true as the fallback and the other two with false.
  LMDCheckBoxExtraSigs->setChecked(m_settings.GetBool(kSection, kExtraSignals, true));
  LMDCheckBoxDeepResults->setChecked(m_settings.GetBool(kSection, kDeepResults, false));
  LMDCheckBoxTopLevelCur->setChecked(m_settings.GetBool(kSection, kAllCurrents, false));
}

void TFormSpiceSimOpts::LMDButton2Click() {
  // All pages are checked before the first is taken. A bad number therefore leaves every value as
  // it was and the dialog open.
  if (!CheckNumbers(kGroups)) return;
  for (OptionGroup group : kGroups) TakeGrid(group);
  accept();
}

// Returns true only after Ok; a project without a CSimIF gives false, just like Cancel. After Ok
// the options are also stored in the settings. If that fails the user gets a warning, but the
// project keeps its new options and the result is still true.
bool EditSimulatorOptions(shell::TApp& app, CCircuitProject& project, QWidget* owner) {
  auto* simIF = dynamic_cast<CSimIF*>(project.GetProjectSimIF());
  if (!simIF) return false;
  CTypedPtrArray<CValue> values;
  // The copies are added in the order of the project's options, and the write-back below relies on
  // that to pair them by index.
  for (int k = 0; k < simIF->GetOptionCount(); ++k)
    values.Add(new CValue(*simIF->GetOptionAt(k)));
  TFormSpiceSimOpts form(values, app.m_settings, owner);
  // A reference into the project's interface, so the assignments after Ok change the project
  // directly.
  EngineOutputSettings& outputs = simIF->EngineOutputs();
  form.LMDCheckBoxExtraSigs->setChecked(outputs.generateWideData != 0);
  form.LMDCheckBoxDeepResults->setChecked(outputs.generateDeepData != 0);
  form.LMDCheckBoxTopLevelCur->setChecked(outputs.generateCurrents != 0);
  const bool ok = form.exec() == QDialog::Accepted;
  if (ok) {
    // Set on every Ok, even when nothing was edited.
    project.m_modified = true;
    for (int k = 0; k < values.Count() && k < simIF->GetOptionCount(); ++k)
      simIF->GetOptionAt(k)->AssignAll(*values.Get(k));
    outputs.generateWideData = form.LMDCheckBoxExtraSigs->isChecked() ? 1 : 0;
    outputs.generateDeepData = form.LMDCheckBoxDeepResults->isChecked() ? 1 : 0;
    outputs.generateCurrents = form.LMDCheckBoxTopLevelCur->isChecked() ? 1 : 0;
    // The application keeps its own copy of the three coverage settings, brought into line with
    // the project here.
    app.m_generateWideData = outputs.generateWideData != 0;
    app.m_generateDeepData = outputs.generateDeepData != 0;
    app.m_generateCurrents = outputs.generateCurrents != 0;
    // New projects read their options from the settings: that is what makes these the
    // program's defaults.
    form.LMDButtonStoreDefaultsClick();
  }
  // The copies were allocated above and belong to this function, so they are deleted after Cancel
  // as well as after Ok.
  for (CValue* v : values) DeleteElement(v);
  return ok;
}

}  // namespace zantrax
