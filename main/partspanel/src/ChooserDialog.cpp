/*
 * Lets the user pick one row of a database table by name, keyword, manufacturer and a category of
 * up to four levels; m_kind supplies the captions, column names and sort order. The level lists go
 * through LevelChanged, which turns the choice into m_categoryId, and then, like the other filter
 * fields, into SpdBtnFilterDBClick. That method builds a condition, reads the table again and
 * shows either the grid or a plain list of names. The table's current row is the shared state:
 * clicks and searches move it, and CurrentRowChanged then makes both views follow.
 * InitCategoryCombos must run to fill the level lists, because the constructor leaves them empty.
 */
#include "zantrax/partspanel/ChooserDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <vector>

#include "PanelSupport.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/partsdb/Category.h"
#include "zantrax/partsdb/DataMod1.h"
#include "zantrax/partsdb/PartsDbContext.h"

namespace zantrax {

namespace {

using panel::Q;
using platform::db::Condition;

// The entry at index 0 stands for no restriction and must stay first, since SpdBtnFilterDBClick
// adds a manufacturer condition only for an index above 0. The other texts are searched for in the
// manufacturer table, so respelling one can change which row it finds.
constexpr const char* kManufacturers[] = {"All Manufacturers",
                                          "3M",
                                          "Advanced Linear Devices",
                                          "Agilent",
                                          "Altera",
                                          "AMD",
                                          "Amp",
                                          "Amphenol",
                                          "Analog Devices",
                                          "Apex",
                                          "Atmel",
                                          "Bourns",
                                          "Burr Brown",
                                          "Comlinear",
                                          "Cypress",
                                          "Deutsch",
                                          "Elantec",
                                          "Exar",
                                          "Fairchild",
                                          "Fujitsu",
                                          "Generic",
                                          "Harris",
                                          "Harting",
                                          "Hirschmann",
                                          "Hitachi",
                                          "Honeywell",
                                          "HP",
                                          "IDT",
                                          "Infineon",
                                          "Intel",
                                          "International Rectifier",
                                          "Intersil (Harris)",
                                          "jst",
                                          "Lattice",
                                          "Linear Dev",
                                          "Linear Tech",
                                          "Lumberg",
                                          "Maxim",
                                          "MC",
                                          "Micrel",
                                          "Molex",
                                          "Motorola",
                                          "National Semiconductor",
                                          "NEC",
                                          "Neosid",
                                          "Neutrik",
                                          "Omron",
                                          "Panduit",
                                          "Philips",
                                          "Phoenix",
                                          "Polyfet",
                                          "PTR",
                                          "RF Micro",
                                          "Siemens",
                                          "SRAM",
                                          "ST-Micro",
                                          "Texas Instruments",
                                          "Thomas Betts",
                                          "VG",
                                          "Wago",
                                          "Weidmueller",
                                          "Yamaichi",
                                          "Zetex",
                                          "Zilog"};

// First entry of each level list and also the stored name of a level without a choice, so list
// text and m_levelNames can be compared directly.
constexpr const char* kAny = "*";
// Far below the rows counted by m_filterRows, so more fields can be added above the button without
// moving it; a grid layout gives the empty rows between no height.
constexpr int kFilterButtonRow = 50;

// The typed text as the old filter notation writes it inside single quotes.
std::string Doubled(std::string_view text) {
  // O'Neil becomes O''Neil. This is for the written filter only; the Condition gets the text as
  // typed.
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out;
}

// A LIKE condition matching the text anywhere in the column; the old text shows it with "%".
CategoryClause Anywhere(const char* column, const char* written, const std::string& text) {
  // The same test is built twice: as text for m_filterText and as the Condition the table runs.
  // For a column X and the text 74 that is X LIKE '%74%' and the pattern *74*. The written name
  // may differ from the real column name.
  return {std::string(written) + " LIKE '%" + Doubled(text) + "%'",
          Condition::Like(column, "*" + text + "*")};
}

// The column of a data source whose header is the name; -1 when it has none.
int ColumnOf(const QAbstractItemModel* model, const char* name) {
  // A null model counts as having no column, so callers may pass the grid's model before one is
  // set. The header comparison is case-sensitive.
  if (!model) return -1;
  for (int c = 0; c < model->columnCount(); ++c)
    if (model->headerData(c, Qt::Horizontal).toString() == QLatin1String(name)) return c;
  return -1;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

QComboBox* MakeCombo(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  // Takes the preferred width from the minimum length of 10 characters instead of the longest
  // entry, so a long category name can't widen the dialog.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(10);
  return combo;
}

}  // namespace

// Includes the "All Manufacturers" entry at index 0. The span points into a static array and stays
// valid for the life of the program.
std::span<const char* const> ChooserManufacturers() { return kManufacturers; }

TChooserDialog::TChooserDialog(QWidget* owner, const Kind& kind) : QDialog(owner), m_kind(kind) {
  m_levelNames.fill(kAny);
  BuildChooser();
}

TChooserDialog::~TChooserDialog() = default;

// Widgets are owned by their Qt parents. m_column is left without a parent here, so the widgets
// take their places only once that layout is installed in the dialog.
void TChooserDialog::BuildChooser() {
  m_column = new QVBoxLayout;
  m_column->setSpacing(4);

  auto* deviceBox = new QGroupBox(m_kind.nameGroup, this);
  auto* deviceRow = new QHBoxLayout(deviceBox);
  auto* nameLabel = new QLabel("&Name", deviceBox);
  EditName = MakeEdit(deviceBox, "EditName");
  nameLabel->setBuddy(EditName);
  SpeedButtonFind = new QPushButton("Find", deviceBox);
  SpeedButtonFind->setObjectName("SpeedButtonFind");
  deviceRow->addWidget(nameLabel);
  deviceRow->addWidget(EditName, 1);
  deviceRow->addWidget(SpeedButtonFind);
  m_column->addWidget(deviceBox);

  auto* filterBox = new QGroupBox(m_kind.filterGroup, this);
  m_filterGrid = new QGridLayout(filterBox);
  m_filterGrid->setVerticalSpacing(3);
  // Puts a captioned field in the next grid row and counts it in m_filterRows, so rows added later
  // continue below these.
  auto row = [this, filterBox](const char* caption, QWidget* field) {
    auto* label = new QLabel(caption, filterBox);
    label->setBuddy(field);
    m_filterGrid->addWidget(label, m_filterRows, 0);
    m_filterGrid->addWidget(field, m_filterRows, 1);
    ++m_filterRows;
  };
  EditNameFilter = MakeEdit(filterBox, "EditNameFilter");
  row("Name", EditNameFilter);
  CmbBxCat1 = MakeCombo(filterBox, "CmbBxCat1");
  CmbBxCat2 = MakeCombo(filterBox, "CmbBxCat2");
  ComboBoxCat3 = MakeCombo(filterBox, "ComboBoxCat3");
  ComboBoxCat4 = MakeCombo(filterBox, "ComboBoxCat4");
  row("Function Level 1", CmbBxCat1);
  row("Function Level 2", CmbBxCat2);
  row("Function Level 3", ComboBoxCat3);
  row("Function Level 4", ComboBoxCat4);
  EditKeyWord = MakeEdit(filterBox, "EditKeyWord");
  row("Keyword", EditKeyWord);
  CmbBxManufacturer = MakeCombo(filterBox, "CmbBxManufacturer");
  for (const char* name : kManufacturers) CmbBxManufacturer->addItem(name);
  CmbBxManufacturer->setCurrentIndex(0);
  row("Manufacturer", CmbBxManufacturer);
  SpdBtnFilterDB = new QPushButton("&Apply Filter to Database", filterBox);
  SpdBtnFilterDB->setObjectName("SpdBtnFilterDB");
  // The checked state is the filter's on/off switch. Qt toggles the button before it emits
  // clicked, so SpdBtnFilterDBClick already sees the new state.
  SpdBtnFilterDB->setCheckable(true);
  m_filterGrid->addWidget(SpdBtnFilterDB, kFilterButtonRow, 0, 1, 2);
  m_filterGrid->setColumnStretch(1, 1);
  m_column->addWidget(filterBox);

  Label2 = new QLabel(m_kind.listCaption, this);
  Label2->setObjectName("Label2");
  m_column->addWidget(Label2);
  // Holds two views of the same table: the grid for all rows, and a list of names for a filtered
  // result. Only one shows at a time.
  m_listStack = new QStackedWidget(this);
  DBGrid2 = new QTableView(m_listStack);
  DBGrid2->setObjectName("DBGrid2");
  DBGrid2->horizontalHeader()->setStretchLastSection(true);
  DBGrid2->verticalHeader()->hide();
  DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid2->verticalHeader()->setDefaultSectionSize(DBGrid2->fontMetrics().height() + 4);
  m_list = new QListWidget(m_listStack);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_listStack->addWidget(DBGrid2);
  m_listStack->addWidget(m_list);
  m_listStack->setCurrentWidget(DBGrid2);
  Label2->setBuddy(m_listStack);
  m_column->addWidget(m_listStack, 1);

  // Nothing is pressed by Enter in a text field.
  for (QPushButton* b : {SpeedButtonFind, SpdBtnFilterDB}) b->setAutoDefault(false);
  for (QLineEdit* e : {EditName, EditNameFilter, EditKeyWord}) e->installEventFilter(this);

  // Connected only after the manufacturer list has been filled and set to its first entry, so
  // building the dialog doesn't start a query.
  connect(SpeedButtonFind, &QPushButton::clicked, this, [this] { SpeedButtonFindClick(); });
  connect(SpdBtnFilterDB, &QPushButton::clicked, this, [this] { SpdBtnFilterDBClick(); });
  connect(EditNameFilter, &QLineEdit::textChanged, this, [this] { SpdBtnFilterDBClick(); });
  // KeywordRunsFilter decides whether typing here starts a query; if not, the keyword takes effect
  // the next time the filter runs.
  connect(EditKeyWord, &QLineEdit::textChanged, this, [this] {
    if (KeywordRunsFilter()) SpdBtnFilterDBClick();
  });
  connect(CmbBxManufacturer, &QComboBox::currentIndexChanged, this,
          [this] { SpdBtnFilterDBClick(); });
  const std::pair<QComboBox*, int> levels[] = {
      {CmbBxCat1, 1}, {CmbBxCat2, 2}, {ComboBoxCat3, 3}, {ComboBoxCat4, 4}};
  // The level number is copied into the lambda, because the array is gone by the time the signal
  // arrives.
  for (const auto& [combo, level] : levels)
    connect(combo, &QComboBox::currentIndexChanged, this, [this, level = level] {
      if (!m_updating) LevelChanged(level);
    });
  connect(DBGrid2, &QTableView::clicked, this,
          [this](const QModelIndex& index) { GridClick(index.row()); });
  connect(m_list, &QListWidget::itemClicked, this, [this] { ListClick(); });
}

// Sees the events of the three text fields it was installed on. The callbacks are optional and
// tested before the call, and the event is passed on so that the field still handles its own
// focus.
bool TChooserDialog::eventFilter(QObject* watched, QEvent* event) {
  // While a text field has the focus, typing cannot edit the circuit.
  const PartsPanelContext& context = PartsPanelContext::Get();
  if (event->type() == QEvent::FocusIn && context.clearEditShortcuts) context.clearEditShortcuts();
  if (event->type() == QEvent::FocusOut && context.restoreEditShortcuts)
    context.restoreEditShortcuts();
  return QDialog::eventFilter(watched, event);
}

// Also false when there is no data module, so callers need just this one check.
bool TChooserDialog::Connected() const {
  TDataModule1* module = DataModule1();
  return module && module->IsConnected();
}

// Null without a tree or a root; SpdBtnFilterDBClick takes null as no category chosen.
CCategory* TChooserDialog::NodeOfID(int id) {
  const CCategoryTree* tree = PartsDbContext::Get().categoryTree;
  return tree && tree->GetRoot() ? tree->GetRoot()->FindByID(id) : nullptr;
}

// ---- The level lists.

void TChooserDialog::SplitCategoryPath(std::string_view path) {
  // Drops the part before the first colon and spreads the rest over the levels. With
  // "root:Analog:Opamp", level 1 becomes Analog, level 2 Opamp and the others stay "*". A path
  // without a colon leaves all levels at "*", and parts beyond the last level are ignored.
  m_levelNames.fill(kAny);
  const std::size_t colon = path.find(':');
  if (colon == std::string_view::npos) return;
  std::string_view rest = path.substr(colon + 1);
  for (std::size_t level = 0; level < m_levelNames.size() && !rest.empty(); ++level) {
    const std::size_t next = rest.find(':');
    m_levelNames[level] = std::string(rest.substr(0, next));
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
  }
}

void TChooserDialog::FillCategoryCombo(QComboBox* list, CCategory* node, std::string& levelName) {
  // Clearing, adding and selecting would each be able to emit currentIndexChanged, which is wired
  // to LevelChanged.
  const QSignalBlocker blocker(list);
  list->clear();
  list->addItem(kAny);
  // Without a node there is nothing to narrow, so the list offers only "*" and levelName is left
  // as it was.
  if (!node) {
    list->setCurrentIndex(0);
    return;
  }
  std::vector<std::string> names;
  for (const CCategory* child : node->children) names.emplace_back(child->name);
  // Sorted without regard to case; names that differ only in case keep the tree's order.
  std::stable_sort(names.begin(), names.end(), platform::ILessFn{});
  for (const std::string& name : names) list->addItem(Q(name));
  const int at = list->findText(Q(levelName));
  // levelName is an in/out value: a name that isn't among the children is reset to "*", so the
  // stored name and the list agree.
  if (at < 0) levelName = kAny;
  list->setCurrentIndex(std::max(at, 0));
}

// Works from m_categoryId to names, from names to nodes, and from nodes to lists. It only sets the
// lists and doesn't run the filter.
void TChooserDialog::InitCategoryCombos() {
  const CCategoryTree* tree = PartsDbContext::Get().categoryTree;
  const CCategory* chosen = tree ? tree->FindByID(m_categoryId) : nullptr;
  SplitCategoryPath(std::string(CategoryFullPath(chosen)));
  CCategory* root = tree ? tree->GetRoot() : nullptr;
  m_levelNodes.fill(nullptr);
  // Walks down one level at a time and stops at the first name not found; the levels below keep
  // the null set above.
  CCategory* above = root;
  for (std::size_t level = 0; level < m_levelNodes.size() && above; ++level) {
    m_levelNodes[level] = above->FindByName(m_levelNames[level]);
    above = m_levelNodes[level];
  }
  m_updating = true;
  // Each list offers the children of the node one level up, so the fourth is filled from
  // m_levelNodes[2].
  FillCategoryCombo(CmbBxCat1, root, m_levelNames[0]);
  FillCategoryCombo(CmbBxCat2, m_levelNodes[0], m_levelNames[1]);
  FillCategoryCombo(ComboBoxCat3, m_levelNodes[1], m_levelNames[2]);
  FillCategoryCombo(ComboBoxCat4, m_levelNodes[2], m_levelNames[3]);
  m_updating = false;
}

// Joins the first n level names without a root part: Analog and Opamp with n = 2 give
// "Analog:Opamp". It reads m_levelNames, so a new choice must be stored there first.
int TChooserDialog::LevelID(int n) const {
  std::string path;
  for (int i = 0; i < n; ++i) path += (i ? ":" : "") + m_levelNames[static_cast<std::size_t>(i)];
  return CategoryIDFromPath(path);
}

// Level counts from 1, the arrays from 0. The order matters: store the name, derive the category
// ID and node, reset the levels below, refill their lists, then run the filter.
void TChooserDialog::LevelChanged(int level) {
  QComboBox* lists[] = {CmbBxCat1, CmbBxCat2, ComboBoxCat3, ComboBoxCat4};
  const std::size_t at = static_cast<std::size_t>(level - 1);
  const std::string chosen = lists[at]->currentText().toStdString();
  m_levelNames[at] = chosen;
  // A level can't be narrowed while the one above it stands for any category.
  if (level >= 3 && m_levelNames[at - 1] == kAny) return;
  const CCategoryTree* tree = PartsDbContext::Get().categoryTree;
  // Going back to "*" widens the choice to the category above: at level 3 under Analog and Opamp
  // the ID becomes that of "Analog:Opamp". At level 1 it becomes the root, which adds no category
  // condition.
  if (chosen == kAny) {
    m_categoryId = level == 1 ? CategoryIDFromPath("root") : LevelID(level - 1);
    m_levelNodes[at] = nullptr;
  } else {
    m_categoryId = LevelID(level);
    m_levelNodes[at] = NodeOfID(m_categoryId);
  }
  // The lower names belong under the former choice, so they are dropped before the lists are
  // refilled.
  for (std::size_t below = at + 1; below < m_levelNames.size(); ++below) {
    m_levelNames[below] = kAny;
    m_levelNodes[below] = nullptr;
  }
  // Fills the reference parameter for lists that get no node; such a call doesn't write to it.
  std::string none = kAny;
  m_updating = true;
  // The list directly below gets the children of the new choice, and lists further down fall back
  // to "*". Level 4 has nothing below it to refill.
  switch (level) {
    case 1:
      FillCategoryCombo(CmbBxCat1, tree ? tree->GetRoot() : nullptr, m_levelNames[0]);
      FillCategoryCombo(CmbBxCat2, m_levelNodes[0], m_levelNames[1]);
      FillCategoryCombo(ComboBoxCat3, nullptr, none);
      FillCategoryCombo(ComboBoxCat4, nullptr, none);
      break;
    case 2:
      FillCategoryCombo(CmbBxCat2, m_levelNodes[0], m_levelNames[1]);
      FillCategoryCombo(ComboBoxCat3, m_levelNodes[1], m_levelNames[2]);
      FillCategoryCombo(ComboBoxCat4, nullptr, none);
      break;
    case 3:
      FillCategoryCombo(ComboBoxCat4, m_levelNodes[2], m_levelNames[3]);
      break;
    default:
      break;
  }
  // Must be cleared before the next call, because SpdBtnFilterDBClick returns at once while it is
  // set.
  m_updating = false;
  SpdBtnFilterDBClick();
}

// These four do what the lists' change signals do, but without looking at m_updating.
void TChooserDialog::CmbBxCat1Change() { LevelChanged(1); }
void TChooserDialog::CmbBxCat2Change() { LevelChanged(2); }
void TChooserDialog::ComboBoxCat3Change() { LevelChanged(3); }
void TChooserDialog::ComboBoxCat4Change() { LevelChanged(4); }

// Gives -1 without a connection or a match; SpdBtnFilterDBClick puts that value into its condition
// like any other ID.
std::int64_t TChooserDialog::GetManufacturerID(std::string_view name) {
  TDataModule1* module = DataModule1();
  if (!module || !module->IsConnected()) return -1;
  TADOTable& manufacturers = module->ADOTableManufacturer;
  if (!manufacturers.IsOpen()) manufacturers.Open();
  // A filter left on the table would hide manufacturers from the search. The table belongs to the
  // data module, so its filter stays cleared and its current row moved afterwards.
  if (!manufacturers.m_filter.IsEmpty()) {
    manufacturers.m_filter = Condition();
    manufacturers.Requery();
  }
  // "Amp" is not "Amphenol": a name equal to the entry wins over one that begins with it.
  std::optional<std::int64_t> prefix;
  for (manufacturers.MoveFirst(); manufacturers.HasCurrent() && !manufacturers.IsEOF();
       manufacturers.MoveNext()) {
    const std::string text(platform::Trim(manufacturers.GetText("Manufacturer")));
    if (platform::IEquals(text, name)) return manufacturers.GetLong("id");
    // Only the first such row is remembered. With the rows Amphenol (id 7) and Amp (id 12), "Amp"
    // notes 7 and then returns 12; without the row Amp the result is 7.
    if (!prefix && platform::IStartsWith(text, name)) prefix = manufacturers.GetLong("id");
  }
  return prefix.value_or(-1);
}

// ---- The filter.

void TChooserDialog::SpdBtnFilterDBClick() {
  // Reached from the button and from changes in the filter fields. The button's state, not the
  // caller, decides the branch: while it is unchecked, a changed field just reads the whole table
  // again.
  if (m_updating || !Connected()) return;
  TADOTable* table = Table();
  if (!table) return;
  CCategory* chosen = NodeOfID(m_categoryId);
  // Set only when it differs, since setModel gives the view a new, empty selection.
  if (DBGrid2->model() != Source()) DBGrid2->setModel(Source());
  {
    panel::WaitCursor cursor;
    // The list and the grid take no input until the table has settled, whatever happens.
    struct Settle {
      TChooserDialog& d;
      ~Settle() {
        d.DBGrid2->setEnabled(true);
        d.m_list->setEnabled(true);
      }
    } settle{*this};
    DBGrid2->setEnabled(false);
    m_list->setEnabled(false);
    const std::string noun = m_kind.noun;
    try {
      if (SpdBtnFilterDB->isChecked()) {
        if (!table->IsOpen()) table->Open();
        SpdBtnFilterDB->setText("&Remove Filter From Database");
        // f carries the written text and the Condition side by side, and d counts the parts joined
        // so far, which decides where AND and parentheses go. Every step has to extend both halves
        // of f.
        CategoryClause f;
        int d = 0;
        const std::string name = EditNameFilter->text().toStdString();
        if (!name.empty()) {
          f = Anywhere(m_kind.nameColumn, m_kind.nameFilter, name);
          d = 1;
        }
        const std::string keyword = EditKeyWord->text().toStdString();
        if (!keyword.empty()) {
          const CategoryClause k = Anywhere("Description", "Description", keyword);
          // With name 74 and keyword gate, the text is the name test followed by AND (Description
          // LIKE '%gate%'). The next line relies on an empty Condition being neutral when no name
          // was typed.
          f.text = d == 1 ? f.text + " AND (" + k.text + ")" : k.text;
          f.condition = f.condition && k.condition;
          ++d;
        }
        if (CmbBxManufacturer->currentIndex() > 0) {
          const std::int64_t id = GetManufacturerID(CmbBxManufacturer->currentText().toStdString());
          // The quotes affect only the written text, '12' against 12; the Condition compares the
          // number in both cases.
          const std::string written =
              m_kind.quotedManufacturer ? "'" + std::to_string(id) + "'" : std::to_string(id);
          f.text += (d == 0 ? "" : " AND ") + std::string("ManufacturerID = ") + written;
          f.condition = f.condition && Condition::Eq("ManufacturerID", id);
          ++d;
        }
        // Runs before the category step, so conditions added here are part of the clause handed to
        // CategoryFilter.
        AddOwnConditions(f, d);
        const CCategoryTree* tree = PartsDbContext::Get().categoryTree;
        // The root covers every category, so choosing it adds no condition.
        if (chosen && tree && chosen != tree->GetRoot()) {
          // Takes the whole clause so far and returns its replacement, which is why it comes after
          // all other conditions.
          f = CategoryFilter(chosen, f);
          ++d;
        }
        if (d > 1) f.text = "(" + f.text + ")";
        m_filterText = f.text;
        // The text decides whether there is a filter at all: a Condition without text is dropped,
        // so AddOwnConditions must add to both.
        table->m_filter = f.text.empty() ? Condition() : f.condition;
        table->m_sort = m_kind.sort;
        // Filter and sort are set before this so that they apply to the new read, and the count
        // below is that of the filtered rows.
        table->Requery();
        const long long n = table->GetRecordCount();
        Label2->setText(Q("&List of " + std::to_string(n) + " Available " + noun));
        // With the button checked but no field filled in, the text is empty; the full grid is then
        // shown and the label changes to "All".
        ShowFilteredList(!f.text.empty(), n);
      } else {
        SpdBtnFilterDB->setText("&Apply Filter to Database");
        m_filterText.clear();
        // Cleared before the table is read, whether by Requery on an open table or by Open on a
        // closed one.
        table->m_filter = Condition();
        if (table->IsOpen())
          table->Requery();
        else
          table->Open();
        Label2->setText(Q("All " + std::to_string(table->GetRecordCount()) + " Available " + noun));
        m_listStack->setCurrentWidget(DBGrid2);
      }
    } catch (const std::exception&) {
      platform::ShowMessage("Failure in filter.  Report to " + PartsPanelContext::Get().supportAddress,
                            "Error", platform::Buttons::Ok, platform::Icon::Error);
    }
  }
  // Outside the block, so the views are enabled and the wait cursor is gone by now. It also runs
  // after a failure.
  CurrentRowChanged();
}

void TChooserDialog::ShowFilteredList(bool filtered, long long count) {
  // Dereferenced without a check; the caller has already made sure there is a table.
  TADOTable& table = *Table();
  if (filtered) {
    m_list->clear();
    // Moves the table's own current row and leaves it past the last one. On an empty result the
    // loop ends at once and the list stays empty.
    for (table.MoveFirst(); table.HasCurrent() && !table.IsEOF(); table.MoveNext())
      m_list->addItem(Q(table.GetText(m_kind.nameColumn)));
    m_listStack->setCurrentWidget(m_list);
    ShowRowTexts(false);
  } else {
    m_listStack->setCurrentWidget(DBGrid2);
    Label2->setText(Q("All " + std::to_string(count) + " Available " + m_kind.noun));
    ShowRowTexts(true);
  }
}

// ---- Rows.

void TChooserDialog::CurrentRowChanged() {
  // Makes both views show the table's current row: the list finds it by name, the grid by ID.
  // Without a current name or ID the view in question is left with nothing selected.
  TADOTable* table = Table();
  const std::string name = table ? panel::CurrentText(*table, m_kind.nameColumn) : std::string();
  const std::optional<long long> id = table ? panel::CurrentNumber(*table, "id") : std::nullopt;
  {
    const QSignalBlocker blocker(m_list);
    m_list->clearSelection();
    if (!name.empty())
      for (int i = 0; i < m_list->count(); ++i)
        if (platform::IEquals(m_list->item(i)->text().toStdString(), name)) {
          // Names are compared without regard to case, and the first match wins when several
          // entries share a name.
          m_list->setCurrentRow(i);
          break;
        }
  }
  const QAbstractItemModel* model = DBGrid2->model();
  // Hiding a column affects only the view, so the ID can still be read from the model.
  const int idColumn = ColumnOf(model, "id");
  const int nameColumn = ColumnOf(model, m_kind.nameColumn);
  // Only the name shows.
  for (int c = 0; model && c < model->columnCount(); ++c)
    DBGrid2->setColumnHidden(c, c != nameColumn);
  DBGrid2->clearSelection();
  // A column index of 0 or more also proves that the model isn't null, because ColumnOf gives -1
  // for a null model.
  if (id && idColumn >= 0)
    for (int r = 0; r < model->rowCount(); ++r)
      if (model->index(r, idColumn).data().toLongLong() == *id) {
        // Selecting from code doesn't emit clicked, so this doesn't lead back into GridClick.
        DBGrid2->selectRow(r);
        break;
      }
}

// Returns false silently without a table or connection; the notFound warning appears only after a
// search that really ran. The views are brought in line in both cases.
bool TChooserDialog::LocateListEntry(const QString& entry, const char* notFound) {
  TADOTable* table = Table();
  if (!table || !Connected()) return false;
  if (!table->IsOpen()) table->Open();
  const bool found = table->FindFirst(Condition::Eq(m_kind.nameColumn, entry.toStdString()));
  if (!found) platform::Warning(notFound);
  CurrentRowChanged();
  return found;
}

void TChooserDialog::GridClick(int row) {
  TADOTable* table = Table();
  const QAbstractItemModel* model = DBGrid2->model();
  const int idColumn = ColumnOf(model, "id");
  // The order of these tests matters: a missing ID column covers a null model, so rowCount isn't
  // reached with one.
  if (!table || !table->IsOpen() || idColumn < 0 || row < 0 || row >= model->rowCount()) return;
  // Goes by the ID in the clicked row instead of the row number, so it doesn't depend on the grid
  // and the table counting rows alike.
  table->FindFirst(Condition::Eq("id", model->index(row, idColumn).data().toLongLong()));
  CurrentRowChanged();
  // Called last, when the table and both views already stand on the clicked row.
  RowChosen();
}

// Empty text does nothing. After a search the views follow the table's current row, found or not;
// unlike GridClick, this stops at the selection and doesn't call RowChosen.
void TChooserDialog::SpeedButtonFindClick() {
  const std::string text = EditName->text().toStdString();
  TADOTable* table = Table();
  if (text.empty() || !table || !Connected()) return;
  {
    panel::WaitCursor cursor;
    if (!panel::LocateBeginning(*table, m_kind.nameColumn, text)) platform::Warning("Part not found");
  }
  CurrentRowChanged();
}

}  // namespace zantrax
