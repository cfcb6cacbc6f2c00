#pragma once
// What the two small range dialogs share: a captioned edit in a form layout and their two
// closing buttons.
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zantrax::testspanel {

inline QLineEdit* AddRangeEdit(QFormLayout* form, QWidget* parent, const char* name,
                               const char* caption) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  form->addRow(caption, edit);
  return edit;
}

// Ok (accepting) and Cancel (rejecting) under the layout.
inline void AddCloseButtons(QDialog* dialog, QLayout* below, QPushButton*& ok, QPushButton*& cancel,
                            const char* okName, const char* okCaption, const char* cancelName) {
  auto* buttons = new QDialogButtonBox(dialog);
  ok = buttons->addButton(okCaption, QDialogButtonBox::AcceptRole);
  ok->setObjectName(okName);
  cancel = buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  cancel->setObjectName(cancelName);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  below->addWidget(buttons);
}

}  // namespace zantrax::testspanel
