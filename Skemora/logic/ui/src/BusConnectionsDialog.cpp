/*
 * Shows one line edit for each group text of a bus form plus an auto-distribute check box, all
 * working on copies of the caller's values. The constructor fills the controls, accept checks the
 * texts, and Form builds a fresh form from them in the same order, so edit i stands for
 * groupTexts[i].
 */
#include "skemora/BusConnectionsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/Messages.h"

namespace skemora {

CBusConnectionsDlg::CBusConnectionsDlg(const BusConnectionsForm& form, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle("Bus Connections");
  setObjectName("busConnections");
  auto* layout = new QGridLayout(this);
  int row = 0;
  for (std::size_t i = 0; i < form.groupTexts.size(); ++i, ++row) {
    auto* label = new QLabel(QString("Pin %1").arg(i + 1));
    auto* edit = new QLineEdit(QString::fromStdString(form.groupTexts[i]));
    edit->setObjectName(QString("pin%1").arg(i + 1));
    label->setBuddy(edit);
    layout->addWidget(label, row, 0);
    layout->addWidget(edit, row, 1);
    edits_.push_back(edit);
  }
  auto* examples = new QLabel(
      "E.g. 0, 1 for wires 0 and 1. \nE.g. 2:4 for wires 2 through 4. \n"
      "E.g. 0:3,8:11 for wires 0,1,2,3,8,9,10,11");
  examples->setObjectName("examples");
  layout->addWidget(examples, row++, 0, 1, 2);
  autoDistribute_ = new QCheckBox("Auto Distribute");
  autoDistribute_->setObjectName("autoDistribute");
  autoDistribute_->setChecked(form.autoDistribute);
  layout->addWidget(autoDistribute_, row++, 0, 1, 2);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons_, row, 0, 1, 2);
  // accept is virtual, so the pointer to QDialog::accept still runs the check in the override
  // below.
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  if (!edits_.empty()) edits_.front()->setFocus();
}

BusConnectionsForm CBusConnectionsDlg::Form() const {
  BusConnectionsForm form;
  for (const QLineEdit* edit : edits_) form.groupTexts.push_back(edit->text().toStdString());
  form.autoDistribute = autoDistribute_->isChecked();
  return form;
}

// With auto distribution on, the texts are not parsed and cannot hold up OK. Otherwise the first
// text that ParseGroupText refuses is reported and selected, and the early return keeps the form
// open.
void CBusConnectionsDlg::accept() {
  if (!autoDistribute_->isChecked()) {
    for (std::size_t i = 0; i < edits_.size(); ++i) {
      const std::string text = edits_[i]->text().toStdString();
      if (TBus::ParseGroupText(text)) continue;
      // Pins are counted from 1 as on the labels, so edits_[0] is reported as pin 1.
      platform::Alert(TBus::InvalidGroupTextMessage(static_cast<int>(i) + 1, text));
      edits_[i]->setFocus();
      edits_[i]->selectAll();
      return;
    }
  }
  QDialog::accept();
}

}  // namespace skemora
