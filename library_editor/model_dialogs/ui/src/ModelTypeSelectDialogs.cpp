/*
 * Lists the stored process model types or parameterized subcircuit definitions, previews the
 * selected one and lets the user edit or delete it. The shared base runs the list and buttons and
 * calls Names, Restore, FindID and DeleteByID, which each derived dialog implements for its own
 * record set. Restore keeps the selected record in held_, which OnEdit works on, so held_ must
 * follow the list selection. After a change is stored, the application's own list is reloaded
 * before the dialog's list is filled again. Process types are edited in a further dialog that
 * works on a copy.
 */
#include "kettrin/ModelTypeSelectDialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

#include "ModelDialogControls.h"
#include "common/PartsRecordSets.h"
#include "common/SimModelSets.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/ModelListDialogs.h"
#include "kettrin/ParamSubTypeSheet.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"
#include "skemora/BehaviorStoreSupport.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModelType.h"

namespace kettrin {

using namespace model_dialogs;
namespace db = platform::db;
using skemora::behaviorstore::DeleteWhere;
using skemora::behaviorstore::FillIn;
using skemora::behaviorstore::OpenWhere;

namespace {

constexpr const char* kProcessTypeNotFound = "Error in Deleting process model with ID=%s";
constexpr const char* kDeleteProcessTypeQuestion = "Delete process model type.  Are you sure?";
constexpr const char* kProcessTypeInUse = "Can't delete process model type %s.  Referenced by process models.";
constexpr const char* kParamSubNotFound = "Error in Deleting parameterized subcircuit model definition with ID=%s";
constexpr const char* kDeleteParamSubQuestion = "Delete parameterized subcircuit model definition.  Are you sure?";
constexpr const char* kParamSubInUse =
    "Can't delete parameterized subcircuit model definition %s.  Referenced by simulation models.";

std::string UpperCased(std::string text) {
  // toupper is undefined for negative values other than EOF, so a char above 127 has to pass
  // through unsigned char first.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The member pointer picks the name column, so one template serves both record sets. Names are
// copied into the vector with trailing blanks removed, and stay valid after the set is closed.
template <class Set, class Member>
std::vector<std::string> TrimmedNames(Set& set, Member member) {
  const platform::WaitCursor wait;
  std::vector<std::string> names;
  OpenWhere(set, {});
  for (; !set.IsEOF(); set.MoveNext()) names.push_back(std::string(platform::TrimRight(set.*member)));
  set.CloseIfOpen();
  return names;
}

// Returns -1 when no row has the name; OnDelete takes a negative result as nothing to delete. If
// several rows match, the first one read decides.
template <class Set>
std::int64_t IdOfName(Set& set, const std::string& name) {
  OpenWhere(set, db::Condition::Eq("name", name));
  const std::int64_t id = set.IsEOF() ? -1 : static_cast<std::int64_t>(set.m_id);
  set.CloseIfOpen();
  return id;
}

// Orders names without regard to case, so "bjt" comes before "MOS". Names that differ only in case
// count as equal, and the stable sort in FillList leaves them in the order they were read.
bool TypeNameBefore(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// Cuts the text at semicolons without trimming blanks: "NPN;PNP" gives NPN and PNP. An empty part
// in the middle is kept, so "A;;B" gives three entries, but a semicolon at the end adds none,
// since nothing is left to read after it. Empty text gives an empty list.
std::vector<std::string> SplitModelIdentifiers(const std::string& text) {
  std::vector<std::string> out;
  std::string rest = text;
  while (!rest.empty()) {
    const std::size_t at = rest.find(';');
    if (at == std::string::npos) {
      out.push_back(rest);
      break;
    }
    out.push_back(rest.substr(0, at));
    rest.erase(0, at + 1);
  }
  return out;
}

// ---- The selection dialogs -----------------------------------------------------------------

CModelTypeSelectDlg::CModelTypeSelectDlg(CKettrinApp& app, const std::string& name, int dialogMode,
                                         const char* listLabel, QWidget* parent)
    : QDialog(parent), mode(dialogMode), app_(app), selected_(name) {
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(listLabel, this));
  list_ = new QListWidget(this);
  list_->setObjectName(ControlName(kList));
  list_->setMinimumSize(220, 240);
  left->addWidget(list_, 1);
  layout->addLayout(left, 1);
  auto* right = new QVBoxLayout;
  auto* preview = new QGroupBox("Preview", this);
  auto* form = new QFormLayout(preview);
  name_ = new QLineEdit(preview);
  name_->setObjectName(ControlName(kPreviewName));
  name_->setReadOnly(true);
  description_ = new QPlainTextEdit(preview);
  description_->setObjectName(ControlName(kPreviewDescription));
  description_->setReadOnly(true);
  form->addRow("Name", name_);
  form->addRow("Description", description_);
  right->addWidget(preview, 1);
  auto button = [this, right](int id, const char* text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(ControlName(id));
    // Without this, a button that gains the focus would become the one Enter presses.
    b->setAutoDefault(false);
    right->addWidget(b);
    return b;
  };
  select_ = button(kSelect, "Select");
  delete_ = button(kDelete, "Delete");
  edit_ = button(kEdit, "Edit...");
  new_ = button(kNew, "New...");
  close_ = button(kClose, "Close");
  layout->addLayout(right);
  connect(list_, &QListWidget::currentRowChanged, this, [this] { OnSelchangeList(); });
  connect(delete_, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(edit_, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

// Must be called from the derived constructor, not the base one: FillList uses Names and Restore,
// and during base construction the derived versions can't be reached yet.
void CModelTypeSelectDlg::OnInitDialog(const char* editTitle, const char* title) {
  setWindowTitle(mode == 1 ? editTitle : title);
  FillList();
  // All four buttons are hidden first, and the mode then shows its own. Mode 6 gets Delete, Edit
  // and New, mode 3 only Delete, and an unlisted mode is left with Close alone.
  for (QPushButton* b : {delete_, edit_, select_, new_}) b->setVisible(false);
  switch (mode) {
    case 0:
    case 9:
      edit_->setVisible(true);
      select_->setVisible(true);
      break;
    case 1:
      edit_->setVisible(true);
      break;
    case 3:
      delete_->setVisible(true);
      break;
    case 6:
      delete_->setVisible(true);
      edit_->setVisible(true);
      new_->setVisible(true);
      break;
    default:
      break;
  }
}

// Gives null for an id that isn't one of the five buttons, so callers need to check.
QPushButton* CModelTypeSelectDlg::Button(int id) const {
  switch (id) {
    case kSelect: return select_;
    case kDelete: return delete_;
    case kEdit: return edit_;
    case kNew: return new_;
    case kClose: return close_;
    default: return nullptr;
  }
}

void CModelTypeSelectDlg::FillList() {
  std::vector<std::string> names = Names();
  std::stable_sort(names.begin(), names.end(), TypeNameBefore);
  {
    // Clearing and selecting would each signal a row change, and every such change restores a
    // record. With the signals held back, the single call at the end does the work once, and it
    // also covers an empty list, where no row is selected.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const std::string& n : names) list_->addItem(ToQ(n));
    if (list_->count() > 0) list_->setCurrentRow(0);
  }
  OnSelchangeList();
}

void CModelTypeSelectDlg::OnSelchangeList() {
  QListWidgetItem* item = list_->currentItem();
  selected_ = item ? FromQ(item->text()) : std::string();
  // With nothing selected, the held record is dropped along with the preview, so OnEdit finds no
  // record and returns.
  if (selected_.empty()) {
    DropHeld();
    description_->clear();
    name_->clear();
    return;
  }
  // Restore does two jobs: it replaces the held record with the selected one and returns the
  // description for the preview.
  description_->setPlainText(ToQ(Restore(selected_)));
  name_->setText(ToQ(selected_));
}

void CModelTypeSelectDlg::OnDelete() {
  if (!list_->currentItem()) return;
  const std::int64_t id = FindID(FromQ(list_->currentItem()->text()));
  // A name that is no longer stored gives -1 and skips the delete. The list is refilled in either
  // case, so the stale line disappears.
  if (id >= 0) DeleteByID(id);
  FillList();
}

void CModelTypeSelectDlg::Refresh(const std::string& newName) {
  name_->setText(ToQ(newName));
  FillList();
}

void CModelTypeSelectDlg::keyPressEvent(QKeyEvent* event) {
  // Select has no action, so Enter must not end the dialog either.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Accepting the event here keeps Enter from reaching QDialog, which would press a default
    // button.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// ---- Process model types -------------------------------------------------------------------

CSelectProcessModelTypeDlg::CSelectProcessModelTypeDlg(CKettrinApp& app, const std::string& name,
                                                       int dialogMode, QWidget* parent)
    : CModelTypeSelectDlg(app, name, dialogMode, "Process Model Type", parent) {
  OnInitDialog("Select Process Model Type To Edit", "Select Process Model Type");
}

CSelectProcessModelTypeDlg::~CSelectProcessModelTypeDlg() = default;

void CSelectProcessModelTypeDlg::DropHeld() { held_.reset(); }

std::vector<std::string> CSelectProcessModelTypeDlg::Names() {
  return TrimmedNames(*app_.Sets().GetTechModelTypeSet(), &common::CTechModelTypeSet::m_name);
}

std::string CSelectProcessModelTypeDlg::Restore(const std::string& name) {
  // A fresh object is restored for each selection, so nothing from the previously selected type
  // carries over.
  held_ = std::make_unique<skemora::CPrimitiveModelType>();
  held_->RestoreByName(name);
  return held_->description;
}

std::int64_t CSelectProcessModelTypeDlg::FindID(const std::string& name) {
  return IdOfName(*app_.Sets().GetTechModelTypeSet(), name);
}

// Deletes a process type unless it is in use or the user says no. The row must exist, no process
// model may refer to it, and only then is the question asked. Every early return leaves the stored
// data unchanged.
void CSelectProcessModelTypeDlg::DeleteByID(std::int64_t id) {
  common::CTechModelTypeSet& types = *app_.Sets().GetTechModelTypeSet();
  OpenWhere(types, db::Condition::Eq("id", id));
  if (types.IsEOF()) {
    types.CloseIfOpen();
    platform::Alert(FillIn(kProcessTypeNotFound, std::to_string(id)));
    return;
  }
  const std::string typeName = std::string(platform::TrimRight(types.m_name));
  // Process models refer to a type by this value rather than by the row's id, so it is copied out
  // before the set is closed and used for the check below.
  const std::int64_t modelClass = types.m_modelID;
  types.CloseIfOpen();
  common::CSpiceModSet& models = *app_.Sets().GetSpiceModelSet();
  OpenWhere(models, db::Condition::Eq("ModelTypeID", modelClass));
  const bool used = !models.IsEOF();
  models.CloseIfOpen();
  if (used) {
    platform::Alert(FillIn(kProcessTypeInUse, typeName));
    return;
  }
  if (platform::ShowMessage(kDeleteProcessTypeQuestion, "Alert", platform::Buttons::YesNo) !=
      platform::Answer::Yes)
    return;
  // Parameter rows of both kinds of definition share one set, so the id alone isn't enough:
  // Process 7 and ParamSub 7 are different owners. The parameters go before the type they belong
  // to.
  DeleteWhere(*app_.Sets().GetParmDefnSet(), db::Condition::And({db::Condition::Eq("Model Type", "Process"),
                                                                  db::Condition::Eq("Model ID", id)}));
  DeleteWhere(types, db::Condition::Eq("id", id));
  DropHeld();
  // Reloaded after the delete so that the application's list no longer holds the type. OnDelete
  // refills the dialog's own list afterwards.
  app_.LoadProcessModelTypes();
}

void CSelectProcessModelTypeDlg::OnEdit() {
  if (!held_) return;
  CEditProcessModelTypeDlg dlg(1, held_.get(), this);
  // runTypeDialog, when set, takes the place of showing the dialog and must return a QDialog
  // result code.
  const int answer = runTypeDialog ? runTypeDialog(dlg) : dlg.exec();
  if (answer != QDialog::Accepted) return;
  // Type() brings back the copied type with any edited parameters. The dialog keeps the typed
  // fields in its own members and doesn't write them to that copy, so they are set one by one
  // here. A cancelled dialog has already returned, with the held type unchanged.
  held_ = std::make_unique<skemora::CPrimitiveModelType>(dlg.Type());
  held_->name = UpperCased(dlg.name);
  held_->description = dlg.description;
  held_->level = static_cast<std::int16_t>(dlg.level);
  held_->parentModelName = dlg.parentIdentifier;
  held_->identifiers = SplitModelIdentifiers(dlg.identifiers);
  std::int16_t storeMode = 1;
  // The type has to be stored before the reload, or the application would read back the old
  // values.
  held_->Store(storeMode);
  app_.LoadProcessModelTypes();
  Refresh(held_->name);
}

// ---- Parameterised subcircuit definitions --------------------------------------------------

CSelectParamSubDefnDlg::CSelectParamSubDefnDlg(CKettrinApp& app, const std::string& name, int dialogMode,
                                               QWidget* parent)
    : CModelTypeSelectDlg(app, name, dialogMode, "Parameterized Subcircuit Model Type", parent) {
  OnInitDialog("Select ParamSub Model To Edit", "Select ParamSub Model");
  // The default editor can be replaced through this member. A replacement must return true only
  // when the definition it was given has been changed and is to be stored; false drops the edit.
  editDefinition = [](skemora::CParamSubModelType& definition, QWidget* owner) {
    CParamSubTypeSheet sheet(1, "Edit ParamSub Model", owner, &definition);
    if (sheet.exec() != QDialog::Accepted) return false;
    TakeParamSubSheet(sheet, definition);
    return true;
  };
}

CSelectParamSubDefnDlg::~CSelectParamSubDefnDlg() = default;

void CSelectParamSubDefnDlg::DropHeld() { held_.reset(); }

std::vector<std::string> CSelectParamSubDefnDlg::Names() {
  return TrimmedNames(*app_.Sets().GetParamSubDefnSet(), &common::CParamSubDefnSet::m_name);
}

std::string CSelectParamSubDefnDlg::Restore(const std::string& name) {
  held_ = std::make_unique<skemora::CParamSubModelType>();
  held_->RestoreByName(name);
  return held_->description;
}

std::int64_t CSelectParamSubDefnDlg::FindID(const std::string& name) {
  return IdOfName(*app_.Sets().GetParamSubDefnSet(), name);
}

// Follows the same steps as the process type dialog, with one difference: models refer to a
// parameterized definition by its name, so the use check compares the trimmed name instead of a
// number.
void CSelectParamSubDefnDlg::DeleteByID(std::int64_t id) {
  common::CParamSubDefnSet& definitions = *app_.Sets().GetParamSubDefnSet();
  OpenWhere(definitions, db::Condition::Eq("id", id));
  if (definitions.IsEOF()) {
    definitions.CloseIfOpen();
    platform::Alert(FillIn(kParamSubNotFound, std::to_string(id)));
    return;
  }
  const std::string definitionName = std::string(platform::TrimRight(definitions.m_name));
  definitions.CloseIfOpen();
  common::CParamSubSet& models = *app_.Sets().GetParamSubSet();
  OpenWhere(models, db::Condition::Eq("Model Type", definitionName));
  const bool used = !models.IsEOF();
  models.CloseIfOpen();
  if (used) {
    platform::Alert(FillIn(kParamSubInUse, definitionName));
    return;
  }
  if (platform::ShowMessage(kDeleteParamSubQuestion, "Alert", platform::Buttons::YesNo) !=
      platform::Answer::Yes)
    return;
  DeleteWhere(*app_.Sets().GetParmDefnSet(), db::Condition::And({db::Condition::Eq("Model Type", "ParamSub"),
                                                                  db::Condition::Eq("Model ID", id)}));
  DeleteWhere(definitions, db::Condition::Eq("id", id));
  DropHeld();
  app_.LoadParamSubModelTypes();
}

void CSelectParamSubDefnDlg::OnEdit() {
  if (!held_ || !editDefinition) return;
  // The editor gets a copy, and it replaces the held definition only after acceptance. A cancelled
  // edit therefore leaves the held one as it was restored.
  auto edited = std::make_unique<skemora::CParamSubModelType>(*held_);
  if (!editDefinition(*edited, this)) return;
  edited->name = UpperCased(edited->name);
  held_ = std::move(edited);
  std::int16_t storeMode = 1;
  held_->Store(storeMode);
  app_.LoadParamSubModelTypes();
  Refresh(held_->name);
}

// ---- Edit Process Model Type ---------------------------------------------------------------

CEditProcessModelTypeDlg::CEditProcessModelTypeDlg(QWidget* parent)
    : QDialog(parent), type_(std::make_unique<skemora::CPrimitiveModelType>()) {
  Build();
  UpdateData(true);
}

// Takes over the given type only in mode 1 and when it isn't null; otherwise it starts with a
// blank one. Either way type_ is set, which OnEditParameters relies on. The type is copied, so the
// caller's object isn't touched.
CEditProcessModelTypeDlg::CEditProcessModelTypeDlg(int dialogMode, const skemora::CPrimitiveModelType* type,
                                                   QWidget* parent)
    : QDialog(parent), mode(dialogMode) {
  if (mode == 1 && type) {
    type_ = std::make_unique<skemora::CPrimitiveModelType>(*type);
    name = type_->name;
    description = type_->description;
    level = type_->level;
    parentIdentifier = type_->parentModelName;
    // Joins the identifiers in the form SplitModelIdentifiers takes apart again: NPN and PNP
    // become "NPN;PNP", with no semicolon in front of the first.
    for (std::size_t i = 0; i < type_->identifiers.size(); ++i)
      identifiers += (i ? ";" : "") + type_->identifiers[i];
  } else {
    type_ = std::make_unique<skemora::CPrimitiveModelType>();
  }
  // The controls must exist before UpdateData can put the members into them.
  Build();
  UpdateData(true);
}

CEditProcessModelTypeDlg::~CEditProcessModelTypeDlg() = default;

void CEditProcessModelTypeDlg::Build() {
  setWindowTitle("Edit Process Model Type");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  auto edit = [this, form](int id, const char* label, int maxLength) {
    auto* e = new QLineEdit(this);
    e->setObjectName(ControlName(id));
    // A limit of 0 leaves the field at the line edit's own maximum length.
    if (maxLength > 0) e->setMaxLength(maxLength);
    form->addRow(label, e);
    return e;
  };
  name_ = edit(kName, "Model Type Name", 50);
  description_ = edit(kDescription, "Description", 0);
  parent_ = edit(kParentIdentifier, "Parent Model Identifier", 5);
  identifiers_ = edit(kIdentifiers, "Model identifiers (separate with semicolon)", 50);
  level_ = edit(kLevel, "Level", 0);
  // This is the range of the 16-bit integer that OnEdit converts the level to.
  level_->setValidator(new QIntValidator(-32768, 32767, level_));
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  auto* parameters = new QPushButton("Edit Model Parameters...", this);
  parameters->setObjectName(ControlName(kEditParameters));
  parameters->setAutoDefault(false);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName(ControlName(1));
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName(ControlName(2));
  cancel->setAutoDefault(false);
  buttons->addWidget(parameters);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(parameters, &QPushButton::clicked, this, [this] { OnEditParameters(); });
  connect(ok, &QPushButton::clicked, this, &CEditProcessModelTypeDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives null for an id that isn't one of the five fields.
QLineEdit* CEditProcessModelTypeDlg::Edit(int id) const {
  switch (id) {
    case kName: return name_;
    case kDescription: return description_;
    case kParentIdentifier: return parent_;
    case kIdentifiers: return identifiers_;
    case kLevel: return level_;
    default: return nullptr;
  }
}

void CEditProcessModelTypeDlg::UpdateData(bool toControls) {
  if (toControls) {
    name_->setText(ToQ(name));
    description_->setText(ToQ(description));
    parent_->setText(ToQ(parentIdentifier));
    identifiers_->setText(ToQ(identifiers));
    level_->setText(QString::number(level));
    return;
  }
  name = FromQ(name_->text());
  description = FromQ(description_->text());
  parentIdentifier = FromQ(parent_->text());
  identifiers = FromQ(identifiers_->text());
  // toInt gives 0 for text that isn't a number, so an empty level field reads as level 0.
  level = level_->text().toInt();
}

void CEditProcessModelTypeDlg::accept() {
  UpdateData(false);
  // Returning before QDialog::accept keeps the dialog open with the typed text still in place. Two
  // characters pass, three are refused.
  if (parentIdentifier.size() > 2) {
    platform::Alert(kParentTooLong);
    return;
  }
  QDialog::accept();
}

// Edits a copy of the parameters by value, skipping null entries. On acceptance the type's
// definitions are replaced as a whole with new objects, so pointers to the old ones become
// invalid. On Cancel they stay as they are. The result lives in type_ until the caller fetches it
// through Type().
void CEditProcessModelTypeDlg::OnEditParameters() {
  std::vector<skemora::CParmDefn> parameters;
  for (const auto& d : type_->definitions)
    if (d) parameters.push_back(*d);
  bool accepted = false;
  // A set editParameters replaces the built-in dialog. It changes the vector in place and reports
  // acceptance with its result.
  if (editParameters) {
    accepted = editParameters(parameters, this);
  } else {
    CEditParamListDlg dlg(this);
    dlg.parameters = parameters;
    accepted = dlg.exec() == QDialog::Accepted;
    if (accepted) parameters = dlg.parameters;
  }
  if (!accepted) return;
  type_->definitions.clear();
  for (const skemora::CParmDefn& d : parameters) type_->definitions.push_back(std::make_unique<skemora::CParmDefn>(d));
}

}  // namespace kettrin
