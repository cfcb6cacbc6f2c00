#pragma once
// The stepped attenuator page, TWizStepAttn ("Stepped Attenuator"): n steps of D decibels over
// a total impedance Z, as a ladder of dividers or one tapped series chain, optionally rounded
// to the standard 1% values, placed by opening its template circuit ("Ladder 12.scm", "Series
// 6.scm", ...) and setting the resistances of R1 to R47.
#include <array>
#include <string>

#include "zantrax/wizards/WizardForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zantrax {

class TInputVFrame1;

inline constexpr const char* kAttenuatorBottomedOut =
    "The attenuator's design has bottomed out: the standard 1% \nresistor values begin at 10 "
    "ohms and this attenuator requires \nusing resistor values below 10. \n\nTry increasing the "
    "attenuator's input resistance or decreasing \nthe attenuation per step or  uncheck the 1% "
    "percent resistors \noption.";

struct AttenuatorInputs {
  double impedance = 100000;  // Z, ohms
  double decrement = -3;      // D, dB per step
  int steps = 12;             // n: 6, 12, 18 or 24
  bool ladder = false;
  bool standardValues = false;
};

struct AttenuatorDesign {
  static constexpr int kSlots = 47;
  // R1..R47 in ohms at r[0]..r[46]; -1 where not computed.
  std::array<double, kSlots> r;
  // The template's file name, "Ladder 12.scm" or "Series 6.scm".
  std::string templateName;
  // Rounded to the standard values, a resistor of the design fell below 10 ohms.
  bool bottomedOut = false;
  double R(int m) const { return r[static_cast<std::size_t>(m - 1)]; }
};

// The design of the inputs: with step ratios r(i) = 10^(i D / 20) and t(i) = Z r(i),
// i = 1 .. n-1, a ladder has R(i) = Z - t(i), R(n+i) = t(i) and R(n) = Z; a series chain R(i) =
// t(i-1) - t(i) (t(0) = Z) and R(n) = t(n-1).
AttenuatorDesign DesignAttenuator(const AttenuatorInputs& inputs);

class TWizStepAttn : public TWizardPage {
 public:
  explicit TWizStepAttn(QWidget* parent = nullptr);

  // The inputs as the page holds them (the frames' accepted values).
  AttenuatorInputs Inputs() const;
  // The chosen number of steps: 6 times (item index + 1).
  int Steps() const;

  // Shows the diagram of the chosen type.
  void LMDRadioGroupTypeChange();
  // The decrement edit changed or a number of steps was chosen: the label shows (n - 1) D,
  // unless the decrement is being typed.
  void TInputFrameDecLMDEditInputVChange();
  // "Create".
  void LMDSpeedButton2Click();
  void BuildCircuit();

 protected:
  // A click on the check box's caption toggles the box.
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:

  TInputVFrame1* TInputVFrameImp = nullptr;
  TInputVFrame1* TInputFrameDec = nullptr;
  QGroupBox* LMDRadioGroupType = nullptr;
  QRadioButton* TypeLadder = nullptr;
  QRadioButton* TypeSeries = nullptr;
  QGroupBox* LMDRadioGroupSteps = nullptr;
  QRadioButton* StepItems[4] = {};
  QCheckBox* LMDCheckBox1Pecent = nullptr;
  // The check box's caption, wrapped beside it.
  QLabel* LabelPercent = nullptr;
  QLabel* LMDLabelAttenMax = nullptr;
  QLabel* ImageLadder = nullptr;
  QLabel* ImageSerries = nullptr;
  QPushButton* ButtonHelp = nullptr;
  QPushButton* LMDSpeedButton2 = nullptr;
};

}  // namespace zantrax
