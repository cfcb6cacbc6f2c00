#pragma once
// The "Meter  Properties" dialog (574), filled from and read back into its edit record
// (MeterBehaviors.h), and the seam that runs it modally. The dialog changes its record only in
// Apply, which the seam calls on OK.
#include <QDialog>

#include "skemora/PropertiesDialog.h"
#include "skemora/MeterBehaviors.h"

class QDialogButtonBox;
class QLineEdit;

namespace skemora {

class CMeterPropertiesDlg : public CPropertiesDialog {
  Q_OBJECT
 public:
  explicit CMeterPropertiesDlg(const MeterPropertiesEdit& edit, QWidget* parent = nullptr);
  // The title as typed; the reading is shown only.
  void Apply(MeterPropertiesEdit& edit) const;
  QLineEdit* TitleEdit() const { return title_; }
  QLineEdit* ValueEdit() const { return value_; }

 private:
  QLineEdit* title_ = nullptr;
  QLineEdit* value_ = nullptr;
};

// Runs the dialog above modally over the parent (may be null).
class QtMeterDialogs final : public MeterDialogs {
 public:
  explicit QtMeterDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  bool EditMeterProperties(MeterPropertiesEdit& edit) override;

 private:
  QWidget* parent_;
};

}  // namespace skemora
