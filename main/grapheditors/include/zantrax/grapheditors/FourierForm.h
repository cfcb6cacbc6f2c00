#pragma once
// TFormFourier ("Fourier"): the modal form of a graph's "Create Spectrum Graph" command. The
// opener fills the plot list, the number of intervals and the four numbers, shows it and on
// "OK" reads the target plot, the start and end entries and the number of intervals. Numbers
// are shown and read in engineering notation (CValue).
#include <QDialog>

#include "zantrax/graphs/GraphViews.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zantrax {

class TFormFourier final : public QDialog {
 public:
  explicit TFormFourier(QWidget* owner = nullptr);

  // The entries from the four numbers: the window, its fundamental and N over its length.
  void FormShow();
  // The fundamental and the sampling frequency from the start and end entries.
  void ComboBoxNumIntervalsChange();
  // The sampling frequency from the opener's window; ticked, the fundamental is the default
  // one and cannot be edited.
  void CheckBoxUseDefaultClick();
  // The value shown in an entry, read in engineering notation.
  static double EntryValue(const QLineEdit& entry);
  static QString EngineeringText(double value);

  double m_startTime = 0.0, m_endTime = 0.0, m_duration = 0.0;
  double m_defaultPeriod = 0.0;  // 0: none, and "Use Default Sample Freq." is disabled

  QComboBox* ComboBoxSignals = nullptr;
  QComboBox* ComboBoxNumIntervals = nullptr;
  QLineEdit *EditStart = nullptr, *EditEnd = nullptr;
  QLineEdit *EditFundamentalFreq = nullptr, *EditSampleFrequency = nullptr;
  QCheckBox* CheckBoxUseDefault = nullptr;
  QGroupBox* GroupInterpolation = nullptr;
  QLineEdit* EditSampleFreq2 = nullptr;
  QSpinBox* LMDSpinEditPoly = nullptr;
  QPushButton *ButtonOK = nullptr, *ButtonCancel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int Intervals() const;
};

// The graph documents' Fourier form: a TFormFourier owned by the owner while it is shown.
class FourierFormDialog final : public FourierDialog {
 public:
  explicit FourierFormDialog(QWidget* owner) : m_owner(owner) {}
  std::optional<FourierChoice> Ask(const FourierRequest& request) override;

 private:
  QWidget* m_owner;
};

// Graph documents ask the form from now on (GraphsContext); the main window's start-up calls
// it. Null owner: the form is a window of its own.
void InstallFourierForm(QWidget* owner);

}  // namespace zantrax
