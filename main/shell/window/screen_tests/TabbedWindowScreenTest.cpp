// The tabbed circuit window on a real X display: after "Two over two" the four panes' tab bars
// and the merged menu bar are on screen as they draw.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "common/PartsSchema.h"
#include "platform/TestSupport.h"
#include "xspice/xspice.h"

namespace zxtest {
namespace {

// One grab of the whole screen serves all five areas, so the menu bar and the four tab bars are
// compared at the same moment. Each is also drawn again by its own widget, and the two images must
// match pixel for pixel.
TEST(TabbedWindowOnScreen, TwoOverTwoShowsFourPanesWithTheirTabsAsTheyDraw) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run through ctest, which starts xvfb-run -a";
  QtApp();
  // The platform name is known only once the application exists, so QtApp() comes first. Another
  // platform plugin would not put the window on the X display that the grab reads.
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  // As a user's first start finds it: the registry file naming a parts database.
  UseNewPartsDatabase("Parts_tabbed.mdb");

  auto form = std::make_unique<zantrax::TMainForm>();
  zantrax::MainForm = form.get();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // The streamed front() is evaluated only when the check fails, that is when the list holds a
  // message, so it is not called on an empty list.
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
  ASSERT_EQ(form->TabbedWindows().size(), 1u);
  zantrax::TTabCircuitsForm* w = form->TabbedWindows()[0];

  // "Two over two" from the Layout button's drop-down.
  auto* layout = form->findChild<QToolButton*>("LMDSpeedButtonLayout2");
  ASSERT_NE(layout, nullptr);
  bool chosen = false;
  // The timer is started before the click because the click may stay inside the menu's own event
  // loop until the menu closes; code after the click would then come too late to choose an item.
  QTimer::singleShot(200, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* a : menu->actions())
      if (a->text() == "Two over two") {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        chosen = true;
        return;
      }
    // Without the wanted item the menu is closed, so the click can return and the test fails on
    // chosen instead of hanging.
    menu->close();
  });
  QTest::mouseClick(layout, Qt::LeftButton);
  QTest::qWait(100);
  ASSERT_TRUE(chosen);
  ASSERT_EQ(w->m_layout, zantrax::TTabCircuitsForm::kTwoOverTwo);
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  QTest::qWait(300);

  const std::vector<zantrax::TPageControl*> panes = {w->PageControlTL, w->PageControlTC,
                                                     w->PageControlBL, w->PageControlBC};
  std::vector<QWidget*> areas = {form->MainMenuBar};
  for (zantrax::TPageControl* pane : panes) areas.push_back(pane->tabBar());
  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = GrabWhenDrawn(screen, areas);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "tabbed-window-two-over-two.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  for (zantrax::TPageControl* pane : panes) {
    // The new layout keeps the circuit in PageControlTC, and the other three panes show a "Blank"
    // tab.
    const QString expected = pane == w->PageControlTC ? "Circuit" : "Blank";
    EXPECT_EQ(pane->tabText(pane->currentIndex()), expected) << pane->Position().toStdString();
    EXPECT_TRUE(pane->tabBar()->isTabVisible(pane->currentIndex()));
  }
  EXPECT_EQ(form->MergedMenu(), form->KindMenu(zantrax::shell::MenuKind::Schematic));
  for (QWidget* a : areas) {
    const QImage onScreen = AreaOf(grab, a, screen);
    const QImage drawn = Drawn(a);
    // A tab bar goes by its parent's object name, so that messages and the saved image point to
    // the pane.
    const std::string name =
        a == form->MainMenuBar ? "menu bar" : a->parentWidget()->objectName().toStdString();
    ASSERT_EQ(onScreen.size(), drawn.size()) << name;
    EXPECT_TRUE(onScreen == drawn) << name << " differs from its own rendering; see " << png;
    if (onScreen != drawn)
      drawn.save(QString::fromStdString((ScreenFolder() / (name + "-drawn.png")).string()));
    // Two equally blank images would also match, so an area must show at least two colours.
    EXPECT_GT(ColourCount(onScreen), 1) << name << " is of one colour";
  }

  // The global pointer is cleared before the form is destroyed, so nothing can reach the dying
  // window through it.
  zantrax::MainForm = nullptr;
  form.reset();
  ipc_stop();
}

}  // namespace
}  // namespace zxtest
