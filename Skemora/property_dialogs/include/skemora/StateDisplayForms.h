#pragma once
// The two forms of the circuit's result display options (StateDisplay.h) and the Qt answer
// of their seam, which the control's library installs:
//   CCircuitStateDisplayDlg  "Circuit State Display Options" (677): how voltages, branch
//                            currents and part powers are scaled, in three groups
//   CSteadyStateDisplayDlg   "Steady State Display" (3207): the six steady-state switches
// Each starts from a copy of the options and hands the whole record back; controls are named
// by kind and number ("radio3023", "edit3021", "check2377").
#include <QDialog>

#include "skemora/StateDisplay.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace skemora {

class CCircuitStateDisplayDlg : public QDialog {
  Q_OBJECT
 public:
  // showOverride: whether "Override Default Scaling Options" is shown; hidden it is still
  // exchanged.
  CCircuitStateDisplayDlg(const StateDisplayOptions& options, bool showOverride,
                          QWidget* parent = nullptr);
  // The options as the controls leave them.
  StateDisplayOptions Options() const;
  QGroupBox* VoltageGroup() const { return groups_[0]; }
  QGroupBox* CurrentGroup() const { return groups_[1]; }
  QGroupBox* PowerGroup() const { return groups_[2]; }

 private:
  StateDisplayOptions options_;
  QGroupBox* groups_[3] = {};
  QButtonGroup* ranges_[3] = {};
  QLineEdit* maxima_[3] = {};
  QLineEdit* minima_[3] = {};
  QCheckBox* zeroVoltageMidpoint_ = nullptr;
  QCheckBox* zeroVoltageMinimum_ = nullptr;
  QCheckBox* logWireColour_ = nullptr;
  QCheckBox* logBulgeSize_ = nullptr;
  QCheckBox* zeroCurrentMinimum_ = nullptr;
  QCheckBox* logArrowSize_ = nullptr;
  QCheckBox* logArrowColour_ = nullptr;
  QCheckBox* zeroPowerMinimum_ = nullptr;
  QCheckBox* zeroPowerMidpoint_ = nullptr;
  QCheckBox* logPartColour_ = nullptr;
  QCheckBox* override_ = nullptr;
};

class CSteadyStateDisplayDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CSteadyStateDisplayDlg(const StateDisplayOptions& options, QWidget* parent = nullptr);
  StateDisplayOptions Options() const;

 private:
  StateDisplayOptions options_;
  QCheckBox* nodeVoltages_ = nullptr;
  QCheckBox* voltageTexts_ = nullptr;
  QCheckBox* branchCurrents_ = nullptr;
  QCheckBox* currentTexts_ = nullptr;
  QCheckBox* partPower_ = nullptr;
  QCheckBox* powerTexts_ = nullptr;
};

// Both forms over the active window, the override box of the scaling form hidden.
class QtStateDisplayDialogs final : public StateDisplayDialogs {
 public:
  bool EditSteadyState(StateDisplayOptions& options) override;
  bool EditScaling(StateDisplayOptions& options) override;
};

}  // namespace skemora
