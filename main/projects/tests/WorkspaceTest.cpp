/*
 * Exercises the workspace that the ProjectWorld fixture sets up, from naming and lookup to the
 * tree, the tabs and destruction. Tests fill it through NewProject and AddShownSchematic, then
 * check the answers of the workspace and the state left in the application fakes, such as
 * app->tree and app->tabbed. The order of creation matters: a new project becomes the active one,
 * and sheets[0] is the first schematic shown.
 */
#include "ProjectFixture.h"

namespace zxtest {
namespace {

class WorkspaceTest : public ProjectWorld {};

TEST_F(WorkspaceTest, NewWorkspaceIsTitledAndEmpty) {
  EXPECT_EQ(workspace->GetTitle(), "Workspace");
  EXPECT_TRUE(workspace->IsWorkspace());
  EXPECT_EQ(workspace->GetProjectCount(), 0);
  EXPECT_EQ(workspace->GetActiveProject(), nullptr);
  workspace->SaveAs();  // does nothing
  workspace->CloseAllProjects();
  EXPECT_EQ(workspace->GetProjectCount(), 0);
}

TEST_F(WorkspaceTest, UniqueTitlesAppendACounterFromOneToTheUnchangedBase) {
  NewProject("Circuit");
  NewProject("Circuit_1");
  // Both "Circuit" and "Circuit_1" are taken, so the counter passes 1 and stops at 2.
  EXPECT_EQ(workspace->MakeNewProjectTitle("Circuit"), "Circuit_2");
  // Titles clash whatever their case, but the answer keeps the case that was asked for.
  EXPECT_EQ(workspace->MakeNewProjectTitle("circuit"), "circuit_2");
  EXPECT_EQ(workspace->MakeNewProjectTitle("Other"), "Other");

  CCircuitProject* p = workspace->FindProjectByTitle("Circuit");
  CString title = "Circuit";
  EXPECT_EQ(workspace->MakeUniqueProjectTitle(title, p), "Circuit");  // itself excluded
  CCircuitProject* q = NewProject("new");
  CString wanted = "Circuit";
  // The title is passed by reference: the caller's string is rewritten along with the project's
  // title.
  workspace->SetUniqueProjectTitle(wanted, q);
  EXPECT_EQ(wanted, "Circuit_2");
  EXPECT_EQ(q->GetTitle(), "Circuit_2");

  CCktDoc* amp = AddShownSchematic(*p, "Amp");
  EXPECT_EQ(workspace->MakeUniqueSchematicName("Amp", amp), "Amp");
  // This document joins no project, so it does not count as the holder of "Amp" and must be
  // deleted by the test.
  auto* other = new CCktDoc;
  EXPECT_EQ(workspace->MakeUniqueSchematicName("Amp", other), "Amp_1");
  EXPECT_EQ(workspace->MakeNewSchematicTitle("Amp"), "Amp_1");
  DeleteElement(other);

  auto* graph = new FakeGraphDoc;
  graph->SetTitle("Graph");
  p->AddGraphDoc(graph);
  EXPECT_EQ(workspace->MakeUniqueGraphName("Graph", graph), "Graph");
  // Null excludes nothing, so the graph's own title now counts as taken.
  EXPECT_EQ(workspace->MakeUniqueGraphName("Graph", nullptr), "Graph_1");
  EXPECT_EQ(workspace->MakeUniqueNetlistName("Netlist"), "Netlist");
}

TEST_F(WorkspaceTest, ProjectsAndSchematicsAreFoundWithTheirFileExtensions) {
  CCircuitProject* amp = NewProject("Amp.zxp");
  EXPECT_EQ(workspace->FindProjectByTitle("Amp"), amp);
  EXPECT_EQ(workspace->FindProjectByTitle("amp.zxp"), amp);
  EXPECT_EQ(workspace->FindProjectByTitleExcept("Amp", amp), nullptr);
  EXPECT_EQ(workspace->FindProjectByTitle("Bias"), nullptr);

  CCircuitProject* empty = NewProject("Empty");
  CCktDoc* doc = AddShownSchematic(*amp, "Amp.scm");
  EXPECT_EQ(workspace->FindSchematicByTitleOrFile("Amp"), doc);
  EXPECT_EQ(workspace->FindSchematicByTitleOrFile(""), doc);  // the first that has one
  EXPECT_EQ(workspace->FindSchematicExcept("", doc), nullptr);
  EXPECT_EQ(workspace->FindSchematicExcept("amp.SCM", nullptr), doc);
  // Unlike titles, paths must match in case, and an empty path finds nothing where an empty title
  // finds the first schematic.
  doc->SetPathName("/w/Amp.scm");
  EXPECT_EQ(workspace->FindSchematicByPath("/w/Amp.scm"), doc);
  EXPECT_EQ(workspace->FindSchematicByPath("/w/amp.scm"), nullptr);  // another file on Linux
  EXPECT_EQ(workspace->FindSchematicByPath(""), nullptr);
  (void)empty;
}

TEST_F(WorkspaceTest, ActiveProjectFollowsAddAndRemoveAndFallsBackToTheCurrentTab) {
  CCircuitProject* a = NewProject("A");
  CCircuitProject* b = NewProject("B");
  EXPECT_EQ(workspace->GetActiveProject(), b);
  // A is already listed: adding it again makes it active without a second entry, so the count
  // stays 2.
  workspace->AddProject(a, true);
  EXPECT_EQ(workspace->GetProjectCount(), 2);
  EXPECT_EQ(workspace->GetActiveProject(), a);
  AddShownSchematic(*b, "Sb");
  // Removal clears the active project instead of choosing B, and leaves A alive for the test to
  // delete.
  workspace->RemoveProject(a);
  EXPECT_EQ(workspace->m_activeProject, nullptr);
  EXPECT_EQ(workspace->GetActiveProject(), nullptr);  // no current tab
  // A has no schematic, so the first sheet is Sb, and the fallback leads from it to B.
  app->tabbed->currentSheet = app->tabbed->sheets[0]->sheet.get();
  EXPECT_EQ(workspace->GetActiveProject(), b);
  DeleteElement(a);
}

TEST_F(WorkspaceTest, TreeShowsProjectsSchematicsAndGraphsWithTheirImagesAndStates) {
  app->tree = std::make_unique<FakeTree>();
  CCircuitProject* p = NewProject("Proj");
  AddShownSchematic(*p, "S1");
  AddShownSchematic(*p, "S2");
  auto* g = new FakeGraphDoc;
  g->SetTitle("Graph");
  p->AddGraphDoc(g);
  CCircuitProject* q = NewProject("Other");
  workspace->SetActiveProject(p, false);
  workspace->RefreshTree();
  // Each row is text/image/state, indented by level. State 0 marks the active project, -1
  // everything else.
  EXPECT_EQ(app->tree->Dump(),
            (std::vector<std::string>{"Workspace/0/-1", "  Proj/1/0", "    S1/2/-1", "    S2/2/-1",
                                      "    Graphs/-/-1", "      Graph/3/-1", "  Other/1/-1"}));
  // No refresh follows: changing the active project must itself update the states of the existing
  // nodes.
  workspace->SetActiveProject(q, false);
  EXPECT_EQ(app->tree->Dump()[1], "  Proj/1/-1");
  EXPECT_EQ(app->tree->Dump()[6], "  Other/1/0");

  // A project added with its tree nodes: one node for its schematics.
  app->tree->Clear();
  // Built by hand so that both schematics exist before AddProject makes the nodes.
  CCircuitProject* r = new CCircuitProject;
  r->SetTitle("R");
  AddShownSchematic(*r, "Ra");
  AddShownSchematic(*r, "Rb");
  workspace->AddProject(r, false);
  // The single schematic node bears the project's title, not "Ra" or "Rb". Earlier projects stay
  // absent because adding does not rebuild the cleared tree.
  EXPECT_EQ(app->tree->Dump(),
            (std::vector<std::string>{"Workspace/0/-1", "  R/1/0", "    R/2/-1"}));
}

TEST_F(WorkspaceTest, TreeOperationsDoNothingWithoutTheWorkspaceForm) {
  NewProject("P");
  workspace->RefreshTree();
  workspace->RefreshTreeStates();
  EXPECT_EQ(app->tree, nullptr);
}

TEST_F(WorkspaceTest, ShowingOthersShowsTheirGraphsAndSchematicTabs) {
  CCircuitProject* a = NewProject("A");
  CCircuitProject* b = NewProject("B");
  AddShownSchematic(*b, "Sb");
  auto* g = new FakeGraphDoc;
  b->AddGraphDoc(g);
  // A becomes active, yet with true the graph and tab of B must show.
  workspace->SetActiveProject(a, true);
  EXPECT_TRUE(g->m_shown);
  EXPECT_EQ(g->windowShows, 1);
  EXPECT_TRUE(app->tabbed->sheets[0]->visible);
}

TEST_F(WorkspaceTest, CountsTheSchematicFormsOfOtherDocuments) {
  CCircuitProject* a = NewProject("A");
  CCktDoc* s1 = AddShownSchematic(*a, "S1");
  AddShownSchematic(*NewProject("B"), "S2");
  auto* loose = new CCktDoc;
  a->AddSchematic(loose);  // no form
  // Leaving out S1's form leaves S2's; the loose document has no form and never counts.
  EXPECT_EQ(workspace->CountOtherSchematicForms(s1->GetForm()), 1);
  EXPECT_EQ(workspace->CountOtherSchematicForms(nullptr), 2);
}

TEST_F(WorkspaceTest, DestroyingTheWorkspaceClosesEveryProjectAndIsForgotten) {
  CCircuitProject* a = NewProject("A");
  AddShownSchematic(*a, "S");
  NewProject("B");
  delete workspace;
  // Delete leaves the fixture's pointer dangling, so it is cleared by hand; the application's own
  // pointer must be cleared by the destruction.
  workspace = nullptr;
  EXPECT_EQ(app->workspace, nullptr);
  EXPECT_TRUE(app->tabbed->sheets.empty());
  EXPECT_EQ(simIFs.size(), 2u);
}

}  // namespace
}  // namespace zxtest
