// The Tests page on a real X display (a virtual one started by xvfb-run) at a first start's
// window size: with an analysis's settings open, the "Sweep" and "Monte Carlo" pages show their
// set-up buttons ("Set up Sweeps...", "Setup Monte Carlo...") without scrolling.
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

TEST_F(TestsPageOnScreen, TheSweepAndMonteCarloSetUpButtonsShowWithoutScrolling) {
  QTest::qWait(300);
  zantrax::TTestsFormNew* panel = OpenTestsPage(*form);
  ASSERT_NE(panel, nullptr);
  // The transient's settings opened below the rows, as its row button does.
  ClickNamed(*panel, "LMDButtonTran");
  auto* scroll = panel->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  ASSERT_EQ(scroll->verticalScrollBar()->value(), 0);
  const struct {
    QWidget* page;
    const char* button;
    const char* png;
  } pages[] = {{panel->TabSheetSweep, "LMDSpeedButtonSetupSweeps", "tests-page-sweep.png"},
               {panel->TabSheetMC, "LMDSpeedButtonCreateMCarray", "tests-page-monte-carlo.png"}};
  for (const auto& p : pages) {
    panel->PageControl2->setCurrentWidget(p.page);
    QApplication::processEvents();
    auto* button = qobject_cast<QAbstractButton*>(panel->Control(p.button));
    ASSERT_NE(button, nullptr) << p.button;
    ASSERT_TRUE(button->isVisible()) << p.button;
    const QPixmap grab = GrabWhenDrawn(form->screen(), {button});
    const std::filesystem::path png = ScreenFolder() / p.png;
    grab.save(QString::fromStdString(png.string()), "PNG");
    std::cout << "screen grab: " << png.string() << " (window " << form->width() << " x "
              << form->height() << ")\n";
    EXPECT_TRUE(WholeIn(button, scroll->viewport()))
        << button->text().toStdString() << " lies outside the page's view";
    EXPECT_TRUE(WholeIn(button, form.get())) << button->text().toStdString()
                                             << " lies outside the window";
    EXPECT_EQ(AreaOf(grab, button, form->screen()), Drawn(button)) << "drawn on the screen";
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0) << "nothing was scrolled";
  }
}

}  // namespace
}  // namespace zxtest
