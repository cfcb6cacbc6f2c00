// The divider's board and schematic scripts as a user makes them: the program as it starts, the
// circuit read from its circuit text (R1's package with the board program's alias 0207/10 in
// rcl.lbr, R2's without), the main menu's items and the control's own Save As answered by
// typing the file's name.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "DialogDriving.h"
#include "RealControlFixture.h"
#include "platform/ScriptTestReader.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::DataPath;
using platform::testing::Messages;

// Compared whole, so the CRLFs, tabs and trailing spaces count. R1 is placed under its alias after
// a use 'RCL' line. R2 has no alias, so its package name RES400 stands in and no library line
// precedes it. Signal '2' is the divider's middle, joining pad 2 of R1 to pad 1 of R2.
constexpr const char* kBoard =
    "use '-*';\r\nuse 'RCL';\r\nadd 0207/10  'R1' (0.00 0.00);\r\nvalue R1 1k;\r\nuse '-*';\r\n"
    "add RES400  'R2' (0.00 1.00);\r\nvalue R2 2k;\r\n\r\nSignal '0'\t'R2'\t'2'  \r\n\t;\r\n\r\n"
    "Signal '1'\t'R1'\t'1'  \r\n\t;\r\n\r\nSignal '2'\t'R1'\t'2'  \r\n\t\t'R2'\t'1'  \r\n\t;\r\n"
    "\r\n";

TEST_F(RealProgram, TheEagleItemsWriteTheDividersBoardAndSchematicScripts) {
  const fs::path dir = TestDir() / "script_export_run";
  // copy_file fails when its target exists, and a script left by an earlier run could pass for a
  // new one, so the folder starts empty.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path circuit = dir / "script_divider.ckt";
  fs::copy_file(DataPath("script_divider.ckt"), circuit);
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, circuit.string(), {}, {}, {}, false, true));
  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  project->m_schematics.Get(0)->SelectCircuit();
  Messages().Clear();

  // A failed ASSERT in here leaves only the lambda; the test still goes on to read the file.
  auto exportThrough = [&](const QString& caption, const fs::path& file) {
    QAction* item = nullptr;
    for (QAction* top : form->menuBar()->actions())
      if (top->menu() && !item) item = FindItem(top->menu(), caption);
    ASSERT_NE(item, nullptr) << caption.toStdString();
    ASSERT_TRUE(item->isEnabled()) << caption.toStdString();
    bool asked = false;
    // Queued before the trigger because the modal dialog holds trigger() until it closes; the
    // timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      asked = true;
      EXPECT_EQ(dialog->nameFilters(), QStringList{"Eagle Script file (*.scr)"});
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      if (!name) {
        ADD_FAILURE() << "no file name field";
        // Without this the dialog would stay open and trigger() would not return.
        dialog->reject();
        return;
      }
      dialog->activateWindow();
      QApplication::setActiveWindow(dialog);
      name->setFocus();
      name->clear();
      QTest::keyClicks(name, QString::fromStdString(file.string()));
      // An open completion popup could take the Return meant for the name field.
      if (QCompleter* completion = name->completer())
        if (completion->popup()) completion->popup()->hide();
      QTest::keyClick(name, Qt::Key_Return);
      // If Return did not accept the name, closing the dialog lets the test go on, and the content
      // checks then fail.
      if (dialog->isVisible()) dialog->reject();
    });
    item->trigger();
    // With no dialog shown, the timer runs here at the latest, while the locals it captured still
    // exist, and asked stays false.
    QApplication::processEvents();
    EXPECT_TRUE(asked) << caption.toStdString();
  };

  exportThrough("Export to Eagle PCB", dir / "board.scr");
  EXPECT_EQ(ReadWhole(dir / "board.scr"), kBoard);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Alias is empty for package RES400, language: Eagle\r\n"
                                     "Missing library for part RES400.\r\n"});
  // The count of one message below must cover the schematic export alone.
  Messages().Clear();

  exportThrough("Export to Eagle Schematic", dir / "schematic.scr");
  const std::string schematic = ReadWhole(dir / "schematic.scr");
  const platform::testing::ScriptCommands read = platform::testing::ReadScriptCommands(schematic);
  EXPECT_FALSE(read.unpairedApostrophe);
  std::vector<std::string> added;
  // Each add command is cut before its "(", so the position is not compared, but the blank after
  // R0 stays.
  for (const std::string& command : read.commands)
    if (platform::testing::FirstWord(command) == "add")
      added.push_back(command.substr(0, command.find('(')));
  EXPECT_EQ(added, (std::vector<std::string>{"add 'R1' Resistor@rcl.lbr R0 ",
                                             "add 'R2' Resistor@qv_parts_ R0 "}))
      << schematic;
  // Nine characters: two for each CRLF and five for "use *".
  EXPECT_EQ(schematic.substr(schematic.size() - 9), "\r\nuse *\r\n");
  // The ground part of the circuit text has no part title: the user is told it is left out.
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_NE(Messages().Texts()[0].find("seem to be from an older database"), std::string::npos);
  EXPECT_NE(Messages().Texts()[0].find("\n\nGND1\n"), std::string::npos);
}

}  // namespace
}  // namespace zxtest
