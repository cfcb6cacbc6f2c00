/*
 * Builds the subcircuit properties form and writes the user's edits back into the caller's
 * SubcircuitPropertiesForm, which is held by reference. OK stores the controls and closes; the two
 * expand buttons store them too, check the part and file name, then close as accepted with one
 * request flag set. The expansion itself is left to the caller, who reads those flags after the
 * dialog has gone. Because the expand handlers store the controls before their checks, the form
 * can be changed even when EditSubcircuitProperties returns false.
 */
#include "skemora/SubcircuitPropertiesDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "DataFileWidgets.h"
#include "platform/Messages.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/PartTextFields.h"
#include "skemora/SymbolPreview.h"

namespace skemora {

namespace {

QString SubcircuitPropertiesQ(const std::string& text) { return QString::fromStdString(text); }
std::string SubcircuitPropertiesS(const QString& text) { return text.toStdString(); }

QPushButton* SubcircuitPropertiesButton(const char* text, int control) {
  auto* button = new QPushButton(text);
  button->setObjectName(QStringLiteral("button%1").arg(control));
  return button;
}

}  // namespace

CSubcircuitPropertiesDlg::CSubcircuitPropertiesDlg(SubcircuitPropertiesForm& form,
                                                   QWidget* parent)
    : QDialog(parent), form_(form) {
  setWindowTitle("Set Subcircuit Properties");
  setObjectName(QStringLiteral("dialog%1").arg(kSubcircuitPropertiesDialog));
  // Both flags are cleared first, so a form used for an earlier run carries no old request into
  // this one.
  form_.editRequested = form_.probeRequested = false;
  auto* top = new QVBoxLayout(this);
  auto* upper = new QHBoxLayout;
  top->addLayout(upper);
  auto* fields = new QFormLayout;
  upper->addLayout(fields, 1);
  partName_ = new QLabel(SubcircuitPropertiesQ(form_.partName));
  partName_->setObjectName("static2284");
  fields->addRow("Part Name:", partName_);
  title_ = AddNamedField(*fields, "Title", form_.title, 617);
  fileName_ = AddNamedField(*fields, "File Name", form_.fileName, 665);

  auto* picture = new QVBoxLayout;
  picture->addWidget(new QLabel("Symbol Picture"));
  CPart* part = form_.part;
  // The paint callback captures a copy of this shared pointer, which keeps the symbol alive after
  // the constructor returns. With no part, or a failed load, the callback is given a null symbol.
  // The part is captured as a raw pointer and must outlive the preview.
  auto symbol = std::make_shared<CSymbol>();
  if (!part || !part->LoadSymbol(*symbol)) symbol.reset();
  symbol_ = new PreviewFrame(
      [part, symbol](QWidget& frame) { PaintSymbolPreview(frame, symbol.get(), 5, part); }, this);
  symbol_->setObjectName("frame2412");
  picture->addWidget(symbol_);
  upper->addLayout(picture);

  text_ = new QPlainTextEdit;
  text_->setObjectName("edit2393");
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setMinimumSize(520, 240);
  text_->setPlainText(SubcircuitPropertiesQ(form_.text));
  top->addWidget(text_, 1);

  auto* requests = new QHBoxLayout;
  expandEdit_ = SubcircuitPropertiesButton("Expand To Edit", 659);
  expandProbe_ = SubcircuitPropertiesButton("Expand For Probing", 660);
  requests->addWidget(expandEdit_);
  requests->addWidget(expandProbe_);
  requests->addStretch(1);
  top->addLayout(requests);
  // Expanding to edit is disabled for a subcircuit document, while expanding for probing stays
  // available.
  expandEdit_->setEnabled(!form_.subcircuitDocument);

  buttons_ = OkCancelButtons(*this);
  top->addWidget(buttons_);
  connect(expandEdit_, &QPushButton::clicked, this, [this] { ExpandToEdit(); });
  connect(expandProbe_, &QPushButton::clicked, this, [this] { ExpandForProbing(); });
}

void CSubcircuitPropertiesDlg::ControlsToFields() {
  form_.title = SubcircuitPropertiesS(title_->text());
  form_.fileName = SubcircuitPropertiesS(fileName_->text());
  // The edit shows lines; the model's text ends each with CR LF.
  std::string text = SubcircuitPropertiesS(text_->toPlainText());
  // CRs go first so the conversion starts from bare LFs: "a\r\nb" is "a\nb" by the time
  // ConvertToCrLf sees it.
  std::erase(text, '\r');
  form_.text = ConvertToCrLf(text);
}

void CSubcircuitPropertiesDlg::accept() {
  ControlsToFields();
  QDialog::accept();
}

// The request is one of the form's two flags. Declining leaves it false and the dialog open;
// confirming sets it and closes through accept().
void CSubcircuitPropertiesDlg::CloseWithRequest(bool& request) {
  if (!platform::Confirm(kDialogClosesFirst)) {
    request = false;
    return;
  }
  request = true;
  accept();
}

void CSubcircuitPropertiesDlg::ExpandToEdit() {
  if (!form_.part) {
    platform::Alert(kLoadCircuitIntoSubcircuit);
    return;
  }
  // The file name check below must see what is typed now, not the name the form was opened with.
  ControlsToFields();
  if (form_.fileName.empty()) {
    platform::Alert(kNoSubcircuitFile);
    return;
  }
  CloseWithRequest(form_.editRequested);
}

void CSubcircuitPropertiesDlg::ExpandForProbing() {
  if (!form_.part) {
    platform::Alert(kLoadCircuitIntoSubcircuit);
    return;
  }
  ControlsToFields();
  if (form_.fileName.empty()) {
    platform::Alert(kNoSubcircuitFile);
    return;
  }
  // Probing is refused once the text differs from the opening text. ControlsToFields has to run
  // before this, or the comparison would use stale text.
  if (SubcircuitTextDiffers(form_.openingText, form_.text)) {
    platform::Alert(kSubcircuitTextEdited);
    return;
  }
  CloseWithRequest(form_.probeRequested);
}

bool QtLogicDialogs::EditSubcircuitProperties(SubcircuitPropertiesForm& form) {
  CSubcircuitPropertiesDlg dialog(form, parent_);
  // True covers OK as well as a confirmed expand request; the form's flags tell them apart.
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace skemora
