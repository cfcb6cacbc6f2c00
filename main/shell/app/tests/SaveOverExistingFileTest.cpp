// Saving over a file that exists, through the File menu of the program as it starts for a user
// and Qt's own file dialog: the program asks its question once, and the dialog does not ask the
// same before it. Yes replaces the file with the program's text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RealControlFixture.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;

class SaveOverExistingFile : public RealProgram {
 protected:
  QAction* FileItem(const QString& caption) {
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == "&File" && top->menu())
        for (QAction* item : top->menu()->actions())
          if (item->text() == caption) return item;
    return nullptr;
  }
};

TEST_F(SaveOverExistingFile, TheProgramAsksOnceAndYesReplacesTheFile) {
  const struct Case {
    const char* before;  // the handler that makes the document saved, if any
    const char* command;
    const char* file;
    const char* begins;  // how the file written begins
  } cases[] = {
      {nullptr, "&Save Circuit Project As...", "replaced.cpr", "(CircuitProject "},
      {nullptr, "Save Schematic &As...", "replaced.scm", "("},
      {"NewTableClick", "&Save Table As...", "replaced.txt", ""},
  };
  const fs::path dir = TestDir() / "save_over_existing";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const fs::path file = dir / c.file;
    std::ofstream(file, std::ios::binary) << "an older file";
    if (c.before) {
      form->RunMenuHandler(c.before);
      QApplication::processEvents();
    }
    QAction* item = FileItem(c.command);
    ASSERT_NE(item, nullptr);

    // Qt's dialog is answered with the file; any box Qt raises itself is recorded and agreed to.
    bool dialogShown = false;
    std::vector<std::string> qtAsked;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !dialogShown) {
        dialogShown = true;
        // Typed into its name box and its Save button clicked, as a user does.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        QAbstractButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
        if (!name || !save) {
          ADD_FAILURE() << "not Qt's own save dialog";
          dialog->reject();
          return;
        }
        name->setText(QString::fromStdString(file.string()));
        // Outside this slot, so that the poll goes on through any box the click opens.
        QTimer::singleShot(0, save, &QAbstractButton::click);
      } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        qtAsked.push_back(box->text().toStdString());
        if (QAbstractButton* yes = box->button(QMessageBox::Yes))
          yes->click();
        else
          box->accept();
      }
    });
    answer.start();
    Messages().Clear();
    Messages().Script({platform::Answer::Yes});
    item->trigger();
    QApplication::processEvents();
    answer.stop();

    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(qtAsked, std::vector<std::string>{});
    ASSERT_EQ(Messages().Texts().size(), 1u);
    EXPECT_NE(Messages().Texts()[0].find("already exists"), std::string::npos)
        << Messages().Texts()[0];
    EXPECT_NE(ReadWhole(file), "an older file");
    EXPECT_EQ(ReadWhole(file).rfind(c.begins, 0), 0u) << ReadWhole(file).substr(0, 40);
  }
}

}  // namespace
}  // namespace zxtest
