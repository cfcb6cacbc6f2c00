// Auto-save records and recovery on the program's own main window with a real settings file:
// records name their side files exactly, only side files are offered, and a restored project
// keeps the side file it came from until it has its own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "RealControlFixture.h"
#include "Schematic_Graph.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;

const std::string kSection = "Software\\Tarnwick Software\\Zantrax5\\Autosave";

class Recovery : public RealProgram {
 protected:
  std::filesystem::path Folder(const std::string& name) {
    const std::filesystem::path dir = TestDir() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
  }
  std::vector<std::string> Records() { return platform::Settings(settingsPath).Keys(kSection); }
  int questions = 0;
  bool Recover() {
    return app().RecoverAutosavedProjects(
        [this](const std::string&) {
          ++questions;
          return true;
        },
        [this](const std::string& text) { return app().OpenProjectText(text, ""); });
  }
};

TEST_F(Recovery, ASideFileWithEqualsAndCapitalsIsRecordedFoundAndRemovedByItsExactPath) {
  const std::filesystem::path dir = Folder("Rec=Upper");
  const std::string side = (dir / "Amp=1.cp~").string(), twin = (dir / "amp=1.cp~").string();
  app().RegisterAutosaveFile(side);
  app().RegisterAutosaveFile(twin);
  const std::vector<std::string> records = Records();
  ASSERT_EQ(records.size(), 2u);
  for (const std::string& r : records) EXPECT_EQ(r.find('='), std::string::npos) << r;
  app().UnregisterAutosaveFile(side);
  ASSERT_EQ(Records().size(), 1u);
  // The one left is the lower-case twin, found again by its own path.
  app().UnregisterAutosaveFile(twin);
  EXPECT_TRUE(Records().empty());
}

TEST_F(Recovery, ARecordOfAnotherFileIsDroppedWithoutAQuestionAndItsFileStays) {
  const std::filesystem::path dir = Folder("rec_other");
  const std::string notes = (dir / "notes.txt").string();
  std::ofstream(notes) << "mine";
  app().RegisterAutosaveFile(notes);
  EXPECT_FALSE(Recover());
  EXPECT_EQ(questions, 0);
  EXPECT_TRUE(std::filesystem::exists(notes));
  EXPECT_TRUE(Records().empty());
}

TEST_F(Recovery, ARestoredProjectKeepsItsSideFileUntilItsFirstAutoSave) {
  const std::filesystem::path dir = Folder("Rec=State");
  setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
  std::filesystem::create_directories(dir / "state");
  const std::string text = ReadWhole(DataPath("rc_lowpass.cpr"));
  const std::string side = (dir / "Saved=Run.cp~").string();
  std::ofstream(side, std::ios::binary) << text;
  app().RegisterAutosaveFile(side);
  ASSERT_TRUE(Recover());
  EXPECT_EQ(questions, 1);
  zantrax::CCircuitProject* restored = workspace().GetActiveProject();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(std::string(restored->GetPathName()), "");
  EXPECT_EQ(std::string(restored->GetFileName()), "");
  ASSERT_EQ(restored->m_schematics.Count(), 1);
  EXPECT_FALSE(restored->m_schematics.Get(0)->IsEmpty());
  // In a window of its own, its circuit as it was auto-saved.
  int ownWindows = 0;
  for (zantrax::TTabCircuitsForm* w : form->TabbedWindows())
    ownWindows += w->GetProject() == restored;
  EXPECT_EQ(ownWindows, 1);
  const std::string circuit = std::string(restored->m_schematics.Get(0)->m_embeddedText);
  ASSERT_FALSE(circuit.empty());
  EXPECT_NE(text.find(circuit), std::string::npos) << circuit.substr(0, 200);
  // A second crash now still finds it.
  EXPECT_TRUE(std::filesystem::exists(side));
  EXPECT_EQ(Records().size(), 1u);

  restored->AutoSave();
  app().AutoSaveProjects();
  const std::string own(restored->m_autoSavePath);
  ASSERT_FALSE(own.empty());
  EXPECT_NE(own, side);
  EXPECT_TRUE(std::filesystem::exists(own));
  EXPECT_FALSE(std::filesystem::exists(side));
  ASSERT_EQ(Records().size(), 1u);
  unsetenv("XDG_STATE_HOME");
}

}  // namespace
}  // namespace zxtest
