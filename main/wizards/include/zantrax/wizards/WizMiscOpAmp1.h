#pragma once
// The basic op-amp circuits page, TWizMiscOpAmp: seven circuits sized from a gain (a conversion
// ratio for the converters), a default resistor and a few inputs of the circuit's own notebook
// page; Create opens the circuit's template ("Circuit3B.scm", "Circuit4-8.scm", ...) and writes
// C1 .. C8 and R1 .. R9.
#include <array>
#include <string>
#include <vector>

#include "zantrax/wizards/PartWrites.h"
#include "zantrax/wizards/WizardForm.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace zantrax {

class TInputFrame;
class TInputVFrame1;

inline constexpr const char* kNonInvertingGainMessage =
    "The two-resistor non-inverting amplifier gain must be greater \nthan unity.\n\nIf unity gain "
    "is required, use a unity-gain buffer configuration \n(closed loop: no feedback-setting "
    "resistors) instead.";
inline constexpr const char* kPhaseSplitterGainMessage = "The gain must be greater \nthan unity.";
inline constexpr const char* kCutoffMessage =
    "The low-frequency cutoff must be a number above zero.";

enum class OpAmpCircuit {
  IToV,
  Instrumentation,
  Inverting,
  Mixer,
  NonInverting,
  PhaseSplitter,
  VToI
};

struct OpAmpInputs {
  OpAmpCircuit type = OpAmpCircuit::IToV;
  double gain = 1;
  std::string defaultR = "20000";
  bool instrHigh = false;
  int instrMaxV = 100;
  bool invSingle = false;
  std::string invFreq = "20";
  int mixInputs = 2;
  bool mixSingle = false;
  std::string mixFreq = "20";
  bool nonInvSingle = false;
  std::string nonInvFreq = "20";
  bool phsFour = false;
  double loadR = 1000;
};

struct OpAmpDesign {
  enum Outcome {
    Built,
    // "Default Resistor" is no number: the build ends without a word.
    NoDefaultResistor,
    // The cutoff the circuit needs is no number above zero.
    BadCutoff
  };
  Outcome outcome = Built;
  // The gain was not above 1 for the non-inverting amplifier or the phase splitter: the message
  // to show (null when none); the design then used 2.
  const char* gainCorrection = nullptr;
  double gain = 1;
  std::array<double, 8> c;  // C1 .. C8, -1 where not computed
  std::array<double, 9> r;  // R1 .. R9
  std::string templateName;
  std::vector<PartWrite> writes;
};

OpAmpDesign DesignOpAmp(const OpAmpInputs& inputs);

class TWizMiscOpAmp : public TWizardPage {
 public:
  static constexpr const char* kCircuitTypes[] = {
      "I-to-V Converter", "Instrumentation Amplifier", "Inverting Amplifier", "Mixer",
      "Non-Inverting Amplifier", "Phase Splitter", "V-to-I Converter"};

  explicit TWizMiscOpAmp(QWidget* parent = nullptr);

  OpAmpInputs Inputs() const;
  OpAmpCircuit CircuitType() const;

  void LMDRadioGroupCircuitTypeChange();
  void LMDRadioGroupInstrVoltChange();
  void LMDRadioGroupInvPSTypeChange();
  void LMDRadioGroupMixPSTypeChange();
  void LMDRadioGroupNonInvPSTypeChange();
  void EditInvFreqEnter();
  void EditInvFreqExit();
  // "Create".
  void LMDSpeedButton1Click();
  void BuildCircuit();

  QGroupBox* LMDRadioGroupCircuitType = nullptr;
  QRadioButton* CircuitItems[7] = {};
  QLabel* Label1 = nullptr;
  TInputFrame* TInputFrameConverGainRatio = nullptr;
  QComboBox* LMDComboBoxDefaultR = nullptr;
  QStackedWidget* Notebook = nullptr;
  // Instrumentation Amplifier
  QGroupBox* LMDRadioGroupInstrVolt = nullptr;
  QRadioButton* InstrLow = nullptr;
  QRadioButton* InstrHigh = nullptr;
  QLabel* LabelInstMaxV = nullptr;
  QSpinBox* LMDSpinEditInstMaxV = nullptr;
  // Inverting Amplifier
  QGroupBox* LMDRadioGroupInvPSType = nullptr;
  QRadioButton* InvBipolar = nullptr;
  QRadioButton* InvSingle = nullptr;
  QLabel* LabelInvFreq = nullptr;
  QLineEdit* EditInvFreq = nullptr;
  QLabel* LabelInvHz = nullptr;
  // Mixer
  QSpinBox* LMDSpinEditMixInputs = nullptr;
  QGroupBox* LMDRadioGroupMixPSType = nullptr;
  QRadioButton* MixBipolar = nullptr;
  QRadioButton* MixSingle = nullptr;
  QLabel* LabelMixFreq = nullptr;
  QLineEdit* LMDEditMixFreq = nullptr;
  QLabel* LabelMixHz = nullptr;
  // Non-Inverting Amplifier
  QGroupBox* LMDRadioGroupNonInvPSType = nullptr;
  QRadioButton* NonInvBipolar = nullptr;
  QRadioButton* NonInvSingle = nullptr;
  QLabel* LabelNonInvFreq = nullptr;
  QLineEdit* LMDEditNonInvFreq = nullptr;
  QLabel* LabelNonInvHz = nullptr;
  // Phase Splitter
  QGroupBox* LMDRadioGroupPhsR = nullptr;
  QRadioButton* PhsThree = nullptr;
  QRadioButton* PhsFour = nullptr;
  // V-to-I Converter
  TInputVFrame1* InputFrameVtoILoadR = nullptr;
  QPushButton* LMDSpeedButton1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zantrax
