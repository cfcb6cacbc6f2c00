// The divider's PCB netlists as a user makes them: the program as it starts, the circuit read
// from its circuit text (whose package carries the footprint aliases), the main menu's "Export
// to PCB" items, and the control's own Save As answered by typing a name without extension.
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
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::DataPath;
using platform::testing::Messages;

// The circuit text keeps one package per name: both resistors take RES400 with R1's aliases.
constexpr const char* kOrcad =
    "*OrCAD \r\n\r\n*MASSTECK\r\n\r\n*START\r\n\r\n"
    "*COMP R1 Resistor Footprint=\"AX400\" Package=1 Value=1k\r\n"
    "*COMP R2 Resistor Footprint=\"AX400\" Package=2 Value=2k\r\n"
    "*NET \"N0\"\r\n*NET \"N0\" R2.\"2\" \r\n*NET \"N1\"\r\n*NET \"N1\" R1.\"1\" \r\n"
    "*NET \"N2\"\r\n*NET \"N2\" R1.\"2\"  R2.\"1\" \r\n*END\r\n";
constexpr const char* kSuperPcbNet = "N0----R2-2\r\nN1----R1-1\r\nN2----R1-2,R2-1\r\n";
constexpr const char* kSuperPcbRef =
    "R Resistor 1 discrete\\R400\r\nR Resistor 1 discrete\\R400\r\n";

TEST_F(RealProgram, TheExportToPcbItemsWriteTheDividersNetlistsWhereTheUserTypes) {
  const fs::path dir = TestDir() / "pcb_export_run";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path circuit = dir / "pcb_divider.ckt";
  fs::copy_file(DataPath("pcb_divider.ckt"), circuit);
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, circuit.string(), {}, {}, {}, false, true));
  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  project->m_schematics.Get(0)->SelectCircuit();
  Messages().Clear();

  struct Case {
    QString item;
    std::vector<std::pair<std::string, std::string>> files;
  };
  const Case cases[] = {
      {"Orcad", {{"board.txt", kOrcad}}},
      {"SuperPCB", {{"board.txt", kSuperPcbNet}, {"board.ref", kSuperPcbRef}}},
  };
  for (const Case& c : cases) {
    const fs::path folder = dir / c.item.toStdString();
    fs::create_directories(folder);
    QAction* item = nullptr;
    for (QAction* top : form->menuBar()->actions())
      if (top->menu() && !item) item = FindItem(top->menu(), c.item);
    ASSERT_NE(item, nullptr) << c.item.toStdString();
    ASSERT_TRUE(item->isEnabled()) << c.item.toStdString();
    bool asked = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      asked = true;
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      if (!name) {
        ADD_FAILURE() << "no file name field";
        dialog->reject();
        return;
      }
      // The dialog has the keyboard, as it has on a desktop.
      dialog->activateWindow();
      QApplication::setActiveWindow(dialog);
      name->setFocus();
      name->clear();
      QTest::keyClicks(name, QString::fromStdString((folder / "board").string()));
      // The completion list the typing opened is left, as a user leaves it by typing on.
      if (QCompleter* completion = name->completer())
        if (completion->popup()) completion->popup()->hide();
      QTest::keyClick(name, Qt::Key_Return);
      if (dialog->isVisible()) dialog->reject();
    });
    item->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(asked) << c.item.toStdString();
    for (const auto& [file, text] : c.files) EXPECT_EQ(ReadWhole(folder / file), text) << file;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(c.files.size()));
  }
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
}

}  // namespace
}  // namespace zxtest
