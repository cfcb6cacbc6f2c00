/*
 * Ties a control to its window through a guarded pointer, and shows a property page in a modal
 * dialog that borrows the page for the length of the call.
 */
#include "platform/automation/WidgetControl.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform::automation {

// The QPointer turns null when a parent window deletes the widget first, so the widget is not
// deleted twice.
WidgetControl::~WidgetControl() { delete widget_.data(); }

void WidgetControl::SetWidget(QWidget* window) {
  // Setting the window already held must not delete it.
  if (widget_ == window) return;
  delete widget_.data();
  widget_ = window;
}

bool RunPropertyPage(QWidget* parent, const std::string& typeName, QWidget* page,
                     const std::function<bool()>& apply) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QString::fromStdString(typeName + " Properties"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(page);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                       QDialogButtonBox::Apply);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    // Without an apply function OK just closes the dialog.
    if (!apply || apply()) dialog.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, &dialog, [&] {
    if (apply) apply();
  });
  const bool ok = dialog.exec() == QDialog::Accepted;
  // The page's window belongs to the page, not to the dialog.
  layout->removeWidget(page);
  // The layout made the page a child of the dialog, whose destructor would otherwise delete it.
  page->setParent(nullptr);
  return ok;
}

}  // namespace platform::automation
