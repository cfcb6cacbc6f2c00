#pragma once
// "FormSetupIV": a voltage range and its steps. Nothing in the program opens it.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zantrax {

class TFormSetupIV final : public QDialog {
 public:
  explicit TFormSetupIV(QWidget* owner = nullptr);

  QLineEdit *EditStartV, *EditEndV, *EditSteps;
  QPushButton *ButtonOk, *ButtonCancel;
};

}  // namespace zantrax
