// "Spice Simulation Options..." in the program as it starts for a user: the menu entry opens the
// form over the active project's options, what OK takes reaches the deck ngspice runs, stays
// with the saved project and becomes what new projects start from; Cancel changes nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

#include "RealEngineSupport.h"
#include "ScriptedDialogs.h"
#include "SimOptionsDriving.h"
#include "SpiceSimOptionsForm.h"
#include "StarterProgramFixture.h"
#include "zantrax/analyses/SimIF.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using common::OptionGroup;
using zantrax::TFormSpiceSimOpts;

constexpr const char* kSection =
    "Software\\Tarnwick Software\\Zantrax5\\Settings\\Sim Options";

QAction* FindOptionsItem(QMenu* menu, const QString& caption) {
  for (QAction* item : menu->actions()) {
    if (item->text() == caption) return item;
    if (item->menu())
      if (QAction* inner = FindOptionsItem(item->menu(), caption)) return inner;
  }
  return nullptr;
}

class SimulationOptionsRun : public StarterProgram {
 protected:
  void SetUp() override { StartActive(false); }
  zantrax::CSimIF* SimIF(zantrax::CCircuitProject* project) {
    return project ? dynamic_cast<zantrax::CSimIF*>(project->GetProjectSimIF()) : nullptr;
  }
  zantrax::CCircuitProject* Active() { return workspace().GetActiveProject(); }

  // The menu bar's "Spice Simulation Options..." chosen; `edit` works on the form it opens,
  // which is then closed with OK or Cancel. False when no form opened.
  bool EditThroughMenu(const std::function<void(TFormSpiceSimOpts&)>& edit, bool ok) {
    QAction* item = nullptr;
    for (QAction* top : form->menuBar()->actions())
      if (top->menu() && !item) item = FindOptionsItem(top->menu(), "Spice Simulation Options...");
    if (!item || !item->isEnabled()) {
      ADD_FAILURE() << "no enabled menu item";
      return false;
    }
    bool opened = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<TFormSpiceSimOpts*>(QApplication::activeModalWidget());
      if (!dialog) return;
      opened = true;
      edit(*dialog);
      QTest::mouseClick(ok ? dialog->LMDButton2 : dialog->LMDButton3, Qt::LeftButton);
      // A refused OK leaves the form open; the test must not wait on it.
      if (dialog->isVisible()) dialog->reject();
    });
    item->trigger();
    QApplication::processEvents();
    return opened;
  }
};

// The main path: ITL1 and RELTOL typed into the form and deep results ticked, OK; ngspice runs
// the deck with them and still finds the divider's middle at half the source; the project saved
// and opened again keeps them, and a new project starts from them.
TEST_F(SimulationOptionsRun, EditedOptionsReachTheRunDeckTheSavedProjectAndNewProjects) {
  ASSERT_FALSE(HasFatalFailure());
  const DividerParts d = PlaceDivider();
  ASSERT_TRUE(d.Placed());
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  ASSERT_EQ(project, Active());
  ASSERT_NE(SimIF(project), nullptr);
  ASSERT_EQ(std::string(SimIF(project)->GetOptionsLine()),
            ".OPTIONS  itl1 = 100  itl4 = 400  rshunt = 1T \r\n");
  project->m_modified = false;

  ASSERT_TRUE(EditThroughMenu(
      [](TFormSpiceSimOpts& f) {
        EXPECT_EQ(f.windowTitle(), "Spice Simulation Options");
        EXPECT_EQ(OptionCell(f, OptionGroup::Convergence, "itl1"), "100");
        TypeOption(f, OptionGroup::Convergence, "itl1", "123");
        TypeOption(f, OptionGroup::Convergence, "reltol", "1e-4");
        EXPECT_TRUE(f.LMDCheckBoxExtraSigs->isChecked());
        f.LMDCheckBoxDeepResults->setChecked(true);
      },
      true));
  const std::string line = ".OPTIONS  reltol = 1e-4  itl1 = 123  itl4 = 400  rshunt = 1T \r\n";
  EXPECT_EQ(std::string(SimIF(project)->GetOptionsLine()), line);
  EXPECT_TRUE(project->m_modified);
  EXPECT_EQ(SimIF(project)->EngineOutputs().generateDeepData, 1);
  EXPECT_TRUE(app().m_generateDeepData);

  DeckWatch engine;
  EXPECT_NEAR(WiredOperatingPoint(engine, d.Wiring(), "2"), 2.5, 1e-4);
  ASSERT_FALSE(engine.decks.empty());
  EXPECT_NE(engine.decks.back().find(line), std::string::npos) << engine.decks.back();

  // The batch run's session stays until Reset, and saving waits for it.
  form->ResetClick();
  const fs::path saved = TestDir() / "simulation_options" / "options.cpr";
  fs::remove_all(saved.parent_path());
  fs::create_directories(saved.parent_path());
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {saved.string()};
    form->RunMenuHandler("SaveCircuitProjectAsClick");
  }
  ASSERT_TRUE(fs::exists(saved));
  zantrax::CCircuitProject* again = CloseAndReopen(project, saved);
  ASSERT_NE(again, nullptr);
  ASSERT_NE(SimIF(again), nullptr);
  EXPECT_EQ(std::string(SimIF(again)->GetOptionsLine()), line);
  EXPECT_EQ(SimIF(again)->EngineOutputs().generateDeepData, 1);

  form->RunMenuHandler("NewSchematicProject1Click");
  zantrax::CCircuitProject* fresh = Active();
  ASSERT_NE(fresh, again);
  ASSERT_NE(SimIF(fresh), nullptr);
  EXPECT_EQ(std::string(SimIF(fresh)->GetOptionsLine()), line);
  EXPECT_EQ(SimIF(fresh)->EngineOutputs().generateDeepData, 1);
  FailOnMessages();
}

// Cancel after edits: the project's options, its flags, the program's defaults and the settings
// are as they were, and the project is not marked changed.
TEST_F(SimulationOptionsRun, CancelChangesNothing) {
  ASSERT_FALSE(HasFatalFailure());
  zantrax::CCircuitProject* project = Active();
  ASSERT_NE(SimIF(project), nullptr);
  project->m_modified = false;
  const std::string before(SimIF(project)->GetOptionsText());
  const zantrax::EngineOutputSettings outputs = SimIF(project)->EngineOutputs();
  const bool wide = app().m_generateWideData, deep = app().m_generateDeepData,
             currents = app().m_generateCurrents;
  ASSERT_TRUE(EditThroughMenu(
      [](TFormSpiceSimOpts& f) {
        TypeOption(f, OptionGroup::Convergence, "reltol", "1e-2");
        TypeOption(f, OptionGroup::MixedMode, "qv_daOutHigh", "3.3");
        QTest::mouseClick(f.BtnRestoreAllDefaults, Qt::LeftButton);
        f.LMDCheckBoxExtraSigs->setChecked(!f.LMDCheckBoxExtraSigs->isChecked());
        f.LMDCheckBoxTopLevelCur->setChecked(!f.LMDCheckBoxTopLevelCur->isChecked());
      },
      false));
  EXPECT_EQ(std::string(SimIF(project)->GetOptionsText()), before);
  EXPECT_EQ(SimIF(project)->EngineOutputs().generateWideData, outputs.generateWideData);
  EXPECT_EQ(SimIF(project)->EngineOutputs().generateCurrents, outputs.generateCurrents);
  EXPECT_EQ(app().m_generateWideData, wide);
  EXPECT_EQ(app().m_generateDeepData, deep);
  EXPECT_EQ(app().m_generateCurrents, currents);
  EXPECT_FALSE(project->m_modified);
  EXPECT_TRUE(app().m_settings.Keys(kSection).empty());
  FailOnMessages();
}

// "Restore All Default Values", OK: the deck carries the simulator's defaults and ngspice runs
// it.
TEST_F(SimulationOptionsRun, RestoredDefaultsRunOnTheEngine) {
  ASSERT_FALSE(HasFatalFailure());
  const DividerParts d = PlaceDivider();
  ASSERT_TRUE(d.Placed());
  ASSERT_TRUE(EditThroughMenu(
      [](TFormSpiceSimOpts& f) { QTest::mouseClick(f.BtnRestoreAllDefaults, Qt::LeftButton); },
      true));
  DeckWatch engine;
  EXPECT_NEAR(WiredOperatingPoint(engine, d.Wiring(), "2"), 2.5, 1e-4);
  ASSERT_FALSE(engine.decks.empty());
  // The options line's continuations are joined in a run deck.
  EXPECT_NE(engine.decks.back().find(
                "\r\n.OPTIONS  gmin = 1E-12  reltol = 1E-3  abstol = 1pA  vntol = 1uV +  chgtol = "
                "0.01pC  tnom = 27  temp = 27  itl1 = 40  itl2 = 20 +  itl4 = 10  method = trap "
                "defl = 100u  defw = 100u  defad = 0 +  defas = 0  rshunt = 1e12  Max_slope = 1T  "
                "smooth_domain = 1f \r\n"),
            std::string::npos)
      << engine.decks.back();
}

}  // namespace
}  // namespace zxtest
