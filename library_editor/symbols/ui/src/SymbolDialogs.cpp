/*
 * Connects the symbol objects' property editing to real dialogs by storing two callbacks in the
 * shared glyfedx module state, and offers a separate editor for subcircuit text. The caller's
 * string is copied into a modal dialog and written back only on OK, so Cancel leaves it as it was.
 */
#include "kettrin/SymbolDialogs.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>

#include "glyfedx/Module.h"
#include "glyfedx/SmallDialogs.h"
#include "kettrin/SymbolTextsAndPins.h"
#include "platform/EditTextFieldDlg.h"
#include "skemora/EditSubcktTextDlg.h"

namespace kettrin {

void InstallSymbolDialogs(QWidget* parent) {
  // The callbacks outlive this call, so they hold a QPointer: once the parent is destroyed it
  // reads null and the dialogs open without a parent.
  const QPointer<QWidget> owner(parent);
  glyfedx::ModuleState& module = glyfedx::Module();
  module.editTextField = [owner](std::string& text) {
    platform::CEditTextFieldDlg dialog(owner.data());
    dialog.SetCaption(kEditTextCaption);
    dialog.SetText(QString::fromStdString(text));
    if (dialog.exec() != QDialog::Accepted) return false;
    text = dialog.Text().toStdString();
    return true;
  };
  module.editPinName = [owner](std::string& name) {
    glyfedx::CPinNameDlg dialog(owner.data());
    dialog.m_strPinName = name;
    if (dialog.exec() != QDialog::Accepted) return false;
    name = dialog.m_strPinName;
    return true;
  };
  InstallLibraryTextLook();
}

bool EditSubcircuitText(QWidget* parent, std::string& text) {
  skemora::SubcktTextEdit edit;
  edit.text = text;
  skemora::CEditSubcktTextDlg dialog(edit, parent);
  dialog.setWindowTitle(kEditSubcircuitTextCaption);
  // The model's text alone: a library model has no part whose title it could edit.
  if (auto* form = dialog.PartTitleEdit()->parentWidget()->findChild<QFormLayout*>()) {
    // The label is a widget of its own and would stay visible if the field alone were hidden.
    if (QWidget* label = form->labelForField(dialog.PartTitleEdit())) label->setVisible(false);
  }
  dialog.PartTitleEdit()->setVisible(false);
  if (dialog.exec() != QDialog::Accepted) return false;
  text = edit.text;
  return true;
}

}  // namespace kettrin
