#pragma once
// The base of the property dialogs: a dialog with its OK/Cancel box, which a dialog makes in its
// constructor.
#include <QDialog>

class QDialogButtonBox;

namespace skemora {

class CPropertiesDialog : public QDialog {
 public:
  using QDialog::QDialog;
  QDialogButtonBox* Buttons() const { return buttons_; }

 protected:
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace skemora
