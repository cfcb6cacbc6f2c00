/*
 * Lets the user pick a process model from the parts database or the open document, and edit one on
 * a private copy. CTechModelSelectDlg has two forms: built with a device type it picks a model for
 * a part, built with a library it lists technology models and offers the actions of its mode. In
 * both, a filter fills the list, the current row is loaded for the preview, and choosing or
 * editing works on what was loaded, so a refill must be followed by a preview. The Run functions
 * show the part's dialogs modally and hand the result to the caller.
 */
#include "skemora/ProcessModelDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

#include "platform/DbCondition.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/ParamListEditor.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/ToleranceDialog.h"

namespace skemora {

namespace {

using platform::db::Condition;

// Both helpers convert through UTF-8, so valid UTF-8 names and descriptions keep their non-ASCII
// characters on the way into a widget and back.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

constexpr const char* kWrongClass = "Wrong device class... can't use as the model.";

// A filter text that filters: not empty and not "Unspecified" in any case.
bool Filters(const std::string& text) {
  return !text.empty() && !platform::IEquals(text, "Unspecified");
}

QPlainTextEdit* ReadOnlyBox(const char* name) {
  auto* box = new QPlainTextEdit;
  box->setObjectName(name);
  box->setReadOnly(true);
  return box;
}

}  // namespace

// Select Process Model.

void CTechModelSelectDlg::Build() {
  // Build makes the widgets for both constructors and connects no signals. It leaves the dialog in
  // the part's form; the library constructor then hides, renames and shows widgets to get its own.
  auto* layout = new QHBoxLayout(this);

  auto* left = new QVBoxLayout;
  layout->addLayout(left);
  binLabel_ = new QLabel("Process Model Bin");
  left->addWidget(binLabel_);
  list_ = new QListWidget;
  list_->setObjectName("modelBin");
  list_->setMinimumSize(170, 220);
  left->addWidget(list_, 1);
  auto* sources = new QHBoxLayout;
  local_ = new QRadioButton("Local models");
  local_->setObjectName("localModels");
  database_ = new QRadioButton("Database models");
  database_->setObjectName("databaseModels");
  sources->addWidget(local_);
  sources->addWidget(database_);
  left->addLayout(sources);
  auto* buttons = new QHBoxLayout;
  select_ = new QPushButton("Select");
  select_->setObjectName("select");
  select_->setDefault(true);
  cancel_ = new QPushButton("Cancel");
  cancel_->setObjectName("cancel");
  // The library editor's actions, shown by its modes, on the row of Select and Close.
  auto* actions = buttons;
  // The button is taken as a reference to the member pointer, so the call both creates the widget
  // and fills the member. The explicit hide keeps it hidden when the dialog is shown; without a
  // later show() for the mode, the part's form would display library actions that it has not
  // connected.
  const auto action = [&](QPushButton*& button, const char* text, const char* name) {
    button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->hide();
    actions->addWidget(button);
  };
  action(delete_, "Delete", "delete");
  action(edit_, "Edit...", "edit");
  action(new_, "New...", "new");
  action(duplicate_, "Duplicate", "duplicate");
  buttons->addWidget(select_);
  buttons->addWidget(cancel_);
  left->addLayout(buttons);

  auto* filters = new QGroupBox("Filters");
  auto* filterLayout = new QVBoxLayout(filters);
  filterLayout->addWidget(new QLabel("Model Name"));
  nameFilter_ = new QLineEdit;
  nameFilter_->setObjectName("modelName");
  filterLayout->addWidget(nameFilter_);
  filterLayout->addWidget(new QLabel("Keyword"));
  keywordFilter_ = new QLineEdit;
  keywordFilter_->setObjectName("keyword");
  filterLayout->addWidget(keywordFilter_);
  filterLayout->addWidget(new QLabel("Manufacturer"));
  manufacturer_ = new QComboBox;
  manufacturer_->setObjectName("manufacturer");
  // The box is left empty and disabled: neither BuildFilter nor FillList reads a manufacturer.
  manufacturer_->setEnabled(false);
  filterLayout->addWidget(manufacturer_);
  applyFilter_ = new QPushButton("Apply Filter");
  applyFilter_->setObjectName("applyFilter");
  applyFilter_->setAutoDefault(false);
  filterLayout->addWidget(applyFilter_);
  filterLayout->addStretch(1);
  layout->addWidget(filters);

  auto* preview = new QGroupBox("Preview");
  auto* previewLayout = new QVBoxLayout(preview);
  previewLayout->addWidget(new QLabel("Name"));
  previewName_ = new QLineEdit;
  previewName_->setObjectName("previewName");
  previewName_->setReadOnly(true);
  previewLayout->addWidget(previewName_);
  previewLayout->addWidget(new QLabel("Description"));
  previewDescription_ = ReadOnlyBox("previewDescription");
  previewDescription_->setFixedHeight(60);
  previewLayout->addWidget(previewDescription_);
  previewLayout->addWidget(new QLabel("Content"));
  previewContent_ = ReadOnlyBox("previewContent");
  previewContent_->setMinimumSize(200, 110);
  previewLayout->addWidget(previewContent_, 1);
  layout->addWidget(preview, 1);

}

// The part's form. A model is accepted only when its device type equals requiredDeviceType, and
// doc supplies the local models and becomes the document of the chosen one. A null doc leaves the
// local list empty.
CTechModelSelectDlg::CTechModelSelectDlg(int requiredDeviceType, const std::string& modelName,
                                         CCktDoc* doc, QWidget* parent)
    : QDialog(parent), requiredType_(requiredDeviceType), doc_(doc) {
  setWindowTitle("Select Process Model");
  Build();
  // The radio buttons use clicked, which setChecked does not emit. Checking the start button below
  // therefore fills nothing, and the constructor has to call ApplyFilter itself.
  connect(applyFilter_, &QPushButton::clicked, this, [this] { ApplyFilter(); });
  connect(local_, &QRadioButton::clicked, this, [this] { ApplyFilter(); });
  connect(database_, &QRadioButton::clicked, this, [this] { ApplyFilter(); });
  connect(list_, &QListWidget::currentRowChanged, this, [this] { SelectionChanged(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Choose(); });
  connect(select_, &QPushButton::clicked, this, [this] { Choose(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  // A model of the part's opens on the document's models, which select nothing of their own.
  (modelName.empty() ? database_ : local_)->setChecked(true);
  ApplyFilter();
}

// The library's form. The library is moved into the dialog, and a non-null library_ is what the
// other methods test to tell this form from the part's. Its callbacks, runSheet and deleteModel,
// do the editing and deleting; the dialog supplies the model or record they work on.
CTechModelSelectDlg::CTechModelSelectDlg(ProcessModelLibrary library, ProcessSelectMode mode,
                                         const std::string& initialName, QWidget* parent)
    : QDialog(parent),
      library_(std::make_unique<ProcessModelLibrary>(std::move(library))),
      mode_(mode),
      selected_(initialName) {
  setWindowTitle(mode == ProcessSelectMode::kPickToEdit ? "Select Process Model To Edit"
                                                        : "Select Process Model");
  Build();
  binLabel_->setText("Technology Model Bin");
  database_->setChecked(true);
  // The control's own parts: the document's models and the manufacturer take no part here.
  for (QWidget* w : std::initializer_list<QWidget*>{local_, database_, manufacturer_, previewName_})
    w->hide();
  // Labels are found by their exact text because Build keeps no pointers to them. "Name" is the
  // preview's label and is hidden, while "Model Name" above the filter does not match and stays.
  // Changing a label text in Build means changing it here too.
  for (QLabel* label : findChildren<QLabel*>())
    if (label->text() == "Manufacturer" || label->text() == "Name") label->hide();
    else if (label->text() == "Keyword") label->setText("Keywords");
    else if (label->text() == "Content") label->setText("Model Text");
  // The description is shown only: what is typed there is not kept.
  previewDescription_->setReadOnly(false);
  cancel_->setText("Close");
  // Enter applies the filter wherever it is pressed.
  select_->setDefault(false);
  select_->setAutoDefault(false);
  cancel_->setAutoDefault(false);
  // A push button in a dialog is auto-default unless told otherwise and would take Enter when it
  // has the focus. The other buttons have that switched off, which leaves Apply Filter as the
  // default.
  applyFilter_->setDefault(true);

  connect(applyFilter_, &QPushButton::clicked, this, [this] { ApplyFilter(); });
  connect(list_, &QListWidget::currentRowChanged, this, [this] { SelectionChanged(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { DoubleClicked(); });
  connect(select_, &QPushButton::clicked, this, [this] { Choose(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(edit_, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(new_, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(delete_, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(duplicate_, &QPushButton::clicked, this, [this] { OnDuplicate(); });

  if (nameFilter_->text().isEmpty()) nameFilter_->setText(Q(library_->titleFilter));
  keywordFilter_->setText(Q(library_->keywordFilter));
  ApplyFilter();
  SelectEntryStartingWith(selected_);

  // Select is the one action button that Build leaves visible, so it is hidden before the mode
  // shows its own set. In kPick, for example, Edit and Select appear; in kManage, Delete, Edit and
  // New do.
  select_->hide();
  switch (mode_) {
    case ProcessSelectMode::kPick:
      edit_->show();
      select_->show();
      break;
    case ProcessSelectMode::kPickToEdit:
      edit_->show();
      break;
    case ProcessSelectMode::kDelete:
      delete_->show();
      break;
    case ProcessSelectMode::kDuplicate:
      duplicate_->show();
      break;
    case ProcessSelectMode::kManage:
      delete_->show();
      edit_->show();
      new_->show();
      break;
  }
}

CTechModelSelectDlg::~CTechModelSelectDlg() {
  // Gives up the dialog's own reference to the chosen model. Whoever wants to keep the result must
  // retain it before the dialog is destroyed, as RunSelectProcessModel does.
  if (result_) result_->Release();
}

bool CTechModelSelectDlg::FromDatabase() const { return database_->isChecked(); }

// Refills the list and then refreshes the preview by hand. Both fill methods block the list's
// signals, so currentRowChanged does not reach the handler, and without the second call the
// preview would still show a row of the former list.
void CTechModelSelectDlg::ApplyFilter() {
  if (library_) {
    FillModelList(BuildFilter());
    LibrarySelectionChanged();
    return;
  }
  FillList();
  SelectionChanged();
}

// Joins the conditions with And, leaving out a field that does not filter. With the name "BC5" and
// the keyword "unspecified", the list holds just StartsWith("modelName", "BC5").
Condition CTechModelSelectDlg::BuildFilter() const {
  const std::string name = S(nameFilter_->text());
  const std::string keyword = S(keywordFilter_->text());
  std::vector<Condition> parts;
  if (Filters(name)) parts.push_back(Condition::StartsWith("modelName", name));
  if (Filters(keyword)) parts.push_back(Condition::Contains("Description", keyword));
  return Condition::And(std::move(parts));
}

// Reads the matching names from the record set, sorts them and puts them into the list with the
// first row current. The set is closed before its filter is changed and gets an empty filter
// afterwards, since OnDelete fetches the set in the same way and sets a filter of its own. Callers
// must run LibrarySelectionChanged next to bring selected_ and the preview into line.
void CTechModelSelectDlg::FillModelList(const Condition& filter) {
  const platform::WaitCursor wait;
  std::vector<std::string> names;
  if (CSpiceModSet* set = CPartsDatabase::Current().GetSpiceModSet()) {
    set->CloseIfOpen();
    set->m_filter = filter;
    set->m_sort.clear();
    set->Open();
    for (; !set->IsEOF(); set->MoveNext())
      names.emplace_back(platform::TrimRight(set->m_modelName));
    set->CloseIfOpen();
    set->m_filter = {};
  }
  // A sorted list box orders without regard to case.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    // Compares lowercased characters, so "2N2222", "bc547" and "BF245" come out in that order. The
    // casts to unsigned char are needed because std::tolower is undefined for negative char
    // values. The stable sort keeps names that differ only in case in the order the records were
    // read.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
  });
  list_->blockSignals(true);
  list_->clear();
  for (const std::string& name : names) list_->addItem(Q(name));
  if (list_->count() > 0) list_->setCurrentRow(0);
  list_->blockSignals(false);
}

// Makes the first row that starts with the text current, without regard to case: "bc54" finds
// "BC547" before "BC548". Without a match the current row stays. Signals are blocked, so
// selected_, loaded_ and the preview do not follow; the caller refreshes them where it needs to.
void CTechModelSelectDlg::SelectEntryStartingWith(const std::string& text) {
  for (int row = 0; row < list_->count(); ++row)
    if (platform::IStartsWith(S(list_->item(row)->text()), text)) {
      list_->blockSignals(true);
      list_->setCurrentRow(row);
      list_->blockSignals(false);
      return;
    }
}

void CTechModelSelectDlg::LibrarySelectionChanged() {
  // One selection: the current entry (a click makes it current before it selects it).
  QListWidgetItem* item = list_->currentItem();
  // The name comes from the list text, from which FillModelList has trimmed the trailing blanks,
  // and it is the key for the restore below.
  selected_ = item ? S(item->text()) : std::string();
  if (selected_.empty()) {
    previewDescription_->clear();
    previewContent_->clear();
    return;
  }
  // A name gone since the listing leaves an empty model, shown empty.
  loaded_ = std::make_unique<CPrimitiveModel>();
  loaded_->RestoreDB(selected_);
  previewDescription_->setPlainText(Q(loaded_->description));
  previewContent_->setPlainText(Q(loaded_->GetSpiceText(CPrimitiveModel::CardForm::kEditorLine)));
}

// A double click does the main action of the mode. In kDuplicate it does nothing, so a copy is
// made only through the button.
void CTechModelSelectDlg::DoubleClicked() {
  switch (mode_) {
    case ProcessSelectMode::kPick:
      Choose();
      break;
    case ProcessSelectMode::kPickToEdit:
    case ProcessSelectMode::kManage:
      OnEdit();
      break;
    case ProcessSelectMode::kDelete:
      OnDelete();
      break;
    case ProcessSelectMode::kDuplicate:
      break;
  }
}

// Passes the loaded model to the property sheet and stores what comes back. A null result means
// that nothing is to be stored, and loaded_ stays as it was.
void CTechModelSelectDlg::OnEdit() {
  if (!library_ || !loaded_ || !library_->runSheet) return;
  std::unique_ptr<CPrimitiveModel> edited = library_->runSheet(loaded_.get(), this);
  if (!edited) return;
  // The ID has to be read before the move, which destroys the old model. The sheet returns a
  // separate object, and carrying the ID over keeps it tied to the record that was loaded.
  const std::int32_t id = loaded_->databaseID;
  loaded_ = std::move(edited);
  loaded_->databaseID = id;
  selected_ = loaded_->name;
  SelectEntryStartingWith(selected_);
  std::int16_t mode = 1;
  loaded_->Store(mode);
  // The refill picks up a changed name and drops the model from the list if it no longer matches
  // the filter. It also reloads loaded_ from the row that is then current.
  ApplyFilter();
}

void CTechModelSelectDlg::OnNew() {
  if (!library_ || !library_->runSheet) return;
  // The null model tells the sheet that there is nothing to start from. The dialog owns the
  // returned model; a null return leaves the list and the preview untouched.
  std::unique_ptr<CPrimitiveModel> created = library_->runSheet(nullptr, this);
  if (!created) return;
  // The list is filled before the store, so the new model shows at the next refill.
  FillModelList({});
  LibrarySelectionChanged();
  loaded_ = std::move(created);
  std::int16_t mode = 2;
  loaded_->Store(mode);
  // With a row current, this loads that row's model into loaded_ again, which frees the created
  // one now that it has been stored.
  LibrarySelectionChanged();
}

// Looks up the record by its exact name and leaves the deletion itself to the library's callback.
// If the record is not found or there is no callback, nothing is deleted, but the list is still
// refilled.
void CTechModelSelectDlg::OnDelete() {
  if (!library_) return;
  SelectEntryStartingWith(selected_);
  if (!list_->currentItem()) return;
  CSpiceModSet* set = CPartsDatabase::Current().GetSpiceModSet();
  if (!set) return;
  set->CloseIfOpen();
  set->m_filter = Condition::Eq("modelName", selected_);
  set->m_sort.clear();
  set->Open();
  const bool found = !set->IsEOF();
  // The ID is read while the set is open and on the record. The set is then closed and its filter
  // emptied before deleteModel runs, so the callback does not meet an open, filtered set.
  const std::int64_t id = found ? set->m_id : -1;
  set->CloseIfOpen();
  set->m_filter = {};
  if (found && library_->deleteModel) library_->deleteModel(id, selected_);
  ApplyFilter();
}

// Stores a copy of the loaded model under a new name. If no row is current, the list is refilled
// once from the filters, and the method gives up if that brings no row either.
void CTechModelSelectDlg::OnDuplicate() {
  if (!library_) return;
  SelectEntryStartingWith(selected_);
  const std::string source = selected_.empty() ? S(nameFilter_->text()) : selected_;
  const auto hasSelection = [this] { return list_->currentItem() != nullptr; };
  if (!hasSelection()) {
    FillModelList(BuildFilter());
    LibrarySelectionChanged();
    if (!hasSelection()) return;
  }
  std::unique_ptr<CPrimitiveModel> copy;
  if (loaded_) {
    copy.reset(static_cast<CPrimitiveModel*>(loaded_->Clone()));
  } else {
    copy = std::make_unique<CPrimitiveModel>();
    copy->RestoreDB(source);
  }
  // "BC547" becomes "BC547_copy", and copying that gives "BC547_copy_copy". As the suffix goes at
  // the end, a name filter that matched the source also matches the copy.
  copy->name += "_copy";
  // A name that exists already is refused by the store, with its message.
  copy->StoreDB(2);
  FillModelList(BuildFilter());
  selected_ = copy->name;
  LibrarySelectionChanged();
}

// Fills the list for the part's form. Database rows are narrowed by name, keyword and, unless
// requiredType_ is negative, device class, and the first row becomes current. Local models are
// narrowed by device type alone, whatever the filter fields hold. ApplyFilter refreshes the
// preview afterwards, because signals are blocked here.
void CTechModelSelectDlg::FillList() {
  const platform::WaitCursor wait;
  list_->blockSignals(true);
  list_->clear();
  if (FromDatabase()) {
    CSpiceModSet* set = CPartsDatabase::Current().GetSpiceModSet();
    if (set) {
      std::vector<Condition> parts;
      const std::string name = S(nameFilter_->text());
      const std::string keyword = S(keywordFilter_->text());
      if (Filters(name)) parts.push_back(Condition::StartsWith("modelName", name));
      if (Filters(keyword)) parts.push_back(Condition::Contains("Description", keyword));
      if (requiredType_ >= 0)
        parts.push_back(Condition::Eq("deviceClassID", static_cast<std::int64_t>(requiredType_)));
      set->CloseIfOpen();
      set->m_filter = Condition::And(std::move(parts));
      set->m_sort.clear();
      set->Open();
      for (; !set->IsEOF(); set->MoveNext())
        list_->addItem(Q(std::string(platform::TrimRight(set->m_modelName))));
      set->CloseIfOpen();
    }
    if (list_->count() > 0) list_->setCurrentRow(0);
  } else if (doc_) {
    for (CElementInList* e : doc_->m_processModels.Slots())
      if (e && e->IsPrimitiveModel()) {
        const auto* model = static_cast<const CPrimitiveModel*>(e);
        if (model->deviceType == requiredType_) list_->addItem(Q(model->GetTitle()));
      }
  }
  list_->blockSignals(false);
}

// Loads the model behind the selected row for the preview and for Choose. A local model is only
// borrowed from the document through previewed_; a database model is restored into an object that
// restored_ owns.
void CTechModelSelectDlg::SelectionChanged() {
  if (library_) {
    LibrarySelectionChanged();
    return;
  }
  QListWidgetItem* item = list_->currentItem();
  const std::string selection =
      item && item->isSelected() ? S(item->text()) : std::string();
  if (selection.empty()) return;
  if (!FromDatabase()) {
    // The search goes by title alone and does not stop at a match, so with two equal titles the
    // later slot is used. The device type is not compared here, which is why Choose checks it.
    previewed_ = nullptr;
    if (doc_)
      for (CElementInList* e : doc_->m_processModels.Slots())
        if (e && e->IsPrimitiveModel() && static_cast<CPrimitiveModel*>(e)->GetTitle() == selection)
          previewed_ = static_cast<CPrimitiveModel*>(e);
    if (previewed_) {
      previewDescription_->setPlainText(Q(previewed_->description));
      previewContent_->setPlainText(Q(previewed_->GetModelLine()));
      previewName_->setText(Q(previewed_->GetTitle()));
    }
    return;
  }
  // The former model is dropped before the restore is tried. If the restore fails, restored_ stays
  // null and Choose cannot return the model of an earlier row under the new selection.
  restored_.reset();
  auto restored = std::make_unique<CPrimitiveModelTemplate>();
  restored->SetDocument(doc_);
  if (!restored->RestoreDB(selection)) {
    platform::Alert("Attempt to restore process model " + selection + " failed.");
    return;
  }
  databaseID_ = restored->modelID;
  previewDescription_->setPlainText(Q(restored->description));
  previewContent_->setPlainText(Q(std::string(platform::TrimRight(restored->WriteModelCard()))));
  previewName_->setText(Q(restored->name));
  restored_ = std::move(restored);
}

// Turns the previewed model into the result and closes the dialog. A wrong device type shows the
// message and returns before accept(), so the dialog stays open for another choice. With no model
// loaded the dialog still ends with OK and result_ is left as it was.
void CTechModelSelectDlg::Choose() {
  if (library_) {
    // Only the picking mode ends with OK; the caller reads the loaded model.
    if (mode_ == ProcessSelectMode::kPick) accept();
    return;
  }
  if (FromDatabase() && restored_) {
    if (restored_->deviceType != requiredType_) {
      platform::Alert(kWrongClass);
      return;
    }
    // The template is copied into a plain CPrimitiveModel, and Retain takes the dialog's reference
    // to it. The template is then no longer needed.
    auto* model = new CPrimitiveModel(*restored_);
    model->Retain();
    model->SetDocument(doc_);
    restored_.reset();
    if (result_) result_->Release();
    result_ = model;
  } else if (!FromDatabase() && previewed_) {
    previewed_->SetDocument(doc_);
    if (previewed_->deviceType != requiredType_) {
      platform::Alert(kWrongClass);
      return;
    }
    // Retain comes before Release on purpose: if result_ already points to this model, releasing
    // first could drop its last reference.
    previewed_->Retain();
    if (result_) result_->Release();
    result_ = previewed_;
  }
  accept();
}

// Tells two outcomes apart: nullopt means the dialog was cancelled, while an optional holding a
// null pointer means it was accepted without a model. Test has_value() first and then the pointer.
// A non-null model carries a reference that the caller must release.
std::optional<CPrimitiveModel*> RunSelectProcessModel(int requiredDeviceType,
                                                      const std::string& modelName, CCktDoc* doc,
                                                      QWidget* parent) {
  CTechModelSelectDlg dialog(requiredDeviceType, modelName, doc,
                             parent ? parent : QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  CPrimitiveModel* chosen = dialog.Result();
  // The caller's reference; the dialog gives up its own when it goes.
  if (chosen) chosen->Retain();
  return chosen;
}

// Edit Process Model.

CTechModelEditDlg::CTechModelEditDlg(const CPrimitiveModel& model, CCktDoc* doc, QWidget* parent)
    : QDialog(parent), copy_(std::make_unique<CPrimitiveModel>(model)) {
  setWindowTitle("Edit Process Model");
  copy_->SetDocument(doc);
  auto* layout = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel("Model Name:"));
  modelName_ = new QLabel(Q(copy_->GetTitle().substr(0, 50)));
  modelName_->setObjectName("modelName");
  head->addWidget(modelName_);
  shared_ = new QLabel("*SHARED MODEL*");
  shared_->setObjectName("sharedModel");
  head->addWidget(shared_);
  head->addStretch(1);
  layout->addLayout(head);

  rows_ = std::make_unique<ProcessModelRows>(copy_.get());
  editor_ = new ParamListEditor(rows_.get());
  editor_->SetTabStops({75, 200});
  editor_->SetFlagTypingGives(true);
  editor_->SetTrimOnCommit(true);
  QComboBox* flag = editor_->FlagBox();
  // Clearing an editable combo box empties its text, and adding items to the empty box selects the
  // first one. The text is saved and put back so that the value shown does not turn into "True".
  const QString flagText = flag->currentText();
  flag->clear();
  flag->addItems({"True", "False", "x"});
  flag->setEditText(flagText);
  layout->addWidget(editor_, 1);

  auto* foot = new QHBoxLayout;
  tolerance_ = new QPushButton("SetTolerance...");
  tolerance_->setObjectName("setTolerance");
  tolerance_->setAutoDefault(false);
  foot->addWidget(tolerance_);
  foot->addStretch(1);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  for (QAbstractButton* b : buttons_->buttons())
    if (auto* push = qobject_cast<QPushButton*>(b)) push->setAutoDefault(false);
  foot->addWidget(buttons_);
  layout->addLayout(foot);

  connect(buttons_, &QDialogButtonBox::accepted, this, &CTechModelEditDlg::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // "Given" stores the entry at once, so its text stays though the value is not given.
  connect(editor_->GivenCheck(), &QCheckBox::clicked, this, [this] { editor_->Commit(); });
  connect(tolerance_, &QPushButton::clicked, this, [this] {
    if (CValue* value = editor_->CurrentValue()) EditValueTolerance(value, this);
  });
  // The count is asked for the caller's model and not for copy_, which no part of the document
  // uses yet. One using part keeps the label hidden, two or more show it, and without a document
  // it stays hidden.
  shared_->setVisible(doc && doc->CountPartsUsingModel(&model) >= 2);
  resize(560, 420);
}

// The editor goes first: it reads the rows, which read the copy.
CTechModelEditDlg::~CTechModelEditDlg() { delete editor_; }

void CTechModelEditDlg::accept() {
  // What was typed counts though the box never lost the focus.
  editor_->Commit();
  QDialog::accept();
}

// Hands over the copy and leaves copy_ null, so it can be called once. The rows still point to the
// model, so the caller must keep it alive until the dialog is gone.
std::unique_ptr<CPrimitiveModel> CTechModelEditDlg::TakeCopy() { return std::move(copy_); }

// Returns the edited copy, or null after Cancel. Nothing is written back here: the caller decides
// whether the copy replaces its model. The returned pointer outlives the local dialog, so the rows
// and the editor are torn down while the model still exists.
std::unique_ptr<CPrimitiveModel> RunEditProcessModel(const CPrimitiveModel& model, CCktDoc* doc,
                                                     QWidget* parent) {
  CTechModelEditDlg dialog(model, doc, parent ? parent : QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return dialog.TakeCopy();
}

}  // namespace skemora
