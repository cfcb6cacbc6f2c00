/*
 * Holds the Pin Name and Symbol Title dialogs and connects the property dialogs to the rest of the
 * program. InstallPropertyDialogs() stores handlers in the shared Module() and DocumentDialogs()
 * objects, so callers there need no dialog class. A handler copies its argument into a dialog on
 * the stack, runs it, and copies the result back only after Accepted. On Cancel it returns false
 * and the argument keeps its old content.
 */
#include "glyfedx/SmallDialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "glyfedx/CGlyfedDoc.h"
#include "glyfedx/CPin.h"
#include "glyfedx/ConditionDialogs.h"
#include "glyfedx/Module.h"
#include "glyfedx/SelectSymbolDialog.h"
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

// The visibility and colours both condition dialogs show, into the dialog and back.
template <class Dialog>
void ShowLook(Dialog& d, const ConditionValues& v) {
  // The two dialogs have these members under the same names, so one template serves both.
  // TakeLook() mirrors it; a new member has to go into both functions, or edits to it are lost.
  d.m_bVisibleTrue = v.visibleTrue;
  d.m_bVisibleFalse = v.visibleFalse;
  d.m_crTrueBorder = v.trueBorder;
  d.m_crFalseBorder = v.falseBorder;
  d.m_crTrueFill = v.trueFill;
  d.m_crFalseFill = v.falseFill;
}
template <class Dialog>
void TakeLook(const Dialog& d, ConditionValues& v) {
  v.visibleTrue = d.m_bVisibleTrue;
  v.visibleFalse = d.m_bVisibleFalse;
  v.trueBorder = d.m_crTrueBorder;
  v.falseBorder = d.m_crFalseBorder;
  v.trueFill = d.m_crTrueFill;
  v.falseFill = d.m_crFalseFill;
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
  // The limit must be raised before setText(), which would cut a longer title. A title of 30
  // characters gets a limit of 30 and shows whole, while one of 3 keeps kMaxTitle. Setting it on
  // each call also undoes an earlier, higher limit.
  edit_->setMaxLength(std::max<int>(kMaxTitle, static_cast<int>(title.size())));
  edit_->setText(title);
  const int result = QDialog::exec();
  if (result == QDialog::Accepted) m_strTitle = edit_->text().toStdString();
  return result;
}

// Needed because exec() may have raised the field's own limit. The refused text stays in the field
// for the user to shorten.
void CSymbolTitleDlg::accept() {
  if (edit_->text().size() > kMaxTitle) {
    platform::ShowMessage("Please enter no more than 25 characters.", "Symbol Title", platform::Buttons::Ok,
                          platform::Icon::Warning);
    edit_->setFocus();
    return;
  }
  QDialog::accept();
}

// True means OK was pressed, not that the name differs. The name is assigned directly and the
// document is not marked modified here; an empty name is accepted as well.
bool EditPinName(QWidget* parent, CPin& pin) {
  CPinNameDlg dialog(parent);
  dialog.m_strPinName = pin.m_strName;
  if (dialog.exec() != QDialog::Accepted) return false;
  pin.m_strName = dialog.m_strPinName;
  return true;
}

void InstallPropertyDialogs(QWidget* parent) {
  // The handlers can outlive the widget. QPointer turns null when it is destroyed, and the dialog
  // then opens without a parent instead of using a dangling pointer.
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

  DocumentDialogSet& document = DocumentDialogs();
  document.symbolTitle = [owner](std::string& title) {
    CSymbolTitleDlg dialog(owner.data());
    dialog.m_strTitle = title;
    if (dialog.exec() != QDialog::Accepted) return false;
    title = dialog.m_strTitle;
    return true;
  };
  document.selectSymbol = [owner](const common::LogFont* font, SymbolChoice& choice) {
    CSymbolFilterDlg dialog(font, owner.data());
    if (dialog.exec() != QDialog::Accepted) return false;
    // Nothing from the choice is shown in the dialog; it is only filled here, after OK.
    choice.name = dialog.m_strSymbolName;
    choice.symbolTemplate = dialog.m_pPreviewSymbol;
    return true;
  };
  document.condition = [owner](ConditionValues& v) {
    CConditionDlg dialog(owner.data());
    dialog.m_strCondition = v.condition;
    dialog.m_nValue = v.value;
    dialog.m_strPinName = v.name;
    ShowLook(dialog, v);
    if (dialog.exec() != QDialog::Accepted) return false;
    v.condition = dialog.m_strCondition;
    v.value = dialog.m_nValue;
    v.name = dialog.m_strPinName;
    TakeLook(dialog, v);
    return true;
  };
  document.stateCondition = [owner](ConditionValues& v) {
    CStateConditionDlg dialog(owner.data());
    dialog.m_strStateParam = v.name;
    ShowLook(dialog, v);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The dialog has no condition or value field, so v.condition and v.value keep what they held.
    v.name = dialog.m_strStateParam;
    TakeLook(dialog, v);
    return true;
  };
  document.operation = [owner](OperationValues& v) {
    COperationDlg dialog(owner.data());
    dialog.m_strOperation = v.operation;
    dialog.m_nValue = v.value;
    dialog.m_strPinName = v.name;
    if (dialog.exec() != QDialog::Accepted) return false;
    // The braces fill the members by position: operation, value, name.
    v = {dialog.m_strOperation, dialog.m_nValue, dialog.m_strPinName};
    return true;
  };
  document.stateOperation = [owner](OperationValues& v) {
    CStateOperationDlg dialog(owner.data());
    dialog.m_strOperation = v.operation;
    dialog.m_strStateParam = v.name;
    if (dialog.exec() != QDialog::Accepted) return false;
    // The value is not shown in this dialog, so the old one is passed through. The right side is
    // built completely before the assignment, which makes reading v here fine.
    v = {dialog.m_strOperation, v.value, dialog.m_strStateParam};
    return true;
  };
}

}  // namespace glyfedx
