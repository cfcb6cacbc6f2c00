/*
 * Drives one schematic document through opening, listing its nets and parts, writing its project
 * entry, saving, renaming and deletion. The tests put real files into the temporary folder, script
 * what the document's control and the dialogs will answer, call the document, and compare the
 * files, the control's recorded calls and the messages. Answers have to be queued before the call
 * that uses them; a save dialog without a queued answer counts as cancelled. The document keeps
 * its nets and parts under lower-case keys, which decides both duplicates and the order in which
 * they are written.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ProjectFixture.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that the comparison is byte for byte. A missing file gives an empty string,
// the same as an empty one, so tests that care about existence ask fs::exists.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Makes the missing folders and replaces an existing file. The stream is a temporary that closes
// at the end of its statement, so the text is on disk before the document looks for it.
void WriteFile(const std::string& path, std::string_view text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class CktDocTest : public ProjectWorld {
 protected:
  void SetUp() override {
    // This override replaces the base's SetUp, so it has to call it itself, and before NewProject,
    // which makes its project in that world.
    ProjectWorld::SetUp();
    dir = platform::testing::TempDir();
    project = NewProject("P");
  }
  // A schematic of the project with no form yet.
  CCktDoc* NewSchematic(std::string_view title) {
    auto* doc = new CCktDoc;
    // Titled before it is added, so the project can change a title already in use. Tests that
    // repeat a title must read it back from the document.
    doc->SetTitle(title);
    project->AddSchematic(doc);
    return doc;
  }
  std::string dir;
  CCircuitProject* project = nullptr;
};

TEST_F(CktDocTest, NewDocumentIsUntitledAndEmptyWithoutAForm) {
  CCktDoc doc;
  EXPECT_EQ(doc.GetTitle(), "Untitled");
  EXPECT_TRUE(doc.IsSchematicDoc());
  EXPECT_TRUE(doc.IsEmpty());
  EXPECT_EQ(doc.Ctl(), nullptr);
  EXPECT_FALSE(doc.IsModified());
  // A single net reference is enough to make the document count as not empty, even with no form
  // and no path.
  doc.m_netRefs["a"] = CNetRef{"a", &doc};
  EXPECT_FALSE(doc.IsEmpty());
  doc.Print();  // nothing without a form
  doc.Copy();
}

TEST_F(CktDocTest, EmbeddedTextGoesToTheControlInPiecesOfTenThousandThenTheTitle) {
  // Text is sent in pieces of at most 10000, with flag 1 on the first piece and 0 on the rest:
  // 25000 goes as 10000, 10000 and 5000. Exactly 10000 is one piece with no empty one after it,
  // while an empty text still sends one empty piece.
  struct Case {
    std::size_t length;
    std::vector<std::pair<std::size_t, std::int16_t>> pieces;  // length, flag
  } cases[] = {{0, {{0, 1}}},
               {10000, {{10000, 1}}},
               {10001, {{10000, 1}, {1, 0}}},
               {25000, {{10000, 1}, {10000, 0}, {5000, 0}}}};
  app->tabbed.reset();  // the main window makes the tabbed window first
  for (const Case& c : cases) {
    CCktDoc* doc = NewSchematic("E" + std::to_string(c.length));
    doc->m_embeddedText = std::string(c.length, 'x');
    SchematicForm* form = doc->OpenFromEmbeddedText();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(app->beingOpened, doc);
    EXPECT_EQ(doc->GetForm(), form);
    ScriptedControl& control = ControlOf(*doc);
    auto appends = control.CallsOf(Id("AppendEdifText"));
    ASSERT_EQ(appends.size(), c.pieces.size()) << c.length;
    for (std::size_t i = 0; i < appends.size(); ++i) {
      EXPECT_EQ(appends[i].args.at(0).text().size(), c.pieces[i].first);
      EXPECT_EQ(appends[i].args.at(1), Variant(c.pieces[i].second));
    }
    // Built from what was appended, after the last piece; then the control, made after the
    // document took its title, is given that title.
    const auto& calls = control.calls();
    ASSERT_GE(calls.size(), 2u);
    // Counted from the end, since the number of append calls before it varies with the length.
    const auto& restore = calls[calls.size() - 2];
    EXPECT_EQ(restore.name, "RestoreSchematicFromEdifText");
    EXPECT_EQ(restore.args.at(0), Variant(""));
    EXPECT_EQ(calls.back().name, "SetCircuitTitle");
    EXPECT_EQ(calls.back().args.at(0), Variant(std::string(doc->GetTitle())));
    EXPECT_EQ(app->tabbed->FindSheet(form)->caption, doc->GetTitle());
  }
}

TEST_F(CktDocTest, AMovedSchematicIsFoundInTheProgramFolderThenTheGivenFolders) {
  std::string program = dir + "/program/";
  std::string folder1 = dir + "/one";
  std::string folder2 = dir + "/two";
  struct Case {
    std::string where;  // the one folder holding the file
    std::string path1, path2;
  } cases[] = {
      {program, "", ""},
      {folder1 + "/", folder1, ""},        // no trailing separator
      {folder1 + "/", folder1 + "/", ""},  // with one
      {folder2 + "/", folder1, folder2},
  };
  app->programFolder = program;
  for (const Case& c : cases) {
    // Emptied each round so that just one place holds the file. A copy left from the first round
    // in the program folder, which is searched first, would hide the later cases.
    fs::remove_all(program);
    fs::remove_all(folder1);
    fs::remove_all(folder2);
    WriteFile(c.where + "amp.v2.scm", "(cktDoc )");
    CCktDoc* doc = NewSchematic("Amp");
    doc->SetPathName("/old/place/amp.v2.scm");
    // The search goes by file name, not by title. The name has a second dot, which must survive
    // when the path is put together.
    doc->SetFileName("amp.v2.scm");
    EXPECT_TRUE(doc->Open(c.path1, c.path2)) << c.where;
    // The document now stores the place where the file was found, in place of the old path.
    EXPECT_EQ(doc->GetPathName(), c.where + "amp.v2.scm");
    auto builds = ControlOf(*doc).CallsOf(Id("BuildFromTextFile"));
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(builds[0].args.at(0), Variant(c.where + "amp.v2.scm"));
    EXPECT_EQ(app->beingOpened, doc);
    // A document with a form opens nothing more.
    EXPECT_TRUE(doc->Open("", ""));
    EXPECT_EQ(ControlOf(*doc).CallsOf(Id("BuildFromTextFile")).size(), 1u);
  }
  // The folders tried without success on the way are not reported; a message is due only when the
  // whole search fails.
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(CktDocTest, AMissingSchematicIsReportedOncePerRefreshAndTriedAgainLater) {
  app->programFolder = dir + "/program/";
  CCktDoc* doc = NewSchematic("Amp");
  doc->SetPathName("/old/amp.scm");
  doc->SetFileName("amp.scm");
  // The message names the last place tried, the stored path and the two given folders, empty here.
  // With folders given, as further down, the last place is the second folder.
  std::string expected = "Error opening schematic file " + dir +
                         "/program/amp.scm: apppath = /old/amp.scm, path1= , path2= ";
  // A refresh opens a document that has no form. The one message shows that a failed opening is
  // not repeated within the same refresh.
  doc->RefreshNodeList(false);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, expected);
  EXPECT_EQ(Messages().Last().caption, "Error");
  // The mark must be cleared on failure too. The next refresh reports the error again, so the
  // failure did not block it.
  EXPECT_FALSE(doc->m_refreshing);
  doc->RefreshNodeList(false);
  EXPECT_EQ(Messages().messages.size(), 2u);

  Messages().Clear();
  EXPECT_FALSE(doc->Open(dir + "/a", dir + "/b/"));
  EXPECT_EQ(Messages().Last().text, "Error opening schematic file " + dir +
                                        "/b/amp.scm: apppath = /old/amp.scm, path1= " + dir +
                                        "/a, path2= " + dir + "/b/");
  // Now it is there.
  WriteFile(dir + "/program/amp.scm", "(cktDoc )");
  doc->RefreshNodeList(false);
  EXPECT_NE(doc->GetForm(), nullptr);
}

TEST_F(CktDocTest, ALegacyOrEmptyPathOpensNothingSilently) {
  std::string legacy = dir + "/amp.ckt";
  // The file exists, so the refusal comes from its kind and not from a failed search.
  WriteFile(legacy, "binary");
  CCktDoc* doc = NewSchematic("Amp");
  doc->SetPathName(legacy);
  EXPECT_FALSE(doc->Open("", ""));
  CCktDoc* empty = NewSchematic("E");
  EXPECT_FALSE(empty->Open("", ""));
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(doc->GetForm(), nullptr);
}

TEST_F(CktDocTest, ProjectEntryListsNetsDigitalNetsAndPartsInKeyOrder) {
  CCktDoc* doc = AddShownSchematic(*project, "Amp");
  doc->SetPathName("/w/Amp.scm");
  // No net or part has been read yet, so the entry ends after the properties. With no time for the
  // path, datetime is -1 and date and time are empty texts.
  EXPECT_EQ(doc->WriteProjectEntry(),
            "(schematic (prop path \"/w/Amp.scm\")(prop title \"Amp\")(prop datetime -1)"
            "(prop date \"\")(prop time \"\") (prop isOpenForm true))");
  EXPECT_EQ(doc->m_fileTime, -1.0);

  // The order given here differs from the one expected below. Parts R1, Q1, N1 are written as N1,
  // Q1, R1, and nets Vout, in as in, Vout: the lower-case keys are compared, whereas plain
  // character order would put the capital V first.
  ScriptCircuit(ControlOf(*doc), {"Vout", "in"}, {"clk"},
                {{"R1", 4, "R1", 2}, {"Q1", 26, "Q1", 3}, {"N1", 97, "N1", 1}});
  doc->RefreshNodeList(true);
  doc->RefreshDigitalNodeList(true);
  doc->RefreshPartList();
  // isExplicit is written only where it is set, so "in" carries it and "Vout" does not.
  doc->m_netRefs["in"].m_isExplicit = true;
  doc->m_formOpen = false;
  // The spelling is part of the format: "netref" for the analog nets, "NetRef" for the digital
  // ones. Kinds 4 and 26 are written as RESISTOR and BJT, while 97 has an empty type.
  EXPECT_EQ(
      doc->WriteProjectEntry(),
      "(schematic (prop path \"/w/Amp.scm\")(prop title \"Amp\")(prop datetime -1)"
      "(prop date \"\")(prop time \"\") (prop isOpenForm false)"
      "(netref (prop name \"in\")(prop isExplicit 1))(netref (prop name \"Vout\"))"
      "(NetRef (prop name \"clk\")(prop isDigital 1))"
      "(partRef (prop refname \"N1\") (prop numnodes 1) (prop spicename \"N1\") (prop type \"\"))"
      "(partRef (prop refname \"Q1\") (prop numnodes 3) (prop spicename \"Q1\") (prop type "
      "\"BJT\"))"
      "(partRef (prop refname \"R1\") (prop numnodes 2) (prop spicename \"R1\") (prop type "
      "\"RESISTOR\")))");
}

TEST_F(CktDocTest, EmbeddedEntryCarriesTheControlsTextAndTheFilesTimeStamp) {
  app->embedSchematics = true;
  std::string path = dir + "/Amp.scm";
  WriteFile(path, "(cktDoc old)");
  CCktDoc* doc = AddShownSchematic(*project, "Amp");
  doc->SetPathName(path);
  // With embedding on, this text takes the place of the path in the entry and is also kept in
  // m_circuitText.
  ControlOf(*doc).Answer(Id("GetEdifText"), "(cktDoc \"R1\")");
  CString entry = doc->WriteProjectEntry();
  // Only the start is compared, because the time stamp that follows is that of the file written a
  // moment ago and differs from run to run.
  EXPECT_TRUE(entry.starts_with("(schematic (cktDoc \"R1\")(prop title \"Amp\")(prop datetime "))
      << entry;
  EXPECT_EQ(doc->m_circuitText, "(cktDoc \"R1\")");
  EXPECT_GT(doc->m_fileTime, 0.0);
  EXPECT_NE(entry.find("(prop date \"20"), std::string::npos) << entry;
}

TEST_F(CktDocTest, NetsDifferingOnlyInCaseGiveOneReference) {
  CCktDoc* doc = AddShownSchematic(*project, "Amp");
  // "Vout" and "VOUT" share the key "vout", so the three names give two references, "vout" and
  // "0". The later spelling stays as the name.
  ScriptCircuit(ControlOf(*doc), {"Vout", "VOUT", "0"}, {"D", "d"});
  doc->RefreshNodeList(false);
  ASSERT_EQ(doc->m_netRefs.size(), 2u);
  EXPECT_EQ(doc->m_netRefs.at("vout").m_name, "VOUT");
  EXPECT_EQ(doc->m_netRefs.at("vout").m_schematic, doc);
  EXPECT_FALSE(doc->m_netRefs.at("vout").m_isDigital);
  // Without force, a filled list is kept.
  ScriptCircuit(ControlOf(*doc), {"other"});
  doc->RefreshNodeList(false);
  EXPECT_EQ(doc->m_netRefs.size(), 2u);
  doc->RefreshNodeList(true);
  EXPECT_EQ(doc->m_netRefs.size(), 1u);
  // Forcing regenerates the wire list first.
  auto wires = ControlOf(*doc).CallsOf(Id("GenWireList"));
  // One call after three refreshes: only the forced refresh asked for the wire list.
  ASSERT_EQ(wires.size(), 1u);
  EXPECT_EQ(wires[0].args, (std::vector<Variant>{Variant(std::int16_t{0}), Variant(std::int16_t{1}),
                                                 Variant(std::int16_t{0})}));
  ScriptCircuit(ControlOf(*doc), {}, {"D", "d"});
  // The digital list has not been filled before, so it is read even without force.
  doc->RefreshDigitalNodeList(false);
  ASSERT_EQ(doc->m_digitalNetRefs.size(), 1u);
  EXPECT_TRUE(doc->m_digitalNetRefs.at("d").m_isDigital);
}

TEST_F(CktDocTest, SavingALegacyCircuitAlwaysAsksForAScmName) {
  std::string legacy = dir + "/Amp.ckt";
  WriteFile(legacy, "binary");
  CCktDoc* doc = AddShownSchematic(*project, "Amp");
  doc->SetPathName(legacy);
  doc->SetFileName("Amp.ckt");
  // No answer is queued, so the dialog counts as cancelled. Save then returns false and neither
  // file is touched.
  EXPECT_FALSE(doc->Save());  // the dialog is cancelled
  ASSERT_EQ(app->saveRequests.size(), 1u);
  // The proposal keeps the name and changes only the ending, from .ckt to .scm.
  EXPECT_EQ(app->saveRequests[0].proposed, "Amp.scm");
  EXPECT_EQ(app->saveRequests[0].filter, "Schematic files (*.scm)|*.scm");
  EXPECT_EQ(app->saveRequests[0].extension, ".scm");
  EXPECT_EQ(ReadFile(legacy), "binary");
  EXPECT_FALSE(fs::exists(dir + "/Amp.scm"));

  ControlOf(*doc).Answer(Id("GetEdifText"), "(cktDoc new)");
  app->saveAnswers.push_back(dir + "/Amp.scm");
  EXPECT_TRUE(doc->Save());
  EXPECT_EQ(ReadFile(dir + "/Amp.scm"), "(cktDoc new)");
  // The legacy file stays as it was after the successful save as well, since the circuit went to
  // the new name.
  EXPECT_EQ(ReadFile(legacy), "binary");
}

TEST_F(CktDocTest, SaveKeepsTheCaseOfPathAndNameAndTitlesByTheName) {
  // Path and name mix upper and lower case on purpose, to show that neither is folded on the way
  // through Save.
  std::string path = dir + "/w/Sub/Amp.scm";
  WriteFile(path, "(cktDoc old)");
  // The title differs from the file name, so the later "Amp" can only come from "Amp.scm" without
  // its ending.
  CCktDoc* doc = AddShownSchematic(*project, "Untitled");
  doc->SetPathName(path);
  doc->SetFileName("Amp.scm");
  ControlOf(*doc).Answer(Id("GetEdifText"), "(cktDoc \"Amp\")");
  EXPECT_TRUE(doc->Save());
  EXPECT_TRUE(app->saveRequests.empty());
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(doc->GetPathName(), path);
  EXPECT_EQ(doc->GetFileName(), "Amp.scm");
  EXPECT_EQ(doc->GetTitle(), "Amp");
  EXPECT_EQ(ReadFile(path), "(cktDoc \"Amp\")");
  // A lower-cased copy would appear here. The check needs a file system that tells case apart; on
  // one that ignores it, this path would find Amp.scm itself.
  EXPECT_FALSE(fs::exists(dir + "/w/sub/amp.scm"));
  EXPECT_GT(doc->m_fileTime, 0.0);
  auto modified = ControlOf(*doc).CallsOf(Id("SetModified"));
  // Saving tells the control once, with 0, that it has no unsaved changes.
  ASSERT_EQ(modified.size(), 1u);
  EXPECT_EQ(modified[0].args.at(0), Variant(std::int16_t{0}));
  EXPECT_EQ(app->recentFiles, std::vector<std::string>{path});
  EXPECT_EQ(app->tabbed->FindSheet(doc->GetForm())->caption, "Amp");
}

TEST_F(CktDocTest, AnExistingChosenFileIsReplacedOnlyWhenConfirmed) {
  std::string chosen = dir + "/Other.scm";
  WriteFile(chosen, "keep");
  CCktDoc* doc = AddShownSchematic(*project, "Amp");
  ControlOf(*doc).Answer(Id("GetEdifText"), "(cktDoc)");
  app->saveAnswers.push_back(chosen);
  // The first answer is No: Save returns false and the chosen file keeps its text. The path is
  // queued again further down because each request uses up one answer.
  Messages().Script({platform::Answer::No});
  EXPECT_FALSE(doc->Save());
  EXPECT_EQ(Messages().Last().text, "This Schematic file already exists.  Continue with save?");
  EXPECT_EQ(Messages().Last().caption, "Warning");
  EXPECT_EQ(ReadFile(chosen), "keep");
  app->saveAnswers.push_back(chosen);
  Messages().Script({platform::Answer::Yes});
  EXPECT_TRUE(doc->Save());
  EXPECT_EQ(ReadFile(chosen), "(cktDoc)");
  // The title follows the file chosen in the dialog, so "Amp" becomes "Other".
  EXPECT_EQ(doc->GetTitle(), "Other");
}

TEST_F(CktDocTest, AStoredPathOutsideTheProjectFolderIsWrittenOnlyAfterTheQuestion) {
  project->m_directory = dir + "/proj/";
  // A subfolder counts as inside the project folder. The path with ".." begins with the project
  // folder's text but leads out of it, so comparing the beginnings alone would let it through. The
  // last case lies inside but does not end in .scm.
  struct Case {
    std::string path;
    bool asks;
  } cases[] = {
      {dir + "/proj/Amp.scm", false},     {dir + "/proj/sub/Amp.scm", false},
      {dir + "/elsewhere/Amp.scm", true}, {dir + "/proj/../elsewhere/Amp.scm", true},
      {dir + "/proj/notes.txt", true},
  };
  for (const Case& c : cases) {
    WriteFile(c.path, "keep");
    CCktDoc* doc = AddShownSchematic(*project, "Amp");
    doc->SetPathName(c.path);
    doc->SetFileName(fs::path(c.path).filename().string());
    // Marks the path as one read from a project file and not chosen by the user; the question is
    // asked for such paths.
    doc->m_pathFromProjectFile = true;
    ControlOf(*doc).Answer(Id("GetEdifText"), "(cktDoc)");
    Messages().Clear();
    app->saveRequests.clear();
    Messages().Script({platform::Answer::No});
    bool saved = doc->Save();
    if (!c.asks) {
      EXPECT_TRUE(saved) << c.path;
      EXPECT_TRUE(Messages().messages.empty()) << c.path;
      EXPECT_EQ(ReadFile(c.path), "(cktDoc)");
      continue;
    }
    // No: the save dialog instead, here cancelled, and the file is left alone.
    EXPECT_FALSE(saved) << c.path;
    ASSERT_EQ(Messages().messages.size(), 1u) << c.path;
    // The question has to name the file about to be written, so that the user can judge it.
    EXPECT_NE(Messages().Last().text.find(c.path), std::string::npos);
    EXPECT_EQ(app->saveRequests.size(), 1u);
    EXPECT_EQ(ReadFile(c.path), "keep");
    Messages().Script({platform::Answer::Yes});
    EXPECT_TRUE(doc->Save()) << c.path;
    EXPECT_EQ(ReadFile(c.path), "(cktDoc)");
    // Confirmed once, the path is the user's: no second question.
    Messages().Clear();
    EXPECT_TRUE(doc->Save());
    EXPECT_TRUE(Messages().messages.empty());
  }
}

TEST_F(CktDocTest, InterfaceOptionsReachTheControlInOrder) {
  CCktDoc* doc = AddShownSchematic(*project, "Amp");
  // Only one option has a value. For the others the fake interface returns "default:" and the
  // option's name, which shows which option each setter was given.
  simIFs[0]->options["qv_adTLH"] = "2n";
  doc->ApplyDigitalInterfaceOptions();
  std::vector<std::string> names, values;
  for (const auto& call : ControlOf(*doc).calls()) {
    // Selections come between the setters and are left out, so that the list compares only the
    // setters and their order.
    if (call.name == "SelectCircuit") continue;
    names.push_back(call.name);
    values.push_back(call.args.at(0).text());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"SetDAoutLow", "SetDAoutHigh", "SetDAoutX",
                                             "SetADinLow", "SetADinHigh", "SetADtlh", "SetADthl",
                                             "SetDAtlh", "SetDAthl"}));
  EXPECT_EQ(values[0], "default:qv_daOutLow");
  // Index 5 is SetADtlh, so the value set for qv_adTLH arrives at its own setter and not at the
  // similar SetDAtlh.
  EXPECT_EQ(values[5], "2n");
}

TEST_F(CktDocTest, TitlesReachTheControlOnlyWhenTheyChange) {
  CCktDoc* doc = AddShownSchematic(*project, "Amp");
  ScriptedControl& c = ControlOf(*doc);
  c.ClearCalls();
  // A title that differs only in case counts as the same: the old spelling stays and the control
  // hears nothing.
  doc->SetTitle("AMP");
  EXPECT_EQ(doc->GetTitle(), "Amp");
  EXPECT_TRUE(c.calls().empty());
  doc->SetTitle("Bias");
  ASSERT_EQ(c.CallsOf(Id("SetCircuitTitle")).size(), 1u);
  doc->Paste();
  auto selects = c.CallsOf(Id("SelectCircuit"));
  // The one selection belongs to Paste and uses the new title; the title change itself selected
  // nothing.
  ASSERT_EQ(selects.size(), 1u);
  EXPECT_EQ(selects[0].args.at(0), Variant("Bias"));
  EXPECT_EQ(c.CallsOf(Id("DoOnPaste")).size(), 1u);
  doc->Print();
  EXPECT_EQ(c.CallsOf(Id("DoPrintOperations")).at(0).args.at(0), Variant("Print"));
}

TEST_F(CktDocTest, DestructionLeavesTheProjectWhichRebuildsItsMaps) {
  CCktDoc* a = AddShownSchematic(*project, "A");
  CCktDoc* b = AddShownSchematic(*project, "B");
  ScriptCircuit(ControlOf(*a), {"n1"}, {}, {{"R1"}});
  ScriptCircuit(ControlOf(*b), {"n2"}, {}, {{"R2"}});
  for (CCktDoc* d : {a, b}) {
    d->RefreshNodeList(true);
    d->RefreshPartList();
  }
  // These checks fill the project's own maps of parts and nets from the lists just refreshed, so
  // that the deletion below has something to take out.
  project->CheckDuplicatePartNames();
  project->CheckDuplicateNetNames();
  ASSERT_EQ(project->m_partRefs.size(), 2u);
  b->m_autosaveKey = "/w/B.scm~";
  // From here b and its control are gone. The project must rebuild both maps without them, as
  // entries left under "r2" or "n2" would refer to a deleted schematic.
  DeleteElement(b);
  EXPECT_EQ(project->m_schematics.Count(), 1);
  EXPECT_EQ(project->m_partRefs.count("r2"), 0u);
  EXPECT_EQ(project->m_partRefs.count("r1"), 1u);
  EXPECT_EQ(project->m_netRefs.count("n2"), 0u);
  // The autosave record is removed by the key the document carried.
  EXPECT_EQ(app->removedRecords, std::vector<std::string>{"/w/B.scm~"});
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

class CktDocSaveTest : public ProjectWorld {};

TEST_F(CktDocSaveTest, ADocumentWithoutAControlWritesNothing) {
  // The file already holds text, so a save that wrote an empty circuit over it would show.
  std::string path = platform::testing::TempDir() + "/Amp.scm";
  { std::ofstream(path, std::ios::binary) << "(cktDoc keep)"; }
  // This document has no project and no form, hence no control that could supply its text. Save
  // has to stop before it opens the file, and it does not turn to the dialog either.
  CCktDoc doc;
  doc.SetPathName(path);
  doc.SetFileName("Amp.scm");
  EXPECT_FALSE(doc.Save());
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "(cktDoc keep)");
  EXPECT_TRUE(app->saveRequests.empty());
}

}  // namespace
}  // namespace zxtest
