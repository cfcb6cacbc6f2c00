/*
 * Edits lists of names and of digital libraries in modal dialogs. The caller sets the public
 * fields, the first show fills the list box from them, and Add and Rename open a small entry form,
 * change the fields and then rebuild the list box. The list box is sorted and skips empty names,
 * so its rows need not match positions in the data, and entries are found again by name. Entry
 * forms copy their fields into the edits in exec and back in accept, so Cancel leaves them as they
 * were.
 */
#include "kettrin/ListEditorDialogs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kettrin {

namespace {

QString ListText(const std::string& s) { return QString::fromStdString(s); }

// Compares as QString so that case is ignored beyond ASCII too; "TTL" and "ttl" are one name.
bool SameName(const std::string& a, const std::string& b) {
  return ListText(a).compare(ListText(b), Qt::CaseInsensitive) == 0;
}

// The list box's sorted form: names in order without case, names equal so in the given order.
void FillSorted(QListWidget& list, const std::vector<std::string>& shown) {
  QStringList lines;
  for (const std::string& name : shown)
    if (!name.empty()) lines << ListText(name);
  // For {"b", "A", "a", ""} the lines are A, a, b: the empty name is dropped, and the stable sort
  // keeps A before a as given.
  std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  // Clearing also drops the selection, so SelectedRow gives -1 after a refill until a line is
  // selected again.
  list.clear();
  list.addItems(lines);
}

QPushButton* AddButton(QWidget* owner, QBoxLayout* layout, const char* text, int id) {
  auto* b = new QPushButton(text, owner);
  // The control number becomes the object name, by which findChild can reach the button.
  b->setObjectName(QString::number(id));
  // Qt makes buttons in a dialog auto-default; left on, Enter on a focused button would press that
  // button instead of OK.
  b->setAutoDefault(false);
  layout->addWidget(b);
  return b;
}

// The "Edit List" form: the list at the left, OK, Close, Rename... and Add... at the right.
QListWidget* BuildEditListForm(QDialog& dialog, QPushButton*& rename, QPushButton*& add) {
  dialog.setWindowTitle("Edit List");
  auto* layout = new QHBoxLayout(&dialog);
  auto* list = new QListWidget(&dialog);
  list->setObjectName(QString::number(EditListControls::kList));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(list, 1);
  auto* buttons = new QVBoxLayout;
  layout->addLayout(buttons);
  QPushButton* ok = AddButton(&dialog, buttons, "OK", EditListControls::kOkButton);
  ok->setDefault(true);
  QPushButton* close = AddButton(&dialog, buttons, "Close", EditListControls::kCloseButton);
  rename = AddButton(&dialog, buttons, "Rename...", EditListControls::kRenameButton);
  add = AddButton(&dialog, buttons, "Add...", EditListControls::kAddButton);
  buttons->addStretch();
  // accept and reject are virtual, so these base slots reach the dialog's own override at the
  // click, although the form is built in its constructor.
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
  dialog.resize(320, 260);
  return list;
}

int SelectedRow(const QListWidget& list) {
  const int row = list.currentRow();
  // A row can be current without being selected, for instance when the list merely gains focus;
  // such a row counts as no choice.
  return row >= 0 && list.item(row)->isSelected() ? row : -1;
}

// OK and Cancel under the fields of an entry form.
void AddOkCancel(QDialog& dialog, QBoxLayout& layout) {
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("1");
  ok->setDefault(true);
  buttons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("2");
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout.addWidget(buttons);
}

QLineEdit* AddEdit(QDialog& dialog, QGridLayout& grid, int row, const char* label, int id) {
  auto* edit = new QLineEdit(&dialog);
  edit->setObjectName(QString::number(id));
  auto* text = new QLabel(label, &dialog);
  text->setBuddy(edit);
  grid.addWidget(text, row, 0);
  grid.addWidget(edit, row, 1);
  return edit;
}

}  // namespace

CEditListDlg::CEditListDlg(QWidget* parent) : QDialog(parent) {
  QPushButton* rename = nullptr;
  QPushButton* add = nullptr;
  list_ = BuildEditListForm(*this, rename, add);
  connect(rename, &QPushButton::clicked, this, &CEditListDlg::OnRename);
  connect(add, &QPushButton::clicked, this, &CEditListDlg::OnAdd);
}

void CEditListDlg::showEvent(QShowEvent* event) {
  // Filling waits for the first show so that the caller can set names after construction; later
  // shows keep the list and its selection.
  if (!initialised_) OnInitDialog();
  QDialog::showEvent(event);
}

void CEditListDlg::OnInitDialog() {
  initialised_ = true;
  RefillList();
}

void CEditListDlg::RefillList() { FillSorted(*list_, names); }

void CEditListDlg::OnAdd() {
  CAddNameDlg entry(this);
  if (entry.exec() != QDialog::Accepted) return;
  // Additions are recorded apart from names, so the caller can tell new entries from the ones it
  // gave.
  addedNames.push_back(entry.newName);
  names.push_back(entry.newName);
  RefillList();
}

void CEditListDlg::OnRename() {
  selectedIndex = SelectedRow(*list_);
  if (selectedIndex < 0) return;
  CRenameDlg entry(this);
  // The row is a place in the sorted lines, so the text is what leads back to the entry in names.
  entry.oldName = list_->item(selectedIndex)->text().toStdString();
  if (entry.exec() == QDialog::Accepted) {
    auto it = std::find_if(names.begin(), names.end(),
                           [&](const std::string& name) { return SameName(name, entry.oldName); });
    if (it != names.end()) {
      // oldNames and newNames run in parallel, one pair for each rename. Renaming A to B and then
      // B to C gives (A, B) and (B, C), so the pairs must be applied in order. The old name is
      // saved before it is overwritten.
      oldNames.push_back(*it);
      newNames.push_back(entry.newName);
      *it = entry.newName;
    }
  }
  RefillList();
}

void CEditListDlg::accept() {
  // This is a row of the sorted list box or -1, not an index into names.
  selectedIndex = SelectedRow(*list_);
  QDialog::accept();
}

CAddNameDlg::CAddNameDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Add");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  edit_ = AddEdit(*this, *grid, 0, "New Name", kNameEdit);
  AddOkCancel(*this, *layout);
}

int CAddNameDlg::exec() {
  edit_->setText(ListText(newName));
  return QDialog::exec();
}

void CAddNameDlg::accept() {
  newName = edit_->text().toStdString();
  QDialog::accept();
}

CRenameDlg::CRenameDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Rename");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  oldEdit_ = AddEdit(*this, *grid, 0, "Old Name", kOldNameEdit);
  oldEdit_->setReadOnly(true);
  oldEdit_->setMaxLength(kFieldLength);
  newEdit_ = AddEdit(*this, *grid, 1, "New Name", kNewNameEdit);
  newEdit_->setMaxLength(kFieldLength);
  AddOkCancel(*this, *layout);
}

int CRenameDlg::exec() {
  oldEdit_->setText(ListText(oldName));
  newEdit_->setText(ListText(newName));
  // The old name comes first in the form, so focus is moved to the field that can be typed in.
  newEdit_->setFocus();
  return QDialog::exec();
}

void CRenameDlg::accept() {
  oldName = oldEdit_->text().toStdString();
  newName = newEdit_->text().toStdString();
  QDialog::accept();
}

CEditDigitalLibrariesDlg::CEditDigitalLibrariesDlg(QWidget* parent) : QDialog(parent) {
  QPushButton* rename = nullptr;
  QPushButton* add = nullptr;
  list_ = BuildEditListForm(*this, rename, add);
  connect(rename, &QPushButton::clicked, this, &CEditDigitalLibrariesDlg::OnRename);
  connect(add, &QPushButton::clicked, this, &CEditDigitalLibrariesDlg::OnAdd);
}

void CEditDigitalLibrariesDlg::showEvent(QShowEvent* event) {
  if (!initialised_) OnInitDialog();
  QDialog::showEvent(event);
}

void CEditDigitalLibrariesDlg::OnInitDialog() {
  initialised_ = true;
  RefillList();
}

void CEditDigitalLibrariesDlg::RefillList() {
  std::vector<std::string> shown;
  // A library with an empty name gets no line but stays in libraries.
  for (const skemora::CDigitalLibrary& library : libraries) shown.push_back(library.name);
  FillSorted(*list_, shown);
}

void CEditDigitalLibrariesDlg::OnAdd() {
  CEditLibraryDlg entry(this);
  if (entry.exec() != QDialog::Accepted) return;
  // Changes go straight into libraries; unlike CEditListDlg, nothing records additions or renames
  // apart.
  libraries.emplace_back(entry.name, entry.type);
  RefillList();
}

void CEditDigitalLibrariesDlg::OnRename() {
  selectedIndex = SelectedRow(*list_);
  if (selectedIndex < 0) return;
  const std::string line = list_->item(selectedIndex)->text().toStdString();
  // Run once to prefill the form and again after it closes. Both searches use the line picked, not
  // entry.name, which the user may have changed by then. The match ignores case and takes the
  // first library that fits.
  auto first = [&] {
    return std::find_if(libraries.begin(), libraries.end(),
                        [&](const skemora::CDigitalLibrary& l) { return SameName(l.name, line); });
  };
  CEditLibraryDlg entry(this);
  if (auto it = first(); it != libraries.end()) {
    entry.name = it->name;
    entry.type = it->type;
  }
  if (entry.exec() == QDialog::Accepted) {
    if (auto it = first(); it != libraries.end()) {
      it->name = entry.name;
      it->type = entry.type;
    }
  }
  RefillList();
}

void CEditDigitalLibrariesDlg::accept() {
  selectedIndex = SelectedRow(*list_);
  QDialog::accept();
}

CEditLibraryDlg::CEditLibraryDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Edit Library");
  auto* layout = new QVBoxLayout(this);
  auto* nameLabel = new QLabel("Digital Library Name", this);
  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName(QString::number(kNameEdit));
  nameLabel->setBuddy(nameEdit_);
  auto* typeLabel = new QLabel("Digital Library Type (TTL or CMOS)", this);
  typeEdit_ = new QLineEdit(this);
  typeEdit_->setObjectName(QString::number(kTypeEdit));
  typeLabel->setBuddy(typeEdit_);
  for (QWidget* w : {static_cast<QWidget*>(nameLabel), static_cast<QWidget*>(nameEdit_),
                     static_cast<QWidget*>(typeLabel), static_cast<QWidget*>(typeEdit_)})
    layout->addWidget(w);
  AddOkCancel(*this, *layout);
}

int CEditLibraryDlg::exec() {
  nameEdit_->setText(ListText(name));
  typeEdit_->setText(ListText(type));
  return QDialog::exec();
}

void CEditLibraryDlg::accept() {
  name = nameEdit_->text().toStdString();
  type = typeEdit_->text().toStdString();
  QDialog::accept();
}

}  // namespace kettrin
