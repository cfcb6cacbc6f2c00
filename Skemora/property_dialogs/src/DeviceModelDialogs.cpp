#include "skemora/DeviceModelDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/DocumentRenames.h"
#include "skemora/ModelButtons.h"
#include "skemora/PrimitiveDevices.h"
#include "skemora/ToleranceDialog.h"
#include "DialogText.h"

namespace skemora {

namespace {

using Field = DeviceModelEdit::Field;

struct FieldRow {
  Field field;
  const char* label;
  const char* hint;
  const char* objectName;
};

struct DeviceKind {
  int templateId;
  const char* caption;
  const char* selectLabel;
  bool hasOff;
  std::vector<FieldRow> rows;  // before the Off box
  std::vector<FieldRow> after;  // after it
};

const FieldRow kInitialVoltage{Field::kInitialVoltage, "Initial Voltage (used for transient)",
                               "Default is X", "initialVoltage"};
const FieldRow kArea{Field::kArea, "Area factor ", "Default is 1", "area"};
const FieldRow kTemperature{Field::kTemperature, "Temperature", "Default is X", "temperature"};
const FieldRow kVbe{Field::kIcFirst, "IC (VBE)", "Default is X", "icFirst"};
const FieldRow kVce{Field::kIcSecond, "IC (VCE)", "Default is X", "icSecond"};
const FieldRow kVds{Field::kIcFirst, "IC (VDS)", "Default is X", "icFirst"};
const FieldRow kVgs{Field::kIcSecond, "IC (VGS)", "Default is X", "icSecond"};
const FieldRow kLength{Field::kLength, "Length of line", "(meters)  Required parameter",
                       "length"};
const FieldRow kLumps{Field::kLumps, "Number of lumps",
                      "If not given, then the number of lumps is calculated from the model "
                      "parameters above",
                      "lumps"};

const DeviceKind& KindOf(int templateId) {
  static const DeviceKind kinds[] = {
      {3133, "Diode Simulation Properties", "Select Process", true, {kInitialVoltage},
       {kArea, kTemperature}},
      {3134, "BJT Simulation Properties", "Select Model", true, {kVbe, kVce},
       {kArea, kTemperature}},
      {3135, "JFET Simulation Properties", "Select Model", true, {kVds, kVgs},
       {kArea, kTemperature}},
      {3140, "MESFET Simulation Properties", "Select Model", false, {kVds, kVgs}, {kArea}},
      {3136, "Uniform Distributed RC Lines (lossy) Simulation Properties", "Select Model", false,
       {kLength, kLumps}, {}},
  };
  for (const DeviceKind& kind : kinds)
    if (kind.templateId == templateId) return kind;
  return kinds[0];
}

}  // namespace

CDeviceModelDlg::CDeviceModelDlg(const DeviceModelEdit& edit, QWidget* parent)
    : QDialog(parent), edit_(edit) {
  const DeviceKind& kind = KindOf(edit.templateId);
  setWindowTitle(kind.caption);
  CPrimitiveModel* model = edit.behavior ? edit.behavior->GetProcessModel() : nullptr;
  rows_ = std::make_unique<ProcessModelRows>(model);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QFormLayout;
  layout->addLayout(top);
  partTitle_ = dialog_parts::PartTitleRow(top, edit.partTitle);

  auto* shared = new QGroupBox("Model parameters-- These will be shared");
  shared->setObjectName("modelGroup");
  auto* sharedLayout = new QVBoxLayout(shared);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel("Model Name"));
  modelName_ = new QLabel(Q(edit.modelName.substr(0, 50)));
  modelName_->setObjectName("modelName");
  nameRow->addWidget(modelName_, 1);
  shared_ = new QLabel("*MODEL IS BEING SHARED*");
  shared_->setObjectName("shared");
  nameRow->addWidget(shared_);
  sharedLayout->addLayout(nameRow);
  editor_ = new ParamListEditor(rows_.get());
  editor_->SetTabStops({75, 200});
  sharedLayout->addWidget(editor_, 1);
  auto* modelButtons = new QHBoxLayout;
  makeUnique_ = new QPushButton("Make Model Unique");
  makeUnique_->setObjectName("makeUnique");
  renameModel_ = new QPushButton("Rename Model");
  renameModel_->setObjectName("renameModel");
  selectModel_ = new QPushButton(kind.selectLabel);
  selectModel_->setObjectName("selectModel");
  tolerance_ = new QPushButton("Set Tolerance...");
  tolerance_->setObjectName("setTolerance");
  for (QPushButton* button : {makeUnique_, renameModel_, selectModel_, tolerance_}) {
    button->setAutoDefault(false);
    modelButtons->addWidget(button);
  }
  modelButtons->addStretch(1);
  sharedLayout->addLayout(modelButtons);
  layout->addWidget(shared, 1);

  auto* own = new QGroupBox("Unique parameters -- These will not be shared with other parts");
  own->setObjectName("instanceGroup");
  auto* form = new QFormLayout(own);
  auto addRow = [&](const FieldRow& row) {
    auto* edit = new QLineEdit(Q(edit_.fields[row.field]));
    edit->setObjectName(row.objectName);
    fields_[row.field] = edit;
    auto* line = new QHBoxLayout;
    line->addWidget(edit, 1);
    if (row.field == Field::kLumps) {
      lumpsGiven_ = new QCheckBox("Given");
      lumpsGiven_->setObjectName("lumpsGiven");
      lumpsGiven_->setChecked(edit_.lumpsGiven);
      line->addWidget(lumpsGiven_);
    }
    auto* hint = new QLabel(row.hint);
    hint->setWordWrap(row.field == Field::kLumps);
    line->addWidget(hint, 1);
    form->addRow(row.label, line);
  };
  for (const FieldRow& row : kind.rows) addRow(row);
  if (kind.hasOff) {
    off_ = new QCheckBox("Off (not conducting)");
    off_->setObjectName("off");
    off_->setChecked(edit.off);
    auto* line = new QHBoxLayout;
    line->addWidget(off_);
    line->addWidget(new QLabel("Starting condition for DC analysis   Default is false"), 1);
    form->addRow(line);
  }
  for (const FieldRow& row : kind.after) addRow(row);
  layout->addWidget(own);

  buttons_ = dialog_parts::ModelOkCancel(*this);
  layout->addWidget(buttons_);

  connect(renameModel_, &QPushButton::clicked, this, [this] { RenameModel(); });
  connect(makeUnique_, &QPushButton::clicked, this, [this] { MakeUnique(); });
  connect(selectModel_, &QPushButton::clicked, this, [this] { SelectModel(); });
  connect(tolerance_, &QPushButton::clicked, this, [this] {
    if (EditValueTolerance(editor_->CurrentValue(), this)) editor_->Refill();
  });
  const bool hasModel = model != nullptr;
  makeUnique_->setEnabled(hasModel);
  renameModel_->setEnabled(hasModel && edit.document);
  shared_->setVisible(CountUsers() >= 2);
  resize(640, 620);
}

CDeviceModelDlg::~CDeviceModelDlg() = default;

int CDeviceModelDlg::CountUsers() const {
  CPrimitiveModel* model = edit_.behavior ? edit_.behavior->GetProcessModel() : nullptr;
  return model ? ModelUserCount(edit_.behavior->GetDocument(), model) : 0;
}

void CDeviceModelDlg::RenameModel() {
  CPrimitiveModel* model = edit_.behavior ? edit_.behavior->GetProcessModel() : nullptr;
  if (!model || !edit_.document) return;
  if (RenameModelByDialog(*edit_.document, *model))
    modelName_->setText(Q(model->GetTitle().substr(0, 50)));
}

void CDeviceModelDlg::MakeUnique() {
  if (!AskCloseToMakeUnique(edit_.behavior && edit_.behavior->GetProcessModel(), CountUsers()))
    return;
  makeUniqueAsked_ = true;
  accept();
}

void CDeviceModelDlg::SelectModel() {
  if (!AskCloseToSelectModel()) return;
  selectAsked_ = true;
  accept();
}

void CDeviceModelDlg::accept() {
  editor_->Commit();
  QDialog::accept();
}

void CDeviceModelDlg::Apply(DeviceModelEdit& edit) const {
  edit.partTitle = S(partTitle_->text());
  for (int f = 0; f < DeviceModelEdit::kFieldCount; ++f)
    if (fields_[f]) edit.fields[f] = S(fields_[f]->text());
  if (off_) edit.off = off_->isChecked();
  if (lumpsGiven_) edit.lumpsGiven = lumpsGiven_->isChecked();
  edit.makeUnique = makeUniqueAsked_;
  edit.selectModel = selectAsked_;
}

bool RunDeviceModelDialog(DeviceModelEdit& edit, QWidget* parent) {
  return dialog_parts::RunOnEdit<CDeviceModelDlg>(edit, parent);
}

}  // namespace skemora
