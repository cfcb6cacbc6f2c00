// "&Open Schematic in New Project..." in the program as shipped (its own start-up, the real
// schematic control): the project saved straight after keeps the circuit's nets in its file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "DialogDriving.h"
#include "ScriptedDialogs.h"
#include "StarterProgramFixture.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::DataPath;
using platform::testing::Messages;

int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++n;
  return n;
}

class OpenInNewProjectSave : public StarterProgram {
 protected:
  QAction* FileItem(const QString& caption) {
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == "&File" && top->menu())
        if (QAction* item = FindItem(top->menu(), caption)) return item;
    ADD_FAILURE() << "no " << caption.toStdString();
    return nullptr;
  }
  fs::path SavedSchematic(const fs::path& dir, bool keepOpen);
  fs::path Dir() {
    const fs::path dir = TestDir() / ("newproj_" + std::string(::testing::UnitTest::GetInstance()
                                                                   ->current_test_info()
                                                                   ->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
  }
  // The menu item answered with the file; what the program said.
  std::vector<std::string> Choose(const QString& caption, const fs::path& file,
                                  std::initializer_list<platform::Answer> answers = {}) {
    Messages().Clear();
    Messages().Script(answers);
    ScriptedDialogs dialogs;
    dialogs.answers = {file.string()};
    if (QAction* item = FileItem(caption)) item->trigger();
    QApplication::processEvents();
    std::vector<std::string> said = Messages().Texts();
    Messages().Clear();
    return said;
  }
};

// The program's own schematic file of the divider, written by Save Schematic As from the
// divider's old circuit file opened in a new project; the project is closed unless kept.
fs::path OpenInNewProjectSave::SavedSchematic(const fs::path& dir, bool keepOpen) {
  fs::copy_file(DataPath("divider.ckt"), dir / "divider.ckt");
  EXPECT_EQ(Choose("&Open Schematic in New Project...", dir / "divider.ckt"),
            std::vector<std::string>{});
  const fs::path schematic = dir / "divider.scm";
  EXPECT_EQ(Choose("Save Schematic &As...", schematic), std::vector<std::string>{});
  EXPECT_TRUE(fs::exists(schematic));
  if (!keepOpen) {
    Messages().Script({platform::Answer::No, platform::Answer::No});
    app().CloseProject(workspace().GetActiveProject(), nullptr);
    QApplication::processEvents();
    Messages().Clear();
  }
  return schematic;
}

TEST_F(OpenInNewProjectSave, TheFirstSaveKeepsTheCircuitsNetReferences) {
  StartActive(false);
  const fs::path dir = Dir();
  const fs::path schematic = SavedSchematic(dir, false);
  EXPECT_EQ(Choose("&Open Schematic in New Project...", schematic), std::vector<std::string>{});
  const fs::path saved = dir / "in_new.cpr";
  EXPECT_EQ(Choose("&Save Circuit Project As...", saved), std::vector<std::string>{});
  ASSERT_TRUE(fs::exists(saved));
  // Nets "0", "1" and "2": once in the schematic's entry and once in the project's own list.
  const std::string first = ReadWhole(saved);
  EXPECT_EQ(Count(first, "(netref "), 6) << first.substr(first.rfind("(prop title"));

  // The file read back and saved again writes the same nets.
  zantrax::CCircuitProject* again = CloseAndReopen(workspace().GetActiveProject(), saved);
  ASSERT_NE(again, nullptr);
  const fs::path resaved = dir / "in_new_again.cpr";
  EXPECT_EQ(Choose("&Save Circuit Project As...", resaved), std::vector<std::string>{});
  EXPECT_EQ(Count(ReadWhole(resaved), "(netref "), 6);
}

// A schematic already shown in a window, opened again in a new project: the program asks,
// and the copy it opens is a document of its own, so that closing either project leaves the
// other's schematic whole.
TEST_F(OpenInNewProjectSave, ASchematicOpenElsewhereIsAskedAboutAndOpenedAsACopy) {
  StartActive(false);
  const fs::path dir = Dir();
  const fs::path schematic = SavedSchematic(dir, true);
  zantrax::CCircuitProject* first = workspace().GetActiveProject();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->m_schematics.Count(), 1);
  zantrax::CCktDoc* original = first->m_schematics.Get(0);

  // The program asks; OK opens a copy under a title of its own.
  const std::vector<std::string> asked =
      Choose("&Open Schematic in New Project...", schematic, {platform::Answer::Ok});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("already exists in the workspace"), std::string::npos) << asked[0];
  zantrax::CCircuitProject* second = workspace().GetActiveProject();
  ASSERT_NE(second, first);
  ASSERT_EQ(second->m_schematics.Count(), 1);
  zantrax::CCktDoc* copy = second->m_schematics.Get(0);
  ASSERT_NE(copy, original);
  EXPECT_NE(copy->GetTitle(), original->GetTitle());
  ASSERT_NE(copy->GetSchematicForm(), nullptr);
  EXPECT_NE(copy->GetSchematicForm(), original->GetSchematicForm());
  EXPECT_EQ(original->GetSchematicForm()->m_document, original);
  copy->SelectCircuit();
  EXPECT_NE(std::string(copy->Ctl()->GetEdifText()).find("\"R2\""), std::string::npos);

  // The first project closed, the copy is still there and still answers.
  Messages().Script({platform::Answer::No, platform::Answer::No});
  app().CloseProject(first, nullptr);
  QApplication::processEvents();
  Messages().Clear();
  ASSERT_EQ(second->m_schematics.Count(), 1);
  EXPECT_EQ(second->m_schematics.Get(0)->GetSchematicForm()->m_document, copy);
  copy->SelectCircuit();
  EXPECT_NE(std::string(copy->Ctl()->GetEdifText()).find("\"R2\""), std::string::npos);

  // With the original closed the file is open nowhere else: it opens again without a question.
  EXPECT_EQ(Choose("&Open Schematic in New Project...", schematic), std::vector<std::string>{});
  EXPECT_EQ(workspace().GetActiveProject()->m_schematics.Count(), 1);
  EXPECT_EQ(copy->GetSchematicForm()->m_document, copy);
}

}  // namespace
}  // namespace zxtest
