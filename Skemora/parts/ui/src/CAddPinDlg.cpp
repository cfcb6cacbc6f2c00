#include "skemora/CAddPinDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace skemora {

CAddPinDlg::CAddPinDlg(const std::vector<std::string>& groups, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Add Pin");
  auto* layout = new QVBoxLayout(this);
  auto* note = new QLabel(
      "This dialog is used to add pins that aren't in the symbol or the model.  E.g. Power pins.",
      this);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* grid = new QGridLayout();
  grid->addWidget(new QLabel("Pin Name", this), 0, 0);
  name_ = new QLineEdit(this);
  name_->setObjectName(QString::number(kPinNameEdit));
  grid->addWidget(name_, 0, 1);
  grid->addWidget(new QLabel("Pin Type", this), 1, 0);
  type_ = new QComboBox(this);
  type_->setObjectName(QString::number(kPinTypeList));
  type_->addItems({"Passive", "Power (+)", "Power (-)", "Input", "Output", "Input/Output",
                   "Tri-State Output", "High Impedance Output", "Open Collector Output", "Vcc",
                   "Vdd", "Ground"});
  grid->addWidget(type_, 1, 1);
  grid->addWidget(new QLabel("Group", this), 2, 0);
  group_ = new QComboBox(this);
  group_->setObjectName(QString::number(kGroupList));
  group_->addItem("COM");
  for (const std::string& g : groups) group_->addItem(QString::fromStdString(g));
  grid->addWidget(group_, 2, 1);
  grid->addWidget(new QLabel("Package Pin #", this), 3, 0);
  packagePin_ = new QLineEdit(this);
  packagePin_->setObjectName(QString::number(kPackagePinEdit));
  grid->addWidget(packagePin_, 3, 1);
  layout->addLayout(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::string CAddPinDlg::PinName() const { return name_->text().toStdString(); }
std::string CAddPinDlg::PinType() const { return type_->currentText().toStdString(); }
std::string CAddPinDlg::Group() const { return group_->currentText().toStdString(); }
std::string CAddPinDlg::PackagePin() const { return packagePin_->text().toStdString(); }

}  // namespace skemora
