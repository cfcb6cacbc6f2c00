/*
 * Builds the property dialogs for input, output, hexadecimal and keypad ports. Each takes a form
 * struct, fills its controls from it and gives a new struct back through Form. The QtLogicDialogs
 * methods at the end run a dialog and replace the caller's form only when it was accepted. The
 * input port dialog also checks its bit count before it lets OK close it. Small helpers create the
 * rows, radio pairs and buttons, so the dialogs share object names and the same 0 or 1 coding of
 * choices.
 */
#include "skemora/PortDialogWidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "skemora/LogicDialogWidgets.h"

namespace skemora {

namespace {

QLineEdit* AddEdit(QGridLayout* grid, int row, const char* label, int id, const std::string& text) {
  auto* edit = new QLineEdit(QString::fromStdString(text));
  edit->setObjectName(QString("edit%1").arg(id));
  auto* caption = new QLabel(label);
  caption->setBuddy(edit);
  grid->addWidget(caption, row, 0);
  grid->addWidget(edit, row, 1);
  return edit;
}

QCheckBox* AddCheck(QGridLayout* grid, int row, const char* text, int id, bool checked) {
  auto* box = new QCheckBox(text);
  box->setObjectName(QString("check%1").arg(id));
  box->setChecked(checked);
  // The box spans both columns, the one for captions and the one for edits.
  grid->addWidget(box, row, 0, 1, 2);
  return box;
}

QRadioButton* Radio(const char* text, int id, bool checked) {
  auto* button = new QRadioButton(text);
  button->setObjectName(QString("radio%1").arg(id));
  button->setChecked(checked);
  return button;
}

// Two radio buttons in a group box (title may be empty); the choice -1 leaves both clear.
QGroupBox* RadioPair(const char* title, QRadioButton* first, QRadioButton* second, QWidget* owner) {
  auto* box = new QGroupBox(title);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(first);
  layout->addWidget(second);
  // The group makes the two buttons exclude each other and is deleted with the owner. Its ids
  // follow the same coding as Choice, which asks the buttons directly.
  auto* group = new QButtonGroup(owner);
  group->addButton(first, 0);
  group->addButton(second, 1);
  return box;
}

// Gives 0 for the first button, 1 for the second and -1 for neither. A form whose assertLevel is 1
// checks Assert Low and reads back as 1; one with -1 stays -1 until the user picks a button.
int Choice(const QRadioButton* first, const QRadioButton* second) {
  if (first->isChecked()) return 0;
  if (second->isChecked()) return 1;
  return -1;
}

QDialogButtonBox* AddButtons(QDialog* dialog, QLayout* layout) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  // accept is virtual, so although the connection names QDialog, OK runs the override in
  // CInputPortDlg and its check.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

// ---- 640 ------------------------------------------------------------------------------------

CInputPortDlg::CInputPortDlg(const InputPortForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
  setWindowTitle("Input port properties");
  setObjectName(QString("dialog%1").arg(kInputPortDialog));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  value_ = AddEdit(grid, 0, "Value", 2372, form.value);
  name_ = AddEdit(grid, 1, "Name", 2286, form.name);
  bits_ = AddEdit(grid, 2, "# of Bits", 2615, std::to_string(form.bits));
  auto* choices = new QHBoxLayout;
  high_ = Radio("Assert High", 2616, form.assertLevel == 0);
  low_ = Radio("Assert Low", 2617, form.assertLevel == 1);
  choices->addWidget(RadioPair("", high_, low_, this));
  decimal_ = Radio("Decimal", 2909, form.format == 0);
  hex_ = Radio("Hexadecimal", 2910, form.format == 1);
  choices->addWidget(RadioPair("Format", decimal_, hex_, this));
  layout->addLayout(choices);
  auto* checks = new QGridLayout;
  layout->addLayout(checks);
  subcircuit_ = AddCheck(checks, 0, "Use As Subcircuit Port", 2802, form.subcircuitPort);
  fullPicture_ = AddCheck(checks, 1, "Use Full Picture", 2619, form.useFullPicture);
  // Hidden unless the caller offers it.
  fullPicture_->setVisible(form.offerFullPicture);
  buttons_ = AddButtons(this, layout);
  value_->selectAll();
  value_->setFocus();
}

// Keeps the dialog open until the bit count parses as an unsigned decimal number. "8" and " 8 "
// pass, and so does 0, while an empty text, "-1", "4.5" or a number too large for an unsigned int
// brings the message. The text is then selected so that typing replaces it.
void CInputPortDlg::accept() {
  bool ok = false;
  const QString text = bits_->text().trimmed();
  text.toUInt(&ok);
  if (!ok) {
    platform::Alert(kUnsignedNumberMessage);
    bits_->selectAll();
    bits_->setFocus();
    return;
  }
  QDialog::accept();
}

// Starts from the form passed in, so members without a control, such as offerFullPicture, are
// kept. The bit count is trimmed and parsed just as in accept, so it is valid after OK; without
// that check a bad text would give 0.
InputPortForm CInputPortDlg::Form() const {
  InputPortForm out = form_;
  out.name = name_->text().toStdString();
  out.bits = bits_->text().trimmed().toUInt();
  out.value = value_->text().toStdString();
  out.assertLevel = Choice(high_, low_);
  out.format = Choice(decimal_, hex_);
  out.subcircuitPort = subcircuit_->isChecked();
  out.useFullPicture = fullPicture_->isChecked();
  return out;
}

// ---- 3049 -----------------------------------------------------------------------------------

COutputPortDlg::COutputPortDlg(const OutputPortForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
  setWindowTitle("Output port properties");
  setObjectName(QString("dialog%1").arg(kOutputPortDialog));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  name_ = AddEdit(grid, 0, "Name", 2286, form.name);
  auto* choices = new QHBoxLayout;
  high_ = Radio("Assert High", 2616, form.assertLevel == 0);
  low_ = Radio("Assert Low", 2617, form.assertLevel == 1);
  choices->addWidget(RadioPair("", high_, low_, this));
  decimal_ = Radio("Decimal", 2909, form.format == 0);
  hex_ = Radio("Hexadecimal", 2910, form.format == 1);
  choices->addWidget(RadioPair("Format", decimal_, hex_, this));
  layout->addLayout(choices);
  auto* checks = new QGridLayout;
  layout->addLayout(checks);
  subcircuit_ = AddCheck(checks, 0, "Use As Subcircuit Port", 2802, form.subcircuitPort);
  fullPicture_ = AddCheck(checks, 1, "Use Full Picture", 2619, form.fullPicture);
  // The box is hidden and disabled in this dialog, and Form does not read it.
  fullPicture_->setVisible(false);
  fullPicture_->setEnabled(false);
  buttons_ = AddButtons(this, layout);
  name_->selectAll();
  name_->setFocus();
}

// Copying the original form first carries fullPicture through unchanged, as its box is not offered
// to the user.
OutputPortForm COutputPortDlg::Form() const {
  OutputPortForm out = form_;
  out.assertLevel = Choice(high_, low_);
  out.name = name_->text().toStdString();
  out.subcircuitPort = subcircuit_->isChecked();
  out.format = Choice(decimal_, hex_);
  return out;
}

// ---- 3122 -----------------------------------------------------------------------------------

CHexPortDlg::CHexPortDlg(const HexPortForm& form, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Input port properties");
  setObjectName(QString("dialog%1").arg(kHexPortDialog));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  value_ = AddEdit(grid, 0, "Value", 2372, form.value);
  grid->addWidget(new QLabel("(Hexadecimal)"), 0, 2);
  name_ = AddEdit(grid, 1, "Name", 2286, form.name);
  subcircuit_ = AddCheck(grid, 2, "Use As Subcircuit Port", 2802, form.subcircuitPort);
  buttons_ = AddButtons(this, layout);
  value_->selectAll();
  value_->setFocus();
}

// Builds the result from the controls alone; no original form is kept here.
HexPortForm CHexPortDlg::Form() const {
  HexPortForm out;
  out.name = name_->text().toStdString();
  out.value = value_->text().toStdString();
  out.subcircuitPort = subcircuit_->isChecked();
  return out;
}

// ---- 3173 -----------------------------------------------------------------------------------

CKeypadDlg::CKeypadDlg(const KeypadForm& form, QWidget* parent)
    : QDialog(parent), holdText_(form.holdTime) {
  setWindowTitle("Keypad with hold");
  setObjectName(QString("dialog%1").arg(kKeypadDialog));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  value_ = AddEdit(grid, 0, "Value", 2372, form.value);
  name_ = AddEdit(grid, 1, "Name", 2286, form.name);
  subcircuit_ = AddCheck(grid, 2, "Use As Subcircuit Port", 2802, form.subcircuitPort);
  // The hold time is part of the form but never shown nor used.
  holdTime_ = new QLineEdit(QString::fromStdString(form.holdTime), this);
  // The edit has the dialog as its parent but sits in no layout, so it takes up no room.
  holdTime_->setObjectName("edit2538");
  holdTime_->setPlaceholderText("e.g. 25n");
  holdTime_->setVisible(false);
  holdTime_->setEnabled(false);
  buttons_ = AddButtons(this, layout);
  value_->selectAll();
  value_->setFocus();
}

// The hold time comes from the text saved at construction and not from the hidden edit, so it
// returns exactly as it was given.
KeypadForm CKeypadDlg::Form() const {
  KeypadForm out;
  out.holdTime = holdText_;
  out.name = name_->text().toStdString();
  out.value = value_->text().toStdString();
  out.subcircuitPort = subcircuit_->isChecked();
  return out;
}

// ---- the seam -------------------------------------------------------------------------------

bool QtLogicDialogs::EditInputPort(InputPortForm& form) {
  CInputPortDlg dialog(form, parent_);
  // The dialog receives the form as const, so Cancel leaves the caller's values as they were.
  // After OK the whole struct is replaced.
  if (dialog.exec() != QDialog::Accepted) return false;
  form = dialog.Form();
  return true;
}

// Follows the same contract as EditInputPort: true means that the form now holds the accepted
// values.
bool QtLogicDialogs::EditOutputPort(OutputPortForm& form) {
  COutputPortDlg dialog(form, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  form = dialog.Form();
  return true;
}

bool QtLogicDialogs::EditHexPort(HexPortForm& form) {
  CHexPortDlg dialog(form, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The assignment replaces the whole struct, so a member added to HexPortForm must also be filled
  // in by CHexPortDlg::Form or it is reset here.
  form = dialog.Form();
  return true;
}

bool QtLogicDialogs::EditKeypad(KeypadForm& form) {
  CKeypadDlg dialog(form, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  // As with the hexadecimal port, a new member of KeypadForm has to be carried through Form, in
  // the way holdTime is.
  form = dialog.Form();
  return true;
}

}  // namespace skemora
