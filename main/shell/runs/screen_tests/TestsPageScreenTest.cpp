// The Tests page on a real X display (a virtual one started by xvfb-run) at a first start's
// window size: with an analysis's settings open below the rows, the "Sweep" and "Monte Carlo"
// pages show their set-up buttons ("Set up Sweeps...", "Setup Monte Carlo...") and their Run
// buttons without scrolling, and the rows keep the open one in view.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QToolButton>
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <iostream>

#include "MainFormUnit.h"
#include "ScreenGrab.h"
#include "TestsPanelDriving.h"
#include "zantrax/testspanel/TestsFormNew.h"

namespace zxtest {
namespace {

using TestsPageOnScreen = MainWindowOnScreen;

// Whether the widget lies whole inside the area, in global coordinates.
bool WholeIn(QWidget* widget, QWidget* area) {
  const QRect shown(area->mapToGlobal(QPoint(0, 0)), area->size());
  const QRect at(widget->mapToGlobal(QPoint(0, 0)), widget->size());
  return shown.contains(at);
}

// A button's drawing inside its rounded corners, which blend into what lies under them.
QImage Inside(const QImage& image) { return image.copy(image.rect().adjusted(2, 2, -2, -2)); }

TEST_F(TestsPageOnScreen, TheSweepAndMonteCarloSetUpButtonsShowWithoutScrolling) {
  QTest::qWait(300);
  zantrax::TTestsFormNew* panel = OpenTestsPage(*form);
  ASSERT_NE(panel, nullptr);
  // The transient's settings opened, as its row button does.
  ClickNamed(*panel, "LMDButtonTran");
  QApplication::processEvents();
  auto* rows = panel->findChild<QScrollArea*>("ScrollBoxTests");
  auto* pages = panel->findChild<QScrollArea*>("ScrollBoxTestPages");
  ASSERT_TRUE(rows && pages);
  ASSERT_EQ(pages->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(WholeIn(panel->Control("LMDButtonTran2"), rows->viewport()))
      << "the open row is out of the rows' view";
  EXPECT_TRUE(WholeIn(panel->Control("TabSheetTransient"), pages->viewport()))
      << "the transient's settings lie outside the page's view";
  const struct {
    QWidget* page;
    const char* button;
    const char* run;
    const char* png;
  } outputs[] = {{panel->TabSheetSweep, "LMDSpeedButtonSetupSweeps", "LMDSpeedButtonRunSweep",
                  "tests-page-sweep.png"},
                 {panel->TabSheetMC, "LMDSpeedButtonCreateMCarray", "cltRunMC",
                  "tests-page-monte-carlo.png"}};
  for (const auto& p : outputs) {
    panel->PageControl2->setCurrentWidget(p.page);
    QApplication::processEvents();
    for (const char* name : {p.button, p.run}) {
      auto* button = qobject_cast<QAbstractButton*>(panel->Control(name));
      ASSERT_NE(button, nullptr) << name;
      ASSERT_TRUE(button->isVisible()) << name;
      QPixmap grab = form->screen()->grabWindow(0);
      for (int tries = 0; tries < 20 && Inside(AreaOf(grab, button, form->screen())) !=
                                            Inside(Drawn(button));
           ++tries) {
        QTest::qWait(100);
        grab = form->screen()->grabWindow(0);
      }
      if (name == p.button) {
        const std::filesystem::path png = ScreenFolder() / p.png;
        grab.save(QString::fromStdString(png.string()), "PNG");
        std::cout << "screen grab: " << png.string() << " (window " << form->width() << " x "
                  << form->height() << ")\n";
      }
      EXPECT_TRUE(WholeIn(button, pages->viewport()))
          << button->text().toStdString() << " lies outside the page's view";
      EXPECT_TRUE(WholeIn(button, form.get()))
          << button->text().toStdString() << " lies outside the window";
      EXPECT_EQ(Inside(AreaOf(grab, button, form->screen())), Inside(Drawn(button)))
          << "drawn on the screen";
    }
    EXPECT_EQ(pages->verticalScrollBar()->value(), 0) << "nothing was scrolled";
  }
}

}  // namespace
}  // namespace zxtest
