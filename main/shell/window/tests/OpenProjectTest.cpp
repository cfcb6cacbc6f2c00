// Project files opened by the application with the schematic control hosted for real: the
// project's title, and a project whose embedded circuit is damaged.
#include <gtest/gtest.h>

#include "RealControlFixture.h"
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>

#include "Schematic_Graph.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using platform::testing::Messages;

// Writes a project file under the test directory and returns its path. Non-empty text is written
// as it stands and the fixture is not read; empty text means the fixture's own content. An
// existing file of that name is overwritten, so several tests can each ask for "first.cpr".
std::filesystem::path CopyOf(const std::string& fixture, const std::string& name,
                             const std::string& text = {}) {
  const std::filesystem::path dir = TestDir() / "projects";
  std::filesystem::create_directories(dir);
  // Binary mode keeps the bytes as given, so offsets computed in the text also hold in the file.
  // The stream is a temporary: it is closed at the end of this statement, before the path is
  // handed to a caller that opens it.
  std::ofstream(dir / name, std::ios::binary)
      << (text.empty() ? ReadWhole(DataPath(fixture)) : text);
  return dir / name;
}

TEST_F(RealProgram, AnOpenedProjectIsTitledByItsFileNameAndASecondOneByItsOwn) {
  // Both copies have the same content, so titles that differ can only come from the file names.
  const std::filesystem::path a = CopyOf("rc_lowpass.cpr", "first.cpr");
  const std::filesystem::path b = CopyOf("rc_lowpass.cpr", "second.cpr");
  zantrax::CCircuitProject* first = OpenProject(a);
  ASSERT_NE(first, nullptr);
  zantrax::CCircuitProject* second = OpenProject(b);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(std::string(first->GetTitle()), "first.cpr");
  EXPECT_EQ(std::string(second->GetTitle()), "second.cpr");
  EXPECT_EQ(std::string(first->GetPathName()), a.string());
  EXPECT_EQ(std::string(first->m_directory), a.parent_path().string() + "/");
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
}

// A project file opened again, by File > Open Project (as given or spelled another way) or by a
// "Re-Open" list, while its project is open is not read a second time: the project already
// open, edits and all, comes to the front, so no second copy can be saved over the first.
TEST_F(RealProgram, AProjectFileAlreadyOpenBringsItsProjectForwardInsteadOfASecondCopy) {
  const std::filesystem::path a = CopyOf("rc_lowpass.cpr", "first.cpr");
  const std::filesystem::path b = CopyOf("rc_lowpass.cpr", "second.cpr");
  // The scripted answer stands in for the file dialog and must be in place before the handler
  // runs; it goes out of scope when the lambda returns, so each opening scripts its own.
  auto openByMenu = [this](const std::string& path) {
    ScriptedDialogs dialogs;
    dialogs.answers = {path};
    form->RunMenuHandler("OpenProjectClick");
    QApplication::processEvents();
  };
  openByMenu(a.string());
  zantrax::CCircuitProject* first = ProjectAt(a);
  ASSERT_NE(first, nullptr);
  // Marks the open project as edited, which lets the check in the loop tell this project from one
  // read afresh.
  first->m_modified = true;
  auto* firstWindow = dynamic_cast<zantrax::TTabCircuitsForm*>(first->GetProjectForm());
  ASSERT_NE(firstWindow, nullptr);
  openByMenu(b.string());
  zantrax::CCircuitProject* second = ProjectAt(b);
  ASSERT_NE(second, nullptr);
  // Taken once both projects are open; each way of reopening must leave this number as it is.
  const int count = workspace().GetProjectCount();

  struct Way {
    const char* name;
    std::function<void()> open;
  };
  // Joining with "." is not normalised, so this gives ".../projects/./first.cpr": another string
  // for the same file, which a plain comparison of path texts would miss.
  const std::string roundabout = (a.parent_path() / "." / "first.cpr").string();
  for (const Way& way :
       {Way{"File > Open Project", [&] { openByMenu(a.string()); }},
        Way{"File > Open Project, another spelling", [&] { openByMenu(roundabout); }},
        Way{"a Re-Open list", [&] {
              // The list passes the path straight to the handler, so no dialog answer is scripted
              // here.
              form->LMDMRUList1Click(a.string());
              QApplication::processEvents();
            }}}) {
    // The other project in front first.
    form->MdiArea->setActiveSubWindow(
        dynamic_cast<zantrax::TTabCircuitsForm*>(second->GetProjectForm())->SubWindow());
    QApplication::processEvents();
    // Without this the later check that the first project is active could pass although the
    // opening had brought nothing forward.
    ASSERT_EQ(workspace().GetActiveProject(), second) << way.name;
    Messages().Clear();
    way.open();
    EXPECT_EQ(workspace().GetProjectCount(), count) << way.name;
    EXPECT_EQ(ProjectAt(a), first) << way.name;
    EXPECT_EQ(workspace().GetActiveProject(), first) << way.name;
    EXPECT_EQ(app().m_activeProjectForm, firstWindow) << way.name;
    ASSERT_NE(form->MdiArea->activeSubWindow(), nullptr) << way.name;
    EXPECT_EQ(form->MdiArea->activeSubWindow(), firstWindow->SubWindow()) << way.name;
    EXPECT_TRUE(first->m_modified) << way.name;
    for (const std::string& m : Messages().Texts()) ADD_FAILURE() << way.name << ": " << m;
  }
}

TEST_F(RealProgram, AProjectWhoseCircuitHasAStrayWordIsReportedAndNothingOfItIsBuilt) {
  std::string text = ReadWhole(DataPath("rc_lowpass.cpr"));
  // Between the circuit's first two blocks.
  const std::size_t circuit = text.find("(cktDoc (prop title \"\")");
  ASSERT_NE(circuit, std::string::npos);
  // The search starts at the circuit, because an earlier match would put the damage outside it.
  // The match begins at the blank before the bracket.
  const std::size_t second = text.find(" (prop version", circuit);
  ASSERT_NE(second, std::string::npos);
  // The text now reads " stray (prop version": the inserted blank is at index second and the "s"
  // at second + 1, the position the message is expected to name.
  text.insert(second, " stray");
  const std::filesystem::path damaged = CopyOf("", "damaged.cpr", text);
  const int before = workspace().GetProjectCount();

  platform::testing::ExpectAssertions check;
  EXPECT_FALSE(app().OpenProjectText(text, damaged.string()));
  EXPECT_EQ(check.count(), 0);
  ASSERT_EQ(Messages().messages.size(), 1u) << Messages().Texts().front();
  EXPECT_EQ(Messages().Last().text,
            "The project text cannot be read: it is malformed at position " +
                std::to_string(second + 1) + ".");
  // A refused project must leave no trace, neither in the count nor under its title.
  EXPECT_EQ(workspace().GetProjectCount(), before);
  EXPECT_EQ(app().FindProjectByTitle("damaged.cpr"), nullptr);
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

TEST_F(RealProgram, ACircuitFileFoundNowhereIsOneErrorAndLeavesItsEmptySchematic) {
  // The "nowhere" folder is not created here, so the path fails at its directory already.
  const std::string missing = (TestDir() / "nowhere" / "lost.ckt").string();
  app().OpenSchematicFile(nullptr, missing, "", false);
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  // The last place tried is the program's folder.
  const std::string folder = app().m_programDir;
  // The expected text below calls back() on this string, which is undefined for an empty one.
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(platform::testing::Messages().Last().text,
            "Error opening schematic file " + folder + (folder.back() == '/' ? "" : "/") +
                "lost.ckt: apppath = " + folder + ", altpath= lost.ckt, subpath= lost.ckt");
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Error");
  // It took the untouched start-up project's place.
  ASSERT_EQ(workspace().GetProjectCount(), 1);
  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  // The title is the file name without its extension, while the schematic's path stays empty, so
  // it is not tied to the file that was not found.
  EXPECT_EQ(std::string(project->GetTitle()), "lost");
  ASSERT_EQ(project->m_schematics.Count(), 1);
  EXPECT_EQ(std::string(project->m_schematics.Get(0)->GetPathName()), "");
}

}  // namespace
}  // namespace zxtest
