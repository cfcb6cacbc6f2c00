// The project text, Save and Save As, and the auto-save side file, against real files.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ProjectFixture.h"
#include "platform/Files.h"
#include "zantrax/parsetree/EdifParse2.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::Answer;

// The check inside is an EXPECT and not an ASSERT, because a gtest ASSERT returns without a value
// and can't be used in a function that returns a string. A failed read is recorded with its path,
// and the caller then goes on to compare whatever text holds.
std::string ReadAll(const std::string& path) {
  std::string text;
  EXPECT_TRUE(platform::ReadWholeFile(path, text)) << path;
  return text;
}

// Points XDG_STATE_HOME at a folder under the test's temporary directory, so that side files of
// projects without a usable path land there and not in the state folder of whoever runs the tests.
class ProjectFileTest : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    // The trailing slash lets the tests append file names directly. It also matches the form in
    // which a saved project keeps its m_directory.
    dir = platform::testing::TempDir() + "/";
    // The value is copied into a string before setenv runs, since setenv may invalidate the
    // pointer that getenv returned. A null pointer leaves oldState empty, which TearDown reads as
    // "was not set".
    if (const char* old = std::getenv("XDG_STATE_HOME")) oldState = old;
    setenv("XDG_STATE_HOME", (dir + "state").c_str(), 1);
  }
  void TearDown() override {
    // An unset variable and one set to an empty string are different states, so the variable is
    // removed again when it did not exist before.
    if (oldState)
      setenv("XDG_STATE_HOME", oldState->c_str(), 1);
    else
      unsetenv("XDG_STATE_HOME");
    ProjectWorld::TearDown();
  }
  // A project with one schematic whose control answers the circuit text.
  CCircuitProject* ProjectWithSchematic(std::string_view title = "Circuit") {
    // The project has no path and the control gives the same circuit text at each request. That
    // text can therefore be looked up literally in a project file, a schematic file or a side
    // file.
    CCircuitProject* p = NewProject(title);
    CCktDoc* doc = AddShownSchematic(*p, "Amp");
    ControlOf(*doc).Answer(Id("GetEdifText"), "(cktDoc \"R1\")");
    return p;
  }

  std::string dir;
  std::optional<std::string> oldState;
};

// Follows one save from the dialog to the file and then through the state that has to change with
// it: title, directory, modified marks, recent files and tab caption.
TEST_F(ProjectFileTest, SaveOfANewProjectWritesItsHeaderThenItsSchematicAndTakesTheFileName) {
  // Embedding puts the circuit text itself in the project file. With it off, the schematic would
  // first need a file of its own and would use up an answer from saveAnswers.
  app->embedSchematics = true;
  CCircuitProject* p = ProjectWithSchematic();
  p->m_modified = true;
  // The project has no path yet, so even Save(false) has to ask for one. This is the single answer
  // queued, which is why the Save(true) at the end finds none and counts as cancelled.
  app->saveAnswers.push_back(dir + "amp.cpr");
  p->Save(false);

  std::string text = ReadAll(dir + "amp.cpr");
  std::string head =
      "(CircuitProject (prop version 5.0.11) (prop title \"amp.cpr\")(prop pathname \"" + dir +
      "amp.cpr\")(prop directory \"" + dir + "\")(schematic (cktDoc \"R1\")";
  // Just the beginning is compared: header, then schematic. The title is already amp.cpr and no
  // longer Circuit, so the new name has to be taken over before the text is written.
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(text.back(), ')');
  EXPECT_EQ(p->GetTitle(), "amp.cpr");
  EXPECT_EQ(p->GetFileName(), "amp.cpr");
  EXPECT_EQ(p->m_directory, dir);
  EXPECT_FALSE(p->m_modified);
  ASSERT_EQ(app->saveRequests.size(), 1u);
  EXPECT_EQ(app->saveRequests[0].filter, "Circuit Project files (*.cpr)|*.cpr");
  EXPECT_EQ(app->saveRequests[0].extension, ".cpr");
  EXPECT_EQ(app->saveRequests[0].proposed, "");
  EXPECT_EQ(app->recentFiles, std::vector<std::string>{dir + "amp.cpr"});
  EXPECT_EQ(app->tabbed->caption, "amp.cpr");
  // A save takes the panels' contents into the project once, instrument frames included. An
  // auto-save takes them with instrumentFrames false.
  ASSERT_EQ(app->panelTakes.size(), 1u);
  EXPECT_TRUE(app->panelTakes[0].instrumentFrames);
  auto modified = ControlOf(*p->m_schematics.Get(0)).CallsOf(Id("SetModified"));
  ASSERT_FALSE(modified.empty());
  // The last call counts, because the control may have been told other values earlier. The
  // argument is compared as a 16-bit integer Variant.
  EXPECT_EQ(modified.back().args.at(0), Variant(std::int16_t{0}));

  // The file now exists: Save writes it again unasked, Save As asks.
  p->Save(false);
  EXPECT_EQ(app->saveRequests.size(), 1u);
  p->Save(true);
  EXPECT_EQ(app->saveRequests.size(), 2u);  // cancelled
}

// Compares the complete text, so a moved, added or dropped option fails here. Spacing counts too:
// a flag such as (prop ampMax... is quoted and has no blank after it, while (prop ampInstantaneous
// 1) is followed by one.
TEST_F(ProjectFileTest, ANewProjectWritesItsDisplayOptionsInTableOrder) {
  CCircuitProject* p = NewProject("Circuit");
  std::string text = p->WriteText();
  std::string display =
      "(prop ampInstantaneous 1) (prop ampMax \"0\")(prop ampMin \"0\")"
      "(prop voltInstantaneous 1) (prop voltMax \"0\")(prop voltMin \"0\")"
      "(prop RealPower 1) (prop powerMax \"0\")(prop powerMin \"0\")"
      "(prop ShowDigital 1) (prop ShowDigitalText 1) (prop ShowMeterText 1) "
      "(prop ShowDigitalEveryChange 1) (prop CurrentRangeMaxGlobal 1) "
      "(prop CurrentRangeMinGlobal 1) (prop PowerRangeMaxGlobal 1) (prop PowerRangeMinGlobal 1) "
      "(prop VoltRangeMaxGlobal 1) (prop VoltRangeMinGlobal 1) (SimIF ))";
  EXPECT_EQ(text,
            "(CircuitProject (prop version 5.0.11) (prop title \"Circuit\")(prop pathname \"\")"
            "(prop directory \"\")" +
                display);
}

TEST_F(ProjectFileTest, ReferencesGoInKeyOrderOneALineWithTheirDrawnNames) {
  CCircuitProject* p = NewProject("Circuit");
  // "out" is inserted before "in" but has to be written after it, and with its drawn name "Out"
  // instead of its key. Its third field, true, gives the isExplicit property, which "in" lacks.
  p->m_netRefs["out"] = {"Out", nullptr, true, false};
  p->m_netRefs["in"] = {"in", nullptr, false, false};
  // Digital nets come from a map of their own, follow the other nets and use the tag NetRef with
  // capitals. The fourth field, true, becomes isDigital.
  p->m_digitalNetRefs["d0"] = {"D0", nullptr, false, true};
  // The 4 is the part type, written as RESISTOR, and the 2 is the node count, written as numnodes.
  p->m_partRefs["r1"] = {"R1", "R1", 4, 2, nullptr, true};
  std::string text = p->WriteText();
  // Each reference ends with a carriage return and a line feed, and the project's closing
  // parenthesis follows the last one directly.
  EXPECT_NE(text.find("(SimIF )(netref (prop name \"in\"))\r\n"
                      "(netref (prop name \"Out\")(prop isExplicit 1))\r\n"
                      "(NetRef (prop name \"D0\")(prop isDigital 1))\r\n"
                      "(partRef (prop refname \"R1\") (prop numnodes 2) (prop spicename \"R1\") "
                      "(prop type \"RESISTOR\")(prop isExplicit 1))\r\n)"),
            std::string::npos)
      << text;
}

TEST_F(ProjectFileTest, NetlistProjectsAndTextsAreWrittenReversibly) {
  app->embedSchematics = true;
  CCircuitProject* p = NewProject("Circuit");
  // The text ends in a backslash and the letter n, not in a line break. In the file both the
  // quotes and the backslash get a backslash in front, so a reader can tell this pair from a real
  // line break.
  p->SetNetlistText("R1 a \"b\" 1k\\n");
  p->m_libraries.Add("lib/a\"b\\c.lib");
  std::string text = p->WriteText();
  EXPECT_NE(text.find("(prop directory \"\")(prop library \"lib/a\\\"b\\\\c.lib\")"
                      "(prop isNetlist 1)(prop netlistTitle \"\")(prop netlistPath \"\")"
                      "(prop netText \"R1 a \\\"b\\\" 1k\\\\n\")(prop ampInstantaneous 1) "),
            std::string::npos)
      << text;
  // The netlist text follows the same option as the circuits: with embedding off, the written
  // project has no netText property.
  app->embedSchematics = false;
  EXPECT_EQ(p->WriteText().find("netText"), std::string::npos);
}

// An auto-save has to write under the side file's name and then leave the project with its own
// title, path and marks, or the next Save would go to the wrong file or be thought unnecessary.
TEST_F(ProjectFileTest, AutoSaveWritesTheSideFileAndLeavesTheProjectAsItWas) {
  app->embedSchematics = true;
  CCircuitProject* p = ProjectWithSchematic();
  app->saveAnswers.push_back(dir + "amp.cpr");
  p->Save(false);
  // The save has just cleared the marks. They are set again so that the checks below can show that
  // the auto-save did not clear them.
  p->m_modified = true;
  p->m_schematics.Get(0)->m_changedMark = true;

  p->AutoSave();
  // The last letter of the extension is replaced by a tilde: amp.cpr becomes amp.cp~ in the same
  // folder.
  std::string side = dir + "amp.cp~";
  EXPECT_EQ(p->m_autoSavePath, side);
  std::string text = ReadAll(side);
  // The header names the side file itself, although the project object shows its own title and
  // path again right afterwards.
  EXPECT_NE(text.find("(prop title \"amp.cp~\")(prop pathname \"" + side + "\")"),
            std::string::npos);
  EXPECT_EQ(app->addedRecords, std::vector<std::string>{side});
  EXPECT_EQ(p->GetTitle(), "amp.cpr");
  EXPECT_EQ(p->GetPathName(), dir + "amp.cpr");
  EXPECT_TRUE(p->m_modified);
  EXPECT_TRUE(p->m_schematics.Get(0)->m_changedMark);
  EXPECT_EQ(app->autoSaveRequestsCleared, 1);
  // The first entry comes from the Save above and the second from the auto-save, which leaves the
  // instrument frames alone.
  ASSERT_EQ(app->panelTakes.size(), 2u);
  EXPECT_FALSE(app->panelTakes[1].instrumentFrames);
  struct stat st {};
  ASSERT_EQ(::stat(side.c_str(), &st), 0);
  // The mask drops the file type bits that stat returns along with the permissions. 0600 lets the
  // owner read and write and shuts out group and others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A second pass rewrites the same file without a second record.
  p->AutoSave();
  EXPECT_EQ(app->addedRecords.size(), 1u);

  // A real save makes the side file obsolete: the file, its record and the remembered path go
  // together. If the record stayed, it would name a file that no longer exists.
  p->Save(false);
  EXPECT_FALSE(fs::exists(side));
  EXPECT_EQ(app->removedRecords, std::vector<std::string>{side});
  EXPECT_TRUE(p->m_autoSavePath.empty());
  EXPECT_FALSE(p->NeedsAutoSave());
}

// The side file goes beside the project when the file name has an extension to change. Otherwise
// it goes into the autosave folder under the state folder, as a tilde, the title and .cp~.
TEST_F(ProjectFileTest, SideFileNames) {
  CCircuitProject* p = NewProject("Circuit");
  // In /w/amp.v2.cpr just the last extension changes. The slashes in the title "../evil/x" become
  // underscores, so the result stays one file name inside the folder. In /w/Data.old/amp the only
  // dot belongs to a folder, so the path counts as having no extension.
  struct Case {
    std::string path, title, expected;
  } cases[] = {
      {"/w/amp.cpr", "amp.cpr", "/w/amp.cp~"},
      {"/w/Data.old/amp.cpr", "amp.cpr", "/w/Data.old/amp.cp~"},
      {"/w/amp.v2.cpr", "amp.v2.cpr", "/w/amp.v2.cp~"},
      {"", "Circuit", dir + "state/zantrax/autosave/~Circuit.cp~"},
      {"", "../evil/x", dir + "state/zantrax/autosave/~.._evil_x.cp~"},
      {"/w/Data.old/amp", "amp", dir + "state/zantrax/autosave/~amp.cp~"},
  };
  for (const Case& c : cases) {
    p->SetPathName(c.path);
    p->SetTitle(c.title);
    EXPECT_EQ(p->MakeAutoSavePath(), c.expected) << c.path;
  }
  // No auto-save has run in this test, so the folder exists because MakeAutoSavePath created it
  // while working out the name. 0700 gives access to the owner alone.
  struct stat st {};
  ASSERT_EQ(::stat((dir + "state/zantrax/autosave").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// With no path to derive a name from, the title is used. The side file calls itself ~Circuit.cp~,
// while the project keeps the title Circuit and its empty path, so a later Save still has to ask.
TEST_F(ProjectFileTest, ANeverSavedProjectAutoSavesInTheUsersStateFolder) {
  CCircuitProject* p = ProjectWithSchematic();
  p->AutoSave();
  std::string side = dir + "state/zantrax/autosave/~Circuit.cp~";
  EXPECT_EQ(p->m_autoSavePath, side);
  EXPECT_NE(ReadAll(side).find("(prop title \"~Circuit.cp~\")"), std::string::npos);
  EXPECT_EQ(p->GetTitle(), "Circuit");
  EXPECT_EQ(p->GetPathName(), "");
}

TEST_F(ProjectFileTest, AutoSaveSkipsProjectsWithoutSchematicsAndFailsSilently) {
  // A netlist project has no schematics, so the auto-save stops before it writes, records or
  // remembers anything.
  CCircuitProject* netlist = NewProject("Net");
  netlist->SetNetlistText("R1 1 0 1k");
  netlist->AutoSave();
  EXPECT_TRUE(netlist->m_autoSavePath.empty());
  EXPECT_TRUE(app->addedRecords.empty());
  EXPECT_FALSE(fs::exists(dir + "state/zantrax/autosave/~Net.cp~"));

  CCircuitProject* p = ProjectWithSchematic();
  // The folder does not exist, so the write fails. No message appears, the record for that name is
  // removed, and the project gets its path back.
  p->SetPathName(dir + "missing/amp.cpr");
  p->AutoSave();
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(app->removedRecords, std::vector<std::string>{dir + "missing/amp.cp~"});
  EXPECT_TRUE(p->m_autoSavePath.empty());
  EXPECT_TRUE(app->addedRecords.empty());
  EXPECT_EQ(p->GetPathName(), dir + "missing/amp.cpr");
  EXPECT_EQ(app->autoSaveRequestsCleared, 1);  // the skipped project asks nothing
}

TEST_F(ProjectFileTest, ACancelledSchematicSaveStopsTheProjectSave) {
  app->embedSchematics = false;
  CCircuitProject* p = ProjectWithSchematic();
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // file is complete before the save begins.
  std::ofstream(dir + "amp.cpr") << "old";
  // With a path set the project itself has nothing to ask. The one dialog left is the schematic's,
  // and saveAnswers is empty, so it counts as cancelled.
  p->SetPathName(dir + "amp.cpr");
  p->m_modified = true;
  p->Save(false);  // the schematic's own dialog is cancelled
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Project can't be saved without its schematics.");
  EXPECT_EQ(Messages().Last().caption, "Alert");
  EXPECT_EQ(ReadAll(dir + "amp.cpr"), "old");
  EXPECT_TRUE(p->m_modified);
}

// The schematics are saved before the project, because the project file has to hold their paths.
// The queued answers must stand in that same order.
TEST_F(ProjectFileTest, SchematicsSavedOnTheirOwnAreReferredToByPath) {
  app->embedSchematics = false;
  CCircuitProject* p = ProjectWithSchematic();
  p->m_schematics.Get(0)->m_changedMark = true;
  app->saveAnswers.push_back(dir + "Amp.scm");  // the schematic
  app->saveAnswers.push_back(dir + "amp.cpr");  // the project, proposed beside it
  p->Save(false);
  EXPECT_EQ(ReadAll(dir + "Amp.scm"), "(cktDoc \"R1\")");
  EXPECT_NE(ReadAll(dir + "amp.cpr").find("(schematic (prop path \"" + dir + "Amp.scm\")"),
            std::string::npos);
  EXPECT_FALSE(p->m_schematics.Get(0)->m_changedMark);
  EXPECT_EQ(app->saveRequests.size(), 2u);
}

// With "Embed Schematics" off the side file still holds the circuits as drawn: a schematic's
// changes since its last save, and a schematic never saved, come back on recovery.
TEST_F(ProjectFileTest, AnAutoSaveKeepsTheCircuitsAsDrawnWhenSchematicsAreKeptByPath) {
  app->embedSchematics = false;
  CCircuitProject* p = ProjectWithSchematic();
  app->saveAnswers.push_back(dir + "Amp.scm");
  app->saveAnswers.push_back(dir + "amp.cpr");
  p->Save(false);
  ASSERT_EQ(ReadAll(dir + "Amp.scm"), "(cktDoc \"R1\")");
  // A new answer from the control plays the part of an edit made after the save: Amp.scm still
  // holds R1 alone, while the drawn circuit now has R1 and R2.
  ControlOf(*p->m_schematics.Get(0)).Answer(Id("GetEdifText"), "(cktDoc \"R1 R2\")");
  CCktDoc* fresh = AddShownSchematic(*p, "Fresh");
  ControlOf(*fresh).Answer(Id("GetEdifText"), "(cktDoc \"C1\")");
  p->AutoSave();
  const std::string side = ReadAll(dir + "amp.cp~");
  // The side file's block holds both the circuit text and the path. The text brings back the edit,
  // and the path keeps the link to the schematic's own file. For the schematic without a file the
  // path is written empty.
  EXPECT_NE(side.find("(schematic (cktDoc \"R1 R2\")(prop path \"" + dir + "Amp.scm\")"),
            std::string::npos);
  EXPECT_NE(side.find("(schematic (cktDoc \"C1\")(prop path \"\")"), std::string::npos);
  // A save writes paths only, as before.
  EXPECT_EQ(ReadAll(dir + "amp.cpr").find("R1 R2"), std::string::npos);

  auto* recovered = new CCircuitProject;
  // The recovered project gets the side file's path, title and directory before its text is
  // loaded, as if that file had been opened.
  recovered->SetPathName(dir + "amp.cp~");
  recovered->SetTitle("amp.cp~");
  recovered->m_directory = dir;
  ASSERT_TRUE(LoadProjectText(side, recovered));
  ASSERT_EQ(recovered->m_schematics.Count(), 2);
  const char* circuits[] = {"(cktDoc \"R1 R2\")", "(cktDoc \"C1\")"};
  for (int i = 0; i < 2; ++i) {
    CCktDoc* doc = recovered->m_schematics.Get(i);
    ASSERT_NE(doc->Ctl(), nullptr);
    ScriptedControl& c = ControlOf(*doc);
    // The ASSERT comes first because at(0) on an empty list would throw. The circuit has to arrive
    // as text. Building it from Amp.scm instead would bring back the older circuit without R2.
    ASSERT_FALSE(c.CallsOf(Id("AppendEdifText")).empty());
    EXPECT_EQ(c.CallsOf(Id("AppendEdifText")).at(0).args.at(0).text(), circuits[i]);
    EXPECT_TRUE(c.CallsOf(Id("BuildFromTextFile")).empty());
  }
  CCktDoc* amp = recovered->m_schematics.Get(0);
  EXPECT_EQ(amp->GetPathName(), dir + "Amp.scm");
  // The recovered circuit is not yet in its file: it counts as modified.
  auto modified = ControlOf(*amp).CallsOf(Id("SetModified"));
  ASSERT_FALSE(modified.empty());
  EXPECT_EQ(modified.back().args.at(0).i2(), 1);
}

TEST_F(ProjectFileTest, NoToTheOverwriteQuestionWritesNothing) {
  app->embedSchematics = true;
  CCircuitProject* p = ProjectWithSchematic();
  std::ofstream(dir + "amp.cpr") << "old";
  // The dialog returns a path that is already taken, and the scripted No then answers the question
  // about it. After that the file and the project's title have to be unchanged.
  app->saveAnswers.push_back(dir + "amp.cpr");
  Messages().Script({Answer::No});
  p->Save(true);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "This project file already exists.  Continue with save?");
  EXPECT_EQ(Messages().Last().caption, "Warning");
  EXPECT_EQ(ReadAll(dir + "amp.cpr"), "old");
  EXPECT_EQ(p->GetTitle(), "Circuit");
}

TEST_F(ProjectFileTest, AFailedWriteKeepsWhatWasThereAndTheModifiedMark) {
  app->embedSchematics = true;
  CCircuitProject* p = ProjectWithSchematic();
  // A folder stands where the file would go: the rename over it fails.
  fs::create_directories(dir + "amp.cpr");
  // The file inside shows afterwards that the folder and its contents outlived the failed save.
  std::ofstream(dir + "amp.cpr/inside") << "old";
  p->SetPathName(dir + "amp.cpr");
  p->m_modified = true;
  p->Save(false);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_EQ(ReadAll(dir + "amp.cpr/inside"), "old");
  EXPECT_TRUE(p->m_modified);
  EXPECT_EQ(p->GetTitle(), "amp.cpr");
  EXPECT_TRUE(app->recentFiles.empty());
  // No leftover named amp.cpr. plus a suffix may stay in the directory. rfind with position 0
  // tests for a prefix: it gives 0 on a match and npos otherwise. The folder amp.cpr itself does
  // not match, as it lacks the final dot.
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().rfind("amp.cpr.", 0), std::string::npos);
}

TEST_F(ProjectFileTest, SaveGraphsWithProjectSavesEachGraphAndWritesItsBlock) {
  app->embedSchematics = true;
  app->saveGraphsWithProject = true;
  CCircuitProject* p = ProjectWithSchematic();
  auto* saved = new FakeGraphDoc;
  saved->SetTitle("Bode");
  // This graph has a path once it is saved, the other one does not. Both are asked to save, but
  // just the one with a path gets a block in the project file, placed before the display options.
  saved->pathOnSave = dir + "Bode.tee";
  auto* unsaved = new FakeGraphDoc;
  unsaved->SetTitle("Scratch");
  p->AddGraphDoc(saved);
  p->AddGraphDoc(unsaved);
  app->saveAnswers.push_back(dir + "amp.cpr");
  p->Save(false);
  EXPECT_EQ(saved->saves, 1);
  EXPECT_EQ(unsaved->saves, 1);
  std::string text = ReadAll(dir + "amp.cpr");
  EXPECT_NE(text.find("(graph (prop title \"Bode\"))(prop ampInstantaneous 1) "),
            std::string::npos);
  EXPECT_EQ(text.find("Scratch"), std::string::npos);
}

}  // namespace
}  // namespace zxtest
