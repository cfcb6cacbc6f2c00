// The main frame as the program's start-up makes it: its bars, the command list, the menus
// built from the command tables, the routing, and the dialogs of the frame's commands, all
// driven with QTest through the menus a user has.
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <set>

#include "../../tests/KettrinAppFixture.h"
#include "kettrin/Commands.h"
#include "kettrin/MainFrame.h"
#include "platform/Help.h"

namespace kettrin_test {
namespace {

using kettrin::CMainFrame;
using platform::testing::Messages;

// Acts on the modal dialog once it is up (a menu's own events come first).
void WhenShown(std::function<void(QDialog&)> act) {
  // A modal dialog blocks the call that opens it, so this must run before the click or trigger.
  // The timer then fires inside the dialog's own event loop, every 20 ms, until a visible modal
  // dialog is there to hand over.
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    // While just a menu is open there is no modal widget, the cast gives null and the next tick
    // tries again.
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    // Stopped before act runs, because act may process events and a further tick would call it a
    // second time. The timer is deleted later, not here, since this code runs inside its own
    // signal.
    timer->stop();
    timer->deleteLater();
    act(*dialog);
  });
  timer->start();
}

// Searches all levels of child widgets and compares the whole text, so a mnemonic's & would have
// to be in the argument too. Gives null when no button matches.
QPushButton* ButtonTexted(QWidget& parent, const QString& text) {
  for (QPushButton* b : parent.findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

// The application is started on the first call of Frame() and not in SetUp, so a test can still
// put choosers or a font loader in place before start-up reads them.
class MainFrameTest : public KettrinAppTest {
 protected:
  // The choosers and the command registry are global and outlive a test, while the handlers put
  // there capture the test's locals by reference. They are removed here so that no later test can
  // call into a dead stack frame.
  void TearDown() override {
    kettrin::Choosers() = {};
    for (int id : registered) kettrin::UnregisterCommand(id);
    KettrinAppTest::TearDown();
  }
  // Starts the application if the test has not done so. Whatever start-up has to find must be set
  // before the first call, direct or through Menu, Click or DoubleClickEntry.
  CMainFrame& Frame() {
    if (!app) Start();
    CMainFrame* frame = app->Frame();
    EXPECT_NE(frame, nullptr);
    return *frame;
  }
  // Finds the menu by its object name, for example "File" or "Special", and gives null for an
  // unknown one, which Click reports as a failure.
  QMenu* Menu(const char* name) { return Frame().menuBar()->findChild<QMenu*>(name); }
  // Opens the menu from the menu bar and clicks the command's item, as a user does.
  void Click(const char* menuName, int id) {
    // An ASSERT in here ends this helper and not the calling test, which goes on with its own
    // checks after the failure is recorded.
    CMainFrame& frame = Frame();
    QMenu* menu = Menu(menuName);
    ASSERT_NE(menu, nullptr) << menuName;
    QMenuBar* bar = frame.menuBar();
    // The geometry is in the menu bar's coordinates, so the click on the bar lands in the middle
    // of the menu's title.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    // The popup has to be on screen before its items are measured and clicked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << menuName;
    QAction* action = frame.Action(id);
    ASSERT_NE(action, nullptr) << id;
    const QRect place = menu->actionGeometry(action);
    // An action that belongs to another menu has an empty rectangle here, which is not contained,
    // so a wrong menu name fails at this point instead of clicking somewhere else.
    ASSERT_TRUE(menu->rect().contains(place)) << id;
    QTest::mouseClick(menu, Qt::LeftButton, {}, place.center());
  }
  // The id is noted for TearDown, so a test that ends early on a failed ASSERT still leaves no
  // handler behind.
  void Register(int id, kettrin::CommandHandler handler) {
    registered.push_back(id);
    kettrin::RegisterCommand(id, std::move(handler));
  }
  // Rows count from 0, in the order the start-up test lists: 0 is "Parts" and 5 is
  // "Manufacturers".
  void DoubleClickEntry(int row) {
    QListWidget* list = Frame().CommandList();
    DoubleClickAt(list->visualItemRect(list->item(row)).center());
  }
  // A user's double-click: the first click, then the second that the system reports as
  // the double-click.
  void DoubleClickAt(QPoint point) {
    // An item view takes its mouse events through the viewport, and visualItemRect gives viewport
    // coordinates, so the events go there and not to the list itself.
    QWidget* viewport = Frame().CommandList()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
  }
  // May hold an id the test has already unregistered itself, so TearDown can unregister the same
  // id a second time.
  std::vector<int> registered;
};

// Lists a bar from left to right, with the command id read from each action's object name and 0
// for a separator. A name that is not a number would also give 0.
std::vector<int> ToolBarIds(QToolBar* bar) {
  std::vector<int> ids;
  for (QAction* a : bar->actions()) ids.push_back(a->isSeparator() ? 0 : a->objectName().toInt());
  return ids;
}

TEST_F(MainFrameTest, StartUpShowsTheToolbarTheStatusBarAndTheCommandBarAtTheLeft) {
  CMainFrame& frame = Frame();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  // Ten entries: eight commands in three groups, with the two zeros as the separators between
  // them.
  EXPECT_EQ(ToolBarIds(frame.StandardToolBar()),
            (std::vector<int>{57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 57664}));
  EXPECT_TRUE(frame.StandardToolBar()->isVisible());
  EXPECT_TRUE(frame.statusBar()->isVisible());
  const std::vector<int> drawing = ToolBarIds(frame.DrawingToolBar());
  EXPECT_EQ(drawing.size(), 21u);
  // The first ten of the 21 entries are covered by the size check alone. From index 10 the
  // remaining eleven are compared one by one, starting with a separator.
  EXPECT_EQ(std::vector<int>(drawing.begin() + 10, drawing.end()),
            (std::vector<int>{0, 32897, 32781, 0, 32771, 32772, 32773, 32779, 32782, 32794, 32795}));
  EXPECT_FALSE(frame.DrawingToolBar()->isVisible());

  QDockWidget* bar = frame.CommandBar();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(frame.dockWidgetArea(bar), Qt::LeftDockWidgetArea);
  // With no features the bar can't be closed, moved or floated by the user.
  EXPECT_EQ(bar->features(), QDockWidget::NoDockWidgetFeatures);
  EXPECT_EQ(bar->allowedAreas(), Qt::LeftDockWidgetArea);
  QListWidget* list = frame.CommandList();
  EXPECT_EQ(list->objectName(), "1048");
  std::vector<std::string> entries;
  for (int i = 0; i < list->count(); ++i) entries.push_back(list->item(i)->text().toStdString());
  EXPECT_EQ(entries, (std::vector<std::string>{"Parts", "Simulation Models", "Symbols",
                                                "Process Models", "Categories", "Manufacturers"}));
  // Dragging the bar's edge changes nothing: it stays docked at the left.
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseMove(bar, QPoint(400, 300));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(400, 300));
  EXPECT_FALSE(bar->isFloating());
  EXPECT_EQ(frame.dockWidgetArea(bar), Qt::LeftDockWidgetArea);
}

TEST_F(MainFrameTest, TheCommandListOpensTheChooserOfTheEntryByThePartSelectionStyle) {
  // Each chooser writes its name and the mode it was given, so a single comparison shows which one
  // ran, how often and with what argument.
  std::vector<std::string> calls;
  kettrin::Choosers().deviceTree = [&](int mode) { calls.push_back("tree " + std::to_string(mode)); };
  kettrin::Choosers().deviceFiltered = [&](int mode) { calls.push_back("filtered " + std::to_string(mode)); };
  kettrin::Choosers().processModel = [&](int mode) { calls.push_back("process " + std::to_string(mode)); };
  CMainFrame& frame = Frame();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  Messages().Clear();

  // No entry selected: a double-click below the entries does nothing.
  QListWidget* list = frame.CommandList();
  // Row 5 is the last entry, so a point 40 pixels below its bottom edge is over the empty part of
  // the list.
  const QRect last = list->visualItemRect(list->item(5));
  DoubleClickAt(QPoint(last.center().x(), last.bottom() + 40));
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(Messages().messages.empty());

  const struct {
    // The style decides the chooser for "Parts": 0 opens the tree, 1 and 2 the filtered one, and 3
    // none, which the null pointer stands for. The mode passed is 6 in each case that opens one.
    int style;
    const char* call;
  } cases[] = {{0, "tree 6"}, {1, "filtered 6"}, {2, "filtered 6"}, {3, nullptr}};
  for (const auto& c : cases) {
    calls.clear();
    app->deviceEditorStyle = c.style;
    DoubleClickEntry(0);
    EXPECT_EQ(calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{}) << c.style;
  }
  calls.clear();
  // The style is still 3 from the last case, where "Parts" opens nothing. That the process model
  // chooser runs anyway shows that this entry does not depend on the style.
  DoubleClickEntry(3);
  EXPECT_EQ(calls, std::vector<std::string>{"process 6"});
  // An entry whose chooser is not registered does nothing.
  calls.clear();
  DoubleClickEntry(1);
  DoubleClickEntry(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(MainFrameTest, CategoriesAndManufacturersInTheCommandListOpenTheirEditors) {
  CMainFrame& frame = Frame();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  Messages().Clear();
  const struct {
    int row;
    const char* title;
  } cases[] = {{4, "Select Category"}, {5, "Edit List"}};
  for (const auto& c : cases) {
    QString title;
    // Has to be set up before the double-click, which does not return until the dialog has been
    // rejected.
    WhenShown([&title](QDialog& dialog) {
      title = dialog.windowTitle();
      dialog.reject();
    });
    DoubleClickEntry(c.row);
    EXPECT_EQ(title.toStdString(), c.title) << c.row;
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(MainFrameTest, WithNoDatabaseOpenTheCommandListAsksForOne) {
  bool called = false;
  kettrin::Choosers().deviceFiltered = [&](int) { called = true; };
  CMainFrame& frame = Frame();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  // Taken away after start-up, so that the frame and its list exist as usual and the database
  // alone is missing. The chooser is registered, so its not being called is due to the missing
  // database.
  app->SetDatabase(nullptr);
  Messages().Clear();
  DoubleClickEntry(0);
  EXPECT_FALSE(called);
  ASSERT_EQ(Messages().Texts(), std::vector<std::string>{"Open the database first"});
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::Ok);
}

// Every command of both tables is one item of the menus, with its text.
TEST_F(MainFrameTest, EveryCommandOfBothTablesIsOneMenuItemWithItsText) {
  CMainFrame& frame = Frame();
  // Counts the items for each command id over all menus, submenus included. An action placed in
  // two menus would count 2 and fail the check below.
  std::map<int, int> items;
  for (QMenu* menu : frame.menuBar()->findChildren<QMenu*>())
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) ++items[a->objectName().toInt()];
  std::size_t rows = 0;
  for (const auto* table : {&kettrin::FrameCommands(), &kettrin::ApplicationCommands()}) {
    for (const kettrin::CommandRow& row : *table) {
      ++rows;
      // Looking up an id that no menu has adds it with 0, so a command missing from the menus
      // fails as 0 against 1.
      EXPECT_EQ(items[row.id], 1) << row.id;
      ASSERT_NE(frame.Action(row.id), nullptr) << row.id;
      EXPECT_EQ(frame.Action(row.id)->text().toStdString(), row.text) << row.id;
    }
  }
  EXPECT_EQ(kettrin::FrameCommands().size(), 53u);
  // These texts are compared character for character, with the & of the mnemonic, the spacing and
  // the number of dots.
  EXPECT_EQ(frame.Action(32783)->text(), "New &Device....");
  EXPECT_EQ(frame.Action(32912)->text(), "CopyProcess Model...");
  EXPECT_EQ(frame.Action(32920)->text(), "Check part pins for wrong groups");
  // The rows the main menu does not list are in "Tools".
  EXPECT_TRUE(Menu("Tools")->actions().contains(frame.Action(32828)));
  EXPECT_TRUE(Menu("Help")->actions().contains(frame.Action(57664)));
}

TEST_F(MainFrameTest, ACommandWithoutAHandlerIsDisabledUntilOneIsRegistered) {
  CMainFrame& frame = Frame();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  EXPECT_FALSE(frame.Action(32783)->isEnabled());
  EXPECT_FALSE(frame.Action(32845)->isEnabled());
  int runs = 0;
  // Registered while the frame already exists: the action has to become enabled without the menus
  // being built again.
  Register(32783, [&] { ++runs; });
  EXPECT_TRUE(frame.Action(32783)->isEnabled());
  Click("File", 32783);
  EXPECT_EQ(runs, 1);
  // The same in the other direction, the action is disabled again as soon as its handler goes.
  kettrin::UnregisterCommand(32783);
  EXPECT_FALSE(frame.Action(32783)->isEnabled());
  // The frame's own commands are enabled from the start.
  for (int id : {57600, 57601, 57664, 32798, 57666, 57667, 57668, 32829, 32853, 32889})
    EXPECT_TRUE(frame.Action(id)->isEnabled()) << id;
}

TEST_F(MainFrameTest, TheNewDocumentCommandAndTheEmptyHandlersDoNothing) {
  CMainFrame& frame = Frame();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  Messages().Clear();
  // Clicks the real tool bar button of the action, while the ids below are triggered directly and
  // 57668 once more through its menu.
  QTest::mouseClick(frame.StandardToolBar()->widgetForAction(frame.Action(57600)), Qt::LeftButton);
  for (int id : {57668, 32788, 32790, 32859}) frame.Action(id)->trigger();
  Click("Help", 57668);
  EXPECT_TRUE(frame.WorkArea()->subWindowList().isEmpty());
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainFrameTest, HoveringAddProcessModelTypesShowsItsPromptAndClickingItStoresTheTypes) {
  CMainFrame& frame = Frame();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  // The names are read first and the table is then emptied, so the rows found at the end can come
  // from nothing but the command. Both queries use upper() so that a difference in letter case
  // does not count.
  const std::string names = Sqlite(database, "SELECT upper(name) FROM \"Spice model defn\" ORDER BY modelID;");
  ASSERT_EQ(Sqlite(database, "DELETE FROM \"Spice model defn\";"), "");
  QMenu* special = Menu("Special");
  QMenuBar* bar = frame.menuBar();
  // The menu is opened by hand here because Click would go straight on to the item, and the prompt
  // has to be read between the hover and the click.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(special->menuAction()).center());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(special));
  const QRect place = special->actionGeometry(frame.Action(32853));
  QTest::mouseMove(special, place.center());
  EXPECT_EQ(frame.statusBar()->currentMessage(), "Add Process Model Types to database");
  Messages().Clear();
  QTest::mouseClick(special, Qt::LeftButton, {}, place.center());
  EXPECT_EQ(Sqlite(database, "SELECT upper(name) FROM \"Spice model defn\" ORDER BY modelID;"), names);
}

TEST_F(MainFrameTest, ViewToolbarHidesAndShowsOnlyTheStandardToolbar) {
  CMainFrame& frame = Frame();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  // The command is a toggle, so the same click is used to hide and to show. The drawing bar starts
  // hidden and must stay so in both steps, and the command bar must stay visible.
  Click("View", kettrin::kCommandViewToolbar);
  EXPECT_FALSE(frame.StandardToolBar()->isVisible());
  EXPECT_FALSE(frame.DrawingToolBar()->isVisible());
  EXPECT_TRUE(frame.CommandBar()->isVisible());
  Click("View", kettrin::kCommandViewToolbar);
  EXPECT_TRUE(frame.StandardToolBar()->isVisible());
  EXPECT_FALSE(frame.DrawingToolBar()->isVisible());
  EXPECT_TRUE(frame.CommandBar()->isVisible());
  Click("View", kettrin::kCommandViewStatusBar);
  EXPECT_FALSE(frame.statusBar()->isVisible());
  EXPECT_TRUE(frame.StandardToolBar()->isVisible());
}

TEST_F(MainFrameTest, ChooseFontGivesTheDisplayFontTheChosenSize) {
  CMainFrame& frame = Frame();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  ASSERT_NE(app->DisplayFont(), nullptr);
  // A copy and not the pointer, because the comparison after Cancel needs the font as it was
  // before the dialog.
  const QFont before = *app->DisplayFont();
  const int sizeBefore = app->pointSize;
  double offered = 0;
  // Cancel changes nothing.
  WhenShown([&](QDialog& d) {
    auto* dialog = qobject_cast<QFontDialog*>(&d);
    ASSERT_NE(dialog, nullptr);
    offered = dialog->currentFont().pointSizeF();
    QFont f = dialog->currentFont();
    // The size is changed before the dialog is rejected, so that Cancel has a real change to throw
    // away.
    f.setPointSize(14);
    dialog->setCurrentFont(f);
    dialog->reject();
  });
  Click("Edit", kettrin::kCommandChooseFont);
  // Initialised from the display font (its face is whatever this machine has).
  EXPECT_EQ(offered, before.pointSizeF());
  EXPECT_EQ(*app->DisplayFont(), before);
  EXPECT_EQ(app->pointSize, sizeBefore);

  WhenShown([&](QDialog& d) {
    auto* dialog = qobject_cast<QFontDialog*>(&d);
    ASSERT_NE(dialog, nullptr);
    QFont f = dialog->currentFont();
    f.setPointSize(14);
    dialog->setCurrentFont(f);
    dialog->accept();
  });
  Click("Edit", kettrin::kCommandChooseFont);
  EXPECT_EQ(app->DisplayFont()->pointSizeF(), 14.0);
  // pointSize is kept in tenths of a point, so the chosen 14 points are stored as 140.
  EXPECT_EQ(app->pointSize, 140);
}

TEST_F(MainFrameTest, ChooseFontWithoutADisplayFontOpensNothing) {
  // Set before Frame() starts the application, since it is start-up that loads the font. Every
  // load fails, so there is no display font.
  fonts = [](const std::string&) { return false; };
  CMainFrame& frame = Frame();
  ASSERT_EQ(app->DisplayFont(), nullptr);
  Messages().Clear();
  frame.Action(kettrin::kCommandChooseFont)->trigger();  // a dialog would block here
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(app->DisplayFont(), nullptr);
}

TEST_F(MainFrameTest, TheAboutBoxShowsTheVersionAndClosesWithEscapeOrOk) {
  CMainFrame& frame = Frame();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  for (bool escape : {true, false}) {
    std::string title, version;
    bool closed = false;
    WhenShown([&](QDialog& dialog) {
      title = dialog.windowTitle().toStdString();
      // The version label is found by how its text begins. If there is none, version stays empty
      // and the comparison below fails.
      for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text().startsWith("Zantrax")) version = label->text().toStdString();
      if (escape) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
      } else {
        QPushButton* ok = ButtonTexted(dialog, "OK");
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
      }
      // Read while the dialog still exists: the key or click hides it at once, but the call that
      // opened it does not return until this function is done.
      closed = !dialog.isVisible();
    });
    Click("Help", kettrin::kCommandAbout);
    EXPECT_EQ(title, "About Database Editor");
    EXPECT_EQ(version, "Zantrax A/D v5.0.9");
    EXPECT_TRUE(closed) << escape;
  }
}

TEST_F(MainFrameTest, HelpContentsWithoutTheHelpFileSaysSoAndUsingHelpDoesNothing) {
  CMainFrame& frame = Frame();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  // The message expected below depends on the file being absent from the program folder, so the
  // test stops here if it is present.
  ASSERT_FALSE(fs::exists(root / "program" / "Zantrax5.HLP"));
  EXPECT_EQ(app->HelpFilePath(), (root / "program" / "Zantrax5.HLP").string());
  Messages().Clear();
  Click("Help", 57668);
  EXPECT_TRUE(Messages().messages.empty());
  Click("Help", 57666);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_TRUE(Messages().Contains("Zantrax5.HLP")) << Messages().Last().text;
}

TEST_F(MainFrameTest, ContextHelpOpensTheContents) {
  Start();
  // The sink lives on this test's stack, so the previous one is put back before the first ASSERT.
  // An early return could otherwise leave the platform layer with a pointer to a destroyed object.
  platform::RecordingHelpSink sink;
  platform::HelpSink* previous = platform::SetHelpSink(&sink);
  // The topic number 280 is not passed on: a context request arrives at the sink as the same
  // Contents request as the second call.
  app->WinHelp(280, kettrin::CKettrinApp::HelpCommand::Context);
  app->WinHelp(0, kettrin::CKettrinApp::HelpCommand::Contents);
  platform::SetHelpSink(previous);
  ASSERT_EQ(sink.requests.size(), 2u);
  for (const platform::HelpRequest& r : sink.requests) {
    EXPECT_EQ(r.kind, platform::HelpRequest::Kind::Contents);
    EXPECT_EQ(r.helpFile, app->HelpFilePath());
  }
}

// The path settings through the Special menu, typed into as a user types.
class PathSettingsTest : public MainFrameTest {
 protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    // Started here because the two hooks below are members of the application and need it to
    // exist.
    Start();
    app->reloadCategoryNames = [this] { ++reloads; };
    // Stands in for the file dialog. It reads located at the time of each call, so a test can
    // change the answer while the settings dialog is still open.
    app->dataFileChooser = [this](const skemora::DatabaseFileRequest& request) {
      fileRequests.push_back(request);
      return located;
    };
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    Messages().Clear();
  }
  // Runs the command; the dialog's file name edit gets the text, then OK is clicked.
  void TypeFileNameAndOk(const std::string& name) {
    // What the dialog shows is noted before anything is typed, so the shown members hold the
    // values it was opened with. The edits are found by number: "1168" is the folder and "1167"
    // the file name.
    WhenShown([this, name](QDialog& dialog) {
      shownTitle = dialog.windowTitle().toStdString();
      shownFolder = dialog.findChild<QLineEdit*>("1168")->text().toStdString();
      QLineEdit* file = dialog.findChild<QLineEdit*>("1167");
      shownFile = file->text().toStdString();
      // Typing alone would add to the old name, so the old name is selected and deleted first.
      file->selectAll();
      QTest::keyClick(file, Qt::Key_Delete);
      QTest::keyClicks(file, QString::fromStdString(name));
      QTest::mouseClick(ButtonTexted(dialog, "OK"), Qt::LeftButton);
    });
    Click("Special", kettrin::kCommandSetDatabasePaths);
  }
  int reloads = 0;
  // The file chooser's answer. Empty, as it is at first, means the user cancelled.
  std::optional<std::string> located;
  std::vector<skemora::DatabaseFileRequest> fileRequests;
  std::string shownTitle, shownFolder, shownFile;
};

TEST_F(PathSettingsTest, ANewFileNameIsSavedAndYesReloadsTheCategories) {
  const std::string folder = app->dataPath;
  // The answer has to be scripted before the dialog runs, because the question comes up during the
  // click on OK.
  Messages().Script({platform::Answer::Yes});
  TypeFileNameAndOk("other.dat");
  EXPECT_EQ(shownTitle, "Path Settings for Database");
  EXPECT_EQ(shownFolder, folder);
  EXPECT_EQ(shownFile, "spiceDat.dat");
  EXPECT_EQ(app->manufacturerFile, "other.dat");
  EXPECT_EQ(Profile().GetString(kFiles, "Man_File"), "other.dat");
  EXPECT_EQ(Profile().GetString(kFiles, "Data Path"), folder);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text,
            "Category And Manufacturer file has been changed.\n"
            "Would you like to reload categories and manufacturers from this file?");
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::YesNo);
  // Checked in two places: reloads counts the calls of the hook, categoriesReloaded is the
  // application's own count.
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(app->categoriesReloaded, 1);
}

TEST_F(PathSettingsTest, NoReloadsNothingAndTheSameNameInOtherLettersAsksNothing) {
  Messages().Script({platform::Answer::No});
  TypeFileNameAndOk("other.dat");
  EXPECT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(reloads, 0);
  EXPECT_EQ(app->categoriesReloaded, 0);
  // The stored name is now "other.dat". Typing "OTHER.DAT" next differs in letter case alone, so
  // no question is asked, yet the new spelling is still written to the profile.
  Messages().Clear();
  TypeFileNameAndOk("OTHER.DAT");
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Profile().GetString(kFiles, "Man_File"), "OTHER.DAT");
  EXPECT_EQ(reloads, 0);
}

TEST_F(PathSettingsTest, LocateShowsTheNoticeAndACancelledDialogKeepsTheTypedName) {
  std::string afterCancel, afterChoice;
  WhenShown([&](QDialog& dialog) {
    QLineEdit* file = dialog.findChild<QLineEdit*>("1167");
    // Nothing is selected first, so the x goes on the end and the edit holds "spiceDat.datx". A
    // cancelled Locate must leave exactly that.
    QTest::keyClicks(file, "x");
    QPushButton* locate = dialog.findChild<QPushButton*>("1037");
    QTest::mouseClick(locate, Qt::LeftButton);
    afterCancel = file->text().toStdString();
    located = "/somewhere/none.dat";  // a name that names no file is taken
    QTest::mouseClick(locate, Qt::LeftButton);
    afterChoice = file->text().toStdString();
    dialog.reject();
  });
  Click("Special", kettrin::kCommandSetDatabasePaths);
  EXPECT_EQ(afterCancel, "spiceDat.datx");
  EXPECT_EQ(afterChoice, "/somewhere/none.dat");
  ASSERT_EQ(fileRequests.size(), 2u);
  // The file dialog starts from the text in the edit and not from the stored setting, which is
  // still "spiceDat.dat".
  EXPECT_EQ(fileRequests[0].initialName, "spiceDat.datx");
  EXPECT_EQ(fileRequests[0].defaultExtension, "dat");
  // The notice is shown for each click on Locate, the cancelled one included, so two clicks give
  // two messages.
  ASSERT_EQ(Messages().messages.size(), 2u);
  EXPECT_EQ(Messages().messages[0].text,
            "Please locate the Spice Data, which contains the lists of available categories and "
            "manufacturers.\nIt's named SpiceDat.dat by default.");
  // Cancel keeps the settings as they were.
  EXPECT_EQ(app->manufacturerFile, "spiceDat.dat");
}

// The "Filters" dialog through "Set Initial Filter..." over the editor's own database.
class InitialFilterTest : public MainFrameTest {
 protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    // The database must be in place before Start() opens it. copy_file fails if the target already
    // exists, so nothing may have created that file before this line.
    fs::copy_file(root / "program" / "Parts_starter.mdb", database);
    // Zeta is inserted before Acme, so the list "Acme", "Zeta" in the dialog shows that the names
    // are sorted and not taken in table order.
    ASSERT_EQ(Sqlite(database, "DELETE FROM Manufacturer; INSERT INTO Manufacturer (Manufacturer) "
                               "VALUES ('Zeta'), ('Acme');"), "");
    Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
  }
};

TEST_F(InitialFilterTest, TheManufacturerFilterSelectsTheFirstNameItBeginsElseStaysAsTyped) {
  const struct {
    const char* filter;
    int index;
    const char* shown;
  } cases[] = {{"ac", 0, "Acme"}, {"qq", -1, "qq"}};
  for (const auto& c : cases) {
    app->filters[1] = c.filter;
    std::vector<std::string> names;
    // A combo box gives -1 for no selection, so -2 can't be mistaken for a result if the dialog
    // never came up.
    int index = -2;
    std::string shown, title;
    WhenShown([&](QDialog& dialog) {
      title = dialog.windowTitle().toStdString();
      auto* combo = dialog.findChild<QComboBox*>("2198");
      for (int i = 0; i < combo->count(); ++i) names.push_back(combo->itemText(i).toStdString());
      index = combo->currentIndex();
      shown = combo->currentText().toStdString();
      QTest::mouseClick(ButtonTexted(dialog, "OK"), Qt::LeftButton);
    });
    Click("Special", kettrin::kCommandSetInitialFilter);
    EXPECT_EQ(title, "Filters");
    EXPECT_EQ(names, (std::vector<std::string>{"Acme", "Zeta"}));
    EXPECT_EQ(index, c.index) << c.filter;
    EXPECT_EQ(shown, c.shown);
    // OK stores the text as shown, so the filter "ac" comes back as the full name "Acme".
    EXPECT_EQ(app->filters[1], c.shown);
  }
}

TEST_F(InitialFilterTest, OkCopiesTheFourFieldsAndCancelNone) {
  // Filters 0 to 3 belong to the fields "2128", "2198", "2109" and "2196", in that order and not
  // in the order they are filled in below.
  app->filters = {"A", "", "", ""};
  // Cancel goes first. Since it must leave "A" in place, the OK round starts from the same
  // filters, and typing "LM" after the "A" gives "ALM".
  for (bool ok : {false, true}) {
    WhenShown([&](QDialog& dialog) {
      QTest::keyClicks(dialog.findChild<QLineEdit*>("2128"), "LM");
      dialog.findChild<QComboBox*>("2109")->setEditText("Amps");
      QTest::keyClicks(dialog.findChild<QLineEdit*>("2196"), "opamp");
      dialog.findChild<QComboBox*>("2198")->setEditText("Zeta");
      QTest::mouseClick(ButtonTexted(dialog, ok ? "OK" : "Cancel"), Qt::LeftButton);
    });
    Click("Special", kettrin::kCommandSetInitialFilter);
    if (ok)
      EXPECT_EQ(app->filters, (std::array<std::string, 4>{"ALM", "Zeta", "Amps", "opamp"}));
    else
      EXPECT_EQ(app->filters, (std::array<std::string, 4>{"A", "", "", ""}));
  }
}

// A window's view that handles the initial filter command itself.
class FilterHandlingView : public QWidget, public kettrin::CommandTarget {
 public:
  // True means the command is handled and goes no further. False passes it on to the next target.
  bool OnCommand(int id) override {
    if (id != kettrin::kCommandSetInitialFilter) return false;
    seen.push_back(id);
    return true;
  }
  std::vector<int> seen;
};

TEST_F(MainFrameTest, TheActiveViewGetsACommandBeforeTheApplication) {
  CMainFrame& frame = Frame();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  // Made with new because the sub-window becomes the view's parent and destroys it along with
  // itself.
  auto* view = new FilterHandlingView;
  QMdiSubWindow* window = frame.WorkArea()->addSubWindow(view);
  window->show();
  frame.WorkArea()->setActiveSubWindow(window);
  bool dialogShown = false;
  // No WhenShown is set up for this call: if the view did not take the command, the "Filters"
  // dialog would open and wait.
  frame.Route(kettrin::kCommandSetInitialFilter);
  EXPECT_EQ(view->seen, std::vector<int>{kettrin::kCommandSetInitialFilter});
  // The view leaves other commands to the frame.
  Messages().Clear();
  frame.Route(57668);
  EXPECT_EQ(view->seen.size(), 1u);

  window->close();
  // Deleting the window directly takes it off the work area's list at once. The view goes with it,
  // so view must not be used from here on.
  delete window;
  ASSERT_TRUE(frame.WorkArea()->subWindowList().isEmpty());
  WhenShown([&](QDialog& dialog) {
    dialogShown = dialog.windowTitle() == "Filters";
    dialog.reject();
  });
  frame.Route(kettrin::kCommandSetInitialFilter);
  EXPECT_TRUE(dialogShown);
}

}  // namespace
}  // namespace kettrin_test

namespace kettrin_test {
namespace {

// "Browse categories from the root" (32776) in the Tools menu of the started editor.
TEST_F(MainFrameTest, BrowseCategoriesOpensSelectCategoryOnTheOpenDatabaseAndCloseWritesNothing) {
  CMainFrame& frame = Frame();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  ASSERT_NE(app->GetDatabase(), nullptr);
  // The file's whole content is compared before and after, so a write anywhere in the database is
  // noticed, not just one to the categories.
  const std::string before = ReadWhole(database);
  EXPECT_TRUE(frame.Action(kettrin::kCommandBrowseCategories)->isEnabled());
  std::string title, first, topName;
  std::vector<std::string> buttons;
  // selected and parent start with the opposite of what is expected, so both checks fail if the
  // dialog never opens.
  bool selected = true;
  QWidget* parent = &frame;
  WhenShown([&](QDialog& dialog) {
    title = dialog.windowTitle().toStdString();
    parent = dialog.parentWidget();
    auto* list = dialog.findChild<QListWidget*>("1055");
    if (list && list->count() > 0) {
      first = list->item(0)->text().toStdString();
      // A second row would be the first category below the root. The root is shown closed, so
      // there is one row and topName must stay empty.
      if (list->count() > 1) topName = list->item(1)->text().toStdString();
      selected = !list->selectedItems().isEmpty();
    }
    // The buttons are collected by object name in this fixed order, and a missing one is left out,
    // which makes the list below differ.
    for (const char* id : {"1054", "1058", "4", "3", "2"})
      if (auto* b = dialog.findChild<QPushButton*>(id)) buttons.push_back(b->text().toStdString());
    QTest::mouseClick(dialog.findChild<QPushButton*>("2"), Qt::LeftButton);
  });
  Click("Tools", kettrin::kCommandBrowseCategories);
  EXPECT_EQ(title, "Select Category");
  EXPECT_EQ(parent, nullptr);
  // The starter stores its root closed.
  EXPECT_EQ(first, "+root");
  EXPECT_EQ(topName, "");
  EXPECT_FALSE(selected);
  EXPECT_EQ(buttons, (std::vector<std::string>{"Add", "Edit", "Delete", "Select", "Close"}));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(ReadWhole(database), before);
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace kettrin_test

namespace kettrin_test {
namespace {

// Command 32865 in the Tools menu of the started editor, its Save As dialog scripted.
class DumpDigitalKindsTest : public MainFrameTest {
 protected:
  // Clicks the command; the dialog answers with the path, or cancels without one.
  void Dump(std::optional<fs::path> answer) {
    CMainFrame& frame = Frame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The answer is captured by value because the hook stays installed after this call has
    // returned. The next Dump replaces it.
    app->textFileChooser = [this, answer](const skemora::DatabaseFileRequest& request) {
      asked.push_back(request);
      return answer ? std::optional<std::string>(answer->string()) : std::nullopt;
    };
    ASSERT_TRUE(frame.Action(kettrin::kCommandDumpDigitalKinds)->isEnabled());
    Click("Tools", kettrin::kCommandDumpDigitalKinds);
  }
  // Requests add up over the calls of Dump within one test, so a second call brings the size to 2.
  std::vector<skemora::DatabaseFileRequest> asked;
};

TEST_F(DumpDigitalKindsTest, TheChosenFileGetsADescriptionLineForEachRegistration) {
  Frame();
  // Start-up filled both look-ups.
  EXPECT_EQ(app->DigitalKinds().byName.size(), 142u);
  EXPECT_EQ(app->DigitalKinds().byClass.size(), 141u);

  const fs::path out = root / "kinds.txt";
  // Old content is there beforehand to show that the file is replaced and not added to. The
  // temporary stream closes at the end of the statement, so the text is on disk before the command
  // runs.
  std::ofstream(out) << "an older, longer file\nsecond line\n";
  Dump(out);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].defaultExtension, "txt");
  EXPECT_EQ(asked[0].initialName, "");
  EXPECT_EQ(asked[0].filter, "text File (*.txt);;All Files (*)");
  EXPECT_TRUE(asked[0].overwritePrompt);

  const std::string text = ReadWhole(out);
  std::vector<std::string> lines;
  // Splits at CR LF and demands one after the last line too. For "Buffer" at 0 the end is 6, so
  // six characters are taken and the next line begins at 8.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "a line without CR LF at " << at;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  // One line for each registration, repeated descriptions included, so the count is higher than
  // the 142 names and 141 classes of the look-ups.
  ASSERT_EQ(lines.size(), 143u);
  EXPECT_EQ(lines.front(), "Buffer");
  EXPECT_EQ(lines[2], "Bus Splitter In");
  EXPECT_EQ(lines[3], "Bus Splitter In");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ROM 32x8"), 2);
  // The leading space is part of the description and must reach the file unchanged.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), " Parallel Out Shift Register 74164"), 1);
  EXPECT_EQ(lines.back(), "Address Comparator 677");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(DumpDigitalKindsTest, CancelOrAPathThatCannotBeWrittenWritesNothing) {
  Dump(std::nullopt);
  EXPECT_EQ(asked.size(), 1u);
  const fs::path folder = root / "a folder";
  fs::create_directories(folder);
  // The path names an existing folder, so it can't be opened as a file for writing.
  Dump(folder);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_empty(folder));
  // Looks through the root folder itself and not its subfolders. The folder made above is checked
  // for being empty separately.
  for (const auto& entry : fs::directory_iterator(root))
    EXPECT_NE(entry.path().extension(), ".txt") << entry.path();
  // The failed write is silent: the command shows no message for it, just as for a cancelled
  // dialog.
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace kettrin_test
