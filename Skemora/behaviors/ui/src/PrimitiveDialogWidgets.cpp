/*
 * Implements QtPrimitiveDialogs. The controlled sources and the arbitrary source have their
 * dialogs here and go through Run, which builds the dialog from the edit record, executes it and
 * calls Apply only on acceptance, so Cancel leaves the record alone. The remaining edits are
 * forwarded with parent_ to functions that run their own dialogs. The digital probe dialog is also
 * built here, but QtDeviceDialogs runs it.
 */
#include "skemora/PrimitiveDialogWidgets.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/DeviceModelDialogs.h"
#include "skemora/MosfetSheet.h"
#include "skemora/PassiveDialogs.h"
#include "skemora/PrimitivePropertiesDlg.h"
#include "skemora/ProcessModelDialogs.h"
#include "skemora/SwitchDialogs.h"
#include "DialogParts.h"

namespace skemora {

using dialog_parts::AddEdit;
using dialog_parts::AddOkCancel;
using dialog_parts::Label;
using dialog_parts::Q;
using dialog_parts::S;

namespace {

// Builds an editable combo box, so text need not be one of items: a name missing from the list is
// still shown and can be read back with currentText(). NoInsert keeps typed text from being added
// to the list. With sorted false the items stay in the caller's order.
QComboBox* AddCombo(QFormLayout* form, const char* label, const std::vector<std::string>& items,
                    const std::string& text, const char* objectName, bool sorted) {
  auto* box = new QComboBox;
  box->setObjectName(objectName);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  QStringList list;
  for (const std::string& item : items) list << Q(item);
  if (sorted) list.sort(Qt::CaseInsensitive);
  box->addItems(list);
  box->setCurrentText(Q(text));
  form->addRow(QString::fromUtf8(label), box);
  return box;
}

}  // namespace

// Controlled sources.

CCurrentControlledSourceDlg::CCurrentControlledSourceDlg(const CurrentControlledSourceEdit& edit,
                                                         QWidget* parent)
    : CPropertiesDialog(parent) {
  // One class serves two kinds of source. Template 579 gives the voltage source with the H hint,
  // and any other id gives the current source with the F hint.
  const bool voltage = edit.templateId == 579;
  setWindowTitle(voltage ? "Current Controlled Voltage Source Properties"
                         : "Current Controlled Current Source Properties");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  name_ = AddEdit(form, "Part Reference Name", edit.refName, "refName", 20);
  form->addRow(new QLabel(voltage ? "Title must start with H " : "Title must start with F "));
  gain_ = AddEdit(form, "Gain", edit.gain, "gain", 20);
  controller_ = AddCombo(form, "Controlling Ammeter Name", edit.controllers, edit.controller,
                         "controller", true);
  buttons_ = AddOkCancel(this, layout);
}

// Reads currentText() rather than an index, because the ammeter name may have been typed instead
// of picked.
void CCurrentControlledSourceDlg::Apply(CurrentControlledSourceEdit& edit) const {
  edit.refName = S(name_->text());
  edit.gain = S(gain_->text());
  edit.controller = S(controller_->currentText());
}

CVoltageControlledSourceDlg::CVoltageControlledSourceDlg(const VoltageControlledSourceEdit& edit,
                                                         QWidget* parent)
    : CPropertiesDialog(parent) {
  // Template 581 selects the current source and the G hint; any other id gets the voltage source
  // and the E hint.
  const bool current = edit.templateId == 581;
  setWindowTitle(current ? "Voltage Controlled Current Source Properties"
                         : "Voltage Controlled Voltage Source Properties");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  name_ = AddEdit(form, "Part Reference Name", edit.refName, "refName", 20);
  form->addRow(new QLabel(current ? "Title must start with G" : "Title must start with E"));
  gain_ = AddEdit(form, "Gain", edit.gain, "gain", 20);
  deviceMode_ = new QRadioButton("Controlling Device Name");
  deviceMode_->setObjectName("deviceMode");
  voltageMode_ = new QRadioButton("Controlling Voltage");
  voltageMode_->setObjectName("voltageMode");
  // The group makes the two buttons exclusive and is a child of the dialog, which deletes it.
  auto* modes = new QButtonGroup(this);
  modes->addButton(deviceMode_, VoltageControlledSourceEdit::kDeviceName);
  modes->addButton(voltageMode_, VoltageControlledSourceEdit::kVoltage);
  form->addRow(deviceMode_);
  device_ = AddCombo(form, "", edit.devices, edit.controller, "device", false);
  // AddCombo sets no length limit, so it is put on the combo box's inner line edit, which exists
  // because the box is editable.
  device_->lineEdit()->setMaxLength(30);
  form->addRow(voltageMode_);
  posNode_ = AddCombo(form, "Controlling Voltage Positive node", edit.nodes, edit.posNode,
                      "posNode", false);
  negNode_ = AddCombo(form, "Controlling voltage reference node", edit.nodes, edit.negNode,
                      "negNode", false);
  moveTitle_ = new QPushButton("Move Title...");
  moveTitle_->setObjectName("moveTitle");
  moveTitle_->setEnabled(false);
  moveTitle_->hide();
  layout->addWidget(moveTitle_);
  (edit.mode == VoltageControlledSourceEdit::kDeviceName ? deviceMode_ : voltageMode_)
      ->setChecked(true);
  // clicked is emitted for user clicks and not for setChecked, so the starting state needs the
  // direct EnableForMode call below. That call must come after the device and node boxes have been
  // created.
  connect(deviceMode_, &QRadioButton::clicked, this, [this] { EnableForMode(); });
  connect(voltageMode_, &QRadioButton::clicked, this, [this] { EnableForMode(); });
  EnableForMode();
  buttons_ = AddOkCancel(this, layout);
}

// Looks at voltageMode_ alone, which is enough because the constructor checks one of the two
// buttons and the group keeps exactly one checked.
int CVoltageControlledSourceDlg::Mode() const {
  return voltageMode_->isChecked() ? VoltageControlledSourceEdit::kVoltage
                                   : VoltageControlledSourceEdit::kDeviceName;
}

// Enables the inputs of the chosen mode and disables the others. Their text is not cleared, so
// switching back and forth loses nothing.
void CVoltageControlledSourceDlg::EnableForMode() {
  const bool voltage = Mode() == VoltageControlledSourceEdit::kVoltage;
  posNode_->setEnabled(voltage);
  negNode_->setEnabled(voltage);
  device_->setEnabled(!voltage);
}

// Writes the device and both nodes whatever the mode, so the entries of the disabled mode are kept
// too. A reader of the record has to go by edit.mode.
void CVoltageControlledSourceDlg::Apply(VoltageControlledSourceEdit& edit) const {
  edit.refName = S(name_->text());
  edit.gain = S(gain_->text());
  edit.mode = Mode();
  edit.controller = S(device_->currentText());
  edit.posNode = S(posNode_->currentText());
  edit.negNode = S(negNode_->currentText());
}

// The arbitrary source.

namespace {

// CR LF is replaced first so that a pair gives one blank: "v = 1\r\n+ 2" becomes "v = 1 + 2",
// where replacing the characters singly would leave two blanks between 1 and +.
QString OneLine(QString text) {
  text.replace("\r\n", " ");
  text.replace(QChar('\n'), QChar(' '));
  text.replace(QChar('\r'), QChar(' '));
  return text;
}

// A wrapping box for a one-line text: Return goes to the dialog (its default button), and line
// breaks pasted in become blanks.
class OneLineTextBox final : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      // An ignored key event travels on to the parent widget and so reaches the dialog, while the
      // base class would insert a line break.
      event->ignore();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }
  // Covers paste and drop alike. Content without text is dropped silently.
  void insertFromMimeData(const QMimeData* source) override {
    if (source->hasText()) insertPlainText(OneLine(source->text()));
  }
};

}  // namespace

// The equation is flattened to one line when loaded and again in Apply, so a record that arrives
// with line breaks leaves without them after OK.
ArbitrarySourceDlg::ArbitrarySourceDlg(const ArbitrarySourceEdit& edit, QWidget* parent)
    : CPropertiesDialog(parent) {
  setWindowTitle("Non-linear Dependent Source Properties");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  equation_ = new OneLineTextBox(OneLine(Q(edit.equation)));
  equation_->setObjectName("equation");
  // Wrapping affects only the display; toPlainText() does not return the wrapped line ends as
  // breaks.
  equation_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  equation_->setTabChangesFocus(true);
  equation_->setMinimumWidth(320);
  // Room for four lines of text plus 12 pixels: a line spacing of 15 gives a height of 72.
  equation_->setFixedHeight(equation_->fontMetrics().lineSpacing() * 4 + 12);
  form->addRow("Controlling equation:", equation_);
  form->addRow(new QLabel("i = 2 * v(1)"));
  form->addRow(new QLabel("v = sin(i(vsource))"));
  modelTitle_ = AddEdit(form, "Model Title", edit.modelTitle, "modelTitle");
  modelTitle_->setReadOnly(true);
  name_ = AddEdit(form, "Part Reference Name", edit.refName, "refName");
  nameHint_ = Label("Name must start with 'B'", "refNameHint");
  form->addRow(QString(), nameHint_);
  buttons_ = AddOkCancel(this, layout);
  // The Return key that OneLineTextBox passes on presses the dialog's default button, so OK has to
  // be that button for Return to accept.
  if (QPushButton* ok = buttons_->button(QDialogButtonBox::Ok)) ok->setDefault(true);
}

// The model title is shown read-only and is not written back.
void ArbitrarySourceDlg::Apply(ArbitrarySourceEdit& edit) const {
  edit.equation = S(OneLine(equation_->toPlainText()));
  edit.refName = S(name_->text());
}

// Starts with an empty title and an unchecked box. QtDeviceDialogs::EditDigitalProbeProperties
// fills both before running the dialog and reads them afterwards, which is why there is no record
// parameter.
CDigitalProbePropertiesDlg::CDigitalProbePropertiesDlg(QWidget* parent)
    : CPropertiesDialog(parent) {
  setWindowTitle("Digital Probe Properties");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  title_ = AddEdit(form, "Part Title", "", "title");
  port_ = new QCheckBox("Use as Subcircuit Port");
  port_->setObjectName("useAsPort");
  form->addRow(port_);
  buttons_ = AddOkCancel(this, layout);
}

// The seam.

namespace {

// Over the window the dialog was opened from when the seam has no parent of its own, so that
// a message the dialog shows (a refused value) does not raise that window over it.
template <class Dialog, class Edit>
bool Run(QWidget* parent, Edit& edit) {
  // Callers name Dialog and let Edit be deduced. A dialog fits here if it can be constructed from
  // the record and a parent widget and has an Apply that takes the record.
  Dialog dialog(edit, parent ? parent : QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.Apply(edit);
  return true;
}

}  // namespace

bool QtPrimitiveDialogs::EditSimModel(SimModelEdit& edit) {
  return RunPrimitivePropertiesDialog(edit, parent_);
}
bool QtPrimitiveDialogs::EditCurrentControlledSource(CurrentControlledSourceEdit& edit) {
  return Run<CCurrentControlledSourceDlg>(parent_, edit);
}
bool QtPrimitiveDialogs::EditVoltageControlledSource(VoltageControlledSourceEdit& edit) {
  return Run<CVoltageControlledSourceDlg>(parent_, edit);
}
bool QtPrimitiveDialogs::EditSwitch(SwitchEdit& edit) { return RunSwitchDialog(edit, parent_); }
bool QtPrimitiveDialogs::EditCurrentSwitch(CurrentSwitchEdit& edit) {
  return RunCurrentSwitchDialog(edit, parent_);
}
bool QtPrimitiveDialogs::EditArbitrarySource(ArbitrarySourceEdit& edit) {
  return Run<ArbitrarySourceDlg>(parent_, edit);
}
bool QtPrimitiveDialogs::EditPassive(PassiveEdit& edit) { return RunPassiveDialog(edit, parent_); }
bool QtPrimitiveDialogs::EditSharedResistor(SharedResistorEdit& edit) {
  return RunResistorModelDialog(edit, parent_);
}

bool QtPrimitiveDialogs::EditDeviceModel(DeviceModelEdit& edit) {
  return RunDeviceModelDialog(edit, parent_);
}

bool QtPrimitiveDialogs::EditMosfet(MosfetEdit& edit) { return RunMosfetSheet(edit, parent_); }

// The optional wraps a pointer, so an empty result and a result holding a null pointer are
// different values, and a caller has to test for them separately.
std::optional<CPrimitiveModel*> QtPrimitiveDialogs::SelectProcessModel(
    int deviceType, const std::string& currentTitle, CCktDoc* doc) {
  return RunSelectProcessModel(deviceType, currentTitle, doc, parent_);
}

// The document comes from the model itself, and the device type is not used. The model is passed
// as const, and the caller owns whatever is returned.
std::unique_ptr<CPrimitiveModel> QtPrimitiveDialogs::EditProcessModelTable(
    const CPrimitiveModel& model, int /*deviceType*/) {
  return RunEditProcessModel(model, model.GetDocument(), parent_);
}

}  // namespace skemora
