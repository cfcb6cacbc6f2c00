/*
 * Shows the package names of the parts database in a sorted list and hands the chosen one back in
 * packageName. The caller sets language and packageName before exec(), which fills the list and
 * then runs the dialog; accept() stores the choice.
 */
#include "skemora/CSelectPackageDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "skemora/PartsDatabase.h"

namespace skemora {

CSelectPackageDlg::CSelectPackageDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Select Package");
  auto* layout = new QVBoxLayout(this);
  auto* header = new QGridLayout();
  header->addWidget(new QLabel("PCB language", this), 0, 0);
  label_ = new QLabel("Static", this);
  label_->setObjectName(QString::number(kLanguageLabel));
  header->addWidget(label_, 0, 1);
  layout->addLayout(header);
  list_ = new QListWidget(this);
  list_->setObjectName(QString::number(kPackageList));
  list_->setSortingEnabled(true);
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &CSelectPackageDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CSelectPackageDlg::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &CSelectPackageDlg::accept);
  layout->addWidget(buttons);
}

void CSelectPackageDlg::OnInitDialog() {
  label_->setText(QString::fromStdString(language));
  CPartsDatabase& pdb = CPartsDatabase::Current();
  // Building is put off until the list is found empty, so a later opening can reuse it.
  if (pdb.GetPackageList().empty()) pdb.BuildPackageList();
  list_->clear();
  for (const std::string& name : pdb.GetPackageList()) list_->addItem(QString::fromStdString(name));
  const auto found = list_->findItems(QString::fromStdString(packageName), Qt::MatchExactly);
  // An empty or unknown packageName preselects nothing.
  if (!packageName.empty() && !found.isEmpty()) list_->setCurrentItem(found.front());
}

// OK and a double click both end here. Without a selected row packageName becomes empty; Cancel
// goes through reject() and leaves it as the caller set it.
void CSelectPackageDlg::accept() {
  const QListWidgetItem* item = list_->currentItem();
  packageName = item && item->isSelected() ? item->text().toStdString() : std::string();
  QDialog::accept();
}

int CSelectPackageDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

}  // namespace skemora
