#pragma once
// The program's main window: run buttons and entries, progress label, the timers that
// drive display refresh, walk stepping, deferred closing and auto-save, and the start-up
// that makes the first project.
#include <QMainWindow>
#include <memory>
#include <string>

#include "appClass.h"
#include "platform/Database.h"
#include "zantrax/graphs/ResultGraphFactory.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTimer;
class QToolButton;

namespace zantrax {

inline constexpr const char* kApplicationTitle = "Zantrax A/D Ver.5.1.0";
inline constexpr const char* kMainFormCaption = "Zantrax A/D v5";
inline constexpr const char* kDatabaseOpenFailed =
    "Database open failed with the default database.  You will need to explicitly open the "
    "database using File | Open Database....";

class TMainForm : public QMainWindow, public shell::MainWindowView {
  Q_OBJECT
 public:
  // define: how the engine callbacks are registered (the engine library when empty);
  // settingsPath: the registry file (the user's when empty).
  explicit TMainForm(QWidget* parent = nullptr, shell::TApp::CallbackDefiner define = {},
                     std::string settingsPath = {});
  ~TMainForm() override;

  shell::TApp& app() { return *m_app; }

  // One pass of the idle handler.
  void OnIdleWork();
  // Exit: false when the user kept the program open.
  bool ExitApp();

  // MainWindowView.
  void ShowUpdateInterval(double seconds) override;
  void ShowStepCeiling(double seconds) override;
  SchematicForm* NewSchematicForm(CCktDoc* document) override;
  void RefreshSchematicCaptions() override;
  void EnableAutoSaveTimer() override;
  void EnableWalkTimer() override;

  // Run commands the idle pass starts (Step and Go unless replaced).
  std::function<void()> onStep, onGo;
  // The project's walk (interactive: started by the command; else the walk timer's
  // continuation); the project's own Walk unless replaced.
  std::function<void(CCircuitProject*, bool interactive)> projectWalk;

  // Run commands.
  void GoClick();
  void ButtonStepClick();
  // Runs the enabled analyses of the active project one after another.
  void RunBatchClick();
  // The two entries accept their text: the step ceiling (also the active project's) and the
  // update interval. A text that is no number leaves the last accepted value in the entry.
  void InputVFrameStepEnterClick();
  void TInputVFrameUpdateEnterClick();
  void ButtonWalkClick();
  void PauseClick();
  void ResetClick();
  void TimerWalkTimer();
  void ShowRunButtons(shell::RunButtons set) override;
  // Enables the display timer at the update interval.
  void ArmDisplayTimer();

  QWidget* SpeedBar = nullptr;
  QToolButton *Go = nullptr, *ButtonStep = nullptr, *ButtonWalk = nullptr, *Pause = nullptr,
              *Reset = nullptr;
  QLineEdit* InputVFrameStep = nullptr;
  QLineEdit* TInputVFrameUpdate = nullptr;
  QLabel* LMDProgress = nullptr;
  QComboBox* CmbBx4 = nullptr;
  // The schematic forms, one page each, until the tabbed circuit windows exist.
  QTabWidget* SchematicTabs = nullptr;
  QTimer *TimerDisplay = nullptr, *TimerWalk = nullptr, *TimerClose = nullptr,
         *TimerAutoSave = nullptr;
  platform::db::Database m_database;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 public:
  void TimerDisplayResults();
  void TimerAutoSaveTimer();

 private:
  void FormShow();
  // Asks about each modified project; false when the user cancelled.
  bool SaveModifiedProjects();
  // The step-ceiling entry's value and text go to the project's run set-up, which checks
  // them against the circuit's sources.
  void ApplyStepCeiling(CCircuitProject* project);
  CCircuitProject* ActiveProject() const;
  void CloseWorkspace();

  std::unique_ptr<shell::TApp> m_app;
  // The graph documents of the projects' result views.
  std::unique_ptr<ResultGraphFactory> m_graphFactory;
  bool m_shown = false;
  bool m_closing = false;
  bool m_closedWorkspace = false;
};

// Process-wide main window, as the rest of the program reaches it.
extern TMainForm* MainForm;

// The standard resistor values the program rounds resistances to, in list order.
std::vector<std::string> StandardResistorValues();

}  // namespace zantrax
