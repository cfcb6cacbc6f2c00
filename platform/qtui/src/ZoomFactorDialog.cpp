/*
 * Asks for a zoom factor as text and, when the options say so, checks it on OK. The button box is
 * connected to QDialog::accept, which is virtual, so the click lands in the override here; that
 * either shows a refusal and returns, or lets QDialog close the dialog. Ask() runs a dialog
 * without the check.
 */
#include "platform/ZoomFactorDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/Messages.h"

namespace platform {

ZoomFactorDialog::ZoomFactorDialog(QWidget* parent, const std::string& text)
    : ZoomFactorDialog(parent, text, Options{}) {}

ZoomFactorDialog::ZoomFactorDialog(QWidget* parent, const std::string& text, Options options)
    : QDialog(parent), edit_(new QLineEdit(QString::fromStdString(text), this)), options_(std::move(options)) {
  setWindowTitle("Zoom Factor");
  setObjectName("ZoomFactorDialog");
  edit_->setObjectName("zoomFactor");
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("Zoom Factor", this), 0, 0);
  layout->addWidget(edit_, 0, 1);
  int row = 1;
  // A note takes row 1 across both columns and moves the buttons to row 2; without one they sit in
  // row 1.
  if (!options_.note.empty()) layout->addWidget(new QLabel(QString::fromStdString(options_.note), this), row++, 0, 1, 2);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons_, row, 0, 1, 2);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::string ZoomFactorDialog::Text() const { return edit_->text().toStdString(); }

std::string NumberBetweenMessage(double maximum) {
  return "Please enter a number between 0 and " + QString::number(maximum, 'g', 15).toStdString() + ".";
}

void ZoomFactorDialog::accept() {
  if (options_.checkPositive) {
    bool isNumber = false;
    const double factor = edit_->text().trimmed().toDouble(&isNumber);
    // The limit counts only with checkPositive on and a maximum above 0: for 100, a factor of 100
    // passes and 100.5 is refused.
    const bool tooLarge = isNumber && options_.maximum > 0 && factor > options_.maximum;
    if (!isNumber || factor <= 0 || tooLarge) {
      // The failed conversion is tested first, because it leaves factor at 0 and would otherwise
      // be reported as not positive.
      const std::string message =
          !isNumber ? kEnterNumber : tooLarge ? NumberBetweenMessage(options_.maximum) : kZoomNotPositive;
      ShowMessage(message, "Zoom Factor", Buttons::Ok, Icon::Warning);
      edit_->setFocus();
      edit_->selectAll();
      return;
    }
  }
  QDialog::accept();
}

void ZoomFactorDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  edit_->setFocus();
  edit_->selectAll();
}

bool ZoomFactorDialog::Ask(QWidget* parent, std::string& text) {
  ZoomFactorDialog dialog(parent, text);
  // After Cancel the caller's text stays untouched.
  if (dialog.exec() != QDialog::Accepted) return false;
  text = dialog.Text();
  return true;
}

}  // namespace platform
