#pragma once
// What the property dialogs build and run alike: push buttons that are no default button, the
// OK/Cancel boxes of the model dialogs and of the numbered forms, the "Part Title" row, the
// row of the "Set Tolerance..." button under a parameter list, and a dialog run on its edit.
// Main thread only.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace skemora::dialog_parts {

// Enter in an entry of the dialog does not press it.
inline QPushButton* Button(const char* text, const char* objectName) {
  auto* button = new QPushButton(text);
  button->setObjectName(objectName);
  button->setAutoDefault(false);
  return button;
}

// OK accepts and Cancel rejects the dialog; neither is a default button, so that Enter in the
// parameter list's entry commits the entry and leaves the dialog open.
inline QDialogButtonBox* ModelOkCancel(QDialog& dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  for (QAbstractButton* b : buttons->buttons())
    if (auto* push = qobject_cast<QPushButton*>(b)) push->setAutoDefault(false);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

// OK ("button1") accepts and Cancel ("button2") rejects the dialog: the box of the forms whose
// controls are named by kind and number.
inline QDialogButtonBox* NumberedOkCancel(QDialog& dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("button1");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("button2");
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

// The part's title in its entry ("partTitle") on the form's "Part Title" row.
inline QLineEdit* PartTitleRow(QFormLayout* form, const std::string& title) {
  auto* entry = new QLineEdit(QString::fromStdString(title));
  entry->setObjectName("partTitle");
  form->addRow("Part Title", entry);
  return entry;
}

// "Set Tolerance..." ("setTolerance") at the left of a row of its own at the layout's end.
inline QPushButton* ToleranceRow(QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  QPushButton* tolerance = Button("Set Tolerance...", "setTolerance");
  row->addWidget(tolerance);
  row->addStretch(1);
  layout->addLayout(row);
  return tolerance;
}

// The dialog over the parent (else the active window) on the edit; accepted, it hands its
// controls to the edit and the answer is true.
template <class Dialog, class Edit>
bool RunOnEdit(Edit& edit, QWidget* parent) {
  Dialog dialog(edit, parent ? parent : QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.Apply(edit);
  return true;
}

}  // namespace skemora::dialog_parts
