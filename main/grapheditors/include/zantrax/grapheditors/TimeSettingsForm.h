#pragma once
// TFormTimeSettings ("Simulation Time Options"): the main window's "Time Options..." form, the
// step time of Step (a value entry, in seconds) and the walk factor of Walk (timer ticks). The
// opener shows the project's values and reads them back on "OK", which first accepts a step time
// typed but not yet entered; a refused step time keeps the form open.
#include <QDialog>

class QPushButton;
class QSpinBox;

namespace zantrax {

class TFrameInputOld;

class TFormTimeSettings final : public QDialog {
 public:
  explicit TFormTimeSettings(QWidget* owner = nullptr);

  void ButtonOKClick();

  TFrameInputOld* TFrameInputOldStepTime = nullptr;
  QSpinBox* LMDSpinEditWalkFactor = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonCancel = nullptr;
};

}  // namespace zantrax
