// The table window "Create Table From Graph" opens, on a real X display (a virtual one started
// by xvfb-run): an RC charging transient's graph made into its table, grabbed from the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/TableWindow.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

// Gives a transient graph a window and results, calls CreateTable() and finds the table window
// that appears among the application's top-level widgets. The table is then checked twice: its
// pixels against its own drawing, and its cells against the graph's signals. Windows are deleted
// before the graph, signals and results are released.
TEST(TableFromGraphOnScreen, TheGraphsTableShowsItsIndexAndCurvesLineByLine) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  QtApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  zantrax::InstallGraphWindows();

  // The results of a transient run, and its graph of v(out) charging through 1 k into 1 uF.
  auto* results = new zantrax::CSimResParent(3, 1, 0, nullptr, nullptr);
  results->Retain();
  auto* graph = new zantrax::CGraphDoc;
  graph->Retain();
  graph->SetSimResParent(results);
  // The same kind 3 and index 1 that the results were constructed with.
  graph->m_analysisKind = 3;
  graph->m_analysisIndex = 1;
  auto* window = new zantrax::GraphWindow;
  window->SetDocument(graph);
  graph->SetGraphForm(window);
  auto* time = new zantrax::TQVSignal("time", "time");
  auto* v = new zantrax::TQVSignal("v(out)", "v(out)");
  // 201 points 10 us apart, so t runs to 2 ms, two time constants; the last value is 1 - exp(-2),
  // about 0.865.
  for (int i = 0; i <= 200; ++i) {
    const double t = i * 1e-5;
    time->AddReal(t);
    v->AddReal(1.0 - std::exp(-t / 1e-3));
  }
  time->Retain();
  v->Retain();
  time->SetXAxis(true);
  time->IsPrimitive = v->IsPrimitive = 1;
  v->SetIndexSignal(time);
  graph->AddSignal(time, "time");
  graph->AddSignal(v, "v(out)");

  graph->CreateTable();
  zantrax::TableWindow* table = nullptr;
  // CreateTable() is used here without a result, so the window is looked for by type. Hidden table
  // windows are passed over, and the last visible one wins.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = dynamic_cast<zantrax::TableWindow*>(w); t && t->isVisible()) table = t;
  ASSERT_NE(table, nullptr) << "the table window opened";
  table->resize(420, 320);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(table));
  QTest::qWait(200);

  QScreen* screen = table->screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = GrabWhenDrawn(screen, {table->m_ctrl->viewport()});
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "table-from-graph.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  const QImage area = AreaOf(grab, table->m_ctrl->viewport(), screen);
  EXPECT_EQ(area, Drawn(table->m_ctrl->viewport())) << "see " << png;
  EXPECT_EQ(table->CellAt(0, 0), "time");
  EXPECT_EQ(table->CellAt(0, 1), "v(out)");
  EXPECT_EQ(table->Filler().lastLine, 201) << "a line per point of the graph";
  // CellAt takes line then column, while the grid's CellText and Number take column then line.
  EXPECT_EQ(table->CellAt(201, 1), QString::fromStdString(table->Grid().CellText(1, 201)));
  EXPECT_DOUBLE_EQ(table->Grid().Number(1, 201), v->GetReal(200)) << "the graph's last value";

  delete table;  // takes its document with it
  // The graph lets go of its window before the window is deleted, so it holds no dangling pointer
  // when it is released.
  graph->SetGraphForm(nullptr);
  delete window;
  graph->Release();
  v->Release();
  time->Release();
  results->Release();
  // The context is shared by the whole process, so it is cleared for the tests that run after this
  // one.
  zantrax::GraphsContext::Get().windows = nullptr;
}

}  // namespace
}  // namespace zxtest
