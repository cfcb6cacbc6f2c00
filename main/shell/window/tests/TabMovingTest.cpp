// Tabs dragged by their tab bars with QTest on the program's own start-up, hosting the real
// control: within a window and into another project's window.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include "MainFormUnit.h"
#include "RealControlFixture.h"
#include "Schematic_Graph.h"
#include "TSchematicForm.h"
#include "TextForms.h"
#include "platform/TestSupport.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/ProjectGraphDoc.h"

namespace zxtest {
namespace {

using zantrax::TPageControl;
using zantrax::TTabCircuitsForm;

// A graph document with nothing to draw, shown in a graph tab.
class BareGraph final : public zantrax::ProjectGraphDoc {};

// Presses on the tab, moves past the drag distance and lets go over the target pane.
void DragTab(TPageControl* from, int index, TPageControl* to) {
  QTabBar* bar = from->tabBar();
  const QPoint press = bar->tabRect(index).center();
  // The mouse events all go to the source bar, so the centre of the target pane is taken through
  // global coordinates into that bar's own system; the point may lie well outside the bar.
  const QPoint drop = bar->mapFromGlobal(to->mapToGlobal(to->rect().center()));
  QTest::mousePress(bar, Qt::LeftButton, {}, press);
  // This short move, 24 pixels in Manhattan length, starts the drag close to the tab before the
  // pointer jumps to the target.
  QTest::mouseMove(bar, press + QPoint(12, 12));
  QTest::mouseMove(bar, drop);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, drop);
  // Queued events get a turn here, so callers look at the panes after the drop has settled.
  QTest::qWait(20);
}

// Starts from the program's single tabbed window and its active project; the helpers add a second
// project's window or a graph tab for the tests to drag between.
class TabMoving : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without the
    // window that is indexed next.
    ASSERT_EQ(form->TabbedWindows().size(), 1u);
    w = form->TabbedWindows()[0];
    first = workspace().GetActiveProject();
  }
  // A second project "Bee" in a window of its own, the two windows side by side.
  TTabCircuitsForm* SecondWindow() {
    second = new zantrax::CCircuitProject;
    second->SetTitle("Bee");
    workspace().AddProject(second, false);
    TTabCircuitsForm* other = form->NewTabbedWindow();
    auto* doc = new zantrax::CCktDoc;
    other->AddSchematicTab(doc, "Bee");
    doc->SetTitle("Bee");
    second->AddSchematic(doc);
    other->UpdateBlankTab(other->PageControlTC, false);
    // The start-up window comes up maximised. Tiling puts both windows in view, so the drop point
    // DragTab works out lies over the other window's pane.
    form->MdiArea->tileSubWindows();
    QTest::qWait(20);
    return other;
  }
  // A graph tab of the first project in the pane.
  BareGraph* AddGraph(TPageControl* pane) {
    zantrax::PlainResultForm* graphForm = w->NewGraphTab(pane, 0, 0, 0);
    auto* graph = new BareGraph;
    graph->SetTitle("graph");
    // Form and graph are tied both ways and the project lists the graph, because the drag is
    // judged by the graph's window, its parent and the project's list.
    graphForm->m_document = graph;
    graph->SetForm(graphForm);
    first->AddGraphDoc(graph);
    return graph;
  }

  // The start-up window. It can be destroyed during a test when its project goes, after which this
  // pointer must not be used.
  TTabCircuitsForm* w = nullptr;
  zantrax::CCircuitProject* first = nullptr;
  // Stays null until SecondWindow() is called.
  zantrax::CCircuitProject* second = nullptr;
};

TEST_F(TabMoving, ASchematicDraggedToAnotherPaneShowsTheSameDocument) {
  // The two-over-two layout brings the bottom-left pane into view, which gives the drag a place to
  // land.
  w->TwoOverTwo1Click();
  QTest::qWait(20);
  zantrax::CCktDoc* doc = first->m_schematics.Get(0);
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(doc->GetSchematicForm());
  ASSERT_NE(schematic, nullptr);
  // The control's address and its circuit text are noted before the drag. An equal address
  // afterwards shows that the same control went along, not a new one loaded with the same circuit.
  platform::automation::Control* control = schematic->m_ctl.control();
  doc->SetPathName("/tmp/Circuit.scm");
  const std::string text(doc->Ctl()->GetEdifText());

  // Index 0 is the blank tab, so "Circuit" is tab 1. After the drag the top-centre pane is down to
  // its blank tab, count 1, and the bottom-left pane holds its blank tab and the schematic, count
  // 2.
  DragTab(w->PageControlTC, 1, w->PageControlBL);
  ASSERT_EQ(w->PageControlBL->count(), 2);
  EXPECT_EQ(w->PageControlBL->tabText(1), "Circuit");
  EXPECT_EQ(w->PageControlTC->count(), 1);
  EXPECT_EQ(w->FindSchematicForm(w->PageControlBL->Sheet(1)), schematic);
  EXPECT_EQ(schematic->Document(), doc);
  EXPECT_EQ(std::string(doc->GetTitle()), "Circuit");
  EXPECT_EQ(std::string(doc->GetFileName()), "Circuit.scm");
  EXPECT_EQ(std::string(doc->GetPathName()), "/tmp/Circuit.scm");
  EXPECT_EQ(doc->GetProject(), first);
  EXPECT_EQ(schematic->m_ctl.control(), control);
  EXPECT_EQ(std::string(doc->Ctl()->GetEdifText()), text);
  EXPECT_EQ(doc->GetPageControl(), static_cast<zantrax::CWindow*>(w->PageControlBL));
  EXPECT_EQ(w->m_activeForm, static_cast<zantrax::CWindow*>(schematic));
  EXPECT_TRUE(schematic->ControlWidget()->isVisible());
}

TEST_F(TabMoving, AGraphDraggedIntoAnotherProjectsWindowJoinsThatProject) {
  BareGraph* graph = AddGraph(w->PageControlTC);
  TTabCircuitsForm* other = SecondWindow();
  // A QPointer turns null when its widget is destroyed, so the closing of the window can be
  // checked without touching a dangling w.
  QPointer<TTabCircuitsForm> oldWindow(w);
  const int graphTab = w->PageControlTC->indexOf(dynamic_cast<QWidget*>(graph->GetTabSheet()));
  // indexOf gives -1 for a sheet that is not in the pane, and 0 is the blank tab, so one
  // comparison rules out both.
  ASSERT_GT(graphTab, 0);

  DragTab(w->PageControlTC, graphTab, other->PageControlTC);
  EXPECT_EQ(graph->GetProjectForm(), static_cast<zantrax::CWindow*>(other));
  EXPECT_EQ(graph->GetParent(), second);
  bool listed = false;
  for (zantrax::ProjectGraphDoc* g : second->m_graphDocs) listed = listed || g == graph;
  EXPECT_TRUE(listed);
  // The first project had only its empty start-up schematic left: it went with its window.
  QTest::qWait(20);
  EXPECT_TRUE(oldWindow.isNull());
  EXPECT_EQ(workspace().GetProjectCount(), 1);
  EXPECT_EQ(workspace().GetProject(0), second);
  EXPECT_EQ(form->MdiArea->subWindowList().size(), 1);
}

TEST_F(TabMoving, ANetlistTabDraggedThereLeavesItsDocumentInItsProject) {
  auto* netlistDoc = new zantrax::PlainNetlistDoc;
  netlistDoc->SetTitle("Netlist");
  zantrax::TNetlistForm* netlist = w->NewNetlistTab(w->PageControlTC, "Netlist");
  netlist->m_document = netlistDoc;
  netlistDoc->SetForm(netlist);
  first->SetNetlistDoc(netlistDoc);
  TTabCircuitsForm* other = SecondWindow();
  const int tab = w->PageControlTC->indexOf(dynamic_cast<QWidget*>(netlistDoc->GetTabSheet()));
  ASSERT_GT(tab, 0);

  DragTab(w->PageControlTC, tab, other->PageControlTC);
  // Unlike a graph, the netlist changes only the window that shows it: the first project still
  // holds the document, the second has none, and both projects stay open.
  EXPECT_EQ(netlistDoc->GetProjectForm(), static_cast<zantrax::CWindow*>(other));
  EXPECT_EQ(first->GetNetlistDocument(), netlistDoc);
  EXPECT_EQ(second->GetNetlistDocument(), nullptr);
  EXPECT_EQ(workspace().GetProjectCount(), 2);
  // The project lets go of the document before the fixture is torn down.
  first->SetNetlistDoc(nullptr);
}

TEST_F(TabMoving, AGraphOpenedBesideTheOnlySchematicEndsBelowAtTheDisplayTick) {
  app().m_graphsBelowSchematics = true;
  auto* graph = new BareGraph;
  graph->SetTitle("graph");
  zantrax::PlainResultForm* graphForm = w->OpenGraphForm(first, 0, 0, 0, graph);
  ASSERT_NE(graphForm, nullptr);
  // Form and graph are tied by hand, as in AddGraph, before the tick moves the tab.
  graphForm->m_document = graph;
  graph->SetForm(graphForm);
  first->AddGraphDoc(graph);
  QTest::qWait(20);
  // Handling events for 20 ms does not carry out the move: it is still pending and the graph still
  // sits beside the schematic.
  EXPECT_TRUE(app().m_tabMovesPending);
  EXPECT_EQ(graph->GetPageControl(), static_cast<zantrax::CWindow*>(w->PageControlTC));

  // Called directly in place of waiting for the timer. This one tick moves the graph to the
  // bottom-centre pane, empties the list of moves and clears the flag, and "Circuit" is again the
  // current tab above.
  form->TimerDisplayResults();
  EXPECT_EQ(graph->GetPageControl(), static_cast<zantrax::CWindow*>(w->PageControlBC));
  EXPECT_FALSE(app().m_tabMovesPending);
  EXPECT_TRUE(app().m_tabMoves.empty());
  EXPECT_EQ(w->PageControlTC->tabText(w->PageControlTC->currentIndex()), "Circuit");
}

}  // namespace
}  // namespace zxtest
