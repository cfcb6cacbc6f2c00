#pragma once
// "Edit Pin Properties" (3053, CPartPinPropertiesDlg) of one output or bidirectional pin of a
// digital part: which delay the pin uses, its custom delays and its wire's initial value, on a
// copy of the model pin; "Set Underlying Model Pin..." edits the copy's type and six delays in
// "Edit Model Pin Properties" (3061). RunPartPinDialog is the form the document's pin walks
// open (PartPinEditing.h).
#include <QDialog>

#include "skemora/PartPinEditing.h"

class QButtonGroup;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;

namespace skemora {

class CPart;
class TModelPin;

class CPartPinPropertiesDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CPartPinPropertiesDlg(QWidget* parent = nullptr);

  // Set before exec.
  TModelPin* m_pModelPin = nullptr;
  CPart* m_pPart = nullptr;

  // Fills the controls from the pin; exec runs it first.
  void OnInitDialog();
  int exec() override;

  // The results after OK.
  int DelayKind() const;
  std::string WireValue() const;
  std::string Tplh() const;
  std::string Tphl() const;

  QLabel* PinName() const { return pinName_; }
  QLabel* PinType() const { return pinType_; }
  QAbstractButton* KindButton(int kind) const;
  QLineEdit* TplhEdit() const { return tplh_; }
  QLineEdit* TphlEdit() const { return tphl_; }
  QLabel* ActualTplh() const { return actualTplh_; }
  QLabel* ActualTphl() const { return actualTphl_; }
  QLineEdit* WireValueEdit() const { return wireValue_; }
  QPushButton* UnderlyingPinButton() const { return underlying_; }

 private:
  void ShowKind(int kind);
  void EditUnderlyingPin();

  bool initialised_ = false;
  QLabel* pinName_ = nullptr;
  QLabel* pinType_ = nullptr;
  QButtonGroup* kinds_ = nullptr;
  QLineEdit* tplh_ = nullptr;
  QLineEdit* tphl_ = nullptr;
  QLabel* actualTplh_ = nullptr;
  QLabel* actualTphl_ = nullptr;
  QLineEdit* wireValue_ = nullptr;
  QPushButton* underlying_ = nullptr;
};

// The form on the edit, modal over the parent; true on OK with the results in the edit.
bool RunPartPinDialog(PartPinEdit& edit, QWidget* parent = nullptr);

}  // namespace skemora
