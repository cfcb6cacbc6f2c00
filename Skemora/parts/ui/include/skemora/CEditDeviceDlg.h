#pragma once
// "Edit Device": the package instance a placed part belongs to, on the copy its opener made
// (DeviceEdit::device): its instance name, device texts, PCB package (chosen for the control's
// PCB language, through its aliases), the sections per package of each sub-part kind, the
// sub-part names and, through Set up Device Pins, the pads the pins use. The dialog puts copies
// of the instance's parts into the copy, shows the selected one's symbol and the package's
// footprint, and takes its parts out and frees them again when it closes. OK writes the texts
// into the copy; the opener takes the copy, the instance name and the sub-part names over.
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "skemora/PartsContext.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QWidget;

namespace skemora {

class CSymbol;

class CEditDeviceDlg : public QDialog {
 public:
  // Control ids of the dialog's resource; each control's object name is its id.
  static constexpr int kManufacturerCombo = 2198;
  static constexpr int kDescriptionEdit = 2203;
  static constexpr int kCategoryCombo = 2109;
  static constexpr int kPackageLabel = 2600;
  static constexpr int kPackageInfoLabel = 3018;
  static constexpr int kSelectPackageButton = 2466;
  static constexpr int kFamilyNameEdit = 2146;
  static constexpr int kDeviceInstanceEdit = 2989;
  static constexpr int kDeviceTitleEdit = 3043;
  static constexpr int kSubPartList = 3046;
  static constexpr int kActiveSubPartLabel = 2284;
  static constexpr int kPartsPerPackageSpin = 2222;
  static constexpr int kEdifNameEdit = 2140;
  static constexpr int kChangeSubPartNamesButton = 3281;
  static constexpr int kConnectPinsButton = 2447;
  static constexpr int kSubPartFrame = 2055;
  static constexpr int kPackageFrame = 2079;

  static constexpr const char* kSelectPackageFirst =
      "Select a package and a symbol before setting package pins.";

  // Works on edit.device, which outlives the dialog; copies of the instance's parts join it.
  explicit CEditDeviceDlg(DeviceEdit& edit, QWidget* parent = nullptr);
  // The copies of the parts taken out of the device copy and freed.
  ~CEditDeviceDlg() override;

  // The copy's texts, package and sub-parts into the controls; the first sub-part active.
  void OnInitDialog();
  void FillSubPartList();
  // The sub-part of the list's row becomes active; the sections per package shown are those
  // of the group the row belongs to.
  void OnSelectSubPart(int row);
  // The active sub-part and the group of the selected one take the sections per package typed.
  void OnPartsPerPackage(int count);
  // The default part title follows the instance name typed.
  void OnDeviceInstanceChanged();
  // Every sub-part named by the device instance, followed by its section letter when the
  // device has more than one section.
  void OnChangeSubPartNames();
  // Select Package for the control's PCB language: a name of the "default" language, else an
  // alias ("alias // language", or an alias of any language without "//"), restored into the
  // copy.
  void OnSelectPackage();
  // Set up Device Pins on a copy of the device holding copies of its parts; on OK the device
  // takes its pads.
  void OnConnectPins();
  void accept() override;

  QLineEdit* DeviceInstanceEdit() const { return instance_; }
  QListWidget* SubPartList() const { return subParts_; }
  QSpinBox* PartsPerPackageSpin() const { return perPackage_; }
  QWidget* SubPartFrame() const { return subPartFrame_; }
  QWidget* PackageFrame() const { return packageFrame_; }
  CPart* ActiveSubPart() const { return active_; }

 protected:
  // The library editor's form over a part definition: the caption and the dialog only; the
  // deriving dialog builds its own controls and handlers (it has no instance to edit).
  struct LibraryForm {};
  CEditDeviceDlg(LibraryForm, QWidget* parent);

 private:
  // The group of the list position: groups follow each other, each as long as its count.
  int GroupOfRow(int row) const;
  // The package's name, or its alias for the control's PCB language.
  std::string ShownPackageName() const;
  void ShowPackage();
  // The active sub-part's symbol and the package's footprint, each moved to the origin.
  void UpdatePreviews();

  DeviceEdit libraryEdit_;  // what the library form's edit_ refers to: no instance
  DeviceEdit& edit_;
  std::vector<CPart*> copies_;  // the parts put into the device copy, one reference each
  CPart* active_ = nullptr;
  int row_ = -1;
  std::vector<std::string> names_;
  std::string package_;  // the package label's text
  std::unique_ptr<CSymbol> subPartSymbol_;
  std::unique_ptr<CSymbol> packageSymbol_;
  QComboBox* manufacturer_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QComboBox* category_ = nullptr;
  QLabel* packageLabel_ = nullptr;
  QLabel* packageInfo_ = nullptr;
  QLineEdit* family_ = nullptr;
  QLineEdit* instance_ = nullptr;
  QLineEdit* deviceTitle_ = nullptr;
  QListWidget* subParts_ = nullptr;
  QLabel* activeSubPart_ = nullptr;
  QSpinBox* perPackage_ = nullptr;
  QWidget* subPartFrame_ = nullptr;
  QWidget* packageFrame_ = nullptr;
};

// The dialog as the part's Edit Device runs it: true on OK.
bool RunEditDeviceDialog(DeviceEdit& edit);

}  // namespace skemora
