#pragma once
// "Tolerance Settings for Monte Carlo" (668): the instance and lot tolerances of one value, each
// with its percent choice, distribution and group, and EditValueTolerance, which fills it from
// the value and writes it back on OK.
#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace skemora {

class CValue;

class CMCToleranceDlg : public QDialog {
  Q_OBJECT
 public:
  // The fields filled from the value; nothing of it changes here.
  explicit CMCToleranceDlg(const CValue& value, QWidget* parent = nullptr);
  // The tolerances, distributions and groups into the value.
  void Apply(CValue& value) const;

  QLineEdit* ToleranceEdit() const { return tolerance_; }
  QComboBox* PercentBox() const { return percent_; }
  QComboBox* DistributionBox() const { return distribution_; }
  QComboBox* GroupBox() const { return group_; }
  QLineEdit* LotToleranceEdit() const { return lotTolerance_; }
  QComboBox* LotPercentBox() const { return lotPercent_; }
  QComboBox* LotDistributionBox() const { return lotDistribution_; }
  QComboBox* LotGroupBox() const { return lotGroup_; }
  QLabel* NoteLabel() const { return note_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QLineEdit* tolerance_ = nullptr;
  QComboBox* percent_ = nullptr;
  QComboBox* distribution_ = nullptr;
  QComboBox* group_ = nullptr;
  QLineEdit* lotTolerance_ = nullptr;
  QComboBox* lotPercent_ = nullptr;
  QComboBox* lotDistribution_ = nullptr;
  QComboBox* lotGroup_ = nullptr;
  QLabel* note_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// The dialog run modally over the parent on the value; true for OK (the value then changed).
bool EditValueTolerance(CValue* value, QWidget* parent);

}  // namespace skemora
