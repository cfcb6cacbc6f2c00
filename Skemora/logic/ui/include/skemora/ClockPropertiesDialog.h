#pragma once
// "Clock Properties" (3051, CClockPropertiesDlg): a clock's name, period and pulse width as
// typed, and "Use As Subcircuit Port" where the caller offers it. It carries texts and the
// flag only; the clock reads them back after OK. Each control is named by its identifier.
#include <QDialog>

#include "skemora/LogicDialogs.h"

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;

namespace skemora {

class CClockPropertiesDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CClockPropertiesDlg(const ClockForm& form, QWidget* parent = nullptr);
  // The fields as edited.
  ClockForm Form() const;
  QLineEdit* NameEdit() const { return name_; }
  QLineEdit* PeriodEdit() const { return period_; }
  QLineEdit* PulseWidthEdit() const { return pulseWidth_; }
  QCheckBox* SubcircuitPort() const { return subcircuit_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QLineEdit* name_ = nullptr;
  QLineEdit* period_ = nullptr;
  QLineEdit* pulseWidth_ = nullptr;
  QCheckBox* subcircuit_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  ClockForm form_;
};

}  // namespace skemora
