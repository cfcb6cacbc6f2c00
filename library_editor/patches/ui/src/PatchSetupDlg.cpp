/*
 * Builds the patch window from a table of list and button pairs and keeps its boxes in step with
 * one patch object that the dialog owns. Widgets are found again through object names made from
 * their control ids, so no widget pointers are kept. Each add handler runs the installed chooser
 * through RunChooser, hands the records to the patch, then rebuilds the boxes and clears the
 * stored flag. That flag tells RunPatchSetup after OK whether the Save dialog is still needed.
 * Wherever the dialog lets go of a patch, ReleaseProcessModelTypes is called on it first.
 */
#include "kettrin/PatchSetupDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "skemora/CBehavior.h"
#include "skemora/CPackage.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSymbolTemplate.h"

namespace kettrin {

// One object serves the whole program, built on the first call. The reference lets callers assign
// the members directly; a member not yet assigned is an empty function, which RunChooser takes as
// a cancel.
PatchChoosers& PatchSetupChoosers() {
  static PatchChoosers choosers;
  return choosers;
}

namespace {

// The decimal text of the id, 1171 giving "1171", is the key under which List and the constructor
// look widgets up, so two boxes or two buttons must not share an id.
QString ControlName(int id) { return QString::number(id); }

QListWidget* MakeList(QWidget* parent, int id) {
  auto* list = new QListWidget(parent);
  list->setObjectName(ControlName(id));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

QPushButton* MakeButton(QWidget* parent, int id, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(ControlName(id));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
  // whichever has the focus. The constructor turns it on again for OK alone.
  button->setAutoDefault(false);
  return button;
}

// Names that differ only in case are equal here, neither being less than the other. The casts
// matter because tolower is undefined for negative char values, which bytes above 127 can be.
bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// The names of a list's records (a null entry shows nothing), in the boxes' order.
template <class T, class NameOf>
void Fill(QListWidget* box, const std::vector<T*>& records, NameOf nameOf) {
  std::vector<std::string> names;
  for (T* record : records)
    if (record) names.push_back(nameOf(*record));
  // Being stable, the sort leaves names equal but for case in record order: "b", "A", "a" becomes
  // "A", "a", "b".
  std::stable_sort(names.begin(), names.end(), LessNoCase);
  for (const std::string& name : names) box->addItem(QString::fromStdString(name));
}

// A chooser's answer handed to the patch; the objects of a cancelled chooser are not the
// patch's and go.
template <class T, class Chooser, class Add>
bool RunChooser(QWidget* parent, const Chooser& chooser, Add add) {
  std::vector<T*> chosen;
  // The empty function is tested first, since calling it would throw std::bad_function_call.
  if (!chooser || !chooser(parent, chosen)) {
    for (T* record : chosen) delete record;
    return false;
  }
  // From here each record belongs to the patch through add, so nothing is deleted. An accepted but
  // empty choice still returns true, and the caller then refreshes and clears its stored flag.
  for (T* record : chosen)
    if (record) add(record);
  return true;
}

}  // namespace

// The patch is built from lookups_, not from the parameter, which has been moved from by then.
// This relies on lookups_ being declared before patch_. The member is kept because OnRestore
// builds further patches with it.
CPatchSetupDlg::CPatchSetupDlg(QWidget* parent, PatchLookups lookups)
    : QDialog(parent), lookups_(std::move(lookups)), patch_(std::make_unique<CDatabasePatch>(lookups_)) {
  setObjectName(ControlName(kTemplate));
  setWindowTitle("Database Patch Setup");
  auto* grid = new QGridLayout;
  const struct {
    int list, button;
    const char* text;
    int row, column;
  } cells[] = {{kPartList, kAddPart, "Add Part...", 0, 0},
               {kSimModelList, kAddSimModel, "Add Simulation Model...", 0, 1},
               {kSymbolList, kAddSymbol, "Add Symbol...", 0, 2},
               {kPackageList, kAddPackage, "Add Package...", 0, 3},
               {kProcessModelList, kAddProcessModel, "Add Process Model...", 2, 0},
               {kProcessModelTypeList, kAddProcessModelType, "Add Process Model Type...", 2, 1},
               {kParamSubTypeList, kAddParamSubType, "Add Param. Subcircuit Model Type", 2, 2}};
  // Each table row fills two grid rows, the list and its button below it: a list in row 2 has its
  // button in row 3. That is why the table uses only rows 0 and 2.
  for (const auto& cell : cells) {
    grid->addWidget(MakeList(this, cell.list), cell.row, cell.column);
    grid->addWidget(MakeButton(this, cell.button, cell.text), cell.row + 1, cell.column);
  }
  // Finds the button by its id, so the button must already exist as a child of the dialog when
  // this runs. The store and restore buttons are therefore connected further down, after they are
  // made.
  auto connect = [this](int id, void (CPatchSetupDlg::*handler)()) {
    QObject::connect(findChild<QPushButton*>(ControlName(id)), &QPushButton::clicked, this,
                     [this, handler] { (this->*handler)(); });
  };
  connect(kAddPart, &CPatchSetupDlg::OnAddPart);
  connect(kAddSimModel, &CPatchSetupDlg::OnAddSimModel);
  connect(kAddSymbol, &CPatchSetupDlg::OnAddSymbol);
  connect(kAddPackage, &CPatchSetupDlg::OnAddPackage);
  connect(kAddProcessModel, &CPatchSetupDlg::OnAddProcessModel);
  connect(kAddProcessModelType, &CPatchSetupDlg::OnAddProcessModelType);
  connect(kAddParamSubType, &CPatchSetupDlg::OnAddParamSubModelType);

  auto* ok = MakeButton(this, 1, "OK");
  ok->setDefault(true);
  ok->setAutoDefault(true);
  auto* cancel = MakeButton(this, 2, "Cancel");
  auto* store = MakeButton(this, kStore, "Store database patch file...");
  auto* restore = MakeButton(this, kRestore, "Restore from database patch file...");
  QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(kStore, &CPatchSetupDlg::OnStore);
  connect(kRestore, &CPatchSetupDlg::OnRestore);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(ok);
  bottom->addWidget(cancel);
  bottom->addStretch(1);
  bottom->addWidget(store);
  bottom->addWidget(restore);

  auto* layout = new QVBoxLayout(this);
  // The stretch of 1 gives the lists any extra height when the window grows, while the button row
  // keeps its own.
  layout->addLayout(grid, 1);
  layout->addLayout(bottom);
  // 498 by 242 dialog units at the usual 8-point font.
  resize(747, 393);
}

// The release has to happen in the body, because patch_ is destroyed only after it ends.
CPatchSetupDlg::~CPatchSetupDlg() {
  if (patch_) patch_->ReleaseProcessModelTypes();
}

// Takes ownership but leaves the boxes as they are; exec fills them, so a caller that swaps the
// patch while the dialog is open must call RefreshLists itself.
void CPatchSetupDlg::SetPatch(std::unique_ptr<CDatabasePatch> patch) {
  if (patch_) patch_->ReleaseProcessModelTypes();
  patch_ = std::move(patch);
}

void CPatchSetupDlg::OnInitDialog() {
  stored = false;
  RefreshLists();
}

// Lists are filled and the flag reset on every run, so a patch set after construction shows up and
// a stored value set before exec is lost.
int CPatchSetupDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

QListWidget* CPatchSetupDlg::List(int id) const { return findChild<QListWidget*>(ControlName(id)); }

// Reads the box rather than the patch, so the result is as of the last RefreshLists. An id without
// a list gives an empty vector.
std::vector<std::string> CPatchSetupDlg::Names(int id) const {
  std::vector<std::string> names;
  if (QListWidget* box = List(id))
    for (int i = 0; i < box->count(); ++i) names.push_back(box->item(i)->text().toStdString());
  return names;
}

void CPatchSetupDlg::RefreshLists() {
  if (!patch_) return;
  // Fill only appends, so without clearing first every refresh would show the earlier names twice.
  for (int id : {kPartList, kSimModelList, kSymbolList, kProcessModelList, kProcessModelTypeList,
                 kParamSubTypeList, kPackageList})
    List(id)->clear();
  Fill(List(kPartList), patch_->parts, [](const skemora::CPartTemplate& p) { return p.deviceName; });
  Fill(List(kSimModelList), patch_->simModels, [](const skemora::CBehavior& m) { return m.GetName(); });
  Fill(List(kSymbolList), patch_->symbols, [](const skemora::CSymbolTemplate& s) { return s.GetName(); });
  Fill(List(kProcessModelList), patch_->processModels, [](const skemora::CPrimitiveModel& m) { return m.name; });
  Fill(List(kProcessModelTypeList), patch_->processModelTypes,
       [](const skemora::CPrimitiveModelType& t) { return t.name; });
  Fill(List(kParamSubTypeList), patch_->paramSubModelTypes,
       [](const skemora::CParamSubModelType& t) { return t.name; });
  Fill(List(kPackageList), patch_->packages, [](const skemora::CPackage& p) { return p.m_name; });
}

// The pattern of all the add handlers: a cancelled chooser returns early and leaves both the boxes
// and the stored flag untouched.
void CPatchSetupDlg::OnAddPart() {
  if (!RunChooser<skemora::CPartTemplate>(this, PatchSetupChoosers().devices,
                                           [this](skemora::CPartTemplate* r) { patch_->AddPart(r); }))
    return;
  RefreshLists();
  stored = false;
}

void CPatchSetupDlg::OnAddSimModel() {
  if (!RunChooser<skemora::CBehavior>(this, PatchSetupChoosers().simModels,
                                       [this](skemora::CBehavior* r) { patch_->AddSimModel(r); }))
    return;
  RefreshLists();
  stored = false;
}

void CPatchSetupDlg::OnAddSymbol() {
  // The symbol is the one record handed over together with its name, taken from the record itself.
  if (!RunChooser<skemora::CSymbolTemplate>(
          this, PatchSetupChoosers().symbols,
          [this](skemora::CSymbolTemplate* r) { patch_->AddSymbol(r, r->GetName()); }))
    return;
  RefreshLists();
  stored = false;
}

void CPatchSetupDlg::OnAddProcessModel() {
  if (!RunChooser<skemora::CPrimitiveModel>(this, PatchSetupChoosers().processModels,
                                             [this](skemora::CPrimitiveModel* r) { patch_->AddProcessModel(r); }))
    return;
  RefreshLists();
  stored = false;
}

void CPatchSetupDlg::OnAddProcessModelType() {
  if (!RunChooser<skemora::CPrimitiveModelType>(
          this, PatchSetupChoosers().processModelTypes,
          [this](skemora::CPrimitiveModelType* r) { patch_->AddProcessModelType(r); }))
    return;
  RefreshLists();
  stored = false;
}

void CPatchSetupDlg::OnAddParamSubModelType() {
  if (!RunChooser<skemora::CParamSubModelType>(
          this, PatchSetupChoosers().paramSubModelTypes,
          [this](skemora::CParamSubModelType* r) { patch_->AddParamSubModelType(r); }))
    return;
  RefreshLists();
  stored = false;
}

void CPatchSetupDlg::OnAddPackage() {
  if (!RunChooser<skemora::CPackage>(this, PatchSetupChoosers().packages,
                                      [this](skemora::CPackage* r) { patch_->AddPackage(r); }))
    return;
  RefreshLists();
  stored = false;
}

void CPatchSetupDlg::OnStore() {
  if (!patch_) return;
  // Only a written file counts as stored: after a cancelled or failed Save, OK asks again.
  if (patch_->StoreToFile()) stored = true;
}

// Reading starts from a fresh patch with the same lookups, so records of the old one do not mix
// with those of the file. The flag is cleared, so OK offers to save what was restored.
void CPatchSetupDlg::OnRestore() {
  if (patch_) patch_->ReleaseProcessModelTypes();
  patch_ = std::make_unique<CDatabasePatch>(lookups_);
  patch_->RestoreFromFile();
  RefreshLists();
  stored = false;
}

// The dialog owns the patch for the whole run, and it is destroyed with the dialog on return.
bool RunPatchSetup(std::unique_ptr<CDatabasePatch> patch, PatchLookups lookups) {
  CPatchSetupDlg dialog(nullptr, std::move(lookups));
  if (patch) dialog.SetPatch(std::move(patch));
  if (dialog.exec() != QDialog::Accepted) return false;
  // Storing and then pressing OK opens no second Save dialog; storing, adding a part and pressing
  // OK does, because the add cleared the flag.
  if (!dialog.stored && dialog.Patch()) dialog.stored = dialog.Patch()->StoreToFile();
  return true;
}

}  // namespace kettrin
