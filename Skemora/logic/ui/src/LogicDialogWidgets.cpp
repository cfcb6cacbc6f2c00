#include "skemora/LogicDialogWidgets.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "skemora/BusConnectionsDialog.h"

namespace skemora {

namespace {

// Dialog units to pixels by the dialog's font: a quarter of the average character width
// across, an eighth of the character height down.
QSize DialogUnits(const QWidget& widget, int across, int down) {
  const QFontMetrics metrics(widget.font());
  return {across * metrics.averageCharWidth() / 4, down * metrics.height() / 8};
}

}  // namespace

CPulseWidthDlg::CPulseWidthDlg(const std::string& text, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Edit Triggering Parameters");
  setObjectName("dialog3085");
  auto* layout = new QGridLayout(this);
  label_ = new QLabel("Actual Pulse Width");
  label_->setObjectName("label");
  layout->addWidget(label_, 0, 0, 1, 2);
  edit_ = new QLineEdit(QString::fromStdString(text));
  edit_->setObjectName("edit2541");
  label_->setBuddy(edit_);
  layout->addWidget(edit_, 1, 0);
  auto* hint = new QLabel("e.g. 25n");
  hint->setObjectName("hint");
  layout->addWidget(hint, 1, 1);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons_, 2, 0, 1, 2);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(DialogUnits(*this, 149, 76).expandedTo(sizeHint()));
  edit_->selectAll();
  edit_->setFocus();
}

std::string CPulseWidthDlg::Text() const { return edit_->text().toStdString(); }

std::optional<std::string> QtLogicDialogs::EditPulseWidth(const std::string& text) {
  CPulseWidthDlg dialog(text, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Text();
}

CModelNameDlg::CModelNameDlg(const std::string& name, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Model Name");
  setObjectName("dialog3066");
  auto* layout = new QGridLayout(this);
  label_ = new QLabel("Model Name (for database storage)");
  label_->setObjectName("label");
  layout->addWidget(label_, 0, 0);
  edit_ = new QLineEdit(QString::fromStdString(name));
  edit_->setObjectName("edit2200");
  label_->setBuddy(edit_);
  layout->addWidget(edit_, 1, 0);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons_, 2, 0);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(DialogUnits(*this, 183, 67).expandedTo(sizeHint()));
  edit_->selectAll();
  edit_->setFocus();
}

std::string CModelNameDlg::ModelName() const { return edit_->text().toStdString(); }

std::optional<std::string> QtLogicDialogs::AskModelName(const std::string& text) {
  CModelNameDlg dialog(text, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.ModelName();
}

std::optional<BusConnectionsForm> QtLogicDialogs::EditBusConnections(
    const BusConnectionsForm& form) {
  CBusConnectionsDlg dialog(form, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Form();
}

}  // namespace skemora
