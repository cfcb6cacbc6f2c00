#pragma once
// "Subcircuit Text" (341): the third page of the parameterised subcircuit definition sheet.
// The sheet sets `text` before the page is shown and reads it after UpdateData(false).
#include <QWidget>

#include <string>

class QLabel;
class QPlainTextEdit;

namespace kettrin {

class CSubcktTextPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kText = 1125;
  static constexpr const char* kHint =
      "Use brackets around parameter names.  E.g., if gain is a parameter, then use {gain} within the "
      "subcircuit.";

  explicit CSubcktTextPage(QWidget* parent = nullptr);

  // true: the text to the edit; false: the edit to the text, exactly as typed.
  void UpdateData(bool toControls);

  std::string text;

  QPlainTextEdit* TextEdit() const { return edit_; }
  QLabel* Hint() const { return hint_; }

 private:
  QLabel* hint_ = nullptr;
  QPlainTextEdit* edit_ = nullptr;
};

}  // namespace kettrin
