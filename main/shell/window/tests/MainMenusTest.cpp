/*
 * Checks the main window's menus, side buttons, tool bars and status line, and the tables they are
 * built from. The MenuTables tests read a kind's rows directly or build its menu under a plain
 * widget, and a Panes test searches a bare tab widget. The MainWindowMenus tests work on a whole
 * TMainForm that the fixture builds anew for each test: calls on its app object choose which
 * kind's menu is merged into the bar, keys or item triggers then run handlers, and the names
 * gathered in ran tell which handler was reached.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolButton>
#include <set>

#include "MainFormUnit.h"
#include "MainMenus.h"
#include "Schematic_Graph.h"
#include "ShellFixture.h"
#include "platform/TestSupport.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

using zantrax::CCircuitProject;
using zantrax::TMainForm;
using zantrax::shell::MenuKind;
using zantrax::shell::MenuRow;

// The table-wide tests loop over this list, so a kind that is not entered here goes unchecked by
// them.
constexpr MenuKind kKinds[] = {MenuKind::Main,  MenuKind::Schematic, MenuKind::Graph,
                               MenuKind::Table, MenuKind::Text,      MenuKind::Netlist};

// Compares the caption exactly, ampersand and dots included, and gives the first match or null.
// The result points into the rows MenuRows refers to, so it relies on those rows outliving the
// call.
const MenuRow* Row(MenuKind kind, std::string_view caption) {
  for (const MenuRow& r : zantrax::shell::MenuRows(kind))
    if (r.caption == caption) return &r;
  return nullptr;
}

TEST(MenuTables, RowsAsTheMenusGiveThem) {
  using namespace zantrax::shell;
  // One expected row. An empty shortcut or handler means that the row has none, and flags is
  // compared as a whole, so a flag too many fails as well as one missing.
  struct Case {
    MenuKind kind;
    const char* caption;
    const char* shortcut;
    const char* handler;
    std::uint8_t flags;
  };
  // The same caption can stand in two kinds with different handlers: "&Delete" on Del runs
  // MenuItemDeleteNetlistClick in the netlist menu and Delete2Click in the text menu. That is why
  // the lookup takes the kind along with the caption.
  const Case cases[] = {
      {MenuKind::Schematic, "Repeat &Place Device", "Space", "RepeatPlaceDevice1Click", 0},
      {MenuKind::Schematic, "&Rotate CounterClockwise", "Ctrl+Alt+R",
       "RotateCounterClockwise1Click", 0},
      {MenuKind::Schematic, "Edit &Device Properties...", "Shift+F9", "EditDeviceProperties1Click",
       0},
      {MenuKind::Schematic, "Patch Database Parts From Schematic...", "", "", kDisabled | kHidden},
      {MenuKind::Schematic, "Print Pre&view", "", "", kDisabled | kHidden},
      {MenuKind::Schematic, "Load Test &Vector File...", "", "", kDisabled},
      {MenuKind::Schematic, "Run", "F5", "RunLiveClick", 0},
      {MenuKind::Schematic, "Run Test Batch...", "Ctrl+F5", "RunBatchClick", 0},
      {MenuKind::Schematic, "Fit Circuit in View", "Home", "FitCircuitinView1Click", 0},
      {MenuKind::Graph, "Close Graph", "Ctrl+X", "CloseDocumentClick", 0},
      {MenuKind::Graph, "&Save Graph", "Ctrl+S", "SaveGraphClick", 0},
      {MenuKind::Graph, "Start Live Run", "F5", "RunLiveClick", 0},
      {MenuKind::Graph, "Edit Meta Plot List...", "", "EditMetaPlotList1Click", kDisabled},
      {MenuKind::Table, "&Copy Table To Clipboard", "Ctrl+C", "CopyTableToClipboardClick", 0},
      {MenuKind::Table, "Sen&d...", "", "", kDisabled},
      {MenuKind::Netlist, "Spice Simulation Options...", "", "ConvergenceOptions1Click", kDisabled},
      {MenuKind::Netlist, "&Delete", "Del", "MenuItemDeleteNetlistClick", 0},
      {MenuKind::Text, "&Delete", "Del", "Delete2Click", 0},
      {MenuKind::Main, "&Contents", "F1", "HelpContentsItemClick", 0},
  };
  for (const Case& c : cases) {
    const MenuRow* r = Row(c.kind, c.caption);
    ASSERT_NE(r, nullptr) << c.caption;
    EXPECT_EQ(r->shortcut, c.shortcut) << c.caption;
    EXPECT_EQ(r->handler, c.handler) << c.caption;
    EXPECT_EQ(r->flags, c.flags) << c.caption;
  }
}

TEST(MenuTables, EachMenuEndsWithWindowsAndHelpAndNestsOneLevelAtATime) {
  for (MenuKind kind : kKinds) {
    const auto rows = zantrax::shell::MenuRows(kind);
    ASSERT_FALSE(rows.empty());
    // The step check below starts at the second row, so a first row that is nested already has to
    // be caught here.
    EXPECT_EQ(rows.front().depth, 0);
    std::vector<std::string_view> top;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (i > 0) {
        // A row may go one level deeper than the row before it, or back up by any number. Depths
        // 0, 1, 2, 0 pass; 0, 2 fails, since 2 is more than 0 + 1 and the row would have no
        // parent.
        EXPECT_LE(rows[i].depth, rows[i - 1].depth + 1) << rows[i].caption;
      }
      if (rows[i].depth == 0) top.push_back(rows[i].caption);
    }
    // Guards the index top.size() - 2 below, and asks for at least one menu ahead of Windows and
    // Help.
    ASSERT_GE(top.size(), 3u);
    EXPECT_EQ(top.back(), "&Help") << zantrax::shell::MenuName(kind);
    EXPECT_EQ(top[top.size() - 2], "&Windows") << zantrax::shell::MenuName(kind);
  }
}

// Qt runs neither item of a key two items hold: each menu gives every key to one item.
TEST(MenuTables, NoKeyIsHeldByTwoItemsOfOneMenu) {
  for (MenuKind kind : kKinds) {
    std::set<std::string_view> held;
    for (const MenuRow& r : zantrax::shell::MenuRows(kind)) {
      // Rows without a key cannot clash, and rows flagged kKeyHeldEarlier are the later holders of
      // a shared key, which show none. Keys are compared as text, so two spellings of one key
      // would count as two keys.
      if (r.shortcut.empty() || (r.flags & zantrax::shell::kKeyHeldEarlier)) continue;
      EXPECT_TRUE(held.insert(r.shortcut).second)
          << zantrax::shell::MenuName(kind) << ": " << r.shortcut << " on " << r.caption;
    }
  }
}

// A key two items of one menu carry runs the first; the later one shows no key, so that each
// key a menu shows runs the item beside it. In the schematic F7 and F8 edit the model and the
// symbol; in a graph they walk and step.
TEST(MenuTables, TheLaterItemOfASharedKeyShowsNoKey) {
  // Qt needs its application object before the first widget is made.
  QtApp();
  // Parent of the menus built below. It is also the root for the search by object name at the end
  // of the test.
  QWidget owner;
  QMenu* schematic = zantrax::shell::BuildKindMenu(MenuKind::Schematic, &owner, {});
  for (const char* caption : {"Walk", "Step"}) {
    QAction* item = zantrax::shell::FindMenuItem(schematic->actions(), caption);
    ASSERT_NE(item, nullptr) << caption;
    EXPECT_TRUE(item->shortcut().isEmpty()) << caption;
    // The text is the bare caption: the key that was dropped must not linger in it.
    EXPECT_EQ(item->text(), caption);
  }
  QAction* model = zantrax::shell::FindMenuItem(schematic->actions(), "Edit Simulation &Model...");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->shortcut(), QKeySequence(Qt::Key_F7));
  QAction* symbol = zantrax::shell::FindMenuItem(schematic->actions(), "Edit &Symbol...");
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->shortcut(), QKeySequence(Qt::Key_F8));
  // Keys are shared out within one kind, so Step, which loses F8 to the symbol editor in the
  // schematic menu, keeps it in the graph menu.
  QMenu* graph = zantrax::shell::BuildKindMenu(MenuKind::Graph, &owner, {});
  QAction* step = zantrax::shell::FindMenuItem(graph->actions(), "Step");
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->shortcut(), QKeySequence(Qt::Key_F8));
  QMenu* main = zantrax::shell::BuildKindMenu(MenuKind::Main, &owner, {});
  QAction* openSchematic = zantrax::shell::FindMenuItem(main->actions(), "&Open Schematic...");
  ASSERT_NE(openSchematic, nullptr);
  EXPECT_EQ(openSchematic->text(), "&Open Schematic...");
  EXPECT_TRUE(openSchematic->shortcut().isEmpty());
  // A row that is both disabled and hidden still becomes an action and can be found by its
  // caption; the two flags show up as its enabled and visible states.
  QAction* patch =
      zantrax::shell::FindMenuItem(schematic->actions(), "Patch Database Parts From Schematic...");
  ASSERT_NE(patch, nullptr);
  EXPECT_FALSE(patch->isEnabled());
  EXPECT_FALSE(patch->isVisible());
  QAction* repeat = owner.findChild<QAction*>("RepeatPlaceDevice1");
  ASSERT_NE(repeat, nullptr);
  EXPECT_EQ(repeat->shortcut(), QKeySequence(Qt::Key_Space));
}

// The search ignores case and runs backwards, so of two pages with a matching caption the later
// one wins: "Circuit" finds the page "circuit" at index 3 and not the one at index 0. The page
// "Blank" gives null although it holds a form too.
TEST(Panes, FindFormOnPageSearchesFromTheLastPageAndNeverTheFirst) {
  QtApp();
  QTabWidget pane;
  // Nests a form two levels below the tab page, sheet over display over form, which is the depth
  // at which the search looks for it. The pane takes over the sheet in addTab and deletes it with
  // its children.
  auto page = [&pane](const QString& caption) {
    auto* sheet = new QWidget;
    auto* display = new QWidget(sheet);
    auto* form = new QWidget(display);
    pane.addTab(sheet, caption);
    return form;
  };
  QWidget* first = page("Circuit");
  EXPECT_EQ(zantrax::shell::FindFormOnPage(&pane, "Circuit"), nullptr);  // one page only
  page("Blank");
  QWidget* graph = page("Graph1");
  QWidget* again = page("circuit");
  EXPECT_EQ(zantrax::shell::FindFormOnPage(&pane, "GRAPH1"), graph);
  EXPECT_EQ(zantrax::shell::FindFormOnPage(&pane, "Circuit"), again);
  EXPECT_NE(zantrax::shell::FindFormOnPage(&pane, "Circuit"), first);
  EXPECT_EQ(zantrax::shell::FindFormOnPage(&pane, "Blank"), nullptr);
  EXPECT_EQ(zantrax::shell::FindFormOnPage(&pane, "None"), nullptr);
}

// Fixture with a shown main window, its active project and a log of the handlers that ran. Tests
// reach the commands by key, by menu item or by button, and compare the whole log, so a second
// handler that also ran makes them fail.
class MainWindowMenus : public ShellWorld {
 protected:
  // The onCreate hook has to be in place before the form is built, because the form opens a
  // schematic at start-up and the hook must reach that control as well. The messages are cleared
  // last, so that a test sees just those it causes itself.
  void SetUp() override {
    ShellWorld::SetUp();
    // A part is selected, so the edit items that follow the selection are on.
    factory->onCreate = [](platform::automation::ScriptedControl& c) {
      for (const auto& row : common::skemora_dispatch::MethodTable())
        if (row.name == "SelectionExists" || row.name == "PartSelectionExists")
          c.Answer(row.id, platform::automation::Variant(std::int16_t(1)));
    };
    form = std::make_unique<TMainForm>(nullptr, registrations.Definer(), settingsPath);
    form->show();
    platform::testing::Messages().Clear();
    project = form->app().GetWorkspace()->GetActiveProject();
  }
  // Tests point m_liveRun at an object on their own stack, which is gone by now, so the pointer is
  // cleared before the form is destroyed. The form goes before the base class tears down the
  // registrations it was built with.
  void TearDown() override {
    form->app().m_liveRun = nullptr;
    form.reset();
    ShellWorld::TearDown();
  }
  // Captions in bar order with their ampersands, so a changed mnemonic counts as a difference.
  QStringList TopCaptions() const {
    QStringList out;
    for (QAction* a : form->MainMenuBar->actions()) out << a->text();
    return out;
  }
  // Gives null when the merged bar has no such item, and sees the items of the kind that is merged
  // at the time of the call.
  QAction* Item(std::string_view caption) const {
    return zantrax::shell::FindMenuItem(form->MainMenuBar->actions(), caption);
  }
  // Records each handler of the names given, by name.
  void Record(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      std::string name = n;
      // The name is captured by value because the handler outlives this loop round. The log grows
      // until a test clears it.
      form->SetMenuHandler(name, [this, name] { ran.push_back(name); });
    }
  }
  // Shortcuts are delivered to the active window, so the key is sent once the window system has
  // made this one active. A failed wait leaves this helper but not the calling test, which then
  // fails on its empty log.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), static_cast<Qt::Key>(key), modifiers);
  }

  std::unique_ptr<TMainForm> form;
  CCircuitProject* project = nullptr;
  std::vector<std::string> ran;
};

TEST_F(MainWindowMenus, StartUpMergesTheSchematicMenu) {
  EXPECT_EQ(form->MergedMenu(), form->KindMenu(MenuKind::Schematic));
  // Windows is entry 5 of this bar, counted from 0; tests below reach it by that index.
  EXPECT_EQ(TopCaptions(), (QStringList{"&File", "&Edit", "Common &Parts", "&Simulation", "&View",
                                        "&Windows", "&Help"}));
  EXPECT_EQ(form->PageControlMenuBar->currentWidget(), form->TabSheetSchematic);
}

// Both handlers that could claim a key are recorded and the log is compared whole, so the check
// covers the item that must stay silent too. F7 changes its meaning with the merged kind: the
// model editor in the schematic, Walk in a graph.
TEST_F(MainWindowMenus, F7GoesToTheFirstItemThatHoldsIt) {
  Record({"EditSimulationModel1Click", "ButtonWalkClick", "OpenProjectClick", "OpenCircuit1Click"});
  Key(Qt::Key_F7);
  EXPECT_EQ(ran, std::vector<std::string>{"EditSimulationModel1Click"});

  ran.clear();
  form->app().UseGraphMenu();
  Key(Qt::Key_F7);
  EXPECT_EQ(ran, std::vector<std::string>{"ButtonWalkClick"});

  ran.clear();
  form->app().UseTextMenu();
  Key(Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(ran, std::vector<std::string>{"OpenProjectClick"});
}

TEST_F(MainWindowMenus, AKindMenuOnlyActsWhileItIsMerged) {
  Record({"CloseDocumentClick", "MenuItemCutClick"});
  // Ctrl+X is the graph's "Close Graph" only while the graph menu is on the bar.
  Key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(ran, std::vector<std::string>{"MenuItemCutClick"});
  ran.clear();
  form->app().UseGraphMenu();
  // Cut is recorded as well, so this also shows that Ctrl+X no longer cuts while the graph menu is
  // merged.
  Key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(ran, std::vector<std::string>{"CloseDocumentClick"});
}

TEST_F(MainWindowMenus, SimulationItemsRunTheRunCommands) {
  int goes = 0;
  // Stands in for starting a run: it counts the calls, so the menu item and F5 can be seen to end
  // in the same place.
  form->onGo = [&goes] { ++goes; };
  ASSERT_NE(Item("Run"), nullptr);
  Item("Run")->trigger();
  EXPECT_EQ(goes, 1);
  Key(Qt::Key_F5);
  EXPECT_EQ(goes, 2);

  // Reset stops the live run and shows the idle buttons.
  struct Run final : zantrax::shell::LiveRunControl {
    CCircuitProject* project = nullptr;
    int stops = 0;
    CCircuitProject* Project() const override { return project; }
    bool Ended() const override { return false; }
    void Pause() override {}
    void Stop() override { ++stops; }
  } run;
  run.project = project;
  form->app().m_liveRun = &run;
  // Starts from the running state, where Go is off and Reset is on. The two button checks at the
  // end therefore prove a change and not a state that was there before.
  form->ShowRunButtons(zantrax::shell::RunButtons::Running);
  Item("Stop and Reset")->trigger();
  EXPECT_EQ(run.stops, 1);
  EXPECT_EQ(project->GetRunState(), 2);
  EXPECT_TRUE(form->Go->isEnabled());
  EXPECT_FALSE(form->Reset->isEnabled());
}

TEST_F(MainWindowMenus, ClickingTheDisabledPauseButtonDoesNothing) {
  // A live run that counts its pauses and reports that it has not ended. It lives on the test's
  // stack and is used by the app through a plain pointer.
  struct Run final : zantrax::shell::LiveRunControl {
    CCircuitProject* project = nullptr;
    int pauses = 0;
    CCircuitProject* Project() const override { return project; }
    bool Ended() const override { return false; }
    void Pause() override { ++pauses; }
    void Stop() override {}
  } run;
  run.project = project;
  form->app().m_liveRun = &run;
  // The run is attached before the button goes idle, so a count of 0 comes from the disabled
  // button and not from there being nothing to pause.
  form->app().ShowIdleState();
  ASSERT_FALSE(form->Pause->isEnabled());
  QTest::mouseClick(form->Pause, Qt::LeftButton);
  EXPECT_EQ(run.pauses, 0);
  // Enabled, the same click pauses.
  form->app().ShowRunningState();
  QTest::mouseClick(form->Pause, Qt::LeftButton);
  EXPECT_EQ(run.pauses, 1);
}

TEST_F(MainWindowMenus, MergingTheMergedKindChangesNothing) {
  // Keeps the actions themselves and not their captions, so a bar that was rebuilt with the same
  // texts would fail. The item count catches a window list that was appended a second time.
  const QList<QAction*> before = form->MainMenuBar->actions();
  const int windowItems = form->MainMenuBar->actions()[5]->menu()->actions().size();
  form->app().UseSchematicMenu();
  EXPECT_EQ(form->MainMenuBar->actions(), before);
  EXPECT_EQ(form->MainMenuBar->actions()[5]->menu()->actions().size(), windowItems);
}

TEST_F(MainWindowMenus, OneHelpStaysLastThroughEveryMerge) {
  auto& app = form->app();
  app.UseGraphMenu();
  EXPECT_EQ(TopCaptions(), (QStringList{"&File", "&Edit", "&Simulation", "Special functions",
                                        "View", "&Windows", "&Help"}));
  // Goes through the text and netlist menus before returning, so that an item one of them left on
  // the bar would show up in the final list.
  app.UseTextMenu();
  app.UseNetlistMenu();
  app.UpdateMainMenu();
  app.UseSchematicMenu();
  const QStringList captions = TopCaptions();
  EXPECT_EQ(captions.count("&Help"), 1);
  EXPECT_EQ(captions.last(), "&Help");
  EXPECT_EQ(captions, (QStringList{"&File", "&Edit", "Common &Parts", "&Simulation", "&View",
                                   "&Windows", "&Help"}));
}

TEST_F(MainWindowMenus, TheWindowsMenuKeepsItsFixedItemsAndRebuildsItsList) {
  auto& app = form->app();
  // Six merges in a row. If a merge added the fixed items again instead of keeping them, Cascade
  // and the others would stand in the list several times, and there would be more than one
  // separator.
  for (int i = 0; i < 3; ++i) {
    app.UseGraphMenu();
    app.UseSchematicMenu();
  }
  QMenu* windows = form->MainMenuBar->actions()[5]->menu();
  QStringList texts;
  int separators = 0;
  for (QAction* a : windows->actions()) {
    if (a->isSeparator())
      ++separators;
    else
      texts << a->text();
  }
  EXPECT_EQ(separators, 1);
  // The fixed items once each, then one window with its one page.
  EXPECT_EQ(texts, (QStringList{"Cascade", "Tile Horizontal", "Tile Vertically", "Arrange Icons",
                                "Circuit"}));
  QAction* window = windows->actions().last();
  ASSERT_NE(window->menu(), nullptr);
  ASSERT_EQ(window->menu()->actions().size(), 1);
  EXPECT_EQ(window->menu()->actions()[0]->text(), "Circuit");
}

TEST_F(MainWindowMenus, AWindowListPageItemBringsItsPageForward) {
  auto* second = new zantrax::CCktDoc;
  second->SetTitle("Second");
  second->SetForm(form->app().NewSchematicForm(second));
  project->AddSchematic(second);
  zantrax::TTabCircuitsForm* tabs = form->TabbedWindows().at(0);
  zantrax::TPageControl* pane = tabs->PageControlTC;
  ASSERT_EQ(pane->count(), 3);  // the blank sheet, Circuit, Second
  // Merging the kind that is already merged does nothing, so the list is renewed by going to the
  // graph menu and back.
  form->app().UseGraphMenu();
  form->app().UseSchematicMenu();  // the list is rebuilt with both pages
  QMenu* windows = form->MainMenuBar->actions()[5]->menu();
  QAction* window = windows->actions().last();
  ASSERT_NE(window->menu(), nullptr);
  QStringList pages;
  for (QAction* a : window->menu()->actions()) pages << a->text();
  EXPECT_EQ(pages, (QStringList{"Second", "Circuit"}));  // last page first
  // The list runs against the page order: with 3 pages, entry i stands for page 3 - 1 - i. Entry 1
  // is page 1, Circuit, and entry 0 is page 2, Second. Page 0, the blank sheet, is not listed.
  window->menu()->actions()[1]->trigger();
  EXPECT_EQ(pane->currentIndex(), 1);
  EXPECT_EQ(tabs->m_activeForm, project->m_schematics.Get(0)->GetForm());
  // The activation merged the menus again: the list is a new one.
  window = form->MainMenuBar->actions()[5]->menu()->actions().last();
  window->menu()->actions()[0]->trigger();
  EXPECT_EQ(pane->currentIndex(), 2);
  EXPECT_EQ(tabs->m_activeForm, second->GetForm());
}

TEST_F(MainWindowMenus, GraphSideButtonsWithoutSchematicsStackFromTheTop) {
  // A project with no schematic in it is made the active one, which leaves the schematic's buttons
  // out of the column.
  auto* graphsOnly = new CCircuitProject;
  graphsOnly->SetTitle("Graphs");
  form->app().GetWorkspace()->AddProject(graphsOnly, false);
  form->app().GetWorkspace()->SetActiveProject(graphsOnly, false);
  form->app().ShowGraphSideButtons();
  std::vector<QToolButton*> expected = {form->LMDSpeedButtonGraphEdit, form->LMDSpeedButtonLegend,
                                        form->btnEditPlots, form->LMDSpeedButtonWorkspace,
                                        form->LMDSpeedButtonHide};
  // The sum of the heights of the buttons above, with a single pixel of margin at the very top.
  // Buttons 30 high would stand at 1, 31 and 61: no gaps between them, and none left by a hidden
  // button. Visibility is asked relative to the panel, so it does not depend on the panel's own
  // parents.
  int top = 0;
  for (QToolButton* b : expected) {
    EXPECT_TRUE(b->isVisibleTo(form->Panel7)) << b->objectName().toStdString();
    EXPECT_EQ(b->y(), top + 1) << b->objectName().toStdString();
    top += b->height();
  }
  for (QToolButton* b : {form->LMDSpeedButtonCircuit, form->LMDSpeedButtonTests,
                         form->LMDSpeedButtonInstruments, form->LMDSpeedButtonParts})
    EXPECT_FALSE(b->isVisibleTo(form->Panel7)) << b->objectName().toStdString();
  EXPECT_EQ(form->PageControlMenuBar->currentWidget(), form->TabSheetGraph);

  // Switching to the text set replaces the graph set: Instruments comes back and Legend goes.
  form->app().ShowTextSideButtons();
  EXPECT_EQ(form->PageControlMenuBar->currentWidget(), form->TabSheetTable);
  EXPECT_TRUE(form->LMDSpeedButtonInstruments->isVisibleTo(form->Panel7));
  EXPECT_FALSE(form->LMDSpeedButtonLegend->isVisibleTo(form->Panel7));
}

TEST_F(MainWindowMenus, GraphSideButtonsWithASchematicAddCircuitAndTests) {
  form->app().ShowGraphSideButtons();
  for (QToolButton* b :
       {form->LMDSpeedButtonCircuit, form->LMDSpeedButtonTests, form->LMDSpeedButtonInstruments})
    EXPECT_TRUE(b->isVisibleTo(form->Panel7)) << b->objectName().toStdString();
  // The added buttons stand between the plot button and the workspace button. The order is checked
  // here, not the exact positions.
  EXPECT_LT(form->btnEditPlots->y(), form->LMDSpeedButtonCircuit->y());
  EXPECT_LT(form->LMDSpeedButtonTests->y(), form->LMDSpeedButtonWorkspace->y());
}

TEST_F(MainWindowMenus, RunStates) {
  using zantrax::shell::RunButtons;
  struct Case {
    RunButtons set;
    // Expected enabled state of each button, and of the frame step entry as the last one. The
    // entry stays usable during a run and is off in the Disabled state alone.
    bool pause, reset, go, step, walk, entry;
  };
  for (Case c : {Case{RunButtons::Running, true, true, false, false, false, true},
                 Case{RunButtons::Paused, false, true, true, true, true, true},
                 Case{RunButtons::Disabled, false, false, false, false, false, false},
                 Case{RunButtons::Idle, false, false, true, true, true, true}}) {
    // Set again in each round, since Idle replaces the text with its own while the other three
    // states must leave the elapsed time alone.
    form->LMDProgress->setText("0.5ms");
    form->ShowRunButtons(c.set);
    const int at = static_cast<int>(c.set);
    EXPECT_EQ(form->Pause->isEnabled(), c.pause) << at;
    EXPECT_EQ(form->Reset->isEnabled(), c.reset) << at;
    EXPECT_EQ(form->Go->isEnabled(), c.go) << at;
    EXPECT_EQ(form->ButtonStep->isEnabled(), c.step) << at;
    EXPECT_EQ(form->ButtonWalk->isEnabled(), c.walk) << at;
    EXPECT_EQ(form->InputVFrameStep->isEnabled(), c.entry) << at;
    EXPECT_EQ(form->LMDProgress->text(), c.set == RunButtons::Idle ? "Idle" : "0.5ms") << at;
  }
  // The loop ended with Idle, where Go and the entry are both enabled, so the two checks after
  // this see a real change.
  form->app().DisableRunControls();
  EXPECT_FALSE(form->Go->isEnabled());
  EXPECT_FALSE(form->InputVFrameStep->isEnabled());
}

TEST_F(MainWindowMenus, EditShortcutsAreClearedAndRestored) {
  // Looks the action up by object name and gives its key as text, empty when the key is cleared.
  // The name must exist, as the result of the search is used without a check.
  auto key = [this](const char* item) {
    return form->findChild<QAction*>(item)->shortcut().toString().toStdString();
  };
  const char* items[] = {"MenuItemCut", "MenuItemCopy", "MenuItemPaste", "MenuItemDelete",
                         "RepeatPlaceDevice1"};
  form->app().ClearEditShortcuts();
  for (const char* i : items) EXPECT_EQ(key(i), "") << i;
  form->app().RestoreEditShortcuts();
  EXPECT_EQ(key("MenuItemCut"), "Ctrl+X");
  EXPECT_EQ(key("MenuItemCopy"), "Ctrl+C");
  EXPECT_EQ(key("MenuItemPaste"), "Ctrl+V");
  EXPECT_EQ(key("MenuItemDelete"), "Del");
  EXPECT_EQ(key("RepeatPlaceDevice1"), "Space");
  // The narrower call takes away Del and Space and leaves the Ctrl keys for cut, copy and paste
  // working.
  form->app().ClearDeleteShortcuts();
  EXPECT_EQ(key("MenuItemCut"), "Ctrl+X");
  EXPECT_EQ(key("MenuItemCopy"), "Ctrl+C");
  EXPECT_EQ(key("MenuItemPaste"), "Ctrl+V");
  EXPECT_EQ(key("MenuItemDelete"), "");
  EXPECT_EQ(key("RepeatPlaceDevice1"), "");
}

TEST_F(MainWindowMenus, GenericCommandsWithoutADocumentDoNothing) {
  // No tabbed window in use: no active form.
  form->app().m_activeProjectForm = nullptr;
  for (QToolButton* b : {form->LMDSpdBtnCut, form->LMDSpdBtnCopy, form->LMDSpdBtnPaste,
                         form->LMDSpdBtnPrint, form->LMDSpdBtnSave})
    QTest::mouseClick(b, Qt::LeftButton);
  // SetUp dropped the start-up messages, so a message found here would come from one of the
  // clicks.
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(MainWindowMenus, StatusBarItemTogglesTheStatusLine) {
  // isHidden tells whether the line itself was hidden, whatever the state of the window around it.
  ASSERT_FALSE(form->StatusLine->isHidden());
  Item("Status Bar")->trigger();
  EXPECT_TRUE(form->StatusLine->isHidden());
  Item("Status Bar")->trigger();
  EXPECT_FALSE(form->StatusLine->isHidden());
}

TEST_F(MainWindowMenus, TheStatusLineShowsTheHintOfTheControlUnderTheMouse) {
  // The event Qt sends when the mouse enters a widget, sent by hand here. It travels up to the
  // main window, which shows the text in its status bar. The tool tip is a separate, shorter text.
  QStatusTipEvent tip(form->Go->statusTip());
  QCoreApplication::sendEvent(form->Go, &tip);
  EXPECT_EQ(form->StatusLine->currentMessage(), "Simulate Circuit");
  EXPECT_EQ(form->Go->toolTip(), "Run");
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

TEST_F(MainWindowMenus, TheSchematicToolBarPageFollowsItsTable) {
  const auto rows = zantrax::shell::SchematicToolButtons();
  EXPECT_EQ(rows.size(), 20u);
  for (const auto& row : rows) {
    // The row's name becomes the button's object name. It is passed with its length because a
    // string view need not end in a null character.
    auto* b = form->TabSheetSchematic->findChild<QToolButton*>(
        QString::fromUtf8(row.name.data(), row.name.size()));
    ASSERT_NE(b, nullptr) << row.name;
    EXPECT_EQ(b->toolTip().toStdString(), row.hint) << row.name;
  }
  auto button = [this](const char* name) {
    return form->TabSheetSchematic->findChild<QToolButton*>(name);
  };
  EXPECT_TRUE(button("LMDSpeedButtonSelectTool")->isChecked());
  EXPECT_FALSE(button("LMDSpeedButtonHidden")->isVisibleTo(form->TabSheetSchematic));
  EXPECT_EQ(button("SpeedButtonText")->text(), "A");
  // The tools of group 2 are exclusive; the toggles are not.
  QTest::mouseClick(button("SpeedButtonWireTool"), Qt::LeftButton);
  // Checking one tool must release the select tool that was down at the start, while the grid and
  // snap toggles further on can both be down at once.
  EXPECT_TRUE(button("SpeedButtonWireTool")->isChecked());
  EXPECT_FALSE(button("LMDSpeedButtonSelectTool")->isChecked());
  QTest::mouseClick(button("LMDSpdBtnShowGrid"), Qt::LeftButton);
  QTest::mouseClick(button("LMDSpdBtnSnapToGrid"), Qt::LeftButton);
  EXPECT_TRUE(button("LMDSpdBtnShowGrid")->isChecked());
  EXPECT_TRUE(button("LMDSpdBtnSnapToGrid")->isChecked());
  // A tool's click runs its handler.
  Record({"SpeedButtonMagGlassClick"});
  QTest::mouseClick(button("SpeedButtonMagGlass"), Qt::LeftButton);
  EXPECT_EQ(ran, std::vector<std::string>{"SpeedButtonMagGlassClick"});

  // These buttons open the same menu objects the form holds, so a change to one of those menus
  // shows at its button.
  EXPECT_EQ(button("LMDSpeedButton23")->menu(), form->PopupMenuZoom);
  EXPECT_EQ(button("LMDSpeedButtonLayout2")->menu(), form->PopupMenuLayout);
  EXPECT_EQ(button("LMDSpeedButtonProbeMenu")->menu(), form->PopupMenuProbe);
}

TEST_F(MainWindowMenus, TheDropDownMenus) {
  auto texts = [](QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) out << a->text();
    return out;
  };
  EXPECT_EQ(texts(form->PopupMenuZoom),
            (QStringList{"800%", "400%", "200%", "150%", "100%", "75%", "50%", "25%", "12.5%"}));
  EXPECT_EQ(texts(form->PopupMenuLayout),
            (QStringList{"Single", "Side by side", "One over one", "One over two", "Two over two",
                         "One over three", "Two over three", "Three over three"}));
  // Stops the test here if the count is off, since the next line takes the last item. Power is
  // part of the menu but is neither shown nor enabled.
  ASSERT_EQ(form->PopupMenuProbe->actions().size(), 9);
  QAction* power = form->PopupMenuProbe->actions().last();
  EXPECT_EQ(power->text(), "Power");
  EXPECT_FALSE(power->isVisible());
  EXPECT_FALSE(power->isEnabled());
  // The drop-down's zoom items run the menu's zoom handlers.
  Record({"N37p5Click", "N150Click"});
  // Item 3 counted from 0: 800%, 400%, 200%, 150%.
  form->PopupMenuZoom->actions()[3]->trigger();
  EXPECT_EQ(ran, std::vector<std::string>{"N150Click"});
}

// The scale is the panel's real height over its design height, so it is 1.0 when the font gives
// the panel that height. The cast keeps the division from dropping the fraction: 1.5 times the
// height would otherwise come out as 1.
TEST_F(MainWindowMenus, TheDisplayScaleFollowsItsReferenceControl) {
  ASSERT_NE(form->PanelDisplayScale, nullptr);
  EXPECT_DOUBLE_EQ(zantrax::g_displayScale,
                   form->PanelDisplayScale->height() /
                       static_cast<double>(zantrax::kDisplayScaleReferenceHeight));
  EXPECT_DOUBLE_EQ(zantrax::g_displayScale, 1.0) << "the test's font is the design's";
  EXPECT_EQ(form->LMDProgress->toolTip(), "Elapsed simulation time");
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// Room for the text of each speed-bar entry, in a window as small as 800 x 600.
TEST_F(MainWindowMenus, TheSpeedBarEntriesShowTheirWholeValue) {
  // The window can start maximised, in which state a resize would not give the small size wanted
  // here. The pending events are then processed so that the layout has settled before it is
  // measured.
  form->showNormal();
  form->resize(800, 600);
  ASSERT_EQ(form->size(), QSize(800, 600));
  QCoreApplication::processEvents();
  for (QLineEdit* e : {form->InputVFrameStep, form->TInputVFrameUpdate}) {
    QStyleOptionFrame option;
    option.initFrom(e);
    // initFrom fills in the general state of the widget but not the frame's width, and the style
    // needs that width to work out how much of the entry is left for text.
    option.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e);
    const int room = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e).width();
    // The widest value the entries are given ("0.00001", "1e-006").
    EXPECT_GE(room, e->fontMetrics().horizontalAdvance("0.000001") + 4)
        << e->objectName().toStdString() << " is " << e->width() << " wide";
    EXPECT_TRUE(e->isVisibleTo(form.get())) << e->objectName().toStdString();
  }
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// An item of the window list whose window or page went away meanwhile brings nothing forward.
TEST_F(MainWindowMenus, AWindowListItemOfAWindowOrPageGoneDoesNothing) {
  auto* second = new zantrax::CCktDoc;
  second->SetTitle("Second");
  second->SetForm(form->app().NewSchematicForm(second));
  project->AddSchematic(second);
  form->app().UseGraphMenu();
  form->app().UseSchematicMenu();
  QMenu* windows = form->MainMenuBar->actions()[5]->menu();
  QAction* window = windows->actions().last();
  ASSERT_NE(window->menu(), nullptr);
  ASSERT_EQ(window->menu()->actions().size(), 2);
  // The last page is listed first, so entry 0 is Second at page 2 and entry 1 is Circuit at page
  // 1.
  QAction* secondItem = window->menu()->actions()[0];
  ASSERT_EQ(secondItem->text(), "Second");

  // The page is no longer shown.
  zantrax::TTabCircuitsForm* tabs = form->TabbedWindows().at(0);
  zantrax::TPageControl* pane = tabs->PageControlTC;
  ASSERT_EQ(pane->count(), 3);
  window->menu()->actions()[1]->trigger();  // Circuit
  ASSERT_EQ(pane->currentIndex(), 1);
  QWidget* page = pane->widget(2);
  // removeTab takes the page out of the pane but does not delete it, so the same widget can be put
  // back below, where it becomes page 2 again.
  pane->removeTab(2);
  secondItem->trigger();
  EXPECT_EQ(pane->currentIndex(), 1);
  pane->addTab(page, "Second");
  pane->setCurrentIndex(1);

  // The window is captioned otherwise now: no window of the item's caption is found.
  project->SetTitle("Renamed");
  secondItem->trigger();
  EXPECT_EQ(pane->currentIndex(), 1);
  // Gives the project the caption the item still carries. The same item now works again, which
  // shows that the changed caption alone had stopped it.
  project->SetTitle(window->text().toStdString());
  secondItem->trigger();
  EXPECT_EQ(pane->currentIndex(), 2);
}

}  // namespace
}  // namespace zxtest
