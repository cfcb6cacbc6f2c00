// Files that are slightly wrong, opened and saved in the program as it starts for a user:
// truncated circuits and projects, a project naming a schematic that is gone, names and folders
// with odd and non-ASCII characters, a save into a folder that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OutsideCircuits.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "ScriptedDialogs.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::DataPath;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CCktDoc;

class OutsideFiles : public RealProgram {
 protected:
  fs::path Dir() {
    const fs::path dir =
        TestDir() /
        ("files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
  }
  static void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  // The reference names of the project's first schematic, as its control lists them.
  static std::vector<std::string> Parts(CCircuitProject& project) {
    std::vector<std::string> names;
    CCktDoc* doc = project.m_schematics.Count() ? project.m_schematics.Get(0) : nullptr;
    if (!doc || !doc->Ctl()) return names;
    doc->SelectCircuit();
    for (int i = 0; i < doc->Ctl()->GetPartsListCount(); ++i)
      names.emplace_back(doc->Ctl()->GetPartRefname(static_cast<std::int16_t>(i)));
    return names;
  }
  std::string Said() {
    std::string all;
    for (const std::string& m : Messages().Texts()) all += m + "\n";
    return all;
  }
};

// A circuit file cut short: the program says the file did not read instead of showing part of
// it as the circuit without a word, and leaves the file as it was.
TEST_F(OutsideFiles, ATruncatedCircuitFileSaysSoAndIsLeftAsItWas) {
  const fs::path dir = Dir();
  const std::string whole = ReadWhole(DataPath("divider.ckt"));
  for (std::size_t keep :
       {std::size_t{0}, std::size_t{20}, whole.size() / 3, whole.size() / 2, whole.size() - 1}) {
    SCOPED_TRACE(keep);
    const fs::path file = dir / ("cut_" + std::to_string(keep) + ".ckt");
    Write(file, whole.substr(0, keep));
    Messages().Clear();
    const bool opened = app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true);
    QApplication::processEvents();
    const std::string said = Said();
    EXPECT_EQ(ReadWhole(file), whole.substr(0, keep));
    // The first one opened takes the untouched start-up project's place.
    CCircuitProject* p = opened ? workspace().GetActiveProject() : nullptr;
    // Only a file that lost nothing but its closing parenthesis may open without a word.
    if (said.empty()) {
      ASSERT_NE(p, nullptr) << "neither opened nor said anything";
      EXPECT_EQ(Parts(*p).size(), 4u) << "opened part of the circuit without a word";
    }
    if (p) app().CloseProject(p, nullptr);
  }
}

// A project file cut short does not open as a project, says so, and the project open before it
// stays open and untouched.
TEST_F(OutsideFiles, ATruncatedProjectFileSaysSoAndTheOpenProjectStays) {
  const fs::path dir = Dir();
  const fs::path good = dir / "divider.cpr";
  fs::copy_file(DataPath("divider.cpr"), good);
  CCircuitProject* first = OpenProject(good);
  ASSERT_NE(first, nullptr);
  const std::vector<std::string> parts = Parts(*first);
  ASSERT_EQ(parts.size(), 4u);
  const std::string whole = ReadWhole(good);
  for (std::size_t keep :
       {std::size_t{0}, std::size_t{30}, whole.size() / 4, whole.size() / 2, whole.size() - 2}) {
    SCOPED_TRACE(keep);
    const fs::path file = dir / ("cut_" + std::to_string(keep) + ".cpr");
    Write(file, whole.substr(0, keep));
    Messages().Clear();
    const int projects = workspace().GetProjectCount();
    CCircuitProject* opened = OpenProject(file);
    QApplication::processEvents();
    EXPECT_FALSE(Said().empty()) << "said nothing";
    if (opened) {
      EXPECT_EQ(workspace().GetProjectCount(), projects + 1);
      app().CloseProject(opened, nullptr);
    } else {
      EXPECT_EQ(workspace().GetProjectCount(), projects);
    }
    ASSERT_EQ(ProjectAt(good), first);
    EXPECT_EQ(Parts(*first), parts);
  }
}

// A project naming a schematic file that is gone names the file it looked for.
TEST_F(OutsideFiles, AProjectWhoseSchematicFileIsGoneNamesTheFile) {
  const fs::path dir = Dir();
  const fs::path file = dir / "lost.cpr";
  const std::string gone = (dir / "gone" / "lost circuit.scm").string();
  std::string text = ReadWhole(DataPath("divider.cpr"));
  const std::size_t from = text.find("(schematic ");
  ASSERT_NE(from, std::string::npos);
  // The embedded circuit replaced by the path of a file that is not there.
  const std::size_t circuit = from + std::string("(schematic ").size();
  const std::size_t title = text.find("(prop title", text.find("(property gridspacing", circuit));
  ASSERT_NE(title, std::string::npos);
  text.replace(circuit, title - circuit, "(prop path \"" + gone + "\")");
  Write(file, text);
  Messages().Clear();
  OpenProject(file);
  QApplication::processEvents();
  EXPECT_NE(Said().find(gone), std::string::npos) << Said();
}

// Names with spaces, quotes, an ampersand and non-ASCII letters, in a folder named so too: the
// circuit opens, runs, and saved under such a name reads back the same.
TEST_F(OutsideFiles, OddAndNonAsciiNamesOpenRunAndSaveBack) {
  const fs::path dir = Dir() / "Schaltpl\xC3\xA4ne \xE2\x9C\x93 R&D";
  fs::create_directories(dir);
  const fs::path file = dir / "Teiler 'eins' #1 \xCE\xA9.ckt";
  fs::copy_file(DataPath("divider.ckt"), file);
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true)) << Said();
  CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(Parts(*project).size(), 4u) << Said();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  Messages().Clear();

  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetOpEnabled(true);
  form->RunBatchClick();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  Messages().Clear();
  zantrax::CSimulationResult* op = simIF->FindSimulationResult(0);
  ASSERT_NE(op, nullptr);
  zantrax::TQVSignal* v2 = op->FindSignal("v(2)");
  ASSERT_NE(v2, nullptr);
  EXPECT_NEAR(v2->GetReal(v2->GetLength() - 1), 2.5, 1e-4);

  CCktDoc* doc = project->m_schematics.Get(0);
  const fs::path saved = dir / "Gespeichert \xE2\x80\x94 \"so\".scm";
  ScriptedDialogs dialogs;
  dialogs.answers = {saved.string()};
  ASSERT_TRUE(doc->Save()) << Said();
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(std::string(doc->GetTitle()), "Gespeichert \xE2\x80\x94 \"so\"");
  const std::vector<std::string> parts = Parts(*project);
  app().CloseProject(project, nullptr);
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, saved.string(), {}, {}, {}, false, true)) << Said();
  CCircuitProject* again = workspace().GetActiveProject();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Parts(*again), parts);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
}

// A save into a folder that cannot be written says why, reports no success and leaves the
// circuit modified, so that nothing is lost.
TEST_F(OutsideFiles, ASaveIntoAFolderThatCannotBeWrittenSaysSoAndKeepsTheCircuitModified) {
  const fs::path dir = Dir();
  const fs::path file = dir / "divider.ckt";
  fs::copy_file(DataPath("divider.ckt"), file);
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true));
  CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  CCktDoc* doc = project->m_schematics.Get(0);
  doc->SelectCircuit();
  doc->Ctl()->SetModified(1);
  // A folder below a plain file: no one, not even the superuser, writes there.
  const fs::path blocker = dir / "not a folder";
  Write(blocker, "x");
  const fs::path target = blocker / "divider.scm";
  Messages().Clear();
  ScriptedDialogs dialogs;
  dialogs.answers = {target.string()};
  EXPECT_FALSE(doc->Save());
  EXPECT_NE(Said().find(target.string()), std::string::npos) << Said();
  EXPECT_NE(doc->Ctl()->IsModified(), 0);
  EXPECT_EQ(std::string(doc->GetPathName()), file.string());
  EXPECT_EQ(ReadWhole(file), ReadWhole(DataPath("divider.ckt")));
}

}  // namespace
}  // namespace zxtest
