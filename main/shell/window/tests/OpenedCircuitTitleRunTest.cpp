// A project file opened in the program as shipped (its own start-up, the real schematic
// control) in place of the untouched start-up project: its circuit keeps the name the file
// gives it, although the start-up circuit had that name while the file was read.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <filesystem>
#include <string>

#include "DialogDriving.h"
#include "RealControlFixture.h"
#include "ScriptedDialogs.h"
#include "Schematic_Graph.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;

class OpenedCircuitTitle : public RealProgram {
 protected:
  static void FailOnMessages() {
    for (const std::string& m : platform::testing::Messages().Texts())
      ADD_FAILURE() << "message: " << m;
    platform::testing::Messages().Clear();
  }
  // "Open Project..." answered with the file.
  void OpenThroughMenu(const fs::path& file) {
    ScriptedDialogs dialogs;
    dialogs.answers = {file.string()};
    QAction* item = MainMenuItem(*form, "Open Project...");
    ASSERT_NE(item, nullptr);
    item->trigger();
    QApplication::processEvents();
  }
};

TEST_F(OpenedCircuitTitle, AProjectOpenedInPlaceOfTheStartUpOneKeepsItsCircuitsName) {
  ASSERT_EQ(workspace().GetProjectCount(), 1);
  zantrax::CCircuitProject* startup = workspace().GetProject(0);
  ASSERT_EQ(startup->m_schematics.Count(), 1);
  ASSERT_EQ(std::string(startup->m_schematics.Get(0)->GetTitle()), "Circuit");
  const fs::path dir = TestDir() / "opened_circuit_title";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A file whose circuit is called "Circuit": the untouched start-up project saved, and copied.
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {(dir / "first.cpr").string()};
    QAction* saveAs = MainMenuItem(*form, "&Save Circuit Project As...");
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    QApplication::processEvents();
  }
  FailOnMessages();
  const fs::path file = dir / "second.cpr";
  fs::copy_file(dir / "first.cpr", file);
  startup->m_modified = false;

  OpenThroughMenu(file);
  FailOnMessages();
  ASSERT_EQ(workspace().GetProjectCount(), 1) << "the start-up project gave its place";
  zantrax::CCircuitProject* project = workspace().GetProject(0);
  ASSERT_NE(project, startup);
  ASSERT_EQ(project->m_schematics.Count(), 1);
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  EXPECT_EQ(std::string(doc->GetTitle()), "Circuit");
  auto* sheet = dynamic_cast<zantrax::TTabSheet*>(doc->GetTabSheet());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Caption().toStdString(), "Circuit") << "the circuit's tab";
  EXPECT_FALSE(project->m_modified) << "opening changed nothing";
}

}  // namespace
}  // namespace zxtest
