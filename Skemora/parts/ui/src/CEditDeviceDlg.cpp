/*
 * Runs the dialog that edits a device: its names, manufacturer, category, package and the number
 * of sections in each group. The constructor puts clones of the real device's parts into
 * edit_.device, builds and connects the widgets and then has OnInitDialog() fill them; the
 * destructor takes the clones out again. Selecting a row sets row_ and active_, which the section
 * count and the sub-part preview work on. Package, group counts and package pins go into
 * edit_.device as they are changed, while manufacturer, category, description and the sub-part
 * names wait for accept().
 */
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

#include "platform/DbCondition.h"
#include "platform/DbValue.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CSelectPackageDlg.h"
#include "skemora/CSetupDevicePinsDlg.h"
#include "skemora/CSymbol.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/SymbolPreview.h"
#include "PinSetupWidgets.h"

namespace skemora {

namespace {

using pin_setup::Q;
using pin_setup::S;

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

bool IsDefaultLanguage(const std::string& language) { return platform::IEquals(language, "default"); }

// The [PackageNew] row the filter finds restored as the device's package; false when there is
// no such row or the table cannot be read.
bool RestorePackageWhere(CPartPackage& device, platform::db::Condition filter) {
  CPackageNewSet* packages = CPartsDatabase::Current().GetPackageNewSet();
  if (!packages) return false;
  bool found = false;
  try {
    packages->CloseIfOpen();
    packages->m_filter = std::move(filter);
    packages->m_sort.clear();
    packages->Open();
    if (!packages->IsEOF()) {
      // A package of its own: the one held may be the circuit's instance's too, and a restore
      // over it would add the row's aliases to the ones it has.
      auto* package = new CPackage;
      package->RestoreFromRecord(*packages);
      device.SetFootprint(package);
      found = true;
    }
  } catch (const platform::db::DbError&) {
    found = false;
  }
  // Reached after success, no row and a database error alike, so the set is left closed and
  // without this filter for its next use.
  packages->CloseIfOpen();
  packages->m_filter = {};
  return found;
}

// The package of the first [PackageAlias] row of the alias whose language begins with the one
// given, restored into the device.
bool RestorePackageByAlias(CPartPackage& device, const std::string& alias,
                           const std::string& language) {
  CPackageAliasSet* aliases = CPartsDatabase::Current().GetPackageAliasSet();
  if (!aliases) return false;
  std::int64_t packageID = -1;
  try {
    aliases->CloseIfOpen();
    // For the language "Pro" the pattern is "Pro*". An empty language leaves "*" alone, so the
    // alias by itself decides.
    aliases->m_filter = platform::db::Condition::Eq("Alias", alias) &&
                        platform::db::Condition::Like("PCB_Language", language + "*");
    // Sorting by ID makes the row taken the one with the lowest ID when several match.
    aliases->m_sort = "ID";
    aliases->Open();
    if (!aliases->IsEOF()) packageID = aliases->m_packageID;
  } catch (const platform::db::DbError&) {
    packageID = -1;
  }
  aliases->CloseIfOpen();
  aliases->m_filter = {};
  aliases->m_sort.clear();
  // A negative ID stands for no row or a failed read, and then the device keeps the package it
  // had.
  return packageID >= 0 && RestorePackageWhere(device, platform::db::Condition::Eq("id", packageID));
}

// A symbol moved so that its bounds start at the origin.
void ToOrigin(CSymbol& symbol) {
  const CRect b = symbol.GetBounds();
  symbol.Offset(-b.left, -b.top);
}

}  // namespace

CEditDeviceDlg::CEditDeviceDlg(DeviceEdit& edit, QWidget* parent) : QDialog(parent), edit_(edit) {
  setWindowTitle("Edit Device");
  // The copy holds copies of the instance's parts, each in its own section.
  if (CPartPackage* device = edit_.device) {
    const auto* real = edit_.part ? dynamic_cast<CPartPackage*>(edit_.part->GetPartPackage())
                                  : nullptr;
    // When both are the same object its parts are already in place, and adding clones would double
    // them.
    if (real && real != device)
      for (const CPart* part : real->Parts()) {
        if (!part) continue;
        auto* copy = static_cast<CPart*>(part->Clone());
        copy->Retain();
        device->AddPartToSlot(*copy, part->m_slot);
        copies_.push_back(copy);
      }
  }

  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  layout->addLayout(left, 1);
  layout->addLayout(right);
  auto* form = new QFormLayout;
  left->addLayout(form);
  instance_ = Named(new QLineEdit(this), kDeviceInstanceEdit);
  form->addRow("Device Instance Name", instance_);
  deviceTitle_ = Named(new QLineEdit(this), kDeviceTitleEdit);
  deviceTitle_->setReadOnly(true);
  form->addRow("Device Title (as named in database)", deviceTitle_);
  family_ = Named(new QLineEdit(this), kFamilyNameEdit);
  form->addRow("Family Name", family_);
  manufacturer_ = EditableCombo(kManufacturerCombo, this);
  manufacturer_->lineEdit()->setMaxLength(50);
  form->addRow("Manufacturer", manufacturer_);
  category_ = EditableCombo(kCategoryCombo, this);
  category_->lineEdit()->setMaxLength(50);
  form->addRow("Category", category_);
  description_ = Named(new QPlainTextEdit(this), kDescriptionEdit);
  description_->setMaximumHeight(60);
  form->addRow("Description", description_);
  // Shown empty; its text is not used.
  auto* edif = Named(new QLineEdit(this), kEdifNameEdit);
  form->addRow("EDIF Name", edif);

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

  subPartFrame_ = Named(new PreviewFrame(
                            [this](QWidget& frame) {
                              PaintSymbolPreview(frame, subPartSymbol_.get(), 0, active_);
                            },
                            this),
                        kSubPartFrame);
  right->addWidget(new QLabel("Sub-part symbol", this));
  right->addWidget(subPartFrame_);
  auto* packageRow = new QHBoxLayout;
  packageLabel_ = Named(new QLabel(this), kPackageLabel);
  auto* choose = Named(new QPushButton("...", this), kSelectPackageButton);
  packageRow->addWidget(new QLabel("Package", this));
  packageRow->addWidget(packageLabel_, 1);
  packageRow->addWidget(choose);
  right->addLayout(packageRow);
  packageFrame_ = Named(new PreviewFrame(
                            [this](QWidget& frame) {
                              PaintSymbolPreview(frame, packageSymbol_.get(), 5);
                            },
                            this),
                        kPackageFrame);
  right->addWidget(packageFrame_);
  packageInfo_ = Named(new QLabel(this), kPackageInfoLabel);
  right->addWidget(packageInfo_);
  auto* connectPins =
      Named(new QPushButton("Connect Part Pins to Package Pins", this), kConnectPinsButton);
  right->addWidget(connectPins);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
  right->addStretch(1);
  right->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CEditDeviceDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CEditDeviceDlg::reject);
  connect(choose, &QPushButton::clicked, this, [this] { OnSelectPackage(); });
  connect(rename, &QPushButton::clicked, this, [this] { OnChangeSubPartNames(); });
  connect(connectPins, &QPushButton::clicked, this, [this] { OnConnectPins(); });
  connect(subParts_, &QListWidget::currentRowChanged, this,
          [this](int row) { OnSelectSubPart(row); });
  connect(perPackage_, &QSpinBox::valueChanged, this,
          [this](int count) { OnPartsPerPackage(count); });
  // textEdited comes from typing only, so the setText() in OnInitDialog() does not overwrite the
  // device title.
  connect(instance_, &QLineEdit::textEdited, this, [this] { OnDeviceInstanceChanged(); });
  OnInitDialog();
}

// Binds edit_ to the dialog's own libraryEdit_ in place of a caller's object. No widget is created
// and OnInitDialog() is not run, so whatever builds on this form has to create the widgets before
// calling methods that use them.
CEditDeviceDlg::CEditDeviceDlg(LibraryForm, QWidget* parent) : QDialog(parent), edit_(libraryEdit_) {
  setWindowTitle("Edit Device");
}

CEditDeviceDlg::~CEditDeviceDlg() {
  packageSymbol_.reset();
  subPartSymbol_.reset();
  for (CPart* copy : copies_) {
    // Removal comes before Release(), so the device is not left pointing at a part whose last
    // reference is gone.
    if (edit_.device) edit_.device->RemovePart(*copy);
    copy->Release();
  }
}

// The name depends on the PCB program's language: the package's own name for "default", otherwise
// its alias in that language, which stays empty if FindAlias() fills in nothing. Without a
// package, only the default language falls back on the name stored in the device.
std::string CEditDeviceDlg::ShownPackageName() const {
  const CPartPackage* device = edit_.device;
  const CPackage* package = device ? device->GetPackage() : nullptr;
  const std::string& language = CPartsDatabase::Current().GetPcbProgram();
  if (!package) return IsDefaultLanguage(language) && device ? device->m_packageName : "";
  if (IsDefaultLanguage(language)) return package->GetName();
  std::string alias, library;
  package->FindAlias(language, alias, library, "", -1);
  return alias;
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
  package_ = ShownPackageName();
  ShowPackage();
  names_ = edit_.partNames;
  FillSubPartList();
  if (!names_.empty()) subParts_->setCurrentRow(0);
  OnSelectSubPart(subParts_->currentRow());
}

void CEditDeviceDlg::ShowPackage() {
  const CPackage* package = edit_.device ? edit_.device->GetPackage() : nullptr;
  packageLabel_->setText(Q(package_));
  packageInfo_->setText(Q(package ? package->m_description : ""));
  UpdatePreviews();
}

void CEditDeviceDlg::UpdatePreviews() {
  subPartSymbol_.reset();
  if (active_) {
    auto symbol = std::make_unique<CSymbol>();
    // If the active part cannot load its symbol and has no document, the instance being edited is
    // asked instead. If neither loads one, subPartSymbol_ stays null.
    if (active_->LoadSymbol(*symbol) ||
        (edit_.part && !active_->GetDocument() && edit_.part->LoadSymbol(*symbol))) {
      ToOrigin(*symbol);
      subPartSymbol_ = std::move(symbol);
    }
  }
  subPartFrame_->update();
  const CPackage* package = edit_.device ? edit_.device->GetPackage() : nullptr;
  // The package drawing is loaded only while packageSymbol_ is null, so a change of package has to
  // reset it first, as OnSelectPackage() does.
  if (package && !packageSymbol_ && !package->m_symbolName.empty() && Parts().applicationSymbol) {
    packageSymbol_ = Parts().applicationSymbol(package->m_symbolName);
    if (packageSymbol_) ToOrigin(*packageSymbol_);
  }
  packageFrame_->update();
}

void CEditDeviceDlg::FillSubPartList() {
  const int row = subParts_->currentRow();
  // clear() and setCurrentRow() would otherwise emit currentRowChanged and run OnSelectSubPart()
  // halfway through the refill. The row is saved above because clear() loses it.
  const QSignalBlocker quiet(subParts_);
  subParts_->clear();
  for (const std::string& name : names_) subParts_->addItem(Q(name));
  if (row >= 0 && row < subParts_->count()) subParts_->setCurrentRow(row);
}

// Rows run through the groups in order, each taking as many rows as its count. With counts {2, 3},
// rows 0 and 1 give group 0, rows 2 to 4 give group 1 and row 5 gives -1. A group with count 0
// owns no row.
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

// names_ and the device's Parts() are matched by index. A row beyond the parts is still valid:
// active_ becomes null and the label shows the stored name. A row outside names_ leaves the
// earlier selection in force.
void CEditDeviceDlg::OnSelectSubPart(int row) {
  if (row < 0 || row >= static_cast<int>(names_.size())) return;
  row_ = row;
  const std::vector<CPart*>& parts = edit_.device->Parts();
  active_ = static_cast<std::size_t>(row) < parts.size() ? parts[static_cast<std::size_t>(row)]
                                                         : nullptr;
  activeSubPart_->setText(Q(active_ ? active_->GetRefName() : names_[static_cast<std::size_t>(row)]));
  const int group = GroupOfRow(row);
  // Showing the count must not act as an edit: unblocked, setValue() could run OnPartsPerPackage()
  // and write the value back to the part and the group.
  const QSignalBlocker quiet(perPackage_);
  perPackage_->setValue(group >= 0 ? edit_.device->m_groupCounts[static_cast<std::size_t>(group)]
                                   : 0);
  UpdatePreviews();
}

void CEditDeviceDlg::OnPartsPerPackage(int count) {
  const auto value = static_cast<std::uint16_t>(std::max(count, 0));
  if (active_) active_->m_partsPerPkg = value;
  // A negative row_ is treated as row 0. GroupOfRow() also returns -1 for a missing device, which
  // is what guards the access below.
  const int group = GroupOfRow(std::max(row_, 0));
  if (group < 0) return;
  // The count feeds GroupOfRow(), so it also decides at which row the following groups start: {2,
  // 3} changed to {4, 3} moves the start of group 1 from row 2 to row 4.
  edit_.device->m_groupCounts[static_cast<std::size_t>(group)] = value;
}

void CEditDeviceDlg::OnDeviceInstanceChanged() {
  CPartPackage* device = edit_.device;
  if (!device) return;
  const std::string old = device->m_deviceTitle;
  // The typed name serves as the device title while the dialog is open; on OK, accept() writes the
  // read-only title field back over it.
  device->m_deviceTitle = S(instance_->text());
  FillSubPartList();
  if (S(activeSubPart_->text()) == old) activeSubPart_->setText(instance_->text());
}

// The section letter is added when the groups hold more than one section in total. "U3" with
// counts {4} and letters A to D gives "U3A" to "U3D"; with counts {1} the name stays "U3". A
// missing part adds no letter. The parts themselves are not renamed here, only the entries of
// names_.
void CEditDeviceDlg::OnChangeSubPartNames() {
  const std::string instance = S(instance_->text());
  int sections = 0;
  for (std::uint16_t c : edit_.device->m_groupCounts) sections += c;
  const std::vector<CPart*>& parts = edit_.device->Parts();
  for (std::size_t k = 0; k < names_.size(); ++k) {
    const std::string letter = k < parts.size() && parts[k] ? parts[k]->m_sectionLetter : "";
    names_[k] = sections > 1 ? instance + letter : instance;
  }
  FillSubPartList();
  if (row_ >= 0) OnSelectSubPart(row_);
}

void CEditDeviceDlg::OnSelectPackage() {
  CPartPackage* device = edit_.device;
  CSelectPackageDlg chooser(this);
  chooser.language = CPartsDatabase::Current().GetPcbProgram();
  chooser.packageName = device->GetPackage() ? device->GetPackage()->GetName() : "";
  if (chooser.exec() != QDialog::Accepted) return;
  const std::string chosen(platform::Trim(chooser.packageName));
  bool found = false;
  // A name of the "default" language first; else, or when it names no package, an alias.
  if (IsDefaultLanguage(chooser.language)) {
    // The typed name is kept even if no row has it: when the device ends up with no package, this
    // is the name accept() stores.
    package_ = chosen;
    found = RestorePackageWhere(*device, platform::db::Condition::Eq("Name", chosen));
  }
  if (!found) {
    std::string alias = chosen, language;
    // An entry such as "SO8 // Metric" is split into the alias "SO8" and the language "Metric";
    // without "//" the language stays empty.
    if (const std::size_t at = chosen.find("//"); at != std::string::npos) {
      alias = std::string(platform::Trim(chosen.substr(0, at)));
      language = std::string(platform::Trim(chosen.substr(at + 2)));
    }
    RestorePackageByAlias(*device, alias, language);
  }
  // UpdatePreviews() would keep showing the earlier package's drawing if this were not dropped.
  packageSymbol_.reset();
  // Also true when neither search found anything and the device still has its earlier package,
  // whose name then replaces the typed one.
  if (device->GetPackage()) {
    package_ = ShownPackageName();
    device->m_packageName = package_;
  }
  ShowPackage();
  update();
}

void CEditDeviceDlg::OnConnectPins() {
  CPartPackage* device = edit_.device;
  if (device->GetPackage() && device->m_packageName.empty())
    device->m_packageName = device->GetPackage()->GetName();
  if (!device->GetPackage() || device->m_packageName.empty()) {
    platform::Alert(kSelectPackageFirst);
    return;
  }
  // The pin dialog works on a copy, so cancelling it leaves the device's package pins as they
  // were.
  auto* working = new CPartPackage(*device);
  working->Retain();
  std::vector<CPart*> copies;
  for (const CPart* part : device->Parts()) {
    if (!part) continue;
    auto* copy = static_cast<CPart*>(part->Clone());
    copy->Retain();
    working->AddPartToSlot(*copy, part->m_slot);
    copies.push_back(copy);
  }
  // On OK only the package pins are carried back; the cloned parts are dropped below with whatever
  // was changed in them.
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
    device->m_packageName = package_;
    device->m_manufacturer = S(manufacturer_->currentText());
    device->m_category = S(category_->currentText());
    device->m_description = S(description_->toPlainText());
    device->m_familyName = S(family_->text());
    device->m_deviceTitle = S(deviceTitle_->text());
    // Only the active part is written: the others got their value in OnPartsPerPackage() if it was
    // changed while they were selected.
    if (active_) active_->m_partsPerPkg = static_cast<std::uint16_t>(perPackage_->value());
    std::int64_t id = -1;
    device->m_manufacturerID =
        static_cast<std::int32_t>(ManufacturerNameToID(device->m_manufacturer, id));
    device->m_categoryID = static_cast<std::int32_t>(CategoryNameToID(device->m_category, id));
  }
  edit_.deviceInstance = S(instance_->text());
  edit_.partNames = names_;
  QDialog::accept();
}

// The dialog ends with this function, so its cloned parts have left edit.device by the time the
// caller goes on. After false, edit.device may still carry a package, group counts or pins changed
// before Cancel.
bool RunEditDeviceDialog(DeviceEdit& edit) {
  CEditDeviceDlg dialog(edit);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace skemora
