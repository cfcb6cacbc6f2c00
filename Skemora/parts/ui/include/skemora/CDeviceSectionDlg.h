#pragma once
// "Device and Section": for one part, the package instance it belongs to (among the compatible
// candidates, or a new one) and the free section it takes.
#include <QDialog>

#include "skemora/PartsContext.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace skemora {

class CDeviceSectionDlg : public QDialog {
 public:
  // Control ids of the dialog's resource; each control's object name is its id.
  static constexpr int kDeviceInstanceEdit = 3031;
  static constexpr int kNextDeviceButton = 3034;
  static constexpr int kSectionList = 3038;
  static constexpr int kNewDeviceButton = 3036;
  static constexpr int kAddAllButton = 2820;

  static constexpr const char* kAlreadyNew = "There is already a new partPackage in the list.";

  // Works on the choice, which outlives the dialog.
  CDeviceSectionDlg(DeviceSectionChoice& choice, QWidget* parent = nullptr);

  // The current instance's title and free sections into the controls.
  void OnInitDialog();
  // The current instance's sections: a letter each, a tab and the group name for a group not
  // of the device's own title; occupied ones left out (but the part's own with keepOwnSection),
  // and with a part only the sections of its part title.
  void FillSectionList();
  void OnNextDevice();
  void OnNewDevice();
  void OnAddAllSections();
  void accept() override;
  void reject() override;
  int exec() override;

  QLineEdit* DeviceInstanceEdit() const { return instance_; }
  QListWidget* SectionList() const { return sections_; }

 private:
  // A copy of the current instance with every section free, titled uniquely in its document.
  void MakeNewDevice();
  void SelectSection(const QString& letter);

  DeviceSectionChoice& choice_;
  int current_ = 0;
  QLineEdit* instance_;
  QListWidget* sections_;
  QPushButton* addAll_;
};

// The dialog as the parts' section choice runs it: true on OK.
bool RunDeviceSectionDialog(DeviceSectionChoice& choice);

}  // namespace skemora
