/*
 * Gives the main window its object name, caption and starting size.
 */
#include "MainFormUnit.h"

namespace zantrax {

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName("MainForm");
  setWindowTitle(kMainFormCaption);
  resize(943, 659);
}

}  // namespace zantrax
