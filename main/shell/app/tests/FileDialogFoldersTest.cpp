// Where the program's own file dialogs open, in the program as it starts: at first in the
// user's documents folder (the home folder without one), never the program's folder; after a
// file was chosen, in that file's folder, in this run and in the next.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "DialogDriving.h"
#include "RealControlFixture.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;

class FileDialogFolders : public RealProgram {
 protected:
  void SetUp() override {
    home = TestDir() / "dialog home";
    fs::remove_all(home);
    fs::create_directories(home);
    if (const char* h = std::getenv("HOME")) oldHome = h;
    setenv("HOME", home.c_str(), 1);
    RealProgram::SetUp();
  }
  void TearDown() override {
    RealProgram::TearDown();
    if (oldHome)
      setenv("HOME", oldHome->c_str(), 1);
    else
      unsetenv("HOME");
  }

  // The main menus' item of that caption triggered; the folder the file dialog it opened
  // shows at first. The dialog is answered with the file, typed, when one is given, else it is
  // cancelled.
  std::string FolderShownBy(const QString& caption, const fs::path& choose = {}) {
    QAction* item = MainMenuItem(*form, caption);
    if (!item) {
      ADD_FAILURE() << "no " << caption.toStdString() << " in the main menus";
      return {};
    }
    std::string shown;
    QTimer::singleShot(0, [&shown] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
        shown = dialog->directory().absolutePath().toStdString();
    });
    bool asked = false;
    if (choose.empty())
      QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
          dialog->reject();
      });
    else
      AnswerNextFileDialog(choose.string(), asked);
    item->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(shown.empty()) << caption.toStdString() << " opened no file dialog";
    return shown;
  }

  fs::path home;
  std::optional<std::string> oldHome;
};

TEST_F(FileDialogFolders, TheFirstOpensInDocumentsAndTheNextWhereTheLastFileWasChosen) {
  const std::string program = QApplication::applicationDirPath().toStdString();
  // Without a documents folder the home folder.
  EXPECT_EQ(FolderShownBy("Open Project..."), home.string());
  fs::create_directories(home / "Documents");
  EXPECT_EQ(FolderShownBy("Save Schematic &As..."), (home / "Documents").string());
  EXPECT_NE(FolderShownBy("Open Project..."), program);

  const fs::path circuits = home / "circuits";
  fs::create_directories(circuits);
  EXPECT_EQ(FolderShownBy("Save Schematic &As...", circuits / "amp.scm"),
            (home / "Documents").string());
  ASSERT_TRUE(fs::exists(circuits / "amp.scm")) << "the schematic was not saved there";
  EXPECT_EQ(FolderShownBy("Open Project..."), circuits.string());

  // The next start opens there too; a folder that has gone gives the documents folder again.
  form.reset();
  form = std::make_unique<zantrax::TMainForm>(nullptr, zantrax::shell::TApp::CallbackDefiner{},
                                              settingsPath);
  form->show();
  EXPECT_EQ(FolderShownBy("Open Project..."), circuits.string());
  fs::remove_all(circuits);
  EXPECT_EQ(FolderShownBy("Open Project..."), (home / "Documents").string());
}

}  // namespace
}  // namespace zxtest
