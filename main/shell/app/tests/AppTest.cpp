/*
 * Tests the application object on its own: its start values, the globals it publishes, project
 * lookup by title, and plot colours with their saving. Each test that needs an application builds
 * one through MakeApp after the fixture has set up its registrations and settings path.
 * Construction sets the global application pointers and destruction clears them, so a test holds
 * one application at a time.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "appClass.h"
#include "platform/TestSupport.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

using zantrax::CCircuitProject;
using zantrax::CCktDoc;
using zantrax::shell::TApp;

class AppObject : public ShellWorld {
 protected:
  std::unique_ptr<TApp> MakeApp() {
    return std::make_unique<TApp>(registrations.Definer(), settingsPath);
  }
};

TEST_F(AppObject, NewApplicationHoldsItsConstructorOptions) {
  auto app = MakeApp();
  EXPECT_EQ(zantrax::shell::App, app.get());
  EXPECT_DOUBLE_EQ(app->m_stepCeiling, 0.001);
  EXPECT_DOUBLE_EQ(app->m_updateInterval, 0.5);
  EXPECT_TRUE(app->m_generateWideData);
  EXPECT_FALSE(app->m_generateDeepData);
  EXPECT_TRUE(app->m_generateCurrents);
  EXPECT_EQ(app->m_titleBoxName, "Title Box");
  EXPECT_FALSE(app->m_networkAnalysis.inProgress) << "no network analysis under way";
  EXPECT_FALSE(app->IsNetworkAnalyzerRun());
  // Asserted, not expected: the next line dereferences the workspace.
  ASSERT_NE(app->GetWorkspace(), nullptr);
  EXPECT_EQ(app->GetWorkspace()->GetProjectCount(), 0);
  // Destroying the application must null the global, or it would dangle into the next test.
  app.reset();
  EXPECT_EQ(zantrax::shell::App, nullptr);
}

TEST_F(AppObject, WithoutTabbedWindowNoActiveFormOrDocument) {
  auto app = MakeApp();
  EXPECT_EQ(app->GetActiveForm(), nullptr);
  EXPECT_EQ(app->GetActiveSchematicForm(), nullptr);
  EXPECT_EQ(app->GetActiveCktDoc(), nullptr);
}

TEST_F(AppObject, FindProjectByTitleSkipsProjectsWithoutSchematic) {
  auto app = MakeApp();
  auto* bare = new CCircuitProject;
  bare->SetTitle("Amp");
  app->GetWorkspace()->AddProject(bare, true);
  EXPECT_EQ(app->FindProjectByTitle("Amp"), nullptr);

  // The bare project stays in the workspace, and its title also equals "amp" when case is ignored.
  // The lookup must pass over it, though it was added first, and return this one.
  auto* withSchematic = new CCircuitProject;
  withSchematic->SetTitle("AMP");
  auto* doc = new CCktDoc;
  doc->SetTitle("Sheet");
  withSchematic->AddSchematic(doc);
  app->GetWorkspace()->AddProject(withSchematic, true);
  EXPECT_EQ(app->FindProjectByTitle("amp"), withSchematic);
  EXPECT_EQ(app->FindProjectByTitle("Filter"), nullptr);
}

TEST_F(AppObject, DefaultPlotColours) {
  struct Case {
    int index;
    std::uint32_t colour;
  };
  // Indexes 0 to 15 have defaults; 16 and -1, just outside either end, give 0.
  for (Case c : {Case{0, 0x00FFFF}, Case{1, 0x0000FF}, Case{11, 0xF0CAA6}, Case{15, 0xFFFFFF},
                 Case{16, 0}, Case{-1, 0}})
    EXPECT_EQ(TApp::GetDefaultPlotColor(c.index), c.colour) << c.index;
}

TEST_F(AppObject, ResetBlackPlotColorsLeavesNoBlackAndKeepsChosenColours) {
  auto app = MakeApp();
  // Black (0) marks a slot to be filled with a default. Slot 3 is no longer 0, so it must survive
  // the reset, while slot 15 ends as 0xFFFFFF, its default.
  app->m_plotColors[3] = 0x123456;
  app->ResetBlackPlotColors();
  for (std::size_t i = 0; i < 16; ++i) EXPECT_NE(app->m_plotColors[i], 0u) << i;
  EXPECT_EQ(app->m_plotColors[3], 0x123456u);
  EXPECT_EQ(app->m_plotColors[15], 0xFFFFFFu);
}

TEST_F(AppObject, SavedPlotColoursReadBackFromTheSettingsFile) {
  auto app = MakeApp();
  app->ResetBlackPlotColors();
  app->m_plotColors[0] = 0x010203;
  app->SavePlotColors();
  // A second Settings object on the same path shows that the values reached the file, not just the
  // application's memory.
  platform::Settings reread(settingsPath);
  const std::string section = "Software\\Tarnwick Software\\Zantrax5\\Settings\\Graph Plot Colors";
  // Keys count from one: slot 0 is saved as Color1 and slot 15 as Color16.
  EXPECT_EQ(reread.GetInt(section, "Color1"), 0x010203);
  EXPECT_EQ(reread.GetInt(section, "Color16"), 0xFFFFFF);
}

TEST_F(AppObject, ServicesAreInstalledForProjectsAndResults) {
  auto app = MakeApp();
  EXPECT_EQ(zantrax::App(), app.get());
  EXPECT_TRUE(app->HasWorkspace());
  auto* p = new CCircuitProject;
  app->GetWorkspace()->AddProject(p, true);
  app->GetWorkspace()->SetActiveProject(p, false);
  EXPECT_EQ(app->GetProjectCount(), 1);
  EXPECT_EQ(app->GetActiveProject(), static_cast<zantrax::CResultProject*>(p));
  // One project is present, so index 1 is just past the end and must give null.
  EXPECT_EQ(app->GetProject(1), nullptr);
  EXPECT_EQ(app->GetSelectionThickness(), 0);
  app.reset();
  EXPECT_EQ(zantrax::App(), nullptr);
}

}  // namespace
}  // namespace zxtest
