#include <gtest/gtest.h>

#include "SimIfTestSupport.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"

namespace zantrax {
namespace {

using testing::HeldSimIF;

constexpr std::string_view kSection =
    "Software\\Tarnwick Software\\Zantrax5\\Settings\\Sim Options";

struct SettingsApp final : SimIfApp {
  explicit SettingsApp(std::string path) : settings(std::move(path)) {}
  const platform::Settings* ProgramSettings() const override { return &settings; }
  platform::Settings settings;
};

// A program that keeps its settings in a file of its own gives new projects the options stored
// there, not the user's registry's.
TEST(SimulatorOptionSettings, ANewProjectReadsTheProgramsOwnSettings) {
  platform::Settings registry = platform::Settings::Registry();
  ASSERT_TRUE(registry.SetString(kSection, "reltol", "1e-2"));
  SettingsApp app(platform::testing::TempDir() + "/program.ini");
  ASSERT_TRUE(app.settings.SetString(kSection, "reltol", "2e-5"));
  ASSERT_TRUE(app.settings.SetString(kSection, "itl1", "77"));
  ASSERT_TRUE(app.settings.SetBool(kSection, "Generate Deep Results", true));
  HeldSimIF simIF(nullptr, &app);
  simIF->ReadOptionSettings();
  EXPECT_EQ(simIF->GetOptionsLine(),
            ".OPTIONS  reltol = 2e-5  itl1 = 77  itl4 = 400  rshunt = 1T \r\n");
  EXPECT_EQ(simIF->EngineOutputs().generateDeepData, 1);
  // Without such settings the registry answers.
  HeldSimIF plain;
  plain->ReadOptionSettings();
  EXPECT_DOUBLE_EQ(plain->FindOption("reltol")->GetDouble(), 1e-2);
  registry.RemoveSection(kSection);
}

}  // namespace
}  // namespace zantrax
