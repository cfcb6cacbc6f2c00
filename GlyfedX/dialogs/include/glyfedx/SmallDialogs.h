#pragma once
// The symbol editor's small text dialogs: "Pin Name" (519) names a pin, "Symbol Title" (3124)
// edits the symbol's title (at most 25 characters). The Edit Text Field dialog is the shared
// platform::CEditTextFieldDlg. The caller presets the member, runs exec() and takes the member
// after OK; neither dialog checks the text otherwise.
#include <QDialog>
#include <string>

class QLineEdit;
class QDialogButtonBox;

namespace glyfedx {

class CPin;

class CPinNameDlg final : public QDialog {
  Q_OBJECT
 public:
  explicit CPinNameDlg(QWidget* parent = nullptr);
  int exec() override;

  std::string m_strPinName;
  QLineEdit* Edit() const { return edit_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QLineEdit* edit_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// A preset title longer than 25 characters is shown whole; OK then refuses it with
// "Please enter no more than 25 characters." until it is shortened.
class CSymbolTitleDlg final : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMaxTitle = 25;

  explicit CSymbolTitleDlg(QWidget* parent = nullptr);
  int exec() override;
  void accept() override;

  std::string m_strTitle;
  QLineEdit* Edit() const { return edit_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QLineEdit* edit_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// The view's pin naming: the pin takes the name entered on OK, empty and repeated names
// included; the document is not marked modified. True on OK.
bool EditPinName(QWidget* parent, CPin& pin);

// Makes the Pin Name and Edit Text Field dialogs the ones the objects' property editing opens,
// and Symbol Title, Select Symbol and the condition and operation dialogs the ones the
// document's commands run, over parent.
void InstallPropertyDialogs(QWidget* parent = nullptr);

}  // namespace glyfedx
