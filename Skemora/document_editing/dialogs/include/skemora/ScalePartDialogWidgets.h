#pragma once
// The Scale Part dialog (3179): a factor from 0.1 to 10 typed into "Scale Factor", with OK and
// Cancel; and the seam that runs it modally for Scale Symbol Size.
#include <QDialog>
#include <optional>

#include "skemora/SymbolScaling.h"

class QDialogButtonBox;
class QLineEdit;

namespace skemora {

class ScalePartDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ScalePartDialog(double factor, QWidget* parent = nullptr);
  // The factor accepted by OK.
  double Factor() const { return factor_; }
  QLineEdit* FactorEdit() const { return edit_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

  // OK takes a number from 0.1 to 10 (compared in single precision); anything else is refused
  // with a message and the dialog stays open.
  void accept() override;

 private:
  double factor_;
  QLineEdit* edit_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// Runs the dialog above modally over the parent (may be null).
class QtScalePartDialogs final : public ScalePartDialogs {
 public:
  explicit QtScalePartDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  std::optional<double> AskScaleFactor(double initial) override;

 private:
  QWidget* parent_;
};

}  // namespace skemora
