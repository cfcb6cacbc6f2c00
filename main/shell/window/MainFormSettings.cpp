// The main window's settings: their load at the first showing and their save at exit, and the
// commands that change them (Program Options, Select Database, Set Default Plot Colors).
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <vector>

#include "AboutGlyfed.h"
#include "MainFormUnit.h"
#include "ProgramOptionsForm.h"
#include "SpiceSimOptionsForm.h"
#include "ShellDialogs.h"
#include "common/PartsSchema.h"
#include "common/SkemoraDispatch.h"
#include "platform/Help.h"
#include "platform/Messages.h"
#include "platform/automation/TypedCall.h"
#include "zantrax/grapheditors/MeterMarkerPlotsDialog.h"
#include "zantrax/grapheditors/TimeSettingsForm.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/projects/CircuitProject.h"

namespace zantrax {

namespace {

std::string MainFormSettingsSection(std::string_view sub) { return shell::SettingsSection(sub); }

const std::string kGeneral = MainFormSettingsSection("Settings\\General");
const std::string kPosition = MainFormSettingsSection("Settings\\Position");
const std::string kDatabase = MainFormSettingsSection("Settings\\Database");
const std::string kPalette = MainFormSettingsSection("Settings\\Palette");
const std::string kGraph = MainFormSettingsSection("Settings\\Graph");

std::string Flag(bool on) { return on ? "1" : "0"; }

// The normal size of the window at a first start: both tool bars and the side buttons whole.
constexpr QSize kFirstStartSize(1280, 800);

// QTimer counts milliseconds in an int.
constexpr int kLongestPeriodMinutes = 35791;

}  // namespace

void TMainForm::LoadSettings() {
  shell::TApp& app = *m_app;
  const platform::Settings& s = app.m_settings;
  app.m_testDir = s.GetString(kGeneral, "Test Dir", app.m_programDir + "tests");
  app.m_wizardDir = s.GetString(kGeneral, "Wizard Dir", app.m_programDir + "wizards");
  app.m_graphsBelowSchematics = s.GetBool(kGeneral, "Graphs Below Schematics", true);
  app.m_freeRunInterface = s.GetBool(kGeneral, "Is Free-Run Mode", true);
  app.m_saveGraphs = s.GetBool(kGeneral, "Save Graphs With Project", false);
  app.m_embedSchematics = s.GetBool(kGeneral, "Embed Schematics", true);
  app.m_generateWideData = s.GetBool(kGeneral, "Generate Wide Data", true);
  app.m_generateDeepData = s.GetBool(kGeneral, "Generate Deep Data", false);
  app.m_generateCurrents = s.GetBool(kGeneral, "Generate Currents", false);
  app.m_showInstruments = s.GetBool(kGeneral, "Show Instruments", true);
  app.m_hideTestsFormUponRun = s.GetBool(kGeneral, "Hide Tests Form Upon Run", false);

  // The bounds the user left are kept. A first start has none: the window opens maximised, over
  // a normal size that holds both tool bars and the side buttons where the screen has room.
  const bool stored = s.Has(kPosition, "MainformWidth") && s.Has(kPosition, "MainformHeight");
  const QRect room =
      screen() ? screen()->availableGeometry() : QRect(QPoint(0, 0), kFirstStartSize);
  // The position is the frame's, as x() and y() give it at exit. The window exists unshown by
  // now, and move() would take the point for the client area's while the frame is unknown: each
  // start would shift the window by its title bar. The frame position goes last, as a resize
  // would make the native window's position the client area's again.
  QPoint frame = room.topLeft();
  if (stored) {
    frame = QPoint(static_cast<int>(s.GetInt(kPosition, "MainformLeft", 0)),
                   static_cast<int>(s.GetInt(kPosition, "MainformTop", 0)));
    resize(static_cast<int>(s.GetInt(kPosition, "MainformWidth")),
           static_cast<int>(s.GetInt(kPosition, "MainformHeight")));
  } else {
    resize(kFirstStartSize.boundedTo(room.size()));
  }
  move(frame);
  if (QWindow* native = windowHandle()) native->setFramePosition(frame);
  if (s.GetBool(kPosition, "MainformMaximized", !stored)) setWindowState(Qt::WindowMaximized);

  app.m_paletteEntries = s.GetString(kPalette, "Entries", "");
  app.LoadPlotColors();
  app.ResetBlackPlotColors();

  app.m_autoSavePeriod = static_cast<int>(s.GetInt(kGeneral, "Autosave Period", 20));
  // Enabled from load, whether auto-save is on or not: the first tick tells.
  ApplyAutoSaveTimer(true);
  app.m_autoSaveEnabled = s.GetBool(kGeneral, "Use Autosave", true);

  app.m_mruCount = static_cast<int>(s.GetInt(kGeneral, "MRU size", 10));
  app.m_selectionThickness = static_cast<int>(s.GetInt(kGraph, "Selection Thickness", 2));
  for (shell::MruList& list : m_mruLists) {
    list.SetMaxCount(app.m_mruCount);
    list.Load(s);
  }
  ShowRecentFiles();
}

std::vector<platform::Settings::Assignment> TMainForm::SettingsToSave() const {
  const shell::TApp& app = *m_app;
  return {
      {kGeneral, "Show Instruments", Flag(app.m_showInstruments)},
      {kGeneral, "Hide Tests Form Upon Run", Flag(app.m_hideTestsFormUponRun)},
      {kGeneral, "Test Dir", app.m_testDir},
      {kGeneral, "Wizard Dir", app.m_wizardDir},
      {kDatabase, "PathName", app.m_databasePath},
      {kPosition, "MainformTop", std::to_string(y())},
      {kPosition, "MainformLeft", std::to_string(x())},
      {kPosition, "MainformHeight", std::to_string(height())},
      {kPosition, "MainformWidth", std::to_string(width())},
      {kPosition, "MainformMaximized", Flag(isMaximized())},
      {kGeneral, "Graphs Below Schematics", Flag(app.m_graphsBelowSchematics)},
      {kGeneral, "Save Graphs With Project", Flag(app.m_saveGraphs)},
      {kGeneral, "Embed Schematics", Flag(app.m_embedSchematics)},
      {kGeneral, "Generate Wide Data", Flag(app.m_generateWideData)},
      {kGeneral, "Generate Deep Data", Flag(app.m_generateDeepData)},
      {kGeneral, "Generate Currents", Flag(app.m_generateCurrents)},
      {kPalette, "Entries", app.m_paletteEntries},
      {kGeneral, "Autosave Period", std::to_string(app.m_autoSavePeriod)},
      {kGeneral, "Use Autosave", Flag(app.m_autoSaveEnabled)},
      {kGeneral, "MRU size", std::to_string(app.m_mruCount)},
      {kGraph, "Selection Thickness", std::to_string(app.m_selectionThickness)},
  };
}

void TMainForm::SaveSettings() {
  std::string error;
  if (!m_app->m_settings.SetStrings(SettingsToSave(), &error))
    platform::ShowMessage("The settings could not be saved: " + error, "Warning",
                          platform::Buttons::Ok, platform::Icon::Warning);
}

void TMainForm::ApplyAutoSaveTimer(bool enable) {
  const int minutes = std::clamp(m_app->m_autoSavePeriod, 0, kLongestPeriodMinutes);
  TimerAutoSave->setInterval(minutes * 60000);
  if (enable && minutes > 0)
    TimerAutoSave->start();
  else
    TimerAutoSave->stop();
}

void TMainForm::AddRecentFile(std::string_view path) {
  std::string error;
  bool saved = true;
  for (shell::MruList& list : m_mruLists) {
    list.Add(path);
    saved = list.Save(m_app->m_settings, shell::kMruSection, &error) && saved;
  }
  if (!saved)
    platform::ShowMessage("The recent-file lists could not be saved: " + error, "Warning",
                          platform::Buttons::Ok, platform::Icon::Warning);
  ShowRecentFiles();
}

void TMainForm::ShowRecentFiles() {
  // The recent-file items are found before any list is filled again: clearing one list deletes
  // its entries, which a search over every action would still hold.
  std::vector<QAction*> items;
  for (QAction* item : findChildren<QAction*>())
    if (item->objectName().startsWith("ReOpen") && item->menu()) items.push_back(item);
  for (QAction* item : items) {
    const QString name = item->objectName();
    // The text and netlist menus share the last list.
    const int index = std::clamp(name.mid(6).toInt(), 1, 5) - 1;
    const shell::MruList& list = m_mruLists[static_cast<std::size_t>(index)];
    QMenu* files = item->menu();
    files->clear();
    for (const std::string& path : list.Entries()) {
      QAction* entry = files->addAction(QFileInfo(QString::fromStdString(path)).fileName());
      entry->setToolTip(QString::fromStdString(path));
      connect(entry, &QAction::triggered, this, [this, path] {
        if (openRecentFile) openRecentFile(path);
      });
    }
    item->setVisible(!list.Entries().empty());
  }
}

void TMainForm::ProgramOptionsClick() {
  TFormProgramOptions form(*m_app, this);
  form.LoadFrom(*m_app);
  if (form.exec() != QDialog::Accepted) return;
  form.StoreTo(*m_app);
  ApplyAutoSaveTimer(m_app->m_autoSaveEnabled);
  for (shell::MruList& list : m_mruLists) list.SetMaxCount(m_app->m_mruCount);
  ShowRecentFiles();
}

void TMainForm::ConvergenceOptions1Click() {
  if (CCircuitProject* project = ActiveProject()) EditSimulatorOptions(*m_app, *project, this);
}

void TMainForm::TimeOptionsClick() {
  CCircuitProject* project = ActiveProject();
  if (!project) return;
  TFormTimeSettings form(this);
  form.LMDSpinEditWalkFactor->setValue(project->m_walkTicks);
  form.TFrameInputOldStepTime->SetValue(project->m_stepSize.GetDouble());
  if (form.exec() != QDialog::Accepted) return;
  project->m_walkTicks = form.LMDSpinEditWalkFactor->value();
  project->m_stepSize.SetText(form.TFrameInputOldStepTime->GetValueText());
}

void TMainForm::LMDSpeedButton69Click() {
  DefaultMeterMarkerDialog = new TDefaultMeterMarkerDialog(this);
  TDefaultMeterMarkerDialog* dialog = DefaultMeterMarkerDialog;
  if (const std::optional<ComplexViewSettings> stored = m_app->GetMeterMarkerViews())
    dialog->ShowChoices(stored->showMagnitude, stored->inDecibels, stored->showPhase,
                        stored->inDegrees);
  // "Done" stores the choices; the close box leaves the stored ones.
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    ComplexViewSettings chosen;
    chosen.showMagnitude = dialog->CheckBoxAmp->isChecked();
    chosen.inDecibels = dialog->DbMagChoice() == 0;
    chosen.showPhase = dialog->CheckBoxPhase->isChecked();
    chosen.inDegrees = dialog->DegRadChoice() == 0;
    std::string error;
    if (!m_app->SaveMeterMarkerViews(chosen, &error))
      platform::ShowMessage("The meter and marker plot choices could not be saved: " + error,
                            "Warning", platform::Buttons::Ok, platform::Icon::Warning);
  });
  dialog->exec();
}

void TMainForm::SelectDatabase1Click() {
  if (!ActiveProject()) return;
  SchematicForm* form = CurrentSchematicForm();
  platform::automation::Control* control = form ? form->m_ctl.control() : nullptr;
  std::optional<std::string> chosen =
      shell::GetDialogs().OpenFile({"Access Database (*.mdb)|*.mdb", "mdb", m_app->m_databasePath});
  if (!chosen) return;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*chosen, ec)) {
    platform::ShowMessage(kFileCannotBeFound, "Error", platform::Buttons::Ok,
                          platform::Icon::Error);
    return;
  }
  // The new file must open as a parts database before anything lets go of the old one.
  try {
    platform::db::Database probe;
    common::OpenPartsDatabase(probe, *chosen);
  } catch (const std::exception& e) {
    platform::ShowMessage(e.what(), "Error", platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  if (control) {
    for (const auto& row : common::skemora_dispatch::MethodTable())
      if (row.name == "SetDatabase") {
        platform::automation::CallBool(control, row.id, *chosen);
        break;
      }
  }
  const std::string previous = m_app->m_databasePath;
  try {
    m_database.Close();
    common::OpenPartsDatabase(m_database, *chosen);
  } catch (const std::exception& e) {
    // It opened a moment ago; the old connection comes back.
    platform::ShowMessage(e.what(), "Error", platform::Buttons::Ok, platform::Icon::Error);
    try {
      common::OpenPartsDatabase(m_database, previous);
    } catch (const std::exception&) {
    }
    return;
  }
  OfferCommonParts();
  m_app->m_databasePath = *chosen;
  if (partsCatalog) {
    partsCatalog->LoadCategoryTree("root");
    partsCatalog->RefreshPartsBrowser();
  }
}

void TMainForm::SetDefaultPlotColors2Click() {
  if (!plotColorsEditor) return;
  std::array<std::uint32_t, 16> colors = m_app->m_plotColors;
  if (!plotColorsEditor->Edit(colors)) return;
  m_app->m_plotColors = colors;
  std::string error;
  if (!m_app->SavePlotColors(&error))
    platform::ShowMessage("The plot colors could not be saved: " + error, "Error",
                          platform::Buttons::Ok, platform::Icon::Error);
}

void TMainForm::HelpContentsItemClick() { platform::ShowHelpContents(m_app->m_helpFile); }

void TMainForm::MenuItemAboutClick() {
  TAboutBox box(this);
  box.exec();
}

}  // namespace zantrax
