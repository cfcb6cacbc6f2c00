// Project texts loaded back into projects, and the write → read → write round trip.
#include <filesystem>
#include <fstream>

#include "ProjectFixture.h"
#include "platform/Files.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/parsetree/GraphTemplateRecord.h"
#include "zantrax/projects/PlainGraphDoc.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::automation::Args;

// Fixture that turns text into projects and looks at what was built. A load that fails leaves its
// project outside the workspace, so the fixture keeps such projects itself and deletes them at the
// end.
class ProjectReaderTest : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    dir = platform::testing::TempDir() + "/";
    // Each control holds the circuit it was given, from a file or from embedded pieces.
    onControl = [this](ScriptedControl& c) {
      // One string per control, shared by the three answers below. They capture the pointer by
      // value, so the string outlives this lambda and two schematics in a project don't mix their
      // circuits.
      auto circuit = std::make_shared<std::string>();
      c.Answer(Id("AppendEdifText"), [circuit](const Args& a) {
        // A nonzero second argument starts the circuit afresh, and zero appends to it, so a long
        // text can arrive in pieces.
        if (a.I2(1)) circuit->clear();
        *circuit += a.Text(0);
        return Variant();
      });
      c.Answer(Id("BuildFromTextFile"), [circuit](const Args& a) {
        platform::ReadWholeFile(a.Text(0), *circuit);
        return Variant();
      });
      c.Answer(Id("GetEdifText"), [circuit](const Args&) { return Variant(*circuit); });
    };
  }

  // A new project as the application prepares it for a file, loaded from the text.
  CCircuitProject* Load(std::string_view text, std::string_view file = "amp.cpr",
                        bool* read = nullptr) {
    auto* p = new CCircuitProject;
    // Path, title and directory are set before the text is read, because tests compare them
    // afterwards to see which of them the text may change.
    p->SetPathName(dir + std::string(file));
    p->SetTitle(file);
    p->m_directory = dir;
    bool ok = LoadProjectText(text, p);
    if (read) *read = ok;
    // A refused project has no owner in the workspace, so it is noted for TearDown. A test must
    // not delete such a project itself, or TearDown would delete it a second time.
    if (!workspace->HasProject(p)) loose.push_back(p);
    return p;
  }
  void TearDown() override {
    // Runs before the base TearDown, while the workspace can still be asked. The question is
    // repeated because a project listed here may have been registered since, and then it is not
    // this fixture's to delete.
    for (CCircuitProject* p : loose)
      if (!workspace->HasProject(p)) DeleteElement(p);
    ProjectWorld::TearDown();
  }

  std::string dir;
  std::vector<CCircuitProject*> loose;
};

TEST_F(ProjectReaderTest, ATitleAlreadyOpenIsMadeUnique) {
  NewProject("amp.cpr");
  CCircuitProject* a = Load("(CircuitProject (prop title \"ignored\"))");
  CCircuitProject* b = Load("(CircuitProject )");
  // The title comes from the file name given to Load, not from the title in the text. With amp.cpr
  // open, the first load becomes amp.cpr_1; with both of those open, the second becomes amp.cpr_2.
  EXPECT_EQ(a->GetTitle(), "amp.cpr_1");
  EXPECT_EQ(b->GetTitle(), "amp.cpr_2");
  EXPECT_TRUE(workspace->HasProject(a) && workspace->HasProject(b));
  EXPECT_EQ(workspace->GetActiveProject(), b);
  EXPECT_EQ(app->beingLoaded, nullptr);
  EXPECT_EQ(app->loadingHistory.back(), nullptr);
  EXPECT_FALSE(b->m_loading);
}

TEST_F(ProjectReaderTest, ProjectProperties) {
  // Several properties go by presence and not by value: IsNetlist clears m_isCircuit with 0 as
  // well as with 1, and a later isCircuit 0 sets it again. ShowCurrent 0 leaves the current shown,
  // whereas ShowDigital 0 does switch its flag off. Older names such as maxCurr and minVolt fill
  // the same fields as ampMax and voltMin.
  struct Case {
    std::string props;
    // A std::function and not a plain function pointer, since the last case captures the fixture
    // to reach dir.
    std::function<void(CCircuitProject&)> check;
  } cases[] = {
      {"(prop isNetlist 1)", [](CCircuitProject& p) { EXPECT_FALSE(p.m_isCircuit); }},
      {"(prop IsNetlist 0)", [](CCircuitProject& p) { EXPECT_FALSE(p.m_isCircuit); }},
      {"(prop IsNetlist 1)(prop isCircuit 0)",
       [](CCircuitProject& p) { EXPECT_TRUE(p.m_isCircuit); }},
      {"(prop maxCurr \"2m\")", [](CCircuitProject& p) { EXPECT_EQ(p.m_ampMax, "2m"); }},
      {"(prop ampMax 2m)", [](CCircuitProject& p) { EXPECT_EQ(p.m_ampMax, "2m"); }},
      {"(prop minVolt \"-1\")(prop voltMax \"(null)\")",
       [](CCircuitProject& p) {
         EXPECT_EQ(p.m_voltMin, "-1");
         // The quoted word (null) stands for no value and reads as an empty string.
         EXPECT_EQ(p.m_voltMax, "");
       }},
      {"(prop powerMax \"20m\")(prop powerMin \"-1m\")",
       [](CCircuitProject& p) {
         EXPECT_EQ(p.m_powerMax, "20m");
         EXPECT_EQ(p.m_powerMin, "-1m");
       }},
      {"(prop ShowCurrent 0)", [](CCircuitProject& p) { EXPECT_TRUE(p.m_showCurrent); }},
      {"(prop ShowDigital 0)", [](CCircuitProject& p) { EXPECT_FALSE(p.m_showDigital); }},
      {"(prop ampPeak 1)(prop voltRMS 1)(prop PowerFactor 1)(prop AmpAC 1)",
       [](CCircuitProject& p) {
         // The function properties end up as numbers in one field per quantity: peak is 2, RMS is
         // 1 and power factor is 3. AmpAC touches the current only, so the voltage flag stays off.
         EXPECT_EQ(p.m_ampFunction, 2);
         EXPECT_EQ(p.m_voltFunction, 1);
         EXPECT_EQ(p.m_powerFunction, 3);
         EXPECT_TRUE(p.m_ampAC);
         EXPECT_FALSE(p.m_voltAC);
       }},
      {"(prop library \"a.lib\")(prop library \"b.lib\")(prop version 1)(prop version 2)",
       [](CCircuitProject& p) {
         // Repeated library properties add up in order, while a repeated version replaces the one
         // before it.
         ASSERT_EQ(p.m_libraries.GetSize(), 2);
         EXPECT_EQ(p.m_libraries.GetAt(1), "b.lib");
         EXPECT_EQ(p.m_version, "2");
       }},
      // Without ShowDigital an older block keeps the initial ranges and option.
      {"(prop VoltRangeMaxLocal 1)",
       [](CCircuitProject& p) {
         EXPECT_TRUE(p.m_voltRangeMaxLocal && p.m_voltRangeMaxGlobal && p.m_showDigitalEveryChange);
       }},
      {"(prop ShowDigital 1)(prop VoltRangeMaxLocal 1)",
       [](CCircuitProject& p) {
         EXPECT_TRUE(p.m_voltRangeMaxLocal);
         // Once ShowDigital is in the block, flags it does not name go off instead of keeping the
         // true they start with, as the case above shows for the same VoltRangeMaxLocal.
         EXPECT_FALSE(p.m_voltRangeMaxGlobal || p.m_currentRangeMinGlobal ||
                      p.m_showDigitalEveryChange);
       }},
      {"(prop title \"x\")(prop pathname \"/elsewhere/x.cpr\")(prop samplePeriod 1)",
       [this](CCircuitProject& p) {
         // A path in the text does not replace the one the project was loaded from, so a file
         // moved to another folder keeps its real location. The samplePeriod of 1 has no effect on
         // the field either.
         EXPECT_EQ(p.GetPathName(), dir + "amp.cpr");
         EXPECT_DOUBLE_EQ(p.m_samplePeriod, 0.0001);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.props);
    CCircuitProject* p = Load("(CircuitProject " + c.props + ")");
    c.check(*p);
    // Deleting the project frees the title amp.cpr, so each case starts from the same workspace.
    DeleteElement(p);
  }
}

TEST_F(ProjectReaderTest, AnOldCircuitPathOpensOnlyWithoutSchematicEntries) {
  Load("(CircuitProject (prop cktPath \"old.ckt\"))");
  ASSERT_EQ(app->openedFiles.size(), 1u);
  EXPECT_EQ(app->openedFiles[0].path, "old.ckt");
  // The path in the text is relative, so the project's folder is handed over with it.
  EXPECT_EQ(app->openedFiles[0].folder, dir);
  EXPECT_TRUE(app->openedFiles[0].askDuplicates);
  Load("(CircuitProject (prop cktPath \"old.ckt\")(schematic (prop isOpenForm false)))", "b.cpr");
  Load("(CircuitProject (prop isNetlist 1)(prop cktPath \"old.ckt\"))", "c.cpr");
  // Still the one file from the first load: the second text has a schematic entry, even though a
  // closed one, and the third is a netlist project.
  EXPECT_EQ(app->openedFiles.size(), 1u);
}

TEST_F(ProjectReaderTest, ReferencesBelongToTheSchematicEntryBeforeThem) {
  // The block's own filing, before the load's name checks rebuild the maps.
  auto* q = new CCircuitProject;
  // Listed before anything can fail, because an ASSERT returns from the test at once and TearDown
  // must still find the project.
  loose.push_back(q);
  CParseTree tree;
  tree.ReadText(
      "(CircuitProject (netref (prop name \"early\"))(schematic (prop title \"C\") "
      "(prop isOpenForm false))(schematic (prop title \"D\") (prop isOpenForm false))"
      "(partRef (prop refname \"R1\"))(NetRef (prop name \"d\")(prop isDigital 1)))");
  // Building straight from the parse tree skips LoadProjectText, so the project is filled but not
  // registered, which the last check confirms.
  EXPECT_EQ(tree.Head()->Build(q), q);
  ASSERT_EQ(q->m_schematics.Count(), 2);
  // The netref named early comes before the first schematic and so has no owner. R1 and d follow
  // both schematics and go to D, the nearer one, at index 1. Map keys are lower case, so R1 is
  // found under r1, and isDigital 1 sends d to the digital map.
  EXPECT_EQ(q->m_netRefs.at("early").m_schematic, nullptr);
  EXPECT_EQ(q->m_partRefs.at("r1").m_schematic, q->m_schematics.Get(1));
  EXPECT_EQ(q->m_digitalNetRefs.at("d").m_schematic, q->m_schematics.Get(1));
  EXPECT_FALSE(workspace->HasProject(q));
}

TEST_F(ProjectReaderTest, ATopLevelGraphBlockIsNoProjectAndLeavesTheProjectEmptyAndUnregistered) {
  int before = workspace->GetProjectCount();
  bool read = true;
  CCircuitProject* p = Load("(graph (prop title \"G\"))", "amp.cpr", &read);
  EXPECT_FALSE(read);
  // Comparing the whole list also proves that nothing else was reported.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"The project text holds no project."});
  EXPECT_FALSE(workspace->HasProject(p));
  EXPECT_EQ(workspace->GetProjectCount(), before);
  EXPECT_FALSE(p->HasSchematics());
  EXPECT_EQ(app->beingLoaded, nullptr);
  // Its document is dropped unopened.
  EXPECT_TRUE(app->openedGraphs.empty());
  EXPECT_TRUE(p->m_graphDocs.IsEmpty());
}

TEST_F(ProjectReaderTest, GraphBlocksOpenTheirDocumentsUnderTitlesUniqueInTheWorkspace) {
  CCircuitProject* other = NewProject("Other");
  auto* taken = new FakeGraphDoc;
  taken->SetTitle("Gain");
  // The clash sits in a different project and differs in case, so the check covers the whole
  // workspace and ignores case: gain must become gain_1.
  other->AddGraphDoc(taken);
  // The graph classes' maker makes tables here; graphs fall back to the plain document.
  ProjectsContext::Get().makeGraphDoc = [](GraphDocRecord* r) -> ProjectGraphDoc* {
    if (r->m_settings.graphType != 4) return nullptr;
    auto* table = new FakeGraphDoc;
    table->SetTitle(r->m_title);
    table->m_graphType = 4;
    return table;
  };
  CCircuitProject* p = Load(
      "(CircuitProject (graph(prop title \"gain\")(prop path \"/w/g.tee\") (prop graphType "
      "smith))(schematic (prop title \"S\") (prop isOpenForm false))"
      "(graph(prop title \"Table\") (prop graphType TABLE_TYPE)))");
  // The schematic between the two graph blocks does not disturb their order: the smith graph is
  // first and the table second.
  ASSERT_EQ(p->m_graphDocs.Count(), 2);
  ProjectGraphDoc* gain = p->m_graphDocs.Get(0);
  ProjectGraphDoc* table = p->m_graphDocs.Get(1);
  EXPECT_EQ(gain->GetTitle(), "gain_1");
  EXPECT_EQ(gain->GetPathName(), "/w/g.tee");
  EXPECT_EQ(gain->m_graphType, 2);
  EXPECT_EQ(gain->m_analysisKind, PlainGraphDoc::kNoAnalysisKind);
  ASSERT_NE(dynamic_cast<PlainGraphDoc*>(gain), nullptr);
  ASSERT_NE(dynamic_cast<FakeGraphDoc*>(table), nullptr);
  EXPECT_EQ(table->GetTitle(), "Table");
  for (ProjectGraphDoc* g : {gain, table}) EXPECT_EQ(g->GetParent(), p);
  ASSERT_EQ(app->openedGraphs.size(), 2u);
  for (const auto& opened : app->openedGraphs) {
    // These values were noted at the moment of opening. The project was already the active one and
    // the document already had its parent, so opening code may rely on both.
    EXPECT_EQ(opened.project, p);
    EXPECT_EQ(opened.activeProject, p);
    EXPECT_TRUE(opened.hadParent);
  }
  // Opened before the title is made unique.
  EXPECT_EQ(app->openedGraphs[0].titleWhenOpened, "gain");
  EXPECT_EQ(workspace->FindGraphDoc("GAIN_1"), gain);
}

TEST_F(ProjectReaderTest, GraphEntriesWithAChartFileReadBackToTheSameText) {
  app->saveGraphsWithProject = true;
  CCircuitProject* p = NewProject("g.cpr");
  p->SetPathName(dir + "g.cpr");
  p->m_directory = dir;
  const char* entries[] = {
      "(graph(prop title \"Bode \\\"1\\\"\")(prop path \"/w/bode.tee\") (prop graphType "
      "polar))\r\n",
      "(graph(prop title \"T\")(prop path \"/w/t.txt\") (prop graphType TABLE_TYPE))\r\n",
  };
  for (const char* entry : entries) {
    CParseTree tree;
    tree.ReadText(entry);
    ASSERT_NE(tree.Head(), nullptr);
    // Built without a project, a graph block yields a bare record, which MakeGraphDocFromRecord
    // then turns into a document.
    auto* record = dynamic_cast<GraphDocRecord*>(tree.Head()->Build(nullptr));
    ASSERT_NE(record, nullptr);
    p->AddGraphDoc(MakeGraphDocFromRecord(record));
    // The document just added is the last in the list. Its text must match byte for byte, with the
    // escaped quotes, the uneven spaces and the line end.
    EXPECT_EQ(std::string(p->m_graphDocs.Get(p->m_graphDocs.Count() - 1)->WriteText()), entry);
  }
  // This graph has a title but no chart path. It is left out of the project's text, which is why
  // two graphs and not three come back.
  auto* unsaved = new GraphDocRecord;
  unsaved->m_title = "never saved";
  unsaved->m_hasTitle = true;
  p->AddGraphDoc(MakeGraphDocFromRecord(unsaved));
  const std::string first = p->WriteText();
  EXPECT_EQ(first.find("never saved"), std::string::npos);
  EXPECT_NE(first.find(std::string(entries[0]) + entries[1]), std::string::npos);
  // The first project must go before the reload, or the title g.cpr would be taken and the new
  // project would be renamed g.cpr_1.
  DeleteElement(p);
  CCircuitProject* q = Load(first, "g.cpr");
  EXPECT_EQ(q->m_graphDocs.Count(), 2);
  EXPECT_EQ(std::string(q->WriteText()), first);
}

TEST_F(ProjectReaderTest, ABadTextBuildsNothingAndLeavesTheWorkspace) {
  int before = workspace->GetProjectCount();
  bool read = true;
  CCircuitProject* cut =
      Load("(CircuitProject (schematic (prop title \"A\") (prop isOpenForm false))(prop ampMax 2",
           "amp.cpr", &read);
  EXPECT_FALSE(read);
  EXPECT_EQ(Messages().messages.size(), 1u);
  EXPECT_FALSE(cut->HasSchematics());
  // The cut falls inside ampMax, after a complete schematic. Neither is applied: the field still
  // has its initial 0, so a text is judged as a whole before any of it is used.
  EXPECT_EQ(cut->m_ampMax, "0");
  {
    // A stray word between blocks has to be refused as ordinary bad input, with a message and
    // without setting off an assertion. The messages are cleared first so that the count covers
    // this load alone.
    platform::testing::ExpectAssertions checks;
    Messages().Clear();
    CCircuitProject* bad = Load(
        "(CircuitProject (schematic (prop title \"A\")) junk (prop ampMax 2))", "b.cpr", &read);
    EXPECT_EQ(checks.count(), 0);
    EXPECT_EQ(Messages().messages.size(), 1u);
    EXPECT_FALSE(read);
    EXPECT_FALSE(bad->HasSchematics());
  }
  EXPECT_EQ(workspace->GetProjectCount(), before);
  EXPECT_TRUE(app->tabbed->sheets.empty());
}

// Every text cut short, whatever block it ends in, is refused before anything is built.
TEST_F(ProjectReaderTest, EveryPrefixOfAProjectTextBuildsNothing) {
  // The text must end with its closing parenthesis. With white space after it, the longest prefix
  // would be a complete project and the loop below would fail.
  const std::string text =
      "(CircuitProject (prop version 5.0.11) (prop title \"t.cpr\")"
      "(schematic (cktDoc \"c\")(prop title \"A\") (prop isOpenForm true)"
      "(partRef (prop refname \"AM1\") (prop numnodes 2) (prop type \"AMMETER\")))"
      "(graph(prop title \"G\")(prop path \"/w/g.tee\") (prop graphType polar)"
      "(signal (prop title \"v(out)\")))\r\n"
      "(prop ampMax \"2m\")(prop ShowDigital 0) (SimIF (prop abstol 1p))"
      "(AmmeterInstrument (prop cktTitle \"A\")(prop useRMS 1))"
      "(netref (prop name \"out\"))\r\n)";
  const int projects = workspace->GetProjectCount();
  // Runs from a lone opening parenthesis up to the text without its last character. The cut length
  // is printed with each check, so a failure tells where the text ended.
  for (std::size_t cut = 1; cut < text.size(); ++cut) {
    // Starts as true, so a false can only come from the load.
    bool read = true;
    CCircuitProject* p = Load(std::string_view(text).substr(0, cut), "t.cpr", &read);
    EXPECT_FALSE(read) << cut;
    EXPECT_FALSE(p->HasSchematics()) << cut;
    EXPECT_TRUE(p->m_graphDocs.IsEmpty()) << cut;
    EXPECT_TRUE(p->m_instruments.IsEmpty()) << cut;
    EXPECT_TRUE(p->m_netRefs.empty()) << cut;
    EXPECT_EQ(p->m_ampMax, "0") << cut;
    EXPECT_FALSE(workspace->HasProject(p)) << cut;
  }
  EXPECT_EQ(workspace->GetProjectCount(), projects);
  EXPECT_TRUE(app->openedGraphs.empty());
  EXPECT_TRUE(app->tabbed->sheets.empty());
  // The whole text builds all of it.
  CCircuitProject* whole = Load(text, "t.cpr");
  // Guards the loop above: if the text were malformed in itself, each prefix would be refused for
  // that reason and the loop would prove nothing.
  EXPECT_EQ(whole->m_schematics.Count(), 1);
  EXPECT_EQ(whole->m_graphDocs.Count(), 1);
  EXPECT_EQ(whole->m_instruments.Count(), 1);
  EXPECT_EQ(whole->m_ampMax, "2m");
}

TEST_F(ProjectReaderTest, SchematicWindowsOpenFromTheirFileOrTheirEmbeddedText) {
  // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
  // file before the load reads it.
  std::ofstream(dir + "filed.scm") << "(cktDoc \"filed\")";
  CCircuitProject* p = Load(
      "(CircuitProject (schematic (prop title \"Closed\") (prop isOpenForm false))"
      "(schematic (cktDoc \"inside\")(prop title \"Inside\"))"
      "(schematic (prop path \"" +
      dir + "filed.scm\")(prop title \"Filed\") (prop isOpenForm true)))");
  ASSERT_EQ(p->m_schematics.Count(), 3);
  CCktDoc* closed = p->m_schematics.Get(0);
  CCktDoc* inside = p->m_schematics.Get(1);
  CCktDoc* filed = p->m_schematics.Get(2);
  // Only an explicit isOpenForm false keeps a window shut. The second entry says nothing about it
  // and still gets a control, filled from the circuit inside the entry; the third is filled from
  // the file at its path.
  EXPECT_EQ(closed->GetForm(), nullptr);
  EXPECT_EQ(closed->GetProject(), p);
  ASSERT_NE(inside->Ctl(), nullptr);
  EXPECT_EQ(inside->Ctl()->GetEdifText(), "(cktDoc \"inside\")");
  ASSERT_NE(filed->Ctl(), nullptr);
  EXPECT_EQ(filed->Ctl()->GetEdifText(), "(cktDoc \"filed\")");
  EXPECT_EQ(app->beingOpened, filed);
  // Reading filed.scm for a schematic must not change the project's own file name or folder.
  EXPECT_EQ(p->GetFileName(), "amp.cpr");
  EXPECT_EQ(p->m_directory, dir);
}

TEST_F(ProjectReaderTest, SchematicTitlesTakenElsewhereAreMadeUniqueAndKeepTheirSavedTitle) {
  CCircuitProject* other = NewProject("Other");
  AddShownSchematic(*other, "Amp");
  CCircuitProject* p =
      Load("(CircuitProject (schematic (prop title \"Amp\") (prop isOpenForm false)))");
  CCktDoc* doc = p->m_schematics.Get(0);
  EXPECT_EQ(doc->GetTitle(), "Amp_1");
  EXPECT_EQ(doc->m_savedTitle, "Amp");
  // References by the old title still work after the renaming: the saved title Amp finds the
  // document now called Amp_1, in any case of letters.
  EXPECT_EQ(p->FindSchematicBySavedTitle("amp"), doc);
}

TEST_F(ProjectReaderTest, ClashingNamesAreReportedInTheLog) {
  CCircuitProject* p = Load(
      "(CircuitProject (schematic (cktDoc \"a\")(prop title \"A\")"
      "(partRef (prop refname \"R1\") (prop type \"RESISTOR\")))"
      "(schematic (cktDoc \"b\")(prop title \"B\")"
      "(partRef (prop refname \"r1\") (prop type \"RESISTOR\"))))");
  ASSERT_NE(p->m_logDoc, nullptr);
  auto* log = static_cast<FakeTextForm*>(p->m_logDoc->GetForm());
  // The message uses the spelling of the later part, r1, and names its schematic B before A, where
  // the name was first used.
  EXPECT_NE(log->editor.text.find("Duplicate part name: \tr1\t in schematics \tB\t and \tA"),
            std::string::npos)
      << log->editor.text;
  // Both spellings share one key, and the entry stays with the first schematic.
  ASSERT_EQ(p->m_partRefs.size(), 1u);
  EXPECT_EQ(p->m_partRefs.begin()->second.m_schematic, p->m_schematics.Get(0));
}

// A project away from every initial value writes, reads back and writes the same bytes.
TEST_F(ProjectReaderTest, WriteReadWriteGivesTheSameBytes) {
  for (bool embed : {true, false}) {
    SCOPED_TRACE(embed ? "embedded" : "by path");
    app->embedSchematics = embed;
    std::ofstream(dir + "A.scm") << "(cktDoc \"A\")";
    std::ofstream(dir + "B.scm") << "(cktDoc \"B\")";
    CCircuitProject* p = NewProject(embed ? "one.cpr" : "two.cpr");
    p->SetPathName(dir + std::string(p->GetTitle()));
    p->m_directory = dir;
    CCktDoc* a = AddShownSchematic(*p, "A");
    CCktDoc* b = AddShownSchematic(*p, "B");
    // Embedded, a schematic has no file of its own; by path, each has one.
    for (CCktDoc* d : {a, b}) {
      if (embed) {
        d->Ctl()->AppendEdifText("(cktDoc \"" + std::string(d->GetTitle()) + "\")", 1);
      } else {
        d->SetPathName(dir + std::string(d->GetTitle()) + ".scm");
        d->Ctl()->BuildFromTextFile(std::string(d->GetPathName()));
      }
      // Nothing has been saved in this test, so the saved titles are set by hand; the reloaded
      // schematics are compared with them below.
      d->m_savedTitle = d->GetTitle();
    }
    // Keys are lower case while the name inside keeps its own spelling. Clk is filed under clk and
    // must come back as Clk.
    a->m_netRefs["out"] = {"Out", a, true, false};
    a->m_netRefs["in"] = {"in", a, false, false};
    b->m_digitalNetRefs["clk"] = {"Clk", b, false, true};
    a->m_partRefs["r1"] = {"R1", "R1", 4, 2, a, true};
    b->m_partRefs["c1"] = {"C1", "C1", 5, 2, b, false};
    // The quotes inside the name check that the writer escapes them and the reader undoes it.
    p->m_libraries.Add("models/op \"amp\".lib");
    p->m_voltRangeMaxGlobal = false;
    p->m_voltRangeMaxLocal = true;       // a local range
    p->m_currentRangeMinGlobal = false;  // a fixed range
    p->m_showDigitalEveryChange = false;
    p->m_showDigitalText = false;
    p->m_ampMin = "";
    p->m_ampFunction = 3;
    p->m_voltAC = true;
    p->m_showVoltage = true;
    simIFs.back()->block = "(SimIF (simulation (prop title \"TRAN\") (prop enabled 1)))";
    // The project's maps as the name checks make them from its schematics.
    p->CheckDuplicatePartNames();
    p->CheckDuplicateNetNames();
    p->CheckDuplicateDigitalNetNames();
    std::string first = p->WriteText();
    std::string title = p->GetTitle();
    // Titles, circuits and counts are copied out here because the project and its schematics are
    // deleted before the reload, which needs the title free again.
    std::vector<std::string> circuits{a->Ctl()->GetEdifText(), b->Ctl()->GetEdifText()};
    std::size_t nets = p->m_netRefs.size();
    DeleteElement(p);

    CCircuitProject* q = Load(first, title);
    ASSERT_EQ(q->m_schematics.Count(), 2);
    // The interface made for the loaded project writes what it was given to read.
    simIFs.back()->block = "(SimIF (simulation (prop title \"TRAN\") (prop enabled 1)))";
    EXPECT_EQ(std::string(q->WriteText()), first);

    // Equal bytes alone would also result if a value were dropped by the writer and so missing
    // from both texts. The fields are therefore checked one by one against what was set above.
    EXPECT_EQ(q->m_voltRangeMaxLocal, true);
    EXPECT_EQ(q->m_voltRangeMaxGlobal, false);
    EXPECT_EQ(q->m_currentRangeMinGlobal, false);
    EXPECT_EQ(q->m_currentRangeMinLocal, false);
    EXPECT_EQ(q->m_showDigitalEveryChange, false);
    EXPECT_EQ(q->m_showDigitalText, false);
    EXPECT_EQ(q->m_ampMin, "");
    EXPECT_EQ(q->m_ampFunction, 3);
    EXPECT_TRUE(q->m_voltAC && q->m_showVoltage && !q->m_ampAC);
    EXPECT_EQ(q->m_libraries.GetAt(0), "models/op \"amp\".lib");
    for (int i = 0; i < 2; ++i) {
      CCktDoc* now = q->m_schematics.Get(i);
      EXPECT_EQ(now->m_savedTitle, i ? "B" : "A");
      EXPECT_EQ(now->GetTitle(), i ? "B" : "A");
      // An embedded schematic comes back without a path, and one kept by path with the file it was
      // read from.
      EXPECT_EQ(now->GetPathName(), embed ? "" : dir + (i ? "B.scm" : "A.scm"));
      ASSERT_NE(now->Ctl(), nullptr);
      EXPECT_EQ(now->Ctl()->GetEdifText(), circuits[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(q->m_schematics.Get(0)->m_netRefs.size(), 2u);
    EXPECT_EQ(q->m_schematics.Get(1)->m_digitalNetRefs.at("clk").m_name, "Clk");
    EXPECT_EQ(q->m_schematics.Get(0)->m_netRefs.at("out").m_name, "Out");
    EXPECT_TRUE(q->m_schematics.Get(0)->m_partRefs.at("r1").m_isExplicit);
    // The project's own maps are not just read but must agree with the schematics again, as many
    // nets as before the deletion.
    EXPECT_EQ(q->m_netRefs.size(), nets);
    EXPECT_EQ(q->m_digitalNetRefs.size(), 1u);
    EXPECT_EQ(q->m_partRefs.at("c1").m_type, 5);
    EXPECT_EQ(q->m_partRefs.at("c1").m_schematic, q->m_schematics.Get(1));
    DeleteElement(q);
  }
}

// The side file of a project whose schematics are kept by path: one schematic saved to its
// file and changed since, one never saved. Both travel as drawn, the first with its path; read
// back, the project writes the same side file again.
TEST_F(ProjectReaderTest, ASideFileWithOneSchematicByPathAndOneEmbeddedReadsBackToTheSameBytes) {
  app->embedSchematics = false;
  // The saved file and the drawing differ in their text, so the checks below can tell which of the
  // two was written and which was read back.
  std::ofstream(dir + "A.scm") << "(cktDoc \"A as saved\")";
  CCircuitProject* p = NewProject("r.cpr");
  p->SetPathName(dir + "r.cpr");
  p->m_directory = dir;
  CCktDoc* a = AddShownSchematic(*p, "A");
  CCktDoc* b = AddShownSchematic(*p, "B");
  a->SetPathName(dir + "A.scm");
  a->Ctl()->BuildFromTextFile(dir + "A.scm");
  // The 1 replaces the circuit read from the file; with 0 the control would hold both texts.
  a->Ctl()->AppendEdifText("(cktDoc \"A as drawn\")", 1);
  b->Ctl()->AppendEdifText("(cktDoc \"B\")", 1);
  for (CCktDoc* d : {a, b}) d->m_savedTitle = d->GetTitle();
  a->m_netRefs["out"] = {"Out", a, true, false};
  p->CheckDuplicateNetNames();
  // Passing true asks for the side file's form, which embeds the circuits even though
  // embedSchematics is off.
  const std::string first = p->WriteText(true);
  EXPECT_NE(first.find("(schematic (cktDoc \"A as drawn\")(prop path \"" + dir + "A.scm\")"),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("(schematic (cktDoc \"B\")(prop path \"\")"), std::string::npos) << first;
  DeleteElement(p);

  CCircuitProject* q = Load(first, "r.cpr");
  ASSERT_EQ(q->m_schematics.Count(), 2);
  EXPECT_EQ(std::string(q->WriteText(true)), first);
  CCktDoc* again = q->m_schematics.Get(0);
  EXPECT_EQ(again->GetPathName(), dir + "A.scm");
  ASSERT_NE(again->Ctl(), nullptr);
  // When an entry has both a circuit and a path, the circuit wins: the window shows the drawing
  // and not the older content of A.scm, while the path is kept for the document.
  EXPECT_EQ(again->Ctl()->GetEdifText(), "(cktDoc \"A as drawn\")");
  EXPECT_EQ(q->m_schematics.Get(1)->GetPathName(), "");
  EXPECT_EQ(again->m_netRefs.at("out").m_name, "Out");
  DeleteElement(q);
}

}  // namespace
}  // namespace zxtest
