#include "skemora/CDeviceSectionDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/SectionLetters.h"
#include "PinSetupWidgets.h"

namespace skemora {

namespace {

using pin_setup::Q;

// The part in the slot, null when none.
const CPart* Occupant(const CPartPackage& device, int slot) {
  for (const CPart* part : device.Parts())
    if (part && part->m_slot == slot) return part;
  return nullptr;
}

}  // namespace

CDeviceSectionDlg::CDeviceSectionDlg(DeviceSectionChoice& choice, QWidget* parent)
    : QDialog(parent), choice_(choice) {
  setWindowTitle("Device and Section");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  grid->addWidget(new QLabel("Device Instance", this), 0, 0);
  instance_ = new QLineEdit(this);
  instance_->setObjectName(QString::number(kDeviceInstanceEdit));
  grid->addWidget(instance_, 0, 1);
  auto* next = new QPushButton("Next Device", this);
  next->setObjectName(QString::number(kNextDeviceButton));
  grid->addWidget(next, 0, 2);
  grid->addWidget(new QLabel("Section within Device", this), 1, 0);
  sections_ = new QListWidget(this);
  sections_->setObjectName(QString::number(kSectionList));
  grid->addWidget(sections_, 1, 1);
  auto* newDevice = new QPushButton("New Device", this);
  newDevice->setObjectName(QString::number(kNewDeviceButton));
  grid->addWidget(newDevice, 1, 2, Qt::AlignTop);
  layout->addLayout(grid);
  addAll_ = new QPushButton("Add All Sections of Device", this);
  addAll_->setObjectName(QString::number(kAddAllButton));
  layout->addWidget(addAll_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDeviceSectionDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDeviceSectionDlg::reject);
  connect(next, &QPushButton::clicked, this, [this] { OnNextDevice(); });
  connect(newDevice, &QPushButton::clicked, this, [this] { OnNewDevice(); });
  connect(addAll_, &QPushButton::clicked, this, [this] { OnAddAllSections(); });
  connect(sections_, &QListWidget::itemDoubleClicked, this, &CDeviceSectionDlg::accept);
}

void CDeviceSectionDlg::FillSectionList() {
  sections_->clear();
  const CPartPackage* device = choice_.device;
  if (!device) return;
  const CPart* part = choice_.part;
  for (int s = 0; s < device->GetSlotCount(); ++s) {
    const CPart* occupant = Occupant(*device, s);
    if (device->IsSlotInUse(s) && !(choice_.keepOwnSection && part && occupant == part)) continue;
    std::string group = device->GetGroupNameOfSlot(s);
    if (group.empty()) {
      // A group the instance has no title for: its letters alone, for a part of the device's
      // own title.
      if (part && !platform::IEquals(part->m_parttitle, device->GetDeviceTitle())) continue;
    } else if (part && !platform::IEquals(group, part->m_parttitle)) {
      continue;
    }
    QString line = Q(SectionIndexToLetter(s));
    if (!group.empty() && !platform::IEquals(group, device->GetDeviceTitle()))
      line += "\t" + Q(group);
    sections_->addItem(line);
  }
}

void CDeviceSectionDlg::SelectSection(const QString& letter) {
  for (int i = 0; i < sections_->count(); ++i)
    if (sections_->item(i)->text().section('\t', 0, 0) == letter) {
      sections_->setCurrentRow(i);
      return;
    }
  if (sections_->count() > 0) sections_->setCurrentRow(0);
}

void CDeviceSectionDlg::OnInitDialog() {
  current_ = 0;
  const CPartPackage* device = choice_.device;
  instance_->setText(device ? Q(device->GetTitle()) : QString());
  instance_->setReadOnly(!choice_.newDevice);
  FillSectionList();
  QString letter;
  if (choice_.keepOwnSection && choice_.part && !choice_.part->m_sectionLetter.empty()) {
    letter = Q(choice_.part->m_sectionLetter);
  } else if (device) {
    for (int s = 0; s < device->GetSlotCount(); ++s)
      if (!device->IsSlotInUse(s)) {
        letter = Q(SectionIndexToLetter(s));
        break;
      }
  }
  SelectSection(letter);
  addAll_->setVisible(choice_.showAddAll);
  choice_.addAllSections = false;
}

void CDeviceSectionDlg::OnNextDevice() {
  if (choice_.devices.empty()) return;
  current_ = (current_ + 1) % static_cast<int>(choice_.devices.size());
  choice_.device = choice_.devices[current_];
  instance_->setText(Q(choice_.device->GetTitle()));
  instance_->setReadOnly(!(choice_.newDevice && choice_.device == choice_.made));
  FillSectionList();
  SelectSection({});
}

void CDeviceSectionDlg::MakeNewDevice() {
  CPartPackage* from = choice_.device;
  if (!from) return;
  auto* device = new CPartPackage(*from);  // the parts stay behind: every section free
  device->m_slotsInUse.assign(from->GetSlotCount(), 0);
  device->m_doc = from->m_doc;
  device->SetDocument(from->m_doc);
  device->SetTitle("");
  device->AssignUniqueTitle(from->m_doc);
  choice_.devices.push_back(device);
  current_ = static_cast<int>(choice_.devices.size()) - 1;
  choice_.device = device;
  choice_.made = device;
  choice_.newDevice = true;
  instance_->setText(Q(device->GetTitle()));
  instance_->setReadOnly(false);
  FillSectionList();
  SelectSection({});
}

void CDeviceSectionDlg::OnNewDevice() {
  if (choice_.newDevice) {
    platform::Alert(kAlreadyNew);
    return;
  }
  MakeNewDevice();
}

void CDeviceSectionDlg::OnAddAllSections() {
  choice_.addAllSections = true;
  MakeNewDevice();
  QDialog::accept();
}

void CDeviceSectionDlg::accept() {
  choice_.deviceInstance = instance_->text().toStdString();
  const QListWidgetItem* item = sections_->currentItem();
  const QString letter = item ? item->text().section('\t', 0, 0) : QString();
  choice_.section = SectionLetterToIndex(letter.toStdString());
  QDialog::accept();
}

void CDeviceSectionDlg::reject() {
  // An instance made here that is not the current one goes; the current one is the caller's.
  if (choice_.made && choice_.made != choice_.device) {
    std::erase(choice_.devices, choice_.made);
    choice_.made->Release();
    choice_.made = nullptr;
  }
  choice_.addAllSections = false;
  QDialog::reject();
}

int CDeviceSectionDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

bool RunDeviceSectionDialog(DeviceSectionChoice& choice) {
  CDeviceSectionDlg dlg(choice);
  return dlg.exec() == QDialog::Accepted;
}

}  // namespace skemora
