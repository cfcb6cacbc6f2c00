/*
 * Shows a meter's title for editing beside its operating point value, and copies the title back to
 * the record only when the dialog is accepted.
 */
#include "skemora/MeterDialogWidgets.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "DialogParts.h"

namespace skemora {

CMeterPropertiesDlg::CMeterPropertiesDlg(const MeterPropertiesEdit& edit, QWidget* parent)
    : CPropertiesDialog(parent) {
  setWindowTitle("Meter  Properties");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  title_ = new QLineEdit(QString::fromStdString(edit.title));
  title_->setObjectName("title");
  // The limit also cuts a longer title already in the field, so 35 characters are shown as the
  // first 30.
  title_->setMaxLength(30);
  form->addRow("Title", title_);
  value_ = new QLineEdit(QString::fromStdString(edit.operatingPointValue));
  value_->setObjectName("operatingPointValue");
  value_->setReadOnly(true);
  form->addRow("Operating Point Value", value_);
  buttons_ = dialog_parts::AddOkCancel(this, layout);
}

// The operating point value is read-only in the dialog, so only the title is written back.
void CMeterPropertiesDlg::Apply(MeterPropertiesEdit& edit) const {
  edit.title = title_->text().toStdString();
}

bool QtMeterDialogs::EditMeterProperties(MeterPropertiesEdit& edit) {
  CMeterPropertiesDlg dialog(edit, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.Apply(edit);
  return true;
}

}  // namespace skemora
