/*
 * Asks for a zoom factor in a small modal dialog with one line of text. Ask builds the dialog
 * around the caller's string, runs it and copies the entry back only on acceptance, so a cancel
 * changes nothing. The entry is returned as typed, with no check that it is a number.
 */
#include "skemora/ZoomFactorDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace skemora {

ZoomFactorDialog::ZoomFactorDialog(QWidget* parent, const std::string& text)
    : QDialog(parent), edit_(new QLineEdit(QString::fromStdString(text), this)) {
  setWindowTitle("Zoom Factor");
  setObjectName("ZoomFactorDialog");
  edit_->setObjectName("zoomFactor");
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("Zoom Factor", this), 0, 0);
  layout->addWidget(edit_, 0, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons, 1, 0, 1, 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::string ZoomFactorDialog::Text() const { return edit_->text().toStdString(); }

void ZoomFactorDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Focus and selection are set at each show, so typing replaces the preset text.
  edit_->setFocus();
  edit_->selectAll();
}

bool ZoomFactorDialog::Ask(QWidget* parent, std::string& text) {
  ZoomFactorDialog dialog(parent, text);
  if (dialog.exec() != QDialog::Accepted) return false;
  text = dialog.Text();
  return true;
}

}  // namespace skemora
