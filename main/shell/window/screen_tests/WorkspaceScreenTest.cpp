// The Workspace page of the side panel on a real X display: the program's start-up with the
// page opened by its button, the screen grabbed whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "WorkspaceForm.h"
#include "xspice/xspice.h"

namespace zxtest {
namespace {

// The page starts closed here: the test itself opens it, so that it can measure the window before
// and after.
class WorkspaceOnScreen : public MainWindowOnScreen {
 protected:
  void SetUp() override {
    MainWindowOnScreen::SetUp();
    // A skip or fatal failure in the base set-up returns only from that function, so control comes
    // back here and has to be stopped again before the widgets are used.
    if (Stopped()) return;
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    QTest::qWait(300);
  }
};

TEST_F(WorkspaceOnScreen, TheWorkspacePageAndItsTreeAreOnScreenAsTheyDraw) {
  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  ASSERT_FALSE(form->TabbedWindows().empty());
  QWidget* tabbed = form->TabbedWindows().front();
  // Widths in logical pixels before the page opens; the checks at the end subtract the later
  // widths from them.
  const int clientWithout = form->MdiArea->width(), tabbedWithout = tabbed->width();
  const QPixmap without = GrabWhenDrawn(screen, {form->MdiArea});
  ASSERT_FALSE(without.isNull());
  // This width is taken from the grabbed image, so it counts device pixels, not logical ones.
  const int areaWithout = AreaOf(without, form->MdiArea, screen).width();

  QTest::mouseClick(form->LMDSpeedButtonWorkspace, Qt::LeftButton);
  auto* workspace =
      dynamic_cast<zantrax::TWorkspaceForm*>(form->SideForm(zantrax::TMainForm::kWorkspaceTag));
  ASSERT_NE(workspace, nullptr);
  // The expected width is cut down to a whole pixel, not rounded: a scale of 1.33 gives 239.4 and
  // so 239.
  const int page = static_cast<int>(std::trunc(180 * zantrax::g_displayScale));
  QTest::qWait(300);
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  const std::vector<QWidget*> areas = {form->PageControlTabSheet, workspace->TreeViewWorkspace};
  const QPixmap grab = GrabWhenDrawn(screen, areas);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "workspace-page.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  EXPECT_EQ(form->PageControlTabSheet->width(), page);
  // This has to stop the test on failure, since an empty tree would give a null item to the next
  // line.
  ASSERT_EQ(workspace->TreeViewWorkspace->topLevelItemCount(), 1);
  EXPECT_EQ(workspace->TreeViewWorkspace->topLevelItem(0)->text(0), "Workspace");
  for (QWidget* w : areas) {
    const QImage onScreen = AreaOf(grab, w, screen);
    const QImage drawn = Drawn(w);
    const std::string name = w->objectName().toStdString();
    ASSERT_EQ(onScreen.size(), drawn.size()) << name;
    EXPECT_TRUE(onScreen == drawn) << name << " differs from its own rendering; see " << png;
    EXPECT_GT(ColourCount(onScreen), 1) << name << " is of one colour";
    if (onScreen != drawn)
      drawn.save(QString::fromStdString((ScreenFolder() / (name + "-drawn.png")).string()));
  }
  // The tabbed windows' client area gave the page its width.
  EXPECT_EQ(clientWithout - form->MdiArea->width(), page);
  // The tabbed window shrinks along with its client area: if the page takes 180, a window 1000
  // wide must end at 820.
  EXPECT_EQ(tabbedWithout - tabbed->width(), page);
  const qreal scale = grab.devicePixelRatio();
  // The same loss seen on the screen, with the page width converted to device pixels: 180 at a
  // ratio of 1.5 is 270.
  EXPECT_EQ(areaWithout - AreaOf(grab, form->MdiArea, screen).width(), qRound(page * scale));
}

}  // namespace
}  // namespace zxtest
