/*
 * Drives a circuit project through its life, from its start values through lookups, renames and
 * reference counts to closing and deletion. The tests work in ProjectWorld: NewProject makes a
 * project, AddShownSchematic gives it a schematic with a form and a scripted control, and the
 * application, tabbed window and simulation interfaces are fakes that record what they were asked.
 * A test sets answers or flags on these first, calls the project, then compares its fields with
 * the records. Documents are made with new and handed to the project, so once DeleteElement has
 * run, a test reads only counters, flags and objects that it still holds itself.
 */
#include <filesystem>
#include <fstream>

#include "ProjectFixture.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;

class CircuitProjectTest : public ProjectWorld {};

TEST_F(CircuitProjectTest, NewProjectStartsInItsInitialState) {
  // Set before NewProject, because the values are picked up while the project is made: they come
  // back below in the interface's outputs, in m_instrumentsShown and in the interface's own
  // newProjectMarker.
  app->outputs.generateWideData = 1;
  app->showInstruments = true;
  app->newProjectMarker = true;
  CCircuitProject* p = NewProject("Circuit");
  EXPECT_TRUE(p->IsCircuitProject());
  EXPECT_FALSE(p->IsWorkspace());
  EXPECT_FALSE(p->HasSchematics());
  EXPECT_TRUE(p->m_graphDocs.IsEmpty() && p->m_textDocs.IsEmpty() && p->m_resultsDocs.IsEmpty());
  EXPECT_EQ(p->m_logDoc, nullptr);
  EXPECT_TRUE(p->m_isCircuit);
  EXPECT_EQ(p->m_runState, 3);
  // The step is kept as the text the user sees plus a flag that it was given; GetDouble turns
  // "1ms" into 0.001. The sample period expected below, 0.0001, is a tenth of that.
  EXPECT_EQ(p->m_stepSize.m_text, "1ms");
  EXPECT_TRUE(p->m_stepSize.m_given);
  EXPECT_DOUBLE_EQ(p->m_stepSize.GetDouble(), 0.001);
  EXPECT_EQ(p->m_walkTicks, 3);
  EXPECT_DOUBLE_EQ(p->m_samplePeriod, 0.0001);
  ASSERT_NE(p->GetDigitalTemplate(), nullptr);
  EXPECT_EQ(p->GetDigitalTemplate()->GetSignalCount(), 0);
  // The limits are texts, so they are compared as such: "0.0" would fail here although it is the
  // same number.
  for (const CString* end :
       {&p->m_voltMax, &p->m_voltMin, &p->m_ampMax, &p->m_ampMin, &p->m_powerMax, &p->m_powerMin})
    EXPECT_EQ(*end, "0");
  // Each limit has a global and a local flag. A new project starts with the global ones set and
  // the local ones clear.
  for (bool global :
       {p->m_voltRangeMaxGlobal, p->m_voltRangeMinGlobal, p->m_currentRangeMaxGlobal,
        p->m_currentRangeMinGlobal, p->m_powerRangeMaxGlobal, p->m_powerRangeMinGlobal})
    EXPECT_TRUE(global);
  for (bool local : {p->m_voltRangeMaxLocal, p->m_voltRangeMinLocal, p->m_currentRangeMaxLocal,
                     p->m_currentRangeMinLocal, p->m_powerRangeMaxLocal, p->m_powerRangeMinLocal})
    EXPECT_FALSE(local);
  EXPECT_TRUE(p->m_showDigital && p->m_showDigitalText && p->m_showMeterText &&
              p->m_showDigitalEveryChange);
  EXPECT_FALSE(p->m_showVoltage || p->m_showCurrent || p->m_showPower || p->m_showVoltageText ||
               p->m_showCurrentText || p->m_showPowerText);
  EXPECT_EQ(p->m_activeTest, "DC Bias Point (Operating Point)");
  EXPECT_EQ(p->m_activePanel, -1);
  EXPECT_TRUE(p->m_instrumentsShown);
  // -1 stands for no file time, as in the entry a schematic writes with "datetime -1".
  EXPECT_EQ(p->m_fileTime, -1.0);

  // The simulation interface: the application's output settings, defaults, one reference.
  ASSERT_EQ(simIFs.size(), 1u);
  FakeSimIF* s = simIFs[0];
  EXPECT_EQ(p->GetProjectSimIF(), s);
  EXPECT_EQ(s->project, p);
  EXPECT_EQ(s->outputs.generateWideData, 1);
  EXPECT_EQ(s->initCalls, 1);
  EXPECT_EQ(s->refCount, 1);
  EXPECT_TRUE(s->newProjectMarker);
  // Addresses are compared here, so the project must hand out the application's own settings
  // object; an equal copy would not do.
  EXPECT_EQ(p->ApplicationEngineOutputs(), &app->outputs);
}

TEST_F(CircuitProjectTest, SetFormWarnsAndChangesNothingSaveAsIsACheck) {
  CCircuitProject* p = NewProject("P");
  AddShownSchematic(*p, "A");
  // The form is the tabbed window in which A is shown. It does not come from m_form, which is
  // still null after the refused SetForm.
  CWindow* before = p->GetForm();
  ASSERT_EQ(before, app->tabbed.get());
  FakeNode stranger("TTextForm", nullptr);
  p->SetForm(&stranger);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().caption, "Warning");
  EXPECT_EQ(p->m_form, nullptr);
  EXPECT_EQ(p->GetForm(), before);
  EXPECT_EQ(p->GetPageControl(), nullptr);

  // Declared only now so that the count covers SaveAs alone. While it is in scope a failed
  // assertion is recorded and the test goes on; the expression "false" shows an assertion that no
  // state can satisfy.
  platform::testing::ExpectAssertions expect;
  p->SaveAs();
  ASSERT_EQ(expect.count(), 1);
  EXPECT_EQ(expect.expressions()[0], "false");
}

// A free title comes back unchanged; a taken one gets the first free number, starting at _0. With
// Graph and Graph_0 in use, "Graph" tries Graph_0 and ends at Graph_1. "graph_0" matches Graph_0
// regardless of case, so it gets its own suffix and becomes graph_0_0, in the caller's spelling.
TEST_F(CircuitProjectTest, GraphTitlesCountFromZero) {
  CCircuitProject* p = NewProject("P");
  EXPECT_EQ(p->MakeUniqueGraphTitle("Graph"), "Graph");
  for (const char* title : {"Graph", "Graph_0"}) {
    auto* g = new FakeGraphDoc;
    g->SetTitle(title);
    p->AddGraphDoc(g);
  }
  EXPECT_EQ(p->MakeUniqueGraphTitle("Graph"), "Graph_1");
  EXPECT_EQ(p->MakeUniqueGraphTitle("graph_0"), "graph_0_0");
}

TEST_F(CircuitProjectTest, LookupsByTitleIgnoreCaseAndEmptyTitlesTakeTheFirst) {
  CCircuitProject* p = NewProject("P");
  EXPECT_EQ(p->FindSchematic(""), nullptr);
  CCktDoc* a = AddShownSchematic(*p, "Amp");
  CCktDoc* b = AddShownSchematic(*p, "Bias");
  EXPECT_EQ(p->FindSchematic(""), a);
  EXPECT_EQ(p->FindSchematic("BIAS"), b);
  EXPECT_EQ(p->FindSchematic("nobody"), nullptr);
  // The empty title means the first schematic, and that one is excluded. The answer is nullptr
  // although b is there too: the search does not move on to the next.
  EXPECT_EQ(p->FindSchematicExcept("", a), nullptr);
  EXPECT_EQ(p->FindSchematicExcept("amp", a), nullptr);
  EXPECT_EQ(p->FindSchematicExcept("amp", b), a);
  EXPECT_EQ(p->FindGraphDoc(""), nullptr);
  auto* g = new FakeGraphDoc;
  g->SetTitle("Graph");
  p->AddGraphDoc(g);
  EXPECT_EQ(p->FindGraphDoc(""), g);
  EXPECT_EQ(p->FindGraphDoc("GRAPH"), g);
  EXPECT_EQ(p->FindGraphDoc("other"), nullptr);
}

TEST_F(CircuitProjectTest, AddingASchematicRenamesItWhenAnotherProjectUsesItsTitle) {
  CCircuitProject* first = NewProject("First");
  AddShownSchematic(*first, "Amp");
  CCircuitProject* second = NewProject("Second");
  auto* renamed = new CCktDoc;
  renamed->SetTitle("AMP");
  second->AddSchematic(renamed);
  // Schematic titles are unique across projects and ignore case, so "AMP" clashes with the other
  // project's "Amp". The numbers start at _1 here, while graph titles start at _0.
  EXPECT_EQ(renamed->GetTitle(), "AMP_1");
  auto* doc = new CCktDoc;
  doc->SetTitle("Amp");
  second->AddSchematic(doc);
  // "Amp" is taken in the first project and Amp_1 by the AMP_1 just added, again ignoring case, so
  // the next free number is 2.
  EXPECT_EQ(doc->GetTitle(), "Amp_2");
  EXPECT_EQ(doc->GetParent(), second);
  // Adding a listed schematic again must change nothing. Were it treated as new, it would be
  // listed twice or be renamed because of its own title.
  second->AddSchematic(doc);
  EXPECT_EQ(second->m_schematics.Count(), 2);
  EXPECT_EQ(doc->GetTitle(), "Amp_2");
  second->AddSchematic(nullptr);
  EXPECT_EQ(second->m_schematics.Count(), 2);
}

TEST_F(CircuitProjectTest, NodesetAndICLinesJoinEveryControlsAnswer) {
  CCircuitProject* p = NewProject("P");
  CCktDoc* a = AddShownSchematic(*p, "A");
  CCktDoc* b = AddShownSchematic(*p, "B");
  // Without an answer from any control the line is empty, not a bare ".NODESET", so nothing goes
  // into the netlist.
  EXPECT_EQ(p->GetNodesetLine(), "");
  EXPECT_EQ(p->GetICLine(), "");
  // This answer ends with a blank and the other does not; the joined line still has exactly one
  // blank between the two and none before the line end.
  ControlOf(*a).Answer(Id("Get_Nodeset_cmd"), "V(1)=0 ");
  ControlOf(*b).Answer(Id("Get_Nodeset_cmd"), "V(2)=1");
  ControlOf(*b).Answer(Id("Get_IC_cmd"), "V(3)=2");
  EXPECT_EQ(p->GetNodesetLine(), ".NODESET V(1)=0 V(2)=1\r\n");
  EXPECT_EQ(p->GetICLine(), ".IC V(3)=2\r\n");
  // Each control is asked about its own circuit.
  auto selects = ControlOf(*b).CallsOf(Id("SelectCircuit"));
  ASSERT_FALSE(selects.empty());
  EXPECT_EQ(selects.back().args.at(0), Variant("B"));
}

// Before a netlist each schematic's control prepares its own circuit, selected by its title.
TEST_F(CircuitProjectTest, PreparingANetlistPreparesEachSchematicSelectedByItsTitle) {
  CCircuitProject* p = NewProject("P");
  CCktDoc* docs[] = {AddShownSchematic(*p, "A"), AddShownSchematic(*p, "B")};
  // Showing the schematics may already have left calls in the records, so they are emptied to
  // judge PrepareNetlist alone.
  for (CCktDoc* d : docs) ControlOf(*d).ClearCalls();
  p->PrepareNetlist();
  for (CCktDoc* d : docs) {
    const auto& calls = ControlOf(*d).calls();
    ASSERT_GE(calls.size(), 2u) << d->GetTitle();
    EXPECT_EQ(calls.back().name, "PrepareForSimulation");
    // Only the last two calls are fixed. The selection must come directly before the preparation,
    // since the control acts on the circuit selected at that moment; earlier calls are left open.
    const auto select = calls[calls.size() - 2];
    EXPECT_EQ(select.name, "SelectCircuit");
    EXPECT_EQ(select.args.at(0), Variant(std::string(d->GetTitle())));
  }
}

TEST_F(CircuitProjectTest, ElementStringsAndSourceQueries) {
  CCircuitProject* p = NewProject("P");
  EXPECT_TRUE(p->IsACOnlyCircuit());  // no schematic
  CCktDoc* a = AddShownSchematic(*p, "A");
  CCktDoc* b = AddShownSchematic(*p, "B");
  ControlOf(*b).Answer(Id("GetElementString"), "R1 1 0 1k");
  EXPECT_EQ(p->GetElementString("R1"), "R1 1 0 1k");
  // A was asked first and had no string for R1, so the search went on to B. The single call shows
  // that A was asked just once.
  EXPECT_EQ(ControlOf(*a).CallsOf(Id("GetElementString")).size(), 1u);
  // The control does not serve the AC-only query, so it answers 0: not AC-only.
  EXPECT_FALSE(p->IsACOnlyCircuit());

  FakeSimIF* s = simIFs[0];
  // The answer is true in two cases: the interface needs no AC source, or it needs one and a
  // control reports having it. The steps below go through need off, need on without a source, and
  // need on with one.
  EXPECT_TRUE(p->HasNeededACSource());  // nothing needs one
  s->needsAC = true;
  EXPECT_FALSE(p->HasNeededACSource());
  ControlOf(*a).Answer(Id("HasACSource"), Variant(std::int16_t{1}));
  EXPECT_TRUE(p->HasNeededACSource());
}

// The count is 2 with the test's and the project's references, 1 after the removal, still 1 after
// a second removal, 2 when added again and 1 once the project is gone. The test's reference keeps
// the document readable throughout.
TEST_F(CircuitProjectTest, ResultsDocumentsAreRetainedAndReleased) {
  CCircuitProject* p = NewProject("P");
  auto* doc = new CSimResParent;
  doc->Retain();  // the test's own reference
  p->AddSimResParent(doc);
  EXPECT_EQ(doc->GetRefCount(), 2);
  EXPECT_EQ(doc->GetProject(), p);
  EXPECT_TRUE(p->HasSimResParent(doc));
  p->RemoveSimResParent(doc);
  EXPECT_EQ(doc->GetRefCount(), 1);
  EXPECT_EQ(doc->GetProject(), nullptr);
  p->RemoveSimResParent(doc);  // not listed: nothing released
  EXPECT_EQ(doc->GetRefCount(), 1);
  p->AddSimResParent(doc);
  DeleteElement(p);  // the project releases what it holds
  EXPECT_EQ(doc->GetRefCount(), 1);
  // The project is deleted by now, so a pointer left here would dangle.
  EXPECT_EQ(doc->m_project, nullptr);
  doc->Release();
}

TEST_F(CircuitProjectTest, RemovingAGraphClearsTheSourceTitlesThatNamedIt) {
  CCircuitProject* p = NewProject("P");
  int deaths = 0;
  std::vector<FakeGraphDoc*> graphs;
  for (const char* title : {"Copy1", "Source", "Copy2"}) {
    auto* g = new FakeGraphDoc;
    // The three graphs share one counter. It reads 1 after the single deletion and 3 after the
    // project's, so a graph deleted twice or left behind would show.
    g->deaths = &deaths;
    g->SetTitle(title);
    g->m_sourceGraphTitle = "Source";
    p->AddGraphDoc(g);
    graphs.push_back(g);
  }
  // The source graph names no source itself; only the two copies refer to it.
  graphs[1]->m_sourceGraphTitle.clear();
  p->m_activeGraph = graphs[1];
  // A graph deleted on its own leaves its project through the workspace.
  DeleteElement(graphs[1]);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(p->m_graphDocs.Count(), 2);
  EXPECT_EQ(p->m_activeGraph, nullptr);
  // Only the copies are read from here on, as graphs[1] points to a deleted graph.
  EXPECT_EQ(graphs[0]->m_sourceGraphTitle, "");
  EXPECT_EQ(graphs[2]->m_sourceGraphTitle, "");
  DeleteElement(p);
  EXPECT_EQ(deaths, 3);
}

TEST_F(CircuitProjectTest, DestroyingAProjectStopsItsLiveRunUnlessItsDocumentsAreClosing) {
  CCircuitProject* p = NewProject("P");
  simIFs[0]->interactive = true;
  bool destroyed = false;
  // The interface goes with its project, so its end is reported to a variable of the test that
  // outlives it.
  simIFs[0]->destroyed = &destroyed;
  app->liveProject = p;
  DeleteElement(p);
  EXPECT_EQ(app->stops, 1);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(workspace->GetProjectCount(), 0);
  ASSERT_EQ(app->forgotten.size(), 1u);

  CCircuitProject* q = NewProject("Q");
  app->liveProject = q;
  q->m_closingDocuments = true;
  DeleteElement(q);
  // The counter runs on from the first project, so an unchanged 1 means that deleting q stopped
  // nothing.
  EXPECT_EQ(app->stops, 1);
}

TEST_F(CircuitProjectTest, ClosingTheDocumentsClosesEveryTabOnce) {
  CCircuitProject* p = NewProject("P");
  AddShownSchematic(*p, "A");
  AddShownSchematic(*p, "B");
  // The schematics come first because a log window needs a tabbed window to open in; without one
  // the call returns nullptr.
  ASSERT_NE(p->CreateLogWindow(false), nullptr);
  auto* results = new CSimResParent;
  results->Retain();
  p->AddSimResParent(results);
  p->CloseAllDocuments();
  EXPECT_TRUE(app->tabbed->sheets.empty());
  EXPECT_EQ(p->m_schematics.Count(), 0);
  EXPECT_TRUE(p->m_textDocs.IsEmpty());
  EXPECT_EQ(p->m_logDoc, nullptr);
  // The counter is static and the next test also expects 1, so it has to start at zero for each
  // test.
  EXPECT_EQ(FakeTextForm::destroyed, 1);
  EXPECT_EQ(results->GetRefCount(), 1);
  EXPECT_EQ(simIFs[0]->releaseMarks, std::vector<int>{1});
  // The tabbed window was marked as closing once for the whole operation, not once per tab, and
  // the mark is taken off again at the end.
  EXPECT_EQ(app->tabbed->closingMarks, 1);
  EXPECT_FALSE(app->tabbed->closing);
  results->Release();
}

TEST_F(CircuitProjectTest, LogWindowOpensBehindTheCurrentTabAndIsDeletedOnceWithItsProject) {
  CCircuitProject* p = NewProject("P");
  EXPECT_EQ(p->CreateLogWindow(false), nullptr);  // no tabbed window yet
  AddShownSchematic(*p, "A");
  CWindow* working = app->tabbed->sheets[0]->sheet.get();
  // Made current beforehand, so that it can be told whether opening the log brings the user back
  // to this sheet.
  app->tabbed->currentSheet = working;
  TextForm* log = p->CreateLogWindow(false);
  ASSERT_NE(log, nullptr);
  EXPECT_FALSE(p->m_panelSwitchPending);
  ASSERT_NE(p->m_logDoc, nullptr);
  EXPECT_EQ(p->m_logDoc->GetTitle(), "Log Window");
  EXPECT_EQ(p->FindTextDoc("log window"), p->m_logDoc);
  EXPECT_EQ(p->GetLogForm(), log);
  EXPECT_EQ(app->tabbed->FindSheet(log)->caption, "Log Window");
  EXPECT_EQ(app->tabbed->currentSheet, working);
  // One activation, that of the sheet the user was working in: the log's own sheet was not
  // activated.
  EXPECT_EQ(app->tabbed->activatedSheets, std::vector<CWindow*>{working});
  DeleteElement(p);
  EXPECT_EQ(FakeTextForm::destroyed, 1);
  EXPECT_EQ(app->tabbed->sheets.size(), 1u);  // the schematic's sheet stays for its window
}

TEST_F(CircuitProjectTest, OnlyARecordedAutoSaveFileIsDeleted) {
  std::string dir = platform::testing::TempDir();
  // Of these endings only ".cp~" marks a file the project may delete. A recorded path to a real
  // project or to some other file must survive the deletion.
  struct Case {
    std::string name;
    bool deleted;
  } cases[] = {{"Amp.cp~", true}, {"Amp.cpr", false}, {"notes.txt", false}};
  for (const Case& c : cases) {
    std::string path = dir + "/" + c.name;
    std::ofstream(path) << "keep";
    CCircuitProject* p = NewProject("P");
    p->m_autoSavePath = path;
    DeleteElement(p);
    EXPECT_EQ(fs::exists(path), !c.deleted) << c.name;
    // The application's record goes in each case, even where the file itself is kept.
    EXPECT_EQ(app->removedRecords.back(), path);
  }
  app->removedRecords.clear();
  DeleteElement(NewProject("None"));
  EXPECT_TRUE(app->removedRecords.empty());
}

TEST_F(CircuitProjectTest, RenamesKeepTitlesUniqueAcrossTheWorkspace) {
  CCircuitProject* p = NewProject("P");
  CCircuitProject* q = NewProject("Q");
  AddShownSchematic(*p, "Amp");
  CCktDoc* b = AddShownSchematic(*q, "Bias");
  // The clash is with a schematic of the other project, so uniqueness holds across the workspace
  // and the new title becomes AMP_1. "Bias2" below is free and is taken as it stands.
  q->RenameDocument(b, "AMP");
  EXPECT_EQ(b->GetTitle(), "AMP_1");
  q->RenameDocument(b, "Bias2");
  EXPECT_EQ(b->GetTitle(), "Bias2");
  // The control hears the new title.
  auto titles = ControlOf(*b).CallsOf(Id("SetCircuitTitle"));
  ASSERT_FALSE(titles.empty());
  EXPECT_EQ(titles.back().args.at(0), Variant("Bias2"));

  auto* text = new CTextDoc;
  platform::testing::ExpectAssertions expect;
  // The project does not hold this text document yet, so the rename asserts and leaves the title
  // empty. After AddTextDoc the same call succeeds.
  q->RenameTextDoc(text, "X");
  EXPECT_EQ(expect.count(), 1);
  EXPECT_EQ(text->GetTitle(), "");
  q->AddTextDoc(text);
  q->RenameTextDoc(text, "X");
  EXPECT_EQ(text->GetTitle(), "X");
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

class CloseDocumentsTest : public ProjectWorld {};

// Neither document was given a sheet, so closing tabs does not reach them and the project has to
// delete them itself. If it only emptied its lists, deaths would stay 0 and the graph would leak.
TEST_F(CloseDocumentsTest, DocumentsWithoutATabAreDeletedNotDropped) {
  CCircuitProject* p = NewProject("P");
  int deaths = 0;
  auto* g = new FakeGraphDoc;
  g->deaths = &deaths;
  p->AddGraphDoc(g);
  p->AddTextDoc(new CTextDoc);
  p->CloseAllDocuments();
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(p->m_graphDocs.IsEmpty());
  EXPECT_TRUE(p->m_textDocs.IsEmpty());
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

class GraphLeavingTest : public ProjectWorld {};

TEST_F(GraphLeavingTest, AGraphOfAProjectOutsideTheWorkspaceStillLeavesIt) {
  auto* p = new CCircuitProject;  // not in the workspace
  auto* g = new FakeGraphDoc;
  p->AddGraphDoc(g);
  p->m_activeGraph = g;
  // A search through the workspace cannot find this project, yet the graph must still leave its
  // list and its active pointer; otherwise both would refer to a deleted graph, and deleting p
  // would meet it again.
  DeleteElement(g);
  EXPECT_TRUE(p->m_graphDocs.IsEmpty());
  EXPECT_EQ(p->m_activeGraph, nullptr);
  DeleteElement(p);
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

class ProjectFormTest : public ProjectWorld {};

TEST_F(ProjectFormTest, TheTabbedWindowIsThatOfTheFirstSchematicShownInOne) {
  CCircuitProject* p = NewProject("P");
  EXPECT_EQ(p->GetForm(), nullptr);
  auto* loose = new CCktDoc;  // its form stands outside any tab
  p->AddSchematic(loose);
  SchematicForm form;
  loose->SetForm(&form);
  auto* text = new CTextDoc;
  p->AddTextDoc(text);
  TextForm* textForm = app->tabbed->NewTextSheet(app->tabbed->CurrentPageControl(), "Edit1");
  text->SetForm(textForm);
  textForm->SetDocument(text);
  // The loose schematic comes first but its form is in no tab, so it is passed over.
  EXPECT_EQ(p->GetProjectForm(), app->tabbed.get());  // through the text document
  FakeTabbedWindow other;
  // The second window needs the same control maker before AddSchematicTab, whose form holds a
  // control.
  other.makeControl = app->makeControl;
  auto* shown = new CCktDoc;
  p->AddSchematic(shown);
  shown->SetForm(other.AddSchematicTab(shown, "S"));
  // A schematic shown in a tab takes precedence over the text document, although it was added
  // later.
  EXPECT_EQ(p->GetProjectForm(), &other);
  // The form and the second window are locals that end before the fixture does, so both schematics
  // are detached from them first.
  loose->SetForm(nullptr);
  p->RemoveSchematic(shown);
  DeleteElement(shown);
}

}  // namespace
}  // namespace zxtest
