#pragma once
// "Setup Transistor Tests": the base current and collector voltage ranges of a transistor test,
// as texts the opener fills and reads back on Ok.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zantrax {

class TFormTransistorTestSetup final : public QDialog {
 public:
  explicit TFormTransistorTestSetup(QWidget* owner = nullptr);

  QLineEdit *EditStartIb, *EditEndIb, *EditStepsIb, *EditStartVc, *EditEndVc, *EditStepsVc;
  QPushButton *LMDButtonAccept, *LMDButtonCancel;
};

}  // namespace zantrax
