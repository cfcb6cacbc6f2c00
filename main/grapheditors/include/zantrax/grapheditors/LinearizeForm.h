#pragma once
// TFormLinearize ("Linearize Signal(s)"): the modal form of a graph's "Interpolate (linearize)"
// command. The opener fills the signal list and the step, shows it and on "Ok" reads the
// target (one signal or all), the polynomial degree, the step interval and the destination
// (0 "Source document", 1 "New Graph", 2 "New Table"). "Ok" first accepts a step typed but not
// yet entered; a step the entry refuses keeps the form open.
#include <QDialog>

#include "zantrax/graphs/GraphViews.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zantrax {

class TFrameInputOld;

class TFormLinearize final : public QDialog {
 public:
  explicit TFormLinearize(QWidget* owner = nullptr);

  // The signal list is enabled exactly while "Individual Signal" is chosen.
  void RadioButtonTargetClick();
  void ButtonOkClick();
  // The destination's position in its group, 0 to 2.
  int DestinationIndex() const;
  void SetDestinationIndex(int index);

  QRadioButton* RadioButtonTarget = nullptr;
  QRadioButton* RadioButtonAll = nullptr;
  QGroupBox* GroupTarget = nullptr;
  QComboBox* ComboBoxSignals = nullptr;
  QSpinBox* LMDSpinEditDegree = nullptr;
  TFrameInputOld* FrameInputOldStepInterval = nullptr;
  QGroupBox* RadioGroupDestination = nullptr;
  QRadioButton* DestinationButtons[3] = {nullptr, nullptr, nullptr};
  QPushButton* ButtonOk = nullptr;
  QPushButton* ButtonCancel = nullptr;
};

// The graph documents' linearize form: a TFormLinearize owned by the owner while it is shown.
class LinearizeFormDialog final : public LinearizeDialog {
 public:
  explicit LinearizeFormDialog(QWidget* owner) : m_owner(owner) {}
  std::optional<LinearizeChoice> Ask(const std::vector<CString>& plotTitles,
                                     double defaultStep) override;

 private:
  QWidget* m_owner;
};

// Graph documents ask the form from now on (GraphsContext); the main window's start-up calls
// it. Null owner: the forms are windows of their own.
void InstallLinearizeForm(QWidget* owner);

}  // namespace zantrax
