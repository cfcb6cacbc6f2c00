#pragma once
// The program's main window.
#include <QMainWindow>

namespace zantrax {

inline constexpr const char* kApplicationTitle = "Zantrax A/D Ver.5.1.0";
inline constexpr const char* kMainFormCaption = "Zantrax A/D v5";

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainForm(QWidget* parent = nullptr);
};

// Process-wide main window, as the rest of the program reaches it.
extern TMainForm* MainForm;

}  // namespace zantrax
