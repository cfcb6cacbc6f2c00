/*
 * Builds a plain-text editor above OK and Cancel; both forms share the protected constructor and
 * differ in size and object name. The text lives only in the editor, so Text() returns the edited
 * content even after Cancel, and a caller has to look at the dialog's result first.
 */
#include "platform/EditTextFieldDlg.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace platform {

CEditTextFieldDlg::CEditTextFieldDlg(QWidget* parent) : CEditTextFieldDlg(parent, {640, 420}) {}

CEditTextFieldDlg::CEditTextFieldDlg(QWidget* parent, QSize size) : QDialog(parent) {
  setWindowTitle("Edit Text Field");
  auto* layout = new QVBoxLayout(this);
  editor_ = new QPlainTextEdit(this);
  editor_->setObjectName("text");
  // Return breaks the line; it never presses OK.
  editor_->setTabChangesFocus(false);
  layout->addWidget(editor_, 1);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons_);
  resize(size);
  editor_->setFocus();
}

void CEditTextFieldDlg::SetText(const QString& text) { editor_->setPlainText(text); }

QString CEditTextFieldDlg::Text() const { return editor_->toPlainText(); }

void CEditTextFieldDlg::SetReadOnly(bool readOnly) {
  // Sets the interaction flags itself, so it has to run before the read-only flags below; with
  // false it brings the editing flags back.
  editor_->setReadOnly(readOnly);
  // Read-only, the text stays selectable by keyboard as well, so that Ctrl+C copies it.
  if (readOnly)
    editor_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void CEditTextFieldDlg::SetCaption(const QString& caption) {
  caption_ = caption;
  // An empty caption is stored as it is, so Caption() can be empty while the window shows the
  // default title.
  setWindowTitle(caption.isEmpty() ? QString("Edit Text Field") : caption);
}

CEditLongTextDlg::CEditLongTextDlg(QWidget* parent) : CEditTextFieldDlg(parent, {520, 400}) {
  setObjectName("longText");
}

}  // namespace platform
