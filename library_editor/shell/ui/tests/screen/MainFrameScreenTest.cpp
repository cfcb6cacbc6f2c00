// The library editor's main window and its about box on a real X display (a virtual one
// started by xvfb-run), as the program's start-up makes them; the grabs are kept.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "../../../tests/KettrinAppFixture.h"
#include "kettrin/Commands.h"
#include "kettrin/MainFrame.h"
#include "kettrin/PatchSetupDlg.h"
#include "skemora/CPartTemplate.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CDigitalModel.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/LogicModels.h"

namespace kettrin_test {
namespace {

// Adds nothing to the base fixture but a group name for the tests that need a real screen. Each of
// them opens a window, grabs it, collects what it shows into local variables and checks those once
// the window has closed.
class MainFrameOnScreen : public KettrinAppTest {};

TEST_F(MainFrameOnScreen, TheStartedWindowShowsItsBarsAndTheAboutBoxItsVersion) {
  // The variable only has to exist; its value is not looked at.
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  // A missing or empty DISPLAY fails the test instead of skipping it, so a run started the wrong
  // way is noticed.
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  // Other Qt platforms, such as offscreen, have no X screen to grab from.
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  Start();
  kettrin::CMainFrame* frame = app->Frame();
  ASSERT_NE(frame, nullptr);
  frame->move(20, 20);
  frame->resize(900, 640);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  // Exposed means only that the window is on the screen; the extra time lets its contents be
  // painted before the grab.
  QTest::qWait(300);
  bool grabbed = false;
  const int dark = platform::testing::SaveScreenOfWindow(*frame, "kettrin-main-frame.png", grabbed);
  EXPECT_TRUE(grabbed);
  // A lower bound instead of an image comparison, so different fonts do not matter while an empty
  // window still fails.
  EXPECT_GT(dark, 200);  // the menu bar's, toolbar's and command list's texts and icons
  EXPECT_TRUE(frame->StandardToolBar()->isVisible());
  EXPECT_EQ(frame->CommandList()->count(), 6);
  EXPECT_TRUE(frame->CommandList()->isVisible());

  std::string title, version;
  int aboutDark = 0;
  bool aboutGrabbed = false;
  // Triggering the command blocks in the dialog's modal loop, so the work on the dialog is done
  // from a timer that fires inside that loop. The locals captured by reference stay alive, because
  // trigger() returns only after the dialog has closed.
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // With no modal dialog yet, or one not exposed, this tick does nothing and the next one tries
    // again 20 ms later.
    if (!dialog || !QTest::qWaitForWindowExposed(dialog)) return;
    timer->stop();
    // Deleted later and not at once, because the timer is still emitting the signal that runs this
    // lambda.
    timer->deleteLater();
    QTest::qWait(200);
    aboutDark = platform::testing::SaveScreenOfWindow(*dialog, "kettrin-about.png", aboutGrabbed);
    title = dialog->windowTitle().toStdString();
    for (QLabel* label : dialog->findChildren<QLabel*>())
      if (label->text().startsWith("Zantrax")) version = label->text().toStdString();
    // Ends the modal loop; without it trigger() below would not return.
    dialog->accept();
  });
  // Must be started before the trigger, since no line after that runs while the dialog is open.
  timer->start();
  frame->Action(kettrin::kCommandAbout)->trigger();
  EXPECT_TRUE(aboutGrabbed);
  EXPECT_GT(aboutDark, 50);
  EXPECT_EQ(title, "About Database Editor");
  EXPECT_EQ(version, "Zantrax A/D v5.0.9");
}

// "Browse categories from the root" over the started editor's copy of the starter, its root
// opened by a double click so the grab shows the top categories under it.
TEST_F(MainFrameOnScreen, BrowseCategoriesShowsTheTreeAndItsButtons) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  Start();
  kettrin::CMainFrame* frame = app->Frame();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  std::vector<std::string> lines;
  std::vector<std::string> buttons;
  int dark = 0;
  bool grabbed = false;
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !QTest::qWaitForWindowExposed(dialog)) return;
    timer->stop();
    timer->deleteLater();
    auto* list = dialog->findChild<QListWidget*>("1055");
    // The rectangle is in viewport coordinates, so the clicks below go to the viewport and not to
    // the list widget.
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(300);
    dark = platform::testing::SaveScreenOfWindow(*dialog, "kettrin-select-category.png", grabbed);
    for (int row = 0; row < list->count(); ++row) lines.push_back(list->item(row)->text().toStdString());
    // The texts are collected in the order of these ids, not by their place on the screen. A
    // missing or hidden button is left out and makes the comparison below fail.
    for (const char* id : {"1054", "1058", "4", "3", "2"})
      if (auto* b = dialog->findChild<QPushButton*>(id); b && b->isVisible())
        buttons.push_back(b->text().toStdString());
    // This is the button whose text is Close; clicking it lets the trigger return.
    QTest::mouseClick(dialog->findChild<QPushButton*>("2"), Qt::LeftButton);
  });
  timer->start();
  frame->Action(kettrin::kCommandBrowseCategories)->trigger();
  EXPECT_TRUE(grabbed);
  EXPECT_GT(dark, 100);
  // Fatal, because the checks below read lines[1].
  ASSERT_GT(lines.size(), 1u);
  // Once opened, the root is marked with a minus sign and the categories under it are indented by
  // a tab.
  EXPECT_EQ(lines[0], "-root");
  EXPECT_EQ(lines[1].substr(0, 1), "\t");
  EXPECT_EQ(buttons, (std::vector<std::string>{"Add", "Edit", "Delete", "Select", "Close"}));
}

// "Edit Analog-Digital Model maps" after "Generate Analog-Digital Model Maps" has mapped the
// starter's diode to "diode_d", a twin part on a digital nand model the control stored.
TEST_F(MainFrameOnScreen, TheModelMapsDialogListsTheGeneratedMap) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  const fs::path previous = fs::current_path();
  Start();
  kettrin::CMainFrame* frame = app->Frame();
  ASSERT_NE(frame, nullptr);
  skemora::RegisterLogicModels();
  skemora::BehaviorsContext& behaviors = skemora::Behaviors();
  // This setting is shared by the whole process, so it is switched off only around the store and
  // then put back. The result is kept in a variable and asserted after that, so a failed store
  // cannot leave the setting changed.
  const bool editorRules = behaviors.libraryEditorRules;
  behaviors.libraryEditorRules = false;
  std::unique_ptr<skemora::CDigitalModel> nand(skemora::CreateDigitalModel(58));
  nand->title = "Nand 7400";
  const bool stored = nand->StoreDB(2);
  behaviors.libraryEditorRules = editorRules;
  ASSERT_TRUE(stored);
  // Read only after the store; it links the twin part below to the stored model.
  const std::string nandID = std::to_string(nand->dbID);
  // Copies the diode's row and changes only the device name and the model. Without a diode in the
  // starter nothing would be inserted.
  Sqlite(database, "INSERT INTO Parts (CategoryID, Description, [Device Name], modelID, SymbolID, "
                   "Package, [Sch Name]) SELECT CategoryID, Description, 'diode_d', " + nandID +
                       ", SymbolID, Package, [Sch Name] FROM Parts WHERE [Device Name] = 'diode';");
  // Copies the diode's pins to the twin and ties them to the nand: the symbol pin named A goes to
  // model pin A, a pin of any other name to Y. The twin's id is looked up by name, so its Parts
  // row must already exist.
  Sqlite(database, "INSERT INTO partPins (modelPinID, symbolPinID, packagePins, partID, "
                   "SymbolBitNum, type, [group], name) SELECT (SELECT ID FROM DigitalModelPins "
                   "WHERE modelName = 'Nand 7400' AND PinName = CASE (SELECT PinName FROM Sym_Pins "
                   "WHERE ID = p.symbolPinID) WHEN 'A' THEN 'A' ELSE 'Y' END), symbolPinID, "
                   "packagePins, (SELECT id FROM Parts WHERE [Device Name] = 'diode_d'), "
                   "SymbolBitNum, type, [group], name FROM partPins p WHERE partID = (SELECT id "
                   "FROM Parts WHERE [Device Name] = 'diode');");
  // The command's log goes to the working folder.
  fs::current_path(root);
  // The command has finished when trigger() returns, so the directory can be set back right after
  // it.
  frame->Action(32916)->trigger();
  fs::current_path(previous);
  frame->move(20, 20);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  std::vector<std::string> lines;
  std::string title;
  int dark = 0;
  bool grabbed = false;
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !QTest::qWaitForWindowExposed(dialog)) return;
    timer->stop();
    timer->deleteLater();
    QTest::qWait(300);
    dark = platform::testing::SaveScreenOfWindow(*dialog, "kettrin-ad-model-maps.png", grabbed);
    title = dialog->windowTitle().toStdString();
    // If the list is not found, lines stays empty and the search at the end fails. The object
    // names in this dialog have a c before the number.
    if (auto* list = dialog->findChild<QListWidget*>("c1300"))
      for (int row = 0; row < list->count(); ++row)
        lines.push_back(list->item(row)->text().toStdString());
    QTest::mouseClick(dialog->findChild<QPushButton*>("c2"), Qt::LeftButton);
  });
  timer->start();
  frame->Action(32915)->trigger();
  EXPECT_TRUE(grabbed);
  EXPECT_GT(dark, 100);
  EXPECT_EQ(title, "Analog To Digital Model Mappings");
  // A line holds the analog part and the title of the digital model, separated by a tab. It is
  // searched for instead of expected at a fixed row, so other maps may be listed too.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "diode\tNand 7400"), lines.end());
}

// "&Create database patch file..." over the started editor's copy of the starter: the dialog
// with 1N4148 added through Add Part (its chooser answered by the test, as the program has
// no device chooser of its own yet), grabbed with its seven lists and its buttons.
TEST_F(MainFrameOnScreen, ThePatchSetupShowsItsSevenListsWithOnePartAdded) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  Start();
  kettrin::CMainFrame* frame = app->Frame();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  kettrin::PatchChoosers& choosers = kettrin::PatchSetupChoosers();
  // A copy, because the reference above gives access to the choosers the program itself uses. They
  // are put back after the command, or the lambda below would stay installed and keep a pointer to
  // a finished test.
  const kettrin::PatchChoosers installed = choosers;
  // Stands in for a user picking one device. If the part cannot be restored, the null entry makes
  // it return false.
  choosers.devices = [this](QWidget*, std::vector<skemora::CPartTemplate*>& chosen) {
    chosen.push_back(app->RestorePartByName(*app->Sets().GetPartsSet(), "1N4148", true));
    return chosen.back() != nullptr;
  };
  using Dlg = kettrin::CPatchSetupDlg;
  std::string title;
  std::vector<std::vector<std::string>> lists;
  std::vector<std::string> buttons;
  int dark = 0;
  bool grabbed = false;
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    // Cast to the dialog's own class, because List and Names are used below; another modal window
    // is passed over.
    auto* dialog = dynamic_cast<Dlg*>(QApplication::activeModalWidget());
    if (!dialog || !QTest::qWaitForWindowExposed(dialog)) return;
    timer->stop();
    timer->deleteLater();
    dialog->move(40, 40);
    // The click goes through the replaced chooser and fills the lists before the grab is taken.
    QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(Dlg::kAddPart)), Qt::LeftButton);
    QTest::qWait(300);
    dark = platform::testing::SaveScreenOfWindow(*dialog, "kettrin-patch-setup.png", grabbed);
    title = dialog->windowTitle().toStdString();
    // This order is the order of the expected names below. A list that is missing or hidden is
    // skipped, which shortens the result and fails the comparison.
    for (int id : {Dlg::kPartList, Dlg::kSimModelList, Dlg::kSymbolList, Dlg::kPackageList,
                   Dlg::kProcessModelList, Dlg::kProcessModelTypeList, Dlg::kParamSubTypeList})
      if (QListWidget* list = dialog->List(id); list && list->isVisible()) lists.push_back(dialog->Names(id));
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->isVisible() && !button->visibleRegion().isEmpty()) buttons.push_back(button->text().toStdString());
    // Closes the dialog without OK, and trigger() returns.
    dialog->reject();
  });
  timer->start();
  frame->Action(32830)->trigger();
  choosers = installed;
  EXPECT_TRUE(grabbed);
  EXPECT_GT(dark, 300);  // the buttons' texts, the list frames and the names
  EXPECT_EQ(title, "Database Patch Setup");
  using Names = std::vector<std::string>;
  // Adding one part also brings in its simulation model, symbol, package, process model and model
  // type. The seventh list is empty but must still be on show.
  EXPECT_EQ(lists, (std::vector<Names>{{"1N4148"}, {"1N4148"}, {"DIODE"}, {"DO-35"}, {"d1n4148"}, {"D"}, {}}));
  // findChildren gives the buttons in object tree order, so they are sorted to compare
  // independently of the layout. By character code a space comes before a dot, which puts "Add
  // Process Model Type..." ahead of "Add Process Model...".
  std::sort(buttons.begin(), buttons.end());
  EXPECT_EQ(buttons, (Names{"Add Package...", "Add Param. Subcircuit Model Type", "Add Part...",
                            "Add Process Model Type...", "Add Process Model...", "Add Simulation Model...",
                            "Add Symbol...", "Cancel", "OK", "Restore from database patch file...",
                            "Store database patch file..."}));
}

}  // namespace
}  // namespace kettrin_test
