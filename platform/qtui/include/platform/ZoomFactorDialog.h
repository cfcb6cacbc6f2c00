#pragma once
// "Zoom Factor": one edit beside its label, OK and Cancel, for every view that zooms. It opens
// with the focus on the edit and the whole text selected. A view may add a line of its own
// below the edit and have OK check the text: a text that is not a number is refused with
// kEnterNumber and a factor of 0 or less with kZoomNotPositive; the dialog then stays open.
#include <QDialog>

#include <string>

class QDialogButtonBox;
class QLineEdit;

namespace platform {

inline constexpr const char* kEnterNumber = "Please enter a number.";
inline constexpr const char* kZoomNotPositive = "Zoom factor must be greater than 0.";
// A factor above the dialog's maximum: "Please enter a number between 0 and <maximum>."
std::string NumberBetweenMessage(double maximum);

class ZoomFactorDialog : public QDialog {
  Q_OBJECT
 public:
  struct Options {
    std::string note;            // a line below the edit; none when empty
    bool checkPositive = false;  // OK takes only a number greater than 0
    double maximum = 0;          // above 0: OK takes no number above it (kNumberBetween)
  };

  ZoomFactorDialog(QWidget* parent, const std::string& text);
  ZoomFactorDialog(QWidget* parent, const std::string& text, Options options);
  std::string Text() const;
  QLineEdit* Edit() const { return edit_; }
  QDialogButtonBox* Buttons() const { return buttons_; }
  // Shows the dialog with the text; on OK the text becomes what was typed. True for OK.
  static bool Ask(QWidget* parent, std::string& text);

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* edit_;
  QDialogButtonBox* buttons_ = nullptr;
  Options options_;
};

}  // namespace platform
