#pragma once
// The small modal dialogs other forms ask graph options with. Each is made, filled and read
// back by its opener, which reads it only when it closes with OK; they hold almost no logic.
//
// TFormSetupGraph ("Test Settings"): the passive-part plotter's test settings, filled from its
//   chart and sweep: the impedance (left) axis's range, divisions and scale, the frequency
//   sweep and the X axis's divisions and scale, the temperature sweep. "&Done" accepts,
//   "&Cancel" rejects; closing the dialog frees it.
// TFormSetup2D ("Setup 2D Graph"): a 2-D sweep or Monte Carlo graph's colour flags.
// TForm3DGraphOptionsPreset ("3D Graph Options"): a 3-D sweep graph's index signals, plot
//   style and independent axis.
#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zantrax {

namespace charts {
class CChart;
}
class TFrameFrequencySweep;
class TFrameInputOld;

class TFormSetupGraph final : public QDialog {
 public:
  // The plotter's sweep beside its chart: steps per interval, "Decade", "Octave" or
  // "Linear", and the linear step size in Hz.
  struct Sweep {
    int stepsPerInterval = 30;
    QString type = "Decade";
    double stepSize = 1000.0;
  };
  // The left axis's maximum, minimum and scale, and its desired increment truncated as the Y
  // divisions; the bottom axis's range as the sweep's start and stop, its scale, and its
  // desired increment truncated as the X divisions. Divisions are at least 2.
  TFormSetupGraph(const charts::CChart& chart, const Sweep& sweep, QWidget* owner = nullptr);

  QLabel* LabelTitle = nullptr;
  QGroupBox *GroupBoxYAxis = nullptr, *GroupBoxSweep = nullptr, *GroupBoxTemperature = nullptr;
  TFrameInputOld *FrameInputOldLeftAxisScaleMax = nullptr,
                 *FrameInputOldLeftAxisScaleMin = nullptr;
  QSpinBox *LMDSpinEditLAxisDivisions = nullptr, *LMDSpinEditXAxisDivisions = nullptr;
  QCheckBox *LMDCheckBoxLAxisLog = nullptr, *LMDCheckBoxXAxisLog = nullptr,
            *LMDCheckBoxYAxisLog = nullptr;
  TFrameFrequencySweep* FrameFrequencySweep4 = nullptr;
  QLineEdit *EditTempMin = nullptr, *EditTempMax = nullptr, *EditTempStep = nullptr;
  QPushButton *ButtonDone = nullptr, *ButtonCancel = nullptr;
};

class TFormSetup2D final : public QDialog {
 public:
  explicit TFormSetup2D(QWidget* owner = nullptr);

  QCheckBox *CheckBoxSameColor = nullptr, *CheckBoxOverride = nullptr;
  QLabel* LabelSignals = nullptr;        // "Index Signal", hidden
  QComboBox* ComboBoxSignals = nullptr;  // hidden
  QPushButton *ButtonOK = nullptr, *ButtonCancel = nullptr;
};

class TForm3DGraphOptionsPreset final : public QDialog {
 public:
  explicit TForm3DGraphOptionsPreset(QWidget* owner = nullptr);

  // "Independent Axis": the second index box's label follows the chosen axis.
  void RadioGroupYorZClick();
  // 0 "Points", 1 "Triangular Surface".
  int PlotStyle() const;
  void SetPlotStyle(int index);
  // 0 "Y (vertical) axis", 1 "Z (depth) axis"; -1 when none is chosen.
  int IndependentAxis() const;
  void SetIndependentAxis(int index);

  QLabel *LabelAxis1 = nullptr, *LabelAxis2 = nullptr;
  QLineEdit *EditIndex1 = nullptr, *EditIndex2 = nullptr;  // read-only
  QComboBox *ComboBoxSignalsX = nullptr, *ComboBoxSignalsZ = nullptr;  // hidden, disabled
  QGroupBox *RadioGroupPlotStyle = nullptr, *RadioGroupYorZ = nullptr;
  std::array<QRadioButton*, 2> PlotStyleButtons{}, YorZButtons{};
  QPushButton *ButtonOK = nullptr, *ButtonCancel = nullptr;
};

}  // namespace zantrax
