#pragma once
// The program options form: the program-wide options of the application object, loaded from
// it, given back on OK by the main window's command; "Save Page" writes five of them to the
// settings at once, the rest reach the settings at exit.
#include <QDialog>
#include <string>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace zantrax::shell {
class TApp;
}

namespace zantrax {

inline constexpr const char* kInterfaceHelpText =
    "    Free-run interface customizes the interface for users who prefer using the interactive "
    "run mode \n    This includes instruments and circuit animation.  Run starts the execution "
    "of the free-mode simulator.\n\n    Test interface customizes the interface for tests.  \n"
    "    The instruments are hidden, the go button (and F5) are used to start the batch of "
    "enabled tests.\n";

class TFormProgramOptions : public QDialog {
 public:
  TFormProgramOptions(shell::TApp& app, QWidget* owner);

  // The controls from the application object's options, and back.
  void LoadFrom(const shell::TApp& app);
  void StoreTo(shell::TApp& app) const;

  void LMDSpeedButtonSaveProgramOptionsClick();
  void ButtonSelectDirClick();
  void ButtonSelectWizardDirClick();
  void ButtonHelpInterfaceClick();

  // Item indexes of the two radio groups (-1: none chosen).
  int DefaultLayoutIndex() const;
  void SetDefaultLayoutIndex(int index);
  int FreeRunIndex() const;
  void SetFreeRunIndex(int index);

  QGroupBox* GroupBoxSave = nullptr;
  QCheckBox *CheckBoxSaveGraphs = nullptr, *CheckBoxEmbedSchematics = nullptr,
            *CheckBoxAutosave = nullptr, *CheckBoxHideFormUponBeginTest = nullptr;
  QSpinBox *LMDAutosavePeriod = nullptr, *LMDSpinEditNumMRUfiles = nullptr;
  QGroupBox *RadioGroupDefaultLayout = nullptr, *RadioGroupFreeRun = nullptr;
  QLineEdit *EditTestDir = nullptr, *EditWizardDir = nullptr;
  QPushButton *ButtonSelectDir = nullptr, *ButtonSelectWizardDir = nullptr,
              *ButtonHelpInterface = nullptr, *ButtonOK = nullptr, *ButtonCancel = nullptr;
  QToolButton* LMDSpeedButtonSaveProgramOptions = nullptr;

 private:
  void ChooseFolderInto(QLineEdit* edit);

  shell::TApp& m_app;
  QButtonGroup *m_layoutGroup = nullptr, *m_freeRunGroup = nullptr;
};

}  // namespace zantrax
