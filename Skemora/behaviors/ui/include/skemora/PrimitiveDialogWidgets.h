#pragma once
// The property dialogs of the primitive devices, each filled from and read back into its edit
// record (PrimitiveDialogs.h): 579/580 the current-controlled sources, 581/582 the
// voltage-controlled sources, 3148 "Non-linear Dependent Source Properties", 3151 "Digital Probe
// Properties"; and the seam that runs them modally, with the passive, switch, device model and
// "Simulation Model Properties" dialogs of property_dialogs and the process model dialogs of
// models/ui.
// A dialog changes its record only in Apply, which the seam calls on OK.
#include <QDialog>
#include <QString>

#include "skemora/PropertiesDialog.h"
#include "skemora/PrimitiveDialogs.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace skemora {

class CCurrentControlledSourceDlg : public CPropertiesDialog {
  Q_OBJECT
 public:
  // templateId 579 (voltage output, "H") or 580 (current output, "F").
  explicit CCurrentControlledSourceDlg(const CurrentControlledSourceEdit& edit,
                                       QWidget* parent = nullptr);
  void Apply(CurrentControlledSourceEdit& edit) const;
  QLineEdit* NameEdit() const { return name_; }
  QLineEdit* GainEdit() const { return gain_; }
  QComboBox* ControllerBox() const { return controller_; }

 private:
  QLineEdit* name_ = nullptr;
  QLineEdit* gain_ = nullptr;
  QComboBox* controller_ = nullptr;
};

class CVoltageControlledSourceDlg : public CPropertiesDialog {
  Q_OBJECT
 public:
  // templateId 581 (current output, "G") or 582 (voltage output, "E").
  explicit CVoltageControlledSourceDlg(const VoltageControlledSourceEdit& edit,
                                       QWidget* parent = nullptr);
  void Apply(VoltageControlledSourceEdit& edit) const;
  int Mode() const;
  QLineEdit* NameEdit() const { return name_; }
  QLineEdit* GainEdit() const { return gain_; }
  QRadioButton* DeviceModeButton() const { return deviceMode_; }
  QRadioButton* VoltageModeButton() const { return voltageMode_; }
  QComboBox* DeviceBox() const { return device_; }
  QComboBox* PosNodeBox() const { return posNode_; }
  QComboBox* NegNodeBox() const { return negNode_; }
  QPushButton* MoveTitleButton() const { return moveTitle_; }

 private:
  // Mode 1 enables the node lists and disables the device list; mode 0 the reverse.
  void EnableForMode();

  QLineEdit* name_ = nullptr;
  QLineEdit* gain_ = nullptr;
  QRadioButton* deviceMode_ = nullptr;
  QRadioButton* voltageMode_ = nullptr;
  QComboBox* device_ = nullptr;
  QComboBox* posNode_ = nullptr;
  QComboBox* negNode_ = nullptr;
  QPushButton* moveTitle_ = nullptr;
};

// The equation is edited in a box that wraps it; Return presses OK and a line break typed or
// pasted becomes a blank, so the source's deck line stays one line.
class ArbitrarySourceDlg : public CPropertiesDialog {
  Q_OBJECT
 public:
  explicit ArbitrarySourceDlg(const ArbitrarySourceEdit& edit, QWidget* parent = nullptr);
  void Apply(ArbitrarySourceEdit& edit) const;
  QPlainTextEdit* EquationEdit() const { return equation_; }
  QLineEdit* ModelTitleEdit() const { return modelTitle_; }
  QLineEdit* NameEdit() const { return name_; }
  QLabel* NameHint() const { return nameHint_; }

 private:
  QPlainTextEdit* equation_ = nullptr;
  QLabel* nameHint_ = nullptr;
  QLineEdit* modelTitle_ = nullptr;
  QLineEdit* name_ = nullptr;
};

// "Digital Probe Properties" (3151): the part title and "Use as Subcircuit Port"; both start
// empty and false, the caller fills and reads them.
class CDigitalProbePropertiesDlg : public CPropertiesDialog {
  Q_OBJECT
 public:
  explicit CDigitalProbePropertiesDlg(QWidget* parent = nullptr);
  QLineEdit* TitleEdit() const { return title_; }
  QCheckBox* PortCheck() const { return port_; }

 private:
  QLineEdit* title_ = nullptr;
  QCheckBox* port_ = nullptr;
};

// Runs the dialogs above modally over the parent (may be null).
class QtPrimitiveDialogs final : public PrimitiveDialogs {
 public:
  explicit QtPrimitiveDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  bool EditSimModel(SimModelEdit& edit) override;
  bool EditCurrentControlledSource(CurrentControlledSourceEdit& edit) override;
  bool EditVoltageControlledSource(VoltageControlledSourceEdit& edit) override;
  bool EditSwitch(SwitchEdit& edit) override;
  bool EditCurrentSwitch(CurrentSwitchEdit& edit) override;
  bool EditArbitrarySource(ArbitrarySourceEdit& edit) override;
  bool EditPassive(PassiveEdit& edit) override;
  bool EditSharedResistor(SharedResistorEdit& edit) override;
  // The device model dialogs (DeviceModelDialogs.h).
  bool EditDeviceModel(DeviceModelEdit& edit) override;
  // "MOSFET properties" (MosfetSheet.h).
  bool EditMosfet(MosfetEdit& edit) override;
  // "Select Process Model" (ProcessModelDialogs.h): the model holding one reference for the
  // caller.
  std::optional<CPrimitiveModel*> SelectProcessModel(int deviceType,
                                                     const std::string& currentTitle,
                                                     CCktDoc* doc) override;
  // "Edit Process Model" over a working copy.
  std::unique_ptr<CPrimitiveModel> EditProcessModelTable(const CPrimitiveModel& model,
                                                         int deviceType) override;

 private:
  QWidget* parent_;
};

}  // namespace skemora
