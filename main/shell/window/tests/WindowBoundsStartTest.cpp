// The main window's bounds as the shipped program starts: a first start with no settings file,
// and a second start after the user left the window at a size of their own and chose File > Exit.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <filesystem>

#include "RealControlFixture.h"
#include "platform/Settings.h"

namespace zxtest {
namespace {

const std::string kBoundsPosition = "Software\\Tarnwick Software\\Zantrax5\\Settings\\Position";

// The item of the menu bar's top-level menu; null when either is missing.
QAction* MenuBarItem(QMenuBar* bar, const QString& menu, const QString& item) {
  for (QAction* top : bar->actions())
    if (top->text() == menu && top->menu())
      for (QAction* a : top->menu()->actions())
        if (a->text() == item) return a;
  return nullptr;
}

class WindowBoundsStart : public RealProgram {
 protected:
  // File > Exit, then the program started again on the same settings file.
  void ExitAndStartAgain() {
    QAction* exit = MenuBarItem(form->menuBar(), "&File", "E&xit");
    ASSERT_NE(exit, nullptr);
    exit->trigger();
    form.reset();
    form = std::make_unique<zantrax::TMainForm>(nullptr, zantrax::shell::TApp::CallbackDefiner{},
                                                settingsPath);
    form->show();
    QApplication::processEvents();
  }
};

TEST_F(WindowBoundsStart, AFirstStartOpensMaximisedOverRoomForBothToolBarsAndTheSideButtons) {
  ASSERT_FALSE(platform::Settings(settingsPath).Has(kBoundsPosition, "MainformWidth"));
  QApplication::processEvents();
  EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
  // Restored, the window keeps 1280 x 800 where the screen has that room; the screen test
  // shows both bars whole at that size.
  const QRect room = form->screen()->availableGeometry();
  EXPECT_EQ(form->normalGeometry().size(), QSize(1280, 800).boundedTo(room.size()));
  // What a first start asks for is not written until the program ends.
  EXPECT_FALSE(platform::Settings(settingsPath).Has(kBoundsPosition, "MainformMaximized"));
}

struct LeftBounds {
  const char* what;
  QRect normal;
  bool maximised;
};

class WindowBoundsLeft : public WindowBoundsStart,
                         public ::testing::WithParamInterface<LeftBounds> {};

TEST_P(WindowBoundsLeft, ASecondStartKeepsWhatTheUserLeft) {
  const LeftBounds& left = GetParam();
  form->showNormal();
  form->move(left.normal.topLeft());
  form->resize(left.normal.size());
  if (left.maximised) form->showMaximized();
  QApplication::processEvents();
  const QRect exited(form->pos(), form->size());
  ExitAndStartAgain();
  if (HasFatalFailure()) return;
  platform::Settings s(settingsPath);
  EXPECT_EQ(s.GetBool(kBoundsPosition, "MainformMaximized", !left.maximised), left.maximised);
  EXPECT_EQ(static_cast<bool>(form->windowState() & Qt::WindowMaximized), left.maximised);
  if (left.maximised) {
    // The bounds written are those of the maximised window.
    EXPECT_EQ(s.GetInt(kBoundsPosition, "MainformWidth"), exited.width());
    EXPECT_EQ(s.GetInt(kBoundsPosition, "MainformHeight"), exited.height());
  } else {
    EXPECT_EQ(form->size(), left.normal.size());
    EXPECT_EQ(form->pos(), left.normal.topLeft());
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, WindowBoundsLeft,
                         ::testing::Values(LeftBounds{"Smaller", QRect(40, 30, 700, 520), false},
                                           LeftBounds{"Larger", QRect(10, 20, 1100, 760), false},
                                           LeftBounds{"Maximised", QRect(10, 20, 700, 520), true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace zxtest
