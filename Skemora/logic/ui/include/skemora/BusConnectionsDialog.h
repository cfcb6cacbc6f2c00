#pragma once
// "Bus Connections": one wire-list edit per group pin of a bus (pin 1 on), the examples of the
// list syntax and "Auto Distribute". OK with the switch off checks every list first: a list
// that does not read is reported and its edit takes the focus, and the dialog stays open.
#include <QDialog>
#include <vector>

#include "skemora/TBus.h"

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;

namespace skemora {

class CBusConnectionsDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CBusConnectionsDlg(const BusConnectionsForm& form, QWidget* parent = nullptr);
  BusConnectionsForm Form() const;
  const std::vector<QLineEdit*>& Edits() const { return edits_; }
  QCheckBox* AutoDistribute() const { return autoDistribute_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

  void accept() override;

 private:
  std::vector<QLineEdit*> edits_;
  QCheckBox* autoDistribute_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace skemora
