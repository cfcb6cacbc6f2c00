#pragma once
// The modal dialog "Animated Schematic Visualizations": what the schematics of a project show
// while a simulation runs and how the values are ranged. It holds no settings of its own: it
// enables its controls and resizes itself; the project loads it and reads it back on OK.
//
// Compact it is 212 x 456 (212 x 412 after "<-- Collapse"); an options button widens it to
// 460 x 450 with the page of its quantity.
#include <QDialog>

#include "zantrax/projects/DisplayOptions.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zantrax {

// A titled group of radio items, one chosen (the form's radio groups).
class VisRadioGroup {
 public:
  VisRadioGroup(QWidget* parent, const char* name, const char* caption,
                std::initializer_list<const char*> items, int x, int y, int width, int columns = 1);
  int ItemIndex() const;
  void SetItemIndex(int index);
  QGroupBox* Box() const { return m_box; }
  QButtonGroup* Buttons() const { return m_buttons; }

 private:
  QGroupBox* m_box;
  QButtonGroup* m_buttons;
};

class TFormSchematicVis : public QDialog {
 public:
  explicit TFormSchematicVis(QWidget* parent = nullptr);
  ~TFormSchematicVis() override;

  void Load(const DisplayOptionControls& controls);
  // The controls' state; the sample period read as an engineering number ("1m": 0.001).
  DisplayOptionControls Store() const;

  // Event handlers.
  void FormShow();
  void ButtonVoltOptionsClick() { ShowPage(0); }
  void ButtonCurrentOptionsClick() { ShowPage(1); }
  void ButtonPowerOptionsClick() { ShowPage(2); }
  void ButtonDigitalOptionsClick() { ShowPage(3); }
  void ButtonCollapseClick();
  void ctlShowVoltageChange();
  void ctlShowCurrentChange();

  QCheckBox *ctlShowVoltage, *ctlShowVoltageText, *ctlShowCurrent, *ctlShowCurrentText,
      *ctlShowPower, *ctlShowPowerText, *CheckBoxDigGraphics, *CheckBoxDigText,
      *CheckBoxShowMeterText;
  QLineEdit* InputFrameSamplePeriod;
  QPushButton *LMDButtonSample, *LMDButtonMeterTextHelp;
  QPushButton *ButtonVoltOptions, *ButtonCurrentOptions, *ButtonPowerOptions, *ButtonDigitalOptions,
      *ButtonCollapse;
  QPushButton *ctlOK, *ctlCancel, *ctlHelp;
  QTabWidget* PageControlSettings;
  // Voltage page.
  QCheckBox *ctlVoltageLog, *ctlVoltCenterZero;
  VisRadioGroup *ctlMinVoltageChoice, *ctlMaxVoltageChoice, *ctlVoltCoupling, *ctlVoltFunction;
  QLineEdit *ctlVoltMin, *ctlVoltMax;
  // Current page.
  VisRadioGroup *ctlMaxCurrentChoice, *ctlMinCurrentChoice, *ctlAmpCoupling, *ctlAmpFunction;
  QCheckBox *ctlCurrentColorLog, *ctlCurrentSizeLog;
  QLineEdit *ctlCurrentMin, *ctlCurrentMax;
  // Power page.
  QCheckBox* LMDCheckBox4;
  VisRadioGroup *ctlPowerFunction, *ctlMinPowerChoice, *ctlMaxPowerChoice;
  QLineEdit *ctlPowerMin, *ctlPowerMax;
  // Digital page.
  VisRadioGroup* RadioGroupDigUpdatePeriod;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPage(int page);
  // The group enables its own limit's edit only on its fixed item.
  void BindRange(VisRadioGroup* group, QLineEdit* edit);
};

// Shows the dialog modally over the controls; true on OK, the controls then taken from it. The
// dialog is destroyed either way.
bool RunSchematicVisDialog(DisplayOptionControls& controls, QWidget* parent = nullptr);
// Projects open the dialog through this from now on.
void InstallSchematicVisDialog(QWidget* parent = nullptr);

// The help texts of the two "?" buttons.
inline constexpr const char* kSamplePeriodHelp =
    "The sampling period defines the interval for which the measurement values are accumulated "
    "and evaluated. The lower an AC signal's frequency, the longer the sampling period must be. "
    "The sampling period can be adjusted in the value field.  If you type a new value then be "
    "sure to type the ENTER key to accept the value.  (Hint:  for 1 millisecond, type 1m in the "
    "value field, then type the ENTER key.)";
inline constexpr const char* kMeterTextHelp =
    "When enabled and running the simulator, voltages will be displayed in voltmeters, and "
    "currents in ammeters.  The settings for the voltmeters and ammeters are specified ...";

}  // namespace zantrax
