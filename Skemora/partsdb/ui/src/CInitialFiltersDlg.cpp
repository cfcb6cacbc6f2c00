/*
 * Runs the filter dialog: exec() fills the combo boxes and shows the four texts, accept() copies
 * the controls back into filters, and RunSetInitialFilter wraps both around a copy of the caller's
 * values. Names come from the record sets of the chosen connection, which are opened for the walk
 * and closed again afterwards. The caller has to set filters and database before exec(), since
 * that is when they are read.
 */
#include "skemora/CInitialFiltersDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/DbValue.h"
#include "skemora/PartsDatabase.h"

namespace skemora {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QComboBox* MakeCombo(QWidget* parent, int id) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(true);  // a drop-down: typed texts are allowed
  // Otherwise pressing Enter on a typed text would add it to the list as if it were a name from
  // the database.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setObjectName(QString::number(id));
  return combo;
}

// Every non-empty text of a column, walked from the set's first row.
template <typename Set, typename Get>
void AddNames(Set* set, Get get, QComboBox* combo) {
  if (!set) return;
  try {
    // The set belongs to the connection and may still be open with another user's filter or sort;
    // it is closed and reset first so that the walk sees the whole table.
    set->CloseIfOpen();
    set->m_filter = {};
    set->m_sort.clear();
    set->Open();
    for (; !set->IsEOF(); set->MoveNext()) {
      const std::string& name = get(*set);
      if (!name.empty()) combo->addItem(Q(name));
    }
    set->CloseIfOpen();
  } catch (const platform::db::DbError&) {
    set->CloseIfOpen();  // an unreadable table leaves its list empty
  }
  // Must happen before ShowFilter, whose first match depends on the order of the entries.
  combo->model()->sort(0);  // sorted combo boxes
}

// The first entry that begins with the text, ignoring case, else the text itself. An empty
// text filters nothing and stays empty rather than becoming the first name.
void ShowFilter(QComboBox* combo, const std::string& text) {
  const QString filter = Q(text);
  // With the entries Amplifiers and Sources, "amp" selects index 0, while "qq" runs through the
  // loop and is shown as typed.
  for (int i = 0; !filter.isEmpty() && i < combo->count(); ++i) {
    if (combo->itemText(i).startsWith(filter, Qt::CaseInsensitive)) {
      combo->setCurrentIndex(i);
      return;
    }
  }
  // Qt makes the first item added to an empty combo box current, so that choice is dropped here.
  // Doing so also blanks the edit line, which is why the text is set afterwards.
  combo->setCurrentIndex(-1);
  combo->setEditText(filter);
}

}  // namespace

CInitialFiltersDlg::CInitialFiltersDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Filters");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Initial filters for device browser", this));
  auto* form = new QFormLayout();
  partName_ = new QLineEdit(this);
  partName_->setObjectName(QString::number(kPartNameEdit));
  category_ = MakeCombo(this, kCategoryCombo);
  keyword_ = new QLineEdit(this);
  keyword_->setObjectName(QString::number(kKeywordEdit));
  manufacturer_ = MakeCombo(this, kManufacturerCombo);
  form->addRow("Part Name", partName_);
  form->addRow("Functional Category", category_);
  form->addRow("Keyword", keyword_);
  form->addRow("Manufacturer", manufacturer_);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &CInitialFiltersDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CInitialFiltersDlg::reject);
  layout->addWidget(buttons);
}

void CInitialFiltersDlg::OnInitDialog() {
  // Emptied first, so that running the same dialog again does not list the names twice.
  manufacturer_->clear();
  category_->clear();
  CPartsDatabase& pdb = database ? *database : CPartsDatabase::Current();
  // Without a connection the lists stay empty, but the texts below are still shown and can be
  // edited.
  if (pdb.IsConnected()) {
    AddNames(
        pdb.GetManufacturerSet(),
        [](const CManufacturerSet& s) -> const std::string& { return s.m_Manufacturer; },
        manufacturer_);
    AddNames(
        pdb.GetCategoryNameSet(),
        [](const CCategoryName& s) -> const std::string& { return s.m_name; }, category_);
  }
  partName_->setText(Q(filters.partName));
  ShowFilter(category_, filters.category);
  keyword_->setText(Q(filters.keyword));
  ShowFilter(manufacturer_, filters.manufacturer);
}

// Stores what the combo boxes show, not what was passed in: a category given as "amp" and shown as
// "Amplifiers" comes back as "Amplifiers" even if the user touched nothing.
void CInitialFiltersDlg::accept() {
  filters.partName = partName_->text().toStdString();
  filters.category = category_->currentText().toStdString();
  filters.keyword = keyword_->text().toStdString();
  filters.manufacturer = manufacturer_->currentText().toStdString();
  QDialog::accept();
}

int CInitialFiltersDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

bool RunSetInitialFilter(InitialFilters& filters, QWidget* parent) {
  CInitialFiltersDlg dlg(parent);
  dlg.filters = filters;
  // Cancel leaves through here before the caller's filters are written.
  if (dlg.exec() != QDialog::Accepted) return false;
  filters = dlg.filters;
  return true;
}

}  // namespace skemora
