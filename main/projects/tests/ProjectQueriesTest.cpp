/*
 * Checks the questions a project answers about its own contents, and its lookup of parameter
 * distributions by name. The fixture answers IsEmptyCkt from one flag read at call time, so a test
 * can turn an already open schematic from empty to drawn without touching its control.
 */
#include <gtest/gtest.h>

#include "ProjectFixture.h"
#include "zantrax/scenarios/ParameterDistribution.h"

namespace zxtest {
namespace {

class ProjectQueries : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    onControl = [this](ScriptedControl& c) {
      c.Answer(Id("IsEmptyCkt"), [this](const platform::automation::Args&) {
        return Variant(static_cast<std::int16_t>(emptyCircuit ? 1 : 0));
      });
    };
    project = NewProject("P");
  }
  bool emptyCircuit = true;
  CCircuitProject* project = nullptr;
};

TEST_F(ProjectQueries, AnOpenEmptySchematicAndALogWindowStillHoldOnlyEmptySchematics) {
  EXPECT_TRUE(project->IsEmpty());
  EXPECT_TRUE(project->HasNoOpenDocuments());
  CCktDoc* doc = AddShownSchematic(*project, "A");
  EXPECT_TRUE(project->HoldsOnlyEmptySchematics());
  EXPECT_FALSE(project->HasNoOpenDocuments());
  EXPECT_FALSE(project->IsEmpty());

  project->CreateLogWindow(false);
  ASSERT_NE(project->m_logDoc, nullptr);
  EXPECT_TRUE(project->HoldsOnlyEmptySchematics()) << "text documents do not count";

  emptyCircuit = false;
  EXPECT_FALSE(project->HoldsOnlyEmptySchematics());
  // The schematic is drawn by now, and leaving it out of the count makes the answer true again.
  EXPECT_TRUE(project->HoldsOnlyEmptySchematicsBesides(doc));
  doc->m_formOpen = false;
  EXPECT_TRUE(project->HoldsOnlyEmptySchematics()) << "a closed schematic does not count";
}

TEST_F(ProjectQueries, FindDistributionGivesTheFirstWhoseNameMatchesInAnyCase) {
  auto add = [this](std::string_view name) {
    auto* d = new TParameterDistribution;
    d->Retain();
    d->paramName = name;
    project->m_distributions.Add(d);
    return d;
  };
  add("R2");
  // Rload must find this second entry: R2 differs, and RLOAD matches too but was added later. Rloa
  // shows that a prefix is no match.
  TParameterDistribution* first = add("rload");
  add("RLOAD");
  EXPECT_EQ(project->FindDistribution("Rload"), first);
  EXPECT_EQ(project->FindDistribution("Rloa"), nullptr);
}

}  // namespace
}  // namespace zxtest
