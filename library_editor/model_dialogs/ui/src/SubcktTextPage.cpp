#include "kettrin/SubcktTextPage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

#include "ModelDialogControls.h"

namespace kettrin {

using namespace model_dialogs;

CSubcktTextPage::CSubcktTextPage(QWidget* parent) : QWidget(parent) {
  setWindowTitle("Subcircuit Text");
  auto* layout = new QVBoxLayout(this);
  hint_ = new QLabel(kHint, this);
  hint_->setWordWrap(true);
  layout->addWidget(hint_);
  edit_ = new QPlainTextEdit(this);
  edit_->setObjectName(ControlName(kText));
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit_->setTabChangesFocus(false);
  edit_->setMinimumSize(480, 300);
  layout->addWidget(edit_, 1);
}

void CSubcktTextPage::UpdateData(bool toControls) {
  // The edit turns "\r\n" into paragraphs: a text left untouched goes back as it came, line
  // ends and all; an edited one as the edit holds it.
  if (toControls) {
    edit_->setPlainText(ToQ(text));
    edit_->document()->setModified(false);
  } else if (edit_->document()->isModified()) {
    text = FromQ(edit_->toPlainText());
  }
}

}  // namespace kettrin
