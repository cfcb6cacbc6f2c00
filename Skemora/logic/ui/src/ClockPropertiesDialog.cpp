/*
 * Edits a clock's name, period and pulse width as plain texts, with an optional subcircuit port
 * flag. The dialog works on its own copy of the form, and EditClock writes the result to the
 * caller's form only after OK.
 */
#include "skemora/ClockPropertiesDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "skemora/LogicDialogWidgets.h"

namespace skemora {

namespace {

QLineEdit* AddRow(QGridLayout& layout, int row, const char* label, const std::string& text,
                  const char* id) {
  auto* caption = new QLabel(label);
  auto* edit = new QLineEdit(QString::fromStdString(text));
  edit->setObjectName(id);
  // The buddy link lets the caption's & letter move the focus to this edit, as Alt+U does for
  // "P&ulse Width".
  caption->setBuddy(edit);
  layout.addWidget(caption, row, 0);
  layout.addWidget(edit, row, 1);
  return edit;
}

}  // namespace

CClockPropertiesDlg::CClockPropertiesDlg(const ClockForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
  setWindowTitle("Clock Properties");
  setObjectName("dialog3051");
  auto* layout = new QGridLayout(this);
  name_ = AddRow(*layout, 0, "&Name", form.name, "edit2286");
  period_ = AddRow(*layout, 1, "&Period", form.period, "edit2665");
  pulseWidth_ = AddRow(*layout, 2, "P&ulse Width", form.pulseWidth, "edit2666");
  subcircuit_ = new QCheckBox("Use As Subcircuit Port");
  subcircuit_->setObjectName("check2802");
  subcircuit_->setChecked(form.subcircuitPort);
  subcircuit_->setVisible(form.offerSubcircuitPort);
  layout->addWidget(subcircuit_, 3, 0, 1, 2);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons_, 4, 0, 1, 2);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  name_->selectAll();
  name_->setFocus();
}

// Starts from the form as given, so whatever has no control here comes back unchanged. The port
// flag is read from its box only when it was offered; otherwise the hidden box is ignored.
ClockForm CClockPropertiesDlg::Form() const {
  ClockForm out = form_;
  out.name = name_->text().toStdString();
  out.period = period_->text().toStdString();
  out.pulseWidth = pulseWidth_->text().toStdString();
  if (form_.offerSubcircuitPort) out.subcircuitPort = subcircuit_->isChecked();
  return out;
}

bool QtLogicDialogs::EditClock(ClockForm& form) {
  CClockPropertiesDlg dialog(form, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  form = dialog.Form();
  return true;
}

}  // namespace skemora
