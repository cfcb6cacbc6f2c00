#pragma once
// The property dialogs of the primitive devices, each filled from and read back into its edit
// record (PrimitiveDialogs.h): 579/580 the current-controlled sources, 581/582 the
// voltage-controlled sources, 601 "Switch Properties", 3126 "Current Controlled Switch
// Properties", 3148 "Non-linear Dependent Source Properties", 3128/3125/3127 the resistor,
// capacitor and inductor, 3155 the resistor with a shared model, 599 "Simulation Model
// Properties", "Select Process Model", 3151 "Digital Probe Properties"; and the seam that runs
// them modally. A dialog changes its record only in Apply, which the seam calls on OK.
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

// The four switch model values, each with its "Set Tolerance..." button.
class SwitchModelFields;

class SwitchPropertiesDlg : public CPropertiesDialog {
  Q_OBJECT
 public:
  explicit SwitchPropertiesDlg(const SwitchEdit& edit, QWidget* parent = nullptr);
  ~SwitchPropertiesDlg() override;
  void Apply(SwitchEdit& edit) const;
  QLineEdit* TitleEdit() const { return title_; }
  QLineEdit* ControllerEdit() const { return controller_; }
  QLineEdit* PosNodeEdit() const { return posNode_; }
  QLineEdit* NegNodeEdit() const { return negNode_; }
  QRadioButton* StateButton(InitialState state) const { return state_[static_cast<int>(state)]; }
  QRadioButton* ModeButton(int mode) const { return mode_[mode]; }
  QLineEdit* ModelValueEdit(int i) const;
  QPushButton* MakeUniqueButton() const { return makeUnique_; }

 private:
  QLineEdit* title_ = nullptr;
  QLineEdit* controller_ = nullptr;
  QLineEdit* posNode_ = nullptr;
  QLineEdit* negNode_ = nullptr;
  QRadioButton* state_[3] = {};
  QRadioButton* mode_[2] = {};
  SwitchModelFields* model_ = nullptr;
  QPushButton* makeUnique_ = nullptr;
  bool makeUniqueAsked_ = false;
};

class CurrentSwitchPropertiesDlg : public CPropertiesDialog {
  Q_OBJECT
 public:
  explicit CurrentSwitchPropertiesDlg(const CurrentSwitchEdit& edit, QWidget* parent = nullptr);
  ~CurrentSwitchPropertiesDlg() override;
  void Apply(CurrentSwitchEdit& edit) const;
  QLineEdit* TitleEdit() const { return title_; }
  QLineEdit* ControllerEdit() const { return controller_; }
  QRadioButton* StateButton(InitialState state) const { return state_[static_cast<int>(state)]; }
  QLineEdit* ModelValueEdit(int i) const;
  QPushButton* MakeUniqueButton() const { return makeUnique_; }

 private:
  QLineEdit* title_ = nullptr;
  QLineEdit* controller_ = nullptr;
  QRadioButton* state_[3] = {};
  SwitchModelFields* model_ = nullptr;
  QPushButton* makeUnique_ = nullptr;
  bool makeUniqueAsked_ = false;
};

class ArbitrarySourceDlg : public CPropertiesDialog {
  Q_OBJECT
 public:
  explicit ArbitrarySourceDlg(const ArbitrarySourceEdit& edit, QWidget* parent = nullptr);
  void Apply(ArbitrarySourceEdit& edit) const;
  QLineEdit* EquationEdit() const { return equation_; }
  QLineEdit* ModelTitleEdit() const { return modelTitle_; }
  QLineEdit* NameEdit() const { return name_; }

 private:
  QLineEdit* equation_ = nullptr;
  QLineEdit* modelTitle_ = nullptr;
  QLineEdit* name_ = nullptr;
};

class PassivePropertiesDlg : public CPropertiesDialog {
  Q_OBJECT
 public:
  // templateId 3128 resistor, 3125 capacitor, 3127 inductor (the last two with their initial
  // condition).
  explicit PassivePropertiesDlg(const PassiveEdit& edit, QWidget* parent = nullptr);
  // A value or initial condition typed here that is no number nor formula of the circuit's
  // parameters (NumberFieldProblem; the initial condition may be empty) is refused with its
  // message and the dialog stays open; a text left as it came is not checked. A capacitance
  // read with the femto suffix asks first whether femto is meant; No keeps the dialog open.
  void accept() override;
  void Apply(PassiveEdit& edit) const;
  QLineEdit* ValueEdit() const { return value_; }
  QLineEdit* InitialConditionEdit() const { return ic_; }
  QLineEdit* NameEdit() const { return name_; }
  QLineEdit* ModelTitleEdit() const { return modelTitle_; }
  QPushButton* ToleranceButton() const { return tolerance_; }
  const CValue& ValueCopy() const { return copy_; }

 private:
  QLineEdit* value_ = nullptr;
  QLineEdit* ic_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* modelTitle_ = nullptr;
  QPushButton* tolerance_ = nullptr;
  CValue copy_;
  CCktDoc* document_ = nullptr;
  QString valueLabel_, icLabel_;
  QString valueAtStart_, icAtStart_;
  bool capacitor_ = false;
};

class SharedResistorDlg : public CPropertiesDialog {
  Q_OBJECT
 public:
  explicit SharedResistorDlg(const SharedResistorEdit& edit, QWidget* parent = nullptr);
  // The resistance, temperature, TC1 and TC2 checked as the simple dialog checks its value
  // (only the resistance must be given).
  void accept() override;
  void Apply(SharedResistorEdit& edit) const;
  QLineEdit* ResistanceEdit() const { return resistance_; }
  QLineEdit* TemperatureEdit() const { return temperature_; }
  QLineEdit* Tc1Edit() const { return tc1_; }
  QLineEdit* Tc2Edit() const { return tc2_; }
  QLineEdit* NameEdit() const { return name_; }
  QLabel* ModelNameLabel() const { return modelName_; }
  QPushButton* MakeUniqueButton() const { return makeUnique_; }
  QPushButton* SelectModelButton() const { return selectModel_; }
  QPushButton* RenameModelButton() const { return renameModel_; }

 private:
  QPushButton* renameModel_ = nullptr;
  QLineEdit* resistance_ = nullptr;
  QLineEdit* temperature_ = nullptr;
  QLineEdit* tc1_ = nullptr;
  QLineEdit* tc2_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLabel* modelName_ = nullptr;
  QPushButton* makeUnique_ = nullptr;
  QPushButton* selectModel_ = nullptr;
  CValue resistanceCopy_;
  bool makeUniqueAsked_ = false;
  bool selectAsked_ = false;
  CCktDoc* document_ = nullptr;
  QString atStart_[4];
};

// "Simulation Model Properties": the working copy's parameter list, the value of the chosen
// row, the part's reference name, the named-model choice and its text.
class SimModelPropertiesDlg : public CPropertiesDialog {
  Q_OBJECT
 public:
  explicit SimModelPropertiesDlg(const SimModelEdit& edit, QWidget* parent = nullptr);
  void Apply(SimModelEdit& edit) const;
  QListWidget* ParamList() const { return list_; }
  QLineEdit* ValueEdit() const { return value_; }
  QLineEdit* TitleEdit() const { return title_; }
  QCheckBox* NamedModelCheck() const { return named_; }
  QLineEdit* ModelNameEdit() const { return modelName_; }
  QLabel* SyntaxLabel() const { return syntax_; }

 private:
  void Refill();
  void StoreValue();

  CPrimitiveBehavior* behavior_ = nullptr;
  bool edited_ = false;
  QListWidget* list_ = nullptr;
  QLineEdit* value_ = nullptr;
  QLineEdit* title_ = nullptr;
  QCheckBox* named_ = nullptr;
  QLineEdit* modelName_ = nullptr;
  QLabel* syntax_ = nullptr;
};

// "Select Process Model": the document's process models of the device type, the current one
// selected.
class SelectProcessModelDlg : public CPropertiesDialog {
  Q_OBJECT
 public:
  SelectProcessModelDlg(int deviceType, const std::string& currentTitle, CCktDoc* doc,
                        QWidget* parent = nullptr);
  // The chosen model, or null.
  CPrimitiveModel* Chosen() const;
  QListWidget* ModelList() const { return list_; }

 private:
  std::vector<CPrimitiveModel*> models_;
  QListWidget* list_ = nullptr;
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
  std::optional<CPrimitiveModel*> SelectProcessModel(int deviceType,
                                                     const std::string& currentTitle,
                                                     CCktDoc* doc) override;

 private:
  QWidget* parent_;
};

}  // namespace skemora
