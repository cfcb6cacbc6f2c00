#pragma once
// TFormMCParameterDistribution ("Parameter Distribution Settings"): the modal dialog in which
// the Monte Carlo set-up form sets how one parameter varies between runs (random type,
// tolerance in percent or absolute, group, cut-offs, the lot it follows, a list of values),
// one setting for every resistor or every capacitor, or a new lot distribution. The set-up
// form loads it from a distribution (LoadFrom), sets the target and the mode, shows it and,
// on modal result 1, applies its settings to each distribution to change (ApplyTo).
//
// The dialog owns nothing it is given. Its controls keep what they showed between showings.
// Main thread only.
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zantrax {

class TParameterDistribution;

class TFormMCParameterDistribution final : public QDialog {
 public:
  // The type box's items, in order.
  static constexpr const char* kTypes[] = {"Fixed",
                                           "Extreme Values",
                                           "Uniform",
                                           "Gaussian (Normal)",
                                           "Truncated Normal",
                                           "Discrete Value List"};
  static constexpr const char* kNotANumber = "'%s' is not a number.";

  explicit TFormMCParameterDistribution(QWidget* parent = nullptr);
  ~TFormMCParameterDistribution() override;

  // Group, tolerance and the type of the distribution's kind into their controls; none
  // changes nothing.
  void LoadFrom(const TParameterDistribution* d);
  // The settings of the controls stored in the distribution; m_changed runs when that
  // changed it. Nothing without a distribution.
  void ApplyTo(TParameterDistribution* d);

  // ---- Handlers.
  void FormShow();
  void ComboBoxRandomTypeChange();
  void CheckBoxMaxCutoffClick();
  void CheckBoxMinCutoffClick();
  void ButtonLoadFromFileClick();
  // "&Ok": closes with 1 when every number the settings use reads, else says which does not.
  void LMDButtonOKClick();

  // ---- Set by the opener before each showing.
  TParameterDistribution* m_target = nullptr;  // not owned; may be null
  bool m_resistors = false, m_capacitors = false, m_lot = false;
  // Runs after ApplyTo changed a distribution.
  std::function<void()> m_changed;

  // ---- Controls, by the names of the form.
  QLabel* LabelProperty = nullptr;
  QLineEdit* ctlProperty = nullptr;
  QLabel* LabelRandomType = nullptr;
  QComboBox* ComboBoxRandomType = nullptr;
  QLabel* LabelTolerance = nullptr;
  QLineEdit* EditTolerance = nullptr;
  QCheckBox* CheckBoxPercentTol = nullptr;
  QLabel* LabelGroup = nullptr;
  QLineEdit* EditGroup = nullptr;
  QLabel* LabelCutoffMax = nullptr;
  QLineEdit* EditCutoffMax = nullptr;
  QCheckBox* CheckBoxMaxCutoff = nullptr;
  QLabel* LabelCutoffMin = nullptr;
  QLineEdit* EditCutoffMin = nullptr;
  QCheckBox* CheckBoxMinCutoff = nullptr;
  QGroupBox* GroupBoxLot = nullptr;
  QCheckBox* CheckBoxUseLot = nullptr;
  QLabel* LabelLotName = nullptr;
  QLineEdit* EditLotName = nullptr;
  QLabel* LabelValues = nullptr;
  QPlainTextEdit* MemoValues = nullptr;
  QPushButton* ButtonLoadFromFile = nullptr;
  QPushButton *LMDButtonOK = nullptr, *LMDButtonCancelParam = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  enum class Kind { Fixed, Uniform, Gaussian, Truncated, Extremes, Discrete, ModelList };
  Kind KindOfType() const;
  bool UsesTolerance() const;
  void SelectType(const char* caption);
  // The number of a tolerance or cut-off text ("." as decimal point, multiplier letters);
  // none when it reads as no number.
  static std::optional<double> ReadNumber(const QString& text);
};

// The one dialog of the Monte Carlo set-up form while that form lives; null otherwise.
extern TFormMCParameterDistribution* FormMCParameterDistribution;

}  // namespace zantrax
