#pragma once
// The dialogs that read or edit one long text of several lines: "Edit Text Field" (603), whose
// caption a caller may replace, and the long text form (3154) for texts of any length. The
// caller puts the text in, may make it read-only, runs the dialog and takes the text after OK;
// a read-only text can still be selected and copied. Neither checks the text.
#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QPlainTextEdit;

namespace platform {

class CEditTextFieldDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CEditTextFieldDlg(QWidget* parent = nullptr);
  void SetText(const QString& text);
  QString Text() const;
  void SetReadOnly(bool readOnly);
  // An empty caption keeps "Edit Text Field".
  void SetCaption(const QString& caption);
  const QString& Caption() const { return caption_; }

  QPlainTextEdit* Editor() const { return editor_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 protected:
  CEditTextFieldDlg(QWidget* parent, QSize size);

 private:
  QString caption_;
  QPlainTextEdit* editor_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// The long text form: no caption of its own to set.
class CEditLongTextDlg final : public CEditTextFieldDlg {
  Q_OBJECT
 public:
  explicit CEditLongTextDlg(QWidget* parent = nullptr);

 private:
  using CEditTextFieldDlg::SetCaption;
};

}  // namespace platform
