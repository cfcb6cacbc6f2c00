#include "skemora/CEditDeviceDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CSelectPackageDlg.h"
#include "skemora/CSetupDevicePinsDlg.h"
#include "skemora/PartsLookups.h"

namespace skemora {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

template <class W>
W* Named(W* widget, int id) {
  widget->setObjectName(QString::number(id));
  return widget;
}

QComboBox* EditableCombo(int id, QWidget* parent) {
  auto* combo = Named(new QComboBox(parent), id);
  combo->setEditable(true);
  return combo;
}

// The instance the part's parts are in: the device's sections as the circuit has them.
CPartPackage* RealInstance(const DeviceEdit& edit) {
  return edit.part ? dynamic_cast<CPartPackage*>(edit.part->GetPartPackage()) : nullptr;
}

}  // namespace

CEditDeviceDlg::CEditDeviceDlg(DeviceEdit& edit, QWidget* parent) : QDialog(parent), edit_(edit) {
  setWindowTitle("Edit Device");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  instance_ = Named(new QLineEdit(this), kDeviceInstanceEdit);
  form->addRow("Device Instance Name", instance_);
  deviceTitle_ = Named(new QLineEdit(this), kDeviceTitleEdit);
  deviceTitle_->setReadOnly(true);
  form->addRow("Device Title (as named in database)", deviceTitle_);
  family_ = Named(new QLineEdit(this), kFamilyNameEdit);
  form->addRow("Family Name", family_);
  manufacturer_ = EditableCombo(kManufacturerCombo, this);
  form->addRow("Manufacturer", manufacturer_);
  category_ = EditableCombo(kCategoryCombo, this);
  form->addRow("Category", category_);
  description_ = Named(new QPlainTextEdit(this), kDescriptionEdit);
  description_->setMaximumHeight(60);
  form->addRow("Description", description_);
  auto* edif = Named(new QLineEdit(this), kEdifNameEdit);
  form->addRow("EDIF Name", edif);

  auto* packageRow = new QHBoxLayout;
  package_ = Named(new QLabel(this), kPackageLabel);
  auto* choose = Named(new QPushButton("...", this), kSelectPackageButton);
  packageRow->addWidget(package_, 1);
  packageRow->addWidget(choose);
  form->addRow("Package", packageRow);
  packageInfo_ = Named(new QLabel(this), kPackageInfoLabel);
  form->addRow(packageInfo_);

  subParts_ = Named(new QListWidget(this), kSubPartList);
  form->addRow("Sub-parts", subParts_);
  activeSubPart_ = Named(new QLabel(this), kActiveSubPartLabel);
  form->addRow("Active Sub-part", activeSubPart_);
  perPackage_ = Named(new QSpinBox(this), kPartsPerPackageSpin);
  perPackage_->setRange(0, 999);
  form->addRow("Parts Per Pkg", perPackage_);
  auto* rename = Named(new QPushButton("Change sub-part names", this), kChangeSubPartNamesButton);
  form->addRow(rename);
  form->addRow(new QLabel("Sub-part names will be changed to [device name] + [group]", this));
  auto* connectPins =
      Named(new QPushButton("Connect Part Pins to Package Pins", this), kConnectPinsButton);
  form->addRow(connectPins);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CEditDeviceDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CEditDeviceDlg::reject);
  connect(choose, &QPushButton::clicked, this, [this] { OnSelectPackage(); });
  connect(rename, &QPushButton::clicked, this, [this] { OnChangeSubPartNames(); });
  connect(connectPins, &QPushButton::clicked, this, [this] { OnConnectPins(); });
  connect(subParts_, &QListWidget::currentRowChanged, this,
          [this](int row) { OnSelectSubPart(row); });
  connect(perPackage_, &QSpinBox::valueChanged, this,
          [this](int count) { OnPartsPerPackage(count); });
  OnInitDialog();
}

void CEditDeviceDlg::OnInitDialog() {
  CPartPackage* device = edit_.device;
  if (!device) return;
  std::string manufacturer = device->m_manufacturer, category = device->m_category;
  if (manufacturer.empty() && device->m_manufacturerID >= 0)
    ManufacturerIDtoName(device->m_manufacturerID, manufacturer);
  if (category.empty() && device->m_categoryID >= 0)
    CategoryIDtoName(device->m_categoryID, category);
  manufacturer_->setEditText(Q(manufacturer));
  category_->setEditText(Q(category));
  description_->setPlainText(Q(device->m_description));
  family_->setText(Q(device->m_familyName));
  deviceTitle_->setText(Q(device->m_deviceTitle));
  instance_->setText(Q(edit_.deviceInstance));
  ShowPackage();
  names_ = edit_.partNames;
  FillSubPartList();
  if (!names_.empty()) subParts_->setCurrentRow(0);
}

void CEditDeviceDlg::ShowPackage() {
  CPartPackage* device = edit_.device;
  const CPackage* package = device ? device->GetPackage() : nullptr;
  package_->setText(Q(package ? package->GetName() : device ? device->m_packageName : ""));
  packageInfo_->setText(Q(package ? package->m_description : ""));
}

void CEditDeviceDlg::FillSubPartList() {
  const int row = subParts_->currentRow();
  const QSignalBlocker quiet(subParts_);
  subParts_->clear();
  for (const std::string& name : names_) subParts_->addItem(Q(name));
  if (row >= 0 && row < subParts_->count()) subParts_->setCurrentRow(row);
}

int CEditDeviceDlg::GroupOfRow(int row) const {
  const CPartPackage* device = edit_.device;
  if (!device || row < 0) return -1;
  int first = 0;
  for (std::size_t g = 0; g < device->m_groupCounts.size(); ++g) {
    const int count = device->m_groupCounts[g];
    if (row >= first && row < first + count) return static_cast<int>(g);
    first += count;
  }
  return -1;
}

void CEditDeviceDlg::OnSelectSubPart(int row) {
  if (row < 0 || row >= static_cast<int>(names_.size())) return;
  active_ = row;
  activeSubPart_->setText(Q(names_[static_cast<std::size_t>(row)]));
  const int group = GroupOfRow(row);
  const QSignalBlocker quiet(perPackage_);
  perPackage_->setValue(group >= 0 ? edit_.device->m_groupCounts[static_cast<std::size_t>(group)]
                                   : 0);
}

void CEditDeviceDlg::OnPartsPerPackage(int count) {
  const int group = GroupOfRow(active_);
  if (group < 0) return;
  edit_.device->m_groupCounts[static_cast<std::size_t>(group)] =
      static_cast<std::uint16_t>(std::max(count, 0));
}

void CEditDeviceDlg::OnChangeSubPartNames() {
  const std::string instance = S(instance_->text());
  int sections = 0;
  for (std::uint16_t c : edit_.device->m_groupCounts) sections += c;
  const std::vector<CPart*> parts =
      RealInstance(edit_) ? RealInstance(edit_)->Parts() : std::vector<CPart*>{};
  for (std::size_t k = 0; k < names_.size(); ++k) {
    const std::string letter = k < parts.size() && parts[k] ? parts[k]->m_sectionLetter : "";
    names_[k] = sections > 1 ? instance + letter : instance;
  }
  FillSubPartList();
  if (active_ >= 0) OnSelectSubPart(active_);
}

void CEditDeviceDlg::OnSelectPackage() {
  CPartPackage* device = edit_.device;
  CSelectPackageDlg chooser(this);
  chooser.language = "default";
  chooser.packageName = device->GetPackage() ? device->GetPackage()->GetName() : "";
  if (chooser.exec() != QDialog::Accepted) return;
  const std::string chosen(platform::Trim(chooser.packageName));
  if (chosen.empty()) return;
  auto* package = new CPackage;
  if (package->RestoreByName(chosen)) {
    device->SetFootprint(package);
    device->m_packageName = package->GetName();
  }
  package->Release();
  ShowPackage();
}

void CEditDeviceDlg::OnConnectPins() {
  CPartPackage* device = edit_.device;
  if (!device->GetPackage() || device->m_packageName.empty()) {
    if (device->GetPackage() && device->m_packageName.empty())
      device->m_packageName = device->GetPackage()->GetName();
    if (!device->GetPackage() || device->m_packageName.empty()) {
      platform::Alert(kSelectPackageFirst);
      return;
    }
  }
  auto* working = new CPartPackage(*device);
  working->Retain();
  std::vector<CPart*> copies;
  if (CPartPackage* real = RealInstance(edit_))
    for (const CPart* part : real->Parts()) {
      if (!part) continue;
      auto* copy = new CPart(*part);
      copy->Retain();
      working->AddPartToSlot(*copy, part->m_slot);
      copies.push_back(copy);
    }
  if (RunDevicePinsDialog(*working, edit_.part ? edit_.part->GetDocument() : nullptr)) {
    std::vector<std::unique_ptr<CPackagePin>> pins;
    working->CopyPinsTo(pins);
    device->SetPackagePins(std::move(pins));
  }
  for (CPart* copy : copies) {
    working->RemovePart(*copy);
    copy->Release();
  }
  working->Release();
}

void CEditDeviceDlg::accept() {
  CPartPackage* device = edit_.device;
  if (device) {
    device->m_packageName = S(package_->text());
    device->m_manufacturer = S(manufacturer_->currentText());
    device->m_category = S(category_->currentText());
    device->m_description = S(description_->toPlainText());
    device->m_familyName = S(family_->text());
    device->m_deviceTitle = S(deviceTitle_->text());
    std::int64_t id = -1;
    device->m_manufacturerID =
        static_cast<std::int32_t>(ManufacturerNameToID(device->m_manufacturer, id));
    device->m_categoryID = static_cast<std::int32_t>(CategoryNameToID(device->m_category, id));
  }
  edit_.deviceInstance = S(instance_->text());
  edit_.partNames = names_;
  QDialog::accept();
}

bool RunEditDeviceDialog(DeviceEdit& edit) {
  CEditDeviceDlg dialog(edit);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace skemora
