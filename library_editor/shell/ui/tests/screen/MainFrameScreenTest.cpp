// The library editor's main window and its about box on a real X display (a virtual one
// started by xvfb-run), as the program's start-up makes them; the grabs are kept.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cstdlib>

#include "../../../tests/KettrinAppFixture.h"
#include "kettrin/Commands.h"
#include "kettrin/MainFrame.h"

namespace kettrin_test {
namespace {

class MainFrameOnScreen : public KettrinAppTest {};

TEST_F(MainFrameOnScreen, TheStartedWindowShowsItsBarsAndTheAboutBoxItsVersion) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  Start();
  kettrin::CMainFrame* frame = app->Frame();
  ASSERT_NE(frame, nullptr);
  frame->move(20, 20);
  frame->resize(900, 640);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  QTest::qWait(300);
  bool grabbed = false;
  const int dark = platform::testing::SaveScreenOfWindow(*frame, "kettrin-main-frame.png", grabbed);
  EXPECT_TRUE(grabbed);
  EXPECT_GT(dark, 200);  // the menu bar's, toolbar's and command list's texts and icons
  EXPECT_TRUE(frame->StandardToolBar()->isVisible());
  EXPECT_EQ(frame->CommandList()->count(), 6);
  EXPECT_TRUE(frame->CommandList()->isVisible());

  std::string title, version;
  int aboutDark = 0;
  bool aboutGrabbed = false;
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !QTest::qWaitForWindowExposed(dialog)) return;
    timer->stop();
    timer->deleteLater();
    QTest::qWait(200);
    aboutDark = platform::testing::SaveScreenOfWindow(*dialog, "kettrin-about.png", aboutGrabbed);
    title = dialog->windowTitle().toStdString();
    for (QLabel* label : dialog->findChildren<QLabel*>())
      if (label->text().startsWith("Zantrax")) version = label->text().toStdString();
    dialog->accept();
  });
  timer->start();
  frame->Action(kettrin::kCommandAbout)->trigger();
  EXPECT_TRUE(aboutGrabbed);
  EXPECT_GT(aboutDark, 50);
  EXPECT_EQ(title, "About Database Editor");
  EXPECT_EQ(version, "Zantrax A/D v5.0.9");
}

// "Browse categories from the root" over the started editor's copy of the starter, its root
// opened by a double click so the grab shows the top categories under it.
TEST_F(MainFrameOnScreen, BrowseCategoriesShowsTheTreeAndItsButtons) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  Start();
  kettrin::CMainFrame* frame = app->Frame();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  std::vector<std::string> lines;
  std::vector<std::string> buttons;
  int dark = 0;
  bool grabbed = false;
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !QTest::qWaitForWindowExposed(dialog)) return;
    timer->stop();
    timer->deleteLater();
    auto* list = dialog->findChild<QListWidget*>("1055");
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(300);
    dark = platform::testing::SaveScreenOfWindow(*dialog, "kettrin-select-category.png", grabbed);
    for (int row = 0; row < list->count(); ++row) lines.push_back(list->item(row)->text().toStdString());
    for (const char* id : {"1054", "1058", "4", "3", "2"})
      if (auto* b = dialog->findChild<QPushButton*>(id); b && b->isVisible())
        buttons.push_back(b->text().toStdString());
    QTest::mouseClick(dialog->findChild<QPushButton*>("2"), Qt::LeftButton);
  });
  timer->start();
  frame->Action(kettrin::kCommandBrowseCategories)->trigger();
  EXPECT_TRUE(grabbed);
  EXPECT_GT(dark, 100);
  ASSERT_GT(lines.size(), 1u);
  EXPECT_EQ(lines[0], "-root");
  EXPECT_EQ(lines[1].substr(0, 1), "\t");
  EXPECT_EQ(buttons, (std::vector<std::string>{"Add", "Edit", "Delete", "Select", "Close"}));
}

}  // namespace
}  // namespace kettrin_test
