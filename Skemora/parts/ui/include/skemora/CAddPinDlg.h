#pragma once
// "Add Pin": a device pin that is neither in the symbol nor in the model, such as a power pin.
// The caller checks the entry and makes the pin. Two forms: the schematic control's, whose
// group is chosen among the device's, and the library editor's, whose four texts are typed.
#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

namespace skemora {

class CAddPinDlg : public QDialog {
 public:
  // Control ids of the dialog's resource; each control's object name is its id.
  static constexpr int kPinNameEdit = 2311;
  static constexpr int kPinTypeList = 2727;
  static constexpr int kGroupList = 2633;
  static constexpr int kPackagePinEdit = 2443;
  // The library editor's resource.
  static constexpr int kLibraryPinNameEdit = 1000;
  static constexpr int kLibraryPinTypeCombo = 1322;
  static constexpr int kLibraryPackagePinEdit = 1143;
  static constexpr int kLibraryGroupEdit = 1271;
  struct LibraryForm {};

  // The group list offers "COM", then the groups in order.
  explicit CAddPinDlg(const std::vector<std::string>& groups, QWidget* parent = nullptr);
  // The library editor's form: every text empty, the pin type any text or one of the list.
  explicit CAddPinDlg(LibraryForm, QWidget* parent = nullptr);

  std::string PinName() const;
  std::string PinType() const;
  std::string Group() const;
  std::string PackagePin() const;

 private:
  QLineEdit* name_;
  QComboBox* type_;
  QComboBox* group_ = nullptr;     // the schematic control's form
  QLineEdit* groupEdit_ = nullptr;  // the library editor's form
  QLineEdit* packagePin_;
};

}  // namespace skemora
