// The graph menu on a real RC transient run on ngspice: the run's graph saved as a chart file
// through the menu and the save dialog, exported as a picture and printed to a PDF file; the
// chart file opened again gives the same points.
#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "MainFormUnit.h"
#include "ProjectSimIfBinding.h"
#include "RCRunSupport.h"
#include "Schematic_Graph.h"
#include "ScriptedDialogs.h"
#include "platform/TestSupport.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::GraphWindow;

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

class GraphFileRuns : public RCTransientRuns {
 protected:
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
  ScriptedDialogs dialogs;
};

TEST_F(GraphFileRuns, TheRunsGraphIsSavedExportedPrintedAndReopensWithItsPoints) {
  form->RunBatchClick();
  zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
  ASSERT_NE(result, nullptr);
  zantrax::CSimResParent* doc = result->GetDoc();
  ASSERT_NE(doc, nullptr);
  if (simIF->ResultViews().empty()) {
    int session = -1;
    for (int i = 0; simIF->GetSession(i); ++i)
      if (simIF->GetSession(i) == doc->GetRunSession()) session = i;
    ASSERT_GE(session, 0);
    simIF->OpenResultViews(doc, 3, session, 0);
  }
  CGraphDoc* graph = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (g && g->AsGraphDoc() && g->AsGraphDoc()->m_graphType == CGraphDoc::kCartesian)
      graph = g->AsGraphDoc();
  ASSERT_NE(graph, nullptr);
  auto* window = dynamic_cast<GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(window, nullptr);
  window->MakeActiveView();
  // The capacitor voltage, shown as a user shows it.
  zantrax::TQVSignal* v = result->FindSignal("v(out)");
  ASSERT_NE(v, nullptr);
  v->SetDisplay(true);
  if (!graph->FindSignal("v(out)", 0)) graph->AddSignal(v, "v(out)", false, false, false);
  ASSERT_NE(window->FindSeries("v(out)"), nullptr);
  ASSERT_GT(window->FindSeries("v(out)")->Count(), 100);

  const std::string dir = platform::testing::TempDir();
  const std::string path = dir + "/run1.tee";
  dialogs.answers = {path};
  Choose("&File", "&Save Graph");
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::string(graph->GetTitle()), "run1");
  EXPECT_EQ(window->GetChartTitle(), "run1");

  dialogs.answers = {dir + "/run1.png"};
  Choose("&File", "&Export Graph...");
  const QImage picture(QString::fromStdString(dir + "/run1.png"));
  EXPECT_FALSE(picture.isNull());
  dialogs.printFile = dir + "/run1.pdf";
  Choose("&File", "&Print in Color...");
  EXPECT_NE(Output("pdfinfo '" + dialogs.printFile + "'").find("Pages:           1"),
            std::string::npos);

  // Opened into a window of a new document: the same points, bit for bit.
  auto* other = new CGraphDoc;
  other->Retain();
  auto* opened = new GraphWindow;
  opened->SetDocument(other);
  other->SetGraphForm(opened);
  ASSERT_TRUE(opened->OpenChart(path));
  zantrax::TQVSignal* back = other->FindSignal("v(out)", 0);
  ASSERT_NE(back, nullptr);
  auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));
  ASSERT_NE(series, nullptr);
  ASSERT_EQ(back->GetLength(), series->Count());
  for (int i = 0; i < series->Count(); ++i) ASSERT_EQ(back->GetReal(i), series->YValue(i)) << i;
  EXPECT_EQ(std::string(other->GetTitle()), "run1");
  other->SetGraphForm(nullptr);
  delete opened;
  other->Release();

  // A project's graph entry opens its window with the chart file; moved next to the project
  // with the stored path gone, the file of its name in the project's folder is used.
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved);
    std::string stored = path;
    if (moved) {
      const std::string folder = dir + "/project/";
      std::filesystem::create_directories(folder);
      std::filesystem::copy_file(path, folder + "run1.tee",
                                 std::filesystem::copy_options::overwrite_existing);
      project->m_directory = folder;
      stored = dir + "/gone/run1.tee";
    }
    auto* entry = new CGraphDoc;
    entry->SetTitle("run1");
    entry->SetPathName(stored);
    project->OpenLoadedGraph(entry);  // as the project reader opens a graph entry
    auto* shown = dynamic_cast<GraphWindow*>(entry->m_graphForm);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::string(entry->GetTitle()).substr(0, 4), "run1");
    zantrax::TQVSignal* reopened = entry->FindSignal("v(out)", 0);
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->GetLength(), series->Count());
    for (int i = 0; i < series->Count(); ++i) ASSERT_EQ(reopened->GetReal(i), series->YValue(i));
  }
}

}  // namespace
}  // namespace zxtest
