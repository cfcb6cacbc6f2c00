/*
 * Lets a user pick a simulation model from a filtered library list, or edit, delete, create or
 * clone one. The filter boxes become one database condition in BuildFilter, ApplyFilter fills the
 * list from it, and RestoreEntry turns an entry into a model by its full name. Edit, new and clone
 * each end with a separate model object going to StoreModel, with mode 1 for an edited model and
 * mode 2 for a new one. RunSimModelSelect shows the dialog modally and needs an open database.
 */
#include "kettrin/SimModelSelectDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <vector>

#include "kettrin/Commands.h"
#include "kettrin/DigitalValueDialogs.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/ModelDeletion.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/ModelGeneralDialog.h"
#include "kettrin/NameLookups.h"
#include "kettrin/SmallModelDialogs.h"
#include "platform/DbCondition.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CDigitalModel.h"
#include "skemora/TBusModel.h"

namespace kettrin {

using platform::db::Condition;
using skemora::CBehavior;

namespace {

constexpr int kParamSubModelKind = 10;
constexpr int kBusModelKind = 11;

// "Unspecified" counts as no filter, just as empty text does, so neither adds a condition.
bool FilterText(const std::string& text) {
  return !text.empty() && !platform::IEquals(text, "Unspecified");
}

std::string Text(const QString& text) { return text.toStdString(); }

// Stores the model through the class's own store; the store tells its own refusals.
void StoreModel(CBehavior& model, std::int16_t mode) { model.StoreDBGuarded(mode); }

// A bus model's copy for its dialog; null when the model is no bus model.
std::unique_ptr<skemora::TBusModel> BusCopy(const CBehavior& model) {
  std::unique_ptr<CBehavior> copy(LibraryCopy(model));
  if (auto* bus = dynamic_cast<skemora::TBusModel*>(copy.get())) {
    // Ownership moves from one pointer to the other: without the release both would delete the
    // same object. When the cast fails, copy keeps the object and frees it on return.
    copy.release();
    return std::unique_ptr<skemora::TBusModel>(bus);
  }
  return nullptr;
}

}  // namespace

// One runner is shared by the whole program and handed out by reference, so it can be assigned
// from elsewhere. It is empty until then, which is why callers test it before calling.
ParamSubSheetRunner& ParamSubSheetEditor() {
  static ParamSubSheetRunner runner;
  return runner;
}

CSelectSimModelDlg::CSelectSimModelDlg(CKettrinApp& app, std::int64_t modelID, int mode,
                                       QWidget* parent)
    : skemora::CSelectSimModelDlg(LibraryForm{}, mode, parent), app_(app) {
  // The combos are filled first, so that the remembered filter texts set below are what they show
  // in the end.
  app_.FillManufacturerCombo(*ManufacturerBox());
  app_.FillCategoryCombo(*CategoryBox());
  std::string remembered;
  // RunSimModelSelect passes -1, which skips the lookup and leaves no entry to preselect.
  if (modelID > 0) remembered = SimModelIDToName(modelID);
  // The slots of app_.filters are fixed by position: 0 name, 1 manufacturer, 2 category, 3
  // keyword.
  NameFilter()->setText(QString::fromStdString(app_.filters[0]));
  ManufacturerBox()->setEditText(QString::fromStdString(app_.filters[1]));
  CategoryBox()->setEditText(QString::fromStdString(app_.filters[2]));
  KeywordFilter()->setText(QString::fromStdString(app_.filters[3]));
  ApplyFilter();
  if (!remembered.empty()) SelectEntryStartingWith(remembered);

  connect(EditButton(), &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(DeleteButton(), &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(NewModelButton(), &QPushButton::clicked, this, [this] { OnNewModel(); });
  connect(CloneButton(), &QPushButton::clicked, this, [this] { OnDuplicate(); });
}

CSelectSimModelDlg::~CSelectSimModelDlg() = default;

// Joins one condition per filled box, so a model must meet them all. Name "LM" and keyword "amp"
// give Name like "LM*" and Description like "*amp*": the name matches from its start, the keyword
// anywhere in the description.
Condition CSelectSimModelDlg::BuildFilter() const {
  std::vector<Condition> parts;
  const std::string manufacturer = Text(ManufacturerBox()->currentText());
  if (!manufacturer.empty()) {
    const std::int64_t id = ManufacturerNameToID(manufacturer);
    // Models of no manufacturer carry -1 as well: a name of none must list nothing.
    parts.push_back(id < 0 ? Condition::In("ManufacturerID", {}) : Condition::Eq("ManufacturerID", id));
  }
  const std::string name = Text(NameFilter()->text());
  if (FilterText(name)) parts.push_back(Condition::Like("Name", name + "*"));
  const std::string category = Text(CategoryBox()->currentText());
  // "root" is the whole category tree and so sets no restriction. A path that has no ID gets an
  // empty In list, which matches no model.
  if (FilterText(category) && !platform::IEquals(category, "root")) {
    const std::int64_t id = app_.CategoryPathToID(category);
    parts.push_back(id < 0 ? Condition::In("CategoryID", {}) : Condition::Eq("CategoryID", id));
  }
  const std::string keyword = Text(KeywordFilter()->text());
  if (FilterText(keyword)) parts.push_back(Condition::Like("Description", "*" + keyword + "*"));
  return Condition::And(std::move(parts));
}

void CSelectSimModelDlg::ApplyFilter() { FillList(BuildFilter(), -1); }

// The ID is ignored; the full name alone identifies the model, and an empty name gives null.
CBehavior* CSelectSimModelDlg::RestoreEntry(std::int64_t, const std::string& fullName) const {
  if (fullName.empty()) return nullptr;
  return app_.RestoreSimModelByName(fullName, true);
}

// Mode 0 closes the dialog with the choice, mode 1 opens the editor and leaves the list up, and
// other modes do nothing here.
void CSelectSimModelDlg::Accept() {
  if (Mode() == 0) accept();
  else if (Mode() == 1) OnEdit();
}

// Handles more modes than Accept does: 6 edits like 1, and 3 deletes the entry.
void CSelectSimModelDlg::DoubleClicked() {
  switch (Mode()) {
    case 0:
      accept();
      break;
    case 1:
    case 6:
      OnEdit();
      break;
    case 3:
      OnDelete();
      break;
    default:
      break;
  }
}

// With no current row the list is filled again first. A row alone is not enough: its model must
// also be there, since callers dereference CurrentModel().
bool CSelectSimModelDlg::EnsureSelection() {
  if (!ModelList()->currentItem()) ApplyFilter();
  return ModelList()->currentItem() && CurrentModel();
}

void CSelectSimModelDlg::OnEdit() {
  if (!EnsureSelection()) return;
  const CBehavior& model = *CurrentModel();
  std::unique_ptr<CBehavior> edited;
  // The digital test comes before the kind tests. A model that calls itself digital but is no
  // CDigitalModel gives null here and goes on to the branches below.
  if (const auto* digital = model.IsDigital() ? dynamic_cast<const skemora::CDigitalModel*>(&model) : nullptr) {
    CModelGeneralDlg general(app_, digital, CModelGeneralDlg::kEdit, this);
    if (general.exec() == QDialog::Accepted && general.WorkingModel())
      edited.reset(LibraryCopy(*general.WorkingModel()));
  } else if (model.behaviorKind == kParamSubModelKind) {
    if (ParamSubSheetRunner& runner = ParamSubSheetEditor()) edited = runner(app_, 1, &model, this);
  } else if (std::unique_ptr<skemora::TBusModel> bus =
                 model.behaviorKind == kBusModelKind ? BusCopy(model) : nullptr) {
    // A model of the bus kind whose copy is no TBusModel does not get here; it ends in the general
    // sheet below.
    CEditBusModelDlg dialog(1, this);
    dialog.busModel = std::move(bus);
    if (dialog.exec() == QDialog::Accepted && dialog.busModel) edited.reset(LibraryCopy(*dialog.busModel));
  } else {
    CEditModelSheet sheet(app_, CEditModelSheet::kEdit, "Edit Model", this, 0, &model);
    if (sheet.exec() == QDialog::Accepted && sheet.WorkingModel())
      edited.reset(LibraryCopy(*sheet.WorkingModel()));
  }
  // edited stays null after a cancel or when no runner is installed, so nothing is stored. The
  // refill comes last because model refers to the current entry.
  if (edited) StoreModel(*edited, 1);
  ApplyFilter();
}

void CSelectSimModelDlg::OnNewModel() {
  CNewSimModelTypeDlg kinds(this);
  if (kinds.exec() != QDialog::Accepted) return;
  if (!app_.GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  const std::string& kind = kinds.kindText;
  // Matches by substring. "Spice or XSpice parameterized subcircuit" misses the first test because
  // "parameterized" splits the phrase, and so reaches its own branch. An empty kind, from OK with
  // no line chosen, matches nothing and makes no model.
  const auto has = [&kind](const char* text) { return kind.find(text) != std::string::npos; };
  std::unique_ptr<CBehavior> made;
  if (has("Spice or XSpice model") || has("Spice or XSpice subcircuit")) {
    CEditModelSheet sheet(app_, CEditModelSheet::kNew, "Edit Model", this, 0, nullptr);
    if (sheet.exec() == QDialog::Accepted && sheet.WorkingModel())
      made.reset(LibraryCopy(*sheet.WorkingModel()));
  } else if (has("Spice or XSpice parameterized subcircuit")) {
    if (ParamSubSheetRunner& runner = ParamSubSheetEditor()) made = runner(app_, 2, nullptr, this);
  } else if (has("Digital")) {
    CModelGeneralDlg general(app_, nullptr, CModelGeneralDlg::kNew, this);
    if (general.exec() == QDialog::Accepted && general.WorkingModel())
      made.reset(LibraryCopy(*general.WorkingModel()));
  } else if (has("Bus")) {
    CEditBusModelDlg dialog(2, this);
    if (dialog.exec() == QDialog::Accepted && dialog.busModel) made = std::move(dialog.busModel);
  }
  if (made) StoreModel(*made, 2);
}

void CSelectSimModelDlg::OnDelete() {
  const std::string name = SelectedFullName();
  if (name.empty()) return;
  DeleteSimModel(name, true);
  ApplyFilter();
}

void CSelectSimModelDlg::OnDuplicate() {
  if (!EnsureSelection()) return;
  std::unique_ptr<CBehavior> copy(LibraryCopy(*CurrentModel()));
  // "amp" becomes "amp_copy"; the same title is used below to find the new entry once the list is
  // refilled.
  copy->title += "_copy";
  // A digital model is stored under its model name when it has one.
  if (copy->IsDigital() && !copy->modelname.empty()) copy->modelname = copy->title;
  StoreModel(*copy, 2);
  ApplyFilter();
  SelectEntryStartingWith(copy->title);
}

int RunSimModelSelect(CKettrinApp& app, int mode) {
  if (!app.GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return QDialog::Rejected;
  }
  CSelectSimModelDlg dialog(app, -1, mode, app.MainWindow());
  return dialog.exec();
}

void InstallSimModelDialogs(CKettrinApp& app) {
  // The lambda holds app by reference, so app must outlive the chooser. The dialog's result is
  // dropped.
  Choosers().simulationModel = [&app](int mode) { RunSimModelSelect(app, mode); };
}

}  // namespace kettrin
