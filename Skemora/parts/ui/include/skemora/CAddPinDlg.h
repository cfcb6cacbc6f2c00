#pragma once
// "Add Pin": a device pin that is neither in the symbol nor in the model, such as a power pin.
// The caller checks the entry and makes the package pin.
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

  // The group list offers "COM", then the groups in order.
  explicit CAddPinDlg(const std::vector<std::string>& groups, QWidget* parent = nullptr);

  std::string PinName() const;
  std::string PinType() const;
  std::string Group() const;
  std::string PackagePin() const;

 private:
  QLineEdit* name_;
  QComboBox* type_;
  QComboBox* group_;
  QLineEdit* packagePin_;
};

}  // namespace skemora
