// The tabbed circuit window on its own and in the main window: panes and blank sheets, the
// layouts, the tab creation family, renaming, activation and the "&Windows" list.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "TSchematicForm.h"
#include "ScriptedDialogs.h"
#include "RealControlFixture.h"
#include "ShellFixture.h"
#include "TextForms.h"
#include "platform/TestSupport.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/TextDoc.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CCktDoc;
using zantrax::CTextDoc;
using zantrax::TMainForm;
using zantrax::TPageControl;
using zantrax::TTabCircuitsForm;
using zantrax::TTabSheet;

// A window on its own, its base panel 944 x 600.
class TabWindow : public ShellWorld {
 protected:
  // The window is sized before it is shown, and the pixel values the layout tests expect follow
  // from this 944 x 600 area, so a change here changes those numbers too.
  void SetUp() override {
    ShellWorld::SetUp();
    w = std::make_unique<TTabCircuitsForm>();
    w->resize(944, 600);
    w->show();
  }
  // The window goes before the world it was made in. A test may already have released it, and then
  // the reset does nothing.
  void TearDown() override {
    w.reset();
    ShellWorld::TearDown();
  }
  // A page holding a text window, captioned so.
  TTabSheet* Page(TPageControl* pane, const char* caption) {
    // A new page is appended to the pane, so the last sheet is the one just made. Sheet 0 is the
    // pane's blank sheet.
    w->NewTextTab(pane, caption);
    return pane->Sheet(pane->count() - 1);
  }
  // Reads the captions in tab order. A hidden tab still counts, so "Blank" stays in the list while
  // documents are open; only TabShown tells whether it can be seen.
  static QStringList Captions(TPageControl* pane) {
    QStringList out;
    for (int i = 0; i < pane->count(); ++i) out << pane->tabText(i);
    return out;
  }
  std::unique_ptr<TTabCircuitsForm> w;
};

TEST_F(TabWindow, ANewWindowShowsTheTopCentrePaneWithItsBlankTabUntilADocumentComes) {
  ASSERT_EQ(w->PanelBase->size(), QSize(944, 600));
  EXPECT_EQ(w->m_layout, TTabCircuitsForm::kSingle);
  EXPECT_EQ(w->m_paneCount, 1);
  EXPECT_FALSE(w->PanelBottom->isVisible());
  // Side panes that are not in use are kept one pixel wide, not zero, and so the centre pane gets
  // nearly the whole 944.
  EXPECT_EQ(w->PageControlTL->width(), 1);
  EXPECT_EQ(w->PageControlTR->width(), 1);
  EXPECT_GT(w->PageControlTC->width(), 900);
  TPageControl* tc = w->PageControlTC;
  ASSERT_EQ(Captions(tc), QStringList{"Blank"});
  EXPECT_TRUE(tc->TabShown(tc->BlankSheet()));
  EXPECT_EQ(tc->BlankSheet()->objectName(), "TabSheetTCBlank");
  EXPECT_EQ(w->m_currentPane, tc);

  TTabSheet* page = Page(tc, "notes");
  // The blank sheet is hidden, not removed, when a page arrives, so page indexes start at 1
  // whether or not it is shown.
  EXPECT_FALSE(tc->TabShown(tc->BlankSheet()));
  EXPECT_EQ(tc->currentWidget(), page);
  EXPECT_EQ(w->m_currentSheet, page);
  w->CloseSheet(page);
  EXPECT_EQ(Captions(tc), QStringList{"Blank"});
  EXPECT_TRUE(tc->TabShown(tc->BlankSheet()));
  // The blank sheet does not count as a current sheet: with only that left, the window has none,
  // although the pane's tab bar still shows a tab.
  EXPECT_EQ(w->m_currentSheet, nullptr);
}

TEST_F(TabWindow, ADocumentsFormSitsInTheChainItsDocumentWalks) {
  auto* doc = new CTextDoc;
  zantrax::TTextForm* form = w->NewTextTab(w->PageControlTC, "Notes");
  // The link is made in both directions. The document finds its sheet, pane and window by walking
  // up from the form, and FindDocument goes from the form back to the document.
  form->SetDocument(doc);
  doc->SetForm(form);
  EXPECT_EQ(doc->GetProjectForm(), static_cast<zantrax::CWindow*>(w.get()));
  EXPECT_EQ(doc->GetPageControl(), static_cast<zantrax::CWindow*>(w->PageControlTC));
  zantrax::CWindow* sheet = doc->GetTabSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet, static_cast<zantrax::CWindow*>(w->PageControlTC->Sheet(1)));
  EXPECT_EQ(w->FindForm(w->PageControlTC->Sheet(1)), static_cast<zantrax::CWindow*>(form));
  EXPECT_EQ(w->FindDocument(form), doc);
  EXPECT_EQ(form->Parent()->ClassName(), "TLMDFormDisplay");
  EXPECT_EQ(w->PageControlTC->Parent()->Parent()->ClassName(), "TPanel");
  // The form goes with its document.
  zantrax::DeleteElement(doc);
  // What remains is the blank sheet: deleting the document took both its form and the page that
  // held it.
  EXPECT_EQ(w->PageControlTC->count(), 1);
}

TEST_F(TabWindow, TwoOverThreeGivesTheTopLeftPaneTwoThirds) {
  w->TwoOverThree1Click();
  EXPECT_EQ(w->PageControlTL->width(), 623);
  // Five panes are two above and three below. The lower row splits 944 by three, 314.67, so the
  // outer panes get 314 whole pixels each, and the bottom panel takes half of the 600 height.
  EXPECT_EQ(w->m_paneCount, 5);
  EXPECT_EQ(w->PanelBottom->height(), 300);
  EXPECT_EQ(w->PageControlBL->width(), 314);
  EXPECT_EQ(w->PageControlBR->width(), 314);
  // The upper row is made of the left and centre panes, so the right one stays at its unused width
  // of one pixel.
  EXPECT_EQ(w->PageControlTR->width(), 1);
  EXPECT_EQ(w->SplitterTL->width(), 5);
}

TEST_F(TabWindow, EmptyingAPaneOfAFourPaneLayoutWithCollapseAppliesOneOverTwo) {
  // Each case pairs a four-pane layout with the pane to be emptied. The layout is called through a
  // member pointer, which carries no default arguments, so the action is passed as nullptr there,
  // while the direct calls may leave it out.
  struct Case {
    void (TTabCircuitsForm::*layout)(QAction*);
    TPageControl* TTabCircuitsForm::*pane;
  };
  // Two over two loses an upper pane and one over three loses a lower one. Both go from four panes
  // to three and must end in the same layout, one above and two below.
  for (Case c : {Case{&TTabCircuitsForm::TwoOverTwo1Click, &TTabCircuitsForm::PageControlTL},
                 Case{&TTabCircuitsForm::OneOverThree1Click, &TTabCircuitsForm::PageControlBR}}) {
    (w.get()->*c.layout)(nullptr);
    EXPECT_EQ(w->m_paneCount, 4);
    TPageControl* pane = w.get()->*c.pane;
    TTabSheet* page = Page(pane, "doc");
    // The page is deleted directly, not through one of the window's closing methods, so the
    // explicit UpdateBlankTab call is what shows the blank tab and, with true, collapses the
    // layout.
    delete page;
    w->UpdateBlankTab(pane, true);
    EXPECT_EQ(w->m_layout, TTabCircuitsForm::kOneOverTwo);
    EXPECT_EQ(w->m_paneCount, 3);
    EXPECT_TRUE(pane->TabShown(pane->BlankSheet()));
    // Without collapse the layout stays.
    w->TwoOverTwo1Click();
    // The pane is still empty here, so the flag is the only difference from the call above: false
    // leaves two over two as it is.
    w->UpdateBlankTab(pane, false);
    EXPECT_EQ(w->m_layout, TTabCircuitsForm::kTwoOverTwo);
  }
}

TEST_F(TabWindow, SingleMovesEveryTabIntoTheTopCentrePaneInItsOrder) {
  w->ThreeOverThree1Click();
  EXPECT_EQ(w->m_paneCount, 6);
  // The pages are spread over three panes, two of them in one pane, so that both the order of the
  // panes and the order within a pane show in the result.
  Page(w->PageControlTC, "c1");
  Page(w->PageControlTL, "a1");
  Page(w->PageControlTL, "a2");
  Page(w->PageControlBL, "b1");
  w->Single1Click();
  // The centre pane's own pages stay in front, then come those of the top left pane and then the
  // bottom left. The two pages of the top left pane arrive last first, so a1, a2 becomes a2, a1.
  EXPECT_EQ(Captions(w->PageControlTC), (QStringList{"Blank", "c1", "a2", "a1", "b1"}));
  for (TPageControl* pane : {w->PageControlTL, w->PageControlBL})
    EXPECT_EQ(Captions(pane), QStringList{"Blank"});
  // Each pane keeps its own blank sheet when pages move. The centre one is in the list above but
  // hidden, because the pane now holds documents.
  EXPECT_FALSE(w->PageControlTC->TabShown(w->PageControlTC->BlankSheet()));
  EXPECT_EQ(w->m_paneCount, 1);
}

TEST_F(TabWindow, NewGraphAndSchematicTabsAreNamedByThePanesPageCount) {
  w->NewGraphTab(w->PageControlTC, 0, 0, 0);
  // The number is the pane's page count with the new page and the blank sheet included: blank plus
  // one graph gives 2, and the next graph gives 3.
  EXPECT_EQ(w->PageControlTC->tabText(1), "graph (2)");
  w->NewGraphTab(w->PageControlTC, 0, 0, 1);
  EXPECT_EQ(w->PageControlTC->tabText(2), "graph (3)");
  EXPECT_EQ(w->FindForm(w->PageControlTC->Sheet(2))->ClassName(), "TGraphForm");

  // With an empty title and file name the schematic is named like a graph, from the count of its
  // own pane. The two graphs in the top centre pane do not matter, so the first page here is again
  // number 2.
  zantrax::TSchematicForm* form = w->NewSchematicTab(w->PageControlBL, "", "", true);
  CCktDoc* doc = form->m_document;
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(w->PageControlBL->tabText(1), "schematic (2)");
  EXPECT_EQ(std::string(doc->GetTitle()), "schematic (2)");
  EXPECT_EQ(std::string(doc->GetFileName()), "schematic (2).scm");
  // The new tab comes with a document already tied to its form, marked as open, and with its
  // control in place; the caller has none of this to do.
  EXPECT_EQ(doc->GetForm(), static_cast<zantrax::CWindow*>(form));
  EXPECT_TRUE(doc->m_formOpen);
  EXPECT_NE(form->m_ctl.control(), nullptr);
  EXPECT_EQ(w->PageControlBL->Sheet(1)->Tag(), 0);
  EXPECT_EQ(w->m_currentPane, w->PageControlBL);
  // The document is empty and no project holds it: it goes with its form.
  w.reset();
}

// The main window as it starts, with the schematic control scripted.
class TabbedMainWindow : public ShellWorld {
 protected:
  // Messages from start-up are dropped once the form is shown, so a test can count just its own.
  // The window, project and circuit are borrowed pointers into what the main form built at
  // start-up.
  void SetUp() override {
    ShellWorld::SetUp();
    form = std::make_unique<TMainForm>(nullptr, registrations.Definer(), settingsPath);
    form->show();
    Messages().Clear();
    ASSERT_EQ(form->TabbedWindows().size(), 1u);
    w = form->TabbedWindows()[0];
    project = form->app().GetWorkspace()->GetActiveProject();
    circuit = project->m_schematics.Get(0);
  }
  // The main form goes first, while the base fixture's settings and factories still exist. The
  // borrowed pointers must not be used after this.
  void TearDown() override {
    form.reset();
    ShellWorld::TearDown();
  }
  zantrax::shell::TApp& app() { return form->app(); }
  // A text document of the project with its window in the pane.
  CTextDoc* Text(CCircuitProject* p, TTabCircuitsForm* window, const char* title) {
    // The tab is made first because it supplies the form. The document then joins the project's
    // list, where FindTextDoc looks, and is linked with the form both ways. The new page becomes
    // the pane's current one, which the rename tests rely on.
    auto* doc = new CTextDoc;
    zantrax::TTextForm* f = window->NewTextTab(window->PageControlTC, title);
    doc->SetTitle(title);
    doc->SetParent(p);
    p->AddTextDoc(doc);
    doc->SetForm(f);
    f->SetDocument(doc);
    return doc;
  }
  // isHidden asks only about the button's own flag, so a button counts as shown even if a parent
  // of it is not visible at the moment.
  std::vector<QToolButton*> ShownSideButtons() const {
    std::vector<QToolButton*> out;
    for (QToolButton* b : form->Panel7->findChildren<QToolButton*>())
      if (!b->isHidden()) out.push_back(b);
    // findChildren follows the object tree, not the screen. Sorting by y lets the tests compare
    // the buttons from top to bottom, order included.
    std::sort(out.begin(), out.end(),
              [](QToolButton* a, QToolButton* b) { return a->y() < b->y(); });
    return out;
  }
  std::unique_ptr<TMainForm> form;
  TTabCircuitsForm* w = nullptr;
  CCircuitProject* project = nullptr;
  CCktDoc* circuit = nullptr;
};

TEST_F(TabbedMainWindow, ChangingToATextFormMergesItsKindAndToNoneTheMainMenu) {
  ASSERT_EQ(w->m_activeForm, circuit->GetForm());
  EXPECT_EQ(form->MergedMenu(), form->KindMenu(zantrax::shell::MenuKind::Schematic));
  CTextDoc* text = Text(project, w, "Notes");
  // Pause is switched on by hand so that the later check proves the change of form works out the
  // run buttons anew and does not merely leave them alone.
  form->Pause->setEnabled(true);
  w->ChangeActiveForm(circuit->GetForm(), text->GetForm());
  EXPECT_EQ(w->m_activeForm, text->GetForm());
  // One call moves the active form, the active document, the merged menu, the side buttons and the
  // tool page together; the checks that follow take them one by one.
  EXPECT_EQ(app().m_activeDoc, text);
  EXPECT_EQ(form->MergedMenu(), form->KindMenu(zantrax::shell::MenuKind::Text));
  EXPECT_EQ(ShownSideButtons(),
            (std::vector<QToolButton*>{form->LMDSpeedButtonWorkspace, form->LMDSpeedButtonHide,
                                       form->LMDSpeedButtonInstruments}));
  EXPECT_EQ(form->PageControlMenuBar->currentWidget(), form->TabSheetTable);
  EXPECT_TRUE(form->Go->isEnabled());  // idle: no session
  EXPECT_FALSE(form->Pause->isEnabled());

  // A null new form means that no document window is active. The main menu and its own set of side
  // buttons return, and the tab sheet panel is closed to width 0 with the Hide button pressed to
  // match.
  w->ChangeActiveForm(text->GetForm(), nullptr);
  EXPECT_EQ(w->m_activeForm, nullptr);
  EXPECT_EQ(form->MergedMenu(), form->KindMenu(zantrax::shell::MenuKind::Main));
  EXPECT_EQ(ShownSideButtons(),
            (std::vector<QToolButton*>{form->LMDSpeedButtonWorkspace, form->LMDSpeedButtonWizard,
                                       form->LMDSpeedButtonHide}));
  EXPECT_EQ(form->PageControlTabSheet->width(), 0);
  EXPECT_TRUE(form->LMDSpeedButtonHide->isChecked());

  // Kept menus: the text window's activation merges, its leaving changes nothing.
  w->ChangeActiveForm(nullptr, text->GetForm());
  app().m_keepMenus = true;
  // The buttons are noted while the text form is active, since with m_keepMenus set its leaving
  // must change neither them nor the menu.
  const std::vector<QToolButton*> textButtons = ShownSideButtons();
  w->ChangeActiveForm(text->GetForm(), nullptr);
  EXPECT_EQ(form->MergedMenu(), form->KindMenu(zantrax::shell::MenuKind::Text));
  EXPECT_EQ(ShownSideButtons(), textButtons);
  app().m_keepMenus = false;
}

TEST_F(TabbedMainWindow, ASchematicFormWithoutItsControlIsAFailedCheck) {
  zantrax::SchematicForm bare;
  // Collects failed checks for as long as it lives, so it has to stand before the call that is
  // expected to fail one.
  platform::testing::ExpectAssertions expect;
  w->ChangeActiveForm(nullptr, &bare);
  ASSERT_EQ(expect.count(), 1);
  // This is the literal text of the checked condition, so renaming that variable or member in the
  // form's code changes the expected string too.
  EXPECT_EQ(expect.expressions()[0], "cktForm->m_ctl");
}

TEST_F(TabbedMainWindow, ShowGridGoesToTheActiveSchematicsControlOnly) {
  auto* control = factory->controls().at(0);
  // Calls recorded up to now are dropped, so the list below holds only what the click causes.
  control->ClearCalls();
  QTest::mouseClick(form->findChild<QToolButton*>("LMDSpdBtnShowGrid"), Qt::LeftButton);
  std::vector<std::string> names;
  for (const auto& c : control->calls()) names.push_back(c.name);
  // The order counts: the circuit is selected in the control first, and the grid command then
  // applies to it.
  EXPECT_EQ(names, (std::vector<std::string>{"SelectCircuit", "DoOnViewGrid"}));

  zantrax::PlainResultForm* graph = w->NewGraphTab(w->PageControlTC, 0, 0, 0);
  w->ChangeActiveForm(w->m_activeForm, graph);
  ASSERT_EQ(w->m_activeForm, graph);
  control->ClearCalls();
  // The handler is run by its name, so the result does not depend on whether the button can be
  // clicked while a graph is active.
  form->RunMenuHandler("LMDSpdBtnShowGridClick");
  EXPECT_TRUE(control->calls().empty());
}

TEST_F(TabbedMainWindow, RenameTabRefusesBlankSheetsAndPagesWithoutAForm) {
  TPageControl* bl = w->PageControlBL;
  // This pane holds nothing but its blank sheet, so the request ends with the message.
  w->RenameGraph1Click(bl);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Empty tabs cannot be renamed.");
  EXPECT_EQ(Messages().Last().caption, "Error");

  CTextDoc* text = Text(project, w, "Notes");
  zantrax::ChainWidget(text->GetForm())->setObjectName("");  // a form without a name is none
  Messages().Clear();
  ScriptedDialogs dialogs;
  w->RenameGraph1Click(w->PageControlTC);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "No active form.  Operation failed.");
  EXPECT_EQ(Messages().Last().caption, "Alert");
  // The refusal comes before the name is asked for, so no dialog may have been opened.
  EXPECT_TRUE(dialogs.calls.empty());
}

struct TestGraph final : zantrax::ProjectGraphDoc {};

TEST_F(TabbedMainWindow, RenameTabAsksByKindAndKeepsSchematicTitlesUnique) {
  // The title "Amp" is taken in a different project of the workspace, which shows that a
  // schematic's title has to be unique across projects and not just within its own.
  auto* other = new CCircuitProject;
  other->SetTitle("Other");
  auto* taken = new CCktDoc;
  taken->SetTitle("Amp");
  other->AddSchematic(taken);
  app().GetWorkspace()->AddProject(other, false);

  ScriptedDialogs dialogs;
  // One answer is queued and the first dialog uses it up. A dialog that finds no answer left
  // counts as cancelled, which the next step relies on.
  dialogs.answers = {std::string("Amp")};
  // Renaming works on the pane's current page, so the circuit's sheet is brought forward first.
  w->ActivateTabSheet(dynamic_cast<TTabSheet*>(circuit->GetTabSheet()));
  w->RenameGraph1Click(w->PageControlTC);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].caption, "Change Schematic Name");
  EXPECT_EQ(dialogs.calls[0].start, "Circuit");
  // "Amp" is in use, so the title becomes "Amp_1" without a further question, and the tab caption
  // follows the title.
  EXPECT_EQ(std::string(circuit->GetTitle()), "Amp_1");
  EXPECT_EQ(w->PageControlTC->tabText(1), "Amp_1");

  // Cancel keeps the title; the panes' pop-up menu item asks the same.
  w->m_popupPane = w->PageControlTC;
  w->RenameGraph1->trigger();
  EXPECT_EQ(dialogs.calls.size(), 2u);
  EXPECT_EQ(dialogs.calls.back().start, "Amp_1");
  EXPECT_EQ(std::string(circuit->GetTitle()), "Amp_1");

  CTextDoc* text = Text(project, w, "Notes");
  dialogs.answers = {std::string("Log of runs")};
  w->RenameGraph1Click(w->PageControlTC);
  EXPECT_EQ(dialogs.calls.back().caption, "Change Text Document Name");
  EXPECT_EQ(std::string(text->GetTitle()), "Log of runs");
  EXPECT_EQ(w->PageControlTC->tabText(2), "Log of runs");

  // This graph is in no project, so the test links it with its form and later deletes both itself.
  auto* graph = new TestGraph;
  zantrax::PlainResultForm* graphForm = w->NewGraphTab(w->PageControlTC, 0, 0, 0);
  graphForm->m_document = graph;
  graph->SetForm(graphForm);
  w->RenameGraph1Click(w->PageControlTC);
  EXPECT_EQ(dialogs.calls.back().caption, "Change Graph Name");
  // The dialog was cancelled, and the title is the one the tab was given: blank, "Amp_1", "Log of
  // runs" and the graph make four pages.
  EXPECT_EQ(std::string(graph->GetTitle()), "graph (4)");

  zantrax::TNetlistForm* netlist = w->NewNetlistTab(w->PageControlTC, "Netlist");
  netlist->m_document = new zantrax::PlainNetlistDoc;
  w->RenameGraph1Click(w->PageControlTC);
  EXPECT_EQ(dialogs.calls.back().caption, "Change Document Name");
  // The form goes first, while the document it points to still exists.
  delete graphForm;
  delete graph;
}

TEST_F(TabbedMainWindow, TheWindowsListShowsEachPageWithAFormAndBringsItForward) {
  Text(project, w, "One");
  Text(project, w, "Two");
  app().UseGraphMenu();
  app().UseSchematicMenu();
  // Reads the list afresh on each call, since the pages and captions change during the test. The
  // "&Windows" menu is the last but one on the bar.
  auto list = [this] {
    const QList<QAction*> top = form->MainMenuBar->actions();
    return top[top.size() - 2]->menu()->actions();
  };
  const int fixed = 5;  // Cascade, Tile Horizontal, Tile Vertically, Arrange Icons, separator
  ASSERT_EQ(list().size(), fixed + 1);
  QAction* window = list().last();
  EXPECT_EQ(window->text(), "Circuit");
  ASSERT_NE(window->menu(), nullptr);
  QStringList pages;
  for (QAction* a : window->menu()->actions()) pages << a->text();
  // The newest tab comes first, the reverse of the tab order. The blank sheet has no form and is
  // left out.
  EXPECT_EQ(pages, (QStringList{"Two", "One", "Circuit"}));

  // Entry 1 is "One", which is neither the current page nor the first entry, so picking it must
  // really switch the tab.
  window->menu()->actions()[1]->trigger();
  EXPECT_EQ(w->m_activeForm, project->FindTextDoc("One")->GetForm());
  EXPECT_EQ(w->PageControlTC->tabText(w->PageControlTC->currentIndex()), "One");

  // Saved under a new name, the project's window is listed by it.
  ScriptedDialogs dialogs;
  const std::string path = (TestDir() / "renamed.cpr").string();
  // A file left by an earlier run would bring up the question about replacing it, which this test
  // has no answer for.
  std::filesystem::remove(path);
  dialogs.answers = {path};
  project->Save(true);
  ASSERT_TRUE(std::filesystem::exists(path));
  // The expected name is read from the project and not written out; the check after it makes sure
  // that it really changed from "Circuit".
  EXPECT_EQ(list().last()->text(), QString::fromStdString(std::string(project->GetTitle())));
  EXPECT_NE(list().last()->text(), "Circuit");
  EXPECT_EQ(w->windowTitle(), list().last()->text());

  // A stale item of a closed window brings nothing forward.
  QAction* stale = list().last()->menu()->actions()[0];
  QMdiSubWindow* sub = w->SubWindow();
  // The pointer is cleared before the window goes, so nothing later in the test can reach the
  // deleted object through it.
  w = nullptr;
  delete sub;
  EXPECT_TRUE(form->TabbedWindows().empty());
  // The action outlives the window it was made for, so triggering it has to notice that the window
  // is gone instead of using it.
  stale->trigger();
  EXPECT_EQ(form->MdiArea->activeSubWindow(), nullptr);
}

TEST_F(TabbedMainWindow, AClickIntoAnotherProjectsTextWindowMakesItAndItsProjectActive) {
  auto* second = new CCircuitProject;
  second->SetTitle("Second");
  app().GetWorkspace()->AddProject(second, false);
  TTabCircuitsForm* other = form->NewTabbedWindow();
  other->SetCaption("Second");
  CTextDoc* text = Text(second, other, "Notes");
  // The first window is the one in use again.
  app().m_activeProjectForm = w;
  // Both the window in use and the active project are set back, so that the click alone has to
  // switch the two of them.
  app().GetWorkspace()->SetActiveProject(project, false);
  ASSERT_EQ(w->m_activeForm, circuit->GetForm());

  auto* textForm = dynamic_cast<zantrax::TTextForm*>(text->GetForm());
  // A text edit takes its mouse input through its viewport, so the click goes there and not to the
  // edit itself.
  QTest::mouseClick(textForm->RichEdit->viewport(), Qt::LeftButton);
  EXPECT_EQ(other->m_activeForm, text->GetForm());
  EXPECT_EQ(app().m_activeProjectForm, other);
  EXPECT_EQ(app().GetWorkspace()->GetActiveProject(), second);
  EXPECT_EQ(app().m_activeDoc, text);
  EXPECT_EQ(form->MergedMenu(), form->KindMenu(zantrax::shell::MenuKind::Text));
}

// ---- Netlist and text windows.

class NetlistWindow : public TabbedMainWindow {
 protected:
  // The base set-up comes first because it finds the window the tab is made in. The document is
  // linked with its form both ways but belongs to no project.
  void SetUp() override {
    TabbedMainWindow::SetUp();
    doc = new zantrax::PlainNetlistDoc;
    doc->SetTitle("Netlist");
    netlist = w->NewNetlistTab(w->PageControlTC, "Netlist");
    netlist->m_document = doc;
    doc->SetForm(netlist);
  }
  zantrax::PlainNetlistDoc* doc = nullptr;
  zantrax::TNetlistForm* netlist = nullptr;
};

// Returns what the command writes to standard output, read in blocks until fread gives nothing
// more. The result is empty if the command could not be started, the exit status is not looked at,
// and error output is included only if the command redirects it.
std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

TEST_F(NetlistWindow, SaveAsAsksForACirFileAndTheSavedDeckRunsOnNgspice) {
  // The first line of a deck is its title. The divider gives 10 V * 3k / (1k + 3k) = 7.5 V at node
  // out, the value looked for below.
  netlist->SetNetlistText("divider\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 3k\n.op\n.end");
  ScriptedDialogs dialogs;
  const std::string path = (TestDir() / "divider.cir").string();
  std::filesystem::remove(path);
  dialogs.answers = {path};
  ASSERT_TRUE(netlist->SaveNetlist(true));
  ASSERT_EQ(dialogs.calls.size(), 1u);
  const auto& request = dialogs.calls[0].request;
  EXPECT_EQ(request.title, "Save As Netlist");
  EXPECT_EQ(request.fileName, "*.cir");
  EXPECT_EQ(request.defaultExtension, "cir");
  EXPECT_EQ(zantrax::shell::QtFilter(request.filter), "Netlist (*.cir);;All Files (*.*)");
  const std::string saved = ReadWhole(path);
  // Each line is written with a carriage return and line feed, and the last one gets them too
  // although the text did not end in a line break.
  EXPECT_EQ(saved, "divider\r\nV1 in 0 DC 10\r\nR1 in out 1k\r\nR2 out 0 3k\r\n.op\r\n.end\r\n");
  EXPECT_TRUE(Messages().messages.empty());

  // Needs ngspice on the search path. Batch mode makes it end by itself, the quotes keep a path
  // with spaces whole, and error output is joined in so that a failure shows in the test's
  // message.
  const std::string out = RunCommand("ngspice -b '" + path + "' 2>&1");
  ASSERT_NE(out.find("Node"), std::string::npos) << out;
  std::istringstream lines(out);
  std::string line;
  // A value the divider cannot give, so a missing result line fails the comparison.
  double vout = -1;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string name;
    double value = 0;
    // Only a line whose first word is "out" and whose second reads as a number counts; headings
    // and other nodes are passed over.
    if (words >> name >> value && name == "out") vout = value;
  }
  EXPECT_NEAR(vout, 7.5, 1e-9) << out;

  // An existing file is replaced only on Yes.
  netlist->SetNetlistText("changed");
  dialogs.answers = {path};
  Messages().Script({platform::Answer::No});
  // The flag picks the dialog's title, "Save As Netlist" for true and "Save Netlist" for false.
  // The dialog comes either way, and No to replacing the file makes the save report false.
  EXPECT_FALSE(netlist->SaveNetlist(false));
  EXPECT_EQ(dialogs.calls.back().request.title, "Save Netlist");
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "This file already exists.  Continue with save?");
  EXPECT_EQ(Messages().Last().caption, "Warning");
  EXPECT_EQ(ReadWhole(path), saved);
}

TEST_F(NetlistWindow, AChangedNetlistAsksAndYesWithTheSaveCancelledKeepsItOpenAndChanged) {
  // Without this flag a changed window would close with no question, as the log window's test
  // shows.
  netlist->m_askOnClose = true;
  netlist->SetNetlistText("deck");
  EXPECT_FALSE(netlist->m_modified);  // the program's own text is no change
  EXPECT_TRUE(netlist->FormCloseQuery());
  // Typed keys go through the editor's own input, which marks the text as changed, unlike
  // SetNetlistText.
  QTest::keyClicks(netlist->RichEdit, "x");
  ASSERT_TRUE(netlist->m_modified);
  ScriptedDialogs dialogs;  // the save dialog is cancelled
  Messages().Script({platform::Answer::Yes});
  // False means stay open. Yes alone is not enough: the save behind it was cancelled, so the text
  // and its changed mark must both survive.
  EXPECT_FALSE(netlist->FormCloseQuery());
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Netlist document has been modified.  Save Changes?");
  EXPECT_EQ(dialogs.calls.size(), 1u);
  EXPECT_TRUE(netlist->m_modified);
  EXPECT_NE(netlist->GetNetlistText().find('x'), std::string::npos);
  // Cancel keeps it too; No lets it close unsaved.
  Messages().Script({platform::Answer::Cancel});
  EXPECT_FALSE(netlist->FormCloseQuery());
  EXPECT_TRUE(netlist->m_modified);
  Messages().Script({platform::Answer::No});
  EXPECT_TRUE(netlist->FormCloseQuery());
  // No gives the changes up and clears the mark as well, so the window no longer counts as
  // changed.
  EXPECT_FALSE(netlist->m_modified);
}

TEST_F(NetlistWindow, ShowingItEmptyShowsTheDocumentsNetlistText) {
  netlist->SetNetlistText("");
  doc->m_netlistText = "* deck\r\nR1 1 0 1k";
  // The document's text is taken over only because the window is empty. Once it holds text of its
  // own, as "mine" below, showing it again must not overwrite that.
  netlist->FormShow();
  EXPECT_EQ(netlist->GetNetlistText(), "* deck\r\nR1 1 0 1k");
  netlist->SetNetlistText("mine");
  netlist->hide();
  netlist->show();
  EXPECT_EQ(netlist->GetNetlistText(), "mine");
}

TEST_F(TabbedMainWindow, AChangedLogWindowClosesWithoutAQuestion) {
  zantrax::TextForm* log = project->CreateLogWindow(false);
  ASSERT_NE(log, nullptr);
  // Within this test, form is the log's text window and hides the fixture's main window of the
  // same name.
  auto* form = dynamic_cast<zantrax::TTextForm*>(log);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(w->PageControlTC->tabText(2), "Log Window");
  EXPECT_EQ(w->PageControlTC->currentIndex(), 1);  // behind Circuit
  // An empty editor holds one empty line, not zero lines.
  EXPECT_TRUE(form->Editor().Lines() == std::vector<std::string>{""});
  QTest::keyClicks(form->RichEdit, "typed");
  EXPECT_TRUE(form->m_modified);
  // The window is marked as changed and may still close, because the question depends on
  // m_askOnClose as well as on the change.
  EXPECT_TRUE(form->FormCloseQuery());
  EXPECT_TRUE(Messages().messages.empty());
  // A text window the user opened asks.
  form->m_askOnClose = true;
  Messages().Script({platform::Answer::Cancel});
  EXPECT_FALSE(form->FormCloseQuery());
  EXPECT_EQ(Messages().Last().text, "Text document has been modified.  Save Changes?");
}

TEST_F(TabbedMainWindow, YesToTheTextWindowsQuestionSavesItsTextAndLetsItClose) {
  CTextDoc* text = Text(project, w, "Notes");
  auto* form = dynamic_cast<zantrax::TTextForm*>(text->GetForm());
  form->m_askOnClose = true;
  form->SetText("first line\nsecond line");
  // The text set by the program is no change, so a typed key is needed before the window has
  // anything to ask about.
  QTest::keyClicks(form->RichEdit, "!");
  ASSERT_TRUE(form->m_modified);
  ScriptedDialogs dialogs;
  const std::string path = (TestDir() / "notes.txt").string();
  std::filesystem::remove(path);
  dialogs.answers = {path};
  Messages().Script({platform::Answer::Yes});
  EXPECT_TRUE(form->FormCloseQuery());
  // With a file name given, the save succeeds, so the mark is cleared and the close is allowed.
  // Compare the netlist test, where the same Yes without a file name keeps the window open.
  EXPECT_FALSE(form->m_modified);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].request.title, "Save Text File");
  EXPECT_EQ(zantrax::shell::QtFilter(dialogs.calls[0].request.filter), "Text (*.txt)");
  EXPECT_EQ(dialogs.calls[0].request.defaultExtension, "txt");
  const std::string saved = ReadWhole(path);
  // The checks do not fix where the caret was when the "!" was typed; they ask only that it was
  // saved and that the last line ends in a line break.
  EXPECT_NE(saved.find("second line\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find('!'), std::string::npos) << saved;
}

TEST_F(TabbedMainWindow, AnActiveDocumentThatWasDeletedIsNotDeactivatedLater) {
  auto* second = new CCircuitProject;
  second->SetTitle("Second");
  app().GetWorkspace()->AddProject(second, false);
  CTextDoc* text = Text(second, w, "Notes");
  // The precondition of the test: the circuit has to be the active document when it is deleted, or
  // there would be no stale pointer to guard against.
  ASSERT_EQ(app().m_activeDoc, circuit);
  // The schematic goes while it is the active document; its form stays in its tab.
  zantrax::DeleteElement(circuit);
  // The switch must replace the active document without calling into the old one. From the
  // deletion on, the fixture's circuit pointer must not be used either.
  w->ChangeActiveForm(nullptr, text->GetForm());
  EXPECT_EQ(app().m_activeDoc, text);
  EXPECT_EQ(w->m_activeForm, text->GetForm());
}

}  // namespace
}  // namespace zxtest
