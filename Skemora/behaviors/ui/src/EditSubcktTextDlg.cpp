/*
 * Edits the title and text of a subcircuit in one dialog. Unlike dialogs with a separate Apply
 * step, this one holds a reference to the caller's record and writes to it in accept, so the
 * record must outlive the dialog and stays unchanged on Cancel.
 */
#include "skemora/EditSubcktTextDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/MacroModelDialogWidgets.h"
#include "DialogParts.h"

namespace skemora {

namespace {

// FormatC puts kMaxTitle in place of %d.
constexpr const char* kTooLong = "Please enter no more than %d characters.";

// The editor holds LF line ends; the behaviour's texts hold CR LF.
QString ForEditor(const std::string& text) {
  // The pairs must go first: "a\r\nb" becomes "a\nb", whereas replacing lone CRs first would give
  // "a\n\nb".
  QString shown = QString::fromStdString(text);
  shown.replace("\r\n", "\n");
  shown.replace('\r', '\n');
  return shown;
}

// Expects LF line ends only, as toPlainText gives them. A lone CR or LF in the original text
// therefore comes back as CR LF after OK.
std::string FromEditor(const QString& text) {
  QString taken = text;
  taken.replace("\n", "\r\n");
  return taken.toStdString();
}

}  // namespace

CEditSubcktTextDlg::CEditSubcktTextDlg(SubcktTextEdit& edit, QWidget* parent)
    : CPropertiesDialog(parent), edit_(edit) {
  setWindowTitle("Edit Subcircuit Text");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  partTitle_ = new QLineEdit(QString::fromStdString(edit.partTitle));
  partTitle_->setObjectName("partTitle");
  form->addRow("Part Title", partTitle_);
  shared_ = new QLabel("*SHARED*");
  shared_->setObjectName("shared");
  // One user of the model leaves the label hidden, two or more show it. The pointers are tested
  // first because the count is called through document.
  shared_->setVisible(edit.document && edit.behavior &&
                      edit.document->CountPartsUsingMacroModel(edit.behavior) > 1);
  layout->addWidget(shared_);
  text_ = new QPlainTextEdit;
  text_->setObjectName("subcktText");
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setPlainText(ForEditor(edit.text));
  text_->setMinimumSize(480, 320);
  layout->addWidget(text_);
  titleDisplay_ = new QPushButton("Edit Title Display...");
  titleDisplay_->setObjectName("titleDisplay");
  titleDisplay_->setVisible(false);
  titleDisplay_->setEnabled(false);
  layout->addWidget(titleDisplay_);
  buttons_ = dialog_parts::AddOkCancel(this, layout);
}

void CEditSubcktTextDlg::accept() {
  const QString title = partTitle_->text();
  // The length is tested before either field is written, so a refused title leaves the whole
  // record untouched. A title of exactly kMaxTitle passes.
  if (title.size() > kMaxTitle) {
    platform::Alert(platform::FormatC(kTooLong, kMaxTitle));
    partTitle_->setFocus();
    partTitle_->selectAll();
    return;
  }
  edit_.partTitle = title.toStdString();
  edit_.text = FromEditor(text_->toPlainText());
  QDialog::accept();
}

bool QtMacroModelDialogs::EditSubcktText(SubcktTextEdit& edit) {
  CEditSubcktTextDlg dialog(edit, parent_);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace skemora
