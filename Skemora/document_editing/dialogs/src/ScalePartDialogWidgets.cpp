/*
 * Asks for a part's scale factor in a modal dialog that closes with OK only once the text is a
 * number in range. OK runs the overridden accept(), which either stores the number in factor_ and
 * closes, or shows a message and stays open. AskScaleFactor then reads the stored factor, or gives
 * nullopt on cancel.
 */
#include "skemora/ScalePartDialogWidgets.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/Messages.h"

namespace skemora {

namespace {

constexpr const char* kRangeMessage = "Enter a scale factor from 0.1 to 10.";

}  // namespace

ScalePartDialog::ScalePartDialog(double factor, QWidget* parent)
    : QDialog(parent), factor_(factor) {
  setWindowTitle("Scale Part");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  edit_ = new QLineEdit(QString::number(factor, 'g', 7), this);
  edit_->setObjectName("scaleFactor");
  form->addRow("Scale Factor", edit_);
  layout->addLayout(form);
  auto* note = new QLabel("Scale factor of 1 maintains same size", this);
  note->setObjectName("scaleNote");
  layout->addWidget(note);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons_);
  edit_->setFocus();
  edit_->selectAll();
}

void ScalePartDialog::accept() {
  bool number = false;
  const double typed = edit_->text().trimmed().toDouble(&number);
  const auto single = static_cast<float>(typed);
  // Both sides are narrowed to float, so a text within float rounding of a bound counts as the
  // bound: 10.0000001 passes, 10.01 does not. The negated form also refuses NaN, for which every
  // comparison is false.
  if (!number || !(single >= static_cast<float>(kSmallestScaleFactor) &&
                   single <= static_cast<float>(kLargestScaleFactor))) {
    platform::ShowMessage(kRangeMessage, "Scale Part");
    edit_->setFocus();
    edit_->selectAll();
    return;
  }
  factor_ = typed;
  QDialog::accept();
}

std::optional<double> QtScalePartDialogs::AskScaleFactor(double initial) {
  ScalePartDialog box(initial, parent_);
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.Factor();
}

}  // namespace skemora
