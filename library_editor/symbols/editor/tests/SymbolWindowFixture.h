#pragma once
// The library editor started as the program starts it (its start-up, then the symbol windows
// installed), on a copy of the build's starter database; menus are clicked as a user does and
// modal dialogs are answered once they are up.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../../../shell/tests/KettrinAppFixture.h"
#include "glyfedx/CGlyfedView.h"
#include "kettrin/Commands.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MainFrame.h"
#include "kettrin/SymbolWindow.h"

namespace kettrin_test {

// The owner of the waits a test leaves behind (one never met by a dialog ends with the test).
inline QObject*& PendingWaits() {
  static QObject* owner = nullptr;
  return owner;
}

// Acts on the modal dialog once it is up and visible (a menu's own events come first).
inline void WhenDialogUp(std::function<void(QDialog&)> act) {
  auto* timer = new QTimer(PendingWaits());
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(*dialog);
  });
  timer->start();
}

// A press, moves and a release of the left button, the pointer itself going along (the idle
// turn tracks a drag where the pointer is).
inline void Drag(QWidget* viewport, const std::vector<QPoint>& path) {
  QCursor::setPos(viewport->mapToGlobal(path.front()));
  QTest::mousePress(viewport, Qt::LeftButton, {}, path.front());
  for (std::size_t i = 1; i < path.size(); ++i) {
    QCursor::setPos(viewport->mapToGlobal(path[i]));
    QTest::mouseMove(viewport, path[i]);
  }
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, path.back());
}

inline QPushButton* ButtonTexted(QWidget& parent, const QString& text) {
  for (QPushButton* b : parent.findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

inline void PressOk(QDialog& dialog) {
  QPushButton* ok = ButtonTexted(dialog, "OK");
  ASSERT_NE(ok, nullptr);
  ok->click();
}

class SymbolWindowTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    PendingWaits() = new QObject;
  }
  void TearDown() override {
    delete PendingWaits();
    PendingWaits() = nullptr;
    kettrin::UnregisterCommand(32826);
    kettrin::UnregisterCommand(32786);
    kettrin::Choosers().symbol = nullptr;
    for (int id : {32781, 32914, 32827}) kettrin::UnregisterCommand(id);
    platform::testing::Messages().Clear();
    KettrinAppTest::TearDown();
  }
  kettrin::CMainFrame& Program() {
    if (!app) {
      Start();
      kettrin::InstallSymbolWindows(*app);
      EXPECT_TRUE(QTest::qWaitForWindowExposed(app->MainWindow()));
    }
    return *app->Frame();
  }
  QMenu* MenuOnBar(const QString& name) {
    for (QAction* a : Program().menuBar()->actions())
      if (a->menu() && a->menu()->objectName() == name) return a->menu();
    return nullptr;
  }
  // The action of the id in the menu the bar shows.
  QAction* ItemOf(QMenu* menu, int id) {
    for (QAction* a : menu->actions())
      if (a->objectName() == QString::number(id)) return a;
    return nullptr;
  }
  // Opens the menu from the menu bar and clicks the command's item.
  void Click(const QString& menuName, int id) {
    kettrin::CMainFrame& frame = Program();
    QMenu* menu = MenuOnBar(menuName);
    ASSERT_NE(menu, nullptr) << menuName.toStdString();
    QMenuBar* bar = frame.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << menuName.toStdString();
    QAction* action = ItemOf(menu, id);
    ASSERT_NE(action, nullptr) << id;
    ASSERT_TRUE(action->isEnabled()) << id;
    const QRect place = menu->actionGeometry(action);
    QTest::mouseClick(menu, Qt::LeftButton, {}, place.center());
  }
  // Whether the item is enabled when its menu opens.
  bool EnabledInMenu(const QString& menuName, int id) {
    QMenu* menu = MenuOnBar(menuName);
    if (!menu) return false;
    emit menu->aboutToShow();
    QAction* action = ItemOf(menu, id);
    return action && action->isEnabled();
  }
  kettrin::CSymbolFrame* ActiveSymbolWindow() {
    return dynamic_cast<kettrin::CSymbolFrame*>(Program().WorkArea()->activeSubWindow());
  }
  // File > New Symbol...
  kettrin::CSymbolFrame* NewSymbol() {
    Click("File", 32826);
    return ActiveSymbolWindow();
  }
};

}  // namespace kettrin_test
