#include "glyfedx/SmallDialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "glyfedx/CPin.h"
#include "glyfedx/Module.h"
#include "platform/EditTextFieldDlg.h"
#include "platform/Messages.h"

#include <algorithm>

namespace glyfedx {
namespace {

QDialogButtonBox* AddOkCancel(QDialog* dialog, QVBoxLayout* layout) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
  return buttons;
}

}  // namespace

CPinNameDlg::CPinNameDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Pin Name");
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel("Pin Name", this);
  edit_ = new QLineEdit(this);
  edit_->setObjectName("2029");
  label->setBuddy(edit_);
  layout->addWidget(label);
  layout->addWidget(edit_);
  buttons_ = AddOkCancel(this, layout);
}

int CPinNameDlg::exec() {
  edit_->setText(QString::fromStdString(m_strPinName));
  const int result = QDialog::exec();
  if (result == QDialog::Accepted) m_strPinName = edit_->text().toStdString();
  return result;
}

CSymbolTitleDlg::CSymbolTitleDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Symbol Title");
  auto* layout = new QVBoxLayout(this);
  edit_ = new QLineEdit(this);
  edit_->setObjectName("2286");
  edit_->setMaxLength(kMaxTitle);
  layout->addWidget(edit_);
  buttons_ = AddOkCancel(this, layout);
}

int CSymbolTitleDlg::exec() {
  const QString title = QString::fromStdString(m_strTitle);
  edit_->setMaxLength(std::max<int>(kMaxTitle, static_cast<int>(title.size())));
  edit_->setText(title);
  const int result = QDialog::exec();
  if (result == QDialog::Accepted) m_strTitle = edit_->text().toStdString();
  return result;
}

void CSymbolTitleDlg::accept() {
  if (edit_->text().size() > kMaxTitle) {
    platform::ShowMessage("Please enter no more than 25 characters.", "Symbol Title", platform::Buttons::Ok,
                          platform::Icon::Warning);
    edit_->setFocus();
    return;
  }
  QDialog::accept();
}

bool EditPinName(QWidget* parent, CPin& pin) {
  CPinNameDlg dialog(parent);
  dialog.m_strPinName = pin.m_strName;
  if (dialog.exec() != QDialog::Accepted) return false;
  pin.m_strName = dialog.m_strPinName;
  return true;
}

void InstallPropertyDialogs(QWidget* parent) {
  const QPointer<QWidget> owner(parent);
  ModuleState& module = Module();
  module.editPinName = [owner](std::string& name) {
    CPinNameDlg dialog(owner.data());
    dialog.m_strPinName = name;
    if (dialog.exec() != QDialog::Accepted) return false;
    name = dialog.m_strPinName;
    return true;
  };
  // Texts of any length open; the old systems' limit of 32K is not shown.
  module.editTextField = [owner](std::string& text) {
    platform::CEditTextFieldDlg dialog(owner.data());
    dialog.SetText(QString::fromStdString(text));
    if (dialog.exec() != QDialog::Accepted) return false;
    text = dialog.Text().toStdString();
    return true;
  };
}

}  // namespace glyfedx
