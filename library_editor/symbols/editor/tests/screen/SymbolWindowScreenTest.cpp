// The symbol window on a real X display (a virtual one started by xvfb-run): the library editor
// started as the program starts, New Symbol from its File menu, a rectangle and a pin "IN"
// drawn with the drawing toolbar's tools; the grab of the screen is kept.
#include <QApplication>
#include <QCursor>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cstdlib>

#include "../../../../shell/tests/KettrinAppFixture.h"
#include "glyfedx/CGlyfedView.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/Commands.h"
#include "kettrin/MainFrame.h"
#include "kettrin/SymbolWindow.h"

namespace kettrin_test {
namespace {

class SymbolWindowOnScreen : public KettrinAppTest {
 protected:
  void TearDown() override {
    kettrin::UnregisterCommand(32826);
    kettrin::UnregisterCommand(32786);
    KettrinAppTest::TearDown();
  }
};

// The toolbar button of the command clicked.
void ClickButton(QToolBar& bar, int id, kettrin::CMainFrame& frame) {
  QWidget* button = bar.widgetForAction(frame.DrawingToolAction(id));
  ASSERT_NE(button, nullptr) << id;
  QTest::mouseClick(button, Qt::LeftButton);
}

int DarkIn(const QImage& grab, const QRect& rect) { return platform::testing::DarkPixels(grab, rect); }

TEST_F(SymbolWindowOnScreen, DrawnSymbolShowsWithTheDrawingToolbar) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  Start();
  kettrin::InstallSymbolWindows(*app);
  kettrin::CMainFrame* frame = app->Frame();
  ASSERT_NE(frame, nullptr);
  frame->move(20, 20);
  frame->resize(900, 640);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));

  // File > New Symbol...
  QMenu* file = frame->menuBar()->findChild<QMenu*>("File");
  ASSERT_NE(file, nullptr);
  QTest::mouseClick(frame->menuBar(), Qt::LeftButton, {},
                    frame->menuBar()->actionGeometry(file->menuAction()).center());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
  QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(frame->Action(32826)).center());
  auto* window = dynamic_cast<kettrin::CSymbolFrame*>(frame->WorkArea()->activeSubWindow());
  ASSERT_NE(window, nullptr);
  window->move(0, 0);
  window->resize(600, 420);
  QWidget* viewport = window->SymbolView()->View()->viewport();
  QTest::qWait(200);

  ClickButton(*frame->DrawingToolBar(), 32772, *frame);
  // The pointer goes along: the idle turn tracks a drag where the pointer is.
  for (const QPoint at : {QPoint(64, 64), QPoint(120, 90), QPoint(160, 128)}) {
    QCursor::setPos(viewport->mapToGlobal(at));
    if (at == QPoint(64, 64))
      QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    else
      QTest::mouseMove(viewport, at);
  }
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, {160, 128});

  ClickButton(*frame->DrawingToolBar(), 32782, *frame);
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    if (auto* edit = dialog->findChild<QLineEdit*>()) edit->setText("IN");
    dialog->accept();
  });
  timer->start();
  QCursor::setPos(viewport->mapToGlobal(QPoint(224, 96)));
  QTest::mouseClick(viewport, Qt::LeftButton, {}, {224, 96});
  QTest::qWait(300);

  ASSERT_EQ(window->Document().Symbol()->GetPinCount(), 1);
  EXPECT_EQ(window->Document().Symbol()->GetPin(0)->m_strName, "IN");
  EXPECT_EQ(window->windowTitle(), "Symbol document1");
  EXPECT_TRUE(frame->DrawingToolBar()->isVisible());
  EXPECT_FALSE(frame->StandardToolBar()->isVisible());
  EXPECT_FALSE(frame->CommandBar()->isVisible());

  bool grabbed = false;
  platform::testing::SaveScreenOfWindow(*frame, "kettrin-symbol-window.png", grabbed);
  EXPECT_TRUE(grabbed);
  const QImage grab = frame->screen()->grabWindow(0).toImage();
  const QPoint origin = viewport->mapToGlobal(QPoint(0, 0)) - frame->screen()->geometry().topLeft();
  // A grid dot at (32, 32) and nothing between dots, away from the drawing.
  EXPECT_LT(qGray(grab.pixel(origin + QPoint(32, 288))), 128) << "grid dot";
  EXPECT_EQ(DarkIn(grab, QRect(origin + QPoint(36, 292), QSize(24, 24))), 0);
  // The rectangle's top edge and the inside left blank.
  EXPECT_GE(DarkIn(grab, QRect(origin + QPoint(70, 63), QSize(80, 3))), 60) << "rectangle edge";
  EXPECT_EQ(DarkIn(grab, QRect(origin + QPoint(70, 70), QSize(20, 20))), 0);
  // The pin's name beside it.
  EXPECT_GT(DarkIn(grab, QRect(origin + QPoint(216, 80), QSize(60, 40))), 10) << "pin name";
}

}  // namespace
}  // namespace kettrin_test
