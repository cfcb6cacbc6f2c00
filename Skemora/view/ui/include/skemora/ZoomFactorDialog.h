#pragma once
// "Zoom Factor": one edit beside its label, OK and Cancel. It opens with the focus on the edit
// and the whole text selected.
#include <QDialog>

#include <string>

class QLineEdit;

namespace skemora {

class ZoomFactorDialog : public QDialog {
  Q_OBJECT
 public:
  ZoomFactorDialog(QWidget* parent, const std::string& text);
  std::string Text() const;
  QLineEdit* Edit() const { return edit_; }
  // Shows the dialog with the text; on OK the text becomes what was typed. True for OK.
  static bool Ask(QWidget* parent, std::string& text);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* edit_;
};

}  // namespace skemora
