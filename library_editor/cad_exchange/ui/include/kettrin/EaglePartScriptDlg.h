#pragma once
// "Generate Eagle Part Script" (219): the start row and the number of rows of the digital
// parts export. OK takes both only when each is an integer; otherwise "Please enter an
// integer." and the dialog stays open on the offending edit.
//
//   kettrin::CEaglePartScriptDlg dialog(parent);
//   dialog.start = range.start; dialog.count = range.count;
//   if (dialog.exec() == QDialog::Accepted) range = {dialog.start, dialog.count};
#include <QDialog>

class QLineEdit;

namespace kettrin {

inline constexpr const char* kEnterAnInteger = "Please enter an integer.";

class CEaglePartScriptDlg : public QDialog {
 public:
  static constexpr int kIDD = 219;
  static constexpr int kStart = 1314;
  static constexpr int kCount = 1270;
  static constexpr int kOk = 1;
  static constexpr int kCancel = 2;

  explicit CEaglePartScriptDlg(QWidget* parent = nullptr);

  // true: the fields to the edits; false: the edits to the fields, false (nothing changed)
  // when one does not hold an integer.
  bool UpdateData(bool toControls);
  void accept() override;

  int count = 0;
  int start = 0;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* startEdit_ = nullptr;
  QLineEdit* countEdit_ = nullptr;
};

}  // namespace kettrin
