/*
 * Selects a simulation model from the parts database and edits the active flags and aliases of a
 * model's pins. In CSelectSimModelDlg the filter fields become a condition, the matching records
 * become list rows that carry their IDs, and the current row is restored as a behavior for the
 * preview, which is also what the caller gets. CModelPinActiveDlg works on a clone of the behavior
 * and writes the pins back only after OK. Both dialogs block the list's signals during a refill
 * and then refresh the dependent fields themselves. Behaviors are reference counted, and each
 * dialog releases the one it holds when it is destroyed.
 */
#include "skemora/SimModelDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

#include "platform/DbCondition.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/DocumentContext.h"
#include "skemora/ParamListEditor.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/TemplateRestore.h"

namespace skemora {

namespace {

using platform::db::Condition;

QString SimModelQ(const std::string& text) { return QString::fromStdString(text); }
std::string SimModelS(const QString& text) { return text.toStdString(); }

// Tells whether a field narrows the list: "LM" does, while an empty text and "unspecified" in any
// case do not.
bool SimModelFilters(const std::string& text) {
  return !text.empty() && !platform::IEquals(text, "Unspecified");
}

// NoInsert keeps typed text out of the drop-down list. By default an editable combo box adds what
// is entered with Enter, and a filter text would then turn up among the names from the database.
QComboBox* EditableBox(const char* name) {
  auto* box = new QComboBox;
  box->setObjectName(name);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

// Auto-default is switched off so that a focused button made here does not take Enter from Apply
// Filter, the default button.
QPushButton* Button(const char* text, const char* name) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

// The category's id (a ":"-joined path or a name) and every id below it in the tree.
std::vector<std::int64_t> CategorySubtree(const std::string& text) {
  // The text is tried as a path, then as a name in the tree, and last through CategoryNameToID.
  // The order matters where a name would also be found by a later step: the first hit decides.
  const CCategoryTree& tree = CPartsDatabase::Current().GetCategoryTree();
  std::int64_t id = tree.PathToID(text);
  const CCategory* node = nullptr;
  if (id >= 0) {
    node = tree.FindByID(id);
  } else if ((node = tree.FindByName(text))) {
    id = node->ID;
  } else {
    CategoryNameToID(text, id);
    if (id >= 0) node = tree.FindByID(id);
  }
  std::vector<std::int64_t> ids{id};
  // Without a node for the ID there are no children to follow, so the result holds just the one
  // ID.
  if (!node || node->ID != id) return ids;
  // Depth first, children in their order.
  std::vector<const CCategory*> stack;
  // Children are pushed in reverse so that the first one is popped first. If 5 has the children 7
  // and 9, and 7 has the child 8, the stack gets 9 and 7, and the result is 5, 7, 8, 9.
  const auto pushChildren = [&](const CCategory* at) {
    for (auto child = at->children.rbegin(); child != at->children.rend(); ++child)
      stack.push_back(*child);
  };
  pushChildren(node);
  while (!stack.empty()) {
    const CCategory* at = stack.back();
    stack.pop_back();
    ids.push_back(at->ID);
    pushChildren(at);
  }
  return ids;
}

}  // namespace

// Select Simulation Model.

CSelectSimModelDlg::CSelectSimModelDlg(std::int64_t preselectedID, int mode,
                                       const std::string& category, QWidget* parent)
    : QDialog(parent), mode_(mode), modelID_(preselectedID < 0 ? -1 : preselectedID) {
  Build(false);
  category_->setEditText(SimModelQ(category));
  ApplyFilter();
}

// The library editor's form. It builds the widgets but applies no filter, so the list stays empty
// until one is applied, and the manufacturer and category boxes get no entries here.
CSelectSimModelDlg::CSelectSimModelDlg(LibraryForm, int mode, QWidget* parent)
    : QDialog(parent), mode_(mode), modelID_(-1) {
  Build(true);
}

void CSelectSimModelDlg::Build(bool library) {
  // library_ is stored because FillList needs it later: in the library's form, records with an
  // empty name are left out of the list.
  library_ = library;
  setWindowTitle(mode_ == 1 ? "Select Model to Edit" : "Select Model");
  auto* layout = new QHBoxLayout(this);

  auto* left = new QVBoxLayout;
  layout->addLayout(left);
  left->addWidget(new QLabel("Model Bin"));
  list_ = new QListWidget;
  list_->setObjectName("modelBin");
  // The library editor's rows come sorted by name without regard to case, as its list box
  // sorts them.
  list_->setSortingEnabled(!library);
  list_->setMinimumSize(200, 240);
  left->addWidget(list_, 1);
  auto* actions = new QGridLayout;
  select_ = Button("Select", "select");
  edit_ = Button("Edit...", "edit");
  delete_ = Button("Delete", "delete");
  newModel_ = Button("New Model...", "newModel");
  clone_ = Button(library ? "Duplicate" : "Clone...", "clone");
  cancel_ = Button(library ? "Close" : "Cancel", "cancel");
  actions->addWidget(select_, 0, 0);
  actions->addWidget(cancel_, 0, 1);
  actions->addWidget(edit_, 1, 0);
  actions->addWidget(delete_, 1, 1);
  actions->addWidget(newModel_, 2, 0);
  actions->addWidget(clone_, 2, 1);
  left->addLayout(actions);

  auto* filters = new QVBoxLayout;
  layout->addLayout(filters);
  filters->addWidget(new QLabel("Name"));
  name_ = new QLineEdit;
  name_->setObjectName("name");
  filters->addWidget(name_);
  filters->addWidget(new QLabel("Category"));
  category_ = EditableBox("category");
  filters->addWidget(category_);
  filters->addWidget(new QLabel("Manufacturer"));
  manufacturer_ = EditableBox("manufacturer");
  filters->addWidget(manufacturer_);
  filters->addWidget(new QLabel("Keyword"));
  keyword_ = new QLineEdit;
  keyword_->setObjectName("keyword");
  filters->addWidget(keyword_);
  modelType_ = EditableBox("modelType");
  modelType_->hide();
  modelType_->setEnabled(!library);
  filters->addWidget(modelType_);
  applyFilter_ = new QPushButton("Apply Filter");
  applyFilter_->setObjectName("applyFilter");
  applyFilter_->setDefault(true);
  filters->addWidget(applyFilter_);
  filters->addStretch(1);

  auto* preview = new QVBoxLayout;
  layout->addLayout(preview, 1);
  preview->addWidget(new QLabel("Description"));
  description_ = new QLabel;
  description_->setObjectName("description");
  description_->setWordWrap(true);
  description_->setMinimumHeight(40);
  preview->addWidget(description_);
  preview->addWidget(new QLabel("Model Text"));
  modelText_ = new QPlainTextEdit;
  modelText_->setObjectName("modelText");
  modelText_->setReadOnly(true);
  modelText_->setMinimumSize(260, 200);
  preview->addWidget(modelText_, 1);

  // The lists of the boxes; the model types are listed, not used. The library editor's dialog
  // fills the manufacturer and category boxes its own way.
  if (!library) {
    std::vector<std::string> names;
    FillManufacturerCombo(names);
    for (const std::string& n : names) manufacturer_->addItem(SimModelQ(n));
    // Adding the first item to an empty combo box makes it current and puts its name into the edit
    // field. Without this line the first manufacturer would act as a filter from the start.
    manufacturer_->setEditText({});
    names.clear();
    CPartsDatabase::Current().FillCategoryTree(names);
    if (CCategoryName* set = CPartsDatabase::Current().GetCategoryNameSet()) set->CloseIfOpen();
    for (const std::string& n : names) category_->addItem(SimModelQ(n));
  }
  if (CDevModelTypeSet* types = CPartsDatabase::Current().GetDevModelTypeSet()) {
    types->CloseIfOpen();
    // A filter or sort order left on the set from another use would shorten or reorder the list of
    // types, so both are reset before it is opened.
    types->m_filter = {};
    types->m_sort.clear();
    types->Open();
    for (; !types->IsEOF(); types->MoveNext()) modelType_->addItem(SimModelQ(types->m_name));
    types->CloseIfOpen();
  }

  connect(applyFilter_, &QPushButton::clicked, this, [this] { ApplyFilter(); });
  connect(list_, &QListWidget::currentRowChanged, this, [this] { Preview(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { DoubleClicked(); });
  connect(select_, &QPushButton::clicked, this, [this] { Accept(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  // The buttons of the mode; in the control's form the four model buttons act on nothing.
  for (QPushButton* b : {delete_, edit_, select_, newModel_, clone_}) b->hide();
  if (!library)
    for (QPushButton* b : {edit_, delete_, newModel_, clone_}) b->setEnabled(false);
  switch (mode_) {
    case 0:
      edit_->show();
      select_->show();
      break;
    case 1:
      edit_->show();
      if (library) clone_->show();
      break;
    case 3:
      delete_->show();
      break;
    case 4:
      if (library) clone_->show();
      break;
    case 6:
      delete_->show();
      edit_->show();
      newModel_->show();
      if (library) clone_->show();
      break;
    default:
      break;
  }
  resize(760, 420);
}

CSelectSimModelDlg::~CSelectSimModelDlg() {
  // The reference taken in Preview is given up here, so a caller that needs the model afterwards
  // must clone or retain it while the dialog exists.
  if (previewed_) previewed_->Release();
}

// Builds one condition from the filter fields and the circuit's simulation mode; a record must
// meet all the parts. An empty field adds nothing.
Condition CSelectSimModelDlg::BuildFilter() const {
  std::vector<Condition> parts;
  const std::string manufacturer = SimModelS(manufacturer_->currentText());
  if (!manufacturer.empty()) {
    std::int64_t id = -1;
    ManufacturerNameToID(manufacturer, id);
    // An unknown name matches no model; the models without a manufacturer carry -1 too.
    parts.push_back(id < 0 ? Condition::In("ManufacturerID", {})
                           : Condition::Eq("ManufacturerID", id));
  }
  const std::string name = SimModelS(name_->text());
  if (SimModelFilters(name)) parts.push_back(Condition::StartsWith("Name", name));
  const std::string category = SimModelS(category_->currentText());
  // "root" stands for the whole tree, so it is treated as no filter. Any other category also
  // brings in those below it: for a category 5 with the child 7, the condition is CategoryID 5 or
  // 7.
  if (SimModelFilters(category) && !platform::IEquals(category, "root")) {
    std::vector<Condition> any;
    for (std::int64_t id : CategorySubtree(category)) any.push_back(Condition::Eq("CategoryID", id));
    parts.push_back(Condition::Or(std::move(any)));
  }
  const std::string keyword = SimModelS(keyword_->text());
  if (SimModelFilters(keyword)) parts.push_back(Condition::Contains("Description", keyword));
  // The simulation mode limits the list whatever the fields hold. Mode 0 admits the four listed
  // internal types, mode 1 admits everything but type 54, and other modes add no condition. Type
  // 54 is thus offered in mode 0 but not in mode 1.
  const int circuitMode = DocContext().simulationMode;
  if (circuitMode == 0)
    parts.push_back(Condition::In("[Internal Type]", {std::int64_t{1}, std::int64_t{43},
                                                      std::int64_t{54}, std::int64_t{55}}));
  else if (circuitMode == 1)
    parts.push_back(Condition::Not(Condition::Eq("[Internal Type]", std::int64_t{54})));
  return Condition::And(std::move(parts));
}

// Passes the ID of the previewed model along, so it stays selected if it still matches the new
// filter. FillList takes the ID by value, and the reset of modelID_ in Preview does not disturb
// it.
void CSelectSimModelDlg::ApplyFilter() { FillList(BuildFilter(), modelID_); }

// Reads the records, drops those whose pins do not fit, fills the list and selects the wanted ID.
// Filter and sort order are cleared afterwards so that the next user of the record set does not
// inherit them.
void CSelectSimModelDlg::FillList(const Condition& filter, std::int64_t wanted) {
  const platform::WaitCursor wait;
  list_->blockSignals(true);
  list_->clear();
  struct Row {
    std::int64_t id;
    std::string name;
  };
  // The records are collected first and the set is closed before the loop below starts, so the pin
  // lookups do not run in the middle of reading it.
  std::vector<Row> rows;
  if (CSimModSet* set = CPartsDatabase::Current().GetSimModSet()) {
    set->CloseIfOpen();
    set->m_filter = filter;
    set->m_sort = "Name";
    set->Open();
    for (; !set->IsEOF(); set->MoveNext())
      if (!library_ || !set->m_Name.empty()) rows.push_back({set->m_id, set->m_Name});
    set->CloseIfOpen();
    set->m_filter = {};
    set->m_sort.clear();
  }
  for (const Row& row : rows) {
    // With a partBehavior_ set, the list is limited to models whose pins match it. The probe gets
    // just the ID, the title and the pins, which spares a full restore of each candidate.
    if (partBehavior_) {
      CBehavior probe;
      probe.dbID = static_cast<std::int32_t>(row.id);
      probe.title = row.name;
      int noAlias = 0;
      probe.RestorePins(row.id, noAlias);
      if (!probe.PinsMatch(*partBehavior_)) continue;
    }
    // The visible text is cut to 49 characters and trimmed, so it can be shorter than the stored
    // name. The row therefore also carries the record ID in UserRole and the full name in UserRole
    // + 1, and lookups should use those.
    auto* item = new QListWidgetItem(SimModelQ(std::string(platform::TrimRight(row.name.substr(0, 49)))));
    item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(row.id));
    item->setData(Qt::UserRole + 1, SimModelQ(row.name));
    list_->addItem(item);
  }
  // Starts with the first row, or -1 for an empty list, and moves to the row whose ID is wanted.
  // With IDs 4, 9 and 12 in the list, 9 gives row 1, while 20 or -1 gives row 0. The IDs are read
  // from the items because a sorting list may place them in another order than they were added.
  int at = list_->count() > 0 ? 0 : -1;
  for (int k = 0; k < list_->count(); ++k)
    if (wanted >= 0 && list_->item(k)->data(Qt::UserRole).toLongLong() == wanted) at = k;
  list_->setCurrentRow(at);
  list_->blockSignals(false);
  // Runs once for the final row. With signals on, clearing and filling the list could restore
  // behaviors for rows that are only current for a moment.
  Preview();
}

// Compares with the full stored name and not the shortened text, without regard to case: "lm3"
// finds "LM358". On a match it refreshes the preview itself, as signals are blocked; otherwise it
// returns false and keeps the current row.
bool CSelectSimModelDlg::SelectEntryStartingWith(const std::string& text) {
  const QString wanted = SimModelQ(text);
  for (int k = 0; k < list_->count(); ++k)
    if (list_->item(k)->data(Qt::UserRole + 1).toString().startsWith(wanted, Qt::CaseInsensitive)) {
      list_->blockSignals(true);
      list_->setCurrentRow(k);
      list_->blockSignals(false);
      Preview();
      return true;
    }
  return false;
}

// Restores a behavior by ID through the registered function; the name is not used here. It returns
// null if no function is registered, and Preview then shows empty fields.
CBehavior* CSelectSimModelDlg::RestoreEntry(std::int64_t id, const std::string&) const {
  const auto& restore = TemplateRestores().restoreBehaviorDB;
  return restore ? restore(id) : nullptr;
}

// Replaces the previewed behavior with that of the current row. The old reference is released
// first, and previewed_ and modelID_ are reset, so after a failed restore they hold null and -1
// and not the values of the former row.
void CSelectSimModelDlg::Preview() {
  if (previewed_) previewed_->Release();
  previewed_ = nullptr;
  modelID_ = -1;
  QListWidgetItem* item = list_->currentItem();
  if (item)
    previewed_ = RestoreEntry(item->data(Qt::UserRole).toLongLong(),
                              SimModelS(item->data(Qt::UserRole + 1).toString()));
  if (previewed_) {
    previewed_->Retain();
    // A restored behavior can lack a database ID of its own (a negative dbID); the ID kept in the
    // row is used then. item cannot be null here, since previewed_ is set only for an existing
    // row.
    modelID_ = previewed_->dbID >= 0 ? previewed_->dbID : item->data(Qt::UserRole).toLongLong();
    description_->setText(SimModelQ(previewed_->description));
    modelText_->setPlainText(SimModelQ(previewed_->GetModelText(0)));
  } else {
    description_->clear();
    modelText_->clear();
  }
}

// Returns the text as displayed, which is cut to 49 characters. SelectedFullName gives the name as
// stored, so the two differ for longer names.
std::string CSelectSimModelDlg::SelectedName() const {
  QListWidgetItem* item = list_->currentItem();
  return item ? SimModelS(item->text()) : std::string();
}

std::string CSelectSimModelDlg::SelectedFullName() const {
  QListWidgetItem* item = list_->currentItem();
  return item ? SimModelS(item->data(Qt::UserRole + 1).toString()) : std::string();
}

void CSelectSimModelDlg::Accept() {
  // The dialog ends with OK in mode 0 alone; in the other modes the call has no effect.
  if (mode_ == 0) accept();
}

// An existing behavior decides even when a name is given too. The name is looked up only without
// one, and -1 stands for no preselection.
std::int64_t PreselectedModelID(const std::string& modelName, const CBehavior* behavior) {
  if (behavior) return behavior->dbID;
  if (!modelName.empty()) return SimModelNameToID(modelName);
  return -1;
}

// Runs the dialog and replaces both reference arguments after OK; after Cancel they are unchanged.
// The previous behavior pointer is overwritten without a Release, so a reference held through it
// remains the caller's to give up.
bool ChooseSimulationModel(std::string& modelName, const std::string& filterText,
                           CBehavior*& behavior, int option, QWidget* parent) {
  CSelectSimModelDlg dialog(PreselectedModelID(modelName, behavior), option, filterText,
                            parent ? parent : QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return false;
  modelName = dialog.SelectedName();
  // A clone is handed out because the dialog releases the previewed behavior when it goes out of
  // scope. If nothing could be previewed, the function still returns true, with behavior set to
  // null.
  behavior = dialog.Previewed() ? static_cast<CBehavior*>(dialog.Previewed()->Clone()) : nullptr;
  return true;
}

// Model pins.

namespace {

// Formats a pin for the two-column list: an active pin IN with the alias 3 gives "IN", a tab and
// "3", and an inactive one starts with "* ".
std::string PinLine(const CBehPin& pin) {
  return (pin.active ? "" : "* ") + pin.name + "\t" + pin.symbolPin;
}

}  // namespace

// The pins are edited on a retained clone, so Cancel needs no undo. The library editor's form
// shows the name and pins in place of the model text and adds check boxes for class and direction.
CModelPinActiveDlg::CModelPinActiveDlg(const CBehavior& behavior, QWidget* parent, Form form)
    : QDialog(parent), copy_(static_cast<CBehavior*>(behavior.Clone())) {
  const bool library = form == Form::kLibraryEditor;
  copy_->Retain();
  setWindowTitle("Set the active flag for simulation model pins");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  grid->addWidget(new QLabel("Sim Model Name"), 0, 0);
  modelName_ = new QLineEdit(SimModelQ(copy_->title));
  modelName_->setObjectName("simModelName");
  modelName_->setReadOnly(true);
  grid->addWidget(modelName_, 0, 1);
  grid->addWidget(new QLabel("Model Text Content"), 1, 0);
  modelText_ = new QPlainTextEdit(SimModelQ(library ? copy_->GetNameAndPins() : copy_->GetModelText(0)));
  modelText_->setObjectName("modelText");
  modelText_->setReadOnly(true);
  grid->addWidget(modelText_, 1, 1);
  grid->addWidget(new QLabel("Simulation Model Pins"), 2, 0);
  auto* columns = new QLabel("Actual name\tAlias");
  grid->addWidget(columns, 2, 1);
  list_ = new QListWidget;
  list_->setObjectName("modelPins");
  SetListTabStops(*list_, {55});
  grid->addWidget(list_, 3, 0, 1, 2);
  pinName_ = new QLabel;
  pinName_->setObjectName("pinName");
  grid->addWidget(pinName_, 4, 0);
  auto* entry = new QHBoxLayout;
  entry->addWidget(new QLabel("Alias"));
  alias_ = new QLineEdit;
  alias_->setObjectName("alias");
  entry->addWidget(alias_, 1);
  active_ = new QCheckBox("Active");
  active_->setObjectName("active");
  entry->addWidget(active_);
  accept_ = new QPushButton("Accept...");
  accept_->setObjectName("acceptPin");
  // Accept is the default button and OK and Cancel are not auto-default, so Enter in the alias
  // field stores the pin and moves to the next one, and a whole list can be typed in turn.
  accept_->setDefault(true);
  entry->addWidget(accept_);
  grid->addLayout(entry, 4, 1);
  // The four boxes exist only in the library editor's form. SelectPin, AcceptPin and CopyPinsTo
  // test analog_ to recognize that form, so the four must be created together.
  if (library) {
    auto* boxes = new QHBoxLayout;
    auto box = [this, boxes](const char* text, const char* name) {
      auto* check = new QCheckBox(text, this);
      check->setObjectName(name);
      boxes->addWidget(check);
      return check;
    };
    analog_ = box("Analog", "analog");
    digital_ = box("Digital", "digital");
    input_ = box("Input Direction", "inputDirection");
    output_ = box("Output Direction", "outputDirection");
    boxes->addStretch(1);
    grid->addLayout(boxes, 5, 1);
  }
  layout->addWidget(new QLabel("* inactive"));
  layout->addWidget(
      new QLabel("*The alias is used to match the simulation model pins with the symbol pins."));
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK");
  ok->setObjectName("ok");
  ok->setAutoDefault(false);
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("cancel");
  cancel->setAutoDefault(false);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { SelectPin(row); });
  connect(list_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { InvertPin(list_->row(item)); });
  connect(accept_, &QPushButton::clicked, this, [this] { AcceptPin(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  FillList();
  // FillList blocks signals but this call does not, so a change to row 0 runs SelectPin and fills
  // the entry fields.
  if (list_->count() > 0) list_->setCurrentRow(0);
  resize(460, 400);
}

CModelPinActiveDlg::~CModelPinActiveDlg() { copy_->Release(); }

// Rebuilds the rows from the clone. Empty pin slots are skipped, so a row number can differ from a
// pin index: for A, empty, B the rows 0 and 1 carry the indexes 0 and 2. That is why the index is
// stored in UserRole and read back from there.
void CModelPinActiveDlg::FillList() {
  list_->blockSignals(true);
  list_->clear();
  for (int k = 0; k < copy_->pins.GetSize(); ++k)
    if (const CBehPin* pin = copy_->pins.GetAt(k)) {
      auto* item = new QListWidgetItem(SimModelQ(PinLine(*pin)));
      item->setData(Qt::UserRole, k);
      list_->addItem(item);
    }
  if (current_ >= 0 && current_ < list_->count()) list_->setCurrentRow(current_);
  list_->blockSignals(false);
}

// Shows the pin of a row in the entry fields and remembers the row for AcceptPin. An index of -1
// finds no item, which clears the fields and unchecks the boxes.
void CModelPinActiveDlg::SelectPin(int index) {
  current_ = index;
  QListWidgetItem* item = list_->item(index);
  const CBehPin* pin = item ? copy_->pins.GetAt(item->data(Qt::UserRole).toInt()) : nullptr;
  pinName_->setText(pin ? SimModelQ(pin->name) : QString());
  alias_->setText(pin ? SimModelQ(pin->symbolPin) : QString());
  active_->setChecked(pin && pin->active);
  if (!analog_) return;
  // Class 1 is analog, 2 is digital and 3 is both. Direction 0 is input, 1 is output and 2 is
  // both; another value leaves both direction boxes unchecked.
  analog_->setChecked(pin && (pin->pinClass == 1 || pin->pinClass == 3));
  digital_->setChecked(pin && (pin->pinClass == 2 || pin->pinClass == 3));
  input_->setChecked(pin && (pin->direction == 0 || pin->direction == 2));
  output_->setChecked(pin && (pin->direction == 1 || pin->direction == 2));
}

void CModelPinActiveDlg::MoveOn(int from) {
  FillList();
  // Wraps around at the end: with three pins, row 2 leads to (2 + 1) % 3 = 0. The empty list is
  // handled first because the remainder by zero is undefined.
  const int next = list_->count() == 0 ? -1 : (from + 1) % list_->count();
  list_->setCurrentRow(next);
  // The direct call is needed where the row does not change. With a single pin, row 0 leads back
  // to row 0, no signal is sent, and the fields would not be refreshed.
  SelectPin(next);
}

void CModelPinActiveDlg::AcceptPin() {
  QListWidgetItem* item = list_->item(current_);
  if (CBehPin* pin = item ? copy_->pins.GetAt(item->data(Qt::UserRole).toInt()) : nullptr) {
    pin->active = active_->isChecked() ? 1 : 0;
    pin->symbolPin = SimModelS(alias_->text());
    if (analog_) {
      // The two boxes are the bits 1 and 2, so both checked give 3 and neither gives 0. SelectPin
      // decodes the same values, and the two must be changed together.
      pin->pinClass = static_cast<std::int16_t>((analog_->isChecked() ? 1 : 0) |
                                                (digital_->isChecked() ? 2 : 0));
      const bool in = input_->isChecked();
      const bool out = output_->isChecked();
      // Direction is not a bit mask: both boxes give 2, input alone 0, output alone 1 and neither
      // 3.
      pin->direction = in && out ? 2 : in ? 0 : out ? 1 : 3;
    }
  }
  // Must come after the fields have been stored, because it loads the next pin into them.
  MoveOn(current_);
  alias_->setFocus();
  alias_->selectAll();
}

// Toggles the active flag directly on the clone and moves to the next row. Text typed into the
// alias field but not accepted is replaced by that row's alias.
void CModelPinActiveDlg::InvertPin(int index) {
  QListWidgetItem* item = list_->item(index);
  if (CBehPin* pin = item ? copy_->pins.GetAt(item->data(Qt::UserRole).toInt()) : nullptr)
    pin->active = pin->active ? 0 : 1;
  MoveOn(index);
}

// Pairs the pins by position among the non-empty slots, not by name, and stops when either side
// runs out. This relies on the target still having the pins in the order they had when the dialog
// cloned it. Class and direction are copied only in the form that can edit them.
void CModelPinActiveDlg::CopyPinsTo(CBehavior& behavior) const {
  std::vector<const CBehPin*> from;
  for (int k = 0; k < copy_->pins.GetSize(); ++k)
    if (const CBehPin* pin = copy_->pins.GetAt(k)) from.push_back(pin);
  std::size_t next = 0;
  for (int k = 0; k < behavior.pins.GetSize() && next < from.size(); ++k)
    if (CBehPin* pin = behavior.pins.GetAt(k)) {
      pin->active = from[next]->active;
      pin->symbolPin = from[next]->symbolPin;
      if (analog_) {
        pin->pinClass = from[next]->pinClass;
        pin->direction = from[next]->direction;
      }
      ++next;
    }
}

// Returns true after OK even if no pin was changed, and false after Cancel with the behavior
// untouched. The pins are copied into the caller's object, so pointers to it and to its pins stay
// valid.
bool RunModelPinActive(CBehavior& behavior, QWidget* parent, CModelPinActiveDlg::Form form) {
  CModelPinActiveDlg dialog(behavior, parent ? parent : QApplication::activeWindow(), form);
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.CopyPinsTo(behavior);
  return true;
}

}  // namespace skemora
