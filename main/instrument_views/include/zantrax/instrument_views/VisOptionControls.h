#pragma once
// The controls both display-options forms show, made once here: the show switches down a
// column with the option buttons, "Show Meter Text" and the sample period, and the page control
// with its Voltage, Current, Power and Digital pages. The modal dialog and the side panel's
// form lay them out on themselves and differ only in a few object names and captions. The
// controls hold no settings: they load from and store into a DisplayOptionControls, keep
// their own enabling rules, and each form adds its own handlers.
#include <initializer_list>
#include <optional>
#include <string_view>

#include <QRect>

#include "zantrax/core/CString.h"
#include "zantrax/projects/DisplayOptions.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zantrax {

// A titled group of radio items, one chosen (the forms' radio groups).
class VisRadioGroup {
 public:
  VisRadioGroup(QWidget* parent, const char* name, const char* caption,
                std::initializer_list<const char*> items, int x, int y, int width, int columns = 1,
                int rowHeight = 18);
  int ItemIndex() const;
  void SetItemIndex(int index);
  QGroupBox* Box() const { return m_box; }
  QButtonGroup* Buttons() const { return m_buttons; }
  // The columns' widths shared out again by what their captions need in the present font.
  void Relayout();

 private:
  QGroupBox* m_box;
  QButtonGroup* m_buttons;
  int m_columns, m_rowHeight;
};

// The object names and captions in which the two forms differ.
struct VisFormNames {
  const char *voltageOptions, *currentOptions, *powerOptions, *digitalOptions;  // buttons
  const char *voltageCaption, *currentCaption, *powerCaption, *digitalCaption;
  const char *voltMin, *voltMax, *currentMin, *currentMax, *powerMin, *powerMax;  // edits
  const char* digitalUpdatePeriod;
  const char* meterTextHelp;  // the text of the "?" beside "Show Meter Text"
};

// Where the controls go on their form, and how the pages' groups are laid out: the columns of
// the coupling groups and of the function and power class groups, and the height of a radio
// item's row.
struct VisLayout {
  int x, y, width;  // the switch column
  QRect pages;      // the page control
  int couplingColumns = 2, functionColumns = 2;
  int rowHeight = 18;
};

class VisOptionControls {
 public:
  VisOptionControls(QWidget* form, const VisFormNames& names, const VisLayout& layout);
  virtual ~VisOptionControls();
  VisOptionControls(const VisOptionControls&) = delete;
  VisOptionControls& operator=(const VisOptionControls&) = delete;

  void Load(const DisplayOptionControls& controls);
  // The controls' state; the sample period read as an engineering number ("1m": 0.001).
  DisplayOptionControls Store() const;

  // The scale boxes of a quantity are enabled while its graphical switch is ticked.
  void ctlShowVoltageChange();
  void ctlShowCurrentChange();

  // The bottom of the switch column, where a form goes on with its own buttons.
  int ColumnBottom() const { return m_columnBottom; }
  // The top of the "Sample Period" caption's row.
  int SampleRowTop() const { return m_sampleRowTop; }

  QCheckBox *ctlShowVoltage, *ctlShowVoltageText, *ctlShowCurrent, *ctlShowCurrentText,
      *ctlShowPower, *ctlShowPowerText, *CheckBoxDigGraphics, *CheckBoxDigText,
      *CheckBoxShowMeterText;
  QLineEdit* InputFrameSamplePeriod;
  QPushButton *LMDButtonSample, *LMDButtonMeterTextHelp;
  QPushButton *ButtonVoltOptions, *ButtonCurrentOptions, *ButtonPowerOptions, *ButtonDigitalOptions;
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

 private:
  // The group enables its own limit's edit only on its fixed item.
  void BindRange(VisRadioGroup* group, QLineEdit* edit);

  int m_columnBottom = 0, m_sampleRowTop = 0;
};

// The item of a range group that takes its limit from the edit below it.
inline constexpr int kFixedRangeItem = 2;

// A value entry's number: a plain decimal number with an optional scale suffix (f, p, n, u, m,
// k, Meg, G, T, any case), blanks around it allowed; none for any other text or a number too
// large for a double.
std::optional<double> EntryNumber(std::string_view text);
// The shortest engineering text that reads back as the value ("2m", "0").
CString EntryText(double value);

// The help texts of the "?" buttons.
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
