// The netlist document in the program's own main window: its netlist window's editor, its
// ".print" and ".plot" outputs in the project's results, its name tables, its files through
// the scripted dialogs and its end while the live session runs its project.
#include <gtest/gtest.h>

#include <QTest>
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RealControlFixture.h"
#include "ScriptedDialogs.h"
#include "Schematic_Graph.h"
#include "ShellDialogs.h"
#include "TextForms.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/NetlistDoc.h"
#include "zantrax/projects/ProjectSimIF.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/testing/FakeSession.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CNetlistDoc;

// The fixture builds a project, its netlist document and its window inside the start-up window,
// and the tests reach them through the pointers below. Those pointers follow the latest Open(), so
// a test that calls it again works on an untouched set, while the earlier project stays alive in
// the workspace.
class NetlistDocument : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    // The base SetUp has to come first because it makes the main window. at() throws when start-up
    // left no tabbed window, which fails the test here rather than on a wild pointer later.
    window = form->TabbedWindows().at(0);
    Open();
  }
  // A new project with its netlist document in a netlist window of the start-up window.
  void Open() {
    project = new CCircuitProject;
    workspace().AddProject(project, false);
    netlist = window->NewNetlistTab(window->PageControlTC, "Netlist");
    doc = new CNetlistDoc;
    // Window and document are linked in both directions before the project gets the document: the
    // window finds its document through m_document, and the document finds its editor through the
    // form set on the next line.
    netlist->m_document = doc;
    doc->SetForm(netlist);
    project->SetNetlistDoc(doc);
    // The title is set last because the document hands it on to its project, which it must already
    // belong to.
    doc->SetTitle("Netlist");
  }
  // The names and kinds recorded in the current result set of the project's results of a kind.
  struct Outputs {
    std::vector<std::string> names;
    std::vector<int> kinds;
    // Lets EXPECT_EQ compare both lists at once, so a right name recorded with the wrong kind
    // still fails.
    bool operator==(const Outputs&) const = default;
  };
  Outputs Of(int kind) {
    Outputs o;
    zantrax::CSimResParent* r = project->GetProjectSimIF()->FindSimResParent(kind);
    if (!r || !r->GetSimResult()) return {{"<none>"}, {}};
    for (const auto& n : r->GetSimResult()->m_printNames) o.names.emplace_back(n);
    for (auto k : r->GetSimResult()->m_printKinds) o.kinds.push_back(k);
    return o;
  }

  zantrax::TTabCircuitsForm* window = nullptr;
  CCircuitProject* project = nullptr;
  zantrax::TNetlistForm* netlist = nullptr;
  CNetlistDoc* doc = nullptr;
};

TEST_F(NetlistDocument, PrintAndPlotLinesRecordTheirOutputsByTheirSimulationType) {
  struct Case {
    const char* text;
    std::vector<std::pair<int, Outputs>> expected;
  };
  // Each case pairs a netlist with the outputs expected per result kind: tran goes to 3, ac to 2,
  // and dc to both 1 and 21. The inner numbers are 0 for an output from .print and 1 for one from
  // .plot. A "+" line continues the one before, several lines of a type add up in order, and
  // neither a "*" comment nor the longer word .printer counts.
  const std::vector<Case> cases{
      {"t\n.PRINT TRAN V(1)\n.end", {{3, {{"v(1)"}, {0}}}}},
      {"t\n.print dc v(3) v(4)",
       {{1, {{"v(3)", "v(4)"}, {0, 0}}}, {21, {{"v(3)", "v(4)"}, {0, 0}}}}},
      {".plot tran v(1)\n.print ac v(2)", {{3, {{"v(1)"}, {1}}}, {2, {{"v(2)"}, {0}}}}},
      {"* .print tran v(9)\n.printer tran v(8)", {{3, {{"<none>"}, {}}}}},
      {".print tran v(1)\n+ v(3)\n", {{3, {{"v(1)", "v(3)"}, {0, 0}}}}},
      {".print tran v(1)\n.print tran v(2) i(vin)", {{3, {{"v(1)", "v(2)", "i(vin)"}, {0, 0, 0}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new project per case keeps the outputs of one case from showing up in the next.
    Open();
    doc->SetText(c.text);
    Messages().Clear();
    doc->ReadPrintPlotLines();
    EXPECT_TRUE(Messages().messages.empty());
    for (const auto& [kind, outputs] : c.expected) EXPECT_EQ(Of(kind), outputs) << kind;
    // A second reading gives the same lists.
    doc->ReadPrintPlotLines();
    // A reader that added to the lists without emptying them first would give v(1) twice here.
    for (const auto& [kind, outputs] : c.expected) EXPECT_EQ(Of(kind), outputs) << kind;
  }
  // Kind 21 is made only when missing.
  Open();
  EXPECT_EQ(project->GetProjectSimIF()->FindSimResParent(21), nullptr);
  doc->SetText(".print dc v(3)");
  doc->ReadPrintPlotLines();
  zantrax::CSimResParent* dc21 = project->GetProjectSimIF()->FindSimResParent(21);
  ASSERT_NE(dc21, nullptr);
  EXPECT_EQ(dc21->m_kind, 21);
  doc->ReadPrintPlotLines();
  // The same address as before shows that the second reading reused the object instead of
  // replacing it.
  EXPECT_EQ(project->GetProjectSimIF()->FindSimResParent(21), dc21);
}

TEST_F(NetlistDocument, AnUnknownTypeIsSaidOnceAndAnEmptyPrintClearsItsType) {
  doc->SetText(".plot xyz v(1)\n.print tran v(2)");
  Messages().Clear();
  doc->ReadPrintPlotLines();
  // One message for the bad line, and the check of kind 3 below shows that reading went on to the
  // line after it.
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text,
            "error: .plot <simulation> ... xyz is not a valid simulation type.");
  EXPECT_EQ(Messages().Last().caption, "Alert");
  EXPECT_EQ(Of(3), (Outputs{{"v(2)"}, {0}}));

  doc->SetText(".print tran\n.tran 1n 1u");
  Messages().Clear();
  doc->ReadPrintPlotLines();
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Of(3), (Outputs{}));
}

TEST_F(NetlistDocument, OutputNamesTranslateThroughTheTablesAndSignalNamesListLowerCased) {
  EXPECT_EQ(std::string(doc->TranslateOutputName("vout")), "vout");
  // The tables are filled in step, so entries at the same position belong together. VM1 lies
  // between 3 and 0 and gives v(3), VM2 between 0 and 5 gives -v(5), and VM3 between 3 and 5 gives
  // v(3,5). Names match whatever their case and surrounding blanks, and an unlisted name comes
  // back as it was.
  doc->m_voltageOutputsA.Add("VM1");
  doc->m_positiveNodesA.Add("3");
  doc->m_negativeNodesA.Add("0");
  doc->m_voltageOutputsB.Add("VM2");
  doc->m_positiveNodesB.Add("0");
  doc->m_negativeNodesB.Add("5");
  doc->m_voltageOutputsB.Add("VM3");
  doc->m_positiveNodesB.Add("3");
  doc->m_negativeNodesB.Add("5");
  doc->m_currentOutputsB.Add("AM1");
  for (auto [name, expected] :
       {std::pair{"vm1", "v(3)"}, std::pair{" VM2 ", "-v(5)"}, std::pair{"vm3", "v(3,5)"},
        std::pair{"am1", "i(am1)"}, std::pair{"other", "other"}})
    EXPECT_EQ(std::string(doc->TranslateOutputName(name)), expected) << name;

  // The tables answer the control-line readers' questions.
  EXPECT_TRUE(doc->IsSourceName("am1"));
  EXPECT_TRUE(doc->IsSourceName("Vm3"));
  // "3" stands in the tables only as a node, which does not make it a source name.
  EXPECT_FALSE(doc->IsSourceName("3"));
  EXPECT_FALSE(doc->IsNodeName("out"));
  // The answers fit a search for the name as given or in lower case, against keys compared
  // exactly: OUT finds "out", In finds "In", but in does not find "In".
  doc->m_nodeNames = {{"out", "out"}, {"In", "In"}};
  EXPECT_TRUE(doc->IsNodeName("OUT"));
  EXPECT_TRUE(doc->IsNodeName("In"));
  EXPECT_FALSE(doc->IsNodeName("in"));
  zantrax::OutputVariable out;
  int pos = 0;
  char last = 0;
  // A result of 0 means the variable was read. With a single node in v(out), the negative side
  // comes back as node 0.
  EXPECT_EQ(doc->ParseOutputVariable("v(out) rest", pos, last, out), 0);
  EXPECT_EQ(std::string(out.positive), "out");
  EXPECT_EQ(std::string(out.negative), "0");

  // The names are added behind those already in the array, ordered by their stored spelling and
  // lower-cased only on the way out. Capitals sort before small letters, so IN and Vout come
  // before a1.
  doc->m_signalNames = {{"Vout", "a"}, {"IN", "b"}, {"a1", "c"}};
  zantrax::CStringArray names;
  names.Add("first");
  doc->ListSignalNames(names);
  std::vector<std::string> listed;
  for (int i = 0; i < names.GetSize(); ++i) listed.emplace_back(names.GetAt(i));
  EXPECT_EQ(listed, (std::vector<std::string>{"first", "in", "vout", "a1"}));

  doc->SetTitle("Amp");
  EXPECT_EQ(std::string(project->GetTitle()), "Amp");
  EXPECT_EQ(std::string(doc->m_netlistName), "Amp");
  // The title lives in the project and in m_netlistName; the document's own title stays empty.
  EXPECT_TRUE(doc->GetTitle().empty());
}

TEST_F(NetlistDocument, OpenAndSaveAsGoThroughTheirDialogsAndKeepTheBytes) {
  const std::filesystem::path dir = TestDir() / "netlists";
  std::filesystem::create_directories(dir);
  const std::filesystem::path in = dir / "in.cir", out = dir / "out.cir";
  // The line ends are CR LF and the file is written in binary mode, so the comparison after saving
  // covers every byte.
  const std::string bytes = "divider\r\nV1 1 0 5\r\nR1 1 2 1k\r\n.end\r\n";
  std::ofstream(in, std::ios::binary) << bytes;
  // A file left by an earlier run would bring up the replace question in the first SaveAs.
  std::filesystem::remove(out);

  ScriptedDialogs dialogs;
  dialogs.answers = {in.string()};
  doc->Open();
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].kind, "open");
  EXPECT_EQ(zantrax::shell::QtFilter(dialogs.calls[0].request.filter), "netlist files (*.cir)");
  EXPECT_EQ(dialogs.calls[0].request.defaultExtension, "cir");
  // The editor's text lacks the final line break, yet the saved file below has it again.
  EXPECT_EQ(std::string(doc->GetText()), "divider\r\nV1 1 0 5\r\nR1 1 2 1k\r\n.end");

  dialogs.answers = {out.string()};
  doc->SaveAs();
  EXPECT_EQ(dialogs.calls.back().request.fileName, "Netlist.cir");
  EXPECT_EQ(ReadWhole(out), bytes);
  EXPECT_EQ(std::string(doc->m_netlistPath), out.string());

  // An existing file chosen is asked about; No leaves it and the path as they were.
  Open();
  // This document is new and has no path yet, so the empty m_netlistPath below shows that a
  // refused save records none.
  doc->SetText("changed");
  dialogs.answers = {out.string()};
  Messages().Clear();
  Messages().Script({platform::Answer::No});
  doc->SaveAs();
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "File already exists.  ReplaceFile?");
  EXPECT_EQ(Messages().Last().caption, "Alert");
  EXPECT_EQ(ReadWhole(out), bytes);
  EXPECT_TRUE(doc->m_netlistPath.empty());
  // Cancelled: nothing is written or asked.
  const std::filesystem::path none = dir / "none.cir";
  std::filesystem::remove(none);
  Messages().Clear();
  doc->SaveAs();
  EXPECT_FALSE(std::filesystem::exists(none));
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_TRUE(doc->m_netlistPath.empty());
}

TEST_F(NetlistDocument, AnEmptyWindowShowsTheGivenTextElseTheProjectsStoredOne) {
  project->m_netlistText = "stored\r\n.end";
  netlist->FormShow();
  EXPECT_EQ(std::string(doc->GetText()), "stored\r\n.end");
  Open();
  doc->m_initialText = "given";
  project->m_netlistText = "stored";
  netlist->FormShow();
  EXPECT_EQ(std::string(doc->GetText()), "given");
  // A window with text keeps it.
  project->m_netlistText = "other";
  // With the given text cleared, only the project's "other" could replace what is shown, so
  // "given" must be the window's own text.
  doc->m_initialText.clear();
  netlist->FormShow();
  EXPECT_EQ(std::string(doc->GetText()), "given");
}

TEST_F(NetlistDocument, TextTypedIntoTheWindowIsTheDocumentsText) {
  netlist->show();
  netlist->RichEdit->setFocus();
  QTest::keyClicks(netlist->RichEdit, "V1 1 0 5");
  // Nothing here calls SetText, so the text can only have come from the editor.
  EXPECT_EQ(std::string(doc->GetText()), "V1 1 0 5");
}

// Adds a live session on a fake engine that records its calls, with the fixture's project as the
// one the session runs. The application and the live document hold plain pointers to these
// members, which stay owned here.
class NetlistDocumentSession : public NetlistDocument {
 protected:
  void SetUp() override {
    NetlistDocument::SetUp();
    app().m_engine = &engine;
    live = std::make_unique<zantrax::CIPCSrvDoc>(app());
    runSession = std::make_unique<zantrax::CRunSession>(nullptr, nullptr, false);
    live->m_runSession = runSession.get();
    app().SetLiveSession(live.get());
    app().m_sessionProject = project;
  }
  void TearDown() override {
    app().m_sessionProject = nullptr;
    app().SetLiveSession(nullptr);
    // Members are destroyed in reverse order, which would take runSession before live. Resetting
    // live here lets it go while the run session it points to still exists, and after the
    // application has dropped it.
    live.reset();
    app().m_engine = nullptr;
    NetlistDocument::TearDown();
  }
  zantrax::testing::FakeEngine engine;
  std::unique_ptr<zantrax::CIPCSrvDoc> live;
  std::unique_ptr<zantrax::CRunSession> runSession;
};

TEST_F(NetlistDocumentSession, DestroyedWhileItsProjectRunsItStopsTheRunFirst) {
  // Another project's netlist going leaves the session as it was.
  CCircuitProject* running = project;
  // Moves the fixture's pointers to a second project, so the window deleted next is not the
  // running project's.
  Open();
  delete netlist;
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_EQ(app().m_sessionProject, running);
  EXPECT_EQ(runSession->m_runText.GetLength(), 0);

  project = running;
  // State 0 is set so that the 2 read after the deletion shows the stop changed it.
  running->SetRunState(0);
  auto* form = dynamic_cast<zantrax::TNetlistForm*>(running->GetNetlistDocument()->GetForm());
  ASSERT_NE(form, nullptr);
  // Deleting the window is all the test does; the stop, the log line and the release of the
  // project must follow from it.
  delete form;
  EXPECT_EQ(engine.calls, (std::vector<std::string>{"stop"}));
  EXPECT_EQ(running->GetRunState(), 2);
  const std::string text = runSession->m_runText.GetBuffer();
  // The expected ending is 7 characters long. With a shorter text size() - 7 would wrap round and
  // substr would throw.
  ASSERT_GE(text.size(), 7u);
  EXPECT_EQ(text.substr(text.size() - 7), "\n>STOP\n");
  EXPECT_EQ(running->GetNetlistDocument(), nullptr);
  EXPECT_EQ(app().m_sessionProject, nullptr);
}

}  // namespace
}  // namespace zxtest
