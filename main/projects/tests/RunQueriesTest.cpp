/*
 * Checks the questions a project answers about itself: whether it has unsaved changes, needs an
 * auto-save or belongs to the running session. The answers combine the project's own flags with
 * those of its schematics, asked through the scripted controls, and with the application's live
 * project and simulating flag.
 */
#include "ProjectFixture.h"

namespace zxtest {
namespace {

class RunQueriesTest : public ProjectWorld {};

TEST_F(RunQueriesTest, UnsavedChangesAreTheProjectsOrTheFirstModifiedSchematics) {
  CCircuitProject* p = NewProject("P");
  CCktDoc* first = AddShownSchematic(*p, "First");
  CCktDoc* second = AddShownSchematic(*p, "Second");
  EXPECT_FALSE(p->HasUnsavedChanges());
  // The first schematic still answers unmodified, so the search has to go on to the second.
  ControlOf(*second).Answer(Id("IsModified"), Variant(std::int16_t{1}));
  EXPECT_TRUE(p->HasUnsavedChanges());
  // Each schematic is selected in its control before it is asked.
  ASSERT_FALSE(ControlOf(*first).CallsOf(Id("SelectCircuit")).empty());
  EXPECT_EQ(ControlOf(*first).CallsOf(Id("SelectCircuit")).back().args.at(0).text(), "First");
  ControlOf(*second).Answer(Id("IsModified"), Variant(std::int16_t{0}));
  p->m_modified = true;
  // With the calls cleared, an empty IsModified list proves that the project's own flag settles
  // the answer before any schematic is asked.
  ControlOf(*first).ClearCalls();
  EXPECT_TRUE(p->HasUnsavedChanges());
  EXPECT_TRUE(ControlOf(*first).CallsOf(Id("IsModified")).empty());
}

TEST_F(RunQueriesTest, AutoSaveFollowsTheProjectsAndTheSchematicsChangeMarks) {
  CCircuitProject* p = NewProject("P");
  CCktDoc* doc = AddShownSchematic(*p, "S");
  EXPECT_FALSE(p->NeedsAutoSave());
  doc->m_changedMark = true;
  EXPECT_TRUE(p->NeedsAutoSave());
  doc->m_changedMark = false;
  p->m_changed = true;
  EXPECT_TRUE(p->NeedsAutoSave());
}

TEST_F(RunQueriesTest, OnlyTheLiveSessionsProjectIsInTheActiveSession) {
  CCircuitProject* p = NewProject("P");
  CCircuitProject* other = NewProject("Q");
  EXPECT_FALSE(p->IsInActiveSession());
  app->liveProject = p;
  // Both conditions are needed: the live project has to be this one, and the simulating flag has
  // to be on.
  app->simulating = true;
  EXPECT_TRUE(p->IsInActiveSession());
  EXPECT_FALSE(other->IsInActiveSession());
  // A run that has ended leaves its session with the simulating flag off: the project may be
  // edited and saved again.
  app->simulating = false;
  EXPECT_FALSE(p->IsInActiveSession());
  app->liveProject = nullptr;
  EXPECT_EQ(p->GetRunState(), 3);
  p->SetRunState(1);
  EXPECT_EQ(p->GetRunState(), 1);
}

}  // namespace
}  // namespace zxtest
