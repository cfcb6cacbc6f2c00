#include "skemora/MemoryDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DataFileWidgets.h"
#include "skemora/CDigitalModel.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/MemoryModels.h"
#include "skemora/ModelDialogs.h"

namespace skemora {

namespace {

QString MemoryQ(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QDialogButtonBox* OkCancelButtons(QDialog& dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

QLineEdit* AddNamedField(QFormLayout& layout, const char* label, const std::string& text,
                         int control) {
  auto* edit = new QLineEdit(MemoryQ(text));
  edit->setObjectName(QStringLiteral("edit%1").arg(control));
  layout.addRow(label, edit);
  return edit;
}

std::optional<std::string> AskDataFile(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Open"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.setNameFilters({QStringLiteral("textfile (*.txt)"), QStringLiteral("All Files (*.*)")});
  dialog.setOption(QFileDialog::ReadOnly, false);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

DataFileBox MakeDataFileBox() {
  DataFileBox made;
  made.box = new QGroupBox("Data File");
  auto* layout = new QGridLayout(made.box);
  layout->addWidget(new QLabel("File Name:"), 0, 0);
  made.fileName = new QLabel;
  made.fileName->setObjectName("static2743");
  made.fileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(made.fileName, 0, 1, 1, 2);
  made.setFile = new QPushButton("Set Data File");
  made.setFile->setObjectName("button2658");
  made.editFile = new QPushButton("Edit Data File");
  made.editFile->setObjectName("button2660");
  made.reload = new QPushButton("Reload Contents");
  made.reload->setObjectName("button2663");
  layout->addWidget(made.setFile, 1, 0);
  layout->addWidget(made.editFile, 1, 1);
  layout->addWidget(made.reload, 1, 2);
  return made;
}


// ---- Get Password ----------------------------------------------------------------------------

CGetPasswordDlg::CGetPasswordDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Get Password");
  setObjectName("dialog3143");
  auto* layout = new QFormLayout(this);
  edit_ = new QLineEdit;
  edit_->setObjectName("edit2150");
  edit_->setEchoMode(QLineEdit::Password);
  layout->addRow("Password:", edit_);
  layout->addRow(OkCancelButtons(*this));
  edit_->setFocus();
}

std::string CGetPasswordDlg::Password() const { return edit_->text().toStdString(); }

// ---- Edit Triggering Parameters --------------------------------------------------------------

CEditTriggeringDlg::CEditTriggeringDlg(const TriggeringEdit& edit, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle("Edit Triggering Parameters");
  setObjectName("dialog719");
  auto* layout = new QFormLayout(this);
  // Top to bottom: setup, hold, pulse width, frequency.
  setup_ = AddNamedField(*layout, "Minimum Setup Time", edit.setupTime, 2535);
  hold_ = AddNamedField(*layout, "Minimum Hold Time", edit.holdTime, 2538);
  pulseWidth_ = AddNamedField(*layout, "Minimum Pulse Width", edit.pulseWidth, 2541);
  maxFrequency_ = AddNamedField(*layout, "Maximum clock frequency", edit.maxFrequency, 2544);
  layout->addRow(OkCancelButtons(*this));
}

TriggeringEdit CEditTriggeringDlg::Edit() const {
  TriggeringEdit edit;
  edit.setupTime = setup_->text().toStdString();
  edit.holdTime = hold_->text().toStdString();
  edit.pulseWidth = pulseWidth_->text().toStdString();
  edit.maxFrequency = maxFrequency_->text().toStdString();
  return edit;
}

// ---- Edit Power Parameters -------------------------------------------------------------------

PowerEdit PowerEditOf(const CDigitalModel& model) {
  return {model.CapIn.GetGivenText(), model.CPD.GetGivenText(), model.staticI.GetGivenText(),
          model.Iih.GetGivenText(),   model.Iil.GetGivenText(), model.Ioh.GetGivenText(),
          model.Iol.GetGivenText()};
}

void SetPowerTexts(CDigitalModel& model, const PowerEdit& edit) {
  model.SetCapIn(edit.cin);
  model.SetCPD(edit.cpd);
  model.SetStaticI(edit.icc);
  model.SetIih(edit.iih);
  model.SetIil(edit.iil);
  model.SetIoh(edit.ioh);
  model.SetIol(edit.iol);
}

CEditPowerDlg::CEditPowerDlg(const PowerEdit& edit, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Edit Power Parameters");
  setObjectName("dialog717");
  auto* layout = new QFormLayout(this);
  // Each edit under its label, top to bottom Icc, Cpd, Cin and the four currents.
  layout->setRowWrapPolicy(QFormLayout::WrapAllRows);
  fields_[2] = AddNamedField(*layout, "Icc (Vcc pin's current)", edit.icc, 2504);
  fields_[1] = AddNamedField(*layout, "Cpd (power dissipation capacitance)", edit.cpd, 2506);
  fields_[0] = AddNamedField(*layout, "Cin (Input capacitance)", edit.cin, 2525);
  fields_[3] = AddNamedField(*layout, "I-ih (high voltage input current)", edit.iih, 2508);
  fields_[4] = AddNamedField(*layout, "I-il (low voltage input current)", edit.iil, 2512);
  fields_[5] = AddNamedField(*layout, "I-oh (high voltage output current)", edit.ioh, 2516);
  fields_[6] = AddNamedField(*layout, "I-ol (low voltage output current)", edit.iol, 2520);
  layout->addRow(OkCancelButtons(*this));
}

PowerEdit CEditPowerDlg::Edit() const {
  const auto t = [this](int i) { return fields_[i]->text().toStdString(); };
  return {t(0), t(1), t(2), t(3), t(4), t(5), t(6)};
}

// ---- ROM properties --------------------------------------------------------------------------

CROMPropertiesDlg::CROMPropertiesDlg(RomPropertiesForm& form, QWidget* parent)
    : QDialog(parent), form_(form), chooser_(&AskDataFile) {
  setWindowTitle("ROM properties");
  setObjectName("dialog3099");
  auto* top = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  top->addLayout(fields);
  refName_ = AddNamedField(*fields, "Part Reference Name", {}, 2286);
  modelName_ = AddNamedField(*fields, "Model Name", {}, 2092);
  description_ = new QPlainTextEdit;
  description_->setObjectName("edit2199");
  description_->setMaximumHeight(60);
  fields->addRow("Description", description_);
  category_ = new QComboBox;
  category_->setObjectName("combo2109");
  category_->setEditable(true);
  for (const std::string& name : form_.categories) category_->addItem(MemoryQ(name));
  fields->addRow("Category", category_);
  manufacturer_ = new QComboBox;
  manufacturer_->setObjectName("combo2204");
  manufacturer_->setEditable(true);
  for (const std::string& name : form_.manufacturers) manufacturer_->addItem(MemoryQ(name));
  fields->addRow("Manufacturer", manufacturer_);
  technology_ = new QComboBox;
  technology_->setObjectName("combo2238");
  fields->addRow("Technology", technology_);
  edifName_ = AddNamedField(*fields, "EDIF cell name", {}, 2103);

  const DataFileBox data = MakeDataFileBox();
  fileName_ = data.fileName;
  setFile_ = data.setFile;
  editFile_ = data.editFile;
  reload_ = data.reload;
  top->addWidget(data.box);

  auto* more = new QHBoxLayout;
  pinProps_ = new QPushButton("Edit Pin Properties...");
  pinProps_->setObjectName("button2213");
  modelPins_ = new QPushButton("Set Model Pins...");
  modelPins_->setObjectName("button2442");
  power_ = new QPushButton("Edit Power properties...");
  power_->setObjectName("button2231");
  more->addWidget(pinProps_);
  more->addWidget(modelPins_);
  more->addWidget(power_);
  top->addLayout(more);
  const LogicDialogs* logic = GetLogicDialogs();
  const bool pinForms = logic && logic->HasPinDialogs();
  pinProps_->setEnabled(pinForms);
  modelPins_->setEnabled(pinForms);

  buttons_ = OkCancelButtons(*this);
  top->addWidget(buttons_);

  connect(setFile_, &QPushButton::clicked, this, [this] { SetDataFile(); });
  connect(editFile_, &QPushButton::clicked, this, [this] { EditDataFile(); });
  connect(reload_, &QPushButton::clicked, this, [this] { ReloadContents(); });
  connect(pinProps_, &QPushButton::clicked, this, [this] { EditPins(kPinPropertiesDialog); });
  connect(modelPins_, &QPushButton::clicked, this,
          [this] { EditPins(kModelPinPropertiesDialog); });
  connect(power_, &QPushButton::clicked, this, [this] { EditPower(); });
  FieldsToControls();
}

void CROMPropertiesDlg::FieldsToControls() {
  refName_->setText(MemoryQ(form_.refName));
  modelName_->setText(MemoryQ(form_.modelName));
  description_->setPlainText(MemoryQ(form_.description));
  category_->setCurrentText(MemoryQ(form_.category));
  manufacturer_->setCurrentText(MemoryQ(form_.manufacturer));
  edifName_->setText(MemoryQ(form_.edifName));
  fileName_->setText(MemoryQ(form_.fileName));
}

void CROMPropertiesDlg::ControlsToFields() {
  form_.refName = refName_->text().toStdString();
  form_.modelName = modelName_->text().toStdString();
  form_.description = description_->toPlainText().toStdString();
  form_.category = category_->currentText().toStdString();
  form_.manufacturer = manufacturer_->currentText().toStdString();
  form_.edifName = edifName_->text().toStdString();
}

void CROMPropertiesDlg::done(int result) {
  if (result == QDialog::Accepted) ControlsToFields();
  QDialog::done(result);
}

void CROMPropertiesDlg::SetDataFile() {
  ControlsToFields();
  const std::optional<std::string> path = chooser_ ? chooser_(this) : std::nullopt;
  if (!path || !form_.model) return;
  form_.model->contentsFilePath = *path;
  form_.model->LoadContentsFile(form_.circuitFolder);
  form_.fileName = *path;
  FieldsToControls();
}

void CROMPropertiesDlg::EditDataFile() {
  ControlsToFields();
  ModelDialogs* dialogs = GetModelDialogs();
  if (!dialogs || !form_.model) return;
  const std::optional<std::string> text = dialogs->EditText(form_.model->contentsText);
  if (!text) return;
  form_.model->SetContentsFromText(*text);
  form_.model->contentsText = *text;
}

void CROMPropertiesDlg::ReloadContents() {
  ControlsToFields();
  if (form_.model && !form_.model->contentsFilePath.empty())
    form_.model->LoadContentsFile(form_.circuitFolder);
}

void CROMPropertiesDlg::EditPins(int dialog) {
  ControlsToFields();
  LogicDialogs* logic = GetLogicDialogs();
  if (!form_.model || !logic) return;
  logic->EditModelPins(dialog, *form_.model);
  form_.model->SetPinOwners();
}

void CROMPropertiesDlg::EditPower() {
  if (!form_.model) return;
  CEditPowerDlg dialog(PowerEditOf(*form_.model), this);
  if (dialog.exec() == QDialog::Accepted) SetPowerTexts(*form_.model, dialog.Edit());
}

bool QtLogicDialogs::EditRomProperties(RomPropertiesForm& form) {
  CROMPropertiesDlg dialog(form, parent_);
  return dialog.exec() == QDialog::Accepted;
}

// ---- the behaviours' forms -------------------------------------------------------------------

}  // namespace skemora
