// The program's own control libraries: registered from its folder at each start, the schematic
// control hosted for real, and what a missing or broken library says.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTabWidget>
#include <QWidget>

#include "ControlLibraries.h"
#include "DialogDriving.h"
#include "MainFormUnit.h"
#include "MainMenus.h"
#include "RealControlFixture.h"
#include "Schematic_Graph.h"
#include "common/GlyfedxDispatch.h"
#include "common/SkemoraDispatch.h"
#include "platform/automation/Hosting.h"
#include "platform/automation/Registry.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

using platform::testing::Messages;

std::string ProgramFolder() { return QCoreApplication::applicationDirPath().toStdString() + "/"; }

TEST_F(RealProgram, StartUpRegistersTheSchematicControlOfTheProgramsFolderAndHostsIt) {
  for (const std::string& m : startupMessages)
    EXPECT_EQ(m, zantrax::kDatabaseOpenFailed) << "start-up said: " << m;
  const auto record =
      platform::automation::ClassRegistry().Find(common::skemora_dispatch::kControlClassId);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->libraryPath, ProgramFolder() + "libskemora_test.so");

  zantrax::CCircuitProject* first = workspace().GetActiveProject();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->m_schematics.Count(), 1);
  zantrax::SchematicControl* control = first->m_schematics.Get(0)->Ctl();
  ASSERT_NE(control, nullptr);
  ASSERT_NE(control->control(), nullptr);
  // The control's own window, not a stand-in.
  QWidget* window = control->control()->widget();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->objectName(), "skemora_testCtrl");
  // Its page, shown and captioned with the schematic's title.
  ASSERT_EQ(form->TabbedWindows().size(), 1u);
  zantrax::TPageControl* pane = form->TabbedWindows()[0]->PageControlTC;
  ASSERT_EQ(pane->count(), 2);
  EXPECT_EQ(pane->tabText(1), "Circuit");
  EXPECT_TRUE(window->isVisible());
}

// The menu keys reach the merged menu's items while the real control's window has the focus.
TEST_F(RealProgram, KeysRunTheMergedMenusItemsWhileTheControlHasTheFocus) {
  zantrax::CCircuitProject* first = workspace().GetActiveProject();
  ASSERT_NE(first, nullptr);
  QWidget* window = first->m_schematics.Get(0)->Ctl()->control()->widget();
  ASSERT_NE(window, nullptr);
  std::vector<std::string> ran;
  for (std::string name :
       {"EditSimulationModel1Click", "ButtonWalkClick", "OpenProjectClick", "OpenCircuit1Click"})
    form->SetMenuHandler(name, [&ran, name] { ran.push_back(name); });
  int goes = 0;
  form->onGo = [&goes] { ++goes; };
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  window->setFocusPolicy(Qt::StrongFocus);
  window->setFocus();
  ASSERT_TRUE(window->hasFocus() || window->isAncestorOf(QApplication::focusWidget()));
  auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QTest::keyClick(target, k, m);
  };

  ASSERT_EQ(form->MergedMenu(), form->KindMenu(zantrax::shell::MenuKind::Schematic));
  // The item is off without a selected part; with one it takes the key.
  QAction* model = form->findChild<QAction*>("EditSimulationModel1");
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->isEnabled());
  model->setEnabled(true);
  key(Qt::Key_F7);
  key(Qt::Key_F5);
  EXPECT_EQ(ran, std::vector<std::string>{"EditSimulationModel1Click"});
  EXPECT_EQ(goes, 1);

  ran.clear();
  app().UseGraphMenu();
  key(Qt::Key_F7);
  EXPECT_EQ(ran, std::vector<std::string>{"ButtonWalkClick"});

  ran.clear();
  app().UseTextMenu();
  key(Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(ran, std::vector<std::string>{"OpenProjectClick"});
  app().UseSchematicMenu();
}

// Another copy of the program (another build's, started meanwhile) re-points the user's
// registry at its own library, here one being rebuilt and so not there: the schematics this
// program makes from then on still get their controls from its own folder.
TEST_F(RealProgram, AnotherCopysRegistrationDoesNotChangeWhichControlTheProgramHosts) {
  platform::automation::ClassRegistry registry;
  auto record = registry.Find(common::skemora_dispatch::kControlClassId);
  ASSERT_TRUE(record.has_value());
  const std::string other = (TestDir() / "other-build" / "libskemora_test.so").string();
  record->libraryPath = other;
  ASSERT_TRUE(registry.Register(*record));

  Messages().Clear();
  form->RunMenuHandler("NewSchematicProject1Click");
  QApplication::processEvents();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "said: " << m;
  ASSERT_EQ(workspace().GetProjectCount(), 2);
  zantrax::CCircuitProject* made = workspace().GetActiveProject();
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->m_schematics.Count(), 1);
  zantrax::SchematicControl* control = made->m_schematics.Get(0)->Ctl();
  ASSERT_NE(control, nullptr);
  ASSERT_NE(control->control(), nullptr);
  ASSERT_NE(control->control()->widget(), nullptr);
  EXPECT_EQ(control->control()->widget()->objectName(), "skemora_testCtrl");
  EXPECT_EQ(registry.Find(common::skemora_dispatch::kControlClassId)->libraryPath, other);
}

// A schematic control whose creation fails, served ahead of the program's own library, as a
// library of another build would fail.
class FailingControlFactory final : public platform::automation::ClassFactory {
 public:
  platform::automation::HResult CreateInstance(const platform::automation::HostSite&,
                                               platform::automation::Control** control) override {
    if (control) *control = nullptr;
    return platform::automation::E_OUTOFMEMORY;
  }
};

class ProgramWithoutSchematicControl : public RealProgram {
 protected:
  void SetUp() override {
    platform::automation::RegisterClassObject(common::skemora_dispatch::kControlClassId,
                                              &factory);
    RealProgram::SetUp();
  }
  void TearDown() override {
    RealProgram::TearDown();
    platform::automation::RevokeClassObject(common::skemora_dispatch::kControlClassId);
  }
  FailingControlFactory factory;
};

// No control for the start-up schematic: one error saying why, no failed check, and the
// program runs on without a schematic.
TEST_F(ProgramWithoutSchematicControl, StartsWithAMessageAndWithoutTheSchematic) {
  std::vector<std::string> said;
  for (const std::string& m : startupMessages)
    if (m != zantrax::kDatabaseOpenFailed) said.push_back(m);
  ASSERT_EQ(said.size(), 1u) << (said.empty() ? "" : said[0]);
  EXPECT_TRUE(said[0].starts_with(zantrax::kNoSchematicControl)) << said[0];
  EXPECT_NE(said[0].find(common::skemora_dispatch::kControlClassId.ToString()), std::string::npos)
      << said[0];
  EXPECT_NE(said[0].find("E_OUTOFMEMORY"), std::string::npos) << said[0];
  EXPECT_TRUE(form->TabbedWindows().empty());
  EXPECT_EQ(workspace().GetProjectCount(), 0);
  EXPECT_TRUE(form->isVisible());
  // The main window's own menu, as with no document: the user can open a database or leave.
  EXPECT_EQ(form->MergedMenu(), form->KindMenu(zantrax::shell::MenuKind::Main));
  bool hasFile = false;
  for (QAction* top : form->menuBar()->actions()) hasFile = hasFile || top->text() == "&File";
  EXPECT_TRUE(hasFile);
  // The idle work between events copes with no schematic.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_TRUE(Messages().Texts().empty());
}

// After such a start, each command that would make or open a schematic says why it cannot,
// with no failed check, and leaves nothing half made; the file asked for stays as it was.
TEST_F(ProgramWithoutSchematicControl, LaterSchematicsAreRefusedWithTheReason) {
  const std::filesystem::path circuit = TestDir() / "kept.ckt";
  std::filesystem::copy_file(platform::testing::DataPath("divider.ckt"), circuit,
                             std::filesystem::copy_options::overwrite_existing);
  const std::string before = ReadWhole(circuit);
  struct Command {
    const char* caption;
    bool key;  // Ctrl+N pressed instead of the item clicked
    bool asksForFile;
  };
  for (const Command c : {Command{"&New Schematic Project", false, false},
                          Command{"&New Schematic Project", true, false},
                          Command{"&Open Schematic...", false, true}}) {
    SCOPED_TRACE(std::string(c.caption) + (c.key ? " (Ctrl+N)" : ""));
    Messages().Clear();
    QAction* item = MainMenuItem(*form, c.caption);
    ASSERT_NE(item, nullptr);
    if (c.asksForFile) {
      EXPECT_TRUE(TriggerAnsweringFileDialog(*item, circuit.string()));
    } else if (c.key) {
      form->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
      QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
    } else {
      item->trigger();
    }
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ASSERT_EQ(Messages().messages.size(), 1u) << Messages().Texts().front();
    EXPECT_EQ(Messages().Last().caption, "Error");
    const std::string& text = Messages().Last().text;
    EXPECT_TRUE(text.starts_with(zantrax::shell::kNoSchematicControlNow)) << text;
    EXPECT_NE(text.find("E_OUTOFMEMORY"), std::string::npos) << text;
    EXPECT_TRUE(form->TabbedWindows().empty());
    EXPECT_EQ(workspace().GetProjectCount(), 0);
    EXPECT_EQ(form->MergedMenu(), form->KindMenu(zantrax::shell::MenuKind::Main));
  }
  EXPECT_EQ(ReadWhole(circuit), before);
}

struct BrokenFolder {
  const char* what;
  const char* fileText;  // null: no file at all
  const char* reason;
};

// Each library of the program's folder that is missing or broken is one warning naming it; the
// other library of the folder registers all the same.
TEST_F(RealProgram, AMissingOrBrokenControlLibraryIsOneWarningNamingIt) {
  struct Library {
    const char* file;
    const char* other;
    const char* what;
  };
  for (const Library lib : {Library{"libskemora_test.so", "libGlyfedX.so", "schematic control"},
                            Library{"libGlyfedX.so", "libskemora_test.so", "symbol editor control"}})
    for (const BrokenFolder c : {BrokenFolder{"missing", nullptr, "could not be loaded"},
                                 BrokenFolder{"not a library", "text", "could not be loaded"}}) {
      Messages().Clear();
      const std::filesystem::path folder = TestDir() / "broken" / lib.file / c.what;
      std::filesystem::create_directories(folder);
      std::filesystem::remove(folder / lib.file);
      std::filesystem::remove(folder / lib.other);
      std::filesystem::create_symlink(ProgramFolder() + lib.other, folder / lib.other);
      if (c.fileText) std::ofstream(folder / lib.file) << c.fileText;
      EXPECT_FALSE(zantrax::shell::RegisterProgramControls(folder.string())) << c.what;
      ASSERT_EQ(Messages().messages.size(), 1u) << lib.file << " " << c.what;
      const std::string& text = Messages().Last().text;
      EXPECT_EQ(Messages().Last().caption, "Warning");
      EXPECT_TRUE(text.starts_with("The " + std::string(lib.what) +
                                   " could not be registered, so its windows cannot be opened.  "))
          << text;
      EXPECT_NE(text.find((folder / lib.file).string()), std::string::npos) << text;
      EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
  // The records of the program's own libraries stay.
  EXPECT_EQ(platform::automation::ClassRegistry()
                .Find(common::skemora_dispatch::kControlClassId)
                ->libraryPath,
            ProgramFolder() + "libskemora_test.so");
  EXPECT_EQ(platform::automation::ClassRegistry()
                .Find(common::glyfedx_dispatch::kControlClassId)
                ->libraryPath,
            ProgramFolder() + "libGlyfedX.so");
}

}  // namespace
}  // namespace zxtest
