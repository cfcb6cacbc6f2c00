// Table windows in the program: an RC transient run through the engine library on real
// ngspice opens its result's table in a tab, which prints to a PDF file and saves a data
// table that "Open Table..." reads back; the table menu's commands drive the window a user
// works in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "MainFormUnit.h"
#include "ProjectSimIfBinding.h"
#include "RCRunSupport.h"
#include "Schematic_Graph.h"
#include "ScriptedDialogs.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/PlotDataFiles.h"
#include "zantrax/graphs/ui/TableWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::TableWindow;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text pdftotext finds in a PDF file; empty when it cannot run.
std::string PdfText(const std::string& pdf) {
  const std::string text = pdf + ".txt";
  const std::string command = "pdftotext '" + pdf + "' '" + text + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return {};
  return ReadFile(text);
}

class TableWindowRuns : public RCTransientRuns {
 protected:
  void SetUp() override {
    RCTransientRuns::SetUp();
    dir = platform::testing::TempDir();
  }
  // Triggers the menu bar's item of that caption under the top item, as a user's click does.
  void Choose(const QString& top, const QString& caption) {
    for (QAction* t : form->menuBar()->actions())
      if (t->text() == top && t->menu())
        if (QAction* item = Find(t->menu(), caption)) {
          item->trigger();
          return;
        }
    ADD_FAILURE() << "no item " << top.toStdString() << " " << caption.toStdString();
  }
  static QAction* Find(QMenu* menu, const QString& caption) {
    for (QAction* item : menu->actions()) {
      if (item->text() == caption) return item;
      if (item->menu())
        if (QAction* inner = Find(item->menu(), caption)) return inner;
    }
    return nullptr;
  }
  // The table document of the project, the latest one.
  CGraphDoc* ProjectTable() {
    CGraphDoc* table = nullptr;
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (g && g->AsGraphDoc() && g->AsGraphDoc()->m_graphType == CGraphDoc::kTable)
        table = g->AsGraphDoc();
    return table;
  }
  TableWindow* WindowOf(CGraphDoc* doc) {
    return doc ? dynamic_cast<TableWindow*>(doc->m_tableForm) : nullptr;
  }

  ScriptedDialogs dialogs;
  std::string dir;
};

TEST_F(TableWindowRuns, ATransientRunsTableOpensInATabPrintsAndSavesAFileThatReadsBack) {
  tran->m_outputs.DisplayTable = true;
  tran->m_outputs.DisplayGraph = false;
  form->RunBatchClick();
  zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
  ASSERT_NE(result, nullptr);
  zantrax::CSimResParent* results = result->GetDoc();
  ASSERT_NE(results, nullptr);
  if (simIF->ResultViews().empty()) {
    int session = -1;
    for (int i = 0; simIF->GetSession(i); ++i)
      if (simIF->GetSession(i) == results->GetRunSession()) session = i;
    ASSERT_GE(session, 0);
    simIF->OpenResultViews(results, 3, session, 0);
  }
  CGraphDoc* doc = ProjectTable();
  ASSERT_NE(doc, nullptr);
  TableWindow* window = WindowOf(doc);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(doc->GetForm(), window);
  ASSERT_NE(doc->GetTabSheet(), nullptr) << "the window sits in a tab";
  const std::string projectTitle(project->GetTitle());
  const std::string expected = projectTitle.substr(0, projectTitle.find('.')) + "-Transient-" +
                               std::to_string(results->m_runIndex) + "-Table";
  EXPECT_EQ(std::string(doc->GetTitle()), expected);
  EXPECT_EQ(window->windowTitle().toStdString(), expected);

  // The result's shown signals are the table's plots, and the extra currents the engine sends
  // are not among them; the capacitor voltage, hidden in the result, is shown as a user shows
  // it.
  zantrax::TQVSignal* time = result->FindSignal("time");
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(doc->FindSignal("i(c1)", 0), nullptr);
  EXPECT_EQ(doc->FindSignal("v(out)", 0), nullptr);
  zantrax::TQVSignal* v = result->FindSignal("v(out)");
  ASSERT_NE(v, nullptr);
  v->SetDisplay(true);
  doc->AddSignal(v, v->GetFullTitle(), false, false, false);
  window->Refill();
  // Headed time, then its plots; one line per time point.
  const zantrax::TableGrid& grid = window->Grid();
  EXPECT_TRUE(platform::IEquals(grid.CellText(0, 0), "time")) << grid.CellText(0, 0);
  int outSlot = -1;
  for (int slot = 1; slot < grid.Slots(); ++slot)
    if (platform::IEquals(grid.CellText(slot, 0), "v(out)")) outSlot = slot;
  ASSERT_GT(outSlot, 0);
  ASSERT_GT(time->GetLength(), 100);
  EXPECT_EQ(window->Filler().lastLine, time->GetLength());
  // The line at 1 ms holds 1 - 1/e volts.
  int line = 1;
  while (line <= window->Filler().lastLine && grid.Number(0, line) < 1e-3 - 1e-9) ++line;
  EXPECT_NEAR(grid.Number(outSlot, line), 1.0 - std::exp(-1.0), 0.01);

  // "&Print..." of the table menu, to a PDF file: one job whose text holds the heading.
  window->Activate(true);
  EXPECT_EQ(form->app().m_activeDoc, doc);
  dialogs.printFile = dir + "/table.pdf";
  Choose("&File", "&Print...");
  ASSERT_EQ(std::count_if(dialogs.calls.begin(), dialogs.calls.end(),
                          [](const ScriptedDialogs::Call& c) { return c.kind == "print"; }),
            1);
  ASSERT_TRUE(std::ifstream(dialogs.printFile).good());
  const std::string text = PdfText(dialogs.printFile);
  if (std::system("command -v pdftotext > /dev/null") == 0) {
    EXPECT_NE(platform::AsciiLower(text).find("v(out)"), std::string::npos) << text.substr(0, 200);
  }

  // "&Save Table As...", then "Open Table..." reads the file into a new table.
  const std::string saved = dir + "/run.txt";
  dialogs.answers = {saved};
  Choose("&File", "&Save Table As...");
  EXPECT_EQ(std::string(doc->GetTitle()), "run");
  const std::string bytes = ReadFile(saved);
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(platform::IEquals(bytes.substr(0, 5), "time\t"));
  dialogs.answers = {saved};
  Choose("&File", "Open Table...");
  CGraphDoc* opened = ProjectTable();
  ASSERT_NE(opened, nullptr);
  ASSERT_NE(opened, doc);
  zantrax::TQVSignal* back = opened->FindSignal("v(out)", 0);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetLength(), time->GetLength());
  ASSERT_NE(WindowOf(opened), nullptr);
  // The values read back are the values as shown.
  const zantrax::TableGrid& reread = WindowOf(opened)->Grid();
  EXPECT_EQ(WindowOf(opened)->Filler().lastLine, window->Filler().lastLine);
  ASSERT_GE(reread.Slots(), grid.Slots());
  for (int l = 1; l <= window->Filler().lastLine; l += 37)
    EXPECT_DOUBLE_EQ(reread.Number(outSlot, l),
                     zantrax::PlotValueOf(std::string(grid.CellText(outSlot, l))))
        << l;
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
}

TEST_F(TableWindowRuns, TheTableMenuDrivesTheTableWindowAsAUserWould) {
  form->app().m_sigDigits = 6;
  // A project's new tables take its table template's settings.
  ASSERT_NE(project->m_tableTemplate, nullptr);
  CGraphDoc* tableTemplate = project->m_tableTemplate->AsGraphDoc();
  ASSERT_NE(tableTemplate, nullptr);
  tableTemplate->m_sigDigits = 5;
  const std::string data = dir + "/plots.txt";
  std::ofstream(data, std::ios::binary) << "Time v(1)\n0 1.5m\n1m 2\n";
  dialogs.answers = {data};
  Choose("&File", "Open Table...");
  CGraphDoc* doc = ProjectTable();
  ASSERT_NE(doc, nullptr);
  TableWindow* window = WindowOf(doc);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(doc->m_sigDigits, 5) << "the table template's digits";
  EXPECT_EQ(doc->m_graphType, CGraphDoc::kTable);
  EXPECT_EQ(form->app().m_activeDoc, doc);
  doc->m_numberFormat = 0;
  window->FillGrid();
  EXPECT_EQ(window->CellAt(1, 1), "+1.50000e-03");

  // "Edit Table Settings...": engineering notation with 3 digits, Ok.
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* settings = dynamic_cast<zantrax::TTableSettingsForm*>(QApplication::activeModalWidget());
    ASSERT_NE(settings, nullptr);
    shown = true;
    QTest::mouseClick(settings->RadioEngineering, Qt::LeftButton);
    settings->EditSigDigits->selectAll();
    QTest::keyClicks(settings->EditSigDigits, "3");
    QTest::mouseClick(settings->ButtonOk, Qt::LeftButton);
  });
  Choose("&Edit", "Edit &Table Settings...");
  ASSERT_TRUE(shown);
  EXPECT_EQ(window->CellAt(1, 1), "+1.500m");
  EXPECT_EQ(window->CellAt(2, 0), "+1.000m");
  EXPECT_EQ(form->app().m_sigDigits, 3);

  // "Transpose Table" twice restores the orientation.
  Choose("&Edit", "Transpose Table");
  EXPECT_TRUE(doc->m_transposed);
  EXPECT_EQ(window->CellAt(1, 0), "v(1)");
  Choose("&Edit", "Transpose Table");
  EXPECT_FALSE(doc->m_transposed);
  EXPECT_EQ(window->CellAt(0, 1), "v(1)");

  // New documents start with the digits set in the dialog; the project's next table with its
  // template's.
  auto* fresh = new CGraphDoc;
  EXPECT_EQ(fresh->m_sigDigits, 3);
  fresh->Retain();
  fresh->Release();
  Choose("&File", "New Table");
  CGraphDoc* next = ProjectTable();
  ASSERT_NE(next, doc);
  EXPECT_EQ(next->m_sigDigits, 5);
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
}

TEST_F(TableWindowRuns, LoadPlotsFromFileAddsTheColumnsToTheActiveGraph) {
  Choose("&File", "New Graph");
  CGraphDoc* graph = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (g && g->AsGraphDoc() && g->AsGraphDoc()->m_graphType == CGraphDoc::kCartesian)
      graph = g->AsGraphDoc();
  ASSERT_NE(graph, nullptr);
  const std::string data = dir + "/plots.txt";
  std::ofstream(data, std::ios::binary) << "Time v(1) v(2)\n0 1 2\n1m 3 4\n2m 5 6\n";
  dialogs.answers = {data};
  Choose("&File", "Load Plots From File...");
  ASSERT_FALSE(dialogs.calls.empty());
  EXPECT_EQ(dialogs.calls.back().request.filter, "data table (*.txt)|*.txt|All Files (*.*)|*.*||");
  ASSERT_NE(graph->FindSignal("v(2)", 0), nullptr);
  EXPECT_EQ(graph->FindSignal("v(2)", 0)->GetLength(), 3);
  EXPECT_EQ(graph->GetIndexSignal()->GetFullTitle(), "Time");
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
}

TEST_F(TableWindowRuns, ACancelledOpenTableLeavesNoTableBehind) {
  const int before = project->m_graphDocs.Count();
  Choose("&File", "Open Table...");
  EXPECT_EQ(project->m_graphDocs.Count(), before);
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace zxtest
