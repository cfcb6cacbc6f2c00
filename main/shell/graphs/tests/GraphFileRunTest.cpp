// The graph menu on a real RC transient run on ngspice: the run's graph saved as a chart file
// through the menu and the save dialog, exported as a picture and printed to a PDF file; the
// chart file opened again gives the same points, and through "Open Graph..." the same drawn axis
// titles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QAbstractItemView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <memory>
#include <vector>

#include "MainFormUnit.h"
#include "ProjectSimIfBinding.h"
#include "RCRunSupport.h"
#include "Schematic_Graph.h"
#include "ScriptedDialogs.h"
#include "ShellDialogs.h"
#include "platform/TestSupport.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::GraphWindow;

// The shell runs the command and its standard output comes back as one string, read in pieces of
// at most 511 characters. Error output and the exit status are not returned. A command that can't
// be started, or that prints nothing, gives an empty string, so a search in the result then finds
// nothing.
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
  // Texts are compared whole, so a caption must carry its ampersand and its dots just as the menu
  // shows them. The trigger runs the item's handler before returning, so answers for its dialogs
  // have to be set beforehand. A missing item is a non-fatal failure: the test goes on to its next
  // check.
  void Choose(const QString& top, const QString& caption) {
    for (QAction* t : form->menuBar()->actions())
      if (t->text() == top && t->menu())
        if (QAction* item = Find(t->menu(), caption)) {
          item->trigger();
          return;
        }
    ADD_FAILURE() << "no item " << top.toStdString() << " " << caption.toStdString();
  }
  // Depth-first search: an item's own text is tried before its submenu, and the first match in
  // menu order wins. Null means that neither this menu nor a submenu below it has the caption.
  static QAction* Find(QMenu* menu, const QString& caption) {
    for (QAction* item : menu->actions()) {
      if (item->text() == caption) return item;
      if (item->menu())
        if (QAction* inner = Find(item->menu(), caption)) return inner;
    }
    return nullptr;
  }
  // The run's cartesian graph showing v(out), after the RC transient.
  CGraphDoc* ShownRunGraph() {
    form->RunBatchClick();
    zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
    if (!result || !result->GetDoc()) return nullptr;
    zantrax::CSimResParent* doc = result->GetDoc();
    // Views are opened here only when the run has none yet, so a graph that is already up is not
    // opened a second time.
    if (simIF->ResultViews().empty()) {
      int session = -1;
      // OpenResultViews wants the session's index, while the document knows the session itself, so
      // the index is found by comparing sessions until GetSession gives null. With no match it
      // stays -1 and the caller gets null.
      for (int i = 0; simIF->GetSession(i); ++i)
        if (simIF->GetSession(i) == doc->GetRunSession()) session = i;
      if (session < 0) return nullptr;
      simIF->OpenResultViews(doc, 3, session, 0);
    }
    CGraphDoc* graph = nullptr;
    // With several cartesian graphs in the project the last one in the list is taken. Entries that
    // are null or whose AsGraphDoc is null are passed over.
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (g && g->AsGraphDoc() && g->AsGraphDoc()->m_graphType == CGraphDoc::kCartesian)
        graph = g->AsGraphDoc();
    auto* window = graph ? dynamic_cast<GraphWindow*>(graph->m_graphForm) : nullptr;
    zantrax::TQVSignal* v = result->FindSignal("v(out)");
    if (!window || !v) return nullptr;
    window->MakeActiveView();
    v->SetDisplay(true);
    // Added by hand only if the document does not list the signal after SetDisplay, so that the
    // curve is not there twice.
    if (!graph->FindSignal("v(out)", 0)) graph->AddSignal(v, "v(out)", false, false, false);
    return graph;
  }
  // Stands in for the user at the dialogs: a test sets the answers before it chooses a menu item,
  // and gives one for each dialog the item asks.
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
  // Guards the comparisons below, which would pass without checking a single point if the series
  // were empty.
  ASSERT_GT(window->FindSeries("v(out)")->Count(), 100);

  const std::string dir = platform::testing::TempDir();
  const std::string path = dir + "/run1.tee";
  dialogs.answers = {path};
  Choose("&File", "&Save Graph");
  ASSERT_TRUE(std::filesystem::exists(path));
  // The title comes from the chart file's name without folder and extension: run1.tee gives run1.
  EXPECT_EQ(std::string(graph->GetTitle()), "run1");
  EXPECT_EQ(window->GetChartTitle(), "run1");

  dialogs.answers = {dir + "/run1.png"};
  Choose("&File", "&Export Graph...");
  const QImage picture(QString::fromStdString(dir + "/run1.png"));
  EXPECT_FALSE(picture.isNull());
  dialogs.printFile = dir + "/run1.pdf";
  Choose("&File", "&Print in Color...");
  // The blanks are the column padding that pdfinfo prints after its label, so they are part of the
  // text searched for.
  EXPECT_NE(Output("pdfinfo '" + dialogs.printFile + "'").find("Pages:           1"),
            std::string::npos);

  // Opened into a window of a new document: the same points, bit for bit.
  auto* other = new CGraphDoc;
  // This document belongs to no project, so the test holds its own reference from here until
  // Release at the end of this part.
  other->Retain();
  auto* opened = new GraphWindow;
  opened->SetDocument(other);
  other->SetGraphForm(opened);
  ASSERT_TRUE(opened->OpenChart(path));
  zantrax::TQVSignal* back = other->FindSignal("v(out)", 0);
  ASSERT_NE(back, nullptr);
  // The series of the first window is the reference for the rest of the test, also for the project
  // entries further down, so that window has to stay open until the end.
  auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));
  ASSERT_NE(series, nullptr);
  ASSERT_EQ(back->GetLength(), series->Count());
  for (int i = 0; i < series->Count(); ++i) ASSERT_EQ(back->GetReal(i), series->YValue(i)) << i;
  EXPECT_EQ(std::string(other->GetTitle()), "run1");
  // The document lets go of the window before the window is deleted, so it is not left with a
  // pointer to a destroyed form when it is released.
  other->SetGraphForm(nullptr);
  delete opened;
  other->Release();

  // "Open Graph..." shows the file in a new graph whose axes are drawn with the titles the
  // file holds.
  {
    // The old size is also the index of the new graph, since it is appended: with two graphs
    // before, the size becomes 3 and the new one is at index 2.
    const int before = project->m_graphDocs.GetSize();
    dialogs.answers = {path};
    Choose("&File", "Open Graph...");
    ASSERT_EQ(project->m_graphDocs.GetSize(), before + 1);
    auto* shown = dynamic_cast<GraphWindow*>(project->m_graphDocs[before]->AsGraphDoc()->m_graphForm);
    ASSERT_NE(shown, nullptr);
    for (const auto& [saved, back] :
         {std::pair{window->CurrentChart()->LeftAxis(), shown->CurrentChart()->LeftAxis()},
          std::pair{window->CurrentChart()->BottomAxis(), shown->CurrentChart()->BottomAxis()}}) {
      // Without this check two axes with no title drawn would count as equal below.
      EXPECT_FALSE(saved->DrawnTitle().isEmpty());
      EXPECT_EQ(back->DrawnTitle().toStdString(), saved->DrawnTitle().toStdString());
    }
  }

  // A project's graph entry opens its window with the chart file; moved next to the project
  // with the stored path gone, the file of its name in the project's folder is used.
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved);
    std::string stored = path;
    if (moved) {
      const std::string folder = dir + "/project/";
      std::filesystem::create_directories(folder);
      // Overwriting lets the test run again in a folder that still holds the copy of an earlier
      // run. The folder string ends in a slash, so the file name is simply appended.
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
    // Just the first four characters are compared, so a title with something added after run1
    // passes too.
    EXPECT_EQ(std::string(entry->GetTitle()).substr(0, 4), "run1");
    zantrax::TQVSignal* reopened = entry->FindSignal("v(out)", 0);
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->GetLength(), series->Count());
    for (int i = 0; i < series->Count(); ++i) ASSERT_EQ(reopened->GetReal(i), series->YValue(i));
  }
}

// In the program's own export dialog a name typed without an extension takes the one of the
// file type chosen, and the file holds a picture of that type.
TEST_F(GraphFileRuns, AnExportedPictureNamedWithoutExtensionTakesTheChosenFileType) {
  ASSERT_NE(ShownRunGraph(), nullptr);
  // Taking the scripted dialogs out makes the program's own file dialog appear. The pointer
  // returned is kept so that they can be put back after the last case.
  zantrax::shell::Dialogs* scripted = zantrax::shell::SetDialogs(nullptr);
  const std::string dir = platform::testing::TempDir();
  const struct {
    int typeRow;
    const char* extension;
    // Kept as a string because its size sets how many bytes are read back. In the first case the
    // hex escape ends after 89, as P is not a hex digit.
    std::string start;  // the file's first bytes
  } cases[] = {{0, ".png", "\x89PNG"}, {1, ".jpg", "\xFF\xD8"}, {2, ".pdf", "%PDF"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extension);
    const std::string name = std::string("typed") + std::to_string(c.typeRow);
    bool asked = false;
    // The menu item blocks in the modal dialog's own event loop, so the typing is queued first and
    // runs once that loop turns. The captured locals are still alive then, because Choose has not
    // returned.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      auto* types = dialog ? dialog->findChild<QComboBox*>("fileTypeCombo") : nullptr;
      auto* edit = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
      if (!types || !edit) {
        if (dialog) dialog->reject();
        return;
      }
      asked = true;
      dialog->activateWindow();
      QApplication::setActiveWindow(dialog);
      types->setFocus();
      for (int i = 0; i < c.typeRow; ++i) QTest::keyClick(types, Qt::Key_Down);
      edit->setFocus();
      edit->clear();
      QTest::keyClicks(edit, QString::fromStdString(dir + "/" + name));
      // An open completion list could take the Return key meant for the name field.
      if (QCompleter* completion = edit->completer())
        if (completion->popup()) completion->popup()->hide();
      QTest::keyClick(edit, Qt::Key_Return);
      // A dialog still open after Return has not accepted the name. Rejecting it lets Choose
      // return, so the case fails at the file check instead of hanging.
      if (dialog->isVisible()) dialog->reject();
    });
    Choose("&File", "&Export Graph...");
    ASSERT_TRUE(asked) << "no file dialog with its file types";
    std::ifstream file(dir + "/" + name + c.extension, std::ios::binary);
    // On failure the folder's contents are listed, which shows under what name the picture was
    // written, if it was.
    if (!file)
      for (const auto& entry : std::filesystem::directory_iterator(dir))
        ADD_FAILURE() << "written: " << entry.path().filename().string();
    ASSERT_TRUE(file) << "nothing written as " << name << c.extension;
    // A file shorter than the signature leaves zero bytes at the end of the buffer, and the
    // comparison fails.
    std::string start(c.start.size(), '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    EXPECT_EQ(start, c.start);
  }
  zantrax::shell::SetDialogs(scripted);
}

TEST_F(GraphFileRuns, AProjectSavedWithItsGraphsReopensThemWithTheirPoints) {
  CGraphDoc* graph = ShownRunGraph();
  ASSERT_NE(graph, nullptr);
  // Not checked for null, because ShownRunGraph returns a graph only after the same cast has
  // succeeded.
  auto* window = dynamic_cast<GraphWindow*>(graph->m_graphForm);
  auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));
  ASSERT_NE(series, nullptr);
  ASSERT_GT(series->Count(), 100);
  // The values are copied, since closing the project below takes away the graph they are read
  // from.
  std::vector<double> points;
  for (int i = 0; i < series->Count(); ++i) points.push_back(series->YValue(i));

  const std::filesystem::path dir =
      std::filesystem::path(platform::testing::TempDir()) / "with_graphs";
  // Files of an earlier run would satisfy the exists checks below. Chart and project get separate
  // folders, so in the first pass no run1.tee lies next to the project file.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "graphs");
  std::filesystem::create_directories(dir / "project");
  const std::filesystem::path chart = dir / "graphs" / "run1.tee";
  const std::filesystem::path projectFile = dir / "project" / "rc.cpr";
  dialogs.answers = {chart.string()};
  Choose("&File", "&Save Graph");
  ASSERT_TRUE(std::filesystem::exists(chart));

  form->ResetClick();
  platform::testing::Messages().Clear();
  form->app().m_saveGraphs = true;
  dialogs.calls.clear();
  // Saving the project asks twice here, first for the graph's chart file and then for the project
  // file, so the answers stand in that order.
  dialogs.answers = {chart.string(), projectFile.string()};
  Choose("&File", "&Save Circuit Project As...");
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
  ASSERT_TRUE(std::filesystem::exists(projectFile));

  // Closed and opened again through the File menu, once with the chart file where it was
  // saved and once moved next to the project file with the stored path gone.
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved);
    Choose("&File", "Close Circuit Project");
    // Shows that the project is really closed; otherwise the search after reopening could find the
    // old one.
    for (int i = 0; i < form->app().GetWorkspace()->GetProjectCount(); ++i)
      ASSERT_NE(std::string(form->app().GetWorkspace()->GetProject(i)->GetPathName()),
                projectFile.string());
    // Renamed and not copied, so the path stored in the project file leads nowhere in the second
    // pass.
    if (moved) std::filesystem::rename(chart, dir / "project" / "run1.tee");
    dialogs.answers = {projectFile.string()};
    Choose("&File", "Open Project...");
    for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
    platform::testing::Messages().Clear();
    zantrax::CCircuitWorkspace& workspace = *form->app().GetWorkspace();
    zantrax::CCircuitProject* reopened = nullptr;
    for (int i = 0; i < workspace.GetProjectCount(); ++i)
      if (std::string(workspace.GetProject(i)->GetPathName()) == projectFile.string())
        reopened = workspace.GetProject(i);
    ASSERT_NE(reopened, nullptr);
    CGraphDoc* back = nullptr;
    for (zantrax::ProjectGraphDoc* g : reopened->m_graphDocs)
      if (g && g->AsGraphDoc() && std::string(g->GetTitle()) == "run1") back = g->AsGraphDoc();
    ASSERT_NE(back, nullptr);
    auto* shown = dynamic_cast<GraphWindow*>(back->m_graphForm);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetChartTitle(), "run1");
    zantrax::TQVSignal* v = back->FindSignal("v(out)", 0);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->GetLength(), static_cast<int>(points.size()));
    for (int i = 0; i < v->GetLength(); ++i) ASSERT_EQ(v->GetReal(i), points[i]) << i;
    // The fixture's pointer still meant the project closed at the top of this pass.
    project = reopened;
  }
}

TEST_F(GraphFileRuns, ThePreviewItemsShowTheRunsGraphAsOnePage) {
  ASSERT_NE(ShownRunGraph(), nullptr);
  for (const char* item : {"Print Pre&view in Color...", "Preview in Black and White.."}) {
    SCOPED_TRACE(item);
    // Stays -1 when the dialog or its preview widget is not found, so the check for one page fails
    // in those cases too.
    int pages = -1;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        ADD_FAILURE() << "no preview dialog";
        return;
      }
      // Counted while the dialog is open; rejecting it afterwards is what lets Choose return.
      if (auto* preview = dialog->findChild<QPrintPreviewWidget*>()) pages = preview->pageCount();
      dialog->reject();
    });
    Choose("&File", item);
    EXPECT_EQ(pages, 1);
  }
}

}  // namespace
}  // namespace zxtest
