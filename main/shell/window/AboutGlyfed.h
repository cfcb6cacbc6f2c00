#pragma once
// The two fixed about boxes: the main program's and the symbol editor window's. Each closes
// with its "OK" button.
#include <QDialog>

class QLabel;
class QPushButton;

namespace zantrax {

class TAboutBox : public QDialog {
 public:
  explicit TAboutBox(QWidget* owner = nullptr);
  QLabel* ProductName = nullptr;
  QPushButton* OKButton = nullptr;
};

class TAboutBoxGlyfed : public QDialog {
 public:
  explicit TAboutBoxGlyfed(QWidget* owner = nullptr);
  QLabel *ProductName = nullptr, *Version = nullptr;
  QPushButton* OKButton = nullptr;
};

}  // namespace zantrax
