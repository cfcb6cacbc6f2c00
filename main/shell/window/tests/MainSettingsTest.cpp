/*
 * Checks how the main window loads its settings at start, what it writes on save, exit and close,
 * and how the recent file lists are kept. A test puts values into the settings file, starts a form
 * on that file, and then compares the form's state, or it changes the form and reads the file
 * back. Start and File both use the fixture's settingsPath, which is how a second start in one
 * test sees what the first one wrote.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <filesystem>

#include "MainFormUnit.h"
#include "ShellFixture.h"
#include "platform/TestSupport.h"

namespace zxtest {
namespace {

using zantrax::TMainForm;

// Section names as they stand in the settings file, backslashes included. They must match the
// names the form uses, or values stored by a test would not be found by it.
const std::string kGeneral = "Software\\Tarnwick Software\\Zantrax5\\Settings\\General";
const std::string kPosition = "Software\\Tarnwick Software\\Zantrax5\\Settings\\Position";
const std::string kGraph = "Software\\Tarnwick Software\\Zantrax5\\Settings\\Graph";
const std::string kColors = "Software\\Tarnwick Software\\Zantrax5\\Settings\\Graph Plot Colors";

class MainSettings : public ShellWorld {
 protected:
  // Builds and shows a form on the fixture's settings file. Values meant for it must be in the
  // file before this call, since they are read while it starts.
  std::unique_ptr<TMainForm> Start() {
    auto form = std::make_unique<TMainForm>(nullptr, registrations.Definer(), settingsPath);
    form->show();
    return form;
  }
  // Makes a new settings object on each call, so a check reads what has reached the file and not
  // the form's own copy.
  platform::Settings File() const { return platform::Settings(settingsPath); }
};

TEST_F(MainSettings, AFirstStartTakesTheDefaults) {
  // A file left over from before would supply stored values in place of the defaults.
  ASSERT_FALSE(std::filesystem::exists(settingsPath));
  auto form = Start();
  auto& app = form->app();
  // Maximised, over a normal size that holds both tool bars and the side buttons where the
  // screen has room for it.
  EXPECT_TRUE(form->isMaximized());
  // boundedTo takes the smaller value in each direction: a screen area of 1920 x 1040 gives 1280 x
  // 800, one of 1024 x 740 gives 1024 x 740.
  EXPECT_EQ(form->normalGeometry().size(),
            QSize(1280, 800).boundedTo(form->screen()->availableGeometry().size()));
  EXPECT_TRUE(form->TimerAutoSave->isActive());
  // The period of 20 minutes in milliseconds: 20 * 60 * 1000.
  EXPECT_EQ(form->TimerAutoSave->interval(), 1200000);
  EXPECT_EQ(app.m_autoSavePeriod, 20);
  EXPECT_TRUE(app.m_autoSaveEnabled);
  EXPECT_EQ(app.m_mruCount, 10);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(form->MruList(i).MaxCount(), 10) << i;
  // The program directory ends in a slash, checked below, so the names are joined without adding
  // one.
  EXPECT_EQ(app.m_testDir, app.m_programDir + "tests");
  EXPECT_EQ(app.m_wizardDir, app.m_programDir + "wizards");
  EXPECT_EQ(app.m_programDir.back(), '/');
  EXPECT_EQ(app.m_selectionThickness, 2);
  EXPECT_TRUE(app.m_graphsBelowSchematics);
  EXPECT_TRUE(app.m_freeRunInterface);
  EXPECT_FALSE(app.m_generateCurrents);
  EXPECT_TRUE(app.m_generateWideData);
  // The side panel is hidden.
  EXPECT_EQ(form->PageControlTabSheet->width(), 0);
  // Loading writes nothing.
  EXPECT_FALSE(File().Has(kGeneral, "Test Dir"));
}

TEST_F(MainSettings, StoredValuesAreLoaded) {
  platform::Settings s = File();
  // Numbers and switches are stored as text, with "0" and "1" for off and on. Most of them differ
  // from the defaults, so a value that is not read shows up as its default.
  s.SetStrings({{kGeneral, "Test Dir", "/data/tests"},
                {kGeneral, "Embed Schematics", "0"},
                {kGeneral, "Generate Currents", "1"},
                {kGeneral, "Is Free-Run Mode", "0"},
                {kGeneral, "Autosave Period", "5"},
                {kGeneral, "Use Autosave", "0"},
                {kGeneral, "MRU size", "3"},
                {kGraph, "Selection Thickness", "4"},
                {kPosition, "MainformLeft", "30"},
                {kPosition, "MainformTop", "20"},
                {kPosition, "MainformWidth", "640"},
                {kPosition, "MainformHeight", "480"}});
  auto form = Start();
  auto& app = form->app();
  // The start-up schematic's activation took its project's run outputs; loading again reads
  // the file's.
  form->LoadSettings();
  EXPECT_EQ(app.m_testDir, "/data/tests");
  EXPECT_FALSE(app.m_embedSchematics);
  EXPECT_TRUE(app.m_generateCurrents);
  EXPECT_FALSE(app.m_freeRunInterface);
  EXPECT_EQ(app.m_autoSavePeriod, 5);
  EXPECT_FALSE(app.m_autoSaveEnabled);
  // Enabled from load all the same: its first tick finds auto-save off.
  EXPECT_TRUE(form->TimerAutoSave->isActive());
  // 5 minutes: 5 * 60 * 1000 milliseconds.
  EXPECT_EQ(form->TimerAutoSave->interval(), 300000);
  EXPECT_EQ(form->MruList(4).MaxCount(), 3);
  EXPECT_EQ(app.m_selectionThickness, 4);
  EXPECT_EQ(form->pos(), QPoint(30, 20));
  EXPECT_EQ(form->size(), QSize(640, 480));
}

TEST_F(MainSettings, AnAutosavePeriodOfZeroLeavesTheTimerStopped) {
  File().SetInt(kGeneral, "Autosave Period", 0);
  auto form = Start();
  // A running QTimer with an interval of 0 would fire on every pass of the event loop, so a period
  // of 0 has to mean stopped.
  EXPECT_FALSE(form->TimerAutoSave->isActive());
  // An auto-save pass does not start it either.
  form->app().m_autoSaveRequested = true;
  // The idle pass takes up the request and clears it, and must leave the timer as it was.
  form->OnIdleWork();
  EXPECT_FALSE(form->app().m_autoSaveRequested);
  EXPECT_FALSE(form->TimerAutoSave->isActive());
}

TEST_F(MainSettings, SaveWritesItsTwentyOneValuesInOrder) {
  auto form = Start();
  std::vector<std::string> keys;
  for (const auto& a : form->SettingsToSave()) keys.push_back(a.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Show Instruments",
                                            "Hide Tests Form Upon Run",
                                            "Test Dir",
                                            "Wizard Dir",
                                            "PathName",
                                            "MainformTop",
                                            "MainformLeft",
                                            "MainformHeight",
                                            "MainformWidth",
                                            "MainformMaximized",
                                            "Graphs Below Schematics",
                                            "Save Graphs With Project",
                                            "Embed Schematics",
                                            "Generate Wide Data",
                                            "Generate Deep Data",
                                            "Generate Currents",
                                            "Entries",
                                            "Autosave Period",
                                            "Use Autosave",
                                            "MRU size",
                                            "Selection Thickness"}));

  auto& app = form->app();
  // The run mode and the plot colour are changed although they are not among the saved values; the
  // checks below show that neither reaches the file.
  app.m_freeRunInterface = false;
  app.m_testDir = "/t";
  app.m_autoSavePeriod = 7;
  app.m_plotColors[0] = 0x123456;
  form->SaveSettings();
  platform::Settings s = File();
  EXPECT_EQ(s.GetString(kGeneral, "Test Dir"), "/t");
  EXPECT_EQ(s.GetInt(kGeneral, "Autosave Period"), 7);
  EXPECT_EQ(s.GetString("Software\\Tarnwick Software\\Zantrax5\\Settings\\Database", "PathName"),
            app.m_databasePath);
  EXPECT_EQ(s.GetInt(kPosition, "MainformWidth"), form->width());
  // The default passed is the opposite of the expected value, so a missing key fails instead of
  // passing by chance.
  EXPECT_EQ(s.GetBool(kPosition, "MainformMaximized", !form->isMaximized()), form->isMaximized());
  EXPECT_FALSE(s.Has(kGeneral, "Is Free-Run Mode"));
  EXPECT_TRUE(s.Keys(kColors).empty());
  // The file holds them as written.
  EXPECT_EQ(s.Keys(kGeneral),
            (std::vector<std::string>{
                "Show Instruments", "Hide Tests Form Upon Run", "Test Dir", "Wizard Dir",
                "Graphs Below Schematics", "Save Graphs With Project", "Embed Schematics",
                "Generate Wide Data", "Generate Deep Data", "Generate Currents", "Autosave Period",
                "Use Autosave", "MRU size"}));
  EXPECT_EQ(s.Keys(kPosition),
            (std::vector<std::string>{"MainformTop", "MainformLeft", "MainformHeight",
                                      "MainformWidth", "MainformMaximized"}));
  EXPECT_EQ(s.Keys(kGraph), std::vector<std::string>{"Selection Thickness"});
  EXPECT_EQ(s.Keys("Software\\Tarnwick Software\\Zantrax5\\Settings\\Palette"),
            std::vector<std::string>{"Entries"});

  // Read back by the next start.
  form.reset();
  // The first form is destroyed before this one starts, so the values can come from the file
  // alone. The run mode is true again, its default, since the false set above was not saved.
  auto again = Start();
  EXPECT_EQ(again->app().m_testDir, "/t");
  EXPECT_EQ(again->app().m_autoSavePeriod, 7);
  EXPECT_TRUE(again->app().m_freeRunInterface);
}

TEST_F(MainSettings, ExitWhileMaximisedWritesTheMaximisedBounds) {
  auto form = Start();
  form->showMaximized();
  QCoreApplication::processEvents();
  ASSERT_TRUE(form->isMaximized());
  // The bounds the window has while maximised, not its normal geometry, are what the exit must
  // write.
  const QRect bounds(form->pos(), form->size());
  ASSERT_NE(bounds.size(), QSize(800, 600));
  EXPECT_TRUE(form->ExitApp());
  platform::Settings s = File();
  EXPECT_TRUE(s.GetBool(kPosition, "MainformMaximized"));
  EXPECT_EQ(s.GetInt(kPosition, "MainformLeft"), bounds.x());
  EXPECT_EQ(s.GetInt(kPosition, "MainformTop"), bounds.y());
  EXPECT_EQ(s.GetInt(kPosition, "MainformWidth"), bounds.width());
  EXPECT_EQ(s.GetInt(kPosition, "MainformHeight"), bounds.height());
}

TEST_F(MainSettings, ClosingTheWindowSavesTheSettings) {
  auto form = Start();
  form->app().m_wizardDir = "/w";
  form->close();
  EXPECT_EQ(File().GetString(kGeneral, "Wizard Dir"), "/w");
}

TEST_F(MainSettings, RecentFilesAreKeptMostRecentFirstAndCut) {
  File().SetInt(kGeneral, "MRU size", 2);
  {
    auto form = Start();
    // With room for 2, newest first: a; b, a; c, b; and then a is added again, giving a, c. The
    // path b was pushed out by c.
    for (const char* p : {"/p/a.zpj", "/p/b.zpj", "/p/c.zpj", "/p/a.zpj"})
      form->app().AddRecentFile(p);
    EXPECT_EQ(form->MruList(0).Entries(), (std::vector<std::string>{"/p/a.zpj", "/p/c.zpj"}));
  }
  platform::Settings s = File();
  // Keys are the list's name and a position counted from 1. The first and the fifth list both hold
  // the paths, and there is no third entry beyond the limit of 2.
  EXPECT_EQ(s.GetString("MainForm.MRUList", "LMDMRUList1.1"), "/p/a.zpj");
  EXPECT_EQ(s.GetString("MainForm.MRUList", "LMDMRUList5.2"), "/p/c.zpj");
  EXPECT_FALSE(s.Has("MainForm.MRUList", "LMDMRUList1.3"));

  auto form = Start();
  EXPECT_EQ(form->MruList(1).Entries(), (std::vector<std::string>{"/p/a.zpj", "/p/c.zpj"}));
  // The schematic menu's "Re-Open" lists them by file name.
  auto* reopen = form->findChild<QAction*>("ReOpen2");
  ASSERT_NE(reopen, nullptr);
  EXPECT_TRUE(reopen->isVisible());
  ASSERT_NE(reopen->menu(), nullptr);
  ASSERT_EQ(reopen->menu()->actions().size(), 2);
  EXPECT_EQ(reopen->menu()->actions()[0]->text(), "a.zpj");
  // The text and netlist menus' items share the fifth list.
  int shared = 0;
  // The two items have the same object name, so a search for a single child would give just one.
  // The count afterwards makes sure the loop did not pass by finding nothing.
  for (QAction* item : form->findChildren<QAction*>("ReOpen5")) {
    ++shared;
    EXPECT_TRUE(item->isVisible());
    ASSERT_NE(item->menu(), nullptr);
    EXPECT_EQ(item->menu()->actions().size(), 2);
  }
  EXPECT_EQ(shared, 2);
}

TEST(RecentFileList, AShorterListRemovesItsStaleEntries) {
  platform::Settings s((TestDir() / "mru.ini").string());
  // Removes what an earlier run of the test may have left, since the keys are compared exactly.
  std::filesystem::remove(s.path());
  zantrax::shell::MruList list("L", 3);
  for (const char* p : {"a", "b", "c"}) list.Add(p);
  ASSERT_TRUE(list.Save(s));
  // Cuts the list c, b, a at once to its newest entry. The next save must then delete L.2 and L.3
  // from the file, not just rewrite L.1.
  list.SetMaxCount(1);
  EXPECT_EQ(list.Entries(), std::vector<std::string>{"c"});
  ASSERT_TRUE(list.Save(s));
  EXPECT_EQ(s.Keys("MainForm.MRUList"), std::vector<std::string>{"L.1"});
  // Has room for 10, so stale entries left in the file would be read back and seen.
  zantrax::shell::MruList read("L", 10);
  read.Load(s);
  EXPECT_EQ(read.Entries(), std::vector<std::string>{"c"});
}

}  // namespace
}  // namespace zxtest
