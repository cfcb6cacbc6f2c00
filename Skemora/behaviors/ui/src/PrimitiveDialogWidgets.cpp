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
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/DeviceModelDialogs.h"
#include "skemora/DocumentRenames.h"
#include "skemora/ToleranceDialog.h"
#include "skemora/ValueQuestions.h"
#include "DialogParts.h"

namespace skemora {

using dialog_parts::AddEdit;
using dialog_parts::AddOkCancel;
using dialog_parts::ListWidgetRows;
using dialog_parts::Q;
using dialog_parts::RefusedNumber;
using dialog_parts::S;

namespace {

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

void AddStateButtons(QFormLayout* form, QRadioButton* (&buttons)[3], InitialState state) {
  auto* group = new QGroupBox("Initial State");
  auto* row = new QHBoxLayout(group);
  const char* labels[3] = {"On (closed)", "Off (open)", "Unknown"};
  const char* names[3] = {"stateOn", "stateOff", "stateUnknown"};
  auto* exclusive = new QButtonGroup(group);
  for (int i = 0; i < 3; ++i) {
    buttons[i] = new QRadioButton(labels[i]);
    buttons[i]->setObjectName(names[i]);
    exclusive->addButton(buttons[i], i);
    row->addWidget(buttons[i]);
  }
  buttons[static_cast<int>(state)]->setChecked(true);
  form->addRow(group);
}

InitialState CheckedState(QRadioButton* const (&buttons)[3]) {
  for (int i = 0; i < 3; ++i)
    if (buttons[i]->isChecked()) return static_cast<InitialState>(i);
  return InitialState::Unknown;
}

}  // namespace

// The four switch model values with their tolerance buttons; value copies carry the
// tolerances.
class SwitchModelFields {
 public:
  SwitchModelFields(QDialog* dialog, QFormLayout* form, const SwitchModelValues& values,
                    const char* const (&labels)[4])
      : values_(values) {
    for (int i = 0; i < 4; ++i) {
      auto* row = new QHBoxLayout;
      edits_[i] = new QLineEdit(Q(values.texts[i]));
      edits_[i]->setObjectName(QString("modelValue%1").arg(i));
      edits_[i]->setEnabled(values.present);
      auto* tolerance = new QPushButton("Set Tolerance...");
      tolerance->setEnabled(values.present);
      tolerance->setObjectName(QString("setTolerance%1").arg(i));
      QObject::connect(tolerance, &QPushButton::clicked, dialog,
                       [this, dialog, i] { EditValueTolerance(&values_.values[i], dialog); });
      row->addWidget(edits_[i]);
      row->addWidget(tolerance);
      form->addRow(QString::fromUtf8(labels[i]), row);
    }
  }
  void Apply(SwitchModelValues& out) const {
    out = values_;
    for (int i = 0; i < 4; ++i) out.texts[i] = S(edits_[i]->text());
  }
  QLineEdit* Edit(int i) const { return edits_[i]; }

 private:
  SwitchModelValues values_;
  QLineEdit* edits_[4] = {};
};

// Controlled sources.

CCurrentControlledSourceDlg::CCurrentControlledSourceDlg(const CurrentControlledSourceEdit& edit,
                                                         QWidget* parent)
    : CPropertiesDialog(parent) {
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

void CCurrentControlledSourceDlg::Apply(CurrentControlledSourceEdit& edit) const {
  edit.refName = S(name_->text());
  edit.gain = S(gain_->text());
  edit.controller = S(controller_->currentText());
}

CVoltageControlledSourceDlg::CVoltageControlledSourceDlg(const VoltageControlledSourceEdit& edit,
                                                         QWidget* parent)
    : CPropertiesDialog(parent) {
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
  auto* modes = new QButtonGroup(this);
  modes->addButton(deviceMode_, VoltageControlledSourceEdit::kDeviceName);
  modes->addButton(voltageMode_, VoltageControlledSourceEdit::kVoltage);
  form->addRow(deviceMode_);
  device_ = AddCombo(form, "", edit.devices, edit.controller, "device", false);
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
  connect(deviceMode_, &QRadioButton::clicked, this, [this] { EnableForMode(); });
  connect(voltageMode_, &QRadioButton::clicked, this, [this] { EnableForMode(); });
  EnableForMode();
  buttons_ = AddOkCancel(this, layout);
}

int CVoltageControlledSourceDlg::Mode() const {
  return voltageMode_->isChecked() ? VoltageControlledSourceEdit::kVoltage
                                   : VoltageControlledSourceEdit::kDeviceName;
}

void CVoltageControlledSourceDlg::EnableForMode() {
  const bool voltage = Mode() == VoltageControlledSourceEdit::kVoltage;
  posNode_->setEnabled(voltage);
  negNode_->setEnabled(voltage);
  device_->setEnabled(!voltage);
}

void CVoltageControlledSourceDlg::Apply(VoltageControlledSourceEdit& edit) const {
  edit.refName = S(name_->text());
  edit.gain = S(gain_->text());
  edit.mode = Mode();
  edit.controller = S(device_->currentText());
  edit.posNode = S(posNode_->currentText());
  edit.negNode = S(negNode_->currentText());
}

// Switches.

SwitchPropertiesDlg::SwitchPropertiesDlg(const SwitchEdit& edit, QWidget* parent)
    : CPropertiesDialog(parent) {
  setWindowTitle("Switch Properties");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  title_ = AddEdit(form, "Part Title", edit.title, "title");
  auto* modeGroup = new QButtonGroup(this);
  const char* modeLabels[2] = {"Voltage across nodes", "Voltage across part"};
  for (int i = 0; i < 2; ++i) {
    mode_[i] = new QRadioButton(modeLabels[i]);
    mode_[i]->setObjectName(i == 0 ? "acrossNodes" : "acrossPart");
    modeGroup->addButton(mode_[i], i);
    form->addRow(mode_[i]);
  }
  mode_[edit.mode]->setChecked(true);
  controller_ = AddEdit(form, "Controlling Device", edit.controller, "controller");
  posNode_ = AddEdit(form, "Positive node", edit.posNode, "posNode");
  negNode_ = AddEdit(form, "Reference node", edit.negNode, "negNode");
  AddStateButtons(form, state_, edit.state);
  form->addRow(new QLabel(edit.processModel ? Q(edit.processModel->GetTitle()) : QString()));
  static const char* const kLabels[4] = {"On Resistance", "Off Resistance", "Threshold Voltage",
                                         "Hysteresis Voltage"};
  model_ = new SwitchModelFields(this, form, edit.model, kLabels);
  makeUnique_ = new QPushButton("Make Model Unique");
  makeUnique_->setEnabled(edit.processModel != nullptr);
  connect(makeUnique_, &QPushButton::clicked, this, [this] { makeUniqueAsked_ = true; });
  layout->addWidget(makeUnique_);
  buttons_ = AddOkCancel(this, layout);
}

SwitchPropertiesDlg::~SwitchPropertiesDlg() { delete model_; }

QLineEdit* SwitchPropertiesDlg::ModelValueEdit(int i) const { return model_->Edit(i); }

void SwitchPropertiesDlg::Apply(SwitchEdit& edit) const {
  edit.title = S(title_->text());
  edit.mode = mode_[1]->isChecked() ? SwitchEdit::kAcrossPart : SwitchEdit::kAcrossNodes;
  edit.controller = S(controller_->text());
  edit.posNode = S(posNode_->text());
  edit.negNode = S(negNode_->text());
  edit.state = CheckedState(state_);
  model_->Apply(edit.model);
  edit.makeUnique = makeUniqueAsked_;
}

CurrentSwitchPropertiesDlg::CurrentSwitchPropertiesDlg(const CurrentSwitchEdit& edit,
                                                       QWidget* parent)
    : CPropertiesDialog(parent) {
  setWindowTitle("Current Controlled Switch Properties");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  title_ = AddEdit(form, "Part Title", edit.title, "title");
  controller_ = AddEdit(form, "Controlling Source", edit.controller, "controller");
  AddStateButtons(form, state_, edit.state);
  form->addRow(new QLabel(edit.processModel ? Q(edit.processModel->GetTitle()) : QString()));
  static const char* const kLabels[4] = {"Closed Resistance", "Open Resistance",
                                         "Threshold Current", "Hysteresis Current"};
  model_ = new SwitchModelFields(this, form, edit.model, kLabels);
  makeUnique_ = new QPushButton("Make Model Unique");
  makeUnique_->setEnabled(edit.processModel != nullptr);
  connect(makeUnique_, &QPushButton::clicked, this, [this] { makeUniqueAsked_ = true; });
  layout->addWidget(makeUnique_);
  buttons_ = AddOkCancel(this, layout);
}

CurrentSwitchPropertiesDlg::~CurrentSwitchPropertiesDlg() { delete model_; }

QLineEdit* CurrentSwitchPropertiesDlg::ModelValueEdit(int i) const { return model_->Edit(i); }

void CurrentSwitchPropertiesDlg::Apply(CurrentSwitchEdit& edit) const {
  edit.title = S(title_->text());
  edit.controller = S(controller_->text());
  edit.state = CheckedState(state_);
  model_->Apply(edit.model);
  edit.makeUnique = makeUniqueAsked_;
}

// The arbitrary source.

ArbitrarySourceDlg::ArbitrarySourceDlg(const ArbitrarySourceEdit& edit, QWidget* parent)
    : CPropertiesDialog(parent) {
  setWindowTitle("Non-linear Dependent Source Properties");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  equation_ = AddEdit(form, "Controlling equation:", edit.equation, "equation");
  form->addRow(new QLabel("i = 2 * v(1)"));
  form->addRow(new QLabel("v = sin(i(vsource))"));
  modelTitle_ = AddEdit(form, "Model", edit.modelTitle, "modelTitle");
  modelTitle_->setReadOnly(true);
  name_ = AddEdit(form, "Part Reference Name", edit.refName, "refName");
  buttons_ = AddOkCancel(this, layout);
}

void ArbitrarySourceDlg::Apply(ArbitrarySourceEdit& edit) const {
  edit.equation = S(equation_->text());
  edit.refName = S(name_->text());
}

// Passive parts.

PassivePropertiesDlg::PassivePropertiesDlg(const PassiveEdit& edit, QWidget* parent)
    : CPropertiesDialog(parent), copy_(edit.value), document_(edit.document) {
  struct Kind {
    int id;
    const char* caption;
    const char* value;
    const char* ic;
    const char* rule;
  };
  static constexpr Kind kKinds[] = {
      {3128, "Resistor Properties", "Resistance", nullptr, "Name must start with 'R'"},
      {3125, "Capacitor Properties", "Capacitance", "Initial Voltage", "Name must start with 'C'"},
      {3127, "Inductor Properties", "Inductance", "Initial Current", "Name must start with 'L'"}};
  const Kind* kind = &kKinds[0];
  for (const Kind& k : kKinds)
    if (k.id == edit.templateId) kind = &k;
  setWindowTitle(kind->caption);
  capacitor_ = kind->id == 3125;
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  value_ = AddEdit(form, kind->value, edit.valueText, "value");
  tolerance_ = new QPushButton("Set Tolerance...");
  tolerance_->setObjectName("setTolerance");
  connect(tolerance_, &QPushButton::clicked, this, [this] { EditValueTolerance(&copy_, this); });
  form->addRow(tolerance_);
  if (kind->ic) ic_ = AddEdit(form, kind->ic, edit.icText, "initialCondition");
  name_ = AddEdit(form, "Part Reference Name", edit.refName, "refName");
  form->addRow(new QLabel(kind->rule));
  modelTitle_ = AddEdit(form, "Model Title", edit.modelTitle, "modelTitle");
  buttons_ = AddOkCancel(this, layout);
  valueLabel_ = kind->value;
  icLabel_ = kind->ic ? kind->ic : "";
  valueAtStart_ = value_->text();
  if (ic_) icAtStart_ = ic_->text();
}

void PassivePropertiesDlg::accept() {
  if (RefusedNumber(value_, valueAtStart_, S(valueLabel_), document_, false) ||
      RefusedNumber(ic_, icAtStart_, S(icLabel_), document_, true))
    return;
  // A capacitance in "f" is far more often meant as farads than as femtofarads.
  if (capacitor_ && !AskFemtoQuestion(S(value_->text()))) return;
  QDialog::accept();
}

void PassivePropertiesDlg::Apply(PassiveEdit& edit) const {
  edit.valueText = S(value_->text());
  if (ic_) edit.icText = S(ic_->text());
  edit.refName = S(name_->text());
  edit.modelTitle = S(modelTitle_->text());
  edit.value = copy_;
}

SharedResistorDlg::SharedResistorDlg(const SharedResistorEdit& edit, QWidget* parent)
    : CPropertiesDialog(parent), resistanceCopy_(edit.resistance), document_(edit.document) {
  setWindowTitle("Resistor Properties");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  resistance_ = AddEdit(form, "Resistance", edit.resistanceText, "resistance");
  auto* tolerance = new QPushButton("Set Tolerance...");
  tolerance->setObjectName("setTolerance");
  connect(tolerance, &QPushButton::clicked, this,
          [this] { EditValueTolerance(&resistanceCopy_, this); });
  form->addRow(tolerance);
  temperature_ = AddEdit(form, "Temperature", edit.temperature, "temperature");
  tc1_ = AddEdit(form, "TC1", edit.tc1, "tc1");
  tc2_ = AddEdit(form, "TC2", edit.tc2, "tc2");
  form->addRow(new QLabel("R(T) = R(T0) [1 + TC1 (T - T0) + TC2 (T-T0)^2] where T0 = 27 deg C"));
  name_ = AddEdit(form, "Part Reference Name", edit.refName, "refName");
  modelName_ = new QLabel(Q(edit.modelName));
  modelName_->setObjectName("modelName");
  form->addRow("Shared Model Title", modelName_);
  form->addRow(new QLabel("**MODEL IS SHARED**"));
  makeUnique_ = new QPushButton("Make Model Unique");
  connect(makeUnique_, &QPushButton::clicked, this, [this] { makeUniqueAsked_ = true; });
  selectModel_ = new QPushButton("Select Model");
  connect(selectModel_, &QPushButton::clicked, this, [this] { selectAsked_ = true; });
  // The shared model is renamed at once, as one undo command of the document; Cancel takes
  // the rename back (the behaviour's editor does).
  renameModel_ = new QPushButton("Rename Model");
  connect(renameModel_, &QPushButton::clicked, this,
          [this, doc = edit.document, model = edit.processModel] {
            if (doc && model && RenameModelByDialog(*doc, *model))
              modelName_->setText(Q(model->GetTitle().substr(0, 50)));
          });
  auto* row = new QHBoxLayout;
  row->addWidget(makeUnique_);
  row->addWidget(renameModel_);
  row->addWidget(selectModel_);
  layout->addLayout(row);
  buttons_ = AddOkCancel(this, layout);
  const QLineEdit* fields[4] = {resistance_, temperature_, tc1_, tc2_};
  for (int i = 0; i < 4; ++i) atStart_[i] = fields[i]->text();
}

void SharedResistorDlg::accept() {
  if (RefusedNumber(resistance_, atStart_[0], "Resistance", document_, false) ||
      RefusedNumber(temperature_, atStart_[1], "Temperature", document_, true) ||
      RefusedNumber(tc1_, atStart_[2], "TC1", document_, true) ||
      RefusedNumber(tc2_, atStart_[3], "TC2", document_, true))
    return;
  QDialog::accept();
}

void SharedResistorDlg::Apply(SharedResistorEdit& edit) const {
  edit.resistanceText = S(resistance_->text());
  edit.resistance = resistanceCopy_;
  edit.temperature = S(temperature_->text());
  edit.tc1 = S(tc1_->text());
  edit.tc2 = S(tc2_->text());
  edit.refName = S(name_->text());
  edit.makeUnique = makeUniqueAsked_;
  edit.selectModel = selectAsked_;
}

// The generic editor.

SimModelPropertiesDlg::SimModelPropertiesDlg(const SimModelEdit& edit, QWidget* parent)
    : CPropertiesDialog(parent), behavior_(edit.behavior) {
  setWindowTitle("Simulation Model Properties");
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget;
  list_->setObjectName("params");
  layout->addWidget(list_);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  value_ = AddEdit(form, "Value", "", "value");
  title_ = AddEdit(form, "Part Reference Name", edit.title, "title");
  named_ = new QCheckBox("Use named model");
  named_->setObjectName("namedModel");
  named_->setChecked(edit.useNamedModel);
  form->addRow(named_);
  modelName_ = AddEdit(form, "Model Name", edit.modelName, "modelName");
  syntax_ = new QLabel(behavior_ ? Q(behavior_->WriteTerminalLine(false)) : QString());
  syntax_->setObjectName("syntax");
  form->addRow(syntax_);
  Refill();
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    value_->setText(behavior_ && row >= 0 ? Q(behavior_->GetParamListValue(row)) : QString());
  });
  connect(value_, &QLineEdit::editingFinished, this, [this] { StoreValue(); });
  if (list_->count() > 0) value_->setText(Q(behavior_->GetParamListValue(0)));
  buttons_ = AddOkCancel(this, layout);
}

void SimModelPropertiesDlg::Refill() {
  const int row = list_->currentRow();
  list_->blockSignals(true);
  list_->clear();
  if (behavior_) {
    ListWidgetRows rows(list_);
    behavior_->FillParamList(rows);
  }
  if (row >= 0 && row < list_->count()) list_->setCurrentRow(row);
  list_->blockSignals(false);
}

void SimModelPropertiesDlg::StoreValue() {
  const int row = list_->currentRow();
  CValue* v = behavior_ ? behavior_->GetParamListEntry(row) : nullptr;
  if (!v) return;
  const std::string text = S(value_->text().trimmed());
  if (text == behavior_->GetParamListValue(row)) return;
  v->SetText(text);
  edited_ = true;
  Refill();
  syntax_->setText(Q(behavior_->WriteTerminalLine(false)));
}

void SimModelPropertiesDlg::Apply(SimModelEdit& edit) const {
  const_cast<SimModelPropertiesDlg*>(this)->StoreValue();
  edit.edited = edited_;
  edit.title = S(title_->text());
  edit.useNamedModel = named_->isChecked();
  edit.modelName = S(modelName_->text());
}

SelectProcessModelDlg::SelectProcessModelDlg(int deviceType, const std::string& currentTitle,
                                             CCktDoc* doc, QWidget* parent)
    : CPropertiesDialog(parent) {
  setWindowTitle("Select Process Model");
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget;
  list_->setObjectName("models");
  layout->addWidget(list_);
  if (doc)
    for (CElementInList* e : doc->m_processModels.Slots()) {
      if (!e || !e->IsPrimitiveModel()) continue;
      auto* model = static_cast<CPrimitiveModel*>(e);
      if (model->deviceType != deviceType) continue;
      models_.push_back(model);
      list_->addItem(Q(model->GetTitle()));
      if (model->GetTitle() == currentTitle) list_->setCurrentRow(list_->count() - 1);
    }
  buttons_ = AddOkCancel(this, layout);
}

CPrimitiveModel* SelectProcessModelDlg::Chosen() const {
  const int row = list_->currentRow();
  return row >= 0 && row < static_cast<int>(models_.size()) ? models_[row] : nullptr;
}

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
  Dialog dialog(edit, parent ? parent : QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.Apply(edit);
  return true;
}

}  // namespace

bool QtPrimitiveDialogs::EditSimModel(SimModelEdit& edit) {
  return Run<SimModelPropertiesDlg>(parent_, edit);
}
bool QtPrimitiveDialogs::EditCurrentControlledSource(CurrentControlledSourceEdit& edit) {
  return Run<CCurrentControlledSourceDlg>(parent_, edit);
}
bool QtPrimitiveDialogs::EditVoltageControlledSource(VoltageControlledSourceEdit& edit) {
  return Run<CVoltageControlledSourceDlg>(parent_, edit);
}
bool QtPrimitiveDialogs::EditSwitch(SwitchEdit& edit) {
  return Run<SwitchPropertiesDlg>(parent_, edit);
}
bool QtPrimitiveDialogs::EditCurrentSwitch(CurrentSwitchEdit& edit) {
  return Run<CurrentSwitchPropertiesDlg>(parent_, edit);
}
bool QtPrimitiveDialogs::EditArbitrarySource(ArbitrarySourceEdit& edit) {
  return Run<ArbitrarySourceDlg>(parent_, edit);
}
bool QtPrimitiveDialogs::EditPassive(PassiveEdit& edit) {
  return Run<PassivePropertiesDlg>(parent_, edit);
}
bool QtPrimitiveDialogs::EditSharedResistor(SharedResistorEdit& edit) {
  return Run<SharedResistorDlg>(parent_, edit);
}

bool QtPrimitiveDialogs::EditDeviceModel(DeviceModelEdit& edit) {
  return RunDeviceModelDialog(edit, parent_);
}

std::optional<CPrimitiveModel*> QtPrimitiveDialogs::SelectProcessModel(
    int deviceType, const std::string& currentTitle, CCktDoc* doc) {
  SelectProcessModelDlg dialog(deviceType, currentTitle, doc, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Chosen();
}

}  // namespace skemora
