#pragma once
// The two per-pin list forms on a copy of a digital model, edited in place (the caller copies
// the pins, and for the delay form the two override flags, back on OK):
// - "Edit Pin Properties" (3045, CPinDelaysDlg): each output pin's delay choice (minimum,
//   typical, maximum or custom), its custom delays and its initial value, with the model's
//   flags that override the circuit's default delays and initial conditions;
// - "Edit Pin Initial Conditions" (3055, CPinInitialConditionsDlg): each output pin's initial
//   value only.
// Only direction 0 counts as an input here. OK first stores what is shown for the pin in view.
#include <QDialog>
#include <array>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace skemora {

class CDigitalModel;
class TModelPin;

class CPinDelaysDlg : public QDialog {
  Q_OBJECT
 public:
  // model: not owned, edited in place.
  explicit CPinDelaysDlg(CDigitalModel* model, QWidget* parent = nullptr);

  bool OverrideDelays() const;
  bool OverrideInitialConditions() const;

  QListWidget* PinList() const { return list_; }
  QLabel* PinName() const { return pinName_; }
  QLabel* PinType() const { return pinType_; }
  // 0 "Minimum", 1 "Typical", 2 "Maximum", 3 "Custom -->".
  QAbstractButton* KindButton(int kind) const;
  QButtonGroup* KindGroup() const { return kinds_; }
  QLineEdit* TplhEdit() const { return tplh_; }
  QLineEdit* TphlEdit() const { return tphl_; }
  QLabel* ActualTplh() const { return actualTplh_; }
  QLabel* ActualTphl() const { return actualTphl_; }
  QLineEdit* InitialValueEdit() const { return initial_; }
  QCheckBox* OverrideDelaysBox() const { return overrideDelays_; }
  QCheckBox* OverrideInitialBox() const { return overrideInitial_; }
  QPushButton* AcceptButton() const { return accept_; }
  QPushButton* SetAllButton() const { return setAll_; }
  QPushButton* UnderlyingPinsButton() const { return underlying_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  TModelPin* Shown() const;
  void StoreShownPin();
  void StoreCustomTexts();
  void ShowSelectedPin();
  void ShowKind(int kind);
  void FillList();
  void Advance();
  void SetAll();
  void EditUnderlyingPins();

  CDigitalModel* model_;
  int shown_ = -1;
  QListWidget* list_ = nullptr;
  QLabel* pinName_ = nullptr;
  QLabel* pinType_ = nullptr;
  QButtonGroup* kinds_ = nullptr;
  QLineEdit* tplh_ = nullptr;
  QLineEdit* tphl_ = nullptr;
  QLabel* actualTplh_ = nullptr;
  QLabel* actualTphl_ = nullptr;
  QLineEdit* initial_ = nullptr;
  QCheckBox* overrideDelays_ = nullptr;
  QCheckBox* overrideInitial_ = nullptr;
  QPushButton* accept_ = nullptr;
  QPushButton* setAll_ = nullptr;
  QPushButton* underlying_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

class CPinInitialConditionsDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CPinInitialConditionsDlg(CDigitalModel* model, QWidget* parent = nullptr);

  QListWidget* PinList() const { return list_; }
  QLabel* PinName() const { return pinName_; }
  QLabel* PinType() const { return pinType_; }
  QLineEdit* InitialValueEdit() const { return initial_; }
  QPushButton* AcceptButton() const { return accept_; }
  QPushButton* SetAllButton() const { return setAll_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  void StoreShownPin();
  void ShowSelectedPin();
  void FillList();

  CDigitalModel* model_;
  int shown_ = -1;
  QListWidget* list_ = nullptr;
  QLabel* pinName_ = nullptr;
  QLabel* pinType_ = nullptr;
  QLineEdit* initial_ = nullptr;
  QPushButton* accept_ = nullptr;
  QPushButton* setAll_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace skemora
